/*
 * Tests the Portuguese number-to-words functions against fixed tables: money amounts with the
 * caller's singular and plural unit words, rounding to centavos, four-decimal Currency inputs,
 * values too large or not finite, and percentages. Each table pairs an input with the exact
 * expected text, and one loop checks every pair.
 */
#include "domain/extenso.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using domain::PercentualPorExtenso;
using domain::ValorPorExtenso;

// One table row: the input and the exact text it must produce.
struct Caso {
  double valor;
  const char* esperado;
};

// Money as the cheques and agreements write it ("real", "reais"): no comma
// between groups, " e " only before a last group below 100 or of round hundreds.
TEST(ValorPorExtenso, ReaisTable) {
  const Caso casos[] = {
      {0, "zero reais"},
      {0.01, "um centavo"},
      {0.5, "cinquenta centavos"},
      {0.99, "noventa e nove centavos"},
      {1, "um real"},
      {1.01, "um real e um centavo"},
      {2, "dois reais"},
      {3, "três reais"},
      {10, "dez reais"},
      {11, "onze reais"},
      {12, "doze reais"},
      {13, "treze reais"},
      {14, "quatorze reais"},
      {15, "quinze reais"},
      {16, "dezesseis reais"},
      {17, "dezessete reais"},
      {18, "dezoito reais"},
      {19, "dezenove reais"},
      {20, "vinte reais"},
      {21, "vinte e um reais"},
      {55, "cinquenta e cinco reais"},
      {100, "cem reais"},
      {100.01, "cem reais e um centavo"},
      {101, "cento e um reais"},
      {110, "cento e dez reais"},
      {999, "novecentos e noventa e nove reais"},
      {1000, "mil reais"},
      {1001, "mil e um reais"},
      {1010, "mil e dez reais"},
      {1100, "mil e cem reais"},
      {1101, "mil cento e um reais"},
      {1234.56, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
      {2000, "dois mil reais"},
      {2500, "dois mil e quinhentos reais"},
      {10000, "dez mil reais"},
      {21000, "vinte e um mil reais"},
      {100000, "cem mil reais"},
      {101000, "cento e um mil reais"},
      {999999.99,
       "novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos"},
      {1000000, "um milhão de reais"},
      {1000000.5, "um milhão de reais e cinquenta centavos"},
      {1000001, "um milhão e um reais"},
      {1001000, "um milhão e mil reais"},
      {1200000, "um milhão e duzentos mil reais"},
      {1200300, "um milhão duzentos mil e trezentos reais"},
      {1100500, "um milhão cem mil e quinhentos reais"},
      {2000000, "dois milhões de reais"},
      {2000101, "dois milhões cento e um reais"},
      {1000000000, "um bilhão de reais"},
      {1001000000, "um bilhão e um milhão de reais"},
      {2000000000, "dois bilhões de reais"},
      {3e12, "três trilhões de reais"},
      {1e17, "cem quatrilhões de reais"},
  };
  // Streaming the value names the failing row, since every row shares one assertion.
  for (const auto& c : casos) EXPECT_EQ(ValorPorExtenso(c.valor, "real", "reais"), c.esperado) << c.valor;
}

// Rounding to centavos works on the value as written, half away from zero.
TEST(ValorPorExtenso, RoundsToCentavosHalfAwayFromZero) {
  // 2.675 and 1.005 are stored as doubles just below the half, and 0.1 + 0.2 just above 0.3, so
  // these rows pin rounding to the decimal text rather than the binary value.
  const Caso casos[] = {
      {2.675, "dois reais e sessenta e oito centavos"},
      {1.005, "um real e um centavo"},
      {0.1 + 0.2, "trinta centavos"},
      {0.005, "um centavo"},
      {0.004, "zero reais"},
      {-0.004, "zero reais"},
      {1.999, "dois reais"},
      {-150, "menos cento e cinquenta reais"},
      {-0.25, "menos vinte e cinco centavos"},
  };
  for (const auto& c : casos) EXPECT_EQ(ValorPorExtenso(c.valor, "real", "reais"), c.esperado) << c.valor;
}

// Blank unit words give the bare number (agreement day counts, months, fees);
// other unit words are used as given, trimmed.
TEST(ValorPorExtenso, UnitWords) {
  // Whitespace-only unit words behave like empty ones.
  EXPECT_EQ(ValorPorExtenso(0, " ", " "), "zero");
  EXPECT_EQ(ValorPorExtenso(1, " ", " "), "um");
  EXPECT_EQ(ValorPorExtenso(12, "", ""), "doze");
  EXPECT_EQ(ValorPorExtenso(1000000, " ", " "), "um milhão");
  // Without a unit word the centavos still keep their own word: 8.5 gives "oito e cinquenta
  // centavos".
  EXPECT_EQ(ValorPorExtenso(8.5, " ", " "), "oito e cinquenta centavos");
  EXPECT_EQ(ValorPorExtenso(0.5, " ", " "), "cinquenta centavos");
  // When both unit words are the same, that word is used for one as well as for many.
  EXPECT_EQ(ValorPorExtenso(1, "Reais", "Reais"), "um Reais");
  EXPECT_EQ(ValorPorExtenso(2000000, "Reais", "Reais"), "dois milhões de Reais");
  EXPECT_EQ(ValorPorExtenso(3, " real ", " reais "), "três reais");
  EXPECT_EQ(ValorPorExtenso(1, "dólar", "dólares"), "um dólar");
}

// FromUnits takes ten-thousandths, so the last two of the four decimals decide the rounding.
TEST(ValorPorExtenso, CurrencyRoundsItsFourDecimals) {
  using rtl::Currency;
  // 12345 units is 1,2345 and drops to 23 centavos; 12350 is 1,2350, a half, and goes up to 24.
  EXPECT_EQ(ValorPorExtenso(Currency::FromUnits(12345), "real", "reais"), "um real e vinte e três centavos");
  EXPECT_EQ(ValorPorExtenso(Currency::FromUnits(12350), "real", "reais"), "um real e vinte e quatro centavos");
  EXPECT_EQ(ValorPorExtenso(Currency::FromUnits(-10000), "real", "reais"), "menos um real");
  // -49 units is -0,0049, which rounds to zero and loses its sign.
  EXPECT_EQ(ValorPorExtenso(Currency::FromUnits(-49), "real", "reais"), "zero reais");
  EXPECT_EQ(ValorPorExtenso(Currency::FromUnits(12003000000), "real", "reais"),
            "um milhão duzentos mil e trezentos reais");
  // The largest int64 is 922337203685477,5807, which rounds to 58 centavos; this checks the
  // trillions group and the largest magnitude.
  EXPECT_EQ(ValorPorExtenso(Currency::FromUnits(std::numeric_limits<int64_t>::max()), "real", "reais"),
            "novecentos e vinte e dois trilhões trezentos e trinta e sete bilhões duzentos e três milhões "
            "seiscentos e oitenta e cinco mil quatrocentos e setenta e sete reais e cinquenta e oito centavos");
  // The smallest int64 reads with the same words as the largest, plus "menos", and here it uses
  // blank unit words.
  EXPECT_EQ(ValorPorExtenso(Currency::FromUnits(std::numeric_limits<int64_t>::min()), " ", " "),
            "menos novecentos e vinte e dois trilhões trezentos e trinta e sete bilhões duzentos e três "
            "milhões seiscentos e oitenta e cinco mil quatrocentos e setenta e sete e cinquenta e oito "
            "centavos");
}

// 1e17 is written in words but 1e18 is not, so the limit lies between them; infinity and NaN fail
// in the same way.
TEST(ValorPorExtenso, ValuesWithoutWordsRaise) {
  struct Erro {
    double valor;
    const char* mensagem;
  } erros[] = {
      {1e18, "O valor 1e+18 não pode ser escrito por extenso"},
      {-2.5e20, "O valor -2,5e+20 não pode ser escrito por extenso"},
      {std::numeric_limits<double>::infinity(), "O valor inf não pode ser escrito por extenso"},
      {std::nan(""), "O valor nan não pode ser escrito por extenso"},
  };
  for (const auto& e : erros) {
    // Catching the conversion error and comparing its text checks the message as well as the type;
    // a call that does not throw is reported as a failure.
    try {
      ValorPorExtenso(e.valor, "real", "reais");
      ADD_FAILURE() << "no exception for " << e.valor;
    } catch (const rtl::EConvertError& ex) {
      EXPECT_EQ(ex.Message(), e.mensagem);
    }
  }
  // Percentages reject the same out-of-range value.
  EXPECT_THROW(PercentualPorExtenso(1e18), rtl::EConvertError);
}

// After "vírgula" the fractional digits, rounded to four places, are read as one number with
// trailing zeros dropped. Each leading zero is spoken on its own: 2.05 gives "zero cinco" and
// 0.00005 gives "zero zero zero um". Rounding can carry into the whole part, so 2.999995 becomes
// "três", and 0.00004 becomes zero.
TEST(PercentualPorExtenso, Table) {
  const Caso casos[] = {
      {0, "zero por cento"},
      {1, "um por cento"},
      {10, "dez por cento"},
      {100, "cem por cento"},
      {1000, "mil por cento"},
      {2.5, "dois vírgula cinco por cento"},
      {2.05, "dois vírgula zero cinco por cento"},
      {12.75, "doze vírgula setenta e cinco por cento"},
      {0.25, "zero vírgula vinte e cinco por cento"},
      {8.1, "oito vírgula um por cento"},
      {33.3333, "trinta e três vírgula três mil trezentos e trinta e três por cento"},
      {1.23456, "um vírgula dois mil trezentos e quarenta e seis por cento"},
      {0.00005, "zero vírgula zero zero zero um por cento"},
      {0.00004, "zero por cento"},
      {2.999995, "três por cento"},
      {-3.5, "menos três vírgula cinco por cento"},
  };
  for (const auto& c : casos) EXPECT_EQ(PercentualPorExtenso(c.valor), c.esperado) << c.valor;
}

}  // namespace
