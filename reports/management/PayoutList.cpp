// Payout list: the owner titles of the office's receipts settled in a range
// of payment dates (or, for titles the owner owes, falling due in it), one
// line per settlement with provision, amount paid, administration fee, fine
// plus interest and discount. A settlement's amounts count only in the range
// that holds its payment date: a title the owner owes that falls due in the
// range but was paid outside it is listed with nothing to count here. A title
// split over several accounts prints one line per share. Lines are grouped by
// owner, or by payment day when sorted by date; a grand total ends the list.
// The column header is printed at the top of every page by a handler of the
// page-header band.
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

constexpr int kOrdemPorDia = 4;

using reports::EhSim;
using reports::FormatarValor;

// The sums a line adds to: of a group, of the whole list, or of the shares
// of one split title.
struct TValores {
  double Provisao = 0;
  double VlrPago = 0;
  double TaxaADM = 0;
  double Juros = 0;
  double Descontos = 0;

  void Somar(const TValores& o) {
    Provisao += o.Provisao;
    VlrPago += o.VlrPago;
    TaxaADM += o.TaxaADM;
    Juros += o.Juros;
    Descontos += o.Descontos;
  }
};

// The columns of a payout row, read through the mapped fields of the result.
struct TLinhaRepasse {
  data::TField* CODIGOIMOVEL = nullptr;
  data::TField* CODIGOPESSOAFIN = nullptr;
  data::TField* NOME = nullptr;
  data::TField* DTPAGAMENTO = nullptr;
  data::TField* DTREFERENCIA = nullptr;
  data::TField* DTVENCIMENTO = nullptr;
  data::TField* VLRPAGO = nullptr;
  data::TField* VLREPASSE = nullptr;
  data::TField* TAXAADM = nullptr;
  data::TField* VLRMULTA = nullptr;
  data::TField* VLRJUROS = nullptr;
  data::TField* VLRDESCONTO = nullptr;
  data::TField* OBSERVACAO = nullptr;
  data::TField* OBSDESCBONIF = nullptr;
  data::TField* ENDERECOIMOVEL = nullptr;
  data::TField* NRO_CHEQUES = nullptr;
  data::TField* MENOR_CHEQUE = nullptr;
  data::TField* PERCENTUAL = nullptr;
  data::TField* TIPOREPASSE = nullptr;
  data::TField* CODIGOTITULO = nullptr;
  data::TField* CODIGOTITULOBAIXA = nullptr;
  RR_MAPPED_FIELDS(TLinhaRepasse, CODIGOIMOVEL, CODIGOPESSOAFIN, NOME, DTPAGAMENTO, DTREFERENCIA, DTVENCIMENTO, VLRPAGO,
                   VLREPASSE, TAXAADM, VLRMULTA, VLRJUROS, VLRDESCONTO, OBSERVACAO, OBSDESCBONIF, ENDERECOIMOVEL,
                   NRO_CHEQUES, MENOR_CHEQUE, PERCENTUAL, TIPOREPASSE, CODIGOTITULO, CODIGOTITULOBAIXA)
};

class TPayoutList : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

  // The instance the host configures the form with prints the column header
  // on every page; the engine takes the handler back when this instance goes.
  void DepoisConfigurar(engine::TWinControl* AParent) override {
    TnrwBaseDll::DepoisConfigurar(AParent);
    Report()->OnAfterPrintSection.Set(this, &TPayoutList::ImprimirCabecalhoPagina);
  }

 private:
  // This instance may not be the one that prints: the option is read from
  // the report object at each page, so it is always the printing run's.
  void ImprimirCabecalhoPagina(engine::TObject*, int ASection) {
    if (ASection == 1) RepPrintSection(EhSim(RepParam("pImpEndImovel")) ? 9 : 8);
  }

  void CarregarPagamentos();
  void LerParametros();
  void CarregarIndices();
  void OrdenarDados();
  void ImprimirLinha();
  bool EhRateio() const { return FLinha->TIPOREPASSE->AsInteger() == 3; }
  bool MesmoTitulo();
  void CalcularRateio();
  void ImprimirRateio();
  void AcumularValores();
  void ImprimirTotal(const String& texto, bool geral);

  int Proprietario() const { return FLinha->CODIGOPESSOAFIN->AsInteger(); }
  bool PagoNoPeriodo() const;
  TValores ValoresLinha() const;
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCDS;
  TLinhaRepasse* FLinha = nullptr;  // the current row, owned by FCDS
  int FOldProp = 0;
  int FOldImovel = 0;
  int FCodigoEscrit = 0;
  TDateTime FDataInicial;
  TDateTime FDataFinal;
  int FOrdenar = 0;
  bool FImpEndImovel = false;
  bool FDemObsDescBonif = false;
  TValores FGrupo;
  TValores FTotal;
  // Split title being printed: its shares so far and their percentages.
  TValores FSomaRateio;
  double FTotalPercentualRateio = 0;
  double FValorRepasseRateado = 0;
  double FMultaJurosRateado = 0;
  double FDescontoRateado = 0;
  double FTaxaRateada = 0;
};

void TPayoutList::ImprimirInterno() {
  reports::TLiberarSQL liberar(FCDS);
  CarregarPagamentos();
  if (FCDS->IsEmpty()) return;

  CarregarIndices();
  FGrupo = {};
  FTotal = {};
  FSomaRateio = {};
  FTotalPercentualRateio = 0;
  const int total = FCDS->RecordCount();
  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
  SetValues("pDataInicial", rtl::DateToStr(FDataInicial));
  SetValues("pDataFinal", rtl::DateToStr(FDataFinal));
  FCDS->First();
  TDateTime ultimoDia = FLinha->DTPAGAMENTO->AsDateTime();
  FOldProp = 0;
  FOldImovel = 0;
  OrdenarDados();

  int n = 0;
  for (FCDS->First(); !FCDS->Eof(); FCDS->Next()) {
    Report()->CSLShowProgress(++n, total);
    const TDateTime dia = FLinha->DTPAGAMENTO->AsDateTime();
    if (FOrdenar == kOrdemPorDia) {
      if (dia != ultimoDia) ImprimirTotal("Total do dia", false);
    } else if (Proprietario() != FOldProp && FOldProp != 0) {
      ImprimirTotal("Total Proprietário", false);
    }
    ImprimirLinha();
    FOldProp = Proprietario();
    FOldImovel = FLinha->CODIGOIMOVEL->AsInteger();
    ultimoDia = dia;
  }
  ImprimirTotal(FOrdenar == kOrdemPorDia ? "Total do dia" : "Total Proprietário", false);
  ImprimirTotal("Total Geral", true);
}

void TPayoutList::LerParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FDataInicial = reports::ParametroData(*this, "pDataInicial");
  FDataFinal = reports::ParametroData(*this, "pDataFinal");
  // The accrual window may be left open on either side.
  reports::ParametroData(*this, "pDataCompetencia", TDateTime());
  reports::ParametroData(*this, "pDataCompetenciaFinal", TDateTime());
  reports::ParametroSelecao(*this, "pCodigoProprietario");
  reports::ParametroSelecao(*this, "pCodigoImovel");
  FImpEndImovel = reports::ParametroSimNao(*this, "pImpEndImovel");
  FDemObsDescBonif = reports::ParametroSimNao(*this, "pDemObsDescBonif");
  // The breaks read the option on every line: a missing one must stop the
  // run before anything prints.
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {1, 2, 3, 4},
                                     "Informe a ordenação: 1 (código do proprietário), 2 (nome do proprietário), 3 "
                                     "(imóvel) ou 4 (data de pagamento).");
}

// Every share of a split title is a row of its own (nothing is grouped), and
// the fee and the cheques come from sub-selects, so neither is counted again
// for each cheque, share or title joined. The fee of a receipt's owner goes
// on that owner's first title of the receipt only, signed: a refund on the
// same receipt nets against the charge. A cancelled title is no money: it is
// neither listed nor the title that carries the fee.
// A title's cheques start from the title (an outer join keeps that order:
// as an inner join, stale index statistics start from all of the office's
// cheques for every row); a link without its cheque adds nothing to the
// count or the lowest number.
void TPayoutList::CarregarPagamentos() {
  LerParametros();
  String filtros = reports::FiltroSelecao("T6.CODIGOPESSOAFIN", RepParam("pCodigoProprietario")) +
                   reports::FiltroSelecao("T1.CODIGOIMOVEL", RepParam("pCodigoImovel"));
  data::DestruirSQL(FCDS);
  filtros += reports::FiltroData("T1.DTREFERENCIA", ">=", RepParam("pDataCompetencia")) +
             reports::FiltroData("T1.DTREFERENCIA", "<=", RepParam("pDataCompetenciaFinal"));

  const String proprietario = domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario);
  const String cheques =
      " from TITULOSCHEQUE T9 left join DORALCHEQUE T10 on T10.CODIGOESCRIT = T9.CODIGOESCRIT "
      "and T10.CODIGOCHEQUE = T9.CODIGOCHEQUE "
      "where T9.CODIGOESCRIT = T4.CODIGOESCRIT and T9.CODIGOTITULO = T4.CODIGOTITULO) ";
  // A title paid in parts is one line per settlement: its amount and the
  // fee go on its first settlement only (whichever range holds it), so they
  // count once.
  const String primeiraBaixa =
      "(T5.CODIGOTITULOBAIXA is null or T5.CODIGOTITULOBAIXA = (select min(B.CODIGOTITULOBAIXA) "
      "from TITULOSBAIXA B where B.CODIGOESCRIT = T5.CODIGOESCRIT and B.CODIGOTITULO = T5.CODIGOTITULO))";
  const String sql =
      "select T1.CODIGOESCRIT, T1.CODIGORECIBO, T1.CODIGOIMOVEL, T1.DTREFERENCIA, T1.DTVENCIMENTO, "
      "T6.CODIGOPESSOAFIN, T6.NOME, T5.DTPAGAMENTO, "
      "(T5.VLRPAGO * T4.OPERACAO * -1) as VLRPAGO, "
      "case when " + primeiraBaixa + " then T4.VLR * T4.OPERACAO * -1 else 0 end as VLREPASSE, "
      "T5.VLRMULTA, T5.VLRJUROS, T5.VLRDESCONTO, T5.OBSERVACAO as OBSDESCBONIF, T3.CODIGOTITULO, T5.CODIGOTITULOBAIXA, "
      "case when T8.CODIGOTITULO is not null then coalesce(T8.OBSERVACAO, 'Carteira') "
      "when exists (select 1 from TITULOSCHEQUE T9 where T9.CODIGOESCRIT = T4.CODIGOESCRIT "
      "and T9.CODIGOTITULO = T4.CODIGOTITULO) then 'CH ' "
      "when T11.CODIGOTITULO is not null then T11.OBSERVACAO end as OBSERVACAO, "
      "T16.DSTPIMOVEL || ' - ' || T15.ENDERECO1 || ' ' || coalesce(T14.NRENDERECO, '') || ' ' || "
      "coalesce(T14.COMPLEMENTO, '') || ' ' || T15.ENDERECO2 as ENDERECOIMOVEL, "
      "case when " + reports::SqlPrimeiroTituloRecibo("T3") + " and " + primeiraBaixa + " then " +
      reports::SqlTaxaAdministracao("T1.CODIGOESCRIT", "T1.CODIGORECIBO", "T3.CODIGOPESSOAFIN", "T3.TIPOPESSOA") +
      " end as TAXAADM, "
      "(select count(distinct T10.NUMEROCHEQUE)" +
      cheques +
      "as NRO_CHEQUES, "
      "(select min(T10.NUMEROCHEQUE)" +
      cheques +
      "as MENOR_CHEQUE, "
      "T11.PERCENTUAL, T17.TIPOREPASSE "
      "from RECIBO T1 "
      "join RECIBOTITULOS T3 on T3.CODIGOESCRIT = T1.CODIGOESCRIT and T3.CODIGORECIBO = T1.CODIGORECIBO "
      "and T3.CODIGOIMOVEL = T1.CODIGOIMOVEL "
      "join TITULOS T4 on T4.CODIGOESCRIT = T3.CODIGOESCRIT and T4.CODIGOTITULO = T3.CODIGOTITULO "
      "left join TITULOSBAIXA T5 on T5.CODIGOESCRIT = T4.CODIGOESCRIT and T5.CODIGOTITULO = T4.CODIGOTITULO "
      "join PessoaFinanceiro T6 on T6.CODIGOPESSOAFIN = T3.CODIGOPESSOAFIN "
      "left join TITULOSCARTEIRA T8 on T8.CODIGOESCRIT = T4.CODIGOESCRIT and T8.CODIGOTITULO = T4.CODIGOTITULO "
      "left join REMDETTITULOS T11 on T11.CODIGOESCRIT = T4.CODIGOESCRIT and T11.CODIGOTITULO = T4.CODIGOTITULO "
      "left join IMOVEL T14 on T14.CODIGOESCRIT = T1.CODIGOESCRIT and T14.CODIGOIMOVEL = T1.CODIGOIMOVEL "
      "left join VENDERECO T15 on T15.CODIGOENDERECO = T14.CODIGOENDERECO "
      "left join TPIMOVEL T16 on T16.CODIGOTPIMOVEL = T14.CODIGOTPIMOVEL "
      "left join REMESSADET T17 on T17.CODIGOESCRIT = T11.CODIGOESCRIT "
      "and T17.CODIGOCONTABANC = T11.CODIGOCONTABANC and T17.CODIGOREMESSA = T11.CODIGOREMESSA "
      "and T17.SEQREMESSADETALHE = T11.SEQREMESSADETALHE "
      "where T1.CODIGOESCRIT = :CODIGOESCRIT "
      "and ((T5.DTPAGAMENTO between :DATAINICIAL and :DATAFINAL) "
      "or (T4.OPERACAO = 1 and T4.DTVENCTO between :DATAINICIAL and :DATAFINAL)) "
      "and " + reports::SqlTituloNaoCancelado("T4") + " and T3.TIPOPESSOA = " +
      proprietario + filtros +
      // The shares of a title follow one another: the next row tells
      // whether the current one is the title's last share.
      " order by T5.DTPAGAMENTO, T6.NOME, T1.CODIGORECIBO, T3.CODIGOTITULO, T5.CODIGOTITULOBAIXA, "
      "T11.CODIGOCONTABANC, T11.CODIGOREMESSA, T11.SEQREMESSADETALHE";
  FCDS = data::ExecutarSQL(sql, {FCodigoEscrit, FDataInicial, FDataFinal});
}

void TPayoutList::CarregarIndices() { FLinha = reports::PegarMapper<TLinhaRepasse>(FCDS.get()); }

void TPayoutList::OrdenarDados() {
  const char* indice = nullptr;
  switch (FOrdenar) {
    case 1:
      indice = "CODIGOPESSOAFIN;CODIGOIMOVEL;";
      break;
    case 2:
      indice = "NOME;CODIGOPESSOAFIN;CODIGOIMOVEL;";
      break;
    case 3:
      indice = "CODIGOIMOVEL;CODIGOPESSOAFIN;";
      break;
    case kOrdemPorDia:
      indice = "DTPAGAMENTO;NOME;CODIGOPESSOAFIN;CODIGOIMOVEL;";
      break;
    default:
      return;  // the statement's order
  }
  static_cast<data::TnClientDataSet&>(*FCDS).SetIndexFieldNames(indice);
}

void TPayoutList::ImprimirLinha() {
  const int proprietario = Proprietario();
  const int imovel = FLinha->CODIGOIMOVEL->AsInteger();
  const bool mesmoProprietario = FOrdenar != kOrdemPorDia && FOldProp != 0 && proprietario == FOldProp;
  SetValues("pProprietario",
            mesmoProprietario ? String() : rtl::FormatFloat("00000", proprietario) + " - " + FLinha->NOME->AsString());
  SetValues("pDataPgto", FLinha->DTPAGAMENTO->AsString());
  SetValues("pVencimento", FLinha->DTVENCIMENTO->AsString());
  SetValues("pCompetencia", reports::MesAno(FLinha->DTREFERENCIA));
  SetValues("pImovel", rtl::FormatFloat("00000", imovel));
  SetValues("pEnderecoImovel", FLinha->ENDERECOIMOVEL->AsString());

  if (EhRateio()) {
    ImprimirRateio();
  } else {
    const TValores v = ValoresLinha();
    SetValues("pProvisao", FormatarValor(v.Provisao));
    SetValues("pVlrPago", FormatarValor(v.VlrPago));
    SetValues("pTaxaADM", FormatarValor(v.TaxaADM));
    SetValues("pJuros", FormatarValor(v.Juros));
    SetValues("pDescontos", FormatarValor(v.Descontos));
  }

  const String observacao = FLinha->OBSERVACAO->AsString();
  if (observacao != "CH ")
    SetValues("pObservacao", observacao);
  else if (FLinha->NRO_CHEQUES->AsInteger() == 1)
    SetValues("pObservacao", "CH " + FLinha->MENOR_CHEQUE->AsString());
  else
    SetValues("pObservacao", "Vários Cheques");

  if (FImpEndImovel) {
    if (imovel != FOldImovel || FOldImovel == 0 || proprietario != FOldProp || FOldProp == 0) RepPrintSection(10);
    SetValues("pProprietario", "");
    SetValues("pImovel", "");
  }
  AcumularValores();
  RepPrintSection(11);

  if (FDemObsDescBonif) reports::ImprimirObservacao(*this, "pObsDescBonif", FLinha->OBSDESCBONIF->AsString(), 14);
}

// Whether the next row is another share of the same settlement of the
// title (a title paid in parts splits each settlement); looks at the next
// row and comes back to the current one.
bool TPayoutList::MesmoTitulo() {
  const data::TBookmark atual = FCDS->GetBookmark();
  const int imovel = FLinha->CODIGOIMOVEL->AsInteger();
  const int titulo = FLinha->CODIGOTITULO->AsInteger();
  const int baixa = FLinha->CODIGOTITULOBAIXA->AsInteger();
  FCDS->Next();
  const bool mesmo = !FCDS->Eof() && FLinha->CODIGOIMOVEL->AsInteger() == imovel &&
                     FLinha->CODIGOTITULO->AsInteger() == titulo && FLinha->CODIGOTITULOBAIXA->AsInteger() == baixa;
  FCDS->GotoBookmark(atual);
  return mesmo;
}

// Whether the row's amounts count in this run. A title the owner owes is
// listed in the range it falls due in as well as in the one that holds its
// payment: its settlement counts in the latter only, so that adjacent ranges
// add up. A title without a settlement counts where it is listed.
bool TPayoutList::PagoNoPeriodo() const {
  if (FLinha->DTPAGAMENTO->IsNull()) return true;
  const TDateTime dia = FLinha->DTPAGAMENTO->AsDateTime();
  return dia >= FDataInicial && dia <= FDataFinal;
}

// The amounts of the row's settlement (the whole title's, before any split),
// or nothing when they count in the range of its payment and not in this one.
TValores TPayoutList::ValoresLinha() const {
  if (!PagoNoPeriodo()) return {};
  return {FLinha->VLREPASSE->AsFloat(), FLinha->VLRPAGO->AsFloat(), FLinha->TAXAADM->AsFloat(),
          FLinha->VLRJUROS->AsFloat() + FLinha->VLRMULTA->AsFloat(), FLinha->VLRDESCONTO->AsFloat()};
}

void TPayoutList::CalcularRateio() {
  const double p = FLinha->PERCENTUAL->AsFloat();
  const auto parte = [p](double valor) { return data::RoundValor(data::Dividir(valor * p, 100), 2); };
  const TValores v = ValoresLinha();
  FValorRepasseRateado = parte(v.Provisao);
  FMultaJurosRateado = parte(v.Juros);
  FDescontoRateado = parte(v.Descontos);
  FTaxaRateada = parte(v.TaxaADM);
  FSomaRateio.Somar({FValorRepasseRateado, 0, FTaxaRateada, FMultaJurosRateado, FDescontoRateado});
  FTotalPercentualRateio += p;
}

void TPayoutList::ImprimirRateio() {
  CalcularRateio();
  if (!MesmoTitulo()) {
    // Percentages such as 90,24 + 5,52 + 4,24 do not add up to exactly 100
    // in binary floating point; compared in cents, they do.
    if (data::RoundValor(FTotalPercentualRateio, 2) == 100.0) {
      // The last share takes what rounding the shares left over, so they add
      // up to the title's values.
      const auto acertar = [](double& parte, double inteiro, double soma) {
        parte = data::RoundValor(parte + inteiro - soma, 2);
      };
      const TValores v = ValoresLinha();
      acertar(FValorRepasseRateado, v.Provisao, FSomaRateio.Provisao);
      acertar(FMultaJurosRateado, v.Juros, FSomaRateio.Juros);
      acertar(FDescontoRateado, v.Descontos, FSomaRateio.Descontos);
      acertar(FTaxaRateada, v.TaxaADM, FSomaRateio.TaxaADM);
    }
    FSomaRateio = {};
    FTotalPercentualRateio = 0;
  }
  SetValues("pProvisao", FormatarValor(FValorRepasseRateado));
  SetValues("pVlrPago", FormatarValor(FValorRepasseRateado));
  SetValues("pTaxaADM", FormatarValor(FTaxaRateada));
  SetValues("pJuros", FormatarValor(FMultaJurosRateado));
  SetValues("pDescontos", FormatarValor(FDescontoRateado));
}

void TPayoutList::AcumularValores() {
  if (EhRateio())
    FGrupo.Somar({FValorRepasseRateado, FValorRepasseRateado, FTaxaRateada, FMultaJurosRateado, FDescontoRateado});
  else
    FGrupo.Somar(ValoresLinha());
}

void TPayoutList::ImprimirTotal(const String& texto, bool geral) {
  const TValores& v = geral ? FTotal : FGrupo;
  SetValues("pTextoTotal", texto);
  SetValues("pTotalProvisao", FormatarValor(v.Provisao));
  SetValues("pTotalVlrPago", FormatarValor(v.VlrPago));
  SetValues("pTotalTaxaADM", FormatarValor(v.TaxaADM));
  SetValues("pTotalJuros", FormatarValor(v.Juros));
  SetValues("pTotalDescontos", FormatarValor(v.Descontos));
  RepPrintSection(12);
  if (!geral) RepPrintSection(13);
  FTotal.Somar(FGrupo);
  FGrupo = {};
}

}  // namespace

RR_REGISTER_REPORT(TPayoutList)
