// Rows of the demo database gathered in memory per table, then written in
// bulk: one prepared INSERT per table, reused for every row, and one
// transaction (one commit) per table.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/sql.h"
#include "rtl/rtl.h"

namespace demo {

using rtl::Variant;

// Value helpers: money in cents, percentages in ten-thousandths, days as
// TDateTime counts them, and Null.
inline Variant Money(int64_t cents) { return Variant(rtl::Currency::FromUnits(cents * 100)); }
inline Variant Percent4(int64_t tenThousandths) { return Variant(rtl::Currency::FromUnits(tenThousandths)); }
inline Variant DateOf(int day) { return Variant(rtl::TDateTime(double(day))); }
inline Variant Blob(std::string bytes) { return Variant(Variant::Bytes{std::move(bytes)}); }
inline const Variant kNull{};

class Table {
 public:
  Table(std::string name, std::vector<std::string> columns);

  const std::string& Name() const { return name_; }
  size_t RowCount() const { return rows_.size(); }

  // Adds a row by column name; columns not named are NULL. Naming a column
  // the table does not have is a programming error (std::logic_error).
  void Add(std::initializer_list<std::pair<const char*, Variant>> values);

  // The INSERT statement with one :COLUMN placeholder per column.
  std::string InsertSql() const;
  const std::vector<std::vector<Variant>>& Rows() const { return rows_; }

 private:
  std::string name_;
  std::vector<std::string> columns_;
  std::map<std::string, size_t> index_;
  std::vector<std::vector<Variant>> rows_;
};

// The tables in the order they are written (parents before children).
class TableSet {
 public:
  Table& Define(std::string name, std::vector<std::string> columns);
  Table& operator[](const std::string& name);
  // Writes every table through session, committing after each one.
  void WriteAll(data::TSession& session) const;

 private:
  std::vector<std::unique_ptr<Table>> tables_;
};

}  // namespace demo
