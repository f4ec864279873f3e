// Work tables: field types, editing states and the structure's lifetime.
#include <gtest/gtest.h>

#include "data/client_dataset.h"

namespace {

using data::TDataSetState;
using data::TFieldType;
using data::TnClientDataSet;
using rtl::Variant;

// Each case writes a Variant, then checks the text AsString gives and the Variant kind read back.
TEST(CdsFieldTypes, EveryTypeStoresConvertsAndReadsBack) {
  struct Case {
    const char* name;
    TFieldType type;
    int size;
    Variant in;
    const char* asString;
    Variant::Kind kind;
  };
  // Values are converted to the field's type on write: "42" becomes an integer, 17 becomes text,
  // and 1.005 is rounded to 2 decimals. Decimal text uses a comma.
  const Case cases[] = {
      {"I", TFieldType::ftInteger, 0, Variant("42"), "42", Variant::Kind::Integer},
      {"F", TFieldType::ftFloat, 0, Variant(2.5), "2,5", Variant::Kind::Double},
      {"C", TFieldType::ftCurrency, 0, Variant(1234.5678), "1234,5678", Variant::Kind::Currency},
      {"B", TFieldType::ftFMTBcd, 2, Variant(1.005), "1,01", Variant::Kind::Currency},
      {"S", TFieldType::ftString, 10, Variant(17), "17", Variant::Kind::String},
      {"D", TFieldType::ftDate, 0, Variant(rtl::EncodeDate(2024, 2, 29) + 0.75), "29/02/2024", Variant::Kind::Date},
      {"DT", TFieldType::ftDateTime, 0, Variant("31/01/2024 13:45"), "31/01/2024 13:45:00", Variant::Kind::Date},
      {"BL", TFieldType::ftBlob, 0, Variant("\x01\x02zz"), "\x01\x02zz", Variant::Kind::Bytes},
      {"M", TFieldType::ftMemo, 0, Variant("linha 1\r\nlinha 2 çã"), "linha 1\r\nlinha 2 çã", Variant::Kind::String},
      {"L", TFieldType::ftBoolean, 0, Variant("True"), "True", Variant::Kind::Boolean},
  };
  TnClientDataSet ds;
  // A size of 0 is passed for types that take none.
  for (const auto& c : cases) ds.FieldDefs().Add(c.name, c.type, c.size);
  ds.CreateDataSet();
  ds.Append();
  for (const auto& c : cases) ds.FieldByName(c.name)->SetValue(c.in);
  ds.Post();
  ds.Append();  // second row: every field left Null
  ds.Post();

  ds.First();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ds.FieldByName(c.name)->AsString(), c.asString);
    EXPECT_EQ(ds.FieldByName(c.name)->Value().kind(), c.kind);
  }
  // Currency keeps four decimals, so 10100 units is 1,0100, the rounded 1,01.
  EXPECT_EQ(ds.FieldByName("B")->AsCurrency(), rtl::Currency::FromUnits(10100));  // exact, 2 decimals kept
  EXPECT_EQ(ds.FieldByName("D")->AsDateTime(), rtl::EncodeDate(2024, 2, 29));     // time dropped
  ds.Next();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ds.FieldByName(c.name)->IsNull());
    // Null reads as empty text from every type.
    EXPECT_EQ(ds.FieldByName(c.name)->AsString(), "");
  }
  // A Null integer reads as 0.
  EXPECT_EQ(ds.FieldByName("I")->AsInteger(), 0);
}

TEST(CdsFieldTypes, EmptyTextClearsNonTextFieldsButStaysTextInStrings) {
  TnClientDataSet ds;
  ds.FieldDefs().Add("N", TFieldType::ftInteger, 0);
  ds.FieldDefs().Add("S", TFieldType::ftString, 5);
  ds.CreateDataSet();
  ds.Append();
  // Empty text makes the integer field Null, while the string field keeps empty, non-Null text.
  ds.FieldByName("N")->SetAsString("");
  ds.FieldByName("S")->SetAsString("");
  ds.Post();
  EXPECT_TRUE(ds.FieldByName("N")->IsNull());
  EXPECT_FALSE(ds.FieldByName("S")->IsNull());
  // Text that is not a number raises EConvertError on an integer field.
  EXPECT_THROW(
      {
        ds.Edit();
        ds.FieldByName("N")->SetAsString("doze");
      },
      rtl::EConvertError);
}

TEST(CdsFieldTypes, StringFieldCutsToItsSizeInCharacters) {
  // The size of 5 counts characters, not bytes.
  const std::pair<const char*, const char*> cases[] = {
      {"Conceição", "Conce"},
      {"ÁÉÍÓÚ", "ÁÉÍÓÚ"},      // 5 characters, 10 bytes: kept whole
      {"çãõéêâ", "çãõéê"},      // cut between characters, never inside one
      {"abc", "abc"},
  };
  TnClientDataSet ds;
  ds.FieldDefs().Add("NOME", TFieldType::ftString, 5);
  ds.CreateDataSet();
  for (const auto& [in, out] : cases) {
    ds.Append();
    ds.FieldByName("NOME")->SetAsString(in);
    ds.Post();
    // After Post the cursor stays on the appended row, so this reads back what was stored.
    EXPECT_EQ(ds.FieldByName("NOME")->AsString(), out) << in;
  }
}

TEST(CdsEditing, WritesOutsideAppendOrEditRaise) {
  TnClientDataSet ds;
  ds.FieldDefs().Add("A", TFieldType::ftInteger);
  ds.CreateDataSet();
  try {
    ds.FieldByName("A")->SetAsInteger(1);
    FAIL() << "write in browse state accepted";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Não é possível alterar o campo 'A': o conjunto de dados não está em inclusão ou edição.");
  }
  try {
    ds.Edit();
    FAIL() << "edit of an empty table accepted";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Não há registro para editar: o conjunto de dados está vazio.");
  }
  try {
    ds.FieldByName("X");
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Campo 'X' não encontrado.");
  }
}

class CdsRows : public ::testing::Test {
 protected:
  void SetUp() override {
    ds.FieldDefs().Add("K", TFieldType::ftInteger);
    ds.FieldDefs().Add("V", TFieldType::ftString, 20);
    ds.CreateDataSet();
  }
  void Add(int k, const char* v) {
    ds.Append();
    ds.FieldByName("K")->SetAsInteger(k);
    ds.FieldByName("V")->SetAsString(v);
    ds.Post();
  }
  std::vector<int> Keys() {
    std::vector<int> out;
    for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName("K")->AsInteger());
    return out;
  }
  TnClientDataSet ds;
};

TEST_F(CdsRows, AppendEditCancelAndDelete) {
  Add(1, "um");
  Add(2, "dois");
  Add(3, "três");
  EXPECT_EQ(Keys(), (std::vector<int>{1, 2, 3}));

  ds.First();
  ds.Edit();
  ds.FieldByName("V")->SetAsString("UM");
  EXPECT_EQ(ds.FieldByName("V")->AsString(), "UM");  // the pending value is what reads
  ds.Cancel();
  EXPECT_EQ(ds.FieldByName("V")->AsString(), "um");

  ds.Append();
  ds.FieldByName("K")->SetAsInteger(9);
  // Cancel during Append discards the new row, so the count stays 3.
  ds.Cancel();
  EXPECT_EQ(ds.RecordCount(), 3);

  ds.First();
  ds.Next();
  ds.Delete();  // middle row: goes to the next one
  EXPECT_EQ(ds.FieldByName("K")->AsInteger(), 3);
  EXPECT_FALSE(ds.Eof());
  ds.Delete();  // last row: goes back to the new last one, at the end
  EXPECT_EQ(ds.FieldByName("K")->AsInteger(), 1);
  // Eof is set while the cursor still sits on row 1.
  EXPECT_TRUE(ds.Eof());
  ds.Delete();
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_TRUE(ds.Eof() && ds.Bof());
  // With no rows left, fields read as Null.
  EXPECT_TRUE(ds.FieldByName("K")->IsNull());
}

TEST_F(CdsRows, MovingWhileAppendingOrEditingPostsFirst) {
  Add(1, "a");
  ds.Append();
  ds.FieldByName("K")->SetAsInteger(2);
  ds.First();  // posts the pending row
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Keys(), (std::vector<int>{1, 2}));

  ds.First();
  ds.Edit();
  ds.FieldByName("V")->SetAsString("editado");
  // Moving posts the pending edit, the same as First does during Append.
  ds.Next();
  ds.First();
  EXPECT_EQ(ds.FieldByName("V")->AsString(), "editado");
}

TEST_F(CdsRows, DeleteLoopVisitsEveryRowOnce) {
  for (int i = 1; i <= 10; ++i) Add(i, "x");
  std::vector<int> seen;
  ds.First();
  // Delete already moves to the next row, so Next runs only when the row is kept. This visits each
  // row once.
  while (!ds.Eof()) {
    int k = ds.FieldByName("K")->AsInteger();
    seen.push_back(k);
    if (k % 2 == 0)
      ds.Delete();
    else
      ds.Next();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(Keys(), (std::vector<int>{1, 3, 5, 7, 9}));
}

TEST_F(CdsRows, NavigationFlagsRecNoAndLast) {
  Add(1, "a");
  Add(2, "b");
  Add(3, "c");
  ds.First();
  EXPECT_TRUE(ds.Bof());
  EXPECT_FALSE(ds.Eof());
  EXPECT_EQ(ds.RecNo(), 1);
  ds.Next();
  ds.Next();
  EXPECT_EQ(ds.RecNo(), 3);
  ds.Next();
  EXPECT_TRUE(ds.Eof());
  // Next past the end sets Eof without leaving the last row.
  EXPECT_EQ(ds.FieldByName("K")->AsInteger(), 3);  // stays on the last row
  ds.Last();
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(ds.RecNo(), 3);
  std::vector<int> back;
  // Prior past the first row sets Bof and ends the walk.
  for (ds.Last(); !ds.Bof(); ds.Prior()) back.push_back(ds.FieldByName("K")->AsInteger());
  EXPECT_EQ(back, (std::vector<int>{3, 2, 1}));
}

TEST_F(CdsRows, EmptyAndRecreateKeepFieldObjects) {
  Add(1, "a");
  data::TField* k = ds.FieldByName("K");
  // Emptying keeps the field objects, so the pointer k stays usable.
  ds.EmptyDataSet();
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_EQ(ds.FieldByName("K"), k);
  Add(5, "b");
  ds.CreateDataSet();  // same definitions on an open table: only emptied
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_EQ(ds.FieldByName("K"), k);
  Add(7, "c");
  // k reads the current row: the row just added.
  EXPECT_EQ(k->AsInteger(), 7);
}

TEST(CdsStructure, EmptyingBeforeCreateAndDuplicateDefinitions) {
  TnClientDataSet ds;
  ds.EmptyDataSet();  // before CreateDataSet: nothing to remove
  EXPECT_FALSE(ds.Active());
  // The table is not active, so Append raises.
  EXPECT_THROW(ds.Append(), rtl::Exception);
  ds.FieldDefs().Add("CODIGO", TFieldType::ftInteger);
  try {
    // Duplicate field names are detected without case.
    ds.FieldDefs().Add("codigo", TFieldType::ftString, 10);
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Campo 'codigo' definido mais de uma vez.");
  }
}

TEST(CdsLoad, BulkLoadAndReloadKeepFieldsIndexAndMappedPointers) {
  TnClientDataSet ds;
  ds.BeginLoad();
  // DefineField returns the field object, which stays the same across reloads. LoadRow values
  // follow the definition order.
  data::TField* code = ds.DefineField("CODIGO", TFieldType::ftInteger, 0, 0);
  ds.DefineField("VALOR", TFieldType::ftFMTBcd, 18, 2);
  ds.LoadRow({Variant(3), Variant(rtl::Currency::FromUnits(15000))});
  ds.LoadRow({Variant(1), Variant()});
  ds.EndLoad();
  EXPECT_EQ(code->AsInteger(), 3);  // first row in fetch order
  ds.SetIndexFieldNames("CODIGO");
  ds.First();
  EXPECT_EQ(code->AsInteger(), 1);

  // A reload keeps the fields and the index and replaces only the rows.
  ds.BeginReload();
  ds.LoadRow({Variant(9), Variant()});
  ds.LoadRow({Variant(4), Variant()});
  ds.EndLoad();
  EXPECT_EQ(ds.FieldByName("CODIGO"), code);
  EXPECT_EQ(ds.GetIndexFieldNames(), "CODIGO");
  EXPECT_EQ(code->AsInteger(), 4);  // index order kept
  EXPECT_EQ(ds.RecordCount(), 2);

  ds.BeginReload();
  try {
    // A row must give one value per defined field.
    ds.LoadRow({Variant(1)});
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "Linha com 1 valores para 2 campos.");
  }
}

}  // namespace
