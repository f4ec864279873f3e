// Statements on a real embedded database: binding by name, writes and their
// transaction, error texts, opening failures, statement reuse, look-ups.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "../src/fb_connection.h"
#include "silent_server.h"
#include "sql_fixture.h"

namespace data {
namespace {

using testing::DbFolder;
using testing::MessageOf;
using testing::SqlTest;

int Count(const char* table) { return nDMSQLDataSet::PegarQtdRegistro(table, "*", ""); }

class ExecTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    Exec("CREATE TABLE CHEQUE (CODIGO INTEGER NOT NULL, NOME VARCHAR(30), SITUACAO SMALLINT,"
         " CONSTRAINT PK_CHEQUE PRIMARY KEY (CODIGO))");
    Exec("INSERT INTO CHEQUE VALUES (1, 'José', 0)");
    Exec("INSERT INTO CHEQUE VALUES (2, 'Conceição', 0)");
  }
};

TEST_F(ExecTest, NamesBindInOrderOfFirstAppearanceOutsideLiteralsAndComments) {
  auto ds = ExecutarSQL(
      "SELECT CODIGO, ':naoE' AS T FROM CHEQUE /* :tambemNao */\n"
      "WHERE (CODIGO = :cod OR CODIGO = :Outro) -- :comentario\n"
      "  AND CODIGO <> :COD + 10 AND \"NOME\" <> :nome ORDER BY CODIGO",
      {2, 1, "ninguém", "sobra"});
  std::vector<int> codes;
  for (; !ds->Eof(); ds->Next()) codes.push_back(ds->Fields(0)->AsInteger());
  EXPECT_EQ(codes, (std::vector<int>{1, 2}));
  ds->First();
  EXPECT_EQ(ds->FieldByName("T")->AsString(), ":naoE");

  // One name in two places the database types differently (untyped, integer).
  const char* optional = "SELECT COUNT(*) FROM CHEQUE WHERE (:COD IS NULL OR CODIGO = :COD)";
  EXPECT_EQ(ExecutarSQL(optional, {Variant()})->Fields(0)->AsInteger(), 2);
  EXPECT_EQ(ExecutarSQL(optional, {2})->Fields(0)->AsInteger(), 1);

  EXPECT_EQ(MessageOf([] { ExecutarSQL("SELECT 1 FROM CHEQUE WHERE CODIGO = :A OR CODIGO = :B", {1}); }),
            "Parâmetro :B sem valor.");
  EXPECT_EQ(MessageOf([] { ExecutarSQLDireto("DELETE FROM CHEQUE WHERE CODIGO = :A", nullptr); }),
            "Parâmetro :A sem valor.");
}

TEST_F(ExecTest, WritesAreKeptOnlyWhenCommitted) {
  ExecutarSQLDireto("UPDATE CHEQUE SET SITUACAO = 4 WHERE CODIGO = :CODIGO", {1});
  ExecutarSQLDireto("INSERT INTO CHEQUE (CODIGO, NOME) VALUES (:C, :N)", {3, "Três"});
  Rollback();
  EXPECT_EQ(Count("CHEQUE"), 2);
  EXPECT_EQ(nDMSQLDataSet::PegarValorCampo("CHEQUE", "SITUACAO", "CODIGO = 1"), Variant(0));

  ExecutarSQLDireto("UPDATE CHEQUE SET SITUACAO = 4 WHERE CODIGO = :CODIGO", {1});
  Commit();
  EXPECT_EQ(nDMSQLDataSet::PegarValorCampo("CHEQUE", "SITUACAO", "CODIGO = 1"), Variant(4));
}

TEST_F(ExecTest, AWriteCountsTheRowsItChanged) {
  EXPECT_EQ(ExecutarSQLDireto("UPDATE CHEQUE SET SITUACAO = 4 WHERE SITUACAO = 0"), 2);
  // The transaction sees its own changes.
  EXPECT_EQ(ExecutarSQLDireto("UPDATE CHEQUE SET SITUACAO = 4 WHERE CODIGO = :C AND SITUACAO = 0", {1}), 0);
  EXPECT_EQ(ExecutarSQLDireto("INSERT INTO CHEQUE (CODIGO) VALUES (:C)", {3}), 1);
  Rollback();
  EXPECT_EQ(nDMSQLDataSet::PegarValorCampo("CHEQUE", "SITUACAO", "CODIGO = 1"), Variant(0));
}

// Another session holds cheque 1 and ends while this one waits on it (seen
// waiting, however slow the machine): a commit makes the write a lock conflict (its earlier change stays), a
// rollback lets it through.
TEST_F(ExecTest, ARowAnotherSessionChangesWhileWaitedOnIsALockConflict) {
  const char* marcar = "UPDATE CHEQUE SET SITUACAO = 4 WHERE CODIGO = :C AND SITUACAO = 0";
  for (bool outraConfirma : {true, false}) {
    SCOPED_TRACE(outraConfirma ? "commit" : "rollback");
    Exec("UPDATE CHEQUE SET SITUACAO = 0");
    TSession outra(path_);
    ASSERT_EQ(ExecutarSQLDireto(marcar, {1}, &outra), 1);
    ASSERT_EQ(ExecutarSQLDireto(marcar, {2}), 1);
    std::thread fim([&] {
      // Once this session's write waits on cheque 1, as a session of its own
      // sees it each look (a monitoring snapshot lasts a transaction).
      auto esperando = [&] {
        TSession olhar(path_);
        TDataSetPtr ds = ExecutarSQL(
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
            "AND MON$SQL_TEXT CONTAINING 'SITUACAO = 4'",
            nullptr, true, false, -1, "", &olhar);
        return ds->Fields(0)->AsInteger() > 0;
      };
      for (int vez = 0; vez < 3000 && !esperando(); ++vez) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (outraConfirma)
        Commit(&outra);
      else
        Rollback(&outra);
    });
    std::string classe = "(no exception)";
    int linhas = -1;
    try {
      linhas = ExecutarSQLDireto(marcar, {1});
    } catch (const EDatabaseError& e) {
      classe = e.ClassName();
    }
    fim.join();
    if (outraConfirma) {
      EXPECT_EQ(classe, "ELockConflict");
    } else {
      EXPECT_EQ(linhas, 1);
    }
    Commit();
    EXPECT_EQ(nDMSQLDataSet::PegarQtdRegistro("CHEQUE", "*", "SITUACAO = 4"), 2);
  }
}

TEST_F(ExecTest, SessionClosedWithoutCommitLeavesNothingBehind) {
  {
    TSession other(path_);
    ExecutarSQLDireto("INSERT INTO CHEQUE (CODIGO) VALUES (:C)", {3}, &other);
    ExecutarSQLDireto("INSERT INTO CHEQUE (CODIGO) VALUES (:C)", {4}, &other);
  }
  EXPECT_EQ(Count("CHEQUE"), 2);
}

TEST_F(ExecTest, FailedWriteCarriesTheStatementAndValuesAndCanBeUndone) {
  ExecutarSQLDireto("UPDATE CHEQUE SET SITUACAO = 4 WHERE CODIGO = :CODIGO", {2});
  std::string msg = MessageOf([] {
    ExecutarSQLDireto("INSERT INTO CHEQUE (CODIGO, NOME) VALUES (:CODIGO, :NOME)", {1, "João d'Ávila"});
  });
  EXPECT_EQ(msg,
            "Erro no banco de dados: violation of PRIMARY or UNIQUE KEY constraint \"PK_CHEQUE\" on table "
            "\"CHEQUE\"\nProblematic key value is (\"CODIGO\" = 1)\n"
            "Comando: INSERT INTO CHEQUE (CODIGO, NOME) VALUES (:CODIGO, :NOME)\n"
            "Valores: :CODIGO = 1, :NOME = 'João d''Ávila'");
  Rollback();  // all rows or none
  EXPECT_EQ(nDMSQLDataSet::PegarValorCampo("CHEQUE", "SITUACAO", "CODIGO = 2"), Variant(0));
}

TEST_F(ExecTest, ErrorTextsNeverShowPasswords) {
  std::string msg = MessageOf(
      [] { ExecutarSQL("SELECT * FROM USUARIO WHERE LOGIN = :LOGIN AND SENHA = :SENHA", {"ana", "segredo"}); });
  EXPECT_NE(msg.find("Table unknown"), std::string::npos) << msg;
  EXPECT_NE(msg.find("Comando: SELECT * FROM USUARIO WHERE LOGIN = :LOGIN AND SENHA = :SENHA"), std::string::npos);
  EXPECT_NE(msg.find("Valores: :LOGIN = 'ana', :SENHA = ***"), std::string::npos) << msg;
  EXPECT_EQ(msg.find("segredo"), std::string::npos);
}

TEST_F(ExecTest, ErrorWhileFetchingCarriesTheStatement) {
  std::string msg = MessageOf([] {
    // The first row divides by 1, the second by 0.
    auto ds = ExecutarSQL("SELECT 10 / (CODIGO - 1) FROM CHEQUE WHERE CODIGO >= :UM ORDER BY CODIGO DESC", {1},
                          false);
    ds->Next();
  });
  EXPECT_EQ(msg.rfind("Erro no banco de dados: arithmetic exception, numeric overflow, or string truncation\n"
                      "Integer divide by zero.",
                      0),
            0u)
      << msg;
  EXPECT_NE(msg.find("\nComando: SELECT 10 / (CODIGO - 1) FROM CHEQUE WHERE CODIGO >= :UM ORDER BY CODIGO DESC\n"
                     "Valores: :UM = 1"),
            std::string::npos)
      << msg;
}

TEST_F(ExecTest, LookupsReturnTheValueNullOrTheCount) {
  EXPECT_EQ(nDMSQLDataSet::PegarValorCampo("CHEQUE", "NOME", "CODIGO = 2"), Variant("Conceição"));
  EXPECT_TRUE(nDMSQLDataSet::PegarValorCampo("CHEQUE", "NOME", "CODIGO = 99").IsNull());
  EXPECT_EQ(nDMSQLDataSet::PegarValorCampo("CHEQUE", "COUNT(*)", "SITUACAO = 0"), Variant(2));
  EXPECT_TRUE(nDMSQLDataSet::PegarValorCampo("CHEQUE", "SUM(SITUACAO)", "CODIGO > 5").IsNull());
  EXPECT_EQ(nDMSQLDataSet::PegarQtdRegistro("CHEQUE", "CODIGO", "NOME LIKE 'J%'"), 1);
  EXPECT_EQ(nDMSQLDataSet::PegarQtdRegistro("CHEQUE", "CODIGO", "  "), 2);
}

TEST_F(ExecTest, StatementsArePreparedOncePerSession) {
  TConnection& conn = session_->Connection();
  int before = conn.PrepareCount();
  for (int i = 0; i < 20; ++i) nDMSQLDataSet::PegarValorCampo("CHEQUE", "NOME", "CODIGO = 2");
  EXPECT_EQ(conn.PrepareCount(), before + 1);

  auto ds = ExecutarSQL("SELECT NOME FROM CHEQUE WHERE CODIGO = :C", {1}, false);
  for (int i = 0; i < 5; ++i) RefreshSQL(ds.get(), {i % 2 + 1});
  EXPECT_EQ(conn.PrepareCount(), before + 2);

  // The same text open twice at once needs a second statement, then both
  // are reused.
  auto a = ExecutarSQL("SELECT NOME FROM CHEQUE", nullptr, false);
  auto b = ExecutarSQL("SELECT NOME FROM CHEQUE", nullptr, false);
  EXPECT_EQ(conn.PrepareCount(), before + 4);
  a.reset();
  b.reset();
  a = ExecutarSQL("SELECT NOME FROM CHEQUE", nullptr, false);
  b = ExecutarSQL("SELECT NOME FROM CHEQUE", nullptr, false);
  EXPECT_EQ(conn.PrepareCount(), before + 4);
}

TEST_F(ExecTest, DestruirSQLFreesAndClears) {
  TDataSetPtr ds = ExecutarSQL("SELECT NOME FROM CHEQUE", nullptr, false);
  DestruirSQL(ds);
  EXPECT_EQ(ds, nullptr);
  DestruirSQL(ds);  // nil is allowed
  EXPECT_EQ(ds, nullptr);
}

TEST(SessionTest, WithoutACurrentSessionCallsFailClearly) {
  ASSERT_EQ(TSession::Current(), nullptr);
  EXPECT_EQ(MessageOf([] { ExecutarSQL("SELECT 1 FROM RDB$DATABASE"); }),
            "Nenhuma conexão com o banco de dados está aberta.");
}

TEST(SessionTest, MissingFileAndExistingFile) {
  DbFolder folder;
  std::string missing = folder.File("nao_existe.fdb");
  EXPECT_EQ(MessageOf([&] { TSession s(missing); }), "Banco de dados não encontrado: " + missing + ".");
  std::string path = folder.File("novo.fdb");
  TSession::CreateDatabase(path);
  EXPECT_EQ(MessageOf([&] { TSession::CreateDatabase(path); }), "O arquivo " + path + " já existe.");
}

TEST(SessionTest, ServerThatDoesNotAnswer) {
  // Nothing listens on port 1.
  EXPECT_EQ(MessageOf([] { TSession s("127.0.0.1/1:/tmp/rental.fdb"); }),
            "O servidor de banco de dados 127.0.0.1/1 não respondeu.");
}

// A server that takes the connection and never answers: the attach fails at
// its deadline naming the server (not before it, and not at the client's own
// wait of minutes); a stop cuts it at once, and one that came before the
// attach never lets it start.
TEST(SessionTest, AnAttachThatGetsNoAnswerEndsAtItsDeadlineOrAtAStop) {
  using Clock = std::chrono::steady_clock;
  rrtest::SilentServer server;
  const std::string servidor = "127.0.0.1/" + std::to_string(server.Port());

  auto inicio = Clock::now();
  EXPECT_EQ(MessageOf([&] { TSession s(server.Database(), 1); }),
            "O servidor de banco de dados " + servidor + " não respondeu em 1 segundo.");
  const auto esperou = Clock::now() - inicio;
  EXPECT_GE(esperou, std::chrono::seconds(1));
  // Generous: the client alone would wait for minutes.
  EXPECT_LT(esperou, std::chrono::seconds(20));
  EXPECT_TRUE(server.WaitForConnections(1, std::chrono::seconds(0)));

  Clock::time_point parada{};
  std::thread sinal([&] {
    // The attach is under way once the server has its connection.
    ASSERT_TRUE(server.WaitForConnections(2, std::chrono::seconds(60)));
    parada = Clock::now();
    rtl::PedirParada(SIGTERM);
    CancelRunningStatements();
  });
  const std::string mensagem = MessageOf([&] { TSession s(server.Database(), 120); });
  const auto fim = Clock::now();
  sinal.join();
  EXPECT_EQ(mensagem, "Execução interrompida pelo sinal SIGTERM.");
  // About a second; the bound holds on a loaded machine.
  EXPECT_LT(fim - parada, std::chrono::seconds(5));

  // Still asked: the next attach never reaches the server.
  EXPECT_EQ(MessageOf([&] { TSession s(server.Database(), 120); }), "Execução interrompida pelo sinal SIGTERM.");
  rtl::LimparParada();
  EXPECT_FALSE(server.WaitForConnections(3, std::chrono::milliseconds(200)));
}

TEST(SessionTest, FileHeldByAnotherProcess) {
  DbFolder folder;
  std::string path = folder.File("preso.fdb");
  TSession::CreateDatabase(path);
  // Another engine instance (the command-line tool) keeps the file open.
  std::string cmd = "isql-fb -q '" + path + "' -user SYSDBA > /dev/null 2>&1";
  FILE* holder = popen(cmd.c_str(), "w");
  if (!holder) GTEST_SKIP() << "isql-fb not available";
  std::fputs("SELECT 1 FROM RDB$DATABASE;\n", holder);
  std::fflush(holder);
  std::string msg;
  for (int i = 0; i < 100; ++i) {  // until the other process holds it
    msg = MessageOf([&] { TSession s(path); });
    if (msg != "(no exception)") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::fputs("QUIT;\n", holder);
  int status = pclose(holder);
  if (status != 0 && msg == "(no exception)") GTEST_SKIP() << "isql-fb did not run";
  EXPECT_EQ(msg, "O banco de dados " + path + " está em uso por outro processo.");
}

}  // namespace
}  // namespace data
