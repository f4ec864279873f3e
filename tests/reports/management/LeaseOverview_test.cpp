#include <gtest/gtest.h>

#include "lease_overview_fixture.h"

using namespace visao;

namespace {

using Lista = std::vector<std::string>;

class LeaseOverviewTest : public ListagemTest<LeaseOverviewTest> {
 public:
  static constexpr const char* kDeliverable = "LeaseOverview";
  static std::string Fixture() { return visao::Fixture(); }
  static rrtest::Params Params() { return {{"pCodigoEscrit", "1"}}; }
};

TEST_F(LeaseOverviewTest, PrintsEachContractsLatestVersionThenTheSummaryPerType) {
  auto run = Run();
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 10, 8, 9, 10, 8, 9, 10, 8, 9, 10, 11, 12, 12, 12, 13}));
  // A version without an adjustment index (33) and a property without a type
  // (32's) are listed like any other.
  EXPECT_EQ(Coluna(run, 8, "pCabCodigocontrato"), (Lista{"30", "31", "32", "33"}));

  const auto cabecalhos = run.Sections(8);
  const auto& c30 = cabecalhos[0];
  EXPECT_EQ(rrtest::Value(c30, "pNomeEmpresa"), "Imobiliária Exemplo");
  EXPECT_EQ(rrtest::Value(c30, "pCabCodigocontrato"), "30        ");
  EXPECT_EQ(rrtest::Value(c30, "pCabImovel"), std::string("101 - ") + kEndereco101);
  EXPECT_EQ(rrtest::Value(c30, "pCabNome_1"), Pad("21 - Márcia Locatária", 50));
  EXPECT_EQ(rrtest::Value(c30, "pCabProprietario"), Pad("13 - Décio Herdeiro (*)", 50));
  EXPECT_EQ(rrtest::Value(c30, "pCabTipoImovel"), Pad("1 - Apartamento", 50));
  EXPECT_EQ(rrtest::Value(c30, "pCabBaixado"), "SIM");
  // Terminated; property 102 of office 2 does not mark office 1's.
  EXPECT_EQ(rrtest::Value(cabecalhos[1], "pCabBaixado"), "NÃO");
  EXPECT_EQ(rrtest::Value(cabecalhos[1], "pCabProprietario"), Pad("12 - Carla Dona ", 50));
  // No address row and no type; a link of another kind still marks the owner.
  EXPECT_EQ(rrtest::Value(cabecalhos[2], "pCabImovel"), Pad("103 - , 300   - ", 50));
  EXPECT_EQ(rrtest::Value(cabecalhos[2], "pCabProprietario"), Pad("13 - Décio Herdeiro (*)", 50));
  EXPECT_EQ(rrtest::Value(cabecalhos[2], "pCabTipoImovel"), Pad(" - ", 50));
  EXPECT_EQ(rrtest::Value(cabecalhos[3], "pCabTipoImovel"), Pad("2 - Casa térrea", 50));

  const auto detalhes = run.Sections(9);
  const std::vector<std::pair<std::string, std::string>> esperado30 = {
      {"pSeq", "3         "},           {"pDtassinatura", "20/12/2025"},  {"pPercmulta", "10,00"},
      {"pDtvencbonif", "5         "},   {"pDtvigini", "01/01/2026"},      {"pDtrepasse", "20        "},
      {"pDtproxreajust", "01/01/2027"}, {"pAlugarantido", "SIM       "},  {"pDtIniContrato", "01/01/2024"},
      {"pDtFimContrato", "31/12/2026"}, {"pDtVencto", "10        "},      {"pDtvigfim", "31/12/2026"},
      {"pVlraluguel", "1.234,50"},      {"pVlrtaxadmin", "123,45"},       {"pDtvencmulta", "15        "},
      {"pDsindicereajust", "IGP-M     "}, {"pVlrbonificacao", "50,00"},   {"pDtReajust", "Anual"},
      {"pPercentReajus", "4,50"},       {"pValorReajuste", "45,67"},      {"pIRRF", "1         "},
      {"pDiaVencimento", "10        "}, {"pTipoRepasse", "Depósito"}};
  for (const auto& [parametro, texto] : esperado30) EXPECT_EQ(rrtest::Value(detalhes[0], parametro), texto) << parametro;

  // The split payout kind 3 has its own name, not the previous contract's
  // "Depósito".
  EXPECT_EQ(rrtest::Value(detalhes[1], "pTipoRepasse"), "Rateio");
  EXPECT_EQ(rrtest::Value(detalhes[1], "pAlugarantido"), "NÃO       ");
  EXPECT_EQ(rrtest::Value(detalhes[1], "pVlrbonificacao"), "0,00");
  // Without a configuration row the configuration columns are empty.
  EXPECT_EQ(rrtest::Value(detalhes[2], "pDtVencto"), std::string(10, ' '));
  EXPECT_EQ(rrtest::Value(detalhes[2], "pIRRF"), std::string(10, ' '));
  EXPECT_FALSE(rrtest::Has(detalhes[2], "pDtReajust"));
  // Without an index the index text is blank, not 32's "IPCA".
  EXPECT_EQ(Coluna(run, 9, "pDsindicereajust"), (Lista{"IGP-M", "IPCA", "IPCA", ""}));
  EXPECT_EQ(run.Values(9, "pVlrtaxadmin"), (Lista{"123,45", "200,00", "100,10", "999,00"}));

  // The contracts without a type count in a row of their own, first.
  EXPECT_EQ(Coluna(run, 12, "pTotTipoImovel"), (Lista{" -", "1 - APARTAMENTO", "2 - CASA TéRREA"}));
  EXPECT_EQ(run.Values(12, "pTotQuantidade"), (Lista{"         1", "         1", "         2"}));
  EXPECT_EQ(run.Values(12, "pTotTxAdm"), (Lista{"100,10", "123,45", "1.199,00"}));
  EXPECT_EQ(run.Values(12, "pTotTxMed"), (Lista{"100,10", "123,45", "599,50"}));
  EXPECT_EQ(run.Final("pTotalizadoTiImovel"), Pad("Total", 30));
  EXPECT_EQ(run.Final("pTotalizadoQuantidade"), "         4");
  EXPECT_EQ(run.Final("pTotalizadoTxAdm"), "1.422,55");
  // 1.422,55 / 4 rows, not the mean of the three type averages (274,35).
  EXPECT_EQ(run.Final("pTotalizadoTxMedia"), "355,64");
  EXPECT_EQ(run.ProgressCalls(), 4);
  EXPECT_EQ(run.LastProgress(), std::make_pair(4, 4));
}

TEST_F(LeaseOverviewTest, FiltersChooseTheContracts) {
  const std::vector<std::pair<rrtest::Params, Lista>> casos = {
      {{{"pBaixado", "0"}}, {"30", "32", "33"}},
      {{{"pBaixado", "1"}}, {"30", "31", "32", "33"}},
      {{{"pBaixado", " 0"}}, {"30", "32", "33"}},
      {{{"pCodigoInquilino", "21; 22"}}, {"30", "32", "33"}},
      {{{"pImovel", "102..103"}}, {"31", "32", "33"}},
      // Carla co-owns 101, where Décio is responsible: its contract too.
      {{{"pCodigoProprietario", "12"}}, {"30", "31", "33"}},
      // Décio is 103's owner in the query, but his link there is closed.
      {{{"pCodigoProprietario", "13"}}, {"30"}},
      {{{"pCodigoProprietario", "13"}, {"pImovel", "103"}}, {}},
      {{{"pCodigoEscrit", "3"}}, {}},
  };
  for (const auto& [parametros, contratos] : casos) {
    auto run = Run(parametros);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Coluna(run, 8, "pCabCodigocontrato"), contratos) << parametros.front().first;
    if (contratos.empty()) {
      EXPECT_TRUE(run.AllSections().empty());
    }
  }
}

TEST_F(LeaseOverviewTest, SortOptionsOrderTheContracts) {
  const std::vector<std::pair<std::string, Lista>> casos = {
      {"", {"30", "31", "32", "33"}},  {"4", {"31", "30", "33", "32"}}, {"6", {"32", "30", "31", "33"}},
      {"1", {"31", "33", "30", "32"}},
  };
  for (const auto& [opcao, contratos] : casos) {
    auto run = Run({{"pOrdenar", opcao}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Coluna(run, 8, "pCabCodigocontrato"), contratos) << opcao;
  }
}

TEST_F(LeaseOverviewTest, ConversionErrorsStopTheRunBeforeAnyBand) {
  const std::vector<std::pair<rrtest::Params, std::string>> casos = {
      {{{"pCodigoEscrit", ""}}, "'' não é um valor inteiro válido"},
      {{{"pCodigoEscrit", "1 OR 1=1"}}, "'1 OR 1=1' não é um valor inteiro válido"},
      {{{"pOrdenar", "x"}},
       "Opção inválida: 'x'. Informe 1 (Código do proprietário), 2 (Nome do proprietário), 3 (Código do inquilino), 4 "
       "(Nome do inquilino), 5 (Código do imóvel) ou 6 (Endereço)."},
      {{{"pOrdenar", "9"}},
       "Opção inválida: '9'. Informe 1 (Código do proprietário), 2 (Nome do proprietário), 3 (Código do inquilino), 4 "
       "(Nome do inquilino), 5 (Código do imóvel) ou 6 (Endereço)."},
  };
  for (const auto& [parametros, mensagem] : casos) {
    auto run = Run(parametros);
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), parametros.front().first);
    EXPECT_EQ(run.ErrorMessage(), mensagem);
    EXPECT_TRUE(run.AllSections().empty());
  }
  auto run = Run({{"pImovel", "101 OR 1=1"}});
  EXPECT_EQ(run.ErrorMessage(),
            "Seleção inválida: '101 OR 1=1'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'.");
}

// Property 101's responsible owner Décio, whose link ends on 31/12/2099
// (flagged or not), co-owned by Carla: an end still to come is no end, so
// both reports name Décio for contract 30, and selecting him finds it.
TEST(LeaseOverviewOwners, AnOwnerWhoseLinkEndsLaterIsStillTheOwner) {
  for (const char* baixa : {"DTBAIXA = '2099-12-31'", "BAIXA = 1, DTBAIXA = '2099-12-31'"}) {
    SCOPED_TRACE(baixa);
    const TestDatabase db(visao::Fixture() + "UPDATE IMOVELPESSOA SET " + baixa +
                          " WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 101 AND CODIGOPESSOAFIN = 13;\n");
    for (const char* deliverable : {"LeaseOverview", "LeaseTimeline"}) {
      SCOPED_TRACE(deliverable);
      for (const char* selecao : {"", "13"}) {
        const auto run = rrtest::RunDeliverable(deliverable, db.Path(),
                                                {{"pCodigoEscrit", "1"}, {"pImovel", "101"},
                                                 {"pCodigoProprietario", selecao}});
        ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
        EXPECT_EQ(Coluna(run, 8, "pCabProprietario"), (Lista{"13 - Décio Herdeiro (*)"})) << selecao;
      }
    }
  }
}

// The demo office has lease versions without an adjustment index. Each
// report lists what independent SQL counts: LeaseOverview every contract
// (its latest version), LeaseTimeline every version of a contract with a
// configuration row; the fee total is the sum of those versions' fees.
TEST(LeaseOverviewDemo, EveryContractAndVersionOfTheOfficeIsListed) {
  const DemoTestDatabase demo;
  const std::string versoes =
      " FROM CONTRATO C JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = C.CODIGOESCRIT"
      " AND CL.CODIGOCONTRATO = C.CODIGOCONTRATO WHERE C.CODIGOESCRIT = 1";
  const std::string ultima =
      " AND CL.CODIGOCONTRATOLOCACAO = (SELECT MAX(V.CODIGOCONTRATOLOCACAO) FROM CONTRATOLOCACAO V"
      " WHERE V.CODIGOESCRIT = CL.CODIGOESCRIT AND V.CODIGOCONTRATO = CL.CODIGOCONTRATO)";
  const std::string configurada =
      " AND EXISTS (SELECT 1 FROM CONTRATOCONFIGURACAO CC WHERE CC.CODIGOESCRIT = C.CODIGOESCRIT"
      " AND CC.CODIGOCONTRATO = C.CODIGOCONTRATO)";
  ASSERT_GT(demo.Valor("SELECT COUNT(*)" + versoes + ultima + " AND CL.CODIGOINDICEREAJUST IS NULL").ToDouble(), 0);
  const std::pair<const char*, std::string> casos[] = {{"LeaseOverview", ultima}, {"LeaseTimeline", configurada}};
  for (const auto& [deliverable, condicao] : casos) {
    SCOPED_TRACE(deliverable);
    const auto run = rrtest::RunDeliverable(deliverable, demo.Path(), {{"pCodigoEscrit", "1"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(double(run.Sections(9).size()), demo.Valor("SELECT COUNT(*)" + versoes + condicao).ToDouble());
    EXPECT_EQ(run.Final("pTotalizadoTxAdm"),
              rtl::FormatCurr("##,###,##0.00", demo.Valor("SELECT SUM(CL.VLRTAXADMIN)" + versoes + condicao)));
  }
}

}  // namespace
