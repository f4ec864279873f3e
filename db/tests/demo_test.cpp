// The demo database: what it must hold for the reports to have something to
// show, the arithmetic the reports rely on, and that it is the same every run.
#include "demo/demo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "db_test_util.h"

namespace {

using dbtest::Count;
using dbtest::Rows;
using dbtest::ScratchFile;

// Independent check of the CPF/CNPJ check digits.
bool ValidTaxNumber(const std::string& d) {
  // Computes one check digit from the first n digits of d with the weights w: the sum of digit
  // times weight, then its remainder by 11, where remainders 0 and 1 give 0 and any other r gives
  // 11 - r; a sum of 105 leaves 6 and gives 5, a sum of 100 leaves 1 and gives 0.
  auto digit = [&](size_t n, const std::vector<int>& w) {
    int sum = 0;
    for (size_t i = 0; i < n; ++i) sum += (d[i] - '0') * w[i];
    int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
  };
  // Any non-digit fails before the length is looked at, so a number written with dots or dashes is
  // rejected; an empty text passes this loop and falls through to false below.
  for (char c : d)
    if (c < '0' || c > '9') return false;
  // Eleven digits: two check digits in turn, the second computed over ten digits including the
  // first check digit, and both must match.
  if (d.size() == 11)
    return digit(9, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[9] - '0' &&
           digit(10, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[10] - '0';
  // Fourteen digits: the same scheme with weights running 5 down to 2 and then 9 down to 2, the
  // second digit again covering the first.
  if (d.size() == 14)
    return digit(12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12] - '0' &&
           digit(13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13] - '0';
  // Any other length is neither kind of number.
  return false;
}

// Barcode check digit (modulo 11) and the digitable line rebuilt from it.
bool ValidSlip(const std::string& bar, const std::string& line) {
  // The barcode has 44 digits, and the digit at position 4 (counting from 0) is its check digit.
  if (bar.size() != 44) return false;
  // The 43 digits the check digit covers: everything except position 4 itself.
  std::string body = bar.substr(0, 4) + bar.substr(5);
  int sum = 0, w = 2;
  // Weights run 2, 3, ... 9 from the rightmost digit and start again at 2, so the ninth digit from
  // the right weighs 2 and the tenth weighs 3.
  for (auto it = body.rbegin(); it != body.rend(); ++it) {
    sum += (*it - '0') * w;
    w = w == 9 ? 2 : w + 1;
  }
  // The check digit is 11 minus the remainder, with results of 10 and 11 folded to 1: a remainder
  // of 3 gives 8, while remainders 0 and 1 both give 1.
  int dv = 11 - sum % 11;
  if (dv == 0 || dv > 9) dv = 1;
  if (bar[4] - '0' != dv) return false;
  // Check digit of one field of the digitable line: weights 2 and 1 alternate from the right, a
  // two-digit product counts as p - 9 (14 counts 5), and the digit tops the total up to the next
  // multiple of 10.
  auto mod10 = [](const std::string& s) {
    int total = 0, weight = 2;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
      int p = (*it - '0') * weight;
      total += p > 9 ? p - 9 : p;
      weight = weight == 2 ? 1 : 2;
    }
    // The outer modulo keeps a total of 30 at 0 instead of 10; a total of 27 gives 3.
    return (10 - total % 10) % 10;
  };
  // The line's three fields: the first four barcode digits plus barcode digits 19 to 23 (nine
  // digits), then digits 24 to 33 and 34 to 43 (ten each).
  std::string f1 = bar.substr(0, 4) + bar.substr(19, 5), f2 = bar.substr(24, 10), f3 = bar.substr(34, 10);
  // Each field is written as five digits, a dot, the rest and its own check digit; then come the
  // barcode check digit and barcode digits 5 to 18, all separated by single spaces, and the stored
  // line passes only when it equals this text exactly.
  std::string expected = f1.substr(0, 5) + "." + f1.substr(5) + std::to_string(mod10(f1)) + " " + f2.substr(0, 5) +
                         "." + f2.substr(5) + std::to_string(mod10(f2)) + " " + f3.substr(0, 5) + "." + f3.substr(5) +
                         std::to_string(mod10(f3)) + " " + bar.substr(4, 1) + " " + bar.substr(5, 14);
  return line == expected;
}

// Digest of every row of every table, in key order.
std::string Digest(data::TSession& s) {
  // One row per table that has a primary key: its name and its key columns joined with commas,
  // taken from a subquery ordered by segment position; the list then serves as the ORDER BY, so
  // both databases give their rows in the same order, and tables without a primary key do not
  // enter the digest.
  auto tables =
      Rows(s,
           "SELECT TRIM(RC.RDB$RELATION_NAME), LIST(TRIM(SG.RDB$FIELD_NAME), ',') "
           "FROM RDB$RELATION_CONSTRAINTS RC "
           "JOIN (SELECT RDB$INDEX_NAME, RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS ORDER BY RDB$FIELD_POSITION) SG "
           "ON SG.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
           "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' GROUP BY 1 ORDER BY 1");
  std::hash<std::string> h;
  std::string digest;
  for (const auto& t : tables) {
    size_t acc = 0;
    // Values come back as texts and are folded in row, then column order; multiplying before each
    // XOR makes the result depend on that order, so the same values in other places give another
    // number.
    for (const auto& row : Rows(s, "SELECT * FROM " + t[0] + " ORDER BY " + t[1]))
      for (const auto& v : row) acc = acc * 1000003u ^ h(v);
    // The digest is kept per table, so two digests that differ show which tables differ; std::hash
    // need not agree across libraries, but the digests compared are made in the same process.
    digest += t[0] + ":" + std::to_string(acc) + ";";
  }
  return digest;
}

class DemoDatabase : public ::testing::Test {
 protected:
  // Builds one scale-1 database for the whole suite, shared by the TEST_F cases below, which only
  // read it and each open their own session.
  static void SetUpTestSuite() {
    // ScratchFile picks a path under the temp directory named after the process id and tag and
    // removes any leftover file there, so the build starts from no file.
    file_ = new ScratchFile("demo");
    demo::CreateDemoDatabase(file_->Path(), 1);
  }
  // Deleting the ScratchFile removes the database file; resetting the pointer leaves no dangling
  // value behind the suite.
  static void TearDownTestSuite() {
    delete file_;
    file_ = nullptr;
  }
  // Static because the suite hooks are static; it is null outside the suite's lifetime.
  static ScratchFile* file_;
};
ScratchFile* DemoDatabase::file_ = nullptr;

// Op says how a fact's count is judged; a Fact's value is read only for Equals and defaults to 0.
enum class Op { Zero, Positive, Equals };
struct Fact {
  const char* what;
  const char* sql;
  Op op;
  int64_t value = 0;
};

// Each fact is a count: situations the reports need must exist (Positive),
// inconsistencies must not (Zero).
const Fact kFacts[] = {
    {"two offices", "SELECT COUNT(*) FROM ESCRITORIO", Op::Equals, 2},
    {"property codes reused by the other office",
     "SELECT COUNT(*) FROM IMOVEL A JOIN IMOVEL B ON B.CODIGOIMOVEL = A.CODIGOIMOVEL AND B.CODIGOESCRIT > "
     "A.CODIGOESCRIT",
     Op::Positive},
    {"contract codes reused",
     "SELECT COUNT(*) FROM CONTRATO A JOIN CONTRATO B ON B.CODIGOCONTRATO = A.CODIGOCONTRATO AND B.CODIGOESCRIT > "
     "A.CODIGOESCRIT",
     Op::Positive},
    {"receipt codes reused",
     "SELECT COUNT(*) FROM RECIBO A JOIN RECIBO B ON B.CODIGORECIBO = A.CODIGORECIBO AND B.CODIGOESCRIT > "
     "A.CODIGOESCRIT",
     Op::Positive},
    {"names with accents",
     "SELECT COUNT(*) FROM PESSOAFINANCEIRO WHERE NOME LIKE '%ã%' OR NOME LIKE '%ç%' OR NOME LIKE '%é%' OR NOME LIKE "
     "'%Â%'",
     Op::Positive},
    {"names longer than 50 characters", "SELECT COUNT(*) FROM PESSOAFINANCEIRO WHERE CHAR_LENGTH(NOME) > 50",
     Op::Positive},
    {"properties with several owners",
     "SELECT COUNT(*) FROM (SELECT CODIGOESCRIT, CODIGOIMOVEL FROM IMOVELPESSOA WHERE TIPOVINCULO = 1 AND BAIXA = 0 "
     "GROUP BY 1, 2 HAVING COUNT(*) > 1)",
     Op::Positive},
    {"owner shares not summing to 100",
     "SELECT COUNT(*) FROM (SELECT CODIGOESCRIT, CODIGOIMOVEL FROM IMOVELPESSOA WHERE TIPOVINCULO = 1 AND BAIXA = 0 "
     "GROUP BY 1, 2 HAVING SUM(PORCENTAGEM) <> 100)",
     Op::Zero},
    {"properties without exactly one responsible owner",
     "SELECT COUNT(*) FROM (SELECT CODIGOESCRIT, CODIGOIMOVEL FROM IMOVELPESSOA WHERE TIPOVINCULO = 1 AND BAIXA = 0 "
     "GROUP BY 1, 2 HAVING SUM(RESPONSAVEL) <> 1)",
     Op::Zero},
    {"written-off owner links", "SELECT COUNT(*) FROM IMOVELPESSOA WHERE BAIXA = 1 AND DTBAIXA IS NOT NULL",
     Op::Positive},
    {"owners in both offices",
     "SELECT COUNT(*) FROM IMOVELPESSOA A JOIN IMOVELPESSOA B ON B.CODIGOPESSOAFIN = A.CODIGOPESSOAFIN "
     "AND B.CODIGOESCRIT > A.CODIGOESCRIT",
     Op::Positive},
    {"payout splits not summing to 100",
     "SELECT COUNT(*) FROM (SELECT CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN FROM IMOVELPESSOAREPASSE "
     "GROUP BY 1, 2, 3 HAVING SUM(PORCENTAGEM) <> 100)",
     Op::Zero},
    {"split payouts over two accounts",
     "SELECT COUNT(*) FROM (SELECT CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN FROM IMOVELPESSOAREPASSE "
     "GROUP BY 1, 2, 3 HAVING COUNT(*) > 1)",
     Op::Positive},
    {"properties vacant all year",
     "SELECT COUNT(*) FROM IMOVEL I WHERE I.BAIXADO = 0 AND NOT EXISTS (SELECT 1 FROM CONTRATO C "
     "WHERE C.CODIGOESCRIT = I.CODIGOESCRIT AND C.CODIGOIMOVEL = I.CODIGOIMOVEL "
     "AND (C.DTBAIXA IS NULL OR C.DTBAIXA >= '2026-01-01'))",
     Op::Positive},
    {"written-off properties", "SELECT COUNT(*) FROM IMOVEL WHERE BAIXADO = 1", Op::Positive},
    {"contracts with several lease versions",
     "SELECT COUNT(*) FROM (SELECT CODIGOESCRIT, CODIGOCONTRATO FROM CONTRATOLOCACAO GROUP BY 1, 2 HAVING COUNT(*) > "
     "2)",
     Op::Positive},
    {"contracts terminated in 2026 with a termination receipt",
     "SELECT COUNT(*) FROM CONTRATO C JOIN RECIBO R ON R.CODIGOESCRIT = C.CODIGOESCRIT "
     "AND R.CODIGOCONTRATO = C.CODIGOCONTRATO AND R.RESCISAO = 1 WHERE C.BAIXADO = 1 AND C.DTBAIXA >= '2026-01-01'",
     Op::Positive},
    {"contracts starting in 2026",
     "SELECT COUNT(*) FROM CONTRATOLOCACAO WHERE CODIGOCONTRATOLOCACAO = 1 AND DTCONTRATOINI >= '2026-01-01'",
     Op::Positive},
    {"active guarantors", "SELECT COUNT(*) FROM CONTRATOFIADOR WHERE ATIVO = 1", Op::Positive},
    {"former guarantors", "SELECT COUNT(*) FROM CONTRATOFIADOR WHERE ATIVO = 0 AND DTBAIXA IS NOT NULL", Op::Positive},
    {"co-tenants", "SELECT COUNT(*) FROM CONTRATOPESSOAINQUILINO", Op::Positive},
    {"insurance guarantees", "SELECT COUNT(*) FROM CONTRATOGARANTIA", Op::Positive},
    {"spouses and representatives", "SELECT COUNT(DISTINCT TIPORELACIONAMENTO) FROM PESSOARELACAO", Op::Equals, 2},
    {"accrual months of 2026 with receipts",
     "SELECT COUNT(DISTINCT DTREFERENCIA) FROM RECIBO WHERE DTREFERENCIA BETWEEN '2026-01-01' AND '2026-12-01'",
     Op::Equals, 12},
    {"receipts outside 2026 or not on the first day",
     "SELECT COUNT(*) FROM RECIBO WHERE EXTRACT(YEAR FROM DTREFERENCIA) <> 2026 OR EXTRACT(DAY FROM DTREFERENCIA) <> 1",
     Op::Zero},
    {"receipts of vacant properties (no contract)", "SELECT COUNT(*) FROM RECIBO WHERE CODIGOCONTRATO IS NULL",
     Op::Positive},
    {"receipts with a negative payout", "SELECT COUNT(*) FROM RECIBO WHERE VLREPASSE < 0", Op::Positive},
    {"entry signs used", "SELECT COUNT(DISTINCT OPERACAO) FROM RECIBOEVENTO", Op::Equals, 3},
    {"receipts whose amount due is not the sum of their tenant entries",
     "SELECT COUNT(*) FROM RECIBO R WHERE R.VLRALUGUEL <> COALESCE((SELECT SUM(E.VLRLANC * E.OPERACAO) "
     "FROM RECIBOEVENTO E WHERE E.CODIGOESCRIT = R.CODIGOESCRIT AND E.CODIGORECIBO = R.CODIGORECIBO "
     "AND E.TIPOPESSOA = 2), 0)",
     Op::Zero},
    {"receipts whose payout is not the sum of their owner entries",
     "SELECT COUNT(*) FROM RECIBO R WHERE R.VLREPASSE <> COALESCE((SELECT SUM(E.VLRLANC * E.OPERACAO) "
     "FROM RECIBOEVENTO E WHERE E.CODIGOESCRIT = R.CODIGOESCRIT AND E.CODIGORECIBO = R.CODIGORECIBO "
     "AND E.TIPOPESSOA = 1), 0)",
     Op::Zero},
    {"tenant titles whose value is not the amount due",
     "SELECT COUNT(*) FROM RECIBOTITULOS RT JOIN TITULOS T ON T.CODIGOESCRIT = RT.CODIGOESCRIT "
     "AND T.CODIGOTITULO = RT.CODIGOTITULO JOIN RECIBO R ON R.CODIGOESCRIT = RT.CODIGOESCRIT "
     "AND R.CODIGORECIBO = RT.CODIGORECIBO WHERE RT.TIPOPESSOA = 2 AND T.SITUACAO <> 4 AND T.VLR <> R.VLRALUGUEL",
     Op::Zero},
    {"cancelled titles", "SELECT COUNT(*) FROM TITULOS WHERE SITUACAO = 4", Op::Positive},
    {"settled titles",
     "SELECT COUNT(*) FROM TITULOS T WHERE T.VLR = (SELECT SUM(B.VLRNOMINAL) FROM TITULOSBAIXA B "
     "WHERE B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO)",
     Op::Positive},
    {"partly settled titles",
     "SELECT COUNT(*) FROM TITULOS T WHERE T.VLR > (SELECT SUM(B.VLRNOMINAL) FROM TITULOSBAIXA B "
     "WHERE B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO)",
     Op::Positive},
    {"titles settled beyond their value",
     "SELECT COUNT(*) FROM TITULOS T WHERE T.VLR < (SELECT SUM(B.VLRNOMINAL) FROM TITULOSBAIXA B "
     "WHERE B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO)",
     Op::Zero},
    {"open titles",
     "SELECT COUNT(*) FROM TITULOS T WHERE T.SITUACAO <> 4 AND NOT EXISTS (SELECT 1 FROM TITULOSBAIXA B "
     "WHERE B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO)",
     Op::Positive},
    {"late payments with fine and interest", "SELECT COUNT(*) FROM TITULOSBAIXA WHERE VLRMULTA > 0 AND VLRJUROS > 0",
     Op::Positive},
    {"punctuality bonuses", "SELECT COUNT(*) FROM TITULOSBAIXA WHERE VLRBONIFICADO > 0", Op::Positive},
    {"pending cheques", "SELECT COUNT(*) FROM DORALCHEQUE WHERE SITUACAO = 0", Op::Positive},
    {"printed cheques", "SELECT COUNT(*) FROM DORALCHEQUE WHERE SITUACAO = 4", Op::Positive},
    {"titles paid with two cheques",
     "SELECT COUNT(*) FROM (SELECT CODIGOESCRIT, CODIGOTITULO FROM TITULOSCHEQUE GROUP BY 1, 2 HAVING COUNT(*) > 1)",
     Op::Positive},
    {"split remittances", "SELECT COUNT(*) FROM REMESSADET WHERE TIPOREPASSE = 3", Op::Positive},
    {"payouts in cash", "SELECT COUNT(*) FROM TITULOSCARTEIRA", Op::Positive},
    {"banks of the slip captions with slips",
     "SELECT COUNT(DISTINCT SUBSTRING(CODIGOBANCOCOMDIGITO FROM 1 FOR 3)) FROM BOLETO "
     "WHERE SUBSTRING(CODIGOBANCOCOMDIGITO FROM 1 FOR 3) IN "
     "('001','033','041','085','104','237','341','353','748','756')",
     Op::Equals, 10},
    {"slips of a bank without a caption set of its own",
     "SELECT COUNT(*) FROM BOLETO WHERE SUBSTRING(CODIGOBANCOCOMDIGITO FROM 1 FOR 3) = '422'", Op::Positive},
    {"bank 756 slips of wallet 57",
     "SELECT COUNT(*) FROM BOLETO B JOIN EMPRESACFGBOLETO C ON C.CODIGOESCRIT = B.CODIGOESCRIT "
     "AND C.CODIGOEMPRESACFGBOLETO = B.CODIGOEMPRESACFGBOLETO WHERE C.CARTEIRA = '57'",
     Op::Positive},
    {"finance receivables with slips", "SELECT COUNT(*) FROM DORALCONTARECEBER WHERE CODIGOBOLETO IS NOT NULL",
     Op::Positive},
    {"sale instalments with slips", "SELECT COUNT(*) FROM VENDAPARCELARECEBER WHERE CODIGOBOLETO IS NOT NULL",
     Op::Positive},
    {"sales of two properties",
     "SELECT COUNT(*) FROM (SELECT CODIGOESCRIT, CODIGOVENDA FROM VENDAIMOVEL GROUP BY 1, 2 HAVING COUNT(*) > 1)",
     Op::Positive},
    {"contracts paid at a lottery outlet",
     "SELECT COUNT(*) FROM CONTRATOCONFIGURACAO C JOIN PESSOALOTERICA L ON L.CODIGOPESSOAFIN = C.LOTERICA "
     "WHERE C.CORRESPINQUILINO = 4",
     Op::Positive},
    {"scheduled postings", "SELECT COUNT(*) FROM LCTOPROGRAMADO", Op::Positive},
    {"scheduled postings without an end date", "SELECT COUNT(*) FROM LCTOPROGRAMADO WHERE DTFIM IS NULL",
     Op::Positive},
    {"scheduled tax postings",
     "SELECT COUNT(*) FROM LCTOPROGRAMADO WHERE UPPER(OBS) LIKE '%IPTU%' AND EVINQUILINO IS NOT NULL", Op::Positive},
    {"tenant postings passed on to the owners", "SELECT COUNT(*) FROM LCTOPROGRAMADO WHERE LCTOINQUILINO = 1 AND "
     "EVREPASSE IS NOT NULL", Op::Positive},
    {"vacancy postings of properties without an active contract",
     "SELECT COUNT(*) FROM LCTOPROGRAMADO L WHERE L.LCTOINQUILINO = 1 AND L.EVIMOVELVAGO IS NOT NULL AND NOT EXISTS "
     "(SELECT 1 FROM CONTRATO C WHERE C.CODIGOESCRIT = L.CODIGOESCRIT AND C.CODIGOIMOVEL = L.CODIGOIMOVEL "
     "AND C.BAIXADO = 0)",
     Op::Positive},
    {"offices with and without a tenant rent event",
     "SELECT COUNT(DISTINCT CODIGOEVENTOINQ) + SUM(IIF(CODIGOEVENTOINQ IS NULL, 1, 0)) FROM EMPRESACONFIGURACAO",
     Op::Equals, 2},
    {"fixed charges repeated with the same value and remark",
     "SELECT COUNT(*) FROM (SELECT CODIGOESCRIT, CODIGOIMOVEL, VLREVENTO, OBS FROM LCTOFIXO GROUP BY 1, 2, 3, 4 "
     "HAVING COUNT(*) > 1)",
     Op::Positive},
    {"group events", "SELECT COUNT(*) FROM EVENTO WHERE TIPOCLASSIFICACAO = 1", Op::Positive},
    {"posting events classified under a group",
     "SELECT COUNT(*) FROM EVENTO E WHERE E.TIPOCLASSIFICACAO = 0 AND EXISTS (SELECT 1 FROM EVENTO G "
     "WHERE G.TIPOCLASSIFICACAO = 1 AND E.CLASSIFICACAO STARTING WITH G.CLASSIFICACAO || '.')",
     Op::Positive},
    {"entries of events the catalogue lacks",
     "SELECT COUNT(*) FROM RECIBOEVENTO R WHERE NOT EXISTS (SELECT 1 FROM EVENTO E WHERE E.CODIGOEVENTO = "
     "R.CODIGOEVENTO)",
     Op::Zero},
    {"office logos and property photos",
     "SELECT (SELECT COUNT(*) FROM ESCRITORIO WHERE LOGO IS NOT NULL) * (SELECT COUNT(*) FROM IMOVELFOTO) FROM "
     "RDB$DATABASE",
     Op::Positive},
    {"offices with a phone",
     "SELECT COUNT(DISTINCT CODIGOPESSOAFIN) FROM PESSOATELEFONE WHERE CODIGOPESSOAFIN IN (1, 2)", Op::Equals, 2},
};

// All facts run in one session; EXPECT rather than ASSERT lets one run report every failing fact,
// and SCOPED_TRACE puts the fact's text into each failure message.
TEST_F(DemoDatabase, HoldsWhatTheReportsNeedAndAddsUp) {
  data::TSession s(file_->Path());
  for (const Fact& f : kFacts) {
    SCOPED_TRACE(f.what);
    // Count reads the first column of the first row as an integer, so every fact query must return
    // a single count.
    int64_t n = Count(s, f.sql);
    switch (f.op) {
      case Op::Zero:
        EXPECT_EQ(n, 0);
        break;
      case Op::Positive:
        EXPECT_GT(n, 0);
        break;
      case Op::Equals:
        EXPECT_EQ(n, f.value);
        break;
    }
  }
}

// Checks every person's federal tax number and every bank slip; the ASSERTs make sure there is
// something to check, so the loops cannot pass on empty tables.
TEST_F(DemoDatabase, TaxNumbersAndSlipCodesAreValid) {
  data::TSession s(file_->Path());
  auto people = Rows(s, "SELECT INSCFEDERAL, TIPOINSCFEDERAL FROM PESSOAFINANCEIRO");
  ASSERT_FALSE(people.empty());
  for (const auto& p : people) {
    EXPECT_TRUE(ValidTaxNumber(p[0])) << p[0];
    // TIPOINSCFEDERAL 2 must go with a 14-digit number, any other type with 11 digits.
    EXPECT_EQ(p[0].size(), p[1] == "2" ? 14u : 11u) << p[0];
  }
  auto slips = Rows(s, "SELECT CODIGODEBARRA, LINHADIGITAVEL, CODIGOBANCOCOMDIGITO FROM BOLETO");
  ASSERT_FALSE(slips.empty());
  for (const auto& b : slips) {
    EXPECT_TRUE(ValidSlip(b[0], b[1])) << b[0] << " / " << b[1];
    // The barcode begins with the bank code, which must match the first three characters of the
    // slip's bank code with its digit.
    EXPECT_EQ(b[0].substr(0, 3), b[2].substr(0, 3));
  }
}

TEST_F(DemoDatabase, EveryAddressFitsTheSlipAddressText) {
  // Street, district, town, state and postal code of every demo address fit
  // the 100 characters the slip's address box shows, and none is missing.
  data::TSession s(file_->Path());
  // A LEFT JOIN that finds no row leaves a NULL part, and in SQL a NULL part makes the whole
  // concatenation NULL; a text over 100 characters makes the CAST to VARCHAR(100) raise an error
  // and fail the query.
  auto rows = Rows(s,
                   "SELECT CAST(LOGRADORO.NOMELOGRADORO || ' - ' || BAIRRO.NOMEBAIRRO || ' - ' || MUNICIPIO.NOMEMUNIC "
                   "|| ' - ' || MUNICIPIO.SIGLAESTADO || ' - ' || ENDERECO.CEP AS VARCHAR(100)) FROM ENDERECO "
                   "LEFT JOIN LOGRADORO ON LOGRADORO.CODIGOLOGRADORO = ENDERECO.CODIGOLOGRADORO "
                   "LEFT JOIN BAIRRO ON BAIRRO.CODIGOBAIRRO = ENDERECO.CODIGOBAIRRO "
                   "LEFT JOIN MUNICIPIO ON MUNICIPIO.CODIGOMUNICIPIO = ENDERECO.CODIGOMUNICIPIO");
  // More than 100 rows keeps the check from passing on a nearly empty table.
  EXPECT_GT(rows.size(), 100u);
  for (const auto& r : rows) EXPECT_FALSE(r[0].empty());
}

// Two scale-1 builds must be identical row for row, as the deterministic generation promises, and
// a scale-3 build must have exactly three times the properties.
TEST(DemoDatabaseBuild, IsTheSameEveryRunAndGrowsWithTheScale) {
  ScratchFile a("demo-a"), b("demo-b"), c("demo-c");
  demo::CreateDemoDatabase(a.Path(), 1);
  demo::CreateDemoDatabase(b.Path(), 1);
  demo::CreateDemoDatabase(c.Path(), 3);
  std::string da, db;
  int64_t propsA, propsC, receiptsA, receiptsC;
  {
    // Each session lives in its own block, so it is closed before the next database is opened and
    // before the scratch files are removed at the end of the test.
    data::TSession s(a.Path());
    da = Digest(s);
    propsA = Count(s, "SELECT COUNT(*) FROM IMOVEL");
    receiptsA = Count(s, "SELECT COUNT(*) FROM RECIBO");
  }
  {
    data::TSession s(b.Path());
    db = Digest(s);
  }
  {
    data::TSession s(c.Path());
    propsC = Count(s, "SELECT COUNT(*) FROM IMOVEL");
    receiptsC = Count(s, "SELECT COUNT(*) FROM RECIBO");
  }
  EXPECT_EQ(da, db);
  EXPECT_EQ(propsC, 3 * propsA);
  // Receipts need not triple exactly, so only a lower bound of more than double is checked.
  EXPECT_GT(receiptsC, 2 * receiptsA);
}

// Statistics of each index of the user tables that hold rows: a stale index
// reports 0 (the selectivity of an empty table), a fresh one 1 / keys.
std::map<std::string, double> FilledTableIndexStatistics(data::TSession& s) {
  // Maps index name to RDB$STATISTICS for the user indexes (system flag 0 or NULL) whose table
  // holds at least one row; a table with several indexes is counted once per index.
  std::map<std::string, double> out;
  for (const auto& row : Rows(s,
                              "SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME) FROM RDB$INDICES "
                              "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
    if (Count(s, "SELECT COUNT(*) FROM " + row[1]) > 0)
      out[row[0]] = dbtest::Scalar(s, "SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME", row[0])
                        .AsFloat();
  return out;
}

TEST(DemoDatabaseBuild, RecomputesIndexStatisticsUnlessAskedToLeaveThemStale) {
  // Both modes run in one test, each building its own database under its own file name so neither
  // build meets the other's file.
  for (const bool stale : {false, true}) {
    SCOPED_TRACE(stale ? "stale" : "fresh");
    ScratchFile f(stale ? "demo-stale" : "demo-fresh");
    demo::CreateDemoDatabase(f.Path(), 1, stale);
    data::TSession s(f.Path());
    const auto indexes = FilledTableIndexStatistics(s);
    // More than 50 filled-table indexes must be found; as an ASSERT it ends the test, so a build
    // that filled few tables cannot pass the loop below by having little to check.
    ASSERT_GT(indexes.size(), 50u);
    for (const auto& [name, stat] : indexes) {
      // Stale leaves each index with the value it got while its table was empty, 0; fresh must
      // have recomputed every one to something positive.
      if (stale)
        EXPECT_EQ(stat, 0.0) << name;
      else
        EXPECT_GT(stat, 0.0) << name;
    }
    // A unique primary key has one key per row, so its selectivity is 1 divided by the row count:
    // were IMOVEL to hold 40 rows, 0.025.
    if (!stale) {
      const std::string pk = Rows(s,
                                  "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$RELATION_CONSTRAINTS "
                                  "WHERE RDB$RELATION_NAME = 'IMOVEL' AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")[0][0];
      EXPECT_NEAR(indexes.at(pk), 1.0 / double(Count(s, "SELECT COUNT(*) FROM IMOVEL")), 1e-9);
    }
  }
}

TEST(DemoDatabaseBuild, RefusesABadScaleAndAnExistingFile) {
  ScratchFile f("demo-refused");
  // Scale 0 lies below the range of 1 to 1000; it must be refused with this exact message and
  // before any file is made.
  try {
    demo::CreateDemoDatabase(f.Path(), 0);
    // FAIL ends the test here, so the checks below run only when the call threw.
    FAIL() << "scale 0 accepted";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Escala da base de demonstração inválida: 0. Informe um número de 1 a 1000.");
  }
  // The ScratchFile constructor removed any leftover, so a file here could only come from the
  // refused call.
  EXPECT_FALSE(std::filesystem::exists(f.Path()));

  // An existing file is neither overwritten nor removed.
  { std::ofstream(f.Path()) << "dados do usuário"; }
  // The file now exists, so the build must refuse it with a database error.
  EXPECT_THROW(demo::CreateDemoDatabase(f.Path(), 1), data::EDatabaseError);
  // Its first line must still be the text written above: the failed build neither overwrote the
  // file nor removed it the way it removes databases it created itself.
  std::ifstream in(f.Path());
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "dados do usuário");
}

}  // namespace
