// Contracts terminated within a date window, each with its latest lease
// version, with rent and administration-fee sums and averages.
#include "engine/host_services.h"
#include "plugin/registration.h"
#include "reports/contract_listings.h"
#include "reports/helpers.h"
#include "reports/helpers.h"

namespace {

using namespace reports;

class TEndedLeases : public TContractListing {
 public:
  explicit TEndedLeases(engine::TnrwReport* AReport)
      : TContractListing(AReport, {TChavesOrdem::Curtas, "DTBAIXA", TTotalListagem::Somas}) {}

  String Versao() override { return "[versao: 1.1.72.0]"; }

 protected:
  void MontarSQL() {
    FSQL = "SELECT T1.CODIGOESCRIT, T1.DTBAIXA, T2.VLRTAXADMIN, " + SqlColunasContrato() +
           SqlOrigemContratos(*Report(), TVinculoProprietario::Responsaveis, TJuncaoEndereco::Opcional) +
           "\n WHERE T1.CODIGOESCRIT = :CODIGOESCRIT"
           "\n   AND T1.BAIXADO = 1"
           "\n   AND T1.DTBAIXA BETWEEN :pDataInicial AND :pDataFinal"
           "\n   AND " + SqlUltimaVersao() +
           FiltrosInclusao(*Report(), TOrdemFiltros::ImovelInquilinoProprietario);
  }

  void AbrirConsulta() override {
    // The office is the host's, not the parameter form's.
    FCodigoEscrit = rtl::StrToIntDef(engine::nDMDBXDataModel::ExternalVar("pCodigoEscrit"), 0);
    const rtl::TDateTime dataInicial = ParametroData(*this, "pDataInicial");
    const rtl::TDateTime dataFinal = ParametroData(*this, "pDataFinal");
    MontarSQL();
    AbrirDados(FSQL, {FCodigoEscrit, dataInicial, dataFinal});
  }

  // The heading names the office whose contracts are listed.
  void CarregarCabecalho() override { CarregarNomeEmpresa(*this, FCodigoEscrit); }

  void ImprimirLinha() override {
    DefinirValoresSomados();
    Definir("pRescisao", rtl::Format("%-20s", {Texto("DTBAIXA")}));
    DefinirPartes(TFormaCodigo::Texto, "");
    Report()->RepPrintSection(8);
  }

 private:
  String FSQL;
};

}  // namespace

RR_REGISTER_REPORT(TEndedLeases)
