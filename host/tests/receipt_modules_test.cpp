// The host's sales receipt modules: they accept the parameters a return-file
// run hands them, print nothing, and refuse a parameter they do not know.
#include <gtest/gtest.h>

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
std::string Executar(const std::string& nome, const Params& params, engine::TnrwReport& report) {
  engine::TnModuleRegistry registro;
  host::detail::RegistrarModulosRecibo(registro, "/nenhum");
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

}  // namespace
