// The host running the test plug-in (TestReport) in-process through
// rr_host, and once as the real rental-reports executable.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "host/host.h"
#include "silent_server.h"
#include "testdb.h"

using nlohmann::json;

namespace {

host::RunOptions TestOptions(std::vector<std::pair<std::string, std::string>> params = {}) {
  host::RunOptions o;
  o.deliverable = "TestReport";
  o.pluginDir = RR_TEST_PLUGIN_DIR;
  o.params = std::move(params);
  return o;
}

// "page/section[stripe]" of every printed section.
std::string Trace(const json& doc) {
  std::ostringstream out;
  for (const json& s : doc["sections"]) {
    if (out.tellp() > 0) out << ' ';
    out << s["page"].get<int>() << '/' << s["section"].get<int>();
    if (!s["stripe"].is_null()) out << '[' << s["stripe"].get<int>() << ']';
  }
  return out.str();
}

std::filesystem::path TempDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::temp_directory_path() /
             ("rr_host_" + std::to_string(::getpid()) + "_" + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A plug-in folder of the test's own holding the test plug-in and not its
// layout.
std::filesystem::path PluginWithoutItsLayout(const std::filesystem::path& dir) {
  const auto folder = dir / "plugins";
  std::filesystem::create_directories(folder);
  std::filesystem::create_symlink(std::filesystem::path(RR_TEST_PLUGIN_DIR) / "TestReport.so",
                                  folder / "TestReport.so");
  return folder;
}

}  // namespace

TEST(HostRun, PrintsPagesWithTheFormInstancesHeaderAndRecordsTheRun) {
  host::RunOptions o = TestOptions({{"pQtdLinhas", "8"}, {"pDataInicial", "01/03/2026"}, {"pAviso", "Atenção: sem configuração"}});
  o.vars = {{"gEmpresa", "Imobiliária Exemplo"}};
  o.user = "maria";
  host::RunResult r = host::RunReport(o);
  const json& doc = r.document;
  ASSERT_EQ(r.exitStatus, 0) << r.errorMessage;
  EXPECT_EQ(doc["deliverable"], "TestReport");
  EXPECT_EQ(doc["class"], "TTestReport");
  EXPECT_EQ(doc["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(doc["pages"], 2);
  // Page height 10: header (2) and column header (1) from the form
  // instance's handler, then seven striped lines; the eighth breaks the page.
  EXPECT_EQ(Trace(doc), "1/1 1/9 1/8[0] 1/8[1] 1/8[0] 1/8[1] 1/8[0] 1/8[1] 1/8[0] 2/1 2/9 2/8[1] 2/10");

  const json& first = doc["sections"][0];
  EXPECT_EQ(first["values"]["pTitulo"], "Relatório de Teste — Locação");
  EXPECT_EQ(first["values"]["pUsuario"], "maria");
  // The page starts when the first line prints: its values are already set.
  EXPECT_EQ(first["values"]["pNome"], "Linha 1");
  const json& line = doc["sections"][2];
  EXPECT_EQ(line["values"]["pNome"], "Linha 1");
  EXPECT_EQ(line["values"]["pValor"], "1,50");
  EXPECT_EQ(line["values"]["pDataInicial"], "01/03/2026");
  const json& total = doc["sections"].back();
  EXPECT_EQ(total["values"]["pTotal"], "54,00");
  EXPECT_FALSE(total["values"].contains("pNome"));  // cleared before the total

  EXPECT_EQ(doc["objects"], json::parse(R"([
      {"page": 1, "section": 1, "name": "lblTitulo", "kind": "label", "caption": "Empresa: Imobiliária Exemplo"},
      {"page": 1, "section": 1, "name": "retFundo", "kind": "shape", "color": "#DCDCDC"}])"));
  EXPECT_EQ(doc["final_values"]["pTotal"], "54,00");
  EXPECT_EQ(doc["final_values"]["pZebrados"], "8");
  EXPECT_EQ(doc["messages"], json::parse(R"([{"kind": 1, "text": "Atenção: sem configuração"}])"));
  EXPECT_EQ(doc["progress"], json::parse(R"({"calls": 8, "last": [8, 8]})"));
  EXPECT_TRUE(doc["printed_to"].is_null());
  EXPECT_TRUE(doc["error"].is_null());
  EXPECT_FALSE(doc["final_values"].contains("pDepoisImprimir"));  // previewed, not printed
  EXPECT_EQ(doc["form"]["pDataInicial"]["required"], true);
  EXPECT_EQ(doc["form"]["pCodigo"]["lookup"], true);
  EXPECT_EQ(doc["form"]["pOrdem"]["options"], json::parse(R"(["Nome=0", "Valor=1"])"));
}

TEST(HostRun, ReportFailuresBecomeExitOneWithTheError) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> params;
    json error;
  };
  const Case cases[] = {
      {{{"pDataInicial", "10/03/2026"}, {"pDataFinal", "01/03/2026"}},
       json::parse(R"({"class": "EnParam", "param": "pDataFinal",
                       "message": "Data final não pode anteceder a data inicial, verifique!"})")},
      {{{"pModo", "erro"}}, json::parse(R"({"class": "Exception", "message": "Falha proposital do relatório de teste."})")},
      {{{"pDataInicial", "31/02/2026"}, {"pDataFinal", "01/03/2026"}},
       json::parse(R"({"class": "EConvertError", "message": "'31/02/2026' não é uma data válida"})")},
  };
  for (const Case& c : cases) {
    host::RunResult r = host::RunReport(TestOptions(c.params));
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.document["error"], c.error);
    EXPECT_EQ(r.errorMessage, c.error["message"]);
    EXPECT_EQ(r.document["sections"].size(), 0u);
  }
}

TEST(HostRun, UsageMistakesAreExitTwo) {
  struct Case {
    std::string deliverable;
    std::string layout;
    std::string message;
  };
  for (const Case& c : {Case{"NaoExiste", "", "Relatório 'NaoExiste' não encontrado."},
                        Case{"../bin/TestReport", "", "Nome de relatório inválido: '../bin/TestReport'."},
                        Case{"TestReport", "/nao/existe.json", "Arquivo de layout não encontrado: /nao/existe.json"}}) {
    host::RunOptions o = TestOptions();
    o.deliverable = c.deliverable;
    o.layoutFile = c.layout;
    host::RunResult r = host::RunReport(o);
    EXPECT_EQ(r.exitStatus, 2) << c.deliverable;
    EXPECT_EQ(r.errorMessage, c.message);
  }
  // The default layout missing: never a run without it, even one that
  // would print to a device.
  const auto semLayout = PluginWithoutItsLayout(TempDir());
  host::RunOptions o = TestOptions({{"pQtdLinhas", "3"}});
  o.pluginDir = semLayout.string();
  o.printer = "Laser Escritório";
  host::RunResult r = host::RunReport(o);
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.errorMessage, "Arquivo de layout não encontrado: " + (semLayout / "TestReport.json").string());
  EXPECT_TRUE(r.document["sections"].empty());
  EXPECT_TRUE(r.document["printed_to"].is_null());
  EXPECT_TRUE(r.document["final_values"].empty()) << r.document["final_values"];

  EXPECT_THROW(host::ParseModule("vendas"), host::UsageError);
  EXPECT_THROW(host::SplitAssignment("pSemIgual", "-P"), host::UsageError);
  EXPECT_EQ(host::SplitAssignment("pFiltro=a=b", "-P"), (std::pair<std::string, std::string>{"pFiltro", "a=b"}));
}

TEST(HostRun, PrintingFiresAfterPrintOnTheFormInstanceAndCompletionActions) {
  host::RunOptions o = TestOptions({{"pQtdLinhas", "1"}});
  o.printer = "Laser Escritório";
  o.port = "LPT1";
  host::RunResult r = host::RunReport(o);
  ASSERT_EQ(r.exitStatus, 0) << r.errorMessage;
  EXPECT_EQ(r.document["printed_to"], json::parse(R"({"printer": "Laser Escritório", "port": "LPT1"})"));
  // The run's instance is gone by then; its handler gave way to the one the
  // form instance installed.
  EXPECT_EQ(r.document["final_values"]["pDepoisImprimir"], "formulário Laser Escritório");
  EXPECT_EQ(r.document["final_values"]["pImpressoEm"], "Laser Escritório@LPT1");
}

TEST(HostRun, FormIsConfiguredBeforeTheRun) {
  host::RunOptions o = TestOptions({{"pDataInicial", "01/03/2026"}, {"pModo", "livre"}});
  o.module = engine::TnPerModulo::pmVendas;
  std::string filtro;
  o.configured = [&](engine::TnrwReport& report, engine::TnrwBaseDll&) {
    auto* lookup = dynamic_cast<engine::TnFraCtrlNDLink*>(report.Form().Find("pCodigo"));
    ASSERT_NE(lookup, nullptr);
    filtro = lookup->Filtrar("ATIVO = 1");
  };
  host::RunResult r = host::RunReport(o);
  ASSERT_EQ(r.exitStatus, 0) << r.errorMessage;
  EXPECT_EQ(filtro, "ATIVO = 1 AND CODIGO > 0");
  const json& form = r.document["form"];
  EXPECT_EQ(form["pDataInicial"]["required"], false);  // DoParamChange of pModo
  EXPECT_EQ(form["pDataInicial"]["text"], "");
  EXPECT_EQ(form["pCodigo"]["visible"], false);  // sales module
  EXPECT_EQ(r.document["sections"][0]["values"]["pTitulo"], "Relatório de Teste — Vendas");
}

// Parameter names are exact in the engine; a name typed in another case
// still reaches the layout's parameter, unless two parameters could be meant.
TEST(HostRun, TypedParameterNamesFindTheLayoutsSpelling) {
  host::RunResult r = host::RunReport(TestOptions({{"pdatainicial", "10/03/2026"}, {"PDATAFINAL", "01/03/2026"}}));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.document["error"]["param"], "pDataFinal");
  EXPECT_EQ(r.document["form"]["pDataInicial"]["text"], "10/03/2026");

  auto dir = TempDir();
  std::ifstream in(std::string(RR_TEST_PLUGIN_DIR) + "/TestReport.json");
  json layout = json::parse(in);
  layout["params"].push_back({{"name", "pFaixa"}});
  layout["params"].push_back({{"name", "pfaixa"}});
  std::ofstream((dir / "duas.json").string()) << layout.dump();
  host::RunOptions o = TestOptions({{"PFAIXA", "1"}});
  o.layoutFile = (dir / "duas.json").string();
  host::RunResult ambiguo = host::RunReport(o);
  EXPECT_EQ(ambiguo.exitStatus, 2);
  EXPECT_EQ(ambiguo.errorMessage, "Parâmetro 'PFAIXA' ambíguo: 'pFaixa' ou 'pfaixa'.");
  EXPECT_EQ(ambiguo.document["sections"].size(), 0u);
}

TEST(HostRun, LayoutOverrideAndTextOutput) {
  auto dir = TempDir();
  std::ofstream(dir / "plano.json") << R"({"pageHeight": 100, "sections": {"8": {"fields": ["pNome", "pValor"]}}})";
  host::RunOptions o = TestOptions({{"pQtdLinhas", "2"}});
  o.layoutFile = (dir / "plano.json").string();
  host::RunResult r = host::RunReport(o);
  ASSERT_EQ(r.exitStatus, 1);  // the override declares none of the report's parameters
  EXPECT_EQ(r.errorMessage, "Parâmetro 'pDataInicial' não encontrado.");

  host::RunResult ok = host::RunReport(TestOptions({{"pQtdLinhas", "2"}, {"pModo", "fim"}}));
  ASSERT_EQ(ok.exitStatus, 0) << ok.errorMessage;
  EXPECT_EQ(host::FormatText(ok),
            "TestReport [versao: 1.0.0.0]\n"
            "\n-- Página 1 --\n"
            "[1] pTitulo=Relatório de Teste — Locação\n"
            "[9]\n"
            "[8] (faixa 0) pLinha=1 pNome=Linha 1 pValor=1,50\n"
            "[8] (faixa 1) pLinha=2 pNome=Linha 2 pValor=3,00\n"
            "[10] pTotal=4,50\n"
            "\nValores finais: pLinha=2 pModo=fim pQtdLinhas=2 pTitulo=Relatório de Teste — Locação pTotal=4,50 pZebrados=2\n");
}

// The writers rental-reports uses give, section by section, what the
// collected run gives: the same JSON document once parsed (a run that fails
// halfway included, with the sections printed before its error) and the same
// text; nothing is written before the first section.
TEST(HostRun, StreamedOutputIsTheCollectedDocument) {
  const std::vector<std::pair<std::string, std::string>> cases[] = {
      {{"pQtdLinhas", "12"}, {"pAviso", "Atenção"}},
      // Quotes, backslashes, control characters and bytes that are not UTF-8.
      {{"pQtdLinhas", "2"}, {"pExtra", "a\"b\\c\n\td\x01 é \xff\xe2\x82 fim"}},
      {{"pQtdLinhas", "5"}, {"pModo", "meio"}},
      {{"pModo", "erro"}},
  };
  for (const auto& params : cases) {
    SCOPED_TRACE(params.back().second);
    const host::RunResult collected = host::RunReport(TestOptions(params));
    for (const char* format : {"json", "text"}) {
      std::string streamed;
      std::vector<size_t> pieces;
      auto write = [&](std::string_view piece) {
        streamed += piece;
        pieces.push_back(piece.size());
      };
      std::unique_ptr<host::RunOutput> out =
          std::string(format) == "json" ? host::MakeJsonOutput(write) : host::MakeTextOutput(write);
      host::RunOptions o = TestOptions(params);
      o.output = out.get();
      const host::RunResult r = host::RunReport(o);
      EXPECT_EQ(r.exitStatus, collected.exitStatus);
      EXPECT_TRUE(r.document["sections"].empty());
      if (collected.document["sections"].empty()) {
        EXPECT_TRUE(pieces.empty()) << format;
      }
      out->Finish(r);
      if (std::string(format) == "json") {
        const json expected = json::parse(collected.document.dump(-1, ' ', false, json::error_handler_t::replace));
        EXPECT_EQ(json::parse(streamed), expected);
        // The dump rental-reports wrote before, member order aside.
        EXPECT_EQ(streamed.size(), expected.dump(2).size() + 1);
      } else {
        EXPECT_EQ(streamed, host::FormatText(collected));
      }
    }
  }
  const host::RunResult halfway = host::RunReport(TestOptions({{"pQtdLinhas", "5"}, {"pModo", "meio"}}));
  EXPECT_EQ(halfway.errorMessage, "Falha proposital no meio da impressão.");
  EXPECT_EQ(Trace(halfway.document), "1/1 1/9 1/8[0] 1/8[1] 1/8[0]");
}

TEST(HostRun, MainQueryNeedsADatabase) {
  host::RunOptions o = TestOptions();
  o.mainSql = "SELECT NOME, VALOR FROM TESTE";
  host::RunResult r = host::RunReport(o);
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.errorMessage, "Banco de dados não informado: a consulta do layout precisa de --db.");
}

TEST(HostList, FindsTheTestPluginWithItsVersion) {
  std::vector<std::string> warnings;
  auto all = host::ListDeliverables(RR_TEST_PLUGIN_DIR, &warnings);
  auto it = std::find_if(all.begin(), all.end(), [](const auto& d) { return d.name == "TestReport"; });
  ASSERT_NE(it, all.end());
  EXPECT_EQ(it->className, "TTestReport");
  EXPECT_EQ(it->version, "[versao: 1.0.0.0]");
  EXPECT_THROW(host::DescribeDeliverable(RR_TEST_PLUGIN_DIR, "NaoExiste"), host::UsageError);
}

// `rental-reports list` on the build's plug-in folder shows the deliverables
// only: the test plug-in lives in a folder of its own.
TEST(HostList, TheDeliverablesFolderHoldsNoTestPlugin) {
  for (const char* file : {"TestReport.so", "TestReport.json"})
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(RR_PLUGIN_DIR) / file)) << file;
  std::vector<std::string> warnings;
  for (const auto& d : host::ListDeliverables(RR_PLUGIN_DIR, &warnings)) EXPECT_NE(d.name, "TestReport");
}

TEST(HostExecutable, RunsAsTheCommandLineHost) {
  auto dir = TempDir();
  const std::string exe = RR_HOST_EXE;
  const std::string common = exe + " --plugin-dir " + RR_TEST_PLUGIN_DIR + " ";
  struct Case {
    std::string args;
    int status;
    std::string stderrText;
  };
  const Case cases[] = {
      {"run TestReport -P pQtdLinhas=2 -P pAviso=Olá --format json -o " + (dir / "out.json").string(), 0, ""},
      {"run TestReport -P pDataInicial=02/01/2026 -P pDataFinal=01/01/2026 --format json -o " +
           (dir / "err.json").string(),
       1, "Erro: Data final não pode anteceder a data inicial, verifique!\n"},
      {"run TestReport -P pQtdLinhas=5 -P pModo=meio --format json -o " + (dir / "half.json").string(), 1,
       "Erro: Falha proposital no meio da impressão.\n"},
      {"run TestReport -P pQtdLinhas=2 -o " + (dir / "nada" / "out.txt").string(), 2,
       "Erro: Não foi possível gravar em " + (dir / "nada" / "out.txt").string() + "\n"},
      {"run TestReport --module imoveis", 2, ""},
      {"run NaoExiste", 2, "Erro: Relatório 'NaoExiste' não encontrado.\n"},
  };
  for (const Case& c : cases) {
    const std::string cmd = common + c.args + " >" + (dir / "stdout").string() + " 2>" + (dir / "stderr").string();
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << cmd;
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << cmd;
    if (!c.stderrText.empty()) {
      EXPECT_EQ(ReadFile(dir / "stderr"), c.stderrText) << cmd;
    }
  }
  json out = json::parse(ReadFile(dir / "out.json"));
  EXPECT_EQ(out["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(out["messages"][0]["text"], "Olá");
  EXPECT_EQ(json::parse(ReadFile(dir / "err.json"))["error"]["param"], "pDataFinal");
  // Written as it printed, and still one whole document.
  const json half = json::parse(ReadFile(dir / "half.json"));
  EXPECT_EQ(half["sections"].size(), 5u);
  EXPECT_EQ(half["error"]["message"], "Falha proposital no meio da impressão.");
}

// A layout file that is not there, the default one or the one --layout
// names: exit 2 naming it, and nothing written (no output file made).
TEST(HostExecutable, AMissingLayoutIsAUsageMistakeThatWritesNothing) {
  const auto dir = TempDir();
  const auto semLayout = PluginWithoutItsLayout(dir);
  const std::string exe = RR_HOST_EXE;
  struct Case {
    std::string pluginDir;
    std::string layout;
    std::string missing;
  };
  const Case cases[] = {
      {semLayout.string(), "", (semLayout / "TestReport.json").string()},
      {RR_TEST_PLUGIN_DIR, (dir / "nao-existe.json").string(), (dir / "nao-existe.json").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    const std::string saida = (dir / "out.json").string();
    const std::string cmd = exe + " --plugin-dir " + c.pluginDir + " run TestReport -P pQtdLinhas=2 --printer Laser" +
                            (c.layout.empty() ? "" : " --layout " + c.layout) + " --format json -o " + saida + " >" +
                            (dir / "stdout").string() + " 2>" + (dir / "stderr").string();
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << cmd;
    EXPECT_EQ(WEXITSTATUS(raw), 2) << cmd;
    EXPECT_EQ(ReadFile(dir / "stderr"), "Erro: Arquivo de layout não encontrado: " + c.missing + "\n");
    EXPECT_EQ(ReadFile(dir / "stdout"), "");
    EXPECT_FALSE(std::filesystem::exists(saida));
  }
}

TEST(HostDatabase, MainQueryBindsHostParametersByNameAndType) {
  TestDatabase db(
      "CREATE TABLE TESTE (NOME VARCHAR(40), VALOR NUMERIC(15,2), DATA DATE);"
      "COMMIT;"
      "INSERT INTO TESTE VALUES ('Ana', 10.50, '2026-03-01');"
      "INSERT INTO TESTE VALUES ('Bruno', 20.25, '2026-03-15');"
      "INSERT INTO TESTE VALUES ('Célia', 5, '2026-10-03');");
  struct Case {
    std::string dataInicial;
    std::string sql;
    std::string trace;  // section 8 names, or the error class
    std::string total;
  };
  const std::string sql = "SELECT NOME, VALOR FROM TESTE WHERE DATA >= :pDataInicial AND NOME <> ':pNada' ORDER BY NOME";
  const Case cases[] = {
      // Read as 10 March; month-first would have kept Célia alone.
      {"10/03/2026", sql, "Bruno Célia", "25,25"},
      {"", "SELECT NOME, VALOR FROM TESTE WHERE :pDataInicial IS NULL ORDER BY NOME", "Ana Bruno Célia", "35,75"},
      {"10/03/2026", "SELECT NOME, VALOR FROM TESTE WHERE DATA >= :PDATAINICIAL ORDER BY NOME", "Bruno Célia", "25,25"},
      // Not the form's date: refused by name before the query runs.
      {"2026-03-10", sql, "EnParam pDataInicial", ""},
      {"10/03/2026", "SELECT NOME, VALOR FROM NAO_EXISTE WHERE DATA >= :pDataInicial", "EDatabaseError", ""},
      {"10/03/2026", "SELECT NOME, VALOR FROM TESTE WHERE DATA >= :pOutra", "Exception", ""},
  };
  for (const Case& c : cases) {
    host::RunOptions o = TestOptions({{"pDataInicial", c.dataInicial}});
    o.database = db.Path();
    o.mainSql = c.sql;
    host::RunResult r = host::RunReport(o);
    std::string trace;
    if (r.exitStatus == 0) {
      for (const json& s : r.document["sections"])
        if (s["section"] == 8) trace += (trace.empty() ? "" : " ") + s["values"]["pNome"].get<std::string>();
      EXPECT_EQ(r.document["final_values"]["pTotal"], c.total) << c.sql;
      EXPECT_EQ(r.document["progress"]["last"][1], r.document["progress"]["calls"]) << c.sql;
    } else {
      EXPECT_EQ(r.exitStatus, 1);
      trace = r.document["error"]["class"];
      if (r.document["error"].contains("param")) trace += " " + r.document["error"]["param"].get<std::string>();
      EXPECT_TRUE(r.document["sections"].empty()) << c.sql;
    }
    EXPECT_EQ(trace, c.trace) << c.sql << ": " << r.errorMessage;
  }
}

// A decimal parameter of the main query is read as typed in the Brazilian
// form: a dot groups thousands, a comma starts the decimals.
TEST(HostDatabase, MainQueryReadsDecimalsAsTyped) {
  TestDatabase db(
      "CREATE TABLE TESTE (NOME VARCHAR(40), VALOR NUMERIC(15,2));"
      "COMMIT;"
      "INSERT INTO TESTE VALUES ('Ana', 999.99);"
      "INSERT INTO TESTE VALUES ('Bruno', 1000.00);"
      "INSERT INTO TESTE VALUES ('Célia', 1000.50);");
  const std::pair<const char*, const char*> cases[] = {
      {"1.000", "Bruno Célia"}, {"1.000,50", "Célia"}, {"999.99", "Ana Bruno Célia"}, {"1,000.50", "EnParam"}};
  for (const auto& [valor, esperado] : cases) {
    host::RunOptions o = TestOptions({{"pValorMinimo", valor}});
    o.database = db.Path();
    o.mainSql = "SELECT NOME, VALOR FROM TESTE WHERE VALOR >= :pValorMinimo ORDER BY NOME";
    host::RunResult r = host::RunReport(o);
    std::string trace = r.exitStatus == 0 ? "" : r.document["error"]["class"].get<std::string>();
    for (const json& s : r.document["sections"])
      if (s["section"] == 8) trace += (trace.empty() ? "" : " ") + s["values"]["pNome"].get<std::string>();
    EXPECT_EQ(trace, esperado) << valor << ": " << r.errorMessage;
  }
}

namespace {

using Relogio = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Starts rental-reports with the test plug-in folder and `args`; its
// standard error goes to `erros`, its standard output to the descriptor
// `saida` (-1: /dev/null); `ambiente` adds NAME=VALUE entries to its
// environment.
pid_t Iniciar(const std::vector<std::string>& args, const std::string& erros = "/dev/null", int saida = -1,
              const std::vector<std::string>& ambiente = {}) {
  std::vector<std::string> todos = {RR_HOST_EXE, "--plugin-dir", RR_TEST_PLUGIN_DIR};
  todos.insert(todos.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : todos) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> variaveis = ambiente;
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (std::string& v : variaveis) ::putenv(v.data());
    const int err = ::open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, 2);
    ::dup2(saida >= 0 ? saida : ::open("/dev/null", O_WRONLY), 1);
    ::execv(RR_HOST_EXE, argv.data());
    ::_exit(127);
  }
  return pid;
}

// A descriptor that becomes readable when the child ends (-1 where the
// system has none: callers then look again after a pause).
int DescritorDoFim(pid_t pid) { return int(::syscall(SYS_pidfd_open, pid, 0)); }

// True once the child has ended (it stays to be reaped).
bool Terminou(pid_t pid) {
  siginfo_t fim{};
  return ::waitid(P_PID, pid, &fim, WEXITED | WNOHANG | WNOWAIT) != 0 || fim.si_pid != 0;
}

// Waits for any of `descritores` (-1 entries ignored) to become readable,
// at most `prazo`, and at most a few milliseconds when none is valid.
void AguardarAlgum(std::initializer_list<int> descritores, milliseconds prazo) {
  std::vector<pollfd> fds;
  for (int fd : descritores)
    if (fd >= 0) fds.push_back({fd, POLLIN, 0});
  if (fds.empty()) prazo = std::min(prazo, milliseconds(5));
  ::poll(fds.data(), fds.size(), int(std::max<long long>(prazo.count(), 0)));
}

// True once the process has taken the stop signals over (held back or
// caught, from the start of its main), false when it ended first or a
// minute passed. Looks at its status with pauses that grow from a tenth of
// a millisecond to five as it starts.
bool EsperarInicio(pid_t pid) {
  const unsigned long long ambos = (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
  const auto limite = Relogio::now() + std::chrono::minutes(1);
  auto pausa = std::chrono::microseconds(100);
  while (Relogio::now() < limite) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string linha;
    unsigned long long tomados = 0;
    while (std::getline(status, linha))
      if (linha.rfind("SigBlk:", 0) == 0 || linha.rfind("SigCgt:", 0) == 0)
        tomados |= std::stoull(linha.substr(7), nullptr, 16);
    if ((tomados & ambos) == ambos) return true;
    if (Terminou(pid)) return false;
    std::this_thread::sleep_for(pausa);
    pausa = std::min(pausa * 2, std::chrono::microseconds(5000));
  }
  return false;
}

// The process's wait status once it ended, or -1 when it had not ended
// within `prazo` (it is killed then). Sleeps until it ends.
int EsperarFim(pid_t pid, milliseconds prazo) {
  const auto limite = Relogio::now() + prazo;
  const int fimFd = DescritorDoFim(pid);
  while (!Terminou(pid) && Relogio::now() < limite)
    AguardarAlgum({fimFd}, std::chrono::duration_cast<milliseconds>(limite - Relogio::now()) + milliseconds(1));
  if (fimFd >= 0) ::close(fimFd);
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  return status;
}

// Watches a folder of the test's own for files written: created before the
// process that writes there starts, so no write is missed.
class PastaVigiada {
 public:
  explicit PastaVigiada(const std::filesystem::path& pasta) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    std::filesystem::create_directories(pasta);
    if (fd_ >= 0) ::inotify_add_watch(fd_, pasta.c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE);
  }
  ~PastaVigiada() {
    if (fd_ >= 0) ::close(fd_);
  }
  PastaVigiada(const PastaVigiada&) = delete;
  PastaVigiada& operator=(const PastaVigiada&) = delete;

  // True once `arquivo` (in the folder) has `tamanho` bytes; false when the
  // process `pid` ended first or a minute passed. Sleeps between changes.
  bool EsperarTamanho(pid_t pid, const std::string& arquivo, std::uintmax_t tamanho) {
    const auto limite = Relogio::now() + std::chrono::minutes(1);
    const int fimFd = DescritorDoFim(pid);
    bool pronto = false;
    for (;;) {
      Esvaziar();
      std::error_code ec;
      if (std::filesystem::file_size(arquivo, ec) == tamanho && !ec) {
        pronto = true;
        break;
      }
      if (Terminou(pid) || Relogio::now() >= limite) break;
      AguardarAlgum({fd_, fimFd}, milliseconds(1000));
    }
    if (fimFd >= 0) ::close(fimFd);
    return pronto;
  }

 private:
  void Esvaziar() {
    alignas(inotify_event) char eventos[4096];
    while (fd_ >= 0 && ::read(fd_, eventos, sizeof eventos) > 0) {
    }
  }

  int fd_;
};

std::string Desfecho(int status) {
  if (status == -1) return "still running";
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "exit " + std::to_string(WEXITSTATUS(status));
}

// How the process ended and, when it exited, its document's error:
// "exit 1, <message>", "exit 0, no error".
std::string DesfechoComDocumento(int status, const std::string& documento) {
  const std::string desfecho = Desfecho(status);
  if (status == -1 || !WIFEXITED(status)) return desfecho;
  try {
    const json erro = json::parse(ReadFile(documento))["error"];
    return desfecho + (erro.is_null() ? ", no error" : ", " + erro["message"].get<std::string>());
  } catch (const std::exception& e) {
    return desfecho + ", no document: " + e.what();
  }
}

// Parallel slots for the tries run many at once: the machine's cores, 2 to
// 8, so a small machine runs fewer at a time, not slower ones.
int Vagas() { return std::clamp(int(std::thread::hardware_concurrency()), 2, 8); }

// Runs `tentativa` `total` times in all, spread over `vagas` threads at
// once; each try returns what went wrong, "" when nothing did.
void EmParalelo(int vagas, int total, const std::function<std::string(int vaga, int tentativa)>& tentativa) {
  std::vector<std::vector<std::string>> falhas(static_cast<size_t>(vagas));
  std::vector<std::thread> threads;
  for (int v = 0; v < vagas; ++v)
    threads.emplace_back([&, v] {
      for (int t = v; t < total; t += vagas)
        if (std::string falha = tentativa(v, t); !falha.empty()) falhas[size_t(v)].push_back(std::move(falha));
    });
  for (std::thread& t : threads) t.join();
  for (const auto& f : falhas)
    for (const std::string& texto : f) ADD_FAILURE() << texto;
}

std::string MensagemDeParada(int sinal) {
  return std::string("Execução interrompida pelo sinal ") + (sinal == SIGINT ? "SIGINT" : "SIGTERM") + ".";
}

// How long a short run on a database takes on this machine now, from start
// to end: the pace other bounds follow.
Relogio::duration RitmoDaMaquina(const std::string& banco) {
  const auto inicio = Relogio::now();
  const pid_t pid = Iniciar({"run", "TestReport", "--db", banco, "-P", "pQtdLinhas=1"});
  EXPECT_EQ(Desfecho(EsperarFim(pid, std::chrono::minutes(2))), "exit 0");
  return Relogio::now() - inicio;
}

double Segundos(Relogio::duration d) { return std::chrono::duration<double>(d).count(); }

struct FimDepoisDoSinal {
  int status;               // as EsperarFim gives it
  Relogio::duration espera;  // from the signal to the end
};

// A moment after the run started waiting (for a server), sends it `sinal`
// and waits for its end, two minutes at most.
FimDepoisDoSinal PararQuandoEspera(pid_t pid, int sinal) {
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ::kill(pid, sinal);
  const auto enviado = Relogio::now();
  const int status = EsperarFim(pid, std::chrono::minutes(2));
  return {status, Relogio::now() - enviado};
}

}  // namespace

// SIGINT or SIGTERM at a random moment of a run, while its database opens
// included: the host never dies of it. The run ends with exit status 1 and
// a whole document naming the signal, or, when the signal came after the
// run, normally.
TEST(HostExecutable, AStopSignalEndsTheRunWithItsErrorDocument) {
  const auto dir = TempDir();
  const TestDatabase db;
  const std::string saida = (dir / "out.json").string();
  std::mt19937 aleatorio(std::random_device{}());
  std::uniform_int_distribution<int> momento(0, 200000);
  int interrompidas = 0;
  for (int tentativa = 0; tentativa < 50; ++tentativa) {
    const int sinal = tentativa % 2 ? SIGTERM : SIGINT;
    SCOPED_TRACE(std::to_string(tentativa) + (sinal == SIGINT ? " SIGINT" : " SIGTERM"));
    std::filesystem::remove(saida);
    const pid_t pid = Iniciar({"run", "TestReport", "--db", db.Path(), "-P", "pQtdLinhas=20000", "--format", "json",
                               "-o", saida});
    ASSERT_GT(pid, 0);
    if (EsperarInicio(pid)) {
      std::this_thread::sleep_for(std::chrono::microseconds(momento(aleatorio)));
      ::kill(pid, sinal);
    }
    // Only a run that hangs comes near this.
    const int status = EsperarFim(pid, std::chrono::minutes(2));
    ASSERT_TRUE(status != -1 && WIFEXITED(status)) << Desfecho(status);
    const json doc = json::parse(ReadFile(saida));
    if (WEXITSTATUS(status) == 0) {
      EXPECT_TRUE(doc["error"].is_null());
      continue;
    }
    ++interrompidas;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(doc["error"]["message"], MensagemDeParada(sinal));
  }
  EXPECT_GT(interrompidas, 0);
}

// A stop signal in the last moments of a run (its document complete, the
// database client closing, the process exiting) never kills the host: the
// run ended, and so does the process, normally. The unlucky moment is
// narrow: hundreds of runs, several at once, each on a database of its own;
// each waits for its document asleep (woken by the folder's changes), so the
// runs have the machine to themselves.
TEST(HostExecutable, AStopSignalAsTheRunEndsNeverCrashesIt) {
  const auto dir = TempDir();
  const int vagas = Vagas();
  constexpr int kTentativas = 240;
  std::vector<std::unique_ptr<TestDatabase>> bancos;
  std::vector<std::unique_ptr<PastaVigiada>> pastas;
  for (int v = 0; v < vagas; ++v) {
    bancos.push_back(std::make_unique<TestDatabase>());
    pastas.push_back(std::make_unique<PastaVigiada>(dir / std::to_string(v)));
  }
  auto saida = [&](int vaga) { return (dir / std::to_string(vaga) / "out.json").string(); };
  auto argumentos = [&](int vaga) {
    return std::vector<std::string>{"run", "TestReport", "--db", bancos[size_t(vaga)]->Path(), "-P", "pQtdLinhas=5",
                                    "--format", "json", "-o", saida(vaga)};
  };
  // The document's size, and how long the process lives once it is written.
  ASSERT_EQ(Desfecho(EsperarFim(Iniciar(argumentos(0)), std::chrono::minutes(2))), "exit 0");
  const std::uintmax_t tamanho = std::filesystem::file_size(saida(0));
  std::filesystem::remove(saida(0));
  const pid_t medida = Iniciar(argumentos(0));
  ASSERT_TRUE(pastas[0]->EsperarTamanho(medida, saida(0), tamanho));
  const auto escrito = Relogio::now();
  ASSERT_EQ(Desfecho(EsperarFim(medida, std::chrono::minutes(2))), "exit 0");
  const auto cauda = std::chrono::duration_cast<std::chrono::microseconds>(Relogio::now() - escrito).count();

  EmParalelo(vagas, kTentativas, [&](int v, int tentativa) {
    thread_local std::mt19937 aleatorio(std::random_device{}());
    std::uniform_int_distribution<long long> momento(0, cauda * 3 / 2 + 500);
    std::filesystem::remove(saida(v));
    const pid_t pid = Iniciar(argumentos(v));
    if (pastas[size_t(v)]->EsperarTamanho(pid, saida(v), tamanho)) {
      std::this_thread::sleep_for(std::chrono::microseconds(momento(aleatorio)));
      ::kill(pid, tentativa % 2 ? SIGTERM : SIGINT);
    }
    const std::string visto = DesfechoComDocumento(EsperarFim(pid, std::chrono::minutes(2)), saida(v));
    return visto == "exit 0, no error" ? std::string() : visto;
  });
}

// A stop ends the run within about a second wherever it stands: in a
// statement that would run for hours (cancelled), in a loop that prints
// nothing. Exit 1 and the document naming the signal. The bound follows
// this machine's pace (a short run's whole time, measured just before),
// with room for the pace to change under the work beside it on a small
// machine (a stop took 3.8 s where a short run had taken 0.8 s, on two
// cores shared with three builds): the unstopped work would go on for
// minutes.
TEST(HostExecutable, AStopEndsALongStatementOrASilentLoopAtOnce) {
  const auto dir = TempDir();
  const TestDatabase db;
  const std::string saida = (dir / "out.json").string();
  struct Case {
    std::string nome;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"statement",
       {"--db", db.Path(), "--main-sql",
        "SELECT 'x' AS NOME, COUNT(*) AS VALOR FROM RDB$TYPES A CROSS JOIN RDB$TYPES B CROSS JOIN RDB$TYPES C "
        "CROSS JOIN RDB$TYPES D"}},
      // A sort reading hours of input that keeps none of it: no sort files
      // of gigabytes slowing the machine the other tests share.
      {"sorting statement",
       {"--db", db.Path(), "--main-sql",
        "SELECT A.RDB$TYPE_NAME AS NOME, B.RDB$TYPE AS VALOR FROM RDB$TYPES A CROSS JOIN RDB$TYPES B CROSS JOIN "
        "RDB$TYPES C CROSS JOIN RDB$TYPES D WHERE A.RDB$TYPE + B.RDB$TYPE + C.RDB$TYPE + D.RDB$TYPE < 0 "
        "ORDER BY 1 DESC, 2"}},
      {"silent loop", {"-P", "pModo=calcular"}},
  };
  for (const Case& c : cases)
    for (const int sinal : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(c.nome + (sinal == SIGINT ? " SIGINT" : " SIGTERM"));
      const auto ritmo = RitmoDaMaquina(db.Path());
      std::filesystem::remove(saida);
      std::vector<std::string> args = {"run", "TestReport", "--format", "json", "-o", saida};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const pid_t pid = Iniciar(args);
      ASSERT_TRUE(EsperarInicio(pid));
      // Well into the work: past the time a whole short run takes.
      std::this_thread::sleep_for(std::chrono::milliseconds(400) + ritmo);
      ::kill(pid, sinal);
      const auto enviado = Relogio::now();
      const int status = EsperarFim(pid, std::chrono::minutes(2));
      const auto espera = Relogio::now() - enviado;
      ASSERT_EQ(Desfecho(status), "exit 1");
      EXPECT_LT(espera, std::chrono::seconds(5) + 4 * ritmo)
          << "the stop took " << Segundos(espera) << " s; a short run takes " << Segundos(ritmo) << " s";
      const json doc = json::parse(ReadFile(saida));
      EXPECT_EQ(doc["error"]["message"], MensagemDeParada(sinal));
      EXPECT_TRUE(doc["sections"].empty());
    }
}

// A server that takes the connection and never says a word: a stop while
// the run attaches to it ends the run within about a second (the attach is
// cut; the listener would have held it for as long as it stayed), with exit
// 1 and the stop's document. The deadline is far off: the stop ends it.
TEST(HostExecutable, AStopReachesAnAttachThatGetsNoAnswer) {
  const auto dir = TempDir();
  const std::string saida = (dir / "out.json").string();
  for (const int sinal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sinal == SIGINT ? "SIGINT" : "SIGTERM");
    rrtest::SilentServer servidor;
    std::filesystem::remove(saida);
    const pid_t pid = Iniciar({"run", "TestReport", "--db", servidor.Database(), "--connect-timeout", "600",
                               "-P", "pQtdLinhas=5", "--format", "json", "-o", saida});
    // The attach waits for the first answer once the server has it.
    ASSERT_TRUE(servidor.WaitForConnections(1, std::chrono::minutes(1)));
    const auto [status, espera] = PararQuandoEspera(pid, sinal);
    ASSERT_EQ(Desfecho(status), "exit 1");
    // About a second; generous for a loaded machine.
    EXPECT_LT(espera, std::chrono::seconds(5)) << Segundos(espera) << " s";
    const json doc = json::parse(ReadFile(saida));
    EXPECT_EQ(doc["error"]["message"], MensagemDeParada(sinal));
    EXPECT_EQ(doc["error"]["class"], "Exception");
  }
}

// The same silent server without a stop: the attach fails at its deadline
// (--connect-timeout, else RR_CONNECT_TIMEOUT, else 30 s) with an error that
// names the server; a deadline that is not a number of seconds is a usage
// mistake.
TEST(HostExecutable, AnAttachThatGetsNoAnswerFailsAtItsDeadline) {
  const auto dir = TempDir();
  rrtest::SilentServer servidor;
  const std::string nome = "127.0.0.1/" + std::to_string(servidor.Port());
  struct Case {
    std::vector<std::string> opcao;
    std::vector<std::string> ambiente;
    int segundos;
    std::string erro;
  };
  const Case cases[] = {
      {{"--connect-timeout", "1"}, {}, 1, "Erro: O servidor de banco de dados " + nome + " não respondeu em 1 segundo."},
      {{}, {"RR_CONNECT_TIMEOUT=2"}, 2, "Erro: O servidor de banco de dados " + nome + " não respondeu em 2 segundos."},
      {{"--connect-timeout", "1"},
       {"RR_CONNECT_TIMEOUT=600"},
       1,
       "Erro: O servidor de banco de dados " + nome + " não respondeu em 1 segundo."},
      {{}, {"RR_CONNECT_TIMEOUT=2s"}, 0, "Erro: Valor inválido em RR_CONNECT_TIMEOUT: '2s' (use segundos, de 1 a 86400)."},
      {{}, {"RR_CONNECT_TIMEOUT=0"}, 0, "Erro: Valor inválido em RR_CONNECT_TIMEOUT: '0' (use segundos, de 1 a 86400)."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"run", "TestReport", "--db", servidor.Database(), "-P", "pQtdLinhas=5"};
    args.insert(args.end(), c.opcao.begin(), c.opcao.end());
    SCOPED_TRACE(c.erro);
    const auto inicio = Relogio::now();
    const int status = EsperarFim(Iniciar(args, (dir / "stderr").string(), -1, c.ambiente), std::chrono::minutes(2));
    const auto espera = Relogio::now() - inicio;
    EXPECT_EQ(ReadFile(dir / "stderr"), c.erro + "\n");
    if (c.segundos == 0) {
      EXPECT_EQ(Desfecho(status), "exit 2");
      continue;
    }
    EXPECT_EQ(Desfecho(status), "exit 1");
    EXPECT_GE(espera, std::chrono::seconds(c.segundos));
    // Generous: a fault waits for the client's own minutes.
    EXPECT_LT(espera, std::chrono::seconds(c.segundos + 20)) << Segundos(espera) << " s";
  }
}

// --connect-timeout and RR_CONNECT_TIMEOUT read their text one way: whole
// seconds in digits, 1 to a day; anything else is refused by name, before
// the run, in the usual form. (An empty variable is an unset one; an option
// without its value is the command line's own mistake.)
TEST(HostExecutable, TheConnectTimeoutIsReadOneWayFromTheOptionAndTheVariable) {
  const auto dir = TempDir();
  struct Source {
    std::string name;
    std::function<std::pair<std::vector<std::string>, std::vector<std::string>>(const std::string&)> give;
  };
  const Source sources[] = {
      {"--connect-timeout",
       [](const std::string& text) {
         return std::pair<std::vector<std::string>, std::vector<std::string>>{{"--connect-timeout=" + text}, {}};
       }},
      {"RR_CONNECT_TIMEOUT",
       [](const std::string& text) {
         return std::pair<std::vector<std::string>, std::vector<std::string>>{{}, {"RR_CONNECT_TIMEOUT=" + text}};
       }},
  };
  for (const char* text : {" 3", "3 ", "+3", "0x3", "-3", "3s", "1.5", "abc", "0", "86401", "99999999999"}) {
    for (const Source& source : sources) {
      SCOPED_TRACE(source.name + " '" + text + "'");
      const auto [option, environment] = source.give(text);
      std::vector<std::string> args = {"run", "TestReport", "-P", "pQtdLinhas=1"};
      args.insert(args.end(), option.begin(), option.end());
      const int status = EsperarFim(Iniciar(args, (dir / "stderr").string(), -1, environment), std::chrono::minutes(2));
      EXPECT_EQ(Desfecho(status), "exit 2");
      EXPECT_EQ(ReadFile(dir / "stderr"),
                "Erro: Valor inválido em " + source.name + ": '" + text + "' (use segundos, de 1 a 86400).\n");
    }
  }
}

// A server that takes the attach and then answers nothing (a link that
// stops carrying anything once the attach is through): a stop while the
// run waits for a statement's answer ends it within about a second, with
// exit 1 and the stop's document, its print job never completed; a stop
// while it waits for the server's goodbye after its work ends the wait,
// and the run ends as it was (its document whole, no error).
TEST(HostExecutable, AStopReachesARunWhoseServerFallsSilentAfterTheAttach) {
  const auto dir = TempDir();
  const std::string saida = (dir / "out.json").string();
  struct Case {
    std::string fase;
    std::vector<std::string> args;
    std::string erro;  // "" = none
  };
  for (const int sinal : {SIGINT, SIGTERM}) {
    const Case cases[] = {
        {"statement", {"--main-sql", "SELECT NOME, VALOR FROM TESTE"}, MensagemDeParada(sinal)},
        {"close", {}, ""},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.fase + (sinal == SIGINT ? " SIGINT" : " SIGTERM"));
      rrtest::SilentServer servidor(rrtest::SilentServer::Answers::kAttach);
      std::filesystem::remove(saida);
      std::vector<std::string> args = {"run",      "TestReport", "--db",     servidor.Database(), "-P",
                                       "pQtdLinhas=3", "--printer", "Laser", "--format",          "json",
                                       "-o",       saida};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const pid_t pid = Iniciar(args);
      // The run waits for the answer once the server has the request.
      ASSERT_TRUE(servidor.WaitForRequestsAfterAttach(1, std::chrono::minutes(1)));
      const auto [status, espera] = PararQuandoEspera(pid, sinal);
      ASSERT_EQ(Desfecho(status), c.erro.empty() ? "exit 0" : "exit 1");
      // About a second; generous for a loaded machine.
      EXPECT_LT(espera, std::chrono::seconds(5)) << Segundos(espera) << " s";
      const json doc = json::parse(ReadFile(saida));
      if (c.erro.empty()) {
        EXPECT_TRUE(doc["error"].is_null()) << doc["error"];
        EXPECT_EQ(doc["sections"].size(), 6u);
        EXPECT_EQ(doc["printed_to"]["printer"], "Laser");
      } else {
        EXPECT_EQ(doc["error"]["message"], c.erro);
        EXPECT_TRUE(doc["sections"].empty());
        EXPECT_TRUE(doc["printed_to"].is_null());
      }
    }
  }
}

// SIGINT, then SIGTERM a moment later: the run names the first signal,
// whenever the two come (its database opening included).
TEST(HostExecutable, TheFirstOfTwoStopSignalsIsTheOneNamed) {
  const auto dir = TempDir();
  const int vagas = Vagas();
  constexpr int kTentativas = 160;
  std::vector<std::unique_ptr<TestDatabase>> bancos;
  for (int v = 0; v < vagas; ++v) bancos.push_back(std::make_unique<TestDatabase>());
  EmParalelo(vagas, kTentativas, [&](int v, int) {
    thread_local std::mt19937 aleatorio(std::random_device{}());
    std::uniform_int_distribution<int> primeiro(0, 20000), segundo(0, 30000);
    const std::string saida = (dir / (std::to_string(v) + ".json")).string();
    std::filesystem::remove(saida);
    const pid_t pid = Iniciar({"run", "TestReport", "--db", bancos[size_t(v)]->Path(), "-P", "pQtdLinhas=5000000",
                               "--format", "json", "-o", saida});
    if (!EsperarInicio(pid)) return "never started: " + Desfecho(EsperarFim(pid, std::chrono::minutes(2)));
    std::this_thread::sleep_for(std::chrono::microseconds(primeiro(aleatorio)));
    ::kill(pid, SIGINT);
    std::this_thread::sleep_for(std::chrono::microseconds(segundo(aleatorio)));
    ::kill(pid, SIGTERM);
    const std::string visto = DesfechoComDocumento(EsperarFim(pid, std::chrono::minutes(2)), saida);
    return visto == "exit 1, " + MensagemDeParada(SIGINT) ? std::string() : visto;
  });
}

// A reader that goes away (a pipe closed before the host writes) is a
// failed write: exit 1 with the error, never a death by SIGPIPE.
TEST(HostExecutable, AReaderThatGoesAwayIsAFailedWrite) {
  const auto dir = TempDir();
  for (const char* formato : {"json", "text"}) {
    SCOPED_TRACE(formato);
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    ::close(tubo[0]);
    const pid_t pid = Iniciar({"run", "TestReport", "-P", "pQtdLinhas=2000", "--format", formato, "-o", "-"},
                              (dir / "stderr").string(), tubo[1]);
    ::close(tubo[1]);
    EXPECT_EQ(Desfecho(EsperarFim(pid, std::chrono::minutes(2))), "exit 1");
    EXPECT_EQ(ReadFile(dir / "stderr"), "Erro: Falha ao gravar -\n");
  }
}
