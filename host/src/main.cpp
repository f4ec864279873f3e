// rental-reports: lists, describes and runs the report plug-ins.
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "host/demo.h"
#include "host/host.h"

namespace {

constexpr const char* kConnectTimeoutEnv = "RR_CONNECT_TIMEOUT";
constexpr int kMaxConnectTimeout = 86400;

// A wait for a server in whole seconds, 1 to a day, written as digits and
// nothing else (no sign, blank or base prefix): the one reading of
// --connect-timeout and RR_CONNECT_TIMEOUT. Anything else is a usage
// mistake naming where the text came from.
int ConnectTimeoutSeconds(const std::string& text, const std::string& source) {
  int seconds = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
  if (text.empty() || ec != std::errc() || ptr != end || seconds < 1 || seconds > kMaxConnectTimeout)
    throw host::UsageError("Valor inválido em " + source + ": '" + text + "' (use segundos, de 1 a " +
                           std::to_string(kMaxConnectTimeout) + ").");
  return seconds;
}

// The attach deadline: --connect-timeout when given, else RR_CONNECT_TIMEOUT
// when set and not empty, else the default.
int ConnectTimeout(const CLI::Option* option, const std::string& optionText) {
  if (*option) return ConnectTimeoutSeconds(optionText, "--connect-timeout");
  const char* text = std::getenv(kConnectTimeoutEnv);
  if (!text || !*text) return data::kDefaultAttachTimeoutSeconds;
  return ConnectTimeoutSeconds(text, kConnectTimeoutEnv);
}

int Fail(int status, const std::string& message) {
  std::cerr << "Erro: " << message << "\n";
  return status;
}

// Standard output, or the file -o names: opened (created or emptied) at the
// first write, so a usage mistake leaves any file as it was. The output goes
// out as the run prints.
class Destination {
 public:
  explicit Destination(std::string path) : path_(std::move(path)) {}
  ~Destination() {
    if (file_ && file_ != stdout) std::fclose(file_);
  }
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;

  // True when the file can be written (an existing writable file, or a new
  // one in a writable folder); standard output always.
  bool Writable() const {
    if (path_ == "-") return true;
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) return ::access(path_.c_str(), W_OK) == 0;
    std::filesystem::path dir = std::filesystem::path(path_).parent_path();
    if (dir.empty()) dir = ".";
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
  }

  void Write(std::string_view bytes) {
    if (!file_) {
      file_ = path_ == "-" ? stdout : std::fopen(path_.c_str(), "wb");
      if (!file_) throw rtl::Exception("Não foi possível gravar em " + path_);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0)
      throw rtl::Exception("Falha ao gravar " + path_);
  }

  // What was written reaches the disk (a regular file) before the caller
  // goes on: a full or failing disk is found here, not after the run kept
  // what it printed.
  void Sync() {
    if (!file_) return;
    struct stat info {};
    if (::fstat(::fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (::fsync(::fileno(file_)) != 0) throw rtl::Exception("Falha ao gravar " + path_);
  }

  bool Started() const { return file_ != nullptr; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  // Before anything else (no other thread exists yet): a stop signal waits
  // until the command is known, so none meets a handler that is not ours.
  host::HoldStopSignals();

  CLI::App app{"Relatórios do módulo de locação"};
  app.require_subcommand(1);
  std::string pluginDir;
  app.add_option("--plugin-dir", pluginDir, "Pasta dos plug-ins e layouts (padrão: ../plugins do executável)");

  CLI::App* list = app.add_subcommand("list", "Lista os relatórios encontrados: nome, classe, versão");

  CLI::App* version = app.add_subcommand("version", "Mostra a versão de um relatório");
  std::string versionName;
  version->add_option("deliverable", versionName, "Relatório")->required();

  CLI::App* demo = app.add_subcommand("demo-db", "Cria o banco de locação com dados de demonstração");
  std::string demoPath;
  int demoScale = 1;
  bool demoStale = false;
  demo->add_option("path", demoPath, "Arquivo do banco (embarcado) ou host[/porta]:caminho (servidor)")->required();
  demo->add_option("--scale", demoScale, "Escala dos dados")->check(CLI::PositiveNumber);
  demo->add_flag("--stale-statistics", demoStale,
                 "Não recalcula as estatísticas dos índices após a carga (como um banco preenchido depois de criados "
                 "os índices; para medir relatórios)");

  CLI::App* run = app.add_subcommand("run", "Executa um relatório");
  host::RunOptions opts;
  std::vector<std::string> params, vars;
  std::string mainSql, format = "text", output = "-", module = "rental", printer, port;
  int connectionSetting = 0;
  bool progress = false;
  run->add_option("deliverable", opts.deliverable, "Relatório")->required();
  run->add_option("--db", opts.database, "Banco: arquivo (embarcado) ou host[/porta]:caminho");
  run->add_option("-P,--param", params, "Parâmetro NOME=VALOR (repetível)");
  CLI::Option* mainSqlOpt = run->add_option("--main-sql", mainSql, "Consulta do layout (substitui a do arquivo)");
  run->add_option("--format", format, "text ou json")->check(CLI::IsMember({"text", "json"}));
  run->add_option("-o", output, "Arquivo de saída (- = saída padrão)");
  run->add_option("--module", module, "finance, rental ou sales")->check(CLI::IsMember({"finance", "rental", "sales"}));
  run->add_option("--var", vars, "Variável do host NOME=VALOR (repetível)");
  run->add_option("--user", opts.user, "Usuário conectado");
  CLI::Option* printerOpt = run->add_option("--printer", printer, "Impressora");
  CLI::Option* portOpt = run->add_option("--port", port, "Porta da impressora");
  run->add_flag("--progress", progress, "Progresso na saída de erro");
  run->add_option("--layout", opts.layoutFile, "Arquivo de layout (substitui o padrão)");
  run->add_option("--connection-setting", connectionSetting, "Configuração de conexão do host (0-255)")
      ->check(CLI::Range(0, 255));
  // Read as text: the host reads it as it reads the variable.
  std::string connectTimeout;
  CLI::Option* connectTimeoutOpt =
      run->add_option("--connect-timeout", connectTimeout,
                      "Segundos que a conexão a um servidor espera por ele, de 1 a " +
                          std::to_string(kMaxConnectTimeout) + " (padrão: " +
                          std::to_string(data::kDefaultAttachTimeoutSeconds) + ", ou " + kConnectTimeoutEnv + ")");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }

  try {
    // A run takes the stop signals (one that came already ends it at once)
    // and a reader that goes away is a failed write, not the process's end.
    // The other commands stop at a signal as they always did.
    if (*run) {
      host::HandleStopSignals();
      std::signal(SIGPIPE, SIG_IGN);
    } else {
      host::ReleaseStopSignals();
    }

    if (pluginDir.empty()) pluginDir = host::DefaultPluginDir();

    if (*list) {
      std::vector<std::string> warnings;
      for (const host::DeliverableInfo& d : host::ListDeliverables(pluginDir, &warnings))
        std::cout << d.name << "\t" << d.className << "\t" << d.version << "\n";
      for (const std::string& w : warnings) std::cerr << "Aviso: " << w << "\n";
      return 0;
    }

    if (*version) {
      std::cout << host::DescribeDeliverable(pluginDir, versionName).version << "\n";
      return 0;
    }

    if (*demo) {
      host::CreateDemoDatabase(demoPath, demoScale, demoStale);
      return 0;
    }

    // run
    opts.pluginDir = pluginDir;
    for (const std::string& p : params) opts.params.push_back(host::SplitAssignment(p, "-P"));
    for (const std::string& v : vars) opts.vars.push_back(host::SplitAssignment(v, "--var"));
    if (*mainSqlOpt) opts.mainSql = mainSql;
    opts.module = host::ParseModule(module);
    opts.connectionSetting = uint8_t(connectionSetting);
    opts.connectTimeoutSeconds = ConnectTimeout(connectTimeoutOpt, connectTimeout);
    if (*printerOpt) opts.printer = printer;
    if (*portOpt) opts.port = port;
    if (progress)
      opts.progress = [](int pos, int total) { std::cerr << "Progresso: " << pos << "/" << total << "\n"; };

    Destination destination(output);
    if (!destination.Writable()) return Fail(2, "Não foi possível gravar em " + output);
    auto write = [&destination](std::string_view bytes) { destination.Write(bytes); };
    auto sync = [&destination] { destination.Sync(); };
    std::unique_ptr<host::RunOutput> writer =
        format == "json" ? host::MakeJsonOutput(write, sync) : host::MakeTextOutput(write, sync);
    opts.output = writer.get();

    host::RunResult result = host::RunReport(opts);
    // A usage mistake is found before anything prints: no output then.
    if (result.exitStatus == 2 && !destination.Started()) return Fail(2, result.errorMessage);
    writer->Finish(result);
    if (result.exitStatus != 0) std::cerr << "Erro: " << result.errorMessage << "\n";
    return result.exitStatus;
  } catch (const host::UsageError& e) {
    return Fail(2, e.what());
  } catch (const rtl::Exception& e) {
    return Fail(1, e.Message());
  } catch (const std::exception& e) {
    return Fail(1, e.what());
  }
}
