/*
 * Runs the LeasesDueRevision report on a contract fixture for office 1 and a January 2026
 * adjustment window. A contract is judged only by the next adjustment date of its highest-numbered
 * lease version. The fixture covers a contract with several versions, two responsible owners, an
 * earlier version inside the window, a missing address row and a terminated contract. The tests
 * check the printed cells and the mark on the chosen owner, then the owner filter, then that a
 * malformed office code fails before any section prints.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "contract_listings_fixture.h"

using namespace listagens;

namespace {

// Next adjustment between 01/01/2026 and 31/01/2026, office 1.
std::string Contratos() {
  // Contrato takes contract, property and tenant, as the expected cells 00101 and 00020 for
  // contract 12 show. Versao takes contract, version number and column overrides.
  return Base() +
         // Only the third and latest version is due in the window.
         Contrato(12, 101, 20) + Versao(12, 1, {{"DTPROXREAJUST", "'2025-06-01'"}}) +
         Versao(12, 2, {{"DTPROXREAJUST", "'2025-12-01'"}}) +
         Versao(12, 3, {{"DTPROXREAJUST", "'2026-01-10'"}, {"PERIODOREAJUST", "5"}, {"VLRALUGUEL", "1500"}}) +
         // Two responsible owners: the chosen owner gives one line.
         Contrato(13, 100, 21) + Versao(13, 1, {{"DTPROXREAJUST", "'2026-01-20'"}, {"VLRALUGUEL", "900"}}) +
         // An earlier version due in the window does not list the contract.
         Contrato(14, 102, 22) + Versao(14, 1, {{"DTPROXREAJUST", "'2026-01-31'"}}) +
         Versao(14, 2, {{"DTPROXREAJUST", "'2026-07-31'"}}) +
         // No address row: still listed.
         Contrato(15, 103, 22) + Versao(15, 1, {{"DTPROXREAJUST", "'2026-01-05'"}, {"VLRALUGUEL", "700"}}) +
         // Terminated.
         Contrato(16, 102, 20, 1, "'2025-12-20'") + Versao(16, 1, {{"DTPROXREAJUST", "'2026-01-15'"}});
}

class LeasesDueRevisionTest : public ListagemTest<LeasesDueRevisionTest> {
 public:
  static constexpr const char* kDeliverable = "LeasesDueRevision";
  static std::string Fixture() { return Contratos(); }
  static rrtest::Params Params() {
    return {{"pCodigoEscrit", "1"}, {"pDataReajusteInicial", "01/01/2026"}, {"pDataReajusteFinal", "31/01/2026"}};
  }
};

TEST_F(LeasesDueRevisionTest, ListsContractsByTheirLatestVersionWithTheChosenOwner) {
  // Order 7 lists contracts by next adjustment date: 15 (05/01), 12 (10/01), 13 (20/01). Contract
  // 14 is dropped because its latest version falls due in July. Contract 16 is dropped as
  // terminated.
  auto run = Run({{"pOrdenar", "7"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Coluna(run, "pContrato"), (std::vector<std::string>{"00015", "00012", "00013"}));
  const auto linhas = run.Sections(8);
  ASSERT_EQ(linhas.size(), 3u);

  const auto& semEndereco = linhas[0];
  // With no address row, the property cell keeps its separators with the missing parts blank. The
  // period text after the date is empty.
  EXPECT_EQ(rrtest::Value(semEndereco, "pImovel"), Pad("00103 - , 300   - ", 50));
  EXPECT_EQ(rrtest::Value(semEndereco, "pDataProxReajust"), Pad("05/01/2026 - ", 50));
  // The kind-3 link does not count for the mark by query.
  EXPECT_EQ(rrtest::Value(semEndereco, "pProprietario"), Pad("00013 - Décio Herdeiro ", 50));
  EXPECT_EQ(rrtest::Value(semEndereco, "pFoneInqui"), std::string(50, ' '));

  const auto& terceira = linhas[1];
  EXPECT_EQ(rrtest::Value(terceira, "pContrato"), "00012     ");
  // Version 3 is the latest, and its PERIODOREAJUST of 5 prints as Anual in the date cell.
  EXPECT_EQ(rrtest::Value(terceira, "pContratoLocacao"), "3         ");
  EXPECT_EQ(rrtest::Value(terceira, "pProprietario"), Pad("00013 - Décio Herdeiro   (*)", 50));
  EXPECT_EQ(rrtest::Value(terceira, "pInquilino"), Pad("00020 - João Inquilino", 50));
  EXPECT_EQ(rrtest::Value(terceira, "pImovel"), std::string("00101 - ") + kEndereco101);
  EXPECT_EQ(rrtest::Value(terceira, "pFoneInqui"), Pad("(41) 3333-1111", 50));
  EXPECT_EQ(rrtest::Value(terceira, "pDataProxReajust"), Pad("10/01/2026 - Anual", 50));
  EXPECT_EQ(rrtest::Value(terceira, "pAluguel"), "1.500,00");

  // One of the two responsible owners, the lower code, marked.
  EXPECT_EQ(rrtest::Value(linhas[2], "pProprietario"), Pad("00010 - Ana Proprietária   (*)", 50));
  // The total counts contracts, not versions, padded to ten characters.
  EXPECT_EQ(run.Final("pTotContratos"), "3         ");
}

TEST_F(LeasesDueRevisionTest, OwnerFilterFindsAContractUnderASelectedOwner) {
  struct Caso {
    const char* texto;
    std::vector<std::string> contratos;
  };
  const Caso casos[] = {
      {"13", {"00012", "00015"}},
      {"12", {"00012"}},  // Carla co-owns 101: its contract, under her
      {"10..11", {"00013"}},
  };
  for (const Caso& c : casos) {
    auto run = Run({{"pCodigoProprietario", c.texto}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    std::vector<std::string> contratos = Coluna(run, "pContrato");
    // The sort makes each comparison independent of the report's own order.
    std::sort(contratos.begin(), contratos.end());
    EXPECT_EQ(contratos, c.contratos) << c.texto;
  }
}

TEST_F(LeasesDueRevisionTest, StrictOfficeFailsBeforeTheQuery) {
  // A non-integer office code is rejected as an EnParam error, and no sections are printed.
  auto run = Run({{"pCodigoEscrit", "um"}});
  EXPECT_EQ(run.ErrorClass(), "EnParam");
  EXPECT_EQ(run.ErrorMessage(), "'um' não é um valor inteiro válido");
  EXPECT_TRUE(run.AllSections().empty());
}

}  // namespace
