// Active contracts whose latest lease version is due for its next rent
// adjustment within a date window, with the property's chosen owner.
#include "plugin/registration.h"
#include "reports/contract_listings.h"
#include "reports/helpers.h"

namespace {

using namespace reports;

class TLeasesDueRevision : public TContractListing {
 public:
  // Passes DTPROXREAJUST as the listing's date column, with short order keys and a count as the
  // total.
  explicit TLeasesDueRevision(engine::TnrwReport* AReport)
      : TContractListing(AReport, {TChavesOrdem::Curtas, "DTPROXREAJUST", TTotalListagem::Contagem}) {}

  String Versao() override { return "[versao: 1.0.0.0]"; }

 protected:
  void AbrirConsulta() override {
    const rtl::TDateTime dataInicial = ParametroData(*this, "pDataReajusteInicial");
    const rtl::TDateTime dataFinal = ParametroData(*this, "pDataReajusteFinal");
    FCodigoEscrit = ParametroInteiro(*this, "pCodigoEscrit");
    // Unlike the other active-contract listings, the tenant phone comes from the T8 join in the
    // statement rather than from a lookup per row, and no owner-count column is selected. BAIXADO
    // = '0' keeps only active contracts.
    const String sql =
        "SELECT " + SqlColunasContrato() +
        ", T2.PERIODOREAJUST, T2.REAJUST, T2.VALORREAJUST, T2.DTREAJUST, T2.DTPROXREAJUST, T8.VALOR AS TELEFONE" +
        SqlOrigemContratos(*Report(), TVinculoProprietario::Proprietarios, TJuncaoEndereco::Opcional) + SqlJuncaoTelefone() +
        "\n WHERE " + SqlUltimaVersao() +
        "\n   AND " + SqlProprietarioEscolhido(*Report()) +
        "\n   AND " + SqlCondicaoTelefone() +
        "\n   AND T2.DTPROXREAJUST BETWEEN :pDataInicial AND :pDataFinal"
        "\n   AND T1.CODIGOESCRIT = :pCodigoEscrit"
        "\n   AND T1.BAIXADO = '0'" +
        FiltrosInclusao(*Report(), TOrdemFiltros::ImovelInquilinoProprietario);
    // The dates come first because their placeholders precede :pCodigoEscrit in the statement. The
    // order in which the parameters were read above has no bearing on this list.
    AbrirDados(sql, {dataInicial, dataFinal, FCodigoEscrit});
  }

  void ImprimirLinha() override {
    Definir("pAluguel", Valor("VLRALUGUEL", kMascaraTotal));
    // The row has no owner-count column, so the owner mark is fetched for each property by its
    // code.
    DefinirPartes(TFormaCodigo::Zeros, ' ' + PegarMarcaProprietarios(Campo("CODIGOIMOVEL").AsInteger()));
    Definir("pFoneInqui", Largura50(Texto("TELEFONE")));
    Definir("pDataProxReajust",
            Largura50(Texto("DTPROXREAJUST") + " - " + PegarPeriodoReajuste(Campo("PERIODOREAJUST"))));
    Definir("pContrato", rtl::Format("%-10s", {Codigo("CODIGOCONTRATO", TFormaCodigo::Zeros)}));
    // The lease version prints as a plain left-aligned integer, not as a zero-filled code like the
    // contract.
    Definir("pContratoLocacao", rtl::Format("%-10d", {Campo("CODIGOCONTRATOLOCACAO").AsInteger()}));
    Report()->RepPrintSection(8);
  }
};

}  // namespace

RR_REGISTER_REPORT(TLeasesDueRevision)
