/*
 * Turns stored codes and enum values into texts. THelperEnumStr writes each enum as the decimal
 * text of the integer code that THelperEnumInt gives it. The Descricao functions look codes up in
 * fixed tables whose first entry is code 0. MesesPeriodicidade gives the month count of a
 * periodicity code.
 */
#include "domain/enums.h"

#include <array>
#include <string>
#include <string_view>

namespace domain {

namespace {

// Text of the code at position codigo of a table that starts at code 0.
template <size_t N>
rtl::String FromTable(const std::array<std::string_view, N>& table, int codigo) {
  // A negative code or one past the table's end gives "" instead of raising.
  if (codigo < 0 || size_t(codigo) >= N) return {};
  return rtl::String(table[size_t(codigo)]);
}

constexpr std::array<std::string_view, 6> kPeriodicidade = {
    "Mensal", "Bimestral", "Trimestral", "Quadrimestral", "Semestral", "Anual"};
// Indexed like kPeriodicidade: code 4, "Semestral", is 6 months.
constexpr std::array<int, 6> kMesesPeriodicidade = {1, 2, 3, 4, 6, 12};
constexpr std::array<std::string_view, 2> kSimNao = {"Não", "Sim"};
constexpr std::array<std::string_view, 4> kTipoRepasse = {"Carteira", "Cheque", "Depósito", "Rateio"};
constexpr std::array<std::string_view, 5> kTipoImovel = {
    "Casa e Sobrado", "Apartamento", "Comercial/Industrial", "Terreno", "Rural"};

}  // namespace

rtl::String THelperEnumStr::TDicSimNao(domain::TDicSimNao v) {
  // The integer code as decimal text, e.g. a value whose code is 1 gives "1".
  return std::to_string(THelperEnumInt::TDicSimNao(v));
}
rtl::String THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa v) {
  return std::to_string(THelperEnumInt::TTipoGrupoPessoa(v));
}
rtl::String THelperEnumStr::TOperacao(domain::TOperacao v) {
  return std::to_string(THelperEnumInt::TOperacao(v));
}
rtl::String THelperEnumStr::TTipoRepasse(domain::TTipoRepasse v) {
  return std::to_string(THelperEnumInt::TTipoRepasse(v));
}
rtl::String THelperEnumStr::TTipoImovel(domain::TTipoImovel v) {
  return std::to_string(THelperEnumInt::TTipoImovel(v));
}
rtl::String THelperEnumStr::TTipoClassificacao(domain::TTipoClassificacao v) {
  return std::to_string(THelperEnumInt::TTipoClassificacao(v));
}

rtl::String DescricaoPeriodicidade(int codigo) { return FromTable(kPeriodicidade, codigo); }

int MesesPeriodicidade(int codigo) {
  // An unknown code, such as -1 or 6, gives 0 months.
  if (codigo < 0 || size_t(codigo) >= kMesesPeriodicidade.size()) return 0;
  return kMesesPeriodicidade[size_t(codigo)];
}

rtl::String DescricaoSimNao(int codigo) { return FromTable(kSimNao, codigo); }
rtl::String DescricaoTipoRepasse(int codigo) { return FromTable(kTipoRepasse, codigo); }
rtl::String DescricaoTipoImovel(int codigo) { return FromTable(kTipoImovel, codigo); }

}  // namespace domain
