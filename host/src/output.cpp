#include "output.h"

#include <sstream>

#include "host/host.h"

namespace host {

using nlohmann::json;

namespace detail {

namespace {

json ValuesJson(const engine::TnrwValues& values) {
  json out = json::object();
  for (const auto& [name, text] : values) out[name] = text;
  return out;
}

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

}  // namespace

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

void FillDocument(json& doc, const engine::TnrwReport& report) {
  const engine::TnrwRunRecord& rec = report.Record();
  doc["pages"] = rec.pages;

  json sections = json::array();
  for (const engine::TnrwPrintedSection& s : rec.sections) {
    sections.push_back({{"page", s.page},
                        {"section", s.section},
                        {"stripe", s.stripe ? json(*s.stripe) : json(nullptr)},
                        {"values", ValuesJson(s.values)}});
    // The main dataset's row, for sections whose layout shows its columns.
    if (!s.data.empty()) sections.back()["data"] = ValuesJson(s.data);
    // The lines of the section's detail area.
    if (!s.lines.empty()) {
      json lines = json::array();
      for (const engine::TnrwValues& line : s.lines) lines.push_back(ValuesJson(line));
      sections.back()["lines"] = std::move(lines);
    }
  }
  doc["sections"] = std::move(sections);

  json objects = json::array();
  for (const engine::TnrwObjectChange& c : rec.objects) {
    json o = {{"page", c.page ? json(c.page) : json(nullptr)},
              {"section", c.section ? json(c.section) : json(nullptr)},
              {"name", c.name},
              {"kind", c.kind}};
    o[c.property] = ChangeValueJson(c.value);
    objects.push_back(std::move(o));
  }
  doc["objects"] = std::move(objects);

  doc["final_values"] = ValuesJson(report.GetParams()->NonEmpty());

  json messages = json::array();
  for (const engine::TnrwMessage& m : rec.messages) messages.push_back({{"kind", m.kind}, {"text", m.text}});
  doc["messages"] = std::move(messages);

  doc["progress"] = {{"calls", rec.progress.calls},
                     {"last", rec.progress.calls ? json::array({rec.progress.position, rec.progress.total})
                                                 : json(nullptr)}};

  if (rec.printedTo) doc["printed_to"] = {{"printer", rec.printedTo->printer}, {"port", rec.printedTo->port}};

  json form = json::object();
  const engine::TnParamForm& f = report.Form();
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

std::string FormatText(const RunResult& result) {
  const json& doc = result.document;
  std::ostringstream out;
  out << doc.value("deliverable", "");
  if (doc["version"].is_string()) out << " " << doc["version"].get<std::string>();
  out << "\n";

  int page = 0;
  json previous = json::object();
  for (const json& s : doc["sections"]) {
    if (s["page"].get<int>() != page) {
      page = s["page"].get<int>();
      out << "\n-- Página " << page << " --\n";
    }
    const int number = s["section"].get<int>();
    const json& values = s["values"];
    out << "[" << number << "]";
    if (!s["stripe"].is_null()) out << " (faixa " << s["stripe"].get<int>() << ")";
    auto fields = result.sectionFields.find(number);
    if (fields != result.sectionFields.end()) {
      const json& row = s.contains("data") ? s["data"] : json::object();
      for (const std::string& name : fields->second) {
        out << " " << name << "=";
        if (values.contains(name))
          out << values[name].get<std::string>();
        else if (row.contains(name))
          out << row[name].get<std::string>();
      }
    } else {
      for (auto it = values.begin(); it != values.end(); ++it)
        if (!previous.contains(it.key()) || previous[it.key()] != it.value())
          out << " " << it.key() << "=" << it.value().get<std::string>();
      for (auto it = previous.begin(); it != previous.end(); ++it)
        if (!values.contains(it.key())) out << " " << it.key() << "=";
    }
    out << "\n";
    // The section's detail area, one line each.
    if (s.contains("lines"))
      for (const json& line : s["lines"]) {
        out << "   ";
        for (auto it = line.begin(); it != line.end(); ++it) out << " " << it.key() << "=" << it.value().get<std::string>();
        out << "\n";
      }
    previous = values;
  }

  // The host modules the run executed, one a line, with what each was asked.
  if (doc.contains("modules") && !doc["modules"].empty()) {
    out << "\nMódulos:\n";
    for (const json& m : doc["modules"]) {
      out << "  " << m["name"].get<std::string>();
      for (auto it = m["params"].begin(); it != m["params"].end(); ++it)
        out << " " << it.key() << "=" << it.value().get<std::string>();
      if (!m["error"].is_null()) out << " (erro: " << m["error"].get<std::string>() << ")";
      out << "\n";
    }
  }
  if (!doc["final_values"].empty()) {
    out << "\nValores finais:";
    for (auto it = doc["final_values"].begin(); it != doc["final_values"].end(); ++it)
      out << " " << it.key() << "=" << it.value().get<std::string>();
    out << "\n";
  }
  if (!doc["messages"].empty()) {
    out << "\nMensagens:\n";
    for (const json& m : doc["messages"])
      out << "  " << (m["kind"].get<int>() == 0 ? "Erro" : "Aviso") << ": " << m["text"].get<std::string>() << "\n";
  }
  if (!doc["printed_to"].is_null())
    out << "\nImpresso em: " << doc["printed_to"]["printer"].get<std::string>() << " ("
        << doc["printed_to"]["port"].get<std::string>() << ")\n";
  if (!doc["error"].is_null()) out << "\nErro: " << doc["error"]["message"].get<std::string>() << "\n";
  return out.str();
}

}  // namespace host
