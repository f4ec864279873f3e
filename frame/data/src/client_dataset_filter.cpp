// Filter conditions of work tables: comparisons of a field with a literal,
// IS [NOT] NULL, AND / OR / NOT and parentheses.
#include <cctype>
#include <charconv>
#include <cmath>

#include "client_dataset_internal.h"

namespace data::cds {

namespace {

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

// End is always the last token Lex emits, so the parser can read t_[i_] at any step without a
// bounds check.
enum class Tok { End, Ident, Int, Dec, Str, Oper, LParen, RParen };

struct Token {
  Tok kind = Tok::End;
  String text;  // identifier, operator, literal text (quotes removed)
};

// Thrown only inside this file; CompileFilter catches it and rethrows an rtl::Exception that
// quotes the whole filter text and this reason.
class FilterError {
 public:
  explicit FilterError(String why) : why(std::move(why)) {}
  String why;
};

// Bytes of 0x80 and above count as letters, so field names with UTF-8 letters lex as one
// identifier.
bool IdentStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IdentPart(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Splits the filter text into tokens left to right and throws FilterError on an unterminated
// string, a lone '!' or any other unexpected character.
std::vector<Token> Lex(std::string_view s) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Spaces and every control byte separate tokens and are otherwise dropped.
    if (c <= ' ') {
      ++i;
    } else if (IdentStart(c)) {
      size_t j = i;
      while (j < s.size() && IdentPart(static_cast<unsigned char>(s[j]))) ++j;
      out.push_back({Tok::Ident, String(s.substr(i, j - i))});
      i = j;
    } else if (std::isdigit(c) || (c == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      size_t j = i + 1;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      bool dec = false;
      // A decimal needs digits on both sides of the point: "3.5" is Dec, while "3." gives Int "3"
      // and then throws on '.'.
      if (j + 1 < s.size() && s[j] == '.' && std::isdigit(static_cast<unsigned char>(s[j + 1]))) {
        dec = true;
        j += 1;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      }
      out.push_back({dec ? Tok::Dec : Tok::Int, String(s.substr(i, j - i))});
      i = j;
    } else if (c == '\'') {
      String text;
      size_t j = i + 1;
      for (;;) {
        if (j >= s.size()) throw FilterError("texto sem aspas de fechamento");
        if (s[j] == '\'') {
          // A doubled quote inside a string yields one quote: 'd''agua' gives the text d'agua.
          if (j + 1 < s.size() && s[j + 1] == '\'') {
            text.push_back('\'');
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        text.push_back(s[j++]);
      }
      out.push_back({Tok::Str, std::move(text)});
      i = j;
    } else if (c == '(' || c == ')') {
      out.push_back({c == '(' ? Tok::LParen : Tok::RParen, String(1, char(c))});
      ++i;
    } else if (c == '=' || c == '<' || c == '>' || c == '!') {
      String op(1, char(c));
      // The second character is taken for "<=", ">=", "==", "!=" and "<>"; "==" gets through here
      // but ToOp rejects it.
      if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) op.push_back(s[i + 1]);
      if (op == "!") throw FilterError("operador '!' inválido");
      out.push_back({Tok::Oper, op});
      i += op.size();
    } else {
      throw FilterError("caractere '" + String(1, char(c)) + "' inesperado");
    }
  }
  out.push_back({Tok::End, ""});
  return out;
}

// Keywords match in any letter case, and they are ordinary identifiers that the parser tests by
// position.
bool IsKeyword(const Token& t, const char* kw) { return t.kind == Tok::Ident && rtl::UpperCase(t.text) == kw; }

// ---------------------------------------------------------------- nodes

class AndNode : public FilterExpr {
 public:
  AndNode(std::unique_ptr<FilterExpr> a, std::unique_ptr<FilterExpr> b) : a_(std::move(a)), b_(std::move(b)) {}
  // The right side is not evaluated once the left side decides the result.
  bool Eval(const Variant* r) const override { return a_->Eval(r) && b_->Eval(r); }

 private:
  std::unique_ptr<FilterExpr> a_, b_;
};

class OrNode : public FilterExpr {
 public:
  OrNode(std::unique_ptr<FilterExpr> a, std::unique_ptr<FilterExpr> b) : a_(std::move(a)), b_(std::move(b)) {}
  bool Eval(const Variant* r) const override { return a_->Eval(r) || b_->Eval(r); }

 private:
  std::unique_ptr<FilterExpr> a_, b_;
};

class NotNode : public FilterExpr {
 public:
  explicit NotNode(std::unique_ptr<FilterExpr> a) : a_(std::move(a)) {}
  bool Eval(const Variant* r) const override { return !a_->Eval(r); }

 private:
  std::unique_ptr<FilterExpr> a_;
};

class NullNode : public FilterExpr {
 public:
  NullNode(int field, bool wantNull) : field_(field), wantNull_(wantNull) {}
  // IS NULL builds wantNull true and IS NOT NULL builds false, so one node serves both.
  bool Eval(const Variant* r) const override { return r[field_].IsNull() == wantNull_; }

 private:
  int field_;
  bool wantNull_;
};

bool Holds(Op op, int c) {
  switch (op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Gt: return c > 0;
    case Op::Le: return c <= 0;
    case Op::Ge: return c >= 0;
  }
  return false;
}

enum class CmpKind { Integer, Number, Date, Text, Boolean };

class CompareNode : public FilterExpr {
 public:
  CompareNode(int field, CmpKind kind, Op op, Variant lit) : field_(field), kind_(kind), op_(op), lit_(std::move(lit)) {}
  bool Eval(const Variant* r) const override {
    const Variant& v = r[field_];
    // A null cell fails every comparison, <> included, so "x <> 1" drops rows where x is null,
    // while "NOT x = 1" keeps them because NotNode negates that false.
    if (v.IsNull()) return false;
    return Holds(op_, Compare(v));
  }

 private:
  // Only operator< is used, so each cell type needs just that to give -1, 0 or 1.
  template <class T>
  static int Three(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }
  int Compare(const Variant& v) const {
    switch (kind_) {
      case CmpKind::Integer:
        // The literal was already converted to int64 by Build, so only the cell needs a conversion
        // per row.
        return Three(v.AsInteger(), lit_.RawInteger());
      case CmpKind::Number:
        return Three(v.AsFloat(), lit_.AsFloat());
      case CmpKind::Date:
        // Dates are compared by their underlying numeric value, the date in the whole part and the
        // time of day in the fraction.
        return Three(v.AsDateTime().value, lit_.RawDate().value);
      case CmpKind::Boolean:
        return Three(int(v.AsBoolean()), int(lit_.RawBoolean()));
      case CmpKind::Text:
        // A cell already stored as a string is viewed in place; any other kind goes through its
        // AsString conversion before the collated compare.
        return CollateCompare(v.kind() == Variant::Kind::String ? std::string_view(v.RawString())
                                                                : std::string_view(v.AsString()),
                              lit_.RawString());
    }
    return 0;
  }

  int field_;
  CmpKind kind_;
  Op op_;
  Variant lit_;
};

// 'yyyy-mm-dd[ hh:nn[:ss]]' (the SQL literal form) or d/m/yyyy.
TDateTime ParseDateLiteral(const String& s) {
  // Reads n decimal digits starting at `at` into out and fails when the text ends early or holds a
  // non-digit.
  auto digits = [&](size_t at, size_t n, int& out) {
    out = 0;
    for (size_t k = at; k < at + n; ++k) {
      if (k >= s.size() || !std::isdigit(static_cast<unsigned char>(s[k]))) return false;
      out = out * 10 + (s[k] - '0');
    }
    return true;
  };
  // The ISO branch is chosen when character 4 is '-', and only lengths 10, 16 and 19 are accepted:
  // "yyyy-mm-dd hh:nn" has length 16 and gets se = 0.
  if (s.size() >= 10 && s[4] == '-') {
    int y, mo, d, h = 0, mi = 0, se = 0;
    bool ok = (s.size() == 10 || s.size() == 16 || s.size() == 19) && s[7] == '-' && digits(0, 4, y) &&
              digits(5, 2, mo) && digits(8, 2, d);
    if (ok && s.size() >= 16) ok = s[10] == ' ' && s[13] == ':' && digits(11, 2, h) && digits(14, 2, mi);
    if (ok && s.size() == 19) ok = s[16] == ':' && digits(17, 2, se);
    TDateTime date;
    // TryEncodeDate checks the month and day ranges; the hour, minute and second limits are
    // checked here.
    if (!ok || !rtl::TryEncodeDate(y, mo, d, date) || h > 23 || mi > 59 || se > 59)
      throw FilterError("data inválida '" + s + "'");
    return date + rtl::EncodeTime(h, mi, se, 0).value;
  }
  try {
    // Every other form is left to rtl::StrToDateTime, and its failure becomes the same "invalid
    // date" error.
    return rtl::StrToDateTime(s);
  } catch (const rtl::Exception&) {
    throw FilterError("data inválida '" + s + "'");
  }
}

// A recursive-descent parser whose precedence runs from OR (lowest) through AND and NOT or
// parentheses down to a single comparison. i_ moves forward only.
class Parser {
 public:
  Parser(std::vector<Token> toks, const TDataSet& ds) : t_(std::move(toks)), ds_(ds) {}

  std::unique_ptr<FilterExpr> Parse() {
    auto e = Or();
    // Every token must be used: "a = 1 b" parses "a = 1" and then throws on 'b'.
    if (t_[i_].kind != Tok::End) throw FilterError("'" + t_[i_].text + "' inesperado");
    return e;
  }

 private:
  std::unique_ptr<FilterExpr> Or() {
    auto e = And();
    while (IsKeyword(t_[i_], "OR")) {
      ++i_;
      // Operators chain to the left: a OR b OR c builds Or(Or(a, b), c).
      e = std::make_unique<OrNode>(std::move(e), And());
    }
    return e;
  }
  std::unique_ptr<FilterExpr> And() {
    auto e = Unary();
    while (IsKeyword(t_[i_], "AND")) {
      ++i_;
      e = std::make_unique<AndNode>(std::move(e), Unary());
    }
    return e;
  }
  std::unique_ptr<FilterExpr> Unary() {
    if (IsKeyword(t_[i_], "NOT")) {
      ++i_;
      // NOT applies to one unary operand and may repeat, as in NOT NOT x.
      return std::make_unique<NotNode>(Unary());
    }
    if (t_[i_].kind == Tok::LParen) {
      ++i_;
      auto e = Or();
      if (t_[i_].kind != Tok::RParen) throw FilterError("falta ')'");
      ++i_;
      return e;
    }
    return Comparison();
  }
  std::unique_ptr<FilterExpr> Comparison() {
    const Token& name = t_[i_];
    // Running into End here means the text stopped where a field name was expected, as in "a = 1
    // AND".
    if (name.kind != Tok::Ident || IsKeyword(name, "AND") || IsKeyword(name, "OR") || IsKeyword(name, "NULL"))
      throw FilterError(name.kind == Tok::End ? String("condição incompleta") : "'" + name.text + "' inesperado");
    // The field is resolved once at compile time and the nodes keep its index, so the compiled
    // filter fits only this dataset's field layout.
    TField* f = ds_.FindField(name.text);
    if (!f) throw FilterError("campo '" + name.text + "' não encontrado");
    ++i_;
    if (IsKeyword(t_[i_], "IS")) {
      ++i_;
      bool neg = false;
      if (IsKeyword(t_[i_], "NOT")) {
        neg = true;
        ++i_;
      }
      if (!IsKeyword(t_[i_], "NULL")) throw FilterError("esperado NULL depois de IS");
      ++i_;
      return std::make_unique<NullNode>(f->Index(), !neg);
    }
    if (t_[i_].kind != Tok::Oper) throw FilterError("esperado operador depois de '" + name.text + "'");
    Op op = ToOp(t_[i_].text);
    ++i_;
    const Token& lit = t_[i_];
    // The right side must be a literal; a second field name is rejected here.
    if (lit.kind != Tok::Int && lit.kind != Tok::Dec && lit.kind != Tok::Str)
      throw FilterError("esperado valor depois do operador");
    ++i_;
    return Build(*f, op, lit);
  }

  static Op ToOp(const String& s) {
    if (s == "=") return Op::Eq;
    // "<>" and "!=" are two spellings of one operator.
    if (s == "<>" || s == "!=") return Op::Ne;
    if (s == "<") return Op::Lt;
    if (s == ">") return Op::Gt;
    if (s == "<=") return Op::Le;
    if (s == ">=") return Op::Ge;
    throw FilterError("operador '" + s + "' inválido");
  }

  // Picks the comparison kind from the field's data type and converts the literal once, so rows
  // are not parsed again. Any rtl::Exception from a conversion becomes an error naming the value
  // and the field.
  static std::unique_ptr<FilterExpr> Build(const TField& f, Op op, const Token& lit) {
    int idx = f.Index();
    try {
      switch (f.DataType()) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint:
          // An Int or Str literal on an integer field compares as an integer; a Dec literal
          // switches to a float compare, so "qty > 2.5" is not cut to 2.
          if (lit.kind == Tok::Int || lit.kind == Tok::Str) {
            int64_t v = rtl::StrToInt64(rtl::Trim(lit.text));
            return std::make_unique<CompareNode>(idx, CmpKind::Integer, op, Variant(static_cast<long long>(v)));
          }
          return std::make_unique<CompareNode>(idx, CmpKind::Number, op, Variant(NumberOf(lit)));
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftFMTBcd:
          return std::make_unique<CompareNode>(idx, CmpKind::Number, op, Variant(NumberOf(lit)));
        case TFieldType::ftDate:
        case TFieldType::ftTime:
        case TFieldType::ftDateTime: {
          // A string literal is parsed as a date, while a numeric literal is taken as the raw date
          // value.
          TDateTime d = lit.kind == Tok::Str ? ParseDateLiteral(lit.text) : TDateTime(NumberOf(lit));
          return std::make_unique<CompareNode>(idx, CmpKind::Date, op, Variant(d));
        }
        case TFieldType::ftBoolean: {
          // A string goes through StrToBool; a number is true when it is not zero.
          bool b = lit.kind == Tok::Str ? rtl::StrToBool(lit.text) : NumberOf(lit) != 0;
          return std::make_unique<CompareNode>(idx, CmpKind::Boolean, op, Variant(b));
        }
        case TFieldType::ftString:
        case TFieldType::ftMemo:
          return std::make_unique<CompareNode>(idx, CmpKind::Text, op, Variant(lit.text));
        // These leave the switch and reach the "cannot be filtered" error below.
        case TFieldType::ftBlob:
        case TFieldType::ftUnknown:
          break;
      }
    } catch (const rtl::Exception&) {
      throw FilterError("valor '" + lit.text + "' inválido para o campo '" + f.FieldName() + "'");
    }
    throw FilterError("o campo '" + f.FieldName() + "' não pode ser filtrado");
  }

  // Literals use a decimal point (SQL form); texts may use a comma.
  static double NumberOf(const Token& lit) {
    // A quoted text goes through rtl::StrToFloat after trimming; a bare number goes through
    // from_chars, which always reads '.' as the point and must use every character.
    if (lit.kind == Tok::Str) return rtl::StrToFloat(rtl::Trim(lit.text));
    double d = 0;
    auto [p, ec] = std::from_chars(lit.text.data(), lit.text.data() + lit.text.size(), d);
    if (ec != std::errc() || p != lit.text.data() + lit.text.size()) throw rtl::Exception("número inválido");
    return d;
  }

  std::vector<Token> t_;
  size_t i_ = 0;
  const TDataSet& ds_;
};

}  // namespace

// Lexes and parses in one step; only FilterError is turned into the "Filtro inválido" message, and
// other exceptions pass through unchanged.
std::unique_ptr<FilterExpr> CompileFilter(const String& text, const TDataSet& ds) {
  try {
    Parser p(Lex(text), ds);
    return p.Parse();
  } catch (const FilterError& e) {
    throw rtl::Exception("Filtro inválido: '" + text + "' (" + e.why + ").");
  }
}

}  // namespace data::cds
