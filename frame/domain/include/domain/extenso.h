// Amounts and percentages written out in Brazilian Portuguese words, as
// cheques, receipts and agreements print them. Words are lower case; callers
// change the case themselves.
#pragma once

#include <string_view>

#include <rtl/rtl.h>

namespace domain {

// The amount in words followed by its unit word: "um real", "dois reais",
// "mil e um reais", "um milhão de reais" (de after whole millions, billions
// ...), "um milhão e duzentos mil reais", "cem reais e um centavo".
//
// - The amount is rounded to centavos, half away from zero (2,675 -> 2,68).
//   Centavos follow the whole part with " e ": "um real e cinquenta
//   centavos"; with no whole part they stand alone: "um centavo".
// - singular is used for exactly one, plural otherwise (zero included:
//   "zero reais"). Unit words are used trimmed; a blank or empty one is left
//   out, giving the bare number ("doze", "zero"); the centavos are still
//   written ("oito e cinquenta centavos").
// - Groups join with a blank, never a comma, except the last, which joins
//   with " e " when it is below 100 or a round hundred: 1.234 "mil duzentos
//   e trinta e quatro", 1.100 "mil e cem", 1.200.300 "um milhão duzentos mil
//   e trezentos".
// - A negative amount is the words of its magnitude after "menos ".
// Raises rtl::EConvertError for a value that is not finite or whose whole
// part has more than 18 digits.
rtl::String ValorPorExtenso(double valor, std::string_view singular, std::string_view plural);
rtl::String ValorPorExtenso(rtl::Currency valor, std::string_view singular, std::string_view plural);

// A percentage in words ending in "por cento": 10 "dez por cento",
// 2,5 "dois vírgula cinco por cento". The value is rounded to four decimals
// (half away from zero); trailing zeros of the fraction are dropped and the
// rest is read after "vírgula", each leading zero as "zero" and the
// remaining digits as one number (2,05 "dois vírgula zero cinco",
// 12,75 "doze vírgula setenta e cinco"). Negative values start with
// "menos ". Raises rtl::EConvertError as ValorPorExtenso does.
rtl::String PercentualPorExtenso(double valor);

}  // namespace domain
