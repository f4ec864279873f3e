/*
 * Rewrites a statement written with :name placeholders into positional '?' markers in one
 * left-to-right pass. Literals, quoted identifiers and comments are copied whole through the skip
 * helpers, so a colon inside them is never taken as a placeholder. Each placeholder records which
 * distinct name it stands for and where its '?' sits. CheckValuesCover then checks a value list
 * against those distinct names.
 */
#include "params.h"

namespace data::detail {

namespace {

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '$'; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

// End (one past) of a quoted run starting at `open` whose quote character is
// doubled inside to stand for itself.
size_t SkipQuoted(std::string_view s, size_t open, char quote) {
  // A doubled quote stands for itself, so 'It''s' ends only after its last quote.
  size_t i = open + 1;
  while (i < s.size()) {
    if (s[i] == quote) {
      if (i + 1 < s.size() && s[i + 1] == quote) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return s.size();
}

// q'<d>...<d>' where the closing delimiter mirrors brackets; `open` is the q.
size_t SkipQString(std::string_view s, size_t open) {
  // The caller ensures two more characters follow the q, so the delimiter can be read.
  char d = s[open + 2];
  // q'(abc)' closes on )' while q'!abc!' closes on !'.
  char close = d == '(' ? ')' : d == '[' ? ']' : d == '{' ? '}' : d == '<' ? '>' : d;
  for (size_t i = open + 3; i + 1 < s.size(); ++i)
    if (s[i] == close && s[i + 1] == '\'') return i + 2;
  return s.size();
}

}  // namespace

NamedSql TranslateNamedParams(std::string_view s) {
  NamedSql out;
  out.sql.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    size_t end = i + 1;
    if (c == '\'') {
      end = SkipQuoted(s, i, '\'');
    } else if (c == '"') {
      end = SkipQuoted(s, i, '"');
    } else if ((c == 'q' || c == 'Q') && i + 2 < s.size() && s[i + 1] == '\'' &&
               (i == 0 || !IsNameChar(s[i - 1]))) {
      end = SkipQString(s, i);
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      // A line comment is copied through its newline, or to the end of the text.
      end = s.find('\n', i);
      end = end == std::string_view::npos ? s.size() : end + 1;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      end = s.find("*/", i + 2);
      end = end == std::string_view::npos ? s.size() : end + 2;
    } else if (c == ':' && i + 1 < s.size() && IsNameStart(s[i + 1])) {
      end = i + 2;
      while (end < s.size() && IsNameChar(s[end])) ++end;
      std::string_view name = s.substr(i + 1, end - i - 1);
      int index = -1;
      // Names are matched without regard to case and keep their first spelling: ':a ... :A' gives
      // names {a} and slots {0, 0}.
      for (size_t k = 0; k < out.names.size(); ++k)
        if (SameName(out.names[k], name)) {
          index = int(k);
          break;
        }
      if (index < 0) {
        index = int(out.names.size());
        out.names.emplace_back(name);
      }
      out.slots.push_back(index);
      // The offset is taken before the '?' is appended, so it points at that '?'.
      out.marks.push_back(out.sql.size());
      out.sql += '?';
      i = end;
      continue;
    } else if (IsNameChar(c)) {
      // Copy a whole word at once so "q" inside a name never opens a q-string.
      while (end < s.size() && IsNameChar(s[end])) ++end;
    }
    out.sql.append(s.substr(i, end - i));
    i = end;
  }
  return out;
}

void CheckValuesCover(const NamedSql& named, const std::vector<rtl::Variant>& values) {
  // names[values.size()] is the first name without a value: with three names and two values it is
  // the third.
  if (values.size() < named.names.size()) {
    std::string msg = "Parâmetro :";
    msg += named.names[values.size()];
    msg += " sem valor.";
    throw rtl::Exception(std::move(msg));
  }
}

}  // namespace data::detail
