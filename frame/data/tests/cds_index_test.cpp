// Work-table index: order against a simple model, key search, ranges and
// bookmarks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>

#include "data/client_dataset.h"

namespace {

using data::TFieldType;
using data::TnClientDataSet;
using rtl::Variant;

// The model: a plain vector sorted with std::stable_sort.
struct ModelRow {
  // SEQ equals the row's position in both model and bookmarks, so model[seq] and bookmarks[seq]
  // always address the same row.
  int seq;
  std::optional<int> a;
  std::optional<double> b;
  std::optional<std::string> s;
};

// Returns -1, 0 or 1. A Null sorts before any value: x Null and y set gives 0 - 1 = -1. Two Nulls
// give 0, so they tie and the stable sort keeps them in SEQ order.
int CompareOpt(const std::optional<int>& x, const std::optional<int>& y) {
  if (!x || !y) return int(bool(x)) - int(bool(y));  // nulls first
  // The bool from `*x > *y` becomes 0 or 1. For example, 3 against 5 gives -1, 5 against 3 gives
  // 1, and equal values give 0.
  return *x < *y ? -1 : *x > *y;
}
int CompareOpt(const std::optional<double>& x, const std::optional<double>& y) {
  if (!x || !y) return int(bool(x)) - int(bool(y));
  return *x < *y ? -1 : *x > *y;
}
int CompareOpt(const std::optional<std::string>& x, const std::optional<std::string>& y) {
  if (!x || !y) return int(bool(x)) - int(bool(y));
  // The model's text order comes from rtl::CompareTextPtBr. Order() can only equal ModelOrder() if
  // the index sorts S the same way.
  return rtl::CompareTextPtBr(*x, *y);
}

class CdsIndexModel : public ::testing::Test {
 protected:
  void SetUp() override {
    ds.FieldDefs().Add("SEQ", TFieldType::ftInteger);
    ds.FieldDefs().Add("A", TFieldType::ftInteger);
    ds.FieldDefs().Add("B", TFieldType::ftFloat);
    ds.FieldDefs().Add("S", TFieldType::ftString, 30);
    ds.CreateDataSet();
    // Case and accent variants of the same letters force ties that only case or accent breaks. The
    // empty word is stored as text, not Null, so it differs from an unset S.
    const char* words[] = {"Álvaro", "alvaro", "Beatriz", "beatriz", "caça", "cada", "Caça", "Ébano",
                           "ébano",  "Zé",     "",        "abacaxi", "Ação", "acao", "ação",  "çarpa"};
    // The fixed seed makes the 3000 rows, and so every expected order, the same on each run.
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
      ModelRow r{i, {}, {}, {}};
      // About one row in seven leaves A Null. A is otherwise in -20..19, and B is a quarter step
      // in -1..1, which doubles hold exactly.
      if (rng() % 7) r.a = int(rng() % 40) - 20;
      if (rng() % 5) r.b = double(int(rng() % 9) - 4) / 4;
      if (rng() % 6) r.s = words[rng() % std::size(words)];
      model.push_back(r);
      // Fields left unset stay Null on the appended row, which matches the empty optionals in the
      // model.
      ds.Append();
      ds.FieldByName("SEQ")->SetAsInteger(i);
      if (r.a) ds.FieldByName("A")->SetAsInteger(*r.a);
      if (r.b) ds.FieldByName("B")->SetAsFloat(*r.b);
      if (r.s) ds.FieldByName("S")->SetAsString(*r.s);
      ds.Post();
      bookmarks.push_back(ds.GetBookmark());
    }
  }
  // Walks the table in the current index order and returns each row's SEQ.
  std::vector<int> Order() {
    std::vector<int> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName("SEQ")->AsInteger());
    return out;
  }
  // The model stays in SEQ order, so the stable sort breaks key ties by SEQ, which is insertion
  // order. With no keys the comparator is always false, and the result is plain SEQ order.
  std::vector<int> ModelOrder(const std::vector<char>& keys) {
    auto sorted = model;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ModelRow& x, const ModelRow& y) {
      for (char k : keys) {
        int c = k == 'A' ? CompareOpt(x.a, y.a) : k == 'B' ? CompareOpt(x.b, y.b) : CompareOpt(x.s, y.s);
        if (c) return c < 0;
      }
      return false;
    });
    std::vector<int> out;
    for (const auto& r : sorted) out.push_back(r.seq);
    return out;
  }
  TnClientDataSet ds;
  std::vector<ModelRow> model;
  std::vector<data::TBookmark> bookmarks;
};

TEST_F(CdsIndexModel, OrderMatchesStableSortWithNullsFirst) {
  // Field names are matched without case. Spaces around names and a trailing ';' are ignored.
  // Empty text means no index, which gives insertion order.
  const std::pair<const char*, std::vector<char>> cases[] = {
      {"A", {'A'}},          {"b;a", {'B', 'A'}},   {"S", {'S'}},
      {" s ; A ;", {'S', 'A'}}, {"A;S;B", {'A', 'S', 'B'}}, {"", {}},
  };
  for (const auto& [text, keys] : cases) {
    SCOPED_TRACE(text);
    ds.SetIndexFieldNames(text);
    // The text reads back exactly as given, spaces and separators included, not normalised.
    EXPECT_EQ(ds.GetIndexFieldNames(), text);
    EXPECT_EQ(Order(), ModelOrder(keys));
  }
}

TEST_F(CdsIndexModel, KeyEditsAndAppendsKeepTheModelOrder) {
  ds.SetIndexFieldNames("A;S");
  std::mt19937 rng(11);
  for (int i = 0; i < 600; ++i) {
    int seq = int(rng() % model.size());
    // Each earlier edit may have moved this row within the A;S order, yet its bookmark still finds
    // it.
    ds.GotoBookmark(bookmarks[size_t(seq)]);  // bookmarks survive the index change
    ASSERT_EQ(ds.FieldByName("SEQ")->AsInteger(), seq);
    std::optional<int> a;
    // One edit in five clears A, which moves the row into the Null stretch at the front.
    if (rng() % 5) a = int(rng() % 40) - 20;
    ds.Edit();
    if (a)
      ds.FieldByName("A")->SetAsInteger(*a);
    else
      ds.FieldByName("A")->Clear();
    ds.Post();
    // Only the key changes in place; the row keeps its model position, so ModelOrder still breaks
    // ties by SEQ.
    model[size_t(seq)].a = a;
  }
  for (int i = 0; i < 300; ++i) {
    int seq = int(model.size());
    // Every appended row has S "beatriz" and B Null. Equal A values then give runs of equal A;S
    // keys that must stay in append order.
    ModelRow r{seq, int(rng() % 40) - 20, {}, "beatriz"};
    model.push_back(r);
    ds.Append();
    ds.FieldByName("SEQ")->SetAsInteger(seq);
    ds.FieldByName("A")->SetAsInteger(*r.a);
    ds.FieldByName("S")->SetAsString(*r.s);
    ds.Post();
  }
  EXPECT_EQ(Order(), ModelOrder({'A', 'S'}));
  EXPECT_EQ(ds.RecordCount(), int(model.size()));
}

TEST_F(CdsIndexModel, DeletingWholeKeyStretchesKeepsTheModelOrder) {
  // Nulls come first and A ascends, so the rows to delete form one leading stretch. Delete moves
  // to the following row, so the loop needs no Next and stops at the first A >= 5.
  ds.SetIndexFieldNames("A");
  ds.First();
  while (!ds.Eof() && (ds.FieldByName("A")->IsNull() || ds.FieldByName("A")->AsInteger() < 5)) ds.Delete();
  std::erase_if(model, [](const ModelRow& r) { return !r.a || *r.a < 5; });
  EXPECT_EQ(Order(), ModelOrder({'A'}));
  // The new index is built over only the rows that survived the deletes.
  ds.SetIndexFieldNames("S;B");
  EXPECT_EQ(Order(), ModelOrder({'S', 'B'}));
  EXPECT_EQ(ds.RecordCount(), int(model.size()));
}

// Large enough to split and empty the index's inner nodes, not only leaves.
TEST(CdsIndexLarge, AppendsDeletesAndEditsAgreeWithTheModel) {
  TnClientDataSet ds;
  ds.FieldDefs().Add("SEQ", TFieldType::ftInteger);
  ds.FieldDefs().Add("K", TFieldType::ftInteger);
  ds.CreateDataSet();
  ds.SetIndexFieldNames("K");
  auto* seqF = ds.FieldByName("SEQ");
  auto* kF = ds.FieldByName("K");
  std::mt19937 rng(5);
  // Pairs compare by K and then by SEQ, which is the order the index must produce.
  std::vector<std::pair<int, int>> model;  // (K, SEQ), SEQ ascending = insertion order
  std::vector<data::TBookmark> bm;
  // 40000 rows over 6000 keys gives about 6.7 rows per key, so runs of equal keys span leaf ends.
  for (int i = 0; i < 40000; ++i) {
    int k = int(rng() % 6000);
    ds.Append();
    seqF->SetAsInteger(i);
    kF->SetAsInteger(k);
    ds.Post();
    model.emplace_back(k, i);
    bm.push_back(ds.GetBookmark());
  }
  // A whole stretch of keys goes, backwards, so leaves and nodes are emptied
  // from their ends and from their first entries.
  for (ds.Last(); !ds.Bof();) {
    if (kF->AsInteger() >= 1000 && kF->AsInteger() < 4000) {
      ds.Delete();  // goes to the row after it, already kept
    }
    ds.Prior();
  }
  std::erase_if(model, [](const auto& m) { return m.first >= 1000 && m.first < 4000; });
  for (int i = 0; i < 3000; ++i) {
    // victim refers into model. The loop below changes only .first and never resizes model, so
    // victim.second stays valid.
    const auto& victim = model[rng() % model.size()];
    ds.GotoBookmark(bm[size_t(victim.second)]);
    int k = int(rng() % 6000);
    ds.Edit();
    kF->SetAsInteger(k);
    ds.Post();
    for (auto& m : model)
      if (m.second == victim.second) m.first = k;
  }
  // Edited rows are expected among equal keys by their original SEQ, not at the end of the run.
  std::stable_sort(model.begin(), model.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  std::vector<std::pair<int, int>> got;
  for (ds.First(); !ds.Eof(); ds.Next()) got.emplace_back(kF->AsInteger(), seqF->AsInteger());
  ASSERT_EQ(got, model);
  EXPECT_EQ(ds.RecordCount(), int(model.size()));
  for (int probe = 0; probe < 50; ++probe) {  // RecNo computed from a fresh position
    size_t at = rng() % model.size();
    ds.GotoBookmark(bm[size_t(model[at].second)]);
    // RecNo is 1-based: the row at sorted position `at` must report at + 1.
    EXPECT_EQ(ds.RecNo(), int(at) + 1);
  }
}

// Large enough that appends are placed in batches: each kind of read right
// after an append must already see it.
TEST(CdsIndexLarge, ReadsRightAfterAppendsSeeThemInALargeTable) {
  TnClientDataSet ds;
  ds.FieldDefs().Add("SEQ", TFieldType::ftInteger);
  ds.FieldDefs().Add("K", TFieldType::ftInteger);
  ds.CreateDataSet();
  ds.SetIndexFieldNames("K");
  auto* seqF = ds.FieldByName("SEQ");
  auto* kF = ds.FieldByName("K");
  std::mt19937 rng(11);
  std::vector<std::pair<int, int>> model;  // (K, SEQ)
  // Expected 1-based RecNo: 1 plus the number of smaller (K, SEQ) pairs. SEQ makes each pair
  // unique. This costs O(n), so it runs only every 20011 rows.
  auto rankOf = [&](std::pair<int, int> row) {
    return 1 + std::count_if(model.begin(), model.end(), [&](const auto& m) { return m < row; });
  };
  // Only the first matching branch runs. For example, i = 0 takes the FindKey branch, never the
  // edit branch.
  for (int i = 0; i < 300000; ++i) {
    int k = int(rng() % 50000);
    ds.Append();
    seqF->SetAsInteger(i);
    kF->SetAsInteger(k);
    ds.Post();
    model.emplace_back(k, i);
    if (i % 37 == 0) {  // longer than a batch between two reads
      // FindKey lands on the first row with key k, which may be an earlier row. So only K is
      // checked, not SEQ.
      ASSERT_TRUE(ds.FindKey({k})) << i;
      ASSERT_EQ(kF->AsInteger(), k);
    } else if (i % 499 == 0) {  // the posted row moves to another key
      ds.Edit();
      kF->SetAsInteger(k + 1);
      ds.Post();
      model.back().first = k + 1;
      // After Post the cursor stays on the edited row, now at its new key.
      ASSERT_EQ(seqF->AsInteger(), i);
    } else if (i % 997 == 0) {
      // Deletes the row just posted, which is the last element of model.
      ds.Delete();
      model.pop_back();
    } else if (i % 20011 == 0) {
      ASSERT_EQ(ds.RecNo(), rankOf(model.back())) << i;
    }
  }
  // A plain sort suffices: SEQ makes every pair distinct.
  std::sort(model.begin(), model.end());
  std::vector<std::pair<int, int>> got;
  got.reserve(model.size());
  for (ds.First(); !ds.Eof(); ds.Next()) got.emplace_back(kF->AsInteger(), seqF->AsInteger());
  ASSERT_EQ(got, model);
  EXPECT_EQ(ds.RecordCount(), int(model.size()));
  // Key 99999 is above any stored key (at most 49999 + 1), so this row must come last.
  ds.Append();
  seqF->SetAsInteger(-1);
  kF->SetAsInteger(99999);
  ds.Post();
  ds.Last();
  EXPECT_EQ(seqF->AsInteger(), -1);
}

// Keys far from evenly spread over many leaves: dense runs, repeats across
// leaf ends, sparse large values and negatives. Every key is found on its
// first row, and keys between them are not found.
TEST(CdsIndexLarge, FindKeyOnUnevenKeysFindsTheFirstRowOfEach) {
  TnClientDataSet ds;
  ds.FieldDefs().Add("SEQ", TFieldType::ftInteger);
  ds.FieldDefs().Add("K", TFieldType::ftLargeint);
  ds.CreateDataSet();
  std::vector<long long> keys;
  for (long long i = 0; i < 3000; ++i) keys.push_back(i);                   // dense
  for (int i = 0; i < 700; ++i) keys.push_back(5000);                       // one key over several leaves
  // 39^6 = 3,518,743,761, past the 32-bit range, which is why K is ftLargeint.
  for (long long i = 1; i < 40; ++i) keys.push_back(i * i * i * i * i * i);  // sparse, up to 4e9
  for (long long i = 1; i < 500; ++i) keys.push_back(-i * 1000003);         // negatives
  std::shuffle(keys.begin(), keys.end(), std::mt19937(17));
  // emplace keeps the first insertion, so for key 5000, repeated 700 times, only the smallest SEQ
  // is stored.
  std::map<long long, int> first;  // key -> SEQ of its first row
  for (size_t i = 0; i < keys.size(); ++i) {
    ds.Append();
    ds.FieldByName("SEQ")->SetAsInteger(int(i));
    ds.FieldByName("K")->SetValue(Variant(keys[i]));
    ds.Post();
    first.emplace(keys[i], int(i));
  }
  // The index is set after loading, so it is built from the whole table at once.
  ds.SetIndexFieldNames("K");
  for (auto [k, seq] : first) {
    ASSERT_TRUE(ds.FindKey({Variant(k)})) << k;
    ASSERT_EQ(ds.FieldByName("SEQ")->AsInteger(), seq) << k;
  }
  // Each miss is one past or one before a stored key or run. 250047 (63^3) is no sixth power and
  // lies above the dense run. 4e9 exceeds 39^6, and -1000004 sits one below -1000003.
  for (long long k : {-1LL, 3000LL, 4999LL, 5001LL, 63LL * 63 * 63, 4000000000LL, -1000004LL})
    EXPECT_FALSE(ds.FindKey({Variant(k)})) << k;
}

TEST(CdsIndexText, PortugueseOrderNotByteOrder) {
  TnClientDataSet ds;
  ds.FieldDefs().Add("NOME", TFieldType::ftString, 20);
  ds.CreateDataSet();
  for (const char* n : {"Zuleica", "beatriz", "Ébano", "cada", "Beatriz", "caça", "Álvaro", "abacaxi", "Caça"}) {
    ds.Append();
    ds.FieldByName("NOME")->SetAsString(n);
    ds.Post();
  }
  // "nome" resolves the field NOME: index field names are matched without case.
  ds.SetIndexFieldNames("nome");
  std::vector<std::string> got;
  for (ds.First(); !ds.Eof(); ds.Next()) got.push_back(ds.FieldByName("NOME")->AsString());
  // Accents and case only break ties (lower case first); "ç" sorts with "c".
  EXPECT_EQ(got, (std::vector<std::string>{"abacaxi", "Álvaro", "beatriz", "Beatriz", "caça", "Caça", "cada",
                                           "Ébano", "Zuleica"}));
  EXPECT_TRUE(ds.FindKey({"Caça"}));
  // "Caça" is sixth in the expected list above.
  EXPECT_EQ(ds.RecNo(), 6);
  EXPECT_FALSE(ds.FindKey({"caca"}));  // accents are part of the key
}

// Every test here works on the compound index ESCRIT;IMOVEL;EVENTO.
class CdsKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ds.FieldDefs().Add("ESCRIT", TFieldType::ftInteger);
    ds.FieldDefs().Add("IMOVEL", TFieldType::ftInteger);
    ds.FieldDefs().Add("EVENTO", TFieldType::ftInteger);
    ds.FieldDefs().Add("VALOR", TFieldType::ftCurrency);
    ds.CreateDataSet();
    ds.SetIndexFieldNames("ESCRIT;IMOVEL;EVENTO");
  }
  void Add(int e, int i, int ev, double v) {
    ds.Append();
    ds.FieldByName("ESCRIT")->SetAsInteger(e);
    ds.FieldByName("IMOVEL")->SetAsInteger(i);
    ds.FieldByName("EVENTO")->SetAsInteger(ev);
    ds.FieldByName("VALOR")->SetAsFloat(v);
    ds.Post();
  }
  std::vector<int> Events() {
    std::vector<int> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName("EVENTO")->AsInteger());
    return out;
  }
  TnClientDataSet ds;
};

TEST_F(CdsKeys, FindKeySeesRowsAppendedInAnyOrder) {
  std::vector<int> codes(4000);
  for (int i = 0; i < 4000; ++i) codes[size_t(i)] = i * 3;
  std::shuffle(codes.begin(), codes.end(), std::mt19937(3));
  for (int c : codes) {
    // Accumulate-or-insert, the way totals tables are filled.
    if (ds.FindKey({1, c % 7, c})) {
      ds.Edit();
      ds.FieldByName("VALOR")->SetAsCurrency(ds.FieldByName("VALOR")->AsCurrency() + rtl::Currency::FromUnits(1));
      ds.Post();
    } else {
      Add(1, c % 7, c, 1);
    }
    // The row just added or edited must be found at once, with no rebuild in between.
    ASSERT_TRUE(ds.FindKey({1, c % 7, c}));
  }
  EXPECT_EQ(ds.RecordCount(), 4000);
  // Stored codes are the multiples of 3 up to 11997. Probes every 97 hit both present and absent
  // codes.
  for (int c = 0; c < 12000; c += 97) EXPECT_EQ(ds.FindKey({1, c % 7, c}), c % 3 == 0) << c;
}

TEST_F(CdsKeys, FindKeyOnLeadingPartFindsFirstOfEqualKeys) {
  Add(1, 10, 5, 1);
  Add(1, 20, 1, 2);
  Add(1, 10, 2, 3);
  Add(1, 10, 2, 4);  // same key as the row before: keeps insertion order
  Add(2, 10, 1, 5);
  // Two values match the leading ESCRIT;IMOVEL. Among (1,10,*) the first in index order is EVENTO
  // 2 with VALOR 3; EVENTO 5 sorts after it.
  ASSERT_TRUE(ds.FindKey({1, 10}));
  EXPECT_EQ(ds.FieldByName("VALOR")->AsFloat(), 3);
  ds.Next();
  EXPECT_EQ(ds.FieldByName("VALOR")->AsFloat(), 4);
  ASSERT_TRUE(ds.FindKey({"2"}));  // text converted to the key field's type
  EXPECT_EQ(ds.FieldByName("VALOR")->AsFloat(), 5);
  EXPECT_FALSE(ds.FindKey({3}));
  EXPECT_EQ(ds.FieldByName("VALOR")->AsFloat(), 5);  // not found: stays
  // Text that does not convert to the integer key field raises EConvertError.
  EXPECT_THROW(ds.FindKey({"dois"}), rtl::EConvertError);
  try {
    ds.FindKey({1, 2, 3, 4});
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Foram dados 4 valores de chave para um índice de 3 campos.");
  }
  ds.SetIndexFieldNames("");
  try {
    ds.FindKey({1});
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Nenhum índice definido no conjunto de dados para a busca por chave.");
  }
}

TEST_F(CdsKeys, RangeOnLeadingPartAndCancel) {
  Add(1, 10, 3, 0);
  Add(1, 20, 1, 0);
  Add(2, 10, 9, 0);
  Add(1, 10, 1, 0);
  Add(1, 15, 7, 0);
  // Both bounds cover the leading two fields inclusively, so every (1,10,*) row is in range.
  ds.SetRange({1, 10}, {1, 10});
  EXPECT_EQ(Events(), (std::vector<int>{1, 3}));
  EXPECT_EQ(ds.RecordCount(), 2);
  Add(1, 10, 2, 0);  // appended inside the range: visible
  Add(1, 11, 0, 0);  // outside: not visible
  EXPECT_EQ(Events(), (std::vector<int>{1, 2, 3}));
  // (1,20) exists but lies outside the range.
  EXPECT_FALSE(ds.FindKey({1, 20}));  // searches stay inside the range
  ds.SetRange({1, 10}, {1, 15});
  // The range widens to (1,11,0) and (1,15,7), which sort after the (1,10,*) rows.
  EXPECT_EQ(Events(), (std::vector<int>{1, 2, 3, 0, 7}));
  ds.Last();
  // RecNo counts within the range: 5 rows.
  EXPECT_EQ(ds.RecNo(), 5);
  ds.SetRange({1}, {1});
  // Six of the seven rows have ESCRIT 1.
  EXPECT_EQ(ds.RecordCount(), 6);
  ds.SetRange({5}, {6});
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_TRUE(ds.Eof());
  ds.CancelRange();
  EXPECT_EQ(ds.RecordCount(), 7);
}

TEST_F(CdsKeys, BookmarksSurviveIndexChangesAndFailOnDeletedRows) {
  Add(1, 30, 1, 0);
  Add(1, 10, 2, 0);
  Add(1, 20, 3, 0);
  // The bookmark is taken on the row (1,30,1).
  ASSERT_TRUE(ds.FindKey({1, 30}));
  data::TBookmark bm = ds.GetBookmark();
  ds.SetIndexFieldNames("EVENTO");
  ds.First();
  ds.GotoBookmark(bm);
  EXPECT_EQ(ds.FieldByName("IMOVEL")->AsInteger(), 30);
  // Under the EVENTO index, EVENTO 1 sorts first, so the same row now has RecNo 1.
  EXPECT_EQ(ds.RecNo(), 1);
  ds.Delete();
  EXPECT_FALSE(ds.BookmarkValid(bm));
  try {
    ds.GotoBookmark(bm);
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Registro não encontrado: o marcador não é mais válido.");
  }
}

TEST(CdsIndexErrors, UnknownOrBlobFieldsAndIndexSetBeforeCreate) {
  TnClientDataSet ds;
  ds.FieldDefs().Add("A", TFieldType::ftInteger);
  ds.FieldDefs().Add("FOTO", TFieldType::ftBlob);
  ds.SetIndexFieldNames("A;");  // applied by CreateDataSet
  ds.CreateDataSet();
  for (int v : {3, 1, 2}) {
    ds.Append();
    ds.FieldByName("A")->SetAsInteger(v);
    ds.Post();
  }
  ds.First();
  // The index on A applies to the appended rows, so 1 comes first.
  EXPECT_EQ(ds.FieldByName("A")->AsInteger(), 1);
  try {
    ds.SetIndexFieldNames("A;NOPE");
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Campo 'NOPE' não encontrado.");
  }
  EXPECT_EQ(ds.GetIndexFieldNames(), "A;");  // the old index stays
  try {
    // Blob fields are refused as index fields.
    ds.SetIndexFieldNames("FOTO");
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Campo 'FOTO' não pode ser usado em índice.");
  }
}

}  // namespace
