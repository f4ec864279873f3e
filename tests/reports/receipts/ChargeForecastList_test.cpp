// ChargeForecastList end to end: preview receipts generated from the
// contracts of a fresh database, listed by event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "charge_listings_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1; rent event 10 and fee event 20 configured.
//   property 500: owners 101 (responsible, 60 %) and 102 (40 %); tenant 201;
//     lease version 2 (the latest): rent 1.200,00, fee 10 % = 120,00;
//     in 04/2026 a discount (event 40, long description) of 50,00.
//   property 600: owner 102; tenant 202; rent 500,00, fee 40,00; in 03/2026
//     a condominium charge (event 30, tenant side only) of 150,00.
//   property 700: its only contract is terminated: no receipt.
std::string Fixture() {
  using namespace chargetest;
  return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {201, "Inquilino Júnior"},
                          {202, "Édson Araújo"}, {203, "Rescindido"}}) +
         Evento(10, "Aluguel", 1, 1) + Evento(20, "Taxa de administração", 0, -1) + Evento(30, "Condomínio", 1, 0) +
         Evento(40, "Desconto de pontualidade concedido ao inquilino em dia", -1, -1) + Imovel(1, 500) +
         Imovel(1, 600) + Imovel(1, 700) + Dono(1, 500, 102, 0, "40") + Dono(1, 500, 101, 1, "60") +
         Dono(1, 600, 102, 1, "100") + Dono(1, 700, 101, 1, "100") + Contrato(1, 1, 500, 201) +
         Contrato(1, 2, 600, 202) + Contrato(1, 3, 700, 203, 1) + R"(
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN, CODIGOEVENTOPROP) VALUES (1, 20, 10);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, VLRTAXADMIN)
  VALUES (1, 1, 1, 1000.00, 100.00);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, PERTAXADMIN)
  VALUES (1, 1, 2, 1200.00, 10);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, VLRTAXADMIN)
  VALUES (1, 2, 1, 500.00, 40.00);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, VLRTAXADMIN)
  VALUES (1, 3, 1, 900.00, 90.00);
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO, OBS)
  VALUES (1, 1, 600, 30, '2026-03-01', 150.00, 'Condomínio março');
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO, OBS)
  VALUES (1, 2, 500, 40, '2026-04-01', 50.00, 'Pontualidade');
)";
}

class ChargeForecastListTest : public rrtest::DeliverableTest {
 protected:
  ChargeForecastListTest() : DeliverableTest("ChargeForecastList", Fixture()) {}

  // The generator's office is the host's variable, not a parameter.
  ReportRun RunOffice(const Params& params, const char* office = "1") const {
    return Run(params, [office](host::RunOptions& o) { o.vars = {{"gCodigoEscrit", office}}; });
  }

  static Params Periodo(const char* inicial, const char* final, Params extra) {
    return rrtest::ComExtras({{"pCodigoEscrit", "1"}, {"pCompetInicial", inicial}, {"pCompetFinal", final}}, extra);
  }
  static Params Marco(Params extra) { return Periodo("01/03/2026", "01/03/2026", std::move(extra)); }
};

TEST_F(ChargeForecastListTest, ListsEntriesByEventWithTotalsAndBothSummaries) {
  ReportRun run = RunOffice(Marco({{"pEventos", "1;2"}, {"pOrdenar", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 9, 9, 9, 9, 10, 8, 9, 9, 9, 10, 8, 9, 10,  //
                                                    13, 13, 14, 11, 13, 13, 14, 11}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pPeriodo"), "03/2026 a 03/2026");

  EXPECT_EQ(run.Values(8, "pCodEventoDescEvento"),
            (Strings{"0010 - Aluguel", "0020 - Taxa de administração", "0030 - Condomínio"}));
  // Owner rows first (by owner code, equal codes in generation order), then
  // the tenants' rows, which show the property's first owner.
  EXPECT_EQ(run.Values(9, "pProprietario"),
            (Strings{"00101 - Bruno Ávila", "00102 - Ana Conceição", "00102 - Ana Conceição", "00101 - Bruno Ávila",
                     "00102 - Ana Conceição", "00101 - Bruno Ávila", "00102 - Ana Conceição",
                     "00102 - Ana Conceição", "00102 - Ana Conceição"}));
  EXPECT_EQ(run.Values(9, "pInquilino"),
            (Strings{"00201 - Inquilino Júnior", "00201 - Inquilino Júnior", "00202 - Édson Araújo",
                     "00201 - Inquilino Júnior", "00202 - Édson Araújo", "00201 - Inquilino Júnior",
                     "00201 - Inquilino Júnior", "00202 - Édson Araújo", "00202 - Édson Araújo"}));
  EXPECT_EQ(run.Values(9, "pImovel"),
            (Strings{"00500", "00500", "00600", "00500", "00600", "00500", "00500", "00600", "00600"}));
  EXPECT_EQ(run.Values(9, "pValor"), (Strings{"720,00 (+)", "480,00 (+)", "500,00 (+)", "1.200,00 (+)", "500,00 (+)",
                                              "72,00 (-)", "48,00 (-)", "40,00 (-)", "150,00 (+)"}));
  EXPECT_EQ(run.Values(9, "pObservacao")[8], "Condomínio março");
  // Unsigned sums of both groups, with the sign of the event's last entry.
  EXPECT_EQ(run.Values(10, "pTotalValor"), (Strings{"3.400,00 (+)", "160,00 (-)", "150,00 (+)"}));

  // Tenants: the fee does not count on their side. Owners: the condominium
  // does not; the fee is subtracted by the catalogue's sign.
  EXPECT_EQ(run.Values(13, "pTextoResumo"),
            (Strings{"Resumo Eventos Inquilinos", "Resumo Eventos Inquilinos", "Resumo Eventos Proprietários",
                     "Resumo Eventos Proprietários"}));
  EXPECT_EQ(run.Values(13, "pDsEvento"),
            (Strings{"0010 - Aluguel", "0030 - Condomínio", "0010 - Aluguel", "0020 - Taxa de administração"}));
  EXPECT_EQ(run.Values(13, "pTotalEvento"), (Strings{"1.700,00  (+)", "150,00  (+)", "1.700,00  (+)", "160,00  (-)"}));
  EXPECT_EQ(run.Values(14, "pTotalEvento"), (Strings{"1.850,00", "1.540,00"}));
  EXPECT_EQ(run.LastProgress(), std::make_pair(9, 9));
}

// Without a sort the rows keep the generation order (receipt by receipt): an
// event forms several groups, each footer showing the event's total so far.
TEST_F(ChargeForecastListTest, UnsortedRowsRepeatEventGroupsWithRunningTotals) {
  ReportRun run = RunOffice(Marco({{"pEventos", "1;2"}, {"pCdEvento", "10;20"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pCodEventoDescEvento"),
            (Strings{"0010 - Aluguel", "0020 - Taxa de administração", "0010 - Aluguel",
                     "0020 - Taxa de administração"}));
  EXPECT_EQ(run.Values(9, "pValor"), (Strings{"1.200,00 (+)", "720,00 (+)", "480,00 (+)", "72,00 (-)", "48,00 (-)",
                                              "500,00 (+)", "500,00 (+)", "40,00 (-)"}));
  EXPECT_EQ(run.Values(10, "pTotalValor"), (Strings{"2.400,00 (+)", "120,00 (-)", "3.400,00 (+)", "160,00 (-)"}));
}

// pEventos chooses the groups listed and the summaries printed; a blank
// selection selects no group.
TEST_F(ChargeForecastListTest, PersonGroupSelectionChoosesEntriesAndSummaries) {
  struct Case {
    const char* eventos;
    Strings valores;
    Strings resumos;
  };
  const Case cases[] = {
      {"1", {"720,00 (+)", "480,00 (+)", "500,00 (+)", "72,00 (-)", "48,00 (-)", "40,00 (-)"},
       {"Resumo Eventos Proprietários"}},
      {"2", {"1.200,00 (+)", "500,00 (+)", "150,00 (+)"}, {"Resumo Eventos Inquilinos"}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eventos);
    ReportRun run = RunOffice(Marco({{"pEventos", c.eventos}, {"pOrdenar", "5"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pValor"), c.valores);
    Strings resumos;
    for (const auto& s : run.Sections(14)) resumos.push_back(rrtest::Value(s, "pTextoResumo"));
    EXPECT_EQ(resumos, c.resumos);
  }
}

// Two months: one generator run each. The long description is cut to 50
// characters in the header and the summary; the property selection limits
// the receipts.
TEST_F(ChargeForecastListTest, MonthRangeAndPropertySelection) {
  ReportRun run = RunOffice(Periodo("01/03/2026", "30/04/2026",
                                    {{"pEventos", "1;2"}, {"pCodigoImovel", "500"}, {"pOrdenar", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pPeriodo"), "03/2026 a 04/2026");
  const std::string desconto = "0040 - Desconto de pontualidade concedido ao inquilino em";
  EXPECT_EQ(run.Values(8, "pCodEventoDescEvento"),
            (Strings{"0010 - Aluguel", "0020 - Taxa de administração", desconto}));
  EXPECT_EQ(run.Values(9, "pImovel"), Strings(13, "00500"));
  EXPECT_EQ(run.Values(10, "pTotalValor"), (Strings{"4.800,00 (+)", "240,00 (-)", "100,00 (-)"}));
  EXPECT_EQ(run.Values(13, "pDsEvento"), (Strings{"0010 - Aluguel", desconto, "0010 - Aluguel",
                                                  "0020 - Taxa de administração", desconto}));
  // Tenants 2.400 - 50; owners 2.400 - 240 - 50.
  EXPECT_EQ(run.Values(14, "pTotalEvento"), (Strings{"2.350,00", "2.110,00"}));
}

// Scheduled postings enter the months they are in force, every period of
// months from their start: a quarterly one from 15/01 in January and April,
// a monthly one ending 28/02 in January and February. The quarterly one is
// passed on to the owner.
TEST_F(ChargeForecastListTest, ScheduledPostingsFollowTheirPeriodicity) {
  db_.Exec(chargetest::Evento(50, "Seguro incêndio", 1, 0) + chargetest::Evento(51, "Repasse do seguro", 0, 1) + R"(
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVREPASSE, DTINICIO,
                            DTFIM, VLREVENTO, PERIODICIDADE, OBS)
  VALUES (1, 600, 1, 1, 50, 51, '2026-01-15', '2026-12-31', 90.00, 2, 'Seguro trimestral');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO,
                            PERIODICIDADE, OBS)
  VALUES (1, 500, 1, 1, 50, '2025-11-01', '2026-02-28', 10.00, 0, 'Seguro mensal');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, VLREVENTO,
                            PERIODICIDADE, OBS)
  VALUES (1, 500, 2, 0, 50, '2026-01-01', 99.00, 0, 'Só do proprietário, sem evento dele');
)");
  ReportRun run = RunOffice(Periodo("01/01/2026", "01/06/2026", {{"pEventos", "1;2"}, {"pCdEvento", "50;51"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(9, "pObservacao"), (Strings{"Seguro mensal", "Seguro trimestral", "Seguro trimestral",
                                                   "Seguro mensal", "Seguro trimestral", "Seguro trimestral"}));
  EXPECT_EQ(run.Values(9, "pValor"),
            (Strings{"10,00 (+)", "90,00 (+)", "90,00 (+)", "10,00 (+)", "90,00 (+)", "90,00 (+)"}));
  EXPECT_EQ(run.Values(9, "pProprietario"),
            (Strings{"00101 - Bruno Ávila", "00102 - Ana Conceição", "00102 - Ana Conceição", "00101 - Bruno Ávila",
                     "00102 - Ana Conceição", "00102 - Ana Conceição"}));
}

// The scheduled postings of a real office: property 700 (vacant) gets its
// owner's vacancy item and the owner posting that also posts when vacant;
// property 600, let from 11/03 (21 of 31 days), has its tenant's
// proportional share passed on to the owner and the rest charged to the
// owner as the difference.
TEST_F(ChargeForecastListTest, VacantTransferProportionalAndDifferencePostings) {
  using chargetest::Evento;
  db_.Exec(Evento(60, "IPTU", 1, 0) + Evento(61, "Repasse de IPTU", 0, 1) + Evento(62, "IPTU do imóvel vago", 0, -1) +
           Evento(63, "Diferença de IPTU", 0, -1) + Evento(64, "Jardinagem", 0, -1) + R"(
UPDATE CONTRATOLOCACAO SET DTCONTRATOINI = '2026-03-11' WHERE CODIGOESCRIT = 1 AND CODIGOCONTRATO = 2;
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVPROPRIETARIO, EVREPASSE,
                            EVIMOVELVAGO, EVDIFERENCA, CALCPORP, LCTOVAGO, VLREVENTO, PERIODICIDADE, OBS)
  VALUES (1, 700, 1, 1, 60, NULL, 61, 62, 63, 1, 0, 100.00, 0, 'IPTU vago');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVPROPRIETARIO, EVREPASSE,
                            EVIMOVELVAGO, EVDIFERENCA, CALCPORP, LCTOVAGO, VLREVENTO, PERIODICIDADE, OBS)
  VALUES (1, 700, 2, 0, NULL, 64, NULL, NULL, NULL, 0, 1, 40.00, 0, 'Jardim');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVPROPRIETARIO, EVREPASSE,
                            EVIMOVELVAGO, EVDIFERENCA, CALCPORP, LCTOVAGO, VLREVENTO, PERIODICIDADE, OBS)
  VALUES (1, 600, 1, 1, 60, NULL, 61, 62, 63, 1, 0, 310.00, 0, 'IPTU proporcional');
)");
  ReportRun run = RunOffice(Marco({{"pEventos", "1;2"}, {"pCdEvento", "60..64"}, {"pOrdenar", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pCodEventoDescEvento"),
            (Strings{"0060 - IPTU", "0061 - Repasse de IPTU", "0062 - IPTU do imóvel vago", "0063 - Diferença de IPTU",
                     "0064 - Jardinagem"}));
  EXPECT_EQ(run.Values(9, "pImovel"), (Strings{"00600", "00600", "00700", "00600", "00700"}));
  EXPECT_EQ(run.Values(9, "pValor"), (Strings{"210,00 (+)", "210,00 (+)", "100,00 (-)", "100,00 (-)", "40,00 (-)"}));
  EXPECT_EQ(run.Values(9, "pProprietario"),
            (Strings{"00102 - Ana Conceição", "00102 - Ana Conceição", "00101 - Bruno Ávila", "00102 - Ana Conceição",
                     "00101 - Bruno Ávila"}));
  // The vacant property has no tenant.
  EXPECT_EQ(run.Values(9, "pInquilino"),
            (Strings{"00202 - Édson Araújo", "00202 - Édson Araújo", "", "00202 - Édson Araújo", ""}));
  // Tenants 210; owners 210 - 100 - 100 - 40.
  EXPECT_EQ(run.Values(14, "pTotalEvento"), (Strings{"210,00", "-30,00"}));
}

// An event charged to the tenant and to the owners with opposite signs:
// the footer and both summaries add each entry with its sign, so every
// total is the sum of the lines printed above it.
TEST_F(ChargeForecastListTest, TotalsAddEachEntryWithItsSign) {
  db_.Exec(chargetest::Evento(31, "Condomínio rateado", 1, -1) + R"(
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, VLREVENTO,
                            PERIODICIDADE, OBS)
  VALUES (1, 600, 1, 1, 31, '2026-01-01', 150.00, 0, 'Condomínio do inquilino');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVPROPRIETARIO, DTINICIO, VLREVENTO,
                            PERIODICIDADE, OBS)
  VALUES (1, 500, 1, 0, 31, '2026-01-01', 400.00, 0, 'Condomínio dos proprietários');
)");
  ReportRun run = RunOffice(Marco({{"pEventos", "1;2"}, {"pCdEvento", "31"}, {"pOrdenar", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(9, "pValor"), (Strings{"240,00 (-)", "160,00 (-)", "150,00 (+)"}));
  EXPECT_EQ(run.Values(10, "pTotalValor"), (Strings{"250,00 (-)"}));
  EXPECT_EQ(run.Values(13, "pTotalEvento"), (Strings{"150,00  (+)", "400,00  (-)"}));
  EXPECT_EQ(run.Values(14, "pTotalEvento"), (Strings{"150,00", "-400,00"}));
}

// Nothing generated or nothing selected: an empty run that sets nothing.
TEST_F(ChargeForecastListTest, NothingToListPrintsNothing) {
  struct Case {
    const char* nome;
    Params params;
    const char* office;
  };
  const Case cases[] = {
      {"event not selected", Marco({{"pEventos", "1;2"}, {"pCdEvento", "99"}}), "1"},
      {"another office", Marco({{"pEventos", "1;2"}}), "2"},
      {"no office variable", Marco({{"pEventos", "1;2"}}), ""},
      {"no contract in force", Marco({{"pEventos", "1;2"}, {"pCodigoImovel", "700"}}), "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    ReportRun run = RunOffice(c.params, c.office);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_TRUE(run.SectionNumbers().empty());
    EXPECT_FALSE(run.HasFinal("pNomeEmpresa"));
    EXPECT_FALSE(run.HasFinal("pPeriodo"));
  }
}

// The heading names the office whose receipts are listed (the host's),
// whatever office the parameter names.
TEST_F(ChargeForecastListTest, HeadingNamesTheOfficeListed) {
  db_.Exec(rrtest::Escritorios({{2, "Imobiliária Outra"}}));
  ReportRun run = RunOffice(rrtest::ComExtras(Marco({{"pEventos", "1;2"}, {"pOrdenar", "1"}}), {{"pCodigoEscrit", "2"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(run.Values(8, "pCodEventoDescEvento"),
            (Strings{"0010 - Aluguel", "0020 - Taxa de administração", "0030 - Condomínio"}));
}

// Months are generated up to the month after the last one, and the calendar
// ends on 31/12/9999: a period that reaches December 9999 is refused before
// any work; one that ends in November 9999 still runs.
TEST_F(ChargeForecastListTest, APeriodPastTheLastMonthThatCanBeGeneratedIsRefused) {
  for (const char* inicial : {"01/11/9999", "01/12/9999"}) {
    SCOPED_TRACE(inicial);
    const ReportRun run = RunOffice(Periodo(inicial, "31/12/9999", {{"pEventos", "1;2"}}));
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), "pCompetFinal");
    chargetest::ExpectRecusado(run, "Competência final além do último mês que se pode gerar: 11/9999.");
  }
  const ReportRun ultimo = RunOffice(Periodo("01/10/9999", "30/11/9999", {{"pEventos", "1;2"}, {"pCdEvento", "10"}}));
  ASSERT_TRUE(ultimo.Ok()) << ultimo.ErrorMessage();
  EXPECT_EQ(rrtest::Value(ultimo.Sections(1).at(0), "pPeriodo"), "10/9999 a 11/9999");
  EXPECT_EQ(ultimo.Values(10, "pTotalValor"), (Strings{"6.800,00 (+)"}));
}

TEST_F(ChargeForecastListTest, BadParametersStopTheRunBeforeAnythingPrints) {
  chargetest::ExpectRecusado(RunOffice(Periodo("01/04/2026", "01/03/2026", {{"pEventos", "1;2"}})),
                             "A competência inicial não pode ser maior que a competência final.");
  struct Case {
    Params params;
    const char* parametro;
    const char* mensagem;
  };
  const Case cases[] = {
      {Periodo("", "01/03/2026", {{"pEventos", "1;2"}}), "pCompetInicial", "'' não é uma data válida"},
      {Periodo("01/03/2026", "março", {{"pEventos", "1;2"}}), "pCompetFinal", "'março' não é uma data válida"},
      {Marco({{"pEventos", "1;2"}, {"pOrdenar", "código"}}), "pOrdenar",
       "Opção inválida: 'código'. Informe 1 (Proprietário), 2 (Nome do proprietário), 3 (Inquilino), 4 (Nome do "
       "inquilino), 5 (Imóvel) ou 6 (Valor)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    chargetest::ExpectParametroRecusado(RunOffice(c.params), c.parametro, c.mensagem);
  }
  // A property selection outside the grammar never reaches SQL.
  chargetest::ExpectSelecaoInvalida(RunOffice(Marco({{"pEventos", "1;2"}, {"pCodigoImovel", "1 or 1=1"}})),
                                    "1 or 1=1");
}

}  // namespace
