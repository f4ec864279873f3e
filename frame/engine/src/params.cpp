/*
 * Stores parameters as text and reads them back as typed values. A blank parameter reads as zero
 * or a default date. TnpqPowerParam keeps items in creation order and also indexes them by exact
 * name. SetValues creates missing items and then calls the write hook, which is how the report
 * hears of each value set.
 */
#include "engine/params.h"

namespace engine {

int TnpqParamItem::GetAsInteger() const {
  // A blank text reads as 0 instead of going to the parser.
  if (IsNull()) return 0;
  return rtl::StrToInt(text_);
}

double TnpqParamItem::GetAsFloat() const {
  if (IsNull()) return 0.0;
  return rtl::TypedStrToFloat(text_);
}

TDateTime TnpqParamItem::GetAsDate() const {
  if (IsNull()) return TDateTime();
  return rtl::StrToDate(text_);
}

// Blank means only bytes up to space, for example "" or "  \t". Such a text is still non-empty for
// NonEmpty below.
bool TnpqParamItem::IsNull() const {
  for (char c : text_)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

void TnpqParamItem::SetAsInteger(int64_t value) { text_ = rtl::IntToStr(value); }

void TnpqParamItem::SetAsDate(TDateTime value) { text_ = rtl::DateTimeToStr(value); }

void TnpqParamItem::SetOpcoes(const std::vector<String>& options) {
  options_.Clear();
  // Replaces the whole option list; an empty vector clears it.
  for (const String& o : options) options_.Add(o);
}

String TnpqPowerParam::GetValues(const String& name) const {
  const TnpqParamItem* item = ParamUnCheck(name);
  // Unknown names read as an empty text, without an error.
  return item ? item->GetAsString() : String();
}

void TnpqPowerParam::SetValues(const String& name, const String& value) {
  // Writing an unknown name creates the parameter first.
  Add(name)->SetAsString(value);
  // The hook runs after the value is stored, for every write including empty ones.
  if (onWrite_) onWrite_(name, value);
}

TnpqParamItem* TnpqPowerParam::Param(const String& name) const {
  TnpqParamItem* item = ParamUnCheck(name);
  // Use ParamUnCheck when a missing parameter should give null instead of an error.
  if (!item) throw rtl::Exception("Parâmetro '" + name + "' não encontrado.");
  return item;
}

TnpqParamItem* TnpqPowerParam::ParamUnCheck(const String& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

TnpqParamItem* TnpqPowerParam::Add(const String& name) {
  auto it = byName_.find(name);
  // Adding an existing name returns the existing item, so each name has one item.
  if (it != byName_.end()) return it->second;
  items_.push_back(std::make_unique<TnpqParamItem>(name));
  TnpqParamItem* item = items_.back().get();
  byName_.emplace(name, item);
  return item;
}

std::vector<std::pair<String, String>> TnpqPowerParam::NonEmpty() const {
  std::vector<std::pair<String, String>> out;
  // Follows creation order and skips empty texts, but keeps blank texts such as " ".
  for (const auto& item : items_)
    if (!item->GetAsString().empty()) out.emplace_back(item->Name(), item->GetAsString());
  return out;
}

void TnpqPowerParam::NonEmptyByName(std::vector<TnrwTextRef>& out) const {
  // The output buffer is cleared and reused. Its pointers stay valid only until the item's text
  // changes.
  out.clear();
  for (const auto& [name, item] : byName_)
    if (!item->GetAsString().empty()) out.push_back({&item->Name(), &item->GetAsString()});
}

EnParam::EnParam(const TnpqParamItem* AParam, const String& Msg)
    : rtl::Exception(Msg), paramName_(AParam ? AParam->Name() : String()) {}

const char* EnParam::ClassName() const noexcept { return "EnParam"; }

}  // namespace engine
