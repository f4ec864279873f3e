// LedgerSummary end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1; settled titles (each settlement with its nominal amount):
//   title 1: 1.000,00, paid 05/03/2026 with a discount of 10,00; receipt 900,
//     property 500 (owner 101), contract 10 (tenant 201) with one lease
//     version of 10 % and fee 100,00
//   title 2: 800,00, paid 10/03/2026 with interest 12,00 and no fine;
//     receipt 901 of lease version 2, property 600 (owners 102 and 103, 103
//     the responsible one), contract 20 (tenant 202) with three lease
//     versions: 7,5 % fee 60,00; 8 % fee 64,00; 9 % fee 72,00
//   title 3: 500,00, paid 01/04/2026 (outside March); receipt 902, property 500
const char* const kFixture = R"(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO) VALUES (1, 500, 101, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO) VALUES (1, 500, 201, 2);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL)
  VALUES (1, 600, 102, 1, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL)
  VALUES (1, 600, 103, 1, 1);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 10, 500, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 20, 600, 202);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN, VLRTAXADMIN)
  VALUES (1, 10, 1, 10, 100.00);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN, VLRTAXADMIN)
  VALUES (1, 20, 1, 7.5, 60.00);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN, VLRTAXADMIN)
  VALUES (1, 20, 2, 8, 64.00);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN, VLRTAXADMIN)
  VALUES (1, 20, 3, 9, 72.00);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (1, 900, 500, 10, 1, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (1, 901, 600, 20, 2, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (1, 902, 500, 10, 1, '2026-04-01');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 1, 201, 1, 1000.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 2, 202, 1, 800.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 3, 201, 1, 500.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 1, 500, 201, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 2, 600, 202, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 902, 3, 500, 201, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,
  VLRDESCONTO) VALUES (1, 1, 1, '2026-03-05', 1000.00, 990.00, 10.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,
  VLRJUROS) VALUES (1, 2, 1, '2026-03-10', 800.00, 812.00, 12.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 3, 1, '2026-04-01', 500.00, 500.00);
)";

std::string Fixture() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"},
                          {102, "Ana Conceição"},
                          {103, "Édson Araújo"},
                          {201, "Inquilino Júnior"},
                          {202, "Érica Inquilina"}}) +
         kFixture;
}

// A receipt title of office 1 (TIPOPESSOA 1 owner, 2 tenant; a tenant's
// title is a credit, sign +1, an owner's payout a debit, -1), settled whole
// on `pagamento` (YYYY-MM-DD).
std::string TituloPago(int recibo, int titulo, int imovel, int pessoa, int tipoPessoa, const std::string& valor,
                       const std::string& pagamento) {
  const std::string r = std::to_string(recibo), t = std::to_string(titulo), p = std::to_string(pessoa);
  return "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, " + t + ", " + p +
         ", " + (tipoPessoa == 2 ? "1" : "-1") + ", " + valor + ");\n" +
         "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, "
         "TIPOPESSOA) VALUES (1, " + r + ", " + t + ", " + std::to_string(imovel) + ", " + p + ", " +
         std::to_string(tipoPessoa) + ");\n" +
         "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO) "
         "VALUES (1, " + t + ", 1, '" + pagamento + "', " + valor + ", " + valor + ");\n";
}

class LedgerSummaryTest : public rrtest::DeliverableTest {
 protected:
  LedgerSummaryTest() : DeliverableTest("LedgerSummary", Fixture()) {}

  static Params Marco(Params extra = {}) {
    return rrtest::ComExtras({{"pDtreferencia", "01/03/2026"}, {"pDtreferencia_1", "31/03/2026"}}, extra);
  }

  // Each line as "property | owner | tenant | rate | rent fee discount
  // surcharge net".
  static Strings Linhas(const ReportRun& run) {
    Strings out;
    for (const auto& s : run.Sections(8))
      out.push_back(rrtest::Value(s, "pImovel") + " | " + rrtest::Value(s, "pProprietario") + " | " +
                    rrtest::Value(s, "pLocatario") + " | " + rrtest::Value(s, "pPTXADM") + " | " +
                    rrtest::Value(s, "pVlrAluguel") + " " + rrtest::Value(s, "pTaxaADM") + " " +
                    rrtest::Value(s, "pDescontos") + " " + rrtest::Value(s, "pAcrescimo") + " " +
                    rrtest::Value(s, "pVlrLiquido"));
    return out;
  }

  static std::string Totais(const ReportRun& run) {
    const auto s = run.Sections(9).at(0);
    return rrtest::Value(s, "pTVlrAluguel") + " " + rrtest::Value(s, "pTTaxaADM") + " " +
           rrtest::Value(s, "pTDescontos") + " " + rrtest::Value(s, "pTAcrescimo") + " " +
           rrtest::Value(s, "pTVlrLiquido");
  }
};

TEST_F(LedgerSummaryTest, OneLinePerPropertyOwnerTenantAndRateWithTotals) {
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 8, 9}));
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pPeriodoData"), "Perido: 03/2026 - 03/2026");
  // No fine and no interest: net = rent - fee (the discount is not taken
  // off). Interest without a fine: both the surcharge and the net hold it.
  // A contract with three lease versions and a property with two owners:
  // the settlement counts once, with the receipt's version (8 %) and the
  // responsible owner.
  EXPECT_EQ(Linhas(run),
            (Strings{"500 | 101 - Bruno Ávila | 201 - Inquilino Júnior | 10 | "
                     "R$ 1.000,00 R$ 100,00 R$ 10,00 R$ 0,00 R$ 900,00",
                     "600 | 103 - Édson Araújo | 202 - Érica Inquilina | 8 | "
                     "R$ 800,00 R$ 64,00 R$ 0,00 R$ 12,00 R$ 748,00"}));
  EXPECT_EQ(Totais(run), "R$ 1.800,00 R$ 164,00 R$ 10,00 R$ 12,00 R$ 1.648,00");
  EXPECT_EQ(run.LastProgress(), std::make_pair(2, 2));
}

// A settlement stored without a nominal amount settled the rest of its
// title: title 1 paid so in full, and title 2 paid 300,00 in February and
// the rest in March without an amount, count as with their amounts.
TEST_F(LedgerSummaryTest, ASettlementWithoutNominalAmountSettlesTheRestOfItsTitle) {
  db_.Exec(R"(
UPDATE TITULOSBAIXA SET VLRNOMINAL = NULL WHERE CODIGOESCRIT = 1 AND CODIGOTITULO IN (1, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 2, 2, '2026-02-20', 300.00, 300.00);
)");
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run),
            (Strings{"500 | 101 - Bruno Ávila | 201 - Inquilino Júnior | 10 | "
                     "R$ 1.000,00 R$ 100,00 R$ 10,00 R$ 0,00 R$ 900,00",
                     "600 | 103 - Édson Araújo | 202 - Érica Inquilina | 8 | "
                     "R$ 500,00 R$ 40,00 R$ 0,00 R$ 12,00 R$ 472,00"}));
}

// The rate and the fee are those of the lease version the receipt names;
// a receipt that names none takes the contract's latest version.
TEST_F(LedgerSummaryTest, TheReceiptsLeaseVersionGivesRateAndFee) {
  struct Case {
    const char* versao;
    std::string linha;
  };
  const Case cases[] = {
      {"1", "7,5 | R$ 800,00 R$ 60,00 R$ 0,00 R$ 12,00 R$ 752,00"},
      {"2", "8 | R$ 800,00 R$ 64,00 R$ 0,00 R$ 12,00 R$ 748,00"},
      {"3", "9 | R$ 800,00 R$ 72,00 R$ 0,00 R$ 12,00 R$ 740,00"},
      {"NULL", "9 | R$ 800,00 R$ 72,00 R$ 0,00 R$ 12,00 R$ 740,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.versao);
    db_.Exec(std::string("UPDATE RECIBO SET CODIGOCONTRATOLOCACAO = ") + c.versao + " WHERE CODIGORECIBO = 901;");
    ReportRun run = Run(Marco({{"pCodigoPessoaFin", "102..103"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), (Strings{"600 | 103 - Édson Araújo | 202 - Érica Inquilina | " + c.linha}));
  }
}

// Each settlement lands in exactly one line. A tenant's title goes to the
// responsible owner, an active link before one written off; an owner's
// payout title (103's, 300,00) is money paid out and prints no line; a
// receipt without a contract and a property without owners still count,
// with the missing names blank. A title paid in two parts counts its rent
// once.
TEST_F(LedgerSummaryTest, EachSettlementCountsOnceInOneLine) {
  db_.Exec(rrtest::Pessoas({{104, "Íris Antiga"}}) + R"(
UPDATE IMOVELPESSOA SET BAIXA = 1 WHERE CODIGOIMOVEL = 600 AND CODIGOPESSOAFIN = 103;
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA)
  VALUES (1, 600, 104, 1, 0, 1);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 700);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 4, 103, -1, 300.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 4, 600, 103, 1);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 4, 1, '2026-03-15', 300.00, 300.00);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 903, 700, '2026-03-01');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 5, 201, 1, 50.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 903, 5, 700, 201, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 5, 1, '2026-03-20', 20.00, 20.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 5, 2, '2026-03-25', 30.00, 30.00);
)");
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{"500 | 101 - Bruno Ávila | 201 - Inquilino Júnior | 10 | "
                                  "R$ 1.000,00 R$ 100,00 R$ 10,00 R$ 0,00 R$ 900,00",
                                  "600 | 102 - Ana Conceição | 202 - Érica Inquilina | 8 | "
                                  "R$ 800,00 R$ 64,00 R$ 0,00 R$ 12,00 R$ 748,00",
                                  "700 |  |  |  | R$ 50,00 R$ 0,00 R$ 0,00 R$ 0,00 R$ 50,00"}));
  EXPECT_EQ(Totais(run), "R$ 1.850,00 R$ 164,00 R$ 10,00 R$ 12,00 R$ 1.698,00");
}

// Receipt 900 collected 1.000,00 from its tenant (title 1) and paid 900,00
// out to its owner 101 (payout title 6, with 5,00 of interest), both in
// March: the rent received is the tenant's 1.000,00 with the fee once, and
// the payout adds nothing to any cell, whatever the owner selection.
TEST_F(LedgerSummaryTest, AnOwnersPayoutTitleIsNotRentReceived) {
  const Strings soInquilino = {"500 | 101 - Bruno Ávila | 201 - Inquilino Júnior | 10 | "
                               "R$ 1.000,00 R$ 100,00 R$ 10,00 R$ 0,00 R$ 900,00"};
  db_.Exec(R"(
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 6, 101, -1, 900.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 6, 500, 101, 1);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,
  VLRJUROS) VALUES (1, 6, 1, '2026-03-15', 900.00, 905.00, 5.00);
)");
  for (const char* selecao : {"", "101"}) {
    SCOPED_TRACE(selecao);
    ReportRun run = Run(Marco({{"pCodigoPessoaFin", selecao}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const Strings linhas = Linhas(run);
    EXPECT_EQ(Strings(linhas.begin(), linhas.begin() + 1), soInquilino);
    EXPECT_EQ(linhas.size(), std::string(selecao).empty() ? 2u : 1u);
  }
  // A payout alone in a range is no rent received: nothing prints.
  ReportRun repasse = Run({{"pDtreferencia", "15/03/2026"}, {"pDtreferencia_1", "15/03/2026"}});
  ASSERT_TRUE(repasse.Ok()) << repasse.ErrorMessage();
  EXPECT_TRUE(repasse.AllSections().empty());
}

// Property 71 with owners 911 (responsible) and 912, receipt 971 of March:
// the tenant's title of 1.000,00 (fee 100,00) and each owner's payout title
// of 450,00, all settled in March. The tenant's rent is the month's owner's
// (911) whoever rents: the co-owner 912 renting the property prints the
// same as a tenant who owns nothing (913), the tenant's name aside.
TEST_F(LedgerSummaryTest, ACoOwnerWhoRentsPaysRentToTheMonthsOwner) {
  db_.Exec(rrtest::Pessoas({{911, "Nair Proprietária"}, {912, "Ciro Coproprietário"}, {913, "Lia Inquilina"}}) + R"(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 71);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL)
  VALUES (1, 71, 911, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL)
  VALUES (1, 71, 912, 1, 0);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 71, 71, 913);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN, VLRTAXADMIN)
  VALUES (1, 71, 1, 10, 100.00);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (1, 971, 71, 71, 1, '2026-03-01');
)" + TituloPago(971, 71, 71, 913, 2, "1000.00", "2026-03-10") +
           TituloPago(971, 72, 71, 911, 1, "450.00", "2026-03-15") +
           TituloPago(971, 73, 71, 912, 1, "450.00", "2026-03-15"));
  // Property 71's lines without the tenant's name.
  const auto linhas71 = [&]() {
    ReportRun run = Run(Marco());
    EXPECT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings out;
    for (const auto& s : run.Sections(8))
      if (rrtest::Value(s, "pImovel") == "71")
        out.push_back(rrtest::Value(s, "pProprietario") + " | " + rrtest::Value(s, "pVlrAluguel") + " " +
                      rrtest::Value(s, "pTaxaADM") + " " + rrtest::Value(s, "pVlrLiquido"));
    return out;
  };
  const Strings esperado = {"911 - Nair Proprietária | R$ 1.000,00 R$ 100,00 R$ 900,00"};
  EXPECT_EQ(linhas71(), esperado) << "um inquilino que não é proprietário";
  db_.Exec(R"(
UPDATE CONTRATO SET CODIGOPESSOAFIN = 912 WHERE CODIGOESCRIT = 1 AND CODIGOCONTRATO = 71;
UPDATE TITULOS SET CODIGOPESSOAFIN = 912 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 71;
UPDATE RECIBOTITULOS SET CODIGOPESSOAFIN = 912 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 71;
)");
  EXPECT_EQ(linhas71(), esperado) << "o coproprietário 912 aluga o imóvel";
}

// Title 1 (1.000,00, fee 100,00) paid in three parts: 400,00 on 25/02,
// 300,00 on 05/03 (with the discount) and 300,00 on 20/03. Each run counts
// the part settled in its range, so that February and March add up to the
// title once.
TEST_F(LedgerSummaryTest, ATitlePaidAcrossTwoRangesCountsItsPartInEach) {
  db_.Exec(R"(
UPDATE TITULOSBAIXA SET VLRNOMINAL = 300.00, VLRPAGO = 290.00 WHERE CODIGOTITULO = 1 AND CODIGOTITULOBAIXA = 1;
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 1, 2, '2026-02-25', 400.00, 400.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 1, 3, '2026-03-20', 300.00, 300.00);
)");
  struct Case {
    const char* inicio;
    const char* fim;
    std::string linha;
  };
  const Case cases[] = {
      {"01/02/2026", "28/02/2026", "R$ 400,00 R$ 40,00 R$ 0,00 R$ 0,00 R$ 360,00"},
      {"01/03/2026", "31/03/2026", "R$ 600,00 R$ 60,00 R$ 10,00 R$ 0,00 R$ 540,00"},
      {"01/03/2026", "10/03/2026", "R$ 300,00 R$ 30,00 R$ 10,00 R$ 0,00 R$ 270,00"},
      {"01/02/2026", "31/03/2026", "R$ 1.000,00 R$ 100,00 R$ 10,00 R$ 0,00 R$ 900,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inicio) + " - " + c.fim);
    ReportRun run = Run({{"pDtreferencia", c.inicio}, {"pDtreferencia_1", c.fim}, {"pCodigoPessoaFin", "101"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), (Strings{"500 | 101 - Bruno Ávila | 201 - Inquilino Júnior | 10 | " + c.linha}));
  }
}

// Tenant 201's title 6 (900,00) on receipt 904 (property 500, March, fee
// 100,00), paid in four parts across March and April, against the same
// title split in two live titles of 201 on the receipt (500,00 and 400,00),
// each paid in part in both months: the receipt's fee counts once, for the
// part of the two titles taken together settled in the range, so every line
// of every range is the one title's. The range to 12/03 meets only the first
// title's settlement.
TEST_F(LedgerSummaryTest, ATenantTitleSplitInTwoOnItsReceiptCountsTheFeeOnce) {
  db_.Exec(R"(
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (1, 904, 500, 10, 1, '2026-03-01');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 6, 201, 1, 900.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 904, 6, 500, 201, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,
  VLRDESCONTO) VALUES (1, 6, 1, '2026-03-10', 300.00, 295.00, 5.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 6, 2, '2026-03-20', 100.00, 100.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,
  VLRJUROS) VALUES (1, 6, 3, '2026-04-08', 200.00, 202.00, 2.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 6, 4, '2026-04-15', 300.00, 300.00);
)");
  const std::vector<Strings> umTitulo = EsperarMesmoPorPeriodo(
      {{"01/03/2026", "31/03/2026"}, {"01/04/2026", "30/04/2026"}, {"01/03/2026", "30/04/2026"},
       {"01/03/2026", "12/03/2026"}},
      [&](const std::string& inicio, const std::string& fim) {
        ReportRun run = Run({{"pDtreferencia", inicio}, {"pDtreferencia_1", fim}, {"pCodigoPessoaFin", "101"}});
        EXPECT_TRUE(run.Ok()) << run.ErrorMessage();
        Strings l = Linhas(run);
        if (!run.Sections(9).empty()) l.push_back(Totais(run));
        return l;
      },
      R"(
UPDATE TITULOS SET VLR = 500.00 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 6;
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 7, 201, 1, 400.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 904, 7, 500, 201, 2);
UPDATE TITULOSBAIXA SET CODIGOTITULO = 7 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 6 AND CODIGOTITULOBAIXA IN (2, 4);
)");
  // March: receipt 900's title 1 (1.000,00, fee 100,00) and 400,00 of title
  // 6 (fee 100,00 x 400 / 900).
  EXPECT_EQ(umTitulo[0].at(0), "500 | 101 - Bruno Ávila | 201 - Inquilino Júnior | 10 | "
                               "R$ 1.400,00 R$ 144,44 R$ 15,00 R$ 0,00 R$ 1.255,56");
}

// A cancelled title is no rent received, though it was settled.
TEST_F(LedgerSummaryTest, ACancelledTitleIsNotRentReceived) {
  db_.Exec("UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 2;");
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{"500 | 101 - Bruno Ávila | 201 - Inquilino Júnior | 10 | "
                                  "R$ 1.000,00 R$ 100,00 R$ 10,00 R$ 0,00 R$ 900,00"}));
  EXPECT_EQ(Totais(run), "R$ 1.000,00 R$ 100,00 R$ 10,00 R$ 0,00 R$ 900,00");
}

// Office 2 reuses office 1's codes: title 1, receipt 900, property 500,
// contract 10 and its lease version. Each office's title must meet only its
// own settlement, receipt, owner and contract.
TEST_F(LedgerSummaryTest, OfficesWithTheSameCodesStayApart) {
  db_.Exec(rrtest::Escritorios({{2, "Imobiliária Filial"}}) +
           rrtest::Pessoas({{104, "Célia Proprietária"}, {204, "Otávio Inquilino"}}) + R"(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (2, 500);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO) VALUES (2, 500, 104, 1);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (2, 10, 500, 204);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN, VLRTAXADMIN)
  VALUES (2, 10, 1, 5, 20.00);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA)
  VALUES (2, 900, 500, 10, 1, '2026-03-01');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (2, 1, 204, 1, 300.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (2, 900, 1, 500, 204, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (2, 1, 1, '2026-03-20', 300.00, 300.00);
)");
  ReportRun run = Run(Marco({{"pCodigoPessoaFin", "101;104"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{"500 | 101 - Bruno Ávila | 201 - Inquilino Júnior | 10 | "
                                  "R$ 1.000,00 R$ 100,00 R$ 10,00 R$ 0,00 R$ 900,00",
                                  "500 | 104 - Célia Proprietária | 204 - Otávio Inquilino | 5 | "
                                  "R$ 300,00 R$ 20,00 R$ 0,00 R$ 0,00 R$ 280,00"}));
  EXPECT_EQ(Totais(run), "R$ 1.300,00 R$ 120,00 R$ 10,00 R$ 0,00 R$ 1.180,00");
}

// A selection naming any owner of property 600 (102 is not its responsible
// owner) finds its tenant's title, once, under the selected owner.
TEST_F(LedgerSummaryTest, OwnerSelection) {
  struct Case {
    const char* selecao;
    Strings donos;  // pProprietario of the lines
    std::string totais;
  };
  const Case cases[] = {
      {"101", {"101 - Bruno Ávila"}, "R$ 1.000,00 R$ 100,00 R$ 10,00 R$ 0,00 R$ 900,00"},
      {"102..103", {"103 - Édson Araújo"}, "R$ 800,00 R$ 64,00 R$ 0,00 R$ 12,00 R$ 748,00"},
      {"102", {"102 - Ana Conceição"}, "R$ 800,00 R$ 64,00 R$ 0,00 R$ 12,00 R$ 748,00"},
      {"103", {"103 - Édson Araújo"}, "R$ 800,00 R$ 64,00 R$ 0,00 R$ 12,00 R$ 748,00"},
      // A blank selection, empty or not, is every owner.
      {" ", {"101 - Bruno Ávila", "103 - Édson Araújo"}, "R$ 1.800,00 R$ 164,00 R$ 10,00 R$ 12,00 R$ 1.648,00"},
      {"", {"101 - Bruno Ávila", "103 - Édson Araújo"}, "R$ 1.800,00 R$ 164,00 R$ 10,00 R$ 12,00 R$ 1.648,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selecao);
    ReportRun run = Run(Marco({{"pCodigoPessoaFin", c.selecao}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pProprietario"), c.donos);
    ASSERT_EQ(run.Sections(9).size(), 1u);
    EXPECT_EQ(Totais(run), c.totais);
  }
}

TEST_F(LedgerSummaryTest, NothingSettledInTheRangePrintsNothing) {
  ReportRun run = Run({{"pDtreferencia", "01/01/2025"}, {"pDtreferencia_1", "31/12/2025"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.AllSections().empty());
  EXPECT_FALSE(run.HasFinal("pPeriodoData"));
}

TEST_F(LedgerSummaryTest, BadDatesOrSelectionFail) {
  ReportRun data = Run(Marco({{"pDtreferencia_1", "32/13/2026"}}));
  EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(data, "EnParam", "'32/13/2026' não é uma data válida"));
  EXPECT_EQ(data.ErrorParam(), "pDtreferencia_1");

  ReportRun selecao = Run(Marco({{"pCodigoPessoaFin", "101 or 1=1"}}));
  EXPECT_EQ(selecao.ExitStatus(), 1);
  EXPECT_EQ(selecao.ErrorMessage(),
            "Seleção inválida: '101 or 1=1'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'.");
}

// On the demo database (owners sharing properties, contracts with several
// lease versions, titles paid in parts, cancelled titles, owners paid out
// in the same months) the month's rent total is, over the tenants' receipt
// titles not cancelled, the part of each title settled in that month:
// settled up to its end less settled before it. The owners' payout titles
// are not rent received.
TEST(LedgerSummaryDemo, MonthsRentIsThePartOfEachTitleSettledInIt) {
  const DemoTestDatabase demo;
  const std::string pago =
      "(SELECT COALESCE(SUM(B.VLRNOMINAL), 0) FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT "
      "AND B.CODIGOTITULO = T.CODIGOTITULO AND B.DTPAGAMENTO ";
  const rtl::Currency parte = demo.Valor(
      "SELECT SUM(MINVALUE(T.VLR, " + pago + "<= '2026-03-31')) - MINVALUE(T.VLR, " + pago +
      "< '2026-03-01'))) FROM TITULOS T WHERE COALESCE(T.SITUACAO, 0) <> 4 AND T.VLR > 0 "
      "AND EXISTS (SELECT 1 FROM RECIBOTITULOS RT "
      "WHERE RT.CODIGOESCRIT = T.CODIGOESCRIT AND RT.CODIGOTITULO = T.CODIGOTITULO AND RT.TIPOPESSOA = 2)");
  const std::string esperado = "R$ " + rtl::FormatCurr("##,###,##0.00", parte);
  ReportRun run = rrtest::RunDeliverable("LedgerSummary", demo.Path(),
                                         {{"pDtreferencia", "01/03/2026"}, {"pDtreferencia_1", "31/03/2026"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(rrtest::Value(run.Sections(9).at(0), "pTVlrAluguel"), esperado);
}

}  // namespace
