// Database files made by this module. The demo database and the test
// template are written in bulk and are worth nothing half-built, so they are
// created without forced writes: every commit would otherwise wait for the
// disk, which makes building the schema alone take several seconds.
#pragma once

#include <string>

namespace demo::detail {

// Creates an empty local database (dialect 3, UTF8, 8 KB pages) with forced
// writes on or off. Raises data::EDatabaseError when the file exists or the
// database refuses.
void CreateDatabaseFile(const std::string& path, bool forcedWrites);

// Switches forced writes of a local database that nobody holds open.
void SetForcedWrites(const std::string& path, bool on);

}  // namespace demo::detail
