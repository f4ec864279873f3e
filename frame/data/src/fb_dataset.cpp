/*
 * Opens datasets from a recorded origin: the statement, its values, the session and a weak token
 * of the connection it ran on. ForwardDataSet holds one cursor and one decoded row, running the
 * statement again whenever it must return to the start. Client datasets load every row at once and
 * keep the origin among their mappers, so a reload can find and rerun it. Every rerun checks the
 * token first and fails once the originating connection has closed.
 */
#include "fb_dataset.h"

#include "fb_connection.h"

namespace data::fb {

TConnection& SqlOrigin::Connection() const {
  // The token expires when the connection the origin was made on closes, so no rerun reaches a
  // later connection.
  if (!session || life.expired())
    throw rtl::Exception("A conexão com o banco de dados em que o comando foi aberto foi fechada.");
  return session->Connection();
}

SqlOrigin MakeOrigin(const String& sql, const TSqlValues& values, TSession* connection) {
  SqlOrigin o;
  o.sql = sql;
  o.values = values.values();
  o.session = &SessionOf(connection);
  o.life = o.session->Connection().LifeToken();
  return o;
}

// ---------------------------------------------------------------- forward-only

ForwardDataSet::ForwardDataSet(SqlOrigin origin) : origin_(std::move(origin)) { Open(); }

ForwardDataSet::~ForwardDataSet() = default;

void ForwardDataSet::Open() {
  // The previous cursor goes first so its statement can serve the new one.
  cursor_.reset();
  // The state is reset before the cursor is built, so a failing open leaves a dataset with no
  // cursor that reads as empty.
  recNo_ = 0;
  eof_ = bof_ = true;
  cursor_ = std::make_unique<Cursor>(origin_.Connection(), origin_.sql, origin_.values);
  const auto& cols = cursor_->Columns();
  // The first open defines the fields from the result; later opens (First, Reopen) must return the
  // same column count.
  if (FieldCount() == 0) {
    for (const Column& c : cols) AddField(c.name, c.type, c.size, c.scale);
  } else if (size_t(FieldCount()) != cols.size()) {
    throw rtl::Exception("O comando devolveu colunas diferentes ao ser executado de novo.\nComando: " + origin_.sql);
  }
  row_.assign(cols.size(), Variant());
  eof_ = false;
  // Advance fetches the first row, giving recNo_ 1, or sets eof_ on an empty result. It clears
  // bof_, which is then set again.
  Advance();
  bof_ = true;
}

void ForwardDataSet::Advance() {
  if (cursor_->Fetch()) {
    cursor_->DecodeRow(row_);
    ++recNo_;
    bof_ = false;
  } else {
    eof_ = true;
  }
}

void ForwardDataSet::Reopen(const std::vector<Variant>* values) {
  if (values) origin_.values = *values;
  Open();
}

void ForwardDataSet::First() {
  // Still on the first row (or past it in a one-row result): nothing to run.
  if (recNo_ <= 1) {
    bof_ = true;
    // eof_ is true only for an empty result. A one-row result after Next has recNo_ 1 and eof_
    // true; First clears eof_ and row_ still holds that row.
    eof_ = recNo_ == 0;
    return;
  }
  Open();
}

void ForwardDataSet::Next() {
  if (eof_) return;
  Advance();
}

void ForwardDataSet::Prior() {
  throw rtl::Exception("Operação não permitida em um conjunto de dados somente para frente (Prior).");
}

void ForwardDataSet::Last() {
  if (IsEmpty()) return;
  // Rows passed on the way are counted; only the last one is decoded.
  int n = cursor_->FetchToLast();
  // n is 0 when the cursor was already at its end, and row_ already holds the last row. With
  // recNo_ 3 and five rows left, recNo_ becomes 8 and the eighth row is decoded.
  if (n > 0) {
    recNo_ += n;
    cursor_->DecodeRow(row_);
  }
  eof_ = true;
  bof_ = false;
}

TBookmark ForwardDataSet::GetBookmark() const {
  throw rtl::Exception("Operação não permitida em um conjunto de dados somente para frente (GetBookmark).");
}

void ForwardDataSet::GotoBookmark(TBookmark) {
  throw rtl::Exception("Operação não permitida em um conjunto de dados somente para frente (GotoBookmark).");
}

const Variant& ForwardDataSet::CurrentValue(int index) const {
  static const Variant kNull;
  // Past the end the last row stays current, as on a client dataset.
  if (recNo_ == 0) return kNull;
  return row_[size_t(index)];
}

// ---------------------------------------------------------------- client

namespace {

void FetchAll(Cursor& cur, std::vector<std::vector<Variant>>& into) {
  size_t n = cur.Columns().size();
  while (cur.Fetch()) {
    std::vector<Variant> row(n);
    cur.DecodeRow(row);
    into.push_back(std::move(row));
  }
}

}  // namespace

void LoadClientDataSet(TnClientDataSet& cds, SqlOrigin origin) {
  Cursor cur(origin.Connection(), origin.sql, origin.values);
  cds.BeginLoad();
  for (const Column& c : cur.Columns()) cds.DefineField(c.name, c.type, c.size, c.scale);
  // Rows are decoded straight into the table's cells.
  while (cur.Fetch()) cur.DecodeRow(cds.AppendLoadRow());
  cds.EndLoad();
  cds.Mappers().Add(std::make_unique<SqlOrigin>(std::move(origin)));
}

void ReloadClientDataSet(TnClientDataSet& cds, const std::vector<Variant>* values) {
  SqlOrigin* origin = cds.Mappers().Find<SqlOrigin>();
  if (!origin) throw rtl::Exception("O conjunto de dados não foi aberto por um comando SQL (RefreshSQL).");
  // New values serve this run but are stored only after every row has been fetched, so a failing
  // rerun keeps the old values and the old rows.
  const std::vector<Variant>& run = values ? *values : origin->values;
  std::vector<std::vector<Variant>> rows;
  {
    // The scope ends the cursor, returning its statement, before the table is rebuilt.
    Cursor cur(origin->Connection(), origin->sql, run);
    if (cur.Columns().size() != size_t(cds.FieldCount()))
      throw rtl::Exception("O comando devolveu colunas diferentes ao ser executado de novo.\nComando: " + origin->sql);
    // Rows go into a separate vector first, so a fetch or decode failure leaves the dataset's rows
    // untouched.
    FetchAll(cur, rows);
  }
  if (values) origin->values = *values;
  cds.BeginReload();
  for (auto& r : rows) cds.LoadRow(std::move(r));
  cds.EndLoad();
}

}  // namespace data::fb
