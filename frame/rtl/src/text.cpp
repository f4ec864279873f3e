/*
 * Pascal-style helpers over UTF-8 byte strings. Positions, lengths and padding count characters
 * through the utf8 helpers and are 1-based, while trimming and UpperCase/LowerCase work byte by
 * byte on ASCII. Locale-aware case changes, case-insensitive comparison and pt-BR ordering go
 * through ICU, converting to UnicodeString or using a per-thread collator.
 */
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include "rtl/rtl.h"
#include "utf8.h"

namespace rtl {

using detail::ByteOffset;
using detail::CharCount;

// Counts characters, not bytes: each UTF-8 byte that is not a continuation byte starts one.
int Length(std::string_view s) { return int(CharCount(s)); }

// index and count are in characters, and index is 1-based, raised to 1 when lower. Copy("ação", 2,
// 2) starts at the first byte of 'ç' and takes 4 bytes, giving "çã"; an index past the end gives
// an empty text.
String Copy(std::string_view s, int index, int count) {
  if (index < 1) index = 1;
  if (count <= 0) return {};
  size_t from = ByteOffset(s, size_t(index - 1));
  if (from >= s.size()) return {};
  std::string_view rest = s.substr(from);
  return String(rest.substr(0, ByteOffset(rest, size_t(count))));
}

// Returns the 1-based character position of the first byte match, or 0 when sub is empty or
// absent. "ã" in "ação" sits at byte 3, after two characters, so the result is 3.
int Pos(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  size_t at = s.find(sub);
  if (at == std::string_view::npos) return 0;
  return int(CharCount(s.substr(0, at))) + 1;
}

namespace {
// Every control byte and the space count as blank; bytes of multi-byte characters never do.
bool IsBlank(char c) { return (unsigned char)c <= ' '; }
}  // namespace

String Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

String TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return String(s.substr(i));
}

String TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return String(s.substr(0, n));
}

// Maps ASCII letters only, so "ação" becomes "AçãO"; AnsiUpperCase also maps the accented letters.
String UpperCase(std::string_view s) {
  String r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return r;
}

String LowerCase(std::string_view s) {
  String r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return r;
}

namespace {

const icu::Locale& PtBr() {
  static const icu::Locale loc("pt", "BR");
  return loc;
}

icu::UnicodeString FromUtf8(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), int32_t(s.size())));
}

String ToUtf8(const icu::UnicodeString& u) {
  String out;
  u.toUTF8String(out);
  return out;
}

}  // namespace

String AnsiUpperCase(std::string_view s) {
  icu::UnicodeString u = FromUtf8(s);
  // Case mapping under the pt-BR locale on the whole UTF-16 text, so accented letters change too.
  u.toUpper(PtBr());
  return ToUtf8(u);
}

String AnsiLowerCase(std::string_view s) {
  icu::UnicodeString u = FromUtf8(s);
  u.toLower(PtBr());
  return ToUtf8(u);
}

// Byte-equal texts return at once; otherwise both are Unicode case-folded, with no locale. Accents
// still count: "Não" matches "NÃO" but not "nao".
bool SameText(std::string_view a, std::string_view b) {
  if (a == b) return true;
  icu::UnicodeString ua = FromUtf8(a), ub = FromUtf8(b);
  return ua.foldCase() == ub.foldCase();
}

int CompareTextPtBr(std::string_view a, std::string_view b) {
  // Opening a collator costs far more than a comparison; index builds call
  // this millions of times, so each thread keeps one.
  thread_local std::unique_ptr<icu::Collator> coll = [] {
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(PtBr(), st));
    if (U_FAILURE(st) || !c) throw Exception("Não foi possível abrir o ordenador de texto pt-BR");
    // Tertiary strength keeps both accent and case differences, so "a", "á" and "A" all compare
    // unequal.
    c->setStrength(icu::Collator::TERTIARY);
    return c;
  }();
  UErrorCode st = U_ZERO_ERROR;
  UCollationResult r = coll->compareUTF8(icu::StringPiece(a.data(), int32_t(a.size())),
                                         icu::StringPiece(b.data(), int32_t(b.size())), st);
  if (U_FAILURE(st)) throw Exception("Falha ao comparar textos");
  // ICU's result is reduced to −1, 0 or 1.
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// Replaces every non-overlapping match from left to right, resuming in s after each match, so
// inserted text is never searched again: "aaa" with "aa" → "b" gives "ba".
String StringReplace(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return String(s);
  String out;
  size_t i = 0;
  for (;;) {
    size_t at = s.find(from, i);
    if (at == std::string_view::npos) break;
    out.append(s.substr(i, at - i));
    out.append(to);
    i = at + from.size();
  }
  out.append(s.substr(i));
  return out;
}

String DupeString(std::string_view s, int n) {
  String out;
  if (n <= 0) return out;
  out.reserve(s.size() * size_t(n));
  for (int i = 0; i < n; ++i) out.append(s);
  return out;
}

namespace {
String PadWith(std::string_view ch) {
  // One character of the fill text (a blank when none is given).
  if (ch.empty()) return " ";
  return Copy(ch, 1, 1);
}
}  // namespace

// width and the current length are in characters; a multi-character fill text contributes only its
// first character, repeated.
String PadRight(std::string_view s, int width, std::string_view ch) {
  int len = Length(s);
  String out(s);
  if (len < width) out += DupeString(PadWith(ch), width - len);
  return out;
}

String PadLeft(std::string_view s, int width, std::string_view ch) {
  int len = Length(s);
  if (len >= width) return String(s);
  return DupeString(PadWith(ch), width - len) + String(s);
}

}  // namespace rtl
