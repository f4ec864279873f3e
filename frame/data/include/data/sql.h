// SQL execution on the rental database (Firebird 3).
//
// A run works on one TSession: the connection, one read-only read-committed
// transaction for every read of the run, and the prepared statements kept by
// their text so a statement run again (PegarValorCampo in a loop) is prepared
// once. The host opens a session per run and makes it current; the reports'
// calls (connection argument nil) use the current session.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/dataset.h"
#include "rtl/rtl.h"

namespace data {

// Raised for every database failure: the database's message, the statement
// and the bound values (passwords are never part of it).
class EDatabaseError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  const char* ClassName() const noexcept override { return "EDatabaseError"; }
};

// Raised instead of EDatabaseError when a write meets a row another
// transaction holds or changed since this one could see it (update conflict,
// lock conflict, deadlock). The statement's changes are undone; the
// transaction's earlier ones stay.
class ELockConflict : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
  const char* ClassName() const noexcept override { return "ELockConflict"; }
};

// Values for the :name placeholders: an array, one value, or nil (none).
class TSqlValues {
 public:
  TSqlValues() = default;
  TSqlValues(std::nullptr_t) {}
  TSqlValues(std::initializer_list<Variant> values) : values_(values) {}
  TSqlValues(std::vector<Variant> values) : values_(std::move(values)) {}
  template <typename T, typename = std::enable_if_t<std::is_constructible_v<Variant, T>>>
  TSqlValues(T single) : values_{Variant(single)} {}
  const std::vector<Variant>& values() const { return values_; }
  bool empty() const { return values_.empty(); }

 private:
  std::vector<Variant> values_;
};

class TConnection;  // private to frame/data

// True when `db` names a server database, "host:path" or "host/port:path"
// (port in digits), and splits it. Anything else is a file path: no ':', a
// slash or backslash before the first ':' (other than host/port's), or a
// drive letter ("C:" followed by a slash or backslash).
bool SplitServerDatabase(const std::string& db, std::string& host, std::string& path);

// How long a server attach may wait for the server, by default.
constexpr int kDefaultAttachTimeoutSeconds = 30;

// One run's database work. Not copyable; closing commits nothing (reads) and
// rolls back an uncommitted write transaction.
class TSession {
 public:
  // database: a file path (embedded, user SYSDBA, charset UTF8) or
  // "host:path" / "host/port:path" (server; user and password from ISC_USER
  // and ISC_PASSWORD). Raises EDatabaseError with a Portuguese message when
  // the file is missing or held by another process, when the server's name
  // is unknown ("O nome do servidor de banco de dados <name> é
  // desconhecido.") or cannot be looked up, when no server answers at that
  // address, or when a server attach has not completed within
  // attachTimeoutSeconds (at least 1): "O servidor de banco de dados
  // <host> não respondeu em <n> segundos.", whatever phase it waited in
  // (the TCP connect, the server's first answer, the login, the attach),
  // or "O nome do servidor de banco de dados <name> não foi resolvido em <n>
  // segundos: ..." when the name's lookup took the whole wait. The name is
  // looked up here and each of its addresses tried in turn, as the client
  // library would, but under the deadline.
  // A stop (rtl::PedirParada, then CancelRunningStatements) that comes before
  // or while it attaches raises the stop instead (rtl::VerificarParada): a
  // server attach (its name's lookup included) is cut at once; an embedded
  // one is closed as it returns. Server attaches of a process run one at a
  // time.
  explicit TSession(const String& database, int attachTimeoutSeconds = kDefaultAttachTimeoutSeconds);
  ~TSession();
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // Creates a new empty database (dialect 3, UTF8) at a file path; raises
  // when the file exists.
  static void CreateDatabase(const String& path);

  // The session the reports' calls use (set by the host for a run); nullptr
  // when none. SetCurrent does not take ownership.
  static TSession* Current();
  static void SetCurrent(TSession* s);

  TConnection& Connection();

 private:
  std::unique_ptr<TConnection> conn_;
};

// The database client shuts the engine down by itself when the process gets
// SIGINT or SIGTERM, from a thread of its own, while the program goes on
// using it (and may be exiting). A program that handles those signals
// itself, ending its work normally, calls this once before any database
// work: the client then refuses to shut down for a signal; the handlers the
// program installs still run. Raises EDatabaseError when the client refuses
// the request.
void KeepEngineOnStopSignals();

// Cancels the statement each open connection is running (or the next one it
// starts), and cuts each server attach under way, called from a thread other
// than the one running them: the program's stop-signal thread, once a stop
// was asked (rtl::PedirParada). The statement or the attach fails at once;
// from then on a failing database call of the run raises the stop
// (rtl::VerificarParada) rather than the database's error. A server
// connection that is still open or closing half a second later (its server
// does not hear the cancel, or its answer never comes: a link that stopped
// carrying anything) is cut on the wire, whatever it waits for, and is of
// no further use. Safe while connections open and close on other threads;
// not for a signal handler. No cancel reaches a connection that is closing
// (its rollback always runs, unless its server is cut), and none reaches an
// attach under way (it is cut on the wire instead).
void CancelRunningStatements() noexcept;

// Makes a session current for a scope and restores the previous one.
class TCurrentSession {
 public:
  explicit TCurrentSession(TSession* s) : prev_(TSession::Current()) { TSession::SetCurrent(s); }
  ~TCurrentSession() { TSession::SetCurrent(prev_); }
  TCurrentSession(const TCurrentSession&) = delete;
  TCurrentSession& operator=(const TCurrentSession&) = delete;

 private:
  TSession* prev_;
};

// Runs a query and returns it open on its first row; the caller owns it.
//   clientDataSet  true: a TnClientDataSet with every row; false: forward-only
//   packetSize     rows fetched at a time (-1 all); never limits the rows
//   connection     nullptr = the current session
// Raises EDatabaseError (statement and values in the message) or
// rtl::Exception "Parâmetro :<name> sem valor." for a missing value.
TDataSetPtr ExecutarSQL(const String& sql, const TSqlValues& values = nullptr,
                        bool clientDataSet = true, bool unused1 = false,
                        int packetSize = -1, const String& unused2 = "",
                        TSession* connection = nullptr, bool unused3 = true);

// Runs a statement without a result in the session's write transaction; the
// caller commits with Commit() (or everything rolls back when the session
// closes). Returns the number of rows the statement changed. A row held by
// another transaction is waited for; raises ELockConflict when that
// transaction changed it.
int ExecutarSQLDireto(const String& sql, const TSqlValues& values = nullptr,
                       TSession* connection = nullptr);
void Commit(TSession* connection = nullptr);
void Rollback(TSession* connection = nullptr);

// Re-runs the statement the dataset was opened with (values nullptr: the old
// ones). The dataset stays the same object, positioned on its first row.
void RefreshSQL(TDataSet* dataset, const TSqlValues& values = nullptr, bool unused = true);

// Frees the dataset and clears the reference; an empty reference is allowed.
void DestruirSQL(TDataSetPtr& dataset);

// The distinct :name placeholders of a statement in the order they first
// appear (compared without regard to case, spelled as first written).
// Names inside literals, quoted identifiers and comments don't count. Never
// raises.
std::vector<String> PlaceholderNames(const String& sql);

// Single-value look-ups (nDMSQLDataSet).
struct nDMSQLDataSet {
  // Column or aggregate Campo of Tabela in the first row matching Where (no
  // WHERE keyword; empty = every row). Null when no row matches.
  static Variant PegarValorCampo(const String& tabela, const String& campo, const String& where);
  // Number of rows of Tabela matching Where.
  static int PegarQtdRegistro(const String& tabela, const String& campo, const String& where);
};

}  // namespace data
