// Page model, section events and handler lifetime of the report object.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/engine.h"

using namespace engine;

namespace {

// Builds a report on a layout parsed from JSON text, so a malformed literal makes
// TnrwLayout::FromText throw at this call and fails the test.
TnrwReport MakeReport(const char* layoutJson) { return TnrwReport(TnrwLayout::FromText(layoutJson)); }

// "page/section" of every printed section, in print order.
std::string Trace(const TnrwReport& r) {
  std::ostringstream out;
  for (const TnrwPrintedSection& s : r.PrintedSections()) {
    // The stream position is zero only before the first entry, so entries are separated by one
    // space with none in front, giving for example "1/1 1/8".
    if (out.tellp() > 0) out << ' ';
    out << s.page << '/' << s.section;
  }
  return out.str();
}

// A report class whose handlers count their calls.
class TProbe : public TnrwBaseDll {
 public:
  // The optional list is handed back unchanged by CriarListaSectionsParaZebrar, so a test picks
  // which sections the base class stripes; it defaults to empty.
  explicit TProbe(TnrwReport* r, std::vector<int> striped = {}) : TnrwBaseDll(r), striped_(std::move(striped)) {}
  String Versao() override { return "[versao: 0.0.0.1]"; }
  std::vector<int> CriarListaSectionsParaZebrar() override { return striped_; }
  void ImprimirInterno() override {}
  // Records each section the base class asks to stripe; in the stripe test it receives 8, 8, 9, 8
  // and never the unlisted 10.
  void DoZebradoBeforeSection(TObject*, int ASection) override { zebrado.push_back(ASection); }
  using TnrwBaseDll::RepPrintSection;

  // Not an override: tests attach it to the report's section events, and it logs each section
  // number it receives.
  void OnSection(TObject*, int ASection) { seen.push_back(ASection); }

  std::vector<int> zebrado;
  std::vector<int> seen;

 private:
  std::vector<int> striped_;
};

}  // namespace

// Section 1 is the page header (height 2) and 8 the body with the default height 1. On a page of
// 5, the header plus three bodies fill page 1 exactly, so the fourth body opens page 2 with a new
// header, and the fifth leaves 2 + 1 + 1 = 4 used, which is what PrintedHeight reports.
TEST(Pages, PageHeaderStartsEveryPageAndOverflowBreaks) {
  TnrwReport r = MakeReport(R"({"pageHeight": 5, "sections": {"1": {"height": 2}, "8": {}}})");
  for (int i = 0; i < 5; ++i) r.RepPrintSection(8);
  EXPECT_EQ(Trace(r), "1/1 1/8 1/8 1/8 2/1 2/8 2/8");
  EXPECT_EQ(r.PageCount(), 2);
  EXPECT_EQ(r.PrintedHeight(), 4);
  EXPECT_EQ(r.PageHeight(), 5);
}

// With no section 1 declared no header is printed, so three bodies of height 1 fill a page of 3
// and the fourth starts page 2. Section 8 still prints although the layout does not declare it,
// while CanPrintSection reports it as not printable.
TEST(Pages, WithoutHeaderSectionOnlyBodyIsPrinted) {
  TnrwReport r = MakeReport(R"({"pageHeight": 3})");
  for (int i = 0; i < 4; ++i) r.RepPrintSection(8);
  EXPECT_EQ(Trace(r), "1/8 1/8 1/8 2/8");
  EXPECT_TRUE(r.CanPrintSection(8) == false);
}

// Ending a page before any section has printed does not count a page and leaves the printed height
// at zero.
TEST(Pages, NothingPrintedMeansNoPage) {
  TnrwReport r = MakeReport(R"({"sections": {"1": {}}})");
  r.RepEndOfPage(true);
  EXPECT_EQ(r.PageCount(), 0);
  EXPECT_EQ(r.PrintedHeight(), 0);
}

// A body of 5 cannot fit on a page of 3 even below the header, yet it is printed once on page 1
// rather than breaking again; the second body then starts page 2 with its header.
TEST(Pages, SectionTallerThanThePageStillPrintsOnce) {
  TnrwReport r = MakeReport(R"({"pageHeight": 3, "sections": {"1": {"height": 2}, "8": {"height": 5}}})");
  r.RepPrintSection(8);
  r.RepPrintSection(8);
  EXPECT_EQ(Trace(r), "1/1 1/8 2/1 2/8");
}

// RepEndOfPage(false) closes page 1, so the next section opens page 2 with a header. Setting the
// page-end flag asks for a break before the next section, clearing it cancels the request, and the
// flag reads false again once the break has happened. RepEndOfPage(true) after page 3 opens no
// further page, so the count stays 3.
TEST(Pages, EndOfPageAndPageEndFlag) {
  TnrwReport r = MakeReport(R"({"pageHeight": 60, "sections": {"1": {}, "8": {}}})");
  r.RepPrintSection(8);
  r.RepEndOfPage(false);
  r.RepPrintSection(8);  // page 2
  EXPECT_FALSE(r.GetCSLIsPageEnd());
  r.SetCSLIsPageEnd(true);
  EXPECT_TRUE(r.GetCSLIsPageEnd());
  r.SetCSLIsPageEnd(false);  // withdrawn: stays on page 2
  r.RepPrintSection(8);
  r.SetCSLIsPageEnd(true);
  r.RepPrintSection(8);  // page 3
  EXPECT_FALSE(r.GetCSLIsPageEnd());
  r.RepEndOfPage(true);  // last page of the document; nothing follows
  EXPECT_EQ(Trace(r), "1/1 1/8 2/1 2/8 2/8 3/1 3/8");
  EXPECT_EQ(r.PageCount(), 3);
}

// A section counts as printable when the layout declares it, even with height 0; an undeclared
// number such as 10 does not.
TEST(Pages, CanPrintSectionFollowsTheLayout) {
  TnrwReport r = MakeReport(R"({"sections": {"8": {}, "9": {"height": 0}}})");
  EXPECT_TRUE(r.CanPrintSection(8));
  EXPECT_TRUE(r.CanPrintSection(9));
  EXPECT_FALSE(r.CanPrintSection(10));
}

// Each printed section keeps a copy of the parameters that were non-empty when it printed:
// clearing pValor drops it from the second copy and leaves the first untouched.
TEST(Pages, ValuesSnapshotHoldsNonEmptyParametersAtPrintTime) {
  TnrwReport r;
  r.GetParams()->SetValues("pNome", "José");
  r.GetParams()->SetValues("pValor", "1.234,50");
  r.RepPrintSection(8);
  r.GetParams()->SetValues("pValor", "");  // cleared
  r.RepPrintSection(9);
  const auto& s = r.PrintedSections();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].values, (TnrwValues{{"pNome", "José"}, {"pValor", "1.234,50"}}));
  EXPECT_EQ(s[1].values, (TnrwValues{{"pNome", "José"}}));
}

// ---------------------------------------------------------------- events

TEST(SectionEvents, RaisedForEverySectionIncludingThePageHeader) {
  // Page height 3 with header and body of height 1 each: page 1 holds 1, 8, 8 and the third body
  // opens page 2, so both events see 1, 8, 8, 1, 8. The sender passed to handlers is the report
  // itself.
  TnrwReport r = MakeReport(R"({"pageHeight": 3, "sections": {"1": {}}})");
  TProbe probe(&r);
  std::vector<int> before;
  r.OnBeforePrintSection.Set(nullptr, [&](TObject* sender, int s) {
    EXPECT_EQ(sender, &r);
    before.push_back(s);
  });
  r.OnAfterPrintSection.Set(&probe, &TProbe::OnSection);
  for (int i = 0; i < 3; ++i) r.RepPrintSection(8);
  EXPECT_EQ(before, (std::vector<int>{1, 8, 8, 1, 8}));
  EXPECT_EQ(probe.seen, before);
}

// The header's after-print handler prints section 9, so each page reads 1, 9, 8; heights 2 + 1 + 1
// fill the page of 4, so the second body starts page 2, where the handler runs again.
TEST(SectionEvents, HandlerPrintsColumnHeaderFromInsideThePageHeaderEvent) {
  TnrwReport r = MakeReport(R"({"pageHeight": 4, "sections": {"1": {"height": 2}, "9": {}}})");
  r.OnAfterPrintSection.Set(nullptr, [&](TObject*, int s) {
    if (s == 1) r.RepPrintSection(9);
  });
  for (int i = 0; i < 2; ++i) r.RepPrintSection(8);
  // The column header follows the page header and precedes the body, even
  // though 1 + 9 + 8 fill the page exactly.
  EXPECT_EQ(Trace(r), "1/1 1/9 1/8 2/1 2/9 2/8");
}

TEST(SectionEvents, HandlersCannotRecurseWithoutEnd) {
  // The header's handler prints more than a page holds, and the body's
  // handler prints its own section again.
  TnrwReport r = MakeReport(R"({"pageHeight": 3, "sections": {"1": {}, "9": {"height": 2}}})");
  // Runs before the header prints, which is why both copies of 9 come ahead of 1 in the trace.
  r.OnBeforePrintSection.Set(nullptr, [&](TObject*, int s) {
    if (s == 1) {
      r.RepPrintSection(9);
      r.RepPrintSection(9);
    }
  });
  r.OnAfterPrintSection.Set(nullptr, [&](TObject*, int s) {
    if (s == 8) r.RepPrintSection(8);
  });
  r.RepPrintSection(8);
  // What a page start prints stays on that page; the repeated 8 breaks the
  // page once and raises no events of its own.
  EXPECT_EQ(Trace(r), "1/9 1/9 1/1 1/8 2/9 2/9 2/1 2/8");
}

TEST(SectionEvents, ExceptionFromHandlerPassesAndPrintingGoesOn) {
  TnrwReport r = MakeReport(R"({"sections": {"1": {}}})");
  bool fail = true;
  r.OnBeforePrintSection.Set(nullptr, [&](TObject*, int s) {
    if (s == 8 && fail) throw rtl::Exception("falhou");
  });
  // The body's before-print handler throws after the header has printed, and the body is not
  // recorded; the retry prints the body on the same page without a second header.
  EXPECT_THROW(r.RepPrintSection(8), rtl::Exception);
  fail = false;
  r.RepPrintSection(8);
  EXPECT_EQ(Trace(r), "1/1 1/8");
}

// Each Set stacks a handler above the previous one. Destroying the current owner restores the one
// below it; destroying an owner that is not current leaves the current handler in place, and once
// both probes are gone the host lambda set first is called, exactly once.
TEST(HandlerLifetime, DestroyedInstanceIsNeverCalledAndPreviousHandlerComesBack) {
  TnrwReport r;
  std::vector<std::string> calls;
  r.OnAfterPrintSection.Set(nullptr, [&](TObject*, int) { calls.push_back("host"); });
  auto first = std::make_unique<TProbe>(&r);
  auto second = std::make_unique<TProbe>(&r);
  r.OnAfterPrintSection.Set(first.get(), &TProbe::OnSection);
  r.OnAfterPrintSection.Set(second.get(), &TProbe::OnSection);
  r.RepPrintSection(8);
  EXPECT_EQ(second->seen.size(), 1u);
  first.reset();  // out of order: the current handler stays
  r.RepPrintSection(8);
  EXPECT_EQ(second->seen.size(), 2u);
  second.reset();
  r.RepPrintSection(8);
  EXPECT_EQ(calls, (std::vector<std::string>{"host"}));
}

namespace {
// Derives from TnrwHandlerOwner so that events bound to it can tell when the instance is
// destroyed; the static counter outlives the instance.
struct TCounter : TnrwHandlerOwner {
  static inline int calls = 0;
  void On(TObject*, int) { ++calls; }
};
}  // namespace

// A handler copied out with Get stays tied to its owner: after the owner is freed, the event
// reports no handler and calling the copy does nothing, so the count stays 1.
TEST(HandlerLifetime, SavedHandlerOfAFreedInstanceDoesNothing) {
  TnrwReport r;
  auto form = std::make_unique<TCounter>();
  r.OnAfterPrintSection.Set(form.get(), &TCounter::On);
  TnrwSectionEvent::Handler saved = r.OnAfterPrintSection.Get();
  saved(&r, 8);
  EXPECT_EQ(TCounter::calls, 1);
  form.reset();
  EXPECT_FALSE(r.OnAfterPrintSection.Assigned());
  saved(&r, 9);  // kept past the instance's life: calls nothing
  EXPECT_EQ(TCounter::calls, 1);
}

TEST(HandlerLifetime, ClearEmptiesTheEventAndInstancesMayOutliveTheReport) {
  auto r = std::make_unique<TnrwReport>();
  // Declared after the report, the probe is destroyed only at the end of the test, after reset has
  // already freed the report and its events.
  TProbe probe(r.get());
  r->PrintJob()->OnAfterPrint.Set(nullptr, [](auto&&...) {});
  r->OnAfterPrintSection.Set(&probe, &TProbe::OnSection);
  r->PrintJob()->OnAfterPrint.Clear();
  EXPECT_FALSE(r->PrintJob()->OnAfterPrint.Assigned());
  r.reset();  // probe's destructor must not touch the freed events
}

// ---------------------------------------------------------------- stripes

TEST(StripedRoute, StripesAlternatePerSectionAndZebradoRunsFirst) {
  // Sections 8 and 9 are listed for stripes through the probe's own RepPrintSection: the run 8, 8,
  // 9, 8 gets stripes 0, 1, 0, 0, the unlisted 10 gets none, and DoZebradoBeforeSection is called
  // for the listed ones only.
  TnrwReport r;
  TProbe probe(&r, {8, 9});
  std::vector<int> order;
  r.OnBeforePrintSection.Set(nullptr, [&](TObject*, int s) { order.push_back(s); });
  for (int s : {8, 8, 9, 8, 10}) probe.RepPrintSection(s);
  std::vector<std::optional<int>> stripes;
  for (const auto& s : r.PrintedSections()) stripes.push_back(s.stripe);
  EXPECT_EQ(stripes, (std::vector<std::optional<int>>{0, 1, 0, 0, std::nullopt}));
  EXPECT_EQ(probe.zebrado, (std::vector<int>{8, 8, 9, 8}));
  // The report object's own route never stripes.
  r.RepPrintSection(8);
  EXPECT_FALSE(r.PrintedSections().back().stripe.has_value());
}

// ---------------------------------------------------------------- registry

TEST(LiveReports, OnlyExistingReportObjectsAreLive) {
  // IsLive checks an address against the reports that currently exist: null, an object of another
  // type and the address of a destroyed report all answer false.
  auto r = std::make_unique<TnrwReport>();
  const void* address = r.get();
  TnpqPowerParam notAReport;
  EXPECT_TRUE(TnrwReport::IsLive(address));
  EXPECT_FALSE(TnrwReport::IsLive(nullptr));
  EXPECT_FALSE(TnrwReport::IsLive(&notAReport));
  r.reset();
  EXPECT_FALSE(TnrwReport::IsLive(address));
}

// A detail area lists every line written since its section last printed: a
// write of the first name starts a line, the others fill it, empty writes
// (clearing) change nothing, and a name of another case is another parameter.
TEST(Pages, DetailAreaListsTheLinesWrittenBeforeItsSection) {
  // Section 8 declares pTexto then pValor as its line fields. The first pValor write comes before
  // any line has started and is dropped; "Evento" starts line one and pValor fills it; PVALOR is a
  // different parameter; "Imóvel 10" starts line two; the empty writes add nothing. Section 9
  // declares no lines and prints none, the first 8 takes both lines, and the second 8 finds none
  // left.
  TnrwReport r = MakeReport(R"({"sections": {"8": {"lines": ["pTexto", "pValor"]}, "9": {}}})");
  TnpqPowerParam* p = r.GetParams();
  p->SetValues("pValor", "sem linha");
  p->SetValues("pTexto", "Evento");
  p->SetValues("pValor", "Valor(R$)");
  p->SetValues("PVALOR", "outro parâmetro");
  p->SetValues("pTexto", "Imóvel 10");
  p->SetValues("pValor", "");
  p->SetValues("pTexto", "");
  r.RepPrintSection(9);
  r.RepPrintSection(8);
  r.RepPrintSection(8);
  const auto& s = r.PrintedSections();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_TRUE(s[0].lines.empty());
  const std::vector<TnrwValues> linhas = {{{"pTexto", "Evento"}, {"pValor", "Valor(R$)"}}, {{"pTexto", "Imóvel 10"}}};
  EXPECT_EQ(s[1].lines, linhas);
  EXPECT_TRUE(s[2].lines.empty());
}
