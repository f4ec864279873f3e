/*
 * Table keeps each row as a vector ordered like its columns, using a name-to-position map built
 * once in the constructor; TableSet owns the tables in definition order, and WriteAll sends each
 * table's rows through one INSERT text built by InsertSql, committing after each table.
 */
#include "tables.h"

#include <stdexcept>

namespace demo {

Table::Table(std::string name, std::vector<std::string> columns)
    : name_(std::move(name)), columns_(std::move(columns)) {
  for (size_t i = 0; i < columns_.size(); ++i) index_[columns_[i]] = i;
}

void Table::Add(std::initializer_list<std::pair<const char*, Variant>> values) {
  // Sized to the column count, so every column the caller does not name stays a default Variant.
  std::vector<Variant> row(columns_.size());
  for (const auto& [column, value] : values) {
    auto it = index_.find(column);
    // Throws before the row is added, leaving the table unchanged.
    if (it == index_.end()) throw std::logic_error("demo: " + name_ + " has no column " + column);
    row[it->second] = value;
  }
  rows_.push_back(std::move(row));
}

std::string Table::InsertSql() const {
  std::string names, marks;
  for (const auto& c : columns_) {
    if (!names.empty()) {
      names += ", ";
      marks += ", ";
    }
    names += c;
    marks += ":" + c;
  }
  return "INSERT INTO " + name_ + " (" + names + ") VALUES (" + marks + ")";
}

Table& TableSet::Define(std::string name, std::vector<std::string> columns) {
  tables_.push_back(std::make_unique<Table>(std::move(name), std::move(columns)));
  return *tables_.back();
}

Table& TableSet::operator[](const std::string& name) {
  for (auto& t : tables_)
    if (t->Name() == name) return *t;
  throw std::logic_error("demo: no table " + name);
}

void TableSet::WriteAll(data::TSession& session) const {
  for (const auto& t : tables_) {
    if (t->RowCount() == 0) continue;
    const std::string sql = t->InsertSql();
    for (const auto& row : t->Rows()) data::ExecutarSQLDireto(sql, data::TSqlValues(row), &session);
    data::Commit(&session);
  }
}

}  // namespace demo
