#include "domain/lcto_programado.h"

#include <algorithm>

namespace domain {

using rtl::Currency;
using rtl::TDateTime;

Currency ValorProporcional(Currency v, int dias, int diasMes) {
  if (diasMes <= 0) return Currency();
  const __int128 num = __int128(v.Units()) * dias;
  const __int128 den = __int128(diasMes) * 100;
  __int128 centavos = (num < 0 ? -num : num) * 2 + den;
  centavos /= den * 2;
  if (num < 0) centavos = -centavos;
  return Currency::FromUnits(int64_t(centavos) * 100);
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
