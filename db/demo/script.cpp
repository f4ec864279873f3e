// SQL scripts: the isql way of splitting them, and running them through a
// session. The schema file runs through here, so it keeps working in isql-fb
// and in the program alike.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo.h"
#include "rtl/rtl.h"

namespace demo {

namespace detail {
extern const char* const kSchemaSql;  // generated from db/schema.sql
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

int LineOf(std::string_view s, size_t pos) {
  int line = 1;
  for (size_t i = 0; i < pos && i < s.size(); ++i)
    if (s[i] == '\n') ++line;
  return line;
}

[[noreturn]] void Fail(std::string_view s, size_t pos, const char* what) {
  throw rtl::Exception(std::string("Script SQL inválido: ") + what + " (linha " + std::to_string(LineOf(s, pos)) +
                       ").");
}

// One past the end of a run quoted with `quote` (doubled inside to stand for
// itself) that opens at `open`.
size_t SkipQuoted(std::string_view s, size_t open, char quote) {
  for (size_t i = open + 1; i < s.size(); ++i) {
    if (s[i] != quote) continue;
    if (i + 1 < s.size() && s[i + 1] == quote) {
      ++i;
      continue;
    }
    return i + 1;
  }
  Fail(s, open, quote == '\'' ? "texto entre apóstrofos não terminado" : "identificador entre aspas não terminado");
}

// q'<d>...<d>' literal opening at `open` (the q); brackets close with their mate.
size_t SkipQString(std::string_view s, size_t open) {
  char d = s[open + 2];
  char close = d == '(' ? ')' : d == '[' ? ']' : d == '{' ? '}' : d == '<' ? '>' : d;
  for (size_t i = open + 3; i + 1 < s.size(); ++i)
    if (s[i] == close && s[i + 1] == '\'') return i + 2;
  Fail(s, open, "texto entre apóstrofos não terminado");
}

size_t SkipLineComment(std::string_view s, size_t open) {
  size_t nl = s.find('\n', open);
  return nl == std::string_view::npos ? s.size() : nl + 1;
}

size_t SkipBlockComment(std::string_view s, size_t open) {
  size_t end = s.find("*/", open + 2);
  if (end == std::string_view::npos) Fail(s, open, "comentário /* */ não terminado");
  return end + 2;
}

bool StartsLineComment(std::string_view s, size_t i) { return s[i] == '-' && i + 1 < s.size() && s[i + 1] == '-'; }
bool StartsBlockComment(std::string_view s, size_t i) { return s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*'; }
bool StartsQString(std::string_view s, size_t i) {
  return (s[i] == 'q' || s[i] == 'Q') && i + 2 < s.size() && s[i + 1] == '\'' && (i == 0 || !IsNameChar(s[i - 1]));
}

// Blanks and comments from i on.
size_t SkipFiller(std::string_view s, size_t i) {
  while (i < s.size()) {
    if (IsBlank(s[i])) {
      ++i;
    } else if (StartsLineComment(s, i)) {
      i = SkipLineComment(s, i);
    } else if (StartsBlockComment(s, i)) {
      i = SkipBlockComment(s, i);
    } else {
      break;
    }
  }
  return i;
}

std::string_view TrimRightBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Words of a statement separated by blanks (enough for the isql commands
// recognised here).
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

bool IsSetTerm(std::string_view statement) {
  auto w = Words(statement);
  return w.size() >= 2 && EqualsNoCase(w[0], "SET") && EqualsNoCase(w[1], "TERM");
}

bool IsCommit(std::string_view statement) {
  auto w = Words(statement);
  return (w.size() == 1 && EqualsNoCase(w[0], "COMMIT")) ||
         (w.size() == 2 && EqualsNoCase(w[0], "COMMIT") && EqualsNoCase(w[1], "WORK"));
}

}  // namespace

const std::string& SchemaSql() {
  static const std::string text(detail::kSchemaSql);
  return text;
}

std::vector<std::string> SplitScript(std::string_view s) {
  std::vector<std::string> out;
  std::string term = ";";
  size_t i = SkipFiller(s, 0);
  while (i < s.size()) {
    const size_t start = i;
    size_t end = s.size();   // statement text ends here
    size_t next = s.size();  // scanning resumes here
    while (i < s.size()) {
      if (s.compare(i, term.size(), term) == 0 &&
          !(IsNameChar(term.back()) && i + term.size() < s.size() && IsNameChar(s[i + term.size()]))) {
        end = i;
        next = i + term.size();
        break;
      }
      if (s[i] == '\'' || s[i] == '"') {
        i = SkipQuoted(s, i, s[i]);
      } else if (StartsQString(s, i)) {
        i = SkipQString(s, i);
      } else if (StartsLineComment(s, i)) {
        i = SkipLineComment(s, i);
      } else if (StartsBlockComment(s, i)) {
        i = SkipBlockComment(s, i);
      } else if (IsNameChar(s[i])) {
        // A whole word at once, so a "q" inside a name never opens a q'...'
        // literal and a terminator made of letters only ends a whole word.
        while (i < s.size() && IsNameChar(s[i])) ++i;
      } else {
        ++i;
      }
    }
    std::string_view statement = TrimRightBlanks(s.substr(start, end - start));
    if (IsSetTerm(statement)) {
      auto w = Words(statement);
      if (w.size() < 3) Fail(s, start, "SET TERM sem o novo terminador");
      term = std::string(w[2]);
    } else if (!statement.empty()) {
      out.emplace_back(statement);
    }
    i = SkipFiller(s, next);
  }
  return out;
}

void RunScript(data::TSession& session, std::string_view script) {
  // Split first: a malformed script runs nothing.
  const std::vector<std::string> statements = SplitScript(script);
  try {
    for (const std::string& statement : statements) {
      if (IsCommit(statement))
        data::Commit(&session);
      else
        data::ExecutarSQLDireto(statement, nullptr, &session);
    }
    data::Commit(&session);
  } catch (...) {
    // The statement's error is the one worth reporting; a failing rollback
    // (a broken connection) would only hide it, and closing the session rolls
    // back anyway.
    try {
      data::Rollback(&session);
    } catch (...) {
    }
    throw;
  }
}

void ApplySchema(data::TSession& session) { RunScript(session, SchemaSql()); }

void RecomputeIndexStatistics(data::TSession& session) {
  // One statement on the server side: the test databases run this after
  // every fixture, and an empty table (most of them there) has nothing to
  // measure, so only the indexes of tables holding a row are recomputed.
  static const char* const kBlock = R"(EXECUTE BLOCK AS
  DECLARE t VARCHAR(63) = '';
  DECLARE last_t VARCHAR(63) = '';
  DECLARE n VARCHAR(63);
  DECLARE filled INTEGER = 0;
BEGIN
  FOR SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$INDEX_NAME) FROM RDB$INDICES
      WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY RDB$RELATION_NAME, RDB$INDEX_NAME INTO t, n DO
  BEGIN
    IF (t IS DISTINCT FROM last_t) THEN
    BEGIN
      EXECUTE STATEMENT 'SELECT COUNT(*) FROM (SELECT FIRST 1 1 AS X FROM "' || REPLACE(t, '"', '""') || '")'
        INTO filled;
      last_t = t;
    END
    IF (filled > 0) THEN
      EXECUTE STATEMENT 'SET STATISTICS INDEX "' || REPLACE(n, '"', '""') || '"';
  END
END)";
  RunScript(session, std::string("SET TERM ^;\n") + kBlock + "^\n");
}

}  // namespace demo
