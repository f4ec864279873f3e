// The :name placeholder translator. Statements are written with :NAME
// placeholders; Firebird takes positional '?' markers. The translation is a
// pure text operation so it can be checked without a database.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rtl/rtl.h"

namespace data::detail {

struct NamedSql {
  // The statement with every placeholder replaced by '?'; everything else,
  // literals, quoted identifiers and comments included, is kept byte for byte.
  std::string sql;
  // Distinct names in order of first appearance, spelled as first written
  // (without the colon). Names are compared without regard to ASCII case.
  std::vector<std::string> names;
  // For each '?' of `sql`, in order, the index of its name in `names`.
  std::vector<int> slots;
  // For each '?' of `sql`, in order, its offset in `sql`.
  std::vector<size_t> marks;
};

// Never throws for any input. Text inside '...' literals (q'x...x' included),
// "..." identifiers, -- line comments and /* */ comments is left alone; an
// unterminated one runs to the end of the text and is left to the database
// to reject. A placeholder is ':' followed by a letter or '_' and then letters,
// digits, '_' or '$'.
NamedSql TranslateNamedParams(std::string_view sql);

// The value each distinct name takes: values[i] for names[i]; surplus values
// are ignored. Raises rtl::Exception "Parâmetro :<name> sem valor." naming the
// first name without a value.
void CheckValuesCover(const NamedSql& named, const std::vector<rtl::Variant>& values);

}  // namespace data::detail
