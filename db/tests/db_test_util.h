// Small query helpers shared by the db tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/sql.h"
#include "rtl/rtl.h"

namespace dbtest {

// First column of the first row (Null when there is no row).
inline rtl::Variant Scalar(data::TSession& s, const std::string& sql, const data::TSqlValues& values = nullptr) {
  data::TDataSetPtr ds = data::ExecutarSQL(sql, values, true, false, -1, "", &s);
  if (ds->IsEmpty()) return rtl::Variant();
  return ds->Fields(0)->Value();
}

inline int64_t Count(data::TSession& s, const std::string& sql) { return Scalar(s, sql).AsInteger(); }

// Every row as texts (AsString of each column).
inline std::vector<std::vector<std::string>> Rows(data::TSession& s, const std::string& sql,
                                                  const data::TSqlValues& values = nullptr) {
  std::vector<std::vector<std::string>> out;
  data::TDataSetPtr ds = data::ExecutarSQL(sql, values, true, false, -1, "", &s);
  for (ds->First(); !ds->Eof(); ds->Next()) {
    std::vector<std::string> row;
    for (int i = 0; i < ds->FieldCount(); ++i) row.push_back(ds->Fields(i)->AsString());
    out.push_back(std::move(row));
  }
  return out;
}

// A path for a database this test creates itself, removed with the object.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() / "rr-testdb";
    std::filesystem::create_directories(dir);
    path_ = (dir / (std::to_string(::getpid()) + "-" + tag + ".fdb")).string();
    std::filesystem::remove(path_);
  }
  ~ScratchFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace dbtest
