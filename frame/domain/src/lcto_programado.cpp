#include "domain/lcto_programado.h"

#include <algorithm>
#include <cstdint>

namespace domain {

using rtl::Currency;
using rtl::TDateTime;

Currency ValorProporcional(Currency v, int dias, int diasMes) {
  if (diasMes <= 0) return Currency();
  // Exact in 64 bits: the amount is split by the divisor first, so the
  // products stay small; a result beyond the money range raises (the
  // Currency operations check every step).
  const bool negativo = (v.Units() < 0) != (dias < 0);
  const uint64_t unidades = v.Units() < 0 ? 0 - uint64_t(v.Units()) : uint64_t(v.Units());
  const int64_t d = dias < 0 ? -int64_t(dias) : int64_t(dias);
  const int64_t divisor = int64_t(diasMes) * 100;  // units of a cent, times the month's days
  const int64_t inteiros = int64_t(unidades / uint64_t(divisor));
  const int64_t resto = int64_t(unidades % uint64_t(divisor));
  // resto * d / divisor, rounded half up.
  const int64_t arredondado =
      (Currency::FromUnits(resto) * (d * 2) + Currency::FromUnits(divisor)).Units() / (divisor * 2);
  const Currency centavos = Currency::FromUnits(inteiros) * d + Currency::FromUnits(arredondado);
  const Currency valor = centavos * 100;
  return negativo ? -valor : valor;
}

bool TOcupacao::Alugado() const { return UltimaLocacao() >= 0; }

int TOcupacao::DiasAlugados() const {
  int soma = 0;
  for (int d : Dias) soma += d;
  return std::min(soma, DiasMes);
}

int TOcupacao::UltimaLocacao() const {
  for (int i = int(Dias.size()) - 1; i >= 0; --i)
    if (Dias[size_t(i)] > 0) return i;
  return -1;
}

TOcupacao OcupacaoDoMes(TDateTime mes, const std::vector<TVigencia>& locacoes) {
  const TDateTime primeiro = rtl::StartOfTheMonth(mes);
  const TDateTime ultimo = rtl::DateOf(rtl::EndOfTheMonth(mes));
  TOcupacao o;
  o.DiasMes = int(ultimo - primeiro + 0.5) + 1;
  for (size_t i = 0; i < locacoes.size(); ++i) {
    const TVigencia& l = locacoes[i];
    TDateTime de = l.Inicio == TDateTime() ? primeiro : std::max(primeiro, rtl::DateOf(l.Inicio));
    TDateTime ate = l.Fim == TDateTime() ? ultimo : std::min(ultimo, rtl::DateOf(l.Fim));
    // The next lease ends this one.
    if (i + 1 < locacoes.size() && locacoes[i + 1].Inicio != TDateTime())
      ate = std::min(ate, rtl::DateOf(locacoes[i + 1].Inicio) - 1);
    o.Dias.push_back(ate < de ? 0 : int(ate - de + 0.5) + 1);
  }
  return o;
}

std::vector<TParteLcto> PartesLctoProgramado(const TLctoProgramado& l, const TOcupacao& o) {
  std::vector<TParteLcto> partes;
  auto parte = [&partes](TTipoGrupoPessoa grupo, int evento, Currency valor, int locacao = -1) {
    if (evento != 0 && valor != Currency()) partes.push_back({grupo, evento, valor, locacao});
  };
  const auto inquilino = TTipoGrupoPessoa::Inquilino;
  const auto proprietario = TTipoGrupoPessoa::Proprietario;
  const int ultima = o.UltimaLocacao();
  if (l.Inquilino) {
    if (ultima < 0) {
      parte(proprietario, l.EvImovelVago, l.Valor);
      return partes;
    }
    // Each share is the amount of the days up to the lease's last day less
    // what the leases before it took, so the shares add up exactly.
    int dias = 0;
    Currency antes;
    for (size_t i = 0; i < o.Dias.size(); ++i) {
      if (o.Dias[i] <= 0) continue;
      Currency t;
      if (l.Proporcional) {
        dias = std::min(dias + o.Dias[i], o.DiasMes);
        const Currency ate = ValorProporcional(l.Valor, dias, o.DiasMes);
        t = ate - antes;
        antes = ate;
      } else if (int(i) == ultima) {
        t = l.Valor;
      }
      parte(inquilino, l.EvInquilino, t, int(i));
      parte(proprietario, l.EvRepasse, t, int(i));
    }
    if (l.Proporcional) parte(proprietario, l.EvDiferenca, l.Valor - antes);
  } else if (ultima >= 0) {
    parte(proprietario, l.EvProprietario,
          l.LancaVago || !l.Proporcional ? l.Valor : ValorProporcional(l.Valor, o.DiasAlugados(), o.DiasMes));
  } else if (l.LancaVago) {
    parte(proprietario, l.EvProprietario, l.Valor);
  }
  return partes;
}

}  // namespace domain
