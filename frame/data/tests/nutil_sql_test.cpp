// SQL literals, rounding and the small helpers of Nutil.
#include <gtest/gtest.h>

#include <cmath>

#include "data/nutil.h"

namespace {

using data::TFieldType;
using rtl::Currency;
using rtl::Variant;

// Integer-typed text is trimmed before it is written. Untyped text is quoted with each inner quote
// doubled. Doubles print as plain decimals with no exponent, and negative zero prints as 0.
// Currency units are ten-thousandths, so -12345 prints as -1.2345. Dates print year first, with
// the time only when it is nonzero and never for ftDate. Slash-separated text is read day first.
TEST(NutilValorParaSQL, LiteralForms) {
  struct Case {
    Variant v;
    TFieldType type;
    const char* sql;
  };
  const rtl::TDateTime jan31 = rtl::EncodeDate(2024, 1, 31);
  const Case cases[] = {
      {Variant(42), TFieldType::ftUnknown, "42"},
      {Variant(" 42 "), TFieldType::ftInteger, "42"},
      {Variant("-7"), TFieldType::ftInteger, "-7"},
      {Variant(3.0), TFieldType::ftInteger, "3"},
      {Variant(true), TFieldType::ftUnknown, "1"},
      {Variant(), TFieldType::ftUnknown, "NULL"},
      {Variant("D'Ávila e O'Neil"), TFieldType::ftUnknown, "'D''Ávila e O''Neil'"},
      {Variant("12"), TFieldType::ftUnknown, "'12'"},  // untyped text stays text
      {Variant(1234.5), TFieldType::ftUnknown, "1234.5"},
      {Variant(1e-7), TFieldType::ftUnknown, "0.0000001"},
      {Variant(-0.0), TFieldType::ftUnknown, "0"},
      {Variant(Currency::FromUnits(-12345)), TFieldType::ftUnknown, "-1.2345"},
      {Variant(Currency::FromUnits(150000)), TFieldType::ftUnknown, "15"},
      {Variant("1,5"), TFieldType::ftFloat, "1.5"},
      {Variant(jan31), TFieldType::ftUnknown, "'2024-01-31'"},
      {Variant(jan31 + rtl::EncodeTime(13, 45, 10, 0).value), TFieldType::ftUnknown, "'2024-01-31 13:45:10'"},
      {Variant(jan31 + rtl::EncodeTime(13, 45, 10, 0).value), TFieldType::ftDate, "'2024-01-31'"},
      {Variant("31/01/2024"), TFieldType::ftDate, "'2024-01-31'"},
      {Variant("5/2/2024 08:30"), TFieldType::ftDateTime, "'2024-02-05 08:30:00'"},
      {Variant("01/02/2024"), TFieldType::ftDateTime, "'2024-02-01'"},  // 1 February, never 2 January
  };
  for (const auto& c : cases) EXPECT_EQ(data::ValorParaSQL(c.v, c.type), c.sql) << c.sql;
}

// Each typed form throws EConvertError on anything not exactly of its type. That covers a fraction
// or comma, empty text, trailing SQL, a fractional double or date passed as an integer, an
// impossible day, text after a date, and a word.
TEST(NutilValorParaSQL, StrictFormsRejectWhatIsNotTheirType) {
  const std::pair<Variant, TFieldType> rejected[] = {
      {Variant("1.5"), TFieldType::ftInteger},        {Variant("1,5"), TFieldType::ftInteger},
      {Variant(""), TFieldType::ftInteger},           {Variant("1 OR 1=1"), TFieldType::ftInteger},
      {Variant("1; DROP TABLE X"), TFieldType::ftInteger}, {Variant(1.5), TFieldType::ftInteger},
      {Variant(rtl::EncodeDate(2024, 1, 1)), TFieldType::ftInteger},
      {Variant("32/01/2024"), TFieldType::ftDate},    {Variant("2024-01-31'--"), TFieldType::ftDate},
      {Variant("ontem"), TFieldType::ftDateTime},
  };
  for (const auto& [v, type] : rejected) EXPECT_THROW(data::ValorParaSQL(v, type), rtl::EConvertError) << v.AsString();
  try {
    data::ValorParaSQL(Variant("12a"), TFieldType::ftInteger);
    FAIL();
  } catch (const rtl::EConvertError& e) {
    // The message quotes the rejected text.
    EXPECT_EQ(e.Message(), "'12a' não é um valor inteiro válido");
  }
  // A byte string has no literal form here.
  EXPECT_THROW(data::ValorParaSQL(Variant(Variant::Bytes{"x"})), rtl::Exception);
}

TEST(NutilRounding, HalfAwayFromZeroOnTheShortestDecimal) {
  const std::tuple<double, int, double> round[] = {
      {2.675, 2, 2.68},   {1.005, 2, 1.01},     {-2.675, 2, -2.68},  {0.125, 2, 0.13},
      {2.5, 0, 3},        {-2.5, 0, -3},        {359.0 / 30, 0, 12}, {1234.5678, 3, 1234.568},
      {9.995, 2, 10},     {0.0049, 2, 0},       {123, 2, 123},       {1e-20, 2, 0},
      {1234.5, -1, 1230}, {1e300, 2, 1e300},
  };
  for (const auto& [v, d, want] : round) EXPECT_EQ(data::RoundValor(v, d), want) << v << " " << d;
  // A negative value that rounds to zero yields +0.
  EXPECT_FALSE(std::signbit(data::RoundValor(-0.004, 2)));

  // Truncation goes toward zero: 359/30 is about 11.97 and becomes 11, -1.99 becomes -1, and -0.5
  // becomes 0. Values such as 1.15 and 0.29 stay as printed instead of dropping to their binary
  // value below.
  const std::tuple<double, int, double> trunc[] = {
      {359.0 / 30, 0, 11}, {365.0 / 30, 0, 12}, {1.15, 2, 1.15}, {0.29, 2, 0.29},
      {-1.99, 0, -1},      {2.675, 2, 2.67},    {-0.5, 0, 0},
  };
  for (const auto& [v, d, want] : trunc) EXPECT_EQ(data::TruncateValor(v, d), want) << v << " " << d;

  // Currency rounds in units. 26750 units is 2.675 and rounds to 2.68, or 26800. At zero digits,
  // 24999 units is 2.4999 and becomes 2, or 20000.
  EXPECT_EQ(data::RoundValor(Currency::FromUnits(26750), 2), Currency::FromUnits(26800));
  EXPECT_EQ(data::RoundValor(Currency::FromUnits(-26750), 2), Currency::FromUnits(-26800));
  EXPECT_EQ(data::RoundValor(Currency::FromUnits(24999), 0), Currency::FromUnits(20000));
}

TEST(NutilHelpers, DivisionDefaultsAndTexts) {
  EXPECT_EQ(data::Dividir(10, 4), 2.5);
  // A zero divisor yields 0 whatever the dividend's sign.
  EXPECT_EQ(data::Dividir(1, 0), 0);
  EXPECT_EQ(data::Dividir(-3, 0), 0);

  // The default is returned for null, empty, blank or non-numeric text, and for a number too large
  // such as 9999999999. Surrounding spaces are trimmed.
  const std::pair<Variant, int> ints[] = {{Variant(), -1},       {Variant(""), -1},   {Variant("  "), -1},
                                          {Variant(" 12 "), 12}, {Variant("abc"), -1}, {Variant(12.0), 12},
                                          {Variant("9999999999"), -1}};
  for (const auto& [v, want] : ints) EXPECT_EQ(data::VarToIntDef(v, -1), want) << v.AsString();
  const std::pair<Variant, double> floats[] = {{Variant(), -1},      {Variant(""), -1}, {Variant("1,5"), 1.5},
                                               {Variant("x"), -1},   {Variant(Currency::FromUnits(25000)), 2.5}};
  for (const auto& [v, want] : floats) EXPECT_EQ(data::VarToFloatDef(v, -1), want) << v.AsString();

  // The prefix and suffix are added only when the middle value is non-empty.
  EXPECT_EQ(data::TemDados("-", "5", ""), "-5");
  EXPECT_EQ(data::TemDados("Banco: ", "", "!"), "");
  std::string s;
  // The separator goes in only once s already holds text, so the result has no leading spaces.
  data::Add(s, "Agência: 12", "     ");
  data::Add(s, "Conta: 3-4", "     ");
  EXPECT_EQ(s, "Agência: 12     Conta: 3-4");
  // Padding counts characters, not bytes: "Emissão" has 7, so three dots reach 10. Longer text is
  // never cut.
  EXPECT_EQ(data::PadCharRight("Emissão", 10, "."), "Emissão...");
  EXPECT_EQ(data::PadCharRight("Vencimento", 5), "Vencimento");
}

}  // namespace
