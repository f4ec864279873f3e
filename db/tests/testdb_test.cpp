// The test-database helper every report test relies on.
#include "testdb.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "db_test_util.h"

namespace {

const char* const kFixture =
    "INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL)\n"
    "  VALUES (1, 'Imobiliária Ação; Ltda.', 2, '11222333000181');\n"
    "-- the office is a person\n"
    "INSERT INTO ESCRITORIO (CODIGOESCRIT, CRECI) VALUES (1, 'J-1');";

TEST(TestDatabase, EachInstanceIsAFreshFileWithItsFixture) {
  std::string firstPath;
  {
    TestDatabase a(kFixture);
    TestDatabase b;
    firstPath = a.Path();
    EXPECT_NE(a.Path(), b.Path());
    ASSERT_TRUE(std::filesystem::exists(a.Path()));
    {
      data::TSession s(a.Path());
      EXPECT_EQ(dbtest::Scalar(s, "SELECT NOME FROM PESSOAFINANCEIRO WHERE CODIGOPESSOAFIN = 1").AsString(),
                "Imobiliária Ação; Ltda.");
    }
    {
      data::TSession s(b.Path());
      EXPECT_EQ(dbtest::Count(s, "SELECT COUNT(*) FROM PESSOAFINANCEIRO"), 0);
      // The schema is there, view and procedure included.
      EXPECT_EQ(dbtest::Count(s, "SELECT COUNT(*) FROM VENDERECO"), 0);
      EXPECT_TRUE(dbtest::Scalar(s, "SELECT IMOVEIS FROM IMOVEISVENDA(1, 1)").IsNull());
    }
    b.Exec("INSERT INTO ESTADO VALUES ('SP', 'São Paulo')");
    data::TSession s(b.Path());
    EXPECT_EQ(dbtest::Count(s, "SELECT COUNT(*) FROM ESTADO"), 1);
  }
  EXPECT_FALSE(std::filesystem::exists(firstPath));
}

// Plans chosen in tests must be those of a maintained database: the rows a
// fixture (or a later Exec) loads are counted in the index statistics.
TEST(TestDatabase, FixtureRowsCountInTheIndexStatistics) {
  auto pkStatistics = [](const TestDatabase& db) {
    data::TSession s(db.Path());
    return dbtest::Scalar(s,
                          "SELECT CAST(RDB$STATISTICS AS DOUBLE PRECISION) FROM RDB$INDICES "
                          "WHERE RDB$INDEX_NAME = 'PK_ESTADO'")
        .AsFloat();
  };
  TestDatabase db("INSERT INTO ESTADO VALUES ('SP', 'São Paulo');\nINSERT INTO ESTADO VALUES ('PR', 'Paraná')");
  EXPECT_DOUBLE_EQ(pkStatistics(db), 1.0 / 2);
  db.Exec("INSERT INTO ESTADO VALUES ('RS', 'Rio Grande do Sul');\nINSERT INTO ESTADO VALUES ('SC', 'Santa Catarina')");
  EXPECT_DOUBLE_EQ(pkStatistics(db), 1.0 / 4);
}

// Files of this process in the helper's folder (other test processes use
// the same folder at the same time).
size_t OwnFiles() {
  const std::string prefix = std::to_string(::getpid()) + "-";
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path() / "rr-testdb"))
    if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
  return n;
}

TEST(TestDatabase, AFailingFixtureNamesTheStatementAndLeavesNoFile) {
  TestDatabase keep;  // makes sure the folder exists
  const size_t before = OwnFiles();
  try {
    TestDatabase db("INSERT INTO ESTADO VALUES ('SP', 'São Paulo');\nINSERT INTO ESTADO (SIGLA) VALUES ('PR')");
    FAIL() << "fixture accepted";
  } catch (const data::EDatabaseError& e) {
    EXPECT_NE(e.Message().find("INSERT INTO ESTADO (SIGLA) VALUES ('PR')"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(OwnFiles(), before);
}

// Test processes run side by side, each building and copying the templates
// its tests need: one building a template must not hold up the others.
TEST(DemoTestDatabase, IsNotHeldUpWhileAnotherTemplateIsBeingBuilt) {
  // The schema template's lock, held as by a process building that template.
  const int held = ::open(RR_BINARY_DIR "/testdb-template.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // Let go after a while in any case, so that a demo that waits for it
  // fails this test instead of hanging it (building the demo takes seconds).
  std::mutex m;
  std::condition_variable cv;
  bool done = false, waitedFor = false;
  std::thread release([&] {
    std::unique_lock lock(m);
    if (!cv.wait_for(lock, std::chrono::seconds(120), [&] { return done; })) waitedFor = true;
    ::close(held);
  });
  std::string path;
  {
    DemoTestDatabase demo(1);
    path = demo.Path();
    data::TSession s(demo.Path());
    EXPECT_GT(dbtest::Count(s, "SELECT COUNT(*) FROM ESCRITORIO"), 0);
  }
  {
    std::lock_guard lock(m);
    done = true;
  }
  cv.notify_one();
  release.join();
  EXPECT_FALSE(waitedFor) << "the demo database waited for the schema template's lock";
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
