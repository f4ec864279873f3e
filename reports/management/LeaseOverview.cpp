// General contract report: one entry per contract with its latest lease
// version, then the number of contracts and the administration fees per
// property type.
#include "plugin/registration.h"
#include "reports/lease_overview.h"

namespace {

using namespace reports;

class TLeaseOverview : public TLeaseOverviewBase {
 public:
  using TLeaseOverviewBase::TLeaseOverviewBase;

 protected:
  String SqlConsulta() const override {
    return "SELECT DISTINCT " + SqlColunasVisao() +
           SqlOrigemContratos(*Report(), TVinculoProprietario::Proprietarios, TJuncaoEndereco::Opcional) +
           SqlJuncoesVisao(TJuncaoConfiguracao::Opcional) +
           "\n WHERE T1.CODIGOESCRIT = :pCodigoEscrit"
           "\n   AND " + SqlUltimaVersao() +
           "\n   AND " + SqlProprietarioEscolhido(*Report()) + FiltrosVisao(*Report());
  }

  // Every row is a contract of its own: both bands and the closing one.
  void ImprimirContratos() override {
    int posicao = 0;
    for (FDados->First(); !FDados->Eof(); FDados->Next()) {
      ImprimirCabecalhoContrato();
      ImprimirDetalhe();
      MostrarProgresso(++posicao);
      Report()->RepPrintSection(10);
      SomarResumo();
    }
  }

  String FormatarTotalQuantidade(int quantidade) const override { return rtl::Format("%10d", {quantidade}); }
};

}  // namespace

RR_REGISTER_REPORT(TLeaseOverview)
