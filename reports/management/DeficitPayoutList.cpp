// Deficit payout list: for one office and accrual month, the owners' negative
// payout orders. A line is the owner's signed share of a receipt's entries
// when it is negative, its owner title has no settlement yet, and the month's
// positive payouts do not cover it or go to another account. Each line shows
// the owner, how the payout is made (wallet, cheque or the bank account) and
// the amount; the total closes the list.
#include "data/dataset.h"
#include "data/nutil.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/settlement_lists.h"

namespace {

using domain::TTipoRepasse;
using rtl::String;
using rtl::TDateTime;

class TDeficitPayoutList : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarParametros();
  void CarregarSQL();
  void CarregarIndices();
  rtl::Currency ValorLinha() const;
  void ImprimirDetalhe(rtl::Currency valor);
  String TextoConta(int tipoRepasse);
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCDS;
  int FCodigoEscrit = 0;
  TDateTime FCompetencia;
  int FOrdem = 2;
  data::TField* ixCODIGOPESSOA = nullptr;
  data::TField* ixNOME = nullptr;
  data::TField* ixTIPOREPASSE = nullptr;
  data::TField* ixVLRESULTA = nullptr;
  // The owner's signed amount on the receipt, before any split.
  data::TField* ixVLRPROPRIETARIO = nullptr;
  // The payout split's account (the first of the two account columns), its
  // percentage and the percentages of the split's accounts before it.
  data::TField* ixCODIGOCONTABANC = nullptr;
  data::TField* ixPORCENTAGEM = nullptr;
  data::TField* ixPORCENTAGEMANTES = nullptr;
};

void TDeficitPayoutList::ImprimirInterno() {
  reports::TLiberarSQL liberar(FCDS);
  CarregarParametros();
  CarregarSQL();
  CarregarIndices();
  data::TDataSet& ds = *FCDS;
  if (ds.IsEmpty()) return;

  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
  SetValues("pCompetencia_", rtl::Copy(rtl::DateTimeToStr(FCompetencia), 4, 7));
  // The total is the sum of the printed lines.
  rtl::Currency total;
  const int quantidade = ds.RecordCount();
  int contador = 0;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const rtl::Currency valor = ValorLinha();
    ImprimirDetalhe(valor);
    total += valor;
    Report()->CSLShowProgress(++contador, quantidade);
  }
  SetValues("pValorTotal", rtl::FormatCurr("#,##0.00", total));
  Report()->RepPrintSection(9);
}

// The row's share of the owner's amount: all of it without a payout split
// (or a split account without a percentage), else the account's share in
// whole cents (reports::ParteDoRateio, the split's accounts in code order),
// so that the shares of a receipt add up to the owner's deficit.
rtl::Currency TDeficitPayoutList::ValorLinha() const {
  const rtl::Currency valor = ixVLRPROPRIETARIO->AsCurrency();
  if (ixCODIGOCONTABANC->IsNull() || ixPORCENTAGEM->IsNull()) return valor;
  return reports::ParteDoRateio(valor, ixPORCENTAGEMANTES->AsCurrency(), ixPORCENTAGEM->AsCurrency());
}

void TDeficitPayoutList::CarregarParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetencia = reports::ParametroData(*this, "pCompetencia");
  // Blank sorts by name, as option 2 does.
  FOrdem = reports::ParametroOpcao(*this, "pOrdem", {1, 2}, 2);
}

// A receipt's owner entries (the owner side: an owner who also rents the
// property has his tenant entries on the same receipt, which are not his
// payout) count once, when the owner has a live title on it (a cancelled one
// is no payout: the title that replaced it decides) that is not settled yet;
// several titles of the owner never repeat them.
// A row is the owner's signed amount on the receipt with one account of the
// payout split (or none); the row's share of it is made in whole cents from
// the split's percentages (ValorLinha): a percentage divided by 100 in SQL
// keeps four decimals only (33,3333 % became 0,3333) and lost cents.
// RESULTA adds the month's positive payouts of the owner to the share's own
// account to the receipt's stored payout; a share is listed when that leaves
// the owner short, or when no payout of the month goes to its account. The
// payouts are matched by account as well as by owner: matched by owner only,
// an owner split over two paid accounts had each share listed again on the
// crossed account pair, covered or not. Each month's payout to an account
// is its percentage of the receipt's, multiplied before it is divided.
void TDeficitPayoutList::CarregarSQL() {
  data::DestruirSQL(FCDS);
  // The receipt and the account keep lines of one owner in a stable order.
  const String ordem = FOrdem == 1 ? "ORDER BY RE.CODIGOPESSOAFIN ASC, R.CODIGORECIBO, IPR.CODIGOCONTABANC"
                                   : "ORDER BY P.NOME ASC, RE.CODIGOPESSOAFIN, R.CODIGORECIBO, IPR.CODIGOCONTABANC";
  const String valor = "SUM(RE.VLRLANC*RE.OPERACAO)";
  const String resulta = "(COALESCE(VLREPASSETOT,0) - (VLREPASSE*-1))";
  const String proprietario = domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario);
  const String sql =
      "SELECT DISTINCT R.CODIGOESCRIT, RE.CODIGOPESSOAFIN, " + valor +
      " AS VLRPROPRIETARIO, R.CODIGOIMOVEL, R.CODIGORECIBO, P.NOME, PPCRAT.NOME AS TITULAR, PPCREP.NOME AS TITULARREP, "
      "IP.TIPOREPASSE, IPR.CODIGOCONTABANC, IPR.PORCENTAGEM, "
      "COALESCE((SELECT SUM(RA.PORCENTAGEM) FROM IMOVELPESSOAREPASSE RA WHERE RA.CODIGOESCRIT = R.CODIGOESCRIT "
      "AND RA.CODIGOIMOVEL = R.CODIGOIMOVEL AND RA.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN "
      "AND RA.CODIGOCONTABANC < IPR.CODIGOCONTABANC), 0) AS PORCENTAGEMANTES, "
      "REP.CODIGOCONTABANC, REP.TIPOREPASSE AS TIPOREP, " +
      resulta +
      " AS RESULTA "
      "FROM RECIBOEVENTO RE "
      "JOIN RECIBO R ON R.CODIGOESCRIT = RE.CODIGOESCRIT AND R.CODIGORECIBO = RE.CODIGORECIBO "
      "JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = R.CODIGOESCRIT AND IP.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "AND IP.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN "
      "JOIN PESSOAFINANCEIRO P ON P.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
      "LEFT JOIN IMOVELPESSOAREPASSE IPR ON IPR.CODIGOESCRIT = IP.CODIGOESCRIT AND IPR.CODIGOIMOVEL = IP.CODIGOIMOVEL "
      "AND IPR.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
      "LEFT JOIN PESSOACONTABANC PCRAT ON PCRAT.CODIGOPESSOAFIN = IPR.CODIGOPESSOAFIN "
      "AND PCRAT.CODIGOPESSOATITULAR <> P.CODIGOPESSOAFIN AND IPR.CODIGOCONTABANC = PCRAT.CODIGOCONTABANC "
      "AND ((PCRAT.PADRAO = 1 AND IP.TIPOREPASSE IN (1,2)) OR IP.TIPOREPASSE IN (3,4)) "
      "LEFT JOIN PESSOAFINANCEIRO PPCRAT ON PPCRAT.CODIGOPESSOAFIN = PCRAT.CODIGOPESSOATITULAR "
      "LEFT JOIN PESSOACONTABANC PCREP ON PCREP.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN "
      "AND PCREP.CODIGOPESSOATITULAR <> P.CODIGOPESSOAFIN AND PCREP.PADRAO = 1 AND IP.TIPOREPASSE IN (1,2) "
      "LEFT JOIN PESSOAFINANCEIRO PPCREP ON PPCREP.CODIGOPESSOAFIN = PCREP.CODIGOPESSOATITULAR "
      "LEFT JOIN (SELECT P1.CODIGOPESSOAFIN, IPR1.CODIGOCONTABANC, MIN(IP1.TIPOREPASSE) AS TIPOREPASSE, "
      "SUM(R1.VLREPASSE*IPR1.PORCENTAGEM/100) AS VLREPASSETOT "
      "FROM RECIBO R1 "
      "JOIN IMOVEL IM1 ON IM1.CODIGOIMOVEL = R1.CODIGOIMOVEL AND IM1.CODIGOESCRIT = R1.CODIGOESCRIT "
      "JOIN IMOVELPESSOA IP1 ON IP1.CODIGOIMOVEL = IM1.CODIGOIMOVEL AND IP1.CODIGOESCRIT = IM1.CODIGOESCRIT "
      "LEFT JOIN IMOVELPESSOAREPASSE IPR1 ON IPR1.CODIGOESCRIT = IP1.CODIGOESCRIT "
      "AND IPR1.CODIGOIMOVEL = IP1.CODIGOIMOVEL AND IPR1.CODIGOPESSOAFIN = IP1.CODIGOPESSOAFIN "
      "JOIN PESSOAFINANCEIRO P1 ON P1.CODIGOPESSOAFIN = IP1.CODIGOPESSOAFIN "
      "WHERE R1.CODIGOESCRIT = :PCODIGOESCRIT AND R1.DTREFERENCIA BETWEEN :PDATAINICIAL AND :PDATAFINAL "
      "AND R1.VLREPASSE > 0 "
      "GROUP BY P1.CODIGOPESSOAFIN, IPR1.CODIGOCONTABANC) REP "
      "ON REP.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN AND REP.CODIGOCONTABANC = IPR.CODIGOCONTABANC "
      "WHERE RE.CODIGOESCRIT = :PCODIGOESCRIT AND R.DTREFERENCIA BETWEEN :PDATAINICIAL AND :PDATAFINAL "
      "AND RE.TIPOPESSOA = " + proprietario + " "
      "AND EXISTS (SELECT 1 FROM RECIBOTITULOS RT WHERE RT.CODIGOESCRIT = R.CODIGOESCRIT "
      "AND RT.CODIGORECIBO = R.CODIGORECIBO AND RT.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN AND RT.TIPOPESSOA = 1 AND " +
      reports::SqlTituloReferidoNaoCancelado("RT") +
      " AND NOT EXISTS (SELECT 1 FROM TITULOSBAIXA BX WHERE BX.CODIGOESCRIT = RT.CODIGOESCRIT "
      "AND BX.CODIGOTITULO = RT.CODIGOTITULO)) "
      "GROUP BY R.CODIGOESCRIT, RE.CODIGOPESSOAFIN, R.CODIGOIMOVEL, R.CODIGORECIBO, P.NOME, PPCRAT.NOME, "
      "PPCREP.NOME, IP.TIPOREPASSE, IPR.CODIGOCONTABANC, IPR.PORCENTAGEM, REP.CODIGOCONTABANC, REP.TIPOREPASSE, " +
      resulta + " HAVING " + valor + " * COALESCE(IPR.PORCENTAGEM, 100) < 0 AND (" + resulta +
      " < 0 OR (IPR.CODIGOCONTABANC IS NOT NULL AND REP.CODIGOCONTABANC IS NULL)) " + ordem;
  FCDS = data::ExecutarSQL(sql, {FCodigoEscrit, FCompetencia, rtl::EndOfTheMonth(FCompetencia)});
}

void TDeficitPayoutList::CarregarIndices() {
  const data::TDataSet& ds = *FCDS;
  ixCODIGOPESSOA = ds.FieldByName("CODIGOPESSOAFIN");
  ixNOME = ds.FieldByName("NOME");
  ixTIPOREPASSE = ds.FieldByName("TIPOREPASSE");
  ixVLRESULTA = ds.FieldByName("RESULTA");
  ixVLRPROPRIETARIO = ds.FieldByName("VLRPROPRIETARIO");
  ixCODIGOCONTABANC = ds.FieldByName("CODIGOCONTABANC");
  ixPORCENTAGEM = ds.FieldByName("PORCENTAGEM");
  ixPORCENTAGEMANTES = ds.FieldByName("PORCENTAGEMANTES");
}

void TDeficitPayoutList::ImprimirDetalhe(rtl::Currency valor) {
  SetValues("pProprietario", ixCODIGOPESSOA->AsString() + " - " + ixNOME->AsString());
  switch (ixTIPOREPASSE->AsInteger()) {
    case 0:
      SetValues("pTipoRepasse", "Carteira");
      break;
    case 1:
      SetValues("pTipoRepasse", "Cheque");
      break;
    case 2:
    case 3:
    case 4:
      SetValues("pTipoRepasse", TextoConta(ixTIPOREPASSE->AsInteger()));
      break;
    default:
      // An unknown kind shows no transfer rather than the previous line's.
      SetValues("pTipoRepasse", "");
      break;
  }
  SetValues("pValor", rtl::FormatCurr("#,##0.00", valor));
  Report()->RepPrintSection(8);
}

// The bank account of a deposit: the owner's default account (kind 2), or
// the payout split's account (kinds 3 and 4; any account of the owner when
// the split names none). No account found gives the text with empty parts.
String TDeficitPayoutList::TextoConta(int tipoRepasse) {
  String sql =
      "SELECT B.NOMEBANCO, AB.NRAGENCIA, PCB.NRCONTABANC, PCB.DGCONTABANC FROM PESSOACONTABANC PCB "
      "JOIN AGENCIABANC AB ON (AB.CODIGOAGENCIABANC = PCB.CODIGOAGENCIABANC) "
      "JOIN BANCO B ON (B.CODIGOBANCO = AB.CODIGOBANCO) WHERE CODIGOPESSOAFIN = :CODIGOPESSOAFIN ";
  std::vector<rtl::Variant> valores = {ixCODIGOPESSOA->Value()};
  if (tipoRepasse == domain::THelperEnumInt::TTipoRepasse(TTipoRepasse::Deposito)) {
    sql += " AND PCB.PADRAO = 1 ";
  } else if (!ixCODIGOCONTABANC->AsString().empty()) {
    sql += " AND PCB.CODIGOCONTABANC = :CODIGOCONTABANC";
    valores.push_back(ixCODIGOCONTABANC->Value());
  }
  data::TDataSetPtr conta = data::ExecutarSQL(sql, valores, true, false, 1);
  reports::TLiberarSQL liberar(conta);
  return conta->FieldByName("NOMEBANCO")->AsString() + " - Ag.: " + conta->FieldByName("NRAGENCIA")->AsString() +
         " - C/C.: " + conta->FieldByName("NRCONTABANC")->AsString() + "-" +
         conta->FieldByName("DGCONTABANC")->AsString();
}

}  // namespace

RR_REGISTER_REPORT(TDeficitPayoutList)
