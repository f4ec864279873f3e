#include <gtest/gtest.h>

#include "contract_listings_fixture.h"

using namespace listagens;

namespace {

// Term ending between 01/01/2027 and 31/01/2027, office 1.
std::string Contratos() {
  return Base() +
         Contrato(12, 101, 20) + Versao(12, 1, {{"DTCONTRATOFIM", "'2026-01-31'"}}) +
         Versao(12, 2, {{"DTCONTRATOINI", "'2026-02-01'"}, {"DTCONTRATOFIM", "'2027-01-31'"},
                        {"DTVIGINI", "'2026-02-01'"}, {"DTVIGFIM", "'2027-01-31'"}, {"PERIODOREAJUST", "5"},
                        {"VLRALUGUEL", "1500"}}) +
         // Only an earlier version ends in the window.
         Contrato(13, 100, 21) + Versao(13, 1, {{"DTCONTRATOFIM", "'2027-01-31'"}}) +
         Versao(13, 2, {{"DTCONTRATOFIM", "'2028-01-31'"}}) +
         // Office 2 reuses property code 102; period 9 has no text.
         Contrato(14, 102, 21) +
         Versao(14, 1, {{"DTCONTRATOFIM", "'2027-01-01'"}, {"DTVIGINI", "'2026-01-01'"}, {"DTVIGFIM", "'2026-12-31'"},
                        {"PERIODOREAJUST", "9"}, {"VLRALUGUEL", "1234.5"}}) +
         // No address row; a kind-3 link besides the owner.
         Contrato(15, 103, 22) + Versao(15, 1, {{"DTCONTRATOFIM", "'2027-01-15'"}}) +
         // Out: terminated, another office.
         Contrato(16, 102, 20, 1, "'2026-12-01'") + Versao(16, 1, {{"DTCONTRATOFIM", "'2027-01-10'"}}) +
         Contrato(17, 102, 20, 0, "NULL", 2) + Versao(17, 1, {{"DTCONTRATOFIM", "'2027-01-10'"}}, 2);
}

class ExpiringLeasesTest : public ListagemTest<ExpiringLeasesTest> {
 public:
  static constexpr const char* kDeliverable = "ExpiringLeases";
  static std::string Fixture() { return Contratos(); }
  static rrtest::Params Params() {
    return {{"pCodigoEscrit", "1"}, {"pDataVencimento", "01/01/2027"}, {"pDataVencimentoFinal", "31/01/2027"}};
  }
};

TEST_F(ExpiringLeasesTest, ListsLatestVersionsEndingInTheWindow) {
  auto run = Run({{"pOrdenar", "4"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Coluna(run, "pContrato"), (std::vector<std::string>{"00012", "00014", "00015"}));
  const auto linhas = run.Sections(8);
  ASSERT_EQ(linhas.size(), 3u);

  const auto& joao = linhas[0];
  EXPECT_EQ(rrtest::Value(joao, "pContratoLocacao"), "00002");
  // Chosen owner; the mark by column follows one blank.
  EXPECT_EQ(rrtest::Value(joao, "pProprietario"), Pad("00013 - Décio Herdeiro (*)", 50));
  EXPECT_EQ(rrtest::Value(joao, "pInquilino"), Pad("00020 - João Inquilino", 50));
  EXPECT_EQ(rrtest::Value(joao, "pImovel"), std::string("00101 - ") + kEndereco101);
  // The phone by query takes the highest kind of 0 to 4.
  EXPECT_EQ(rrtest::Value(joao, "pFoneInqui"), Pad("(41) 99999-3333", 50));
  EXPECT_EQ(rrtest::Value(joao, "pDataReajus"), "De 01/02/2026 até 31/01/2027 - Anual");
  EXPECT_EQ(rrtest::Value(joao, "pAluguel"), "1.500,00");

  const auto& marcia = linhas[1];
  // Another office's property 102 does not mark this one.
  EXPECT_EQ(rrtest::Value(marcia, "pProprietario"), Pad("00012 - Carla Dona ", 50));
  EXPECT_EQ(rrtest::Value(marcia, "pFoneInqui"), Pad("(41) 3222-0000", 50));
  EXPECT_EQ(rrtest::Value(marcia, "pDataReajus"), "De 01/01/2026 até 31/12/2026 - ");
  EXPECT_EQ(rrtest::Value(marcia, "pAluguel"), "1.234,50");

  const auto& ze = linhas[2];
  // Any link kind counts for the mark by column.
  EXPECT_EQ(rrtest::Value(ze, "pProprietario"), Pad("00013 - Décio Herdeiro (*)", 50));
  EXPECT_EQ(rrtest::Value(ze, "pImovel"), Pad("00103 - , 300   - ", 50));
  EXPECT_EQ(rrtest::Value(ze, "pFoneInqui"), std::string(50, ' '));

  EXPECT_EQ(run.Final("pTotContratos"), "3         ");
}

// Property 101's responsible owner Décio: once his link has ended, the
// contract names its current owner Carla, not him.
TEST(ExpiringLeasesOwners, AFormerOwnerIsNeverTheChosenOne) {
  struct Caso {
    const char* forma;
    const char* baixa;  // columns set on Décio's link to 101
  };
  const Caso casos[] = {{"written off", "BAIXA = 1, DTBAIXA = '2025-12-31'"},
                        {"ended by its date", "DTBAIXA = '2025-12-31'"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma);
    const TestDatabase db(Contratos() + "UPDATE IMOVELPESSOA SET " + c.baixa +
                          " WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 101 AND CODIGOPESSOAFIN = 13;\n");
    const auto run = rrtest::RunDeliverable(
        "ExpiringLeases", db.Path(),
        {{"pCodigoEscrit", "1"}, {"pDataVencimento", "01/01/2027"}, {"pDataVencimentoFinal", "31/01/2027"},
         {"pCodigoImovel", "101"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Coluna(run, "pContrato"), (std::vector<std::string>{"00012"}));
    EXPECT_EQ(Coluna(run, "pProprietario"), (std::vector<std::string>{"00012 - Carla Dona (*)"}));
  }
}

TEST_F(ExpiringLeasesTest, SortsByAddressWithTheLongKeys) {
  auto run = Run({{"pOrdenar", "6"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Coluna(run, "pContrato"), (std::vector<std::string>{"00015", "00012", "00014"}));
}

// Office 0 would print nothing and exit 0: a typing error taken for an
// empty listing.
TEST_F(ExpiringLeasesTest, OfficeThatIsNotANumberIsRefused) {
  for (const std::string escritorio : {"", "um", "1x"}) {
    auto run = Run({{"pCodigoEscrit", escritorio}});
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EnParam", "'" + escritorio + "' não é um valor inteiro válido"));
    EXPECT_EQ(run.ErrorParam(), "pCodigoEscrit");
  }
}

}  // namespace
