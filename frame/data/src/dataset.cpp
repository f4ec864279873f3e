/*
 * Gives fields and datasets their shared behaviour. Each TField holds its owner and its position.
 * It reads the current row through the owner's CurrentValue and writes through WriteCurrentValue,
 * which in this base class always throws because the dataset is read-only. The dataset owns its
 * fields in order. AddField sets each field's index to its position, so Fields(i) and FindField
 * find the same objects that the row accessors address. Lookups by name ignore case and return the
 * first match.
 */
#include "data/dataset.h"

#include <algorithm>
#include <cstring>

namespace data {

namespace {

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Field names are ASCII in practice; the Unicode fold is only paid otherwise.
bool SameFieldName(std::string_view a, std::string_view b) {
  // For ASCII names, only a–z are folded to upper case and the bytes are compared one by one, so
  // equal names must also have equal lengths.
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
      if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
      if (x != y) return false;
    }
    return true;
  }
  // If either name has a byte of 0x80 or above, rtl::SameText does the comparison.
  return rtl::SameText(a, b);
}

String TimeText(TDateTime t) {
  return rtl::FormatDateTime("hh:nn:ss", t);
}

}  // namespace

// ---------------------------------------------------------------- TField

const Variant& TField::Value() const { return owner_->CurrentValue(index_); }

String TField::AsString() const {
  const Variant& v = Value();
  // A Null value gives empty text for every type, both here and in DisplayText.
  if (v.IsNull()) return String();
  switch (type_) {
    case TFieldType::ftDate:
      return rtl::DateToStr(v.AsDateTime());
    case TFieldType::ftTime:
      return TimeText(v.AsDateTime());
    case TFieldType::ftDateTime:
      return rtl::DateTimeToStr(v.AsDateTime());
    default:
      return v.AsString();
  }
}

String TField::DisplayText() const {
  const Variant& v = Value();
  if (v.IsNull()) return String();
  switch (type_) {
    case TFieldType::ftFloat:
      return rtl::FormatFloat("#,##0.00", v.AsFloat());
    case TFieldType::ftCurrency:
    case TFieldType::ftFMTBcd: {
      // Amounts show cents; a column with more places (a rate, an index)
      // shows all it has.
      static const char* const kPadroes[] = {"#,##0.00", "#,##0.00", "#,##0.00", "#,##0.000", "#,##0.0000"};
      // The scale is clamped to 0..4 and used to pick the pattern. Scale 2 or less shows two
      // decimals, 3 shows three, and 4 or more shows four.
      return rtl::FormatCurr(kPadroes[std::clamp(scale_, 0, 4)], v.AsCurrency());
    }
    default:
      // Types with no display pattern show the same text as AsString, including the date and time
      // formats.
      return AsString();
  }
}

int TField::AsInteger() const { return static_cast<int>(Value().AsInteger()); }
int64_t TField::AsLargeInt() const { return Value().AsInteger(); }
double TField::AsFloat() const { return Value().AsFloat(); }
Currency TField::AsCurrency() const { return Value().AsCurrency(); }
TDateTime TField::AsDateTime() const { return Value().AsDateTime(); }
bool TField::AsBoolean() const { return Value().AsBoolean(); }

void TField::SetValue(const Variant& v) { owner_->WriteCurrentValue(index_, v); }

// ---------------------------------------------------------------- TDataSet

TDataSet::~TDataSet() = default;

TField* TDataSet::Fields(int index) const {
  // An out-of-range index throws instead of returning null.
  if (index < 0 || index >= FieldCount())
    throw rtl::Exception("Índice de campo fora do intervalo: " + rtl::IntToStr(index) + ".");
  return fields_[size_t(index)].get();
}

TField* TDataSet::FindField(std::string_view name) const {
  // The fields are searched in order, so when two fields share a name in different case, the first
  // one added wins.
  for (const auto& f : fields_)
    if (SameFieldName(f->FieldName(), name)) return f.get();
  return nullptr;
}

TField* TDataSet::FieldByName(std::string_view name) const {
  TField* f = FindField(name);
  if (!f) throw rtl::Exception("Campo '" + String(name) + "' não encontrado.");
  return f;
}

// Every write through TField::SetValue ends here unless a derived dataset handles it, and the
// value is discarded.
void TDataSet::WriteCurrentValue(int index, const Variant&) {
  throw rtl::Exception("Não é possível alterar o campo '" + Fields(index)->FieldName() +
                       "': o conjunto de dados é somente leitura.");
}

TField* TDataSet::AddField(String name, TFieldType type, int size, int scale) {
  // The new field's index is the count before the push, so it always equals the field's position
  // in fields_. After ClearFields, indexes start again from 0.
  fields_.push_back(std::make_unique<TField>(this, FieldCount(), std::move(name), type, size, scale));
  return fields_.back().get();
}

void TDataSet::ClearFields() { fields_.clear(); }

}  // namespace data
