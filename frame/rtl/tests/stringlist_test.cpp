/*
 * Tests TStringList: indexed editing with a per-item integer tag, search whose case sensitivity
 * SetCaseSensitive toggles, bounds errors, splitting into lines or by a delimiter and joining
 * back, and a stable sort in Portuguese order.
 */
#include <gtest/gtest.h>

#include "rtl/rtl.h"

using namespace rtl;

namespace {
// Builds a vector<String> from literals, to compare against ToVector.
std::vector<String> V(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }
}  // namespace

TEST(StringList, EditAndFind) {
  TStringList l;
  // Add returns the new item's index. The second argument is the item's tag, and it moves with the
  // item when the list is edited.
  EXPECT_EQ(l.Add("ação", 7), 0);
  EXPECT_EQ(l.Add("Beta"), 1);
  l.Insert(0, "zero");
  // Inserting at Count (3 here) appends to the list.
  l.Insert(3, "fim");
  EXPECT_EQ(l.ToVector(), V({"zero", "ação", "Beta", "fim"}));
  EXPECT_EQ(l.Tag(1), 7);
  l[3] = "último";
  EXPECT_EQ(l[3], "último");

  EXPECT_EQ(l.IndexOf("AÇÃO"), -1);
  l.SetCaseSensitive(false);
  // Case-insensitive search also folds accented letters: AÇÃO finds ação.
  EXPECT_EQ(l.IndexOf("AÇÃO"), 1);
  EXPECT_EQ(l.IndexOf("beta"), 2);
  EXPECT_EQ(l.IndexOf("nada"), -1);

  l.Delete(0);
  EXPECT_EQ(l.ToVector(), V({"ação", "Beta", "último"}));
  try {
    l.Delete(5);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Índice da lista fora dos limites (5)");
  }
  // A negative index raises, as an index past the end does.
  EXPECT_THROW(l.Insert(-1, "x"), Exception);
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, TextAndDelimitedText) {
  TStringList l;
  // Lines split on LF or CRLF, and one trailing break adds no empty line. Text ends every line
  // with CRLF.
  l.SetText("linha 1\r\nlinha ç\nlinha 3\r\n");
  EXPECT_EQ(l.ToVector(), V({"linha 1", "linha ç", "linha 3"}));
  EXPECT_EQ(l.Text(), "linha 1\r\nlinha ç\r\nlinha 3\r\n");
  l.SetText("a\n\nb");
  EXPECT_EQ(l.ToVector(), V({"a", "", "b"}));
  l.SetText("");
  EXPECT_EQ(l.Count(), 0);

  l.SetDelimitedText("1;2;;São Paulo", ';');
  EXPECT_EQ(l.ToVector(), V({"1", "2", "", "São Paulo"}));
  EXPECT_EQ(l.DelimitedText('|'), "1|2||São Paulo");
  // The default delimiter is a comma, and blanks stay inside items.
  l.SetDelimitedText("a b,c");
  EXPECT_EQ(l.ToVector(), V({"a b", "c"}));
  l.SetDelimitedText("");
  EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, SortsInPortugueseOrderKeepingEqualTexts) {
  TStringList l;
  for (const char* s : {"Zé", "ábaco", "banana", "Água", "abacaxi", "acaso", "ação"}) l.Add(s);
  l.Add("banana", 2);
  // Equal texts keep insertion order: the banana with tag 0 stays ahead of the one with tag 2.
  // Accents and case sort after the base letters.
  l.Sort();
  EXPECT_EQ(l.ToVector(), V({"abacaxi", "ábaco", "ação", "acaso", "Água", "banana", "banana", "Zé"}));
  EXPECT_EQ(l.Tag(5), 0);
  EXPECT_EQ(l.Tag(6), 2);
}
