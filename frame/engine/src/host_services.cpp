/*
 * Registers data modules and their factories, the field dictionary and the host context that the
 * report engine queries. Names here go through NameKey, so "Cliente" and "CLIENTE" are one key.
 * The free service functions all read from THostContext::Current(). That context is either the one
 * installed by the innermost live TCurrentHostContext scope or a static default, so services
 * called outside any scope get empty values rather than failing.
 */
#include "engine/host_services.h"

#include "names.h"

namespace engine {

using detail::NameKey;

// ---------------------------------------------------------------- modules

TnDataModule::~TnDataModule() = default;

// Returns a borrowed pointer; the module keeps the dataset.
data::TDataSet* TnDataModule::FindComponent(const String& name) const {
  auto it = components_.find(NameKey(name));
  return it == components_.end() ? nullptr : it->second.get();
}

// Hands the dataset over and drops the entry, so a second take of the same name returns null.
data::TDataSetPtr TnDataModule::TakeComponent(const String& name) {
  auto it = components_.find(NameKey(name));
  if (it == components_.end()) return nullptr;
  data::TDataSetPtr ds = std::move(it->second);
  components_.erase(it);
  return ds;
}

void TnDataModule::SetComponent(const String& name, data::TDataSetPtr ds) {
  // Replaces any dataset already stored under the same case-insensitive name.
  components_[NameKey(name)] = std::move(ds);
}

// The module owns this parameter set.
TnDMPowerParam::TnDMPowerParam(String name)
    : TnDataModule(std::move(name)), own_(std::make_unique<TnpqPowerParam>()), params_(own_.get()) {}

// Only borrows the given set, so the caller must keep it alive for the module's lifetime; the
// report passes its own parameters this way.
TnDMPowerParam::TnDMPowerParam(String name, TnpqPowerParam* params)
    : TnDataModule(std::move(name)), params_(params) {}

// Once the base is built, the module's parameters are redirected to the query's, so values set
// through the module reach the query.
TnDMReport::TnDMReport(String name) : TnDMPowerParam(std::move(name)) { UseParams(query_.GetParams()); }

void TnModuleRegistry::Register(const String& name, TnModuleFactory factory) {
  // Registering a name again replaces the earlier factory.
  factories_[NameKey(name)] = std::move(factory);
}

const TnModuleFactory* TnModuleRegistry::Find(const String& name) const {
  auto it = factories_.find(NameKey(name));
  return it == factories_.end() ? nullptr : &it->second;
}

// Built on first use.
TnModuleRegistry& TnModuleRegistry::Global() {
  static TnModuleRegistry registry;
  return registry;
}

// ---------------------------------------------------------------- dictionary

void TnDicionario::AddField(const String& name, TnDefinicaoCampo definicao) {
  // The stored field keeps the name as given; only the lookup key is folded to upper case.
  fields_[NameKey(name)] = std::make_unique<TnCampoDicionario>(name, std::move(definicao));
}

const TnCampoDicionario* TnDicionario::FindField(const String& name) const {
  auto it = fields_.find(NameKey(name));
  return it == fields_.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- context

namespace {
// Null while no TCurrentHostContext scope is alive.
THostContext* g_current = nullptr;
}

String THostContext::Variavel(const String& name) const {
  auto it = vars_.find(NameKey(name));
  // A missing variable reads as an empty text, just as one set to empty would.
  return it == vars_.end() ? String() : it->second;
}

void THostContext::SetVariavel(const String& name, const String& value) { vars_[NameKey(name)] = value; }

TnAction* THostContext::AddAction(const String& name, const String& layoutFile) {
  // Adding an existing name replaces the stored action.
  auto& slot = actions_[NameKey(name)];
  slot = std::make_unique<TnAction>(name, layoutFile);
  return slot.get();
}

TnAction* THostContext::FindAction(const String& name) const {
  auto it = actions_.find(NameKey(name));
  return it == actions_.end() ? nullptr : it->second.get();
}

THostContext& THostContext::Current() {
  if (g_current) return *g_current;
  // The fallback lets services run outside any scope.
  static THostContext fallback;
  return fallback;
}

// Scopes must end in reverse order: each destructor restores the context that was current when its
// scope began.
TCurrentHostContext::TCurrentHostContext(THostContext* ctx) : prev_(g_current) { g_current = ctx; }

TCurrentHostContext::~TCurrentHostContext() { g_current = prev_; }

// ---------------------------------------------------------------- services

TnPerModulo PegarModuloAtual() { return THostContext::Current().Modulo(); }

String PegarNomeModulo(TnPerModulo m) {
  switch (m) {
    case TnPerModulo::pmFinanceiro: return "Financeiro";
    case TnPerModulo::pmLocacao: return "Locação";
    case TnPerModulo::pmVendas: return "Vendas";
  }
  // Any value not listed above gets a generic name built from its number.
  return "Módulo " + std::to_string(int(m));
}

char CodigoModulo(TnPerModulo m) {
  switch (m) {
    case TnPerModulo::pmFinanceiro: return '3';
    case TnPerModulo::pmLocacao: return '4';
    case TnPerModulo::pmVendas: return '5';
  }
  // Every value not listed above maps to '0'.
  return '0';
}

TnDicionario* Dicionario() { return THostContext::Current().Dicionario(); }

String nDMDBXDataModel::ExternalVar(const String& name) { return THostContext::Current().Variavel(name); }

String nDMConexao::Usuario() { return THostContext::Current().Usuario(); }

uint8_t nDMConexao::Configuracao() { return THostContext::Current().ConfiguracaoConexao(); }

TnAction* MainAction(const String& name) {
  TnAction* action = THostContext::Current().FindAction(name);
  // Unlike the other lookups, a missing action is an error rather than null.
  if (!action) throw rtl::Exception("Ação '" + name + "' não encontrada.");
  return action;
}

std::unique_ptr<TnDataModule> CriarDMNovo(const String& name, TObject* /*AOwner*/) {
  const TnModuleFactory* factory = THostContext::Current().Modules().Find(name);
  // A factory in the current context wins over a global one of the same name.
  if (!factory) factory = TnModuleRegistry::Global().Find(name);
  if (!factory) throw rtl::Exception("Módulo '" + name + "' não encontrado.");
  std::unique_ptr<TnDataModule> module = (*factory)();
  // A factory that yields nothing is reported the same way as a missing one.
  if (!module) throw rtl::Exception("Módulo '" + name + "' não encontrado.");
  return module;
}

}  // namespace engine
