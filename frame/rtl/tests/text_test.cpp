/*
 * Tests the rtl text routines on UTF-8 strings. Lengths, positions, copies and padding count
 * characters rather than bytes, and positions are 1-based, so Pos returns 0 when the text is not
 * found. UpperCase and LowerCase change only ASCII letters, while the Ansi versions and SameText
 * also map accented letters. Format pads by characters, uses comma decimals and raises
 * EConvertError naming the bad specifier. CompareTextPtBr orders by base letter before accent and
 * case.
 */
#include <gtest/gtest.h>

#include "rtl/rtl.h"

using namespace rtl;

TEST(Text, LengthCopyAndPosCountCharactersNotBytes) {
  EXPECT_EQ(Length(""), 0);
  EXPECT_EQ(Length("ação"), 4);
  EXPECT_EQ(Length("São João – €"), 12);

  struct Case { const char* s; int index, count; const char* want; };
  const Case cases[] = {
      {"ação", 2, 2, "çã"}, {"ação", 4, 10, "o"},  {"ação", 5, 1, ""},   {"ação", 0, 2, "aç"},
      {"ação", -3, 1, "a"}, {"ação", 2, 0, ""},    {"ação", 2, -1, ""},  {"", 1, 3, ""},
      {"Conceição do Araguaia", 1, 9, "Conceição"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.s) + " " + std::to_string(c.index) + "," + std::to_string(c.count));
    EXPECT_EQ(Copy(c.s, c.index, c.count), c.want);
  }

  // ã is the third character, although it starts at byte 4.
  EXPECT_EQ(Pos("ã", "ação"), 3);
  EXPECT_EQ(Pos("o", "ação"), 4);
  EXPECT_EQ(Pos("x", "ação"), 0);
  // An empty needle is reported as not found.
  EXPECT_EQ(Pos("", "ação"), 0);
}

TEST(Text, TrimStripsControlAndBlankOnly) {
  // Tabs, spaces, CR and LF all count as blanks.
  EXPECT_EQ(Trim("\t  São Paulo \r\n"), "São Paulo");
  EXPECT_EQ(TrimLeft("  ção  "), "ção  ");
  EXPECT_EQ(TrimRight("  ção  "), "  ção");
  EXPECT_EQ(Trim(" \t "), "");
  // A non-breaking space is a character, not a blank.
  EXPECT_EQ(Trim("\xC2\xA0x"), "\xC2\xA0x");
}

TEST(Text, AsciiCaseLeavesAccentsAloneUnicodeCaseMapsThem) {
  // Accented letters pass through UpperCase and LowerCase unchanged.
  EXPECT_EQ(UpperCase("três ação ç"), "TRêS AçãO ç");
  EXPECT_EQ(LowerCase("ÁGUA ÇZ"), "Água Çz");
  EXPECT_EQ(AnsiUpperCase("três ação ç"), "TRÊS AÇÃO Ç");
  EXPECT_EQ(AnsiLowerCase("ÁGUA ÇÃO"), "água ção");
  EXPECT_TRUE(SameText("AÇÃO", "ação"));
  EXPECT_FALSE(SameText("ação", "acao"));
}

TEST(Text, ReplaceDupeAndPad) {
  // Every match is replaced, left to right and without overlap: aaa with aa → a gives aa. An empty
  // pattern leaves the text as it is.
  EXPECT_EQ(StringReplace("1.234.567", ".", ""), "1234567");
  EXPECT_EQ(StringReplace("çaça", "ç", "c"), "caca");
  EXPECT_EQ(StringReplace("abc", "", "x"), "abc");
  EXPECT_EQ(StringReplace("aaa", "aa", "a"), "aa");
  EXPECT_EQ(DupeString("-", 3), "---");
  EXPECT_EQ(DupeString("ab", 0), "");
  // Width is counted in characters, and the fill may itself be a multibyte character. A longer
  // text is not truncated.
  EXPECT_EQ(PadRight("ção", 5), "ção  ");
  EXPECT_EQ(PadLeft("ção", 5, "é"), "ééção");
  EXPECT_EQ(PadLeft("7", 3, "0"), "007");
  EXPECT_EQ(PadRight("ação longa", 4), "ação longa");
}

TEST(Text, FormatPadsByCharacters) {
  struct Case { const char* fmt; std::initializer_list<FormatArg> args; const char* want; };
  // %.3s cuts to three characters. %.5d pads digits after the sign. %x gives upper-case hex. %f
  // defaults to two decimals rounded half away from zero (2.675 → 2,68). A result that rounds to
  // zero drops its minus. %n groups thousands with dots. A size_t argument is accepted.
  const Case cases[] = {
      {"%-10s|", {"ção"}, "ção       |"},
      {"%10s|", {"ção"}, "       ção|"},
      {"%-3s|", {"abcdef"}, "abcdef|"},
      {"%.3s|", {"ação!"}, "açã|"},
      {"%s", {""}, ""},
      {"%-10d|", {42}, "42        |"},
      {"%10d|", {-42}, "       -42|"},
      {"%.5d", {42}, "00042"},
      {"%.5d", {-42}, "-00042"},
      {"%d%%", {5}, "5%"},
      {"%d", {int64_t(9000000000)}, "9000000000"},
      {"%x", {255}, "FF"},
      {"%3d linhas", {std::string("ab").size()}, "  2 linhas"},
      {"%f", {2.675}, "2,68"},
      {"%.1f", {-0.04}, "0,0"},
      {"%.0f", {2.5}, "3"},
      {"%n", {1234567.891}, "1.234.567,89"},
      {"%12.2n|", {-1234.5}, "   -1.234,50|"},
      {"%s - %s: %d", {"Código", "Descrição", 7}, "Código - Descrição: 7"},
      {"sem argumentos", {}, "sem argumentos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmt);
    EXPECT_EQ(Format(c.fmt, c.args), c.want);
  }
}

TEST(Text, FormatMismatchRaisesNamingTheSpecifier) {
  struct Case { const char* fmt; std::initializer_list<FormatArg> args; const char* msg; };
  // The message quotes the whole specifier with its flags. A missing second argument blames that
  // %d, and a trailing lone % is quoted as '%'.
  const Case cases[] = {
      {"%d", {"abc"}, "Formato '%d' inválido ou incompatível com o argumento"},
      {"%-10s", {5}, "Formato '%-10s' inválido ou incompatível com o argumento"},
      {"%.2f", {3}, "Formato '%.2f' inválido ou incompatível com o argumento"},
      {"%d e %d", {1}, "Formato '%d' inválido ou incompatível com o argumento"},
      {"%q", {1}, "Formato '%q' inválido ou incompatível com o argumento"},
      {"100%", {}, "Formato '%' inválido ou incompatível com o argumento"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmt);
    try {
      Format(c.fmt, c.args);
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.msg);
    }
  }
}

TEST(Text, PortugueseCollation) {
  // Letters compare by base first, so ç ranks with c. An accent only breaks ties (e before é), and
  // so does case (a before A).
  EXPECT_LT(CompareTextPtBr("ação", "acaso"), 0);  // bytes would put "ação" last
  EXPECT_LT(CompareTextPtBr("água", "azul"), 0);
  EXPECT_LT(CompareTextPtBr("abacate", "Ágata"), 0);
  EXPECT_LT(CompareTextPtBr("e", "é"), 0);
  EXPECT_LT(CompareTextPtBr("a", "A"), 0);
  EXPECT_LT(CompareTextPtBr("Élida", "Fábio"), 0);
  EXPECT_EQ(CompareTextPtBr("São Paulo", "São Paulo"), 0);
}
