// Preview receipts: what the receipt run would produce for an office, a
// property selection and an accrual month, built in memory and never
// written to the database.
//
// For each property of the office, in property-code order, one receipt for
// each lease in force in the month (domain/lcto_programado.h: a contract
// counts from its start to its end, DTBAIXA when terminated, never by
// today's flag alone), in the order the leases began. A lease's receipt
// gets these items:
//   - the rent (latest lease version's VLRALUGUEL): one tenant item under
//     the office's tenant rent event (EMPRESACONFIGURACAO.CODIGOEVENTOINQ;
//     when not set, the owners' CODIGOEVENTOPROP), and one owner item per
//     owner under CODIGOEVENTOPROP, split by the owners' PORCENTAGEM; a
//     lease in force on only some days of the month gets the proportional
//     rent of its days, under CODIGOEVENTOALUGPROP for both sides when the
//     office has set it, with the remark "Proporcional N dias (d/m/y a
//     d/m/y)"; its bonus and fee follow the same days;
//   - the administration fee (VLRTAXADMIN, or PERTAXADMIN % of the rent)
//     under CODIGOEVENTOADMIN, owner items split the same way;
//   - its tenant's parts of the scheduled postings and their transfers.
// The property's own items go on its last receipt of the month:
//   - the month's stored charges (LCTOFIXO of the accrual month): a tenant
//     item (the last lease's tenant) when the event counts on the tenant
//     side, owner items when it counts on the owner side;
//   - the owners' parts of the scheduled postings in force in the month
//     (LCTOPROGRAMADO, DTINICIO to DTFIM, every PERIODICIDADE months from
//     DTINICIO) that belong to no lease: differences, vacancy events, owner
//     postings (PartesLctoProgramado).
// A property without a lease in force gets a vacancy receipt: no contract,
// rent, fee or dates, only the owner items of its stored charges and of its
// scheduled postings (vacancy events, owner postings that post when
// vacant); a vacancy receipt without items is not made.
// An item's sign is its event's sign for the item's side (EVENTO.INQUILINO
// or PROPRIETARIO); items of an event that is 0 on that side are not made,
// nor items of amount 0 or of an event missing from the catalogue. Values
// are unsigned. Owner splits are cut to cents and the last owner takes what
// is left, so the shares add up to the whole; when no owner has a share the
// first one, the month's one owner, takes it all. The owners are those whose link is
// current in the month (TImovel::Proprietarios); a property without one
// gets no owner items. Months already stored in RECIBO are not skipped.
#pragma once

#include <memory>
#include <vector>

#include "domain/enums.h"
#include "rtl/rtl.h"

namespace domain {

using rtl::Currency;
using rtl::String;
using rtl::TDateTime;

// The contract of a receipt's lease: its tenant.
struct TContrato {
  int CodigoContrato = 0;
  int CodigoInquilino = 0;
  String NomeInquilino;
};

struct TProprietario {
  int Codigo = 0;
  String Nome;
};

class TImovel {
 public:
  int CodigoEscrit = 0;
  int CodigoImovel = 0;
  // The owner links (TIPOVINCULO 1) current in the receipt's month (those
  // that lasted into it: domain/vinculos.h), in the order of
  // domain::SqlOrdemVinculos: the month's one owner first (before a sale
  // the seller, whose link runs out first; then the responsible owner, then
  // the lowest code).
  std::vector<TProprietario> Proprietarios;

  // The receipt's contract; nullptr for a vacancy receipt. Owned by the
  // property.
  const TContrato* getContrato() const { return contrato_.get(); }
  void SetContrato(std::unique_ptr<TContrato> c) { contrato_ = std::move(c); }

 private:
  std::unique_ptr<TContrato> contrato_;
};

// One entry of a preview receipt.
struct TReciboItem {
  int CodigoEvento = 0;
  int CodigoPessoa = 0;
  TTipoGrupoPessoa TipoGrupoPessoa = TTipoGrupoPessoa::Inquilino;
  TOperacao Operacao = TOperacao::Nenhuma;
  String Observacao;
  Currency Valor;  // unsigned
};

// Amounts and dates of a receipt's rent (dates built from the contract's
// day numbers in the accrual month; no day number gives a null date).
struct TReciboValores {
  Currency Aluguel;
  Currency Bonificado;  // rent less the bonus
  Currency Multa;       // rent plus the late-payment fine (PERCMULTA % of it)
  TDateTime Vencimento;
  TDateTime VencimentoBonificado;
  TDateTime VencimentoMulta;
  TDateTime Repasse;
};

class TRecibo {
 public:
  TDateTime Competencia;  // first day of the accrual month
  std::vector<TReciboItem> Itens;
  TReciboValores Valores;

  // The receipt's property, with the receipt's contract.
  const TImovel& Imovel() const { return *imovel_; }
  void SetImovel(std::shared_ptr<const TImovel> imovel) { imovel_ = std::move(imovel); }

  Currency getValorAluguel() const { return Valores.Aluguel; }
  TDateTime getDataVencimento() const { return Valores.Vencimento; }
  Currency getValorBonificado() const { return Valores.Bonificado; }
  TDateTime getDataVencimentoBonificado() const { return Valores.VencimentoBonificado; }
  Currency getValorMulta() const { return Valores.Multa; }
  TDateTime getDataVencimentoMulta() const { return Valores.VencimentoMulta; }
  TDateTime getDataRepasse() const { return Valores.Repasse; }

 private:
  std::shared_ptr<const TImovel> imovel_;
};

// The generator. Reads the current database session (data::TSession); holds
// its receipts until LimparRecibos or its destruction.
class TArdelDPGerarRecibo {
 public:
  // `reserved` is part of the callers' argument list and has no effect.
  explicit TArdelDPGerarRecibo(bool reserved = true);
  ~TArdelDPGerarRecibo();
  TArdelDPGerarRecibo(const TArdelDPGerarRecibo&) = delete;
  TArdelDPGerarRecibo& operator=(const TArdelDPGerarRecibo&) = delete;

  void SetCodigoEscritorio(int codigo) { codigoEscrit_ = codigo; }
  int CodigoEscritorio() const { return codigoEscrit_; }
  // Selection text over property codes ("" = every property). Checked when
  // GerarRecibo runs (data::StrToInclusionExVUnique raises for a bad text).
  void SetImoveis(const String& selecao) { imoveis_ = selecao; }
  const String& Imoveis() const { return imoveis_; }
  // Any date of the month; the day is ignored.
  void SetCompetencia(TDateTime competencia) { competencia_ = competencia; }
  TDateTime Competencia() const { return competencia_; }

  void LimparRecibos() { recibos_.clear(); }
  // Appends the receipts of the set office, selection and month. Raises
  // data::EDatabaseError on a database failure (the list is then as before).
  void GerarRecibo();

  // Every receipt generated since the last LimparRecibos, in generation
  // order; owned by the generator.
  const std::vector<std::unique_ptr<TRecibo>>& Recibos() const { return recibos_; }

 private:
  int codigoEscrit_ = 0;
  String imoveis_;
  TDateTime competencia_;
  std::vector<std::unique_ptr<TRecibo>> recibos_;
};

}  // namespace domain
