// The layout of a report: page height, numbered sections with their
// heights, named layout objects, the layout's own query, the parameters of
// the parameter form and the host actions it carries. Read from
// layouts/<Deliverable>.json (format in layouts/README.md).
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/params.h"
#include "engine/record.h"
#include "engine/types.h"

namespace engine {

enum class TnObjectKind { Label, Memo, Image, Shape };

// "label", "memo", "image", "shape".
const char* ObjectKindName(TnObjectKind kind);

struct TnrwLayoutObject {
  String name;
  TnObjectKind kind = TnObjectKind::Label;
  int section = 0;  // 0: belongs to no section
  String caption;   // labels and memos
  bool visible = true;
};

struct TnrwLayoutParam {
  String name;
  TnParamType type = TnParamType::Text;
  std::vector<String> options;
  bool lookup = false;    // the editor is a lookup editor (TnFraCtrlNDLink)
  bool required = false;  // initial "required" mark of its editor
};

struct TnrwLayoutSection {
  int height = 1;
  // Parameters the section shows (text output); empty: not declared.
  std::vector<String> fields;
  // A detail area: parameters written several times before the section
  // prints, one line per write. A non-empty write of the first name starts a
  // line; non-empty writes of the others fill that line's column; empty
  // writes (clearing) change no line. The lines written since the section
  // last printed are recorded with it. Empty: no detail area.
  std::vector<String> lines;
};

struct TnrwLayoutAction {
  String name;
  String layoutFile;  // resolved against the layout's folder
};

struct TnrwLayout {
  int pageHeight = 66;
  std::map<int, TnrwLayoutSection> sections;
  std::vector<TnrwLayoutObject> objects;
  String sql;
  std::vector<TnrwLayoutParam> params;
  std::vector<TnrwLayoutAction> actions;
  String fileName;  // the file it was read from; "" for text

  // Parses a layout document. baseDir resolves relative action layout
  // files. Raises rtl::Exception "Layout inválido: <detail>" (with the file
  // name when known) for malformed JSON or a wrong member.
  static TnrwLayout FromText(const String& text, const String& baseDir = "");
  // Reads and parses a file; raises rtl::Exception "Arquivo de layout não
  // encontrado: <path>" when it cannot be read. text, when given, receives
  // the file's text.
  static TnrwLayout LoadFromFile(const String& path, String* text = nullptr);

  // Height of a section: its declared height, 1 when not declared.
  int SectionHeight(int section) const;
  bool HasSection(int section) const { return sections.count(section) != 0; }
};

class TnrwReport;

// A named object of the loaded layout. Every change of caption, visibility,
// colour, font style or picture is recorded on the report with the section
// printed next. Objects stay valid for the report's lifetime, also after the
// layout is replaced; a layout loaded again gets its own objects back as it
// defines them.
class TnpqObject : public TObject {
 public:
  const String& Name() const { return name_; }
  TnObjectKind Kind() const { return kind_; }
  // Section the object belongs to; 0 when none.
  int Section() const { return section_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool value);

 protected:
  TnpqObject(TnrwReport* owner, const TnrwLayoutObject& def);
  void RecordChange(const char* property, TnrwChangeValue value);
  // Back to the state the definition gives, recording nothing, and without
  // what it held (a picture).
  virtual void Restore(const TnrwLayoutObject& def) { visible_ = def.visible; }

  TnrwReport* owner_;
  String name_;
  TnObjectKind kind_;
  int section_;
  bool visible_;

  friend class TnrwReport;
};

// Text objects: labels and memos.
class TnpqTextObject : public TnpqObject {
 public:
  const String& Caption() const { return caption_; }
  void SetCaption(const String& value);
  // Colour of the object (the label's background); clNone when unset.
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TFontStyles FontStyle() const { return fontStyle_; }
  void SetFontStyle(TFontStyles value);

 protected:
  using TnpqObject::TnpqObject;
  void Restore(const TnrwLayoutObject& def) override;
  String caption_;
  TColor color_ = clNone;
  TFontStyles fontStyle_ = 0;

  friend class TnrwReport;
};

class TnpqLabel final : public TnpqTextObject {
  using TnpqTextObject::TnpqTextObject;
  friend class TnrwReport;
};

class TnpqMemo final : public TnpqTextObject {
 public:
  // A memo's lines as one text (same as the caption).
  const String& Text() const { return Caption(); }
  void SetText(const String& value) { SetCaption(value); }

 private:
  using TnpqTextObject::TnpqTextObject;
  friend class TnrwReport;
};

class TnpqImage final : public TnpqObject {
 public:
  // Copies the picture; nil (or an empty bitmap) clears it. The caller keeps
  // ownership of the bitmap.
  void SetImage(const TBitmap* picture);
  const std::string& Picture() const { return picture_; }

 private:
  using TnpqObject::TnpqObject;
  void Restore(const TnrwLayoutObject& def) override;
  std::string picture_;
  friend class TnrwReport;
};

class TnpqShape final : public TnpqObject {
 public:
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor value);

 private:
  using TnpqObject::TnpqObject;
  void Restore(const TnrwLayoutObject& def) override;
  TColor brushColor_ = clNone;
  friend class TnrwReport;
};

}  // namespace engine
