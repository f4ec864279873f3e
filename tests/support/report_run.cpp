/*
 * Runs a report plug-in of this build through host::RunReport and reads the JSON document it
 * returns. Every ReportRun reader starts from Document() and returns "", 0, -1 or an empty result
 * where its checks find nothing, so a failed run can still be inspected. RunDeliverable fills the
 * options with this build's plug-in folder and then lets the caller's tweak change them.
 * PageHeightLayout writes a copy of a deliverable's layout, with another pageHeight, to a temp
 * file that its destructor deletes.
 */
#include "report_run.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace rrtest {

using nlohmann::json;

namespace {

// Returns "" unless "error" is an object whose member is a string, so a missing member and a
// non-string one read the same.
std::string ErrorMember(const json& doc, const char* member) {
  const json& err = doc["error"];
  if (!err.is_object() || !err.contains(member) || !err[member].is_string()) return "";
  return err[member].get<std::string>();
}

// Static, so AllSections can return a reference in every case; a temporary would dangle once the
// call returned.
const json& EmptyArray() {
  static const json empty = json::array();
  return empty;
}

}  // namespace

std::string PluginDir() { return RR_BINARY_DIR "/plugins"; }

std::string ReportRun::ErrorClass() const { return ErrorMember(Document(), "class"); }
std::string ReportRun::ErrorParam() const { return ErrorMember(Document(), "param"); }
std::string ReportRun::ErrorMessage() const { return ErrorMember(Document(), "message"); }

const json& ReportRun::AllSections() const {
  const json& doc = Document();
  return doc.contains("sections") && doc["sections"].is_array() ? doc["sections"] : EmptyArray();
}

// A section without a "section" member counts as -1, so Sections(-1) collects those sections.
std::vector<json> ReportRun::Sections(int number) const {
  std::vector<json> out;
  for (const json& s : AllSections())
    if (s.value("section", -1) == number) out.push_back(s);
  return out;
}

std::vector<std::string> ReportRun::Values(int number, const std::string& name) const {
  std::vector<std::string> out;
  // Value gives "" where a section lacks the name, so there is still one entry per matching
  // section.
  for (const json& s : Sections(number)) out.push_back(Value(s, name));
  return out;
}

std::vector<int> ReportRun::SectionNumbers() const {
  std::vector<int> out;
  for (const json& s : AllSections()) out.push_back(s.value("section", -1));
  return out;
}

// Sections with no page, or a page below 1, are left out. The vector grows to the highest page
// seen: sections on pages 1 and 3 give three elements, and element 1 stays empty.
std::vector<std::vector<int>> ReportRun::SectionNumbersByPage() const {
  std::vector<std::vector<int>> out;
  for (const json& s : AllSections()) {
    const int page = s.value("page", 0);
    if (page < 1) continue;
    if (out.size() < size_t(page)) out.resize(size_t(page));
    out[size_t(page) - 1].push_back(s.value("section", -1));
  }
  return out;
}

std::string ReportRun::Final(const std::string& name) const {
  const json& finals = Document()["final_values"];
  if (!finals.is_object() || !finals.contains(name)) return "";
  return finals[name].get<std::string>();
}

// Final alone cannot tell an absent value from an empty one, since both read "".
bool ReportRun::HasFinal(const std::string& name) const {
  const json& finals = Document()["final_values"];
  return finals.is_object() && finals.contains(name);
}

int ReportRun::Pages() const { return Document().value("pages", 0); }

int ReportRun::ProgressCalls() const {
  const json& p = Document()["progress"];
  return p.is_object() ? p.value("calls", 0) : 0;
}

std::pair<int, int> ReportRun::LastProgress() const {
  const json& p = Document()["progress"];
  // Only a two-element "last" array counts as (position, total); any other shape gives (0, 0).
  if (!p.is_object() || !p.contains("last") || !p["last"].is_array() || p["last"].size() != 2) return {0, 0};
  return {p["last"][0].get<int>(), p["last"][1].get<int>()};
}

std::vector<std::pair<int, std::string>> ReportRun::Messages() const {
  std::vector<std::pair<int, std::string>> out;
  const json& ms = Document()["messages"];
  if (!ms.is_array()) return out;
  for (const json& m : ms) out.emplace_back(m.value("kind", -1), m.value("text", std::string()));
  return out;
}

std::string Value(const json& section, const std::string& name) {
  if (!section.contains("values")) return "";
  const json& values = section["values"];
  if (!values.is_object() || !values.contains(name)) return "";
  return values[name].get<std::string>();
}

bool Has(const json& section, const std::string& name) {
  return section.contains("values") && section["values"].is_object() && section["values"].contains(name);
}

int Stripe(const json& section) {
  // A stripe that is not an integer reads as -1, the same as an unstriped section.
  if (!section.contains("stripe") || !section["stripe"].is_number_integer()) return -1;
  return section["stripe"].get<int>();
}

int Page(const json& section) { return section.value("page", 0); }

ReportRun RunDeliverable(const std::string& deliverable, const std::string& database, const Params& params,
                         const std::function<void(host::RunOptions&)>& tweak) {
  host::RunOptions options;
  options.deliverable = deliverable;
  options.pluginDir = PluginDir();
  options.database = database;
  options.params = params;
  // The tweak runs after the defaults, so it may replace pluginDir, the database or the params.
  if (tweak) tweak(options);
  return ReportRun(host::RunReport(options));
}

PageHeightLayout::PageHeightLayout(const std::string& deliverable, int pageHeight) {
  const std::string source = PluginDir() + "/" + deliverable + ".json";
  std::ifstream in(source, std::ios::binary);
  if (!in) throw std::runtime_error("layout not found: " + source);
  json layout = json::parse(in);
  layout["pageHeight"] = pageHeight;
  // Unique per process and object: parallel tests never share the file.
  static std::atomic<int> counter{0};
  // The pid and counter make names such as "InvoiceRegister-4242-0.json".
  path_ = (std::filesystem::temp_directory_path() /
           (deliverable + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".json"))
              .string();
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  if (!(out << layout.dump(2))) throw std::runtime_error("cannot write layout: " + path_);
}

PageHeightLayout::~PageHeightLayout() {
  std::error_code ec;
  // The error_code form keeps the destructor from throwing when the file is already gone.
  std::filesystem::remove(path_, ec);
}

}  // namespace rrtest
