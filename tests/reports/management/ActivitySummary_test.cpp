// ActivitySummary end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1. Catalogue: group 1 "Receitas de locação" with 10 Aluguel (both
// sides) and 11 Taxa (owner only); group 2 "Despesas" with 20 Água (tenant
// only).
// Receipts by accrual month:
//   900 05/2024: tenant Aluguel 1.000,00 and Água 80,00, a tenant entry of
//       Taxa 5,00 (not a tenant event: adds nothing); owner Aluguel
//       1.000,00 and Taxa -100,00
//   901 04/2024: tenant Aluguel 900,00
//   902 06/2024: tenant Aluguel 1.100,00
// Office 2 has a receipt 900 of 05/2024 too, with a tenant Aluguel.
std::string Fixture() {
  // Office 2 uses the same receipt code 900 and property 500 as office 1, with a large 7777,00
  // entry. Any leak across offices would show in the totals. OPERACAO -1 turns the owner's Taxa of
  // 100,00 into -100,00.
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Imobiliária Filial"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {201, "Carla Inquilina"}}) + rrtest::CatalogoReceitasDespesas() +
         rrtest::EventosClassificados({{20, "Água", 1, 0, 0, "2.01"}}) + R"(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (2, 500);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 900, 500, '2024-05-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 901, 500, '2024-04-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 902, 500, '2024-06-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (2, 900, 500, '2024-05-01');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 1, 10, 201, 2, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 2, 20, 201, 2, 1, 80.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 3, 11, 201, 2, 1, 5.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 4, 10, 101, 1, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 5, 11, 101, 1, -1, 100.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 1, 10, 201, 2, 1, 900.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 902, 1, 10, 201, 2, 1, 1100.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (2, 900, 1, 10, 201, 2, 1, 7777.00);
)";
}

// A section 9 as "code|T|classification|description|column 1|column 2".
Strings Linhas(const ReportRun& run) {
  Strings out;
  // Empty fields stay as nothing between the bars. For example, an event row reads
  // "0010||1.01|...", with no T.
  for (const auto& s : run.Sections(9))
    out.push_back(rrtest::Value(s, "pCodigo") + "|" + rrtest::Value(s, "pT") + "|" +
                  rrtest::Value(s, "pClassificacao") + "|" + rrtest::Value(s, "pDescricao") + "|" +
                  rrtest::Value(s, "pValorColuna1") + "|" + rrtest::Value(s, "pValorColuna2"));
  return out;
}

// A section 9 as "code|column 1|column 2".
Strings Colunas(const ReportRun& run) {
  Strings out;
  for (const auto& s : run.Sections(9))
    out.push_back(rrtest::Value(s, "pCodigo") + "|" + rrtest::Value(s, "pValorColuna1") + "|" +
                  rrtest::Value(s, "pValorColuna2"));
  return out;
}

// Every test starts from a fresh database seeded by Fixture() and runs the ActivitySummary
// plug-in.
class ActivitySummaryTest : public rrtest::DeliverableTest {
 protected:
  ActivitySummaryTest() : DeliverableTest("ActivitySummary", Fixture()) {}

  // Builds the base parameters for office 1: the accrual range, and pTipoPessoa "0" for both
  // sides. Each extra whose key is already present replaces that value in place. Any other extra
  // is appended. For example, extras {pTipoPessoa "2", pZerados "1"} give side 2 in the fourth
  // slot and pZerados at the end.
  static Params Competencias(const char* inicio, const char* fim, Params extra = {}) {
    Params p = {{"pCodigoEscrit", "1"}, {"pCompetInicial", inicio}, {"pCompetFinal", fim}, {"pTipoPessoa", "0"}};
    for (auto& e : extra) {
      bool trocado = false;
      for (auto& q : p)
        if (q.first == e.first) q.second = e.second, trocado = true;
      if (!trocado) p.push_back(e);
    }
    return p;
  }
  // A one-month range with the same first and last month, May 2024.
  static Params Maio(Params extra = {}) { return Competencias("01/05/2024", "01/05/2024", std::move(extra)); }
};

TEST_F(ActivitySummaryTest, SumsTheEntriesOfTheAccrualMonthsOnTheTree) {
  ReportRun run = Run(Maio());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.72.0]");
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  // The header shows each date as month/year, so a range inside one month reads the same on both
  // sides.
  EXPECT_EQ(rrtest::Value(cabecalho, "pDataCompetencia"), "05/2024 a 05/2024");
  const auto colunas = run.Sections(8).at(0);
  // With both sides, column 1 is the tenant and column 2 the owner.
  EXPECT_EQ(rrtest::Value(colunas, "pLabelColuna1"), "Inquilino");
  EXPECT_EQ(rrtest::Value(colunas, "pLabelColuna2"), "Proprietário");
  // Receipts 901 and 902 lie outside May; office 2's receipt 900 never
  // counts; the tenant entry of Taxa adds nothing.
  EXPECT_EQ(Linhas(run), (Strings{
                             "0001|T|1|    RECEITAS DE LOCAÇÃO|1.000,00|900,00",
                             "0010||1.01|        Aluguel|1.000,00|1.000,00",
                             "0011||1.02|        Taxa de administração|0,00|(100,00)",
                             "0002|T|2|    DESPESAS|80,00|0,00",
                             "0020||2.01|        Água|80,00|0,00",
                         }));
  // The progress reaches 5 of 5, the same as the five section 9 rows printed.
  EXPECT_EQ(run.LastProgress(), std::make_pair(5, 5));
}

TEST_F(ActivitySummaryTest, AccrualRangeIncludesBothEnds) {
  struct Case {
    const char* inicio;
    const char* fim;
    // The expected row for event 10, as "code|column 1|column 2".
    std::string aluguel;  // the Aluguel row
  };
  // April to June adds tenant rents 900 + 1000 + 1100 = 3.000,00. The owner side has only May's
  // 1.000,00.
  const Case cases[] = {
      {"01/04/2024", "01/06/2024", "0010|3.000,00|1.000,00"},
      {"01/04/2024", "30/04/2024", "0010|900,00|0,00"},
      {"01/06/2024", "01/06/2024", "0010|1.100,00|0,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inicio) + " a " + c.fim);
    // pZerados "1" keeps all five rows even when a row is zero. That keeps index 1 on the Aluguel
    // row in every case.
    ReportRun run = Run(Competencias(c.inicio, c.fim, {{"pZerados", "1"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const Strings colunas = Colunas(run);
    ASSERT_EQ(colunas.size(), 5u);
    EXPECT_EQ(colunas[1], c.aluguel);
  }
  ReportRun vazio = Run(Competencias("01/07/2024", "01/12/2024"));
  ASSERT_TRUE(vazio.Ok()) << vazio.ErrorMessage();
  // A range with no receipts prints nothing. The final pDataCompetencia value is then never set.
  EXPECT_TRUE(vazio.AllSections().empty());
  EXPECT_FALSE(vazio.HasFinal("pDataCompetencia"));
}

// One side only: the other side's entries are not added at all, so an event
// with entries of the other side alone is a zero row.
TEST_F(ActivitySummaryTest, OneSideLeavesTheOtherSidesEntriesOut) {
  struct Case {
    Params opcoes;
    Strings cabecalho;
    Strings linhas;
  };
  const Case cases[] = {
      {{{"pTipoPessoa", "1"}}, {"", "Proprietário"}, {"0001||900,00", "0010||1.000,00", "0011||(100,00)", "0002||0,00"}},
      {{{"pTipoPessoa", "1"}, {"pZerados", "1"}},
       {"", "Proprietário"},
       {"0001||900,00", "0010||1.000,00", "0011||(100,00)", "0002||0,00", "0020||0,00"}},
      {{{"pTipoPessoa", "2"}}, {"", "Inquilino"}, {"0001||1.000,00", "0010||1.000,00", "0002||80,00", "0020||80,00"}},
      {{{"pTipoPessoa", "2"}, {"pAnaliticoSintetico", "2"}}, {"", "Inquilino"}, {"0001||1.000,00", "0002||80,00"}},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(Maio(c.opcoes));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const auto cabecalho = run.Sections(8).at(0);
    EXPECT_EQ((Strings{rrtest::Value(cabecalho, "pLabelColuna1"), rrtest::Value(cabecalho, "pLabelColuna2")}),
              c.cabecalho);
    // The option count is printed to tell the cases apart on failure.
    EXPECT_EQ(Colunas(run), c.linhas) << c.opcoes.size();
  }
}

TEST_F(ActivitySummaryTest, BadParametersStopTheRun) {
  struct Case {
    Params params;
    std::string classe;
    std::string mensagem;
  };
  const Case cases[] = {
      {Competencias("01/06/2024", "01/05/2024"), "EnParam",
       "A competência inicial não pode ser maior que a competência final."},
      {Competencias("01/05/2024", "maio"), "EnParam", "'maio' não é uma data válida"},
      {Maio({{"pCodigoEscrit", "1 or 1=1"}}), "EnParam", "'1 or 1=1' não é um valor inteiro válido"},
      // The side is read before the statement runs.
      {Maio({{"pTipoPessoa", ""}}), "EnParam",
       "Opção inválida: ''. Informe 0 (Inquilino e proprietário), 1 (Proprietário) ou 2 (Inquilino)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    ReportRun run = Run(c.params);
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, c.classe, c.mensagem));
  }
}

// A catalogue whose codes have a level numbered 0: groups 1, 1.0.5 and 3,
// events 1.01, 1.0.5.1, 3.0 and 3.02, each with one tenant entry in May 2024.
// A group takes exactly the events that have its number at each of its
// levels: 1.0.5 only 1.0.5.1 (not 1.01), 3 both 3.0 and 3.02.
class ActivitySummaryTreeTest : public rrtest::DeliverableTest {
 protected:
  // Group rows pass 0, 0, 1 in the three flag slots and events pass 1, 0, 0. Entry 5 books
  // 1.000,00 to event 99, which is not in this catalogue, so it counts nowhere.
  ActivitySummaryTreeTest()
      : DeliverableTest("ActivitySummary", rrtest::Escritorios({{1, "Imobiliária São João"}}) +
                                               rrtest::Pessoas({{201, "Carla Inquilina"}}) +
                                               rrtest::EventosClassificados({
                                                   {100, "Receitas de locação", 0, 0, 1, "1"},
                                                   {11, "Aluguel", 1, 0, 0, "1.01"},
                                                   {105, "Encargos sem nível", 0, 0, 1, "1.0.5"},
                                                   {151, "Condomínio", 1, 0, 0, "1.0.5.1"},
                                                   {300, "Outros lançamentos", 0, 0, 1, "3"},
                                                   {30, "Ajuste", 1, 0, 0, "3.0"},
                                                   {32, "Tarifa bancária", 1, 0, 0, "3.02"},
                                               }) +
                                               R"(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 900, 500, '2024-05-01');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 1, 11, 201, 2, 1, 100.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 2, 151, 201, 2, 1, 20.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 3, 30, 201, 2, 1, 7.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 4, 32, 201, 2, 1, 3.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 5, 99, 201, 2, 1, 1000.00);
)") {}

  // Tenant side only, so column 1 is always empty in kArvore.
  static Params Maio() {
    return {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/05/2024"}, {"pCompetFinal", "01/05/2024"},
            {"pTipoPessoa", "2"}};
  }

  // Group 1 holds 100 + 20 = 120,00: Aluguel directly, and Condomínio through subgroup 1.0.5.
  // Group 3 holds 7 + 3 = 10,00. Subgroup 1.0.5 sorts before 1.01 and is indented one level
  // deeper.
  static const inline Strings kArvore = {
      "0100|T|1|    RECEITAS DE LOCAÇÃO||120,00",
      "0105|T|1.0.5|            ENCARGOS SEM NÍVEL||20,00",
      "0151||1.0.5.1|                Condomínio||20,00",
      "0011||1.01|        Aluguel||100,00",
      "0300|T|3|    OUTROS LANÇAMENTOS||10,00",
      "0030||3.0|        Ajuste||7,00",
      "0032||3.02|        Tarifa bancária||3,00",
  };
};

TEST_F(ActivitySummaryTreeTest, GroupsWithALevelNumberedZeroTakeExactlyTheirEvents) {
  ReportRun run = Run(Maio());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), kArvore);
  // A catalogue without overlong levels produces no warning.
  EXPECT_TRUE(run.Messages().empty());
}

// An event whose code has a level too long for a number is left out, with a
// warning naming it; the rest of the catalogue prints as before (its entry
// of 1.000,00 counts nowhere).
TEST_F(ActivitySummaryTreeTest, ACodeWithAnOverlongLevelIsSkippedWithAWarning) {
  // Event 99 now exists, with a level too long to read as a number. This fixture's 1.000,00 entry
  // points at it.
  db_.Exec(rrtest::EventosClassificados({{99, "Código longo", 1, 0, 0, "1.0.99999999999"}}));
  ReportRun run = Run(Maio());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), kArvore);
  // Each message is a pair of a number and the text. Here there is exactly one, naming the event
  // and its classification.
  EXPECT_EQ(run.Messages(),
            (std::vector<std::pair<int, std::string>>{
                {1, "Evento 99 ignorado: a classificação '1.0.99999999999' tem um nível com dígitos demais."}}));
}

}  // namespace
