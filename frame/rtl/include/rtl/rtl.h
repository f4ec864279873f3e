// The runtime every report assumes: UTF-8 text, pt-BR dates and numbers,
// Variant, Currency, exceptions and string lists. Rules are decided once here.
//
// Conventions of this header:
// - String is UTF-8. Every length, index and count is in characters (code
//   points), never bytes; indexes are 1-based as the reports write them.
// - Formats are Brazilian and never depend on the machine's locale.
// - Strict conversions raise EConvertError with a Portuguese message naming
//   the text; the ...Def forms return the default instead.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rtl {

using String = std::string;

// ---------------------------------------------------------------- exceptions

// The platform's general exception: a Portuguese message, nothing else.
class Exception : public std::exception {
 public:
  explicit Exception(String message) : message_(std::move(message)) {}
  const String& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // Class name shown to the host ("Exception", "EConvertError", "EnParam" ...).
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  String message_;
};

// A text that is not a valid number, date or boolean.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EConvertError"; }
};

// A date computed outside the calendar the dates cover (01/01/0001 to
// 31/12/9999): raised by date arithmetic and by every reading of such a
// value, so a year 10000 never reaches a text or an SQL literal.
class ERangeError : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "ERangeError"; }
};

// ---------------------------------------------------------------- stop requests

// A process-wide request to stop the work in progress, made by a stop signal
// (SIGINT, SIGTERM). PedirParada is async-signal-safe and keeps the first
// signal asked: later ones never replace it. ParadaPedida gives that signal,
// 0 when none. VerificarParada raises the run's stop, an Exception
// "Execução interrompida pelo sinal SIGINT." (or SIGTERM), when one was
// asked: a loop that may run long without printing calls it at each step.
void PedirParada(int sinal) noexcept;
int ParadaPedida() noexcept;
void VerificarParada();
// Forgets a request (a process that runs several pieces of work, tests).
void LimparParada() noexcept;

// ---------------------------------------------------------------- text (UTF-8)

// Number of characters (code points) of s.
int Length(std::string_view s);
// Up to count characters starting at the 1-based character index; an index
// past the end or a count <= 0 gives "". An index < 1 counts as 1.
String Copy(std::string_view s, int index, int count);
// 1-based character position of sub in s, 0 when absent (or sub empty).
int Pos(std::string_view sub, std::string_view s);
// Strip characters <= ' ' (ASCII control and blank) from both ends / one end.
String Trim(std::string_view s);
String TrimLeft(std::string_view s);
String TrimRight(std::string_view s);
// ASCII-only case change (a-z / A-Z); accented letters are left alone.
String UpperCase(std::string_view s);
String LowerCase(std::string_view s);
// Unicode case mapping (ICU): "três" -> "TRÊS".
String AnsiUpperCase(std::string_view s);
String AnsiLowerCase(std::string_view s);
// Compare case-insensitively with Unicode case folding; true when equal.
bool SameText(std::string_view a, std::string_view b);
// Portuguese alphabetical order (pt-BR collation, tertiary strength: accents
// and then case break ties): < 0, 0 or > 0. Each thread reuses one collator.
int CompareTextPtBr(std::string_view a, std::string_view b);
// Replace every occurrence (the only mode the reports use).
String StringReplace(std::string_view s, std::string_view from, std::string_view to);
// n copies of s.
String DupeString(std::string_view s, int n);
// Pad on the right / left with ch (one character) up to width characters; a
// longer text is returned unchanged.
String PadRight(std::string_view s, int width, std::string_view ch = " ");
String PadLeft(std::string_view s, int width, std::string_view ch = " ");

// printf-like formatting with the platform's rules, counting characters:
//   %s %-Ns %Ns   text, padded to at least N characters, never cut
//                 (%.Ns keeps at most N characters)
//   %d %-Nd %Nd %.Nd  whole numbers (%.Nd: at least N digits); %u; %x hex
//   %f %.Nf %n    decimals, 2 places unless given (comma decimal separator;
//                 %n groups thousands); rounded like FormatFloat
//   %%            a percent sign
// Type letters are case-insensitive. A mismatch between a specifier and its
// argument (also a double for %d or an integer for %f) or a missing argument
// raises EConvertError "Formato '%d' inválido ou incompatível com o argumento".
// Surplus arguments are ignored.
struct FormatArg {
  std::variant<int64_t, double, String> v;
  FormatArg(int x) : v(int64_t(x)) {}
  FormatArg(long x) : v(int64_t(x)) {}
  FormatArg(long long x) : v(int64_t(x)) {}
  FormatArg(unsigned x) : v(int64_t(x)) {}
  FormatArg(unsigned long x) : v(int64_t(x)) {}       // size_t counts
  FormatArg(unsigned long long x) : v(int64_t(x)) {}
  FormatArg(double x) : v(x) {}
  FormatArg(const char* x) : v(String(x)) {}
  FormatArg(std::string_view x) : v(String(x)) {}
  FormatArg(const String& x) : v(x) {}
};
String Format(std::string_view fmt, std::initializer_list<FormatArg> args);

// ---------------------------------------------------------------- conversions

String IntToStr(int64_t v);
// Strict: optional sign and decimal digits, surrounding blanks allowed.
// Raises EConvertError "'<text>' não é um valor inteiro válido".
int StrToInt(std::string_view s);
int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
bool TryStrToInt(std::string_view s, int& out);
// Decimal text with comma as decimal separator (a point is accepted too);
// thousands separators are not. Raises "'<text>' não é um valor de ponto flutuante válido".
double StrToFloat(std::string_view s);
double StrToFloatDef(std::string_view s, double def);
bool TryStrToFloat(std::string_view s, double& out);
// A number as a user types it in the Brazilian form: comma before the
// decimals, a dot between groups of three digits of the whole part
// ("1.000" and "1.000,00" are a thousand, "1.000,50" a thousand and a half,
// "-12.345.678,9"). Dots that do not group thousands that way ("1.00,5",
// "1,000.50", "1.000.5") make the text no number. A text with no comma and
// a single dot that does not start a group ("10.5", "0.750", "1.5000") has
// that dot as its decimal point: it can be read no other way. Surrounding
// blanks are allowed. TypedStrToFloat raises EConvertError "'<text>' não é
// um valor de ponto flutuante válido".
bool TryTypedStrToFloat(std::string_view s, double& out);
double TypedStrToFloat(std::string_view s);
// The platform's general format: at most 15 significant digits (rounded half
// away from zero), comma decimal separator, no grouping; exponent form from
// 1E15 up and below 0,0001. 1.5 -> "1,5", 2.0 -> "2", 0.1 -> "0,1",
// 0.1 + 0.2 -> "0,3", 1e20 -> "1E20", 0.00001 -> "1E-5"; NaN -> "NAN".
String FloatToStr(double v);
// "True"/"False"/"1"/"0"/"-1"/"Sim"/"Não"/"S"/"N" (case-insensitive, blanks
// around allowed; "" is not a boolean); else
// EConvertError "'<text>' não é um valor booleano válido".
bool StrToBool(std::string_view s);
bool StrToBoolDef(std::string_view s, bool def);
String BoolToStr(bool v, bool useBoolStrs = false);

// FormatFloat with the usual pattern rules: '0' digit, '#' optional digit,
// ',' thousands grouping (shown as '.'), '.' decimal point (shown as ','),
// quoted literals, ';' positive;negative;zero sections (an empty section
// falls back to the positive one). Rounds half away from zero on the shortest
// decimal form of v (2.675 -> "2,68"); a value that rounds to zero prints
// without a minus sign, through the zero section when there is one, else the
// positive one. Digits beyond the integer placeholders go to the first one;
// other characters are copied. An empty pattern gives FloatToStr(v).
String FormatFloat(std::string_view pattern, double v);

// v rounded to `digits` decimals, half away from zero on its shortest
// decimal form (2.675 -> 2.68, -2.675 -> -2.68); RoundDecimal never returns -0.
// TruncDecimal cuts toward zero instead (2.679 -> 2.67). Infinities and NaN
// come back unchanged.
double RoundDecimal(double v, int digits);
double TruncDecimal(double v, int digits);

// ---------------------------------------------------------------- Currency

// Exact fixed point with four decimals (value * 10000 held in 64 bits).
class Currency {
 public:
  constexpr Currency() = default;
  // From a double: rounded half away from zero to four decimals on the
  // shortest decimal form of v. Out of range or not finite: EConvertError.
  static Currency FromDouble(double v);
  static constexpr Currency FromUnits(int64_t units) { Currency c; c.units_ = units; return c; }
  // From a decimal held as (value, scale): 12345 with scale -2 is 123.45.
  static Currency FromScaled(int64_t value, int scale);
  constexpr int64_t Units() const { return units_; }
  double ToDouble() const { return double(units_) / 10000.0; }
  // "1234,5" style (FloatToStr of the exact value).
  String ToString() const;

  // Sums, differences, negation and products by a whole number are exact; a
  // result beyond the range raises EConvertError "Estouro na operação com
  // Currency (soma)" (subtração, negação, multiplicação): money never wraps.
  Currency operator+(Currency o) const {
    Currency r;
    if (__builtin_add_overflow(units_, o.units_, &r.units_)) Estouro("soma");
    return r;
  }
  Currency operator-(Currency o) const {
    Currency r;
    if (__builtin_sub_overflow(units_, o.units_, &r.units_)) Estouro("subtração");
    return r;
  }
  Currency operator-() const {
    Currency r;
    if (__builtin_sub_overflow(int64_t(0), units_, &r.units_)) Estouro("negação");
    return r;
  }
  Currency operator*(int64_t k) const {
    Currency r;
    if (__builtin_mul_overflow(units_, k, &r.units_)) Estouro("multiplicação");
    return r;
  }
  // Multiplication and division round half away from zero to four decimals;
  // a result beyond the range raises EConvertError, division by zero raises
  // Exception "Divisão por zero".
  Currency operator*(Currency o) const;
  Currency operator/(Currency o) const;
  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }
  auto operator<=>(const Currency&) const = default;

 private:
  [[noreturn]] static void Estouro(const char* operacao);
  int64_t units_ = 0;
};
// Same pattern rules as FormatFloat, on the exact value.
String FormatCurr(std::string_view pattern, Currency v);

// ---------------------------------------------------------------- dates

// Days since 30/12/1899, fraction = time of day. A null date reads as 0.
struct TDateTime {
  double value = 0.0;
  constexpr TDateTime() = default;
  constexpr explicit TDateTime(double v) : value(v) {}
  auto operator<=>(const TDateTime&) const = default;
  // Raise ERangeError when the result leaves 01/01/0001..31/12/9999.
  TDateTime operator+(double days) const;
  TDateTime operator-(double days) const;
  double operator-(TDateTime o) const { return value - o.value; }
};

TDateTime EncodeDate(int year, int month, int day);  // EConvertError when invalid
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
void DecodeDate(TDateTime d, int& year, int& month, int& day);
void DecodeTime(TDateTime d, int& hour, int& min, int& sec, int& msec);
int YearOf(TDateTime d);
int MonthOf(TDateTime d);
int DayOf(TDateTime d);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime d);
TDateTime DateOf(TDateTime d);  // time part dropped
TDateTime Date();               // today
TDateTime Now();
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
// Adds months keeping the day, clamped to the target month's last day
// (31/01 + 1 -> 28/02 or 29/02); the time of day is kept. IncMonth, IncDay
// and IncYear raise ERangeError for a result past 31/12/9999 or before
// 01/01/0001.
TDateTime IncMonth(TDateTime d, int months = 1);
TDateTime IncDay(TDateTime d, int days = 1);
TDateTime IncYear(TDateTime d, int years = 1);
TDateTime StartOfTheMonth(TDateTime d);
TDateTime EndOfTheMonth(TDateTime d);  // last day, 23:59:59.999
TDateTime EndOfTheDay(TDateTime d);
int DaysBetween(TDateTime a, TDateTime b);  // whole days, always >= 0
// The runtime's whole-month difference: days between the two dates over
// 30.4375 (the mean month), fraction dropped, always >= 0
// (01/01/2025 -> 01/02/2025 is 1; 01/01/2025 -> 31/01/2025 is 0).
int WholeMonthsBetween(TDateTime a, TDateTime b);

// "dd/mm/yyyy"; DateTimeToStr adds " hh:nn:ss" only when the time is not midnight.
String DateToStr(TDateTime d);
String DateTimeToStr(TDateTime d);
// Tokens: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm,
// "..." and '...' literals, / : as themselves. Case-insensitive tokens
// (MM/YYYY = mm/yyyy). Month names pt-BR lower case: janeiro..dezembro,
// jan..dez; day names domingo..sábado, dom..sáb.
String FormatDateTime(std::string_view fmt, TDateTime d);
// "d/m/yyyy" (one- or two-digit years are taken as 20yy); blanks around
// allowed; nothing else (no time, no other separator).
// Raises EConvertError "'<text>' não é uma data válida".
TDateTime StrToDate(std::string_view s);
TDateTime StrToDateDef(std::string_view s, TDateTime def);
bool TryStrToDate(std::string_view s, TDateTime& out);
// "d/m/yyyy[ h:n[:s]]". Raises "'<text>' não é uma data e hora válida".
TDateTime StrToDateTime(std::string_view s);
TDateTime StrToDateTimeDef(std::string_view s, TDateTime def);

// Month names, 1..12.
String LongMonthName(int month);   // "janeiro"
String ShortMonthName(int month);  // "jan"

// ---------------------------------------------------------------- Variant

// A value of a dataset field or a parameter, with the platform's conversions:
// Null reads as "" or 0; a text reads as a number or date only when it is a
// valid one (else EConvertError).
class Variant {
 public:
  enum class Kind { Null, Integer, Double, Currency, Boolean, String, Date, Bytes };
  struct Bytes { std::string data; bool operator==(const Bytes&) const = default; };

  Variant() noexcept {}  // Null
  Variant(std::nullptr_t) noexcept {}
  Variant(int v) noexcept : kind_(Kind::Integer) { u_.i = v; }
  Variant(long v) noexcept : kind_(Kind::Integer) { u_.i = v; }
  Variant(long long v) noexcept : kind_(Kind::Integer) { u_.i = v; }
  Variant(double v) noexcept : kind_(Kind::Double) { u_.d = v; }
  Variant(Currency v) noexcept : kind_(Kind::Currency) { u_.i = v.Units(); }
  Variant(bool v) noexcept : kind_(Kind::Boolean) { u_.b = v; }
  Variant(const char* v) : Variant(String(v)) {}
  Variant(std::string_view v) : Variant(String(v)) {}
  Variant(String v) : kind_(Kind::String) { u_.s = new String(std::move(v)); }
  Variant(TDateTime v) noexcept : kind_(Kind::Date) { u_.d = v.value; }
  Variant(Bytes v) : kind_(Kind::Bytes) { u_.y = new Bytes(std::move(v)); }

  Variant(const Variant& o) : kind_(o.kind_) {
    if (kind_ == Kind::String)
      u_.s = new String(*o.u_.s);
    else if (kind_ == Kind::Bytes)
      u_.y = new Bytes(*o.u_.y);
    else
      u_ = o.u_;
  }
  Variant(Variant&& o) noexcept : u_(o.u_), kind_(o.kind_) { o.kind_ = Kind::Null; }
  Variant& operator=(const Variant& o) {
    if (this == &o) return *this;
    if (kind_ == Kind::String && o.kind_ == Kind::String) {
      *u_.s = *o.u_.s;  // keeps this text's buffer
      return *this;
    }
    Variant copy(o);
    return *this = std::move(copy);
  }
  Variant& operator=(Variant&& o) noexcept {
    if (this != &o) {
      Free();
      u_ = o.u_;
      kind_ = o.kind_;
      o.kind_ = Kind::Null;
    }
    return *this;
  }
  ~Variant() { Free(); }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }

  // Null -> "". Integer as digits; Double as FloatToStr; Currency exact with a
  // comma; Boolean "True"/"False"; Date as DateTimeToStr; Bytes raw.
  String AsString() const;
  // Null -> 0. Double, Currency and Date are rounded (banker's rounding, as
  // the platform does); Boolean True -> -1; text strictly (a valid decimal
  // text is rounded like a Double, anything else raises the integer message).
  // Bytes raise EConvertError for every numeric, date or boolean reading.
  int64_t AsInteger() const;
  double AsFloat() const;
  Currency AsCurrency() const;
  TDateTime AsDateTime() const;  // Null -> 0; text by StrToDateTime
  bool AsBoolean() const;        // Null -> false

  // Accessors for the held value; undefined when the kind differs.
  int64_t RawInteger() const { return u_.i; }
  double RawDouble() const { return u_.d; }
  Currency RawCurrency() const { return Currency::FromUnits(u_.i); }
  bool RawBoolean() const { return u_.b; }
  const String& RawString() const { return *u_.s; }
  TDateTime RawDate() const { return TDateTime(u_.d); }
  const Bytes& RawBytes() const { return *u_.y; }

  // Same kind and same value (Double and Date as doubles: NaN never equal).
  bool operator==(const Variant& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
      case Kind::Null: return true;
      case Kind::Integer:
      case Kind::Currency: return u_.i == o.u_.i;
      case Kind::Double:
      case Kind::Date: return u_.d == o.u_.d;
      case Kind::Boolean: return u_.b == o.u_.b;
      case Kind::String: return *u_.s == *o.u_.s;
      case Kind::Bytes: return *u_.y == *o.u_.y;
    }
    return false;
  }

 private:
  // 16 bytes a value: work tables hold millions of them, so texts and bytes
  // live behind a pointer instead of widening every cell to a std::string.
  union Payload {
    int64_t i;
    double d;
    bool b;
    String* s;
    Bytes* y;
  };
  void Free() noexcept {
    if (kind_ == Kind::String)
      delete u_.s;
    else if (kind_ == Kind::Bytes)
      delete u_.y;
  }

  Payload u_{0};
  Kind kind_ = Kind::Null;
};

inline bool VarIsNull(const Variant& v) { return v.IsNull(); }
inline String VarToStr(const Variant& v) { return v.AsString(); }

// ---------------------------------------------------------------- string list

// An ordered list of texts with an optional object tag per line.
class TStringList {
 public:
  int Count() const { return int(items_.size()); }
  const String& operator[](int i) const { return items_.at(size_t(i)).text; }
  String& operator[](int i) { return items_.at(size_t(i)).text; }
  int Add(String s, int64_t tag = 0);
  // An index out of range raises Exception "Índice da lista fora dos limites (i)".
  void Insert(int index, String s);
  void Delete(int index);
  void Clear() { items_.clear(); }
  // Exact match (case-sensitive unless CaseSensitive(false)); -1 when absent.
  int IndexOf(std::string_view s) const;
  int64_t Tag(int i) const { return items_.at(size_t(i)).tag; }
  void SetCaseSensitive(bool v) { caseSensitive_ = v; }
  // Lines joined with "\r\n" (each line ends with one).
  String Text() const;
  // Splits on "\r\n" or "\n".
  void SetText(std::string_view text);
  // Joined / split with the delimiter (default ','), no quoting.
  String DelimitedText(char delimiter = ',') const;
  void SetDelimitedText(std::string_view text, char delimiter = ',');
  void Sort();  // Portuguese collation
  std::vector<String> ToVector() const;

 private:
  struct Item { String text; int64_t tag = 0; };
  std::vector<Item> items_;
  bool caseSensitive_ = true;
};

}  // namespace rtl
