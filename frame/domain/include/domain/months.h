// Month counts of the receipt forecasts.
#pragma once

#include <rtl/rtl.h>

namespace domain {

// Number of accrual months from the month of inicial to the month of final,
// both counted; days and times are ignored: 01/2026..01/2026 is 1,
// 15/01/2026..10/03/2026 is 3. A final month before the initial one gives 0
// or less (12/2026..11/2026 is 0), which callers treat as "no month".
// A null date (0, 30/12/1899) counts as December 1899.
int MonthsBetween(rtl::TDateTime inicial, rtl::TDateTime final);

}  // namespace domain
