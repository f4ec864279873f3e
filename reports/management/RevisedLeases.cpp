// Active contracts whose rent was adjusted within a date window: the latest
// version adjusted in the window, with the rent before and after and the
// adjustment percentage, one line per responsible owner.
#include "plugin/registration.h"
#include "reports/contract_listings.h"
#include "reports/helpers.h"

namespace {

using namespace reports;

class TRevisedLeases : public TContractListing {
 public:
  explicit TRevisedLeases(engine::TnrwReport* AReport)
      : TContractListing(AReport, {TChavesOrdem::Curtas, "DTBAIXA", TTotalListagem::Contagem}) {}

  String Versao() override { return "[versao: 1.1.72.0]"; }

 protected:
  // The window bounds are applied twice. Inside SqlUltimaVersao they pick the latest version
  // adjusted in the window, and on T2 they drop contracts whose joined version falls outside it.
  // BAIXADO = 0 keeps only contracts still active.
  void MontarSQL() {
    FSQL = "SELECT " + SqlColunasContrato() +
           ", T1.DTBAIXA, T2.PERIODOREAJUST, T2.REAJUST, T2.VALORREAJUST, T2.DTREAJUST, T8.VALOR AS TELEFONE" +
           SqlOrigemContratos(*Report(), TVinculoProprietario::Responsaveis, TJuncaoEndereco::Opcional) +
           SqlJuncaoTelefone() +
           "\n WHERE " + SqlUltimaVersao(" AND V.DTREAJUST BETWEEN :pDataInicial AND :pDataFinal") +
           "\n   AND " + SqlCondicaoTelefone() +
           "\n   AND T2.DTREAJUST BETWEEN :pDataInicial AND :pDataFinal"
           "\n   AND T1.CODIGOESCRIT = :pCodigoEscrit"
           "\n   AND T1.BAIXADO = 0" +
           FiltrosInclusao(*Report(), TOrdemFiltros::ImovelInquilinoProprietario);
  }

  // The window is read from the pDataVencimento and pDataVencimentoFinal parameters. Both dates
  // and the office code are read before MontarSQL builds the statement.
  void AbrirConsulta() override {
    const rtl::TDateTime dataInicial = ParametroData(*this, "pDataVencimento");
    const rtl::TDateTime dataFinal = ParametroData(*this, "pDataVencimentoFinal");
    FCodigoEscrit = ParametroInteiro(*this, "pCodigoEscrit");
    MontarSQL();
    AbrirDados(FSQL, {dataInicial, dataFinal, FCodigoEscrit});
  }

  void ImprimirLinha() override {
    Definir("pDataBaixa", Texto("DTBAIXA"));
    Definir("pContratoLocacao", Largura50(Texto("CODIGOCONTRATOLOCACAO")));
    Definir("pContrato", Largura50(Texto("CODIGOCONTRATO")));
    DefinirPartes(TFormaCodigo::Texto, ' ' + PegarMarcaProprietarios(Campo("CODIGOIMOVEL").AsInteger()));
    Definir("pFoneInqui", Largura50(Texto("TELEFONE")));
    // The adjustment date and the adjustment period's text share one column, cut to width 50.
    Definir("pDataReajus", Largura50(Texto("DTREAJUST") + " - " + PegarPeriodoReajuste(Campo("PERIODOREAJUST"))));
    Definir("pValorAluguel", Valor("VLRALUGUEL", kMascaraValor));
    // The previous rent is derived as the current rent minus the adjustment value, computed in
    // currency. For example, a rent of 1100 with an adjustment of 100 shows 1000.
    Definir("pValorAluguelAnterior",
            rtl::FormatCurr(kMascaraValor, Campo("VLRALUGUEL").AsCurrency() - Campo("VALORREAJUST").AsCurrency()));
    Definir("pValorPercentReajustado", Valor("REAJUST", kMascaraValor));
    Report()->RepPrintSection(8);
  }

 private:
  // The statement text is rebuilt by MontarSQL on each AbrirConsulta.
  String FSQL;
};

}  // namespace

RR_REGISTER_REPORT(TRevisedLeases)
