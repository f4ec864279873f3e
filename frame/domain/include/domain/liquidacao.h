// Titles and their settlements, as every report and the yearly income
// builder read them: which titles are money at all, what a title's
// settlements settled, and the part of an amount that a range of payments
// holds. One reading everywhere, so that reports over the same settlements
// agree.
#pragma once

#include <map>
#include <tuple>

#include "rtl/rtl.h"

namespace domain {

using rtl::String;

// A title whose TITULOS.SITUACAO is 4 was cancelled: it is neither received,
// paid nor owed, so neither it nor its settlements count in any report.
inline constexpr int kSituacaoTituloCancelado = 4;

// The condition that the title of alias `titulo` (a TITULOS) is not
// cancelled: "COALESCE(<titulo>.SITUACAO, 0) <> 4" (a title without a status
// counts). The alias is written by the caller, never user input.
String SqlTituloNaoCancelado(const char* titulo);

// The same for a row that names a title by office and code (alias `alias`
// of RECIBOTITULOS, TITULOSBAIXA and the like) without joining TITULOS: "NOT
// EXISTS (...)", one keyed look-up of the title. In the ON clause of a left
// join it makes a cancelled title's row absent. The alias is written by the
// caller, never user input.
String SqlTituloReferidoNaoCancelado(const char* alias);

// The condition that the receipt title of alias `titulo` (a RECIBOTITULOS)
// is the first live title (the lowest code not cancelled) of its person and
// side on its receipt: the one title that carries the person's entries of
// that receipt, so that two titles of one person never repeat them. The
// alias is written by the caller, never user input.
String SqlPrimeiroTituloRecibo(const char* titulo);

// A scalar sub-select: how much of the title of alias `titulo` (a TITULOS,
// whose VLR is its value) its settlements (TITULOSBAIXA, alias `baixa`) that
// meet `condicao` (a condition on that alias, such as "B.DTPAGAMENTO <
// :INICIO"; "" for all of them) settled: the sum of their nominal amounts
// (VLRNOMINAL), never more than the title's value (an overpayment settles
// the title, not more). A settlement stored without a nominal amount settled
// the rest of its title, so once one is among them the title's whole value
// is settled. 0 when none meets the condition. The aliases and condition are
// written by the caller, never user input.
String SqlLiquidadoTitulo(const char* titulo, const char* baixa, const String& condicao);

// Two select-list items for a statement over the settlements of a range of
// payment dates: what the title of alias `titulo` had settled before the
// range (PAGOANTES: payment dates before `inicio`) and up to its end
// (PAGOATE: up to `fim`), as SqlLiquidadoTitulo reads it. inicio and fim are
// placeholders or literals of the caller, never user input.
String SqlLiquidadoAntesEAte(const char* titulo, const String& inicio, const String& fim);

// Three select-list items for a statement over the settlements of a range of
// payment dates, of the live titles of the person and side of the receipt
// title of alias `reciboTitulo` (a RECIBOTITULOS) on its receipt, taken
// together: their value (VLRTITULOS) and what they had settled before the
// range (PAGOANTESTITULOS: payment dates before `inicio`) and up to its end
// (PAGOATETITULOS: up to `fim`), each title as SqlLiquidadoTitulo reads it.
// The person's entries of the receipt belong to all those titles at once:
// with these a title split in two settles them for the share of both, never
// each title for its own share of the whole. inicio and fim are placeholders
// or literals of the caller, never user input.
String SqlLiquidadoTitulosRecibo(const char* reciboTitulo, const String& inicio, const String& fim);

// Among the rows of a statement over the titles settled in a range, the one
// title that carries the entries of its person and side on its receipt: the
// first of them met. The person's other titles there bring the same entries,
// whose share the receipt's titles settled together gives
// (SqlLiquidadoTitulosRecibo), so they must not count them again.
class TPortadorLancamentos {
 public:
  // True when `titulo` carries the entries of person `pessoa` of side
  // `tipoPessoa` on receipt `recibo` of office `escritorio`: it is the first
  // title asked for them, or that one again.
  bool Carrega(int escritorio, int recibo, int tipoPessoa, int pessoa, int titulo) {
    return portadores_.try_emplace({escritorio, recibo, tipoPessoa, pessoa}, titulo).first->second == titulo;
  }

 private:
  std::map<std::tuple<int, int, int, int>, int> portadores_;
};

// The condition that the settlement of alias `baixa` comes before the one of
// alias `referencia` in payment order (payment date, then title code, then
// settlement code), or is that one itself when `incluida`: what was settled
// before a settlement, or up to it. The aliases are written by the caller.
String SqlBaixaAnterior(const char* baixa, const char* referencia, bool incluida);

// A scalar expression: the nominal amount the settlement of alias `baixa` (a
// TITULOSBAIXA) settled: its VLRNOMINAL, or, stored without one, the rest of
// its title after the settlements before it in payment order (never below
// 0). The alias is written by the caller, never user input.
String SqlNominalBaixa(const char* baixa);

// A scalar expression: 1 when the settlement of alias `baixa` (a
// TITULOSBAIXA) is a part of what the receipt charged its person, 0 when it
// settled all of it at once. `reciboTitulo` is the alias of the settled
// title's RECIBOTITULOS row, which names the receipt, the person and the
// side. A settlement is whole only when it settles, by itself, every live
// title of that person and side on the receipt: its own title, with nothing
// of it settled before (in payment order, SqlBaixaAnterior) and a nominal
// amount (SqlNominalBaixa) of the title's value or more, and no other live
// title there with a value to settle. Anything else is a part, whatever the
// receipt's rent: a payment that reaches the rent but not the title's
// charges, a last settlement that pays more than the rest, a reversal (a
// negative amount), and each of two titles that split the receipt, though
// both are paid whole on one day (two settlements, each a part). An
// overpayment settles its own title only: a person's other titles stay
// unsettled by it. A title without a value, alone on the receipt, has no
// part. Cancelled titles (SITUACAO 4) are no money and count for nothing
// here. The aliases are
// written by the caller, never user input; each piece is one keyed look-up
// of the title, its settlements and the receipt's titles.
String SqlBaixaParcial(const char* baixa, const char* reciboTitulo);

// The part of an amount that a range of payment dates holds, when the
// amount is carried by a title of value valorTitulo of which pagoAntes was
// settled before the range and pagoAte up to its end: the amount times the
// share settled up to the end, rounded half away from zero to cents, less
// the amount times the share settled before the start, rounded the same
// way. Each share stays within 0 and 1 (a reversal never makes it negative,
// an overpayment never takes more than the whole title), so the parts of
// adjacent ranges add up, to the cent, to the part of the joined range. A
// title without a positive value gives 0. Exact: no floating point.
rtl::Currency ParteLiquidada(rtl::Currency valor, rtl::Currency pagoAntes, rtl::Currency pagoAte,
                             rtl::Currency valorTitulo);

// valor x parte / todo, rounded half away from zero to whole cents: the
// proportional part of an amount as every settled part and every split
// share is taken (ParteLiquidada, reports::ParteDoRateio). Requires todo >
// 0 (raises rtl::Exception "Divisão por zero" otherwise); parte is not
// bounded. Exact: no floating point.
rtl::Currency ProporcaoEmCentavos(rtl::Currency valor, rtl::Currency parte, rtl::Currency todo);

}  // namespace domain
