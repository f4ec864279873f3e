// InvoiceRegister: the service invoices of a period, one striped line each,
// with the totals of gross value, tax and net value. The rows come from the
// layout's own query, which the host opened with the entered period; the
// layout prints every column but the two amounts the totals need.
#include "data/dataset.h"
#include "data/nutil.h"
#include "engine/engine.h"
#include "plugin/registration.h"

namespace {

using engine::String;
using engine::TnpqParamItem;

class TInvoiceRegister : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  std::vector<int> CriarListaSectionsParaZebrar() override { return {8}; }
  void ImprimirInterno() override;
  void DoParamChange(engine::TObject*, TnpqParamItem*) override {}
  void DoParamEnter(engine::TObject*, TnpqParamItem*) override {}
  void DoParamExit(engine::TObject*, TnpqParamItem*) override {}

 private:
  void ValidarDados();
  void CarregarIndices(data::TDataSet& ds);
  void ImprimirDetalhes(data::TDataSet& ds);
  void ImprimirTotal();

  double FTotalBruto = 0;
  double FTotalImposto = 0;
  data::TField* ixValorBruto = nullptr;
  data::TField* ixValorImposto = nullptr;
};

void TInvoiceRegister::ImprimirInterno() {
  ValidarDados();
  data::TDataSet* ds = MainDataSet();
  // No rows: nothing printed and the totals keep the layout's own texts.
  if (!ds || ds->IsEmpty()) return;
  CarregarIndices(*ds);
  ImprimirDetalhes(*ds);
  ImprimirTotal();
}

// An inverted period is refused; with either date blank there is nothing to
// compare.
void TInvoiceRegister::ValidarDados() {
  TnpqParamItem* inicial = Report()->GetParams()->Param("pDataInicial");
  TnpqParamItem* final_ = Report()->GetParams()->Param("pDataFinal");
  if (inicial->IsNull() || final_->IsNull()) return;
  if (final_->GetAsDate() < inicial->GetAsDate())
    throw engine::EnParam(final_, "Data final não pode anteceder a data inicial, verifique!");
}

void TInvoiceRegister::CarregarIndices(data::TDataSet& ds) {
  ixValorBruto = ds.FieldByName("ValorBruto");
  ixValorImposto = ds.FieldByName("ValorImposto");
}

// Totals are rounded to cents after every addition, as the printed lines
// show them.
void TInvoiceRegister::ImprimirDetalhes(data::TDataSet& ds) {
  FTotalBruto = 0;
  FTotalImposto = 0;
  const int total = ds.RecordCount();
  ds.First();
  int contador = 0;
  while (!ds.Eof()) {
    RepPrintSection(8);
    FTotalBruto = data::RoundValor(ixValorBruto->AsFloat() + FTotalBruto, 2);
    FTotalImposto = data::RoundValor(ixValorImposto->AsFloat() + FTotalImposto, 2);
    ++contador;
    Report()->CSLShowProgress(contador, total);
    ds.Next();
  }
}

void TInvoiceRegister::ImprimirTotal() {
  engine::TnpqPowerParam* params = Report()->GetParams();
  params->SetValues("R1", rtl::FormatFloat("#,##0.00", FTotalBruto));
  params->SetValues("R2", rtl::FormatFloat("#,##0.00", FTotalImposto));
  params->SetValues("R3", rtl::FormatFloat("#,##0.00", data::RoundValor(FTotalBruto - FTotalImposto, 2)));
}

}  // namespace

RR_REGISTER_REPORT(TInvoiceRegister)
