// TnrwBaseDll: the base of every report class, and the class reference a
// plug-in hands to the host.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/event.h"
#include "engine/form.h"
#include "engine/host_services.h"
#include "engine/report.h"

namespace engine {

// Base of every report class. Holds the run's report object (not owned) and
// reads its main dataset. Handlers an instance installs on events are bound
// to it: its destructor gives each event back the handler it held before.
//
// Virtual operations in slot order: Versao, CriarListaSectionsParaZebrar,
// CriarListaSectionsTrocaCor, RepInterno, Create (the class reference's
// factory: constructors cannot be virtual), ImprimirInterno, DoParamChange,
// DoParamEnter, DoParamExit, DoZebradoBeforeSection, DepoisConfigurar,
// AntesConfigurar.
class TnrwBaseDll : public TObject, public TnrwHandlerOwner {
 public:
  // Requires a report object that outlives the instance.
  explicit TnrwBaseDll(TnrwReport* AReport);
  ~TnrwBaseDll() override;

  // "[versao: a.b.c.d]".
  virtual String Versao() = 0;
  // Sections printed with alternating stripes on the RepPrintSection route;
  // the default is none.
  virtual std::vector<int> CriarListaSectionsParaZebrar();
  // Sections that change colour; the default is none.
  virtual std::vector<int> CriarListaSectionsTrocaCor();
  // Runs a host report module inside this run: records it, then calls its
  // ExecutarInterno with the report object. Raises rtl::Exception "Módulo de
  // relatório não informado." for nil.
  virtual void RepInterno(TnDMReport* AModule);
  virtual void ImprimirInterno() = 0;
  // Parameter-form operations; the defaults do nothing.
  virtual void DoParamChange(TObject* Sender, TnpqParamItem* AParam);
  virtual void DoParamEnter(TObject* Sender, TnpqParamItem* AParam);
  virtual void DoParamExit(TObject* Sender, TnpqParamItem* AParam);
  // Called on the striped route before each striped section; default none.
  virtual void DoZebradoBeforeSection(TObject* Sender, int ASection);
  virtual void DepoisConfigurar(TWinControl* AParent);
  virtual void AntesConfigurar(TWinControl* AParent);

  TnrwReport* Report() const { return report_; }

 protected:
  // The layout's main dataset; nullptr when the layout has no query.
  data::TDataSet* MainDataSet() const { return report_->MainDataSet(); }
  // Host parameter text; "" when absent or blank.
  String RepParam(const String& name) const { return report_->RepParam(name); }
  // The striped route: a section of CriarListaSectionsParaZebrar gets the
  // next stripe of its own sequence (0, 1, 0, ...) after
  // DoZebradoBeforeSection; any other prints plainly.
  void RepPrintSection(int ASection);

  // Parameter form helpers (the run's form on the report object).
  // The editor of the parameter; nullptr when the form has none.
  TnFraControle* EdFindFieldControl(const String& name) const;
  // Marks on the named editor; a name without an editor is ignored.
  void EdRequiredField(const String& name, bool value);
  void EdEnabledField(const String& name, bool value);
  void EdVisibleField(const String& name, bool value);

 private:
  TnrwReport* report_;
  std::optional<std::vector<int>> striped_;
};

// Class reference: the report class's name and its factory (the virtual
// constructor Create). The instance belongs to whoever called Create.
struct TnrwBaseDllClass {
  const char* ClassName;
  std::unique_ptr<TnrwBaseDll> (*Create)(TnrwReport* AReport);
};

template <class T>
constexpr TnrwBaseDllClass MakeReportClass(const char* className) {
  return TnrwBaseDllClass{className, [](TnrwReport* r) -> std::unique_ptr<TnrwBaseDll> {
                            return std::make_unique<T>(r);
                          }};
}

// The two functions every plug-in exports, as the host calls them.
using TClassDllProc = const TnrwBaseDllClass* (*)();
using TImprimirProc = void (*)(void* AReport);
inline constexpr const char* kClassDllExport = "ClassDll";
inline constexpr const char* kImprimirExport = "Imprimir";

}  // namespace engine
