/*
 * Builds the texts of charge listings: a masked event code joined to its description, and amounts
 * whose sign is shown as parentheses or as a sign text placed after the value.
 */
#include "reports/charge_listings.h"

namespace reports {

String TextoEvento(const char* mascara, int codigo, const String& descricao) {
  return rtl::FormatFloat(mascara, codigo) + " - " + descricao;
}

String FormatarValorSinal(Currency valor) {
  const String texto = rtl::FormatCurr("#,##0.00", valor);
  // Only a negative amount whose text starts with '-' changes: -1234.5 gives "-1,234.50", printed
  // as "(1,234.50)".
  if (valor >= Currency() || texto.empty() || texto[0] != '-') return texto;
  return '(' + texto.substr(1) + ')';
}

String ValorComMarca(Currency valor, const char* separador) {
  return rtl::FormatCurr("#,##0.00", valor < Currency() ? -valor : valor) + separador +
         PegarTextoSinal(PegarSinal(valor.ToDouble()));
}

}  // namespace reports
