// What one scheduled posting (a LCTOPROGRAMADO row due in a month) gives a
// property in that month. Both in-memory generators (the preview receipts
// and the fixed-posting module) turn a posting into items through
// PartesLctoProgramado, so they agree on every rule below.
//
// A posting is a tenant posting when LCTOINQUILINO is 1, an owner posting
// otherwise; each form uses its own events (a tenant posting's
// EVPROPRIETARIO and an owner posting's EVINQUILINO, EVREPASSE,
// EVIMOVELVAGO and EVDIFERENCA are not read).
//
// The month's occupancy: a property is let when it has an active contract
// (BAIXADO 0), vacant otherwise. The let days run from the contract's start
// (the earliest DTCONTRATOINI of its lease versions) to the month's end: all
// of the month when it began earlier or has no start date, none when it
// begins after the month.
//
// Proportional amount (CALCPORP 1): the amount times the let days over the
// month's days, rounded to cents half away from zero. Without CALCPORP a let
// property's amount is the whole one.
//
// Tenant posting, amount V:
//   - let: the tenant's item under EVINQUILINO for T (the proportional
//     amount with CALCPORP, else V); the owners' items under EVREPASSE for
//     the same T (what the tenant pays is passed on to the owners); with
//     CALCPORP, the owners' items under EVDIFERENCA for V - T (the days
//     nobody lived there are the owners' charge);
//   - vacant: the owners' items under EVIMOVELVAGO for V.
// Owner posting, amount V, owners' items under EVPROPRIETARIO:
//   - let: V, or the proportional amount with CALCPORP and without LCTOVAGO
//     (LCTOVAGO 1 posts the vacant days too, so the whole V);
//   - vacant: V when LCTOVAGO is 1, nothing otherwise.
// An event that is not set (null or 0) gives no part; nor does an amount
// of 0. Owner parts are split among the owners by the caller.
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

// The property in the accrual month.
struct TOcupacao {
  bool Alugado = false;  // has an active contract
  int DiasAlugados = 0;  // let days of the month (see above)
  int DiasMes = 30;
};

// Occupancy of a month (any date of it) for a property with or without an
// active contract whose start is inicioContrato (a null date: unknown, the
// contract counts as begun before the month).
TOcupacao OcupacaoDoMes(rtl::TDateTime mes, bool alugado, rtl::TDateTime inicioContrato);

// One part of a posting: the tenant's, or the owners' (to be split by
// their shares). Valor is unsigned and never 0.
struct TParteLcto {
  TTipoGrupoPessoa Grupo = TTipoGrupoPessoa::Inquilino;
  int Evento = 0;
  rtl::Currency Valor;
};

// The parts of a posting due in the month, in this order: tenant, transfer,
// difference, vacancy, owner.
std::vector<TParteLcto> PartesLctoProgramado(const TLctoProgramado& lcto, const TOcupacao& ocupacao);

}  // namespace domain
