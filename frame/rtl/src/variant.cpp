/*
 * Converts a Variant's stored value to each target type, with one switch per target over the kind.
 * Numbers become integers by rounding half to even. Text goes through the number, boolean and date
 * parsers, and decimal text reaches Currency digit for digit instead of through a double. Booleans
 * read as −1 or 0 when numeric. Bytes convert only to String, and Booleans do not convert to
 * dates; such pairs raise EConvertError naming both types.
 */
#include <cmath>
#include <limits>

#include "rtl/rtl.h"

namespace rtl {

namespace detail {
bool TryTextToCurrency(std::string_view s, Currency& out);
}

namespace {

// Names used in conversion errors; a value outside the listed kinds gives "?".
const char* KindName(Variant::Kind k) {
  switch (k) {
    case Variant::Kind::Null: return "Null";
    case Variant::Kind::Integer: return "Integer";
    case Variant::Kind::Double: return "Double";
    case Variant::Kind::Currency: return "Currency";
    case Variant::Kind::Boolean: return "Boolean";
    case Variant::Kind::String: return "String";
    case Variant::Kind::Date: return "Date";
    case Variant::Kind::Bytes: return "Bytes";
  }
  return "?";
}

[[noreturn]] void CannotConvert(Variant::Kind from, const char* to) {
  throw EConvertError(String("Não é possível converter um valor do tipo (") + KindName(from) +
                      ") para o tipo (" + to + ")");
}

// Round half to even, as the platform converts floating values to integers.
int64_t BankersRound(double v, const String& text) {
  // nearbyint in the default rounding mode rounds ties to even, so 2,5 gives 2 and 3,5 gives 4.
  // The result must lie in [−2^63, 2^63) for the int64 cast.
  double r = std::nearbyint(v);
  if (!std::isfinite(r) || r < -9.2233720368547758e18 || r >= 9.2233720368547758e18)
    throw EConvertError("'" + text + "' não é um valor inteiro válido");
  return int64_t(r);
}

int64_t BankersRound(Currency c) {
  // Whole part and remainder of the units, both truncated toward zero; an exact half moves q only
  // when q is odd. Trace 3,5 (35000 units): q 3, r 5000, so 4. For −2,5: q is −2 and stays −2.
  int64_t q = c.Units() / 10000, r = c.Units() % 10000;
  int64_t ar = r < 0 ? -r : r;
  if (ar > 5000 || (ar == 5000 && q % 2 != 0)) q += r < 0 ? -1 : 1;
  return q;
}

}  // namespace

String Variant::AsString() const {
  switch (kind()) {
    case Kind::Null: return {};
    case Kind::Integer: return IntToStr(RawInteger());
    case Kind::Double: return FloatToStr(RawDouble());
    case Kind::Currency: return RawCurrency().ToString();
    // A Boolean reads as "True"/"False" here, though it becomes −1 as a number.
    case Kind::Boolean: return RawBoolean() ? "True" : "False";
    case Kind::String: return RawString();
    case Kind::Date: return DateTimeToStr(RawDate());
    case Kind::Bytes: return RawBytes().data;
  }
  return {};
}

int64_t Variant::AsInteger() const {
  switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Integer: return RawInteger();
    // The error text for an unrepresentable double is its FloatToStr form.
    case Kind::Double: return BankersRound(RawDouble(), FloatToStr(RawDouble()));
    case Kind::Currency: return BankersRound(RawCurrency());
    case Kind::Boolean: return RawBoolean() ? -1 : 0;
    case Kind::String: {
      int64_t v;
      try {
        v = StrToInt64(RawString());
      } catch (const EConvertError&) {
        // A decimal text converts as its rounded value; anything else fails
        // with the integer message.
        double d;
        if (!TryStrToFloat(RawString(), d)) throw;
        return BankersRound(d, RawString());
      }
      return v;
    }
    // A date converts as its day serial, with the time of day rounding it to the nearest day and
    // ties going to even.
    case Kind::Date: return BankersRound(RawDate().value, FloatToStr(RawDate().value));
    case Kind::Bytes: CannotConvert(kind(), "Integer");
  }
  return 0;
}

double Variant::AsFloat() const {
  switch (kind()) {
    case Kind::Null: return 0.0;
    case Kind::Integer: return double(RawInteger());
    case Kind::Double: return RawDouble();
    case Kind::Currency: return RawCurrency().ToDouble();
    case Kind::Boolean: return RawBoolean() ? -1.0 : 0.0;
    case Kind::String: return StrToFloat(RawString());
    case Kind::Date: return RawDate().value;
    case Kind::Bytes: CannotConvert(kind(), "Double");
  }
  return 0.0;
}

Currency Variant::AsCurrency() const {
  switch (kind()) {
    case Kind::Null: return Currency();
    // FromScaled multiplies by 10^4 with an overflow check, so integers above about 9,2 × 10^14
    // raise.
    case Kind::Integer: return Currency::FromScaled(RawInteger(), 0);
    case Kind::Double: return Currency::FromDouble(RawDouble());
    case Kind::Currency: return RawCurrency();
    case Kind::Boolean: return Currency::FromScaled(RawBoolean() ? -1 : 0, 0);
    case Kind::String: {
      Currency c;
      // Decimal text becomes Currency digit for digit. Unparsable text raises with the
      // floating-point message, and a value out of range raises from FromDecimal with the Currency
      // range message.
      if (!detail::TryTextToCurrency(RawString(), c))
        throw EConvertError("'" + RawString() + "' não é um valor de ponto flutuante válido");
      return c;
    }
    case Kind::Date: return Currency::FromDouble(RawDate().value);
    case Kind::Bytes: CannotConvert(kind(), "Currency");
  }
  return Currency();
}

TDateTime Variant::AsDateTime() const {
  switch (kind()) {
    case Kind::Null: return TDateTime();
    case Kind::Integer: return TDateTime(double(RawInteger()));
    case Kind::Double: return TDateTime(RawDouble());
    case Kind::Currency: return TDateTime(RawCurrency().ToDouble());
    case Kind::String: return StrToDateTime(RawString());
    case Kind::Date: return RawDate();
    // Booleans do not convert to dates.
    case Kind::Boolean:
    case Kind::Bytes: CannotConvert(kind(), "Date");
  }
  return TDateTime();
}

bool Variant::AsBoolean() const {
  switch (kind()) {
    case Kind::Null: return false;
    case Kind::Integer: return RawInteger() != 0;
    case Kind::Double: return RawDouble() != 0.0;
    // Compared in units, so any nonzero value down to 0,0001 is true.
    case Kind::Currency: return RawCurrency().Units() != 0;
    case Kind::Boolean: return RawBoolean();
    // Only the words StrToBool knows convert; any other text raises.
    case Kind::String: return StrToBool(RawString());
    case Kind::Date: return RawDate().value != 0.0;
    case Kind::Bytes: CannotConvert(kind(), "Boolean");
  }
  return false;
}

}  // namespace rtl
