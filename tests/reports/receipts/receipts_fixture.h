// Builders of the rows the receipt tests need: receipts, their entries and
// their settled titles. Each returns script text for TestDatabase (one
// statement a line, ended by ';'); amounts and dates are written as SQL
// literals ("1000.00", "2026-03-01"), an empty text writing NULL.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base_fixture.h"

namespace rrtest::recibos {

// TIPOPESSOA of an entry or title: the owner's side and the tenant's side.
constexpr int kProprietario = 1;
constexpr int kInquilino = 2;

// Office 1 (with its tax number, default address 1 in São Paulo and a
// phone), owners 101 to 103, tenants 201 to 206, event 1 "Aluguel",
// property type 1 and properties 500 (address 1, "Apto 3") and 700.
inline std::string Base() {
  return rrtest::Escritorios({{1, "Imobiliária São João", "12345678000190"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Édson Araújo"}, {103, "Célia Simões"}, {201, "José Conceição"},
                          {202, "Ana Ávila"}, {203, "Márcio Araújo"}, {204, "Lúcia Gonçalves"},
                          {205, "Otávio Brandão"}, {206, "Íris Lima"}}) +
         rrtest::EnderecoCompleto({1, "SP", "São Paulo", "São Paulo", "Centro", "Rua", "das Acácias"}) + R"(
UPDATE PESSOAFINANCEIRO SET INSCFEDERAL = '11122233344' WHERE CODIGOPESSOAFIN = 201;
UPDATE PESSOAFINANCEIRO SET INSCFEDERAL = '33344455566' WHERE CODIGOPESSOAFIN = 101;
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, COMPLEMENTO, PADRAO) VALUES (1, 1, '100', 'Sala 2', 1);
INSERT INTO PESSOACONTATO (CODIGOPESSOACONTATO, CODIGOPESSOAFIN, TIPOCONTATO, VALOR) VALUES (1, 1, 1, '1133334444');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (1, 'Aluguel');
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (1, 'Apartamento');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO) VALUES (1, 500, 1, 1, '120', 'Apto 3');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 700, 1, 1, '7');
)";
}

// The lines of an entry block as "description|amount", in print order.
inline std::vector<std::string> LinhasEvento(const rrtest::ReportRun& run, int secao, const std::string& texto,
                                             const std::string& valor) {
  std::vector<std::string> out;
  for (const auto& s : run.Sections(secao)) out.push_back(rrtest::Value(s, texto) + "|" + rrtest::Value(s, valor));
  return out;
}

inline std::string Literal(const std::string& v, bool texto = false) {
  if (v.empty()) return "NULL";
  if (!texto) return v;
  std::string out = "'";
  for (char c : v) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// A stored receipt of office 1. contrato 0 leaves contract and lease version
// null; versao 0 leaves the version null.
inline std::string Recibo(int codigo, int imovel, int contrato, int versao, const std::string& referencia,
                          const std::string& vencimento = "", const std::string& aluguel = "",
                          int rescisao = 0, const std::string& repasse = "") {
  return "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, "
         "DTREFERENCIA, DTVENCIMENTO, VLRALUGUEL, RESCISAO, DTREPASSE) VALUES (1, " +
         std::to_string(codigo) + ", " + std::to_string(imovel) + ", " +
         (contrato ? std::to_string(contrato) : "NULL") + ", " + (versao ? std::to_string(versao) : "NULL") + ", " +
         Literal(referencia, true) + ", " + Literal(vencimento, true) + ", " + Literal(aluguel) + ", " +
         std::to_string(rescisao) + ", " + Literal(repasse, true) + ");\n";
}

// An entry of a receipt: tipoPessoa 1 owner side, 2 tenant side; the amount
// counts valor * operacao.
inline std::string Lancamento(int recibo, int seq, int evento, int pessoa, int tipoPessoa, int operacao,
                              const std::string& valor, const std::string& observacao = "") {
  return "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, "
         "OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, " +
         std::to_string(recibo) + ", " + std::to_string(seq) + ", " + std::to_string(evento) + ", " +
         std::to_string(pessoa) + ", " + std::to_string(tipoPessoa) + ", " + std::to_string(operacao) + ", " + valor +
         ", " + Literal(observacao, true) + ");\n";
}

// What a settlement records.
struct Baixa {
  Baixa(std::string pagamento, std::string nominal = {}, std::string desconto = {}, std::string bonificado = {},
        std::string multa = {}, std::string juros = {}, std::string observacao = {})
      : pagamento(std::move(pagamento)), nominal(std::move(nominal)), desconto(std::move(desconto)),
        bonificado(std::move(bonificado)), multa(std::move(multa)), juros(std::move(juros)),
        observacao(std::move(observacao)) {}
  std::string pagamento;  // DTPAGAMENTO
  std::string nominal;
  std::string desconto;
  std::string bonificado;
  std::string multa;
  std::string juros;
  std::string observacao;
};

// A settlement of a title (seqBaixa: its number among the title's settlements).
inline std::string OutraBaixa(int titulo, int seqBaixa, const Baixa& b) {
  return "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, "
         "VLRDESCONTO, VLRBONIFICADO, VLRMULTA, VLRJUROS, OBSERVACAO) VALUES (1, " +
         std::to_string(titulo) + ", " + std::to_string(seqBaixa) + ", " + Literal(b.pagamento, true) + ", " +
         Literal(b.nominal) + ", " + Literal(b.desconto) + ", " + Literal(b.bonificado) + ", " + Literal(b.multa) +
         ", " + Literal(b.juros) + ", " + Literal(b.observacao, true) + ");\n";
}

// A title of the receipt's person, linked to the receipt, and its settlement
// (none when b.pagamento and b.nominal are both empty).
inline std::string Titulo(int titulo, int recibo, int imovel, int pessoa, int tipoPessoa, const Baixa& b,
                          int seqBaixa = 1) {
  std::string sql = "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, " +
                    std::to_string(titulo) + ", " + std::to_string(pessoa) + ", 1, 0);\n" +
                    "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, "
                    "CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, " +
                    std::to_string(recibo) + ", " + std::to_string(titulo) + ", " + std::to_string(imovel) + ", " +
                    std::to_string(pessoa) + ", " + std::to_string(tipoPessoa) + ");\n";
  if (b.pagamento.empty() && b.nominal.empty()) return sql;
  return sql + OutraBaixa(titulo, seqBaixa, b);
}

// A title of value `valor` of the receipt's person, linked to the receipt,
// with its settlements in this order (numbered from 1); situacao 4 is a
// cancelled title.
inline std::string TituloComBaixas(int titulo, int recibo, int imovel, int pessoa, int tipoPessoa,
                                   const std::string& valor, const std::vector<Baixa>& baixas, int situacao = 0) {
  std::string sql = Titulo(titulo, recibo, imovel, pessoa, tipoPessoa, Baixa("")) + "UPDATE TITULOS SET VLR = " +
                    Literal(valor) + ", SITUACAO = " + std::to_string(situacao) +
                    " WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = " + std::to_string(titulo) + ";\n";
  for (size_t i = 0; i < baixas.size(); ++i) sql += OutraBaixa(titulo, int(i) + 1, baixas[i]);
  return sql;
}

}  // namespace rrtest::recibos
