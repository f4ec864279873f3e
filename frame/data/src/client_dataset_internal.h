// What the work table's source files share: value conversion to a
// field's type, the order-preserving key encoding and the compiled filter.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/dataset.h"

namespace data::cds {

// Converts v to what a field of this type holds (see TField::SetValue).
// cutText: texts longer than a ftString field's size are cut (writes); key
// and filter values are compared uncut.
Variant ConvertForField(TFieldType type, int size, int scale, const Variant& v, bool cutText);

// Portuguese collation (pt-BR, tertiary strength, the same as
// rtl::CompareTextPtBr).
int CollateCompare(std::string_view a, std::string_view b);

// Appends the encoding of v (already converted to the field's type) to out.
// Encodings compare with memcmp in index order: Null first, numbers by
// value, text by collation. Each encoding is self-delimiting, so the keys of
// a leading part of the fields are byte prefixes of the full key.
void AppendKey(std::string& out, TFieldType type, const Variant& v);
// Whether a field of this type can be part of an index.
bool Indexable(TFieldType type);

// A compiled filter condition over a row's values.
class FilterExpr {
 public:
  virtual ~FilterExpr() = default;
  virtual bool Eval(const Variant* row) const = 0;
};
// Raises rtl::Exception "Filtro inválido: '<text>' (<reason>)".
std::unique_ptr<FilterExpr> CompileFilter(const String& text, const TDataSet& ds);

}  // namespace data::cds
