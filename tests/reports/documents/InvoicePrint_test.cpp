// InvoicePrint end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;

// Office 1 issues series "1" numbers 5, 6, 7 and series "A" number 6; office
// 2 also has a number 6. Invoice 6/1 goes to a company with an address and
// both ISS taxes; 7/1 has no taxes; 5/1 has five items.
std::string Notas() {
  return rrtest::Escritorios({{1, "Imobiliária São João", "11222333000181"}, {2, "Administradora Ipê"}}) +
         rrtest::EnderecoCompleto({50, "SP", "São Paulo", "Ribeirão Preto", "Jardim Paulistano", "Rua",
                                   "das Acácias", "Bloco B"}) +
         R"(
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL) VALUES (10, 'Condomínio Edifício Açaí', 2, '12345678000195');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL) VALUES (11, 'José Antônio Conceição', 1, '52998224725');
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, COMPLEMENTO) VALUES (10, 50, '1200', 'Sala 3');
INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, PREFIXODCTO, PERIODO, OBSERVACAO, CODIGOPESSOAFIN, CODIGOENDERECO, EMAILCLIENTE, FONECLIENTE, VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO)
  VALUES (1, 1, '1', 5, '2026-01-20', 'NFS-', 'Janeiro/2026', NULL, 11, NULL, NULL, NULL, 1500.00, 0, 1500.00);
INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, PREFIXODCTO, PERIODO, OBSERVACAO, CODIGOPESSOAFIN, CODIGOENDERECO, EMAILCLIENTE, FONECLIENTE, VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO)
  VALUES (1, 2, '1', 6, '2026-02-05', 'NFS-', 'Fevereiro/2026', 'Serviço prestado à administração', 10, 50, 'síndico@acai.com.br', '(16) 3333-4444', 1234.56, 43.21, 1191.35);
INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, PREFIXODCTO, CODIGOPESSOAFIN, VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO)
  VALUES (1, 3, '1', 7, '2026-02-27', NULL, 11, 80.00, 0, 80.00);
INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, CODIGOPESSOAFIN, VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO)
  VALUES (1, 4, 'A', 6, '2026-03-02', 11, 10.00, 0, 10.00);
INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, CODIGOPESSOAFIN, VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO)
  VALUES (2, 1, '1', 6, '2026-02-10', 11, 20.00, 0, 20.00);
INSERT INTO NOTAFISCALITEM (CODIGOESCRIT, CODIGONOTAFISCAL, SEQ, DESCRICAO, VALORUNITARIO, VALOR) VALUES (1, 1, 1, 'Item 1', 300, 300);
INSERT INTO NOTAFISCALITEM (CODIGOESCRIT, CODIGONOTAFISCAL, SEQ, DESCRICAO, VALORUNITARIO, VALOR) VALUES (1, 1, 2, 'Item 2', 300, 300);
INSERT INTO NOTAFISCALITEM (CODIGOESCRIT, CODIGONOTAFISCAL, SEQ, DESCRICAO, VALORUNITARIO, VALOR) VALUES (1, 1, 3, 'Item 3', 300, 300);
INSERT INTO NOTAFISCALITEM (CODIGOESCRIT, CODIGONOTAFISCAL, SEQ, DESCRICAO, VALORUNITARIO, VALOR) VALUES (1, 1, 4, 'Item 4', 300, 300);
INSERT INTO NOTAFISCALITEM (CODIGOESCRIT, CODIGONOTAFISCAL, SEQ, DESCRICAO, VALORUNITARIO, VALOR) VALUES (1, 1, 5, 'Item 5', 300, 300);
INSERT INTO NOTAFISCALITEM (CODIGOESCRIT, CODIGONOTAFISCAL, SEQ, DESCRICAO, COMPLEMENTO, VALORUNITARIO, VALOR) VALUES (1, 2, 2, 'Taxa de condomínio', 'ref. março', 234.56, 234.56);
INSERT INTO NOTAFISCALITEM (CODIGOESCRIT, CODIGONOTAFISCAL, SEQ, DESCRICAO, VALORUNITARIO, VALOR) VALUES (1, 2, 1, 'Administração predial', 1000, 1000);
INSERT INTO NOTAFISCALITEM (CODIGOESCRIT, CODIGONOTAFISCAL, SEQ, DESCRICAO, VALORUNITARIO, VALOR) VALUES (1, 3, 1, 'Vistoria', 80, 80);
INSERT INTO NOTAFISCALIMPOSTO (CODIGOESCRIT, CODIGONOTAFISCAL, TIPOIMPOSTO, BASECALCULO, ALIQUOTA, VALOR) VALUES (1, 2, 1, 1234.56, 1.5, 18.52);
INSERT INTO NOTAFISCALIMPOSTO (CODIGOESCRIT, CODIGONOTAFISCAL, TIPOIMPOSTO, BASECALCULO, ALIQUOTA, VALOR) VALUES (1, 2, 4, 1234.56, 2, 24.69);
INSERT INTO NOTAFISCALIMPOSTO (CODIGOESCRIT, CODIGONOTAFISCAL, TIPOIMPOSTO, BASECALCULO, ALIQUOTA, VALOR) VALUES (1, 2, 6, 1234.56, 2, 24.69);
)";
}

class InvoicePrintTest : public rrtest::DeliverableTest {
 protected:
  InvoicePrintTest() : DeliverableTest("InvoicePrint", Notas()) {}

  static Params PorNumero(const std::string& serie, const std::string& ini, const std::string& fim,
                          const std::string& itens = "5") {
    return {{"pCodigoEscrit", "1"}, {"pFiltro", "1"},   {"pSerieNota", serie},
            {"pNotaInicial", ini},  {"pNotaFinal", fim}, {"pQuantItensNota", itens}};
  }
  static Params PorEmissao(const std::string& ini, const std::string& fim) {
    return {{"pCodigoEscrit", "1"},      {"pFiltro", "0"},        {"pDataEmissaoInicial", ini},
            {"pDataEmissaoFinal", fim}, {"pQuantItensNota", "5"}};
  }
  // The pNumeroDcto of each printed footer: one per page, so one entry per
  // invoice page.
  static std::vector<std::string> Paginas(const ReportRun& run) { return run.Values(9, "pNumeroDcto"); }
};

TEST_F(InvoicePrintTest, PrintsTheInvoiceItsClientItemsAndTaxFooter) {
  // The series " 1 " carries blanks around it and still matches series "1", so the series is
  // trimmed before comparing; four items fill one page.
  ReportRun run = Run(PorNumero(" 1 ", "6", "6", "4"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  // Two items, two blank lines up to the four a page holds, the footer.
  EXPECT_EQ(run.SectionNumbersByPage(), (std::vector<std::vector<int>>{{1, 8, 8, 10, 10, 9}}));

  // Only one header is printed because the invoice fits on a single page. Empty values are
  // expected where the seed data leaves a column unset, as with pInscrEstadCliente.
  const auto cabecalho = run.Sections(1).at(0);
  const std::vector<std::pair<std::string, std::string>> esperado = {
      {"pDataEmissaoNota", "05/02/2026"},
      {"pNumeroNota", "6"},
      {"pNumeroDcto", "NFS-6"},
      {"pPeriodoNota", "Fevereiro/2026"},
      {"pObservNota", "Serviço prestado à administração"},
      {"pRazaoSocialCliente", "Condomínio Edifício Açaí"},
      {"pInscrEstadCliente", ""},
      {"pInscrFederalCliente", "12345678000195"},
      {"pEmailCliente", "síndico@acai.com.br"},
      {"pNumeroFoneCliente", "(16) 3333-4444"},
      {"pEnderCompletoCliente", "Rua das Acácias, 1200 Sala 3 Bloco B"},
      {"pBairroCliente", "Jardim Paulistano"},
      {"pNomeMunicCliente", "Ribeirão Preto"},
      {"pSiglaEstadoCliente", "SP"},
      {"pValorLiquidoNota", "1.191,35"},
  };
  // Amounts print in Brazilian form, with a dot for thousands and a comma for decimals: 1191.35
  // becomes "1.191,35". The streamed name labels whichever field fails.
  for (const auto& [nome, valor] : esperado) EXPECT_EQ(rrtest::Value(cabecalho, nome), valor) << nome;

  // Items in their order, the complement after a blank.
  EXPECT_EQ(run.Values(8, "pDescrServicoNota"),
            (std::vector<std::string>{"Administração predial", "Taxa de condomínio ref. março"}));
  EXPECT_EQ(run.Values(8, "pValorItem"), (std::vector<std::string>{"1.000,00", "234,56"}));

  // ISS (kind 4) and withheld ISS (kind 6); the IRRF row is not printed.
  const auto rodape = run.Sections(9).at(0);
  // Base and rate come from the kind 4 row: a rate of 2 prints as "2,00". The withheld value comes
  // from the kind 6 row, and the kind 1 row adds nothing to the footer.
  EXPECT_EQ(rrtest::Value(rodape, "pBaseISS"), "1.234,56");
  EXPECT_EQ(rrtest::Value(rodape, "pAliqISS"), "2,00");
  EXPECT_EQ(rrtest::Value(rodape, "pValorISS"), "24,69");
  EXPECT_EQ(rrtest::Value(rodape, "pValorISSRetido"), "24,69");
  // The first element of the progress pair is 1 here and 2 when two invoices print.
  EXPECT_EQ(run.LastProgress(), std::make_pair(1, 0));
}

TEST_F(InvoicePrintTest, SelectsBySeriesAndNumberRangeOfTheOffice) {
  struct Caso {
    std::string serie, ini, fim;
    std::vector<std::string> notas;
  };
  // The expected footer numbers show how the document number is built. Invoice 6 has the prefix
  // "NFS-", while 7 has a NULL prefix and series A 6 has none, so both of those print the bare
  // number. A range that matches nothing is not an error and simply yields no pages.
  const std::vector<Caso> casos = {
      {"1", "6", "7", {"NFS-6", "7"}},
      {"1", "6", "", {"NFS-6", "7"}},  // no last number: open above
      {"1", "", "5", {"NFS-5"}},
      {"A", "6", "6", {"6"}},
      {"1", "8", "9", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.serie + " " + c.ini + ".." + c.fim);
    ReportRun run = Run(PorNumero(c.serie, c.ini, c.fim));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Paginas(run), c.notas);
    // No invoice of office 2 (its number 6 has a net value of 20,00).
    for (const auto& v : run.Values(9, "pValorLiquidoNota")) EXPECT_NE(v, "20,00");
  }
}

TEST_F(InvoicePrintTest, SelectsByEmissionDatesAndRefusesAnUnreadableDate) {
  struct Caso {
    std::string ini, fim;
    std::vector<std::string> notas;
  };
  // The open end in the third case also reaches series A 6, issued 2026-03-02. Selection by date
  // therefore ignores the series.
  const std::vector<Caso> casos = {
      {"01/02/2026", "28/02/2026", {"NFS-6", "7"}},
      {"27/02/2026", "27/02/2026", {"7"}},
      {"01/02/2026", "", {"NFS-6", "7", "6"}},
      {"", "31/01/2026", {"NFS-5"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ini + " - " + c.fim);
    ReportRun run = Run(PorEmissao(c.ini, c.fim));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Paginas(run), c.notas);
  }
  // A typing error is not an open bound: it would list invoices never asked for.
  ReportRun run = Run(PorEmissao("xx/02/2026", "31/01/2026"));
  // The run must fail with class EnParam and this message before anything is printed.
  EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EnParam", "'xx/02/2026' não é uma data válida"));
  // The error is tied to the starting-date parameter, since that is the one that cannot be read.
  EXPECT_EQ(run.ErrorParam(), "pDataEmissaoInicial");
}

// Five items against pages of different sizes.
TEST_F(InvoicePrintTest, SplitsLongInvoicesOverPagesEachWithItsFooter) {
  using Paginas = std::vector<std::vector<int>>;
  struct Caso {
    std::string itensPorPagina;
    Paginas paginas;
  };
  // With 7 per page, five items leave two blank lines. With 2 per page, five items need three
  // pages, and the last holds one item plus one blank. With 0 per page nothing is split or padded,
  // and all five items print on one page.
  const std::vector<Caso> casos = {
      {"7", {{1, 8, 8, 8, 8, 8, 10, 10, 9}}},
      {"5", {{1, 8, 8, 8, 8, 8, 9}}},
      {"2", {{1, 8, 8, 9}, {1, 8, 8, 9}, {1, 8, 10, 9}}},
      // The last page closes full: no further page of blank lines only.
      {"1", {{1, 8, 9}, {1, 8, 9}, {1, 8, 9}, {1, 8, 9}, {1, 8, 9}}},
      {"0", {{1, 8, 8, 8, 8, 8, 9}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.itensPorPagina);
    ReportRun run = Run(PorNumero("1", "5", "5", c.itensPorPagina));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.SectionNumbersByPage(), c.paginas);
    // Every page repeats the header with the same document number, so each page can be identified
    // on its own.
    for (const auto& s : run.Sections(1)) EXPECT_EQ(rrtest::Value(s, "pNumeroDcto"), "NFS-5");
  }
}

TEST_F(InvoicePrintTest, AFooterWithoutTaxesIsEmptyWhateverThePreviousInvoiceHad) {
  ReportRun run = Run(PorNumero("1", "6", "7"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const auto rodapes = run.Sections(9);
  // Two footers are expected, one for each one-page invoice, 6/1 and 7/1.
  ASSERT_EQ(rodapes.size(), 2u);
  EXPECT_EQ(rrtest::Value(rodapes[0], "pValorISS"), "24,69");
  // Invoice 7 has no tax rows and a NULL observation and period. These fields must be absent
  // rather than copied from invoice 6's footer.
  for (const char* nome : {"pBaseISS", "pAliqISS", "pValorISS", "pValorISSRetido", "pObservNota", "pPeriodoNota"})
    EXPECT_FALSE(rrtest::Has(rodapes[1], nome)) << nome;
  // The net value is still filled for an invoice without taxes.
  EXPECT_EQ(rrtest::Value(rodapes[1], "pValorLiquidoNota"), "80,00");
  EXPECT_EQ(run.LastProgress(), std::make_pair(2, 0));
}

// Switching pFiltro clears the group it turns off, so a stale range of the
// other group does not narrow the selection.
TEST_F(InvoicePrintTest, ChangingTheFilterClearsTheOtherGroup) {
  // The dates are given before pFiltro switches to selection by number. If they were kept, they
  // would limit the run to March, when series 1 issued nothing. Instead, all three series 1
  // invoices print.
  ReportRun porNumero = Run({{"pCodigoEscrit", "1"},
                             {"pDataEmissaoInicial", "01/03/2026"},
                             {"pDataEmissaoFinal", "31/03/2026"},
                             {"pFiltro", "1"},
                             {"pSerieNota", "1"},
                             {"pQuantItensNota", "5"}});
  ASSERT_TRUE(porNumero.Ok()) << porNumero.ErrorMessage();
  EXPECT_EQ(Paginas(porNumero), (std::vector<std::string>{"NFS-5", "NFS-6", "7"}));

  // The number range 7..7 is given before pFiltro switches to dates. If it were kept, only 7 would
  // print, but both February invoices are expected.
  ReportRun porEmissao = Run({{"pCodigoEscrit", "1"},
                              {"pNotaInicial", "7"},
                              {"pNotaFinal", "7"},
                              {"pFiltro", "0"},
                              {"pDataEmissaoInicial", "01/02/2026"},
                              {"pDataEmissaoFinal", "28/02/2026"},
                              {"pQuantItensNota", "5"}});
  ASSERT_TRUE(porEmissao.Ok()) << porEmissao.ErrorMessage();
  EXPECT_EQ(Paginas(porEmissao), (std::vector<std::string>{"NFS-6", "7"}));
}

TEST_F(InvoicePrintTest, RefusesInvertedRangesBeforeLoadingAnything) {
  struct Caso {
    Params params;
    std::string param, mensagem;
  };
  // Each case names the parameter the error should point to: the final bound, because it is the
  // one that falls below the start.
  const std::vector<Caso> casos = {
      {PorNumero("1", "10", "5"), "pNotaFinal", "Número da nota final não pode ser menor que a inicial, verifique!"},
      {PorEmissao("01/03/2026", "28/02/2026"), "pDataEmissaoFinal",
       "Data emissão final não pode ser menor que a inicial, verifique!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.param);
    ReportRun run = Run(c.params);
    // Exit status 1 and no sections at all show the check runs before any invoice is loaded.
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), c.param);
    EXPECT_EQ(run.ErrorMessage(), c.mensagem);
    EXPECT_TRUE(run.AllSections().empty());
  }
}

}  // namespace

// The series column holds five characters (counted as characters, not
// bytes): a longer series can name no invoice, so nothing prints and the
// database is not asked, where binding it would fail on the column's size.
TEST_F(InvoicePrintTest, ASeriesLongerThanTheColumnPrintsNothingWithoutQueryingTheDatabase) {
  // "Série" has five characters but takes more bytes in UTF-8. It fits the column only if the
  // length is counted in characters.
  db_.Exec(
      "INSERT INTO NOTAFISCAL (CODIGOESCRIT, CODIGONOTAFISCAL, SERIE, NUMERO, DATAEMISSAO, CODIGOPESSOAFIN, "
      "VALORBRUTO, VALORIMPOSTO, VALORLIQUIDO) VALUES (1, 9, 'Série', 9, '2026-04-01', 11, 10.00, 0, 10.00);");
  // Empty number bounds leave the range open on both sides, so any number in the series matches.
  ReportRun cinco = Run(PorNumero("Série", "", ""));
  ASSERT_TRUE(cinco.Ok()) << cinco.ErrorMessage();
  // Invoice 9 has no prefix, so its footer carries the bare number.
  EXPECT_EQ(Paginas(cinco), (std::vector<std::string>{"9"}));

  // Each series is too long even after trimming: "Série1" has six characters, and the blanks
  // around " ABCDEFGHIJ " are dropped, leaving ten.
  for (const std::string serie : {"Série1", "ABCDEF", " ABCDEFGHIJ "}) {
    SCOPED_TRACE(serie);
    ReportRun run = Run(PorNumero(serie, "1", "9"));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_TRUE(run.AllSections().empty());
    // Without a database session any statement would fail the run.
    ReportRun semBanco = rrtest::RunDeliverable("InvoicePrint", "", PorNumero(serie, "1", "9"));
    ASSERT_TRUE(semBanco.Ok()) << semBanco.ErrorMessage();
    EXPECT_TRUE(semBanco.AllSections().empty());
  }
}
