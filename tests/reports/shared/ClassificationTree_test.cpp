// The classification tree's pure pieces: level parsing and amount texts.
#include <gtest/gtest.h>

#include <string>

#include "reports/classification_tree.h"

namespace {

// Each case lists what ExtrairNivel gives for levels 1 to 4. Every level text is "0" followed by
// the digits read for that level, so a level that is absent or has no digits reads "0": "1..3"
// gives "01", "0", "03", "0".
TEST(ClassificationTreeTest, ExtrairNivelReadsTheDigitsOfEachLevel) {
  struct Case {
    const char* classificacao;
    const char* niveis[4];
  };
  const Case cases[] = {
      {"1.01.002", {"01", "001", "0002", "0"}},
      {"1..3", {"01", "0", "03", "0"}},
      {"1.0.5", {"01", "00", "05", "0"}},
      {"  2.a-1 ", {"02", "01", "0", "0"}},
      {"", {"0", "0", "0", "0"}},
      {"Diversos", {"0", "0", "0", "0"}},
      // Only the first 16 characters count, and levels beyond the fourth
      // are never read.
      {"1.2.3.4.56789012345", {"01", "02", "03", "04"}},
      {"1.2.3.456789012345678", {"01", "02", "03", "04567890123"}},
      {"1.2.3.4.5", {"01", "02", "03", "04"}},
  };
  for (const Case& c : cases)
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(reports::ExtrairNivel(n, c.classificacao), c.niveis[n - 1]) << c.classificacao << " nível " << n;
}

TEST(ClassificationTreeTest, AmountsPrintNegativesInParentheses) {
  using rtl::Currency;
  // A negative amount loses its minus sign and gains parentheses. 264 shows rounding to cents with
  // dots between thousands and a comma before the cents, and 265 shows that a default Currency
  // prints as zero.
  EXPECT_EQ(reports::FormatarValorArvore(Currency::FromDouble(-1250)), "(1.250,00)");
  EXPECT_EQ(reports::FormatarValorArvore(Currency::FromDouble(1234567.891)), "1.234.567,89");
  EXPECT_EQ(reports::FormatarValorArvore(Currency()), "0,00");
  EXPECT_EQ(reports::RepetirTexto(" ", 8), "        ");
  EXPECT_EQ(reports::RepetirTexto("ab", 0), "");
}

}  // namespace
