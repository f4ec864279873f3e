/*
 * Builds the instruction text printed on a bank slip and the wallet (carteira) texts of a bank.
 * RetornarInstrucoes gathers up to five lines in a fixed order: the given instruction, a rent
 * discount, the fine, the interest and the protest. It joins them with CRLF.
 * TFactoryBoleto::Carteira checks a bank code and makes a TCarteira for it. Setar then gives that
 * wallet the texts of one kind, held by the wallet.
 */
#include "domain/boleto.h"

#include <vector>

namespace domain {

namespace {

const char* const kQuebra = "\r\n";

// Blank or unparseable text gives 0, which PrimeiraTaxa treats as not set.
double Taxa(const String& texto) { return rtl::StrToFloatDef(rtl::Trim(texto), 0.0); }

String Numero(double v) { return rtl::FormatFloat("#,##0.00", v); }

// The first rate above 0, or 0 when none is.
double PrimeiraTaxa(std::initializer_list<double> taxas) {
  for (double t : taxas)
    if (t > 0) return t;
  return 0.0;
}

// Texts come from the kind number: kind 9 gives "9", "9" (bank 237: "09") and "009". Bank 104
// gives letter codes for kinds 1 and 2 only.
class TTextosPadrao : public TTextosCarteira {
 public:
  TTextosPadrao(int banco, uint8_t kind) : banco_(banco), kind_(kind) {}
  String TextoCarteira1() const override { return rtl::IntToStr(kind_); }
  String TextoCarteira2() const override {
    if (banco_ == 104) {
      if (kind_ == 1) return "RG";
      if (kind_ == 2) return "SR";
    }
    if (banco_ == 237) return rtl::PadLeft(rtl::IntToStr(kind_), 2, "0");
    return TextoCarteira1();
  }
  String TextoCarteira3() const override { return rtl::PadLeft(rtl::IntToStr(kind_), 3, "0"); }

 private:
  int banco_;
  uint8_t kind_;
};

}  // namespace

String TBoleto::RetornarInstrucoes(int ATipoMulta, int ATipoJuro, int ADiasProtestar, const String& ATaxaMulta,
                                   const String& ATaxaMultaPadrao, const String& APercMulta, const String& ATaxaJuro,
                                   const String& ATaxaJuroPadrao, const String& AInstrucao,
                                   const String& ADataVencimento, const String& ADataMoraJuros,
                                   const String& ADtVencBonif, const String& AOrigem, double AValorDocumento,
                                   double AValorBonificado, double AValorMulta) const {
  std::vector<String> linhas;
  if (const String instrucao = rtl::Trim(AInstrucao); !instrucao.empty()) linhas.push_back(instrucao);

  // Only for origin "Locação" with a bonified amount between 0 and the full amount and a discount
  // date. For example, 1000 and 950 print a discount of 50.
  if (AOrigem == "Locação" && AValorBonificado > 0 && AValorBonificado < AValorDocumento &&
      !rtl::Trim(ADtVencBonif).empty())
    linhas.push_back("Até " + rtl::Trim(ADtVencBonif) + " conceder desconto de R$ " +
                     Numero(AValorDocumento - AValorBonificado) + ".");

  // The percent field wins, then the rate, then the default. Type 1 prints it as a percent. Type 2
  // prints an amount, where AValorMulta above 0 wins over the rate.
  const double multa = PrimeiraTaxa({Taxa(APercMulta), Taxa(ATaxaMulta), Taxa(ATaxaMultaPadrao)});
  if (ATipoMulta == 1 && multa > 0)
    linhas.push_back("Após o vencimento cobrar multa de " + Numero(multa) + "%.");
  else if (ATipoMulta == 2 && (AValorMulta > 0 || multa > 0))
    linhas.push_back("Após o vencimento cobrar multa de R$ " + Numero(AValorMulta > 0 ? AValorMulta : multa) + ".");

  const double juro = PrimeiraTaxa({Taxa(ATaxaJuro), Taxa(ATaxaJuroPadrao)});
  // A blank mora date makes interest start after the due date.
  const String inicioJuro = rtl::Trim(ADataMoraJuros).empty() ? rtl::Trim(ADataVencimento) : rtl::Trim(ADataMoraJuros);
  if (ATipoJuro == 1 && juro > 0)
    linhas.push_back("Após " + inicioJuro + " cobrar juros de " + Numero(juro) + "% ao mês.");
  else if (ATipoJuro == 2 && juro > 0)
    linhas.push_back("Após " + inicioJuro + " cobrar juros de R$ " + Numero(juro) + " por dia de atraso.");

  if (ADiasProtestar > 0) linhas.push_back("Protestar após " + rtl::IntToStr(ADiasProtestar) + " dias do vencimento.");

  // No trailing break. With no lines the result is "".
  String texto;
  for (const String& linha : linhas) {
    if (!texto.empty()) texto += kQuebra;
    texto += linha;
  }
  return texto;
}

const TTextosCarteira& TCarteira::Setar(uint8_t AKind) {
  // Replaces the previous texts, so a reference returned by an earlier Setar must not be used
  // after this call.
  textos_ = std::make_unique<TTextosPadrao>(banco_, AKind);
  return *textos_;
}

std::unique_ptr<TCarteira> TFactoryBoleto::Carteira(const String& ABanco) {
  int banco = 0;
  // The code must be exactly three decimal digits: "001" gives bank 1, while "1" or "01a" raise.
  const bool digitos = rtl::Length(ABanco) == 3 && ABanco.find_first_not_of("0123456789") == String::npos;
  if (!digitos || !rtl::TryStrToInt(ABanco, banco)) throw rtl::Exception("Código de banco inválido: '" + ABanco + "'.");
  return std::make_unique<TCarteira>(banco);
}

}  // namespace domain
