// Service invoices of an office, one after another: the invoice's data and
// client, its item lines and a tax footer on every page. Invoices are chosen
// by series and number range or by emission-date range; the invoice list
// loads them, the report runs no SQL of its own.
#include <array>
#include <memory>

#include "domain/nota_fiscal.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"

namespace {

using domain::TArdelNotaFiscal;
using engine::EnParam;
using engine::String;
using engine::TnpqParamItem;
using rtl::TDateTime;

// How the invoices are chosen (pFiltro).
enum class TnFiltroNota : int { fiEmissao = 0, fiNota = 1 };

constexpr const char* kFormatoValor = "#,##0.00";

class TInvoicePrint : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(engine::TObject* Sender, TnpqParamItem* AParam) override;
  void DoParamEnter(engine::TObject*, TnpqParamItem*) override {}
  void DoParamExit(engine::TObject*, TnpqParamItem*) override {}

 private:
  void LerParametros();
  void ValidarParametros();
  void PreencherNota();
  void ImprimirItens();
  void FecharPagina();
  void ImprimirImpostos();

  void Definir(const String& nome, const String& valor) { Report()->GetParams()->SetValues(nome, valor); }

  TnFiltroNota FFiltro = TnFiltroNota::fiEmissao;
  String FSerieNotaServ;
  int FCountItemNota = 0;
  int FCodigoEscrit = 0;
  int FQtdItemNota = 0;
  int FNumeroNotaIni = 0;
  int FNumeroNotaFim = 0;
  TDateTime FDataInicial;
  TDateTime FDataFinal;
  // The invoice being printed; belongs to the list.
  const TArdelNotaFiscal* FNotaFiscal = nullptr;
};

void TInvoicePrint::ImprimirInterno() {
  LerParametros();
  ValidarParametros();
  // Both criteria groups go to the list: the parameter form keeps only the
  // chosen one filled.
  std::unique_ptr<domain::TArdelListaNotaFiscal> lista =
      domain::TnFactoryNotaFiscal::NovaListaNotaFiscal(domain::TnOperacaoNotaFiscal::onfConsultar);
  lista->SetCodigoEscrit(FCodigoEscrit);
  lista->SetSerie(FSerieNotaServ);
  lista->SetNumeroInicial(FNumeroNotaIni);
  lista->SetNumeroFinal(FNumeroNotaFim);
  lista->SetDataEmissaoInicial(FDataInicial);
  lista->SetDataEmissaoFinal(FDataFinal);
  lista->GerarDadosNotaFiscal();

  int n = 0;
  for (const auto& nota : lista->Notas()) {
    FNotaFiscal = nota.get();
    PreencherNota();
    ImprimirItens();
    // An invoice whose last page the items filled exactly is complete: a
    // further page of blank lines only would be a page too many.
    if (FCountItemNota > 0 || FNotaFiscal->Itens.empty() || FQtdItemNota >= int(FNotaFiscal->Itens.size()))
      FecharPagina();
    ++n;
    Report()->CSLShowProgress(n, 0);
  }
  FNotaFiscal = nullptr;
}

// The invoice numbers and issue dates may be blank (not given); a text that
// is there must be of its kind.
void TInvoicePrint::LerParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FFiltro = TnFiltroNota(reports::ParametroOpcao(
      *this, "pFiltro", {int(TnFiltroNota::fiEmissao), int(TnFiltroNota::fiNota)}));
  FSerieNotaServ = rtl::Trim(RepParam("pSerieNota"));
  FNumeroNotaIni = reports::ParametroInteiro(*this, "pNotaInicial", 0);
  FNumeroNotaFim = reports::ParametroInteiro(*this, "pNotaFinal", 0);
  FDataInicial = reports::ParametroData(*this, "pDataEmissaoInicial", TDateTime());
  FDataFinal = reports::ParametroData(*this, "pDataEmissaoFinal", TDateTime());
  FQtdItemNota = reports::ParametroInteiro(*this, "pQuantItensNota");
}

void TInvoicePrint::ValidarParametros() {
  engine::TnpqPowerParam* p = Report()->GetParams();
  if (FNumeroNotaIni > 0 && FNumeroNotaFim > 0 && FNumeroNotaFim < FNumeroNotaIni)
    throw EnParam(p->Param("pNotaFinal"), "Número da nota final não pode ser menor que a inicial, verifique!");
  if (FDataInicial.value > 0 && FDataFinal.value > 0 && FDataFinal < FDataInicial)
    throw EnParam(p->Param("pDataEmissaoFinal"), "Data emissão final não pode ser menor que a inicial, verifique!");
}

void TInvoicePrint::PreencherNota() {
  const TArdelNotaFiscal& nf = *FNotaFiscal;
  const domain::TArdelClienteNota& cliente = nf.Cliente;
  Definir("pDataEmissaoNota", rtl::FormatDateTime("dd/mm/yyyy", nf.DataEmissao));
  Definir("pNumeroNota", rtl::IntToStr(nf.Numero));
  Definir("pNumeroDcto", nf.PrefixoDcto + rtl::IntToStr(nf.Numero));
  Definir("pPeriodoNota", nf.Periodo);
  Definir("pObservNota", nf.Observacao);
  Definir("pRazaoSocialCliente", cliente.RazaoSocial);
  Definir("pInscrEstadCliente", "");
  Definir("pInscrFederalCliente", cliente.InscrFederal);
  Definir("pEmailCliente", cliente.Email);
  Definir("pNumeroFoneCliente", cliente.Telefone);
  Definir("pEnderCompletoCliente", cliente.Endereco.DescrLogradouroCompleto);
  Definir("pBairroCliente", cliente.Endereco.Bairro);
  Definir("pNomeMunicCliente", cliente.Endereco.Municipio);
  Definir("pSiglaEstadoCliente", cliente.Endereco.SiglaEstado);
  Definir("pCEPCliente", cliente.Endereco.CEP);
  Definir("pValorLiquidoNota", rtl::FormatFloat(kFormatoValor, nf.ValorLiquido));
}

// A page holds FQtdItemNota item lines; a longer invoice goes on over further
// pages, each closed with the tax footer.
void TInvoicePrint::ImprimirItens() {
  const int total = int(FNotaFiscal->Itens.size());
  for (const domain::TArdelNotaFiscalItem& item : FNotaFiscal->Itens) {
    String descricao = item.Descricao;
    if (!item.Complemento.empty()) descricao += " " + item.Complemento;
    Definir("pDescrServicoNota", descricao);
    Definir("pValorItem", rtl::FormatFloat(kFormatoValor, item.Valor));
    Report()->RepPrintSection(8);
    ++FCountItemNota;
    if (FQtdItemNota < total && FCountItemNota == FQtdItemNota) FecharPagina();
  }
}

// Blank item lines fill the page, so every page of an invoice has the same
// number of lines above the footer.
void TInvoicePrint::FecharPagina() {
  for (int i = FCountItemNota; i < FQtdItemNota; ++i) Report()->RepPrintSection(10);
  ImprimirImpostos();
  Report()->RepEndOfPage(true);
  FCountItemNota = 0;
}

void TInvoicePrint::ImprimirImpostos() {
  for (const char* nome : {"pBaseISS", "pAliqISS", "pValorISS", "pValorISSRetido"}) Definir(nome, "");
  for (const domain::TArdelNotaFiscalImposto& imposto : FNotaFiscal->Impostos) {
    if (imposto.Tipo == domain::kImpostoIss) {
      Definir("pBaseISS", rtl::FormatFloat(kFormatoValor, imposto.Base));
      Definir("pAliqISS", rtl::FormatFloat(kFormatoValor, imposto.Aliquota));
      Definir("pValorISS", rtl::FormatFloat(kFormatoValor, imposto.Valor));
    } else if (imposto.Tipo == domain::kImpostoIssRetido) {
      Definir("pValorISSRetido", rtl::FormatFloat(kFormatoValor, imposto.Valor));
    }
  }
  Report()->RepPrintSection(9);
}

// The form shows one criteria group at a time: series and numbers for
// pFiltro 1, emission dates otherwise. The group switched off is cleared
// (the series keeps its text).
void TInvoicePrint::DoParamChange(engine::TObject*, TnpqParamItem* AParam) {
  if (!AParam || AParam->Name() != "pFiltro") return;
  engine::TnFraControle* filtro = EdFindFieldControl("pFiltro");
  if (!filtro) return;
  // A value that is no option is refused when the run starts, not while the
  // user types.
  const bool porNota = rtl::Trim(filtro->GetAsString()) == rtl::IntToStr(int(TnFiltroNota::fiNota));
  for (const char* nome : {"pSerieNota", "pNotaInicial", "pNotaFinal"}) {
    EdEnabledField(nome, porNota);
    EdRequiredField(nome, porNota);
  }
  for (const char* nome : {"pDataEmissaoInicial", "pDataEmissaoFinal"}) {
    EdEnabledField(nome, !porNota);
    EdRequiredField(nome, !porNota);
  }
  const std::array<const char*, 2> datas{"pDataEmissaoInicial", "pDataEmissaoFinal"};
  const std::array<const char*, 2> numeros{"pNotaInicial", "pNotaFinal"};
  for (const char* nome : porNota ? datas : numeros)
    if (engine::TnFraControle* editor = EdFindFieldControl(nome)) editor->SetAsString("");
}

}  // namespace

RR_REGISTER_REPORT(TInvoicePrint)
