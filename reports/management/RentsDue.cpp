// Rents due: the office's stored receipts falling due in a range of dates,
// with tenant, property, the early-payment price, the rent, what is still
// owed at the fine price (plus late-payment interest when asked) and a mark
// for partly paid receipts; optionally the contract's guarantors with a
// phone, day totals and a grand total.
#include <memory>

#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "domain/inadimplencia.h"
#include "domain/masks.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/settlement_lists.h"

namespace {

using engine::TnpqParamItem;
using rtl::String;
using rtl::TDateTime;

using reports::FormatarValor;

// The yes and no codes in the text form the parameters hold. TotalizaDia, DoParamChange and
// ImprimirTotalGeral compare raw parameter text against them.
const String kSim = domain::THelperEnumStr::TDicSimNao(domain::TDicSimNao::Sim);
const String kNao = domain::THelperEnumStr::TDicSimNao(domain::TDicSimNao::Nao);

// The columns of a receivable, read through the mapped fields of the result.
struct TReceber {
  data::TField* CODIGORECIBO = nullptr;
  data::TField* CODIGOIMOVEL = nullptr;
  data::TField* CODIGOCONTRATO = nullptr;
  data::TField* CODIGOINQ = nullptr;
  data::TField* NOMEINQ = nullptr;
  data::TField* DTVENCIMENTO = nullptr;
  data::TField* DTREFERENCIA = nullptr;
  data::TField* ENDERECO = nullptr;
  data::TField* VLRBONIFICADO = nullptr;
  // The rent. Interest and the partly-paid mark are measured against it, not against the fine
  // price.
  data::TField* VLRALUGUEL = nullptr;
  // The fine price. EmAberto takes what was paid from it to give what is still owed.
  data::TField* VLRMULTA = nullptr;
  // Null when the receipt has no live tenant title, because the sum comes from a left-joined
  // subquery.
  data::TField* VLRPAGO = nullptr;
  RR_MAPPED_FIELDS(TReceber, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOINQ, NOMEINQ, DTVENCIMENTO,
                   DTREFERENCIA, ENDERECO, VLRBONIFICADO, VLRALUGUEL, VLRMULTA, VLRPAGO)
};

class TRentsDue : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.89.0]"; }
  void ImprimirInterno() override;
  // Keeps the interest fields of the form consistent with each other while the user edits them.
  void DoParamChange(engine::TObject* Sender, TnpqParamItem* AParam) override;

 private:
  void CarregarParametros();
  void CarregarDados();
  // Must run after every new statement, so that FLinha reads the fields of the result now held in
  // FCDS.
  void CarregarIndex() { FLinha = reports::PegarMapper<TReceber>(FCDS.get()); }
  void Ordenar();
  void DefinirRotulosFiador();
  void AcumularValores();
  double CalcularJuros();
  void AcumularTotais();
  bool RecebidoParcialmente() const;
  void ImprimirDetalhe();
  void ImprimirFiadores();
  void ImprimirTotalDia();
  void ImprimirTotalGeral();
  void HabilitarCampo(const String& AParametro, bool AHabilitar) { EdEnabledField(AParametro, AHabilitar); }
  void DefinirTextoCampo(const String& AParametro, const String& ATexto);

  // Reads the raw parameter on every call instead of keeping a copy, so Ordenar and the totals use
  // the same value.
  bool TotalizaDia() const { return RepParam("pTotalizaDia") == kSim; }
  double Pago() const { return FLinha->VLRPAGO->AsFloat(); }
  // For example, a fine price of 1100 with 400 paid leaves 700 open.
  double EmAberto() const { return FLinha->VLRMULTA->AsFloat() - Pago(); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCDS;
  TReceber* FLinha = nullptr;  // the current row, owned by FCDS
  int FCodigoEscrit = 0;
  // Only 0 or 1. Kind 1 also takes a currency or index, FMoeda.
  int FTipoCalculo = 0;
  int FMoeda = 0;
  int FOrdenar = 0;  // 0: the statement's order
  TDateTime FDataInicial;
  TDateTime FDataFinal;
  // Blank means the moment the parameters are read (rtl::Now()).
  TDateTime FDataBase;
  // Zero when the month is blank. CarregarDados decides whether there is a bound from the
  // parameter text, not from this value.
  TDateTime FCompInicial;
  TDateTime FCompFinal;
  bool FSomenteAbertos = false;
  bool FMostrarFiadores = false;
  bool FCalcularJuros = false;
  // The sums for the current due date. ImprimirTotalDia folds them into the three totals below and
  // then zeroes them.
  double FCBonificado = 0;
  double FSBonificado = 0;
  double FAtualizado = 0;
  double FTotalCBonificado = 0;
  double FTotalSBonificado = 0;
  double FTotalAtualizado = 0;
  // Built for each run once the parameters are known, and reset when ImprimirInterno leaves.
  std::unique_ptr<domain::TnCalculoInadimplencia> FCalculoInadimp;
};

void TRentsDue::DefinirTextoCampo(const String& AParametro, const String& ATexto) {
  // Does nothing when the form has no control for the parameter.
  if (engine::TnFraControle* editor = EdFindFieldControl(AParametro)) editor->SetAsString(ATexto);
}

// Interest needs a calculation kind and a reference date; kind 1 also a
// currency or index.
void TRentsDue::DoParamChange(engine::TObject* Sender, TnpqParamItem* AParam) {
  TnrwBaseDll::DoParamChange(Sender, AParam);
  if (!AParam) return;
  const String& nome = AParam->Name();
  if (rtl::SameText(nome, "pCalcularJuros")) {
    // Any value other than the yes code turns interest off, blank included. The kind goes back to
    // "0" rather than blank because CarregarParametros accepts only 0 or 1 there.
    if (AParam->GetAsString() != kSim) {
      HabilitarCampo("pTipoCalculo", false);
      HabilitarCampo("pCodigoMoeda", false);
      HabilitarCampo("pDataBase", false);
      EdRequiredField("pCodigoMoeda", false);
      EdRequiredField("pDataBase", false);
      DefinirTextoCampo("pTipoCalculo", "0");
      DefinirTextoCampo("pDataBase", "");
      DefinirTextoCampo("pCodigoMoeda", "");
    } else {
      HabilitarCampo("pTipoCalculo", true);
      HabilitarCampo("pDataBase", true);
      // The currency is not required yet. It becomes required only when the kind is set to 1.
      EdRequiredField("pDataBase", true);
    }
  } else if (rtl::SameText(nome, "pTipoCalculo")) {
    const bool moeda = AParam->GetAsString() == "1";
    HabilitarCampo("pCodigoMoeda", moeda);
    EdRequiredField("pCodigoMoeda", moeda);
    // Leaving kind 1 clears the currency, so it falls back to 0 when read.
    if (!moeda) DefinirTextoCampo("pCodigoMoeda", "");
  }
}

// Every parameter is checked before any statement runs. The three yes/no
// flags and the calculation kind must be given; the others may be blank.
void TRentsDue::CarregarParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FTipoCalculo = reports::ParametroOpcao(*this, "pTipoCalculo", {0, 1});
  FDataInicial = reports::ParametroData(*this, "pDataInicial");
  FDataFinal = reports::ParametroData(*this, "pDataFinal");
  // The base date of the interest. It is read even when interest is off.
  FDataBase = reports::ParametroData(*this, "pDataBase", rtl::Now());
  FSomenteAbertos = reports::ParametroOpcao(*this, "pSomenteAberto", {0, 1}) == 1;
  FMostrarFiadores = reports::ParametroOpcao(*this, "pMostraFiadores", {0, 1}) == 1;
  FCalcularJuros = reports::ParametroOpcao(*this, "pCalcularJuros", {0, 1}) == 1;
  FMoeda = reports::ParametroInteiro(*this, "pCodigoMoeda", 0);
  // Zero stands for a blank month here.
  FCompInicial = reports::ParametroData(*this, "pCompInicial", TDateTime(0));
  FCompFinal = reports::ParametroData(*this, "pCompFinal", TDateTime(0));
  // These two are only validated here. Their values are read later through RepParam.
  reports::ParametroSelecao(*this, "pInquilino");
  reports::ParametroOpcao(*this, "pTotalizaDia", {0, 1}, 0);
  // A blank order gives 0, which keeps the statement's order.
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {1, 2, 3, 4}, 0);
}

// The receipts with tenant entries that fall due in the range. The contract
// and its tenant are outer joins: a receipt without a contract, or whose
// lease version is not named, is still owed and still listed. What was
// paid is the sum over all the receipt's live tenant titles of what their
// settlements settled (a settlement without a nominal amount settles the
// rest of its title: reports::SqlLiquidadoTitulo): a receipt shared by
// co-tenants is one line.
void TRentsDue::CarregarDados() {
  // The parameters are validated here, immediately before the statement is built.
  CarregarParametros();
  String filtros = reports::FiltroSelecao("INQ.CODIGOPESSOAFIN", RepParam("pInquilino"));
  // A blank month is no bound; any typed month is one, years before 1900
  // included (their dates count below 0).
  const bool comInicial = !rtl::Trim(RepParam("pCompInicial")).empty();
  const bool comFinal = !rtl::Trim(RepParam("pCompFinal")).empty();
  if (comInicial && comFinal && FCompInicial > FCompFinal)
    reports::RecusarParametro(*this, "pCompFinal",
                              "A data de competência final não pode ser menor que a data de competência inicial.");
  // The months are widened to whole months. For example, 15/03 to 10/05 keeps reference dates from
  // 01/03 to 31/05.
  if (comInicial)
    filtros += " and R.DTREFERENCIA >= " +
               data::ValorParaSQL(rtl::StartOfTheMonth(FCompInicial), data::TFieldType::ftDate);
  if (comFinal)
    filtros +=
        " and R.DTREFERENCIA <= " + data::ValorParaSQL(rtl::EndOfTheMonth(FCompFinal), data::TFieldType::ftDate);

  // The tenant group code. It selects both the tenant titles and the tenant entries of a receipt.
  const String inquilino = domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Inquilino);
  String sql =
      "SELECT R.CODIGOESCRIT, R.CODIGORECIBO, R.CODIGOIMOVEL, R.CODIGOCONTRATO, "
      "INQ.CODIGOPESSOAFIN AS CODIGOINQ, INQ.NOME AS NOMEINQ, R.DTVENCIMENTO, R.DTREFERENCIA, "
      "COALESCE(E.ENDERECO1, '') || ', ' || COALESCE(I.NRENDERECO, '') || ' ' || COALESCE(E.COMPLEMENTO, '') || ' ' "
      "|| COALESCE(I.COMPLEMENTO, '') || ' - ' || COALESCE(E.ENDERECO2, '') AS ENDERECO, "
      "R.VLRBONIFICADO, R.VLRALUGUEL, R.VLRMULTA, PROP.VLRPAGO "
      "FROM RECIBO R "
      "LEFT JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO "
      "LEFT JOIN PessoaFinanceiro INQ ON INQ.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN "
      "JOIN IMOVEL I ON I.CODIGOESCRIT = R.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
      "LEFT JOIN (SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOIMOVEL, "
      "SUM(" + reports::SqlLiquidadoTitulo("TT", "TB", "") + ") AS VLRPAGO "
      "FROM RECIBOTITULOS RT "
      "LEFT JOIN TITULOS TT ON TT.CODIGOESCRIT = RT.CODIGOESCRIT AND TT.CODIGOTITULO = RT.CODIGOTITULO "
      "WHERE RT.TIPOPESSOA = " +
      inquilino + " AND " + reports::SqlTituloNaoCancelado("TT") +
      " GROUP BY RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOIMOVEL) PROP "
      "ON PROP.CODIGOESCRIT = R.CODIGOESCRIT AND PROP.CODIGORECIBO = R.CODIGORECIBO "
      "AND PROP.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "WHERE R.CODIGOESCRIT = :CODIGOESCRIT AND R.DTVENCIMENTO BETWEEN :DTINICIAL AND :DTFINAL "
      "AND EXISTS (SELECT 1 FROM RECIBOEVENTO RE WHERE RE.CODIGOESCRIT = R.CODIGOESCRIT "
      "AND RE.CODIGORECIBO = R.CODIGORECIBO AND RE.TIPOPESSOA = " +
      inquilino + ")" + filtros;
  // A receipt with no paid sum, or with a paid sum below the rent, counts as open. The fine price
  // plays no part in this test.
  if (FSomenteAbertos)
    sql += " AND ((PROP.VLRPAGO = 0) OR (PROP.VLRPAGO IS NULL) OR (PROP.VLRPAGO < R.VLRALUGUEL)) ";
  // Rows are ordered by due date so that rows falling due on the same day are adjacent, which the
  // day break in ImprimirInterno relies on unless Ordenar re-sorts them.
  sql += " ORDER BY R.DTVENCIMENTO, R.CODIGOIMOVEL ASC ";
  // The previous result is released before FCDS takes the new one.
  data::DestruirSQL(FCDS);
  // The values bind in order to :CODIGOESCRIT, :DTINICIAL and :DTFINAL.
  FCDS = data::ExecutarSQL(sql, {FCodigoEscrit, FDataInicial, FDataFinal});
  CarregarIndex();
}

void TRentsDue::Ordenar() {
  const bool porDia = TotalizaDia();
  const char* indice = nullptr;
  // With day totals every index starts with the due date, so each day stays together. For example,
  // option 3 gives "DTVENCIMENTO;CODIGOIMOVEL" with day totals and "CODIGOIMOVEL;DTREFERENCIA;"
  // without them.
  switch (FOrdenar) {
    case 1:
      indice = porDia ? "DTVENCIMENTO;CODIGOINQ" : "CODIGOINQ;DTREFERENCIA;CODIGOIMOVEL;";
      break;
    case 2:
      indice = porDia ? "DTVENCIMENTO;NOMEINQ;CODIGOINQ;" : "NOMEINQ;DTREFERENCIA;CODIGOINQ;CODIGOIMOVEL;";
      break;
    case 3:
      indice = porDia ? "DTVENCIMENTO;CODIGOIMOVEL" : "CODIGOIMOVEL;DTREFERENCIA;";
      break;
    case 4:
      indice = porDia ? "DTVENCIMENTO;ENDERECO;CODIGOIMOVEL;" : "ENDERECO;DTREFERENCIA;CODIGOIMOVEL;";
      break;
    default:
      return;  // the statement's order
  }
  // The rows are re-sorted through the client dataset's index field names; no statement runs
  // again.
  static_cast<data::TnClientDataSet&>(*FCDS).SetIndexFieldNames(indice);
}

void TRentsDue::DefinirRotulosFiador() {
  // Blank labels leave the guarantor column headings empty.
  SetValues("pLabelFiador", FMostrarFiadores ? "Fiador" : "");
  SetValues("pLabelTelefone", FMostrarFiadores ? "Telefone" : "");
}

// Interest runs from the due date on the rent minus what was paid. For example, a rent of 1000
// with 400 paid accrues interest on 600.
double TRentsDue::CalcularJuros() {
  return FCalculoInadimp->CalcularJuro(FLinha->DTVENCIMENTO->AsDateTime(), FLinha->VLRALUGUEL->AsFloat() - Pago(),
                                       FCodigoEscrit);
}

bool TRentsDue::RecebidoParcialmente() const {
  // Rounding to cents keeps tiny differences from marking a receipt. For example, 999.999 paid
  // against a rent of 1000 rounds to 1000.00 and is not partial; nothing paid is never partial.
  return Pago() > 0 && data::RoundValor(Pago(), 2) < data::RoundValor(FLinha->VLRALUGUEL->AsFloat(), 2);
}

void TRentsDue::AcumularValores() {
  FCBonificado += FLinha->VLRBONIFICADO->AsFloat();
  FSBonificado += FLinha->VLRALUGUEL->AsFloat();
  // The same expression as the printed pVlrAtualizado, so the day sum equals the sum of the
  // printed lines.
  FAtualizado += EmAberto() + (FCalcularJuros ? CalcularJuros() : 0);
}

void TRentsDue::AcumularTotais() {
  // Called at every day break, whether or not day totals print.
  FTotalCBonificado += FCBonificado;
  FTotalSBonificado += FSBonificado;
  FTotalAtualizado += FAtualizado;
}

void TRentsDue::ImprimirDetalhe() {
  SetValues("pVencimento", FLinha->DTVENCIMENTO->AsString());
  SetValues("pCompetencia", reports::MesAno(FLinha->DTREFERENCIA));
  // A receipt without a contract or tenant shows an empty tenant column.
  SetValues("pLocatario", FLinha->CODIGOINQ->IsNull() ? String()
                                                     : rtl::FormatFloat("00000", FLinha->CODIGOINQ->AsInteger()) +
                                                           " - " + FLinha->NOMEINQ->AsString());
  SetValues("pImovel",
            rtl::FormatFloat("00000", FLinha->CODIGOIMOVEL->AsInteger()) + " - " + FLinha->ENDERECO->AsString());
  SetValues("pVlrCBonificao", FormatarValor(FLinha->VLRBONIFICADO->AsFloat()));
  SetValues("pVlrSBonificao", FormatarValor(FLinha->VLRALUGUEL->AsFloat()));
  SetValues("pVlrAtualizado", FormatarValor(EmAberto() + (FCalcularJuros ? CalcularJuros() : 0)));
  SetValues("pParcial", RecebidoParcialmente() ? "P" : "");
  RepPrintSection(8);
}

// Every guarantor link of the contract, active or not, with the first phone
// or other contact found.
void TRentsDue::ImprimirFiadores() {
  data::TDataSetPtr fiadores;
  reports::TLiberarSQL liberar(fiadores);
  fiadores = data::ExecutarSQL(
      "SELECT DISTINCT P.CODIGOPESSOAFIN, P.NOME, (SELECT FIRST 1 T1.VALOR FROM PESSOACONTATO T1 "
      "WHERE T1.TIPOCONTATO IN (0,1,2,3,4,5) AND T1.VALOR IS NOT NULL AND T1.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN) "
      "VALOR FROM CONTRATOFIADOR CF JOIN PessoaFinanceiro P ON (P.CODIGOPESSOAFIN = CF.CODIGOPESSOAFIN) "
      "WHERE CF.CODIGOESCRIT = :CODIGOESCRIT AND CF.CODIGOCONTRATO = :CODIGOCONTRATO "
      "ORDER BY P.CODIGOPESSOAFIN ASC ",
      {FCodigoEscrit, FLinha->CODIGOCONTRATO->AsInteger()});
  // With no guarantors, nothing prints. The fields are already blank because the previous call
  // cleared them.
  if (fiadores->IsEmpty()) return;
  for (fiadores->First(); !fiadores->Eof(); fiadores->Next()) {
    SetValues("pFiador", rtl::FormatFloat("00000", fiadores->FieldByName("CODIGOPESSOAFIN")->AsInteger()) + " - " +
                             fiadores->FieldByName("NOME")->AsString());
    // The mask gives back a number it cannot format as it was typed.
    SetValues("pContato", domain::SetMascaraTelefone(1, fiadores->FieldByName("VALOR")->AsString()));
    RepPrintSection(9);
  }
  // Cleared so that later sections do not show the last guarantor.
  SetValues("pFiador", "");
  SetValues("pContato", "");
}

void TRentsDue::ImprimirTotalDia() {
  // Section 12 follows each day total. Without day totals, nothing prints, but the sums still move
  // into the grand totals below.
  if (TotalizaDia()) {
    SetValues("pTotalCBonificao", FormatarValor(FCBonificado));
    SetValues("pTotalSBonificao", FormatarValor(FSBonificado));
    SetValues("pTotalAtualizado", FormatarValor(FAtualizado));
    RepPrintSection(10);
    RepPrintSection(12);
  }
  AcumularTotais();
  FCBonificado = 0;
  FSBonificado = 0;
  FAtualizado = 0;
}

void TRentsDue::ImprimirTotalGeral() {
  SetValues("pTotalCBonificao", FormatarValor(FTotalCBonificado));
  SetValues("pTotalSBonificao", FormatarValor(FTotalSBonificado));
  SetValues("pTotalAtualizado", FormatarValor(FTotalAtualizado));
  // Without day totals, one section 12 is printed ahead of the grand total; with them, the last
  // day total has already printed one.
  if (RepParam("pTotalizaDia") == kNao) RepPrintSection(12);
  RepPrintSection(11);
  RepPrintSection(12);
}

void TRentsDue::ImprimirInterno() {
  FCompInicial = TDateTime(0);
  FCompFinal = TDateTime(0);
  reports::TLiberarSQL liberar(FCDS);
  CarregarDados();
  if (FCDS->IsEmpty()) return;

  FCBonificado = FSBonificado = FAtualizado = 0;
  FTotalCBonificado = FTotalSBonificado = FTotalAtualizado = 0;
  // Resets FCalculoInadimp however ImprimirInterno is left, by return or by exception, so the
  // calculation does not outlive the run.
  struct TLiberarCalculo {
    std::unique_ptr<domain::TnCalculoInadimplencia>& calculo;
    ~TLiberarCalculo() { calculo.reset(); }
  } liberarCalculo{FCalculoInadimp};

  DefinirRotulosFiador();
  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
  // The count is taken before the re-sort and serves as the progress bar's end.
  const int total = FCDS->RecordCount();
  Ordenar();
  FCDS->First();
  // Seeded with the first row's date, so the first row does not close an empty day.
  TDateTime vencimentoAnterior = FLinha->DTVENCIMENTO->AsDateTime();
  FCalculoInadimp = std::make_unique<domain::TnCalculoInadimplencia>(
      FCalcularJuros, FDataBase, FMoeda, FTipoCalculo);

  int i = 0;
  for (; !FCDS->Eof(); FCDS->Next()) {
    Report()->CSLShowProgress(i++, total);
    const TDateTime vencimento = FLinha->DTVENCIMENTO->AsDateTime();
    // When rows are not ordered by due date (no day totals), the date can change on almost every
    // row. Each change only moves the sums into the grand totals.
    if (vencimento != vencimentoAnterior) ImprimirTotalDia();
    AcumularValores();
    ImprimirDetalhe();
    if (FMostrarFiadores) ImprimirFiadores();
    vencimentoAnterior = vencimento;
  }
  // The last day is closed before the grand total, so its sums are included.
  ImprimirTotalDia();
  ImprimirTotalGeral();
}

}  // namespace

RR_REGISTER_REPORT(TRentsDue)
