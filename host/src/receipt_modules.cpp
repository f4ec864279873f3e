#include "receipt_modules.h"

#include <filesystem>
#include <memory>

#include "engine/report.h"
#include "plugin_loader.h"

namespace host::detail {

namespace {

constexpr const char* kModuloLocacao = "ArdelRRReciboRescisaoContrato";
constexpr const char* kRelatorioLocacao = "TerminationReceipt";

class TModuloReciboLocacao : public engine::TnDMReport {
 public:
  explicit TModuloReciboLocacao(std::string pluginDir) : TnDMReport(kModuloLocacao), pluginDir_(std::move(pluginDir)) {}

  void ExecutarInterno(engine::TnrwReport& report) override {
    const Plugin plugin = LoadPlugin(pluginDir_, kRelatorioLocacao);
    const engine::TnpqPowerParam* params = Query()->GetParams();
    for (int i = 0; i < params->Count(); ++i)
      report.GetParams()->SetValues(params->Items(i)->Name(), params->Items(i)->GetAsString());

    const engine::TnAction* proprio = report.GetDMPower()->Action();
    struct TRestaurarLayout {
      engine::TnrwReport& report;
      std::string arquivo;
      ~TRestaurarLayout() {
        if (arquivo.empty() || !std::filesystem::exists(arquivo)) return;
        try {
          report.OpenFileItems(arquivo, true);
        } catch (...) {
          // The run's own layout loaded before; nothing sound to report here.
        }
      }
    } restaurar{report, proprio ? proprio->ArquivoLayout() : std::string()};
    const std::string layout = (std::filesystem::path(pluginDir_) / (std::string(kRelatorioLocacao) + ".json")).string();
    if (std::filesystem::exists(layout)) report.OpenFileItems(layout, true);
    plugin.imprimir(static_cast<void*>(&report));
  }

 private:
  std::string pluginDir_;
};

}  // namespace

void RegistrarModulosRecibo(engine::TnModuleRegistry& registro, const std::string& pluginDir) {
  registro.Register(kModuloLocacao, [pluginDir] { return std::make_unique<TModuloReciboLocacao>(pluginDir); });
}

}  // namespace host::detail
