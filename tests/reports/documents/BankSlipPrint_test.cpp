// BankSlipPrint end to end: the real plug-in, its layouts (own, booklet and
// the special one of bank 756 with wallet kind 57) on a fresh database, in
// the rental, finance and sales modules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base_fixture.h"
#include "engine/engine.h"

namespace {

using engine::TnPerModulo;
using nlohmann::json;
using rrtest::Params;
using rrtest::ReportRun;

// One BOLETO row: a slip of office 1 ready to print.
std::string Boleto(int codigo, int cfg, int pagador, const std::string& banco, const std::string& vencimento,
                   const std::string& valor, const std::string& documento = "'2026-01-25'") {
  // The slip code is reused in every derived column, so slip 7 carries our number NN7, document
  // D7, digitable line LD7 and bar code CB7; the tests tell slips apart by these values.
  const std::string c = std::to_string(codigo);
  // Interest starts one day after the due date (DATEADD), which is where "Após 11/02/2026 cobrar
  // juros" comes from for a slip due 10/02; processing is always 2026-01-20, and `documento` is
  // pasted in as a SQL literal, so a caller can pass NULL.
  return "INSERT INTO BOLETO (CODIGOESCRIT, CODIGOBOLETO, CODIGOEMPRESACFGBOLETO, CODIGOPESSOAFIN, "
         "CODIGOBANCOCOMDIGITO, NOSSONUMERO, NUMERODOCUMENTO, NUMEROBANCARIO, ESPECIEDOCUMENTO, AGENCIACODIGOCEDENTE, "
         "CODIGODEBARRA, LINHADIGITAVEL, DATADOCUMENTO, DATAVENCIMENTO, DATAMORAJUROS, DATAPROCESSAMENTO, "
         "VALORDOCUMENTO) VALUES (1, " +
         c + ", " + std::to_string(cfg) + ", " + std::to_string(pagador) + ", '" + banco + "', 'NN" + c + "', 'D" +
         c + "', 'NB" + c + "', 'RC', '1234/12345', 'CB" + c + "', 'LD" + c + "', " + documento + ", '" +
         vencimento + "', DATEADD(1 DAY TO DATE '" + vencimento + "'), '2026-01-20', " + valor + ");\n";
}

// A rental receipt of contract 1 (property 10, tenant 103) for slip `codigo`.
std::string ReciboContrato1(int codigo, const std::string& referencia) {
  // The receipt takes the slip's code as its own and points back at that slip, always on lease
  // version 1 of contract 1 with a rent of 500.
  const std::string c = std::to_string(codigo);
  return "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, "
         "CODIGOBOLETO, DTREFERENCIA, VLRALUGUEL) VALUES (1, " +
         c + ", 10, 1, 1, " + c + ", '" + referencia + "', 500);\n";
}

// Office 1 (its mailing address in Curitiba) with five slip configurations:
//   1 account 1 (branch in PR), wallet 17/019, entry detail, fine 2% (the
//     contract of property 10 says 10%), interest 1%, aceite;
//   2 account 1, wallet 109, entry detail without event 3, protest 5 days;
//   3 account 2 (branch in MG), wallet 57, aceite; 4 account 2, wallet 1, no
//   aceite; 5 account 1, wallet 9/019, aceite; 3 to 5 without entry detail.
// Tenants: 103 Ana (contract 1, property 10, slip to the property), 102
// Célia (contract 2, property 20, slip to her mailing address in Curitiba),
// 101 Bruno (contract 3, property 20, slip to the property in Belo
// Horizonte).
// February rental slips: 7 (bank 237, due 05/02), 1 (341, 10/02), 2 (1,
// 15/02, no document date); January: 9. March: slips 11 to 21 of contract 1,
// one per bank. Finance: slip 3 (two receivables of header 50) and 8 (one of
// header 51). Sales 70: instalment slips 4 (open) and 5 (status 4), and
// commission slip 6.
std::string Boletos() {
  // The office, people, banks and three addresses come from rrtest helpers; the raw script after
  // them refers to their codes (office 1, people 101 to 103 and 900, addresses 1 to 3), so it must
  // come after them.
  std::string sql =
      rrtest::Escritorios({{1, "Imobiliária São João", "12345678000195"}}) +
      rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Célia Araújo"}, {103, "Ana Beatriz"}, {900, "Lotérica Sorte"}}) +
      rrtest::Bancos({{1, "Banco 001"},
                      {33, "Banco 033"},
                      {41, "Banco 041"},
                      {104, "Banco 104"},
                      {237, "Banco 237"},
                      {341, "Banco 341"},
                      {353, "Banco 353"},
                      {422, "Banco 422"},
                      {748, "Banco 748"},
                      {756, "Banco 756"}}) +
      rrtest::EnderecoCompleto({1, "SP", "São Paulo", "São Paulo", "Bela Vista", "Rua", "Augusta"}) +
      rrtest::EnderecoCompleto({2, "PR", "Paraná", "Curitiba", "Centro", "Avenida", "Sete de Setembro"}) +
      rrtest::EnderecoCompleto({3, "MG", "Minas Gerais", "Belo Horizonte", "Savassi", "Rua", "Pernambuco"}) + R"(
UPDATE ENDERECO SET CEP = '01310-100' WHERE CODIGOENDERECO = 1;
UPDATE ENDERECO SET CEP = '80010-000' WHERE CODIGOENDERECO = 2;
UPDATE ENDERECO SET CEP = '30130-150' WHERE CODIGOENDERECO = 3;
UPDATE PESSOAFINANCEIRO SET TIPOINSCFEDERAL = 1, INSCFEDERAL = '11122233344' WHERE CODIGOPESSOAFIN = 103;
UPDATE BANCO SET LOGO = X'89504E47' WHERE CODIGOBANCO = 341;
UPDATE BANCO SET LOGO = X'FFD8FFE0AA' WHERE CODIGOBANCO = 756;
INSERT INTO PESSOALOTERICA (CODIGOPESSOAFIN) VALUES (900);
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, CORRESPODENCIA) VALUES (1, 2, '100', 1);
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, COMPLEMENTO, CORRESPODENCIA) VALUES (102, 2, '45', 'Sala 3', 1);
INSERT INTO AGENCIABANC (CODIGOAGENCIABANC, CODIGOBANCO, NRAGENCIA, DGAGENCIA, CODIGOENDERECO) VALUES (1, 341, '1234', '5', 2);
INSERT INTO AGENCIABANC (CODIGOAGENCIABANC, CODIGOBANCO, NRAGENCIA, DGAGENCIA, CODIGOENDERECO) VALUES (2, 756, '4321', '0', 3);
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC) VALUES (1, 1, 1, '11111');
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC) VALUES (1, 2, 2, '22222');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (1, 'Aluguel');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (2, 'Condomínio');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (3, 'Seguro incêndio');
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, TAXAMULTAPADRAO, TAXAJUROPADRAO) VALUES (1, 2.00, 1.00);
INSERT INTO EMPRESACFGBOLETO (CODIGOESCRIT, CODIGOEMPRESACFGBOLETO, CODIGOCONTABANC, CODIGOCEDENTE, DIGITOCODIGOCEDENTE, CARTEIRA, VARIACAOCARTEIRA, LOCALDEPAGAMENTO, INSTRUCOES, INSTRUCOESBONIFLOC, TIPOMULTA, TIPOJURO, TAXAMULTA, TAXAJURO, DIASPROTESTAR, ACEITE, DETALHAREVENTOSBOLETOREMESSA)
  VALUES (1, 1, 1, '12345', '6', '17', '019', 'Pagável em qualquer banco', 'Não receber após 30 dias.', 'Desconto de pontualidade.', 1, 1, 2.00, 1.00, 0, 1, 1);
INSERT INTO EMPRESACFGBOLETO (CODIGOESCRIT, CODIGOEMPRESACFGBOLETO, CODIGOCONTABANC, CODIGOCEDENTE, DIGITOCODIGOCEDENTE, CARTEIRA, LOCALDEPAGAMENTO, INSTRUCOES, TIPOMULTA, TIPOJURO, DIASPROTESTAR, ACEITE, DETALHAREVENTOSBOLETOREMESSA)
  VALUES (1, 2, 1, '12345', '6', '109', 'Pagável em qualquer banco', 'Não receber após 30 dias.', 0, 0, 5, 0, 1);
INSERT INTO EMPRESACFGBOLETO (CODIGOESCRIT, CODIGOEMPRESACFGBOLETO, CODIGOCONTABANC, CODIGOCEDENTE, DIGITOCODIGOCEDENTE, CARTEIRA, LOCALDEPAGAMENTO, TIPOMULTA, TIPOJURO, DIASPROTESTAR, ACEITE, DETALHAREVENTOSBOLETOREMESSA)
  VALUES (1, 3, 2, '54321', '7', '57', 'Pagável nas cooperativas', 0, 0, 0, 1, 0);
INSERT INTO EMPRESACFGBOLETO (CODIGOESCRIT, CODIGOEMPRESACFGBOLETO, CODIGOCONTABANC, CODIGOCEDENTE, DIGITOCODIGOCEDENTE, CARTEIRA, LOCALDEPAGAMENTO, TIPOMULTA, TIPOJURO, DIASPROTESTAR, DETALHAREVENTOSBOLETOREMESSA)
  VALUES (1, 4, 2, '54321', '7', '1', 'Pagável em qualquer banco', 0, 0, 0, 0);
INSERT INTO EMPRESACFGBOLETO (CODIGOESCRIT, CODIGOEMPRESACFGBOLETO, CODIGOCONTABANC, CODIGOCEDENTE, DIGITOCODIGOCEDENTE, CARTEIRA, VARIACAOCARTEIRA, LOCALDEPAGAMENTO, TIPOMULTA, TIPOJURO, DIASPROTESTAR, ACEITE, DETALHAREVENTOSBOLETOREMESSA)
  VALUES (1, 5, 1, '12345', '6', '9', '019', 'Pagável em qualquer banco', 0, 0, 0, 1, 0);
INSERT INTO EMPRESACFGBOLETOEVENTO (CODIGOESCRIT, CODIGOEMPRESACFGBOLETO, CODIGOEVENTO) VALUES (1, 2, 3);
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (1, 'Apartamento');
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (2, 'Casa');
INSERT INTO EMPREENDIMENTO (CODIGOESCRIT, CODIGOEMPREEND, NOMEEMPRE) VALUES (1, 5, 'Edifício Ipê');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOEMPREEND, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO) VALUES (1, 10, 5, 1, 1, '1155', 'Apto 51');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 20, 2, 3, '80');
INSERT INTO IMOVELDOC (CODIGOESCRIT, CODIGOIMOVEL, IPTUQUADRA, IPTULOTE) VALUES (1, 10, '12', '34');
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 1, 10, 103);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 2, 20, 102);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 3, 20, 101);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERCMULTA) VALUES (1, 1, 1, 10.00);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO) VALUES (1, 2, 1);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO) VALUES (1, 3, 1);
INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, ENDERECO, CORRESPINQUILINO) VALUES (1, 1, 1, 1);
INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, ENDERECO, CORRESPINQUILINO, LOTERICA) VALUES (1, 2, 2, 4, 900);
INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, ENDERECO, CORRESPINQUILINO) VALUES (1, 3, 1, 2);
)";
  // Slip 2 passes NULL as its document date, which prints as the processing date; slip 9's receipt
  // is of January, so only a January accrual range reaches it. Receipt 1's entries mix operations
  // 1, -1 and 0, include a blank observation, and include one entry of person type 1, which the
  // slip leaves out.
  sql += Boleto(1, 1, 103, "341-7", "2026-02-10", "1500.00") + Boleto(2, 2, 102, "001-9", "2026-02-15", "900.00", "NULL") +
         Boleto(7, 5, 101, "237-2", "2026-02-05", "700.00") + Boleto(9, 5, 103, "341-7", "2026-01-10", "500.00") + R"(
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, CODIGOBOLETO, DTREFERENCIA, DTVENCBONIF, VLRALUGUEL, VLRBONIFICADO, VLRMULTA)
  VALUES (1, 1, 10, 1, 1, 1, '2026-02-01', '2026-02-05', 1500, 1350, 1650);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, CODIGOBOLETO, DTREFERENCIA, VLRALUGUEL) VALUES (1, 2, 20, 2, 1, 2, '2026-02-01', 900);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, CODIGOBOLETO, DTREFERENCIA, VLRALUGUEL) VALUES (1, 7, 20, 3, 1, 7, '2026-02-01', 700);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 1, 1, 1, 103, 2, 1, 1400.00, 'fevereiro/2026');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 1, 2, 2, 103, 2, 1, 200.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 1, 3, 3, 103, 2, -1, 100.00, '  ');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 1, 4, 1, 103, 2, 0, 50.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 1, 5, 1, 103, 1, -1, 1400.00, 'repasse');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 2, 1, 1, 102, 2, 1, 900.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 2, 2, 3, 102, 2, -1, 30.00);
)" + ReciboContrato1(9, "2026-01-01");
  // March: one slip per bank, due on consecutive days in this order.
  const struct {
    // Each March slip pairs a slip code with its configuration and its bank code with check digit;
    // configurations 3 and 4 put the two bank-756 slips on wallets 57 and 1.
    int codigo;
    int cfg;
    const char* banco;
  } marco[] = {{11, 5, "001-9"}, {12, 5, "104-0"}, {13, 5, "748-X"}, {14, 4, "033-7"},
               {15, 5, "353-0"}, {16, 3, "041-8"}, {17, 4, "341-7"}, {18, 5, "237-2"},
               {19, 3, "756-0"}, {20, 4, "756-0"}, {21, 5, "422-7"}};
  // Due days run 1, 2, 3 and on in table order, so a due-date order prints the March slips exactly
  // as listed.
  int dia = 1;
  for (const auto& m : marco) {
    // Days below 10 get a leading zero: day 1 gives "2026-03-01", day 11 gives "2026-03-11".
    const std::string vencimento = "2026-03-" + std::string(dia < 10 ? "0" : "") + std::to_string(dia);
    // Every March slip belongs to payer 103 and has a contract-1 receipt referenced to March, so
    // kMarco selects all eleven.
    sql += Boleto(m.codigo, m.cfg, 103, m.banco, vencimento, "500.00") + ReciboContrato1(m.codigo, "2026-03-01");
    ++dia;
  }
  // Slips 3 and 8 (configuration 4, bank 104) back the finance receivables, and slips 4 to 6
  // (payer 101, bank 237) back the sale; slip 5's instalment has status 4 and instalment 3 has no
  // slip, yet all three count in the sale's 3.000,00 total.
  sql += Boleto(3, 4, 102, "104-0", "2026-02-20", "600.50") + Boleto(8, 4, 103, "104-0", "2026-02-18", "120.00") +
         Boleto(4, 5, 101, "237-2", "2026-04-10", "1000.00") + Boleto(5, 5, 101, "237-2", "2026-05-10", "1000.00") +
         Boleto(6, 5, 101, "237-2", "2026-04-20", "250.00") + R"(
INSERT INTO DORALCONTARECEBERCAB (CODIGOESCRIT, CODIGORECEBERCAB, NUMERONF, HISTORICOCAIXACAB) VALUES (1, 50, '777', 'Honorários de avaliação');
INSERT INTO DORALCONTARECEBERCAB (CODIGOESCRIT, CODIGORECEBERCAB) VALUES (1, 51);
INSERT INTO DORALCONTARECEBER (CODIGOESCRIT, CODIGORECEBER, CODIGORECEBERCAB, CODIGOBOLETO, DOCUMENTOREC, PARCELAREC, DATALANCAMENTOREC, DATAVENCIMENTOREC, VALORREC) VALUES (1, 501, 50, 3, 'NF 777', '1/2', '2026-01-10', '2026-02-20', 300.00);
INSERT INTO DORALCONTARECEBER (CODIGOESCRIT, CODIGORECEBER, CODIGORECEBERCAB, CODIGOBOLETO, DOCUMENTOREC, PARCELAREC, DATALANCAMENTOREC, DATAVENCIMENTOREC, VALORREC) VALUES (1, 502, 50, 3, 'NF 777', '2/2', '2026-01-10', '2026-03-20', 300.50);
INSERT INTO DORALCONTARECEBER (CODIGOESCRIT, CODIGORECEBER, CODIGORECEBERCAB, CODIGOBOLETO, DOCUMENTOREC, PARCELAREC, DATALANCAMENTOREC, DATAVENCIMENTOREC, VALORREC) VALUES (1, 503, 51, 8, 'REC 88', '1/1', '2026-01-12', '2026-02-18', 120.00);
INSERT INTO VENDAIMOVEL (CODIGOESCRIT, CODIGOVENDA, CODIGOIMOVEL) VALUES (1, 70, 10);
INSERT INTO VENDAIMOVEL (CODIGOESCRIT, CODIGOVENDA, CODIGOIMOVEL) VALUES (1, 70, 20);
INSERT INTO VENDAPARCELARECEBER (CODIGOESCRIT, CODIGOVENDA, SEQPARCELA, CODIGOBOLETO, SITUACAO, VALOR) VALUES (1, 70, 1, 4, 0, 1000.00);
INSERT INTO VENDAPARCELARECEBER (CODIGOESCRIT, CODIGOVENDA, SEQPARCELA, CODIGOBOLETO, SITUACAO, VALOR) VALUES (1, 70, 2, 5, 4, 1000.00);
INSERT INTO VENDAPARCELARECEBER (CODIGOESCRIT, CODIGOVENDA, SEQPARCELA, SITUACAO, VALOR) VALUES (1, 70, 3, 0, 1000.00);
INSERT INTO VENDACOMISSAORECEBER (CODIGOESCRIT, CODIGOVENDA, SEQCOMISSAO, CODIGOBOLETO, SITUACAODOC, VALOR) VALUES (1, 70, 1, 6, 0, 250.00);
)";
  return sql;
}

// Dates go in as dd/mm/yyyy. The origin must stay the second entry, because
// TheHostModuleChoosesTheOrigin overwrites p[1] to change it.
const Params kFevereiro = {{"pCodigoEscrit", "1"},
                           {"pOrigemLctoCaixa", "1"},
                           {"pCompetInicial", "01/02/2026"},
                           {"pCompetFinal", "28/02/2026"}};
// Same shape as kFevereiro but over March, where only the eleven per-bank slips fall.
const Params kMarco = {{"pCodigoEscrit", "1"},
                       {"pOrigemLctoCaixa", "1"},
                       {"pCompetInicial", "01/03/2026"},
                       {"pCompetFinal", "31/03/2026"}};

// A detail line as the slip's detail area lists it.
struct Linha {
  // Taken from pObsDetalhes; header, property and beneficiary lines carry text only.
  std::string texto;
  std::string valor;
  std::string operacao;
  // Defaulted equality lets whole vectors of lines be compared with EXPECT_EQ.
  bool operator==(const Linha&) const = default;
};

// GoogleTest picks up this overload when it prints a Linha in a failure message, so a mismatch
// shows all three parts.
void PrintTo(const Linha& l, std::ostream* os) { *os << "{" << l.texto << " | " << l.valor << " | " << l.operacao << "}"; }

// Turns a slip section's detail area into comparable lines, in the order the output lists them.
std::vector<Linha> Linhas(const json& section) {
  std::vector<Linha> out;
  // A slip with no detail area has no "lines" key; returning an empty vector lets tests compare it
  // with an empty list instead of reading a missing key.
  if (!section.contains("lines")) return out;
  for (const json& l : section["lines"])
    out.push_back({l.value("pObsDetalhes", ""), l.value("pVlrLanc", ""), l.value("pOperacao", "")});
  return out;
}

// Only the file name is kept, so expected layouts do not depend on where the plug-in directory
// lives.
std::string Arquivo(const std::string& caminho) { return std::filesystem::path(caminho).filename().string(); }

// (file name, page) of every layout loaded during the run.
std::vector<std::pair<std::string, int>> LayoutsCarregados(const ReportRun& run) {
  std::vector<std::pair<std::string, int>> out;
  // Each entry of the document's "layouts" array is one load of a layout file, with the page it
  // was loaded for.
  for (const json& l : run.Document()["layouts"]) out.emplace_back(Arquivo(l["file"]), l["page"].get<int>());
  return out;
}

// Every test starts from the Boletos() database and runs the BankSlipPrint plug-in through
// DeliverableTest.
class BankSlipPrintTest : public rrtest::DeliverableTest {
 protected:
  BankSlipPrintTest() : DeliverableTest("BankSlipPrint", Boletos()) {}

  // The module defaults to rental. `extra` runs after the module is set, so a test can add options
  // such as a layout file or a configuration callback on top.
  ReportRun Run(const Params& params, TnPerModulo modulo = TnPerModulo::pmLocacao,
                const std::function<void(host::RunOptions&)>& extra = {}) const {
    return DeliverableTest::Run(params, [&](host::RunOptions& o) {
      o.module = modulo;
      if (extra) extra(o);
    });
  }
};

TEST_F(BankSlipPrintTest, PrintsRentalSlipsWithTheirEntriesOnePerPage) {
  ReportRun run = Run(kFevereiro);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.70.1]");
  // One slip section (number 8) per page: three pages for the three February slips.
  EXPECT_EQ(run.SectionNumbersByPage(), (std::vector<std::vector<int>>{{8}, {8}, {8}}));
  // In the rental module the document number is property code and receipt code, in due-date order:
  // slip 7 (05/02), slip 1 (10/02), slip 2 (15/02).
  EXPECT_EQ(run.Values(8, "pNumeroDcto"), (std::vector<std::string>{"20 - 7", "10 - 1", "20 - 2"}));
  // The last progress report is 3 of 3, one step per printed slip.
  EXPECT_EQ(run.LastProgress(), std::make_pair(3, 3));
  EXPECT_TRUE(run.Messages().empty());
  const auto slips = run.Sections(8);

  // Slip 7's configuration shows no entries.
  EXPECT_TRUE(Linhas(slips[0]).empty());
  // Without a detail area the total field is absent, not merely empty.
  EXPECT_FALSE(rrtest::Has(slips[0], "pTotal"));

  // Tenant entries only, in sequence order; a blank observation is left
  // out, operation 0 shows "+" and adds nothing, -1 shows "-" and subtracts.
  const std::vector<Linha> slip1 = {
      {"Evento", "Valor(R$)", ""},
      {"Imóvel 10: Apartamento - Rua Augusta - Bela Vista - São Paulo/SP 01310-100", "", ""},
      {"Aluguel fevereiro/2026", "1.400,00", "+"},
      {"Condomínio", "200,00", "+"},
      {"Seguro incêndio", "100,00", "-"},
      {"Aluguel", "50,00", "+"}};
  EXPECT_EQ(Linhas(slips[1]), slip1);
  EXPECT_EQ(rrtest::Value(slips[1], "pLabelTotal"), "Valor Total");
  // 1.400,00 + 200,00 − 100,00 gives 1.500,00; the 50,00 of operation 0 is listed but left out of
  // the sum.
  EXPECT_EQ(rrtest::Value(slips[1], "pTotal"), "1.500,00");

  // Slip 2's configuration leaves event 3 out, so no total of its own (and
  // not the first slip's either). Bank 1 adds the beneficiary's lines.
  const std::vector<Linha> slip2 = {
      {"Evento", "Valor(R$)", ""},
      {"Imóvel 20: Casa - Rua Pernambuco - Savassi - Belo Horizonte/MG 30130-150", "", ""},
      {"Aluguel", "900,00", "+"},
      {"Dados do Cedente", "", ""},
      {"Imobiliária São João - 12345678000195", "", ""},
      {"Avenida Sete de Setembro,100 - Centro - Curitiba/PR - 80010-000", "", ""}};
  // Receipt 2 also has a 30,00 entry of event 3, which configuration 2 leaves off the detail area.
  EXPECT_EQ(Linhas(slips[2]), slip2);
  EXPECT_FALSE(rrtest::Has(slips[2], "pTotal"));
  EXPECT_FALSE(rrtest::Has(slips[2], "pLabelTotal"));
}

// By payer: slip 1 (a total), then 7 (no detail) and 2 (a configuration that
// leaves an event out). Neither of the last two shows slip 1's total.
TEST_F(BankSlipPrintTest, NoSlipShowsThePreviousSlipsTotal) {
  // Order 1 sorts by tenant name, which puts payer 103 first, then 101, then 102.
  ReportRun run = Run(rrtest::ComExtras(kFevereiro, {{"pOrdem", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pImpNossoNumero"), (std::vector<std::string>{"NN1", "NN7", "NN2"}));
  // Values yields one entry per slip, empty where the slip lacks the field, so the empties show
  // slips 7 and 2 carry no total.
  EXPECT_EQ(run.Values(8, "pTotal"), (std::vector<std::string>{"1.500,00", "", ""}));
  EXPECT_EQ(run.Values(8, "pLabelTotal"), (std::vector<std::string>{"Valor Total", "", ""}));
}

TEST_F(BankSlipPrintTest, FillsTheSlipFieldsAndInstructions) {
  ReportRun run = Run(kFevereiro);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const auto slips = run.Sections(8);
  struct Campo {
    int slip;
    const char* nome;
    std::string texto;
  };
  // Slip indexes follow the default due-date order: 1 is slip 1 (bank 341, configuration 1), 2 is
  // slip 2 (bank 1, configuration 2).
  const Campo campos[] = {
      {1, "pNomeEscrit", "Imobiliária São João"},
      {1, "pSacado", "Ana Beatriz"},
      {1, "pInscrFederalSacado", "11122233344"},
      {1, "pCodInquilino", "103"},
      {1, "pDataVencimento", "10/02/2026"},
      {1, "pValorDocumento", "1.500,00"},
      {1, "pCompetencia", "02/2026"},
      {1, "pDataDocumento", "25/01/2026"},
      {1, "pDataProcess", "20/01/2026"},
      {1, "pImpNossoNumero", "NN1"},
      {1, "pLinhaDigitavel", "LD1"},
      {1, "pCodigoBarra", "CB1"},
      // Bank 341: both address lines on the first, its own payment places,
      // the wallet in three digits, the office and payer repeated.
      {1, "pEnderecoSacado1",
       "Rua Augusta, 1155  Apto 51  Edifício Ipê - Bela Vista 01310-100 São Paulo - SP"},
      {1, "pEnderecoSacado2", "01310-100 São Paulo - SP"},
      {1, "pLocal", "ATE O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU"},
      {1, "pLocal2", "APOS O VENCIMENTO PAGUE SOMENTE NO ITAU"},
      {1, "pCarteiraDesc", "017"},
      {1, "pCNPJ", "12345678000195"},
      {1, "pSacado2", "Ana Beatriz"},
      {1, "pCNPJCPF", "11122233344"},
      {1, "pAceite", "S"},
      {1, "pMoeda", "R$"},
      // The contract's 10% fine comes before the configuration's 2%.
      {1, "pMSGBonificacao",
       "Desconto de pontualidade.\r\nAté 05/02/2026 conceder desconto de R$ 150,00.\r\nApós o vencimento cobrar "
       "multa de 10,00%.\r\nApós 11/02/2026 cobrar juros de 1,00% ao mês."},
      {1, "pMemo",
       "Não receber após 30 dias.\r\nAté 05/02/2026 conceder desconto de R$ 150,00.\r\nApós o vencimento cobrar "
       "multa de 10,00%.\r\nApós 11/02/2026 cobrar juros de 1,00% ao mês."},
      // Bank 1, no document date, mailing address, no bonus.
      {2, "pDataDocumento", "20/01/2026"},
      {2, "pEnderecoSacado1", "Avenida Sete de Setembro, 45  Sala 3 - Centro"},
      {2, "pEnderecoSacado2", "Curitiba - PR - 80010-000"},
      {2, "pCarteiraDesc", "109"},
      {2, "pAceite", "N"},
      {2, "pMSGBonificacao", ""},
      {2, "pMemo", "Não receber após 30 dias.\r\nProtestar após 5 dias do vencimento."},
      {2, "pLocal", "Pagável em qualquer banco"},
  };
  // Slip 1's discount of R$ 150,00 is rent 1500 less the bonified 1350, valid until DTVENCBONIF
  // 05/02. pMemo starts from the configuration's plain instructions, while pMSGBonificacao starts
  // from its bonus instructions.
  for (const Campo& c : campos) EXPECT_EQ(rrtest::Value(slips.at(size_t(c.slip)), c.nome), c.texto) << c.nome;
}

// A receipt that names no lease version takes its contract's latest one
// (here the fine of version 2); one whose contract has no version at all
// still gets its slip.
TEST_F(BankSlipPrintTest, AReceiptWithoutLeaseVersionStillGetsItsSlip) {
  // Version 2 of contract 1 carries a 5% fine; receipts 1 and 7 lose their version, and contract
  // 3, receipt 7's contract, loses every version.
  db_.Exec(R"(
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERCMULTA) VALUES (1, 1, 2, 5.00);
UPDATE RECIBO SET CODIGOCONTRATOLOCACAO = NULL WHERE CODIGOESCRIT = 1 AND CODIGORECIBO IN (1, 7);
DELETE FROM CONTRATOLOCACAO WHERE CODIGOESCRIT = 1 AND CODIGOCONTRATO = 3;
)");
  ReportRun run = Run(kFevereiro);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Still three slips in the usual order, so slip 7 prints though its contract has no lease
  // version.
  EXPECT_EQ(run.Values(8, "pNumeroDcto"), (std::vector<std::string>{"20 - 7", "10 - 1", "20 - 2"}));
  // The fine now reads 5,00%: version 2's, not version 1's 10% nor the configuration's 2%.
  EXPECT_EQ(rrtest::Value(run.Sections(8).at(1), "pMemo"),
            "Não receber após 30 dias.\r\nAté 05/02/2026 conceder desconto de R$ 150,00.\r\nApós o vencimento "
            "cobrar multa de 5,00%.\r\nApós 11/02/2026 cobrar juros de 1,00% ao mês.");
}

// An entry whose event was removed from the catalogue still shows on its
// slip, under its event code, and counts in the slip's total.
TEST_F(BankSlipPrintTest, AnEntryWhoseEventLeftTheCatalogueStillCounts) {
  // Event 2 is the event behind receipt 1's 200,00 entry.
  db_.Exec("DELETE FROM EVENTO WHERE CODIGOEVENTO = 2;");
  ReportRun run = Run(rrtest::ComExtras(kFevereiro, {{"pOrdem", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const json slip = run.Sections(8).at(0);
  ASSERT_EQ(rrtest::Value(slip, "pImpNossoNumero"), "NN1");
  const std::vector<Linha> linhas = Linhas(slip);
  ASSERT_EQ(linhas.size(), 6u);
  // The line keeps its place between events 1 and 3 and shows the bare code "2" instead of an
  // event name.
  EXPECT_EQ(linhas[3], (Linha{"2", "200,00", "+"}));
  // The total stays 1.500,00, so the orphaned 200,00 entry is still counted.
  EXPECT_EQ(rrtest::Value(slip, "pTotal"), "1.500,00");
}

// Banks 237, 341 and 1 in this order: what only bank 341 writes stays on its
// slip.
TEST_F(BankSlipPrintTest, BankSpecificFieldsStayOnTheirSlip) {
  ReportRun run = Run(kFevereiro);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  using V = std::vector<std::string>;
  const struct {
    const char* nome;
    V textos;
  } colunas[] = {
      {"pLocal2", {"", "APOS O VENCIMENTO PAGUE SOMENTE NO ITAU", ""}},
      {"pCNPJ", {"", "12345678000195", ""}},
      {"pSacado2", {"", "Ana Beatriz", ""}},
      {"pCNPJCPF", {"", "11122233344", ""}},
  };
  // Slip 7 before the bank-341 slip and slip 2 after it must both read empty in each column.
  for (const auto& c : colunas) EXPECT_EQ(run.Values(8, c.nome), c.textos) << c.nome;

  // Bank 104 then bank 1: the beneficiary address line is bank 104's.
  db_.Exec("UPDATE BOLETO SET CODIGOBANCOCOMDIGITO = '001-9' WHERE CODIGOBOLETO = 3;\n");
  ReportRun misto = Run({{"pCodigoEscrit", "1"}}, TnPerModulo::pmFinanceiro);
  ASSERT_TRUE(misto.Ok()) << misto.ErrorMessage();
  // Slip 3, now on bank 1, gets an empty beneficiary line rather than slip 8's.
  EXPECT_EQ(misto.Values(8, "pEndBenef"), (V{"Sete de Setembro - Centro - Curitiba - PR - 80010-000", ""}));
}

TEST_F(BankSlipPrintTest, TheHostModuleChoosesTheOrigin) {
  struct Case {
    TnPerModulo modulo;
    const char* origem;
    std::vector<std::string> documentos;
  };
  // Origins 2 and 3 in the rental module print the finance and the sales slips. In the finance and
  // sales modules, origin 1 still gives the module's own slips. The single sales slip is slip 4:
  // instalment 5 has status 4, and commission slip 6 is not in the instalment table.
  const Case cases[] = {
      {TnPerModulo::pmLocacao, "1", {"20 - 7", "10 - 1", "20 - 2"}},
      {TnPerModulo::pmLocacao, "2", {"51", "777 - 50"}},
      {TnPerModulo::pmLocacao, "3", {"70"}},
      {TnPerModulo::pmFinanceiro, "1", {"51", "777 - 50"}},
      {TnPerModulo::pmVendas, "1", {"70"}},
  };
  for (const Case& c : cases) {
    // Each case is traced by module name and origin.
    SCOPED_TRACE(std::string(engine::PegarNomeModulo(c.modulo)) + " " + c.origem);
    Params p = kFevereiro;
    // p[1] is pOrigemLctoCaixa in kFevereiro.
    p[1].second = c.origem;
    ReportRun run = Run(p, c.modulo);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pNumeroDcto"), c.documentos);
  }
}

// Two payers in one finance run: slip 8 (payer 103, receivable 503) and slip
// 3 (payer 102, receivables 501 and 502 of header 50 and 504 of header 52).
// Each slip prints once and lists, totals and tells the history of its own
// receivables only, with or without a slip selection.
TEST_F(BankSlipPrintTest, EachFinanceSlipPrintsOnceWithItsOwnReceivables) {
  // Header 52 with receivable 504 is added on slip 3, so slip 3 now holds receivables of two
  // headers.
  db_.Exec(
      "INSERT INTO DORALCONTARECEBERCAB (CODIGOESCRIT, CODIGORECEBERCAB, HISTORICOCAIXACAB) "
      "VALUES (1, 52, 'Taxa de vistoria');\n"
      "INSERT INTO DORALCONTARECEBER (CODIGOESCRIT, CODIGORECEBER, CODIGORECEBERCAB, CODIGOBOLETO, DOCUMENTOREC, "
      "PARCELAREC, DATALANCAMENTOREC, DATAVENCIMENTOREC, VALORREC) "
      "VALUES (1, 504, 52, 3, 'VT 12', '1/1', '2026-01-15', '2026-02-20', 50.00);\n");
  // Right-pads with spaces until rtl::Length reaches n; a longer text is left as it is.
  auto pad = [](std::string s, size_t n) {
    while (rtl::Length(s) < int(n)) s += ' ';
    return s;
  };
  auto titulo = [&](const char* parcela, const char* documento, const char* emissao, const char* vencimento,
                    const char* valor) {
    // Receivable rows use columns of 20, 50, 50 and 50 characters.
    return Linha{pad(parcela, 20) + pad(documento, 50) + pad(emissao, 50) + pad(vencimento, 50), valor, ""};
  };
  // The header uses other widths (15, 46, 51, 50) than the rows.
  const Linha cabecalho{pad("Parcela", 15) + pad("Documento", 46) + pad("Emissão", 51) + pad("Vencimento", 50),
                        "Valor(R$)", ""};
  struct Esperado {
    std::string nossoNumero;
    std::string documento;
    std::string memo;
    std::vector<Linha> linhas;
  };
  // Slip 8 comes first, due 18/02 before slip 3's 20/02. Slip 3's total is 300,00 + 300,50 + 50,00
  // = 650,50. Each header's history follows the total once, while pMemo holds only header 50's.
  const Esperado esperados[] = {
      {"NN8", "51", "", {cabecalho, titulo("1/1", "REC 88", "12/01/2026", "18/02/2026", "120,00"),
                         {"Total dos Títulos: ", "120,00", ""}}},
      {"NN3", "777 - 50", "\r\nHonorários de avaliação",
       {cabecalho, titulo("1/2", "NF 777", "10/01/2026", "20/02/2026", "300,00"),
        titulo("2/2", "NF 777", "10/01/2026", "20/03/2026", "300,50"),
        titulo("1/1", "VT 12", "15/01/2026", "20/02/2026", "50,00"), {"Total dos Títulos: ", "650,50", ""},
        {"Honorários de avaliação", "", ""}, {"Taxa de vistoria", "", ""}}},
  };
  const struct {
    const char* selecao;
    std::vector<size_t> boletos;  // indexes into esperados
  } cases[] = {{"", {0, 1}}, {"3", {1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selecao);
    ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pCodigoBolRecibo", c.selecao}}, TnPerModulo::pmFinanceiro);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const auto slips = run.Sections(8);
    ASSERT_EQ(slips.size(), c.boletos.size());
    // Progress ends at the number of printed slips, out of that same number.
    EXPECT_EQ(run.LastProgress(), std::make_pair(int(slips.size()), int(slips.size())));
    for (size_t i = 0; i < slips.size(); ++i) {
      const Esperado& e = esperados[c.boletos[i]];
      SCOPED_TRACE(e.nossoNumero);
      EXPECT_EQ(rrtest::Value(slips[i], "pImpNossoNumero"), e.nossoNumero);
      EXPECT_EQ(rrtest::Value(slips[i], "pNumeroDcto"), e.documento);
      EXPECT_EQ(rrtest::Value(slips[i], "pMemo"), e.memo);
      // Both slips are bank 104, and both carry the office's mailing address as the beneficiary's.
      EXPECT_EQ(rrtest::Value(slips[i], "pEndBenef"), "Sete de Setembro - Centro - Curitiba - PR - 80010-000");
      EXPECT_EQ(Linhas(slips[i]), e.linhas);
    }
  }
}

// Bank 104 prints the office's whole address, however long, as the
// beneficiary's.
TEST_F(BankSlipPrintTest, ALongBeneficiaryAddressPrintsWhole) {
  const std::string rua =
      "Avenida Desembargador Hugo Simas e Conselheiro Laurindo de Araújo Ávila Júnior - Edifício Comercial";
  const std::string bairro = "Jardim das Américas e Parque São Lourenço da Serra do Mar";
  const std::string cidade = "São José dos Pinhais da Região Metropolitana de Curitiba";
  // Lengthens the street, district and city of address 2, which is the office's mailing address.
  db_.Exec("UPDATE LOGRADORO SET NOMELOGRADORO = '" + rua + "' WHERE CODIGOLOGRADORO = 2;\n" +
           "UPDATE BAIRRO SET NOMEBAIRRO = '" + bairro + "' WHERE CODIGOBAIRRO = 2;\n" +
           "UPDATE MUNICIPIO SET NOMEMUNIC = '" + cidade + "' WHERE CODIGOMUNICIPIO = 2;\n");
  ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pCodigoBolRecibo", "8"}}, TnPerModulo::pmFinanceiro);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const std::string endereco = rua + " - " + bairro + " - " + cidade + " - PR - 80010-000";
  // Pins the joined text at 235 characters, so the run must return it at that full length.
  EXPECT_EQ(rtl::Length(endereco), 235);
  EXPECT_EQ(run.Values(8, "pEndBenef"), std::vector<std::string>{endereco});
}

// A missing part of an address is an empty text; the line keeps the rest.
TEST_F(BankSlipPrintTest, AMissingAddressPartLeavesTheRestOfTheLine) {
  db_.Exec(
      "UPDATE PESSOAENDERECO SET NRENDERECO = NULL WHERE CODIGOPESSOAFIN = 1;\n"  // the office's number
      "UPDATE ENDERECO SET CEP = NULL WHERE CODIGOENDERECO = 3;\n");              // property 20's postcode
  ReportRun rental = Run(rrtest::ComExtras(kFevereiro, {{"pCodigoBolRecibo", "2"}}));
  ASSERT_TRUE(rental.Ok()) << rental.ErrorMessage();
  ASSERT_EQ(rental.Sections(8).size(), 1u);
  // The property line ends with a space where the postcode was, and the office line has nothing
  // after "Sete de Setembro,".
  const std::vector<Linha> linhas = {{"Evento", "Valor(R$)", ""},
                                     {"Imóvel 20: Casa - Rua Pernambuco - Savassi - Belo Horizonte/MG ", "", ""},
                                     {"Aluguel", "900,00", "+"},
                                     {"Dados do Cedente", "", ""},
                                     {"Imobiliária São João - 12345678000195", "", ""},
                                     {"Avenida Sete de Setembro, - Centro - Curitiba/PR - 80010-000", "", ""}};
  EXPECT_EQ(Linhas(rental.Sections(8)[0]), linhas);

  // Bank 104: the office's address without a district.
  db_.Exec("UPDATE ENDERECO SET CODIGOBAIRRO = NULL WHERE CODIGOENDERECO = 2;\n");
  ReportRun finance = Run({{"pCodigoEscrit", "1"}, {"pCodigoBolRecibo", "8"}}, TnPerModulo::pmFinanceiro);
  ASSERT_TRUE(finance.Ok()) << finance.ErrorMessage();
  // The empty district leaves two separators side by side.
  EXPECT_EQ(finance.Values(8, "pEndBenef"),
            std::vector<std::string>{"Sete de Setembro -  - Curitiba - PR - 80010-000"});
}

// Bank 104 prints the office's mailing address as the beneficiary's; an
// office without one leaves the line empty instead of stopping the run.
TEST_F(BankSlipPrintTest, AnOfficeWithoutMailingAddressLeavesTheBeneficiaryAddressEmpty) {
  // Removes every address of the office, person 1.
  db_.Exec("DELETE FROM PESSOAENDERECO WHERE CODIGOPESSOAFIN = 1;");
  ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pCodigoBolRecibo", "8"}}, TnPerModulo::pmFinanceiro);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  ASSERT_EQ(run.Sections(8).size(), 1u);
  // The field is absent, not empty.
  EXPECT_FALSE(rrtest::Has(run.Sections(8)[0], "pEndBenef"));
}

// Instalments in status 4 or 5 are left out; commissions have no status but
// only their own slips print. Count and total are the sale's.
TEST_F(BankSlipPrintTest, SalesSlipsShowTheInstalmentCountTotalAndPlots) {
  struct Case {
    const char* tabela;
    const char* exibirImovel;
    std::vector<std::string> valores;
    std::vector<Linha> linhas;
  };
  // Table 0 is instalments and table 1 commissions. Only instalment 1 has an open slip (slip 4),
  // so the count is 1 / 1. The financing total 3.000,00 adds all three instalments of 1.000,00,
  // including the status-4 one and the one without a slip. Showing the property adds property 10's
  // block and lot; property 20 of the same sale has no IMOVELDOC row.
  const Case cases[] = {
      {"0", "1", {"1.000,00"},
       {{"Parcela:", "1 / 1", ""}, {"Total do Financiamento:", "3.000,00", ""}, {"Quadra 12, Lote 34", "", ""}}},
      {"0", "0", {"1.000,00"}, {{"Parcela:", "1 / 1", ""}, {"Total do Financiamento:", "3.000,00", ""}}},
      {"1", "0", {"250,00"}, {{"Parcela:", "1 / 1", ""}, {"Total do Financiamento:", "250,00", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tabela) + c.exibirImovel);
    ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pTabelaVenda", c.tabela}, {"pExibirImovel", c.exibirImovel}},
                        TnPerModulo::pmVendas);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pValorDocumento"), c.valores);
    // A sale slip's document number is the sale code.
    EXPECT_EQ(run.Values(8, "pNumeroDcto"), std::vector<std::string>(c.valores.size(), "70"));
    EXPECT_EQ(Linhas(run.Sections(8).at(0)), c.linhas);
  }
}

// Sale 71 (two open instalments of 2.000,00, slips 22 and 23) interleaved by
// due date with sale 70's slip 4: each sale counts its own slips and shows
// its own count and financing total.
TEST_F(BankSlipPrintTest, InstalmentCountersBelongToTheirSale) {
  // Sale 71's slips 22 and 23 (payer 102, due 05/04 and 15/04) fall on either side of sale 70's
  // slip 4 (due 10/04).
  db_.Exec(Boleto(22, 5, 102, "237-2", "2026-04-05", "2000.00") + Boleto(23, 5, 102, "237-2", "2026-04-15", "2000.00") +
           "INSERT INTO VENDAIMOVEL (CODIGOESCRIT, CODIGOVENDA, CODIGOIMOVEL) VALUES (1, 71, 20);\n"
           "INSERT INTO VENDAPARCELARECEBER (CODIGOESCRIT, CODIGOVENDA, SEQPARCELA, CODIGOBOLETO, SITUACAO, VALOR) "
           "VALUES (1, 71, 1, 22, 0, 2000.00);\n"
           "INSERT INTO VENDAPARCELARECEBER (CODIGOESCRIT, CODIGOVENDA, SEQPARCELA, CODIGOBOLETO, SITUACAO, VALOR) "
           "VALUES (1, 71, 2, 23, 0, 2000.00);\n");
  ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pTabelaVenda", "0"}}, TnPerModulo::pmVendas);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pNumeroDcto"), (std::vector<std::string>{"71", "70", "71"}));
  // Sale 71 numbers its slips 1 / 2 and 2 / 2 across sale 70's slip, with a total of 2 × 2.000,00
  // = 4.000,00.
  const std::vector<std::vector<Linha>> linhas = {
      {{"Parcela:", "1 / 2", ""}, {"Total do Financiamento:", "4.000,00", ""}},
      {{"Parcela:", "1 / 1", ""}, {"Total do Financiamento:", "3.000,00", ""}},
      {{"Parcela:", "2 / 2", ""}, {"Total do Financiamento:", "4.000,00", ""}}};
  const auto slips = run.Sections(8);
  ASSERT_EQ(slips.size(), linhas.size());
  for (size_t i = 0; i < slips.size(); ++i) EXPECT_EQ(Linhas(slips[i]), linhas[i]) << i;
}

// Payers and the office with a second address marked for mail (a higher
// address code): each slip still prints once, with the lowest code's
// address, in all three modules; a sale's counter runs over its own slips.
TEST_F(BankSlipPrintTest, ASlipPrintsOnceWhateverTheMailAddressesOfPayerAndOffice) {
  // Slip 22 becomes sale 70's fourth instalment, due 10/06. The office and payer 102 get address 3
  // as a second mail address, and payer 101 gets two, addresses 2 and 3.
  db_.Exec(Boleto(22, 5, 101, "237-2", "2026-06-10", "1000.00") +
           "INSERT INTO VENDAPARCELARECEBER (CODIGOESCRIT, CODIGOVENDA, SEQPARCELA, CODIGOBOLETO, SITUACAO, VALOR) "
           "VALUES (1, 70, 4, 22, 0, 1000.00);\n"
           "INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, CORRESPODENCIA) "
           "VALUES (1, 3, '200', 1);\n"
           "INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, CORRESPODENCIA) "
           "VALUES (102, 3, '9', 1);\n"
           "INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, CORRESPODENCIA) "
           "VALUES (101, 2, '10', 1);\n"
           "INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, CORRESPODENCIA) "
           "VALUES (101, 3, '11', 1);\n");
  using V = std::vector<std::string>;

  ReportRun rental = Run(kFevereiro);
  ASSERT_TRUE(rental.Ok()) << rental.ErrorMessage();
  EXPECT_EQ(rental.Values(8, "pNumeroDcto"), (V{"20 - 7", "10 - 1", "20 - 2"}));
  // Three slips and progress 3 of 3, so no slip is repeated for an extra address.
  EXPECT_EQ(rental.LastProgress(), std::make_pair(3, 3));
  EXPECT_EQ(rental.Values(8, "pCodigoBarra"), (V{"CB7", "CB1", "CB2"}));
  // Célia's slip goes to her first mail address; bank 1 shows the office's.
  ASSERT_EQ(rental.Sections(8).size(), 3u);
  const auto celia = rental.Sections(8).at(2);
  ASSERT_FALSE(Linhas(celia).empty());
  EXPECT_EQ(rrtest::Value(celia, "pEnderecoSacado1"), "Avenida Sete de Setembro, 45  Sala 3 - Centro");
  // The beneficiary line is the office's address 2 with number 100, not the new address 3 with
  // number 200.
  EXPECT_EQ(Linhas(celia).back(), (Linha{"Avenida Sete de Setembro,100 - Centro - Curitiba/PR - 80010-000", "", ""}));

  ReportRun finance = Run({{"pCodigoEscrit", "1"}}, TnPerModulo::pmFinanceiro);
  ASSERT_TRUE(finance.Ok()) << finance.ErrorMessage();
  EXPECT_EQ(finance.Values(8, "pNumeroDcto"), (V{"51", "777 - 50"}));
  // One beneficiary line per finance slip, both from address 2.
  EXPECT_EQ(finance.Values(8, "pEndBenef"), (V(2, "Sete de Setembro - Centro - Curitiba - PR - 80010-000")));

  ReportRun sales = Run({{"pCodigoEscrit", "1"}, {"pTabelaVenda", "0"}}, TnPerModulo::pmVendas);
  ASSERT_TRUE(sales.Ok()) << sales.ErrorMessage();
  EXPECT_EQ(sales.Values(8, "pCodigoBarra"), (V{"CB4", "CB22"}));
  const auto slips = sales.Sections(8);
  ASSERT_EQ(slips.size(), 2u);
  // Sale 70 now has two open slips, 4 and 22, counted 1 / 2 and 2 / 2.
  EXPECT_EQ(Linhas(slips[0]).at(0), (Linha{"Parcela:", "1 / 2", ""}));
  EXPECT_EQ(Linhas(slips[1]).at(0), (Linha{"Parcela:", "2 / 2", ""}));
}

TEST_F(BankSlipPrintTest, SortsBySortOptionInTheRentalModuleOnly) {
  struct Case {
    TnPerModulo modulo;
    const char* ordem;
    std::vector<std::string> boletos;  // pImpNossoNumero
  };
  // A blank order means due date. Order 0 is tenant code, so 101, 102, 103 give slips 7, 2, 1.
  // Order 1 is tenant name. Order 4 puts property 10's slip 1 before property 20's slips. The
  // finance module offers due date only, so order 0 there gives slips 8 then 3.
  const Case cases[] = {
      {TnPerModulo::pmLocacao, "", {"NN7", "NN1", "NN2"}},   {TnPerModulo::pmLocacao, "0", {"NN7", "NN2", "NN1"}},
      {TnPerModulo::pmLocacao, "1", {"NN1", "NN7", "NN2"}},  {TnPerModulo::pmLocacao, "4", {"NN1", "NN2", "NN7"}},
      {TnPerModulo::pmLocacao, "5", {"NN2", "NN1", "NN7"}},
      {TnPerModulo::pmFinanceiro, "0", {"NN8", "NN3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ordem);
    ReportRun run = Run(rrtest::ComExtras(kFevereiro, {{"pOrdem", c.ordem}}), c.modulo);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pImpNossoNumero"), c.boletos);
  }
}

TEST_F(BankSlipPrintTest, SelectionsNarrowTheSlips) {
  struct Case {
    Params extra;
    std::vector<std::string> boletos;
  };
  // Ranges use ".." and lists ";". Configurations 1 and 5 give slips 1 and 7. Only slip 1 is due
  // between 06/02 and 14/02. Correspondence kind 4 and lottery outlet 900 both belong to contract
  // 2's slip 2. A January accrual range gives slip 9 alone.
  const Case cases[] = {
      {{{"pCodigoBolRecibo", "1..2"}}, {"NN1", "NN2"}},
      {{{"pCodigoImovel", "20"}}, {"NN7", "NN2"}},
      {{{"pConfiguracaoBoleto", "1; 5"}}, {"NN7", "NN1"}},
      {{{"pDataVencInicial", "06/02/2026"}, {"pDataVencFinal", "14/02/2026"}}, {"NN1"}},
      {{{"pCodigoInquilino", "102..103"}}, {"NN1", "NN2"}},
      {{{"pTipoCorrespondencia", "4"}}, {"NN2"}},
      {{{"pLoterica", "900"}}, {"NN2"}},
      {{{"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/01/2026"}}, {"NN9"}},
  };
  for (const Case& c : cases) {
    // Each case is traced by the name of its first extra parameter.
    SCOPED_TRACE(c.extra[0].first);
    ReportRun run = Run(rrtest::ComExtras(kFevereiro, c.extra));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pImpNossoNumero"), c.boletos);
  }
}

TEST_F(BankSlipPrintTest, ABookletPrintsSlipsOneAfterAnotherInItsOwnLayout) {
  // pTipoBoleto 1 is the booklet; its layout loads on page 0, then again on page 1 for each later
  // slip.
  ReportRun carne = Run(rrtest::ComExtras(kFevereiro, {{"pTipoBoleto", "1"}}));
  ASSERT_TRUE(carne.Ok()) << carne.ErrorMessage();
  // All three slips share one page.
  EXPECT_EQ(carne.SectionNumbersByPage(), (std::vector<std::vector<int>>{{8, 8, 8}}));
  // Banks 237, 341 and 1: each slip changes the bank class.
  EXPECT_EQ(LayoutsCarregados(carne), (std::vector<std::pair<std::string, int>>{{"BankSlipPrintCarne.json", 0},
                                                                                {"BankSlipPrintCarne.json", 1},
                                                                                {"BankSlipPrintCarne.json", 1}}));

  ReportRun normal = Run(rrtest::ComExtras(kFevereiro, {{"pTipoBoleto", "0"}}));
  ASSERT_TRUE(normal.Ok()) << normal.ErrorMessage();
  // pTipoBoleto 0 is the ordinary layout, with one slip per page.
  EXPECT_EQ(normal.Pages(), 3);

  // A layout without the parameter prints one slip per page.
  std::ifstream in(rrtest::PluginDir() + "/BankSlipPrint.json");
  // Copies the plug-in's layout with pTipoBoleto removed from its params.
  json layout = json::parse(in);
  json params = json::array();
  for (const json& p : layout["params"])
    if (p["name"] != "pTipoBoleto") params.push_back(p);
  layout["params"] = params;
  // The actions' layout names become paths inside the plug-in directory, because the copy is
  // written next to the database.
  for (json& a : layout["actions"]) a["layout"] = rrtest::PluginDir() + "/" + a["layout"].get<std::string>();
  const std::string arquivo = db_.Path() + ".layout.json";
  // The temporary ofstream is flushed and closed at the end of this statement, before the run
  // reads the file.
  std::ofstream(arquivo) << layout.dump();
  ReportRun semParametro = Run(kFevereiro, TnPerModulo::pmLocacao, [&](host::RunOptions& o) { o.layoutFile = arquivo; });
  // The copy is removed before the assertions, so a failed run does not leave it behind.
  std::filesystem::remove(arquivo);
  ASSERT_TRUE(semParametro.Ok()) << semParametro.ErrorMessage();
  // Without the parameter the run prints one slip per page, as the ordinary layout does: three
  // pages.
  EXPECT_EQ(semParametro.Pages(), 3);
}

// March: banks 1, 104, 748, 33, 353, 41, 341, 237, 756 (wallet 57), 756
// (wallet 1) and 422, in this order.
// Slip 21's bank 422 has no caption set: it shows the captions most sets
// write and its own bank code, nothing of the slips before it.
TEST_F(BankSlipPrintTest, CaptionsFollowTheBankAndKeepWhatALaterSetDoesNotWrite) {
  ReportRun run = Run(kMarco);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  ASSERT_EQ(run.Sections(8).size(), 11u);
  using V = std::vector<std::string>;
  struct Coluna {
    const char* nome;
    V textos;
  };
  // Each column lists the eleven March slips in due order, bank 1 first and bank 422 last. Bank
  // 104's code prints as "104 - 0", with spaces the stored "104-0" lacks.
  const Coluna colunas[] = {
      {"pLCodigoBanco",
       {"001-9", "104 - 0", "748-X", "033-7", "353-0", "041-8", "341-7", "237-2", "756-0", "756-0", "422-7"}},
      {"pLUsoBanco",
       {"Uso do Banco", "Uso do Banco", "", "", "", "Uso Banco", "Uso do Banco", "Uso do Banco", "Uso do Banco",
        "Uso do Banco", "Uso do Banco"}},
      {"pLCedente",
       {"Beneficiário", "Beneficiário:", "Beneficiário", "Beneficiário", "Beneficiário", "Beneficiário",
        "Beneficiário", "Beneficiário", "Beneficiário:", "Beneficiário:", "Beneficiário"}},
      {"pLAgenCodCedente",
       {"Agência/Código do Beneficiário", "Agência / Código Beneficiário", "Agência/Código Beneficiário",
        "P. Venda/Ident. Beneficiário", "P. Venda/Ident. Beneficiário", "Agência/Cód. Beneficiário",
        "Agência/Código do Beneficiário", "Agência/Cód. Beneficiário", "Agência/Código Beneficiário",
        "Agência/Código Beneficiário", "Agência/Código Beneficiário"}},
      {"pLSistema", {"", "", "", "$NDTVM", "$NDTVM", "BDL", "BDL", "BDL", "BDL", "BDL", ""}},
      {"pLCIP", {"", "", "", "", "", "", "", "CIP", "CIP", "CIP", ""}},
      {"pLMoeda",
       {"Espécie", "Moeda", "Espécie Moeda", "Espécie", "Espécie", "Espécie R$", "Espécie", "Moeda", "Esp. Moeda",
        "Esp. Moeda", "Espécie"}},
      {"pLTextoResponsabilidade", V(11, "Instruções - Texto de Responsabilidade do Beneficiário:")},
      // Two captions whose names differ only in case: banks 41 and 341
      // clear the second, never bank 33's.
      {"pLAutenticacaoVerso", {"", "", "", "Ficha de Compensacao", "Ficha de Compensacao", "Ficha de Compensacao",
                               "Ficha de Compensacao", "Ficha de Compensacao", "Ficha de Compensacao",
                               "Ficha de Compensacao", ""}},
      {"pLAutenticacaoverso",
       {"", "Autenticação no verso", "Autenticação Mecânica", "Autenticação Mecânica", "Autenticação Mecânica", "",
        "", "Compensação", "Autenticação no verso", "Autenticação no verso", "Autenticação no verso"}},
  };
  for (const Coluna& c : colunas) EXPECT_EQ(run.Values(8, c.nome), c.textos) << c.nome;
}

TEST_F(BankSlipPrintTest, BankSpecificSlipData) {
  ReportRun run = Run(kMarco);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  using V = std::vector<std::string>;
  const std::string sp = "01310-100 São Paulo - SP";
  const std::string cidade = "São Paulo - SP - 01310-100";
  struct Coluna {
    const char* nome;
    V textos;
  };
  // Configuration 5 (banks 1, 104, 748, 353, 237, 422) has a branch in PR and aceite;
  // configuration 3 (bank 41 and bank 756 on wallet 57) has a branch in MG and aceite;
  // configuration 4 has no aceite. Configuration 5's wallet 9 with variation 019 prints "9/019" at
  // bank 1, "09" at bank 237 and "9" elsewhere. Configuration 4's wallet 1 prints "001" at bank
  // 341.
  const Coluna colunas[] = {
      // Aceite: configured with a branch in PR "S", elsewhere "A", none "N";
      // banks 1, 33, 353 and 748 write their own.
      {"pAceite", {"N", "S", "SIM", "NÃO", "SIM", "A", "N", "S", "A", "N", "S"}},
      {"pMoeda", {"R$", "R$", "REAL", "REAL", "REAL", "R$", "R$", "R$", "R$", "R$", "R$"}},
      {"pCarteiraDesc", {"9/019", "9", "9", "1", "9", "57", "001", "09", "57", "1", "9"}},
      {"pEnderecoSacado2",
       {cidade, sp, "São Paulo   SP - 01310-100", sp, sp, sp, sp, sp, cidade, sp, sp}},
      {"pDigAgenciaCodigoCedente", {"", "", "", "", "", "", "", "", "-7", "", ""}},
  };
  for (const Coluna& c : colunas) EXPECT_EQ(run.Values(8, c.nome), c.textos) << c.nome;

  // Both logo images get the bank's logo (341 on page 7, 756 with wallet 1
  // on page 10); the wallet-57 slip of bank 756 on page 9, in a freshly
  // loaded layout, leaves them empty.
  std::map<std::pair<std::string, int>, int> logos;
  // Keyed by object name and page; the value is the image size, so 4 bytes is bank 341's logo and
  // 5 bytes bank 756's as Boletos() sets them.
  for (const json& o : run.Document()["objects"]) logos[{o["name"], o["page"].get<int>()}] = o["bytes"].get<int>();
  const std::map<std::pair<std::string, int>, int> esperado = {
      {{"LogoBanco", 7}, 4}, {{"LogoBancoSacado", 7}, 4}, {{"LogoBanco", 10}, 5}, {{"LogoBancoSacado", 10}, 5}};
  // Pages 7 and 10 hold the seventh and tenth March slips, slips 17 and 20.
  EXPECT_EQ(logos, esperado);
}

TEST_F(BankSlipPrintTest, ReloadsTheLayoutWhenTheBankClassChanges) {
  ReportRun run = Run(kMarco);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // 1, 104 and 748 are one class; 756 with wallet kind 57 is a class of its
  // own, so the next 756 slip (wallet 1) goes back to the report's own
  // layout, and so does 422.
  const std::vector<std::pair<std::string, int>> esperado = {
      {"BankSlipPrint.json", 0}, {"BankSlipPrint.json", 3},    {"BankSlipPrint.json", 4},
      {"BankSlipPrint.json", 5}, {"BankSlipPrint.json", 6},    {"BankSlipPrint.json", 7},
      {"BankSlipPrint756.json", 8}, {"BankSlipPrint.json", 9}, {"BankSlipPrint.json", 10}};
  EXPECT_EQ(LayoutsCarregados(run), esperado);

  // Wallet 1 first: the wallet-57 slip still gets its own layout.
  db_.Exec("UPDATE BOLETO SET DATAVENCIMENTO = '2026-03-31' WHERE CODIGOBOLETO = 19;");
  ReportRun inverso = Run(rrtest::ComExtras(kMarco, {{"pCodigoBolRecibo", "19; 20"}}));
  ASSERT_TRUE(inverso.Ok()) << inverso.ErrorMessage();
  EXPECT_EQ(inverso.Values(8, "pImpNossoNumero"), (std::vector<std::string>{"NN20", "NN19"}));
  // One load per slip: the report's own layout, then the wallet-57 layout.
  EXPECT_EQ(LayoutsCarregados(inverso),
            (std::vector<std::pair<std::string, int>>{{"BankSlipPrint.json", 0}, {"BankSlipPrint756.json", 1}}));

  // A booklet always uses the booklet layout.
  ReportRun carne = Run(rrtest::ComExtras(kMarco, {{"pCodigoBolRecibo", "19"}, {"pTipoBoleto", "1"}}));
  ASSERT_TRUE(carne.Ok()) << carne.ErrorMessage();
  // Even slip 19, on wallet 57, loads only the booklet layout.
  EXPECT_EQ(LayoutsCarregados(carne), (std::vector<std::pair<std::string, int>>{{"BankSlipPrintCarne.json", 0}}));
}

// February plus slip 30 (bank 756, wallet 1) and slip 31 (bank 341, due in
// March, its receipt of February with entries of its own), and on slip 1's
// receipt an entry of another payer: the banks go 237, 341, 1, 756, 341. Each
// slip lists its own receipt's entries for its own payer, the accrual month
// of its receipt, and its own bank's logo when the bank comes back.
TEST_F(BankSlipPrintTest, EachSlipShowsItsOwnReceiptsEntriesAndItsBanksLogo) {
  // Slip 30 (bank 756, configuration 4) and slip 31 (bank 341, configuration 1, due 05/03) both
  // have February receipts, so the February accrual range picks them. Receipt 31's entries are
  // inserted with sequence 1 before sequence 0, and receipt 1 gains an entry of payer 102.
  db_.Exec(Boleto(30, 4, 103, "756-0", "2026-02-25", "500.00") + ReciboContrato1(30, "2026-02-01") +
           Boleto(31, 1, 103, "341-7", "2026-03-05", "1030.00") + ReciboContrato1(31, "2026-02-01") + R"(
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 31, 1, 3, 103, 2, 1, 30.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 31, 0, 1, 103, 2, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 1, 6, 2, 102, 2, 1, 75.00);
)");
  ReportRun run = Run(kFevereiro);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Due order is 05/02, 10/02, 15/02, 25/02, then 05/03.
  EXPECT_EQ(run.Values(8, "pImpNossoNumero"), (std::vector<std::string>{"NN7", "NN1", "NN2", "NN30", "NN31"}));
  // Slip 31 is due in March yet shows 02/2026, its receipt's month.
  EXPECT_EQ(run.Values(8, "pCompetencia"), (std::vector<std::string>{"02/2026", "02/2026", "02/2026", "02/2026", "02/2026"}));
  // Slip 31's total is 1.000,00 + 30,00 = 1.030,00. Slip 30's configuration 4 has no detail area,
  // so it has no total.
  EXPECT_EQ(run.Values(8, "pTotal"), (std::vector<std::string>{"", "1.500,00", "", "", "1.030,00"}));
  const auto slips = run.Sections(8);
  EXPECT_EQ(Linhas(slips[1]).size(), 6u);  // payer 102's entry stays off Ana's slip
  const std::vector<Linha> slip31 = {
      {"Evento", "Valor(R$)", ""},
      {"Imóvel 10: Apartamento - Rua Augusta - Bela Vista - São Paulo/SP 01310-100", "", ""},
      {"Aluguel", "1.000,00", "+"},
      {"Seguro incêndio", "30,00", "+"}};
  // The rent of sequence 0 comes first, although it was inserted second.
  EXPECT_EQ(Linhas(slips[4]), slip31);

  std::map<std::pair<std::string, int>, int> logos;
  // Only LogoBanco is compared here, not LogoBancoSacado.
  for (const json& o : run.Document()["objects"])
    if (o["name"] == "LogoBanco") logos[{o["name"], o["page"].get<int>()}] = o["bytes"].get<int>();
  const std::map<std::pair<std::string, int>, int> esperado = {
      {{"LogoBanco", 2}, 4}, {{"LogoBanco", 4}, 5}, {{"LogoBanco", 5}, 4}};
  EXPECT_EQ(logos, esperado);
}

// Each slip reloads the layout as its bank class changes; the form stays as
// the host module set it up, as in a run that prints nothing.
TEST_F(BankSlipPrintTest, ALayoutReloadedWhilePrintingLeavesTheFormAsTheModuleSetIt) {
  struct Case {
    TnPerModulo modulo;
    std::vector<std::string> opcoes;
  };
  const Case cases[] = {
      {TnPerModulo::pmLocacao, {"Inquilino (Código)=0", "Inquilino (Nome)=1", "Imóvel (Código)=4", "Imóvel (Endereço)=5"}},
      {TnPerModulo::pmVendas,
       {"Pessoa Pagamento (código)=0", "Pessoa Pagamento (nome)=1", "Imóvel (código)=4", "Imóvel (endereço)=5"}},
      {TnPerModulo::pmFinanceiro, {"Vencimento=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::PegarNomeModulo(c.modulo));
    ReportRun imprime = Run(kFevereiro, c.modulo);
    ASSERT_TRUE(imprime.Ok()) << imprime.ErrorMessage();
    ASSERT_FALSE(imprime.Sections(8).empty());
    ASSERT_FALSE(imprime.Document()["layouts"].empty());
    // Selection "0" matches no slip, so this run shows the form as the module sets it up, with no
    // layout reload.
    ReportRun nada = Run(rrtest::ComExtras(kFevereiro, {{"pCodigoBolRecibo", "0"}}), c.modulo);
    ASSERT_TRUE(nada.Ok()) << nada.ErrorMessage();
    ASSERT_TRUE(nada.Sections(8).empty());
    json form = imprime.Document()["form"];
    EXPECT_EQ(form["pOrdem"]["options"].get<std::vector<std::string>>(), c.opcoes);
    json formNada = nada.Document()["form"];
    // The slip selection differs between the two runs, so it is left out of the comparison.
    form.erase("pCodigoBolRecibo");
    formNada.erase("pCodigoBolRecibo");
    EXPECT_EQ(form, formNada);
  }
}

TEST_F(BankSlipPrintTest, WarnsOncePerSlipWhenTheOfficeHasNoGeneralConfiguration) {
  // Without the office's general configuration, the default fine and interest rates count as zero.
  db_.Exec("DELETE FROM EMPRESACONFIGURACAO;");
  ReportRun run = Run(kFevereiro);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const std::string aviso =
      "As taxas padrões de juros e multa foram consideradas zeradas, pois inexiste configuração geral da empresa 1. "
      "Para realizar a configuração, acesse o menu \"Configurações -> Gerais da Empresa\" no módulo de Locação.";
  // Three identical messages of kind 1, one per slip, and all three slips still print.
  EXPECT_EQ(run.Messages(), (std::vector<std::pair<int, std::string>>(3, {1, aviso})));
  EXPECT_EQ(run.Sections(8).size(), 3u);
}

TEST_F(BankSlipPrintTest, BadParametersStopTheRunBeforeAnySlip) {
  struct Case {
    Params params;
    const char* parametro;
    std::string mensagem;
  };
  // Each bad value is refused, naming its parameter, before any slip prints.
  const Case cases[] = {
      {rrtest::ComExtras(kFevereiro, {{"pOrigemLctoCaixa", "x"}}), "pOrigemLctoCaixa",
       "Opção inválida: 'x'. Informe 1 (Locação), 2 (Financeiro) ou 3 (Vendas)."},
      // The office never reaches the statement as typed.
      {rrtest::ComExtras(kFevereiro, {{"pCodigoEscrit", "1 OR 1=1"}}), "pCodigoEscrit",
       "'1 OR 1=1' não é um valor inteiro válido"},
      {rrtest::ComExtras(kFevereiro, {{"pDataVencFinal", "2026-02-01'--"}}), "pDataVencFinal",
       "'2026-02-01'--' não é uma data válida"},
      {rrtest::ComExtras(kFevereiro, {{"pOrdem", "9"}}), "pOrdem",
       "Opção inválida: '9'. Informe 0 (Inquilino (Código)), 1 (Inquilino (Nome)), 4 (Imóvel (Código)) ou 5 (Imóvel "
       "(Endereço))."},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(c.params);
    // FalhouAntesDeImprimir checks the error class EnParam and the message.
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EnParam", c.mensagem));
    EXPECT_EQ(run.ErrorParam(), c.parametro);
  }

  // The form leaves the origin blank: the rental module's own slips.
  ReportRun semOrigem = Run({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/02/2026"}, {"pCompetFinal", "28/02/2026"}});
  ASSERT_TRUE(semOrigem.Ok()) << semOrigem.ErrorMessage();
  EXPECT_EQ(semOrigem.Values(8, "pImpNossoNumero"), Run(kFevereiro).Values(8, "pImpNossoNumero"));
}

// Rental slips are always bounded by the accrual months: a blank month is
// refused by name there; slips of other origins do without it.
TEST_F(BankSlipPrintTest, AnAccrualMonthIsRequiredForRentalSlipsOnly) {
  struct Case {
    TnPerModulo modulo;
    Params params;
    const char* parametro;  // refused, or nullptr: runs
  };
  // A blank, an all-space or an absent month is refused by name. The rental module with origin 2,
  // and the finance module, run without months and print the finance slips.
  const Case cases[] = {
      {TnPerModulo::pmLocacao, rrtest::ComExtras(kFevereiro, {{"pCompetInicial", ""}}), "pCompetInicial"},
      {TnPerModulo::pmLocacao, rrtest::ComExtras(kFevereiro, {{"pCompetFinal", "  "}}), "pCompetFinal"},
      {TnPerModulo::pmLocacao, {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/02/2026"}}, "pCompetFinal"},
      {TnPerModulo::pmLocacao, {{"pCodigoEscrit", "1"}, {"pOrigemLctoCaixa", "2"}}, nullptr},
      {TnPerModulo::pmFinanceiro, {{"pCodigoEscrit", "1"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parametro ? c.parametro : "runs");
    ReportRun run = Run(c.params, c.modulo);
    if (!c.parametro) {
      ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
      EXPECT_EQ(run.Values(8, "pNumeroDcto"), (std::vector<std::string>{"51", "777 - 50"}));
      continue;
    }
    // All three refusals carry the message for an empty date, whitespace-only text included.
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EnParam", "'' não é uma data válida"));
    EXPECT_EQ(run.ErrorParam(), c.parametro);
  }
}

TEST_F(BankSlipPrintTest, ASlipWithoutABankNumberStopsTheRunAfterTheSlipsBeforeIt) {
  // Only the part before the dash is read as the bank number, so 'AB1-2' fails on 'AB1'.
  db_.Exec("UPDATE BOLETO SET CODIGOBANCOCOMDIGITO = 'AB1-2' WHERE CODIGOBOLETO = 2;");
  ReportRun run = Run(kFevereiro);
  EXPECT_EQ(run.ErrorClass(), "EConvertError");
  EXPECT_EQ(run.ErrorMessage(), "'AB1' não é um valor inteiro válido");
  // Slips 7 and 1, due before slip 2, are still in the output when the run stops.
  EXPECT_EQ(run.Values(8, "pImpNossoNumero"), (std::vector<std::string>{"NN7", "NN1"}));
}

TEST_F(BankSlipPrintTest, TheParameterFormFollowsTheModule) {
  struct Case {
    TnPerModulo modulo;
    std::vector<std::string> visiveis;
    std::vector<std::string> ocultos;
    std::vector<std::string> obrigatorios;
    std::vector<std::string> opcoes;
  };
  const Case cases[] = {
      {TnPerModulo::pmLocacao,
       {"pCompetInicial", "pCompetFinal", "pTipoCorrespondencia", "pCodigoInquilino", "pLoterica", "pDataVencInicial"},
       {"pCodigoPessoaPgto", "pTabelaVenda", "pExibirImovel"},
       {"pCodigoEscrit", "pCompetInicial", "pCompetFinal"},
       {"Inquilino (Código)=0", "Inquilino (Nome)=1", "Imóvel (Código)=4", "Imóvel (Endereço)=5"}},
      {TnPerModulo::pmVendas,
       {"pCodigoPessoaPgto", "pTabelaVenda", "pExibirImovel", "pDataVencInicial"},
       {"pCompetInicial", "pCompetFinal", "pTipoCorrespondencia", "pCodigoInquilino", "pLoterica"},
       {"pCodigoEscrit", "pTabelaVenda", "pDataVencInicial", "pDataVencFinal", "pExibirImovel"},
       {"Pessoa Pagamento (código)=0", "Pessoa Pagamento (nome)=1", "Imóvel (código)=4", "Imóvel (endereço)=5"}},
      {TnPerModulo::pmFinanceiro,
       {"pDataVencInicial", "pDataVencFinal"},
       {"pCompetInicial", "pCodigoInquilino", "pCodigoPessoaPgto", "pTabelaVenda"},
       {"pCodigoEscrit"},
       {"Vencimento=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::PegarNomeModulo(c.modulo));
    // Selection "0" makes the run print nothing, so only the form set up for the module is
    // checked.
    ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pCodigoBolRecibo", "0"}, {"pOrigemLctoCaixa", "2"}}, c.modulo);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const json& form = run.Document()["form"];
    for (const std::string& n : c.visiveis) EXPECT_TRUE(form[n]["visible"].get<bool>()) << n;
    for (const std::string& n : c.ocultos) EXPECT_FALSE(form[n]["visible"].get<bool>()) << n;
    std::vector<std::string> obrigatorios;
    // Every form field is checked for "required", and both lists are sorted, so the fields' order
    // in the form does not matter.
    for (auto it = form.begin(); it != form.end(); ++it)
      if (it.value()["required"].get<bool>()) obrigatorios.push_back(it.key());
    std::sort(obrigatorios.begin(), obrigatorios.end());
    std::vector<std::string> esperados = c.obrigatorios;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(obrigatorios, esperados);
    EXPECT_EQ(form["pOrdem"]["options"].get<std::vector<std::string>>(), c.opcoes);
  }
}

// The lookups of the form: the slip lookup takes the accrual months in the
// rental module (replacing any filter) and the due dates in the sales module
// (added to it); the property lookup offers rentable properties.
TEST_F(BankSlipPrintTest, LookupFiltersFollowTheModule) {
  struct Case {
    TnPerModulo modulo;
    std::string boleto;
    std::string imovel;
  };
  // In rental, the lookup's own "A = 1" is replaced by the accrual range, with "1/2/2026" read as
  // 2026-02-01, and the property lookup keeps negotiation codes 1 and 2 ("Locação" and "Venda e
  // Locação" in PegarNegociacao). In sales, the April due range is appended to "A = 1". In
  // finance, both filters are unchanged.
  const Case cases[] = {
      {TnPerModulo::pmLocacao, " ((REC.DTREFERENCIA >= '2026-02-01') AND (REC.DTREFERENCIA <= '2026-02-28')) ",
       "A = 1 and ((Negociacao = 1) or (Negociacao = 2)) "},
      {TnPerModulo::pmVendas, "A = 1 and (B.DataVencimento >= '2026-04-01'and B.DataVencimento <= '2026-04-30')",
       "A = 1"},
      {TnPerModulo::pmFinanceiro, "A = 1", "A = 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::PegarNomeModulo(c.modulo));
    std::string boleto, imovel;
    ReportRun run = Run({{"pCodigoEscrit", "1"},
                         {"pOrigemLctoCaixa", "2"},
                         {"pCompetInicial", "1/2/2026"},
                         {"pCompetFinal", "28/02/2026"},
                         {"pDataVencInicial", "01/04/2026"},
                         {"pDataVencFinal", "30/04/2026"}},
                        c.modulo, [&](host::RunOptions& o) {
                          // The callback runs once the report is configured and records what each
                          // lookup control's Filtrar makes of the same base filter.
                          o.configured = [&](engine::TnrwReport& report, engine::TnrwBaseDll&) {
                            boleto = dynamic_cast<engine::TnFraCtrlNDLink*>(report.Form().Find("pCodigoBolRecibo"))
                                         ->Filtrar("A = 1");
                            imovel = dynamic_cast<engine::TnFraCtrlNDLink*>(report.Form().Find("pCodigoImovel"))
                                         ->Filtrar("A = 1");
                          };
                        });
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(boleto, c.boleto);
    EXPECT_EQ(imovel, c.imovel);
  }
}

}  // namespace
