// PropertySheet end to end: the real plug-in and its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using nlohmann::json;

// Office 1 (no logo) has a phone among other contacts and its default
// address in Ribeirão Preto. Office 2 has a logo and no address.
// Property 10 has everything: building, areas, values, rooms (two bedrooms),
// infrastructure and seven photos whose sizes are 1 to 7 bytes. Property 20
// has only the construction-free minimum, an unknown condition code, "Outros"
// and one photo. Property 30 has an unknown negotiation code and no photo.
std::string Imoveis() {
  // Office 1's only address link is its default one, code 1 in Ribeirão Preto, which the visit
  // declaration prints as the office city. Property 10 points at address code 2 in Poços de
  // Caldas. Office 2 has no PESSOAENDERECO row, so it has no default address. Its logo text is
  // eight bytes long, the size the logo test expects. Each photo of property 10 has a distinct
  // length, so an image size identifies its SEQFOTO.
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Administradora Ipê"}}) +
         rrtest::EnderecoCompleto({1, "SP", "São Paulo", "Ribeirão Preto", "Jardim Açaí", "Rua", "das Flores"}) +
         rrtest::EnderecoCompleto({2, "MG", "Minas Gerais", "Poços de Caldas", "Centro", "Avenida", "João Pinheiro"}) +
         R"(
UPDATE ESCRITORIO SET LOGO = 'LOGOTIPO' WHERE CODIGOESCRIT = 2;
INSERT INTO PESSOACONTATO (CODIGOPESSOACONTATO, CODIGOPESSOAFIN, TIPOCONTATO, VALOR) VALUES (1, 1, 4, 'contato@sj.com.br');
INSERT INTO PESSOACONTATO (CODIGOPESSOACONTATO, CODIGOPESSOAFIN, TIPOCONTATO, VALOR) VALUES (2, 1, 3, '(16) 3333-4444');
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, PADRAO) VALUES (1, 1, 1);
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (1, 'Apartamento');
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (2, 'Salão Comercial');
INSERT INTO EMPREENDIMENTO (CODIGOESCRIT, CODIGOEMPREEND, NOMEEMPRE) VALUES (1, 1, 'Edifício Jacarandá');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOEMPREEND, CODIGOTPIMOVEL, CODIGOENDERECO, REF, TIPOCONSTRUCAO, ESTADODOIMOVEL, NEGOCIACAO)
  VALUES (1, 10, 1, 1, 2, 'AP-101', 0, 2, 2);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, REF, ESTADODOIMOVEL, NEGOCIACAO) VALUES (1, 20, 2, 'SL-02', 9, 3);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, REF, NEGOCIACAO) VALUES (1, 30, 2, 'SL-03', 7);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, REF, NEGOCIACAO) VALUES (2, 40, 1, 'LG-40', 1);
INSERT INTO IMOVELAREA (CODIGOESCRIT, CODIGOIMOVEL, TOTALMCONSTRUIDO, TOTALMQUADRADO, TOTALMUTIL) VALUES (1, 10, 98.50, 120.00, 85.25);
INSERT INTO IMOVELVALORES (CODIGOESCRIT, CODIGOIMOVEL, VLRLOCACAO, VLRVENDA) VALUES (1, 10, 1500.00, 350000.00);
INSERT INTO COMODOS (CODIGOCOMODOS, DSCOMODOS) VALUES (1, 'Quarto');
INSERT INTO COMODOS (CODIGOCOMODOS, DSCOMODOS) VALUES (2, 'Banheiro');
INSERT INTO COMODOS (CODIGOCOMODOS, DSCOMODOS) VALUES (3, 'Área de Serviço');
INSERT INTO IMOVELCOMODOS (CODIGOESCRIT, CODIGOIMOVEL, SEQCOMODO, CODIGOCOMODOS) VALUES (1, 10, 1, 1);
INSERT INTO IMOVELCOMODOS (CODIGOESCRIT, CODIGOIMOVEL, SEQCOMODO, CODIGOCOMODOS) VALUES (1, 10, 2, 2);
INSERT INTO IMOVELCOMODOS (CODIGOESCRIT, CODIGOIMOVEL, SEQCOMODO, CODIGOCOMODOS) VALUES (1, 10, 3, 1);
INSERT INTO IMOVELCOMODOS (CODIGOESCRIT, CODIGOIMOVEL, SEQCOMODO, CODIGOCOMODOS) VALUES (1, 10, 4, 3);
INSERT INTO TPINFRAESTRU (CODIGOTPINFRAEST, DSINFRAESTRU) VALUES (1, 'Piscina');
INSERT INTO TPINFRAESTRU (CODIGOTPINFRAEST, DSINFRAESTRU) VALUES (2, 'Vagas de garagem');
INSERT INTO IMOVELINFRAESTRU (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPINFRAEST, QUANTIDADE) VALUES (1, 10, 1, 1);
INSERT INTO IMOVELINFRAESTRU (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPINFRAEST, QUANTIDADE) VALUES (1, 10, 2, 3);
INSERT INTO IMOVELFOTO (CODIGOESCRIT, CODIGOIMOVEL, SEQFOTO, FOTOPEQUENA) VALUES (1, 10, 1, 'a');
INSERT INTO IMOVELFOTO (CODIGOESCRIT, CODIGOIMOVEL, SEQFOTO, FOTOPEQUENA) VALUES (1, 10, 2, 'bb');
INSERT INTO IMOVELFOTO (CODIGOESCRIT, CODIGOIMOVEL, SEQFOTO, FOTOPEQUENA) VALUES (1, 10, 3, 'ccc');
INSERT INTO IMOVELFOTO (CODIGOESCRIT, CODIGOIMOVEL, SEQFOTO, FOTOPEQUENA) VALUES (1, 10, 4, 'dddd');
INSERT INTO IMOVELFOTO (CODIGOESCRIT, CODIGOIMOVEL, SEQFOTO, FOTOPEQUENA) VALUES (1, 10, 5, 'eeeee');
INSERT INTO IMOVELFOTO (CODIGOESCRIT, CODIGOIMOVEL, SEQFOTO, FOTOPEQUENA) VALUES (1, 10, 6, 'ffffff');
INSERT INTO IMOVELFOTO (CODIGOESCRIT, CODIGOIMOVEL, SEQFOTO, FOTOPEQUENA) VALUES (1, 10, 7, 'ggggggg');
INSERT INTO IMOVELFOTO (CODIGOESCRIT, CODIGOIMOVEL, SEQFOTO, FOTOPEQUENA) VALUES (1, 20, 1, 'hhhhhhhh');
)";
}

// Each test runs the PropertySheet plug-in against a database seeded from Imoveis(). Tests that
// change that data call db_.Exec before their first Run.
class PropertySheetTest : public rrtest::DeliverableTest {
 protected:
  PropertySheetTest() : DeliverableTest("PropertySheet", Imoveis()) {}

  // Each test starts from office 1. ComExtras adds the test's own parameters, such as the property
  // selection or the print flags.
  static Params Base(Params extra = {}) {
    return rrtest::ComExtras({{"pCodigoEscrit", "1"}}, extra);
  }

  // The property block (section 8) of the sheet with that code.
  static json Bloco(const ReportRun& run, const std::string& codigo) {
    // Sheets are matched by the printed code, which is zero-padded to four digits, so property 10
    // is found as "0010". The first matching section is returned.
    for (const json& s : run.Sections(8))
      if (rrtest::Value(s, "pCodigo") == codigo) return s;
    // A missing sheet is a non-fatal failure. The empty object returned lets later Value checks
    // fail on their own instead of aborting the test.
    ADD_FAILURE() << "no sheet for " << codigo;
    return json::object();
  }

  // Picture size of each image changed before the first section printed on
  // that page with that number (the last change of each name wins); 0 is a
  // cleared image (recorded without bytes).
  static std::map<std::string, int> Imagens(const ReportRun& run, int page, int section) {
    // Objects are visited in document order, so a later change to the same image name overwrites
    // an earlier one in the map.
    std::map<std::string, int> imagens;
    for (const json& o : run.Document()["objects"])
      if (o["kind"] == "image" && o["page"] == page && o["section"] == section)
        imagens[o["name"].get<std::string>()] = o["bytes"].is_null() ? 0 : o["bytes"].get<int>();
    return imagens;
  }
};

// This run selects property 10 with values on. Section 9 is the header of an office without a
// logo, and it prints before the property block, section 8.
TEST_F(PropertySheetTest, FullSheetWritesEveryLineOfTheBlock) {
  const ReportRun run = Run(Base({{"pCodigoImovel", "10"}, {"pImprimirValor", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{9, 8}));

  const json cabecalho = run.Sections(9)[0];
  EXPECT_EQ(rrtest::Value(cabecalho, "pNomeEmpresa"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pTelefoneEmpresa"), "(16) 3333-4444");

  const json bloco = Bloco(run, "0010");
  // Worked examples from the seed data. Area 98.50 prints as "98,5" and 120.00 as "120", because
  // trailing zeros are dropped. Bedrooms at SEQCOMODO 1 and 3 are counted together as "2 Quarto",
  // and the rooms are not listed in insertion order. A facility with quantity 1 prints without a
  // count, while 3 garage spaces print as "3 Vagas". With the default module, the value shown is
  // the rent, 1500.00, not the sale price.
  const std::map<std::string, std::string> esperado = {
      {"pTipoImovel", "Apartamento"},
      {"pReferencia", "AP-101"},
      {"pEmpreendimento", "Empreendimento: Edifício Jacarandá"},
      {"pTipoConstrucao", "Tipo Construção: Alvenaria"},
      {"pEstadoImovel", "Estado Imóvel: Semi Novo"},
      {"pNegociacao", "Venda e Locação"},
      {"pTotalM2Construido", "98,5 m²"},
      {"pTotalM2", "120 m²"},
      {"pTotalAreaUtil", "85,25 m²"},
      {"pValorImovel", "Valor\r\nR$ 1.500,00"},
      {"pEndereco", "Avenida João Pinheiro Centro - Poços de Caldas/MG"},
      {"pComposicao", "1 Área de Serviço, 1 Banheiro, 2 Quarto"},
      {"pInfoAdicional", "Informações Adicionais: Piscina, 3 Vagas de garagem"},
  };
  // Each failure is labelled with the field name, so one run reports every wrong line.
  for (const auto& [nome, valor] : esperado) EXPECT_EQ(rrtest::Value(bloco, nome), valor) << nome;

  // The main photo is the first one; the description block is light grey.
  EXPECT_EQ(Imagens(run, 1, 8), (std::map<std::string, int>{{"logoFotoPrinc", 1}}));
  // Only objects that carry a colour are collected. A repeated name keeps its last colour.
  std::map<std::string, json> cores;
  for (const json& o : run.Document()["objects"])
    if (o.contains("color")) cores[o["name"].get<std::string>()] = o["color"];
  for (const char* nome : {"retDescrImovel1", "retDescrImovel2", "Etiqueta9", "Etiqueta10", "Etiqueta13", "Etiqueta14"})
    EXPECT_EQ(cores[nome], "#DCDCDC") << nome;
}

// The host module decides which stored value prints. Sales shows VLRVENDA and financial shows
// VLRLOCACAO. When pImprimirValor is "0", the field is empty whatever the module is.
TEST_F(PropertySheetTest, ValueFollowsTheHostModule) {
  struct Caso {
    engine::TnPerModulo modulo;
    std::string imprimirValor;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {engine::TnPerModulo::pmVendas, "1", "Valor\r\nR$ 350.000,00"},
      {engine::TnPerModulo::pmFinanceiro, "1", "Valor\r\nR$ 1.500,00"},
      {engine::TnPerModulo::pmLocacao, "0", ""},
  };
  for (const Caso& c : casos) {
    // The second Run argument edits the host options before the run, and only the module is
    // changed here.
    const ReportRun run = Run(Base({{"pCodigoImovel", "10"}, {"pImprimirValor", c.imprimirValor}}),
                              [&](host::RunOptions& o) { o.module = c.modulo; });
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(rrtest::Value(Bloco(run, "0010"), "pValorImovel"), c.esperado) << c.esperado;
  }
}

// "10; 20..30" combines a single code, a space after the separator and an inclusive range, so
// codes 10, 20 and 30 are selected. Each sheet gets its own page, starting again with header 9.
TEST_F(PropertySheetTest, EachSheetShowsOnlyItsOwnDataWithAPageEndBetweenSheets) {
  // Property 20 has no value row: its value prints as 0,00.
  const ReportRun run = Run(Base({{"pCodigoImovel", "10; 20..30"}, {"pImprimirValor", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbersByPage(),
            (std::vector<std::vector<int>>{{9, 8}, {9, 8}, {9, 8}}));

  // The database gives the properties in the order they were written, so
  // the bare sheet follows the full one.
  ASSERT_EQ(run.Values(8, "pCodigo"), (std::vector<std::string>{"0010", "0020", "0030"}));
  // Absent data leaves these fields unset, rather than set to an empty string. That is why Has is
  // checked instead of Value.
  const json salao = Bloco(run, "0020");
  for (const char* vazio : {"pEmpreendimento", "pTipoConstrucao", "pTotalM2Construido", "pTotalM2", "pTotalAreaUtil",
                            "pComposicao"})
    EXPECT_FALSE(rrtest::Has(salao, vazio)) << vazio;
  // The unknown condition code 9 keeps the label with an empty text. NEGOCIACAO 3 prints "Outros",
  // a missing value row prints 0,00, and having no address leaves a single space.
  EXPECT_EQ(rrtest::Value(salao, "pEstadoImovel"), "Estado Imóvel: ");
  EXPECT_EQ(rrtest::Value(salao, "pNegociacao"), "Outros");
  EXPECT_EQ(rrtest::Value(salao, "pValorImovel"), "Valor\r\nR$ 0,00");
  EXPECT_EQ(rrtest::Value(salao, "pInfoAdicional"), "Informações Adicionais: ");
  EXPECT_EQ(rrtest::Value(salao, "pEndereco"), " ");

  // The unknown negotiation code 7, with no condition stored, leaves both fields unset.
  const json outro = Bloco(run, "0030");
  EXPECT_FALSE(rrtest::Has(outro, "pNegociacao"));
  EXPECT_FALSE(rrtest::Has(outro, "pEstadoImovel"));
}

// A property without a type still gets its sheet, with no type text (not
// the previous sheet's).
TEST_F(PropertySheetTest, APropertyWithoutATypeGetsItsSheet) {
  // The type is cleared only on property 30, so property 20 keeps "Salão Comercial" and shows that
  // the blank type is not carried over from the previous sheet.
  db_.Exec("UPDATE IMOVEL SET CODIGOTPIMOVEL = NULL WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 30;");
  const ReportRun run = Run(Base({{"pCodigoImovel", "20..30"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  ASSERT_EQ(run.Values(8, "pCodigo"), (std::vector<std::string>{"0020", "0030"}));
  // The type is blank for 0030 while its reference still prints. The sheet is produced with an
  // empty type and is not skipped.
  EXPECT_EQ(run.Values(8, "pTipoImovel"), (std::vector<std::string>{"Salão Comercial", ""}));
  EXPECT_EQ(run.Values(8, "pReferencia"), (std::vector<std::string>{"SL-02", "SL-03"}));
}

// Photo 1 is the main photo on the sheet itself. The photo page, section 11, takes the next five
// photos in SEQFOTO order, and a property with no photo gets no photo page.
TEST_F(PropertySheetTest, PhotoPageShowsUpToFiveFurtherPhotos) {
  const ReportRun run = Run(Base({{"pCodigoImovel", "10;20;30"}, {"pImprimirFotos", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();

  // Page of each property's photo page.
  std::map<std::string, int> paginaFotos;
  // The code is mapped to its page, because Imagens filters by page and section. Only 0010 and
  // 0020 have photos, so exactly two photo pages are expected.
  for (const json& f : run.Sections(11)) paginaFotos[rrtest::Value(f, "pCodigo")] = rrtest::Page(f);
  ASSERT_EQ(run.Sections(11).size(), 2u);

  // Photos 2 to 6 of property 10; the seventh is not shown.
  EXPECT_EQ(Imagens(run, paginaFotos["0010"], 11),
            (std::map<std::string, int>{
                {"logoFoto1", 2}, {"logoFoto2", 3}, {"logoFoto3", 4}, {"logoFoto4", 5}, {"logoFoto5", 6}}));
  // Property 20 has only its main photo: the page prints with five empty
  // images.
  EXPECT_EQ(Imagens(run, paginaFotos["0020"], 11),
            (std::map<std::string, int>{
                {"logoFoto1", 0}, {"logoFoto2", 0}, {"logoFoto3", 0}, {"logoFoto4", 0}, {"logoFoto5", 0}}));
  // Property 30 has no IMOVELFOTO row and therefore no section 11.
  EXPECT_EQ(paginaFotos.count("0030"), 0u);
}

// Asking for the visit declaration appends sections 17 and 12 to 16 after the single sheet, in the
// exact order listed.
TEST_F(PropertySheetTest, VisitDeclarationFollowsTheSheet) {
  const ReportRun run = Run(Base({{"pCodigoImovel", "20"}, {"pImprimirDeclVisita", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{9, 8, 17, 12, 12, 13, 12, 12, 12, 14, 12, 12, 15, 16}));
  // The declaration text is indented by sixteen spaces.
  EXPECT_EQ(rrtest::Value(run.Sections(14)[0], "pMsgDeclaracaoVisitaImovel"),
            std::string(16, ' ') +
                "Declaro para os devidos fins que nesta data visitei o presente imóvel para o fim de compra, venda ou "
                "permuta.");
  // The city comes from office 1's default address link.
  EXPECT_EQ(rrtest::Value(run.Sections(15)[0], "pNomeCidadeEmpresa"), "Ribeirão Preto");
}

// No pCodigoImovel is given, so every property of office 2 is printed, which here is only property
// 40. Because the office has a logo, header 10 replaces header 9.
TEST_F(PropertySheetTest, OfficeWithLogoPrintsTheLogoHeaderWithoutNameOrCity) {
  const ReportRun run = Run({{"pCodigoEscrit", "2"}, {"pImprimirDeclVisita", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  ASSERT_EQ(run.Sections(10).size(), 1u);
  EXPECT_TRUE(run.Sections(9).empty());
  EXPECT_EQ(Imagens(run, 1, 10), (std::map<std::string, int>{{"logoEmpresa", 8}}));
  // HasFinal checks that the office name and phone are never set in the run, on any section.
  EXPECT_FALSE(run.HasFinal("pNomeEmpresa"));
  EXPECT_FALSE(run.HasFinal("pTelefoneEmpresa"));
  // The office has no default address: the city line stays blank.
  EXPECT_FALSE(rrtest::Has(run.Sections(15)[0], "pNomeCidadeEmpresa"));
  // NEGOCIACAO 1 prints as "Locação".
  EXPECT_EQ(rrtest::Value(Bloco(run, "0040"), "pNegociacao"), "Locação");
}

// A code that matches no property, or an office with no properties, still succeeds, but prints no
// section at all.
TEST_F(PropertySheetTest, NoSelectedPropertyPrintsNothing) {
  for (const Params& p : {Base({{"pCodigoImovel", "99"}}), Params{{"pCodigoEscrit", "3"}}}) {
    const ReportRun run = Run(p);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_TRUE(run.AllSections().empty());
  }
}

// Every case must fail with an EnParam error before any section prints. A missing office code is
// read as an empty string, and text around a number is refused as a non-integer. An item that is
// neither a code nor a range makes the whole selection invalid.
TEST_F(PropertySheetTest, BadParametersFailBeforePrinting) {
  struct Caso {
    Params params;
    std::string classe;
    std::string mensagem;
  };
  const std::vector<Caso> casos = {
      {{}, "EnParam", "'' não é um valor inteiro válido"},
      {{{"pCodigoEscrit", "1 OR 1=1"}}, "EnParam", "'1 OR 1=1' não é um valor inteiro válido"},
      {{{"pCodigoEscrit", "1"}, {"pCodigoImovel", "10;x"}},
       "EnParam",
       "Seleção inválida: '10;x'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'."},
  };
  for (const Caso& c : casos) {
    const ReportRun run = Run(c.params);
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, c.classe, c.mensagem));
  }
}

}  // namespace
