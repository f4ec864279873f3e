// Property tax audit: the scheduled postings of an office, valid in a range
// of accrual months, whose tenant event, payout event or remark mentions
// IPTU, with the property's tax registration (block, plot, tax code), the
// posting's value and the parts charged to the tenant and passed to the
// owner. Owner subtotals on request; a grand total closes the list.
#include "data/dataset.h"
#include "data/sql.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/settlement_lists.h"

namespace {

using reports::FormatarValor;
using rtl::String;
using rtl::TDateTime;

// The three sums of an owner or of the whole list.
struct TSomas {
  double Original = 0;
  double Inquilino = 0;
  double Repasse = 0;
};

class TPropertyTaxAudit : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.103.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarParametros();
  data::TDataSetPtr MontarSQL();
  void CarregarIndices(const data::TDataSet& ds);
  void ImprimirLinha();
  void DefinirTotais(const String& descricao, const TSomas& somas);
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TField* ixCODIGOESCRIT = nullptr;
  data::TField* ixCODIGOIMOVEL = nullptr;
  data::TField* ixCODIGOPESSOAFIN = nullptr;
  data::TField* ixNOME = nullptr;
  data::TField* ixIPTUQUADRA = nullptr;
  data::TField* ixIPTULOTE = nullptr;
  data::TField* ixIPTUCODIGO = nullptr;
  data::TField* ixVALORORIGINAL = nullptr;
  data::TField* ixVALORINQUILINO = nullptr;
  data::TField* ixVALORREPASSE = nullptr;
  int FCodigoEscrit = 0;
  TDateTime FCompetInicial;
  TDateTime FCompetFinal;
  int FOrdenar = 0;
  bool FTotalizar = false;
};

void TPropertyTaxAudit::ImprimirInterno() {
  CarregarParametros();
  reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal);
  data::TDataSetPtr dados = MontarSQL();
  reports::TLiberarSQL liberar(dados);
  data::TDataSet& ds = *dados;
  if (ds.IsEmpty()) return;

  CarregarIndices(ds);
  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
  SetValues("pPeriodo", reports::TextoPeriodo(FCompetInicial, FCompetFinal));
  ds.First();
  int proprietario = ixCODIGOPESSOAFIN->AsInteger();
  TSomas doProprietario;
  TSomas geral;
  while (!ds.Eof()) {
    ImprimirLinha();
    for (TSomas* s : {&doProprietario, &geral}) {
      s->Original += ixVALORORIGINAL->AsFloat();
      s->Inquilino += ixVALORINQUILINO->AsFloat();
      s->Repasse += ixVALORREPASSE->AsFloat();
    }
    ds.Next();
    // Past the end the last row stays readable: its owner is the current one.
    if (FTotalizar && (ixCODIGOPESSOAFIN->AsInteger() != proprietario || ds.Eof())) {
      DefinirTotais("Subtotal Proprietário " + Report()->GetParams()->GetValues("R1"), doProprietario);
      Report()->RepPrintSection(10);
      if (!ds.Eof()) Report()->RepPrintSection(9);
      proprietario = ixCODIGOPESSOAFIN->AsInteger();
      doProprietario = {};
    }
    if (ds.Eof()) {
      DefinirTotais("Total Geral", geral);
      Report()->RepPrintSection(9);
      Report()->RepPrintSection(11);
      Report()->RepPrintSection(10);
    }
  }
}

// Every parameter is checked before the statement runs.
void TPropertyTaxAudit::CarregarParametros() {
  FCompetInicial = reports::ParametroData(*this, "pCompetInicial");
  FCompetFinal = reports::ParametroData(*this, "pCompetFinal");
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  reports::ParametroSelecao(*this, "pCodigoImovel");
  reports::ParametroSelecao(*this, "pCodigoProprietario");
  FTotalizar = reports::ParametroSimNao(*this, "pTotalizar");
  // The form leaves the order blank: the owner order is its default. Any
  // other option would leave the statement without its order.
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {1, 2}, 1,
                                     "Ordenação inválida: informe 1 (proprietário) ou 2 (imóvel).");
}

// Dates and office are bound; the selections reach the statement only as
// the integers FilterInterval parsed. A posting is valid in the period when
// its validity overlaps it; a posting without an end date is still in force.
// A posting counts once, under one current owner of its property (a
// property may have several): a selected owner when the selection names
// owners, so that selecting any owner of the property finds the posting;
// else the responsible owner, else another. The owners are judged on the
// posting's first day in the period (its start, or the period's when it
// began before): the one owner is current then whenever the property has
// one, and a property whose owner links had all ended by then is left out.
data::TDataSetPtr TPropertyTaxAudit::MontarSQL() {
  engine::TnpqPowerParam* params = Report()->GetParams();
  String filtros;
  String proprietarios;
  if (!rtl::Trim(RepParam("pCodigoImovel")).empty())
    filtros += reports::FiltroSelecao("IM.CODIGOIMOVEL", params->GetValues("pCodigoImovel"));
  if (!rtl::Trim(RepParam("pCodigoProprietario")).empty()) {
    proprietarios = params->GetValues("pCodigoProprietario");
    filtros += reports::FiltroSelecao("PP.CODIGOPESSOAFIN", proprietarios);
  }
  // The property and the posting's key end every order, so the same postings
  // always print in the same order, whatever order the engine reads them.
  const String ordem = FOrdenar == 2 ? "IM.CODIGOIMOVEL, LP.SEQ" : "PP.CODIGOPESSOAFIN, IM.CODIGOIMOVEL, LP.SEQ";
  const reports::TDataVinculo dataLancamento = reports::TDataVinculo::Coluna(
      "MAXVALUE(LP.DTINICIO, " + reports::TDataVinculo::Em(FCompetInicial).Sql() + ")");
  const String sql =
      "SELECT LP.CODIGOESCRIT, IM.CODIGOIMOVEL, PP.CODIGOPESSOAFIN, PP.NOME, DC.IPTUQUADRA, DC.IPTULOTE, "
      "DC.IPTUCODIGO, LP.VLREVENTO AS VALORORIGINAL, "
      "CASE WHEN EI.CODIGOEVENTO IS NOT NULL THEN LP.VLREVENTO ELSE 0 END AS VALORINQUILINO, "
      "CASE WHEN ER.CODIGOEVENTO IS NOT NULL THEN LP.VLREVENTO ELSE 0 END AS VALORREPASSE "
      "FROM LCTOPROGRAMADO LP "
      "JOIN IMOVEL IM ON LP.CODIGOESCRIT = IM.CODIGOESCRIT AND LP.CODIGOIMOVEL = IM.CODIGOIMOVEL "
      "JOIN IMOVELPESSOA PR ON LP.CODIGOESCRIT = PR.CODIGOESCRIT AND LP.CODIGOIMOVEL = PR.CODIGOIMOVEL "
      "AND PR.TIPOVINCULO = 1 AND " + reports::SqlVinculoAtual("PR", dataLancamento) + " AND " +
      reports::SqlProprietarioUnico("PR", "LP", dataLancamento, proprietarios) +
      " JOIN PESSOAFINANCEIRO PP ON PR.CODIGOPESSOAFIN = PP.CODIGOPESSOAFIN "
      "LEFT JOIN IMOVELDOC DC ON IM.CODIGOESCRIT = DC.CODIGOESCRIT AND IM.CODIGOIMOVEL = DC.CODIGOIMOVEL "
      "LEFT JOIN EVENTO EI ON LP.EVINQUILINO = EI.CODIGOEVENTO "
      "LEFT JOIN EVENTO ER ON LP.EVREPASSE = ER.CODIGOEVENTO "
      "WHERE LP.CODIGOESCRIT = :pCodigoEscrit "
      "AND (LP.EVINQUILINO IS NOT NULL OR LP.EVREPASSE IS NOT NULL) "
      "AND (LP.DTFIM IS NULL OR LP.DTFIM >= :pCompetInicial) AND LP.DTINICIO <= :pCompetFinal "
      "AND (UPPER(EI.DSEVENTO) LIKE '%IPTU%' OR UPPER(ER.DSEVENTO) LIKE '%IPTU%' OR UPPER(LP.OBS) LIKE '%IPTU%')" +
      filtros + " ORDER BY " + ordem;
  return data::ExecutarSQL(sql, {FCodigoEscrit, FCompetInicial, FCompetFinal});
}

void TPropertyTaxAudit::CarregarIndices(const data::TDataSet& ds) {
  ixCODIGOESCRIT = ds.FieldByName("CODIGOESCRIT");
  ixCODIGOIMOVEL = ds.FieldByName("CODIGOIMOVEL");
  ixCODIGOPESSOAFIN = ds.FieldByName("CODIGOPESSOAFIN");
  ixNOME = ds.FieldByName("NOME");
  ixIPTUQUADRA = ds.FieldByName("IPTUQUADRA");
  ixIPTULOTE = ds.FieldByName("IPTULOTE");
  ixIPTUCODIGO = ds.FieldByName("IPTUCODIGO");
  ixVALORORIGINAL = ds.FieldByName("VALORORIGINAL");
  ixVALORINQUILINO = ds.FieldByName("VALORINQUILINO");
  ixVALORREPASSE = ds.FieldByName("VALORREPASSE");
}

void TPropertyTaxAudit::ImprimirLinha() {
  SetValues("R1", rtl::FormatFloat("000000", ixCODIGOPESSOAFIN->AsInteger()) + " - " + ixNOME->AsString());
  SetValues("R2", rtl::FormatFloat("0000", ixCODIGOIMOVEL->AsInteger()));
  SetValues("R3", ixIPTUQUADRA->AsString());
  SetValues("R4", ixIPTULOTE->AsString());
  SetValues("R5", ixIPTUCODIGO->AsString());
  SetValues("R6", FormatarValor(ixVALORORIGINAL->AsFloat()));
  SetValues("R7", FormatarValor(ixVALORINQUILINO->AsFloat()));
  SetValues("R8", FormatarValor(ixVALORREPASSE->AsFloat()));
  Report()->RepPrintSection(8);
}

void TPropertyTaxAudit::DefinirTotais(const String& descricao, const TSomas& somas) {
  SetValues("pDscTotal", descricao);
  SetValues("pTotalVlrOriginal", FormatarValor(somas.Original));
  SetValues("pTotalVlrInquilino", FormatarValor(somas.Inquilino));
  SetValues("pTotalVlrRepasse", FormatarValor(somas.Repasse));
}

}  // namespace

RR_REGISTER_REPORT(TPropertyTaxAudit)
