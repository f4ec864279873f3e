// Ledger summary: the rent received in a range of payment dates (the
// tenants' receipt titles settled there), summed per property, owner, tenant
// and administration-fee rate (rent, fee, discounts, fine plus interest and
// the owner's net), with the five totals at the end. An owner's payout title
// is money paid out, not rent received: it is no part of the summary. The
// statement reads every office, each title only with the settlements,
// receipts, owners and contracts of its own office (codes repeat across
// offices); each settlement counts once, for its part of the title.
#include <vector>

#include "data/dataset.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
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

// The five amounts of a line, or of the whole list.
struct TValores {
  Currency Aluguel, Taxa, Desconto, Acrescimo, Liquido;

  TValores& operator+=(const TValores& o) {
    Aluguel += o.Aluguel;
    Taxa += o.Taxa;
    Desconto += o.Desconto;
    Acrescimo += o.Acrescimo;
    Liquido += o.Liquido;
    return *this;
  }
};

// A printed line: property, owner, tenant and fee rate as the statement
// gives them, and the sums of their titles.
struct TLinha {
  String Chave;
  String Imovel, Proprietario, Locatario, PerTaxa;
  TValores Valores;
};

class TLedgerSummary : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarSQL();
  std::vector<TLinha> MontarLinhas();
  // The statement's columns a title's values come from, found once per run.
  struct TCamposTitulo {
    explicit TCamposTitulo(const data::TDataSet& ds)
        : Escritorio(ds.FieldByName("CODIGOESCRIT")), Recibo(ds.FieldByName("CODIGORECIBO")),
          TipoPessoa(ds.FieldByName("TIPOPESSOA")), Pessoa(ds.FieldByName("CODIGOPESSOAFIN")),
          Titulo(ds.FieldByName("CODIGOTITULO")), Valor(ds.FieldByName("VLR")), PagoAntes(ds.FieldByName("PAGOANTES")),
          PagoAte(ds.FieldByName("PAGOATE")), Taxa(ds.FieldByName("VLRTAXADMIN")),
          ValorTitulos(ds.FieldByName("VLRTITULOS")), PagoAntesTitulos(ds.FieldByName("PAGOANTESTITULOS")),
          PagoAteTitulos(ds.FieldByName("PAGOATETITULOS")), Desconto(ds.FieldByName("VLRDESCONTO")),
          Multa(ds.FieldByName("VLRMULTA")), Juros(ds.FieldByName("VLRJUROS")) {}
    const data::TField *Escritorio, *Recibo, *TipoPessoa, *Pessoa, *Titulo, *Valor, *PagoAntes, *PagoAte, *Taxa,
        *ValorTitulos, *PagoAntesTitulos, *PagoAteTitulos, *Desconto, *Multa, *Juros;
  };
  TValores ValoresTitulo(const TCamposTitulo& campos, bool carregaTaxa) const;
  void ImprimirLinha(const TLinha& linha);
  void ImprimirTotais(const TValores& totais);
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr curFinanceiro;
};

void TLedgerSummary::ImprimirInterno() {
  reports::TLiberarSQL liberar(curFinanceiro);
  CarregarSQL();
  if (curFinanceiro->IsEmpty()) return;

  SetValues("pPeriodoData", "Perido: " + MesAnoDoTexto(RepParam("pDtreferencia")) + " - " +
                                MesAnoDoTexto(RepParam("pDtreferencia_1")));
  const std::vector<TLinha> linhas = MontarLinhas();
  TValores totais;
  int contador = 0;
  for (const TLinha& linha : linhas) {
    ImprimirLinha(linha);
    totais += linha.Valores;
    Report()->CSLShowProgress(++contador, int(linhas.size()));
  }
  ImprimirTotais(totais);
}

// The statement gives one row per title, in line order: a line sums the
// consecutive titles of its property, owner, tenant and rate.
std::vector<TLinha> TLedgerSummary::MontarLinhas() {
  data::TDataSet& ds = *curFinanceiro;
  const data::TField* campos[] = {ds.FieldByName("CODIGOIMOVEL"), ds.FieldByName("PROPRIETARIO"),
                                  ds.FieldByName("INQUILINO"), ds.FieldByName("PERTAXADMIN")};
  const TCamposTitulo titulo(ds);
  std::vector<TLinha> linhas;
  reports::TPortadorLancamentos portadores;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // A null and an empty text are two keys.
    String chave;
    for (const data::TField* campo : campos) chave += (campo->IsNull() ? String("\x01") : campo->AsString()) + "\x02";
    if (linhas.empty() || linhas.back().Chave != chave)
      linhas.push_back({chave, campos[0]->AsString(), campos[1]->AsString(), campos[2]->AsString(),
                        campos[3]->AsString(), {}});
    linhas.back().Valores += ValoresTitulo(
        titulo, portadores.Carrega(titulo.Escritorio->AsInteger(), titulo.Recibo->AsInteger(),
                                   titulo.TipoPessoa->AsInteger(), titulo.Pessoa->AsInteger(),
                                   titulo.Titulo->AsInteger()));
  }
  return linhas;
}

// A title counts for the part of it settled in the range: its value for the
// share settled up to the range's end less the share settled before its
// start (reports::ParteLiquidada), so that the runs of consecutive ranges add
// up to the title once. The receipt's fee belongs to all the live titles of
// its tenant there: it counts once per receipt, on the title that carries
// them (carregaTaxa), for the share of those titles taken together
// (reports::SqlLiquidadoTitulosRecibo), so that a title split in two counts
// it as the whole one. Shares are of the settled nominal amounts over the
// titles' value; a settlement without a nominal amount settles the rest of
// its title (reports::SqlLiquidadoAntesEAte). Discounts, fines and interest
// are the range's settlements' own.
TValores TLedgerSummary::ValoresTitulo(const TCamposTitulo& c, bool carregaTaxa) const {
  const Currency valorTitulo = c.Valor->AsCurrency();
  TValores v;
  v.Aluguel = reports::ParteLiquidada(valorTitulo, c.PagoAntes->AsCurrency(), c.PagoAte->AsCurrency(), valorTitulo);
  if (carregaTaxa)
    v.Taxa = reports::ParteLiquidada(c.Taxa->AsCurrency(), c.PagoAntesTitulos->AsCurrency(),
                                     c.PagoAteTitulos->AsCurrency(), c.ValorTitulos->AsCurrency());
  v.Desconto = c.Desconto->AsCurrency();
  v.Acrescimo = c.Multa->AsCurrency() + c.Juros->AsCurrency();
  v.Liquido = v.Aluguel - v.Taxa + v.Acrescimo;
  return v;
}

void TLedgerSummary::ImprimirLinha(const TLinha& linha) {
  SetValues("pImovel", linha.Imovel);
  SetValues("pProprietario", linha.Proprietario);
  SetValues("pLocatario", linha.Locatario);
  SetValues("pVlrAluguel", Dinheiro(linha.Valores.Aluguel));
  SetValues("pPTXADM", linha.PerTaxa);
  SetValues("pTaxaADM", Dinheiro(linha.Valores.Taxa));
  SetValues("pDescontos", Dinheiro(linha.Valores.Desconto));
  SetValues("pAcrescimo", Dinheiro(linha.Valores.Acrescimo));
  SetValues("pVlrLiquido", Dinheiro(linha.Valores.Liquido));
  Report()->RepPrintSection(8);
}

void TLedgerSummary::ImprimirTotais(const TValores& totais) {
  SetValues("pTVlrAluguel", Dinheiro(totais.Aluguel));
  SetValues("pTTaxaADM", Dinheiro(totais.Taxa));
  SetValues("pTDescontos", Dinheiro(totais.Desconto));
  SetValues("pTAcrescimo", Dinheiro(totais.Acrescimo));
  SetValues("pTVlrLiquido", Dinheiro(totais.Liquido));
  Report()->RepPrintSection(9);
}

// The payment dates are bound as texts with dots (day first to the
// database); the owner selection reaches the statement only as the
// integers FilterInterval parsed. Any blank selection means every owner.
//
// One row per tenant title (the tenant side of a receipt) settled in the
// range: an owner's payout title settled there is what the owner was paid,
// never rent again, and a cancelled title is no rent received. Each row has
// the discounts, fines and interest of its settlements in the range summed
// and the nominal amounts settled before the range and up to its end, of
// the title and of its person's live titles on its receipt taken together,
// with the receipt and person that find those titles: the receipt's own
// contract and lease version (the latest when the receipt names none:
// reports::SqlJoinVersaoRecibo) give the tenant and the rate, and one owner
// link of the property gives the owner: an owner the selection names,
// otherwise the month's owner in the receipt's accrual month
// (reports::SqlProprietarioUnico). The title's own person is never
// preferred: a tenant who also owns a share of the property is paying rent,
// and the rent is the month's owner's. Selecting any owner of the property
// finds its tenant's titles, each once. A receipt without a contract or a
// property without owners still counts, with the missing names blank. Rows
// come in line order.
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
  const String inquilino = domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Inquilino);
  const String sql =
      "SELECT T4.CODIGOIMOVEL, T6.CODIGOPESSOAFIN||' - '||T6.NOME AS PROPRIETARIO, "
      "T8.CODIGOPESSOAFIN||' - '||T8.NOME AS INQUILINO, CAST(T9.PERTAXADMIN AS NUMERIC (10,4)) AS PERTAXADMIN, "
      "T1.VLR, T9.VLRTAXADMIN, T2.VLRDESCONTO, T2.VLRMULTA, T2.VLRJUROS, " +
      reports::SqlLiquidadoAntesEAte("T1", ":DTPAGAMENTO1", ":DTPAGAMENTO2") +
      ", T2.CODIGOESCRIT, T2.CODIGOTITULO, T3.CODIGORECIBO, T3.TIPOPESSOA, T3.CODIGOPESSOAFIN, " +
      reports::SqlLiquidadoTitulosRecibo("T3", ":DTPAGAMENTO1", ":DTPAGAMENTO2") +
      " FROM (SELECT B.CODIGOESCRIT, B.CODIGOTITULO, SUM(B.VLRDESCONTO) AS VLRDESCONTO, "
      "SUM(B.VLRMULTA) AS VLRMULTA, SUM(B.VLRJUROS) AS VLRJUROS "
      "FROM TITULOSBAIXA B "
      "WHERE B.DTPAGAMENTO BETWEEN :DTPAGAMENTO1 AND :DTPAGAMENTO2 GROUP BY B.CODIGOESCRIT, B.CODIGOTITULO) T2 "
      "LEFT JOIN TITULOS T1 ON T1.CODIGOESCRIT = T2.CODIGOESCRIT AND T1.CODIGOTITULO = T2.CODIGOTITULO "
      "LEFT JOIN RECIBOTITULOS T3 ON T3.CODIGOESCRIT = T2.CODIGOESCRIT AND T3.CODIGOTITULO = T2.CODIGOTITULO "
      "LEFT JOIN RECIBO T4 ON T4.CODIGOESCRIT = T3.CODIGOESCRIT AND T4.CODIGORECIBO = T3.CODIGORECIBO "
      "LEFT JOIN IMOVELPESSOA T5 ON T5.CODIGOESCRIT = T4.CODIGOESCRIT AND T5.CODIGOIMOVEL = T4.CODIGOIMOVEL AND " +
      reports::SqlProprietarioUnico("T5", "T4", reports::TDataVinculo::Coluna("T4.DTREFERENCIA"),
                                    RepParam("pCodigoPessoaFin")) +
      " LEFT JOIN PESSOAFINANCEIRO T6 ON T6.CODIGOPESSOAFIN = T5.CODIGOPESSOAFIN "
      "LEFT JOIN CONTRATO T7 ON T7.CODIGOESCRIT = T4.CODIGOESCRIT AND T7.CODIGOCONTRATO = T4.CODIGOCONTRATO "
      "LEFT JOIN PESSOAFINANCEIRO T8 ON T8.CODIGOPESSOAFIN = T7.CODIGOPESSOAFIN" +
      reports::SqlJoinVersaoRecibo("T9", "T4") +
      "WHERE T4.CODIGORECIBO IS NOT NULL AND T3.TIPOPESSOA = " + inquilino + " AND " +
      reports::SqlTituloNaoCancelado("T1") +
      reports::FiltroSelecao("T5.CODIGOPESSOAFIN", RepParam("pCodigoPessoaFin")) + " ORDER BY 1, 2, 3, 4";
  curFinanceiro = data::ExecutarSQL(sql, {inicio, fim}, true, true, 10);
}

}  // namespace

RR_REGISTER_REPORT(TLedgerSummary)
