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
// missing layout raises host::UsageError "Arquivo de layout não encontrado:
// <pluginDir>/TerminationReceipt.json" before anything else (nothing is
// written into the run's parameters, nothing prints), a missing plug-in
// "Relatório 'TerminationReceipt' não encontrado."; the plug-in's errors
// pass to the caller.
//
// Registers too the sales product's two receipt report modules, whose
// receipts belong to a product this system does not contain:
// "PirelRRReciboRecebimentoParcela" (instalments) and
// "PirelRRRecibosRecebimentosComissoes" (commissions). Each is a recording
// module: it accepts the parameters a return-file run hands it (ReportFor,
// pCodigoEscrit, pNumeroRecibo, and the others of its kind; blank ones
// too), prints nothing, and leaves what it was asked in the run's record of
// module runs (RepInterno). A parameter it does not know raises
// rtl::Exception "O módulo de relatório '<name>' não tem o parâmetro
// '<parameter>'.".
void RegistrarModulosRecibo(engine::TnModuleRegistry& registro, const std::string& pluginDir);

}  // namespace host::detail
