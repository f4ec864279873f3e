// Collection list: what tenants paid. The settlements of tenant titles of the
// office's receipts in a range of payment dates, grouped by payment day, one
// line per settlement with rent, amount received, bonus, discount, additions
// and, on request, what the receipt's owners were paid. Partial payments are
// marked; a receipt paid in parts shows on each settlement's line the part of
// its rent, bonified amount and transfer that the settlement paid, so the
// parts add up to the receipt once, whichever ranges hold them.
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

struct TValores {
  double Bonificado = 0;
  double Recebimento = 0;
  double Acrescimo = 0;
  double Aluguel = 0;
  double Desconto = 0;
  double Repasse = 0;
  double Bonificacao = 0;

  void Somar(const TValores& o) {
    Bonificado += o.Bonificado;
    Recebimento += o.Recebimento;
    Acrescimo += o.Acrescimo;
    Aluguel += o.Aluguel;
    Desconto += o.Desconto;
    Repasse += o.Repasse;
    Bonificacao += o.Bonificacao;
  }
};

// The columns of a settlement row, read through the mapped fields of the result.
struct TLinhaRecebimento {
  data::TField* CODIGORECIBO = nullptr;
  data::TField* DTPAGAMENTO = nullptr;
  data::TField* CODIGOPESSOAFIN = nullptr;
  data::TField* NOME = nullptr;
  data::TField* DTREFERENCIA = nullptr;
  data::TField* DTVENCIMENTO = nullptr;
  data::TField* VLRBONIFICADO = nullptr;
  data::TField* VLRPAGO = nullptr;
  data::TField* VLRDESCONTO = nullptr;
  data::TField* VLRBONIFICAO = nullptr;
  data::TField* VLRMULTA = nullptr;
  data::TField* VLRJUROS = nullptr;
  data::TField* VLRALUGUEL = nullptr;
  data::TField* VLRREPASSE = nullptr;
  data::TField* OBSERVACAO = nullptr;
  data::TField* VLRTITULOS = nullptr;
  data::TField* LIQUIDADOANTES = nullptr;
  data::TField* LIQUIDADOATE = nullptr;
  RR_MAPPED_FIELDS(TLinhaRecebimento, CODIGORECIBO, DTPAGAMENTO, CODIGOPESSOAFIN, NOME, DTREFERENCIA, DTVENCIMENTO,
                   VLRBONIFICADO, VLRPAGO, VLRDESCONTO, VLRBONIFICAO, VLRMULTA, VLRJUROS, VLRALUGUEL, VLRREPASSE,
                   OBSERVACAO, VLRTITULOS, LIQUIDADOANTES, LIQUIDADOATE)
};

class TCollectionList : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarRecebimentos();
  void LerParametros();
  void CarregarIndices();
  void AjustarRotuloRepasse(engine::TObject* Sender, int ASection);
  void ImprimirDia();
  void ImprimirLinha();
  bool EhParcial() const;
  TValores ValoresLinha() const;
  void ImprimirTotal(const String& texto, bool geral);
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCDS;
  TLinhaRecebimento* FLinha = nullptr;  // the current row, owned by FCDS
  int FCodigoEscrit = 0;
  TDateTime FDataInicial;
  TDateTime FDataFinal;
  int FOrdenar = 0;
  TValores FDia;
  TValores FTotal;
  bool FDemObsDescBonif = false;
  bool FExibirRepasse = false;
};

void TCollectionList::ImprimirInterno() {
  reports::TLiberarSQL liberar(FCDS);
  CarregarRecebimentos();
  // Bound to this instance: the engine takes it back when the run's
  // instance is destroyed, so it never outlives the run.
  Report()->OnBeforePrintSection.Set(this, &TCollectionList::AjustarRotuloRepasse);
  if (FCDS->IsEmpty()) return;

  CarregarIndices();
  FDia = {};
  FTotal = {};
  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
  SetValues("pDataRecIni", RepParam("pDataInicial"));
  SetValues("pDataRecFim", RepParam("pDataFinal"));
  const int total = FCDS->RecordCount();
  FCDS->First();
  TDateTime ultimoDia = FLinha->DTPAGAMENTO->AsDateTime();
  int n = 0;
  for (; !FCDS->Eof(); FCDS->Next()) {
    Report()->CSLShowProgress(++n, total);
    const TDateTime dia = FLinha->DTPAGAMENTO->AsDateTime();
    if (dia != ultimoDia) {
      ImprimirTotal("Total Dia", false);
      ImprimirDia();
    } else if (n == 1) {
      ImprimirDia();
    }
    ImprimirLinha();
    FDia.Somar(ValoresLinha());
    ultimoDia = dia;
  }
  ImprimirTotal("Total Dia", false);
  ImprimirTotal("Total Geral", true);
}

void TCollectionList::LerParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FDataInicial = reports::ParametroData(*this, "pDataInicial");
  FDataFinal = reports::ParametroData(*this, "pDataFinal");
  // The accrual window may be left open on either side.
  reports::ParametroData(*this, "pCompetenciaInicial", TDateTime());
  reports::ParametroData(*this, "pCompetenciaFinal", TDateTime());
  reports::ParametroSelecao(*this, "pInquilino");
  reports::ParametroSelecao(*this, "pCodigoImovel");
  FExibirRepasse = reports::ParametroSimNao(*this, "pExibirRepasse");
  FDemObsDescBonif = reports::ParametroSimNao(*this, "pDemObsDescBonif");
  // Any other number leaves the order without its key.
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {0, 1, 2, 3, 4},
                                     "Ordenação inválida: informe 0 (nome do inquilino), 1 (código do inquilino), "
                                     "2 (nome e código do inquilino), 3 (recibo) ou 4 (vencimento).");
}

// The office's settlements of the range drive the statement; every other
// table is reached through its whole key (office and code), and the transfer
// of a receipt is summed from its own titles to their settlements. The joins
// are outer joins, which the database keeps in the written order (as inner
// joins, a database with stale index statistics starts the transfer from
// the settlements through the office alone and reads all of the office's
// for every row); the WHERE clause keeps only complete rows, as inner joins
// would. A cancelled title is no money: neither a line, nor part of the
// transfer, nor of what the receipt's settlements are shares of.
//
// For the parts of a receipt paid in several settlements, each row carries
// the value of the receipt's tenant titles that a line may come from
// (VLRTITULOS) and what their settlements had settled before this one
// (LIQUIDADOANTES) and with it (LIQUIDADOATE), in the order of payment date,
// title and settlement (reports::SqlBaixaAnterior; a settlement without a
// nominal amount settles the rest of its title: reports::SqlLiquidadoTitulo).
// Those settlements are reached through their titles.
void TCollectionList::CarregarRecebimentos() {
  data::DestruirSQL(FCDS);
  LerParametros();
  const String filtros = reports::FiltroSelecao("T3.CODIGOPESSOAFIN", RepParam("pInquilino")) +
                         reports::FiltroSelecao("T1.CODIGOIMOVEL", RepParam("pCodigoImovel")) +
                         reports::FiltroData("T1.DTREFERENCIA", ">=", RepParam("pCompetenciaInicial")) +
                         reports::FiltroData("T1.DTREFERENCIA", "<=", RepParam("pCompetenciaFinal"));

  static const char* const kOrdem[] = {"T6.NOME", "T3.CODIGOPESSOAFIN", "T6.NOME, T3.CODIGOPESSOAFIN",
                                       "T1.CODIGORECIBO", "T1.DTVENCIMENTO"};
  using domain::TTipoGrupoPessoa;
  const String inquilino = domain::THelperEnumStr::TTipoGrupoPessoa(TTipoGrupoPessoa::Inquilino);
  // The receipt's live tenant titles, as the main join finds them.
  const String titulosInquilino =
      " from RECIBOTITULOS RI left join TITULOS TI on TI.CODIGOESCRIT = RI.CODIGOESCRIT "
      "and TI.CODIGOTITULO = RI.CODIGOTITULO ";
  const String doRecibo =
      "where RI.CODIGOESCRIT = T1.CODIGOESCRIT and RI.CODIGORECIBO = T1.CODIGORECIBO "
      "and RI.CODIGOIMOVEL = T1.CODIGOIMOVEL and RI.TIPOPESSOA = " + inquilino +
      " and TI.CODIGOPESSOAFIN = RI.CODIGOPESSOAFIN and " + reports::SqlTituloNaoCancelado("TI");
  const auto liquidado = [&](bool incluida) {
    return "coalesce((select sum(" +
           reports::SqlLiquidadoTitulo("TI", "BI", reports::SqlBaixaAnterior("BI", "T5", incluida)) + ")" +
           titulosInquilino + doRecibo + "), 0)";
  };
  const String sql =
      "select T1.CODIGOESCRIT, T1.CODIGORECIBO, T5.DTPAGAMENTO, T6.CODIGOPESSOAFIN, T6.NOME, "
      "T1.DTREFERENCIA, T1.DTVENCIMENTO, T1.VLRBONIFICADO, T5.VLRPAGO, T5.VLRDESCONTO, "
      "coalesce(T5.VLRBONIFICADO, 0) as VLRBONIFICAO, coalesce(T5.VLRMULTA, 0) as VLRMULTA, "
      "coalesce(T5.VLRJUROS, 0) as VLRJUROS, T5.OBSERVACAO, T1.VLRALUGUEL, "
      "coalesce((select sum(TB.VLRPAGO) from RECIBOTITULOS RT left join TITULOS TT "
      "on TT.CODIGOESCRIT = RT.CODIGOESCRIT and TT.CODIGOTITULO = RT.CODIGOTITULO "
      "left join TITULOSBAIXA TB on TB.CODIGOESCRIT = TT.CODIGOESCRIT and TB.CODIGOTITULO = TT.CODIGOTITULO "
      "where RT.CODIGOESCRIT = T1.CODIGOESCRIT and RT.CODIGORECIBO = T1.CODIGORECIBO and RT.TIPOPESSOA = " +
      domain::THelperEnumStr::TTipoGrupoPessoa(TTipoGrupoPessoa::Proprietario) +
      " and " + reports::SqlTituloNaoCancelado("TT") + "), 0) as VLRREPASSE, "
      "(select sum(TI.VLR)" + titulosInquilino + doRecibo + ") as VLRTITULOS, " +
      liquidado(false) + " as LIQUIDADOANTES, " + liquidado(true) + " as LIQUIDADOATE "
      "from TITULOSBAIXA T5 "
      "left join TITULOS T4 on T4.CODIGOESCRIT = T5.CODIGOESCRIT and T4.CODIGOTITULO = T5.CODIGOTITULO "
      "left join RECIBOTITULOS T3 on T3.CODIGOESCRIT = T4.CODIGOESCRIT and T3.CODIGOTITULO = T4.CODIGOTITULO "
      "and T3.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN "
      "left join RECIBO T1 on T1.CODIGOESCRIT = T3.CODIGOESCRIT and T1.CODIGORECIBO = T3.CODIGORECIBO "
      "and T1.CODIGOIMOVEL = T3.CODIGOIMOVEL "
      "left join PessoaFinanceiro T6 on T6.CODIGOPESSOAFIN = T3.CODIGOPESSOAFIN "
      "where T5.CODIGOESCRIT = :CODIGOESCRIT and T5.DTPAGAMENTO between :DATAINICIAL and :DATAFINAL "
      "and " + reports::SqlTituloNaoCancelado("T4") + " and T1.CODIGORECIBO is not null and T6.CODIGOPESSOAFIN is not null "
      "and T3.TIPOPESSOA = " + inquilino + filtros + " order by T5.DTPAGAMENTO, " +
      kOrdem[FOrdenar] +
      // A receipt's settlements keep their own order within equal keys.
      ", T1.CODIGORECIBO, T5.CODIGOTITULO, T5.CODIGOTITULOBAIXA";
  FCDS = data::ExecutarSQL(sql, {FCodigoEscrit, FDataInicial, FDataFinal});
}

void TCollectionList::CarregarIndices() { FLinha = reports::PegarMapper<TLinhaRecebimento>(FCDS.get()); }

void TCollectionList::AjustarRotuloRepasse(engine::TObject*, int ASection) {
  if (ASection == 1) Report()->RepObjCaption("Repasse", FExibirRepasse ? "Repasse" : "");
}

void TCollectionList::ImprimirDia() {
  SetValues("pDataRecebimento", FLinha->DTPAGAMENTO->AsString());
  RepPrintSection(8);
}

void TCollectionList::ImprimirLinha() {
  const TValores v = ValoresLinha();
  SetValues("pCodigoRecibo", FLinha->CODIGORECIBO->AsString());
  SetValues("pCompetencia", reports::MesAno(FLinha->DTREFERENCIA));
  SetValues("pVencimento", FLinha->DTVENCIMENTO->AsString());
  SetValues("pVlrAluguel", FormatarValor(v.Aluguel));
  SetValues("pParcial", EhParcial() ? "P" : "");
  SetValues("pRepasse", FExibirRepasse ? FormatarValor(v.Repasse) : String());
  SetValues("pVlrBonificado", FormatarValor(v.Bonificado));
  SetValues("pBonificacao", FormatarValor(v.Bonificacao));
  SetValues("pDesconto", FormatarValor(v.Desconto));
  SetValues("pRecebimento", FormatarValor(v.Recebimento));
  SetValues("pInquilino_", FLinha->CODIGOPESSOAFIN->AsString() + " - " + FLinha->NOME->AsString());
  SetValues("pAcrescimo", FormatarValor(v.Acrescimo));
  RepPrintSection(9);

  if (FDemObsDescBonif) reports::ImprimirObservacao(*this, "pObservacao", FLinha->OBSERVACAO->AsString(), 12);
}

bool TCollectionList::EhParcial() const {
  return data::RoundValor(FLinha->VLRPAGO->AsFloat(), 2) < data::RoundValor(FLinha->VLRALUGUEL->AsFloat(), 2);
}

// What the line shows and adds to the day: what the settlement took
// (received, additions, discount, its own bonus) and its part of the
// receipt's rent, bonified amount and transfer.
TValores TCollectionList::ValoresLinha() const {
  const rtl::Currency base = FLinha->VLRTITULOS->AsCurrency();
  const rtl::Currency antes = FLinha->LIQUIDADOANTES->AsCurrency();
  const rtl::Currency ate = FLinha->LIQUIDADOATE->AsCurrency();
  const auto parte = [&](const data::TField* valor) {
    return reports::ParteLiquidada(valor->AsCurrency(), antes, ate, base).ToDouble();
  };
  TValores v;
  v.Acrescimo = FLinha->VLRMULTA->AsFloat() + FLinha->VLRJUROS->AsFloat();
  v.Desconto = FLinha->VLRDESCONTO->AsFloat();
  v.Recebimento = FLinha->VLRPAGO->AsFloat();
  v.Bonificacao = FLinha->VLRBONIFICAO->AsFloat();
  v.Aluguel = parte(FLinha->VLRALUGUEL);
  v.Bonificado = parte(FLinha->VLRBONIFICADO);
  v.Repasse = parte(FLinha->VLRREPASSE);
  return v;
}

void TCollectionList::ImprimirTotal(const String& texto, bool geral) {
  FTotal.Somar(FDia);
  const TValores& v = geral ? FTotal : FDia;
  SetValues("pTextoTotal", texto);
  SetValues("pTotalVlrBonificado", FormatarValor(v.Bonificado));
  SetValues("pTotalVlrAluguel", FormatarValor(v.Aluguel));
  SetValues("pTotalAcrescimo", FormatarValor(v.Acrescimo));
  SetValues("pTotalBonificacao", FormatarValor(v.Bonificacao));
  SetValues("pTotalDesconto", FormatarValor(v.Desconto));
  SetValues("pTotalRecebimento", FormatarValor(v.Recebimento));
  SetValues("pTotalRepasse", FExibirRepasse ? FormatarValor(v.Repasse) : String());
  RepPrintSection(10);
  if (!geral) RepPrintSection(11);
  FDia = {};
}

}  // namespace

RR_REGISTER_REPORT(TCollectionList)
