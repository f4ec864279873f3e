// Active contracts whose latest lease version's validity ended on or before
// a date, however long ago.
#include "plugin/registration.h"
#include "reports/contract_listings.h"
#include "reports/helpers.h"

namespace {

using namespace reports;

class TLapsedLeases : public TContractListing {
 public:
  explicit TLapsedLeases(engine::TnrwReport* AReport)
      : TContractListing(AReport, {TChavesOrdem::Longas, nullptr, TTotalListagem::Contagem}) {}

  String Versao() override { return "[versao: 1.0.0.0]"; }

 protected:
  void AbrirConsulta() override {
    FCodigoEscrit = ParametroInteiro(*this, "pCodigoEscrit");
    // There is only one date and no lower bound, so a version whose validity ended years earlier
    // is still listed.
    const rtl::TDateTime data = ParametroData(*this, "pDataVencimento");
    const String sql =
        "SELECT " + SqlColunasContrato() + ", T2.DTVIGFIM, T2.DTCONTRATOFIM, " + SqlMarcaProprietarios() +
        SqlOrigemContratos(*Report(), TVinculoProprietario::Todos, TJuncaoEndereco::Opcional) +
        "\n WHERE T1.CODIGOESCRIT = :pCodigoEscrit"
        "\n   AND T1.BAIXADO = 0"
        "\n   AND T2.DTVIGFIM <= :pData"
        "\n   AND " + SqlUltimaVersao() +
        "\n   AND " + SqlProprietarioEscolhido(*Report()) +
        FiltrosInclusao(*Report(), TOrdemFiltros::ProprietarioInquilinoImovel);
    // Two values for the two placeholders of the statement, in the order they appear.
    AbrirDados(sql, {FCodigoEscrit, data});
  }

  void ImprimirLinha() override {
    Definir("pAluguel", Valor("VLRALUGUEL", kMascaraTotal));
    DefinirPartes(TFormaCodigo::Zeros, ' ' + Texto("QUANTIDADEPROP"));
    Definir("pFoneInqui", Largura50(PegarTelefoneInquilino(Campo("CODIGOINQ").AsInteger())));
    // The value is left-aligned in ten characters. A dd/mm/yyyy date fills them exactly, while
    // shorter contract codes below are padded with trailing spaces.
    Definir("pDataVencto", rtl::Format("%-10s", {Texto("DTVIGFIM")}));
    Definir("pContrato", rtl::Format("%-10s", {Codigo("CODIGOCONTRATO", TFormaCodigo::Zeros)}));
    Definir("pContratoLocacao", rtl::Format("%-10s", {Codigo("CODIGOCONTRATOLOCACAO", TFormaCodigo::Zeros)}));
    Report()->RepPrintSection(8);
  }
};

}  // namespace

RR_REGISTER_REPORT(TLapsedLeases)
