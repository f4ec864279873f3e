/*
 * Holds the process-wide current session, which calls without an explicit session fall back to,
 * and registers a client shutdown callback. A destroyed session clears itself from current, so
 * SessionOf does not hand out a destroyed one.
 */
#include <ibase.h>

#include "data/sql.h"
#include "fb_connection.h"

namespace data {

namespace {
TSession* g_current = nullptr;

// The client asks before it shuts down; a signal is no reason to.
extern "C" int RecusarDesligamentoPorSinal(const int reason, const int, void*) {
  return reason == fb_shutrsn_signal ? 1 : 0;
}
}  // namespace

void KeepEngineOnStopSignals() {
  ISC_STATUS_ARRAY status = {};
  // The callback is registered for shutdown confirmation, so the client asks before shutting down;
  // a non-zero status raises EDatabaseError.
  if (fb_shutdown_callback(status, RecusarDesligamentoPorSinal, fb_shut_confirmation, nullptr) != 0)
    throw EDatabaseError("Não foi possível registrar o tratamento de sinais do cliente do banco de dados.");
}

TSession::TSession(const String& database, int attachTimeoutSeconds)
    : conn_(std::make_unique<TConnection>(database, attachTimeoutSeconds)) {}

TSession::~TSession() {
  // A closed session must never stay current.
  if (g_current == this) g_current = nullptr;
}

void TSession::CreateDatabase(const String& path) { TConnection::CreateDatabase(path); }

TSession* TSession::Current() { return g_current; }

void TSession::SetCurrent(TSession* s) { g_current = s; }

TConnection& TSession::Connection() { return *conn_; }

TSession& SessionOf(TSession* s) {
  // A null session means the current one; if none is set, the call raises.
  if (!s) s = g_current;
  if (!s) throw rtl::Exception("Nenhuma conexão com o banco de dados está aberta.");
  return *s;
}

TConnection& ConnectionOf(TSession* s) { return SessionOf(s).Connection(); }

}  // namespace data
