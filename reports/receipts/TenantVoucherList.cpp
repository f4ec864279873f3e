// Tenant voucher list: the tenant entries of the stored receipts of a range
// of accrual months, per tenant and receipt, two entries a row, each receipt
// with its settlement date and its bonus/rent/fine block, and a summary per
// event.
#include "data/client_dataset.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/contract_listings.h"
#include "reports/helpers.h"
#include "reports/two_column_listings.h"

namespace {

using rtl::String;
using rtl::TDateTime;

reports::TConfigDuasColunas Configuracao() {
  reports::TConfigDuasColunas c;
  c.secaoCabecalhoResumo = 13;
  c.secaoLinhaResumo = 14;
  c.descricaoTotalGeral = "Total";
  c.ordens = {"CODIGOPROP;CODIGOIMOVEL;CODIGOEVENTO;",
              "NOMEPROP;CODIGOPROP;CODIGOIMOVEL;CODIGOEVENTO;",
              "CODIGOINQ;CODIGOIMOVEL;CODIGOEVENTO;",
              "NOMEINQ;CODIGOINQ;CODIGOIMOVEL;CODIGOEVENTO;",
              "CODIGOIMOVEL;NOMEPROP;CODIGOPROP;CODIGOEVENTO;",
              "ENDERECO;CODIGOIMOVEL;CODIGOPROP;CODIGOEVENTO;",
              "CODIGORECIBO;CODIGOPROP;CODIGOIMOVEL;CODIGOEVENTO;"};
  return c;
}

// Tenant entries of the office's receipts in the accrual range, with the
// contract's latest version and index and the property's responsible owner
// (inner joins: a receipt missing any of them is left out). DATABAIXA is a
// payment date of one of the receipt's tenant titles, null when none.
const String kSqlRecibos =
    String("SELECT R.CODIGORECIBO, R.VLRALUGUEL, R.VLRBONIFICADO, R.VLRMULTA, R.DTVENCIMENTO, R.DTVENCMULT, "
    "R.DTVENCBONIF, R.DTREPASSE, R.DTREFERENCIA, RE.CODIGOPESSOAFIN, RE.SEQ, RE.TIPOPESSOA, RE.CODIGOEVENTO, "
    "RE.VLRLANC, RE.OPERACAO, CL.CODIGOCONTRATOLOCACAO, CL.DTREAJUST, CL.PERIODOREAJUST, I.CODIGOIMOVEL, "
    "EV.DSEVENTO, IR.DSINDICEREAJUST, ") +
    reports::SqlEnderecoImovel("E", "I") +
    ", INQ.NOME AS NOMEINQ, INQ.CODIGOPESSOAFIN AS CODIGOINQ, PRP.NOME AS NOMEPROP, "
    "PRP.CODIGOPESSOAFIN AS CODIGOPROP, "
    "(SELECT FIRST 1 TB2.DTPAGAMENTO FROM TITULOSBAIXA TB2 "
    "JOIN RECIBOTITULOS RT2 ON RT2.CODIGOESCRIT = TB2.CODIGOESCRIT AND RT2.CODIGOTITULO = TB2.CODIGOTITULO "
    "AND RT2.TIPOPESSOA = 2 "
    "WHERE RT2.CODIGOESCRIT = R.CODIGOESCRIT AND RT2.CODIGORECIBO = R.CODIGORECIBO) AS DATABAIXA "
    "FROM RECIBO R "
    "JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = R.CODIGOESCRIT AND RE.CODIGORECIBO = R.CODIGORECIBO "
    "JOIN IMOVEL I ON I.CODIGOESCRIT = R.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL "
    "JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = R.CODIGOESCRIT AND IP.CODIGOIMOVEL = R.CODIGOIMOVEL "
    "AND IP.TIPOVINCULO = 1 "
    "JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO "
    "AND C.CODIGOIMOVEL = R.CODIGOIMOVEL "
    "JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = R.CODIGOESCRIT AND CL.CODIGOCONTRATO = R.CODIGOCONTRATO "
    "JOIN EVENTO EV ON EV.CODIGOEVENTO = RE.CODIGOEVENTO "
    "JOIN INDICEREAJUST IR ON IR.CODIGOINDICEREAJUST = CL.CODIGOINDICEREAJUST "
    "JOIN PESSOAFINANCEIRO INQ ON INQ.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN "
    "JOIN PESSOAFINANCEIRO PRP ON PRP.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
    "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
    "WHERE " + reports::kSqlUltimaVersao + " AND " + reports::kSqlProprietarioResponsavel +
    " AND R.CODIGOESCRIT = :pCodigoEscrit "
    "AND R.DTREFERENCIA BETWEEN :pCompetInicial AND :pCompetFinal "
    "AND RE.TIPOPESSOA = '2'";

// The owner links of a property, to mark a property with several owners.
constexpr const char* kSqlProprietarios =
    "SELECT PE.CODIGOPESSOAFIN, PE.NOME FROM IMOVELPESSOA IP "
    "JOIN PESSOAFINANCEIRO PE ON PE.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
    "WHERE IP.CODIGOESCRIT = :CodigoEscrit AND IP.CODIGOIMOVEL = :codigoimovel AND IP.TIPOVINCULO = 1 "
    "ORDER BY IP.RESPONSAVEL DESC";

class TTenantVoucherList : public reports::TTwoColumnListing {
 public:
  explicit TTenantVoucherList(engine::TnrwReport* AReport) : TTwoColumnListing(AReport, Configuracao()) {}

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void LerParametros();
  void CarregarDados();
  void MapearCampos();
  void ImprimirRelacao();
  void ImprimirCabecalho();
  void ImprimirRecibo();
  String VerificarProprietarios(int escritorio, int imovel);

  int Inquilino() const { return Campo(ixCODIGOINQ)->AsInteger(); }
  int Recibo() const { return Campo(ixCODIGORECIBO)->AsInteger(); }

  int ixCODIGORECIBO = 0, ixDTREPASSE = 0, ixDTREAJUST = 0, ixPERIODOREAJUST = 0, ixCODIGOIMOVEL = 0,
      ixDSINDICEREAJUST = 0, ixNOMEINQ = 0, ixCODIGOINQ = 0, ixNOMEPROP = 0, ixCODIGOPROP = 0, ixENDERECO = 0,
      ixDATABAIXA = 0;

  int FTipoRel = 0;
  TDateTime FCompetInicial;
  TDateTime FCompetFinal;
};

void TTenantVoucherList::ImprimirInterno() {
  TLiberarTabelas liberar{*this};
  LerParametros();
  reports::ValidarCompetencia(FCompetInicial, FCompetFinal);
  CarregarDados();
  if (FQuery->IsEmpty()) return;

  FTipoRel = rtl::StrToInt(Report()->GetParams()->GetValues("pTipoRel"));
  Definir("pDataCompetencia", reports::TextoPeriodo(FCompetInicial, FCompetFinal));
  reports::CarregarNomeEmpresa(*this);
  PrepararImpressao();
  MapearCampos();
  ImprimirRelacao();
}

void TTenantVoucherList::LerParametros() {
  FCompetInicial = rtl::StrToDate(RepParam("pCompetInicial"));
  FCompetFinal = rtl::StrToDate(RepParam("pCompetFinal"));
}

void TTenantVoucherList::CarregarDados() {
  const String sql = kSqlRecibos + reports::CondicoesSelecao(*Report(), {{"pCodigoRecibo", "R.CODIGORECIBO"},
                                                                          {"pCodigoInquilino", "INQ.CODIGOPESSOAFIN"},
                                                                          {"pCodigoImovel", "R.CODIGOIMOVEL"}});
  FQuery = data::ExecutarSQL(sql, {rtl::StrToInt(RepParam("pCodigoEscrit")), FCompetInicial, FCompetFinal}, true,
                             false, 10);
  FQuery->Last();
}

void TTenantVoucherList::MapearCampos() {
  ixCODIGORECIBO = Indice("CODIGORECIBO");
  ixDTREPASSE = Indice("DTREPASSE");
  ixDTREAJUST = Indice("DTREAJUST");
  ixPERIODOREAJUST = Indice("PERIODOREAJUST");
  ixCODIGOIMOVEL = Indice("CODIGOIMOVEL");
  ixDSINDICEREAJUST = Indice("DSINDICEREAJUST");
  ixNOMEINQ = Indice("NOMEINQ");
  ixCODIGOINQ = Indice("CODIGOINQ");
  ixNOMEPROP = Indice("NOMEPROP");
  ixCODIGOPROP = Indice("CODIGOPROP");
  ixENDERECO = Indice("ENDERECO");
  ixDATABAIXA = Indice("DATABAIXA");
}

// ------------------------------------------------------------ printing

void TTenantVoucherList::ImprimirRelacao() {
  data::TDataSet& q = *FQuery;
  bool primeira = true;
  int inquilinoAnterior = 0, reciboAnterior = 0;
  q.First();
  while (!q.Eof()) {
    if (primeira || Inquilino() != inquilinoAnterior) ImprimirCabecalho();
    if (primeira || Recibo() != reciboAnterior) ImprimirRecibo();
    ImprimirEntradaAtual();
    AlternarColuna();
    primeira = false;
    inquilinoAnterior = Inquilino();
    reciboAnterior = Recibo();

    q.Next();
    if (!q.Eof() && Recibo() == reciboAnterior) continue;

    // The end of a receipt (as the rows come: a sort that parts a receipt's
    // entries ends it at each part).
    FecharLinha();
    ImprimirValores();
    if (q.Eof() || Inquilino() != inquilinoAnterior) Report()->RepPrintSection(12);
    FColuna = 1;
  }
  ImprimirResumo();
}

void TTenantVoucherList::ImprimirCabecalho() {
  const String marca = VerificarProprietarios(rtl::StrToInt(RepParam("pCodigoEscrit")),
                                              Campo(ixCODIGOIMOVEL)->AsInteger());
  Definir("pProprietario", reports::Alinhar50(Codigo(ixCODIGOPROP) + " - " + Campo(ixNOMEPROP)->AsString() + " " +
                                              marca));
  Definir("pInquilino", reports::Alinhar50(Codigo(ixCODIGOINQ) + " - " + Campo(ixNOMEINQ)->AsString()));
  Definir("pImovel", reports::Alinhar50(Codigo(ixCODIGOIMOVEL) + " - " + Campo(ixENDERECO)->AsString()));
  Report()->RepPrintSection(8);
}

void TTenantVoucherList::ImprimirRecibo() {
  Definir("pRecibo", Codigo(ixCODIGORECIBO));
  Definir("pDtRepasse", rtl::Format("%-10s", {Campo(ixDTREPASSE)->AsString()}));
  Definir("pIndiceReajuste", Campo(ixDSINDICEREAJUST)->AsString());
  Definir("pUltimoReajuste", Campo(ixDTREAJUST)->AsString());
  Definir("pPeriodo", reports::PegarPeriodoReajuste(*Campo(ixPERIODOREAJUST)));
  Report()->RepPrintSection(9);
  const data::TField* baixa = Campo(ixDATABAIXA);
  if (!baixa->IsNull()) {
    Definir("pDataRecebimento", rtl::FormatDateTime("dd/mm/yyyy", baixa->AsDateTime()));
    Report()->RepPrintSection(15);
  }
  Report()->RepPrintSection(16);
}

// "  (*)" when the property has more than one owner link, active or not.
String TTenantVoucherList::VerificarProprietarios(int escritorio, int imovel) {
  data::TDataSetPtr proprietarios = data::ExecutarSQL(kSqlProprietarios, {escritorio, imovel}, true, false, 10);
  proprietarios->Last();
  return proprietarios->RecordCount() > 1 ? "  (*)" : "";
}

}  // namespace

RR_REGISTER_REPORT(TTenantVoucherList)
