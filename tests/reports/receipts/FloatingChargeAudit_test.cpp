// FloatingChargeAudit end to end: stored fixed and variable charges by
// property and owner with the owner's share and the event's signs, then the
// tenants' and the owners' event summaries.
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

std::string Lancamento(int escrit, int codigo, int imovel, int evento, const std::string& referencia,
                       const std::string& valor, const std::string& obs) {
  return "INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO, "
         "OBS) VALUES (" +
         std::to_string(escrit) + ", " + std::to_string(codigo) + ", " + std::to_string(imovel) + ", " +
         std::to_string(evento) + ", '" + referencia + "', " + valor + ", '" + obs + "');\n";
}

// Office 1, charges of 03/2026 and 04/2026:
//   property 500 (address 1), owners 101 and 102 at 50 % each, tenant 201:
//     condominium 300,00 (tenant +1, owner 0);
//   property 600, owner 103, tenant 202 (203's contract ended): property tax
//     150,00 (tenant +1, owner -1) stored alike in March and April;
//   property 800, owner 104, tenant 204: repair 100,00 (tenant 0, owner -1);
//   property 700 whose only contract has ended: condominium 50,00, which
//     gets no line and so counts in no summary either.
// A charge of 05/2026 and one of office 2 lie outside the selection.
std::string Fixture() {
  using namespace chargetest;
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Imobiliária Outra"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Zélia Simões"}, {103, "Amanda Reis"}, {104, "Davi Lima"},
                          {201, "José Conceição"}, {202, "Ana Araújo"}, {203, "Íris Lima"}, {204, "Bruno Lima"}}) +
         rrtest::EnderecoCompleto({1, "SP", "São Paulo", "São Paulo", "Centro", "Rua", "das Acácias"}) +
         "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO) "
         "VALUES (1, 500, 1, '120', 'Apto 3');\n" +
         Imovel(1, 600) + Imovel(1, 700) + Imovel(1, 800) + Imovel(2, 500) + Evento(10, "Condomínio", 1, 0) +
         Evento(20, "IPTU", 1, -1) + Evento(30, "Reparo", 0, -1) + Dono(1, 500, 101, 1, "50") +
         Dono(1, 500, 102, 0, "50") + Dono(1, 600, 103, 1, "100") + Dono(1, 700, 103, 1, "100") +
         Dono(1, 800, 104, 1, "100") + Dono(2, 500, 101, 1, "100") + Contrato(1, 1, 500, 201) +
         Contrato(1, 2, 600, 202) + Contrato(1, 3, 600, 203, 1) + Contrato(1, 4, 800, 204) +
         Contrato(1, 5, 700, 203, 1) + Contrato(2, 1, 500, 201) +
         Lancamento(1, 1, 500, 10, "2026-03-01", "300.00", "Março") +
         Lancamento(1, 2, 600, 20, "2026-03-01", "150.00", "Parcela 3") +
         Lancamento(1, 3, 600, 20, "2026-04-01", "150.00", "Parcela 3") +
         Lancamento(1, 4, 800, 30, "2026-04-01", "100.00", "Pintura") +
         Lancamento(1, 5, 700, 10, "2026-03-01", "50.00", "Sem contrato") +
         Lancamento(1, 6, 600, 10, "2026-05-01", "999.00", "Maio") +
         Lancamento(2, 1, 500, 10, "2026-03-01", "7777.00", "Outro escritório");
}

class FloatingChargeAuditTest : public rrtest::DeliverableTest {
 protected:
  FloatingChargeAuditTest() : DeliverableTest("FloatingChargeAudit", Fixture()) {}

  static Params Periodo(Params extra = {}) {
    Params p = rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/03/2026"}, {"pCompetFinal", "01/04/2026"}}, extra);
    if (std::none_of(p.begin(), p.end(), [](const auto& kv) { return kv.first == "pOrdenar"; }))
      p.emplace_back("pOrdenar", "0");
    return p;
  }
};

TEST_F(FloatingChargeAuditTest, ListsChargesByPropertyAndOwnerThenBothSummaries) {
  ReportRun run = Run(Periodo());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 8, 9, 10, 8, 9, 9, 10, 8, 9,  //
                                                    10, 11, 12, 12, 12, 10, 11, 12, 12, 12}));
  const auto cabecalho = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pDataCompetencia"), "03/2026 a 04/2026");

  // The second owner of a property gets a header with the owner alone.
  EXPECT_EQ(run.Values(8, "pCodigoImovel"), (Strings{"00500 - ", "", "00600 - ", "00800 - "}));
  EXPECT_EQ(run.Values(8, "pCodigoProp"), (Strings{"00101 - ", "00102 - ", "00103 - ", "00104 - "}));
  EXPECT_EQ(run.Values(8, "pProprietario"), (Strings{"Bruno Ávila", "Zélia Simões", "Amanda Reis", "Davi Lima"}));
  EXPECT_EQ(run.Values(8, "pCodigoInq"), (Strings{"00201 - ", "", "00202 - ", "00204 - "}));
  EXPECT_EQ(run.Values(8, "pInquilino"), (Strings{"José Conceição", "", "Ana Araújo", "Bruno Lima"}));
  EXPECT_EQ(rrtest::Value(run.Sections(8).at(0), "pImovel"), "Rua das Acácias, 120  Apto 3 - Centro - São Paulo/SP");

  EXPECT_EQ(run.Values(9, "pCodEvento"), (Strings{"00010", "00010", "00020", "00020", "00030"}));
  EXPECT_EQ(run.Values(9, "pNomeEvento"), (Strings{"Condomínio - Março", "Condomínio - Março", "IPTU - Parcela 3",
                                                   "IPTU - Parcela 3", "Reparo - Pintura"}));
  // Each owner's share; a side on which the event does not count shows 0,00
  // and no mark. A charge stored alike in two months is two charges: two
  // lines, as the summary counts it.
  EXPECT_EQ(run.Values(9, "pValorEventoProp"), (Strings{"0,00", "0,00", "150,00", "150,00", "100,00"}));
  EXPECT_EQ(run.Values(9, "pOperacaoProp"), (Strings{"", "", "(-)", "(-)", "(-)"}));
  EXPECT_EQ(run.Values(9, "pValorEventoInq"), (Strings{"150,00", "150,00", "150,00", "150,00", "0,00"}));
  EXPECT_EQ(run.Values(9, "pOperacaoInq"), (Strings{"(+)", "(+)", "(+)", "(+)", ""}));

  EXPECT_EQ(run.Values(11, "pTituloResumo"),
            (Strings{"Resumo dos Eventos Inquilinos", "Resumo dos Eventos Proprietários"}));
  // The sums of the lines times the side's sign: property 700's charge,
  // without a line, is not in them. Events summing to 0 are left out; a
  // negative total with a minus sign.
  EXPECT_EQ(run.Values(12, "pCodigoResEvento"), (Strings{"00010", "00020", "", "00020", "00030", ""}));
  EXPECT_EQ(run.Values(12, "pDesResEvento"), (Strings{"Condomínio", "IPTU", "*** Total Inquilino", "IPTU", "Reparo",
                                                      "*** Total Proprietário"}));
  EXPECT_EQ(run.Values(12, "pValResEvento"),
            (Strings{"300,00", "300,00", "600,00", "-300,00", "-100,00", "-400,00"}));
}

// Orders other than by property do not keep a property's lines together: it
// gets a property header each time it comes back.
TEST_F(FloatingChargeAuditTest, SortOptions) {
  const Strings porImovel = {"00500 - ", "", "00600 - ", "00800 - "};
  const Strings porEndereco = {"00600 - ", "00800 - ", "00500 - ", ""};
  struct Case {
    const char* ordenar;
    Strings imoveis;
  };
  const Case cases[] = {
      {"0", porImovel},   {"1", porEndereco}, {"2", porImovel}, {"3", porEndereco}, {"4", porImovel},
      {"5", {"00600 - ", "00500 - ", "00800 - ", "00500 - "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ordenar);
    ReportRun run = Run(Periodo({{"pOrdenar", c.ordenar}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pCodigoImovel"), c.imoveis);
  }
  // Anything outside 0..5 is no option: refused on the parameter.
  for (const char* ordenar : {"9", "-1", "x"}) {
    SCOPED_TRACE(ordenar);
    ReportRun run = Run(Periodo({{"pOrdenar", ordenar}}));
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(
        run, "EnParam",
        "Informe a ordenação: 0 (imóvel), 1 (endereço), 2 (código do inquilino), 3 (nome do inquilino), 4 (código "
        "do proprietário) ou 5 (nome do proprietário)."));
    EXPECT_EQ(run.ErrorParam(), "pOrdenar");
  }
}

// The event selection restricts the lines and both summaries; a summary
// without a non-zero event still prints its total.
TEST_F(FloatingChargeAuditTest, EventSelection) {
  struct Case {
    const char* eventos;
    Strings linhas;
    Strings resumo;
  };
  const Case cases[] = {
      {"20..30", {"00020", "00020", "00030"}, {"300,00", "300,00", "-300,00", "-100,00", "-400,00"}},
      {"30", {"00030"}, {"0,00", "-100,00", "-100,00"}},
      {" ",
       {"00010", "00010", "00020", "00020", "00030"},
       {"300,00", "300,00", "600,00", "-300,00", "-100,00", "-400,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eventos);
    ReportRun run = Run(Periodo({{"pCodigoEvento", c.eventos}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pCodEvento"), c.linhas);
    EXPECT_EQ(run.Values(12, "pValResEvento"), c.resumo);
  }
  chargetest::ExpectSelecaoInvalida(Run(Periodo({{"pCodigoEvento", "10 OR 1=1"}})), "10 OR 1=1");
}

// Two charges stored alike (event, remark, amount, month) are two lines: the
// owner's lines of property 800 add up to its summary line.
TEST_F(FloatingChargeAuditTest, TwoEqualChargesAreTwoLines) {
  db_.Exec(Lancamento(1, 7, 800, 30, "2026-04-01", "100.00", "Pintura"));
  ReportRun run = Run(Periodo({{"pCodigoEvento", "30"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(9, "pNomeEvento"), (Strings{"Reparo - Pintura", "Reparo - Pintura"}));
  EXPECT_EQ(run.Values(9, "pValorEventoProp"), (Strings{"100,00", "100,00"}));
  EXPECT_EQ(run.Values(12, "pDesResEvento"), (Strings{"*** Total Inquilino", "Reparo", "*** Total Proprietário"}));
  EXPECT_EQ(run.Values(12, "pValResEvento"), (Strings{"0,00", "-200,00", "-200,00"}));
}

// Property 900 has three owners at 33,3333 %, 33,3333 % and 33,3334 %, and
// a property tax of 100,00 (tenant +1, owner -1) in April: the owners'
// shares are whole cents that add up to the charge, and so do both
// summaries (each share cut on its own made 33,33 three times, 99,99).
TEST_F(FloatingChargeAuditTest, OwnersSharesOfAChargeAddUpToIt) {
  using namespace chargetest;
  db_.Exec(Imovel(1, 900) + Dono(1, 900, 101, 1, "33.3333") + Dono(1, 900, 102, 0, "33.3333") +
           Dono(1, 900, 103, 0, "33.3334") + Contrato(1, 6, 900, 204) +
           Lancamento(1, 7, 900, 20, "2026-04-01", "100.00", "Parcela 4"));
  ReportRun run = Run(Periodo({{"pCodigoEvento", "20"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  Strings partes;
  for (const auto& s : run.Sections(9))
    if (rrtest::Value(s, "pNomeEvento") == "IPTU - Parcela 4") partes.push_back(rrtest::Value(s, "pValorEventoProp"));
  EXPECT_EQ(partes, (Strings{"33,33", "33,34", "33,33"}));
  // Property 600's two charges make 300,00 on each side.
  EXPECT_EQ(run.Values(12, "pValResEvento"), (Strings{"400,00", "400,00", "-400,00", "-400,00"}));
}

TEST_F(FloatingChargeAuditTest, NoChargeInPeriodPrintsNothing) {
  ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2027"}, {"pCompetFinal", "01/12/2027"},
                       {"pOrdenar", "0"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.SectionNumbers().empty());
  EXPECT_FALSE(run.HasFinal("pNomeEmpresa"));
}

TEST_F(FloatingChargeAuditTest, RejectsBadParameters) {
  struct Case {
    Params params;
    const char* classe;
    const char* mensagem;
  };
  const Case cases[] = {
      {Periodo({{"pCompetInicial", "01/05/2026"}}), "EnParam",
       "A competência inicial não pode ser maior que a competência final."},
      {{{"pCodigoEscrit", "1"}, {"pCompetFinal", "01/03/2026"}, {"pOrdenar", "0"}}, "EnParam",
       "'' não é uma data válida"},
      {{{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/03/2026"}, {"pCompetFinal", "01/04/2026"}}, "EnParam",
       "Informe a ordenação: 0 (imóvel), 1 (endereço), 2 (código do inquilino), 3 (nome do inquilino), 4 (código "
       "do proprietário) ou 5 (nome do proprietário)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    ReportRun run = Run(c.params);
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, c.classe, c.mensagem));
  }
}

}  // namespace
