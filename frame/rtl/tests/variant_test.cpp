/*
 * Tests Variant, a tagged value holding an integer, float, Currency, boolean, text, date or bytes,
 * or Null. Each As method reads a value into its target kind: Null reads as empty, zero or false,
 * text is parsed with the rtl conversion rules and their messages, and pairs of kinds that cannot
 * convert raise EConvertError naming both. Equality compares the kind as well as the value. Copies
 * own their text and bytes, and moves leave Null behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rtl/rtl.h"

using namespace rtl;

TEST(Variant, NullReadsAsEmptyOrZero) {
  Variant v;
  EXPECT_TRUE(VarIsNull(v));
  EXPECT_EQ(v.AsString(), "");
  EXPECT_EQ(v.AsInteger(), 0);
  EXPECT_EQ(v.AsFloat(), 0.0);
  EXPECT_EQ(v.AsCurrency(), Currency());
  EXPECT_EQ(v.AsDateTime(), TDateTime());
  EXPECT_FALSE(v.AsBoolean());
  EXPECT_TRUE(Variant(nullptr).IsNull());
}

TEST(Variant, AsStringPerKind) {
  struct Case { Variant v; const char* want; };
  // AsString writes a float as FloatToStr does (0,3) and a boolean as True, unlike BoolToStr's -1
  // default. A date is written dd/mm/yyyy, with the time added only when the day has a fraction.
  const Case cases[] = {
      {Variant(42), "42"},
      {Variant(1.5), "1,5"},
      {Variant(0.1 + 0.2), "0,3"},
      {Variant(Currency::FromScaled(12345, -2)), "123,45"},
      {Variant(true), "True"},
      {Variant("Imobiliária"), "Imobiliária"},
      {Variant(EncodeDate(2026, 3, 5)), "05/03/2026"},
      {Variant(TDateTime(EncodeDate(2026, 3, 5).value + 0.5)), "05/03/2026 12:00:00"},
      {Variant(Variant::Bytes{"\x01\x02"}), "\x01\x02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(c.v.AsString(), c.want);
    EXPECT_EQ(VarToStr(c.v), c.want);
  }
}

TEST(Variant, NumericConversions) {
  // Floating values become integers with banker's rounding.
  struct Case { Variant v; int64_t want; };
  const Case cases[] = {
      {Variant(2.5), 2},     {Variant(3.5), 4},       {Variant(-2.5), -2},     {Variant(2.6), 3},
      {Variant(Currency::FromDouble(2.5)), 2},          {Variant(Currency::FromDouble(3.5)), 4},
      {Variant(Currency::FromDouble(-3.5)), -4},        {Variant(Currency::FromDouble(2.5001)), 3},
      {Variant("12"), 12},   {Variant(" -3 "), -3},   {Variant("2,5"), 2},     {Variant(true), -1},
      {Variant(EncodeDate(2026, 3, 5)), 46086},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v.AsString());
    EXPECT_EQ(c.v.AsInteger(), c.want);
  }
  // Text is read as an exact decimal: "0,1" is 1000 units, the same as the double 0.1.
  EXPECT_EQ(Variant("1234,5678").AsCurrency().Units(), 12345678);
  EXPECT_EQ(Variant("0,1").AsCurrency().Units(), 1000);
  EXPECT_EQ(Variant(0.1).AsCurrency().Units(), 1000);
  EXPECT_EQ(Variant(7).AsCurrency().Units(), 70000);
  EXPECT_EQ(Variant("1,25").AsFloat(), 1.25);
  EXPECT_EQ(Variant(Currency::FromUnits(12345)).AsFloat(), 1.2345);
  // Text dates read dd/mm/yyyy hh:mm; noon adds 0.5 to the day number.
  EXPECT_EQ(Variant("05/03/2026 12:00").AsDateTime().value, 46086.5);
  EXPECT_EQ(Variant(46086.25).AsDateTime().value, 46086.25);
  EXPECT_TRUE(Variant("Sim").AsBoolean());
  // Any nonzero number reads as true; a zero Currency reads as false.
  EXPECT_TRUE(Variant(2).AsBoolean());
  EXPECT_FALSE(Variant(Currency()).AsBoolean());
}

TEST(Variant, InvalidTextRaisesWithItsMessage) {
  struct Case { std::function<void()> f; const char* msg; };
  const Case cases[] = {
      {[] { Variant("abc").AsInteger(); }, "'abc' não é um valor inteiro válido"},
      {[] { Variant("").AsInteger(); }, "'' não é um valor inteiro válido"},
      {[] { Variant("1,5x").AsFloat(); }, "'1,5x' não é um valor de ponto flutuante válido"},
      {[] { Variant("R$ 5").AsCurrency(); }, "'R$ 5' não é um valor de ponto flutuante válido"},
      {[] { Variant("31/02/2026").AsDateTime(); }, "'31/02/2026' não é uma data e hora válida"},
      {[] { Variant("talvez").AsBoolean(); }, "'talvez' não é um valor booleano válido"},
      {[] { Variant(Variant::Bytes{"x"}).AsInteger(); },
       "Não é possível converter um valor do tipo (Bytes) para o tipo (Integer)"},
      {[] { Variant(true).AsDateTime(); }, "Não é possível converter um valor do tipo (Boolean) para o tipo (Date)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    try {
      c.f();
      ADD_FAILURE() << "no exception";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.msg);
    }
  }
}

TEST(Variant, KindsAndEquality) {
  EXPECT_EQ(Variant(1).kind(), Variant::Kind::Integer);
  EXPECT_EQ(Variant(std::string("x")).kind(), Variant::Kind::String);
  EXPECT_EQ(Variant(TDateTime(1)).kind(), Variant::Kind::Date);
  // A char pointer and a std::string both make the String kind.
  EXPECT_EQ(Variant("a"), Variant(std::string("a")));
  // Integer 1 and Float 1.0 differ because equality compares the kind as well.
  EXPECT_NE(Variant(1), Variant(1.0));
}

// Texts and bytes are owned through a pointer: copies must not share them,
// moves must hand them over and leave Null, and reassignment across kinds
// must not leak or reuse freed storage (run under valgrind to see it).
TEST(Variant, CopiesOwnTheirTextAndMovesLeaveNull) {
  const String longText = "Ação de despejo nº 12345 — São Paulo";
  Variant a(longText);
  Variant b = a;
  EXPECT_EQ(b.RawString(), longText);
  // Distinct addresses show that the copy holds its own text.
  EXPECT_NE(&a.RawString(), &b.RawString());
  b = Variant("José");
  EXPECT_EQ(a.RawString(), longText);
  EXPECT_EQ(b.RawString(), "José");

  Variant c = std::move(a);
  EXPECT_EQ(c.RawString(), longText);
  // The moved-from Variant reads as Null.
  EXPECT_TRUE(a.IsNull());
  c = c;  // self-assignment keeps the value
  EXPECT_EQ(c.RawString(), longText);

  // The explicit length keeps the NUL byte, which a plain literal would end at.
  Variant bytes(Variant::Bytes{std::string("\0\xff", 2)});
  Variant copy = bytes;
  EXPECT_EQ(copy, bytes);
  copy = Variant(Currency::FromUnits(12345));  // bytes freed, now a number
  EXPECT_EQ(copy.RawCurrency().Units(), 12345);
  EXPECT_EQ(bytes.RawBytes().data, std::string("\0\xff", 2));

  std::vector<Variant> cells = {Variant(1), Variant(longText), Variant(), Variant(2.5)};
  std::vector<Variant> grown = cells;
  // After the copy, capacity is enlarged, forcing a reallocation that moves every cell.
  grown.reserve(100);  // reallocation moves every cell
  EXPECT_EQ(grown, cells);
  // A Date and a Float with the same number differ, because the kind is compared.
  EXPECT_NE(Variant(TDateTime(2.5)), Variant(2.5));
}
