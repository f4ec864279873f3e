// printf-like Format with widths and precisions counted in characters.
#include <cmath>

#include "decimal.h"
#include "rtl/rtl.h"

namespace rtl {

namespace {

// The one error for any bad specifier, missing argument or argument of the wrong kind.
[[noreturn]] void Bad(std::string_view specifier) {
  throw EConvertError("Formato '" + String(specifier) + "' inválido ou incompatível com o argumento");
}

// Inserts '.' every three digits from the right: "1234567" becomes "1.234.567".
String GroupThousands(const String& intPart) {
  String out;
  const int len = int(intPart.size());
  for (int j = 0; j < len; ++j) {
    out.push_back(intPart[size_t(j)]);
    int fromRight = len - 1 - j;
    if (fromRight > 0 && fromRight % 3 == 0) out.push_back('.');
  }
  return out;
}

// Rounds the decimal digits of v rather than its binary value, and writes ',' before the fraction.
String Fixed(double v, int prec, bool group, std::string_view specifier) {
  if (!std::isfinite(v)) Bad(specifier);
  detail::Fixed f = detail::RoundTo(detail::FromDouble(v), prec);
  String ip = f.intPart.empty() ? "0" : f.intPart;
  String out = f.neg ? "-" : "";
  out += group ? GroupThousands(ip) : ip;
  if (prec > 0) out += "," + f.fracPart;
  return out;
}

}  // namespace

// Each specifier consumes the next argument in order; arguments left over are ignored.
String Format(std::string_view fmt, std::initializer_list<FormatArg> args) {
  String out;
  auto next = args.begin();
  size_t i = 0;
  while (i < fmt.size()) {
    char c = fmt[i];
    if (c != '%') {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t start = i++;
    if (i < fmt.size() && fmt[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    bool left = false;
    if (i < fmt.size() && fmt[i] == '-') {
      left = true;
      ++i;
    }
    int width = 0, prec = -1;
    while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9' && width < 100000) width = width * 10 + (fmt[i++] - '0');
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      prec = 0;
      while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9' && prec < 100000) prec = prec * 10 + (fmt[i++] - '0');
    }
    if (i >= fmt.size()) Bad(fmt.substr(start));
    char type = fmt[i++];
    // Specifier letters are case-insensitive: "%D" works like "%d".
    if (type >= 'A' && type <= 'Z') type = char(type - 'A' + 'a');
    std::string_view specifier = fmt.substr(start, i - start);
    if (next == args.end()) Bad(specifier);
    const auto& arg = (next++)->v;

    String text;
    switch (type) {
      case 'd':
      case 'u':
      case 'x': {
        if (!std::holds_alternative<int64_t>(arg)) Bad(specifier);
        int64_t v = std::get<int64_t>(arg);
        uint64_t mag = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
        String digits;
        if (type == 'x') {
          static const char* hex = "0123456789ABCDEF";
          // The hex digits come from the unsigned bits of v, and no sign is ever added.
          uint64_t u = uint64_t(v);
          do {
            digits.insert(digits.begin(), hex[u & 15]);
            u >>= 4;
          } while (u);
        } else {
          digits = std::to_string(mag);
        }
        // Precision is the minimum number of digits.
        if (prec > int(digits.size())) digits.insert(0, size_t(prec - int(digits.size())), '0');
        text = (v < 0 && type != 'x' ? "-" : "") + digits;
        break;
      }
      case 'f':
      case 'n': {
        if (!std::holds_alternative<double>(arg)) Bad(specifier);
        // The precision defaults to 2 and is capped at 18; 'n' also groups thousands.
        text = Fixed(std::get<double>(arg), prec < 0 ? 2 : std::min(prec, 18), type == 'n', specifier);
        break;
      }
      case 's': {
        if (!std::holds_alternative<String>(arg)) Bad(specifier);
        const String& s = std::get<String>(arg);
        // A precision keeps at most that many leading characters of the string.
        text = prec >= 0 ? Copy(s, 1, prec) : s;
        break;
      }
      default:
        Bad(specifier);
    }
    // Right-aligned unless '-' was given; text already at least width characters long stays as it
    // is.
    out += left ? PadRight(text, width) : PadLeft(text, width);
  }
  return out;
}

}  // namespace rtl
