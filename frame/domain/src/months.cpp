#include "domain/months.h"

namespace domain {

int MonthsBetween(rtl::TDateTime inicial, rtl::TDateTime final) {
  int a1, m1, d1, a2, m2, d2;
  rtl::DecodeDate(inicial, a1, m1, d1);
  rtl::DecodeDate(final, a2, m2, d2);
  return (a2 * 12 + m2) - (a1 * 12 + m1) + 1;
}

}  // namespace domain
