// Two rules every listing that prints lines and totals keeps, checked on the
// demo database through one table each:
//
//  - lines add up: each printed total or summary equals the sum of the lines
//    it closes (an event's total its lines, a day's total its settlements, a
//    grand total its lines or its group totals, a summary the lines it
//    summarises), each line with its sign;
//  - an over-count that adds up is caught: where the totals are flows, the
//    total over a range that holds all the activity equals the signed sum
//    of the stored entries or settlements, written here in SQL of its own.
//    A rent counted whole on every settlement of a title, or a transfer
//    counted once per line, still adds up over adjacent ranges and from
//    lines to totals; only the stored amounts show it.
//
// Each rule has its control: for the first, every sum must compare at least
// one total with a line that reads other than 0, and the same comparison on
// the document with that line altered by 1,00 must fail (the demo gets a
// few discounts and interest so that no column is all zeros); for the
// second, a script that adds a settlement, splits one in two, settles an
// open title or adds a refund changes the document, and the comparison
// must still hold after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "amounts.h"
#include "report_run.h"
#include "testdb.h"

namespace {

using rrtest::Params;
using rrtest::Quantia;
using rrtest::ReportRun;
using rrtest::TextoQuantia;

Params P(std::initializer_list<std::pair<std::string, std::string>> p) { return Params(p); }

// Small enough to build in a second or two, large enough for every shape:
// two offices reusing codes, titles paid in parts and late, cancelled titles.
constexpr int kEscala = 2;

// The host-wide values the real host always carries: the logged-in office.
void Host(host::RunOptions& o) { o.vars = {{"pCodigoEscrit", "1"}, {"gCodigoEscrit", "1"}}; }

// ------------------------------------------------------------ reading cells

// A printed amount: a cell of a section, with the cell holding its sign when
// the amount is printed without it (" (-)", "(+)", "-", "+"; a sign cell left
// empty or " ( )" is sign 0).
struct Celula {
  int secao;
  std::string valor;
  std::string sinal = {};
};

// A section's parameter: its layout value, or the value of the row of the
// layout's own dataset that it printed.
std::string Campo(const nlohmann::json& secao, const std::string& nome) {
  if (rrtest::Has(secao, nome)) return rrtest::Value(secao, nome);
  if (secao.contains("data") && secao["data"].is_object() && secao["data"].contains(nome))
    return secao["data"][nome].get<std::string>();
  return "";
}

int Sinal(std::string t) {
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  if (t.find('-') != std::string::npos) return -1;
  if (t.find('+') != std::string::npos) return 1;
  return 0;
}

// The signed amount of a cell in millionths; a text that is no amount fails
// the test and reads as 0.
int64_t Ler(const nlohmann::json& secao, const Celula& c, const std::string& onde) {
  const std::string texto = Campo(secao, c.valor);
  const std::optional<int64_t> v = Quantia(texto);
  if (!v) {
    ADD_FAILURE() << onde << ": " << c.valor << " não é um valor: '" << texto << "'";
    return 0;
  }
  return c.sinal.empty() ? *v : *v * Sinal(Campo(secao, c.sinal));
}

std::string Nome(const Celula& c) {
  return std::to_string(c.secao) + "." + c.valor + (c.sinal.empty() ? "" : " × " + c.sinal);
}

// ------------------------------------------------------------ rule A: lines add up

// Which lines a printed total closes.
enum class Fecho {
  // Every print of the total closes the lines printed since its previous
  // print (a day's, an event's, an owner's total).
  Grupo,
  // The same, but the last print of the total's section is the grand total,
  // checked on its own (a section that prints day totals and the grand
  // total).
  GrupoAntesDoGeral,
  // The last print of the total's section (or a final value, section 0)
  // closes every line of the run.
  Geral,
  // A summary: in each block opened by the section `bloco`, the last print
  // of the total's section totals the block's earlier prints of it.
  Resumo,
  // The n-th block opened by `bloco` (1 first): the last print of the total's
  // section in it closes every line of the run (a summary's total against
  // the listing's lines of one side).
  GeralDoBloco,
  // A tree of classification codes ("1", "1.01", "1.01.001") in the field
  // `chave` of the line section: each group row holds the sum of the rows one
  // level beneath it; rows after the first print of `bloco` are not part of
  // the tree.
  Arvore,
};

struct Soma {
  // The line cells that add into the total; cells of several sections and
  // fields all add up.
  std::vector<Celula> linhas;
  Celula total;
  Fecho fecho = Fecho::Grupo;
  int bloco = 0;
  int ordemBloco = 0;
  std::string chave = {};
};

struct LinhaA {
  std::string entregavel;
  Params params;
  std::vector<Soma> somas;
  // A listing whose totals cannot be summed from its lines says why.
  std::string porque = {};
};

void PrintTo(const LinhaA& l, std::ostream* os) { *os << l.entregavel; }

std::vector<Celula> Cels(int secao, std::initializer_list<const char*> nomes) {
  std::vector<Celula> out;
  for (const char* n : nomes) out.push_back({secao, n});
  return out;
}
// One soma per pair of line and total field.
std::vector<Soma> Pares(int linha, int total, Fecho fecho, std::initializer_list<std::pair<const char*, const char*>> p) {
  std::vector<Soma> out;
  for (const auto& [l, t] : p) out.push_back({{{linha, l}}, {total, t}, fecho});
  return out;
}
template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The receipt listings print two event cells a row, the amount and its sign
// in cells of their own.
const std::vector<Celula> kDuasCelulas = {{10, "pEventoTotal1", "pOperacaoEvento1"},
                                          {10, "pEventoTotal2", "pOperacaoEvento2"}};

const std::vector<LinhaA>& TabelaA() {
  using F = Fecho;
  static const std::vector<LinhaA> tabela = {
      {"ActivitySummary",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pTipoPessoa", "0"},
          {"pZerados", "0"}, {"pAnaliticoSintetico", "0"}}),
       {{{{9, "pValorColuna1"}}, {9, "pValorColuna1"}, F::Arvore, 12, 0, "pClassificacao"},
        {{{9, "pValorColuna2"}}, {9, "pValorColuna2"}, F::Arvore, 12, 0, "pClassificacao"}}},
      {"BankCreditList",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       Pares(9, 10, F::GrupoAntesDoGeral, {{"pVlrDeposito", "pTotalVlrDeposito"}}) +
           Pares(9, 10, F::Geral, {{"pVlrDeposito", "pTotalVlrDeposito"}})},
      {"CashBasisSummary",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pTipoPessoa", "0"},
          {"pExibirNomeProprietario", "0"}, {"pZerados", "0"}, {"pAnaliticoSintetico", "0"}}),
       {{{{9, "pValorColuna1"}}, {9, "pValorColuna1"}, F::Arvore, 12, 0, "pClassificacao"},
        {{{9, "pValorColuna2"}}, {9, "pValorColuna2"}, F::Arvore, 12, 0, "pClassificacao"}}},
      {"ChargeForecastList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "01/12/2026"}, {"pEventos", "1;2"},
          {"pOrdenar", "1"}}),
       Pares(9, 10, F::Grupo, {{"pValor", "pTotalValor"}}) + Pares(13, 14, F::Grupo, {{"pTotalEvento", "pTotalEvento"}})},
      {"ChargeRanking",
       P({{"pCodigoEscrit", "1"}, {"pCompetenciaInicial", "01/01/2026"}, {"pCompetenciaFinal", "31/12/2026"},
          {"pConsiderar", "0"}, {"pTotalizar", "1"}, {"pEventosProp", "1..1000"}, {"pEventosInq", "1..1000"}}),
       Pares(10, 11, F::Geral, {{"pValor1", "pTotal1"}})},
      {"ChargeVoucher", P({{"pDtreferencia", "01/01/2026"}, {"pDtreferencia_1", "31/12/2026"}}),
       Pares(9, 10, F::Grupo, {{"pValor", "pTotalEvento"}}) + Pares(13, 14, F::Grupo, {{"pValorResumo", "pTotalResumo"}})},
      {"ChargeVoucherList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pDataFiltrar", "0"},
          {"pEventos", "1;2"}, {"pOrdem", "2"}}),
       Pares(9, 10, F::Grupo, {{"pValorEvento", "pValorTotal"}}) +
           std::vector<Soma>{{{{13, "pTotalEventos"}}, {13, "pTotalEventos"}, F::Resumo, 12}}},
      {"CollectionList",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"},
          {"pExibirRepasse", "1"}}),
       Pares(9, 10, F::GrupoAntesDoGeral,
             {{"pVlrAluguel", "pTotalVlrAluguel"}, {"pRepasse", "pTotalRepasse"}, {"pVlrBonificado", "pTotalVlrBonificado"},
              {"pBonificacao", "pTotalBonificacao"}, {"pDesconto", "pTotalDesconto"}, {"pAcrescimo", "pTotalAcrescimo"},
              {"pRecebimento", "pTotalRecebimento"}}) +
           Pares(9, 10, F::Geral,
                 {{"pVlrAluguel", "pTotalVlrAluguel"}, {"pRepasse", "pTotalRepasse"},
                  {"pVlrBonificado", "pTotalVlrBonificado"}, {"pBonificacao", "pTotalBonificacao"},
                  {"pDesconto", "pTotalDesconto"}, {"pAcrescimo", "pTotalAcrescimo"},
                  {"pRecebimento", "pTotalRecebimento"}})},
      {"DeficitPayoutList", P({{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}}),
       Pares(8, 9, F::Geral, {{"pValor", "pValorTotal"}})},
      {"EndedLeases", P({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       Pares(8, 9, F::Geral, {{"pAluguel", "pTotalAluguel"}, {"pTxAdm", "pTotalTxAdmin"}})},
      // The tenant cells against the tenants' summary, the owner cells
      // against the owners'.
      {"FloatingChargeAudit",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       {{{{12, "pValResEvento"}}, {12, "pValResEvento"}, F::Resumo, 11},
        {{{9, "pValorEventoInq", "pOperacaoInq"}}, {12, "pValResEvento"}, F::GeralDoBloco, 11, 1},
        {{{9, "pValorEventoProp", "pOperacaoProp"}}, {12, "pValResEvento"}, F::GeralDoBloco, 11, 2}}},
      {"FloatingChargeForecast", P({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}}),
       {{{{12, "pValResEvento"}}, {12, "pValResEvento"}, F::Resumo, 11}}},
      {"InvoiceRegister", P({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}}),
       Pares(8, 0, F::Geral, {{"VALORBRUTO", "R1"}, {"VALORIMPOSTO", "R2"}, {"VALORLIQUIDO", "R3"}})},
      {"LedgerSummary", P({{"pDtreferencia", "01/01/2026"}, {"pDtreferencia_1", "31/12/2026"}}),
       Pares(8, 9, F::Geral,
             {{"pVlrAluguel", "pTVlrAluguel"}, {"pTaxaADM", "pTTaxaADM"}, {"pDescontos", "pTDescontos"},
              {"pAcrescimo", "pTAcrescimo"}, {"pVlrLiquido", "pTVlrLiquido"}})},
      {"NewLeases",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2020"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       Pares(8, 9, F::Geral, {{"pAluguel", "pTotalAluguel"}, {"pTxAdm", "pTotalTxAdmin"}})},
      {"OutletSlipList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"},
          {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       Pares(9, 10, F::GrupoAntesDoGeral, {{"pValor", "pTotalLoterica"}}) +
           Pares(9, 10, F::Geral, {{"pValor", "pTotalLoterica"}})},
      // The cells of a property add into its subtotal, the signed subtotals
      // into the owner's total, and all cells into the summary's total.
      {"OwnerForecastList", P({{"pCodigoEscrit", "1"}, {"pPeriodo", "01/06/2026"}, {"pTipoRel", "1"}, {"pOrdenar", "1"}}),
       {{kDuasCelulas, {11, "pTotalEventoImovel", "pOperacaoSubTotal"}},
        {{{11, "pTotalEventoImovel", "pOperacaoSubTotal"}}, {13, "pTotalEventoProprietario", "pOperacaoTotal"}},
        {{{16, "pTotalizadoVlrEv"}}, {16, "pTotalizadoVlrEv"}, F::Resumo, 15},
        {kDuasCelulas, {16, "pTotalizadoVlrEv"}, F::GeralDoBloco, 15, 1}}},
      {"OwnerTenantForecastList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"},
          {"pAnaliticoSintetico", "1"}, {"pOrdenar", "1"}}),
       // The block after a month's cells shows the lease's rent, not their sum.
       {{{{14, "pTotalizadoVlrEv"}}, {14, "pTotalizadoVlrEv"}, F::Resumo, 13},
        {kDuasCelulas, {14, "pTotalizadoVlrEv"}, F::GeralDoBloco, 13, 1}}},
      {"OwnerVoucherList",
       P({{"pCodigoEscrit", "1"}, {"pDataCompetencia", "01/01/2026"}, {"pDataCompetenciaFinal", "31/12/2026"},
          {"pTipoRel", "1"}, {"pOrdenar", "1"}}),
       {{kDuasCelulas, {11, "pTotalEventoImovel", "pOperacaoSubTotal"}},
        {{{11, "pTotalEventoImovel", "pOperacaoSubTotal"}}, {13, "pTotalEventoProprietario", "pOperacaoTotal"}},
        {{{16, "pTotalizadoVlrEv"}}, {16, "pTotalizadoVlrEv"}, F::Resumo, 15},
        {kDuasCelulas, {16, "pTotalizadoVlrEv"}, F::GeralDoBloco, 15, 1}}},
      // A person's settlement lines, tenant (10) and owner (11), add into
      // the person's totals.
      {"PartyActivitySummary", P({{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}}),
       {{Cels(10, {"pValorNominal"}) + Cels(11, {"pValorNominal"}), {13, "pTotalNominal"}},
        {Cels(10, {"pValorPago"}), {13, "pTotalPago"}},
        {Cels(11, {"pValorRepasse"}), {13, "pTotalRepasse"}},
        {Cels(11, {"pTaxaAdmin"}), {13, "pTotalTaxaAdmin"}},
        {Cels(10, {"pBonificacao"}) + Cels(11, {"pBonificacao"}), {13, "pTotalBonificacao"}},
        {Cels(10, {"pDesconto"}) + Cels(11, {"pDesconto"}), {13, "pTotalDesconto"}},
        {Cels(10, {"pMulta"}) + Cels(11, {"pMulta"}), {13, "pTotalMulta"}},
        {Cels(10, {"pJuros"}) + Cels(11, {"pJuros"}), {13, "pTotalJuros"}}}},
      // With owner totals (pOpcao "1", sorted by owner) before the grand
      // total.
      {"PartySummary",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pOrdenar", "1"},
          {"pOpcao", "1"}}),
       Pares(8, 9, F::GrupoAntesDoGeral,
             {{"pVLAluguel", "pTotalVLAluguel"}, {"pTaxaADM", "pTotalTaxaADM"}, {"pVlDescontos", "pTotalDescontos"},
              {"pVlAcrescimos", "pTotalAcrescimos"}, {"pVLLiquido", "pTotalVLLiquido"}}) +
           Pares(8, 9, F::Geral,
                 {{"pVLAluguel", "pTotalVLAluguel"}, {"pTaxaADM", "pTotalTaxaADM"},
                  {"pVlDescontos", "pTotalDescontos"}, {"pVlAcrescimos", "pTotalAcrescimos"},
                  {"pVLLiquido", "pTotalVLLiquido"}})},
      {"PayoutList",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       Pares(11, 12, F::GrupoAntesDoGeral,
             {{"pProvisao", "pTotalProvisao"}, {"pVlrPago", "pTotalVlrPago"}, {"pTaxaADM", "pTotalTaxaADM"},
              {"pJuros", "pTotalJuros"}, {"pDescontos", "pTotalDescontos"}}) +
           Pares(11, 12, F::Geral,
                 {{"pProvisao", "pTotalProvisao"}, {"pVlrPago", "pTotalVlrPago"}, {"pTaxaADM", "pTotalTaxaADM"},
                  {"pJuros", "pTotalJuros"}, {"pDescontos", "pTotalDescontos"}})},
      {"PlannedPostings",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       {{{{10, "pValoTotalResumo", "pOperacaoResumo"}}, {11, "pValorTotalEventos"}},
        {{{13, "pValoTotalResumo", "pOperacaoResumo"}}, {14, "pValorTotalEventos"}}}},
      // With owner subtotals before the grand total.
      {"PropertyTaxAudit",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pOrdenar", "1"},
          {"pTotalizar", "1"}}),
       Pares(8, 10, F::GrupoAntesDoGeral,
             {{"R6", "pTotalVlrOriginal"}, {"R7", "pTotalVlrInquilino"}, {"R8", "pTotalVlrRepasse"}}) +
           Pares(8, 10, F::Geral, {{"R6", "pTotalVlrOriginal"}, {"R7", "pTotalVlrInquilino"}, {"R8", "pTotalVlrRepasse"}})},
      {"RentsDue",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"},
          {"pDataBase", "15/09/2026"}, {"pTipoCalculo", "0"}, {"pSomenteAberto", "0"}, {"pMostraFiadores", "0"},
          {"pCalcularJuros", "0"}, {"pTotalizaDia", "1"}, {"pOrdenar", "1"}}),
       Pares(8, 10, F::Grupo,
             {{"pVlrCBonificao", "pTotalCBonificao"}, {"pVlrSBonificao", "pTotalSBonificao"},
              {"pVlrAtualizado", "pTotalAtualizado"}}) +
           Pares(8, 11, F::Geral,
                 {{"pVlrCBonificao", "pTotalCBonificao"}, {"pVlrSBonificao", "pTotalSBonificao"},
                  {"pVlrAtualizado", "pTotalAtualizado"}})},
      {"RentsOwed",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"},
          {"pSomenteGarantidos", "0"}, {"pSomenteAberto", "0"}, {"pSomenteRecebidos", "0"}, {"pOrdenar", "1"}}),
       Pares(8, 9, F::Grupo, {{"pValorRepasse", "pTotalDia"}, {"pTaxaADM", "pTotalDiaTxADM"}}) +
           Pares(8, 11, F::Geral, {{"pValorRepasse", "pTotal"}, {"pTaxaADM", "pTotalTxADM"}})},
      // A stored receipt's amount (the block after its cells) is the signed
      // sum of its tenant entries.
      {"TenantVoucherList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pTipoRel", "1"},
          {"pOrdenar", "1"}}),
       {{kDuasCelulas, {11, "pValorSBonif"}},
        {{{14, "pTotalizadoVlrEv"}}, {14, "pTotalizadoVlrEv"}, F::Resumo, 13},
        {kDuasCelulas, {14, "pTotalizadoVlrEv"}, F::GeralDoBloco, 13, 1}}},
      {"VoucherRegister",
       P({{"pDtreferencia", "01/01/2026"}, {"pDtreferencia_1", "31/12/2026"}, {"pTipoRelatorio", "1"}}),
       Pares(8, 9, F::Grupo,
             {{"pVlrNominal", "pNominal1"}, {"pVlrMulta", "pMulta1"}, {"pVlrJuros", "pJuros1"},
              {"pVlrTarifas", "pTarifas1"}, {"pVlrDesc", "pDesc1"}, {"pVlrPago", "pPago1"}}) +
           Pares(8, 10, F::Grupo,
                 {{"pVlrNominal", "pNominal2"}, {"pVlrMulta", "pMulta2"}, {"pVlrJuros", "pJuros2"},
                  {"pVlrTarifas", "pTarifas2"}, {"pVlrDesc", "pDesc2"}, {"pVlrPago", "pPago2"}}) +
           Pares(8, 11, F::Geral,
                 {{"pVlrNominal", "pNominal3"}, {"pVlrMulta", "pMulta3"}, {"pVlrJuros", "pJuros3"},
                  {"pVlrTarifas", "pTarifas3"}, {"pVlrDesc", "pDesc3"}, {"pVlrPago", "pPago3"}})},
      {"WrittenChecks",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       Pares(10, 11, F::GrupoAntesDoGeral, {{"pValor", "pValorTotal"}}) +
           Pares(10, 11, F::Geral, {{"pValor", "pValorTotal"}})},
  };
  return tabela;
}

// One comparison that failed: where, what was printed and what the lines
// hold.
struct Desvio {
  std::string onde;
  int64_t impresso, somado;
};

std::string Descrever(const Soma& s) {
  std::string linhas;
  for (const Celula& c : s.linhas) linhas += (linhas.empty() ? "" : " + ") + Nome(c);
  return linhas + " → " + (s.total.secao == 0 ? "final " + s.total.valor : Nome(s.total));
}

// Dotted classification code: digits and dots, starting with a digit.
bool EhCodigo(const std::string& t) {
  if (t.empty() || t.front() < '0' || t.front() > '9') return false;
  for (char c : t)
    if (!(c == '.' || (c >= '0' && c <= '9'))) return false;
  return true;
}

// What checking one soma found: the totals that do not add up, how many
// totals were compared, and a line cell that entered a comparison with a
// value other than 0 (the one the control alters).
struct Conferencia {
  std::vector<Desvio> desvios;
  int comparacoes = 0;
  std::optional<std::pair<size_t, Celula>> linhaUsada;
};

// Checks one soma on the printed sections of a run (its final values read
// from the run).
Conferencia Conferir(const Soma& s, const nlohmann::json& secoes, const ReportRun& run,
                     const std::string& entregavel) {
  const std::string onde = entregavel + " " + Descrever(s);
  Conferencia out;
  auto ehLinha = [&](const nlohmann::json& sec) {
    const int n = sec.value("section", -1);
    for (const Celula& c : s.linhas)
      if (c.secao == n) return true;
    return false;
  };
  // The line's value; a cell of it that reads other than 0 is kept for the
  // control.
  auto valorLinha = [&](size_t i) {
    int64_t v = 0;
    const int n = secoes[i].value("section", -1);
    for (const Celula& c : s.linhas) {
      if (c.secao != n) continue;
      const int64_t lido = Ler(secoes[i], c, onde);
      if (lido != 0 && !out.linhaUsada) out.linhaUsada = {i, c};
      v += lido;
    }
    return v;
  };
  auto comparar = [&](int64_t impresso, int64_t somado, const std::string& qual) {
    ++out.comparacoes;
    if (impresso != somado) out.desvios.push_back({onde + " (" + qual + ")", impresso, somado});
  };
  const int T = s.total.secao;
  std::vector<size_t> totais;
  for (size_t i = 0; i < secoes.size(); ++i)
    if (secoes[i].value("section", -1) == T) totais.push_back(i);

  switch (s.fecho) {
    case Fecho::Grupo:
    case Fecho::GrupoAntesDoGeral: {
      const size_t fim = s.fecho == Fecho::Grupo || totais.empty() ? totais.size() : totais.size() - 1;
      size_t inicio = 0;
      for (size_t k = 0; k < fim; ++k) {
        int64_t soma = 0;
        for (size_t i = inicio; i < totais[k]; ++i)
          if (ehLinha(secoes[i])) soma += valorLinha(i);
        comparar(Ler(secoes[totais[k]], s.total, onde), soma, std::to_string(k + 1) + "º total");
        inicio = totais[k] + 1;
      }
      break;
    }
    case Fecho::Geral: {
      const size_t ultimo = T == 0 || totais.empty() ? secoes.size() : totais.back();
      int64_t soma = 0;
      for (size_t i = 0; i < secoes.size(); ++i)
        if (ehLinha(secoes[i]) && i != ultimo) soma += valorLinha(i);
      if (T == 0) {
        const std::optional<int64_t> v = Quantia(run.Final(s.total.valor));
        if (!v) ADD_FAILURE() << onde << ": final " << s.total.valor << " '" << run.Final(s.total.valor) << "'";
        comparar(v.value_or(0), soma, "total geral");
      } else if (totais.empty()) {
        ADD_FAILURE() << onde << ": o total geral não foi impresso";
      } else {
        comparar(Ler(secoes[totais.back()], s.total, onde), soma, "total geral");
      }
      break;
    }
    case Fecho::Resumo:
    case Fecho::GeralDoBloco: {
      // Blocks: from each print of `bloco` to the next (or the end).
      std::vector<size_t> aberturas;
      for (size_t i = 0; i < secoes.size(); ++i)
        if (secoes[i].value("section", -1) == s.bloco) aberturas.push_back(i);
      if (aberturas.empty()) ADD_FAILURE() << onde << ": nenhum bloco " << s.bloco << " impresso";
      for (size_t b = 0; b < aberturas.size(); ++b) {
        if (s.fecho == Fecho::GeralDoBloco && int(b) + 1 != s.ordemBloco) continue;
        const size_t fimBloco = b + 1 < aberturas.size() ? aberturas[b + 1] : secoes.size();
        std::vector<size_t> doBloco;
        for (size_t t : totais)
          if (t > aberturas[b] && t < fimBloco) doBloco.push_back(t);
        if (doBloco.empty()) {
          ADD_FAILURE() << onde << ": o bloco " << b + 1 << " não tem total";
          continue;
        }
        int64_t soma = 0;
        if (s.fecho == Fecho::Resumo) {
          for (size_t k = 0; k + 1 < doBloco.size(); ++k) soma += valorLinha(doBloco[k]);
        } else {
          for (size_t i = 0; i < secoes.size(); ++i)
            if (ehLinha(secoes[i]) && i != doBloco.back()) soma += valorLinha(i);
        }
        comparar(Ler(secoes[doBloco.back()], s.total, onde), soma, "bloco " + std::to_string(b + 1));
      }
      break;
    }
    case Fecho::Arvore: {
      struct No {
        std::string codigo;
        size_t indice;
      };
      std::vector<No> nos;
      for (size_t i = 0; i < secoes.size(); ++i) {
        const int n = secoes[i].value("section", -1);
        if (n == s.bloco) break;
        if (n != T) continue;
        const std::string codigo = Campo(secoes[i], s.chave);
        if (EhCodigo(codigo)) nos.push_back({codigo, i});
      }
      for (const No& pai : nos) {
        int64_t soma = 0;
        int filhos = 0;
        for (const No& filho : nos)
          if (filho.codigo.size() > pai.codigo.size() + 1 &&
              filho.codigo.compare(0, pai.codigo.size() + 1, pai.codigo + ".") == 0 &&
              filho.codigo.find('.', pai.codigo.size() + 1) == std::string::npos) {
            soma += valorLinha(filho.indice);
            ++filhos;
          }
        if (filhos > 0) comparar(Ler(secoes[pai.indice], s.total, onde), soma, "grupo " + pai.codigo);
      }
      break;
    }
  }
  return out;
}

void Relatar(const std::vector<Desvio>& desvios) {
  // The first few tell the fault; the count tells its reach.
  for (size_t i = 0; i < desvios.size() && i < 3; ++i)
    ADD_FAILURE() << desvios[i].onde << ": impresso " << TextoQuantia(desvios[i].impresso) << ", as linhas somam "
                  << TextoQuantia(desvios[i].somado);
  if (desvios.size() > 3) ADD_FAILURE() << desvios.size() << " totais não somam suas linhas";
}

// The printed sections with one line cell read 1,00 further from zero: the
// text is rewritten with the same sign, so a sign cell beside it still
// applies.
nlohmann::json ComUmaLinhaAlterada(const nlohmann::json& secoes, size_t indice, const Celula& c) {
  nlohmann::json alteradas = secoes;
  nlohmann::json& sec = alteradas[indice];
  const int64_t v = Quantia(Campo(sec, c.valor)).value_or(0);
  const std::string texto = TextoQuantia(v < 0 ? v - 1000000 : v + 1000000);
  if (rrtest::Has(sec, c.valor))
    sec["values"][c.valor] = texto;
  else
    sec["data"][c.valor] = texto;
  return alteradas;
}

bool operator==(const Desvio& a, const Desvio& b) {
  return a.onde == b.onde && a.impresso == b.impresso && a.somado == b.somado;
}

// The demo's settlements carry no discount and the owners' no interest: a
// column of zeros adds up whatever the report does. Every fifth title's
// settlements get both, so those columns hold amounts to add.
constexpr const char* kDescontosEJuros =
    "UPDATE TITULOSBAIXA SET VLRDESCONTO = COALESCE(VLRDESCONTO, 0) + 4.25, VLRJUROS = COALESCE(VLRJUROS, 0) + 2.15 "
    "WHERE MOD(CODIGOTITULO, 5) = 0;\n";

class LinhasSomam : public testing::TestWithParam<LinhaA> {};

// Each soma is checked on the printed document, and then, as its control,
// on the same document with one of the lines it added altered: a soma that
// compared no total, or only totals of lines that all read 0, or whose
// comparison does not notice the altered line, proves nothing and fails.
TEST_P(LinhasSomam, EachTotalIsTheSumOfItsLines) {
  const LinhaA& linha = GetParam();
  if (linha.somas.empty()) GTEST_SKIP() << linha.entregavel << ": " << linha.porque;
  const DemoTestDatabase demo(kEscala, kDescontosEJuros);
  const ReportRun run = rrtest::RunDeliverable(linha.entregavel, demo.Path(), linha.params, Host);
  ASSERT_TRUE(run.Ok()) << run.ErrorClass() << " " << run.ErrorParam() << " " << run.ErrorMessage();
  ASSERT_FALSE(run.AllSections().empty()) << linha.entregavel << " não imprimiu nada";
  for (const Soma& s : linha.somas) {
    // Every named section printed: a soma over sections that never print
    // holds nothing.
    for (const Celula& c : s.linhas)
      EXPECT_FALSE(run.Sections(c.secao).empty()) << linha.entregavel << ": nenhuma seção " << c.secao;
    const Conferencia feita = Conferir(s, run.AllSections(), run, linha.entregavel);
    Relatar(feita.desvios);
    if (feita.comparacoes == 0 || !feita.linhaUsada) {
      ADD_FAILURE() << linha.entregavel << " " << Descrever(s) << ": " << feita.comparacoes
                    << " totais comparados, nenhum com uma linha diferente de 0";
      continue;
    }
    const auto& [indice, celula] = *feita.linhaUsada;
    const Conferencia controle =
        Conferir(s, ComUmaLinhaAlterada(run.AllSections(), indice, celula), run, linha.entregavel);
    EXPECT_FALSE(controle.desvios == feita.desvios)
        << linha.entregavel << " " << Descrever(s) << ": a linha " << indice << " (" << Nome(celula)
        << ") alterada em 1,00 não mudou a comparação";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryListing, LinhasSomam, testing::ValuesIn(TabelaA()),
                         [](const testing::TestParamInfo<LinhaA>& info) { return info.param.entregavel; });

// ------------------------------------------------------------ rule B: stored amounts

// A script that changes what a row counts: the comparison must hold after
// it as well, and the document must change (the control proves the row
// reads what the script touched).
struct Controle {
  const char* nome;
  const char* sql;
};

struct LinhaB {
  std::string entregavel;
  // A range that holds all the demo's activity of the office.
  Params params;
  // The printed total: the last print of its section, or a final value
  // (section 0).
  Celula total;
  // The same flow summed from the stored rows.
  std::string sql;
  std::vector<Controle> controles;
  // When set, the total is the last print of its section whose field
  // `chave` reads `valorChave` (a row of a tree), not its last print.
  std::string chave = {};
  std::string valorChave = {};
};

void PrintTo(const LinhaB& l, std::ostream* os) { *os << l.entregavel << "_" << l.total.valor; }

// The live tenant (2) or owner (1) titles of the office's receipts.
#define TITULOS_VIVOS(tipo)                                                                              \
  "FROM TITULOSBAIXA B JOIN TITULOS T ON T.CODIGOESCRIT = B.CODIGOESCRIT AND T.CODIGOTITULO = B.CODIGOTITULO " \
  "WHERE B.CODIGOESCRIT = 1 AND COALESCE(T.SITUACAO, 0) <> 4 AND B.DTPAGAMENTO BETWEEN '2026-01-01' AND '2026-12-31' " \
  "AND EXISTS (SELECT 1 FROM RECIBOTITULOS RT WHERE RT.CODIGOESCRIT = T.CODIGOESCRIT "                 \
  "AND RT.CODIGOTITULO = T.CODIGOTITULO AND RT.CODIGOPESSOAFIN = T.CODIGOPESSOAFIN AND RT.TIPOPESSOA = " #tipo ")"

// One settlement of a live title of the side, paid in 2026 and alone on its
// title, split in two parts on the same day: nothing more was paid, one
// line more is printed.
#define DIVIDIR_BAIXA(tipo)                                                                                     \
  "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, "   \
  "VLRMULTA, VLRJUROS, VLRDESCONTO, VLRBONIFICADO, VLRTARIFAS, OBSERVACAO) "                                     \
  "SELECT B.CODIGOESCRIT, B.CODIGOTITULO, B.CODIGOTITULOBAIXA + 100, B.DTPAGAMENTO, "                            \
  "B.VLRNOMINAL - CAST(B.VLRNOMINAL / 2 AS NUMERIC(18,2)), B.VLRPAGO - CAST(B.VLRPAGO / 2 AS NUMERIC(18,2)), "   \
  "0, 0, 0, 0, 0, 'Segunda parte' FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = 1 AND B.CODIGOTITULO = "            \
  "(SELECT MIN(B.CODIGOTITULO) " TITULOS_VIVOS(tipo) " AND COALESCE(B.VLRMULTA, 0) + COALESCE(B.VLRJUROS, 0) "  \
  "+ COALESCE(B.VLRDESCONTO, 0) + COALESCE(B.VLRBONIFICADO, 0) = 0 AND (SELECT COUNT(*) FROM TITULOSBAIXA B3 "     \
  "WHERE B3.CODIGOESCRIT = B.CODIGOESCRIT AND B3.CODIGOTITULO = B.CODIGOTITULO) = 1);\n"                         \
  "UPDATE TITULOSBAIXA B SET B.VLRNOMINAL = CAST(B.VLRNOMINAL / 2 AS NUMERIC(18,2)), "                           \
  "B.VLRPAGO = CAST(B.VLRPAGO / 2 AS NUMERIC(18,2)) WHERE B.CODIGOESCRIT = 1 AND EXISTS (SELECT 1 FROM "         \
  "TITULOSBAIXA P WHERE P.CODIGOESCRIT = B.CODIGOESCRIT AND P.CODIGOTITULO = B.CODIGOTITULO "                    \
  "AND P.CODIGOTITULOBAIXA = B.CODIGOTITULOBAIXA + 100 AND P.OBSERVACAO = 'Segunda parte');\n"

// A further settlement of 123,45 on the first live title of the side that
// was settled in 2026.
#define MAIS_UMA_BAIXA(tipo)                                                                                  \
  "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, " \
  "VLRMULTA, VLRJUROS, VLRDESCONTO, VLRBONIFICADO, VLRTARIFAS, OBSERVACAO) "                                   \
  "SELECT 1, MIN(B.CODIGOTITULO), 900, '2026-06-30', 123.45, 123.45, 0, 0, 0, 0, 0, 'Complemento' "            \
  TITULOS_VIVOS(tipo) ";\n"

// The same settlement on a title whose rest it does not pass (an
// overpayment settles the title only, and moves nothing owed).
#define MAIS_UMA_BAIXA_NO_RESTO(tipo)                                                                         \
  "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, " \
  "VLRMULTA, VLRJUROS, VLRDESCONTO, VLRBONIFICADO, VLRTARIFAS, OBSERVACAO) "                                   \
  "SELECT 1, MIN(B.CODIGOTITULO), 900, '2026-06-30', 123.45, 123.45, 0, 0, 0, 0, 0, 'Complemento' "            \
  TITULOS_VIVOS(tipo) " AND (SELECT IIF(COUNT(*) = COUNT(O.VLRNOMINAL), T.VLR - SUM(O.VLRNOMINAL), 0) "               \
  "FROM TITULOSBAIXA O WHERE O.CODIGOESCRIT = T.CODIGOESCRIT AND O.CODIGOTITULO = T.CODIGOTITULO) >= 123.45;\n"

// A refund of 77,70 (sign -1) on the side's first receipt of March 2026.
#define ESTORNO_NO_RECIBO(tipo)                                                                                \
  "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, "      \
  "OPERACAO, VLRLANC, OBSERVACAO) SELECT FIRST 1 E.CODIGOESCRIT, E.CODIGORECIBO, 5000, E.CODIGOEVENTO, "         \
  "E.CODIGOPESSOAFIN, E.TIPOPESSOA, -1, 77.70, 'Devolução' FROM RECIBOEVENTO E JOIN RECIBO R "                  \
  "ON R.CODIGOESCRIT = E.CODIGOESCRIT AND R.CODIGORECIBO = E.CODIGORECIBO WHERE E.CODIGOESCRIT = 1 "            \
  "AND E.TIPOPESSOA = " #tipo " AND R.DTREFERENCIA = '2026-03-01' ORDER BY E.CODIGORECIBO, E.SEQ;\n"

// The signed entries of the side on the office's receipts of 2026.
#define LANCAMENTOS(tipo)                                                                                     \
  "SELECT SUM(E.VLRLANC * E.OPERACAO) FROM RECIBOEVENTO E JOIN RECIBO R ON R.CODIGOESCRIT = E.CODIGOESCRIT "  \
  "AND R.CODIGORECIBO = E.CODIGORECIBO WHERE E.CODIGOESCRIT = 1 AND E.TIPOPESSOA = " #tipo                   \
  " AND R.DTREFERENCIA BETWEEN '2026-01-01' AND '2026-12-31'"

// The first live title of the side without any settlement, on an office
// receipt of 2026 due in 2026, settled in full on 30/06/2026: what it
// closes enters every flow of settlements and leaves what is owed.
#define QUITAR_EM_ABERTO(tipo)                                                                                  \
  "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, "   \
  "VLRMULTA, VLRJUROS, VLRDESCONTO, VLRBONIFICADO, VLRTARIFAS, OBSERVACAO) "                                     \
  "SELECT FIRST 1 T.CODIGOESCRIT, T.CODIGOTITULO, 1, '2026-06-30', T.VLR, T.VLR, 0, 0, 0, 0, 0, 'Quitação' "     \
  "FROM TITULOS T JOIN RECIBOTITULOS RT ON RT.CODIGOESCRIT = T.CODIGOESCRIT AND RT.CODIGOTITULO = T.CODIGOTITULO " \
  "JOIN RECIBO R ON R.CODIGOESCRIT = RT.CODIGOESCRIT AND R.CODIGORECIBO = RT.CODIGORECIBO "                      \
  "WHERE T.CODIGOESCRIT = 1 AND COALESCE(T.SITUACAO, 0) <> 4 AND T.VLR > 0 AND RT.TIPOPESSOA = " #tipo           \
  " AND R.DTREFERENCIA BETWEEN '2026-01-01' AND '2026-12-31' AND R.DTVENCIMENTO BETWEEN '2026-01-01' "            \
  "AND '2026-12-31' AND NOT EXISTS (SELECT 1 FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT "          \
  "AND B.CODIGOTITULO = T.CODIGOTITULO) ORDER BY T.CODIGOTITULO;\n"

// What of each live receipt title of the side (of every office) was
// settled from 2025 on, in nominal amounts and never more than the title:
// the settled part and the title's value per receipt, person and side.
#define PARTES_LIQUIDADAS                                                                                        \
  "(SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOPESSOAFIN, RT.TIPOPESSOA, SUM(T.VLR) AS DEVIDO, "           \
  "SUM(MINVALUE(T.VLR, (SELECT SUM(B.VLRNOMINAL) FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT "     \
  "AND B.CODIGOTITULO = T.CODIGOTITULO AND B.DTPAGAMENTO BETWEEN '2025-01-01' AND '2026-12-31'))) AS PAGO "       \
  "FROM RECIBOTITULOS RT JOIN TITULOS T ON T.CODIGOESCRIT = RT.CODIGOESCRIT AND T.CODIGOTITULO = RT.CODIGOTITULO " \
  "WHERE COALESCE(T.SITUACAO, 0) <> 4 AND EXISTS (SELECT 1 FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = "           \
  "T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO AND B.DTPAGAMENTO BETWEEN '2025-01-01' AND '2026-12-31') " \
  "GROUP BY RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOPESSOAFIN, RT.TIPOPESSOA)"

const std::vector<LinhaB>& TabelaB() {
  static const std::vector<LinhaB> tabela = {
      // What tenants paid: each settlement of a live tenant title, for what
      // it took.
      {"CollectionList",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"},
          {"pExibirRepasse", "1"}}),
       {10, "pTotalRecebimento"},
       "SELECT SUM(B.VLRPAGO) " TITULOS_VIVOS(2),
       {{"baixa dividida", DIVIDIR_BAIXA(2)}, {"mais uma baixa", MAIS_UMA_BAIXA(2)}}},
      // The rent of the receipts the settlements paid: a receipt paid in
      // parts counts its rent once over the parts, never whole per part.
      {"CollectionList",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"},
          {"pExibirRepasse", "1"}}),
       {10, "pTotalVlrAluguel"},
       "SELECT SUM(R.VLRALUGUEL * MINVALUE(S.PAGO, S.DEVIDO) / S.DEVIDO) FROM RECIBO R JOIN ("
       "SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, SUM(T.VLR) AS DEVIDO, SUM((SELECT SUM(COALESCE(B.VLRNOMINAL, 0)) "
       "FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO "
       "AND B.DTPAGAMENTO BETWEEN '2026-01-01' AND '2026-12-31')) AS PAGO "
       "FROM RECIBOTITULOS RT JOIN TITULOS T ON T.CODIGOESCRIT = RT.CODIGOESCRIT AND T.CODIGOTITULO = RT.CODIGOTITULO "
       "AND T.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN WHERE RT.CODIGOESCRIT = 1 AND RT.TIPOPESSOA = 2 "
       "AND COALESCE(T.SITUACAO, 0) <> 4 GROUP BY RT.CODIGOESCRIT, RT.CODIGORECIBO) S "
       "ON S.CODIGOESCRIT = R.CODIGOESCRIT AND S.CODIGORECIBO = R.CODIGORECIBO WHERE S.PAGO > 0",
       {{"baixa dividida", DIVIDIR_BAIXA(2)}}},
      // The transfer of the receipts the settlements paid (what the owners'
      // live titles of the receipt were paid): a receipt paid in parts
      // counts it once over the parts, never whole per part.
      {"CollectionList",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"},
          {"pExibirRepasse", "1"}}),
       {10, "pTotalRepasse"},
       "SELECT SUM(CAST(P.REPASSE * MINVALUE(S.PAGO, S.DEVIDO) / S.DEVIDO AS NUMERIC(18, 2))) FROM ("
       "SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, SUM(T.VLR) AS DEVIDO, SUM((SELECT SUM(COALESCE(B.VLRNOMINAL, 0)) "
       "FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO "
       "AND B.DTPAGAMENTO BETWEEN '2026-01-01' AND '2026-12-31')) AS PAGO "
       "FROM RECIBOTITULOS RT JOIN TITULOS T ON T.CODIGOESCRIT = RT.CODIGOESCRIT AND T.CODIGOTITULO = RT.CODIGOTITULO "
       "AND T.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN WHERE RT.CODIGOESCRIT = 1 AND RT.TIPOPESSOA = 2 "
       "AND COALESCE(T.SITUACAO, 0) <> 4 GROUP BY RT.CODIGOESCRIT, RT.CODIGORECIBO) S JOIN ("
       "SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, SUM(B.VLRPAGO) AS REPASSE FROM RECIBOTITULOS RT "
       "JOIN TITULOS T ON T.CODIGOESCRIT = RT.CODIGOESCRIT AND T.CODIGOTITULO = RT.CODIGOTITULO "
       "JOIN TITULOSBAIXA B ON B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO "
       "WHERE RT.CODIGOESCRIT = 1 AND RT.TIPOPESSOA = 1 AND COALESCE(T.SITUACAO, 0) <> 4 "
       "GROUP BY RT.CODIGOESCRIT, RT.CODIGORECIBO) P "
       "ON P.CODIGOESCRIT = S.CODIGOESCRIT AND P.CODIGORECIBO = S.CODIGORECIBO WHERE S.PAGO > 0",
       {{"baixa dividida", DIVIDIR_BAIXA(2)}}},
      // What owners were paid: each settlement of a live owner title, a
      // deficit (a credit title, sign +1) against the payouts.
      {"PayoutList",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       {12, "pTotalVlrPago"},
       "SELECT SUM(-B.VLRPAGO * T.OPERACAO) " TITULOS_VIVOS(1),
       {{"baixa dividida", DIVIDIR_BAIXA(1)}, {"mais uma baixa", MAIS_UMA_BAIXA(1)}}},
      // The owner entries of the office's receipts of the months, signed.
      {"OwnerVoucherList",
       P({{"pCodigoEscrit", "1"}, {"pDataCompetencia", "01/01/2026"}, {"pDataCompetenciaFinal", "31/12/2026"},
          {"pTipoRel", "1"}, {"pOrdenar", "1"}}),
       {16, "pTotalizadoVlrEv"}, LANCAMENTOS(1), {{"devolução ao proprietário", ESTORNO_NO_RECIBO(1)}}},
      {"TenantVoucherList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pTipoRel", "1"},
          {"pOrdenar", "1"}}),
       {14, "pTotalizadoVlrEv"}, LANCAMENTOS(2), {{"devolução ao inquilino", ESTORNO_NO_RECIBO(2)}}},
      {"PartySummary",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       {9, "pTotalVLLiquido"}, LANCAMENTOS(1), {{"devolução ao proprietário", ESTORNO_NO_RECIBO(1)}}},
      {"RentsOwed",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"},
          {"pSomenteGarantidos", "0"}, {"pSomenteAberto", "0"}, {"pSomenteRecebidos", "0"}, {"pOrdenar", "1"}}),
       {11, "pTotal"}, LANCAMENTOS(1), {{"devolução ao proprietário", ESTORNO_NO_RECIBO(1)}}},
      // Cheques by emission date.
      {"WrittenChecks",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}, {"pOrdenar", "1"}}),
       {11, "pValorTotal"},
       "SELECT SUM(C.VALOR) FROM DORALCHEQUE C WHERE C.CODIGOESCRIT = 1 AND C.DATAEMISSAO BETWEEN '2026-01-01' AND '2026-12-31'",
       {}},
      // Invoices by emission date, of every office (the layout's own query).
      {"InvoiceRegister", P({{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"}}), {0, "R1"},
       "SELECT SUM(N.VALORBRUTO) FROM NOTAFISCAL N WHERE N.DATAEMISSAO BETWEEN '2026-01-01' AND '2026-12-31'",
       {{"mais uma nota",
         "INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, CODIGOPESSOAFIN, "
         "VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO) SELECT FIRST 1 N.CODIGOESCRIT, 99001, N.SERIE, 99001, '2026-07-01', "
         "N.CODIGOPESSOAFIN, 321.09, 0, 321.09 FROM NOTAFISCAL N ORDER BY N.CODIGOESCRIT, N.CODIGONOTAFISCAL;\n"}}},
      // The revenues (group "1" of the tree) received from tenants: each
      // signed tenant entry of a revenue event, for the part of its
      // receipt's titles of the tenant settled in the range (cents rounded
      // per entry).
      {"CashBasisSummary",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2025"}, {"pDataFinal", "31/12/2026"}, {"pTipoPessoa", "0"},
          {"pExibirNomeProprietario", "0"}, {"pZerados", "0"}, {"pAnaliticoSintetico", "0"}}),
       {9, "pValorColuna1"},
       "SELECT SUM(CAST(RE.VLRLANC * RE.OPERACAO * S.PAGO / S.DEVIDO AS NUMERIC(18,2))) FROM RECIBOEVENTO RE "
       "JOIN EVENTO E ON E.CODIGOEVENTO = RE.CODIGOEVENTO JOIN " PARTES_LIQUIDADAS " S "
       "ON S.CODIGOESCRIT = RE.CODIGOESCRIT AND S.CODIGORECIBO = RE.CODIGORECIBO "
       "AND S.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN AND S.TIPOPESSOA = RE.TIPOPESSOA "
       "WHERE RE.CODIGOESCRIT = 1 AND RE.TIPOPESSOA = 2 AND E.INQUILINO <> 0 AND E.TIPOCLASSIFICACAO <> 1 "
       "AND E.CLASSIFICACAO STARTING WITH '1.'",
       {{"devolução ao inquilino", ESTORNO_NO_RECIBO(2)}, {"título quitado", QUITAR_EM_ABERTO(2)}},
       "pClassificacao", "1"},
      // The rent received: the tenant titles' value settled in the range,
      // every office: a title counts once whatever the owners and lease
      // versions of its property. The owners' payout titles settled in the
      // same range are money paid out, not rent.
      {"LedgerSummary", P({{"pDtreferencia", "01/01/2025"}, {"pDtreferencia_1", "31/12/2026"}}), {9, "pTVlrAluguel"},
       "SELECT SUM(S.PAGO) FROM " PARTES_LIQUIDADAS " S WHERE S.TIPOPESSOA = 2",
       {{"título quitado", QUITAR_EM_ABERTO(2)}, {"mais uma baixa", MAIS_UMA_BAIXA_NO_RESTO(2)}}},
      // What was paid on the credit titles of the receipts of 2026, every
      // office, each settlement once.
      {"VoucherRegister",
       P({{"pDtreferencia", "01/01/2026"}, {"pDtreferencia_1", "31/12/2026"}, {"pTipoRelatorio", "1"}}),
       {11, "pPago3"},
       "SELECT SUM(B.VLRPAGO) FROM TITULOSBAIXA B JOIN TITULOS T ON T.CODIGOESCRIT = B.CODIGOESCRIT "
       "AND T.CODIGOTITULO = B.CODIGOTITULO WHERE T.OPERACAO = 1 AND COALESCE(T.SITUACAO, 0) <> 4 "
       "AND EXISTS (SELECT 1 FROM RECIBOTITULOS RT JOIN RECIBO R ON R.CODIGOESCRIT = RT.CODIGOESCRIT "
       "AND R.CODIGORECIBO = RT.CODIGORECIBO WHERE RT.CODIGOESCRIT = T.CODIGOESCRIT "
       "AND RT.CODIGOTITULO = T.CODIGOTITULO AND R.DTREFERENCIA BETWEEN '2026-01-01' AND '2026-12-31')",
       {{"mais uma baixa", MAIS_UMA_BAIXA(2)}, {"título quitado", QUITAR_EM_ABERTO(2)}}},
      // What is still owed on the office's receipts due in 2026 that carry
      // tenant entries: the fine price less the nominal amounts settled on
      // the receipt's live tenant titles.
      {"RentsDue",
       P({{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/12/2026"},
          {"pDataBase", "15/09/2026"}, {"pTipoCalculo", "0"}, {"pSomenteAberto", "0"}, {"pMostraFiadores", "0"},
          {"pCalcularJuros", "0"}, {"pTotalizaDia", "1"}, {"pOrdenar", "1"}}),
       {11, "pTotalAtualizado"},
       // A title's settlements settle it, never more.
       "SELECT SUM(R.VLRMULTA - COALESCE((SELECT SUM(MINVALUE(T.VLR, (SELECT COALESCE(SUM(B.VLRNOMINAL), 0) "
       "FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO))) "
       "FROM RECIBOTITULOS RT JOIN TITULOS T "
       "ON T.CODIGOESCRIT = RT.CODIGOESCRIT AND T.CODIGOTITULO = RT.CODIGOTITULO WHERE RT.CODIGOESCRIT = R.CODIGOESCRIT "
       "AND RT.CODIGORECIBO = R.CODIGORECIBO AND RT.TIPOPESSOA = 2 AND COALESCE(T.SITUACAO, 0) <> 4), 0)) "
       "FROM RECIBO R WHERE R.CODIGOESCRIT = 1 AND R.DTVENCIMENTO BETWEEN '2026-01-01' AND '2026-12-31' "
       "AND EXISTS (SELECT 1 FROM RECIBOEVENTO E WHERE E.CODIGOESCRIT = R.CODIGOESCRIT "
       "AND E.CODIGORECIBO = R.CODIGORECIBO AND E.TIPOPESSOA = 2)",
       {{"mais uma baixa", MAIS_UMA_BAIXA_NO_RESTO(2)}, {"título quitado", QUITAR_EM_ABERTO(2)}}},
      // The owners' summary closes the list: the signed owner entries of
      // the office's receipts of 2026.
      {"ChargeVoucherList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"},
          {"pDataFiltrar", "0"}, {"pEventos", "1;2"}, {"pOrdem", "2"}}),
       {13, "pTotalEventos"}, LANCAMENTOS(1), {{"devolução ao proprietário", ESTORNO_NO_RECIBO(1)}}},
  };
  return tabela;
}

class SomasGuardadas : public testing::TestWithParam<LinhaB> {
 protected:
  struct Lido {
    int64_t impresso = 0, guardado = 0;
    size_t secoes = 0;
  };
  // Runs the row on the demo after the script and reads both sides.
  std::optional<Lido> Ler(const char* caso, const char* script) {
    const LinhaB& l = GetParam();
    const DemoTestDatabase db(kEscala, script);
    const ReportRun run = rrtest::RunDeliverable(l.entregavel, db.Path(), l.params, Host);
    if (!run.Ok()) {
      ADD_FAILURE() << l.entregavel << " (" << caso << "): " << run.ErrorClass() << " " << run.ErrorMessage();
      return std::nullopt;
    }
    Lido out;
    out.secoes = run.AllSections().size();
    if (l.total.secao == 0) {
      out.impresso = Quantia(run.Final(l.total.valor)).value_or(0);
    } else {
      std::vector<nlohmann::json> totais = run.Sections(l.total.secao);
      if (!l.chave.empty())
        std::erase_if(totais, [&](const nlohmann::json& sec) { return Campo(sec, l.chave) != l.valorChave; });
      if (totais.empty()) {
        ADD_FAILURE() << l.entregavel << " (" << caso << "): o total não foi impresso";
        return std::nullopt;
      }
      out.impresso = ::Ler(totais.back(), l.total, l.entregavel);
    }
    out.guardado = db.Valor(l.sql).Units() * 100;
    return out;
  }
};

TEST_P(SomasGuardadas, GrandTotalIsTheSumOfTheStoredRows) {
  const LinhaB& l = GetParam();
  const std::optional<Lido> demo = Ler("demo", "");
  if (!demo) return;
  // Nothing stored to count matches a total that never printed a value.
  EXPECT_NE(demo->guardado, 0) << l.entregavel << ": a soma guardada é 0 no demo";
  EXPECT_EQ(TextoQuantia(demo->impresso), TextoQuantia(demo->guardado))
      << l.entregavel << ": " << l.total.valor << " impresso contra a soma guardada";
  for (const Controle& c : l.controles) {
    const std::optional<Lido> depois = Ler(c.nome, c.sql);
    if (!depois) continue;
    EXPECT_TRUE(depois->impresso != demo->impresso || depois->secoes != demo->secoes)
        << l.entregavel << ", " << c.nome << ": o controle não mudou o documento";
    EXPECT_EQ(TextoQuantia(depois->impresso), TextoQuantia(depois->guardado))
        << l.entregavel << ", " << c.nome << ": " << l.total.valor << " impresso contra a soma guardada";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFlow, SomasGuardadas, testing::ValuesIn(TabelaB()),
                         [](const testing::TestParamInfo<LinhaB>& info) {
                           return info.param.entregavel + "_" + info.param.total.valor;
                         });

}  // namespace
