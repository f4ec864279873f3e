// An open query in the run's read transaction: fetches rows into a message
// buffer and decodes them column by column.
#pragma once

#include <string>
#include <vector>

#include "fb_columns.h"

namespace data {

class TConnection;

namespace fb {

struct Prepared;

class Cursor {
 public:
  // Prepares (or reuses) the statement, binds the values and opens it.
  // Raises rtl::Exception for a placeholder without value and EDatabaseError
  // (statement and values) for anything the database rejects.
  Cursor(TConnection& conn, const std::string& sql, const std::vector<Variant>& values);
  // Closes the result and gives the statement back; never throws.
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  const std::vector<Column>& Columns() const { return columns_; }

  // Moves to the next row. At the end returns false, closes the result and
  // keeps the last row readable (Row/Decode).
  bool Fetch();
  // Fetches every remaining row, keeping only the last one readable; returns
  // how many rows it fetched.
  int FetchToLast();
  bool AtEnd() const { return done_; }

  // The last fetched row, decoded into out (resized to the column count) or
  // into Columns().size() cells from `cells`.
  void DecodeRow(std::vector<Variant>& out);
  void DecodeRow(Variant* cells);
  void Decode(size_t column, Variant& out);

  // Called by the connection when it closes first.
  void Detach() noexcept;

 private:
  [[noreturn]] void Fail(const Firebird::FbException& e);
  // Inside a catch: the decoding failure again, with statement and values.
  [[noreturn]] void RaiseDecodeError();
  void Close() noexcept;

  TConnection* conn_;
  ThrowStatus st_;
  Prepared* prep_ = nullptr;
  std::string sql_;
  std::vector<Variant> values_;
  std::vector<Column> columns_;
  detail::NamedSql named_;  // names only, for error texts
  Ref<Firebird::IResultSet> rs_;
  Firebird::ITransaction* tra_ = nullptr;
  BlobReader blobs_{nullptr, nullptr};
  std::vector<unsigned char> buf_[2];
  int cur_ = 0;  // buffer holding the current row
  bool done_ = false;
  bool detached_ = false;
};

}  // namespace fb
}  // namespace data
