// Selection texts: FilterInterval conditions and CheckInInclusion.
#include <gtest/gtest.h>

#include "data/nutilinclusao.h"

namespace {

using data::TInclusionKind;
using rtl::Variant;

TEST(NutilInclusionFilter, TextToCondition) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "\r\n   (C.COD IN (0))"},
      {" ; ;", "\r\n   (C.COD IN (0))"},
      {"5", "\r\n   (C.COD IN (5))"},
      {" 9; 1 ;9;3", "\r\n   (C.COD IN (1,3,9))"},
      {"7..9", "\r\n   (C.COD BETWEEN 7 AND 9)"},
      {"1; 3 .. 5 ;12;3..5", "\r\n   (C.COD IN (1,12) OR C.COD BETWEEN 3 AND 5)"},
      {"-1..1", "\r\n   (C.COD BETWEEN -1 AND 1)"},
  };
  for (const auto& [text, sql] : cases) {
    EXPECT_EQ(data::FilterInterval("C.COD", text, TInclusionKind::ikCodes, 0, false, 0), sql) << text;
    EXPECT_EQ(data::FilterInterval("C.COD", text, TInclusionKind::ikCodes, 0, true, 0, -1), std::string(" AND ") + sql)
        << text;
  }
  EXPECT_EQ(data::FilterInterval("C.BAIXADO", "0", TInclusionKind::ikTerminatedFlag, 0, false, 0),
            "\r\n   (C.BAIXADO IN (0))");
}

TEST(NutilInclusionFilter, AnythingOutsideTheGrammarIsRejected) {
  const char* rejected[] = {
      "1'; DROP TABLE IMOVEL; --", "1 OR 1=1", "abc", "1--", "1..", "..5", "1.5", "1,2", "0x10", "1 2",
      "1..2..3", "99999999999999999999", "+-5", "１", "5)", ")"};
  for (const char* text : rejected) {
    EXPECT_THROW(data::FilterInterval("C", text), rtl::Exception) << text;
    EXPECT_THROW(data::CheckInInclusion(Variant(1), text), rtl::Exception) << text;
  }
  try {
    data::FilterInterval("C", "1;2'");
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Seleção inválida: '1;2''. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'.");
  }
}

TEST(NutilInclusionFilter, LongListsSplitWithinTheInLimit) {
  std::string text;
  for (int i = 1; i <= 3200; ++i) text += std::to_string(i * 2) + ";";
  std::string sql = data::FilterInterval("T.C", text);
  ASSERT_EQ(sql.rfind("\r\n   (T.C IN (2,4,", 0), 0u);
  size_t lists = 0, values = 0, start = 0;
  while ((start = sql.find(" IN (", start)) != std::string::npos) {
    size_t end = sql.find(')', start);
    size_t n = size_t(std::count(sql.begin() + long(start), sql.begin() + long(end), ',')) + 1;
    EXPECT_LE(n, size_t(data::kMaxInListValues));
    values += n;
    ++lists;
    start = end;
  }
  EXPECT_EQ(lists, 3u);
  EXPECT_EQ(values, 3200u);
  EXPECT_NE(sql.find(") OR T.C IN ("), std::string::npos);
  EXPECT_EQ(sql.back(), ')');
}

TEST(NutilInclusionCheck, SelectedValues) {
  const std::tuple<Variant, const char*, bool> cases[] = {
      {Variant(5), "1;5..9", true},     {Variant(10), "1;5..9", false}, {Variant("7"), "1;5..9", true},
      {Variant(1.0), "1", true},        {Variant(1.5), "1..2", false},  {Variant(), "1", false},
      {Variant(0), "", false},          {Variant(0), "  ", false},       {Variant(6), "9..5", false},
  };
  for (const auto& [v, text, want] : cases) {
    EXPECT_EQ(data::CheckInInclusion(v, text, TInclusionKind::ikCodes, 0), want) << text << " " << v.AsString();
    data::TInclusionList list = data::StrToInclusionExVUnique(text, TInclusionKind::ikCodes, 0);
    EXPECT_EQ(data::CheckInInclusion(v, list, -1), want) << text;
  }
  EXPECT_THROW(data::CheckInInclusion(Variant("sete"), "7"), rtl::EConvertError);
}

}  // namespace
