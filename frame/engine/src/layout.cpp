/*
 * Reads a JSON layout document into a TnrwLayout and checks it strictly. The checks cover page
 * height, numbered sections, printable objects, the SQL text, parameter definitions and actions
 * that point at further layout files. Keys that are not known are rejected, except "comment".
 * Problems are thrown internally as LayoutError, and FromText and LoadFromFile turn them, along
 * with JSON errors, into rtl::Exception with a "Layout inválido" prefix. The second half holds the
 * live layout objects, whose setters report each real change to the owning report, and whose
 * Restore puts them back to their definition without reporting anything.
 */
#include "engine/layout.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/report.h"
#include "names.h"

namespace engine {

namespace {

using nlohmann::json;

// A type private to this file, so the public loaders can tell layout-rule failures apart and add
// the file name or prefix.
struct LayoutError {
  String detail;
};

[[noreturn]] void Fail(const String& detail) { throw LayoutError{detail}; }

void CheckKeys(const json& obj, const std::set<String>& allowed, const String& where) {
  // "comment" is accepted at every level, so layouts can carry notes.
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (!allowed.count(it.key()) && it.key() != "comment")
      Fail("membro desconhecido '" + it.key() + "' em " + where);
}

String GetString(const json& obj, const char* key, const String& where) {
  // at() throws a json exception when the key is absent; callers test contains() first wherever a
  // member is optional.
  const json& v = obj.at(key);
  if (!v.is_string()) Fail("'" + String(key) + "' deve ser texto em " + where);
  return v.get<String>();
}

int GetInt(const json& obj, const char* key, const String& where, int min) {
  const json& v = obj.at(key);
  // Checked as a 64-bit value before narrowing, so huge numbers are rejected instead of wrapping.
  // The range is min to 1000000: for example, pageHeight needs at least 1, while a section height
  // may be 0.
  if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > 1000000)
    Fail("'" + String(key) + "' deve ser um inteiro >= " + std::to_string(min) + " em " + where);
  return v.get<int>();
}

bool GetBool(const json& obj, const char* key, const String& where) {
  const json& v = obj.at(key);
  if (!v.is_boolean()) Fail("'" + String(key) + "' deve ser true ou false em " + where);
  return v.get<bool>();
}

std::vector<String> GetStrings(const json& obj, const char* key, const String& where) {
  const json& v = obj.at(key);
  if (!v.is_array()) Fail("'" + String(key) + "' deve ser uma lista de textos em " + where);
  std::vector<String> out;
  // Every element must be a string; an empty list is accepted and gives an empty vector.
  for (const json& e : v) {
    if (!e.is_string()) Fail("'" + String(key) + "' deve ser uma lista de textos em " + where);
    out.push_back(e.get<String>());
  }
  return out;
}

TnObjectKind ParseKind(const String& s, const String& where) {
  if (s == "label") return TnObjectKind::Label;
  if (s == "memo") return TnObjectKind::Memo;
  if (s == "image") return TnObjectKind::Image;
  if (s == "shape") return TnObjectKind::Shape;
  // Fail never returns, so no value follows.
  Fail("tipo de objeto '" + s + "' inválido em " + where);
}

TnParamType ParseType(const String& s, const String& where) {
  if (s == "text") return TnParamType::Text;
  if (s == "integer") return TnParamType::Integer;
  if (s == "float") return TnParamType::Float;
  if (s == "date") return TnParamType::Date;
  Fail("tipo de parâmetro '" + s + "' inválido em " + where);
}

// Every top-level member is optional; members that are absent keep the defaults of TnrwLayout.
TnrwLayout Parse(const json& doc, const String& baseDir) {
  if (!doc.is_object()) Fail("o documento deve ser um objeto");
  CheckKeys(doc, {"pageHeight", "sections", "objects", "sql", "params", "actions"}, "layout");
  TnrwLayout out;
  if (doc.contains("pageHeight")) out.pageHeight = GetInt(doc, "pageHeight", "layout", 1);

  if (doc.contains("sections")) {
    const json& secs = doc["sections"];
    if (!secs.is_object()) Fail("'sections' deve ser um objeto");
    for (auto it = secs.begin(); it != secs.end(); ++it) {
      const String where = "seção '" + it.key() + "'";
      int number = 0;
      // Section keys must read as integers of at least 1, so "0", "-2" and "abc" fail.
      if (!rtl::TryStrToInt(it.key(), number) || number < 1) Fail("número de seção inválido: '" + it.key() + "'");
      if (!it->is_object()) Fail(where + " deve ser um objeto");
      // A section entry may carry only height, fields and lines.
      CheckKeys(*it, {"height", "fields", "lines"}, where);
      TnrwLayoutSection sec;
      if (it->contains("height")) sec.height = GetInt(*it, "height", where, 0);
      if (it->contains("fields")) sec.fields = GetStrings(*it, "fields", where);
      if (it->contains("lines")) sec.lines = GetStrings(*it, "lines", where);
      // Catches two keys that read as the same section number.
      if (!out.sections.emplace(number, std::move(sec)).second) Fail(where + " repetida");
    }
  }

  if (doc.contains("objects")) {
    const json& objs = doc["objects"];
    if (!objs.is_array()) Fail("'objects' deve ser uma lista");
    std::set<String> names;
    for (const json& o : objs) {
      // The name is read before the key check, so later messages can name the object.
      if (!o.is_object() || !o.contains("name")) Fail("objeto sem 'name'");
      TnrwLayoutObject def;
      def.name = GetString(o, "name", "objeto");
      const String where = "objeto '" + def.name + "'";
      CheckKeys(o, {"name", "kind", "section", "caption", "visible"}, where);
      // Object names clash without regard to ASCII case, so "Logo" and "LOGO" cannot both appear;
      // parameter names below are compared exactly.
      if (!names.insert(detail::NameKey(def.name)).second) Fail(where + " repetido");
      if (!o.contains("kind")) Fail(where + " sem 'kind'");
      def.kind = ParseKind(GetString(o, "kind", where), where);
      // Section 0 is allowed for objects, although section keys start at 1.
      if (o.contains("section")) def.section = GetInt(o, "section", where, 0);
      if (o.contains("caption")) def.caption = GetString(o, "caption", where);
      if (o.contains("visible")) def.visible = GetBool(o, "visible", where);
      out.objects.push_back(std::move(def));
    }
  }

  if (doc.contains("sql")) {
    const json& sql = doc["sql"];
    if (sql.is_string()) {
      out.sql = sql.get<String>();
    } else if (sql.is_array()) {
      // Lines, for readable layouts.
      for (const String& line : GetStrings(doc, "sql", "layout")) {
        // Lines are joined with "\n": ["select *", "from t"] becomes "select *\nfrom t". Leading
        // empty lines leave no newline, because the separator is only added once the text is
        // non-empty.
        if (!out.sql.empty()) out.sql += "\n";
        out.sql += line;
      }
    } else {
      Fail("'sql' deve ser texto ou lista de linhas");
    }
  }

  if (doc.contains("params")) {
    const json& ps = doc["params"];
    if (!ps.is_array()) Fail("'params' deve ser uma lista");
    std::set<String> names;
    for (const json& p : ps) {
      if (!p.is_object() || !p.contains("name")) Fail("parâmetro sem 'name'");
      TnrwLayoutParam def;
      def.name = GetString(p, "name", "parâmetro");
      const String where = "parâmetro '" + def.name + "'";
      CheckKeys(p, {"name", "type", "options", "lookup", "required"}, where);
      // The name is checked after the keys, so an empty name with a bad key reports the key first.
      if (def.name.empty()) Fail("parâmetro sem nome");
      if (!names.insert(def.name).second) Fail(where + " repetido");
      // Without "type", the parameter keeps the type from its defaults.
      if (p.contains("type")) def.type = ParseType(GetString(p, "type", where), where);
      if (p.contains("options")) def.options = GetStrings(p, "options", where);
      if (p.contains("lookup")) def.lookup = GetBool(p, "lookup", where);
      if (p.contains("required")) def.required = GetBool(p, "required", where);
      out.params.push_back(std::move(def));
    }
  }

  if (doc.contains("actions")) {
    const json& as = doc["actions"];
    if (!as.is_array()) Fail("'actions' deve ser uma lista");
    for (const json& a : as) {
      // Both name and layout must be present before any other check.
      if (!a.is_object() || !a.contains("name") || !a.contains("layout")) Fail("ação sem 'name' ou 'layout'");
      TnrwLayoutAction act;
      act.name = GetString(a, "name", "ação");
      CheckKeys(a, {"name", "layout"}, "ação '" + act.name + "'");
      act.layoutFile = GetString(a, "layout", "ação '" + act.name + "'");
      std::filesystem::path file(act.layoutFile);
      // A relative path is taken from the layout's own directory. With an empty baseDir, as
      // FromText may pass, the path stays as written.
      if (file.is_relative() && !baseDir.empty()) act.layoutFile = (std::filesystem::path(baseDir) / file).string();
      out.actions.push_back(std::move(act));
    }
  }
  return out;
}

}  // namespace

const char* ObjectKindName(TnObjectKind kind) {
  switch (kind) {
    case TnObjectKind::Label: return "label";
    case TnObjectKind::Memo: return "memo";
    case TnObjectKind::Image: return "image";
    case TnObjectKind::Shape: return "shape";
  }
  // Reached only for values outside the four kinds.
  return "label";
}

TnrwLayout TnrwLayout::FromText(const String& text, const String& baseDir) {
  try {
    // Syntax errors, missing members and rule failures all leave here as one exception type.
    return Parse(json::parse(text), baseDir);
  } catch (const json::exception& e) {
    throw rtl::Exception("Layout inválido: " + String(e.what()));
  } catch (const LayoutError& e) {
    throw rtl::Exception("Layout inválido: " + e.detail);
  }
}

TnrwLayout TnrwLayout::LoadFromFile(const String& path, String* text) {
  // The whole file is read in binary mode, so the text handed back matches the file byte for byte.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw rtl::Exception("Arquivo de layout não encontrado: " + path);
  std::ostringstream read;
  read << in.rdbuf();
  const String content = read.str();
  const String dir = std::filesystem::path(path).parent_path().string();
  try {
    TnrwLayout layout = Parse(json::parse(content), dir);
    layout.fileName = path;
    // *text is written only after a successful parse.
    if (text) *text = content;
    return layout;
  } catch (const json::exception& e) {
    throw rtl::Exception("Layout inválido (" + path + "): " + String(e.what()));
  } catch (const LayoutError& e) {
    throw rtl::Exception("Layout inválido (" + path + "): " + e.detail);
  }
}

int TnrwLayout::SectionHeight(int section) const {
  auto it = sections.find(section);
  // A section the layout does not declare counts as height 1.
  return it == sections.end() ? 1 : it->second.height;
}

// ---------------------------------------------------------------- objects

TnpqObject::TnpqObject(TnrwReport* owner, const TnrwLayoutObject& def)
    : owner_(owner), name_(def.name), kind_(def.kind), section_(def.section), visible_(def.visible) {}

// The change goes to the report without a page or section; the report stamps both when the next
// section prints.
void TnpqObject::RecordChange(const char* property, TnrwChangeValue value) {
  TnrwObjectChange change;
  change.name = name_;
  change.kind = ObjectKindName(kind_);
  change.property = property;
  change.value = std::move(value);
  owner_->RecordObjectChange(std::move(change));
}

void TnpqObject::SetVisible(bool value) {
  // Setting the current value again records nothing; the setters below follow the same rule.
  if (visible_ == value) return;
  visible_ = value;
  RecordChange("visible", value);
}

namespace {

String ColorText(TColor c) {
  if (c == clNone) return String();
  // '#', six hex digits and the terminator fit exactly, because each channel is masked to one
  // byte.
  char buf[8];
  // Colours are stored as 0x00BBGGRR and written as #RRGGBB: RGB(255,128,0) is 0x0080FF and prints
  // as "#FF8000". clNone gives an empty text.
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                unsigned((c >> 16) & 0xFF));
  return buf;
}

std::vector<String> StyleNames(TFontStyles s) {
  std::vector<String> out;
  // Flags are listed in a fixed order whatever order they were set in, so bold plus underline is
  // always ["bold","underline"].
  if (s & fsBold) out.push_back("bold");
  if (s & fsItalic) out.push_back("italic");
  if (s & fsUnderline) out.push_back("underline");
  if (s & fsStrikeOut) out.push_back("strikeout");
  return out;
}

}  // namespace

void TnpqTextObject::Restore(const TnrwLayoutObject& def) {
  TnpqObject::Restore(def);
  caption_ = def.caption;
  // Colour and style return to their unset values without recording a change.
  color_ = clNone;
  fontStyle_ = 0;
}

void TnpqTextObject::SetCaption(const String& value) {
  if (caption_ == value) return;
  caption_ = value;
  RecordChange("caption", value);
}

void TnpqTextObject::SetColor(TColor value) {
  if (color_ == value) return;
  color_ = value;
  RecordChange("color", ColorText(value));
}

void TnpqTextObject::SetFontStyle(TFontStyles value) {
  if (fontStyle_ == value) return;
  fontStyle_ = value;
  RecordChange("font_style", StyleNames(value));
}

void TnpqImage::Restore(const TnrwLayoutObject& def) {
  TnpqObject::Restore(def);
  // Swapping with an empty string also releases the old picture's storage.
  std::string().swap(picture_);
}

void TnpqImage::SetImage(const TBitmap* picture) {
  // Compared before copied: setting the same picture again costs nothing.
  static const std::string kNone;
  // A null bitmap is treated like an empty picture.
  const std::string& bytes = picture ? picture->Bytes() : kNone;
  if (bytes == picture_) return;
  picture_ = bytes;
  // Clearing records a null value; otherwise the byte count is recorded, not the bytes.
  if (picture_.empty())
    RecordChange("bytes", std::monostate{});
  else
    RecordChange("bytes", int64_t(picture_.size()));
}

void TnpqShape::Restore(const TnrwLayoutObject& def) {
  TnpqObject::Restore(def);
  // The brush colour goes back to unset without recording a change.
  brushColor_ = clNone;
}

void TnpqShape::SetBrushColor(TColor value) {
  if (brushColor_ == value) return;
  brushColor_ = value;
  RecordChange("color", ColorText(value));
}

}  // namespace engine
