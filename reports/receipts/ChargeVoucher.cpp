// Charge voucher: the charges of stored receipts of every office, summed per
// event, property, remark, owner, tenant and property type, for one accrual
// date or a range of them: an event header, one line per sum, the event
// total; then, by the person-group option, the owners' and/or the tenants'
// events with a grand total each. Every amount is the entries' signed sum
// (VLRLANC x OPERACAO): a credit nets against the charges, and shows with a
// minus sign as the other receipts show it.
#include "data/client_dataset.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/charge_listings.h"
#include "reports/helpers.h"

namespace {

using rtl::Currency;
using rtl::String;
using rtl::TDateTime;
using rtl::Variant;

// A signed amount: "R$ 1.300,00", a credit "R$ -1.300,00".
String TextoValor(Currency valor) { return "R$ " + rtl::FormatCurr("##,###,##0.00", valor); }

class TChargeVoucher : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarParametros();
  void CarregarSQL();
  String CondicaoData() const;
  data::TSqlValues ValoresData() const;
  String CondicaoEvento() const;
  String CondicaoBaixado(const char* alias) const;
  void ImprimirTotalEvento(Currency total);
  void CarregaResumoLoc();
  void CarregaResumoInq();
  void ImprimirResumo(data::TDataSetPtr& resumo, int grupo, const String& titulo, const String& tituloTotal);

  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr curReciboEvento;
  data::TDataSetPtr curReciboResumoLoc;
  data::TDataSetPtr curReciboResumoInq;
  // The accrual dates of the range; an absent one is not set.
  bool FTemDataInicial = false;
  bool FTemDataFinal = false;
  TDateTime FDataInicial;
  TDateTime FDataFinal;
  String FTipoPessoa;
  String FBaixado;
};

void TChargeVoucher::ImprimirInterno() {
  reports::TLiberarSQL liberar(curReciboEvento);
  CarregarSQL();
  data::TDataSet& ds = *curReciboEvento;
  if (ds.IsEmpty()) return;

  // Month and year of each date given.
  auto mesAno = [](bool tem, TDateTime d) { return tem ? rtl::FormatDateTime("MM/YYYY", d) : String(); };
  SetValues("pPeriodo",
            "Perido: " + mesAno(FTemDataInicial, FDataInicial) + " - " + mesAno(FTemDataFinal, FDataFinal));
  data::TField* codigo = ds.FieldByName("CODIGOEVENTO");
  data::TField* descricao = ds.FieldByName("DSEVENTO");
  data::TField* valor = ds.FieldByName("TOTALEVENTO");
  String ultimaDescricao;
  Currency totalEvento;
  const int total = ds.RecordCount();
  int n = 0;
  // A group starts at the first line and wherever the description changes;
  // an empty description (an event without one, or one that left the
  // catalogue) is a group like any other, with its header and total.
  bool primeira = true;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const String evento = descricao->AsString();
    const bool novoGrupo = primeira || evento != ultimaDescricao;
    if (novoGrupo && !primeira) {
      ImprimirTotalEvento(totalEvento);
      totalEvento = Currency();
    }
    totalEvento += valor->AsCurrency();
    if (novoGrupo) {
      SetValues("pCodigoevento_", rtl::IntToStr(codigo->AsInteger()));
      SetValues("pEvento_", evento);
      Report()->RepPrintSection(8);
    }
    SetValues("pProprietario", ds.FieldByName("PROPRIETARIO")->AsString());
    SetValues("pInquilino", ds.FieldByName("INQ")->AsString());
    SetValues("pImovel", rtl::IntToStr(ds.FieldByName("CODIGOIMOVEL")->AsInteger()));
    SetValues("pTpimovel", ds.FieldByName("DSTPIMOVEL")->AsString());
    SetValues("pValor", TextoValor(valor->AsCurrency()));
    Report()->RepPrintSection(9);
    Report()->CSLShowProgress(++n, total);
    ultimaDescricao = evento;
    primeira = false;
  }
  ImprimirTotalEvento(totalEvento);
  Report()->RepPrintSection(11);

  // A blank group, like "0", means both summaries.
  if (FTipoPessoa == "0" || FTipoPessoa.empty()) {
    CarregaResumoLoc();
    CarregaResumoInq();
  } else if (FTipoPessoa == "1") {
    CarregaResumoLoc();
  } else if (FTipoPessoa == "2") {
    CarregaResumoInq();
  }
}

// The dates are read strictly as dates and bound: no host text reaches SQL.
// Blank options take every side and every state.
void TChargeVoucher::CarregarParametros() {
  FTemDataInicial = !rtl::Trim(RepParam("pDtreferencia")).empty();
  FTemDataFinal = !rtl::Trim(RepParam("pDtreferencia_1")).empty();
  if (FTemDataInicial) FDataInicial = reports::ParametroData(*this, "pDtreferencia");
  if (FTemDataFinal) FDataFinal = reports::ParametroData(*this, "pDtreferencia_1");
  reports::ParametroSelecao(*this, "pCodigoevento");
  const int tipoPessoa = reports::ParametroOpcao(*this, "pTipopessoa", {0, 1, 2}, 0);
  FTipoPessoa = rtl::IntToStr(tipoPessoa);
  const int baixado = reports::ParametroOpcao(*this, "pBaixado", {0, 1}, -1);
  FBaixado = baixado < 0 ? String() : rtl::IntToStr(baixado);
}

// Both dates: the range; one date: exactly that date; none: every receipt.
String TChargeVoucher::CondicaoData() const {
  if (FTemDataInicial && FTemDataFinal) return " AND T3.DTREFERENCIA BETWEEN :DTINICIAL AND :DTFINAL";
  if (FTemDataInicial) return " AND T3.DTREFERENCIA = :DTINICIAL";
  if (FTemDataFinal) return " AND T3.DTREFERENCIA = :DTFINAL";
  return String();
}

// The values of the placeholders CondicaoData wrote, in their order.
data::TSqlValues TChargeVoucher::ValoresData() const {
  std::vector<Variant> valores;
  if (FTemDataInicial) valores.emplace_back(FDataInicial);
  if (FTemDataFinal) valores.emplace_back(FDataFinal);
  return valores;
}

String TChargeVoucher::CondicaoEvento() const {
  const String texto = RepParam("pCodigoevento");
  const String filtro = data::FilterInterval("T2.CODIGOEVENTO", texto, data::TInclusionKind::ikCodes, 0, false, 0);
  if (filtro == data::FilterInterval("T2.CODIGOEVENTO", "", data::TInclusionKind::ikCodes, 0, false, 0))
    return String();
  return " AND " + filtro;
}

// Only the two state codes are ever written into the statement.
String TChargeVoucher::CondicaoBaixado(const char* alias) const {
  if (FBaixado != "0" && FBaixado != "1") return String();
  return String(" AND ") + alias + ".BAIXADO = " + FBaixado;
}

// The owner is the property's one owner in the receipt's accrual month
// (reports::SqlProprietarioUnico: the link that ends next, then the
// responsible one) and the tenant the receipt's own contract's,
// every join within the receipt's office: each entry counts once. The joins beyond the
// receipt are outer: an entry of a receipt without a contract (a vacant
// property), an owner or a property type still counts, with blank names.
void TChargeVoucher::CarregarSQL() {
  CarregarParametros();
  String sql =
      "SELECT T2.CODIGOEVENTO, T1.DSEVENTO, T3.CODIGOIMOVEL, T2.OBSERVACAO, T5.NOME AS PROPRIETARIO, "
      "T7.NOME AS INQ, T9.DSTPIMOVEL, SUM(T2.VLRLANC * T2.OPERACAO) AS TOTALEVENTO "
      // An entry whose event left the catalogue still counts, under its
      // code with an empty description. The receipts of the dates come
      // first, their entries by key.
      "FROM RECIBO T3 "
      "JOIN RECIBOEVENTO T2 ON T2.CODIGOESCRIT = T3.CODIGOESCRIT AND T2.CODIGORECIBO = T3.CODIGORECIBO "
      "LEFT JOIN EVENTO T1 ON T1.CODIGOEVENTO = T2.CODIGOEVENTO "
      "LEFT JOIN IMOVELPESSOA T4 ON T4.CODIGOESCRIT = T3.CODIGOESCRIT AND T4.CODIGOIMOVEL = T3.CODIGOIMOVEL "
      "AND T4.TIPOVINCULO = 1 AND " + reports::SqlProprietarioUnico("T4", "T3", reports::TDataVinculo::Coluna("T3.DTREFERENCIA")) + " "
      "LEFT JOIN PESSOAFINANCEIRO T5 ON T5.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN "
      "LEFT JOIN CONTRATO T6 ON T6.CODIGOESCRIT = T3.CODIGOESCRIT AND T6.CODIGOCONTRATO = T3.CODIGOCONTRATO "
      "LEFT JOIN PESSOAFINANCEIRO T7 ON T7.CODIGOPESSOAFIN = T6.CODIGOPESSOAFIN "
      "LEFT JOIN IMOVEL T8 ON T8.CODIGOESCRIT = T3.CODIGOESCRIT AND T8.CODIGOIMOVEL = T3.CODIGOIMOVEL "
      "LEFT JOIN TPIMOVEL T9 ON T9.CODIGOTPIMOVEL = T8.CODIGOTPIMOVEL "
      "WHERE 1 = 1 " +
      CondicaoData() + CondicaoEvento();
  if (FTipoPessoa == "1" || FTipoPessoa == "2") sql += " AND T2.TIPOPESSOA = " + FTipoPessoa;
  sql += CondicaoBaixado("T6");
  // The print loop groups by event: the rows of one event come together.
  sql +=
      " GROUP BY T2.CODIGOEVENTO, T1.DSEVENTO, T3.CODIGOIMOVEL, T2.OBSERVACAO, T5.NOME, T7.NOME, T9.DSTPIMOVEL"
      " ORDER BY T2.CODIGOEVENTO, T1.DSEVENTO, T3.CODIGOIMOVEL, T2.OBSERVACAO, T5.NOME, T7.NOME, T9.DSTPIMOVEL";
  curReciboEvento = data::ExecutarSQL(sql, ValoresData(), true, true, -1);
}

void TChargeVoucher::ImprimirTotalEvento(Currency total) {
  SetValues("pTotalEvento", TextoValor(total));
  Report()->RepPrintSection(10);
}

void TChargeVoucher::CarregaResumoLoc() {
  ImprimirResumo(curReciboResumoLoc, 1, "Resumo dos Eventos Proprietários", "Total Geral Proprietários");
}

void TChargeVoucher::CarregaResumoInq() {
  ImprimirResumo(curReciboResumoInq, 2, "Resumo dos Eventos Inquilinos", "Total Geral Inquilinos");
}

// The group's sums per event over the receipt's own contract, so an entry
// counts once, also without a contract; pTipopessoa does not apply here.
void TChargeVoucher::ImprimirResumo(data::TDataSetPtr& resumo, int grupo, const String& titulo,
                                    const String& tituloTotal) {
  reports::TLiberarSQL liberar(resumo);
  const String sql =
      "SELECT T2.CODIGOEVENTO||' '||COALESCE(T1.DSEVENTO, '') AS DESCEVENTO, "
      "SUM(T2.VLRLANC * T2.OPERACAO) AS TOTALEV "
      "FROM RECIBO T3 "
      "JOIN RECIBOEVENTO T2 ON T2.CODIGOESCRIT = T3.CODIGOESCRIT AND T2.CODIGORECIBO = T3.CODIGORECIBO "
      "LEFT JOIN EVENTO T1 ON T1.CODIGOEVENTO = T2.CODIGOEVENTO "
      "LEFT JOIN CONTRATO T4 ON T4.CODIGOESCRIT = T3.CODIGOESCRIT AND T4.CODIGOCONTRATO = T3.CODIGOCONTRATO "
      "WHERE T2.TIPOPESSOA = " +
      rtl::IntToStr(grupo) + CondicaoData() + CondicaoEvento() + CondicaoBaixado("T4") +
      " GROUP BY T2.CODIGOEVENTO, T1.DSEVENTO ORDER BY T2.CODIGOEVENTO";
  resumo = data::ExecutarSQL(sql, ValoresData(), true, true, 10);

  SetValues("pTituloResumo", titulo);
  Report()->RepPrintSection(12);
  Currency total;
  data::TField* descricao = resumo->FieldByName("DESCEVENTO");
  data::TField* valor = resumo->FieldByName("TOTALEV");
  for (resumo->First(); !resumo->Eof(); resumo->Next()) {
    SetValues("pEventoResumo", descricao->AsString());
    SetValues("pValorResumo", TextoValor(valor->AsCurrency()));
    total += valor->AsCurrency();
    Report()->RepPrintSection(13);
  }
  SetValues("pTituloResumo2", tituloTotal);
  SetValues("pTotalResumo", TextoValor(total));
  Report()->RepPrintSection(14);
}

}  // namespace

RR_REGISTER_REPORT(TChargeVoucher)
