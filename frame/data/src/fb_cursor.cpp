/*
 * Opens a query in the connection's read transaction and walks its rows through two alternating
 * output buffers, so that the fetch that finds the end leaves the previous row's buffer intact and
 * still decodable. The constructor takes a statement from the connection's pool and registers the
 * cursor with the connection only once everything has succeeded. Close hands the statement back
 * and unregisters; it is reached from the destructor, the end of the rows, a fetch failure and
 * Detach. Database failures become EDatabaseError texts carrying the statement and its values, but
 * a pending stop takes their place.
 */
#include "fb_cursor.h"

#include <cstdio>
#include <cstdlib>

#include "data/nutil.h"
#include "fb_connection.h"

namespace data::fb {

namespace {

// RR_SQL_TRACE names a file that receives every query the run opens, its
// values written in as literals and ended by ';' (the report benchmark
// replays them through isql to weigh the database's part of a run).
void TraceQuery(const detail::NamedSql& named, const std::vector<Variant>& values) {
  // Opened once, on the first call, and kept open for the process's life; an unset or empty
  // variable turns tracing off for good.
  static std::FILE* trace = [] {
    const char* path = std::getenv("RR_SQL_TRACE");
    return path && *path ? std::fopen(path, "ab") : nullptr;
  }();
  if (!trace) return;
  std::string text;
  size_t from = 0;
  // Each mark is a placeholder's position in the positional text and slots[k] the index of its
  // value. For "x = ?" with mark 4, "x = " is copied, then the literal, then the text after
  // position 4.
  for (size_t k = 0; k < named.marks.size(); ++k) {
    text.append(named.sql, from, named.marks[k] - from);
    const Variant& v = values[size_t(named.slots[k])];
    // A binary value has no literal: the statement is left out.
    if (v.kind() == Variant::Kind::Bytes) return;
    text += ValorParaSQL(v);
    from = named.marks[k] + 1;
  }
  text.append(named.sql, from);
  text += ";\n";
  std::fwrite(text.data(), 1, text.size(), trace);
  std::fflush(trace);
}

}  // namespace

Cursor::Cursor(TConnection& conn, const std::string& sql, const std::vector<Variant>& values)
    : conn_(&conn), sql_(sql), values_(values) {
  rtl::VerificarParada();
  prep_ = conn.Acquire(sql, values);
  try {
    detail::CheckValuesCover(prep_->named, values);
    TraceQuery(prep_->named, values);
    // This throw is not an FbException, so the catch-all below still gives the statement back.
    if (!prep_->outMeta)
      throw EDatabaseError(DatabaseErrorText("O comando não devolve registros.", sql_, &prep_->named, values_));
    columns_ = prep_->columns;
    named_.names = prep_->named.names;
    buf_[0].assign(prep_->outLength, 0);
    buf_[1].assign(prep_->outLength, 0);
    tra_ = conn.ReadTransaction();
    // Blob ids stay valid in the read transaction after the result closes.
    blobs_ = BlobReader(conn.Attachment(), tra_);
    InputMessage msg;
    BindValues(*prep_, values, conn.Attachment(), tra_, msg);
    rs_.reset(prep_->stmt->openCursor(&st_, tra_, msg.meta, msg.buffer.empty() ? nullptr : msg.buffer.data(),
                                      prep_->outMeta.get(), 0));
  } catch (const Firebird::FbException& e) {
    // The text is built before Return, while prep_->named can still be read. prep_ is cleared
    // because no destructor runs for a constructor that throws.
    std::string text = DatabaseErrorText(StatusText(e.getStatus()), sql_, &prep_->named, values_);
    conn.Return(prep_);
    prep_ = nullptr;
    // Cancelled for a stop: the failure is the stop.
    rtl::VerificarParada();
    throw EDatabaseError(text);
  } catch (...) {
    conn.Return(prep_);
    prep_ = nullptr;
    throw;
  }
  conn.AddCursor(this);
}

Cursor::~Cursor() { Close(); }

void Cursor::Close() noexcept {
  rs_.Finish([](auto* s, Firebird::IResultSet* r) { r->close(s); });
  // Close can run twice (end of rows, then the destructor); clearing conn_ and prep_ makes the
  // second run leave the connection alone.
  if (conn_) {
    if (prep_) conn_->Return(prep_);
    conn_->RemoveCursor(this);
  }
  prep_ = nullptr;
  conn_ = nullptr;
}

void Cursor::Detach() noexcept {
  // A cursor already at its end keeps its last row readable; only one cut off mid-result refuses
  // further fetches and decodes.
  if (!done_) detached_ = true;
  Close();
}

void Cursor::Fail(const Firebird::FbException& e) {
  std::string text = DatabaseErrorText(StatusText(e.getStatus()), sql_, &named_, values_);
  Close();
  // Set after Close so a later Fetch returns false instead of touching the closed result.
  done_ = true;
  rtl::VerificarParada();
  throw EDatabaseError(text);
}

bool Cursor::Fetch() {
  if (done_) return false;
  if (detached_) throw rtl::Exception("A conexão com o banco de dados foi fechada.");
  // Every loop over a result passes here, those that print nothing too.
  rtl::VerificarParada();
  // cur_ moves only on a successful fetch. With cur_ 0, a row lands in buf_[1] and cur_ becomes 1;
  // the failing end-of-data fetch writes into buf_[0] and cur_ stays 1.
  int next = cur_ ^ 1;
  try {
    if (rs_->fetchNext(&st_, buf_[next].data()) == Firebird::IStatus::RESULT_OK) {
      cur_ = next;
      return true;
    }
  } catch (const Firebird::FbException& e) {
    Fail(e);
  }
  // Fail never returns, so this is reached only when fetchNext reported no more rows.
  done_ = true;
  Close();
  return false;
}

int Cursor::FetchToLast() {
  int n = 0;
  while (Fetch()) ++n;
  return n;
}

void Cursor::RaiseDecodeError() {
  try {
    // Rethrows the active exception to sort it; types other than the two below pass through
    // unchanged.
    throw;
  } catch (const Firebird::FbException& e) {
    rtl::VerificarParada();
    throw EDatabaseError(DatabaseErrorText(StatusText(e.getStatus()), sql_, &named_, values_));
  } catch (const rtl::Exception& e) {
    throw EDatabaseError(DatabaseErrorText(e.Message(), sql_, &named_, values_));
  }
}

void Cursor::Decode(size_t column, Variant& out) {
  if (detached_) throw rtl::Exception("A conexão com o banco de dados foi fechada.");
  try {
    DecodeColumn(columns_[column], buf_[cur_].data(), blobs_, out);
  } catch (...) {
    RaiseDecodeError();
  }
}

void Cursor::DecodeRow(std::vector<Variant>& out) {
  out.resize(columns_.size());
  DecodeRow(out.data());
}

void Cursor::DecodeRow(Variant* cells) {
  if (detached_) throw rtl::Exception("A conexão com o banco de dados foi fechada.");
  try {
    fb::DecodeRow(columns_, buf_[cur_].data(), blobs_, cells);
  } catch (...) {
    RaiseDecodeError();
  }
}

}  // namespace data::fb
