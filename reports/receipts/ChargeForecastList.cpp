// Charge forecast list: the entries the receipt run would produce for a range
// of accrual months, listed by event (header, one line per entry with its
// sign mark, the event's running total), then a summary of the tenants'
// events and one of the owners' events. Nothing is read from stored
// receipts: every entry comes from the preview receipt generator, run once
// per month.
#include <memory>

#include "data/client_dataset.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "domain/gerar_recibo.h"
#include "domain/months.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/charge_listings.h"
#include "reports/helpers.h"

namespace {

using domain::THelperEnumInt;
using domain::TTipoGrupoPessoa;
using rtl::Currency;
using rtl::String;
using rtl::TDateTime;
using rtl::Variant;

constexpr int kInquilino = THelperEnumInt::TTipoGrupoPessoa(TTipoGrupoPessoa::Inquilino);
constexpr int kProprietario = THelperEnumInt::TTipoGrupoPessoa(TTipoGrupoPessoa::Proprietario);

bool Selecionado(int valor, const String& selecao) {
  return data::CheckInInclusion(Variant(valor), selecao, data::TInclusionKind::ikCodes, 0);
}

// Sum of a running-total column that stays Null until its first entry.
Currency Soma(const data::TField* campo) { return campo->IsNull() ? Currency() : campo->AsCurrency(); }

class TChargeForecastList : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarParametros();
  void CriarTotalEvento();
  void CarregarEventos();
  void GerarRecibos();
  void CriarQuery();
  void CarregarIndices();
  void CarregarDados();
  void AdicionarItem(const domain::TRecibo& recibo, const domain::TReciboItem& item);
  void Ordenar();
  void ImprimirCabecalhoEvento();
  void ImprimirDetalhe();
  void TotalizarEvento();
  void ImprimirTotalEvento();
  void ImprimirResumo(const char* campoFlag, const char* campoValor, int grupo, const String& titulo);
  bool LocalizarEvento(int codigo);
  int PegarCodigoEscritorio() const;

  data::TField* Campo(int ix) const { return FQuery->Fields(ix); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  int ixCODIGOEVENTO = 0, ixDSEVENTO = 0, ixCODIGOPESSOAPROPRIETA = 0, ixNOMEPROPRIETARIO = 0,
      ixCODIGOPESSOAINQUILINO = 0, ixNOMEINQUILINO = 0, ixCODIGOIMOVEL = 0, ixOBSERVACAO = 0, ixVLRLANC = 0,
      ixOPERACAO = 0, ixTIPOPESSOA = 0;
  int FRegistro = 0;
  int FTotalRegistro = 0;
  int FCodEvento = 0;
  int FOrdenar = 0;  // 0: the generation order
  std::unique_ptr<data::TnClientDataSet> FQuery;
  std::unique_ptr<data::TnClientDataSet> FTotalEvento;
  // Kept from the first run until the report object goes.
  std::unique_ptr<domain::TArdelDPGerarRecibo> FDPGerarRecibo;
  TDateTime FCompetInicial;
  TDateTime FCompetFinal;
};

void TChargeForecastList::ImprimirInterno() {
  // Both work tables belong to this run only, whatever way it ends.
  struct TLiberarTabelas {
    TChargeForecastList& r;
    ~TLiberarTabelas() {
      r.FQuery.reset();
      r.FTotalEvento.reset();
    }
  } liberar{*this};

  CarregarParametros();
  reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal);
  reports::ValidarMesesGerados(*this, FCompetFinal, "pCompetFinal");
  CriarTotalEvento();
  CarregarEventos();
  CriarQuery();
  CarregarIndices();
  GerarRecibos();
  if (FQuery->IsEmpty()) return;

  // The heading names the office whose receipts were generated.
  reports::CarregarNomeEmpresa(*this, PegarCodigoEscritorio());
  SetValues("pPeriodo", reports::TextoPeriodo(FCompetInicial, FCompetFinal));
  FCodEvento = 0;
  CarregarIndices();
  Ordenar();

  FQuery->First();
  FRegistro = FQuery->RecNo();
  FTotalRegistro = FQuery->RecordCount();
  while (!FQuery->Eof()) {
    if (Campo(ixCODIGOEVENTO)->AsInteger() != FCodEvento) ImprimirCabecalhoEvento();
    ImprimirDetalhe();
    Report()->CSLShowProgress(FRegistro, FTotalRegistro);
    FCodEvento = Campo(ixCODIGOEVENTO)->AsInteger();
    ++FRegistro;
    FQuery->Next();
    if (FQuery->Eof() || Campo(ixCODIGOEVENTO)->AsInteger() != FCodEvento) ImprimirTotalEvento();
  }
  ImprimirResumo("INQUILINO", "VALORTOTALINQ", kInquilino, "Resumo Eventos Inquilinos");
  ImprimirResumo("PROPRIETARIO", "VALORTOTALPROP", kProprietario, "Resumo Eventos Proprietários");
}

// Every parameter is checked before anything is generated. The office of
// the generation is the host's; the form's office, when given, must still be
// a whole number.
void TChargeForecastList::CarregarParametros() {
  FCompetInicial = reports::ParametroData(*this, "pCompetInicial");
  FCompetFinal = reports::ParametroData(*this, "pCompetFinal");
  reports::ParametroInteiro(*this, "pCodigoEscrit", 0);
  reports::ParametroSelecao(*this, "pCodigoImovel");
  reports::ParametroSelecaoOpcoes(*this, "pEventos", {kProprietario, kInquilino});
  reports::ParametroSelecao(*this, "pCdEvento");
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {1, 2, 3, 4, 5, 6}, 0);
}

void TChargeForecastList::CriarTotalEvento() {
  FTotalEvento = std::make_unique<data::TnClientDataSet>();
  auto& defs = FTotalEvento->FieldDefs();
  defs.Add("CODIGOEVENTO", data::TFieldType::ftInteger);
  defs.Add("DSEVENTO", data::TFieldType::ftString, 50);
  defs.Add("TIPOPESSOA", data::TFieldType::ftInteger);
  defs.Add("INQUILINO", data::TFieldType::ftInteger);
  defs.Add("PROPRIETARIO", data::TFieldType::ftInteger);
  defs.Add("VALORTOTALPROP", data::TFieldType::ftCurrency);
  defs.Add("VALORTOTALINQ", data::TFieldType::ftCurrency);
  FTotalEvento->CreateDataSet();
  FTotalEvento->EmptyDataSet();
}

void TChargeForecastList::CarregarEventos() {
  data::TDataSetPtr eventos =
      data::ExecutarSQL("SELECT CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO FROM EVENTO", nullptr, true, false, -1);
  reports::TLiberarSQL liberar(eventos);
  for (eventos->First(); !eventos->Eof(); eventos->Next()) {
    FTotalEvento->Append();
    for (const char* nome : {"CODIGOEVENTO", "DSEVENTO", "INQUILINO", "PROPRIETARIO"})
      FTotalEvento->FieldByName(nome)->SetValue(eventos->FieldByName(nome)->Value());
    FTotalEvento->Post();
  }
}

// The office listed is the host's, not a report parameter: the generator
// runs for it and the heading names it.
int TChargeForecastList::PegarCodigoEscritorio() const {
  return rtl::StrToIntDef(rtl::Trim(engine::nDMDBXDataModel::ExternalVar("gCodigoEscrit")), 0);
}

// One month at a time: its receipts are listed and dropped before the next
// month is generated, so a long period never holds more than a month.
void TChargeForecastList::GerarRecibos() {
  if (!FDPGerarRecibo) FDPGerarRecibo = std::make_unique<domain::TArdelDPGerarRecibo>(true);
  FDPGerarRecibo->SetCodigoEscritorio(PegarCodigoEscritorio());
  FDPGerarRecibo->SetImoveis(rtl::Trim(Report()->GetParams()->GetValues("pCodigoImovel")));
  // Only the months that can hold a receipt item are generated: the others
  // would give nothing.
  domain::ParaCadaMesComRecibos(FDPGerarRecibo->CodigoEscritorio(), FCompetInicial,
                                domain::MonthsBetween(FCompetInicial, FCompetFinal), [this](TDateTime mes) {
                                  FDPGerarRecibo->LimparRecibos();
                                  FDPGerarRecibo->SetCompetencia(mes);
                                  FDPGerarRecibo->GerarRecibo();
                                  CarregarDados();
                                });
  FDPGerarRecibo->LimparRecibos();
}

void TChargeForecastList::CriarQuery() {
  FQuery = std::make_unique<data::TnClientDataSet>();
  auto& defs = FQuery->FieldDefs();
  defs.Add("CODIGOEVENTO", data::TFieldType::ftInteger);
  defs.Add("DSEVENTO", data::TFieldType::ftString, 100);
  defs.Add("CODIGOPROP", data::TFieldType::ftInteger);
  defs.Add("NOMEPROP", data::TFieldType::ftString, 100);
  defs.Add("CODIGOINQ", data::TFieldType::ftInteger);
  defs.Add("NOMEINQ", data::TFieldType::ftString, 100);
  defs.Add("CODIGOIMOVEL", data::TFieldType::ftInteger);
  defs.Add("OBSERVACAO", data::TFieldType::ftString, 100);
  defs.Add("VLRLANC", data::TFieldType::ftCurrency);
  defs.Add("OPERACAO", data::TFieldType::ftInteger);
  defs.Add("TIPOPESSOA", data::TFieldType::ftInteger);
  FQuery->CreateDataSet();
  FQuery->EmptyDataSet();
}

void TChargeForecastList::CarregarIndices() {
  auto ix = [this](const char* nome) { return FQuery->FieldByName(nome)->Index(); };
  ixCODIGOEVENTO = ix("CODIGOEVENTO");
  ixDSEVENTO = ix("DSEVENTO");
  ixCODIGOPESSOAPROPRIETA = ix("CODIGOPROP");
  ixNOMEPROPRIETARIO = ix("NOMEPROP");
  ixCODIGOPESSOAINQUILINO = ix("CODIGOINQ");
  ixNOMEINQUILINO = ix("NOMEINQ");
  ixCODIGOIMOVEL = ix("CODIGOIMOVEL");
  ixOBSERVACAO = ix("OBSERVACAO");
  ixVLRLANC = ix("VLRLANC");
  ixOPERACAO = ix("OPERACAO");
  ixTIPOPESSOA = ix("TIPOPESSOA");
}

void TChargeForecastList::CarregarDados() {
  const String eventos = Report()->GetParams()->GetValues("pEventos");
  const String cdEvento = Report()->GetParams()->GetValues("pCdEvento");
  const String imoveis = Report()->GetParams()->GetValues("pCodigoImovel");
  const bool todosEventos = rtl::Trim(cdEvento).empty();
  const bool todosImoveis = rtl::Trim(imoveis).empty();
  for (const auto& recibo : FDPGerarRecibo->Recibos()) {
    for (const auto& item : recibo->Itens) {
      if (!Selecionado(THelperEnumInt::TTipoGrupoPessoa(item.TipoGrupoPessoa), eventos)) continue;
      if (!todosEventos && !Selecionado(item.CodigoEvento, cdEvento)) continue;
      if (!todosImoveis && !Selecionado(recibo->Imovel().CodigoImovel, imoveis)) continue;
      AdicionarItem(*recibo, item);
    }
  }
}

// Owner and tenant of the line: the entry's own person on its side, the
// other side from the receipt (the property's one owner of the month, the
// first of the generator's owners; the tenant of the receipt's lease; none
// on a vacancy receipt).
void TChargeForecastList::AdicionarItem(const domain::TRecibo& recibo, const domain::TReciboItem& item) {
  const domain::TImovel& imovel = recibo.Imovel();
  const domain::TContrato* contrato = imovel.getContrato();
  FQuery->Append();
  if (item.TipoGrupoPessoa == TTipoGrupoPessoa::Inquilino) {
    Campo(ixCODIGOPESSOAINQUILINO)->SetAsInteger(item.CodigoPessoa);
    if (!imovel.Proprietarios.empty() && contrato && contrato->CodigoInquilino == item.CodigoPessoa) {
      Campo(ixNOMEINQUILINO)->SetAsString(contrato->NomeInquilino);
      Campo(ixCODIGOPESSOAPROPRIETA)->SetAsInteger(imovel.Proprietarios.front().Codigo);
      Campo(ixNOMEPROPRIETARIO)->SetAsString(imovel.Proprietarios.front().Nome);
    }
  } else {
    Campo(ixCODIGOPESSOAPROPRIETA)->SetAsInteger(item.CodigoPessoa);
    for (const auto& dono : imovel.Proprietarios) {
      if (dono.Codigo != item.CodigoPessoa) continue;
      Campo(ixNOMEPROPRIETARIO)->SetAsString(dono.Nome);
      if (contrato) {
        Campo(ixCODIGOPESSOAINQUILINO)->SetAsInteger(contrato->CodigoInquilino);
        Campo(ixNOMEINQUILINO)->SetAsString(contrato->NomeInquilino);
      }
      break;
    }
  }
  Campo(ixCODIGOEVENTO)->SetAsInteger(item.CodigoEvento);
  if (LocalizarEvento(item.CodigoEvento))
    Campo(ixDSEVENTO)->SetAsString(FTotalEvento->FieldByName("DSEVENTO")->AsString());
  Campo(ixCODIGOIMOVEL)->SetAsInteger(imovel.CodigoImovel);
  Campo(ixVLRLANC)->SetAsCurrency(item.Valor);
  Campo(ixOPERACAO)->SetAsInteger(THelperEnumInt::TOperacao(item.Operacao));
  Campo(ixTIPOPESSOA)->SetAsInteger(THelperEnumInt::TTipoGrupoPessoa(item.TipoGrupoPessoa));
  Campo(ixOBSERVACAO)->SetAsString(item.Observacao);
  FQuery->Post();
}

bool TChargeForecastList::LocalizarEvento(int codigo) {
  if (FTotalEvento->GetIndexFieldNames() != "CODIGOEVENTO") FTotalEvento->SetIndexFieldNames("CODIGOEVENTO");
  return FTotalEvento->FindKey({Variant(codigo)});
}

void TChargeForecastList::Ordenar() {
  static const char* const kIndices[] = {
      "CODIGOEVENTO;TIPOPESSOA;CODIGOPROP;",          "CODIGOEVENTO;TIPOPESSOA;NOMEPROP;CODIGOPROP;",
      "CODIGOEVENTO;TIPOPESSOA;CODIGOINQ",            "CODIGOEVENTO;TIPOPESSOA;NOMEINQ;CODIGOINQ;",
      "CODIGOEVENTO;TIPOPESSOA;CODIGOIMOVEL",         "CODIGOEVENTO;TIPOPESSOA;VLRLANC;OPERACAO;"};
  if (FOrdenar >= 1 && FOrdenar <= 6) FQuery->SetIndexFieldNames(kIndices[FOrdenar - 1]);
}

void TChargeForecastList::ImprimirCabecalhoEvento() {
  SetValues("pCodEventoDescEvento", reports::TextoEvento("0000", Campo(ixCODIGOEVENTO)->AsInteger(),
                                                         Campo(ixDSEVENTO)->AsString()));
  Report()->RepPrintSection(8);
}

void TChargeForecastList::ImprimirDetalhe() {
  SetValues("pProprietario", reports::TextoEvento("00000", Campo(ixCODIGOPESSOAPROPRIETA)->AsInteger(),
                                                  Campo(ixNOMEPROPRIETARIO)->AsString()));
  // A vacancy receipt's entries have no tenant: the cell stays empty.
  SetValues("pInquilino", Campo(ixCODIGOPESSOAINQUILINO)->IsNull()
                              ? String()
                              : reports::TextoEvento("00000", Campo(ixCODIGOPESSOAINQUILINO)->AsInteger(),
                                                     Campo(ixNOMEINQUILINO)->AsString()));
  SetValues("pImovel", rtl::FormatFloat("00000", Campo(ixCODIGOIMOVEL)->AsInteger()));
  SetValues("pObservacao", Campo(ixOBSERVACAO)->AsString());
  SetValues("pValor", rtl::FormatCurr("#,##0.00", Campo(ixVLRLANC)->AsCurrency()) +
                          reports::PegarTextoSinal(Campo(ixOPERACAO)->AsInteger()));
  TotalizarEvento();
  Report()->RepPrintSection(9);
}

// Each entry adds with its sign (VLRLANC × OPERACAO; sign 0 adds nothing),
// to the running total of its side.
void TChargeForecastList::TotalizarEvento() {
  if (!LocalizarEvento(Campo(ixCODIGOEVENTO)->AsInteger())) return;
  const int grupo = Campo(ixTIPOPESSOA)->AsInteger();
  if (grupo != kInquilino && grupo != kProprietario) return;
  FTotalEvento->Edit();
  data::TField* total = FTotalEvento->FieldByName(grupo == kInquilino ? "VALORTOTALINQ" : "VALORTOTALPROP");
  total->SetAsCurrency(Soma(total) + Campo(ixVLRLANC)->AsCurrency() * int64_t(Campo(ixOPERACAO)->AsInteger()));
  FTotalEvento->Post();
}

// The event's total so far (the totals are never reset within a run), in
// the lines' own form: the amount and the mark of its sign.
void TChargeForecastList::ImprimirTotalEvento() {
  if (!LocalizarEvento(FCodEvento)) return;
  const Currency total =
      Soma(FTotalEvento->FieldByName("VALORTOTALPROP")) + Soma(FTotalEvento->FieldByName("VALORTOTALINQ"));
  SetValues("pTotalValor", reports::ValorComMarca(total));
  Report()->RepPrintSection(10);
}

// One line per event the catalogue lists on the group's side, with the
// signed total of the group's entries; the summary's total is the sum of
// those lines as printed.
void TChargeForecastList::ImprimirResumo(const char* campoFlag, const char* campoValor, int grupo,
                                         const String& titulo) {
  if (!Selecionado(grupo, Report()->GetParams()->GetValues("pEventos"))) return;
  SetValues("pTextoResumo", titulo);
  if (FTotalEvento->GetIndexFieldNames() != "CODIGOEVENTO") FTotalEvento->SetIndexFieldNames("CODIGOEVENTO");
  Currency total;
  data::TField* flag = FTotalEvento->FieldByName(campoFlag);
  data::TField* valor = FTotalEvento->FieldByName(campoValor);
  for (FTotalEvento->First(); !FTotalEvento->Eof(); FTotalEvento->Next()) {
    if (flag->AsInteger() == 0 || Soma(valor) == Currency()) continue;
    SetValues("pDsEvento", reports::TextoEvento("0000", FTotalEvento->FieldByName("CODIGOEVENTO")->AsInteger(),
                                                FTotalEvento->FieldByName("DSEVENTO")->AsString()));
    SetValues("pTotalEvento", reports::ValorComMarca(Soma(valor), " "));
    total += Soma(valor);
    Report()->RepPrintSection(13);
  }
  SetValues("pTotalEvento", rtl::FormatCurr("#,##0.00", total));
  Report()->RepPrintSection(14);
  Report()->RepPrintSection(11);
}

}  // namespace

RR_REGISTER_REPORT(TChargeForecastList)
