// RentsDue end to end: the real plug-in with its default layout on a fresh
// database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "rents_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1 charges 1% interest a month. Property 500 (Rua das Acácias),
// contract 10 of tenant 201 with guarantors 301 and 302; property 600,
// contract 11 of tenant 202 without guarantors. Tenant receipts:
//   900  contract 10, due 05/03, March, rent 800 (760 early, 880 late), 500 paid
//   901  contract 11, due 05/03, March, rent 1000 (950 / 1100), 1000 paid
//   902  contract 10, due 10/03, February, rent 800 (760 / 880), nothing paid
//   903  contract 10, due 05/04 (outside March)
//   904  an owner-only receipt of contract 11 due 05/03 (no tenant entry)
std::string Recibo(int recibo, int contrato, int imovel, const char* referencia, const char* vencimento,
                   const char* aluguel, const char* bonificado, const char* multa) {
  return rtl::Format(
      "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO,\n"
      "  DTREFERENCIA, DTVENCIMENTO, VLRALUGUEL, VLRBONIFICADO, VLRMULTA)\n"
      "  VALUES (1, %d, %d, %d, 1, '%s', '%s', %s, %s, %s);\n",
      {recibo, imovel, contrato, referencia, vencimento, aluguel, bonificado, multa});
}

// A tenant entry and title of the receipt's rent (aluguel) on the receipt,
// with a settlement when pago is given.
std::string LadoInquilino(int recibo, int inquilino, int imovel, const char* aluguel, const char* pago) {
  std::string sql = rtl::Format(
      "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA,\n"
      "  OPERACAO, VLRLANC) VALUES (1, %d, 1, 91, %d, 2, 1, %s);\n"
      "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, %d, %d, 1, %s);\n"
      "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN,\n"
      "  TIPOPESSOA) VALUES (1, %d, %d, %d, %d, 2);\n",
      {recibo, inquilino, aluguel, recibo, inquilino, aluguel, recibo, recibo, imovel, inquilino});
  if (pago)
    sql += rtl::Format(
        "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL)\n"
        "  VALUES (1, %d, 1, '2026-03-05', %s);\n",
        {recibo, pago});
  return sql;
}

std::string Fixture() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
         rrtest::Pessoas({{201, "Inquilino Júnior"}, {202, "Ângela Müller"}, {301, "Fiador Ávila"},
                          {302, "Fiadora Conceição"}, {401, "Proprietário Éder"}}) +
         rrtest::EnderecoCompleto({1, "SP", "São Paulo", "São Paulo", "Centro", "Rua", "das Acácias"}) + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (91, 'Aluguel');
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, TAXAJUROPADRAO) VALUES (1, 1.00);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO)
  VALUES (1, 500, 1, '120', 'Apto 3');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 10, 500, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 11, 600, 202);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO) VALUES (1, 10, 1);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO) VALUES (1, 11, 1);
INSERT INTO CONTRATOFIADOR (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN, ATIVO) VALUES (1, 10, 302, 0);
INSERT INTO CONTRATOFIADOR (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 301);
INSERT INTO PESSOACONTATO (CODIGOPESSOACONTATO, CODIGOPESSOAFIN, TIPOCONTATO, VALOR) VALUES (1, 301, 1, '11987654321');
INSERT INTO PESSOACONTATO (CODIGOPESSOACONTATO, CODIGOPESSOAFIN, TIPOCONTATO, VALOR) VALUES (2, 302, 2, 'ramal 12');
)" + Recibo(900, 10, 500, "2026-03-01", "2026-03-05", "800", "760", "880") +
         LadoInquilino(900, 201, 500, "800", "500") +
         Recibo(901, 11, 600, "2026-03-01", "2026-03-05", "1000", "950", "1100") +
         LadoInquilino(901, 202, 600, "1000", "1000") +
         Recibo(902, 10, 500, "2026-02-01", "2026-03-10", "800", "760", "880") + LadoInquilino(902, 201, 500, "800", nullptr) +
         Recibo(903, 10, 500, "2026-04-01", "2026-04-05", "800", "760", "880") + LadoInquilino(903, 201, 500, "800", nullptr) +
         Recibo(904, 11, 600, "2026-03-01", "2026-03-05", "1000", "950", "1100") + R"(
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 904, 1, 91, 401, 1, 1, 1000.00);
)";
}

class RentsDueTest : public rrtest::DeliverableTest {
 protected:
  RentsDueTest() : DeliverableTest("RentsDue", Fixture()) {}

  // March, no interest, no guarantors, every receipt, totals per day;
  // extra entries override.
  static Params Marco(const Params& extra = {}) {
    Params p = {{"pCodigoEscrit", "1"},   {"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/03/2026"},
                {"pTipoCalculo", "0"},    {"pSomenteAberto", "0"},    {"pMostraFiadores", "0"},
                {"pCalcularJuros", "0"}, {"pTotalizaDia", "1"}};
    return rrtest::Sobrepor(p, extra);
  }

  // The totals (sections 10 and 11) as "section early rent updated".
  static Strings Totais(const ReportRun& run) {
    Strings out;
    for (const auto& s : run.AllSections()) {
      const int n = s["section"].get<int>();
      if (n == 10 || n == 11)
        out.push_back(std::to_string(n) + " " + rrtest::Value(s, "pTotalCBonificao") + " " +
                      rrtest::Value(s, "pTotalSBonificao") + " " + rrtest::Value(s, "pTotalAtualizado"));
    }
    return out;
  }
};

TEST_F(RentsDueTest, ListsWhatIsStillOwedWithPartialMarksAndDayTotals) {
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.89.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 8, 10, 12, 8, 10, 12, 11, 12}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_FALSE(rrtest::Has(cabecalho, "pLabelFiador"));

  EXPECT_EQ(run.Values(8, "pVencimento"), (Strings{"05/03/2026", "05/03/2026", "10/03/2026"}));
  EXPECT_EQ(run.Values(8, "pCompetencia"), (Strings{"03/2026", "03/2026", "02/2026"}));
  EXPECT_EQ(run.Values(8, "pLocatario"),
            (Strings{"00201 - Inquilino Júnior", "00202 - Ângela Müller", "00201 - Inquilino Júnior"}));
  EXPECT_EQ(run.Values(8, "pImovel"), (Strings{"00500 - Rua das Acácias, 120  Apto 3 - Centro - São Paulo/SP",
                                               "00600 - ,    - ", "00500 - Rua das Acácias, 120  Apto 3 - Centro - São Paulo/SP"}));
  EXPECT_EQ(run.Values(8, "pVlrCBonificao"), (Strings{"760,00", "950,00", "760,00"}));
  EXPECT_EQ(run.Values(8, "pVlrSBonificao"), (Strings{"800,00", "1.000,00", "800,00"}));
  // The late price less what was paid: a fully paid rent still owes the
  // difference to its late price.
  EXPECT_EQ(run.Values(8, "pVlrAtualizado"), (Strings{"380,00", "100,00", "880,00"}));
  EXPECT_EQ(run.Values(8, "pParcial"), (Strings{"P", "", ""}));
  EXPECT_EQ(Totais(run), (Strings{"10 1.710,00 1.800,00 480,00", "10 760,00 800,00 880,00",
                                  "11 2.470,00 2.600,00 1.360,00"}));
  EXPECT_EQ(run.LastProgress(), std::make_pair(2, 3));
}

// Receipt 901 (due 05/03) naming no lease version, or no contract at all,
// is still owed: it keeps its line and its amounts in the totals; without a
// contract it has no tenant to show.
TEST_F(RentsDueTest, AReceiptWithoutLeaseVersionOrContractStillCounts) {
  struct Caso {
    const char* atualizar;
    const char* locatario;
  };
  const Caso casos[] = {
      {"UPDATE RECIBO SET CODIGOCONTRATOLOCACAO = NULL WHERE CODIGORECIBO = 901;", "00202 - Ângela Müller"},
      {"UPDATE RECIBO SET CODIGOCONTRATOLOCACAO = NULL, CODIGOCONTRATO = NULL WHERE CODIGORECIBO = 901;", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.atualizar);
    db_.Exec(c.atualizar);
    ReportRun run = Run(Marco({{"pOrdenar", "3"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pLocatario"), (Strings{"00201 - Inquilino Júnior", c.locatario, "00201 - Inquilino Júnior"}));
    EXPECT_EQ(Totais(run), (Strings{"10 1.710,00 1.800,00 480,00", "10 760,00 800,00 880,00",
                                    "11 2.470,00 2.600,00 1.360,00"}));
  }
}

// Receipt 900 shared by a co-tenant who paid 300,00 of their own title: one
// line for the receipt, paid 500,00 + 300,00 = the rent.
TEST_F(RentsDueTest, TwoTenantsTitlesOnOneReceiptAreOneLine) {
  db_.Exec(R"(
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 2, 91, 202, 2, 1, 300.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 990, 202, 1, 300);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 990, 500, 202, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL)
  VALUES (1, 990, 1, '2026-03-05', 300.00);
)");
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pVencimento"), (Strings{"05/03/2026", "05/03/2026", "10/03/2026"}));
  EXPECT_EQ(run.Values(8, "pVlrAtualizado"), (Strings{"80,00", "100,00", "880,00"}));
  EXPECT_EQ(run.Values(8, "pParcial"), (Strings{"", "", ""}));
  EXPECT_EQ(Totais(run).back(), "11 2.470,00 2.600,00 1.060,00");
}

// Receipt 902 (nothing paid) had a first title of 800,00, paid and then
// cancelled: it paid nothing, so 902 is still owed in full, also among the
// open receipts only.
TEST_F(RentsDueTest, ACancelledTitlesSettlementPaysNothing) {
  db_.Exec(R"(
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO) VALUES (1, 991, 201, 1, 800, 4);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 902, 991, 500, 201, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL)
  VALUES (1, 991, 1, '2026-03-10', 800.00);
)");
  for (const char* somenteAberto : {"0", "1"}) {
    SCOPED_TRACE(somenteAberto);
    ReportRun run = Run(Marco({{"pSomenteAberto", somenteAberto}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pVencimento").back(), "10/03/2026");
    EXPECT_EQ(run.Values(8, "pVlrAtualizado").back(), "880,00");
    EXPECT_EQ(run.Values(8, "pParcial").back(), "");
  }
}

// Receipt 901's full payment of its 1.000,00 title stored without a
// nominal amount settled the rest of the title: it owes what it owed with
// the amount, and is no open receipt.
TEST_F(RentsDueTest, ASettlementWithoutNominalAmountSettlesTheRestOfItsTitle) {
  db_.Exec("UPDATE TITULOS SET VLR = 1000 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 901;\n"
           "UPDATE TITULOSBAIXA SET VLRNOMINAL = NULL WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 901;");
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pVlrAtualizado"), (Strings{"380,00", "100,00", "880,00"}));
  ReportRun abertos = Run(Marco({{"pSomenteAberto", "1"}}));
  ASSERT_TRUE(abertos.Ok()) << abertos.ErrorMessage();
  EXPECT_EQ(abertos.Values(8, "pLocatario"), (Strings{"00201 - Inquilino Júnior", "00201 - Inquilino Júnior"}));
}

TEST_F(RentsDueTest, InterestOnTheRentStillOwedUntilTheBaseDate) {
  struct Case {
    const char* calcular;
    const char* tipo;
    const char* base;
    Strings atualizado;
    std::string totalGeral;
  };
  // 300,00 owed 30 days and 800,00 owed 25 days at 1% a month; the paid
  // rent owes no interest, nor a rent not yet due on the base date.
  const Case cases[] = {
      {"1", "0", "04/04/2026", {"383,00", "100,00", "886,67"}, "11 2.470,00 2.600,00 1.369,67"},
      {"1", "1", "04/04/2026", {"383,00", "100,00", "886,66"}, "11 2.470,00 2.600,00 1.369,66"},
      {"1", "0", "07/03/2026", {"380,20", "100,00", "880,00"}, "11 2.470,00 2.600,00 1.360,20"},
      {"0", "0", "04/04/2026", {"380,00", "100,00", "880,00"}, "11 2.470,00 2.600,00 1.360,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.calcular) + " " + c.tipo + " " + c.base);
    ReportRun run = Run(Marco({{"pCalcularJuros", c.calcular}, {"pTipoCalculo", c.tipo},
                               {"pDataBase", c.base}, {"pCodigoMoeda", "3"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pVlrAtualizado"), c.atualizado);
    EXPECT_EQ(Totais(run).back(), c.totalGeral);
  }
}

TEST_F(RentsDueTest, SelectionsAndSortOptions) {
  struct Case {
    Params params;
    Strings linhas;  // "due date tenant code" per section 8
    std::vector<int> secoes;
  };
  const Case cases[] = {
      // A partly paid receipt is still open; the fully paid one is not.
      {{{"pSomenteAberto", "1"}}, {"05/03/2026 00201", "10/03/2026 00201"}, {1, 8, 10, 12, 8, 10, 12, 11, 12}},
      {{{"pCompInicial", "01/03/2026"}, {"pCompFinal", "15/03/2026"}},
       {"05/03/2026 00201", "05/03/2026 00202"},
       {1, 8, 8, 10, 12, 11, 12}},
      {{{"pCompFinal", "28/02/2026"}}, {"10/03/2026 00201"}, {1, 8, 10, 12, 11, 12}},
      {{{"pInquilino", "202; 300..310"}}, {"05/03/2026 00202"}, {1, 8, 10, 12, 11, 12}},
      {{{"pInquilino", "999"}}, {}, {}},
      // By name within the day, then without day totals: by name, then
      // accrual month; the grand total gets a space before it.
      {{{"pOrdenar", "2"}},
       {"05/03/2026 00202", "05/03/2026 00201", "10/03/2026 00201"},
       {1, 8, 8, 10, 12, 8, 10, 12, 11, 12}},
      {{{"pOrdenar", "2"}, {"pTotalizaDia", "0"}},
       {"05/03/2026 00202", "10/03/2026 00201", "05/03/2026 00201"},
       {1, 8, 8, 8, 12, 11, 12}},
      {{{"pOrdenar", ""}, {"pTotalizaDia", ""}},
       {"05/03/2026 00201", "05/03/2026 00202", "10/03/2026 00201"},
       {1, 8, 8, 8, 11, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params.front().first + "=" + c.params.front().second);
    ReportRun run = Run(Marco(c.params));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings linhas;
    for (const auto& s : run.Sections(8))
      linhas.push_back(rrtest::Value(s, "pVencimento") + " " + rrtest::Value(s, "pLocatario").substr(0, 5));
    EXPECT_EQ(linhas, c.linhas);
    EXPECT_EQ(run.SectionNumbers(), c.secoes);
  }
}

TEST_F(RentsDueTest, GuarantorsOfTheContractUnderEachReceivable) {
  ReportRun run = Run(Marco({{"pMostraFiadores", "1"}, {"pCompInicial", "01/03/2026"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 9, 8, 10, 12, 11, 12}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pLabelFiador"), "Fiador");
  EXPECT_EQ(rrtest::Value(cabecalho, "pLabelTelefone"), "Telefone");
  // Every guarantor link, active or not; a contact the phone mask cannot
  // format is shown as typed.
  EXPECT_EQ(run.Values(9, "pFiador"), (Strings{"00301 - Fiador Ávila", "00302 - Fiadora Conceição"}));
  EXPECT_EQ(run.Values(9, "pContato"), (Strings{"(11) 98765-4321", "ramal 12"}));
  EXPECT_FALSE(rrtest::Has(run.Sections(8).at(1), "pFiador"));
  EXPECT_FALSE(rrtest::Has(run.Sections(8).at(1), "pContato"));
}

TEST_F(RentsDueTest, InvalidParametersStopTheRunBeforeAnythingPrints) {
  rrtest::EsperarFalhas([this](const Params& p) { return Run(Marco(p)); }, {
      {{{"pSomenteAberto", ""}}, "EnParam", "Opção inválida: ''. Informe 0 (Não) ou 1 (Sim)."},
      {{{"pCalcularJuros", "talvez"}}, "EnParam", "Opção inválida: 'talvez'. Informe 0 (Não) ou 1 (Sim)."},
      {{{"pSomenteAberto", "True"}}, "EnParam", "Opção inválida: 'True'. Informe 0 (Não) ou 1 (Sim)."},
      {{{"pCalcularJuros", "1"}, {"pTipoCalculo", "x"}},
       "EnParam",
       "Opção inválida: 'x'. Informe 0 (Juros simples) ou 1 (Juros compostos)."},
      {{{"pDataFinal", "31/02/2026"}}, "EnParam", "'31/02/2026' não é uma data válida"},
      {{{"pOrdenar", "dois"}},
       "EnParam",
       "Opção inválida: 'dois'. Informe 1 (Locatário (código)), 2 (Locatário (nome)), 3 (Imóvel (código)) ou 4 "
       "(Imóvel (endereço))."},
      {{{"pCompInicial", "01/04/2026"}, {"pCompFinal", "01/03/2026"}},
       "EnParam",
       "A data de competência final não pode ser menor que a data de competência inicial."},
      {{{"pCalcularJuros", "1"}, {"pTipoCalculo", "5"}},
       "EnParam",
       "Opção inválida: '5'. Informe 0 (Juros simples) ou 1 (Juros compostos)."},
      {{{"pInquilino", "201; abc"}},
       "EnParam",
       "Seleção inválida: '201; abc'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'."},
  });
}

TEST_F(RentsDueTest, InterestOptionsOnTheParameterForm) {
  struct Case {
    Params params;
    // enabled, required and text of pTipoCalculo, pCodigoMoeda, pDataBase
    std::string tipo, moeda, base;
  };
  const auto estado = [](const nlohmann::json& form, const char* nome) {
    const auto& e = form[nome];
    return std::string(e["enabled"].get<bool>() ? "E" : "-") + (e["required"].get<bool>() ? "R" : "-") + " " +
           e["text"].get<std::string>();
  };
  const Case cases[] = {
      {{{"pTipoCalculo", "1"}, {"pCodigoMoeda", "3"}, {"pDataBase", "01/04/2026"}, {"pCalcularJuros", "0"}},
       "-R 0", "-- ", "-- "},
      {{{"pCalcularJuros", "1"}, {"pTipoCalculo", "1"}, {"pCodigoMoeda", "3"}}, "ER 1", "ER 3", "ER "},
      {{{"pCalcularJuros", "1"}, {"pCodigoMoeda", "3"}, {"pTipoCalculo", "0"}}, "ER 0", "-- ", "ER "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tipo + "|" + c.moeda + "|" + c.base);
    Params p = {{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2020"}, {"pDataFinal", "01/01/2020"},
                {"pSomenteAberto", "0"}, {"pMostraFiadores", "0"}};
    p.insert(p.end(), c.params.begin(), c.params.end());
    ReportRun run = Run(p);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const auto& form = run.Document()["form"];
    EXPECT_EQ(estado(form, "pTipoCalculo"), c.tipo);
    EXPECT_EQ(estado(form, "pCodigoMoeda"), c.moeda);
    EXPECT_EQ(estado(form, "pDataBase"), c.base);
  }
}

}  // namespace
