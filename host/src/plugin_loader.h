// Loading plug-ins: <folder>/<Deliverable>.so with dlopen (RTLD_NOW |
// RTLD_LOCAL). A loaded plug-in stays loaded for the life of the process:
// instances, exceptions and handlers of its code may outlive a run.
#pragma once

#include <string>

#include "engine/base_dll.h"

namespace host::detail {

struct Plugin {
  std::string name;
  std::string path;
  engine::TClassDllProc classDll = nullptr;
  engine::TImprimirProc imprimir = nullptr;
};

// True for a deliverable name made of letters, digits and '_' only (the
// name becomes a file name).
bool ValidDeliverableName(const std::string& name);

// Loads the deliverable's plug-in. Raises UsageError when the name is not
// valid or no such file exists; rtl::Exception when the file cannot be
// loaded or lacks the exports.
Plugin LoadPlugin(const std::string& pluginDir, const std::string& deliverable);

// <pluginDir>/<deliverable>.json, the layout that travels beside the
// plug-in.
std::string DefaultLayoutFile(const std::string& pluginDir, const std::string& deliverable);

// Raises UsageError naming the file ("Arquivo de layout não encontrado:
// <file>") when no such file exists: a report never runs without its layout.
void RequireLayoutFile(const std::string& file);

}  // namespace host::detail
