// PayoutVoucher end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "engine/host_services.h"
#include "receipts_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using rrtest::recibos::Baixa;
using rrtest::recibos::Lancamento;
using rrtest::recibos::Recibo;
using rrtest::recibos::Titulo;
using rrtest::recibos::kInquilino;
using rrtest::recibos::kProprietario;
using Strings = std::vector<std::string>;

// Office 1; every receipt is of March 2026.
//   900: property 500 of owner 101 (default account), contract 10 with
//        tenant 201 and co-tenant 202, rent not guaranteed: rent 1000 and fee
//        -100; paid 05/03 with discount 10, fine 5 and a remark.
//   901: property 600 of owner 101, guaranteed rent: rent 800, paid 10/03.
//   902: property 700 of owner 101, no lease version (guaranteed): rent 700,
//        paid 10/03.
//   903: property 800 of owners 102 and 103 (no accounts), not guaranteed:
//        rent 500 to each, not paid.
std::string Fixture() {
  using std::string;
  string sql = rrtest::recibos::Base() + rrtest::Bancos({{1, "Banco Exemplo"}}) + R"(
INSERT INTO AGENCIABANC (CODIGOAGENCIABANC, CODIGOBANCO, NRAGENCIA, DGAGENCIA) VALUES (10, 1, '1234', '5');
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC, PADRAO) VALUES (101, 1, 10, '98765', '0', 1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (2, 'Taxa de administração');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 600, 1, 1, '45');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 800, 1, 1, '8');
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 10, 500, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 20, 600, 204);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 30, 700, 205);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 40, 800, 206);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTPROXREAJUST, ALUGARANTIDO) VALUES (1, 10, 1, '2026-09-01', 0);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, ALUGARANTIDO) VALUES (1, 20, 1, 1);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, ALUGARANTIDO) VALUES (1, 40, 1, 0);
INSERT INTO CONTRATOPESSOAINQUILINO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 202);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, TIPOREPASSE) VALUES (1, 500, 101, 1, 1, 2);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, TIPOREPASSE) VALUES (1, 600, 101, 1, 1, 2);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, TIPOREPASSE) VALUES (1, 700, 101, 1, 1, 2);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, TIPOREPASSE) VALUES (1, 800, 102, 1, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, TIPOREPASSE) VALUES (1, 800, 103, 1, 0, 1);
)";
  sql += Recibo(900, 500, 10, 1, "2026-03-01", "2026-03-10", "1000.00", 0, "2026-03-15") +
         Lancamento(900, 1, 2, 101, kProprietario, -1, "100.00") +
         Lancamento(900, 2, 1, 101, kProprietario, 1, "1000.00") +
         Lancamento(900, 3, 1, 201, kInquilino, 1, "1000.00") +
         Titulo(1, 900, 500, 101, kProprietario, {"2026-03-05", "", "10.00", "", "5.00", "", "Repasse via TED"});
  sql += Recibo(901, 600, 20, 1, "2026-03-01") + Lancamento(901, 1, 1, 101, kProprietario, 1, "800.00") +
         Titulo(2, 901, 600, 101, kProprietario, {"2026-03-10"});
  sql += Recibo(902, 700, 30, 0, "2026-03-01") + Lancamento(902, 1, 1, 101, kProprietario, 1, "700.00") +
         Titulo(3, 902, 700, 101, kProprietario, {"2026-03-10"});
  sql += Recibo(903, 800, 40, 1, "2026-03-01") + Lancamento(903, 1, 1, 102, kProprietario, 1, "500.00") +
         Lancamento(903, 2, 1, 103, kProprietario, 1, "500.00");
  return sql;
}

class PayoutVoucherTest : public rrtest::DeliverableTest {
 protected:
  PayoutVoucherTest() : DeliverableTest("PayoutVoucher", Fixture()) {}

  static Params Marco(Params extra) {
    return rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}, {"pOrdenar", "0"}, {"pQntCopia", "1"},
         {"pMensagem", "Obrigado, volte sempre."}}, extra);
  }

  static Strings Linhas(const ReportRun& run) { return rrtest::recibos::LinhasEvento(run, 11, "pEventos", "pVlrEventos"); }

  static int Contar(const ReportRun& run, int secao) {
    const std::vector<int> n = run.SectionNumbers();
    return int(std::count(n.begin(), n.end(), secao));
  }
};

TEST_F(PayoutVoucherTest, ComposesOneReceipt) {
  ReportRun run = Run(Marco({{"pRecibo", "900"}, {"pDemObsDescBonif", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.107.0]");
  // Two entries and two adjustments, six blank lines to fill the block;
  // a receipt without guaranteed rent closes with the message and a rule,
  // then one blank line and four more in the upper half of the page.
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{18, 8, 9, 10, 11, 11, 11, 11, 16, 16, 16, 16, 16, 16, 16, 16, 19,
                                                    12, 14, 17, 15, 16, 16, 16, 16, 16}));
  const auto cabecalho = run.Sections(18).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pInscricaoEstadual"), "12345678000190");
  EXPECT_EQ(rrtest::Value(cabecalho, "pEnderecoEmpresa"), "Rua das Acácias, nº 100 Sala 2 Centro - São Paulo/SP");
  EXPECT_EQ(rrtest::Value(cabecalho, "pTelefone"), "(11) 3333-4444");
  EXPECT_EQ(rrtest::Value(cabecalho, "pCidadeImobiliaria"), "São Paulo");

  const auto titulo = run.Sections(8).at(0);
  EXPECT_EQ(rrtest::Value(titulo, "pCompetencia_"), "03/2026");
  EXPECT_EQ(rrtest::Value(titulo, "pImovel"), "000500 - Rua das Acácias, nº 120  Apto 3 - Centro - São Paulo/SP");
  EXPECT_EQ(rrtest::Value(titulo, "pDescImovel"), "Apartamento");
  EXPECT_EQ(rrtest::Value(titulo, "pProprietario_"), "000101 - Bruno Ávila");
  EXPECT_EQ(rrtest::Value(titulo, "pInscFederalProprietario"), "33344455566");
  EXPECT_EQ(rrtest::Value(titulo, "pContaBancProprietario"), "Banco: Banco Exemplo     Agência: 1234-5     Conta: 98765-0");
  EXPECT_EQ(rrtest::Value(titulo, "pRecibo_"), "000900");
  EXPECT_EQ(rrtest::Value(titulo, "pProximoReajuste"), "01/09/2026");
  EXPECT_EQ(rrtest::Value(titulo, "pDataRepasse"), "15/03/2026");
  EXPECT_EQ(rrtest::Value(titulo, "pDataPagamento"), "05/03/2026");

  EXPECT_EQ(run.Values(9, "pLblInquilino"), (Strings{"Inquilino(s):"}));
  EXPECT_EQ(run.Values(9, "pInquilino"), (Strings{"000201 - José Conceição"}));
  EXPECT_EQ(Linhas(run), (Strings{"Aluguel|1.000,00", "Taxa de administração|-100,00", "Desconto|-10,00", "Multa|5,00"}));
  EXPECT_EQ(run.Values(19, "pObservacao"), (Strings{"Repasse via TED"}));
  EXPECT_EQ(run.Values(12, "pTotalImovel"), (Strings{"895,00"}));
  EXPECT_EQ(run.Values(17, "pMensagem_"), (Strings{"Obrigado, volte sempre."}));
}

// Bruno's title of receipt 900 paid in two parts (05/03 with discount 10,
// fine 5 and a remark; 20/03 with fine 2): one voucher, dated by the later
// payment, with the adjustments of both, as the title was paid once.
TEST_F(PayoutVoucherTest, ATitlePaidInPartsGivesOneVoucher) {
  db_.Exec(rrtest::recibos::OutraBaixa(1, 2, {"2026-03-20", "", "", "", "2.00"}));
  for (const char* somentePagos : {"0", "1"}) {
    SCOPED_TRACE(somentePagos);
    ReportRun run = Run(Marco({{"pRecibo", "900"}, {"pDemObsDescBonif", "1"}, {"pImprimirSomentePagos", somentePagos}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pRecibo_"), (Strings{"000900"}));
    EXPECT_EQ(run.Values(8, "pDataPagamento"), (Strings{"20/03/2026"}));
    EXPECT_EQ(Linhas(run),
              (Strings{"Aluguel|1.000,00", "Taxa de administração|-100,00", "Desconto|-10,00", "Multa|7,00"}));
    EXPECT_EQ(run.Values(19, "pObservacao"), (Strings{"Repasse via TED"}));
    EXPECT_EQ(run.Values(12, "pTotalImovel"), (Strings{"897,00"}));
  }
}

// Bruno's payout on receipt 900 (paid 05/03 with discount 10 and fine 5)
// also carried by a second title, or paid, reversed and paid again: one
// voucher of the receipt's entries, once, with the adjustments of every
// settlement netted, the reversed ones to nothing; its lines add up to its
// total.
TEST_F(PayoutVoucherTest, ASplitPayoutOrAReversedSettlementGivesOneVoucherOfWhatWasSettled) {
  struct Caso {
    const char* nome;
    std::string baixas;
    Strings linhas;
    const char* total;
    const char* pagamento;
  };
  const Caso casos[] = {
      {"a second title of the payout, paid with a fine of 2",
       Titulo(5, 900, 500, 101, kProprietario, {"2026-03-06", "", "", "", "2.00"}),
       {"Aluguel|1.000,00", "Taxa de administração|-100,00", "Desconto|-10,00", "Multa|7,00"},
       "897,00",
       "06/03/2026"},
      {"the payment reversed, then paid again with its fine",
       rrtest::recibos::OutraBaixa(1, 2, {"2026-03-06", "", "-10.00", "", "-5.00"}) +
           rrtest::recibos::OutraBaixa(1, 3, {"2026-03-07", "", "", "", "5.00"}),
       {"Aluguel|1.000,00", "Taxa de administração|-100,00", "Multa|5,00"},
       "905,00",
       "07/03/2026"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    db_.Exec("DELETE FROM TITULOSBAIXA WHERE CODIGOESCRIT = 1 AND (CODIGOTITULO = 5 OR CODIGOTITULOBAIXA > 1);\n"
             "DELETE FROM RECIBOTITULOS WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 5;\n"
             "DELETE FROM TITULOS WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 5;\n" +
             c.baixas);
    ReportRun run = Run(Marco({{"pRecibo", "900"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pRecibo_"), (Strings{"000900"}));
    EXPECT_EQ(run.Values(8, "pDataPagamento"), (Strings{c.pagamento}));
    EXPECT_EQ(Linhas(run), c.linhas);
    EXPECT_EQ(run.Values(12, "pTotalImovel"), (Strings{c.total}));
  }
}

// An entry whose event was removed from the catalogue still prints, with an
// empty description, and counts in the voucher's total.
TEST_F(PayoutVoucherTest, AnEntryWhoseEventLeftTheCatalogueStillCounts) {
  db_.Exec("DELETE FROM EVENTO WHERE CODIGOEVENTO = 2;");
  ReportRun run = Run(Marco({{"pRecibo", "900"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{"Aluguel|1.000,00", "|-100,00", "Desconto|-10,00", "Multa|5,00"}));
  EXPECT_EQ(run.Values(12, "pTotalImovel"), (Strings{"895,00"}));
}

// Receipt 900 names no lease version: the contract's latest one gives the
// next adjustment and says the rent is not guaranteed (the receipt closes
// with its message, as before).
TEST_F(PayoutVoucherTest, AReceiptWithoutLeaseVersionTakesTheLatest) {
  db_.Exec("UPDATE RECIBO SET CODIGOCONTRATOLOCACAO = NULL WHERE CODIGORECIBO = 900;");
  ReportRun run = Run(Marco({{"pRecibo", "900"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pProximoReajuste"), (Strings{"01/09/2026"}));
  EXPECT_EQ(Contar(run, 14), 1);
  EXPECT_EQ(Contar(run, 13), 0);
}

// Property 600 has neither a type nor an address: its owner's voucher still
// prints, without the type or street of the voucher before it.
TEST_F(PayoutVoucherTest, APropertyWithoutTypeOrAddressGetsItsVoucher) {
  db_.Exec("UPDATE IMOVEL SET CODIGOTPIMOVEL = NULL, CODIGOENDERECO = NULL WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 600;");
  ReportRun run = Run(Marco({{"pRecibo", "900..901"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pRecibo_"), (Strings{"000900", "000901"}));
  EXPECT_EQ(run.Values(8, "pDescImovel"), (Strings{"Apartamento", ""}));
  EXPECT_EQ(run.Values(8, "pImovel"),
            (Strings{"000500 - Rua das Acácias, nº 120  Apto 3 - Centro - São Paulo/SP", "000600 - , nº 45   - "}));
  EXPECT_EQ(run.Values(12, "pTotalImovel"), (Strings{"895,00", "800,00"}));
}

TEST_F(PayoutVoucherTest, CoTenantLinesTakeRoomInTheBlock) {
  ReportRun run = Run(Marco({{"pRecibo", "900"}, {"pExibirInquilino", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(9, "pInquilino"), (Strings{"000201 - José Conceição", "000202 - Ana Ávila"}));
  EXPECT_EQ(run.Values(9, "pLblInquilino"), (Strings{"Inquilino(s):", ""}));
  // 2 entries + 2 adjustments + 1 co-tenant: five blank lines, then the two
  // before the total and the five after the receipt.
  EXPECT_EQ(Contar(run, 16), 5 + 2 + 5);
}

// The form's options are read as the readers accept them: padded with
// blanks they print the same as typed plainly.
TEST_F(PayoutVoucherTest, OptionsTypedWithBlanksReadAsTheirValue) {
  auto opcoes = [this](const char* sim) {
    return Run(Marco({{"pRecibo", "900"},
                      {"pImprimirSomentePagos", sim},
                      {"pExibirInquilino", sim},
                      {"pDemObsDescBonif", sim}}));
  };
  const ReportRun simples = opcoes("1");
  const ReportRun espacos = opcoes(" 1 ");
  ASSERT_TRUE(simples.Ok()) << simples.ErrorMessage();
  ASSERT_TRUE(espacos.Ok()) << espacos.ErrorMessage();
  EXPECT_EQ(espacos.Values(9, "pInquilino"), (Strings{"000201 - José Conceição", "000202 - Ana Ávila"}));
  EXPECT_EQ(espacos.Values(19, "pObservacao"), (Strings{"Repasse via TED"}));
  EXPECT_EQ(espacos.SectionNumbers(), simples.SectionNumbers());
}

// Owner 101 has a receipt without guaranteed rent and two with it; owners
// 102 and 103 share receipt 903, one receipt each, each alone in the month.
TEST_F(PayoutVoucherTest, SummaryOfGuaranteedRentReceipts) {
  ReportRun run = Run(Marco({}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pRecibo_"), (Strings{"000900", "000901", "000902", "Vários Recibos", "000903", "000903"}));
  EXPECT_EQ(run.Values(8, "pProprietario_"),
            (Strings{"000101 - Bruno Ávila", "000101 - Bruno Ávila", "000101 - Bruno Ávila", "000101 - Bruno Ávila",
                     "000102 - Édson Araújo", "000103 - Célia Simões"}));
  EXPECT_EQ(run.Values(8, "pImovel")[3], "Vários Imóveis");
  EXPECT_EQ(run.Values(8, "pCompetencia_")[3], "03/2026");
  EXPECT_EQ(run.Values(8, "pDataPagamento")[3], "10/03/2026");
  EXPECT_EQ(run.Values(8, "pDataPagamento")[4], "___/___/______");
  EXPECT_EQ(run.Values(9, "pInquilino")[3], "Vários Inquilinos");
  EXPECT_EQ(run.Values(12, "pTotalImovel"), (Strings{"895,00", "800,00", "700,00", "500,00", "500,00"}));
  EXPECT_EQ(run.Values(13, "pTotalProprietario"), (Strings{"1.500,00"}));
  const Strings linhas = Linhas(run);
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "Imóveis:  000600, 000700|"), linhas.end());
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "Recibos:  000901, 000902|"), linhas.end());
  // Messages: 900, the summary, and each receipt of 903; none on 901 and
  // 902, which end with a rule and four blank lines.
  EXPECT_EQ(Contar(run, 14), 4);
  // An owner without a default account shows none.
  EXPECT_EQ(run.Values(8, "pContaBancProprietario")[4], "");
}

TEST_F(PayoutVoucherTest, FirstGuaranteedReceiptOfAPaymentDateGetsTheMessage) {
  struct Caso {
    const char* pagamento902;
    int mensagens;
  };
  for (const Caso& c : {Caso{"2026-03-10", 2}, Caso{"2026-03-12", 3}}) {
    SCOPED_TRACE(c.pagamento902);
    db_.Exec(std::string("UPDATE TITULOSBAIXA SET DTPAGAMENTO = '") + c.pagamento902 + "' WHERE CODIGOTITULO = 3;");
    ReportRun run = Run(Marco({{"pProprietario", "101"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Contar(run, 14), c.mensagens);
    EXPECT_EQ(Contar(run, 13), 1);
  }
}

TEST_F(PayoutVoucherTest, EntryBlockLimits) {
  struct Caso {
    int lancamentos;
    Strings ultimas;  // the last lines of the block
    const char* total;
  };
  // Twelve entries of 10: ten lines and the overflow line, no adjustment
  // fits; all of them count. Eight entries: discount and bonus fit, the fine
  // becomes the overflow line and the interest prints nothing.
  const Caso casos[] = {
      {12, {"Aluguel|10,00", "Mais de 10 eventos nesse imóvel.|**********"}, "124,00"},
      {8, {"Aluguel|10,00", "Desconto|-3,00", "Bonificado|-4,00", "Mais de 10 eventos nesse imóvel.|**********"}, "84,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lancamentos);
    std::string extra = Recibo(950 + c.lancamentos, 800, 40, 1, "2026-04-01") +
                        Titulo(50 + c.lancamentos, 950 + c.lancamentos, 800, 102, kProprietario,
                               {"2026-04-05", "", "3.00", "4.00", "5.00", "6.00"});
    for (int i = 1; i <= c.lancamentos; ++i)
      extra += Lancamento(950 + c.lancamentos, i, 1, 102, kProprietario, 1, "10.00");
    db_.Exec(extra);
    ReportRun run = Run(Marco({{"pCompetencia", "01/04/2026"}, {"pRecibo", std::to_string(950 + c.lancamentos)}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const Strings linhas = Linhas(run);
    ASSERT_EQ(linhas.size(), 11u);
    EXPECT_EQ(Strings(linhas.end() - c.ultimas.size(), linhas.end()), c.ultimas);
    EXPECT_EQ(run.Values(12, "pTotalImovel"), (Strings{c.total}));
  }
}

TEST_F(PayoutVoucherTest, CopiesRepeatTheReceiptWithoutAddingToTotals) {
  ReportRun run = Run(Marco({{"pProprietario", "101"}, {"pQntCopia", "2"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pRecibo_"), (Strings{"000900", "000900", "000901", "000901", "000902", "000902",
                                                "Vários Recibos", "Vários Recibos"}));
  EXPECT_EQ(run.Values(12, "pTotalImovel"), (Strings{"895,00", "895,00", "800,00", "800,00", "700,00", "700,00"}));
  EXPECT_EQ(run.Values(13, "pTotalProprietario"), (Strings{"1.500,00", "1.500,00"}));
  // The first copy of 900 ends in the upper half of the page: its second
  // copy starts after a rule and four blank lines.
  const std::vector<int> n = run.SectionNumbers();
  const auto segundo = std::find(std::find(n.begin(), n.end(), 8) + 1, n.end(), 8);
  EXPECT_EQ(std::vector<int>(segundo - 6, segundo), (std::vector<int>{15, 16, 16, 16, 16, 18}));
  // One step a receipt row, whatever the copies: the last step is the total.
  EXPECT_EQ(run.LastProgress(), std::make_pair(3, 3));
  EXPECT_EQ(run.ProgressCalls(), 3);
}

// Receipt 903 is unpaid; a title of Décio's (102) on it was paid on 20/03
// with a fine of 7, then cancelled. A cancelled title was never paid: "only
// paid" leaves 903 out, and Décio's voucher shows no payment and no fine.
TEST_F(PayoutVoucherTest, ACancelledTitlesSettlementPaysNothing) {
  db_.Exec(Titulo(9, 903, 800, 102, kProprietario, {"2026-03-20", "500.00", "", "", "7.00"}) +
           "UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOTITULO = 9;\n");
  ReportRun pagos = Run(Marco({{"pImprimirSomentePagos", "1"}, {"pCodigoImovel", "800"}}));
  ASSERT_TRUE(pagos.Ok()) << pagos.ErrorMessage();
  EXPECT_TRUE(pagos.AllSections().empty());

  ReportRun run = Run(Marco({{"pRecibo", "903"}, {"pProprietario", "102"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pDataPagamento"), (Strings{"___/___/______"}));
  EXPECT_EQ(Linhas(run), (Strings{"Aluguel|500,00"}));
  EXPECT_EQ(run.Values(12, "pTotalImovel"), (Strings{"500,00"}));
}

TEST_F(PayoutVoucherTest, SelectionsAndSettlementChoice) {
  struct Caso {
    Params params;
    Strings recibos;
  };
  const Caso casos[] = {
      {{{"pImprimirSomentePagos", "1"}}, {"000900", "000901", "000902", "Vários Recibos"}},
      {{{"pCodTitulos", "2..3"}}, {"000901", "000902", "Vários Recibos"}},
      {{{"pTipoRepasse_", "1"}}, {"000903", "000903"}},
      {{{"pCodigoImovel", "500"}}, {"000900"}},
      {{{"pCompetencia", "01/04/2026"}}, {}},
      {{{"pCompetencia", "01/04/2026"}, {"pDataCompRequirida", "0"}}, {"000900", "000901", "000902", "Vários Recibos", "000903", "000903"}},
      {{{"pCompetencia", ""}, {"pDataCompRequirida", " 0 "}},
       {"000900", "000901", "000902", "Vários Recibos", "000903", "000903"}},
      {{{"pOrdenar", "1"}, {"pCodigoImovel", "800"}}, {"000903", "000903"}},
  };
  for (const Caso& c : casos) {
    ReportRun run = Run(Marco(c.params));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pRecibo_"), c.recibos) << c.params.front().first << "=" << c.params.front().second;
  }
  // By name, Célia comes before Édson.
  ReportRun run = Run(Marco({{"pOrdenar", "1"}, {"pCodigoImovel", "800"}}));
  EXPECT_EQ(run.Values(8, "pProprietario_"), (Strings{"000103 - Célia Simões", "000102 - Édson Araújo"}));
}

TEST_F(PayoutVoucherTest, RejectsBadParametersBeforePrinting) {
  struct Caso {
    Params params;
    const char* parametro;
    const char* mensagem;
  };
  const char* ordenacao = "Informe a ordenação: 0 (código do proprietário) ou 1 (nome do proprietário).";
  const Caso casos[] = {
      {{{"pOrdenar", "2"}}, "pOrdenar", ordenacao},
      {{{"pOrdenar", ""}}, "pOrdenar", ordenacao},
      {{{"pCompetencia", "março"}}, "pCompetencia", "'março' não é uma data válida"},
      {{{"pCodigoEscrit", "1; DELETE FROM RECIBO"}}, "pCodigoEscrit",
       "'1; DELETE FROM RECIBO' não é um valor inteiro válido"},
      {{{"pProprietario", "101 or 1=1"}}, "pProprietario", "Seleção inválida: '101 or 1=1'"},
      {{{"pQntCopia", ""}}, "pQntCopia", "'' não é um valor inteiro válido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    ReportRun run = Run(Marco(c.params));
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), c.parametro);
    EXPECT_EQ(run.ErrorMessage().rfind(c.mensagem, 0), 0u) << run.ErrorMessage();
    EXPECT_TRUE(run.AllSections().empty());
  }
}

// Seventeen guaranteed-rent receipts of owner 103 in May: the property list
// takes 136 characters, two more lines of the block, so the summary fills
// eight blank lines instead of ten, in every copy.
TEST_F(PayoutVoucherTest, LongSummaryListsTakeRoomInTheBlock) {
  std::string extra;
  for (int i = 1; i <= 17; ++i) {
    const std::string imovel = std::to_string(1000 + i);
    extra += "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO) VALUES (1, " + imovel +
             ", 1, 1);\n"
             "INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO) VALUES (1, " +
             imovel + ", 103, 1);\n" +
             Recibo(2000 + i, 1000 + i, 0, 0, "2026-05-01") + Lancamento(2000 + i, 1, 1, 103, kProprietario, 1, "1.00");
  }
  db_.Exec(extra);
  ReportRun run = Run(Marco({{"pCompetencia", "01/05/2026"}, {"pQntCopia", "2"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(13, "pTotalProprietario"), (Strings{"17,00", "17,00"}));
  // Between the receipt list and the owner total, in each copy.
  const std::vector<int> n = run.SectionNumbers();
  std::vector<int> brancos;
  for (auto it = n.begin(); (it = std::find(it, n.end(), 13)) != n.end(); ++it) {
    auto antes = it;
    while (*(antes - 1) == 16) --antes;
    brancos.push_back(int(it - antes));
  }
  EXPECT_EQ(brancos, (std::vector<int>{8, 8}));
}

// The office's default address heads the receipts, though another address
// of the office comes first by its code.
TEST_F(PayoutVoucherTest, OfficeHeaderTakesTheDefaultAddress) {
  db_.Exec(rrtest::EnderecoCompleto({2, "RJ", "Rio de Janeiro", "Niterói", "Icaraí", "Avenida", "Atlântica"}) + R"(
UPDATE PESSOAENDERECO SET PADRAO = 0 WHERE CODIGOPESSOAFIN = 1;
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, PADRAO) VALUES (1, 2, '9', 1);
)");
  ReportRun run = Run(Marco({{"pProprietario", "101"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const Strings enderecos = run.Values(18, "pEnderecoEmpresa");
  ASSERT_EQ(enderecos.size(), 4u);  // three receipts and the summary
  for (const std::string& e : enderecos) EXPECT_EQ(e, "Avenida Atlântica, nº 9  Icaraí - Niterói/RJ");
  EXPECT_EQ(run.Values(18, "pCidadeImobiliaria"), Strings(4, "Niterói"));
}

// The payout kinds offered: the host dictionary's when it defines
// TIPOREPASSE, else the layout's own list.
TEST_F(PayoutVoucherTest, PayoutKindsFromTheHostDictionaryWhenThereIsOne) {
  struct Caso {
    const char* nome;
    std::function<void(engine::THostContext&)> host;
    Strings opcoes;
  };
  const Strings layout = {"Carteira=0", "Cheque=1", "Depósito=2", "Rateio=3"};
  const Caso casos[] = {
      {"sem dicionário", [](engine::THostContext&) {}, layout},
      {"dicionário sem o campo",
       [](engine::THostContext& ctx) { ctx.SetDicionario(std::make_unique<engine::TnDicionario>()); }, layout},
      {"dicionário com o campo",
       [](engine::THostContext& ctx) {
         auto d = std::make_unique<engine::TnDicionario>();
         d->AddField("TipoRepasse", {"Carteira=0\r\nDepósito em conta=2\r\nPix=4"});
         ctx.SetDicionario(std::move(d));
       },
       {"Carteira=0", "Depósito em conta=2", "Pix=4"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ReportRun run = Run(Marco({{"pRecibo", "900"}}), [&](host::RunOptions& o) { o.setupContext = c.host; });
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings opcoes;
    for (const auto& op : run.Document()["form"]["pTipoRepasse_"]["options"]) opcoes.push_back(op.get<std::string>());
    EXPECT_EQ(opcoes, c.opcoes);
  }
}

}  // namespace
