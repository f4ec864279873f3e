// The registration unit every plug-in carries: the two exported functions
// the host calls, the stored report class FClassDll, and the one-line
// start-up registration of the plug-in's report class.
//
//   // in the report's .cpp, at namespace scope:
//   RR_REGISTER_REPORT(TInvoiceRegister)
//
// stores TInvoiceRegister in FClassDll when the library is loaded.
#pragma once

#include "engine/base_dll.h"

#define RR_PLUGIN_EXPORT __attribute__((visibility("default")))

namespace plugin {

// The plug-in's report class; nil until the start-up registration runs,
// then set once.
extern const engine::TnrwBaseDllClass* FClassDll;

// Stores the report class in FClassDll; returns true. Called once at load
// time by RR_REGISTER_REPORT.
bool RegistrarClasse(const engine::TnrwBaseDllClass* cls);

}  // namespace plugin

extern "C" {

// The stored report class (FClassDll; nil when none was registered). The
// host may construct instances of its own through Create; those are its to
// free.
RR_PLUGIN_EXPORT const engine::TnrwBaseDllClass* ClassDll();

// One print run on the report object AReport (a TnrwReport* passed as
// void*). Requires nothing of the pointer: one that is not the address of a
// live report object (nil included) raises rtl::Exception "Erro: Endereço:
// <address> nao é de relatório." with the address in upper-case
// hexadecimal, at least 8 digits, without touching it. No registered class
// raises "FClassDll está nil.". Otherwise constructs the class with the
// report, calls ImprimirInterno and frees the instance on every path. Every
// exception passes to the caller unchanged.
RR_PLUGIN_EXPORT void Imprimir(void* AReport);

}

#define RR_REGISTER_REPORT(Cls)                                                               \
  namespace {                                                                                 \
  const ::engine::TnrwBaseDllClass rr_report_class_##Cls = ::engine::MakeReportClass<Cls>(#Cls); \
  [[maybe_unused]] const bool rr_report_registered_##Cls = ::plugin::RegistrarClasse(&rr_report_class_##Cls); \
  }
