/*
 * Turns a report run into JSON or plain text, writing each section as the run hands it over rather
 * than at the end. JsonOutput and TextOutput implement RunOutput: Section is called once per
 * section, then Settle writes everything but the outcome and makes it durable, and Finish adds the
 * outcome; Body runs only once, whichever of the two calls it first. Both outputs gather bytes in
 * Buffered, which passes them to the caller's write callback in pieces of about kChunk. The detail
 * functions build the run's JSON document that the outputs read their closing members from, and
 * FormatText replays a finished document through a text output to get one string.
 */
#include "output.h"

#include <algorithm>
#include <charconv>

#include "host/host.h"

namespace host {

using nlohmann::json;

namespace {

// Output is handed on in pieces of about this size.
constexpr size_t kChunk = 64 * 1024;

// The entries of a value list as a JSON object would hold them: in name
// order, a name given twice keeping its last text.
void SortedUnique(const engine::TnrwValues& values, std::vector<const std::pair<std::string, std::string>*>& out) {
  // The vector is reused between calls, so earlier pointers are dropped first.
  out.clear();
  for (const auto& v : values) out.push_back(&v);
  // Stable sort keeps entries with equal names in input order, so the last of each run of equal
  // names is the last one given.
  std::stable_sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
  size_t kept = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // An entry is dropped when the next one has the same name. For [b=1, a=2, b=3], sorting gives
    // [a=2, b=1, b=3] and the loop keeps [a=2, b=3].
    if (i + 1 < out.size() && out[i + 1]->first == out[i]->first) continue;
    out[kept++] = out[i];
  }
  out.resize(kept);
}

// Assigning by name into a json object leaves members in name order, and a later duplicate
// overwrites an earlier one, the same result SortedUnique gives.
json ValuesJson(const engine::TnrwValues& values) {
  json out = json::object();
  for (const auto& [name, text] : values) out[name] = text;
  return out;
}

// An empty change (monostate) becomes null; any other alternative becomes the JSON value its type
// converts to.
json ChangeValueJson(const engine::TnrwChangeValue& v) {
  return std::visit(
      [](const auto& x) -> json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return nullptr;
        else
          return json(x);
      },
      v);
}

// A JSON text as the document's dump writes it: UTF-8 kept, control
// characters escaped, each invalid UTF-8 sequence replaced by U+FFFD.
void AppendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  // Bytes that need no change are not copied one at a time; each run is appended in one piece by
  // flush when something must be escaped or replaced, or at the end.
  size_t plain = 0;  // start of the bytes not yet copied
  size_t i = 0;
  auto flush = [&](size_t upTo) { out.append(s.data() + plain, upTo - plain); };
  while (i < n) {
    const unsigned char c = p[i];
    // Printable ASCII other than the quote and backslash stays in the pending plain run.
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c < 0x80) {
      flush(i);
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
      }
      plain = ++i;
      continue;
    }
    // A multi-byte sequence: its length and the range of its second byte.
    size_t len = 0;
    // The narrowed second-byte ranges follow the UTF-8 standard: E0 needs A0..BF (no overlong
    // forms), ED needs 80..9F (no surrogates), F0 needs 90..BF and F4 needs 80..8F (nothing above
    // U+10FFFF). Lead bytes 80..C1 and F5..FF leave len at 0 and are invalid.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c == 0xE0) len = 3, lo = 0xA0;
    else if (c == 0xED) len = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) len = 3;
    else if (c == 0xF0) len = 4, lo = 0x90;
    else if (c == 0xF4) len = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) len = 4;
    size_t k = 1;
    if (len) {
      // k counts the bytes accepted so far; the loop stops at the first byte outside its range or
      // at the end of the input.
      for (; k < len && i + k < n; ++k) {
        const unsigned char b = p[i + k];
        if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) break;
      }
      // A complete, valid sequence stays in the plain run and is copied unchanged.
      if (k == len) {
        i += len;
        continue;
      }
    }
    // Invalid: the bytes read so far become one replacement character; a
    // byte that broke a sequence is read again on its own.
    flush(i);
    out += "\xEF\xBF\xBD";
    // For E2 82 41, k stops at 2, the two bytes become one U+FFFD, and 0x41 is then read again as
    // a plain 'A'. A sequence cut short by the end of input also becomes one U+FFFD.
    i += len ? k : 1;
    plain = i;
  }
  flush(n);
  out.push_back('"');
}

void AppendInt(std::string& out, int v) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void Indent(std::string& out, int spaces) { out.append(size_t(spaces), ' '); }

// A JSON value dumped with two-space indentation as a member at depth one.
std::string DumpNested(const json& v) {
  // Dumped with two-space indentation, non-ASCII kept, and invalid UTF-8 replaced, matching
  // AppendJsonString. Each newline gets two more spaces, so {"a":1} becomes "{\n    \"a\": 1\n
  // }", with its lines sitting under a member at depth one.
  const std::string text = v.dump(2, ' ', false, json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out.push_back(c);
    if (c == '\n') out += "  ";
  }
  return out;
}

// An object of name/text pairs whose members sit at `indent` spaces.
template <class Entries, class Name, class Text>
void AppendObject(std::string& out, const Entries& entries, int indent, Name name, Text text) {
  // An empty object prints as {} on one line, as dump prints it.
  if (entries.empty()) {
    out += "{}";
    return;
  }
  out += "{\n";
  bool first = true;
  for (const auto& e : entries) {
    if (!first) out += ",\n";
    first = false;
    Indent(out, indent);
    AppendJsonString(out, name(e));
    out += ": ";
    AppendJsonString(out, text(e));
  }
  out.push_back('\n');
  // The closing brace sits two spaces left of the members. With indent 8, members start at column
  // 8 and the brace at column 6, the layout dump(2) gives at that depth.
  Indent(out, indent - 2);
  out.push_back('}');
}

// Bytes handed on to the writer in pieces; nothing is written before the
// first Write. A write that fails breaks the stream: what reached the writer
// is unknown, so nothing more is written and every later flush raises that
// failure again. A sync that fails leaves the stream whole: the run's error
// can still end it.
class Buffered {
 public:
  Buffered(std::function<void(std::string_view)> write, std::function<void()> sync)
      : write_(std::move(write)), sync_(std::move(sync)) {
    // Room for a full chunk plus what is appended before the next MaybeFlush, so the buffer rarely
    // has to grow.
    buf_.reserve(2 * kChunk);
  }
  std::string& Buffer() { return buf_; }
  void MaybeFlush() {
    // Smaller amounts wait in the buffer until a later call or an explicit Flush.
    if (buf_.size() >= kChunk) Flush();
  }
  void Flush() {
    // After a failed write, every flush raises the stored failure before touching the buffer.
    if (failure_) std::rethrow_exception(failure_);
    if (buf_.empty()) return;
    // The buffer is cleared only after the write returns; if it throws, the bytes stay in the
    // buffer and failure_ is set.
    Guarded([&] { write_(buf_); });
    buf_.clear();
  }
  // Everything written, then made durable by the writer's sync.
  void FlushDurably() {
    Flush();
    // The sync is not Guarded: a failing sync reaches the caller but leaves failure_ unset, so
    // later flushes still write. An empty sync_ leaves just the Flush.
    if (sync_) sync_();
  }

 private:
  template <class F>
  void Guarded(F&& f) {
    try {
      f();
    } catch (...) {
      // The exception is stored so later flushes raise it again, then it is rethrown to this
      // caller.
      failure_ = std::current_exception();
      throw;
    }
  }

  std::function<void(std::string_view)> write_;
  std::function<void()> sync_;
  std::string buf_;
  std::exception_ptr failure_;
};

// Binary search, so values must be in name order. The result is the text of the entry with that
// name, or null when there is none.
const std::string* FindText(const std::vector<engine::TnrwTextRef>& values, const std::string& name) {
  auto it = std::lower_bound(values.begin(), values.end(), name,
                             [](const engine::TnrwTextRef& v, const std::string& n) { return *v.name < n; });
  return it != values.end() && *it->name == name ? it->text : nullptr;
}

// ------------------------------------------------------------------ JSON

class JsonOutput : public RunOutput {
 public:
  JsonOutput(std::function<void(std::string_view)> write, std::function<void()> sync)
      : out_(std::move(write), std::move(sync)) {}

  // The first section writes the head members and opens the sections array; each later one is
  // preceded by a comma. Members are written in name order (data, lines, page, section, stripe,
  // values), the order a default nlohmann object dumps them.
  void Section(const RunResult& run, const engine::TnrwSectionView& s) override {
    std::string& out = out_.Buffer();
    if (!started_) {
      Head(run.document);
      out += "  \"sections\": [\n";
      started_ = true;
    } else {
      out += ",\n";
    }
    out += "    {\n";
    if (!s.data.empty()) {
      out += "      \"data\": ";
      SortedUnique(s.data, entries_);
      // A section object is an element at depth two, so its members sit at 6 spaces and the
      // members of its data object at 8.
      AppendPairs(out, entries_, 8);
      out += ",\n";
    }
    if (!s.lines.empty()) {
      out += "      \"lines\": [\n";
      for (size_t i = 0; i < s.lines.size(); ++i) {
        if (i) out += ",\n";
        Indent(out, 8);
        SortedUnique(s.lines[i], entries_);
        // Each line object is an element of the lines array, one level deeper, so its members sit
        // at 10 spaces.
        AppendPairs(out, entries_, 10);
      }
      out += "\n      ],\n";
    }
    out += "      \"page\": ";
    AppendInt(out, s.page);
    out += ",\n      \"section\": ";
    AppendInt(out, s.section);
    out += ",\n      \"stripe\": ";
    // A section with no stripe writes null, as SectionJson does.
    if (s.stripe)
      AppendInt(out, *s.stripe);
    else
      out += "null";
    out += ",\n      \"values\": ";
    AppendObject(
        out, s.values, 8, [](const engine::TnrwTextRef& v) -> std::string_view { return *v.name; },
        [](const engine::TnrwTextRef& v) -> std::string_view { return *v.text; });
    out += "\n    }";
    out_.MaybeFlush();
  }

  // Writes all but the error member and forces it to durable storage, so a later Finish adds only
  // the error, since Body is then skipped.
  void Settle(const RunResult& run) override {
    Body(run);
    out_.FlushDurably();
  }

  // The outcome comes last, so that a run's document can be written out up
  // to it before the outcome is known.
  void Finish(const RunResult& run) override {
    Body(run);
    std::string& out = out_.Buffer();
    out += ",\n  ";
    AppendJsonString(out, "error");
    out += ": ";
    // Error is written after all other members, even though name order would put it earlier.
    out += DumpNested(run.document["error"]);
    out += "\n}\n";
    out_.Flush();
  }

 private:
  // Everything but the outcome, once.
  void Body(const RunResult& run) {
    // Settle and Finish both call Body; the flag makes the second call a no-op.
    if (bodyDone_) return;
    bodyDone_ = true;
    std::string& out = out_.Buffer();
    // With no sections streamed, the head and an empty sections array are written here instead.
    if (!started_) {
      Head(run.document);
      out += "  \"sections\": []";
    } else {
      // Closes the sections array that Section left open.
      out += "\n  ]";
    }
    for (auto it = run.document.begin(); it != run.document.end(); ++it) {
      // The head members were written by Head, the sections array by Section, and the error by
      // Finish, so they are skipped here. The rest follow in the document's own order.
      if (IsHead(it.key()) || it.key() == "sections" || it.key() == "error") continue;
      out += ",\n  ";
      AppendJsonString(out, it.key());
      out += ": ";
      out += DumpNested(it.value());
      out_.MaybeFlush();
    }
  }

  static bool IsHead(const std::string& key) { return key == "class" || key == "deliverable" || key == "version"; }

  // The members known before the first section.
  void Head(const json& doc) {
    std::string& out = out_.Buffer();
    out += "{\n";
    // Members missing from doc are skipped. Each is followed by a comma because the sections
    // member always comes next.
    for (const char* key : {"class", "deliverable", "version"}) {
      if (!doc.contains(key)) continue;
      out += "  ";
      AppendJsonString(out, key);
      out += ": ";
      out += DumpNested(doc[key]);
      out += ",\n";
    }
  }

  static void AppendPairs(std::string& out, const std::vector<const std::pair<std::string, std::string>*>& entries,
                          int indent) {
    AppendObject(
        out, entries, indent, [](const auto* e) -> std::string_view { return e->first; },
        [](const auto* e) -> std::string_view { return e->second; });
  }

  Buffered out_;
  bool started_ = false;
  bool bodyDone_ = false;
  // Pointers into the current section's value lists, reused between calls and valid only during
  // one Section call.
  std::vector<const std::pair<std::string, std::string>*> entries_;
};

// ------------------------------------------------------------------ text

class TextOutput : public RunOutput {
 public:
  TextOutput(std::function<void(std::string_view)> write, std::function<void()> sync)
      : out_(std::move(write), std::move(sync)) {}

  void Section(const RunResult& run, const engine::TnrwSectionView& s) override {
    std::string& out = out_.Buffer();
    if (!started_) {
      // The head line (deliverable and version) is written once, before the first section.
      Head(run.document);
      started_ = true;
    }
    // page_ starts at 0, so the first section prints a page header unless its page is 0.
    if (s.page != page_) {
      page_ = s.page;
      out += "\n-- Página ";
      AppendInt(out, page_);
      out += " --\n";
    }
    out.push_back('[');
    AppendInt(out, s.section);
    out.push_back(']');
    if (s.stripe) {
      out += " (faixa ";
      AppendInt(out, *s.stripe);
      out.push_back(')');
    }
    // When the run names fields for this section number, each is printed as name=text, taken from
    // the section's values first and its data row second. A name found in neither prints with
    // empty text.
    auto fields = run.sectionFields.find(s.section);
    if (fields != run.sectionFields.end()) {
      for (const std::string& name : fields->second) {
        out.push_back(' ');
        out += name;
        out.push_back('=');
        if (const std::string* text = FindText(s.values, name)) {
          out += *text;
        } else {
          // The row's column; a name the row holds twice shows its last.
          for (auto it = s.data.rbegin(); it != s.data.rend(); ++it)
            if (it->first == name) {
              out += it->second;
              break;
            }
        }
      }
    } else {
      // What changed since the previous section, then what it no longer
      // shows; both lists are in name order.
      size_t k = 0;
      // A merge walk over two name-ordered lists. With previous {a=1, b=2} and current {a=1, c=3},
      // this loop prints " c=3", and the next loop prints " b=" for the name no longer shown.
      for (const engine::TnrwTextRef& v : s.values) {
        while (k < previous_.size() && previous_[k].first < *v.name) ++k;
        if (k < previous_.size() && previous_[k].first == *v.name && previous_[k].second == *v.text) continue;
        AppendPair(out, *v.name, *v.text);
      }
      k = 0;
      for (const auto& [name, text] : previous_) {
        while (k < s.values.size() && *s.values[k].name < name) ++k;
        if (k < s.values.size() && *s.values[k].name == name) continue;
        // Empty text marks a name the section no longer shows.
        AppendPair(out, name, std::string_view());
      }
    }
    out.push_back('\n');
    // The section's detail area, one line each.
    for (const engine::TnrwValues& line : s.lines) {
      out += "   ";
      // Each detail line is printed in name order, a duplicate name keeping its last text.
      SortedUnique(line, entries_);
      for (const auto* e : entries_) AppendPair(out, e->first, e->second);
      out.push_back('\n');
    }
    // Kept for the next section; the strings keep their room.
    previous_.resize(s.values.size());
    for (size_t i = 0; i < s.values.size(); ++i) {
      previous_[i].first.assign(*s.values[i].name);
      previous_[i].second.assign(*s.values[i].text);
    }
    out_.MaybeFlush();
  }

  void Settle(const RunResult& run) override {
    Body(run);
    out_.FlushDurably();
  }

  void Finish(const RunResult& run) override {
    Body(run);
    const json& doc = run.document;
    // A non-null error must be an object with a string message; the line goes after every other
    // part of the text.
    if (!doc["error"].is_null()) out_.Buffer() += "\nErro: " + doc["error"]["message"].get<std::string>() + "\n";
    out_.Flush();
  }

 private:
  // Everything but the error line, once.
  void Body(const RunResult& run) {
    if (bodyDone_) return;
    bodyDone_ = true;
    const json& doc = run.document;
    std::string& out = out_.Buffer();
    // With no sections streamed, the head line has not been written yet.
    if (!started_) Head(doc);
    // The host modules the run executed, one a line, with what each was asked.
    if (doc.contains("modules") && !doc["modules"].empty()) {
      out += "\nMódulos:\n";
      for (const json& m : doc["modules"]) {
        out += "  " + m["name"].get<std::string>();
        // get_ref throws a type error for a parameter whose value is not a string, and the same
        // holds for final_values below.
        for (auto it = m["params"].begin(); it != m["params"].end(); ++it)
          AppendPair(out, it.key(), it.value().get_ref<const std::string&>());
        if (!m["error"].is_null()) out += " (erro: " + m["error"].get<std::string>() + ")";
        out += "\n";
        out_.MaybeFlush();
      }
    }
    if (!doc["final_values"].empty()) {
      out += "\nValores finais:";
      for (auto it = doc["final_values"].begin(); it != doc["final_values"].end(); ++it)
        AppendPair(out, it.key(), it.value().get_ref<const std::string&>());
      out += "\n";
    }
    if (!doc["messages"].empty()) {
      out += "\nMensagens:\n";
      for (const json& m : doc["messages"]) {
        out += "  ";
        // Kind 0 prints as Erro; any other kind prints as Aviso.
        out += m["kind"].get<int>() == 0 ? "Erro" : "Aviso";
        out += ": " + m["text"].get<std::string>() + "\n";
        out_.MaybeFlush();
      }
    }
    if (!doc["printed_to"].is_null())
      out += "\nImpresso em: " + doc["printed_to"]["printer"].get<std::string>() + " (" +
             doc["printed_to"]["port"].get<std::string>() + ")\n";
  }

  void Head(const json& doc) {
    std::string& out = out_.Buffer();
    // A missing deliverable prints as an empty name. A version is printed only when it is a
    // string; EmptyDocument starts it as null.
    out += doc.value("deliverable", "");
    if (doc["version"].is_string()) {
      out += ' ';
      out += doc["version"].get<std::string>();
    }
    out += "\n";
  }

  // Name and text are written verbatim, with no quoting or escaping; the leading space separates
  // pairs on the same line.
  static void AppendPair(std::string& out, std::string_view name, std::string_view text) {
    out.push_back(' ');
    out += name;
    out.push_back('=');
    out += text;
  }

  Buffered out_;
  bool started_ = false;
  bool bodyDone_ = false;
  // The page last given a header; 0 before any section.
  int page_ = 0;
  // Owned copies of the previous section's values in name order, so the diff does not depend on
  // the previous view's storage.
  std::vector<std::pair<std::string, std::string>> previous_;
  std::vector<const std::pair<std::string, std::string>*> entries_;
};

}  // namespace

namespace detail {

// Every member the outputs read is present, holding zero, null or an empty container, so a run
// that never reaches FillDocument still renders.
json EmptyDocument(const std::string& deliverable) {
  return json{{"deliverable", deliverable},
              {"class", nullptr},
              {"version", nullptr},
              {"pages", 0},
              {"sections", json::array()},
              {"objects", json::array()},
              {"final_values", json::object()},
              {"messages", json::array()},
              {"progress", {{"calls", 0}, {"last", nullptr}}},
              {"printed_to", nullptr},
              {"error", nullptr},
              {"form", json::object()},
              {"modules", json::array()},
              {"layouts", json::array()}};
}

json SectionJson(const engine::TnrwSectionView& s) {
  json values = json::object();
  for (const engine::TnrwTextRef& v : s.values) values[*v.name] = *v.text;
  // Values become an object keyed by name. A missing stripe is null, and data and lines are added
  // only when present.
  json out = {{"page", s.page},
              {"section", s.section},
              {"stripe", s.stripe ? json(*s.stripe) : json(nullptr)},
              {"values", std::move(values)}};
  // The main dataset's row, for sections whose layout shows its columns.
  if (!s.data.empty()) out["data"] = ValuesJson(s.data);
  // The lines of the section's detail area.
  if (!s.lines.empty()) {
    json lines = json::array();
    for (const engine::TnrwValues& line : s.lines) lines.push_back(ValuesJson(line));
    out["lines"] = std::move(lines);
  }
  return out;
}

void FillDocument(json& doc, const engine::TnrwReport& report) {
  const engine::TnrwRunRecord& rec = report.Record();
  // Overwrites the skeleton's members with what the report's record holds after the run.
  doc["pages"] = rec.pages;

  json objects = json::array();
  for (const engine::TnrwObjectChange& c : rec.objects) {
    // A page or section of 0 is written as null.
    json o = {{"page", c.page ? json(c.page) : json(nullptr)},
              {"section", c.section ? json(c.section) : json(nullptr)},
              {"name", c.name},
              {"kind", c.kind}};
    // The changed property becomes a member named after the property itself, holding the new
    // value, or null for an empty change.
    o[c.property] = ChangeValueJson(c.value);
    objects.push_back(std::move(o));
  }
  doc["objects"] = std::move(objects);

  // Only the parameters that NonEmpty returns are listed.
  doc["final_values"] = ValuesJson(report.GetParams()->NonEmpty());

  json messages = json::array();
  for (const engine::TnrwMessage& m : rec.messages) messages.push_back({{"kind", m.kind}, {"text", m.text}});
  doc["messages"] = std::move(messages);

  // last is null when progress was never called, otherwise a [position, total] pair.
  doc["progress"] = {{"calls", rec.progress.calls},
                     {"last", rec.progress.calls ? json::array({rec.progress.position, rec.progress.total})
                                                 : json(nullptr)}};

  // printed_to stays null unless the record holds a printer.
  if (rec.printedTo) doc["printed_to"] = {{"printer", rec.printedTo->printer}, {"port", rec.printedTo->port}};

  json form = json::object();
  const engine::TnParamForm& f = report.Form();
  // One entry per form editor, keyed by its name. lookup is true when the editor is a
  // TnFraCtrlNDLink, and options lists its parameter's Opcoes in order.
  for (int i = 0; i < f.Count(); ++i) {
    const engine::TnFraControle* ed = f.Editors(i);
    json options = json::array();
    for (int k = 0; k < ed->Param()->Opcoes().Count(); ++k) options.push_back(ed->Param()->Opcoes()[k]);
    form[ed->Name()] = {{"text", ed->GetAsString()},
                        {"required", ed->Required()},
                        {"enabled", ed->Enabled()},
                        {"visible", ed->Visible()},
                        {"lookup", dynamic_cast<const engine::TnFraCtrlNDLink*>(ed) != nullptr},
                        {"options", std::move(options)}};
  }
  doc["form"] = std::move(form);

  json modules = json::array();
  for (const engine::TnrwModuleRun& m : rec.modules)
    modules.push_back({{"name", m.name},
                       {"params", ValuesJson(m.values)},
                       {"error", m.error ? json(*m.error) : json(nullptr)}});
  doc["modules"] = std::move(modules);

  json layouts = json::array();
  for (const engine::TnrwLayoutLoad& l : rec.layouts) layouts.push_back({{"file", l.file}, {"page", l.page}});
  doc["layouts"] = std::move(layouts);
}

}  // namespace detail

std::unique_ptr<RunOutput> MakeJsonOutput(std::function<void(std::string_view)> write, std::function<void()> sync) {
  return std::make_unique<JsonOutput>(std::move(write), std::move(sync));
}

std::unique_ptr<RunOutput> MakeTextOutput(std::function<void(std::string_view)> write, std::function<void()> sync) {
  return std::make_unique<TextOutput>(std::move(write), std::move(sync));
}

std::string FormatText(const RunResult& result) {
  std::string text;
  // No sync callback is given; the text only builds up in memory.
  std::unique_ptr<RunOutput> out = MakeTextOutput([&](std::string_view piece) { text += piece; });
  std::vector<engine::TnrwTextRef> values;
  engine::TnrwValues data;
  std::vector<engine::TnrwValues> lines;
  auto pairs = [](const json& object) {
    engine::TnrwValues out;
    // get<std::string> throws for a data or line value that is not a string.
    for (auto it = object.begin(); it != object.end(); ++it) out.emplace_back(it.key(), it.value().get<std::string>());
    return out;
  };
  for (const json& s : result.document["sections"]) {
    values.clear();
    for (auto it = s["values"].begin(); it != s["values"].end(); ++it)
      values.push_back({&it.key(), &it.value().get_ref<const std::string&>()});
    data = s.contains("data") ? pairs(s["data"]) : engine::TnrwValues();
    lines.clear();
    if (s.contains("lines"))
      for (const json& line : s["lines"]) lines.push_back(pairs(line));
    // A null stripe becomes nullopt; page and section must be integers.
    out->Section(result, engine::TnrwSectionView{s["page"].get<int>(), s["section"].get<int>(),
                                                 s["stripe"].is_null() ? std::nullopt
                                                                       : std::optional<int>(s["stripe"].get<int>()),
                                                 values, data, lines});
  }
  // No Settle call: Finish writes the body and the error line, then the text is complete.
  out->Finish(result);
  return text;
}

}  // namespace host
