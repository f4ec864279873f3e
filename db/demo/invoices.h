// Service invoices of the demo database.
#pragma once

#include "data/sql.h"

namespace demo {

// Adds the service invoices of 2026 (NOTAFISCAL with its items and taxes) to
// a database whose offices, persons and addresses are already written and
// committed: per office, 2 * scale invoices a month, issued to the owners of
// the office's properties (any other person when it has none), numbered from
// 1 in series "1". Companies withhold the ISS, and the IRRF when it reaches
// R$ 10,00. Deterministic; writes nothing when there is no office or client.
// Commits once per table; raises data::EDatabaseError on a failure.
void GerarNotasFiscais(data::TSession& session, int scale);

}  // namespace demo
