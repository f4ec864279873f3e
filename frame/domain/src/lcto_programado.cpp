#include "domain/lcto_programado.h"

#include <algorithm>

namespace domain {

namespace {

using rtl::Currency;

// v * dias / diasMes in cents, rounded half away from zero.
Currency Proporcional(Currency v, int dias, int diasMes) {
  const __int128 num = __int128(v.Units()) * dias;
  const __int128 den = __int128(diasMes) * 100;
  __int128 centavos = (num < 0 ? -num : num) * 2 + den;
  centavos /= den * 2;
  if (num < 0) centavos = -centavos;
  return Currency::FromUnits(int64_t(centavos) * 100);
}

}  // namespace

TOcupacao OcupacaoDoMes(rtl::TDateTime mes, bool alugado, rtl::TDateTime inicioContrato) {
  int ano, m, d;
  rtl::DecodeDate(mes, ano, m, d);
  TOcupacao o;
  o.DiasMes = rtl::DaysInAMonth(ano, m);
  o.Alugado = alugado;
  if (!alugado) return o;
  o.DiasAlugados = o.DiasMes;
  if (inicioContrato == rtl::TDateTime()) return o;
  int ai, mi, di;
  rtl::DecodeDate(inicioContrato, ai, mi, di);
  if (ai * 12 + mi > ano * 12 + m)
    o.DiasAlugados = 0;
  else if (ai == ano && mi == m)
    o.DiasAlugados = o.DiasMes - di + 1;
  return o;
}

std::vector<TParteLcto> PartesLctoProgramado(const TLctoProgramado& l, const TOcupacao& o) {
  std::vector<TParteLcto> partes;
  auto parte = [&partes](TTipoGrupoPessoa grupo, int evento, Currency valor) {
    if (evento != 0 && valor != Currency()) partes.push_back({grupo, evento, valor});
  };
  const auto inquilino = TTipoGrupoPessoa::Inquilino;
  const auto proprietario = TTipoGrupoPessoa::Proprietario;
  const Currency proporcional =
      l.Proporcional ? Proporcional(l.Valor, std::clamp(o.DiasAlugados, 0, o.DiasMes), o.DiasMes) : l.Valor;
  if (l.Inquilino) {
    if (o.Alugado) {
      parte(inquilino, l.EvInquilino, proporcional);
      parte(proprietario, l.EvRepasse, proporcional);
      if (l.Proporcional) parte(proprietario, l.EvDiferenca, l.Valor - proporcional);
    } else {
      parte(proprietario, l.EvImovelVago, l.Valor);
    }
  } else if (o.Alugado) {
    parte(proprietario, l.EvProprietario, l.LancaVago ? l.Valor : proporcional);
  } else if (l.LancaVago) {
    parte(proprietario, l.EvProprietario, l.Valor);
  }
  return partes;
}

}  // namespace domain
