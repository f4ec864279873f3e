// Cash-basis summary: the receipt entries of the titles settled in a range
// of payment dates, each for the part of its title settled in the range,
// summed per event on the classification tree in a tenant and an owner
// column; on request every event is broken down by owner; a financial block
// with the settlements' fines, interest, discounts and bonuses closes the
// report. A cancelled title is no money received.

#include "data/client_dataset.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/classification_tree.h"
#include "reports/helpers.h"

namespace {

using reports::FormatarValorArvore;
using reports::RepetirTexto;
using rtl::Currency;
using rtl::String;
using rtl::TDateTime;
using rtl::Variant;

constexpr int kInquilino = int(domain::TTipoGrupoPessoa::Inquilino);
constexpr int kProprietario = int(domain::TTipoGrupoPessoa::Proprietario);

// The fines, interest, discounts and bonuses of the settlements of one side.
// Kept exact: the sign of the total decides how it prints.
struct TTotaisBaixas {
  Currency Multa;
  Currency Juros;
  Currency DescontosConcedidos;
  Currency DescontosObtidos;
  Currency Bonificacao;

  Currency CalcularTotal() const { return Multa + Juros - DescontosConcedidos + Bonificacao - DescontosObtidos; }
};

// The columns of a movement row.
struct TMovimento {
  data::TField* VLRLANC = nullptr;
  data::TField* OPERACAO = nullptr;
  data::TField* TIPOPESSOA = nullptr;
  data::TField* CODIGOEVENTO = nullptr;
  data::TField* EVENTOINQUILINO = nullptr;
  data::TField* EVENTOPROPRIETARIO = nullptr;
  data::TField* CODIGORECIBO = nullptr;
  data::TField* SEQ = nullptr;
  data::TField* CODIGOTITULO = nullptr;
  data::TField* VLRTITULOS = nullptr;
  data::TField* PAGOANTESTITULOS = nullptr;
  data::TField* PAGOATETITULOS = nullptr;
  data::TField* VLRBONIFICADO = nullptr;
  data::TField* VLRJUROS = nullptr;
  data::TField* VLRMULTA = nullptr;
  data::TField* VLRDESCONTO = nullptr;
  data::TField* CODIGOPROPRIETARIO = nullptr;
  data::TField* NOMEPROPRIETARIO = nullptr;
  RR_MAPPED_FIELDS(TMovimento, VLRLANC, OPERACAO, TIPOPESSOA, CODIGOEVENTO, EVENTOINQUILINO, EVENTOPROPRIETARIO,
                   CODIGORECIBO, SEQ, CODIGOTITULO, VLRTITULOS, PAGOANTESTITULOS, PAGOATETITULOS, VLRBONIFICADO,
                   VLRJUROS, VLRMULTA, VLRDESCONTO, CODIGOPROPRIETARIO, NOMEPROPRIETARIO)
};

class TCashBasisSummary : public reports::TClassificationTree {
 public:
  using TClassificationTree::TClassificationTree;

  String Versao() override { return "[versao: 1.1.72.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(engine::TObject* Sender, engine::TnpqParamItem* AParam) override;

 protected:
  // Owner sub-lines under every event row, printed or not.
  void DepoisDaLinha() override {
    if (FPodeImprimirNomeProprietario == 1 && LinhaDeEvento()) ImprimirProprietarios();
  }

 private:
  void LerParametros();
  void ZerarTotais();
  void CarregarMovimento();
  void CriarDadosProprietario();
  void MontarDados();
  void AcumularLancamento();
  Currency ParteDoPeriodo(Currency valor) const;
  void AcumularBaixa(TTotaisBaixas& totais);
  void AcumularProprietario(Currency valor);
  void ImprimirProprietarios();
  void AjustarEstiloRotulos(std::initializer_list<const char*> nomes, engine::TFontStyles estilo);
  void ImprimirResumoFinanceiro();
  void ImprimirLinhaFinanceira(const char* codigo, const String& texto, Currency inquilino, Currency proprietario,
                               bool titulo);

  TTotaisBaixas FTotaisBaixasInquilinos;
  TTotaisBaixas FTotaisBaixasProprietarios;
  TDateTime FParDataIni;
  TDateTime FParDataFim;
  // The title whose settlements were counted last.
  int FCodigoTituloAnt = 0;
  // The title that carries each person's entries on each receipt.
  reports::TPortadorLancamentos FPortadores;
  int FParCodigoEscrit = 0;
  int FParConsiderar = 0;
  int FPodeImprimirNomeProprietario = 0;
  std::unique_ptr<data::TnClientDataSet> FDadosProprietario;
  data::TDataSetPtr FQuery;
  TMovimento* FMovimento = nullptr;  // owned by FQuery
};

void TCashBasisSummary::ImprimirInterno() {
  reports::TLiberarSQL liberarQuery(FQuery);
  LerParametros();
  ZerarTotais();
  CarregarMovimento();
  if (FQuery->IsEmpty()) return;

  reports::TLiberarArvore liberarDados(FDados);
  reports::TLiberarArvore liberarProprietarios(FDadosProprietario);
  reports::CarregarNomeEmpresa(*this, FParCodigoEscrit);
  MontarDados();
  IndexarDados(kIndiceClassificacao);
  TotalizarGrupos();
  ImprimirArvore();
  RepPrintSection(12);
  ImprimirResumoFinanceiro();
}

void TCashBasisSummary::DoParamChange(engine::TObject* Sender, engine::TnpqParamItem* AParam) {
  TClassificationTree::DoParamChange(Sender, AParam);
  if (!AParam || !rtl::SameText(AParam->Name(), "pTipoPessoa")) return;
  const engine::TnFraControle* tipoPessoa = EdFindFieldControl("pTipoPessoa");
  const String texto = tipoPessoa ? tipoPessoa->GetAsString() : AParam->GetAsString();
  // Owner names make no sense on a tenant-only summary.
  if (texto != "2") {
    EdEnabledField("pExibirNomeProprietario", true);
  } else {
    if (engine::TnFraControle* exibir = EdFindFieldControl("pExibirNomeProprietario")) exibir->SetAsString("0");
    EdEnabledField("pExibirNomeProprietario", false);
  }
}

// Every parameter is checked before any statement runs.
void TCashBasisSummary::LerParametros() {
  FParCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FParDataIni = reports::ParametroData(*this, "pDataInicial");
  FParDataFim = reports::ParametroData(*this, "pDataFinal");
  LerOpcoesArvore();
  FParConsiderar = FTipoPessoa;
  FPodeImprimirNomeProprietario = reports::ParametroOpcao(*this, "pExibirNomeProprietario", {0, 1}, 0);
}

void TCashBasisSummary::ZerarTotais() {
  FCodigoTituloAnt = 0;
  FPortadores = {};
  FTotaisBaixasInquilinos = {};
  FTotaisBaixasProprietarios = {};
}

// One row per title settled in the range and entry of the title's person on
// its receipt, ordered by title. The entries come in for the part of the
// person's live titles on the receipt, taken together, settled in the range,
// so that adjacent ranges add up, a settlement reversed within the range
// brings in nothing and a title split in two counts them as the whole one:
// each row carries those titles' value and what of it was settled before the
// range (PAGOANTESTITULOS) and up to its end (PAGOATETITULOS)
// (reports::SqlLiquidadoTitulosRecibo: a settlement without a nominal amount
// settles the rest of its title). The fines,
// interest, discounts and bonuses are those of the title's settlements in the
// range. A cancelled title (SITUACAO 4) is no money received.
//
// The office's settlements of the range drive the statement; every other
// table is reached through its whole key (office and code). The joins are
// outer joins, which the database keeps in the written order (as inner joins
// a database with stale index statistics starts from the office's receipts
// and reads every settlement of the office for each); the WHERE clause keeps
// only complete rows, as inner joins would. The person of an entry is
// compared as an expression ("+ 0") so that the receipt's key alone finds
// its entries, never the index of all the person's entries.
void TCashBasisSummary::CarregarMovimento() {
  data::DestruirSQL(FQuery);
  // The values follow the placeholders in the order they first appear.
  FQuery = data::ExecutarSQL(
      "select COALESCE(RE.VLRLANC, 0) as VLRLANC, RE.OPERACAO, RE.TIPOPESSOA, RE.CODIGOEVENTO, RE.CODIGOESCRIT, "
      "E.INQUILINO as EVENTOINQUILINO, E.PROPRIETARIO as EVENTOPROPRIETARIO, R.CODIGORECIBO, RE.SEQ, "
      "R.DTREFERENCIA, TB.CODIGOTITULO, " +
          reports::SqlLiquidadoTitulosRecibo("RT", ":pDATAINI", ":pDATAFIM") +
          ", TB.VLRBONIFICADO, TB.VLRJUROS, TB.VLRMULTA, TB.VLRDESCONTO, "
          "PE.CODIGOPESSOAFIN as CODIGOPROPRIETARIO, PE.NOME as NOMEPROPRIETARIO "
          "from (select B.CODIGOESCRIT, B.CODIGOTITULO, sum(B.VLRBONIFICADO) as VLRBONIFICADO, "
          "sum(B.VLRJUROS) as VLRJUROS, sum(B.VLRMULTA) as VLRMULTA, sum(B.VLRDESCONTO) as VLRDESCONTO "
          "from TITULOSBAIXA B "
          "where B.CODIGOESCRIT = :pCODIGOESCRIT and B.DTPAGAMENTO between :pDATAINI and :pDATAFIM "
          "group by B.CODIGOESCRIT, B.CODIGOTITULO) TB "
          "left join TITULOS T on T.CODIGOESCRIT = TB.CODIGOESCRIT and T.CODIGOTITULO = TB.CODIGOTITULO "
          "left join RECIBOTITULOS RT on RT.CODIGOESCRIT = TB.CODIGOESCRIT and RT.CODIGOTITULO = TB.CODIGOTITULO "
          "left join RECIBO R on R.CODIGOESCRIT = RT.CODIGOESCRIT and R.CODIGORECIBO = RT.CODIGORECIBO "
          "left join RECIBOEVENTO RE on RE.CODIGOESCRIT = RT.CODIGOESCRIT and RE.CODIGORECIBO = RT.CODIGORECIBO "
          "and RE.TIPOPESSOA = RT.TIPOPESSOA and RE.CODIGOPESSOAFIN + 0 = RT.CODIGOPESSOAFIN "
          "left join EVENTO E on E.CODIGOEVENTO = RE.CODIGOEVENTO "
          "left join PessoaFinanceiro PE on PE.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN "
          "where " + reports::SqlTituloNaoCancelado("T") + " "
          "and R.CODIGORECIBO is not null and E.CODIGOEVENTO is not null and PE.CODIGOPESSOAFIN is not null "
          "order by TB.CODIGOTITULO",
      {FParDataIni, FParDataFim, FParCodigoEscrit});
  FMovimento = reports::PegarMapper<TMovimento>(FQuery.get());
}

void TCashBasisSummary::CriarDadosProprietario() {
  FDadosProprietario = std::make_unique<data::TnClientDataSet>();
  data::TFieldDefs& defs = FDadosProprietario->FieldDefs();
  defs.Add("CODIGOEVENTO", data::TFieldType::ftInteger);
  defs.Add("CODIGOPROPRIETARIO", data::TFieldType::ftInteger);
  defs.Add("NOMEPROPRIETARIO", data::TFieldType::ftString, 100);
  defs.Add("VLRLANC", data::TFieldType::ftCurrency);
  FDadosProprietario->CreateDataSet();
  FDadosProprietario->SetIndexFieldNames("CODIGOEVENTO;CODIGOPROPRIETARIO");
}

void TCashBasisSummary::MontarDados() {
  CriarDados();
  CriarDadosProprietario();
  CarregarEventos();
  for (FQuery->First(); !FQuery->Eof(); FQuery->Next()) AcumularLancamento();
}

void TCashBasisSummary::AcumularLancamento() {
  const int codigoEvento = FMovimento->CODIGOEVENTO->AsInteger();
  if (!LocalizarEvento(codigoEvento)) return;

  const int tipoPessoa = FMovimento->TIPOPESSOA->AsInteger();
  const int titulo = FMovimento->CODIGOTITULO->AsInteger();
  // Each title's settlements count once, with the person group of its
  // first row.
  if (titulo != FCodigoTituloAnt) {
    AcumularBaixa(tipoPessoa == kInquilino ? FTotaisBaixasInquilinos : FTotaisBaixasProprietarios);
    FCodigoTituloAnt = titulo;
  }
  // The person's entries count once on a receipt, with the first of the
  // person's titles there settled in the range.
  if (!FPortadores.Carrega(FParCodigoEscrit, FMovimento->CODIGORECIBO->AsInteger(), tipoPessoa,
                           FMovimento->CODIGOPROPRIETARIO->AsInteger(), titulo))
    return;
  const Currency valor = ParteDoPeriodo(FMovimento->VLRLANC->AsCurrency() * FMovimento->OPERACAO->AsInteger());
  // Every owner entry, whether or not its event counts on the owner side.
  if (tipoPessoa == kProprietario) AcumularProprietario(valor);
  SomarNaLinha(tipoPessoa, FMovimento->EVENTOINQUILINO->AsInteger(), FMovimento->EVENTOPROPRIETARIO->AsInteger(),
               valor);
}

// The part of a signed entry that the range holds: the share of its
// person's titles on the receipt settled up to the range's end less the
// share settled before it.
Currency TCashBasisSummary::ParteDoPeriodo(Currency valor) const {
  return reports::ParteLiquidada(valor, FMovimento->PAGOANTESTITULOS->AsCurrency(),
                                 FMovimento->PAGOATETITULOS->AsCurrency(), FMovimento->VLRTITULOS->AsCurrency());
}

void TCashBasisSummary::AcumularBaixa(TTotaisBaixas& totais) {
  totais.Multa += FMovimento->VLRMULTA->AsCurrency();
  totais.Juros += FMovimento->VLRJUROS->AsCurrency();
  if (FMovimento->TIPOPESSOA->AsInteger() == kInquilino)
    totais.DescontosConcedidos += FMovimento->VLRDESCONTO->AsCurrency();
  else
    totais.DescontosObtidos += FMovimento->VLRDESCONTO->AsCurrency();
  totais.Bonificacao += FMovimento->VLRBONIFICADO->AsCurrency();
}

void TCashBasisSummary::AcumularProprietario(Currency valor) {
  const int codigoEvento = FMovimento->CODIGOEVENTO->AsInteger();
  const int proprietario = FMovimento->CODIGOPROPRIETARIO->AsInteger();
  data::TField* soma = FDadosProprietario->FieldByName("VLRLANC");
  if (FDadosProprietario->FindKey({Variant(codigoEvento), Variant(proprietario)})) {
    FDadosProprietario->Edit();
    soma->SetAsCurrency(soma->AsCurrency() + valor);
  } else {
    FDadosProprietario->Append();
    FDadosProprietario->FieldByName("CODIGOEVENTO")->SetAsInteger(codigoEvento);
    FDadosProprietario->FieldByName("CODIGOPROPRIETARIO")->SetAsInteger(proprietario);
    FDadosProprietario->FieldByName("NOMEPROPRIETARIO")->SetAsString(FMovimento->NOMEPROPRIETARIO->AsString());
    soma->SetAsCurrency(valor);
  }
  FDadosProprietario->Post();
}

// An owner sub-line has no tenant amount: column 1 is cleared rather than
// repeating the event line's; nor is it a group total (pT cleared: the row
// printed before it may have been a group's).
void TCashBasisSummary::ImprimirProprietarios() {
  FDadosProprietario->CancelRange();
  FDadosProprietario->SetRange({Variant(Codigo())}, {Variant(Codigo())});
  const data::TField* nome = FDadosProprietario->FieldByName("NOMEPROPRIETARIO");
  const data::TField* valor = FDadosProprietario->FieldByName("VLRLANC");
  const String recuo = RepetirTexto(" ", Posicoes());
  Definir("pCodigo", "");
  Definir("pT", "");
  Definir("pValorColuna1", "");
  bool primeiro = true;
  for (; !FDadosProprietario->Eof(); FDadosProprietario->Next()) {
    if (primeiro) {
      AjustarEstiloRotulos({"Etiqueta6"}, engine::fsBold);
      Definir("pClassificacao", "Proprietários");
      primeiro = false;
    } else {
      Definir("pClassificacao", "");
    }
    Definir("pDescricao", recuo + nome->AsString());
    Definir("pValorColuna2", FormatarValorArvore(valor->AsCurrency()));
    RepPrintSection(9);
  }
}

void TCashBasisSummary::AjustarEstiloRotulos(std::initializer_list<const char*> nomes, engine::TFontStyles estilo) {
  for (const char* nome : nomes)
    if (engine::TnpqLabel* rotulo = Report()->LabelByName(nome)) rotulo->SetFontStyle(estilo);
}

void TCashBasisSummary::ImprimirResumoFinanceiro() {
  const TTotaisBaixas& inq = FTotaisBaixasInquilinos;
  const TTotaisBaixas& prop = FTotaisBaixasProprietarios;
  ImprimirLinhaFinanceira("9", "RECEITA/DESPESA FINANCEIRA", inq.CalcularTotal(), prop.CalcularTotal(), true);
  ImprimirLinhaFinanceira("9.01", "(+) Multas", inq.Multa, prop.Multa, false);
  ImprimirLinhaFinanceira("9.02", "(+) Juros", inq.Juros, prop.Juros, false);
  ImprimirLinhaFinanceira("9.03", "(-) Descontos concedidos", -inq.DescontosConcedidos, -prop.DescontosConcedidos,
                          false);
  ImprimirLinhaFinanceira("9.04", "(+) Bonificação recebida", inq.Bonificacao, prop.Bonificacao, false);
  ImprimirLinhaFinanceira("9.05", "(-) Desconto obtido", -inq.DescontosObtidos, -prop.DescontosObtidos, false);
}

void TCashBasisSummary::ImprimirLinhaFinanceira(const char* codigo, const String& texto, Currency inquilino,
                                                Currency proprietario, bool titulo) {
  // Unlike the tree rows, a negative amount here keeps a minus sign before
  // its parentheses.
  const auto valor = [](Currency v) {
    String texto = v < Currency() ? "-" : "";
    texto += FormatarValorArvore(v);
    return texto;
  };
  Definir("pCodigo", "XXX");
  Definir("pT", "");
  Definir("pClassificacao", codigo);
  Definir("pDescricao", titulo ? texto : "    " + texto);
  switch (FParConsiderar) {
    case 0:
      Definir("pValorColuna1", valor(inquilino));
      Definir("pValorColuna2", valor(proprietario));
      break;
    case 1:
      Definir("pValorColuna1", "");
      Definir("pValorColuna2", valor(proprietario));
      break;
    case 2:
      Definir("pValorColuna1", "");
      Definir("pValorColuna2", valor(inquilino));
      break;
    default:
      break;
  }
  if (titulo) AjustarEstiloSecao(9, engine::fsBold);
  RepPrintSection(9);
  AjustarEstiloSecao(9, 0);
}

}  // namespace

RR_REGISTER_REPORT(TCashBasisSummary)
