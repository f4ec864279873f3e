// Pieces the settlement listings share (the owners' payout list, the
// tenants' collection list, the ledger summary): amount texts, yes/no host
// parameters, the statement's accrual conditions (the selection one,
// FiltroSelecao, is in reports/helpers.h), the month of a date, the note line
// under a settlement (the part of an amount that a range's settlements
// settled is reports::ParteLiquidada, in reports/helpers.h).
#pragma once

#include "data/dataset.h"
#include "engine/base_dll.h"
#include "reports/helpers.h"
#include "rtl/rtl.h"

namespace reports {

using rtl::String;

// An amount as the listings print it: "#,##0.00" (1234.5 -> "1.234,50").
String FormatarValor(double valor);

// True when a yes/no host parameter holds the yes code ("1"); any other
// text, blank included, is no. The text is compared as it is, untrimmed.
bool EhSim(const String& texto);

// " AND <coluna> <operador> 'YYYY-MM-DD'" for a date text typed as d/m/yyyy,
// or "" when the text is blank. operador is written by the caller (">=",
// "<="). Raises rtl::EConvertError naming the text when it is not a date.
String FiltroData(const String& coluna, const char* operador, const String& data);

// Month and year "mm/yyyy" of a date column's value (characters 4 to 10 of
// its "dd/mm/yyyy" text); "" for Null. Requires a non-nil field.
String MesAno(const data::TField* campo);

// The note of a settlement (discount or bonus remark) on a line of its own:
// sets the calling report's layout parameter `parametro` to the trimmed
// texto, prints section `secao` through the report object (the plain route,
// never striped) and clears the parameter again, so the next line does not
// inherit it. A blank text prints nothing.
void ImprimirObservacao(engine::TnrwBaseDll& report, const String& parametro, const String& texto, int secao);

}  // namespace reports
