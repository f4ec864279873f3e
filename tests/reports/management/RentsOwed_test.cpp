// RentsOwed end to end: the real plug-in with its default layout on a fresh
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

// An owner entry on a receipt (event 91 rent +, event 90 fee -).
std::string Lancamento(int recibo, int seq, int evento, int pessoa, int operacao, const char* valor) {
  return rtl::Format(
      "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA,\n"
      "  OPERACAO, VLRLANC) VALUES (1, %d, %d, %d, %d, 1, %d, %s);\n",
      {recibo, seq, evento, pessoa, operacao, valor});
}

// A title of the receipt (tipo 1 owner, 2 tenant), settled when baixado.
std::string Titulo(int recibo, int titulo, int imovel, int pessoa, int tipo, bool baixado) {
  std::string sql = rtl::Format(
      "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, %d, %d, 1, 10);\n"
      "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN,\n"
      "  TIPOPESSOA) VALUES (1, %d, %d, %d, %d, %d);\n",
      {titulo, pessoa, recibo, titulo, imovel, pessoa, tipo});
  if (baixado)
    sql += rtl::Format(
        "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)\n"
        "  VALUES (1, %d, 1, '2026-03-15', 10);\n",
        {titulo});
  return sql;
}

// Office 1, fee event 90. Property 500 (owners 101 by deposit and 102 by
// cheque, tenant 201), contract 10 with guaranteed rent; property 600
// (owners 103 in cash and 104 of a kind without a text), contract 11.
// Receipts and payout dates:
//   900  500, 15/03: 101 nets 900 (fee 100), 102 nets 450 (fee 50); tenant
//        title; 101's owner title settled
//   901  600, 15/03: 103 nets 720 (fee 80), 104 nets 200 (no fee); an open
//        owner title, no tenant title
//   902  500, 20/03: no owner entries
//   903  600, 20/03: 103 nets 300; tenant title
//   904  500, 10/04 (outside March)
std::string Fixture() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {103, "Édson Araújo"}, {104, "Zélia Prado"},
                          {201, "Inquilino Júnior"}}) +
         rrtest::EnderecoCompleto({1, "SP", "São Paulo", "São Paulo", "Centro", "Rua", "das Acácias"}) +
         rrtest::EnderecoCompleto({2, "RJ", "Rio de Janeiro", "Niterói", "Icaraí", "Avenida", "Atlântica"}) + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (90, 'Taxa de administração');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (91, 'Aluguel');
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN) VALUES (1, 90);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 500, 1, '120');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 600, 2, '45');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, TIPOREPASSE) VALUES (1, 500, 101, 1, 2);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, TIPOREPASSE) VALUES (1, 500, 102, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO) VALUES (1, 500, 201, 2);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, TIPOREPASSE) VALUES (1, 600, 103, 1, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, TIPOREPASSE) VALUES (1, 600, 104, 1, 4);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 10, 500, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 11, 600, 201);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, ALUGARANTIDO) VALUES (1, 10, 1, 1);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, ALUGARANTIDO) VALUES (1, 11, 1, 0);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTREPASSE)
  VALUES (1, 900, 500, 10, 1, '2026-03-01', '2026-03-15');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTREPASSE)
  VALUES (1, 901, 600, 11, 1, '2026-03-01', '2026-03-15');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTREPASSE)
  VALUES (1, 902, 500, 10, 1, '2026-02-01', '2026-03-20');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTREPASSE)
  VALUES (1, 903, 600, 11, 1, '2026-02-01', '2026-03-20');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTREPASSE)
  VALUES (1, 904, 500, 10, 1, '2026-04-01', '2026-04-10');
)" + Lancamento(900, 1, 91, 101, 1, "1000") +
         Lancamento(900, 2, 90, 101, -1, "100") + Lancamento(900, 3, 91, 102, 1, "500") +
         Lancamento(900, 4, 90, 102, -1, "50") + Lancamento(901, 1, 91, 103, 1, "800") +
         Lancamento(901, 2, 90, 103, -1, "80") + Lancamento(901, 3, 91, 104, 1, "200") +
         Lancamento(903, 1, 91, 103, 1, "300") + Lancamento(904, 1, 91, 101, 1, "700") +
         Titulo(900, 1, 500, 201, 2, true) + Titulo(900, 2, 500, 101, 1, true) + Titulo(901, 3, 600, 103, 1, false) +
         Titulo(903, 4, 600, 201, 2, false);
}

class RentsOwedTest : public rrtest::DeliverableTest {
 protected:
  RentsOwedTest() : DeliverableTest("RentsOwed", Fixture()) {}

  // March, every receipt, by payout date and property; extra entries
  // override.
  static Params Marco(const Params& extra = {}) {
    Params p = {{"pCodigoEscrit", "1"},       {"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/03/2026"},
                {"pSomenteGarantidos", "0"}, {"pSomenteAberto", "0"},      {"pSomenteRecebidos", "0"},
                {"pOrdenar", "2"}};
    return rrtest::Sobrepor(p, extra);
  }

  // Headings, owner lines and totals in print order.
  static Strings Linhas(const ReportRun& run) {
    Strings out;
    for (const auto& s : run.AllSections()) {
      switch (s["section"].get<int>()) {
        case 12:
          out.push_back("data " + rrtest::Value(s, "pDataVencimento"));
          break;
        case 8:
          out.push_back(rrtest::Value(s, "pProprietario").substr(0, 6) + " " + rrtest::Value(s, "pValorRepasse") +
                        " " + rrtest::Value(s, "pTaxaADM"));
          break;
        case 9:
          out.push_back("dia " + rrtest::Value(s, "pTotalDia") + " " + rrtest::Value(s, "pTotalDiaTxADM"));
          break;
        case 11:
          out.push_back("geral " + rrtest::Value(s, "pTotal") + " " + rrtest::Value(s, "pTotalTxADM"));
          break;
      }
    }
    return out;
  }
};

TEST_F(RentsOwedTest, OwnerLinesWithFeesUnderTheirPayoutDate) {
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.103.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 12, 8, 8, 8, 8, 9, 10, 12, 8, 9, 10, 11, 10}));
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pNomeEmpresa"), "Imobiliária São João");
  // Receipt 902 has no owner entries: no heading of its own, and the next
  // receipt of its date still gets one.
  EXPECT_EQ(Linhas(run), (Strings{"data 15/03/2026", "000101 900,00 100,00", "000102 450,00 50,00",
                                  "000103 720,00 80,00", "000104 200,00 0,00", "dia 2.270,00 230,00",
                                  "data 20/03/2026", "000103 300,00 0,00", "dia 300,00 0,00",
                                  "geral 2.570,00 230,00"}));
  const auto linhas = run.Sections(8);
  EXPECT_EQ(rrtest::Value(linhas.at(0), "pProprietario"), "000101 - Bruno Ávila");
  EXPECT_EQ(rrtest::Value(linhas.at(0), "pCodigoImovel_"), "000500 - Rua das Acácias, nº 120 - Centro - São Paulo/SP");
  EXPECT_EQ(rrtest::Value(linhas.at(2), "pCodigoImovel_"), "000600 - Avenida Atlântica, nº 45 - Icaraí - Niterói/RJ");
  EXPECT_EQ(run.Values(8, "pTipoRepasse"), (Strings{"Depósito", "Cheque", "Carteira", "", "Carteira"}));
  EXPECT_EQ(run.Values(8, "pCompetencia"), (Strings{"03/2026", "03/2026", "03/2026", "03/2026", "02/2026"}));
  // One step a receipt and owner.
  EXPECT_EQ(run.LastProgress(), std::make_pair(5, 5));
}

TEST_F(RentsOwedTest, SelectionsOfReceiptsAndOwners) {
  struct Case {
    Params params;
    Strings linhas;
  };
  const Case cases[] = {
      {{{"pSomenteGarantidos", "1"}},
       {"data 15/03/2026", "000101 900,00 100,00", "000102 450,00 50,00", "dia 1.350,00 150,00",
        "geral 1.350,00 150,00"}},
      // A settled owner title closes its owner's line; the co-owner without
      // one is still owed.
      {{{"pSomenteAberto", "1"}},
       {"data 15/03/2026", "000102 450,00 50,00", "000103 720,00 80,00", "000104 200,00 0,00",
        "dia 1.370,00 130,00", "data 20/03/2026", "000103 300,00 0,00", "dia 300,00 0,00",
        "geral 1.670,00 130,00"}},
      {{{"pSomenteRecebidos", "1"}},
       {"data 15/03/2026", "000101 900,00 100,00", "000102 450,00 50,00", "dia 1.350,00 150,00", "data 20/03/2026",
        "000103 300,00 0,00", "dia 300,00 0,00", "geral 1.650,00 150,00"}},
      {{{"pCodigoProprietario", "102; 103..103"}},
       {"data 15/03/2026", "000102 450,00 50,00", "000103 720,00 80,00", "dia 1.170,00 130,00", "data 20/03/2026",
        "000103 300,00 0,00", "dia 300,00 0,00", "geral 1.470,00 130,00"}},
      {{{"pDataInicial", " "}, {"pDataFinal", "15/03/2026"}},
       {"data 15/03/2026", "000101 900,00 100,00", "000102 450,00 50,00", "000103 720,00 80,00",
        "000104 200,00 0,00", "dia 2.270,00 230,00", "geral 2.270,00 230,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params.front().first + "=" + c.params.front().second);
    ReportRun run = Run(Marco(c.params));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), c.linhas);
  }
}

// Receipt 900's co-owners in different payment states (101's title
// settled, 102's open) and receipt 901's owner 103 paid in two parts: each
// receipt still prints each of its owners once. 103's fee of 80,00 refunded
// in part (30,00) on the same receipt leaves 50,00.
TEST_F(RentsOwedTest, OneLinePerReceiptAndOwnerWhateverThePaymentStates) {
  db_.Exec(Titulo(900, 5, 500, 102, 1, false) + Lancamento(901, 4, 90, 103, 1, "30") + R"(
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 3, 1, '2026-03-15', 400);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 3, 2, '2026-03-18', 320);
)");
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{"data 15/03/2026", "000101 900,00 100,00", "000102 450,00 50,00",
                                  "000103 750,00 50,00", "000104 200,00 0,00", "dia 2.300,00 200,00",
                                  "data 20/03/2026", "000103 300,00 0,00", "dia 300,00 0,00",
                                  "geral 2.600,00 200,00"}));
  ReportRun abertos = Run(Marco({{"pSomenteAberto", "1"}, {"pDataFinal", "15/03/2026"}}));
  ASSERT_TRUE(abertos.Ok()) << abertos.ErrorMessage();
  EXPECT_EQ(Linhas(abertos), (Strings{"data 15/03/2026", "000102 450,00 50,00", "000104 200,00 0,00",
                                      "dia 650,00 50,00", "geral 650,00 50,00"}));
}

// A cancelled title is neither paid, owed nor received: 104's only title on
// receipt 901, cancelled unsettled, leaves nothing owed; 102's first title on
// 900, settled and then cancelled, paid nothing, so the title that replaced
// it is still owed; 901's cancelled tenant title received nothing. The
// listing of all receipts counts entries and does not change.
TEST_F(RentsOwedTest, ACancelledTitleIsNeitherPaidOwedNorReceived) {
  db_.Exec(Titulo(901, 6, 600, 104, 1, false) + Titulo(900, 7, 500, 102, 1, true) +
           Titulo(900, 8, 500, 102, 1, false) + Titulo(901, 9, 600, 201, 2, false) +
           "UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOTITULO IN (6, 7, 9);\n");
  struct Case {
    Params params;
    Strings linhas;
  };
  const Case cases[] = {
      {{{"pSomenteAberto", "1"}},
       {"data 15/03/2026", "000102 450,00 50,00", "000103 720,00 80,00", "dia 1.170,00 130,00",
        "data 20/03/2026", "000103 300,00 0,00", "dia 300,00 0,00", "geral 1.470,00 130,00"}},
      {{{"pSomenteRecebidos", "1"}},
       {"data 15/03/2026", "000101 900,00 100,00", "000102 450,00 50,00", "dia 1.350,00 150,00", "data 20/03/2026",
        "000103 300,00 0,00", "dia 300,00 0,00", "geral 1.650,00 150,00"}},
      {{{"pSomenteAberto", "0"}},
       {"data 15/03/2026", "000101 900,00 100,00", "000102 450,00 50,00", "000103 720,00 80,00",
        "000104 200,00 0,00", "dia 2.270,00 230,00", "data 20/03/2026", "000103 300,00 0,00", "dia 300,00 0,00",
        "geral 2.570,00 230,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params.front().first + "=" + c.params.front().second);
    ReportRun run = Run(Marco(c.params));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), c.linhas);
  }
}

// Receipt 900 names no lease version: the contract's latest one says
// whether its rent is guaranteed.
TEST_F(RentsOwedTest, AReceiptWithoutLeaseVersionTakesTheLatest) {
  db_.Exec("UPDATE RECIBO SET CODIGOCONTRATOLOCACAO = NULL WHERE CODIGORECIBO = 900;");
  ReportRun run = Run(Marco({{"pSomenteGarantidos", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{"data 15/03/2026", "000101 900,00 100,00", "000102 450,00 50,00",
                                  "dia 1.350,00 150,00", "geral 1.350,00 150,00"}));
}

TEST_F(RentsOwedTest, AnEmptyListingStillShowsZeroTotals) {
  ReportRun run = Run(Marco({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/01/2026"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 9, 10, 11, 10}));
  EXPECT_EQ(Linhas(run), (Strings{"dia 0,00 0,00", "geral 0,00 0,00"}));
  EXPECT_FALSE(run.HasFinal("pNomeEmpresa"));
}

TEST_F(RentsOwedTest, InvalidParametersStopTheRunBeforeAnythingPrints) {
  rrtest::EsperarFalhas([this](const Params& p) { return Run(Marco(p)); }, {
      {{{"pDataFinal", ""}}, "EnParam", "'' não é uma data válida"},
      {{{"pDataInicial", "32/03/2026"}}, "EnParam", "'32/03/2026' não é uma data válida"},
      {{{"pSomenteRecebidos", ""}}, "EnParam", "Opção inválida: ''. Informe 0 (Não) ou 1 (Sim)."},
      {{{"pSomenteGarantidos", "2"}}, "EnParam", "Opção inválida: '2'. Informe 0 (Não) ou 1 (Sim)."},
      // The office reaches the fee look-up as a literal: only a whole number.
      {{{"pCodigoEscrit", "1 OR 1=1"}}, "EnParam", "'1 OR 1=1' não é um valor inteiro válido"},
      {{{"pCodigoProprietario", "101..abc"}},
       "EnParam",
       "Seleção inválida: '101..abc'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'."},
  });
}

}  // namespace
