// FloatingChargeForecast end to end: the host's fixed-posting generator run
// once per month on a fresh database, its charges merged and listed by
// property and person, then the owners' and the tenants' summaries.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "charge_listings_fixture.h"
#include "data/client_dataset.h"
#include "engine/host_services.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1.
//   property 500 (Rua das Palmeiras, 120): owners 101 (responsible, 60 %)
//     and 102 (40 %); tenant 201. Every month: condominium 300,00 to the
//     tenant (event 30, +) and garden care 100,00 to the owners (event 40, -).
//   property 600 (no address): owner 101 (responsible); tenant 202. Every
//     three months from January: property tax 90,00 to the tenant (event
//     50, +); every month an inspection of 25,00 to the owner (event 60,
//     sign 0 on the owner side).
//   property 700: a posting ended in 2025 and one of office 2's.
std::string Fixture() {
  using namespace chargetest;
  const std::string programado =
      "INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVPROPRIETARIO, "
      "DTINICIO, DTFIM, VLREVENTO, PERIODICIDADE, OBS) VALUES ";
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Outra"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {201, "Inquilino Júnior"},
                          {202, "Édson Araújo"}}) +
         rrtest::EnderecoCompleto({900, "SP", "São Paulo", "São Paulo", "Centro", "Rua", "das Palmeiras"}) +
         Evento(30, "Condomínio", 1, 0) + Evento(40, "Manutenção de jardim", 0, -1) + Evento(50, "IPTU", 1, 0) +
         Evento(60, "Vistoria", 0, 0) +
         "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 500, 900, '120');\n" +
         Imovel(1, 600) + Imovel(1, 700) + Imovel(2, 700) + Dono(1, 500, 102, 0, "40") + Dono(1, 500, 101, 1, "60") +
         Dono(1, 600, 101, 1, "100") + Contrato(1, 1, 500, 201) + Contrato(1, 2, 600, 202) + programado +
         "(1, 500, 1, 1, 30, NULL, '2025-06-01', NULL, 300.00, 0, 'Condomínio');\n" + programado +
         "(1, 500, 2, 0, NULL, 40, '2025-06-01', NULL, 100.00, 0, 'Jardim');\n" + programado +
         "(1, 600, 1, 1, 50, NULL, '2026-01-01', NULL, 90.00, 2, 'IPTU');\n" + programado +
         "(1, 600, 2, 0, NULL, 60, NULL, NULL, 25.00, 0, NULL);\n" + programado +
         "(1, 700, 1, 1, 30, NULL, '2025-01-01', '2025-12-31', 70.00, 0, NULL);\n" + programado +
         "(2, 700, 1, 0, NULL, 40, NULL, NULL, 70.00, 0, NULL);\n";
}

// One row the stand-in generator hands out: property, event, group, person,
// amount in cents and sign.
struct TLinha {
  int imovel, evento, grupo, pessoa, centavos, operacao;
};

// A stand-in for the host's generator: records the parameters of each run
// and hands out the rows given for the month of pReferencia.
class TGeradorTeste : public engine::TnDMPowerParam {
 public:
  TGeradorTeste(Strings* chamadas, std::map<int, std::vector<TLinha>> porMes)
      : TnDMPowerParam("TArdelDPGerarLctoFixo"), chamadas_(chamadas), porMes_(std::move(porMes)) {
    for (const char* nome : {"pEmpresa", "pReferencia", "pImovel"}) GetParams()->Add(nome)->SetAsString("?");
  }

  void Executar() override {
    chamadas_->push_back(Param("pEmpresa")->GetAsString() + " " + Param("pReferencia")->GetAsString() + " [" +
                         Param("pImovel")->GetAsString() + "]");
    auto ds = std::make_unique<data::TnClientDataSet>();
    for (const char* nome : {"CODIGOESCRIT", "CODIGOIMOVEL", "CODIGOEVENTO", "TipoPessoa", "CODIGOPESSOAFIN",
                             "OPERACAO", "IRRF"})
      ds->FieldDefs().Add(nome, data::TFieldType::ftInteger);
    ds->FieldDefs().Add("DTLANCAMENTO", data::TFieldType::ftDate);
    ds->FieldDefs().Add("VLREVENTO", data::TFieldType::ftFMTBcd, 2);
    ds->FieldDefs().Add("OBSERVACAO", data::TFieldType::ftString, 100);
    ds->CreateDataSet();
    for (const TLinha& l : porMes_[rtl::MonthOf(Param("pReferencia")->GetAsDate())]) {
      ds->Append();
      for (auto [nome, valor] : {std::pair{"CODIGOESCRIT", 1}, {"CODIGOIMOVEL", l.imovel}, {"CODIGOEVENTO", l.evento},
                                 {"TipoPessoa", l.grupo}, {"CODIGOPESSOAFIN", l.pessoa}, {"OPERACAO", l.operacao},
                                 {"IRRF", 0}})
        ds->FieldByName(nome)->SetAsInteger(valor);
      ds->FieldByName("VLREVENTO")->SetAsCurrency(rtl::Currency::FromUnits(int64_t(l.centavos) * 100));
      ds->Post();
    }
    SetComponent("nClientDataSet", std::move(ds));
  }

 private:
  Strings* chamadas_;
  std::map<int, std::vector<TLinha>> porMes_;
};

class FloatingChargeForecastTest : public rrtest::DeliverableTest {
 protected:
  FloatingChargeForecastTest() : DeliverableTest("FloatingChargeForecast", Fixture()) {}

  ReportRun RunPeriodo(const char* inicial, const char* final, const char* eventos = "",
                       const char* escritorio = "1") const {
    return Run({{"pDataInicial", inicial}, {"pDataFinal", final}, {"pCodigoEvento", eventos}},
               [escritorio](host::RunOptions& o) { o.vars = {{"pCodigoEscrit", escritorio}}; });
  }

  // The same with the stand-in generator in place of the host's.
  ReportRun RunComGerador(const char* inicial, const char* final, std::map<int, std::vector<TLinha>> porMes,
                          const char* eventos = "") {
    return Run({{"pDataInicial", inicial}, {"pDataFinal", final}, {"pCodigoEvento", eventos}},
               [this, porMes](host::RunOptions& o) {
                 o.vars = {{"pCodigoEscrit", "1"}};
                 o.setupContext = [this, porMes](engine::THostContext& ctx) {
                   ctx.Modules().Register("TArdelDPGerarLctoFixo", [this, porMes] {
                     return std::make_unique<TGeradorTeste>(&chamadas_, porMes);
                   });
                 };
               });
  }

  // Each printed band (page headers left out) as "number: its fields", for
  // the shape of a run.
  static Strings Linhas(const ReportRun& run) {
    Strings out;
    for (const auto& s : run.AllSections()) {
      const int n = s["section"].get<int>();
      if (n == 1) continue;
      std::string linha = std::to_string(n) + ":";
      const Strings campos =
          n == 8    ? Strings{"pCodImovel", "pImovel", "pCodProprietario", "pProprietario", "pCodLocatario", "pLocatario"}
          : n == 9  ? Strings{"pCodEvento", "pNomeEvento", "pValor", "pOperacao"}
          : n == 11 ? Strings{"pTituloResumo"}
          : n == 12 ? Strings{"pCodigoResEvento", "pDesResEvento", "pValResEvento"}
                    : Strings{};
      for (const auto& c : campos)
        if (rrtest::Has(s, c)) linha += "[" + rrtest::Value(s, c) + "]";
      out.push_back(linha);
    }
    return out;
  }

  Strings chamadas_;
};

TEST_F(FloatingChargeForecastTest, MergesTheMonthsOfEachChargeAndSummarisesOwnersAndTenants) {
  const ReportRun run = RunPeriodo("15/01/2026", "10/03/2026");
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{
                             "8:[00500 -  ][Rua das Palmeiras, 120]",
                             "8:[00101 -  ][Bruno Ávila (Responsável)]",
                             "9:[00040 -  ][Manutenção de jardim][180,00][(-)]",
                             "8:[00102 -  ][Ana Conceição ]",
                             "9:[00040 -  ][Manutenção de jardim][120,00][(-)]",
                             "8:[00201 -  ][Inquilino Júnior ]",
                             "9:[00030 -  ][Condomínio][900,00][(+)]",
                             "10:",
                             "8:[00600 -  ]",
                             "8:[00101 -  ][Bruno Ávila (Responsável)]",
                             "9:[00060 -  ][Vistoria][0,00][( )]",
                             "8:[00202 -  ][Édson Araújo ]",
                             "9:[00050 -  ][IPTU][90,00][(+)]",
                             "10:",
                             "11:[Resumo dos eventos Proprietários]",
                             "12:[0040 -  ][Manutenção de jardim][300,00(-)]",
                             "12:[0060 -  ][Vistoria][0,00( )]",
                             "12:[**** -  ][Total][300,00(-)]",
                             "11:[Resumo dos eventos Inquilinos]",
                             "12:[0030 -  ][Condomínio][900,00(+)]",
                             "12:[0050 -  ][IPTU][90,00(+)]",
                             "12:[**** -  ][Total][990,00(+)]",
                         }));
  EXPECT_EQ(run.Final("pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(run.Final("pDataFinal"), "31/3/2026");
  // The band parameters are emptied after each print; the host's stay.
  EXPECT_FALSE(run.HasFinal("pValResEvento"));
  EXPECT_EQ(run.Final("pDataInicial"), "15/01/2026");
}

// The host's generator on a real office's postings: a transfer of the
// tenant's charge to the owners (500), a proportional charge from the
// contract's start on 11/03 with the difference on the owner (600), and a
// vacant property whose owner pays the tenant's charge (700).
TEST_F(FloatingChargeForecastTest, VacantTransferProportionalAndDifferencePostings) {
  using chargetest::Evento;
  const std::string programado =
      "INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVREPASSE, "
      "EVIMOVELVAGO, EVDIFERENCA, CALCPORP, VLREVENTO, PERIODICIDADE) VALUES ";
  db_.Exec(Evento(70, "IPTU do imóvel vago", 0, -1) + Evento(71, "Repasse de condomínio", 0, 1) +
           Evento(72, "Diferença", 0, -1) + Evento(73, "Taxa de lixo", 1, 0) + chargetest::Dono(1, 700, 102, 1, "100") +
           "INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTCONTRATOINI) "
           "VALUES (1, 2, 1, '2026-03-11');\n" +
           programado + "(1, 500, 3, 1, 73, 71, NULL, NULL, 0, 200.00, 0);\n" +
           programado + "(1, 600, 3, 1, 73, NULL, NULL, 72, 1, 310.00, 0);\n" +
           programado + "(1, 700, 2, 1, 73, NULL, 70, NULL, 0, 60.00, 0);\n");
  const ReportRun run = RunPeriodo("01/03/2026", "31/03/2026", "70..73");
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{
                             "8:[00500 -  ][Rua das Palmeiras, 120]",
                             "8:[00101 -  ][Bruno Ávila (Responsável)]",
                             "9:[00071 -  ][Repasse de condomínio][120,00][(+)]",
                             "8:[00102 -  ][Ana Conceição ]",
                             "9:[00071 -  ][Repasse de condomínio][80,00][(+)]",
                             "8:[00201 -  ][Inquilino Júnior ]",
                             "9:[00073 -  ][Taxa de lixo][200,00][(+)]",
                             "10:",
                             "8:[00600 -  ]",
                             "8:[00101 -  ][Bruno Ávila (Responsável)]",
                             "9:[00072 -  ][Diferença][100,00][(-)]",
                             "8:[00202 -  ][Édson Araújo ]",
                             "9:[00073 -  ][Taxa de lixo][210,00][(+)]",
                             "10:",
                             "8:[00700 -  ]",
                             "8:[00102 -  ][Ana Conceição (Responsável)]",
                             "9:[00070 -  ][IPTU do imóvel vago][60,00][(-)]",
                             "10:",
                             "11:[Resumo dos eventos Proprietários]",
                             "12:[0070 -  ][IPTU do imóvel vago][60,00(-)]",
                             "12:[0071 -  ][Repasse de condomínio][200,00(+)]",
                             "12:[0072 -  ][Diferença][100,00(-)]",
                             "12:[**** -  ][Total][40,00(+)]",
                             "11:[Resumo dos eventos Inquilinos]",
                             "12:[0073 -  ][Taxa de lixo][410,00(+)]",
                             "12:[**** -  ][Total][410,00(+)]",
                         }));
}

TEST_F(FloatingChargeForecastTest, RunsTheGeneratorOncePerMonthAndKeepsTheSelectedEvents) {
  // The same tenant ends property 1 and starts property 2: no new person
  // header. The owner's event is not selected.
  const std::map<int, std::vector<TLinha>> porMes = {
      {12, {{1, 30, 2, 201, 5000, 1}, {2, 30, 2, 201, 2000, 1}}},
      {1, {{2, 50, 2, 201, 7000, -1}, {2, 40, 1, 101, 999, -1}}},
      {2, {{1, 30, 2, 201, 5000, 1}}}};
  const ReportRun run = RunComGerador("31/12/2025", "01/02/2026", porMes, "30;50");
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(chamadas_, (Strings{"1 01/12/2025 []", "1 01/01/2026 []", "1 01/02/2026 []"}));
  EXPECT_EQ(Linhas(run), (Strings{
                             "8:[00001 -  ]",
                             "8:[00201 -  ][Inquilino Júnior ]",
                             "9:[00030 -  ][Condomínio][100,00][(+)]",
                             "10:",
                             "8:[00002 -  ]",
                             "9:[00030 -  ][Condomínio][20,00][(+)]",
                             "9:[00050 -  ][IPTU][70,00][(-)]",
                             "10:",
                             "11:[Resumo dos eventos Inquilinos]",
                             "12:[0030 -  ][Condomínio][120,00(+)]",
                             "12:[0050 -  ][IPTU][70,00(-)]",
                             "12:[**** -  ][Total][50,00(+)]",
                         }));

  // Two charges of one tenant that cancel out: the Total shows "( )".
  chamadas_.clear();
  const ReportRun zero = RunComGerador("01/01/2026", "31/01/2026", {{1, {{1, 30, 2, 201, 4000, 1}, {1, 50, 2, 201, 4000, -1}}}});
  ASSERT_TRUE(zero.Ok()) << zero.ErrorMessage();
  EXPECT_EQ(chamadas_, (Strings{"1 01/01/2026 []"}));
  EXPECT_EQ(zero.Values(12, "pValResEvento"), (Strings{"40,00(+)", "40,00(-)", "0,00( )"}));

  // A final month before the initial one: no generator run, nothing printed.
  chamadas_.clear();
  const ReportRun nada = RunComGerador("01/03/2026", "28/02/2026", porMes);
  ASSERT_TRUE(nada.Ok()) << nada.ErrorMessage();
  EXPECT_TRUE(chamadas_.empty());
  EXPECT_TRUE(nada.SectionNumbers().empty());
  EXPECT_FALSE(nada.HasFinal("pNomeEmpresa"));
}

// Every year of the calendar is the year typed: 0050 is not 2050, and the
// years 100 to 999 run. Garden care (event 40) to the owners of property 500
// (60 % / 40 %) from postings of years 0050, 0100, 0999 and 2050 alone.
TEST_F(FloatingChargeForecastTest, FarYearsRunAsTyped) {
  const std::string programado =
      "INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVPROPRIETARIO, "
      "DTINICIO, DTFIM, VLREVENTO, PERIODICIDADE, OBS) VALUES ";
  db_.Exec(programado + "(1, 500, 10, 0, NULL, 40, '0050-03-01', '0050-05-31', 10.00, 0, NULL);\n" + programado +
           "(1, 500, 11, 0, NULL, 40, '0999-01-01', '0999-01-31', 7.00, 0, NULL);\n" + programado +
           "(1, 500, 13, 0, NULL, 40, '0100-06-01', '0100-06-30', 5.00, 0, NULL);\n" + programado +
           "(1, 500, 12, 0, NULL, 40, '2050-03-01', '2050-05-31', 55.00, 0, NULL);\n");
  struct Caso {
    const char *inicial, *final;
    Strings proprietarios;  // the owners' lines
    std::string dataFinal;
  };
  const Caso casos[] = {
      {"01/01/0050", "31/12/0050", {"18,00", "12,00"}, "31/12/0050"},
      {"01/01/0100", "31/12/0100", {"3,00", "2,00"}, "31/12/0100"},
      {"01/01/0999", "31/12/0999", {"4,20", "2,80"}, "31/12/0999"},
      {"01/01/2050", "31/12/2050", {"819,00", "546,00"}, "31/12/2050"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.inicial);
    // Before June 2025 event 40 comes from these postings alone; in 2050 the
    // monthly garden care of 100,00 adds to it.
    const ReportRun run = RunPeriodo(c.inicial, c.final, "40");
    ASSERT_TRUE(run.Ok()) << run.ErrorClass() << " " << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pValor"), c.proprietarios);
    EXPECT_EQ(run.Final("pDataFinal"), c.dataFinal);
  }
}

// A span from the calendar's first month to its last runs the generator only
// in the months in which a posting of the office is in force, and prints
// what those months print.
TEST_F(FloatingChargeForecastTest, AFarSpanRunsTheGeneratorOnlyInThePostingsMonths) {
  db_.Exec("UPDATE LCTOPROGRAMADO SET DTINICIO = '2025-12-01', DTFIM = '2026-02-28' WHERE CODIGOESCRIT = 1;");
  const std::map<int, std::vector<TLinha>> porMes = {
      {12, {{1, 30, 2, 201, 5000, 1}}}, {1, {{2, 50, 2, 201, 7000, -1}}}, {2, {{1, 30, 2, 201, 5000, 1}}}};
  const ReportRun perto = RunComGerador("01/12/2025", "28/02/2026", porMes);
  ASSERT_TRUE(perto.Ok()) << perto.ErrorMessage();
  chamadas_.clear();
  const ReportRun longe = RunComGerador("01/01/0001", "31/12/9999", porMes);
  ASSERT_TRUE(longe.Ok()) << longe.ErrorMessage();
  EXPECT_EQ(chamadas_, (Strings{"1 01/12/2025 []", "1 01/01/2026 []", "1 01/02/2026 []"}));
  EXPECT_EQ(Linhas(longe), Linhas(perto));
  EXPECT_FALSE(Linhas(longe).empty());
}

// A form parameter that is not of its kind is refused by name; the office is
// the host's own variable, not a form parameter, and a broken one stops the
// run with the conversion error.
TEST_F(FloatingChargeForecastTest, BadInputStopsTheRunBeforeAnythingPrints) {
  struct Caso {
    const char* inicial;
    const char* final;
    const char* escritorio;
    const char* eventos;
    std::string classe;
    std::string parametro;
    std::string mensagem;
  };
  const Caso casos[] = {
      {"", "31/01/2026", "1", "", "EnParam", "pDataInicial", "'' não é uma data válida"},
      {"01/01/2026", "31/02/2026", "1", "", "EnParam", "pDataFinal", "'31/02/2026' não é uma data válida"},
      {"01/01/2026", "31/01/2026", "1 or 1=1", "", "EConvertError", "", "'1 or 1=1' não é um valor inteiro válido"},
      {"01/01/2026", "31/01/2026", "1", "10 or 1=1", "EnParam", "pCodigoEvento", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.inicial) + " " + c.final + " " + c.escritorio + " " + c.eventos);
    const ReportRun run = RunPeriodo(c.inicial, c.final, c.eventos, c.escritorio);
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_EQ(run.ErrorClass(), c.classe);
    EXPECT_EQ(run.ErrorParam(), c.parametro);
    if (!c.mensagem.empty())
      EXPECT_EQ(run.ErrorMessage(), c.mensagem);
    else
      EXPECT_EQ(run.ErrorMessage().rfind("Seleção inválida: '10 or 1=1'", 0), 0u) << run.ErrorMessage();
    EXPECT_TRUE(run.SectionNumbers().empty());
  }
}

// A generator that fails, or that leaves no result: the run stops with the
// failure and prints nothing.
TEST_F(FloatingChargeForecastTest, AFailingGeneratorStopsTheRun) {
  class TGeradorComFalha : public TGeradorTeste {
   public:
    TGeradorComFalha(Strings* chamadas, bool lancar) : TGeradorTeste(chamadas, {}), lancar_(lancar) {}
    void Executar() override {
      if (lancar_) throw rtl::Exception("Falha ao gerar os lançamentos.");
    }

   private:
    bool lancar_;
  };
  for (bool lancar : {true, false}) {
    const ReportRun run = Run({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "28/02/2026"}},
                              [this, lancar](host::RunOptions& o) {
                                o.vars = {{"pCodigoEscrit", "1"}};
                                o.setupContext = [this, lancar](engine::THostContext& ctx) {
                                  ctx.Modules().Register("TArdelDPGerarLctoFixo", [this, lancar] {
                                    return std::make_unique<TGeradorComFalha>(&chamadas_, lancar);
                                  });
                                };
                              });
    chargetest::ExpectRecusado(run, lancar ? "Falha ao gerar os lançamentos."
                                           : "O módulo 'TArdelDPGerarLctoFixo' não gerou o conjunto de dados "
                                             "'nClientDataSet'.");
  }
}

}  // namespace

namespace {

// Co-owners 101 and 102 of property 500 whose charges come in turn, month
// after month, with the higher event first: each owner is listed once, with
// the events in order, and the merged amounts add the three months.
TEST_F(FloatingChargeForecastTest, ListsEachPersonOnceWithTheirEventsInOrder) {
  const std::map<int, std::vector<TLinha>> porMes = {
      {1, {{500, 60, 1, 102, 2500, 0}, {500, 40, 1, 101, 1000, -1}, {500, 40, 1, 102, 1500, -1}}},
      {2, {{500, 60, 1, 101, 2500, 0}, {500, 40, 1, 102, 1500, -1}, {500, 40, 1, 101, 1000, -1}}},
      {3, {{500, 40, 1, 101, 1000, -1}, {500, 40, 1, 102, 1500, -1}, {500, 30, 2, 201, 30000, 1}}}};
  const ReportRun run = RunComGerador("01/01/2026", "31/03/2026", porMes);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{
                             "8:[00500 -  ][Rua das Palmeiras, 120]",
                             "8:[00101 -  ][Bruno Ávila (Responsável)]",
                             "9:[00040 -  ][Manutenção de jardim][30,00][(-)]",
                             "9:[00060 -  ][Vistoria][0,00][( )]",
                             "8:[00102 -  ][Ana Conceição ]",
                             "9:[00040 -  ][Manutenção de jardim][45,00][(-)]",
                             "9:[00060 -  ][Vistoria][0,00][( )]",
                             "8:[00201 -  ][Inquilino Júnior ]",
                             "9:[00030 -  ][Condomínio][300,00][(+)]",
                             "10:",
                             "11:[Resumo dos eventos Proprietários]",
                             "12:[0040 -  ][Manutenção de jardim][75,00(-)]",
                             "12:[0060 -  ][Vistoria][0,00( )]",
                             "12:[**** -  ][Total][75,00(-)]",
                             "11:[Resumo dos eventos Inquilinos]",
                             "12:[0030 -  ][Condomínio][300,00(+)]",
                             "12:[**** -  ][Total][300,00(+)]",
                         }));
}

// The responsible flag is read from the owner link: a person without a link
// is simply not responsible, but a lookup that fails stops the run with the
// database's error instead of printing a guessed flag.
TEST_F(FloatingChargeForecastTest, AFailingResponsibleLookupStopsTheRun) {
  const std::map<int, std::vector<TLinha>> porMes = {{1, {{500, 40, 1, 101, 1000, -1}, {600, 40, 1, 102, 500, -1}}}};
  const ReportRun semVinculo = RunComGerador("01/01/2026", "31/01/2026", porMes);
  ASSERT_TRUE(semVinculo.Ok()) << semVinculo.ErrorMessage();
  EXPECT_EQ(semVinculo.Values(8, "pProprietario"),
            (Strings{"", "Bruno Ávila (Responsável)", "", "Ana Conceição "}));

  db_.Exec("ALTER TABLE IMOVELPESSOA DROP RESPONSAVEL;");
  const ReportRun run = RunComGerador("01/01/2026", "31/01/2026", porMes);
  EXPECT_EQ(run.ExitStatus(), 1);
  EXPECT_EQ(run.ErrorClass(), "EDatabaseError");
  EXPECT_NE(run.ErrorMessage().find("select RESPONSAVEL from imovelpessoa"), std::string::npos) << run.ErrorMessage();
  EXPECT_TRUE(run.SectionNumbers().empty());
}

}  // namespace
