/*
 * Computes late-payment interest on an overdue amount up to a fixed base date, as simple or
 * compound interest on a monthly rate. The constructor fixes the base date without its time, the
 * currency and the kind of calculation. CalcularJuro gets the rate from TaxaMensal, which reads it
 * from the office's configuration once per office code and reuses it afterwards.
 */
#include "domain/inadimplencia.h"

#include <cmath>

#include "data/nutil.h"
#include "data/sql.h"

namespace domain {

namespace {
// A month is counted as 30 days, so 45 days overdue count as 1.5 months.
constexpr double kDiasNoMes = 30.0;
}

TnCalculoInadimplencia::TnCalculoInadimplencia(bool ACalcularJuros, rtl::TDateTime ADataBase, int AMoeda,
                                               int ATipoCalculo)
    : calcularJuros_(ACalcularJuros),
      dataBase_(rtl::DateOf(ADataBase)),
      moeda_(AMoeda),
      tipo_(static_cast<TnTipoCalculoInadimplencia>(ATipoCalculo)) {
  // The kind is checked only when interest is on; with interest off, CalcularJuro returns 0 before
  // the kind is ever read.
  if (calcularJuros_ && tipo_ != TnTipoCalculoInadimplencia::tciJurosSimples &&
      tipo_ != TnTipoCalculoInadimplencia::tciJurosCompostos)
    throw rtl::Exception("Tipo de cálculo de juros inválido: " + rtl::IntToStr(ATipoCalculo) + ".");
}

double TnCalculoInadimplencia::TaxaMensal(int codigoEscrit) {
  auto it = taxas_.find(codigoEscrit);
  if (it != taxas_.end()) return it->second;
  const rtl::Variant v = data::nDMSQLDataSet::PegarValorCampo(
      "EMPRESACONFIGURACAO", "TAXAJUROPADRAO",
      "CODIGOESCRIT = " + data::ValorParaSQL(codigoEscrit, data::TFieldType::ftInteger));
  // The rate is stored as a percentage, so 2 becomes 0.02; a null or non-numeric value gives 0,
  // and that 0 is cached like any other rate.
  const double taxa = data::VarToFloatDef(v, 0) / 100.0;
  taxas_.emplace(codigoEscrit, taxa);
  return taxa;
}

double TnCalculoInadimplencia::CalcularJuro(rtl::TDateTime ADataVencimento, double AValor, int ACodigoEscrit) {
  if (!calcularJuros_ || AValor <= 0) return 0;
  const rtl::TDateTime vencimento = rtl::DateOf(ADataVencimento);
  // Paying on or before the due date gives no interest; both dates have had their time dropped.
  if (dataBase_ <= vencimento) return 0;
  const double taxa = TaxaMensal(ACodigoEscrit);
  if (taxa <= 0) return 0;
  const double meses = rtl::DaysBetween(vencimento, dataBase_) / kDiasNoMes;
  // Example: 1000 at 0.02 for 45 days (1.5 months) gives 1000 × 0.02 × 1.5 = 30.00 simple, or 1000
  // × (1.02^1.5 − 1) ≈ 30.15 compound.
  const double juro = tipo_ == TnTipoCalculoInadimplencia::tciJurosSimples ? AValor * taxa * meses
                                                                           : AValor * (std::pow(1 + taxa, meses) - 1);
  return data::RoundValor(juro, 2);
}

}  // namespace domain
