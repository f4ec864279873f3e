// OutletSlipList end to end: bank slips of receipts whose contract is paid
// at a lottery outlet, grouped by outlet with outlet and grand totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "charge_listings_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Tenant 203's name; the first test expects the report to print only its first 50 characters, so
// this fixture has to stay longer than that.
const std::string kNomeLongo = "Álvaro Gonçalves de Albuquerque Cavalcanti Sampaio Neto Lima";  // 60 characters

// A slip configuration of the office.
std::string Configuracao(int escrit, int codigo) {
  // Each slip names one of these configurations. Only slip 3 uses configuration 2, so the
  // pConfigBoleto "2" case keeps that slip alone. Office 2 reuses code 1 to show that
  // configurations are kept apart per office.
  return "INSERT INTO EMPRESACFGBOLETO (CODIGOESCRIT, CODIGOEMPRESACFGBOLETO) VALUES (" + std::to_string(escrit) +
         ", " + std::to_string(codigo) + ");\n";
}

// A contract's configuration naming its outlet (0: none).
std::string Loterica(int escrit, int contrato, int loterica) {
  // A zero becomes SQL NULL, so contract 5 names no outlet. Contract 4 names 303, which is a
  // person but has no PESSOALOTERICA row. Neither contract's slip may ever be listed.
  return "INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, LOTERICA) VALUES (" +
         std::to_string(escrit) + ", " + std::to_string(contrato) + ", " +
         (loterica ? std::to_string(loterica) : "NULL") + ");\n";
}

// A slip of the tenant and the receipt it pays.
std::string Boleto(int escrit, int codigo, int cfg, int inquilino, int imovel, int contrato,
                   const std::string& referencia, const std::string& vencimento, const std::string& nossoNumero,
                   const std::string& valor) {
  // The receipt is inserted with the slip's own code as both CODIGORECIBO and CODIGOBOLETO, so
  // each receipt pays exactly one slip. The value goes into the SQL as it is written, so it needs
  // a dot for decimals, as in "1000.50".
  const std::string e = std::to_string(escrit), c = std::to_string(codigo);
  return "INSERT INTO BOLETO (CODIGOESCRIT, CODIGOBOLETO, CODIGOEMPRESACFGBOLETO, CODIGOPESSOAFIN, "
         "CODIGOBANCOCOMDIGITO, NOSSONUMERO, DATAVENCIMENTO, VALORDOCUMENTO) VALUES (" +
         e + ", " + c + ", " + std::to_string(cfg) + ", " + std::to_string(inquilino) + ", '001-9', '" + nossoNumero +
         "', '" + vencimento + "', " + valor + ");\n" +
         "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOBOLETO, DTREFERENCIA) "
         "VALUES (" +
         e + ", " + c + ", " + std::to_string(imovel) + ", " + std::to_string(contrato) + ", " + c + ", '" +
         referencia + "');\n";
}

// Office 1; outlets 301 and 302 (PESSOALOTERICA); 303 is a person that is no
// outlet. Slips of accrual 03/2026:
//   outlet 301: 1 (tenant 202, property 600, due 15/03, 1.000,50),
//               2 (tenant 203 with a 60-character name, 700, due 10/03, 250,25),
//               3 (tenant 205, 550, due 05/03, 1.000,50, configuration 2);
//   outlet 302: 4 (tenant 201, 500, due 20/03, 800,00);
//   5 (contract paid at 303, not an outlet) and 6 (contract without an
//   outlet) are never listed; 7 is of 05/2026.
// Office 2 has a slip of its own at outlet 301 in 03/2026.
std::string Fixture() {
  using namespace chargetest;
  // Office 2 reuses slip, contract and property codes from office 1 under outlet 301. Its 7.777,00
  // must not appear in any total of office 1.
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Imobiliária Outra"}}) +
         rrtest::Pessoas({{201, "José Conceição"}, {202, "Ana Ávila"}, {203, kNomeLongo}, {204, "Bruno Araújo"},
                          {205, "Édson Lima"}, {301, "Lotérica Sorte Grande"}, {302, "Lotérica Boa Ventura"},
                          {303, "Papelaria Central"}}) +
         "INSERT INTO PESSOALOTERICA (CODIGOPESSOAFIN) VALUES (301);\n"
         "INSERT INTO PESSOALOTERICA (CODIGOPESSOAFIN) VALUES (302);\n" +
         Configuracao(1, 1) + Configuracao(1, 2) + Configuracao(2, 1) + Imovel(1, 500) + Imovel(1, 550) +
         Imovel(1, 600) + Imovel(1, 700) + Imovel(1, 800) + Imovel(1, 900) + Imovel(2, 500) +
         Contrato(1, 1, 500, 201) + Contrato(1, 2, 600, 202) + Contrato(1, 3, 700, 203) + Contrato(1, 4, 800, 204) +
         Contrato(1, 5, 900, 204) + Contrato(1, 6, 550, 205) + Contrato(2, 1, 500, 201) + Loterica(1, 1, 302) +
         Loterica(1, 2, 301) + Loterica(1, 3, 301) + Loterica(1, 4, 303) + Loterica(1, 5, 0) + Loterica(1, 6, 301) +
         Loterica(2, 1, 301) +
         Boleto(1, 1, 1, 202, 600, 2, "2026-03-01", "2026-03-15", "0001", "1000.50") +
         Boleto(1, 2, 1, 203, 700, 3, "2026-03-01", "2026-03-10", "0002", "250.25") +
         Boleto(1, 3, 2, 205, 550, 6, "2026-03-01", "2026-03-05", "0003", "1000.50") +
         Boleto(1, 4, 1, 201, 500, 1, "2026-03-01", "2026-03-20", "0004", "800.00") +
         Boleto(1, 5, 1, 204, 800, 4, "2026-03-01", "2026-03-20", "0005", "111.00") +
         Boleto(1, 6, 1, 204, 900, 5, "2026-03-01", "2026-03-20", "0006", "222.00") +
         Boleto(1, 7, 1, 201, 500, 1, "2026-05-01", "2026-05-20", "0007", "333.00") +
         Boleto(2, 1, 1, 201, 500, 1, "2026-03-01", "2026-03-20", "9999", "7777.00");
}

// Each test of this fixture runs the OutletSlipList deliverable against a database built from
// Fixture().
class OutletSlipListTest : public rrtest::DeliverableTest {
 protected:
  OutletSlipListTest() : DeliverableTest("OutletSlipList", Fixture()) {}

  // These are the base parameters: office 1, accruals 03/2026 to 04/2026. Slip 7, of 05/2026,
  // falls outside them. ComExtras merges the extra pairs into the base.
  static Params Marco(Params extra = {}) {
    return rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/03/2026"}, {"pCompetFinal", "01/04/2026"}}, extra);
  }
};

TEST_F(OutletSlipListTest, GroupsSlipsByOutletWithTotals) {
  // Option 4 sorts by due date. Within outlet 301 the due dates 05/03, 10/03 and 15/03 give slips
  // 3, 2 and 1.
  ReportRun run = Run(Marco({{"pOrdenar", "4"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.69.0]");
  // Section 1 is the heading, 8 opens an outlet, 9 is a slip line and 10 a total. Outlet 301 has
  // three lines and its total, outlet 302 has one line and its total, and the last 10 is the grand
  // total.
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 9, 9, 10, 8, 9, 10, 10}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pCompetencia"), "03/2026 a 04/2026");

  // Outlet codes are printed padded with zeros to five digits.
  EXPECT_EQ(run.Values(8, "pCodigoLoterica"), (Strings{"00301", "00302"}));
  EXPECT_EQ(run.Values(8, "pNomeLoterica"), (Strings{"Lotérica Sorte Grande", "Lotérica Boa Ventura"}));
  EXPECT_EQ(run.Values(9, "pNossoNumero"), (Strings{"0003", "0002", "0001", "0004"}));
  EXPECT_EQ(run.Values(9, "pCodigoInquilino"), (Strings{"205", "203", "202", "201"}));
  // Names are cut to 50 characters.
  EXPECT_EQ(run.Values(9, "pNomeInquilino"),
            (Strings{"Édson Lima", "Álvaro Gonçalves de Albuquerque Cavalcanti Sampaio", "Ana Ávila",
                     "José Conceição"}));
  EXPECT_EQ(run.Values(9, "pCodigoImovel"), (Strings{"550", "700", "600", "500"}));
  EXPECT_EQ(run.Values(9, "pVencimento"), (Strings{"05/03/2026", "10/03/2026", "15/03/2026", "20/03/2026"}));
  EXPECT_EQ(run.Values(9, "pValor"), (Strings{"1.000,50", "250,25", "1.000,50", "800,00"}));
  EXPECT_EQ(run.Values(10, "pLabelTotal"), (Strings{"Total Lotérica", "Total Lotérica", "Total Geral"}));
  // Outlet 301 sums 1000,50 + 250,25 + 1000,50 = 2.251,25. Adding outlet 302's 800,00 gives the
  // grand total of 3.051,25.
  EXPECT_EQ(run.Values(10, "pTotalLoterica"), (Strings{"2.251,25", "800,00", "3.051,25"}));
  // Four progress calls, the last one being (4, 4), match the four slips listed.
  EXPECT_EQ(run.ProgressCalls(), 4);
  EXPECT_EQ(run.LastProgress(), std::make_pair(4, 4));
}

// Each option orders the lines within their outlet; outlets stay in code
// order. A blank option keeps the statement's grouping by outlet; a number
// the form does not offer is refused.
TEST_F(OutletSlipListTest, SortOptions) {
  struct Case {
    const char* ordenar;
    Strings nossoNumero;
  };
  // Option 1 sorts by tenant code: 202, 203, 205. Option 2 sorts by name: Álvaro (slip 2), Ana
  // (slip 1), Édson (slip 3). Option 3 sorts by property code: 550, 600, 700. Slip 0004 stays last
  // in each case because outlet 302 comes after 301.
  const Case cases[] = {
      {"1", {"0001", "0002", "0003", "0004"}},
      {"2", {"0002", "0001", "0003", "0004"}},
      {"3", {"0003", "0001", "0002", "0004"}},
      {"4", {"0003", "0002", "0001", "0004"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ordenar);
    ReportRun run = Run(Marco({{"pOrdenar", c.ordenar}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pNossoNumero"), c.nossoNumero);
  }
  // A blank option fixes no order within outlet 301. Only the layout and 302's single slip coming
  // last are checked.
  ReportRun run = Run(Marco({{"pOrdenar", ""}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 9, 9, 10, 8, 9, 10, 10}));
  EXPECT_EQ(run.Values(9, "pNossoNumero").back(), "0004");
  // Options outside 1 to 4 are refused, and the error names pOrdenar.
  const ReportRun nove = Run(Marco({{"pOrdenar", "9"}}));
  EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(nove, "EnParam", "Opção inválida: '9'. Informe 1 (Código do inquilino), 2 "
                                                              "(Nome do inquilino), 3 (Código do imóvel) ou 4 (Vencimento)."));
  EXPECT_EQ(nove.ErrorParam(), "pOrdenar");
}

TEST_F(OutletSlipListTest, DueDateConfigurationAndOutletSelections) {
  struct Case {
    Params extra;
    Strings nossoNumero;
    Strings totais;
  };
  // Starting the due dates at 10/03 drops slip 3, so 250,25 + 1000,50 = 1.250,75. Ending them at
  // 10/03, with blanks around the date that are accepted, drops 302's slip due on 20/03, so the
  // outlet total equals the grand total. "302; 400..500" is a list that also holds a range. Blank
  // values select everything.
  const Case cases[] = {
      {{{"pDataInicial", "10/03/2026"}}, {"0002", "0001", "0004"}, {"1.250,75", "800,00", "2.050,75"}},
      {{{"pDataFinal", " 10/03/2026 "}}, {"0003", "0002"}, {"1.250,75", "1.250,75"}},
      {{{"pDataInicial", "06/03/2026"}, {"pDataFinal", "19/03/2026"}}, {"0002", "0001"}, {"1.250,75", "1.250,75"}},
      {{{"pConfigBoleto", "2"}}, {"0003"}, {"1.000,50", "1.000,50"}},
      {{{"pLoterica", "302; 400..500"}}, {"0004"}, {"800,00", "800,00"}},
      {{{"pDataInicial", " "}, {"pConfigBoleto", " "}, {"pLoterica", " "}}, {"0003", "0002", "0001", "0004"},
       {"2.251,25", "800,00", "3.051,25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nossoNumero.size());
    Params p = Marco(c.extra);
    // Sorting by due date makes the expected slip order fixed.
    p.emplace_back("pOrdenar", "4");
    ReportRun run = Run(p);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pNossoNumero"), c.nossoNumero);
    EXPECT_EQ(run.Values(10, "pTotalLoterica"), c.totais);
  }
}

TEST_F(OutletSlipListTest, NothingSelectedPrintsNothing) {
  // These are office 3, which has no data; person 303, which is not an outlet; and June, which has
  // no slips. Each run succeeds but prints no section and no company name.
  for (const Params& p : {Marco({{"pCodigoEscrit", "3"}}), Marco({{"pLoterica", "303"}}),
                          Params{{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/06/2026"},
                                 {"pCompetFinal", "01/06/2026"}}}) {
    ReportRun run = Run(p);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_TRUE(run.SectionNumbers().empty());
    EXPECT_FALSE(run.HasFinal("pEmpresa"));
  }
}

TEST_F(OutletSlipListTest, RejectsBadParameters) {
  struct Case {
    Params params;
    const char* classe;
    const char* parametro;
    const char* mensagem;
  };
  // Competence dates in the wrong order are reported on pCompetFinal. A missing pCompetInicial is
  // read as an empty string. Day 32 is not a valid date, and a letter is not an option.
  const Case cases[] = {
      {{{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/04/2026"}, {"pCompetFinal", "01/03/2026"}}, "EnParam", "pCompetFinal",
       "A competência inicial não pode ser maior que a competência final."},
      {{{"pCodigoEscrit", "1"}, {"pCompetFinal", "01/03/2026"}}, "EnParam", "pCompetInicial",
       "'' não é uma data válida"},
      {Marco({{"pDataInicial", "32/03/2026"}}), "EnParam", "pDataInicial", "'32/03/2026' não é uma data válida"},
      {Marco({{"pOrdenar", "x"}}), "EnParam", "pOrdenar",
       "Opção inválida: 'x'. Informe 1 (Código do inquilino), 2 (Nome do inquilino), 3 (Código do imóvel) ou 4 "
       "(Vencimento)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    ReportRun run = Run(c.params);
    // Each bad case must fail with the given class and message, and the error must name the
    // offending parameter.
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, c.classe, c.mensagem));
    EXPECT_EQ(run.ErrorParam(), c.parametro);
  }
  // A selection outside the grammar never reaches SQL.
  chargetest::ExpectSelecaoInvalida(Run(Marco({{"pLoterica", "301 OR 1=1"}})), "301 OR 1=1");
}

}  // namespace
