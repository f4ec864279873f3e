/*
 * Pins the date behaviour: a TDateTime counts days from 30/12/1899 with the time of day as its
 * fraction, and texts are dd/mm/yyyy with Portuguese names. The cases check encoding and calendar
 * rules, month arithmetic and whole-month spans, the limits 01/01/0001 to 31/12/9999 raised as
 * ERangeError, FormatDateTime tokens, and strict parsing with exact error messages. D builds each
 * expected value from date and time parts so that cases read as calendar dates.
 */
#include <gtest/gtest.h>

#include <functional>

#include "rtl/rtl.h"

using namespace rtl;

namespace {

// Midnight of the date plus the time of day; the time parts default to zero.
TDateTime D(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0) {
  return TDateTime(EncodeDate(y, m, d).value + EncodeTime(h, n, s, ms).value);
}

}  // namespace

TEST(Dates, SerialNumbersAndCalendar) {
  // Day 0 is 30/12/1899, so 01/01/1900 is day 2 and the serial counts real days with no
  // 29/02/1900.
  EXPECT_EQ(EncodeDate(1899, 12, 30).value, 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1).value, 2.0);
  EXPECT_EQ(EncodeDate(2026, 3, 5).value, 46086.0);
  EXPECT_EQ(DateToStr(TDateTime()), "30/12/1899");
  // Before the base day the fraction still counts forward from midnight.
  EXPECT_EQ(DateTimeToStr(TDateTime(-1.25)), "29/12/1899 06:00:00");

  // Gregorian rule: a century year is leap only when it is divisible by 400.
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2026));
  EXPECT_EQ(DaysInAMonth(2024, 2), 29);
  EXPECT_EQ(DaysInAMonth(2100, 2), 28);
  EXPECT_EQ(DaysInAMonth(2026, 4), 30);

  // DayOfWeek numbers the days from Sunday = 1 to Saturday = 7.
  EXPECT_EQ(DayOfWeek(D(2026, 3, 5)), 5);  // Thursday
  EXPECT_EQ(DayOfWeek(D(2026, 3, 8)), 1);  // Sunday
  EXPECT_EQ(DayOfWeek(TDateTime()), 7);    // Saturday

  int h, n, s, ms;
  // The 250 ms survive the trip through the day fraction unchanged.
  DecodeTime(D(2026, 3, 5, 14, 7, 9, 250), h, n, s, ms);
  EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{14, 7, 9, 250}));
  EXPECT_EQ(YearOf(D(2026, 3, 5)), 2026);
  EXPECT_EQ(MonthOf(D(2026, 3, 5)), 3);
  EXPECT_EQ(DayOf(D(2026, 3, 5)), 5);

  TDateTime t;
  // TryEncodeDate reports an impossible day with false, while EncodeDate raises an EConvertError
  // naming day, month and year.
  EXPECT_FALSE(TryEncodeDate(2026, 2, 29, t));
  try {
    EncodeDate(2026, 2, 31);
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Data inválida: dia 31, mês 2, ano 2026");
  }
  // Hours run from 0 to 23.
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
}

TEST(Dates, LastMillisecondStaysOnItsDay) {
  // EndOfTheMonth lands on 23:59:59.999 of the last day. DateTimeToStr shows no milliseconds and
  // DateOf keeps the day, so the last millisecond does not spill into March.
  TDateTime end = EndOfTheMonth(D(2024, 2, 15, 10));
  EXPECT_EQ(DateTimeToStr(end), "29/02/2024 23:59:59");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", end), "29/02/2024 23:59:59.999");
  EXPECT_EQ(DateOf(end), D(2024, 2, 29));
  EXPECT_EQ(DateToStr(EndOfTheDay(D(2026, 12, 31))), "31/12/2026");
  // StartOfTheMonth drops the time as well as moving to day 1.
  EXPECT_EQ(StartOfTheMonth(D(2026, 3, 31, 18)), D(2026, 3, 1));
  EXPECT_EQ(DateToStr(TDateTime(46086.99999999999)), "06/03/2026");  // within half a ms of midnight
}

TEST(Dates, MonthArithmetic) {
  struct Case { TDateTime from; int months; TDateTime want; };
  // IncMonth keeps the time and clamps the day to the target month's length; negative counts cross
  // year boundaries.
  const Case cases[] = {
      {D(2026, 1, 31), 1, D(2026, 2, 28)},
      {D(2024, 1, 31), 1, D(2024, 2, 29)},
      {D(2024, 2, 29), 12, D(2025, 2, 28)},
      {D(2026, 3, 31), -1, D(2026, 2, 28)},
      {D(2026, 11, 15), 3, D(2027, 2, 15)},
      {D(2026, 1, 15), -13, D(2024, 12, 15)},
      {D(2026, 1, 31, 10, 30), 1, D(2026, 2, 28, 10, 30)},
      {D(2026, 5, 10), 0, D(2026, 5, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DateTimeToStr(c.from) + " + " + std::to_string(c.months));
    EXPECT_EQ(DateTimeToStr(IncMonth(c.from, c.months)), DateTimeToStr(c.want));
  }
  EXPECT_EQ(IncYear(D(2024, 2, 29)), D(2025, 2, 28));
  EXPECT_EQ(IncDay(D(2026, 2, 28), 1), D(2026, 3, 1));

  struct Span { TDateTime a, b; int months; };
  // A month is 30.4375 days, the fraction dropped.
  const Span spans[] = {
      {D(2026, 1, 15), D(2026, 3, 14), 1},  {D(2026, 1, 15), D(2026, 3, 15), 1},
      {D(2026, 3, 15), D(2026, 1, 15), 1},  {D(2026, 1, 31), D(2026, 2, 28), 0},
      {D(2025, 1, 1), D(2025, 2, 1), 1},    {D(2025, 1, 1), D(2025, 1, 31), 0},
      {D(2024, 1, 1), D(2025, 2, 1), 13},   {D(2024, 1, 1), D(2025, 1, 1), 12},
      {D(2026, 1, 15, 12), D(2026, 2, 15, 11), 1}, {D(2026, 5, 5), D(2026, 5, 5), 0},
  };
  // Traces: 15/01 to 14/03 is 58 days, and 58 / 30,4375 ≈ 1,9 → 1; 01/01 to 31/01 is 30 days → 0;
  // 01/01/2024 to 01/02/2025 is 397 days → 13. The order of a and b does not matter.
  for (const Span& s : spans) {
    SCOPED_TRACE(DateTimeToStr(s.a) + " .. " + DateTimeToStr(s.b));
    EXPECT_EQ(WholeMonthsBetween(s.a, s.b), s.months);
  }
  // Whole days ignore order and drop the fraction: 5/3 12:00 minus 1/3 18:00 is 3,75 days, so 3.
  EXPECT_EQ(DaysBetween(D(2026, 3, 5, 12), D(2026, 3, 1, 18)), 3);
  EXPECT_EQ(DaysBetween(D(2026, 3, 1, 18), D(2026, 3, 5, 12)), 3);
  // 2024 is a leap year, hence 366.
  EXPECT_EQ(DaysBetween(D(2024, 1, 1), D(2025, 1, 1)), 366);
}

// The calendar ends on 31/12/9999: arithmetic that leaves it raises instead
// of producing a year 10000 that a text or an SQL literal would carry.
TEST(Dates, ArithmeticStaysWithinTheCalendar) {
  // The last and first days themselves stay reachable by these operations.
  EXPECT_EQ(DateToStr(IncMonth(D(9999, 11, 30), 1)), "30/12/9999");
  EXPECT_EQ(DateToStr(IncDay(D(9999, 12, 30), 1)), "31/12/9999");
  EXPECT_EQ(DateTimeToStr(EndOfTheMonth(D(9999, 12, 1))), "31/12/9999 23:59:59");
  EXPECT_EQ(DateToStr(IncDay(D(1, 1, 2), -1)), "01/01/0001");

  const std::string after = "Data além de 31/12/9999: o cálculo de datas não vai além desse dia.";
  const std::string before = "Data antes de 01/01/0001: o cálculo de datas não vai aquém desse dia.";
  struct Case { const char* what; std::function<TDateTime()> run; std::string message; };
  // Each case leaves the calendar by a different route, including adding or subtracting a number
  // of days on a TDateTime; the message names the side that was crossed.
  const Case cases[] = {
      {"IncMonth", [] { return IncMonth(D(9999, 12, 1), 1); }, after},
      {"IncYear", [] { return IncYear(D(9999, 1, 1), 1); }, after},
      {"IncDay", [] { return IncDay(D(9999, 12, 31), 1); }, after},
      {"IncDay far", [] { return IncDay(D(2026, 1, 1), 5000000); }, after},
      {"plus", [] { return D(9999, 12, 31, 12) + 1.0; }, after},
      {"minus", [] { return D(1, 1, 1) - 1.0; }, before},
      {"IncMonth back", [] { return IncMonth(D(1, 1, 31), -1); }, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.run();
      ADD_FAILURE() << "no error";
    } catch (const ERangeError& e) {
      // The limit error is an ERangeError, distinct from the EConvertError raised for bad input.
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_STREQ(e.ClassName(), "ERangeError");
    }
  }
  // A value already past the end is no date either: reading it raises.
  EXPECT_THROW(DateToStr(TDateTime(EncodeDate(9999, 12, 31).value + 1)), ERangeError);
  EXPECT_THROW(FormatDateTime("yyyy-mm-dd", TDateTime(EncodeDate(9999, 12, 31).value + 40)), ERangeError);
}

TEST(Dates, FormatDateTimeTokens) {
  const TDateTime t = D(2026, 3, 5, 14, 7, 9, 45);
  struct Case { const char* fmt; const char* want; };
  // Tokens match without regard to case. mm after hh means minutes, quoted text is literal, ddddd
  // and dddddd are the short and long date, c is date and time, t is the short time, and AM/PM
  // keeps the letter case written.
  const Case cases[] = {
      {"dd/mm/yyyy", "05/03/2026"},
      {"mm/yyyy", "03/2026"},
      {"MM/YYYY", "03/2026"},
      {"mmm/yyyy", "mar/2026"},
      {"MMM/YYYY", "mar/2026"},
      {"mmmm", "março"},
      {" d \"de\" mmmm \"de\" yyyy", " 5 de março de 2026"},
      {"d/m/yy", "5/3/26"},
      {"ddd dddd", "qui quinta-feira"},
      {"ddddd", "05/03/2026"},
      {"dddddd", "quinta-feira, 5 de março de 2026"},
      {"hh:nn:ss", "14:07:09"},
      {"hh:mm", "14:07"},
      {"h:mm AM/PM", "2:07 PM"},
      {"h:mm am/pm", "2:07 pm"},
      {"z zzz", "45 045"},
      {"c", "05/03/2026 14:07:09"},
      {"t", "14:07"},
      {"'Mês:' mmmm", "Mês: março"},
      {"yyyy-mm-dd", "2026-03-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmt);
    EXPECT_EQ(FormatDateTime(c.fmt, t), c.want);
  }
  EXPECT_EQ(FormatDateTime("dddd mmm", D(2026, 3, 7)), "sábado mar");
  // Midnight reads as 12 AM.
  EXPECT_EQ(FormatDateTime("h AM/PM", D(2026, 3, 7)), "12 AM");
  // c omits the time when it is midnight.
  EXPECT_EQ(FormatDateTime("c", D(2026, 3, 7)), "07/03/2026");
  std::string all;
  // The ';' is literal text here, not a section separator.
  for (int m = 1; m <= 12; ++m) all += FormatDateTime("mmmm mmm;", D(2026, m, 1));
  EXPECT_EQ(all,
            "janeiro jan;fevereiro fev;março mar;abril abr;maio mai;junho jun;julho jul;agosto ago;"
            "setembro set;outubro out;novembro nov;dezembro dez;");
  EXPECT_EQ(LongMonthName(3), "março");
  EXPECT_EQ(ShortMonthName(12), "dez");
  EXPECT_EQ(DateTimeToStr(D(2026, 3, 5)), "05/03/2026");
  EXPECT_EQ(DateTimeToStr(D(2026, 3, 5, 0, 0, 1)), "05/03/2026 00:00:01");
}

TEST(Dates, StrictParsing) {
  struct Case { const char* s; TDateTime want; };
  // Day and month take one or two digits and the year two or four, with surrounding blanks
  // allowed. A two-digit year falls in 2000–2099, so 99 is 2099.
  const Case cases[] = {
      {"5/3/2026", D(2026, 3, 5)},  {"05/03/2026", D(2026, 3, 5)}, {" 05/03/2026 ", D(2026, 3, 5)},
      {"05/03/26", D(2026, 3, 5)},  {"1/1/99", D(2099, 1, 1)},     {"29/02/2024", D(2024, 2, 29)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(StrToDate(c.s), c.want);
  }
  // Rejected texts include impossible days, other separators, missing or extra parts, a time,
  // year-first order, a three-digit year and a sign; each error quotes the text.
  for (const char* bad : {"31/02/2026", "29/02/2026", "00/01/2026", "05/13/2026", "abc", "", "05-03-2026",
                          "05/03", "5/3/2026x", "05/03/202", "05/03/2026 10:00", "2026/03/05", "+5/3/2026"}) {
    SCOPED_TRACE(bad);
    try {
      StrToDate(bad);
      ADD_FAILURE();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' não é uma data válida");
    }
    // StrToDateDef returns the default for every text StrToDate rejects.
    EXPECT_EQ(StrToDateDef(bad, TDateTime(7)), TDateTime(7));
  }

  EXPECT_EQ(StrToDateTime("05/03/2026"), D(2026, 3, 5));
  // A time needs hours and minutes, with seconds optional; blanks around and between date and time
  // may repeat.
  EXPECT_EQ(StrToDateTime("05/03/2026 14:07"), D(2026, 3, 5, 14, 7));
  EXPECT_EQ(StrToDateTime(" 5/3/2026  14:07:09 "), D(2026, 3, 5, 14, 7, 9));
  // Hour 24, minute 60, a lone hour and an impossible date all fail with the date-and-time
  // message.
  for (const char* bad : {"05/03/2026 24:00", "05/03/2026 14", "05/03/2026 14:60", "31/04/2026 10:00", "x"}) {
    SCOPED_TRACE(bad);
    try {
      StrToDateTime(bad);
      ADD_FAILURE();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + bad + "' não é uma data e hora válida");
    }
    EXPECT_EQ(StrToDateTimeDef(bad, TDateTime(1)), TDateTime(1));
  }
}

TEST(Dates, TodayHasNoTime) {
  // Date() is today at midnight and never after Now(); the lower bound only checks that it is a
  // current date rather than day 0.
  TDateTime today = Date();
  EXPECT_EQ(today, DateOf(today));
  EXPECT_LE(today.value, Now().value);
  EXPECT_GE(today.value, EncodeDate(2024, 1, 1).value);
}
