// The report object of one run: parameters, the layout's main dataset,
// sections and pages, events, layout objects, messages, progress and the
// print job. The host owns it; reports and the frame never free it.
//
// Pages: the layout gives the page height and each section's height (1 when
// not given). A section that does not fit on the current page starts a new
// one; so does the first section printed after RepEndOfPage or while the
// page-end flag is set. At each page start the engine prints section 1 (the
// page header) when the layout has one. OnBeforePrintSection and
// OnAfterPrintSection are raised for every printed section, the page header
// included; a handler may print sections from inside the event. Sections
// printed while a page is starting never start another page, and a section
// printed from inside its own event is printed without raising its events
// again, so handlers cannot recurse without end.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "data/dataset.h"
#include "engine/event.h"
#include "engine/form.h"
#include "engine/layout.h"
#include "engine/params.h"
#include "engine/record.h"
#include "engine/sink.h"
#include "engine/types.h"

namespace engine {

class TnrwReport;
class TnDMPowerParam;

// Section events: Sender is the report object.
using TnrwSectionEvent = TnrwEvent<void(TObject* Sender, int ASection)>;

// What the print job reports after the output went to a device.
struct TnrwPrintInfo {
  TObject* Sender = nullptr;
  TnrwReport* Report = nullptr;
  bool Preview = false;
  String PrinterName;
  String Port;
  bool CharacterMode = false;
  int Copies = 1;
  int FirstPage = 1;
  int LastPage = 1;
  String PageSummary;
};

using TnrwEventPrint =
    TnrwEvent<void(TObject* Sender, TnrwReport* AReport, bool APreview, const String& ANomeImpressora,
                   const String& APorta, bool AEhModoCaracter, int AQuant, int APaginaInicial,
                   int APaginaFinal, const String& AResumoPaginas)>;

// The report's print job.
class TnrwPrintJob : public TObject {
 public:
  explicit TnrwPrintJob(TnrwReport* report) : report_(report) {}

  TnrwEventPrint OnAfterPrint;

  // The device the run's pages will be sent to, known before the run (the
  // host sets it when it prints; a preview has none). A report that writes
  // only for a real print decides by it before it writes anything.
  void SetDevice(const String& printerName, const String& port);
  const std::optional<TnrwPrintedTo>& Device() const { return device_; }

  // An action the job runs when a real print (not a preview) is complete,
  // after OnAfterPrint, in the order added. Actions must not refer to a
  // report-class instance that may be gone by then; they are the job's until
  // it dies.
  void AddCompletionAction(std::function<void(const TnrwPrintInfo&)> action);

  // Sends the laid-out pages to a device (the host calls this after the run
  // when it was given a printer or port): records the device and raises
  // OnAfterPrint with Preview false. The print is complete only once its
  // whole stream is out: the completion actions wait for CompleteJob.
  // Exceptions of handlers pass to the caller.
  void SendToDevice(const String& printerName, const String& port, int copies = 1);

  // The print stream of the last SendToDevice has been wholly written: runs
  // the completion actions added up to now (an action may add another for a
  // later print). Nothing when nothing was sent since the last completion.
  // Exceptions of actions pass to the caller.
  void CompleteJob();

 private:
  TnrwReport* report_;
  std::optional<TnrwPrintedTo> device_;
  std::optional<TnrwPrintInfo> sent_;
  std::vector<std::function<void(const TnrwPrintInfo&)>> completion_;
};

// Kind of a message for the user.
enum TnTipoMensagem : int { tmErro = 0, tmAviso = 1 };

class TnrwReport : public TnpqPowerQuery {
 public:
  // An empty layout (page height 66, no sections, no objects).
  TnrwReport();
  explicit TnrwReport(TnrwLayout layout);
  ~TnrwReport() override;
  TnrwReport(const TnrwReport&) = delete;
  TnrwReport& operator=(const TnrwReport&) = delete;

  // True when p is the address of a report object that exists now. Never
  // dereferences p.
  static bool IsLive(const void* p);

  // ------------------------------------------------------------ parameters
  // (GetParams comes from TnpqPowerQuery.)
  // Host parameter text; "" when absent or blank.
  String RepParam(const String& name) const { return GetParams()->GetValues(name); }

  // ------------------------------------------------------------ layout
  const TnrwLayout& Layout() const { return *layout_; }
  // The layout's main dataset (opened by the host); nullptr when none.
  data::TDataSet* MainDataSet() const { return DataSet(); }

  // The layout definition as text lines (the text of the last file loaded);
  // a report may write it and call OpenFileItems("", true) to rebuild.
  rtl::TStringList& LayoutItems();
  // fileName not empty: loads that file into LayoutItems and rebuilds from
  // it. Else, with fromItems, rebuilds from LayoutItems; else does nothing.
  // Rebuilding replaces page height, sections, objects and the query text,
  // and adds the declared parameters that are missing with their kind and
  // options; parameter texts, the current page and the parameter form (the
  // kind and options of every parameter it has an editor for) stay; host
  // actions are the run's (the host reads them from the first layout).
  // Objects of a replaced layout stay valid but are no longer found by name,
  // and give back what they held (pictures). Each file, and each text
  // rebuilt from, is read and parsed once per report object: loading it
  // again puts the same layout back, with its own objects as it defines
  // them. Each rebuild is recorded. Raises rtl::Exception for an unreadable
  // or malformed layout.
  void OpenFileItems(const String& fileName, bool fromItems);
  // Shorthand: loads the file into LayoutItems and rebuilds.
  void LoadLayoutFromFile(const String& fileName) { OpenFileItems(fileName, true); }

  // The report's own parameter module; its action carries the report's
  // own layout file (set by the host).
  TnDMPowerParam* GetDMPower() const { return dmPower_.get(); }

  // ------------------------------------------------------------ printing
  // Prints the section now with the current parameter texts.
  void RepPrintSection(int ASection);
  // Prints with the next stripe of the section's own sequence (0, 1, 0, ...
  // counted over the whole run). The base class's striped route calls it.
  void RepPrintSectionStriped(int ASection);
  // Ends the current page: the next section starts a new one. Value: True
  // after a document's last page, False between its pages (both end it).
  void RepEndOfPage(bool Value);
  // True asks for a page break before the next printed section; False
  // withdraws the request. The flag resets when the new page starts.
  void SetCSLIsPageEnd(bool Value) { cslPageEnd_ = Value; }
  bool GetCSLIsPageEnd() const { return cslPageEnd_; }
  // Vertical position reached on the current page (0 before the first
  // section) and the usable page height, in layout units.
  int PrintedHeight() const { return printedHeight_; }
  int PageHeight() const { return layout_->pageHeight; }
  // True when the loaded layout has the section.
  bool CanPrintSection(int ASection) const { return layout_->HasSection(ASection); }
  // Pages started so far.
  int PageCount() const { return record_.pages; }

  TnrwSectionEvent OnBeforePrintSection;
  TnrwSectionEvent OnAfterPrintSection;

  TnrwPrintJob* PrintJob() { return &printJob_; }

  // ------------------------------------------------------------ progress
  void CSLShowProgress(int Position, int Total);
  // Host hook called on every progress report.
  void SetProgressHook(std::function<void(int, int)> hook) { progressHook_ = std::move(hook); }

  // ------------------------------------------------------------ objects
  // Objects of the loaded layout by name (ASCII case ignored); nullptr when
  // the layout has no such object of that kind.
  TnpqImage* ImageByName(const String& name) const;
  TnpqLabel* LabelByName(const String& name) const;
  TnpqMemo* MemoByName(const String& name) const;
  TnpqShape* ShapeByName(const String& name) const;
  TnpqObject* ObjectByName(const String& name) const;
  int GetObjectCount() const { return int(current_->objects.size()); }
  // Raises rtl::Exception when index is out of range.
  TnpqObject* GetObjects(int index) const;
  // Caption of the named label or memo. Raises rtl::Exception "Objeto
  // '<name>' não encontrado no layout." when there is none.
  void RepObjCaption(const String& name, const String& caption);

  // A bitmap kept by the report until it is freed (logos). nullptr for an
  // empty picture.
  TBitmap* KeepBitmap(std::string bytes);

  // ------------------------------------------------------------ messages
  // Columns of the message list ("Mensagem").
  void MsgConfigurar(const std::vector<String>& columns);
  void MsgMensagem(TnTipoMensagem kind, const String& text);

  // ------------------------------------------------------------ form
  TnParamForm& Form() { return form_; }
  const TnParamForm& Form() const { return form_; }

  // ------------------------------------------------------------ record
  // Where printed sections go from now on; nullptr gives them back to the
  // report's own collector (the default), which keeps them for
  // PrintedSections. The sink is the caller's and must outlive the printing.
  void SetSectionSink(TnrwSectionSink* sink) { sink_ = sink ? sink : &ownSections_; }
  // The sections printed while no other sink was set, in print order.
  const std::vector<TnrwPrintedSection>& PrintedSections() const { return ownSections_.Sections(); }
  const TnrwRunRecord& Record() const { return record_; }
  // Used by the engine's own parts (print job, host modules).
  TnrwRunRecord& MutableRecord() { return record_; }
  // Records a layout-object change; page and section are filled in when the
  // next section prints.
  void RecordObjectChange(TnrwObjectChange change);

 private:
  // A layout the report has used: its definition, the text it was read
  // from (empty until asked for, for the first one) and its objects.
  struct LoadedLayout {
    TnrwLayout layout;
    String text;
    bool hasText = false;
    std::vector<std::unique_ptr<TnpqObject>> objects;
    std::map<String, TnpqObject*> objectsByKey;
  };
  LoadedLayout* AddLayout(TnrwLayout layout, String text, bool hasText);
  void ApplyLayout(LoadedLayout* next);
  void PrintSection(int section, std::optional<int> stripe);
  void StartPage();
  void Emit(int section, std::optional<int> stripe);
  // Detail areas: a parameter write that belongs to a section's "lines".
  void CollectLine(const String& name, const String& value);

  // Every layout used, each once; the current one; by file and by text.
  std::vector<std::unique_ptr<LoadedLayout>> layouts_;
  LoadedLayout* current_ = nullptr;
  const TnrwLayout* layout_ = nullptr;  // current_->layout
  std::map<String, LoadedLayout*> layoutsByFile_;
  std::map<String, LoadedLayout*> layoutsByText_;
  rtl::TStringList layoutItems_;
  // The layout whose text LayoutItems shows once asked for; null when
  // layoutItems_ holds it already.
  LoadedLayout* itemsPending_ = nullptr;
  std::vector<std::unique_ptr<TBitmap>> bitmaps_;
  TnParamForm form_;
  std::unique_ptr<TnDMPowerParam> dmPower_;
  TnrwPrintJob printJob_;
  TnrwRunRecord record_;
  TnrwSectionCollector ownSections_;
  TnrwSectionSink* sink_ = &ownSections_;
  // Reused for every section: no allocation per section once grown.
  std::vector<TnrwTextRef> sectionValues_;
  TnrwValues sectionData_;
  size_t pendingChanges_ = 0;  // index of the first change without a section
  std::function<void(int, int)> progressHook_;

  int printedHeight_ = 0;
  bool pageStarted_ = false;
  bool bodyOnPage_ = false;  // something besides the page header printed
  bool endOfPage_ = false;
  bool cslPageEnd_ = false;
  bool startingPage_ = false;
  std::multiset<int> inEvents_;  // sections whose events are running
  std::map<int, int> stripes_;   // printed count per striped section
  std::map<int, std::vector<TnrwValues>> pendingLines_;  // per section, until it prints
};

// A bitmap of the picture in a logo blob field, kept by the report (the
// caller does not free it). nullptr when AField is nil or null/empty.
TBitmap* CarregarLogoEmpresa(TnrwReport* AReport, data::TField* AField);

}  // namespace engine
