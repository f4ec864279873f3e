// Lottery-outlet slip list: the bank slips of the rental receipts of a range
// of accrual months whose contract is paid at a lottery outlet, grouped by
// outlet: an outlet header, one line per slip, the outlet's total, and a
// grand total at the end.
#include <memory>

#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/sql.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/charge_listings.h"
#include "reports/helpers.h"
#include "reports/settlement_lists.h"

namespace {

using rtl::String;
using rtl::TDateTime;

// Lists the rental-receipt bank slips of a range of accrual months whose contract names a lottery
// outlet, grouped by outlet. Print sections 8, 9 and 10 are the outlet header, the slip line and a
// total line.
class TOutletSlipList : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.69.0]"; }
  void ImprimirInterno() override;

 private:
  void CriarTabelaBoletos();
  void CarregarDados();
  void AbrirBoletosLoterica();
  void CarregarParametros();
  void CarregarIndices();
  void Ordenar();
  void ImprimirCabecalhoLoterica();
  void ImprimirDetalhe();
  void ImprimirTotal(const String& label, double valor);

  data::TField* Campo(int ix) const { return FCDS->Fields(ix); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  // Holds the slip rows copied from the query. TLiberarTabela resets it when ImprimirInterno
  // leaves.
  std::unique_ptr<data::TnClientDataSet> FCDS;
  data::TDataSetPtr FCDSTemporario;
  int FCodigoEscrit = 0;
  TDateTime FCompetInicial;
  TDateTime FCompetFinal;
  TDateTime FDataInicial;
  TDateTime FDataFinal;
  // Only 1 to 4 pick a sort. Any of them sorts by outlet first, so the outlet break in
  // ImprimirInterno still sees each outlet as one run.
  int FOrdenar = 0;  // 0: the statement's order
  double FValorTotal = 0;
  double FValorLoterica = 0;
  // These are column positions in FCDS. CarregarIndices sets them, and Campo only reads the right
  // column after that call.
  int ixCODIGOPESSOA = 0, ixNOME = 0, ixDTVENCIMENTO = 0, ixVALOR = 0, ixCODIGOIMOVEL = 0, ixLOTERICA = 0,
      ixNOMELOTERICA = 0, ixNOSSONUMERO = 0;
};

// Frees the slip table when the run ends, on every path.
class TLiberarTabela {
 public:
  explicit TLiberarTabela(std::unique_ptr<data::TnClientDataSet>& tabela) : tabela_(tabela) {}
  // Resets the owned table, so the destructor frees it on a normal return, on the early return for
  // an empty result and on an exception.
  ~TLiberarTabela() { tabela_.reset(); }
  TLiberarTabela(const TLiberarTabela&) = delete;
  TLiberarTabela& operator=(const TLiberarTabela&) = delete;

 private:
  // A reference, not a copy: the reset acts on the report's own FCDS member.
  std::unique_ptr<data::TnClientDataSet>& tabela_;
};

void TOutletSlipList::ImprimirInterno() {
  TLiberarTabela liberar(FCDS);
  CriarTabelaBoletos();
  CarregarDados();
  // An empty result prints nothing, not even the grand total, and sets no heading parameters.
  if (FCDS->IsEmpty()) return;

  Ordenar();
  FValorLoterica = 0;
  FValorTotal = 0;
  const int total = FCDS->RecordCount();
  SetValues("pEmpresa", reports::NomeEmpresa(FCodigoEscrit));
  SetValues("pCompetencia", reports::TextoPeriodo(FCompetInicial, FCompetFinal));

  FCDS->First();
  // Seeds the break key from the first slip, whose header is printed before the loop.
  int loterica = Campo(ixLOTERICA)->AsInteger();
  ImprimirCabecalhoLoterica();
  for (int n = 1; !FCDS->Eof(); ++n, FCDS->Next()) {
    // Control break: when the outlet changes, the previous outlet's total prints and a new header
    // opens. For outlets 5, 5, 7 the output is header 5, two slips, total 5, header 7, one slip,
    // total 7, then the grand total.
    if (Campo(ixLOTERICA)->AsInteger() != loterica && n != 1) {
      ImprimirTotal("Total Lotérica", FValorLoterica);
      FValorLoterica = 0;
      ImprimirCabecalhoLoterica();
    }
    ImprimirDetalhe();
    // Both sums are taken after the slip prints, so a slip always counts toward its own outlet.
    FValorLoterica += Campo(ixVALOR)->AsFloat();
    FValorTotal += Campo(ixVALOR)->AsFloat();
    loterica = Campo(ixLOTERICA)->AsInteger();
    Report()->CSLShowProgress(n, total);
  }
  // Closes the last outlet, which the loop never closes, and then prints the grand total.
  ImprimirTotal("Total Lotérica", FValorLoterica);
  ImprimirTotal("Total Geral", FValorTotal);
}

void TOutletSlipList::CriarTabelaBoletos() {
  // A table that already exists keeps its columns and only loses its rows.
  if (FCDS) {
    FCDS->EmptyDataSet();
    return;
  }
  FCDS = std::make_unique<data::TnClientDataSet>();
  auto& defs = FCDS->FieldDefs();
  defs.Add("LOTERICA", data::TFieldType::ftInteger);
  defs.Add("NOMELOTERICA", data::TFieldType::ftString, 50);
  defs.Add("CODIGOPESSOAFIN", data::TFieldType::ftInteger);
  defs.Add("NOME", data::TFieldType::ftString, 50);
  defs.Add("CODIGOIMOVEL", data::TFieldType::ftInteger);
  defs.Add("DTVENCIMENTO", data::TFieldType::ftDateTime);
  defs.Add("NOSSONUMERO", data::TFieldType::ftString, 50);
  defs.Add("VALOR", data::TFieldType::ftFloat);
  FCDS->CreateDataSet();
}

void TOutletSlipList::CarregarDados() {
  AbrirBoletosLoterica();
  // Positions are read after the query has run and before the copy, because every Campo call below
  // depends on them.
  CarregarIndices();
  reports::TLiberarSQL liberar(FCDSTemporario);
  data::TDataSet& origem = *FCDSTemporario;
  for (origem.First(); !origem.Eof(); origem.Next()) {
    FCDS->Append();
    Campo(ixCODIGOPESSOA)->SetValue(origem.FieldByName("CODIGOPESSOAFIN")->Value());
    Campo(ixNOME)->SetValue(origem.FieldByName("NOME")->Value());
    Campo(ixCODIGOIMOVEL)->SetValue(origem.FieldByName("CODIGOIMOVEL")->Value());
    Campo(ixDTVENCIMENTO)->SetValue(origem.FieldByName("DATAVENCIMENTO")->Value());
    // The value goes through currency, not the raw variant.
    Campo(ixVALOR)->SetAsCurrency(origem.FieldByName("VALORDOCUMENTO")->AsCurrency());
    Campo(ixNOSSONUMERO)->SetValue(origem.FieldByName("NOSSONUMERO")->Value());
    Campo(ixLOTERICA)->SetValue(origem.FieldByName("LOTERICA")->Value());
    Campo(ixNOMELOTERICA)->SetValue(origem.FieldByName("NOMELOTERICA")->Value());
    FCDS->Post();
  }
}

// Every parameter is checked here, before any statement runs; the due-date
// bounds and the sort option may be blank.
void TOutletSlipList::CarregarParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetInicial = reports::ParametroData(*this, "pCompetInicial");
  FCompetFinal = reports::ParametroData(*this, "pCompetFinal");
  // The current value is the default, so a blank due-date bound keeps whatever the field already
  // held.
  FDataInicial = reports::ParametroData(*this, "pDataInicial", FDataInicial);
  FDataFinal = reports::ParametroData(*this, "pDataFinal", FDataFinal);
  // These two selections are only validated here; the statement reads them again through RepParam.
  reports::ParametroSelecao(*this, "pConfigBoleto");
  reports::ParametroSelecao(*this, "pLoterica");
  // Accepts 1 to 4 and falls back to 0 when blank.
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {1, 2, 3, 4}, 0);
}

// Only converted dates and parsed selection codes reach SQL.
void TOutletSlipList::AbrirBoletosLoterica() {
  CarregarParametros();
  // Parameters are read and the period is validated before any SQL is built.
  reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal);
  // The inner joins to PESSOALOTERICA and its PESSOAFINANCEIRO keep only contracts whose
  // configured outlet is registered as one. The office goes in as a bound parameter, the months as
  // converted literals, and the due-date and selection filters are added only when their
  // parameters are given.
  const String sql =
      "SELECT INQ.CODIGOPESSOAFIN, INQ.NOME, IM.CODIGOIMOVEL, BO.DATAPROCESSAMENTO, BO.NOSSONUMERO, "
      "BO.VALORDOCUMENTO, BO.DATAVENCIMENTO, EC.CODIGOEMPRESACFGBOLETO, PES.NOME AS NOMELOTERICA, "
      "COALESCE(CFG.LOTERICA, 0) AS LOTERICA "
      "FROM BOLETO BO "
      "JOIN RECIBO R ON R.CODIGOESCRIT = BO.CODIGOESCRIT AND R.CODIGOBOLETO = BO.CODIGOBOLETO "
      "JOIN PESSOAFINANCEIRO INQ ON INQ.CODIGOPESSOAFIN = BO.CODIGOPESSOAFIN "
      "JOIN EMPRESACFGBOLETO EC ON EC.CODIGOESCRIT = BO.CODIGOESCRIT "
      "AND EC.CODIGOEMPRESACFGBOLETO = BO.CODIGOEMPRESACFGBOLETO "
      "JOIN CONTRATO CO ON CO.CODIGOCONTRATO = R.CODIGOCONTRATO AND CO.CODIGOESCRIT = R.CODIGOESCRIT "
      "JOIN CONTRATOCONFIGURACAO CFG ON CFG.CODIGOCONTRATO = CO.CODIGOCONTRATO "
      "AND CFG.CODIGOESCRIT = CO.CODIGOESCRIT "
      "JOIN PESSOALOTERICA PLT ON PLT.CODIGOPESSOAFIN = CFG.LOTERICA "
      "JOIN PESSOAFINANCEIRO PES ON PES.CODIGOPESSOAFIN = PLT.CODIGOPESSOAFIN "
      "JOIN IMOVEL IM ON IM.CODIGOESCRIT = CO.CODIGOESCRIT AND IM.CODIGOIMOVEL = CO.CODIGOIMOVEL "
      "WHERE BO.CODIGOESCRIT = :pCodigoEscrit AND R.DTREFERENCIA BETWEEN " +
      data::ValorParaSQL(FCompetInicial) + " AND " + data::ValorParaSQL(FCompetFinal) +
      reports::FiltroData("BO.DATAVENCIMENTO", ">=", RepParam("pDataInicial")) +
      reports::FiltroData("BO.DATAVENCIMENTO", "<=", RepParam("pDataFinal")) +
      reports::FiltroSelecao("EC.CODIGOEMPRESACFGBOLETO", RepParam("pConfigBoleto")) +
      reports::FiltroSelecao("CFG.LOTERICA", RepParam("pLoterica")) +
      " ORDER BY LOTERICA ";
  // Any earlier result is released before the new one replaces it.
  data::DestruirSQL(FCDSTemporario);
  FCDSTemporario = data::ExecutarSQL(sql, {FCodigoEscrit}, true, false, -1);
}

void TOutletSlipList::CarregarIndices() {
  // Finds each position by column name, so these positions don't depend on the order of the
  // columns in CriarTabelaBoletos.
  auto ix = [this](const char* nome) { return FCDS->FieldByName(nome)->Index(); };
  ixCODIGOPESSOA = ix("CODIGOPESSOAFIN");
  ixNOME = ix("NOME");
  ixDTVENCIMENTO = ix("DTVENCIMENTO");
  ixVALOR = ix("VALOR");
  ixCODIGOIMOVEL = ix("CODIGOIMOVEL");
  ixLOTERICA = ix("LOTERICA");
  ixNOMELOTERICA = ix("NOMELOTERICA");
  ixNOSSONUMERO = ix("NOSSONUMERO");
}

// Other numbers keep the statement's order: by outlet, and within an outlet
// as the database returned the slips.
void TOutletSlipList::Ordenar() {
  switch (FOrdenar) {
    case 1: FCDS->SetIndexFieldNames("LOTERICA;CODIGOPESSOAFIN"); break;
    case 2: FCDS->SetIndexFieldNames("LOTERICA;NOME"); break;
    case 3: FCDS->SetIndexFieldNames("LOTERICA;CODIGOIMOVEL"); break;
    case 4: FCDS->SetIndexFieldNames("LOTERICA;DTVENCIMENTO"); break;
    default: break;
  }
}

void TOutletSlipList::ImprimirCabecalhoLoterica() {
  // Pads the code to five digits, for example 42 becomes "00042".
  SetValues("pCodigoLoterica", rtl::FormatFloat("00000", Campo(ixLOTERICA)->AsInteger()));
  SetValues("pNomeLoterica", Campo(ixNOMELOTERICA)->AsString());
  RepPrintSection(8);
}

void TOutletSlipList::ImprimirDetalhe() {
  SetValues("pCodigoInquilino", Campo(ixCODIGOPESSOA)->AsString());
  SetValues("pNomeInquilino", Campo(ixNOME)->AsString());
  SetValues("pCodigoImovel", Campo(ixCODIGOIMOVEL)->AsString());
  SetValues("pVencimento", Campo(ixDTVENCIMENTO)->AsString());
  SetValues("pNossoNumero", Campo(ixNOSSONUMERO)->AsString());
  // Prints with a thousands separator and two decimals, for example 1234.5 becomes "1,234.50".
  SetValues("pValor", rtl::FormatFloat("#,##0.00", Campo(ixVALOR)->AsFloat()));
  RepPrintSection(9);
}

// One section serves both the outlet total and the grand total. Only the label tells them apart,
// and the amount always goes in pTotalLoterica.
void TOutletSlipList::ImprimirTotal(const String& label, double valor) {
  SetValues("pLabelTotal", label);
  SetValues("pTotalLoterica", rtl::FormatFloat("#,##0.00", valor));
  RepPrintSection(10);
}

}  // namespace

RR_REGISTER_REPORT(TOutletSlipList)
