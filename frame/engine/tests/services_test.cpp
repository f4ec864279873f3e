// Parameters, layout files and objects, messages, the print job, the
// parameter form and the host services of the engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/engine.h"

using namespace engine;

namespace {

// Runs f and returns the message of an E it throws, or a fixed text when nothing is thrown;
// exceptions of other types pass through to the test.
template <class E>
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  }
  return "(nenhuma exceção)";
}

// Writes into a directory named after the process id, so concurrent test processes do not share
// files. The ofstream is a temporary, flushed and closed at the end of its statement, before the
// path is returned; binary mode keeps the text byte for byte.
std::string TempFile(const std::string& name, const std::string& text) {
  auto dir = std::filesystem::temp_directory_path() / ("rr_engine_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = (dir / name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace

// ---------------------------------------------------------------- parameters

TEST(Params, ConversionsAreStrictAndBlankIsNull) {
  // Blank and all-space text count as null and read as integer 0, spaces around a number are
  // accepted, and a decimal comma is rejected with the message shown. Dates are read as
  // day/month/year, so "5/3/2026" is 5 March 2026, an ISO date is rejected, and a stored date is
  // written back zero-padded as 31/01/2026.
  TnpqPowerParam p;
  TnpqParamItem* item = p.Add("pValor");
  struct Case {
    const char* text;
    bool isNull;
    int asInteger;
  };
  for (const Case& c : {Case{"", true, 0}, Case{"   ", true, 0}, Case{" 7 ", false, 7}, Case{"-12", false, -12}}) {
    item->SetAsString(c.text);
    EXPECT_EQ(item->IsNull(), c.isNull) << c.text;
    EXPECT_EQ(item->GetAsInteger(), c.asInteger) << c.text;
  }
  item->SetAsString("1,5");
  EXPECT_EQ(MessageOf<rtl::EConvertError>([&] { item->GetAsInteger(); }), "'1,5' não é um valor inteiro válido");
  item->SetAsString("5/3/2026");
  EXPECT_EQ(item->GetAsDate(), rtl::EncodeDate(2026, 3, 5));
  item->SetAsString("2026-03-05");
  EXPECT_THROW(item->GetAsDate(), rtl::EConvertError);
  item->SetAsDate(rtl::EncodeDate(2026, 1, 31));
  EXPECT_EQ(item->GetAsString(), "31/01/2026");
}

// Names that differ only in case are two parameters: slip layouts carry
// both "pLAutenticacaoVerso" and "pLAutenticacaoverso".
TEST(Params, NamesAreExactAndEmptyTextClears) {
  // Names match case exactly, so the two authentication names are separate entries. Writing empty
  // text clears the value but keeps the parameter: after clearing, NonEmpty is empty while Count
  // stays 3. An unknown name reads as empty text and gives null from ParamUnCheck, whereas Param
  // throws with the message shown.
  TnpqPowerParam p;
  p.SetValues("pNomeEmpresa", "Imobiliária Exemplo");
  EXPECT_EQ(p.GetValues("pNomeEmpresa"), "Imobiliária Exemplo");
  EXPECT_EQ(p.GetValues("PNOMEEMPRESA"), "");
  EXPECT_EQ(p.ParamUnCheck("pnomeempresa"), nullptr);
  p.SetValues("pLAutenticacaoVerso", "Ficha de Compensacao");
  p.SetValues("pLAutenticacaoverso", "Autenticação no verso");
  p.SetValues("pLAutenticacaoverso", "");
  EXPECT_EQ(p.GetValues("pLAutenticacaoVerso"), "Ficha de Compensacao");
  EXPECT_EQ(p.Param("pLAutenticacaoverso")->Name(), "pLAutenticacaoverso");
  EXPECT_EQ(p.Count(), 3);
  p.SetValues("pNomeEmpresa", "");
  p.SetValues("pLAutenticacaoVerso", "");
  EXPECT_TRUE(p.NonEmpty().empty());
  EXPECT_EQ(p.Count(), 3);
  EXPECT_EQ(p.GetValues("pAusente"), "");
  EXPECT_EQ(p.ParamUnCheck("pAusente"), nullptr);
  EXPECT_EQ(MessageOf<rtl::Exception>([&] { p.Param("pAusente"); }), "Parâmetro 'pAusente' não encontrado.");
}

TEST(Params, EnParamKeepsTheParameterName) {
  // EnParam keeps the name of the parameter it was raised for, still reachable after catching it
  // as rtl::Exception; without a parameter the name is empty.
  TnpqParamItem item("pDataFinal");
  try {
    throw EnParam(&item, "Data final não pode anteceder a data inicial, verifique!");
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.ClassName(), "EnParam");
    EXPECT_EQ(e.Message(), "Data final não pode anteceder a data inicial, verifique!");
    EXPECT_EQ(dynamic_cast<const EnParam&>(e).ParamName(), "pDataFinal");
  }
  EXPECT_EQ(EnParam(nullptr, "x").ParamName(), "");
}

// ---------------------------------------------------------------- layout

TEST(LayoutFile, DefaultsAndDeclaredParameters) {
  // An unspecified page height defaults to 66 and an undeclared section to height 1; SQL lines are
  // joined with newlines. Declared parameters become report parameters with their type and
  // options, and the form gets an editor found only by the exact name, a lookup editor when lookup
  // is true.
  TnrwLayout l = TnrwLayout::FromText(R"({
    "sections": {"8": {"height": 3, "fields": ["pNome"]}},
    "sql": ["SELECT 1", "FROM RDB$DATABASE"],
    "params": [{"name": "pDataInicial", "type": "date", "options": ["A=1"], "lookup": true, "required": true}]
  })");
  EXPECT_EQ(l.pageHeight, 66);
  EXPECT_EQ(l.SectionHeight(8), 3);
  EXPECT_EQ(l.SectionHeight(12), 1);
  EXPECT_EQ(l.sql, "SELECT 1\nFROM RDB$DATABASE");
  TnrwReport r(l);
  TnpqParamItem* item = r.GetParams()->Param("pDataInicial");
  EXPECT_EQ(item->Tipo(), TnParamType::Date);
  EXPECT_EQ(item->Opcoes().Count(), 1);
  EXPECT_EQ(r.SQL(), l.sql);
  EXPECT_EQ(r.Form().Find("PDATAINICIAL"), nullptr);
  TnFraControle* ed = r.Form().Find("pDataInicial");
  ASSERT_NE(ed, nullptr);
  EXPECT_TRUE(ed->Required());
  EXPECT_NE(dynamic_cast<TnFraCtrlNDLink*>(ed), nullptr);
}

// Unknown members are reported by their exact spelling, so pageheight in lower case is rejected;
// section keys must be numbers, object kinds must be known, and a name repeated among params
// fails. Malformed JSON only has to start with the common prefix, checked by rfind at position 0,
// and a missing file names its path.
TEST(LayoutFile, MistakesAreReportedInPortuguese) {
  struct Case {
    const char* json;
    const char* message;
  };
  for (const Case& c : {
           Case{R"({"pageheight": 60})", "Layout inválido: membro desconhecido 'pageheight' em layout"},
           Case{R"({"sections": {"x": {}}})", "Layout inválido: número de seção inválido: 'x'"},
           Case{R"({"objects": [{"name": "a", "kind": "botao"}]})",
                "Layout inválido: tipo de objeto 'botao' inválido em objeto 'a'"},
           Case{R"({"params": [{"name": "p"}, {"name": "q"}, {"name": "p"}]})",
                "Layout inválido: parâmetro 'p' repetido"},
       }) {
    EXPECT_EQ(MessageOf<rtl::Exception>([&] { TnrwLayout::FromText(c.json); }), c.message) << c.json;
  }
  EXPECT_EQ(MessageOf<rtl::Exception>([] { TnrwLayout::FromText("{"); }).rfind("Layout inválido: ", 0), 0u);
  EXPECT_EQ(MessageOf<rtl::Exception>([] { TnrwLayout::LoadFromFile("/nao/existe.json"); }),
            "Arquivo de layout não encontrado: /nao/existe.json");
}

// Loading a layout mid-run replaces the page height and objects but keeps parameter values and
// adds newly declared parameters, while objects of the old layout stay valid. The page is not
// broken: a body of height 1 before the load plus one of height 4 after gives a printed height of
// 5, and the load is logged with page 1.
TEST(LayoutFile, ReplacedMidRunFromAFile) {
  TnrwReport r(TnrwLayout::FromText(R"({"pageHeight": 10, "objects": [{"name": "logo", "kind": "image"}]})"));
  r.GetParams()->SetValues("pNome", "Ana");
  TnpqImage* oldLogo = r.ImageByName("logo");
  r.RepPrintSection(8);
  const std::string file = TempFile("carne.json", R"({"pageHeight": 20, "sections": {"8": {"height": 4}},
      "objects": [{"name": "LogoBanco", "kind": "image"}], "params": [{"name": "pCarne"}]})");
  r.LoadLayoutFromFile(file);
  EXPECT_EQ(r.PageHeight(), 20);
  EXPECT_EQ(r.ImageByName("logo"), nullptr);
  ASSERT_NE(r.ImageByName("LogoBanco"), nullptr);
  oldLogo->SetImage(nullptr);  // an old object stays usable
  EXPECT_EQ(r.GetParams()->GetValues("pNome"), "Ana");
  EXPECT_NE(r.GetParams()->ParamUnCheck("pCarne"), nullptr);
  r.RepPrintSection(8);
  EXPECT_EQ(r.PrintedHeight(), 5);
  ASSERT_EQ(r.Record().layouts.size(), 1u);
  EXPECT_EQ(r.Record().layouts[0].file, file);
  EXPECT_EQ(r.Record().layouts[0].page, 1);

  // The layout items hold the loaded text and can be rebuilt from.
  r.LayoutItems().SetText(R"({"pageHeight": 30})");
  // Rebuilds the layout from the edited items instead of a file, so the page height becomes 30.
  r.OpenFileItems("", true);
  EXPECT_EQ(r.PageHeight(), 30);
}

// A run that goes back and forth between two layouts (a slip run whose
// bank changes) reads each file once, gets each layout's own objects back
// as the file defines them, and keeps no picture of a replaced layout.
TEST(LayoutFile, ALayoutLoadedAgainComesBackAsDefinedWithoutPilingUp) {
  TnrwReport r;
  // The newline after the page height splits the file into lines, which is what LayoutItems()[0]
  // checks at the end.
  const std::string boleto = TempFile("boleto.json", "{\"pageHeight\": 30,\n \"objects\": [{\"name\": \"LogoBanco\", "
                                                     "\"kind\": \"image\"}, {\"name\": \"lblVenc\", \"kind\": \"label\", "
                                                     "\"caption\": \"Vencimento\"}]}");
  const std::string carne = TempFile("carne2.json", R"({"pageHeight": 20, "objects": [{"name": "LogoBanco", "kind": "image"}]})");
  // One 5000-byte bitmap is assigned to the logo objects of both layouts.
  const TBitmap logo(std::string(5000, 'x'));

  r.LoadLayoutFromFile(boleto);
  TnpqImage* logoBoleto = r.ImageByName("LogoBanco");
  TnpqLabel* vencimento = r.LabelByName("lblVenc");
  logoBoleto->SetImage(&logo);
  vencimento->SetCaption("Data de vencimento");
  vencimento->SetVisible(false);

  // Switching to the carne layout gives it its own LogoBanco object instead of reusing the boleto
  // one.
  r.LoadLayoutFromFile(carne);
  EXPECT_TRUE(logoBoleto->Picture().empty());  // let go of, yet still usable
  ASSERT_NE(r.ImageByName("LogoBanco"), logoBoleto);
  r.ImageByName("LogoBanco")->SetImage(&logo);

  // Changed on disk meanwhile: the run keeps the layout it read.
  std::ofstream(boleto, std::ios::binary) << R"({"pageHeight": 99})";
  const size_t mudancas = r.Record().objects.size();
  // The second load of boleto reuses the text read the first time, so the rewritten page height of
  // 99 is ignored. It returns the same objects reset to what the file defines (caption Vencimento,
  // visible, no picture) without recording those resets as object changes, and still logs a third
  // layout entry.
  r.LoadLayoutFromFile(boleto);
  EXPECT_EQ(r.PageHeight(), 30);
  EXPECT_EQ(r.ImageByName("LogoBanco"), logoBoleto);
  EXPECT_TRUE(logoBoleto->Picture().empty());
  ASSERT_EQ(r.LabelByName("lblVenc"), vencimento);
  EXPECT_EQ(vencimento->Caption(), "Vencimento");
  EXPECT_TRUE(vencimento->Visible());
  EXPECT_EQ(r.Record().objects.size(), mudancas);  // coming back changes nothing a user sees
  EXPECT_EQ(r.LayoutItems()[0], "{\"pageHeight\": 30,");
  ASSERT_EQ(r.Record().layouts.size(), 3u);
  EXPECT_EQ(r.Record().layouts[2].file, boleto);
}

// The form is the host's: a layout loaded mid-run adds the parameters it
// declares that are missing, and leaves the kind and options of those the
// form shows as the form has them.
TEST(ParamForm, ALayoutLoadedMidRunLeavesTheFormAlone) {
  // The form's option list for pOrdem is replaced before the reload; afterwards pOrdem keeps that
  // single option and its integer type, pData stays a date although the new file says integer, and
  // pNovo is added with the file's type and options but gets no form editor.
  TnrwReport r(TnrwLayout::FromText(R"({"params": [
      {"name": "pOrdem", "type": "integer", "options": ["Inquilino=0", "Imóvel=4"]},
      {"name": "pData", "type": "date"}]})"));
  rtl::TStringList doModulo;
  doModulo.Add("Vencimento=0");
  PegarDefinicao(r.Form().Find("pOrdem")->GetFieldValido())->SetNomesValores(doModulo);
  r.LoadLayoutFromFile(TempFile("recarga.json", R"({"params": [
      {"name": "pOrdem", "options": ["Inquilino=0", "Imóvel=4"]},
      {"name": "pData", "type": "integer"},
      {"name": "pNovo", "type": "date", "options": ["Sim=1"]}]})"));
  const TnpqPowerParam* p = r.GetParams();
  ASSERT_EQ(p->Param("pOrdem")->Opcoes().Count(), 1);
  EXPECT_EQ(p->Param("pOrdem")->Opcoes()[0], "Vencimento=0");
  EXPECT_EQ(p->Param("pOrdem")->Tipo(), TnParamType::Integer);
  EXPECT_EQ(p->Param("pData")->Tipo(), TnParamType::Date);
  EXPECT_EQ(p->Param("pNovo")->Tipo(), TnParamType::Date);
  ASSERT_EQ(p->Param("pNovo")->Opcoes().Count(), 1);
  EXPECT_EQ(p->Param("pNovo")->Opcoes()[0], "Sim=1");
  EXPECT_EQ(r.Form().Find("pNovo"), nullptr);
}

// ---------------------------------------------------------------- objects

TEST(LayoutObjects, ChangesAreRecordedWithTheSectionPrintedNext) {
  // Object lookup ignores case, so the lower-case name reaches Etiqueta3 and records visible, and
  // setting the same value again records nothing. Colour is written as hex, 220 giving DC per
  // channel, an image as its byte size 5120, a cleared image as an empty value. Changes wait for
  // the next printed section: the first five carry page 1 and section 9, not the 8 printed before,
  // and the last has section 0.
  TnrwReport r(TnrwLayout::FromText(R"({"sections": {"1": {}}, "objects": [
      {"name": "Etiqueta3", "kind": "label", "caption": "Data:"},
      {"name": "memo", "kind": "memo", "section": 9},
      {"name": "logoEmpresa", "kind": "image"},
      {"name": "retDescrImovel1", "kind": "shape"}]})"));
  r.RepPrintSection(8);
  r.RepObjCaption("Etiqueta3", "Data Rescisão:");
  r.LabelByName("etiqueta3")->SetVisible(false);
  r.LabelByName("Etiqueta3")->SetVisible(false);  // no change
  r.ShapeByName("retDescrImovel1")->SetBrushColor(RGB(220, 220, 220));
  r.MemoByName("memo")->SetFontStyle(fsBold);
  TBitmap logo(std::string(5120, 'x'));
  r.ImageByName("logoEmpresa")->SetImage(&logo);
  r.RepPrintSection(9);
  r.ImageByName("logoEmpresa")->SetImage(nullptr);

  const auto& changes = r.Record().objects;
  ASSERT_EQ(changes.size(), 6u);
  EXPECT_EQ(changes[0].property, "caption");
  EXPECT_EQ(std::get<String>(changes[0].value), "Data Rescisão:");
  EXPECT_EQ(changes[1].property, "visible");
  EXPECT_EQ(std::get<String>(changes[2].value), "#DCDCDC");
  EXPECT_EQ(std::get<std::vector<String>>(changes[3].value), std::vector<String>{"bold"});
  EXPECT_EQ(std::get<int64_t>(changes[4].value), 5120);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(changes[size_t(i)].page, 1);
    EXPECT_EQ(changes[size_t(i)].section, 9);
  }
  EXPECT_TRUE(std::holds_alternative<std::monostate>(changes[5].value));
  EXPECT_EQ(changes[5].section, 0);  // nothing printed after it
}

// Typed lookups give null for an unknown name or one of another kind. GetObjects indexes objects
// in declaration order, here 0 to 2, and throws past the end; RepObjCaption throws for a name
// missing from the layout.
TEST(LayoutObjects, LookupByNameAndKind) {
  TnrwReport r(TnrwLayout::FromText(R"({"objects": [
      {"name": "a", "kind": "label", "section": 9}, {"name": "b", "kind": "memo", "section": 9},
      {"name": "c", "kind": "image", "section": 8}]})"));
  EXPECT_EQ(r.ImageByName("a"), nullptr);
  EXPECT_EQ(r.LabelByName("zz"), nullptr);
  ASSERT_EQ(r.GetObjectCount(), 3);
  EXPECT_EQ(r.GetObjects(1)->Name(), "b");
  EXPECT_EQ(r.GetObjects(1)->Section(), 9);
  EXPECT_THROW(r.GetObjects(3), rtl::Exception);
  EXPECT_EQ(MessageOf<rtl::Exception>([&] { r.RepObjCaption("Etiqueta9", "x"); }),
            "Objeto 'Etiqueta9' não encontrado no layout.");
}

// CarregarLogoEmpresa gives null without a field, KeepBitmap gives null for empty bytes and
// otherwise a bitmap kept by the report holding exactly those bytes.
TEST(LayoutObjects, LogoFromABlobFieldIsKeptByTheReport) {
  TnrwReport r;
  EXPECT_EQ(CarregarLogoEmpresa(&r, nullptr), nullptr);
  EXPECT_EQ(r.KeepBitmap(""), nullptr);
  TBitmap* b = r.KeepBitmap("PNG");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Bytes(), "PNG");
}

// ---------------------------------------------------------------- messages, progress

TEST(RunRecord, MessagesAndProgress) {
  // Messages are recorded with a numeric kind, 1 for tmAviso and 0 for tmErro. Each progress call
  // bumps a count, stores the latest position and calls the hook, so two calls give calls 2,
  // position 3 and two hook hits.
  TnrwReport r;
  r.MsgConfigurar({"Mensagem"});
  r.MsgMensagem(tmAviso, "As taxas padrões de juros e multa foram consideradas zeradas");
  r.MsgMensagem(tmErro, "Falhou");
  int hooked = 0;
  r.SetProgressHook([&](int, int) { ++hooked; });
  r.CSLShowProgress(1, 3);
  r.CSLShowProgress(3, 3);
  const TnrwRunRecord& rec = r.Record();
  EXPECT_EQ(rec.messageColumns, std::vector<String>{"Mensagem"});
  ASSERT_EQ(rec.messages.size(), 2u);
  EXPECT_EQ(rec.messages[0].kind, 1);
  EXPECT_EQ(rec.messages[1].kind, 0);
  EXPECT_EQ(rec.progress.calls, 2);
  EXPECT_EQ(rec.progress.position, 3);
  EXPECT_EQ(hooked, 2);
}

// ---------------------------------------------------------------- print job

TEST(PrintJob, AfterPrintThenCompletionActions) {
  // With one page printed, AfterPrint sees pages 1 to 1 summarised as "1-1", one copy and no
  // preview, with the print job as sender. CompleteJob before SendToDevice runs nothing; the send
  // raises AfterPrint, the first CompleteJob after it runs the completion action, and a second
  // adds nothing. The port is kept in the run record.
  TnrwReport r;
  r.RepPrintSection(8);
  std::vector<std::string> order;
  r.PrintJob()->OnAfterPrint.Set(nullptr, [&](TObject* sender, TnrwReport* rep, bool preview, const String& printer,
                                              const String& port, bool, int copies, int first, int last,
                                              const String& summary) {
    EXPECT_EQ(sender, r.PrintJob());
    EXPECT_EQ(rep, &r);
    EXPECT_FALSE(preview);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(summary, "1-1");
    order.push_back("evento " + printer + " " + port);
  });
  r.PrintJob()->AddCompletionAction([&](const TnrwPrintInfo& i) { order.push_back("ação " + i.PrinterName); });
  r.PrintJob()->CompleteJob();  // nothing sent yet
  r.PrintJob()->SendToDevice("Laser Escritório", "LPT1");
  // The actions wait until the whole print stream is out, and run once.
  EXPECT_EQ(order, (std::vector<std::string>{"evento Laser Escritório LPT1"}));
  r.PrintJob()->CompleteJob();
  r.PrintJob()->CompleteJob();
  EXPECT_EQ(order, (std::vector<std::string>{"evento Laser Escritório LPT1", "ação Laser Escritório"}));
  ASSERT_TRUE(r.Record().printedTo.has_value());
  EXPECT_EQ(r.Record().printedTo->port, "LPT1");
}

// ---------------------------------------------------------------- form

TEST(ParamForm, EditorsShareTheParameterTextAndOptions) {
  // A lookup editor passes a filter through unchanged until an OnFiltrar handler edits it in place
  // through the String reference. The plain editor writes the parameter's text, read back with
  // RepParam, and options set through its field definition land on the parameter itself.
  TnrwReport r(TnrwLayout::FromText(R"({"params": [{"name": "pCodigo", "lookup": true}, {"name": "pOrdem"}]})"));
  auto* lookup = dynamic_cast<TnFraCtrlNDLink*>(r.Form().Find("pCodigo"));
  ASSERT_NE(lookup, nullptr);
  EXPECT_EQ(lookup->Filtrar("A = 1"), "A = 1");
  lookup->OnFiltrar.Set(nullptr, [](TObject*, String& f) { f += " AND B = 2"; });
  EXPECT_EQ(lookup->Filtrar("A = 1"), "A = 1 AND B = 2");

  TnFraControle* ordem = r.Form().Find("pOrdem");
  ordem->SetAsString("3");
  EXPECT_EQ(r.RepParam("pOrdem"), "3");
  EXPECT_EQ(ordem->GetAsInteger(), 3);
  rtl::TStringList opcoes;
  opcoes.Add("Inquilino (Código)=0");
  opcoes.Add("Imóvel (Endereço)=5");
  PegarDefinicao(ordem->GetFieldValido())->SetNomesValores(opcoes);
  EXPECT_EQ(r.GetParams()->Param("pOrdem")->Opcoes()[1], "Imóvel (Endereço)=5");
  EXPECT_EQ(PegarDefinicao(nullptr), nullptr);
  EXPECT_EQ(r.Form().Find("pOutro"), nullptr);
}

// ---------------------------------------------------------------- host services

TEST(HostServices, ModuleNamesAndCodes) {
  struct Case {
    TnPerModulo m;
    const char* name;
    char code;
  };
  // An unknown module value, here 60, gets a generic name with its number and the code '0'.
  for (const Case& c : {Case{TnPerModulo::pmFinanceiro, "Financeiro", '3'}, Case{TnPerModulo::pmLocacao, "Locação", '4'},
                        Case{TnPerModulo::pmVendas, "Vendas", '5'}, Case{TnPerModulo(60), "Módulo 60", '0'}}) {
    EXPECT_EQ(PegarNomeModulo(c.m), c.name);
    EXPECT_EQ(CodigoModulo(c.m), c.code);
  }
}

TEST(HostServices, CurrentContextGivesVariablesActionsAndModules) {
  // Within the scope of TCurrentHostContext the services read this context: variable names match
  // regardless of case but a different prefix is another variable, actions give their layout file
  // and unknown ones throw, and registered factories build data modules by class name. Leaving the
  // scope restores the default context, whose module is pmLocacao.
  THostContext ctx;
  ctx.SetModulo(TnPerModulo::pmVendas);
  ctx.SetVariavel("pCodigoEscrit", "7");
  ctx.SetUsuario("maria");
  ctx.AddAction("actArdelRRBoletoGraficoCarne", "/layouts/Carne.json");
  ctx.Modules().Register("TArdelDPGerarLctoFixo", [] { return std::make_unique<TnDMPowerParam>("TArdelDPGerarLctoFixo"); });
  {
    TCurrentHostContext current(&ctx);
    EXPECT_EQ(PegarModuloAtual(), TnPerModulo::pmVendas);
    EXPECT_EQ(nDMDBXDataModel::ExternalVar("PCODIGOESCRIT"), "7");
    EXPECT_EQ(nDMDBXDataModel::ExternalVar("gCodigoEscrit"), "");
    EXPECT_EQ(nDMConexao::Usuario(), "maria");
    EXPECT_EQ(MainAction("actArdelRRBoletoGraficoCarne")->ArquivoLayout(), "/layouts/Carne.json");
    EXPECT_EQ(MessageOf<rtl::Exception>([] { MainAction("actOutra"); }), "Ação 'actOutra' não encontrada.");
    std::unique_ptr<TnDataModule> m = CriarDMNovo("TArdelDPGerarLctoFixo", nullptr);
    auto* dm = dynamic_cast<TnDMPowerParam*>(m.get());
    ASSERT_NE(dm, nullptr);
    dm->GetParams()->SetValues("pEmpresa", "7");
    EXPECT_EQ(dm->Param("pEmpresa")->GetAsInteger(), 7);
    EXPECT_EQ(MessageOf<rtl::Exception>([] { CriarDMNovo("TNaoExiste"); }), "Módulo 'TNaoExiste' não encontrado.");
  }
  EXPECT_EQ(PegarModuloAtual(), TnPerModulo::pmLocacao);  // the default context again
}

// The data dictionary is optional: none by default, the fields of the one
// the host set otherwise.
TEST(HostServices, DataDictionaryWhenTheHostHasOne) {
  // No dictionary exists by default or in a fresh context until the host sets one; its field
  // lookup ignores case and returns the options text as stored.
  EXPECT_EQ(Dicionario(), nullptr);
  THostContext ctx;
  TCurrentHostContext current(&ctx);
  EXPECT_EQ(Dicionario(), nullptr);
  auto dicionario = std::make_unique<TnDicionario>();
  dicionario->AddField("TIPOREPASSE", {"Carteira=0\r\nDepósito=2"});
  ctx.SetDicionario(std::move(dicionario));
  ASSERT_NE(Dicionario(), nullptr);
  const TnCampoDicionario* campo = Dicionario()->FindField("TipoRepasse");
  ASSERT_NE(campo, nullptr);
  EXPECT_EQ(campo->Name(), "TIPOREPASSE");
  EXPECT_EQ(campo->PegarDefinicao().Opcoes, "Carteira=0\r\nDepósito=2");
  EXPECT_EQ(Dicionario()->FindField("TIPOIMOVEL"), nullptr);
}

namespace {

// A host report module that prints one section with its own parameter.
class TModuloRecibo : public TnDMReport {
 public:
  // Copies the query's pRecibo_ into the report's pRecibo and prints one body section when
  // RepInterno runs it.
  TModuloRecibo() : TnDMReport("ArdelRRReciboRescisaoContrato") {}
  void ExecutarInterno(TnrwReport& AReport) override {
    AReport.GetParams()->SetValues("pRecibo", Query()->GetParams()->GetValues("pRecibo_"));
    AReport.RepPrintSection(8);
  }
};

class TRunner : public TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;
  String Versao() override { return "[versao: 1.0.0.0]"; }
  // The module lives on this stack frame; RepInterno records its name, its query parameters and no
  // error in the run record, and throws when given null.
  void ImprimirInterno() override {
    TModuloRecibo module;
    module.Query()->GetParams()->SetValues("pRecibo_", "10..12");
    RepInterno(&module);
  }
};

}  // namespace

TEST(HostServices, ReportModuleRunsInsideTheRun) {
  TnrwReport r;
  TRunner runner(&r);
  runner.ImprimirInterno();
  ASSERT_EQ(r.Record().modules.size(), 1u);
  EXPECT_EQ(r.Record().modules[0].name, "ArdelRRReciboRescisaoContrato");
  EXPECT_EQ(r.Record().modules[0].values, (TnrwValues{{"pRecibo_", "10..12"}}));
  EXPECT_EQ(r.Record().modules[0].error, std::nullopt);
  ASSERT_EQ(r.PrintedSections().size(), 1u);
  EXPECT_EQ(r.GetParams()->GetValues("pRecibo"), "10..12");
  EXPECT_EQ(MessageOf<rtl::Exception>([&] { runner.RepInterno(nullptr); }), "Módulo de relatório não informado.");
}

// A fresh data module has no components, so finding or taking one by name gives null.
TEST(HostServices, DataModuleComponentsAreOwnedUntilTaken) {
  TnDataModule m("TArdelDPGerarLctoFixo");
  EXPECT_EQ(m.FindComponent("nClientDataSet"), nullptr);
  EXPECT_EQ(m.TakeComponent("nClientDataSet"), nullptr);
}
