// The host's code that loads a plug-in and runs it, shared by the
// rental-reports command and the tests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/sql.h"
#include "engine/base_dll.h"
#include "engine/host_services.h"
#include "engine/report.h"
#include "engine/sink.h"

namespace host {

// A command-line mistake or an unknown deliverable (exit status 2).
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct RunResult;

// Where a run's document goes while the run prints (rental-reports writes it
// out as it goes, so a run of any size holds no more than one section).
class RunOutput {
 public:
  virtual ~RunOutput() = default;
  // Each printed section, in print order. run.document holds deliverable,
  // class and version by then.
  virtual void Section(const RunResult& run, const engine::TnrwSectionView& section) = 0;
  // The run's pages are out and a print job waits to complete: writes every
  // member but the run's outcome (its error), to the last byte, and makes it
  // durable where the writer can. RunReport calls it, for a run that sent
  // its pages to a device, before the job completes: what the job keeps
  // (the cheque marks) is kept only once the stream is wholly written.
  // Raises when the output cannot be written.
  virtual void Settle(const RunResult& run) = 0;
  // The run is over (normally or not): run.document holds every member but
  // the sections; the output ends with the document's last byte (after
  // Settle, only the outcome is left to write). Once a write has failed the
  // output writes nothing more: every later call raises that failure again.
  virtual void Finish(const RunResult& run) = 0;
};

struct RunOptions {
  std::string deliverable;
  // Folder of the plug-ins and their layouts; "" = DefaultPluginDir().
  std::string pluginDir;
  // Layout file; "" = <pluginDir>/<deliverable>.json. A layout file that
  // does not exist (the given one or the default) is a usage error: exit
  // status 2 naming the file, before the database is opened or anything
  // prints.
  std::string layoutFile;
  // File path or host[/port]:path; "" runs without a database session.
  std::string database;
  // How long an attach to a server may wait for it (at least 1 second); past
  // it the run fails naming the server (see data::TSession).
  int connectTimeoutSeconds = data::kDefaultAttachTimeoutSeconds;
  // Host parameters as typed in the parameter form, in order.
  std::vector<std::pair<std::string, std::string>> params;
  // Overrides the layout's own query when set.
  std::optional<std::string> mainSql;
  engine::TnPerModulo module = engine::TnPerModulo::pmLocacao;
  std::vector<std::pair<std::string, std::string>> vars;
  std::string user;
  uint8_t connectionSetting = 0;
  // Print to a device after the run (either one set): the print job's
  // after-print event fires with these.
  std::optional<std::string> printer;
  std::optional<std::string> port;
  // Called on every progress report.
  std::function<void(int position, int total)> progress;
  // Called once the context is set up, before the report object exists
  // (tests register host modules here).
  std::function<void(engine::THostContext&)> setupContext;
  // Called after the form instance is configured and the -P values are
  // applied, before the main query and Imprimir.
  std::function<void(engine::TnrwReport&, engine::TnrwBaseDll& formInstance)> configured;
  // Receives the sections as they print (not owned; it must outlive the
  // run); RunReport settles it before a print job completes, and the caller
  // finishes it. nullptr: they are collected into the result's document, and
  // a print job completes before the document is filled.
  RunOutput* output = nullptr;
};

struct RunResult {
  // The JSON document (see conventions: deliverable, version, pages,
  // sections, objects, final_values, messages, progress, printed_to, error;
  // also form, modules and layouts). "sections" stays empty when the run had
  // an output.
  nlohmann::json document;
  int exitStatus = 0;        // 0 ran, 1 the report raised, 2 usage error
  std::string errorMessage;  // "" when none
  // Parameters each section shows, from the layout (for the text output).
  std::map<int, std::vector<std::string>> sectionFields;
};

// Runs one deliverable as rental-reports run does. Never throws for the
// report's failures: they become exit status 1 and the document's "error".
// A run given a printer or port sends its pages to that device after the
// report ran; the print job completes (its completion actions run) only when
// nothing failed up to then and, with an output, once the output is settled.
// A stop signal (see HandleStopSignals) ends the run within about a second
// wherever it stands (an attach to a server, its name's lookup included, is
// cut; a statement running is cancelled, and a server connection that does
// not end its wait half a second later is cut; a loop over a dataset or work
// table looks at the stop) with exit status 1 and "Execução interrompida
// pelo sinal SIGINT." (or SIGTERM), the first signal named: the job never
// completes then. A stop while the run only waits for its server's goodbye,
// its work done, cuts that wait and leaves the run's outcome as it was.
RunResult RunReport(const RunOptions& options);

// From now on SIGINT and SIGTERM no longer end the process where it stands:
// held back from every thread, they are taken by a thread of their own, and
// each asks the run in progress to stop (rtl::PedirParada) and cancels the
// statement it runs (data::CancelRunningStatements); the run then ends
// normally with its error, its database work undone. The database client's
// own handler of these signals (which shuts the engine down from a thread of
// its own, also while the process exits) never runs. Call it before any
// other thread exists, so every thread holds them back: rental-reports holds
// them from the start of main (HoldStopSignals) and calls this for a run; a
// process that embeds RunReport may. Once is enough; later calls do nothing.
void HandleStopSignals();

// Holds SIGINT and SIGTERM back from the calling thread (and the threads it
// starts later): they wait, pending, until HandleStopSignals takes them or
// ReleaseStopSignals lets them through (their usual effect then).
void HoldStopSignals();
void ReleaseStopSignals();

// The text output: one block per page, one line per section with its number
// and the values it shows (the fields its layout section declares, else the
// parameters that changed since the previous section), then the final
// values, messages and error. FormatText gives it for a run whose sections
// were collected into its document.
std::string FormatText(const RunResult& result);

// Writers of the output as the run prints: write receives the bytes in
// order, in pieces of some tens of kilobytes, and is called first when the
// first section prints or at Settle or Finish. sync (optional) is called at
// the end of Settle, after the last write: it makes what was written durable
// and raises when it cannot. The JSON document parses to the one RunReport
// collects without an output (its top-level members in another order, the
// error last); a run that fails halfway still ends it with its error.
std::unique_ptr<RunOutput> MakeJsonOutput(std::function<void(std::string_view)> write,
                                          std::function<void()> sync = {});
std::unique_ptr<RunOutput> MakeTextOutput(std::function<void(std::string_view)> write,
                                          std::function<void()> sync = {});

struct DeliverableInfo {
  std::string name;
  std::string className;
  std::string version;
};

// Every plug-in of the folder, by name. A plug-in that cannot be loaded or
// asked for its version is left out with a line in warnings.
std::vector<DeliverableInfo> ListDeliverables(const std::string& pluginDir, std::vector<std::string>* warnings);

// The version text of one deliverable. Raises UsageError for an unknown one.
DeliverableInfo DescribeDeliverable(const std::string& pluginDir, const std::string& deliverable);

// <folder of the running executable>/../plugins, or $RR_PLUGIN_DIR when set.
std::string DefaultPluginDir();

// Splits "NAME=VALUE" at the first '='; raises UsageError when there is no
// '=' or the name is empty.
std::pair<std::string, std::string> SplitAssignment(const std::string& text, const std::string& option);

// finance / rental / sales; anything else raises UsageError.
engine::TnPerModulo ParseModule(const std::string& text);

}  // namespace host
