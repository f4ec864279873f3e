/*
 * Turns Variant values into SQL literal text, either checked against a field type (ValorParaSQL)
 * or by the value's own kind (ValorParaFiltro), and gathers small numeric, rounding and string
 * helpers. Typed conversion sends integer fields through a strict check that rejects fractions,
 * dates and binary values. Date fields go through day-serial or text parsing, and money is written
 * from its ten-thousandths unit count without trailing zeros. Failures raise rtl::EConvertError or
 * rtl::Exception quoting the offending text; the *Def readers fall back to a default instead.
 */
#include "data/nutil.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace data {

namespace {

using K = Variant::Kind;

String IntLiteral(int64_t v) { return std::to_string(v); }

// Infinities and NaN have no SQL literal, so they raise; zero, negative zero included, is written
// as plain 0.
String DoubleLiteral(double d) {
  if (!std::isfinite(d)) throw rtl::EConvertError("'" + rtl::FloatToStr(d) + "' não é um número válido para SQL");
  if (d == 0) return "0";
  char buf[400];
  // Fixed notation never uses an exponent, and 400 bytes holds the widest finite double written
  // this way.
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  return String(buf, r.ptr);
}

String CurrencyLiteral(Currency c) {
  int64_t u = c.Units();
  // The magnitude is taken in unsigned arithmetic so the most negative unit count negates without
  // overflow.
  uint64_t a = u < 0 ? 0 - static_cast<uint64_t>(u) : static_cast<uint64_t>(u);
  String s = u < 0 ? "-" : "";
  s += std::to_string(a / 10000);
  // Units are ten-thousandths: 10500 gives 1 and a fraction of 500, written .0500 then trimmed to
  // .05, so the literal is 1.05; -12345 gives -1.2345.
  unsigned frac = unsigned(a % 10000);
  if (frac) {
    char buf[8];
    std::snprintf(buf, sizeof buf, ".%04u", frac);
    String f(buf);
    while (f.back() == '0') f.pop_back();
    s += f;
  }
  return s;
}

String DateLiteral(TDateTime d, bool withTime) {
  int y, m, day, h, mi, s, ms;
  rtl::DecodeDate(d, y, m, day);
  rtl::DecodeTime(d, h, mi, s, ms);
  char buf[48];
  // A request without time, or a value exactly at midnight, yields a date-only literal;
  // milliseconds are written only when non-zero.
  if (!withTime || (h == 0 && mi == 0 && s == 0 && ms == 0))
    std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d'", y, m, day);
  else if (ms == 0)
    std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d %02d:%02d:%02d'", y, m, day, h, mi, s);
  else
    std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d %02d:%02d:%02d.%03d'", y, m, day, h, mi, s, ms);
  return buf;
}

String TextLiteral(std::string_view s) {
  String out;
  out.reserve(s.size() + 2);
  out.push_back('\'');
  for (char c : s) {
    out.push_back(c);
    // Each single quote is doubled, so D'Ávila becomes 'D''Ávila'.
    if (c == '\'') out.push_back('\'');
  }
  out.push_back('\'');
  return out;
}

[[noreturn]] void NotInteger(const String& text) {
  throw rtl::EConvertError("'" + text + "' não é um valor inteiro válido");
}

String StrictInteger(const Variant& v) {
  switch (v.kind()) {
    case K::Integer:
      return IntLiteral(v.RawInteger());
    case K::Boolean:
      return v.RawBoolean() ? "1" : "0";
    case K::Double: {
      double d = v.RawDouble();
      // 9.2e18 stays below the int64 maximum, so the cast that follows cannot overflow; 3.0 passes
      // and 3.5 raises.
      if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.2e18) NotInteger(rtl::FloatToStr(d));
      return IntLiteral(static_cast<int64_t>(d));
    }
    case K::Currency: {
      Currency c = v.RawCurrency();
      // Only whole amounts pass: 70000 units is 7, while 70001 raises.
      if (c.Units() % 10000 != 0) NotInteger(c.ToString());
      return IntLiteral(c.Units() / 10000);
    }
    case K::String:
      return IntLiteral(rtl::StrToInt64(v.RawString()));  // strict; raises naming the text
    case K::Date:
    case K::Bytes:
      // NotInteger never returns, so these cases do not reach the Null case below.
      NotInteger(v.kind() == K::Date ? rtl::DateTimeToStr(v.RawDate()) : String("(binário)"));
    case K::Null:
      break;
  }
  return "NULL";
}

String StrictDate(const Variant& v, TFieldType type) {
  TDateTime d;
  switch (v.kind()) {
    case K::Date: d = v.RawDate(); break;
    // Numbers are taken as TDateTime day serials.
    case K::Integer: d = TDateTime(double(v.RawInteger())); break;
    case K::Double: d = TDateTime(v.RawDouble()); break;
    case K::Currency: d = TDateTime(v.RawCurrency().ToDouble()); break;
    case K::String:
      d = type == TFieldType::ftDate ? rtl::StrToDate(v.RawString()) : rtl::StrToDateTime(v.RawString());
      break;
    default:
      throw rtl::EConvertError("'" + v.AsString() + "' não é uma data válida");
  }
  // Date fields drop the fraction of the day.
  if (type == TFieldType::ftDate) d = TDateTime(std::trunc(d.value));
  // Time fields are written as hh:mm:ss only; the day part and the milliseconds are dropped.
  if (type == TFieldType::ftTime) {
    int h, mi, sec, ms;
    rtl::DecodeTime(d, h, mi, sec, ms);
    char buf[24];
    std::snprintf(buf, sizeof buf, "'%02d:%02d:%02d'", h, mi, sec);
    return buf;
  }
  return DateLiteral(d, type != TFieldType::ftDate);
}

String UntypedLiteral(const Variant& v) {
  switch (v.kind()) {
    case K::Null: return "NULL";
    case K::Integer: return IntLiteral(v.RawInteger());
    case K::Double: return DoubleLiteral(v.RawDouble());
    case K::Currency: return CurrencyLiteral(v.RawCurrency());
    case K::Boolean: return v.RawBoolean() ? "1" : "0";
    case K::String: return TextLiteral(v.RawString());
    case K::Date: return DateLiteral(v.RawDate(), true);
    case K::Bytes: break;
  }
  throw rtl::Exception("Um valor binário não pode ser escrito como literal SQL.");
}

bool BlankText(const Variant& v) { return v.kind() == K::String && rtl::Trim(v.RawString()).empty(); }

}  // namespace

String ValorParaSQL(const Variant& v, TFieldType type) {
  // Binary values are refused for every field type, before the type is looked at.
  if (v.kind() == K::Bytes) throw rtl::Exception("Um valor binário não pode ser escrito como literal SQL.");
  switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      // Null reaches StrictInteger, which writes NULL for it.
      return StrictInteger(v);
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
    case TFieldType::ftTime:
      if (v.IsNull()) return "NULL";
      return StrictDate(v, type);
    case TFieldType::ftFloat:
      if (v.IsNull()) return "NULL";
      return DoubleLiteral(v.kind() == K::String ? rtl::StrToFloat(v.RawString()) : v.AsFloat());
    case TFieldType::ftCurrency:
    case TFieldType::ftFMTBcd:
      if (v.IsNull()) return "NULL";
      // Money given as text passes through a double before becoming units.
      if (v.kind() == K::String) return CurrencyLiteral(Currency::FromDouble(rtl::StrToFloat(v.RawString())));
      return CurrencyLiteral(v.AsCurrency());
    case TFieldType::ftString:
    case TFieldType::ftMemo:
      if (v.IsNull()) return "NULL";
      return TextLiteral(v.AsString());
    default:
      return UntypedLiteral(v);
  }
}

String ValorParaFiltro(const Variant& v) { return UntypedLiteral(v); }

double RoundValor(double v, int digits) { return rtl::RoundDecimal(v, digits); }

Currency RoundValor(Currency v, int digits) {
  if (digits >= 4) return v;
  int64_t factor = 1;
  // Each digit below four multiplies the factor by ten; the bound keeps negative digit counts from
  // overflowing it.
  for (int i = digits; i < 4 && factor < 1000000000000000000LL; ++i) factor *= 10;
  int64_t u = v.Units(), q = u / factor, r = u % factor;
  // Rounds half away from zero. With digits 2 the factor is 100, and 12350 units (1.2350) gives q
  // 123 and r 50; since 50 >= 100 - 50, q becomes 124 and the result is 1.24.
  if (r != 0 && (r < 0 ? -r : r) >= factor - (r < 0 ? -r : r)) q += (u < 0 ? -1 : 1);
  return Currency::FromUnits(q) * factor;
}

double TruncateValor(double v, int digits) { return rtl::TruncDecimal(v, digits); }

// A zero divisor yields 0 rather than an infinity or NaN.
double Dividir(double a, double b) { return b == 0 ? 0.0 : a / b; }

String PadCharRight(const String& s, int length, std::string_view ch) { return rtl::PadRight(s, length, ch); }

int VarToIntDef(const Variant& v, int def) {
  // Null, blank text and binary values give the default without attempting a conversion.
  if (v.IsNull() || BlankText(v) || v.kind() == K::Bytes) return def;
  try {
    int64_t r = v.AsInteger();
    // Values outside int's range give the default instead of being truncated.
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return def;
    return int(r);
  } catch (const rtl::Exception&) {
    return def;
  }
}

double VarToFloatDef(const Variant& v, double def) {
  if (v.IsNull() || BlankText(v) || v.kind() == K::Bytes) return def;
  try {
    return v.AsFloat();
  } catch (const rtl::Exception&) {
    return def;
  }
}

String TemDados(const String& before, const String& value, const String& after) {
  // An empty value drops the wrappers too, so callers can build optional clauses.
  if (value.empty()) return String();
  return before + value + after;
}

// The separator goes only between items; the last parameter is not used.
void Add(String& s, const String& value, const String& separator, bool) {
  if (s.empty())
    s = value;
  else
    s += separator + value;
}

TDateTime Now() { return rtl::Now(); }

}  // namespace data
