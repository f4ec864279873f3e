// Texts the charge listings share: event (and person) captions and signed
// amounts (the period line, TextoPeriodo, is in reports/helpers.h).
#pragma once

#include "reports/helpers.h"
#include "rtl/rtl.h"

namespace reports {

using rtl::Currency;
using rtl::String;
using rtl::TDateTime;

// FormatFloat(mascara, codigo) + " - " + descricao: "0000" and 42 give
// "0042 - Aluguel". mascara is written by the caller.
String TextoEvento(const char* mascara, int codigo, const String& descricao);

// A signed amount with negatives in parentheses: "#,##0.00" for 0 and
// above, "(1.234,50)" below 0 (no minus sign). A value that rounds to zero
// prints "0,00".
String FormatarValorSinal(Currency valor);

// A signed amount as an unsigned "#,##0.00", then separador, then the mark
// of its sign (PegarTextoSinal): -160 gives "160,00 (-)", 0 "0,00 ( )".
String ValorComMarca(Currency valor, const char* separador = "");

}  // namespace reports
