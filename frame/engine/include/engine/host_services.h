// What the host offers a run besides the report object: the module the run
// belongs to, host-wide variables, the logged-in user and connection
// setting, host actions with their layout files, host modules created by
// name, and an optional data dictionary.
//
// The host sets up one THostContext per run and makes it current
// (TCurrentHostContext); the free functions below read the current one.
// Without a current context they read a default one: rental module, no
// variables, no actions, no user, no dictionary.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/params.h"
#include "engine/types.h"

namespace engine {

class TnrwReport;

// Host module, by ordinal.
enum class TnPerModulo : int { pmFinanceiro = 51, pmLocacao = 52, pmVendas = 53 };

// A host action; actions that open a report carry its layout file.
class TnAction : public TObject {
 public:
  TnAction(String name, String layoutFile) : name_(std::move(name)), layoutFile_(std::move(layoutFile)) {}
  const String& Name() const { return name_; }
  const String& ArquivoLayout() const { return layoutFile_; }

 private:
  String name_;
  String layoutFile_;
};

// A host data module created by name. Holds named datasets (its result
// components); owns them until they are taken or the module is freed.
class TnDataModule : public TObject {
 public:
  explicit TnDataModule(String name) : name_(std::move(name)) {}
  ~TnDataModule() override;
  TnDataModule(const TnDataModule&) = delete;
  TnDataModule& operator=(const TnDataModule&) = delete;

  const String& Name() const { return name_; }
  // The dataset component of that name (ASCII case ignored); nullptr when
  // none.
  data::TDataSet* FindComponent(const String& name) const;
  // Hands the named dataset to the caller (nullptr when none).
  data::TDataSetPtr TakeComponent(const String& name);
  void SetComponent(const String& name, data::TDataSetPtr ds);

 private:
  String name_;
  std::map<String, data::TDataSetPtr> components_;
};

// A data module with a parameter set and an action; Executar is its
// execution operation (the default does nothing).
class TnDMPowerParam : public TnDataModule {
 public:
  // Owns a parameter set of its own.
  explicit TnDMPowerParam(String name);
  // Works on params, owned by someone else who outlives the module.
  TnDMPowerParam(String name, TnpqPowerParam* params);

  TnpqPowerParam* GetParams() const { return params_; }
  // As TnpqPowerParam::Param (raises when absent).
  TnpqParamItem* Param(const String& name) const { return params_->Param(name); }
  // The action this module was opened with; nullptr when none.
  TnAction* Action() const { return action_; }
  void SetAction(TnAction* action) { action_ = action; }

  virtual void Executar() {}

 protected:
  // Re-points the module at another parameter set (TnDMReport: its query's).
  void UseParams(TnpqPowerParam* params) { params_ = params; }

 private:
  std::unique_ptr<TnpqPowerParam> own_;
  TnpqPowerParam* params_;
  TnAction* action_ = nullptr;
};

// A host report module: its query object holds its parameters. A report
// runs it inside its own run through TnrwBaseDll::RepInterno, which calls
// ExecutarInterno with the run's report object; what it prints lands in
// that run. The default prints nothing.
class TnDMReport : public TnDMPowerParam {
 public:
  explicit TnDMReport(String name);
  TnpqPowerQuery* Query() { return &query_; }
  virtual void ExecutarInterno(TnrwReport& AReport) {}

 private:
  TnpqPowerQuery query_;
};

// A field's definition in the host's data dictionary.
struct TnDefinicaoCampo {
  // The field's options as the parameter form offers them: one
  // "Description=code" a line (CR LF or LF between lines).
  String Opcoes;
};

// A field of the host's data dictionary.
class TnCampoDicionario {
 public:
  TnCampoDicionario(String name, TnDefinicaoCampo definicao)
      : name_(std::move(name)), definicao_(std::move(definicao)) {}
  const String& Name() const { return name_; }
  const TnDefinicaoCampo& PegarDefinicao() const { return definicao_; }

 private:
  String name_;
  TnDefinicaoCampo definicao_;
};

// The host's data dictionary: definitions of database fields by field name
// (ASCII case ignored). Optional: a host may have none.
class TnDicionario {
 public:
  // Adds (or replaces) a field.
  void AddField(const String& name, TnDefinicaoCampo definicao);
  // nullptr when the dictionary has no field of that name.
  const TnCampoDicionario* FindField(const String& name) const;

 private:
  std::map<String, std::unique_ptr<TnCampoDicionario>> fields_;
};

using TnModuleFactory = std::function<std::unique_ptr<TnDataModule>()>;

// Host modules by name (ASCII case ignored).
class TnModuleRegistry {
 public:
  void Register(const String& name, TnModuleFactory factory);
  // nullptr when the name is unknown.
  const TnModuleFactory* Find(const String& name) const;
  // The process-wide registry, where modules register at load time.
  static TnModuleRegistry& Global();

 private:
  std::map<String, TnModuleFactory> factories_;
};

// One run's host services. Not copyable.
class THostContext {
 public:
  THostContext() = default;
  THostContext(const THostContext&) = delete;
  THostContext& operator=(const THostContext&) = delete;

  TnPerModulo Modulo() const { return module_; }
  void SetModulo(TnPerModulo m) { module_ = m; }

  // Host-wide variables; absent names read "".
  String Variavel(const String& name) const;
  void SetVariavel(const String& name, const String& value);

  const String& Usuario() const { return user_; }
  void SetUsuario(const String& user) { user_ = user; }
  // The connection module's one-byte setting.
  uint8_t ConfiguracaoConexao() const { return connectionSetting_; }
  void SetConfiguracaoConexao(uint8_t v) { connectionSetting_ = v; }

  // Adds (or replaces) an action; returns it. It lives as long as the context.
  TnAction* AddAction(const String& name, const String& layoutFile);
  // nullptr when absent.
  TnAction* FindAction(const String& name) const;

  // The host's data dictionary; nullptr (the default) when it has none.
  TnDicionario* Dicionario() const { return dictionary_.get(); }
  void SetDicionario(std::unique_ptr<TnDicionario> d) { dictionary_ = std::move(d); }

  // Modules of this run, looked up before the global registry.
  TnModuleRegistry& Modules() { return modules_; }
  const TnModuleRegistry& Modules() const { return modules_; }

  // The current context (the default one when none was made current).
  static THostContext& Current();

 private:
  friend class TCurrentHostContext;
  TnPerModulo module_ = TnPerModulo::pmLocacao;
  std::map<String, String> vars_;
  String user_;
  uint8_t connectionSetting_ = 0;
  std::map<String, std::unique_ptr<TnAction>> actions_;
  TnModuleRegistry modules_;
  std::unique_ptr<TnDicionario> dictionary_;
};

// Makes a context current for a scope and restores the previous one.
class TCurrentHostContext {
 public:
  explicit TCurrentHostContext(THostContext* ctx);
  ~TCurrentHostContext();
  TCurrentHostContext(const TCurrentHostContext&) = delete;
  TCurrentHostContext& operator=(const TCurrentHostContext&) = delete;

 private:
  THostContext* prev_;
};

// The module the run belongs to.
TnPerModulo PegarModuloAtual();
// "Financeiro", "Locação", "Vendas"; another ordinal gives "Módulo <n>".
String PegarNomeModulo(TnPerModulo m);
// The module's character code: '3' finance, '4' rental, '5' sales; '0' for
// any other.
char CodigoModulo(TnPerModulo m);

// Host-wide variables of the host's data model.
struct nDMDBXDataModel {
  // The variable's text; "" when the host has none of that name.
  static String ExternalVar(const String& name);
};

// The host's connection module.
struct nDMConexao {
  // Name of the user logged in to the host ("" when none).
  static String Usuario();
  // The connection's one-byte setting.
  static uint8_t Configuracao();
};

// The current host's data dictionary; nullptr when the host has none.
TnDicionario* Dicionario();

// The host action of that name. Raises rtl::Exception "Ação '<name>' não
// encontrada." when the host has none.
TnAction* MainAction(const String& name);

// A new instance of the host module registered under name, owned by the
// caller. AOwner is ignored (the caller frees the module). Raises
// rtl::Exception "Módulo '<name>' não encontrado." for an unknown name.
std::unique_ptr<TnDataModule> CriarDMNovo(const String& name, TObject* AOwner = nullptr);

}  // namespace engine
