// The literals and selection conditions as a real database reads them.
#include <gtest/gtest.h>

#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "sql_fixture.h"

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
  EXPECT_EQ(Count("1 = 1" + data::FilterInterval("R.N", text, data::TInclusionKind::ikCodes, 0, true, 0)), 499 + 5);
  EXPECT_EQ(Count(data::FilterInterval("R.N", "")), 1);  // IN (0)

  // The same codes as one IN list are refused by the database.
  std::string oneList = "R.N IN (";
  for (int i = 1; i <= 1600; ++i) oneList += (i > 1 ? "," : "") + std::to_string(i);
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
