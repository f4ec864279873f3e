// A report plug-in for the host's tests: prints one striped line per row of
// the main dataset (or pQtdLinhas generated rows), a column header at every
// page start from the form instance's handler, and a total.
#include "data/client_dataset.h"
#include "engine/engine.h"
#include "plugin/registration.h"

using namespace engine;

namespace {

class TTestReport : public TnrwBaseDll {
 public:
  // Every instance installs DoAfterPrint on its print job, the form's instance included. The
  // handler writes "execução" or "formulário" according to FRodou.
  explicit TTestReport(TnrwReport* AReport) : TnrwBaseDll(AReport) {
    // As a report that marks its output printed: installed by every
    // instance, the form's one included.
    Report()->PrintJob()->OnAfterPrint.Set(this, &TTestReport::DoAfterPrint);
  }

  String Versao() override { return "[versao: 1.0.0.0]"; }
  // Section 8 is the row section that ImprimirLinha prints, so only rows are striped.
  std::vector<int> CriarListaSectionsParaZebrar() override { return {8}; }

  void DepoisConfigurar(TWinControl*) override {
    // After section 1 prints, ImprimirCabecalhoPagina prints section 9, the column header.
    Report()->OnAfterPrintSection.Set(this, &TTestReport::ImprimirCabecalhoPagina);
    // The filter is bound only when pCodigo exists and is a link control.
    if (auto* ed = dynamic_cast<TnFraCtrlNDLink*>(EdFindFieldControl("pCodigo")))
      ed->OnFiltrar.Set(this, &TTestReport::DoFiltrarCodigo);
    if (PegarModuloAtual() != TnPerModulo::pmLocacao) EdVisibleField("pCodigo", false);
  }

  void DoParamChange(TObject*, TnpqParamItem* AParam) override {
    // The parameter name is compared case-insensitively, but the value "livre" must match exactly.
    // In that mode the start date becomes optional and is emptied.
    if (rtl::SameText(AParam->Name(), "pModo") && AParam->GetAsString() == "livre") {
      EdRequiredField("pDataInicial", false);
      EdFindFieldControl("pDataInicial")->SetAsString("");
    }
  }

  void DoZebradoBeforeSection(TObject*, int) override {
    // FZebrados counts striped sections and is published as text in pZebrados.
    ++FZebrados;
    Report()->GetParams()->SetValues("pZebrados", rtl::IntToStr(FZebrados));
  }

  void ImprimirInterno() override {
    // FRodou is set before any throw, so DoAfterPrint reports "execução" even for a failed run.
    FRodou = true;
    const String modo = RepParam("pModo");
    if (modo == "erro") throw rtl::Exception("Falha proposital do relatório de teste.");
    TnpqPowerParam* params = Report()->GetParams();
    TnpqParamItem* ini = params->Param("pDataInicial");
    TnpqParamItem* fin = params->Param("pDataFinal");
    // The check runs only when both dates are set, and equal dates pass.
    if (!ini->IsNull() && !fin->IsNull() && fin->GetAsDate() < ini->GetAsDate())
      throw EnParam(fin, "Data final não pode anteceder a data inicial, verifique!");

    Report()->MsgConfigurar({"Mensagem"});
    if (!RepParam("pAviso").empty()) Report()->MsgMensagem(tmAviso, RepParam("pAviso"));
    params->SetValues("pTitulo", "Relatório de Teste — " + PegarNomeModulo(PegarModuloAtual()));
    params->SetValues("pUsuario", nDMConexao::Usuario());
    Report()->RepObjCaption("lblTitulo", "Empresa: " + nDMDBXDataModel::ExternalVar("gEmpresa"));
    if (TnpqShape* fundo = Report()->ShapeByName("retFundo")) fundo->SetBrushColor(RGB(220, 220, 220));

    double total = 0;
    // Each pass sums 1.5·(1+…+1000) = 750750, so after 1000000 passes total is about 7.5075e11.
    if (modo == "calcular") {
      // Works on a table of its own for a long while and prints only the
      // result: nothing prints as it goes.
      data::TnClientDataSet tabela;
      tabela.FieldDefs().Add("VALOR", data::TFieldType::ftFloat, 0, false);
      tabela.CreateDataSet();
      for (int i = 1; i <= 1000; ++i) {
        tabela.Append();
        tabela.FieldByName("VALOR")->SetAsFloat(i * 1.5);
        tabela.Post();
      }
      for (int volta = 0; volta < 1000000; ++volta)
        for (tabela.First(); !tabela.Eof(); tabela.Next()) total += tabela.FieldByName("VALOR")->AsFloat();
    } else if (data::TDataSet* ds = MainDataSet()) {
      // RecordCount is read once and used as the progress bound for every row.
      const int count = ds->RecordCount();
      int i = 0;
      for (ds->First(); !ds->Eof(); ds->Next()) {
        const double valor = ds->FieldByName("VALOR")->AsFloat();
        ImprimirLinha(ds->FieldByName("NOME")->AsString(), valor);
        total += valor;
        Report()->CSLShowProgress(++i, count);
      }
    } else {
      // With pQtdLinhas = 3 the rows carry 1.50, 3.00 and 4.50, and the total is 9.00. With 0 or
      // less, only the total prints.
      const int count = params->Param("pQtdLinhas")->GetAsInteger();
      for (int i = 1; i <= count; ++i) {
        ImprimirLinha("Linha " + rtl::IntToStr(i), i * 1.5);
        // Mode "meio" throws after row 3 has printed but before its value is added to the total.
        if (modo == "meio" && i == 3) throw rtl::Exception("Falha proposital no meio da impressão.");
        total += i * 1.5;
        Report()->CSLShowProgress(i, count);
      }
    }
    // Emptied so the total section does not repeat the last row's name and value.
    params->SetValues("pNome", "");
    params->SetValues("pValor", "");
    params->SetValues("pTotal", rtl::FormatFloat("#,##0.00", total));
    Report()->RepPrintSection(10);
    // Mode "fim" ends the page after the total.
    if (modo == "fim") Report()->RepEndOfPage(true);

    // Runs only when the job reports a real print; holds no instance.
    Report()->PrintJob()->AddCompletionAction([report = Report()](const TnrwPrintInfo& info) {
      // Only the captured report is used here, so the action does not depend on this instance.
      report->GetParams()->SetValues("pImpressoEm", info.PrinterName + "@" + info.Port);
    });
  }

 private:
  void ImprimirLinha(const String& nome, double valor) {
    TnpqPowerParam* params = Report()->GetParams();
    // FLinhas is never reset, so numbering continues across runs of the same instance.
    params->SetValues("pLinha", rtl::IntToStr(++FLinhas));
    params->SetValues("pNome", nome);
    params->SetValues("pValor", rtl::FormatFloat("#,##0.00", valor));
    RepPrintSection(8);
  }

  void ImprimirCabecalhoPagina(TObject*, int ASection) {
    if (ASection == 1) Report()->RepPrintSection(9);
  }

  void DoFiltrarCodigo(TObject*, String& AFiltro) {
    // An empty filter becomes "CODIGO > 0", and "A=1" becomes "A=1 AND CODIGO > 0".
    AFiltro = (AFiltro.empty() ? String() : AFiltro + " AND ") + "CODIGO > 0";
  }

  void DoAfterPrint(TObject*, TnrwReport* AReport, bool, const String& ANomeImpressora, const String&, bool, int, int,
                    int, const String&) {
    AReport->GetParams()->SetValues("pDepoisImprimir", (FRodou ? "execução " : "formulário ") + ANomeImpressora);
  }

  // Last number given to a printed row.
  int FLinhas = 0;
  int FZebrados = 0;
  // True once ImprimirInterno has started on this instance.
  bool FRodou = false;
};

}  // namespace

RR_REGISTER_REPORT(TTestReport)
