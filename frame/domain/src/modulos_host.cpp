// The host modules this system models, registered by the names the reports
// create them with.
#include <memory>

#include "domain/gerar_lcto_fixo.h"
#include "engine/report.h"

namespace domain {

namespace {

// A receipt report module of the sales product, whose content this system
// does not have: running it fails with a message naming it.
class TModuloReciboIndisponivel : public engine::TnDMReport {
 public:
  using engine::TnDMReport::TnDMReport;
  void ExecutarInterno(engine::TnrwReport&) override {
    throw rtl::Exception("O módulo de relatório '" + Name() + "' não está disponível neste host.");
  }
};

}  // namespace

void RegistrarModulosHost(engine::TnModuleRegistry& registro) {
  registro.Register(TArdelDPGerarLctoFixo::kNome, [] { return std::make_unique<TArdelDPGerarLctoFixo>(); });
  // The sales product's receipt modules (instalments, commissions).
  for (const char* nome : {"PirelRRReciboRecebimentoParcela", "PirelRRRecibosRecebimentosComissoes"})
    registro.Register(nome, [nome] { return std::make_unique<TModuloReciboIndisponivel>(nome); });
}

}  // namespace domain
