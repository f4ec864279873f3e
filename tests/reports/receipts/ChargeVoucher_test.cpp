// ChargeVoucher end to end: stored receipt entries of every office summed per
// event, property, remark, owner, tenant and property type.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "charge_listings_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1:
//   property 500 (Apartamento): owners 101 (responsible) and 103; contract 1
//     (tenant 201, ended) and contract 2 (tenant 202, active).
//     receipt 900, 01/02/2026, contract 1: rent 1.000,00 tenant, 900,00 owner.
//     receipt 901, 01/03/2026, contract 2: rent 1.100,00 tenant, 990,00
//     owner, fee 110,00.
//   property 600 (Casa Térrea): owner 102, contract 3 (tenant 203).
//     receipt 902, 01/03/2026: rent 800,00, condominium 200,00 (event 30)
//     and reserve fund 50,00 (event 31, also described "Condomínio").
// Office 2 uses the same codes: property 500 (Casa Térrea), owner 104,
//   contract 1 (tenant 204, active), receipt 900 of 01/03/2026: rent
//   3.000,00, fee 300,00.
std::string Fixture() {
  using namespace chargetest;
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Imobiliária Outra"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {103, "Sócio Minoritário"},
                          {104, "Dono Outro"}, {201, "Inquilino Júnior"}, {202, "Édson Araújo"}, {203, "Carla Dias"},
                          {204, "Inquilina Outra"}}) +
         Evento(10, "Aluguel") + Evento(20, "Taxa de administração") + Evento(30, "Condomínio") +
         Evento(31, "Condomínio") +
         "INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (1, 'Apartamento');\n"
         "INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (2, 'Casa Térrea');\n" +
         Imovel(1, 500, 1) + Imovel(1, 600, 2) + Imovel(2, 500, 2) + Dono(1, 500, 103, 0) + Dono(1, 500, 101, 1) +
         Dono(1, 600, 102, 1) + Dono(2, 500, 104, 1) + Contrato(1, 1, 500, 201, 1) + Contrato(1, 2, 500, 202) +
         Contrato(1, 3, 600, 203) + Contrato(2, 1, 500, 204) + Recibo(1, 900, 500, 1, "2026-02-01") +
         Recibo(1, 901, 500, 2, "2026-03-01") + Recibo(1, 902, 600, 3, "2026-03-01") +
         Recibo(2, 900, 500, 1, "2026-03-01") + Lancamento(1, 900, 1, 10, 201, 2, 1, "1000.00", "Aluguel") +
         Lancamento(1, 900, 2, 10, 101, 1, -1, "900.00", "Aluguel") +
         Lancamento(1, 901, 1, 10, 202, 2, 1, "1100.00", "Aluguel") +
         Lancamento(1, 901, 2, 10, 101, 1, -1, "990.00", "Aluguel") +
         Lancamento(1, 901, 3, 20, 101, 1, -1, "110.00", "Taxa") +
         Lancamento(1, 902, 1, 10, 203, 2, 1, "800.00", "Aluguel") +
         Lancamento(1, 902, 2, 30, 203, 2, 1, "200.00", "Condomínio") +
         Lancamento(1, 902, 3, 31, 203, 2, 1, "50.00", "Fundo de reserva") +
         Lancamento(2, 900, 1, 10, 204, 2, 1, "3000.00", "Aluguel") +
         Lancamento(2, 900, 2, 20, 104, 1, -1, "300.00", "Taxa");
}

class ChargeVoucherTest : public rrtest::DeliverableTest {
 protected:
  ChargeVoucherTest() : DeliverableTest("ChargeVoucher", Fixture()) {}

  static Params Marco(Params extra = {}) {
    return rrtest::ComExtras({{"pDtreferencia", "01/03/2026"}, {"pDtreferencia_1", "31/03/2026"}}, extra);
  }
  static Params SemDatas(Params extra = {}) { return extra; }
};

// Every entry counts once: the property's responsible owner and the tenant
// of the receipt's own contract, joined within the receipt's office.
TEST_F(ChargeVoucherTest, SumsPerEventAndLineOverAllOfficesWithBothSummaries) {
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 9, 9, 10, 8, 9, 9, 10, 8, 9, 9, 10, 11,  //
                                                    12, 13, 13, 14, 12, 13, 13, 13, 14}));
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pPeriodo"), "Perido: 03/2026 - 03/2026");
  // Two events of one description that follow one another share a header.
  EXPECT_EQ(run.Values(8, "pCodigoevento_"), (Strings{"10", "20", "30"}));
  EXPECT_EQ(run.Values(8, "pEvento_"), (Strings{"Aluguel", "Taxa de administração", "Condomínio"}));
  EXPECT_EQ(run.Values(9, "pProprietario"), (Strings{"Bruno Ávila", "Dono Outro", "Ana Conceição", "Bruno Ávila",
                                                     "Dono Outro", "Ana Conceição", "Ana Conceição"}));
  EXPECT_EQ(run.Values(9, "pInquilino"), (Strings{"Édson Araújo", "Inquilina Outra", "Carla Dias", "Édson Araújo",
                                                  "Inquilina Outra", "Carla Dias", "Carla Dias"}));
  EXPECT_EQ(run.Values(9, "pImovel"), (Strings{"500", "500", "600", "500", "500", "600", "600"}));
  EXPECT_EQ(run.Values(9, "pTpimovel"), (Strings{"Apartamento", "Casa Térrea", "Casa Térrea", "Apartamento",
                                                 "Casa Térrea", "Casa Térrea", "Casa Térrea"}));
  // Every amount is signed: the tenant's 1.100,00 less the owner's 990,00
  // on one line; the fees (sign -1) show negative.
  EXPECT_EQ(run.Values(9, "pValor"), (Strings{"R$ 110,00", "R$ 3.000,00", "R$ 800,00", "R$ -110,00", "R$ -300,00",
                                              "R$ 200,00", "R$ 50,00"}));
  EXPECT_EQ(run.Values(10, "pTotalEvento"), (Strings{"R$ 3.910,00", "R$ -410,00", "R$ 250,00"}));

  EXPECT_EQ(run.Values(12, "pTituloResumo"),
            (Strings{"Resumo dos Eventos Proprietários", "Resumo dos Eventos Inquilinos"}));
  EXPECT_EQ(run.Values(13, "pEventoResumo"), (Strings{"10 Aluguel", "20 Taxa de administração", "10 Aluguel",
                                                      "30 Condomínio", "31 Condomínio"}));
  EXPECT_EQ(run.Values(13, "pValorResumo"),
            (Strings{"R$ -990,00", "R$ -410,00", "R$ 4.900,00", "R$ 200,00", "R$ 50,00"}));
  EXPECT_EQ(run.Values(14, "pTituloResumo2"), (Strings{"Total Geral Proprietários", "Total Geral Inquilinos"}));
  EXPECT_EQ(run.Values(14, "pTotalResumo"), (Strings{"R$ -1.400,00", "R$ 5.150,00"}));
  EXPECT_EQ(run.LastProgress(), std::make_pair(7, 7));
}

// A receipt without a contract (property 600 while vacant) still counts,
// once, in its event's lines and total and in the owner summary.
TEST_F(ChargeVoucherTest, ReceiptWithoutContractCountsOnce) {
  using namespace chargetest;
  db_.Exec(Evento(40, "IPTU") + Recibo(1, 903, 600, 0, "2026-03-01") +
           Lancamento(1, 903, 1, 40, 102, 1, -1, "120.00", "IPTU do imóvel vago") +
           Lancamento(1, 903, 2, 30, 102, 1, -1, "80.00", "Condomínio do imóvel vago"));
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pEvento_"), (Strings{"Aluguel", "Taxa de administração", "Condomínio", "IPTU"}));
  EXPECT_EQ(run.Values(10, "pTotalEvento"), (Strings{"R$ 3.910,00", "R$ -410,00", "R$ 170,00", "R$ -120,00"}));
  const auto linhas = run.Sections(9);
  ASSERT_EQ(linhas.size(), 9u);
  EXPECT_EQ(rrtest::Value(linhas[6], "pValor"), "R$ -80,00");
  EXPECT_EQ(rrtest::Value(linhas[6], "pProprietario"), "Ana Conceição");
  EXPECT_EQ(rrtest::Value(linhas[6], "pInquilino"), "");
  EXPECT_EQ(rrtest::Value(linhas[8], "pValor"), "R$ -120,00");
  EXPECT_EQ(rrtest::Value(linhas[8], "pImovel"), "600");
  EXPECT_EQ(rrtest::Value(linhas[8], "pTpimovel"), "Casa Térrea");
  EXPECT_EQ(run.Values(13, "pEventoResumo"), (Strings{"10 Aluguel", "20 Taxa de administração", "30 Condomínio",
                                                      "40 IPTU", "10 Aluguel", "30 Condomínio", "31 Condomínio"}));
  EXPECT_EQ(run.Values(14, "pTotalResumo"), (Strings{"R$ -1.600,00", "R$ 5.150,00"}));
}

// An entry whose event was removed from the catalogue is a line of its own
// under its code, with an empty description and a total of its own, and
// counts in the summary.
TEST_F(ChargeVoucherTest, AnEntryWhoseEventLeftTheCatalogueStillCounts) {
  db_.Exec("DELETE FROM EVENTO WHERE CODIGOEVENTO = 30;");
  ReportRun run = Run(Marco({{"pTipopessoa", "2"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pCodigoevento_"), (Strings{"10", "30", "31"}));
  EXPECT_EQ(run.Values(8, "pEvento_"), (Strings{"Aluguel", "", "Condomínio"}));
  EXPECT_EQ(run.Values(10, "pTotalEvento"), (Strings{"R$ 4.900,00", "R$ 200,00", "R$ 50,00"}));
  EXPECT_EQ(run.Values(13, "pEventoResumo"), (Strings{"10 Aluguel", "30 ", "31 Condomínio"}));
  EXPECT_EQ(run.Values(14, "pTotalResumo"), (Strings{"R$ 5.150,00"}));
}

// One date alone selects exactly that accrual date; none selects every
// receipt. The period shows the month of each date given.
TEST_F(ChargeVoucherTest, DateRangeSingleDateOrNone) {
  struct Case {
    const char* inicial;
    const char* final_;
    const char* periodo;
    Strings totais;
  };
  const Case cases[] = {
      {"", "01/02/2026", "Perido:  - 02/2026", {"R$ 100,00"}},
      {"01/02/2026", "", "Perido: 02/2026 - ", {"R$ 100,00"}},
      {"", "", "Perido:  - ", {"R$ 4.010,00", "R$ -410,00", "R$ 250,00"}},
      {"01/02/2026", "01/03/2026", "Perido: 02/2026 - 03/2026", {"R$ 4.010,00", "R$ -410,00", "R$ 250,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.periodo);
    ReportRun run = Run({{"pDtreferencia", c.inicial}, {"pDtreferencia_1", c.final_}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pPeriodo"), c.periodo);
    EXPECT_EQ(run.Values(10, "pTotalEvento"), c.totais);
  }
}

// The person group limits the lines and chooses the summaries; blank is
// both; a code the form does not offer is refused on the parameter.
TEST_F(ChargeVoucherTest, PersonGroupChoosesLinesAndSummaries) {
  struct Case {
    const char* tipo;
    Strings totais;
    Strings resumos;
  };
  const Strings ambos = {"Resumo dos Eventos Proprietários", "Resumo dos Eventos Inquilinos"};
  const Case cases[] = {
      {"1", {"R$ -990,00", "R$ -410,00"}, {"Resumo dos Eventos Proprietários"}},
      {"2", {"R$ 4.900,00", "R$ 250,00"}, {"Resumo dos Eventos Inquilinos"}},
      {"0", {"R$ 3.910,00", "R$ -410,00", "R$ 250,00"}, ambos},
      {" ", {"R$ 3.910,00", "R$ -410,00", "R$ 250,00"}, ambos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tipo);
    ReportRun run = Run(Marco({{"pTipopessoa", c.tipo}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(10, "pTotalEvento"), c.totais);
    EXPECT_EQ(run.Values(12, "pTituloResumo"), c.resumos);
  }
  chargetest::ExpectParametroRecusado(Run(Marco({{"pTipopessoa", "3"}})), "pTipopessoa",
                                      "Opção inválida: '3'. Informe 0 (Ambos), 1 (Proprietários) ou 2 (Inquilinos).");
}

// pBaixado picks receipts by their contract's state (blank: every state);
// the summaries follow.
TEST_F(ChargeVoucherTest, ContractStateAndEventSelection) {
  struct Case {
    Params params;
    Strings totais;
    Strings resumos;
  };
  const Case cases[] = {
      {{{"pBaixado", "1"}}, {"R$ 100,00"}, {"R$ -900,00", "R$ -900,00", "R$ 1.000,00", "R$ 1.000,00"}},
      {{{"pBaixado", "0"}, {"pCodigoevento", "20;31"}}, {"R$ -410,00", "R$ 50,00"},
       {"R$ -410,00", "R$ -410,00", "R$ 50,00", "R$ 50,00"}},
      {{{"pBaixado", ""}, {"pCodigoevento", "10"}}, {"R$ 4.010,00"},
       {"R$ -1.890,00", "R$ -1.890,00", "R$ 5.900,00", "R$ 5.900,00"}},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(SemDatas(c.params));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(10, "pTotalEvento"), c.totais);
    Strings resumos = run.Values(13, "pValorResumo");
    for (const auto& t : run.Values(14, "pTotalResumo")) resumos.push_back(t);
    std::sort(resumos.begin(), resumos.end());
    Strings esperado = c.resumos;
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(resumos, esperado);
  }
  chargetest::ExpectParametroRecusado(Run(SemDatas({{"pBaixado", "x"}, {"pCodigoevento", "10"}})), "pBaixado",
                                      "Opção inválida: 'x'. Informe 0 (Ativos) ou 1 (Baixados).");
}

// Property 500's responsible owner Bruno: once his link has ended, its lines
// name its current owner, never him.
TEST_F(ChargeVoucherTest, AFormerOwnerIsNeverNamed) {
  db_.Exec("UPDATE IMOVELPESSOA SET BAIXA = 1, DTBAIXA = '2026-01-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500 "
           "AND CODIGOPESSOAFIN = 101;");
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  Strings donos = run.Values(9, "pProprietario");
  std::sort(donos.begin(), donos.end());
  EXPECT_EQ(donos, (Strings{"Ana Conceição", "Ana Conceição", "Ana Conceição", "Dono Outro", "Dono Outro",
                            "Sócio Minoritário", "Sócio Minoritário"}));
}

// A credit counts against the charges, sign 0 adds nothing, and an entry
// and its reversal net to nothing, in the lines, the event totals and the
// summaries alike.
TEST_F(ChargeVoucherTest, EveryAmountCountsWithItsEntrysSign) {
  using namespace chargetest;
  db_.Exec(Evento(50, "Crédito de reforma") + Lancamento(1, 902, 4, 50, 203, 2, -1, "1300.00", "Reforma") +
           Lancamento(1, 902, 5, 50, 203, 2, 0, "999.00", "Reforma") +
           Lancamento(1, 902, 6, 30, 203, 2, 1, "75.00", "Condomínio") +
           Lancamento(1, 902, 7, 30, 203, 2, -1, "75.00", "Condomínio"));
  ReportRun run = Run(Marco({{"pTipopessoa", "2"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pEvento_"), (Strings{"Aluguel", "Condomínio", "Crédito de reforma"}));
  EXPECT_EQ(run.Values(9, "pValor"),
            (Strings{"R$ 1.100,00", "R$ 3.000,00", "R$ 800,00", "R$ 200,00", "R$ 50,00", "R$ -1.300,00"}));
  EXPECT_EQ(run.Values(10, "pTotalEvento"), (Strings{"R$ 4.900,00", "R$ 250,00", "R$ -1.300,00"}));
  EXPECT_EQ(run.Values(13, "pValorResumo"), (Strings{"R$ 4.900,00", "R$ 200,00", "R$ 50,00", "R$ -1.300,00"}));
  EXPECT_EQ(run.Values(14, "pTotalResumo"), (Strings{"R$ 3.850,00"}));
}

TEST_F(ChargeVoucherTest, NothingFoundPrintsNothing) {
  ReportRun run = Run({{"pDtreferencia", "01/01/2020"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.SectionNumbers().empty());
  EXPECT_FALSE(run.HasFinal("pPeriodo"));
}

// Date texts are read as dates before anything runs (none reaches SQL); a
// text that is not one is refused on its own parameter.
TEST_F(ChargeVoucherTest, MalformedParametersAreRefused) {
  struct Case {
    Params params;
    const char* parametro;
    const char* mensagem;
  };
  const Case cases[] = {
      {{{"pDtreferencia", "31/02/2026"}}, "pDtreferencia", "'31/02/2026' não é uma data válida"},
      {{{"pDtreferencia", "01/03/2026"}, {"pDtreferencia_1", "2026-03-01' OR '1'='1"}}, "pDtreferencia_1",
       "'2026-03-01' OR '1'='1' não é uma data válida"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    ReportRun run = Run(c.params);
    chargetest::ExpectRecusado(run, c.mensagem);
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), c.parametro);
  }
  chargetest::ExpectSelecaoInvalida(Run(Marco({{"pCodigoevento", "1) or (1=1"}})), "1) or (1=1");
}

// "R$ -1.234,50" -> -123450 cents.
long long Centavos(const std::string& texto) {
  std::string digitos;
  for (char c : texto)
    if (c >= '0' && c <= '9') digitos += c;
  const long long v = digitos.empty() ? 0 : std::stoll(digitos);
  return texto.find('-') != std::string::npos ? -v : v;
}

long long Soma(const Strings& textos) {
  long long soma = 0;
  for (const auto& t : textos) soma += Centavos(t);
  return soma;
}

// On the demo database (every office, owners sharing properties, credits,
// fees and discounts) the event totals and the two summaries of a range of
// accrual months are the signed sums of the range's entries.
TEST(ChargeVoucherDemo, TotalsAreTheSignedSumsOfTheEntries) {
  const DemoTestDatabase demo;
  const auto soma = [&](const std::string& lado) {
    return demo
               .Valor("SELECT SUM(E.VLRLANC * E.OPERACAO) FROM RECIBOEVENTO E JOIN RECIBO R "
                      "ON R.CODIGOESCRIT = E.CODIGOESCRIT AND R.CODIGORECIBO = E.CODIGORECIBO "
                      "WHERE R.DTREFERENCIA BETWEEN '2026-03-01' AND '2026-04-01'" +
                      lado)
               .Units() /
           100;
  };
  ReportRun run =
      rrtest::RunDeliverable("ChargeVoucher", demo.Path(),
                             {{"pDtreferencia", "01/03/2026"}, {"pDtreferencia_1", "01/04/2026"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  ASSERT_NE(soma(" AND E.OPERACAO < 0"), 0);
  EXPECT_EQ(Soma(run.Values(10, "pTotalEvento")), soma(""));
  const Strings resumos = run.Values(14, "pTotalResumo");
  ASSERT_EQ(resumos.size(), 2u);
  EXPECT_EQ(Centavos(resumos[0]), soma(" AND E.TIPOPESSOA = 1"));
  EXPECT_EQ(Centavos(resumos[1]), soma(" AND E.TIPOPESSOA = 2"));
}

}  // namespace
