// Decimal digit strings used by every number format, so that rounding works on
// the value as it reads (2.675 is "2.675", not 2.67499999...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl::detail {

// value = (neg ? -1 : 1) * 0.d1d2d3... * 10^point; digits has no leading or
// trailing zeros, and is empty for zero.
struct Decimal {
  bool neg = false;
  std::string digits;
  int point = 0;
};

// Shortest decimal form that reads back as v (v must be finite).
Decimal FromDouble(double v);
// Exact value of units / 10^scaleDigits.
Decimal FromScaledInt(int64_t units, int scaleDigits);

// A decimal rounded half away from zero to a fixed number of fraction digits.
struct Fixed {
  bool neg = false;      // never set when the rounded value is zero
  std::string intPart;   // no leading zeros; empty when the integer part is 0
  std::string fracPart;  // exactly the requested number of digits
  bool IsZero() const;
};
Fixed RoundTo(const Decimal& d, int fracDigits);

// Plain text "-123,45" of a decimal with no trailing fraction zeros.
std::string PlainText(const Decimal& d, char decimalSep);

}  // namespace rtl::detail

namespace rtl::detail {

// At most n significant digits, rounded half away from zero.
Decimal RoundSignificant(const Decimal& d, int n);
// Reads "[blanks][+|-]digits[(,|.)digits][(e|E)[+|-]digits][blanks]" with at
// least one digit in the mantissa. False when the text is anything else.
bool ParseDecimal(std::string_view s, Decimal& out);
// Nearest double of a decimal (correctly rounded); false when out of range.
bool ToDouble(const Decimal& d, double& out);

}  // namespace rtl::detail
