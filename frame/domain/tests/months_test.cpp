#include "domain/months.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "data/sql.h"
#include "testdb.h"

namespace {

using rtl::EncodeDate;
using rtl::EncodeTime;

TEST(MonthsBetween, CountsBothEndMonths) {
  struct Caso {
    rtl::TDateTime inicial, final;
    int meses;
  } casos[] = {
      {EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 1), 1},
      {EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31), 1},
      {EncodeDate(2026, 1, 31), EncodeDate(2026, 2, 1), 2},
      {EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 1), 3},
      {EncodeDate(2026, 1, 15), EncodeDate(2026, 3, 10), 3},
      {EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 1), 12},
      {EncodeDate(2025, 11, 1), EncodeDate(2026, 2, 28), 4},
      {EncodeDate(2024, 2, 29), EncodeDate(2025, 2, 28), 13},
      // the time of day does not move a date into another month
      {EncodeDate(2026, 1, 31) + EncodeTime(23, 59, 59, 999).value, EncodeDate(2026, 1, 31), 1},
      // a final month before the initial one: no month to generate
      {EncodeDate(2026, 3, 1), EncodeDate(2026, 2, 1), 0},
      {EncodeDate(2026, 12, 1), EncodeDate(2026, 1, 1), -10},
      {EncodeDate(2027, 1, 1), EncodeDate(2026, 12, 31), 0},
      // a blank competence reads as the null date, December 1899
      {rtl::TDateTime(0), EncodeDate(1900, 1, 15), 2},
  };
  for (const auto& c : casos)
    EXPECT_EQ(domain::MonthsBetween(c.inicial, c.final), c.meses)
        << rtl::DateToStr(c.inicial) << " .. " << rtl::DateToStr(c.final);
}

// ------------------------------------------------------------ month walks

// The months a walk hands out, as "mm/yyyy".
using Meses = std::vector<std::string>;

class MesesComDadosTest : public ::testing::Test {
 protected:
  // Office 1: a lease from 10/02/2026 terminated on 20/04/2026, a stored
  // charge in 06/2026, a posting from 03/2026 to 07/2026. Office 2: a
  // contract without lease versions (before any month) still active, an
  // open posting. Office 3: a terminated contract without DTBAIXA (in force
  // in no month). Office 4: nothing.
  MesesComDadosTest()
      : db_(rrtest::Escritorios({{1, "Um"}, {2, "Dois"}, {3, "Três"}, {4, "Quatro"}}) +
            rrtest::Pessoas({{201, "Inquilino"}}) + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (30, 'Condomínio', 1, 1);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (2, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (3, 500);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO, DTBAIXA)
  VALUES (1, 1, 500, 201, 1, '2026-04-20');
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTCONTRATOINI)
  VALUES (1, 1, 1, '2026-02-10');
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO)
  VALUES (1, 1, 500, 30, '2026-06-01', 10);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, DTINICIO, DTFIM, VLREVENTO)
  VALUES (1, 500, 1, 0, '2026-03-15', '2026-07-31', 10);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO)
  VALUES (2, 1, 500, 201, 0);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, DTINICIO, DTFIM, VLREVENTO)
  VALUES (2, 500, 1, 0, '2026-03-01', NULL, 10);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO)
  VALUES (3, 1, 500, 201, 1);
)"),
        session_(db_.Path()),
        current_(&session_) {}

  template <class Walk>
  static Meses Walked(Walk walk, int escrit, const char* inicial, const char* final) {
    Meses out;
    const rtl::TDateTime de = rtl::StrToDate(inicial);
    walk(escrit, de, domain::MonthsBetween(de, rtl::StrToDate(final)),
         [&out](rtl::TDateTime mes) { out.push_back(rtl::FormatDateTime("mm/yyyy", mes)); });
    return out;
  }

  TestDatabase db_;
  data::TSession session_;
  data::TCurrentSession current_;
};

TEST_F(MesesComDadosTest, AWalkSkipsTheMonthsBeforeAndAfterTheOfficesData) {
  const auto recibos = domain::ParaCadaMesComRecibos;
  const auto lctoFixo = domain::ParaCadaMesComLctoFixo;
  // From the lease's start to the stored charge; the postings alone for
  // the fixed postings.
  EXPECT_EQ(Walked(recibos, 1, "01/01/0001", "31/12/9999"),
            (Meses{"02/2026", "03/2026", "04/2026", "05/2026", "06/2026", "07/2026"}));
  EXPECT_EQ(Walked(lctoFixo, 1, "01/01/0001", "31/12/9999"),
            (Meses{"03/2026", "04/2026", "05/2026", "06/2026", "07/2026"}));
  // The span asked for still bounds the walk; a span without data walks
  // nothing.
  EXPECT_EQ(Walked(recibos, 1, "15/04/2026", "10/05/2026"), (Meses{"04/2026", "05/2026"}));
  EXPECT_EQ(Walked(recibos, 1, "01/01/0001", "31/01/2026"), Meses{});
  EXPECT_EQ(Walked(lctoFixo, 1, "01/08/2026", "31/12/9999"), Meses{});
  EXPECT_EQ(Walked(recibos, 1, "01/03/2026", "01/02/2026"), Meses{});
  // An active lease that began before any month, an open posting: every
  // month of the span.
  EXPECT_EQ(Walked(recibos, 2, "01/11/0049", "28/02/0050"), (Meses{"11/0049", "12/0049", "01/0050", "02/0050"}));
  EXPECT_EQ(Walked(lctoFixo, 2, "01/11/9999", "31/12/9999"), (Meses{"11/9999", "12/9999"}));
  EXPECT_EQ(Walked(lctoFixo, 2, "01/01/0001", "30/04/2026"), (Meses{"03/2026", "04/2026"}));
  // A terminated contract without an end, an office without data: nothing.
  EXPECT_EQ(Walked(recibos, 3, "01/01/0001", "31/12/9999"), Meses{});
  EXPECT_EQ(Walked(recibos, 4, "01/01/0001", "31/12/9999"), Meses{});
  EXPECT_EQ(Walked(lctoFixo, 4, "01/01/0001", "31/12/9999"), Meses{});
}

}  // namespace
