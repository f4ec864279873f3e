/*
 * Runs statements against a session's connection. ExecutarSQL opens a client or forward-only
 * dataset that records its origin, and ExecutarSQLDireto executes a command in the write
 * transaction and returns the affected row count. RefreshSQL reruns a dataset's recorded
 * statement. Commit and Rollback act on the given or current session, and the nDMSQLDataSet
 * helpers read a single value through a cursor.
 */
#include "data/sql.h"

#include "data/client_dataset.h"
#include "fb_connection.h"
#include "fb_dataset.h"
#include "params.h"

namespace data {

TDataSetPtr ExecutarSQL(const String& sql, const TSqlValues& values, bool clientDataSet, bool, int, const String&,
                        TSession* connection, bool) {
  // The packet size only paces fetching elsewhere; here a client dataset
  // always holds every row and a forward-only one reads as it moves.
  fb::SqlOrigin origin = fb::MakeOrigin(sql, values, connection);
  // The client dataset is filled with every row before it is returned.
  if (clientDataSet) {
    auto cds = std::make_unique<TnClientDataSet>();
    fb::LoadClientDataSet(*cds, std::move(origin));
    return cds;
  }
  return std::make_unique<fb::ForwardDataSet>(std::move(origin));
}

int ExecutarSQLDireto(const String& sql, const TSqlValues& values, TSession* connection) {
  rtl::VerificarParada();
  TConnection& conn = ConnectionOf(connection);
  const std::vector<Variant>& vals = values.values();
  // The GiveBack guard hands the prepared statement back on every exit, a throw included, so the
  // check below may raise after the statement has been acquired.
  fb::Prepared* p = conn.Acquire(sql, vals);
  struct GiveBack {
    TConnection& c;
    fb::Prepared* p;
    ~GiveBack() { c.Return(p); }
  } giveBack{conn, p};
  detail::CheckValuesCover(p->named, vals);
  try {
    fb::ThrowStatus st;
    Firebird::ITransaction* tra = conn.WriteTransaction();
    fb::InputMessage in;
    fb::BindValues(*p, vals, conn.Attachment(), tra, in);
    // Without input values no buffer is passed.
    void* inBuf = in.buffer.empty() ? nullptr : in.buffer.data();
    // Statements that produce output execute into a buffer of the prepared output length.
    if (p->outMeta) {
      std::vector<unsigned char> out(p->outLength);
      p->stmt->execute(&st, tra, in.meta, inBuf, p->outMeta.get(), out.data());
    } else {
      p->stmt->execute(&st, tra, in.meta, inBuf, nullptr, nullptr);
    }
    return static_cast<int>(p->stmt->getAffectedRecords(&st));
  } catch (const Firebird::FbException& e) {
    const Firebird::IStatus* s = e.getStatus();
    std::string text = DatabaseErrorText(fb::StatusText(s), sql, &p->named, vals);
    // Cancelled for a stop: the failure is the stop.
    rtl::VerificarParada();
    // Update, deadlock and lock conflicts raise ELockConflict, so callers can tell them apart from
    // other failures.
    if (fb::StatusHas(s, isc_update_conflict) || fb::StatusHas(s, isc_deadlock) || fb::StatusHas(s, isc_lock_conflict))
      throw ELockConflict(std::move(text));
    throw EDatabaseError(std::move(text));
  }
}

void Commit(TSession* connection) { ConnectionOf(connection).Commit(); }

void Rollback(TSession* connection) { ConnectionOf(connection).Rollback(); }

void RefreshSQL(TDataSet* dataset, const TSqlValues& values, bool) {
  if (!dataset) throw rtl::Exception("RefreshSQL: o conjunto de dados não existe.");
  // Empty values pass null, so the dataset reruns with the values it recorded.
  const std::vector<Variant>* newValues = values.empty() ? nullptr : &values.values();
  // Only datasets opened by this module can be rerun; any other dataset raises.
  if (auto* fwd = dynamic_cast<fb::ForwardDataSet*>(dataset)) {
    fwd->Reopen(newValues);
  } else if (auto* cds = dynamic_cast<TnClientDataSet*>(dataset)) {
    fb::ReloadClientDataSet(*cds, newValues);
  } else {
    throw rtl::Exception("O conjunto de dados não foi aberto por um comando SQL (RefreshSQL).");
  }
}

void DestruirSQL(TDataSetPtr& dataset) { dataset.reset(); }

namespace {

// A blank condition adds no WHERE clause.
String Where(const String& where) { return rtl::Trim(where).empty() ? String() : " WHERE " + where; }

}  // namespace

Variant nDMSQLDataSet::PegarValorCampo(const String& tabela, const String& campo, const String& where) {
  // The table, field and condition texts are written into the statement as given, with no values
  // bound.
  fb::Cursor cur(ConnectionOf(nullptr), "SELECT FIRST 1 " + campo + " FROM " + tabela + Where(where), {});
  Variant v;
  if (cur.Fetch()) cur.Decode(0, v);
  return v;
}

int nDMSQLDataSet::PegarQtdRegistro(const String& tabela, const String&, const String& where) {
  fb::Cursor cur(ConnectionOf(nullptr), "SELECT COUNT(*) FROM " + tabela + Where(where), {});
  Variant v;
  if (cur.Fetch()) cur.Decode(0, v);
  // COUNT(*) always yields one row; its value is narrowed to int.
  return int(v.AsInteger());
}

// The distinct names in first-seen order, as the translator records them.
std::vector<String> PlaceholderNames(const String& sql) { return detail::TranslateNamedParams(sql).names; }

}  // namespace data
