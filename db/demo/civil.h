// Calendar arithmetic for the demo data, on day numbers counted like
// TDateTime (day 0 = 30/12/1899). Kept here rather than taken from the runtime
// so the generated data depends on nothing but this code.
#pragma once

#include <cstdint>

namespace demo::civil {

struct Ymd {
  int y = 0, m = 0, d = 0;
};

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr Ymd CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = int(doy - (153 * mp + 2) / 5 + 1);
  const int m = int(mp < 10 ? mp + 3 : mp - 9);
  return Ymd{int(yoe + era * 400 + (m <= 2)), m, d};
}

constexpr int64_t kTDateTimeEpoch = DaysFromCivil(1899, 12, 30);

// A day as TDateTime counts it.
constexpr int Day(int y, int m, int d) { return int(DaysFromCivil(y, m, d) - kTDateTimeEpoch); }
constexpr Ymd ToYmd(int day) { return CivilFromDays(day + kTDateTimeEpoch); }

constexpr bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
constexpr int DaysInMonth(int y, int m) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Month arithmetic keeps the day, clamped to the target month's last day.
constexpr int AddMonths(int day, int months) {
  Ymd a = ToYmd(day);
  int index = a.y * 12 + (a.m - 1) + months;
  int y = index / 12, m = index % 12 + 1;
  int d = a.d > DaysInMonth(y, m) ? DaysInMonth(y, m) : a.d;
  return Day(y, m, d);
}

constexpr int FirstOfMonth(int day) {
  Ymd a = ToYmd(day);
  return Day(a.y, a.m, 1);
}
constexpr int LastOfMonth(int day) {
  Ymd a = ToYmd(day);
  return Day(a.y, a.m, DaysInMonth(a.y, a.m));
}
// Day d of the month of `day`, clamped to the month's length.
constexpr int DayOfMonth(int day, int d) {
  Ymd a = ToYmd(day);
  return Day(a.y, a.m, d > DaysInMonth(a.y, a.m) ? DaysInMonth(a.y, a.m) : d);
}

static_assert(Day(1899, 12, 30) == 0);
static_assert(Day(1900, 1, 1) == 2);
static_assert(ToYmd(Day(2026, 2, 28)).d == 28);
static_assert(AddMonths(Day(2026, 1, 31), 1) == Day(2026, 2, 28));

}  // namespace demo::civil
