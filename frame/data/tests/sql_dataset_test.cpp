// Query results on a real embedded database: every column type and null
// through both dataset kinds, navigation, and running a result again.
#include <gtest/gtest.h>

#include "data/client_dataset.h"
#include "sql_fixture.h"

namespace data {
namespace {

using testing::SqlTest;

// The table has one column for each column type whose mapping these tests check.
const char* kTypesTable =
    "CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, SI SMALLINT, BI BIGINT, NUM NUMERIC(15,2),"
    " DEC4 DECIMAL(18,4), NUM6 NUMERIC(18,6), DBL DOUBLE PRECISION, FLT FLOAT, DT DATE, TS TIMESTAMP,"
    " TM TIME, VC VARCHAR(20), CH CHAR(5), MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY, FLAG BOOLEAN)";

// The parameters are named in table column order.
const char* kInsert =
    "INSERT INTO TIPOS VALUES (:ID, :SI, :BI, :NUM, :DEC4, :NUM6, :DBL, :FLT, :DT, :TS, :TM, :VC, :CH,"
    " :MEMO, :BIN, :FLAG)";

// Longer than one blob segment, with accents.
std::string LongMemo() {
  // Each piece carries the current length, so the memo does not repeat itself while it grows past
  // 100000 bytes.
  std::string s;
  while (s.size() < 100000) s += "Observação nº " + std::to_string(s.size()) + "; ";
  return s;
}

// The length is given as 9 because a plain char pointer would stop at the first zero byte. The
// value begins and ends with zero bytes.
std::string Binary() { return std::string("\0\x01\xff\xfe bin\0", 9); }

// The parameter is passed to ExecutarSQL: true for the client kind and false for forward-only, as
// the instantiation names show.
class TypesTest : public SqlTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    Exec(kTypesTable);
    // 13:45:30 is added as its fraction of a day.
    TDateTime ts = rtl::EncodeDate(2026, 3, 1) + (13 * 3600 + 45 * 60 + 30) / 86400.0;
    // 9007199254740993 is 2^53+1, which a double cannot hold exactly. Currency units -1 is
    // -0.0001, and 12345600 units is 1234.56.
    Exec(kInsert, {1, -7, 9007199254740993LL, Currency::FromUnits(12345600), Currency::FromUnits(-1),
                   1.234567, 2.5, 0.5, rtl::EncodeDate(2026, 3, 1), ts, rtl::EncodeTime(13, 45, 30, 0), "ação",
                   "çã", LongMemo(), Variant(Variant::Bytes{Binary()}), true});
    // Row 2 sets only ID, so every other column reads null.
    Exec("INSERT INTO TIPOS (ID) VALUES (2)");
  }
  // The alias repeats ID as a 17th column, after every T column.
  TDataSetPtr Open() { return ExecutarSQL("SELECT T.*, ID AS CODIGO FROM TIPOS T ORDER BY ID", nullptr, GetParam()); }
};

// NUMERIC with scale 2 or 4 maps to ftFMTBcd, with size equal to scale, while scale 6 maps to
// ftFloat. Text sizes are the declared lengths.
TEST_P(TypesTest, FieldsCarryTypeSizeAndScale) {
  auto ds = Open();
  struct Row {
    const char* name;
    TFieldType type;
    int size;
    int scale;
  };
  for (const Row& r : std::vector<Row>{{"ID", TFieldType::ftInteger, 0, 0},
                                       {"SI", TFieldType::ftSmallint, 0, 0},
                                       {"BI", TFieldType::ftLargeint, 0, 0},
                                       {"NUM", TFieldType::ftFMTBcd, 2, 2},
                                       {"DEC4", TFieldType::ftFMTBcd, 4, 4},
                                       {"NUM6", TFieldType::ftFloat, 0, 0},
                                       {"DBL", TFieldType::ftFloat, 0, 0},
                                       {"FLT", TFieldType::ftFloat, 0, 0},
                                       {"DT", TFieldType::ftDate, 0, 0},
                                       {"TS", TFieldType::ftDateTime, 0, 0},
                                       {"TM", TFieldType::ftTime, 0, 0},
                                       {"VC", TFieldType::ftString, 20, 0},
                                       {"CH", TFieldType::ftString, 5, 0},
                                       {"MEMO", TFieldType::ftMemo, 0, 0},
                                       {"BIN", TFieldType::ftBlob, 0, 0},
                                       {"FLAG", TFieldType::ftBoolean, 0, 0},
                                       {"CODIGO", TFieldType::ftInteger, 0, 0}}) {
    TField* f = ds->FieldByName(r.name);
    EXPECT_EQ(f->DataType(), r.type) << r.name;
    EXPECT_EQ(f->Size(), r.size) << r.name;
    EXPECT_EQ(f->Scale(), r.scale) << r.name;
  }
  EXPECT_EQ(ds->FieldCount(), 17);
  EXPECT_EQ(ds->Fields(16)->FieldName(), "CODIGO");  // the alias names the column
}

TEST_P(TypesTest, ValuesKeepTheirKindAndExactness) {
  auto ds = Open();
  ASSERT_FALSE(ds->IsEmpty());
  auto v = [&](const char* n) { return ds->FieldByName(n)->Value(); };
  EXPECT_EQ(v("SI"), Variant(-7));
  EXPECT_EQ(v("BI"), Variant(9007199254740993LL));  // not rounded through a double
  EXPECT_EQ(v("NUM"), Variant(Currency::FromUnits(12345600)));
  EXPECT_EQ(v("DEC4"), Variant(Currency::FromUnits(-1)));
  EXPECT_EQ(v("NUM6"), Variant(1.234567));
  EXPECT_EQ(v("DBL"), Variant(2.5));
  EXPECT_EQ(v("FLT"), Variant(0.5));
  EXPECT_EQ(v("DT"), Variant(rtl::EncodeDate(2026, 3, 1)));
  // Timestamp and time come back as fractions of a day, so they are compared within 1e-9 day, well
  // under a millisecond.
  EXPECT_NEAR(v("TS").RawDate().value, rtl::EncodeDate(2026, 3, 1).value + (13 * 3600 + 45 * 60 + 30) / 86400.0, 1e-9);
  EXPECT_NEAR(v("TM").RawDate().value, (13 * 3600 + 45 * 60 + 30) / 86400.0, 1e-9);
  EXPECT_EQ(v("VC"), Variant("ação"));
  EXPECT_EQ(v("CH"), Variant("çã   "));  // padded to 5 characters, not to 20 bytes
  EXPECT_EQ(v("MEMO"), Variant(LongMemo()));
  EXPECT_EQ(v("BIN"), Variant(Variant::Bytes{Binary()}));
  EXPECT_EQ(v("FLAG"), Variant(true));
}

// Numbers show with a decimal comma and no thousands separator, and dates show day first.
TEST_P(TypesTest, TextsAsThePlatformShowsThem) {
  auto ds = Open();
  auto s = [&](const char* n) { return ds->FieldByName(n)->AsString(); };
  EXPECT_EQ(s("NUM"), "1234,56");
  EXPECT_EQ(s("DEC4"), "-0,0001");
  EXPECT_EQ(s("NUM6"), "1,234567");
  EXPECT_EQ(s("DBL"), "2,5");
  EXPECT_EQ(s("DT"), "01/03/2026");
  EXPECT_EQ(s("TS"), "01/03/2026 13:45:30");
  EXPECT_EQ(s("VC"), "ação");
  EXPECT_EQ(ds->FieldByName("NUM")->AsCurrency(), Currency::FromUnits(12345600));
}

// Decimals print as amounts (an exact decimal with more places shows them),
// integers and texts as they are.
TEST_P(TypesTest, TextsAsALayoutPrintsThem) {
  // Amounts get a thousands separator and at least two places, so a double shows two (NUM6 becomes
  // 1,23). An exact decimal keeps its extra places, as DEC4 does.
  auto ds = Open();
  const std::pair<const char*, const char*> cases[] = {
      {"NUM", "1.234,56"}, {"DEC4", "-0,0001"}, {"NUM6", "1,23"},        {"DBL", "2,50"},
      {"FLT", "0,50"},     {"SI", "-7"},        {"BI", "9007199254740993"}, {"DT", "01/03/2026"},
      {"TS", "01/03/2026 13:45:30"},            {"VC", "ação"},             {"CODIGO", "1"},
  };
  for (const auto& [nome, texto] : cases) EXPECT_EQ(ds->FieldByName(nome)->DisplayText(), texto) << nome;
  // On the null row, every column from 1 to 15 displays empty. ID and CODIGO, at indexes 0 and 16,
  // are skipped.
  ds->Next();
  for (int i = 1; i < 16; ++i) EXPECT_EQ(ds->Fields(i)->DisplayText(), "") << ds->Fields(i)->FieldName();
}

TEST_P(TypesTest, NullRowReadsNullEverywhere) {
  auto ds = Open();
  ds->Next();
  ASSERT_FALSE(ds->Eof());
  EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
  // The loop skips ID and CODIGO, the only non-null columns of row 2.
  for (int i = 1; i < 16; ++i) {
    EXPECT_TRUE(ds->Fields(i)->IsNull()) << ds->Fields(i)->FieldName();
    EXPECT_EQ(ds->Fields(i)->AsString(), "") << ds->Fields(i)->FieldName();
  }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, TypesTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Client" : "ForwardOnly"; });

class NavigationTest : public SqlTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    Exec("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10))");
    for (int i = 1; i <= 5; ++i) Exec("INSERT INTO T VALUES (:ID, :NOME)", {i, "n" + std::to_string(i)});
  }
  bool client() const { return GetParam(); }
};

TEST_P(NavigationTest, WalksEveryRowAndStaysOnTheLastPastTheEnd) {
  // {2} binds :MIN, and the last argument, 2, is smaller than the four matching rows.
  auto ds = ExecutarSQL("SELECT ID FROM T WHERE ID >= :MIN ORDER BY ID", {2}, client(), false, 2);
  EXPECT_TRUE(ds->Bof());
  std::vector<int> seen;
  // After the final Next reaches Eof, the fields still show the last row, 5.
  for (; !ds->Eof(); ds->Next()) seen.push_back(ds->Fields(0)->AsInteger());
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5}));  // a packet size never limits the rows
  EXPECT_EQ(ds->RecordCount(), 4);
  EXPECT_EQ(ds->Fields(0)->AsInteger(), 5);
  ds->First();
  EXPECT_EQ(ds->Fields(0)->AsInteger(), 2);
  EXPECT_FALSE(ds->Eof());
  ds->Last();
  EXPECT_EQ(ds->Fields(0)->AsInteger(), 5);
  // RecNo counts from 1.
  EXPECT_EQ(ds->RecNo(), 4);
}

// A result with no rows is both Bof and Eof. Its fields read null, and Last and First leave it at
// Eof.
TEST_P(NavigationTest, EmptyResult) {
  auto ds = ExecutarSQL("SELECT ID FROM T WHERE ID > 99", nullptr, client());
  EXPECT_TRUE(ds->IsEmpty());
  EXPECT_TRUE(ds->Eof());
  EXPECT_TRUE(ds->Bof());
  EXPECT_EQ(ds->RecordCount(), 0);
  EXPECT_TRUE(ds->Fields(0)->IsNull());
  ds->Last();
  ds->First();
  EXPECT_TRUE(ds->Eof());
}

TEST_P(NavigationTest, RefreshRunsTheSameStatementWithNewOrOldValues) {
  auto ds = ExecutarSQL("SELECT ID, NOME FROM T WHERE ID BETWEEN :A AND :B ORDER BY ID", {1, 2}, client());
  TField* id = ds->FieldByName("ID");
  // Refresh reruns the statement with new values and keeps the same TField objects, so pointers
  // taken before stay valid.
  RefreshSQL(ds.get(), {4, 5});
  EXPECT_EQ(ds->FieldByName("ID"), id);  // same field objects
  EXPECT_EQ(id->AsInteger(), 4);
  ds->Next();
  EXPECT_EQ(id->AsInteger(), 5);
  ds->Next();
  EXPECT_TRUE(ds->Eof());

  Exec("DELETE FROM T WHERE ID = 4");
  RefreshSQL(ds.get(), nullptr);  // nil: the values it last ran with
  // The refresh starts again at the first row, which is now 5 since row 4 was deleted.
  EXPECT_TRUE(ds->Bof());
  EXPECT_EQ(id->AsInteger(), 5);
  ds->Next();
  EXPECT_TRUE(ds->Eof());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, NavigationTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Client" : "ForwardOnly"; });

// The index on NOME survives the refresh. Rows come back in case- and accent-aware order, not byte
// order, where "Zebra" would sort first.
TEST_F(SqlTest, ClientResultIsAWorkTableThatKeepsItsIndexOnRefresh) {
  Exec("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10))");
  Exec("INSERT INTO T VALUES (1, 'Ônibus')");
  Exec("INSERT INTO T VALUES (2, 'abacate')");
  Exec("INSERT INTO T VALUES (3, 'Zebra')");
  auto ds = ExecutarSQL("SELECT ID, NOME FROM T WHERE ID <= :MAX", {3});
  auto* cds = dynamic_cast<TnClientDataSet*>(ds.get());
  ASSERT_NE(cds, nullptr);
  cds->SetIndexFieldNames("NOME");
  RefreshSQL(cds, {3});
  std::vector<std::string> names;
  for (cds->First(); !cds->Eof(); cds->Next()) names.push_back(cds->FieldByName("NOME")->AsString());
  EXPECT_EQ(names, (std::vector<std::string>{"abacate", "Ônibus", "Zebra"}));
}

// Forward-only gives no dataset of the client kind. Going back or taking a bookmark throws, and
// RecordCount still reports both rows.
TEST_F(SqlTest, ForwardOnlyRefusesToGoBack) {
  Exec("CREATE TABLE T (ID INTEGER)");
  Exec("INSERT INTO T VALUES (1)");
  Exec("INSERT INTO T VALUES (2)");
  auto ds = ExecutarSQL("SELECT ID FROM T ORDER BY ID", nullptr, false);
  EXPECT_EQ(dynamic_cast<TnClientDataSet*>(ds.get()), nullptr);
  ds->Next();
  EXPECT_EQ(ds->RecordCount(), 2);
  EXPECT_THROW(ds->Prior(), rtl::Exception);
  EXPECT_THROW(ds->GetBookmark(), rtl::Exception);
  ds->First();  // runs the statement again
  EXPECT_EQ(ds->Fields(0)->AsInteger(), 1);
  EXPECT_EQ(ds->RecNo(), 1);
}

TEST_F(SqlTest, ShortTextBlobsHoldNoSpareRoom) {
  // A work table keeps every row's value: a blob read buffer left in each
  // would multiply the memory of a result.
  Exec("CREATE TABLE M (OBS BLOB SUB_TYPE TEXT)");
  Exec("INSERT INTO M VALUES ('curto')");
  auto ds = ExecutarSQL("SELECT OBS FROM M");
  EXPECT_EQ(ds->Fields(0)->AsString(), "curto");
  // A 5-character value must hold under 64 bytes of capacity.
  EXPECT_LT(ds->Fields(0)->Value().RawString().capacity(), 64u);
}

// 10^16 at scale 0 lies beyond Currency's range. The error names the column, the value and the
// scale, then the statement.
TEST_F(SqlTest, DecimalBeyondCurrencyIsAnErrorNotAWrappedValue) {
  const char* sql = "SELECT CAST(10000000000000000 AS NUMERIC(18,0)) AS GRANDE FROM RDB$DATABASE";
  try {
    ExecutarSQL(sql);
    FAIL() << "no exception";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), std::string("Erro no banco de dados: Valor da coluna GRANDE fora da faixa de Currency: "
                                       "10000000000000000 (escala 0).\nComando: ") +
                               sql);
  }
}

TEST_F(SqlTest, DateBoundAndReadBack) {
  Exec("CREATE TABLE D (DT DATE, TS TIMESTAMP)");
  TDateTime day = rtl::EncodeDate(2026, 1, 12);  // read month first it would be 1 December
  // Adding 0.5 stores noon.
  Exec("INSERT INTO D VALUES (:DT, :TS)", {day, day + 0.5});
  // Filtering on the month proves the bound date was stored with month 1.
  auto ds = ExecutarSQL("SELECT DT, TS FROM D WHERE DT = :DT AND EXTRACT(MONTH FROM DT) = 1", {day});
  ASSERT_FALSE(ds->IsEmpty());
  EXPECT_EQ(ds->Fields(0)->AsDateTime(), day);
  EXPECT_EQ(ds->Fields(0)->AsString(), "12/01/2026");
  EXPECT_EQ(ds->Fields(1)->AsString(), "12/01/2026 12:00:00");
}

TEST_F(SqlTest, DatasetOutlivingItsSessionFailsCleanly) {
  Exec("CREATE TABLE T (ID INTEGER)");
  for (int i = 0; i < 3; ++i) Exec("INSERT INTO T VALUES (:I)", {i});
  auto fwd = ExecutarSQL("SELECT ID FROM T", nullptr, false);
  auto cds = ExecutarSQL("SELECT ID FROM T", nullptr, true);
  // Both the session handles are released while the two datasets remain.
  current_.reset();
  session_.reset();
  try {
    fwd->Next();
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "A conexão com o banco de dados foi fechada.");
  }
  EXPECT_THROW(RefreshSQL(cds.get()), rtl::Exception);
  cds->Next();  // the rows already held stay readable
  // The insert order gives 0, 1, 2, so after one Next the client result reads 1.
  EXPECT_EQ(cds->Fields(0)->AsInteger(), 1);
}

// A CHAR column read through a view comes back at its declared length, as it
// does from its table, also when its collation is not the character set's
// first (the rental schema's default collation).
TEST_F(SqlTest, CharThroughAViewKeepsItsLength) {
  // A collation is created that is not the character set's first, then set as its default, so
  // UFS.UF takes it.
  Exec("CREATE COLLATION UNICODE_PTBR FOR UTF8 FROM UNICODE 'LOCALE=pt_BR'");
  Exec("ALTER CHARACTER SET UTF8 SET DEFAULT COLLATION UNICODE_PTBR");
  Exec("CREATE TABLE UFS (UF CHAR(2))");
  Exec("CREATE VIEW VUFS (UF) AS SELECT U.UF FROM UFS U");
  Exec("INSERT INTO UFS VALUES ('SP')");
  // Concatenating shows the length directly: padding beyond 2 characters would appear inside the
  // brackets.
  auto ds = ExecutarSQL("SELECT V.UF, '[' || V.UF || ']' AS MARCADO FROM VUFS V");
  EXPECT_EQ(ds->Fields(0)->AsString(), "SP");
  EXPECT_EQ(ds->Fields(0)->Size(), 2);
  EXPECT_EQ(ds->Fields(1)->AsString(), "[SP]");
}

}  // namespace
}  // namespace data
