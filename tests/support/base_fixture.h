// The base most report tests start from: the rows every fixture needs before
// its own (offices, people, banks, an address), and a test class that gives
// each test a fresh database and runs one deliverable on it.
//
//   class PayoutListTest : public rrtest::DeliverableTest {
//    protected:
//     PayoutListTest() : DeliverableTest("PayoutList", Fixture()) {}
//   };
//   std::string Fixture() {
//     return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
//            rrtest::Pessoas({{101, "Bruno Ávila"}}) + "INSERT INTO RECIBO ...;\n";
//   }
//
// The builders return script text for TestDatabase: one INSERT a line, each
// ended by ';'. Names are written as SQL literals (a quote is doubled).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report_run.h"
#include "testdb.h"

namespace rrtest {

// An office: a person whose code is the office's, and its ESCRITORIO row.
struct Escritorio {
  // cnpj is INSCFEDERAL, taken as a company's (TIPOINSCFEDERAL 2); "" leaves
  // both null.
  Escritorio(int codigo, std::string nome, std::string cnpj = {})
      : codigo(codigo), nome(std::move(nome)), cnpj(std::move(cnpj)) {}
  int codigo;
  std::string nome;
  std::string cnpj;
};

// Every office's person, then every ESCRITORIO row (the office refers to its
// person), in the order given.
std::string Escritorios(std::initializer_list<Escritorio> escritorios);

// People by code and name (PESSOAFINANCEIRO without a tax number), in order.
std::string Pessoas(std::initializer_list<std::pair<int, std::string>> pessoas);

// Banks by code and name, in order.
std::string Bancos(std::initializer_list<std::pair<int, std::string>> bancos);

// An event of the catalogue with its signs for the tenant and the owner
// (INQUILINO, PROPRIETARIO) and its place in the classification tree: tipo 1
// a group, 0 an event; an empty classificacao leaves CLASSIFICACAO null.
struct EventoClassificado {
  int codigo;
  std::string descricao;
  int inquilino;
  int proprietario;
  int tipo;
  std::string classificacao;
};

// EVENTO rows of the events, in the order given.
std::string EventosClassificados(std::initializer_list<EventoClassificado> eventos);

// The catalogue the income and expense summaries start from, in this order:
// group 1 "Receitas de locação", 10 "Aluguel" (1.01, both sides +1), 11 "Taxa
// de administração" (1.02, owner -1), group 2 "Despesas".
std::string CatalogoReceitasDespesas();

// A complete address with its state, city, district, street kind and street.
// codigo is the code of the address and of each of its parts; tipoLogradouro
// is "Rua", "Avenida" ...; an empty complemento leaves it null.
struct Endereco {
  Endereco(int codigo, std::string uf, std::string estado, std::string municipio, std::string bairro,
           std::string tipoLogradouro, std::string logradouro, std::string complemento = {})
      : codigo(codigo), uf(std::move(uf)), estado(std::move(estado)), municipio(std::move(municipio)),
        bairro(std::move(bairro)), tipoLogradouro(std::move(tipoLogradouro)), logradouro(std::move(logradouro)),
        complemento(std::move(complemento)) {}
  int codigo;
  std::string uf;
  std::string estado;
  std::string municipio;
  std::string bairro;
  std::string tipoLogradouro;
  std::string logradouro;
  std::string complemento;
};

// ESTADO, MUNICIPIO, BAIRRO, TIPOLOGRADORO, LOGRADORO and ENDERECO rows of
// the address, parts first. Every part is new: a second address in the same
// state or city needs rows of its own.
std::string EnderecoCompleto(const Endereco& e);

// Success when the run failed before printing anything: exit status 1, the
// error's class and its exact message, and no section. Use it as
// EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EConvertError", "...")); a
// failure shows what the run did instead.
inline ::testing::AssertionResult FalhouAntesDeImprimir(const ReportRun& run, const std::string& classe,
                                                        const std::string& mensagem) {
  if (run.ExitStatus() == 1 && run.ErrorClass() == classe && run.ErrorMessage() == mensagem &&
      run.AllSections().empty())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "exit status " << run.ExitStatus() << ", " << run.ErrorClass() << ": \""
                                       << run.ErrorMessage() << "\", " << run.AllSections().size()
                                       << " sections printed; expected exit status 1, " << classe << ": \""
                                       << mensagem << "\", none printed";
}

// A suite in which every test gets a database of its own made from one
// fixture script, and runs one deliverable of this build on it. The fixture
// runs in the constructor (see TestDatabase for how a bad one fails).
class DeliverableTest : public ::testing::Test {
 protected:
  DeliverableTest(std::string deliverable, std::string_view fixtureSql)
      : deliverable_(std::move(deliverable)), db_(fixtureSql) {}

  // RunDeliverable on this test's database.
  ReportRun Run(const Params& params = {}, const std::function<void(host::RunOptions&)>& tweak = {}) const {
    return RunDeliverable(deliverable_, db_.Path(), params, tweak);
  }

  // What `linhas` reads from the runs over each period (its first and last
  // day, d/m/yyyy), before and after the database takes `mudanca`: every
  // period must print the same. Returns what was read before the change.
  std::vector<std::vector<std::string>> EsperarMesmoPorPeriodo(
      const std::vector<std::pair<std::string, std::string>>& periodos,
      const std::function<std::vector<std::string>(const std::string& inicio, const std::string& fim)>& linhas,
      const std::string& mudanca) {
    std::vector<std::vector<std::string>> antes;
    for (const auto& [inicio, fim] : periodos) antes.push_back(linhas(inicio, fim));
    db_.Exec(mudanca);
    for (size_t i = 0; i < periodos.size(); ++i) {
      SCOPED_TRACE(periodos[i].first + " a " + periodos[i].second);
      EXPECT_EQ(linhas(periodos[i].first, periodos[i].second), antes[i]);
    }
    return antes;
  }

  const std::string deliverable_;
  TestDatabase db_;
};

}  // namespace rrtest
