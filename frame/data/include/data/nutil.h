// General helpers of the reports: SQL and filter literals, rounding, safe
// division and small text/variant utilities.
#pragma once

#include "data/dataset.h"
#include "rtl/rtl.h"

namespace data {

// A complete SQL literal for v, to paste after "=", ">=", "<=" or BETWEEN.
// The database reads each form one way only:
//   Null                  NULL
//   integers              digits with an optional minus: 42, -7
//   Double, Currency      decimal point, no grouping, no exponent: 1234.5
//   Boolean               1 / 0
//   dates                 'YYYY-MM-DD', or 'YYYY-MM-DD HH:NN:SS[.ZZZ]' when
//                         the time is not midnight
//   text                  quoted, quotes doubled: 'D''Ávila'
// type (optional) makes the conversion strict:
//   ftSmallint/ftInteger/ftLargeint: the value must be an integer, or a text
//     of one (blanks around allowed); anything else (decimals, letters, an
//     empty text) raises EConvertError naming the text.
//   ftDate/ftDateTime/ftTime: a date, a number of days, or a text read as
//     d/m/yyyy (ftDateTime: with an optional time); else EConvertError.
//     ftDate drops the time.
//   ftFloat/ftCurrency/ftFMTBcd: a number or a text of one (comma or point).
//   ftString/ftMemo: the text of the value, quoted.
// A binary blob raises rtl::Exception.
String ValorParaSQL(const Variant& v, TFieldType type = TFieldType::ftUnknown);

// A literal for a work-table filter (TnClientDataSet::SetFilter) or a lookup
// condition: the same forms as ValorParaSQL without a type.
String ValorParaFiltro(const Variant& v);

// Rounds half away from zero to `digits` decimals (negative digits round to
// tens, hundreds...), deciding on the shortest decimal text of the value, so
// 2.675 -> 2.68 and 1.005 -> 1.01. Never returns -0.
double RoundValor(double v, int digits);
Currency RoundValor(Currency v, int digits);
// Cuts toward zero to `digits` decimals, on the shortest decimal text of the
// value (1.15 stays 1.15 at 2 digits).
double TruncateValor(double v, int digits);

// a / b; 0 when b is 0 (a share of nothing is nothing, not an error).
double Dividir(double a, double b);

// s padded on the right with ch (one character) up to length characters; a
// longer text is returned unchanged.
String PadCharRight(const String& s, int length, std::string_view ch = " ");

// def for Null, an empty (or blank) text, or a value that is not a number;
// otherwise the value (decimals rounded as Variant::AsInteger does).
int VarToIntDef(const Variant& v, int def);
double VarToFloatDef(const Variant& v, double def);

// before + value + after, or "" when value is "".
String TemDados(const String& before, const String& value, const String& after);

// Appends value to s, with separator in between when s is not empty.
// `reserved` is accepted for the callers' argument list and has no effect.
void Add(String& s, const String& value, const String& separator, bool reserved = false);

// The current date and time.
TDateTime Now();

}  // namespace data
