#include "domain/months.h"

#include <gtest/gtest.h>

namespace {

using rtl::EncodeDate;
using rtl::EncodeTime;

TEST(MonthsBetween, CountsBothEndMonths) {
  struct Caso {
    rtl::TDateTime inicial, final;
    int meses;
  } casos[] = {
      {EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 1), 1},
      {EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), 1},
      {EncodeDate(2026, 1, 31), EncodeDate(2026, 2, 1), 2},
      {EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 1), 3},
      {EncodeDate(2026, 1, 15), EncodeDate(2026, 3, 10), 3},
      {EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 1), 12},
      {EncodeDate(2025, 11, 1), EncodeDate(2026, 2, 28), 4},
      {EncodeDate(2024, 2, 29), EncodeDate(2025, 2, 28), 13},
      // the time of day does not move a date into another month
      {EncodeDate(2026, 1, 31) + EncodeTime(23, 59, 59, 999).value, EncodeDate(2026, 1, 31), 1},
      // a final month before the initial one: no month to generate
      {EncodeDate(2026, 3, 1), EncodeDate(2026, 2, 1), 0},
      {EncodeDate(2026, 12, 1), EncodeDate(2026, 1, 1), -10},
      {EncodeDate(2027, 1, 1), EncodeDate(2026, 12, 31), 0},
      // a blank competence reads as the null date, December 1899
      {rtl::TDateTime(0), EncodeDate(1900, 1, 15), 2},
  };
  for (const auto& c : casos)
    EXPECT_EQ(domain::MonthsBetween(c.inicial, c.final), c.meses)
        << rtl::DateToStr(c.inicial) << " .. " << rtl::DateToStr(c.final);
}

}  // namespace
