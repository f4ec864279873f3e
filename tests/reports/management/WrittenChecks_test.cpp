// WrittenChecks end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "rtl/rtl.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;

// Office 1, March 2026, all on owner titles of property 500 unless said:
//   5001 bank 1    100,00  two titles of owner 101 (listed once)
//   5002 bank 1    250,50  titles of owners 101 and 102 (listed twice)
//   7001 bank 341 1000,00  owner 103, issued on the window's last day
//   7002 bank 341   80,00  owner 103, issued the day after the window
//   5003 bank 1     70,00  a tenant title only (never listed)
// Office 2 reuses cheque code 1 (number 9001) for an owner title of its own.
std::string Cheques() {
  // Office 2 repeats property 500, receipt 900, title code 1 and cheque code 1 with a 5.555,55
  // cheque, so office 1's listing must keep 9001 out even though its keys match 5001's. Owner
  // titles carry OPERACAO -1 and TIPOPESSOA 1; title 7 is the tenant's, with +1 and 2.
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Administradora Ipê"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {103, "Édson Araújo"},
                          {104, "Inquilino Júnior"}}) +
         rrtest::Bancos({{1, "Banco do Brasil"}, {341, "Itaú Unibanco"}}) + R"(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (2, 500);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 900, 500, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (2, 900, 500, '2026-03-01');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 1, 101, -1, 60.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 2, 101, -1, 40.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 3, 101, -1, 150.50);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 4, 102, -1, 100.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 5, 103, -1, 1000.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 6, 103, -1, 80.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 7, 104, 1, 70.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (2, 1, 101, -1, 5555.55);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 1, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 2, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 3, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 4, 500, 102, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 5, 500, 103, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 6, 500, 103, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 7, 500, 104, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (2, 900, 1, 500, 101, 1);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 1, 5001, 1, 100.00, 'Bruno Ávila', '2026-03-02', 4);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 2, 5002, 1, 250.50, 'Ávila e Conceição', '2026-03-10', 4);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 3, 7001, 341, 1000.00, 'Édson Araújo', '2026-03-31', 0);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 4, 7002, 341, 80.00, 'Édson Araújo', '2026-04-01', 0);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 5, 5003, 1, 70.00, 'Inquilino Júnior', '2026-03-03', 0);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (2, 1, 9001, 1, 5555.55, 'Outro Escritório', '2026-03-05', 4);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 1, 1);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 2, 1);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 3, 2);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 4, 2);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 5, 3);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 6, 4);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 7, 5);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (2, 1, 1);
)";
}

// Each test starts from the database Cheques() builds, and a test may add rows through db_ before
// calling Run.
class WrittenChecksTest : public rrtest::DeliverableTest {
 protected:
  WrittenChecksTest() : DeliverableTest("WrittenChecks", Cheques()) {}

  // Sets office 1, March 2026 and sort 0 (owner code); extra holds the entries a test changes, and
  // ComExtras applies them.
  static Params Marco(Params extra = {}) {
    return rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/03/2026"},
         {"pOrdenar", "0"}}, extra);
  }
};

TEST_F(WrittenChecksTest, ListsTheChequesByBankWithBankAndGrandTotals) {
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.69.0]");
  // Sections print as 8 for the heading, 9 per bank, 10 per cheque line and 11 per total. Here
  // that is bank 1 with 5001 and 5002 twice and its total, then bank 341 with 7001 and its total,
  // then the grand total.
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{8, 9, 10, 10, 10, 11, 9, 10, 11, 11}));

  const auto cabecalho = run.Sections(8).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pCompIni"), "01/03/2026");
  EXPECT_EQ(rrtest::Value(cabecalho, "pCompFim"), "31/03/2026");
  // Banks print as code and name, bank 1 before 341.
  EXPECT_EQ(run.Values(9, "pBanco"), (std::vector<std::string>{"1 - Banco do Brasil", "341 - Itaú Unibanco"}));

  // 5002 once per owner; 7001 of the last day is in; 7002, the tenant's
  // 5003 and office 2's 9001 (same cheque code as 5001) are not.
  const std::vector<std::string> cheques = run.Values(10, "pCheque");
  // The lines are compared as a multiset because the cheque order within a bank follows pOrdenar,
  // which is tested on its own below.
  EXPECT_EQ(std::multiset<std::string>(cheques.begin(), cheques.end()),
            (std::multiset<std::string>{"5001", "5002", "5002", "7001"}));
  EXPECT_EQ(run.Values(10, "pProprietario"),
            (std::vector<std::string>{"101 - Bruno Ávila", "101 - Bruno Ávila", "102 - Ana Conceição",
                                      "103 - Édson Araújo"}));
  // The fourth line is bank 341's only one, cheque 7001.
  const auto ultimo = run.Sections(10).at(3);
  EXPECT_EQ(rrtest::Value(ultimo, "pNominal"), "Édson Araújo");
  EXPECT_EQ(rrtest::Value(ultimo, "pValor"), "1.000,00");

  // 5002 enters the totals once although it is listed twice.
  EXPECT_EQ(run.Values(11, "pLabelTotal"),
            (std::vector<std::string>{"Total do banco", "Total do banco", "Total Geral"}));
  // Bank 1 is 100,00 + 250,50 = 350,50 and bank 341 is 1.000,00, so the grand total is 350,50 +
  // 1.000,00 = 1.350,50.
  EXPECT_EQ(run.Values(11, "pValorTotal"), (std::vector<std::string>{"350,50", "1.000,00", "1.350,50"}));
  // Progress ends at 4 of 4, matching the four cheque lines with 5002's two included.
  EXPECT_EQ(run.LastProgress(), std::make_pair(4, 4));
}

// Each option compares only bank 1's three lines, since bank 341 has a single line under any sort.
TEST_F(WrittenChecksTest, TheSortOptionOrdersTheChequesWithinEachBank) {
  struct Case {
    const char* ordenar;
    const char* campo;
    std::vector<std::string> banco1;
  };
  const Case cases[] = {
      {"0", "pProprietario", {"101 - Bruno Ávila", "101 - Bruno Ávila", "102 - Ana Conceição"}},
      {"1", "pProprietario", {"102 - Ana Conceição", "101 - Bruno Ávila", "101 - Bruno Ávila"}},
      {"2", "pCheque", {"5001", "5002", "5002"}},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(Marco({{"pOrdenar", c.ordenar}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    std::vector<std::string> valores = run.Values(10, c.campo);
    // Drops bank 341's 7001, which follows bank 1's lines under every option.
    valores.resize(3);
    EXPECT_EQ(valores, c.banco1) << c.ordenar;
  }
  // 3: by bank only, the same groups and totals.
  ReportRun run = Run(Marco({{"pOrdenar", "3"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Option 3 keeps the same bank grouping and totals, and 7001 stays last because bank 341 follows
  // bank 1.
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{8, 9, 10, 10, 10, 11, 9, 10, 11, 11}));
  EXPECT_EQ(run.Values(10, "pCheque").back(), "7001");
  EXPECT_EQ(run.Values(11, "pValorTotal"), (std::vector<std::string>{"350,50", "1.000,00", "1.350,50"}));
}

// Owner 103's cheques of one bank come in cheque-number order under every
// sort but the cheque number's own, whatever order they were stored in and
// however many of the owner's titles each paid (a title split in two on its
// receipt pays the same cheques).
TEST_F(WrittenChecksTest, AnOwnersChequesInOneBankComeInChequeNumberOrder) {
  // Adds owner 103's cheques 7005, 7003 and 7004 on bank 341, stored and dated out of number
  // order. 7005 pays both titles 5 and 8, 7003 pays only title 8, and 7004 pays only title 5,
  // which 7001 already pays.
  db_.Exec(R"(
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 6, 7005, 341, 30.00, 'Édson Araújo', '2026-03-05', 0);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 7, 7003, 341, 20.00, 'Édson Araújo', '2026-03-20', 0);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 8, 7004, 341, 10.00, 'Édson Araújo', '2026-03-12', 0);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 8, 103, -1, 500.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 8, 500, 103, 1);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 5, 6);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 8, 6);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 8, 7);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 5, 8);
)");
  for (const char* ordenar : {"0", "1", "2", "3"}) {
    SCOPED_TRACE(ordenar);
    ReportRun run = Run(Marco({{"pOrdenar", ordenar}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    std::vector<std::string> cheques = run.Values(10, "pCheque");
    // Seven lines: bank 1's three, then 7001 and the three new cheques. 7005 prints once although
    // it pays two titles, and 7002 of 01/04 stays out.
    ASSERT_EQ(cheques.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(cheques.begin() + 3, cheques.end()),
              (std::vector<std::string>{"7001", "7003", "7004", "7005"}));
    // Bank 341 is 1.000,00 + 30,00 + 20,00 + 10,00 = 1.060,00, so the grand total is 350,50 +
    // 1.060,00 = 1.410,50 under every sort.
    EXPECT_EQ(run.Values(11, "pValorTotal"), (std::vector<std::string>{"350,50", "1.060,00", "1.410,50"}));
  }
}

TEST_F(WrittenChecksTest, SelectionsOfOwnersAndProperties) {
  // One bank only: its total and the grand total are the same.
  ReportRun um = Run(Marco({{"pCodigoProprietario", "102"}}));
  ASSERT_TRUE(um.Ok()) << um.ErrorMessage();
  // Owner 102 has only title 4, which 5002 pays, so there is one line and no bank 341 group.
  EXPECT_EQ(um.SectionNumbers(), (std::vector<int>{8, 9, 10, 11, 11}));
  EXPECT_EQ(um.Values(10, "pCheque"), (std::vector<std::string>{"5002"}));
  EXPECT_EQ(um.Values(11, "pValorTotal"), (std::vector<std::string>{"250,50", "250,50"}));

  // Property 500 is office 1's only property, and owners 101 to 103 cover every owner line of the
  // defaults, so the same four lines print.
  ReportRun imovel = Run(Marco({{"pImovel", "500"}, {"pCodigoProprietario", "101..103"}}));
  ASSERT_TRUE(imovel.Ok()) << imovel.ErrorMessage();
  EXPECT_EQ(imovel.Values(10, "pCheque").size(), 4u);

  // Nothing selected: nothing is printed, not even the header.
  ReportRun nada = Run(Marco({{"pImovel", "501"}}));
  ASSERT_TRUE(nada.Ok()) << nada.ErrorMessage();
  EXPECT_TRUE(nada.AllSections().empty());
  EXPECT_EQ(nada.ProgressCalls(), 0);
}

// A long scattered property selection (800 odd codes and 500) runs on a
// read-only database and prints what it prints on the same database
// writable.
TEST_F(WrittenChecksTest, ALongSelectionRunsOnAReadOnlyDatabase) {
  std::string imoveis = "500";
  // Appends 1, 3, …, 1599 to 500, which makes 800 extra codes; none of them is a property of
  // office 1.
  for (int c = 1; c < 1600; c += 2) imoveis += ";" + std::to_string(c);
  const Params params = Marco({{"pImovel", imoveis}});
  const ReportRun gravavel = Run(params);
  ASSERT_TRUE(gravavel.Ok()) << gravavel.ErrorMessage();
  ASSERT_EQ(gravavel.Values(10, "pCheque").size(), 4u);
  // The same parameters then run again, and the sections and final values must equal those of the
  // writable run.
  db_.SetReadOnly();
  const ReportRun leitura = Run(params);
  ASSERT_TRUE(leitura.Ok()) << leitura.ErrorMessage();
  EXPECT_EQ(leitura.Document()["sections"], gravavel.Document()["sections"]);
  EXPECT_EQ(leitura.Document()["final_values"], gravavel.Document()["final_values"]);
}

// A window open to the calendar's last day runs, and that day is in it.
TEST_F(WrittenChecksTest, TheWindowMayEndOnTheCalendarsLastDay) {
  // Cheque 7003, dated 31/12/9999, pays title 6 of owner 103 on bank 341.
  db_.Exec(R"(
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 6, 7003, 341, 80.00, 'Édson Araújo', '9999-12-31', 0);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 6, 6);
)");
  // Extending the window past April also takes in 7002 of 01/04/2026, so six lines print.
  ReportRun run = Run(Marco({{"pDataFinal", "31/12/9999"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(rrtest::Value(run.Sections(8).at(0), "pCompFim"), "31/12/9999");
  const std::vector<std::string> cheques = run.Values(10, "pCheque");
  EXPECT_EQ(std::multiset<std::string>(cheques.begin(), cheques.end()),
            (std::multiset<std::string>{"5001", "5002", "5002", "7001", "7002", "7003"}));
}

TEST_F(WrittenChecksTest, BadParametersFailBeforeTheQuery) {
  struct Case {
    Params params;
    std::string mensagem;
  };
  // Each case must fail with EnParam and the exact message before printing. pOrdenar accepts only
  // a single option from 0 to 3, so any text after the digit rejects the whole value.
  const Case cases[] = {
      {Marco({{"pDataInicial", ""}}), "'' não é uma data válida"},
      {Marco({{"pDataFinal", "2026-03-31"}}), "'2026-03-31' não é uma data válida"},
      {Marco({{"pOrdenar", ""}}),
       "Opção inválida: ''. Informe 0 (Código do proprietário), 1 (Nome do proprietário), 2 (Número do cheque) ou 3 "
       "(Somente banco)."},
      {Marco({{"pOrdenar", "0, P.NOME"}}),
       "Opção inválida: '0, P.NOME'. Informe 0 (Código do proprietário), 1 (Nome do proprietário), 2 (Número do "
       "cheque) ou 3 (Somente banco)."},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(c.params);
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EnParam", c.mensagem));
  }
  ReportRun selecao = Run(Marco({{"pCodigoProprietario", "101) OR (1=1"}}));
  EXPECT_EQ(selecao.ExitStatus(), 1);
  // Only the start of the message is fixed here: rfind at position 0 checks it as a prefix.
  EXPECT_EQ(selecao.ErrorMessage().rfind("Seleção inválida: '101) OR (1=1'", 0), 0u) << selecao.ErrorMessage();
}

// A failure while printing the second cheque: the totals reached so far
// still print, and when printing them fails too the first error stays.
TEST_F(WrittenChecksTest, AnErrorWhilePrintingKeepsTheTotalsAndTheError) {
  // Runs twice: once with the totals printing normally, and once with every total section throwing
  // as well.
  for (const bool totaisFalham : {false, true}) {
    SCOPED_TRACE(totaisFalham);
    // Counts section 10 prints in this run. Under sort 2, bank 1 prints 5001 first, so the second
    // print, the first 5002, throws.
    int cheques = 0;
    ReportRun run = Run(Marco({{"pOrdenar", "2"}}), [&](host::RunOptions& o) {
      // The configured hook gives access to the report, so the handler can be set on
      // OnBeforePrintSection.
      o.configured = [&](engine::TnrwReport& report, engine::TnrwBaseDll&) {
        report.OnBeforePrintSection.Set(nullptr, [&](engine::TObject*, int section) {
          if (section == 10 && ++cheques == 2) throw rtl::Exception("Falha simulada na impressão.");
          if (section == 11 && totaisFalham) throw rtl::Exception("Falha ao imprimir o total.");
        });
      };
    });
    EXPECT_EQ(run.ExitStatus(), 1);
    // The first failure's message is kept even when printing the totals throws afterwards.
    EXPECT_EQ(run.ErrorMessage(), "Falha simulada na impressão.");
    EXPECT_EQ(run.Values(10, "pCheque"), (std::vector<std::string>{"5001"}));
    if (totaisFalham) {
      // No total section is recorded when its own print throws.
      EXPECT_TRUE(run.Sections(11).empty());
    } else {
      // The totals cover only what printed: bank 1's total and the grand total, both 100,00 from
      // 5001, with no bank 341 group reached.
      EXPECT_EQ(run.Values(11, "pLabelTotal"), (std::vector<std::string>{"Total do banco", "Total Geral"}));
      EXPECT_EQ(run.Values(11, "pValorTotal"), (std::vector<std::string>{"100,00", "100,00"}));
    }
  }
}

}  // namespace
