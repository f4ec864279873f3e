// InvoiceRegister end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "base_fixture.h"
#include "demo/demo.h"
#include "rtl/rtl.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;

// Two offices; invoices around the edges of 2026 (one on 31/12/2025), a
// company client with withheld taxes and a person without.
std::string Notas() {
  return rrtest::Escritorios(
             {{1, "Imobiliária São João", "11222333000181"}, {2, "Administradora Ipê", "44555666000172"}}) +
         R"(
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL) VALUES (10, 'Condomínio Edifício Açaí', 2, '12345678000195');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL) VALUES (11, 'José Antônio Conceição', 1, '52998224725');
INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, PREFIXODCTO, CODIGOPESSOAFIN, VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO)
  VALUES (1, 1, '1', 7, '2025-12-31', 'NFS-', 11, 500.00, 0, 500.00);
INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, PREFIXODCTO, CODIGOPESSOAFIN, VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO)
  VALUES (1, 2, '1', 8, '2026-01-05', 'NFS-', 10, 1234.56, 43.21, 1191.35);
INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, PREFIXODCTO, CODIGOPESSOAFIN, VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO)
  VALUES (2, 1, 'A', 8, '2026-03-10', NULL, 11, 300.10, 0, 300.10);
INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, PREFIXODCTO, CODIGOPESSOAFIN, VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO)
  VALUES (1, 3, '1', 9, '2026-12-31', 'NFS-', 10, 999999.99, 50000.00, 949999.99);
)";
}

class InvoiceRegisterTest : public rrtest::DeliverableTest {
 protected:
  InvoiceRegisterTest() : DeliverableTest("InvoiceRegister", Notas()) {}

  // The invoice numbers of the printed lines, in print order.
  static std::vector<std::string> Linhas(const ReportRun& run) {
    std::vector<std::string> out;
    for (const auto& s : run.Sections(8)) out.push_back(s["data"].value("NUMERODCTO", ""));
    return out;
  }
};

TEST_F(InvoiceRegisterTest, PrintsOneStripedLinePerInvoiceAndTheTotals) {
  ReportRun run = Run({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");

  const auto linhas = run.Sections(8);
  ASSERT_EQ(linhas.size(), 3u);
  // Each line shows the row that was current when it printed.
  EXPECT_EQ(Linhas(run), (std::vector<std::string>{"NFS-8", "8", "NFS-9"}));
  EXPECT_EQ(linhas[0]["data"]["NOMECLIENTE"], "Condomínio Edifício Açaí");
  EXPECT_EQ(linhas[1]["data"]["NOMECLIENTE"], "José Antônio Conceição");
  EXPECT_EQ(linhas[1]["data"]["DATAEMISSAO"], "10/03/2026");
  for (size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(rrtest::Stripe(linhas[i]), int(i % 2)) << i;
  // The totals come after the last line, never on it.
  EXPECT_FALSE(rrtest::Has(linhas.back(), "R1"));

  EXPECT_EQ(run.Final("R1"), "1.001.534,65");
  EXPECT_EQ(run.Final("R2"), "50.043,21");
  EXPECT_EQ(run.Final("R3"), "951.491,44");

  EXPECT_EQ(run.ProgressCalls(), 3);
  EXPECT_EQ(run.LastProgress(), std::make_pair(3, 3));
}

// The layout prints the query's amounts as amounts and its dates as dates,
// the same text in the JSON document and in the text output.
TEST_F(InvoiceRegisterTest, AmountsShowCentsAndThousandsAndDatesDayFirst) {
  ReportRun run = Run({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const auto linhas = run.Sections(8);
  ASSERT_EQ(linhas.size(), 3u);
  const std::vector<std::vector<std::string>> esperado = {
      {"05/01/2026", "1.234,56", "43,21", "1.191,35"},
      {"10/03/2026", "300,10", "0,00", "300,10"},
      {"31/12/2026", "999.999,99", "50.000,00", "949.999,99"},
  };
  for (size_t i = 0; i < linhas.size(); ++i) {
    const auto& d = linhas[i]["data"];
    EXPECT_EQ((std::vector<std::string>{d["DATAEMISSAO"], d["VALORBRUTO"], d["VALORIMPOSTO"], d["VALORLIQUIDO"]}),
              esperado[i]);
  }
  // Codes and numbers stay as they are.
  EXPECT_EQ(linhas[0]["data"]["CODIGOESCRIT"], "1");
  EXPECT_EQ(linhas[1]["data"]["SERIE"], "A");

  const std::string texto = host::FormatText(run.Result());
  EXPECT_NE(texto.find("[8] (faixa 1) DATAEMISSAO=10/03/2026 CODIGOESCRIT=2 SERIE=A NUMERODCTO=8 "
                       "NOMECLIENTE=José Antônio Conceição VALORBRUTO=300,10 VALORIMPOSTO=0,00 VALORLIQUIDO=300,10\n"),
            std::string::npos)
      << texto;
}

// On the demo database every printed amount has cents and thousands dots,
// every date is dd/mm/yyyy, and the gross total is the sum of the lines.
TEST(InvoiceRegisterDemo, EveryAmountPrintsWithTwoDecimals) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("invoice-register-demo-" + std::to_string(::getpid()) + ".fdb");
  std::filesystem::remove(path);
  struct Remover {
    std::filesystem::path p;
    ~Remover() { std::filesystem::remove(p); }
  } remover{path};
  demo::CreateDemoDatabase(path.string(), 1);

  ReportRun run = rrtest::RunDeliverable("InvoiceRegister", path.string(),
                                         {{"pDataInicial", "01/01/2000"}, {"pDataFinal", "31/12/2099"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const auto linhas = run.Sections(8);
  ASSERT_GT(linhas.size(), 10u);
  const std::regex valor(R"(-?\d{1,3}(\.\d{3})*,\d{2})");
  const std::regex data(R"(\d{2}/\d{2}/\d{4})");
  long long centavos = 0;
  bool milhar = false;
  for (const auto& linha : linhas) {
    for (const char* coluna : {"VALORBRUTO", "VALORIMPOSTO", "VALORLIQUIDO"}) {
      const std::string texto = linha["data"].value(coluna, "");
      EXPECT_TRUE(std::regex_match(texto, valor)) << coluna << "=" << texto;
      milhar = milhar || texto.find('.') != std::string::npos;
    }
    EXPECT_TRUE(std::regex_match(linha["data"].value("DATAEMISSAO", ""), data)) << linha["data"].dump();
    std::string digitos;
    for (char c : linha["data"].value("VALORBRUTO", ""))
      if (c != '.' && c != ',') digitos += c;
    centavos += std::stoll(digitos);
  }
  EXPECT_TRUE(milhar) << "no amount of a thousand or more on the demo database";
  EXPECT_EQ(run.Final("R1"), rtl::FormatCurr("#,##0.00", rtl::Currency::FromUnits(centavos * 100)));
}

TEST_F(InvoiceRegisterTest, AnInvertedPeriodIsRefusedOnPDataFinal) {
  ReportRun run = Run({{"pDataInicial", "01/02/2026"}, {"pDataFinal", "31/01/2026"}});
  EXPECT_EQ(run.ExitStatus(), 1);
  EXPECT_EQ(run.ErrorClass(), "EnParam");
  EXPECT_EQ(run.ErrorParam(), "pDataFinal");
  EXPECT_EQ(run.ErrorMessage(), "Data final não pode anteceder a data inicial, verifique!");
  EXPECT_TRUE(run.Sections(8).empty());
  EXPECT_FALSE(run.HasFinal("R1"));
}

TEST_F(InvoiceRegisterTest, EqualDatesPrintThatDay) {
  ReportRun run = Run({{"pDataInicial", "31/12/2026"}, {"pDataFinal", "31/12/2026"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (std::vector<std::string>{"NFS-9"}));
  EXPECT_EQ(run.Final("R3"), "949.999,99");
}

// With one date blank nothing is compared and that side of the period is open.
TEST_F(InvoiceRegisterTest, OneDateOnlyRunsWithAnOpenSide) {
  struct Case {
    Params params;
    std::vector<std::string> linhas;
  };
  const Case cases[] = {
      {{{"pDataInicial", "01/03/2026"}, {"pDataFinal", ""}}, {"8", "NFS-9"}},
      {{{"pDataInicial", ""}, {"pDataFinal", "05/01/2026"}}, {"NFS-7", "NFS-8"}},
      {{{"pDataFinal", "05/01/2026"}}, {"NFS-7", "NFS-8"}},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(c.params);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), c.linhas);
  }
}

TEST_F(InvoiceRegisterTest, AnEmptyPeriodPrintsNothingAndLeavesTheTotals) {
  ReportRun run = Run({{"pDataInicial", "01/06/2026"}, {"pDataFinal", "30/06/2026"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.Sections(8).empty());
  EXPECT_FALSE(run.HasFinal("R1"));
  EXPECT_FALSE(run.HasFinal("R2"));
  EXPECT_FALSE(run.HasFinal("R3"));
  EXPECT_EQ(run.ProgressCalls(), 0);
}

// The main query given on the command line replaces the layout's; its
// amounts have more than two decimals, so rounding after every addition
// shows: 0,005 three times is 0,01 -> 0,02 -> 0,03 (once at the end: 0,02),
// 0,004 three times stays 0,00 (once at the end: 0,01). Null amounts add 0.
TEST_F(InvoiceRegisterTest, TotalsAreRoundedAfterEveryAddition) {
  const std::string sql =
      "SELECT CAST(0.005 AS DOUBLE PRECISION) AS VALORBRUTO, CAST(0.004 AS DOUBLE PRECISION) AS VALORIMPOSTO "
      "FROM RDB$DATABASE "
      "UNION ALL SELECT CAST(NULL AS DOUBLE PRECISION), CAST(NULL AS DOUBLE PRECISION) FROM RDB$DATABASE "
      "UNION ALL SELECT CAST(0.005 AS DOUBLE PRECISION), CAST(0.004 AS DOUBLE PRECISION) FROM RDB$DATABASE "
      "UNION ALL SELECT CAST(0.005 AS DOUBLE PRECISION), CAST(0.004 AS DOUBLE PRECISION) FROM RDB$DATABASE";
  ReportRun run = Run({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}},
                      [&](host::RunOptions& o) { o.mainSql = sql; });
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Sections(8).size(), 4u);
  EXPECT_EQ(run.Final("R1"), "0,03");
  EXPECT_EQ(run.Final("R2"), "0,00");
  EXPECT_EQ(run.Final("R3"), "0,03");
  EXPECT_EQ(run.LastProgress(), std::make_pair(4, 4));
}

}  // namespace
