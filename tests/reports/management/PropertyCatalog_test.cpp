// PropertyCatalog end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1: 10 and 11 (written off) in development 1 (10 with its
// structure), 12 and 13 without one; 13 has negotiation code 7.
// Office 2: 20 in its own development 1, named like office 1's; 24 without.
std::string Imoveis() {
  // The third field given for each office is its registration number, which the header prints as
  // pInscricaoEmpresa.
  return rrtest::Escritorios(
             {{1, "Imobiliária São João", "11222333000144"}, {2, "Administradora Ipê", "55666777000188"}}) +
         R"(
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (1, 'Apartamento');
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (2, 'Casa');
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (3, 'Sala Comercial');
INSERT INTO EMPREENDIMENTO (CODIGOESCRIT, CODIGOEMPREEND, NOMEEMPRE) VALUES (1, 1, 'Edifício Jacarandá');
INSERT INTO EMPREENDIMENTO (CODIGOESCRIT, CODIGOEMPREEND, NOMEEMPRE) VALUES (2, 1, 'Edifício Jacarandá');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOEMPREEND, CODIGOTPIMOVEL, COMPLEMENTO, NEGOCIACAO, BAIXADO)
  VALUES (1, 10, 1, 1, 'Apto 31', 1, 0);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOEMPREEND, CODIGOTPIMOVEL, COMPLEMENTO, NEGOCIACAO, BAIXADO)
  VALUES (1, 11, 1, 1, 'Apto 32', 1, 1);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOEMPREEND, CODIGOTPIMOVEL, COMPLEMENTO, NEGOCIACAO, BAIXADO)
  VALUES (1, 12, NULL, 2, 'Fundos', 0, 0);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOEMPREEND, CODIGOTPIMOVEL, COMPLEMENTO, NEGOCIACAO, BAIXADO)
  VALUES (1, 13, NULL, 3, NULL, 7, 0);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOEMPREEND, CODIGOTPIMOVEL, COMPLEMENTO, NEGOCIACAO, BAIXADO)
  VALUES (2, 20, 1, 2, NULL, 2, 0);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOEMPREEND, CODIGOTPIMOVEL, COMPLEMENTO, NEGOCIACAO, BAIXADO)
  VALUES (2, 24, NULL, 1, NULL, 3, 0);
INSERT INTO EMPREENDIMENTOESTRUTURA (CODIGOESCRIT, CODIGOEMPREEND, CODIGOIMOVEL, DESCRESTRUTURA)
  VALUES (1, 1, 10, 'Bloco A - 3º andar');
)";
}

// Every TEST_F here runs the PropertyCatalog deliverable on a database built from Imoveis(). Tests
// can add rows through db_ before calling Run.
class PropertyCatalogTest : public rrtest::DeliverableTest {
 protected:
  PropertyCatalogTest() : DeliverableTest("PropertyCatalog", Imoveis()) {}

  // The count lines (sections 11 and 12) as "caption=count", in print order.
  static Strings Contagens(const ReportRun& run) {
    Strings out;
    // Walks all sections across pages in print order. Section 11 holds a caption or the overall
    // count, and section 12 holds one counted value.
    for (const auto& s : run.AllSections()) {
      // A section without a "section" key reads as 0 and is skipped.
      const int n = s.value("section", 0);
      if (n == 11 || n == 12)
        out.push_back(rrtest::Value(s, "pTotalizacao") + "=" + rrtest::Value(s, "pQuantTotalizacao"));
    }
    return out;
  }
};

TEST_F(PropertyCatalogTest, EachOfficeOnItsOwnPagesWithItsOwnCounts) {
  // pQuebraEmpresa 1 gives each office its own page, with its own header and counts. pOrdenar 0
  // groups the properties by development.
  ReportRun run = Run({{"pOrdenar", "0"}, {"pQuebraEmpresa", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.108.0]");
  // Office 1's page has four property lines (9) and office 2's page has two. Office 2's page also
  // ends its lines with a section 10 before the counts.
  EXPECT_EQ(run.SectionNumbersByPage(),
            (std::vector<std::vector<int>>{{1, 8, 9, 9, 9, 9, 11, 11, 12, 11, 12, 12, 12, 11, 12, 12, 12},
                                           {1, 8, 9, 9, 10, 11, 11, 12, 11, 12, 12, 11, 12, 12}}));

  const auto cabecalhos = run.Sections(1);
  EXPECT_EQ(rrtest::Value(cabecalhos[0], "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalhos[0], "pInscricaoEmpresa"), "11222333000144");
  EXPECT_EQ(rrtest::Value(cabecalhos[1], "pNomeEmpresa"), "Administradora Ipê");
  EXPECT_EQ(rrtest::Value(cabecalhos[1], "pInscricaoEmpresa"), "55666777000188");

  // Properties without a development first (nulls sort first).
  EXPECT_EQ(run.Values(9, "R2"), (Strings{"0012", "0013", "0010", "0011", "0024", "0020"}));
  EXPECT_EQ(run.Values(9, "R1"), (Strings{"", "", "0001 - Edifício Jacarandá", "0001 - Edifício Jacarandá", "",
                                          "0001 - Edifício Jacarandá"}));
  // Negotiation codes print as text: 0 as Venda, 1 as Locação, 2 as Venda e Locação, 3 as Outros.
  // Code 7 prints as empty text.
  EXPECT_EQ(run.Values(9, "R6"), (Strings{"Venda", "", "Locação", "Locação", "Outros", "Venda e Locação"}));
  // BAIXADO 1 shows as Baixado, and 0 as Ativo.
  EXPECT_EQ(run.Values(9, "R7"), (Strings{"Ativo", "Ativo", "Ativo", "Baixado", "Ativo", "Ativo"}));
  const auto dez = run.Sections(9)[2];
  EXPECT_EQ(rrtest::Value(dez, "R3"), "Bloco A - 3º andar");
  EXPECT_EQ(rrtest::Value(dez, "R4"), "Apto 31");
  EXPECT_EQ(rrtest::Value(dez, "R5"), "0001 - Apartamento");
  std::vector<int> faixas;
  for (const auto& s : run.Sections(9)) faixas.push_back(rrtest::Stripe(s));
  // The stripe alternates line by line, starting at 0.
  EXPECT_EQ(faixas, (std::vector<int>{0, 1, 0, 1, 0, 1}));

  // Counts in order of first appearance; negotiation code 7 counts under
  // an empty name.
  EXPECT_EQ(Contagens(run), (Strings{"Nº de Imóveis=4", "Empreendimentos=", "0001 - Edifício Jacarandá=2",
                                     "Tipos de Imóveis=", "0002 - Casa=1", "0003 - Sala Comercial=1",
                                     "0001 - Apartamento=2", "Tipos de Negociação=", "Venda=1", "=1", "Locação=2",
                                     // office 2
                                     "Nº de Imóveis=2", "Empreendimentos=", "0001 - Edifício Jacarandá=1",
                                     "Tipos de Imóveis=", "0001 - Apartamento=1", "0002 - Casa=1",
                                     "Tipos de Negociação=", "Outros=1", "Venda e Locação=1"}));
}

TEST_F(PropertyCatalogTest, OneListingCountsTheSameDevelopmentOfTwoOfficesApart) {
  // Without an office break, all six properties share one page and one set of counts.
  ReportRun run = Run({{"pOrdenar", "0"}, {"pQuebraEmpresa", "0"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Pages(), 1);
  EXPECT_EQ(run.SectionNumbers(),
            (std::vector<int>{1, 8, 9, 9, 9, 9, 9, 9, 10, 11, 11, 12, 12, 11, 12, 12, 12, 11, 12, 12, 12, 12, 12}));
  EXPECT_EQ(Contagens(run)[0], "Nº de Imóveis=6");
  // Development 1 of office 1 and development 1 of office 2 share a name but are counted on
  // separate lines, 2 and 1.
  EXPECT_EQ((Strings{Contagens(run)[2], Contagens(run)[3]}),
            (Strings{"0001 - Edifício Jacarandá=2", "0001 - Edifício Jacarandá=1"}));
}

TEST_F(PropertyCatalogTest, TheHeaderShowsTheOfficeOnlyForOneOfficeOrAnOfficeBreak) {
  struct Case {
    const char* escritorios;
    engine::TnPerModulo modulo;
    std::string nome;
    std::string inscricao;
  };
  // A range, a list or an empty office selection shows the module's name and no registration
  // number. Only a single office, "2" here, shows that office's name and number.
  const Case cases[] = {
      {"1..2", engine::TnPerModulo::pmLocacao, "Locação", ""},
      {"1;2", engine::TnPerModulo::pmVendas, "Vendas", ""},
      {"", engine::TnPerModulo::pmFinanceiro, "Financeiro", ""},
      {"2", engine::TnPerModulo::pmLocacao, "Administradora Ipê", "55666777000188"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escritorios);
    // The second argument edits the host run options. Here it sets the module whose name the
    // header falls back to.
    ReportRun run =
        Run({{"pOrdenar", "1"}, {"pCodigoEscrit", c.escritorios}}, [&](host::RunOptions& o) { o.module = c.modulo; });
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const auto cabecalho = run.Sections(1).at(0);
    EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), c.nome);
    EXPECT_EQ(rrtest::Value(cabecalho, "pInscricaoEmpresa"), c.inscricao);
  }
}

TEST_F(PropertyCatalogTest, SortOptionsAndSelections) {
  struct Case {
    Params params;
    Strings imoveis;
  };
  // Sort 1 orders by type code, then by office: 10, 11, 24 (type 1) come first. Sort 2 orders by
  // negotiation code: 12 (0) first, 13 (7) last. " 2 " shows that surrounding spaces are accepted.
  const Case cases[] = {
      {{{"pOrdenar", "0"}}, {"0012", "0013", "0024", "0010", "0011", "0020"}},
      {{{"pOrdenar", "1"}}, {"0010", "0011", "0024", "0012", "0020", "0013"}},
      {{{"pOrdenar", " 2 "}}, {"0012", "0010", "0011", "0020", "0024", "0013"}},
      {{{"pOrdenar", "1"}, {"pStatusImoveis", "0"}}, {"0010", "0024", "0012", "0020", "0013"}},
      {{{"pOrdenar", "1"}, {"pStatusImoveis", "1"}}, {"0011"}},
      {{{"pOrdenar", "1"}, {"pStatusImoveis", "2"}, {"pCodigoTPImovel", "2;3"}}, {"0012", "0020", "0013"}},
      {{{"pOrdenar", "1"}, {"pCodigoEmpreend", "1"}, {"pCodigoEscrit", "2"}}, {"0020"}},
      {{{"pOrdenar", "0"}, {"pCodigoImovel", "11..20"}}, {"0012", "0013", "0011", "0020"}},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(c.params);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "R2"), c.imoveis) << c.params.back().first << "=" << c.params.back().second;
  }
}

// A long scattered selection keeps exactly the properties it names, in the
// offices asked for: codes of another office's property or of no property
// select nothing.
TEST_F(PropertyCatalogTest, ALongScatteredSelectionKeepsExactlyItsProperties) {
  std::string selecao = "12; 20; 10";
  // Adds 1500 odd codes, 1001 to 3999. None of them is a property, so only 12, 20 and 10 can
  // match.
  for (int c = 1001; c < 1001 + 2 * 1500; c += 2) selecao += ";" + std::to_string(c);
  struct Case {
    std::string escritorio;
    Strings imoveis;
  };
  // An empty office selection means every office, which is why 20 from office 2 appears only in
  // the first and last cases.
  const Case cases[] = {{"", {"0012", "0010", "0020"}}, {"1", {"0012", "0010"}}, {"2", {"0020"}}};
  for (const Case& c : cases) {
    ReportRun run = Run({{"pOrdenar", "0"}, {"pCodigoEscrit", c.escritorio}, {"pCodigoImovel", selecao}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "R2"), c.imoveis) << "office " << c.escritorio;
  }
}

// A property without a type is listed and counted: no type text, counted
// under an empty name.
TEST_F(PropertyCatalogTest, APropertyWithoutATypeIsListedAndCounted) {
  // Inserts property 14 with a NULL type.
  db_.Exec(
      "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, COMPLEMENTO, NEGOCIACAO, BAIXADO)\n"
      "  VALUES (1, 14, NULL, 'Galpão', 1, 0);\n");
  ReportRun run = Run({{"pOrdenar", "1"}, {"pCodigoEscrit", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Under sort 1 the property without a type comes first and prints an empty R5.
  EXPECT_EQ(run.Values(9, "R2"), (Strings{"0014", "0010", "0011", "0012", "0013"}));
  EXPECT_EQ(run.Values(9, "R5"),
            (Strings{"", "0001 - Apartamento", "0001 - Apartamento", "0002 - Casa", "0003 - Sala Comercial"}));
  const Strings contagens = Contagens(run);
  ASSERT_GE(contagens.size(), 8u);
  EXPECT_EQ(contagens[0], "Nº de Imóveis=5");
  // Counts 3 to 7 are the type block. The untyped property counts as "=1" before the named types.
  EXPECT_EQ((Strings(contagens.begin() + 3, contagens.begin() + 8)),
            (Strings{"Tipos de Imóveis=", "=1", "0001 - Apartamento=2", "0002 - Casa=1", "0003 - Sala Comercial=1"}));
}

TEST_F(PropertyCatalogTest, AnUnknownSortOptionIsRefusedBeforeTheQuery) {
  // "" and "3" are refused as well as non-numbers, because only 0, 1 and 2 are valid. Each case
  // stops with exit status 1, names pOrdenar and prints nothing.
  for (const char* ordenar : {"", "3", "x", "0, 1", "1x"}) {
    ReportRun run = Run({{"pOrdenar", ordenar}});
    EXPECT_EQ(run.ExitStatus(), 1) << ordenar;
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), "pOrdenar");
    EXPECT_EQ(run.ErrorMessage(),
              "Ordenação inválida: informe 0 (Empreendimento), 1 (Tipo de Imóvel) ou 2 (Tipo de Negociação).");
    EXPECT_TRUE(run.AllSections().empty());
  }
}

TEST_F(PropertyCatalogTest, EveryPageStartsWithTheColumnHeaderAndNothingPrintsWithoutRows) {
  // Page header 4 lines, column header 2: three property lines a page.
  rrtest::PageHeightLayout curto("PropertyCatalog", 9);
  // The layout is swapped for one only 9 lines tall. Six property lines plus the counts then need
  // at least four pages.
  ReportRun run = Run({{"pOrdenar", "0"}}, [&](host::RunOptions& o) { o.layoutFile = curto.Path(); });
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const auto paginas = run.SectionNumbersByPage();
  ASSERT_GE(paginas.size(), 4u);
  for (const auto& pagina : paginas)
    EXPECT_EQ((std::vector<int>(pagina.begin(), pagina.begin() + 2)), (std::vector<int>{1, 8}));
  // The column header (section 8) appears exactly once per page.
  EXPECT_EQ(run.Sections(8).size(), paginas.size());

  // Code 99 matches no property, so nothing prints, not even the page header.
  ReportRun vazio = Run({{"pOrdenar", "0"}, {"pCodigoImovel", "99"}});
  ASSERT_TRUE(vazio.Ok()) << vazio.ErrorMessage();
  EXPECT_TRUE(vazio.AllSections().empty());
}

}  // namespace
