// OwnerTenantForecastList end to end: the receipts the receipt run would
// make for March and April 2026, tenant side, on a fresh database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "two_column_fixture.h"

namespace {

using duascolunas::Celulas;
using duascolunas::Pad;
using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

// Stored charges (in this order): property 100 in March IPTU 150,25,
// condominium 300 and the long-named discount 50; in April condominium 300
// and IPTU 150,25; property 101 in March condominium 200.
std::string Previsao() {
  return duascolunas::Base() + R"sql(
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO) VALUES (1, 1, 100, 3, '2026-03-01', 150.25);
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO) VALUES (1, 2, 100, 4, '2026-03-01', 300);
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO) VALUES (1, 3, 100, 20, '2026-03-01', 50);
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO) VALUES (1, 4, 100, 4, '2026-04-01', 300);
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO) VALUES (1, 5, 100, 3, '2026-04-01', 150.25);
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO) VALUES (1, 6, 101, 4, '2026-03-01', 200);
)sql";
}

class OwnerTenantForecastListTest : public rrtest::DeliverableTest {
 protected:
  OwnerTenantForecastListTest() : DeliverableTest("OwnerTenantForecastList", Previsao()) {}

  ReportRun Rodar(const Params& extra = {}) const {
    return Run(rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/03/2026"}, {"pCompetFinal", "30/04/2026"}}, extra));
  }
};

// Cells of one printed row: code, description, amount and mark of each.

const Ints kResumo = {13, 14, 14, 14, 14, 8, 14};

Ints Com(Ints corpo, const Ints& fim) {
  corpo.insert(corpo.begin(), 1);
  corpo.insert(corpo.end(), fim.begin(), fim.end());
  return corpo;
}

TEST_F(OwnerTenantForecastListTest, AnalyticInGenerationOrderPrintsEachReceiptWithItsMonthAndBlock) {
  ReportRun run = Rodar();
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Each month repeats the groups: 4, 2, 3 and 1 entries.
  EXPECT_EQ(run.SectionNumbers(), Com({8, 9, 15, 10, 10, 11, 12, 8, 9, 15, 10, 11, 12,  //
                                       8, 9, 15, 10, 10, 11, 12, 8, 9, 15, 10, 11, 12},
                                      kResumo));
  EXPECT_EQ(run.Final("pDataCompetencia"), "03/2026 a 04/2026");
  EXPECT_EQ(run.Final("pNomeEmpresa"), "Imobiliária Exemplo");

  const auto cabecalhos = run.Sections(8);
  EXPECT_EQ(rrtest::Value(cabecalhos[0], "pProprietario"), Pad("00010 - Ana Proprietária (*)", 50));
  EXPECT_EQ(rrtest::Value(cabecalhos[0], "pInquilino"), Pad("00020 - João Inquilino", 50));
  EXPECT_EQ(rrtest::Value(cabecalhos[0], "pImovel"), std::string("100 - ") + duascolunas::kEndereco100);
  // One owner link: no mark, the blank before it stays.
  EXPECT_EQ(rrtest::Value(cabecalhos[1], "pProprietario"), Pad("00011 - Bruno Sócio ", 50));
  EXPECT_EQ(rrtest::Value(cabecalhos[1], "pImovel"), std::string("101 - ") + duascolunas::kEndereco101);

  const auto recibo = run.Sections(9)[0];
  EXPECT_EQ(rrtest::Value(recibo, "pRecibo"), "00000");
  EXPECT_EQ(rrtest::Value(recibo, "pDtRepasse"), "15/03/2026");
  EXPECT_EQ(rrtest::Value(recibo, "pIndiceReajuste"), "IGP-M");
  EXPECT_EQ(rrtest::Value(recibo, "pUltimoReajuste"), "01/02/2026");
  EXPECT_EQ(rrtest::Value(recibo, "pPeriodo"), "Anual");
  EXPECT_EQ(rrtest::Value(run.Sections(9)[1], "pPeriodo"), "Trimestral");
  EXPECT_EQ(rrtest::Value(run.Sections(9)[1], "pUltimoReajuste"), "");

  EXPECT_EQ(run.Values(15, "pCompetencia"), (Strings{"Competência: 03/2026", "Competência: 03/2026",
                                                     "Competência: 04/2026", "Competência: 04/2026"}));

  const auto linhas = run.Sections(10);
  ASSERT_EQ(linhas.size(), 6u);
  EXPECT_EQ(Celulas(linhas[0]), (Strings{"0001 - ", Pad("Aluguel", 50), "1.200,00", " (+)",  //
                                         "0003 - ", Pad("IPTU", 50), "150,25", " (+)"}));
  // A description longer than 50 characters shows whole in its cell.
  EXPECT_EQ(Celulas(linhas[1]), (Strings{"0004 - ", Pad("Condomínio", 50), "300,00", " (+)",  //
                                         "0020 - ", duascolunas::kDescricaoLonga, "50,00", " (-)"}));
  // An odd group's last row: the second cell is cleared.
  EXPECT_EQ(Celulas(linhas[4]), (Strings{"0003 - ", Pad("IPTU", 50), "150,25", " (+)", "", "", "", ""}));
  EXPECT_EQ(Celulas(linhas[5]), (Strings{"0001 - ", Pad("Aluguel", 50), "800,00", " (+)", "", "", "", ""}));

  EXPECT_EQ(duascolunas::Bloco(run.Sections(11)[0]),
            (Strings{"05/03/2026", "1.100,00 (+)", "10/03/2026", "1.200,00 (+)", "11/03/2026", "1.320,00 (+)"}));

  EXPECT_EQ(run.Values(14, "pTotalizadoDescEvento"),
            (Strings{Pad("0001 - Aluguel", 50), Pad("0003 - IPTU", 50), Pad("0004 - Condomínio", 50),
                     std::string("0020 - ") + duascolunas::kDescricaoLonga50, Pad("Total Geral", 50)}));
  EXPECT_EQ(run.Values(14, "pTotalizadoVlrEv"),
            (Strings{"4.000,00 (+)", "300,50 (+)", "800,00 (+)", "50,00 (-)", "5.050,50 (+)"}));
  // The separator before the grand total clears the header texts.
  const auto separador = run.Sections(8).back();
  EXPECT_FALSE(rrtest::Has(separador, "pProprietario"));
  EXPECT_FALSE(rrtest::Has(separador, "pImovel"));
}

// Property 100's responsible owner Ana, co-owner Bruno: each forecast month
// names the owner of that month and marks the property only while both
// links are current in it, whatever day the forecast is printed on: an
// owner change between the months starts a new heading.
TEST(OwnerTenantForecastListOwners, EachMonthNamesTheOwnersOfThatMonth) {
  const std::string ana = Pad("00010 - Ana Proprietária (*)", 50);
  const std::string bruno = Pad("00011 - Bruno Sócio ", 50);
  const struct {
    const char* baixa;
    Strings donos;  // the headings
  } casos[] = {
      {"BAIXA = 1, DTBAIXA = '2025-12-31'", {bruno}},
      {"DTBAIXA = '2025-12-31'", {bruno}},
      // Ended in March: still March's owner, not April's.
      {"BAIXA = 1, DTBAIXA = '2026-03-31'", {ana, bruno}},
      // A link is current on its last day, flagged or not.
      {"DTBAIXA = '2026-03-01'", {ana, bruno}},
      // An end still to come is no end.
      {"BAIXA = 1, DTBAIXA = '2026-04-01'", {ana}},
      // Flagged without an end: not current.
      {"BAIXA = 1", {bruno}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.baixa);
    const TestDatabase db(Previsao() + "UPDATE IMOVELPESSOA SET " + c.baixa +
                          " WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 100 AND CODIGOPESSOAFIN = 10;\n");
    const ReportRun run = rrtest::RunDeliverable(
        "OwnerTenantForecastList", db.Path(),
        {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/03/2026"}, {"pCompetFinal", "30/04/2026"},
         {"pCodigoImovel", "100"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings donos;
    for (const std::string& dono : run.Values(8, "pProprietario"))
      if (!dono.empty()) donos.push_back(dono);
    EXPECT_EQ(donos, c.donos);
  }
}

TEST_F(OwnerTenantForecastListTest, SortedByTenantAMonthChangeInsideAGroupPrintsAnEmptyMonthLine) {
  ReportRun run = Rodar({{"pOrdenar", "3"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), Com({8, 9, 15, 10, 10, 11, 15, 15, 10, 10, 11, 12,  //
                                       8, 9, 15, 10, 11, 15, 15, 10, 11, 12},
                                      kResumo));
  EXPECT_EQ(run.Values(15, "pCompetencia"), (Strings{"Competência: 03/2026", "", "Competência: 04/2026",
                                                     "Competência: 03/2026", "", "Competência: 04/2026"}));
  // April of property 100: rows ordered by event code.
  const auto linhas = run.Sections(10);
  EXPECT_EQ(rrtest::Value(linhas[2], "pCodigoEvento1"), "0001 - ");
  EXPECT_EQ(rrtest::Value(linhas[2], "pCodigoEvento2"), "0003 - ");
  EXPECT_EQ(rrtest::Value(linhas[3], "pCodigoEvento1"), "0004 - ");
}

TEST_F(OwnerTenantForecastListTest, SyntheticMergesTheMonthsOfAnEventWithoutMonthLinesOrBlocks) {
  ReportRun run = Rodar({{"pAnaliticoSintetico", "2"}, {"pOrdenar", "3"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), Com({8, 9, 10, 10, 12, 8, 9, 10, 12}, kResumo));
  const auto linhas = run.Sections(10);
  EXPECT_EQ(Celulas(linhas[0]), (Strings{"0001 - ", Pad("Aluguel", 50), "2.400,00", " (+)",  //
                                         "0003 - ", Pad("IPTU", 50), "300,50", " (+)"}));
  EXPECT_EQ(Celulas(linhas[2]), (Strings{"0001 - ", Pad("Aluguel", 50), "1.600,00", " (+)",  //
                                         "0004 - ", Pad("Condomínio", 50), "200,00", " (+)"}));
  EXPECT_EQ(run.Values(14, "pTotalizadoVlrEv").back(), "5.050,50 (+)");
}

// An office that names the tenant's rent event lists the tenant's rent
// under it; the owners' rent event stays on the owner side.
TEST_F(OwnerTenantForecastListTest, TheTenantsRentUsesTheOfficesTenantRentEvent) {
  db_.Exec(R"sql(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (2, 'Aluguel do locatário', 1, 0);
UPDATE EMPRESACONFIGURACAO SET CODIGOEVENTOINQ = 2 WHERE CODIGOESCRIT = 1;
)sql");
  ReportRun run = Rodar({{"pAnaliticoSintetico", "2"}, {"pOrdenar", "3"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Celulas(run.Sections(10).at(0)), (Strings{"0002 - ", Pad("Aluguel do locatário", 50), "2.400,00", " (+)",  //
                                                      "0003 - ", Pad("IPTU", 50), "300,50", " (+)"}));
  EXPECT_EQ(run.Values(14, "pTotalizadoDescEvento").front(), Pad("0002 - Aluguel do locatário", 50));
}

TEST_F(OwnerTenantForecastListTest, SelectionsOfTenantAndPropertyKeepOnlyTheirEntries) {
  struct Caso {
    Params params;
    Strings imoveis;
  };
  const Caso casos[] = {
      {{{"pCodigoInquilino", "21"}}, {Pad(std::string("101 - ") + duascolunas::kEndereco101, 50)}},
      {{{"pCodigoImovel", "100"}, {"pOrdenar", "1"}}, {std::string("100 - ") + duascolunas::kEndereco100}},
      {{{"pCodigoImovel", "100..101"}, {"pCodigoInquilino", "20; 30..40"}, {"pOrdenar", "5"}},
       {std::string("100 - ") + duascolunas::kEndereco100}},
  };
  for (const Caso& c : casos) {
    ReportRun run = Rodar(c.params);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings imoveis = run.Values(8, "pImovel");
    imoveis.pop_back();  // the separator before the grand total
    EXPECT_EQ(imoveis, c.imoveis) << c.params[0].second;
  }
}

// Contract 502's version has no adjustment index: the lease data is found
// all the same, with an empty index. Once the property's owner link is gone
// the lookup finds no row, and the lease columns are empty.
TEST_F(OwnerTenantForecastListTest, AContractWithoutLeaseDataIsListedWithEmptyLeaseColumns) {
  db_.Exec(duascolunas::kContrato502);
  ReportRun semIndice = Rodar({{"pCodigoImovel", "102"}, {"pCompetFinal", "31/03/2026"}});
  ASSERT_TRUE(semIndice.Ok()) << semIndice.ErrorMessage();
  EXPECT_EQ(rrtest::Value(semIndice.Sections(8)[0], "pProprietario"), Pad("00010 - Ana Proprietária ", 50));
  EXPECT_EQ(rrtest::Value(semIndice.Sections(8)[0], "pImovel"), "102 - Rua das Flores, 7 Bloco A  - Centro - Curitiba/PR");
  EXPECT_FALSE(rrtest::Has(semIndice.Sections(9)[0], "pIndiceReajuste"));
  EXPECT_EQ(rrtest::Value(semIndice.Sections(10)[0], "pEventoTotal1"), "500,00");

  db_.Exec("DELETE FROM IMOVELPESSOA WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 102;");
  ReportRun run = Rodar({{"pCodigoImovel", "102"}, {"pCompetFinal", "31/03/2026"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const auto cabecalho = run.Sections(8)[0];
  EXPECT_EQ(rrtest::Value(cabecalho, "pProprietario"), Pad("00000 -  ", 50));
  EXPECT_EQ(rrtest::Value(cabecalho, "pInquilino"), Pad("00021 - Márcia Locatária", 50));
  EXPECT_EQ(rrtest::Value(cabecalho, "pImovel"), Pad("102 - ", 50));
  EXPECT_FALSE(rrtest::Has(run.Sections(9)[0], "pIndiceReajuste"));
  EXPECT_EQ(rrtest::Value(run.Sections(10)[0], "pEventoTotal1"), "500,00");
  // No contract configuration: the receipt has no dates, and none shows.
  EXPECT_EQ(rrtest::Value(run.Sections(9)[0], "pDtRepasse"), Pad("", 10));
  const Strings bloco = duascolunas::Bloco(run.Sections(11)[0]);
  EXPECT_EQ((Strings{bloco[0], bloco[2], bloco[4]}), (Strings{"", "", ""}));
}

// The owner mark counts the links of the row's own office: another office's
// link on the same property code marks nothing.
TEST_F(OwnerTenantForecastListTest, OwnerMarkCountsTheOfficesOwnLinksOnly) {
  db_.Exec(duascolunas::OutroEscritorio());
  ReportRun run = Rodar({{"pOrdenar", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  Strings proprietarios = run.Values(8, "pProprietario");
  proprietarios.pop_back();  // the separator before the grand total
  EXPECT_EQ(proprietarios, (Strings{Pad("00010 - Ana Proprietária (*)", 50), Pad("00011 - Bruno Sócio ", 50)}));
}

// Accrual months sort by year and month: a period across a year end lists
// November and December before January.
TEST_F(OwnerTenantForecastListTest, AccrualMonthsSortByYearAndMonth) {
  ReportRun run = Rodar({{"pCodigoImovel", "101"}, {"pCompetInicial", "01/11/2025"}, {"pCompetFinal", "28/02/2026"},
                         {"pOrdenar", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(15, "pCompetencia"),
            (Strings{"Competência: 11/2025", "", "Competência: 12/2025", "", "Competência: 01/2026", "",
                     "Competência: 02/2026"}));
}

TEST_F(OwnerTenantForecastListTest, BadParametersStopTheRunBeforeAnythingPrints) {
  duascolunas::VerificarFalhas([this](const Params& p) { return Rodar(p); }, {
      {{{"pCompetInicial", "01/05/2026"}}, "A competência inicial não pode ser maior que a competência final."},
      {{{"pCompetFinal", "abril"}}, "'abril' não é uma data válida", "pCompetFinal"},
      {{{"pOrdenar", "x"}},
       "Opção inválida: 'x'. Informe 1 (Código do proprietário), 2 (Nome do proprietário), 3 (Código "
       "do inquilino), 4 (Nome do inquilino), 5 (Imóvel), 6 (Endereço) ou 7 (Recibo).",
       "pOrdenar"},
  });
  // The calendar ends on 31/12/9999 and each month needs the next one's
  // start: a period reaching December 9999 is refused before any work.
  for (const char* inicial : {"01/11/9999", "01/12/9999"}) {
    SCOPED_TRACE(inicial);
    const ReportRun run = Rodar({{"pCompetInicial", inicial}, {"pCompetFinal", "31/12/9999"}});
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), "pCompetFinal");
    EXPECT_EQ(run.ErrorMessage(), "Competência final além do último mês que se pode gerar: 11/9999.");
    EXPECT_TRUE(run.AllSections().empty());
  }
  const ReportRun ultimo = Rodar({{"pCompetInicial", "01/11/9999"}, {"pCompetFinal", "30/11/9999"}});
  ASSERT_TRUE(ultimo.Ok()) << ultimo.ErrorMessage();
  EXPECT_EQ(ultimo.Final("pDataCompetencia"), "11/9999 a 11/9999");
}

}  // namespace
