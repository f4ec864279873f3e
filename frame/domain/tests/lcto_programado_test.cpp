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

// A lease counts from its start to its end, never by today's flag; the
// next lease ends the one before.
TEST(OcupacaoDoMes, EachLeaseCountsItsOwnDaysOfTheMonth) {
  const rtl::TDateTime nulo;
  struct Case {
    const char* nome;
    std::vector<domain::TVigencia> locacoes;
    std::vector<int> dias;
    bool alugado;
  };
  const Case cases[] = {
      {"no lease", {}, {}, false},
      {"start unknown, open", {{nulo, nulo}}, {28}, true},
      {"began earlier", {{EncodeDate(2025, 6, 15), nulo}}, {28}, true},
      {"begins on the 11th", {{EncodeDate(2026, 2, 11), nulo}}, {18}, true},
      {"begins on the last day", {{EncodeDate(2026, 2, 28), nulo}}, {1}, true},
      {"begins after the month", {{EncodeDate(2026, 3, 1), nulo}}, {0}, false},
      {"ends on the 14th", {{EncodeDate(2025, 6, 1), EncodeDate(2026, 2, 14)}}, {14}, true},
      {"ended before the month", {{EncodeDate(2025, 6, 1), EncodeDate(2026, 1, 31)}}, {0}, false},
      {"begins and ends inside", {{EncodeDate(2026, 2, 3), EncodeDate(2026, 2, 9)}}, {7}, true},
      {"one ends, the next begins",
       {{EncodeDate(2025, 6, 1), EncodeDate(2026, 2, 14)}, {EncodeDate(2026, 2, 15), nulo}},
       {14, 14},
       true},
      {"a gap between two leases",
       {{EncodeDate(2025, 6, 1), EncodeDate(2026, 2, 10)}, {EncodeDate(2026, 2, 21), nulo}},
       {10, 8},
       true},
      {"an open lease ended by the next",
       {{EncodeDate(2025, 6, 1), nulo}, {EncodeDate(2026, 2, 16), nulo}},
       {15, 13},
       true},
      {"an open lease ended by one before the month",
       {{EncodeDate(2025, 6, 1), nulo}, {EncodeDate(2026, 1, 10), nulo}},
       {0, 28},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    const TOcupacao o = OcupacaoDoMes(EncodeDate(2026, 2, 20), c.locacoes);
    EXPECT_EQ(o.Dias, c.dias);
    EXPECT_EQ(o.Alugado(), c.alugado);
    EXPECT_EQ(o.DiasMes, 28);
  }
}

// "group event value" of each part, and "@lease" for a lease's part.
std::vector<std::string> Partes(const TLctoProgramado& l, const TOcupacao& o) {
  std::vector<std::string> out;
  for (const auto& p : PartesLctoProgramado(l, o))
    out.push_back(std::to_string(int(p.Grupo)) + " " + std::to_string(p.Evento) + " " +
                  rtl::FormatCurr("0.00", p.Valor) + (p.Locacao >= 0 ? " @" + std::to_string(p.Locacao) : ""));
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
  const TOcupacao inteiro{30, {30}}, parte{30, {10}}, vago{30, {}}, depois{30, {0}}, dois{31, {14, 16}},
      lacuna{31, {0, 10, 11}};
  struct Case {
    const char* nome;
    TLctoProgramado l;
    TOcupacao o;
    std::vector<std::string> partes;
  };
  const Case cases[] = {
      {"tenant, let", lcto(true, false, false, "90"), inteiro, {"2 1 90,00 @0", "1 3 90,00 @0"}},
      {"tenant, let 10 days", lcto(true, false, false, "90"), parte, {"2 1 90,00 @0", "1 3 90,00 @0"}},
      {"tenant proportional, whole month", lcto(true, true, false, "90"), inteiro, {"2 1 90,00 @0", "1 3 90,00 @0"}},
      {"tenant proportional, 10 days", lcto(true, true, false, "100"), parte,
       {"2 1 33,33 @0", "1 3 33,33 @0", "1 5 66,67"}},
      // A lease that begins after the month leaves it vacant.
      {"tenant proportional, lease not yet begun", lcto(true, true, false, "100"), depois, {"1 4 100,00"}},
      {"tenant, vacant", lcto(true, true, true, "90"), vago, {"1 4 90,00"}},
      // 14 days: 45,16; 30 days: 96,77, so the second 51,61; 3,23 nobody's.
      {"tenant proportional, two leases", lcto(true, true, false, "100"), dois,
       {"2 1 45,16 @0", "1 3 45,16 @0", "2 1 51,61 @1", "1 3 51,61 @1", "1 5 3,23"}},
      {"tenant proportional, a lease before the month and two in it", lcto(true, true, false, "100"), lacuna,
       {"2 1 32,26 @1", "1 3 32,26 @1", "2 1 35,48 @2", "1 3 35,48 @2", "1 5 32,26"}},
      {"tenant, two leases: once, on the last", lcto(true, false, false, "90"), dois,
       {"2 1 90,00 @1", "1 3 90,00 @1"}},
      {"owner, let", lcto(false, false, false, "90"), inteiro, {"1 2 90,00"}},
      {"owner proportional, 10 days", lcto(false, true, false, "90"), parte, {"1 2 30,00"}},
      {"owner proportional, two leases", lcto(false, true, false, "90"), dois, {"1 2 87,10"}},
      {"owner proportional posting vacant days, 10 days", lcto(false, true, true, "90"), parte, {"1 2 90,00"}},
      {"owner, vacant", lcto(false, false, false, "90"), vago, {}},
      {"owner, lease not yet begun", lcto(false, false, false, "90"), depois, {}},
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
  EXPECT_EQ(Partes(soInquilino, TOcupacao{3, {1}}), (std::vector<std::string>{"2 1 6,67 @0"}));
  EXPECT_TRUE(Partes(soInquilino, vago).empty());
}

}  // namespace

// The share of an amount for some days of a month, in cents rounded half
// away from zero, exact over the whole money range (the amount times the
// days would not fit 64 bits at its top); beyond the range it raises.
TEST(ValorProporcional, ExactCentsOverTheWholeMoneyRange) {
  using rtl::Currency;
  const int64_t maximo = INT64_MAX;  // 922.337.203.685.477,5807
  struct Case {
    int64_t unidades;
    int dias, diasMes;
    int64_t esperado;
  };
  const Case cases[] = {
      {10000000, 14, 28, 5000000},                        // 1.000,00 for half of February
      {10000000, 10, 30, 3333300},                        // 333,33
      {200000, 1, 30, 6700},                              // 20,00 for a day of 30: 0,666... -> 0,67
      {2500, 1, 2, 1300},                                 // 0,125: half a cent rounds up to 0,13
      {-10000000, 10, 30, -3333300},                      // the sign stays, rounding away from zero
      {-2500, 1, 2, -1300},                               // -0,125 -> -0,13 (away from zero)
      {12345, 0, 31, 0},
      {12345, 5, 0, 0},                                   // no month: nothing
      {maximo, 31, 31, maximo / 100 * 100},               // the top of the range, whole month
      {maximo, 30, 31, 8925843906633654000},              // 892.584.390.663.365,40
      {-maximo, 1, 31, -297528130221121800},
  };
  for (const Case& c : cases)
    EXPECT_EQ(domain::ValorProporcional(Currency::FromUnits(c.unidades), c.dias, c.diasMes).Units(), c.esperado)
        << c.unidades << " " << c.dias << "/" << c.diasMes;
  // More days than the month has, at the top of the range: the result is
  // beyond it.
  EXPECT_THROW(domain::ValorProporcional(Currency::FromUnits(maximo), 62, 31), rtl::EConvertError);
}
