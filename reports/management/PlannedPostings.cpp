// Planned postings: the office's scheduled postings in force at the first or
// at the last accrual month of a window, one block each (a tenant posting
// with its tenant, payout, vacancy and difference events, or an owner
// posting with its owner event and two yes/no options), followed by the
// per-event totals of the tenant postings and of the owner postings, each
// with a signed grand total.
#include <memory>

#include "data/client_dataset.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/settlement_lists.h"

namespace {

using rtl::Currency;
using rtl::String;
using rtl::TDateTime;
using rtl::Variant;

// Side name that gravarTotalEvento compares against to pick the tenant total column; any other
// side text, this owner name included, goes to the owner column.
constexpr const char* kLadoInquilino = "Inquilino";
constexpr const char* kLadoProprietario = "Proprietario";

// Sign text of an event from its tenant and owner signs: a sign on one side
// alone, or the same sign on both, gives "+" or "-"; opposite or unequal
// signs, or none, give "".
String formatOperacao(int inquilino, int proprietario) {
  // Only reached with a nonzero sign: a positive one shows "+", a negative one "-".
  const auto marca = [](int sinal) { return String(sinal > 0 ? "+" : "-"); };
  if (proprietario == 0) return inquilino == 0 ? String() : marca(inquilino);
  if (inquilino == 0) return marca(proprietario);
  // Worked cases: (1, 0) gives "+", (0, -1) gives "-", (1, 1) gives "+", while (1, -1) and (2, 1)
  // fall through to the empty text.
  if (inquilino == proprietario) return marca(inquilino);
  return String();
}

// Only 1 shows "Sim"; 0 and every other value show "Não".
String formatSimNao(int valor) { return valor == 1 ? "Sim" : "Não"; }

// Left-justifies to a width of ten by padding with blanks on the right; text already ten or more
// characters long is left as it is.
String Preencher10(const String& texto) { return rtl::Format("%-10s", {texto}); }

// Zero-pads to five digits, so 42 becomes "00042".
String Codigo5(int codigo) { return rtl::FormatFloat("00000", codigo); }

// An event as the block shows it: "00000" code, a blank, its description.
String DescreverEvento(const data::TField* codigo, const data::TField* descricao) {
  // Code 7 with description "Rent" gives "00007 Rent", exactly ten characters, so no padding is
  // added.
  return Preencher10(Codigo5(codigo->AsInteger()) + " " + descricao->AsString());
}

// Lists the scheduled postings one block at a time, adding each posting's value to a per-event
// table, then prints the tenant and owner summaries from that table.
class TPlannedPostings : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  // Runs the steps in a fixed order: parameters, validation, query, totals table, field lookups,
  // sort, then one block per row and the two summaries.
  void ImprimirInterno() override;

 private:
  void CarregarParametros();
  void ValidarDados();
  void carregarDadosSQL();
  void criarTabelaTotalEvento();
  void carregarEventosTabela();
  void passarIndiceFDados();
  void ordenar();
  void imprimirD0();
  void setLabelEvento(bool inquilino);
  void setLabelValorEvento();
  void gravarTotalEvento(int codigoEvento, const String& lado, Currency valor);
  void imprimirResumo(int secaoTitulo, const char* campoTotal);
  void imprimirD2() { imprimirResumo(9, "VALORTOTALINQ"); }
  void imprimirD4() { imprimirResumo(12, "VALORTOTALPROP"); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }
  bool PostagemInquilino() const;

  // Query result, released by the TLiberarSQL guard in ImprimirInterno on every way out of the
  // run.
  data::TDataSetPtr FDados;
  // One row per catalogue event, holding the summed posting values per side; it is rebuilt for
  // each run and emptied when the run ends.
  std::unique_ptr<data::TnClientDataSet> FTotalEvento;
  TDateTime FCompetInicial;
  int FCodigoEscrit = 0;
  int FOrdenar = 0;  // 0: the statement's order
  TDateTime FCompetFinal;

  // Cached columns of FDados; they are set by passarIndiceFDados and are read for whichever row is
  // current.
  data::TField* ixCODIGOESCRIT = nullptr;
  data::TField* ixCODIGOIMOVEL = nullptr;
  data::TField* ixSEQ = nullptr;
  data::TField* ixLCTOINQUILINO = nullptr;
  data::TField* ixEVINQUILINO = nullptr;
  data::TField* ixEVREPASSE = nullptr;
  data::TField* ixEVIMOVELVAGO = nullptr;
  data::TField* ixEVDIFERENCA = nullptr;
  data::TField* ixCALCPORP = nullptr;
  data::TField* ixDTINICIO = nullptr;
  data::TField* ixDTFIM = nullptr;
  data::TField* ixDTLANCAMENTO = nullptr;
  data::TField* ixNOMEPROP = nullptr;
  data::TField* ixENDERECO = nullptr;
  data::TField* ixOPERACAOINQI = nullptr;
  data::TField* ixDSEVENTOINQUI = nullptr;
  data::TField* ixOPERACAOPROP = nullptr;
  data::TField* ixDSEVENTOPROP = nullptr;
  data::TField* ixEVPROPRIETARIO = nullptr;
  data::TField* ixDSEVREPASSE = nullptr;
  data::TField* ixDSEVIMOVELVAGO = nullptr;
  data::TField* ixDSEVDIFERENCA = nullptr;
  data::TField* ixLCTOVAGO = nullptr;
  data::TField* ixOPEVREPASSEINQ = nullptr;
  data::TField* ixOPEVREPASSEPROP = nullptr;
  data::TField* ixOPIMOVELVAGOINQ = nullptr;
  data::TField* ixOPEIMOVELVAGOPROP = nullptr;
  data::TField* ixOPEVDIFERENCAINQ = nullptr;
  data::TField* ixOPEVDIFERENCAPROP = nullptr;
  data::TField* ixVLREVENTO = nullptr;
  data::TField* ixPERIODICIDADE = nullptr;
  data::TField* ixOBS = nullptr;
  data::TField* ixCODIGOPROP = nullptr;
};

void TPlannedPostings::ImprimirInterno() {
  reports::TLiberarSQL liberarDados(FDados);
  // The totals go with the run, whatever ends it.
  struct TLiberarTotais {
    std::unique_ptr<data::TnClientDataSet>& t;
    ~TLiberarTotais() { t.reset(); }
  } liberarTotais{FTotalEvento};

  // Parameters are read and validated before any query, so a bad window stops the run before
  // anything prints.
  CarregarParametros();
  ValidarDados();
  carregarDadosSQL();
  // An empty result ends the run before the totals table exists, so neither summary prints.
  if (FDados->IsEmpty()) return;

  // The totals table must be filled with every event before the loop, because imprimirD0 adds each
  // posting into its event's row.
  criarTabelaTotalEvento();
  carregarEventosTabela();
  // Field pointers are resolved before sorting and before the loop, which reads every row through
  // them.
  passarIndiceFDados();
  reports::CarregarNomeEmpresa(*this);
  SetValues("pDataCompetencia", reports::TextoPeriodo(FCompetInicial, FCompetFinal));
  // The row count only feeds the progress display, and the sort does not change it.
  const int total = FDados->RecordCount();
  ordenar();
  int contador = 0;
  // First goes to the first row of the index that ordenar just set.
  for (FDados->First(); !FDados->Eof(); FDados->Next()) {
    imprimirD0();
    Report()->CSLShowProgress(++contador, total);
  }
  // The summaries print after every block, so the per-event totals are complete; each one reads
  // its own side's column.
  imprimirD2();
  imprimirD4();
}

// Every parameter is checked before any statement runs.
void TPlannedPostings::CarregarParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetInicial = reports::ParametroData(*this, "pCompetInicial");
  FCompetFinal = reports::ParametroData(*this, "pCompetFinal");
  reports::ParametroSelecao(*this, "pCodigoImovel");
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {1, 2, 3, 4, 5}, 0);
}

void TPlannedPostings::ValidarDados() { reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal); }

// Office and window are bound; the property selection reaches the
// statement only as the integers FilterInterval parsed. The owner is the
// property's one owner (reports::SqlProprietarioUnico) on the posting's
// first day in the window (the window's first day when the posting was in
// force then, else the posting's start): the owner of that day, never
// one whose link had ended while the property had a current owner.
void TPlannedPostings::carregarDadosSQL() {
  const int codigoEscrit = FCodigoEscrit;
  String filtroImovel;
  // A blank or whitespace-only selection adds no property filter at all.
  if (!rtl::Trim(Report()->GetParams()->GetValues("pCodigoImovel")).empty())
    filtroImovel = reports::FiltroSelecao("T1.CODIGOIMOVEL", RepParam("pCodigoImovel"));
  // The five EVENTO joins resolve one role each: tenant, owner, payout, vacancy and difference. A
  // posting is kept when it is in force at the first month or at the last: one running from
  // February to April, with a window from January to June, is in force at neither end and is not
  // selected.
  const String sql =
      "SELECT T1.CODIGOESCRIT, T1.CODIGOIMOVEL, T1.SEQ, T1.LCTOINQUILINO, T1.EVINQUILINO, T1.EVREPASSE, "
      "T1.EVIMOVELVAGO, T1.EVDIFERENCA, T1.EVPROPRIETARIO, T1.CALCPORP, T1.LCTOVAGO, T1.DTINICIO, T1.DTFIM, "
      "T1.DTLANCAMENTO, T1.VLREVENTO, T1.PERIODICIDADE, T1.OBS, "
      "T4.CODIGOPESSOAFIN AS CODIGOPROP, T4.NOME AS NOMEPROP, "
      "T6.INQUILINO AS OPERACAOINQI, T6.DSEVENTO AS DSEVENTOINQUI, "
      "T7.PROPRIETARIO AS OPERACAOPROP, T7.DSEVENTO AS DSEVENTOPROP, "
      "T8.DSEVENTO AS DSEVREPASSE, T8.INQUILINO AS OPEVREPASSEINQ, T8.PROPRIETARIO AS OPEVREPASSEPROP, "
      "T9.DSEVENTO AS DSEVIMOVELVAGO, T9.INQUILINO AS OPIMOVELVAGOINQ, T9.PROPRIETARIO AS OPEIMOVELVAGOPROP, "
      "T10.DSEVENTO AS DSEVDIFERENCA, T10.INQUILINO AS OPEVDIFERENCAINQ, T10.PROPRIETARIO AS OPEVDIFERENCAPROP, "
      + reports::SqlEnderecoImovel("T5", "T2") +
      " FROM LCTOPROGRAMADO T1 "
      "JOIN IMOVEL T2 ON T1.CODIGOESCRIT = T2.CODIGOESCRIT AND T1.CODIGOIMOVEL = T2.CODIGOIMOVEL "
      "JOIN IMOVELPESSOA T3 ON T1.CODIGOESCRIT = T3.CODIGOESCRIT AND T1.CODIGOIMOVEL = T3.CODIGOIMOVEL "
      "AND T3.TIPOVINCULO = 1 "
      "JOIN PESSOAFINANCEIRO T4 ON T3.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN "
      "LEFT JOIN VENDERECO T5 ON T2.CODIGOENDERECO = T5.CODIGOENDERECO "
      "LEFT JOIN EVENTO T6 ON T1.EVINQUILINO = T6.CODIGOEVENTO "
      "LEFT JOIN EVENTO T7 ON T1.EVPROPRIETARIO = T7.CODIGOEVENTO "
      "LEFT JOIN EVENTO T8 ON T1.EVREPASSE = T8.CODIGOEVENTO "
      "LEFT JOIN EVENTO T9 ON T1.EVIMOVELVAGO = T9.CODIGOEVENTO "
      "LEFT JOIN EVENTO T10 ON T1.EVDIFERENCA = T10.CODIGOEVENTO "
      "WHERE " +
      reports::SqlProprietarioUnico("T3", "T1",
                                    reports::TDataVinculo::Coluna(
                                        "MAXVALUE(T1.DTINICIO, " + reports::TDataVinculo::Em(FCompetInicial).Sql() + ")")) +
      " AND T1.CODIGOESCRIT = :pCodigoEscrit "
      // A posting without an end date is open: both generators post it
      // every month from its start.
      "AND ((T1.DTINICIO <= :pCompetInicial AND (T1.DTFIM IS NULL OR T1.DTFIM >= :pCompetInicial)) "
      "OR (T1.DTINICIO <= :pCompetFinal AND (T1.DTFIM IS NULL OR T1.DTFIM >= :pCompetFinal)))" +
      filtroImovel;
  FDados = data::ExecutarSQL(sql, {codigoEscrit, FCompetInicial, FCompetFinal}, true, false, 10);
  FDados->Last();
}

void TPlannedPostings::criarTabelaTotalEvento() {
  // Replaces any table left from an earlier run with a fresh, empty one.
  FTotalEvento = std::make_unique<data::TnClientDataSet>();
  data::TFieldDefs& defs = FTotalEvento->FieldDefs();
  defs.Add("CODIGOEVENTO", data::TFieldType::ftInteger);
  defs.Add("DSEVENTO", data::TFieldType::ftString, 50);
  defs.Add("INQUILINO", data::TFieldType::ftInteger);
  defs.Add("PROPRIETARIO", data::TFieldType::ftInteger);
  // The two total columns are not filled by carregarEventosTabela; only gravarTotalEvento writes
  // them.
  defs.Add("VALORTOTALPROP", data::TFieldType::ftCurrency);
  defs.Add("VALORTOTALINQ", data::TFieldType::ftCurrency);
  FTotalEvento->CreateDataSet();
}

void TPlannedPostings::carregarEventosTabela() {
  // Loads the whole event catalogue with no filter, so any event a posting names can find its row.
  data::TDataSetPtr eventos =
      data::ExecutarSQL("SELECT CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO FROM EVENTO", nullptr, true, false, 10);
  // Releases the catalogue query however the loop ends.
  reports::TLiberarSQL liberar(eventos);
  for (eventos->First(); !eventos->Eof(); eventos->Next()) {
    FTotalEvento->Append();
    // Copies the four catalogue columns by name; the total columns are left for gravarTotalEvento.
    for (const char* campo : {"CODIGOEVENTO", "DSEVENTO", "INQUILINO", "PROPRIETARIO"})
      FTotalEvento->FieldByName(campo)->SetValue(eventos->FieldByName(campo)->Value());
    FTotalEvento->Post();
  }
}

void TPlannedPostings::passarIndiceFDados() {
  // Resolves each column once by name so that the per-row reads skip the name lookup; this must
  // run after carregarDadosSQL has produced FDados.
  const data::TDataSet& ds = *FDados;
  ixCODIGOESCRIT = ds.FieldByName("CODIGOESCRIT");
  ixCODIGOIMOVEL = ds.FieldByName("CODIGOIMOVEL");
  ixSEQ = ds.FieldByName("SEQ");
  ixLCTOINQUILINO = ds.FieldByName("LCTOINQUILINO");
  ixEVINQUILINO = ds.FieldByName("EVINQUILINO");
  ixEVREPASSE = ds.FieldByName("EVREPASSE");
  ixEVIMOVELVAGO = ds.FieldByName("EVIMOVELVAGO");
  ixEVDIFERENCA = ds.FieldByName("EVDIFERENCA");
  ixCALCPORP = ds.FieldByName("CALCPORP");
  ixDTINICIO = ds.FieldByName("DTINICIO");
  ixDTFIM = ds.FieldByName("DTFIM");
  ixDTLANCAMENTO = ds.FieldByName("DTLANCAMENTO");
  ixNOMEPROP = ds.FieldByName("NOMEPROP");
  ixENDERECO = ds.FieldByName("ENDERECO");
  ixOPERACAOINQI = ds.FieldByName("OPERACAOINQI");
  ixDSEVENTOINQUI = ds.FieldByName("DSEVENTOINQUI");
  ixOPERACAOPROP = ds.FieldByName("OPERACAOPROP");
  ixDSEVENTOPROP = ds.FieldByName("DSEVENTOPROP");
  ixEVPROPRIETARIO = ds.FieldByName("EVPROPRIETARIO");
  ixDSEVREPASSE = ds.FieldByName("DSEVREPASSE");
  ixDSEVIMOVELVAGO = ds.FieldByName("DSEVIMOVELVAGO");
  ixDSEVDIFERENCA = ds.FieldByName("DSEVDIFERENCA");
  ixLCTOVAGO = ds.FieldByName("LCTOVAGO");
  ixOPEVREPASSEINQ = ds.FieldByName("OPEVREPASSEINQ");
  ixOPEVREPASSEPROP = ds.FieldByName("OPEVREPASSEPROP");
  ixOPIMOVELVAGOINQ = ds.FieldByName("OPIMOVELVAGOINQ");
  ixOPEIMOVELVAGOPROP = ds.FieldByName("OPEIMOVELVAGOPROP");
  ixOPEVDIFERENCAINQ = ds.FieldByName("OPEVDIFERENCAINQ");
  ixOPEVDIFERENCAPROP = ds.FieldByName("OPEVDIFERENCAPROP");
  ixVLREVENTO = ds.FieldByName("VLREVENTO");
  ixPERIODICIDADE = ds.FieldByName("PERIODICIDADE");
  ixOBS = ds.FieldByName("OBS");
  ixCODIGOPROP = ds.FieldByName("CODIGOPROP");
}

// pOrdenar: blank keeps the statement's order; 1 owner code, 2 owner name,
// 3 property, 4 address, 5 start date (FOrdenar; 0 keeps the order).
void TPlannedPostings::ordenar() {
  // Indexed by FOrdenar - 1: option 2 sorts by "NOMEPROP;CODIGOPROP;", and option 4 sorts by
  // address, then property.
  static const char* const kIndices[] = {"CODIGOPROP", "NOMEPROP;CODIGOPROP;", "CODIGOIMOVEL",
                                         "ENDERECO;CODIGOIMOVEL;", "DTINICIO"};
  const int opcao = FOrdenar;
  // 0, or any value outside 1 to 5, keeps the row order the query returned.
  if (opcao < 1 || opcao > 5) return;
  // Only the client dataset can take an index, so any other result type stops the run instead of
  // printing in the wrong order.
  auto* dados = dynamic_cast<data::TnClientDataSet*>(FDados.get());
  if (!dados) throw rtl::Exception("O resultado da consulta não é um TnClientDataSet.");
  dados->SetIndexFieldNames(kIndices[opcao - 1]);
}

bool TPlannedPostings::PostagemInquilino() const {
  // A posting is the tenant's only when the flag's text equals the enum's Sim text; any other
  // value makes it an owner posting.
  return ixLCTOINQUILINO->AsString() == domain::THelperEnumStr::TDicSimNao(domain::TDicSimNao::Sim);
}

void TPlannedPostings::imprimirD0() {
  // Labels and values both follow this one flag, so the two always describe the same side.
  const bool inquilino = PostagemInquilino();
  setLabelEvento(inquilino);
  setLabelValorEvento();
  SetValues("pImovel", rtl::Format("%-50s", {Codigo5(ixCODIGOIMOVEL->AsInteger()) + " - " + ixENDERECO->AsString()}));
  SetValues("pProprietario", rtl::Format("%-50s", {ixCODIGOPROP->AsString() + " - " + ixNOMEPROP->AsString()}));

  // The main operation pairs the tenant sign of the tenant event with the owner sign of the owner
  // event, for either kind of posting: signs 1 and 0 give "+".
  SetValues("pOperacao1", formatOperacao(ixOPERACAOINQI->AsInteger(), ixOPERACAOPROP->AsInteger()));
  if (inquilino) {
    SetValues("pDescricaoEvento1", DescreverEvento(ixEVINQUILINO, ixDSEVENTOINQUI));
    SetValues("pDescricaoEvento2", DescreverEvento(ixEVREPASSE, ixDSEVREPASSE));
    SetValues("pDescricaoEvento3", DescreverEvento(ixEVIMOVELVAGO, ixDSEVIMOVELVAGO));
    // The proportional-calculation flag shows "Sim" only when it is 1.
    SetValues("pDescricaoEvento4", Preencher10(formatSimNao(ixCALCPORP->AsInteger())));
    SetValues("pDescricaoEvento5", DescreverEvento(ixEVDIFERENCA, ixDSEVDIFERENCA));
    SetValues("pOperacao2", formatOperacao(ixOPEVREPASSEINQ->AsInteger(), ixOPEVREPASSEPROP->AsInteger()));
    SetValues("pOperacao3", formatOperacao(ixOPIMOVELVAGOINQ->AsInteger(), ixOPEIMOVELVAGOPROP->AsInteger()));
    SetValues("pOperacao5", formatOperacao(ixOPEVDIFERENCAINQ->AsInteger(), ixOPEVDIFERENCAPROP->AsInteger()));
  } else {
    SetValues("pDescricaoEvento1", DescreverEvento(ixEVPROPRIETARIO, ixDSEVENTOPROP));
    SetValues("pDescricaoEvento2", Preencher10(formatSimNao(ixCALCPORP->AsInteger())));
    SetValues("pDescricaoEvento3", Preencher10(formatSimNao(ixLCTOVAGO->AsInteger())));
    // Owner blocks clear the fourth and fifth rows and the extra operations, so values that a
    // previous tenant block set in the shared parameters do not print again.
    SetValues("pDescricaoEvento4", "");
    SetValues("pDescricaoEvento5", "");
    SetValues("pOperacao2", "");
    SetValues("pOperacao3", "");
    SetValues("pOperacao5", "");
  }
  SetValues("pPeriodo", Preencher10(ixDTINICIO->AsString() + " a " + ixDTFIM->AsString()));
  SetValues("pValor", rtl::FormatCurr("#,##0.00", ixVLREVENTO->AsCurrency()));
  SetValues("pPeriodicidade", domain::DescricaoPeriodicidade(ixPERIODICIDADE->AsInteger()));
  SetValues("pDescricao", Preencher10(ixOBS->AsString()));

  // Only the tenant event, or only the owner event, is summed, each with the full posting value;
  // the payout, vacancy and difference events are shown but never totalled.
  if (inquilino) {
    if (!ixEVINQUILINO->IsNull())
      gravarTotalEvento(ixEVINQUILINO->AsInteger(), kLadoInquilino, ixVLREVENTO->AsCurrency());
  } else if (!ixEVPROPRIETARIO->IsNull()) {
    gravarTotalEvento(ixEVPROPRIETARIO->AsInteger(), kLadoProprietario, ixVLREVENTO->AsCurrency());
  }
  // The block band prints only after every one of its parameters has been set for this row.
  Report()->RepPrintSection(8);
}

void TPlannedPostings::setLabelEvento(bool inquilino) {
  if (inquilino) {
    // The tenant layout uses five label rows; the owner layout below uses three and blanks the
    // other two.
    SetValues("pLDescricaoEvento1", "Evento Inquilino.............:");
    SetValues("pLDescricaoEvento2", "Evento Repasse...............:");
    SetValues("pLDescricaoEvento3", "Evento Imóvel Vago.......:");
    SetValues("pLDescricaoEvento4", "Calc. Proporcional? (S/N):");
    SetValues("pLDescricaoEvento5", "Evento Diferenca............:");
  } else {
    SetValues("pLDescricaoEvento1", "Evento Proprietário.........:");
    SetValues("pLDescricaoEvento2", "Calc. Proporcional? (S/N).:");
    SetValues("pLDescricaoEvento3", "Lança Imóvel Vago? (S/N):");
    SetValues("pLDescricaoEvento4", "");
    SetValues("pLDescricaoEvento5", "");
  }
}

void TPlannedPostings::setLabelValorEvento() {
  SetValues("pLPeriodo", "Período........:");
  SetValues("pLValor", "Valor............:");
  SetValues("pLMoeda", "Moeda..........:");
  SetValues("pLPeriodicidade", "Periodicidade:");
  SetValues("pLDescricao", "Descrição.....:");
}

// An event missing from the catalogue adds nothing.
void TPlannedPostings::gravarTotalEvento(int codigoEvento, const String& lado, Currency valor) {
  // The table is set to the event-code index so that FindKey can search by code; the index is
  // reset only when it has been changed.
  if (FTotalEvento->GetIndexFieldNames() != "CODIGOEVENTO") FTotalEvento->SetIndexFieldNames("CODIGOEVENTO");
  // FindKey also makes the found event's row the current one, which is the row that Edit changes.
  if (!FTotalEvento->FindKey({Variant(codigoEvento)})) return;
  // Only the exact tenant side name picks the tenant column; any other text adds to the owner
  // column.
  data::TField* total = FTotalEvento->FieldByName(lado == kLadoInquilino ? "VALORTOTALINQ" : "VALORTOTALPROP");
  FTotalEvento->Edit();
  // Each posting adds its value to the running total, so two postings of 100 on the same event
  // leave 200.
  total->SetAsCurrency(total->AsCurrency() + valor);
  FTotalEvento->Post();
}

// Heading, one line per event with a positive total on this side, and the
// grand total: an event whose sign text is "+" adds, any other subtracts.
// Each line shows the sign it is summed with: an event whose signs give no
// sign text is shown "-", as it is subtracted, so the lines add up to the
// total the reader sees.
void TPlannedPostings::imprimirResumo(int secaoTitulo, const char* campoTotal) {
  // Bands come in threes: heading, line and total, so the tenant summary uses 9, 10 and 11 and the
  // owner summary uses 12, 13 and 14.
  Report()->RepPrintSection(secaoTitulo);
  if (FTotalEvento->GetIndexFieldNames() != "CODIGOEVENTO") FTotalEvento->SetIndexFieldNames("CODIGOEVENTO");
  const data::TField* codigo = FTotalEvento->FieldByName("CODIGOEVENTO");
  const data::TField* descricao = FTotalEvento->FieldByName("DSEVENTO");
  const data::TField* inquilino = FTotalEvento->FieldByName("INQUILINO");
  const data::TField* proprietario = FTotalEvento->FieldByName("PROPRIETARIO");
  const data::TField* total = FTotalEvento->FieldByName(campoTotal);
  // Starts at the default Currency value, the same zero that the loop compares each total against.
  Currency geral;
  // Lines come out in event-code order because of the index set above.
  for (FTotalEvento->First(); !FTotalEvento->Eof(); FTotalEvento->Next()) {
    const Currency valor = total->AsCurrency();
    // Zero and negative totals are skipped, so they are neither printed nor counted in the grand
    // total.
    if (!(valor > Currency())) continue;
    // Signs (0, 1) give "+" and add, while (1, -1) give no sign text and subtract.
    const bool soma = formatOperacao(inquilino->AsInteger(), proprietario->AsInteger()) == "+";
    SetValues("pCodigoEventoResumo", Codigo5(codigo->AsInteger()));
    SetValues("pDescEventoResumo", Preencher10(descricao->AsString()));
    SetValues("pValoTotalResumo", rtl::FormatCurr("#,##0.00", valor));
    SetValues("pOperacaoResumo", soma ? "+" : "-");
    // Worked case: an event with "+" totalling 100 and one with no sign text totalling 30 print as
    // +100 and -30, giving a total of 70.
    geral = soma ? geral + valor : geral - valor;
    Report()->RepPrintSection(secaoTitulo + 1);
  }
  SetValues("pValorTotalEventos", rtl::FormatCurr("#,##0.00", geral));
  // The grand total band prints even when no event line passed the filter, and then it shows the
  // starting value.
  Report()->RepPrintSection(secaoTitulo + 2);
}

}  // namespace

RR_REGISTER_REPORT(TPlannedPostings)
