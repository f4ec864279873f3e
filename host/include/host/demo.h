// The demo database behind `rental-reports demo-db`.
#pragma once

#include <string>

namespace host {

// Creates the rental database with demo data at path (embedded Firebird
// file). Raises rtl::Exception when this build has no demo generator or the
// generator fails.
void CreateDemoDatabase(const std::string& path, int scale);

}  // namespace host
