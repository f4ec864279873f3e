/*
 * Counts calendar months and walks a range month by month, clipped to the months in which an
 * office has data. ParaCadaMes turns each date into a single month index and runs one of two
 * queries that give the earliest and latest relevant date. It narrows the requested range to those
 * dates and calls the callback with the first day of each month left. It calls
 * rtl::VerificarParada before each callback.
 */
#include "domain/months.h"

#include <algorithm>

#include "data/sql.h"

namespace domain {

// Both end months count and days are ignored: 31 Jan to 1 Feb gives 2, and two dates in the same
// month give 1.
int MonthsBetween(rtl::TDateTime inicial, rtl::TDateTime final) {
  int a1, m1, d1, a2, m2, d2;
  rtl::DecodeDate(inicial, a1, m1, d1);
  rtl::DecodeDate(final, a2, m2, d2);
  return (a2 * 12 + m2) - (a1 * 12 + m1) + 1;
}

namespace {

// The first and last date on which the office's data can give the generator
// anything: the statement gives one row of (earliest start, latest end), an
// open side written as the calendar's first or last day; nulls when the
// office has no such data.
constexpr const char* kSqlMesesRecibos =
    "select min(INICIO), max(FIM) from ("
    "select coalesce((select min(X.DTCONTRATOINI) from CONTRATOLOCACAO X where X.CODIGOESCRIT = C.CODIGOESCRIT "
    "and X.CODIGOCONTRATO = C.CODIGOCONTRATO), date '0001-01-01') as INICIO, "
    "iif(C.BAIXADO = 0, date '9999-12-31', C.DTBAIXA) as FIM "
    "from CONTRATO C where C.CODIGOESCRIT = :CODIGOESCRIT and (C.BAIXADO = 0 or C.DTBAIXA is not null) "
    "union all "
    "select min(F.DTREFERENCIA), max(F.DTREFERENCIA) from LCTOFIXO F where F.CODIGOESCRIT = :CODIGOESCRIT "
    "union all "
    "select coalesce(L.DTINICIO, date '0001-01-01'), coalesce(L.DTFIM, date '9999-12-31') "
    "from LCTOPROGRAMADO L where L.CODIGOESCRIT = :CODIGOESCRIT)";

// Only scheduled entries count here; an open start or end stands as the calendar's first or last
// day, so an open-ended entry never narrows that side of the range.
constexpr const char* kSqlMesesLctoFixo =
    "select min(coalesce(L.DTINICIO, date '0001-01-01')), max(coalesce(L.DTFIM, date '9999-12-31')) "
    "from LCTOPROGRAMADO L where L.CODIGOESCRIT = :CODIGOESCRIT";

// The index counts months from year 0, so year = index / 12 and month = index % 12 + 1. Example:
// March 2026 → 2026 × 12 + 2 = 24314, and 24314 / 12 = 2026, 24314 % 12 + 1 = 3.
int Mes(rtl::TDateTime d) { return rtl::YearOf(d) * 12 + rtl::MonthOf(d) - 1; }

void ParaCadaMes(const char* sql, int escrit, rtl::TDateTime inicial, int meses,
                 const std::function<void(rtl::TDateTime)>& fn) {
  // A zero or negative count runs no query and calls nothing.
  if (meses <= 0) return;
  int primeiro = Mes(inicial);
  int ultimo = primeiro + meses - 1;
  {
    data::TDataSetPtr ds = data::ExecutarSQL(sql, {escrit});
    // No row, or a null bound (the office has no such data), leaves the callback uncalled. The
    // dataset lives only in this block, so it is released before the loop runs.
    if (ds->IsEmpty() || ds->Fields(0)->IsNull() || ds->Fields(1)->IsNull()) return;
    primeiro = std::max(primeiro, Mes(ds->Fields(0)->AsDateTime()));
    ultimo = std::min(ultimo, Mes(ds->Fields(1)->AsDateTime()));
  }
  // When the data's range does not overlap the requested one, primeiro ends up above ultimo and no
  // month is visited.
  for (int m = primeiro; m <= ultimo; ++m) {
    rtl::VerificarParada();
    fn(rtl::EncodeDate(m / 12, m % 12 + 1, 1));
  }
}

}  // namespace

void ParaCadaMesComRecibos(int escrit, rtl::TDateTime inicial, int meses,
                           const std::function<void(rtl::TDateTime)>& fn) {
  ParaCadaMes(kSqlMesesRecibos, escrit, inicial, meses, fn);
}

void ParaCadaMesComLctoFixo(int escrit, rtl::TDateTime inicial, int meses,
                            const std::function<void(rtl::TDateTime)>& fn) {
  ParaCadaMes(kSqlMesesLctoFixo, escrit, inicial, meses, fn);
}

}  // namespace domain
