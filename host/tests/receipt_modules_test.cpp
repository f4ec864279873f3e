// The host's receipt modules. The sales ones accept the parameters a
// return-file run hands them, print nothing, and refuse a parameter they do
// not know; the rental one never prints without its plug-in's layout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/report.h"
#include "receipt_modules.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Creates the module by name, sets the parameters and runs it on a report
// object; returns the error message ("" when it ran).
std::string Executar(const std::string& nome, const Params& params, engine::TnrwReport& report,
                     const std::string& pluginDir = "/nenhum") {
  engine::TnModuleRegistry registro;
  host::detail::RegistrarModulosRecibo(registro, pluginDir);
  const engine::TnModuleFactory* fabrica = registro.Find(nome);
  if (!fabrica) return "sem módulo";
  std::unique_ptr<engine::TnDataModule> modulo = (*fabrica)();
  auto* relatorio = dynamic_cast<engine::TnDMReport*>(modulo.get());
  if (!relatorio) return "não é relatório";
  for (const auto& [n, v] : params) relatorio->Query()->GetParams()->SetValues(n, v);
  try {
    relatorio->ExecutarInterno(report);
  } catch (const rtl::Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(SalesReceiptModules, AcceptTheirParametersAndPrintNothing) {
  struct Caso {
    std::string nome;
    Params params;
    std::string erro;
  };
  const Params parcela = {{"ReportFor", "1"},   {"pCodigoEscrit", " 1"}, {"pCompet", ""},
                          {"pCodigoImovel", ""}, {"pCodigoPessoaPagamento", ""}, {"pNumeroRecibo", "40;41"},
                          {"pQtdeCopias", "1"},  {"pOrdenar", "0"}};
  const Params comissao = {{"ReportFor", "1"},        {"pCodigoEscrit", "1"},  {"pPeriodo", ""},
                           {"pDataRec", ""},          {"pCodigoImovel", ""},   {"pCodigoPessoaFin", ""},
                           {"pNumeroRecibo", "50..52"}, {"pQntCopia", "1"},   {"pOrdenar", "0"}};
  Params parcelaComCopia = parcela;
  parcelaComCopia.emplace_back("pQntCopia", "2");  // the commission module's name for copies
  const Caso casos[] = {
      {"PirelRRReciboRecebimentoParcela", parcela, ""},
      {"pirelrrrecibosrecebimentoscomissoes", comissao, ""},
      {"PirelRRReciboRecebimentoParcela", {}, ""},
      {"PirelRRReciboRecebimentoParcela", parcelaComCopia,
       "O módulo de relatório 'PirelRRReciboRecebimentoParcela' não tem o parâmetro 'pQntCopia'."},
      {"PirelRRRecibosRecebimentosComissoes", {{"pRecibo_", "7"}},
       "O módulo de relatório 'PirelRRRecibosRecebimentosComissoes' não tem o parâmetro 'pRecibo_'."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome + " " + std::to_string(c.params.size()));
    engine::TnrwReport report;
    EXPECT_EQ(Executar(c.nome, c.params, report), c.erro);
    EXPECT_TRUE(report.PrintedSections().empty());
  }
}

// A folder with TerminationReceipt's plug-in and not its layout: the rental
// receipt module refuses to run (a usage mistake naming the file), before
// it writes the run's parameters or prints.
TEST(RentalReceiptModule, NeverPrintsWithoutItsLayout) {
  const std::filesystem::path pasta =
      std::filesystem::temp_directory_path() / ("rr_modulo_" + std::to_string(::getpid()));
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  std::filesystem::create_symlink(std::filesystem::path(RR_PLUGIN_DIR) / "TerminationReceipt.so",
                                  pasta / "TerminationReceipt.so");
  engine::TnrwReport report;
  const int antes = report.GetParams()->Count();
  EXPECT_EQ(Executar("ArdelRRReciboRescisaoContrato", {{"pCodigoEscrit", "1"}, {"pRecibo_", "7"}}, report,
                     pasta.string()),
            "Arquivo de layout não encontrado: " + (pasta / "TerminationReceipt.json").string());
  EXPECT_EQ(report.GetParams()->Count(), antes);
  EXPECT_TRUE(report.PrintedSections().empty());
  std::filesystem::remove_all(pasta);
}

}  // namespace
