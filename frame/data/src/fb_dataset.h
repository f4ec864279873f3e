// Query results: the forward-only dataset, the loading of client datasets,
// and what every result keeps to be run again (RefreshSQL).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/client_dataset.h"
#include "data/sql.h"
#include "fb_cursor.h"

namespace data::fb {

// The statement a result was opened with, its values and its session.
struct SqlOrigin {
  std::string sql;
  std::vector<Variant> values;
  TSession* session = nullptr;
  std::weak_ptr<void> life;  // expires when the session's connection closes

  // The session's connection; raises rtl::Exception when it has closed.
  TConnection& Connection() const;
};

SqlOrigin MakeOrigin(const String& sql, const TSqlValues& values, TSession* connection);

// Reads its rows one at a time from an open cursor. First runs the statement
// again unless the dataset is on its first row; Last reads to the end and
// stays on the last row; Prior and bookmarks raise rtl::Exception.
class ForwardDataSet final : public TDataSet {
 public:
  // Runs the statement and stands on the first row.
  explicit ForwardDataSet(SqlOrigin origin);
  ~ForwardDataSet() override;

  // Runs the statement again (new values when given) from the first row.
  void Reopen(const std::vector<Variant>* values);

  void First() override;
  void Next() override;
  void Prior() override;
  void Last() override;
  bool Eof() const override { return eof_; }
  bool Bof() const override { return bof_; }
  bool IsEmpty() const override { return recNo_ == 0; }
  int RecNo() const override { return recNo_; }
  int RecordCount() const override { return recNo_; }
  TBookmark GetBookmark() const override;
  void GotoBookmark(TBookmark b) override;
  const Variant& CurrentValue(int index) const override;

 private:
  void Open();
  void Advance();

  SqlOrigin origin_;
  std::unique_ptr<Cursor> cursor_;
  std::vector<Variant> row_;
  int recNo_ = 0;
  bool eof_ = true;
  bool bof_ = true;
};

// Runs the statement and loads every row into `cds` (a new load: fields
// defined from the result) and records the origin for RefreshSQL.
void LoadClientDataSet(TnClientDataSet& cds, SqlOrigin origin);
// Runs the recorded statement again into the same fields; on failure the
// dataset keeps its previous rows.
void ReloadClientDataSet(TnClientDataSet& cds, const std::vector<Variant>* values);

}  // namespace data::fb
