// Every report that names a property's owner for a receipt or a posting,
// on one office whose owners changed: each receipt names the owners of its
// own accrual month, each posting those of its first day in the period,
// RentVoucher those of its reference date, whatever day the report runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "host/host.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1, rent event 1; every receipt has one tenant entry of 1.000,00 and
// one tenant title, paid on the 10th of its month.
//   10: Ana (101, responsible), her link ended on 31/08/2026 (flagged), and
//       Décio (102); tenant 201 "Dez": receipts 07/2026 (Ana's month) and
//       09/2026 (Décio's).
//   20: Ana (responsible) until 01/07/2026, the day of its receipt, and
//       Décio; tenant 202 "Vinte": receipt 07/2026.
//   30: sold in mid-June: Sérgio (104) until 15/06/2026, Carlos (103) from
//       16/06 (a link has no start date: both are current in June, and both
//       responsible; the seller's link, the one running out, makes him
//       June's one owner, though the buyer's code is the lower);
//       tenant 203 "Trinta": receipts 06/2026 and 07/2026.
// Scheduled IPTU postings of 10 charged to its tenant: 100,00 from
// 01/07/2026, 200,00 from 01/09/2026.
std::string Fixture() {
  std::string sql =
      rrtest::Escritorios({{1, "Imobiliária São João"}}) +
      rrtest::Pessoas({{101, "Ana Dona"}, {102, "Décio Sócio"}, {103, "Carlos Comprador"}, {104, "Sérgio Vendedor"},
                       {201, "Inquilino Dez"}, {202, "Inquilino Vinte"}, {203, "Inquilino Trinta"}}) +
      R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (1, 'Aluguel', 1, 1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (5, 'IPTU', 1, 0);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 10);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 20);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 30);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 10, 101, 1, 1, 1, '2026-08-31');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 10, 102, 1, 0, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 20, 101, 1, 1, 1, '2026-07-01');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 20, 102, 1, 0, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 30, 104, 1, 1, 1, '2026-06-15');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 30, 103, 1, 1, 0, NULL);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (1, 1, 10, 201, 0);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (1, 2, 20, 202, 0);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (1, 3, 30, 203, 0);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL) VALUES (1, 1, 1, 1000);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL) VALUES (1, 2, 1, 1000);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL) VALUES (1, 3, 1, 1000);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO, PERIODICIDADE, OBS)
  VALUES (1, 10, 1, 1, 5, '2026-07-01', '2026-12-31', 100, 0, 'IPTU');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO, PERIODICIDADE, OBS)
  VALUES (1, 10, 2, 1, 5, '2026-09-01', NULL, 200, 0, 'IPTU');
)";
  struct Recibo {
    int codigo, imovel, contrato, inquilino;
    const char* mes;  // 'YYYY-MM'
  };
  const Recibo recibos[] = {
      {1, 10, 1, 201, "2026-07"}, {2, 10, 1, 201, "2026-09"}, {3, 20, 2, 202, "2026-07"},
      {4, 30, 3, 203, "2026-06"}, {5, 30, 3, 203, "2026-07"},
  };
  for (const Recibo& r : recibos) {
    const std::string c = std::to_string(r.codigo), i = std::to_string(r.imovel), p = std::to_string(r.inquilino),
                      m = r.mes;
    sql += "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, "
           "DTREFERENCIA, DTVENCIMENTO, VLRALUGUEL) VALUES (1, " + c + ", " + i + ", " + std::to_string(r.contrato) +
           ", 1, '" + m + "-01', '" + m + "-10', 1000);\n"
           "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, "
           "OPERACAO, VLRLANC) VALUES (1, " + c + ", 1, 1, " + p + ", 2, 1, 1000);\n"
           "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, " + c + ", " +
           p + ", 1, 1000);\n"
           "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, "
           "TIPOPESSOA) VALUES (1, " + c + ", " + c + ", " + i + ", " + p + ", 2);\n"
           "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO) "
           "VALUES (1, " + c + ", 1, '" + m + "-10', 1000, 1000);\n";
  }
  return sql;
}

// The first of the names that the text holds (a tenant's or an owner's
// first word after "Inquilino"), "" when it holds none.
std::string Nome(const std::string& texto, const Strings& nomes) {
  for (const std::string& n : nomes)
    if (texto.find(n) != std::string::npos) return n;
  return "";
}
std::string Inquilino(const std::string& texto) { return Nome(texto, {"Dez", "Vinte", "Trinta"}); }
std::string Dono(const std::string& texto) { return Nome(texto, {"Ana", "Décio", "Sérgio", "Carlos"}); }

// "key owner" of each printed line whose section holds both, sorted: the
// key read by `chave` from the parameter `parametroChave`, the owner from
// `parametroDono`. A line whose owner text is empty names the owner of the
// line before it (a listing that names an owner once for a run of lines).
Strings Pares(const ReportRun& run, int secao, const std::string& parametroChave,
              const std::function<std::string(const std::string&)>& chave, const std::string& parametroDono) {
  Strings pares;
  std::string dono;
  for (const auto& s : run.Sections(secao)) {
    const std::string texto = rrtest::Value(s, parametroDono);
    if (!texto.empty()) dono = Dono(texto);
    pares.push_back(chave(rrtest::Value(s, parametroChave)) + " " + dono);
  }
  std::sort(pares.begin(), pares.end());
  return pares;
}

// TerminationReceipt prints a receipt's tenant (section 8) before its owner
// lines (section 20): each owner line under the tenant before it.
Strings ParesRecibo(const ReportRun& run) {
  Strings pares;
  std::string inquilino;
  for (const auto& s : run.AllSections()) {
    const int secao = s["section"].get<int>();
    if (secao == 8 && !rrtest::Value(s, "pInquilino").empty()) inquilino = Inquilino(rrtest::Value(s, "pInquilino"));
    if (secao == 20 && !rrtest::Value(s, "pNomeProprietario").empty())
      pares.push_back(inquilino + " " + Dono(rrtest::Value(s, "pNomeProprietario")));
  }
  std::sort(pares.begin(), pares.end());
  return pares;
}

// A report that names a property's owner, and where: the owner in the
// parameter `dono` of its sections `secao`, beside the key (a tenant) that
// `chave` reads from the parameter `parametroChave` ("" and none where
// only the owners are read).
struct Relatorio {
  const char* nome;
  // The run's parameters for the month (its first and last day, d/m/yyyy).
  std::function<Params(const std::string& inicio, const std::string& fim)> parametros;
  int secao;
  const char* parametroChave;
  std::function<std::string(const std::string&)> chave;
  const char* dono;
  // The host's variables of the run (the office of the generators).
  std::vector<std::pair<std::string, std::string>> variaveis = {};

  ReportRun Rodar(const std::string& banco, const std::string& inicio, const std::string& fim) const {
    const auto vars = variaveis;
    return rrtest::RunDeliverable(nome, banco, parametros(inicio, fim),
                                  [vars](host::RunOptions& o) { o.vars = vars; });
  }
  Strings PorChave(const ReportRun& run) const { return Pares(run, secao, parametroChave, chave, dono); }
};

// A month of the runs (its first and last day, d/m/yyyy) and what they
// must read.
struct Mes {
  const char* inicio;
  const char* fim;
  Strings esperado;
};

// The receipts' reports: each names the owner of its receipt's month.
const Relatorio kRelatorios[] = {
    {"RentVoucher", [](const std::string& i, const std::string&) { return Params{{"pDtreferencia", i}}; }, 8,
     "pInquilino", Inquilino, "pProprietario"},
    {"TenantVoucherList",
     [](const std::string& i, const std::string& f) {
       return Params{{"pCodigoEscrit", "1"}, {"pCompetInicial", i}, {"pCompetFinal", f}, {"pTipoRel", "1"},
                     {"pOrdenar", "1"}};
     },
     8, "pInquilino", Inquilino, "pProprietario"},
    {"ChargeVoucher",
     [](const std::string& i, const std::string& f) { return Params{{"pDtreferencia", i}, {"pDtreferencia_1", f}}; },
     9, "pInquilino", Inquilino, "pProprietario"},
    {"ChargeVoucherList",
     [](const std::string& i, const std::string& f) {
       return Params{{"pCodigoEscrit", "1"}, {"pCompetInicial", i}, {"pCompetFinal", f}, {"pDataFiltrar", "0"},
                     {"pEventos", "1;2"}, {"pOrdem", "2"}};
     },
     9, "pInquilino", Inquilino, "pProprietario"},
    {"VoucherRegister",
     [](const std::string& i, const std::string& f) {
       return Params{{"pDtreferencia", i}, {"pDtreferencia_1", f}, {"pTipoRelatorio", "2"}};
     },
     8, "pNomeInquilino", Inquilino, "pNomeProprietario"},
    // Its range is of payment dates: each title was paid in its own month.
    {"LedgerSummary",
     [](const std::string& i, const std::string& f) { return Params{{"pDtreferencia", i}, {"pDtreferencia_1", f}}; },
     8, "pLocatario", Inquilino, "pProprietario"},
};

class OwnersOnTheDateTest : public ::testing::Test {
 protected:
  OwnersOnTheDateTest() : db_(Fixture()) {}

  ReportRun Rodar(const std::string& relatorio, const Params& params) const {
    ReportRun run = rrtest::RunDeliverable(relatorio, db_.Path(), params);
    EXPECT_TRUE(run.Ok()) << relatorio << ": " << run.ErrorMessage();
    return run;
  }

  TestDatabase db_;
};

// The owners judged on the day the report runs would name Décio for both
// July receipts of Ana's properties and Carlos for June's receipt of 30.
TEST_F(OwnersOnTheDateTest, EachReceiptNamesTheOwnerOfItsOwnMonth) {
  const Mes meses[] = {
      // The seller owned 30 until mid-June: both links are current in June.
      {"01/06/2026", "30/06/2026", {"Trinta Sérgio"}},
      // Ana's link on 10 ended in August and on 20 on 01/07, the receipt's
      // own date (a link is current on its last day); 30 has been the
      // buyer's since 16/06.
      {"01/07/2026", "31/07/2026", {"Dez Ana", "Trinta Carlos", "Vinte Ana"}},
      {"01/09/2026", "30/09/2026", {"Dez Décio"}},
  };
  for (const Relatorio& r : kRelatorios) {
    for (const auto& m : meses) {
      SCOPED_TRACE(std::string(r.nome) + " " + m.inicio);
      const ReportRun run = r.Rodar(db_.Path(), m.inicio, m.fim);
      ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
      EXPECT_EQ(r.PorChave(run), m.esperado);
    }
  }
}

// The termination receipts' owner lines: the one owner of the receipt's
// month (Ana for July, though her link has ended since; the seller alone in
// June, though both links of 30 were current and responsible; Décio in
// September, the only owner left, though not responsible), or every owner
// of that month.
TEST_F(OwnersOnTheDateTest, TerminationReceiptOwnerLinesAreThoseOfTheReceiptsMonth) {
  const auto rodar = [&](const char* exibir) {
    return ParesRecibo(Rodar("TerminationReceipt", {{"pCodigoEscrit", "1"},
                                                    {"pCompetInicial", "01/06/2026"},
                                                    {"pCompetFinal", "30/09/2026"},
                                                    {"pExibirProprietario", exibir},
                                                    {"pQntCopia", "1"},
                                                    {"pOrdenar", "0"}}));
  };
  EXPECT_EQ(rodar("1"), (Strings{"Dez Ana", "Dez Décio", "Trinta Carlos", "Trinta Sérgio", "Vinte Ana"}));
  EXPECT_EQ(rodar("2"), (Strings{"Dez Ana", "Dez Décio", "Dez Décio", "Trinta Carlos", "Trinta Carlos",
                                 "Trinta Sérgio", "Vinte Ana", "Vinte Décio"}));
}

// A posting names the owners of its first day in the period: 100,00 began
// in Ana's time, 200,00 in Décio's.
TEST_F(OwnersOnTheDateTest, APostingNamesTheOwnerOfItsFirstDayInThePeriod) {
  const auto valor = [](const std::string& texto) { return texto; };
  EXPECT_EQ(Pares(Rodar("PropertyTaxAudit", {{"pCodigoEscrit", "1"},
                                              {"pCompetInicial", "01/06/2026"},
                                              {"pCompetFinal", "31/12/2026"},
                                              {"pOrdenar", "2"}}),
                  8, "R6", valor, "R1"),
            (Strings{"100,00 Ana", "200,00 Décio"}));
  // PlannedPostings lists what is in force on the window's first or last
  // month: 100,00 on 01/07, 200,00 only on 01/09.
  EXPECT_EQ(Pares(Rodar("PlannedPostings", {{"pCodigoEscrit", "1"},
                                             {"pCompetInicial", "01/07/2026"},
                                             {"pCompetFinal", "01/09/2026"},
                                             {"pOrdenar", "3"}}),
                  8, "pValor", valor, "pProprietario"),
            (Strings{"100,00 Ana", "200,00 Décio"}));
}

// ------------------------------------------------------------ two sales

// Property 70 of office 1, sold twice in 2026, all three links responsible
// and without shares: Ivo (713) until 31/03, Rui (712) until 30/06, then
// Lia (711), open. A link has no start date, so in February all three are
// current; the link that ends first names the month: Ivo in February, Rui
// in May, Lia in August. The codes run against the links' order: the lowest
// code is August's owner, the lowest among those with an end May's.
// Tenant 720 "Setenta", contract 7 (rent 1.000,00 from 2025); receipts of
// 02, 05 and 08/2026, each with its tenant entry and title, paid on the
// 10th; scheduled postings from 01/01/2026: IPTU 100,00 charged to the
// tenant, garden 50,00 charged to the owners.
std::string FixtureDuasVendas() {
  std::string sql =
      rrtest::Escritorios({{1, "Imobiliária São João"}}) +
      rrtest::Pessoas({{711, "Lia Terceira"}, {712, "Rui Segundo"}, {713, "Ivo Primeiro"}, {720, "Inquilino Setenta"}}) +
      R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (1, 'Aluguel', 1, 1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (5, 'IPTU', 1, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (6, 'Jardinagem', 0, -1);
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOPROP) VALUES (1, 1);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 70);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 70, 713, 1, 1, 1, '2026-03-31');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 70, 712, 1, 1, 1, '2026-06-30');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 70, 711, 1, 1, 0, NULL);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (1, 7, 70, 720, 0);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTCONTRATOINI, VLRALUGUEL) VALUES (1, 7, 1, '2025-01-01', 1000);
INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, DTVENCIMENTO, DTREPASSE) VALUES (1, 7, 10, 15);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, DTINICIO, DTFIM, VLREVENTO, PERIODICIDADE, OBS)
  VALUES (1, 70, 1, 1, 5, '2026-01-01', NULL, 100, 0, 'IPTU');
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVPROPRIETARIO, DTINICIO, DTFIM, VLREVENTO, PERIODICIDADE, OBS)
  VALUES (1, 70, 2, 0, 6, '2026-01-01', NULL, 50, 0, 'Jardim');
)";
  for (const char* mes : {"02", "05", "08"}) {
    const std::string c = mes, m = std::string("2026-") + mes;
    sql += "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, "
           "DTREFERENCIA, DTVENCIMENTO, VLRALUGUEL) VALUES (1, " + c + ", 70, 7, 1, '" + m + "-01', '" + m +
           "-10', 1000);\n"
           "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, "
           "OPERACAO, VLRLANC) VALUES (1, " + c + ", 1, 1, 720, 2, 1, 1000);\n"
           "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, " + c +
           ", 720, 1, 1000);\n"
           "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, "
           "TIPOPESSOA) VALUES (1, " + c + ", " + c + ", 70, 720, 2);\n"
           "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO) "
           "VALUES (1, " + c + ", 1, '" + m + "-10', 1000, 1000);\n";
  }
  return sql;
}

// The owners a run names (Ivo, Rui, Lia) in the parameter `parametro` of
// its sections `secao`, each once, sorted; a section whose text names none
// of them (an empty repeat, a separator) adds nothing.
Strings DonosNomeados(const ReportRun& run, int secao, const std::string& parametro) {
  Strings donos;
  for (const auto& s : run.Sections(secao)) {
    const std::string dono = Nome(rrtest::Value(s, parametro), {"Ivo", "Rui", "Lia"});
    if (!dono.empty() && std::find(donos.begin(), donos.end(), dono) == donos.end()) donos.push_back(dono);
  }
  std::sort(donos.begin(), donos.end());
  return donos;
}

// Beside the receipts' reports, the others that name the month's owner.
const Relatorio kOutrosRelatorios[] = {
    // The responsible owner option: one line, the month's owner.
    {"TerminationReceipt",
     [](const std::string& i, const std::string& f) {
       return Params{{"pCodigoEscrit", "1"}, {"pCompetInicial", i},  {"pCompetFinal", f},
                     {"pExibirProprietario", "1"}, {"pQntCopia", "1"}, {"pOrdenar", "0"}};
     },
     20, "", nullptr, "pNomeProprietario"},
    // The postings: the owner of the window's first day.
    {"PropertyTaxAudit",
     [](const std::string& i, const std::string& f) {
       return Params{{"pCodigoEscrit", "1"}, {"pCompetInicial", i}, {"pCompetFinal", f}, {"pOrdenar", "2"}};
     },
     8, "", nullptr, "R1"},
    {"PlannedPostings",
     [](const std::string& i, const std::string& f) {
       return Params{{"pCodigoEscrit", "1"}, {"pCompetInicial", i}, {"pCompetFinal", f}, {"pOrdenar", "3"}};
     },
     8, "", nullptr, "pProprietario"},
    // The forecasts: the month's owner heads the tenant's receipt, takes the
    // owners' side of a month without shares, and stands beside the
    // tenant's lines.
    {"OwnerTenantForecastList",
     [](const std::string& i, const std::string& f) {
       return Params{{"pCodigoEscrit", "1"}, {"pCompetInicial", i}, {"pCompetFinal", f}};
     },
     8, "", nullptr, "pProprietario"},
    {"OwnerForecastList",
     [](const std::string& i, const std::string&) {
       return Params{{"pCodigoEscrit", "1"}, {"pPeriodo", i}, {"pTipoRel", "1"}};
     },
     8, "", nullptr, "pProprietario"},
    {"ChargeForecastList",
     [](const std::string& i, const std::string& f) {
       return Params{{"pCodigoEscrit", "1"}, {"pCompetInicial", i}, {"pCompetFinal", f}, {"pEventos", "2"}};
     },
     9, "", nullptr, "pProprietario", {{"gCodigoEscrit", "1"}}},
    {"FloatingChargeForecast",
     [](const std::string& i, const std::string& f) {
       return Params{{"pDataInicial", i}, {"pDataFinal", f}, {"pCodigoEvento", "6"}};
     },
     8, "", nullptr, "pProprietario", {{"pCodigoEscrit", "1"}}},
};

TEST(OwnersOnTheDateTwoSales, EachMonthNamesTheOwnerWhoseLinkEndsNext) {
  const TestDatabase db(FixtureDuasVendas());
  const Mes meses[] = {
      {"01/02/2026", "28/02/2026", {"Ivo"}},
      {"01/05/2026", "31/05/2026", {"Rui"}},
      {"01/08/2026", "31/08/2026", {"Lia"}},
  };
  const auto verificar = [&](const Relatorio& r) {
    for (const auto& m : meses) {
      SCOPED_TRACE(std::string(r.nome) + " " + m.inicio);
      const ReportRun run = r.Rodar(db.Path(), m.inicio, m.fim);
      ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
      EXPECT_EQ(DonosNomeados(run, r.secao, r.dono), m.esperado);
    }
  };
  for (const Relatorio& r : kRelatorios) verificar(r);
  for (const Relatorio& r : kOutrosRelatorios) verificar(r);
}

}  // namespace
