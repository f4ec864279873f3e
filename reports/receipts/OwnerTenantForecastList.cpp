// Owner and tenant forecast list: the tenant entries of the receipts the
// receipt run would produce for a range of accrual months, per tenant and
// property, two entries a row, with a summary per event. Nothing is read from
// stored receipts. Analytic mode (1) shows each receipt's accrual month and
// its bonus/rent/fine block; synthetic mode (2) merges the entries of one
// office, property, tenant and event into one line.
#include "data/client_dataset.h"
#include "data/nutilinclusao.h"
#include "domain/enums.h"
#include "domain/months.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/two_column_listings.h"

namespace {

using rtl::Currency;
using rtl::String;
using rtl::TDateTime;

constexpr int kAnalitico = 1;
constexpr int kSintetico = 2;

reports::TConfigDuasColunas Configuracao() {
  reports::TConfigDuasColunas c;
  c.secaoCabecalhoResumo = 13;
  c.secaoLinhaResumo = 14;
  c.descricaoTotalGeral = "Total Geral";
  // Accrual months sort by ANOMES ("YYYYMM"), their year first.
  c.ordens = {"CODIGOPROP;CODIGOIMOVEL;ANOMES;CODIGOEVENTO;",
              "NOMEPROP;CODIGOPROP;CODIGOIMOVEL;ANOMES;CODIGOEVENTO;",
              "CODIGOINQUI;CODIGOIMOVEL;ANOMES;CODIGOEVENTO;",
              "NOMEINQUI;CODIGOINQUI;CODIGOIMOVEL;ANOMES;",
              "CODIGOIMOVEL;NOMEPROP;CODIGOPROP;ANOMES;CODIGOEVENTO;",
              "ENDERECO;CODIGOIMOVEL;CODIGOPROP;ANOMES;CODIGOEVENTO;",
              "CODIGORECIBO;CODIGOPROP;CODIGOIMOVEL;ANOMES;CODIGOEVENTO;"};
  return c;
}

// The lease data of the office's contracts, terminated or not (a lease
// counts in the months it was in force), one row each: latest version and
// adjustment index, read once for the whole range. The owners change from
// month to month and come from SqlDonos.
//
// The contracts come first and every other table is looked up by its whole
// key from them. The joins are written as outer joins because the database
// keeps the order of those whatever its index statistics say; the
// conditions in WHERE make them inner. The adjustment index stays optional:
// a version without one keeps its lease data, with the index empty.
const String kSqlContratos = String(
    "SELECT C.CODIGOIMOVEL, C.CODIGOCONTRATO, CL.CODIGOCONTRATOLOCACAO, CL.PERIODOREAJUST, CL.DTREAJUST, "
    "ID.DSINDICEREAJUST, ") + reports::SqlEnderecoImovel("E", "I") +
    " FROM CONTRATO C "
    "LEFT JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = C.CODIGOESCRIT AND CL.CODIGOCONTRATO = C.CODIGOCONTRATO "
    "LEFT JOIN INDICEREAJUST ID ON ID.CODIGOINDICEREAJUST = CL.CODIGOINDICEREAJUST "
    "LEFT JOIN IMOVEL I ON I.CODIGOESCRIT = C.CODIGOESCRIT AND I.CODIGOIMOVEL = C.CODIGOIMOVEL "
    "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
    "WHERE C.CODIGOESCRIT = :pCodigoEscrit AND " + reports::kSqlUltimaVersao + " AND I.CODIGOIMOVEL IS NOT NULL";

// The owners of the office's contracts as they stand in one forecast month
// (`mes`, its first day), one row each: the property's one owner in that
// month (reports::SqlProprietarioUnico: before a sale the seller); a
// contract whose property has none then has no row, and its entries no
// lease data. QUANTIDADEPROP marks a property with more than one link of any
// kind in the office current in that month, so that the mark and the owner
// name the same month's owners. Only the owner links are read: this runs
// once for every month that holds receipts.
String SqlDonos(TDateTime mes) {
  const reports::TDataVinculo data = reports::TDataVinculo::Em(mes);
  const String atual = " AND " + reports::SqlVinculoAtual("Q", data);
  return "SELECT C.CODIGOIMOVEL, C.CODIGOCONTRATO, PRP.CODIGOPESSOAFIN AS CODIGOPROP, PRP.NOME AS NOMEPROP, " +
         reports::SqlMarcaProprietarios("C", atual.c_str()) + " AS QUANTIDADEPROP "
         "FROM CONTRATO C "
         "LEFT JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = C.CODIGOESCRIT AND IP.CODIGOIMOVEL = C.CODIGOIMOVEL "
         "AND IP.TIPOVINCULO = 1 "
         "LEFT JOIN PESSOAFINANCEIRO PRP ON PRP.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
         "WHERE C.CODIGOESCRIT = :pCodigoEscrit AND " + reports::SqlProprietarioUnico("IP", "C", data) +
         " AND PRP.CODIGOPESSOAFIN IS NOT NULL";
}

class TTenantForecastList : public reports::TForecastListing {
 public:
  explicit TTenantForecastList(engine::TnrwReport* AReport) : TForecastListing(AReport, Configuracao()) {}

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 protected:
  // After the event lines: the header texts cleared in a section 8 of their
  // own, so the grand total stands apart.
  void ImprimirSeparadorResumo() override {
    Definir("pProprietario", "");
    Definir("pInquilino", "");
    Definir("pImovel", "");
    Report()->RepPrintSection(8);
  }

 private:
  void LerParametros();
  void MapearCampos();
  void CarregarDados();
  void IncluirItem(const domain::TRecibo& recibo, const domain::TReciboItem& item);
  void ImprimirRelacao();
  void ImprimirCabecalho();
  void ImprimirRecibo();
  void ImprimirCompetencia(bool novoMes);

  // Column values of the current entry.
  int Inquilino() const { return Campo(ixCODIGOINQUI)->AsInteger(); }
  int Imovel() const { return Campo(ixCODIGOIMOVEL)->AsInteger(); }
  String Competencia() const { return Campo(ixCOMPETENCIA)->AsString(); }
  // The owner and owner mark the heading shows.
  String Donos() const { return Campo(ixCODIGOPROP)->AsString() + " " + Texto(ixQUANTIDADEPROP); }

  int ixCOMPETENCIA = 0;

  int FTipoRelatorio = kAnalitico;
  TDateTime FCompetInicial;
  TDateTime FCompetFinal;
};

void TTenantForecastList::ImprimirInterno() {
  TLiberarTabelas liberar{*this};
  LerParametros();
  reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal);
  reports::ValidarMesesGerados(*this, FCompetFinal, "pCompetFinal");
  CarregarEventos();
  reports::CarregarNomeEmpresa(*this);
  LerEscritorio();
  CriarTabela(reports::TTabelaPrevisao::Inquilino);
  MapearCampos();
  CarregarDados();
  if (FQuery->IsEmpty()) return;

  Definir("pDataCompetencia", reports::TextoPeriodo(FCompetInicial, FCompetFinal));
  PrepararImpressao();
  ImprimirRelacao();
}

// Every parameter is checked before anything runs.
void TTenantForecastList::LerParametros() {
  FCompetInicial = reports::ParametroData(*this, "pCompetInicial");
  FCompetFinal = reports::ParametroData(*this, "pCompetFinal");
  FTipoRelatorio = reports::ParametroOpcao(*this, "pAnaliticoSintetico", {kAnalitico, kSintetico}, kAnalitico);
  LerEscritorio();
  reports::ParametroSelecao(*this, "pCodigoImovel");
  reports::ParametroSelecao(*this, "pCodigoInquilino");
  LerOrdenacao();
}

void TTenantForecastList::MapearCampos() {
  TForecastListing::MapearCampos();
  ixCOMPETENCIA = Indice("COMPETENCIA");
}

void TTenantForecastList::CarregarDados() {
  data::TnClientDataSet& tabela = Tabela();
  // The merge key of the synthetic mode; the kept order comes back at the
  // end, also on failure, and the lookups go with it.
  struct TRestaurar {
    TTenantForecastList& l;
    data::TnClientDataSet& t;
    String indice;
    ~TRestaurar() {
      l.LiberarConsultas();
      t.SetIndexFieldNames(indice);
    }
  } restaurar{*this, tabela, tabela.GetIndexFieldNames()};
  tabela.SetIndexFieldNames("CODIGOESCRIT;CODIGOIMOVEL;CODIGOINQUI;CODIGOEVENTO");

  const data::TInclusionList inquilinos =
      data::StrToInclusionExVUnique(Report()->GetParams()->GetValues("pCodigoInquilino"));
  const data::TInclusionList imoveis = data::StrToInclusionExVUnique(Report()->GetParams()->GetValues("pCodigoImovel"));
  const int inquilino = domain::THelperEnumInt::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Inquilino);

  // Each month's receipts are listed before the next month is generated,
  // with the owners of that month (looked up once per month that holds
  // receipts; the lease data once for the range).
  CarregarContratos(kSqlContratos.c_str());
  GerarRecibos(FCompetInicial, domain::MonthsBetween(FCompetInicial, FCompetFinal), [&] {
    if (FDPGerarRecibo->Recibos().empty()) return;
    CarregarDonos(SqlDonos(FDPGerarRecibo->Recibos().front()->Competencia).c_str());
    for (const auto& recibo : FDPGerarRecibo->Recibos()) {
      const domain::TImovel& imovel = recibo->Imovel();
      const domain::TContrato* contrato = imovel.getContrato();
      const int codigoInquilino = contrato ? contrato->CodigoInquilino : 0;
      for (const domain::TReciboItem& item : recibo->Itens) {
        if (domain::THelperEnumInt::TTipoGrupoPessoa(item.TipoGrupoPessoa) != inquilino) continue;
        if (!Selecionado(inquilinos, codigoInquilino) || !Selecionado(imoveis, imovel.CodigoImovel)) continue;
        if (FTipoRelatorio == kSintetico &&
            tabela.FindKey({imovel.CodigoEscrit, imovel.CodigoImovel, codigoInquilino, item.CodigoEvento})) {
          tabela.Edit();
          data::TField* valor = tabela.Fields(ixVLRLANC);
          valor->SetAsCurrency(valor->AsCurrency() + item.Valor);
          tabela.Post();
          continue;
        }
        IncluirItem(*recibo, item);
      }
    }
  });
}

void TTenantForecastList::IncluirItem(const domain::TRecibo& recibo, const domain::TReciboItem& item) {
  const domain::TContrato* contrato = recibo.Imovel().getContrato();
  CarregarContrato(recibo.Imovel().CodigoImovel, contrato ? contrato->CodigoContrato : 0);
  data::TnClientDataSet& t = Tabela();
  t.Append();
  PreencherLinha(recibo, item);
  // The property's one owner of the month, as the month's owners found it.
  t.Fields(ixCODIGOPROP)->SetAsInteger(rtl::StrToIntDef(DadoContrato("CODIGOPROP"), 0));
  t.Fields(ixNOMEPROP)->SetAsString(DadoContrato("NOMEPROP"));
  t.Fields(ixDTREPASSE)->SetAsString(TextoData(recibo.getDataRepasse()));
  t.Fields(ixCOMPETENCIA)->SetAsString(rtl::FormatDateTime("MM/YYYY", recibo.Competencia));
  t.FieldByName("ANOMES")->SetAsString(rtl::FormatDateTime("YYYYMM", recibo.Competencia));
  t.Post();
}

// ------------------------------------------------------------ printing

// A group is a tenant and property under one heading; the heading names the
// owners of its months, so an owner change inside the range (a sale, a
// link that ended) starts a new heading.
void TTenantForecastList::ImprimirRelacao() {
  data::TDataSet& q = *FQuery;
  bool primeira = true;
  int inquilinoAnterior = 0, imovelAnterior = 0;
  String competenciaAnterior, donosAnteriores;
  q.First();
  while (!q.Eof()) {
    const bool novoGrupo = primeira || Inquilino() != inquilinoAnterior || Imovel() != imovelAnterior ||
                           Donos() != donosAnteriores;
    if (novoGrupo) {
      ImprimirCabecalho();
      ImprimirRecibo();
    }
    ImprimirCompetencia(novoGrupo || Competencia() != competenciaAnterior);
    ImprimirEntradaAtual();
    AlternarColuna();
    primeira = false;
    inquilinoAnterior = Inquilino();
    imovelAnterior = Imovel();
    competenciaAnterior = Competencia();
    donosAnteriores = Donos();

    q.Next();
    const bool mesmoGrupo = !q.Eof() && Inquilino() == inquilinoAnterior && Imovel() == imovelAnterior &&
                            Donos() == donosAnteriores;
    if (mesmoGrupo && Competencia() == competenciaAnterior) continue;

    // The end of a receipt (one month of a tenant and property).
    FecharLinha();
    if (FTipoRelatorio == kAnalitico) ImprimirValores();
    if (mesmoGrupo) {
      Definir("pCompetencia", "");
      Report()->RepPrintSection(15);
    } else {
      Report()->RepPrintSection(12);
    }
    FColuna = 1;
  }
  ImprimirResumo();
}

void TTenantForecastList::ImprimirCompetencia(bool novoMes) {
  if (FTipoRelatorio != kAnalitico || !novoMes) return;
  Definir("pCompetencia", "Competência: " + Competencia());
  Report()->RepPrintSection(15);
}

void TTenantForecastList::ImprimirCabecalho() {
  Definir("pProprietario",
          reports::Alinhar50(Codigo(ixCODIGOPROP) + " - " + Texto(ixNOMEPROP) + " " + Texto(ixQUANTIDADEPROP)));
  Definir("pInquilino", reports::Alinhar50(Codigo(ixCODIGOINQUI) + " - " + Texto(ixNomeInqui)));
  Definir("pImovel", reports::Alinhar50(rtl::IntToStr(Imovel()) + " - " + Texto(ixENDERECO)));
  Report()->RepPrintSection(8);
}

void TTenantForecastList::ImprimirRecibo() {
  Definir("pRecibo", Codigo(ixCODIGORECIBO));
  Definir("pDtRepasse", rtl::Format("%-10s", {Texto(ixDTREPASSE)}));
  Definir("pIndiceReajuste", Texto(ixDSINDICEREAJUST));
  Definir("pUltimoReajuste", Texto(ixDTREAJUST));
  Definir("pPeriodo", domain::DescricaoPeriodicidade(Campo(ixPERIODOREAJUST)->AsInteger()));
  Report()->RepPrintSection(9);
}

}  // namespace

RR_REGISTER_REPORT(TTenantForecastList)
