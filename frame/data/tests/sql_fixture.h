// A fresh embedded database per test, in its own temporary folder, with a
// session made current for the test's duration.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/sql.h"

namespace data::testing {

// The message of the rtl::Exception f raises, "(no exception)" when it
// raises none.
inline std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const rtl::Exception& e) {
    return e.Message();
  }
  return "(no exception)";
}

class DbFolder {
 public:
  DbFolder() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    dir_ = std::filesystem::temp_directory_path() / ("rr_sql_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~DbFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

class SqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = folder_.File("test.fdb");
    TSession::CreateDatabase(path_);
    session_ = std::make_unique<TSession>(path_);
    current_ = std::make_unique<TCurrentSession>(session_.get());
  }
  void TearDown() override {
    current_.reset();
    session_.reset();
  }

  // Runs DDL or writes and commits them.
  void Exec(const std::string& sql, const TSqlValues& values = nullptr) {
    ExecutarSQLDireto(sql, values);
    Commit();
  }

  DbFolder folder_;
  std::string path_;
  std::unique_ptr<TSession> session_;
  std::unique_ptr<TCurrentSession> current_;
};

}  // namespace data::testing
