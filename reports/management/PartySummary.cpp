// Party summary: one line per owner title of the stored receipts of a range
// of accrual months, with the rent, the administration fee, the discounts,
// the additions and the net amount (rent - fee - discounts + additions).
// The rent and the fee are the two events the office's configuration names;
// every other entry of the title is a discount (sign -1) or an addition.
// Optional owner totals (sort by owner code or name) and a grand total.
#include <memory>

#include "data/client_dataset.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/settlement_lists.h"

namespace {

using rtl::String;
using rtl::TDateTime;

using reports::FormatarValor;

constexpr int kTamanhoNome = 50;

// The five amounts of a line, and the sums of an owner or of the report.
struct TValores {
  double Aluguel = 0;
  double Liquido = 0;
  double TaxaADM = 0;
  double Acrescimo = 0;
  double Descontos = 0;

  void Somar(const TValores& o) {
    Aluguel += o.Aluguel;
    Liquido += o.Liquido;
    TaxaADM += o.TaxaADM;
    Acrescimo += o.Acrescimo;
    Descontos += o.Descontos;
  }
};

class TPartySummary : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void LerParametros();
  int CarregarEvento(const char* coluna, const char* mensagem);
  void CriarTabela();
  void MontarSQL();
  void MapearCampos();
  void CarregarDados();
  void MapearCamposRelatorio();
  void OrdenarDados();
  void ImprimirLinha();
  void ImprimirTotal(const String& texto, bool geral);
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCDSEVENTOS;
  std::unique_ptr<data::TnClientDataSet> FCDSRelat;
  int FOldProp = 0;
  int FCodigoEscrit = 0;
  TDateTime FCompetInicial;
  TDateTime FCompetFinal;
  int FCFGEventoTax = 0;
  int FCFGEventoPro = 0;
  // pOrdenar as a number; 0 when blank (the titles' order).
  int FOrdenar = 0;
  // pOpcao "1" with sort option 1 or 2.
  bool FTotalProprietario = false;
  TValores FLinha;
  TValores FPro;
  TValores FTotal;

  // Columns of the summary statement.
  data::TField* ixCODIGORECIBO = nullptr;
  data::TField* ixCODIGOIMOVEL = nullptr;
  data::TField* ixDTREFERENCIA = nullptr;
  data::TField* ixCODIGOTITULO = nullptr;
  data::TField* ixCODIGOPESSOAPro = nullptr;
  data::TField* ixNOMEPro = nullptr;
  data::TField* ixCODIGOPESSOAInq = nullptr;
  data::TField* ixNOMEInq = nullptr;
  data::TField* ixVALOREVENTO = nullptr;
  data::TField* ixCODIGOEVENTO = nullptr;
  data::TField* ixPERTAXAADM = nullptr;

  // Columns of the line table.
  data::TField* ixRCODRECIBO = nullptr;
  data::TField* ixRCODIMOVEL = nullptr;
  data::TField* ixRDTREFERENCIA = nullptr;
  data::TField* ixRCODTITULO = nullptr;
  data::TField* ixRCODPRO = nullptr;
  data::TField* ixRNOMPRO = nullptr;
  data::TField* ixRCODINQ = nullptr;
  data::TField* ixRNOMINQ = nullptr;
  data::TField* ixRPETAXAADM = nullptr;
  data::TField* ixRVLALUGUEL = nullptr;
  data::TField* ixRVLTAXAADM = nullptr;
  data::TField* ixRVLDESCONTO = nullptr;
  data::TField* ixRVLACRESCIMO = nullptr;
};

void TPartySummary::ImprimirInterno() {
  reports::TLiberarSQL liberarEventos(FCDSEVENTOS);
  LerParametros();
  reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal);
  FCFGEventoTax = CarregarEvento("CODIGOEVENTOADMIN", "Configuração da Empresa (Evento Taxa Admin.) desconfigurado!");
  FCFGEventoPro = CarregarEvento("CODIGOEVENTOPROP", "Configuração da Empresa (Evento Aluguel Prop.) desconfigurado!");
  CriarTabela();
  CarregarDados();
  MapearCamposRelatorio();
  FLinha = {};
  FPro = {};
  FTotal = {};

  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
  SetValues("pCabCompetencia", reports::TextoPeriodo(FCompetInicial, FCompetFinal));
  FOldProp = 0;
  OrdenarDados();

  data::TnClientDataSet& relat = *FCDSRelat;
  const int total = relat.RecordCount();
  relat.First();
  FOldProp = ixRCODPRO->AsInteger();
  int contador = 0;
  for (; !relat.Eof(); relat.Next()) {
    Report()->CSLShowProgress(++contador, total);
    const int proprietario = ixRCODPRO->AsInteger();
    if (proprietario != FOldProp && FOldProp != 0 && FTotalProprietario) {
      ImprimirTotal("Total Proprietário", false);
      FOldProp = proprietario;
    }
    ImprimirLinha();
  }
  if (FTotalProprietario) ImprimirTotal("Total Proprietário", false);
  ImprimirTotal("Total Geral", true);
}

// The sort option decides the owner totals on every line and after the last
// one: an option outside the list, or a blank one while owner totals are
// asked for, stops the run here, before any query and before anything prints.
void TPartySummary::LerParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetInicial = reports::ParametroData(*this, "pCompetInicial");
  FCompetFinal = reports::ParametroData(*this, "pCompetFinal");
  reports::ParametroSelecao(*this, "pCodigoPessoaFin");
  reports::ParametroSelecao(*this, "pCodigoImovel");
  const bool opcao = reports::ParametroSimNao(*this, "pOpcao");
  FOrdenar = opcao ? reports::ParametroOpcao(*this, "pOrdenar", {1, 2, 3, 4})
                   : reports::ParametroOpcao(*this, "pOrdenar", {1, 2, 3, 4}, 0);
  FTotalProprietario = opcao && (FOrdenar == 1 || FOrdenar == 2);
}

// The event code that the office's configuration holds in `coluna`; a null
// column gives 0. An office without a configuration row raises `mensagem`.
int TPartySummary::CarregarEvento(const char* coluna, const char* mensagem) {
  data::TDataSetPtr config = data::ExecutarSQL(
      String("SELECT EC.") + coluna + " FROM EMPRESACONFIGURACAO EC WHERE EC.CODIGOESCRIT = :CODIGOESCRIT",
      {FCodigoEscrit});
  reports::TLiberarSQL liberar(config);
  if (config->IsEmpty()) throw rtl::Exception(mensagem);
  return config->Fields(0)->AsInteger();
}

void TPartySummary::CriarTabela() {
  if (FCDSRelat) {
    FCDSRelat->EmptyDataSet();
    return;
  }
  FCDSRelat = std::make_unique<data::TnClientDataSet>();
  data::TFieldDefs& defs = FCDSRelat->FieldDefs();
  defs.Add("CODIGORECIBO", data::TFieldType::ftInteger);
  defs.Add("CODIGOTITULO", data::TFieldType::ftInteger);
  defs.Add("CODIGOIMOVEL", data::TFieldType::ftInteger);
  defs.Add("DTREFERENCIA", data::TFieldType::ftDateTime);
  defs.Add("CODIGOPRO", data::TFieldType::ftInteger);
  defs.Add("NOMEPRO", data::TFieldType::ftString, kTamanhoNome);
  defs.Add("CODIGOINQ", data::TFieldType::ftInteger);
  defs.Add("NOMEINQ", data::TFieldType::ftString, kTamanhoNome);
  defs.Add("PERTAXADMIN", data::TFieldType::ftFloat);
  defs.Add("VLALUGUEL", data::TFieldType::ftFloat);
  defs.Add("TAXAADM", data::TFieldType::ftFloat);
  defs.Add("VLDESCONTOS", data::TFieldType::ftFloat);
  defs.Add("VLACRESCIMO", data::TFieldType::ftFloat);
  FCDSRelat->CreateDataSet();
}

// One row per title and event, with the title's own entries summed with
// their signs (an entry and its reversal net to nothing): the owner's
// entries of the owner side, so that an owner who also rents the property
// never has his tenant entries on his owner line. A cancelled title
// is no money: it makes no line. An owner's entries on a receipt count once,
// on the owner's first live title there (reports::SqlPrimeiroTituloRecibo):
// a second title of the owner on the receipt makes no line of its own. The
// contract, its tenant and the lease version (the receipt's own, else the
// contract's latest) are outer joins: a receipt missing one still counts,
// with the missing names blank. The office, dates and event codes are bound;
// the selections reach the statement only as the integers FilterInterval
// parsed.
void TPartySummary::MontarSQL() {
  data::DestruirSQL(FCDSEVENTOS);
  const String proprietario = domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario);
  String filtros;
  if (!rtl::Trim(RepParam("pCodigoPessoaFin")).empty())
    filtros += reports::FiltroSelecao("PE.CODIGOPESSOAFIN", Report()->GetParams()->GetValues("pCodigoPessoaFin"));
  if (!rtl::Trim(RepParam("pCodigoImovel")).empty())
    filtros += reports::FiltroSelecao("RE.CODIGOIMOVEL", Report()->GetParams()->GetValues("pCodigoImovel"));
  const String sql =
      "SELECT RE.CODIGOESCRIT, RE.CODIGORECIBO, RE.CODIGOIMOVEL, RE.DTREFERENCIA, RT.CODIGOTITULO, "
      "PE.CODIGOPESSOAFIN AS CODIGOPRO, PE.NOME AS NOMEPRO, INQ.CODIGOPESSOAFIN AS CODIGOINQ, INQ.NOME AS NOMEINQ, "
      "CL.PERTAXADMIN, RV.CODIGOEVENTO, SUM(RV.VLRLANC * RV.OPERACAO) AS VALOREVENTO "
      "FROM RECIBO RE "
      "JOIN RECIBOTITULOS RT ON RT.CODIGOESCRIT = RE.CODIGOESCRIT AND RT.CODIGORECIBO = RE.CODIGORECIBO "
      "AND RT.TIPOPESSOA = 1 AND " + reports::SqlPrimeiroTituloRecibo("RT") +
      " JOIN TITULOS TI ON TI.CODIGOESCRIT = RT.CODIGOESCRIT AND TI.CODIGOTITULO = RT.CODIGOTITULO AND " +
      reports::SqlTituloNaoCancelado("TI") +
      " "
      "JOIN RECIBOEVENTO RV ON RV.CODIGOESCRIT = RE.CODIGOESCRIT AND RV.CODIGORECIBO = RE.CODIGORECIBO "
      "AND RV.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN AND RV.TIPOPESSOA = RT.TIPOPESSOA "
      "JOIN PESSOAFINANCEIRO PE ON PE.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN "
      "LEFT JOIN CONTRATO CO ON CO.CODIGOESCRIT = RE.CODIGOESCRIT AND CO.CODIGOCONTRATO = RE.CODIGOCONTRATO "
      "LEFT JOIN PESSOAFINANCEIRO INQ ON INQ.CODIGOPESSOAFIN = CO.CODIGOPESSOAFIN" +
      reports::SqlJoinVersaoRecibo("CL", "RE") +
      "WHERE RE.CODIGOESCRIT = :CODIGOESCRIT "
      "AND RE.DTREFERENCIA BETWEEN :PCOMPETINICIAL AND :PCOMPETFINAL "
      "AND RT.TIPOPESSOA = " +
      proprietario + filtros +
      " GROUP BY RE.CODIGOESCRIT, RE.CODIGORECIBO, RE.CODIGOIMOVEL, RE.DTREFERENCIA, RT.CODIGOTITULO, "
      "PE.CODIGOPESSOAFIN, PE.NOME, INQ.CODIGOPESSOAFIN, INQ.NOME, CL.PERTAXADMIN, RV.CODIGOEVENTO "
      "ORDER BY CODIGOTITULO";
  FCDSEVENTOS = data::ExecutarSQL(sql, {FCodigoEscrit, FCompetInicial, FCompetFinal});
}

void TPartySummary::MapearCampos() {
  const data::TDataSet& ds = *FCDSEVENTOS;
  ixCODIGORECIBO = ds.FieldByName("CODIGORECIBO");
  ixCODIGOIMOVEL = ds.FieldByName("CODIGOIMOVEL");
  ixDTREFERENCIA = ds.FieldByName("DTREFERENCIA");
  ixCODIGOTITULO = ds.FieldByName("CODIGOTITULO");
  ixCODIGOPESSOAPro = ds.FieldByName("CODIGOPRO");
  ixNOMEPro = ds.FieldByName("NOMEPRO");
  ixCODIGOPESSOAInq = ds.FieldByName("CODIGOINQ");
  ixNOMEInq = ds.FieldByName("NOMEINQ");
  ixVALOREVENTO = ds.FieldByName("VALOREVENTO");
  ixCODIGOEVENTO = ds.FieldByName("CODIGOEVENTO");
  ixPERTAXAADM = ds.FieldByName("PERTAXADMIN");
}

void TPartySummary::MapearCamposRelatorio() {
  const data::TDataSet& ds = *FCDSRelat;
  ixRCODRECIBO = ds.FieldByName("CODIGORECIBO");
  ixRCODIMOVEL = ds.FieldByName("CODIGOIMOVEL");
  ixRDTREFERENCIA = ds.FieldByName("DTREFERENCIA");
  ixRCODTITULO = ds.FieldByName("CODIGOTITULO");
  ixRCODPRO = ds.FieldByName("CODIGOPRO");
  ixRNOMPRO = ds.FieldByName("NOMEPRO");
  ixRCODINQ = ds.FieldByName("CODIGOINQ");
  ixRNOMINQ = ds.FieldByName("NOMEINQ");
  ixRPETAXAADM = ds.FieldByName("PERTAXADMIN");
  ixRVLALUGUEL = ds.FieldByName("VLALUGUEL");
  ixRVLTAXAADM = ds.FieldByName("TAXAADM");
  ixRVLDESCONTO = ds.FieldByName("VLDESCONTOS");
  ixRVLACRESCIMO = ds.FieldByName("VLACRESCIMO");
}

// Folds the statement's rows (ordered by title) into one line row per
// title. The rent is the signed sum of the rent event's entries (a rent
// adjustment of sign -1 lowers it) and the fee the signed sum of the fee
// event's entries read as a charge (a fee of sign -1 is positive, a refund
// of sign +1 takes it back). When the office names one event for both, its
// amount is both the rent and the fee. Every other event nets its entries
// first: what it takes away is a discount, what it adds an addition (a
// charge and its refund add nothing to either); sign 0 adds nothing.
void TPartySummary::CarregarDados() {
  MontarSQL();
  MapearCampos();
  data::TDataSet& ds = *FCDSEVENTOS;
  if (ds.IsEmpty()) {
    data::DestruirSQL(FCDSEVENTOS);
    return;
  }
  MapearCamposRelatorio();
  data::TnClientDataSet& relat = *FCDSRelat;
  ds.First();
  int titulo = ixCODIGOTITULO->AsInteger();
  relat.Append();
  while (!ds.Eof()) {
    ixRCODRECIBO->SetValue(ixCODIGORECIBO->Value());
    ixRCODTITULO->SetValue(ixCODIGOTITULO->Value());
    ixRCODIMOVEL->SetValue(ixCODIGOIMOVEL->Value());
    ixRDTREFERENCIA->SetValue(ixDTREFERENCIA->Value());
    ixRCODPRO->SetValue(ixCODIGOPESSOAPro->Value());
    ixRNOMPRO->SetValue(ixNOMEPro->Value());
    ixRCODINQ->SetValue(ixCODIGOPESSOAInq->Value());
    ixRNOMINQ->SetValue(ixNOMEInq->Value());
    ixRPETAXAADM->SetAsFloat(ixPERTAXAADM->AsFloat());

    const int evento = ixCODIGOEVENTO->AsInteger();
    // The event's entries on the title, each VLRLANC x OPERACAO.
    const double assinado = ixVALOREVENTO->AsFloat();
    if (evento == FCFGEventoPro) ixRVLALUGUEL->SetAsFloat(ixRVLALUGUEL->AsFloat() + assinado);
    if (evento == FCFGEventoTax)
      ixRVLTAXAADM->SetAsFloat(ixRVLTAXAADM->AsFloat() + (evento == FCFGEventoPro ? assinado : -assinado));
    if (evento != FCFGEventoTax && evento != FCFGEventoPro) {
      if (assinado < 0)
        ixRVLDESCONTO->SetAsFloat(ixRVLDESCONTO->AsFloat() - assinado);
      else
        ixRVLACRESCIMO->SetAsFloat(ixRVLACRESCIMO->AsFloat() + assinado);
    }

    ds.Next();
    if (!ds.Eof() && ixCODIGOTITULO->AsInteger() != titulo) {
      relat.Post();
      relat.Append();
      titulo = ixCODIGOTITULO->AsInteger();
    }
  }
  relat.Post();
  data::DestruirSQL(FCDSEVENTOS);
}

void TPartySummary::OrdenarDados() {
  switch (FOrdenar) {
    case 1:
      FCDSRelat->SetIndexFieldNames("CODIGOPRO;CODIGOIMOVEL;");
      break;
    case 2:
      FCDSRelat->SetIndexFieldNames("NOMEPRO;CODIGOIMOVEL;CODIGOPRO;");
      break;
    case 3:
      FCDSRelat->SetIndexFieldNames("CODIGOIMOVEL;CODIGOPRO;");
      break;
    case 4:
      FCDSRelat->SetIndexFieldNames("DTREFERENCIA;CODIGOPRO;");
      break;
    default:
      break;  // the titles' order
  }
}

void TPartySummary::ImprimirLinha() {
  FLinha.TaxaADM = ixRVLTAXAADM->AsFloat();
  FLinha.Aluguel = ixRVLALUGUEL->AsFloat();
  FLinha.Descontos = ixRVLDESCONTO->AsFloat();
  FLinha.Acrescimo = ixRVLACRESCIMO->AsFloat();
  FLinha.Liquido = FLinha.Aluguel - FLinha.TaxaADM - FLinha.Descontos + FLinha.Acrescimo;

  SetValues("pImovel", rtl::FormatFloat("00000", ixRCODIMOVEL->AsInteger()));
  SetValues("pProprietario", rtl::FormatFloat("00000", ixRCODPRO->AsInteger()) + " - " + ixRNOMPRO->AsString());
  SetValues("pInquilino", ixRCODINQ->IsNull() ? String()
                                              : rtl::FormatFloat("00000", ixRCODINQ->AsInteger()) + " - " +
                                                    ixRNOMINQ->AsString());
  SetValues("pCompetencia", rtl::FormatDateTime("MM/YYYY", ixRDTREFERENCIA->AsDateTime()));
  SetValues("pPerTaxaADM", FormatarValor(ixRPETAXAADM->AsFloat()));
  SetValues("pTaxaADM", FormatarValor(FLinha.TaxaADM));
  SetValues("pVLAluguel", FormatarValor(FLinha.Aluguel));
  SetValues("pVLLiquido", FormatarValor(FLinha.Liquido));
  SetValues("pVlAcrescimos", FormatarValor(FLinha.Acrescimo));
  SetValues("pVlDescontos", FormatarValor(FLinha.Descontos));
  FPro.Somar(FLinha);
  FTotal.Somar(FLinha);
  RepPrintSection(8);
}

void TPartySummary::ImprimirTotal(const String& texto, bool geral) {
  const TValores& v = geral ? FTotal : FPro;
  SetValues("pTextoTotal", texto);
  SetValues("pTotalVLAluguel", FormatarValor(v.Aluguel));
  SetValues("pTotalVLLiquido", FormatarValor(v.Liquido));
  SetValues("pTotalTaxaADM", FormatarValor(v.TaxaADM));
  SetValues("pTotalAcrescimos", FormatarValor(v.Acrescimo));
  SetValues("pTotalDescontos", FormatarValor(v.Descontos));
  RepPrintSection(9);
  FPro = {};
}

}  // namespace

RR_REGISTER_REPORT(TPartySummary)
