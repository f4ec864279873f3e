// Running a real report plug-in in a test, and reading what it printed.
//
//   TestDatabase db(kFixture);
//   rrtest::ReportRun run = rrtest::RunDeliverable("InvoiceRegister", db.Path(),
//                                                  {{"pDataInicial", "01/01/2026"}});
//   ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
//   auto lines = run.Sections(8);
//   EXPECT_EQ(rrtest::Value(lines[0], "pNumeroNota"), "12");
//   EXPECT_EQ(run.Final("R1"), "1.234,50");
//
// The run goes through host::RunReport, the same code as `rental-reports
// run`, with the plug-ins and layouts of this build (RR_BINARY_DIR/plugins).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/host.h"

namespace rrtest {

using Params = std::vector<std::pair<std::string, std::string>>;

// base followed by extra: a suite's usual parameters and a test's own, which
// come later and so prevail where the host takes the last of a name.
inline Params ComExtras(Params base, const Params& extra) {
  base.insert(base.end(), extra.begin(), extra.end());
  return base;
}

// The plug-in folder of this build.
std::string PluginDir();

// The outcome of one run: the host's result and readers over its JSON
// document. Copies of JSON nodes are returned, so a ReportRun may go away
// after the values were taken.
class ReportRun {
 public:
  explicit ReportRun(host::RunResult result) : result_(std::move(result)) {}

  const host::RunResult& Result() const { return result_; }
  const nlohmann::json& Document() const { return result_.document; }
  int ExitStatus() const { return result_.exitStatus; }
  // True when the run ended normally (exit status 0, no error).
  bool Ok() const { return result_.exitStatus == 0; }

  // The error's class, parameter and message; "" when there is none (or it
  // has no parameter).
  std::string ErrorClass() const;
  std::string ErrorParam() const;
  std::string ErrorMessage() const;

  // Every printed section in print order.
  const nlohmann::json& AllSections() const;
  // The printed sections with that number, in print order.
  std::vector<nlohmann::json> Sections(int number) const;
  // One parameter's text in every printed section with that number, in
  // print order ("" where the section does not hold it).
  std::vector<std::string> Values(int number, const std::string& name) const;
  // The numbers of the printed sections in print order (a quick picture of
  // the run's shape).
  std::vector<int> SectionNumbers() const;
  // The same per page: element p - 1 holds page p's section numbers.
  std::vector<std::vector<int>> SectionNumbersByPage() const;

  // Text of a parameter when the run ended (final_values); "" when it was
  // empty or never set. HasFinal tells an absent value from an empty one.
  std::string Final(const std::string& name) const;
  bool HasFinal(const std::string& name) const;

  int Pages() const;
  // Number of CSLShowProgress calls and the last (position, total); (0, 0)
  // when there was none.
  int ProgressCalls() const;
  std::pair<int, int> LastProgress() const;

  // The messages shown after the run, as (kind, text).
  std::vector<std::pair<int, std::string>> Messages() const;

 private:
  host::RunResult result_;
};

// Text of a parameter in a printed section's values; "" when absent.
std::string Value(const nlohmann::json& section, const std::string& name);
// True when the section's values hold the parameter (a non-empty text).
bool Has(const nlohmann::json& section, const std::string& name);
// The section's stripe: 0 or 1, -1 when it was not printed striped.
int Stripe(const nlohmann::json& section);
// The page the section was printed on.
int Page(const nlohmann::json& section);

// The default layout of a deliverable of this build with another page
// height, in a file of its own that is removed with the object (run with
// options.layoutFile = Path()): a few rows then fill several pages, to see
// what every page shows. Raises std::runtime_error when the layout cannot be
// read or written. Actions naming layout files relative to the default
// layout's folder are not supported.
class PageHeightLayout {
 public:
  PageHeightLayout(const std::string& deliverable, int pageHeight);
  ~PageHeightLayout();
  PageHeightLayout(const PageHeightLayout&) = delete;
  PageHeightLayout& operator=(const PageHeightLayout&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Runs a deliverable of this build on database (a file path; "" runs
// without a session) with the host parameters in order. `tweak` may change
// further options (main SQL, module, variables, printer ...) before the run.
ReportRun RunDeliverable(const std::string& deliverable, const std::string& database, const Params& params = {},
                         const std::function<void(host::RunOptions&)>& tweak = {});

}  // namespace rrtest
