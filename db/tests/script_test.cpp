// Splitting SQL scripts the way isql does, and running them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db_test_util.h"
#include "demo/demo.h"
#include "testdb.h"

namespace {

using Statements = std::vector<std::string>;

// One row of the split table: what labels the case in failure output through SCOPED_TRACE, script
// is the input text, and expected lists the statements in order, trimmed and without their
// terminators.
struct SplitCase {
  const char* what;
  const char* script;
  Statements expected;
};

// Each case pins one splitter rule; in the letter terminator case, GO inside GOOD and ALGO is not
// a terminator, so the first statement runs up to the standalone GO.
const SplitCase kSplitCases[] = {
    {"plain statements, last one without terminator",
     "SELECT 1 FROM RDB$DATABASE;\n  SELECT 2 FROM RDB$DATABASE",
     {"SELECT 1 FROM RDB$DATABASE", "SELECT 2 FROM RDB$DATABASE"}},
    {"empty statements and blank tail dropped", ";; SELECT 1 ;\n ; \n\t", {"SELECT 1"}},
    {"terminator inside a literal with a doubled quote",
     "INSERT INTO T VALUES ('a;b', 'd''Ávila; Ltda.');INSERT INTO T VALUES ('x')",
     {"INSERT INTO T VALUES ('a;b', 'd''Ávila; Ltda.')", "INSERT INTO T VALUES ('x')"}},
    {"terminator inside q-literal and quoted identifier",
     "SELECT q'{;}' FROM \"T;1\";SELECT 2",
     {"SELECT q'{;}' FROM \"T;1\"", "SELECT 2"}},
    {"comments before a statement dropped, inside kept",
     "-- cabeçalho; não é comando\n/* bloco; também */ SELECT 1 -- fim; ainda comentário\n;SELECT /* ; */ 2;",
     {"SELECT 1 -- fim; ainda comentário", "SELECT /* ; */ 2"}},
    {"SET TERM changes and restores the terminator",
     "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN X = 1; Y = 2; END^\nSET TERM ; ^\nSELECT 3;",
     {"CREATE PROCEDURE P AS BEGIN X = 1; Y = 2; END", "SELECT 3"}},
    {"set term in lower case, two-character terminator",
     "set term !! ;\nEXECUTE BLOCK AS BEGIN END!!\nset term ; !!\nSELECT 4",
     {"EXECUTE BLOCK AS BEGIN END", "SELECT 4"}},
    {"a letter terminator ends whole words only",
     "SET TERM GO ;\nSELECT GOOD FROM ALGO GO SELECT 5 GO",
     {"SELECT GOOD FROM ALGO", "SELECT 5"}},
    {"only comments", "-- nada\n/* nada */", {}},
};

// The whole vector is compared, so the count, order and exact text of the statements all matter; a
// script of only comments must give an empty vector.
TEST(SplitScript, SplitsLikeIsql) {
  for (const auto& c : kSplitCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(demo::SplitScript(c.script), c.expected);
  }
}

TEST(SplitScript, RejectsUnterminatedTextNamingTheLine) {
  struct Bad {
    const char* script;
    const char* message;
  } cases[] = {
      {"SELECT 1;\nSELECT 'aberto;\nFROM T;", "Script SQL inválido: texto entre apóstrofos não terminado (linha 2)."},
      {"SELECT \"T;", "Script SQL inválido: identificador entre aspas não terminado (linha 1)."},
      {"SELECT 1;\n\n/* sem fim; SELECT 2;", "Script SQL inválido: comentário /* */ não terminado (linha 3)."},
      {"SELECT q'[x;", "Script SQL inválido: texto entre apóstrofos não terminado (linha 1)."},
      {"SELECT 1;\nSET TERM ;", "Script SQL inválido: SET TERM sem o novo terminador (linha 2)."},
  };
  for (const auto& b : cases) {
    SCOPED_TRACE(b.script);
    try {
      demo::SplitScript(b.script);
      // Reached only when SplitScript returns normally; an exception of another type escapes the
      // loop and fails the test.
      ADD_FAILURE() << "accepted";
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), b.message);
    }
  }
}

// The file is read in binary mode so no newline translation hides a difference from SchemaSql.
TEST(SplitScript, ReadsTheSchemaFileIntoItsStatements) {
  // The built-in text is db/schema.sql itself, byte for byte.
  std::ifstream file(RR_SOURCE_DIR "/db/schema.sql", std::ios::binary);
  std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(demo::SchemaSql(), source);
  // The procedure is one statement; no SET TERM is passed on.
  Statements st = demo::SplitScript(demo::SchemaSql());
  // A lower bound on the count catches a split that merges the file into a few statements.
  ASSERT_GT(st.size(), 60u);
  int procedures = 0;
  for (const auto& s : st) {
    EXPECT_EQ(s.find("SET TERM"), std::string::npos);
    // rfind with position 0 is a prefix test.
    if (s.rfind("CREATE PROCEDURE IMOVEISVENDA", 0) == 0) {
      ++procedures;
      EXPECT_NE(s.find("SUSPEND;"), std::string::npos);
      EXPECT_EQ(s.back(), 'D');  // ends with END, the ^ left out
    }
  }
  EXPECT_EQ(procedures, 1);
}

// The fixture's SP row makes the last insert fail: PR is committed by the script's COMMIT, RJ
// follows it and is rolled back with the failure, leaving Paraná and São Paulo.
TEST(RunScript, CommitsAllOrRollsBackWhatFollowsTheLastCommit) {
  TestDatabase db("INSERT INTO ESTADO VALUES ('SP', 'São Paulo');");
  data::TSession s(db.Path());
  // COMMIT inside the script keeps what came before it.
  EXPECT_THROW(demo::RunScript(s,
                               "INSERT INTO ESTADO VALUES ('PR', 'Paraná');\nCOMMIT;\n"
                               "INSERT INTO ESTADO VALUES ('RJ', 'Rio de Janeiro');\n"
                               "INSERT INTO ESTADO VALUES ('SP', 'repetido');"),
               data::EDatabaseError);
  EXPECT_EQ(dbtest::Rows(s, "SELECT NOMEESTADO FROM ESTADO ORDER BY 1"),
            (std::vector<std::vector<std::string>>{{"Paraná"}, {"São Paulo"}}));
  // A malformed script runs nothing at all.
  EXPECT_THROW(demo::RunScript(s, "INSERT INTO ESTADO VALUES ('MG', 'Minas Gerais'); SELECT 'x"), rtl::Exception);
  EXPECT_EQ(dbtest::Count(s, "SELECT COUNT(*) FROM ESTADO"), 2);
}

}  // namespace
