// DeficitPayoutList end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "amounts.h"
#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// A receipt of office 1 whose owner title (TIPOPESSOA 1) is `titulo`, with
// one owner entry of the signed amount and the stored payout `repasse`.
std::string Recibo(int recibo, int imovel, const char* referencia, int proprietario, int titulo, const char* valor,
                   const char* repasse) {
  const std::string r = std::to_string(recibo);
  const std::string t = std::to_string(titulo);
  const std::string p = std::to_string(proprietario);
  const std::string v = valor;
  const bool negativo = v[0] == '-';
  return "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, VLREPASSE) VALUES (1, " + r +
         ", " + std::to_string(imovel) + ", '" + referencia + "', " + repasse + ");\n" +
         "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN) VALUES (1, " + t + ", " + p + ");\n" +
         "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, "
         "TIPOPESSOA) VALUES (1, " + r + ", " + t + ", " + std::to_string(imovel) + ", " + p + ", 1);\n" +
         "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, "
         "OPERACAO, VLRLANC) VALUES (1, " + r + ", 1, 95, " + p + ", 1, " + (negativo ? "-1, " + v.substr(1) : "1, " + v) +
         ");\n";
}

// A property of office 1 with its one owner and the owner's payout kind.
std::string Imovel(int imovel, int proprietario, int tipoRepasse) {
  const std::string i = std::to_string(imovel);
  return "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, " + i + ");\n" +
         "INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, "
         "TIPOREPASSE) VALUES (1, " + i + ", " + std::to_string(proprietario) + ", 1, 1, " +
         std::to_string(tipoRepasse) + ");\n";
}

// Owners in March 2026: 101 wallet (one receipt open, one settled), 102
// cheque, 103 split to account 1 (a -300 receipt, +500 paid out to the same
// account), 104 deposit to the default account 2, 105 deposit without an
// account, 106 a payout kind outside the table.
std::string Fixture() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"},
                          {102, "Ana Conceição"},
                          {103, "Édson Araújo"},
                          {104, "Fábio Júnior"},
                          {105, "Gustavo Sem Conta"},
                          {106, "Helena Peçanha"}}) +
         rrtest::Bancos({{1, "Banco Ávila S.A."}}) + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (95, 'Manutenção');
INSERT INTO AGENCIABANC (CODIGOAGENCIABANC, CODIGOBANCO, NRAGENCIA) VALUES (1, 1, '1234');
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC, PADRAO)
  VALUES (103, 1, 1, '5555', '1', 0);
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC, PADRAO)
  VALUES (103, 2, 1, '6666', '2', 1);
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC, PADRAO)
  VALUES (104, 1, 1, '7777', '3', 0);
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC, PADRAO)
  VALUES (104, 2, 1, '8888', 'X', 1);
)" + Imovel(500, 101, 0) +
         Imovel(600, 102, 1) + Imovel(700, 103, 3) + Imovel(800, 104, 2) + Imovel(900, 105, 2) +
         Imovel(950, 106, 7) + R"(
INSERT INTO IMOVELPESSOAREPASSE (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, CODIGOCONTABANC, PORCENTAGEM)
  VALUES (1, 700, 103, 1, 100);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, VLREPASSE)
  VALUES (1, 904, 700, '2026-03-01', 500.00);
)" + Recibo(900, 500, "2026-03-01", 101, 1, "-300.00", "-300.00") +
         Recibo(901, 500, "2026-03-01", 101, 2, "-50.00", "-50.00") +
         Recibo(902, 600, "2026-03-01", 102, 3, "-120.00", "-120.00") +
         Recibo(903, 700, "2026-03-01", 103, 4, "-300.00", "-300.00") +
         Recibo(905, 800, "2026-03-01", 104, 5, "-80.00", "-80.00") +
         Recibo(906, 900, "2026-03-01", 105, 6, "-10.00", "-10.00") +
         Recibo(907, 950, "2026-03-01", 106, 7, "-5.00", "-5.00") +
         Recibo(908, 500, "2026-04-01", 101, 8, "-40.00", "-40.00") +
         // A positive share is never listed.
         Recibo(909, 600, "2026-03-01", 102, 9, "60.00", "60.00") +
         "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO) "
         "VALUES (1, 2, 1, '2026-03-20');\n";
}

class DeficitPayoutListTest : public rrtest::DeliverableTest {
 protected:
  DeficitPayoutListTest() : DeliverableTest("DeficitPayoutList", Fixture()) {}

  static Params Marco(const char* ordem) {
    return {{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}, {"pOrdem", ordem}};
  }

  // Each line as "owner | transfer | amount".
  static Strings Linhas(const ReportRun& run) {
    Strings out;
    for (const auto& s : run.Sections(8))
      out.push_back(rrtest::Value(s, "pProprietario") + " | " + rrtest::Value(s, "pTipoRepasse") + " | " +
                    rrtest::Value(s, "pValor"));
    return out;
  }
};

TEST_F(DeficitPayoutListTest, ListsTheOpenNegativeSharesWithTheirTransfer) {
  ReportRun run = Run(Marco("1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 8, 8, 8, 8, 9}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pCompetencia_"), "03/2026");
  // 101's settled title is left out; 103's -300 is covered by the month's
  // +500 to the same account; 105 has no account; 106's kind is unknown.
  EXPECT_EQ(Linhas(run), (Strings{"101 - Bruno Ávila | Carteira | -300,00", "102 - Ana Conceição | Cheque | -120,00",
                                  "104 - Fábio Júnior | Banco Ávila S.A. - Ag.: 1234 - C/C.: 8888-X | -80,00",
                                  "105 - Gustavo Sem Conta |  - Ag.:  - C/C.: - | -10,00",
                                  "106 - Helena Peçanha |  | -5,00"}));
  EXPECT_EQ(rrtest::Value(run.Sections(9).at(0), "pValorTotal"), "-515,00");
  EXPECT_EQ(run.LastProgress(), std::make_pair(5, 5));
}

TEST_F(DeficitPayoutListTest, OrderByNameUnlessOptionOne) {
  for (const char* ordem : {"2", ""}) {
    SCOPED_TRACE(ordem);
    ReportRun run = Run(Marco(ordem));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pProprietario"),
              (Strings{"102 - Ana Conceição", "101 - Bruno Ávila", "104 - Fábio Júnior", "105 - Gustavo Sem Conta",
                       "106 - Helena Peçanha"}));
  }
}

TEST_F(DeficitPayoutListTest, SplitOwnerIsListedWhenThePayoutsFallShortOrGoElsewhere) {
  // 103's property 700 pays out 50/50 to accounts 1 and 2.
  const char* metade =
      "UPDATE IMOVELPESSOAREPASSE SET PORCENTAGEM = 50 WHERE CODIGOIMOVEL = 700;\n"
      "INSERT INTO IMOVELPESSOAREPASSE (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, CODIGOCONTABANC, PORCENTAGEM)"
      " VALUES (1, 700, 103, 2, 50);\n";
  const std::string conta1 = "103 - Édson Araújo | Banco Ávila S.A. - Ag.: 1234 - C/C.: 5555-1 | ";
  const std::string conta2 = "103 - Édson Araújo | Banco Ávila S.A. - Ag.: 1234 - C/C.: 6666-2 | ";
  struct Case {
    const char* nome;
    std::string sql;
    Strings linhas;  // 103's lines
  };
  const Case cases[] = {
      {"payouts of 500 cover -300", "", {}},
      {"payouts of 200 leave -100", "UPDATE RECIBO SET VLREPASSE = 200 WHERE CODIGORECIBO = 904;",
       {conta1 + "-300,00"}},
      // Payouts to account 2 of another property do not cover account 1.
      {"payouts to another account only",
       "DELETE FROM RECIBO WHERE CODIGORECIBO = 904;\n"
       "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 710);\n"
       "INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, TIPOREPASSE)"
       " VALUES (1, 710, 103, 1, 3);\n"
       "INSERT INTO IMOVELPESSOAREPASSE (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, CODIGOCONTABANC, PORCENTAGEM)"
       " VALUES (1, 710, 103, 2, 100);\n"
       "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, VLREPASSE)"
       " VALUES (1, 910, 710, '2026-03-01', 1000.00);\n",
       {conta1 + "-300,00"}},
      // Each account's half of the -300 is covered by its half of the +1000:
      // neither share is listed, not even on the crossed account pair.
      {"split 50/50, both accounts paid enough",
       std::string(metade) + "UPDATE RECIBO SET VLREPASSE = 1000 WHERE CODIGORECIBO = 904;", {}},
      // Each half of +400 leaves its account 100 short: each share once.
      {"split 50/50, both accounts short",
       std::string(metade) + "UPDATE RECIBO SET VLREPASSE = 400 WHERE CODIGORECIBO = 904;",
       {conta1 + "-150,00", conta2 + "-150,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    TestDatabase db(Fixture());
    if (!c.sql.empty()) db.Exec(c.sql);
    ReportRun run = rrtest::RunDeliverable(deliverable_, db.Path(), Marco("1"));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings doProprietario;
    for (const std::string& l : Linhas(run))
      if (l.rfind("103 ", 0) == 0) doProprietario.push_back(l);
    std::sort(doProprietario.begin(), doProprietario.end());
    EXPECT_EQ(doProprietario, c.linhas);
  }
}

// Owner 107's payouts of property 720 go 33,3333 % to account 1 and
// 66,6667 % to account 2, and 108's of property 730 half to each of its two
// accounts; no payout of the month covers them. The deficits of -581,88
// (receipt 911) and -100,00 (912) of 107 and -10,01 (913) of 108 split into
// whole cents that add up to each deficit, and the total is the sum of the
// printed lines (108's halves of -5,005 each printed -5,01 under a total of
// -10,01).
TEST_F(DeficitPayoutListTest, ASplitDeficitKeepsEveryCentAndTheTotalIsItsLines) {
  // An owner's account `conta` at branch 1 (its check digit the number's
  // first; account 1 the default) and its percentage of the owner's payout
  // of a property.
  const auto rateio = [](int imovel, int pessoa, int conta, const std::string& numero, const std::string& porcentagem) {
    const std::string p = std::to_string(pessoa), c = std::to_string(conta);
    return "INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, "
           "DGCONTABANC, PADRAO) VALUES (" + p + ", " + c + ", 1, '" + numero + "', '" + numero.substr(0, 1) + "', " +
           (conta == 1 ? "1" : "0") + ");\n" +
           "INSERT INTO IMOVELPESSOAREPASSE (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, CODIGOCONTABANC, PORCENTAGEM) "
           "VALUES (1, " + std::to_string(imovel) + ", " + p + ", " + c + ", " + porcentagem + ");\n";
  };
  db_.Exec(rrtest::Pessoas({{107, "Irene Rateio"}, {108, "Jonas Metade"}}) + Imovel(720, 107, 3) +
           Imovel(730, 108, 3) + rateio(720, 107, 1, "1010", "33.3333") + rateio(720, 107, 2, "2020", "66.6667") +
           rateio(730, 108, 1, "3030", "50") + rateio(730, 108, 2, "4040", "50") + Recibo(911, 720, "2026-03-01", 107, 11, "-581.88", "-581.88") +
           Recibo(912, 720, "2026-03-01", 107, 12, "-100.00", "-100.00") +
           Recibo(913, 730, "2026-03-01", 108, 13, "-10.01", "-10.01"));
  ReportRun run = Run(Marco("1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const std::string conta = "Banco Ávila S.A. - Ag.: 1234 - C/C.: ";
  Strings linhas = Linhas(run);
  std::erase_if(linhas, [](const std::string& l) { return l.rfind("107 ", 0) != 0 && l.rfind("108 ", 0) != 0; });
  EXPECT_EQ(linhas, (Strings{"107 - Irene Rateio | " + conta + "1010-1 | -193,96",
                             "107 - Irene Rateio | " + conta + "2020-2 | -387,92",
                             "107 - Irene Rateio | " + conta + "1010-1 | -33,33",
                             "107 - Irene Rateio | " + conta + "2020-2 | -66,67",
                             "108 - Jonas Metade | " + conta + "3030-3 | -5,01",
                             "108 - Jonas Metade | " + conta + "4040-4 | -5,00"}));
  int64_t soma = 0;
  for (const std::string& valor : run.Values(8, "pValor")) soma += rrtest::Quantia(valor).value_or(0);
  const std::string total = rrtest::Value(run.Sections(9).at(0), "pValorTotal");
  EXPECT_EQ(total, rrtest::TextoQuantia(soma));
  // The fixture's other lines make -515,00.
  EXPECT_EQ(total, "-1.206,89");
}

// 102's -120 on receipt 902 (title 3) beside a second title of 102 on that
// receipt: the live titles alone decide, and the entries count once.
TEST_F(DeficitPayoutListTest, TheOwnersLiveTitlesDecideAndTheEntriesCountOnce) {
  const std::string segundoTitulo =
      "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, "
      "TIPOPESSOA) VALUES (1, 902, 20, 600, 102, 1);\n";
  const std::string cancelado =
      "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, SITUACAO) VALUES (1, 20, 102, 4);\n" +
      segundoTitulo;
  const std::string pago =
      "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO) "
      "VALUES (1, 3, 1, '2026-03-25');\n";
  struct Case {
    const char* nome;
    std::string sql;
    Strings linhas;  // 102's lines
  };
  const Case cases[] = {
      {"a cancelled unpaid title beside its open re-issue", cancelado, {"102 - Ana Conceição | Cheque | -120,00"}},
      {"a cancelled unpaid title beside its paid re-issue", cancelado + pago, {}},
      {"two live open titles",
       "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN) VALUES (1, 20, 102);\n" + segundoTitulo,
       {"102 - Ana Conceição | Cheque | -120,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    TestDatabase db(Fixture() + c.sql);
    ReportRun run = rrtest::RunDeliverable(deliverable_, db.Path(), Marco("1"));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings doProprietario;
    for (const std::string& l : Linhas(run))
      if (l.rfind("102 ", 0) == 0) doProprietario.push_back(l);
    EXPECT_EQ(doProprietario, c.linhas);
  }
}

TEST_F(DeficitPayoutListTest, MonthWithoutDeficitsPrintsNothing) {
  ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pCompetencia", "01/05/2026"}, {"pOrdem", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.AllSections().empty());
  EXPECT_FALSE(run.HasFinal("pNomeEmpresa"));
}

TEST_F(DeficitPayoutListTest, MonthThatIsNoDateFails) {
  for (const char* competencia : {"", "31/02/2026"}) {
    SCOPED_TRACE(competencia);
    ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pCompetencia", competencia}});
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EnParam",
                                              "'" + std::string(competencia) + "' não é uma data válida"));
  }
}

}  // namespace
