// Rent voucher: the tenant's rent receipts of one reference date, optionally
// of one property. Each receipt page shows the office, tenant, responsible
// owner and property, one line per charge in "R$", the total in figures and
// in words, the place-and-date line for the signature and the user running
// the report.
#include <vector>

#include "data/client_dataset.h"
#include "data/sql.h"
#include "domain/extenso.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/receipt_copies.h"

namespace {

using rtl::String;

// A receipt's heading.
struct TMapCabecalho {
  data::TField* CODIGOESCRIT = nullptr;
  data::TField* CODIGORECIBO = nullptr;
  data::TField* CIDADEIMOB = nullptr;
  data::TField* IMOBILIARIA = nullptr;
  data::TField* CRECI = nullptr;
  data::TField* ENDERECOEMPR = nullptr;
  data::TField* TELEFONE = nullptr;
  data::TField* INQUILINO = nullptr;
  data::TField* PROPRIETARIO = nullptr;
  data::TField* ENDERECOIMOVEL = nullptr;
  data::TField* DTREFERENCIA = nullptr;
  RR_MAPPED_FIELDS(TMapCabecalho, CODIGOESCRIT, CODIGORECIBO, CIDADEIMOB, IMOBILIARIA, CRECI, ENDERECOEMPR,
                   TELEFONE, INQUILINO, PROPRIETARIO, ENDERECOIMOVEL, DTREFERENCIA)
};

const char* const kFormatoValor = "##,###,##0.00";
const char* const kLinhaDataAssinatura = ", ______ de ___________________ de ________";

// A receipt's page lists all its tenant entries, by event and then in the
// receipt's own order, and never the charges of another receipt of the date.
const char* const kIndiceEventos = "CODIGOESCRIT;CODIGORECIBO;CODIGOEVENTO;SEQ";

class TRentVoucher : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  // The property lookup offers every property that has a contract.
  void DepoisConfigurar(engine::TWinControl*) override {
    if (auto* ed = dynamic_cast<engine::TnFraCtrlNDLink*>(EdFindFieldControl("pCodigoimovel")))
      ed->OnFiltrar.Set(this, &TRentVoucher::DoFiltarCliente);
  }

  void DoFiltarCliente(engine::TObject* Sender, String& AFiltro);

 private:
  void CarregarParametros();
  void CarregarSQL();
  void ImprimirCabecalho();
  rtl::Currency ImprimirEventos();
  void ImprimirTotal(rtl::Currency total, const String& usuario);

  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCurCabecalho;
  data::TDataSetPtr FCurEventos;
  data::TDataSetPtr FCurCodigoImoveis;
  TMapCabecalho* FMap = nullptr;  // owned by FCurCabecalho
  rtl::TDateTime FDtReferencia;
  int FCodigoImovel = 0;
};

void TRentVoucher::ImprimirInterno() {
  CarregarParametros();
  reports::TLiberarSQL liberarCabecalho(FCurCabecalho);
  reports::TLiberarSQL liberarEventos(FCurEventos);
  CarregarSQL();
  if (FCurCabecalho->IsEmpty() || FCurEventos->IsEmpty()) return;

  auto* eventos = static_cast<data::TnClientDataSet*>(FCurEventos.get());
  eventos->SetIndexFieldNames(kIndiceEventos);
  FMap = reports::PegarMapper<TMapCabecalho>(FCurCabecalho.get());
  const int total = FCurCabecalho->RecordCount();
  const String usuario = engine::nDMConexao::Usuario();
  int posicao = 0;
  for (FCurCabecalho->First(); !FCurCabecalho->Eof(); FCurCabecalho->Next()) {
    ImprimirCabecalho();
    ImprimirTotal(ImprimirEventos(), usuario);
    Report()->SetCSLIsPageEnd(true);  // one receipt a page
    ++posicao;
    Report()->CSLShowProgress(posicao, total);
  }
}

// The date is converted strictly and bound, never pasted into SQL; a text
// that is not a date is the user's mistake on that parameter, reported before
// any statement runs. A blank property code, or 0, means every property;
// one that is not a whole number is refused the same way.
void TRentVoucher::CarregarParametros() {
  FDtReferencia = reports::ParametroData(*this, "pDtreferencia");
  FCodigoImovel = reports::ParametroInteiro(*this, "pCodigoimovel", 0);
}

// Both statements start from the receipts of the date whatever the engine's
// index statistics say: the other tables are left joins on their keys; those
// a heading cannot do without (the office, the property and its tenant) are
// made required here, in the WHERE clause. A receipt is the tenant's: it
// prints without an owner, without the office's address or phone, without
// the property's address or type (those texts empty) and without a contract
// (its tenant then the person its tenant entries charge).
const char* const kJuncoesExigidas =
    " AND T3.CODIGOESCRIT IS NOT NULL AND T4.CODIGOPESSOAFIN IS NOT NULL AND T12.CODIGOPESSOAFIN IS NOT NULL "
    "AND T15.CODIGOIMOVEL IS NOT NULL ";

void TRentVoucher::CarregarSQL() {
  const String condicaoImovel = FCodigoImovel != 0 ? " AND T1.CODIGOIMOVEL = :CODIGOIMOVEL " : "";
  std::vector<rtl::Variant> valores{FDtReferencia};
  if (FCodigoImovel != 0) valores.push_back(FCodigoImovel);
  const data::TSqlValues parametros(std::move(valores));

  const String sqlCabecalho =
      "SELECT T1.CODIGOESCRIT, T1.CODIGORECIBO, T10.NOMEMUNIC AS CIDADEIMOB, T4.NOME AS IMOBILIARIA, T3.CRECI, "
      "CASE WHEN T6.CODIGOENDERECO IS NOT NULL THEN COALESCE(T7.DSTIPOLOGRADORO, '') || ' ' || "
      "COALESCE(T8.NOMELOGRADORO, '') || ', ' || COALESCE(T5.NRENDERECO, '') || '  ' || COALESCE(T10.NOMEMUNIC, '') || "
      "' - ' || COALESCE(T10.SIGLAESTADO, '') END AS ENDERECOEMPR, "
      "COALESCE(PT.DDD, '') || COALESCE(PT.TELEFONE, '') AS TELEFONE, "
      "T12.CODIGOPESSOAFIN || ' ' || T12.NOME AS INQUILINO, "
      "T14.CODIGOPESSOAFIN || ' ' || T14.NOME AS PROPRIETARIO, "
      "CASE WHEN T16.CODIGOENDERECO IS NULL THEN COALESCE(T21.DSTPIMOVEL, '') ELSE "
      "COALESCE(T17.DSTIPOLOGRADORO, '') || ' ' || COALESCE(T18.NOMELOGRADORO, '') || ', ' || "
      "COALESCE(T15.NRENDERECO, '') || '  ' || COALESCE(T20.NOMEMUNIC, '') || ' - ' || COALESCE(T20.SIGLAESTADO, '') || "
      "COALESCE(', ' || T21.DSTPIMOVEL, '') END AS ENDERECOIMOVEL, "
      "T1.DTREFERENCIA "
      "FROM RECIBO T1 "
      "LEFT JOIN ESCRITORIO T3 ON T3.CODIGOESCRIT = T1.CODIGOESCRIT "
      "LEFT JOIN PESSOAFINANCEIRO T4 ON T4.CODIGOPESSOAFIN = T3.CODIGOESCRIT "
      // One address and one phone of the office, so that each heading
      // row prints once.
      "LEFT JOIN PESSOAENDERECO T5 ON T5.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN AND " +
      reports::SqlEnderecoPadrao("T5", "T4.CODIGOPESSOAFIN") +
      " LEFT JOIN PESSOATELEFONE PT ON PT.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN AND PT.SEQTELEFONE = "
      "(SELECT MIN(X.SEQTELEFONE) FROM PESSOATELEFONE X WHERE X.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN) "
      "LEFT JOIN ENDERECO T6 ON T6.CODIGOENDERECO = T5.CODIGOENDERECO "
      "LEFT JOIN TIPOLOGRADORO T7 ON T7.CODIGOTIPOLOGRADORO = T6.CODIGOTIPOLOGRADORO "
      "LEFT JOIN LOGRADORO T8 ON T8.CODIGOLOGRADORO = T6.CODIGOLOGRADORO "
      "LEFT JOIN BAIRRO T9 ON T9.CODIGOBAIRRO = T6.CODIGOBAIRRO "
      "LEFT JOIN MUNICIPIO T10 ON T10.CODIGOMUNICIPIO = T6.CODIGOMUNICIPIO "
      // The receipt's own contract: a former tenant of the property is not
      // this receipt's tenant.
      "LEFT JOIN CONTRATO T11 ON T11.CODIGOESCRIT = T1.CODIGOESCRIT AND T11.CODIGOCONTRATO = T1.CODIGOCONTRATO "
      "AND T11.CODIGOIMOVEL = T1.CODIGOIMOVEL "
      "LEFT JOIN PESSOAFINANCEIRO T12 ON T12.CODIGOPESSOAFIN = " + reports::SqlInquilinoRecibo("T11", "T1") + " "
      // One owner, so that a property with two still prints the receipt
      // once; the owners' flags only choose which one is named: the
      // tenant's receipt prints whoever owned the property on the
      // receipts' reference date, not whoever owns it today.
      "LEFT JOIN IMOVELPESSOA T13 ON T13.CODIGOESCRIT = T1.CODIGOESCRIT AND T13.CODIGOIMOVEL = T1.CODIGOIMOVEL "
      "AND T13.TIPOVINCULO = 1 AND " +
      reports::SqlProprietarioUnico("T13", "T1", reports::TDataVinculo::Em(FDtReferencia)) +
      " "
      "LEFT JOIN PESSOAFINANCEIRO T14 ON T14.CODIGOPESSOAFIN = T13.CODIGOPESSOAFIN "
      "LEFT JOIN IMOVEL T15 ON T15.CODIGOESCRIT = T1.CODIGOESCRIT AND T15.CODIGOIMOVEL = T1.CODIGOIMOVEL "
      "LEFT JOIN ENDERECO T16 ON T16.CODIGOENDERECO = T15.CODIGOENDERECO "
      "LEFT JOIN TIPOLOGRADORO T17 ON T17.CODIGOTIPOLOGRADORO = T16.CODIGOTIPOLOGRADORO "
      "LEFT JOIN LOGRADORO T18 ON T18.CODIGOLOGRADORO = T16.CODIGOLOGRADORO "
      "LEFT JOIN BAIRRO T19 ON T19.CODIGOBAIRRO = T16.CODIGOBAIRRO "
      "LEFT JOIN MUNICIPIO T20 ON T20.CODIGOMUNICIPIO = T16.CODIGOMUNICIPIO "
      "LEFT JOIN TPIMOVEL T21 ON T21.CODIGOTPIMOVEL = T15.CODIGOTPIMOVEL "
      // One heading per receipt that has tenant entries; the entries are
      // its page's lines.
      "WHERE T1.DTREFERENCIA = :DTREFERENCIA AND EXISTS (SELECT 1 FROM RECIBOEVENTO X WHERE X.CODIGOESCRIT = "
      "T1.CODIGOESCRIT AND X.CODIGORECIBO = T1.CODIGORECIBO AND X.TIPOPESSOA = 2) " +
      String(kJuncoesExigidas) + condicaoImovel + " ORDER BY T1.CODIGOESCRIT, T1.CODIGORECIBO ";
  const String sqlEventos =
      "SELECT T1.CODIGOESCRIT, T1.CODIGORECIBO, T2.CODIGOEVENTO, T2.CODIGOEVENTO, T2.SEQ, "
      // An entry whose event left the catalogue still prints and counts,
      // with an empty description.
      "COALESCE(T3.DSEVENTO, '') || ' ' || COALESCE(T2.OBSERVACAO, '') AS EVENTO, "
      "(T2.VLRLANC * T2.OPERACAO) AS VALOR "
      "FROM RECIBO T1 "
      "LEFT JOIN RECIBOEVENTO T2 ON T2.CODIGOESCRIT = T1.CODIGOESCRIT AND T2.CODIGORECIBO = T1.CODIGORECIBO "
      "LEFT JOIN EVENTO T3 ON T3.CODIGOEVENTO = T2.CODIGOEVENTO "
      "WHERE T2.TIPOPESSOA = 2 AND T1.DTREFERENCIA = :DTREFERENCIA " +
      condicaoImovel;

  FCurCabecalho = data::ExecutarSQL(sqlCabecalho, parametros);
  FCurEventos = data::ExecutarSQL(sqlEventos, parametros);
}

void TRentVoucher::ImprimirCabecalho() {
  SetValues("pImobiliaria", FMap->IMOBILIARIA->AsString());
  SetValues("pCreci", FMap->CRECI->AsString());
  SetValues("pDtreferencia_", "Data Referencia: " + FMap->DTREFERENCIA->AsString());
  SetValues("pEnderEmpr", FMap->ENDERECOEMPR->AsString());
  SetValues("pTelefone", FMap->TELEFONE->AsString());
  SetValues("pInquilino", FMap->INQUILINO->AsString());
  SetValues("pProprietario", FMap->PROPRIETARIO->AsString());
  SetValues("pEnderImovel", FMap->ENDERECOIMOVEL->AsString());
  Report()->RepPrintSection(8);
}

// The tenant entry lines of the heading's receipt, each with its sign (a
// credit shows and counts negative); returns their sum.
rtl::Currency TRentVoucher::ImprimirEventos() {
  auto* eventos = static_cast<data::TnClientDataSet*>(FCurEventos.get());
  const std::vector<rtl::Variant> chave{FMap->CODIGOESCRIT->Value(), FMap->CODIGORECIBO->Value()};
  eventos->SetRange(chave, chave);
  const data::TField* evento = eventos->FieldByName("EVENTO");
  const data::TField* valor = eventos->FieldByName("VALOR");
  rtl::Currency total;
  for (; !eventos->Eof(); eventos->Next()) {
    SetValues("pEvento", evento->AsString());
    SetValues("pVlrEvento", "R$ " + rtl::FormatCurr(kFormatoValor, valor->AsCurrency()));
    Report()->RepPrintSection(9);
    total += valor->AsCurrency();
  }
  return total;
}

void TRentVoucher::ImprimirTotal(rtl::Currency total, const String& usuario) {
  SetValues("pVlrTotal", "R$ " + rtl::FormatCurr(kFormatoValor, total));
  SetValues("pVlrTotalExtenso", '(' + domain::ValorPorExtenso(total, "Reais", "Reais") + ')');
  SetValues("pCidade", FMap->CIDADEIMOB->AsString() + kLinhaDataAssinatura);
  SetValues("pUsuarioAtivo", usuario);
  Report()->RepPrintSection(10);
}

void TRentVoucher::DoFiltarCliente(engine::TObject*, String& AFiltro) {
  reports::TLiberarSQL liberar(FCurCodigoImoveis);
  FCurCodigoImoveis = data::ExecutarSQL(
      "SELECT T2.CODIGOIMOVEL from PessoaFinanceiro T1 JOIN CONTRATO T2 ON (T2.CODIGOPESSOAFIN = "
      "T1.CODIGOPESSOAFIN) ");
  String filtro;
  for (FCurCodigoImoveis->First(); !FCurCodigoImoveis->Eof(); FCurCodigoImoveis->Next()) {
    const String condicao = "(CODIGOIMOVEL = " + FCurCodigoImoveis->Fields(0)->AsString() + ")";
    filtro += filtro.empty() ? condicao : " or " + condicao;
  }
  AFiltro = filtro;
}

}  // namespace

RR_REGISTER_REPORT(TRentVoucher)
