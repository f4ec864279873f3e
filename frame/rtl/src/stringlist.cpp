/*
 * Keeps an ordered list of texts, each with an int64 tag, in a vector addressed by 0-based
 * indices. Insert and Delete check their index and raise Exception when it is out of range. Text
 * and SetText convert to and from CRLF-ended lines, the delimited pair joins and splits on one
 * byte, and Sort orders by pt-BR collation.
 */
#include <algorithm>

#include "rtl/rtl.h"

namespace rtl {

namespace {
[[noreturn]] void OutOfBounds(int index) {
  throw Exception("Índice da lista fora dos limites (" + std::to_string(index) + ")");
}
}  // namespace

// Returns the index of the new item, which is always the last one.
int TStringList::Add(String s, int64_t tag) {
  items_.push_back(Item{std::move(s), tag});
  return Count() - 1;
}

void TStringList::Insert(int index, String s) {
  // index == Count() is allowed and appends; the new item's tag is 0.
  if (index < 0 || index > Count()) OutOfBounds(index);
  items_.insert(items_.begin() + index, Item{std::move(s), 0});
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  items_.erase(items_.begin() + index);
}

int TStringList::IndexOf(std::string_view s) const {
  for (int i = 0; i < Count(); ++i) {
    const String& t = items_[size_t(i)].text;
    if (caseSensitive_ ? t == s : SameText(t, s)) return i;
  }
  return -1;
}

// Every line ends in CRLF, the last one too. SetText stops once the text is used up, so a trailing
// newline adds no empty item and SetText(Text()) gives back the texts, though tags become 0.
String TStringList::Text() const {
  String out;
  for (const Item& it : items_) {
    out += it.text;
    out += "\r\n";
  }
  return out;
}

void TStringList::SetText(std::string_view text) {
  items_.clear();
  size_t i = 0;
  while (i < text.size()) {
    size_t nl = text.find('\n', i);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    // Only a '\r' right before '\n' is dropped. "a\r\n\nb" gives "a", "" and "b".
    size_t cut = end > i && text[end - 1] == '\r' ? end - 1 : end;
    items_.push_back(Item{String(text.substr(i, cut - i)), 0});
    if (nl == std::string_view::npos) break;
    i = nl + 1;
  }
}

String TStringList::DelimitedText(char delimiter) const {
  String out;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i) out.push_back(delimiter);
    out += items_[i].text;
  }
  return out;
}

void TStringList::SetDelimitedText(std::string_view text, char delimiter) {
  items_.clear();
  // An empty text gives no items, while "," gives two empty ones; a delimiter inside an item
  // splits it on reload.
  if (text.empty()) return;
  size_t i = 0;
  for (;;) {
    size_t at = text.find(delimiter, i);
    items_.push_back(Item{String(text.substr(i, at == std::string_view::npos ? std::string_view::npos : at - i)), 0});
    if (at == std::string_view::npos) break;
    i = at + 1;
  }
}

void TStringList::Sort() {
  // Stable, so equal texts keep the order they were added in.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return CompareTextPtBr(a.text, b.text) < 0; });
}

std::vector<String> TStringList::ToVector() const {
  std::vector<String> out;
  out.reserve(items_.size());
  for (const Item& it : items_) out.push_back(it.text);
  return out;
}

}  // namespace rtl
