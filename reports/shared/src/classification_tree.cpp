// The classification tree of the movement summaries.
#include "reports/classification_tree.h"

#include "data/sql.h"
#include "domain/enums.h"
#include "engine/report.h"
#include "reports/helpers.h"

namespace reports {

using rtl::Variant;

// Mapped fields, one for each column that CriarDados defines; FLinha points at one of these, and
// its fields read and write the current record. Nivel returns CLASS1 to CLASS3 for 1 to 3 and
// CLASS4 for any other n.
struct TLinhaArvore {
  data::TField* CLASS1 = nullptr;
  data::TField* CLASS2 = nullptr;
  data::TField* CLASS3 = nullptr;
  data::TField* CLASS4 = nullptr;
  data::TField* CLASSIFI = nullptr;
  data::TField* CODIGO = nullptr;
  data::TField* DSEVENTO = nullptr;
  data::TField* VALORINQUILINO = nullptr;
  data::TField* VALORPROPRIETARIO = nullptr;
  data::TField* POSICOES = nullptr;
  data::TField* TIPOHIST = nullptr;
  data::TField* INQUILINO = nullptr;
  data::TField* PROPRIETARIO = nullptr;
  RR_MAPPED_FIELDS(TLinhaArvore, CLASS1, CLASS2, CLASS3, CLASS4, CLASSIFI, CODIGO, DSEVENTO, VALORINQUILINO,
                   VALORPROPRIETARIO, POSICOES, TIPOHIST, INQUILINO, PROPRIETARIO)

  data::TField* Nivel(int n) const {
    switch (n) {
      case 1: return CLASS1;
      case 2: return CLASS2;
      case 3: return CLASS3;
      default: return CLASS4;
    }
  }
};

namespace {

// TIPOHIST values: 1 marks an event row that holds amounts, and 2 marks a group row that
// TotalizarGrupos fills with the sums of its events.
constexpr int kLinhaEvento = 1;
constexpr int kLinhaGrupo = 2;
constexpr int kNiveis = 4;

}  // namespace

// Appends the digits of level n of a dot-separated classification to a leading "0", reading only
// the first 16 characters, trimmed. An absent level stays "0" while a level written as 0 gives
// "00". For "1.02.3", n=2 gives "002", n=3 gives "03" and n=4 gives "0". Characters other than
// digits and dots are skipped.
String ExtrairNivel(int n, const String& classificacao) {
  String resultado = "0";
  const String s = rtl::Trim(rtl::Copy(classificacao, 1, 16));
  int nivel = 1;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      if (nivel == n) resultado += c;
    } else if (c == '.') {
      ++nivel;
    }
  }
  return resultado;
}

// Negative amounts lose their sign and go in parentheses: -5 gives "(5.00)".
String FormatarValorArvore(Currency valor) {
  const Currency absoluto = valor < Currency() ? -valor : valor;
  const String texto = rtl::FormatCurr("#,##0.00", absoluto);
  return valor < Currency() ? "(" + texto + ")" : texto;
}

// A count of zero or less gives an empty string, so a row with no indent adds nothing.
String RepetirTexto(const String& texto, int n) { return n <= 0 ? String() : rtl::DupeString(texto, n); }

TClassificationTree::TClassificationTree(engine::TnrwReport* AReport) : TnrwBaseDll(AReport) {}

TClassificationTree::~TClassificationTree() = default;

// Must run before loading or summing. FLinha is cleared first so that it never points at the
// fields of the dataset being replaced, and it is bound again only after CreateDataSet.
void TClassificationTree::CriarDados() {
  FLinha = nullptr;
  FDados = std::make_unique<data::TnClientDataSet>();
  data::TFieldDefs& defs = FDados->FieldDefs();
  for (const char* nivel : {"CLASS1", "CLASS2", "CLASS3", "CLASS4"}) defs.Add(nivel, data::TFieldType::ftInteger);
  defs.Add("CLASSIFI", data::TFieldType::ftString, 50);
  defs.Add("CODIGO", data::TFieldType::ftInteger);
  defs.Add("DSEVENTO", data::TFieldType::ftString, 50);
  defs.Add("VALORINQUILINO", data::TFieldType::ftCurrency);
  defs.Add("VALORPROPRIETARIO", data::TFieldType::ftCurrency);
  defs.Add("POSICOES", data::TFieldType::ftInteger);
  defs.Add("TIPOHIST", data::TFieldType::ftInteger);
  defs.Add("INQUILINO", data::TFieldType::ftInteger);
  defs.Add("PROPRIETARIO", data::TFieldType::ftInteger);
  FDados->CreateDataSet();
  FLinha = PegarMapper<TLinhaArvore>(*FDados);
}

// Adds one row per EVENTO record whose classification parses, indented four positions for each
// level present. Group rows get an upper-case description and no amounts until TotalizarGrupos
// fills them. Event rows start at zero and copy the tenant and owner flags that SomarNaLinha later
// checks.
void TClassificationTree::CarregarEventos() {
  data::TDataSetPtr eventos = data::ExecutarSQL(
      "select CODIGOEVENTO ,TIPOCLASSIFICACAO ,CLASSIFICACAO ,DSEVENTO ,INQUILINO ,PROPRIETARIO from EVENTO ");
  TLiberarSQL liberar(eventos);
  const data::TField* codigo = eventos->FieldByName("CODIGOEVENTO");
  const data::TField* tipo = eventos->FieldByName("TIPOCLASSIFICACAO");
  const data::TField* classificacao = eventos->FieldByName("CLASSIFICACAO");
  const data::TField* descricao = eventos->FieldByName("DSEVENTO");
  const data::TField* inquilino = eventos->FieldByName("INQUILINO");
  const data::TField* proprietario = eventos->FieldByName("PROPRIETARIO");
  const int grupo = domain::THelperEnumInt::TTipoClassificacao(domain::TTipoClassificacao::Grupo);

  bool avisou = false;
  for (eventos->First(); !eventos->Eof(); eventos->Next()) {
    const String texto = classificacao->AsString();
    int niveis[kNiveis];
    bool presente[kNiveis];
    bool valido = true;
    int posicoes = 0;
    for (int n = 1; n <= kNiveis; ++n) {
      const String t = ExtrairNivel(n, texto);
      presente[n - 1] = t != "0";
      if (!presente[n - 1]) continue;
      // A present level that TryStrToInt cannot read, such as one with too many digits, makes the
      // whole event invalid; valido never turns back to true.
      valido = valido && rtl::TryStrToInt(t, niveis[n - 1]);
      posicoes += 4;
    }
    // One mistyped code must not stop the summary of the whole catalogue:
    // the event is left out and the user is told which one.
    if (!valido) {
      // The message area is set up only once, before the first warning, however many events are
      // skipped.
      if (!avisou) Report()->MsgConfigurar({"Mensagem"});
      avisou = true;
      Report()->MsgMensagem(engine::tmAviso, "Evento " + codigo->AsString() + " ignorado: a classificação '" +
                                                 texto + "' tem um nível com dígitos demais.");
      continue;
    }
    FDados->Append();
    for (int n = 1; n <= kNiveis; ++n)
      if (presente[n - 1]) FLinha->Nivel(n)->SetAsInteger(niveis[n - 1]);
    FLinha->POSICOES->SetAsInteger(posicoes);
    FLinha->CLASSIFI->SetAsString(texto);
    FLinha->CODIGO->SetAsInteger(codigo->AsInteger());
    if (!tipo->IsNull() && tipo->AsInteger() == grupo) {
      FLinha->DSEVENTO->SetAsString(rtl::AnsiUpperCase(descricao->AsString()));
      FLinha->TIPOHIST->SetAsInteger(kLinhaGrupo);
    } else {
      FLinha->DSEVENTO->SetAsString(descricao->AsString());
      FLinha->VALORINQUILINO->SetAsCurrency(Currency());
      FLinha->VALORPROPRIETARIO->SetAsCurrency(Currency());
      FLinha->TIPOHIST->SetAsInteger(kLinhaEvento);
      FLinha->INQUILINO->SetValue(inquilino->Value());
      FLinha->PROPRIETARIO->SetValue(proprietario->Value());
    }
    FDados->Post();
  }
}

// The index is switched only when it changes, so repeated lookups from AcumularValor do not
// rebuild it each time.
void TClassificationTree::IndexarDados(const String& campos) {
  if (FDados->GetIndexFieldNames() != campos) FDados->SetIndexFieldNames(campos);
}

bool TClassificationTree::LocalizarEvento(int codigoEvento) {
  IndexarDados(kIndiceCodigo);
  // On a match FindKey leaves the found row current, and SomarNaLinha then writes through FLinha
  // to that row.
  return FDados->FindKey({Variant(codigoEvento)});
}

// Adds the amount to the current row's tenant column only for a tenant person with a nonzero
// tenant flag, and to the owner column likewise. The row is edited and posted even when neither
// case applies.
void TClassificationTree::SomarNaLinha(int tipoPessoa, int eventoInquilino, int eventoProprietario, Currency valor) {
  using domain::TTipoGrupoPessoa;
  FDados->Edit();
  if (eventoInquilino != 0 && tipoPessoa == int(TTipoGrupoPessoa::Inquilino))
    FLinha->VALORINQUILINO->SetAsCurrency(FLinha->VALORINQUILINO->AsCurrency() + valor);
  if (eventoProprietario != 0 && tipoPessoa == int(TTipoGrupoPessoa::Proprietario))
    FLinha->VALORPROPRIETARIO->SetAsCurrency(FLinha->VALORPROPRIETARIO->AsCurrency() + valor);
  FDados->Post();
}

void TClassificationTree::AcumularValor(int codigoEvento, int tipoPessoa, int eventoInquilino,
                                        int eventoProprietario, Currency valor) {
  // An unknown event code makes the amount be dropped without a message.
  if (LocalizarEvento(codigoEvento)) SomarNaLinha(tipoPessoa, eventoInquilino, eventoProprietario, valor);
}

// Must run after every amount is accumulated. Each group row is marked, matching event rows are
// summed, and the sums are stored in the marked row. Group rows are never added into other groups
// because only event rows are summed.
void TClassificationTree::TotalizarGrupos() {
  IndexarDados(kIndiceArvore);
  for (FDados->First(); !FDados->Eof(); FDados->Next()) {
    if (FLinha->TIPOHIST->AsInteger() != kLinhaGrupo) continue;
    const data::TBookmark grupo = FDados->GetBookmark();
    // An event lies beneath the group when it has the group's number at
    // every level the group has (0 is a number like any other). The leading
    // run of present levels narrows the rows through the index.
    bool presente[kNiveis];
    int niveis[kNiveis] = {};
    std::vector<Variant> prefixo;
    for (int n = 1; n <= kNiveis; ++n) {
      const data::TField* nivel = FLinha->Nivel(n);
      presente[n - 1] = !nivel->IsNull();
      if (presente[n - 1]) niveis[n - 1] = nivel->AsInteger();
      // A level joins the prefix only while all earlier levels were present. For a group with
      // CLASS1=1, CLASS2 null and CLASS3=3 the prefix is {1}, and abaixo then also demands
      // CLASS3=3 and a non-null CLASS3.
      if (presente[n - 1] && prefixo.size() == size_t(n - 1)) prefixo.emplace_back(niveis[n - 1]);
    }
    const auto abaixo = [&] {
      for (int n = 1; n <= kNiveis; ++n) {
        if (!presente[n - 1]) continue;
        const data::TField* nivel = FLinha->Nivel(n);
        if (nivel->IsNull() || nivel->AsInteger() != niveis[n - 1]) return false;
      }
      return true;
    };
    Currency inquilino;
    Currency proprietario;
    // A group without CLASS1 has an empty prefix and scans every row from the start.
    if (prefixo.empty())
      FDados->First();
    else
      FDados->SetRange(prefixo, prefixo);
    for (; !FDados->Eof(); FDados->Next()) {
      if (FLinha->TIPOHIST->AsInteger() != kLinhaEvento || !abaixo()) continue;
      inquilino += FLinha->VALORINQUILINO->AsCurrency();
      proprietario += FLinha->VALORPROPRIETARIO->AsCurrency();
    }
    // The range is dropped before returning to the bookmark, so the outer loop continues over the
    // whole dataset from the group row.
    if (!prefixo.empty()) FDados->CancelRange();
    FDados->GotoBookmark(grupo);
    FDados->Edit();
    FLinha->VALORINQUILINO->SetAsCurrency(inquilino);
    FLinha->VALORPROPRIETARIO->SetAsCurrency(proprietario);
    FDados->Post();
  }
}

void TClassificationTree::LerOpcoesArvore() {
  // pTipoPessoa chooses the columns: 0 for both, 1 for owner and 2 for tenant. pAnaliticoSintetico
  // 1 or 2 keeps only rows whose TIPOHIST equals it, and 0 keeps all.
  FTipoPessoa = ParametroOpcao(*this, "pTipoPessoa", {0, 1, 2});
  FZerados = ParametroOpcao(*this, "pZerados", {0, 1}, 0);
  FAnaliticoSintetico = ParametroOpcao(*this, "pAnaliticoSintetico", {0, 1, 2}, 0);
}

void TClassificationTree::ImprimirArvore() {
  // An empty tree prints nothing, not even the header.
  if (FDados->IsEmpty()) return;
  ImprimirCabecalho();
  const int total = FDados->RecordCount();
  for (FDados->First(); !FDados->Eof(); FDados->Next()) {
    ImprimirLinha();
    Report()->CSLShowProgress(FDados->RecNo(), total);
    DepoisDaLinha();
  }
}

void TClassificationTree::ImprimirCabecalho() {
  if (FTipoPessoa == 1) {
    Definir("pLabelColuna1", "");
    Definir("pLabelColuna2", "Proprietário");
  } else if (FTipoPessoa == 2) {
    Definir("pLabelColuna1", "");
    Definir("pLabelColuna2", "Inquilino");
  } else {
    Definir("pLabelColuna1", "Inquilino");
    Definir("pLabelColuna2", "Proprietário");
  }
  RepPrintSection(8);
}

void TClassificationTree::ImprimirLinha() {
  const int tipo = FLinha->TIPOHIST->AsInteger();
  const Currency inquilino = FLinha->VALORINQUILINO->AsCurrency();
  const Currency proprietario = FLinha->VALORPROPRIETARIO->AsCurrency();
  // With pZerados 0, event rows with both amounts zero are skipped, while group rows print even
  // when zero.
  if (FZerados == 0 && tipo == kLinhaEvento && inquilino == Currency() && proprietario == Currency()) return;
  if (FAnaliticoSintetico != 0 && FAnaliticoSintetico != tipo) return;

  // The code is padded to four digits: 12 gives "0012".
  Definir("pCodigo", rtl::FormatFloat("####0000", FLinha->CODIGO->AsInteger()));
  Definir("pClassificacao", FLinha->CLASSIFI->AsString());
  Definir("pDescricao", RepetirTexto(" ", FLinha->POSICOES->AsInteger()) + FLinha->DSEVENTO->AsString());
  if (tipo == kLinhaGrupo) {
    Definir("pT", "T");
    // The style is set on the section's text objects before each print, so every row has to set it
    // again, either bold or plain.
    AjustarEstiloSecao(9, engine::fsBold);
  } else {
    Definir("pT", "");
    AjustarEstiloSecao(9, 0);
  }
  if (FTipoPessoa == 0) {
    Definir("pValorColuna1", FormatarValorArvore(inquilino));
    Definir("pValorColuna2", FormatarValorArvore(proprietario));
  } else if (FTipoPessoa == 2) {
    Definir("pValorColuna1", "");
    Definir("pValorColuna2", FormatarValorArvore(inquilino));
  } else {
    Definir("pValorColuna1", "");
    Definir("pValorColuna2", FormatarValorArvore(proprietario));
  }
  RepPrintSection(9);
}

// Changes the font of every text object placed in the given section; other report objects are left
// as they are.
void TClassificationTree::AjustarEstiloSecao(int secao, engine::TFontStyles estilo) {
  engine::TnrwReport* r = Report();
  for (int i = 0; i < r->GetObjectCount(); ++i) {
    engine::TnpqObject* objeto = r->GetObjects(i);
    if (objeto->Section() != secao) continue;
    if (auto* texto = dynamic_cast<engine::TnpqTextObject*>(objeto)) texto->SetFontStyle(estilo);
  }
}

// These accessors read the current row, so they are only meaningful while a loop over the data is
// positioned.
int TClassificationTree::Codigo() const { return FLinha->CODIGO->AsInteger(); }

int TClassificationTree::Posicoes() const { return FLinha->POSICOES->AsInteger(); }

bool TClassificationTree::LinhaDeEvento() const { return FLinha->TIPOHIST->AsInteger() == kLinhaEvento; }

void TClassificationTree::Definir(const char* parametro, const String& texto) {
  Report()->GetParams()->SetValues(parametro, texto);
}

}  // namespace reports
