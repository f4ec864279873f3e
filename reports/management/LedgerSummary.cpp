// Ledger summary: the titles settled in a range of payment dates, summed per
// property, owner, tenant and administration-fee rate (rent, fee, discounts,
// fine plus interest and the owner's net), with the five totals at the end.
// The statement reads every office, each title only with the settlements,
// receipts, owners and contracts of its own office (codes repeat across
// offices); each settlement counts once.
#include "data/dataset.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/settlement_lists.h"

namespace {

using rtl::Currency;
using rtl::String;

// An amount as every column and total of this report shows it.
String Dinheiro(Currency valor) { return "R$ " + rtl::FormatCurr("##,###,##0.00", valor); }

// The month and year of a date text typed d/m/yyyy; a text in another form
// gives its characters 3 to 9 as they come.
String MesAnoDoTexto(const String& texto) {
  rtl::TDateTime data;
  if (rtl::TryStrToDate(rtl::Trim(texto), data)) return rtl::FormatDateTime("MM/YYYY", data);
  return rtl::Copy(texto, 3, 7);
}

class TLedgerSummary : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarSQL();
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr curFinanceiro;
};

void TLedgerSummary::ImprimirInterno() {
  reports::TLiberarSQL liberar(curFinanceiro);
  CarregarSQL();
  data::TDataSet& ds = *curFinanceiro;
  if (ds.IsEmpty()) return;

  const data::TField* imovel = ds.FieldByName("CODIGOIMOVEL");
  const data::TField* proprietario = ds.FieldByName("PROPRIETARIO");
  const data::TField* inquilino = ds.FieldByName("INQUILINO");
  const data::TField* perTaxa = ds.FieldByName("PERTAXADMIN");
  const data::TField* aluguel = ds.FieldByName("ALUGUEL");
  const data::TField* taxa = ds.FieldByName("VLRTAXADMIN");
  const data::TField* desconto = ds.FieldByName("VLRDESCONTO");
  const data::TField* acrescimo = ds.FieldByName("ACRESCIMO");
  const data::TField* liquido = ds.FieldByName("VLRLIQUIDO");

  Currency totAluguel, totTaxa, totDesconto, totAcrescimo, totLiquido;
  SetValues("pPeriodoData", "Perido: " + MesAnoDoTexto(RepParam("pDtreferencia")) + " - " +
                                MesAnoDoTexto(RepParam("pDtreferencia_1")));
  const int total = ds.RecordCount();
  int contador = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    SetValues("pImovel", imovel->AsString());
    SetValues("pProprietario", proprietario->AsString());
    SetValues("pLocatario", inquilino->AsString());
    SetValues("pVlrAluguel", Dinheiro(aluguel->AsCurrency()));
    SetValues("pPTXADM", perTaxa->AsString());
    SetValues("pTaxaADM", Dinheiro(taxa->AsCurrency()));
    SetValues("pDescontos", Dinheiro(desconto->AsCurrency()));
    SetValues("pAcrescimo", Dinheiro(acrescimo->AsCurrency()));
    SetValues("pVlrLiquido", Dinheiro(liquido->AsCurrency()));
    Report()->RepPrintSection(8);
    totAluguel += aluguel->AsCurrency();
    totTaxa += taxa->AsCurrency();
    totDesconto += desconto->AsCurrency();
    totAcrescimo += acrescimo->AsCurrency();
    totLiquido += liquido->AsCurrency();
    Report()->CSLShowProgress(++contador, total);
  }
  SetValues("pTVlrAluguel", Dinheiro(totAluguel));
  SetValues("pTTaxaADM", Dinheiro(totTaxa));
  SetValues("pTDescontos", Dinheiro(totDesconto));
  SetValues("pTAcrescimo", Dinheiro(totAcrescimo));
  SetValues("pTVlrLiquido", Dinheiro(totLiquido));
  Report()->RepPrintSection(9);
}

// The payment dates are bound as texts with dots (day first to the
// database); the owner selection reaches the statement only as the
// integers FilterInterval parsed. Any blank selection means every owner.
//
// Each title settled in the range counts once, in one line, with the
// discounts, fines and interest of its settlements in the range summed (a
// title paid in parts adds its rent and fee once): the receipt's own contract and
// lease version (the latest when the receipt names none) give the tenant and
// the rate, and one owner link of the property gives the owner: the title's
// own person when it is an owner of the property (an owner's payout title),
// otherwise the responsible owner, active links first, lowest code last. A
// receipt without a contract or a property without owners still counts,
// with the missing names blank.
//
// The titles settled in the range drive the statement and every other table is
// reached through its whole key (office and code). The joins are written as
// outer joins, which the database keeps in the written order: as inner joins
// a database with stale index statistics reads the receipts through an
// office-only index prefix, every receipt of the office per settlement. Only
// receipt titles count (the receipt test in WHERE).
void TLedgerSummary::CarregarSQL() {
  // Every parameter is checked before the statement runs.
  reports::ParametroData(*this, "pDtreferencia");
  reports::ParametroData(*this, "pDtreferencia_1");
  reports::ParametroSelecao(*this, "pCodigoPessoaFin");
  const String inicio = reports::PreparaData(RepParam("pDtreferencia"));
  const String fim = reports::PreparaData(RepParam("pDtreferencia_1"));
  if (curFinanceiro) {
    data::RefreshSQL(curFinanceiro.get(), {inicio, fim});
    return;
  }
  const String sql =
      "SELECT T4.CODIGOIMOVEL, T6.CODIGOPESSOAFIN||' - '||T6.NOME AS PROPRIETARIO, "
      "T8.CODIGOPESSOAFIN||' - '||T8.NOME AS INQUILINO, CAST(T9.PERTAXADMIN AS NUMERIC (10,4)) AS PERTAXADMIN, "
      "SUM(T1.VLR) AS ALUGUEL, SUM(T9.VLRTAXADMIN) AS VLRTAXADMIN, SUM(T2.VLRDESCONTO) AS VLRDESCONTO, "
      "SUM(COALESCE(T2.VLRMULTA,0)+COALESCE(T2.VLRJUROS,0)) AS ACRESCIMO, "
      "SUM((T1.VLR-COALESCE(T9.VLRTAXADMIN,0)+COALESCE(T2.VLRMULTA,0)+COALESCE(T2.VLRJUROS,0))) AS VLRLIQUIDO "
      "FROM (SELECT B.CODIGOESCRIT, B.CODIGOTITULO, SUM(B.VLRDESCONTO) AS VLRDESCONTO, "
      "SUM(B.VLRMULTA) AS VLRMULTA, SUM(B.VLRJUROS) AS VLRJUROS FROM TITULOSBAIXA B "
      "WHERE B.DTPAGAMENTO BETWEEN :DTPAGAMENTO1 AND :DTPAGAMENTO2 GROUP BY B.CODIGOESCRIT, B.CODIGOTITULO) T2 "
      "LEFT JOIN TITULOS T1 ON T1.CODIGOESCRIT = T2.CODIGOESCRIT AND T1.CODIGOTITULO = T2.CODIGOTITULO "
      "LEFT JOIN RECIBOTITULOS T3 ON T3.CODIGOESCRIT = T2.CODIGOESCRIT AND T3.CODIGOTITULO = T2.CODIGOTITULO "
      "LEFT JOIN RECIBO T4 ON T4.CODIGOESCRIT = T3.CODIGOESCRIT AND T4.CODIGORECIBO = T3.CODIGORECIBO "
      "LEFT JOIN IMOVELPESSOA T5 ON T5.CODIGOESCRIT = T4.CODIGOESCRIT AND T5.CODIGOIMOVEL = T4.CODIGOIMOVEL "
      "AND T5.CODIGOPESSOAFIN = (SELECT FIRST 1 L.CODIGOPESSOAFIN FROM IMOVELPESSOA L "
      "WHERE L.CODIGOESCRIT = T4.CODIGOESCRIT AND L.CODIGOIMOVEL = T4.CODIGOIMOVEL AND L.TIPOVINCULO = 1 "
      "ORDER BY IIF(L.CODIGOPESSOAFIN = T3.CODIGOPESSOAFIN, 0, 1), COALESCE(L.BAIXA, 0), "
      "COALESCE(L.RESPONSAVEL, 0) DESC, L.CODIGOPESSOAFIN) "
      "LEFT JOIN PESSOAFINANCEIRO T6 ON T6.CODIGOPESSOAFIN = T5.CODIGOPESSOAFIN "
      "LEFT JOIN CONTRATO T7 ON T7.CODIGOESCRIT = T4.CODIGOESCRIT AND T7.CODIGOCONTRATO = T4.CODIGOCONTRATO "
      "LEFT JOIN PESSOAFINANCEIRO T8 ON T8.CODIGOPESSOAFIN = T7.CODIGOPESSOAFIN "
      "LEFT JOIN CONTRATOLOCACAO T9 ON T9.CODIGOESCRIT = T7.CODIGOESCRIT AND T9.CODIGOCONTRATO = T7.CODIGOCONTRATO "
      "AND T9.CODIGOCONTRATOLOCACAO = COALESCE(T4.CODIGOCONTRATOLOCACAO, (SELECT MAX(V.CODIGOCONTRATOLOCACAO) "
      "FROM CONTRATOLOCACAO V WHERE V.CODIGOESCRIT = T7.CODIGOESCRIT AND V.CODIGOCONTRATO = T7.CODIGOCONTRATO)) "
      "WHERE T4.CODIGORECIBO IS NOT NULL" +
      reports::FiltroSelecao("T5.CODIGOPESSOAFIN", RepParam("pCodigoPessoaFin")) +
      " GROUP BY   T4.CODIGOIMOVEL,   T6.CODIGOPESSOAFIN||' - '||T6.NOME,   T8.CODIGOPESSOAFIN||' - '||T8.NOME,"
      "   CAST(T9.PERTAXADMIN AS NUMERIC (10,4)) ";
  curFinanceiro = data::ExecutarSQL(sql, {inicio, fim}, true, true, 10);
}

}  // namespace

RR_REGISTER_REPORT(TLedgerSummary)
