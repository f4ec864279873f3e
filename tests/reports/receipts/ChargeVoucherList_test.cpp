// ChargeVoucherList end to end: stored receipt entries of one office, by
// event, with signed totals and the two group summaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "charge_listings_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1:
//   receipt 900, property 500 (responsible owner 101; 103 is not), tenant
//     201, accrual 03/2026, due 10/04/2026: rent +1.000,00 tenant and
//     -1.000,00 owner, fee -100,00, a reversal stored as -10,00;
//   receipt 901, property 600 (owner 102), tenant 202, accrual 03/2026, due
//     10/03/2026: rent 500,00, fee -50,00, condominium 300,00, a discount of
//     25,00 that the tenant gets and the owner pays (cancels out);
//   receipt 902, property 500, accrual 02/2026, due 10/03/2026: rent 1.000,00;
//   receipt 903, property 600, accrual 04/2026: fee -70,00.
// Office 2 has a receipt 900 of its own property 500 in 03/2026.
std::string Fixture() {
  using namespace chargetest;
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Imobiliária Outra"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {103, "Sócio Minoritário"},
                          {201, "Inquilino Júnior"}, {202, "Édson Araújo"}}) +
         Evento(10, "Aluguel", 1, 1) + Evento(20, "Taxa de administração", 0, -1) + Evento(30, "Condomínio", 1, 0) +
         Evento(40, "Desconto", -1, 1) + Imovel(1, 500) + Imovel(1, 600) + Imovel(2, 500) + Dono(1, 500, 101, 1) +
         Dono(1, 500, 103, 0) + Dono(1, 600, 102, 1) + Contrato(1, 1, 500, 201) + Contrato(1, 2, 600, 202) +
         Recibo(1, 900, 500, 1, "2026-03-01", "2026-04-10") + Recibo(1, 901, 600, 2, "2026-03-01", "2026-03-10") +
         Recibo(1, 902, 500, 1, "2026-02-01", "2026-03-10") + Recibo(1, 903, 600, 2, "2026-04-01", "2026-04-10") +
         Recibo(2, 900, 500, 0, "2026-03-01", "2026-03-10") +
         Lancamento(1, 900, 1, 10, 201, 2, 1, "1000.00", "Aluguel") +
         Lancamento(1, 900, 2, 10, 101, 1, -1, "1000.00", "Aluguel") +
         Lancamento(1, 900, 3, 20, 101, 1, -1, "100.00", "Taxa") +
         Lancamento(1, 900, 4, 30, 201, 2, 1, "-10.00", "Estorno") +
         Lancamento(1, 901, 1, 10, 202, 2, 1, "500.00", "Aluguel") +
         Lancamento(1, 901, 2, 20, 102, 1, -1, "50.00", "Taxa") +
         Lancamento(1, 901, 3, 30, 202, 2, 1, "300.00", "Condomínio março") +
         Lancamento(1, 901, 4, 40, 202, 2, -1, "25.00", "Desconto") +
         Lancamento(1, 901, 5, 40, 102, 1, 1, "25.00", "Desconto") +
         Lancamento(1, 902, 1, 10, 201, 2, 1, "1000.00", "Aluguel fevereiro") +
         Lancamento(1, 903, 1, 20, 102, 1, -1, "70.00", "Taxa abril") +
         Lancamento(2, 900, 1, 10, 201, 2, 1, "7777.00", "Outro escritório");
}

class ChargeVoucherListTest : public rrtest::DeliverableTest {
 protected:
  ChargeVoucherListTest() : DeliverableTest("ChargeVoucherList", Fixture()) {}

  static Params Marco(Params extra) {
    Params p = {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/03/2026"}, {"pCompetFinal", "01/03/2026"},
                {"pOrdem", "0"}, {"pEventos", "1;2"}};
    for (const auto& [nome, valor] : extra) {
      bool trocado = false;
      for (auto& [n, v] : p)
        if (n == nome) v = valor, trocado = true;
      if (!trocado) p.emplace_back(nome, valor);
    }
    return p;
  }
};

TEST_F(ChargeVoucherListTest, ListsEntriesByEventWithSignedTotalsAndBothSummaries) {
  ReportRun run = Run(Marco({}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 9, 9, 10, 8, 9, 9, 10, 8, 9, 9, 10, 8, 9, 9, 10,  //
                                                    12, 13, 13, 13, 13, 11, 12, 13, 13, 13, 13}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pDataCompetencia"), "Competência 03/2026 a 03/2026");

  EXPECT_EQ(run.Values(8, "pCodEventoDescEvento"),
            (Strings{"00010 - Aluguel", "00020 - Taxa de administração", "00030 - Condomínio", "00040 - Desconto"}));
  // The owner shows on the first line of a run of its lines only, also when
  // the run crosses into the next event (the discount lines).
  EXPECT_EQ(run.Values(9, "pProprietario"),
            (Strings{"00101 - Bruno Ávila", "", "00102 - Ana Conceição", "00101 - Bruno Ávila",
                     "00102 - Ana Conceição", "00101 - Bruno Ávila", "00102 - Ana Conceição", "", ""}));
  EXPECT_EQ(run.Values(9, "pInquilino"),
            (Strings{"00201 - Inquilino Júnior", "00201 - Inquilino Júnior", "00202 - Édson Araújo",
                     "00201 - Inquilino Júnior", "00202 - Édson Araújo", "00201 - Inquilino Júnior",
                     "00202 - Édson Araújo", "00202 - Édson Araújo", "00202 - Édson Araújo"}));
  EXPECT_EQ(run.Values(9, "pCodigoImovel"),
            (Strings{"00500", "00500", "00600", "00500", "00600", "00500", "00600", "00600", "00600"}));
  // Lines show the amount with its entry's sign, a negative in parentheses,
  // so each event's lines add up to its total (a reversal nets out).
  EXPECT_EQ(run.Values(9, "pValorEvento"), (Strings{"(1.000,00)", "1.000,00", "500,00", "(100,00)", "(50,00)",
                                                    "(10,00)", "300,00", "25,00", "(25,00)"}));
  // Totals apply the sign: a negative total in parentheses, a cancelled one 0,00.
  EXPECT_EQ(run.Values(10, "pValorTotal"), (Strings{"500,00", "(150,00)", "290,00", "0,00"}));

  EXPECT_EQ(run.Values(12, "pTextoResumo"),
            (Strings{"Resumo dos Eventos Inquilinos", "Resumo dos Eventos Proprietários"}));
  EXPECT_EQ(run.Values(13, "pTextoValores"),
            (Strings{"00010 - Aluguel", "00030 - Condomínio", "00040 - Desconto", "********** Total Eventos",
                     "00010 - Aluguel", "00020 - Taxa de administração", "00040 - Desconto",
                     "********** Total Eventos"}));
  // Summary lines in parentheses; the summary total with a minus sign.
  EXPECT_EQ(run.Values(13, "pTotalEventos"), (Strings{"1.500,00", "290,00", "(25,00)", "1.765,00", "(1.000,00)",
                                                      "(150,00)", "25,00", "-1.125,00"}));
  EXPECT_EQ(run.ProgressCalls(), 0);
}

// The period applies to the accrual date or, for any other pDataFiltrar, to
// the due date; a text that is no number is the accrual date.
TEST_F(ChargeVoucherListTest, PeriodAppliesToAccrualOrDueDate) {
  struct Case {
    const char* dataFiltrar;
    const char* cabecalho;
    Strings valores;
    Strings resumos;
  };
  const Case cases[] = {
      {"0", "Competência 03/2026 a 03/2026", {"(1.000,00)", "1.000,00", "500,00"},
       {"1.500,00", "1.500,00", "(1.000,00)", "-1.000,00"}},
      {"1", "Vencimento 03/2026 a 03/2026", {"1.000,00", "500,00"}, {"1.500,00", "1.500,00", "0,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataFiltrar);
    ReportRun run = Run(Marco({{"pDataFiltrar", c.dataFiltrar}, {"pCodigoEvento", "10"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pDataCompetencia"), c.cabecalho);
    EXPECT_EQ(run.Values(9, "pValorEvento"), c.valores);
    EXPECT_EQ(run.Values(13, "pTotalEventos"), c.resumos);
  }
  // Any other text is no option of the form: refused, never read as a date.
  for (const char* dataFiltrar : {"2", "x"}) {
    SCOPED_TRACE(dataFiltrar);
    chargetest::ExpectParametroRecusado(
        Run(Marco({{"pDataFiltrar", dataFiltrar}, {"pCodigoEvento", "10"}})), "pDataFiltrar",
        "Opção inválida: '" + std::string(dataFiltrar) + "'. Informe 0 (Competência) ou 1 (Vencimento).");
  }
}

// pEventos restricts the lines, never the summaries; pCodigoEvento both.
TEST_F(ChargeVoucherListTest, GroupAndEventSelections) {
  ReportRun run = Run(Marco({{"pEventos", "2"}, {"pCodigoEvento", "20..40"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pCodEventoDescEvento"), (Strings{"00030 - Condomínio", "00040 - Desconto"}));
  EXPECT_EQ(run.Values(9, "pValorEvento"), (Strings{"(10,00)", "300,00", "(25,00)"}));
  EXPECT_EQ(run.Values(10, "pValorTotal"), (Strings{"290,00", "(25,00)"}));
  EXPECT_EQ(run.Values(13, "pTextoValores"),
            (Strings{"00030 - Condomínio", "00040 - Desconto", "********** Total Eventos",
                     "00020 - Taxa de administração", "00040 - Desconto", "********** Total Eventos"}));
  EXPECT_EQ(run.Values(13, "pTotalEventos"), (Strings{"290,00", "(25,00)", "265,00", "(150,00)", "25,00", "-125,00"}));
}

// An entry whose event was removed from the catalogue is listed and counted
// under its code, with an empty description, in the lines and the summary.
TEST_F(ChargeVoucherListTest, AnEntryWhoseEventLeftTheCatalogueStillCounts) {
  db_.Exec("DELETE FROM EVENTO WHERE CODIGOEVENTO = 30;");
  ReportRun run = Run(Marco({}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pCodEventoDescEvento"),
            (Strings{"00010 - Aluguel", "00020 - Taxa de administração", "00030 - ", "00040 - Desconto"}));
  EXPECT_EQ(run.Values(10, "pValorTotal"), (Strings{"500,00", "(150,00)", "290,00", "0,00"}));
  EXPECT_EQ(run.Values(13, "pTextoValores"),
            (Strings{"00010 - Aluguel", "00030 - ", "00040 - Desconto", "********** Total Eventos",
                     "00010 - Aluguel", "00020 - Taxa de administração", "00040 - Desconto",
                     "********** Total Eventos"}));
  EXPECT_EQ(run.Values(13, "pTotalEventos"), (Strings{"1.500,00", "290,00", "(25,00)", "1.765,00", "(1.000,00)",
                                                      "(150,00)", "25,00", "-1.125,00"}));
}

TEST_F(ChargeVoucherListTest, SortOptions) {
  struct Case {
    const char* ordem;
    Strings imoveis;
  };
  // Event 10: property 500 (owner Bruno 101, tenant 201) twice, 600 (owner
  // Ana 102, tenant 202) once.
  const Case cases[] = {
      {"0", {"00500", "00500", "00600"}}, {"2", {"00500", "00500", "00600"}}, {"4", {"00500", "00500", "00600"}},
      {"5", {"00600", "00500", "00500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ordem);
    ReportRun run = Run(Marco({{"pOrdem", c.ordem}, {"pCodigoEvento", "10"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pCodigoImovel"), c.imoveis);
  }
  // 1 and anything outside 0..5 are no option: refused on the parameter.
  for (const char* ordem : {"1", "6", "-1", "", "x"}) {
    SCOPED_TRACE(ordem);
    ReportRun run = Run(Marco({{"pOrdem", ordem}}));
    chargetest::ExpectRecusado(run,
                               "Informe a ordenação: 0 (imóvel), 2 (código do inquilino), 3 (nome do inquilino), 4 "
                               "(código do proprietário) ou 5 (nome do proprietário).");
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), "pOrdem");
  }
}

// Whatever the links of property 500, each of its entries is listed once,
// under its one owner: the footers and lines are those of one owner.
TEST(ChargeVoucherListOwners, EachEntryOnceUnderThePropertysOneOwner) {
  struct Case {
    const char* forma;
    const char* links;  // script over property 500's owner links
    const char* dono;   // the owner named on property 500's lines
  };
  const Case cases[] = {
      {"two active responsible owners",
       "UPDATE IMOVELPESSOA SET RESPONSAVEL = 1 WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500;",
       "00101 - Bruno Ávila"},
      {"no responsible owner", "UPDATE IMOVELPESSOA SET RESPONSAVEL = 0 WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500;",
       "00101 - Bruno Ávila"},
      {"the responsible owner's link ended",
       "UPDATE IMOVELPESSOA SET BAIXA = 1, DTBAIXA = '2025-12-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500 "
       "AND CODIGOPESSOAFIN = 101;",
       "00103 - Sócio Minoritário"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forma);
    const TestDatabase db(Fixture() + c.links + "\n");
    const ReportRun run = rrtest::RunDeliverable(
        "ChargeVoucherList", db.Path(),
        {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/03/2026"}, {"pCompetFinal", "01/03/2026"}, {"pOrdem", "0"},
         {"pEventos", "1;2"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pCodigoImovel"),
              (Strings{"00500", "00500", "00600", "00500", "00600", "00500", "00600", "00600", "00600"}));
    EXPECT_EQ(run.Values(9, "pValorEvento"), (Strings{"(1.000,00)", "1.000,00", "500,00", "(100,00)", "(50,00)",
                                                      "(10,00)", "300,00", "25,00", "(25,00)"}));
    EXPECT_EQ(run.Values(10, "pValorTotal"), (Strings{"500,00", "(150,00)", "290,00", "0,00"}));
    EXPECT_EQ(run.Values(9, "pProprietario"), (Strings{c.dono, "", "00102 - Ana Conceição", c.dono,
                                                       "00102 - Ana Conceição", c.dono, "00102 - Ana Conceição", "",
                                                       ""}));
  }
}

TEST_F(ChargeVoucherListTest, NothingInThePeriodPrintsNothing) {
  for (const Params& p : {Marco({{"pCompetInicial", "01/01/2025"}, {"pCompetFinal", "01/12/2025"}}),
                          Marco({{"pEventos", ""}}), Marco({{"pCodigoEscrit", "3"}})}) {
    ReportRun run = Run(p);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_TRUE(run.SectionNumbers().empty());
    EXPECT_FALSE(run.HasFinal("pNomeEmpresa"));
  }
}

TEST_F(ChargeVoucherListTest, BadParametersStopTheRunBeforeAnythingPrints) {
  chargetest::ExpectRecusado(Run(Marco({{"pCompetInicial", "01/04/2026"}, {"pCompetFinal", "01/03/2026"}})),
                             "A competência inicial não pode ser maior que a competência final.");
  struct Case {
    Params params;
    const char* parametro;
    const char* mensagem;
  };
  const Case cases[] = {
      {Marco({{"pCompetInicial", ""}}), "pCompetInicial", "'' não é uma data válida"},
      {Marco({{"pCompetFinal", "março"}}), "pCompetFinal", "'março' não é uma data válida"},
      // The group is a selection among the form's two options; nothing else
      // reaches SQL.
      {Marco({{"pEventos", "1) or (1=1"}}), "pEventos",
       "Opção inválida: '1) or (1=1'. Informe 1 (Proprietários) ou 2 (Inquilinos)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    chargetest::ExpectParametroRecusado(Run(c.params), c.parametro, c.mensagem);
  }
  chargetest::ExpectSelecaoInvalida(Run(Marco({{"pCodigoEvento", "1) or (1=1"}})), "1) or (1=1");
}

}  // namespace
