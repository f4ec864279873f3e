// What a scheduled posting gives the tenant and the owners in a month.
#include "domain/lcto_programado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using domain::OcupacaoDoMes;
using domain::PartesLctoProgramado;
using domain::TLctoProgramado;
using domain::TOcupacao;
using rtl::EncodeDate;

TEST(OcupacaoDoMes, LetDaysRunFromTheContractsStart) {
  struct Case {
    bool alugado;
    rtl::TDateTime inicio;
    int dias;
  };
  const Case cases[] = {
      {false, EncodeDate(2020, 1, 1), 0},  // vacant
      {true, rtl::TDateTime(), 28},        // start unknown: the whole month
      {true, EncodeDate(2025, 6, 15), 28}, // began earlier
      {true, EncodeDate(2026, 2, 1), 28},
      {true, EncodeDate(2026, 2, 11), 18},
      {true, EncodeDate(2026, 2, 28), 1},
      {true, EncodeDate(2026, 3, 1), 0},   // begins after the month
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rtl::DateToStr(c.inicio));
    const TOcupacao o = OcupacaoDoMes(EncodeDate(2026, 2, 20), c.alugado, c.inicio);
    EXPECT_EQ(o.Alugado, c.alugado);
    EXPECT_EQ(o.DiasAlugados, c.dias);
    EXPECT_EQ(o.DiasMes, 28);
  }
}

// "group event value" of each part.
std::vector<std::string> Partes(const TLctoProgramado& l, const TOcupacao& o) {
  std::vector<std::string> out;
  for (const auto& p : PartesLctoProgramado(l, o))
    out.push_back(std::to_string(int(p.Grupo)) + " " + std::to_string(p.Evento) + " " +
                  rtl::FormatCurr("0.00", p.Valor));
  return out;
}

TEST(PartesLctoProgramado, EachFormAndOccupancy) {
  // Events: tenant 1, owner 2, transfer 3, vacancy 4, difference 5.
  auto lcto = [](bool inquilino, bool proporcional, bool vago, const char* valor) {
    TLctoProgramado l;
    l.Inquilino = inquilino;
    l.EvInquilino = 1;
    l.EvProprietario = 2;
    l.EvRepasse = 3;
    l.EvImovelVago = 4;
    l.EvDiferenca = 5;
    l.Proporcional = proporcional;
    l.LancaVago = vago;
    l.Valor = rtl::Currency::FromDouble(rtl::StrToFloat(valor));
    return l;
  };
  const TOcupacao inteiro{true, 30, 30}, parte{true, 10, 30}, vago{false, 0, 30}, nenhum{true, 0, 30};
  struct Case {
    const char* nome;
    TLctoProgramado l;
    TOcupacao o;
    std::vector<std::string> partes;
  };
  const Case cases[] = {
      {"tenant, let", lcto(true, false, false, "90"), inteiro, {"2 1 90,00", "1 3 90,00"}},
      {"tenant, let 10 days", lcto(true, false, false, "90"), parte, {"2 1 90,00", "1 3 90,00"}},
      {"tenant proportional, whole month", lcto(true, true, false, "90"), inteiro, {"2 1 90,00", "1 3 90,00"}},
      {"tenant proportional, 10 days", lcto(true, true, false, "100"), parte,
       {"2 1 33,33", "1 3 33,33", "1 5 66,67"}},
      {"tenant proportional, 0 days", lcto(true, true, false, "100"), nenhum, {"1 5 100,00"}},
      {"tenant, vacant", lcto(true, true, true, "90"), vago, {"1 4 90,00"}},
      {"owner, let", lcto(false, false, false, "90"), inteiro, {"1 2 90,00"}},
      {"owner proportional, 10 days", lcto(false, true, false, "90"), parte, {"1 2 30,00"}},
      {"owner proportional posting vacant days, 10 days", lcto(false, true, true, "90"), parte, {"1 2 90,00"}},
      {"owner, vacant", lcto(false, false, false, "90"), vago, {}},
      {"owner posting vacant, vacant", lcto(false, false, true, "90"), vago, {"1 2 90,00"}},
      {"amount 0", lcto(true, true, false, "0"), parte, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(Partes(c.l, c.o), c.partes);
  }
  // Unset events give no part; cents round half away from zero (20 / 3 *
  // 1 = 6,666.. -> 6,67).
  TLctoProgramado soInquilino;
  soInquilino.Inquilino = true;
  soInquilino.EvInquilino = 1;
  soInquilino.Proporcional = true;
  soInquilino.Valor = rtl::Currency::FromDouble(20);
  EXPECT_EQ(Partes(soInquilino, TOcupacao{true, 1, 3}), (std::vector<std::string>{"2 1 6,67"}));
  EXPECT_TRUE(Partes(soInquilino, vago).empty());
}

}  // namespace
