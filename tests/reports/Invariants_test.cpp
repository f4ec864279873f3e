// Rules every deliverable that prints money or lists entries keeps, checked
// on the demo database for all of them through one table:
//
//  - ranges add up: where the totals are flows over a range of dates or
//    accrual months, April plus May is April to May, to the cent;
//  - a cancelled title changes nothing: a cancelled twin of every settled
//    title of March's receipts, settled on the same day, changes no total
//    and prints no extra receipt or line;
//  - an entry and its reversal change nothing: every entry of March's
//    receipts posted again and reversed changes no total;
//  - a second owner changes nothing: a second active responsible owner on
//    every property that has one changes no total and repeats no line;
//  - a missing optional parent drops nothing: properties without an
//    address or a type, lease versions without an index and receipts
//    without a lease version still print and count.
//
// One row per deliverable: its workable parameters, what its range means
// and which printed values are its totals. A row that cannot meet a rule by
// its nature says why, and the rule is skipped for it with that reason. A new
// deliverable joins through one row; a deliverable of the build without a
// row fails the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "report_run.h"
#include "testdb.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;

// ------------------------------------------------------------ the table

// What a row's range selects by.
enum class Faixa { Nenhuma, Pagamento, Vencimento, Repasse, Competencia, Emissao, InicioContrato, FimContrato, Reajuste };

const char* TextoFaixa(Faixa f) {
  switch (f) {
    case Faixa::Nenhuma: return "sem faixa";
    case Faixa::Pagamento: return "data de pagamento";
    case Faixa::Vencimento: return "data de vencimento";
    case Faixa::Repasse: return "data de repasse";
    case Faixa::Competencia: return "mês de competência";
    case Faixa::Emissao: return "data de emissão";
    case Faixa::InicioContrato: return "início do contrato";
    case Faixa::FimContrato: return "fim do contrato";
    case Faixa::Reajuste: return "data de reajuste";
  }
  return "";
}

// A printed total: final values (secao 0), or layout parameters summed over
// every printed section of that number (the lines, or the group totals); the
// values of all its names add up into the one total (month columns).
struct Total {
  int secao;
  std::vector<std::string> nomes;
};
// One total for each name.
std::vector<Total> Somas(int secao, std::initializer_list<const char*> nomes) {
  std::vector<Total> out;
  for (const char* n : nomes) out.push_back({secao, {n}});
  return out;
}
std::vector<Total> Finais(std::initializer_list<const char*> nomes) { return Somas(0, nomes); }
// One total over all the names.
std::vector<Total> Colunas(int secao, std::initializer_list<const char*> nomes) {
  return {{secao, std::vector<std::string>(nomes.begin(), nomes.end())}};
}
std::vector<Total> operator+(std::vector<Total> a, const std::vector<Total>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

enum class Regra { Faixas, Cancelado, Estorno, SegundoProprietario, PaiAusente };

struct Linha {
  std::string entregavel;
  // Workable on the demo database; a range's parameters among them.
  Params params;
  Faixa faixa = Faixa::Nenhuma;
  // The range's first and last parameter (a date or an accrual month);
  // other parameters keep their values while the range is split.
  std::string inicial, final;
  std::vector<Total> totais;
  // Rules the deliverable cannot meet by its nature, and why.
  std::map<Regra, std::string> fora;
  // The sections whose count the rules compare (none named: every section
  // but the page header).
  std::vector<int> linhas = {};
  // The first of the two adjacent months the range is split into, where the
  // demo has rows for them (April and May 2026 unless said).
  int ano = 2026, mes = 4;
};

// A row shows as its deliverable in the test's messages.
void PrintTo(const Linha& linha, std::ostream* os) { *os << linha.entregavel; }

// The two-column listings show an entry's amount and the subtotals of the
// owner listings without their sign, the sign in a cell of its own: their
// totals are the signed summary lines (and the receipts' amounts).
//
// The printed receipts (TerminationReceipt, ReturnFileVouchers, PayoutVoucher)
// hold ten entry lines, and one line stands for the entries beyond them: their
// totals are the receipts' own.
//
// Why a rule does not apply to rows of a kind.
const char* const kSemTotais = "documento sem totais";
const char* const kUmMes = "um só mês de competência: não há faixa a dividir";
const char* const kEmVigor = "sem faixa de datas: lista o que está em vigor";
const char* const kProgramados =
    "lista os lançamentos programados em vigor na faixa, não um fluxo: cada mês mostra os mesmos";
const char* const kPorProprietario = "lista o contrato uma vez por proprietário responsável, de propósito";

// The lease overviews close with a summary line per property type (section
// 12), so a property without a type moves its contracts to a line of its own.
const std::vector<int> kSemResumoPorTipo = {8, 9, 10, 11, 13};

Params P(std::initializer_list<std::pair<std::string, std::string>> p) { return Params(p); }

const std::vector<Linha>& Tabela() {
  using F = Faixa;
  using R = Regra;
  static const std::vector<Linha> tabela = {
      {"ActivitySummary",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pTipoPessoa", "0"},
          {"pZerados", "0"}, {"pAnaliticoSintetico", "0"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal", Somas(9, {"pValorColuna1", "pValorColuna2"}), {}},
      {"BankCreditList",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::Vencimento, "pDataInicial", "pDataFinal", Somas(9, {"pVlrDeposito"}) + Somas(10, {"pTotalVlrDeposito"}), {}},
      {"BankSlipPrint",
       P({{"pCodigoEscrit", "1"}, {"pOrigemLctoCaixa", "1"}, {"pTipoBoleto", "0"}, {"pDataVencInicial", "01/01/2026"},
          {"pDataVencFinal", "31/12/2026"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"},
          {"pTabelaVenda", "0"}, {"pExibirImovel", "1"}, {"pOrdem", "1"}}),
       F::Vencimento, "pDataVencInicial", "pDataVencFinal", Somas(8, {"pValorDocumento", "pTotal"}), {}},
      {"CashBasisSummary",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pTipoPessoa", "0"},
          {"pExibirNomeProprietario", "1"}, {"pZerados", "0"}, {"pAnaliticoSintetico", "0"}}),
       F::Pagamento, "pDataInicial", "pDataFinal", Somas(9, {"pValorColuna1", "pValorColuna2"}), {}},
      {"ChargeForecastList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "01/12/2026"}, {"pEventos", "1;2"},
          {"pOrdenar", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal",
       Somas(9, {"pValor"}) + Somas(10, {"pTotalValor"}) + Somas(13, {"pTotalEvento"}) + Somas(14, {"pTotalEvento"}), {}},
      {"ChargeRanking",
       P({{"pCodigoEscrit", "1"}, {"pCompetenciaInicial", "01/01/2026"}, {"pCompetenciaFinal", "31/12/2026"},
          {"pConsiderar", "0"}, {"pTotalizar", "1"}, {"pEventosProp", "1..1000"}, {"pEventosInq", "1..1000"}}),
       F::Competencia, "pCompetenciaInicial", "pCompetenciaFinal", Somas(10, {"pValor1"}) + Somas(11, {"pTotal1"}), {}},
      {"ChargeVoucher", P({{"pDtreferencia", "01/01/2026"}, {"pDtreferencia_1", "31/12/2026"}}), F::Competencia,
       "pDtreferencia", "pDtreferencia_1",
       Somas(9, {"pValor"}) + Somas(10, {"pTotalEvento"}) + Somas(13, {"pValorResumo"}) + Somas(14, {"pTotalResumo"}), {}},
      {"ChargeVoucherList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pDataFiltrar", "0"},
          {"pEventos", "1;2"}, {"pOrdem", "2"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal",
       Somas(9, {"pValorEvento"}) + Somas(10, {"pValorTotal"}) + Somas(13, {"pTotalEventos"}), {}},
      {"CheckPrint", P({{"pCodigoEscrit", "1"}, {"pDigitosAno", "7"}, {"pImpressoraLaser", "0"}}), F::Nenhuma, "", "",
       Somas(8, {"pValorCheque"}), {{R::Faixas, "sem faixa de datas: imprime os cheques à espera de impressão"}}},
      {"CollectionList",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::Pagamento, "pDataInicial", "pDataFinal",
       Somas(9, {"pRecebimento", "pVlrAluguel", "pVlrBonificado", "pAcrescimo", "pDesconto", "pBonificacao"}) +
           Somas(10, {"pTotalRecebimento", "pTotalVlrAluguel", "pTotalVlrBonificado", "pTotalAcrescimo",
                      "pTotalDesconto", "pTotalBonificacao"}),
       {}},
      {"DeficitPayoutList", P({{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}}), F::Nenhuma, "", "",
       Somas(8, {"pValor"}) + Somas(9, {"pValorTotal"}), {{R::Faixas, kUmMes}}},
      {"EndedLeases", P({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::FimContrato, "pDataInicial", "pDataFinal",
       Somas(8, {"pAluguel", "pTxAdm"}) + Somas(9, {"pTotalAluguel", "pTotalTxAdmin"}),
       {{R::SegundoProprietario, kPorProprietario}}},
      {"ExpiringLeases",
       P({{"pCodigoEscrit", "1"}, {"pDataVencimento", "01/01/2026"}, {"pDataVencimentoFinal", "31/12/2026"},
          {"pOrdenar", "1"}}),
       F::FimContrato, "pDataVencimento", "pDataVencimentoFinal", Somas(8, {"pAluguel"}), {}, {}, 2028, 10},
      {"FloatingChargeAudit",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal",
       Somas(9, {"pValorEventoInq", "pValorEventoProp"}) + Somas(12, {"pValResEvento"}),
       {{R::SegundoProprietario, "lista a parte de cada proprietário do imóvel, de propósito"}}},
      {"FloatingChargeForecast", P({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}}), F::Competencia,
       "pDataInicial", "pDataFinal", Somas(9, {"pValor"}) + Somas(12, {"pValResEvento"}), {}},
      {"IncomeStatement", P({{"pCodigoEscrit", "1"}, {"pAno", "2026"}, {"pOrdenar", "1"}}), F::Nenhuma, "", "",
       Somas(9, {"pValorBruto", "pValorTaxaAdm", "pValorIrrf", "pValorLiquido"}) +
           Somas(14, {"pValorBruto", "pValorTaxaAdm", "pValorIrrf", "pValorLiquido"}),
       {{R::Faixas, "um ano-calendário: não há faixa a dividir"}}},
      {"InvoicePrint",
       P({{"pCodigoEscrit", "1"}, {"pFiltro", "1"}, {"pDataEmissaoInicial", "01/01/2026"},
          {"pDataEmissaoFinal", "31/12/2026"}, {"pQuantItensNota", "10"}}),
       F::Emissao, "pDataEmissaoInicial", "pDataEmissaoFinal",
       Somas(8, {"pValorItem"}) + Somas(9, {"pBaseISS", "pValorISS", "pValorISSRetido"}), {}},
      {"InvoiceRegister", P({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}}), F::Emissao, "pDataInicial",
       "pDataFinal", Finais({"R1", "R2", "R3"}), {}},
      {"LapsedLeases", P({{"pCodigoEscrit", "1"}, {"pDataVencimento", "31/12/2027"}, {"pOrdenar", "1"}}), F::Nenhuma, "",
       "", Somas(8, {"pAluguel"}), {{R::Faixas, "uma data: lista os contratos vencidos até ela"}}},
      {"LeaseOverview", P({{"pCodigoEscrit", "1"}, {"pOrdenar", "1"}}), F::Nenhuma, "", "",
       Somas(9, {"pVlraluguel", "pVlrtaxadmin", "pVlrbonificacao"}) + Somas(12, {"pTotTxAdm"}) +
           Finais({"pTotalizadoTxAdm"}),
       {{R::Faixas, kEmVigor}}, kSemResumoPorTipo},
      {"LeaseRanking",
       P({{"pCodigoEscrit", "1"}, {"pCompetenciaInicial", "01/01/2026"}, {"pCompetenciaFinal", "31/12/2026"}}),
       F::Competencia, "pCompetenciaInicial", "pCompetenciaFinal",
       Colunas(10, {"pValor1", "pValor2", "pValor3", "pValor4", "pValor5", "pValor6", "pValor7", "pValor8", "pValor9",
                    "pValor10", "pValor11", "pValor12"}),
       {{R::Faixas, "a faixa é sempre de doze meses, um por coluna"}}},
      {"LeaseTimeline", P({{"pCodigoEscrit", "1"}, {"pOrdenar", "1"}}), F::Nenhuma, "", "",
       Somas(9, {"pVlraluguel", "pVlrtaxadmin", "pVlrbonificacao"}) + Somas(12, {"pTotTxAdm"}) +
           Finais({"pTotalizadoTxAdm"}),
       {{R::Faixas, "sem faixa de datas: lista todas as versões dos contratos"}}, kSemResumoPorTipo},
      {"LeasesDueRevision",
       P({{"pCodigoEscrit", "1"}, {"pDataReajusteInicial", "01/01/2020"}, {"pDataReajusteFinal", "31/12/2030"},
          {"pOrdenar", "1"}}),
       F::Reajuste, "pDataReajusteInicial", "pDataReajusteFinal", Somas(8, {"pAluguel"}), {}, {}, 2027, 4},
      {"LedgerSummary", P({{"pDtreferencia", "01/01/2026"}, {"pDtreferencia_1", "31/12/2026"}}), F::Pagamento,
       "pDtreferencia", "pDtreferencia_1",
       Somas(8, {"pVlrAluguel", "pTaxaADM", "pVlrLiquido", "pAcrescimo", "pDescontos"}) +
           Somas(9, {"pTVlrAluguel", "pTTaxaADM", "pTVlrLiquido", "pTAcrescimo", "pTDescontos"}),
       {}},
      {"ManagementAgreement",
       P({{"pCodigoEscrit", "1"}, {"pDataInicialContrato", "01/01/2020"}, {"pDataFinalContrato", "31/12/2026"},
          {"pTaxaIntermediacao", "10"}}),
       F::Nenhuma, "", "", {},
       {{R::Faixas, kSemTotais}, {R::Cancelado, kSemTotais}, {R::Estorno, kSemTotais}}},
      {"NewLeases", P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2020"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::InicioContrato, "pDataInicial", "pDataFinal",
       Somas(8, {"pAluguel", "pTxAdm"}) + Somas(9, {"pTotalAluguel", "pTotalTxAdmin"}),
       {{R::SegundoProprietario, kPorProprietario}}},
      {"OutletSlipList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"},
          {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal", Somas(9, {"pValor"}) + Somas(10, {"pTotalLoterica"}), {}},
      {"OwnerForecastList", P({{"pCodigoEscrit", "1"}, {"pPeriodo", "01/06/2026"}, {"pTipoRel", "1"}, {"pOrdenar", "1"}}),
       F::Nenhuma, "", "",
       Somas(16, {"pTotalizadoVlrEv"}),
       {{R::Faixas, kUmMes}}},
      {"OwnerTenantForecastList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"},
          {"pAnaliticoSintetico", "1"}, {"pOrdenar", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal",
       Somas(11, {"pValorSBonif", "pValorCBonif", "pValorCMulta"}) + Somas(14, {"pTotalizadoVlrEv"}),
       {}},
      {"OwnerVoucherList",
       P({{"pCodigoEscrit", "1"}, {"pDataCompetencia", "01/01/2026"}, {"pDataCompetenciaFinal", "31/12/2026"},
          {"pTipoRel", "1"}, {"pOrdenar", "1"}}),
       F::Competencia, "pDataCompetencia", "pDataCompetenciaFinal",
       Somas(16, {"pTotalizadoVlrEv"}),
       {}},
      {"PartyActivitySummary", P({{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}}), F::Nenhuma, "", "",
       Somas(10, {"pValorNominal", "pValorPago", "pMulta", "pJuros", "pBonificacao"}) +
           Somas(11, {"pValorNominal", "pValorRepasse", "pTaxaAdmin", "pMulta", "pJuros", "pDesconto", "pBonificacao"}) +
           Somas(13, {"pTotalNominal", "pTotalPago", "pTotalRepasse", "pTotalTaxaAdmin", "pTotalMulta", "pTotalJuros",
                      "pTotalDesconto", "pTotalBonificacao"}),
       {{R::Faixas, kUmMes}}},
      {"PartySummary",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal",
       Somas(8, {"pVLAluguel", "pTaxaADM", "pVlAcrescimos", "pVlDescontos", "pVLLiquido"}) +
           Somas(9, {"pTotalVLAluguel", "pTotalTaxaADM", "pTotalAcrescimos", "pTotalDescontos", "pTotalVLLiquido"}),
       {}},
      {"PayoutList",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::Pagamento, "pDataInicial", "pDataFinal",
       Somas(11, {"pVlrPago", "pProvisao", "pTaxaADM"}) +
           Somas(12, {"pTotalVlrPago", "pTotalProvisao", "pTotalTaxaADM", "pTotalJuros", "pTotalDescontos"}),
       {}},
      {"PayoutVoucher",
       P({{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}, {"pOrdenar", "1"}, {"pQntCopia", "1"}}), F::Nenhuma,
       "", "", Somas(12, {"pTotalImovel"}) + Somas(13, {"pTotalProprietario"}),
       {{R::Faixas, kUmMes}}},
      {"PlannedPostings",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal",
       Somas(8, {"pValor"}) + Somas(10, {"pValoTotalResumo"}) + Somas(11, {"pValorTotalEventos"}) +
           Somas(13, {"pValoTotalResumo"}) + Somas(14, {"pValorTotalEventos"}),
       {{R::Faixas, kProgramados}}},
      // A property without a type counts under a type line of its own.
      {"PropertyCatalog", P({{"pCodigoEscrit", "1"}, {"pOrdenar", "1"}}), F::Nenhuma, "", "",
       Somas(11, {"pQuantTotalizacao"}) + Somas(12, {"pQuantTotalizacao"}),
       {{R::Faixas, "lista de imóveis, sem valores nem faixa de datas"}}, {9, 11}},
      {"PropertySheet", P({{"pCodigoEscrit", "1"}}), F::Nenhuma, "", "", {},
       {{R::Faixas, kSemTotais}, {R::Cancelado, kSemTotais}, {R::Estorno, kSemTotais}}},
      {"PropertyTaxAudit",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal",
       Somas(8, {"R6", "R7", "R8"}) + Somas(9, {"pTotalVlrInquilino", "pTotalVlrOriginal", "pTotalVlrRepasse"}),
       {{R::Faixas, kProgramados}}},
      {"RentVoucher", P({{"pDtreferencia", "01/03/2026"}}), F::Nenhuma, "", "",
       Somas(9, {"pVlrEvento"}) + Somas(10, {"pVlrTotal"}), {{R::Faixas, kUmMes}}},
      {"RentsDue",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"},
          {"pDataBase", "15/09/2026"}, {"pTipoCalculo", "0"}, {"pSomenteAberto", "0"}, {"pMostraFiadores", "0"},
          {"pCalcularJuros", "0"}, {"pTotalizaDia", "1"}, {"pOrdenar", "1"}}),
       F::Vencimento, "pDataInicial", "pDataFinal",
       Somas(8, {"pVlrSBonificao", "pVlrCBonificao", "pVlrAtualizado"}) +
           Somas(11, {"pTotalSBonificao", "pTotalCBonificao", "pTotalAtualizado"}),
       {}},
      {"RentsOwed",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"},
          {"pSomenteGarantidos", "0"}, {"pSomenteAberto", "0"}, {"pSomenteRecebidos", "0"}, {"pOrdenar", "1"}}),
       F::Repasse, "pDataInicial", "pDataFinal", Somas(8, {"pValorRepasse", "pTaxaADM"}) + Finais({"pTotal", "pTotalTxADM"}),
       {}},
      {"ReturnFileVouchers",
       P({{"pCodigoEscrit", "1"}, {"pImprimirRecibo", "0"}, {"pListaReciboLocacao", "1..1000000"}}), F::Nenhuma, "", "",
       Somas(11, {"pTotalEventos"}), {{R::Faixas, "sem faixa de datas: imprime os recibos escolhidos por código"}}},
      {"RevisedLeases",
       P({{"pCodigoEscrit", "1"}, {"pDataVencimento", "01/01/2026"}, {"pDataVencimentoFinal", "31/12/2026"},
          {"pOrdenar", "1"}}),
       F::Reajuste, "pDataVencimento", "pDataVencimentoFinal", Somas(8, {"pValorAluguel", "pValorAluguelAnterior"}),
       {{R::SegundoProprietario, kPorProprietario}}},
      {"TenancyAgreement",
       P({{"pCodigoEscrit", "1"}, {"pDataInicialContrato", "01/01/2020"}, {"pDataFinalContrato", "31/12/2026"}}),
       F::Nenhuma, "", "", {}, {{R::Faixas, kSemTotais}, {R::Cancelado, kSemTotais}, {R::Estorno, kSemTotais}}},
      {"TenantVoucherList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pTipoRel", "1"},
          {"pOrdenar", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal",
       Somas(11, {"pValorSBonif", "pValorCBonif", "pValorCMulta"}) + Somas(14, {"pTotalizadoVlrEv"}),
       {}},
      {"TerminationReceipt",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pQntCopia", "1"},
          {"pOrdenar", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal", Somas(11, {"pTotalEventos"}), {}},
      {"VoucherRegister",
       P({{"pDtreferencia", "01/01/2026"}, {"pDtreferencia_1", "31/12/2026"}, {"pTipoRelatorio", "2"}}),
       F::Competencia, "pDtreferencia", "pDtreferencia_1",
       Somas(8, {"pVlrNominal", "pVlrPago", "pVlrMulta", "pVlrJuros", "pVlrTarifas"}) +
           Somas(10, {"pNominal2", "pPago2", "pMulta2", "pJuros2", "pTarifas2", "pDesc2"}) +
           Somas(11, {"pNominal3", "pPago3", "pMulta3", "pJuros3", "pTarifas3", "pDesc3"}),
       {}},
      {"WrittenChecks",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       F::Emissao, "pDataInicial", "pDataFinal", Somas(10, {"pValor"}) + Somas(11, {"pValorTotal"}), {}},
  };
  return tabela;
}

// ------------------------------------------------------------ reading totals

// A printed amount in millionths: "1.234,56", "R$ -1.234,56", "(1.234,56)",
// "+450,01", "1.234,56 (-)", "44.751,90(-)", "2,828815"; a mark " ( )" is
// sign 0. Empty text reads as 0. nullopt when the text is no amount.
std::optional<int64_t> Valor(std::string t) {
  auto apara = [](std::string& s) {
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
  };
  apara(t);
  if (t.rfind("R$", 0) == 0) t.erase(0, 2);
  apara(t);
  if (t.empty()) return 0;
  int sinal = 1;
  for (const auto& [marca, s] : {std::pair<const char*, int>{"(-)", -1}, {"(+)", 1}, {"( )", 0}})
    if (t.size() >= 3 && t.compare(t.size() - 3, 3, marca) == 0) {
      sinal = s;
      t.resize(t.size() - 3);
      apara(t);
      break;
    }
  if (t.size() > 2 && t.front() == '(' && t.back() == ')') {
    sinal = -sinal;
    t = t.substr(1, t.size() - 2);
  }
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    if (t.front() == '-') sinal = -sinal;
    t.erase(t.begin());
    apara(t);
  }
  int64_t inteiro = 0, fracao = 0;
  int casas = -1;
  bool digito = false;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      digito = true;
      if (casas < 0) {
        inteiro = inteiro * 10 + (c - '0');
      } else if (casas < 6) {
        fracao = fracao * 10 + (c - '0');
        ++casas;
      } else {
        return std::nullopt;
      }
    } else if (c == '.' && casas < 0) {
      continue;
    } else if (c == ',' && casas < 0) {
      casas = 0;
    } else {
      return std::nullopt;
    }
  }
  if (!digito) return std::nullopt;
  for (int i = std::max(casas, 0); i < 6; ++i) fracao *= 10;
  return sinal * (inteiro * 1000000 + fracao);
}

std::string Texto(int64_t milionesimos) {
  const bool negativo = milionesimos < 0;
  const uint64_t v = negativo ? uint64_t(-milionesimos) : uint64_t(milionesimos);
  std::string inteiro = std::to_string(v / 1000000);
  for (int i = int(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(size_t(i), ".");
  std::string fracao = std::to_string(v % 1000000 + 1000000).substr(1);
  while (fracao.size() > 2 && fracao.back() == '0') fracao.pop_back();
  return (negativo ? "-" : "") + inteiro + "," + fracao;
}

std::string NomeTotal(const Total& t) {
  std::string nomes;
  for (const std::string& n : t.nomes) nomes += (nomes.empty() ? "" : " + ") + n;
  return t.secao == 0 ? nomes : nomes + " somados na seção " + std::to_string(t.secao);
}

// What a run printed, as the rules compare it: each total, and how many
// sections of each number (the page header aside) it printed.
struct Impresso {
  std::map<std::string, int64_t> totais;
  std::map<int, int> secoes;
};

Impresso Ler(const Linha& linha, const ReportRun& run) {
  Impresso out;
  for (const Total& t : linha.totais) {
    int64_t soma = 0;
    auto somar = [&](const std::string& texto, const std::string& onde) {
      const std::optional<int64_t> v = Valor(texto);
      if (!v) ADD_FAILURE() << linha.entregavel << ": " << onde << " não é um valor: '" << texto << "'";
      soma += v.value_or(0);
    };
    for (const std::string& nome : t.nomes) {
      if (t.secao == 0) {
        somar(run.Final(nome), nome);
      } else {
        for (const std::string& texto : run.Values(t.secao, nome)) somar(texto, NomeTotal(t));
      }
    }
    out.totais[NomeTotal(t)] = soma;
  }
  for (int s : run.SectionNumbers())
    if (linha.linhas.empty() ? s != 1 : std::count(linha.linhas.begin(), linha.linhas.end(), s) > 0) ++out.secoes[s];
  return out;
}

std::string Secoes(const std::map<int, int>& secoes) {
  std::string out;
  for (const auto& [s, n] : secoes) out += (out.empty() ? "" : ", ") + std::to_string(n) + " × " + std::to_string(s);
  return "{" + out + "}";
}

// The host-wide values the real host always carries: the logged-in office.
void Host(host::RunOptions& o) { o.vars = {{"pCodigoEscrit", "1"}, {"gCodigoEscrit", "1"}}; }

Params ComFaixa(const Linha& linha, const std::string& inicial, const std::string& final) {
  return rrtest::ComExtras(linha.params, {{linha.inicial, inicial}, {linha.final, final}});
}

// Runs the row and reads what it printed; a failed run fails the test.
std::optional<Impresso> Executar(const Linha& linha, const std::string& banco, const Params& params,
                                 const std::string& caso, bool vazioAceito = false) {
  const ReportRun run = rrtest::RunDeliverable(linha.entregavel, banco, params, Host);
  if (!run.Ok()) {
    ADD_FAILURE() << linha.entregavel << " (" << caso << "): " << run.ErrorClass() << " " << run.ErrorParam() << " "
                  << run.ErrorMessage();
    return std::nullopt;
  }
  if (run.AllSections().empty() && !vazioAceito) ADD_FAILURE() << linha.entregavel << " (" << caso << ") não imprimiu nada";
  return Ler(linha, run);
}

// ------------------------------------------------------------ the demo database

// Small enough to build in a second or two, large enough for every shape:
// two offices reusing codes, owners sharing properties, titles paid in parts
// and late, cancelled titles.
constexpr int kEscala = 2;

// Every settled title of March's receipts gets a cancelled twin on the same
// receipt, settled on the same days: a title paid, then cancelled and issued
// again.
const char* const kTituloCancelado = R"sql(
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, DTVENCTO, SITUACAO)
  SELECT T.CODIGOESCRIT, T.CODIGOTITULO + 900000, T.CODIGOPESSOAFIN, T.OPERACAO, T.VLR, T.DTVENCTO, 4
  FROM TITULOS T
  WHERE COALESCE(T.SITUACAO, 0) <> 4
    AND EXISTS (SELECT 1 FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO)
    AND EXISTS (SELECT 1 FROM RECIBOTITULOS RT JOIN RECIBO R
                  ON R.CODIGOESCRIT = RT.CODIGOESCRIT AND R.CODIGORECIBO = RT.CODIGORECIBO
                WHERE RT.CODIGOESCRIT = T.CODIGOESCRIT AND RT.CODIGOTITULO = T.CODIGOTITULO
                  AND R.DTREFERENCIA = '2026-03-01');
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOTITULO + 900000, RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN, RT.TIPOPESSOA
  FROM RECIBOTITULOS RT
  WHERE EXISTS (SELECT 1 FROM TITULOS T WHERE T.CODIGOESCRIT = RT.CODIGOESCRIT AND T.CODIGOTITULO = RT.CODIGOTITULO + 900000);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, VLRMULTA,
                          VLRJUROS, VLRDESCONTO, VLRBONIFICADO, VLRTARIFAS, OBSERVACAO)
  SELECT B.CODIGOESCRIT, B.CODIGOTITULO + 900000, B.CODIGOTITULOBAIXA, B.DTPAGAMENTO, B.VLRNOMINAL, B.VLRPAGO, B.VLRMULTA,
         B.VLRJUROS, B.VLRDESCONTO, B.VLRBONIFICADO, B.VLRTARIFAS, 'Título cancelado'
  FROM TITULOSBAIXA B
  WHERE EXISTS (SELECT 1 FROM TITULOS T WHERE T.CODIGOESCRIT = B.CODIGOESCRIT AND T.CODIGOTITULO = B.CODIGOTITULO + 900000);
)sql";

// Every entry of March's receipts is posted again, as the same entry, and
// reversed with the opposite sign.
const char* const kEstorno = R"sql(
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC,
                          OBSERVACAO)
  SELECT E.CODIGOESCRIT, E.CODIGORECIBO, E.SEQ + 1000, E.CODIGOEVENTO, E.CODIGOPESSOAFIN, E.TIPOPESSOA, E.OPERACAO,
         E.VLRLANC, E.OBSERVACAO
  FROM RECIBOEVENTO E JOIN RECIBO R ON R.CODIGOESCRIT = E.CODIGOESCRIT AND R.CODIGORECIBO = E.CODIGORECIBO
  WHERE R.DTREFERENCIA = '2026-03-01' AND E.OPERACAO <> 0;
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC,
                          OBSERVACAO)
  SELECT E.CODIGOESCRIT, E.CODIGORECIBO, E.SEQ + 1000, E.CODIGOEVENTO, E.CODIGOPESSOAFIN, E.TIPOPESSOA, -E.OPERACAO,
         E.VLRLANC, E.OBSERVACAO
  FROM RECIBOEVENTO E
  WHERE E.SEQ > 1000 AND E.SEQ < 2000;
)sql";

// A second active responsible owner, with no share, on every property that
// has an active responsible owner; the code is above every other person's,
// so a choice of the lowest code keeps the first.
const char* const kSegundoProprietario = R"sql(
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL)
  VALUES (990001, 'Segundo Proprietário Responsável', 1, '39053344705');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA,
                          PORCENTAGEM, TIPOREPASSE, ENVIACORRESPODENCIA, CORRESPPROPRIETARIO)
  SELECT L.CODIGOESCRIT, L.CODIGOIMOVEL, 990001, 1, 1, 0, NULL, 0, MIN(L.TIPOREPASSE), 0, 0
  FROM IMOVELPESSOA L
  WHERE L.TIPOVINCULO = 1 AND L.RESPONSAVEL = 1 AND COALESCE(L.BAIXA, 0) = 0
  GROUP BY L.CODIGOESCRIT, L.CODIGOIMOVEL;
)sql";

// Optional parents gone, each on its own: half the properties, contracts and
// receipts lose one. A receipt loses only the version that is its
// contract's latest, which it then counts under all the same.
struct PaiAusente {
  const char* nome;
  const char* sql;
};
const std::vector<PaiAusente>& PaisAusentes() {
  static const std::vector<PaiAusente> pais = {
      {"imóvel sem endereço", "UPDATE IMOVEL SET CODIGOENDERECO = NULL WHERE MOD(CODIGOIMOVEL, 2) = 1"},
      {"imóvel sem tipo", "UPDATE IMOVEL SET CODIGOTPIMOVEL = NULL WHERE MOD(CODIGOIMOVEL, 2) = 1"},
      {"versão sem índice", "UPDATE CONTRATOLOCACAO SET CODIGOINDICEREAJUST = NULL WHERE MOD(CODIGOCONTRATO, 2) = 1"},
      {"recibo sem versão",
       "UPDATE RECIBO R SET CODIGOCONTRATOLOCACAO = NULL WHERE MOD(R.CODIGORECIBO, 2) = 1 "
       "AND R.CODIGOCONTRATOLOCACAO = (SELECT MAX(V.CODIGOCONTRATOLOCACAO) FROM CONTRATOLOCACAO V "
       "WHERE V.CODIGOESCRIT = R.CODIGOESCRIT AND V.CODIGOCONTRATO = R.CODIGOCONTRATO)"},
  };
  return pais;
}

// ------------------------------------------------------------ the rules

class Invariante : public testing::TestWithParam<Linha> {
 protected:
  // Whether the rule holds for the row, and why not when it does not.
  bool Aplica(Regra r) const { return GetParam().fora.count(r) == 0; }
  std::string Motivo(Regra r) const { return GetParam().fora.at(r); }

  // Runs the row on the demo database as it is and after the script, and
  // expects every total equal; with linhasIguais, the same sections too.
  void SemMudanca(const char* caso, const char* sql, bool linhasIguais) {
    const Linha& linha = GetParam();
    const DemoTestDatabase antes(kEscala);
    const DemoTestDatabase depois(kEscala, sql);
    const std::optional<Impresso> a = Executar(linha, antes.Path(), linha.params, "demo");
    const std::optional<Impresso> d = Executar(linha, depois.Path(), linha.params, caso);
    if (!a || !d) return;
    for (const auto& [nome, valor] : a->totais)
      EXPECT_EQ(Texto(d->totais.at(nome)), Texto(valor)) << linha.entregavel << ", " << caso << ": " << nome;
    if (linhasIguais) {
      EXPECT_EQ(Secoes(d->secoes), Secoes(a->secoes)) << linha.entregavel << ", " << caso;
    }
  }
};

#define PULAR_SE_FORA(regra)                                           \
  do {                                                                 \
    if (!Aplica(regra)) {                                              \
      GTEST_SKIP() << GetParam().entregavel << ": " << Motivo(regra); \
    }                                                                  \
  } while (0)

TEST_P(Invariante, RangesAddUp) {
  PULAR_SE_FORA(Regra::Faixas);
  const Linha& linha = GetParam();
  ASSERT_NE(linha.faixa, Faixa::Nenhuma) << linha.entregavel << ": a row without a range says why";
  const DemoTestDatabase demo(kEscala);
  // dd/mm/yyyy of a day of the row's first month; day 0 is the last of the
  // month before.
  auto dia = [&](int mes, int d) {
    const rtl::TDateTime data = rtl::EncodeDate(linha.ano + (mes - 1) / 12, (mes - 1) % 12 + 1, 1) + (d - 1);
    return rtl::FormatDateTime("dd/mm/yyyy", data);
  };
  const std::string inicio = dia(linha.mes, 1), meio = dia(linha.mes + 1, 1), fimPrimeiro = dia(linha.mes + 1, 0),
                    fim = dia(linha.mes + 2, 0);
  const std::optional<Impresso> primeiro =
      Executar(linha, demo.Path(), ComFaixa(linha, inicio, fimPrimeiro), inicio + " a " + fimPrimeiro, true);
  const std::optional<Impresso> segundo = Executar(linha, demo.Path(), ComFaixa(linha, meio, fim), meio + " a " + fim, true);
  const std::optional<Impresso> ambos = Executar(linha, demo.Path(), ComFaixa(linha, inicio, fim), inicio + " a " + fim);
  if (!primeiro || !segundo || !ambos) return;
  for (const auto& [nome, valor] : ambos->totais)
    EXPECT_EQ(Texto(primeiro->totais.at(nome) + segundo->totais.at(nome)), Texto(valor))
        << linha.entregavel << " por " << TextoFaixa(linha.faixa) << ": " << nome << " de " << inicio << " a "
        << fimPrimeiro << " (" << Texto(primeiro->totais.at(nome)) << ") mais " << meio << " a " << fim << " ("
        << Texto(segundo->totais.at(nome)) << ") contra " << inicio << " a " << fim;
}

TEST_P(Invariante, CancelledTitleChangesNothing) {
  PULAR_SE_FORA(Regra::Cancelado);
  SemMudanca("título cancelado", kTituloCancelado, true);
}

TEST_P(Invariante, EntryAndReversalChangeNothing) {
  PULAR_SE_FORA(Regra::Estorno);
  SemMudanca("lançamento e estorno", kEstorno, false);
}

TEST_P(Invariante, SecondOwnerChangesNothing) {
  PULAR_SE_FORA(Regra::SegundoProprietario);
  SemMudanca("segundo proprietário", kSegundoProprietario, true);
}

TEST_P(Invariante, MissingParentDropsNothing) {
  PULAR_SE_FORA(Regra::PaiAusente);
  const Linha& linha = GetParam();
  const DemoTestDatabase antes(kEscala);
  const std::optional<Impresso> a = Executar(linha, antes.Path(), linha.params, "demo");
  if (!a) return;
  for (const PaiAusente& pai : PaisAusentes()) {
    const DemoTestDatabase depois(kEscala, pai.sql);
    const std::optional<Impresso> d = Executar(linha, depois.Path(), linha.params, pai.nome);
    if (!d) continue;
    for (const auto& [nome, valor] : a->totais)
      EXPECT_EQ(Texto(d->totais.at(nome)), Texto(valor)) << linha.entregavel << ", " << pai.nome << ": " << nome;
    EXPECT_EQ(Secoes(d->secoes), Secoes(a->secoes)) << linha.entregavel << ", " << pai.nome;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, Invariante, testing::ValuesIn(Tabela()),
                         [](const testing::TestParamInfo<Linha>& info) { return info.param.entregavel; });

// Every deliverable of the build has its row, and every row its deliverable
// and totals or reasons.
TEST(InvariantTable, HasARowForEveryDeliverable) {
  std::set<std::string> linhas;
  for (const Linha& l : Tabela()) {
    EXPECT_TRUE(linhas.insert(l.entregavel).second) << l.entregavel << " has two rows";
    const bool semFaixa = l.faixa == Faixa::Nenhuma || l.inicial.empty() || l.final.empty();
    EXPECT_TRUE(!semFaixa || l.fora.count(Regra::Faixas)) << l.entregavel << ": a row without a range says why";
  }
  for (const host::DeliverableInfo& d : host::ListDeliverables(rrtest::PluginDir(), nullptr))
    EXPECT_TRUE(linhas.count(d.name)) << d.name << " has no row in the invariant table";
}

}  // namespace
