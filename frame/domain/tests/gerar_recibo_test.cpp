// The preview receipt generator on a fresh database of the real schema.
#include "domain/gerar_recibo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/sql.h"
#include "base_fixture.h"
#include "lcto_programado_fixture.h"
#include "vigencias_fixture.h"

namespace {

using domain::TArdelDPGerarRecibo;
using domain::TOperacao;
using domain::TTipoGrupoPessoa;
using rtl::EncodeDate;

// Office 1: rent event 10, fee event 20.
//   500: owners 101 (responsible) and 102 without shares; tenant 201; rent
//        1.000,00, bonus 100,00, fine 2 %, fee 8 %; due day 31, bonus day 5,
//        no fine day, payout day 15.
//   600: no owner; tenant 202; rent 500,00.
//   700: owners 103/104/105 with 33,33/33,33/33,34; tenant 203; rent 100,00,
//        fixed fee 10,00, fine 10 % and a contractual (termination) fine
//        of 300,00, which is no part of a monthly receipt.
std::string Fixture() {
  return rrtest::Escritorios({{1, "Escritório"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {103, "Três"}, {104, "Quatro"}, {105, "Cinco"},
                          {201, "Inquilino Júnior"}, {202, "Édson Araújo"}, {203, "Carla Dias"}}) +
         R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (10, 'Aluguel', 1, 1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (20, 'Taxa', 0, -1);
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN, CODIGOEVENTOPROP) VALUES (1, 20, 10);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 700);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 500, 102, 1, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 500, 101, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM)
  VALUES (1, 700, 103, 1, 1, 33.33);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM)
  VALUES (1, 700, 104, 1, 0, 33.33);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM)
  VALUES (1, 700, 105, 1, 0, 33.34);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 1, 500, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 2, 600, 202);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 3, 700, 203);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, VLRBONIFICACAO, PERCMULTA,
                             PERTAXADMIN) VALUES (1, 1, 1, 1000.00, 100.00, 2, 8);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL)
  VALUES (1, 2, 1, 500.00);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, VLRMULTACONTRATUAL,
                             PERCMULTA, VLRTAXADMIN) VALUES (1, 3, 1, 100.00, 300.00, 10, 10.00);
INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, DTVENCIMENTO, DTVENCBONIF, DTREPASSE)
  VALUES (1, 1, 31, 5, 15);
)";
}

// "event person group sign value" of each item of a receipt.
std::vector<std::string> Itens(const domain::TRecibo& r) {
  std::vector<std::string> out;
  for (const auto& i : r.Itens)
    out.push_back(std::to_string(i.CodigoEvento) + " " + std::to_string(i.CodigoPessoa) + " " +
                  std::to_string(int(i.TipoGrupoPessoa)) + " " + std::to_string(int(i.Operacao)) + " " +
                  rtl::FormatCurr("0.00", i.Valor));
  return out;
}

class GerarReciboTest : public ::testing::Test {
 protected:
  GerarReciboTest() : db_(Fixture()), session_(db_.Path()), current_(&session_) {}

  TestDatabase db_;
  data::TSession session_;
  data::TCurrentSession current_;
};

TEST_F(GerarReciboTest, BuildsTheRentFeeAndDatesOfEachActiveContract) {
  TArdelDPGerarRecibo gerador(true);
  gerador.SetCodigoEscritorio(1);
  gerador.SetCompetencia(EncodeDate(2026, 2, 20));
  gerador.GerarRecibo();
  const auto& recibos = gerador.Recibos();
  ASSERT_EQ(recibos.size(), 3u);

  const domain::TRecibo& r = *recibos[0];
  EXPECT_EQ(r.Competencia, EncodeDate(2026, 2, 1));
  EXPECT_EQ(r.Imovel().CodigoImovel, 500);
  ASSERT_EQ(r.Imovel().Proprietarios.size(), 2u);
  EXPECT_EQ(r.Imovel().Proprietarios[0].Nome, "Bruno Ávila");  // the responsible owner first
  ASSERT_NE(r.Imovel().getContrato(), nullptr);
  EXPECT_EQ(r.Imovel().getContrato()->NomeInquilino, "Inquilino Júnior");
  // Without shares the responsible owner takes the whole; the fee is 8 %.
  EXPECT_EQ(Itens(r), (std::vector<std::string>{"10 201 2 1 1000,00", "10 101 1 1 1000,00", "20 101 1 -1 80,00"}));
  EXPECT_EQ(r.Itens[0].Observacao, "Aluguel 02/2026");
  EXPECT_EQ(rtl::FormatCurr("0.00", r.getValorAluguel()), "1000,00");
  EXPECT_EQ(rtl::FormatCurr("0.00", r.getValorBonificado()), "900,00");
  EXPECT_EQ(rtl::FormatCurr("0.00", r.getValorMulta()), "1020,00");
  // Day 31 falls on the month's last day; no day number gives no date.
  EXPECT_EQ(r.getDataVencimento(), EncodeDate(2026, 2, 28));
  EXPECT_EQ(r.getDataVencimentoBonificado(), EncodeDate(2026, 2, 5));
  EXPECT_EQ(r.getDataVencimentoMulta(), rtl::TDateTime());
  EXPECT_EQ(r.getDataRepasse(), EncodeDate(2026, 2, 15));

  // No owner: the tenant's item only.
  EXPECT_EQ(Itens(*recibos[1]), (std::vector<std::string>{"10 202 2 1 500,00"}));
  // Shares cut to cents, the last owner taking the rest; the fine is the
  // late-payment percentage, never the contractual fine.
  EXPECT_EQ(Itens(*recibos[2]),
            (std::vector<std::string>{"10 203 2 1 100,00", "10 103 1 1 33,33", "10 104 1 1 33,33", "10 105 1 1 33,34",
                                      "20 103 1 -1 3,33", "20 104 1 -1 3,33", "20 105 1 -1 3,34"}));
  EXPECT_EQ(rtl::FormatCurr("0.00", recibos[2]->getValorMulta()), "110,00");
}

TEST_F(GerarReciboTest, RunsAccumulateUntilClearedAndFollowTheSelection) {
  TArdelDPGerarRecibo gerador(true);
  gerador.SetCodigoEscritorio(1);
  gerador.SetImoveis("600..700");
  for (int mes : {3, 4}) {
    gerador.SetCompetencia(EncodeDate(2026, mes, 1));
    gerador.GerarRecibo();
  }
  std::vector<std::string> recibos;
  for (const auto& r : gerador.Recibos())
    recibos.push_back(std::to_string(r->Imovel().CodigoImovel) + " " + rtl::FormatDateTime("mm/yyyy", r->Competencia));
  EXPECT_EQ(recibos, (std::vector<std::string>{"600 03/2026", "700 03/2026", "600 04/2026", "700 04/2026"}));

  gerador.LimparRecibos();
  EXPECT_TRUE(gerador.Recibos().empty());
  gerador.SetCodigoEscritorio(2);
  gerador.GerarRecibo();
  EXPECT_TRUE(gerador.Recibos().empty());

  gerador.SetImoveis("600 or 1=1");
  EXPECT_THROW(gerador.GerarRecibo(), rtl::Exception);
  EXPECT_TRUE(gerador.Recibos().empty());
}

// The owners of a month's receipt are those whose link is current in the
// month (lasted into it), whatever the BAIXA flag says: property 500's
// responsible owner 101, co-owner 102, February 2026.
TEST_F(GerarReciboTest, TheOwnersAreThoseCurrentInTheMonth) {
  const struct {
    const char* baixa;
    const char* donos;
  } casos[] = {
      {"BAIXA = 1, DTBAIXA = '2026-02-01'", "101 102"},  // current on its last day
      {"BAIXA = 1, DTBAIXA = '2026-12-31'", "101 102"},  // an end still to come is no end
      {"BAIXA = 0, DTBAIXA = '2026-01-31'", "102"},      // ended before the month, unflagged
      {"BAIXA = 1, DTBAIXA = NULL", "102"},              // flagged without an end
      {"BAIXA = 0, DTBAIXA = NULL", "101 102"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.baixa);
    db_.Exec(std::string("UPDATE IMOVELPESSOA SET ") + c.baixa +
             " WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500 AND CODIGOPESSOAFIN = 101;");
    TArdelDPGerarRecibo gerador(true);
    gerador.SetCodigoEscritorio(1);
    gerador.SetImoveis("500");
    gerador.SetCompetencia(EncodeDate(2026, 2, 1));
    gerador.GerarRecibo();
    ASSERT_EQ(gerador.Recibos().size(), 1u);
    std::string donos;
    for (const auto& p : gerador.Recibos()[0]->Imovel().Proprietarios) {
      if (!donos.empty()) donos += ' ';
      donos += std::to_string(p.Codigo);
    }
    EXPECT_EQ(donos, c.donos);
  }
}

// Scheduled postings as the office uses them: a vacant property's receipt
// carries its owners' vacancy and owner items; a let property's tenant
// postings pass on to the owners, prorated from the contract's start with
// the rest on the owners; the tenant's rent has its own event.
class GerarReciboLctoProgramadoTest : public ::testing::Test {
 public:
  GerarReciboLctoProgramadoTest() : db_(rrtest::FixtureLctoProgramado()), session_(db_.Path()), current_(&session_) {}

  // "property contract: items" of each receipt of one month.
  static std::vector<std::string> Mes(int mes) {
    TArdelDPGerarRecibo gerador(true);
    gerador.SetCodigoEscritorio(1);
    gerador.SetCompetencia(EncodeDate(2026, mes, 1));
    gerador.GerarRecibo();
    std::vector<std::string> out;
    for (const auto& r : gerador.Recibos()) {
      std::string linha = std::to_string(r->Imovel().CodigoImovel) + " " +
                          (r->Imovel().getContrato() ? std::to_string(r->Imovel().getContrato()->CodigoContrato) : "-") +
                          ":";
      for (const std::string& i : Itens(*r)) linha += " [" + i + "]";
      out.push_back(linha);
    }
    return out;
  }

  TestDatabase db_;
  data::TSession session_;
  data::TCurrentSession current_;
};

TEST_F(GerarReciboLctoProgramadoTest, VacancyTransferProportionalAndDifference) {
  EXPECT_EQ(Mes(2), (std::vector<std::string>{
                        // Vacant: the tenant posting's vacancy event and the
                        // owner posting that also posts when vacant, by share.
                        "800 -: [32 101 1 -1 60,00] [32 102 1 -1 40,00] [34 101 1 -1 30,00] [34 102 1 -1 20,00]",
                        // 18 of 28 days let: the rent of those days, 180,00 of
                        // 280,00 to the tenant and passed on, 100,00 to the
                        // owner as the difference.
                        "900 1: [11 201 2 1 642,86] [10 103 1 1 642,86] [30 201 2 1 180,00] [31 103 1 1 180,00] "
                        "[33 103 1 -1 100,00] [30 201 2 1 50,00] [31 103 1 1 50,00] [34 103 1 -1 36,00]"}));
  // A whole month let: whole amounts, no difference.
  EXPECT_EQ(Mes(3), (std::vector<std::string>{
                        "800 -: [32 101 1 -1 60,00] [32 102 1 -1 40,00] [34 101 1 -1 30,00] [34 102 1 -1 20,00]",
                        "900 1: [11 201 2 1 1000,00] [10 103 1 1 1000,00] [30 201 2 1 280,00] [31 103 1 1 280,00] "
                        "[30 201 2 1 50,00] [31 103 1 1 50,00] [34 103 1 -1 56,00]"}));
  // Before the contract begins the property is vacant: no rent, no tenant
  // items, and its postings have no vacancy event, so no receipt.
  EXPECT_EQ(Mes(1), (std::vector<std::string>{
                        "800 -: [32 101 1 -1 60,00] [32 102 1 -1 40,00] [34 101 1 -1 30,00] [34 102 1 -1 20,00]"}));
}

// Month by month over leases that end and begin inside the months: each
// tenant pays the rent and the postings of their own days, the owners bear
// only the days nobody lived there, and a month without a lease is vacant.
class GerarReciboVigenciasTest : public ::testing::Test {
 protected:
  GerarReciboVigenciasTest() : db_(rrtest::FixtureVigencias()), session_(db_.Path()), current_(&session_) {}

  TestDatabase db_;
  data::TSession session_;
  data::TCurrentSession current_;
};

TEST_F(GerarReciboVigenciasTest, EachMonthFollowsTheLeasesInForceInIt) {
  using V = std::vector<std::string>;
  const std::string vago600 = "600 -: [32 102 1 -1 300,00] [35 102 1 -1 30,00]";
  const std::string inteiro500 = "500 2: [10 202 2 1 1400,00] [10 101 1 1 1400,00] [30 202 2 1 280,00] [31 101 1 1 280,00]";
  // The lease terminated on 14/02 counts wholly in January.
  EXPECT_EQ(GerarReciboLctoProgramadoTest::Mes(1),
            (V{"500 1: [10 201 2 1 1000,00] [10 101 1 1 1000,00] [30 201 2 1 280,00] [31 101 1 1 280,00]", vago600}));
  // February: two tenants, 14 days each, rent under the proportional event;
  // no day is nobody's, so no difference.
  EXPECT_EQ(GerarReciboLctoProgramadoTest::Mes(2),
            (V{"500 1: [12 201 2 1 500,00] [12 101 1 1 500,00] [30 201 2 1 140,00] [31 101 1 1 140,00]",
               "500 2: [12 202 2 1 700,00] [12 101 1 1 700,00] [30 202 2 1 140,00] [31 101 1 1 140,00]", vago600}));
  EXPECT_EQ(GerarReciboLctoProgramadoTest::Mes(3), (V{inteiro500, vago600}));
  // From 16/04: 15 of 30 days; the other 15 are the owner's difference.
  EXPECT_EQ(GerarReciboLctoProgramadoTest::Mes(4),
            (V{inteiro500, "600 3: [12 203 2 1 300,00] [12 102 1 1 300,00] [30 203 2 1 150,00] [31 102 1 1 150,00] "
                           "[33 102 1 -1 150,00] [34 102 1 -1 50,00] [35 102 1 -1 30,00]"}));
  EXPECT_EQ(GerarReciboLctoProgramadoTest::Mes(5),
            (V{inteiro500, "600 3: [10 203 2 1 600,00] [10 102 1 1 600,00] [30 203 2 1 300,00] [31 102 1 1 300,00] "
                           "[34 102 1 -1 50,00] [35 102 1 -1 30,00]"}));

  // The rent of a lease's days says which days; the receipt's rent block
  // holds the same amount.
  TArdelDPGerarRecibo gerador(true);
  gerador.SetCodigoEscritorio(1);
  gerador.SetCompetencia(EncodeDate(2026, 2, 1));
  gerador.GerarRecibo();
  ASSERT_EQ(gerador.Recibos().size(), 3u);
  EXPECT_EQ(gerador.Recibos()[0]->Itens[0].Observacao, "Proporcional 14 dias (01/02/2026 a 14/02/2026)");
  EXPECT_EQ(gerador.Recibos()[1]->Itens[0].Observacao, "Proporcional 14 dias (15/02/2026 a 28/02/2026)");
  EXPECT_EQ(rtl::FormatCurr("0.00", gerador.Recibos()[1]->getValorAluguel()), "700,00");
}

}  // namespace
