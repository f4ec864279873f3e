// Helpers of the in-memory generators (preview receipts, fixed postings):
// owner shares of an amount, the scheduled postings due in a month and the
// occupancy of the properties.
#pragma once

#include <algorithm>
#include <vector>

#include "data/dataset.h"
#include "domain/enums.h"
#include "domain/lcto_programado.h"
#include "rtl/rtl.h"

namespace domain::detail {

// Cents of a Currency, cut toward zero.
inline rtl::Currency CortarCentavos(rtl::Currency v) { return rtl::Currency::FromUnits(v.Units() / 100 * 100); }

// Splits valor by the owners' percentages (in list order, the month's one
// owner first): each share is cut to cents and the last owner takes what is
// left, so the shares add up to the whole; when no owner has a share the
// first one takes it all. An empty list gives no shares.
inline std::vector<rtl::Currency> Ratear(rtl::Currency valor, const std::vector<rtl::Currency>& porcentagens) {
  std::vector<rtl::Currency> partes;
  rtl::Currency soma;
  for (const auto& p : porcentagens) soma += p;
  rtl::Currency resto = valor;
  for (size_t i = 0; i < porcentagens.size(); ++i) {
    rtl::Currency parte;
    if (soma <= rtl::Currency())
      parte = i == 0 ? valor : rtl::Currency();
    else if (i + 1 == porcentagens.size())
      parte = resto;
    else
      parte = CortarCentavos(valor * porcentagens[i] / soma);
    resto -= parte;
    partes.push_back(parte);
  }
  return partes;
}

// A day of the month given by a day number; a day past the month's end is
// its last day, and no day (0 or null) gives no date.
inline rtl::TDateTime DiaDoMes(rtl::TDateTime competencia, int dia) {
  if (dia <= 0) return rtl::TDateTime();
  int a, m, d;
  rtl::DecodeDate(competencia, a, m, d);
  return rtl::EncodeDate(a, m, std::min(dia, rtl::DaysInAMonth(a, m)));
}

// Whole months from the month of `de` to the month of `ate`.
inline int MesesEntre(rtl::TDateTime de, rtl::TDateTime ate) {
  return (rtl::YearOf(ate) - rtl::YearOf(de)) * 12 + rtl::MonthOf(ate) - rtl::MonthOf(de);
}

// The scheduled postings of an office in force in a month (bind the office,
// the month's last day and its first day), by property and SEQ; `filtro` is
// the property selection's condition with its own AND (or empty).
inline rtl::String SqlLctoProgramado(const rtl::String& filtro) {
  return "select CODIGOIMOVEL, LCTOINQUILINO, EVINQUILINO, EVPROPRIETARIO, EVREPASSE, EVIMOVELVAGO, EVDIFERENCA, "
         "CALCPORP, LCTOVAGO, DTINICIO, DTLANCAMENTO, VLREVENTO, PERIODICIDADE, OBS "
         "from LCTOPROGRAMADO where CODIGOESCRIT = :CODIGOESCRIT "
         "and (DTINICIO is null or DTINICIO <= :FIM) and (DTFIM is null or DTFIM >= :INICIO)" +
         filtro + " order by CODIGOIMOVEL, SEQ";
}

// Whether the current row of SqlLctoProgramado is due in the month that
// starts at inicio: every PERIODICIDADE months from DTINICIO.
inline bool DevidoNoMes(const data::TDataSet& ds, rtl::TDateTime inicio) {
  const int periodo = std::max(1, MesesPeriodicidade(ds.FieldByName("PERIODICIDADE")->AsInteger()));
  const data::TField* dtInicio = ds.FieldByName("DTINICIO");
  return dtInicio->IsNull() || MesesEntre(dtInicio->AsDateTime(), inicio) % periodo == 0;
}

// The deciding columns of the current row of SqlLctoProgramado.
inline TLctoProgramado LerLctoProgramado(const data::TDataSet& ds) {
  auto evento = [&ds](const char* campo) { return ds.FieldByName(campo)->AsInteger(); };
  TLctoProgramado l;
  l.Inquilino = ds.FieldByName("LCTOINQUILINO")->AsInteger() == 1;
  l.EvInquilino = evento("EVINQUILINO");
  l.EvProprietario = evento("EVPROPRIETARIO");
  l.EvRepasse = evento("EVREPASSE");
  l.EvImovelVago = evento("EVIMOVELVAGO");
  l.EvDiferenca = evento("EVDIFERENCA");
  l.Proporcional = ds.FieldByName("CALCPORP")->AsInteger() == 1;
  l.LancaVago = ds.FieldByName("LCTOVAGO")->AsInteger() == 1;
  l.Valor = ds.FieldByName("VLREVENTO")->AsCurrency();
  return l;
}

// The earliest start of a contract's lease versions, as a column of a
// statement over CONTRATO C.
inline constexpr const char* kSqlInicioContrato =
    "(select min(X.DTCONTRATOINI) from CONTRATOLOCACAO X where X.CODIGOESCRIT = C.CODIGOESCRIT "
    "and X.CODIGOCONTRATO = C.CODIGOCONTRATO) as INICIOCONTRATO";

// The end of contract C as a column FIMCONTRATO (null while active), and
// the condition on C of a contract that may be in force in the month that
// starts at :INICIO (active, or terminated on that day or later).
inline constexpr const char* kSqlFimContrato = "iif(C.BAIXADO = 0, cast(null as date), C.DTBAIXA) as FIMCONTRATO";
inline constexpr const char* kSqlPodeVigorar = "(C.BAIXADO = 0 or C.DTBAIXA >= :INICIO)";

// The lease of the current row of a statement with INICIOCONTRATO and
// FIMCONTRATO.
inline TVigencia LerVigencia(const data::TDataSet& ds) {
  return {ds.FieldByName("INICIOCONTRATO")->AsDateTime(), ds.FieldByName("FIMCONTRATO")->AsDateTime()};
}

// Puts a property's contracts (each with Vigencia and CodigoContrato) in the
// order they began, null starts first, and gives the month's occupancy of
// them, position for position.
template <class T>
TOcupacao OcupacaoDosContratos(rtl::TDateTime mes, std::vector<T>& contratos) {
  std::stable_sort(contratos.begin(), contratos.end(), [](const T& a, const T& b) {
    if (a.Vigencia.Inicio != b.Vigencia.Inicio) return a.Vigencia.Inicio < b.Vigencia.Inicio;
    return a.CodigoContrato < b.CodigoContrato;
  });
  std::vector<TVigencia> vigencias;
  for (const T& c : contratos) vigencias.push_back(c.Vigencia);
  return OcupacaoDoMes(mes, vigencias);
}

}  // namespace domain::detail
