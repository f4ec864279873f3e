#include "decimal.h"

#include <charconv>
#include <cstdlib>

namespace rtl::detail {

namespace {

// All zeros become the canonical zero, sign cleared; otherwise leading zeros move the point:
// "00123" with point 5 becomes "123" with point 3.
void Normalize(Decimal& d) {
  size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.point = 0;
    d.neg = false;
    return;
  }
  d.digits.erase(0, first);
  d.point -= int(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

}  // namespace

Decimal FromDouble(double v) {
  Decimal d;
  char buf[64];
  // Scientific to_chars gives the shortest round-trip digits: 2.675 becomes "2.675e+00", digits
  // "2675" and point 0+1 = 1.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, size_t(res.ptr - buf));
  size_t i = 0;
  if (s[i] == '-') {
    d.neg = true;
    ++i;
  }
  size_t e = s.find('e');
  for (; i < e; ++i)
    if (s[i] != '.') d.digits.push_back(s[i]);
  int exp = std::atoi(std::string(s.substr(e + 1)).c_str());
  d.point = exp + 1;
  Normalize(d);
  return d;
}

// Units -12345 with scale 2 give digits "12345" and point 5-2 = 3, that is -123.45.
Decimal FromScaledInt(int64_t units, int scaleDigits) {
  Decimal d;
  d.neg = units < 0;
  // Magnitude through unsigned so that INT64_MIN is safe.
  uint64_t mag = d.neg ? uint64_t(0) - uint64_t(units) : uint64_t(units);
  d.digits = std::to_string(mag);
  d.point = int(d.digits.size()) - scaleDigits;
  Normalize(d);
  return d;
}

bool Fixed::IsZero() const {
  return intPart.find_first_not_of('0') == std::string::npos &&
         fracPart.find_first_not_of('0') == std::string::npos;
}

Fixed RoundTo(const Decimal& d, int fracDigits) {
  if (fracDigits < 0) fracDigits = 0;
  // Digits kept: everything down to 10^-fracDigits.
  int keep = d.point + fracDigits;
  std::string kept;
  bool roundUp = false;
  if (keep >= int(d.digits.size())) {
    kept = d.digits + std::string(size_t(keep - int(d.digits.size())), '0');
  } else if (keep >= 0) {
    kept = d.digits.substr(0, size_t(keep));
    roundUp = d.digits[size_t(keep)] >= '5';
  }
  // keep < 0: the value is below half of the last kept unit; kept stays empty.
  if (roundUp) {
    int i = int(kept.size()) - 1;
    while (i >= 0 && kept[size_t(i)] == '9') kept[size_t(i--)] = '0';
    if (i >= 0)
      ++kept[size_t(i)];
    else
      kept.insert(kept.begin(), '1');
  }
  // kept now holds the digits of the value * 10^fracDigits.
  if (int(kept.size()) < fracDigits) kept.insert(0, size_t(fracDigits - int(kept.size())), '0');
  Fixed f;
  size_t intLen = kept.size() - size_t(fracDigits);
  f.intPart = kept.substr(0, intLen);
  f.fracPart = kept.substr(intLen);
  size_t nz = f.intPart.find_first_not_of('0');
  f.intPart.erase(0, nz == std::string::npos ? f.intPart.size() : nz);
  // A value that rounds to zero loses its sign, so -0.001 never prints as "-0,00".
  f.neg = d.neg && !f.IsZero();
  return f;
}

// Digits "12345" with point 3 give "123,45"; point -1 gives "0,012345"; point 7 gives "1234500".
std::string PlainText(const Decimal& d, char decimalSep) {
  if (d.digits.empty()) return "0";
  std::string out;
  if (d.neg) out.push_back('-');
  int n = int(d.digits.size());
  if (d.point <= 0) {
    out += "0";
    out.push_back(decimalSep);
    out.append(size_t(-d.point), '0');
    out += d.digits;
  } else if (d.point >= n) {
    out += d.digits;
    out.append(size_t(d.point - n), '0');
  } else {
    out += d.digits.substr(0, size_t(d.point));
    out.push_back(decimalSep);
    out += d.digits.substr(size_t(d.point));
  }
  return out;
}

}  // namespace rtl::detail

namespace rtl::detail {

// A carry past the first digit adds a digit and moves the point: 9.96 to two digits carries "99"
// to "100", point 2, and Normalize trims it to "1", which is 10.
Decimal RoundSignificant(const Decimal& d, int n) {
  if (int(d.digits.size()) <= n) return d;
  Decimal r = d;
  bool up = r.digits[size_t(n)] >= '5';
  r.digits.resize(size_t(n));
  if (up) {
    int i = n - 1;
    while (i >= 0 && r.digits[size_t(i)] == '9') r.digits[size_t(i--)] = '0';
    if (i >= 0) {
      ++r.digits[size_t(i)];
    } else {
      r.digits.insert(r.digits.begin(), '1');
      ++r.point;
    }
  }
  Normalize(r);
  r.neg = d.neg && !r.digits.empty();
  return r;
}

bool ParseDecimal(std::string_view s, Decimal& out) {
  size_t i = 0, n = s.size();
  auto blank = [&](size_t k) { return (unsigned char)s[k] <= ' '; };
  while (i < n && blank(i)) ++i;
  while (n > i && blank(n - 1)) --n;
  Decimal d;
  // The sign is optional; ',' or '.' is taken as the separator, only the first one.
  if (i < n && (s[i] == '+' || s[i] == '-')) d.neg = s[i++] == '-';
  int intDigits = 0;
  bool sawDigit = false, sawSep = false;
  for (; i < n; ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      d.digits.push_back(c);
      sawDigit = true;
      if (!sawSep) ++intDigits;
    } else if ((c == ',' || c == '.') && !sawSep) {
      sawSep = true;
    } else {
      break;
    }
  }
  if (!sawDigit) return false;
  long exp = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool eneg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    if (i >= n) return false;
    for (; i < n; ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      // Accumulation stops past 100000 while the rest of the digits are still read, so a huge
      // exponent cannot overflow exp.
      if (exp < 100000) exp = exp * 10 + (s[i] - '0');
    }
    if (eneg) exp = -exp;
  }
  if (i != n) return false;
  d.point = intDigits + int(exp);
  Normalize(d);
  out = d;
  return true;
}

bool ToDouble(const Decimal& d, double& out) {
  if (d.digits.empty()) {
    out = 0.0;
    return true;
  }
  // Builds "0.<digits>e<point>", which matches the Decimal form exactly, for from_chars.
  std::string t = (d.neg ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
  double v = 0;
  auto res = std::from_chars(t.data(), t.data() + t.size(), v);
  // A negative point points to a tiny value, read as zero; otherwise the error is an overflow.
  if (res.ec != std::errc()) {
    // Underflow reads as zero; overflow is not a number we can hold.
    if (d.point < 0) {
      out = 0.0;
      return true;
    }
    return false;
  }
  out = v;
  return true;
}

}  // namespace rtl::detail
