// Active contracts whose first lease version starts within a date window,
// with rent and administration-fee sums and averages.
#include "plugin/registration.h"
#include "reports/contract_listings.h"
#include "reports/helpers.h"

namespace {

using namespace reports;

// Lists one office's contracts that are not settled (BAIXADO '0') and whose lease version with
// code '1' starts inside a date window. AbrirConsulta reads the three parameters and opens the
// query. ImprimirLinha fills the row's summed values, start date and parts, then prints section 8.
class TNewLeases : public TContractListing {
 public:
  explicit TNewLeases(engine::TnrwReport* AReport)
      : TContractListing(AReport, {TChavesOrdem::Curtas, "DTCONTRATOINI", TTotalListagem::Somas}) {}

  String Versao() override { return "[versao: 1.1.72.0]"; }

 protected:
  void AbrirConsulta() override {
    const rtl::TDateTime dataInicial = ParametroData(*this, "pDataInicial");
    const rtl::TDateTime dataFinal = ParametroData(*this, "pDataFinal");
    FCodigoEscrit = ParametroInteiro(*this, "pCodigoEscrit");
    // Both ends of the window are inclusive, so a contract starting exactly on pDataFinal is
    // listed.
    const String sql =
        "SELECT T1.CODIGOESCRIT, T1.DTBAIXA, T2.DTVIGINI, T2.DTCONTRATOINI, T2.VLRTAXADMIN, " + SqlColunasContrato() +
        SqlOrigemContratos(*Report(), TVinculoProprietario::Responsaveis, TJuncaoEndereco::Opcional) +
        "\n WHERE T2.DTCONTRATOINI >= :pDataInicial AND T2.DTCONTRATOINI <= :pDataFinal"
        "\n   AND T1.CODIGOESCRIT = :pCodigoEscrit"
        "\n   AND T1.BAIXADO = '0'"
        "\n   AND T2.CODIGOCONTRATOLOCACAO = '1'" +
        FiltrosInclusao(*Report(), TOrdemFiltros::ImovelInquilinoProprietario);
    AbrirDados(sql, {dataInicial, dataFinal, FCodigoEscrit});
  }

  void ImprimirLinha() override {
    DefinirValoresSomados();
    Definir("pDtIniContrato", Largura50(Texto("DTCONTRATOINI")));
    // The owner marks of the row's property follow a single leading space.
    DefinirPartes(TFormaCodigo::Texto, ' ' + PegarMarcaProprietarios(Campo("CODIGOIMOVEL").AsInteger()));
    Report()->RepPrintSection(8);
  }
};

}  // namespace

RR_REGISTER_REPORT(TNewLeases)
