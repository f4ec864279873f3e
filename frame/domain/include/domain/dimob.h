// Yearly income records of an office (the data of the owners' yearly income
// statement and of the rental-income declaration): one record per owner,
// property and lease contract, with each month's gross rent, administration
// fee and withheld income tax (IRRF) as received.
//
// Income is what the tenant paid: a receipt counts in the months in which
// its tenant titles (RECIBOTITULOS.TIPOPESSOA 2, not cancelled:
// TITULOS.SITUACAO <> 4) were settled (TITULOSBAIXA.DTPAGAMENTO in the
// year), whatever its accrual month. Each settlement carries the share of
// the receipt it paid: its settled nominal amount (VLRNOMINAL; a settlement
// without one settles the rest of its title) over the receipt's tenant
// titles' total (TITULOS.VLR); shares add up to at most the whole receipt.
// An unpaid receipt counts nowhere; one paid in two parts counts in both
// months, in proportion.
//
// The amounts of a receipt are its owner-side entries (RECIBOEVENTO.TIPOPESSOA
// 1), per entry person, summed as VLRLANC * OPERACAO (signed as stored),
// under the office's configured events (EMPRESACONFIGURACAO):
//   gross rent  CODIGOEVENTOPROP, and CODIGOEVENTOALUGPROP, the proportional
//               rent of a lease's first and last month (none configured:
//               only the former)
//   fee         CODIGOEVENTOADMIN (none configured: no fee)
//   IRRF        CODIGOEVENTOIRRF (none configured: no withheld tax)
// A month's part of an amount is the amount times the share paid up to the
// end of that payment, rounded to cents, less the same up to its start
// (domain::ParteLiquidada, exact): the parts of a fully paid receipt add up
// to its amounts exactly, also across years. The tenant is the contract's
// (CONTRATO.CODIGOPESSOAFIN), or the title's person for a receipt without a
// contract.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/form.h"
#include "rtl/rtl.h"

namespace domain {

using rtl::String;

// Invalid declaration data of an office; the statement skips that office.
class EValidacaoDadosDimob : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  const char* ClassName() const noexcept override { return "EValidacaoDadosDimob"; }
};

// Months, January = 0.
enum TMeses : int {
  mJaneiro = 0, mFevereiro, mMarco, mAbril, mMaio, mJunho,
  mJulho, mAgosto, mSetembro, mOutubro, mNovembro, mDezembro
};

// One month of a record; signed as the entries were stored.
struct TRendimentoMes {
  double ValorBruto = 0;
  double ValorTaxaAdm = 0;
  double ValorIrrf = 0;
};

struct TFichaRendimento {
  int CodigoProprietario = 0;
  String NomeProprietario;
  String InscricaoProprietario;  // as stored
  int CodigoInquilino = 0;
  String NomeInquilino;
  String InscricaoInquilino;     // as stored
  int Chave = 0;                 // sort key: the contract code
  int CodigoImovel = 0;
  String TipoImovel;             // TPIMOVEL.DSTPIMOVEL; "" when none
  std::array<TRendimentoMes, 12> Rendimentos{};

  const TRendimentoMes& getRentimento(TMeses mes) const { return Rendimentos.at(size_t(mes)); }
};

// The records of a run, owned by the list.
class TFichasRendimentos {
 public:
  // Negative when a goes before b, 0 when equal, positive after.
  using TComparador = std::function<int(const TFichaRendimento& a, const TFichaRendimento& b)>;

  // Stable sort by the comparer. Safe with any comparer, also one that is
  // not a consistent order (every pair "less" included): the records are
  // then only permuted, never lost or repeated.
  void SortList(const TComparador& comparador);
  // Back to the first record (kept for the callers' protocol; GetItem is by
  // index).
  void Rewind() {}
  int GetCountItems() const { return int(fichas_.size()); }
  // Zero-based; out of range raises rtl::Exception.
  TFichaRendimento* GetItem(int index) const;

  void Clear() { fichas_.clear(); }
  TFichaRendimento& Add(std::unique_ptr<TFichaRendimento> ficha);

 private:
  std::vector<std::unique_ptr<TFichaRendimento>> fichas_;
};

// The builder for one office and year. Reads the current database session.
class TnDimob {
 public:
  TnDimob() = default;
  TnDimob(const TnDimob&) = delete;
  TnDimob& operator=(const TnDimob&) = delete;

  void SetAno(int ano) { ano_ = ano; }
  void SetCodigoEscrit(int codigo) { codigoEscrit_ = codigo; }
  // Part of the callers' protocol; has no effect.
  void SetReservado(bool) {}
  // Selection texts over owner and property codes; "" selects every one.
  void SetProprietarios(const String& selecao) { proprietarios_ = selecao; }
  void SetImoveis(const String& selecao) { imoveis_ = selecao; }
  // Shows the records' progress (not owned; nullptr = none).
  void SetProgresso(engine::TnFraProgresso* progresso) { progresso_ = progresso; }

  // Builds the records of the office and year in owner, property and
  // contract order; false when there is none. A record whose paid months
  // hold only fees or taxes is built too (its gross amounts are 0). Raises
  // EValidacaoDadosDimob "Ano inválido: <n>." for a year outside 1..9999
  // and "Eventos de aluguel e de taxa de administração não configurados."
  // when the office has no EMPRESACONFIGURACAO row or its rent event is
  // null; rtl::Exception for a bad selection text (before any statement);
  // data::EDatabaseError on a database failure.
  bool Executar();

  TFichasRendimentos& Fichas() { return fichas_; }

 private:
  int ano_ = 0;
  int codigoEscrit_ = 0;
  String proprietarios_;
  String imoveis_;
  engine::TnFraProgresso* progresso_ = nullptr;
  TFichasRendimentos fichas_;
};

}  // namespace domain
