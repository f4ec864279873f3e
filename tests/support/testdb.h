// Fresh embedded rental databases for tests.
//
// Every TestDatabase is a file of its own, a copy of a template that holds
// db/schema.sql and nothing else, so tests never share a database and CTest
// can run them in parallel. The template is built once and kept in the build
// directory (testdb-template.fdb); it is rebuilt when the schema built into
// the program differs from the one it was made from. Building and copying
// happen under the template's file lock, so parallel test processes never
// see a half-written template. A process may make any number of them, one
// after another or at once (each has a file of its own); the process's tests
// share only the embedded engine.
#pragma once

#include <string>
#include <string_view>

#include "rtl/rtl.h"

class TestDatabase {
 public:
  // Creates the database and runs fixtureSql on it (empty: none). The
  // fixture is a script of statements separated by ';' (SET TERM allowed, no
  // :name placeholders), committed before the constructor returns. Raises
  // data::EDatabaseError naming the failing statement, or rtl::Exception for a
  // malformed script; the file is removed again in that case.
  explicit TestDatabase(std::string_view fixtureSql = {});
  // Deletes the file. Sessions on it must be closed by then.
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  // The database file: unique per process and instance, in the temp directory.
  const std::string& Path() const { return path_; }

  // Runs a script like the fixture, in a session of its own that is closed
  // before returning (committed; rolled back and re-raised on a failure),
  // then recomputes the statistics of every index (the fixture's too).
  void Exec(std::string_view sqlScript);

  // Puts the database in read-only mode, as a database on a read-only
  // medium or set so by its administrator: every write is refused. No
  // session may be open on it. Raises rtl::Exception when the engine
  // refuses.
  void SetReadOnly();

 private:
  std::string path_;
};

// The demo database (demo::CreateDemoDatabase) at a scale, in a file of its
// own like a TestDatabase's, for checking a report's sums against
// independent SQL on realistic data. Like TestDatabase's, each is a copy of a
// template, made once per test program, scale and script and kept in the
// build directory (demo-template-<program>-<scale>...); it is made again when
// the program was rebuilt, since the generator is linked into it. Each
// template has a file lock of its own: a process building one holds up only
// the processes that need that one.
class DemoTestDatabase {
 public:
  // The demo at that scale after the script (empty: none), a script of
  // statements like a TestDatabase fixture's, committed. The index
  // statistics are the demo's: a small script hardly changes them. Raises
  // data::EDatabaseError naming a failing statement.
  explicit DemoTestDatabase(int scale = 1, std::string_view script = {});
  // Deletes the file. Sessions on it must be closed by then.
  ~DemoTestDatabase();
  DemoTestDatabase(const DemoTestDatabase&) = delete;
  DemoTestDatabase& operator=(const DemoTestDatabase&) = delete;

  const std::string& Path() const { return path_; }

  // The first column of the first row of a query, read exactly in a
  // session of its own; a null (or no row) reads as 0. Raises
  // data::EDatabaseError on a failing query.
  rtl::Currency Valor(const std::string& sql) const;

 private:
  std::string path_;
};

// The engine's plan for a query on the embedded database at path, as isql's
// SET PLAN shows it ("PLAN JOIN (R INDEX (...), ...)", one line per
// sub-select's plan first), prepared in a read transaction and never run. A
// test checks with it how the engine reads a shared statement piece: by a
// key, or by walking an index in order ("ORDER <index>"). Raises
// rtl::Exception with the database's text when the query cannot be prepared.
std::string PlanoDaConsulta(const std::string& path, const std::string& sql);
