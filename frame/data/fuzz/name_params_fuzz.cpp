// Fuzz target for the :name translator: any text must translate without
// crashing, and the result must be consistent with itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// The translator (src/params.cpp) is compiled into the target itself, with
// the fuzzer's instrumentation, so that the fuzzer sees its branches.
#include "params.h"

namespace {

char Up(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Up(a[i]) != Up(b[i])) return false;
  return true;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  data::detail::NamedSql n = data::detail::TranslateNamedParams(text);

  // Each placeholder ":name" became one '?': the length tells how many
  // characters the names took.
  size_t nameChars = 0;
  for (int slot : n.slots) {
    Check(slot >= 0 && size_t(slot) < n.names.size());
    nameChars += n.names[size_t(slot)].size();
  }
  Check(n.sql.size() + nameChars == text.size());

  // Names are distinct and numbered in order of first appearance.
  int next = 0;
  for (int slot : n.slots) {
    Check(slot <= next);
    if (slot == next) ++next;
  }
  Check(size_t(next) == n.names.size());
  for (size_t i = 0; i < n.names.size(); ++i)
    for (size_t j = i + 1; j < n.names.size(); ++j) Check(!SameName(n.names[i], n.names[j]));

  // Translating again finds nothing more and changes nothing.
  data::detail::NamedSql again = data::detail::TranslateNamedParams(n.sql);
  Check(again.slots.empty() && again.sql == n.sql);

  // Enough values pass; one short names a placeholder.
  std::vector<rtl::Variant> values(n.names.size());
  data::detail::CheckValuesCover(n, values);
  if (!values.empty()) {
    values.pop_back();
    try {
      data::detail::CheckValuesCover(n, values);
      Check(false);
    } catch (const rtl::Exception&) {
    }
  }
  return 0;
}
