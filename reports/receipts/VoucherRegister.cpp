// Voucher register: the settlements of the credit titles of receipts whose
// accrual date lies in a range, every office, with nominal value, fine,
// interest, fees, discount, amount paid and paid minus nominal. By payment
// day (totals per day, per month and for the report) or by title and accrual
// month (totals per month and for the report).
#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "domain/liquidacao.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"

namespace {

using rtl::String;
using rtl::TDateTime;

// The seven amounts of a line, or their running totals.
struct TAcumulado {
  double Nominal = 0, Multa = 0, Juros = 0, Tarifas = 0, Desc = 0, Pago = 0, Dif = 0;

  TAcumulado& operator+=(const TAcumulado& o) {
    Nominal += o.Nominal;
    Multa += o.Multa;
    Juros += o.Juros;
    Tarifas += o.Tarifas;
    Desc += o.Desc;
    Pago += o.Pago;
    Dif += o.Dif;
    return *this;
  }
};

String Valor(double v) { return rtl::FormatFloat("##,###,##0.00", v); }

class TVoucherRegister : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarParametros();
  void CarregarSQL();
  String FiltroPessoa();
  void SQLPorDia();
  void SQLPorInquilino();
  TAcumulado ValoresLinha() const;
  void ImprimirLinha(const String& diaPgto, const TAcumulado& linha);
  // Writes the totals under names ending in `sufixo`, prints the section and
  // starts the totals again.
  void ImprimirTotais(int secao, const char* sufixo, TAcumulado& totais);
  void TotalDia() { ImprimirTotais(9, "1", Ap1); }
  void TotalMes() { ImprimirTotais(10, "2", Ap2); }
  void Total() { ImprimirTotais(11, "3", Ap3); }

  String Texto(const char* campo) const { return curRecibos->FieldByName(campo)->AsString(); }
  // Year and month of the payment and of the accrual date: a month breaks
  // on both.
  String MesPagamento() const { return Texto("ANOPGTO") + Texto("MESPGTO"); }
  String MesReferencia() const { return Texto("ANOREF") + Texto("MESREF"); }
  double Numero(const char* campo) const { return curRecibos->FieldByName(campo)->AsFloat(); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr curRecibos;
  TDateTime FDtReferencia;
  TDateTime FDtReferencia2;
  int FTipoRelatorio = 2;  // 1: by payment day
  // " AND ..." selecting the person's titles, or "".
  String FFiltroPessoa;
  // Day, month and report totals.
  TAcumulado Ap1, Ap2, Ap3;
};

void TVoucherRegister::ImprimirInterno() {
  reports::TLiberarSQL liberar(curRecibos);
  CarregarSQL();
  if (curRecibos->IsEmpty()) return;
  if (FTipoRelatorio == 1)
    SQLPorDia();
  else
    SQLPorInquilino();
}

// Dates, the person code and the report kind are read strictly, before any
// statement runs.
void TVoucherRegister::CarregarParametros() {
  FDtReferencia = reports::ParametroData(*this, "pDtreferencia");
  FDtReferencia2 = reports::ParametroData(*this, "pDtreferencia_1");
  FFiltroPessoa = FiltroPessoa();
  // Blank lists by title and accrual month, as option 2 does.
  FTipoRelatorio = reports::ParametroOpcao(*this, "pTipoRelatorio", {1, 2}, 2);
}

// A blank text means every person; any other must be a whole number, so
// nothing the user typed reaches SQL but the parsed code.
String TVoucherRegister::FiltroPessoa() {
  if (rtl::Trim(RepParam("pCodigoPessoaFin")).empty()) return String();
  return " AND T1.CODIGOPESSOAFIN = " + rtl::IntToStr(reports::ParametroInteiro(*this, "pCodigoPessoaFin"));
}

// Titles, settlements and receipts are keyed by office: every join takes the
// whole key. The tenant is the receipt's own contract's and the owner the
// property's one owner in the receipt's accrual month
// (reports::SqlProprietarioUnico: the link of that month that ends next,
// then the responsible one), both outer joins, so a settlement comes once, also
// for a receipt without a contract or an owner.
void TVoucherRegister::CarregarSQL() {
  CarregarParametros();
  const String credito = domain::THelperEnumStr::TOperacao(domain::TOperacao::Somar);
  // The receipts of the accrual range come first, then their titles and
  // settlements, each looked up by its whole key. The joins are written as
  // outer joins because the database keeps the order of those whatever its
  // index statistics say (with stale ones it would otherwise read every
  // settlement of the office for each receipt); the conditions on T1, T2
  // and T3 in WHERE make them inner. OPERACAO holds the title's sign: +1 is
  // a credit.
  const String origem =
      "FROM RECIBO T5 "
      "LEFT JOIN RECIBOTITULOS T4 ON T4.CODIGOESCRIT = T5.CODIGOESCRIT AND T4.CODIGORECIBO = T5.CODIGORECIBO "
      "LEFT JOIN TITULOS T1 ON T1.CODIGOESCRIT = T4.CODIGOESCRIT AND T1.CODIGOTITULO = T4.CODIGOTITULO "
      "LEFT JOIN TITULOSBAIXA T2 ON T2.CODIGOESCRIT = T1.CODIGOESCRIT AND T2.CODIGOTITULO = T1.CODIGOTITULO ";
  const String tabelas =
      "LEFT JOIN IMOVELPESSOA T6 ON T6.CODIGOESCRIT = T5.CODIGOESCRIT AND T6.CODIGOIMOVEL = T5.CODIGOIMOVEL "
      "AND T6.TIPOVINCULO = 1 AND " + reports::SqlProprietarioUnico("T6", "T5", reports::TDataVinculo::Coluna("T5.DTREFERENCIA")) + " "
      "LEFT JOIN PESSOAFINANCEIRO T7 ON T7.CODIGOPESSOAFIN = T6.CODIGOPESSOAFIN "
      "LEFT JOIN CONTRATO T8 ON T8.CODIGOESCRIT = T5.CODIGOESCRIT AND T8.CODIGOCONTRATO = T5.CODIGOCONTRATO "
      "LEFT JOIN PESSOAFINANCEIRO T9 ON T9.CODIGOPESSOAFIN = T8.CODIGOPESSOAFIN ";
  // A cancelled title's settlement was no payment.
  const String condicoes = "WHERE T1.OPERACAO = " + credito + " AND T2.CODIGOTITULO IS NOT NULL AND " +
                           reports::SqlTituloNaoCancelado("T1") +
                           " AND T5.DTREFERENCIA BETWEEN :DTREFERENCIA AND :DTREFERENCIA2 " + FFiltroPessoa;
  String sql;
  // What each settlement settled: a settlement stored without its nominal
  // amount settled the rest of its title.
  const String nominal = domain::SqlNominalBaixa("T2");
  if (FTipoRelatorio == 1) {
    sql = "SELECT SUBSTRING(T2.DTPAGAMENTO FROM 9 FOR 2 ) AS DIAPGTO, "
          "SUBSTRING(T2.DTPAGAMENTO FROM 6 FOR 2 ) AS MESPGTO, "
          "SUBSTRING(T2.DTPAGAMENTO FROM 1 FOR 4 ) AS ANOPGTO, "
          "SUBSTRING(T2.DTPAGAMENTO FROM 7 FOR 4 ) AS DIAMESPGTO, "
          "SUBSTRING(T5.DTREFERENCIA FROM 6 FOR 2 ) AS MESREF, "
          "SUBSTRING(T5.DTREFERENCIA FROM 1 FOR 4 ) AS ANOREF, "
          "T7.CODIGOPESSOAFIN||' '||T7.NOME AS PROPRIETARIO, T9.CODIGOPESSOAFIN||' '||T9.NOME AS INQUILINO, "
          "T2.DTPAGAMENTO, T5.DTREFERENCIA, T5.DTVENCIMENTO, T1.VLR AS VLRTITULO, T2.VLRPAGO AS VLRRECEBIDO, "
          "T2.VLRMULTA, T2.VLRJUROS, T2.VLRTARIFAS, T2.VLRDESCONTO, " + nominal + " AS VLRAPAGAR, "
          "(T2.VLRPAGO - " + nominal + ") AS DIFERENCA " +
          origem + tabelas + condicoes +
          " ORDER BY T2.DTPAGAMENTO, T1.CODIGOESCRIT, T1.CODIGOTITULO, T2.CODIGOTITULOBAIXA";
  } else {
    // Accrual months in year and month order, as the month break needs.
    sql = "SELECT SUBSTRING(T5.DTREFERENCIA FROM 6 FOR 2 ) AS MESREF, "
          "SUBSTRING(T5.DTREFERENCIA FROM 1 FOR 4 ) AS ANOREF, T1.CODIGOESCRIT, T1.CODIGOTITULO, T5.CODIGOIMOVEL, "
          "T9.CODIGOPESSOAFIN||' '||T9.NOME AS INQUILINO, T7.CODIGOPESSOAFIN||' '||T7.NOME AS PROPRIETARIO, "
          "T5.DTVENCIMENTO, T5.DTREFERENCIA, T1.VLR AS DIAPGTO, SUM(T2.VLRPAGO) AS VLRRECEBIDO, "
          "SUM(T2.VLRMULTA) AS VLRMULTA, SUM(T2.VLRJUROS) AS VLRJUROS, SUM(T2.VLRTARIFAS) AS VLRTARIFAS, "
          "SUM(T2.VLRDESCONTO) AS VLRDESCONTO, SUM(" + nominal + ") AS VLRAPAGAR, "
          "SUM(T2.VLRPAGO - " + nominal + ") AS DIFERENCA " +
          origem + "LEFT JOIN PESSOAFINANCEIRO T3 ON T3.CODIGOPESSOAFIN = T1.CODIGOPESSOAFIN " + tabelas +
          condicoes + " AND T3.CODIGOPESSOAFIN IS NOT NULL" +
          " GROUP BY SUBSTRING(T5.DTREFERENCIA FROM 6 FOR 2 ), SUBSTRING(T5.DTREFERENCIA FROM 1 FOR 4 ), "
          "T1.CODIGOESCRIT, T1.CODIGOTITULO, T5.CODIGOIMOVEL, T9.CODIGOPESSOAFIN||' '||T9.NOME, "
          "T7.CODIGOPESSOAFIN||' '||T7.NOME, T5.DTVENCIMENTO, T5.DTREFERENCIA, T1.VLR "
          "ORDER BY 2, 1, T1.CODIGOESCRIT, T1.CODIGOTITULO";
  }
  data::DestruirSQL(curRecibos);
  curRecibos = data::ExecutarSQL(sql, {FDtReferencia, FDtReferencia2}, true, false, -1);
}

TAcumulado TVoucherRegister::ValoresLinha() const {
  return TAcumulado{Numero("VLRAPAGAR"),   Numero("VLRMULTA"),    Numero("VLRJUROS"), Numero("VLRTARIFAS"),
                    Numero("VLRDESCONTO"), Numero("VLRRECEBIDO"), Numero("DIFERENCA")};
}

void TVoucherRegister::SQLPorDia() {
  Ap1 = Ap2 = Ap3 = TAcumulado();
  SetValues("pTipo", "Dt. Rec.");
  curRecibos->First();
  String ultimoDia = Texto("DTPAGAMENTO");
  String ultimoMes = MesPagamento();
  const int total = curRecibos->RecordCount();
  for (int n = 1; !curRecibos->Eof(); ++n, curRecibos->Next()) {
    if (Texto("DTPAGAMENTO") != ultimoDia) TotalDia();
    if (MesPagamento() != ultimoMes) TotalMes();
    const TAcumulado linha = ValoresLinha();
    Ap1 += linha;
    Ap2 += linha;
    Ap3 += linha;
    ImprimirLinha(Texto("DIAPGTO") + "/" + Texto("MESPGTO"), linha);
    ultimoDia = Texto("DTPAGAMENTO");
    ultimoMes = MesPagamento();
    Report()->CSLShowProgress(n, total);
  }
  TotalDia();
  TotalMes();
  Total();
}

void TVoucherRegister::SQLPorInquilino() {
  Ap2 = Ap3 = TAcumulado();
  SetValues("pTipo", "Vlr. Titulo");
  curRecibos->First();
  String ultimoMes = MesReferencia();
  const int total = curRecibos->RecordCount();
  for (int n = 1; !curRecibos->Eof(); ++n, curRecibos->Next()) {
    if (MesReferencia() != ultimoMes) TotalMes();
    const TAcumulado linha = ValoresLinha();
    ImprimirLinha(Valor(Numero("DIAPGTO")), linha);
    Ap2 += linha;
    Ap3 += linha;
    ultimoMes = MesReferencia();
    Report()->CSLShowProgress(n, total);
  }
  TotalMes();
  Total();
}

void TVoucherRegister::ImprimirLinha(const String& diaPgto, const TAcumulado& linha) {
  SetValues("pNomeInquilino", Texto("INQUILINO"));
  SetValues("pNomeProprietario", Texto("PROPRIETARIO"));
  SetValues("pDiaPGTO", diaPgto);
  SetValues("pPeriodo", Texto("MESREF") + "/" + Texto("ANOREF"));
  SetValues("pVencimento", Texto("DTVENCIMENTO"));
  SetValues("pVlrNominal", Valor(linha.Nominal));
  SetValues("pVlrMulta", Valor(linha.Multa));
  SetValues("pVlrJuros", Valor(linha.Juros));
  SetValues("pVlrTarifas", Valor(linha.Tarifas));
  SetValues("pVlrDesc", Valor(linha.Desc));
  SetValues("pVlrPago", Valor(linha.Pago));
  SetValues("pDiferenca", Valor(linha.Dif));
  RepPrintSection(8);
}

void TVoucherRegister::ImprimirTotais(int secao, const char* sufixo, TAcumulado& totais) {
  const String s(sufixo);
  SetValues("pNominal" + s, Valor(totais.Nominal));
  SetValues("pMulta" + s, Valor(totais.Multa));
  SetValues("pJuros" + s, Valor(totais.Juros));
  SetValues("pTarifas" + s, Valor(totais.Tarifas));
  SetValues("pDesc" + s, Valor(totais.Desc));
  SetValues("pPago" + s, Valor(totais.Pago));
  SetValues("pDiferenca" + s, Valor(totais.Dif));
  RepPrintSection(secao);
  totais = TAcumulado();
}

}  // namespace

RR_REGISTER_REPORT(TVoucherRegister)
