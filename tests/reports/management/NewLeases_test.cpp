/*
 * Checks the NewLeases report end to end against a fixed set of contracts. Contratos adds contract
 * and version rows on top of Base(). NewLeasesTest hands the deliverable name, that fixture and
 * the parameters for office 1 and the first quarter of 2026 to ListagemTest. Each test calls Run
 * with further parameters, then reads detail lines from section 8, totals from section 9 or Final,
 * and the progress counts.
 */
#include <gtest/gtest.h>

#include "contract_listings_fixture.h"

using namespace listagens;

namespace {

// First version starting between 01/01/2026 and 31/03/2026, office 1.
std::string Contratos() {
  // Contracts 12, 13, 14 and 17 fall in the window, 14 on its last day; 15 and 16 must stay out.
  return Base() +
         // Two responsible owners: two lines, both counted in the totals.
         Contrato(12, 100, 20) +
         Versao(12, 1, {{"DTCONTRATOINI", "'2026-01-10'"}, {"VLRALUGUEL", "2000"}, {"VLRTAXADMIN", "200.10"}}) +
         Contrato(13, 101, 21) +
         Versao(13, 1, {{"DTCONTRATOINI", "'2026-02-01'"}, {"VLRALUGUEL", "1000"}, {"VLRTAXADMIN", "100.05"}}) +
         Contrato(14, 102, 22) +
         Versao(14, 1, {{"DTCONTRATOINI", "'2026-03-31'"}, {"VLRALUGUEL", "1500"}, {"VLRTAXADMIN", "150"}}) +
         // No address row: still listed.
         Contrato(17, 103, 22) +
         Versao(17, 1, {{"DTCONTRATOINI", "'2026-03-01'"}, {"VLRALUGUEL", "500"}, {"VLRTAXADMIN", "50"}}) +
         // Out: terminated; only a later version starts in the window.
         Contrato(15, 102, 20, 1, "'2026-03-01'") + Versao(15, 1, {{"DTCONTRATOINI", "'2026-01-15'"}}) +
         Contrato(16, 101, 20) + Versao(16, 1, {{"DTCONTRATOINI", "'2025-06-01'"}}) +
         Versao(16, 2, {{"DTCONTRATOINI", "'2026-02-01'"}});
}

class NewLeasesTest : public ListagemTest<NewLeasesTest> {
 public:
  static constexpr const char* kDeliverable = "NewLeases";
  static std::string Fixture() { return Contratos(); }
  static rrtest::Params Params() {
    return {{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/03/2026"}};
  }
};

TEST_F(NewLeasesTest, ListsFirstVersionsStartingInTheWindowWithSumsAndAverages) {
  // The expected order follows the start dates: 12 (10/01), 13 (01/02), 17 (01/03), 14 (31/03).
  auto run = Run({{"pOrdenar", "7"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Coluna(run, "pContrato"), (std::vector<std::string>{"12", "12", "13", "17", "14"}));
  const auto linhas = run.Sections(8);
  ASSERT_EQ(linhas.size(), 5u);

  // Index 2 is contract 13, because contract 12 fills indices 0 and 1.
  const auto& decio = linhas[2];
  EXPECT_EQ(rrtest::Value(decio, "pContrato"), "13        ");
  EXPECT_EQ(rrtest::Value(decio, "pDtIniContrato"), Pad("01/02/2026", 50));
  EXPECT_EQ(rrtest::Value(decio, "pAluguel"), "1.000,00");
  EXPECT_EQ(rrtest::Value(decio, "pTxAdm"), "100,05");
  EXPECT_EQ(rrtest::Value(decio, "pProprietario"), Pad("13 - Décio Herdeiro   (*)", 50));
  EXPECT_EQ(rrtest::Value(decio, "pInquilino"), Pad("21 - Márcia Locatária", 50));
  EXPECT_EQ(rrtest::Value(decio, "pImovel"), std::string("101 - ") + kEndereco101);
  EXPECT_FALSE(rrtest::Has(decio, "pFoneInqui"));
  // Property 102 of office 2 does not mark office 1's.
  EXPECT_EQ(rrtest::Value(linhas[4], "pProprietario"), Pad("12 - Carla Dona ", 50));
  EXPECT_EQ(rrtest::Value(linhas[3], "pImovel"), Pad("103 - , 300   - ", 50));

  // Rent 2000 + 2000 + 1000 + 1500 + 500 = 7000 over 5 lines gives an average of 1400; fees 200,10
  // × 2 + 100,05 + 150 + 50 = 700,25 give 140,05.
  EXPECT_EQ(run.Final("pTotalQuanti"), "         5");
  EXPECT_EQ(run.Final("pTotalAluguel"), "7.000,00");
  EXPECT_EQ(run.Final("pMedAluguel"), "1.400,00");
  EXPECT_EQ(run.Final("pTotalTxAdmin"), "700,25");
  EXPECT_EQ(run.Final("pMedTxAdmin"), "140,05");
  EXPECT_EQ(run.ProgressCalls(), 5);
  EXPECT_EQ(run.LastProgress(), std::make_pair(5, 5));
}

TEST_F(NewLeasesTest, TwoLinesGiveTheirSumAndAverage) {
  // Only contracts 13 and 14 qualify, since 15 and 16 stay out: 1000 + 1500 = 2500, average 1250;
  // fees 100,05 + 150 = 250,05, whose average of 125,025 shows as 125,03.
  auto run = Run({{"pCodigoImovel", "101..102"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  ASSERT_EQ(run.Sections(8).size(), 2u);
  const auto total = run.Sections(9);
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(rrtest::Value(total[0], "pTotalQuanti"), "         2");
  EXPECT_EQ(rrtest::Value(total[0], "pTotalAluguel"), "2.500,00");
  EXPECT_EQ(rrtest::Value(total[0], "pMedAluguel"), "1.250,00");
  EXPECT_EQ(rrtest::Value(total[0], "pTotalTxAdmin"), "250,05");
  EXPECT_EQ(rrtest::Value(total[0], "pMedTxAdmin"), "125,03");
}

TEST_F(NewLeasesTest, StrictOfficeFailsBeforeTheQuery) {
  // An empty office code is rejected as a parameter error, and no section is printed.
  auto run = Run({{"pCodigoEscrit", ""}});
  EXPECT_EQ(run.ErrorClass(), "EnParam");
  EXPECT_EQ(run.ErrorMessage(), "'' não é um valor inteiro válido");
  EXPECT_TRUE(run.AllSections().empty());
}

}  // namespace
