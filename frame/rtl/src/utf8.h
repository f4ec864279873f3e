// UTF-8 walking shared by the text helpers: a character starts at every byte
// that is not a continuation byte, so malformed input never loops or throws.
#pragma once

#include <cstddef>
#include <string_view>

namespace rtl::detail {

inline bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of the character with 0-based index idx (s.size() when past the end).
inline size_t ByteOffset(std::string_view s, size_t idx) {
  size_t i = 0;
  while (i < s.size()) {
    if (!IsContinuation((unsigned char)s[i])) {
      if (idx == 0) return i;
      --idx;
    }
    ++i;
  }
  return s.size();
}

inline size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

}  // namespace rtl::detail
