// Rents owed: what the office has to pay its owners. The stored receipts whose
// payout date lies in a range, under a heading per payout date, one line per
// receipt and owner with the owner's net amount and the administration fee
// taken on it; day totals and a grand total. The totals close the listing
// even when it is empty or a query fails on the way.
#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/settlement_lists.h"

namespace {

using rtl::String;
using rtl::TDateTime;

using reports::FormatarValor;

// The columns of a receipt and owner, read through the mapped fields of the
// result.
struct TRepasse {
  data::TField* CODIGORECIBO = nullptr;
  data::TField* CODIGOIMOVEL = nullptr;
  data::TField* DTREPASSE = nullptr;
  data::TField* DTREFERENCIA = nullptr;
  data::TField* ENDERECO1 = nullptr;
  data::TField* ENDERECO2 = nullptr;
  data::TField* NRENDERECO = nullptr;
  data::TField* CODIGOPESSOAFIN = nullptr;
  data::TField* NOME = nullptr;
  data::TField* TIPOREPASSE = nullptr;
  data::TField* VLRLANC = nullptr;
  data::TField* TAXAADM = nullptr;
  RR_MAPPED_FIELDS(TRepasse, CODIGORECIBO, CODIGOIMOVEL, DTREPASSE, DTREFERENCIA, ENDERECO1, ENDERECO2, NRENDERECO,
                   CODIGOPESSOAFIN, NOME, TIPOREPASSE, VLRLANC, TAXAADM)
};

class TRentsOwed : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.103.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarRecibos();
  void CarregarIndex() { FLinha = reports::PegarMapper<TRepasse>(FRecibos.get()); }
  String Ordenar() const;
  void ImprimirRecibos();
  void ImprimirRepasses();
  void ImprimirData();
  void ImprimirTotalDia();
  void ImprimirTotalGeral();

  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FRecibos;
  TRepasse* FLinha = nullptr;  // the current receipt and owner, owned by FRecibos
  TDateTime FOldDate;  // payout date of the last heading printed
  bool FPrimeiraData = true;
  double FTotalDia = 0;
  double FTotalDiaTxADM = 0;
  double FTotal = 0;
  double FTotalTxADM = 0;
  int FCodigoEscrit = 0;
  int FOrdenar = 0;
};

// Within a payout date; the receipt and the owner make the order complete.
String TRentsOwed::Ordenar() const {
  switch (FOrdenar) {
    case 0:
      return " ORDER BY R.DTREPASSE, RE.CODIGOPESSOAFIN, R.CODIGOIMOVEL, R.CODIGORECIBO";
    case 1:
      return " ORDER BY R.DTREPASSE, P.NOME, RE.CODIGOPESSOAFIN, R.CODIGOIMOVEL, R.CODIGORECIBO";
    case 2:
      return " ORDER BY R.DTREPASSE, R.CODIGOIMOVEL, R.CODIGORECIBO, RE.CODIGOPESSOAFIN";
    default:
      return String();
  }
}

// One row per receipt and owner: the owner's signed entries on the receipt
// and the fee among them, so a receipt prints each of its owners once
// whatever the payment state of the other owners' titles. "Only open" keeps
// the owners none of whose titles on the receipt is settled; "only received"
// the receipts with a tenant title; "only guaranteed" the receipts whose
// lease version (the receipt's own, else the contract's latest) guarantees
// the rent. A receipt without a property address or an owner without a link
// to the property still counts, with those texts blank.
//
// The office's receipts drive the statement: the joins are outer joins,
// which the database keeps in the written order, and the WHERE clause
// requires the owner entry, as an inner join would.
void TRentsOwed::CarregarRecibos() {
  // Every parameter is checked before the statement is built; the three
  // yes/no flags must be given.
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  const TDateTime dataInicial = reports::ParametroData(*this, "pDataInicial", TDateTime(0));
  const TDateTime dataFinal = reports::ParametroData(*this, "pDataFinal");
  const String proprietarios = reports::ParametroSelecao(*this, "pCodigoProprietario");
  const bool somenteGarantidos = reports::ParametroOpcao(*this, "pSomenteGarantidos", {0, 1}) == 1;
  const bool somenteAberto = reports::ParametroOpcao(*this, "pSomenteAberto", {0, 1}) == 1;
  const bool somenteRecebidos = reports::ParametroOpcao(*this, "pSomenteRecebidos", {0, 1}) == 1;
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {0, 1, 2}, 0);

  String filtros;
  // A blank start is no bound; a typed one is, years before 1900 included.
  if (!rtl::Trim(RepParam("pDataInicial")).empty()) filtros += " AND R.DTREPASSE >= " + data::ValorParaSQL(dataInicial);
  filtros += " AND R.DTREPASSE <= " + data::ValorParaSQL(dataFinal);
  filtros += reports::FiltroSelecao("RE.CODIGOPESSOAFIN", proprietarios);
  const String proprietario = domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario);
  const String inquilino = domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Inquilino);
  if (somenteGarantidos)
    filtros += " AND CL.ALUGARANTIDO = " + domain::THelperEnumStr::TDicSimNao(domain::TDicSimNao::Sim);
  // The titles of one side (and person) on the receipt that meet
  // `condicao`; a cancelled title is neither paid, owed nor received.
  const auto titulos = [](const String& lado, const String& pessoa, const String& condicao) {
    return "SELECT 1 FROM RECIBOTITULOS RT WHERE RT.CODIGOESCRIT = R.CODIGOESCRIT "
           "AND RT.CODIGORECIBO = R.CODIGORECIBO AND RT.CODIGOIMOVEL = R.CODIGOIMOVEL AND RT.TIPOPESSOA = " +
           lado + pessoa + condicao;
  };
  const String doProprietario = " AND RT.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN";
  const String valido = " AND " + reports::SqlTituloReferidoNaoCancelado("RT");
  const String baixado = " AND EXISTS (SELECT 1 FROM TITULOSBAIXA TB WHERE TB.CODIGOESCRIT = RT.CODIGOESCRIT "
                         "AND TB.CODIGOTITULO = RT.CODIGOTITULO)";
  // Open: none of the owner's titles is settled, and they were not all
  // cancelled (an owner without titles is still owed).
  if (somenteAberto)
    filtros += " AND NOT EXISTS (" + titulos(proprietario, doProprietario, valido + baixado) + ") AND (EXISTS (" +
               titulos(proprietario, doProprietario, valido) + ") OR NOT EXISTS (" +
               titulos(proprietario, doProprietario, "") + "))";
  if (somenteRecebidos) filtros += " AND EXISTS (" + titulos(inquilino, "", valido) + ")";

  const String sql =
      "SELECT R.CODIGORECIBO, R.CODIGOIMOVEL, R.DTREPASSE, R.DTREFERENCIA, E.ENDERECO1, E.ENDERECO2, I.NRENDERECO, "
      "RE.CODIGOPESSOAFIN, P.NOME, IP.TIPOREPASSE, SUM(RE.VLRLANC * RE.OPERACAO) AS VLRLANC, " +
      reports::SqlTaxaAdministracao("R.CODIGOESCRIT", "R.CODIGORECIBO", "RE.CODIGOPESSOAFIN", proprietario) +
      " AS TAXAADM "
      "FROM RECIBO R "
      "LEFT JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = R.CODIGOESCRIT AND RE.CODIGORECIBO = R.CODIGORECIBO "
      "AND RE.TIPOPESSOA = " +
      proprietario +
      " LEFT JOIN PessoaFinanceiro P ON P.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN "
      "LEFT JOIN IMOVEL I ON I.CODIGOESCRIT = R.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
      "LEFT JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = R.CODIGOESCRIT AND IP.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "AND IP.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN" +
      reports::SqlJoinVersaoRecibo("CL", "R") + "WHERE R.CODIGOESCRIT = :CODIGOESCRIT AND RE.SEQ IS NOT NULL" +
      filtros +
      " GROUP BY R.CODIGOESCRIT, R.CODIGORECIBO, R.CODIGOIMOVEL, R.DTREPASSE, R.DTREFERENCIA, E.ENDERECO1, "
      "E.ENDERECO2, I.NRENDERECO, RE.CODIGOPESSOAFIN, P.NOME, IP.TIPOREPASSE" +
      Ordenar();
  data::DestruirSQL(FRecibos);
  FRecibos = data::ExecutarSQL(sql, {FCodigoEscrit});
}

// The line of the current receipt and owner, under its payout date's
// heading.
void TRentsOwed::ImprimirRepasses() {
  if (FPrimeiraData || FLinha->DTREPASSE->AsDateTime() != FOldDate) {
    if (!FPrimeiraData) ImprimirTotalDia();
    FPrimeiraData = false;
    ImprimirData();
    FOldDate = FLinha->DTREPASSE->AsDateTime();
  }
  const double valor = FLinha->VLRLANC->AsFloat();
  const double taxa = FLinha->TAXAADM->AsFloat();
  SetValues("pCompetencia", reports::MesAno(FLinha->DTREFERENCIA));
  SetValues("pProprietario",
            rtl::FormatFloat("000000", FLinha->CODIGOPESSOAFIN->AsInteger()) + " - " + FLinha->NOME->AsString());
  SetValues("pCodigoImovel_", rtl::FormatFloat("000000", FLinha->CODIGOIMOVEL->AsInteger()) + " - " +
                                  FLinha->ENDERECO1->AsString() + ", nº " + FLinha->NRENDERECO->AsString() + " - " +
                                  FLinha->ENDERECO2->AsString());
  // A kind without a text of its own, or an owner without a link, shows none.
  SetValues("pTipoRepasse",
            FLinha->TIPOREPASSE->IsNull() ? String() : domain::DescricaoTipoRepasse(FLinha->TIPOREPASSE->AsInteger()));
  SetValues("pValorRepasse", FormatarValor(valor));
  SetValues("pTaxaADM", FormatarValor(taxa));
  FTotalDia += valor;
  FTotalDiaTxADM += taxa;
  RepPrintSection(8);
}

void TRentsOwed::ImprimirData() {
  SetValues("pDataVencimento", FLinha->DTREPASSE->AsString());
  RepPrintSection(12);
}

void TRentsOwed::ImprimirTotalDia() {
  SetValues("pTotalDia", FormatarValor(FTotalDia));
  SetValues("pTotalDiaTxADM", FormatarValor(FTotalDiaTxADM));
  RepPrintSection(9);
  FTotal += FTotalDia;
  FTotalTxADM += FTotalDiaTxADM;
  FTotalDia = 0;
  FTotalDiaTxADM = 0;
  reports::ImprimirSeparador(*this);
}

void TRentsOwed::ImprimirTotalGeral() {
  SetValues("pTotal", FormatarValor(FTotal));
  SetValues("pTotalTxADM", FormatarValor(FTotalTxADM));
  RepPrintSection(11);
  FTotal = 0;
  FTotalTxADM = 0;
  reports::ImprimirSeparador(*this);
}

void TRentsOwed::ImprimirRecibos() {
  if (FRecibos->IsEmpty()) return;
  FTotalDia = FTotalDiaTxADM = FTotal = FTotalTxADM = 0;
  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
  FOldDate = TDateTime();
  FPrimeiraData = true;
  const int total = FRecibos->RecordCount();
  int posicao = 0;
  for (FRecibos->First(); !FRecibos->Eof(); FRecibos->Next()) {
    ImprimirRepasses();
    Report()->CSLShowProgress(++posicao, total);
  }
}

void TRentsOwed::ImprimirInterno() {
  reports::TLiberarSQL liberar(FRecibos);
  CarregarRecibos();
  CarregarIndex();
  FTotalDia = FTotalDiaTxADM = FTotal = FTotalTxADM = 0;
  // The last day and the grand total close the listing on every path: an
  // empty one shows them with zero amounts, a failed one with what it reached.
  try {
    ImprimirRecibos();
  } catch (...) {
    ImprimirTotalDia();
    ImprimirTotalGeral();
    throw;
  }
  ImprimirTotalDia();
  ImprimirTotalGeral();
}

}  // namespace

RR_REGISTER_REPORT(TRentsOwed)
