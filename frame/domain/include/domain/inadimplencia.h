// Late-payment interest on amounts still owed after their due date.
#pragma once

#include <map>

#include <rtl/rtl.h>

namespace domain {

// How the interest grows with the days late, at the office's monthly rate
// (EMPRESACONFIGURACAO.TAXAJUROPADRAO, a percentage a month of 30 days).
enum class TnTipoCalculoInadimplencia : int {
  // amount * rate * days / 30
  tciJurosSimples = 0,
  // amount * ((1 + rate) ^ (days / 30) - 1): interest on interest, month by
  // month, the days of an incomplete month pro rata.
  tciJurosCompostos = 1
};

// One calculator serves a whole listing; it keeps each office's rate once
// read. Reads through the current database session.
class TnCalculoInadimplencia {
 public:
  // ACalcularJuros false: every CalcularJuro gives 0 and nothing is read.
  // ADataBase: the day the interest is worked out for. AMoeda: the currency
  // or index code the user chose for kind 1; amounts are stored in the
  // office's own currency only, so it is kept (Moeda) and does not change
  // the result. ATipoCalculo: a TnTipoCalculoInadimplencia ordinal; with
  // ACalcularJuros true any other value raises rtl::Exception
  // "Tipo de cálculo de juros inválido: <n>.".
  TnCalculoInadimplencia(bool ACalcularJuros, rtl::TDateTime ADataBase, int AMoeda, int ATipoCalculo);

  // Interest on AValor, due on ADataVencimento, for the office's rate,
  // rounded to 2 decimals. 0 when interest is off, when AValor is not above
  // 0, when the base date is not after the due date (dates compared without
  // their time), or when the office has no rate. Raises
  // data::EDatabaseError on a database failure.
  double CalcularJuro(rtl::TDateTime ADataVencimento, double AValor, int ACodigoEscrit);

  int Moeda() const { return moeda_; }

 private:
  double TaxaMensal(int codigoEscrit);

  bool calcularJuros_;
  rtl::TDateTime dataBase_;
  int moeda_;
  TnTipoCalculoInadimplencia tipo_;
  std::map<int, double> taxas_;  // office -> monthly rate, as a fraction
};

}  // namespace domain
