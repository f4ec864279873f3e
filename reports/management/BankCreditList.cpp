// Owner bank deposits: what is to be deposited into the owners' accounts for
// the receipts falling due in a range of dates, grouped by bank. Only owners
// paid by deposit are listed, each into the account given for the property's
// payout, else into the owner's default account. One line per deposit (a run
// of consecutive entries into one account of one owner and holder), a total
// per bank and a grand total.
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/settlement_lists.h"

namespace {

using data::TFieldType;
using rtl::String;
using rtl::TDateTime;

using reports::FormatarValor;

// A row of the deposit table.
struct TDeposito {
  data::TField* CODIGOBANCO = nullptr;
  data::TField* CODIGOPESSOAFIN = nullptr;
  data::TField* NOME = nullptr;
  data::TField* NOMEBANCO = nullptr;
  data::TField* TITULAR = nullptr;
  data::TField* NRAGENCIA = nullptr;
  data::TField* DGAGENCIA = nullptr;
  data::TField* NRCONTABANC = nullptr;
  data::TField* DGCONTABANC = nullptr;
  data::TField* DSCONTABANC = nullptr;
  data::TField* VLREPASSE = nullptr;
  data::TField* DTREFERENCIA = nullptr;
  data::TField* DTREPASSE = nullptr;
  data::TField* TIPOREPASSE = nullptr;
  data::TField* CODIGOIMOVEL = nullptr;
  RR_MAPPED_FIELDS(TDeposito, CODIGOBANCO, CODIGOPESSOAFIN, NOME, NOMEBANCO, TITULAR, NRAGENCIA, DGAGENCIA,
                   NRCONTABANC, DGCONTABANC, DSCONTABANC, VLREPASSE, DTREFERENCIA, DTREPASSE, TIPOREPASSE,
                   CODIGOIMOVEL)
};

// The statement's columns: those of a deposit row from the owner's default
// account, and the payout account's ("rp").
struct TLinhaSQL : TDeposito {
  data::TField* CODIGOBANCOrp = nullptr;
  data::TField* NOMEBANCOrp = nullptr;
  data::TField* TITULARrp = nullptr;
  data::TField* NRAGENCIArp = nullptr;
  data::TField* DGAGENCIArp = nullptr;
  data::TField* NRCONTABANCrp = nullptr;
  data::TField* DGCONTABANCrp = nullptr;
  data::TField* DSCONTABANCrp = nullptr;
  data::TField* PORCENTAGEMrp = nullptr;
  RR_MAPPED_FIELDS(TLinhaSQL, CODIGOBANCO, CODIGOPESSOAFIN, NOME, NOMEBANCO, TITULAR, NRAGENCIA, DGAGENCIA,
                   NRCONTABANC, DGCONTABANC, DSCONTABANC, VLREPASSE, DTREFERENCIA, DTREPASSE, TIPOREPASSE,
                   CODIGOIMOVEL, CODIGOBANCOrp, NOMEBANCOrp, TITULARrp, NRAGENCIArp, DGAGENCIArp, NRCONTABANCrp,
                   DGCONTABANCrp, DSCONTABANCrp, PORCENTAGEMrp)
};

class TBankCreditList : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.69.0]"; }
  void ImprimirInterno() override;

 private:
  void CriarTabela();
  void LerParametros();
  void CarregarSQL();
  std::vector<rtl::Currency> ValoresDepositos();
  void CarregarDados();
  void CarregarIndices() { FLinha = reports::PegarMapper<TDeposito>(*FCDS); }
  void OrdenarDados();
  void ImprimirBanco();
  void ImprimirDeposito();
  bool MesmoDeposito();
  String DataDeposito() const;
  String TextoAgencia() const;
  void ImprimirTotal(const String& ATexto, double AValor);

  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  std::unique_ptr<data::TnClientDataSet> FCDS;
  data::TDataSetPtr FCDSTemporario;
  TDeposito* FLinha = nullptr;  // the current deposit row, owned by FCDS
  int FCodigoEscrit = 0;
  TDateTime FDataInicial;
  TDateTime FDataFinal;
  double FValorCheque = 0;
  double FVlrDeposito = 0;
  double FTotalDeposito = 0;
  String FSomenteRecebidos;
  String FSomenteAbertos;
  String FSomenteGarantidos;
  bool FQuebra = false;
  int FOrdenar = 0;  // 0: the statement's order
};

void TBankCreditList::CriarTabela() {
  if (!FCDS) {
    FCDS = std::make_unique<data::TnClientDataSet>();
    data::TFieldDefs& d = FCDS->FieldDefs();
    d.Add("CODIGOBANCO", TFieldType::ftInteger);
    d.Add("CODIGOPESSOAFIN", TFieldType::ftInteger);
    d.Add("NOME", TFieldType::ftString, 50);
    d.Add("NOMEBANCO", TFieldType::ftString, 50);
    d.Add("TITULAR", TFieldType::ftString, 50);
    d.Add("NRAGENCIA", TFieldType::ftString, 10);
    d.Add("DGAGENCIA", TFieldType::ftString, 1);
    d.Add("NRCONTABANC", TFieldType::ftString, 20);
    d.Add("DGCONTABANC", TFieldType::ftString, 2);
    d.Add("DSCONTABANC", TFieldType::ftString, 50);
    d.Add("VLREPASSE", TFieldType::ftFloat);
    d.Add("DTREFERENCIA", TFieldType::ftDateTime);
    d.Add("DTREPASSE", TFieldType::ftString, 2);
    d.Add("TIPOREPASSE", TFieldType::ftSmallint);
    d.Add("CODIGOIMOVEL", TFieldType::ftInteger);
  }
  FCDS->CreateDataSet();  // empties a table already created
}

// Every parameter is checked before the statement is built; a yes/no flag
// keeps the stored code ("1" yes, "0" no; blank is no).
void TBankCreditList::LerParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FDataInicial = reports::ParametroData(*this, "pDataInicial");
  FDataFinal = reports::ParametroData(*this, "pDataFinal");
  auto simNao = [this](const char* nome) { return String(reports::ParametroSimNao(*this, nome) ? "1" : "0"); };
  FSomenteGarantidos = simNao("pSomenteGarantido");
  FSomenteRecebidos = simNao("pSomenteRecebido");
  FSomenteAbertos = simNao("pSomenteAberto");
  FQuebra = reports::ParametroSimNao(*this, "pQuebra");
  reports::ParametroSelecao(*this, "pCodigoProprietario");
  reports::ParametroSelecao(*this, "pCodigoBanco");
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {1, 2}, 0);
}

void TBankCreditList::CarregarSQL() {
  LerParametros();
  using domain::THelperEnumStr;
  const String sim = THelperEnumStr::TDicSimNao(domain::TDicSimNao::Sim);
  const String proprietario = THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario);
  const String inquilino = THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Inquilino);
  String sql =
      // The receipt key keeps two receipts with equal entries two deposits.
      "SELECT DISTINCT R.CODIGORECIBO, B.CODIGOBANCO, P.CODIGOPESSOAFIN, P.NOME, B.NOMEBANCO, PPCB.NOME AS TITULAR, "
      "AB.NRAGENCIA, AB.DGAGENCIA, PCB.NRCONTABANC, PCB.DGCONTABANC, PCB.DSCONTABANC, "
      "B1.CODIGOBANCO CODIGOBANCOrp, B1.NOMEBANCO NOMEBANCOrp, REP.TITULAR TITULARrp, REP.NRAGENCIA NRAGENCIArp, "
      "REP.DGAGENCIA DGAGENCIArp, REP.NRCONTABANC NRCONTABANCrp, REP.DGCONTABANC DGCONTABANCrp, "
      "REP.DSCONTABANC DSCONTABANCrp, REP.PORCENTAGEM PORCENTAGEMrp, "
      "R.DTREFERENCIA, COALESCE (CL.ALUGARANTIDO,0) ALUGARANTIDO, COALESCE (CC.DTREPASSE,0) DTREPASSE, "
      "IM.CODIGOIMOVEL, RE.SEQ, IM.TIPOREPASSE, (RE.VLRLANC * RE.OPERACAO) VLREPASSE "
      "FROM IMOVELPESSOA IM "
      "JOIN PESSOACONTABANC PCB ON PCB.CODIGOPESSOAFIN = IM.CODIGOPESSOAFIN AND PCB.PADRAO=1 "
      "LEFT JOIN PessoaFinanceiro PPCB ON PPCB.CODIGOPESSOAFIN = PCB.CODIGOPESSOATITULAR "
      "JOIN AGENCIABANC AB ON AB.CODIGOAGENCIABANC = PCB.CODIGOAGENCIABANC "
      "JOIN BANCO B ON B.CODIGOBANCO = AB.CODIGOBANCO "
      "JOIN PessoaFinanceiro P ON P.CODIGOPESSOAFIN = IM.CODIGOPESSOAFIN "
      "JOIN RECIBO R ON R.CODIGOESCRIT = IM.CODIGOESCRIT AND R.CODIGOIMOVEL = IM.CODIGOIMOVEL "
      // The owner's own entries: an owner who also rents the property has
      // tenant entries on the same receipt, which are no deposit of his.
      "JOIN RECIBOEVENTO RE ON R.CODIGOESCRIT = RE.CODIGOESCRIT AND R.CODIGORECIBO = RE.CODIGORECIBO "
      "AND RE.CODIGOPESSOAFIN = IM.CODIGOPESSOAFIN AND RE.TIPOPESSOA = " + proprietario + " "
      "LEFT JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "AND C.CODIGOCONTRATO = R.CODIGOCONTRATO "
      // The receipt's own lease version, else its contract's latest: a
      // receipt that names no version still has its guaranteed-rent flag.
      + reports::SqlJoinVersaoRecibo("CL", "R") +
      "LEFT JOIN CONTRATOCONFIGURACAO CC ON CC.CODIGOESCRIT = IM.CODIGOESCRIT AND CC.CODIGOCONTRATO = C.CODIGOCONTRATO "
      "LEFT JOIN (SELECT IPR.CODIGOESCRIT, IPR.CODIGOIMOVEL, IPR.CODIGOPESSOAFIN, IPR.CODIGOCONTABANC, "
      "IPR.PORCENTAGEM, PPCB1.NOME AS TITULAR, AB1.NRAGENCIA, AB1.CODIGOBANCO, AB1.DGAGENCIA, PCB1.NRCONTABANC, "
      "PCB1.DGCONTABANC, PCB1.DSCONTABANC "
      "FROM IMOVELPESSOA IP "
      "JOIN IMOVELPESSOAREPASSE IPR ON IPR.CODIGOESCRIT = IP.CODIGOESCRIT AND IPR.CODIGOIMOVEL = IP.CODIGOIMOVEL "
      "AND IPR.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
      "JOIN PESSOACONTABANC PCB1 ON PCB1.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
      "AND PCB1.CODIGOCONTABANC = IPR.CODIGOCONTABANC "
      "LEFT JOIN PessoaFinanceiro PPCB1 ON PPCB1.CODIGOPESSOAFIN = PCB1.CODIGOPESSOATITULAR "
      "JOIN AGENCIABANC AB1 ON AB1.CODIGOAGENCIABANC = PCB1.CODIGOAGENCIABANC) REP "
      "ON REP.CODIGOESCRIT = IM.CODIGOESCRIT AND REP.CODIGOIMOVEL = IM.CODIGOIMOVEL "
      "AND REP.CODIGOPESSOAFIN = IM.CODIGOPESSOAFIN "
      "LEFT JOIN BANCO B1 ON B1.CODIGOBANCO = REP.CODIGOBANCO "
      "WHERE IM.CODIGOESCRIT = :CODIGOESCRIT "
      "AND R.VLREPASSE <> 0 "
      "AND R.DTVENCIMENTO BETWEEN :DATAINICIAL AND :DATAFINAL " +
      reports::FiltroSelecao("IM.CODIGOPESSOAFIN", RepParam("pCodigoProprietario")) +
      reports::FiltroSelecao("B.CODIGOBANCO", RepParam("pCodigoBanco"));
  if (FSomenteGarantidos == sim) sql += " AND CL.ALUGARANTIDO = 1 ";
  // A cancelled title neither received a receipt nor paid it out. Received:
  // the tenant's title (tenant side) exists; open: the owner has no title of
  // the owner side yet. The side keeps an owner who also rents apart: his
  // tenant title is not his payout, nor his payout the tenant's payment.
  const auto tituloDoRecibo = [](const String& pessoa, const String& lado) {
    return "SELECT 1 FROM RECIBOTITULOS RT WHERE RT.CODIGORECIBO = R.CODIGORECIBO AND RT.CODIGOESCRIT = R.CODIGOESCRIT "
           "AND RT.CODIGOIMOVEL = IM.CODIGOIMOVEL AND " + reports::SqlTituloReferidoNaoCancelado("RT") +
           " AND RT.CODIGOPESSOAFIN = " + pessoa + " AND RT.TIPOPESSOA = " + lado;
  };
  if (FSomenteRecebidos == sim) sql += " AND EXISTS (" + tituloDoRecibo("C.CODIGOPESSOAFIN", inquilino) + ") ";
  if (FSomenteAbertos == sim) sql += " AND NOT EXISTS (" + tituloDoRecibo("IM.CODIGOPESSOAFIN", proprietario) + ") ";
  sql += " AND IM.TIPOVINCULO = " + proprietario +
         " AND (IM.TIPOREPASSE = " + THelperEnumStr::TTipoRepasse(domain::TTipoRepasse::Deposito) +
         " OR IM.TIPOREPASSE = " + THelperEnumStr::TTipoRepasse(domain::TTipoRepasse::Rateio) + ")";
  data::DestruirSQL(FCDSTemporario);
  FCDSTemporario = data::ExecutarSQL(sql, {FCodigoEscrit, FDataInicial, FDataFinal});
}

// What each row of the statement deposits, in row order: the entry's amount,
// or, for a payout split over accounts, the account's share in whole cents
// (reports::ParteDoRateio, the accounts of the entry in a fixed order). The
// shares of an entry add up to its split part, so every deposit is money
// that can be deposited, the lines add up to the totals and two adjacent
// ranges to the joined one.
std::vector<rtl::Currency> TBankCreditList::ValoresDepositos() {
  TLinhaSQL* q = reports::PegarMapper<TLinhaSQL>(FCDSTemporario.get());
  data::TField* recibo = FCDSTemporario->FieldByName("CODIGORECIBO");
  data::TField* seq = FCDSTemporario->FieldByName("SEQ");
  struct TParte {
    String conta;
    size_t linha;
    rtl::Currency porcentagem;
  };
  std::vector<rtl::Currency> valores;
  std::map<std::tuple<int, int, int>, std::vector<TParte>> rateios;
  for (FCDSTemporario->First(); !FCDSTemporario->Eof(); FCDSTemporario->Next()) {
    valores.push_back(q->VLREPASSE->AsCurrency());
    if (data::VarToIntDef(q->CODIGOBANCOrp->Value(), 0) == 0 || q->PORCENTAGEMrp->IsNull()) continue;
    rateios[{recibo->AsInteger(), seq->AsInteger(), q->CODIGOPESSOAFIN->AsInteger()}].push_back(
        {q->CODIGOBANCOrp->AsString() + "/" + q->NRAGENCIArp->AsString() + "/" + q->NRCONTABANCrp->AsString(),
         valores.size() - 1, q->PORCENTAGEMrp->AsCurrency()});
  }
  for (auto& [entrada, partes] : rateios) {
    std::sort(partes.begin(), partes.end(), [](const TParte& a, const TParte& b) { return a.conta < b.conta; });
    const rtl::Currency valor = valores[partes.front().linha];
    rtl::Currency antes;
    for (const TParte& p : partes) {
      valores[p.linha] = reports::ParteDoRateio(valor, antes, p.porcentagem);
      antes += p.porcentagem;
    }
  }
  return valores;
}

void TBankCreditList::CarregarDados() {
  reports::TLiberarSQL liberar(FCDSTemporario);
  CarregarSQL();
  CarregarIndices();
  const std::vector<rtl::Currency> valores = ValoresDepositos();
  TLinhaSQL* q = reports::PegarMapper<TLinhaSQL>(FCDSTemporario.get());
  size_t linha = 0;
  for (FCDSTemporario->First(); !FCDSTemporario->Eof(); FCDSTemporario->Next()) {
    FCDS->Append();
    FLinha->CODIGOPESSOAFIN->SetValue(q->CODIGOPESSOAFIN->Value());
    FLinha->NOME->SetValue(q->NOME->Value());
    const bool contaRepasse = data::VarToIntDef(q->CODIGOBANCOrp->Value(), 0) != 0;
    const auto copiar = [contaRepasse](data::TField* destino, data::TField* padrao, data::TField* repasse) {
      destino->SetValue(contaRepasse ? repasse->Value() : padrao->Value());
    };
    copiar(FLinha->CODIGOBANCO, q->CODIGOBANCO, q->CODIGOBANCOrp);
    copiar(FLinha->NOMEBANCO, q->NOMEBANCO, q->NOMEBANCOrp);
    copiar(FLinha->TITULAR, q->TITULAR, q->TITULARrp);
    copiar(FLinha->NRAGENCIA, q->NRAGENCIA, q->NRAGENCIArp);
    copiar(FLinha->DGAGENCIA, q->DGAGENCIA, q->DGAGENCIArp);
    copiar(FLinha->NRCONTABANC, q->NRCONTABANC, q->NRCONTABANCrp);
    copiar(FLinha->DGCONTABANC, q->DGCONTABANC, q->DGCONTABANCrp);
    copiar(FLinha->DSCONTABANC, q->DSCONTABANC, q->DSCONTABANCrp);
    FLinha->VLREPASSE->SetAsFloat(valores[linha++].ToDouble());
    FLinha->DTREFERENCIA->SetValue(q->DTREFERENCIA->Value());
    FLinha->DTREPASSE->SetAsString(q->DTREPASSE->AsString());
    FLinha->TIPOREPASSE->SetValue(q->TIPOREPASSE->Value());
    FLinha->CODIGOIMOVEL->SetValue(q->CODIGOIMOVEL->Value());
    FCDS->Post();
  }
}

void TBankCreditList::OrdenarDados() {
  switch (FOrdenar) {
    case 1:
      FCDS->SetIndexFieldNames("CODIGOBANCO;CODIGOPESSOAFIN;TIPOREPASSE;CODIGOIMOVEL;VLREPASSE;");
      break;
    case 2:
      FCDS->SetIndexFieldNames("CODIGOBANCO;NOME;CODIGOPESSOAFIN;TIPOREPASSE;CODIGOIMOVEL;VLREPASSE;");
      break;
    default:
      break;  // the statement's order
  }
}

void TBankCreditList::ImprimirBanco() {
  SetValues("pBanco",
            rtl::FormatFloat("00000", FLinha->CODIGOBANCO->AsInteger()) + " - " + FLinha->NOMEBANCO->AsString());
  Report()->RepPrintSection(8);
}

// The payout day in the month after the accrual month; a day past that
// month's end falls on its last day. No payout day, no date.
String TBankCreditList::DataDeposito() const {
  const int dia = rtl::StrToIntDef(rtl::Trim(FLinha->DTREPASSE->AsString()), 0);
  if (dia <= 0) return "";
  int ano = 0, mes = 0, diaReferencia = 0;
  rtl::DecodeDate(rtl::IncMonth(rtl::StartOfTheMonth(FLinha->DTREFERENCIA->AsDateTime()), 1), ano, mes,
                  diaReferencia);
  return rtl::FormatDateTime("dd/mm/yyyy", rtl::EncodeDate(ano, mes, std::min(dia, rtl::DaysInAMonth(ano, mes))));
}

// True when the next row goes into the same deposit: the same owner and
// holder, and the same account. Comes back to the current row.
bool TBankCreditList::MesmoDeposito() {
  const data::TBookmark atual = FCDS->GetBookmark();
  const int proprietario = FLinha->CODIGOPESSOAFIN->AsInteger();
  const String titular = FLinha->TITULAR->AsString();
  const int banco = FLinha->CODIGOBANCO->AsInteger();
  const String agencia = FLinha->NRAGENCIA->AsString();
  const String conta = FLinha->NRCONTABANC->AsString();
  FCDS->Next();
  const bool mesmo = !FCDS->Eof() && FLinha->CODIGOPESSOAFIN->AsInteger() == proprietario &&
                     FLinha->TITULAR->AsString() == titular && FLinha->CODIGOBANCO->AsInteger() == banco &&
                     FLinha->NRAGENCIA->AsString() == agencia && FLinha->NRCONTABANC->AsString() == conta;
  FCDS->GotoBookmark(atual);
  return mesmo;
}

// A numeric branch is padded to five digits; branch numbers with letters
// exist in real data and print as stored rather than stopping the list.
String TBankCreditList::TextoAgencia() const {
  const String agencia = FLinha->NRAGENCIA->AsString();
  int numero = 0;
  return rtl::TryStrToInt(rtl::Trim(agencia), numero) ? rtl::FormatFloat("00000", numero) : agencia;
}

void TBankCreditList::ImprimirDeposito() {
  FValorCheque += FLinha->VLREPASSE->AsFloat();
  if (MesmoDeposito()) return;
  SetValues("pDtDeposito", DataDeposito());
  SetValues("pCompetencia", reports::MesAno(FLinha->DTREFERENCIA));
  SetValues("pProprietario",
            rtl::FormatFloat("00000", FLinha->CODIGOPESSOAFIN->AsInteger()) + " - " + FLinha->NOME->AsString());
  SetValues("pTitular", FLinha->TITULAR->AsString());
  SetValues("pVlrDeposito", FormatarValor(FValorCheque));
  SetValues("pAgencia", TextoAgencia() + "-" + FLinha->DGAGENCIA->AsString());
  SetValues("pContaCorrente", FLinha->NRCONTABANC->AsString() + "-" + FLinha->DGCONTABANC->AsString());
  SetValues("pDescBanco", FLinha->DSCONTABANC->AsString());
  Report()->RepPrintSection(9);
  FValorCheque = 0;
}

void TBankCreditList::ImprimirTotal(const String& ATexto, double AValor) {
  SetValues("pLabelTotal", ATexto);
  SetValues("pTotalVlrDeposito", FormatarValor(AValor));
  Report()->RepPrintSection(10);
  FVlrDeposito = 0;
  Report()->SetCSLIsPageEnd(FQuebra);
}

void TBankCreditList::ImprimirInterno() {
  CriarTabela();
  struct TLiberarTabela {
    std::unique_ptr<data::TnClientDataSet>& tabela;
    ~TLiberarTabela() { tabela.reset(); }
  } liberarTabela{FCDS};
  CarregarDados();
  if (FCDS->IsEmpty()) return;

  OrdenarDados();
  FValorCheque = FVlrDeposito = FTotalDeposito = 0;
  const int total = FCDS->RecordCount();
  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);

  FCDS->First();
  int bancoAtual = FLinha->CODIGOBANCO->AsInteger();
  ImprimirBanco();
  int feitos = 0;
  for (; !FCDS->Eof(); FCDS->Next()) {
    if (FLinha->CODIGOBANCO->AsInteger() != bancoAtual) {
      ImprimirTotal("Total Banco", FVlrDeposito);
      ImprimirBanco();
      bancoAtual = FLinha->CODIGOBANCO->AsInteger();
      FVlrDeposito = 0;
    }
    ImprimirDeposito();
    FVlrDeposito += FLinha->VLREPASSE->AsFloat();
    FTotalDeposito += FLinha->VLREPASSE->AsFloat();
    Report()->CSLShowProgress(++feitos, total);
  }
  FQuebra = false;  // the grand total stays on the last bank's page
  ImprimirTotal("Total Banco", FVlrDeposito);
  ImprimirTotal("Total Geral", FTotalDeposito);
}

}  // namespace

RR_REGISTER_REPORT(TBankCreditList)
