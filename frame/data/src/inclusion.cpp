#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/nutilinclusao.h"

namespace data {

namespace {

bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimView(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

[[noreturn]] void Invalid(const String& text) {
  throw rtl::Exception("Seleção inválida: '" + text +
                       "'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'.");
}

// An optional sign and decimal digits, nothing else.
bool ParseCode(std::string_view s, int64_t& out) {
  s = TrimView(s);
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (*b == '+' && e - b > 1 && b[1] >= '0' && b[1] <= '9') ++b;
  if (b == e || (*b != '-' && (*b < '0' || *b > '9'))) return false;
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

String CodeText(int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return String(buf, r.ptr);
}

}  // namespace

bool TInclusionList::Contains(int64_t v) const {
  if (std::binary_search(codes_.begin(), codes_.end(), v)) return true;
  for (const Range& r : ranges_)
    if (v >= r.first && v <= r.last) return true;
  return false;
}

TInclusionList StrToInclusionExVUnique(const String& text, TInclusionKind, int) {
  TInclusionList list;
  std::string_view rest(text);
  for (;;) {
    size_t semi = rest.find(';');
    std::string_view item = TrimView(rest.substr(0, semi));
    if (!item.empty()) {
      size_t dots = item.find("..");
      if (dots == std::string_view::npos) {
        int64_t v;
        if (!ParseCode(item, v)) Invalid(text);
        list.codes_.push_back(v);
      } else {
        TInclusionList::Range r{};
        if (!ParseCode(item.substr(0, dots), r.first) || !ParseCode(item.substr(dots + 2), r.last))
          Invalid(text);
        if (std::find(list.ranges_.begin(), list.ranges_.end(), r) == list.ranges_.end())
          list.ranges_.push_back(r);
      }
    }
    if (semi == std::string_view::npos) break;
    rest.remove_prefix(semi + 1);
  }
  std::sort(list.codes_.begin(), list.codes_.end());
  list.codes_.erase(std::unique(list.codes_.begin(), list.codes_.end()), list.codes_.end());
  return list;
}

String FilterInterval(const String& columns, const String& text, TInclusionKind kind, int, bool conjunction, int,
                      int) {
  TInclusionList list = StrToInclusionExVUnique(text, kind);
  String parts;
  auto addPart = [&](const String& part) {
    if (!parts.empty()) parts += " OR ";
    parts += part;
  };
  const auto& codes = list.Codes();
  for (size_t i = 0; i < codes.size(); i += kMaxInListValues) {
    size_t end = std::min(codes.size(), i + size_t(kMaxInListValues));
    String in = columns + " IN (";
    for (size_t k = i; k < end; ++k) {
      if (k > i) in += ',';
      in += CodeText(codes[k]);
    }
    addPart(in + ")");
  }
  for (const auto& r : list.Ranges())
    addPart(columns + " BETWEEN " + CodeText(r.first) + " AND " + CodeText(r.last));
  if (parts.empty()) parts = columns + " IN (0)";
  return String(conjunction ? " AND " : "") + "\r\n   (" + parts + ")";
}

bool CheckInInclusion(const Variant& value, const TInclusionList& list, int) {
  int64_t v = 0;
  switch (value.kind()) {
    case Variant::Kind::Null:
      return false;
    case Variant::Kind::Integer:
      v = value.RawInteger();
      break;
    case Variant::Kind::Double: {
      double d = value.RawDouble();
      if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.2e18) return false;
      v = static_cast<int64_t>(d);
      break;
    }
    case Variant::Kind::Currency:
      if (value.RawCurrency().Units() % 10000 != 0) return false;
      v = value.RawCurrency().Units() / 10000;
      break;
    case Variant::Kind::String:
      v = rtl::StrToInt64(value.RawString());
      break;
    default:
      v = value.AsInteger();
      break;
  }
  return list.Contains(v);
}

bool CheckInInclusion(const Variant& value, const String& text, TInclusionKind kind, int) {
  if (TrimView(text).empty()) return false;
  return CheckInInclusion(value, StrToInclusionExVUnique(text, kind), -1);
}

}  // namespace data
