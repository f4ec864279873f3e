// The parameter form as the reports see it while the host configures it:
// one editor per parameter the layout declares, with its text (the
// parameter's text), required/enabled/visible marks, the option list, and
// for lookup editors the filter event.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/params.h"
#include "engine/types.h"

namespace engine {

class TnFraControle;

// Definition of an editor's field: its option list ("name=value" lines),
// which is the parameter item's.
class TnFieldDefinicao : public TObject {
 public:
  explicit TnFieldDefinicao(TnFraControle* editor) : editor_(editor) {}
  const rtl::TStringList& Opcoes() const;
  // The option list becomes the given list.
  void SetNomesValores(const rtl::TStringList& list);
  void LimparOpcoes();
  TnFraControle* Editor() const { return editor_; }

 private:
  TnFraControle* editor_;
};

// The dataset field behind an editor.
class TnField : public TObject {
 public:
  explicit TnField(TnFraControle* editor) : definicao_(editor) {}
  TnFieldDefinicao* Definicao() { return &definicao_; }

 private:
  TnFieldDefinicao definicao_;
};

// The field's definition; nullptr for nil.
TnFieldDefinicao* PegarDefinicao(TnField* AField);

// An editor of the parameter form. Its text is the parameter's text:
// writing it writes the parameter (no change event is raised).
class TnFraControle : public TObject {
 public:
  explicit TnFraControle(TnpqParamItem* param);
  ~TnFraControle() override;

  const String& Name() const { return param_->Name(); }
  TnpqParamItem* Param() const { return param_; }

  const String& GetAsString() const { return param_->GetAsString(); }
  void SetAsString(const String& value) { param_->SetAsString(value); }
  // Strict, as the parameter item's.
  int GetAsInteger() const { return param_->GetAsInteger(); }
  TDateTime GetAsDate() const { return param_->GetAsDate(); }
  TnField* GetFieldValido() { return &field_; }
  // Rebuilds the editor from its field definition (the options are shared,
  // so nothing is left to copy).
  void Reconstruir() {}

  bool Required() const { return required_; }
  void SetRequired(bool v) { required_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

 private:
  TnpqParamItem* param_;
  TnField field_;
  bool required_ = false;
  bool enabled_ = true;
  bool visible_ = true;
};

// Filter event of a lookup editor: the handler may rewrite AFiltro, an SQL
// condition restricting the lookup list.
using TnrwFilterEvent = TnrwEvent<void(TObject* Sender, String& AFiltro)>;

class TnFraCtrlNDLink final : public TnFraControle {
 public:
  using TnFraControle::TnFraControle;
  TnrwFilterEvent OnFiltrar;
  // Raises the filter event on the current filter and returns the result
  // (the unchanged filter when no handler is set).
  String Filtrar(const String& filtroAtual);
};

// The editors of a run's parameter form, by parameter name (compared
// exactly, as the parameters are).
class TnParamForm : public TObject {
 public:
  TnParamForm() = default;
  TnParamForm(const TnParamForm&) = delete;
  TnParamForm& operator=(const TnParamForm&) = delete;

  // Adds an editor for the item (a lookup editor when lookup is set); an
  // editor that exists for the name is returned unchanged.
  TnFraControle* AddEditor(TnpqParamItem* item, bool lookup);
  // The editor of the parameter; nullptr when the form has none.
  TnFraControle* Find(const String& name) const;
  int Count() const { return int(editors_.size()); }
  TnFraControle* Editors(int index) const { return editors_.at(size_t(index)).get(); }

 private:
  std::vector<std::unique_ptr<TnFraControle>> editors_;
  std::map<String, TnFraControle*> byName_;
};

// Progress frame some builders report to. Outside the host's window it only
// keeps its position.
class TnFraProgresso : public TObject {
 public:
  explicit TnFraProgresso(TObject* AOwner = nullptr) {}
  void MostrarSimples(TWinControl* AParent) { shown_ = true; }
  void SetPosicao(int position, int total) { position_ = position; total_ = total; }
  int Posicao() const { return position_; }
  int Total() const { return total_; }
  bool Mostrado() const { return shown_; }

 private:
  int position_ = 0;
  int total_ = 0;
  bool shown_ = false;
};

}  // namespace engine
