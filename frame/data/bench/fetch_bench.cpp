/*
 * Times reading one generated table three ways: through the Firebird client interface directly,
 * through a client dataset loaded in full, and through a forward-only dataset walked to its end.
 * RunFetchBench creates a database in a temporary folder, fills it with Fill under a current
 * session, then reopens one session and runs the three readers in turn five times, keeping each
 * one's fastest run. RawFetch opens its own attachment and transaction on the same file, while
 * ClientFetch and ForwardFetch call data::ExecutarSQL with no session argument, inside the
 * TCurrentSession scope. All three read kQuery, and check gathers decoded values so the raw
 * decoding has a visible result.
 */
#include "fetch_bench.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/client_dataset.h"
#include "data/sql.h"
#include "fb_api.h"

namespace {

using Clock = std::chrono::steady_clock;
using data::fb::Ref;
using data::fb::ThrowStatus;

// The same text is used by all three readers, so their timings cover the same rows and columns.
const char* kQuery = "SELECT ID, NOME, VALOR, DATA, MOMENTO, TAXA, SITUACAO, CODIGO FROM BENCH";

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A temporary folder removed with everything in it.
class TempFolder {
 public:
  // mkdtemp rewrites the trailing XXXXXX in place, hence the writable buffer of tmpl; a failure
  // throws before path_ is set.
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "rr_bench_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp falhou");
    path_ = tmpl;
  }
  // The error_code overload keeps the destructor from throwing when removal fails.
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// One million rows without a procedural loop: six copies of the ten digits
// cross-joined give every number below 10^6.
void Fill(int rows) {
  data::ExecutarSQLDireto(
      "CREATE TABLE BENCH (ID INTEGER NOT NULL, NOME VARCHAR(40), VALOR NUMERIC(15,2), DATA DATE,"
      " MOMENTO TIMESTAMP, TAXA DOUBLE PRECISION, SITUACAO SMALLINT, CODIGO CHAR(10))");
  data::ExecutarSQLDireto("CREATE TABLE DIGITO (D INTEGER)");
  data::Commit();
  for (int d = 0; d < 10; ++d) data::ExecutarSQLDireto("INSERT INTO DIGITO VALUES (:D)", {d});
  // Six digits give N from 0 to 999999, and N < :ROWS keeps 0 to rows-1; with rows = 1000 that is
  // N 0..999. More than a million requested still gives a million rows, and the count checks in
  // ClientFetch and ForwardFetch then throw. CODIGO is NULL when N is a multiple of ten, so the
  // null path is read too.
  data::ExecutarSQLDireto(
      "INSERT INTO BENCH SELECT N, 'Inquilino nº ' || N, N * 1.25, DATE '2020-01-01' + MOD(N, 3000),"
      " TIMESTAMP '2020-01-01 08:00:00' + N / 1440.0, N / 7.0, MOD(N, 5),"
      " CASE WHEN MOD(N, 10) = 0 THEN NULL ELSE LPAD(MOD(N, 100000), 10, '0') END"
      " FROM (SELECT A.D + 10 * B.D + 100 * C.D + 1000 * E.D + 10000 * F.D + 100000 * G.D AS N"
      "       FROM DIGITO A, DIGITO B, DIGITO C, DIGITO E, DIGITO F, DIGITO G) X WHERE N < :ROWS",
      {rows});
  data::Commit();
}

// The baseline: the client interface used directly, every column of every
// row decoded into plain values.
double RawFetch(const std::string& path, int64_t& check) {
  ThrowStatus st;
  auto* dpb = data::fb::Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
  dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
  dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
  Ref<Firebird::IProvider> prov(data::fb::Master()->getDispatcher());
  Ref<Firebird::IAttachment> att(prov->attachDatabase(&st, path.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st)));
  // The parameter buffer is needed only by attachDatabase, so it is disposed right after.
  dpb->dispose();
  const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
  Ref<Firebird::ITransaction> tra(att->startTransaction(&st, sizeof tpb, tpb));

  // Timing starts at prepare: preparing, reading metadata and opening the cursor count along with
  // fetching, but attaching does not.
  auto start = Clock::now();
  Ref<Firebird::IStatement> stmt(att->prepare(&st, tra.get(), 0, kQuery, SQL_DIALECT_V6, 0));
  Ref<Firebird::IMessageMetadata> meta(stmt->getOutputMetadata(&st));
  unsigned n = meta->getCount(&st);
  struct Col {
    unsigned type, offset, nullOffset, length;
  };
  std::vector<Col> cols;
  // The lowest bit of a Firebird type marks a nullable column; clearing it lets both forms match
  // one case.
  for (unsigned i = 0; i < n; ++i)
    cols.push_back({meta->getType(&st, i) & ~1u, meta->getOffset(&st, i), meta->getNullOffset(&st, i),
                    meta->getLength(&st, i)});
  // One buffer sized to the whole output message is reused for every row, and each column's
  // offsets point into it.
  std::vector<unsigned char> buf(meta->getMessageLength(&st));
  Ref<Firebird::IResultSet> rs(stmt->openCursor(&st, tra.get(), nullptr, nullptr, meta.get(), 0));

  std::string text;
  double real = 0;
  while (rs->fetchNext(&st, buf.data()) == Firebird::IStatus::RESULT_OK) {
    for (const Col& c : cols) {
      // A nonzero null indicator means the column is NULL in this row, so nothing is decoded.
      if (*reinterpret_cast<const int16_t*>(&buf[c.nullOffset])) continue;
      const unsigned char* p = &buf[c.offset];
      // In dialect 3, VALOR, a NUMERIC(15,2), arrives as SQL_INT64 and is summed unscaled; types
      // without a case are skipped.
      switch (c.type) {
        case SQL_SHORT: check += *reinterpret_cast<const int16_t*>(p); break;
        case SQL_LONG: check += *reinterpret_cast<const int32_t*>(p); break;
        case SQL_INT64: check += *reinterpret_cast<const int64_t*>(p); break;
        case SQL_DOUBLE: real += *reinterpret_cast<const double*>(p); break;
        case SQL_TYPE_DATE: real += double(*reinterpret_cast<const ISC_DATE*>(p) - 15018); break;
        case SQL_TIMESTAMP:
          real += double(*reinterpret_cast<const ISC_DATE*>(p) - 15018) +
                  double(*reinterpret_cast<const ISC_TIME*>(p + 4)) / 864000000.0;
          break;
        // A VARCHAR value is a two-byte length followed by that many bytes.
        case SQL_VARYING:
          text.assign(reinterpret_cast<const char*>(p + 2), *reinterpret_cast<const uint16_t*>(p));
          check += int64_t(text.size());
          break;
        case SQL_TEXT:
          // CHAR is read at the column's full length, padding included.
          text.assign(reinterpret_cast<const char*>(p), c.length);
          check += int64_t(text.size());
          break;
        default: break;
      }
    }
  }
  double secs = Seconds(start);
  // The lowest bit of the truncated floating sum is folded in, so the double, date and timestamp
  // decoding also feeds check.
  check += int64_t(real) & 1;
  // Cursor, transaction, statement and attachment are ended in that order, each before the one it
  // was opened from.
  rs->close(&st);
  rs.Forget();
  tra->commit(&st);
  tra.Forget();
  stmt.reset();
  att->detach(&st);
  att.Forget();
  return secs;
}

// The third argument, true here and false in ForwardFetch, selects the two dataset ways being
// compared.
double ClientFetch(int rows) {
  auto start = Clock::now();
  data::TDataSetPtr ds = data::ExecutarSQL(kQuery, nullptr, true);
  double secs = Seconds(start);
  if (ds->RecordCount() != rows) throw std::runtime_error("contagem de linhas errada no conjunto cliente");
  return secs;  // freeing the rows is not part of fetching them
}

double ForwardFetch(int rows) {
  auto start = Clock::now();
  data::TDataSetPtr ds = data::ExecutarSQL(kQuery, nullptr, false);
  while (!ds->Eof()) ds->Next();
  double secs = Seconds(start);
  if (ds->RecordCount() != rows) throw std::runtime_error("contagem de linhas errada no conjunto somente para frente");
  return secs;
}

}  // namespace

bool RunFetchBench(int rows) {
  TempFolder folder;
  std::string path = folder.File("bench.fdb");
  data::TSession::CreateDatabase(path);
  {
    data::TSession session(path);
    // The fill session ends with this block, before the timing session is opened.
    data::TCurrentSession current(&session);
    auto t = Clock::now();
    Fill(rows);
    std::fprintf(stderr, "(%d linhas geradas em %.1f s)\n", rows, Seconds(t));
  }

  // Best of five, the three ways interleaved. The session stays open all
  // along so that every way reads through the same warm page cache.
  data::TSession session(path);
  data::TCurrentSession current(&session);
  // Starting at 1e9 lets the first round's times replace these values.
  double raw = 1e9, client = 1e9, forward = 1e9;
  int64_t check = 0;
  for (int round = 0; round < 5; ++round) {
    // check keeps accumulating over all five rounds.
    raw = std::min(raw, RawFetch(path, check));
    client = std::min(client, ClientFetch(rows));
    forward = std::min(forward, ForwardFetch(rows));
  }
  std::printf("fetch_raw_s: %.3f\n", raw);
  std::printf("fetch_client_dataset_s: %.3f\n", client);
  std::printf("fetch_forward_only_s: %.3f\n", forward);
  std::printf("ratio_client_dataset: %.3f\n", client / raw);
  std::fflush(stdout);
  if (check == 42) std::fprintf(stderr, " ");  // keeps the raw decoding alive
  return true;
}
