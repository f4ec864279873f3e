// Active contracts whose latest lease version's term ends within a date
// window, with the validity span and the adjustment period.
#include "plugin/registration.h"
#include "reports/contract_listings.h"
#include "reports/helpers.h"

namespace {

using namespace reports;

class TExpiringLeases : public TContractListing {
 public:
  // Unlike the ended-lease listing, no date column name is passed (nullptr), and the total is
  // TTotalListagem::Contagem rather than sums.
  explicit TExpiringLeases(engine::TnrwReport* AReport)
      : TContractListing(AReport, {TChavesOrdem::Longas, nullptr, TTotalListagem::Contagem}) {}

  String Versao() override { return "[versao: 1.0.0.0]"; }

 protected:
  void AbrirConsulta() override {
    FCodigoEscrit = ParametroInteiro(*this, "pCodigoEscrit");
    const rtl::TDateTime dataInicial = ParametroData(*this, "pDataVencimento");
    const rtl::TDateTime dataFinal = ParametroData(*this, "pDataVencimentoFinal");
    // The window tests DTCONTRATOFIM, the contract's end, while the printed span is DTVIGINI to
    // DTVIGFIM. With dates 01/03/2025 and 31/03/2025, a latest version ending 15/03/2025 is listed
    // and one ending 01/04/2025 is not. BAIXADO = '0' leaves out terminated contracts.
    const String sql =
        "SELECT " + SqlColunasContrato() +
        ", T2.DTVIGINI, T2.DTVIGFIM, T2.PERIODOREAJUST, T2.DTCONTRATOINI, T2.DTCONTRATOFIM, " +
        SqlMarcaProprietarios() + SqlOrigemContratos(*Report(), TVinculoProprietario::Proprietarios, TJuncaoEndereco::Opcional) +
        "\n WHERE T1.CODIGOESCRIT = :pCodigoEscrit"
        "\n   AND T2.DTCONTRATOFIM BETWEEN :pDataInicial AND :pDataFinal"
        "\n   AND T1.BAIXADO = '0'"
        "\n   AND " + SqlUltimaVersao() +
        "\n   AND " + SqlProprietarioEscolhido(*Report()) +
        FiltrosInclusao(*Report(), TOrdemFiltros::ImovelInquilinoProprietario);
    // The values carry no names, so they follow the order of the placeholders in the statement:
    // office first, then the two ends of the window.
    AbrirDados(sql, {FCodigoEscrit, dataInicial, dataFinal});
  }

  void ImprimirLinha() override {
    Definir("pAluguel", Valor("VLRALUGUEL", kMascaraTotal));
    DefinirPartes(TFormaCodigo::Zeros, ' ' + Texto("QUANTIDADEPROP"));
    Definir("pFoneInqui", Largura50(PegarTelefoneInquilino(Campo("CODIGOINQ").AsInteger())));
    // Prints as "De <DTVIGINI> até <DTVIGFIM> - ", followed by the text of the adjustment period.
    Definir("pDataReajus", "De " + Texto("DTVIGINI") + " até " + Texto("DTVIGFIM") + " - " +
                               PegarPeriodoReajuste(Campo("PERIODOREAJUST")));
    Definir("pContrato", Codigo("CODIGOCONTRATO", TFormaCodigo::Zeros));
    Definir("pContratoLocacao", Codigo("CODIGOCONTRATOLOCACAO", TFormaCodigo::Zeros));
    // Every parameter of the line is set before section 8 prints it.
    Report()->RepPrintSection(8);
  }
};

}  // namespace

RR_REGISTER_REPORT(TExpiringLeases)
