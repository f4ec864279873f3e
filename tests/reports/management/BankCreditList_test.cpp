// BankCreditList end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

std::string Recibo(int recibo, int imovel, int contrato, const char* referencia, const char* vencimento,
                   const char* repasse) {
  return rtl::Format(
      "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO,\n"
      "  DTREFERENCIA, DTVENCIMENTO, VLREPASSE) VALUES (1, %d, %d, %d, 1, '%s', '%s', %s);\n",
      {recibo, imovel, contrato, referencia, vencimento, repasse});
}

std::string Lancamento(int recibo, int seq, int pessoa, int operacao, const char* valor) {
  return rtl::Format(
      "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA,\n"
      "  OPERACAO, VLRLANC) VALUES (1, %d, %d, 91, %d, 1, %d, %s);\n",
      {recibo, seq, pessoa, operacao, valor});
}

std::string Contrato(int contrato, int imovel, int garantido, int diaRepasse) {
  return rtl::Format(
      "INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, %d, %d, 201);\n"
      "INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, ALUGARANTIDO)\n"
      "  VALUES (1, %d, 1, %d);\n"
      "INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, DTREPASSE) VALUES (1, %d, %d);\n",
      {contrato, imovel, contrato, garantido, contrato, diaRepasse});
}

// A title of the receipt for a person of one side (TIPOPESSOA: 1 an owner,
// 2 the tenant).
std::string Titulo(int recibo, int titulo, int imovel, int pessoa, int lado) {
  return rtl::Format(
      "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, %d, %d, 1, 10);\n"
      "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN,\n"
      "  TIPOPESSOA) VALUES (1, %d, %d, %d, %d, %d);\n",
      {titulo, pessoa, recibo, titulo, imovel, pessoa, lado});
}

// Banks 1 (branch 10, "123"-4) and 341 (branch 20, "0456"-X). Owners and
// their default accounts: 101 at bank 1 (own account), 102 at bank 341 held
// by 105, 103 at bank 1 but paid by cheque, 104 at bank 1 with the payout of
// property 700 split 60/40 over two accounts of its own at bank 341.
// Properties: 500 (101 and 102 by deposit, guaranteed rent, payout day 15),
// 600 (101 by deposit, payout day 5), 700 (103 by cheque, 104 split).
// Receipts due in March: 900 of 500 (101 +1000, 102 +500; the tenant's
// title), 901 of 600 for December 2025 (101 +800 and -50; 101's own title),
// 902 of 700 (103 +300, 104 +1000), 904 of 500 without payout; 903 of 500
// falls due in April.
std::string Fixture() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {103, "Édson Araújo"}, {104, "Zélia Prado"},
                          {105, "Joana Titular"}, {201, "Inquilino Júnior"}}) +
         rrtest::Bancos({{1, "Banco do Brasil"}, {341, "Itaú Unibanco"}}) + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (91, 'Aluguel');
INSERT INTO AGENCIABANC (CODIGOAGENCIABANC, CODIGOBANCO, NRAGENCIA, DGAGENCIA) VALUES (10, 1, '123', '4');
INSERT INTO AGENCIABANC (CODIGOAGENCIABANC, CODIGOBANCO, NRAGENCIA, DGAGENCIA) VALUES (20, 341, '0456', 'X');
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC,
  DSCONTABANC, PADRAO, CODIGOPESSOATITULAR) VALUES (101, 1, 10, '11111', '1', 'Conta corrente', 1, 101);
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC,
  DSCONTABANC, PADRAO, CODIGOPESSOATITULAR) VALUES (102, 1, 20, '22222', '2', 'Poupança', 1, 105);
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC,
  PADRAO, CODIGOPESSOATITULAR) VALUES (103, 1, 10, '33333', '3', 1, 103);
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC,
  PADRAO, CODIGOPESSOATITULAR) VALUES (104, 1, 10, '44444', '4', 1, 104);
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC,
  DSCONTABANC, PADRAO, CODIGOPESSOATITULAR) VALUES (104, 2, 20, '45000', '5', 'Repasse A', 0, 104);
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC,
  DSCONTABANC, PADRAO, CODIGOPESSOATITULAR) VALUES (104, 3, 20, '46000', '6', 'Repasse B', 0, 104);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 700);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, TIPOREPASSE) VALUES (1, 500, 101, 1, 2);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, TIPOREPASSE) VALUES (1, 500, 102, 1, 2);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, TIPOREPASSE) VALUES (1, 600, 101, 1, 2);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, TIPOREPASSE) VALUES (1, 700, 103, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, TIPOREPASSE) VALUES (1, 700, 104, 1, 3);
INSERT INTO IMOVELPESSOAREPASSE (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, CODIGOCONTABANC, PORCENTAGEM)
  VALUES (1, 700, 104, 2, 60);
INSERT INTO IMOVELPESSOAREPASSE (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, CODIGOCONTABANC, PORCENTAGEM)
  VALUES (1, 700, 104, 3, 40);
)" + Contrato(10, 500, 1, 15) +
         Contrato(11, 600, 0, 5) + Contrato(12, 700, 0, 20) +
         Recibo(900, 500, 10, "2026-03-01", "2026-03-10", "1500") + Lancamento(900, 1, 101, 1, "1000") +
         Lancamento(900, 2, 102, 1, "500") + Titulo(900, 1, 500, 201, 2) +
         Recibo(901, 600, 11, "2025-12-01", "2026-03-12", "750") + Lancamento(901, 1, 101, 1, "800") +
         Lancamento(901, 2, 101, -1, "50") + Titulo(901, 2, 600, 101, 1) +
         Recibo(902, 700, 12, "2026-03-01", "2026-03-15", "1300") + Lancamento(902, 1, 103, 1, "300") +
         Lancamento(902, 2, 104, 1, "1000") + Recibo(903, 500, 10, "2026-04-01", "2026-04-10", "1500") +
         Lancamento(903, 1, 101, 1, "1000") + Recibo(904, 500, 10, "2026-03-01", "2026-03-10", "0") +
         Lancamento(904, 1, 101, 1, "999");
}

class BankCreditListTest : public rrtest::DeliverableTest {
 protected:
  BankCreditListTest() : DeliverableTest("BankCreditList", Fixture()) {}

  // March by owner code; extra entries come later and so prevail.
  static Params Marco(const Params& extra = {}) {
    return rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/03/2026"},
         {"pOrdenar", "1"}}, extra);
  }

  // Bank headings, deposit lines ("owner holder amount") and totals in
  // print order.
  static Strings Linhas(const ReportRun& run) {
    Strings out;
    for (const auto& s : run.AllSections()) {
      switch (s["section"].get<int>()) {
        case 8:
          out.push_back(rrtest::Value(s, "pBanco"));
          break;
        case 9:
          out.push_back(rrtest::Value(s, "pProprietario").substr(0, 5) + " " + rrtest::Value(s, "pTitular") + " " +
                        rrtest::Value(s, "pVlrDeposito"));
          break;
        case 10:
          out.push_back(rrtest::Value(s, "pLabelTotal") + " " + rrtest::Value(s, "pTotalVlrDeposito"));
          break;
      }
    }
    return out;
  }
};

TEST_F(BankCreditListTest, DepositsByBankIntoThePayoutOrTheDefaultAccount) {
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.69.0]");
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pNomeEmpresa"), "Imobiliária São João");
  // 101's two properties go into one deposit, the negative entry lowering
  // it; 103 is paid by cheque; 104's split payout goes 60/40 into its two
  // payout accounts.
  EXPECT_EQ(Linhas(run), (Strings{"00001 - Banco do Brasil", "00101 Bruno Ávila 1.750,00", "Total Banco 1.750,00",
                                  "00341 - Itaú Unibanco", "00102 Joana Titular 500,00", "00104 Zélia Prado 400,00",
                                  "00104 Zélia Prado 600,00", "Total Banco 1.500,00", "Total Geral 3.250,00"}));
  const auto linhas = run.Sections(9);
  // The line shows its run's last entry: December's payout day 5 falls in
  // January of the next year.
  EXPECT_EQ(rrtest::Value(linhas.at(0), "pDtDeposito"), "05/01/2026");
  EXPECT_EQ(rrtest::Value(linhas.at(0), "pCompetencia"), "12/2025");
  EXPECT_EQ(rrtest::Value(linhas.at(0), "pProprietario"), "00101 - Bruno Ávila");
  EXPECT_EQ(rrtest::Value(linhas.at(0), "pAgencia"), "00123-4");
  EXPECT_EQ(rrtest::Value(linhas.at(0), "pContaCorrente"), "11111-1");
  EXPECT_EQ(rrtest::Value(linhas.at(1), "pDtDeposito"), "15/04/2026");
  EXPECT_EQ(rrtest::Value(linhas.at(1), "pAgencia"), "00456-X");
  EXPECT_EQ(rrtest::Value(linhas.at(1), "pDescBanco"), "Poupança");
  EXPECT_EQ(run.Values(9, "pContaCorrente"), (Strings{"11111-1", "22222-2", "46000-6", "45000-5"}));
  EXPECT_EQ(run.Values(9, "pDescBanco"), (Strings{"Conta corrente", "Poupança", "Repasse B", "Repasse A"}));
  EXPECT_EQ(run.LastProgress(), std::make_pair(6, 6));
}

// Zélia's split payout: each account gets whole cents and the two add up to
// the payout, so the lines add up to the bank total. Split 50/50, 1.000,01
// gives the odd cent to the first account (45000). Split 33,3333 % (45000)
// and 66,6667 %, 5.106,35 gives the first 1.702,114964 rounded once to the
// cent, 1.702,11, and the second the rest, 3.404,24 (rounded first to four
// decimals, 1.702,1150, it became 1.702,12 and left 3.404,23).
TEST_F(BankCreditListTest, ASplitPayoutDepositsWholeCentsThatAddUp) {
  struct Case {
    const char* primeira;
    const char* segunda;
    const char* valor;
    Strings linhas;
    Strings contas;
  };
  const Case cases[] = {
      {"50", "50", "1000.01",
       {"00341 - Itaú Unibanco", "00104 Zélia Prado 500,00", "00104 Zélia Prado 500,01", "Total Banco 1.000,01",
        "Total Geral 1.000,01"},
       {"46000-6", "45000-5"}},
      {"33.3333", "66.6667", "5106.35",
       {"00341 - Itaú Unibanco", "00104 Zélia Prado 1.702,11", "00104 Zélia Prado 3.404,24", "Total Banco 5.106,35",
        "Total Geral 5.106,35"},
       {"45000-5", "46000-6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.valor);
    db_.Exec(std::string("UPDATE IMOVELPESSOAREPASSE SET PORCENTAGEM = ") + c.primeira +
             " WHERE CODIGOIMOVEL = 700 AND CODIGOCONTABANC = 2;\n"
             "UPDATE IMOVELPESSOAREPASSE SET PORCENTAGEM = " + c.segunda +
             " WHERE CODIGOIMOVEL = 700 AND CODIGOCONTABANC = 3;\n"
             "UPDATE RECIBOEVENTO SET VLRLANC = " + c.valor + " WHERE CODIGORECIBO = 902 AND SEQ = 2;\n");
    ReportRun run = Run(Marco({{"pCodigoProprietario", "104"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), c.linhas);
    EXPECT_EQ(run.Values(9, "pContaCorrente"), c.contas);
  }
}

TEST_F(BankCreditListTest, SelectionsOfOwnersBanksAndReceipts) {
  struct Case {
    Params params;
    Strings linhas;
  };
  const Case cases[] = {
      {{{"pCodigoProprietario", "102..103"}},
       {"00341 - Itaú Unibanco", "00102 Joana Titular 500,00", "Total Banco 500,00", "Total Geral 500,00"}},
      // The bank of the default account: 104's is bank 1.
      {{{"pCodigoBanco", "1"}, {"pOrdenar", "2"}},
       {"00001 - Banco do Brasil", "00101 Bruno Ávila 1.750,00", "Total Banco 1.750,00", "00341 - Itaú Unibanco",
        "00104 Zélia Prado 400,00", "00104 Zélia Prado 600,00", "Total Banco 1.000,00", "Total Geral 2.750,00"}},
      {{{"pSomenteGarantido", "1"}},
       {"00001 - Banco do Brasil", "00101 Bruno Ávila 1.000,00", "Total Banco 1.000,00", "00341 - Itaú Unibanco",
        "00102 Joana Titular 500,00", "Total Banco 500,00", "Total Geral 1.500,00"}},
      {{{"pSomenteRecebido", "1"}},
       {"00001 - Banco do Brasil", "00101 Bruno Ávila 1.000,00", "Total Banco 1.000,00", "00341 - Itaú Unibanco",
        "00102 Joana Titular 500,00", "Total Banco 500,00", "Total Geral 1.500,00"}},
      // 101 already has a title on receipt 901.
      {{{"pSomenteAberto", "1"}, {"pSomenteRecebido", "0"}, {"pCodigoBanco", "1"}},
       {"00001 - Banco do Brasil", "00101 Bruno Ávila 1.000,00", "Total Banco 1.000,00", "00341 - Itaú Unibanco",
        "00104 Zélia Prado 400,00", "00104 Zélia Prado 600,00", "Total Banco 1.000,00", "Total Geral 2.000,00"}},
      {{{"pDataInicial", "01/04/2026"}, {"pDataFinal", "30/04/2026"}, {"pCodigoProprietario", "102"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params.front().first + "=" + c.params.front().second);
    ReportRun run = Run(Marco(c.params));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), c.linhas);
  }
}

// Cancelled titles are none: with the tenant's title of receipt 900 and
// 101's title of receipt 901 cancelled, no receipt was received from its
// tenant, and 901 is still open for 101.
TEST_F(BankCreditListTest, ACancelledTitleNeitherReceivesNorPaysAReceipt) {
  db_.Exec("UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO IN (1, 2);");
  ReportRun recebidos = Run(Marco({{"pSomenteRecebido", "1"}}));
  ASSERT_TRUE(recebidos.Ok()) << recebidos.ErrorMessage();
  EXPECT_EQ(Linhas(recebidos), Strings{});
  ReportRun abertos = Run(Marco({{"pSomenteAberto", "1"}, {"pSomenteRecebido", "0"}, {"pCodigoBanco", "1"}}));
  ASSERT_TRUE(abertos.Ok()) << abertos.ErrorMessage();
  EXPECT_EQ(Linhas(abertos),
            (Strings{"00001 - Banco do Brasil", "00101 Bruno Ávila 1.750,00", "Total Banco 1.750,00",
                     "00341 - Itaú Unibanco", "00104 Zélia Prado 400,00", "00104 Zélia Prado 600,00",
                     "Total Banco 1.000,00", "Total Geral 2.750,00"}));
}

TEST_F(BankCreditListTest, APageBreakAfterEveryBankButTheLast) {
  ReportRun run = Run(Marco({{"pQuebra", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbersByPage(),
            (std::vector<std::vector<int>>{{1, 8, 9, 10}, {1, 8, 9, 9, 9, 10, 10}}));
}

TEST_F(BankCreditListTest, InvalidTextsFailTheRun) {
  struct Case {
    Params params;
    std::string mensagem;
    std::vector<int> secoes;
  };
  const Case cases[] = {
      {{{"pDataInicial", ""}}, "'' não é uma data válida", {}},
      {{{"pOrdenar", "um"}}, "Opção inválida: 'um'. Informe 1 (Código do proprietário) ou 2 (Nome do proprietário).", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params.front().first + "=" + c.params.front().second);
    ReportRun run = Run(Marco(c.params));
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorMessage(), c.mensagem);
    EXPECT_EQ(run.SectionNumbers(), c.secoes);
  }
}

// A second receipt of property 500 for March with the very entries of 900
// is a second deposit of each, not the same one again.
TEST_F(BankCreditListTest, TwoReceiptsWithEqualEntriesAreTwoDeposits) {
  db_.Exec(Recibo(905, 500, 10, "2026-03-01", "2026-03-10", "1500") + Lancamento(905, 1, 101, 1, "1000") +
           Lancamento(905, 2, 102, 1, "500"));
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{"00001 - Banco do Brasil", "00101 Bruno Ávila 2.750,00", "Total Banco 2.750,00",
                                  "00341 - Itaú Unibanco", "00102 Joana Titular 1.000,00", "00104 Zélia Prado 400,00",
                                  "00104 Zélia Prado 600,00", "Total Banco 2.000,00", "Total Geral 4.750,00"}));
}

// "Guaranteed rent only" reads the receipt's own lease version, else its
// contract's latest. Contract 11 gets a guaranteed version 2: receipt 905,
// naming the contract but no version, is guaranteed by it; 901 keeps its own
// version 1, which is not.
TEST_F(BankCreditListTest, GuaranteedRentFollowsTheReceiptsVersionElseTheLatest) {
  db_.Exec(
      "INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, ALUGARANTIDO)\n"
      "  VALUES (1, 11, 2, 1);\n"
      "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA, DTVENCIMENTO,\n"
      "  VLREPASSE) VALUES (1, 905, 600, 11, '2026-03-01', '2026-03-20', 200);\n" +
      Lancamento(905, 1, 101, 1, "200"));
  struct Case {
    const char* garantido;
    Strings linhas;
  };
  const Case cases[] = {
      {"1",
       {"00001 - Banco do Brasil", "00101 Bruno Ávila 1.200,00", "Total Banco 1.200,00", "00341 - Itaú Unibanco",
        "00102 Joana Titular 500,00", "Total Banco 500,00", "Total Geral 1.700,00"}},
      {"0",
       {"00001 - Banco do Brasil", "00101 Bruno Ávila 1.950,00", "Total Banco 1.950,00", "00341 - Itaú Unibanco",
        "00102 Joana Titular 500,00", "00104 Zélia Prado 400,00", "00104 Zélia Prado 600,00", "Total Banco 1.500,00",
        "Total Geral 3.450,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.garantido);
    ReportRun run = Run(Marco({{"pSomenteGarantido", c.garantido}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), c.linhas);
  }
}

// The deposit falls on the payout day of the month after the accrual
// month, or on that month's last day when it has fewer days; a contract
// without a payout day prints no date.
TEST_F(BankCreditListTest, TheDepositDateIsARealDate) {
  struct Case {
    const char* ajuste;
    const char* data;
  };
  const Case cases[] = {
      {"UPDATE CONTRATOCONFIGURACAO SET DTREPASSE = 31 WHERE CODIGOCONTRATO = 10", "28/02/2026"},
      {"UPDATE CONTRATOCONFIGURACAO SET DTREPASSE = 30 WHERE CODIGOCONTRATO = 10", "28/02/2026"},
      {"UPDATE CONTRATOCONFIGURACAO SET DTREPASSE = 28 WHERE CODIGOCONTRATO = 10", "28/02/2026"},
      {"UPDATE CONTRATOCONFIGURACAO SET DTREPASSE = NULL WHERE CODIGOCONTRATO = 10", ""},
      {"DELETE FROM CONTRATOCONFIGURACAO WHERE CODIGOCONTRATO = 10", ""},
  };
  db_.Exec("UPDATE RECIBO SET DTREFERENCIA = '2026-01-01' WHERE CODIGORECIBO = 900;");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ajuste);
    db_.Exec(std::string(c.ajuste) + ";");
    ReportRun run = Run(Marco({{"pCodigoProprietario", "102"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pDtDeposito"), (Strings{c.data}));
    EXPECT_EQ(run.Values(9, "pCompetencia"), (Strings{"01/2026"}));
  }
}

// Branch numbers carry letters in real data: such a branch prints as
// stored, with its check digit, and the run goes on.
TEST_F(BankCreditListTest, ABranchWithLettersPrintsAsStored) {
  db_.Exec("UPDATE AGENCIABANC SET NRAGENCIA = '12A4' WHERE CODIGOAGENCIABANC = 10;");
  ReportRun run = Run(Marco({}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(9, "pAgencia").front(), "12A4-4");
  EXPECT_EQ(Linhas(run).back(), "Total Geral 3.250,00");
}

}  // namespace
