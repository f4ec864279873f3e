// The :name translator and the database-name rule, without a database.
#include <gtest/gtest.h>

#include "../src/fb_connection.h"
#include "../src/params.h"

namespace data::detail {
namespace {

// One expectation for the translator: the input text, the same text with each placeholder turned
// into "?", the distinct names in order of first appearance, and, for each "?", the index into
// names whose value fills it.
struct Case {
  const char* sql;
  const char* positional;
  std::vector<std::string> names;
  std::vector<int> slots;
};

TEST(TranslateTest, PlaceholdersBecomePositionalInOrderOfFirstAppearance) {
  // Worked example: "A = :A AND B = :b AND C = :a" yields names {"A", "b"} because names match
  // regardless of case, so the third "?" reuses slot 0 and slots are {0, 1, 0}.
  const std::vector<Case> cases{
      {"SELECT 1 FROM RDB$DATABASE", "SELECT 1 FROM RDB$DATABASE", {}, {}},
      {"A = :A AND B = :b AND C = :a", "A = ? AND B = ? AND C = ?", {"A", "b"}, {0, 1, 0}},
      // Mixed case keeps the spelling of the first appearance.
      {":Data1 :DATA1 :data1 :Data2", "? ? ? ?", {"Data1", "Data2"}, {0, 0, 0, 1}},
      {"X = ':a' AND Y = :b", "X = ':a' AND Y = ?", {"b"}, {0}},
      {"X = 'it''s :a' AND Y = :b", "X = 'it''s :a' AND Y = ?", {"b"}, {0}},
      {"SELECT \":a\" FROM T WHERE Y = :b", "SELECT \":a\" FROM T WHERE Y = ?", {"b"}, {0}},
      {"SELECT 1 -- :a\nFROM T WHERE :b = 1", "SELECT 1 -- :a\nFROM T WHERE ? = 1", {"b"}, {0}},
      {"SELECT /* :a\n:c */ :b", "SELECT /* :a\n:c */ ?", {"b"}, {0}},
      {"SELECT q'{it's :a}' , :b", "SELECT q'{it's :a}' , ?", {"b"}, {0}},
      // A name is ASCII: an accented letter ends it.
      {"X = 'ação' AND Y = :pCÓD", "X = 'ação' AND Y = ?ÓD", {"pC"}, {0}},
      {"A=:x_1$,B=:_y", "A=?,B=?", {"x_1$", "_y"}, {0, 1}},
      // Not placeholders: a colon before a digit, a blank or the end.
      {"A[1:2] : x :", "A[1:2] : x :", {}, {}},
      // Unterminated literal and comment run to the end untouched.
      {"X = 'abc :a", "X = 'abc :a", {}, {}},
      {"X = :a /* :b", "X = ? /* :b", {"a"}, {0}}};
  for (const Case& c : cases) {
    // The trace labels a failure with its input text, since this one test runs every case.
    SCOPED_TRACE(c.sql);
    NamedSql n = TranslateNamedParams(c.sql);
    EXPECT_EQ(n.sql, c.positional);
    EXPECT_EQ(n.names, c.names);
    EXPECT_EQ(n.slots, c.slots);
  }
}

TEST(CheckValuesCoverTest, SurplusIgnoredMissingNamesThePlaceholder) {
  // ":um" is the same name as ":Um", so this text has two names and needs two values.
  NamedSql n = TranslateNamedParams("A = :Um AND B = :Dois AND C = :um");
  EXPECT_NO_THROW(CheckValuesCover(n, {1, 2}));
  // Values pair with names by position, so values past the last name are accepted and ignored.
  EXPECT_NO_THROW(CheckValuesCover(n, {1, 2, 3, 4}));
  try {
    CheckValuesCover(n, {1});
    // Without this line, a call that raised nothing would pass silently; the message below names
    // the first name left without a value, spelled as first written.
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Parâmetro :Dois sem valor.");
  }
}

TEST(SplitServerDatabaseTest, FilePathsAndServers) {
  struct Row {
    const char* db;
    bool server;
    const char* host;
    const char* path;
  };
  // By this table, a drive letter followed by a slash or backslash, or a colon after the first
  // slash, stays a file path; text without a colon is a file path too.
  for (const Row& r : std::vector<Row>{{"/var/db/rental.fdb", false, "", ""},
                                       {"rental.fdb", false, "", ""},
                                       {"/tmp/a:b.fdb", false, "", ""},
                                       {"./x:y.fdb", false, "", ""},
                                       {"dados/r:x.fdb", false, "", ""},
                                       {"C:\\dados\\r.fdb", false, "", ""},
                                       {"c:/dados/r.fdb", false, "", ""},
                                       {"dbhost:/var/db/rental.fdb", true, "dbhost", "/var/db/rental.fdb"},
                                       {"dbhost/3051:/var/db/r.fdb", true, "dbhost/3051", "/var/db/r.fdb"},
                                       {"db:rental", true, "db", "rental"},
                                       {"x:rental", true, "x", "rental"}}) {
    std::string host, path;
    EXPECT_EQ(SplitServerDatabase(r.db, host, path), r.server) << r.db;
    // Host and path are checked only for servers; for file paths the table leaves them unchecked.
    if (r.server) {
      EXPECT_EQ(host, r.host) << r.db;
      EXPECT_EQ(path, r.path) << r.db;
    }
  }
}

}  // namespace
}  // namespace data::detail
