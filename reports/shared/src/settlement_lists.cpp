/*
 * Shared helpers for settlement reports that turn values into report text or SQL filter fragments,
 * and that print a remark section only when there is text.
 */
#include "reports/settlement_lists.h"

#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/report.h"

namespace reports {

String FormatarValor(double valor) { return rtl::FormatFloat("#,##0.00", valor); }

bool EhSim(const String& texto) { return texto == domain::THelperEnumStr::TDicSimNao(domain::TDicSimNao::Sim); }

String FiltroData(const String& coluna, const char* operador, const String& data) {
  const String texto = rtl::Trim(data);
  // A blank date adds no clause, so callers can append the result without checking it first.
  if (texto.empty()) return String();
  return " AND " + coluna + " " + operador + " " + data::ValorParaSQL(texto, data::TFieldType::ftDate);
}

String MesAno(const data::TField* campo) { return rtl::Copy(campo->AsString(), 4, 7); }

void ImprimirObservacao(engine::TnrwBaseDll& report, const String& parametro, const String& texto, int secao) {
  const String observacao = rtl::Trim(texto);
  if (observacao.empty()) return;
  engine::TnrwReport* r = report.Report();
  r->GetParams()->SetValues(parametro, observacao);
  r->RepPrintSection(secao);
  // The parameter is cleared after printing so that a later section does not show this remark
  // again.
  r->GetParams()->SetValues(parametro, "");
}


}  // namespace reports
