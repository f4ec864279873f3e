// TDateTime: days since 30/12/1899 with the time of day as the fraction.
// Every computation splits the value into a whole day and milliseconds of the
// day, rounded to the millisecond, so 23:59:59.999 never turns into the next
// day by binary drift and the date and time parts always agree.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "rtl/rtl.h"

namespace rtl {

namespace {

// Milliseconds in one day (24*60*60*1000), the unit of every day/time split below.
constexpr int64_t kMsPerDay = 86400000;

// Days from 01/01/1970 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Shifts the year to start in March, which puts 29 February at the end of the counted year;
  // January and February become months 10 and 11 of the year before. Trace 01/01/1970: y=1969, era
  // 4, yoe 369, doy 306, doe 135080, and 4*146097+135080-719468 = 0.
  y -= m <= 2;
  // An era is a 400-year cycle of 146097 days; subtracting 399 first makes the division round down
  // for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil. Trace z=0: z=719468, era 4, doe 135080, yoe 369, doy 306, mp 10, so
// d=1, m=1 and y=369+1600+1=1970.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

// Day number of 30/12/1899 counted from 01/01/1970 (-25569); subtracting it turns a 1970-based
// count into a TDateTime day number.
const int64_t kEpoch = DaysFromCivil(1899, 12, 30);
// Whole day numbers of 01/01/0001 and 31/12/9999, the calendar's ends.
const int64_t kFirstDay = DaysFromCivil(1, 1, 1) - kEpoch;
const int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kEpoch;

// Only the direction matters: any day above kLastDay gets the "after" message and everything else
// the "before" one, so callers pass kLastDay+1 or kFirstDay-1 to choose it.
[[noreturn]] void OutOfCalendar(int64_t day) {
  if (day > kLastDay) throw ERangeError("Data além de 31/12/9999: o cálculo de datas não vai além desse dia.");
  throw ERangeError("Data antes de 01/01/0001: o cálculo de datas não vai aquém desse dia.");
}

// The rounded form that every computation in this file works on.
struct Parts {
  int64_t day;  // whole days from 30/12/1899 (the integral part of the value)
  int64_t ms;   // milliseconds of the day, 0 .. kMsPerDay-1
};

// Values beyond 3.0e6 in magnitude or not finite get the conversion error; finite values between
// the calendar's ends and that bound pass here and get the range error further down instead.
Parts Split(TDateTime t) {
  double v = t.value;
  // Far outside years 1..9999 (or not a number): not a date at all.
  if (!std::isfinite(v) || std::fabs(v) > 3.0e6)
    throw EConvertError("'" + FloatToStr(v) + "' não é uma data válida");
  double ip = std::trunc(v);
  // The fraction is taken as an absolute value because it counts forward from midnight on both
  // sides of day 0: -1.25 gives day -1 and llround(0.25*86400000) = 21600000 ms, which is 06:00.
  Parts p{int64_t(ip), std::llround(std::fabs(v - ip) * double(kMsPerDay))};
  // A fraction that rounds to a full day carries one day in the direction of the value's sign,
  // keeping ms within 0..kMsPerDay-1.
  if (p.ms >= kMsPerDay) {
    p.ms -= kMsPerDay;
    p.day += v < 0 ? -1 : 1;
  }
  // Checked after the carry, since the carry can step one day past either end.
  if (p.day < kFirstDay || p.day > kLastDay) OutOfCalendar(p.day);
  return p;
}

// Before 30/12/1899 the fraction still counts forward from midnight, so the
// time is subtracted from the (negative) day number.
TDateTime Join(int64_t day, int64_t ms) {
  // Rejects days outside 01/01/0001..31/12/9999 before building the value.
  if (day < kFirstDay || day > kLastDay) OutOfCalendar(day);
  double frac = double(ms) / double(kMsPerDay);
  // Mirror of Split: day -1 with 21600000 ms gives -1 - 0.25 = -1.25.
  return TDateTime(day < 0 ? double(day) - frac : double(day) + frac);
}

int64_t Timeline(TDateTime t) {
  Parts p = Split(t);
  return p.day * kMsPerDay + p.ms;
}

// Converts a TDateTime day number back to a 1970-based count for CivilFromDays.
void DecodeDay(int64_t day, int& y, int& m, int& d) { CivilFromDays(day + kEpoch, y, m, d); }

// Zero-pads to at least two characters; longer numbers are kept whole.
String Two(int v) {
  String s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Zero-pads to width characters, e.g. Pad(5, 4) is "0005".
String Pad(int v, size_t width) {
  String s = std::to_string(v);
  return s.size() < width ? String(width - s.size(), '0') + s : s;
}

// Indexed by month-1, as LongMonthName, ShortMonthName and Append do.
const char* const kLongMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                   "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
// Sunday first, matching DayOfWeek's 1 = Sunday, so Append indexes with DayOfWeek(d) - 1.
const char* const kLongDays[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feira", "sexta-feira",   "sábado"};
const char* const kShortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

}  // namespace

// ---------------------------------------------------------------- calendar

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Returns 0 for a month outside 1..12, so a day check against it always fails.
int DaysInAMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Validates every field before any arithmetic; the result is a whole number, that day at midnight.
bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
    return false;
  out = TDateTime(double(DaysFromCivil(year, month, day) - kEpoch));
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime t;
  if (!TryEncodeDate(year, month, day, t))
    throw EConvertError("Data inválida: dia " + std::to_string(day) + ", mês " + std::to_string(month) +
                        ", ano " + std::to_string(year));
  return t;
}

// Yields only the fraction with day 0: 12:00:00.000 is 43200000/86400000 = 0.5.
TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
    throw EConvertError("Hora inválida: " + std::to_string(hour) + ":" + std::to_string(min) + ":" +
                        std::to_string(sec) + "." + std::to_string(msec));
  return TDateTime(double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / double(kMsPerDay));
}

void DecodeDate(TDateTime d, int& year, int& month, int& day) { DecodeDay(Split(d).day, year, month, day); }

// Peels units off the millisecond count: 45296789 gives 789 ms, 56 s, 34 min and hour 12.
void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec) {
  int64_t ms = Split(d).ms;
  msec = int(ms % 1000);
  ms /= 1000;
  sec = int(ms % 60);
  ms /= 60;
  min = int(ms % 60);
  hour = int(ms / 60);
}

// YearOf, MonthOf and DayOf each decode the whole date and return one field.
int YearOf(TDateTime d) {
  int y, m, dd;
  DecodeDate(d, y, m, dd);
  return y;
}

int MonthOf(TDateTime d) {
  int y, m, dd;
  DecodeDate(d, y, m, dd);
  return m;
}

int DayOf(TDateTime d) {
  int y, m, dd;
  DecodeDate(d, y, m, dd);
  return dd;
}

int DayOfWeek(TDateTime d) {
  // 30/12/1899 (day 0) was a Saturday.
  int64_t day = Split(d).day;
  // Adding 7 keeps a negative remainder non-negative and 6 aligns day 0 with Saturday: day 0 gives
  // 6%7+1 = 7, day -1 gives 12%7+1 = 6 (Friday).
  return int(((day % 7) + 7 + 6) % 7) + 1;
}

// Midnight of the same day; Join with 0 ms keeps negative days whole.
TDateTime DateOf(TDateTime d) { return Join(Split(d).day, 0); }

TDateTime Now() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t tt = system_clock::to_time_t(now);
  std::tm tm{};
  // Breaks the time into local-time fields.
  localtime_r(&tt, &tm);
  // The milliseconds come from the same time point as tt, so date, seconds and milliseconds agree.
  int ms = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  TDateTime day = EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  // A leap second (tm_sec 60) is clamped to 59, which EncodeTime would otherwise reject.
  TDateTime time = EncodeTime(tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59), ms);
  // The date is a whole number and the time a fraction in [0,1), so their sum is the moment.
  return TDateTime(day.value + time.value);
}

TDateTime Date() { return DateOf(Now()); }

// Counts months as year*12 + month-1, shifts that count, then rebuilds year and month while
// keeping the time of day.
TDateTime IncMonth(TDateTime d, int months) {
  Parts p = Split(d);
  int y, m, dd;
  DecodeDay(p.day, y, m, dd);
  int64_t total = int64_t(y) * 12 + (m - 1) + months;
  // Rounds the division down for a negative total so the month stays within 0..11.
  int ny = int(total >= 0 ? total / 12 : (total - 11) / 12);
  // Trace 31/01/2024 plus 1 month: total 24289, ny 2024, nm 2, and nd = min(31, 29) gives
  // 29/02/2024.
  int nm = int(total - int64_t(ny) * 12) + 1;
  // Years outside 1..9999 get the range error before EncodeDate can throw its conversion error.
  if (ny > 9999) OutOfCalendar(kLastDay + 1);
  if (ny < 1) OutOfCalendar(kFirstDay - 1);
  int nd = std::min(dd, DaysInAMonth(ny, nm));
  TDateTime date = EncodeDate(ny, nm, nd);
  // EncodeDate returns a whole number, so the cast loses nothing, and Join adds back the original
  // milliseconds.
  return Join(int64_t(date.value), p.ms);
}

// Goes through operator+, so the calendar range check applies.
TDateTime IncDay(TDateTime d, int days) { return d + double(days); }

TDateTime TDateTime::operator+(double days) const {
  const TDateTime t(value + days);
  // Day numbers truncate toward zero, so the calendar spans the open range
  // (first day - 1, last day + 1).
  if (t.value >= double(kLastDay + 1)) OutOfCalendar(kLastDay + 1);
  if (t.value <= double(kFirstDay - 1)) OutOfCalendar(kFirstDay - 1);
  // Comparisons with NaN are false, so NaN passes both checks above; Split throws the conversion
  // error for it.
  Split(t);  // not a number: the conversion error
  return t;
}
TDateTime TDateTime::operator-(double days) const { return *this + -days; }

// Through IncMonth's clamp, 29/02/2024 plus one year gives 28/02/2025.
TDateTime IncYear(TDateTime d, int years) { return IncMonth(d, years * 12); }

// Midnight of day 1; the time of day is dropped.
TDateTime StartOfTheMonth(TDateTime d) {
  int y, m, dd;
  DecodeDate(d, y, m, dd);
  return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime d) {
  int y, m, dd;
  DecodeDate(d, y, m, dd);
  // The month's last day at 23:59:59.999.
  return Join(int64_t(EncodeDate(y, m, DaysInAMonth(y, m)).value), kMsPerDay - 1);
}

TDateTime EndOfTheDay(TDateTime d) { return Join(Split(d).day, kMsPerDay - 1); }

// Whole days of the absolute difference, times included and rounded down: 36 hours apart gives 1.
int DaysBetween(TDateTime a, TDateTime b) {
  int64_t diff = Timeline(a) - Timeline(b);
  return int((diff < 0 ? -diff : diff) / kMsPerDay);
}

int WholeMonthsBetween(TDateTime a, TDateTime b) {
  // The platform's month difference: a month is 30.4375 days (a year of
  // 365.25 days over 12), the fraction dropped.
  constexpr double kApproxDaysPerMonth = 30.4375;
  double days = std::fabs(double(Timeline(b) - Timeline(a))) / double(kMsPerDay);
  // The 1e-9 lets a quotient that falls a hair below a whole number through binary division still
  // count that month; 365.25 days give 12.
  return int(std::trunc(days / kApproxDaysPerMonth + 1e-9));
}

// ---------------------------------------------------------------- texts

String LongMonthName(int month) { return month >= 1 && month <= 12 ? kLongMonths[month - 1] : ""; }
// Both name functions return an empty string for a month outside 1..12.
String ShortMonthName(int month) { return month >= 1 && month <= 12 ? kShortMonths[month - 1] : ""; }

// Day and month take two digits and the year four, so year 5 prints as "0005".
String DateToStr(TDateTime d) {
  int y, m, dd;
  DecodeDate(d, y, m, dd);
  return Two(dd) + "/" + Two(m) + "/" + Pad(y, 4);
}

// The time appears only when it is not exactly midnight, without milliseconds.
String DateTimeToStr(TDateTime d) {
  Parts p = Split(d);
  String s = DateToStr(d);
  if (p.ms == 0) return s;
  int h, n, sec, ms;
  DecodeTime(d, h, n, sec, ms);
  return s + " " + Two(h) + ":" + Two(n) + ":" + Two(sec);
}

namespace {

// Lowercases ASCII letters only; every other byte passes through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The word must be given in lower case; at must not exceed s.size(), or the unsigned subtraction
// wraps.
bool StartsWithNoCase(std::string_view s, size_t at, std::string_view word) {
  if (s.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Lower(s[at + i]) != word[i]) return false;
  return true;
}

void Append(String& out, std::string_view fmt, TDateTime d, int depth);

// Scans the whole format outside quoted text first, so that every 'h' knows whether to print the
// 12-hour clock.
bool HasAmPm(std::string_view fmt) {
  char quote = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    char c = fmt[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (StartsWithNoCase(fmt, i, "am/pm") || StartsWithNoCase(fmt, i, "a/p")) {
      return true;
    }
  }
  return false;
}

void Append(String& out, std::string_view fmt, TDateTime d, int depth) {
  // The recursive forms ("ddddd", "dddddd", "t", "c") call back with depth+1; the guard stops
  // expansion past two levels.
  if (depth > 2) return;  // nested short/long forms never go deeper
  int y, mo, dd, h, mi, s, ms;
  DecodeDate(d, y, mo, dd);
  DecodeTime(d, h, mi, s, ms);
  const bool twelve = HasAmPm(fmt);
  // Set only by an hour, and kept through '/', ':', quotes and other literals, so the "mm" in
  // "hh:mm" prints minutes.
  bool afterHour = false;
  size_t i = 0;
  // Consumes a run of one letter in either case and returns its length.
  auto run = [&](char c) {
    size_t n = 0;
    while (i + n < fmt.size() && Lower(fmt[i + n]) == c) ++n;
    i += n;
    return int(n);
  };
  while (i < fmt.size()) {
    char raw = fmt[i];
    char c = Lower(raw);
    switch (c) {
      case '"':
      case '\'': {
        // An unclosed quote copies the rest of the format; i may then pass fmt.size(), which ends
        // the loop.
        size_t end = fmt.find(raw, i + 1);
        if (end == std::string_view::npos) end = fmt.size();
        out.append(fmt.substr(i + 1, end - i - 1));
        i = end + 1;
        break;
      }
      // One or two letters print the day number, three or four the weekday name, five the short
      // date and six or more the long date.
      case 'd': {
        int n = run('d');
        if (n == 1) out += std::to_string(dd);
        else if (n == 2) out += Two(dd);
        else if (n == 3) out += kShortDays[DayOfWeek(d) - 1];
        else if (n == 4) out += kLongDays[DayOfWeek(d) - 1];
        else if (n == 5) Append(out, "dd/mm/yyyy", d, depth + 1);
        else Append(out, "dddd, d 'de' mmmm 'de' yyyy", d, depth + 1);
        afterHour = false;
        break;
      }
      case 'm': {
        int n = run('m');
        // After an hour, "m" and "mm" mean minutes; otherwise 1-2 letters give the month number, 3
        // the short name and 4 or more the long name.
        if (afterHour && n <= 2) out += n == 1 ? std::to_string(mi) : Two(mi);
        else if (n == 1) out += std::to_string(mo);
        else if (n == 2) out += Two(mo);
        else if (n == 3) out += kShortMonths[mo - 1];
        else out += kLongMonths[mo - 1];
        afterHour = false;
        break;
      }
      case 'y': {
        int n = run('y');
        // One or two letters give the last two digits, three or more the full year padded to four.
        out += n <= 2 ? Two(y % 100) : Pad(y, 4);
        afterHour = false;
        break;
      }
      case 'h': {
        int n = run('h');
        int hh = h;
        if (twelve) {
          // The 12-hour clock maps 0 and 12 to 12 and 13 to 1.
          hh = h % 12;
          if (hh == 0) hh = 12;
        }
        out += n == 1 ? std::to_string(hh) : Two(hh);
        afterHour = true;
        break;
      }
      case 'n': {
        int n = run('n');
        out += n == 1 ? std::to_string(mi) : Two(mi);
        afterHour = false;
        break;
      }
      case 's': {
        int n = run('s');
        out += n == 1 ? std::to_string(s) : Two(s);
        afterHour = false;
        break;
      }
      case 'z': {
        int n = run('z');
        // One or two letters print milliseconds unpadded, three or more pad to three digits.
        out += n < 3 ? std::to_string(ms) : Pad(ms, 3);
        afterHour = false;
        break;
      }
      case 't': {
        int n = run('t');
        // One 't' is hours and minutes, two or more add seconds.
        Append(out, n == 1 ? "hh:nn" : "hh:nn:ss", d, depth + 1);
        afterHour = false;
        break;
      }
      case 'c': {
        // Only a single 'c' is consumed per expansion, so "cc" prints twice.
        ++i;
        Append(out, "dd/mm/yyyy", d, depth + 1);
        // Like DateTimeToStr, the time is shown only when it is not exactly midnight.
        if (Split(d).ms != 0) Append(out, " hh:nn:ss", d, depth + 1);
        afterHour = false;
        break;
      }
      case 'a': {
        // The marker keeps the case written in the format: AM/PM -> "PM".
        bool pm = h >= 12;
        if (StartsWithNoCase(fmt, i, "am/pm")) {
          // Picks the "AM" or "PM" half of the format text itself, so "am/pm" prints "pm" and
          // "AM/PM" prints "PM".
          std::string_view w = fmt.substr(i + (pm ? 3 : 0), 2);
          out.append(w);
          i += 5;
        } else if (StartsWithNoCase(fmt, i, "a/p")) {
          // Prints the 'a' or the 'p' character as written in the format.
          out.push_back(fmt[i + (pm ? 2 : 0)]);
          i += 3;
        } else {
          // A lone 'a' not starting either marker is literal text.
          out.push_back(raw);
          ++i;
        }
        break;
      }
      default:
        // '/', ':' and anything else stand for themselves.
        out.push_back(raw);
        ++i;
    }
  }
}

}  // namespace

String FormatDateTime(std::string_view fmt, TDateTime d) {
  String out;
  Append(out, fmt, d, 0);
  return out;
}

// ---------------------------------------------------------------- parsing

namespace {

// Every byte up to ' ' counts as blank, control characters included.
std::string_view Stripped(std::string_view s) {
  size_t i = 0, n = s.size();
  while (i < n && (unsigned char)s[i] <= ' ') ++i;
  while (n > i && (unsigned char)s[n - 1] <= ' ') --n;
  return s.substr(i, n - i);
}

// Reads 1..maxDigits decimal digits at s[i]; false when there is none.
bool Digits(std::string_view s, size_t& i, size_t maxDigits, int& out, size_t& count) {
  count = 0;
  out = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    if (++count > maxDigits) return false;
    out = out * 10 + (s[i] - '0');
    ++i;
  }
  return count > 0;
}

// "d/m/yyyy" or "d/m/yy" at the start of s; i is left after the year.
bool ParseDatePart(std::string_view s, size_t& i, TDateTime& out) {
  int d, m, y;
  size_t n;
  if (!Digits(s, i, 2, d, n) || i >= s.size() || s[i++] != '/') return false;
  if (!Digits(s, i, 2, m, n) || i >= s.size() || s[i++] != '/') return false;
  // Three-digit years are rejected; one, two or four digits are accepted.
  if (!Digits(s, i, 4, y, n) || n == 3) return false;
  // One or two digits mean 2000 onwards: "5/3/24" is 05/03/2024, while "5/3/0024" keeps year 24.
  if (n <= 2) y += 2000;
  return TryEncodeDate(y, m, d, out);
}

// Accepts a date alone, or a date, one or more spaces and "h:m" or "h:m:s"; trailing text after
// the time fails.
bool ParseDateTime(std::string_view s, TDateTime& out) {
  s = Stripped(s);
  size_t i = 0;
  TDateTime date;
  if (!ParseDatePart(s, i, date)) return false;
  if (i == s.size()) {
    out = date;
    return true;
  }
  if (s[i] != ' ') return false;
  while (i < s.size() && s[i] == ' ') ++i;
  int h, mi, sec = 0;
  size_t n;
  if (!Digits(s, i, 2, h, n) || i >= s.size() || s[i++] != ':') return false;
  if (!Digits(s, i, 2, mi, n)) return false;
  if (i < s.size()) {
    // Seconds are optional, but once the second colon appears they must end the text.
    if (s[i++] != ':' || !Digits(s, i, 2, sec, n) || i != s.size()) return false;
  }
  // Checked here so that EncodeTime never throws; a bad time makes the parse return false.
  if (h > 23 || mi > 59 || sec > 59) return false;
  out = TDateTime(date.value + EncodeTime(h, mi, sec, 0).value);
  return true;
}

}  // namespace

// Only a date is accepted; the whole stripped text must be consumed, so any time part fails.
bool TryStrToDate(std::string_view s, TDateTime& out) {
  std::string_view t = Stripped(s);
  size_t i = 0;
  TDateTime d;
  if (!ParseDatePart(t, i, d) || i != t.size()) return false;
  out = d;
  return true;
}

TDateTime StrToDate(std::string_view s) {
  TDateTime d;
  if (!TryStrToDate(s, d)) throw EConvertError("'" + String(s) + "' não é uma data válida");
  return d;
}

// Returns def for any text TryStrToDate rejects.
TDateTime StrToDateDef(std::string_view s, TDateTime def) {
  TDateTime d;
  return TryStrToDate(s, d) ? d : def;
}

TDateTime StrToDateTime(std::string_view s) {
  TDateTime d;
  if (!ParseDateTime(s, d)) throw EConvertError("'" + String(s) + "' não é uma data e hora válida");
  return d;
}

// Returns def for any text ParseDateTime rejects.
TDateTime StrToDateTimeDef(std::string_view s, TDateTime def) {
  TDateTime d;
  return ParseDateTime(s, d) ? d : def;
}

}  // namespace rtl
