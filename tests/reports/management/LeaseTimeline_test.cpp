/*
 * Runs the LeaseTimeline report end to end on the shared lease fixture and checks the sections it
 * prints. Each listed contract gets a header (section 8), one line per lease version (9) and a
 * closing section (10). After the contracts come sections 11 to 13, with 12 repeated once per
 * property type. The tests cover the default order, sorting by tenant (pOrdenar 3) and how filters
 * act on version lines.
 */
#include <gtest/gtest.h>

#include "lease_overview_fixture.h"

using namespace visao;

namespace {

using Lista = std::vector<std::string>;

class LeaseTimelineTest : public ListagemTest<LeaseTimelineTest> {
 public:
  static constexpr const char* kDeliverable = "LeaseTimeline";
  static std::string Fixture() { return visao::Fixture(); }
  static rrtest::Params Params() { return {{"pCodigoEscrit", "1"}}; }
};

TEST_F(LeaseTimelineTest, PrintsEveryVersionUnderOneHeaderPerContract) {
  auto run = Run();
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Contract 32 has no configuration row and is left out; 33's version
  // without an adjustment index is listed, its index blank.
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 9, 9, 10, 8, 9, 10, 8, 9, 10, 11, 12, 12, 13}));
  EXPECT_EQ(Coluna(run, 8, "pCabCodigocontrato"), (Lista{"30", "31", "33"}));
  EXPECT_EQ(Coluna(run, 9, "pSeq"), (Lista{"1", "2", "3", "1", "1"}));
  EXPECT_EQ(run.Values(9, "pVlrtaxadmin"), (Lista{"100,00", "110,00", "123,45", "200,00", "999,00"}));
  EXPECT_EQ(Coluna(run, 9, "pDsindicereajust"), (Lista{"IGP-M", "IGP-M", "IGP-M", "IPCA", ""}));
  // Owner 12 of property 102 takes the split payout (kind 3).
  EXPECT_EQ(run.Values(9, "pTipoRepasse"), (Lista{"Depósito", "Depósito", "Depósito", "Rateio", "Rateio"}));
  EXPECT_EQ(rrtest::Value(run.Sections(8)[0], "pCabProprietario"), Pad("13 - Décio Herdeiro (*)", 50));

  // One summary count per version.
  EXPECT_EQ(Coluna(run, 12, "pTotTipoImovel"), (Lista{"1 - APARTAMENTO", "2 - CASA TéRREA"}));
  EXPECT_EQ(run.Values(12, "pTotQuantidade"), (Lista{"         3", "         2"}));
  // The average fee is per property type: (100 + 110 + 123,45) / 3 = 111,15 and (200 + 999) / 2 =
  // 599,50. Over all five versions, 1.532,45 / 5 = 306,49.
  EXPECT_EQ(run.Values(12, "pTotTxMed"), (Lista{"111,15", "599,50"}));
  EXPECT_EQ(run.Final("pTotalizadoQuantidade"), "5");
  EXPECT_EQ(run.Final("pTotalizadoTxAdm"), "1.532,45");
  EXPECT_EQ(run.Final("pTotalizadoTxMedia"), "306,49");
  // Progress ends at 5 of 5, one step per version line.
  EXPECT_EQ(run.LastProgress(), std::make_pair(5, 5));
}

TEST_F(LeaseTimelineTest, SortedByTenantKeepsEachContractsVersionsTogether) {
  auto run = Run({{"pOrdenar", "3"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Contract 30's three version lines stay together under its single header, even though 31 now
  // comes first.
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 10, 8, 9, 9, 9, 10, 8, 9, 10, 11, 12, 12, 13}));
  EXPECT_EQ(Coluna(run, 8, "pCabCodigocontrato"), (Lista{"31", "30", "33"}));
  EXPECT_EQ(Coluna(run, 9, "pSeq"), (Lista{"1", "1", "2", "3", "1"}));
}

TEST_F(LeaseTimelineTest, FiltersApplyToEveryVersion) {
  auto ativos = Run({{"pBaixado", "0"}});
  ASSERT_TRUE(ativos.Ok()) << ativos.ErrorMessage();
  // Only one version line drops when pBaixado is 0.
  EXPECT_EQ(Coluna(ativos, 9, "pSeq"), (Lista{"1", "2", "3", "1"}));
  auto semLinhas = Run({{"pCodigoProprietario", "13"}, {"pCodigoInquilino", "20"}});
  ASSERT_TRUE(semLinhas.Ok()) << semLinhas.ErrorMessage();
  // Owner 13 with tenant 20 matches nothing, so not even the opening section 1 prints.
  EXPECT_TRUE(semLinhas.AllSections().empty());
}

}  // namespace
