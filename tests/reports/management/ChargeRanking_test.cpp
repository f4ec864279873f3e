// ChargeRanking end to end: the real plug-in with its default layout on a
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

// Office 1. Events: 1 Aluguel (both sides), 2 Taxa de administração (owner
// side only), 3 IPTU (tenant side only), 9 a group heading (never picked).
// Property 500 (a "Casa", Rua Augusta), 600 (a "Loja", Avenida Getúlio
// Vargas). Owner entries (events 1 and 2 signed):
//   101 Bruno Ávila     500: 01/2026 1000 - 100, 02/2026 1000 - 100, 04/2026 999
//   102 Ana Conceição   600: 02/2026 2000 - 200, 03/2026 2000
// Tenant entries:
//   201 Érica Inquilina 500: 01/2026 1000 + IPTU 50, 02/2026 1000
//   202 Carlos Júnior   600: 02/2026 2000 + IPTU 80, 03/2026 2000
// Office 2 has a receipt of 01/2026 for 101 (5000) that office 1 never sees.
const char* const kFixture = R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO, TIPOCLASSIFICACAO) VALUES (1, 'Aluguel', 1, 1, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO, TIPOCLASSIFICACAO) VALUES (2, 'Taxa de administração', 0, -1, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO, TIPOCLASSIFICACAO) VALUES (3, 'IPTU', 1, 0, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO, TIPOCLASSIFICACAO) VALUES (9, 'Receitas', 1, 1, 1);
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL, TIPOIMOVEL) VALUES (1, 'Casa', 0);
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL, TIPOIMOVEL) VALUES (2, 'Loja', 2);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO)
  VALUES (1, 500, 1, 1, '100', 'Fundos');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 600, 2, 2, '7');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO) VALUES (2, 700, 1, 1);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 900, 500, '2026-01-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 901, 500, '2026-02-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 902, 600, '2026-02-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 903, 600, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 904, 500, '2026-04-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (2, 950, 700, '2026-01-01');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 1, 1, 101, 1, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 2, 2, 101, 1, -1, 100.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 3, 1, 201, 2, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 4, 3, 201, 2, 1, 50.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 1, 1, 101, 1, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 2, 2, 101, 1, -1, 100.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 3, 1, 201, 2, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 902, 1, 1, 102, 1, 1, 2000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 902, 2, 2, 102, 1, -1, 200.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 902, 3, 1, 202, 2, 1, 2000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 902, 4, 3, 202, 2, 1, 80.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 903, 1, 1, 102, 1, 1, 2000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 903, 2, 1, 202, 2, 1, 2000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 904, 1, 1, 101, 1, 1, 999.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (2, 950, 1, 1, 101, 1, 1, 5000.00);
)";

// Builds the database script by joining the helper-generated rows for the two offices, four people
// and two full addresses with the raw inserts of kFixture. Address 1 carries the complement "Apto
// 5", which shows up after the property's own "Fundos" in property captions. Address 2 has none,
// which leaves the extra blanks seen in property 600's caption.
std::string Fixture() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Imobiliária Outra"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {201, "Érica Inquilina"}, {202, "Carlos Júnior"}}) +
         rrtest::EnderecoCompleto({1, "SP", "São Paulo", "São Paulo", "Bela Vista", "Rua", "Augusta", "Apto 5"}) +
         rrtest::EnderecoCompleto({2, "MG", "Minas Gerais", "Belo Horizonte", "Savassi", "Avenida", "Getúlio Vargas"}) +
         kFixture;
}

// Every test runs the real ChargeRanking plug-in through the DeliverableTest harness; each Run
// call takes only a parameter map and returns the captured sections, form and error.
class ChargeRankingTest : public rrtest::DeliverableTest {
 protected:
  // The plug-in name and the full fixture script go to the base class, so each test starts from
  // the same seeded rows. APropertyWithoutAddressOrTypeIsAnItem adds its own rows with db_ before
  // its first Run.
  ChargeRankingTest() : DeliverableTest("ChargeRanking", Fixture()) {}

  // Always sets pCodigoEscrit to 1, so office 2's 5000,00 receipt never counts. The default range
  // 01/01/2026 to 01/03/2026 covers January to March and leaves out the April receipt 904. The
  // default lists pick events 1 and 2 on the owner side and 1 and 3 on the tenant side.
  static Params Parametros(const std::string& considerar, const std::string& totalizar,
                           const std::string& inicial = "01/01/2026", const std::string& final_ = "01/03/2026",
                           const std::string& eventosProp = "1;2", const std::string& eventosInq = "1;3") {
    // Every value is passed as text, exactly as typed in the form, so tests can feed blanks,
    // leading zeros or garbage to the validation.
    return {{"pCodigoEscrit", "1"},        {"pCompetenciaInicial", inicial}, {"pCompetenciaFinal", final_},
            {"pConsiderar", considerar},   {"pTotalizar", totalizar},        {"pEventosProp", eventosProp},
            {"pEventosInq", eventosInq}};
  }

  // Each printed line of a section as "caption | cell1 | ... | cell9"
  // (prefix pMes, pValor or pTotal; the caption only for item lines).
  static Strings Linhas(const ReportRun& run, int secao, const std::string& prefixo) {
    // Each section contributes one string; a section that wraps across two printed lines appears
    // as two entries here.
    Strings out;
    for (const auto& s : run.Sections(secao)) {
      // Only item sections (10) have a caption in pInformacao. Header and totals lines start with
      // an empty caption, which is why their expected strings open with " | ".
      std::string linha = secao == 10 ? rrtest::Value(s, "pInformacao") : "";
      // Always reads cells 1 through 9. Cells the report leaves unused appear in the expectations
      // as empty text between separators.
      for (int k = 1; k <= 9; ++k) linha += " | " + rrtest::Value(s, prefixo + std::to_string(k));
      out.push_back(linha);
    }
    return out;
  }
};

// Options are formatted as a four-digit zero-padded code, the name, then "=code". Event 2, flagged
// -1 on the owner side, is still offered there, while event 3, flagged 0, is not. In the same way,
// event 2 (tenant flag 0) is missing from the tenant list.
TEST_F(ChargeRankingTest, PickListsOfferThePostingEventsOfEachSide) {
  const ReportRun run = Run(Parametros("0", "1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const auto& form = run.Document()["form"];
  EXPECT_EQ(form["pEventosProp"]["options"].get<Strings>(),
            (Strings{"0001 - Aluguel=1", "0002 - Taxa de administração=2"}));
  EXPECT_EQ(form["pEventosInq"]["options"].get<Strings>(), (Strings{"0001 - Aluguel=1", "0003 - IPTU=3"}));
}

// Pins which event list the form requires and shows for each item kind.
TEST_F(ChargeRankingTest, ItemKindShowsAndRequiresItsEventList) {
  struct Caso {
    const char* considerar;
    bool prop;  // pEventosProp required and visible
    bool inq;   // pEventosInq required and visible
  };
  // The layout starts with the owner list required and the tenant list
  // optional but visible; another kind changes nothing.
  const Caso casos[] = {{"0", true, false}, {" 1 ", true, false}, {"2", true, false}, {"3", false, true}};
  // The " 1 " case checks that surrounding blanks in the kind are ignored and behave like kind 1.
  // Only kind 3 swaps the lists: the tenant list becomes required and visible, and the owner list
  // is hidden.
  for (const Caso& c : casos) {
    const ReportRun run = Run(Parametros(c.considerar, "1"));
    const auto& form = run.Document()["form"];
    EXPECT_EQ(form["pEventosProp"]["required"], c.prop) << c.considerar;
    EXPECT_EQ(form["pEventosProp"]["visible"], c.prop) << c.considerar;
    EXPECT_EQ(form["pEventosInq"]["required"], c.inq) << c.considerar;
    EXPECT_EQ(form["pEventosInq"]["visible"], c.inq) << c.considerar;
  }
  // An unknown kind leaves the form as the layout defines it. The owner list stays required, and
  // the tenant list stays optional and visible.
  const ReportRun outro = Run(Parametros("7", "1"));
  const auto& form = outro.Document()["form"];
  EXPECT_EQ(form["pEventosProp"]["required"], true);
  EXPECT_EQ(form["pEventosInq"]["required"], false);
  EXPECT_EQ(form["pEventosInq"]["visible"], true);
}

// Total mode for each item kind: the header, one line per item with its
// total and share, the totals line.
TEST_F(ChargeRankingTest, TotalModeRanksEachItemKind) {
  // One case per item kind, with the tenant list varied to show which kinds read it.
  struct Caso {
    const char* considerar;
    const char* eventosInq;
    const char* tipo;
    Strings linhas;
    std::string total;
  };
  // Worked totals. For owners, Ana has 2000 - 200 + 2000 = 3800 and Bruno has 1000 - 100 + 1000 -
  // 100 = 1800, so the total is 5600 and Ana's share is 3800/5600 = 67,857143. For types, Casa is
  // 1800 plus tenant rent 2000 = 3800 and Loja is 3800 + 4000 = 7800, giving 11600 with IPTU
  // excluded. For tenants with list "1", the total is 2000 + 4000 = 6000.
  const Caso casos[] = {
      // Owners, ordered by name; the taxa counts with its sign; April and
      // office 2 are outside.
      {"0", "1;3", "Proprietário",
       {"000102 - Ana Conceição | 3.800,00 | 67,857143 |  |  |  |  |  |  | ",
        "000101 - Bruno Ávila | 1.800,00 | 32,142857 |  |  |  |  |  |  | "},
       " | 5.600,00 | 100,000000 |  |  |  |  |  |  | "},
      // Properties: owner entries only.
      {"1", "1;3", "Imóvel",
       {"000500 - Rua Augusta, nº 100 Fundos Apto 5 Bela Vista - São Paulo/SP | 1.800,00 | 32,142857 |  |  |  |  |  |  | ",
        "000600 - Avenida Getúlio Vargas, nº 7   Savassi - Belo Horizonte/MG | 3.800,00 | 67,857143 |  |  |  |  |  |  | "},
       " | 5.600,00 | 100,000000 |  |  |  |  |  |  | "},
      // Property types: owner and tenant entries of the owner-side events.
      {"2", "1;3", "Tipo Imóvel",
       {"Casa e Sobrado - Casa | 3.800,00 | 32,758621 |  |  |  |  |  |  | ",
        "Comercial/Industrial - Loja | 7.800,00 | 67,241379 |  |  |  |  |  |  | "},
       " | 11.600,00 | 100,000000 |  |  |  |  |  |  | "},
      // Tenants count the tenant-side list only: without the IPTU the
      // shares still add up to 100.
      {"3", "1", "Inquilino",
       {"000202 - Carlos Júnior | 4.000,00 | 66,666667 |  |  |  |  |  |  | ",
        "000201 - Érica Inquilina | 2.000,00 | 33,333333 |  |  |  |  |  |  | "},
       " | 6.000,00 | 100,000000 |  |  |  |  |  |  | "},
  };
  // The owner list stays "1;2" in every case, so only the tenant list differs between kinds.
  for (const Caso& c : casos) {
    const ReportRun run = Run(Parametros(c.considerar, "1", "01/01/2026", "01/03/2026", "1;2", c.eventosInq));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // Expected section order: header (1), column captions (8), section 9, one section 10 per item
    // (two items here), and the totals line (11).
    EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 10, 10, 11})) << c.considerar;
    // The header shows the range as month/year only, and the company name of the chosen office.
    const auto cabecalho = run.Sections(1).at(0);
    EXPECT_EQ(rrtest::Value(cabecalho, "pTipoMovimentacao"), c.tipo);
    EXPECT_EQ(rrtest::Value(cabecalho, "pDataInicial"), "01/2026");
    EXPECT_EQ(rrtest::Value(cabecalho, "pDataFinal"), "03/2026");
    EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
    // In total mode the caption line has just two labelled cells, and the other seven are blank.
    EXPECT_EQ(Linhas(run, 8, "pMes"), (Strings{" | Valor Total | Percentual |  |  |  |  |  |  | "}));
    EXPECT_EQ(Linhas(run, 10, "pValor"), c.linhas) << c.considerar;
    EXPECT_EQ(Linhas(run, 11, "pTotal"), (Strings{c.total})) << c.considerar;
  }
}

// A kind typed with a leading zero still counts the chosen events only.
TEST_F(ChargeRankingTest, KindWithLeadingZeroCountsTheChosenEvents) {
  // The kind "01" behaves as kind 1 (properties) with only event 1 on the owner side, so the
  // administration fee drops out. Property 500 gives 1000 + 1000 = 2000 and property 600 gives
  // 2000 + 2000 = 4000.
  const ReportRun run = Run(Parametros("01", "1", "01/01/2026", "01/03/2026", "1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(10, "pValor1"), (Strings{"2.000,00", "4.000,00"}));
  EXPECT_EQ(run.Values(11, "pTotal1"), (Strings{"6.000,00"}));
}

// Month mode uses the default three-month range. It lays out one cell per month, then the average,
// the total and the share.
TEST_F(ChargeRankingTest, MonthModeShowsEachMonthAverageTotalAndShare) {
  const ReportRun run = Run(Parametros("0", "0"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 10, 10, 11}));
  // Month captions are lowercase Portuguese abbreviations followed by the four-digit year.
  EXPECT_EQ(Linhas(run, 8, "pMes"),
            (Strings{" | jan/2026 | fev/2026 | mar/2026 | Vlr. Médio | Total | Percentual |  |  | "}));
  // A month without entries shows 0,00 and takes no row of the next item.
  EXPECT_EQ(Linhas(run, 10, "pValor"),
            (Strings{"000102 - Ana Conceição | 0,00 | 1.800,00 | 2.000,00 | 1.266,67 | 3.800,00 | 67,857143 |  |  | ",
                     "000101 - Bruno Ávila | 900,00 | 900,00 | 0,00 | 600,00 | 1.800,00 | 32,142857 |  |  | "}));
  // Column sums: the shares with two decimals.
  EXPECT_EQ(Linhas(run, 11, "pTotal"),
            (Strings{" | 900,00 | 2.700,00 | 2.000,00 | 1.866,67 | 5.600,00 | 100,00 |  |  | "}));
  // The run's last reported progress pair is pinned as well.
  EXPECT_EQ(run.LastProgress(), (std::pair<int, int>{2, 4}));
}

// With a single month, the average and the total both equal that month's value. Ana's share is
// 1800 / 2700 = 66,666667.
TEST_F(ChargeRankingTest, OneMonthRangeHasOneColumnAndAverageEqualsTotal) {
  const ReportRun run = Run(Parametros("0", "0", "01/02/2026", "01/02/2026"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // The single month column shifts the three trailing captions left, leaving four blank cells.
  EXPECT_EQ(Linhas(run, 8, "pMes"), (Strings{" | fev/2026 | Vlr. Médio | Total | Percentual |  |  |  |  | "}));
  EXPECT_EQ(Linhas(run, 10, "pValor"),
            (Strings{"000102 - Ana Conceição | 1.800,00 | 1.800,00 | 1.800,00 | 66,666667 |  |  |  |  | ",
                     "000101 - Bruno Ávila | 900,00 | 900,00 | 900,00 | 33,333333 |  |  |  |  | "}));
}

// Nine cells to a printed line: the month walk's wrap drops the caption on
// the continuation line, a wrap on the trailing cells keeps it.
TEST_F(ChargeRankingTest, MonthCellsWrapNineToALine) {
  // Each case pairs a range end with the expected caption lines, Bruno's lines and the totals
  // lines.
  struct Caso {
    const char* final_;
    Strings cabecalho;
    Strings linhasBruno;  // owner 101, the second item
    Strings totais;
  };
  // Bruno's total is 900 + 900 + 999 = 2799 out of 6599, a share of 42,415518. With six months
  // there are 6 + 3 = 9 cells, which fill one line. With seven months there are 10 cells, so only
  // the share wraps and the caption repeats. With twelve months the wrap falls inside the month
  // walk, so the continuation line has an empty caption and averages are 2799 / 12 = 233,25.
  const Caso casos[] = {
      {"01/06/2026",
       {" | jan/2026 | fev/2026 | mar/2026 | abr/2026 | mai/2026 | jun/2026 | Vlr. Médio | Total | Percentual"},
       {"000101 - Bruno Ávila | 900,00 | 900,00 | 0,00 | 999,00 | 0,00 | 0,00 | 466,50 | 2.799,00 | 42,415518"},
       {" | 900,00 | 2.700,00 | 2.000,00 | 999,00 | 0,00 | 0,00 | 1.099,83 | 6.599,00 | 100,00"}},
      {"01/07/2026",
       {" | jan/2026 | fev/2026 | mar/2026 | abr/2026 | mai/2026 | jun/2026 | jul/2026 | Vlr. Médio | Total",
        " | Percentual |  |  |  |  |  |  |  | "},
       {"000101 - Bruno Ávila | 900,00 | 900,00 | 0,00 | 999,00 | 0,00 | 0,00 | 0,00 | 399,86 | 2.799,00",
        "000101 - Bruno Ávila | 42,415518 |  |  |  |  |  |  |  | "},
       {" | 900,00 | 2.700,00 | 2.000,00 | 999,00 | 0,00 | 0,00 | 0,00 | 942,71 | 6.599,00",
        " | 100,00 |  |  |  |  |  |  |  | "}},
      {"01/12/2026",
       {" | jan/2026 | fev/2026 | mar/2026 | abr/2026 | mai/2026 | jun/2026 | jul/2026 | ago/2026 | set/2026",
        " | out/2026 | nov/2026 | dez/2026 | Vlr. Médio | Total | Percentual |  |  | "},
       {"000101 - Bruno Ávila | 900,00 | 900,00 | 0,00 | 999,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00",
        " | 0,00 | 0,00 | 0,00 | 233,25 | 2.799,00 | 42,415518 |  |  | "},
       {" | 900,00 | 2.700,00 | 2.000,00 | 999,00 | 0,00 | 0,00 | 0,00 | 0,00 | 0,00",
        " | 0,00 | 0,00 | 0,00 | 549,92 | 6.599,00 | 100,00 |  |  | "}},
  };
  // Every range starts in January, so only the number of month columns changes between cases.
  for (const Caso& c : casos) {
    const ReportRun run = Run(Parametros("0", "0", "01/01/2026", c.final_));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run, 8, "pMes"), c.cabecalho) << c.final_;
    const Strings linhas = Linhas(run, 10, "pValor");
    // Both items wrap the same way, so Bruno's lines are the second half of the list, after Ana's,
    // because items are sorted by name.
    const size_t porItem = c.linhasBruno.size();
    ASSERT_EQ(linhas.size(), 2 * porItem) << c.final_;
    EXPECT_EQ(Strings(linhas.begin() + long(porItem), linhas.end()), c.linhasBruno) << c.final_;
    EXPECT_EQ(Linhas(run, 11, "pTotal"), c.totais) << c.final_;
  }
}

// Accrual dates on other days of the month: each entry lands in its month's
// column; one in a month past the last column is passed over and the next
// item still starts on its own rows.
TEST_F(ChargeRankingTest, EntriesOnOtherDaysFindTheirMonth) {
  // Starting on the 15th drops receipt 900, dated on the 1st of January. Bruno keeps only
  // February: a total of 900 and an average of 900 / 3 = 300,00. Ana's share rises to 3800 / 4700
  // = 80,851064.
  const ReportRun meio = Run(Parametros("0", "0", "15/01/2026", "10/03/2026"));
  ASSERT_TRUE(meio.Ok()) << meio.ErrorMessage();
  EXPECT_EQ(Linhas(meio, 8, "pMes").at(0), " | jan/2026 | fev/2026 | mar/2026 | Vlr. Médio | Total | Percentual |  |  | ");
  EXPECT_EQ(Linhas(meio, 10, "pValor"),
            (Strings{"000102 - Ana Conceição | 0,00 | 1.800,00 | 2.000,00 | 1.266,67 | 3.800,00 | 80,851064 |  |  | ",
                     "000101 - Bruno Ávila | 0,00 | 900,00 | 0,00 | 300,00 | 900,00 | 19,148936 |  |  | "}));

  // The last day's number below the first's still gives March its column:
  // each line's month cells add up to its total.
  const ReportRun fimDeMes = Run(Parametros("0", "0", "31/01/2026", "01/03/2026"));
  // The range runs from 31/01 to 01/03: the end day is smaller than the start day, yet March still
  // gets a column and receipt 903 of 01/03 lands in it.
  ASSERT_TRUE(fimDeMes.Ok()) << fimDeMes.ErrorMessage();
  EXPECT_EQ(Linhas(fimDeMes, 8, "pMes").at(0),
            " | jan/2026 | fev/2026 | mar/2026 | Vlr. Médio | Total | Percentual |  |  | ");
  EXPECT_EQ(Linhas(fimDeMes, 10, "pValor"),
            (Strings{"000102 - Ana Conceição | 0,00 | 1.800,00 | 2.000,00 | 1.266,67 | 3.800,00 | 80,851064 |  |  | ",
                     "000101 - Bruno Ávila | 0,00 | 900,00 | 0,00 | 300,00 | 900,00 | 19,148936 |  |  | "}));
  // Turns a pt-BR amount such as "1.800,00" into 1800.00 by stripping the thousands dots and
  // turning the decimal comma into a point.
  const auto numero = [](std::string t) {
    t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
    std::replace(t.begin(), t.end(), ',', '.');
    return std::stod(t);
  };
  // With three month columns, cells 1 to 3 are the months and cell 5 is the total (cell 4 is the
  // average), so their sum must match exactly.
  for (const auto& s : fimDeMes.Sections(10)) {
    const double meses =
        numero(rrtest::Value(s, "pValor1")) + numero(rrtest::Value(s, "pValor2")) + numero(rrtest::Value(s, "pValor3"));
    EXPECT_DOUBLE_EQ(meses, numero(rrtest::Value(s, "pValor5"))) << rrtest::Value(s, "pInformacao");
  }
}

// Property 800 has neither an address nor a type; its owner's 500,00 of
// February is an item of its own, so the shares add up to 100.
TEST_F(ChargeRankingTest, APropertyWithoutAddressOrTypeIsAnItem) {
  // These rows are added after the shared fixture and before any Run, so every case below sees
  // property 800 and owner 102's extra 500,00 in February.
  db_.Exec(
      "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, NRENDERECO) VALUES (1, 800, '31');\n"
      "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 905, 800, '2026-02-01');\n"
      "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO,\n"
      "  VLRLANC) VALUES (1, 905, 1, 1, 102, 1, 1, 500.00);\n");
  // Each case pairs a kind and a mode with the expected item lines and the totals line.
  struct Caso {
    const char* considerar;
    const char* totalizar;
    Strings linhas;
    std::string total;
  };
  // Shares come out as 500 / 6100 = 8,196721 for properties and 500 / 12100 = 4,132231 for types.
  // The missing address leaves only the number and separators in the caption. The missing type
  // yields the caption " -  ", which sorts ahead of the named types. In month mode, Casa's January
  // is 1000 - 100 + 1000 = 1900, and the totals average is 12100 / 3 = 4033,33.
  const Caso casos[] = {
      {"1", "1",
       {"000500 - Rua Augusta, nº 100 Fundos Apto 5 Bela Vista - São Paulo/SP | 1.800,00 | 29,508197 |  |  |  |  |  |  | ",
        "000600 - Avenida Getúlio Vargas, nº 7   Savassi - Belo Horizonte/MG | 3.800,00 | 62,295082 |  |  |  |  |  |  | ",
        "000800 - , nº 31    | 500,00 | 8,196721 |  |  |  |  |  |  | "},
       " | 6.100,00 | 100,000000 |  |  |  |  |  |  | "},
      {"2", "1",
       {" -  | 500,00 | 4,132231 |  |  |  |  |  |  | ",
        "Casa e Sobrado - Casa | 3.800,00 | 31,404959 |  |  |  |  |  |  | ",
        "Comercial/Industrial - Loja | 7.800,00 | 64,462810 |  |  |  |  |  |  | "},
       " | 12.100,00 | 100,000000 |  |  |  |  |  |  | "},
      {"2", "0",
       {" -  | 0,00 | 500,00 | 0,00 | 166,67 | 500,00 | 4,132231 |  |  | ",
        "Casa e Sobrado - Casa | 1.900,00 | 1.900,00 | 0,00 | 1.266,67 | 3.800,00 | 31,404959 |  |  | ",
        "Comercial/Industrial - Loja | 0,00 | 3.800,00 | 4.000,00 | 2.600,00 | 7.800,00 | 64,462810 |  |  | "},
       " | 1.900,00 | 6.200,00 | 4.000,00 | 4.033,33 | 12.100,00 | 100,00 |  |  | "},
  };
  for (const Caso& c : casos) {
    // Tags each failure with the kind and mode, since the same assertions run for all three cases.
    SCOPED_TRACE(std::string(c.considerar) + "/" + c.totalizar);
    const ReportRun run = Run(Parametros(c.considerar, c.totalizar));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run, 10, "pValor"), c.linhas);
    EXPECT_EQ(Linhas(run, 11, "pTotal"), (Strings{c.total}));
  }
}

TEST_F(ChargeRankingTest, EmptyListingPrintsNothing) {
  // Each of these runs succeeds yet prints no section at all, not even the header. Event 2 carries
  // a tenant flag of 0 and has no tenant entries, so the tenant list "2" selects nothing.
  const Params casos[] = {
      Parametros("0", "0", "01/01/2026", "01/03/2026", ""),             // no event chosen
      Parametros("3", "1", "01/01/2026", "01/03/2026", "1;2", "2"),     // a list of no tenant entries
      Parametros("1", "0", "01/03/2026", "01/01/2026"),                 // inverted range
  };
  for (const Params& p : casos) {
    const ReportRun run = Run(p);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_TRUE(run.AllSections().empty());
  }
}

// An invalid parameter ends the run with exit status 1, an EnParam error naming the parameter and
// its message, and no sections at all.
TEST_F(ChargeRankingTest, BadParametersStopTheRunBeforeAnyPrint) {
  struct Caso {
    Params params;
    const char* classe;
    const char* parametro;
    const char* mensagem;
  };
  // An empty kind and the kind "4" give the same message, so blank and out-of-range values are
  // rejected alike. The date 31/02/2026 is rejected because February has no 31st day, and an empty
  // end date is quoted as ''.
  const Caso casos[] = {
      {Parametros("", "0"), "EnParam", "pConsiderar",
       "Movimentação inválida: informe 0 (Proprietário), 1 (Imóvel), 2 (Tipo Imóvel) ou 3 (Inquilino)."},
      {Parametros("0", "x"), "EnParam", "pTotalizar",
       "Opção inválida: 'x'. Informe 0 (Mês a mês) ou 1 (Total e percentual)."},
      {Parametros("0", "0", "31/02/2026"), "EnParam", "pCompetenciaInicial", "'31/02/2026' não é uma data válida"},
      {Parametros("0", "0", "01/01/2026", ""), "EnParam", "pCompetenciaFinal", "'' não é uma data válida"},
      {Parametros("4", "0"), "EnParam", "pConsiderar",
       "Movimentação inválida: informe 0 (Proprietário), 1 (Imóvel), 2 (Tipo Imóvel) ou 3 (Inquilino)."},
  };
  for (const Caso& c : casos) {
    const ReportRun run = Run(c.params);
    // Checked for each case, so every invalid parameter fails in the same way.
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_EQ(run.ErrorClass(), c.classe) << c.mensagem;
    EXPECT_EQ(run.ErrorParam(), c.parametro) << c.mensagem;
    EXPECT_EQ(run.ErrorMessage(), c.mensagem);
    EXPECT_TRUE(run.AllSections().empty()) << c.mensagem;
  }
  // A selection text never reaches SQL.
  const ReportRun selecao = Run(Parametros("0", "1", "01/01/2026", "01/03/2026", "1; 2 OR 1=1"));
  // A list holding anything other than event codes separated by semicolons is rejected as a whole.
  // The error quotes the raw text, and nothing is printed.
  EXPECT_EQ(selecao.ExitStatus(), 1);
  EXPECT_NE(selecao.ErrorMessage().find("Seleção inválida: '1; 2 OR 1=1'"), std::string::npos)
      << selecao.ErrorMessage();
  EXPECT_TRUE(selecao.AllSections().empty());
}

}  // namespace
