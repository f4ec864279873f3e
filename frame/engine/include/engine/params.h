// The run's named parameters: what the user typed in the parameter form
// (host parameters) and the display-ready texts a report writes for the
// layout (layout parameters) share one set of texts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/dataset.h"
#include "engine/sink.h"
#include "engine/types.h"
#include "rtl/rtl.h"

namespace engine {

using rtl::TDateTime;

// How the layout's own query binds a parameter (the layout file's "type").
enum class TnParamType { Text, Integer, Float, Date };

// One named parameter. Its value is a text; a blank text means null.
class TnpqParamItem : public TObject {
 public:
  explicit TnpqParamItem(String name) : name_(std::move(name)) {}

  const String& Name() const { return name_; }

  const String& GetAsString() const { return text_; }
  // Strict whole number of the text; a null (blank) text reads as 0. A text
  // that is not a whole number raises rtl::EConvertError.
  int GetAsInteger() const;
  // Strict decimal as typed in the Brazilian form (rtl::TypedStrToFloat:
  // "1.000,50"); blank reads as 0.
  double GetAsFloat() const;
  // Strict date "d/m/yyyy"; blank reads as 0 (30/12/1899). Anything else
  // raises rtl::EConvertError.
  TDateTime GetAsDate() const;
  // True when the text is empty or only blanks.
  bool IsNull() const;

  // Writing an empty text clears the parameter.
  void SetAsString(const String& value) { text_ = value; }
  void SetAsInteger(int64_t value);
  // "dd/mm/yyyy" (with the time when it is not midnight).
  void SetAsDate(TDateTime value);
  void Clear() { text_.clear(); }

  // Option list of the parameter form ("name=value" lines).
  const rtl::TStringList& Opcoes() const { return options_; }
  void SetOpcoes(const rtl::TStringList& options) { options_ = options; }
  void SetOpcoes(const std::vector<String>& options);
  void LimparOpcoes() { options_.Clear(); }

  // How the layout's own query binds this parameter.
  TnParamType Tipo() const { return type_; }
  void SetTipo(TnParamType t) { type_ = t; }

 private:
  String name_;
  String text_;
  rtl::TStringList options_;
  TnParamType type_ = TnParamType::Text;
};

// The run's parameter set. Names are compared exactly: two names that differ
// only in case are two parameters (layouts rely on it); items keep their creation order and their address for the set's
// lifetime.
class TnpqPowerParam : public TObject {
 public:
  TnpqPowerParam() = default;
  TnpqPowerParam(const TnpqPowerParam&) = delete;
  TnpqPowerParam& operator=(const TnpqPowerParam&) = delete;

  // Text of the named parameter; "" when absent or blank.
  String GetValues(const String& name) const;
  // Writes the text, creating the parameter when absent; "" clears it.
  // Raises the write observer (when set) after the write.
  void SetValues(const String& name, const String& value);
  // Observer of SetValues writes (the report object's detail areas); an
  // empty function removes it.
  void SetOnWrite(std::function<void(const String& name, const String& value)> observer) {
    onWrite_ = std::move(observer);
  }
  // The named item. Raises rtl::Exception "Parâmetro '<name>' não
  // encontrado." when absent.
  TnpqParamItem* Param(const String& name) const;
  // The named item, nullptr when absent.
  TnpqParamItem* ParamUnCheck(const String& name) const;
  // The named item, created (empty) when absent.
  TnpqParamItem* Add(const String& name);

  int Count() const { return int(items_.size()); }
  TnpqParamItem* Items(int index) const { return items_.at(size_t(index)).get(); }
  // Name and text of every parameter whose text is not empty, in creation
  // order.
  std::vector<std::pair<String, String>> NonEmpty() const;
  // The same in name order (byte order), as references to the set's own
  // texts: out is cleared and refilled, so a caller that keeps it between
  // calls allocates nothing once it has grown. Valid until the next write.
  void NonEmptyByName(std::vector<TnrwTextRef>& out) const;

 private:
  std::vector<std::unique_ptr<TnpqParamItem>> items_;
  std::map<String, TnpqParamItem*> byName_;
  std::function<void(const String&, const String&)> onWrite_;
};

// The exception for an invalid parameter value; keeps the name of the
// parameter it concerns (empty when AParam is nil).
class EnParam : public rtl::Exception {
 public:
  EnParam(const TnpqParamItem* AParam, const String& Msg);
  const char* ClassName() const noexcept override;
  const String& ParamName() const noexcept { return paramName_; }

 private:
  String paramName_;
};

// A query with its parameters: the report object is one; a host report
// module holds one. Owns its parameters and its open dataset.
class TnpqPowerQuery : public TObject {
 public:
  TnpqPowerQuery() = default;
  TnpqPowerQuery(const TnpqPowerQuery&) = delete;
  TnpqPowerQuery& operator=(const TnpqPowerQuery&) = delete;

  TnpqPowerParam* GetParams() { return &params_; }
  const TnpqPowerParam* GetParams() const { return &params_; }

  const String& SQL() const { return sql_; }
  void SetSQL(const String& sql) { sql_ = sql; }

  // The open dataset (the layout's main dataset); nullptr when none.
  data::TDataSet* DataSet() const { return dataset_.get(); }
  void SetDataSet(data::TDataSetPtr ds) { dataset_ = std::move(ds); }

 private:
  TnpqPowerParam params_;
  String sql_;
  data::TDataSetPtr dataset_;
};

}  // namespace engine
