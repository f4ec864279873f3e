// Rules every deliverable that prints money or lists entries keeps, checked
// on the demo database for all of them through one table:
//
//  - ranges add up: where the totals are flows over a range of dates or
//    accrual months, April plus May is April to May, to the cent;
//  - a cancelled title changes nothing: a cancelled twin of every live title
//    of March's receipts, in four shapes (settled on the same days, open
//    beside its live re-issue, partly paid, settled on another day and for
//    another amount), and a cancelled first issue coded below every live
//    title print the same document; so does a cancelled sale instalment that
//    has a slip;
//  - an entry and its reversal change nothing: every entry of March's
//    receipts posted again and reversed prints the same document;
//  - a second owner changes nothing: a second active responsible owner on
//    every property that has one prints the same document;
//  - a missing optional parent drops nothing: properties without an
//    address or a type, lease versions without an index and receipts
//    without a lease version still print and count;
//  - fan-outs change nothing: a second address marked for mail of every
//    person and office, a responsible owner's link that ends in the future,
//    an owner's title split in two live titles on one receipt, a receipt
//    without a contract charging a second tenant and a finance slip covering
//    two receivables print the same document;
//  - a settlement stored without a nominal amount settles the rest of its
//    title, and one above the rest settles the rest only: the last
//    settlement of every fully settled title without it, or 25,00 above it,
//    prints the same document;
//  - an open end is open: a lease version's end beyond every range, and a
//    planned posting's end on the range's last day, left empty print the
//    same document, but for the end date (and the term in months) printed;
//  - another office with the same codes changes nothing: office 2 holding a
//    copy of office 1's rows, under the same codes and persons, with money,
//    dates and texts of its own;
//  - another person on the same receipt changes nothing for this person's
//    lines: another owner's title on every receipt of March, settled on
//    another day for another amount;
//  - a link is current until its end has passed, on the row's own date:
//    a link ending in the row's last month (on its first day, or on the 15th
//    while a buyer's link is added) and a former owner's link (an unflagged
//    one whose end has passed, a flagged one without an end) print the same
//    document;
//  - each side its own entries: where a tenant is also an owner of the
//    property, the entries of the side the row does not print change
//    nothing;
//  - a part is a part of its title: a part payment that reaches the rent
//    still prints as a part.
//
// "The same document" is every printed value of every section, names, dates
// and texts included, the final values and the messages. Each rule proves
// it can fail: its control, the same change without the rule's protection
// (the twin not cancelled, the entry without its reversal, the added owner
// the only responsible one, the second address the only one for mail, the
// link ended, the split title not taken from the first, the nominal amount
// left out of a settlement that settles part of its title, the end brought
// into the range, the same rows in office 1, the same settlement for this
// person, the link ended the day before, the former link current, the
// printed side's entries moved, the second tenant or receivable coded
// below, the part settling the whole title), must change the row's
// document in what the rule is about: a control names the texts (the owner
// or address it brings) or the row the fields it must move, and a control
// that moves something else only does not count. A row the control cannot
// reach says why; a change that cannot reach a row by nature is not run on
// it, and the row says why.
//
// Every database of the table starts from the same base: the demo with
// discounts, fines and interest on settlements of March to May and part
// payments across the end of April, so that every compared total has a value.
//
// One row per deliverable and variant (another sort order, an option that
// takes another path, another host module): its workable parameters, what
// its range means, which printed values are its totals, its reference date
// and the side of the entries it prints. A row that cannot meet a rule by its
// nature says why, and the rule is skipped for it with that reason. A new
// deliverable joins through one row; a deliverable of the build without a
// row fails the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "amounts.h"
#include "report_run.h"
#include "testdb.h"

namespace {

using rrtest::Params;
using rrtest::Quantia;
using rrtest::ReportRun;
using rrtest::TextoQuantia;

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

enum class Regra {
  Faixas,
  Cancelado,
  Estorno,
  SegundoProprietario,
  PaiAusente,
  Desdobramento,
  BaixaSemNominal,
  FimEmAberto,
  OutroEscritorio,
  OutraPessoa,
  Vinculo,
  Lado,
  Sobrepago,
  Parte,
};

// The changes the rules that compare two databases make, each its own test.
enum class Caso {
  CanceladoPago,
  CanceladoAberto,
  CanceladoParcial,
  CanceladoOutroDia,
  Estorno,
  SegundoProprietario,
  ImovelSemEndereco,
  ImovelSemTipo,
  VersaoSemIndice,
  ReciboSemVersao,
  SegundoEndereco,
  VinculoFuturo,
  TituloDividido,
  BaixaSemNominal,
  FimEmAberto,
  OutroEscritorio,
  OutraPessoa,
  VinculoNoMes,
  VinculoEncerrado,
  InquilinoProprietario,
  CanceladoAbaixo,
  VendaCancelada,
  Sobrepago,
  ReciboSemContrato,
  BoletoDoisRecebiveis,
  ParcialAteOAluguel,
  LancamentoSemFim,
};

// Why a change cannot reach a row's document: its control changes nothing
// there. Each reason speaks for the changes it names.
struct Motivo {
  std::vector<Caso> casos;
  const char* texto;
};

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
  // The sections whose count the missing-parent rule compares (none named:
  // every section but the page header).
  std::vector<int> linhas = {};
  // The first of the two adjacent months the range is split into, where the
  // demo has rows for them (April and May 2026 unless said).
  int ano = 2026, mes = 4;

  // A variant of a deliverable ("CollectionList/ComRepasse"): other
  // parameters or another host module.
  std::string variante = {};
  engine::TnPerModulo modulo = engine::TnPerModulo::pmLocacao;
  // Changes of a rule the row cannot meet by its nature, and why.
  std::map<Caso, std::string> foraCaso = {};
  // Changes whose control cannot reach the row's document, and why: the
  // rule still runs, and a control that does change the document fails.
  std::map<Caso, std::string> semControle = {};
  // Sections a change may make differ by nature (0: the final values):
  // their totals are compared instead, the rest of the document in full.
  std::map<Caso, std::set<int>> podemDiferir = {};
  // Sections whose detail lines (the entries a slip lists) a change may make
  // differ by nature; their values are compared.
  std::map<Caso, std::set<int>> detalhesPodemDiferir = {};
  // Printed values (by layout parameter, in every section and among the
  // final values) a change may make differ by nature, with why: left out of
  // the comparison and of the control's.
  std::map<Caso, std::set<std::string>> camposPodemDiferir = {};
  // Sections a change moves in full by nature (a total over every person,
  // the other person's amounts included): left out of the comparison and of
  // the control's.
  std::map<Caso, std::set<int>> secoesForaDaComparacao = {};
  // The accrual month ('yyyy-mm-dd', its first day) of the latest receipts
  // or forecast month the row prints: the reference date on which the row
  // judges whether an owner link is current. Empty: the row has no date of
  // its own and judges the links on today.
  std::string referencia = "2026-12-01";
  // The side whose entries the row prints (1 owner, 2 tenant); 0: both.
  int lado = 0;
  // What the row needs in the base beyond the table's own (a path of its
  // options that the demo's data never take), in all its databases.
  std::string preparo = {};
  // The printed values one of which a change's control must move, where
  // the row prints what the rule is about in its own way (in place of the
  // change's texts).
  std::map<Caso, std::set<std::string>> camposDoControle = {};
  // Changes for which the row compares the owner mark "(*)": it counts only
  // the links current on its date.
  std::set<Caso> comMarca = {};
  // A name whose groups a change moves by nature in the row (another
  // office's, in a deliverable that reads every office): left out of the
  // comparison as another person's (SemGruposDe).
  std::map<Caso, std::string> gruposFora = {};

  std::string Nome() const { return variante.empty() ? entregavel : entregavel + "/" + variante; }
  Linha& SemControle(Caso c, const std::string& motivo) {
    semControle[c] = motivo;
    return *this;
  }
  Linha& SemControle(std::initializer_list<Caso> casos, const std::string& motivo) {
    for (Caso c : casos) semControle[c] = motivo;
    return *this;
  }
  Linha& SemControle(std::initializer_list<Motivo> motivos) {
    for (const Motivo& m : motivos)
      for (Caso c : m.casos) semControle[c] = m.texto;
    return *this;
  }
  Linha& Fora(Caso c, const std::string& motivo) {
    foraCaso[c] = motivo;
    return *this;
  }
  Linha& PodemDiferir(Caso c, std::set<int> secoes) {
    podemDiferir[c] = std::move(secoes);
    return *this;
  }
  Linha& DetalhesPodemDiferir(Caso c, std::set<int> secoes) {
    detalhesPodemDiferir[c] = std::move(secoes);
    return *this;
  }
  Linha& CamposPodemDiferir(Caso c, std::set<std::string> campos) {
    camposPodemDiferir[c] = std::move(campos);
    return *this;
  }
  Linha& SecoesForaDaComparacao(Caso c, std::set<int> secoes) {
    secoesForaDaComparacao[c] = std::move(secoes);
    return *this;
  }
  Linha& Fora(std::initializer_list<Motivo> motivos) {
    for (const Motivo& m : motivos)
      for (Caso c : m.casos) foraCaso[c] = m.texto;
    return *this;
  }
  // Only these changes run on the row (none named: all).
  std::set<Caso> casos = {};
  Linha& SoCasos(std::set<Caso> c) {
    casos = std::move(c);
    return *this;
  }
  Linha& Modulo(engine::TnPerModulo m) {
    modulo = m;
    return *this;
  }
  // The same row under another name with some parameters changed.
  Linha Variante(const std::string& nome, const Params& extra) const {
    Linha l = *this;
    l.variante = nome;
    l.params = rrtest::ComExtras(params, extra);
    return l;
  }
};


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

// Why a change's control cannot reach a row: what the deliverable does not
// read or print. Each was checked against the deliverable's statements and
// layout; a control that does reach a row with a reason fails the row.
const Motivo kSemTitulos{{Caso::CanceladoPago, Caso::CanceladoAberto, Caso::CanceladoParcial, Caso::CanceladoOutroDia,
                          Caso::TituloDividido, Caso::BaixaSemNominal},
                         "não lê títulos nem baixas"};
const Motivo kSemNominal{{Caso::BaixaSemNominal},
                         "lê das baixas as datas e os valores pagos, nunca o valor nominal: a parte liquidada do título "
                         "não o alcança"};
const Motivo kSemVigencia{{Caso::FimEmAberto}, "não lê o fim de vigência das versões dos contratos"};
const Motivo kFimSoImpresso{{Caso::FimEmAberto},
                            "lê o fim de vigência da versão só para imprimi-lo (e o prazo que dá), um valor que pode "
                            "diferir: não escolhe versões por ele"};
const Motivo kSoBaixas{{Caso::CanceladoAberto},
                       "dos títulos lê só as baixas: um título nunca baixado não o alcança"};
const Motivo kSoAbertos{{Caso::CanceladoPago, Caso::CanceladoParcial, Caso::CanceladoOutroDia},
                        "lê só títulos de proprietário sem baixa: um gêmeo baixado não o alcança"};
const Motivo kSoDataDaBaixa{
    {Caso::CanceladoPago, Caso::CanceladoAberto, Caso::TituloDividido},
    "dos títulos lê só a data da última baixa: um gêmeo baixado nos mesmos dias, ou nunca, não a move"};
const Motivo kSoInquilinos{{Caso::TituloDividido},
                           "lê só os títulos dos inquilinos: o título dividido é do proprietário"};
const Motivo kPrimeiroTitulo{{Caso::CanceladoPago, Caso::CanceladoAberto, Caso::CanceladoParcial,
                              Caso::CanceladoOutroDia, Caso::TituloDividido},
                             "conta os lançamentos do proprietário uma vez, no seu primeiro título vivo do recibo, e não "
                             "lê baixas: um título a mais, de código maior, não o alcança"};
const Motivo kSemLancamentos{{Caso::Estorno}, "não soma nem lista os lançamentos dos recibos"};
const Motivo kSemEscolha{{Caso::SegundoProprietario, Caso::VinculoFuturo},
                         "não escolhe proprietário pelos vínculos do imóvel: nomeia o do lançamento, ou nenhum"};
const Motivo kSemEnderecoImovel{{Caso::ImovelSemEndereco}, "não imprime o endereço do imóvel"};
const Motivo kSemTipo{{Caso::ImovelSemTipo}, "não imprime o tipo do imóvel"};
const Motivo kSemIndice{{Caso::VersaoSemIndice}, "não imprime o índice de reajuste"};
const Motivo kSemCorrespondencia{{Caso::SegundoEndereco}, "não imprime endereços de correspondência"};

// The lease overviews close with a summary line per property type (section
// 12), so a property without a type moves its contracts to a line of its own.
const std::vector<int> kSemResumoPorTipo = {8, 9, 10, 11, 13};

Params P(std::initializer_list<std::pair<std::string, std::string>> p) { return Params(p); }

// The rows of the deliverables as they are, then their variants.
std::vector<Linha> LinhasDosEntregaveis() {
  using F = Faixa;
  using R = Regra;
  std::vector<Linha> tabela = {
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
       P({{"pCodigoEscrit", "1"}, {"pDataVencimento", "01/01/2026"}, {"pDataVencimentoFinal", "31/12/2030"},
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
      // The demo's office withholds ISS on invoices of May and June.
      {"InvoicePrint",
       P({{"pCodigoEscrit", "1"}, {"pFiltro", "1"}, {"pDataEmissaoInicial", "01/01/2026"},
          {"pDataEmissaoFinal", "31/12/2026"}, {"pQuantItensNota", "10"}}),
       F::Emissao, "pDataEmissaoInicial", "pDataEmissaoFinal",
       Somas(8, {"pValorItem"}) + Somas(9, {"pBaseISS", "pValorISS", "pValorISSRetido"}), {}, {}, 2026, 5},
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
       F::Nenhuma, "", "", {},
       {{R::Faixas, kSemTotais},
        {R::Cancelado, kSemTotais},
        {R::Estorno, kSemTotais},
        {R::SegundoProprietario, "nomeia cada proprietário ativo do imóvel como locador, de propósito"}}},
      {"TenantVoucherList",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pTipoRel", "1"},
          {"pOrdenar", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal",
       Somas(11, {"pValorSBonif", "pValorCBonif", "pValorCMulta"}) + Somas(14, {"pTotalizadoVlrEv"}),
       {}},
      {"TerminationReceipt",
       P({{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}, {"pQntCopia", "1"},
          {"pOrdenar", "1"}, {"pExibirProprietario", "1"}}),
       F::Competencia, "pCompetInicial", "pCompetFinal", Somas(11, {"pTotalEventos"}),
       {{R::SegundoProprietario, "imprime cada proprietário responsável do imóvel, de propósito"}}},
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

// What each deliverable does not read or print, where a change's control
// cannot reach it.
void SemAlcance(std::vector<Linha>& t) {
  auto em = [&](const std::string& entregavel) -> Linha& {
    return *std::find_if(t.begin(), t.end(), [&](const Linha& l) { return l.entregavel == entregavel; });
  };
  // Neither titles nor entries: the contract listings and overviews, the
  // planned and forecast postings, the cheques, invoices and outlet slips.
  for (const char* e : {"EndedLeases", "ExpiringLeases", "LapsedLeases", "LeasesDueRevision", "NewLeases",
                        "RevisedLeases", "OwnerForecastList", "PlannedPostings", "FloatingChargeForecast"})
    em(e).SemControle({kSemTitulos, kSemLancamentos, kSemTipo, kSemIndice, kSemCorrespondencia});
  for (const char* e : {"LeaseOverview", "LeaseTimeline"})
    em(e).SemControle({kSemTitulos, kSemLancamentos, kSemCorrespondencia});
  em("OwnerTenantForecastList").SemControle({kSemTitulos, kSemLancamentos, kSemTipo, kSemCorrespondencia});
  em("FloatingChargeAudit")
      .SemControle({kSemTitulos, kSemLancamentos, kSemTipo, kSemIndice, kSemCorrespondencia})
      .SemControle(Caso::VinculoFuturo, "lista a parte de cada vínculo de proprietário, terminado ou não");
  em("PropertyTaxAudit")
      .SemControle({kSemTitulos, kSemLancamentos, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("ChargeForecastList")
      .SemControle({kSemTitulos, kSemLancamentos, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia});
  for (const char* e : {"InvoicePrint", "InvoiceRegister", "OutletSlipList", "LeaseRanking"})
    em(e).SemControle({kSemTitulos, kSemLancamentos, kSemEscolha, kSemEnderecoImovel, kSemTipo, kSemIndice,
                       kSemCorrespondencia});
  em("CheckPrint").SemControle({kSemTitulos, kSemLancamentos, kSemEscolha, kSemEnderecoImovel, kSemTipo, kSemIndice});
  // A cheque reaches its owner's titles only through the cheque: the twins
  // have none.
  em("WrittenChecks")
      .SemControle({kSemLancamentos, kSemEscolha, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia})
      .SemControle({Caso::CanceladoPago, Caso::CanceladoAberto, Caso::CanceladoParcial, Caso::CanceladoOutroDia},
                   "lista cheques: um título entra só pelo cheque que o paga, e o gêmeo não tem cheque")
      .SemControle(Caso::TituloDividido, "lista cheques pelo valor do cheque: o valor dos títulos não entra");
  em("PropertyCatalog")
      .SemControle({kSemTitulos, kSemLancamentos, kSemEscolha, kSemEnderecoImovel, kSemIndice, kSemCorrespondencia});
  // Entries, no titles.
  for (const char* e : {"ActivitySummary", "BankCreditList", "ChargeRanking"})
    em(e).SemControle({kSemTitulos, kSemEscolha, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("BankSlipPrint").SemControle({kSemTitulos, kSemEscolha, kSemIndice});
  em("ChargeVoucher").SemControle({kSemTitulos, kSemEnderecoImovel, kSemIndice, kSemCorrespondencia});
  em("ChargeVoucherList").SemControle({kSemTitulos, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("RentVoucher").SemControle({kSemTitulos, kSemIndice});
  em("RentsOwed").SemControle({kSemTitulos, kSemEscolha, kSemTipo, kSemIndice, kSemCorrespondencia});
  // Titles read in part.
  // The cash-basis and ledger summaries read the values of all the person's
  // live titles on a receipt, settled or not: an open twin reaches them.
  // The ledger summary reads the tenants' titles only (the rent received).
  em("CashBasisSummary").SemControle({kSemEscolha, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("LedgerSummary")
      .SemControle({kSoInquilinos, kSemLancamentos, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("VoucherRegister")
      .SemControle({kSoBaixas, kSemLancamentos, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("PartyActivitySummary").SemControle({kSoBaixas, kSemEscolha, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("RentsDue").SemControle(
      {kSoBaixas, kSoInquilinos, kSemLancamentos, kSemEscolha, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("DeficitPayoutList")
      .SemControle({kSoAbertos, kSemEscolha, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia})
      .SemControle(Caso::TituloDividido,
                   "vê dos títulos do proprietário só se algum está sem baixa, e conta os lançamentos uma vez: a "
                   "terça parte a mais de um título não o muda");
  em("OwnerVoucherList").SemControle({kSoDataDaBaixa, kSemEscolha, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("TenantVoucherList")
      .SemControle({kSoDataDaBaixa, kSoInquilinos, kSemTipo, kSemCorrespondencia})
      .SemControle(Caso::CanceladoParcial,
                   "dos títulos lê só a data da última baixa, e os títulos de inquilino de março, os dos gêmeos, "
                   "foram todos pagos: o gêmeo pago em parte o é no mesmo dia");
  em("CollectionList")
      .SemControle({kSoInquilinos, kSemLancamentos, kSemEscolha, kSemEnderecoImovel, kSemTipo, kSemIndice,
                    kSemCorrespondencia});
  em("PartySummary")
      .SemControle({kPrimeiroTitulo, kSemEscolha, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("PayoutList").SemControle({kSemEscolha, kSemEnderecoImovel, kSemTipo, kSemIndice, kSemCorrespondencia});
  em("PayoutVoucher").SemControle({kSoBaixas, kSemEscolha, kSemIndice});
  em("IncomeStatement")
      .SemControle({kSoInquilinos, kSemEscolha, kSemIndice})
      .SemControle(Caso::CanceladoPago,
                   "reparte o que recebeu pela parte paga do total dos títulos: um gêmeo pago nos mesmos dias não a "
                   "muda")
      .SemControle(Caso::SegundoEndereco,
                   "o endereço do escritório é o primeiro dos seus endereços, sem olhar a marca de correspondência");
  // The printed agreements and sheets.
  em("ManagementAgreement").SemControle({kSemTitulos, kSemIndice});
  em("TenancyAgreement").SemControle({kSemTitulos});
  em("PropertySheet").SemControle({kSemTitulos, kSemEscolha, kSemIndice, kSemCorrespondencia});
  em("ReturnFileVouchers").SemControle({kSoInquilinos, kSemEscolha, kSemIndice});
  em("TerminationReceipt").SemControle({kSoInquilinos, kSemIndice});
  // Settlements read without their nominal amount, or with it only to print.
  for (const char* e : {"WrittenChecks", "TenantVoucherList", "OwnerVoucherList", "DeficitPayoutList", "PartySummary",
                        "PayoutList", "PayoutVoucher"})
    em(e).SemControle({kSemNominal});
  // Only the lease listings and overviews, the agreements and the lease
  // ranking read when a lease version ends; of those, the overviews and the
  // expiring leases only print it.
  const std::set<std::string> leemFimDeVigencia = {"LeaseOverview", "LeaseTimeline", "ExpiringLeases",
                                                   "LapsedLeases",  "LeaseRanking",  "ManagementAgreement",
                                                   "TenancyAgreement"};
  for (Linha& l : t)
    if (!leemFimDeVigencia.count(l.entregavel)) l.SemControle({kSemVigencia});
  for (const char* e : {"LeaseOverview", "LeaseTimeline", "ExpiringLeases", "ManagementAgreement", "TenancyAgreement"})
    em(e).SemControle({kFimSoImpresso});
}

// What a change moves by nature where a deliverable lists every entry or
// every title's settlement: the reversal's and the split title's own lines.
// Their totals are compared, the rest of the document in full.
void DiferencasPorNatureza(std::vector<Linha>& t) {
  auto em = [&](const std::string& entregavel) -> Linha& {
    return *std::find_if(t.begin(), t.end(), [&](const Linha& l) { return l.entregavel == entregavel; });
  };
  // The entry lines: a slip's detail lines, the voucher listings' event
  // lines, the deposits of each owner entry, the receipts' entry lines.
  em("BankSlipPrint").DetalhesPodemDiferir(Caso::Estorno, {8});
  for (const char* e : {"ChargeVoucherList", "BankCreditList"}) em(e).PodemDiferir(Caso::Estorno, {9});
  for (const char* e : {"TenantVoucherList", "OwnerVoucherList", "ReturnFileVouchers", "TerminationReceipt"})
    em(e).PodemDiferir(Caso::Estorno, {10});
  em("PayoutVoucher").PodemDiferir(Caso::Estorno, {11});
  // The final values hold the last entry line's (and the last line's, below).
  em("RentVoucher").PodemDiferir(Caso::Estorno, {9, 0});
  // A second tenant's adjustment and its reversal are entry lines of their
  // own, as a reversal is.
  for (Linha& l : t) {
    if (l.podemDiferir.count(Caso::Estorno)) l.podemDiferir[Caso::ReciboSemContrato] = l.podemDiferir[Caso::Estorno];
    if (l.detalhesPodemDiferir.count(Caso::Estorno))
      l.detalhesPodemDiferir[Caso::ReciboSemContrato] = l.detalhesPodemDiferir[Caso::Estorno];
  }
  // A line per owner title's settlement.
  em("PayoutList").PodemDiferir(Caso::TituloDividido, {11});
  em("PartyActivitySummary").PodemDiferir(Caso::TituloDividido, {11, 0});
  em("VoucherRegister").PodemDiferir(Caso::TituloDividido, {8});
  // A version without an end prints no end date.
  for (const char* e : {"LeaseOverview", "LeaseTimeline"}) em(e).CamposPodemDiferir(Caso::FimEmAberto, {"pDtvigfim"});
  em("ExpiringLeases").CamposPodemDiferir(Caso::FimEmAberto, {"pDataReajus"});
  // An agreement prints a version without an end with no end date and no
  // term in months.
  for (const char* e : {"ManagementAgreement", "TenancyAgreement"})
    em(e).CamposPodemDiferir(Caso::FimEmAberto, {"pDtVigFim", "pPrazoAditamento", "pPrazoAditamentoExt"});
}

// The reference month of the rows whose documents end before December, and
// the rows without a date of their own (the lease listings with a date
// window, the catalogues and the agreements judge the links on today).
void Referencias(std::vector<Linha>& t) {
  for (Linha& l : t) {
    if (l.entregavel == "DeficitPayoutList" || l.entregavel == "PartyActivitySummary" ||
        l.entregavel == "PayoutVoucher" || l.entregavel == "RentVoucher")
      l.referencia = "2026-03-01";
    if (l.entregavel == "OwnerForecastList") l.referencia = "2026-06-01";
    // The receipts paid by now are of September at the latest.
    if (l.entregavel == "LedgerSummary" || l.entregavel == "VoucherRegister") l.referencia = "2026-09-01";
    // A posting's owners are judged on its first day in the range: the
    // range's first day for the postings begun before it, 01/02/2026 for
    // the island tax's instalments.
    if (l.entregavel == "PlannedPostings") l.referencia = "2026-01-01";
    if (l.entregavel == "PropertyTaxAudit") l.referencia = "2026-02-01";
    static const std::set<std::string> hoje = {
        "EndedLeases",  "ExpiringLeases",   "LapsedLeases", "LeasesDueRevision",   "NewLeases",       "RevisedLeases",
        "LeaseOverview", "LeaseTimeline",   "PropertyCatalog", "PropertySheet", "ManagementAgreement", "TenancyAgreement"};
    if (hoje.count(l.entregavel)) l.referencia = "";
    // The side of the receipts' entries each deliverable prints.
    static const std::set<std::string> proprietarios = {
        "BankCreditList", "ChargeRanking",    "DeficitPayoutList", "IncomeStatement", "OwnerVoucherList",
        "PartySummary",   "PayoutList",       "PayoutVoucher",     "RentsOwed"};
    static const std::set<std::string> inquilinos = {"BankSlipPrint",      "RentVoucher",       "RentsDue",
                                                      "ReturnFileVouchers", "TenantVoucherList", "TerminationReceipt",
                                                      "OutletSlipList"};
    if (proprietarios.count(l.entregavel)) l.lado = 1;
    if (inquilinos.count(l.entregavel)) l.lado = 2;
  }
}

// The titles of one side of office 1's receipts of November and December
// not issued yet: the receipts and their entries stay. (The titles are marked first,
// with a status of no meaning, while their receipts still find them.)
std::string SemTitulosDoFimDoAno(int lado) {
  std::string sql = "UPDATE TITULOS X SET SITUACAO = 99\n  WHERE EXISTS (SELECT 1 FROM RECIBOTITULOS RT JOIN RECIBO R "
                    "ON R.CODIGOESCRIT = RT.CODIGOESCRIT AND R.CODIGORECIBO = RT.CODIGORECIBO\n"
                    "    WHERE RT.CODIGOESCRIT = X.CODIGOESCRIT AND RT.CODIGOTITULO = X.CODIGOTITULO AND RT.TIPOPESSOA = " +
                    std::to_string(lado) + " AND R.CODIGOESCRIT = 1 AND R.DTREFERENCIA >= '2026-11-01');\n";
  const std::string marcado = "EXISTS (SELECT 1 FROM TITULOS T WHERE T.CODIGOESCRIT = X.CODIGOESCRIT AND T.CODIGOTITULO = "
                              "X.CODIGOTITULO AND T.SITUACAO = 99)";
  for (const char* tabela : {"TITULOSBAIXA", "TITULOSCARTEIRA", "TITULOSCHEQUE", "REMDETTITULOS", "RECIBOTITULOS"})
    sql += std::string("DELETE FROM ") + tabela + " X WHERE " + marcado + ";\n";
  return sql + "DELETE FROM TITULOS WHERE SITUACAO = 99;\n";
}

// Where the changes of the shapes the table missed reach: each runs only
// on the rows that read what it changes; every other row skips it, saying
// why (a change that no row can reach by nature is not run).
void AlcanceDasMudancasNovas(std::vector<Linha>& t) {
  using C = Caso;
  // Only the rows named run the change; the others skip it for the reason.
  const auto so = [&](C caso, const std::set<std::string>& linhas, const char* motivo) {
    for (Linha& l : t)
      if (!linhas.count(l.Nome()) && !l.foraCaso.count(caso)) l.Fora(caso, motivo);
  };
  auto em = [&](const std::string& nome) -> Linha& {
    return *std::find_if(t.begin(), t.end(), [&](const Linha& l) { return l.Nome() == nome; });
  };

  // Another office: every row, but those that read all offices and print
  // office 2's rows by nature; the one of them that names the office on
  // each document leaves office 2's out of the comparison.
  for (const char* e : {"InvoiceRegister", "LedgerSummary", "VoucherRegister", "ChargeVoucher"})
    em(e).Fora(C::OutroEscritorio,
               "lê todos os escritórios, de propósito, sem dizer de qual é cada linha: as linhas do escritório 2 são "
               "do documento");
  em("RentVoucher").gruposFora[C::OutroEscritorio] = "Jacarandá Administração de Imóveis Ltda.";

  // Another owner on the receipt: the rows that read each owner's titles
  // and settlements of a receipt. Its own lines (and the totals over every
  // owner) print by nature.
  em("CollectionList/ComRepasse")
      .Fora(C::OutraPessoa,
            "soma os títulos de proprietário do recibo inteiro, sem o proprietário: o título de outro é do "
            "documento");
  for (const char* e : {"PartySummary", "DeficitPayoutList", "RentsOwed", "IncomeStatement", "ReturnFileVouchers",
                        "TerminationReceipt"})
    em(e).Fora(C::OutraPessoa,
               "dos títulos de proprietário lê só os sem baixa, ou os lançamentos do primeiro de cada um: um título "
               "baixado a mais, sem lançamentos, não o alcança");
  so(C::OutraPessoa,
     {"CashBasisSummary", "OwnerVoucherList", "PartyActivitySummary", "PayoutList", "PayoutVoucher",
      "RentsOwed/SomenteAberto"},
     "não lê os títulos de proprietário dos recibos nem as suas baixas");
  // Section 12 closes each owner and the list.
  em("PayoutList").SecoesForaDaComparacao(C::OutraPessoa, {12});

  // The owner links: who chooses an owner, or lists them, by the links.
  const std::set<std::string> vinculos = {
      "ChargeForecastList", "ChargeVoucher",      "ChargeVoucherList",       "EndedLeases",
      "ExpiringLeases",     "FloatingChargeAudit", "FloatingChargeForecast", "LapsedLeases",
      "LeaseOverview",      "LeaseTimeline",      "LeasesDueRevision",       "LedgerSummary",
      "ManagementAgreement", "NewLeases",         "OwnerForecastList",       "OwnerTenantForecastList",
      "PlannedPostings",    "PlannedPostings/AteNovembro", "PropertyTaxAudit", "RentVoucher",
      "RevisedLeases",      "TenancyAgreement",   "TenantVoucherList",       "TerminationReceipt",
      "VoucherRegister"};
  const char* const kNaoEscolhe =
      "não escolhe nem lista proprietários pelos vínculos do imóvel: nomeia o do lançamento ou do título, ou nenhum";
  so(C::VinculoEncerrado, vinculos, kNaoEscolhe);
  em("FloatingChargeForecast")
      .Fora(C::VinculoEncerrado,
            "lista os proprietários pela sua parte nos lançamentos: um vínculo sem parte não tem linha, atual ou não");
  so(C::VinculoNoMes, vinculos, kNaoEscolhe);
  em("FloatingChargeAudit")
      .Fora({{{C::VinculoEncerrado, C::VinculoNoMes},
              "lista a parte de cada vínculo de proprietário do imóvel, terminado ou não, por regra própria"}});
  for (const char* e : {"ChargeForecastList", "FloatingChargeForecast", "OwnerForecastList"})
    em(e).Fora(C::VinculoNoMes,
               "reparte cada lançamento entre todos os proprietários do mês, e o último leva o resto dos centavos: "
               "o comprador acrescentado, atual em todo mês, o leva por natureza (VinculoEncerrado testa as datas "
               "dos vínculos)");
  for (Linha& l : t)
    if (l.referencia.empty() && !l.foraCaso.count(C::VinculoNoMes))
      l.Fora(C::VinculoNoMes,
             "não tem data de referência: julga os vínculos na data de hoje, e um fim no dia em que a tabela roda "
             "a faria depender desse dia");
  // The forecast's owner mark counts the links current in the forecast
  // month: an ended link must not add it, a current one must.
  em("OwnerForecastList").comMarca.insert(C::VinculoEncerrado);
  em("OwnerForecastList").camposDoControle[C::VinculoEncerrado] = {"pProprietario"};
  // The receipts print every responsible owner current on the receipt's
  // date: without the month's owner they print none (the buyer is not
  // responsible).
  em("TerminationReceipt").camposDoControle[C::VinculoNoMes] = {"pNomeProprietario"};
  // The owners of the floating charges are listed with the responsible
  // one marked: the control moves the mark.
  em("FloatingChargeForecast").camposDoControle[C::SegundoProprietario] = {"pProprietario"};
  em("OwnerForecastList")
      .SemControle(C::SegundoProprietario,
                   "lista cada proprietário pela sua parte, e o responsável leva só o resto dos centavos: um "
                   "responsável sem parte não tem linha");
  // The receipts and the cheque print the office's address for mail, not
  // a payer's.
  for (const char* e : {"CheckPrint", "PayoutVoucher", "RentVoucher", "ReturnFileVouchers", "TerminationReceipt"})
    em(e).SemControle(C::SegundoEndereco,
                      "imprime o endereço de correspondência do escritório, nenhum de pagador: o do escritório é "
                      "comparado, mas o controle não o troca por um de pagador");

  // A co-owner who rents: the rows that print one side of the receipts'
  // entries.
  for (Linha& l : t)
    if (l.entregavel == "OutletSlipList" || l.entregavel == "PayoutList" || l.entregavel == "RentsDue")
      l.Fora(C::InquilinoProprietario, "não lê os lançamentos dos recibos: imprime os valores dos boletos e títulos");
  for (const char* e : {"BankCreditList/SomenteAberto", "BankCreditList/SomenteGarantido"})
    em(e).Fora(C::InquilinoProprietario, "não lista depósito de coproprietário que aluga: os seus recibos não entram "
                                         "na opção");
  for (Linha& l : t)
    if (l.lado == 0 && !l.foraCaso.count(C::InquilinoProprietario))
      l.Fora(C::InquilinoProprietario,
             "imprime os lançamentos dos dois lados do recibo, ou nenhum: os de um lado movidos o mudam por natureza");

  // A cancelled first issue: the rows that read titles whatever their
  // settlements (the first issue has none).
  so(C::CanceladoAbaixo,
     {"CashBasisSummary", "CollectionList", "CollectionList/ComRepasse", "DeficitPayoutList", "IncomeStatement",
      "LedgerSummary", "PartySummary", "PayoutList", "ReturnFileVouchers", "TerminationReceipt"},
     "não lê títulos sem baixa, ou só se existe algum: a primeira emissão cancelada, nunca baixada, não o alcança");
  so(C::VendaCancelada, {"BankSlipPrint/Vendas"}, "não lê as parcelas das vendas");

  // An overpaid title: the rows that read what the settlements settled of
  // their titles.
  so(C::Sobrepago,
     {"CashBasisSummary", "CollectionList", "CollectionList/ComRepasse", "IncomeStatement", "LedgerSummary",
      "RentsDue", "RentsDue/SomenteAberto"},
     "não lê a parte liquidada dos títulos, ou imprime o valor nominal de cada baixa como foi guardado");

  // A receipt without a contract charging two tenants: the rows that name
  // the tenant of such a receipt by its entries, and list them.
  so(C::ReciboSemContrato, {"RentVoucher", "TenantVoucherList"},
     "não nomeia o inquilino de um recibo sem contrato pelos seus lançamentos: o do contrato, ou nenhum");
  so(C::BoletoDoisRecebiveis, {"BankSlipPrint/Financeiro"}, "não lê os recebíveis do módulo financeiro");
  // A slip lists each of its receivables; its heading is the first's.
  em("BankSlipPrint/Financeiro").DetalhesPodemDiferir(C::BoletoDoisRecebiveis, {8});
  em("BankSlipPrint/Financeiro").camposDoControle[C::BoletoDoisRecebiveis] = {"pNumeroDcto"};

  // A part payment that reaches the rent: the rows that tell a part.
  for (const char* e : {"CollectionList", "CollectionList/ComRepasse"})
    em(e).Fora(C::ParcialAteOAluguel,
               "marca \"P\" pela regra da própria lista: uma baixa abaixo do aluguel do recibo; uma que o alcança "
               "não leva a marca, parte do título ou não");
  so(C::ParcialAteOAluguel, {"ReturnFileVouchers", "TerminationReceipt"}, "não diz se uma baixa é parte do título");

  // A planned posting ending on the last day: the rows that list them.
  em("PlannedPostings")
      .Fora(C::LancamentoSemFim,
            "os lançamentos que terminam no último dia da faixa começaram antes dela: estão em vigor no seu primeiro "
            "mês de qualquer modo");
  so(C::LancamentoSemFim, {"PlannedPostings/AteNovembro"},
     "não lê os lançamentos programados, ou os lê por mês: um fim no último dia ou na véspera cai no mesmo mês");
  em("PlannedPostings/AteNovembro").CamposPodemDiferir(C::LancamentoSemFim, {"pPeriodo"});
}

const std::vector<Linha>& Tabela() {
  static const std::vector<Linha> tabela = [] {
    std::vector<Linha> t = LinhasDosEntregaveis();
    Referencias(t);
    SemAlcance(t);
    DiferencasPorNatureza(t);
    auto linha = [&](const std::string& entregavel) {
      return *std::find_if(t.begin(), t.end(), [&](const Linha& l) { return l.entregavel == entregavel; });
    };
    std::vector<Linha> variantes;
    // Mended paths: the options that add a condition or a column.
    {
      // The owed payouts left open are of receipts without rent received:
      // they carry no administration fee.
      Linha l = linha("RentsOwed").Variante("SomenteAberto", {{"pSomenteAberto", "1"}});
      l.totais = Somas(8, {"pValorRepasse"}) + Finais({"pTotal"});
      // Only whether some title of the owner was settled counts.
      l.semControle.erase(Caso::CanceladoParcial);
      l.SemControle({Caso::CanceladoPago, Caso::CanceladoOutroDia},
                    "lista só os repasses sem título de proprietário baixado: o gêmeo de um título baixado não o "
                    "alcança")
          .SemControle({Caso::CanceladoAberto, Caso::TituloDividido},
                       "vê dos títulos do proprietário só se algum foi baixado: um título aberto a mais, ou a terça "
                       "parte de um baixado, não o muda")
          .SemControle({kSemNominal});
      variantes.push_back(l);
    }
    {
      // The demo's rents left open start in June.
      Linha l = linha("RentsDue").Variante("SomenteAberto", {{"pSomenteAberto", "1"}});
      l.mes = 6;
      l.SemControle({Caso::CanceladoPago, Caso::CanceladoParcial, Caso::CanceladoOutroDia},
                    "lista só os aluguéis em aberto, e os de março, os dos gêmeos, foram todos pagos");
      variantes.push_back(l);
    }
    variantes.push_back(linha("BankCreditList").Variante("SomenteGarantido", {{"pSomenteGarantido", "1"}}));
    {
      // The deposits of receipts received from the tenant: November's and
      // December's receipts of office 1 have not been (their tenant titles
      // are not issued yet), so the option leaves them out.
      Linha l = linha("BankCreditList").Variante("SomenteRecebido", {{"pSomenteRecebido", "1"}});
      l.preparo = SemTitulosDoFimDoAno(2);
      l.SoCasos({Caso::OutroEscritorio, Caso::CanceladoAbaixo, Caso::InquilinoProprietario});
      variantes.push_back(l);
    }
    {
      // The deposits still open for the owner: the owner titles of
      // November's and December's receipts of office 1 are not issued yet;
      // the range splits between those months.
      Linha l = linha("BankCreditList").Variante("SomenteAberto", {{"pSomenteAberto", "1"}});
      l.preparo = SemTitulosDoFimDoAno(1);
      l.mes = 11;
      l.SoCasos({Caso::OutroEscritorio, Caso::CanceladoAbaixo, Caso::InquilinoProprietario});
      variantes.push_back(l);
    }
    {
      // The island tax postings end on 30/11/2026: a range ending there.
      Linha l = linha("PlannedPostings").Variante("AteNovembro", {{"pCompetFinal", "30/11/2026"}});
      l.referencia = "2026-02-01";
      variantes.push_back(l);
    }
    {
      Linha l = linha("CollectionList").Variante("ComRepasse", {{"pExibirRepasse", "1"}});
      l.semControle.erase(Caso::TituloDividido);
      variantes.push_back(l);
    }
    // Every sort order the voucher listings offer.
    for (const auto& [entregavel, parametro, opcoes] :
         std::vector<std::tuple<std::string, std::string, std::vector<int>>>{
             {"TenantVoucherList", "pOrdenar", {2, 3, 4, 5, 6, 7}},
             {"OwnerVoucherList", "pOrdenar", {2}},
             {"OwnerTenantForecastList", "pOrdenar", {2, 3, 4, 5, 6, 7}},
             {"OwnerForecastList", "pOrdenar", {2, 3, 4, 5, 6, 7}},
             {"ChargeVoucherList", "pOrdem", {0, 3, 4, 5}}})
      for (int opcao : opcoes)
        // Another order can only move what the changes that add or split
        // lines move: the twins, the reversal, the split title.
        variantes.push_back(
            linha(entregavel)
                .Variante("Ordem" + std::to_string(opcao), {{parametro, std::to_string(opcao)}})
                .SoCasos({Caso::CanceladoPago, Caso::CanceladoAberto, Caso::CanceladoParcial, Caso::CanceladoOutroDia,
                          Caso::Estorno, Caso::TituloDividido}));
    // The slips of the finance and the sales module.
    const char* const kSoRecibos = "os boletos do módulo não vêm de recibos nem de títulos de locação";
    // Their slips fall due in February and March (finance), July and August
    // (sales).
    for (const auto& [nome, modulo, origem, ordem, mes] :
         std::vector<std::tuple<std::string, engine::TnPerModulo, std::string, std::string, int>>{
             {"Financeiro", engine::TnPerModulo::pmFinanceiro, "2", "0", 2},
             {"Vendas", engine::TnPerModulo::pmVendas, "3", "1", 7}}) {
      Linha l = linha("BankSlipPrint").Variante(nome, {{"pOrigemLctoCaixa", origem}, {"pOrdem", ordem}});
      l.Modulo(modulo);
      l.mes = mes;
      // Only the lease slips print a total of their entries.
      l.totais = Somas(8, {"pValorDocumento"});
      for (Regra r : {Regra::Estorno, Regra::SegundoProprietario, Regra::PaiAusente, Regra::OutraPessoa,
                      Regra::Vinculo, Regra::Lado, Regra::Sobrepago, Regra::Parte})
        l.fora[r] = kSoRecibos;
      for (Caso c : {Caso::CanceladoPago, Caso::CanceladoAberto, Caso::CanceladoParcial, Caso::CanceladoOutroDia,
                     Caso::CanceladoAbaixo, Caso::VinculoFuturo, Caso::TituloDividido, Caso::ReciboSemContrato})
        l.Fora(c, kSoRecibos);
      variantes.push_back(l);
    }
    t.insert(t.end(), variantes.begin(), variantes.end());
    AlcanceDasMudancasNovas(t);
    return t;
  }();
  return tabela;
}


// ------------------------------------------------------------ reading the whole document

// Values that differ between two runs of the same document by nature, left
// out of every comparison by name.
const std::map<std::string, std::string>& Variaveis() {
  static const std::map<std::string, std::string> nomes = {
      // The run's own date and time.
      {"pDataHora", "data e hora da impressão"},
      {"pDataImpressao", "data da impressão"},
      {"pHoraImpressao", "hora da impressão"},
  };
  return nomes;
}

// A member of a JSON object; an empty object (or list) when absent or null.
const nlohmann::json& Membro(const nlohmann::json& j, const char* nome, bool lista = false) {
  static const nlohmann::json objeto = nlohmann::json::object(), vazia = nlohmann::json::array();
  if (j.is_object() && j.contains(nome) && !j[nome].is_null()) return j[nome];
  return lista ? vazia : objeto;
}

// The parameters each section of a deliverable prints: the fields of its
// layout and of the layouts its actions carry, by section number. A section
// the layouts do not have is compared in all its values.
const std::map<int, std::set<std::string>>& Campos(const std::string& entregavel) {
  static std::mutex guarda;
  static std::map<std::string, std::map<int, std::set<std::string>>> lidos;
  const std::lock_guard<std::mutex> trava(guarda);
  auto [it, novo] = lidos.try_emplace(entregavel);
  if (!novo) return it->second;
  std::vector<std::string> arquivos = {entregavel + ".json"};
  // The host's receipt modules print the return file's lease receipts with
  // the lease receipt's layout.
  if (entregavel == "ReturnFileVouchers") arquivos.push_back("TerminationReceipt.json");
  for (size_t i = 0; i < arquivos.size(); ++i) {
    std::ifstream in(rrtest::PluginDir() + "/" + arquivos[i]);
    if (!in) continue;
    const nlohmann::json layout = nlohmann::json::parse(in);
    for (const auto& [numero, secao] : Membro(layout, "sections").items()) {
      // A section of the layout without fields (a rule, a blank) prints no
      // value.
      std::set<std::string>& nomes = it->second[std::stoi(numero)];
      for (const auto& campo : Membro(secao, "fields", true)) nomes.insert(campo.get<std::string>());
    }
    for (const auto& acao : Membro(layout, "actions", true))
      if (acao.contains("layout") &&
          std::find(arquivos.begin(), arquivos.end(), acao["layout"].get<std::string>()) == arquivos.end())
        arquivos.push_back(acao["layout"].get<std::string>());
  }
  return it->second;
}

std::string TextoJson(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// One printed part of the document: a section (its number and page), a
// final value (section 0) or a message (section -1).
struct Parte {
  int secao;
  int pagina;
  // "seção N:", "final" or the message.
  std::string cabeca;
  // Each printed value by name, as " nome=valor;" (a final value without
  // the ";").
  std::vector<std::pair<std::string, std::string>> valores = {};
  // The section's data and stripe.
  std::string extras = {};
  // The detail lines the section prints.
  std::string detalhe = {};

  // The part's text without the values named.
  std::string Texto(const std::set<std::string>& semCampos = {}) const {
    std::string out = cabeca;
    for (const auto& [nome, trecho] : valores)
      if (!semCampos.count(nome)) out += trecho;
    return out + extras;
  }
};

std::vector<Parte> Documento(const std::string& entregavel, const ReportRun& run) {
  std::vector<Parte> out;
  const auto& campos = Campos(entregavel);
  for (const nlohmann::json& s : run.AllSections()) {
    const int numero = s.value("section", 0);
    const auto c = campos.find(numero);
    Parte parte{numero, s.value("page", 0), "seção " + std::to_string(numero) + ":"};
    for (const auto& [nome, valor] : Membro(s, "values").items())
      if (!Variaveis().count(nome) && (c == campos.end() || c->second.count(nome)))
        parte.valores.emplace_back(nome, " " + nome + "=" + TextoJson(valor) + ";");
    for (const char* extra : {"data", "stripe"})
      if (s.contains(extra) && !s[extra].is_null())
        parte.extras += std::string(" ") + extra + "=" + s[extra].dump() + ";";
    if (s.contains("lines") && !s["lines"].is_null()) parte.detalhe = " lines=" + s["lines"].dump() + ";";
    out.push_back(std::move(parte));
  }
  for (const auto& [nome, valor] : Membro(run.Document(), "final_values").items())
    if (!Variaveis().count(nome)) out.push_back({0, 0, "final", {{nome, " " + nome + "=" + TextoJson(valor)}}});
  for (const auto& [tipo, texto] : run.Messages()) out.push_back({-1, 0, "mensagem " + std::to_string(tipo) + ": " + texto});
  return out;
}

// The document as lines, without the sections named (0: the final values)
// and the values named; with pages only when no section is left out, since
// a section that may differ moves the page breaks, and with them the blanks
// and rules (the sections that print no value) of each page and group of
// lines.
std::vector<std::string> Linhas(const std::vector<Parte>& doc, const std::set<int>& semSecoes = {},
                                const std::set<int>& semDetalhes = {}, const std::set<std::string>& semCampos = {}) {
  std::vector<std::string> out;
  const bool paginas = semSecoes.empty() && semDetalhes.empty();
  for (const Parte& p : doc) {
    if (p.secao == 0 && !p.valores.empty() && semCampos.count(p.valores.front().first)) continue;
    if (!semSecoes.count(p.secao) && (paginas || p.secao <= 0 || !p.valores.empty() || !p.extras.empty() ||
                                      !p.detalhe.empty()))
      out.push_back((paginas && p.secao > 0 ? "página " + std::to_string(p.pagina) + " " : std::string()) +
                    p.Texto(semCampos) + (semDetalhes.count(p.secao) ? std::string() : p.detalhe));
  }
  return out;
}

// The owner mark "(*)" says that a property has more than one owner link, so
// a second owner adds it by nature: the rule on a second owner compares the
// document without it, its padding squeezed. A value left empty is no value
// (the document carries only values with text).
std::vector<std::string> SemMarcaDeProprietarios(std::vector<std::string> linhas) {
  std::vector<std::string> out;
  for (std::string& l : linhas) {
    for (size_t i; (i = l.find("(*)")) != std::string::npos;) l.erase(i, 3);
    std::string t;
    for (char ch : l)
      if (ch != ' ' || t.empty() || t.back() != ' ') t += ch;
    for (size_t i; (i = t.find(" ;")) != std::string::npos;) t.erase(i, 1);
    for (size_t i; (i = t.find("=;")) != std::string::npos;) {
      const size_t inicio = t.rfind(' ', i);
      if (inicio == std::string::npos) break;
      t.erase(inicio, i + 2 - inicio);
    }
    if (t.rfind("final ", 0) == 0 && t.back() == '=') continue;
    out.push_back(t);
  }
  return out;
}

// "" when both are equal, else where they first part.
std::string Diferenca(const std::vector<std::string>& antes, const std::vector<std::string>& depois) {
  if (antes == depois) return "";
  size_t i = 0;
  while (i < antes.size() && i < depois.size() && antes[i] == depois[i]) ++i;
  auto linha = [](const std::vector<std::string>& v, size_t k) { return k < v.size() ? v[k] : std::string("(fim)"); };
  return "a parte " + std::to_string(i + 1) + " de " + std::to_string(antes.size()) + " era\n  " + linha(antes, i) +
         "\ne passou a (de " + std::to_string(depois.size()) + ")\n  " + linha(depois, i);
}
// The text with its ASCII letters in lower case: names are printed as
// stored or in capitals.
std::string Minusculas(std::string t) {
  for (char& ch : t)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return t;
}

// True when some compared line holds the text (ASCII letters without case).
bool Contem(const std::vector<std::string>& linhas, const std::string& texto) {
  const std::string procurado = Minusculas(texto);
  for (const std::string& l : linhas)
    if (Minusculas(l).find(procurado) != std::string::npos) return true;
  return false;
}

// The document without the groups of a person: a part that prints the name
// opens the group, which runs up to the next part that prints the same
// value of another person (the next person's line or heading), a part of a
// lower section that is not printed at a page's start (the next day's or
// owner's heading), the final values or the end.
std::vector<Parte> SemGruposDe(std::vector<Parte> doc, const std::string& nome) {
  const std::string procurado = Minusculas(nome);
  auto campoDoNome = [&](const Parte& p) -> std::optional<std::string> {
    for (const auto& [campo, trecho] : p.valores)
      if (Minusculas(trecho).find(procurado) != std::string::npos) return campo;
    return std::nullopt;
  };
  struct Grupo {
    std::string campo;
    int secao;
  };
  std::vector<Parte> out;
  std::optional<Grupo> grupo;
  bool inicioDePagina = false;
  for (Parte& p : doc) {
    if (p.secao <= 0) grupo.reset();
    if (p.secao == 1) inicioDePagina = true;
    if (p.secao > 1) {
      const std::optional<std::string> campo = campoDoNome(p);
      if (campo) {
        grupo = Grupo{*campo, p.secao};
      } else if (grupo && (std::any_of(p.valores.begin(), p.valores.end(),
                                       [&](const auto& v) { return v.first == grupo->campo; }) ||
                           (p.secao < grupo->secao && !inicioDePagina))) {
        grupo.reset();
      }
      if (!grupo || p.secao >= grupo->secao) inicioDePagina = false;
    }
    if (!grupo) out.push_back(std::move(p));
  }
  return out;
}

std::string Juntar(const std::vector<std::string>& textos) {
  std::string out;
  for (const std::string& t : textos) out += (out.empty() ? "" : ", ") + t;
  return out;
}

// The printed values ("nome=") that differ between two compared documents:
// what a control moved.
std::string Movidos(const std::vector<std::string>& antes, const std::vector<std::string>& depois) {
  auto valores = [](const std::vector<std::string>& linhas) {
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& l : linhas)
      for (size_t i = l.find(' '); i != std::string::npos; i = l.find(' ', i + 1)) {
        const size_t igual = l.find('=', i);
        if (igual == std::string::npos) break;
        const std::string nome = l.substr(i + 1, igual - i - 1);
        if (nome.find(' ') != std::string::npos || nome.empty()) continue;
        out[nome].push_back(l.substr(igual + 1, l.find(';', igual) - igual - 1));
      }
    return out;
  };
  const auto a = valores(antes), d = valores(depois);
  std::set<std::string> nomes;
  for (const auto& [n, v] : a)
    if (!d.count(n) || d.at(n) != v) nomes.insert(n);
  for (const auto& [n, v] : d)
    if (!a.count(n)) nomes.insert(n);
  std::string out;
  for (const std::string& n : nomes) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "a ordem ou as seções" : out;
}

// ------------------------------------------------------------ reading totals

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
  // Every printed part.
  std::vector<Parte> doc;
};

Impresso Ler(const Linha& linha, const ReportRun& run) {
  Impresso out;
  for (const Total& t : linha.totais) {
    int64_t soma = 0;
    auto somar = [&](const std::string& texto, const std::string& onde) {
      const std::optional<int64_t> v = Quantia(texto);
      if (!v) ADD_FAILURE() << linha.Nome() << ": " << onde << " não é um valor: '" << texto << "'";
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
  out.doc = Documento(linha.entregavel, run);
  return out;
}

std::string Secoes(const std::map<int, int>& secoes) {
  std::string out;
  for (const auto& [s, n] : secoes) out += (out.empty() ? "" : ", ") + std::to_string(n) + " × " + std::to_string(s);
  return "{" + out + "}";
}

// The host-wide values the real host always carries: the logged-in office.

// The host-wide values the real host always carries: the logged-in office;
// and the row's host module.
std::function<void(host::RunOptions&)> Host(const Linha& linha) {
  return [modulo = linha.modulo](host::RunOptions& o) {
    o.vars = {{"pCodigoEscrit", "1"}, {"gCodigoEscrit", "1"}};
    o.module = modulo;
  };
}

Params ComFaixa(const Linha& linha, const std::string& inicial, const std::string& final) {
  return rrtest::ComExtras(linha.params, {{linha.inicial, inicial}, {linha.final, final}});
}

// Runs the row and reads what it printed; a failed run fails the test.
std::optional<Impresso> Executar(const Linha& linha, const std::string& banco, const Params& params,
                                 const std::string& caso, bool vazioAceito = false) {
  const ReportRun run = rrtest::RunDeliverable(linha.entregavel, banco, params, Host(linha));
  if (!run.Ok()) {
    ADD_FAILURE() << linha.Nome() << " (" << caso << "): " << run.ErrorClass() << " " << run.ErrorParam() << " "
                  << run.ErrorMessage();
    return std::nullopt;
  }
  if (run.AllSections().empty() && !vazioAceito) ADD_FAILURE() << linha.Nome() << " (" << caso << ") não imprimiu nada";
  return Ler(linha, run);
}

// ------------------------------------------------------------ the base documents kept

// Every change of a row compares against the same base document (the same
// base script): it is printed once per build and day and kept in the build
// folder, beside the demo templates, for the row's other tests, which run
// in processes of their own. The stamp names what the document depends on:
// this program (with the demo generator), every plug-in and layout, the
// frame's shared libraries, and the day (a row without a date of its own
// judges on today). A kept document from another stamp is printed again.
namespace fs = std::filesystem;

const std::string& CarimboDaBase() {
  static const std::string carimbo = [] {
    std::string s;
    auto arquivo = [&](const fs::path& p) {
      std::error_code ec;
      s += p.string() + " " + std::to_string(fs::file_size(p, ec)) + " " +
           std::to_string(fs::last_write_time(p, ec).time_since_epoch().count()) + "\n";
    };
    arquivo(fs::read_symlink("/proc/self/exe"));
    std::vector<fs::path> plugins;
    for (const fs::directory_entry& e : fs::directory_iterator(rrtest::PluginDir()))
      if (e.is_regular_file()) plugins.push_back(e.path());
    std::sort(plugins.begin(), plugins.end());
    // The frame's shared libraries: a mend in a shared piece rebuilds
    // them, not the plug-ins.
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(RR_BINARY_DIR) / "lib"))
      if (e.is_regular_file() && e.path().extension() == ".so") plugins.push_back(e.path());
    std::sort(plugins.begin(), plugins.end());
    for (const fs::path& p : plugins) arquivo(p);
    return s + rtl::FormatDateTime("yyyy-mm-dd", rtl::Date());
  }();
  return carimbo;
}

uint64_t Fnv1a(const std::string& texto) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char ch : texto) h = (h ^ ch) * 1099511628211ull;
  return h;
}

std::string NomeDeTeste(const std::string& nome);

// The file that keeps the row's base document printed on `base`.
std::string ArquivoDaBase(const Linha& linha, const std::string& base) {
  std::string chave = base + "\n" + std::to_string(static_cast<int>(linha.modulo));
  for (const auto& [nome, valor] : linha.params) chave += "\n" + nome + "=" + valor;
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(chave)));
  return std::string(RR_BINARY_DIR) + "/tabela-base-" + NomeDeTeste(linha.Nome()) + "-" + hash + ".json";
}

nlohmann::json ParaJson(const Impresso& i) {
  nlohmann::json doc = nlohmann::json::array();
  for (const Parte& p : i.doc) doc.push_back({p.secao, p.pagina, p.cabeca, p.valores, p.extras, p.detalhe});
  nlohmann::json secoes = nlohmann::json::object();
  for (const auto& [s, n] : i.secoes) secoes[std::to_string(s)] = n;
  return {{"totais", i.totais}, {"secoes", secoes}, {"doc", doc}};
}

Impresso DeJson(const nlohmann::json& j) {
  Impresso i;
  i.totais = j.at("totais").get<std::map<std::string, int64_t>>();
  for (const auto& [s, n] : j.at("secoes").items()) i.secoes[std::stoi(s)] = n.get<int>();
  for (const nlohmann::json& p : j.at("doc"))
    i.doc.push_back({p[0].get<int>(), p[1].get<int>(), p[2].get<std::string>(),
                     p[3].get<std::vector<std::pair<std::string, std::string>>>(), p[4].get<std::string>(),
                     p[5].get<std::string>()});
  return i;
}

std::optional<Impresso> BaseGuardada(const Linha& linha, const std::string& base) {
  std::ifstream in(ArquivoDaBase(linha, base));
  if (!in) return std::nullopt;
  try {
    const nlohmann::json j = nlohmann::json::parse(in);
    if (j.at("carimbo").get<std::string>() != CarimboDaBase()) return std::nullopt;
    return DeJson(j.at("impresso"));
  } catch (const std::exception&) {
    return std::nullopt;  // a half-read or older file: print again
  }
}

// Written whole under another name and renamed: a parallel reader sees the
// old file or the new, never part of one.
void GuardarBase(const Linha& linha, const std::string& base, const Impresso& impresso) {
  const std::string arquivo = ArquivoDaBase(linha, base);
  const std::string temporario = arquivo + ".tmp." + std::to_string(::getpid());
  {
    std::ofstream out(temporario);
    out << nlohmann::json{{"carimbo", CarimboDaBase()}, {"impresso", ParaJson(impresso)}}.dump();
    if (!out) return;
  }
  std::error_code ec;
  fs::rename(temporario, arquivo, ec);
  if (ec) fs::remove(temporario, ec);
}

// ------------------------------------------------------------ the demo database

// Small enough to build in a second or two, large enough for every shape:
// two offices reusing codes, owners sharing properties, titles paid in parts
// and late, cancelled titles.
constexpr int kEscala = 2;

// The base of every database of the table. The demo grants no discount and
// charges few fines: a third of the settlements of March to May get a
// discount, another third a fine and interest, so those totals are never 0.
// Half the titles settled at once in the second half of April are paid in
// two parts, the rest in May, so a part payment crosses the ranges' split.
const char* const kBase = R"sql(
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, VLRMULTA,
                          VLRJUROS, VLRDESCONTO, VLRBONIFICADO, VLRTARIFAS, OBSERVACAO)
  SELECT B.CODIGOESCRIT, B.CODIGOTITULO, 2, DATE '2026-05-06', CAST(B.VLRNOMINAL * 0.4 AS NUMERIC(18,2)),
         CAST(B.VLRNOMINAL * 0.4 AS NUMERIC(18,2)), 0, 0, NULL, 0, NULL, 'Complemento em maio'
  FROM TITULOSBAIXA B
  WHERE B.CODIGOTITULOBAIXA = 1 AND B.DTPAGAMENTO BETWEEN '2026-04-16' AND '2026-04-30' AND MOD(B.CODIGOTITULO, 2) = 0
    AND NOT EXISTS (SELECT 1 FROM TITULOSBAIXA O
                    WHERE O.CODIGOESCRIT = B.CODIGOESCRIT AND O.CODIGOTITULO = B.CODIGOTITULO AND O.CODIGOTITULOBAIXA <> 1);
UPDATE TITULOSBAIXA B
  SET VLRNOMINAL = VLRNOMINAL - (SELECT M.VLRNOMINAL FROM TITULOSBAIXA M WHERE M.CODIGOESCRIT = B.CODIGOESCRIT
                                   AND M.CODIGOTITULO = B.CODIGOTITULO AND M.CODIGOTITULOBAIXA = 2),
      VLRPAGO = VLRPAGO - (SELECT M.VLRPAGO FROM TITULOSBAIXA M WHERE M.CODIGOESCRIT = B.CODIGOESCRIT
                             AND M.CODIGOTITULO = B.CODIGOTITULO AND M.CODIGOTITULOBAIXA = 2)
  WHERE B.CODIGOTITULOBAIXA = 1
    AND EXISTS (SELECT 1 FROM TITULOSBAIXA M WHERE M.CODIGOESCRIT = B.CODIGOESCRIT AND M.CODIGOTITULO = B.CODIGOTITULO
                  AND M.CODIGOTITULOBAIXA = 2 AND M.OBSERVACAO = 'Complemento em maio');
UPDATE TITULOSBAIXA B SET VLRDESCONTO = 12.34, VLRPAGO = VLRPAGO - 12.34
  WHERE B.DTPAGAMENTO BETWEEN '2026-03-01' AND '2026-05-31' AND MOD(B.CODIGOTITULO, 3) = 0
    AND COALESCE(B.VLRDESCONTO, 0) = 0 AND B.VLRPAGO > 100;
UPDATE TITULOSBAIXA B SET VLRMULTA = COALESCE(B.VLRMULTA, 0) + 7.50, VLRJUROS = COALESCE(B.VLRJUROS, 0) + 1.25,
                          VLRPAGO = VLRPAGO + 8.75
  WHERE B.DTPAGAMENTO BETWEEN '2026-03-01' AND '2026-05-31' AND MOD(B.CODIGOTITULO, 3) = 1;
)sql";

// The live titles of March's receipts.
const char* const kTitulosDeMarco = R"sql(COALESCE(T.SITUACAO, 0) <> 4
    AND EXISTS (SELECT 1 FROM RECIBOTITULOS RT JOIN RECIBO R
                  ON R.CODIGOESCRIT = RT.CODIGOESCRIT AND R.CODIGORECIBO = RT.CODIGORECIBO
                WHERE RT.CODIGOESCRIT = T.CODIGOESCRIT AND RT.CODIGOTITULO = T.CODIGOTITULO
                  AND R.DTREFERENCIA = '2026-03-01'))sql";

// A twin of every live title of March's receipts, on the same receipt, in
// the given status (4: cancelled; the control gives it a live one):
//  - pago: settled on the same days for the same amounts;
//  - aberto: never settled, due five days earlier: issued, then cancelled
//    and issued again (of every live title, settled or not);
//  - parcial: 40% paid, with a fine of 1,00, on the live title's first
//    payment day, or on its due date when it is open (of every live title:
//    a partly paid title cancelled and issued again);
//  - outro dia: 10,00 more, settled 35 days later (even codes) or 20 days
//    earlier (odd ones) than the live title, so in another month.
enum class Forma { Pago, Aberto, Parcial, OutroDia };

std::string Gemeo(Forma forma, int situacao) {
  const std::string s = std::to_string(situacao);
  const bool pago = forma == Forma::Pago || forma == Forma::OutroDia;
  std::string sql =
      "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, DTVENCTO, SITUACAO)\n"
      "  SELECT T.CODIGOESCRIT, T.CODIGOTITULO + 900000, T.CODIGOPESSOAFIN, T.OPERACAO, T.VLR" +
      std::string(forma == Forma::OutroDia ? " + 10" : "") + ", T.DTVENCTO" +
      (forma == Forma::Aberto ? " - 5" : "") + ", " + s + "\n  FROM TITULOS T WHERE " + kTitulosDeMarco +
      (pago ? "\n    AND EXISTS (SELECT 1 FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = "
              "T.CODIGOTITULO)"
            : "") +
      ";\n"
      "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)\n"
      "  SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOTITULO + 900000, RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN,\n"
      "         RT.TIPOPESSOA\n"
      "  FROM RECIBOTITULOS RT\n"
      "  WHERE RT.CODIGOTITULO < 900000 AND EXISTS (SELECT 1 FROM TITULOS T WHERE T.CODIGOESCRIT = RT.CODIGOESCRIT\n"
      "                                              AND T.CODIGOTITULO = RT.CODIGOTITULO + 900000);\n";
  const char* const colunas =
      "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,\n"
      "                          VLRMULTA, VLRJUROS, VLRDESCONTO, VLRBONIFICADO, VLRTARIFAS, OBSERVACAO)\n";
  const char* const doGemeo =
      "  WHERE B.CODIGOTITULO < 900000 AND EXISTS (SELECT 1 FROM TITULOS T WHERE T.CODIGOESCRIT = B.CODIGOESCRIT\n"
      "                                             AND T.CODIGOTITULO = B.CODIGOTITULO + 900000)";
  switch (forma) {
    case Forma::Aberto:
      break;
    case Forma::Pago:
      sql += std::string(colunas) +
             "  SELECT B.CODIGOESCRIT, B.CODIGOTITULO + 900000, B.CODIGOTITULOBAIXA, B.DTPAGAMENTO, B.VLRNOMINAL,\n"
             "         B.VLRPAGO, B.VLRMULTA, B.VLRJUROS, B.VLRDESCONTO, B.VLRBONIFICADO, B.VLRTARIFAS, 'Título gêmeo'\n"
             "  FROM TITULOSBAIXA B\n" +
             doGemeo + ";\n";
      break;
    case Forma::Parcial:
      sql += std::string(colunas) +
             "  SELECT T.CODIGOESCRIT, T.CODIGOTITULO + 900000, 1,\n"
             "         COALESCE((SELECT MIN(B.DTPAGAMENTO) FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT\n"
             "                     AND B.CODIGOTITULO = T.CODIGOTITULO), T.DTVENCTO),\n"
             "         CAST(T.VLR * 0.4 AS NUMERIC(18,2)), CAST(T.VLR * 0.4 AS NUMERIC(18,2)) + 1, 1, 0, 0, 0, NULL,\n"
             "         'Título gêmeo pago em parte'\n"
             "  FROM TITULOS T\n"
             "  WHERE T.CODIGOTITULO < 900000 AND EXISTS (SELECT 1 FROM TITULOS G WHERE G.CODIGOESCRIT = T.CODIGOESCRIT\n"
             "                                              AND G.CODIGOTITULO = T.CODIGOTITULO + 900000);\n";
      break;
    case Forma::OutroDia:
      sql += std::string(colunas) +
             "  SELECT B.CODIGOESCRIT, B.CODIGOTITULO + 900000, B.CODIGOTITULOBAIXA,\n"
             "         B.DTPAGAMENTO + IIF(MOD(B.CODIGOTITULO, 2) = 0, 35, -20),\n"
             "         B.VLRNOMINAL + IIF(B.CODIGOTITULOBAIXA = 1, 10, 0), B.VLRPAGO + IIF(B.CODIGOTITULOBAIXA = 1, 10, 0),\n"
             "         B.VLRMULTA, B.VLRJUROS, B.VLRDESCONTO, B.VLRBONIFICADO, B.VLRTARIFAS, 'Título gêmeo de outro dia'\n"
             "  FROM TITULOSBAIXA B\n" +
             doGemeo + ";\n";
      break;
  }
  return sql;
}

// Every entry of March's receipts is posted again, as the same entry; the
// rule reverses it with the opposite sign.
const char* const kLancamentoRepetido = R"sql(
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC,
                          OBSERVACAO)
  SELECT E.CODIGOESCRIT, E.CODIGORECIBO, E.SEQ + 1000, E.CODIGOEVENTO, E.CODIGOPESSOAFIN, E.TIPOPESSOA, E.OPERACAO,
         E.VLRLANC, E.OBSERVACAO
  FROM RECIBOEVENTO E JOIN RECIBO R ON R.CODIGOESCRIT = E.CODIGOESCRIT AND R.CODIGORECIBO = E.CODIGORECIBO
  WHERE R.DTREFERENCIA = '2026-03-01' AND E.OPERACAO <> 0;
)sql";
const char* const kEstorno = R"sql(
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC,
                          OBSERVACAO)
  SELECT E.CODIGOESCRIT, E.CODIGORECIBO, E.SEQ + 1000, E.CODIGOEVENTO, E.CODIGOPESSOAFIN, E.TIPOPESSOA, -E.OPERACAO,
         E.VLRLANC, E.OBSERVACAO
  FROM RECIBOEVENTO E
  WHERE E.SEQ > 1000 AND E.SEQ < 2000;
)sql";

// A second active responsible owner, with no share, on every property that
// has an active responsible owner; the code is above every other person's,
// so a choice of the lowest code keeps the first. The control makes it the
// only responsible one.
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
const char* const kSoSegundoResponsavel = R"sql(
UPDATE IMOVELPESSOA L SET RESPONSAVEL = 0
  WHERE L.TIPOVINCULO = 1 AND L.CODIGOPESSOAFIN <> 990001
    AND EXISTS (SELECT 1 FROM IMOVELPESSOA N WHERE N.CODIGOESCRIT = L.CODIGOESCRIT AND N.CODIGOIMOVEL = L.CODIGOIMOVEL
                  AND N.CODIGOPESSOAFIN = 990001);
)sql";

// A second address marked for mail, not the default one, of every person
// and office that has one, in another town than any the demo uses (the
// offices' of their own, so that a control can tell a payer's address from
// the office's); the control makes it the only address for mail and the
// default.
const char* const kSegundoEndereco = R"sql(
INSERT INTO ENDERECO (CODIGOENDERECO, CODIGOTIPOLOGRADORO, CODIGOLOGRADORO, CODIGOBAIRRO, CODIGOMUNICIPIO, CEP, COMPLEMENTO)
  SELECT 990001, E.CODIGOTIPOLOGRADORO, E.CODIGOLOGRADORO, E.CODIGOBAIRRO, (SELECT MAX(CODIGOMUNICIPIO) FROM MUNICIPIO),
         '09999-999', 'Caixa Postal 9999'
  FROM ENDERECO E WHERE E.CODIGOENDERECO = (SELECT MIN(CODIGOENDERECO) FROM ENDERECO);
INSERT INTO ENDERECO (CODIGOENDERECO, CODIGOTIPOLOGRADORO, CODIGOLOGRADORO, CODIGOBAIRRO, CODIGOMUNICIPIO, CEP, COMPLEMENTO)
  SELECT 990002, E.CODIGOTIPOLOGRADORO, E.CODIGOLOGRADORO, E.CODIGOBAIRRO, (SELECT MAX(CODIGOMUNICIPIO) FROM MUNICIPIO),
         '08888-888', 'Caixa Postal 8888'
  FROM ENDERECO E WHERE E.CODIGOENDERECO = (SELECT MIN(CODIGOENDERECO) FROM ENDERECO);
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, COMPLEMENTO, PADRAO, CORRESPODENCIA)
  SELECT P.CODIGOPESSOAFIN, IIF(O.CODIGOESCRIT IS NULL, 990001, 990002), IIF(O.CODIGOESCRIT IS NULL, '9999', '8888'),
         IIF(O.CODIGOESCRIT IS NULL, 'Segunda correspondência', 'Correspondência do escritório'), 0, 1
  FROM PESSOAFINANCEIRO P LEFT JOIN ESCRITORIO O ON O.CODIGOESCRIT = P.CODIGOPESSOAFIN
  WHERE EXISTS (SELECT 1 FROM PESSOAENDERECO PE WHERE PE.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN AND PE.CORRESPODENCIA = 1);
)sql";
const char* const kSoSegundoEndereco = R"sql(
UPDATE PESSOAENDERECO SET PADRAO = 0, CORRESPODENCIA = 0
  WHERE CODIGOENDERECO NOT IN (990001, 990002)
    AND CODIGOPESSOAFIN IN (SELECT CODIGOPESSOAFIN FROM PESSOAENDERECO WHERE CODIGOENDERECO IN (990001, 990002));
UPDATE PESSOAENDERECO SET PADRAO = 1 WHERE CODIGOENDERECO IN (990001, 990002);
)sql";

// The responsible owner's link of every property with an active
// non-responsible co-owner ends at the end of 2030: still current. The
// control ends it in 2021.
std::string VinculoAte(const char* data, int baixa) {
  return std::string("UPDATE IMOVELPESSOA L SET DTBAIXA = '") + data + "', BAIXA = " + std::to_string(baixa) + R"sql(
  WHERE L.TIPOVINCULO = 1 AND L.RESPONSAVEL = 1 AND COALESCE(L.BAIXA, 0) = 0 AND L.DTBAIXA IS NULL
    AND EXISTS (SELECT 1 FROM IMOVELPESSOA C WHERE C.CODIGOESCRIT = L.CODIGOESCRIT AND C.CODIGOIMOVEL = L.CODIGOIMOVEL
                  AND C.TIPOVINCULO = 1 AND COALESCE(C.RESPONSAVEL, 0) = 0 AND COALESCE(C.BAIXA, 0) = 0
                  AND C.DTBAIXA IS NULL);
)sql";
}

// Every live owner title of March's receipts split in two live titles of
// the same owner on the same receipt: a third of the amount and of each
// settlement (its fines, interest and discounts too) moves to the new
// title, with the same cheques, deposits and cash payouts. The control adds
// the third without taking it from the first title.
std::string TituloDividido(bool tirarDoPrimeiro) {
  std::string sql = std::string(R"sql(
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, DTVENCTO, SITUACAO)
  SELECT T.CODIGOESCRIT, T.CODIGOTITULO + 800000, T.CODIGOPESSOAFIN, T.OPERACAO, CAST(T.VLR / 3 AS NUMERIC(18,2)),
         T.DTVENCTO, T.SITUACAO
  FROM TITULOS T
  WHERE EXISTS (SELECT 1 FROM RECIBOTITULOS O WHERE O.CODIGOESCRIT = T.CODIGOESCRIT AND O.CODIGOTITULO = T.CODIGOTITULO
                  AND O.TIPOPESSOA = 1) AND )sql") +
                    kTitulosDeMarco + R"sql(;
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOTITULO + 800000, RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN, RT.TIPOPESSOA
  FROM RECIBOTITULOS RT
  WHERE RT.CODIGOTITULO < 800000 AND EXISTS (SELECT 1 FROM TITULOS N WHERE N.CODIGOESCRIT = RT.CODIGOESCRIT
                                               AND N.CODIGOTITULO = RT.CODIGOTITULO + 800000);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, VLRMULTA,
                          VLRJUROS, VLRDESCONTO, VLRBONIFICADO, VLRTARIFAS, OBSERVACAO)
  SELECT B.CODIGOESCRIT, B.CODIGOTITULO + 800000, B.CODIGOTITULOBAIXA, B.DTPAGAMENTO,
         CAST(B.VLRNOMINAL / 3 AS NUMERIC(18,2)), CAST(B.VLRPAGO / 3 AS NUMERIC(18,2)),
         CAST(B.VLRMULTA / 3 AS NUMERIC(18,2)), CAST(B.VLRJUROS / 3 AS NUMERIC(18,2)),
         CAST(B.VLRDESCONTO / 3 AS NUMERIC(18,2)), CAST(B.VLRBONIFICADO / 3 AS NUMERIC(18,2)),
         CAST(B.VLRTARIFAS / 3 AS NUMERIC(18,2)), B.OBSERVACAO
  FROM TITULOSBAIXA B
  WHERE B.CODIGOTITULO < 800000 AND EXISTS (SELECT 1 FROM TITULOS N WHERE N.CODIGOESCRIT = B.CODIGOESCRIT
                                              AND N.CODIGOTITULO = B.CODIGOTITULO + 800000);
INSERT INTO TITULOSCARTEIRA (CODIGOESCRIT, CODIGOTITULO, OBSERVACAO)
  SELECT C.CODIGOESCRIT, C.CODIGOTITULO + 800000, C.OBSERVACAO FROM TITULOSCARTEIRA C
  WHERE C.CODIGOTITULO < 800000 AND EXISTS (SELECT 1 FROM TITULOS N WHERE N.CODIGOESCRIT = C.CODIGOESCRIT
                                              AND N.CODIGOTITULO = C.CODIGOTITULO + 800000);
INSERT INTO TITULOSCHEQUE (CODIGOESCRIT, CODIGOTITULO, CODIGOCHEQUE)
  SELECT C.CODIGOESCRIT, C.CODIGOTITULO + 800000, C.CODIGOCHEQUE FROM TITULOSCHEQUE C
  WHERE C.CODIGOTITULO < 800000 AND EXISTS (SELECT 1 FROM TITULOS N WHERE N.CODIGOESCRIT = C.CODIGOESCRIT
                                              AND N.CODIGOTITULO = C.CODIGOTITULO + 800000);
INSERT INTO REMDETTITULOS (CODIGOESCRIT, CODIGOCONTABANC, CODIGOREMESSA, SEQREMESSADETALHE, CODIGOTITULO, PERCENTUAL,
                           OBSERVACAO)
  SELECT D.CODIGOESCRIT, D.CODIGOCONTABANC, D.CODIGOREMESSA, D.SEQREMESSADETALHE, D.CODIGOTITULO + 800000,
         D.PERCENTUAL, D.OBSERVACAO FROM REMDETTITULOS D
  WHERE D.CODIGOTITULO < 800000 AND EXISTS (SELECT 1 FROM TITULOS N WHERE N.CODIGOESCRIT = D.CODIGOESCRIT
                                              AND N.CODIGOTITULO = D.CODIGOTITULO + 800000);
)sql";
  if (tirarDoPrimeiro)
    sql += R"sql(
UPDATE TITULOSBAIXA B
  SET VLRNOMINAL = VLRNOMINAL - (SELECT N.VLRNOMINAL FROM TITULOSBAIXA N WHERE N.CODIGOESCRIT = B.CODIGOESCRIT
                                   AND N.CODIGOTITULO = B.CODIGOTITULO + 800000
                                   AND N.CODIGOTITULOBAIXA = B.CODIGOTITULOBAIXA),
      VLRPAGO = VLRPAGO - (SELECT N.VLRPAGO FROM TITULOSBAIXA N WHERE N.CODIGOESCRIT = B.CODIGOESCRIT
                             AND N.CODIGOTITULO = B.CODIGOTITULO + 800000 AND N.CODIGOTITULOBAIXA = B.CODIGOTITULOBAIXA),
      VLRMULTA = VLRMULTA - (SELECT N.VLRMULTA FROM TITULOSBAIXA N WHERE N.CODIGOESCRIT = B.CODIGOESCRIT
                  AND N.CODIGOTITULO = B.CODIGOTITULO + 800000 AND N.CODIGOTITULOBAIXA = B.CODIGOTITULOBAIXA),
      VLRJUROS = VLRJUROS - (SELECT N.VLRJUROS FROM TITULOSBAIXA N WHERE N.CODIGOESCRIT = B.CODIGOESCRIT
                  AND N.CODIGOTITULO = B.CODIGOTITULO + 800000 AND N.CODIGOTITULOBAIXA = B.CODIGOTITULOBAIXA),
      VLRDESCONTO = VLRDESCONTO - (SELECT N.VLRDESCONTO FROM TITULOSBAIXA N WHERE N.CODIGOESCRIT = B.CODIGOESCRIT
                  AND N.CODIGOTITULO = B.CODIGOTITULO + 800000 AND N.CODIGOTITULOBAIXA = B.CODIGOTITULOBAIXA),
      VLRBONIFICADO = VLRBONIFICADO - (SELECT N.VLRBONIFICADO FROM TITULOSBAIXA N WHERE N.CODIGOESCRIT = B.CODIGOESCRIT
                  AND N.CODIGOTITULO = B.CODIGOTITULO + 800000 AND N.CODIGOTITULOBAIXA = B.CODIGOTITULOBAIXA),
      VLRTARIFAS = VLRTARIFAS - (SELECT N.VLRTARIFAS FROM TITULOSBAIXA N WHERE N.CODIGOESCRIT = B.CODIGOESCRIT
                  AND N.CODIGOTITULO = B.CODIGOTITULO + 800000 AND N.CODIGOTITULOBAIXA = B.CODIGOTITULOBAIXA)
  WHERE B.CODIGOTITULO < 800000 AND EXISTS (SELECT 1 FROM TITULOS N WHERE N.CODIGOESCRIT = B.CODIGOESCRIT
                                              AND N.CODIGOTITULO = B.CODIGOTITULO + 800000);
UPDATE TITULOS T
  SET VLR = VLR - (SELECT N.VLR FROM TITULOS N WHERE N.CODIGOESCRIT = T.CODIGOESCRIT
                     AND N.CODIGOTITULO = T.CODIGOTITULO + 800000)
  WHERE T.CODIGOTITULO < 800000 AND EXISTS (SELECT 1 FROM TITULOS N WHERE N.CODIGOESCRIT = T.CODIGOESCRIT
                                              AND N.CODIGOTITULO = T.CODIGOTITULO + 800000);
)sql";
  return sql;
}

// A settlement stored without a nominal amount settles the rest of its
// title. The change drops the nominal amount of every settlement that
// settles exactly the rest: the last (in payment order) of a title whose
// settlements' nominal amounts add up to its value. The control drops it
// from every settlement that does not: the first of a title's two, and the
// only one of a title paid in part.
const char* const kUltimaBaixa = R"sql(NOT EXISTS (SELECT 1 FROM TITULOSBAIXA O
                    WHERE O.CODIGOESCRIT = B.CODIGOESCRIT AND O.CODIGOTITULO = B.CODIGOTITULO
                      AND (O.DTPAGAMENTO > B.DTPAGAMENTO OR O.DTPAGAMENTO = B.DTPAGAMENTO
                           AND O.CODIGOTITULOBAIXA > B.CODIGOTITULOBAIXA)))sql";
const char* const kBaixasSomamOTitulo = R"sql((SELECT SUM(O.VLRNOMINAL) FROM TITULOSBAIXA O
     WHERE O.CODIGOESCRIT = B.CODIGOESCRIT AND O.CODIGOTITULO = B.CODIGOTITULO)
    = (SELECT T.VLR FROM TITULOS T WHERE T.CODIGOESCRIT = B.CODIGOESCRIT AND T.CODIGOTITULO = B.CODIGOTITULO))sql";
std::string BaixaSemNominal(bool doResto) {
  return std::string("UPDATE TITULOSBAIXA B SET VLRNOMINAL = NULL\n  WHERE ") +
         (doResto ? std::string(kUltimaBaixa) + "\n    AND " + kBaixasSomamOTitulo
                  : std::string("NOT (") + kUltimaBaixa + ")\n    OR NOT " + kBaixasSomamOTitulo) +
         ";\n";
}

// The demo's lease versions all end by 2027: the latest ones of half the
// contracts, those ending in 2027, are renewed for four more years, past
// every row's window (the other half still lapse within it). The change
// leaves those ends open; the control brings them into the window.
const char* const kVersoesAte2031 =
    "UPDATE CONTRATOLOCACAO SET DTVIGFIM = DATEADD(4 YEAR TO DTVIGFIM)\n"
    "  WHERE DTVIGFIM >= '2027-01-01' AND MOD(CODIGOCONTRATO, 2) = 1;\n";
std::string FimDasVersoesDepoisDe2030(const char* fim) {
  return std::string("UPDATE CONTRATOLOCACAO SET DTVIGFIM = ") + fim + " WHERE DTVIGFIM > '2030-12-31';\n";
}

// ------------------------------------------------------------ the shapes the table missed

// Another office with the same codes. Office 2's rows of every office table
// give way to a copy of office 1's, under the same property, contract,
// receipt, title, slip, sale and person codes, with money, dates and texts
// of its own (the office's configuration stays its own). A statement that
// forgets the office in a join or a sub-select then reads the copy where it
// read office 2's own rows, whose persons and keys differ. The control puts
// the same rows in office 1: office 1's rows take the copy's money, dates
// and texts.
struct TabelaDoEscritorio {
  const char* nome;
  // Its columns but CODIGOESCRIT, separated by ';': "COLUNA=expressão" where
  // the copy differs.
  const char* colunas;
};

// Parents first.
const std::vector<TabelaDoEscritorio>& TabelasDoEscritorio() {
  static const std::vector<TabelaDoEscritorio> tabelas = {
      {"EMPREENDIMENTO",
       "CODIGOEMPREEND;NOMEEMPRE='(2) ' || NOMEEMPRE;TIPOEMPREENDIMENTO;SINDICO;VLRCONDOMINIO=VLRCONDOMINIO + 11.11;"
       "CODIGOENDERECO;NENDERECO"},
      {"IMOVEL",
       "CODIGOIMOVEL;CODIGOEMPREEND;CODIGOTPIMOVEL;CODIGOENDERECO;NRENDERECO;COMPLEMENTO;REF;TIPOCONSTRUCAO;"
       "ESTADODOIMOVEL;NEGOCIACAO;DTANGARIACAO;OPCAO;DTCADASTRO;DTOPCAOINICIO;DTOPCAODIAS;DTOPCAOFIM;BAIXADO"},
      {"EMPREENDIMENTOESTRUTURA", "CODIGOEMPREEND;CODIGOIMOVEL;DESCRESTRUTURA='(2) ' || DESCRESTRUTURA"},
      {"IMOVELAREA", "CODIGOIMOVEL;TOTALMCONSTRUIDO=TOTALMCONSTRUIDO + 1;TOTALMQUADRADO;TOTALMUTIL"},
      {"IMOVELCOMODOS", "CODIGOIMOVEL;SEQCOMODO;CODIGOCOMODOS"},
      {"IMOVELDOC", "CODIGOIMOVEL;IPTUQUADRA;IPTULOTE;IPTUCODIGO;REGMATRICULA"},
      {"IMOVELFOTO", "CODIGOIMOVEL;SEQFOTO;FOTOPEQUENA"},
      {"IMOVELINFRAESTRU", "CODIGOIMOVEL;CODIGOTPINFRAEST;QUANTIDADE"},
      {"IMOVELPESSOA",
       "CODIGOIMOVEL;CODIGOPESSOAFIN;TIPOVINCULO;RESPONSAVEL;BAIXA;DTBAIXA;PORCENTAGEM;TIPOREPASSE;"
       "ENVIACORRESPODENCIA;CORRESPPROPRIETARIO"},
      {"IMOVELPESSOAREPASSE", "CODIGOIMOVEL;CODIGOPESSOAFIN;CODIGOCONTABANC;PORCENTAGEM"},
      {"IMOVELVALORES",
       "CODIGOIMOVEL;VLRLOCACAO=VLRLOCACAO + 11.11;VLRVENDA=VLRVENDA + 11.11;PERCOMVENDA;VLRCOMVENDA"},
      {"CONTRATO", "CODIGOCONTRATO;CODIGOIMOVEL;CODIGOPESSOAFIN;BAIXADO;DTBAIXA=DTBAIXA + 31"},
      {"CONTRATOLOCACAO",
       "CODIGOCONTRATO;CODIGOCONTRATOLOCACAO;DTASSINATURA;DTCONTRATOINI;DTCONTRATOFIM;DTVIGINI;DTVIGFIM;DTREAJUST;"
       "DTPROXREAJUST;PERIODOREAJUST;REAJUST;VALORREAJUST;CODIGOINDICEREAJUST;VLRALUGUEL=VLRALUGUEL + 11.11;"
       "VLRBONIFICACAO;VLRCAUCAO;VLRMULTACONTRATUAL;VLRTAXADMIN=VLRTAXADMIN + 1.11;PERCMULTA;PERTAXADMIN;"
       "ALUGARANTIDO;TIPOLOCACAO;TIPOGARANTIA;OUTRASGARANTIA"},
      {"CONTRATOCONFIGURACAO",
       "CODIGOCONTRATO;DTVENCIMENTO;DTVENCBONIF;DTVENCMULTA;DTREPASSE;ENDERECO;CORRESPINQUILINO;"
       "ENVIACORRESPINQUILINO;LOTERICA;TIPOCOBRANCA;IRRF;CODIGOEMPRESACFGBOLETO"},
      {"CONTRATOFIADOR", "CODIGOCONTRATO;CODIGOPESSOAFIN;ATIVO;DSGARANTIA='(2) ' || DSGARANTIA;DTBAIXA"},
      {"CONTRATOGARANTIA",
       "CODIGOCONTRATO;SEQGARANTIA;SEGURADORA;NRAPOLICE;VRLCAPITAL=VRLCAPITAL + 11.11;MESES;PRAZO;"
       "VLRPREMIO=VLRPREMIO + 1.11"},
      {"CONTRATOPESSOAINQUILINO", "CODIGOCONTRATO;CODIGOPESSOAFIN"},
      {"LCTOPROGRAMADO",
       "CODIGOIMOVEL;SEQ;LCTOINQUILINO;EVINQUILINO;EVPROPRIETARIO;EVREPASSE;EVIMOVELVAGO;EVDIFERENCA;CALCPORP;"
       "LCTOVAGO;DTINICIO;DTFIM;DTLANCAMENTO;VLREVENTO=VLREVENTO + 1.11;PERIODICIDADE;OBS='(2) ' || OBS"},
      {"LCTOFIXO",
       "CODIGOLCTOFIXO;CODIGOIMOVEL;CODIGOEVENTO;DTREFERENCIA;VLREVENTO=VLREVENTO + 1.11;OBS='(2) ' || OBS"},
      {"BOLETO",
       "CODIGOBOLETO;CODIGOEMPRESACFGBOLETO;CODIGOPESSOAFIN;CODIGOBANCOCOMDIGITO;NOSSONUMERO;NUMERODOCUMENTO;"
       "NUMEROBANCARIO;ESPECIEDOCUMENTO;AGENCIACODIGOCEDENTE;CODIGODEBARRA;LINHADIGITAVEL;DATADOCUMENTO;"
       "DATAVENCIMENTO=DATAVENCIMENTO + 1;DATAMORAJUROS;DATADESCONTO;DATAPROCESSAMENTO;"
       "VALORDOCUMENTO=VALORDOCUMENTO + 1.11"},
      {"RECIBO",
       "CODIGORECIBO;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO;CODIGOBOLETO;DTREFERENCIA;"
       "DTVENCIMENTO=DTVENCIMENTO + 1;DTVENCBONIF;DTVENCMULT;DTREPASSE;RESCISAO;VLRALUGUEL=VLRALUGUEL + 1.11;"
       "VLRBONIFICADO=VLRBONIFICADO + 1.11;VLRMULTA=VLRMULTA + 1.11;VLREPASSE=VLREPASSE + 1.11"},
      {"RECIBOEVENTO",
       "CODIGORECIBO;SEQ;CODIGOEVENTO;CODIGOPESSOAFIN;TIPOPESSOA;OPERACAO;VLRLANC=VLRLANC + 1.11;"
       "OBSERVACAO='(2) ' || OBSERVACAO"},
      {"TITULOS", "CODIGOTITULO;CODIGOPESSOAFIN;OPERACAO;VLR=VLR + 1.11;DTVENCTO=DTVENCTO + 1;SITUACAO"},
      {"RECIBOTITULOS", "CODIGORECIBO;CODIGOTITULO;CODIGOIMOVEL;CODIGOPESSOAFIN;TIPOPESSOA"},
      {"TITULOSBAIXA",
       "CODIGOTITULO;CODIGOTITULOBAIXA;DTPAGAMENTO=DTPAGAMENTO + 1;VLRNOMINAL=VLRNOMINAL + 1.11;"
       "VLRPAGO=VLRPAGO + 1.11;VLRMULTA;VLRJUROS;VLRDESCONTO;VLRBONIFICADO;VLRTARIFAS;"
       "OBSERVACAO='(2) ' || OBSERVACAO"},
      {"TITULOSCARTEIRA", "CODIGOTITULO;OBSERVACAO='(2) ' || OBSERVACAO"},
      {"DORALCHEQUE",
       "CODIGOCHEQUE;NUMEROCHEQUE;CODIGOBANCO;VALOR=VALOR + 1.11;NOMINAL='(2) ' || NOMINAL;"
       "DATAEMISSAO=DATAEMISSAO + 1;SITUACAO"},
      {"TITULOSCHEQUE", "CODIGOTITULO;CODIGOCHEQUE"},
      {"REMESSADET", "CODIGOCONTABANC;CODIGOREMESSA;SEQREMESSADETALHE;TIPOREPASSE"},
      {"REMDETTITULOS",
       "CODIGOCONTABANC;CODIGOREMESSA;SEQREMESSADETALHE;CODIGOTITULO;PERCENTUAL;OBSERVACAO='(2) ' || OBSERVACAO"},
      {"DORALCONTARECEBERCAB", "CODIGORECEBERCAB;NUMERONF;HISTORICOCAIXACAB='(2) ' || HISTORICOCAIXACAB"},
      {"DORALCONTARECEBER",
       "CODIGORECEBER;CODIGORECEBERCAB;CODIGOBOLETO;DOCUMENTOREC;PARCELAREC;DATALANCAMENTOREC;"
       "DATAVENCIMENTOREC=DATAVENCIMENTOREC + 1;VALORREC=VALORREC + 1.11"},
      {"VENDAIMOVEL", "CODIGOVENDA;CODIGOIMOVEL"},
      {"VENDAPARCELARECEBER", "CODIGOVENDA;SEQPARCELA;CODIGOBOLETO;SITUACAO;VALOR=VALOR + 1.11"},
      {"VENDACOMISSAORECEBER", "CODIGOVENDA;SEQCOMISSAO;CODIGOBOLETO;SITUACAODOC;VALOR=VALOR + 1.11"},
      {"NOTAFISCAL",
       "CODIGONOTAFISCAL;SERIE;NUMERO;DATAEMISSAO;PREFIXODCTO;PERIODO;OBSERVACAO;CODIGOPESSOAFIN;CODIGOENDERECO;"
       "EMAILCLIENTE;FONECLIENTE;VALORBRUTO=VALORBRUTO + 1.11;VALORIMPOSTO;VALORLIQUIDO=VALORLIQUIDO + 1.11"},
      {"NOTAFISCALITEM",
       "CODIGONOTAFISCAL;SEQ;DESCRICAO='(2) ' || DESCRICAO;COMPLEMENTO;QUANTIDADE;VALORUNITARIO;"
       "VALOR=VALOR + 1.11"},
      {"NOTAFISCALIMPOSTO",
       "CODIGONOTAFISCAL;TIPOIMPOSTO;BASECALCULO;ALIQUOTA;VALOR=VALOR + 0.11"},
  };
  return tabelas;
}

std::string OutroEscritorio(bool noEscritorio1) {
  struct Coluna {
    std::string nome, expressao;
  };
  auto colunas = [](const char* texto) {
    std::vector<Coluna> out;
    std::string parte;
    for (const char* p = texto;; ++p) {
      if (*p == ';' || *p == '\0') {
        const size_t igual = parte.find('=');
        out.push_back(igual == std::string::npos ? Coluna{parte, parte}
                                                 : Coluna{parte.substr(0, igual), parte.substr(igual + 1)});
        parte.clear();
        if (*p == '\0') break;
      } else {
        parte += *p;
      }
    }
    return out;
  };
  const auto& tabelas = TabelasDoEscritorio();
  std::string sql;
  if (noEscritorio1) {
    for (const TabelaDoEscritorio& t : tabelas) {
      std::string sets;
      for (const Coluna& c : colunas(t.colunas))
        if (c.expressao != c.nome) sets += (sets.empty() ? "" : ", ") + c.nome + " = " + c.expressao;
      if (!sets.empty()) sql += std::string("UPDATE ") + t.nome + " SET " + sets + " WHERE CODIGOESCRIT = 1;\n";
    }
    return sql;
  }
  for (auto t = tabelas.rbegin(); t != tabelas.rend(); ++t)
    sql += std::string("DELETE FROM ") + t->nome + " WHERE CODIGOESCRIT = 2;\n";
  for (const TabelaDoEscritorio& t : tabelas) {
    std::string nomes, expressoes;
    for (const Coluna& c : colunas(t.colunas)) {
      nomes += ", " + c.nome;
      expressoes += ", " + c.expressao;
    }
    sql += std::string("INSERT INTO ") + t.nome + " (CODIGOESCRIT" + nomes + ")\n  SELECT 2" + expressoes + " FROM " +
           t.nome + " WHERE CODIGOESCRIT = 1;\n";
  }
  return sql;
}

// Another person on the same receipt: on every receipt of March that has a
// live owner title, a title of another owner, settled on another day and for
// another amount than the receipt's own owner titles: its whole 43,20, six
// days after the payout date. The other owner has no entry on the receipt.
// The control gives the same title to the receipt's own first owner (its
// lowest code). (A second tenant on a receipt is a receipt charging two
// tenants, whose rent and settlement dates are the whole receipt's:
// ReciboSemContrato.)
const char* const kOutraPessoa = "Outra Pessoa do Recibo";
std::string OutraPessoa(bool daPropriaPessoa) {
  const std::string pessoa =
      daPropriaPessoa ? "(SELECT MIN(RT.CODIGOPESSOAFIN) FROM RECIBOTITULOS RT JOIN TITULOS T ON T.CODIGOESCRIT = "
                        "RT.CODIGOESCRIT AND T.CODIGOTITULO = RT.CODIGOTITULO WHERE RT.CODIGOESCRIT = R.CODIGOESCRIT AND "
                        "RT.CODIGORECIBO = R.CODIGORECIBO AND RT.TIPOPESSOA = 1 AND COALESCE(T.SITUACAO, 0) <> 4)"
                      : "990002";
  const std::string titulo = "700000 + R.CODIGORECIBO";
  return std::string("INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL)\n"
                     "  VALUES (990002, '") +
         kOutraPessoa +
         "', 1, '52998224725');\n"
         "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, DTVENCTO, SITUACAO)\n"
         "  SELECT R.CODIGOESCRIT, " + titulo + ", " + pessoa +
         ", -1, 43.20, R.DTREPASSE, 2\n"
         "  FROM RECIBO R WHERE R.DTREFERENCIA = '2026-03-01' AND EXISTS (SELECT 1 FROM RECIBOTITULOS RT JOIN TITULOS T\n"
         "    ON T.CODIGOESCRIT = RT.CODIGOESCRIT AND T.CODIGOTITULO = RT.CODIGOTITULO WHERE RT.CODIGOESCRIT =\n"
         "    R.CODIGOESCRIT AND RT.CODIGORECIBO = R.CODIGORECIBO AND RT.TIPOPESSOA = 1 AND COALESCE(T.SITUACAO, 0) <> 4);\n"
         "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, "
         "TIPOPESSOA)\n  SELECT R.CODIGOESCRIT, R.CODIGORECIBO, T.CODIGOTITULO, R.CODIGOIMOVEL, T.CODIGOPESSOAFIN, 1\n"
         "  FROM RECIBO R JOIN TITULOS T ON T.CODIGOESCRIT = R.CODIGOESCRIT AND T.CODIGOTITULO = " + titulo +
         " WHERE R.DTREFERENCIA = '2026-03-01';\n"
         "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO,\n"
         "                          VLRMULTA, VLRJUROS, VLRDESCONTO, VLRBONIFICADO, VLRTARIFAS, OBSERVACAO)\n"
         "  SELECT R.CODIGOESCRIT, T.CODIGOTITULO, 1, R.DTREPASSE + 6, 43.20, 43.20, 0, 0, 0, 0, NULL, "
         "'Repasse de outra pessoa'\n"
         "  FROM RECIBO R JOIN TITULOS T ON T.CODIGOESCRIT = R.CODIGOESCRIT AND T.CODIGOTITULO = " + titulo +
         " WHERE R.DTREFERENCIA = '2026-03-01';\n";
}

// A link ends in the row's reference month. The responsible owner's link of
// every property that has one ends in that month (odd property codes on its
// first day, the reference date itself; even ones on the 15th: an owner
// change in mid-month), written off; a buyer, with no share and not
// responsible, is added (a link has no start date, so the buyer's is
// current in every month). The month's documents still name the owner whose
// link ends in it. The control ends the links on the last day of the month
// before: the month's documents then name the buyer.
const char* const kComprador = "Comprador do Imóvel";
std::string VinculoNoMes(const std::string& mes, bool antes) {
  const std::string data = "DATE '" + mes + "'";
  return std::string("INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL)\n"
                     "  VALUES (990004, '") +
         kComprador + R"sql(', 1, '71428793860');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA,
                          PORCENTAGEM, TIPOREPASSE, ENVIACORRESPODENCIA, CORRESPPROPRIETARIO)
  SELECT L.CODIGOESCRIT, L.CODIGOIMOVEL, 990004, 1, 0, 0, NULL, 0, MIN(L.TIPOREPASSE), 0, 0
  FROM IMOVELPESSOA L
  WHERE L.TIPOVINCULO = 1 AND L.RESPONSAVEL = 1 AND COALESCE(L.BAIXA, 0) = 0 AND L.DTBAIXA IS NULL
  GROUP BY L.CODIGOESCRIT, L.CODIGOIMOVEL;
UPDATE IMOVELPESSOA L SET BAIXA = 1, DTBAIXA = )sql" +
         (antes ? data + " - 1" : "IIF(MOD(L.CODIGOIMOVEL, 2) = 1, " + data + ", " + data + " + 14)") + R"sql(
  WHERE L.TIPOVINCULO = 1 AND L.RESPONSAVEL = 1 AND COALESCE(L.BAIXA, 0) = 0 AND L.DTBAIXA IS NULL;
)sql";
}

// A link that is not current: a former responsible owner, with the lowest
// code of all, on every property that has a responsible owner: on odd
// property codes an unflagged link whose end (31/12/2025) has passed on
// every date of every row, on even ones a link written off without an end.
// The control leaves the link current: neither flagged nor ended.
const char* const kAntigoProprietario = "Antigo Proprietário do Imóvel";
std::string VinculoEncerrado(bool atual) {
  return std::string("INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL)\n"
                     "  VALUES (100, '") +
         kAntigoProprietario + R"sql(', 1, '86288366757');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA,
                          PORCENTAGEM, TIPOREPASSE, ENVIACORRESPODENCIA, CORRESPPROPRIETARIO)
  SELECT L.CODIGOESCRIT, L.CODIGOIMOVEL, 100, 1, 1, )sql" +
         (atual ? std::string("0, NULL")
                : std::string("IIF(MOD(L.CODIGOIMOVEL, 2) = 1, 0, 1), IIF(MOD(L.CODIGOIMOVEL, 2) = 1, DATE "
                              "'2025-12-31', NULL)")) +
         R"sql(, 0, MIN(L.TIPOREPASSE), 0, 0
  FROM IMOVELPESSOA L
  WHERE L.TIPOVINCULO = 1 AND L.RESPONSAVEL = 1 AND COALESCE(L.BAIXA, 0) = 0 AND L.DTBAIXA IS NULL
  GROUP BY L.CODIGOESCRIT, L.CODIGOIMOVEL;
)sql";
}

// A tenant who is also an owner of the property: a co-owner renting from
// the others. The base gives the tenant's part (contract, tenant entries,
// titles and slips) of every office-1 contract whose property has a current
// co-owner (not responsible) to that co-owner, who so holds entries and
// titles on both sides of the same receipts. The change moves the
// co-owner's entries of the side the row does not print (its first entry of
// that side on each such receipt, 100,00 more); the control moves those of
// the side the row prints. A reader that joins the entries by person alone
// adds the other side's to the lines it prints.
std::string CoProprietario(const char* inquilino) {
  return std::string(
             "(SELECT MIN(L.CODIGOPESSOAFIN) FROM CONTRATO CI JOIN IMOVELPESSOA L ON L.CODIGOESCRIT = CI.CODIGOESCRIT "
             "AND L.CODIGOIMOVEL = CI.CODIGOIMOVEL WHERE CI.CODIGOESCRIT = 1 AND CI.CODIGOPESSOAFIN = ") +
         inquilino +
         " AND L.TIPOVINCULO = 1 AND COALESCE(L.RESPONSAVEL, 0) = 0 AND COALESCE(L.BAIXA, 0) = 0 AND L.DTBAIXA IS NULL)";
}
std::string InquilinoCoProprietario() {
  auto trocar = [](const char* tabela, const char* condicao) {
    const std::string co = CoProprietario("X.CODIGOPESSOAFIN");
    return std::string("UPDATE ") + tabela + " X SET CODIGOPESSOAFIN = " + co + "\n  WHERE X.CODIGOESCRIT = 1" +
           condicao + " AND " + co + " IS NOT NULL;\n";
  };
  // The contract last: it names the tenant the others are found by.
  return trocar("RECIBOEVENTO", " AND X.TIPOPESSOA = 2") + trocar("RECIBOTITULOS", " AND X.TIPOPESSOA = 2") +
         trocar("TITULOS", "") + trocar("BOLETO", "") + trocar("CONTRATO", "");
}
// The co-owner's title on each receipt of March becomes a deficit not yet
// settled: a repair charged to the co-owner leaves its owner side 200,00
// below its tenant side, so that a reader adding both sides finds the
// deficit 200,00 (of the issue's kind) where the owner's own is larger.
const char* const kDeficitDoCoProprietario = R"sql(
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC,
                          OBSERVACAO)
  SELECT R.CODIGOESCRIT, R.CODIGORECIBO, 4000, 14, C.CODIGOPESSOAFIN, 1, -1,
         (SELECT SUM(E.VLRLANC * E.OPERACAO) FROM RECIBOEVENTO E WHERE E.CODIGOESCRIT = R.CODIGOESCRIT
            AND E.CODIGORECIBO = R.CODIGORECIBO AND E.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN) + 200,
         'Reparo a cargo do coproprietário'
  FROM RECIBO R JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO
  WHERE R.CODIGOESCRIT = 1 AND R.DTREFERENCIA = '2026-03-01'
    AND EXISTS (SELECT 1 FROM RECIBOEVENTO O WHERE O.CODIGOESCRIT = R.CODIGOESCRIT AND O.CODIGORECIBO = R.CODIGORECIBO
                  AND O.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN AND O.TIPOPESSOA = 1);
)sql";
// The co-owner's owner titles on those receipts (alias X: CODIGOESCRIT and
// CODIGOTITULO).
const char* const kTituloDoDeficit = R"sql(EXISTS (SELECT 1 FROM RECIBOTITULOS RT JOIN RECIBOEVENTO E
                ON E.CODIGOESCRIT = RT.CODIGOESCRIT AND E.CODIGORECIBO = RT.CODIGORECIBO AND E.SEQ = 4000
                  AND E.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN
              WHERE RT.CODIGOESCRIT = X.CODIGOESCRIT AND RT.CODIGOTITULO = X.CODIGOTITULO AND RT.TIPOPESSOA = 1))sql";
std::string DeficitDoCoProprietario() {
  std::string sql = kDeficitDoCoProprietario;
  for (const char* tabela : {"TITULOSBAIXA", "TITULOSCARTEIRA", "TITULOSCHEQUE", "REMDETTITULOS"})
    sql += std::string("DELETE FROM ") + tabela + " X WHERE " + kTituloDoDeficit + ";\n";
  sql += std::string(R"sql(UPDATE TITULOS X SET OPERACAO = 1, SITUACAO = 0,
    VLR = (SELECT -SUM(E.VLRLANC * E.OPERACAO) FROM RECIBOTITULOS RT JOIN RECIBOEVENTO E
             ON E.CODIGOESCRIT = RT.CODIGOESCRIT AND E.CODIGORECIBO = RT.CODIGORECIBO
               AND E.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN AND E.TIPOPESSOA = 1
           WHERE RT.CODIGOESCRIT = X.CODIGOESCRIT AND RT.CODIGOTITULO = X.CODIGOTITULO)
  WHERE )sql") + kTituloDoDeficit + ";\n";
  // The receipt's stored payout is its owner entries' signed sum.
  sql += R"sql(UPDATE RECIBO R SET VLREPASSE = (SELECT SUM(E.VLRLANC * E.OPERACAO) FROM RECIBOEVENTO E
                                    WHERE E.CODIGOESCRIT = R.CODIGOESCRIT AND E.CODIGORECIBO = R.CODIGORECIBO
                                      AND E.TIPOPESSOA = 1)
  WHERE EXISTS (SELECT 1 FROM RECIBOEVENTO E WHERE E.CODIGOESCRIT = R.CODIGOESCRIT AND E.CODIGORECIBO = R.CODIGORECIBO
                  AND E.SEQ = 4000);
)sql";
  return sql;
}

// Side 1 or 2: the co-owner's first entry of that side on each receipt
// where it holds entries of both sides, 100,00 more.
std::string LadoDoCoProprietario(int lado) {
  const std::string l = std::to_string(lado), outro = std::to_string(3 - lado);
  return "UPDATE RECIBOEVENTO E SET VLRLANC = VLRLANC + 100\n  WHERE E.CODIGOESCRIT = 1 AND E.TIPOPESSOA = " + l +
         "\n    AND E.SEQ = (SELECT MIN(F.SEQ) FROM RECIBOEVENTO F WHERE F.CODIGOESCRIT = E.CODIGOESCRIT\n"
         "                   AND F.CODIGORECIBO = E.CODIGORECIBO AND F.CODIGOPESSOAFIN = E.CODIGOPESSOAFIN\n"
         "                   AND F.TIPOPESSOA = " + l + ")\n"
         "    AND EXISTS (SELECT 1 FROM RECIBOEVENTO O WHERE O.CODIGOESCRIT = E.CODIGOESCRIT\n"
         "                  AND O.CODIGORECIBO = E.CODIGORECIBO AND O.CODIGOPESSOAFIN = E.CODIGOPESSOAFIN\n"
         "                  AND O.TIPOPESSOA = " + outro + ");\n";
}

// A cancelled title coded below its live re-issue: every live title of
// March's receipts was first issued under a code below every other (its
// own less 1000000), with the same person, value and due date, and that
// first issue, never settled, was cancelled. The control leaves the first
// issue live.
std::string CanceladoAbaixo(bool cancelar) {
  return std::string(
             "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, DTVENCTO, SITUACAO)\n"
             "  SELECT T.CODIGOESCRIT, T.CODIGOTITULO - 1000000, T.CODIGOPESSOAFIN, T.OPERACAO, T.VLR, T.DTVENCTO, ") +
         (cancelar ? "4" : "0") + "\n  FROM TITULOS T WHERE " + kTitulosDeMarco +
         ";\n"
         "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, "
         "TIPOPESSOA)\n"
         "  SELECT X.CODIGOESCRIT, X.CODIGORECIBO, X.CODIGOTITULO - 1000000, X.CODIGOIMOVEL, X.CODIGOPESSOAFIN, "
         "X.TIPOPESSOA\n  FROM RECIBOTITULOS X WHERE X.CODIGOTITULO > 0 AND EXISTS (SELECT 1 FROM TITULOS N WHERE "
         "N.CODIGOESCRIT = X.CODIGOESCRIT AND N.CODIGOTITULO = X.CODIGOTITULO - 1000000);\n";
}

// A cancelled sale instalment with a slip: the third instalment of every
// sale, cancelled (status 4) and so never given a slip by the demo, gets a
// slip of its own, a copy of the fourth's. The control leaves it live
// (status 0).
std::string VendaCancelada(bool cancelada) {
  return std::string(R"sql(
INSERT INTO BOLETO (CODIGOESCRIT, CODIGOBOLETO, CODIGOEMPRESACFGBOLETO, CODIGOPESSOAFIN, CODIGOBANCOCOMDIGITO,
                    NOSSONUMERO, NUMERODOCUMENTO, NUMEROBANCARIO, ESPECIEDOCUMENTO, AGENCIACODIGOCEDENTE,
                    CODIGODEBARRA, LINHADIGITAVEL, DATADOCUMENTO, DATAVENCIMENTO, DATAMORAJUROS, DATADESCONTO,
                    DATAPROCESSAMENTO, VALORDOCUMENTO)
  SELECT B.CODIGOESCRIT, B.CODIGOBOLETO + 50000, B.CODIGOEMPRESACFGBOLETO, B.CODIGOPESSOAFIN, B.CODIGOBANCOCOMDIGITO,
         B.NOSSONUMERO, B.NUMERODOCUMENTO || 'C', B.NUMEROBANCARIO, B.ESPECIEDOCUMENTO, B.AGENCIACODIGOCEDENTE,
         B.CODIGODEBARRA, B.LINHADIGITAVEL, B.DATADOCUMENTO, B.DATAVENCIMENTO - 30, B.DATAMORAJUROS - 30,
         B.DATADESCONTO, B.DATAPROCESSAMENTO - 30, B.VALORDOCUMENTO
  FROM VENDAPARCELARECEBER P JOIN BOLETO B ON B.CODIGOESCRIT = P.CODIGOESCRIT AND B.CODIGOBOLETO = P.CODIGOBOLETO
  WHERE P.SEQPARCELA = 4 AND EXISTS (SELECT 1 FROM VENDAPARCELARECEBER C WHERE C.CODIGOESCRIT = P.CODIGOESCRIT
                                       AND C.CODIGOVENDA = P.CODIGOVENDA AND C.SEQPARCELA = 3 AND C.SITUACAO = 4
                                       AND C.CODIGOBOLETO IS NULL);
UPDATE VENDAPARCELARECEBER C
  SET CODIGOBOLETO = (SELECT P.CODIGOBOLETO + 50000 FROM VENDAPARCELARECEBER P WHERE P.CODIGOESCRIT = C.CODIGOESCRIT
                        AND P.CODIGOVENDA = C.CODIGOVENDA AND P.SEQPARCELA = 4),
      SITUACAO = )sql") +
         (cancelada ? "4" : "0") + R"sql(
  WHERE C.SEQPARCELA = 3 AND C.SITUACAO = 4 AND C.CODIGOBOLETO IS NULL
    AND EXISTS (SELECT 1 FROM VENDAPARCELARECEBER P JOIN BOLETO B ON B.CODIGOESCRIT = P.CODIGOESCRIT
                  AND B.CODIGOBOLETO = P.CODIGOBOLETO + 50000
                WHERE P.CODIGOESCRIT = C.CODIGOESCRIT AND P.CODIGOVENDA = C.CODIGOVENDA AND P.SEQPARCELA = 4);
)sql";
}

// An overpaid title: the last settlement (in payment order) of every live
// title its settlements settle in full settles 25,00 more than the title's
// rest (its nominal amount; what was paid stays). The control settles 25,00
// less, short of the rest.
std::string Sobrepago(bool acima) {
  return std::string("UPDATE TITULOSBAIXA B SET VLRNOMINAL = VLRNOMINAL ") + (acima ? "+" : "-") +
         " 25\n  WHERE B.VLRNOMINAL > 25 AND " + kUltimaBaixa + "\n    AND " + kBaixasSomamOTitulo + ";\n";
}

// A receipt without a contract that charges two tenants. The base takes
// the contract (and lease version) off the odd receipts of March; the
// change charges a second tenant, coded above every other person, on each
// of them: an adjustment of 12,34 of the receipt's first tenant event and
// its reversal, so that the receipt's amounts stay. Such a receipt still
// has one tenant, the lowest code it charges. The control codes the second
// tenant below every other person: the receipt then names it.
const char* const kSegundoInquilino = "Segundo Inquilino do Recibo";
const char* const kReciboSemContrato = R"sql(
UPDATE RECIBO R SET CODIGOCONTRATO = NULL, CODIGOCONTRATOLOCACAO = NULL
  WHERE R.DTREFERENCIA = '2026-03-01' AND R.CODIGOCONTRATO IS NOT NULL AND MOD(R.CODIGORECIBO, 2) = 1;
)sql";
std::string ReciboSemContrato(bool abaixo) {
  const std::string codigo = abaixo ? "99" : "990005";
  std::string sql = "INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL)\n  VALUES (" +
                    codigo + ", '" + kSegundoInquilino + "', 1, '45317828791');\n";
  for (int k = 0; k < 2; ++k)
    sql += "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, "
           "OPERACAO, VLRLANC,\n                          OBSERVACAO)\n"
           "  SELECT E.CODIGOESCRIT, E.CODIGORECIBO, " +
           std::to_string(3000 + k) + ", E.CODIGOEVENTO, " + codigo + ", 2, " + (k == 0 ? "1" : "-1") +
           ", 12.34, E.OBSERVACAO\n"
           "  FROM RECIBOEVENTO E JOIN RECIBO R ON R.CODIGOESCRIT = E.CODIGOESCRIT AND R.CODIGORECIBO = E.CODIGORECIBO\n"
           "  WHERE R.DTREFERENCIA = '2026-03-01' AND R.CODIGOCONTRATO IS NULL AND E.TIPOPESSOA = 2\n"
           "    AND E.SEQ = (SELECT MIN(F.SEQ) FROM RECIBOEVENTO F WHERE F.CODIGOESCRIT = E.CODIGOESCRIT\n"
           "                   AND F.CODIGORECIBO = E.CODIGORECIBO AND F.TIPOPESSOA = 2);\n";
  return sql;
}

// A finance slip covering two receivables. The base spaces the
// receivables' codes ten apart; the change splits every receivable that has
// a slip: a third of its amount moves to a new receivable on the same slip,
// under a heading of its own, coded just above it. A slip still prints once,
// its heading the first receivable's, and lists both. The control codes the
// new receivable just below: the slip's heading is then the new one's.
const char* const kRecebiveisEspacados =
    "UPDATE DORALCONTARECEBER SET CODIGORECEBER = CODIGORECEBER * 10 ORDER BY CODIGORECEBER DESC;\n";
const char* const kDesdobramento = "Desdobramento";
std::string BoletoDoisRecebiveis(bool abaixo) {
  const std::string deslocamento = abaixo ? " - 5" : " + 5";
  return std::string(R"sql(
INSERT INTO DORALCONTARECEBERCAB (CODIGOESCRIT, CODIGORECEBERCAB, NUMERONF, HISTORICOCAIXACAB)
  SELECT C.CODIGOESCRIT, C.CODIGORECEBERCAB + 9000, '9' || COALESCE(C.NUMERONF, ''), ')sql") +
         kDesdobramento + R"sql( - ' || C.HISTORICOCAIXACAB
  FROM DORALCONTARECEBERCAB C
  WHERE EXISTS (SELECT 1 FROM DORALCONTARECEBER R WHERE R.CODIGOESCRIT = C.CODIGOESCRIT
                  AND R.CODIGORECEBERCAB = C.CODIGORECEBERCAB AND R.CODIGOBOLETO IS NOT NULL);
INSERT INTO DORALCONTARECEBER (CODIGOESCRIT, CODIGORECEBER, CODIGORECEBERCAB, CODIGOBOLETO, DOCUMENTOREC, PARCELAREC,
                               DATALANCAMENTOREC, DATAVENCIMENTOREC, VALORREC)
  SELECT R.CODIGOESCRIT, R.CODIGORECEBER)sql" +
         deslocamento + R"sql(, R.CODIGORECEBERCAB + 9000, R.CODIGOBOLETO, R.DOCUMENTOREC, R.PARCELAREC,
         R.DATALANCAMENTOREC, R.DATAVENCIMENTOREC, CAST(R.VALORREC / 3 AS NUMERIC(18,2))
  FROM DORALCONTARECEBER R WHERE R.CODIGOBOLETO IS NOT NULL AND MOD(R.CODIGORECEBER, 10) = 0;
UPDATE DORALCONTARECEBER R
  SET VALORREC = VALORREC - (SELECT N.VALORREC FROM DORALCONTARECEBER N WHERE N.CODIGOESCRIT = R.CODIGOESCRIT
                               AND N.CODIGORECEBER = R.CODIGORECEBER)sql" +
         deslocamento + R"sql()
  WHERE MOD(R.CODIGORECEBER, 10) = 0 AND R.CODIGOBOLETO IS NOT NULL;
)sql";
}

// A part payment that reaches the rent: every receipt whose live tenant
// title was settled in more than one part has for rent (VLRALUGUEL) the
// nominal amount of the title's first part, less than the title. That part
// still prints as a part. The control settles the whole title with the
// first part.
const char* const kPrimeiraParte = R"sql((SELECT FIRST 1 B.VLRNOMINAL FROM RECIBOTITULOS RT
                JOIN TITULOS T ON T.CODIGOESCRIT = RT.CODIGOESCRIT AND T.CODIGOTITULO = RT.CODIGOTITULO
                JOIN TITULOSBAIXA B ON B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO
              WHERE RT.CODIGOESCRIT = R.CODIGOESCRIT AND RT.CODIGORECIBO = R.CODIGORECIBO AND RT.TIPOPESSOA = 2
                AND COALESCE(T.SITUACAO, 0) <> 4
                AND (SELECT COUNT(*) FROM TITULOSBAIXA O WHERE O.CODIGOESCRIT = T.CODIGOESCRIT
                       AND O.CODIGOTITULO = T.CODIGOTITULO) > 1
              ORDER BY B.DTPAGAMENTO, B.CODIGOTITULOBAIXA))sql";
std::string ParcialAteOAluguel(bool inteiro) {
  std::string sql = std::string("UPDATE RECIBO R SET VLRALUGUEL = ") + kPrimeiraParte + "\n  WHERE " + kPrimeiraParte +
                    " IS NOT NULL;\n";
  if (inteiro)
    sql += R"sql(UPDATE TITULOSBAIXA B SET VLRNOMINAL = (SELECT T.VLR FROM TITULOS T WHERE T.CODIGOESCRIT = B.CODIGOESCRIT
                                                    AND T.CODIGOTITULO = B.CODIGOTITULO)
  WHERE EXISTS (SELECT 1 FROM RECIBOTITULOS RT JOIN TITULOS T ON T.CODIGOESCRIT = RT.CODIGOESCRIT
                  AND T.CODIGOTITULO = RT.CODIGOTITULO
                WHERE RT.CODIGOESCRIT = B.CODIGOESCRIT AND RT.CODIGOTITULO = B.CODIGOTITULO AND RT.TIPOPESSOA = 2
                  AND COALESCE(T.SITUACAO, 0) <> 4)
    AND (SELECT COUNT(*) FROM TITULOSBAIXA O WHERE O.CODIGOESCRIT = B.CODIGOESCRIT
           AND O.CODIGOTITULO = B.CODIGOTITULO) > 1
    AND NOT EXISTS (SELECT 1 FROM TITULOSBAIXA O WHERE O.CODIGOESCRIT = B.CODIGOESCRIT
                      AND O.CODIGOTITULO = B.CODIGOTITULO
                      AND (O.DTPAGAMENTO < B.DTPAGAMENTO OR O.DTPAGAMENTO = B.DTPAGAMENTO
                           AND O.CODIGOTITULOBAIXA < B.CODIGOTITULOBAIXA));
)sql";
  return sql;
}

// A planned posting ending on the row's last day (the last day of its
// range) is in force there, as one without an end: the change leaves those
// ends open. The control ends them the day before.
std::string LancamentoSemFim(const std::string& ultimoDia, bool antes) {
  return std::string("UPDATE LCTOPROGRAMADO SET DTFIM = ") + (antes ? "DTFIM - 1" : "NULL") +
         " WHERE DTFIM = DATE '" + ultimoDia + "';\n";
}

// One change a rule makes, and its control: the same change without the
// rule's protection. No control script: the change itself is its own
// control (a missing parent shows in the document though its totals stay).
struct Mudanca {
  Caso caso;
  Regra regra;
  const char* nome;
  std::string sql;
  std::string controle;
  // Why the change cannot reach any row's document, when it cannot.
  const char* semControle = nullptr;
  // What the change needs in the base, in all three databases.
  std::string preparo = {};
  // The change and its control made for the row (its reference month, its
  // range's last day), in place of sql and controle.
  std::string (*daLinha)(const Linha&, bool controle) = nullptr;
  // What the rule is about: texts one of which the control must bring into
  // the compared document (the owner it names, the payer's address). A
  // control that moves other values only does not reach the row. None: any
  // value it moves.
  std::vector<std::string> marcas = {};
  // A person whose own lines the change adds by nature: a part that prints
  // the name opens a group of that person (up to the next part of the same
  // section), left out of the comparison.
  const char* outraPessoa = nullptr;
  // The owner mark "(*)" counts every owner link of a property, so a link
  // added adds it by nature: compared without it.
  bool semMarca = false;
};

// The last day of the row's range ('yyyy-mm-dd'): its final parameter, or
// the end of the month it names; "" for a row without a range.
std::string UltimoDia(const Linha& linha) {
  // A variant's parameter comes after the row's.
  const auto valor = std::find_if(linha.params.rbegin(), linha.params.rend(),
                                  [&](const auto& p) { return p.first == linha.final; });
  if (linha.final.empty() || valor == linha.params.rend()) return "";
  rtl::TDateTime fim = rtl::StrToDate(valor->second);
  if (linha.faixa == Faixa::Competencia) fim = rtl::EndOfTheMonth(fim);
  return rtl::FormatDateTime("yyyy-mm-dd", fim);
}

const std::vector<Mudanca>& Mudancas() {
  static const std::vector<Mudanca> mudancas = {
      {Caso::CanceladoPago, Regra::Cancelado, "CanceladoPago", Gemeo(Forma::Pago, 4), Gemeo(Forma::Pago, 2)},
      {Caso::CanceladoAberto, Regra::Cancelado, "CanceladoAberto", Gemeo(Forma::Aberto, 4), Gemeo(Forma::Aberto, 0)},
      {Caso::CanceladoParcial, Regra::Cancelado, "CanceladoParcial", Gemeo(Forma::Parcial, 4), Gemeo(Forma::Parcial, 1)},
      {Caso::CanceladoOutroDia, Regra::Cancelado, "CanceladoOutroDia", Gemeo(Forma::OutroDia, 4),
       Gemeo(Forma::OutroDia, 2)},
      {Caso::Estorno, Regra::Estorno, "Estorno", std::string(kLancamentoRepetido) + kEstorno, kLancamentoRepetido},
      {Caso::SegundoProprietario, Regra::SegundoProprietario, "SegundoProprietario", kSegundoProprietario,
       std::string(kSegundoProprietario) + kSoSegundoResponsavel},
      // Optional parents gone, each on its own: half the properties,
      // contracts and receipts lose one. A receipt loses only the version
      // that is its contract's latest, which it then counts under all the
      // same.
      {Caso::ImovelSemEndereco, Regra::PaiAusente, "ImovelSemEndereco",
       "UPDATE IMOVEL SET CODIGOENDERECO = NULL WHERE MOD(CODIGOIMOVEL, 2) = 1", ""},
      {Caso::ImovelSemTipo, Regra::PaiAusente, "ImovelSemTipo",
       "UPDATE IMOVEL SET CODIGOTPIMOVEL = NULL WHERE MOD(CODIGOIMOVEL, 2) = 1", ""},
      {Caso::VersaoSemIndice, Regra::PaiAusente, "VersaoSemIndice",
       "UPDATE CONTRATOLOCACAO SET CODIGOINDICEREAJUST = NULL WHERE MOD(CODIGOCONTRATO, 2) = 1", ""},
      {Caso::ReciboSemVersao, Regra::PaiAusente, "ReciboSemVersao",
       "UPDATE RECIBO R SET CODIGOCONTRATOLOCACAO = NULL WHERE MOD(R.CODIGORECIBO, 2) = 1 "
       "AND R.CODIGOCONTRATOLOCACAO = (SELECT MAX(V.CODIGOCONTRATOLOCACAO) FROM CONTRATOLOCACAO V "
       "WHERE V.CODIGOESCRIT = R.CODIGOESCRIT AND V.CODIGOCONTRATO = R.CODIGOCONTRATO)",
       "", "o recibo sem versão conta pela última versão do contrato, a mesma que perdeu"},
      {Caso::SegundoEndereco, Regra::Desdobramento, "SegundoEndereco", kSegundoEndereco,
       std::string(kSegundoEndereco) + kSoSegundoEndereco},
      {Caso::VinculoFuturo, Regra::Desdobramento, "VinculoFuturo", VinculoAte("2030-12-31", 0),
       VinculoAte("2021-12-31", 1)},
      {Caso::TituloDividido, Regra::Desdobramento, "TituloDividido", TituloDividido(true), TituloDividido(false)},
      {Caso::BaixaSemNominal, Regra::BaixaSemNominal, "BaixaSemNominal", BaixaSemNominal(true), BaixaSemNominal(false)},
      {Caso::FimEmAberto, Regra::FimEmAberto, "FimEmAberto", FimDasVersoesDepoisDe2030("NULL"),
       FimDasVersoesDepoisDe2030("'2026-03-31'"), nullptr, kVersoesAte2031},
      {Caso::OutroEscritorio, Regra::OutroEscritorio, "OutroEscritorio", OutroEscritorio(false),
       OutroEscritorio(true)},
      {Caso::OutraPessoa, Regra::OutraPessoa, "OutraPessoa", OutraPessoa(false), OutraPessoa(true)},
      {Caso::VinculoEncerrado, Regra::Vinculo, "VinculoEncerrado", VinculoEncerrado(false), VinculoEncerrado(true)},
      {Caso::VinculoNoMes, Regra::Vinculo, "VinculoNoMes", "", ""},
      {Caso::InquilinoProprietario, Regra::Lado, "InquilinoProprietario", "", "", nullptr,
       InquilinoCoProprietario() + DeficitDoCoProprietario()},
      {Caso::CanceladoAbaixo, Regra::Cancelado, "CanceladoAbaixo", CanceladoAbaixo(true), CanceladoAbaixo(false)},
      {Caso::VendaCancelada, Regra::Cancelado, "VendaCancelada", VendaCancelada(true), VendaCancelada(false)},
      {Caso::Sobrepago, Regra::Sobrepago, "Sobrepago", Sobrepago(true), Sobrepago(false)},
      {Caso::ReciboSemContrato, Regra::Desdobramento, "ReciboSemContrato", ReciboSemContrato(false),
       ReciboSemContrato(true), nullptr, kReciboSemContrato},
      {Caso::BoletoDoisRecebiveis, Regra::Desdobramento, "BoletoDoisRecebiveis", BoletoDoisRecebiveis(false),
       BoletoDoisRecebiveis(true), nullptr, kRecebiveisEspacados},
      {Caso::ParcialAteOAluguel, Regra::Parte, "ParcialAteOAluguel", ParcialAteOAluguel(false),
       ParcialAteOAluguel(true)},
      {Caso::LancamentoSemFim, Regra::FimEmAberto, "LancamentoSemFim", "", ""},
  };
  return mudancas;
}

// The changes with what they need beyond their scripts.
const std::vector<Mudanca>& TodasAsMudancas() {
  static const std::vector<Mudanca> todas = [] {
    std::vector<Mudanca> m = Mudancas();
    auto em = [&](Caso c) -> Mudanca& {
      return *std::find_if(m.begin(), m.end(), [&](const Mudanca& x) { return x.caso == c; });
    };
    em(Caso::SegundoProprietario).marcas = {"Segundo Propriet"};
    em(Caso::SegundoProprietario).semMarca = true;
    em(Caso::SegundoEndereco).marcas = {"Caixa Postal 9999", "Segunda correspond", "09999-999"};
    em(Caso::OutraPessoa).outraPessoa = kOutraPessoa;
    em(Caso::VinculoEncerrado).marcas = {"Antigo Propriet"};
    em(Caso::VinculoEncerrado).semMarca = true;
    em(Caso::VinculoNoMes).marcas = {"Comprador do Im"};
    em(Caso::VinculoNoMes).semMarca = true;
    em(Caso::VinculoNoMes).daLinha = [](const Linha& l, bool antes) { return VinculoNoMes(l.referencia, antes); };
    em(Caso::InquilinoProprietario).daLinha = [](const Linha& l, bool controle) {
      return LadoDoCoProprietario(controle ? l.lado : 3 - l.lado);
    };
    em(Caso::ReciboSemContrato).marcas = {"Segundo Inquilino"};
      em(Caso::LancamentoSemFim).daLinha = [](const Linha& l, bool antes) { return LancamentoSemFim(UltimoDia(l), antes); };
    return m;
  }();
  return todas;
}

// ------------------------------------------------------------ the rules

#define PULAR_SE_FORA(linha, regra)                                 \
  do {                                                              \
    if ((linha).fora.count(regra)) {                                \
      GTEST_SKIP() << (linha).Nome() << ": " << (linha).fora.at(regra); \
    }                                                               \
  } while (0)

// The parameters point into the table and the list of changes, built once
// per process: a test process copies neither (every test of the program
// starts a process that registers them all).
class Faixas : public testing::TestWithParam<const Linha*> {};

TEST_P(Faixas, RangesAddUp) {
  const Linha& linha = *GetParam();
  PULAR_SE_FORA(linha, Regra::Faixas);
  ASSERT_NE(linha.faixa, Faixa::Nenhuma) << linha.Nome() << ": a row without a range says why";
  const DemoTestDatabase demo(kEscala, std::string(kBase) + linha.preparo);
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
    EXPECT_EQ(TextoQuantia(primeiro->totais.at(nome) + segundo->totais.at(nome)), TextoQuantia(valor))
        << linha.Nome() << " por " << TextoFaixa(linha.faixa) << ": " << nome << " de " << inicio << " a "
        << fimPrimeiro << " (" << TextoQuantia(primeiro->totais.at(nome)) << ") mais " << meio << " a " << fim << " ("
        << TextoQuantia(segundo->totais.at(nome)) << ") contra " << inicio << " a " << fim;
  // The control: each month alone holds some of every total, so the sum
  // could miss or double a part.
  for (const auto& [nome, valor] : ambos->totais)
    for (const auto& [mes, parte] : {std::pair{inicio, &primeiro->totais}, std::pair{meio, &segundo->totais}})
      EXPECT_NE(parte->at(nome), 0) << linha.Nome() << ": " << nome << " é 0 no mês de " << mes
                                    << ": a soma das faixas nada prova";
}

std::string NomeDeTeste(const std::string& nome) {
  std::string out;
  for (char ch : nome) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return out;
}

struct LinhaEMudanca {
  const Linha* linha;
  const Mudanca* mudanca;
};
class Regras : public testing::TestWithParam<LinhaEMudanca> {};


TEST_P(Regras, ChangeNothing) {
  const Linha& linha = *GetParam().linha;
  const Mudanca& mudanca = *GetParam().mudanca;
  PULAR_SE_FORA(linha, mudanca.regra);
  if (linha.foraCaso.count(mudanca.caso)) GTEST_SKIP() << linha.Nome() << ": " << linha.foraCaso.at(mudanca.caso);
  const std::string caso = std::string(mudanca.nome);
  // What the rule compares of a document.
  const auto campos = linha.camposPodemDiferir.find(mudanca.caso);
  const std::set<std::string> semCampos =
      campos == linha.camposPodemDiferir.end() ? std::set<std::string>{} : campos->second;
  const auto fora = linha.secoesForaDaComparacao.find(mudanca.caso);
  std::set<int> secoesFora = fora == linha.secoesForaDaComparacao.end() ? std::set<int>{} : fora->second;
  const auto grupo = linha.gruposFora.find(mudanca.caso);
  const std::string gruposFora = grupo != linha.gruposFora.end() ? grupo->second
                                 : mudanca.outraPessoa          ? std::string(mudanca.outraPessoa)
                                                                : std::string();
  // The final values are the last ones printed: the left-out group's when
  // it comes last.
  if (!gruposFora.empty()) secoesFora.insert(0);
  const bool semMarca = mudanca.semMarca && !linha.comMarca.count(mudanca.caso);
  auto Comparado = [&](std::vector<Parte> doc, std::set<int> semSecoes = {}, const std::set<int>& semDetalhes = {}) {
    if (!gruposFora.empty()) doc = SemGruposDe(std::move(doc), gruposFora);
    semSecoes.insert(secoesFora.begin(), secoesFora.end());
    std::vector<std::string> linhas = Linhas(doc, semSecoes, semDetalhes, semCampos);
    return semMarca ? SemMarcaDeProprietarios(std::move(linhas)) : linhas;
  };
  std::string sql = mudanca.sql, controle = mudanca.controle;
  if (mudanca.daLinha) {
    sql = mudanca.daLinha(linha, false);
    controle = mudanca.daLinha(linha, true);
  }
  const std::string base = std::string(kBase) + linha.preparo + mudanca.preparo;
  std::optional<Impresso> a = BaseGuardada(linha, base);
  if (!a) {
    const DemoTestDatabase antes(kEscala, base);
    a = Executar(linha, antes.Path(), linha.params, "base");
    if (a && !HasFailure()) GuardarBase(linha, base, *a);
  }
  const DemoTestDatabase depois(kEscala, base + sql);
  const std::optional<Impresso> d = Executar(linha, depois.Path(), linha.params, caso);
  if (!a || !d) return;

  // RR_TABELA_DOCUMENTOS=<folder> keeps the documents compared, for reading
  // a failure in full.
  const auto guardar = [&](const std::string& qual, const std::vector<Parte>& doc) {
    const char* pasta = std::getenv("RR_TABELA_DOCUMENTOS");
    if (!pasta || !*pasta) return;
    std::ofstream out(std::string(pasta) + "/" + NomeDeTeste(linha.Nome()) + "_" + caso + "_" + qual + ".txt");
    for (const std::string& l : Linhas(doc)) out << l << "\n";
  };
  guardar("base", a->doc);
  guardar("mudanca", d->doc);

  // The rule.
  const auto diferir = linha.podemDiferir.find(mudanca.caso);
  std::set<int> podem = diferir == linha.podemDiferir.end() ? std::set<int>{} : diferir->second;
  // Lines that may come or go move the page breaks, and with them the page
  // header's repetitions.
  if (!podem.empty() || !secoesFora.empty() || !gruposFora.empty()) podem.insert(1);
  const auto detalhes = linha.detalhesPodemDiferir.find(mudanca.caso);
  const std::set<int> semDetalhes =
      detalhes == linha.detalhesPodemDiferir.end() ? std::set<int>{} : detalhes->second;
  if (mudanca.regra == Regra::PaiAusente) {
    // The parent's own texts go; the totals and the lines stay.
    for (const auto& [nome, valor] : a->totais)
      EXPECT_EQ(TextoQuantia(d->totais.at(nome)), TextoQuantia(valor)) << linha.Nome() << ", " << caso << ": " << nome;
    EXPECT_EQ(Secoes(d->secoes), Secoes(a->secoes)) << linha.Nome() << ", " << caso;
  } else {
    const std::string dif = Diferenca(Comparado(a->doc, podem, semDetalhes), Comparado(d->doc, podem, semDetalhes));
    EXPECT_TRUE(dif.empty()) << linha.Nome() << ", " << caso << " mudou o documento: " << dif;
    for (const Total& t : linha.totais) {
      if (!podem.count(t.secao) || secoesFora.count(t.secao)) continue;
      EXPECT_EQ(TextoQuantia(d->totais.at(NomeTotal(t))), TextoQuantia(a->totais.at(NomeTotal(t))))
          << linha.Nome() << ", " << caso << ": " << NomeTotal(t);
    }
  }

  // The control: without the rule's protection the document changes, in
  // what the rule is about.
  std::optional<Impresso> c = d;
  if (!controle.empty()) {
    const DemoTestDatabase banco(kEscala, base + controle);
    c = Executar(linha, banco.Path(), linha.params, caso + " (controle)", true);
    if (!c) return;
    guardar("controle", c->doc);
  }
  const std::set<int> paginas = secoesFora.empty() && gruposFora.empty() ? std::set<int>{} : std::set<int>{1};
  const std::vector<std::string> antesDoControle = Comparado(a->doc, paginas), doControle = Comparado(c->doc, paginas);
  const bool mudou = antesDoControle != doControle;
  // What the rule is about: the row's own fields, else the change's texts.
  std::string marcaTrazida;
  std::vector<std::string> marcas = mudanca.marcas;
  const auto proprios = linha.camposDoControle.find(mudanca.caso);
  if (proprios != linha.camposDoControle.end()) {
    marcas.assign(proprios->second.begin(), proprios->second.end());
    const std::string movidos = ", " + Movidos(antesDoControle, doControle) + ",";
    for (const std::string& campo : proprios->second)
      if (marcaTrazida.empty() && movidos.find(", " + campo + ",") != std::string::npos) marcaTrazida = campo;
  } else {
    for (const std::string& m : marcas)
      if (marcaTrazida.empty() && Contem(doControle, m) && !Contem(antesDoControle, m)) marcaTrazida = m;
  }
  const bool moveu = mudou && (marcas.empty() || !marcaTrazida.empty());
  const auto motivo = linha.semControle.find(mudanca.caso);
  const std::optional<std::string> sem = motivo != linha.semControle.end() ? std::optional<std::string>(motivo->second)
                                         : mudanca.semControle ? std::optional<std::string>(mudanca.semControle)
                                                               : std::nullopt;
  if (!sem) {
    EXPECT_TRUE(moveu) << linha.Nome() << ", " << caso
                       << ": o controle (a mesma mudança sem a proteção da regra) não mudou o documento"
                       << (mudou ? " no que a regra trata (nenhum de: " + Juntar(marcas) +
                                       "); moveu só " + Movidos(antesDoControle, doControle)
                                 : std::string()) +
                              ": a regra nada prova nesta linha; diga na linha por quê";
  } else {
    EXPECT_FALSE(moveu) << linha.Nome() << ", " << caso << ": a linha diz que o controle não a alcança (" << *sem
                        << "), mas ele mudou o documento" << (marcaTrazida.empty() ? "" : " (" + marcaTrazida + ")")
                        << ": " << Diferenca(antesDoControle, doControle);
  }
}


void PrintTo(const Linha* linha, std::ostream* os) { *os << linha->Nome(); }
void PrintTo(const LinhaEMudanca& p, std::ostream* os) { *os << p.linha->Nome() << ", " << p.mudanca->nome; }

std::vector<const Linha*> LinhasDaTabela() {
  std::vector<const Linha*> out;
  for (const Linha& l : Tabela()) out.push_back(&l);
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, Faixas, testing::ValuesIn(LinhasDaTabela()),
                         [](const testing::TestParamInfo<const Linha*>& info) { return NomeDeTeste(info.param->Nome()); });
// Each row with each change it runs. A change the row is out of (by its
// rule or by the change itself, the reason on the row) is no test: a test
// that only skips costs a process that registers the whole table.
std::vector<LinhaEMudanca> LinhasEMudancas() {
  std::vector<LinhaEMudanca> out;
  for (const Linha& l : Tabela())
    for (const Mudanca& m : TodasAsMudancas())
      if ((l.casos.empty() || l.casos.count(m.caso)) && !l.fora.count(m.regra) && !l.foraCaso.count(m.caso))
        out.push_back({&l, &m});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, Regras, testing::ValuesIn(LinhasEMudancas()),
                         [](const testing::TestParamInfo<LinhaEMudanca>& info) {
                           return NomeDeTeste(info.param.linha->Nome()) + "_" + info.param.mudanca->nome;
                         });

// Every deliverable of the build has its row, every row its deliverable and
// totals or reasons, and every reason its rule.
TEST(InvariantTable, HasARowForEveryDeliverable) {
  std::set<std::string> entregaveis, nomes;
  for (const Linha& l : Tabela()) {
    entregaveis.insert(l.entregavel);
    EXPECT_TRUE(nomes.insert(l.Nome()).second) << l.Nome() << " has two rows";
    const bool semFaixa = l.faixa == Faixa::Nenhuma || l.inicial.empty() || l.final.empty();
    EXPECT_TRUE(!semFaixa || l.fora.count(Regra::Faixas)) << l.Nome() << ": a row without a range says why";
    for (const auto& [caso, motivo] : l.semControle) EXPECT_FALSE(motivo.empty()) << l.Nome();
    for (const auto& [caso, motivo] : l.foraCaso) EXPECT_FALSE(motivo.empty()) << l.Nome();
    for (const auto& [regra, motivo] : l.fora) EXPECT_FALSE(motivo.empty()) << l.Nome();
  }
  for (const host::DeliverableInfo& d : host::ListDeliverables(rrtest::PluginDir(), nullptr))
    EXPECT_TRUE(entregaveis.count(d.name)) << d.name << " has no row in the invariant table";
}

}  // namespace
