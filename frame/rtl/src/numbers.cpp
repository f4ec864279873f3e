// Number conversions and pattern formatting, all through decimal digit strings
// so that the machine's locale and binary rounding never show.
#include <string_view>
#include <string>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "decimal.h"
#include "rtl/rtl.h"

namespace rtl {

using detail::Decimal;
using detail::Fixed;

// ---------------------------------------------------------------- integers

String IntToStr(int64_t v) { return std::to_string(v); }

namespace {

String Quoted(std::string_view s) { return "'" + String(s) + "'"; }

// Blank bytes (any byte up to space) are trimmed from both ends. The rest must be exactly one
// optional sign followed by decimal digits that fit int64; a value out of range makes from_chars
// fail, so the result is false.
bool ParseInt64(std::string_view s, int64_t& out) {
  size_t i = 0, n = s.size();
  while (i < n && (unsigned char)s[i] <= ' ') ++i;
  while (n > i && (unsigned char)s[n - 1] <= ' ') --n;
  // One optional sign right before the digits; from_chars takes '-' only.
  size_t digits = i < n && (s[i] == '+' || s[i] == '-') ? i + 1 : i;
  // The first byte after the sign must be a digit. Without this check "+-5" would pass, since
  // from_chars reads "-5" once the '+' is skipped; a lone sign or an all-blank text also stops
  // here.
  if (digits >= n || s[digits] < '0' || s[digits] > '9') return false;
  if (s[i] == '+') ++i;
  // Success needs the whole trimmed text consumed, so "12x" or "1 2" is rejected rather than read
  // as 12 or 1.
  auto res = std::from_chars(s.data() + i, s.data() + n, out);
  return res.ec == std::errc() && res.ptr == s.data() + n;
}

[[noreturn]] void BadInt(std::string_view s) {
  throw EConvertError(Quoted(s) + " não é um valor inteiro válido");
}

[[noreturn]] void BadFloat(std::string_view s) {
  throw EConvertError(Quoted(s) + " não é um valor de ponto flutuante válido");
}

}  // namespace

// Parses as int64 first and then checks the int range, so "3000000000" is rejected here although
// StrToInt64 accepts it; out is written only on success.
bool TryStrToInt(std::string_view s, int& out) {
  int64_t v;
  if (!ParseInt64(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  out = int(v);
  return true;
}

int StrToInt(std::string_view s) {
  int v;
  // The error quotes s as given, blanks included.
  if (!TryStrToInt(s, v)) BadInt(s);
  return v;
}

int64_t StrToInt64(std::string_view s) {
  int64_t v;
  if (!ParseInt64(s, v)) BadInt(s);
  return v;
}

int StrToIntDef(std::string_view s, int def) {
  int v;
  return TryStrToInt(s, v) ? v : def;
}

// ---------------------------------------------------------------- floats

bool TryStrToFloat(std::string_view s, double& out) {
  // Two stages, both required: the text is parsed into decimal digits, then those digits become a
  // double; out is written only when both succeed.
  Decimal d;
  double v;
  if (!detail::ParseDecimal(s, d) || !detail::ToDouble(d, v)) return false;
  out = v;
  return true;
}

double StrToFloat(std::string_view s) {
  double v;
  if (!TryStrToFloat(s, v)) BadFloat(s);
  return v;
}

double StrToFloatDef(std::string_view s, double def) {
  double v;
  return TryStrToFloat(s, v) ? v : def;
}

namespace {

// "1.234.567": a first group of one to three digits not starting with 0,
// then groups of three, each after a dot; at least one dot.
bool GruposDeMilhar(std::string_view s) {
  // ponto > 3 rejects "1234.567", and s[0] == '0' keeps "0.123" from counting as a grouping. Trace
  // "1.234.567": ponto is 1, then the dots at 1 and 5 are each followed by three digits, ending
  // exactly at 9. "1.2345" fails at index 5, where a dot is expected.
  const size_t ponto = s.find('.');
  if (ponto == std::string_view::npos || ponto == 0 || ponto > 3 || s[0] == '0') return false;
  for (size_t i = 0; i < ponto; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  for (size_t i = ponto; i < s.size(); i += 4) {
    if (s[i] != '.' || i + 4 > s.size()) return false;
    for (size_t k = i + 1; k <= i + 3; ++k)
      if (s[k] < '0' || s[k] > '9') return false;
  }
  return true;
}

}  // namespace

// Reads a number as a user typed it. With no dot, the trimmed text goes straight to TryStrToFloat.
// With a dot, the dot is either thousands grouping in the integer part (before any comma) or the
// text's only separator. "1.234" is a valid grouping, so it yields 1234, not 1.234.
bool TryTypedStrToFloat(std::string_view s, double& out) {
  size_t i = 0, n = s.size();
  while (i < n && (unsigned char)s[i] <= ' ') ++i;
  while (n > i && (unsigned char)s[n - 1] <= ' ') --n;
  std::string_view t = s.substr(i, n - i);
  if (t.find('.') == std::string_view::npos) return TryStrToFloat(t, out);
  // digitos is where the integer part starts: 1 past a leading sign, else 0. Trace "-1.234,5":
  // digitos 1, virgula 6, inteira "1.234".
  const size_t digitos = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  const size_t virgula = t.find(',');
  const std::string_view inteira = t.substr(digitos, virgula == std::string_view::npos ? t.npos : virgula - digitos);
  if (GruposDeMilhar(inteira)) {
    // With a grouped integer part, a dot after the comma, as in "1.234,5.6", makes the text
    // invalid.
    if (virgula != std::string_view::npos && t.find('.', virgula) != std::string_view::npos) return false;
    // Rebuilds the text as sign, bare digits and the comma part, so "-1.234,5" becomes "-1234,5".
    String semPontos(t.substr(0, digitos));
    for (char c : inteira)
      if (c != '.') semPontos.push_back(c);
    if (virgula != std::string_view::npos) semPontos += t.substr(virgula);
    return TryStrToFloat(semPontos, out);
  }
  // Not a grouping: the one dot of a text without a comma is its decimal
  // point; any other dot is a mistake.
  if (virgula != std::string_view::npos || t.find('.') != t.rfind('.')) return false;
  return TryStrToFloat(t, out);
}

double TypedStrToFloat(std::string_view s) {
  double v;
  if (!TryTypedStrToFloat(s, v)) BadFloat(s);
  return v;
}

namespace {

// General format with 15 significant digits: plain digits while the
// exponent is moderate, "1,5E20" / "1E-5" beyond.
String GeneralText(const Decimal& in) {
  // Decimal holds the value as 0.digits × 10^point, which is why the printed exponent is point −
  // 1: 1,5E20 has digits "15" and point 21. Plain text is kept for point from −3 to 15, that is
  // from 0,0001 up to 15 integer digits; 0,00001 has point −4 and becomes "1E-5".
  Decimal d = detail::RoundSignificant(in, 15);
  if (d.digits.empty()) return "0";
  if (d.point > 15 || d.point < -3) {
    String out = d.neg ? "-" : "";
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
      out += ',';
      out += d.digits.substr(1);
    }
    out += 'E';
    out += std::to_string(d.point - 1);
    return out;
  }
  return detail::PlainText(d, ',');
}

// Fixed spellings for the non-finite values; a NaN gets no sign.
String NonFinite(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

}  // namespace

String FloatToStr(double v) {
  // Non-finite values are caught first, before any decimal conversion.
  if (!std::isfinite(v)) return NonFinite(v);
  return GeneralText(detail::FromDouble(v));
}

// ---------------------------------------------------------------- booleans

bool StrToBoolDef(std::string_view s, bool def) {
  // Matching uses SameText on the trimmed text, so "sim", " S " and "TRUE" are true. "-1" is
  // listed so that BoolToStr(true, false) reads back as true. Any other text, the empty one
  // included, yields def.
  static const char* const kTrue[] = {"True", "1", "-1", "Sim", "S"};
  static const char* const kFalse[] = {"False", "0", "Não", "N"};
  String t = Trim(s);
  for (const char* w : kTrue)
    if (SameText(t, w)) return true;
  for (const char* w : kFalse)
    if (SameText(t, w)) return false;
  return def;
}

bool StrToBool(std::string_view s) {
  // Two lookups with opposite defaults tell "valid" from "invalid".
  bool a = StrToBoolDef(s, false), b = StrToBoolDef(s, true);
  // The two calls differ only when neither list matched, since a match ignores def.
  if (a != b) throw EConvertError(Quoted(s) + " não é um valor booleano válido");
  return a;
}

// Both spellings are among the words StrToBoolDef accepts.
String BoolToStr(bool v, bool useBoolStrs) {
  if (useBoolStrs) return v ? "True" : "False";
  return v ? "-1" : "0";
}

// ---------------------------------------------------------------- patterns

namespace {

// One ';' section of a pattern, with what its placeholders ask for.
struct Section {
  std::string_view text;
  // '0' and '#' placeholders before the first '.'.
  int intPlaceholders = 0;
  int minIntDigits = 0;   // from the first '0' before the point
  // Placeholders after the first '.', counted across any further dots.
  int fracPlaceholders = 0;
  int minFracDigits = 0;  // up to the last '0' after the point
  // Set by a ',' anywhere outside quotes; the comma's position does not matter.
  bool grouping = false;
};

// Calls f(kind, pos, len) for each piece of a section: 'q' quoted literal
// (pos/len of its content), 'c' any other single byte.
template <class F>
void Walk(std::string_view t, F f) {
  // Either quote byte opens a literal that only the same byte closes. An unclosed quote runs to
  // the end of the text, and i then passes t.size(), which ends the loop.
  for (size_t i = 0; i < t.size();) {
    char c = t[i];
    if (c == '"' || c == '\'') {
      size_t end = t.find(c, i + 1);
      if (end == std::string_view::npos) end = t.size();
      f('q', i + 1, end - i - 1);
      i = end + 1;
    } else {
      f('c', i, 1);
      ++i;
    }
  }
}

// Only 'c' pieces count, so placeholders inside quotes stay literal text. Trace "#,##0.00#": four
// integer placeholders with the first '0' at index 3, so minIntDigits is 1; three fraction
// placeholders with the last '0' second, so minFracDigits is 2; grouping is on.
Section Analyse(std::string_view t) {
  Section s;
  s.text = t;
  bool afterPoint = false;
  int firstZero = -1;
  Walk(t, [&](char kind, size_t pos, size_t) {
    if (kind != 'c') return;
    char c = t[pos];
    if (c == '0' || c == '#') {
      if (afterPoint) {
        ++s.fracPlaceholders;
        if (c == '0') s.minFracDigits = s.fracPlaceholders;
      } else {
        if (c == '0' && firstZero < 0) firstZero = s.intPlaceholders;
        ++s.intPlaceholders;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      s.grouping = true;
    }
  });
  // Every placeholder from the first '0' up to the point is mandatory, so "#0#" asks for 2 digits.
  s.minIntDigits = firstZero < 0 ? 0 : s.intPlaceholders - firstZero;
  return s;
}

// Splits on ';' outside quotes. The result always has at least one entry; "0;;" gives "0" and two
// empty sections, and FormatDecimal treats an empty section as absent.
std::vector<std::string_view> SplitSections(std::string_view p) {
  std::vector<std::string_view> out;
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.push_back(p.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(p.substr(start));
  return out;
}

// Renders the rounded value f into section s. The decimal separator written is always ',' and the
// grouping mark is '.', whatever characters the pattern uses.
String Render(const Section& s, const Fixed& f, bool showMinus) {
  String digits = f.intPart;
  // Left-pads with zeros up to the mandatory count, so 5 under "000" becomes "005".
  if (int(digits.size()) < s.minIntDigits)
    digits.insert(0, size_t(s.minIntDigits - int(digits.size())), '0');
  const int len = int(digits.size());
  const int P = s.intPlaceholders;

  // The fraction shows every mandatory digit plus optional ones up to the last nonzero digit.
  // Under "0.0#", fracPart "50" shows "5" and "25" shows "25".
  int fracShown = s.minFracDigits;
  for (int i = s.fracPlaceholders; i > fracShown; --i)
    if (f.fracPart[size_t(i - 1)] != '0') {
      fracShown = i;
      break;
    }

  String out = showMinus && f.neg ? "-" : "";
  // A mark follows a digit when a nonzero multiple of three digits remains to its right, so
  // "1234567" gives 1.234.567.
  auto emitDigit = [&](int j) {
    out.push_back(digits[size_t(j)]);
    int fromRight = len - 1 - j;
    if (s.grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back('.');
  };
  auto emitAllInt = [&] {
    for (int j = 0; j < len; ++j) emitDigit(j);
  };

  int k = 0, fi = 0;
  bool afterPoint = false;
  Walk(s.text, [&](char kind, size_t pos, size_t n) {
    if (kind == 'q') {
      out.append(s.text.substr(pos, n));
      return;
    }
    char c = s.text[pos];
    // j is the digit index that placeholder k takes, counted so the last placeholder gets the last
    // digit. Trace digits "12345" under "###" (P 3): k 0 gives j 2 and writes "123", then "4" and
    // "5" follow. Under "##0" with digits "5", j is −2 and −1 for the first two placeholders,
    // which write nothing.
    if ((c == '0' || c == '#') && !afterPoint) {
      // Digits beyond the placeholders all go to the first one.
      int j = len - P + k;
      if (k == 0)
        for (int x = 0; x < j; ++x) emitDigit(x);
      if (j >= 0) emitDigit(j);
      ++k;
    } else if ((c == '0' || c == '#') && afterPoint) {
      // Fraction placeholders past fracShown write nothing, so optional trailing zeros drop out.
      if (fi < fracShown) out.push_back(f.fracPart[size_t(fi)]);
      ++fi;
    } else if (c == '.') {
      // A second '.' is ignored; placeholders after it still take fraction digits.
      if (afterPoint) return;
      afterPoint = true;
      // With no integer placeholders, as in ".00", the integer digits are written at the point.
      if (P == 0) emitAllInt();
      // The comma appears only if a fraction digit follows: 3 under "0.##" renders "3".
      if (fracShown > 0) out.push_back(',');
    } else if (c == ',') {
      // grouping flag only
    } else {
      out.push_back(c);
    }
  });
  return out;
}

// The first section shows the value, the second shows negatives when it is non-empty (without the
// minus), and the third shows a value that rounds to zero.
String FormatDecimal(std::string_view pattern, Decimal d) {
  if (pattern.empty()) return GeneralText(d);
  std::vector<std::string_view> secs = SplitSections(pattern);
  auto usable = [&](size_t i) { return secs.size() > i && !secs[i].empty(); };

  size_t idx = 0;
  bool showMinus = true;
  if (d.neg && usable(1)) {
    idx = 1;
    showMinus = false;  // the negative section writes its own sign
  }
  Section s = Analyse(secs[idx]);
  // Rounding uses the chosen section's decimals, so zero is judged after rounding. −0,004 under
  // "0.00;(0.00)" rounds to zero and is shown as "0,00" by the positive section.
  Fixed f = detail::RoundTo(d, s.fracPlaceholders);
  if (f.IsZero()) {
    // A value that rounds to zero is shown as zero: by the zero section when
    // there is one, else by the positive section, never with a sign.
    Decimal z = d;
    z.neg = false;
    size_t zi = usable(2) ? 2 : 0;
    Section zs = Analyse(secs[zi]);
    Fixed zf = detail::RoundTo(z, zs.fracPlaceholders);
    // Without a zero section, the positive section takes over only if it too rounds to zero.
    // −0,004 under "0.0000;(0.00)" stays "(0,00)", because the positive section would show 0,0040.
    if (zi == 2 || zf.IsZero()) {
      s = zs;
      f = zf;
      showMinus = true;
    }
  }
  return Render(s, f, showMinus);
}

}  // namespace

String FormatFloat(std::string_view pattern, double v) {
  if (!std::isfinite(v)) return NonFinite(v);
  return FormatDecimal(pattern, detail::FromDouble(v));
}

String FormatCurr(std::string_view pattern, Currency v) {
  // The Currency goes in as its integer units with four decimal places, never through a double.
  return FormatDecimal(pattern, detail::FromScaledInt(v.Units(), 4));
}

// ---------------------------------------------------------------- Currency

namespace {

// Currency units are ten-thousandths of the value.
constexpr int64_t kScale = 10000;

// Products of two four-decimal values need more than 64 bits before rescaling.
__extension__ typedef __int128 Wide;

[[noreturn]] void CurrencyOverflow(const String& text) {
  throw EConvertError("Valor '" + text + "' fora da faixa do tipo Currency");
}

// Rounds to four decimals and joins the integer and fraction digits into one unit count: 12,34567
// gives "12" and "3457", so 123457 units. A magnitude above int64's maximum raises with
// textForError.
Currency FromDecimal(const Decimal& d, const String& textForError) {
  Fixed f = detail::RoundTo(d, 4);
  String all = f.intPart + f.fracPart;
  uint64_t mag = 0;
  auto res = std::from_chars(all.data(), all.data() + all.size(), mag);
  if (res.ec != std::errc() || mag > uint64_t(std::numeric_limits<int64_t>::max()))
    CurrencyOverflow(textForError);
  // Negating is defined because mag is at most int64's maximum.
  return Currency::FromUnits(f.neg ? -int64_t(mag) : int64_t(mag));
}

int64_t Narrow(Wide v, const char* what) {
  // Rescaled results outside int64 raise, naming the operation.
  if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
    throw EConvertError(String("Estouro na operação com Currency (") + what + ")");
  return int64_t(v);
}

// q = p / d rounded half away from zero.
Wide DivRound(Wide p, Wide d) {
  // C++ division truncates toward zero; the quotient then moves one step away from zero when the
  // remainder is at least half the divisor. Trace −15 / 10: q −1, r 5, 2·5 ≥ 10, so −2. For 14 /
  // 10: r 4, 8 < 10, so 1.
  Wide q = p / d, r = p % d;
  if (r < 0) r = -r;
  Wide ad = d < 0 ? -d : d;
  if (2 * r >= ad) q += ((p < 0) != (d < 0)) ? -1 : 1;
  return q;
}

}  // namespace

void Currency::Estouro(const char* operacao) {
  throw EConvertError(String("Estouro na operação com Currency (") + operacao + ")");
}

Currency Currency::FromDouble(double v) {
  // NaN and infinities raise with "NAN", "INF" or "-INF" as the text. Finite values go through
  // their decimal digits, and FloatToStr(v) is the text any range error shows.
  if (!std::isfinite(v)) CurrencyOverflow(NonFinite(v));
  return FromDecimal(detail::FromDouble(v), FloatToStr(v));
}

Currency Currency::FromScaled(int64_t value, int scale) {
  // value * 10^scale, held with four decimals.
  int shift = scale + 4;
  // Each step multiplies by 10 and checks the int64 range, so overflow is caught before the cast.
  // Trace value 5, scale −2: shift 2, 500 units, i.e. 0,05. For value 12345, scale −6: shift −2,
  // DivRound by 100 gives 123 units, i.e. 0,0123.
  Wide v = value;
  if (shift >= 0) {
    for (int i = 0; i < shift; ++i) {
      v *= 10;
      if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        CurrencyOverflow(std::to_string(value) + "E" + std::to_string(scale));
    }
    return FromUnits(int64_t(v));
  }
  // |value| is below 10^19, under half of 10^20, which is the smallest divisor this case would
  // reach.
  if (shift < -19) return FromUnits(0);  // below half a unit whatever the value
  Wide div = 1;
  for (int i = 0; i < -shift; ++i) div *= 10;
  return FromUnits(int64_t(DivRound(v, div)));
}

String Currency::ToString() const {
  // Built from the integer units as decimal text with ',' as separator, with no double in between.
  return detail::PlainText(detail::FromScaledInt(units_, 4), ',');
}

Currency Currency::operator*(Currency o) const {
  // The product of two unit counts carries a factor of 10^8, so it is divided by 10^4 with
  // half-away rounding. 1,5 × 2,25 is 15000 × 22500 = 337500000, giving 33750 units, i.e. 3,375.
  Wide p = Wide(units_) * o.units_;
  return FromUnits(Narrow(DivRound(p, kScale), "multiplicação"));
}

Currency Currency::operator/(Currency o) const {
  // A zero divisor raises Exception rather than EConvertError.
  if (o.units_ == 0) throw Exception("Divisão por zero");
  // Scaling the dividend by 10^4 first keeps four decimals in the quotient: 1 / 3 is 100000000 /
  // 30000, rounded to 3333 units, i.e. 0,3333.
  Wide p = Wide(units_) * kScale;
  return FromUnits(Narrow(DivRound(p, o.units_), "divisão"));
}

namespace detail {
// Exact text route for Variant: "1234,5678" -> Currency without a double.
bool TryTextToCurrency(std::string_view s, Currency& out) {
  // Returns false when the text does not parse, but a parsed value outside the Currency range
  // raises from FromDecimal.
  Decimal d;
  if (!ParseDecimal(s, d)) return false;
  out = FromDecimal(d, String(s));
  return true;
}
}  // namespace detail


namespace {

// Rounds or cuts the shortest decimal text of v at `digits` decimals.
double DecimalCut(double v, int digits, bool roundHalfUp) {
  // Zero comes back as +0,0 even when v is −0,0; NaN and infinities are returned unchanged.
  if (!std::isfinite(v) || v == 0) return v == 0 ? 0.0 : v;
  char buf[64];
  // Shortest round-trip scientific text, so 2.675 is read as the digits 2675 rather than as its
  // binary expansion.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, size_t(r.ptr - buf));
  bool neg = s.front() == '-';
  if (neg) s.remove_prefix(1);
  size_t e = s.find('e');
  std::string mant;
  for (char c : s.substr(0, e))
    if (c != '.') mant.push_back(c);
  int exp10 = 0;
  // from_chars does not take '+', hence the skip on positive exponents.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp10);
  int point = exp10 + 1;  // v = 0.mant * 10^point
  // keep counts the mantissa digits left of the cut: for 2.675 at 2 decimals, point is 1 and keep
  // is 3.
  long keep = long(point) + digits;
  // Nothing to cut when the text already has no more decimals than asked for.
  if (keep >= long(mant.size())) return v;
  // The cut lies left of the first digit, so the value is below half a unit at that place: 0,004
  // at 1 decimal has point −2 and keep −1.
  if (keep < 0) return 0.0;
  // Ties go away from zero because the digits are a magnitude; 2.675 checks the '5' and becomes
  // 268, i.e. 2,68.
  bool up = roundHalfUp && mant[size_t(keep)] >= '5';
  std::string kept = mant.substr(0, size_t(keep));
  if (up) {
    long i = keep - 1;
    while (i >= 0 && kept[size_t(i)] == '9') kept[size_t(i--)] = '0';
    // A carry through all nines adds a leading 1 and moves the point: 9.96 at 1 decimal keeps
    // "99", carries to "100" with point 2, giving 10.
    if (i < 0) {
      kept.insert(kept.begin(), '1');
      ++point;
    } else {
      ++kept[size_t(i)];
    }
  }
  // Reached when keep is 0 and there is no rounding up, e.g. 0.4 at 0 decimals.
  if (kept.empty()) return 0.0;
  std::string text = (neg ? "-0." : "0.") + kept + "e" + std::to_string(point);
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out == 0 ? 0.0 : out;
}

}  // namespace

double RoundDecimal(double v, int digits) { return DecimalCut(v, digits, true); }
double TruncDecimal(double v, int digits) { return DecimalCut(v, digits, false); }

}  // namespace rtl
