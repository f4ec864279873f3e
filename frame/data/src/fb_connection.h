// One attachment to the database with the run's two transactions and its
// pool of prepared statements.
#pragma once

#include <netdb.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/sql.h"
#include "fb_api.h"
#include "fb_columns.h"
#include "params.h"

namespace data {

namespace fb {

class Cursor;

// A prepared statement with what is needed to bind and decode it. Owned by
// the connection's pool; whoever takes it (Acquire) gives it back (Return).
struct Prepared {
  Prepared() = default;
  ~Prepared();  // frees the statement
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;

  std::string key;         // the statement as written (:name form)
  detail::NamedSql named;  // its positional form
  Ref<Firebird::IStatement> stmt;
  Ref<Firebird::IMessageMetadata> inMeta;   // as the database describes it
  Ref<Firebird::IMessageMetadata> outMeta;  // null when there is no result
  unsigned outLength = 0;
  std::vector<Column> columns;
  bool busy = false;
  // Input layout built for the value shapes of the last run, reused while
  // the shapes stay the same.
  std::vector<int> lastShapes;
  Ref<Firebird::IMessageMetadata> lastInMeta;
  std::list<Prepared*>::iterator idlePos;  // valid while idle
};

}  // namespace fb

struct RegistroConexao;  // how the stop and the attach deadline see a connection
class VigiaDaConexao;    // the thread that cuts a server connection's sockets

// How a server's name becomes its addresses, as getaddrinfo does it (no
// service: every stream address of the name). The result is freed with
// freeaddrinfo.
using NameLookup = int (*)(const char* name, const addrinfo* hints, addrinfo** result);
// Puts `lookup` in getaddrinfo's place for the attaches that start from now
// on (tests point it at a name server of their own); nullptr puts
// getaddrinfo back. It runs on a thread of its own, which an attach stopped
// or past its deadline leaves behind, so it must stay callable for the
// process's life.
void SetNameLookup(NameLookup lookup) noexcept;

class TConnection {
 public:
  // database and attachTimeoutSeconds: see TSession. Raises EDatabaseError
  // with a Portuguese message, or the stop (rtl::VerificarParada) when one
  // came before or while it attached.
  TConnection(const std::string& database, int attachTimeoutSeconds);
  // Closes every open cursor, rolls back both transactions, frees the
  // statements and detaches; never throws.
  ~TConnection();
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;

  static void CreateDatabase(const std::string& path);

  Firebird::IAttachment* Attachment() const { return att_.get(); }
  // Started on first use and kept for the connection's life.
  Firebird::ITransaction* ReadTransaction();
  // Started on first use; ends with Commit or Rollback (a later write starts
  // a new one).
  Firebird::ITransaction* WriteTransaction();
  void Commit();
  void Rollback();

  // A statement ready to run, prepared now or taken from the pool. A text
  // already running (an open cursor) gets a second statement of its own.
  // Raises EDatabaseError (statement and values) when preparing fails.
  fb::Prepared* Acquire(const std::string& sql, const std::vector<Variant>& values);
  // Gives a statement back to the pool.
  void Return(fb::Prepared* p) noexcept;

  // Cursors still open when the connection closes are closed first.
  void AddCursor(fb::Cursor* c) { cursors_.push_back(c); }
  void RemoveCursor(fb::Cursor* c) noexcept;

  // Expires when the connection closes.
  std::weak_ptr<void> LifeToken() const { return life_; }

  // The number under which `codes` (ascending, without repeats) stand in
  // the SELECAOCODIGO table for this connection: written there the first
  // time in a short transaction of their own (committed, so the read and the
  // write transactions both see them), the same number when asked again.
  // 0 when the database has no such table. Raises EDatabaseError.
  int SelectionNumber(const std::vector<int64_t>& codes);
  // The database takes no writes (read-only mode): asked once per
  // connection. Raises EDatabaseError.
  bool ReadOnly();

  // Statements prepared since the connection opened (reuse shows as no
  // growth).
  int PrepareCount() const { return prepares_; }
  // Idle statements kept at most; the least recently used go first.
  static constexpr size_t kMaxIdleStatements = 256;

 private:
  void Evict(size_t keep) noexcept;
  void WriteSelection(int number, const std::vector<int64_t>& codes);

  std::unique_ptr<RegistroConexao> registro_;
  std::unique_ptr<VigiaDaConexao> vigia_;  // set once the attach begins
  fb::Ref<Firebird::IAttachment> att_;
  fb::Ref<Firebird::ITransaction> read_;
  fb::Ref<Firebird::ITransaction> write_;
  std::unordered_multimap<std::string, std::unique_ptr<fb::Prepared>> pool_;
  std::list<fb::Prepared*> idle_;  // front = most recently used
  std::vector<fb::Cursor*> cursors_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  int prepares_ = 0;
  int hasSelectionTable_ = -1;  // unknown until first asked
  int readOnly_ = -1;           // likewise
  std::map<std::vector<int64_t>, int> selections_;
};

// Message of a failed statement: the database's text, the statement as
// written and the values bound to its placeholders (values of placeholders
// whose name says password are hidden).
std::string DatabaseErrorText(const std::string& dbMessage, const std::string& sql,
                              const detail::NamedSql* named, const std::vector<Variant>& values);

// The connection of `s`, or of the current session when s is null; raises
// rtl::Exception when there is none.
TConnection& ConnectionOf(TSession* s);
TSession& SessionOf(TSession* s);

}  // namespace data
