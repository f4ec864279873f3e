// CheckPrint end to end: the real plug-in and its default layout on a fresh
// database, printed to preview or to a device through the host.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base_fixture.h"
#include "data/sql.h"
#include "rtl/rtl.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;

// Office 1 has a mailing address in Ribeirão Preto and its default one in
// São José dos Campos; office 2 has no default address and a cheque whose
// code repeats one of office 1. Cheque 12 is already printed. The two large
// amounts have words of 170 and 171 characters (accents included).
std::string Cheques() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Administradora Ipê"}}) +
         rrtest::Bancos({{1, "Banco do Brasil"}}) + R"(
INSERT INTO ESTADO (SIGLAESTADO, NOMEESTADO) VALUES ('SP', 'São Paulo');
INSERT INTO MUNICIPIO (CODIGOMUNICIPIO, NOMEMUNIC, SIGLAESTADO) VALUES (1, 'São José dos Campos', 'SP');
INSERT INTO MUNICIPIO (CODIGOMUNICIPIO, NOMEMUNIC, SIGLAESTADO) VALUES (2, 'Ribeirão Preto', 'SP');
INSERT INTO ENDERECO (CODIGOENDERECO, CODIGOMUNICIPIO) VALUES (1, 1);
INSERT INTO ENDERECO (CODIGOENDERECO, CODIGOMUNICIPIO) VALUES (2, 2);
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, PADRAO) VALUES (1, 2, 0);
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, PADRAO) VALUES (1, 1, 1);
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, PADRAO) VALUES (2, 2, 0);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 10, 1002, 1, 3.00, 'Maria da Conceição', '2026-03-15', 0);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 11, 1001, 1, 1234.56, 'José Antônio', '2026-03-05', 0);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 12, 1000, 1, 50.00, 'Já Impresso', '2026-03-01', 4);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 13, 1003, 1, 133457764442.77, 'Construtora Açaí', '2026-12-01', 0);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (1, 14, 1004, 1, 142448874654.77, 'Construtora Ipê', '2026-12-02', 0);
INSERT INTO DORALCHEQUE (CODIGOESCRIT, CODIGOCHEQUE, NUMEROCHEQUE, CODIGOBANCO, VALOR, NOMINAL, DATAEMISSAO, SITUACAO)
  VALUES (2, 10, 1001, 1, 999.00, 'Outro Escritório', '2026-03-05', 0);
)";
}

const std::vector<std::string> kPendentesEscritorio1 = {"José Antônio", "Maria da Conceição", "Construtora Açaí",
                                                        "Construtora Ipê"};

struct Dispositivo {
  std::optional<std::string> impressora;
  std::optional<std::string> porta;
};

class CheckPrintTest : public rrtest::DeliverableTest {
 protected:
  CheckPrintTest() : DeliverableTest("CheckPrint", Cheques()) {}

  static Params Base(Params extra = {}) {
    return rrtest::ComExtras({{"pCodigoEscrit", "1"}, {"pDigitosAno", "7"}, {"pImpressoraLaser", "0"}}, extra);
  }

  ReportRun Run(const Params& params, const Dispositivo& d = {},
                const std::function<void(host::RunOptions&)>& extra = {}) {
    return DeliverableTest::Run(params, [&](host::RunOptions& o) {
      o.printer = d.impressora;
      o.port = d.porta;
      if (extra) extra(o);
    });
  }

  // Payees of the printed cheques, in print order.
  static std::vector<std::string> Nominais(const ReportRun& run) { return run.Values(8, "pNominal"); }

  // "office/cheque=status" of every cheque, read in a session of its own.
  std::vector<std::string> Situacoes() {
    data::TSession session(db_.Path());
    data::TDataSetPtr ds =
        data::ExecutarSQL("SELECT CODIGOESCRIT, CODIGOCHEQUE, SITUACAO FROM DORALCHEQUE ORDER BY 1, 2", nullptr,
                          true, false, -1, "", &session);
    std::vector<std::string> out;
    for (ds->First(); !ds->Eof(); ds->Next())
      out.push_back(ds->Fields(0)->AsString() + "/" + ds->Fields(1)->AsString() + "=" + ds->Fields(2)->AsString());
    data::DestruirSQL(ds);
    return out;
  }

  static const inline std::vector<std::string> kNadaMarcado = {"1/10=0", "1/11=0", "1/12=4", "1/13=0", "1/14=0",
                                                               "2/10=0"};
};

TEST_F(CheckPrintTest, PrintsTheOfficesPendingChequesInNumberOrder) {
  ReportRun run = Run(Base());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.70.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{8, 8, 8, 8}));
  EXPECT_EQ(Nominais(run), kPendentesEscritorio1);

  const auto cheques = run.Sections(8);
  EXPECT_EQ(rrtest::Value(cheques[0], "pValorCheque"), "1.234,56");
  EXPECT_EQ(rrtest::Value(cheques[0], "pDataDia"), "5");
  EXPECT_EQ(rrtest::Value(cheques[0], "pDataMes"), "março");
  EXPECT_EQ(rrtest::Value(cheques[0], "pDataano"), "2026");
  EXPECT_EQ(rrtest::Value(cheques[0], "pCidade"), "São José dos Campos");
  EXPECT_EQ(rrtest::Value(cheques[0], "pValorChequeExtenso1"),
            "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS -. -. -. -. -. -. -. -. -");
  EXPECT_EQ(rrtest::Value(cheques[1], "pValorCheque"), "3,00");
  EXPECT_EQ(rrtest::Value(cheques[3], "pDataDia"), "2");
  EXPECT_EQ(rrtest::Value(cheques[3], "pDataMes"), "dezembro");
  EXPECT_EQ(run.LastProgress(), std::make_pair(4, 4));
  EXPECT_TRUE(run.Document()["printed_to"].is_null());
}

// Words count characters, not bytes: each text gets " -." groups until it
// has at least 200 characters, then splits after the 90th.
TEST_F(CheckPrintTest, PadsTheWordsToTwoHundredCharactersAndSplitsThemAfterNinety) {
  struct Case {
    const char* numero;
    std::string palavras;
    int grupos;
  };
  const Case cases[] = {
      {"1002", "TRÊS REAIS", 64},
      {"1003",
       "CENTO E TRINTA E TRÊS BILHÕES QUATROCENTOS E CINQUENTA E SETE MILHÕES SETECENTOS E SESSENTA E QUATRO MIL "
       "QUATROCENTOS E QUARENTA E DOIS REAIS E SETENTA E SETE CENTAVOS",
       11},
      {"1004",
       "CENTO E QUARENTA E DOIS BILHÕES QUATROCENTOS E QUARENTA E OITO MILHÕES OITOCENTOS E SETENTA E QUATRO MIL "
       "SEISCENTOS E CINQUENTA E QUATRO REAIS E SETENTA E SETE CENTAVOS",
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numero);
    ReportRun run = Run(Base({{"pNumeroChequeInicial", c.numero}, {"pNumeroChequeFinal", c.numero}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    ASSERT_EQ(run.Sections(8).size(), 1u);
    const auto cheque = run.Sections(8)[0];
    const std::string extenso = rrtest::Value(cheque, "pValorChequeExtenso");
    EXPECT_EQ(extenso, c.palavras + rtl::DupeString(" -.", c.grupos));
    EXPECT_EQ(rtl::Length(extenso), rtl::Length(c.palavras) + 3 * c.grupos);
    EXPECT_GE(rtl::Length(extenso), 200);
    EXPECT_LE(rtl::Length(extenso), 202);
    const std::string linha1 = rrtest::Value(cheque, "pValorChequeExtenso1");
    EXPECT_EQ(rtl::Length(linha1), 90);
    EXPECT_EQ(linha1 + rrtest::Value(cheque, "pValorChequeExtenso2"), extenso);
  }
}

TEST_F(CheckPrintTest, TheYearStartsAtTheGivenPositionOfTheDateText) {
  const std::pair<const char*, const char*> cases[] = {{"7", "2026"}, {"9", "26"}, {"1", "05/03/2026"}};
  for (const auto& [digitos, ano] : cases) {
    ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pDigitosAno", digitos}, {"pNumeroChequeFinal", "1001"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(rrtest::Value(run.Sections(8).at(0), "pDataano"), ano) << digitos;
  }
}

TEST_F(CheckPrintTest, ABadYearPositionFailsOnTheFirstCheque) {
  for (const char* digitos : {"", "sete"}) {
    ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pDigitosAno", digitos}});
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EnParam", "'" + std::string(digitos) + "' não é um valor inteiro válido"));
    EXPECT_EQ(run.ErrorParam(), "pDigitosAno");
  }
}

TEST_F(CheckPrintTest, ALaserPrinterAddsTheSecondSection) {
  ReportRun run = Run(Base({{"pImpressoraLaser", "1"}, {"pNumeroChequeFinal", "1002"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{8, 9, 8, 9}));
  EXPECT_EQ(rrtest::Value(run.Sections(9)[1], "pNominal"), "Maria da Conceição");
}

TEST_F(CheckPrintTest, SelectionsNarrowTheCheques) {
  struct Case {
    Params params;
    std::vector<std::string> nominais;
  };
  const Case cases[] = {
      {Base({{"pCodigoCHEQUE", "10; 13..20"}}), {"Maria da Conceição", "Construtora Açaí", "Construtora Ipê"}},
      {Base({{"pCodigoCHEQUE", "12"}}), {}},
      {Base({{"pNumeroChequeInicial", " 1002 "}}), {"Maria da Conceição", "Construtora Açaí", "Construtora Ipê"}},
      {Base({{"pNumeroChequeFinal", "1001"}}), {"José Antônio"}},
      {Base({{"pDataEmissaoInicial", "15/03/2026"}, {"pDataEmissaoFinal", "1/12/2026"}}),
       {"Maria da Conceição", "Construtora Açaí"}},
      {{{"pCodigoEscrit", "2"}, {"pDigitosAno", "7"}}, {"Outro Escritório"}},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(c.params);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Nominais(run), c.nominais);
  }
}

// Office 2 has only a non-default address: its town stays empty.
TEST_F(CheckPrintTest, TheTownComesFromTheDefaultAddressOnly) {
  ReportRun run = Run({{"pCodigoEscrit", "2"}, {"pDigitosAno", "7"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  ASSERT_EQ(run.Sections(8).size(), 1u);
  EXPECT_FALSE(rrtest::Has(run.Sections(8)[0], "pCidade"));
}

// What the user types in a number or a selection never becomes SQL.
TEST_F(CheckPrintTest, TextsThatAreNotNumbersAreRefused) {
  struct Case {
    Params params;
    const char* classe;
    const char* parametro;
    std::string mensagem;
  };
  const Case cases[] = {
      {{{"pCodigoEscrit", "1 OR 1=1"}}, "EnParam", "pCodigoEscrit", "'1 OR 1=1' não é um valor inteiro válido"},
      {{{"pCodigoEscrit", " "}}, "EnParam", "pCodigoEscrit", "'' não é um valor inteiro válido"},
      {Base({{"pNumeroChequeInicial", "0) OR (1=1"}}), "EnParam", "pNumeroChequeInicial",
       "'0) OR (1=1' não é um valor inteiro válido"},
      {Base({{"pNumeroChequeFinal", "1,5"}}), "EnParam", "pNumeroChequeFinal", "'1,5' não é um valor inteiro válido"},
      {Base({{"pDataEmissaoInicial", "2026-03-01"}}), "EnParam", "pDataEmissaoInicial",
       "'2026-03-01' não é uma data válida"},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(c.params);
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_EQ(run.ErrorClass(), c.classe);
    EXPECT_EQ(run.ErrorParam(), c.parametro);
    EXPECT_EQ(run.ErrorMessage(), c.mensagem);
    EXPECT_TRUE(run.AllSections().empty());
  }
  ReportRun selecao = Run(Base({{"pCodigoCHEQUE", "10 OR 1=1"}}));
  EXPECT_EQ(selecao.ExitStatus(), 1);
  EXPECT_EQ(selecao.ErrorMessage().rfind("Seleção inválida: '10 OR 1=1'", 0), 0u) << selecao.ErrorMessage();
  EXPECT_EQ(Situacoes(), kNadaMarcado);
}

TEST_F(CheckPrintTest, ARealPrintMarksTheRunsChequesAndTheNextRunListsNoneOfThem) {
  ReportRun run = Run(Base({{"pNumeroChequeFinal", "1002"}}), {"HP LaserJet", "USB001"});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Nominais(run), (std::vector<std::string>{"José Antônio", "Maria da Conceição"}));
  EXPECT_EQ(run.Document()["printed_to"]["printer"], "HP LaserJet");
  // Only this run's cheques of office 1; office 2's cheque 10 stays pending.
  EXPECT_EQ(Situacoes(), (std::vector<std::string>{"1/10=4", "1/11=4", "1/12=4", "1/13=0", "1/14=0", "2/10=0"}));

  ReportRun segunda = Run(Base(), {"HP LaserJet", "USB001"});
  ASSERT_TRUE(segunda.Ok()) << segunda.ErrorMessage();
  EXPECT_EQ(Nominais(segunda), (std::vector<std::string>{"Construtora Açaí", "Construtora Ipê"}));
  ReportRun terceira = Run(Base());
  ASSERT_TRUE(terceira.Ok()) << terceira.ErrorMessage();
  EXPECT_TRUE(terceira.AllSections().empty());
}

// Without its layout the report never runs: a print to a printer from a
// plug-in folder that lacks the layout is a usage mistake naming the file
// (exit 2), and prints and marks nothing.
TEST_F(CheckPrintTest, WithoutItsLayoutNothingPrintsAndNothingIsMarked) {
  const std::filesystem::path pasta = db_.Path() + ".plugins";
  std::filesystem::create_directories(pasta);
  std::filesystem::create_symlink(std::filesystem::path(rrtest::PluginDir()) / "CheckPrint.so", pasta / "CheckPrint.so");
  ReportRun run = Run(Base(), {"HP LaserJet", "USB001"}, [&](host::RunOptions& o) { o.pluginDir = pasta.string(); });
  EXPECT_EQ(run.ExitStatus(), 2);
  EXPECT_EQ(run.ErrorMessage(), "Arquivo de layout não encontrado: " + (pasta / "CheckPrint.json").string());
  EXPECT_TRUE(run.AllSections().empty());
  EXPECT_TRUE(run.Document()["printed_to"].is_null());
  EXPECT_EQ(Situacoes(), kNadaMarcado);
  std::filesystem::remove_all(pasta);
}

// Files, XPS and PDF writers, document writers, previews and jobs without a
// printer never mark; names and ports are compared without regard to case.
TEST_F(CheckPrintTest, OnlyAPhysicalPrinterMarks) {
  struct Case {
    Dispositivo dispositivo;
    bool marca;
  };
  const Case cases[] = {
      {{"HP LaserJet", "usb001"}, true},
      {{"Epson FX-890", "LPT1:"}, true},
      {{"HP LaserJet", "FILE:"}, false},
      {{"HP LaserJet", "File:"}, false},
      {{"HP LaserJet", "xpsport:"}, false},
      {{"Microsoft Print to PDF", "USB001"}, false},
      {{"HP LaserJet", "PDFCreator:"}, false},
      {{"Microsoft XPS Document Writer", "USB001"}, false},
      {{std::nullopt, "USB001"}, false},
      {{std::nullopt, std::nullopt}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dispositivo.impressora.value_or("-") + " / " + c.dispositivo.porta.value_or("-"));
    db_.Exec("UPDATE DORALCHEQUE SET SITUACAO = 0 WHERE CODIGOCHEQUE <> 12");
    ReportRun run = Run(Base({{"pNumeroChequeFinal", "1001"}}), c.dispositivo);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    ASSERT_EQ(run.Sections(8).size(), 1u);
    EXPECT_EQ(Situacoes()[1], c.marca ? "1/11=4" : "1/11=0");
  }
}

// Every cheque is marked before the first one prints: a failure on the third
// mark (a trigger refuses cheque 13) prints nothing and undoes the first two.
TEST_F(CheckPrintTest, AFailedMarkingPrintsNothingAndLeavesEveryChequePending) {
  db_.Exec(R"(
CREATE EXCEPTION E_FALHA_CHEQUE 'Falha simulada ao marcar o cheque';
SET TERM ^ ;
CREATE TRIGGER TRG_FALHA_CHEQUE FOR DORALCHEQUE BEFORE UPDATE AS
BEGIN
  IF (NEW.CODIGOESCRIT = 1 AND NEW.CODIGOCHEQUE = 13) THEN EXCEPTION E_FALHA_CHEQUE;
END^
SET TERM ; ^
)");
  ReportRun run = Run(Base(), {"HP LaserJet", "USB001"});
  EXPECT_EQ(run.ExitStatus(), 1);
  EXPECT_EQ(run.ErrorClass(), "EDatabaseError");
  EXPECT_NE(run.ErrorMessage().find("Falha simulada ao marcar o cheque"), std::string::npos) << run.ErrorMessage();
  EXPECT_NE(run.ErrorMessage().find("UPDATE DORALCHEQUE SET SITUACAO = 4"), std::string::npos);
  EXPECT_TRUE(run.AllSections().empty());
  EXPECT_EQ(Situacoes(), kNadaMarcado);

  db_.Exec("DROP TRIGGER TRG_FALHA_CHEQUE");
  ReportRun segunda = Run(Base());
  ASSERT_TRUE(segunda.Ok()) << segunda.ErrorMessage();
  EXPECT_EQ(Nominais(segunda), kPendentesEscritorio1);
}

// Two clerks at once: another run holds cheque 11 (marked, not yet
// committed) while this one prints. When the other run keeps its mark, this
// run leaves cheque 11 out and says so; when it gives it up (its print
// failed), this run prints it. Either way each cheque is printed and marked
// once.
TEST_F(CheckPrintTest, AChequeAnotherRunHoldsIsLeftOutWithAMessage) {
  for (bool outraImprime : {true, false}) {
    SCOPED_TRACE(outraImprime ? "the other run prints" : "the other run previews");
    db_.Exec("UPDATE DORALCHEQUE SET SITUACAO = 0 WHERE CODIGOCHEQUE <> 12");
    data::TSession outra(db_.Path());
    ASSERT_EQ(data::ExecutarSQLDireto(
                  "UPDATE DORALCHEQUE SET SITUACAO = 4 WHERE CODIGOESCRIT = 1 AND CODIGOCHEQUE = 11", nullptr, &outra),
              1);
    std::thread fimDaOutra;
    // The other run ends while this one waits on cheque 11 (or, on a slow
    // machine, between this run's read and its mark: the same outcome).
    ReportRun run = Run(Base(), {"HP LaserJet", "USB001"}, [&](host::RunOptions& o) {
      o.configured = [&](engine::TnrwReport&, engine::TnrwBaseDll&) {
        fimDaOutra = std::thread([&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(800));
          if (outraImprime)
            data::Commit(&outra);
          else
            data::Rollback(&outra);
        });
      };
    });
    fimDaOutra.join();
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    if (outraImprime) {
      EXPECT_EQ(Nominais(run), (std::vector<std::string>{"Maria da Conceição", "Construtora Açaí", "Construtora Ipê"}));
      EXPECT_EQ(run.Messages(),
                (std::vector<std::pair<int, std::string>>{
                    {1, "Cheque 1001 (código 11) não impresso: outra impressão de cheques o imprimiu ou está "
                        "imprimindo."}}));
      EXPECT_EQ(run.LastProgress(), std::make_pair(3, 3));
    } else {
      EXPECT_EQ(Nominais(run), kPendentesEscritorio1);
      EXPECT_TRUE(run.Messages().empty());
    }
    EXPECT_EQ(Situacoes(), (std::vector<std::string>{"1/10=4", "1/11=4", "1/12=4", "1/13=4", "1/14=4", "2/10=0"}));
  }
}

// The run's instance is gone before the job ends: it must hand the job back
// the handler that was there before it, not leave the event empty.
TEST_F(CheckPrintTest, TheRunGivesThePrintJobBackItsPreviousHandler) {
  int chamadas = 0;
  std::string impressora;
  ReportRun run = Run(Base({{"pNumeroChequeFinal", "1001"}}), {"HP LaserJet", "USB001"}, [&](host::RunOptions& o) {
    o.configured = [&](engine::TnrwReport& report, engine::TnrwBaseDll&) {
      report.PrintJob()->OnAfterPrint.Set(
          nullptr, [&](engine::TObject*, engine::TnrwReport*, bool, const rtl::String& nome, const rtl::String&, bool,
                       int, int, int, const rtl::String&) {
            ++chamadas;
            impressora = nome;
          });
    };
  });
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(impressora, "HP LaserJet");
  EXPECT_EQ(Situacoes()[1], "1/11=4");
}

// The marks are kept only once the whole print stream is written and on
// disk: while the output is written the cheques are still pending for
// everyone else, and an output that refuses its bytes, or cannot make them
// durable, leaves every cheque pending and ends the run with exit status 1
// (and, where the output still takes bytes, a whole document with the
// error).
TEST_F(CheckPrintTest, MarksAreKeptOnlyOnceTheWholePrintStreamIsWritten) {
  struct Case {
    const char* nome;
    bool gravacaoFalha;
    bool sincronizacaoFalha;
  };
  const Case cases[] = {{"written", false, false}, {"refused", true, false}, {"not durable", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    db_.Exec("UPDATE DORALCHEQUE SET SITUACAO = 0 WHERE CODIGOCHEQUE <> 12");
    std::string saida;
    std::vector<std::vector<std::string>> vistosAoGravar;
    std::unique_ptr<host::RunOutput> out = host::MakeJsonOutput(
        [&](std::string_view bytes) {
          vistosAoGravar.push_back(Situacoes());
          if (c.gravacaoFalha) throw rtl::Exception("Falha ao gravar saida.json");
          saida += bytes;
        },
        [&] {
          if (c.sincronizacaoFalha) throw rtl::Exception("Falha ao gravar saida.json");
        });
    ReportRun run = Run(Base({{"pNumeroChequeFinal", "1002"}}), {"HP LaserJet", "USB001"},
                        [&](host::RunOptions& o) { o.output = out.get(); });
    for (const auto& vistos : vistosAoGravar) EXPECT_EQ(vistos, kNadaMarcado);
    if (c.gravacaoFalha) {
      EXPECT_EQ(run.ExitStatus(), 1);
      EXPECT_EQ(run.ErrorMessage(), "Falha ao gravar saida.json");
      EXPECT_THROW(out->Finish(run.Result()), rtl::Exception);
      EXPECT_EQ(Situacoes(), kNadaMarcado);
      continue;
    }
    if (c.sincronizacaoFalha) {
      EXPECT_EQ(run.ExitStatus(), 1);
      out->Finish(run.Result());
      EXPECT_EQ(nlohmann::json::parse(saida)["error"]["message"], "Falha ao gravar saida.json");
      EXPECT_EQ(Situacoes(), kNadaMarcado);
      continue;
    }
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    out->Finish(run.Result());
    const nlohmann::json doc = nlohmann::json::parse(saida);
    EXPECT_EQ(doc["sections"].size(), 2u);
    EXPECT_TRUE(doc["error"].is_null());
    EXPECT_EQ(Situacoes(), (std::vector<std::string>{"1/10=4", "1/11=4", "1/12=4", "1/13=0", "1/14=0", "2/10=0"}));
  }
}

// The command-line host printing to a device that refuses every byte, or to
// a pipe whose reader went away: the run fails and no cheque is marked; to a
// file, they are.
TEST_F(CheckPrintTest, APrintWhoseOutputCannotBeWrittenMarksNothing) {
  const std::string saida = db_.Path() + ".txt";
  // A pipe without a reader: every write to it fails.
  int tubo[2];
  ASSERT_EQ(::pipe(tubo), 0);
  ::close(tubo[0]);
  const std::string semLeitor = "- >&" + std::to_string(tubo[1]);
  struct Case {
    std::string destino;
    int status;
    std::string erro;
    std::vector<std::string> situacoes;
  };
  const Case cases[] = {
      {"/dev/full", 1, "Erro: Falha ao gravar /dev/full\n", kNadaMarcado},
      {semLeitor, 1, "Erro: Falha ao gravar -\n", kNadaMarcado},
      {saida, 0, "", {"1/10=4", "1/11=4", "1/12=4", "1/13=4", "1/14=4", "2/10=0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destino);
    const std::string erros = db_.Path() + ".err";
    const std::string cmd = std::string(RR_BINARY_DIR "/bin/rental-reports") + " run CheckPrint --db " + db_.Path() +
                            " -P pCodigoEscrit=1 -P pDigitosAno=7 --printer 'HP LaserJet' --port USB001 -o " +
                            c.destino + " 2>" + erros;
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << cmd;
    EXPECT_EQ(WEXITSTATUS(raw), c.status);
    std::ifstream in(erros);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.erro);
    EXPECT_EQ(Situacoes(), c.situacoes);
  }
  ::close(tubo[1]);
  std::filesystem::remove(saida);
  std::filesystem::remove(db_.Path() + ".err");
}

// Only a run bound for a real printer marks, so only such a run writes: a
// preview, or a print to a file or a writer, shows every pending cheque on a
// database that refuses writes; a print to a printer there fails before any
// cheque prints.
TEST_F(CheckPrintTest, OnlyARunBoundForAPrinterWritesSoAPreviewNeedsNoWriteAccess) {
  db_.SetReadOnly();
  const Dispositivo naoMarcam[] = {{}, {"HP LaserJet", "FILE:"}, {"Microsoft Print to PDF", "USB001"}};
  for (const Dispositivo& d : naoMarcam) {
    SCOPED_TRACE(d.impressora.value_or("-") + " / " + d.porta.value_or("-"));
    ReportRun run = Run(Base(), d);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Nominais(run), kPendentesEscritorio1);
    EXPECT_TRUE(run.Messages().empty());
  }
  ReportRun impressao = Run(Base(), {"HP LaserJet", "USB001"});
  EXPECT_EQ(impressao.ExitStatus(), 1);
  EXPECT_EQ(impressao.ErrorClass(), "EDatabaseError");
  EXPECT_NE(impressao.ErrorMessage().find("read-only"), std::string::npos) << impressao.ErrorMessage();
  EXPECT_TRUE(impressao.AllSections().empty());
  EXPECT_EQ(Situacoes(), kNadaMarcado);
}

}  // namespace
