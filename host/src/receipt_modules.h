// Host report modules that this host runs with a deliverable of its plug-in
// folder.
#pragma once

#include <string>

#include "engine/host_services.h"

namespace host::detail {

// Registers "ArdelRRReciboRescisaoContrato", the host's rental receipt
// module: run inside a report's run (RepInterno), it prints the receipts its
// parameters select with the TerminationReceipt plug-in of pluginDir, whose
// host parameters they are, and that plug-in's layout. The module's
// parameters are written into the run's parameter set first; the run's own
// layout (its action's file) is loaded again afterwards, also on failure. A
// missing plug-in raises host::UsageError "Relatório 'TerminationReceipt'
// não encontrado."; the plug-in's errors pass to the caller.
void RegistrarModulosRecibo(engine::TnModuleRegistry& registro, const std::string& pluginDir);

}  // namespace host::detail
