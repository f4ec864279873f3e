// The demo database behind `rental-reports demo-db`.
#pragma once

#include <string>

namespace host {

// Creates the rental database with demo data at path: an embedded Firebird
// file or "host[/port]:path" on a server. The index statistics are
// recomputed after the load unless staleStatistics is set (benchmarks use
// such a database to show what a database filled after its indexes were
// made costs). Raises rtl::Exception when this build has no demo generator
// or the generator fails.
void CreateDemoDatabase(const std::string& path, int scale, bool staleStatistics = false);

}  // namespace host
