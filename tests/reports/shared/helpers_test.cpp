// The shared report helpers, on their own: work tables in memory, and a real
// database for the office name.
#include "reports/helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/client_dataset.h"
#include "data/sql.h"
#include "engine/engine.h"
#include "reports/settlement_lists.h"
#include "base_fixture.h"
#include "testdb.h"

namespace {

using data::TFieldType;
using rtl::String;

// ------------------------------------------------------------ PegarMapper

struct TMapImovel {
  // PegarMapper fills each pointer with the dataset's column of that name. The pointer then reads
  // whatever row the cursor is on, as 526 shows after Next.
  data::TField* CODIGOIMOVEL = nullptr;
  data::TField* Nome = nullptr;      // matched without regard to case
  data::TField* AUSENTE = nullptr;   // no such column
  // AUSENTE is listed although the dataset has no such column; 523 checks that mapping still
  // succeeds and leaves it nullptr.
  RR_MAPPED_FIELDS(TMapImovel, CODIGOIMOVEL, Nome, AUSENTE)
};

// A second mapper type over the same dataset, so 519 can check that PegarMapper keeps one object
// per mapper type and not just one per dataset.
struct TMapOutro {
  data::TField* NOME = nullptr;
  RR_MAPPED_FIELDS(TMapOutro, NOME)
};

// Builds an in-memory work table with an integer CODIGOIMOVEL and a 60-character NOME, appends the
// rows in the order given, and returns it with the cursor on the first row. An empty list gives an
// empty table.
std::unique_ptr<data::TnClientDataSet> Imoveis(std::initializer_list<std::pair<int, const char*>> rows) {
  auto ds = std::make_unique<data::TnClientDataSet>();
  ds->FieldDefs().Add("CODIGOIMOVEL", TFieldType::ftInteger);
  ds->FieldDefs().Add("NOME", TFieldType::ftString, 60);
  ds->CreateDataSet();
  for (const auto& [codigo, nome] : rows) {
    ds->Append();
    ds->FieldByName("CODIGOIMOVEL")->SetAsInteger(codigo);
    ds->FieldByName("NOME")->SetAsString(nome);
    ds->Post();
  }
  // Moves the cursor back to row 1, which 524 expects the mapper to read.
  ds->First();
  return ds;
}

// There is one mapper object per pair of mapper type and dataset: asking again returns the same
// pointer, while another dataset or another type gets a different one. Its fields are live, so
// after Next they read row 2 without asking PegarMapper again.
TEST(PegarMapper, MapsOncePerClassAndDatasetAndFollowsTheCurrentRow) {
  auto a = Imoveis({{1, "Edifício Ipê"}, {2, "Casa da Praça"}});
  auto b = Imoveis({{7, "Sobrado"}});

  TMapImovel* m = reports::PegarMapper<TMapImovel>(*a);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(reports::PegarMapper<TMapImovel>(*a), m);
  EXPECT_NE(reports::PegarMapper<TMapImovel>(*b), m);
  // The two pointer types are unrelated, so they are compared as void*.
  EXPECT_NE(static_cast<void*>(reports::PegarMapper<TMapOutro>(*a)), static_cast<void*>(m));
  // Through the base class, as ExecutarSQL hands datasets out.
  EXPECT_EQ(reports::PegarMapper<TMapImovel>(static_cast<data::TDataSet*>(a.get())), m);

  EXPECT_EQ(m->AUSENTE, nullptr);
  EXPECT_EQ(m->Nome->AsString(), "Edifício Ipê");
  // Moving the dataset's cursor is enough; m is not fetched again.
  a->Next();
  EXPECT_EQ(m->CODIGOIMOVEL->AsInteger(), 2);
  EXPECT_EQ(m->Nome->AsString(), "Casa da Praça");
}

// A null TDataSet* is no TnClientDataSet, so it gets the refusal. FAIL runs only if PegarMapper
// returns instead of throwing.
TEST(PegarMapper, OnlyWorkTablesKeepMappedObjects) {
  try {
    reports::PegarMapper<TMapImovel>(static_cast<data::TDataSet*>(nullptr));
    FAIL() << "no exception";
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "PegarMapper: o dataset não é um TnClientDataSet.");
  }
}

// ------------------------------------------------------------ texts

TEST(ValidarTextoEndereco, BlanksAnAddressThatIsOnlyItsSeparators) {
  // street, ", ", number, " ", complement, " ", second complement, " - ", district
  const String vazio = String("") + ", " + "" + " " + "" + " " + "" + " - " + "";
  // The separators of an all-blank address come to 2 + 1 + 1 + 3 = 7 characters. The cases below
  // test lengths on each side of that count.
  ASSERT_EQ(rtl::Length(vazio), 7);
  struct Case {
    String in;
    String out;
  };
  // By these cases, a text of 7 characters or fewer comes back blank and one of 8 or more comes
  // back unchanged. Length is counted in characters, not bytes: "Açaí, 1" is 9 bytes but is still
  // blanked.
  const Case cases[] = {
      {"", ""},
      {vazio, ""},
      {"Rua A, 1", "Rua A, 1"},              // 8 characters
      {"Açaí, 1", ""},                       // 7 characters in 9 bytes
      {"Rua Ipê, 12  - Centro", "Rua Ipê, 12  - Centro"},
      {"Praça é", ""},                       // 7 characters
      {"Praça é!", "Praça é!"},              // 8 characters
  };
  // The input is quoted in the failure message so that leading or trailing blanks show.
  for (const Case& c : cases) EXPECT_EQ(reports::ValidarTextoEndereco(c.in), c.out) << "'" << c.in << "'";
}

// Only slashes change. Blanks, empty text and text that is no date come back as given, and
// accented text keeps its characters.
TEST(PreparaData, ReplacesEverySlashWithADot) {
  const std::pair<String, String> cases[] = {
      {"01/02/2026", "01.02.2026"}, {" ", " "}, {"", ""}, {"sem barra", "sem barra"}, {"//", ".."},
      {"março/2026", "março.2026"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(reports::PreparaData(in), out) << "'" << in << "'";
}

// Exactly -1, 0 and 1 get a mark, each with a leading blank; any other number gives empty text.
TEST(PegarTextoSinal, MarksTheThreeSignsOnly) {
  const std::pair<int, String> cases[] = {{-1, " (-)"}, {0, " ( )"}, {1, " (+)"}, {2, ""}, {-2, ""}};
  for (const auto& [sinal, texto] : cases) EXPECT_EQ(reports::PegarTextoSinal(sinal), texto) << sinal;
}

TEST(PegarSinal, GivesTheSignOfAValue) {
  // There is no tolerance around zero: ±0.001 still take their sign, and -0.0 counts as 0 just
  // like 0.0.
  const std::pair<double, int> cases[] = {{-0.001, -1}, {0.0, 0}, {-0.0, 0}, {0.001, 1}, {-1234.5, -1}, {1e300, 1}};
  for (const auto& [valor, sinal] : cases) EXPECT_EQ(reports::PegarSinal(valor), sinal) << valor;
}

// The part of an amount that a range holds, for (amount, settled before,
// settled up to the end, title value); amounts in reais.
TEST(ParteLiquidada, TheRangesPartOfTheSettledShareRoundedToCents) {
  // valor is the amount, antes is what was settled before the range, ate is what was settled by
  // its end, titulo is the title's value and parte is the expected part.
  struct Case {
    double valor, antes, ate, titulo, parte;
  };
  // The expected parts match this rule: take valor × settled ÷ titulo, rounded, at the range's end
  // and at its start, with settled held between 0 and titulo, and subtract. For example, 1000 ×
  // 1000 ÷ 1445 = 692.04, then 1000 − 692.04 = 307.96, so the two ranges add up to the amount.
  // With antes −470 the start counts as 0, giving 470.
  const Case cases[] = {
      {1000.00, 0, 1000, 1445, 692.04},
      {1000.00, 1000, 1445, 1445, 307.96},
      // Thirds paid one by one add up to the whole amount.
      {100.00, 0, 1, 3, 33.33},
      {100.00, 1, 2, 3, 33.34},
      {100.00, 2, 3, 3, 33.33},
      // A credit keeps its sign; halves round away from zero.
      {-100.00, 0, 1, 3, -33.33},
      {0.01, 0, 1, 2, 0.01},
      {-0.01, 0, 1, 2, -0.01},
      // Settled and reversed in the range; reversed below nothing; paid
      // beyond the title; a title of no value.
      {470.00, 0, 0, 470, 0},
      {470.00, -470, 470, 470, 470.00},
      {470.00, 0, 940, 470, 470.00},
      {470.00, 0, 470, 0, 0},
  };
  // Every number goes through Currency, so the comparison is of exact cent values, not of doubles.
  const auto c = [](double v) { return rtl::Currency::FromDouble(v); };
  // Each failure message prints the case's four inputs, since the expected part alone does not say
  // which case broke.
  for (const Case& k : cases)
    EXPECT_EQ(reports::ParteLiquidada(c(k.valor), c(k.antes), c(k.ate), c(k.titulo)), c(k.parte))
        << k.valor << " " << k.antes << " " << k.ate << " " << k.titulo;
}

// A payout split over accounts by percentage, the accounts in order: each
// share is in whole cents and the shares add up to the amount (times the
// percentages' sum). Amounts in reais.
TEST(ParteDoRateio, SplitsInWholeCentsThatAddUp) {
  // valor is split over the accounts of porcentagens in order; partes holds the expected share of
  // each account.
  struct Case {
    double valor;
    std::vector<double> porcentagens, partes;
  };
  // The shares match this rule: round valor × (earlier percentages + this one) ÷ 100, then
  // subtract the rounded value for the earlier percentages alone. For 100,00, the cumulative
  // values 33,33, 66,67 and 100,00 give shares of 33,33, 33,34 and 33,33, which add back to
  // 100,00.
  const Case cases[] = {
      // PORCENTAGEM/100 cut to four decimals made -193,94 and -387,88.
      {-581.88, {33.3333, 66.6667}, {-193.96, -387.92}},
      {1000.01, {50, 50}, {500.01, 500.00}},
      {-10.01, {50, 50}, {-5.01, -5.00}},
      {100.00, {33.3333, 33.3333, 33.3334}, {33.33, 33.34, 33.33}},
      {0.01, {33.3333, 33.3333, 33.3334}, {0, 0.01, 0}},
      // Percentages short of 100 split their part only.
      {200.00, {60}, {120.00}},
      {0, {40, 60}, {0, 0}},
  };
  const auto c = [](double v) { return rtl::Currency::FromDouble(v); };
  for (const Case& k : cases) {
    // Default-built, it starts at zero and holds the sum of the percentages of the accounts
    // already split.
    rtl::Currency antes;
    std::vector<rtl::Currency> partes, esperadas;
    for (double p : k.porcentagens) {
      partes.push_back(reports::ParteDoRateio(c(k.valor), antes, c(p)));
      // Added after the call, so each call sees only the accounts before it; adding first would
      // make every call count its own percentage twice.
      antes += c(p);
    }
    // The expected doubles are converted the same way, so the vectors compare as Currency.
    for (double p : k.partes) esperadas.push_back(c(p));
    EXPECT_EQ(partes, esperadas) << k.valor;
  }
  // Beyond the money type's range: an error, never a wrapped value.
  EXPECT_THROW(reports::ParteDoRateio(rtl::Currency::FromUnits(INT64_MAX / 2), c(0), c(300)), rtl::EConvertError);
}

// ------------------------------------------------------------ on a report instance

class TStubReport : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;
  // A minimal report instance with a fixed version text, section 10 listed for striping and an
  // empty ImprimirInterno, so the helpers run on it without printing any body.
  String Versao() override { return "[versao: 0.0.0.0]"; }
  // Section 10 is listed so that 705 and 718 can show that the helpers print it unstriped all the
  // same.
  std::vector<int> CriarListaSectionsParaZebrar() override { return {10}; }
  void ImprimirInterno() override {}
};

// ------------------------------------------------------------ ValidarCompetencia

const char* const kCompetenciaInvertida = "A competência inicial não pode ser maior que a competência final.";

// The run's refusal of the range: EnParam on the final parameter, or "" when
// the range passes.
template <class F>
std::string Recusa(F validar) {
  // Only EnParam is caught. Any other exception leaves Recusa, such as the EConvertError at 693.
  try {
    validar();
    return "";
  } catch (const engine::EnParam& e) {
    return e.ParamName() + ": " + e.Message();
  }
}

// The same month and a later one pass. An earlier final month is refused, and the refusal names
// whichever parameter was passed in.
TEST(ValidarCompetencia, RefusesOnlyAFinalMonthBeforeTheInitialOneOnItsFinalParameter) {
  engine::TnrwReport report;
  // The instance wraps report, and report receives whatever the helpers print or set.
  TStubReport instance(&report);
  const rtl::TDateTime mar = rtl::EncodeDate(2026, 3, 1);
  auto validar = [&](rtl::TDateTime final, const char* parametro) {
    return Recusa([&] { reports::ValidarCompetencia(instance, mar, final, parametro); });
  };
  EXPECT_EQ(validar(mar, "pCompetFinal"), "");
  EXPECT_EQ(validar(rtl::EncodeDate(2026, 4, 1), "pCompetFinal"), "");
  EXPECT_EQ(validar(rtl::EncodeDate(2026, 2, 1), "pCompetFinal"), std::string("pCompetFinal: ") + kCompetenciaInvertida);
  // Even the earliest date is refused, under the name given, here pFim.
  EXPECT_EQ(validar(rtl::EncodeDate(1, 1, 1), "pFim"), std::string("pFim: ") + kCompetenciaInvertida);
}

// The text form names pCompetFinal in its refusal (692) and compares only when both sides have
// text.
TEST(ValidarCompetencia, OnTextsABlankSideSkipsTheCheck) {
  engine::TnrwReport report;
  TStubReport instance(&report);
  auto validar = [&](const char* inicial, const char* final) {
    return Recusa([&] { reports::ValidarCompetencia(instance, String(inicial), String(final)); });
  };
  // Nothing is converted when a side is blank, not even a text that is no date.
  EXPECT_EQ(validar("", "01/02/2026"), "");
  // Blanks alone count as an empty side.
  EXPECT_EQ(validar("01/03/2026", "  "), "");
  // xx is never converted, because the final side is empty.
  EXPECT_EQ(validar("xx", ""), "");
  EXPECT_EQ(validar("01/03/2026", "01/03/2026"), "");
  EXPECT_EQ(validar("01/03/2026", "01/02/2026"), std::string("pCompetFinal: ") + kCompetenciaInvertida);
  // With both sides filled, a final text that is no date fails in conversion with EConvertError,
  // not with EnParam.
  EXPECT_THROW(validar("01/03/2026", "março"), rtl::EConvertError);
}

// Each call prints one section 10, so two calls give two printed sections.
TEST(ImprimirSeparador, PrintsSection10OnThePlainRoute) {
  engine::TnrwReport report;
  TStubReport instance(&report);
  reports::ImprimirSeparador(instance);
  reports::ImprimirSeparador(instance);
  // PrintedSections records each printed section with its number, stripe and values, in print
  // order.
  const auto& printed = report.PrintedSections();
  ASSERT_EQ(printed.size(), 2u);
  for (const auto& s : printed) {
    EXPECT_EQ(s.section, 10);
    EXPECT_FALSE(s.stripe.has_value());  // never striped, even when listed
  }
}

// A blank note prints nothing, and a filled one is trimmed and printed in the section passed in.
// After the calls, pObs holds empty text.
TEST(ImprimirObservacao, PrintsTheTrimmedNoteOnItsOwnLineAndClearsIt) {
  engine::TnrwReport report;
  TStubReport instance(&report);
  // The note goes into pObs only for the printing of section 10.
  reports::ImprimirObservacao(instance, "pObs", "  Desconto de pontualidade ", 10);
  reports::ImprimirObservacao(instance, "pObs", " \t ", 10);  // blank: nothing
  reports::ImprimirObservacao(instance, "pObs", "Bonificação", 12);
  const auto& printed = report.PrintedSections();
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].section, 10);
  EXPECT_FALSE(printed[0].stripe.has_value());  // plain route, even for a striped section
  EXPECT_EQ(printed[0].values, (engine::TnrwValues{{"pObs", "Desconto de pontualidade"}}));
  EXPECT_EQ(printed[1].section, 12);
  EXPECT_EQ(printed[1].values, (engine::TnrwValues{{"pObs", "Bonificação"}}));
  EXPECT_EQ(report.GetParams()->GetValues("pObs"), "");
}

// Office names by person code; person 3 has a NULL name, which 823 expects to read as empty text.
constexpr std::string_view kEmpresas = R"(
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL)
  VALUES (1, 'Imobiliária São João Ltda', 2, '11222333000181');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL)
  VALUES (2, 'Administradora Ipê', 2, '44555666000172');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (3, NULL);
)";

// The readers: what each kind accepts, what a blank gives where it may be
// blank, and the one wording of each kind's refusal, always on the
// parameter's name.
TEST(ParametroReaders, ReadEachKindAndRefuseByNameWithTheKindsWording) {
  engine::TnrwReport report;
  TStubReport instance(&report);
  // The readers take their texts from these parameters, so each check sets a text here first.
  engine::TnpqPowerParam* p = report.GetParams();
  // Options are "caption=value" texts; 776 shows their captions inside ParametroOpcao's refusal.
  p->Add("pOrdem")->SetOpcoes(std::vector<String>{"Proprietário=1", "Imóvel=2"});
  // Sets the parameter's text, runs the reader and returns the refusal's message after checking
  // that it names the parameter. A reader that accepts the text is a test failure and yields empty
  // text.
  auto recusa = [&](const char* nome, const String& texto, const std::function<void()>& ler) -> String {
    p->SetValues(nome, texto);
    try {
      ler();
    } catch (const engine::EnParam& e) {
      EXPECT_EQ(e.ParamName(), nome) << texto;
      return e.Message();
    }
    ADD_FAILURE() << nome << " '" << texto << "' accepted";
    return String();
  };

  // Surrounding blanks are trimmed before conversion.
  p->SetValues("pCodigo", " 12 ");
  EXPECT_EQ(reports::ParametroInteiro(instance, "pCodigo"), 12);
  p->SetValues("pCodigo", "");
  // A blank takes the default. Without a default (759), a blank is refused like any other text
  // that is no integer.
  EXPECT_EQ(reports::ParametroInteiro(instance, "pCodigo", 7), 7);
  // The default covers only a blank: 1x is refused even when a default is given.
  EXPECT_EQ(recusa("pCodigo", "1x", [&] { reports::ParametroInteiro(instance, "pCodigo", 7); }),
            "'1x' não é um valor inteiro válido");
  EXPECT_EQ(recusa("pCodigo", "", [&] { reports::ParametroInteiro(instance, "pCodigo"); }),
            "'' não é um valor inteiro válido");

  // Day and month may have a single digit.
  p->SetValues("pData", "1/3/2026");
  EXPECT_EQ(reports::ParametroData(instance, "pData"), rtl::EncodeDate(2026, 3, 1));
  // A date that does not exist is refused even though a default is given.
  EXPECT_EQ(recusa("pData", "31/02/2026", [&] { reports::ParametroData(instance, "pData", rtl::TDateTime()); }),
            "'31/02/2026' não é uma data válida");

  EXPECT_EQ(recusa("pTaxa", "8%", [&] { reports::ParametroDecimal(instance, "pTaxa", 0); }),
            "'8%' não é um valor de ponto flutuante válido");

  p->SetValues("pOrdem", "2");
  EXPECT_EQ(reports::ParametroOpcao(instance, "pOrdem", {1, 2}), 2);
  p->SetValues("pOrdem", "");
  // A blank returns the default 0, though 0 is not among the options.
  EXPECT_EQ(reports::ParametroOpcao(instance, "pOrdem", {1, 2}, 0), 0);
  // The captions come from the form's options; a value without one shows
  // alone.
  EXPECT_EQ(recusa("pOrdem", "3", [&] { reports::ParametroOpcao(instance, "pOrdem", {1, 2, 4}, 0); }),
            "Opção inválida: '3'. Informe 1 (Proprietário), 2 (Imóvel) ou 4.");
  // With a text as the fourth argument, that text is the whole refusal.
  EXPECT_EQ(recusa("pOrdem", "x", [&] { reports::ParametroOpcao(instance, "pOrdem", {1, 2}, "Ordem?"); }),
            "Ordem?");
  // ParametroSimNao accepts only 0 and 1, listed without captions.
  EXPECT_EQ(recusa("pFlag", "2", [&] { reports::ParametroSimNao(instance, "pFlag"); }),
            "Opção inválida: '2'. Informe 0 ou 1.");

  p->SetValues("pSelecao", " 1..3; 7 ");
  // The selection comes back trimmed, with its inner spacing kept.
  EXPECT_EQ(reports::ParametroSelecao(instance, "pSelecao"), "1..3; 7");
  EXPECT_EQ(recusa("pSelecao", "1x", [&] { reports::ParametroSelecao(instance, "pSelecao"); }),
            "Seleção inválida: '1x'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'.");
  p->SetValues("pLados", "1;2");
  // Every code of the list is an option, so the text comes back as given.
  EXPECT_EQ(reports::ParametroSelecaoOpcoes(instance, "pLados", {1, 2}), "1;2");
  EXPECT_EQ(recusa("pLados", "1;3", [&] { reports::ParametroSelecaoOpcoes(instance, "pLados", {1, 2}); }),
            "Opção inválida: '1;3'. Informe 1 ou 2.");
  // A range stands for each code it covers.
  p->SetValues("pLados", " 0..2 ");
  // The range is accepted because each code it covers (0, 1 and 2) is an option, and it comes back
  // as typed without the blanks.
  EXPECT_EQ(reports::ParametroSelecaoOpcoes(instance, "pLados", {0, 1, 2}), "0..2");
  // Refused: 0..3 covers 3, the negative range covers codes outside the options, and the last text
  // is no selection at all. All three get the options wording.
  for (const char* fora : {"0..3", "-2147483648..2", "1) or (1=1"})
    EXPECT_EQ(recusa("pLados", fora, [&] { reports::ParametroSelecaoOpcoes(instance, "pLados", {0, 1, 2}); }),
              "Opção inválida: '" + String(fora) + "'. Informe 0, 1 ou 2.");
}

// Runs CarregarNomeEmpresa against a database built from kEmpresas, through session_ made current
// by current_.
class CarregarNomeEmpresaTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so db_ exists before session_ opens db_.Path(), and
  // current_ comes after session_.
  CarregarNomeEmpresaTest() : session_(db_.Path()), current_(&session_), instance_(&report_) {}

  // Runs the pCodigoEscrit form with that parameter text; pNomeEmpresa starts
  // with an old value so that clearing it shows.
  String NomeDe(const String& codigo) {
    // Only the parameter text changes between calls; the report and instance are shared by every
    // NomeDe of a test.
    report_.GetParams()->SetValues("pCodigoEscrit", codigo);
    // Because of this old value, a code that finds no name shows as "" rather than "anterior".
    report_.GetParams()->SetValues("pNomeEmpresa", "anterior");
    reports::CarregarNomeEmpresa(instance_);
    return report_.GetParams()->GetValues("pNomeEmpresa");
  }

  TestDatabase db_{kEmpresas};
  data::TSession session_;
  data::TCurrentSession current_;
  engine::TnrwReport report_;
  TStubReport instance_;
};

TEST_F(CarregarNomeEmpresaTest, SetsTheOfficeNameFromPCodigoEscrit) {
  // The code text is trimmed (821). An unknown code, a NULL name and a blank code all leave empty
  // text without raising an error.
  EXPECT_EQ(NomeDe("1"), "Imobiliária São João Ltda");
  EXPECT_EQ(NomeDe(" 2 "), "Administradora Ipê");
  EXPECT_EQ(NomeDe("99"), "");  // not found: empty, no error
  EXPECT_EQ(NomeDe("3"), "");   // null name
  EXPECT_EQ(NomeDe(""), "");    // no office given
  EXPECT_EQ(NomeDe("  "), "");
}

// Texts that are not whole numbers raise EConvertError with the integer wording. pNomeEmpresa
// keeps "anterior", so nothing is written before the code is checked.
TEST_F(CarregarNomeEmpresaTest, OnlyAWholeNumberReachesTheStatement) {
  const String cases[] = {"1 OR 1=1", "1; DELETE FROM ESCRITORIO", "0x1", "1,5", "abc"};
  for (const String& texto : cases) {
    report_.GetParams()->SetValues("pCodigoEscrit", texto);
    report_.GetParams()->SetValues("pNomeEmpresa", "anterior");
    try {
      reports::CarregarNomeEmpresa(instance_);
      ADD_FAILURE() << "no exception for '" << texto << "'";
    } catch (const rtl::EConvertError& e) {
      EXPECT_EQ(e.Message(), "'" + texto + "' não é um valor inteiro válido") << texto;
    }
    EXPECT_EQ(report_.GetParams()->GetValues("pNomeEmpresa"), "anterior") << texto;
  }
}

// An explicit code overrides pCodigoEscrit, an unknown one clears the name, and NomeEmpresa reads
// a name without any report.
TEST_F(CarregarNomeEmpresaTest, TakesTheOfficeCodeAsAnArgument) {
  report_.GetParams()->SetValues("pCodigoEscrit", "1");
  reports::CarregarNomeEmpresa(instance_, 2);
  EXPECT_EQ(report_.GetParams()->GetValues("pNomeEmpresa"), "Administradora Ipê");
  reports::CarregarNomeEmpresa(instance_, 42);
  EXPECT_EQ(report_.GetParams()->GetValues("pNomeEmpresa"), "");
  EXPECT_EQ(reports::NomeEmpresa(1), "Imobiliária São João Ltda");
}

// ------------------------------------------------------------ parts of a title

// Titles and their settlements, as fixture SQL: a title is {office, code,
// value ("NULL" for none), receipt (0: a receipt of the title's own code),
// status, person, side}, a settlement {office, title, code, payment date,
// nominal amount ("NULL" for none)}. Each office gets property 1 and the
// receipts its titles name.
struct TituloFixture {
  // A title with its defaults: recibo 0 means the receipt coded like the title, situacao 0, person
  // 101 and side 2.
  int escritorio, codigo;
  const char* valor;
  int recibo = 0;
  int situacao = 0;
  int pessoa = 101;
  int lado = 2;
};
// A settlement. nominal is pasted into the SQL as given, so "NULL" stores no nominal amount.
struct BaixaFixture {
  int escritorio, titulo, codigo;
  const char* data;
  const char* nominal;
};
// Each office gets property 1 once, and each (office, receipt) pair gets one receipt dated
// 2026-06-01, however many titles name it. Each title adds its TITULOS row and its RECIBOTITULOS
// link, and the settlements follow in the order given.
std::string TitulosEBaixas(std::initializer_list<TituloFixture> titulos, std::initializer_list<BaixaFixture> baixas) {
  std::string sql;
  // These sets remember what was already inserted, so rows shared by several titles are written
  // once.
  std::set<int> escritorios;
  std::set<std::pair<int, int>> recibos;
  for (const TituloFixture& t : titulos) {
    const int recibo = t.recibo ? t.recibo : t.codigo;
    // insert(...).second is true only the first time, which keeps the property from being inserted
    // twice.
    if (escritorios.insert(t.escritorio).second)
      sql += "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (" + std::to_string(t.escritorio) + ", 1);\n";
    if (recibos.insert({t.escritorio, recibo}).second)
      sql += "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (" +
             std::to_string(t.escritorio) + ", " + std::to_string(recibo) + ", 1, '2026-06-01');\n";
    // valor is pasted as SQL text, so "NULL" leaves the title without a value.
    sql += "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, VLR, SITUACAO) VALUES (" +
           std::to_string(t.escritorio) + ", " + std::to_string(t.codigo) + ", " + std::to_string(t.pessoa) + ", " +
           t.valor + ", " + std::to_string(t.situacao) + ");\n" +
           "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, "
           "TIPOPESSOA) VALUES (" +
           std::to_string(t.escritorio) + ", " + std::to_string(recibo) + ", " + std::to_string(t.codigo) + ", 1, " +
           std::to_string(t.pessoa) + ", " + std::to_string(t.lado) + ");\n";
  }
  for (const BaixaFixture& b : baixas)
    sql +=
        "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL) "
        "VALUES (" +
        std::to_string(b.escritorio) + ", " + std::to_string(b.titulo) + ", " + std::to_string(b.codigo) + ", '" +
        b.data + "', " + b.nominal + ");\n";
  return sql;
}

// Titles of 1.700,00 (and one without a value), each alone on its receipt
// and settled in its own shape; receipts whose tenant charge is split over
// titles; office 2 holds titles of the same codes and receipts, with
// settlements of their own, earlier than office 1's.
TEST(SqlBaixaParcial, APartIsReadFromTheReceiptsTitlesAndTheSettlementsBeforeIt) {
  // Titles 8 to 21 share receipts in twos or threes, to test how a receipt's other titles count.
  // Office 2's titles 2 and 30 reuse office 1's codes, and title 30 reuses receipt code 160.
  TestDatabase db(rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Administradora Ipê"}}) +
                  rrtest::Pessoas({{101, "Bruno"}, {102, "Carla"}}) +
                  TitulosEBaixas({{1, 1, "1700.00"},
                                  {1, 2, "1700.00"},
                                  {1, 3, "1700.00"},
                                  {1, 4, "1700.00"},
                                  {1, 5, "1700.00"},
                                  {1, 6, "1700.00"},
                                  {1, 7, "NULL"},
                                  {1, 8, "400.00", 80},
                                  {1, 9, "400.00", 80},
                                  {1, 10, "800.00", 100},
                                  {1, 11, "800.00", 100, 4},
                                  {1, 12, "400.00", 120},
                                  {1, 13, "400.00", 120},
                                  {1, 14, "800.00", 140},
                                  {1, 15, "0.00", 140},
                                  {1, 16, "800.00", 160},
                                  {1, 17, "500.00", 160, 0, 102},
                                  {1, 18, "500.00", 160, 0, 101, 1},
                                  {1, 19, "800.00", 190},
                                  {1, 20, "400.00", 200},
                                  {1, 21, "400.00", 200},
                                  {2, 2, "100.00"},
                                  {2, 30, "500.00", 160}},
                                 {{1, 1, 1, "2026-06-05", "100.00"},
                                  {1, 1, 2, "2026-06-20", "1600.00"},
                                  {1, 2, 1, "2026-06-05", "1700.00"},
                                  {1, 3, 1, "2026-06-05", "NULL"},
                                  {1, 4, 1, "2026-06-05", "1800.00"},
                                  {1, 5, 1, "2026-06-05", "0.00"},
                                  {1, 5, 2, "2026-06-05", "1700.00"},
                                  {1, 6, 1, "2026-06-10", "500.00"},
                                  {1, 6, 2, "2026-06-01", "1700.00"},
                                  {1, 7, 1, "2026-06-05", "100.00"},
                                  {1, 8, 1, "2026-06-10", "400.00"},
                                  {1, 9, 1, "2026-06-10", "400.00"},
                                  {1, 10, 1, "2026-06-10", "800.00"},
                                  {1, 11, 1, "2026-06-10", "800.00"},
                                  {1, 12, 1, "2026-06-10", "400.00"},
                                  {1, 14, 1, "2026-06-10", "800.00"},
                                  {1, 16, 1, "2026-06-10", "800.00"},
                                  {1, 17, 1, "2026-06-01", "500.00"},
                                  {1, 18, 1, "2026-06-01", "500.00"},
                                  {1, 19, 1, "2026-06-05", "800.00"},
                                  {1, 19, 2, "2026-06-10", "-800.00"},
                                  {1, 19, 3, "2026-06-15", "800.00"},
                                  {1, 20, 1, "2026-06-10", "800.00"},
                                  {2, 2, 1, "2026-06-01", "50.00"},
                                  {2, 30, 1, "2026-06-01", "500.00"}}));
  // ExecutarSQL below runs through this session, which current makes the current one.
  data::TSession session(db.Path());
  data::TCurrentSession current(&session);
  // Each row is one of office 1's settlements joined to its title's receipt link;
  // SqlBaixaParcial("B", "RT") adds the third column, read below as 1 or 0.
  data::TDataSetPtr ds = data::ExecutarSQL(
      "SELECT B.CODIGOTITULO, B.CODIGOTITULOBAIXA, " + domain::SqlBaixaParcial("B", "RT") +
      " FROM TITULOSBAIXA B JOIN RECIBOTITULOS RT ON RT.CODIGOESCRIT = B.CODIGOESCRIT AND RT.CODIGOTITULO = "
      "B.CODIGOTITULO WHERE B.CODIGOESCRIT = 1 ORDER BY 1, 2");
  std::map<std::pair<int, int>, int> parcial;
  for (; !ds->Eof(); ds->Next())
    parcial[{ds->Fields(0)->AsInteger(), ds->Fields(1)->AsInteger()}] = ds->Fields(2)->AsInteger();
  data::DestruirSQL(ds);
  struct Caso {
    const char* forma;
    int titulo, baixa, esperado;
  };
  // esperado 1 means the expression marks the settlement as a part, and 0 means it does not.
  const Caso casos[] = {
      {"a first part below the title", 1, 1, 1},
      {"the rest after a part", 1, 2, 1},
      {"the whole title at once (another office's settlement of the same code is none of it)", 2, 1, 0},
      {"the whole title at once, stored without its nominal amount", 3, 1, 0},
      {"more than the whole title at once", 4, 1, 0},
      {"a settlement of nothing", 5, 1, 1},
      {"the whole title after a settlement of nothing on the same day", 5, 2, 0},
      {"a later payment whose code is lower, after the title was paid whole", 6, 1, 1},
      {"the whole title, paid first though coded second", 6, 2, 0},
      {"a title without a value", 7, 1, 0},
      {"one of two titles of the receipt, each paid whole on one day", 8, 1, 1},
      {"the other of them", 9, 1, 1},
      {"the whole receipt at once beside a cancelled twin, paid too", 10, 1, 0},
      {"one of two titles of the receipt, the other not paid", 12, 1, 1},
      {"the whole receipt at once beside a title of no value", 14, 1, 0},
      {"the whole receipt at once: another person's title and the same person's owner title are none of it", 16, 1,
       0},
      {"paid whole", 19, 1, 0},
      {"its reversal", 19, 2, 1},
      {"paid whole again after the reversal", 19, 3, 0},
      {"one title of two paid twice its value: an overpayment settles its own title only", 20, 1, 1},
  };
  // The extra parentheses keep the comma inside the braces from splitting EXPECT_EQ's arguments.
  // operator[] gives 0 for a pair the query did not return.
  for (const Caso& c : casos) EXPECT_EQ((parcial[{c.titulo, c.baixa}]), c.esperado) << c.forma;
}

// What a title's settlements settled, up to a day: never more than the
// title, so that an overpayment settles the title and no other.
TEST(SqlLiquidadoTitulo, SettlesUpToTheTitleNeverMore) {
  // Title 4's second settlement has no nominal amount and title 5 has no value; cases 4 and 5 show
  // what each still counts as settled.
  TestDatabase db(rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Administradora Ipê"}}) +
                  rrtest::Pessoas({{101, "Bruno"}}) +
                  TitulosEBaixas({{1, 1, "1700.00"},
                                  {1, 2, "1700.00"},
                                  {1, 3, "1700.00"},
                                  {1, 4, "1700.00"},
                                  {1, 5, "NULL"},
                                  {2, 1, "1700.00"}},
                                 {{1, 1, 1, "2026-06-05", "100.00"},
                                  {1, 1, 2, "2026-06-20", "1600.00"},
                                  {1, 2, 1, "2026-06-05", "1800.00"},
                                  {1, 3, 1, "2026-06-05", "100.00"},
                                  {1, 3, 2, "2026-06-20", "1700.00"},
                                  {1, 4, 1, "2026-06-05", "100.00"},
                                  {1, 4, 2, "2026-06-20", "NULL"},
                                  {1, 5, 1, "2026-06-05", "100.00"},
                                  {2, 1, 1, "2026-06-05", "1700.00"}}));
  data::TSession session(db.Path());
  data::TCurrentSession current(&session);
  // Two sums per title: one over settlements paid before 10 June, and one with an empty condition,
  // over all of them.
  data::TDataSetPtr ds = data::ExecutarSQL(
      "SELECT T.CODIGOTITULO, " + domain::SqlLiquidadoTitulo("T", "B", "B.DTPAGAMENTO < '2026-06-10'") + ", " +
      domain::SqlLiquidadoTitulo("T", "B", "") + " FROM TITULOS T WHERE T.CODIGOESCRIT = 1 ORDER BY 1");
  // Keyed by title code: first is the sum before the 10th, second the sum of all settlements.
  std::map<int, std::pair<double, double>> liquidado;
  for (; !ds->Eof(); ds->Next())
    liquidado[ds->Fields(0)->AsInteger()] = {ds->Fields(1)->AsFloat(), ds->Fields(2)->AsFloat()};
  data::DestruirSQL(ds);
  struct Caso {
    const char* forma;
    int titulo;
    double antes, tudo;
  };
  // Worked example: title 3 has 100 settled before the 10th, then 100 + 1700 = 1800 in all, capped
  // at the title's 1700. Title 5 has no value, so nothing caps its 100.
  const Caso casos[] = {
      {"a part, then the rest (another office's title of the same code is none of it)", 1, 100.00, 1700.00},
      {"more than the whole title at once", 2, 1700.00, 1700.00},
      {"a part, then more than the rest", 3, 100.00, 1700.00},
      {"a part, then the rest stored without its nominal amount", 4, 100.00, 1700.00},
      {"a title without a value: what was paid", 5, 100.00, 100.00},
  };
  // Each case is checked twice, so a failure message says which of the two sums broke.
  for (const Caso& c : casos) {
    EXPECT_DOUBLE_EQ(liquidado[c.titulo].first, c.antes) << c.forma << ", before the 10th";
    EXPECT_DOUBLE_EQ(liquidado[c.titulo].second, c.tudo) << c.forma << ", all of them";
  }
}

// ------------------------------------------------------------ one owner

// Office 1's properties, each a shape of owner links a real office has; the
// comment of each case names its shape. Office 2 reuses property code 60
// with an owner of its own; 70's second link is of another kind. 80 and 90
// are the edges of a link's end: 80's responsible owner's link ends on
// 31/08/2026 (flagged), 90's responsible owner is flagged without an end.
// Receipts of 80 in 08/2026 and 09/2026 judge the owners on their own month.
// 95 was sold twice in 2026, all three links responsible: Décio (103) until
// 31/03, then Carla (102) until 30/06, then Bruno (101), open; the lowest
// code among the links with an end would name Carla in February. 96's
// co-owner Edna (104, not responsible) leaves on 30/06; Fábio (105,
// responsible) stays.
const char* const kLinksProprietarios = R"(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 95);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 96);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 95, 103, 1, 1, 1, '2026-03-31');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 95, 102, 1, 1, 1, '2026-06-30');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 95, 101, 1, 1, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 96, 104, 1, 0, 1, '2026-06-30');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 96, 105, 1, 1, 0, NULL);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 10);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 20);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 30);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 40);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 50);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 60);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 70);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 80);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 90);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (2, 60);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 10, 102, 1, 1, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 10, 101, 1, 1, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 10, 100, 1, 0, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 20, 104, 1, 0, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 20, 103, 1, NULL, NULL, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 30, 101, 1, 1, 1, '2025-06-30');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 30, 105, 1, 0, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 40, 101, 1, 1, 0, '2025-06-30');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 40, 105, 1, 0, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 50, 103, 1, 0, 1, '2025-06-30');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 50, 102, 1, 0, 1, '2025-06-30');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (2, 60, 101, 1, 1, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 70, 105, 1, 0, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 70, 104, 2, 1, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 80, 101, 1, 1, 1, '2026-08-31');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 80, 105, 1, 0, 0, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 90, 101, 1, 1, 1, NULL);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA) VALUES (1, 90, 105, 1, 0, 0, NULL);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 1, 80, '2026-08-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 2, 80, '2026-09-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 3, 30, '2025-06-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 4, 30, '2025-07-01');
)";

// Runs SqlProprietarioUnico over kLinksProprietarios and reads which owner links survive it.
class SqlProprietarioUnicoTest : public ::testing::Test {
 protected:
  // db_ is declared first, so it exists before session_ opens its path.
  SqlProprietarioUnicoTest() : session_(db_.Path()), current_(&session_) {}

  // The owners the condition keeps for office 1's property, judged on the
  // date (d/m/yyyy; "" for today), in code order: one, or none ("").
  std::string Escolhidos(int imovel, const char* data, const String& selecao) {
    // An empty date judges on today; otherwise the d/m/yyyy text is converted with StrToDate.
    const reports::TDataVinculo dia =
        *data ? reports::TDataVinculo::Em(rtl::StrToDate(data)) : reports::TDataVinculo::Hoje();
    // The condition sits in the join, so for the property only the chosen link's row is left. The
    // property code is bound to :IMOVEL.
    return Linhas("SELECT P.CODIGOPESSOAFIN FROM IMOVEL I JOIN IMOVELPESSOA P ON P.CODIGOESCRIT = I.CODIGOESCRIT "
                  "AND P.CODIGOIMOVEL = I.CODIGOIMOVEL AND " +
                      reports::SqlProprietarioUnico("P", "I", dia, selecao) +
                      " WHERE I.CODIGOESCRIT = 1 AND I.CODIGOIMOVEL = :IMOVEL ORDER BY 1",
                  {imovel});
  }

  // The first column of each row, separated by blanks.
  static std::string Linhas(const String& sql, const data::TSqlValues& valores) {
    // The statement and its bound values come from the caller, and each row's first column is read
    // as text.
    data::TDataSetPtr ds = data::ExecutarSQL(sql, valores);
    std::string linhas;
    // Codes are joined with single blanks, and no row gives empty text.
    for (; !ds->Eof(); ds->Next()) linhas += (linhas.empty() ? "" : " ") + ds->Fields(0)->AsString();
    data::DestruirSQL(ds);
    return linhas;
  }

  TestDatabase db_{rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Administradora Ipê"}}) +
                   rrtest::Pessoas({{100, "Ana"}, {101, "Bruno"}, {102, "Carla"}, {103, "Décio"}, {104, "Edna"},
                                    {105, "Fábio"}}) +
                   kLinksProprietarios};
  data::TSession session_;
  data::TCurrentSession current_;
};

TEST_F(SqlProprietarioUnicoTest, OneOwnerAPropertyByItsLinksThenBySelection) {
  struct Caso {
    const char* forma;
    int imovel;
    const char* data;
    const char* selecao;
    const char* esperado;
  };
  // Worked example on property 95: on 01/05/2026 Décio's link has ended (31/03). Of Carla's link
  // (ending 30/06) and Bruno's open one, the one ending next, Carla's, is chosen.
  const Caso casos[] = {
      {"two responsible owners and a co-owner: the lower responsible code", 10, "", "", "101"},
      {"no responsible owner: the lowest active code (a null flag is not responsible)", 20, "", "", "103"},
      {"the responsible owner's link ended: the current owner", 30, "", "", "105"},
      {"ended by its date alone: the current owner", 40, "", "", "105"},
      {"every link ended: still one owner, never none", 50, "", "", "102"},
      {"another office's owner of the same code is not this property's", 60, "", "", ""},
      {"a link of another kind is no owner", 70, "", "", "105"},
      {"the selection names the second responsible owner", 10, "", "102", "102"},
      {"the selection names a co-owner without responsibility", 10, "", "99..100", "100"},
      {"the selection names several: the first of them by the same rule", 10, "", "100;102;101", "101"},
      {"the selection names no owner of the property", 10, "", "200..300", "101"},
      {"the selection names the former owner", 30, "", "101", "101"},
      // Judged on a date of the report's, not on the day it runs.
      {"before the responsible owner's link ended: the responsible owner", 80, "01/07/2026", "", "101"},
      {"a link is current on its last day", 80, "31/08/2026", "", "101"},
      {"the day after its end: the co-owner", 80, "01/09/2026", "", "105"},
      {"a flagged link on its last day is still current", 30, "30/06/2025", "", "101"},
      {"an end still to come, the link unflagged", 40, "01/06/2025", "", "101"},
      {"an unflagged link whose end has passed is not current", 40, "01/07/2025", "", "105"},
      {"a flagged link without an end is not current", 90, "01/01/2020", "", "105"},
      {"the selection still comes before the date", 80, "01/09/2026", "101", "101"},
      // Two sales in a year: each month goes to the link that ends next.
      {"before both sales: the first seller, whose link ends first", 95, "01/02/2026", "", "103"},
      {"the first seller's last day", 95, "31/03/2026", "", "103"},
      {"between the sales: the second seller", 95, "01/05/2026", "", "102"},
      {"after both sales: the open link", 95, "01/08/2026", "", "101"},
      {"judged today: the open link", 95, "", "", "101"},
      {"the selection still comes before the end", 95, "01/02/2026", "101", "101"},
      // The end comes before the flag: a leaving co-owner names the months
      // until he leaves.
      {"a leaving co-owner before the responsible owner who stays", 96, "01/05/2026", "", "104"},
      {"the co-owner gone: the responsible owner", 96, "01/07/2026", "", "105"},
  };
  // Each failure names the case's shape, since several cases share a property.
  for (const Caso& c : casos)
    EXPECT_EQ(Escolhidos(c.imovel, c.data, c.selecao), c.esperado) << c.forma;
}

// A date column of the row: each receipt names the owner of its own month,
// in one statement.
TEST_F(SqlProprietarioUnicoTest, EachRowIsJudgedOnItsOwnDate) {
  // TDataVinculo::Coluna judges each row on its own DTREFERENCIA. Property 80's August receipt
  // keeps 101, whose link ends on 31/08, and its September receipt keeps 105. Property 30's June
  // 2025 receipt keeps 101, and its July receipt keeps 105.
  EXPECT_EQ(Linhas("SELECT R.CODIGORECIBO || '-' || P.CODIGOPESSOAFIN FROM RECIBO R "
                   "JOIN IMOVELPESSOA P ON P.CODIGOESCRIT = R.CODIGOESCRIT AND P.CODIGOIMOVEL = R.CODIGOIMOVEL AND " +
                       reports::SqlProprietarioUnico("P", "R", reports::TDataVinculo::Coluna("R.DTREFERENCIA")) +
                       " WHERE R.CODIGOESCRIT = :E ORDER BY R.CODIGORECIBO",
                   {1}),
            "1-101 2-105 3-101 4-105");
  // The condition on its own, on the same rows: the links current in each
  // receipt's month.
  EXPECT_EQ(Linhas("SELECT R.CODIGORECIBO || '-' || P.CODIGOPESSOAFIN FROM RECIBO R "
                   "JOIN IMOVELPESSOA P ON P.CODIGOESCRIT = R.CODIGOESCRIT AND P.CODIGOIMOVEL = R.CODIGOIMOVEL AND " +
                       reports::SqlVinculoAtual("P", reports::TDataVinculo::Coluna("R.DTREFERENCIA")) +
                       " WHERE R.CODIGOESCRIT = :E ORDER BY R.CODIGORECIBO, P.CODIGOPESSOAFIN",
                   {1}),
            "1-101 1-105 2-105 3-101 3-105 4-105");
}

}  // namespace
