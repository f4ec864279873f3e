// Owner forecast list: the owner entries of the receipts the receipt run
// would produce for one accrual month, per owner and property, two entries a
// row, with property subtotals, owner totals and a summary per event.
// Nothing is read from stored receipts.
#include "data/client_dataset.h"
#include "data/nutilinclusao.h"
#include "domain/enums.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/two_column_listings.h"

namespace {

using rtl::Currency;
using rtl::String;

reports::TConfigDuasColunas Configuracao() {
  reports::TConfigDuasColunas c;
  c.secaoCabecalhoResumo = 15;
  c.secaoLinhaResumo = 16;
  c.descricaoTotalGeral = "Total Geral";
  // A property's month may hold two leases (one ends, the next begins):
  // each tenant's receipt is a group of its own.
  c.chavesGrupo = {"CODIGOPROP", "CODIGOIMOVEL", "CODIGOINQUI"};
  c.ordens = {"CODIGOPROP;CODIGOIMOVEL;CODIGOINQUI;CODIGOEVENTO;",
              "NOMEPROP;CODIGOPROP;CODIGOIMOVEL;CODIGOINQUI;CODIGOEVENTO;",
              "CODIGOINQUI;CODIGOPROP;CODIGOIMOVEL;CODIGOEVENTO;",
              "NOMEINQUI;CODIGOINQUI;CODIGOPROP;CODIGOIMOVEL;CODIGOEVENTO;",
              "CODIGOIMOVEL;NOMEPROP;CODIGOPROP;CODIGOINQUI;CODIGOEVENTO;",
              "ENDERECO;CODIGOIMOVEL;CODIGOPROP;CODIGOINQUI;CODIGOEVENTO;",
              "CODIGORECIBO;CODIGOPROP;CODIGOIMOVEL;CODIGOINQUI;CODIGOEVENTO;"};
  return c;
}

// The lease data of the office's contracts, terminated or not, one row
// each: its latest version and adjustment index (empty when missing); and
// one row of contract 0 per property, for a vacant property's receipt,
// which has no contract but still shows its property. QUANTIDADEPROP marks
// a property with more than one link of any kind in the office current in
// the forecast's month (`referencia`, its first day): a link is current
// until its end date has passed, whatever its flag says. The generator's
// owner lines judge the links of that month the same way, so the mark and
// the lines name the same owners.
String SqlContratos(rtl::TDateTime referencia) {
  const String atual = " AND " + reports::SqlVinculoAtual("Q", reports::TDataVinculo::Em(referencia));
  return String("SELECT C.CODIGOIMOVEL, C.CODIGOCONTRATO, CL.CODIGOCONTRATOLOCACAO, CL.PERIODOREAJUST, CL.DTREAJUST, "
    "ID.DSINDICEREAJUST, ") +
    reports::SqlEnderecoImovel("E", "I") +
    ", " + reports::SqlMarcaProprietarios("C", atual.c_str()) + " AS QUANTIDADEPROP "
    "FROM CONTRATO C "
    "LEFT JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = C.CODIGOESCRIT AND CL.CODIGOCONTRATO = C.CODIGOCONTRATO "
    "LEFT JOIN INDICEREAJUST ID ON ID.CODIGOINDICEREAJUST = CL.CODIGOINDICEREAJUST "
    "LEFT JOIN IMOVEL I ON I.CODIGOESCRIT = C.CODIGOESCRIT AND I.CODIGOIMOVEL = C.CODIGOIMOVEL "
    "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
    "WHERE C.CODIGOESCRIT = :pCodigoEscrit AND " + reports::kSqlUltimaVersao +
    " UNION ALL "
    "SELECT I.CODIGOIMOVEL, 0, CAST(NULL AS INTEGER), CAST(NULL AS SMALLINT), CAST(NULL AS DATE), "
    "CAST(NULL AS VARCHAR(100)), " +
    reports::SqlEnderecoImovel("E", "I") +
    ", " + reports::SqlMarcaProprietarios("I", atual.c_str()) + " "
    "FROM IMOVEL I "
    "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
    "WHERE I.CODIGOESCRIT = :pCodigoEscrit";
}

class TOwnerForecastList : public reports::TForecastListing {
 public:
  explicit TOwnerForecastList(engine::TnrwReport* AReport) : TForecastListing(AReport, Configuracao()) {}

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 protected:
  void ImprimirSeparadorResumo() override { Report()->RepPrintSection(12); }

 private:
  void CarregarDados(rtl::TDateTime periodo);
  bool ProprietarioSelecionado(const domain::TImovel& imovel, const data::TInclusionList& selecao) const;
  static String NomeProprietario(const domain::TImovel& imovel, int codigo);
  void IncluirItem(const domain::TRecibo& recibo, const domain::TReciboItem& item);
  void ImprimirRelacao();
  void ImprimirProprietario();
  void ImprimirImovel();
  void ImprimirTotalImovel();
  void FecharProprietario();

  int Proprietario() const { return Campo(ixCODIGOPROP)->AsInteger(); }
  int Imovel() const { return Campo(ixCODIGOIMOVEL)->AsInteger(); }
  int Inquilino() const { return Campo(ixCODIGOINQUI)->AsInteger(); }


  int FTipoRel = 0;
};

void TOwnerForecastList::ImprimirInterno() {
  TLiberarTabelas liberar{*this};
  struct TLiberarConsultas {
    TOwnerForecastList& l;
    ~TLiberarConsultas() { l.LiberarConsultas(); }
  } liberarConsultas{*this};

  // Every parameter is checked before anything runs; the report kind has one
  // option, which a blank stands for.
  LerEscritorio();
  const rtl::TDateTime periodo = reports::ParametroData(*this, "pPeriodo");
  reports::ParametroSelecao(*this, "pCdPessoa");
  reports::ParametroSelecao(*this, "pCodigoImovel");
  FTipoRel = reports::ParametroOpcao(*this, "pTipoRel", {1}, 1);
  LerOrdenacao();
  CarregarEventos();
  reports::CarregarNomeEmpresa(*this);
  GerarRecibos(periodo, 1);
  CriarTabela(reports::TTabelaPrevisao::Proprietario);
  MapearCampos();
  CarregarDados(periodo);
  if (FQuery->IsEmpty()) return;

  PrepararImpressao();
  ImprimirRelacao();
}

void TOwnerForecastList::CarregarDados(rtl::TDateTime periodo) {
  const data::TInclusionList proprietarios =
      data::StrToInclusionExVUnique(Report()->GetParams()->GetValues("pCdPessoa"));
  const data::TInclusionList imoveis = data::StrToInclusionExVUnique(Report()->GetParams()->GetValues("pCodigoImovel"));
  const int proprietario = domain::THelperEnumInt::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario);
  CarregarContratos(SqlContratos(rtl::StartOfTheMonth(periodo)).c_str());
  for (const auto& recibo : FDPGerarRecibo->Recibos()) {
    const domain::TImovel& imovel = recibo->Imovel();
    for (const domain::TReciboItem& item : recibo->Itens) {
      if (domain::THelperEnumInt::TTipoGrupoPessoa(item.TipoGrupoPessoa) != proprietario) continue;
      if (!ProprietarioSelecionado(imovel, proprietarios)) continue;
      if (!Selecionado(imoveis, imovel.CodigoImovel)) continue;
      IncluirItem(*recibo, item);
    }
  }
}

// The selection is per property: one selected owner lists the entries of
// every owner of that property. A property without owners lists nothing.
bool TOwnerForecastList::ProprietarioSelecionado(const domain::TImovel& imovel,
                                                 const data::TInclusionList& selecao) const {
  for (const domain::TProprietario& p : imovel.Proprietarios)
    if (Selecionado(selecao, p.Codigo)) return true;
  return false;
}

String TOwnerForecastList::NomeProprietario(const domain::TImovel& imovel, int codigo) {
  String nome;
  for (const domain::TProprietario& p : imovel.Proprietarios)
    if (p.Codigo == codigo) nome = p.Nome;
  return nome;
}

void TOwnerForecastList::IncluirItem(const domain::TRecibo& recibo, const domain::TReciboItem& item) {
  const domain::TContrato* contrato = recibo.Imovel().getContrato();
  CarregarContrato(recibo.Imovel().CodigoImovel, contrato ? contrato->CodigoContrato : 0);
  data::TnClientDataSet& t = Tabela();
  t.Append();
  PreencherLinha(recibo, item);
  // The entry's own owner.
  t.Fields(ixCODIGOPROP)->SetAsInteger(item.CodigoPessoa);
  t.Fields(ixNOMEPROP)->SetAsString(NomeProprietario(recibo.Imovel(), item.CodigoPessoa));
  t.Fields(ixDTREPASSE)->SetAsString(TextoData(recibo.getDataRepasse()));
  t.Post();
}

// ------------------------------------------------------------ printing

void TOwnerForecastList::ImprimirRelacao() {
  data::TDataSet& q = *FQuery;
  q.First();
  ImprimirProprietario();
  ImprimirImovel();
  FTotalProprietario = Currency();
  while (!q.Eof()) {
    ImprimirEntradaAtual();
    const int proprietario = Proprietario();
    const int imovel = Imovel();
    const int inquilino = Inquilino();
    q.Next();
    if (q.Eof()) break;
    if (Proprietario() != proprietario || Imovel() != imovel || Inquilino() != inquilino) {
      ImprimirTotalImovel();
      LimparColuna2();
      FColuna = 1;
      if (Proprietario() == proprietario) ImprimirImovel();
    }
    if (Proprietario() != proprietario)
      FecharProprietario();
    else if (Imovel() == imovel && Inquilino() == inquilino)
      AlternarColuna();
  }
  ImprimirTotalImovel();
  ImprimirSubtotalProprietario();
  Report()->RepPrintSection(14);
  ImprimirResumo();
}

void TOwnerForecastList::FecharProprietario() {
  ImprimirSubtotalProprietario();
  Report()->RepPrintSection(14);
  ImprimirProprietario();
  ImprimirImovel();
  LimparColuna2();
  FColuna = 1;
  FTotalImovel = FTotalProprietario = Currency();
}

void TOwnerForecastList::ImprimirTotalImovel() {
  ImprimirSubtotalImovel();
  Report()->RepPrintSection(12);
  FTotalImovel = Currency();
}

void TOwnerForecastList::ImprimirProprietario() {
  const String codigo = rtl::FormatFloat("00000", Proprietario()) + " - ";
  Definir("pCdProp", codigo);
  Definir("pProprietario", reports::Alinhar50(codigo + Texto(ixNOMEPROP) + " " + Texto(ixQUANTIDADEPROP)));
  Report()->RepPrintSection(8);
}

void TOwnerForecastList::ImprimirImovel() {
  Definir("pRecibo", Codigo(ixCODIGORECIBO));
  Definir("pDtRepasse", rtl::Format("%-10s", {Texto(ixDTREPASSE)}));
  // A vacancy receipt has no tenant: both texts stay empty.
  const bool inquilino = Campo(ixCODIGOINQUI)->AsInteger() != 0;
  Definir("pCdInqui", inquilino ? Codigo(ixCODIGOINQUI) + " - " : String());
  Definir("pInquilino", inquilino ? reports::Alinhar50(Texto(ixNomeInqui)) : String());
  Definir("pImovel", reports::Alinhar50(rtl::FormatFloat("00000", Imovel()) + " - " + Texto(ixENDERECO)));
  Report()->RepPrintSection(9);
  Report()->RepPrintSection(12);
}

}  // namespace

RR_REGISTER_REPORT(TOwnerForecastList)
