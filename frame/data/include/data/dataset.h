// Datasets as the reports read them: fields by name or position over a
// current row, and navigation. Query results (forward-only or client) and the
// in-memory work tables (TnClientDataSet) share this interface.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rtl/rtl.h"

namespace data {

using rtl::Currency;
using rtl::String;
using rtl::TDateTime;
using rtl::Variant;

enum class TFieldType {
  ftUnknown,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftFloat,
  ftCurrency,
  ftFMTBcd,   // exact decimal; values are held as Currency
  ftString,   // Size = maximum characters
  ftDate,
  ftTime,
  ftDateTime,
  ftBoolean,
  ftMemo,     // text blob
  ftBlob      // binary blob (Variant::Bytes)
};

class TDataSet;

// One column of a dataset. The object stays the same while its dataset lives,
// so a pointer kept to it (column-index fields, mapped records) always reads
// the dataset's current row.
class TField {
 public:
  TField(TDataSet* owner, int index, String name, TFieldType type, int size, int scale = 0)
      : owner_(owner), index_(index), name_(std::move(name)), type_(type), size_(size), scale_(scale) {}
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const String& FieldName() const { return name_; }
  int Index() const { return index_; }
  TFieldType DataType() const { return type_; }
  int Size() const { return size_; }
  int Scale() const { return scale_; }
  TDataSet* DataSet() const { return owner_; }

  // The current row's value; Null when the dataset is empty. Past the end
  // (Eof after Next on the last row) the last row stays readable.
  const Variant& Value() const;
  bool IsNull() const { return Value().IsNull(); }
  // Text as the platform shows it: dates "dd/mm/yyyy" (date-times add the
  // time when not midnight), decimals with a comma and no grouping, Null "".
  String AsString() const;
  // Text as a printed layout shows the value: decimal columns as amounts,
  // with thousands dots and two decimals ("1.005,00"; a column with more
  // decimals shows all of them), dates "dd/mm/yyyy"; anything else as
  // AsString. Null "".
  String DisplayText() const;
  int AsInteger() const;
  int64_t AsLargeInt() const;
  double AsFloat() const;
  Currency AsCurrency() const;  // exact for decimal columns
  TDateTime AsDateTime() const;
  bool AsBoolean() const;

  // Writing is allowed on work tables in Append/Edit state only; elsewhere it
  // raises rtl::Exception. The value is converted to the field's type (text
  // cut to Size characters); an empty text stays a text.
  void SetValue(const Variant& v);
  void SetAsString(const String& v) { SetValue(Variant(v)); }
  void SetAsInteger(int64_t v) { SetValue(Variant(static_cast<long long>(v))); }
  void SetAsFloat(double v) { SetValue(Variant(v)); }
  void SetAsCurrency(Currency v) { SetValue(Variant(v)); }
  void SetAsDateTime(TDateTime v) { SetValue(Variant(v)); }
  void Clear() { SetValue(Variant()); }

 private:
  TDataSet* owner_;
  int index_;
  String name_;
  TFieldType type_;
  int size_;
  int scale_;
};

// Opaque position of a row, valid while the row exists.
using TBookmark = int64_t;

// Base of every dataset. Owns its fields. Not copyable.
class TDataSet {
 public:
  virtual ~TDataSet();
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  int FieldCount() const { return int(fields_.size()); }
  // By position, 0-based; out of range raises rtl::Exception.
  TField* Fields(int index) const;
  // By name without regard to case; a repeated column name resolves to the
  // first. FieldByName raises rtl::Exception "Campo '<name>' não encontrado."
  // when absent; FindField returns nullptr.
  TField* FieldByName(std::string_view name) const;
  TField* FindField(std::string_view name) const;

  virtual bool Active() const { return true; }
  virtual void First() = 0;
  virtual void Next() = 0;
  // Forward-only datasets raise rtl::Exception from Prior/Last/bookmarks
  // except where noted by the implementation.
  virtual void Prior() = 0;
  virtual void Last() = 0;
  virtual bool Eof() const = 0;
  virtual bool Bof() const = 0;
  virtual bool IsEmpty() const = 0;
  // 1-based number of the current row (0 when empty).
  virtual int RecNo() const = 0;
  // Rows of the dataset (for a filtered or ranged work table: the visible
  // ones). A forward-only result counts the rows fetched so far.
  virtual int RecordCount() const = 0;
  virtual TBookmark GetBookmark() const = 0;
  virtual void GotoBookmark(TBookmark b) = 0;

  // Value of column `index` in the current row (the last row once past the
  // end); Null when the dataset is empty.
  virtual const Variant& CurrentValue(int index) const = 0;
  // Only work tables accept writes (TnClientDataSet overrides).
  virtual void WriteCurrentValue(int index, const Variant& v);

 protected:
  TDataSet() = default;
  // Adds a field definition; returns it. Only while defining the structure.
  TField* AddField(String name, TFieldType type, int size, int scale = 0);
  void ClearFields();

 private:
  std::vector<std::unique_ptr<TField>> fields_;
};

using TDataSetPtr = std::unique_ptr<TDataSet>;

}  // namespace data
