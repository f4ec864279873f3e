// Owner voucher list: the owner entries of the stored receipts of a range of
// accrual months, per owner and receipt, two entries a row with their
// remarks; receipt subtotals when an owner has several receipts, owner
// totals, and a summary per event.
#include "data/client_dataset.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/receipt_copies.h"
#include "reports/two_column_listings.h"

namespace {

using rtl::Currency;
using rtl::String;

reports::TConfigDuasColunas Configuracao() {
  reports::TConfigDuasColunas c;
  c.secaoCabecalhoResumo = 15;
  c.secaoLinhaResumo = 16;
  c.descricaoTotalGeral = "Total";
  c.estilo = reports::TEstiloDescricao::Livre;
  c.chavesGrupo = {"CODIGOPROP", "CODIGORECIBO"};
  c.observacao = true;
  c.ordens = {"CODIGOPROP;CODIGORECIBO;CODIGOIMOVEL;CODIGOEVENTO",
              "NOMEPROP;CODIGOPROP;CODIGORECIBO;CODIGOIMOVEL;CODIGOEVENTO"};
  return c;
}

// Owner entries of the office's receipts in the accrual range; a receipt
// without contract or tenant is still listed, and an entry whose event left
// the catalogue is listed and counted with an empty description. DATABAIXA
// is the latest payment date of the entry owner's own live titles of the
// receipt (a cancelled title was never paid), null when none.
//
// The receipts of the office and range come first and every other table is
// looked up by its whole key from them. The joins are written as outer
// joins because the database keeps the order of those whatever its index
// statistics say (with stale ones it would otherwise read a whole office's
// rows per receipt); the condition on RE in WHERE makes that one inner.
const String kSqlRecibos =
    String("SELECT R.CODIGORECIBO, R.DTREPASSE, R.DTREFERENCIA, RE.CODIGOPESSOAFIN, RE.SEQ, RE.TIPOPESSOA, "
    "RE.CODIGOEVENTO, RE.VLRLANC, RE.OPERACAO, PRO.CODIGOPESSOAFIN AS CODIGOPROP, PRO.NOME AS NOMEPROP, "
    "I.CODIGOIMOVEL, INQ.CODIGOPESSOAFIN AS CODIGOINQ, INQ.NOME AS NOMEINQ, EV.DSEVENTO, ") +
    reports::SqlEnderecoImovel("E", "I") +
    ", RE.OBSERVACAO, "
    + reports::SqlBaixasRecibo("MAX(TBR.DTPAGAMENTO)", "R.CODIGOESCRIT", "R.CODIGORECIBO", "1", "RE.CODIGOPESSOAFIN") +
    " AS DATABAIXA "
    "FROM RECIBO R "
    "LEFT JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = R.CODIGOESCRIT AND RE.CODIGORECIBO = R.CODIGORECIBO "
    "LEFT JOIN PESSOAFINANCEIRO PRO ON PRO.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN "
    "LEFT JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO "
    "AND C.CODIGOIMOVEL = R.CODIGOIMOVEL "
    "LEFT JOIN IMOVEL I ON I.CODIGOESCRIT = R.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL "
    "LEFT JOIN PESSOAFINANCEIRO INQ ON INQ.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN "
    "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
    "LEFT JOIN EVENTO EV ON EV.CODIGOEVENTO = RE.CODIGOEVENTO "
    "WHERE R.CODIGOESCRIT = :pCodigoEscrit "
    "AND R.DTREFERENCIA BETWEEN :pDataCompetencia AND :pDataCompetenciaFinal "
    "AND RE.TIPOPESSOA = '1'";

class TOwnerVoucherList : public reports::TTwoColumnListing {
 public:
  explicit TOwnerVoucherList(engine::TnrwReport* AReport) : TTwoColumnListing(AReport, Configuracao()) {}

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void LerParametros();
  void CarregarDados();
  void MapearCampos();
  void ImprimirRelacao();
  void FecharRecibo();
  void FecharProprietario(bool seguinte);
  void ImprimirProprietario();
  void ImprimirRecibo();

  int Proprietario() const { return Campo(ixCODIGOPROP)->AsInteger(); }
  int Recibo() const { return Campo(ixCODIGORECIBO)->AsInteger(); }

  int ixCODIGORECIBO = 0, ixDTREPASSE = 0, ixDTREFERENCIA = 0, ixCODIGOPROP = 0, ixNOMEPROP = 0, ixCODIGOIMOVEL = 0,
      ixCODIGOINQ = 0, ixNOMEINQ = 0, ixENDERECO = 0, ixDATABAIXA = 0;

  int FTipoRel = 0;
  int FCodigoEscrit = 0;
  rtl::TDateTime FCompetInicial;
  rtl::TDateTime FCompetFinal;
  // Whether the current owner has had more than one receipt.
  bool FVariosRecibos = false;
};

void TOwnerVoucherList::ImprimirInterno() {
  TLiberarTabelas liberar{*this};
  LerParametros();
  CarregarDados();
  if (FQuery->IsEmpty()) return;

  Definir("pDataCompetencia", rtl::FormatDateTime("MM/YYYY", FCompetInicial));
  Definir("pDataCompetenciaFinal", rtl::FormatDateTime("MM/YYYY", FCompetFinal));
  reports::CarregarNomeEmpresa(*this);
  PrepararImpressao();
  MapearCampos();
  ImprimirRelacao();
}

// Every parameter is checked before the statement runs; the report kind has
// one option, which a blank stands for.
void TOwnerVoucherList::LerParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetInicial = reports::ParametroData(*this, "pDataCompetencia");
  FCompetFinal = reports::ParametroData(*this, "pDataCompetenciaFinal");
  for (const char* selecao : {"pCodigoRecibo", "pCodigoImovel", "pCodigoProprietario"})
    reports::ParametroSelecao(*this, selecao);
  FTipoRel = reports::ParametroOpcao(*this, "pTipoRel", {1}, 1);
  LerOrdenacao();
}

void TOwnerVoucherList::CarregarDados() {
  const String sql = kSqlRecibos + reports::CondicoesSelecao(*Report(), {{"pCodigoRecibo", "R.CODIGORECIBO"},
                                                                          {"pCodigoImovel", "R.CODIGOIMOVEL"},
                                                                          {"pCodigoProprietario",
                                                                           "PRO.CODIGOPESSOAFIN"}});
  FQuery = data::ExecutarSQL(sql,
                             {FCodigoEscrit, FCompetInicial, FCompetFinal},
                             true, false, 10);
  FQuery->Last();
}

void TOwnerVoucherList::MapearCampos() {
  ixCODIGORECIBO = Indice("CODIGORECIBO");
  ixDTREPASSE = Indice("DTREPASSE");
  ixDTREFERENCIA = Indice("DTREFERENCIA");
  ixCODIGOPROP = Indice("CODIGOPROP");
  ixNOMEPROP = Indice("NOMEPROP");
  ixCODIGOIMOVEL = Indice("CODIGOIMOVEL");
  ixCODIGOINQ = Indice("CODIGOINQ");
  ixNOMEINQ = Indice("NOMEINQ");
  ixENDERECO = Indice("ENDERECO");
  ixDATABAIXA = Indice("DATABAIXA");
}

// ------------------------------------------------------------ printing

void TOwnerVoucherList::ImprimirRelacao() {
  data::TDataSet& q = *FQuery;
  q.First();
  ImprimirProprietario();
  ImprimirRecibo();
  Report()->RepPrintSection(12);
  FVariosRecibos = false;
  FTotalProprietario = Currency();
  while (!q.Eof()) {
    ImprimirEntradaAtual();
    const int proprietario = Proprietario();
    const int recibo = Recibo();
    q.Next();
    if (q.Eof()) break;
    if (Proprietario() == proprietario && Recibo() != recibo)
      FecharRecibo();
    else if (Proprietario() != proprietario)
      FecharProprietario(true);
    else
      AlternarColuna();
  }
  FecharProprietario(false);
  ImprimirResumo();
}

void TOwnerVoucherList::FecharRecibo() {
  ImprimirSubtotalImovel();
  Report()->RepPrintSection(12);
  ImprimirRecibo();
  Report()->RepPrintSection(12);
  FColuna = 1;
  FTotalImovel = Currency();
  FVariosRecibos = true;
}

// An owner with a single receipt gets only the owner total.
void TOwnerVoucherList::FecharProprietario(bool seguinte) {
  if (FVariosRecibos) ImprimirSubtotalImovel();
  ImprimirSubtotalProprietario();
  Report()->RepPrintSection(14);
  if (!seguinte) return;
  ImprimirProprietario();
  ImprimirRecibo();
  LimparColuna2();
  FColuna = 1;
  FVariosRecibos = false;
  Report()->RepPrintSection(12);
  FTotalImovel = FTotalProprietario = Currency();
}

void TOwnerVoucherList::ImprimirProprietario() {
  Definir("pCdProp", Codigo(ixCODIGOPROP) + " - ");
  Definir("pProprietario", reports::Alinhar50(Campo(ixNOMEPROP)->AsString()));
  Report()->RepPrintSection(8);
}

void TOwnerVoucherList::ImprimirRecibo() {
  Definir("pRecibo", Codigo(ixCODIGORECIBO));
  Definir("pDtRepasse", rtl::Format("%-10s", {Campo(ixDTREPASSE)->AsString()}));
  Definir("pCdInqui", Codigo(ixCODIGOINQ) + " - ");
  Definir("pInquilino", reports::Alinhar50(Campo(ixNOMEINQ)->AsString()));
  Definir("pImovel", reports::Alinhar50(Codigo(ixCODIGOIMOVEL) + " - " + Campo(ixENDERECO)->AsString()));
  Report()->RepPrintSection(9);
  const data::TField* baixa = Campo(ixDATABAIXA);
  if (baixa->IsNull()) return;
  Definir("pDataRepasseEfetiva", rtl::FormatDateTime("dd/mm/yyyy", baixa->AsDateTime()));
  Definir("pDtCompet", rtl::FormatDateTime("dd/mm/yyyy", Campo(ixDTREFERENCIA)->AsDateTime()));
  Report()->RepPrintSection(17);
}

}  // namespace

RR_REGISTER_REPORT(TOwnerVoucherList)
