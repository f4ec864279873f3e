// Pieces the settlement listings share (the owners' payout list and the
// tenants' collection list): amount texts, yes/no host parameters, the
// statement's selection and accrual conditions, and the month of a date.
#pragma once

#include "data/dataset.h"
#include "rtl/rtl.h"

namespace reports {

using rtl::String;

// An amount as the listings print it: "#,##0.00" (1234.5 -> "1.234,50").
String FormatarValor(double valor);

// True when a yes/no host parameter holds the yes code ("1"); any other
// text, blank included, is no. The text is compared as it is, untrimmed.
bool EhSim(const String& texto);

// " AND (<coluna> ...)" selecting the codes of a selection text, for
// appending after a complete WHERE; "" when the text is blank. coluna is
// written by the caller, never user input. Raises rtl::Exception "Seleção
// inválida: ..." for a text outside the selection grammar.
String FiltroSelecao(const String& coluna, const String& selecao);

// " AND <coluna> <operador> 'YYYY-MM-DD'" for a date text typed as d/m/yyyy,
// or "" when the text is blank. operador is written by the caller (">=",
// "<="). Raises rtl::EConvertError naming the text when it is not a date.
String FiltroData(const String& coluna, const char* operador, const String& data);

// Month and year "mm/yyyy" of a date column's value (characters 4 to 10 of
// its "dd/mm/yyyy" text); "" for Null. Requires a non-nil field.
String MesAno(const data::TField* campo);

// Frees a statement's dataset when the scope ends, on every path.
class TLiberarSQL {
 public:
  explicit TLiberarSQL(data::TDataSetPtr& dataset) : dataset_(dataset) {}
  ~TLiberarSQL();
  TLiberarSQL(const TLiberarSQL&) = delete;
  TLiberarSQL& operator=(const TLiberarSQL&) = delete;

 private:
  data::TDataSetPtr& dataset_;
};

}  // namespace reports
