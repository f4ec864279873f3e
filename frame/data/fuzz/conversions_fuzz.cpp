// libFuzzer target for the runtime's conversions: integer, decimal and date
// texts, Currency, the SQL literals of ValorParaSQL and UTF-8 cuts and case.
// The first byte picks the check and the parameters; the rest is the text.
// Any input either raises rtl::Exception (a refused text) or yields a value
// that reads back the same and a literal of the one shape its type allows.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/nutil.h"

namespace {

using rtl::String;
using rtl::Variant;

void Check(bool ok) {
  if (!ok) std::abort();
}

bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = s[i];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// -?digits
bool IntegerLiteral(std::string_view s) {
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  return AllDigits(s);
}

// -?digits(.digits)?  (no grouping, no exponent)
bool DecimalLiteral(std::string_view s) {
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  const size_t dot = s.find('.');
  if (dot == std::string_view::npos) return AllDigits(s);
  return AllDigits(s.substr(0, dot)) && AllDigits(s.substr(dot + 1));
}

// 'YYYY-MM-DD'
bool DateLiteral(std::string_view s) {
  return s.size() == 12 && s.front() == '\'' && s.back() == '\'' && AllDigits(s.substr(1, 4)) && s[5] == '-' &&
         AllDigits(s.substr(6, 2)) && s[8] == '-' && AllDigits(s.substr(9, 2));
}

// '...' with every quote inside doubled, and the text unchanged otherwise.
bool TextLiteral(std::string_view s, std::string_view text) {
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return false;
  std::string inner;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    inner += s[i];
    if (s[i] == '\'') {
      if (i + 2 >= s.size() || s[i + 1] != '\'') return false;
      ++i;
    }
  }
  return inner == text;
}

void Integers(std::string_view text) {
  int v = 0;
  const bool ok = rtl::TryStrToInt(text, v);
  Check(rtl::StrToIntDef(text, -12345) == (ok ? v : -12345));
  if (!ok) return;
  Check(rtl::StrToInt(rtl::IntToStr(v)) == v);
  Check(rtl::StrToInt64(text) == v);
}

void Decimals(std::string_view text) {
  double d = 0;
  if (!rtl::TryStrToFloat(text, d) || !std::isfinite(d)) return;
  Check(rtl::StrToFloat(text) == d);
  // FloatToStr keeps 15 significant digits: reading it back lands within
  // that precision.
  const double back = rtl::StrToFloat(rtl::FloatToStr(d));
  Check(std::fabs(back - d) <= std::fabs(d) * 1e-14);
  // Within 15 significant digits a Currency's text reads back exactly.
  if (std::fabs(d) < 1e10) {
    const rtl::Currency c = rtl::Currency::FromDouble(d);
    Check(std::fabs(c.ToDouble() - d) <= 0.00005 + std::fabs(d) * 1e-15);
    Check(rtl::StrToFloat(c.ToString()) == c.ToDouble());
  }
}

void Dates(std::string_view text) {
  rtl::TDateTime d;
  if (!rtl::TryStrToDate(text, d)) return;
  Check(rtl::StrToDate(text) == d);
  Check(rtl::StrToDate(rtl::DateToStr(d)) == rtl::DateOf(d));
  int y = 0, m = 0, day = 0;
  rtl::DecodeDate(d, y, m, day);
  Check(rtl::EncodeDate(y, m, day) == rtl::DateOf(d));
}

void Literals(std::string_view text, unsigned kind) {
  using data::TFieldType;
  const Variant value{String(text)};
  switch (kind % 4) {
    case 0:
      Check(IntegerLiteral(data::ValorParaSQL(value, TFieldType::ftInteger)));
      break;
    case 1:
      Check(DecimalLiteral(data::ValorParaSQL(value, TFieldType::ftFloat)));
      break;
    case 2:
      Check(DateLiteral(data::ValorParaSQL(value, TFieldType::ftDate)));
      break;
    default:
      Check(TextLiteral(data::ValorParaSQL(value, TFieldType::ftString), text));
      Check(TextLiteral(data::ValorParaSQL(value), text));
      break;
  }
}

void Utf8(std::string_view text, unsigned a, unsigned b) {
  const bool valid = ValidUtf8(text);
  const int length = rtl::Length(text);
  const int index = int(a % 8), count = int(b % 8);
  const String cut = rtl::Copy(text, index, count);
  Check(rtl::Length(cut) <= count && rtl::Length(cut) <= length);
  // Cuts fall between characters: a valid text gives valid pieces, and the
  // pieces put together give the text back.
  if (valid) {
    Check(ValidUtf8(cut));
    Check(rtl::Copy(text, 1, length) == String(text));
    if (index >= 1) Check(rtl::Copy(text, 1, index - 1) + rtl::Copy(text, index, length) == String(text));
    if (!cut.empty()) Check(rtl::Pos(cut, text) >= 1);
    Check(ValidUtf8(rtl::AnsiUpperCase(text)) && ValidUtf8(rtl::AnsiLowerCase(text)));
    Check(rtl::SameText(text, text));
    Check(rtl::CompareTextPtBr(text, text) == 0);
  }
  // The ASCII case change touches ASCII letters only.
  const String up = rtl::UpperCase(text);
  Check(up.size() == text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    Check(up[i] == ((c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const unsigned selector = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (selector % 5) {
      case 0:
        Integers(text);
        break;
      case 1:
        Decimals(text);
        break;
      case 2:
        Dates(text);
        break;
      case 3:
        Literals(text, selector / 5);
        break;
      default:
        Utf8(text, selector / 5, selector / 40);
        break;
    }
  } catch (const rtl::Exception&) {
    // A refused text: its own message, nothing else.
  }
  return 0;
}
