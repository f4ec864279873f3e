/*
 * Runs the RevisedLeases deliverable end to end on office 1's January 2026 window and checks what
 * it lists. Contratos appends to Base() the contracts and lease versions that exercise each rule.
 * RevisedLeasesTest hands ListagemTest the deliverable name, that database and the default
 * parameters, and each test passes to Run only the entries it changes. The checks read the owner
 * rows of section 8, the final count of section 9, or an EnParam failure that leaves no section
 * printed; the last test builds its own database so it can add one contract.
 */
#include <gtest/gtest.h>

#include "contract_listings_fixture.h"

using namespace listagens;

namespace {

// Window 01/01/2026 to 31/01/2026 of office 1.
std::string Contratos() {
  // Contrato's first three arguments are contract, property and tenant, as the listed rows show;
  // Versao adds one numbered lease version with the columns given. Contracts 12 to 14 are expected
  // in the listing and 15 to 17 are not.
  return Base() +
         // Adjusted twice in the window and once after it: the later version
         // of the window is listed, once per responsible owner.
         Contrato(12, 100, 20) +
         Versao(12, 1, {{"DTREAJUST", "'2026-01-05'"}, {"VLRALUGUEL", "1100"}, {"VALORREAJUST", "100"},
                        {"REAJUST", "10"}, {"PERIODOREAJUST", "5"}}) +
         Versao(12, 2, {{"DTREAJUST", "'2026-01-20'"}, {"VLRALUGUEL", "1200"}, {"VALORREAJUST", "100"},
                        {"REAJUST", "9.09"}, {"PERIODOREAJUST", "5"}}) +
         Versao(12, 3, {{"DTREAJUST", "'2026-03-10'"}, {"VLRALUGUEL", "1300"}, {"PERIODOREAJUST", "5"}}) +
         // Active although it carries a termination date; Carla's link is
         // not responsible, Décio's is.
         Contrato(13, 101, 21, 0, "'2026-02-05'") +
         Versao(13, 1, {{"DTREAJUST", "'2026-01-15'"}, {"VLRALUGUEL", "2000.50"}, {"VALORREAJUST", "150.25"},
                        {"REAJUST", "8.12"}}) +
         // Tenant without a phone; last day of the window.
         Contrato(14, 102, 22) +
         Versao(14, 1, {{"DTREAJUST", "'2026-01-31'"}, {"VLRALUGUEL", "1234567.80"}, {"VALORREAJUST", "0"},
                        {"REAJUST", "0"}, {"PERIODOREAJUST", "2"}}) +
         // Out: terminated, adjusted before the window, another office.
         Contrato(15, 102, 20, 1, "'2026-01-25'") + Versao(15, 1, {{"DTREAJUST", "'2026-01-10'"}}) +
         Contrato(16, 101, 20) + Versao(16, 1, {{"DTREAJUST", "'2025-12-31'"}}) +
         Contrato(17, 102, 20, 0, "NULL", 2) + Versao(17, 1, {{"DTREAJUST", "'2026-01-10'"}}, 2);
}

class RevisedLeasesTest : public ListagemTest<RevisedLeasesTest> {
 public:
  static constexpr const char* kDeliverable = "RevisedLeases";
  static std::string Fixture() { return Contratos(); }
  // These are the defaults for every Run of this class and for the standalone test at the end,
  // which extends them through Com.
  static rrtest::Params Params() {
    return {{"pCodigoEscrit", "1"}, {"pDataVencimento", "01/01/2026"}, {"pDataVencimentoFinal", "31/01/2026"}};
  }
};

// Contract 12 prints twice, once for owner 10 and once for owner 11, both from version 2 of
// 20/01/2026; version 3 of 10/03/2026 falls after the window. That gives four rows from three
// contracts.
TEST_F(RevisedLeasesTest, ListsTheLatestVersionAdjustedInTheWindowOncePerResponsibleOwner) {
  auto run = Run({{"pOrdenar", "2"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Coluna(run, "pContrato"), (std::vector<std::string>{"12", "12", "14", "13"}));
  EXPECT_EQ(Coluna(run, "pContratoLocacao"), (std::vector<std::string>{"2", "2", "1", "1"}));
  const auto linhas = run.Sections(8);
  ASSERT_EQ(linhas.size(), 4u);
  // The mark follows one blank of the owner text and two of its own.
  EXPECT_EQ(rrtest::Value(linhas[0], "pProprietario"), Pad("10 - Ana Proprietária   (*)", 50));
  EXPECT_EQ(rrtest::Value(linhas[1], "pProprietario"), Pad("11 - Bruno Sócio   (*)", 50));
  // Carla's row on contract 14 carries no mark, so only the owner text's own trailing blank comes
  // before the padding.
  EXPECT_EQ(rrtest::Value(linhas[2], "pProprietario"), Pad("12 - Carla Dona ", 50));
  EXPECT_EQ(rrtest::Value(linhas[3], "pProprietario"), Pad("13 - Décio Herdeiro   (*)", 50));
  EXPECT_EQ(rrtest::Value(linhas[0], "pNomeEmpresa"), "Imobiliária Exemplo");
  EXPECT_EQ(run.SectionNumbers().back(), 9);
  EXPECT_EQ(run.Sections(9).size(), 1u);
  // The total counts rows, not contracts: it is 4 although contract 12 appears twice, and it is
  // padded to ten characters.
  EXPECT_EQ(run.Final("pTotContratos"), "4         ");
}

TEST_F(RevisedLeasesTest, RowShowsAmountsPhoneAndPeriodTexts) {
  auto run = Run({{"pOrdenar", "4"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const auto linhas = run.Sections(8);
  ASSERT_EQ(linhas.size(), 4u);

  // Under option 4 contract 12 comes first, 13 third and 14 fourth, and the indexes below rely on
  // that order.
  const auto& joao = linhas[0];
  EXPECT_EQ(rrtest::Value(joao, "pContrato"), Pad("12", 50));
  EXPECT_EQ(rrtest::Value(joao, "pContratoLocacao"), Pad("2", 50));
  EXPECT_EQ(rrtest::Value(joao, "pInquilino"), Pad("20 - João Inquilino", 50));
  EXPECT_EQ(rrtest::Value(joao, "pImovel"), std::string("100 - ") + kEndereco100);
  // The first contact of kind 0 to 4 in ascending kind.
  EXPECT_EQ(rrtest::Value(joao, "pFoneInqui"), Pad("(41) 3333-1111", 50));
  // PERIODOREAJUST 5 prints as Anual and 2 as Trimestral; contract 13 sets no period and gets
  // nothing after the dash.
  EXPECT_EQ(rrtest::Value(joao, "pDataReajus"), Pad("20/01/2026 - Anual", 50));
  EXPECT_EQ(rrtest::Value(joao, "pValorAluguel"), "1.200,00");
  EXPECT_EQ(rrtest::Value(joao, "pValorAluguelAnterior"), "1.100,00");
  EXPECT_EQ(rrtest::Value(joao, "pValorPercentReajustado"), "9,09");
  EXPECT_FALSE(rrtest::Has(joao, "pDataBaixa"));

  const auto& marcia = linhas[2];
  EXPECT_EQ(rrtest::Value(marcia, "pDataBaixa"), "05/02/2026");
  EXPECT_EQ(rrtest::Value(marcia, "pFoneInqui"), Pad(" (41) 3222-0000 ", 50));
  EXPECT_EQ(rrtest::Value(marcia, "pDataReajus"), Pad("15/01/2026 - ", 50));
  EXPECT_EQ(rrtest::Value(marcia, "pValorAluguel"), "2.000,50");
  // Contract 13 has no earlier version, and its previous rent is 2.000,50 less VALORREAJUST 150,25
  // = 1.850,25.
  EXPECT_EQ(rrtest::Value(marcia, "pValorAluguelAnterior"), "1.850,25");

  // The row after a termination date clears it; no contact gives blanks.
  const auto& ze = linhas[3];
  EXPECT_FALSE(rrtest::Has(ze, "pDataBaixa"));
  EXPECT_EQ(rrtest::Value(ze, "pFoneInqui"), std::string(50, ' '));
  EXPECT_EQ(rrtest::Value(ze, "pDataReajus"), Pad("31/01/2026 - Trimestral", 50));
  EXPECT_EQ(rrtest::Value(ze, "pValorAluguel"), "1.234.567,80");
}

// Contract 13 is the only row with a termination date (05/02/2026), and it comes after the three
// rows without one.
TEST_F(RevisedLeasesTest, SortOptionSevenOrdersByTerminationDate) {
  auto run = Run({{"pOrdenar", "7"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const auto contratos = Coluna(run, "pContrato");
  ASSERT_EQ(contratos.size(), 4u);
  EXPECT_EQ(contratos.back(), "13");
}

TEST_F(RevisedLeasesTest, InclusionFiltersNarrowTheRows) {
  struct Caso {
    const char* parametro;
    const char* texto;
    std::vector<std::string> contratos;
  };
  const Caso casos[] = {
      {"pCodigoProprietario", "11", {"12"}},
      {"pCodigoProprietario", "12", {"14"}},  // not responsible on 101
      {"pCodigoInquilino", "21..22", {"13", "14"}},
      {"pCodigoImovel", "100; 102", {"12", "12", "14"}},
  };
  for (const Caso& c : casos) {
    // Each case adds one filter to the defaults, and option 3 fixes the order of the expected
    // lists. Lists use ';' and ranges use '..'; property 100 still yields contract 12 once per
    // owner.
    auto run = Run({{c.parametro, c.texto}, {"pOrdenar", "3"}});
    ASSERT_TRUE(run.Ok()) << c.parametro << ": " << run.ErrorMessage();
    EXPECT_EQ(Coluna(run, "pContrato"), c.contratos) << c.parametro << "=" << c.texto;
  }
}

TEST_F(RevisedLeasesTest, StrictOfficeAndDatesFailBeforeAnythingPrints) {
  struct Caso {
    const char* parametro;
    const char* texto;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"pCodigoEscrit", "", "'' não é um valor inteiro válido"},
      {"pCodigoEscrit", "1a", "'1a' não é um valor inteiro válido"},
      {"pDataVencimento", "32/01/2026", "'32/01/2026' não é uma data válida"},
      {"pDataVencimentoFinal", "", "'' não é uma data válida"},
  };
  for (const Caso& c : casos) {
    // Each bad office or date ends the run with status 1 and an EnParam error that names the
    // parameter, before any section prints.
    auto run = Run({{c.parametro, c.texto}});
    EXPECT_EQ(run.ExitStatus(), 1) << c.parametro;
    EXPECT_EQ(run.ErrorClass(), "EnParam") << c.parametro;
    EXPECT_EQ(run.ErrorParam(), c.parametro);
    EXPECT_EQ(run.ErrorMessage(), c.mensagem);
    EXPECT_TRUE(run.AllSections().empty()) << c.parametro;
  }
}

// A contract whose property has no address row (103) is listed all the
// same, with the address parts it has.
TEST(RevisedLeasesWithoutAddress, APropertyWithoutAnAddressIsListed) {
  // Contract 18 on property 103 is not in the class fixture, so this test builds its own
  // TestDatabase and runs the deliverable on its path directly.
  const TestDatabase db(Contratos() + Contrato(18, 103, 22) +
                        Versao(18, 1, {{"DTREAJUST", "'2026-01-12'"}, {"VLRALUGUEL", "700"}, {"PERIODOREAJUST", "5"}}));
  const auto run = rrtest::RunDeliverable("RevisedLeases", db.Path(),
                                          Com(RevisedLeasesTest::Params(), {{"pCodigoImovel", "103"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Coluna(run, "pContrato"), (std::vector<std::string>{"18"}));
  // With no address row, the text keeps the code and the separators around whatever address parts
  // are present, padded to 50.
  EXPECT_EQ(rrtest::Value(run.Sections(8).at(0), "pImovel"), Pad("103 - , 300   - ", 50));
  EXPECT_EQ(rrtest::Value(run.Sections(8).at(0), "pValorAluguel"), "700,00");
  EXPECT_EQ(run.Final("pTotContratos"), "1         ");
}

}  // namespace
