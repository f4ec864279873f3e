#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "fb_connection.h"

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
  // The first interval starting after v; the one before it may hold v.
  auto it = std::upper_bound(intervals_.begin(), intervals_.end(), v,
                             [](int64_t x, const Range& r) { return x < r.first; });
  return it != intervals_.begin() && v <= std::prev(it)->last;
}

namespace {

// Codes and non-empty ranges merged into ascending, disjoint intervals; two
// intervals that touch (a..b, b+1..c) become one.
std::vector<TInclusionList::Range> Merge(const std::vector<int64_t>& codes,
                                         const std::vector<TInclusionList::Range>& ranges) {
  std::vector<TInclusionList::Range> all;
  all.reserve(codes.size() + ranges.size());
  for (int64_t c : codes) all.push_back({c, c});
  for (const auto& r : ranges)
    if (r.first <= r.last) all.push_back(r);
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TInclusionList::Range> out;
  for (const auto& r : all) {
    if (!out.empty() && (out.back().last == INT64_MAX || r.first <= out.back().last + 1)) {
      out.back().last = std::max(out.back().last, r.last);
      continue;
    }
    out.push_back(r);
  }
  return out;
}

}  // namespace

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
  list.intervals_ = Merge(list.codes_, list.ranges_);
  return list;
}

namespace {

// The width (codes - 1) of an interval, without overflow.
uint64_t Span(const TInclusionList::Range& r) { return static_cast<uint64_t>(r.last) - static_cast<uint64_t>(r.first); }

// A long scattered selection written into the statement, for a database that
// takes no writes: the ascending codes in chunks of kTextChunkCodes, each a
// text ";c1;c2;...;" searched for ";COL;" only when COL is within the chunk's
// bounds, the chunks grouped so that a row passes a few bounds, not one per
// chunk. The texts hold parsed integers only. Fewer, longer texts keep the
// statement quick to prepare, which costs more than the searches.
constexpr size_t kTextChunkCodes = 128;

String TextCondition(const String& columns, const std::vector<int64_t>& codes) {
  const String col = "(" + columns + ")";
  const size_t chunks = (codes.size() + kTextChunkCodes - 1) / kTextChunkCodes;
  size_t perGroup = 1;
  while (perGroup * perGroup < chunks) ++perGroup;
  String out = "(CASE";
  for (size_t g = 0; g < chunks; g += perGroup) {
    const size_t gEnd = std::min(chunks, g + perGroup);
    const int64_t lo = codes[g * kTextChunkCodes];
    const int64_t hi = codes[std::min(codes.size(), gEnd * kTextChunkCodes) - 1];
    out += " WHEN " + col + " BETWEEN " + CodeText(lo) + " AND " + CodeText(hi) + " THEN CASE";
    for (size_t c = g; c < gEnd; ++c) {
      const size_t first = c * kTextChunkCodes;
      const size_t end = std::min(codes.size(), first + kTextChunkCodes);
      String text = ";";
      for (size_t k = first; k < end; ++k) text += CodeText(codes[k]) + ";";
      out += " WHEN " + col + " <= " + CodeText(codes[end - 1]) + " THEN POSITION(';' || " + col + " || ';' IN '" +
             text + "')";
    }
    out += " ELSE 0 END";
  }
  return out + " ELSE 0 END) > 0";
}

// A long scattered selection as one keyed look-up in the current session's
// selection table (plus a BETWEEN per long run); empty when there is no
// session, the database has no such table, or the selection is short.
String TableCondition(const String& columns, const TInclusionList& list) {
  std::vector<int64_t> codes;
  std::vector<TInclusionList::Range> runs;
  for (const auto& r : list.Intervals()) {
    if (Span(r) >= uint64_t(kSelectionTableRunCodes - 1)) {
      runs.push_back(r);
      continue;
    }
    for (int64_t c = r.first;; ++c) {
      codes.push_back(c);
      if (c == r.last) break;
    }
  }
  if (codes.size() < size_t(kSelectionTableMinCodes)) return {};
  TSession* session = TSession::Current();
  if (!session) return {};
  String parts;
  if (session->Connection().ReadOnly()) {
    parts = TextCondition(columns, codes);
  } else {
    const int number = session->Connection().SelectionNumber(codes);
    if (number == 0) return {};
    parts = "EXISTS (SELECT 1 FROM SELECAOCODIGO WHERE NUMEROSELECAO = " + CodeText(number) +
            " AND CODIGOSELECIONADO = " + columns + ")";
  }
  for (const auto& r : runs) parts += " OR " + columns + " BETWEEN " + CodeText(r.first) + " AND " + CodeText(r.last);
  return parts;
}

}  // namespace

String FilterInterval(const String& columns, const String& text, TInclusionKind kind, int, bool conjunction, int,
                      int) {
  TInclusionList list = StrToInclusionExVUnique(text, kind);
  const String lead = conjunction ? " AND " : "";
  if (String table = TableCondition(columns, list); !table.empty()) return lead + "\r\n   (" + table + ")";
  String parts;
  auto addPart = [&](const String& part) {
    if (!parts.empty()) parts += " OR ";
    parts += part;
  };
  // Intervals of one or two codes go to IN lists; longer ones to BETWEEN.
  std::vector<int64_t> codes;
  std::vector<TInclusionList::Range> runs;
  for (const auto& r : list.Intervals()) {
    if (Span(r) >= 2) {
      runs.push_back(r);
      continue;
    }
    codes.push_back(r.first);
    if (r.last != r.first) codes.push_back(r.last);
  }
  for (size_t i = 0; i < codes.size(); i += kMaxInListValues) {
    size_t end = std::min(codes.size(), i + size_t(kMaxInListValues));
    String in = columns + " IN (";
    for (size_t k = i; k < end; ++k) {
      if (k > i) in += ',';
      in += CodeText(codes[k]);
    }
    addPart(in + ")");
  }
  for (const auto& r : runs) addPart(columns + " BETWEEN " + CodeText(r.first) + " AND " + CodeText(r.last));
  // Only empty ranges: a condition that selects nothing, as written.
  if (parts.empty() && !list.Ranges().empty()) {
    const auto& r = list.Ranges().front();
    addPart(columns + " BETWEEN " + CodeText(r.first) + " AND " + CodeText(r.last));
  }
  if (parts.empty()) parts = columns + " IN (0)";
  return lead + "\r\n   (" + parts + ")";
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
