// Calendar of the demo data. The generator counts days as whole TDateTime
// values (day 0 = 30/12/1899) held in an int; the arithmetic itself is the
// runtime's, so the demo's dates follow the same rules as the reports'.
//
// Keep these calls out of namespace-scope initialisers: the runtime sets up
// its calendar constants during static initialisation, and the order of that
// against another file's is not fixed.
#pragma once

#include <algorithm>

#include "rtl/rtl.h"

namespace demo::civil {

struct Ymd {
  int y = 0, m = 0, d = 0;
};

// The day number of a valid date; an invalid one raises rtl::EConvertError.
inline int Day(int y, int m, int d) { return int(rtl::EncodeDate(y, m, d).value); }

inline Ymd ToYmd(int day) {
  Ymd a;
  rtl::DecodeDate(rtl::TDateTime(day), a.y, a.m, a.d);
  return a;
}

// Month arithmetic keeps the day, clamped to the target month's last day.
inline int AddMonths(int day, int months) { return int(rtl::IncMonth(rtl::TDateTime(day), months).value); }

inline int FirstOfMonth(int day) { return int(rtl::StartOfTheMonth(rtl::TDateTime(day)).value); }
inline int LastOfMonth(int day) { return int(rtl::DateOf(rtl::EndOfTheMonth(rtl::TDateTime(day))).value); }

// Day d of the month of `day`, clamped to the month's length.
inline int DayOfMonth(int day, int d) {
  const Ymd a = ToYmd(day);
  return Day(a.y, a.m, std::min(d, rtl::DaysInAMonth(a.y, a.m)));
}

}  // namespace demo::civil
