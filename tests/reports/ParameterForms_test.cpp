// Every deliverable's parameter form, as its layout declares it: each typed
// parameter given a bad value of its kind is refused by name before anything
// prints, and the form's own defaults run on the demo database.
//
// The table is the plug-in folder itself: every deliverable found there, and
// each parameter its layout declares with a kind (a date, a number, an option
// list, or a lookup of codes, which takes a selection). A new deliverable or
// parameter joins by its layout alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "engine/layout.h"
#include "report_run.h"
#include "testdb.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;

enum class Tipo { Data, Numero, Opcao, Selecao };

struct Parametro {
  std::string nome;
  Tipo tipo;
  std::vector<std::string> valores;  // an option list's values, in order
  bool obrigatorio;
};

std::vector<std::string> Entregaveis() {
  std::vector<std::string> nomes;
  for (const host::DeliverableInfo& d : host::ListDeliverables(rrtest::PluginDir(), nullptr)) nomes.push_back(d.name);
  return nomes;
}

// The host-wide values the real host always carries: the logged-in office.
void Host(host::RunOptions& o) { o.vars = {{"pCodigoEscrit", "1"}, {"gCodigoEscrit", "1"}}; }

ReportRun Executar(const std::string& entregavel, const std::string& banco, const Params& params) {
  return rrtest::RunDeliverable(entregavel, banco, params, Host);
}

// The layout's parameters that have a kind; free texts are left out. A
// parameter is required when the layout or the configured form says so.
std::vector<Parametro> ParametrosTipados(const std::string& entregavel, const std::string& banco) {
  const engine::TnrwLayout layout = engine::TnrwLayout::LoadFromFile(rrtest::PluginDir() + "/" + entregavel + ".json");
  const nlohmann::json formulario = Executar(entregavel, banco, {}).Document()["form"];
  std::vector<Parametro> out;
  for (const engine::TnrwLayoutParam& p : layout.params) {
    const bool exigido =
        p.required || (formulario.contains(p.name) && formulario[p.name].value("required", false));
    Parametro par{p.name, Tipo::Opcao, {}, exigido};
    if (!p.options.empty()) {
      for (const std::string& o : p.options) par.valores.push_back(o.substr(o.rfind('=') + 1));
    } else if (p.type == engine::TnParamType::Date) {
      par.tipo = Tipo::Data;
    } else if (p.type == engine::TnParamType::Integer || p.type == engine::TnParamType::Float) {
      par.tipo = Tipo::Numero;
    } else if (p.lookup) {
      par.tipo = Tipo::Selecao;
    } else {
      continue;
    }
    out.push_back(par);
  }
  return out;
}

// A value of the parameter's kind that the report accepts: the first option;
// for dates, a year of the demo data, the first date of the form opening it.
std::string Aceito(const Parametro& p, bool primeiraData) {
  switch (p.tipo) {
    case Tipo::Data: return primeiraData ? "01/01/2026" : "01/12/2026";
    case Tipo::Numero: return "1";
    case Tipo::Opcao: return p.valores.front();
    case Tipo::Selecao: return "1";
  }
  return "";
}

// What a user must type before the form runs: a value for each required
// parameter, all others left as the form has them.
Params Obrigatorios(const std::vector<Parametro>& parametros, const std::string& exceto = "") {
  Params out;
  bool primeiraData = true;
  for (const Parametro& p : parametros) {
    const bool data = p.tipo == Tipo::Data;
    if (p.obrigatorio && p.nome != exceto) out.emplace_back(p.nome, Aceito(p, primeiraData));
    if (data) primeiraData = false;
  }
  return out;
}

// Bad values of each kind: a day that does not exist, a code with a typing
// error, an option outside the list and a text that is none.
std::vector<std::string> Recusados(const Parametro& p) {
  switch (p.tipo) {
    case Tipo::Data: return {"31/02/2026", "x"};
    case Tipo::Numero: return {"1x"};
    case Tipo::Opcao: return {"99", "x"};
    case Tipo::Selecao: return {"1x"};
  }
  return {};
}

class ParameterForm : public testing::TestWithParam<std::string> {};

TEST_P(ParameterForm, RefusesEveryBadParameterByNameBeforePrinting) {
  const std::string entregavel = GetParam();
  TestDatabase db;
  const std::vector<Parametro> parametros = ParametrosTipados(entregavel, db.Path());
  for (const Parametro& p : parametros)
    for (const std::string& valor : Recusados(p)) {
      Params params = Obrigatorios(parametros, p.nome);
      params.emplace_back(p.nome, valor);
      const ReportRun run = Executar(entregavel, db.Path(), params);
      const std::string caso = entregavel + " " + p.nome + "=" + valor + ": " + run.ErrorMessage();
      EXPECT_EQ(run.ExitStatus(), 1) << caso;
      EXPECT_EQ(run.ErrorClass(), "EnParam") << caso;
      EXPECT_EQ(run.ErrorParam(), p.nome) << caso;
      EXPECT_TRUE(run.AllSections().empty()) << caso;
    }
}

// Dates at their edges. A required date left blank: a report that needs it
// refuses it by name before printing (one that reads blank as an open bound
// runs). Every date on the calendar's last day: the report runs, or refuses
// what it was given by its own rules; date arithmetic never fails on it.
TEST_P(ParameterForm, EdgeDatesRunOrAreRefusedByName) {
  const std::string entregavel = GetParam();
  TestDatabase db;
  const std::vector<Parametro> parametros = ParametrosTipados(entregavel, db.Path());
  Params ultimoDia;
  for (const Parametro& p : parametros) {
    if (p.tipo != Tipo::Data) continue;
    ultimoDia.emplace_back(p.nome, "31/12/9999");
    if (!p.obrigatorio) continue;
    for (const char* branco : {"", " "}) {
      Params params = Obrigatorios(parametros, p.nome);
      params.emplace_back(p.nome, branco);
      const ReportRun run = Executar(entregavel, db.Path(), params);
      if (run.Ok()) continue;
      const std::string caso = entregavel + " " + p.nome + "='" + branco + "': " + run.ErrorMessage();
      EXPECT_EQ(run.ExitStatus(), 1) << caso;
      EXPECT_EQ(run.ErrorClass(), "EnParam") << caso;
      EXPECT_EQ(run.ErrorParam(), p.nome) << caso;
      EXPECT_TRUE(run.AllSections().empty()) << caso;
    }
  }
  if (ultimoDia.empty()) return;
  const ReportRun run = Executar(entregavel, db.Path(), rrtest::ComExtras(Obrigatorios(parametros), ultimoDia));
  for (const char* classe : {"ERangeError", "EConvertError"})
    EXPECT_NE(run.ErrorClass(), classe) << entregavel << " 31/12/9999: " << run.ErrorMessage();
}

// Every date at the calendar's far ends, one at a time: the report runs as
// it does with the form's usual dates (an error of the data, such as an
// office left unconfigured, stays that error), or refuses the range by name
// (a far bound reverses the range it belongs to), never anonymously.
TEST_P(ParameterForm, FarDatesRunOrAreRefusedByName) {
  const std::string entregavel = GetParam();
  TestDatabase db;
  const std::vector<Parametro> parametros = ParametrosTipados(entregavel, db.Path());
  std::vector<std::string> datas;
  for (const Parametro& p : parametros)
    if (p.tipo == Tipo::Data) datas.push_back(p.nome);
  const ReportRun usual = Executar(entregavel, db.Path(), Obrigatorios(parametros));
  for (const std::string& nome : datas)
    for (const char* data : {"01/01/0001", "31/12/9999"}) {
      const ReportRun run =
          Executar(entregavel, db.Path(), rrtest::ComExtras(Obrigatorios(parametros), {{nome, data}}));
      if (run.Ok()) continue;
      if (!usual.Ok() && run.ErrorClass() == usual.ErrorClass() && run.ErrorMessage() == usual.ErrorMessage())
        continue;
      const std::string caso = entregavel + " " + nome + "=" + data + ": " + run.ErrorClass() + " " + run.ErrorMessage();
      EXPECT_EQ(run.ErrorClass(), "EnParam") << caso;
      EXPECT_NE(std::find(datas.begin(), datas.end(), run.ErrorParam()), datas.end()) << caso;
      EXPECT_TRUE(run.AllSections().empty()) << caso;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, ParameterForm, testing::ValuesIn(Entregaveis()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The demo database at its smallest scale, made once for every run.
TEST(ParameterFormDefaults, RunOnTheDemoDatabase) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("rr-form-defaults-" + std::to_string(::getpid()) + ".fdb"))
                               .string();
  std::filesystem::remove(path);
  demo::CreateDemoDatabase(path, 1);
  const std::vector<std::string> entregaveis = Entregaveis();
  ASSERT_FALSE(entregaveis.empty());
  for (const std::string& entregavel : entregaveis) {
    const ReportRun run = Executar(entregavel, path, Obrigatorios(ParametrosTipados(entregavel, path)));
    EXPECT_EQ(run.ExitStatus(), 0) << entregavel << ": " << run.ErrorClass() << " " << run.ErrorParam() << " "
                                   << run.ErrorMessage();
  }
  std::filesystem::remove(path);
}

}  // namespace

namespace {

// A range reversed by a far bound is refused on the range's final parameter,
// with the report's own message.
TEST(ReversedRange, IsRefusedOnItsFinalParameter) {
  const std::string invertida = "A competência inicial não pode ser maior que a competência final.";
  struct Caso {
    std::string entregavel;
    Params params;
    std::string parametro;
    std::string mensagem;
  };
  const Caso casos[] = {
      {"ActivitySummary", {{"pCompetFinal", "01/01/0001"}}, "pCompetFinal", invertida},
      {"PartySummary", {{"pCompetFinal", "01/01/0001"}}, "pCompetFinal", invertida},
      {"PropertyTaxAudit", {{"pCompetFinal", "01/01/0001"}}, "pCompetFinal", invertida},
      {"PlannedPostings", {{"pCompetFinal", "01/01/0001"}}, "pCompetFinal", invertida},
      {"FloatingChargeAudit", {{"pCompetFinal", "01/01/0001"}}, "pCompetFinal", invertida},
      {"ChargeVoucherList", {{"pCompetInicial", "31/12/9999"}}, "pCompetFinal", invertida},
      {"TerminationReceipt",
       {{"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "01/01/0001"}},
       "pCompetFinal",
       invertida},
      {"OutletSlipList", {{"pCompetFinal", "01/01/0001"}}, "pCompetFinal", invertida},
      {"OwnerTenantForecastList", {{"pCompetInicial", "31/12/9999"}}, "pCompetFinal", invertida},
      {"ChargeForecastList", {{"pCompetFinal", "01/01/0001"}}, "pCompetFinal", invertida},
      {"TenantVoucherList", {{"pCompetFinal", "01/01/0001"}}, "pCompetFinal", invertida},
      {"LeaseRanking", {{"pCompetenciaFinal", "01/01/0001"}}, "pCompetenciaFinal",
       "O intervalo do período selecionado é diferente de 12 meses"},
      {"LeaseRanking", {{"pCompetenciaInicial", "31/12/9999"}}, "pCompetenciaFinal",
       "O intervalo do período selecionado é diferente de 12 meses"},
      {"RentsDue",
       {{"pCompInicial", "01/01/2026"}, {"pCompFinal", "01/01/0001"}},
       "pCompFinal",
       "A data de competência final não pode ser menor que a data de competência inicial."},
  };
  TestDatabase db;
  for (const Caso& c : casos) {
    const Params params = rrtest::ComExtras(Obrigatorios(ParametrosTipados(c.entregavel, db.Path())), c.params);
    const ReportRun run = Executar(c.entregavel, db.Path(), params);
    const std::string caso = c.entregavel + ": " + run.ErrorClass() + " " + run.ErrorParam() + " " + run.ErrorMessage();
    EXPECT_EQ(run.ExitStatus(), 1) << caso;
    EXPECT_EQ(run.ErrorClass(), "EnParam") << caso;
    EXPECT_EQ(run.ErrorParam(), c.parametro) << caso;
    EXPECT_EQ(run.ErrorMessage(), c.mensagem) << caso;
    EXPECT_TRUE(run.AllSections().empty()) << caso;
  }
}

}  // namespace
