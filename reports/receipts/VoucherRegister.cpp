// Voucher register: the settlements of the credit titles of receipts whose
// accrual date lies in a range, every office, with nominal value, fine,
// interest, fees, discount, amount paid and paid minus nominal. By payment
// day (totals per day, per month and for the report) or by title and accrual
// month (totals per month and for the report).
#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/sql.h"
#include "domain/enums.h"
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
  String FiltroPessoa() const;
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
  double Numero(const char* campo) const { return curRecibos->FieldByName(campo)->AsFloat(); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr curRecibos;
  TDateTime FDtReferencia;
  TDateTime FDtReferencia2;
  // Day, month and report totals.
  TAcumulado Ap1, Ap2, Ap3;
};

void TVoucherRegister::ImprimirInterno() {
  reports::TLiberarSQL liberar(curRecibos);
  CarregarSQL();
  if (curRecibos->IsEmpty()) return;
  if (RepParam("pTipoRelatorio") == "1")
    SQLPorDia();
  else
    SQLPorInquilino();
}

void TVoucherRegister::CarregarParametros() {
  FDtReferencia = rtl::StrToDateTime(RepParam("pDtreferencia"));
  FDtReferencia2 = rtl::StrToDateTime(RepParam("pDtreferencia_1"));
}

// A blank text means every person; any other must be a whole number, so
// nothing the user typed reaches SQL but the parsed code.
String TVoucherRegister::FiltroPessoa() const {
  const String pessoa = rtl::Trim(RepParam("pCodigoPessoaFin"));
  if (pessoa.empty()) return String();
  return " AND T1.CODIGOPESSOAFIN = " + data::ValorParaSQL(rtl::Variant(pessoa), data::TFieldType::ftInteger);
}

// Titles, settlements and receipts are keyed by office: the joins keep each
// office's rows together. The owner and contract joins follow the property,
// so a settlement comes once per responsible owner link and per contract.
void TVoucherRegister::CarregarSQL() {
  CarregarParametros();
  const String filtroPessoa = FiltroPessoa();
  const String credito = domain::THelperEnumStr::TOperacao(domain::TOperacao::Somar);
  const String tabelas =
      "JOIN TITULOSBAIXA T2 ON T2.CODIGOESCRIT = T1.CODIGOESCRIT AND T2.CODIGOTITULO = T1.CODIGOTITULO "
      "JOIN RECIBOTITULOS T4 ON T4.CODIGOESCRIT = T1.CODIGOESCRIT AND T4.CODIGOTITULO = T1.CODIGOTITULO "
      "JOIN RECIBO T5 ON T5.CODIGOESCRIT = T4.CODIGOESCRIT AND T5.CODIGORECIBO = T4.CODIGORECIBO "
      "JOIN IMOVELPESSOA T6 ON T6.CODIGOESCRIT = T5.CODIGOESCRIT AND T6.CODIGOIMOVEL = T5.CODIGOIMOVEL "
      "AND T6.RESPONSAVEL = 1 AND T6.TIPOVINCULO = 1 "
      "JOIN PESSOAFINANCEIRO T7 ON T7.CODIGOPESSOAFIN = T6.CODIGOPESSOAFIN "
      "JOIN CONTRATO T8 ON T8.CODIGOESCRIT = T5.CODIGOESCRIT AND T8.CODIGOIMOVEL = T5.CODIGOIMOVEL "
      "JOIN PESSOAFINANCEIRO T9 ON T9.CODIGOPESSOAFIN = T8.CODIGOPESSOAFIN ";
  // OPERACAO holds the title's sign: +1 is a credit.
  const String condicoes = "WHERE T1.OPERACAO = " + credito +
                           " AND T5.DTREFERENCIA BETWEEN :DTREFERENCIA AND :DTREFERENCIA2 " + filtroPessoa;
  String sql;
  if (RepParam("pTipoRelatorio") == "1") {
    sql = "SELECT SUBSTRING(T2.DTPAGAMENTO FROM 9 FOR 2 ) AS DIAPGTO, "
          "SUBSTRING(T2.DTPAGAMENTO FROM 6 FOR 2 ) AS MESPGTO, "
          "SUBSTRING(T2.DTPAGAMENTO FROM 7 FOR 4 ) AS DIAMESPGTO, "
          "SUBSTRING(T5.DTREFERENCIA FROM 6 FOR 2 ) AS MESREF, "
          "SUBSTRING(T5.DTREFERENCIA FROM 1 FOR 4 ) AS ANOREF, "
          "T7.CODIGOPESSOAFIN||' '||T7.NOME AS PROPRIETARIO, T9.CODIGOPESSOAFIN||' '||T9.NOME AS INQUILINO, "
          "T2.DTPAGAMENTO, T5.DTREFERENCIA, T5.DTVENCIMENTO, T1.VLR AS VLRTITULO, T2.VLRPAGO AS VLRRECEBIDO, "
          "T2.VLRMULTA, T2.VLRJUROS, T2.VLRTARIFAS, T2.VLRDESCONTO, T2.VLRNOMINAL AS VLRAPAGAR, "
          "(T2.VLRPAGO - T2.VLRNOMINAL) AS DIFERENCA "
          "FROM TITULOS T1 " +
          tabelas + condicoes + " ORDER BY T2.DTPAGAMENTO ";
  } else {
    // No ORDER BY: the groups come month first, which the month break needs.
    sql = "SELECT SUBSTRING(T5.DTREFERENCIA FROM 6 FOR 2 ) AS MESREF, "
          "SUBSTRING(T5.DTREFERENCIA FROM 1 FOR 4 ) AS ANOREF, T1.CODIGOTITULO, T5.CODIGOIMOVEL, "
          "T9.CODIGOPESSOAFIN||' '||T9.NOME AS INQUILINO, T7.CODIGOPESSOAFIN||' '||T7.NOME AS PROPRIETARIO, "
          "T5.DTVENCIMENTO, T5.DTREFERENCIA, T1.VLR AS DIAPGTO, SUM(T2.VLRPAGO) AS VLRRECEBIDO, "
          "SUM(T2.VLRMULTA) AS VLRMULTA, SUM(T2.VLRJUROS) AS VLRJUROS, SUM(T2.VLRTARIFAS) AS VLRTARIFAS, "
          "SUM(T2.VLRDESCONTO) AS VLRDESCONTO, SUM(T2.VLRNOMINAL) AS VLRAPAGAR, "
          "SUM(T2.VLRPAGO - T2.VLRNOMINAL) AS DIFERENCA "
          "FROM TITULOS T1 "
          "JOIN PESSOAFINANCEIRO T3 ON T3.CODIGOPESSOAFIN = T1.CODIGOPESSOAFIN " +
          tabelas + condicoes +
          " GROUP BY SUBSTRING(T5.DTREFERENCIA FROM 6 FOR 2 ), SUBSTRING(T5.DTREFERENCIA FROM 1 FOR 4 ), "
          "T1.CODIGOTITULO, T5.CODIGOIMOVEL, T9.CODIGOPESSOAFIN||' '||T9.NOME, "
          "T7.CODIGOPESSOAFIN||' '||T7.NOME, T5.DTVENCIMENTO, T5.DTREFERENCIA, T1.VLR ";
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
  String ultimoMes = Texto("MESPGTO");
  const int total = curRecibos->RecordCount();
  for (int n = 1; !curRecibos->Eof(); ++n, curRecibos->Next()) {
    if (Texto("DTPAGAMENTO") != ultimoDia) TotalDia();
    if (Texto("MESPGTO") != ultimoMes) TotalMes();
    const TAcumulado linha = ValoresLinha();
    Ap1 += linha;
    Ap2 += linha;
    Ap3 += linha;
    ImprimirLinha(Texto("DIAPGTO") + "/" + Texto("MESPGTO"), linha);
    ultimoDia = Texto("DTPAGAMENTO");
    ultimoMes = Texto("MESPGTO");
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
  String ultimoMes = Texto("MESREF");
  const int total = curRecibos->RecordCount();
  for (int n = 1; !curRecibos->Eof(); ++n, curRecibos->Next()) {
    if (Texto("MESREF") != ultimoMes) TotalMes();
    const TAcumulado linha = ValoresLinha();
    ImprimirLinha(Valor(Numero("DIAPGTO")), linha);
    Ap2 += linha;
    Ap3 += linha;
    ultimoMes = Texto("MESREF");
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
