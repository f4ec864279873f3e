// Selection texts: FilterInterval conditions and CheckInInclusion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/nutilinclusao.h"

namespace {

using data::TInclusionKind;
using rtl::Variant;

// Each case pairs a selection text with the exact condition FilterInterval writes. An empty or
// separator-only text gives IN (0). Codes are sorted and duplicates dropped, so " 9; 1 ;9;3" gives
// IN (1,3,9). A range named twice appears once, after the IN list.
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
    // The call with true and the extra argument must give the same condition, only preceded by "
    // AND ".
    EXPECT_EQ(data::FilterInterval("C.COD", text, TInclusionKind::ikCodes, 0, true, 0, -1), std::string(" AND ") + sql)
        << text;
  }
  // A kind other than ikCodes still writes the plain IN form for a single code.
  EXPECT_EQ(data::FilterInterval("C.BAIXADO", "0", TInclusionKind::ikTerminatedFlag, 0, false, 0),
            "\r\n   (C.BAIXADO IN (0))");
}

// Each text here must make both FilterInterval and CheckInInclusion throw rtl::Exception. This
// includes a half-open range, a decimal point, a comma, a hex literal, a code past 64 bits, a
// full-width digit and a stray parenthesis. Only integers, "..", ";" and spaces are accepted.
TEST(NutilInclusionFilter, AnythingOutsideTheGrammarIsRejected) {
  const char* rejected[] = {
      "1'; DROP TABLE IMOVEL; --", "1 OR 1=1", "abc", "1--", "1..", "..5", "1.5", "1,2", "0x10", "1 2",
      "1..2..3", "99999999999999999999", "+-5", "１", "5)", ")"};
  for (const char* text : rejected) {
    EXPECT_THROW(data::FilterInterval("C", text), rtl::Exception) << text;
    EXPECT_THROW(data::CheckInInclusion(Variant(1), text), rtl::Exception) << text;
  }
  // The message quotes the text exactly as given, including its trailing quote mark. FAIL() is
  // reached only when nothing is thrown.
  try {
    data::FilterInterval("C", "1;2'");
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Seleção inválida: '1;2''. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'.");
  }
}

TEST(NutilInclusionFilter, LongListsSplitWithinTheInLimit) {
  std::string text;
  // The codes are 3200 even numbers from 2 to 6400. No two are adjacent, so none fold into a range
  // and every one must appear in some IN list.
  for (int i = 1; i <= 3200; ++i) text += std::to_string(i * 2) + ";";
  std::string sql = data::FilterInterval("T.C", text);
  ASSERT_EQ(sql.rfind("\r\n   (T.C IN (2,4,", 0), 0u);
  size_t lists = 0, values = 0, start = 0;
  // Each " IN (" up to its next ')' is one list, holding its comma count plus one values. Moving
  // start to end makes the next search begin after this list.
  while ((start = sql.find(" IN (", start)) != std::string::npos) {
    size_t end = sql.find(')', start);
    size_t n = size_t(std::count(sql.begin() + long(start), sql.begin() + long(end), ',')) + 1;
    EXPECT_LE(n, size_t(data::kMaxInListValues));
    values += n;
    ++lists;
    start = end;
  }
  // The lists together hold all 3200 codes, so the split neither loses nor repeats a value.
  EXPECT_EQ(lists, 3u);
  EXPECT_EQ(values, 3200u);
  EXPECT_NE(sql.find(") OR T.C IN ("), std::string::npos);
  EXPECT_EQ(sql.back(), ')');
}

// A condition of FilterInterval read back. Knows only the forms
// FilterInterval writes ("C IN (a,b)" and "C BETWEEN a AND b" joined by
// " OR "); anything else fails the test.
struct Condition {
  // Every code named by any IN list, merged across lists.
  std::set<int64_t> in;
  // Each BETWEEN bound pair as written, kept even when the low bound exceeds the high one.
  std::vector<std::pair<int64_t, int64_t>> between;
  // The largest number of values seen in one IN list, checked against kMaxInListValues.
  size_t maxInList = 0;

  // The head and the closing ')' are stripped, then the body is cut at each " OR ". Problems are
  // recorded with EXPECT and ADD_FAILURE rather than thrown, so parsing goes on past a bad part.
  Condition(const std::string& sql, const std::string& col) {
    const std::string head = "\r\n   (";
    EXPECT_EQ(sql.rfind(head, 0), 0u) << sql;
    EXPECT_EQ(sql.back(), ')') << sql;
    const std::string body = sql.substr(head.size(), sql.size() - head.size() - 1);
    for (size_t pos = 0;;) {
      const size_t next = body.find(" OR ", pos);
      const std::string part = body.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
      if (part.rfind(col + " IN (", 0) == 0) {
        // The offset 5 skips " IN (" and the extra 1 in 6 drops the closing ')'. For example,
        // "C.COD IN (1,2)" with a 5-character column gives substr(10, 3), which is "1,2".
        std::stringstream list(part.substr(col.size() + 5, part.size() - col.size() - 6));
        std::string item;
        size_t n = 0;
        while (std::getline(list, item, ',')) {
          ++n;
          in.insert(std::stoll(item));
        }
        maxInList = std::max(maxInList, n);
      } else if (part.rfind(col + " BETWEEN ", 0) == 0) {
        // The offset 9 skips " BETWEEN ". Stream extraction then reads a negative bound such as -3
        // directly.
        std::stringstream range(part.substr(col.size() + 9));
        int64_t a = 0, b = 0;
        std::string word;
        range >> a >> word >> b;
        EXPECT_EQ(word, "AND") << part;
        between.emplace_back(a, b);
      } else {
        ADD_FAILURE() << "unexpected part: " << part;
      }
      if (next == std::string::npos) break;
      // The offset 4 skips " OR ". Only the last part has no " OR " after it, which ends the loop
      // above.
      pos = next + 4;
    }
  }

  // This mirrors the SQL meaning of the condition. A reversed pair such as 9..5 never satisfies a
  // <= v <= b, so it selects nothing.
  bool Selects(int64_t v) const {
    if (in.count(v)) return true;
    for (const auto& [a, b] : between)
      if (a <= v && v <= b) return true;
    return false;
  }
};

// Every code is followed by ';', so the text ends in a trailing separator, which the grammar
// accepts.
std::string Join(const std::vector<int64_t>& codes) {
  std::string text;
  for (int64_t c : codes) text += std::to_string(c) + ";";
  return text;
}

// Runs of codes fold into ranges; what the condition selects is exactly the
// set the text names, checked on every code near the selection's edges.
TEST(NutilInclusionFilter, FoldsRunsAndSelectsExactlyTheCodesNamed) {
  struct Case {
    std::string text;
    std::set<int64_t> model;  // codes selected
    std::string sql;          // the condition, when it matters exactly
  };
  std::vector<int64_t> consecutive, scattered;
  for (int64_t i = 1; i <= 2000; ++i) consecutive.push_back(i);
  // The codes are 3200 multiples of 3 in descending order, with gaps between them, so nothing
  // folds. The list must split, and the appended range is checked only by what it selects.
  for (int64_t i = 3200; i >= 1; --i) scattered.push_back(i * 3);
  std::set<int64_t> scatteredModel(scattered.begin(), scattered.end());
  for (int64_t i = 20001; i <= 20100; ++i) scatteredModel.insert(i);

  // A run of three or more codes becomes BETWEEN, while a run of two stays listed: "1;2" is a
  // list, "1;2;3" a range. In "9..11;12;14..15", 12 extends 9..11 to 9..12, and 14..15 turns into
  // IN (14,15). A reversed range is written as is, and it disappears once any other code is
  // present.
  const Case cases[] = {
      {"5", {5}, "C.COD IN (5)"},
      {"1;2", {1, 2}, "C.COD IN (1,2)"},
      {"1;2;3;4;5", {1, 2, 3, 4, 5}, "C.COD BETWEEN 1 AND 5"},
      {"3; 1;2;2 ;3", {1, 2, 3}, "C.COD BETWEEN 1 AND 3"},
      {"1..5;3..8;10", {1, 2, 3, 4, 5, 6, 7, 8, 10}, "C.COD IN (10) OR C.COD BETWEEN 1 AND 8"},
      {"9..11;12;14..15", {9, 10, 11, 12, 14, 15}, "C.COD IN (14,15) OR C.COD BETWEEN 9 AND 12"},
      {"4..6;1..9", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "C.COD BETWEEN 1 AND 9"},
      {"-3;-1;-2;0;5;-7", {-7, -3, -2, -1, 0, 5}, "C.COD IN (-7,5) OR C.COD BETWEEN -3 AND 0"},
      {"9..5", {}, "C.COD BETWEEN 9 AND 5"},
      {"9..5;4", {4}, "C.COD IN (4)"},
      {Join(consecutive), std::set<int64_t>(consecutive.begin(), consecutive.end()), "C.COD BETWEEN 1 AND 2000"},
      {Join(scattered) + "20001..20100", scatteredModel, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const std::string sql = data::FilterInterval("C.COD", c.text);
    if (!c.sql.empty()) {
      EXPECT_EQ(sql, "\r\n   (" + c.sql + ")");
    }
    const Condition condition(sql, "C.COD");
    // The parsed list must select exactly the same codes as the SQL condition.
    const data::TInclusionList list = data::StrToInclusionExVUnique(c.text);
    // Each selected code and its two neighbours are probed, which tests every edge of a run from
    // both sides. An empty model leaves only the four fixed probes.
    std::set<int64_t> probes = {-8, 0, 1, 100000};
    for (int64_t v : c.model)
      for (int64_t d : {-1, 0, 1}) probes.insert(v + d);
    for (int64_t v : probes) {
      const bool want = c.model.count(v) > 0;
      ASSERT_EQ(condition.Selects(v), want) << v;
      ASSERT_EQ(list.Contains(v), want) << v;
    }
    EXPECT_LE(condition.maxInList, size_t(data::kMaxInListValues));
  }
  // The extreme codes merge without overflow.
  EXPECT_EQ(data::FilterInterval("C", "9223372036854775806..9223372036854775807;-9223372036854775808"),
            "\r\n   (C IN (-9223372036854775808,9223372036854775806,9223372036854775807))");
}

// CheckInInclusion must agree whether it gets the text or a prebuilt list. Text "7" matches as a
// number, 1.0 matches 1, and 1.5 falls outside 1..2 because only whole codes count. A null value
// never matches. An empty or blank text selects nothing here, not even 0.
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
  // Text that is not a number throws EConvertError instead of returning false.
  EXPECT_THROW(data::CheckInInclusion(Variant("sete"), "7"), rtl::EConvertError);
}

}  // namespace
