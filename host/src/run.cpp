#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "data/sql.h"
#include "domain/gerar_lcto_fixo.h"
#include "engine/base_dll.h"
#include "host/host.h"
#include "output.h"
#include "plugin_loader.h"
#include "receipt_modules.h"

namespace host {

using detail::LoadPlugin;
using engine::TnrwReport;
using nlohmann::json;

namespace {

// The parameter a name typed on the command line or in the main query
// stands for: the one of that exact name, else the one parameter whose name
// differs from it only in case (people type names loosely; the report reads
// the layout's spelling). nullptr when there is none; a name that two
// parameters could stand for raises UsageError.
engine::TnpqParamItem* ParametroDigitado(const TnrwReport& report, const std::string& name) {
  const engine::TnpqPowerParam* params = report.GetParams();
  if (engine::TnpqParamItem* exato = params->ParamUnCheck(name)) return exato;
  auto maiusculo = [](std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
  };
  const std::string chave = maiusculo(name);
  engine::TnpqParamItem* achado = nullptr;
  for (int i = 0; i < params->Count(); ++i) {
    engine::TnpqParamItem* item = params->Items(i);
    if (maiusculo(item->Name()) != chave) continue;
    if (achado)
      throw UsageError("Parâmetro '" + name + "' ambíguo: '" + achado->Name() + "' ou '" + item->Name() + "'.");
    achado = item;
  }
  return achado;
}

// Values for the layout query's placeholders, each converted strictly by the
// type its layout parameter declares; a blank text binds null. A text that
// is not of its type raises engine::EnParam on its parameter.
data::TSqlValues MainQueryValues(const TnrwReport& report, const std::string& sql) {
  std::vector<rtl::Variant> values;
  for (const std::string& name : data::PlaceholderNames(sql)) {
    const engine::TnpqParamItem* item = ParametroDigitado(report, name);
    if (!item) throw rtl::Exception("Parâmetro :" + name + " sem valor.");
    if (item->IsNull()) {
      values.emplace_back();
      continue;
    }
    const std::string text = rtl::Trim(item->GetAsString());
    // A value the query cannot take is the user's typing: refused by name.
    try {
      switch (item->Tipo()) {
        case engine::TnParamType::Text: values.emplace_back(item->GetAsString()); break;
        case engine::TnParamType::Integer: values.emplace_back(static_cast<long long>(rtl::StrToInt64(text))); break;
        case engine::TnParamType::Float: values.emplace_back(rtl::TypedStrToFloat(text)); break;
        case engine::TnParamType::Date: values.emplace_back(rtl::StrToDate(text)); break;
      }
    } catch (const rtl::EConvertError& e) {
      throw engine::EnParam(item, e.Message());
    }
  }
  return data::TSqlValues(std::move(values));
}

json ErrorJson(const char* cls, const std::string& message, const std::string* param) {
  json e = {{"class", cls}, {"message", message}};
  if (param) e["param"] = *param;
  return e;
}

sigset_t SinaisDeParada() {
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGINT);
  sigaddset(&sinais, SIGTERM);
  return sinais;
}

extern "C" void PedirParada(int sinal) { rtl::PedirParada(sinal); }

// The process's stop signals arrive here and nowhere else: the first asks
// for the stop and cancels the statement the run is waiting on (a later one
// changes nothing: the first is the one named). The cancel is sent again
// every little while until the run ends: one that reached a connection
// between two statements, or while the engine could not look at it, would
// otherwise leave the next statement running for hours.
void TomarSinaisDeParada() {
  const sigset_t sinais = SinaisDeParada();
  for (;;) {
    int sinal = 0;
    if (sigwait(&sinais, &sinal) != 0) continue;
    rtl::PedirParada(sinal);
    while (rtl::ParadaPedida() != 0) {
      data::CancelRunningStatements();
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

// Ends the run here when a stop signal arrived: the run's own failure, so
// everything it holds is released on the way out and its writes are undone.
void PararSePedido() { rtl::VerificarParada(); }

// Hands each printed section to the run's output, or collects it into the
// document when the run has none.
class SectionForwarder : public engine::TnrwSectionSink {
 public:
  SectionForwarder(RunResult& result, RunOutput* output) : result_(result), output_(output) {}
  void Section(const engine::TnrwSectionView& section) override {
    PararSePedido();
    if (output_)
      output_->Section(result_, section);
    else
      result_.document["sections"].push_back(detail::SectionJson(section));
  }

 private:
  RunResult& result_;
  RunOutput* output_;
};

std::string ExecutableDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

}  // namespace

std::string DefaultPluginDir() {
  if (const char* env = std::getenv("RR_PLUGIN_DIR"); env && *env) return env;
  return (std::filesystem::path(ExecutableDir()) / ".." / "plugins").lexically_normal().string();
}

std::pair<std::string, std::string> SplitAssignment(const std::string& text, const std::string& option) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0)
    throw UsageError("Valor inválido para " + option + ": '" + text + "' (use NOME=VALOR).");
  return {text.substr(0, eq), text.substr(eq + 1)};
}

engine::TnPerModulo ParseModule(const std::string& text) {
  if (text == "finance") return engine::TnPerModulo::pmFinanceiro;
  if (text == "rental") return engine::TnPerModulo::pmLocacao;
  if (text == "sales") return engine::TnPerModulo::pmVendas;
  throw UsageError("Módulo inválido: '" + text + "' (use finance, rental ou sales).");
}

void HoldStopSignals() {
  const sigset_t sinais = SinaisDeParada();
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
}

void ReleaseStopSignals() {
  const sigset_t sinais = SinaisDeParada();
  pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
}

void HandleStopSignals() {
  static std::once_flag feito;
  std::call_once(feito, [] {
    HoldStopSignals();
    // Never ignored (an ignored signal is dropped before the thread below
    // could take it), and a thread that existed before and lets them
    // through still asks for the stop.
    struct sigaction acao {};
    acao.sa_handler = PedirParada;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    sigaction(SIGINT, &acao, nullptr);
    sigaction(SIGTERM, &acao, nullptr);
    data::KeepEngineOnStopSignals();
    std::thread(TomarSinaisDeParada).detach();
  });
}

RunResult RunReport(const RunOptions& options) {
  RunResult result;
  json& doc = result.document;
  doc = detail::EmptyDocument(options.deliverable);

  auto fail = [&](int status, json error, const std::string& message) {
    result.exitStatus = status;
    result.errorMessage = message;
    doc["error"] = std::move(error);
  };
  // Runs a step of the run; its failure becomes the run's error.
  auto step = [&](auto&& body) {
    try {
      body();
    } catch (const UsageError& e) {
      fail(2, ErrorJson("UsageError", e.what(), nullptr), e.what());
    } catch (const engine::EnParam& e) {
      const std::string param = e.ParamName();
      fail(1, ErrorJson(e.ClassName(), e.Message(), &param), e.Message());
    } catch (const rtl::Exception& e) {
      fail(1, ErrorJson(e.ClassName(), e.Message(), nullptr), e.Message());
    } catch (const std::exception& e) {
      fail(1, ErrorJson("Exception", e.what(), nullptr), e.what());
    } catch (...) {
      fail(1, ErrorJson("Exception", "Exceção desconhecida.", nullptr), "Exceção desconhecida.");
    }
  };

  const std::string pluginDir = options.pluginDir.empty() ? DefaultPluginDir() : options.pluginDir;

  // Loading: a missing plug-in or layout file is a usage error.
  detail::Plugin plugin;
  engine::TnrwLayout layout;
  try {
    plugin = LoadPlugin(pluginDir, options.deliverable);
    // A run without its layout would print some sections and miss others
    // (and a print job would still complete): never run without it.
    const std::string layoutFile = options.layoutFile.empty()
                                       ? detail::DefaultLayoutFile(pluginDir, options.deliverable)
                                       : options.layoutFile;
    detail::RequireLayoutFile(layoutFile);
    layout = engine::TnrwLayout::LoadFromFile(layoutFile);
  } catch (const UsageError& e) {
    fail(2, ErrorJson("UsageError", e.what(), nullptr), e.what());
    return result;
  } catch (const rtl::Exception& e) {
    fail(1, ErrorJson(e.ClassName(), e.Message(), nullptr), e.Message());
    return result;
  }
  for (const auto& [name, fields] : layout.sections)
    if (!fields.fields.empty()) result.sectionFields[name] = fields.fields;

  engine::THostContext context;
  context.SetModulo(options.module);
  for (const auto& [name, value] : options.vars) context.SetVariavel(name, value);
  context.SetUsuario(options.user);
  context.SetConfiguracaoConexao(options.connectionSetting);
  for (const engine::TnrwLayoutAction& a : layout.actions) context.AddAction(a.name, a.layoutFile);
  // The report's own action carries the layout file it was opened with.
  engine::TnAction* ownAction = context.AddAction("act" + options.deliverable, layout.fileName);
  engine::TCurrentHostContext currentContext(&context);
  domain::RegistrarModulosHost(context.Modules());
  detail::RegistrarModulosRecibo(context.Modules(), pluginDir);
  if (options.setupContext) options.setupContext(context);

  SectionForwarder forwarder(result, options.output);
  // Destroyed in reverse order: the form instance (its handlers go back)
  // before the report object, and the report's dataset before the session.
  std::unique_ptr<data::TSession> session;
  std::unique_ptr<data::TCurrentSession> currentSession;
  std::unique_ptr<TnrwReport> report;
  std::unique_ptr<engine::TnrwBaseDll> formInstance;

  // The pages went to a device; its job completes once nothing failed and
  // the whole print stream is out.
  bool enviado = false;
  step([&] {
    if (!options.database.empty()) {
      session = std::make_unique<data::TSession>(options.database, options.connectTimeoutSeconds);
      currentSession = std::make_unique<data::TCurrentSession>(session.get());
    }
    PararSePedido();
    report = std::make_unique<TnrwReport>(std::move(layout));
    report->SetSectionSink(&forwarder);
    report->GetDMPower()->SetAction(ownAction);
    if (options.progress) report->SetProgressHook(options.progress);
    if (options.printer || options.port)
      report->PrintJob()->SetDevice(options.printer.value_or(""), options.port.value_or(""));

    const engine::TnrwBaseDllClass* cls = plugin.classDll();
    if (!cls) throw rtl::Exception("FClassDll está nil.");
    doc["class"] = cls->ClassName;

    // What the real host does with the parameter form.
    engine::TWinControl parent;
    formInstance = cls->Create(report.get());
    doc["version"] = formInstance->Versao();
    formInstance->AntesConfigurar(&parent);
    formInstance->DepoisConfigurar(&parent);
    for (const auto& [name, value] : options.params) {
      engine::TnpqParamItem* item = ParametroDigitado(*report, name);
      if (!item) item = report->GetParams()->Add(name);
      item->SetAsString(value);
      engine::TObject* sender = report->Form().Find(item->Name());
      if (!sender) sender = report.get();
      formInstance->DoParamChange(sender, item);
    }
    if (options.configured) options.configured(*report, *formInstance);

    const std::string sql = options.mainSql ? *options.mainSql : report->SQL();
    if (!rtl::Trim(sql).empty()) {
      if (!session) throw rtl::Exception("Banco de dados não informado: a consulta do layout precisa de --db.");
      report->SetDataSet(data::ExecutarSQL(sql, MainQueryValues(*report, sql)));
    }
    PararSePedido();

    plugin.imprimir(static_cast<void*>(report.get()));
    PararSePedido();

    if (options.printer || options.port) {
      report->PrintJob()->SendToDevice(options.printer.value_or(""), options.port.value_or(""));
      enviado = true;
    }
  });

  auto concluirImpressao = [&] {
    PararSePedido();
    report->PrintJob()->CompleteJob();
  };
  // Without an output there is no stream to wait for.
  if (enviado && result.exitStatus == 0 && !options.output) step(concluirImpressao);
  if (report) detail::FillDocument(doc, *report);
  if (enviado && result.exitStatus == 0 && options.output) {
    step([&] { options.output->Settle(result); });
    if (result.exitStatus == 0) step(concluirImpressao);
  }

  formInstance.reset();
  if (report) report->SetDataSet(nullptr);
  report.reset();
  return result;
}

std::vector<DeliverableInfo> ListDeliverables(const std::string& pluginDir, std::vector<std::string>* warnings) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(pluginDir, ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".so") continue;
    names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  std::vector<DeliverableInfo> out;
  for (const std::string& name : names) {
    try {
      out.push_back(DescribeDeliverable(pluginDir, name));
    } catch (const std::exception& e) {
      if (warnings) warnings->push_back(name + ": " + e.what());
    }
  }
  return out;
}

DeliverableInfo DescribeDeliverable(const std::string& pluginDir, const std::string& deliverable) {
  detail::Plugin plugin = LoadPlugin(pluginDir, deliverable);
  const engine::TnrwBaseDllClass* cls = plugin.classDll();
  if (!cls) throw rtl::Exception("FClassDll está nil.");
  // A throwaway report object to ask the class for its version.
  engine::THostContext context;
  engine::TCurrentHostContext current(&context);
  TnrwReport report;
  std::unique_ptr<engine::TnrwBaseDll> instance = cls->Create(&report);
  return DeliverableInfo{deliverable, cls->ClassName, instance->Versao()};
}

}  // namespace host
