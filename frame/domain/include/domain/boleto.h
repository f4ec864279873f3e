// Bank-slip model: the instruction texts printed on a slip and the wallet
// (carteira) texts of each bank. Slips are issued elsewhere; barcode,
// digitable line and the bank's own number come ready-made from the
// database, so nothing here computes them.
#pragma once

#include <rtl/rtl.h>

#include <cstdint>
#include <memory>

namespace domain {

using rtl::String;

// Builds the instruction text of one slip. Holds no state between calls.
class TBoleto {
 public:
  TBoleto() = default;

  // The instruction text, lines joined by CR LF, in this order:
  //   1. AInstrucao trimmed, when not blank (the configured instruction);
  //   2. origin "Locação" only, when 0 < AValorBonificado < AValorDocumento
  //      and ADtVencBonif is not blank: "Até <ADtVencBonif> conceder
  //      desconto de R$ <AValorDocumento - AValorBonificado>.";
  //   3. fine, ATipoMulta 1 (percentage) or 2 (amount), with the rate the
  //      first of APercMulta, ATaxaMulta, ATaxaMultaPadrao that is above 0:
  //      "Após o vencimento cobrar multa de <rate>%." or "... de R$ <amount>."
  //      where the amount is AValorMulta when above 0, else the rate; no line
  //      for another kind or when nothing is above 0;
  //   4. interest, ATipoJuro 1 (percentage a month) or 2 (amount a day), with
  //      the rate ATaxaJuro when above 0, else ATaxaJuroPadrao: "Após
  //      <ADataMoraJuros, or ADataVencimento when blank> cobrar juros de
  //      <rate>% ao mês." or "... juros de R$ <rate> por dia de atraso."; no
  //      line for another kind or a rate of 0;
  //   5. ADiasProtestar above 0: "Protestar após <n> dias do vencimento.".
  // Numbers are written "#,##0.00". Rates are texts as the database fields
  // show them (decimal comma); a blank or non-numeric rate counts as 0.
  // Dates are passed as texts and written unchanged. Raises nothing.
  String RetornarInstrucoes(int ATipoMulta, int ATipoJuro, int ADiasProtestar, const String& ATaxaMulta,
                            const String& ATaxaMultaPadrao, const String& APercMulta, const String& ATaxaJuro,
                            const String& ATaxaJuroPadrao, const String& AInstrucao, const String& ADataVencimento,
                            const String& ADataMoraJuros, const String& ADtVencBonif, const String& AOrigem,
                            double AValorDocumento, double AValorBonificado, double AValorMulta) const;
};

// The three wallet texts of one bank and wallet kind.
class TTextosCarteira {
 public:
  virtual ~TTextosCarteira() = default;
  // The kind as a number ("17", "57").
  virtual String TextoCarteira1() const = 0;
  // The text the slip's wallet box shows for the bank (bank 104: "RG" for
  // kind 1, "SR" for kind 2; bank 237: two digits; others as TextoCarteira1).
  virtual String TextoCarteira2() const = 0;
  // The kind in three digits ("109").
  virtual String TextoCarteira3() const = 0;
};

// A bank's wallet. Owned by whoever asked TFactoryBoleto for it.
class TCarteira {
 public:
  explicit TCarteira(int ABanco) : banco_(ABanco) {}
  virtual ~TCarteira() = default;
  TCarteira(const TCarteira&) = delete;
  TCarteira& operator=(const TCarteira&) = delete;

  int Banco() const { return banco_; }
  // The texts of the wallet kind; the object belongs to this wallet and
  // lives until the next Setar or the wallet's end.
  const TTextosCarteira& Setar(uint8_t AKind);

 private:
  int banco_;
  std::unique_ptr<TTextosCarteira> textos_;
};

struct TFactoryBoleto {
  // The wallet of a bank given by its three-digit clearing number as text
  // ("001", "341"); the caller owns it. Raises rtl::Exception "Código de
  // banco inválido: '<text>'." when the text is not three digits.
  static std::unique_ptr<TCarteira> Carteira(const String& ABanco);
};

}  // namespace domain
