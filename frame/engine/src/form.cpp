#include "engine/form.h"

#include "names.h"

namespace engine {

const rtl::TStringList& TnFieldDefinicao::Opcoes() const { return editor_->Param()->Opcoes(); }

void TnFieldDefinicao::SetNomesValores(const rtl::TStringList& list) { editor_->Param()->SetOpcoes(list); }

void TnFieldDefinicao::LimparOpcoes() { editor_->Param()->LimparOpcoes(); }

TnFieldDefinicao* PegarDefinicao(TnField* AField) { return AField ? AField->Definicao() : nullptr; }

TnFraControle::TnFraControle(TnpqParamItem* param) : param_(param), field_(this) {}

TnFraControle::~TnFraControle() = default;

String TnFraCtrlNDLink::Filtrar(const String& filtroAtual) {
  String filtro = filtroAtual;
  OnFiltrar.Invoke(this, filtro);
  return filtro;
}

TnFraControle* TnParamForm::AddEditor(TnpqParamItem* item, bool lookup) {
  String key = detail::NameKey(item->Name());
  auto it = byKey_.find(key);
  if (it != byKey_.end()) return it->second;
  if (lookup)
    editors_.push_back(std::make_unique<TnFraCtrlNDLink>(item));
  else
    editors_.push_back(std::make_unique<TnFraControle>(item));
  TnFraControle* ed = editors_.back().get();
  byKey_.emplace(std::move(key), ed);
  return ed;
}

TnFraControle* TnParamForm::Find(const String& name) const {
  auto it = byKey_.find(detail::NameKey(name));
  return it == byKey_.end() ? nullptr : it->second;
}

}  // namespace engine
