/*
 * Runs the LapsedLeases report over a fixture of office-1 contracts and checks which ones it lists
 * and how their fields print. The test class gives ListagemTest the deliverable name, the database
 * script and the base parameters (office 1, cut-off 31/01/2026), and each test passes its own
 * parameters to Run. The first test checks the order, padding and formatting of the lines and the
 * final count. The second checks how tenant, property and owner selections narrow the rows.
 */
#include <gtest/gtest.h>

#include "contract_listings_fixture.h"

using namespace listagens;

namespace {

// Validity ended on or before 31/01/2026, office 1.
std::string Contratos() {
  return Base() +
         // Long ago.
         Contrato(12, 101, 20) + Versao(12, 1, {{"DTVIGFIM", "'2020-03-15'"}, {"VLRALUGUEL", "800"}}) +
         // On the date, through its latest version.
         Contrato(13, 102, 21) + Versao(13, 1, {{"DTVIGFIM", "'2025-01-31'"}}) +
         Versao(13, 2, {{"DTVIGFIM", "'2026-01-31'"}, {"VLRALUGUEL", "950.5"}}) +
         // A property without an address row is listed all the same.
         Contrato(16, 103, 21) + Versao(16, 1, {{"DTVIGFIM", "'2025-01-01'"}}) +
         // Out: the day after; only an earlier version lapsed; terminated.
         Contrato(14, 100, 22) + Versao(14, 1, {{"DTVIGFIM", "'2026-02-01'"}}) +
         Contrato(15, 102, 20) + Versao(15, 1, {{"DTVIGFIM", "'2025-06-30'"}}) +
         Versao(15, 2, {{"DTVIGFIM", "'2027-06-30'"}}) +
         Contrato(17, 101, 21, 1, "'2025-02-01'") + Versao(17, 1, {{"DTVIGFIM", "'2025-01-01'"}});
}

class LapsedLeasesTest : public ListagemTest<LapsedLeasesTest> {
 public:
  static constexpr const char* kDeliverable = "LapsedLeases";
  static std::string Fixture() { return Contratos(); }
  // The cut-off is inclusive: contract 13's latest version ends exactly on 31/01/2026 and is
  // listed, while contract 14 ends the next day and is not.
  static rrtest::Params Params() { return {{"pCodigoEscrit", "1"}, {"pDataVencimento", "31/01/2026"}}; }
};

TEST_F(LapsedLeasesTest, ListsActiveContractsWhoseLatestVersionLapsedByTheDate) {
  // Option 1 orders the lines as 13, 12, 16 here. Contract 13's owner is 12 and the other two are
  // under owner 13.
  auto run = Run({{"pOrdenar", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Coluna(run, "pContrato"), (std::vector<std::string>{"00013", "00012", "00016"}));
  const auto linhas = run.Sections(8);
  ASSERT_EQ(linhas.size(), 3u);

  const auto& carla = linhas[0];
  // Contract codes print zero-padded to five digits and then blank-filled to ten characters.
  EXPECT_EQ(rrtest::Value(carla, "pContrato"), "00013     ");
  EXPECT_EQ(rrtest::Value(carla, "pContratoLocacao"), "00002     ");
  EXPECT_EQ(rrtest::Value(carla, "pDataVencto"), "31/01/2026");
  // Party texts are padded to 50 characters. Carla's label ends in a blank where Décio's carries
  // "(*)".
  EXPECT_EQ(rrtest::Value(carla, "pProprietario"), Pad("00012 - Carla Dona ", 50));
  EXPECT_EQ(rrtest::Value(carla, "pInquilino"), Pad("00021 - Márcia Locatária", 50));
  EXPECT_EQ(rrtest::Value(carla, "pImovel"), Pad(std::string("00102 - ") + kEndereco102, 50));
  EXPECT_EQ(rrtest::Value(carla, "pAluguel"), "950,50");
  EXPECT_FALSE(rrtest::Has(carla, "pDataReajus"));

  const auto& decio = linhas[1];
  // Contract 12 has a single version, so its due date is that version's end date.
  EXPECT_EQ(rrtest::Value(decio, "pDataVencto"), "15/03/2020");
  EXPECT_EQ(rrtest::Value(decio, "pProprietario"), Pad("00013 - Décio Herdeiro (*)", 50));
  EXPECT_EQ(rrtest::Value(decio, "pFoneInqui"), Pad("(41) 99999-3333", 50));
  // Property 103 has no address row, so only the separators of the address remain.
  EXPECT_EQ(rrtest::Value(linhas[2], "pImovel"), Pad("00103 - , 300   - ", 50));
  EXPECT_EQ(run.Final("pTotContratos"), "3         ");
}

// An owner selection finds a contract under whichever owner of its property
// it names: Carla co-owns 101 without being responsible for it.
TEST_F(LapsedLeasesTest, SelectionsNarrowTheRowsUnderASelectedOwner) {
  struct Caso {
    const char* parametro;
    const char* texto;
    std::vector<std::string> contratos;
    std::vector<std::string> donos;
  };
  // Selecting owner 12 shows contract 12 with "(*)" on her name and contract 13 without it.
  // Selecting owner 13 finds 12 and 16.
  const Caso casos[] = {
      {"pCodigoInquilino", "21", {"00013", "00016"}, {"00012 - Carla Dona", "00013 - Décio Herdeiro (*)"}},
      {"pCodigoImovel", "101", {"00012"}, {"00013 - Décio Herdeiro (*)"}},
      {"pCodigoProprietario", "12", {"00012", "00013"}, {"00012 - Carla Dona (*)", "00012 - Carla Dona"}},
      {"pCodigoProprietario",
       "13",
       {"00012", "00016"},
       {"00013 - Décio Herdeiro (*)", "00013 - Décio Herdeiro (*)"}},
  };
  for (const Caso& c : casos) {
    auto run = Run({{c.parametro, c.texto}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // Each failure message names the parameter and its value, so the failing case can be told
    // apart.
    EXPECT_EQ(Coluna(run, "pContrato"), c.contratos) << c.parametro << "=" << c.texto;
    EXPECT_EQ(Coluna(run, "pProprietario"), c.donos) << c.parametro << "=" << c.texto;
  }
}

}  // namespace
