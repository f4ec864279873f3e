#include "reports/receipt_copies.h"

#include "data/nutil.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/report.h"
#include "reports/helpers.h"

namespace reports {

String DataOuBranco(TDateTime data) { return data.value > 0 ? rtl::FormatDateTime("dd/mm/yyyy", data) : kDataEmBranco; }

String CondicaoBaixa(bool somenteBaixados) {
  return somenteBaixados ? String(" AND TTB.CODIGOTITULO IS NOT NULL ") : String();
}

String SqlBaixasRecibo(const String& expressao, const String& escritorio, const String& recibo,
                       const String& tipoPessoa, const String& pessoa, const String& resto) {
  // The receipt's titles drive the look-up whatever the index statistics
  // say: an inner join lets the engine start from the office's settlements
  // (by the payment-date index) and read them all for every row. The outer
  // join keeps the titles first; the WHERE clause then requires the
  // settlement, as the inner join did. A cancelled title was never paid:
  // its settlements are none of the receipt's.
  return "(SELECT " + expressao +
         " FROM RECIBOTITULOS RTB LEFT JOIN TITULOSBAIXA TBR ON TBR.CODIGOESCRIT = RTB.CODIGOESCRIT "
         "AND TBR.CODIGOTITULO = RTB.CODIGOTITULO WHERE RTB.CODIGOESCRIT = " +
         escritorio + " AND RTB.CODIGORECIBO = " + recibo + " AND RTB.TIPOPESSOA = " + tipoPessoa +
         (pessoa.empty() ? String() : " AND RTB.CODIGOPESSOAFIN = " + pessoa) +
         " AND TBR.CODIGOTITULOBAIXA IS NOT NULL AND " +
         SqlTituloReferidoNaoCancelado("RTB") + resto + ")";
}

String SqlInquilinoRecibo(const String& contrato, const String& recibo) {
  // "+ 0": the receipt's key finds its few entries. A bare MIN of the
  // person column lets the engine walk the entries' whole person index in
  // order, for every row, until it meets one of the receipt's.
  return "COALESCE(" + contrato + ".CODIGOPESSOAFIN, (SELECT MIN(IRX.CODIGOPESSOAFIN + 0) FROM RECIBOEVENTO IRX "
         "WHERE IRX.CODIGOESCRIT = " + recibo + ".CODIGOESCRIT AND IRX.CODIGORECIBO = " + recibo +
         ".CODIGORECIBO AND IRX.TIPOPESSOA = 2))";
}

String SqlTelefoneEscritorio() {
  return "(SELECT FIRST 1 PC.CODIGOPESSOAFIN, PC.VALOR AS TELEFONE FROM PESSOACONTATO PC "
         "WHERE PC.CODIGOPESSOAFIN = :CODIGOESCRIT AND PC.TIPOCONTATO IN (0,1,2,3,4)) PC";
}

String SqlEnderecoPadrao(const String& alias, const String& pessoa) {
  return alias + ".CODIGOENDERECO = (SELECT FIRST 1 X.CODIGOENDERECO FROM PESSOAENDERECO X WHERE X.CODIGOPESSOAFIN = " +
         pessoa + " ORDER BY X.PADRAO DESC, X.CODIGOENDERECO)";
}

String RotuloInquilino(const String& exibirInquilino) {
  return exibirInquilino == "0" ? "Inquilino:" : "Inquilino(s):";
}

void FiltrarInquilinosContrato(data::TnClientDataSet& inquilinos, const rtl::Variant& codigoEscrit,
                               const rtl::Variant& codigoContrato) {
  inquilinos.SetFiltered(false);
  // Co-tenants always belong to a contract: a receipt without one shows none.
  const String contrato = codigoContrato.IsNull()
                              ? String("CODIGOCONTRATO IS NULL")
                              : "CODIGOCONTRATO = " + data::ValorParaSQL(codigoContrato, data::TFieldType::ftInteger);
  inquilinos.SetFilter("CODIGOESCRIT = " + data::ValorParaSQL(codigoEscrit, data::TFieldType::ftInteger) + " AND " +
                       contrato);
  inquilinos.SetFiltered(true);
}

int ImprimirCoinquilinos(engine::TnrwBaseDll& report, data::TnClientDataSet& inquilinos,
                         const rtl::Variant& codigoEscrit, const rtl::Variant& codigoContrato,
                         const TCamposInquilino& campos, const char* parametroNome, const char* parametroInscricao,
                         int secao) {
  engine::TnrwReport* r = report.Report();
  FiltrarInquilinosContrato(inquilinos, codigoEscrit, codigoContrato);
  int linhas = 0;
  for (inquilinos.First(); !inquilinos.Eof(); inquilinos.Next()) {
    r->GetParams()->SetValues(parametroNome,
                              rtl::FormatFloat("000000", campos.codigo->AsInteger()) + " - " + campos.nome->AsString());
    r->GetParams()->SetValues(parametroInscricao, campos.inscricao->AsString());
    r->RepPrintSection(secao);
    ++linhas;
  }
  return linhas;
}

void AjustarCompetenciaRequerida(engine::TnrwBaseDll& report, std::initializer_list<const char*> editores) {
  engine::TnrwReport* r = report.Report();
  const bool requerida =
      r->RepParam("pDataCompRequirida") != domain::THelperEnumStr::TDicSimNao(domain::TDicSimNao::Nao);
  for (const char* nome : editores) {
    engine::TnFraControle* editor = r->Form().Find(nome);
    if (!editor) continue;
    editor->SetRequired(requerida);
    if (!requerida) editor->SetAsString("");
  }
}

}  // namespace reports
