// Party activity summary: for one accrual month, every settlement of the
// titles of that month's receipts, person by person and property by
// property, as a tenant line (amount paid) or an owner line (amount
// transferred, with the administration fee); each person ends with a totals
// line.
#include "data/client_dataset.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "domain/liquidacao.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/receipt_copies.h"
#include "reports/settlement_lists.h"

namespace {

using rtl::Currency;
using rtl::String;
using rtl::TDateTime;

constexpr int kProprietario = int(domain::TTipoGrupoPessoa::Proprietario);
constexpr int kInquilino = int(domain::TTipoGrupoPessoa::Inquilino);

String Valor(const data::TField* campo) { return rtl::FormatCurr("#,##0.00", campo->AsCurrency()); }
String Valor(Currency valor) { return rtl::FormatCurr("#,##0.00", valor); }

class TPartyActivitySummary : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.72.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarMovimento();
  void CarregarIndices();
  void ImprimirPessoa();
  void ImprimirImovel();
  static String DescricaoVinculo(int tipoPessoa);
  void ImprimirLinhaInquilino();
  void ImprimirLinhaProprietario();
  void DefinirValoresLinha();
  void AcumularTotais();
  void ImprimirTotais();
  void ZerarTotais();

  data::TField* Campo(int ix) const { return FCDS->Fields(ix); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCDS;
  int FCodigoEscrit = 0;
  TDateTime FCompetencia;
  int ixCODIGOPESSOA = 0;
  int ixNOME = 0;
  int ixENDERECO1 = 0;
  int ixNRENDERECO = 0;
  int ixCOMPLEMENTO = 0;
  int ixENDERECO2 = 0;
  int ixCODIGOIMOVEL = 0;
  int ixTIPOPESSOA = 0;
  int ixDTPAGAMENTO = 0;
  int ixVLRNOMINAL = 0;
  int ixVLRBONIFICADO = 0;
  int ixVLRDESCONTO = 0;
  int ixVLRMULTA = 0;
  int ixVLRJUROS = 0;
  int ixVLRPAGO = 0;
  int ixTAXAADMIN = 0;
  // The current person's totals, exact.
  Currency FTotalNominal;
  Currency FTotalPago;
  Currency FTotalBonif;
  Currency FTotalDesc;
  Currency FTotalMulta;
  Currency FTotalJuros;
  Currency FTotalRepasse;
  Currency FTotalTaxaAdmin;
};

void TPartyActivitySummary::ImprimirInterno() {
  reports::TLiberarSQL liberar(FCDS);
  CarregarMovimento();
  CarregarIndices();
  if (FCDS->IsEmpty()) return;

  ZerarTotais();
  // The current person's totals print however the loop ends.
  try {
    reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
    SetValues("pDataReferencia", rtl::FormatDateTime("mm/yyyy", FCompetencia));
    const int total = FCDS->RecordCount();
    int pessoaAnterior = 0;
    int imovelAnterior = 0;
    int feitas = 0;
    for (FCDS->First(); !FCDS->Eof(); FCDS->Next()) {
      const int pessoa = Campo(ixCODIGOPESSOA)->AsInteger();
      const int imovel = Campo(ixCODIGOIMOVEL)->AsInteger();
      const bool novaPessoa = feitas == 0 || pessoa != pessoaAnterior;
      if (novaPessoa) {
        if (feitas != 0) {
          ImprimirTotais();
          RepPrintSection(12);
        }
        ImprimirPessoa();
      }
      if (novaPessoa || imovel != imovelAnterior) ImprimirImovel();
      if (Campo(ixTIPOPESSOA)->AsInteger() == kProprietario)
        ImprimirLinhaProprietario();
      else
        ImprimirLinhaInquilino();
      AcumularTotais();
      Report()->CSLShowProgress(++feitas, total);
      pessoaAnterior = pessoa;
      imovelAnterior = imovel;
    }
  } catch (...) {
    ImprimirTotais();
    throw;
  }
  ImprimirTotais();
}

// The office's receipts of the month drive the statement; every other table
// is reached through its whole key (office and code). The joins are outer
// joins, which the database keeps in the written order (as inner joins, a
// database with stale index statistics reaches the settlements through the
// office alone and reads all of the office's for every receipt); the WHERE
// clause keeps only complete rows, as inner joins would; a cancelled title's
// settlements are none (it was never paid), and a property without an
// address is the person's all the same. The fee is the
// signed sum of the person's fee entries of the receipt (several entries
// give one line, not one line each; a refund nets against its charge), on
// the person's first settlement of the receipt only: a title paid in parts
// takes it once.
void TPartyActivitySummary::CarregarMovimento() {
  data::DestruirSQL(FCDS);
  // Every parameter is checked before any statement runs.
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetencia = reports::ParametroData(*this, "pCompetencia");
  reports::ParametroSelecao(*this, "pCodigoPessoaFin");
  reports::ParametroOpcao(*this, "pTipoPessoa", {1, 2}, 0);  // blank: both sides
  const String filtros = reports::FiltroSelecao("RT.CODIGOPESSOAFIN", RepParam("pCodigoPessoaFin")) +
                         reports::FiltroSelecao("RT.TIPOPESSOA", RepParam("pTipoPessoa"));
  FCDS = data::ExecutarSQL(
      "select RT.CODIGOPESSOAFIN, P.NOME, V.ENDERECO1, I.NRENDERECO, I.COMPLEMENTO, V.ENDERECO2, RT.CODIGOIMOVEL, "
      // A settlement stored without its nominal amount settled the rest of
      // its title.
      "RT.TIPOPESSOA, TB.DTPAGAMENTO, " + domain::SqlNominalBaixa("TB") + " AS VLRNOMINAL, case when " +
          reports::SqlBaixasRecibo("count(*)", "RT.CODIGOESCRIT", "RT.CODIGORECIBO", "RT.TIPOPESSOA",
                                   "RT.CODIGOPESSOAFIN",
                                   " and (TBR.CODIGOTITULO < TB.CODIGOTITULO or TBR.CODIGOTITULO = TB.CODIGOTITULO "
                                   "and TBR.CODIGOTITULOBAIXA < TB.CODIGOTITULOBAIXA)") +
          " = 0 then " +
          reports::SqlTaxaAdministracao("RT.CODIGOESCRIT", "RT.CODIGORECIBO", "RT.CODIGOPESSOAFIN", "RT.TIPOPESSOA") +
          " end as TAXAADMIN, TB.VLRBONIFICADO, TB.VLRDESCONTO, "
      "TB.VLRMULTA, TB.VLRJUROS, TB.VLRPAGO "
      "from RECIBO R "
      "left join RECIBOTITULOS RT on RT.CODIGOESCRIT = R.CODIGOESCRIT and RT.CODIGORECIBO = R.CODIGORECIBO "
      "and RT.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "left join TITULOSBAIXA TB on TB.CODIGOESCRIT = RT.CODIGOESCRIT and TB.CODIGOTITULO = RT.CODIGOTITULO and " +
          reports::SqlTituloReferidoNaoCancelado("RT") +
          " "
      "left join PessoaFinanceiro P on P.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN "
      "left join IMOVEL I on I.CODIGOESCRIT = RT.CODIGOESCRIT and I.CODIGOIMOVEL = RT.CODIGOIMOVEL "
      "left join VENDERECO V on V.CODIGOENDERECO = I.CODIGOENDERECO "
      "where R.CODIGOESCRIT = :CODIGOESCRIT and R.DTREFERENCIA = :DATAREFERENCIA "
      "and TB.CODIGOTITULO is not null and P.CODIGOPESSOAFIN is not null and I.CODIGOIMOVEL is not null" +
          filtros +
          " order by RT.CODIGOPESSOAFIN, RT.TIPOPESSOA, RT.CODIGOIMOVEL, TB.CODIGOTITULO, TB.CODIGOTITULOBAIXA",
      {FCodigoEscrit, FCompetencia});
}

void TPartyActivitySummary::CarregarIndices() {
  const auto ix = [this](const char* nome) { return FCDS->FieldByName(nome)->Index(); };
  ixCODIGOPESSOA = ix("CODIGOPESSOAFIN");
  ixNOME = ix("NOME");
  ixENDERECO1 = ix("ENDERECO1");
  ixNRENDERECO = ix("NRENDERECO");
  ixCOMPLEMENTO = ix("COMPLEMENTO");
  ixENDERECO2 = ix("ENDERECO2");
  ixCODIGOIMOVEL = ix("CODIGOIMOVEL");
  ixTIPOPESSOA = ix("TIPOPESSOA");
  ixDTPAGAMENTO = ix("DTPAGAMENTO");
  ixVLRNOMINAL = ix("VLRNOMINAL");
  ixVLRBONIFICADO = ix("VLRBONIFICADO");
  ixVLRDESCONTO = ix("VLRDESCONTO");
  ixVLRMULTA = ix("VLRMULTA");
  ixVLRJUROS = ix("VLRJUROS");
  ixVLRPAGO = ix("VLRPAGO");
  ixTAXAADMIN = ix("TAXAADMIN");
}

void TPartyActivitySummary::ImprimirPessoa() {
  SetValues("pNomePessoa",
            rtl::FormatFloat("000000", Campo(ixCODIGOPESSOA)->AsInteger()) + " - " + Campo(ixNOME)->AsString());
  RepPrintSection(8);
}

void TPartyActivitySummary::ImprimirImovel() {
  SetValues("pImovel", rtl::FormatFloat("000000", Campo(ixCODIGOIMOVEL)->AsInteger()) + " - " +
                           Campo(ixENDERECO1)->AsString() + ", nº " + Campo(ixNRENDERECO)->AsString() + " " +
                           Campo(ixCOMPLEMENTO)->AsString() + " - " + Campo(ixENDERECO2)->AsString());
  SetValues("pVinculo", DescricaoVinculo(Campo(ixTIPOPESSOA)->AsInteger()));
  RepPrintSection(9);
}

String TPartyActivitySummary::DescricaoVinculo(int tipoPessoa) {
  switch (tipoPessoa) {
    case kProprietario: return "Proprietário";
    case kInquilino: return "Inquilino";
    default: return "";
  }
}

void TPartyActivitySummary::DefinirValoresLinha() {
  SetValues("pValorNominal", Valor(Campo(ixVLRNOMINAL)));
  SetValues("pBonificacao", Valor(Campo(ixVLRBONIFICADO)));
  SetValues("pDesconto", Valor(Campo(ixVLRDESCONTO)));
  SetValues("pMulta", Valor(Campo(ixVLRMULTA)));
  SetValues("pJuros", Valor(Campo(ixVLRJUROS)));
}

void TPartyActivitySummary::ImprimirLinhaInquilino() {
  SetValues("pDataPagamento", Campo(ixDTPAGAMENTO)->AsString());
  SetValues("pValorPago", Valor(Campo(ixVLRPAGO)));
  DefinirValoresLinha();
  RepPrintSection(10);
}

void TPartyActivitySummary::ImprimirLinhaProprietario() {
  SetValues("pDataRepasse", Campo(ixDTPAGAMENTO)->AsString());
  SetValues("pValorRepasse", Valor(Campo(ixVLRPAGO)));
  SetValues("pTaxaAdmin", Valor(Campo(ixTAXAADMIN)));
  DefinirValoresLinha();
  RepPrintSection(11);
}

void TPartyActivitySummary::AcumularTotais() {
  const Currency pago = Campo(ixVLRPAGO)->AsCurrency();
  if (Campo(ixTIPOPESSOA)->AsInteger() == kProprietario)
    FTotalRepasse += pago;
  else
    FTotalPago += pago;
  FTotalNominal += Campo(ixVLRNOMINAL)->AsCurrency();
  FTotalBonif += Campo(ixVLRBONIFICADO)->AsCurrency();
  FTotalDesc += Campo(ixVLRDESCONTO)->AsCurrency();
  FTotalMulta += Campo(ixVLRMULTA)->AsCurrency();
  FTotalJuros += Campo(ixVLRJUROS)->AsCurrency();
  FTotalTaxaAdmin += Campo(ixTAXAADMIN)->AsCurrency();
}

void TPartyActivitySummary::ImprimirTotais() {
  SetValues("pTotalNominal", Valor(FTotalNominal));
  SetValues("pTotalRepasse", Valor(FTotalRepasse));
  SetValues("pTotalPago", Valor(FTotalPago));
  SetValues("pTotalBonificacao", Valor(FTotalBonif));
  SetValues("pTotalDesconto", Valor(FTotalDesc));
  SetValues("pTotalMulta", Valor(FTotalMulta));
  SetValues("pTotalJuros", Valor(FTotalJuros));
  SetValues("pTotalTaxaAdmin", Valor(FTotalTaxaAdmin));
  RepPrintSection(13);
  ZerarTotais();
}

void TPartyActivitySummary::ZerarTotais() {
  FTotalNominal = FTotalPago = FTotalBonif = FTotalDesc = Currency();
  FTotalMulta = FTotalJuros = FTotalRepasse = FTotalTaxaAdmin = Currency();
}

}  // namespace

RR_REGISTER_REPORT(TPartyActivitySummary)
