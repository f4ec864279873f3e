// ReturnFileVouchers end to end: which of the host's receipt modules run, in
// what order, with what parameters, and what a failing module does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "data/sql.h"
#include "engine/report.h"
#include "receipts_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

const char* const kLocacao = "ArdelRRReciboRescisaoContrato";
const char* const kParcela = "PirelRRReciboRecebimentoParcela";
const char* const kComissao = "PirelRRRecibosRecebimentosComissoes";

// A stand-in for a host receipt module: prints section 8 with its name and
// receipt list, counts its instances still alive, and fails when asked to.
class TModuloTeste : public engine::TnDMReport {
 public:
  TModuloTeste(const std::string& nome, int* vivos, bool falhar)
      : TnDMReport(nome), vivos_(vivos), falhar_(falhar) {
    ++*vivos_;
  }
  ~TModuloTeste() override { --*vivos_; }

  void ExecutarInterno(engine::TnrwReport& report) override {
    if (falhar_) throw rtl::Exception("Recibo inexistente.");
    const auto* p = Query()->GetParams();
    report.GetParams()->SetValues("pModulo", Name() + " " + p->GetValues("pRecibo_") + p->GetValues("pNumeroRecibo"));
    report.RepPrintSection(8);
  }

 private:
  int* vivos_;
  bool falhar_;
};

class ReturnFileVouchersTest : public ::testing::Test {
 protected:
  // Runs with the stand-in modules; the one named `falha` fails.
  ReportRun RunModulos(const Params& params, const std::string& falha = {}) {
    return rrtest::RunDeliverable("ReturnFileVouchers", "", params, [this, falha](host::RunOptions& o) {
      o.setupContext = [this, falha](engine::THostContext& ctx) {
        for (const char* nome : {kLocacao, kParcela, kComissao})
          ctx.Modules().Register(nome, [this, nome, falha] {
            return std::make_unique<TModuloTeste>(nome, &vivos_, falha == nome);
          });
      };
    });
  }

  static Params Listas(const char* imprimir, const char* locacao = "10;11", const char* parcela = "20",
                       const char* comissao = "30..32") {
    return {{"pCodigoEscrit", " 1"},
            {"pImprimirRecibo", imprimir},
            {"pListaReciboLocacao", locacao},
            {"pListaReciboVendaParcela", parcela},
            {"pListaReciboVendaComissao", comissao}};
  }


 public:
  // The modules run, in order, with the parameters each was given (and the
  // error of a failing one).
  static Strings Modulos(const ReportRun& run) {
    Strings out;
    for (const auto& m : run.Document()["modules"]) {
      std::string linha = m["name"].get<std::string>() + ":";
      for (const auto& [nome, valor] : m["params"].items()) linha += " " + nome + "=" + valor.get<std::string>();
      if (!m["error"].is_null()) linha += " (erro: " + m["error"].get<std::string>() + ")";
      out.push_back(linha);
    }
    return out;
  }

 protected:
  int vivos_ = 0;
};

TEST_F(ReturnFileVouchersTest, RunsEachSelectedModuleInOrderWithItsParameters) {
  const ReportRun run = RunModulos(Listas(" 0..2 ", " 10;11 ", "20", " 30..32"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // (Parameters by name; blank ones are not listed; the office goes on
  // untrimmed.)
  EXPECT_EQ(Modulos(run),
            (Strings{std::string(kLocacao) +
                         ": ReportFor=1 pCodigoEscrit= 1 pDataCompRequirida=0 pDemObsDescBonif=0 pExibirInquilino=0 "
                         "pExibirProprietario=0 pOrdenar=0 pQntCopia=1 pRecibo_=10;11",
                     std::string(kParcela) + ": ReportFor=1 pCodigoEscrit= 1 pNumeroRecibo=20 pOrdenar=0 pQtdeCopias=1",
                     std::string(kComissao) +
                         ": ReportFor=1 pCodigoEscrit= 1 pNumeroRecibo=30..32 pOrdenar=0 pQntCopia=1"}));
  // What the modules print lands in this run.
  EXPECT_EQ(run.Values(8, "pModulo"), (Strings{std::string(kLocacao) + " 10;11", std::string(kParcela) + " 20",
                                               std::string(kComissao) + " 30..32"}));
  EXPECT_EQ(vivos_, 0);
}

TEST_F(ReturnFileVouchersTest, AKindRunsOnlyWhenSelectedAndListed) {
  struct Caso {
    Params params;
    Strings modulos;
  };
  const Caso casos[] = {
      {Listas(""), {}},
      {Listas("1"), {kComissao}},
      {Listas("0;1;2", ""), {kParcela, kComissao}},
      {Listas("2;0", "10", "  "), {kLocacao}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.params[1].second + "|" + c.params[2].second + "|" + c.params[3].second);
    const ReportRun run = RunModulos(c.params);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings nomes;
    for (const auto& m : run.Document()["modules"]) nomes.push_back(m["name"].get<std::string>());
    EXPECT_EQ(nomes, c.modulos);
    EXPECT_TRUE(run.SectionNumbers().size() == c.modulos.size());
  }
}

TEST_F(ReturnFileVouchersTest, AFailingModuleStopsTheRunAndIsFreed) {
  const ReportRun run = RunModulos(Listas("0;1;2"), kParcela);
  EXPECT_EQ(run.ExitStatus(), 1);
  EXPECT_EQ(run.ErrorMessage(), "Recibo inexistente.");
  // The commission module never ran; the run's record names the failure.
  EXPECT_EQ(Modulos(run),
            (Strings{std::string(kLocacao) +
                         ": ReportFor=1 pCodigoEscrit= 1 pDataCompRequirida=0 pDemObsDescBonif=0 pExibirInquilino=0 "
                         "pExibirProprietario=0 pOrdenar=0 pQntCopia=1 pRecibo_=10;11",
                     std::string(kParcela) +
                         ": ReportFor=1 pCodigoEscrit= 1 pNumeroRecibo=20 pOrdenar=0 pQtdeCopias=1 (erro: Recibo "
                         "inexistente.)"}));
  EXPECT_EQ(vivos_, 0);

  // A name registered for something that is not a report module.
  const ReportRun naoRelatorio = rrtest::RunDeliverable("ReturnFileVouchers", "", Listas("1"), [](host::RunOptions& o) {
    o.setupContext = [](engine::THostContext& ctx) {
      ctx.Modules().Register(kComissao, [] { return std::make_unique<engine::TnDMPowerParam>(kComissao); });
    };
  });
  EXPECT_EQ(naoRelatorio.ExitStatus(), 1);
  EXPECT_EQ(naoRelatorio.ErrorMessage(), "O módulo 'PirelRRRecibosRecebimentosComissoes' não é um módulo de relatório.");
}

// A return file that settled rental and sales receipts: this host prints
// the rental receipts, and its two sales receipt modules, whose receipts
// another product prints, record what they were asked and print nothing.
TEST(ReturnFileVouchersHostTest, SalesReceiptModulesRecordWhatTheyWereAsked) {
  using namespace rrtest::recibos;
  TestDatabase db(Base() + R"(
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 30, 700, 205);
)" + Recibo(902, 700, 30, 0, "2026-05-01", "2026-05-10", "700.00") +
                  Lancamento(902, 1, 1, 205, 2, 1, "700.00"));
  const Params params = {{"pCodigoEscrit", "1"},
                         {"pImprimirRecibo", "0;1;2"},
                         {"pListaReciboLocacao", "902"},
                         {"pListaReciboVendaParcela", "40;41"},
                         {"pListaReciboVendaComissao", "50..52"}};
  const ReportRun run = rrtest::RunDeliverable("ReturnFileVouchers", db.Path(), params);
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // The rental receipt is all that prints.
  EXPECT_EQ(run.Values(9, "pCodigoRecibo"), (Strings{"902"}));
  const Strings esperados = {
      std::string(kLocacao) +
          ": ReportFor=1 pCodigoEscrit=1 pDataCompRequirida=0 pDemObsDescBonif=0 pExibirInquilino=0 "
          "pExibirProprietario=0 pOrdenar=0 pQntCopia=1 pRecibo_=902",
      std::string(kParcela) + ": ReportFor=1 pCodigoEscrit=1 pNumeroRecibo=40;41 pOrdenar=0 pQtdeCopias=1",
      std::string(kComissao) + ": ReportFor=1 pCodigoEscrit=1 pNumeroRecibo=50..52 pOrdenar=0 pQntCopia=1"};
  EXPECT_EQ(ReturnFileVouchersTest::Modulos(run), esperados);
  // The text output gives one line per module.
  const std::string texto = host::FormatText(run.Result());
  const size_t inicio = texto.find("\nMódulos:\n");
  ASSERT_NE(inicio, std::string::npos) << texto;
  EXPECT_NE(texto.find("\n  " + std::string(kParcela) +
                       " ReportFor=1 pCodigoEscrit=1 pNumeroRecibo=40;41 pOrdenar=0 pQtdeCopias=1\n  " + kComissao +
                       " ReportFor=1 pCodigoEscrit=1 pNumeroRecibo=50..52 pOrdenar=0 pQntCopia=1\n",
                       inicio),
            std::string::npos)
      << texto.substr(inicio);
}

// The rental receipts of a return file, printed by this host's rental
// receipt module: the receipt report with the module's parameters and its
// own layout, inside this run; the run's layout comes back afterwards.
TEST(ReturnFileVouchersRentalTest, PrintsTheListedRentalReceiptsWithTheReceiptReport) {
  using namespace rrtest::recibos;
  TestDatabase db(Base() + R"(
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 10, 500, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 30, 700, 205);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO) VALUES (1, 10, 1);
)" + Recibo(900, 500, 10, 1, "2026-03-01", "2026-03-10", "1000.00") + Lancamento(900, 1, 1, 201, 2, 1, "1000.00") +
                  Recibo(902, 700, 30, 0, "2026-05-01", "2026-05-10", "700.00") +
                  Lancamento(902, 1, 1, 205, 2, 1, "700.00"));
  const ReportRun run = rrtest::RunDeliverable("ReturnFileVouchers", db.Path(),
                                               {{"pCodigoEscrit", "1"}, {"pImprimirRecibo", "0"},
                                                {"pListaReciboLocacao", "902"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  Strings recibos;
  for (const auto& s : run.AllSections())
    if (rrtest::Has(s, "pCodigoRecibo") && (recibos.empty() || recibos.back() != rrtest::Value(s, "pCodigoRecibo")))
      recibos.push_back(rrtest::Value(s, "pCodigoRecibo"));
  EXPECT_EQ(recibos, (Strings{"902"}));
  const auto& layouts = run.Document()["layouts"];
  ASSERT_FALSE(layouts.empty());
  EXPECT_NE(layouts.back().dump().find("ReturnFileVouchers.json"), std::string::npos) << layouts.dump();
}

// The bank settled the title that replaced a cancelled first issue: the
// receipt prints once, as the payment it received.
TEST(ReturnFileVouchersRentalTest, AReissuedTitlesReceiptPrintsOnceAsPaid) {
  using namespace rrtest::recibos;
  TestDatabase db(Base() + R"(
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 30, 700, 205);
)" + Recibo(902, 700, 30, 0, "2026-05-01", "2026-05-10", "700.00") +
                  Lancamento(902, 1, 1, 205, kInquilino, 1, "700.00") + Titulo(1, 902, 700, 205, kInquilino, {""}) +
                  Titulo(2, 902, 700, 205, kInquilino, {"2026-05-12", "700.00"}) +
                  "UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOTITULO = 1;\n");
  const ReportRun run = rrtest::RunDeliverable("ReturnFileVouchers", db.Path(),
                                               {{"pCodigoEscrit", "1"}, {"pImprimirRecibo", "0"},
                                                {"pListaReciboLocacao", "902"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(13, "pDataRecebimento"), (Strings{"12/05/2026"}));
  EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{"700,00"}));
}

// A return file that settled the rest of a title already paid in part: a
// title of 1.700,00 (rent 1.500,00 and 200,00 of charges) paid 100,00 and
// then 1.615,00 (the rest, 1.600,00, and 15,00 of interest). Each receipt
// shows what its settlement paid, so the two total what was paid; the
// second never prints the whole title.
TEST(ReturnFileVouchersRentalTest, TheRestOfATitlePaidInPartsPrintsAsAPart) {
  using namespace rrtest::recibos;
  TestDatabase db(Base() + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (2, 'Condomínio');
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 30, 700, 205);
)" + Recibo(902, 700, 30, 0, "2026-05-01", "2026-05-10", "1500.00") +
                  Lancamento(902, 1, 1, 205, kInquilino, 1, "1500.00") +
                  Lancamento(902, 2, 2, 205, kInquilino, 1, "200.00") +
                  Titulo(1, 902, 700, 205, kInquilino, {"2026-05-05", "100.00"}) +
                  OutraBaixa(1, 2, {"2026-05-20", "1600.00", "", "", "", "15.00"}) +
                  "UPDATE TITULOS SET VLR = 1700.00 WHERE CODIGOTITULO = 1;\n");
  const ReportRun run = rrtest::RunDeliverable("ReturnFileVouchers", db.Path(),
                                               {{"pCodigoEscrit", "1"}, {"pImprimirRecibo", "0"},
                                                {"pListaReciboLocacao", "902"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(13, "pDataRecebimento"), (Strings{"05/05/2026", "20/05/2026"}));
  EXPECT_EQ(LinhasEvento(run, 10, "pEvento", "pValorEvento"),
            (Strings{"Aluguel | 1.500,00", "Condomínio | 200,00", "Valor Recebido Parcialmente|+100,00",
                     "Aluguel | 1.500,00", "Condomínio | 200,00", "Valor Recebido Parcialmente|+1.600,00",
                     "Juros|+15,00"}));
  EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{"100,00", "1.615,00"}));
}

// A return file that settled receipt 711, whose rent of 800,00 was charged
// in two titles of 400,00, each paid on 10/08, and reversed a payment of
// receipt 712 (600,00 paid on 05/09, reversed on 15/09). Each receipt shows
// what its settlement paid: 400,00 twice for the split rent, never the
// whole rent for each title; the reversal prints its -600,00, so its lines
// add up to its total.
TEST(ReturnFileVouchersRentalTest, ATitleOfASplitRentAndAReversalPrintWhatTheyPaid) {
  using namespace rrtest::recibos;
  TestDatabase db(Base() + R"(
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 30, 700, 205);
)" + Recibo(711, 700, 30, 0, "2026-08-01", "2026-08-10", "800.00") +
                  Lancamento(711, 1, 1, 205, kInquilino, 1, "800.00") +
                  TituloComBaixas(71, 711, 700, 205, kInquilino, "400.00", {{"2026-08-10", "400.00"}}) +
                  TituloComBaixas(72, 711, 700, 205, kInquilino, "400.00", {{"2026-08-10", "400.00"}}) +
                  Recibo(712, 700, 30, 0, "2026-09-01", "2026-09-10", "600.00") +
                  Lancamento(712, 1, 1, 205, kInquilino, 1, "600.00") +
                  TituloComBaixas(73, 712, 700, 205, kInquilino, "600.00",
                                  {{"2026-09-05", "600.00"}, {"2026-09-15", "-600.00"}}));
  const ReportRun run = rrtest::RunDeliverable("ReturnFileVouchers", db.Path(),
                                               {{"pCodigoEscrit", "1"}, {"pImprimirRecibo", "0"},
                                                {"pListaReciboLocacao", "711;712"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(9, "pCodigoRecibo"), (Strings{"711", "711", "712", "712"}));
  EXPECT_EQ(LinhasEvento(run, 10, "pEvento", "pValorEvento"),
            (Strings{"Aluguel | 800,00", "Valor Recebido Parcialmente|+400,00", "Aluguel | 800,00",
                     "Valor Recebido Parcialmente|+400,00", "Aluguel |+600,00", "Aluguel | 600,00",
                     "Valor Recebido Parcialmente|-600,00"}));
  EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{"400,00", "400,00", "600,00", "-600,00"}));
}

// The database goes away while the rental receipts are read (the run's
// connection is shut down from another one, as a lost server would leave
// it): the run fails with the database's error, of its own class, whether
// the receipt report runs alone or as the host's receipt module.
TEST(ReturnFileVouchersRentalTest, ALostDatabaseIsADatabaseError) {
  using namespace rrtest::recibos;
  TestDatabase db(Base() + R"(
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 30, 700, 205);
)" + Recibo(902, 700, 30, 0, "2026-05-01", "2026-05-10", "700.00") +
                  Lancamento(902, 1, 1, 205, 2, 1, "700.00"));
  auto derrubarConexao = [&](host::RunOptions& o) {
    o.configured = [&](engine::TnrwReport&, engine::TnrwBaseDll&) {
      data::TSession outra(db.Path());
      data::ExecutarSQLDireto("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION", nullptr,
                              &outra);
      data::Commit(&outra);
    };
  };
  const std::pair<const char*, Params> cases[] = {
      {"ReturnFileVouchers", {{"pCodigoEscrit", "1"}, {"pImprimirRecibo", "0"}, {"pListaReciboLocacao", "902"}}},
      {"TerminationReceipt", {{"pCodigoEscrit", "1"}, {"pRecibo_", "902"}, {"pOrdenar", "0"}, {"pQntCopia", "1"}}},
  };
  for (const auto& [entregavel, params] : cases) {
    const ReportRun run = rrtest::RunDeliverable(entregavel, db.Path(), params, derrubarConexao);
    EXPECT_EQ(run.ExitStatus(), 1) << entregavel;
    EXPECT_EQ(run.ErrorClass(), "EDatabaseError") << entregavel << ": " << run.ErrorMessage();
    EXPECT_NE(run.ErrorMessage().find("connection shutdown"), std::string::npos) << run.ErrorMessage();
  }
}

}  // namespace
