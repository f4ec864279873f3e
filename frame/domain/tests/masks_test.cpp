/*
 * Table tests for the two mask formatters: each row gives a kind, an input text and the exact text
 * expected back, and input the mask does not fit comes back unchanged instead of failing.
 */
#include "domain/masks.h"

#include <gtest/gtest.h>

namespace {

// One table row: tipo picks the mask, numero is the text as typed or stored, esperado the whole
// expected result.
struct Caso {
  int tipo;
  const char* numero;
  const char* esperado;
};

// Kind 0 turns 11 digits into 3.3.3-2 and kind 1 turns 14 into 2.3.3/4-2; leading zeros count,
// outer spaces drop, and a wrong count, a letter or another kind keeps the text.
TEST(FormatarInscrFederal, Table) {
  const Caso casos[] = {
      {0, "12345678909", "123.456.789-09"},
      {0, "00012345678", "000.123.456-78"},
      {0, "123.456.789-09", "123.456.789-09"},  // stored masked: same text again
      {0, " 12345678909 ", "123.456.789-09"},
      {1, "12345678000195", "12.345.678/0001-95"},
      {1, "12.345.678/0001-95", "12.345.678/0001-95"},
      // the mask does not fit: the text comes back as given
      {0, "1234567890", "1234567890"},
      {0, "12345678000195", "12345678000195"},
      {1, "12345678909", "12345678909"},
      {1, "123.456.789-09", "123.456.789-09"},
      {1, "12.345.678/0001-9", "12.345.678/0001-9"},
      {1, "12345678A00195", "12345678A00195"},
      {0, "Não informado", "Não informado"},
      {0, "", ""},
      {2, "12345678909", "12345678909"},
      {-1, "12345678000195", "12345678000195"},
  };
  // The kind and input are streamed so a failure names its row.
  for (const auto& c : casos)
    EXPECT_EQ(domain::FormatarInscrFederal(c.tipo, c.numero), c.esperado) << c.tipo << " " << c.numero;
}

// Kind 1 turns 10 digits into (2) 4-4 and 11 into (2) 5-4, ignoring spaces and dots; other counts,
// words or kinds keep the text.
TEST(SetMascaraTelefone, Table) {
  const Caso casos[] = {
      {1, "1133334444", "(11) 3333-4444"},
      {1, "11987654321", "(11) 98765-4321"},
      {1, "(11) 3333-4444", "(11) 3333-4444"},
      {1, "11 98765 4321", "(11) 98765-4321"},
      {1, "11.3333.4444", "(11) 3333-4444"},
      // the mask does not fit: the text comes back as given, never an error
      {1, "33334444", "33334444"},
      {1, "119876543210", "119876543210"},
      {1, "+55 11 3333-4444", "+55 11 3333-4444"},
      {1, "ramal 1133334444", "ramal 1133334444"},
      {1, "Não tem", "Não tem"},
      {1, "", ""},
      {0, "1133334444", "1133334444"},
      {2, "11987654321", "11987654321"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(domain::SetMascaraTelefone(c.tipo, c.numero), c.esperado) << c.tipo << " " << c.numero;
}

}  // namespace
