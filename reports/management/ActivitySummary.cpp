// Activity summary on an accrual basis: the receipt entries of the receipts
// whose accrual month lies in a range, summed per event on the
// classification tree in a tenant and an owner column, optionally only the
// entries of one side.
#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/sql.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/classification_tree.h"
#include "reports/helpers.h"

namespace {

using rtl::Currency;
using rtl::String;
using rtl::TDateTime;
using rtl::Variant;

// The columns of a movement row.
struct TMovimento {
  data::TField* VLRLANC = nullptr;
  data::TField* OPERACAO = nullptr;
  data::TField* TIPOPESSOA = nullptr;
  data::TField* CODIGOEVENTO = nullptr;
  data::TField* EVENTOINQUILINO = nullptr;
  data::TField* EVENTOPROPRIETARIO = nullptr;
  RR_MAPPED_FIELDS(TMovimento, VLRLANC, OPERACAO, TIPOPESSOA, CODIGOEVENTO, EVENTOINQUILINO, EVENTOPROPRIETARIO)
};

class TActivitySummary : public reports::TClassificationTree {
 public:
  using TClassificationTree::TClassificationTree;

  String Versao() override { return "[versao: 1.1.72.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarParametros();
  void ValidarDados();
  void CarregarMovimento();
  void MontarDados();
  void FiltrarTipoPessoa();
  void AcumularLancamento();

  data::TDataSetPtr FQuery;
  TMovimento* FMovimento = nullptr;  // owned by FQuery
  TDateTime FCompetInicial;
  TDateTime FCompetFinal;
};

void TActivitySummary::ImprimirInterno() {
  reports::TLiberarSQL liberarQuery(FQuery);
  CarregarParametros();
  ValidarDados();
  CarregarMovimento();
  if (FQuery->IsEmpty()) return;

  reports::TLiberarArvore liberarDados(FDados);
  reports::CarregarNomeEmpresa(*this);
  Definir("pDataCompetencia", reports::TextoPeriodo(FCompetInicial, FCompetFinal));
  MontarDados();
  IndexarDados(kIndiceClassificacao);
  TotalizarGrupos();
  ImprimirArvore();
}

// Every parameter is checked before the statement runs.
void TActivitySummary::CarregarParametros() {
  reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetInicial = reports::ParametroData(*this, "pCompetInicial");
  FCompetFinal = reports::ParametroData(*this, "pCompetFinal");
  LerOpcoesArvore();
}

void TActivitySummary::ValidarDados() { reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal); }

// The accrual dates and the office reach the statement only as literals
// ValorParaSQL wrote from converted values (a non-integer office raises).
void TActivitySummary::CarregarMovimento() {
  const String sql =
      "select COALESCE(RE.VLRLANC, 0) as VLRLANC, RE.OPERACAO, RE.TIPOPESSOA, RE.CODIGOEVENTO, RE.CODIGOESCRIT, "
      "E.INQUILINO as EVENTOINQUILINO, E.PROPRIETARIO as EVENTOPROPRIETARIO "
      "from RECIBO R "
      "join RECIBOEVENTO RE on RE.CODIGOESCRIT = R.CODIGOESCRIT and RE.CODIGORECIBO = R.CODIGORECIBO "
      "join EVENTO E on E.CODIGOEVENTO = RE.CODIGOEVENTO "
      "where R.DTREFERENCIA between " +
      data::ValorParaSQL(Variant(FCompetInicial), data::TFieldType::ftDate) + " and " +
      data::ValorParaSQL(Variant(FCompetFinal), data::TFieldType::ftDate) +
      " and RE.CODIGOESCRIT = " + data::ValorParaSQL(Variant(RepParam("pCodigoEscrit")), data::TFieldType::ftInteger);
  data::DestruirSQL(FQuery);
  FQuery = data::ExecutarSQL(sql);
  FMovimento = reports::PegarMapper<TMovimento>(FQuery.get());
}

void TActivitySummary::MontarDados() {
  CriarDados();
  CarregarEventos();
  FiltrarTipoPessoa();
  for (FQuery->First(); !FQuery->Eof(); FQuery->Next()) AcumularLancamento();
}

// One side only: the other side's entries never reach the tree.
void TActivitySummary::FiltrarTipoPessoa() {
  const int tipoPessoa = FTipoPessoa;
  if (tipoPessoa == 0) return;
  auto* query = static_cast<data::TnClientDataSet*>(FQuery.get());
  if (!rtl::SameText(query->GetIndexFieldNames(), "TIPOPESSOA")) query->SetIndexFieldNames("TIPOPESSOA");
  query->SetRange({Variant(tipoPessoa)}, {Variant(tipoPessoa)});
}

void TActivitySummary::AcumularLancamento() {
  const Currency valor = FMovimento->VLRLANC->AsCurrency() * FMovimento->OPERACAO->AsInteger();
  AcumularValor(FMovimento->CODIGOEVENTO->AsInteger(), FMovimento->TIPOPESSOA->AsInteger(),
                FMovimento->EVENTOINQUILINO->AsInteger(), FMovimento->EVENTOPROPRIETARIO->AsInteger(), valor);
}

}  // namespace

RR_REGISTER_REPORT(TActivitySummary)
