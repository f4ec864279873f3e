// The run, sort table and filters the six contract listings share: once on
// the family class itself, and once through each real plug-in.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "contract_listings_fixture.h"
#include "data/sql.h"
#include "engine/report.h"
#include "reports/contract_listings.h"

using namespace listagens;

namespace {

// ------------------------------------------------------------ the family class

// A member reduced to the family's run: its statement is given, each row
// prints section 8.
class TSonda : public reports::TContractListing {
 public:
  // Keeps the statement that AbrirConsulta opens; the family handed to the base decides the sort
  // table and the kind of total.
  TSonda(engine::TnrwReport* report, reports::TFamiliaListagem familia, std::string sql)
      : TContractListing(report, familia), sql_(std::move(sql)) {}

  rtl::String Versao() override { return "[versao: 0.0.0.0]"; }

  using TContractListing::AbrirDados;
  using TContractListing::FDados;
  using TContractListing::LerOrdenacao;
  using TContractListing::OrdenarDados;
  // Counts AbrirConsulta calls, so a test can show the statement was never opened when reading the
  // sort option failed first.
  int consultas = 0;

 protected:
  // Counts the call before opening, so the count also covers an open that throws.
  void AbrirConsulta() override {
    ++consultas;
    AbrirDados(sql_, nullptr);
  }
  // One section 8 per row; with the two rows of kTodasAsChaves a full run prints 8, 8 and then a
  // closing 9.
  void ImprimirLinha() override { Report()->RepPrintSection(8); }

 private:
  std::string sql_;
};

// Short key lists, with DTBAIXA as option 7's key and a count as total.
constexpr reports::TFamiliaListagem kCurtas{reports::TChavesOrdem::Curtas, "DTBAIXA",
                                            reports::TTotalListagem::Contagem};
// Long key lists, which append property and contract codes to the short key; with no date column,
// option 7 is refused.
constexpr reports::TFamiliaListagem kLongas{reports::TChavesOrdem::Longas, nullptr,
                                            reports::TTotalListagem::Contagem};
// Same short lists as kCurtas, but option 7 sorts on DTCONTRATOINI and the total sums; progress
// then comes at other points of the run.
constexpr reports::TFamiliaListagem kSomas{reports::TChavesOrdem::Curtas, "DTCONTRATOINI",
                                           reports::TTotalListagem::Somas};

// Every key column the sort table names, for two rows.
constexpr const char* kTodasAsChaves =
    "SELECT P.CODIGOPESSOAFIN AS CODIGOPROP, P.NOME AS NOMEPROP, 1 AS CODIGOINQ, 'b' AS NOMEINQ,"
    " 1 AS CODIGOIMOVEL, 'c' AS ENDERECO, 1 AS CODIGOCONTRATO, 1 AS CODIGOCONTRATOLOCACAO,"
    " CURRENT_DATE AS DTBAIXA, CURRENT_DATE AS DTCONTRATOINI"
    " FROM PESSOAFINANCEIRO P WHERE P.CODIGOPESSOAFIN IN (20, 21)";

// One database for the whole suite; session, current session and report are rebuilt for each test,
// because gtest makes a new fixture object per test.
class ContractListingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { db_ = std::make_unique<TestDatabase>(Base()); }
  static void TearDownTestSuite() { db_.reset(); }

  void SetUp() override {
    session_ = std::make_unique<data::TSession>(db_->Path());
    current_ = std::make_unique<data::TCurrentSession>(session_.get());
    // Every test starts with office 1 set; pOrdenar is set by each case.
    report_.GetParams()->SetValues("pCodigoEscrit", "1");
  }
  // The current session is released before the session it points at.
  void TearDown() override {
    current_.reset();
    session_.reset();
  }

  static inline std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<data::TSession> session_;
  std::unique_ptr<data::TCurrentSession> current_;
  engine::TnrwReport report_;
};

// The key lists are compared as exact text, so trailing ';' on some options and not on others is
// part of the sort table. A padded " 4 " still selects 4, and a blank or all-space option leaves
// the data set unindexed.
TEST_F(ContractListingTest, SortOptionsSetTheirKeyListsExactlyAsWritten) {
  struct Caso {
    reports::TFamiliaListagem familia;
    const char* opcao;
    const char* indice;  // "" keeps the query order
  };
  // Example: kLongas option 1 is kCurtas option 1's CODIGOPROP followed by
  // CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO.
  const Caso casos[] = {
      {kCurtas, "1", "CODIGOPROP"},
      {kCurtas, "2", "NOMEPROP;CODIGOPROP;"},
      {kCurtas, "3", "CODIGOINQ"},
      {kCurtas, " 4 ", "NOMEINQ;CODIGOINQ;"},
      {kCurtas, "5", "CODIGOIMOVEL"},
      {kCurtas, "6", "ENDERECO;CODIGOIMOVEL;"},
      {kCurtas, "7", "DTBAIXA"},
      {kSomas, "7", "DTCONTRATOINI"},
      {kLongas, "1", "CODIGOPROP;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO"},
      {kLongas, "2", "NOMEPROP;CODIGOPROP;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO"},
      {kLongas, "3", "CODIGOINQ;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO"},
      {kLongas, "4", "NOMEINQ;CODIGOINQ;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO"},
      {kLongas, "5", "CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO"},
      {kLongas, "6", "ENDERECO;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO;"},
      {kCurtas, "", ""},
      {kCurtas, "   ", ""},
  };
  // A new probe per case, so no option read earlier carries over. The order is read option, open,
  // then sort, because OrdenarDados applies the option that LerOrdenacao stored to the open data
  // set.
  for (const Caso& c : casos) {
    report_.GetParams()->SetValues("pOrdenar", c.opcao);
    TSonda sonda(&report_, c.familia, kTodasAsChaves);
    sonda.LerOrdenacao();
    sonda.AbrirDados(kTodasAsChaves, nullptr);
    sonda.OrdenarDados();
    // The applied key list is read back from the client data set; a data set of another type fails
    // this case.
    auto* dados = dynamic_cast<data::TnClientDataSet*>(sonda.FDados.get());
    ASSERT_NE(dados, nullptr);
    EXPECT_EQ(dados->GetIndexFieldNames(), c.indice) << "pOrdenar '" << c.opcao << "'";
  }
  // An option the family does not offer is refused by name.
  for (const auto& [familia, opcao] : std::vector<std::pair<reports::TFamiliaListagem, const char*>>{
           {kLongas, "7"}, {kCurtas, "0"}, {kCurtas, "8"}, {kCurtas, "-1"}}) {
    // Options outside the family's range, including 0, negatives and 7 for kLongas, must throw
    // EnParam naming pOrdenar; ADD_FAILURE lets the loop go on after an accepted one.
    report_.GetParams()->SetValues("pOrdenar", opcao);
    TSonda sonda(&report_, familia, kTodasAsChaves);
    try {
      sonda.LerOrdenacao();
      ADD_FAILURE() << "pOrdenar '" << opcao << "' accepted";
    } catch (const engine::EnParam& e) {
      EXPECT_EQ(e.ParamName(), "pOrdenar");
    }
  }
}

// "1;" is not a number. ImprimirInterno must fail while reading the option, before any statement
// is opened, data set kept or section printed.
TEST_F(ContractListingTest, SortOptionThatIsNotANumberFailsBeforeTheQuery) {
  report_.GetParams()->SetValues("pOrdenar", "1;");
  TSonda sonda(&report_, kCurtas, kTodasAsChaves);
  try {
    sonda.ImprimirInterno();
    FAIL() << "no error";
  } catch (const engine::EnParam& e) {
    EXPECT_EQ(e.ParamName(), "pOrdenar");
  }
  EXPECT_EQ(sonda.consultas, 0);
  EXPECT_EQ(sonda.FDados, nullptr);
  EXPECT_TRUE(report_.PrintedSections().empty());
}

// The hook records how many sections had printed at each progress report. With two rows the
// counting family reports at 0 and 1, and the summing family reports at 1 and 2. Either way the
// result is released after the run.
TEST_F(ContractListingTest, RunReleasesTheResultAndReportsProgressPerTotalKind) {
  struct Caso {
    reports::TFamiliaListagem familia;
    // Sections printed when each progress report came.
    std::vector<size_t> secoes;
  };
  const Caso casos[] = {{kCurtas, {0, 1}}, {kSomas, {1, 2}}};
  for (const Caso& c : casos) {
    // A report of its own per case, so printed sections and the progress hook do not build up
    // across cases.
    engine::TnrwReport report;
    report.GetParams()->SetValues("pCodigoEscrit", "1");
    std::vector<size_t> secoes;
    report.SetProgressHook([&](int, int) { secoes.push_back(report.PrintedSections().size()); });
    TSonda sonda(&report, c.familia, kTodasAsChaves);
    sonda.ImprimirInterno();
    EXPECT_EQ(secoes, c.secoes);
    EXPECT_EQ(sonda.FDados, nullptr);
    ASSERT_EQ(report.PrintedSections().size(), 3u);
    // Two lines and one closing section 9.
    EXPECT_EQ(report.PrintedSections().back().section, 9);
  }
}

// ------------------------------------------------------------ the six plug-ins

// One contract that every listing's window takes in, and one terminated
// contract for EndedLeases; window January 2026, tenant 21.
std::string ContratoEmTodas() {
  // Each date of contract 12's version lies between 10/01 and 20/01/2026, inside every member's
  // January window.
  return Base() + Contrato(12, 102, 21) +
         Versao(12, 1, {{"DTCONTRATOINI", "'2026-01-10'"}, {"DTCONTRATOFIM", "'2026-01-20'"},
                        {"DTVIGFIM", "'2026-01-20'"}, {"DTREAJUST", "'2026-01-10'"},
                        {"DTPROXREAJUST", "'2026-01-10'"}}) +
         Contrato(13, 102, 21, 1, "'2026-01-15'") + Versao(13, 1, {});
}

// EndedLeases' window has no pCodigoEscrit parameter; Run hands the office to every member as a
// run variable.
struct Membro {
  const char* nome;
  rrtest::Params janela;  // parameters that take the month in
  rrtest::Params vazia;   // parameters that take nothing in
};

// Names the member in test output instead of dumping its bytes.
void PrintTo(const Membro& m, std::ostream* os) { *os << m.nome; }

// LapsedLeases takes a single date. 31/01/2026 takes the contract in, and 31/12/2025 takes
// nothing.
const Membro kMembros[] = {
    {"RevisedLeases",
     {{"pCodigoEscrit", "1"}, {"pDataVencimento", "01/01/2026"}, {"pDataVencimentoFinal", "31/01/2026"}},
     {{"pDataVencimento", "01/02/2026"}, {"pDataVencimentoFinal", "28/02/2026"}}},
    {"LeasesDueRevision",
     {{"pCodigoEscrit", "1"}, {"pDataReajusteInicial", "01/01/2026"}, {"pDataReajusteFinal", "31/01/2026"}},
     {{"pDataReajusteInicial", "01/02/2026"}, {"pDataReajusteFinal", "28/02/2026"}}},
    {"ExpiringLeases",
     {{"pCodigoEscrit", "1"}, {"pDataVencimento", "01/01/2026"}, {"pDataVencimentoFinal", "31/01/2026"}},
     {{"pDataVencimento", "01/02/2026"}, {"pDataVencimentoFinal", "28/02/2026"}}},
    {"LapsedLeases", {{"pCodigoEscrit", "1"}, {"pDataVencimento", "31/01/2026"}}, {{"pDataVencimento", "31/12/2025"}}},
    {"NewLeases", {{"pCodigoEscrit", "1"}, {"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/01/2026"}},
     {{"pDataInicial", "01/02/2026"}, {"pDataFinal", "28/02/2026"}}},
    {"EndedLeases", {{"pDataInicial", "01/01/2026"}, {"pDataFinal", "31/01/2026"}},
     {{"pDataInicial", "01/02/2026"}, {"pDataFinal", "28/02/2026"}}},
};

class ContractListingPluginTest : public ::testing::TestWithParam<Membro> {
 protected:
  static void SetUpTestSuite() { db_ = std::make_unique<TestDatabase>(ContratoEmTodas()); }
  static void TearDownTestSuite() { db_.reset(); }

  // The empty-window test passes its own dates as extra. It relies on extra's keys replacing the
  // window's.
  static rrtest::ReportRun Run(const rrtest::Params& extra) {
    const Membro& m = GetParam();
    return rrtest::RunDeliverable(m.nome, db_->Path(), Com(m.janela, extra),
                                  [](host::RunOptions& o) { o.vars.emplace_back("pCodigoEscrit", "1"); });
  }

  static inline std::unique_ptr<TestDatabase> db_;
};

TEST_P(ContractListingPluginTest, BlankFiltersAddNoConditionAndFilledOnesDo) {
  const auto sem = Run({{"pCodigoImovel", "   "}, {"pCodigoInquilino", " "}, {"pCodigoProprietario", "  "}});
  ASSERT_TRUE(sem.Ok()) << sem.ErrorMessage();
  EXPECT_EQ(sem.SectionNumbers(), (std::vector<int>{1, 8, 9}));
  EXPECT_EQ(rrtest::Value(sem.Sections(1).at(0), "pNomeEmpresa"), "Imobiliária Exemplo");

  const auto outro = Run({{"pCodigoInquilino", "20;22"}});
  ASSERT_TRUE(outro.Ok()) << outro.ErrorMessage();
  EXPECT_TRUE(outro.AllSections().empty());
}

// With no rows there is no section, no progress report and no final company name. Even so, an
// invalid sort option must still end the run with status 1.
TEST_P(ContractListingPluginTest, EmptyResultPrintsNothingYetABadSortOptionIsRefused) {
  const auto run = Run(Com(GetParam().vazia, {{"pOrdenar", "2"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.AllSections().empty());
  EXPECT_EQ(run.ProgressCalls(), 0);
  EXPECT_FALSE(run.HasFinal("pNomeEmpresa"));

  // An empty listing must not pass a typing error off as success.
  const auto recusado = Run(Com(GetParam().vazia, {{"pOrdenar", "x"}}));
  EXPECT_EQ(recusado.ExitStatus(), 1);
  EXPECT_EQ(recusado.ErrorClass(), "EnParam");
  EXPECT_EQ(recusado.ErrorParam(), "pOrdenar");
  EXPECT_TRUE(recusado.AllSections().empty());
}

// Words between codes fall outside the selection grammar, and the run fails before printing.
TEST_P(ContractListingPluginTest, SelectionTextOutsideTheGrammarFails) {
  const auto run = Run({{"pCodigoImovel", "102 ou 103"}});
  EXPECT_EQ(run.ExitStatus(), 1);
  EXPECT_EQ(run.ErrorMessage(),
            "Seleção inválida: '102 ou 103'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'.");
  EXPECT_TRUE(run.AllSections().empty());
}

TEST_P(ContractListingPluginTest, SortOptionThatIsNotANumberFailsBeforeAnyRow) {
  const auto run = Run({{"pOrdenar", "dois"}});
  EXPECT_EQ(run.ErrorClass(), "EnParam");
  EXPECT_EQ(run.ErrorParam(), "pOrdenar");
  // rfind from position 0 returning 0 checks that the message starts with this text.
  EXPECT_EQ(run.ErrorMessage().rfind("Opção inválida: 'dois'. Informe 1 (Código do proprietário), ", 0), 0u);
  EXPECT_TRUE(run.AllSections().empty());
}

// The member's run over its own database: the suite's contracts and `script`.
rrtest::ReportRun RunSobre(const Membro& m, const std::string& script, const rrtest::Params& extra = {}) {
  // A private database per call, so the script never changes the suite's shared one; it lives only
  // for this call.
  const TestDatabase db(ContratoEmTodas() + script + "\n");
  return rrtest::RunDeliverable(m.nome, db.Path(), Com(m.janela, extra),
                                [](host::RunOptions& o) { o.vars.emplace_back("pCodigoEscrit", "1"); });
}

// The owner names of the printed lines.
std::vector<std::string> Donos(const rrtest::ReportRun& run) {
  std::vector<std::string> out;
  for (const std::string& texto : Coluna(run, "pProprietario")) {
    // Example: "12 - Carla Dona (*)" becomes "Carla Dona (*)", is then cut at the mark and trimmed
    // to "Carla Dona". Without a mark, find yields npos and the whole name stays.
    std::string dono = texto.substr(texto.find(" - ") + 3);
    dono = dono.substr(0, dono.find("(*)"));  // the owner mark of any form
    dono.erase(dono.find_last_not_of(' ') + 1);
    out.push_back(dono);
  }
  return out;
}

// Property 102's responsible owner Carla, whose link ends on 31/12/2099
// (flagged or not), with Ana as a non-responsible co-owner: an end still to
// come is no end, so every listing names Carla, once.
TEST_P(ContractListingPluginTest, AnOwnerWhoseLinkEndsLaterIsStillTheOwner) {
  // The end date alone, then the same date with the flag set.
  const char* const baixas[] = {"DTBAIXA = '2099-12-31'", "BAIXA = 1, DTBAIXA = '2099-12-31'"};
  for (const char* baixa : baixas) {
    SCOPED_TRACE(baixa);
    // Carla (12) gets the future end; Ana (10) joins property 102 as a co-owner who is not
    // responsible.
    const auto run = RunSobre(
        GetParam(), std::string("UPDATE IMOVELPESSOA SET ") + baixa +
                        " WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 102 AND CODIGOPESSOAFIN = 12;\n"
                        "INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, "
                        "RESPONSAVEL) VALUES (1, 102, 10, 1, 0);");
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // Exactly one line, so neither Ana nor a second Carla line appears.
    EXPECT_EQ(Donos(run), (std::vector<std::string>{"Carla Dona"}));
  }
}

// Property 102 without a responsible owner, Carla (12) and Décio (13)
// co-owning it: selecting Décio lists the contract under him in every
// listing; without a selection the one owner is Carla.
TEST_P(ContractListingPluginTest, ASelectedOwnerOfAPropertyWithoutAResponsibleOneKeepsTheContract) {
  // Every link of property 102 becomes non-responsible, and Décio (13) is added as a co-owner.
  const std::string coproprietarios =
      "UPDATE IMOVELPESSOA SET RESPONSAVEL = 0 WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 102;\n"
      "INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) "
      "VALUES (1, 102, 13, 1, 0);";
  const struct {
    const char* selecao;
    std::vector<std::string> donos;
  } casos[] = {{"13", {"Décio Herdeiro"}}, {"", {"Carla Dona"}}, {"12;13", {"Carla Dona"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.selecao);
    const auto run = RunSobre(GetParam(), coproprietarios, {{"pCodigoProprietario", c.selecao}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Donos(run), c.donos);
  }
}

// Each instance is named after its member, so failures show the plug-in's name.
INSTANTIATE_TEST_SUITE_P(Membros, ContractListingPluginTest, ::testing::ValuesIn(kMembros),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
