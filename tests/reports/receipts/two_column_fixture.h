// Base rows of the two-column receipt listing tests: one office, its events
// and configuration, three properties with their owners, contracts and
// lease versions. Each test file adds the charges or stored receipts it
// needs.
//
// Office 1 "Imobiliária Exemplo"; rent event 1, fee event 10.
// Events (tenant sign / owner sign):
//   1 Aluguel +1/+1, 3 IPTU +1/0, 4 Condomínio +1/0,
//   10 Taxa de administração 0/-1, 20 kDescricaoLonga -1/-1
// Properties (all on "Rua das Flores", "Centro", "Curitiba/PR", "Bloco A"):
//   100 no. 120 "Apto 3": owners 10 Ana (responsible, 60 %) and 11 Bruno (40 %);
//       contract 500, tenant 20 João; versions 1 (rent 1000) and 2 (rent
//       1200, bonus 100, fine 10 %, adjusted 01/02/2026, yearly, IGP-M);
//       due day 10, bonus day 5, fine day 11, payout day 15
//   101 no. 45: owner 11 Bruno; contract 501, tenant 21 Márcia; rent 800,
//       quarterly, no adjustment date; due day 20, payout day 25
//   102 no. 7: owner 10 Ana; no contract (kContrato502 adds one whose only
//       version has no adjustment index: tenant 21 Márcia, rent 500)
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "base_fixture.h"

namespace duascolunas {

inline constexpr const char* kDescricaoLonga = "Desconto de pontualidade concedido pelo proprietário ao inquilino";
// Cut to the 50 characters the totals table keeps.
inline constexpr const char* kDescricaoLonga50 = "Desconto de pontualidade concedido pelo proprietár";

inline constexpr const char* kEndereco100 = "Rua das Flores, 120 Bloco A Apto 3 - Centro - Curitiba/PR";
inline constexpr const char* kEndereco101 = "Rua das Flores, 45 Bloco A  - Centro - Curitiba/PR";

inline std::string Base() {
  return rrtest::Escritorios({{1, "Imobiliária Exemplo"}}) +
         rrtest::Pessoas({{10, "Ana Proprietária"}, {11, "Bruno Sócio"}, {20, "João Inquilino"},
                          {21, "Márcia Locatária"}}) +
         rrtest::EnderecoCompleto({1, "PR", "Paraná", "Curitiba", "Centro", "Rua", "das Flores", "Bloco A"}) +
         "INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (20, '" + kDescricaoLonga +
         "', -1, -1);\n" + R"sql(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (1, 'Aluguel', 1, 1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (3, 'IPTU', 1, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (4, 'Condomínio', 1, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (10, 'Taxa de administração', 0, -1);
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN, CODIGOEVENTOPROP) VALUES (1, 10, 1);
INSERT INTO INDICEREAJUST (CODIGOINDICEREAJUST, DSINDICEREAJUST) VALUES (1, 'IGP-M');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO) VALUES (1, 100, 1, '120', 'Apto 3');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 101, 1, '45');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 102, 1, '7');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 100, 10, 1, 1, 60);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 100, 11, 1, 0, 40);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 101, 11, 1, 1, 100);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 102, 10, 1, 1, 100);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (1, 500, 100, 20, 0);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (1, 501, 101, 21, 0);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, CODIGOINDICEREAJUST, PERIODOREAJUST)
  VALUES (1, 500, 1, 1000, 1, 5);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, VLRBONIFICACAO, PERCMULTA,
  PERTAXADMIN, DTREAJUST, CODIGOINDICEREAJUST, PERIODOREAJUST) VALUES (1, 500, 2, 1200, 100, 10, 10, '2026-02-01', 1, 5);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, CODIGOINDICEREAJUST, PERIODOREAJUST)
  VALUES (1, 501, 1, 800, 1, 2);
INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, DTVENCIMENTO, DTVENCBONIF, DTVENCMULTA, DTREPASSE)
  VALUES (1, 500, 10, 5, 11, 15);
INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, DTVENCIMENTO, DTVENCBONIF, DTVENCMULTA, DTREPASSE)
  VALUES (1, 501, 20, 20, 21, 25);
)sql";
}

inline constexpr const char* kContrato502 = R"sql(
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (1, 502, 102, 21, 0);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, PERIODOREAJUST)
  VALUES (1, 502, 1, 500, 0);
)sql";

// A second office reusing property codes 100 and 101, each with one owner
// link of its own: nothing of it may count for office 1's properties.
inline std::string OutroEscritorio() {
  return rrtest::Escritorios({{2, "Imobiliária Vizinha"}}) + rrtest::Pessoas({{30, "Dono Vizinho"}}) + R"sql(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, NRENDERECO) VALUES (2, 100, '1');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, NRENDERECO) VALUES (2, 101, '2');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (2, 100, 30, 1, 1, 100);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (2, 101, 30, 1, 1, 100);
)sql";
}

// Two more payments of a title already paid once (Recibos()), recorded
// after it: a later one, then an earlier one (dates 'YYYY-MM-DD').
inline std::string PagamentosParciais(int titulo, const std::string& maisTarde, const std::string& maisCedo) {
  const std::string inicio =
      "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO) VALUES (1, " +
      std::to_string(titulo);
  return inicio + ", 2, '" + maisTarde + "', 100);\n" + inicio + ", 3, '" + maisCedo + "', 100);\n";
}

// Stored receipts of office 1 for the voucher lists (Base() first).
//   900 property 100, March: tenant entries 1 Aluguel 1200, 3 IPTU 150,25,
//       4 Condomínio 300, 10 with amount 0, 20 discount 50 (-); tenant title
//       paid 09/03/2026; owner entries Ana 1 720 and 10 72 (-), Bruno 1 480
//       and 10 48 (-); Ana's title paid 16/03/2026, Bruno's open
//   901 property 100, April: tenant 1 1200, 4 300; owner Ana 1 720, 10 72 (-),
//       4 100 (-) "Reparo"; Bruno 1 480, 10 48 (-); nothing paid
//   902 property 101, March: tenant 1 800, 3 150,25 (-) (IPTU cancels out);
//       owner Bruno 1 800
//   903 property 102 without contract, March: owner Ana 4 60 (-)
//   904 property 100, May (outside March-April)
//   905 property 102 on contract 502 (no adjustment index), March: tenant 1 500
inline std::string Recibos() {
  return Base() + kContrato502 + R"sql(
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTVENCIMENTO,
  DTVENCBONIF, DTVENCMULT, DTREPASSE, VLRALUGUEL, VLRBONIFICADO, VLRMULTA)
  VALUES (1, 900, 100, 500, 2, '2026-03-01', '2026-03-10', '2026-03-05', '2026-03-11', '2026-03-15', 1450.25, 1350.25, 1595.28);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTVENCIMENTO,
  DTVENCBONIF, DTVENCMULT, DTREPASSE, VLRALUGUEL, VLRBONIFICADO, VLRMULTA)
  VALUES (1, 901, 100, 500, 2, '2026-04-01', '2026-04-10', '2026-04-05', '2026-04-11', '2026-04-15', 1500, 1400, 1650);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTVENCIMENTO,
  DTVENCBONIF, DTVENCMULT, DTREPASSE, VLRALUGUEL, VLRBONIFICADO, VLRMULTA)
  VALUES (1, 902, 101, 501, 1, '2026-03-01', '2026-03-20', '2026-03-20', '2026-03-21', '2026-03-25', 649.75, 649.75, 729.75);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTREPASSE) VALUES (1, 903, 102, '2026-03-01', '2026-03-15');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTREPASSE)
  VALUES (1, 904, 100, 500, 2, '2026-05-01', '2026-05-15');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTREPASSE)
  VALUES (1, 905, 102, 502, 1, '2026-03-01', '2026-03-15');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 900, 1, 1, 20, 2, 1, 1200, 'Aluguel 03/2026');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 900, 2, 3, 20, 2, 1, 150.25, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 900, 3, 4, 20, 2, 1, 300, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 900, 4, 10, 20, 2, 1, 0, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 900, 5, 20, 20, 2, -1, 50, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 900, 6, 1, 10, 1, 1, 720, 'Aluguel 03/2026 - 60%');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 900, 7, 10, 10, 1, -1, 72, 'Taxa de administração 10%');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 900, 8, 1, 11, 1, 1, 480, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 900, 9, 10, 11, 1, -1, 48, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 901, 1, 1, 20, 2, 1, 1200, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 901, 2, 4, 20, 2, 1, 300, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 901, 3, 1, 10, 1, 1, 720, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 901, 4, 10, 10, 1, -1, 72, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 901, 5, 4, 10, 1, -1, 100, 'Reparo');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 901, 6, 1, 11, 1, 1, 480, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 901, 7, 10, 11, 1, -1, 48, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 902, 1, 1, 21, 2, 1, 800, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 902, 2, 3, 21, 2, -1, 150.25, 'Estorno do IPTU');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 902, 3, 1, 11, 1, 1, 800, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 903, 1, 4, 10, 1, -1, 60, 'Condomínio do imóvel vago');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 904, 1, 1, 20, 2, 1, 1200, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 904, 2, 1, 10, 1, 1, 720, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 905, 1, 1, 21, 2, 1, 500, NULL);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 1, 20, 1, 1450.25);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 2, 10, -1, 648);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 3, 11, -1, 432);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 1, 100, 20, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 2, 100, 10, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 3, 100, 11, 1);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO) VALUES (1, 1, 1, '2026-03-09', 1450.25);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO) VALUES (1, 2, 1, '2026-03-16', 648);
)sql";
}

// Text padded on the right to at least n characters.
inline std::string Pad(std::string s, size_t n) {
  size_t chars = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++chars;
  if (chars < n) s.append(n - chars, ' ');
  return s;
}

// The texts of the named cell parameters of a printed row: those of the
// first cell, then those of the second ("" where the row does not hold one).
inline std::vector<std::string> Celulas(const nlohmann::json& linha,
                                        std::initializer_list<const char*> nomes = {"pCodigoEvento", "pEvento",
                                                                                    "pEventoTotal",
                                                                                    "pOperacaoEvento"}) {
  std::vector<std::string> out;
  for (const char* coluna : {"1", "2"})
    for (const char* nome : nomes) out.push_back(rrtest::Value(linha, std::string(nome) + coluna));
  return out;
}

// The text of `valor` in each section `secaoValor` of a run, by the text of
// `chave` in the last section `secaoChave` printed before it (a receipt's
// settlement line by its receipt, an owner's by the owner).
inline std::map<std::string, std::string> PorGrupo(const rrtest::ReportRun& run, int secaoChave, const char* chave,
                                                   int secaoValor, const char* valor) {
  std::map<std::string, std::string> out;
  std::string grupo;
  for (const auto& secao : run.AllSections()) {
    if (secao["section"] == secaoChave) grupo = rrtest::Value(secao, chave);
    if (secao["section"] == secaoValor) out[grupo] = rrtest::Value(secao, valor);
  }
  return out;
}

// The six texts of a bonus/rent/fine block, in the order DtCBonifc,
// pValorCBonif, DtSBonifc, pValorSBonif, DtCMulta, pValorCMulta.
inline std::vector<std::string> Bloco(const nlohmann::json& secao) {
  std::vector<std::string> out;
  for (const char* nome : {"DtCBonifc", "pValorCBonif", "DtSBonifc", "pValorSBonif", "DtCMulta", "pValorCMulta"})
    out.push_back(rrtest::Value(secao, nome));
  return out;
}

// A run with these parameters ends with that error message ("": ends
// normally), and prints nothing either way; when `parametro` is given, the
// error is EnParam naming it.
struct Falha {
  rrtest::Params params;
  std::string mensagem;
  std::string parametro = "";
};
template <class Rodar>
void VerificarFalhas(const Rodar& rodar, std::initializer_list<Falha> casos) {
  for (const Falha& c : casos) {
    rrtest::ReportRun run = rodar(c.params);
    EXPECT_EQ(run.ErrorMessage(), c.mensagem);
    EXPECT_EQ(run.Ok(), c.mensagem.empty()) << c.mensagem;
    EXPECT_TRUE(run.AllSections().empty()) << c.mensagem;
    if (!c.parametro.empty()) {
      EXPECT_EQ(run.ErrorClass(), "EnParam") << c.mensagem;
      EXPECT_EQ(run.ErrorParam(), c.parametro) << c.mensagem;
    }
  }
}

}  // namespace duascolunas
