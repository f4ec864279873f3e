// PartyActivitySummary end to end: the real plug-in with its default layout
// on a fresh database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1, administration fee event 90; accrual month March 2026.
//   receipt 900, property 500: tenant Carla (title 1, paid with fine and
//     interest), owner Bruno (title 2, fee 100,00), and Carla as owner too
//     (title 6, no fee)
//   receipt 901, property 600: Bruno as tenant (title 3, settled twice, a
//     discount on the second), owner Ana (title 4, bonus, no fee entry)
//   receipt 902, property 500, February: Bruno (title 5), never listed
std::string Fixture() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {201, "Carla Inquilina"}}) +
         rrtest::EnderecoCompleto({1, "SP", "São Paulo", "São Paulo", "Centro", "Rua", "das Acácias"}) +
         rrtest::EnderecoCompleto({2, "RJ", "Rio de Janeiro", "Niterói", "Icaraí", "Avenida", "Atlântica"}) + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (90, 'Taxa de administração');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (91, 'Aluguel');
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN) VALUES (1, 90);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO)
  VALUES (1, 500, 1, '120', 'Apto 3');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 600, 2, '45');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 900, 500, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 901, 600, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 902, 500, '2026-02-01');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 1, 201, 1, 1000.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 2, 101, -1, 900.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 3, 101, 1, 500.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 4, 102, -1, 400.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 5, 101, -1, 900.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 6, 201, -1, 30.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 1, 500, 201, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 2, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 3, 600, 101, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 4, 600, 102, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 902, 5, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 6, 500, 201, 1);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, VLRMULTA,
                          VLRJUROS)
  VALUES (1, 1, 1, '2026-03-05', 1000.00, 1010.00, 8.00, 2.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 2, 1, '2026-03-10', 900.00, 900.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 3, 1, '2026-03-06', 250.00, 250.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,
                          VLRDESCONTO)
  VALUES (1, 3, 2, '2026-03-20', 250.00, 200.00, 50.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,
                          VLRBONIFICADO)
  VALUES (1, 4, 1, '2026-03-12', 400.00, 400.00, 10.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 5, 1, '2026-02-10', 900.00, 900.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 6, 1, '2026-03-11', 30.00, 30.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 1, 90, 101, 1, -1, 100.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 2, 91, 201, 2, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 1, 91, 101, 2, 1, 500.00);
)";
}

const char* const kImovel500 = "000500 - Rua das Acácias, nº 120 Apto 3 - Centro - São Paulo/SP";
const char* const kImovel600 = "000600 - Avenida Atlântica, nº 45  - Icaraí - Niterói/RJ";

// The totals line as "nominal paid transferred bonus discount fine interest fee".
std::string Totais(const nlohmann::json& s) {
  std::string out;
  for (const char* p : {"pTotalNominal", "pTotalPago", "pTotalRepasse", "pTotalBonificacao", "pTotalDesconto",
                        "pTotalMulta", "pTotalJuros", "pTotalTaxaAdmin"})
    out += (out.empty() ? "" : " ") + rrtest::Value(s, p);
  return out;
}

class PartyActivitySummaryTest : public rrtest::DeliverableTest {
 protected:
  PartyActivitySummaryTest() : DeliverableTest("PartyActivitySummary", Fixture()) {}

  static Params Marco(Params extra = {}) {
    return rrtest::ComExtras({{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}}, extra);
  }
};

TEST_F(PartyActivitySummaryTest, ListsEachPersonsSettlementsWithTotals) {
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.72.0]");
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pDataReferencia"), "03/2026");

  // Owner lines before tenant lines of the same person; a property line
  // only when the property changes (Carla's tenant line stands under her
  // owner property line); section 12 only between two persons.
  EXPECT_EQ(run.SectionNumbers(),
            (std::vector<int>{1, 8, 9, 11, 9, 10, 10, 13, 12, 8, 9, 11, 13, 12, 8, 9, 11, 10, 13}));
  EXPECT_EQ(run.Values(8, "pNomePessoa"),
            (Strings{"000101 - Bruno Ávila", "000102 - Ana Conceição", "000201 - Carla Inquilina"}));
  EXPECT_EQ(run.Values(9, "pImovel"), (Strings{kImovel500, kImovel600, kImovel600, kImovel500}));
  EXPECT_EQ(run.Values(9, "pVinculo"), (Strings{"Proprietário", "Inquilino", "Proprietário", "Proprietário"}));

  EXPECT_EQ(run.Values(11, "pDataRepasse"), (Strings{"10/03/2026", "12/03/2026", "11/03/2026"}));
  EXPECT_EQ(run.Values(11, "pValorRepasse"), (Strings{"900,00", "400,00", "30,00"}));
  // No fee entry gives 0,00.
  EXPECT_EQ(run.Values(11, "pTaxaAdmin"), (Strings{"100,00", "0,00", "0,00"}));
  EXPECT_EQ(run.Values(11, "pBonificacao"), (Strings{"0,00", "10,00", "0,00"}));
  // Tenant lines as "date nominal paid discount fine interest"; the two
  // settlements of Bruno's title come in the database's order.
  Strings inquilinos;
  for (const auto& s : run.Sections(10)) {
    std::string linha;
    for (const char* p : {"pDataPagamento", "pValorNominal", "pValorPago", "pDesconto", "pMulta", "pJuros"})
      linha += (linha.empty() ? "" : " ") + rrtest::Value(s, p);
    inquilinos.push_back(linha);
  }
  ASSERT_EQ(inquilinos.size(), 3u);
  std::sort(inquilinos.begin(), inquilinos.begin() + 2);
  EXPECT_EQ(inquilinos, (Strings{"06/03/2026 250,00 250,00 0,00 0,00 0,00", "20/03/2026 250,00 200,00 50,00 0,00 0,00",
                                 "05/03/2026 1.000,00 1.010,00 0,00 8,00 2,00"}));

  // Nominal sums every line; what owners received and what tenants paid
  // stay apart.
  Strings totais;
  for (const auto& s : run.Sections(13)) totais.push_back(Totais(s));
  EXPECT_EQ(totais, (Strings{"1.400,00 450,00 900,00 0,00 50,00 0,00 0,00 100,00",
                             "400,00 0,00 400,00 10,00 0,00 0,00 0,00 0,00",
                             "1.030,00 1.010,00 30,00 0,00 0,00 8,00 2,00 0,00"}));
  EXPECT_EQ(run.LastProgress(), std::make_pair(6, 6));
}

TEST_F(PartyActivitySummaryTest, SelectsPersonsAndGroups) {
  struct Case {
    Params selecao;
    Strings pessoas;
    std::vector<int> secoes;
  };
  const Case cases[] = {
      {{{"pTipoPessoa", "2"}},
       {"000101 - Bruno Ávila", "000201 - Carla Inquilina"},
       {1, 8, 9, 10, 10, 13, 12, 8, 9, 10, 13}},
      {{{"pCodigoPessoaFin", " 102..201 "}, {"pTipoPessoa", "1"}},
       {"000102 - Ana Conceição", "000201 - Carla Inquilina"},
       {1, 8, 9, 11, 13, 12, 8, 9, 11, 13}},
      {{{"pCodigoPessoaFin", "999"}}, {}, {}},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(Marco(c.selecao));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pNomePessoa"), c.pessoas);
    EXPECT_EQ(run.SectionNumbers(), c.secoes);
  }
}

TEST_F(PartyActivitySummaryTest, AccrualMonthMatchesTheReceiptsReferenceDate) {
  // A one-digit day and month is a valid date: the heading shows its month.
  ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pCompetencia", "1/2/2026"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pDataReferencia"), "02/2026");
  EXPECT_EQ(run.Values(11, "pDataRepasse"), (Strings{"10/02/2026"}));
  // Any other day of the month matches no receipt.
  ReportRun outroDia = Run({{"pCodigoEscrit", "1"}, {"pCompetencia", "15/03/2026"}});
  ASSERT_TRUE(outroDia.Ok()) << outroDia.ErrorMessage();
  EXPECT_TRUE(outroDia.AllSections().empty());
}

TEST_F(PartyActivitySummaryTest, InvalidParametersStopTheRunBeforeAnyStatement) {
  struct Case {
    Params params;
    const char* classe;
    const char* mensagem;
  };
  const Case cases[] = {
      {{{"pCodigoEscrit", "1"}}, "EnParam", "'' não é uma data válida"},
      {{{"pCodigoEscrit", "1 or 1=1"}, {"pCompetencia", "01/03/2026"}}, "EnParam",
       "'1 or 1=1' não é um valor inteiro válido"},
      {{{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}, {"pTipoPessoa", "1) or (1=1"}}, "EnParam",
       "Opção inválida: '1) or (1=1'. Informe 1 (Proprietário) ou 2 (Inquilino)."},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(c.params);
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, c.classe, c.mensagem));
  }
}

// More fee entries of Bruno in receipt 900: his settlement still makes one
// owner line, with the fee entries summed by their sign: a second charge
// adds, a refund on the same receipt takes the fee back.
TEST_F(PartyActivitySummaryTest, FeeEntriesOfAReceiptAddUpWithTheirSign) {
  struct Caso {
    const char* operacao;
    const char* valor;
    const char* taxa;
  };
  for (const Caso& c : {Caso{"-1", "20.00", "120,00"}, Caso{"1", "100.00", "0,00"}}) {
    SCOPED_TRACE(c.operacao);
    db_.Exec(std::string("DELETE FROM RECIBOEVENTO WHERE CODIGORECIBO = 900 AND SEQ = 3;\n"
                         "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, "
                         "TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 900, 3, 90, 101, 1, ") +
             c.operacao + ", " + c.valor + ");");
    ReportRun run = Run(Marco({{"pCodigoPessoaFin", "101"}, {"pTipoPessoa", "1"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(11, "pValorRepasse"), (Strings{"900,00"}));
    EXPECT_EQ(run.Values(11, "pTaxaAdmin"), (Strings{c.taxa}));
    EXPECT_EQ(Totais(run.Sections(13).at(0)), std::string("900,00 0,00 900,00 0,00 0,00 0,00 0,00 ") + c.taxa);
  }
}

// Bruno's title of receipt 900 paid in two parts: two owner lines, the fee
// on the first one only, once in his total.
TEST_F(PartyActivitySummaryTest, ATitlePaidInPartsTakesTheFeeOnce) {
  db_.Exec(R"(
UPDATE TITULOSBAIXA SET VLRNOMINAL = 600.00, VLRPAGO = 600.00 WHERE CODIGOTITULO = 2;
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 2, 2, '2026-03-25', 300.00, 300.00);
)");
  ReportRun run = Run(Marco({{"pCodigoPessoaFin", "101"}, {"pTipoPessoa", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(11, "pDataRepasse"), (Strings{"10/03/2026", "25/03/2026"}));
  EXPECT_EQ(run.Values(11, "pTaxaAdmin"), (Strings{"100,00", "0,00"}));
  EXPECT_EQ(Totais(run.Sections(13).at(0)), "900,00 0,00 900,00 0,00 0,00 0,00 0,00 100,00");
}

// Bruno's title 2 of receipt 900 was paid, then cancelled and issued again
// as title 7, paid on 15/03: the cancelled title's settlement is no money,
// so Bruno has one owner line, the new title's, and it carries the fee.
TEST_F(PartyActivitySummaryTest, ACancelledTitlesSettlementIsNoLine) {
  db_.Exec(R"(
UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOTITULO = 2;
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 7, 101, -1, 900.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 7, 500, 101, 1);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 7, 1, '2026-03-15', 900.00, 900.00);
)");
  ReportRun run = Run(Marco({{"pCodigoPessoaFin", "101"}, {"pTipoPessoa", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(11, "pDataRepasse"), (Strings{"15/03/2026"}));
  EXPECT_EQ(run.Values(11, "pTaxaAdmin"), (Strings{"100,00"}));
  EXPECT_EQ(Totais(run.Sections(13).at(0)), "900,00 0,00 900,00 0,00 0,00 0,00 0,00 100,00");
}

// Property 600 without an address: Ana's and Bruno's settlements of receipt
// 901 are listed all the same, under the property's code.
TEST_F(PartyActivitySummaryTest, APropertyWithoutAnAddressIsListed) {
  db_.Exec("UPDATE IMOVEL SET CODIGOENDERECO = NULL WHERE CODIGOIMOVEL = 600;");
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(9, "pImovel"), (Strings{kImovel500, "000600 - , nº 45  - ", "000600 - , nº 45  - ", kImovel500}));
  EXPECT_EQ(run.Values(11, "pValorRepasse"), (Strings{"900,00", "400,00", "30,00"}));
  EXPECT_EQ(run.Sections(10).size(), 3u);
}

}  // namespace
