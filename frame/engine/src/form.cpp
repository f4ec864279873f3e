/*
 * Builds the parameter form, which holds one editor per parameter name. Field definitions reach an
 * editor's parameter to read and replace its options.
 */
#include "engine/form.h"

namespace engine {

const rtl::TStringList& TnFieldDefinicao::Opcoes() const { return editor_->Param()->Opcoes(); }

void TnFieldDefinicao::SetNomesValores(const rtl::TStringList& list) { editor_->Param()->SetOpcoes(list); }

void TnFieldDefinicao::LimparOpcoes() { editor_->Param()->LimparOpcoes(); }

// A null field gives null rather than failing.
TnFieldDefinicao* PegarDefinicao(TnField* AField) { return AField ? AField->Definicao() : nullptr; }

TnFraControle::TnFraControle(TnpqParamItem* param) : param_(param), field_(this) {}

TnFraControle::~TnFraControle() = default;

String TnFraCtrlNDLink::Filtrar(const String& filtroAtual) {
  String filtro = filtroAtual;
  // Handlers get the filter by reference and may rewrite it; the text after the last handler is
  // returned.
  OnFiltrar.Invoke(this, filtro);
  return filtro;
}

// A second call for the same name returns the first editor, and the lookup flag is then ignored.
TnFraControle* TnParamForm::AddEditor(TnpqParamItem* item, bool lookup) {
  auto it = byName_.find(item->Name());
  if (it != byName_.end()) return it->second;
  if (lookup)
    editors_.push_back(std::make_unique<TnFraCtrlNDLink>(item));
  else
    editors_.push_back(std::make_unique<TnFraControle>(item));
  TnFraControle* ed = editors_.back().get();
  byName_.emplace(item->Name(), ed);
  return ed;
}

TnFraControle* TnParamForm::Find(const String& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
