// Charge voucher list: the entries of the stored receipts of one office
// whose accrual date (or due date) lies in a range of months, by event: a
// header, one line per entry with its stored amount, the event's signed
// total; then the tenants' and the owners' events with their signed totals.
// Negative amounts show in parentheses.
#include "data/client_dataset.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/charge_listings.h"
#include "reports/helpers.h"

namespace {

using domain::TTipoGrupoPessoa;
using rtl::Currency;
using rtl::String;
using rtl::TDateTime;

// Which receipt date the period applies to.
enum class TnDataFiltrar { dtCompetencia = 0, dtVencimento = 1 };

// Each run has fixed steps. CarregarSQL reads and checks the parameters, then loads one result set
// of entries. CarregarIndices resolves its columns. A single pass prints each event's header, its
// lines and its signed total. Each summary then runs its own query per person group, with the same
// office, date column and event filter.
class TChargeVoucherList : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarParametros();
  void CarregarSQL();
  String PegarOrdenacao() const;
  String ColunaData(const char* alias) const;
  String FiltroEvento(const char* coluna) const;
  void CarregarIndices();
  void ImprimirCabecalhoEvento();
  void ImprimirDetalhe();
  void ImprimirTotalEvento(Currency total);
  void ImprimirResumos();
  void ImprimirTituloResumo(const String& titulo);
  void ImprimirResumo(TTipoGrupoPessoa grupo);

  data::TField* Campo(int ix) const { return FCDS->Fields(ix); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  // Holds the listing's result set. TLiberarSQL in ImprimirInterno releases it however the run
  // ends. Campo reads it through the ix fields, so CarregarIndices must run after every
  // CarregarSQL.
  data::TDataSetPtr FCDS;
  int FCodigoEscrit = 0;
  // Owner code of the previously printed line. 0 means there is none yet, so the next line always
  // names its owner.
  int FOldProp = 0;
  // One of 0, 2, 3, 4 or 5. It picks the ORDER BY in PegarOrdenacao.
  int FOrdenar = 0;
  TDateTime FCompetInicial;
  // Always the last day of the final month, so entries dated anywhere in that month fall inside
  // the BETWEEN range.
  TDateTime FCompetFinal;
  TnDataFiltrar FDataFiltrar = TnDataFiltrar::dtCompetencia;
  // Column positions in FCDS. They are resolved once by name so the per-line reads skip the name
  // lookup.
  int ixCODIGOEVENTO = 0, ixCODIGOPROP = 0, ixNOMEPROP = 0, ixCODIGOINQ = 0, ixNOMEINQ = 0, ixCODIGOIMOVEL = 0,
      ixOPERACAO = 0, ixDSEVENTO = 0, ixOBSERVACAO = 0, ixTOTALEVENTO = 0;
};

// An empty result prints nothing at all, not even the summaries.
void TChargeVoucherList::ImprimirInterno() {
  reports::TLiberarSQL liberar(FCDS);
  CarregarSQL();
  if (FCDS->IsEmpty()) return;

  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
  SetValues("pDataCompetencia", String(FDataFiltrar == TnDataFiltrar::dtCompetencia ? "Competência " : "Vencimento ") +
                                    reports::TextoPeriodo(FCompetInicial, FCompetFinal));
  CarregarIndices();
  // Taken from the first row once CarregarSQL has run. The RecNo() == 1 test below forces the
  // first header anyway.
  int ultimoEvento = Campo(ixCODIGOEVENTO)->AsInteger();
  Currency totalEvento;
  FOldProp = 0;
  for (FCDS->First(); !FCDS->Eof(); FCDS->Next()) {
    const bool primeira = FCDS->RecNo() == 1;
    // A new group starts where the event code changes. This only works because every
    // PegarOrdenacao branch sorts by RE.CODIGOEVENTO first, which keeps each event's rows
    // together.
    if (primeira || Campo(ixCODIGOEVENTO)->AsInteger() != ultimoEvento) {
      // The first group has no earlier total to close.
      if (!primeira) {
        ImprimirTotalEvento(totalEvento);
        totalEvento = Currency();
      }
      ImprimirCabecalhoEvento();
    }
    // Each entry adds VLRLANC × OPERACAO. For example, 150.00 with OPERACAO -1 takes 150.00 off
    // the total, and OPERACAO 0 adds nothing.
    totalEvento += Campo(ixTOTALEVENTO)->AsCurrency() * int64_t(Campo(ixOPERACAO)->AsInteger());
    ImprimirDetalhe();
    // Updated after ImprimirDetalhe, so the detail compares the current owner with the line before
    // it.
    FOldProp = Campo(ixCODIGOPROP)->AsInteger();
    ultimoEvento = Campo(ixCODIGOEVENTO)->AsInteger();
  }
  // The loop prints a total only when the code changes, so the last group's total is printed here.
  ImprimirTotalEvento(totalEvento);
  ImprimirResumos();
}

void TChargeVoucherList::CarregarParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetInicial = reports::ParametroData(*this, "pCompetInicial");
  // Any day of the final month is moved to that month's last day, with its time part dropped.
  FCompetFinal = rtl::DateOf(rtl::EndOfTheMonth(reports::ParametroData(*this, "pCompetFinal")));
  reports::ParametroSelecao(*this, "pCodigoEvento");
  reports::ParametroSelecaoOpcoes(*this, "pEventos", {1, 2});
  // Option 1 is not accepted. The message lists the values the form may send.
  FOrdenar = reports::ParametroOpcao(*this, "pOrdem", {0, 2, 3, 4, 5},
                                     "Informe a ordenação: 0 (imóvel), 2 (código do inquilino), 3 (nome do "
                                     "inquilino), 4 (código do proprietário) ou 5 (nome do proprietário).");
  // After validation only 0 or 1 can arrive. 0 filters by accrual date and 1 by due date.
  FDataFiltrar = reports::ParametroOpcao(*this, "pDataFiltrar", {0, 1}, 0) == 0 ? TnDataFiltrar::dtCompetencia
                                                                                 : TnDataFiltrar::dtVencimento;
}

// Returns the alias plus the chosen date column. For example, "R" gives R.DTREFERENCIA under
// dtCompetencia.
String TChargeVoucherList::ColunaData(const char* alias) const {
  return String(alias) + (FDataFiltrar == TnDataFiltrar::dtCompetencia ? ".DTREFERENCIA" : ".DTVENCIMENTO");
}

// Only the parsed codes of the selection reach SQL.
String TChargeVoucherList::FiltroEvento(const char* coluna) const {
  // A blank selection adds no condition, so every event is listed.
  if (rtl::Trim(RepParam("pCodigoEvento")).empty()) return String();
  return data::FilterInterval(coluna, Report()->GetParams()->GetValues("pCodigoEvento"),
                              data::TInclusionKind::ikCodes, 0, true, 0);
}

// The options CarregarParametros lets through.
String TChargeVoucherList::PegarOrdenacao() const {
  // Only the sort columns after the event code differ between options. The default (0) sorts by
  // property, then owner.
  switch (FOrdenar) {
    case 2: return "RE.CODIGOEVENTO, INQ.CODIGOPESSOAFIN, INQ.NOME, R.CODIGOIMOVEL";
    case 3: return "RE.CODIGOEVENTO, INQ.NOME, INQ.CODIGOPESSOAFIN, R.CODIGOIMOVEL";
    case 4: return "RE.CODIGOEVENTO, PROP.CODIGOPESSOAFIN, PROP.NOME, R.CODIGOIMOVEL";
    case 5: return "RE.CODIGOEVENTO, PROP.NOME, PROP.CODIGOPESSOAFIN, R.CODIGOIMOVEL";
    default: return "RE.CODIGOEVENTO, R.CODIGOIMOVEL, PROP.CODIGOPESSOAFIN";
  }
}

// An entry whose event left the catalogue is listed and counted under its
// code, with an empty description (the event is an outer join here and in
// the summaries).
void TChargeVoucherList::CarregarSQL() {
  // Every parameter is read and the period is checked before any SQL is built.
  CarregarParametros();
  reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal);
  const String sql =
      "SELECT RE.CODIGOEVENTO, E.DSEVENTO, RE.VLRLANC AS TOTALEVENTO, RE.OPERACAO, RE.OBSERVACAO, R.CODIGOIMOVEL, "
      "PROP.CODIGOPESSOAFIN AS CODIGOPROP, PROP.NOME AS NOMEPROP, INQ.CODIGOPESSOAFIN AS CODIGOINQ, "
      "INQ.NOME AS NOMEINQ "
      "FROM RECIBOEVENTO RE "
      "JOIN RECIBO R ON R.CODIGOESCRIT = RE.CODIGOESCRIT AND R.CODIGORECIBO = RE.CODIGORECIBO "
      "LEFT JOIN EVENTO E ON E.CODIGOEVENTO = RE.CODIGOEVENTO "
      "LEFT JOIN CONTRATO C ON C.CODIGOESCRIT = RE.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO "
      "LEFT JOIN IMOVEL IM ON R.CODIGOESCRIT = IM.CODIGOESCRIT AND R.CODIGOIMOVEL = IM.CODIGOIMOVEL "
      // One owner a property, so that each entry is listed once however
      // many owners the property has: the owner of the receipt's accrual
      // month.
      "LEFT JOIN IMOVELPESSOA IP ON IM.CODIGOESCRIT = IP.CODIGOESCRIT AND IM.CODIGOIMOVEL = IP.CODIGOIMOVEL "
      "AND IP.TIPOVINCULO = 1 AND " + reports::SqlProprietarioUnico("IP", "IM", reports::TDataVinculo::Coluna("R.DTREFERENCIA")) + " "
      "LEFT JOIN PESSOAFINANCEIRO PROP ON PROP.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
      "LEFT JOIN PESSOAFINANCEIRO INQ ON INQ.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN "
      "WHERE RE.CODIGOESCRIT = :CODIGOESCRIT AND " +
      ColunaData("R") + " BETWEEN :COMPETINICIAL AND :COMPETFINAL" + FiltroEvento("RE.CODIGOEVENTO") +
      data::FilterInterval("RE.TIPOPESSOA", Report()->GetParams()->GetValues("pEventos"),
                           data::TInclusionKind::ikCodes, 0, true, 0) +
      " ORDER BY " + PegarOrdenacao() + " ASC ";
  // Drops any result set left from an earlier load before FCDS is replaced.
  data::DestruirSQL(FCDS);
  // The values bind in the order of the placeholders: office, start of period, end of period.
  FCDS = data::ExecutarSQL(sql, {FCodigoEscrit, FCompetInicial, FCompetFinal}, true, false, -1);
}

void TChargeVoucherList::CarregarIndices() {
  auto ix = [this](const char* nome) { return FCDS->FieldByName(nome)->Index(); };
  ixCODIGOEVENTO = ix("CODIGOEVENTO");
  ixCODIGOPROP = ix("CODIGOPROP");
  ixNOMEPROP = ix("NOMEPROP");
  ixCODIGOINQ = ix("CODIGOINQ");
  ixNOMEINQ = ix("NOMEINQ");
  ixCODIGOIMOVEL = ix("CODIGOIMOVEL");
  ixOPERACAO = ix("OPERACAO");
  ixDSEVENTO = ix("DSEVENTO");
  ixOBSERVACAO = ix("OBSERVACAO");
  ixTOTALEVENTO = ix("TOTALEVENTO");
}

void TChargeVoucherList::ImprimirCabecalhoEvento() {
  SetValues("pCodEventoDescEvento", reports::TextoEvento("00000", Campo(ixCODIGOEVENTO)->AsInteger(),
                                                         Campo(ixDSEVENTO)->AsString()));
  RepPrintSection(8);
}

// A run of lines of one owner names the owner on its first line only, also
// across event groups.
void TChargeVoucherList::ImprimirDetalhe() {
  // For example, owner codes 12, 12 and 7 on consecutive lines print a name on the first and third
  // lines only. A code of 0 always prints.
  const int prop = Campo(ixCODIGOPROP)->AsInteger();
  SetValues("pProprietario", prop == FOldProp && FOldProp != 0
                                 ? String()
                                 : reports::TextoEvento("00000", prop, Campo(ixNOMEPROP)->AsString()));
  // The tenant is printed on every line, unlike the owner.
  SetValues("pInquilino",
            reports::TextoEvento("00000", Campo(ixCODIGOINQ)->AsInteger(), Campo(ixNOMEINQ)->AsString()));
  SetValues("pCodigoImovel", rtl::FormatFloat("00000", Campo(ixCODIGOIMOVEL)->AsInteger()));
  SetValues("pObservacao", Campo(ixOBSERVACAO)->AsString());
  // Signed, as the footer sums it: a credit or a reversal shows in
  // parentheses, so the lines add up to their event's total.
  SetValues("pValorEvento", reports::FormatarValorSinal(Campo(ixTOTALEVENTO)->AsCurrency() *
                                                        int64_t(Campo(ixOPERACAO)->AsInteger())));
  RepPrintSection(9);
}

// The total is already signed by the caller, so it uses the same sign format as the lines.
void TChargeVoucherList::ImprimirTotalEvento(Currency total) {
  SetValues("pValorTotal", reports::FormatarValorSinal(total));
  RepPrintSection(10);
}

// Tenants are printed first, section 11 separates the two summaries, and owners come second. Both
// are always printed, whatever pEventos holds.
void TChargeVoucherList::ImprimirResumos() {
  ImprimirTituloResumo("Resumo dos Eventos Inquilinos");
  ImprimirResumo(TTipoGrupoPessoa::Inquilino);
  RepPrintSection(11);
  ImprimirTituloResumo("Resumo dos Eventos Proprietários");
  ImprimirResumo(TTipoGrupoPessoa::Proprietario);
}

void TChargeVoucherList::ImprimirTituloResumo(const String& titulo) {
  SetValues("pTextoResumo", titulo);
  RepPrintSection(12);
}

// The group's signed sums per event, then the summary total (with a plain
// minus sign when negative). pEventos does not restrict the summaries.
void TChargeVoucherList::ImprimirResumo(TTipoGrupoPessoa grupo) {
  // The entries are summed in SQL per event with their sign, so each row is already net of
  // credits.
  const String sql =
      "SELECT T2.CODIGOEVENTO, T3.DSEVENTO, SUM(T2.VLRLANC*T2.OPERACAO) AS TOTALEVENTO "
      "FROM RECIBO T1 "
      "JOIN RECIBOEVENTO T2 ON T2.CODIGOESCRIT = T1.CODIGOESCRIT AND T2.CODIGORECIBO = T1.CODIGORECIBO "
      "LEFT JOIN EVENTO T3 ON T3.CODIGOEVENTO = T2.CODIGOEVENTO "
      "WHERE T1.CODIGOESCRIT = :CODIGOESCRIT AND " +
      ColunaData("T1") + " BETWEEN :COMPETINICIAL AND :COMPETFINAL AND T2.TIPOPESSOA = " +
      domain::THelperEnumStr::TTipoGrupoPessoa(grupo) + FiltroEvento("T2.CODIGOEVENTO") +
      " GROUP BY T2.CODIGOEVENTO, T3.DSEVENTO ORDER BY T2.CODIGOEVENTO";
  data::TDataSetPtr resumo = data::ExecutarSQL(sql, {FCodigoEscrit, FCompetInicial, FCompetFinal}, true, false, -1);
  reports::TLiberarSQL liberar(resumo);
  Currency total;
  data::TField* codigo = resumo->FieldByName("CODIGOEVENTO");
  data::TField* descricao = resumo->FieldByName("DSEVENTO");
  data::TField* valor = resumo->FieldByName("TOTALEVENTO");
  for (resumo->First(); !resumo->Eof(); resumo->Next()) {
    // The summary total is the sum of the event sums exactly as the query returned them.
    total += valor->AsCurrency();
    SetValues("pTextoValores", reports::TextoEvento("00000", codigo->AsInteger(), descricao->AsString()));
    SetValues("pTotalEventos", reports::FormatarValorSinal(valor->AsCurrency()));
    RepPrintSection(13);
  }
  // The total reuses the detail section 13, marked by this text instead of an event.
  SetValues("pTextoValores", "********** Total Eventos");
  // Plain number format, so a negative total shows a minus sign rather than the parentheses the
  // event lines use.
  SetValues("pTotalEventos", rtl::FormatCurr("#,##0.00", total));
  RepPrintSection(13);
}

}  // namespace

RR_REGISTER_REPORT(TChargeVoucherList)
