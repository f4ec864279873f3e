// PayoutList end to end: the real plug-in with its default layout on a fresh
// database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "rtl/rtl.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1, owner titles settled in March 2026 (fee event 90):
//   receipt 900, property 500, owner 101 (fee 1,00):
//     title 1: 10,00 split 33,33 / 33,33 / 33,34, fine 0,50, paid 05/03
//     title 2:  5,00 paid 05/03 with cheques 7001 and 7002, with a remark
//     title 6:  a tenant title (never listed); title 7: paid 01/04 (outside)
//   receipt 901, property 600, owner 102 (fee 20,00):
//     title 3: 200,00 split 50 / 50 with equal remarks, paid 06/03
//     title 4:  15,00 paid 06/03 with cheque 7003
//   receipt 902, property 600, owner 103 (fee 3,00):
//     title 5: 10,00 split 90,24 / 5,52 / 4,24, paid 05/03
std::string Repasses() {
  // Seeds one office, three owners and a tenant, and receipts 900 to 903. Only the titles with
  // TIPOPESSOA 1 and OPERACAO -1 are the owner titles the report is expected to list. Each title
  // has one settlement in TITULOSBAIXA, and the RECIBOEVENTO rows carry the fee per receipt and
  // owner. Receipt 902 has a February reference, so its title shows competence 02/2026 while being
  // paid in March.
  return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {103, "Édson Araújo"},
                          {201, "Inquilino Júnior"}}) +
         rrtest::EnderecoCompleto({1, "SP", "São Paulo", "São Paulo", "Centro", "Rua", "das Acácias"}) + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (90, 'Taxa de administração');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (91, 'Aluguel');
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN) VALUES (1, 90);
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (1, 'Apartamento');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO)
  VALUES (1, 500, 1, 1, '120', 'Apto 3');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTVENCIMENTO)
  VALUES (1, 900, 500, '2026-03-01', '2026-03-10');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTVENCIMENTO)
  VALUES (1, 901, 600, '2026-03-01', '2026-03-12');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTVENCIMENTO)
  VALUES (1, 902, 600, '2026-02-01', '2026-02-12');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTVENCIMENTO)
  VALUES (1, 903, 500, '2026-04-01', '2026-04-10');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR)
  VALUES (1, 1, 101, -1, 10.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 2, 101, -1, 5.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR)
  VALUES (1, 3, 102, -1, 200.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR)
  VALUES (1, 4, 102, -1, 15.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR)
  VALUES (1, 5, 103, -1, 10.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 6, 201, 1, 30.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR)
  VALUES (1, 7, 101, -1, 50.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 1, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 2, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 3, 600, 102, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 4, 600, 102, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 902, 5, 600, 103, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 6, 500, 201, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 903, 7, 500, 101, 1);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO, VLRMULTA)
  VALUES (1, 1, 1, '2026-03-05', 10.00, 0.50);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO, OBSERVACAO)
  VALUES (1, 2, 1, '2026-03-05', 5.00, 'Repasse em cheques');
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 3, 1, '2026-03-06', 200.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 4, 1, '2026-03-06', 15.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 5, 1, '2026-03-05', 10.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 6, 1, '2026-03-05', 30.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 7, 1, '2026-04-01', 50.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 1, 90, 101, 1, -1, 1.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 2, 91, 101, 1, 1, 10.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 1, 90, 102, 1, -1, 20.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 902, 1, 90, 103, 1, -1, 3.00);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, VALOR) VALUES (1, 1, 7001, 2.00);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, VALOR) VALUES (1, 2, 7002, 3.00);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, VALOR) VALUES (1, 3, 7003, 15.00);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 2, 1);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 2, 2);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE) VALUES (1, 4, 3);
)";
}

// One share of a split title: a remittance line of its own, marked as a
// split, and the title's row on it.
std::string Parte(int titulo, int linha, const char* percentual, const char* observacao) {
  // Both INSERTs use the same SEQREMESSADETALHE (linha), which ties the title row to its own
  // remittance line. The percentage is put in unquoted so it stays a numeric literal, while the
  // remark is quoted. Callers must pass a distinct linha per share, because every share goes into
  // remittance 1 of account 1.
  return rtl::Format(
      "INSERT INTO REMESSADET (CODIGOESCRIT, CODIGOCONTABANC, CODIGOREMESSA, SEQREMESSADETALHE, TIPOREPASSE)\n"
      "  VALUES (1, 1, 1, %d, 3);\n"
      "INSERT INTO REMDETTITULOS (CODIGOESCRIT, CODIGOCONTABANC, CODIGOREMESSA, SEQREMESSADETALHE, CODIGOTITULO,\n"
      "                           PERCENTUAL, OBSERVACAO)\n"
      "  VALUES (1, 1, 1, %d, %d, %s, '%s');\n",
      {linha, linha, titulo, percentual, observacao});
}

std::string Fixture() {
  return Repasses() + Parte(1, 1, "33.33", "Conta 1") + Parte(1, 2, "33.33", "Conta 2") +
         Parte(1, 3, "33.34", "Conta 3") + Parte(3, 4, "50.00", "Crédito em conta") +
         Parte(3, 5, "50.00", "Crédito em conta") + Parte(5, 6, "90.24", "Conta A") + Parte(5, 7, "5.52", "Conta B") +
         Parte(5, 8, "4.24", "Conta C");
}

class PayoutListTest : public rrtest::DeliverableTest {
 protected:
  PayoutListTest() : DeliverableTest("PayoutList", Fixture()) {}

  // Builds the parameters for office 1 over March 2026 with the given sort option. The
  // missing-dates test passes its own pDataFinal through extra and gets that date's error, so an
  // entry in extra takes the place of the default of the same name.
  static Params Marco(const char* ordenar, Params extra = {}) {
    return rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/03/2026"},
         {"pOrdenar", ordenar}}, extra);
  }

  // The totals (section 12) as "caption provision paid fee interest".
  static Strings Totais(const ReportRun& run) {
    // Keeps the order in which section 12 was emitted: the group totals first, then the grand
    // total last. Tests rely on this when they call back().
    Strings out;
    for (const auto& s : run.Sections(12))
      out.push_back(rrtest::Value(s, "pTextoTotal") + " " + rrtest::Value(s, "pTotalProvisao") + " " +
                    rrtest::Value(s, "pTotalVlrPago") + " " + rrtest::Value(s, "pTotalTaxaADM") + " " +
                    rrtest::Value(s, "pTotalJuros"));
    return out;
  }
};

// With sort 1 the report groups by owner code: 101, 102, 103. The sequence is the header (1), the
// column header (8), and then the detail lines (11) of each owner. These are followed by that
// owner's total (12) and section 13, and the grand total (12) closes the run. The 14 after Bruno's
// fourth line is the remark of title 2's settlement. It prints because pDemObsDescBonif is 1.
TEST_F(PayoutListTest, SplitSharesAddUpToTheTitleAndTheFeeCountsOnce) {
  ReportRun run = Run(Marco("1", {{"pDemObsDescBonif", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(run.SectionNumbers(),
            (std::vector<int>{1, 8, 11, 11, 11, 11, 14, 12, 13, 11, 11, 11, 12, 13, 11, 11, 11, 12, 13, 12}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pDataInicial"), "01/03/2026");

  // The owner name is filled only on the first detail line of each owner group. The other lines of
  // the group leave it empty.
  EXPECT_EQ(run.Values(11, "pProprietario"), (Strings{"00101 - Bruno Ávila", "", "", "", "00102 - Ana Conceição", "",
                                                      "", "00103 - Édson Araújo", "", ""}));
  // 33,33/33,33/33,34 of 10,00, of the fine 0,50 and of the fee 1,00: the
  // last share takes the rounding; the 50/50 split of equal remarks stays
  // two lines; 90,24/5,52/4,24 adds up to 100 only in cents.
  EXPECT_EQ(run.Values(11, "pProvisao"),
            (Strings{"3,33", "3,33", "3,34", "5,00", "100,00", "100,00", "15,00", "9,02", "0,55", "0,43"}));
  // All settlements in this fixture are paid in full within the range, so the paid column matches
  // the provision line by line.
  EXPECT_EQ(run.Values(11, "pVlrPago"), run.Values(11, "pProvisao"));
  // The fee of a receipt lands on one title per owner, here titles 1, 3 and 5, so titles 2 and 4
  // show 0,00. Title 5's fee of 3,00 splits as 2,71 (from 2,7072) and 0,17 (from 0,1656). The last
  // share takes 3,00 - 2,88 = 0,12.
  EXPECT_EQ(run.Values(11, "pTaxaADM"),
            (Strings{"0,33", "0,33", "0,34", "0,00", "10,00", "10,00", "0,00", "2,71", "0,17", "0,12"}));
  // This column carries the fine of 0,50 from title 1's settlement. 33,33% of it is 0,16665, which
  // rounds to 0,17 twice, and the last share gets 0,50 - 0,34 = 0,16.
  EXPECT_EQ(run.Values(11, "pJuros"),
            (Strings{"0,17", "0,17", "0,16", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
  // A split share prints its own remark. A title paid with two cheques prints "Vários Cheques",
  // and one paid with a single cheque prints "CH" and the cheque number.
  EXPECT_EQ(run.Values(11, "pObservacao"),
            (Strings{"Conta 1", "Conta 2", "Conta 3", "Vários Cheques", "Crédito em conta", "Crédito em conta",
                     "CH 7003", "Conta A", "Conta B", "Conta C"}));
  EXPECT_EQ(run.Values(11, "pCompetencia"), (Strings{"03/2026", "03/2026", "03/2026", "03/2026", "03/2026", "03/2026",
                                                     "03/2026", "02/2026", "02/2026", "02/2026"}));
  EXPECT_EQ(run.Values(14, "pObsDescBonif"), (Strings{"Repasse em cheques"}));

  // Each owner total sums that owner's lines, for example Bruno's 10,00 + 5,00 = 15,00 with fee
  // 1,00. The grand total is 15 + 215 + 10 = 240, with fee 1 + 20 + 3 = 24.
  EXPECT_EQ(Totais(run),
            (Strings{"Total Proprietário 15,00 15,00 1,00 0,50", "Total Proprietário 215,00 215,00 20,00 0,00",
                     "Total Proprietário 10,00 10,00 3,00 0,00", "Total Geral 240,00 240,00 24,00 0,50"}));
  // Progress ends at 10 of 10, which is the count of detail lines printed.
  EXPECT_EQ(run.LastProgress(), std::make_pair(10, 10));
}

// Ana's fee of 20,00 on receipt 901 refunded on the same receipt: no fee on
// her lines or in the totals.
TEST_F(PayoutListTest, AFeeRefundedOnTheReceiptNetsToZero) {
  // This adds a row with OPERACAO 1 for the same fee event 90, owner and receipt. It offsets the
  // 20,00 charged with OPERACAO -1.
  db_.Exec(R"(
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 2, 90, 102, 1, 1, 20.00);
)");
  ReportRun run = Run(Marco("1", {{"pCodigoProprietario", "102"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // There are three lines: the two shares of title 3 and title 4, all at zero fee, because 20,00 -
  // 20,00 = 0.
  EXPECT_EQ(run.Values(11, "pTaxaADM"), (Strings{"0,00", "0,00", "0,00"}));
  EXPECT_EQ(Totais(run), (Strings{"Total Proprietário 215,00 215,00 0,00 0,00", "Total Geral 215,00 215,00 0,00 0,00"}));
}

// Bruno's title of 100,00 on receipt 904 (fee 10,00), paid in two parts in
// the range: two lines of what was paid, the title and its fee once.
TEST_F(PayoutListTest, ATitlePaidInTwoPartsCountsItsAmountAndFeeOnce) {
  // Title 8 has no share rows, so each of its two settlements prints as its own line. Its value
  // and fee must still count once.
  db_.Exec(R"(
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTVENCIMENTO)
  VALUES (1, 904, 500, '2026-03-01', '2026-03-10');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 8, 101, -1, 100.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 904, 8, 500, 101, 1);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 8, 1, '2026-03-10', 60.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 8, 2, '2026-03-20', 40.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 904, 1, 90, 101, 1, -1, 10.00);
)");
  // Sort 4 groups by payment day, and the two parts fall on 10/03 and 20/03. This puts them in
  // different groups, yet the grand total must stay the same. The expected 115,00 is 15,00 +
  // 100,00, the fee 11,00 is 1,00 + 10,00, and title 1's fine of 0,50 is kept.
  for (const char* ordenar : {"1", "4"}) {
    SCOPED_TRACE(ordenar);
    ReportRun run = Run(Marco(ordenar, {{"pCodigoProprietario", "101"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Totais(run).back(), "Total Geral 115,00 115,00 11,00 0,50");
  }
}

// Bruno's split title 1 paid in two parts on the same day (6,00 and 4,00):
// the first settlement's shares take the whole title and its fee, its last
// share the rounding; the second settlement's shares add nothing more.
TEST_F(PayoutListTest, ASplitTitlePaidInTwoPartsAddsUpToTheTitleOnce) {
  // Title 1 now has two settlements on the same day, 6,00 and 4,00. Both sets of shares are
  // listed, but only the first set carries the amounts.
  db_.Exec(R"(
UPDATE TITULOSBAIXA SET VLRPAGO = 6.00 WHERE CODIGOTITULO = 1;
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 1, 2, '2026-03-05', 4.00);
)");
  ReportRun run = Run(Marco("1", {{"pCodigoProprietario", "101"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // There are seven lines: the three shares of the first settlement with 3,33/3,33/3,34, the three
  // of the second with 0,00, and title 2 with 5,00.
  EXPECT_EQ(run.Values(11, "pProvisao"), (Strings{"3,33", "3,33", "3,34", "0,00", "0,00", "0,00", "5,00"}));
  EXPECT_EQ(run.Values(11, "pTaxaADM"), (Strings{"0,33", "0,33", "0,34", "0,00", "0,00", "0,00", "0,00"}));
  EXPECT_EQ(Totais(run).back(), "Total Geral 15,00 15,00 1,00 0,50");
}

// Édson owes the office 80,00 on receipt 905 (fee 5,00), due 25/03 and
// paid 05/04. March lists it, as it falls due there, with nothing to count:
// what was paid and its fee count in April, which holds the payment, so
// that the two months add up to the two together.
TEST_F(PayoutListTest, ATitleDueInOneRangeAndPaidInTheNextCountsWhereItWasPaid) {
  // Title 9 has OPERACAO 1, so in the ranges where its payment counts it reduces the owner's
  // amounts (-80,00). It also carries interest of 1,20 and the 5,00 fee of receipt 905.
  db_.Exec(R"(
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTVENCIMENTO)
  VALUES (1, 905, 600, '2026-03-01', '2026-03-12');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, DTVENCTO)
  VALUES (1, 9, 103, 1, 80.00, '2026-03-25');
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 905, 9, 600, 103, 1);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO, VLRJUROS)
  VALUES (1, 9, 1, '2026-04-05', 80.00, 1.20);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 905, 1, 90, 103, 1, -1, 5.00);
)");
  struct Case {
    const char* inicio;
    const char* fim;
    Strings titulo9;  // the line of title 9: payment date, provision, paid, fee, interest
    std::string total;
  };
  // March shows title 9 with zeros, and the total is title 5's 10,00 with fee 3,00. April holds
  // the payment: -80,00, fee 5,00 and interest 1,20. The two months together give 10 - 80 = -70,00
  // and fee 3 + 5 = 8,00.
  const Case cases[] = {
      {"01/03/2026", "31/03/2026", {"05/04/2026 0,00 0,00 0,00 0,00"}, "Total Geral 10,00 10,00 3,00 0,00"},
      {"01/04/2026", "30/04/2026", {"05/04/2026 -80,00 -80,00 5,00 1,20"}, "Total Geral -80,00 -80,00 5,00 1,20"},
      {"01/03/2026", "30/04/2026", {"05/04/2026 -80,00 -80,00 5,00 1,20"}, "Total Geral -70,00 -70,00 8,00 1,20"},
  };
  // The check has to hold both when grouped by owner (1) and when grouped by payment day (4).
  for (const char* ordenar : {"1", "4"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ordenar) + ": " + c.inicio + " - " + c.fim);
      ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pDataInicial", c.inicio}, {"pDataFinal", c.fim},
                           {"pOrdenar", ordenar}, {"pCodigoProprietario", "103"}});
      ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
      Strings titulo9;
      // Title 9 is Édson's only line with an empty remark, since title 5's shares carry "Conta
      // A/B/C". Filtering on that picks out title 9.
      for (const auto& s : run.Sections(11))
        if (rrtest::Value(s, "pObservacao").empty())
          titulo9.push_back(rrtest::Value(s, "pDataPgto") + " " + rrtest::Value(s, "pProvisao") + " " +
                            rrtest::Value(s, "pVlrPago") + " " + rrtest::Value(s, "pTaxaADM") + " " +
                            rrtest::Value(s, "pJuros"));
      EXPECT_EQ(titulo9, c.titulo9);
      EXPECT_EQ(Totais(run).back(), c.total);
    }
}

// Ana's title 3 was cancelled and re-issued as title 10 (200,00, paid
// 06/03): the cancelled title prints no line, and the fee of receipt 901
// goes on her first title that stands (title 4).
TEST_F(PayoutListTest, ACancelledTitleIsNeitherListedNorCarriesTheFee) {
  // The title is marked with SITUACAO 4, which the comment above calls cancelled. Title 10
  // replaces it on the same receipt and owner.
  db_.Exec(R"(
UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 3;
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR)
  VALUES (1, 10, 102, -1, 200.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 10, 600, 102, 1);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 10, 1, '2026-03-06', 200.00);
)");
  ReportRun run = Run(Marco("1", {{"pCodigoProprietario", "102"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // The first line is title 4 with 15,00 and the second is title 10 with 200,00. Title 3's two
  // shares no longer appear.
  EXPECT_EQ(run.Values(11, "pProvisao"), (Strings{"15,00", "200,00"}));
  // Receipt 901's fee of 20,00 now sits on title 4, and title 10 gets none.
  EXPECT_EQ(run.Values(11, "pTaxaADM"), (Strings{"20,00", "0,00"}));
  EXPECT_EQ(Totais(run),
            (Strings{"Total Proprietário 215,00 215,00 20,00 0,00", "Total Geral 215,00 215,00 20,00 0,00"}));
}

TEST_F(PayoutListTest, GroupsByPaymentDayOrByOwner) {
  struct Case {
    const char* ordenar;
    Strings totais;
    Strings proprietarios;
  };
  // Sort 4 groups by day: 05/03 holds Bruno's 15,00 and Édson's 10,00, giving 25,00 with fee 1 + 3
  // = 4,00. 06/03 holds Ana's 215,00. Every line then names its owner. Sort 2 orders owners by
  // name, so Ana comes first, and the name shows only on each group's first line.
  const Case cases[] = {
      {"4",
       {"Total do dia 25,00 25,00 4,00 0,50", "Total do dia 215,00 215,00 20,00 0,00",
        "Total Geral 240,00 240,00 24,00 0,50"},
       {"00101 - Bruno Ávila", "00101 - Bruno Ávila", "00101 - Bruno Ávila", "00101 - Bruno Ávila",
        "00103 - Édson Araújo", "00103 - Édson Araújo", "00103 - Édson Araújo", "00102 - Ana Conceição",
        "00102 - Ana Conceição", "00102 - Ana Conceição"}},
      {"2",
       {"Total Proprietário 215,00 215,00 20,00 0,00", "Total Proprietário 15,00 15,00 1,00 0,50",
        "Total Proprietário 10,00 10,00 3,00 0,00", "Total Geral 240,00 240,00 24,00 0,50"},
       {"00102 - Ana Conceição", "", "", "00101 - Bruno Ávila", "", "", "", "00103 - Édson Araújo", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ordenar);
    ReportRun run = Run(Marco(c.ordenar));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Totais(run), c.totais);
    EXPECT_EQ(run.Values(11, "pProprietario"), c.proprietarios);
    // One section 13 follows each group total but not the grand total, hence the count of totals
    // minus one.
    EXPECT_EQ(run.Sections(13).size(), c.totais.size() - 1);
  }
}

TEST_F(PayoutListTest, PropertyLinesOpenEachOwnerAndProperty) {
  // Sort 3 with the property option switches the column header to section 9. A section 10 opens
  // each owner and property pair, giving three pairs: 101/500, 102/600 and 103/600. The range
  // "500..600" keeps both properties.
  ReportRun run = Run(Marco("3", {{"pImpEndImovel", "1"}, {"pCodigoImovel", "500..600"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(),
            (std::vector<int>{1, 9, 10, 11, 11, 11, 11, 12, 13, 10, 11, 11, 11, 12, 13, 10, 11, 11, 11, 12, 13, 12}));
  const auto linhas = run.Sections(10);
  EXPECT_EQ(rrtest::Value(linhas[0], "pProprietario"), "00101 - Bruno Ávila");
  EXPECT_EQ(rrtest::Value(linhas[0], "pImovel"), "00500");
  // The address is built from the property type, street type and name, number, complement,
  // district, and city/state. Property 600 has no such columns in the fixture.
  EXPECT_EQ(rrtest::Value(linhas[0], "pEnderecoImovel"),
            "Apartamento - Rua das Acácias 120 Apto 3 Centro - São Paulo/SP");
  EXPECT_EQ(run.Values(10, "pImovel"), (Strings{"00500", "00600", "00600"}));
  // When property lines are printed, the owner and property move to section 10 and are left out of
  // the detail lines.
  for (const auto& detalhe : run.Sections(11)) {
    EXPECT_FALSE(rrtest::Has(detalhe, "pProprietario"));
    EXPECT_FALSE(rrtest::Has(detalhe, "pImovel"));
  }
}

TEST_F(PayoutListTest, SelectionsNarrowTheTitles) {
  // Restricting to owner 103 leaves one owner group plus the grand total, both equal to title 5's
  // values.
  ReportRun proprietario = Run(Marco("1", {{"pCodigoProprietario", "103"}}));
  ASSERT_TRUE(proprietario.Ok()) << proprietario.ErrorMessage();
  EXPECT_EQ(Totais(proprietario),
            (Strings{"Total Proprietário 10,00 10,00 3,00 0,00", "Total Geral 10,00 10,00 3,00 0,00"}));

  // The competence range of March drops receipt 902, which refers to February. That gives 240 - 10
  // = 230 and fee 24 - 3 = 21.
  ReportRun competencia =
      Run(Marco("1", {{"pDataCompetencia", "01/03/2026"}, {"pDataCompetenciaFinal", "31/03/2026"}}));
  ASSERT_TRUE(competencia.Ok()) << competencia.ErrorMessage();
  EXPECT_EQ(Totais(competencia).back(), "Total Geral 230,00 230,00 21,00 0,50");

  // No title matches property 700, so the run still succeeds but prints no section at all, not
  // even the header.
  ReportRun nada = Run(Marco("1", {{"pCodigoImovel", "700"}}));
  ASSERT_TRUE(nada.Ok()) << nada.ErrorMessage();
  EXPECT_TRUE(nada.AllSections().empty());
}

TEST_F(PayoutListTest, MissingSortOptionOrDatesFailBeforeAnythingPrints) {
  // A number the form does not offer is refused like any other text.
  for (const char* ordenar : {"", "x", "0"}) {
    // Each refused value fails with exit status 1 and names pOrdenar, and no section is printed.
    ReportRun run = Run(Marco(ordenar));
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), "pOrdenar");
    EXPECT_EQ(run.ErrorMessage(),
              "Informe a ordenação: 1 (código do proprietário), 2 (nome do proprietário), 3 (imóvel) ou 4 (data de "
              "pagamento).");
    EXPECT_TRUE(run.AllSections().empty());
  }
  // A day/month that does not exist is also refused as a parameter error before anything prints.
  ReportRun data = Run(Marco("1", {{"pDataFinal", "31/13/2026"}}));
  EXPECT_EQ(data.ErrorClass(), "EnParam");
  EXPECT_EQ(data.ErrorMessage(), "'31/13/2026' não é uma data válida");
  EXPECT_TRUE(data.AllSections().empty());
}

// The handler belongs to the instance the host configured the form with; it
// reads the property-line option of the run when each page starts.
TEST_F(PayoutListTest, EveryPageStartsWithTheHeaderOfTheRunsOption) {
  struct Case {
    const char* opcao;            // as typed in the form
    const char* opcaoDaExecucao;  // changed after the form was configured
    int cabecalho;
  };
  // Column header 8 is expected when the effective option is 0, and header 9 when it is 1. The
  // effective option is the value left after the configured callback, not the one typed in the
  // form: an empty form value changed to "1" gives 9, and "1" changed to "0" gives 8.
  const Case cases[] = {{"0", nullptr, 8}, {"1", nullptr, 9}, {"", "1", 9}, {"1", "0", 8}};
  // Page header 4 lines, column header 2: two lines a page.
  rrtest::PageHeightLayout curto("PayoutList", 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.opcao) + " -> " + (c.opcaoDaExecucao ? c.opcaoDaExecucao : "="));
    // The callback runs after the host has configured the form. It overwrites pImpEndImovel on the
    // report's own parameters, so the handler only sees the new value if it reads the option while
    // the run is underway.
    ReportRun run = Run(Marco("1", {{"pImpEndImovel", c.opcao}}), [&](host::RunOptions& o) {
      o.layoutFile = curto.Path();
      if (c.opcaoDaExecucao)
        o.configured = [&c](engine::TnrwReport& report, engine::TnrwBaseDll&) {
          report.GetParams()->SetValues("pImpEndImovel", c.opcaoDaExecucao);
        };
    });
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const auto paginas = run.SectionNumbersByPage();
    // Requiring at least five pages makes sure the header check below covers many page starts, not
    // just the first.
    ASSERT_GE(paginas.size(), 5u);
    for (const auto& pagina : paginas)
      EXPECT_EQ((std::vector<int>(pagina.begin(), pagina.begin() + 2)), (std::vector<int>{1, c.cabecalho}));
    // There is exactly one column header per page, and the other header never appears in the run.
    EXPECT_EQ(run.Sections(c.cabecalho).size(), paginas.size());
    EXPECT_TRUE(run.Sections(c.cabecalho == 8 ? 9 : 8).empty());
  }
}

}  // namespace
