// What a run produced, as the host reports it: layout-object changes,
// messages, progress, the device the output went to, host report modules run
// inside the run and layouts loaded mid-run. Printed sections are not kept
// here: each goes to the report's section sink as it prints (see sink.h), so
// a run of any size holds only what is small.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "rtl/rtl.h"

namespace engine {

using rtl::String;
using TnrwValues = std::vector<std::pair<String, String>>;  // name, text

struct TnrwPrintedSection {
  int page = 0;
  int section = 0;
  std::optional<int> stripe;  // 0/1 on the striped route
  TnrwValues values;          // every parameter with a non-empty text, in name order
  // Columns of the layout's main dataset that the section's layout declares
  // among its fields, as the current row held them when it printed.
  TnrwValues data;
  // The detail-area lines written since the section last printed (layout
  // "lines"), in write order; each line holds its non-empty columns.
  std::vector<TnrwValues> lines;
};

// null, a flag, a number, a text or a list of texts.
using TnrwChangeValue = std::variant<std::monostate, bool, int64_t, String, std::vector<String>>;

struct TnrwObjectChange {
  // Page and section of the section printed next; 0 when none followed.
  int page = 0;
  int section = 0;
  String name;
  String kind;      // "label", "memo", "image", "shape"
  String property;  // "caption", "visible", "color", "font_style", "bytes"
  TnrwChangeValue value;
};

struct TnrwMessage {
  int kind = 0;  // 0 error, 1 warning
  String text;
};

struct TnrwProgress {
  int calls = 0;
  int position = 0;
  int total = 0;
};

struct TnrwPrintedTo {
  String printer;
  String port;
};

struct TnrwModuleRun {
  String name;
  TnrwValues values;  // the module's non-empty parameters when it ran
  std::optional<String> error;  // the message the module failed with
};

struct TnrwLayoutLoad {
  String file;   // "" when rebuilt from text
  int page = 0;  // page current when it was loaded
};

struct TnrwRunRecord {
  int pages = 0;
  std::vector<TnrwObjectChange> objects;
  std::vector<String> messageColumns;
  std::vector<TnrwMessage> messages;
  TnrwProgress progress;
  std::optional<TnrwPrintedTo> printedTo;
  std::vector<TnrwModuleRun> modules;
  std::vector<TnrwLayoutLoad> layouts;
};

}  // namespace engine
