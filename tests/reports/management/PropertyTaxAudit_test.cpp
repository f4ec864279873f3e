// PropertyTaxAudit end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1, period 02/2026 to 06/2026. Listed postings:
//   500/1 tenant event "IPTU parcela", no payout event, 100,00 for 2026
//   500/2 tenant event "Condomínio", remark mentions iptu, 50,00 for 2026
//   600/1 both IPTU events, 200,00 from 2025 to 2027 (covers the period)
//   700/1 payout event "Repasse iptu" only, 30,00 in 03/2026
// Left out: 500/3 (no IPTU anywhere), 500/4 (2025 only), 600/2 (no event at
// all), 800/1 (the owner's link has ended), office 2's posting.
// Owners: 101 of 500, 700 and 800 (ended); 102 of 600; 103 co-owner of 500
// without responsibility. Only 500 and 700 have a tax registration.
const char* const kFixture = R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (80, 'IPTU parcela');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (81, 'Repasse iptu');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (82, 'Condomínio');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 700);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 800);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (2, 500);
INSERT INTO IMOVELDOC (CODIGOESCRIT, CODIGOIMOVEL, IPTUQUADRA, IPTULOTE, IPTUCODIGO)
  VALUES (1, 500, '12', '34', '123.456.789-0');
INSERT INTO IMOVELDOC (CODIGOESCRIT, CODIGOIMOVEL, IPTUQUADRA, IPTULOTE, IPTUCODIGO)
  VALUES (1, 700, '7', '8', '777.888.999-1');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL)
  VALUES (1, 500, 101, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL)
  VALUES (1, 500, 103, 1, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL)
  VALUES (1, 600, 102, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL)
  VALUES (1, 700, 101, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, DTBAIXA)
  VALUES (1, 800, 101, 1, 1, '2025-12-31');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL)
  VALUES (2, 500, 101, 1, 1);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, EVINQUILINO, EVREPASSE, DTINICIO, DTFIM, VLREVENTO, OBS)
  VALUES (1, 500, 1, 80, NULL, '2026-01-01', '2026-12-31', 100.00, NULL);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, EVINQUILINO, EVREPASSE, DTINICIO, DTFIM, VLREVENTO, OBS)
  VALUES (1, 500, 2, 82, NULL, '2026-01-01', '2026-12-31', 50.00, 'Cobrança do iptu atrasado');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, EVINQUILINO, EVREPASSE, DTINICIO, DTFIM, VLREVENTO, OBS)
  VALUES (1, 500, 3, 82, NULL, '2026-01-01', '2026-12-31', 70.00, 'Condomínio');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, EVINQUILINO, EVREPASSE, DTINICIO, DTFIM, VLREVENTO, OBS)
  VALUES (1, 500, 4, 80, NULL, '2025-01-01', '2025-12-31', 90.00, NULL);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, EVINQUILINO, EVREPASSE, DTINICIO, DTFIM, VLREVENTO, OBS)
  VALUES (1, 600, 1, 80, 81, '2025-01-01', '2027-12-31', 200.00, NULL);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, EVINQUILINO, EVREPASSE, DTINICIO, DTFIM, VLREVENTO, OBS)
  VALUES (1, 600, 2, NULL, NULL, '2026-01-01', '2026-12-31', 60.00, 'IPTU');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, EVINQUILINO, EVREPASSE, DTINICIO, DTFIM, VLREVENTO, OBS)
  VALUES (1, 700, 1, NULL, 81, '2026-03-01', '2026-03-31', 30.00, NULL);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, EVINQUILINO, EVREPASSE, DTINICIO, DTFIM, VLREVENTO, OBS)
  VALUES (1, 800, 1, 80, NULL, '2026-01-01', '2026-12-31', 40.00, NULL);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, EVINQUILINO, EVREPASSE, DTINICIO, DTFIM, VLREVENTO, OBS)
  VALUES (2, 500, 1, 80, NULL, '2026-01-01', '2026-12-31', 999.00, NULL);
)";

// The fixture SQL is built from two offices, three people and the posting data, so the "000101 -
// Bruno Ávila" seen in R1 and office 1's name in the header both come from here.
std::string Fixture() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Outra Imobiliária"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {103, "Édson Araújo"}}) + kFixture;
}

class PropertyTaxAuditTest : public rrtest::DeliverableTest {
 protected:
  // Every test starts from this plug-in and fixture; rows changed with db_.Exec in a test hold
  // only for that test's later runs.
  PropertyTaxAuditTest() : DeliverableTest("PropertyTaxAudit", Fixture()) {}

  // The period is 01/02/2026 to 01/06/2026 for office 1, printed as "02/2026 a 06/2026". Entries
  // in extra replace the defaults with the same key, as the 2030 period in
  // NothingInThePeriodPrintsNothing shows.
  static Params Periodo(const char* ordenar, const char* totalizar, Params extra = {}) {
    return rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/02/2026"}, {"pCompetFinal", "01/06/2026"},
         {"pOrdenar", ordenar}, {"pTotalizar", totalizar}}, extra);
  }

  // The lines as "R1 | R2 | R3 R4 R5 | R6 R7 R8", sorted: postings of one
  // owner (or property) come in no particular order.
  static Strings Linhas(const ReportRun& run) {
    // Each section 8 joins owner, property, the three tax registration fields and the three
    // amounts (original, tenant, payout). A property with no registration, such as 600, leaves
    // three blanks, giving "0600 |    |".
    Strings out;
    for (const auto& s : run.Sections(8))
      out.push_back(rrtest::Value(s, "R1") + " | " + rrtest::Value(s, "R2") + " | " + rrtest::Value(s, "R3") + " " +
                    rrtest::Value(s, "R4") + " " + rrtest::Value(s, "R5") + " | " + rrtest::Value(s, "R6") + " " +
                    rrtest::Value(s, "R7") + " " + rrtest::Value(s, "R8"));
    // Lines are sorted, so tests pin down the set of lines but not their print order; print order
    // is checked through Values(8, ...) instead.
    std::sort(out.begin(), out.end());
    return out;
  }

  // The totals (section 10) as "description original tenant payout".
  static Strings Totais(const ReportRun& run) {
    // These are left in print order, so a test also checks the order of the subtotals and that the
    // grand total comes last.
    Strings out;
    for (const auto& s : run.Sections(10))
      out.push_back(rrtest::Value(s, "pDscTotal") + " " + rrtest::Value(s, "pTotalVlrOriginal") + " " +
                    rrtest::Value(s, "pTotalVlrInquilino") + " " + rrtest::Value(s, "pTotalVlrRepasse"));
    return out;
  }
};

TEST_F(PropertyTaxAuditTest, ListsTheIptuPostingsWithOwnerSubtotals) {
  ReportRun run = Run(Periodo("1", "1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.103.0]");
  // When sorted by owner: a header, then 101's three lines, a subtotal (10) and 9, then 102's line
  // with its 10 and 9, and finally 11 followed by the grand total (10).
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 8, 8, 10, 9, 8, 10, 9, 11, 10}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pPeriodo"), "02/2026 a 06/2026");
  // Property 700's only event is the payout one, so its tenant amount is 0,00. Property 600
  // carries both events, so 200,00 is counted in both columns.
  EXPECT_EQ(Linhas(run), (Strings{"000101 - Bruno Ávila | 0500 | 12 34 123.456.789-0 | 100,00 100,00 0,00",
                                  "000101 - Bruno Ávila | 0500 | 12 34 123.456.789-0 | 50,00 50,00 0,00",
                                  "000101 - Bruno Ávila | 0700 | 7 8 777.888.999-1 | 30,00 0,00 30,00",
                                  "000102 - Ana Conceição | 0600 |    | 200,00 200,00 200,00"}));
  // Unlike Linhas, this shows the print order: all of owner 101's lines come before owner 102's.
  EXPECT_EQ(run.Values(8, "R1"), (Strings{"000101 - Bruno Ávila", "000101 - Bruno Ávila", "000101 - Bruno Ávila",
                                          "000102 - Ana Conceição"}));
  // Owner 101 gives 100 + 50 + 30 = 180 original, 100 + 50 = 150 tenant and 30 payout. Adding
  // 102's 200 makes the grand total 380, 350 and 230.
  EXPECT_EQ(Totais(run), (Strings{"Subtotal Proprietário 000101 - Bruno Ávila 180,00 150,00 30,00",
                                  "Subtotal Proprietário 000102 - Ana Conceição 200,00 200,00 200,00",
                                  "Total Geral 380,00 350,00 230,00"}));
}

// Property 500 with two active responsible owners: each posting prints
// once, under the owner of the lower code, and counts once in the totals;
// when that owner's link ends, under the other one.
TEST_F(PropertyTaxAuditTest, APostingCountsOnceWhenItsPropertyHasTwoResponsibleOwners) {
  // Co-owner 103 now shares responsibility for property 500, giving it two active responsible
  // owners.
  db_.Exec("UPDATE IMOVELPESSOA SET RESPONSAVEL = 1 WHERE CODIGOIMOVEL = 500 AND CODIGOPESSOAFIN = 103;");
  ReportRun run = Run(Periodo("1", "1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // The result is unchanged from the first test: 500's postings stay under 101, the lower code,
  // and are not repeated under 103.
  EXPECT_EQ(Linhas(run), (Strings{"000101 - Bruno Ávila | 0500 | 12 34 123.456.789-0 | 100,00 100,00 0,00",
                                  "000101 - Bruno Ávila | 0500 | 12 34 123.456.789-0 | 50,00 50,00 0,00",
                                  "000101 - Bruno Ávila | 0700 | 7 8 777.888.999-1 | 30,00 0,00 30,00",
                                  "000102 - Ana Conceição | 0600 |    | 200,00 200,00 200,00"}));
  EXPECT_EQ(Totais(run), (Strings{"Subtotal Proprietário 000101 - Bruno Ávila 180,00 150,00 30,00",
                                  "Subtotal Proprietário 000102 - Ana Conceição 200,00 200,00 200,00",
                                  "Total Geral 380,00 350,00 230,00"}));

  // Ending 101's link to 500 on a date before the period leaves 103 as the only current
  // responsible owner.
  db_.Exec(
      "UPDATE IMOVELPESSOA SET DTBAIXA = '2025-12-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500 "
      "AND CODIGOPESSOAFIN = 101;");
  // Sorting by property without subtotals prints 500, 500, 600, 700. The owners are then 103, 103,
  // 102, 101, and the grand total stays at 380.
  ReportRun encerrado = Run(Periodo("2", "0"));
  ASSERT_TRUE(encerrado.Ok()) << encerrado.ErrorMessage();
  EXPECT_EQ(encerrado.Values(8, "R1"), (Strings{"000103 - Édson Araújo", "000103 - Édson Araújo",
                                                "000102 - Ana Conceição", "000101 - Bruno Ávila"}));
  EXPECT_EQ(Totais(encerrado), (Strings{"Total Geral 380,00 350,00 230,00"}));
}

// Property 800's only owner link: one that ends later (flagged or not) is
// current, so its posting is listed under Bruno; one written off without a
// date, or ended on a past date, is not.
TEST_F(PropertyTaxAuditTest, AnOwnerWhoseLinkEndsLaterStillListsThePosting) {
  // Each case overwrites both BAIXA and DTBAIXA on the same row, so the outcome of a case does not
  // depend on the cases run before it.
  const struct {
    const char* baixa;
    bool listado;
  } casos[] = {{"BAIXA = 0, DTBAIXA = '2099-12-31'", true},
               {"BAIXA = 1, DTBAIXA = '2099-12-31'", true},
               {"BAIXA = 1, DTBAIXA = NULL", false},
               {"BAIXA = 0, DTBAIXA = '2025-12-31'", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.baixa);
    db_.Exec(std::string("UPDATE IMOVELPESSOA SET ") + c.baixa +
             " WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 800 AND CODIGOPESSOAFIN = 101;");
    // Selecting property 800 alone leaves at most its one posting, 40,00 on the tenant event.
    ReportRun run = Run(Periodo("2", "0", {{"pCodigoImovel", "800"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "R1"), c.listado ? Strings{"000101 - Bruno Ávila"} : Strings{});
    // When the posting is not listed, no grand total is printed either.
    EXPECT_EQ(Totais(run), c.listado ? Strings{"Total Geral 40,00 40,00 0,00"} : Strings{});
  }
}

TEST_F(PropertyTaxAuditTest, SortAndSubtotalOptions) {
  struct Case {
    const char* ordenar;
    const char* totalizar;
    std::vector<int> secoes;
    Strings imoveis;  // R2 of the lines
    Strings totais;
  };
  // By property, the owners come in the order 101, 102, 101. Each change closes a subtotal, so 101
  // gets two subtotals: 150 for property 500 and 30 for property 700.
  const Case cases[] = {
      // By property the owner changes three times: three subtotals.
      {"2",
       "1",
       {1, 8, 8, 10, 9, 8, 10, 9, 8, 10, 9, 11, 10},
       {"0500", "0500", "0600", "0700"},
       {"Subtotal Proprietário 000101 - Bruno Ávila 150,00 150,00 0,00",
        "Subtotal Proprietário 000102 - Ana Conceição 200,00 200,00 200,00",
        "Subtotal Proprietário 000101 - Bruno Ávila 30,00 0,00 30,00", "Total Geral 380,00 350,00 230,00"}},
      // Without subtotals: only the grand total, still 9, 11, 10.
      {"1", "0", {1, 8, 8, 8, 8, 9, 11, 10}, {}, {"Total Geral 380,00 350,00 230,00"}},
      {"2", "0", {1, 8, 8, 8, 8, 9, 11, 10}, {"0500", "0500", "0600", "0700"}, {"Total Geral 380,00 350,00 230,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ordenar) + "/" + c.totalizar);
    ReportRun run = Run(Periodo(c.ordenar, c.totalizar));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.SectionNumbers(), c.secoes);
    // An empty imoveis skips the property order check, since the owner sort is only checked
    // through its sections.
    if (!c.imoveis.empty()) {
      EXPECT_EQ(run.Values(8, "R2"), c.imoveis);
    }
    if (!c.totais.empty()) {
      EXPECT_EQ(Totais(run), c.totais);
    }
  }

  // The form leaves the sort blank: by owner.
  ReportRun semOrdem = Run(Periodo("", "1"));
  ASSERT_TRUE(semOrdem.Ok()) << semOrdem.ErrorMessage();
  const ReportRun porProprietario = Run(Periodo("1", "1"));
  EXPECT_EQ(semOrdem.SectionNumbers(), porProprietario.SectionNumbers());
  EXPECT_EQ(semOrdem.Values(8, "R2"), porProprietario.Values(8, "R2"));
}

TEST_F(PropertyTaxAuditTest, SelectionsNarrowThePostings) {
  // The range 600..700 keeps 600/1 (200, 200, 200) and 700/1 (30, 0, 30), which adds up to 230,
  // 200 and 230.
  ReportRun imovel = Run(Periodo("1", "0", {{"pCodigoImovel", "600..700"}}));
  ASSERT_TRUE(imovel.Ok()) << imovel.ErrorMessage();
  EXPECT_EQ(Totais(imovel), (Strings{"Total Geral 230,00 200,00 230,00"}));

  // Selecting owner 101 with a blank property selection does not narrow the properties. The run
  // keeps 500/1, 500/2 and 700/1, giving 180, 150 and 30. Property 800 is left out because its
  // link has ended.
  ReportRun proprietario = Run(Periodo("1", "0", {{"pCodigoProprietario", "101"}, {"pCodigoImovel", " "}}));
  ASSERT_TRUE(proprietario.Ok()) << proprietario.ErrorMessage();
  EXPECT_EQ(Totais(proprietario), (Strings{"Total Geral 180,00 150,00 30,00"}));
}

// Property 500 with two active responsible owners, 101 and 103: a
// selection that names either (or both) finds its postings, each once,
// under a selected owner.
TEST_F(PropertyTaxAuditTest, AnOwnerSelectionFindsAPostingUnderAnyOfItsPropertysOwnersOnce) {
  // As in the earlier test, both 101 and 103 are made responsible for property 500.
  db_.Exec("UPDATE IMOVELPESSOA SET RESPONSAVEL = 1 WHERE CODIGOIMOVEL = 500 AND CODIGOPESSOAFIN = 103;");
  struct Case {
    const char* selecao;
    Strings linhas;  // "R1 | R2 | R6" of each line, sorted
    const char* total;
  };
  // With 103 selected, 500's postings move under 103 and total 150. With 102..103, 600 is added,
  // giving 350 tenant and 200 payout. With "101;103", they stay under 101, the lower code, and are
  // printed only once.
  const Case cases[] = {
      {"103",
       {"000103 - Édson Araújo | 0500 | 100,00", "000103 - Édson Araújo | 0500 | 50,00"},
       "Total Geral 150,00 150,00 0,00"},
      {"102..103",
       {"000102 - Ana Conceição | 0600 | 200,00", "000103 - Édson Araújo | 0500 | 100,00",
        "000103 - Édson Araújo | 0500 | 50,00"},
       "Total Geral 350,00 350,00 200,00"},
      {"101;103",
       {"000101 - Bruno Ávila | 0500 | 100,00", "000101 - Bruno Ávila | 0500 | 50,00",
        "000101 - Bruno Ávila | 0700 | 30,00"},
       "Total Geral 180,00 150,00 30,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selecao);
    ReportRun run = Run(Periodo("1", "0", {{"pCodigoProprietario", c.selecao}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings linhas;
    // Only the owner, the property and the original amount are compared, sorted, because the line
    // order within an owner is not fixed.
    for (const auto& l : run.Sections(8))
      linhas.push_back(rrtest::Value(l, "R1") + " | " + rrtest::Value(l, "R2") + " | " + rrtest::Value(l, "R6"));
    std::sort(linhas.begin(), linhas.end());
    EXPECT_EQ(linhas, c.linhas);
    EXPECT_EQ(Totais(run), Strings{c.total});
  }
}

TEST_F(PropertyTaxAuditTest, NothingInThePeriodPrintsNothing) {
  ReportRun run = Run(Periodo("1", "1", {{"pCompetInicial", "01/01/2030"}, {"pCompetFinal", "01/12/2030"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // A period with no postings prints no section at all, not even the header or a zero grand total.
  EXPECT_TRUE(run.AllSections().empty());
  EXPECT_FALSE(run.HasFinal("pNomeEmpresa"));
}

TEST_F(PropertyTaxAuditTest, BadParametersStopTheRunBeforeAnythingPrints) {
  struct Case {
    Params extra;
    const char* classe;
    const char* parametro;  // of an EnParam
    const char* mensagem;
  };
  // An initial month after the final one is reported against pCompetFinal. In this case 07/2026 is
  // after the default final month, 06/2026.
  const Case cases[] = {
      {{{"pCompetInicial", "01/07/2026"}},
       "EnParam",
       "pCompetFinal",
       "A competência inicial não pode ser maior que a competência final."},
      {{{"pCompetFinal", ""}}, "EnParam", "pCompetFinal", "'' não é uma data válida"},
      // The office is bound as a whole number only.
      {{{"pCodigoEscrit", "1 OR 1=1"}}, "EnParam", "pCodigoEscrit", "'1 OR 1=1' não é um valor inteiro válido"},
      {{{"pOrdenar", "3"}}, "EnParam", "pOrdenar", "Ordenação inválida: informe 1 (proprietário) ou 2 (imóvel)."},
      {{{"pTotalizar", "S"}}, "EnParam", "pTotalizar", "Opção inválida: 'S'. Informe 0 (Não) ou 1 (Sim)."},
      {{{"pCodigoProprietario", "101;x"}},
       "EnParam",
       "pCodigoProprietario",
       "Seleção inválida: '101;x'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    ReportRun run = Run(Periodo("1", "1", c.extra));
    // The run must fail with this error class and message, and no section may be printed before
    // the failure.
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, c.classe, c.mensagem));
    // The error must also name the parameter that caused it.
    EXPECT_EQ(run.ErrorParam(), c.parametro);
  }
}

// A posting without an end date is in force from its start on: it is audited
// in every period that ends after it starts, and never in one before it.
TEST_F(PropertyTaxAuditTest, APostingWithoutAnEndIsOpen) {
  // Posting 700/2 uses the tenant event 80 from 2026-04-01 and has no end date, so only the tenant
  // column gets its 45,00.
  db_.Exec(
      "INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, EVINQUILINO, EVREPASSE, DTINICIO, DTFIM, "
      "VLREVENTO) VALUES (1, 700, 2, 80, NULL, '2026-04-01', NULL, 45.00);");
  struct Case {
    const char* inicial;
    const char* final_;
    Strings linhas700;  // the lines of property 700
  };
  // Over 02 to 06/2026, both 700 postings are listed. In 2030, only the open one is listed. Over
  // 01 to 03/2026, only the March posting is listed, because the open one starts in April.
  const Case cases[] = {
      {"01/02/2026", "01/06/2026",
       {"000101 - Bruno Ávila | 0700 | 7 8 777.888.999-1 | 30,00 0,00 30,00",
        "000101 - Bruno Ávila | 0700 | 7 8 777.888.999-1 | 45,00 45,00 0,00"}},
      {"01/01/2030", "01/12/2030", {"000101 - Bruno Ávila | 0700 | 7 8 777.888.999-1 | 45,00 45,00 0,00"}},
      {"01/01/2026", "01/03/2026", {"000101 - Bruno Ávila | 0700 | 7 8 777.888.999-1 | 30,00 0,00 30,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inicial) + " a " + c.final_);
    ReportRun run = Run(Periodo("1", "0", {{"pCompetInicial", c.inicial}, {"pCompetFinal", c.final_}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings linhas;
    // Lines come sorted from Linhas, so 30,00 comes before 45,00. Only property 700's lines are
    // kept, which leaves the other properties out of the comparison.
    for (const std::string& l : Linhas(run))
      if (l.find("| 0700 |") != std::string::npos) linhas.push_back(l);
    EXPECT_EQ(linhas, c.linhas700);
  }
}

}  // namespace
