#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "contract_listings_fixture.h"

using namespace listagens;

namespace {

using Lista = std::vector<std::string>;

// Office 1, first versions signed in March (contracts 1 and 2) and November
// 2024 (contract 3); contract 2 is terminated on 15/06/2024 and its second
// version overlaps its first from May to September.
std::string Fixture() {
  return Base() +
         Contrato(1, 100, 20) +
         Versao(1, 1, {{"DTASSINATURA", "'2024-03-05'"}, {"DTVIGINI", "'2024-03-01'"}, {"DTVIGFIM", "'2025-02-28'"}}) +
         Contrato(2, 101, 21, 1, "'2024-06-15'") +
         Versao(2, 1, {{"DTASSINATURA", "'2024-03-20'"}, {"DTVIGINI", "'2024-04-01'"}, {"DTVIGFIM", "'2024-09-30'"}}) +
         Versao(2, 2, {{"DTASSINATURA", "'2024-05-10'"}, {"DTVIGINI", "'2024-05-01'"}, {"DTVIGFIM", "'2025-04-30'"}}) +
         Contrato(3, 102, 22) +
         Versao(3, 1, {{"DTASSINATURA", "'2024-11-11'"}, {"DTVIGINI", "'2024-12-01'"}, {"DTVIGFIM", "'2025-11-30'"}}) +
         // Signed before the period, in force in January 2024 only.
         Contrato(4, 103, 20) +
         Versao(4, 1, {{"DTASSINATURA", "'2023-01-10'"}, {"DTVIGINI", "'2023-01-01'"}, {"DTVIGFIM", "'2024-01-31'"}}) +
         // A termination date on an active contract is no termination.
         Contrato(5, 103, 21, 0, "'2024-08-20'") +
         Versao(5, 1, {{"DTASSINATURA", "'2020-01-10'"}, {"DTVIGINI", "'2020-01-01'"}, {"DTVIGFIM", "'2020-12-31'"}}) +
         // Another office's contract never counts.
         Contrato(1, 102, 20, 1, "'2024-07-01'", 2) +
         Versao(1, 1, {{"DTASSINATURA", "'2024-03-01'"}, {"DTVIGINI", "'2024-01-01'"}, {"DTVIGFIM", "'2024-12-31'"}}, 2);
}

class LeaseRankingTest : public ListagemTest<LeaseRankingTest> {
 public:
  static constexpr const char* kDeliverable = "LeaseRanking";
  static std::string Fixture() { return ::Fixture(); }
  static rrtest::Params Params() {
    return {{"pCodigoEscrit", "1"}, {"pCompetenciaInicial", "01/01/2024"}, {"pCompetenciaFinal", "01/12/2024"}};
  }
};

// The twelve cells of a printed section 10.
Lista Valores(const nlohmann::json& linha) {
  Lista out;
  for (int k = 1; k <= 12; ++k) out.push_back(rrtest::Value(linha, "pValor" + std::to_string(k)));
  return out;
}

TEST_F(LeaseRankingTest, PrintsTheMonthsAndTheThreeRows) {
  auto run = Run();
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 10, 10, 10}));
  const auto cabecalho = run.Sections(8).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pMes1"), "jan/2024");
  EXPECT_EQ(rrtest::Value(cabecalho, "pMes3"), "mar/2024");
  EXPECT_EQ(rrtest::Value(cabecalho, "pMes12"), "dez/2024");
  EXPECT_EQ(rrtest::Value(cabecalho, "pDataInicial"), "01/2024");
  EXPECT_EQ(rrtest::Value(cabecalho, "pDataFinal"), "12/2024");
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária Exemplo");

  const auto linhas = run.Sections(10);
  EXPECT_EQ(run.Values(10, "pInformacao"), (Lista{"Contratos", "Novos", "Rescindidos"}));
  // Contract 2 counts twice in May and not after its termination month.
  EXPECT_EQ(Valores(linhas[0]), (Lista{"1", "0", "1", "2", "3", "1", "1", "1", "1", "1", "1", "2"}));
  EXPECT_EQ(Valores(linhas[1]), (Lista{"", "", "2", "", "", "", "", "", "", "", "1", ""}));
  EXPECT_EQ(Valores(linhas[2]), (Lista{"", "", "", "", "", "1", "", "", "", "", "", ""}));
}

// A lease version without an end (contract 1, in force since 03/2026) is in
// force in every month from its start, beside one with an end (contract 2,
// signed in 07/2026, from 08/2026 to 05/2027).
TEST(LeaseRankingOpenEnd, AVersionWithoutAnEndCountsFromItsStartOn) {
  const TestDatabase db(
      Base() + Contrato(1, 100, 20) +
      Versao(1, 1, {{"DTASSINATURA", "'2026-02-20'"}, {"DTVIGINI", "'2026-03-01'"}, {"DTVIGFIM", "NULL"}}) +
      Contrato(2, 101, 21) +
      Versao(2, 1, {{"DTASSINATURA", "'2026-07-10'"}, {"DTVIGINI", "'2026-08-01'"}, {"DTVIGFIM", "'2027-05-31'"}}));
  const struct {
    const char* inicial;
    const char* final;
    Lista contratos;
  } casos[] = {
      {"01/01/2026", "01/12/2026", {"0", "0", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}},
      {"01/07/2026", "01/06/2027", {"1", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "1"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.inicial);
    const auto run = rrtest::RunDeliverable(
        "LeaseRanking", db.Path(),
        {{"pCodigoEscrit", "1"}, {"pCompetenciaInicial", c.inicial}, {"pCompetenciaFinal", c.final}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    ASSERT_FALSE(run.Sections(10).empty());
    EXPECT_EQ(Valores(run.Sections(10).at(0)), c.contratos);
  }
}

TEST_F(LeaseRankingTest, AYearWithoutTerminationsPrintsTwoRows) {
  auto run = Run({{"pCompetenciaInicial", "01/11/2024"}, {"pCompetenciaFinal", "01/10/2025"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 10, 10}));
  EXPECT_EQ(rrtest::Value(run.Sections(8).at(0), "pMes1"), "nov/2024");
  EXPECT_EQ(rrtest::Value(run.Sections(8).at(0), "pMes12"), "out/2025");
  EXPECT_EQ(run.Values(10, "pInformacao"), (Lista{"Contratos", "Novos"}));
  EXPECT_EQ(Valores(run.Sections(10)[1]), (Lista{"1", "", "", "", "", "", "", "", "", "", "", ""}));
}

TEST_F(LeaseRankingTest, NoContractSignedInThePeriodPrintsNothing) {
  auto run = Run({{"pCompetenciaInicial", "01/02/2025"}, {"pCompetenciaFinal", "01/01/2026"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.AllSections().empty());

  // An office that is not a number is refused, not taken for office 0 with
  // nothing to print.
  for (const std::string escritorio : {"1 OR 1=1", "1x"}) {
    auto recusado = Run({{"pCodigoEscrit", escritorio}});
    EXPECT_TRUE(
        rrtest::FalhouAntesDeImprimir(recusado, "EnParam", "'" + escritorio + "' não é um valor inteiro válido"));
    EXPECT_EQ(recusado.ErrorParam(), "pCodigoEscrit");
  }
}

TEST_F(LeaseRankingTest, PeriodMustSpanTwelveCalendarMonths) {
  // Twelve months whatever their length in days (393 days here), the
  // calendar's last twelve included.
  for (const auto& [inicial, final] : std::vector<std::pair<std::string, std::string>>{
           {"01/02/2025", "01/01/2026"}, {"31/01/2024", "01/12/2024"}, {"01/01/9999", "31/12/9999"}}) {
    auto run = Run({{"pCompetenciaInicial", inicial}, {"pCompetenciaFinal", final}});
    EXPECT_TRUE(run.Ok()) << inicial << " " << run.ErrorMessage();
  }
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"01/01/2024", "01/11/2024"},
      {"01/01/2024", "01/01/2025"},
  };
  for (const auto& [inicial, final] : casos) {
    auto run = Run({{"pCompetenciaInicial", inicial}, {"pCompetenciaFinal", final}});
    EXPECT_EQ(run.ErrorClass(), "EnParam") << inicial << " " << final;
    EXPECT_EQ(run.ErrorParam(), "pCompetenciaFinal") << inicial << " " << final;
    EXPECT_EQ(run.ErrorMessage(), "O intervalo do período selecionado é diferente de 12 meses");
    EXPECT_TRUE(run.AllSections().empty());
  }
  // A month that is no date is the user's typing on that parameter, not a
  // period of another length.
  for (const auto& [inicial, final, parametro] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"", "", "pCompetenciaInicial"}, {"01/01/2024", "dezembro", "pCompetenciaFinal"}}) {
    auto run = Run({{"pCompetenciaInicial", inicial}, {"pCompetenciaFinal", final}});
    EXPECT_EQ(run.ErrorClass(), "EnParam") << inicial << " " << final;
    EXPECT_EQ(run.ErrorParam(), parametro);
    EXPECT_TRUE(run.AllSections().empty());
  }
}

}  // namespace
