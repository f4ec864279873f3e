// The four forecasts month by month over leases that end and begin inside
// the months (vigencias_fixture.h): each tenant is charged for their own
// days, the owners bear only the days nobody lived there, a vacant month
// shows no tenant, and the four agree on every event's total.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "report_run.h"
#include "two_column_fixture.h"
#include "vigencias_fixture.h"

namespace {

using duascolunas::Pad;
using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;
// Event code -> signed total ("-300,00", "1.400,00").
using Totais = std::map<int, std::string>;

// A summary line's event code and its amount text with a sign mark "(+)",
// "(-)" or "( )" (blanks around it are ignored) as one entry of Totais.
void Somar(Totais& t, const std::string& codigo, const std::string& valor) {
  const size_t marca = valor.find('(');
  std::string numero = valor.substr(0, marca);
  while (!numero.empty() && numero.back() == ' ') numero.pop_back();
  const bool negativo = marca != std::string::npos && valor.compare(marca, 3, "(-)") == 0;
  t[std::stoi(codigo.substr(0, 4))] = (negativo ? "-" : "") + numero;
}

std::string Primeiro(int mes) { return "01/0" + std::to_string(mes) + "/2026"; }
std::string Ultimo(int mes) {
  static const char* const dias[] = {"", "31", "28", "31", "30", "31"};
  return std::string(dias[mes]) + "/0" + std::to_string(mes) + "/2026";
}

class ForecastLeasesTest : public ::testing::Test {
 protected:
  ForecastLeasesTest() : db_(rrtest::FixtureVigencias()) {}

  ReportRun Rodar(const char* entrega, const Params& params) const {
    return rrtest::RunDeliverable(entrega, db_.Path(), params, [](host::RunOptions& o) {
      o.vars = {{"gCodigoEscrit", "1"}, {"pCodigoEscrit", "1"}};
    });
  }

  ReportRun ListaCobranca(int mes) const {
    return Rodar("ChargeForecastList", {{"pCodigoEscrit", "1"}, {"pCompetInicial", Primeiro(mes)},
                                        {"pCompetFinal", Primeiro(mes)}, {"pEventos", "1;2"}, {"pOrdenar", "1"}});
  }
  ReportRun ListaProprietarios(int mes) const {
    return Rodar("OwnerForecastList", {{"pCodigoEscrit", "1"}, {"pPeriodo", Primeiro(mes)}, {"pTipoRel", "1"}});
  }
  ReportRun ListaInquilinos(int mes) const {
    return Rodar("OwnerTenantForecastList",
                 {{"pCodigoEscrit", "1"}, {"pCompetInicial", Primeiro(mes)}, {"pCompetFinal", Ultimo(mes)}});
  }
  ReportRun PrevisaoAvulsa(int mes) const {
    return Rodar("FloatingChargeForecast",
                 {{"pDataInicial", Primeiro(mes)}, {"pDataFinal", Ultimo(mes)}, {"pCodigoEvento", ""}});
  }

  // ChargeForecastList's summary of one side ("Inquilinos", "Proprietários").
  static Totais ResumoCobranca(const ReportRun& run, const std::string& lado) {
    Totais t;
    for (const auto& s : run.Sections(13))
      if (rrtest::Value(s, "pTextoResumo") == "Resumo Eventos " + lado)
        Somar(t, rrtest::Value(s, "pDsEvento"), rrtest::Value(s, "pTotalEvento"));
    return t;
  }
  // A two-column listing's summary lines (the grand total left out).
  static Totais ResumoDuasColunas(const ReportRun& run, int secao) {
    Totais t;
    for (const auto& s : run.Sections(secao)) {
      const std::string descricao = rrtest::Value(s, "pTotalizadoDescEvento");
      if (!descricao.empty() && std::isdigit(static_cast<unsigned char>(descricao[0])))
        Somar(t, descricao, rrtest::Value(s, "pTotalizadoVlrEv"));
    }
    return t;
  }
  // FloatingChargeForecast's summary of one side ("Proprietários",
  // "Inquilinos"), its total line left out.
  static Totais ResumoAvulso(const ReportRun& run, const std::string& lado) {
    Totais t;
    bool dentro = false;
    for (const auto& s : run.AllSections()) {
      const int n = s["section"].get<int>();
      if (n == 11) dentro = rrtest::Value(s, "pTituloResumo") == "Resumo dos eventos " + lado;
      if (n == 12 && dentro && rrtest::Value(s, "pCodigoResEvento").rfind("****", 0) != 0)
        Somar(t, rrtest::Value(s, "pCodigoResEvento"), rrtest::Value(s, "pValResEvento"));
    }
    return t;
  }
  // Only the scheduled postings' events (30..35), which FloatingChargeForecast
  // lists.
  static Totais Lancamentos(const Totais& t) {
    Totais out;
    for (const auto& [evento, valor] : t)
      if (evento >= 30) out[evento] = valor;
    return out;
  }

  TestDatabase db_;
};

TEST_F(ForecastLeasesTest, EveryForecastChargesEachMonthsOwnLeasesAndTheyAgree) {
  // Rent 10, proportional rent 12, IPTU 30, its transfer 31, vacancy 32,
  // difference 33, garden 34, cleaning 35.
  const std::map<int, Totais> proprietarios = {
      // Lease 1 runs until 14/02: January is wholly its; 600 is vacant.
      {1, {{10, "1.000,00"}, {31, "280,00"}, {32, "-300,00"}, {35, "-30,00"}}},
      // Two tenants of 14 days each: the rent of their days, no difference.
      {2, {{12, "1.200,00"}, {31, "280,00"}, {32, "-300,00"}, {35, "-30,00"}}},
      {3, {{10, "1.400,00"}, {31, "280,00"}, {32, "-300,00"}, {35, "-30,00"}}},
      // 600 let from 16/04: 15 days its tenant's, 15 the owner's difference;
      // the garden posts now, the cleaning every month.
      {4, {{10, "1.400,00"}, {12, "300,00"}, {31, "430,00"}, {33, "-150,00"}, {34, "-50,00"}, {35, "-30,00"}}},
      {5, {{10, "2.000,00"}, {31, "580,00"}, {34, "-50,00"}, {35, "-30,00"}}},
  };
  const std::map<int, Totais> inquilinos = {
      {1, {{10, "1.000,00"}, {30, "280,00"}}},
      {2, {{12, "1.200,00"}, {30, "280,00"}}},
      {3, {{10, "1.400,00"}, {30, "280,00"}}},
      {4, {{10, "1.400,00"}, {12, "300,00"}, {30, "430,00"}}},
      {5, {{10, "2.000,00"}, {30, "580,00"}}},
  };
  for (int mes = 1; mes <= 5; ++mes) {
    SCOPED_TRACE("mês " + std::to_string(mes));
    const ReportRun cobranca = ListaCobranca(mes), donos = ListaProprietarios(mes), locatarios = ListaInquilinos(mes),
                    avulsa = PrevisaoAvulsa(mes);
    for (const ReportRun* run : {&cobranca, &donos, &locatarios, &avulsa}) ASSERT_TRUE(run->Ok()) << run->ErrorMessage();
    EXPECT_EQ(ResumoCobranca(cobranca, "Proprietários"), proprietarios.at(mes));
    EXPECT_EQ(ResumoDuasColunas(donos, 16), proprietarios.at(mes));
    EXPECT_EQ(ResumoAvulso(avulsa, "Proprietários"), Lancamentos(proprietarios.at(mes)));
    EXPECT_EQ(ResumoCobranca(cobranca, "Inquilinos"), inquilinos.at(mes));
    EXPECT_EQ(ResumoDuasColunas(locatarios, 14), inquilinos.at(mes));
    EXPECT_EQ(ResumoAvulso(avulsa, "Inquilinos"), Lancamentos(inquilinos.at(mes)));
  }
}

// February: the terminated lease and the next one, each tenant with their
// own 14 days, in every forecast that names tenants; the vacant property
// shows no tenant.
TEST_F(ForecastLeasesTest, AMonthWithTwoLeasesListsEachTenantForTheirOwnDays) {
  const ReportRun locatarios = ListaInquilinos(2);
  ASSERT_TRUE(locatarios.Ok()) << locatarios.ErrorMessage();
  // The terminated lease keeps its lease data (the responsible owner).
  EXPECT_EQ(locatarios.Values(8, "pInquilino"),
            (Strings{Pad("00201 - Inquilino Júnior", 50), Pad("00202 - Édson Araújo", 50), ""}));
  EXPECT_EQ(locatarios.Values(8, "pProprietario"),
            (Strings{Pad("00101 - Bruno Ávila ", 50), Pad("00101 - Bruno Ávila ", 50), ""}));
  EXPECT_EQ(locatarios.Values(10, "pEventoTotal1"), (Strings{"500,00", "700,00"}));
  EXPECT_EQ(locatarios.Values(10, "pEventoTotal2"), (Strings{"140,00", "140,00"}));
  // The rent block holds the rent of the lease's days.
  EXPECT_EQ(locatarios.Values(11, "pValorSBonif"), (Strings{"500,00 (+)", "700,00 (+)"}));

  const ReportRun cobranca = ListaCobranca(2);
  ASSERT_TRUE(cobranca.Ok()) << cobranca.ErrorMessage();
  EXPECT_EQ(cobranca.Values(8, "pCodEventoDescEvento"),
            (Strings{"0012 - Aluguel Proporcional", "0030 - IPTU", "0031 - Repasse de IPTU", "0032 - Imóvel vago",
                     "0035 - Limpeza"}));
  const std::string junior = "00201 - Inquilino Júnior", edson = "00202 - Édson Araújo";
  EXPECT_EQ(cobranca.Values(9, "pInquilino"),
            (Strings{junior, edson, junior, edson, junior, edson, junior, edson, "", ""}));
  EXPECT_EQ(cobranca.Values(9, "pValor"),
            (Strings{"500,00 (+)", "700,00 (+)", "500,00 (+)", "700,00 (+)", "140,00 (+)", "140,00 (+)",
                     "140,00 (+)", "140,00 (+)", "300,00 (-)", "30,00 (-)"}));
  EXPECT_EQ(cobranca.Values(9, "pObservacao")[0], "Proporcional 14 dias (01/02/2026 a 14/02/2026)");
  EXPECT_EQ(cobranca.Values(9, "pObservacao")[1], "Proporcional 14 dias (15/02/2026 a 28/02/2026)");

  // The owner list: one group per tenant of the property, the vacancy
  // receipt's without a tenant.
  const ReportRun donos = ListaProprietarios(2);
  ASSERT_TRUE(donos.Ok()) << donos.ErrorMessage();
  EXPECT_EQ(donos.Values(9, "pCdInqui"), (Strings{"00201 - ", "00202 - ", ""}));
  EXPECT_EQ(donos.Values(9, "pInquilino"), (Strings{Pad("Inquilino Júnior", 50), Pad("Édson Araújo", 50), ""}));
  EXPECT_EQ(donos.Values(11, "pTotalEventoImovel"), (Strings{"640,00", "840,00", "330,00"}));
}

}  // namespace
