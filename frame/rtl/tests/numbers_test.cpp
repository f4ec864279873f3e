/*
 * Tests the rtl number routines against Brazilian conventions: FormatFloat patterns with dot
 * grouping and comma decimals, FloatToStr, strict and typed text-to-number conversions, booleans,
 * and the fixed-point Currency type with its overflow checks. Failures are expected as
 * EConvertError, with a Portuguese message that quotes the input as given. ExpectConvertError runs
 * a callable and checks both the message and the class name. Table rows run under SCOPED_TRACE, so
 * a failing row names its input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "rtl/rtl.h"

using namespace rtl;

namespace {

// Passes only when f throws EConvertError carrying exactly msg. If f returns normally, a failure
// is added. Any other exception type is not caught here and leaves the test body.
template <class F>
void ExpectConvertError(F f, const std::string& msg) {
  try {
    f();
    ADD_FAILURE() << "no exception, expected: " << msg;
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), msg);
    // A class derived from EConvertError would also be caught by the handler above, so the class
    // name is checked as well.
    EXPECT_STREQ(e.ClassName(), "EConvertError");
  }
}

}  // namespace

TEST(FormatFloat, Patterns) {
  struct Case { const char* pattern; double v; const char* want; };
  // Rounding follows the shortest decimal text of the double, half away from zero: 2.675 gives
  // 2,68 and 1.005 gives 1,01. A negative that rounds to zero loses its sign (-0.004 → 0,00).
  // 999.995 carries into a new group (1.000,00). Sections split by ';' are positive;negative;zero,
  // and the zero section is picked after rounding (0.001 → "zerado"). An empty negative section
  // falls back to the first with a minus. Text in double or single quotes is literal, a ';'
  // included.
  const Case cases[] = {
      {"#,##0.00", 1234.5, "1.234,50"},
      {"#,##0.00", 2.675, "2,68"},
      {"#,##0.00", -2.675, "-2,68"},
      {"#,##0.00", 1.005, "1,01"},
      {"#,##0.00", 0.125, "0,13"},
      {"#,##0.00", -0.004, "0,00"},
      {"##,###,##0.00", -0.001, "0,00"},
      {"##,###,##0.00", -1234567.891, "-1.234.567,89"},
      {"##,##0.00", 999.995, "1.000,00"},
      {"#,##0.00", 999999999999999.0, "999.999.999.999.999,00"},
      {"#,##0.00", 1e15, "1.000.000.000.000.000,00"},
      {"#,##0.00", 123456789012.35, "123.456.789.012,35"},
      {"0", 123456789012345.5, "123456789012346"},
      {"0000", 7, "0007"},
      {"0000", 12345, "12345"},
      {"000000", 123, "000123"},
      {"00000", 0, "00000"},
      {"####0000", 12, "0012"},
      {"####0000", 123456, "123456"},
      {"#,######0.000000", 1234567.5, "1.234.567,500000"},
      {"###,##0", 0, "0"},
      {"###,##0", 1234567, "1.234.567"},
      {"###,##0", -0.4, "0"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0.##", 1.5, "1,5"},
      {"0.##", 1, "1"},
      {"0.0#", 1.256, "1,26"},
      {"#", 0, ""},
      {".00", 12.5, "12,50"},
      {"00-00", 1234, "12-34"},
      {"\"R$ \"#,##0.00", 1234.5, "R$ 1.234,50"},
      {"'Preço: '0.00' reais'", 3.5, "Preço: 3,50 reais"},
      {"0.00\" (;)\"", 1, "1,00 (;)"},
      {"#,##0.00;(#,##0.00)", -5, "(5,00)"},
      {"#,##0.00;(#,##0.00)", 5, "5,00"},
      {"#,##0.00;;\"zero\"", -5, "-5,00"},
      {"#,##0.00;-#,##0.00;\"zerado\"", 0, "zerado"},
      {"#,##0.00;-#,##0.00;\"zerado\"", 0.001, "zerado"},
      {"#,##0.00;(#,##0.00);\"zerado\"", -0.001, "zerado"},
      {"#,##0.00;(#,##0.00)", -0.001, "0,00"},
      {"", 1.5, "1,5"},
  };
  for (const Case& c : cases) {
    // std::to_string shows six decimals, so the trace identifies the row but not the value's full
    // text.
    SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.v));
    EXPECT_EQ(FormatFloat(c.pattern, c.v), c.want);
  }
}

// Fifteen significant digits hide last-bit error, so 0.1 + 0.2 prints 0,3. 0.0001 still prints
// plainly, while 0.00001 switches to 1E-5. The exponent has no plus sign and no leading zeros, and
// -0.0 prints 0.
TEST(FloatToStr, FifteenSignificantDigitsCommaNoGrouping) {
  struct Case { double v; const char* want; };
  const Case cases[] = {
      {1.5, "1,5"},          {2.0, "2"},         {0.1, "0,1"},
      {-0.25, "-0,25"},      {0.0, "0"},         {-0.0, "0"},
      {0.1 + 0.2, "0,3"},    {1234567.89, "1234567,89"},
      {123456789012345.0, "123456789012345"},
      {0.0001, "0,0001"},    {0.00001, "1E-5"},  {1.5e20, "1,5E20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(FloatToStr(c.v), c.want);
  }
  // NaN yields the text NAN rather than raising.
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

// StrToInt trims blanks around the text and accepts one leading sign, nothing more. int range is
// asymmetric: -2147483648 reads but 2147483648 is rejected.
TEST(Conversions, StrictIntegers) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt(" -7 "), -7);
  EXPECT_EQ(StrToInt("+5"), 5);
  EXPECT_EQ(StrToInt("-2147483648"), std::numeric_limits<int>::min());
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
  for (const char* bad : {"", " ", "abc", "1,5", "12a", "2147483648", "- 5", "+-5", "--5", "1 2", "0x10"}) {
    SCOPED_TRACE(bad);
    // The message quotes the input untrimmed, exactly as passed.
    ExpectConvertError([&] { StrToInt(bad); }, std::string("'") + bad + "' não é um valor inteiro válido");
    // The Def variant returns its default for every input that StrToInt rejects.
    EXPECT_EQ(StrToIntDef(bad, -9), -9);
  }
  // One past the int64 maximum is rejected as invalid text, not reported as an overflow.
  ExpectConvertError([] { StrToInt64("9223372036854775808"); },
                     "'9223372036854775808' não é um valor inteiro válido");
  int out = 3;
  // On failure, out keeps its prior value (3).
  EXPECT_FALSE(TryStrToInt("x", out));
  EXPECT_EQ(out, 3);
  EXPECT_EQ(IntToStr(-1234567), "-1234567");
}

// Either a comma or a dot is taken as the single decimal mark, and either side of it may be empty
// (,5 and 7,). An E exponent is allowed. No grouping, no second mark, no inner blank, no bare
// sign, and no nan or inf are accepted.
TEST(Conversions, StrictFloats) {
  struct Case { const char* s; double want; };
  const Case cases[] = {{"1,5", 1.5},   {"1.5", 1.5},   {" -2,25 ", -2.25}, {"3", 3.0},
                        {",5", 0.5},    {"7,", 7.0},    {"1,5E3", 1500.0},  {"+0,1", 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(StrToFloat(c.s), c.want);
  }
  // 1E999 overflows a double and is rejected with the same invalid-text message.
  for (const char* bad : {"", "abc", "1.234,56", "1,2,3", "1 000", ",", "-", "1e", "nan", "inf", "1E999"}) {
    SCOPED_TRACE(bad);
    ExpectConvertError([&] { StrToFloat(bad); },
                       std::string("'") + bad + "' não é um valor de ponto flutuante válido");
    EXPECT_EQ(StrToFloatDef(bad, -1.0), -1.0);
  }
}

// As a user types a number: a dot groups thousands, a comma starts the
// decimals; a lone dot that groups nothing is a decimal point.
TEST(Conversions, TypedFloatsInTheBrazilianForm) {
  struct Case { const char* s; double want; };
  // 1.000 and 999.999 read as grouped thousands. 0.750 reads as 0,75 and 1.5000 as 1,5, so dot
  // handling depends on the digits around it. A comma is always the decimal mark here.
  const Case cases[] = {{"1.000", 1000.0},         {"1.000,00", 1000.0},   {"1.000,50", 1000.5},
                        {" -12.345.678,9 ", -12345678.9}, {"+1.000", 1000.0}, {"999.999", 999999.0},
                        {"1000,5", 1000.5},        {"10,5", 10.5},         {"10.5", 10.5},
                        {"0.750", 0.75},           {"1.5000", 1.5},        {"6", 6.0},
                        {",5", 0.5},               {"1,5E3", 1500.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(TypedStrToFloat(c.s), c.want);
  }
  // Rejected forms include a group of two before the comma (1.00,5), a dot after the comma
  // (1,000.50 and 1.000,5.0), uneven groups (12.34.567) and a leading or doubled dot.
  for (const char* bad : {"", "abc", "1.00,5", "1,000.50", "1.000.5", "1.000,5.0", "1..000", ".1.000",
                          "12.34.567", "1 000", "1,2,3"}) {
    SCOPED_TRACE(bad);
    ExpectConvertError([&] { TypedStrToFloat(bad); },
                       std::string("'") + bad + "' não é um valor de ponto flutuante válido");
  }
}

TEST(Conversions, Booleans) {
  struct Case { const char* s; bool want; };
  // After trimming, True and False match in any case, and Sim, S, Não and N match ignoring case
  // (NÃO included). 1 and -1 are true and 0 is false.
  const Case cases[] = {{"True", true}, {"true", true}, {"1", true},   {"-1", true},  {"Sim", true},
                        {"S", true},    {"s", true},    {" S ", true}, {"False", false}, {"FALSE", false},
                        {"0", false},   {"Não", false}, {"NÃO", false}, {"n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(StrToBool(c.s), c.want);
  }
  // Nao without its tilde is not accepted, and neither is any number other than -1, 0 and 1.
  for (const char* bad : {"", "talvez", "2", "Nao", "yes"}) {
    SCOPED_TRACE(bad);
    ExpectConvertError([&] { StrToBool(bad); }, std::string("'") + bad + "' não é um valor booleano válido");
    EXPECT_TRUE(StrToBoolDef(bad, true));
  }
  // By default true is written as -1. The second argument switches to the True/False words.
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false), "0");
  EXPECT_EQ(BoolToStr(true, true), "True");
}

TEST(Currency, RoundsOnShortestDecimalAndStaysExact) {
  // Units counts ten-thousandths in a signed 64-bit integer. FromDouble rounds the shortest
  // decimal text half away from zero: 1.00005 → 10001 and -1.00005 → -10001.
  EXPECT_EQ(Currency::FromDouble(2.675).Units(), 26750);
  EXPECT_EQ(Currency::FromDouble(1.00005).Units(), 10001);
  EXPECT_EQ(Currency::FromDouble(-1.00005).Units(), -10001);
  EXPECT_EQ(Currency::FromDouble(0.1).Units(), 1000);
  // FromScaled(m, e) means m × 10^e. 12345 with -2 is 123,45 → 1234500 units. 5 with -5 is half a
  // unit and rounds away from zero to ±1, while 4 with -5 gives 0. A huge m at -30 scales down to
  // 0 without overflowing.
  EXPECT_EQ(Currency::FromScaled(12345, -2).Units(), 1234500);
  EXPECT_EQ(Currency::FromScaled(7, 2).Units(), 7000000);
  EXPECT_EQ(Currency::FromScaled(5, -5).Units(), 1);
  EXPECT_EQ(Currency::FromScaled(-5, -5).Units(), -1);
  EXPECT_EQ(Currency::FromScaled(4, -5).Units(), 0);
  EXPECT_EQ(Currency::FromScaled(std::numeric_limits<int64_t>::max(), -30).Units(), 0);

  Currency sum;
  // 0.1 is exactly 1000 units, so ten additions reach 10000 with no binary drift.
  for (int i = 0; i < 10; ++i) sum += Currency::FromDouble(0.1);
  EXPECT_EQ(sum, Currency::FromUnits(10000));

  // ToString drops trailing zeros: 1234,5, -0,0001, and plain 0 for zero.
  EXPECT_EQ(Currency::FromDouble(1234.5).ToString(), "1234,5");
  EXPECT_EQ(Currency::FromUnits(-1).ToString(), "-0,0001");
  EXPECT_EQ(Currency().ToString(), "0");

  // Units multiply and are then divided by 10000: 15000 × 22500 / 10000 = 33750. Half a unit
  // rounds away from zero, giving 1 and -1.
  EXPECT_EQ((Currency::FromDouble(1.5) * Currency::FromDouble(2.25)).Units(), 33750);
  EXPECT_EQ((Currency::FromUnits(1) * Currency::FromDouble(0.5)).Units(), 1);
  EXPECT_EQ((Currency::FromUnits(-1) * Currency::FromDouble(0.5)).Units(), -1);
  // Quotients round to the nearest unit: 1/3 → 3333, 2/3 → 6667, -2/3 → -6667.
  EXPECT_EQ((Currency::FromDouble(1) / Currency::FromDouble(3)).Units(), 3333);
  EXPECT_EQ((Currency::FromDouble(2) / Currency::FromDouble(3)).Units(), 6667);
  EXPECT_EQ((Currency::FromDouble(-2) / Currency::FromDouble(3)).Units(), -6667);
  // An intermediate product beyond 64 bits still gives the exact result.
  Currency big = Currency::FromDouble(900000000000.0);
  // 9e15 units × 5000 units is 4.5e19, which is past the int64 maximum of about 9.22e18. Dividing
  // by 10000 still lands exactly on 4.5e15.
  EXPECT_EQ((big * Currency::FromDouble(0.5)).Units(), 4500000000000000);
}

TEST(Currency, ErrorsAndFormatting) {
  // Division by zero raises a base Exception, so it is caught as that rather than as
  // EConvertError.
  try {
    (void)(Currency::FromDouble(1) / Currency());
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Divisão por zero");
  }
  // The range ends near 922 trillion, so 1e16 is out of range. The message shows the value in
  // FloatToStr form.
  ExpectConvertError([] { Currency::FromDouble(1e16); }, "Valor '1E16' fora da faixa do tipo Currency");
  ExpectConvertError([] { (void)(Currency::FromDouble(9e14) * Currency::FromDouble(100)); },
                     "Estouro na operação com Currency (multiplicação)");

  // 1234,565 is exact in units, so it rounds half away from zero to 1.234,57 with no binary error.
  // -40 units (-0,004) prints 0,00 without a sign.
  EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromScaled(1234565, -3)), "1.234,57");
  EXPECT_EQ(FormatCurr("#,##0.00", Currency::FromUnits(-40)), "0,00");
  // Both extremes print all their digits. The minimum's magnitude is one unit more than the
  // maximum's.
  EXPECT_EQ(FormatCurr("#,##0.0000", Currency::FromUnits(std::numeric_limits<int64_t>::max())),
            "922.337.203.685.477,5807");
  EXPECT_EQ(FormatCurr("#,##0.0000", Currency::FromUnits(std::numeric_limits<int64_t>::min())),
            "-922.337.203.685.477,5808");
}

// Sums, differences, negation and whole-number products never wrap: the
// last representable value is reached exactly, one unit beyond raises.
TEST(Currency, ArithmeticNeverWraps) {
  const Currency max = Currency::FromUnits(std::numeric_limits<int64_t>::max());
  const Currency min = Currency::FromUnits(std::numeric_limits<int64_t>::min());
  const Currency um = Currency::FromUnits(1);
  // 6e18 units; two of these, at 1.2e19, pass the int64 maximum.
  const Currency grande = Currency::FromScaled(60000000000000000, -2);  // 600.000.000.000.000,00

  EXPECT_EQ(max - um + um, max);
  EXPECT_EQ(min + um - um, min);
  // -max is representable; -min is not, which the case list below checks.
  EXPECT_EQ(-max, Currency::FromUnits(-std::numeric_limits<int64_t>::max()));
  // A whole-number multiplier keeps the product exact when it fits.
  EXPECT_EQ((Currency::FromUnits(std::numeric_limits<int64_t>::max() / 3) * 3).Units(),
            std::numeric_limits<int64_t>::max() / 3 * 3);
  EXPECT_EQ(grande - grande, Currency());

  struct Case {
    const char* what;
    std::function<void()> op;
    const char* message;
  };
  const Case cases[] = {
      {"two large entries", [&] { (void)(grande + grande); }, "Estouro na operação com Currency (soma)"},
      {"max + 1", [&] { (void)(max + um); }, "Estouro na operação com Currency (soma)"},
      {"min - 1", [&] { (void)(min - um); }, "Estouro na operação com Currency (subtração)"},
      {"0 - min", [&] { (void)(Currency() - min); }, "Estouro na operação com Currency (subtração)"},
      {"-min", [&] { (void)(-min); }, "Estouro na operação com Currency (negação)"},
      {"large * 2", [&] { (void)(grande * int64_t(2)); }, "Estouro na operação com Currency (multiplicação)"},
      {"min * -1", [&] { (void)(min * int64_t(-1)); }, "Estouro na operação com Currency (multiplicação)"},
      {"+= on a running total", [&] {
         // += is checked like the binary +, so a running total raises instead of wrapping.
         Currency total = grande;
         total += grande;
       },
       "Estouro na operação com Currency (soma)"},
      {"-= on a running total", [&] {
         // -= is checked the same way: -grande minus grande needs -1.2e19 units.
         Currency total = -grande;
         total -= grande;
       },
       "Estouro na operação com Currency (subtração)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Overflows are EConvertError, each naming its operation in parentheses.
    ExpectConvertError(c.op, c.message);
  }
}
