/*
 * Prints ledger entries two to a row by writing each entry into report parameters whose names end
 * in 1 or 2. It also keeps a signed total per event in an in-memory table indexed by event code,
 * for a closing summary. TTwoColumnListing works on FQuery, and PrepararImpressao must run after
 * FQuery is loaded and before any entry prints, because it sorts, binds the field pointers and
 * empties the totals. When grouping keys are configured, a group boundary also ends a row, and the
 * property and owner subtotals grow with every entry. TForecastListing builds FQuery as its own
 * in-memory table, whose records PreencherLinha fills from a generated receipt item using
 * contract, owner and event lookups.
 */
#include "reports/two_column_listings.h"

#include "domain/months.h"

#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "domain/months.h"
#include "engine/report.h"
#include "reports/helpers.h"

namespace reports {

namespace {

constexpr const char* kMascaraValor = "##,##0.00";
constexpr int kSecaoLinha = 10;
constexpr int kSecaoBloco = 11;

// Builds a per-column parameter name: Coluna("pEvento", 2) gives "pEvento2".
String Coluna(const char* base, int coluna) { return String(base) + rtl::IntToStr(coluna); }

// Four-digit code followed by a separator: 7 gives "0007 - ".
String CodigoEvento(int codigo) { return rtl::FormatFloat("0000", codigo) + " - "; }

// Magnitude for display; the sign is printed apart through MarcaSinal.
Currency Absoluto(Currency v) { return v < Currency() ? -v : v; }

int Sinal(Currency v) { return PegarSinal(v.ToDouble()); }

}  // namespace

// Left-justifies the text in a field of 50 characters so descriptions line up; a longer text is
// not cut.
String Alinhar50(const String& texto) { return rtl::Format("%-50s", {texto}); }

// WHERE condition that keeps only the newest version of each rental contract, meaning the highest
// CODIGOCONTRATOLOCACAO for the same office and contract. The enclosing query must alias the
// version table as CL and the contract table as C.
const char* const kSqlUltimaVersao =
    "CL.CODIGOCONTRATOLOCACAO = (SELECT FIRST 1 V.CODIGOCONTRATOLOCACAO FROM CONTRATOLOCACAO V "
    "WHERE V.CODIGOESCRIT = C.CODIGOESCRIT AND V.CODIGOCONTRATO = C.CODIGOCONTRATO "
    "ORDER BY V.CODIGOCONTRATOLOCACAO DESC)";

// A selection whose report parameter is blank adds nothing, so an empty list or all-blank
// parameters give an empty string. Each other selection adds an AND clause that filters its column
// by the parameter's code list.
String CondicoesSelecao(const engine::TnrwReport& report, std::initializer_list<TSelecao> selecoes) {
  String sql;
  for (const TSelecao& s : selecoes)
    if (!rtl::Trim(report.RepParam(s.parametro)).empty())
      sql += " AND " + data::FilterInterval(s.coluna, report.RepParam(s.parametro), data::TInclusionKind::ikCodes,
                                            0, false);
  return sql;
}

// Field pointers into FQuery, bound once per run. Those looked up with FindField stay null when
// the query lacks the column. chaves holds one field per grouping key, in configuration order, and
// FimDaLinha compares them position by position.
struct TTwoColumnListing::TCamposBase {
  data::TField* codigoEvento = nullptr;
  data::TField* dsEvento = nullptr;
  data::TField* vlrLanc = nullptr;
  data::TField* operacao = nullptr;
  data::TField* observacao = nullptr;
  data::TField* vlrBonificado = nullptr;
  data::TField* vlrAluguel = nullptr;
  data::TField* vlrMulta = nullptr;
  data::TField* dtVencBonif = nullptr;
  data::TField* dtVencimento = nullptr;
  data::TField* dtVencMult = nullptr;
  std::vector<data::TField*> chaves;
};

TTwoColumnListing::TTwoColumnListing(engine::TnrwReport* AReport, TConfigDuasColunas config)
    : TnrwBaseDll(AReport), config_(std::move(config)) {}

TTwoColumnListing::~TTwoColumnListing() = default;

// Sorting and the forecast rows need the client-dataset API, so a FQuery of another kind stops the
// report with an exception rather than a null dereference.
data::TnClientDataSet& TTwoColumnListing::Tabela() const {
  auto* tabela = dynamic_cast<data::TnClientDataSet*>(FQuery.get());
  if (!tabela) throw rtl::Exception("A tabela de lançamentos não é um TnClientDataSet.");
  return *tabela;
}

// The totals live in a fresh table, so each call restarts every event total and every running sum
// from nothing.
void TTwoColumnListing::CriarTotalizados() {
  FDadosTotalizados = std::make_unique<data::TnClientDataSet>();
  auto& defs = FDadosTotalizados->FieldDefs();
  defs.Add("CODIGOEVENTO", data::TFieldType::ftInteger);
  defs.Add("DESCRICAOEVENTO", data::TFieldType::ftString, 50);
  // Kept exact: an event whose entries cancel out must show a zero total.
  defs.Add("VALOREV", data::TFieldType::ftFMTBcd, 4);
  FDadosTotalizados->CreateDataSet();
  FDadosTotalizados->EmptyDataSet();
  FTotalEventos = FTotalImovel = FTotalProprietario = Currency();
}

// The first four fields and the grouping keys are required. The block fields are looked up with
// FindField, so they are optional. The remark field is bound only when the configuration prints
// remarks.
void TTwoColumnListing::MapearCamposBase() {
  auto c = std::make_unique<TCamposBase>();
  const data::TDataSet& q = *FQuery;
  c->codigoEvento = q.FieldByName("CODIGOEVENTO");
  c->dsEvento = q.FieldByName("DSEVENTO");
  c->vlrLanc = q.FieldByName("VLRLANC");
  c->operacao = q.FieldByName("OPERACAO");
  if (config_.observacao) c->observacao = q.FieldByName("OBSERVACAO");
  c->vlrBonificado = q.FindField("VLRBONIFICADO");
  c->vlrAluguel = q.FindField("VLRALUGUEL");
  c->vlrMulta = q.FindField("VLRMULTA");
  c->dtVencBonif = q.FindField("DTVENCBONIF");
  c->dtVencimento = q.FindField("DTVENCIMENTO");
  c->dtVencMult = q.FindField("DTVENCMULT");
  for (const char* chave : config_.chavesGrupo) c->chaves.push_back(q.FieldByName(chave));
  campos_ = std::move(c);
}

// campos_ is released first because it points at fields owned by FQuery.
void TTwoColumnListing::LiberarTabelas() {
  campos_.reset();
  FDadosTotalizados.reset();
  data::DestruirSQL(FQuery);
}

void TTwoColumnListing::Definir(const String& nome, const String& texto) {
  Report()->GetParams()->SetValues(nome, texto);
}

// Subtotal lines show the magnitude here and the sign through MarcaSinal, so a negative total
// never prints with a minus sign.
String TTwoColumnListing::ValorAbsoluto(Currency valor) { return rtl::FormatCurr(kMascaraValor, Absoluto(valor)); }

String TTwoColumnListing::MarcaSinal(Currency valor) { return PegarTextoSinal(Sinal(valor)); }

// Block values keep their own sign in the number and also get the sign text after it.
String TTwoColumnListing::ValorEMarca(Currency valor) {
  return rtl::FormatCurr(kMascaraValor, valor) + PegarTextoSinal(Sinal(valor));
}

// ------------------------------------------------------------ cells

void TTwoColumnListing::ImprimirEvento(int coluna, int codigo, const String& descricao, Currency valor,
                                       int operacao, const String& observacao) {
  // Every cell parameter of the given column is overwritten, so a column never shows the previous
  // entry's text.
  Definir(Coluna("pCodigoEvento", coluna), CodigoEvento(codigo));
  Definir(Coluna("pEvento", coluna),
          config_.estilo == TEstiloDescricao::Alinhada ? Alinhar50(descricao) : descricao);
  if (config_.observacao) Definir(Coluna("pObservacaoEvento", coluna), observacao);
  Definir(Coluna("pEventoTotal", coluna), rtl::FormatCurr(kMascaraValor, valor));
  // A zero amount shows an empty mark instead of the entry's operation sign.
  Definir(Coluna("pOperacaoEvento", coluna), valor == Currency() ? String(" ( )") : PegarTextoSinal(operacao));

  // Without grouping, a row prints only once column 2 is filled. With grouping, a row also prints
  // after column 1 when the next record starts another group. For example, with key CODIGOIMOVEL,
  // an entry of property 71 followed by one of property 72 ends its row. Column 2 is then blanked
  // so the next row starts empty.
  if (config_.chavesGrupo.empty()) {
    if (coluna == 2) Report()->RepPrintSection(kSecaoLinha);
  } else if (coluna == 2 || FimDaLinha()) {
    Report()->RepPrintSection(kSecaoLinha);
    LimparColuna2();
  }
}

// A query that carries VLRALUGUEL must also carry VLRBONIFICADO, VLRMULTA and the three due-date
// columns, because GuardarValores reads all of them.
void TTwoColumnListing::ImprimirEntradaAtual() {
  const TCamposBase& c = *campos_;
  const int codigo = c.codigoEvento->AsInteger();
  const String descricao = c.dsEvento->AsString();
  const Currency valor = c.vlrLanc->AsCurrency();
  const int operacao = c.operacao->AsInteger();
  ImprimirEvento(FColuna, codigo, descricao, valor, operacao,
                 c.observacao ? c.observacao->AsString() : String());
  // The event total takes the amount times the operation, so 150.00 with operation -1 subtracts
  // 150.00. The cell shows VLRLANC as stored, next to the operation's mark.
  TotalizarEvento(codigo, descricao, valor * operacao);
  Report()->CSLShowProgress(FQuery->RecNo(), FQuery->RecordCount());
  if (c.vlrAluguel) GuardarValores();
}

// Blanks every column-2 parameter, including the remark only when remarks print, so a row holding
// one entry shows no leftover text.
void TTwoColumnListing::LimparColuna2() {
  Definir("pCodigoEvento2", "");
  Definir("pEvento2", "");
  Definir("pEventoTotal2", "");
  Definir("pOperacaoEvento2", "");
  if (config_.observacao) Definir("pObservacaoEvento2", "");
}

// Does nothing unless FColuna is 2. In that case column 2 is blanked before the row section
// prints, so the row shows only column 1's entry.
void TTwoColumnListing::FecharLinha() {
  if (FColuna != 2) return;
  LimparColuna2();
  Report()->RepPrintSection(kSecaoLinha);
}

// Looks one record ahead. The result is true when the current record is the last one, or when the
// next record differs in any grouping key. It is always false when there are no keys.
bool TTwoColumnListing::FimDaLinha() const {
  if (config_.chavesGrupo.empty()) return false;
  const std::vector<data::TField*>& chaves = campos_->chaves;
  std::vector<Variant> atuais;
  // The key values are copied before moving, because the field pointers read whichever record the
  // cursor is on.
  for (const data::TField* f : chaves) atuais.push_back(f->Value());
  // The bookmark puts the cursor back, so the caller's loop continues from the same record.
  const data::TBookmark aqui = FQuery->GetBookmark();
  FQuery->Next();
  bool fim = FQuery->Eof();
  for (size_t i = 0; !fim && i < chaves.size(); ++i) fim = !(chaves[i]->Value() == atuais[i]);
  FQuery->GotoBookmark(aqui);
  return fim;
}

// ------------------------------------------------------------ totals

void TTwoColumnListing::IndexarTotalizados() {
  // FindKey and the summary's code order both need this index. It is set only when it differs, so
  // repeated calls leave it as it is.
  if (FDadosTotalizados->GetIndexFieldNames() != "CODIGOEVENTO") FDadosTotalizados->SetIndexFieldNames("CODIGOEVENTO");
}

// Adds a signed amount to the event's running total; for example, event 1 with 100.00 and then
// -30.00 holds 70.00. With grouping keys, the amount also feeds both subtotals.
void TTwoColumnListing::TotalizarEvento(int codigo, const String& descricao, Currency valor) {
  IndexarTotalizados();
  data::TnClientDataSet& t = *FDadosTotalizados;
  if (t.FindKey({codigo})) {
    t.Edit();
    data::TField* total = t.FieldByName("VALOREV");
    total->SetAsCurrency(total->AsCurrency() + valor);
  } else {
    // This is the first entry of this code, so its description is the one kept; later entries
    // change only VALOREV.
    t.Append();
    t.FieldByName("CODIGOEVENTO")->SetAsInteger(codigo);
    t.FieldByName("DESCRICAOEVENTO")->SetAsString(descricao);
    t.FieldByName("VALOREV")->SetAsCurrency(valor);
  }
  t.Post();
  if (!config_.chavesGrupo.empty()) {
    FTotalImovel += valor;
    FTotalProprietario += valor;
  }
}

// There are three layouts. A line without a code pads the description alone. The aligned style
// pads code and description together to 50 characters. Otherwise "0003 - " (for code 3) comes
// before a 50-character description.
void TTwoColumnListing::PreencherTotalizado(const String& descricao, std::optional<int> codigo, Currency valor) {
  String texto;
  if (!codigo)
    texto = Alinhar50(descricao);
  else if (config_.estilo == TEstiloDescricao::Alinhada)
    texto = Alinhar50(CodigoEvento(*codigo) + descricao);
  else
    texto = CodigoEvento(*codigo) + Alinhar50(descricao);
  // The grand-total line shows the sum itself; only event lines add to it.
  if (codigo) FTotalEventos += valor;
  Definir("pTotalizadoDescEvento", texto);
  Definir("pTotalizadoVlrEv", ValorComSinal(valor));
}

void TTwoColumnListing::ImprimirTotalizado(const String& descricao, std::optional<int> codigo, Currency valor) {
  PreencherTotalizado(descricao, codigo, valor);
  Report()->RepPrintSection(config_.secaoLinhaResumo);
}

// Prints the header, one line per event in code order, a separator, and then the grand total.
// FTotalEventos is accumulated by these event lines, so every call after CriarTotalizados adds to
// the same sum.
void TTwoColumnListing::ImprimirResumo() {
  Report()->RepPrintSection(config_.secaoCabecalhoResumo);
  IndexarTotalizados();
  data::TnClientDataSet& t = *FDadosTotalizados;
  data::TField* codigo = t.FieldByName("CODIGOEVENTO");
  data::TField* descricao = t.FieldByName("DESCRICAOEVENTO");
  data::TField* valor = t.FieldByName("VALOREV");
  for (t.First(); !t.Eof(); t.Next())
    ImprimirTotalizado(descricao->AsString(), codigo->AsInteger(), valor->AsCurrency());
  ImprimirSeparadorResumo();
  ImprimirTotalizado(config_.descricaoTotalGeral, std::nullopt, FTotalEventos);
}

// Section 11 shows the property subtotal as a magnitude plus a sign mark. The sum grows in
// TotalizarEvento only when grouping keys are set.
void TTwoColumnListing::ImprimirSubtotalImovel() {
  Definir("pTotalEventoImovel", ValorAbsoluto(FTotalImovel));
  Definir("pOperacaoSubTotal", MarcaSinal(FTotalImovel));
  Report()->RepPrintSection(11);
}

void TTwoColumnListing::ImprimirSubtotalProprietario() {
  Definir("pTotalEventoProprietario", ValorAbsoluto(FTotalProprietario));
  Definir("pOperacaoTotal", MarcaSinal(FTotalProprietario));
  Report()->RepPrintSection(13);
}

// ------------------------------------------------------------ block

void TTwoColumnListing::GuardarValores() {
  // Keeps the current record's rent block so that ImprimirValores can print it after the cursor
  // has moved on; each call overwrites the previous values.
  const TCamposBase& c = *campos_;
  bloco_.bonificado = c.vlrBonificado->AsCurrency();
  bloco_.aluguel = c.vlrAluguel->AsCurrency();
  bloco_.multa = c.vlrMulta->AsCurrency();
  bloco_.dtBonif = c.dtVencBonif->AsString();
  bloco_.dtVencimento = c.dtVencimento->AsString();
  bloco_.dtMulta = c.dtVencMult->AsString();
}

// Each date is paired with its value: the bonus date with the bonified value, the due date with
// the rent, and the fine date with the fine.
void TTwoColumnListing::ImprimirValores() {
  Definir("DtCBonifc", bloco_.dtBonif);
  Definir("pValorCBonif", ValorEMarca(bloco_.bonificado));
  Definir("DtSBonifc", bloco_.dtVencimento);
  Definir("pValorSBonif", ValorEMarca(bloco_.aluguel));
  Definir("DtCMulta", bloco_.dtMulta);
  Definir("pValorCMulta", ValorEMarca(bloco_.multa));
  Report()->RepPrintSection(kSecaoBloco);
}

// ------------------------------------------------------------ sort

void TTwoColumnListing::PrepararImpressao() {
  // The table is sorted first, then fields and totals are set up on it, and printing starts in
  // column 1.
  OrdenarDados();
  MapearCamposBase();
  CriarTotalizados();
  FColuna = 1;
}

void TTwoColumnListing::LerOrdenacao() {
  std::vector<int> opcoes;
  // The options run from 1 to the number of configured orders. 0 is passed as the default, and
  // OrdenarDados treats it as keeping the current order.
  for (size_t k = 1; k <= config_.ordens.size(); ++k) opcoes.push_back(int(k));
  FOrdenar = ParametroOpcao(*this, "pOrdenar", opcoes, 0);
}

void TTwoColumnListing::OrdenarDados() {
  const int opcao = FOrdenar;
  // An option outside 1..ordens.size() leaves the order unchanged; option 2, for example, uses
  // ordens[1].
  if (opcao < 1 || size_t(opcao) > config_.ordens.size()) return;
  data::TnClientDataSet& tabela = Tabela();
  const String campos = config_.ordens[size_t(opcao - 1)];
  if (tabela.GetIndexFieldNames() != campos) tabela.SetIndexFieldNames(campos);
}

}  // namespace reports

// ------------------------------------------------------------ forecasts

namespace reports {

TForecastListing::TForecastListing(engine::TnrwReport* AReport, TConfigDuasColunas config)
    : TTwoColumnListing(AReport, std::move(config)) {}

TForecastListing::~TForecastListing() { FDPGerarRecibo.reset(); }

void TForecastListing::MapearCampos() {
  ixNOMEPROP = Indice("NOMEPROP");
  ixCODIGORECIBO = Indice("CODIGORECIBO");
  ixDTREPASSE = Indice("DTREPASSE");
  ixCODIGOIMOVEL = Indice("CODIGOIMOVEL");
  ixCODIGOEVENTO = Indice("CODIGOEVENTO");
  ixDSEVENTO = Indice("DSEVENTO");
  ixVLRLANC = Indice("VLRLANC");
  ixSEQ = Indice("SEQ");
  ixOPERACAO = Indice("OPERACAO");
  ixDTREAJUST = Indice("DTREAJUST");
  ixDSINDICEREAJUST = Indice("DSINDICEREAJUST");
  ixPERIODOREAJUST = Indice("PERIODOREAJUST");
  ixCODIGOESCRIT = Indice("CODIGOESCRIT");
  ixVLRALUGUEL = Indice("VLRALUGUEL");
  ixVLRBONIFICADO = Indice("VLRBONIFICADO");
  ixVLRMULTA = Indice("VLRMULTA");
  ixDTVENCIMENTO = Indice("DTVENCIMENTO");
  ixDTVENCMULT = Indice("DTVENCMULT");
  ixDTVENCBONIF = Indice("DTVENCBONIF");
  ixTIPOPESSOA = Indice("TIPOPESSOA");
  ixNomeInqui = Indice("NOMEINQUI");
  ixCODIGOINQUI = Indice("CODIGOINQUI");
  ixCODIGOPROP = Indice("CODIGOPROP");
  ixENDERECO = Indice("ENDERECO");
  ixQUANTIDADEPROP = Indice("QUANTIDADEPROP");
}

void TForecastListing::LerEscritorio() { FCodigoEscrit = ParametroInteiro(*this, "pCodigoEscrit", 0); }

// Loaded once so that DescricaoEvento can resolve codes locally; an unknown code gives an empty
// description.
void TForecastListing::CarregarEventos() {
  FDadosEvento = data::ExecutarSQL("SELECT CODIGOEVENTO, DSEVENTO FROM EVENTO", nullptr, true, false, 10);
}

String TForecastListing::DescricaoEvento(int codigo) {
  auto& eventos = static_cast<data::TnClientDataSet&>(*FDadosEvento);
  if (eventos.GetIndexFieldNames() != "CODIGOEVENTO") eventos.SetIndexFieldNames("CODIGOEVENTO");
  return eventos.FindKey({codigo}) ? eventos.FieldByName("DSEVENTO")->AsString() : String();
}

// Generates receipts for the office and for the properties in pCodigoImovel, starting at inicio.
// With porMes, the generator is emptied before each month and after the last one, so the callback
// sees only that month's receipts. Without porMes, the receipts of all months stay in the
// generator.
void TForecastListing::GerarRecibos(rtl::TDateTime inicio, int meses, const std::function<void()>& porMes) {
  // The generator is created once and reused across calls.
  if (!FDPGerarRecibo) FDPGerarRecibo = std::make_unique<domain::TArdelDPGerarRecibo>(true);
  FDPGerarRecibo->SetCodigoEscritorio(FCodigoEscrit);
  FDPGerarRecibo->SetImoveis(rtl::Trim(Report()->GetParams()->GetValues("pCodigoImovel")));
  FDPGerarRecibo->LimparRecibos();
  // Only the months that can hold a receipt item are generated: the others
  // would give nothing.
  domain::ParaCadaMesComRecibos(FCodigoEscrit, inicio, meses, [&](rtl::TDateTime mes) {
    if (porMes) FDPGerarRecibo->LimparRecibos();
    FDPGerarRecibo->SetCompetencia(mes);
    FDPGerarRecibo->GerarRecibo();
    if (porMes) porMes();
  });
  if (porMes) FDPGerarRecibo->LimparRecibos();
}

void TForecastListing::CriarTabela(TTabelaPrevisao forma) {
  using data::TFieldType;
  // The tenant form puts a 140-character ENDERECO right after CODIGOIMOVEL and adds COMPETENCIA
  // and ANOMES. The other form puts a 100-character ENDERECO after TIPOPESSOA, so the two tables
  // differ in column order as well as in width.
  const bool inquilino = forma == TTabelaPrevisao::Inquilino;
  auto tabela = std::make_unique<data::TnClientDataSet>();
  auto& d = tabela->FieldDefs();
  d.Add("CODIGOPROP", TFieldType::ftInteger);
  d.Add("NOMEPROP", TFieldType::ftString, 100);
  d.Add("SEQ", TFieldType::ftInteger);
  d.Add("CODIGOINQUI", TFieldType::ftInteger);
  d.Add("NOMEINQUI", TFieldType::ftString, 100);
  d.Add("CODIGORECIBO", TFieldType::ftInteger);
  d.Add("DTREPASSE", TFieldType::ftString, 20);
  d.Add("CODIGOESCRIT", TFieldType::ftInteger);
  d.Add("CODIGOIMOVEL", TFieldType::ftInteger);
  if (inquilino) d.Add("ENDERECO", TFieldType::ftString, 140);
  d.Add("CODIGOEVENTO", TFieldType::ftInteger);
  d.Add("DSEVENTO", TFieldType::ftString, 100);
  d.Add("VLRLANC", TFieldType::ftCurrency);
  d.Add("OPERACAO", TFieldType::ftString, 2);
  d.Add("DTREAJUST", TFieldType::ftString, 20);
  d.Add("DSINDICEREAJUST", TFieldType::ftString, 100);
  d.Add("PERIODOREAJUST", TFieldType::ftInteger);
  d.Add("VLRALUGUEL", TFieldType::ftCurrency);
  d.Add("VLRBONIFICADO", TFieldType::ftCurrency);
  d.Add("VLRMULTA", TFieldType::ftCurrency);
  d.Add("DTVENCIMENTO", TFieldType::ftString, 20);
  d.Add("DTVENCMULT", TFieldType::ftString, 20);
  d.Add("DTVENCBONIF", TFieldType::ftString, 20);
  if (inquilino) {
    d.Add("COMPETENCIA", TFieldType::ftString, 20);
    d.Add("ANOMES", TFieldType::ftString, 6);
  }
  d.Add("TIPOPESSOA", TFieldType::ftInteger);
  if (!inquilino) d.Add("ENDERECO", TFieldType::ftString, 100);
  d.Add("QUANTIDADEPROP", TFieldType::ftString, 4);
  tabela->CreateDataSet();
  tabela->EmptyDataSet();
  // Once FQuery is replaced, Tabela() returns this table.
  FQuery = std::move(tabela);
}

void TForecastListing::CarregarContratos(const char* sql) {
  FDadosContratoLocacao = data::ExecutarSQL(sql, {FCodigoEscrit}, true, false, -1);
  auto& contratos = static_cast<data::TnClientDataSet&>(*FDadosContratoLocacao);
  // The two-field index lets CarregarContrato find a contract by property code and contract code.
  contratos.SetIndexFieldNames("CODIGOIMOVEL;CODIGOCONTRATO");
  // Forgets any earlier lookup, so DadoContrato returns empty text until CarregarContrato finds a
  // contract.
  FContratoEncontrado = false;
}

void TForecastListing::CarregarDonos(const char* sql) {
  // Any previous owners query is destroyed before it is replaced.
  data::DestruirSQL(FDonosContrato);
  FDonosContrato = data::ExecutarSQL(sql, {FCodigoEscrit}, true, false, -1);
  static_cast<data::TnClientDataSet&>(*FDonosContrato).SetIndexFieldNames("CODIGOIMOVEL;CODIGOCONTRATO");
  FContratoEncontrado = false;
}

void TForecastListing::CarregarContrato(int imovel, int contrato) {
  auto& contratos = static_cast<data::TnClientDataSet&>(*FDadosContratoLocacao);
  // The contract counts as found only if it exists and, when owner data is loaded, the owners
  // query also has the same key.
  FContratoEncontrado = contratos.FindKey({imovel, contrato});
  if (FContratoEncontrado && FDonosContrato)
    FContratoEncontrado = static_cast<data::TnClientDataSet&>(*FDonosContrato).FindKey({imovel, contrato});
}

String TForecastListing::DadoContrato(const char* nome) const {
  if (!FContratoEncontrado) return String();
  // A column present in the owners query wins over the contract's column; otherwise the contract
  // query must have it.
  if (FDonosContrato) {
    if (data::TField* campo = FDonosContrato->FindField(nome)) return campo->AsString();
  }
  return FDadosContratoLocacao->FieldByName(nome)->AsString();
}

void TForecastListing::LiberarConsultas() {
  data::DestruirSQL(FDonosContrato);
  data::DestruirSQL(FDadosContratoLocacao);
  data::DestruirSQL(FDadosEvento);
}

String TForecastListing::TextoData(rtl::TDateTime data) {
  // A default date becomes empty text instead of a printed date.
  return data == rtl::TDateTime() ? String() : rtl::DateTimeToStr(data);
}

bool TForecastListing::Selecionado(const data::TInclusionList& selecao, int codigo) {
  // An empty selection means every code is selected.
  return selecao.Empty() || data::CheckInInclusion(codigo, selecao);
}

// Writes into the table's current record without appending or posting it. Contract-based texts
// stay empty unless CarregarContrato found the contract.
void TForecastListing::PreencherLinha(const domain::TRecibo& recibo, const domain::TReciboItem& item) {
  const domain::TImovel& imovel = recibo.Imovel();
  const domain::TContrato* contrato = imovel.getContrato();
  data::TnClientDataSet& t = Tabela();
  auto campo = [&](const char* nome) { return t.FieldByName(nome); };
  auto texto = [&](const char* nome) { campo(nome)->SetAsString(DadoContrato(nome)); };
  campo("TIPOPESSOA")->SetAsInteger(domain::THelperEnumInt::TTipoGrupoPessoa(item.TipoGrupoPessoa));
  // A property without a contract gets tenant code 0 and an empty tenant name.
  campo("CODIGOINQUI")->SetAsInteger(contrato ? contrato->CodigoInquilino : 0);
  campo("NOMEINQUI")->SetAsString(contrato ? contrato->NomeInquilino : String());
  texto("DTREAJUST");
  texto("DSINDICEREAJUST");
  texto("QUANTIDADEPROP");
  texto("ENDERECO");
  // A contract value that is missing or not a number becomes 0.
  campo("SEQ")->SetAsInteger(rtl::StrToIntDef(DadoContrato("CODIGOCONTRATOLOCACAO"), 0));
  campo("PERIODOREAJUST")->SetAsInteger(rtl::StrToIntDef(DadoContrato("PERIODOREAJUST"), 0));
  campo("CODIGOESCRIT")->SetAsInteger(imovel.CodigoEscrit);
  campo("CODIGOIMOVEL")->SetAsInteger(imovel.CodigoImovel);
  campo("VLRALUGUEL")->SetAsCurrency(recibo.getValorAluguel());
  campo("VLRBONIFICADO")->SetAsCurrency(recibo.getValorBonificado());
  campo("VLRMULTA")->SetAsCurrency(recibo.getValorMulta());
  campo("DTVENCIMENTO")->SetAsString(TextoData(recibo.getDataVencimento()));
  campo("DTVENCMULT")->SetAsString(TextoData(recibo.getDataVencimentoMulta()));
  campo("DTVENCBONIF")->SetAsString(TextoData(recibo.getDataVencimentoBonificado()));
  campo("CODIGOEVENTO")->SetAsInteger(item.CodigoEvento);
  campo("DSEVENTO")->SetAsString(DescricaoEvento(item.CodigoEvento));
  campo("VLRLANC")->SetAsCurrency(item.Valor);
  campo("OPERACAO")->SetAsInteger(domain::THelperEnumInt::TOperacao(item.Operacao));
}

}  // namespace reports
