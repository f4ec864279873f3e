#include "domain/liquidacao.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace domain {

String SqlTituloNaoCancelado(const char* titulo) {
  return "COALESCE(" + String(titulo) + ".SITUACAO, 0) <> " + rtl::IntToStr(kSituacaoTituloCancelado);
}

String SqlTituloReferidoNaoCancelado(const char* alias) {
  const String a(alias);
  return "NOT EXISTS (SELECT 1 FROM TITULOS TCN WHERE TCN.CODIGOESCRIT = " + a +
         ".CODIGOESCRIT AND TCN.CODIGOTITULO = " + a + ".CODIGOTITULO AND TCN.SITUACAO = " +
         rtl::IntToStr(kSituacaoTituloCancelado) + ")";
}

String SqlPrimeiroTituloRecibo(const char* titulo) {
  const String t(titulo);
  return t + ".CODIGOTITULO = (SELECT MIN(PTR.CODIGOTITULO) FROM RECIBOTITULOS PTR WHERE PTR.CODIGOESCRIT = " + t +
         ".CODIGOESCRIT AND PTR.CODIGORECIBO = " + t + ".CODIGORECIBO AND PTR.CODIGOPESSOAFIN = " + t +
         ".CODIGOPESSOAFIN AND PTR.TIPOPESSOA = " + t + ".TIPOPESSOA AND " + SqlTituloReferidoNaoCancelado("PTR") +
         ")";
}

String SqlLiquidadoTitulo(const char* titulo, const char* baixa, const String& condicao) {
  const String t(titulo), b(baixa);
  // Settlements above the title's rest (an overpayment) settle the title,
  // never more: a person's other titles are not paid by them.
  const String soma = "COALESCE(SUM(" + b + ".VLRNOMINAL), 0)";
  return "(SELECT CASE WHEN COUNT(*) > COUNT(" + b + ".VLRNOMINAL) THEN " + t + ".VLR ELSE MINVALUE(" + soma +
         ", COALESCE(" + t + ".VLR, " + soma + ")) END FROM TITULOSBAIXA " + b + " WHERE " + b + ".CODIGOESCRIT = " + t +
         ".CODIGOESCRIT AND " + b + ".CODIGOTITULO = " + t + ".CODIGOTITULO" +
         (condicao.empty() ? String() : " AND " + condicao) + ")";
}

String SqlLiquidadoAntesEAte(const char* titulo, const String& inicio, const String& fim) {
  // "+ 0": the title's key finds its settlements, never the date index.
  return SqlLiquidadoTitulo(titulo, "LQA", "LQA.DTPAGAMENTO + 0 < " + inicio) + " AS PAGOANTES, " +
         SqlLiquidadoTitulo(titulo, "LQA", "LQA.DTPAGAMENTO + 0 <= " + fim) + " AS PAGOATE";
}

String SqlLiquidadoTitulosRecibo(const char* reciboTitulo, const String& inicio, const String& fim) {
  const String r(reciboTitulo);
  // An outer join, which the engine keeps in this order: the receipt's key
  // finds its titles, then each title its row, whatever the index statistics
  // say (every receipt title has its title row: the foreign key).
  const String titulos = " FROM RECIBOTITULOS LRT LEFT JOIN TITULOS LTT ON LTT.CODIGOESCRIT = LRT.CODIGOESCRIT AND "
                         "LTT.CODIGOTITULO = LRT.CODIGOTITULO WHERE LRT.CODIGOESCRIT = " + r +
                         ".CODIGOESCRIT AND LRT.CODIGORECIBO = " + r + ".CODIGORECIBO AND LRT.CODIGOPESSOAFIN = " + r +
                         ".CODIGOPESSOAFIN AND LRT.TIPOPESSOA = " + r + ".TIPOPESSOA AND " +
                         SqlTituloNaoCancelado("LTT");
  const auto liquidado = [&](const String& condicao) {
    return "COALESCE((SELECT SUM(" + SqlLiquidadoTitulo("LTT", "LQT", condicao) + ")" + titulos + "), 0)";
  };
  // "+ 0": the title's key finds its settlements, never the date index.
  return "(SELECT SUM(LTT.VLR)" + titulos + ") AS VLRTITULOS, " + liquidado("LQT.DTPAGAMENTO + 0 < " + inicio) +
         " AS PAGOANTESTITULOS, " + liquidado("LQT.DTPAGAMENTO + 0 <= " + fim) + " AS PAGOATETITULOS";
}

String SqlBaixaAnterior(const char* baixa, const char* referencia, bool incluida) {
  const String b(baixa), r(referencia);
  // "+ 0": the title's key finds its settlements, never the date index.
  return "(" + b + ".DTPAGAMENTO + 0 < " + r + ".DTPAGAMENTO OR " + b + ".DTPAGAMENTO + 0 = " + r +
         ".DTPAGAMENTO AND (" + b + ".CODIGOTITULO < " + r + ".CODIGOTITULO OR " + b + ".CODIGOTITULO = " + r +
         ".CODIGOTITULO AND " + b + ".CODIGOTITULOBAIXA " + (incluida ? "<=" : "<") + " " + r +
         ".CODIGOTITULOBAIXA))";
}

String SqlNominalBaixa(const char* baixa) {
  const String b(baixa);
  return "COALESCE(" + b + ".VLRNOMINAL, (SELECT MAXVALUE(LQT.VLR - " +
         SqlLiquidadoTitulo("LQT", "LQB", SqlBaixaAnterior("LQB", baixa, false)) +
         ", 0) FROM TITULOS LQT WHERE LQT.CODIGOESCRIT = " + b + ".CODIGOESCRIT AND LQT.CODIGOTITULO = " + b +
         ".CODIGOTITULO))";
}

String SqlBaixaParcial(const char* baixa, const char* reciboTitulo) {
  const String b(baixa), r(reciboTitulo);
  // Another live title of the person and side on the receipt, with a value
  // to settle: no settlement of this title settles the receipt by itself.
  // An outer join, kept in this order: the receipt's key finds its titles,
  // then each title its row.
  const String outroTitulo =
      "EXISTS (SELECT 1 FROM RECIBOTITULOS LPR LEFT JOIN TITULOS LPO ON LPO.CODIGOESCRIT = LPR.CODIGOESCRIT AND "
      "LPO.CODIGOTITULO = LPR.CODIGOTITULO WHERE LPR.CODIGOESCRIT = " + r + ".CODIGOESCRIT AND LPR.CODIGORECIBO = " +
      r + ".CODIGORECIBO AND LPR.CODIGOPESSOAFIN = " + r + ".CODIGOPESSOAFIN AND LPR.TIPOPESSOA = " + r +
      ".TIPOPESSOA AND LPR.CODIGOTITULO <> " + b + ".CODIGOTITULO AND LPO.VLR > 0 AND " +
      SqlTituloNaoCancelado("LPO") + ")";
  // With nothing settled before it, a settlement stored without a nominal
  // amount settled the rest, which is then the whole title.
  return "COALESCE((SELECT CASE WHEN " + SqlLiquidadoTitulo("LPT", "LPB", SqlBaixaAnterior("LPB", baixa, false)) +
         " > 0 OR LPT.VLR > " + b + ".VLRNOMINAL OR " + outroTitulo +
         " THEN 1 ELSE 0 END FROM TITULOS LPT WHERE LPT.CODIGOESCRIT = " + b + ".CODIGOESCRIT AND LPT.CODIGOTITULO = " +
         b + ".CODIGOTITULO), 0)";
}

namespace {

__extension__ typedef __int128 Largo;

// valor x pago / total (total > 0), from Currency units, rounded half away
// from zero to whole cents; a result beyond Currency's range raises as
// Currency's own operations do.
rtl::Currency ParteEmCentavos(int64_t valor, int64_t pago, int64_t total) {
  const Largo produto = static_cast<Largo>(valor) * pago;
  const Largo divisor = static_cast<Largo>(total) * 100;
  const Largo absoluto = produto < 0 ? -produto : produto;
  const Largo centavos = (2 * absoluto + divisor) / (2 * divisor);
  if (centavos > std::numeric_limits<int64_t>::max())
    throw rtl::EConvertError("Estouro na operação com Currency (multiplicação)");
  return rtl::Currency::FromUnits(static_cast<int64_t>(produto < 0 ? -centavos : centavos)) * 100;
}

}  // namespace

rtl::Currency ProporcaoEmCentavos(rtl::Currency valor, rtl::Currency parte, rtl::Currency todo) {
  if (todo.Units() <= 0) throw rtl::Exception("Divisão por zero");
  return ParteEmCentavos(valor.Units(), parte.Units(), todo.Units());
}

rtl::Currency ParteLiquidada(rtl::Currency valor, rtl::Currency pagoAntes, rtl::Currency pagoAte,
                             rtl::Currency valorTitulo) {
  const int64_t total = valorTitulo.Units();
  if (total <= 0) return rtl::Currency();
  const auto parte = [&](rtl::Currency pago) {
    return ParteEmCentavos(valor.Units(), std::clamp<int64_t>(pago.Units(), 0, total), total);
  };
  return parte(pagoAte) - parte(pagoAntes);
}

}  // namespace domain
