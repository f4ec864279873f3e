#include "domain/vinculos.h"

#include "data/nutil.h"

namespace domain {

TDataVinculo TDataVinculo::Em(TDateTime data) {
  // A typed literal: it stands wherever a date does (MAXVALUE, CASE), not
  // only beside a date column.
  return TDataVinculo("CAST(" + data::ValorParaSQL(rtl::Variant(rtl::DateOf(data)), data::TFieldType::ftDate) +
                      " AS DATE)");
}

TDataVinculo TDataVinculo::Coluna(const String& expressao) { return TDataVinculo("(" + expressao + ")"); }

TDataVinculo TDataVinculo::Hoje() { return Em(rtl::Date()); }

String SqlVinculoAtual(const char* alias, const TDataVinculo& data) {
  const String a(alias);
  return "((" + a + ".DTBAIXA IS NULL AND COALESCE(" + a + ".BAIXA, 0) = 0) OR " + a + ".DTBAIXA >= " + data.Sql() +
         ")";
}

String SqlOrdemVinculos(const char* alias, const TDataVinculo& data) {
  const String a(alias);
  // A current link's end is its DTBAIXA from the date on (an earlier one
  // has passed); a link without one, current or not, sorts after those.
  return "IIF(" + SqlVinculoAtual(alias, data) + ", 0, 1), IIF(" + a + ".DTBAIXA >= " + data.Sql() + ", " + a +
         ".DTBAIXA, NULL) NULLS LAST, COALESCE(" + a + ".RESPONSAVEL, 0) DESC, IIF(" + a +
         ".DTBAIXA IS NULL, 1, 0), " + a + ".CODIGOPESSOAFIN";
}

}  // namespace domain
