// Service invoices (notas fiscais de serviço) as the invoice documents read
// them: an invoice list loaded from NOTAFISCAL, NOTAFISCALITEM and
// NOTAFISCALIMPOSTO for a set of criteria, each invoice with its client,
// items and taxes.
#pragma once

#include <memory>
#include <vector>

#include "rtl/rtl.h"

namespace domain {

using rtl::String;
using rtl::TDateTime;

// What a list is made for; only the query list (ordinal 1) is provided.
enum class TnOperacaoNotaFiscal : int { onfEmitir = 0, onfConsultar = 1 };

// Client address as printed on the invoice (NOTAFISCAL.CODIGOENDERECO, one
// of the client's addresses); every text "" when the invoice names none.
struct TArdelEnderecoClienteNota {
  String Bairro;
  String Municipio;
  String SiglaEstado;
  String CEP;
  // Street line, then ", " and the number when there is one, then each
  // non-empty complement (the person's, the address's) after a blank.
  String DescrLogradouroCompleto;
};

struct TArdelClienteNota {
  int Codigo = 0;
  String RazaoSocial;     // PESSOAFINANCEIRO.NOME
  String InscrFederal;    // as stored
  String Email;           // as issued on the invoice
  String Telefone;        // as issued on the invoice
  TArdelEnderecoClienteNota Endereco;
};

struct TArdelNotaFiscalItem {
  String Descricao;
  String Complemento;  // "" when null
  double Valor = 0;
};

// Characters NOTAFISCAL.SERIE holds.
inline constexpr int kTamanhoSerieNota = 5;

// Tax kinds of NOTAFISCALIMPOSTO.TIPOIMPOSTO.
inline constexpr int kImpostoIss = 4;
inline constexpr int kImpostoIssRetido = 6;

struct TArdelNotaFiscalImposto {
  int Tipo = 0;
  double Base = 0;
  double Aliquota = 0;  // percent, as printed
  double Valor = 0;
};

struct TArdelNotaFiscal {
  int CodigoEscrit = 0;
  int CodigoNotaFiscal = 0;
  String Serie;
  int Numero = 0;
  TDateTime DataEmissao;
  String PrefixoDcto;  // "" when null
  String Periodo;      // "" when null
  String Observacao;   // "" when null
  double ValorLiquido = 0;
  TArdelClienteNota Cliente;
  std::vector<TArdelNotaFiscalItem> Itens;        // in SEQ order
  std::vector<TArdelNotaFiscalImposto> Impostos;  // in kind order
};

// A list of invoices of one office (NOTAFISCAL.CODIGOESCRIT, always
// compared: office 0 selects nothing) chosen by criteria. Every other
// criterion left at its zero value ("" for the series) does not restrict:
//   series        SERIE equal to the trimmed text
//   first number  NUMERO >= it
//   dates         DATAEMISSAO >= initial, <= final (the time is ignored)
// GerarDadosNotaFiscal replaces the collection with the matching invoices in
// office, series and number order, using the current database session
// (data::TSession); values are bound, never written into the SQL. A series
// longer than kTamanhoSerieNota characters matches no invoice: the
// collection is emptied and no statement runs. Raises data::EDatabaseError
// on a database failure (the collection is then empty).
class TArdelListaNotaFiscal {
 public:
  virtual ~TArdelListaNotaFiscal() = default;

  void SetCodigoEscrit(int v) { codigoEscrit_ = v; }
  void SetSerie(const String& v) { serie_ = rtl::Trim(v); }
  void SetNumeroInicial(int v) { numeroInicial_ = v; }
  void SetDataEmissaoInicial(TDateTime v) { dataInicial_ = v; }
  void SetDataEmissaoFinal(TDateTime v) { dataFinal_ = v; }
  // The last number; only the query list keeps it (here it is ignored).
  virtual void SetNumeroFinal(int) {}

  void GerarDadosNotaFiscal();

  // The loaded invoices; owned by the list.
  const std::vector<std::unique_ptr<TArdelNotaFiscal>>& Notas() const { return notas_; }

 protected:
  // Extra conditions of a derived list: appends " and ..." text with :name
  // placeholders to sql and their values to values.
  virtual void AdicionarCriterios(String& sql, std::vector<rtl::Variant>& values) const;

 private:
  int codigoEscrit_ = 0;
  String serie_;
  int numeroInicial_ = 0;
  TDateTime dataInicial_;
  TDateTime dataFinal_;
  std::vector<std::unique_ptr<TArdelNotaFiscal>> notas_;
};

// The query list: adds the last number (NUMERO <= it; 0 does not restrict).
class TArdelListaConsultarNotaFiscal : public TArdelListaNotaFiscal {
 public:
  void SetNumeroFinal(int v) override { numeroFinal_ = v; }

 protected:
  void AdicionarCriterios(String& sql, std::vector<rtl::Variant>& values) const override;

 private:
  int numeroFinal_ = 0;
};

struct TnFactoryNotaFiscal {
  // A new, empty list for the operation, owned by the caller: for
  // onfConsultar a TArdelListaConsultarNotaFiscal. Raises rtl::Exception
  // "Operação de nota fiscal não suportada: <ordinal>." for any other.
  static std::unique_ptr<TArdelListaNotaFiscal> NovaListaNotaFiscal(TnOperacaoNotaFiscal op);
};

}  // namespace domain
