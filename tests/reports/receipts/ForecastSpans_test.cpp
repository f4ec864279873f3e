// The three forecasts over a far span: the months walked are those that can
// hold the office's data, so a span from the calendar's first month to its
// last prints what the data's own months print, and ends as quickly.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <thread>
#include <chrono>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "charge_listings_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;

// Office 1, everything within 01/2026 to 06/2026: property 500 (owner 101,
// tenant 201) let from 01/02/2026 to 20/05/2026 (rent 1.000,00, fee
// 100,00); a stored charge in 03/2026; a condominium posting to the tenant
// from 01/2026 to 06/2026 (vacant months: to the owner). Office 2 has an
// open posting, which never widens office 1's months.
std::string Fixture() {
  using namespace chargetest;
  const std::string programado =
      "INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVPROPRIETARIO, "
      "EVIMOVELVAGO, DTINICIO, DTFIM, VLREVENTO, PERIODICIDADE, OBS) VALUES ";
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Outra"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {201, "Inquilino Júnior"}}) + Evento(10, "Aluguel", 1, 1) +
         Evento(20, "Taxa de administração", 0, -1) + Evento(30, "Condomínio", 1, -1) + Imovel(1, 500) +
         Imovel(2, 500) + Dono(1, 500, 101, 1, "100") + R"(
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN, CODIGOEVENTOPROP) VALUES (1, 20, 10);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO, DTBAIXA)
  VALUES (1, 1, 500, 201, 1, '2026-05-20');
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTCONTRATOINI, VLRALUGUEL,
  VLRTAXADMIN) VALUES (1, 1, 1, '2026-02-01', 1000.00, 100.00);
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO, OBS)
  VALUES (1, 1, 500, 30, '2026-03-01', 150.00, 'Condomínio extra');
)" + programado +
         "(1, 500, 1, 1, 30, NULL, 30, '2026-01-01', '2026-06-30', 80.00, 0, 'Condomínio');\n" + programado +
         "(2, 500, 1, 0, NULL, 30, NULL, NULL, NULL, 70.00, 0, NULL);\n";
}

struct Caso {
  std::string entregavel;
  std::string inicial, final;  // the parameters of the span
  std::string periodo;         // the layout parameter that shows the span
  std::string ultimoMes;       // the calendar's last month the report takes
};

const Caso kCasos[] = {
    {"ChargeForecastList", "pCompetInicial", "pCompetFinal", "pPeriodo", "01/11/9999"},
    {"OwnerTenantForecastList", "pCompetInicial", "pCompetFinal", "pDataCompetencia", "01/11/9999"},
    {"FloatingChargeForecast", "pDataInicial", "pDataFinal", "pDataFinal", "31/12/9999"},
};

// The printed document without the texts that show the span asked for (the
// span's own parameters and the layout's period text).
nlohmann::json SemPeriodo(const ReportRun& run, const Caso& c) {
  nlohmann::json doc = {{"sections", run.Document()["sections"]}, {"final", run.Document()["final_values"]}};
  for (const std::string& nome : {c.inicial, c.final, c.periodo}) {
    for (auto& s : doc["sections"]) s["values"].erase(nome);
    doc["final"].erase(nome);
  }
  return doc;
}

// "" when the documents are equal, else where they first differ.
std::string Diferenca(const nlohmann::json& a, const nlohmann::json& b) {
  if (a == b) return "";
  const auto& sa = a["sections"];
  const auto& sb = b["sections"];
  for (size_t i = 0; i < std::min(sa.size(), sb.size()); ++i)
    if (sa[i] != sb[i]) return "section #" + std::to_string(i) + ": " + sa[i].dump() + " vs " + sb[i].dump();
  if (sa.size() != sb.size()) return std::to_string(sa.size()) + " vs " + std::to_string(sb.size()) + " sections";
  return "final values: " + a["final"].dump() + " vs " + b["final"].dump();
}

class ForecastSpans : public rrtest::DeliverableTest {
 protected:
  ForecastSpans() : DeliverableTest("", Fixture()) {}

  ReportRun Rodar(const Caso& c, const std::string& inicial, const std::string& final) const {
    const Params params = {{"pCodigoEscrit", "1"}, {c.inicial, inicial}, {c.final, final}, {"pEventos", "1;2"},
                           {"pOrdenar", "1"}};
    return rrtest::RunDeliverable(c.entregavel, db_.Path(), params, [](host::RunOptions& o) {
      o.vars = {{"pCodigoEscrit", "1"}, {"gCodigoEscrit", "1"}};
    });
  }
};

TEST_F(ForecastSpans, AFarSpanPrintsWhatTheDataMonthsPrintAndEndsQuickly) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.entregavel);
    const ReportRun ano = Rodar(c, "01/01/2026", "31/12/2026");
    ASSERT_TRUE(ano.Ok()) << ano.ErrorMessage();
    ASSERT_FALSE(ano.AllSections().empty());
    for (const auto& [inicial, final] : {std::pair<std::string, std::string>{"01/01/0001", "31/12/2026"},
                                         {"01/01/2026", c.ultimoMes},
                                         {"01/01/0001", c.ultimoMes}}) {
      SCOPED_TRACE(inicial + " a " + final);
      // Against the year's run just before it, on this machine as it is
      // now: walking the empty months took seconds, many times the year.
      auto inicio = std::chrono::steady_clock::now();
      Rodar(c, "01/01/2026", "31/12/2026");
      const double segundosAno = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
      inicio = std::chrono::steady_clock::now();
      const ReportRun longe = Rodar(c, inicial, final);
      const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
      ASSERT_TRUE(longe.Ok()) << longe.ErrorMessage();
      EXPECT_EQ(Diferenca(SemPeriodo(longe, c), SemPeriodo(ano, c)), "");
      EXPECT_LT(segundos, 0.5 + 4 * segundosAno) << "the year took " << segundosAno << " s";
    }
  }
}

// Months before and after the data print nothing, and read nothing but the
// one statement that finds the data's months.
TEST_F(ForecastSpans, ASpanWithoutDataPrintsNothing) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.entregavel);
    for (const auto& [inicial, final] : {std::pair<std::string, std::string>{"01/01/0001", "31/12/2025"},
                                         {"01/07/2026", c.ultimoMes}}) {
      const ReportRun run = Rodar(c, inicial, final);
      ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
      EXPECT_TRUE(run.SectionNumbers().empty()) << inicial;
    }
  }
}

// A span whose months all hold data but print nothing (office 2's open
// posting, listed for the tenants, whom it never charges) is a long silent
// walk, seconds here: a stop asked while it runs ends the run at its next
// month, with the stop's message, within about a second; on a machine slow
// enough to take longer, within a third of the time the walk itself takes
// there (without the stop, the run would go on to its end).
class ForecastStop : public ForecastSpans {
 protected:
  ~ForecastStop() override { rtl::LimparParada(); }
};

TEST_F(ForecastStop, AStopEndsAMonthWalkThatPrintsNothing) {
  using Clock = std::chrono::steady_clock;
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.entregavel);
    const Params params = {{"pCodigoEscrit", "2"}, {c.inicial, "01/01/2026"}, {c.final, c.ultimoMes},
                           {"pEventos", "2"}, {"pOrdenar", "1"}};
    auto rodar = [&] {
      return rrtest::RunDeliverable(c.entregavel, db_.Path(), params, [](host::RunOptions& o) {
        o.vars = {{"pCodigoEscrit", "2"}, {"gCodigoEscrit", "2"}};
      });
    };
    Clock::time_point pedido;
    std::thread parar([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      pedido = Clock::now();
      rtl::PedirParada(SIGTERM);
    });
    const ReportRun run = rodar();
    const auto fim = Clock::now();
    parar.join();
    rtl::LimparParada();
    EXPECT_EQ(run.ErrorMessage(), "Execução interrompida pelo sinal SIGTERM.");
    EXPECT_TRUE(run.SectionNumbers().empty());
    const auto espera = fim - pedido;
    if (espera >= std::chrono::seconds(1)) {
      const auto comeco = Clock::now();
      const ReportRun inteira = rodar();
      const auto caminhada = Clock::now() - comeco;
      ASSERT_TRUE(inteira.Ok()) << inteira.ErrorMessage();
      EXPECT_LT(espera, caminhada / 3) << "the stop took " << std::chrono::duration<double>(espera).count()
                                       << " s, the whole walk " << std::chrono::duration<double>(caminhada).count()
                                       << " s";
    }
  }
}

}  // namespace
