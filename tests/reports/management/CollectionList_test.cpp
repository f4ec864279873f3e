// CollectionList end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1, March 2026:
//   receipt 800 (tenant 201, rent 1.000,00, bonified 950,00, due 10/03): paid
//     in two partial settlements, 400,00 of its 1.000,00 on 10/03 (bonus
//     5,00, a remark) and 600,00 on 12/03 (bonus 7,00, fine 1,00, interest
//     2,00, discount 0,50); its owner was paid 900,00
//   receipt 801 (tenant 202, rent 500,00, due 05/03): paid 500,00 on 10/03,
//     not partial; its owner was paid 450,00
//   receipt 802 (tenant 202): its title has status 4 (never listed)
std::string Recebimentos() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {201, "Zélia Araújo"}, {202, "Carla Simões"}}) + R"(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTVENCIMENTO, VLRALUGUEL, VLRBONIFICADO)
  VALUES (1, 800, 500, '2026-03-01', '2026-03-10', 1000.00, 950.00);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTVENCIMENTO, VLRALUGUEL, VLRBONIFICADO)
  VALUES (1, 801, 600, '2026-02-01', '2026-03-05', 500.00, 480.00);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTVENCIMENTO, VLRALUGUEL, VLRBONIFICADO)
  VALUES (1, 802, 600, '2026-03-01', '2026-03-05', 300.00, 300.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO)
  VALUES (1, 10, 201, 1, 1000.00, 0);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO)
  VALUES (1, 11, 101, -1, 900.00, 0);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO)
  VALUES (1, 12, 202, 1, 500.00, 0);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO)
  VALUES (1, 13, 101, -1, 450.00, 0);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO)
  VALUES (1, 14, 202, 1, 300.00, 4);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 800, 10, 500, 201, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 800, 11, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 801, 12, 600, 202, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 801, 13, 600, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 802, 14, 600, 202, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,
                          VLRBONIFICADO, OBSERVACAO)
  VALUES (1, 10, 1, '2026-03-10', 400.00, 400.00, 5.00, 'Primeira parcela');
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,
                          VLRBONIFICADO, VLRMULTA, VLRJUROS, VLRDESCONTO)
  VALUES (1, 10, 2, '2026-03-12', 600.00, 600.00, 7.00, 1.00, 2.00, 0.50);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 11, 1, '2026-03-15', 900.00, 900.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 12, 1, '2026-03-10', 500.00, 500.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 13, 1, '2026-03-15', 450.00, 450.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 14, 1, '2026-03-10', 300.00, 300.00);
)";
}

class CollectionListTest : public rrtest::DeliverableTest {
 protected:
  CollectionListTest() : DeliverableTest("CollectionList", Recebimentos()) {}

  static Params Marco(const char* ordenar, Params extra = {}) {
    return rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pDataInicial", "1/3/2026"}, {"pDataFinal", "31/03/2026"},
         {"pOrdenar", ordenar}}, extra);
  }

  // The grand total as "rent bonified bonus transfer received".
  static std::string TotalGeral(const ReportRun& run) {
    const auto total = run.Sections(10).back();
    return rrtest::Value(total, "pTotalVlrAluguel") + " " + rrtest::Value(total, "pTotalVlrBonificado") + " " +
           rrtest::Value(total, "pTotalBonificacao") + " " + rrtest::Value(total, "pTotalRepasse") + " " +
           rrtest::Value(total, "pTotalRecebimento");
  }

  // Caption changes of the label "Repasse" as "page:section:caption".
  static Strings Rotulos(const ReportRun& run) {
    Strings out;
    for (const auto& o : run.Document()["objects"])
      if (o.value("name", "") == "Repasse")
        out.push_back(std::to_string(o.value("page", 0)) + ":" + std::to_string(o.value("section", 0)) + ":" +
                      o.value("caption", "?"));
    return out;
  }
};

TEST_F(CollectionListTest, PartialSettlementsCountTheRentAndTransferOnce) {
  ReportRun run = Run(Marco("3", {{"pExibirRepasse", "1"}, {"pDemObsDescBonif", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 12, 9, 10, 11, 8, 9, 10, 11, 10}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  // The dates as they were typed.
  EXPECT_EQ(rrtest::Value(cabecalho, "pDataRecIni"), "1/3/2026");
  EXPECT_EQ(rrtest::Value(cabecalho, "pDataRecFim"), "31/03/2026");
  EXPECT_EQ(run.Values(8, "pDataRecebimento"), (Strings{"10/03/2026", "12/03/2026"}));

  EXPECT_EQ(run.Values(9, "pCodigoRecibo"), (Strings{"800", "801", "800"}));
  EXPECT_EQ(run.Values(9, "pInquilino_"), (Strings{"201 - Zélia Araújo", "202 - Carla Simões", "201 - Zélia Araújo"}));
  EXPECT_EQ(run.Values(9, "pCompetencia"), (Strings{"03/2026", "02/2026", "03/2026"}));
  EXPECT_EQ(run.Values(9, "pVencimento"), (Strings{"10/03/2026", "05/03/2026", "10/03/2026"}));
  EXPECT_EQ(run.Values(9, "pParcial"), (Strings{"P", "", "P"}));
  // Receipt 800's settlements paid 40 and 60 percent of it: each line shows
  // that part of its rent, bonified amount and transfer.
  EXPECT_EQ(run.Values(9, "pVlrAluguel"), (Strings{"400,00", "500,00", "600,00"}));
  EXPECT_EQ(run.Values(9, "pVlrBonificado"), (Strings{"380,00", "480,00", "570,00"}));
  EXPECT_EQ(run.Values(9, "pRepasse"), (Strings{"360,00", "450,00", "540,00"}));
  EXPECT_EQ(run.Values(9, "pBonificacao"), (Strings{"5,00", "0,00", "7,00"}));
  EXPECT_EQ(run.Values(9, "pAcrescimo"), (Strings{"0,00", "0,00", "3,00"}));
  EXPECT_EQ(run.Values(9, "pDesconto"), (Strings{"0,00", "0,00", "0,50"}));
  EXPECT_EQ(run.Values(9, "pRecebimento"), (Strings{"400,00", "500,00", "600,00"}));
  EXPECT_EQ(run.Values(12, "pObservacao"), (Strings{"Primeira parcela"}));

  // Each day adds what its lines show: receipt 800's rent, bonified amount
  // and transfer once over its two days, each settlement's own bonus.
  EXPECT_EQ(run.Values(10, "pTextoTotal"), (Strings{"Total Dia", "Total Dia", "Total Geral"}));
  EXPECT_EQ(run.Values(10, "pTotalVlrAluguel"), (Strings{"900,00", "600,00", "1.500,00"}));
  EXPECT_EQ(run.Values(10, "pTotalVlrBonificado"), (Strings{"860,00", "570,00", "1.430,00"}));
  EXPECT_EQ(run.Values(10, "pTotalBonificacao"), (Strings{"5,00", "7,00", "12,00"}));
  EXPECT_EQ(run.Values(10, "pTotalRepasse"), (Strings{"810,00", "540,00", "1.350,00"}));
  EXPECT_EQ(run.Values(10, "pTotalRecebimento"), (Strings{"900,00", "600,00", "1.500,00"}));
  EXPECT_EQ(run.Values(10, "pTotalAcrescimo"), (Strings{"0,00", "3,00", "3,00"}));
  EXPECT_EQ(run.Values(10, "pTotalDesconto"), (Strings{"0,00", "0,50", "0,50"}));
  EXPECT_TRUE(Rotulos(run).empty());  // the layout's caption stays
  EXPECT_EQ(run.LastProgress(), std::make_pair(3, 3));
}

TEST_F(CollectionListTest, WithTheTransferColumnOffItsValuesAndCaptionAreEmpty) {
  ReportRun run = Run(Marco("3"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 9, 10, 11, 8, 9, 10, 11, 10}));
  for (const auto& s : run.AllSections()) {
    EXPECT_FALSE(rrtest::Has(s, "pRepasse"));
    EXPECT_FALSE(rrtest::Has(s, "pTotalRepasse"));
  }
  EXPECT_EQ(run.Values(10, "pTotalVlrAluguel"), (Strings{"900,00", "600,00", "1.500,00"}));
  EXPECT_EQ(Rotulos(run), (Strings{"1:1:"}));
}

// Receipt 800's second settlement moved to 05/04: March and April each
// count the part of its rent, bonified amount and transfer that their
// settlement paid, and each settlement's own bonus, so that the two months
// add up to the two together.
TEST_F(CollectionListTest, AReceiptPaidInTwoMonthsCountsItsPartInEach) {
  db_.Exec("UPDATE TITULOSBAIXA SET DTPAGAMENTO = '2026-04-05' WHERE CODIGOTITULO = 10 AND CODIGOTITULOBAIXA = 2;");
  struct Case {
    const char* inicio;
    const char* fim;
    const char* totais;  // rent, bonified, bonus, transfer, received
  };
  const Case cases[] = {
      {"01/03/2026", "31/03/2026", "900,00 860,00 5,00 810,00 900,00"},
      {"01/04/2026", "30/04/2026", "600,00 570,00 7,00 540,00 600,00"},
      {"01/03/2026", "30/04/2026", "1.500,00 1.430,00 12,00 1.350,00 1.500,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inicio) + " - " + c.fim);
    ReportRun run = Run(Marco("3", {{"pDataInicial", c.inicio}, {"pDataFinal", c.fim}, {"pExibirRepasse", "1"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(TotalGeral(run), c.totais);
  }
}

// A cancelled owner title of receipt 800 with its settlement is no transfer,
// and a cancelled tenant title with its settlement neither prints nor
// changes what receipt 800's settlements are parts of.
TEST_F(CollectionListTest, ACancelledTitleOnTheReceiptChangesNothing) {
  const Params params = Marco("3", {{"pExibirRepasse", "1"}});
  ReportRun antes = Run(params);
  ASSERT_TRUE(antes.Ok()) << antes.ErrorMessage();
  db_.Exec(R"(
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO)
  VALUES (1, 15, 101, -1, 900.00, 4);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO)
  VALUES (1, 16, 201, 1, 1000.00, 4);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 800, 15, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 800, 16, 500, 201, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 15, 1, '2026-03-09', 900.00, 900.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 16, 1, '2026-03-09', 1000.00, 1000.00);
)");
  ReportRun depois = Run(params);
  ASSERT_TRUE(depois.Ok()) << depois.ErrorMessage();
  EXPECT_EQ(depois.SectionNumbers(), antes.SectionNumbers());
  for (const char* campo : {"pVlrAluguel", "pVlrBonificado", "pRepasse", "pRecebimento"})
    EXPECT_EQ(depois.Values(9, campo), antes.Values(9, campo)) << campo;
  EXPECT_EQ(TotalGeral(depois), "1.500,00 1.430,00 12,00 1.350,00 1.500,00");
}

// A settlement stored without a nominal amount settled the rest of its
// title: stored so, receipt 801's full payment and receipt 800's second
// one show the same parts as with their amounts.
TEST_F(CollectionListTest, ASettlementWithoutNominalAmountSettlesTheRestOfItsTitle) {
  db_.Exec("UPDATE TITULOSBAIXA SET VLRNOMINAL = NULL WHERE CODIGOESCRIT = 1 "
           "AND (CODIGOTITULO = 12 OR CODIGOTITULO = 10 AND CODIGOTITULOBAIXA = 2);");
  ReportRun run = Run(Marco("3", {{"pExibirRepasse", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(9, "pCodigoRecibo"), (Strings{"800", "801", "800"}));
  EXPECT_EQ(run.Values(9, "pVlrAluguel"), (Strings{"400,00", "500,00", "600,00"}));
  EXPECT_EQ(run.Values(9, "pRepasse"), (Strings{"360,00", "450,00", "540,00"}));
  EXPECT_EQ(TotalGeral(run), "1.500,00 1.430,00 12,00 1.350,00 1.500,00");
}

TEST_F(CollectionListTest, TheSortOptionOrdersEachDay) {
  const std::pair<const char*, Strings> cases[] = {
      {"0", {"801", "800"}},  // tenant name: Carla before Zélia
      {"1", {"800", "801"}},  // tenant code
      {"2", {"801", "800"}},  // name, then code
      {"3", {"800", "801"}},  // receipt
      {"4", {"801", "800"}},  // due date
  };
  for (const auto& [ordenar, recibos] : cases) {
    ReportRun run = Run(Marco(ordenar, {{"pCodigoImovel", "500;600"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings dia = run.Values(9, "pCodigoRecibo");
    dia.resize(2);
    EXPECT_EQ(dia, recibos) << ordenar;
  }
}

TEST_F(CollectionListTest, SelectionsNarrowTheSettlements) {
  ReportRun inquilino = Run(Marco("0", {{"pInquilino", "202"}}));
  ASSERT_TRUE(inquilino.Ok()) << inquilino.ErrorMessage();
  EXPECT_EQ(inquilino.Values(9, "pCodigoRecibo"), (Strings{"801"}));

  ReportRun competencia = Run(Marco("0", {{"pCompetenciaInicial", "01/03/2026"}, {"pCompetenciaFinal", "1/3/2026"}}));
  ASSERT_TRUE(competencia.Ok()) << competencia.ErrorMessage();
  EXPECT_EQ(competencia.Values(9, "pCodigoRecibo"), (Strings{"800", "800"}));

  ReportRun nada = Run(Marco("0", {{"pDataInicial", "01/04/2026"}, {"pDataFinal", "30/04/2026"}}));
  ASSERT_TRUE(nada.Ok()) << nada.ErrorMessage();
  EXPECT_TRUE(nada.AllSections().empty());
}

TEST_F(CollectionListTest, BadSortOptionsFailBeforeTheQuery) {
  struct Case {
    const char* ordenar;
    const char* classe;
    std::string mensagem;
  };
  const std::string fora =
      "Ordenação inválida: informe 0 (nome do inquilino), 1 (código do inquilino), 2 (nome e código do inquilino), "
      "3 (recibo) ou 4 (vencimento).";
  const Case cases[] = {
      {"5", "EnParam", fora},
      {"-1", "EnParam", fora},
      {"", "EnParam", fora},
      {"1 desc", "EnParam", fora},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(Marco(c.ordenar));
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, c.classe, c.mensagem)) << c.ordenar;
  }
  EXPECT_EQ(Run(Marco("5")).ErrorParam(), "pOrdenar");
}

// The run's handler sets the caption at every page start. Something else
// changes it after each page header, so each page shows the handler's work.
TEST_F(CollectionListTest, EveryPageHeaderSetsTheTransferCaption) {
  // Page header 6 lines: one line a page.
  rrtest::PageHeightLayout curto("CollectionList", 7);
  for (const bool exibir : {false, true}) {
    SCOPED_TRACE(exibir);
    ReportRun run = Run(Marco("3", {{"pExibirRepasse", exibir ? "1" : "0"}}), [&](host::RunOptions& o) {
      o.layoutFile = curto.Path();
      o.configured = [](engine::TnrwReport& report, engine::TnrwBaseDll&) {
        report.OnAfterPrintSection.Set(nullptr, [&report](engine::TObject*, int section) {
          if (section == 1) report.RepObjCaption("Repasse", "(outro)");
        });
      };
    });
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const int paginas = run.Pages();
    ASSERT_GE(paginas, 5);
    Strings rotulos = Rotulos(run);
    Strings doHandler;
    for (const std::string& r : rotulos)
      if (r.find(":1:") != std::string::npos) doHandler.push_back(r);
    Strings esperado;
    for (int p = exibir ? 2 : 1; p <= paginas; ++p)
      esperado.push_back(std::to_string(p) + ":1:" + (exibir ? "Repasse" : ""));
    EXPECT_EQ(doHandler, esperado);
  }
}

// The run's instance is gone by the time the print job reports the printed
// output: so is its handler.
TEST_F(CollectionListTest, TheHandlerGoesWithTheRunsInstance) {
  bool instalado = true;
  ReportRun run = Run(Marco("3"), [&](host::RunOptions& o) {
    o.printer = "Impressora Fiscal";
    o.configured = [&](engine::TnrwReport& report, engine::TnrwBaseDll&) {
      report.PrintJob()->OnAfterPrint.Set(
          nullptr, [&](engine::TObject*, engine::TnrwReport* r, bool, const std::string&, const std::string&, bool, int,
                       int, int, const std::string&) { instalado = r->OnBeforePrintSection.Assigned(); });
    };
  });
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_FALSE(instalado);
}

}  // namespace
