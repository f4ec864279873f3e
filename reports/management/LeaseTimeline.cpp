// Contract history: every lease version of every contract, the contract's
// header once before its versions and a closing band after the last one,
// then the number of versions and the administration fees per property type.
#include "plugin/registration.h"
#include "reports/lease_overview.h"

namespace {

using namespace reports;

class TLeaseTimeline : public TLeaseOverviewBase {
 public:
  using TLeaseOverviewBase::TLeaseOverviewBase;

 protected:
  // Every version is a row; only contracts with a configuration row count.
  String SqlConsulta() const override {
    return "SELECT " + SqlColunasVisao() +
           SqlOrigemContratos(*Report(), TVinculoProprietario::Todos, TJuncaoEndereco::Opcional) +
           SqlJuncoesVisao(TJuncaoConfiguracao::Obrigatoria) +
           "\n WHERE T1.CODIGOESCRIT = :pCodigoEscrit"
           "\n   AND " + SqlProprietarioEscolhido(*Report()) + FiltrosVisao(*Report());
  }

  // Every sort keeps a contract's versions together and in order, so the
  // header opens a run of equal contract codes and section 10 closes it.
  void ImprimirContratos() override {
    FCodContrato = 0;
    int posicao = 0;
    FDados->First();
    while (!FDados->Eof()) {
      if (CodigoContrato() != FCodContrato) ImprimirCabecalhoContrato();
      ImprimirDetalhe();
      MostrarProgresso(++posicao);
      FCodContrato = CodigoContrato();
      SomarResumo();
      FDados->Next();
      if (FDados->Eof() || CodigoContrato() != FCodContrato) Report()->RepPrintSection(10);
    }
  }

  String FormatarTotalQuantidade(int quantidade) const override { return rtl::FormatFloat("###,##0", quantidade); }

 private:
  int FCodContrato = 0;
};

}  // namespace

RR_REGISTER_REPORT(TLeaseTimeline)
