/*
 * Checks the EndedLeases deliverable against contracts terminated in January 2026. Contratos()
 * builds the shared script from the listing fixture's Base(), Contrato and Versao helpers, with
 * rows in and out of the window and in two offices. EndedLeasesTest gives its base template the
 * deliverable name, that script and the default window, and NoEscritorio sets the office as a host
 * variable rather than a form parameter. A fixture test owns one database; the owner test is a
 * plain TEST that builds a fresh TestDatabase for each case, so the scripts that change owner
 * links never leak into other cases.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "contract_listings_fixture.h"

using namespace listagens;

namespace {

// Terminated between 01/01/2026 and 31/01/2026.
std::string Contratos() {
  // Contracts 15 and 16 must stay out: one ends a day after the window, the other is not
  // terminated. Contract 18 belongs to office 2 and appears only when the host variable selects
  // that office.
  return Base() +
         // Two responsible owners; the latest version's amounts.
         Contrato(12, 100, 20, 1, "'2026-01-15'") +
         Versao(12, 1, {{"VLRALUGUEL", "1000"}, {"VLRTAXADMIN", "100"}}) +
         Versao(12, 2, {{"VLRALUGUEL", "1100"}, {"VLRTAXADMIN", "110"}}) +
         Contrato(13, 102, 21, 1, "'2026-01-31'") +
         Versao(13, 1, {{"VLRALUGUEL", "1500"}, {"VLRTAXADMIN", "150"}}) +
         // A property without an address row is listed all the same.
         Contrato(14, 103, 22, 1, "'2026-01-20'") + Versao(14, 1, {{"VLRALUGUEL", "1"}}) +
         // Out: terminated after the window; active.
         Contrato(15, 101, 22, 1, "'2026-02-01'") + Versao(15, 1, {{"VLRALUGUEL", "1"}}) +
         Contrato(16, 101, 21, 0, "'2026-01-10'") + Versao(16, 1, {{"VLRALUGUEL", "1"}}) +
         // Office 2.
         Contrato(18, 102, 22, 1, "'2026-01-20'", 2) +
         Versao(18, 1, {{"VLRALUGUEL", "3000"}, {"VLRTAXADMIN", "300"}}, 2);
}

class EndedLeasesTest : public ListagemTest<EndedLeasesTest> {
 public:
  static constexpr const char* kDeliverable = "EndedLeases";
  static std::string Fixture() { return Contratos(); }
  static rrtest::Params Params() { return {{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/01/2026"}}; }

  // A run whose host variable pCodigoEscrit is `escritorio`.
  static rrtest::ReportRun NoEscritorio(const char* escritorio, const rrtest::Params& extra = {}) {
    // The office goes in as the host variable pCodigoEscrit, apart from any form parameters in
    // `extra`, so a test can give the two different values.
    return Run(extra, [&](host::RunOptions& o) { o.vars.emplace_back("pCodigoEscrit", escritorio); });
  }
};

TEST_F(EndedLeasesTest, ListsContractsTerminatedInTheWindowWithTheirLatestAmounts) {
  auto run = NoEscritorio("1", {{"pOrdenar", "2"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Contract 12 appears twice because property 100 has two responsible owners, 10 and 11, and each
  // gets a line.
  EXPECT_EQ(Coluna(run, "pContrato"), (std::vector<std::string>{"12", "12", "13", "14"}));
  const auto linhas = run.Sections(8);
  ASSERT_EQ(linhas.size(), 4u);

  const auto& ana = linhas[0];
  EXPECT_EQ(rrtest::Value(ana, "pContrato"), "12        ");
  // Fields are padded to fixed widths: the contract to 10 characters, the termination date to 20,
  // the names to 50.
  EXPECT_EQ(rrtest::Value(ana, "pRescisao"), Pad("15/01/2026", 20));
  // No owner mark, no trailing blank before the padding.
  EXPECT_EQ(rrtest::Value(ana, "pProprietario"), Pad("10 - Ana Proprietária", 50));
  EXPECT_EQ(rrtest::Value(ana, "pInquilino"), Pad("20 - João Inquilino", 50));
  EXPECT_EQ(rrtest::Value(ana, "pImovel"), std::string("100 - ") + kEndereco100);
  EXPECT_EQ(rrtest::Value(ana, "pAluguel"), "1.100,00");
  EXPECT_EQ(rrtest::Value(ana, "pTxAdm"), "110,00");
  EXPECT_EQ(rrtest::Value(linhas[1], "pProprietario"), Pad("11 - Bruno Sócio", 50));
  // Property 103 has no address row, so its address parts print empty around their separators,
  // with only the 300 left.
  EXPECT_EQ(rrtest::Value(linhas[3], "pImovel"), Pad("103 - , 300   - ", 50));

  // The totals include the duplicated line of contract 12: rent 1100 + 1100 + 1500 + 1 = 3701,00
  // over 4 lines gives 925,25, and the fee 110 + 110 + 150 + 0 = 370,00 gives 92,50.
  EXPECT_EQ(run.Final("pTotalQuanti"), "         4");
  EXPECT_EQ(run.Final("pTotalAluguel"), "3.701,00");
  EXPECT_EQ(run.Final("pMedAluguel"), "925,25");
  EXPECT_EQ(run.Final("pTotalTxAdmin"), "370,00");
  EXPECT_EQ(run.Final("pMedTxAdmin"), "92,50");
}

// A contract is listed once per current responsible owner of its property
// (property 100 has two, 10 and 11), never under a former owner whose link
// ended; a property left without a current responsible owner lists it once,
// under its one owner.
TEST(EndedLeasesOwners, OneLinePerCurrentResponsibleOwnerNeverAFormerOne) {
  struct Caso {
    const char* forma;
    const char* links;  // script over property 100's owner links
    std::vector<std::string> linhas;  // "contract|owner", sorted
  };
  const Caso casos[] = {
      {"two current responsible owners",
       "",
       {"12|10 - Ana Proprietária", "12|11 - Bruno Sócio", "13|12 - Carla Dona", "14|13 - Décio Herdeiro"}},
      {"one of them ended",
       "UPDATE IMOVELPESSOA SET BAIXA = 1, DTBAIXA = '2025-12-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 100 "
       "AND CODIGOPESSOAFIN = 10;",
       {"12|11 - Bruno Sócio", "13|12 - Carla Dona", "14|13 - Décio Herdeiro"}},
      {"both ended, a current co-owner",
       "UPDATE IMOVELPESSOA SET BAIXA = 1, DTBAIXA = '2025-12-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 100;\n"
       "INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) "
       "VALUES (1, 100, 13, 1, 0);",
       {"12|13 - Décio Herdeiro", "13|12 - Carla Dona", "14|13 - Décio Herdeiro"}},
      {"no responsible owner", "UPDATE IMOVELPESSOA SET RESPONSAVEL = 0 WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 100;",
       {"12|10 - Ana Proprietária", "13|12 - Carla Dona", "14|13 - Décio Herdeiro"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma);
    // The trailing newline ends the case's script so it does not run into anything appended after
    // it.
    const TestDatabase db(Contratos() + c.links + "\n");
    const auto run = rrtest::RunDeliverable(
        "EndedLeases", db.Path(), {{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/01/2026"}},
        [](host::RunOptions& o) { o.vars.emplace_back("pCodigoEscrit", "1"); });
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const std::vector<std::string> contratos = Coluna(run, "pContrato");
    const std::vector<std::string> donos = Coluna(run, "pProprietario");
    std::vector<std::string> linhas;
    for (size_t i = 0; i < contratos.size(); ++i) linhas.push_back(contratos[i] + "|" + donos[i]);
    // Lines are sorted before comparing, so the check ignores the report's own order.
    std::sort(linhas.begin(), linhas.end());
    EXPECT_EQ(linhas, c.linhas);
  }
}

TEST_F(EndedLeasesTest, HeadingNamesTheOfficeOfTheRowsNotTheFormParameter) {
  struct Caso {
    const char* variavel;
    const char* parametro;
    std::vector<std::string> contratos;
    const char* empresa;
  };
  const Caso casos[] = {
      {"1", "2", {"12", "12", "13", "14"}, "Imobiliária Exemplo"},
      {"2", "1", {"18"}, "Escritório Sul"},
  };
  for (const Caso& c : casos) {
    // The form parameter names the other office each time, so rows and heading must follow the
    // host variable: office 1 lists contracts 12 to 14, and office 2 lists only 18.
    auto run = NoEscritorio(c.variavel, {{"pCodigoEscrit", c.parametro}, {"pOrdenar", "1"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    std::vector<std::string> contratos = Coluna(run, "pContrato");
    std::sort(contratos.begin(), contratos.end());
    EXPECT_EQ(contratos, c.contratos) << c.variavel;
    EXPECT_EQ(run.Final("pNomeEmpresa"), c.empresa);
  }
}

TEST_F(EndedLeasesTest, HostVariableThatIsNotANumberQueriesOfficeZero) {
  // A run with no host variable, and one with "um", both finish without error yet print no
  // section.
  EXPECT_TRUE(Run().AllSections().empty());
  auto run = NoEscritorio("um");
  EXPECT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.AllSections().empty());
}

TEST_F(EndedLeasesTest, WindowDatesAreStrict) {
  // A date written with dashes fails as EnParam, and nothing is printed before the failure.
  auto run = NoEscritorio("1", {{"pDataFinal", "31-01-2026"}});
  EXPECT_EQ(run.ErrorClass(), "EnParam");
  EXPECT_EQ(run.ErrorMessage(), "'31-01-2026' não é uma data válida");
  EXPECT_TRUE(run.AllSections().empty());
}

}  // namespace
