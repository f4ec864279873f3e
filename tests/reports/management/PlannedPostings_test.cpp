// PlannedPostings end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Pads on the right to n characters (not bytes), cutting nothing.
std::string Pad(const std::string& s, size_t n) {
  // Counts characters rather than bytes: each byte that does not have the form 10xxxxxx starts a
  // UTF-8 character. So "Bruno Ávila" has 12 bytes but counts as 11, and Pad("Bruno Ávila", 13)
  // adds two spaces.
  size_t chars = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++chars;
  // A string already n characters long or longer is returned as it is. The expected layout values
  // may therefore run past n, but never shorter than n.
  return chars >= n ? s : s + std::string(n - chars, ' ');
}

// Office 1, window 01/2024 to 03/2024. Events (tenant sign, owner sign):
//   20 Água (1, 0) "+"; 21 Repasse (0, -1) "-"; 22 Vago (-1, -1) "-";
//   23 Diferença (1, -1) ""; 24 Seguro (2, 1) ""; 25 Desconto (-1, 0) "-";
//   26 Zero (1, 0); 30 Manutenção (0, -1) "-".
// Property 500 (address, owners 103 and the responsible 101):
//   1 tenant, 20/21/22/23, 01/01/2024 to 29/02/2024, 100,00 (initial month)
//   2 tenant, 20, 01/06/2023 to 31/12/2024, 50,00
//   3 tenant, event 99 not in the catalogue, 10,00
//   4 tenant, event 26, 0,00
//   5 tenant, 01/02/2024 to 29/02/2024: neither end of the window: left out
// Property 600 (no address, owner 100):
//   1 owner, 30, 01/03/2024 to 31/03/2024, 1.250,00 (final month)
//   2 tenant, 24, 30,00; 3 tenant, 25, 20,00
// Office 2 property 500 holds a posting in the window too.
std::string Fixture() {
  // The helper scripts and the raw INSERTs are joined into one SQL text. The raw part opens with a
  // newline, so its first INSERT starts on a line of its own.
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Imobiliária Filial"}}) +
         rrtest::Pessoas({{100, "Zélia Araújo"}, {101, "Bruno Ávila"}, {103, "Célia Coproprietária"}}) +
         rrtest::EnderecoCompleto({1, "SP", "São Paulo", "São Paulo", "Centro", "Rua", "das Acácias"}) + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (20, 'Água', 1, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (21, 'Repasse', 0, -1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (22, 'Vago', -1, -1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (23, 'Diferença', 1, -1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (24, 'Seguro', 2, 1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (25, 'Desconto', -1, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (26, 'Zero', 1, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (30, 'Manutenção', 0, -1);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO) VALUES (1, 500, 1, '45', 'casa 2');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (2, 500);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 500, 103, 1, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 500, 101, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 600, 100, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (2, 500, 101, 1, 1);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVREPASSE, EVIMOVELVAGO,
  EVDIFERENCA, CALCPORP, DTINICIO, DTFIM, VLREVENTO, PERIODICIDADE, OBS)
  VALUES (1, 500, 1, 1, 20, 21, 22, 23, 1, '2024-01-01', '2024-02-29', 100.00, 0, 'Água');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO)
  VALUES (1, 500, 2, 1, 20, '2023-06-01', '2024-12-31', 50.00);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO)
  VALUES (1, 500, 3, 1, 99, '2023-07-01', '2024-12-31', 10.00);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO)
  VALUES (1, 500, 4, 1, 26, '2023-08-01', '2024-12-31', 0.00);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO)
  VALUES (1, 500, 5, 1, 20, '2024-02-01', '2024-02-29', 70.00);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVPROPRIETARIO, CALCPORP, LCTOVAGO,
  DTINICIO, DTFIM, VLREVENTO, PERIODICIDADE, OBS)
  VALUES (1, 600, 1, 0, 30, 0, 1, '2024-03-01', '2024-03-31', 1250.00, 5, 'Pintura da fachada');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO)
  VALUES (1, 600, 2, 1, 24, '2023-09-01', '2024-12-31', 30.00);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO)
  VALUES (1, 600, 3, 1, 25, '2023-10-01', '2024-12-31', 20.00);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO)
  VALUES (2, 500, 1, 1, 20, '2024-01-01', '2024-12-31', 999.00);
)";
}

// A summary line as "code|description|total|sign".
Strings Resumo(const ReportRun& run, int secao) {
  // One entry per printed section of number secao. The four fields are joined with "|", so a whole
  // summary line can be compared as one string.
  Strings out;
  // Sections are taken in the order run.Sections returns them, and the expected vectors rely on
  // that being print order.
  for (const auto& s : run.Sections(secao))
    out.push_back(rrtest::Value(s, "pCodigoEventoResumo") + "|" + rrtest::Value(s, "pDescEventoResumo") + "|" +
                  rrtest::Value(s, "pValoTotalResumo") + "|" + rrtest::Value(s, "pOperacaoResumo"));
  return out;
}

// Each block as "property code/start date".
Strings Blocos(const ReportRun& run) {
  // Section 8 is one printed block per planned posting.
  Strings out;
  // The first 5 characters of pImovel are the zero-padded property code, and the first 10 of
  // pPeriodo are the start date. "01/01/2024 a 29/02/2024" becomes "01/01/2024".
  for (const auto& s : run.Sections(8))
    out.push_back(rrtest::Value(s, "pImovel").substr(0, 5) + "/" + rrtest::Value(s, "pPeriodo").substr(0, 10));
  return out;
}

// Every TEST_F here runs the PlannedPostings deliverable on a database built from Fixture(). Tests
// can add rows through db_ before calling Run.
class PlannedPostingsTest : public rrtest::DeliverableTest {
 protected:
  PlannedPostingsTest() : DeliverableTest("PlannedPostings", Fixture()) {}

  // Holds the defaults: office 1, window 01/2024 to 03/2024. OneMonthWindow shows that an extra
  // with the same name as a default replaces it, because its header reads 02/2024 a 02/2024.
  static Params Janela(Params extra = {}) {
    return rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2024"}, {"pCompetFinal", "01/03/2024"}}, extra);
  }
};

TEST_F(PlannedPostingsTest, PrintsTheBlocksAndBothSummaries) {
  // pOrdenar 5 sorts by start date, matching option 5 (Data de início) in the refusal message, so
  // the blocks come out oldest first.
  ReportRun run = Run(Janela({{"pOrdenar", "5"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  // Section 1 is the page header, carrying the office name and the window as month/year.
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pDataCompetencia"), "01/2024 a 03/2024");

  // Posting 5 lies in neither end of the window; office 2 stays out; each
  // posting prints once, with the property's responsible owner.
  EXPECT_EQ(Blocos(run), (Strings{"00500/01/06/2023", "00500/01/07/2023", "00500/01/08/2023", "00600/01/09/2023",
                                  "00600/01/10/2023", "00500/01/01/2024", "00600/01/03/2024"}));
  // The run reports progress seven of seven, one step for each block printed.
  EXPECT_EQ(run.LastProgress(), std::make_pair(7, 7));

  // Tenant summary: 20 adds 100 + 50; 24 (signs 2 and 1, no sign text)
  // and 25 "-" both subtract, and each line shows the sign it is summed
  // with; 26 (total 0) and 99 (not in the catalogue) are not listed.
  EXPECT_EQ(Resumo(run, 10), (Strings{"00020|Água      |150,00|+", "00024|Seguro    |30,00|-",
                                      "00025|Desconto  |20,00|-"}));
  // Tenant total 100,00 comes from 150 (event 20) - 30 (event 24) - 20 (event 25). It agrees with
  // the signs each summary line shows.
  EXPECT_EQ(rrtest::Value(run.Sections(11).at(0), "pValorTotalEventos"), "100,00");
  EXPECT_EQ(Resumo(run, 13), (Strings{"00030|Manutenção|1.250,00|-"}));
  // The owner total is negative: the one owner line, 1.250,00 with "-", is subtracted from zero.
  EXPECT_EQ(rrtest::Value(run.Sections(14).at(0), "pValorTotalEventos"), "-1.250,00");
  const std::vector<int> numeros = run.SectionNumbers();
  // The run ends with the blocks' last section 9, then three tenant lines (10), the tenant total
  // (11), section 12, one owner line (13) and the owner total (14).
  EXPECT_EQ(std::vector<int>(numeros.end() - 8, numeros.end()), (std::vector<int>{9, 10, 10, 10, 11, 12, 13, 14}));
}

TEST_F(PlannedPostingsTest, TenantAndOwnerBlocks) {
  ReportRun run = Run(Janela({{"pOrdenar", "5"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Seven blocks, in start-date order. Index 5 is property 500's posting 1 (01/01/2024), and index
  // 6 is property 600's owner posting.
  const auto blocos = run.Sections(8);
  ASSERT_EQ(blocos.size(), 7u);
  // Renders each named field as "name=value", so a mismatch names the field that differs.
  const auto valores = [](const nlohmann::json& s, const Strings& nomes) {
    Strings out;
    for (const auto& n : nomes) out.push_back(n + "=" + rrtest::Value(s, n));
    return out;
  };
  // Lists the same fields for both blocks. An owner block uses fewer event slots, and the ones it
  // leaves blank must read as empty rather than keep the previous tenant block's text.
  const Strings nomes = {"pImovel",           "pProprietario",     "pLDescricaoEvento1", "pDescricaoEvento1",
                         "pOperacao1",        "pLDescricaoEvento2", "pDescricaoEvento2", "pOperacao2",
                         "pLDescricaoEvento3", "pDescricaoEvento3", "pOperacao3",        "pLDescricaoEvento4",
                         "pDescricaoEvento4", "pOperacao4",        "pLDescricaoEvento5", "pDescricaoEvento5",
                         "pOperacao5",        "pLPeriodo",         "pPeriodo",          "pLValor",
                         "pValor",            "pLMoeda",           "pLPeriodicidade",   "pPeriodicidade",
                         "pLDescricao",       "pDescricao"};
  // Signs: tenant (1, 0) "+", payout (0, -1) "-", vacancy (-1, -1) "-",
  // difference (1, -1) none.
  EXPECT_EQ(valores(blocos[5], nomes),
            (Strings{"pImovel=00500 - Rua das Acácias, 45  casa 2 - Centro - São Paulo/SP",
                     "pProprietario=" + Pad("101 - Bruno Ávila", 50),
                     "pLDescricaoEvento1=Evento Inquilino.............:",
                     "pDescricaoEvento1=00020 Água",
                     "pOperacao1=+",
                     "pLDescricaoEvento2=Evento Repasse...............:",
                     "pDescricaoEvento2=00021 Repasse",
                     "pOperacao2=-",
                     "pLDescricaoEvento3=Evento Imóvel Vago.......:",
                     "pDescricaoEvento3=00022 Vago",
                     "pOperacao3=-",
                     "pLDescricaoEvento4=Calc. Proporcional? (S/N):",
                     "pDescricaoEvento4=Sim       ",
                     "pOperacao4=",
                     "pLDescricaoEvento5=Evento Diferenca............:",
                     "pDescricaoEvento5=00023 Diferença",
                     "pOperacao5=",
                     "pLPeriodo=Período........:",
                     "pPeriodo=01/01/2024 a 29/02/2024",
                     "pLValor=Valor............:",
                     "pValor=100,00",
                     "pLMoeda=Moeda..........:",
                     "pLPeriodicidade=Periodicidade:",
                     "pPeriodicidade=Mensal",
                     "pLDescricao=Descrição.....:",
                     "pDescricao=Água      "}));
  // The owner block follows a tenant block: nothing of it remains.
  EXPECT_EQ(valores(blocos[6], nomes),
            (Strings{"pImovel=" + Pad("00600 - ,    - ", 50),
                     "pProprietario=" + Pad("100 - Zélia Araújo", 50),
                     "pLDescricaoEvento1=Evento Proprietário.........:",
                     "pDescricaoEvento1=00030 Manutenção",
                     "pOperacao1=-",
                     "pLDescricaoEvento2=Calc. Proporcional? (S/N).:",
                     "pDescricaoEvento2=Não       ",
                     "pOperacao2=",
                     "pLDescricaoEvento3=Lança Imóvel Vago? (S/N):",
                     "pDescricaoEvento3=Sim       ",
                     "pOperacao3=",
                     "pLDescricaoEvento4=",
                     "pDescricaoEvento4=",
                     "pOperacao4=",
                     "pLDescricaoEvento5=",
                     "pDescricaoEvento5=",
                     "pOperacao5=",
                     "pLPeriodo=Período........:",
                     "pPeriodo=01/03/2024 a 31/03/2024",
                     "pLValor=Valor............:",
                     "pValor=1.250,00",
                     "pLMoeda=Moeda..........:",
                     "pLPeriodicidade=Periodicidade:",
                     "pPeriodicidade=Anual",
                     "pLDescricao=Descrição.....:",
                     "pDescricao=Pintura da fachada"}));
  // A tenant posting of an event missing from the catalogue still prints.
  EXPECT_EQ(rrtest::Value(blocos[1], "pDescricaoEvento1"), "00099     ");
}

// Each pOrdenar option is checked by the property order it yields. Option 1 puts 600 (owner 100)
// first, option 2 puts 500 (Bruno) before 600 (Zélia), and option 3 sorts by property code.
TEST_F(PlannedPostingsTest, SortOptionsAndPropertySelection) {
  struct Case {
    Params extra;
    Strings imoveis;
  };
  // The last two cases narrow by property. " 500..550 ; 700" mixes spaces, a range and a list.
  // Only 500 exists among those codes, so four blocks remain.
  const Case cases[] = {
      {{{"pOrdenar", "1"}}, {"00600", "00600", "00600", "00500", "00500", "00500", "00500"}},
      {{{"pOrdenar", "2"}}, {"00500", "00500", "00500", "00500", "00600", "00600", "00600"}},
      {{{"pOrdenar", "3"}}, {"00500", "00500", "00500", "00500", "00600", "00600", "00600"}},
      // Property 600 has no address: its text starts with ", ".
      {{{"pOrdenar", "4"}}, {"00600", "00600", "00600", "00500", "00500", "00500", "00500"}},
      {{{"pOrdenar", "3"}, {"pCodigoImovel", "600"}}, {"00600", "00600", "00600"}},
      {{{"pOrdenar", "1"}, {"pCodigoImovel", " 500..550 ; 700"}}, {"00500", "00500", "00500", "00500"}},
  };
  for (const Case& c : cases) {
    // The last extra's value differs in every case, so it tells the failing case apart.
    SCOPED_TRACE(c.extra.back().second);
    ReportRun run = Run(Janela(c.extra));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings imoveis;
    for (const auto& b : Blocos(run)) imoveis.push_back(b.substr(0, 5));
    EXPECT_EQ(imoveis, c.imoveis);
  }
}

// Property 500's four postings name its one owner, never a former one,
// whatever its links: each posting still prints once.
TEST(PlannedPostingsOwners, EachBlockNamesThePropertysCurrentOwnerOnce) {
  // Uses a plain TEST with its own database, because each case edits property 500's owner links
  // before the run.
  struct Case {
    const char* forma;
    const char* links;  // script over property 500's owner links
    const char* dono;
  };
  // An ended link, marked by BAIXA or by DTBAIXA alone, drops 101 and leaves 103. With two
  // responsible owners, or none, 101 is the one named.
  const Case cases[] = {
      {"the responsible owner's link ended",
       "UPDATE IMOVELPESSOA SET BAIXA = 1, DTBAIXA = '2023-12-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500 "
       "AND CODIGOPESSOAFIN = 101;",
       "103 - Célia Coproprietária"},
      {"ended by its date alone",
       "UPDATE IMOVELPESSOA SET DTBAIXA = '2023-12-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500 "
       "AND CODIGOPESSOAFIN = 101;",
       "103 - Célia Coproprietária"},
      {"two responsible owners",
       "UPDATE IMOVELPESSOA SET RESPONSAVEL = 1 WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500;", "101 - Bruno Ávila"},
      {"no responsible owner",
       "UPDATE IMOVELPESSOA SET RESPONSAVEL = 0 WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500;", "101 - Bruno Ávila"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forma);
    // The appended UPDATE ends with a newline, so the script finishes on a complete line.
    const TestDatabase db(Fixture() + c.links + "\n");
    const ReportRun run = rrtest::RunDeliverable(
        "PlannedPostings", db.Path(),
        {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2024"}, {"pCompetFinal", "01/03/2024"},
         {"pCodigoImovel", "500"}, {"pOrdenar", "5"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // Whatever the links, the four in-window postings of property 500 each print once. A second
    // owner row does not duplicate a block.
    EXPECT_EQ(Blocos(run), (Strings{"00500/01/06/2023", "00500/01/07/2023", "00500/01/08/2023", "00500/01/01/2024"}));
    // All four blocks name the same owner, padded to 50 characters as the layout prints it.
    EXPECT_EQ(run.Values(8, "pProprietario"), Strings(4, Pad(c.dono, 50)));
  }
}

// A one-month window: both ends are the same month.
TEST_F(PlannedPostingsTest, OneMonthWindow) {
  // In a February-only window, posting 5 (01/02 to 29/02/2024) now touches an end and joins the
  // list. The March owner posting falls out, so the block count stays seven.
  ReportRun run = Run(Janela({{"pCompetInicial", "01/02/2024"}, {"pCompetFinal", "01/02/2024"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pDataCompetencia"), "02/2024 a 02/2024");
  EXPECT_EQ(run.Sections(8).size(), 7u);  // all but the owner posting of March
}

// A posting without an end date is open: listed from its start on, as the
// generators post it; one that begins after the window still is not.
TEST_F(PlannedPostingsTest, APostingWithoutAnEndDateIsOpen) {
  // Adds two tenant postings with no end date to property 600. The first starts 2023-11, inside
  // the open range. The second starts 2024-04, after the window, and must stay out.
  db_.Exec(
      "INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, "
      "VLREVENTO) VALUES (1, 600, 4, 1, 20, '2023-11-01', NULL, 40.00);\n"
      "INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, "
      "VLREVENTO) VALUES (1, 600, 5, 1, 20, '2024-04-01', NULL, 7.00);\n");
  ReportRun run = Run(Janela({{"pOrdenar", "5"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Blocos(run), (Strings{"00500/01/06/2023", "00500/01/07/2023", "00500/01/08/2023", "00600/01/09/2023",
                                  "00600/01/10/2023", "00600/01/11/2023", "00500/01/01/2024", "00600/01/03/2024"}));
  // With no end date, the period prints the start date followed by " a " and nothing after it.
  EXPECT_EQ(rrtest::Value(run.Sections(8).at(5), "pPeriodo"), "01/11/2023 a ");
  // Event 20's tenant total grows from 150 to 190 with the open posting's 40,00.
  EXPECT_EQ(Resumo(run, 10).at(0), "00020|Água      |190,00|+");
}

// An owner charge whose signs give no sign text (1 and -1) is subtracted
// from the owner total: its line shows "-", so the lines add up to it.
TEST_F(PlannedPostingsTest, EachSummaryLineShowsTheSignItIsSummedWith) {
  // Adds an owner posting of event 23, whose signs (1, -1) give no sign text.
  db_.Exec(
      "INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVPROPRIETARIO, DTINICIO, DTFIM, "
      "VLREVENTO) VALUES (1, 600, 4, 0, 23, '2024-01-01', '2024-12-31', 80.00);\n");
  ReportRun run = Run(Janela({{"pOrdenar", "5"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Resumo(run, 13), (Strings{"00023|Diferença |80,00|-", "00030|Manutenção|1.250,00|-"}));
  // -1.330,00 is -1.250 - 80, which matches the "-" both owner lines show.
  EXPECT_EQ(rrtest::Value(run.Sections(14).at(0), "pValorTotalEventos"), "-1.330,00");
}

TEST_F(PlannedPostingsTest, NoPostingInTheWindowPrintsNothing) {
  // No posting touches 2030, so the run succeeds but prints nothing, not even the header.
  ReportRun run = Run(Janela({{"pCompetInicial", "01/01/2030"}, {"pCompetFinal", "01/12/2030"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.AllSections().empty());
  EXPECT_FALSE(run.HasFinal("pNomeEmpresa"));
  EXPECT_FALSE(run.HasFinal("pDataCompetencia"));
}

// Each bad parameter must stop the run with class EnParam and the given message before anything
// prints.
TEST_F(PlannedPostingsTest, BadParametersStopTheRun) {
  struct Case {
    Params params;
    std::string classe;
    std::string mensagem;
  };
  // The cases are: a start month after the end month, an impossible date, non-integer text for the
  // office, a sort option outside 1 to 5, and a selection that is neither codes, ranges nor ';'
  // lists.
  const Case cases[] = {
      {Janela({{"pCompetInicial", "01/04/2024"}}), "EnParam",
       "A competência inicial não pode ser maior que a competência final."},
      {Janela({{"pCompetFinal", "31/02/2024"}}), "EnParam", "'31/02/2024' não é uma data válida"},
      {Janela({{"pCodigoEscrit", "1 or 1=1"}}), "EnParam", "'1 or 1=1' não é um valor inteiro válido"},
      {Janela({{"pOrdenar", "nome"}}), "EnParam",
       "Opção inválida: 'nome'. Informe 1 (Código do proprietário), 2 (Nome do proprietário), 3 (Imóvel), 4 "
       "(Endereço) ou 5 (Data de início)."},
      {Janela({{"pCodigoImovel", "500 or 1=1"}}), "EnParam",
       "Seleção inválida: '500 or 1=1'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    ReportRun run = Run(c.params);
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, c.classe, c.mensagem));
  }
}

}  // namespace
