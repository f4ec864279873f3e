/*
 * Runs data modules and section prints on behalf of a report, and edits the report's parameter
 * form. Each module run is logged in the report's record before it starts, and a failure is
 * written into that entry before it propagates. Sections listed for striping go through a hook and
 * then the report's striped print; all other sections print plainly. The virtual hooks defined
 * here do nothing, and the default striping lists are empty.
 */
#include "engine/base_dll.h"

#include <algorithm>

namespace engine {

TnrwBaseDll::TnrwBaseDll(TnrwReport* AReport) : report_(AReport) {}

TnrwBaseDll::~TnrwBaseDll() {
  // Give the events back their previous handlers before anything else of
  // this instance goes.
  ReleaseHandlers();
}

std::vector<int> TnrwBaseDll::CriarListaSectionsParaZebrar() { return {}; }

std::vector<int> TnrwBaseDll::CriarListaSectionsTrocaCor() { return {}; }

void TnrwBaseDll::RepInterno(TnDMReport* AModule) {
  if (!AModule) throw rtl::Exception("Módulo de relatório não informado.");
  report_->MutableRecord().modules.push_back({AModule->Name(), AModule->GetParams()->NonEmpty(), std::nullopt});
  // An index, not a reference: the module may run further modules through this method, and their
  // push_back calls can reallocate the vector.
  const size_t run = report_->Record().modules.size() - 1;
  try {
    // The entry is pushed before the run, so modules started from inside this one get later
    // entries, and a failure still leaves its own entry in the record.
    AModule->ExecutarInterno(*report_);
  } catch (const std::exception& e) {
    // The run's record says which module failed, and with what.
    report_->MutableRecord().modules[run].error = String(e.what());
    throw;
  }
}

void TnrwBaseDll::DoParamChange(TObject*, TnpqParamItem*) {}
void TnrwBaseDll::DoParamEnter(TObject*, TnpqParamItem*) {}
void TnrwBaseDll::DoParamExit(TObject*, TnpqParamItem*) {}
void TnrwBaseDll::DoZebradoBeforeSection(TObject*, int) {}
void TnrwBaseDll::DepoisConfigurar(TWinControl*) {}
void TnrwBaseDll::AntesConfigurar(TWinControl*) {}

void TnrwBaseDll::RepPrintSection(int ASection) {
  // Built once, on the first section printed. Even an empty list engages the optional, so the
  // virtual is not called again.
  if (!striped_) striped_ = CriarListaSectionsParaZebrar();
  if (std::find(striped_->begin(), striped_->end(), ASection) == striped_->end()) {
    report_->RepPrintSection(ASection);
    return;
  }
  // The hook receives the report as sender, before the striped print picks stripe 0 or 1.
  DoZebradoBeforeSection(report_, ASection);
  report_->RepPrintSectionStriped(ASection);
}

// Returns null for a name that has no editor, so the three setters below silently do nothing for
// unknown fields.
TnFraControle* TnrwBaseDll::EdFindFieldControl(const String& name) const { return report_->Form().Find(name); }

void TnrwBaseDll::EdRequiredField(const String& name, bool value) {
  if (TnFraControle* ed = EdFindFieldControl(name)) ed->SetRequired(value);
}

void TnrwBaseDll::EdEnabledField(const String& name, bool value) {
  if (TnFraControle* ed = EdFindFieldControl(name)) ed->SetEnabled(value);
}

void TnrwBaseDll::EdVisibleField(const String& name, bool value) {
  if (TnFraControle* ed = EdFindFieldControl(name)) ed->SetVisible(value);
}

}  // namespace engine
