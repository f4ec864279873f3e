// The host modules this system models, registered by the names the reports
// create them with.
#include <memory>

#include "domain/gerar_lcto_fixo.h"
#include "engine/report.h"

namespace domain {

void RegistrarModulosHost(engine::TnModuleRegistry& registro) {
  registro.Register(TArdelDPGerarLctoFixo::kNome, [] { return std::make_unique<TArdelDPGerarLctoFixo>(); });
}

}  // namespace domain
