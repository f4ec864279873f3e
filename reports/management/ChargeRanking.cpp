// Ranking of the receipt movement of a range of accrual months by item (owner,
// property, property type or tenant): the signed entries (VLRLANC * OPERACAO)
// of the chosen events summed per item, either month by month in columns
// (nine cells to a printed line) followed by the item's average, total and
// share, or as one total per item with its share of the overall total.
#include <vector>

#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "domain/months.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"

namespace {

using domain::THelperEnumStr;
using rtl::Currency;
using rtl::String;
using rtl::TDateTime;
using rtl::Variant;

constexpr int kCelulas = 9;
constexpr const char* kFormatoValor = "#,##0.00";
constexpr const char* kFormatoPercentual = "#,######0.000000";

// Sections of the layout.
constexpr int kSecaoCabecalho = 8;
constexpr int kSecaoSeparador = 9;
constexpr int kSecaoItem = 10;
constexpr int kSecaoTotal = 11;

// Item kinds (pConsiderar).
enum TTipoMovimentacao : int { tmProprietario = 0, tmImovel = 1, tmTipoImovel = 2, tmInquilino = 3 };

// pTotalizar.
constexpr int kTotalizarMeses = 0;
constexpr int kTotalizarTotal = 1;

// Both ends of a month column and of an entry compared by month and year,
// so an accrual date on another day of the month still finds its column.
bool MesmoMes(TDateTime a, TDateTime b) { return rtl::YearOf(a) == rtl::YearOf(b) && rtl::MonthOf(a) == rtl::MonthOf(b); }

String FormatarValor(double valor) { return rtl::FormatFloat(kFormatoValor, valor); }
String FormatarPercentual(double valor) { return rtl::FormatFloat(kFormatoPercentual, valor); }

class TChargeRanking : public engine::TnrwBaseDll {
 public:
  explicit TChargeRanking(engine::TnrwReport* AReport);

  String Versao() override { return "[versao: 1.1.75.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(engine::TObject* Sender, engine::TnpqParamItem* AParam) override;

 private:
  // ------------------------------------------------------------ data
  void CarregarListaEventos(const char* parametro, const char* colunaLado);
  void MarcarEventos(const char* parametro, bool usado);
  void LerParametros();
  String CondicaoEventos() const;
  data::TSqlValues Valores() const;
  void CarregarTotal(const String& condicaoGrupo);
  void CarregarListagem(const String& sql);
  void CarregarPessoas();
  void CarregarImoveis();
  void CarregarTiposImovel();
  void CarregarIndices();
  bool PorMes() const { return FTotalizar == kTotalizarMeses; }

  // ------------------------------------------------------------ print
  void ImprimirListagem();
  void ImprimirCabecalhoMeses();
  void ImprimirCabecalhoTotal();
  void ImprimirLinhaMeses();
  void ImprimirLinhaTotal();
  void ImprimirTotaisMeses();
  void ImprimirTotalGeral();
  void ImprimirTotais();
  String DescricaoMovimentacao() const;
  String Informacao() const;
  std::vector<Variant> ChaveItem() const;
  double Percentual(double valor) const;

  // The cells of a line: the parameters prefixo1 .. prefixo9, filled in
  // order; the section prints each time cell 9 is filled. True when this
  // cell printed the line.
  bool PreencherCelula(const char* prefixo, int secao, const String& texto);
  // Clears the cells after the last filled one and prints the rest of the
  // line, when anything was filled since the last print.
  void FinalizarLinha(const char* prefixo, int secao);
  void LimparCelulas(const char* prefixo, int primeira);
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCDS;
  data::TDataSetPtr FCDSTOTAL;
  TDateTime FCompetenciaIni;
  TDateTime FCompetenciaFim;
  int FTipoMovimentacao = tmProprietario;
  int FTotalizar = kTotalizarMeses;
  int FCodigoEscrit = 0;
  String FEventosProp;
  String FEventosInq;

  // Month mode: one running total per printed column (each month, then
  // "Vlr. Médio", "Total" and "Percentual"); FMeses month columns.
  std::vector<double> FTotal;
  int FMeses = 0;
  // Total mode: sums of the item totals and of their shares.
  double FTotalAcumulado = 0;
  double FPercentualAcumulado = 0;
  // The overall total the shares are taken of.
  double FValorTotal = 0;
  // Cells filled on the current line since it last printed.
  int FCelula = 0;

  data::TField* ixVLRLANC = nullptr;
  data::TField* ixDTREFERENCIA = nullptr;
  data::TField* ixCODIGOPESSOAFIN = nullptr;
  data::TField* ixNOME = nullptr;
  data::TField* ixCODIGOIMOVEL = nullptr;
  data::TField* ixENDERECO1 = nullptr;
  data::TField* ixNRENDERECO = nullptr;
  data::TField* ixCOMPIMOVEL = nullptr;
  data::TField* ixCOMPLEMENTO = nullptr;
  data::TField* ixENDERECO2 = nullptr;
  data::TField* ixTIPOIMOVEL = nullptr;
  data::TField* ixDSTPIMOVEL = nullptr;
};

// ------------------------------------------------------------ pick lists and form

TChargeRanking::TChargeRanking(engine::TnrwReport* AReport) : TnrwBaseDll(AReport) {
  CarregarListaEventos("pEventosProp", "E.PROPRIETARIO");
  CarregarListaEventos("pEventosInq", "E.INQUILINO");
}

// The posting events that apply to one side, as "0001 - Aluguel=1" options.
void TChargeRanking::CarregarListaEventos(const char* parametro, const char* colunaLado) {
  engine::TnpqParamItem* item = Report()->GetParams()->ParamUnCheck(parametro);
  if (!item) return;
  data::TDataSetPtr eventos = data::ExecutarSQL(
      String("SELECT E.CODIGOEVENTO, E.DSEVENTO FROM EVENTO E WHERE E.TIPOCLASSIFICACAO = ") +
      THelperEnumStr::TTipoClassificacao(domain::TTipoClassificacao::Lancamento) + " AND " + colunaLado + " <> 0 ");
  reports::TLiberarSQL liberar(eventos);
  std::vector<String> opcoes;
  try {
    const data::TField* codigo = eventos->FieldByName("CODIGOEVENTO");
    const data::TField* descricao = eventos->FieldByName("DSEVENTO");
    for (; !eventos->Eof(); eventos->Next())
      opcoes.push_back(rtl::FormatFloat("0000", codigo->AsInteger()) + " - " + descricao->AsString() + "=" +
                       codigo->AsString());
  } catch (...) {
    item->SetOpcoes(opcoes);
    throw;
  }
  item->SetOpcoes(opcoes);
}

void TChargeRanking::MarcarEventos(const char* parametro, bool usado) {
  EdRequiredField(parametro, usado);
  EdVisibleField(parametro, usado);
}

// The event list that counts for the item kind is shown and required, the
// other one hidden.
void TChargeRanking::DoParamChange(engine::TObject* Sender, engine::TnpqParamItem* AParam) {
  TnrwBaseDll::DoParamChange(Sender, AParam);
  if (!AParam || AParam->Name() != "pConsiderar") return;
  const engine::TnFraControle* editor = EdFindFieldControl("pConsiderar");
  const String texto = rtl::Trim(editor ? editor->GetAsString() : AParam->GetAsString());
  if (texto == "0" || texto == "1" || texto == "2") {
    MarcarEventos("pEventosProp", true);
    MarcarEventos("pEventosInq", false);
  } else if (texto == "3") {
    MarcarEventos("pEventosInq", true);
    MarcarEventos("pEventosProp", false);
  }
}

// ------------------------------------------------------------ data

void TChargeRanking::LerParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetenciaIni = reports::ParametroData(*this, "pCompetenciaInicial");
  FCompetenciaFim = reports::ParametroData(*this, "pCompetenciaFinal");
  // Any other kind has no statement: refuse it instead of printing nothing.
  FTipoMovimentacao = reports::ParametroOpcao(*this, "pConsiderar", {tmProprietario, tmImovel, tmTipoImovel, tmInquilino},
                                              "Movimentação inválida: informe 0 (Proprietário), 1 (Imóvel), 2 "
                                              "(Tipo Imóvel) ou 3 (Inquilino).");
  FTotalizar = reports::ParametroOpcao(*this, "pTotalizar", {kTotalizarMeses, 1});
  FEventosProp = reports::ParametroSelecao(*this, "pEventosProp");
  FEventosInq = reports::ParametroSelecao(*this, "pEventosInq");
}

// The chosen events of the item kind's side, with its own " AND ". Chosen
// by the kind's number, so "01" counts the same events as "1".
String TChargeRanking::CondicaoEventos() const {
  const String& eventos = FTipoMovimentacao == tmInquilino ? FEventosInq : FEventosProp;
  return data::FilterInterval("RE.CODIGOEVENTO", eventos, data::TInclusionKind::ikCodes, 0, true);
}

data::TSqlValues TChargeRanking::Valores() const { return {FCodigoEscrit, FCompetenciaIni, FCompetenciaFim}; }

constexpr const char* kReciboEventos =
    "\n  FROM RECIBOEVENTO RE"
    "\n  JOIN RECIBO R ON (R.CODIGOESCRIT = RE.CODIGOESCRIT AND R.CODIGORECIBO = RE.CODIGORECIBO)";

constexpr const char* kPeriodo =
    "\n WHERE RE.CODIGOESCRIT = :CODIGOESCRIT"
    "\n   AND R.DTREFERENCIA BETWEEN :COMPETENCIAINI AND :COMPETENCIAFINAL";

// condicaoGrupo: " AND RE.TIPOPESSOA = n" or "".
void TChargeRanking::CarregarTotal(const String& condicaoGrupo) {
  FCDSTOTAL = data::ExecutarSQL(String("SELECT SUM(RE.VLRLANC*RE.OPERACAO) TOTAL") + kReciboEventos + kPeriodo +
                                    condicaoGrupo + CondicaoEventos(),
                                Valores());
}

void TChargeRanking::CarregarListagem(const String& sql) { FCDS = data::ExecutarSQL(sql, Valores()); }

// Owners (kind 0) or tenants (kind 3). Month mode adds the accrual month;
// an item's rows come in ascending month, and people of the same name apart.
void TChargeRanking::CarregarPessoas() {
  const String grupo = THelperEnumStr::TTipoGrupoPessoa(FTipoMovimentacao == tmInquilino
                                                            ? domain::TTipoGrupoPessoa::Inquilino
                                                            : domain::TTipoGrupoPessoa::Proprietario);
  const String condicaoGrupo = "\n   AND RE.TIPOPESSOA = " + grupo;
  CarregarTotal(condicaoGrupo);
  const String mes = PorMes() ? ", R.DTREFERENCIA" : "";
  CarregarListagem("SELECT DISTINCT RE.CODIGOPESSOAFIN, P.NOME" + mes + ", SUM(RE.VLRLANC*RE.OPERACAO) AS VLRLANC" +
                   kReciboEventos + "\n  JOIN PESSOAFINANCEIRO P ON P.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN" +
                   kPeriodo + condicaoGrupo + CondicaoEventos() + "\n GROUP BY RE.CODIGOPESSOAFIN, P.NOME" + mes +
                   "\n ORDER BY P.NOME ASC, RE.CODIGOPESSOAFIN" + mes);
}

// Properties: owner entries only. A property without an address is still
// an item: its entries are in the total its shares are taken of.
void TChargeRanking::CarregarImoveis() {
  const String condicaoGrupo =
      "\n   AND RE.TIPOPESSOA = " + THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario);
  CarregarTotal(condicaoGrupo);
  const String mes = PorMes() ? ", R.DTREFERENCIA" : "";
  CarregarListagem(
      "SELECT DISTINCT I.CODIGOIMOVEL, COALESCE(E.ENDERECO1, '') AS ENDERECO1, COALESCE(I.NRENDERECO, '') AS NRENDERECO,"
      " COALESCE(E.ENDERECO2, '') AS ENDERECO2, COALESCE(I.COMPLEMENTO, '') AS COMPIMOVEL,"
      " COALESCE(E.COMPLEMENTO, '') AS COMPLEMENTO" +
      mes + ", SUM(RE.VLRLANC*RE.OPERACAO) AS VLRLANC" + kReciboEventos +
      "\n  JOIN IMOVEL I ON (I.CODIGOESCRIT = RE.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL)"
      "\n  LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO" +
      kPeriodo + condicaoGrupo + CondicaoEventos() +
      "\n GROUP BY RE.CODIGOESCRIT, I.CODIGOIMOVEL, E.ENDERECO1, I.NRENDERECO, E.ENDERECO2, I.COMPLEMENTO,"
      " E.COMPLEMENTO" +
      mes + "\n ORDER BY I.CODIGOIMOVEL ASC" + mes);
}

// Property types: owner and tenant entries of the chosen events alike.
// Properties without a type make an item of their own (blank type), so the
// shares still add up to the total.
void TChargeRanking::CarregarTiposImovel() {
  CarregarTotal("");
  const String mes = PorMes() ? "R.DTREFERENCIA, " : "";
  const String ordemMes = PorMes() ? ", R.DTREFERENCIA" : "";
  CarregarListagem(
      "SELECT DISTINCT " + mes +
      "TI.DSTPIMOVEL,"
      " CASE TI.TIPOIMOVEL WHEN 0 THEN 'Casa e Sobrado' WHEN 1 THEN 'Apartamento'"
      " WHEN 2 THEN 'Comercial/Industrial' WHEN 3 THEN 'Terreno' WHEN 4 THEN 'Rural' END AS TIPOIMOVEL,"
      " SUM(RE.VLRLANC*RE.OPERACAO) AS VLRLANC" +
      kReciboEventos +
      "\n  JOIN IMOVEL I ON (I.CODIGOESCRIT = RE.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL)"
      "\n  LEFT JOIN TPIMOVEL TI ON TI.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL" +
      kPeriodo + CondicaoEventos() + "\n GROUP BY RE.CODIGOESCRIT, TI.TIPOIMOVEL, TI.DSTPIMOVEL" + ordemMes +
      "\n ORDER BY TI.TIPOIMOVEL ASC, TI.DSTPIMOVEL ASC" + ordemMes);
}

void TChargeRanking::CarregarIndices() {
  ixVLRLANC = FCDS->FieldByName("VLRLANC");
  ixDTREFERENCIA = FCDS->FindField("DTREFERENCIA");
  switch (FTipoMovimentacao) {
    case tmImovel:
      ixCODIGOIMOVEL = FCDS->FieldByName("CODIGOIMOVEL");
      ixENDERECO1 = FCDS->FieldByName("ENDERECO1");
      ixNRENDERECO = FCDS->FieldByName("NRENDERECO");
      ixCOMPIMOVEL = FCDS->FieldByName("COMPIMOVEL");
      ixCOMPLEMENTO = FCDS->FieldByName("COMPLEMENTO");
      ixENDERECO2 = FCDS->FieldByName("ENDERECO2");
      break;
    case tmTipoImovel:
      ixTIPOIMOVEL = FCDS->FieldByName("TIPOIMOVEL");
      ixDSTPIMOVEL = FCDS->FieldByName("DSTPIMOVEL");
      break;
    default:
      ixCODIGOPESSOAFIN = FCDS->FieldByName("CODIGOPESSOAFIN");
      ixNOME = FCDS->FieldByName("NOME");
  }
}

// ------------------------------------------------------------ print

void TChargeRanking::ImprimirInterno() {
  // Both results belong to this run only, whatever way it ends.
  reports::TLiberarSQL liberarListagem(FCDS);
  reports::TLiberarSQL liberarTotal(FCDSTOTAL);

  LerParametros();
  switch (FTipoMovimentacao) {
    case tmImovel: CarregarImoveis(); break;
    case tmTipoImovel: CarregarTiposImovel(); break;
    default: CarregarPessoas();
  }
  if (FCDS->IsEmpty()) return;

  // The totals line closes the report also when a line fails.
  try {
    ImprimirListagem();
  } catch (...) {
    ImprimirTotais();
    throw;
  }
  ImprimirTotais();
}

void TChargeRanking::ImprimirListagem() {
  FTotal.clear();
  FMeses = 0;
  FTotalAcumulado = 0;
  FPercentualAcumulado = 0;
  FValorTotal = FCDSTOTAL->FieldByName("TOTAL")->AsFloat();
  const int registros = FCDS->RecordCount();
  CarregarIndices();

  SetValues("pTipoMovimentacao", DescricaoMovimentacao());
  SetValues("pDataInicial", rtl::Copy(rtl::DateToStr(FCompetenciaIni), 4, 10));
  SetValues("pDataFinal", rtl::Copy(rtl::DateToStr(FCompetenciaFim), 4, 10));
  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);

  if (FTotalizar == kTotalizarMeses)
    ImprimirCabecalhoMeses();
  else if (FTotalizar == kTotalizarTotal)
    ImprimirCabecalhoTotal();

  int linhas = 0;
  FCDS->First();
  while (!FCDS->Eof()) {
    if (PorMes())
      ImprimirLinhaMeses();
    else
      ImprimirLinhaTotal();
    Report()->CSLShowProgress(++linhas, registros);
  }
}

void TChargeRanking::ImprimirTotais() {
  if (FTotalizar == kTotalizarMeses)
    ImprimirTotaisMeses();
  else if (FTotalizar == kTotalizarTotal)
    ImprimirTotalGeral();
}

String TChargeRanking::DescricaoMovimentacao() const {
  switch (FTipoMovimentacao) {
    case tmProprietario: return "Proprietário";
    case tmImovel: return "Imóvel";
    case tmTipoImovel: return "Tipo Imóvel";
    case tmInquilino: return "Inquilino";
  }
  return "";
}

String TChargeRanking::Informacao() const {
  switch (FTipoMovimentacao) {
    case tmImovel:
      return rtl::FormatFloat("000000", ixCODIGOIMOVEL->AsInteger()) + " - " + ixENDERECO1->AsString() + ", nº " +
             ixNRENDERECO->AsString() + " " + ixCOMPIMOVEL->AsString() + " " + ixCOMPLEMENTO->AsString() + " " +
             ixENDERECO2->AsString();
    // The kind's text comes blank-padded to the longest one.
    case tmTipoImovel: return rtl::TrimRight(ixTIPOIMOVEL->AsString()) + " - " + ixDSTPIMOVEL->AsString();
    default: return rtl::FormatFloat("000000", ixCODIGOPESSOAFIN->AsInteger()) + " - " + ixNOME->AsString();
  }
}

// What makes rows one item: the person, the property, or the type's kind
// with its description.
std::vector<Variant> TChargeRanking::ChaveItem() const {
  switch (FTipoMovimentacao) {
    case tmImovel: return {ixCODIGOIMOVEL->Value()};
    case tmTipoImovel: return {ixTIPOIMOVEL->Value(), ixDSTPIMOVEL->Value()};
    default: return {ixCODIGOPESSOAFIN->Value()};
  }
}

// A movement that cancels out has no share to give: 0.
double TChargeRanking::Percentual(double valor) const { return data::Dividir(valor * 100, FValorTotal); }

bool TChargeRanking::PreencherCelula(const char* prefixo, int secao, const String& texto) {
  SetValues(prefixo + rtl::IntToStr(++FCelula), texto);
  if (FCelula < kCelulas) return false;
  Report()->RepPrintSection(secao);
  FCelula = 0;
  return true;
}

void TChargeRanking::FinalizarLinha(const char* prefixo, int secao) {
  if (FCelula == 0) return;
  LimparCelulas(prefixo, FCelula + 1);
  Report()->RepPrintSection(secao);
  FCelula = 0;
}

void TChargeRanking::LimparCelulas(const char* prefixo, int primeira) {
  for (int k = primeira; k <= kCelulas; ++k) SetValues(prefixo + rtl::IntToStr(k), "");
}

// One column per accrual month from the first to the last (the month count
// runs to two months past the last date, and the walk stops on the last
// date), then the average, the total and the share.
void TChargeRanking::ImprimirCabecalhoMeses() {
  FCelula = 0;
  // One column per calendar month of the range, whatever the days of its
  // ends: counted in days, 31/01 to 01/03 lost March and its rows.
  const int meses = domain::MonthsBetween(FCompetenciaIni, FCompetenciaFim);
  for (int i = 0; i < meses; ++i) {
    PreencherCelula("pMes", kSecaoCabecalho, rtl::FormatDateTime("mmm/yyyy", rtl::IncMonth(FCompetenciaIni, i)));
    FTotal.push_back(0);
    ++FMeses;
  }
  for (const char* coluna : {"Vlr. Médio", "Total", "Percentual"}) {
    PreencherCelula("pMes", kSecaoCabecalho, coluna);
    FTotal.push_back(0);
  }
  FinalizarLinha("pMes", kSecaoCabecalho);
  Report()->RepPrintSection(kSecaoSeparador);
}

void TChargeRanking::ImprimirCabecalhoTotal() {
  SetValues("pMes1", "Valor Total");
  SetValues("pMes2", "Percentual");
  LimparCelulas("pMes", 3);
  Report()->RepPrintSection(kSecaoCabecalho);
  Report()->RepPrintSection(kSecaoSeparador);
}

// One item from the current row: its rows of each month column in turn (a
// month without rows shows "0,00"); the cursor ends on the next item's
// first row. Continuation lines of the month walk carry no caption.
void TChargeRanking::ImprimirLinhaMeses() {
  FCelula = 0;
  SetValues("pInformacao", Informacao());
  const std::vector<Variant> item = ChaveItem();
  const auto doItem = [&] { return !FCDS->Eof() && ChaveItem() == item; };
  Currency soma;
  for (int a = 0; a < FMeses; ++a) {
    const TDateTime mes = rtl::IncMonth(FCompetenciaIni, a);
    Currency valor;
    for (; doItem() && MesmoMes(ixDTREFERENCIA->AsDateTime(), mes); FCDS->Next()) valor += ixVLRLANC->AsCurrency();
    soma += valor;
    FTotal[size_t(a)] += valor.ToDouble();
    if (PreencherCelula("pValor", kSecaoItem, rtl::FormatCurr(kFormatoValor, valor))) SetValues("pInformacao", "");
  }
  // Rows of the item past the last month column (a last accrual date on an
  // earlier day of the month than the first) have no cell: pass them.
  while (doItem()) FCDS->Next();

  const double total = soma.ToDouble();
  const double media = data::Dividir(total, FMeses);
  const double percentual = Percentual(total);
  FTotal[size_t(FMeses)] += media;
  FTotal[size_t(FMeses) + 1] += total;
  FTotal[size_t(FMeses) + 2] += percentual;
  PreencherCelula("pValor", kSecaoItem, FormatarValor(media));
  PreencherCelula("pValor", kSecaoItem, rtl::FormatCurr(kFormatoValor, soma));
  PreencherCelula("pValor", kSecaoItem, FormatarPercentual(percentual));
  FinalizarLinha("pValor", kSecaoItem);
}

void TChargeRanking::ImprimirLinhaTotal() {
  SetValues("pInformacao", Informacao());
  const double valor = ixVLRLANC->AsFloat();
  const double percentual = Percentual(valor);
  SetValues("pValor1", rtl::FormatCurr(kFormatoValor, ixVLRLANC->AsCurrency()));
  SetValues("pValor2", FormatarPercentual(percentual));
  LimparCelulas("pValor", 3);
  Report()->RepPrintSection(kSecaoItem);
  FTotalAcumulado += valor;
  FPercentualAcumulado += percentual;
  FCDS->Next();
}

// Every column's sum, the shares too with two decimals.
void TChargeRanking::ImprimirTotaisMeses() {
  FCelula = 0;
  for (double total : FTotal) PreencherCelula("pTotal", kSecaoTotal, FormatarValor(total));
  FinalizarLinha("pTotal", kSecaoTotal);
}

void TChargeRanking::ImprimirTotalGeral() {
  SetValues("pTotal1", FormatarValor(FTotalAcumulado));
  SetValues("pTotal2", FormatarPercentual(FPercentualAcumulado));
  LimparCelulas("pTotal", 3);
  Report()->RepPrintSection(kSecaoTotal);
}

}  // namespace

RR_REGISTER_REPORT(TChargeRanking)
