// Month counts and month walks of the forecasts.
#pragma once

#include <functional>

#include <rtl/rtl.h>

namespace domain {

// Number of accrual months from the month of inicial to the month of final,
// both counted; days and times are ignored: 01/2026..01/2026 is 1,
// 15/01/2026..10/03/2026 is 3. A final month before the initial one gives 0
// or less (12/2026..11/2026 is 0), which callers treat as "no month".
// A null date (0, 30/12/1899) counts as December 1899.
int MonthsBetween(rtl::TDateTime inicial, rtl::TDateTime final);

// Walks of the `meses` accrual months that start at the month of `inicial`
// (meses as MonthsBetween gives it; 0 or less: none): fn gets the first day
// of each month, in order, built as a date (every year 0001 to 9999 as it
// is). A month in which the office's data can give the generator nothing is
// skipped: the months walked are those that hold data, found by one
// statement, so a far bound costs what the office's data costs. Each step
// looks at the stop signal (rtl::VerificarParada). Reads the current
// database session; raises data::EDatabaseError on a database failure.
//
// The preview receipts (TArdelDPGerarRecibo): a month can hold an item from
// the start of the office's first lease (a contract without lease versions
// began before any month) or stored charge (LCTOFIXO) or scheduled posting
// (LCTOPROGRAMADO.DTINICIO; none: before any month) to the end of the last
// one (an active contract and a posting without DTFIM are open; a
// terminated contract without DTBAIXA is in force in no month).
void ParaCadaMesComRecibos(int escrit, rtl::TDateTime inicial, int meses,
                           const std::function<void(rtl::TDateTime)>& fn);
// The fixed postings (TArdelDPGerarLctoFixo): a month can hold a charge
// while one of the office's scheduled postings is in force (DTINICIO to
// DTFIM, either open when null).
void ParaCadaMesComLctoFixo(int escrit, rtl::TDateTime inicial, int meses,
                            const std::function<void(rtl::TDateTime)>& fn);

}  // namespace domain
