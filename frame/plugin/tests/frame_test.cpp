// The registration unit: argument checks of Imprimir, the stored class, and
// the lifetime of the instance of a print run.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "engine/engine.h"
#include "plugin/registration.h"

using namespace engine;

namespace {

// Counts constructions and destructions of TFrameReport; Frame::SetUp zeroes both, so each test
// sees only its own print runs.
int g_created = 0;
int g_destroyed = 0;

class TFrameReport : public TnrwBaseDll {
 public:
  explicit TFrameReport(TnrwReport* r) : TnrwBaseDll(r) {
    // Throwing here, before ++g_created, means no object ever exists, so the destructor never runs
    // and both counters stay as they were.
    if (r->RepParam("pModo") == "construtor") throw rtl::Exception("Falha no construtor.");
    ++g_created;
  }
  ~TFrameReport() override { ++g_destroyed; }
  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override {
    // A field that would leak from one run into the next if instances were
    // shared.
    FTotal += rtl::StrToIntDef(RepParam("pValor"), 0);
    // With pValor "5", a fresh instance gives 0 + 5 = 5; an instance shared by two runs would give
    // 10 on the second.
    Report()->GetParams()->SetValues("pTotal", rtl::IntToStr(FTotal));
    if (RepParam("pModo") == "EnParam")
      throw EnParam(Report()->GetParams()->Add("pDataFinal"), "Data final não pode anteceder a data inicial, verifique!");
  }

 private:
  int FTotal = 0;
};

// Builds the expected rejection text with the same %08 PRIXPTR format that Imprimir uses, so it
// matches for any pointer width.
std::string NotAReport(const void* p) {
  char hex[32];
  std::snprintf(hex, sizeof hex, "%08" PRIXPTR, reinterpret_cast<uintptr_t>(p));
  return "Erro: Endereço: " + std::string(hex) + " nao é de relatório.";
}

// Returns the message only for an exception whose class is rtl::Exception itself; any other
// exception type leaves this helper and fails the test.
std::string MessageOfImprimir(void* p) {
  try {
    Imprimir(p);
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.ClassName(), "Exception");
    return e.Message();
  }
  return "(nenhuma exceção)";
}

class Frame : public ::testing::Test {
 protected:
  void SetUp() override { g_created = g_destroyed = 0; }
};

}  // namespace

// Runs at static initialization, so FClassDll already holds TFrameReport's class when the first
// test starts.
RR_REGISTER_REPORT(TFrameReport)

TEST_F(Frame, PointersThatAreNotLiveReportsAreRejectedUntouched) {
  TnpqPowerParam foreign;
  // A report freed before use: its address no longer belongs to a live report, and IsLive must
  // reject it without reading it.
  auto gone = std::make_unique<TnrwReport>();
  void* goneAddress = gone.get();
  gone.reset();
  struct Case {
    void* p;
    std::string message;
  };
  // The %08 padding turns nullptr into 00000000.
  for (const Case& c : {Case{nullptr, "Erro: Endereço: 00000000 nao é de relatório."},
                        // Not mapped: reading it would crash.
                        Case{reinterpret_cast<void*>(uintptr_t(0xabc)), "Erro: Endereço: 00000ABC nao é de relatório."},
                        Case{&foreign, NotAReport(&foreign)}, Case{goneAddress, NotAReport(goneAddress)}}) {
    EXPECT_EQ(MessageOfImprimir(c.p), c.message);
  }
  EXPECT_EQ(g_created, 0);
}

TEST_F(Frame, MissingClassIsReported) {
  TnrwReport report;
  // Kept so the class can be put back; EXPECT failures do not return early, so the restore below
  // always runs.
  const TnrwBaseDllClass* saved = plugin::FClassDll;
  plugin::FClassDll = nullptr;
  EXPECT_EQ(ClassDll(), nullptr);
  EXPECT_EQ(MessageOfImprimir(&report), "FClassDll está nil.");
  plugin::FClassDll = saved;
  EXPECT_EQ(g_created, 0);
}

TEST_F(Frame, ExceptionsPassUnchangedAndTheInstanceIsFreed) {
  TnrwReport report;
  report.GetParams()->SetValues("pModo", "EnParam");
  try {
    Imprimir(&report);
    FAIL() << "Imprimir não propagou a exceção";
  } catch (const EnParam& e) {
    EXPECT_EQ(e.ParamName(), "pDataFinal");
    EXPECT_EQ(e.Message(), "Data final não pode anteceder a data inicial, verifique!");
  }
  // One construction and one destruction show the instance is freed even though ImprimirInterno
  // threw.
  EXPECT_EQ(g_created, 1);
  EXPECT_EQ(g_destroyed, 1);

  report.GetParams()->SetValues("pModo", "construtor");
  EXPECT_EQ(MessageOfImprimir(&report), "Falha no construtor.");
  EXPECT_EQ(g_created, 1);  // no instance came to exist
  EXPECT_EQ(g_destroyed, 1);
}

TEST_F(Frame, TwoRunsShareNothing) {
  TnrwReport report;
  report.GetParams()->SetValues("pValor", "5");
  Imprimir(&report);
  Imprimir(&report);
  EXPECT_EQ(report.GetParams()->GetValues("pTotal"), "5");
  EXPECT_EQ(g_created, 2);
  EXPECT_EQ(g_destroyed, 2);
}

TEST_F(Frame, ClassDllIsStableAndMakesTheReportClass) {
  const TnrwBaseDllClass* cls = ClassDll();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(ClassDll(), cls);
  // ClassName is the macro argument turned into text by #Cls.
  EXPECT_STREQ(cls->ClassName, "TFrameReport");
  TnrwReport report;
  std::unique_ptr<TnrwBaseDll> instance = cls->Create(&report);
  EXPECT_NE(dynamic_cast<TFrameReport*>(instance.get()), nullptr);
  EXPECT_EQ(instance->Report(), &report);
  EXPECT_EQ(instance->Versao(), "[versao: 1.0.0.0]");
}
