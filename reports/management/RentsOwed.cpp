// Rents owed: what the office has to pay its owners. The stored receipts whose
// payout date lies in a range, under a heading per payout date, one line per
// owner of each receipt with the owner's net amount and the administration
// fee taken on it; day totals and a grand total. The totals close the listing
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

// The columns of a receipt, read through the mapped fields of the result.
struct TReciboRepasse {
  data::TField* CODIGORECIBO = nullptr;
  data::TField* CODIGOIMOVEL = nullptr;
  data::TField* DTREPASSE = nullptr;
  data::TField* DTREFERENCIA = nullptr;
  data::TField* DTVENCIMENTO = nullptr;
  data::TField* ENDERECO1 = nullptr;
  data::TField* ENDERECO2 = nullptr;
  data::TField* NRENDERECO = nullptr;
  data::TField* VLREPASSE = nullptr;
  data::TField* DTVENCBONIF = nullptr;
  RR_MAPPED_FIELDS(TReciboRepasse, CODIGORECIBO, CODIGOIMOVEL, DTREPASSE, DTREFERENCIA, DTVENCIMENTO, ENDERECO1,
                   ENDERECO2, NRENDERECO, VLREPASSE, DTVENCBONIF)
};

class TRentsOwed : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.103.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarRecibos();
  void CarregarIndex() { FLinha = reports::PegarMapper<TReciboRepasse>(FRecibos.get()); }
  String Ordenar() const;
  void ImprimirRecibos();
  void ImprimirRepasses();
  void ImprimirData();
  void ImprimirTotalDia();
  void ImprimirTotalGeral();
  double TaxaAdministracao(int proprietario) const;

  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FRecibos;
  TReciboRepasse* FLinha = nullptr;  // the current receipt, owned by FRecibos
  TDateTime FOldDate;  // payout date of the last heading printed
  bool FPrimeiraData = true;
  double FTotalDia = 0;
  double FTotalDiaTxADM = 0;
  double FTotal = 0;
  double FTotalTxADM = 0;
  // The office, read strictly: it reaches the fee look-up as a literal.
  int FCodigoEscrit = 0;
  String FProprietarios;  // the owner selection, "" for all
  int FOrdenar = 0;
};

String TRentsOwed::Ordenar() const {
  switch (FOrdenar) {
    case 0:
      return "ORDER BY R.DTREPASSE, IP.CODIGOPESSOAFIN,R.CODIGOIMOVEL ASC";
    case 1:
      return "ORDER BY R.DTREPASSE, P.NOME, R.CODIGOIMOVEL ASC";
    case 2:
      return "ORDER BY R.DTREPASSE, R.CODIGOIMOVEL ASC";
    default:
      return String();
  }
}

void TRentsOwed::CarregarRecibos() {
  // Every parameter is checked before the statement is built; the three
  // yes/no flags must be given.
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  const TDateTime dataInicial = reports::ParametroData(*this, "pDataInicial", TDateTime(0));
  const TDateTime dataFinal = reports::ParametroData(*this, "pDataFinal");
  FProprietarios = reports::ParametroSelecao(*this, "pCodigoProprietario");
  const bool somenteGarantidos = reports::ParametroOpcao(*this, "pSomenteGarantidos", {0, 1}) == 1;
  const bool somenteAberto = reports::ParametroOpcao(*this, "pSomenteAberto", {0, 1}) == 1;
  const bool somenteRecebidos = reports::ParametroOpcao(*this, "pSomenteRecebidos", {0, 1}) == 1;
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {0, 1, 2}, 0);

  String filtros;
  if (dataInicial > TDateTime(0)) filtros += " AND R.DTREPASSE >= " + data::ValorParaSQL(dataInicial);
  filtros += " AND R.DTREPASSE <= " + data::ValorParaSQL(dataFinal);
  if (!FProprietarios.empty()) filtros += reports::FiltroSelecao("IP.CODIGOPESSOAFIN", FProprietarios) + " ";
  if (somenteGarantidos)
    filtros += " AND CL.ALUGARANTIDO = " + domain::THelperEnumStr::TDicSimNao(domain::TDicSimNao::Sim) + " ";
  if (somenteAberto) filtros += " AND (PROP.PAGO = 0 OR PROP.PAGO IS NULL) ";
  if (somenteRecebidos) filtros += " AND INQ.RECEBIDO > 0 ";

  const String grupo = " GROUP BY RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN) ";
  const String sql =
      "SELECT DISTINCT R.CODIGORECIBO, R.CODIGOIMOVEL, R.DTREPASSE, R.DTREFERENCIA, R.DTVENCIMENTO, E.ENDERECO1, "
      "E.ENDERECO2, I.NRENDERECO, R.VLREPASSE, R.DTVENCBONIF, PROP.PAGO, INQ.RECEBIDO "
      "FROM RECIBO R "
      "JOIN IMOVEL I ON I.CODIGOESCRIT = R.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
      "LEFT JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = R.CODIGOESCRIT AND IP.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "LEFT JOIN PessoaFinanceiro P ON P.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
      "LEFT JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = R.CODIGOESCRIT AND CL.CODIGOCONTRATO = R.CODIGOCONTRATO "
      "AND CL.CODIGOCONTRATOLOCACAO = R.CODIGOCONTRATOLOCACAO "
      "LEFT JOIN (SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN, "
      "COUNT(TB.CODIGOTITULO) AS PAGO FROM RECIBOTITULOS RT "
      "LEFT JOIN TITULOSBAIXA TB ON TB.CODIGOESCRIT = RT.CODIGOESCRIT AND TB.CODIGOTITULO = RT.CODIGOTITULO "
      "WHERE RT.TIPOPESSOA = " +
      domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario) + grupo +
      "PROP ON PROP.CODIGOESCRIT = R.CODIGOESCRIT AND PROP.CODIGORECIBO = R.CODIGORECIBO "
      "AND PROP.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "LEFT JOIN (SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN, "
      "COUNT(RT.CODIGOTITULO) AS RECEBIDO FROM RECIBOTITULOS RT "
      "WHERE RT.TIPOPESSOA = " +
      domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Inquilino) + grupo +
      "INQ ON INQ.CODIGOESCRIT = R.CODIGOESCRIT AND INQ.CODIGORECIBO = R.CODIGORECIBO "
      "AND INQ.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "WHERE R.CODIGOESCRIT = :CODIGOESCRIT " +
      filtros + Ordenar();
  data::DestruirSQL(FRecibos);
  FRecibos = data::ExecutarSQL(sql, {FCodigoEscrit});
}

// The entries of the office's administration-fee event for the owner on the
// current receipt; 0 when there are none.
double TRentsOwed::TaxaAdministracao(int proprietario) const {
  const String escritorio = data::ValorParaSQL(FCodigoEscrit, data::TFieldType::ftInteger);
  const rtl::Variant taxa = data::nDMSQLDataSet::PegarValorCampo(
      "RECIBOEVENTO", "SUM(VLRLANC)",
      "CODIGOESCRIT = " + escritorio + " AND CODIGORECIBO = " + rtl::IntToStr(FLinha->CODIGORECIBO->AsInteger()) +
          " AND CODIGOPESSOAFIN = " + rtl::IntToStr(proprietario) +
          " AND CODIGOEVENTO = (SELECT CODIGOEVENTOADMIN FROM EMPRESACONFIGURACAO  where CODIGOESCRIT = " +
          escritorio + " )");
  return data::VarToFloatDef(taxa, 0);
}

void TRentsOwed::ImprimirRepasses() {
  String sql =
      "SELECT RE.CODIGOPESSOAFIN, P.NOME, IP.TIPOREPASSE, SUM(RE.VLRLANC*RE.OPERACAO) VLRLANC "
      "FROM RECIBOEVENTO RE JOIN PessoaFinanceiro P ON (P.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN) "
      "JOIN IMOVELPESSOA IP ON (IP.CODIGOESCRIT = RE.CODIGOESCRIT AND IP.CODIGOIMOVEL = :CODIGOIMOVEL "
      "AND IP.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN) "
      "WHERE RE.CODIGOESCRIT = :CODIGOESCRIT AND RE.CODIGORECIBO = :CODIGORECIBO AND RE.TIPOPESSOA = " +
      domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario);
  if (!FProprietarios.empty()) sql += reports::FiltroSelecao("RE.CODIGOPESSOAFIN", FProprietarios);
  sql += " GROUP BY RE.CODIGOPESSOAFIN, P.NOME, IP.TIPOREPASSE ";

  data::TDataSetPtr repasses;
  reports::TLiberarSQL liberar(repasses);
  repasses = data::ExecutarSQL(
      sql, {FLinha->CODIGOIMOVEL->AsInteger(), FCodigoEscrit, FLinha->CODIGORECIBO->AsInteger()});
  if (repasses->IsEmpty()) return;

  // Only a receipt with lines moves the current date: one without them must
  // not hide the heading of the next receipt of its date.
  if (FLinha->DTREPASSE->AsDateTime() != FOldDate) {
    if (!FPrimeiraData) ImprimirTotalDia();
    FPrimeiraData = false;
    ImprimirData();
    FOldDate = FLinha->DTREPASSE->AsDateTime();
  }
  data::TField* codigo = repasses->FieldByName("CODIGOPESSOAFIN");
  data::TField* nome = repasses->FieldByName("NOME");
  data::TField* tipoRepasse = repasses->FieldByName("TIPOREPASSE");
  data::TField* valor = repasses->FieldByName("VLRLANC");
  for (repasses->First(); !repasses->Eof(); repasses->Next()) {
    const double taxa = TaxaAdministracao(codigo->AsInteger());
    SetValues("pCompetencia", reports::MesAno(FLinha->DTREFERENCIA));
    SetValues("pProprietario", rtl::FormatFloat("000000", codigo->AsInteger()) + " - " + nome->AsString());
    SetValues("pCodigoImovel_", rtl::FormatFloat("000000", FLinha->CODIGOIMOVEL->AsInteger()) + " - " +
                                    FLinha->ENDERECO1->AsString() + ", nº " + FLinha->NRENDERECO->AsString() +
                                    " - " + FLinha->ENDERECO2->AsString());
    // A kind without a text of its own shows none.
    SetValues("pTipoRepasse", domain::DescricaoTipoRepasse(tipoRepasse->AsInteger()));
    SetValues("pValorRepasse", FormatarValor(valor->AsFloat()));
    SetValues("pTaxaADM", FormatarValor(taxa));
    FTotalDia += valor->AsFloat();
    FTotalDiaTxADM += taxa;
    RepPrintSection(8);
  }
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
  FOldDate = rtl::EncodeDate(1800, 1, 1);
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
