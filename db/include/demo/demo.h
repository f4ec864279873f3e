// The rental database: its schema as built into the program, a runner for SQL
// scripts, and the demo database behind `rental-reports demo-db`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/sql.h"

namespace demo {

// The text of db/schema.sql as it was when the program was built. The same
// text runs unchanged in isql-fb against a new, empty database.
const std::string& SchemaSql();

// Splits an SQL script into its statements, in order, the way isql reads
// them: statements end with the current terminator (";" at the start);
// "SET TERM <new> <current>" changes it and is not returned; the terminator
// inside '...' or q'...' literals, "..." identifiers, -- and /* */ comments
// does not end a statement. Each statement comes back without its terminator,
// trimmed, with the comments before it dropped; empty statements are left
// out; text after the last terminator is a last statement.
// Raises rtl::Exception naming the line for an unterminated literal, quoted
// identifier or comment, and for a SET TERM without a new terminator.
std::vector<std::string> SplitScript(std::string_view script);

// Runs every statement of a script (SplitScript) in the session's write
// transaction and commits at the end; a statement "COMMIT" commits there.
// Statements are run as written: a ":name" outside literals and comments is a
// placeholder, which a script cannot bind, so it fails. On a failure the
// uncommitted part is rolled back and the database error (naming the
// statement) propagates.
void RunScript(data::TSession& session, std::string_view script);

// Creates the rental schema (SchemaSql) in an empty database through session
// and commits it.
void ApplySchema(data::TSession& session);

// Recomputes the selectivity of every index of the user tables that hold a
// row (SET STATISTICS INDEX) and commits; an empty table's indexes keep
// theirs. Firebird keeps an index's statistics from
// when it was created or last recomputed, so after a bulk load into tables
// whose indexes were made empty the optimizer would take each index for
// perfectly selective; call this after every such load. Raises
// data::EDatabaseError naming the statement on a failure (nothing is left
// uncommitted).
void RecomputeIndexStatistics(data::TSession& session);

// Creates a new database at path (a file or a server's, as for
// CreateDemoDatabase) holding the schema and no rows, with forced writes off: quick to build, meant for templates and
// scratch databases. Raises data::EDatabaseError when the file exists or the
// database fails; a file this call created is removed again when it fails.
void CreateSchemaDatabase(const std::string& path);

// Creates a new database at path holding the schema and deterministic demo
// data for the year 2026: two offices that reuse the
// same property, contract and receipt codes, owners, tenants, guarantors,
// lease versions, twelve months of receipts with their entries, titles,
// settlements, cheques and bank slips, scheduled and fixed postings, and the
// event catalogue. scale (1 to 1000) multiplies the properties, contracts and
// receipts. Each table is filled in one transaction. The index statistics
// are recomputed after the load unless staleStatistics is set, which leaves
// them as the empty tables had them (the state of a database filled after
// its indexes were made, kept for benchmarks).
// path is a file (embedded Firebird) or "host:path" / "host/port:path" (a
// server, user and password from ISC_USER and ISC_PASSWORD).
// Raises rtl::Exception for a scale out of range, data::EDatabaseError when
// the file exists or the database fails; a database this call created is
// removed (dropped, on a server) again when it fails.
void CreateDemoDatabase(const std::string& path, int scale = 1, bool staleStatistics = false);

}  // namespace demo
