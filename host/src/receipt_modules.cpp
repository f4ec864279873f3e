/*
 * Defines the host's receipt report modules and registers a factory for each under a fixed name.
 * The rental module copies its query parameters into the running report, loads the
 * TerminationReceipt layout, calls that plug-in's print entry on the same report object, and
 * reloads the report's own layout afterwards. The recording modules print nothing: they only
 * compare each parameter name with a fixed list and raise on one they do not know. Each factory
 * builds a fresh module; the rental one captures the plug-in folder by value.
 */
#include "receipt_modules.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/report.h"
#include "plugin_loader.h"

namespace host::detail {

namespace {

constexpr const char* kModuloLocacao = "ArdelRRReciboRescisaoContrato";
constexpr const char* kRelatorioLocacao = "TerminationReceipt";
constexpr const char* kModuloParcela = "PirelRRReciboRecebimentoParcela";
constexpr const char* kModuloComissao = "PirelRRRecibosRecebimentosComissoes";

class TModuloReciboLocacao : public engine::TnDMReport {
 public:
  explicit TModuloReciboLocacao(std::string pluginDir) : TnDMReport(kModuloLocacao), pluginDir_(std::move(pluginDir)) {}

  void ExecutarInterno(engine::TnrwReport& report) override {
    // Its receipts print only in their own layout.
    const std::string layout = DefaultLayoutFile(pluginDir_, kRelatorioLocacao);
    RequireLayoutFile(layout);
    const Plugin plugin = LoadPlugin(pluginDir_, kRelatorioLocacao);
    const engine::TnpqPowerParam* params = Query()->GetParams();
    // Each value is copied as text by name, overwriting a run parameter of the same name.
    for (int i = 0; i < params->Count(); ++i)
      report.GetParams()->SetValues(params->Items(i)->Name(), params->Items(i)->GetAsString());

    const engine::TnAction* proprio = report.GetDMPower()->Action();
    // Its destructor runs both on return and when the plug-in throws, putting the run's own layout
    // back either way.
    struct TRestaurarLayout {
      engine::TnrwReport& report;
      std::string arquivo;
      ~TRestaurarLayout() {
        // With no own action the name is empty and nothing is reloaded; a layout file gone from
        // disk is skipped too.
        if (arquivo.empty() || !std::filesystem::exists(arquivo)) return;
        try {
          report.OpenFileItems(arquivo, true);
        } catch (...) {
          // The run's own layout loaded before; nothing sound to report here.
        }
      }
    } restaurar{report, proprio ? proprio->ArquivoLayout() : std::string()};
    // Loaded after the restorer exists, so even a failure here restores the run's layout.
    report.OpenFileItems(layout, true);
    plugin.imprimir(static_cast<void*>(&report));
  }

 private:
  std::string pluginDir_;
};

// A receipt module of the sales product: its receipts are printed by that
// product, so here it only checks what it was handed; the run's record of
// module runs keeps the parameters.
class TModuloReciboRegistro : public engine::TnDMReport {
 public:
  TModuloReciboRegistro(const char* nome, std::vector<std::string> parametros)
      : TnDMReport(nome), parametros_(std::move(parametros)) {}

  void ExecutarInterno(engine::TnrwReport&) override {
    const engine::TnpqPowerParam* params = Query()->GetParams();
    for (int i = 0; i < params->Count(); ++i) {
      const rtl::String& nome = params->Items(i)->Name();
      // Comparison ignores case: "reportfor" is accepted as "ReportFor"; values, blank ones
      // included, are never read.
      const bool conhecido = std::any_of(parametros_.begin(), parametros_.end(),
                                         [&](const std::string& p) { return rtl::SameText(p, nome); });
      if (!conhecido)
        throw rtl::Exception("O módulo de relatório '" + Name() + "' não tem o parâmetro '" + nome + "'.");
    }
  }

 private:
  std::vector<std::string> parametros_;
};

}  // namespace

void RegistrarModulosRecibo(engine::TnModuleRegistry& registro, const std::string& pluginDir) {
  registro.Register(kModuloLocacao, [pluginDir] { return std::make_unique<TModuloReciboLocacao>(pluginDir); });
  // The instalment list has pCompet and pQtdeCopias; the commission list below has pPeriodo,
  // pDataRec, pCodigoPessoaFin and pQntCopia instead.
  registro.Register(kModuloParcela, [] {
    return std::make_unique<TModuloReciboRegistro>(
        kModuloParcela, std::vector<std::string>{"ReportFor", "pCodigoEscrit", "pCompet", "pCodigoImovel",
                                                 "pCodigoPessoaPagamento", "pNumeroRecibo", "pQtdeCopias", "pOrdenar"});
  });
  registro.Register(kModuloComissao, [] {
    return std::make_unique<TModuloReciboRegistro>(
        kModuloComissao,
        std::vector<std::string>{"ReportFor", "pCodigoEscrit", "pPeriodo", "pDataRec", "pCodigoImovel",
                                 "pCodigoPessoaFin", "pNumeroRecibo", "pQntCopia", "pOrdenar"});
  });
}

}  // namespace host::detail
