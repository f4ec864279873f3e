/*
 * Moves values between Firebird message buffers and Variants. DescribeColumns reads an output
 * metadata once into Column records that hold the field type, the decoding kind and the buffer
 * offsets. DecodeRow then uses those records for each fetched row and reads blob contents through
 * a BlobReader that reuses one scratch buffer. For input, BindValues picks a shape for each
 * parameter from its value's kind and the statement's described type. It rebuilds the cached input
 * metadata in Prepared only when the shapes change, then fills a zeroed buffer, writing blob
 * values into the given transaction first.
 */
#include "fb_columns.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/sql.h"
#include "fb_connection.h"

namespace data::fb {

using Firebird::IMessageMetadata;
using Firebird::IStatus;

namespace {

constexpr unsigned kUtf8 = 4;
constexpr unsigned kUnicodeFss = 3;
constexpr unsigned kOctets = 1;
// This is the largest length RoundUpLength rounds up to; a longer value gets its own exact length.
constexpr unsigned kMaxVarying = 32765;

template <typename T>
T Load(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename T>
void Store(unsigned char* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

unsigned BytesPerChar(unsigned charset) {
  // Some descriptors (columns of views) carry the collation in the high byte.
  charset &= 0xFF;
  // A UTF8 column of 40 characters is described with 160 bytes, so its field size becomes 40.
  return charset == kUtf8 ? 4 : charset == kUnicodeFss ? 3 : 1;
}

int64_t Pow10(int n) {
  int64_t r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

// Byte length of the first `chars` characters of UTF-8 text (at most n).
size_t Utf8Prefix(const unsigned char* s, size_t n, int chars) {
  size_t i = 0;
  while (i < n && chars > 0) {
    unsigned char c = s[i];
    // The lead byte gives the sequence length; each step counts one character.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    --chars;
  }
  // If the last sequence runs past n, the result is clamped to n.
  return i < n ? i : n;
}

[[noreturn]] void CurrencyOverflow(const Column& c, int64_t raw) {
  throw rtl::Exception("Valor da coluna " + c.name + " fora da faixa de Currency: " + std::to_string(raw) +
                       " (escala " + std::to_string(-c.scale) + ").");
}

}  // namespace

std::vector<Column> DescribeColumns(IMessageMetadata* meta, const std::string& sql) {
  ThrowStatus st;
  std::vector<Column> cols;
  unsigned n = meta->getCount(&st);
  cols.reserve(n);
  for (unsigned i = 0; i < n; ++i) {
    Column c;
    c.name = meta->getAlias(&st, i);
    if (c.name.empty()) c.name = meta->getField(&st, i);
    // Clearing the low bit drops Firebird's nullable flag, so nullable and non-nullable columns
    // map to the same case.
    unsigned type = meta->getType(&st, i) & ~1u;
    int sub = meta->getSubType(&st, i);
    int scale = meta->getScale(&st, i);
    c.length = meta->getLength(&st, i);
    c.offset = meta->getOffset(&st, i);
    c.nullOffset = meta->getNullOffset(&st, i);
    unsigned cs = meta->getCharSet(&st, i);
    switch (type) {
      case SQL_SHORT:
      case SQL_LONG:
      case SQL_INT64: {
        // Sub-types 1 and 2 mark NUMERIC and DECIMAL, so even a scale-0 NUMERIC becomes a decimal
        // field instead of an integer.
        if (scale == 0 && sub != 1 && sub != 2) {
          c.kind = type == SQL_SHORT ? ColKind::Short : type == SQL_LONG ? ColKind::Long : ColKind::Int64;
          c.type = type == SQL_SHORT   ? TFieldType::ftSmallint
                   : type == SQL_LONG  ? TFieldType::ftInteger
                                       : TFieldType::ftLargeint;
        } else if (scale >= -4) {
          c.kind = type == SQL_SHORT ? ColKind::ShortCur : type == SQL_LONG ? ColKind::LongCur : ColKind::Int64Cur;
          c.type = TFieldType::ftFMTBcd;
          // As on work tables: the size of a decimal field is its decimals.
          c.size = -scale;
          c.scale = -scale;
          // For scale -2, factor is 100, and raw 12345 (123.45) becomes 1234500 units, which is
          // 123.45 at four decimals.
          c.factor = Pow10(4 + scale);
        } else {
          // More than four decimals do not fit Currency, so these columns become doubles: scale -6
          // divides the raw value by 1e6.
          c.kind = type == SQL_SHORT ? ColKind::ShortDbl : type == SQL_LONG ? ColKind::LongDbl : ColKind::Int64Dbl;
          c.type = TFieldType::ftFloat;
          c.divisor = double(Pow10(-scale));
        }
        break;
      }
      case SQL_FLOAT:
        c.kind = ColKind::Float;
        c.type = TFieldType::ftFloat;
        break;
      case SQL_DOUBLE:
      case SQL_D_FLOAT:
        c.kind = ColKind::Double;
        c.type = TFieldType::ftFloat;
        break;
      case SQL_TYPE_DATE:
        c.kind = ColKind::Date;
        c.type = TFieldType::ftDate;
        break;
      case SQL_TYPE_TIME:
        c.kind = ColKind::Time;
        c.type = TFieldType::ftTime;
        break;
      case SQL_TIMESTAMP:
        c.kind = ColKind::Timestamp;
        c.type = TFieldType::ftDateTime;
        break;
      case SQL_BOOLEAN:
        c.kind = ColKind::Boolean;
        c.type = TFieldType::ftBoolean;
        break;
      case SQL_VARYING:
        c.kind = ColKind::Varying;
        c.type = TFieldType::ftString;
        // The field size is in characters, not bytes.
        c.size = int(c.length / BytesPerChar(cs));
        break;
      case SQL_TEXT:
        c.kind = ColKind::Text;
        c.type = TFieldType::ftString;
        c.size = int(c.length / BytesPerChar(cs));
        break;
      case SQL_BLOB:
        c.kind = sub == 1 ? ColKind::BlobText : ColKind::BlobBinary;
        c.type = sub == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
        c.blobCharset = cs;
        break;
      case SQL_NULL:
        c.kind = ColKind::Null;
        // A column typed SQL_NULL always decodes to Null; the string type only gives it a field.
        c.type = TFieldType::ftString;
        break;
      default:
        throw EDatabaseError("Tipo de coluna não suportado (" + std::to_string(type) + ") na coluna " + c.name +
                             ".\nComando: " + sql);
    }
    cols.push_back(std::move(c));
  }
  return cols;
}

void BlobReader::Read(const ISC_QUAD& id, std::string& out) {
  ThrowStatus st;
  ISC_QUAD blobId = id;
  // The Ref releases the blob if any call below throws.
  Ref<Firebird::IBlob> blob(att_->openBlob(&st, tra_, &blobId, 0, nullptr));
  // Read into the reused scratch buffer, then copy out exactly: a value kept
  // per row must not carry the buffer's spare room.
  size_t used = 0;
  for (;;) {
    // The buffer grows by doubling whenever less than 16K is free, so one blob makes the buffer
    // grow only a few times.
    if (scratch_.size() - used < 16384) scratch_.resize(std::max<size_t>(16384, scratch_.size() * 2));
    // Each request asks for at most 65535 bytes.
    unsigned room = unsigned(std::min<size_t>(scratch_.size() - used, 65535));
    unsigned got = 0;
    int rc = blob->getSegment(&st, room, scratch_.data() + used, &got);
    // Only RESULT_NO_DATA ends the loop; a partial segment just adds its bytes and asks for more.
    if (rc == IStatus::RESULT_NO_DATA) break;
    used += got;
  }
  blob->close(&st);
  // A successful close releases the blob itself, so the Ref must not release it again.
  blob.Forget();
  out.assign(scratch_.data(), used);
}

void DecodeColumn(const Column& c, const unsigned char* row, BlobReader& blobs, Variant& out) {
  // A nonzero null indicator, or a column typed SQL_NULL, decodes to Null without reading the
  // value.
  if (c.kind == ColKind::Null || Load<int16_t>(row + c.nullOffset) != 0) {
    out = Variant();
    return;
  }
  const unsigned char* p = row + c.offset;
  switch (c.kind) {
    case ColKind::Null:
      break;
    case ColKind::Short:
      out = Variant(static_cast<long long>(Load<int16_t>(p)));
      break;
    case ColKind::Long:
      out = Variant(static_cast<long long>(Load<int32_t>(p)));
      break;
    case ColKind::Int64:
      out = Variant(static_cast<long long>(Load<int64_t>(p)));
      break;
    case ColKind::ShortCur:
    case ColKind::LongCur:
    case ColKind::Int64Cur: {
      int64_t raw = c.kind == ColKind::ShortCur  ? Load<int16_t>(p)
                    : c.kind == ColKind::LongCur ? Load<int32_t>(p)
                                                 : Load<int64_t>(p);
      int64_t units;
      // Raw times factor can exceed int64 for large values; that raises an error naming the column
      // instead of wrapping.
      if (__builtin_mul_overflow(raw, c.factor, &units)) CurrencyOverflow(c, raw);
      out = Variant(Currency::FromUnits(units));
      break;
    }
    case ColKind::ShortDbl:
      out = Variant(double(Load<int16_t>(p)) / c.divisor);
      break;
    case ColKind::LongDbl:
      out = Variant(double(Load<int32_t>(p)) / c.divisor);
      break;
    case ColKind::Int64Dbl:
      out = Variant(double(Load<int64_t>(p)) / c.divisor);
      break;
    case ColKind::Float:
      out = Variant(double(Load<float>(p)));
      break;
    case ColKind::Double:
      out = Variant(Load<double>(p));
      break;
    case ColKind::Date:
      out = Variant(TDateTime(FromIscDate(Load<ISC_DATE>(p))));
      break;
    case ColKind::Time:
      out = Variant(TDateTime(FromIscTime(Load<ISC_TIME>(p))));
      break;
    case ColKind::Timestamp: {
      double days = FromIscDate(Load<ISC_DATE>(p));
      double frac = FromIscTime(Load<ISC_TIME>(p + sizeof(ISC_DATE)));
      // Before 30/12/1899 the day counts down while the time still counts up.
      out = Variant(TDateTime(days >= 0 ? days + frac : days - frac));
      break;
    }
    case ColKind::Boolean:
      out = Variant(*p != 0);
      break;
    case ColKind::Varying: {
      // A VARCHAR starts with a two-byte length, and its bytes follow.
      unsigned len = Load<uint16_t>(p);
      out = Variant(String(reinterpret_cast<const char*>(p + 2), len));
      break;
    }
    case ColKind::Text: {
      size_t len = c.length;
      // CHAR columns are padded to their byte length. For UTF-8 text, only the first `size`
      // characters are kept, so a CHAR(10) of 40 bytes keeps 10 characters, padding included.
      if (size_t(c.size) < len) len = Utf8Prefix(p, len, c.size);
      out = Variant(String(reinterpret_cast<const char*>(p), len));
      break;
    }
    case ColKind::BlobText:
    case ColKind::BlobBinary: {
      std::string data;
      blobs.Read(Load<ISC_QUAD>(p), data);
      if (c.kind == ColKind::BlobText)
        out = Variant(std::move(data));
      else
        out = Variant(Variant::Bytes{std::move(data)});
      break;
    }
  }
}

void DecodeRow(const std::vector<Column>& columns, const unsigned char* row, BlobReader& blobs, Variant* cells) {
  // cells must have room for one value per column, in column order.
  for (const Column& c : columns) DecodeColumn(c, row, blobs, *cells++);
}

void ToIscTimestamp(double v, ISC_DATE& date, ISC_TIME& time) {
  double days = std::trunc(v);
  double frac = std::fabs(v - days);
  // ISC_TIME counts ten-thousandths of a second, 864000000 per day, so v = 1.5 gives days 1 and
  // ticks 432000000.
  int64_t ticks = std::llround(frac * 864000000.0);
  if (ticks >= 864000000) {  // rounding reached midnight of the next day
    ticks -= 864000000;
    // A fraction just under 1 rounds to 864000000 ticks. That becomes 0 ticks, and the day moves
    // one step away from zero.
    days += v >= 0 ? 1 : -1;
  }
  date = ISC_DATE(int64_t(days) + kDateOffset);
  time = ISC_TIME(ticks);
}

namespace {

// What one parameter becomes for one value.
struct ParamShape {
  unsigned type;
  int sub = 0;
  unsigned length;
  int scale = 0;
  unsigned charset = 0;
};

unsigned RoundUpLength(size_t n) {
  size_t r = 64;
  while (r < n) r *= 2;
  // 10 bytes give 64 and 100 give 128. 20000 would round to 32768, so it is limited to 32765.
  // 40000 keeps 40000.
  return unsigned(r > kMaxVarying ? std::max<size_t>(n, kMaxVarying) : r);
}

ParamShape ShapeFor(ThrowStatus& st, const Variant& v, IMessageMetadata* described, unsigned i) {
  unsigned dtype = described->getType(&st, i) & ~1u;
  bool toBlob = dtype == SQL_BLOB;
  switch (v.kind()) {
    case Variant::Kind::Null: {
      ParamShape s{dtype, described->getSubType(&st, i), described->getLength(&st, i),
                   described->getScale(&st, i), described->getCharSet(&st, i)};
      // A Null keeps the described shape, so the metadata stays stable. A parameter described as
      // SQL_NULL becomes a one-byte UTF8 VARCHAR.
      if (dtype == SQL_NULL) s = {SQL_VARYING, 0, 1, 0, kUtf8};
      return s;
    }
    case Variant::Kind::Integer:
      return {SQL_INT64, 0, 8, 0, 0};
    case Variant::Kind::Double:
      return {SQL_DOUBLE, 0, 8, 0, 0};
    case Variant::Kind::Currency:
      // Currency goes as its units: an INT64 with scale -4.
      return {SQL_INT64, 0, 8, -4, 0};
    case Variant::Kind::Boolean:
      return {SQL_BOOLEAN, 0, 1, 0, 0};
    case Variant::Kind::Date:
      // A date value takes the described DATE or TIME type; any other described type gets a full
      // TIMESTAMP.
      if (dtype == SQL_TYPE_DATE) return {SQL_TYPE_DATE, 0, 4, 0, 0};
      if (dtype == SQL_TYPE_TIME) return {SQL_TYPE_TIME, 0, 4, 0, 0};
      return {SQL_TIMESTAMP, 0, 8, 0, 0};
    case Variant::Kind::String:
    case Variant::Kind::Bytes: {
      bool text = v.kind() == Variant::Kind::String;
      if (toBlob) return {SQL_BLOB, described->getSubType(&st, i), 8, 0, 0};
      size_t bytes = text ? v.RawString().size() : v.RawBytes().data.size();
      unsigned describedLen =
          (dtype == SQL_VARYING || dtype == SQL_TEXT) ? described->getLength(&st, i) : 0;
      // Using at least the described length keeps the shape, and so the cached metadata, the same
      // while values stay within the declared size.
      return {SQL_VARYING, 0, std::max(describedLen, RoundUpLength(bytes)), 0, text ? kUtf8 : kOctets};
    }
  }
  return {SQL_VARYING, 0, 1, 0, kUtf8};
}

void WriteBlob(Firebird::IAttachment* att, Firebird::ITransaction* tra, const std::string& data, ISC_QUAD& id) {
  ThrowStatus st;
  Ref<Firebird::IBlob> blob(att->createBlob(&st, tra, &id, 0, nullptr));
  for (size_t pos = 0; pos < data.size(); pos += 32768) {
    unsigned n = unsigned(std::min<size_t>(32768, data.size() - pos));
    blob->putSegment(&st, n, data.data() + pos);
  }
  blob->close(&st);
  blob.Forget();
}

}  // namespace

void BindValues(Prepared& p, const std::vector<Variant>& values, Firebird::IAttachment* att,
                Firebird::ITransaction* tra, InputMessage& msg) {
  const auto& slots = p.named.slots;
  msg.meta = nullptr;
  msg.buffer.clear();
  // With no parameters, the message stays empty with null metadata.
  if (slots.empty()) return;

  ThrowStatus st;
  std::vector<ParamShape> shapes;
  shapes.reserve(slots.size());
  // slots[i] is the index in values that feeds parameter i.
  for (unsigned i = 0; i < slots.size(); ++i) shapes.push_back(ShapeFor(st, values[size_t(slots[i])], p.inMeta.get(), i));

  // Reuse the last input layout when every parameter keeps its shape.
  std::vector<int> key;
  key.reserve(shapes.size() * 5);
  // Each parameter adds five numbers, and the whole list is compared with the previous call's
  // shapes.
  for (const auto& s : shapes) key.insert(key.end(), {int(s.type), s.sub, int(s.length), s.scale, int(s.charset)});
  if (!p.lastInMeta || key != p.lastShapes) {
    Ref<Firebird::IMetadataBuilder> b(p.inMeta->getBuilder(&st));
    for (unsigned i = 0; i < shapes.size(); ++i) {
      const auto& s = shapes[i];
      // Every parameter is marked nullable so that its null indicator is honoured.
      b->setType(&st, i, s.type | 1u);
      b->setSubType(&st, i, s.sub);
      b->setLength(&st, i, s.length);
      b->setScale(&st, i, s.scale);
      b->setCharSet(&st, i, s.charset);
    }
    // Resetting the Ref releases the previous metadata before the new one is kept.
    p.lastInMeta.reset(b->getMetadata(&st));
    p.lastShapes = std::move(key);
  }

  IMessageMetadata* meta = p.lastInMeta.get();
  msg.meta = meta;
  // The buffer is zero-filled, so unused bytes and Null values carry zeros.
  msg.buffer.assign(meta->getMessageLength(&st), 0);
  unsigned char* buf = msg.buffer.data();
  for (unsigned i = 0; i < slots.size(); ++i) {
    const Variant& v = values[size_t(slots[i])];
    unsigned char* p0 = buf + meta->getOffset(&st, i);
    Store<int16_t>(buf + meta->getNullOffset(&st, i), v.IsNull() ? -1 : 0);
    const ParamShape& s = shapes[i];
    switch (v.kind()) {
      case Variant::Kind::Null:
        break;
      case Variant::Kind::Integer:
        Store<int64_t>(p0, v.RawInteger());
        break;
      case Variant::Kind::Double:
        Store<double>(p0, v.RawDouble());
        break;
      case Variant::Kind::Currency:
        Store<int64_t>(p0, v.RawCurrency().Units());
        break;
      case Variant::Kind::Boolean:
        *p0 = v.RawBoolean() ? 1 : 0;
        break;
      case Variant::Kind::Date: {
        ISC_DATE d;
        ISC_TIME t;
        ToIscTimestamp(v.RawDate().value, d, t);
        // The stored part follows the shape, which ShapeFor took from the described type.
        if (s.type == SQL_TYPE_DATE) {
          Store(p0, d);
        } else if (s.type == SQL_TYPE_TIME) {
          Store(p0, t);
        } else {
          Store(p0, d);
          Store(p0 + sizeof(ISC_DATE), t);
        }
        break;
      }
      case Variant::Kind::String:
      case Variant::Kind::Bytes: {
        const std::string& data = v.kind() == Variant::Kind::String ? v.RawString() : v.RawBytes().data;
        if (s.type == SQL_BLOB) {
          ISC_QUAD id{};
          // The blob is created and written in tra before the statement runs, and only its id goes
          // into the message.
          WriteBlob(att, tra, data, id);
          Store(p0, id);
        } else {
          // Longer than a parameter can hold: the database reports the
          // truncation with the statement.
          size_t n = std::min<size_t>(data.size(), s.length);
          // The two-byte length comes first, then exactly that many bytes.
          Store<uint16_t>(p0, uint16_t(n));
          std::memcpy(p0 + 2, data.data(), n);
        }
        break;
      }
    }
  }
}

}  // namespace data::fb
