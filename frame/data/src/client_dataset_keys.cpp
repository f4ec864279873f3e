// Value conversion to field types and the memcmp-ordered key encoding of the
// work-table index.
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/ustring.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "client_dataset_internal.h"

namespace data::cds {

namespace {

using K = Variant::Kind;

// Empty text stands for Null in every non-text, non-blob type below: ConvertForField returns Null
// for it before trying any conversion.
bool IsEmptyText(const Variant& v) { return v.kind() == K::String && v.RawString().empty(); }

// Half away from zero to `scale` decimals (an exact decimal column).
Currency RoundToScale(Currency c, int scale) {
  // Currency holds four decimals, so a scale of four or more, or a negative one, leaves the value
  // as it is.
  if (scale >= 4 || scale < 0) return c;
  int64_t factor = 1;
  for (int i = scale; i < 4; ++i) factor *= 10;
  // Scale 2 gives factor 100. For units 12345 (1.2345), q is 123 and r is 45; 45*2 < 100, so the
  // result is 12300 units (1.23). For units -12350, q is -123 and r is -50; 100 >= 100 moves q
  // away from zero to -124, giving -1.24.
  int64_t u = c.Units(), q = u / factor, r = u % factor;
  if (r != 0 && (r < 0 ? -r : r) * 2 >= factor) q += (u < 0 ? -1 : 1);
  return Currency::FromUnits(q) * factor;
}

String CutToChars(String s, int size) {
  // A text of at most `size` bytes has at most `size` characters.
  if (size <= 0 || s.size() <= size_t(size)) return s;
  // Only a text longer than `size` bytes pays for the character count; Copy counts from 1 and
  // keeps the first `size` characters.
  if (rtl::Length(s) <= size) return s;
  return rtl::Copy(s, 1, size);
}

const icu::Collator& SortCollator() {
  // Same locale and strength as rtl::CompareTextPtBr, so index order and
  // text comparison agree. One per thread: sort keys are built millions of
  // times during an index build.
  thread_local std::unique_ptr<icu::Collator> coll = [] {
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("pt", "BR"), st));
    // A throwing initializer leaves the thread_local unset, so the next call on this thread tries
    // to open the collator again.
    if (U_FAILURE(st) || !c) throw rtl::Exception("Não foi possível abrir o ordenador de texto pt-BR");
    c->setStrength(icu::Collator::TERTIARY);
    return c;
  }();
  return *coll;
}

void AppendSortKey(std::string& out, std::string_view text) {
  thread_local std::vector<UChar> u16;
  thread_local std::vector<uint8_t> key;
  // UTF-8 never needs more UTF-16 units than it has bytes, so this size always fits the
  // conversion; malformed bytes become U+FFFD instead of failing.
  if (u16.size() < text.size() + 1) u16.resize(text.size() + 1);
  UErrorCode st = U_ZERO_ERROR;
  int32_t len = 0;
  u_strFromUTF8WithSub(u16.data(), int32_t(u16.size()), &len, text.data(), int32_t(text.size()),
                       0xFFFD, nullptr, &st);
  if (U_FAILURE(st)) throw rtl::Exception("Texto inválido na chave do índice.");
  const icu::Collator& coll = SortCollator();
  if (key.size() < 64) key.resize(64);
  int32_t n = coll.getSortKey(u16.data(), len, key.data(), int32_t(key.size()));
  // When the buffer is too small, getSortKey returns the length it needs, so one resize and a
  // second call give the whole key.
  if (n > int32_t(key.size())) {
    key.resize(size_t(n));
    n = coll.getSortKey(u16.data(), len, key.data(), int32_t(key.size()));
  }
  if (n <= 0) throw rtl::Exception("Texto inválido na chave do índice.");
  // n counts the terminating zero byte, which keeps the key self-delimiting.
  out.append(reinterpret_cast<const char*>(key.data()), size_t(n));
}

// Sign byte carries the length, so shorter magnitudes sort inside their sign.
void AppendInt(std::string& out, int64_t v) {
  bool neg = v < 0;
  uint64_t u = neg ? ~static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  int n = 0;
  for (uint64_t t = u; t; t >>= 8) ++n;
  char buf[9];
  // The sign byte orders by sign, then by magnitude length. 300 encodes as 0x82 0x01 0x2C. -300
  // encodes as 0x7D 0xFE 0xD4. 0 is 0x80 alone and -1 is 0x7F alone, so -300 < -1 < 0 < 300 under
  // memcmp. The lowest sign byte is 0x77, which keeps every integer above Null's 0x00.
  buf[0] = static_cast<char>(neg ? 0x7F - n : 0x80 + n);
  for (int i = 0; i < n; ++i) {
    auto byte = static_cast<uint8_t>(u >> (8 * (n - 1 - i)));
    buf[1 + i] = static_cast<char>(neg ? static_cast<uint8_t>(~byte) : byte);
  }
  out.append(buf, size_t(1 + n));
}

void AppendDouble(std::string& out, double d) {
  if (d == 0) d = 0;  // -0 and 0 are one key
  auto bits = std::bit_cast<uint64_t>(d);
  // Setting the sign bit of a positive value and inverting every bit of a negative one makes the
  // big-endian bytes sort as the doubles do. The lead byte 1 keeps every double above Null.
  bits = (bits & 0x8000000000000000ull) ? ~bits : (bits | 0x8000000000000000ull);
  char buf[9];
  buf[0] = 1;
  for (int i = 0; i < 8; ++i) buf[1 + i] = static_cast<char>(bits >> (56 - 8 * i));
  out.append(buf, 9);
}

}  // namespace

Variant ConvertForField(TFieldType type, int size, int scale, const Variant& v, bool cutText) {
  if (v.IsNull()) return Variant();
  switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      if (IsEmptyText(v)) return Variant();
      if (v.kind() == K::Integer) return v;
      return Variant(static_cast<long long>(v.AsInteger()));
    case TFieldType::ftFloat:
      if (IsEmptyText(v)) return Variant();
      if (v.kind() == K::Double) return v;
      return Variant(v.AsFloat());
    case TFieldType::ftCurrency:
      if (IsEmptyText(v)) return Variant();
      return Variant(v.AsCurrency());
    case TFieldType::ftFMTBcd:
      if (IsEmptyText(v)) return Variant();
      return Variant(RoundToScale(v.AsCurrency(), scale));
    case TFieldType::ftString: {
      String s = v.kind() == K::String ? v.RawString() : v.AsString();
      return Variant(cutText ? CutToChars(std::move(s), size) : std::move(s));
    }
    case TFieldType::ftMemo:
      return v.kind() == K::String ? v : Variant(v.AsString());
    case TFieldType::ftDate: {
      if (IsEmptyText(v)) return Variant();
      // trunc keeps the day and drops the time of day; it rounds toward zero, so -1.75 becomes -1.
      return Variant(TDateTime(std::trunc(v.AsDateTime().value)));
    }
    case TFieldType::ftTime: {
      if (IsEmptyText(v)) return Variant();
      double d = v.AsDateTime().value;
      // Only the time of day is kept, and it is made positive: -1.25 gives trunc -1, a difference
      // of -0.25 and a result of 0.25 (06:00).
      return Variant(TDateTime(std::fabs(d - std::trunc(d))));
    }
    case TFieldType::ftDateTime:
      if (IsEmptyText(v)) return Variant();
      return v.kind() == K::Date ? v : Variant(v.AsDateTime());
    case TFieldType::ftBoolean:
      if (IsEmptyText(v)) return Variant();
      return Variant(v.AsBoolean());
    case TFieldType::ftBlob:
      if (v.kind() == K::Bytes) return v;
      return Variant(Variant::Bytes{v.AsString()});
    case TFieldType::ftUnknown:
      break;
  }
  // ftUnknown keeps the value unchanged.
  return v;
}

int CollateCompare(std::string_view a, std::string_view b) { return rtl::CompareTextPtBr(a, b); }

bool Indexable(TFieldType type) { return type != TFieldType::ftBlob && type != TFieldType::ftUnknown; }

void AppendKey(std::string& out, TFieldType type, const Variant& v) {
  // Null is a single zero byte, lower than the first byte of any other encoding, so Null sorts
  // first in every column of the key.
  if (v.IsNull()) {
    out.push_back('\0');
    return;
  }
  switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      AppendInt(out, v.kind() == K::Integer ? v.RawInteger() : v.AsInteger());
      return;
    case TFieldType::ftCurrency:
    case TFieldType::ftFMTBcd:
      // Currency and BCD values are encoded by their units, so 1.23 and 1.2300 give the same key.
      AppendInt(out, (v.kind() == K::Currency ? v.RawCurrency() : v.AsCurrency()).Units());
      return;
    case TFieldType::ftFloat:
      AppendDouble(out, v.kind() == K::Double ? v.RawDouble() : v.AsFloat());
      return;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
      // Dates and times are keyed by their day count as a double, the same encoding as ftFloat.
      AppendDouble(out, v.kind() == K::Date ? v.RawDate().value : v.AsDateTime().value);
      return;
    case TFieldType::ftBoolean:
      out.push_back('\1');
      // The marker byte 1 comes first, so false (1 0) sorts before true (1 1).
      out.push_back(v.AsBoolean() ? '\1' : '\0');
      return;
    case TFieldType::ftString:
    case TFieldType::ftMemo:
      out.push_back('\1');
      if (v.kind() == K::String)
        AppendSortKey(out, v.RawString());
      else
        AppendSortKey(out, v.AsString());
      return;
    case TFieldType::ftBlob:
    case TFieldType::ftUnknown:
      break;
  }
  // Only blobs and unknown types reach this point, which are exactly the types Indexable rejects.
  throw rtl::Exception("Tipo de campo não pode ser usado em índice.");
}

}  // namespace data::cds
