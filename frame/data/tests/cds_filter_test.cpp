// Work-table filters and the field mapper with its store.
#include <gtest/gtest.h>

#include "data/client_dataset.h"
#include "data/field_mapper.h"
#include "data/nutil.h"

namespace {

using data::TFieldType;
using data::TnClientDataSet;
using rtl::Variant;

// Five rows over integer, text, date and money fields; row 4 has a null NOME, and rows 1 and 4
// share a date.
class CdsFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    ds.FieldDefs().Add("ID", TFieldType::ftInteger);
    ds.FieldDefs().Add("A", TFieldType::ftInteger);
    ds.FieldDefs().Add("B", TFieldType::ftInteger);
    ds.FieldDefs().Add("NOME", TFieldType::ftString, 30);
    ds.FieldDefs().Add("DT", TFieldType::ftDate);
    ds.FieldDefs().Add("VLR", TFieldType::ftFMTBcd, 2);
    ds.CreateDataSet();
    Add(1, 1, 5, "D'Ávila", rtl::EncodeDate(2024, 1, 31), 10.5);
    Add(2, 1, 6, "Conceição", rtl::EncodeDate(2024, 2, 1), 0.1);
    Add(3, 2, 5, "conceição", rtl::EncodeDate(2023, 12, 31), -3);
    Add(4, 2, 5, nullptr, rtl::EncodeDate(2024, 1, 31), 0);
    Add(5, 3, 7, "Zé", rtl::EncodeDate(2024, 3, 1), 99.99);
  }
  // A null nome leaves NOME unset, so that row holds NULL.
  void Add(int id, int a, int b, const char* nome, rtl::TDateTime dt, double vlr) {
    ds.Append();
    ds.FieldByName("ID")->SetAsInteger(id);
    ds.FieldByName("A")->SetAsInteger(a);
    ds.FieldByName("B")->SetAsInteger(b);
    if (nome) ds.FieldByName("NOME")->SetAsString(nome);
    ds.FieldByName("DT")->SetAsDateTime(dt);
    ds.FieldByName("VLR")->SetAsFloat(vlr);
    ds.Post();
  }
  // Walks from First to Eof, so it sees only the rows that the current filter, index and range let
  // through.
  std::vector<int> Ids() {
    std::vector<int> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName("ID")->AsInteger());
    return out;
  }
  TnClientDataSet ds;
};

TEST_F(CdsFilter, ConditionsSelectTheExpectedRows) {
  // Each case replaces the previous filter. The list covers quoting, case-sensitive text, NULL
  // tests, dates in two notations, money comparisons and text compared with an integer field, and
  // an empty filter lets every row through.
  const std::pair<std::string, std::vector<int>> cases[] = {
      {"A = 1 AND B = 5", {1}},
      {"(A = 1) or (A = 3)", {1, 2, 5}},
      {"a=2 and not b<>5", {3, 4}},
      {"NOME = 'D''Ávila'", {1}},
      {"NOME = 'conceição'", {3}},  // case is part of the text
      {"NOME IS NULL", {4}},
      {"NOME IS NOT NULL AND NOME < 'D'", {2, 3}},
      {"DT = '2024-01-31'", {1, 4}},
      {"DT >= '01/02/2024'", {2, 5}},
      {"VLR > 0.1", {1, 5}},
      {"VLR <= -3", {3}},
      {"B >= '6'", {2, 5}},
      {"", {1, 2, 3, 4, 5}},
  };
  ds.SetFiltered(true);
  for (const auto& [text, ids] : cases) {
    SCOPED_TRACE(text);
    ds.SetFilter(text);
    EXPECT_EQ(Ids(), ids);
    EXPECT_EQ(ds.RecordCount(), int(ids.size()));
  }
}

// For each row, an AND of field = literal conditions built from that row's values by
// ValorParaFiltro must select exactly that row. So every literal kind the function writes has to
// compare equal to the field it came from.
TEST_F(CdsFilter, LiteralsFromValorParaFiltroSelectTheirRow) {
  ds.SetFiltered(true);
  for (int id = 1; id <= 5; ++id) {
    // Filtering is off while moving, so Next reaches row id by position before the row's values
    // are read.
    ds.SetFiltered(false);
    ds.First();
    for (int i = 1; i < id; ++i) ds.Next();
    std::string filter;
    for (const char* f : {"A", "B", "NOME", "DT", "VLR"}) {
      data::TField* fld = ds.FieldByName(f);
      std::string cond = fld->IsNull() ? std::string(f) + " IS NULL"
                                       : std::string(f) + " = " + data::ValorParaFiltro(fld->Value());
      data::Add(filter, cond, " AND ");
    }
    ds.SetFilter(filter);
    ds.SetFiltered(true);
    EXPECT_EQ(Ids(), std::vector<int>{id}) << filter;
  }
}

// The index B;ID orders rows by B then ID: B is 5 for ids 1, 3 and 4, 6 for id 2 and 7 for id 5,
// giving 1, 3, 4, 2, 5.
TEST_F(CdsFilter, SwitchingOffAndOnWithIndexAndRecNo) {
  ds.SetIndexFieldNames("B;ID");
  ds.SetFilter("A = 2 OR A = 3");
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3, 4, 2, 5}));  // text kept while off
  ds.SetFiltered(true);
  EXPECT_EQ(Ids(), (std::vector<int>{3, 4, 5}));
  // With the filter on, RecNo counts among the three visible rows only.
  ds.Last();
  EXPECT_EQ(ds.RecNo(), 3);
  // The range applies to B, the first index field; within the filter, only ids 3 and 4 have B
  // equal to 5.
  ds.SetRange({5}, {5});
  EXPECT_EQ(Ids(), (std::vector<int>{3, 4}));
  // The range stays in force when the filter goes off, leaving all three rows with B equal to 5.
  ds.SetFiltered(false);
  EXPECT_EQ(Ids(), (std::vector<int>{1, 3, 4}));
}

TEST_F(CdsFilter, InvalidFiltersRaiseNamingTheText) {
  const std::pair<const char*, const char*> cases[] = {
      {"X = 1", "Filtro inválido: 'X = 1' (campo 'X' não encontrado)."},
      {"A = 'um'", "Filtro inválido: 'A = 'um'' (valor 'um' inválido para o campo 'A')."},
      {"A = 1 AND", "Filtro inválido: 'A = 1 AND' (condição incompleta)."},
      {"NOME = 'aberto", "Filtro inválido: 'NOME = 'aberto' (texto sem aspas de fechamento)."},
      {"A = 1; DELETE", "Filtro inválido: 'A = 1; DELETE' (caractere ';' inesperado)."},
      {"DT = '2024-02-30'", "Filtro inválido: 'DT = '2024-02-30'' (data inválida '2024-02-30')."},
  };
  // Each expected message quotes the whole filter text and then gives the reason.
  ds.SetFiltered(true);
  for (const auto& [text, message] : cases) {
    try {
      ds.SetFilter(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), message);
    }
    EXPECT_EQ(ds.Filter(), "");  // the rejected text does not apply
  }
}

// ------------------------------------------------------------ field mapper

struct TMapRec {
  data::TField* ID = nullptr;
  data::TField* nome = nullptr;    // case does not matter
  data::TField* AUSENTE = nullptr;  // no such column
  RR_MAPPED_FIELDS(TMapRec, ID, nome, AUSENTE)
};

// Counts the TCounted objects alive, to show when the store frees them.
int g_liveMapped = 0;
struct TCounted {
  data::TField* A = nullptr;
  RR_MAPPED_FIELDS(TCounted, A)
  TCounted() { ++g_liveMapped; }
  ~TCounted() { --g_liveMapped; }
};

TEST_F(CdsFilter, MapperPointsMembersAtFieldsThatFollowTheCursor) {
  TMapRec rec;
  // A non-null starting value shows that mapping clears a member that matches no column.
  rec.AUSENTE = reinterpret_cast<data::TField*>(&rec);  // must be reset
  data::FieldMapper::MapearFields(ds, rec);
  EXPECT_EQ(rec.ID, ds.FieldByName("ID"));
  EXPECT_EQ(rec.nome, ds.FieldByName("NOME"));
  EXPECT_EQ(rec.AUSENTE, nullptr);
  // The mapped members are the dataset's fields, so their values follow the current row.
  ds.First();
  EXPECT_EQ(rec.nome->AsString(), "D'Ávila");
  ds.Next();
  EXPECT_EQ(rec.nome->AsString(), "Conceição");
}

// Each dataset has its own store of objects, looked up by type, and the stored objects are
// destroyed with the dataset: two are alive inside the block and none after it.
TEST(CdsMapperStore, OneObjectPerTypeFreedWithTheDataset) {
  {
    TnClientDataSet a, b;
    for (auto* ds : {&a, &b}) {
      ds->FieldDefs().Add("A", TFieldType::ftInteger);
      ds->CreateDataSet();
    }
    EXPECT_EQ(a.Mappers().Find<TCounted>(), nullptr);
    auto obj = std::make_unique<TCounted>();
    data::FieldMapper::MapearFields(a, *obj);
    // Add takes ownership and returns the stored object, which Find then returns.
    TCounted& stored = a.Mappers().Add(std::move(obj));
    EXPECT_EQ(a.Mappers().Find<TCounted>(), &stored);
    EXPECT_EQ(stored.A, a.FieldByName("A"));
    EXPECT_EQ(b.Mappers().Find<TCounted>(), nullptr);  // per dataset
    b.Mappers().Add(std::make_unique<TCounted>());
    EXPECT_EQ(g_liveMapped, 2);
  }
  EXPECT_EQ(g_liveMapped, 0);
}

}  // namespace
