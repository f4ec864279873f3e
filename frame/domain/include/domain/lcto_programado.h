// What one scheduled posting (a LCTOPROGRAMADO row due in a month) gives a
// property in that month. Both in-memory generators (the preview receipts
// and the fixed-posting module) turn a posting into items through
// PartesLctoProgramado, and find the month's leases through OcupacaoDoMes,
// so they agree on every rule below.
//
// A posting is a tenant posting when LCTOINQUILINO is 1, an owner posting
// otherwise; each form uses its own events (a tenant posting's
// EVPROPRIETARIO and an owner posting's EVINQUILINO, EVREPASSE,
// EVIMOVELVAGO and EVDIFERENCA are not read).
//
// The month's occupancy comes from the month, never from today's flag: a
// lease (a CONTRATO) is in force from its start (the earliest DTCONTRATOINI
// of its lease versions; none: it began before any month) to its end
// (CONTRATO.DTBAIXA of a terminated contract, BAIXADO 1; an active contract
// is open-ended, and a terminated one without DTBAIXA is in force in no
// month). A property holds one lease at a time: a lease that begins ends the
// one before it on the day before. A lease's let days in a month run from
// the later of the month's first day and its start to the earlier of the
// month's last day and its end; it is in force in the month when it has
// one let day or more. A month in which one lease ends and the next begins
// has both, each with its own days; the days of neither are nobody's. A
// month without a lease in force is vacant.
//
// Proportional amount (CALCPORP 1) of some days: the amount times the days
// over the month's days, rounded to cents half away from zero. Where a month
// has several leases, each one's share is the proportional amount of the
// days up to its own last day less that of the days before it, so the
// shares add up to the proportional amount of all the let days.
//
// Tenant posting, amount V:
//   - let: each lease's tenant gets an item under EVINQUILINO for T, and the
//     owners an item under EVREPASSE for the same T (what the tenant pays is
//     passed on to the owners): with CALCPORP, T is the lease's share of its
//     days; without it the whole V falls once on the month's last lease;
//     with CALCPORP, the owners' items under EVDIFERENCA for V less the
//     tenants' shares (the days nobody lived there are the owners' charge);
//   - vacant: the owners' items under EVIMOVELVAGO for V.
// Owner posting, amount V, owners' items under EVPROPRIETARIO:
//   - let: V, or the proportional amount of all the let days with CALCPORP
//     and without LCTOVAGO (LCTOVAGO 1 posts the vacant days too, so the
//     whole V);
//   - vacant: V when LCTOVAGO is 1, nothing otherwise.
// An event that is not set (null or 0) gives no part; nor does an amount
// of 0. Owner parts are split among the owners by the caller.
//
// The month's rent follows the same days (the preview receipts): a lease in
// force on fewer days than the month's gets the proportional amount of its
// rent (and of its fee and bonus) for its days, under the office's
// proportional-rent event, EMPRESACONFIGURACAO.CODIGOEVENTOALUGPROP, for
// the tenant and the owners alike, as the stored receipts of such months
// carry it; an office without that event keeps the rent events themselves.
#pragma once

#include <vector>

#include "domain/enums.h"
#include "rtl/rtl.h"

namespace domain {

// The columns of a scheduled posting that decide its parts; 0 = no event.
struct TLctoProgramado {
  bool Inquilino = false;  // LCTOINQUILINO 1
  int EvInquilino = 0;
  int EvProprietario = 0;
  int EvRepasse = 0;
  int EvImovelVago = 0;
  int EvDiferenca = 0;
  bool Proporcional = false;  // CALCPORP 1
  bool LancaVago = false;     // LCTOVAGO 1
  rtl::Currency Valor;        // VLREVENTO
};

// A lease of a property: its first and last day; a null start began before
// any month, a null end is open. A terminated contract without DTBAIXA is
// given no lease.
struct TVigencia {
  rtl::TDateTime Inicio;
  rtl::TDateTime Fim;
};

// The property in the accrual month.
struct TOcupacao {
  int DiasMes = 30;
  // Let days of each lease given to OcupacaoDoMes, in the same order;
  // 0 for one not in force in the month.
  std::vector<int> Dias;

  // Some lease is in force in the month.
  bool Alugado() const;
  // The let days of all the leases.
  int DiasAlugados() const;
  // The position of the month's last lease (the latest one in force); -1
  // when vacant.
  int UltimaLocacao() const;
};

// Occupancy of a month (any date of it) for the leases of one property,
// given in the order they began (null starts first). Each lease ends, at
// the latest, the day before the next given one begins.
TOcupacao OcupacaoDoMes(rtl::TDateTime mes, const std::vector<TVigencia>& locacoes);

// The proportional amount of v for dias of diasMes days, in cents rounded
// half away from zero; exact for any amount. Zero when diasMes <= 0; a
// result beyond the money range raises EConvertError.
rtl::Currency ValorProporcional(rtl::Currency v, int dias, int diasMes);

// One part of a posting: a tenant's, or the owners' (to be split by
// their shares). Valor is unsigned and never 0. Locacao: the position in
// TOcupacao::Dias of the lease whose tenant the part charges or whose
// payment it passes on; -1 for a part of the property (difference,
// vacancy, owner posting).
struct TParteLcto {
  TTipoGrupoPessoa Grupo = TTipoGrupoPessoa::Inquilino;
  int Evento = 0;
  rtl::Currency Valor;
  int Locacao = -1;
};

// The parts of a posting due in the month, in this order: for each lease in
// force, its tenant's part and its transfer; then difference, vacancy,
// owner.
std::vector<TParteLcto> PartesLctoProgramado(const TLctoProgramado& lcto, const TOcupacao& ocupacao);

}  // namespace domain
