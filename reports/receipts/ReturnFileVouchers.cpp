// Return file vouchers: after the host has processed a bank return file,
// the receipts the file settled are printed by the host's own receipt report
// modules, run by name inside this run: rental receipts first, then sales
// instalments, then sales commissions. The report prints nothing itself.
#include <initializer_list>
#include <memory>

#include "data/nutilinclusao.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"

namespace {

using rtl::String;

// Receipt kinds as pImprimirRecibo selects them.
constexpr int kLocacao = 0;
constexpr int kComissao = 1;
constexpr int kParcela = 2;

class TReturnFileVouchers : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(engine::TObject*, engine::TnpqParamItem*) override {}
  void DoParamEnter(engine::TObject*, engine::TnpqParamItem*) override {}
  void DoParamExit(engine::TObject*, engine::TnpqParamItem*) override {}

 private:
  struct TParametro {
    const char* nome;
    String valor;
  };

  bool Imprimir(int tipo, const String& lista) const;
  // Creates the module, sets its parameters, runs it within this run and
  // frees it, also when it fails.
  void ExecutarModulo(const char* nome, std::initializer_list<TParametro> parametros);

  String FImprimirRecibo;
};

// Every parameter is checked before any module runs: the office a whole
// number, the receipt lists selections, the kinds a selection among the
// form's. The office goes on to each module as typed: the modules read it
// themselves.
void TReturnFileVouchers::ImprimirInterno() {
  reports::ParametroInteiro(*this, "pCodigoEscrit");
  const String escrit = RepParam("pCodigoEscrit");
  const String locacao = reports::ParametroSelecao(*this, "pListaReciboLocacao");
  const String parcela = reports::ParametroSelecao(*this, "pListaReciboVendaParcela");
  const String comissao = reports::ParametroSelecao(*this, "pListaReciboVendaComissao");
  FImprimirRecibo = reports::ParametroSelecaoOpcoes(*this, "pImprimirRecibo", {kLocacao, kComissao, kParcela});

  if (Imprimir(kLocacao, locacao))
    ExecutarModulo("ArdelRRReciboRescisaoContrato",
                   {{"ReportFor", "1"}, {"pCodigoEscrit", escrit}, {"pDataCompRequirida", "0"},
                    {"pCompetInicial", ""}, {"pCompetFinal", ""}, {"pRecibo_", locacao},
                    {"pExibirProprietario", "0"}, {"pQntCopia", "1"}, {"pExibirInquilino", "0"},
                    {"pOrdenar", "0"}, {"pDemObsDescBonif", "0"}, {"pImovel_", ""}, {"pInquilino_", ""},
                    {"pMensagem", ""}});
  if (Imprimir(kParcela, parcela))
    ExecutarModulo("PirelRRReciboRecebimentoParcela",
                   {{"ReportFor", "1"}, {"pCodigoEscrit", escrit}, {"pCompet", ""}, {"pCodigoImovel", ""},
                    {"pCodigoPessoaPagamento", ""}, {"pNumeroRecibo", parcela}, {"pQtdeCopias", "1"},
                    {"pOrdenar", "0"}});
  if (Imprimir(kComissao, comissao))
    ExecutarModulo("PirelRRRecibosRecebimentosComissoes",
                   {{"ReportFor", "1"}, {"pCodigoEscrit", escrit}, {"pPeriodo", ""}, {"pDataRec", ""},
                    {"pCodigoImovel", ""}, {"pCodigoPessoaFin", ""}, {"pNumeroRecibo", comissao},
                    {"pQntCopia", "1"}, {"pOrdenar", "0"}});
}

// A kind prints when pImprimirRecibo selects it and its list is not empty; a
// blank pImprimirRecibo selects nothing.
bool TReturnFileVouchers::Imprimir(int tipo, const String& lista) const {
  return data::CheckInInclusion(rtl::Variant(tipo), FImprimirRecibo, data::TInclusionKind::ikCodes, 0) &&
         !lista.empty();
}

void TReturnFileVouchers::ExecutarModulo(const char* nome, std::initializer_list<TParametro> parametros) {
  std::unique_ptr<engine::TnDataModule> modulo = engine::CriarDMNovo(nome, nullptr);
  auto* relatorio = dynamic_cast<engine::TnDMReport*>(modulo.get());
  if (!relatorio) throw rtl::Exception("O módulo '" + String(nome) + "' não é um módulo de relatório.");
  engine::TnpqPowerParam* params = relatorio->Query()->GetParams();
  for (const TParametro& p : parametros) params->SetValues(p.nome, p.valor);
  RepInterno(relatorio);
}

}  // namespace

RR_REGISTER_REPORT(TReturnFileVouchers)
