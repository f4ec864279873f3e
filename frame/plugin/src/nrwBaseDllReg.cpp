// The registration unit; ClassDll, Imprimir and FClassDll live in one object
// file so that registering a class links the exports into the plug-in.
#include <cinttypes>
#include <cstdio>
#include <memory>

#include "engine/report.h"
#include "plugin/registration.h"

namespace plugin {

const engine::TnrwBaseDllClass* FClassDll = nullptr;

bool RegistrarClasse(const engine::TnrwBaseDllClass* cls) {
  FClassDll = cls;
  return true;
}

namespace {

rtl::String AddressText(const void* p) {
  char buf[2 * sizeof(uintptr_t) + 1];
  std::snprintf(buf, sizeof buf, "%08" PRIXPTR, reinterpret_cast<uintptr_t>(p));
  return buf;
}

}  // namespace

}  // namespace plugin

extern "C" const engine::TnrwBaseDllClass* ClassDll() { return plugin::FClassDll; }

extern "C" void Imprimir(void* AReport) {
  // The address is only compared with the live report objects, never read.
  if (!engine::TnrwReport::IsLive(AReport))
    throw rtl::Exception("Erro: Endereço: " + plugin::AddressText(AReport) + " nao é de relatório.");
  if (!plugin::FClassDll) throw rtl::Exception("FClassDll está nil.");
  std::unique_ptr<engine::TnrwBaseDll> instance = plugin::FClassDll->Create(static_cast<engine::TnrwReport*>(AReport));
  instance->ImprimirInterno();
}
