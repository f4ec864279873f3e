/*
 * Resolves a deliverable name to a shared library in the plug-in folder, opens it at most once per
 * canonical path, and returns its two entry points; it also builds and checks the path of the
 * layout file beside it. The name check runs first, so no name can reach outside the folder, and
 * one process-wide cache guarded by a mutex maps each canonical path to its handle.
 */
#include "plugin_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "host/host.h"

namespace host::detail {

bool ValidDeliverableName(const std::string& name) {
  // Empty names and names over 128 characters are refused; with '/' and '.' excluded below, "../x"
  // fails here.
  if (name.empty() || name.size() > 128) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

namespace {

struct Cache {
  std::mutex mutex;
  std::map<std::string, void*> handles;  // by canonical path; never closed
};

// A function-local static, built on first use, so every caller shares one cache.
Cache& Loaded() {
  static Cache cache;
  return cache;
}

}  // namespace

Plugin LoadPlugin(const std::string& pluginDir, const std::string& deliverable) {
  if (!ValidDeliverableName(deliverable)) throw UsageError("Nome de relatório inválido: '" + deliverable + "'.");
  std::filesystem::path file = std::filesystem::path(pluginDir) / (deliverable + ".so");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw UsageError("Relatório '" + deliverable + "' não encontrado.");
  // Canonical form makes a symlink and its target share one cache entry and one handle.
  const std::string path = std::filesystem::canonical(file, ec).string();

  void* handle = nullptr;
  {
    // The lock spans the lookup and dlopen, so two threads loading the same plug-in open it only
    // once.
    std::lock_guard lock(Loaded().mutex);
    auto it = Loaded().handles.find(path);
    if (it != Loaded().handles.end()) {
      handle = it->second;
    } else {
      // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than
      // mid-run.
      handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        const char* err = dlerror();
        throw rtl::Exception("Falha ao carregar o plug-in " + path + ": " + (err ? err : "erro desconhecido"));
      }
      Loaded().handles.emplace(path, handle);
    }
  }

  Plugin p;
  p.name = deliverable;
  p.path = path;
  // Looked up on each call, even for a cached handle; both exports must exist or the plug-in is
  // refused.
  p.classDll = reinterpret_cast<engine::TClassDllProc>(dlsym(handle, engine::kClassDllExport));
  p.imprimir = reinterpret_cast<engine::TImprimirProc>(dlsym(handle, engine::kImprimirExport));
  if (!p.classDll || !p.imprimir)
    throw rtl::Exception("O plug-in " + path + " não exporta ClassDll e Imprimir.");
  return p;
}

std::string DefaultLayoutFile(const std::string& pluginDir, const std::string& deliverable) {
  return (std::filesystem::path(pluginDir) / (deliverable + ".json")).string();
}

void RequireLayoutFile(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) throw UsageError("Arquivo de layout não encontrado: " + file);
}

}  // namespace host::detail
