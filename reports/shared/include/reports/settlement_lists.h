// Pieces the settlement listings share (the owners' payout list, the
// tenants' collection list, the ledger summary): amount texts, yes/no host
// parameters, the statement's accrual conditions (the selection one,
// FiltroSelecao, is in reports/helpers.h), the month of a date, the note line
// under a settlement and the part of an amount that settlements settled.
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

// The part of an amount that belongs to a stretch of settlements, so that a
// title (or a receipt) paid in parts counts each part where its settlement
// falls: `valor` times the share settled up to the end of the stretch,
// rounded to cents, less the same up to its start. A share is the nominal
// amount settled (`liquidadoAntes` before the stretch, `liquidadoAte` up to
// its end; a blank nominal settles nothing) over `base`, the value of what is
// being settled, held between 0 and 1; a base of 0 or less settles nothing.
// Stretches that follow one another add up to their union to the cent, and
// to `valor` once the whole base is settled.
rtl::Currency ParteLiquidada(double valor, double base, double liquidadoAntes, double liquidadoAte);

}  // namespace reports
