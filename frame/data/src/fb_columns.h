// Column plans for result messages and the encoding of bound values: the
// only place that knows Firebird's message layout and type codes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/dataset.h"
#include "fb_api.h"
#include "params.h"

namespace data::fb {

enum class ColKind : uint8_t {
  Null,       // a column with no type (NULL literal)
  Short,      // SMALLINT -> Integer
  Long,       // INTEGER -> Integer
  Int64,      // BIGINT -> Integer
  ShortCur,   // NUMERIC/DECIMAL, scale 1..4 -> Currency
  LongCur,
  Int64Cur,
  ShortDbl,   // NUMERIC/DECIMAL, scale > 4 -> Double
  LongDbl,
  Int64Dbl,
  Float,
  Double,
  Date,
  Time,
  Timestamp,
  Boolean,
  Varying,
  Text,       // CHAR: cut to its size in characters (padding bytes dropped)
  BlobText,   // -> String
  BlobBinary  // -> Variant::Bytes
};

struct Column {
  std::string name;  // the alias
  TFieldType type = TFieldType::ftUnknown;
  int size = 0;   // characters for text; decimals for exact decimals
  int scale = 0;  // decimals of exact decimal columns
  ColKind kind = ColKind::Null;
  unsigned offset = 0;
  unsigned nullOffset = 0;
  unsigned length = 0;   // bytes in the message
  int64_t factor = 1;    // ...Cur: raw * factor = Currency units
  double divisor = 1.0;  // ...Dbl: raw / divisor
  unsigned blobCharset = 0;
};

// The decode plan of a result message. Raises EDatabaseError for a type this
// layer cannot read (arrays).
std::vector<Column> DescribeColumns(Firebird::IMessageMetadata* meta, const std::string& sql);

// Reads blobs of the current transaction while a row is decoded.
class BlobReader {
 public:
  BlobReader(Firebird::IAttachment* att, Firebird::ITransaction* tra) : att_(att), tra_(tra) {}
  void Read(const ISC_QUAD& id, std::string& out);

 private:
  Firebird::IAttachment* att_;
  Firebird::ITransaction* tra_;
  std::string scratch_;
};

// Decodes column c of a fetched row into out. Raises FbException (blob
// reads) or rtl::Exception (a decimal too large for Currency).
void DecodeColumn(const Column& c, const unsigned char* row, BlobReader& blobs, Variant& out);
// Every column of the row into cells[0 .. columns.size()).
void DecodeRow(const std::vector<Column>& columns, const unsigned char* row, BlobReader& blobs, Variant* cells);

// The input message for one run: the statement's described parameters,
// retyped after the kinds of the values bound to them.
struct InputMessage {
  Firebird::IMessageMetadata* meta = nullptr;  // owned by the statement's cache
  std::vector<unsigned char> buffer;
};

struct Prepared;

// Builds the input message of `p` for `values` (already checked to cover
// every name). Text and bytes bound to a blob parameter are written to new
// blobs of `tra`. Raises FbException.
void BindValues(Prepared& p, const std::vector<Variant>& values, Firebird::IAttachment* att,
                Firebird::ITransaction* tra, InputMessage& msg);

// TDateTime <-> Firebird dates: days since 30/12/1899 vs since 17/11/1858
// and ten-thousandths of a second.
constexpr int kDateOffset = 15018;
inline double FromIscDate(ISC_DATE d) { return double(d - kDateOffset); }
inline double FromIscTime(ISC_TIME t) { return double(t) / 864000000.0; }
void ToIscTimestamp(double v, ISC_DATE& date, ISC_TIME& time);

}  // namespace data::fb
