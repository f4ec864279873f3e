/*
 * Runs a report over its layouts: it prints sections with page breaks and their before and after
 * events, and passes each section to the sink. It also keeps the run's record of pages, layouts,
 * object changes, progress and messages. Several layouts can be loaded during a run; each is kept
 * for the report's lifetime and reused by file name or by text, and only the current one's objects
 * answer name lookups. Each parameter write goes to CollectLine, which builds the pending line
 * rows the next print of a section hands on. The print job and the logo loader at the end work on
 * a report's pages and bitmaps.
 */
#include "engine/report.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_set>

#include "engine/host_services.h"
#include "names.h"

namespace engine {

using detail::NameKey;

namespace {

// Addresses of the report objects that exist now. Imprimir checks a pointer
// here before it touches it.
struct LiveRegistry {
  std::mutex mutex;
  // Held as untyped addresses, so checking any pointer never dereferences it.
  std::unordered_set<const void*> reports;
};

LiveRegistry& Live() {
  // Created on first use and shared by every report.
  static LiveRegistry registry;
  return registry;
}

// The main dataset's columns the section shows (declared among its layout
// fields), as the layout prints the current row's values (amounts with cents,
// dates dd/mm/yyyy); none when no row is current.
void SectionData(const TnrwLayout& layout, int section, const data::TDataSet* ds, TnrwValues& out) {
  // Cleared first, so a section with no current row never shows the previous section's values.
  out.clear();
  auto it = layout.sections.find(section);
  if (!ds || it == layout.sections.end() || it->second.fields.empty() || ds->IsEmpty() || ds->Eof()) return;
  for (const String& name : it->second.fields)
    if (const data::TField* f = ds->FindField(name)) out.emplace_back(name, f->DisplayText());
}

}  // namespace

// Starts with an empty default layout.
TnrwReport::TnrwReport() : TnrwReport(TnrwLayout()) {}

TnrwReport::TnrwReport(TnrwLayout layout)
    : dmPower_(std::make_unique<TnDMPowerParam>("DMPower", GetParams())), printJob_(this) {
  // A layout read from a file stands for that file: loading it again mid-run
  // puts it back without reading it again.
  const String file = layout.fileName;
  LoadedLayout* first = AddLayout(std::move(layout), String(), false);
  // Only a layout with a file name is indexed by file, so reopening that file reuses it.
  if (!file.empty()) layoutsByFile_.emplace(file, first);
  ApplyLayout(first);
  // From here on, every SetValues reaches CollectLine; the destructor removes the hook so later
  // writes do not reach this report.
  GetParams()->SetOnWrite([this](const String& name, const String& value) { CollectLine(name, value); });
  // The form's editors: one per parameter the first layout declares.
  for (const TnrwLayoutParam& p : layout_->params) {
    // Editors come only from the first layout; layouts loaded later add none.
    TnFraControle* ed = form_.AddEditor(GetParams()->Add(p.name), p.lookup);
    ed->SetRequired(p.required);
  }
  std::lock_guard lock(Live().mutex);
  // The report becomes visible to IsLive only once the rest of construction has succeeded.
  Live().reports.insert(static_cast<const void*>(this));
}

TnrwReport::~TnrwReport() {
  GetParams()->SetOnWrite(nullptr);
  std::lock_guard lock(Live().mutex);
  Live().reports.erase(static_cast<const void*>(this));
}

bool TnrwReport::IsLive(const void* p) {
  // Null is never live.
  if (!p) return false;
  std::lock_guard lock(Live().mutex);
  return Live().reports.count(p) != 0;
}

// ---------------------------------------------------------------- layout

TnrwReport::LoadedLayout* TnrwReport::AddLayout(TnrwLayout layout, String text, bool hasText) {
  auto loaded = std::make_unique<LoadedLayout>();
  loaded->layout = std::move(layout);
  loaded->text = std::move(text);
  loaded->hasText = hasText;
  // The objects are created in definition order, so objects[i] belongs to layout.objects[i];
  // ApplyLayout depends on that match.
  for (const TnrwLayoutObject& def : loaded->layout.objects) {
    std::unique_ptr<TnpqObject> obj;
    switch (def.kind) {
      case TnObjectKind::Label: obj.reset(new TnpqLabel(this, def)); break;
      case TnObjectKind::Memo: obj.reset(new TnpqMemo(this, def)); break;
      case TnObjectKind::Image: obj.reset(new TnpqImage(this, def)); break;
      case TnObjectKind::Shape: obj.reset(new TnpqShape(this, def)); break;
    }
    loaded->objectsByKey[NameKey(def.name)] = obj.get();
    loaded->objects.push_back(std::move(obj));
  }
  layouts_.push_back(std::move(loaded));
  // The layout sits behind a unique_ptr and stays in layouts_, so the pointers kept in the two
  // caches remain valid.
  return layouts_.back().get();
}

void TnrwReport::ApplyLayout(LoadedLayout* next) {
  // The replaced layout's objects let go of what they hold; the new one's
  // start as their definitions say, as if made now.
  if (current_)
    for (size_t i = 0; i < current_->objects.size(); ++i)
      current_->objects[i]->Restore(current_->layout.objects[i]);
  for (size_t i = 0; i < next->objects.size(); ++i) next->objects[i]->Restore(next->layout.objects[i]);
  current_ = next;
  layout_ = &next->layout;
  // Parameters the form has an editor for keep the kind and options the
  // form gave them: a reload while printing rebuilds the layout only.
  for (const TnrwLayoutParam& p : layout_->params) {
    // Parameters with an editor are skipped here.
    if (form_.Find(p.name)) continue;
    TnpqParamItem* item = GetParams()->Add(p.name);
    item->SetTipo(p.type);
    if (!p.options.empty()) item->SetOpcoes(p.options);
  }
  // Each switch replaces the SQL with the new layout's, even when that is empty.
  SetSQL(layout_->sql);
}

rtl::TStringList& TnrwReport::LayoutItems() {
  // The items are filled only when asked for, reading the file if the layout came without its
  // text. A file that has gone missing makes this throw.
  if (itemsPending_) {
    LoadedLayout* pending = itemsPending_;
    if (!pending->hasText) {
      std::ifstream in(pending->layout.fileName, std::ios::binary);
      if (!in) throw rtl::Exception("Arquivo de layout não encontrado: " + pending->layout.fileName);
      std::ostringstream text;
      text << in.rdbuf();
      pending->text = text.str();
      pending->hasText = true;
    }
    // Cleared once used, so items edited later are not overwritten again.
    layoutItems_.SetText(pending->text);
    itemsPending_ = nullptr;
  }
  return layoutItems_;
}

// With a file name, the layout is taken from the cache or loaded. Otherwise, if fromItems is set,
// the text of the layout items is used, and the cache key is that exact text. With neither,
// nothing changes.
void TnrwReport::OpenFileItems(const String& fileName, bool fromItems) {
  String file;
  LoadedLayout* next = nullptr;
  if (!fileName.empty()) {
    auto known = layoutsByFile_.find(fileName);
    if (known != layoutsByFile_.end()) {
      next = known->second;
    } else {
      String text;
      TnrwLayout loaded = TnrwLayout::LoadFromFile(fileName, &text);
      next = AddLayout(std::move(loaded), std::move(text), true);
      layoutsByFile_.emplace(fileName, next);
    }
    // The layout items show the file's text when asked for, as a file load
    // would have put it there.
    itemsPending_ = next;
    file = fileName;
  } else if (fromItems) {
    // A file still pending from an earlier call is read into the items here first.
    const String text = LayoutItems().Text();
    auto known = layoutsByText_.find(text);
    if (known != layoutsByText_.end()) {
      next = known->second;
    } else {
      next = AddLayout(TnrwLayout::FromText(text, ""), text, true);
      layoutsByText_.emplace(text, next);
    }
  } else {
    return;
  }
  ApplyLayout(next);
  // The record notes which file was applied, left empty for text from the items, and how many
  // pages were printed before the switch.
  record_.layouts.push_back({file, record_.pages});
}

// ---------------------------------------------------------------- printing

void TnrwReport::RepPrintSection(int ASection) { PrintSection(ASection, std::nullopt); }

void TnrwReport::RepPrintSectionStriped(int ASection) {
  // The counter for each section runs across the whole run: the 1st, 2nd and 3rd striped prints of
  // section 4 get stripes 0, 1 and 0.
  int& count = stripes_[ASection];
  const int stripe = count % 2;
  ++count;
  PrintSection(ASection, stripe);
}

void TnrwReport::RepEndOfPage(bool /*Value*/) {
  // A request before any page exists is ignored; otherwise the next body section opens a new page.
  if (pageStarted_) endOfPage_ = true;
}

void TnrwReport::PrintSection(int section, std::optional<int> stripe) {
  const int height = layout_->SectionHeight(section);
  // While the header prints, no page checks run, so its handlers' sections stay on the page being
  // started.
  if (!startingPage_) {
    // A section taller than what is left of a page that holds only its
    // header prints there anyway: a new page would not hold it either.
    const bool overflow = pageStarted_ && bodyOnPage_ && printedHeight_ + height > layout_->pageHeight;
    if (!pageStarted_ || endOfPage_ || cslPageEnd_ || overflow) StartPage();
    bodyOnPage_ = true;
  }
  Emit(section, stripe);
}

void TnrwReport::StartPage() {
  // Section 1 is the page header. Its height is counted after the reset, so body sections share
  // the space left by it.
  ++record_.pages;
  pageStarted_ = true;
  printedHeight_ = 0;
  bodyOnPage_ = false;
  endOfPage_ = false;
  cslPageEnd_ = false;
  if (!layout_->HasSection(1)) return;
  // Sections the header's handlers print stay on this page.
  startingPage_ = true;
  try {
    Emit(1, std::nullopt);
  } catch (...) {
    // Reset on failure too, so later prints are not stuck treating every section as part of a
    // header.
    startingPage_ = false;
    throw;
  }
  startingPage_ = false;
}

void TnrwReport::Emit(int section, std::optional<int> stripe) {
  // A section printed from inside its own event prints without raising its
  // events again.
  const bool raise = inEvents_.count(section) == 0;
  // A multiset, so leaving only removes the single entry this call added.
  auto it = raise ? inEvents_.insert(section) : inEvents_.end();
  struct Leave {
    std::multiset<int>& set;
    std::multiset<int>::iterator it;
    bool active;
    ~Leave() {
      // Runs on every exit, including exceptions from handlers or the sink.
      if (active) set.erase(it);
    }
  } leave{inEvents_, it, raise};

  if (raise) OnBeforePrintSection.Invoke(this, section);

  // Gathered after the before-handlers, so values they set show in this section.
  GetParams()->NonEmptyByName(sectionValues_);
  SectionData(*layout_, section, DataSet(), sectionData_);
  std::vector<TnrwValues> lines;
  if (auto pending = pendingLines_.find(section); pending != pendingLines_.end()) {
    // Pending lines are handed over once and then dropped.
    lines = std::move(pending->second);
    pendingLines_.erase(pending);
  }
  // The view points into members that the next Emit overwrites, so the sink has to copy whatever
  // it keeps.
  sink_->Section(TnrwSectionView{record_.pages, section, stripe, sectionValues_, sectionData_, lines});
  // Object changes made since the last section show from this one on.
  for (; pendingChanges_ < record_.objects.size(); ++pendingChanges_) {
    record_.objects[pendingChanges_].page = record_.pages;
    record_.objects[pendingChanges_].section = section;
  }
  // Even a section printed from inside its own events adds its height.
  printedHeight_ += layout_->SectionHeight(section);

  if (raise) OnAfterPrintSection.Invoke(this, section);
}

// Writing the first column of a section's lines starts a new row, and a later column is added to
// the last row. With lines ["item","qty"], writing item=A, qty=2, item=B gives [[item A, qty 2],
// [item B]].
void TnrwReport::CollectLine(const String& name, const String& value) {
  // Empty values are not collected.
  if (value.empty()) return;
  for (const auto& [number, sec] : layout_->sections) {
    for (size_t i = 0; i < sec.lines.size(); ++i) {
      if (sec.lines[i] != name) continue;
      std::vector<TnrwValues>& lines = pendingLines_[number];
      if (i == 0)
        lines.push_back({{sec.lines[0], value}});
      else if (!lines.empty())
        lines.back().emplace_back(sec.lines[i], value);
      // When a name appears twice in one section's list, only its first position is used.
      break;
    }
  }
}

void TnrwSectionCollector::Section(const TnrwSectionView& s) {
  TnrwPrintedSection printed;
  printed.page = s.page;
  printed.section = s.section;
  printed.stripe = s.stripe;
  printed.values.reserve(s.values.size());
  // Copies the texts, since the view's pointers change with the next write.
  for (const TnrwTextRef& v : s.values) printed.values.emplace_back(*v.name, *v.text);
  printed.data = s.data;
  printed.lines = s.lines;
  sections_.push_back(std::move(printed));
}

// ---------------------------------------------------------------- progress

void TnrwReport::CSLShowProgress(int Position, int Total) {
  // Keeps the call count and the last position and total, then hands them to the hook if one is
  // set.
  ++record_.progress.calls;
  record_.progress.position = Position;
  record_.progress.total = Total;
  if (progressHook_) progressHook_(Position, Total);
}

// ---------------------------------------------------------------- objects

TnpqObject* TnrwReport::ObjectByName(const String& name) const {
  // Looks only in the current layout, without regard to ASCII case.
  auto it = current_->objectsByKey.find(NameKey(name));
  return it == current_->objectsByKey.end() ? nullptr : it->second;
}

TnpqImage* TnrwReport::ImageByName(const String& name) const {
  // Null for an unknown name, and also for a name whose object is of another kind; the same holds
  // for the three below.
  return dynamic_cast<TnpqImage*>(ObjectByName(name));
}

TnpqLabel* TnrwReport::LabelByName(const String& name) const {
  return dynamic_cast<TnpqLabel*>(ObjectByName(name));
}

TnpqMemo* TnrwReport::MemoByName(const String& name) const {
  return dynamic_cast<TnpqMemo*>(ObjectByName(name));
}

TnpqShape* TnrwReport::ShapeByName(const String& name) const {
  return dynamic_cast<TnpqShape*>(ObjectByName(name));
}

// Indices follow the current layout's definition order.
TnpqObject* TnrwReport::GetObjects(int index) const {
  if (index < 0 || index >= int(current_->objects.size()))
    throw rtl::Exception("Índice de objeto fora do intervalo: " + std::to_string(index));
  return current_->objects[size_t(index)].get();
}

void TnrwReport::RepObjCaption(const String& name, const String& caption) {
  auto* obj = dynamic_cast<TnpqTextObject*>(ObjectByName(name));
  // Unknown names and objects without a caption both throw.
  if (!obj) throw rtl::Exception("Objeto '" + name + "' não encontrado no layout.");
  obj->SetCaption(caption);
}

TBitmap* TnrwReport::KeepBitmap(std::string bytes) {
  // An empty picture gives null and stores nothing.
  if (bytes.empty()) return nullptr;
  // The report owns the bitmap until it is destroyed.
  bitmaps_.push_back(std::make_unique<TBitmap>(std::move(bytes)));
  return bitmaps_.back().get();
}

void TnrwReport::RecordObjectChange(TnrwObjectChange change) {
  // Zeroed here; Emit fills both from the next section printed.
  change.page = 0;
  change.section = 0;
  record_.objects.push_back(std::move(change));
}

// ---------------------------------------------------------------- messages

void TnrwReport::MsgConfigurar(const std::vector<String>& columns) { record_.messageColumns = columns; }

void TnrwReport::MsgMensagem(TnTipoMensagem kind, const String& text) {
  // The kind is stored as its number.
  record_.messages.push_back({int(kind), text});
}

// ---------------------------------------------------------------- print job

void TnrwPrintJob::SetDevice(const String& printerName, const String& port) {
  device_ = TnrwPrintedTo{printerName, port};
}

void TnrwPrintJob::AddCompletionAction(std::function<void(const TnrwPrintInfo&)> action) {
  // Empty functions are ignored.
  if (action) completion_.push_back(std::move(action));
}

void TnrwPrintJob::SendToDevice(const String& printerName, const String& port, int copies) {
  TnrwPrintInfo info;
  info.Sender = this;
  info.Report = report_;
  info.Preview = false;
  info.PrinterName = printerName;
  info.Port = port;
  info.CharacterMode = false;
  info.Copies = copies;
  // Pages run 1 to N, or 0 to 0 when nothing printed. Three pages give the summary "1-3".
  info.FirstPage = report_->PageCount() > 0 ? 1 : 0;
  info.LastPage = report_->PageCount();
  info.PageSummary = info.LastPage > 0 ? "1-" + std::to_string(info.LastPage) : String();
  report_->MutableRecord().printedTo = TnrwPrintedTo{printerName, port};
  // Cleared before the handlers run, so if one throws, nothing is left to complete.
  sent_.reset();
  OnAfterPrint.Invoke(info.Sender, info.Report, info.Preview, info.PrinterName, info.Port, info.CharacterMode,
                      info.Copies, info.FirstPage, info.LastPage, info.PageSummary);
  sent_ = std::move(info);
}

void TnrwPrintJob::CompleteJob() {
  // Each send completes once; a second call finds nothing.
  if (!sent_) return;
  const TnrwPrintInfo info = std::move(*sent_);
  sent_.reset();
  // Actions added up to now; an action may add another for a later print.
  auto actions = completion_;
  for (const auto& action : actions) action(info);
}

// ---------------------------------------------------------------- logos

TBitmap* CarregarLogoEmpresa(TnrwReport* AReport, data::TField* AField) {
  // A missing report or field, or a null value, gives null.
  if (!AReport || !AField || AField->IsNull()) return nullptr;
  const rtl::Variant& v = AField->Value();
  // Byte values are taken raw; anything else is converted to its text.
  std::string bytes = v.kind() == rtl::Variant::Kind::Bytes ? v.RawBytes().data : v.AsString();
  return AReport->KeepBitmap(std::move(bytes));
}

}  // namespace engine
