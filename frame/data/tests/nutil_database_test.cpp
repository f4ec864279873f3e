// The literals and selection conditions as a real database reads them.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "sql_fixture.h"
#include "testdb.h"

namespace {

using rtl::Variant;

class NutilDatabase : public data::testing::SqlTest {
 protected:
  // 0..999, one row each, without a table.
  static std::string Numbers() {
    std::string digits = "SELECT 0 AS N FROM RDB$DATABASE";
    for (int d = 1; d <= 9; ++d) digits += " UNION ALL SELECT " + std::to_string(d) + " FROM RDB$DATABASE";
    return "(SELECT D1.N + 10 * D2.N + 100 * D3.N AS N FROM (" + digits + ") D1 CROSS JOIN (" + digits +
           ") D2 CROSS JOIN (" + digits + ") D3) R";
  }
  int Count(const std::string& where) {
    auto ds = data::ExecutarSQL("SELECT COUNT(*) FROM " + Numbers() + " WHERE " + where);
    return ds->Fields(0)->AsInteger();
  }
};

TEST_F(NutilDatabase, LongSelectionsStayWithinTheInListLimit) {
  std::string text;
  for (int i = 1; i <= 1600; ++i) text += std::to_string(i * 2) + ";";  // two IN lists
  text += "501..509";
  // Of 0..999: the even codes 2..998, and the odd ones of the range.
  // A database without the selection table gets IN lists.
  const std::string condition = data::FilterInterval("R.N", text, data::TInclusionKind::ikCodes, 0, true, 0);
  EXPECT_EQ(condition.find("SELECAOCODIGO"), std::string::npos);
  EXPECT_EQ(Count("1 = 1" + condition), 499 + 5);
  EXPECT_EQ(Count(data::FilterInterval("R.N", "")), 1);  // IN (0)

  // The same codes as one IN list are refused by the database.
  std::string oneList = "R.N IN (";
  for (int i = 1; i <= 1600; ++i) {
    if (i > 1) oneList += ',';
    oneList += std::to_string(i);
  }
  EXPECT_THROW(Count(oneList + ")"), data::EDatabaseError);
}

// Runs of single codes folded into ranges select the same rows.
TEST_F(NutilDatabase, FoldedSelectionsSelectTheCodesNamed) {
  std::string text;
  for (int i = 600; i >= 1; --i) text += std::to_string(i) + ";";  // 1..600, one by one
  text += "700..710;705;712;-5..3;999";
  EXPECT_EQ(data::FilterInterval("R.N", text), "\r\n   (R.N IN (712,999) OR R.N BETWEEN -5 AND 600 OR R.N BETWEEN 700 AND 710)");
  EXPECT_EQ(Count(data::FilterInterval("R.N", text)), 601 + 11 + 2);
}

// A long scattered selection reaches the database as rows of the selection
// table, written once per connection, and selects exactly its codes, in the
// read transaction and in the write transaction alike.
class SelectionTable : public NutilDatabase {
 protected:
  void SetUp() override {
    NutilDatabase::SetUp();
    Exec("CREATE GLOBAL TEMPORARY TABLE SELECAOCODIGO (NUMEROSELECAO INTEGER NOT NULL, "
         "CODIGOSELECIONADO BIGINT NOT NULL, CONSTRAINT PK_SELECAOCODIGO PRIMARY KEY (NUMEROSELECAO, "
         "CODIGOSELECIONADO)) ON COMMIT PRESERVE ROWS");
    Exec("CREATE TABLE ITEM (CODIGO BIGINT NOT NULL PRIMARY KEY, MARCA INTEGER DEFAULT 0 NOT NULL)");
    // 0..49,999: the numbers 0..999 taken fifty times.
    std::string digits = "SELECT 0 AS N FROM RDB$DATABASE";
    for (int d = 1; d <= 49; ++d) digits += " UNION ALL SELECT " + std::to_string(d) + " FROM RDB$DATABASE";
    Exec("INSERT INTO ITEM (CODIGO) SELECT R.N + 1000 * M.N FROM " + Numbers() + " CROSS JOIN (" + digits + ") M");
  }
  std::set<int64_t> Selected(const std::string& where) {
    std::set<int64_t> out;
    auto ds = data::ExecutarSQL("SELECT I.CODIGO FROM ITEM I WHERE " + where);
    for (; !ds->Eof(); ds->Next()) out.insert(ds->Fields(0)->AsInteger());
    return out;
  }
};

// 20,000 scattered codes of 0..49,999 (every 5th and its second neighbour),
// short runs, a long run, and codes no row has; `expected` gets the codes of
// 0..49,999 it selects.
std::string ScatteredSelection(std::set<int64_t>& expected) {
  std::string text;
  for (int64_t c = 0; c < 50000; c += 5) {
    text += std::to_string(c) + ";" + std::to_string(c + 2) + "; ";
    expected.insert({c, c + 2});
  }
  text += "30001..30003; 40011 .. 40030; -7; 50000; 987654321; -9223372036854775808; 9223372036854775807";
  for (int64_t c = 30001; c <= 30003; ++c) expected.insert(c);
  for (int64_t c = 40011; c <= 40030; ++c) expected.insert(c);
  return text;
}

TEST_F(SelectionTable, ScatteredCodesSelectExactlyTheirRows) {
  std::set<int64_t> expected;
  const std::string text = ScatteredSelection(expected);

  const std::string condition = data::FilterInterval("I.CODIGO", text);
  EXPECT_NE(condition.find("SELECAOCODIGO"), std::string::npos);
  EXPECT_EQ(condition.find(" IN ("), std::string::npos);
  // A long run (with the codes 40010 and 40030 it touches) stays a range.
  EXPECT_NE(condition.find("I.CODIGO BETWEEN 40010 AND 40030"), std::string::npos);
  EXPECT_EQ(Selected(condition), expected);

  // Asked again, the same selection reads the rows already written; another
  // selection gets rows of its own.
  EXPECT_EQ(data::FilterInterval("I.CODIGO", text, data::TInclusionKind::ikCodes, 0, true), " AND " + condition);
  const int written = data::ExecutarSQL("SELECT COUNT(*) FROM SELECAOCODIGO")->Fields(0)->AsInteger();
  std::string odd;
  for (int64_t c = 1; c < 4000; c += 2) odd += std::to_string(c) + ";";
  const std::string other = data::FilterInterval("CODIGO", odd);  // unqualified: the outer table's column
  EXPECT_NE(other, condition);
  EXPECT_EQ(Selected(other).size(), 2000u);
  EXPECT_EQ(data::ExecutarSQL("SELECT COUNT(*) FROM SELECAOCODIGO")->Fields(0)->AsInteger(), written + 2000);

  // The write transaction sees the same codes.
  data::ExecutarSQLDireto("UPDATE ITEM I SET I.MARCA = 1 WHERE " + condition);
  data::Commit();
  EXPECT_EQ(Selected("I.MARCA = 1"), expected);
}

// A read-only database takes no writes, not even of a temporary table: there
// a long scattered selection is written into the statement, and selects
// exactly what the selection table selects on the same database writable.
TEST(SelectionReadOnly, SelectsWhatTheWritableDatabaseSelects) {
  std::string digits = "SELECT 0 AS N FROM RDB$DATABASE";
  for (int d = 1; d <= 49; ++d) digits += " UNION ALL SELECT " + std::to_string(d) + " FROM RDB$DATABASE";
  std::string ten = "SELECT 0 AS N FROM RDB$DATABASE";
  for (int d = 1; d <= 9; ++d) ten += " UNION ALL SELECT " + std::to_string(d) + " FROM RDB$DATABASE";
  TestDatabase db("CREATE TABLE ITEM (CODIGO BIGINT NOT NULL PRIMARY KEY);\n");
  db.Exec("INSERT INTO ITEM (CODIGO) SELECT D1.N + 10 * D2.N + 100 * D3.N + 1000 * M.N FROM (" + ten +
                  ") D1 CROSS JOIN (" + ten + ") D2 CROSS JOIN (" + ten + ") D3 CROSS JOIN (" + digits + ") M;\n");
  std::set<int64_t> expected;
  const std::string text = ScatteredSelection(expected);
  std::set<int64_t> porModo[2];
  for (int readOnly = 0; readOnly < 2; ++readOnly) {
    if (readOnly) db.SetReadOnly();
    data::TSession session(db.Path());
    data::TCurrentSession current(&session);
    const std::string condition = data::FilterInterval("I.CODIGO", text);
    EXPECT_EQ(condition.find("SELECAOCODIGO") != std::string::npos, !readOnly) << condition.substr(0, 200);
    EXPECT_EQ(condition.find(" IN ("), std::string::npos);
    auto ds = data::ExecutarSQL("SELECT I.CODIGO FROM ITEM I WHERE " + condition);
    for (; !ds->Eof(); ds->Next()) porModo[readOnly].insert(ds->Fields(0)->AsInteger());
  }
  EXPECT_EQ(porModo[0], expected);
  EXPECT_EQ(porModo[1], expected);
}

// Selections below the threshold keep their IN lists, which let the database
// start from the selected rows.
TEST_F(SelectionTable, ShortSelectionsKeepTheirInLists) {
  std::string text;
  for (int c = 0; c < 2 * (data::kSelectionTableMinCodes - 1); c += 2) text += std::to_string(c) + ";";
  const std::string condition = data::FilterInterval("I.CODIGO", text);
  EXPECT_EQ(condition.find("SELECAOCODIGO"), std::string::npos);
  EXPECT_EQ(Selected(condition).size(), size_t(data::kSelectionTableMinCodes - 1));
}

TEST_F(NutilDatabase, LiteralsReadBackAsTheirValues) {
  const rtl::TDateTime feb1 = rtl::EncodeDate(2024, 2, 1);
  const rtl::TDateTime stamp = feb1 + rtl::EncodeTime(8, 30, 15, 0).value;
  auto ds = data::ExecutarSQL(
      "SELECT CAST(" + data::ValorParaSQL(Variant("01/02/2024"), data::TFieldType::ftDate) + " AS DATE), " +
      "CAST(" + data::ValorParaSQL(Variant(stamp)) + " AS TIMESTAMP), " +
      "CAST(" + data::ValorParaSQL(Variant("D'Ávila; ç --")) + " AS VARCHAR(30)), " +
      "CAST(" + data::ValorParaSQL(Variant(" -7 "), data::TFieldType::ftInteger) + " AS INTEGER), " +
      "CAST(" + data::ValorParaSQL(Variant(rtl::Currency::FromUnits(12345678))) + " AS NUMERIC(18,4)), " +
      "CAST(" + data::ValorParaSQL(Variant(0.1)) + " AS DOUBLE PRECISION) FROM RDB$DATABASE");
  EXPECT_EQ(ds->Fields(0)->AsDateTime(), feb1);  // 1 February, never 2 January
  EXPECT_EQ(ds->Fields(1)->AsDateTime(), stamp);
  EXPECT_EQ(ds->Fields(2)->AsString(), "D'Ávila; ç --");
  EXPECT_EQ(ds->Fields(3)->AsInteger(), -7);
  EXPECT_EQ(ds->Fields(4)->AsCurrency(), rtl::Currency::FromUnits(12345678));
  EXPECT_EQ(ds->Fields(5)->AsFloat(), 0.1);
}

}  // namespace
