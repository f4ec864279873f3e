#include "domain/masks.h"

#include <optional>
#include <string>

namespace domain {

namespace {

// The digits of s when every other character is a blank or one of the marks
// a mask itself writes; nullopt when anything else is there.
std::optional<std::string> Digitos(std::string_view s, std::string_view marcas) {
  std::string d;
  for (char c : s) {
    if (c >= '0' && c <= '9')
      d += c;
    else if (static_cast<unsigned char>(c) > ' ' && marcas.find(c) == std::string_view::npos)
      return std::nullopt;
  }
  return d;
}

// Writes the digits into the pattern, one per '0'.
std::string Aplicar(std::string_view padrao, const std::string& digitos) {
  std::string s;
  size_t i = 0;
  for (char c : padrao) s += c == '0' ? digitos[i++] : c;
  return s;
}

}  // namespace

rtl::String FormatarInscrFederal(int tipo, std::string_view numero) {
  std::string_view padrao;
  size_t tamanho = 0;
  if (tipo == 0) {
    padrao = "000.000.000-00";
    tamanho = 11;
  } else if (tipo == 1) {
    padrao = "00.000.000/0000-00";
    tamanho = 14;
  } else {
    return rtl::String(numero);
  }
  auto d = Digitos(numero, ".-/");
  if (!d || d->size() != tamanho) return rtl::String(numero);
  return Aplicar(padrao, *d);
}

rtl::String SetMascaraTelefone(int tipo, std::string_view numero) {
  if (tipo != 1) return rtl::String(numero);
  auto d = Digitos(numero, "()-.");
  if (!d) return rtl::String(numero);
  if (d->size() == 10) return Aplicar("(00) 0000-0000", *d);
  if (d->size() == 11) return Aplicar("(00) 00000-0000", *d);
  return rtl::String(numero);
}

}  // namespace domain
