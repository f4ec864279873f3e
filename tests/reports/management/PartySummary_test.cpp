// PartySummary end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base_fixture.h"
#include "rtl/rtl.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1 (rent event 91, fee event 90); office 3 has no configuration.
//   receipt 900, 03/2026, property 500, contract 10 version 1 (7,5 %):
//     owner title 1 of 101: rent 1000, fee 75, discounts 20 + 5 (event 92,
//     sign -1), addition 30 (event 93, +1), 10 of event 94 with sign 0
//     (worth nothing) and a sign-0 rent entry of 999 (also nothing); the
//     tenant's title 2 and entries are not the owner's
//   receipt 901, 03/2026, property 600, contract 20 (8 %): title 3 of 102,
//     rent 800, fee 64
//   receipt 902, 04/2026, property 500, contract 10 version 2 (10 %):
//     title 4 of 101, rent 1000, fee 100
//   receipt 903, 03/2026, property 700, contract 30 (10 %): title 5 of 103
//     (a name of 66 characters), rent 500, fee 50
//   receipt 904, 05/2026 (outside the range): title 6 of 101
const char* const kFixture = R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (90, 'Taxa de administração');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (91, 'Aluguel');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (92, 'Desconto');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (93, 'Acréscimo');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (94, 'Condomínio');
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN, CODIGOEVENTOPROP) VALUES (1, 90, 91);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 700);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 10, 500, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 20, 600, 202);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 30, 700, 201);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN) VALUES (1, 10, 1, 7.5);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN) VALUES (1, 10, 2, 10);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN) VALUES (1, 20, 1, 8);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN) VALUES (1, 30, 1, 10);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (1, 900, 500, 10, 1, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (1, 901, 600, 20, 1, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (1, 902, 500, 10, 2, '2026-04-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (1, 903, 700, 30, 1, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (1, 904, 500, 10, 2, '2026-05-01');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN) VALUES (1, 1, 101);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN) VALUES (1, 2, 201);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN) VALUES (1, 3, 102);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN) VALUES (1, 4, 101);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN) VALUES (1, 5, 103);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN) VALUES (1, 6, 101);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 1, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 2, 500, 201, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 3, 600, 102, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 902, 4, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 903, 5, 700, 103, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 904, 6, 500, 101, 1);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 1, 91, 101, 1, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 2, 90, 101, 1, -1, 75.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 3, 92, 101, 1, -1, 20.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 4, 92, 101, 1, -1, 5.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 5, 93, 101, 1, 1, 30.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 6, 94, 101, 1, 0, 10.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 8, 91, 101, 1, 0, 999.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 7, 91, 201, 2, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 1, 91, 102, 1, 1, 800.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 2, 90, 102, 1, -1, 64.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 902, 1, 91, 101, 1, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 902, 2, 90, 101, 1, -1, 100.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 903, 1, 91, 103, 1, 1, 500.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 903, 2, 90, 103, 1, -1, 50.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 904, 1, 91, 101, 1, 1, 1000.00);
)";

// Office 3 gets a name but no EMPRESACONFIGURACAO row, which the bad-parameters test relies on;
// person 103's 66-character name checks how a long owner name is cut.
std::string Fixture() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {3, "Escritório Sem Configuração"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"},
                          {102, "Ana Conceição"},
                          {103, "Zuleica Maria da Conceição Albuquerque Cavalcanti de Andrade Filho"},
                          {201, "Inquilino Júnior"},
                          {202, "Érica Inquilina"}}) +
         kFixture;
}

// Each test runs the PartySummary deliverable on a database built from Fixture(); tests that need
// other data change it through db_ before calling Run.
class PartySummaryTest : public rrtest::DeliverableTest {
 protected:
  PartySummaryTest() : DeliverableTest("PartySummary", Fixture()) {}

  // Defaults to office 1 and the March to April 2026 accrual months; the bad-parameters test
  // relies on entries in extra replacing these defaults.
  static Params Periodo(const char* ordenar, const char* opcao, Params extra = {}) {
    return rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/03/2026"}, {"pCompetFinal", "01/04/2026"},
         {"pOrdenar", ordenar}, {"pOpcao", opcao}}, extra);
  }

  // Each line (section 8) as "property owner-code month rent fee discounts
  // additions net".
  static Strings Linhas(const ReportRun& run) {
    Strings out;
    // The substr(0, 5) keeps only the owner's zero-padded code, e.g. "00101", so long names do not
    // clutter the comparison.
    for (const auto& s : run.Sections(8))
      out.push_back(rrtest::Value(s, "pImovel") + " " + rrtest::Value(s, "pProprietario").substr(0, 5) + " " +
                    rrtest::Value(s, "pCompetencia") + " " + rrtest::Value(s, "pVLAluguel") + " " +
                    rrtest::Value(s, "pTaxaADM") + " " + rrtest::Value(s, "pVlDescontos") + " " +
                    rrtest::Value(s, "pVlAcrescimos") + " " + rrtest::Value(s, "pVLLiquido"));
    return out;
  }

  // Each total (section 9) as "caption rent fee discounts additions net".
  static Strings Totais(const ReportRun& run) {
    Strings out;
    // Owner totals and the grand total share section 9; pTextoTotal tells them apart.
    for (const auto& s : run.Sections(9))
      out.push_back(rrtest::Value(s, "pTextoTotal") + " " + rrtest::Value(s, "pTotalVLAluguel") + " " +
                    rrtest::Value(s, "pTotalTaxaADM") + " " + rrtest::Value(s, "pTotalDescontos") + " " +
                    rrtest::Value(s, "pTotalAcrescimos") + " " + rrtest::Value(s, "pTotalVLLiquido"));
    return out;
  }
};

// Sort 1 with owner totals on: one line per owner title of receipts 900 to 903. Receipt 904 (May)
// and the tenant's title 2 are left out.
TEST_F(PartySummaryTest, OneLinePerOwnerTitleWithOwnerTotals) {
  ReportRun run = Run(Periodo("1", "1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  // Header, Bruno's two lines and his total, Ana's line and total, Zuleica's line and total, then
  // the grand total.
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 8, 9, 8, 9, 8, 9, 9}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pCabCompetencia"), "03/2026 a 04/2026");

  // Receipt 900: rent 1000 (the sign-0 entry of 999 adds nothing), fee 75, discounts 20 + 5 = 25,
  // addition 30, event 94 of sign 0 ignored, so the net is 1000 − 75 − 25 + 30 = 930. Receipt 902:
  // 1000 − 100 = 900.
  EXPECT_EQ(Linhas(run), (Strings{"00500 00101 03/2026 1.000,00 75,00 25,00 30,00 930,00",
                                  "00500 00101 04/2026 1.000,00 100,00 0,00 0,00 900,00",
                                  "00600 00102 03/2026 800,00 64,00 0,00 0,00 736,00",
                                  "00700 00103 03/2026 500,00 50,00 0,00 0,00 450,00"}));
  // The receipt's own lease version gives the percentage.
  EXPECT_EQ(run.Values(8, "pPerTaxaADM"), (Strings{"7,50", "10,00", "8,00", "10,00"}));
  // Zuleica's name comes out cut after "Cavalcanti ", with the trailing space kept.
  EXPECT_EQ(run.Values(8, "pProprietario"),
            (Strings{"00101 - Bruno Ávila", "00101 - Bruno Ávila", "00102 - Ana Conceição",
                     "00103 - Zuleica Maria da Conceição Albuquerque Cavalcanti "}));
  // The tenant comes from the contract's person (201 for contracts 10 and 30, 202 for 20), not
  // from the receipt's tenant title.
  EXPECT_EQ(run.Values(8, "pInquilino"),
            (Strings{"00201 - Inquilino Júnior", "00201 - Inquilino Júnior", "00202 - Érica Inquilina",
                     "00201 - Inquilino Júnior"}));
  // Bruno: 1000 + 1000 rent, 75 + 100 fee, net 930 + 900 = 1830. Grand total: fee 75 + 100 + 64 +
  // 50 = 289, net 930 + 900 + 736 + 450 = 3016.
  EXPECT_EQ(Totais(run), (Strings{"Total Proprietário 2.000,00 175,00 25,00 30,00 1.830,00",
                                  "Total Proprietário 800,00 64,00 0,00 0,00 736,00",
                                  "Total Proprietário 500,00 50,00 0,00 0,00 450,00",
                                  "Total Geral 3.300,00 289,00 25,00 30,00 3.016,00"}));
  // Four lines printed, so the progress ends at 4 of 4.
  EXPECT_EQ(run.LastProgress(), std::make_pair(4, 4));
}

// The sort option and pOpcao decide the order of the lines and whether owner totals appear; the
// grand total must not change.
TEST_F(PartySummaryTest, SortOptionsAndOwnerTotals) {
  struct Case {
    const char* ordenar;
    const char* opcao;
    Strings proprietarios;  // owner codes of the lines
    std::vector<int> secoes;
  };
  const Case cases[] = {
      // By name: Ana, Bruno, Zuleica; owner totals after each.
      {"2", "1", {"00102", "00101", "00101", "00103"}, {1, 8, 9, 8, 8, 9, 8, 9, 9}},
      // By property or month: only the grand total, even with pOpcao "1".
      {"3", "1", {"00101", "00101", "00102", "00103"}, {1, 8, 8, 8, 8, 9}},
      {"4", "1", {"00101", "00102", "00103", "00101"}, {1, 8, 8, 8, 8, 9}},
      // Blank sort and no owner totals: the titles' order.
      {"", "0", {"00101", "00102", "00101", "00103"}, {1, 8, 8, 8, 8, 9}},
      {"1", "", {"00101", "00101", "00102", "00103"}, {1, 8, 8, 8, 8, 9}},
  };
  // SCOPED_TRACE labels a failure with its sort/option pair, since all cases share one assertion
  // block.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ordenar) + "/" + c.opcao);
    ReportRun run = Run(Periodo(c.ordenar, c.opcao));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings codigos;
    for (const std::string& p : run.Values(8, "pProprietario")) codigos.push_back(p.substr(0, 5));
    EXPECT_EQ(codigos, c.proprietarios);
    EXPECT_EQ(run.SectionNumbers(), c.secoes);
    // The grand total is the same in every order.
    EXPECT_EQ(Totais(run).back(), "Total Geral 3.300,00 289,00 25,00 30,00 3.016,00");
  }
}

TEST_F(PartySummaryTest, SelectionsNarrowTheTitles) {
  // Owner 101 alone keeps receipts 900 and 902: the same figures as Bruno's owner total.
  ReportRun proprietario = Run(Periodo("1", "0", {{"pCodigoPessoaFin", "101"}}));
  ASSERT_TRUE(proprietario.Ok()) << proprietario.ErrorMessage();
  EXPECT_EQ(Totais(proprietario), (Strings{"Total Geral 2.000,00 175,00 25,00 30,00 1.830,00"}));

  // Properties 600 and 700 give rent 800 + 500 = 1300, fee 64 + 50 = 114 and net 736 + 450 = 1186;
  // a blank owner selection filters nothing.
  ReportRun imovel = Run(Periodo("1", "0", {{"pCodigoImovel", "600..700"}, {"pCodigoPessoaFin", " "}}));
  ASSERT_TRUE(imovel.Ok()) << imovel.ErrorMessage();
  EXPECT_EQ(Totais(imovel), (Strings{"Total Geral 1.300,00 114,00 0,00 0,00 1.186,00"}));
}

// With the fee event set to the rent event 91, every event-91 entry counts as both rent and fee.
TEST_F(PartySummaryTest, FeeEventEqualToRentEventCountsAsBoth) {
  db_.Exec("UPDATE EMPRESACONFIGURACAO SET CODIGOEVENTOADMIN = 91 WHERE CODIGOESCRIT = 1;");
  // Only receipt 900 remains (property 500, March).
  ReportRun run = Run(Periodo("", "0", {{"pCodigoImovel", "500"}, {"pCompetFinal", "01/03/2026"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // The old fee event 90 is now a discount like any other event of sign -1.
  EXPECT_EQ(Linhas(run), (Strings{"00500 00101 03/2026 1.000,00 1.000,00 100,00 30,00 -70,00"}));
}

// A receipt of June 2026 (version 0: none named) and its owner titles.
std::string ReciboJunho(int recibo, int imovel, int contrato, int versao, std::vector<std::pair<int, int>> titulos) {
  // rtl::Format fills the %d and %s markers from the braced list in order; a version of 0 is
  // written as NULL in CODIGOCONTRATOLOCACAO.
  std::string sql = rtl::Format(
      "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO,\n"
      "  DTREFERENCIA) VALUES (1, %d, %d, %d, %s, '2026-06-01');\n",
      {recibo, imovel, contrato, versao ? std::to_string(versao) : std::string("NULL")});
  // Each (title, person) pair adds a TITULOS row and a RECIBOTITULOS row with TIPOPESSOA 1, so the
  // title belongs to the receipt's owner side.
  for (const auto& [titulo, pessoa] : titulos)
    sql += rtl::Format(
        "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN) VALUES (1, %d, %d);\n"
        "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN,\n"
        "  TIPOPESSOA) VALUES (1, %d, %d, %d, %d, 1);\n",
        {titulo, pessoa, recibo, titulo, imovel, pessoa});
  return sql;
}

// An owner entry of a receipt.
std::string Lancamento(int recibo, int seq, int evento, int pessoa, int operacao, const char* valor) {
  // The value goes in as a string, so "250" or "20.00" reach the SQL just as written; TIPOPESSOA
  // is fixed at 1, the owner side.
  return rtl::Format(
      "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA,\n"
      "  OPERACAO, VLRLANC) VALUES (1, %d, %d, %d, %d, 1, %d, %s);\n",
      {recibo, seq, evento, pessoa, operacao, valor});
}

// Every entry of the rent and the fee event counts with its sign: a rent
// adjustment of sign -1 lowers the rent, a fee refunded on the same receipt
// (sign +1) takes the fee back. Receipt 910 (property 600, owner 102): rent
// 250 and an adjustment of 20, fee 25. Receipt 911 (property 700, owner
// 103): rent 500, fee 40 and its refund.
TEST_F(PartySummaryTest, RentAndFeeAreTheSignedSumsOfTheirEntries) {
  // Receipts 910 and 911 are the only June receipts, so the June-only period below sees nothing
  // else.
  db_.Exec(ReciboJunho(910, 600, 20, 1, {{10, 102}}) + Lancamento(910, 1, 91, 102, 1, "250") +
           Lancamento(910, 2, 91, 102, -1, "20") + Lancamento(910, 3, 90, 102, -1, "25") +
           ReciboJunho(911, 700, 30, 1, {{11, 103}}) + Lancamento(911, 1, 91, 103, 1, "500") +
           Lancamento(911, 2, 90, 103, -1, "40") + Lancamento(911, 3, 90, 103, 1, "40"));
  // Sort 3 puts property 600 before 700; pOpcao "0" leaves only the grand total.
  ReportRun run = Run(Periodo("3", "0", {{"pCompetInicial", "01/06/2026"}, {"pCompetFinal", "01/06/2026"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Receipt 910: rent 250 − 20 = 230, fee 25, net 205. Receipt 911: fee −40 + 40 = 0, so the net
  // is the rent of 500.
  EXPECT_EQ(Linhas(run), (Strings{"00600 00102 06/2026 230,00 25,00 0,00 0,00 205,00",
                                  "00700 00103 06/2026 500,00 0,00 0,00 0,00 500,00"}));
  // 230 + 500 = 730 rent, fee 25, net 205 + 500 = 705.
  EXPECT_EQ(Totais(run), (Strings{"Total Geral 730,00 25,00 0,00 0,00 705,00"}));
}

// Receipt 913 (property 500, owner 101) has two owner titles, 14 and 15;
// 15 was cancelled, so the receipt gives one line. Its addition of 30
// (event 93) was reversed, and of its discount of 10 (event 92) 4 was given
// back: the line shows no addition and a discount of 6.
TEST_F(PartySummaryTest, ACancelledTitleMakesNoLineAndAnEventNetsItsEntries) {
  // SITUACAO 4 marks title 15 as cancelled, leaving title 14 as the receipt's only live owner
  // title.
  db_.Exec(ReciboJunho(913, 500, 10, 2, {{14, 101}, {15, 101}}) +
           "UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 15;\n" +
           Lancamento(913, 1, 91, 101, 1, "600") + Lancamento(913, 2, 93, 101, 1, "30") +
           Lancamento(913, 3, 93, 101, -1, "30") + Lancamento(913, 4, 92, 101, -1, "10") +
           Lancamento(913, 5, 92, 101, 1, "4"));
  ReportRun run = Run(Periodo("1", "0", {{"pCompetInicial", "01/06/2026"}, {"pCompetFinal", "01/06/2026"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Rent 600, addition 30 − 30 = 0, discount 10 − 4 = 6, net 600 − 6 = 594.
  EXPECT_EQ(Linhas(run), (Strings{"00500 00101 06/2026 600,00 0,00 6,00 0,00 594,00"}));
  EXPECT_EQ(Totais(run), (Strings{"Total Geral 600,00 0,00 6,00 0,00 594,00"}));
}

// Receipt 914 (property 500, owner 101, rent 500 and fee 50) carries two
// titles of its owner: the owner's entries count once, on the first live
// one, whether or not the other was cancelled.
TEST_F(PartySummaryTest, TwoTitlesOfOneOwnerOnAReceiptCountItsEntriesOnce) {
  // The first case cancels nothing; the second cancels title 16, so title 17 becomes the first
  // live one.
  const char* const casos[] = {"", "UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 16;\n"};
  for (const char* cancelamento : casos) {
    SCOPED_TRACE(cancelamento);
    // Each case builds its own database from Fixture(), so the second case does not find receipt
    // 914 already inserted by the first.
    TestDatabase db(Fixture() + ReciboJunho(914, 500, 10, 2, {{16, 101}, {17, 101}}) + cancelamento +
                    Lancamento(914, 1, 91, 101, 1, "500") + Lancamento(914, 2, 90, 101, -1, "50"));
    // The run goes through rrtest::RunDeliverable on that database's path instead of Run, which
    // uses the fixture's db_.
    ReportRun run = rrtest::RunDeliverable(
        deliverable_, db.Path(), Periodo("1", "1", {{"pCompetInicial", "01/06/2026"}, {"pCompetFinal", "01/06/2026"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // One line with rent 500, fee 50 and net 450: the entries are not counted a second time for
    // the other title.
    EXPECT_EQ(Linhas(run), (Strings{"00500 00101 06/2026 500,00 50,00 0,00 0,00 450,00"}));
    // With pOpcao "1", one owner total follows the single line, then the grand total.
    EXPECT_EQ(Totais(run), (Strings{"Total Proprietário 500,00 50,00 0,00 0,00 450,00",
                                    "Total Geral 500,00 50,00 0,00 0,00 450,00"}));
  }
}

// Receipt 912 names contract 10 but no lease version: it counts, for both
// of its owners, under the contract's latest version (10 %).
TEST_F(PartySummaryTest, AReceiptWithoutLeaseVersionTakesTheLatest) {
  // A version of 0 leaves the receipt's lease version NULL; both owners get a rent entry of 500
  // and no fee entry.
  db_.Exec(ReciboJunho(912, 500, 10, 0, {{12, 101}, {13, 102}}) + Lancamento(912, 1, 91, 101, 1, "500") +
           Lancamento(912, 2, 91, 102, 1, "500"));
  ReportRun run = Run(Periodo("1", "0", {{"pCompetInicial", "01/06/2026"}, {"pCompetFinal", "01/06/2026"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // There is no fee entry, so the fee is 0,00 and the net equals the rent.
  EXPECT_EQ(Linhas(run), (Strings{"00500 00101 06/2026 500,00 0,00 0,00 0,00 500,00",
                                  "00500 00102 06/2026 500,00 0,00 0,00 0,00 500,00"}));
  // Contract 10's latest version is 2, at 10 %.
  EXPECT_EQ(run.Values(8, "pPerTaxaADM"), (Strings{"10,00", "10,00"}));
  // Both owners show contract 10's person, 201, as the tenant.
  EXPECT_EQ(run.Values(8, "pInquilino"), (Strings{"00201 - Inquilino Júnior", "00201 - Inquilino Júnior"}));
  EXPECT_EQ(Totais(run), (Strings{"Total Geral 1.000,00 0,00 0,00 0,00 1.000,00"}));
}

// No receipt refers to January or February 2025, so no detail line prints.
TEST_F(PartySummaryTest, NoTitleInTheRangePrintsZeroTotals) {
  ReportRun run = Run(Periodo("2", "1", {{"pCompetInicial", "01/01/2025"}, {"pCompetFinal", "01/02/2025"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // The header and the totals still print: an owner total, because pOpcao is "1", and the grand
  // total, both at zero.
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 9, 9}));
  EXPECT_EQ(Totais(run), (Strings{"Total Proprietário 0,00 0,00 0,00 0,00 0,00", "Total Geral 0,00 0,00 0,00 0,00 0,00"}));
}

// Each case overrides one default of Periodo("1", "1") and expects the run to stop with the given
// error class and message.
TEST_F(PartySummaryTest, BadParametersStopTheRunBeforeAnythingPrints) {
  struct Case {
    Params extra;
    const char* classe;
    const char* mensagem;
  };
  // The cases cover, in turn: a start month after the end month, office 3 with no configuration
  // (class Exception rather than EnParam), an empty date, an impossible date, an unknown sort
  // option, a blank sort with owner totals on, and a malformed property selection.
  const Case cases[] = {
      {{{"pCompetInicial", "01/05/2026"}},
       "EnParam",
       "A competência inicial não pode ser maior que a competência final."},
      {{{"pCodigoEscrit", "3"}}, "Exception", "Configuração da Empresa (Evento Taxa Admin.) desconfigurado!"},
      {{{"pCompetFinal", ""}}, "EnParam", "'' não é uma data válida"},
      {{{"pCompetInicial", "31/02/2026"}}, "EnParam", "'31/02/2026' não é uma data válida"},
      {{{"pOrdenar", "x"}},
       "EnParam",
       "Opção inválida: 'x'. Informe 1 (Código do proprietário), 2 (Nome do proprietário), 3 (Imóvel) ou 4 "
       "(Competência)."},
      // Owner totals need the sort option.
      {{{"pOrdenar", ""}},
       "EnParam",
       "Opção inválida: ''. Informe 1 (Código do proprietário), 2 (Nome do proprietário), 3 (Imóvel) ou 4 "
       "(Competência)."},
      {{{"pCodigoImovel", "500; abc"}},
       "EnParam",
       "Seleção inválida: '500; abc'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    // A later value of a parameter replaces the earlier one.
    ReportRun run = Run(Periodo("1", "1", c.extra));
    // The expected class and message are passed to rrtest::FalhouAntesDeImprimir, and the test
    // expects it to return true for each case.
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, c.classe, c.mensagem));
  }
}

}  // namespace
