// Database files made by this module. The demo database and the test
// template are written in bulk and are worth nothing half-built, so they are
// created without forced writes: every commit would otherwise wait for the
// disk, which makes building the schema alone take several seconds.
#pragma once

#include <string>

namespace demo::detail {

// Paths are file paths (embedded engine, user SYSDBA) or "host:path" /
// "host/port:path" (server; user and password from ISC_USER and
// ISC_PASSWORD), as data::TSession takes them.

// Creates an empty database (dialect 3, UTF8, 8 KB pages) with forced writes
// on or off. Raises data::EDatabaseError when the file exists or the
// database or server refuses (a silent server and a refused password are
// named as such).
void CreateDatabaseFile(const std::string& path, bool forcedWrites);

// Switches forced writes of a database that nobody holds open.
void SetForcedWrites(const std::string& path, bool on);

// Removes a database this module made and failed to finish: deletes the
// file, or has the server drop it. Never raises.
void RemoveDatabase(const std::string& path) noexcept;

}  // namespace demo::detail
