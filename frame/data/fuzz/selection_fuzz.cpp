// libFuzzer target for the selection-text parser. Any input either raises
// rtl::Exception or yields a condition made only of the column, the SQL
// keywords and integers; and the parsed list agrees with the condition.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/nutilinclusao.h"

namespace {

constexpr std::string_view kColumn = "T.COD";

// After removing the column and the keywords, only digits, signs, commas,
// blanks, parentheses and the leading line break may remain.
bool OnlySafeText(std::string sql) {
  for (std::string_view word : {kColumn, std::string_view("BETWEEN"), std::string_view("AND"),
                                std::string_view("OR"), std::string_view("IN")}) {
    for (size_t at; (at = sql.find(word)) != std::string::npos;) sql.erase(at, word.size());
  }
  for (char c : sql) {
    if ((c >= '0' && c <= '9') || c == '-' || c == ',' || c == ' ' || c == '(' || c == ')' || c == '\r' ||
        c == '\n')
      continue;
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string sql;
  data::TInclusionList list;
  try {
    sql = data::FilterInterval(std::string(kColumn), text, data::TInclusionKind::ikCodes, 0, false, 0);
    list = data::StrToInclusionExVUnique(text);
  } catch (const rtl::Exception&) {
    return 0;
  }
  if (sql.rfind("\r\n   (", 0) != 0 || sql.back() != ')' || !OnlySafeText(sql)) std::abort();
  for (int64_t code : list.Codes())
    if (!data::CheckInInclusion(rtl::Variant(static_cast<long long>(code)), list)) std::abort();
  for (const auto& r : list.Ranges()) {
    if (r.first <= r.last && !data::CheckInInclusion(rtl::Variant(static_cast<long long>(r.first)), list))
      std::abort();
  }
  return 0;
}
