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
#include "reports/receipt_copies.h"
#include "reports/two_column_listings.h"

namespace {

using rtl::String;
using rtl::TDateTime;

reports::TConfigDuasColunas Configuracao() {
  reports::TConfigDuasColunas c;
  c.secaoCabecalhoResumo = 13;
  c.secaoLinhaResumo = 14;
  c.descricaoTotalGeral = "Total";
  // Each receipt's entries stay together, its receipts in accrual order: a
  // receipt prints its header, cells and block once, whatever the sort.
  c.ordens = {"CODIGOPROP;CODIGOIMOVEL;DTREFERENCIA;CODIGORECIBO;CODIGOEVENTO;",
              "NOMEPROP;CODIGOPROP;CODIGOIMOVEL;DTREFERENCIA;CODIGORECIBO;CODIGOEVENTO;",
              "CODIGOINQ;CODIGOIMOVEL;DTREFERENCIA;CODIGORECIBO;CODIGOEVENTO;",
              "NOMEINQ;CODIGOINQ;CODIGOIMOVEL;DTREFERENCIA;CODIGORECIBO;CODIGOEVENTO;",
              "CODIGOIMOVEL;NOMEPROP;CODIGOPROP;DTREFERENCIA;CODIGORECIBO;CODIGOEVENTO;",
              "ENDERECO;CODIGOIMOVEL;CODIGOPROP;DTREFERENCIA;CODIGORECIBO;CODIGOEVENTO;",
              "CODIGORECIBO;CODIGOPROP;CODIGOIMOVEL;CODIGOEVENTO;"};
  return c;
}

// Tenant entries of the office's receipts in the accrual range, with the
// receipt's own lease version (the contract's latest when the receipt names
// none: reports::SqlJoinVersaoRecibo) and its index, and the property's one
// owner in the receipt's accrual month (reports::SqlProprietarioUnico; a
// receipt without an owner link is left out). A receipt without a contract or a version is still listed, its
// lease data blank and its one tenant the person its tenant entries charge
// (reports::SqlInquilinoRecibo: a receipt prints once); an entry whose event
// left the catalogue is listed and counted with an empty description.
// DATABAIXA is the latest payment date of the receipt's live tenant titles
// (a cancelled title was never paid), null when none; QUANTIDADEPROP counts
// the property's owner links in
// the receipt's office, active or not.
//
// The receipts of the office and range come first and every other table is
// looked up by its whole key from them. The joins are written as outer
// joins because the database keeps the order of those whatever its index
// statistics say (with stale ones it would otherwise read a whole office's
// rows per receipt); the conditions in WHERE make them inner. The adjustment
// index stays optional: a version without one still lists its receipts, with
// the index empty.
const String kSqlRecibos =
    String("SELECT R.CODIGORECIBO, R.VLRALUGUEL, R.VLRBONIFICADO, R.VLRMULTA, R.DTVENCIMENTO, R.DTVENCMULT, "
    "R.DTVENCBONIF, R.DTREPASSE, R.DTREFERENCIA, RE.CODIGOPESSOAFIN, RE.SEQ, RE.TIPOPESSOA, RE.CODIGOEVENTO, "
    "RE.VLRLANC, RE.OPERACAO, CL.CODIGOCONTRATOLOCACAO, CL.DTREAJUST, CL.PERIODOREAJUST, I.CODIGOIMOVEL, "
    "EV.DSEVENTO, IR.DSINDICEREAJUST, ") +
    reports::SqlEnderecoImovel("E", "I") +
    ", INQ.NOME AS NOMEINQ, INQ.CODIGOPESSOAFIN AS CODIGOINQ, PRP.NOME AS NOMEPROP, "
    "PRP.CODIGOPESSOAFIN AS CODIGOPROP, "
    + reports::SqlBaixasRecibo("MAX(TBR.DTPAGAMENTO)", "R.CODIGOESCRIT", "R.CODIGORECIBO", "2", "") +
    " AS DATABAIXA, "
    "(SELECT COUNT(*) FROM IMOVELPESSOA IPQ WHERE IPQ.CODIGOESCRIT = R.CODIGOESCRIT "
    "AND IPQ.CODIGOIMOVEL = R.CODIGOIMOVEL AND IPQ.TIPOVINCULO = 1) AS QUANTIDADEPROP "
    "FROM RECIBO R "
    "LEFT JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = R.CODIGOESCRIT AND RE.CODIGORECIBO = R.CODIGORECIBO "
    "LEFT JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO "
    "AND C.CODIGOIMOVEL = R.CODIGOIMOVEL "
    + reports::SqlJoinVersaoRecibo("CL", "R") +
    "LEFT JOIN IMOVEL I ON I.CODIGOESCRIT = R.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL "
    "LEFT JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = R.CODIGOESCRIT AND IP.CODIGOIMOVEL = R.CODIGOIMOVEL "
    "AND IP.TIPOVINCULO = 1 "
    "LEFT JOIN EVENTO EV ON EV.CODIGOEVENTO = RE.CODIGOEVENTO "
    "LEFT JOIN INDICEREAJUST IR ON IR.CODIGOINDICEREAJUST = CL.CODIGOINDICEREAJUST "
    "LEFT JOIN PESSOAFINANCEIRO INQ ON INQ.CODIGOPESSOAFIN = " + reports::SqlInquilinoRecibo("C", "R") + " "
    "LEFT JOIN PESSOAFINANCEIRO PRP ON PRP.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
    "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
    "WHERE R.CODIGOESCRIT = :pCodigoEscrit "
    "AND R.DTREFERENCIA BETWEEN :pCompetInicial AND :pCompetFinal "
    "AND RE.TIPOPESSOA = '2' AND " + reports::SqlProprietarioUnico(
        "IP", "R", reports::TDataVinculo::Coluna("R.DTREFERENCIA")) +
    " AND I.CODIGOIMOVEL IS NOT NULL "
    "AND INQ.CODIGOPESSOAFIN IS NOT NULL AND PRP.CODIGOPESSOAFIN IS NOT NULL";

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

  int Inquilino() const { return Campo(ixCODIGOINQ)->AsInteger(); }
  int Imovel() const { return Campo(ixCODIGOIMOVEL)->AsInteger(); }
  int Recibo() const { return Campo(ixCODIGORECIBO)->AsInteger(); }
  int Proprietario() const { return Campo(ixCODIGOPROP)->AsInteger(); }

  int ixCODIGORECIBO = 0, ixDTREPASSE = 0, ixDTREAJUST = 0, ixPERIODOREAJUST = 0, ixCODIGOIMOVEL = 0,
      ixDSINDICEREAJUST = 0, ixNOMEINQ = 0, ixCODIGOINQ = 0, ixNOMEPROP = 0, ixCODIGOPROP = 0, ixENDERECO = 0,
      ixDATABAIXA = 0, ixQUANTIDADEPROP = 0;

  int FTipoRel = 0;
  int FCodigoEscrit = 0;
  TDateTime FCompetInicial;
  TDateTime FCompetFinal;
};

void TTenantVoucherList::ImprimirInterno() {
  TLiberarTabelas liberar{*this};
  LerParametros();
  reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal);
  CarregarDados();
  if (FQuery->IsEmpty()) return;

  Definir("pDataCompetencia", reports::TextoPeriodo(FCompetInicial, FCompetFinal));
  reports::CarregarNomeEmpresa(*this);
  PrepararImpressao();
  MapearCampos();
  ImprimirRelacao();
}

// Every parameter is checked before the statement runs; the report kind has
// one option, which a blank stands for.
void TTenantVoucherList::LerParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetInicial = reports::ParametroData(*this, "pCompetInicial");
  FCompetFinal = reports::ParametroData(*this, "pCompetFinal");
  for (const char* selecao : {"pCodigoRecibo", "pCodigoInquilino", "pCodigoImovel"})
    reports::ParametroSelecao(*this, selecao);
  FTipoRel = reports::ParametroOpcao(*this, "pTipoRel", {1}, 1);
  LerOrdenacao();
}

void TTenantVoucherList::CarregarDados() {
  const String sql = kSqlRecibos + reports::CondicoesSelecao(*Report(), {{"pCodigoRecibo", "R.CODIGORECIBO"},
                                                                          {"pCodigoInquilino", "INQ.CODIGOPESSOAFIN"},
                                                                          {"pCodigoImovel", "R.CODIGOIMOVEL"}});
  FQuery = data::ExecutarSQL(sql, {FCodigoEscrit, FCompetInicial, FCompetFinal}, true,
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
  ixQUANTIDADEPROP = Indice("QUANTIDADEPROP");
}

// ------------------------------------------------------------ printing

void TTenantVoucherList::ImprimirRelacao() {
  data::TDataSet& q = *FQuery;
  bool primeira = true;
  int inquilinoAnterior = 0, imovelAnterior = 0, proprietarioAnterior = 0, reciboAnterior = 0;
  // A heading belongs to one tenant, property and owner: each receipt names
  // the owner of its own month, so an owner change inside the range (a
  // sale) starts a new heading.
  auto outroGrupo = [&] {
    return Inquilino() != inquilinoAnterior || Imovel() != imovelAnterior || Proprietario() != proprietarioAnterior;
  };
  q.First();
  while (!q.Eof()) {
    if (primeira || outroGrupo()) ImprimirCabecalho();
    if (primeira || outroGrupo() || Recibo() != reciboAnterior) ImprimirRecibo();
    ImprimirEntradaAtual();
    AlternarColuna();
    primeira = false;
    inquilinoAnterior = Inquilino();
    imovelAnterior = Imovel();
    proprietarioAnterior = Proprietario();
    reciboAnterior = Recibo();

    q.Next();
    if (!q.Eof() && Recibo() == reciboAnterior && !outroGrupo()) continue;

    // The end of a receipt (as the rows come: a sort that parts a receipt's
    // entries ends it at each part).
    FecharLinha();
    ImprimirValores();
    if (q.Eof() || outroGrupo()) Report()->RepPrintSection(12);
    FColuna = 1;
  }
  ImprimirResumo();
}

// The owner mark "  (*)" follows a property with more than one owner link.
void TTenantVoucherList::ImprimirCabecalho() {
  const String marca = Campo(ixQUANTIDADEPROP)->AsInteger() > 1 ? "  (*)" : "";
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

}  // namespace

RR_REGISTER_REPORT(TTenantVoucherList)
