// Helpers of the in-memory generators (preview receipts, fixed postings):
// owner shares of an amount and the months of scheduled postings.
#pragma once

#include <algorithm>
#include <vector>

#include "rtl/rtl.h"

namespace domain::detail {

// Cents of a Currency, cut toward zero.
inline rtl::Currency CortarCentavos(rtl::Currency v) { return rtl::Currency::FromUnits(v.Units() / 100 * 100); }

// Splits valor by the owners' percentages (in list order, the responsible
// owner first): each share is cut to cents and the last owner takes what is
// left, so the shares add up to the whole; when no owner has a share the
// first one takes it all. An empty list gives no shares.
inline std::vector<rtl::Currency> Ratear(rtl::Currency valor, const std::vector<rtl::Currency>& porcentagens) {
  std::vector<rtl::Currency> partes;
  rtl::Currency soma;
  for (const auto& p : porcentagens) soma += p;
  rtl::Currency resto = valor;
  for (size_t i = 0; i < porcentagens.size(); ++i) {
    rtl::Currency parte;
    if (soma <= rtl::Currency())
      parte = i == 0 ? valor : rtl::Currency();
    else if (i + 1 == porcentagens.size())
      parte = resto;
    else
      parte = CortarCentavos(valor * porcentagens[i] / soma);
    resto -= parte;
    partes.push_back(parte);
  }
  return partes;
}

// A day of the month given by a day number; a day past the month's end is
// its last day, and no day (0 or null) gives no date.
inline rtl::TDateTime DiaDoMes(rtl::TDateTime competencia, int dia) {
  if (dia <= 0) return rtl::TDateTime();
  int a, m, d;
  rtl::DecodeDate(competencia, a, m, d);
  return rtl::EncodeDate(a, m, std::min(dia, rtl::DaysInAMonth(a, m)));
}

// Whole months from the month of `de` to the month of `ate`.
inline int MesesEntre(rtl::TDateTime de, rtl::TDateTime ate) {
  return (rtl::YearOf(ate) - rtl::YearOf(de)) * 12 + rtl::MonthOf(ate) - rtl::MonthOf(de);
}

}  // namespace domain::detail
