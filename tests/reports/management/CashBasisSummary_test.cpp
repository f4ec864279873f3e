// CashBasisSummary end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "engine/report.h"
#include "rtl/rtl.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// Office 1. Catalogue (insertion order): 40 without classification, group 1
// "Receitas de locação" with 10 Aluguel (both sides) and 11 Taxa (owner
// only); group 2 with group 2.01 holding 20 Condomínio (both) and 21 Água
// (tenant only); group 3 with nothing beneath; 30 IPTU (5.01) without
// movement.
// Receipt 900 (property 500): title 1 tenant 201, settled 05/03 (fine 5,00,
// interest 1,50, discount 2,00) with four entries; title 2 owner 101,
// settled 10/03 (discount 3,00, bonus 4,00).
// Receipt 901 (property 600): title 3 owner 102, settled 15/03 (interest
// 0,70); title 4 tenant 202, settled 02/04 (fine 10,00).
std::string Fixture() {
  return rrtest::Escritorios({{1, "Imobiliária São João"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {201, "Carla Inquilina"},
                          {202, "Davi Locatário"}}) +
         rrtest::EventosClassificados({{40, "Diversos", 1, 0, 0, ""}}) + rrtest::CatalogoReceitasDespesas() +
         rrtest::EventosClassificados({{3, "Condomínio e água", 0, 0, 1, "2.01"},
                                       {20, "Condomínio", 1, -1, 0, "2.01.001"},
                                       {21, "Água", 1, 0, 0, "2.01.002"},
                                       {4, "Sem movimento", 0, 0, 1, "3"},
                                       {30, "IPTU", 1, 1, 0, "5.01"}}) +
         R"(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 900, 500, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA) VALUES (1, 901, 600, '2026-03-01');
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 1, 201, 1, 1445.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 2, 101, -1, 470.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 3, 102, -1, 450.00);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 4, 202, 1, 620.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 1, 500, 201, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 2, 500, 101, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 3, 600, 102, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 4, 600, 202, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO, VLRMULTA, VLRJUROS,
                          VLRDESCONTO)
  VALUES (1, 1, 1, '2026-03-05', 1449.50, 5.00, 1.50, 2.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO, VLRDESCONTO,
                          VLRBONIFICADO)
  VALUES (1, 2, 1, '2026-03-10', 471.00, 3.00, 4.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO, VLRJUROS)
  VALUES (1, 3, 1, '2026-03-15', 450.70, 0.70);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO, VLRMULTA)
  VALUES (1, 4, 1, '2026-04-02', 630.00, 10.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 1, 10, 201, 2, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 2, 20, 201, 2, 1, 350.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 3, 21, 201, 2, 1, 80.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 4, 40, 201, 2, 1, 15.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 5, 10, 101, 1, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 6, 11, 101, 1, -1, 100.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 7, 20, 101, 1, -1, 350.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 8, 21, 101, 1, -1, 80.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 1, 10, 102, 1, 1, 500.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 2, 11, 102, 1, -1, 50.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 3, 10, 202, 2, 1, 500.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 901, 4, 20, 202, 2, 1, 120.00);
)";
}

// A section 9 as "code|T|classification|description|column 1|column 2".
std::string Linha(const nlohmann::json& s) {
  return rrtest::Value(s, "pCodigo") + "|" + rrtest::Value(s, "pT") + "|" + rrtest::Value(s, "pClassificacao") + "|" +
         rrtest::Value(s, "pDescricao") + "|" + rrtest::Value(s, "pValorColuna1") + "|" +
         rrtest::Value(s, "pValorColuna2");
}

Strings Linhas(const ReportRun& run) {
  Strings out;
  for (const auto& s : run.Sections(9)) out.push_back(Linha(s));
  return out;
}

// "1.234,50" -> 123450 cents; "(1.234,50)" and "-(1.234,50)" are negative.
long long Centavos(std::string texto) {
  const bool negativo = texto.find('(') != std::string::npos;
  std::string digitos;
  for (char c : texto)
    if (c >= '0' && c <= '9') digitos += c;
  const long long v = digitos.empty() ? 0 : std::stoll(digitos);
  return negativo ? -v : v;
}

class CashBasisSummaryTest : public rrtest::DeliverableTest {
 protected:
  CashBasisSummaryTest() : DeliverableTest("CashBasisSummary", Fixture()) {}

  static Params Periodo(const char* inicio, const char* fim, Params extra = {}) {
    return rrtest::ComExtras(
        {{"pCodigoEscrit", "1"}, {"pDataInicial", inicio}, {"pDataFinal", fim}, {"pTipoPessoa", "0"}}, extra);
  }
  static Params Marco(Params extra = {}) { return Periodo("01/03/2026", "31/03/2026", std::move(extra)); }

  // The tree of March with owner names on (rows without movement left out).
  static const inline Strings kArvoreComProprietarios = {
      "0040|||Diversos|15,00|0,00",
      "0001|T|1|    RECEITAS DE LOCAÇÃO|1.000,00|1.350,00",
      "0010||1.01|        Aluguel|1.000,00|1.500,00",
      "||Proprietários|        Bruno Ávila||1.000,00",
      "|||        Ana Conceição||500,00",
      "0011||1.02|        Taxa de administração|0,00|(150,00)",
      "||Proprietários|        Bruno Ávila||(100,00)",
      "|||        Ana Conceição||(50,00)",
      "0002|T|2|    DESPESAS|430,00|(350,00)",
      "0003|T|2.01|        CONDOMÍNIO E ÁGUA|430,00|(350,00)",
      "0020||2.01.001|            Condomínio|350,00|(350,00)",
      "||Proprietários|            Bruno Ávila||(350,00)",
      "0021||2.01.002|            Água|80,00|0,00",
      "||Proprietários|            Bruno Ávila||(80,00)",
      "0004|T|3|    SEM MOVIMENTO|0,00|0,00",
  };
};

TEST_F(CashBasisSummaryTest, PrintsTheTreeWithGroupTotalsAndTheFinancialBlock) {
  ReportRun run = Run(Marco({{"pZerados", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.72.0]");
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pNomeEmpresa"), "Imobiliária São João");
  const auto cabecalho = run.Sections(8);
  ASSERT_EQ(cabecalho.size(), 1u);
  EXPECT_EQ(rrtest::Value(cabecalho[0], "pLabelColuna1"), "Inquilino");
  EXPECT_EQ(rrtest::Value(cabecalho[0], "pLabelColuna2"), "Proprietário");

  // Depth-first: a blank classification first, each group before what lies
  // beneath it; events not flagged for a side show 0 there (Água on the
  // owner side, Taxa on the tenant side).
  EXPECT_EQ(Linhas(run), (Strings{
                             "0040|||Diversos|15,00|0,00",
                             "0001|T|1|    RECEITAS DE LOCAÇÃO|1.000,00|1.350,00",
                             "0010||1.01|        Aluguel|1.000,00|1.500,00",
                             "0011||1.02|        Taxa de administração|0,00|(150,00)",
                             "0002|T|2|    DESPESAS|430,00|(350,00)",
                             "0003|T|2.01|        CONDOMÍNIO E ÁGUA|430,00|(350,00)",
                             "0020||2.01.001|            Condomínio|350,00|(350,00)",
                             "0021||2.01.002|            Água|80,00|0,00",
                             "0004|T|3|    SEM MOVIMENTO|0,00|0,00",
                             "0030||5.01|        IPTU|0,00|0,00",
                             // The settlements: tenant title 1 once for its
                             // four entries, owner titles 2 and 3.
                             "XXX||9|RECEITA/DESPESA FINANCEIRA|4,50|1,70",
                             "XXX||9.01|    (+) Multas|5,00|0,00",
                             "XXX||9.02|    (+) Juros|1,50|0,70",
                             "XXX||9.03|    (-) Descontos concedidos|-(2,00)|0,00",
                             "XXX||9.04|    (+) Bonificação recebida|0,00|4,00",
                             "XXX||9.05|    (-) Desconto obtido|0,00|-(3,00)",
                         }));
  // Section 12 stands between the tree and the financial block.
  const std::vector<int> numeros = run.SectionNumbers();
  EXPECT_EQ(std::vector<int>(numeros.begin() + 1, numeros.end()),
            (std::vector<int>{8, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 12, 9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(run.LastProgress(), std::make_pair(10, 10));
}

// Every group row holds the sums of the event rows beneath it, nested
// groups included, in both columns and whatever the period.
TEST_F(CashBasisSummaryTest, GroupRowsAreTheSumsOfTheEventsBeneath) {
  for (const auto& [inicio, fim] : {std::pair{"01/03/2026", "31/03/2026"}, std::pair{"01/04/2026", "30/04/2026"},
                                    std::pair{"01/01/2026", "31/12/2026"}}) {
    SCOPED_TRACE(std::string(inicio) + " a " + fim);
    ReportRun run = Run(Periodo(inicio, fim, {{"pZerados", "1"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    std::map<std::string, std::pair<long long, long long>> grupos, modelo;
    for (const auto& s : run.Sections(9)) {
      const std::string classificacao = rrtest::Value(s, "pClassificacao");
      const std::string codigo = rrtest::Value(s, "pCodigo");
      if (codigo == "XXX" || classificacao.empty()) continue;
      const long long inq = Centavos(rrtest::Value(s, "pValorColuna1"));
      const long long prop = Centavos(rrtest::Value(s, "pValorColuna2"));
      if (rrtest::Value(s, "pT") == "T") {
        grupos[classificacao] = {inq, prop};
        modelo.emplace(classificacao, std::pair{0LL, 0LL});
        continue;
      }
      for (auto& [grupo, soma] : modelo)
        if (classificacao.rfind(grupo + ".", 0) == 0) {
          soma.first += inq;
          soma.second += prop;
        }
    }
    EXPECT_EQ(grupos.size(), 4u);
    EXPECT_EQ(grupos, modelo);
  }
}

TEST_F(CashBasisSummaryTest, PaymentDateRangeIncludesBothEnds) {
  struct Case {
    const char* inicio;
    const char* fim;
    Strings aluguel;  // the Aluguel row and the financial heading
  };
  const Case cases[] = {
      {"05/03/2026", "10/03/2026", {"0010||1.01|        Aluguel|1.000,00|1.000,00",
                                     "XXX||9|RECEITA/DESPESA FINANCEIRA|4,50|1,00"}},
      {"06/03/2026", "15/03/2026", {"0010||1.01|        Aluguel|0,00|1.500,00",
                                     "XXX||9|RECEITA/DESPESA FINANCEIRA|0,00|1,70"}},
      {"01/04/2026", "30/04/2026", {"0010||1.01|        Aluguel|500,00|0,00",
                                     "XXX||9|RECEITA/DESPESA FINANCEIRA|10,00|0,00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inicio) + " a " + c.fim);
    ReportRun run = Run(Periodo(c.inicio, c.fim));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings achadas;
    for (const std::string& l : Linhas(run))
      if (l.rfind("0010|", 0) == 0 || l.rfind("XXX||9|", 0) == 0) achadas.push_back(l);
    EXPECT_EQ(achadas, c.aluguel);
  }
  // No settlement in the range, or an inverted range: nothing at all.
  for (const auto& [inicio, fim] : {std::pair{"01/05/2026", "31/05/2026"}, std::pair{"31/03/2026", "01/03/2026"}}) {
    ReportRun vazio = Run(Periodo(inicio, fim));
    ASSERT_TRUE(vazio.Ok()) << vazio.ErrorMessage();
    EXPECT_TRUE(vazio.AllSections().empty());
  }
}

TEST_F(CashBasisSummaryTest, ColumnsAndRowFiltersFollowTheOptions) {
  struct Case {
    Params opcoes;
    Strings cabecalho;
    Strings linhas;  // code|column 1|column 2 of the tree rows
  };
  const Case cases[] = {
      // Owner column only: the tenant-only rows still print, with 0,00;
      // event rows with nothing on either side are left out, groups never.
      {{{"pTipoPessoa", "1"}},
       {"", "Proprietário"},
       {"0040||0,00", "0001||1.350,00", "0010||1.500,00", "0011||(150,00)", "0002||(350,00)", "0003||(350,00)",
        "0020||(350,00)", "0021||0,00", "0004||0,00"}},
      {{{"pTipoPessoa", "2"}, {"pAnaliticoSintetico", "1"}},
       {"", "Inquilino"},
       {"0040||15,00", "0010||1.000,00", "0011||0,00", "0020||350,00", "0021||80,00"}},
      {{{"pAnaliticoSintetico", "2"}},
       {"Inquilino", "Proprietário"},
       {"0001|1.000,00|1.350,00", "0002|430,00|(350,00)", "0003|430,00|(350,00)", "0004|0,00|0,00"}},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(Marco(c.opcoes));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const auto cabecalho = run.Sections(8).at(0);
    EXPECT_EQ((Strings{rrtest::Value(cabecalho, "pLabelColuna1"), rrtest::Value(cabecalho, "pLabelColuna2")}),
              c.cabecalho);
    Strings linhas;
    for (const auto& s : run.Sections(9))
      if (rrtest::Value(s, "pCodigo") != "XXX")
        linhas.push_back(rrtest::Value(s, "pCodigo") + "|" + rrtest::Value(s, "pValorColuna1") + "|" +
                         rrtest::Value(s, "pValorColuna2"));
    EXPECT_EQ(linhas, c.linhas) << c.opcoes.front().first << "=" << c.opcoes.front().second;
  }
}

TEST_F(CashBasisSummaryTest, OwnerSubLinesListEveryOwnerOfAnEvent) {
  ReportRun run = Run(Marco({{"pExibirNomeProprietario", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  Strings linhas = Linhas(run);
  linhas.resize(linhas.size() - 6);  // the financial block
  // Água counts on the tenant side only: 0,00 in its owner column, while its
  // sub-line lists the owner's entry. Sub-lines show nothing in column 1.
  EXPECT_EQ(linhas, kArvoreComProprietarios);
  bool negrito = false;
  for (const auto& o : run.Document()["objects"])
    if (o["name"] == "Etiqueta6") negrito = true;
  EXPECT_TRUE(negrito);

  // Only group rows print, yet every event's owners still follow.
  ReportRun sintetico = Run(Marco({{"pExibirNomeProprietario", "1"}, {"pAnaliticoSintetico", "2"}}));
  ASSERT_TRUE(sintetico.Ok()) << sintetico.ErrorMessage();
  Strings descricoes;
  for (const auto& s : sintetico.Sections(9))
    if (rrtest::Value(s, "pCodigo") != "XXX") descricoes.push_back(rtl::Trim(rrtest::Value(s, "pDescricao")));
  EXPECT_EQ(descricoes, (Strings{"RECEITAS DE LOCAÇÃO", "Bruno Ávila", "Ana Conceição", "Bruno Ávila",
                                 "Ana Conceição", "DESPESAS", "CONDOMÍNIO E ÁGUA", "Bruno Ávila", "Bruno Ávila",
                                 "SEM MOVIMENTO"}));
}

TEST_F(CashBasisSummaryTest, GroupRowsPrintBoldAndEventRowsRegular) {
  ReportRun run = Run(Marco());
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Style changes of the description memo of section 9, in order: Diversos
  // keeps the regular style; group 1 bold, its events regular; groups 2 and
  // 2.01 bold, their events regular; group 3 bold, which the financial
  // heading keeps; regular after it.
  Strings estilos;
  for (const auto& o : run.Document()["objects"])
    if (o["name"] == "memDescricao") estilos.push_back(o["font_style"].empty() ? "" : o["font_style"][0]);
  EXPECT_EQ(estilos, (Strings{"bold", "", "bold", "", "bold", ""}));
}

TEST_F(CashBasisSummaryTest, ChoosingTenantOnlyTurnsOwnerNamesOff) {
  bool habilitado = true;
  ReportRun run = Run(Marco({{"pExibirNomeProprietario", "1"}, {"pTipoPessoa", "2"}}), [&](host::RunOptions& o) {
    o.configured = [&](engine::TnrwReport& report, engine::TnrwBaseDll&) {
      habilitado = report.Form().Find("pExibirNomeProprietario")->Enabled();
    };
  });
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_FALSE(habilitado);
  EXPECT_EQ(run.Final("pExibirNomeProprietario"), "0");
  for (const auto& s : run.Sections(9)) EXPECT_NE(rrtest::Value(s, "pClassificacao"), "Proprietários");
}

TEST_F(CashBasisSummaryTest, InvalidParametersStopTheRunBeforeAnyStatement) {
  struct Case {
    const char* nome;
    const char* valor;
    const char* mensagem;
  };
  const Case cases[] = {
      {"pTipoPessoa", "", "Opção inválida: ''. Informe 0 (Inquilino e proprietário), 1 (Proprietário) ou 2 (Inquilino)."},
      {"pCodigoEscrit", "1 or 1=1", "'1 or 1=1' não é um valor inteiro válido"},
      {"pDataFinal", "31/02/2026", "'31/02/2026' não é uma data válida"},
      {"pAnaliticoSintetico", "3", "Opção inválida: '3'. Informe 0 (Todos), 1 (Analítico) ou 2 (Sintético)."},
  };
  for (const Case& c : cases) {
    ReportRun run = Run(Marco({{c.nome, c.valor}}));
    EXPECT_EQ(run.ErrorClass(), "EnParam") << c.nome;
    EXPECT_EQ(run.ErrorParam(), c.nome);
    EXPECT_EQ(run.ErrorMessage(), c.mensagem);
    EXPECT_TRUE(run.AllSections().empty());
  }
}

// Tenant title 1 paid in two parts in March, and owner title 2 too: each
// entry adds once, while every settlement adds its own fine, interest,
// discount and bonus.
TEST_F(CashBasisSummaryTest, ATitlePaidInPartsAddsItsEntriesOnce) {
  db_.Exec(R"(
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO, VLRMULTA)
  VALUES (1, 1, 2, '2026-03-20', 100.00, 1.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO, VLRBONIFICADO)
  VALUES (1, 2, 2, '2026-03-21', 10.00, 2.00);
)");
  ReportRun run = Run(Marco({{"pZerados", "1"}, {"pExibirNomeProprietario", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // The tree as with one settlement each; the financial block adds the
  // second parts' fine and bonus.
  Strings arvore = kArvoreComProprietarios;
  arvore.insert(arvore.end(), {
                                  "0030||5.01|        IPTU|0,00|0,00",
                                  "XXX||9|RECEITA/DESPESA FINANCEIRA|5,50|3,70",
                                  "XXX||9.01|    (+) Multas|6,00|0,00",
                                  "XXX||9.02|    (+) Juros|1,50|0,70",
                                  "XXX||9.03|    (-) Descontos concedidos|-(2,00)|0,00",
                                  "XXX||9.04|    (+) Bonificação recebida|0,00|6,00",
                                  "XXX||9.05|    (-) Desconto obtido|0,00|-(3,00)",
                              });
  EXPECT_EQ(Linhas(run), arvore);
}

// The tree and financial rows of a run, each as its two columns in cents,
// keyed by position (the rows of two runs with pZerados 1 are the same).
std::vector<std::pair<long long, long long>> Colunas(const ReportRun& run) {
  std::vector<std::pair<long long, long long>> out;
  for (const auto& s : run.Sections(9))
    out.emplace_back(Centavos(rrtest::Value(s, "pValorColuna1")), Centavos(rrtest::Value(s, "pValorColuna2")));
  return out;
}

// The runs of two adjacent ranges (colunas[0] and [1]) add up, line by line
// and column by column, to the run of the joined range (colunas[2]).
void EsperarQueSomam(const std::vector<std::vector<std::pair<long long, long long>>>& colunas) {
  ASSERT_EQ(colunas[0].size(), colunas[2].size());
  ASSERT_EQ(colunas[1].size(), colunas[2].size());
  for (size_t i = 0; i < colunas[2].size(); ++i) {
    SCOPED_TRACE("linha " + std::to_string(i));
    EXPECT_EQ(colunas[0][i].first + colunas[1][i].first, colunas[2][i].first);
    EXPECT_EQ(colunas[0][i].second + colunas[1][i].second, colunas[2][i].second);
  }
}

// Tenant title 1 (1.445,00) is paid 1.000,00 in March and the rest in April;
// owner title 2 (470,00) is settled and reversed in March and settled again,
// with no nominal amount (the whole title), in April. Each range counts the
// part of each title settled in it, so March and April add up to March to
// April in every row, and the reversed settlement brings nothing into March.
TEST_F(CashBasisSummaryTest, EachRangeCountsThePartOfTheTitleSettledInIt) {
  db_.Exec(R"(
UPDATE TITULOSBAIXA SET VLRNOMINAL = 1000.00 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 1;
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, VLRMULTA)
  VALUES (1, 1, 2, '2026-04-10', 445.00, 446.00, 1.00);
UPDATE TITULOSBAIXA SET VLRNOMINAL = 470.00 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 2;
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 2, 2, '2026-03-12', -470.00, -470.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO)
  VALUES (1, 2, 3, '2026-04-08', 470.00);
)");
  struct Case {
    const char* inicio;
    const char* fim;
    std::string aluguel;  // the Aluguel row
  };
  const Case cases[] = {
      // 1.000,00 x 1.000,00 / 1.445,00 of the tenant's rent; only owner 102.
      {"01/03/2026", "31/03/2026", "0010||1.01|        Aluguel|692,04|500,00"},
      {"01/04/2026", "30/04/2026", "0010||1.01|        Aluguel|807,96|1.000,00"},
      {"01/03/2026", "30/04/2026", "0010||1.01|        Aluguel|1.500,00|1.500,00"},
  };
  std::vector<std::vector<std::pair<long long, long long>>> colunas;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inicio) + " a " + c.fim);
    ReportRun run = Run(Periodo(c.inicio, c.fim, {{"pZerados", "1"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const Strings linhas = Linhas(run);
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), c.aluguel), linhas.end()) << c.aluguel;
    colunas.push_back(Colunas(run));
  }
  EsperarQueSomam(colunas);
}

// A cancelled title is no money received, though it was settled: tenant 202's
// first title for receipt 901, cancelled after its payment in March (with a
// fine) and issued again as title 4, paid in April, changes no row.
TEST_F(CashBasisSummaryTest, ASettledCancelledTitleChangesNothing) {
  const std::pair<const char*, const char*> periodos[] = {{"01/03/2026", "31/03/2026"},
                                                          {"01/03/2026", "30/04/2026"}};
  std::vector<Strings> antes;
  for (const auto& [inicio, fim] : periodos)
    antes.push_back(Linhas(Run(Periodo(inicio, fim, {{"pExibirNomeProprietario", "1"}}))));
  db_.Exec(R"(
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO)
  VALUES (1, 5, 202, 1, 620.00, 4);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 901, 5, 600, 202, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, VLRMULTA)
  VALUES (1, 5, 1, '2026-03-20', 620.00, 623.00, 3.00);
)");
  for (size_t i = 0; i < std::size(periodos); ++i) {
    const auto& [inicio, fim] = periodos[i];
    SCOPED_TRACE(std::string(inicio) + " a " + fim);
    ReportRun run = Run(Periodo(inicio, fim, {{"pExibirNomeProprietario", "1"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), antes[i]);
  }
}

// Owner 101's title 2 (470,00) on receipt 900, paid in four parts across
// March and April, against the same title split in two live titles of 101 on
// the receipt (300,00 and 170,00), each paid in part in both months: the
// receipt's owner entries count once, for the part of the two titles taken
// together settled in the range, so every row of every range is the one
// title's. The range to 12/03 meets only the first title's settlement.
TEST_F(CashBasisSummaryTest, AnOwnerTitleSplitInTwoOnItsReceiptCountsItsEntriesOnce) {
  db_.Exec(R"(
UPDATE TITULOSBAIXA SET VLRNOMINAL = 200.00, VLRPAGO = 201.00 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 2;
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 2, 2, '2026-03-20', 50.00, 50.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, VLRJUROS)
  VALUES (1, 2, 3, '2026-04-08', 100.00, 102.00, 2.00);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO)
  VALUES (1, 2, 4, '2026-04-15', 120.00, 120.00);
)");
  const std::vector<Strings> umTitulo = EsperarMesmoPorPeriodo(
      {{"01/03/2026", "31/03/2026"}, {"01/04/2026", "30/04/2026"}, {"01/03/2026", "30/04/2026"},
       {"01/03/2026", "12/03/2026"}},
      [&](const std::string& inicio, const std::string& fim) {
        ReportRun run =
            Run(Periodo(inicio.c_str(), fim.c_str(), {{"pZerados", "1"}, {"pExibirNomeProprietario", "1"}}));
        EXPECT_TRUE(run.Ok()) << run.ErrorMessage();
        return Linhas(run);
      },
      R"(
UPDATE TITULOS SET VLR = 300.00 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 2;
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (1, 5, 101, -1, 170.00);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA)
  VALUES (1, 900, 5, 500, 101, 1);
UPDATE TITULOSBAIXA SET CODIGOTITULO = 5 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 2 AND CODIGOTITULOBAIXA IN (2, 4);
)");
  // 1.000,00 x 250,00 / 470,00 of owner 101's rent, and owner 102's 500,00.
  EXPECT_NE(std::find(umTitulo[0].begin(), umTitulo[0].end(), "0010||1.01|        Aluguel|1.000,00|1.031,91"),
            umTitulo[0].end());
}

// Owner sub-lines are no group totals, even when the row printed before them
// was a group's (only group rows print).
TEST_F(CashBasisSummaryTest, OwnerSubLinesNeverCarryTheGroupMark) {
  ReportRun run = Run(Marco({{"pExibirNomeProprietario", "1"}, {"pAnaliticoSintetico", "2"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  Strings marcas;
  for (const auto& s : run.Sections(9))
    if (rrtest::Value(s, "pCodigo") != "XXX")
      marcas.push_back(rrtest::Value(s, "pT") + "|" + rtl::Trim(rrtest::Value(s, "pDescricao")));
  EXPECT_EQ(marcas, (Strings{"T|RECEITAS DE LOCAÇÃO", "|Bruno Ávila", "|Ana Conceição", "|Bruno Ávila",
                             "|Ana Conceição", "T|DESPESAS", "T|CONDOMÍNIO E ÁGUA", "|Bruno Ávila", "|Bruno Ávila",
                             "T|SEM MOVIMENTO"}));
}

// An event whose code has a level beyond the integer range is left out with
// a warning; the rest of the summary prints unchanged.
TEST_F(CashBasisSummaryTest, AClassificationLevelBeyondTheIntegerRangeIsSkippedWithAWarning) {
  const Strings antes = Linhas(Run(Marco({{"pZerados", "1"}})));
  ASSERT_FALSE(antes.empty());
  db_.Exec(rrtest::EventosClassificados({{50, "Fora da faixa", 1, 1, 0, "6.9999999999"}}) + R"(
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC)
  VALUES (1, 900, 9, 50, 201, 2, 1, 70.00);
)");
  ReportRun run = Run(Marco({{"pZerados", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Messages(),
            (std::vector<std::pair<int, std::string>>{
                {1, "Evento 50 ignorado: a classificação '6.9999999999' tem um nível com dígitos demais."}}));
  EXPECT_EQ(Linhas(run), antes);
}

// On the demo database (titles paid in parts, cancelled titles issued again,
// credits, fees and discounts), office 1: the event rows of each column add
// up to the signed entries of that side of the titles not cancelled that
// were settled in the range, each entry for the part of its title settled in
// it (settled up to the end less settled before the start, each rounded to
// cents); the financial heading holds the fines, interest, discounts and
// bonuses of those titles' settlements in the range. April and May add up
// to April to May in every row.
TEST(CashBasisSummaryDemo, ColumnsAreTheSettledPartsOfTheEntriesAndMonthsAddUp) {
  // Scale 2 holds tenants who pay a receipt in parts across April and May.
  const DemoTestDatabase demo(2);
  struct Periodo {
    const char* inicio;
    const char* fim;
    std::string de, ate;  // the same dates for SQL
  };
  const Periodo periodos[] = {{"01/04/2026", "30/04/2026", "2026-04-01", "2026-04-30"},
                              {"01/05/2026", "31/05/2026", "2026-05-01", "2026-05-31"},
                              {"01/04/2026", "31/05/2026", "2026-04-01", "2026-05-31"}};
  const auto centavos = [&](const std::string& sql) -> long long { return demo.Valor(sql).Units() / 100; };
  const auto parte = [](const std::string& condicao) {
    return "ROUND(RE.VLRLANC * RE.OPERACAO * MINVALUE(MAXVALUE((SELECT COALESCE(SUM(B.VLRNOMINAL), 0) "
           "FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO "
           "AND B.DTPAGAMENTO " +
           condicao + "), 0), T.VLR) / T.VLR, 2)";
  };
  // The entries of one side whose event counts on that side.
  const auto entradas = [&](const Periodo& p, const char* tipoPessoa, const char* lado) {
    return centavos(
        "SELECT SUM(" + parte("<= '" + p.ate + "'") + " - " + parte("< '" + p.de + "'") +
        ") FROM TITULOS T "
        "JOIN RECIBOTITULOS RT ON RT.CODIGOESCRIT = T.CODIGOESCRIT AND RT.CODIGOTITULO = T.CODIGOTITULO "
        "JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = RT.CODIGOESCRIT AND RE.CODIGORECIBO = RT.CODIGORECIBO "
        "AND RE.TIPOPESSOA = RT.TIPOPESSOA AND RE.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN "
        "JOIN EVENTO E ON E.CODIGOEVENTO = RE.CODIGOEVENTO "
        "WHERE T.CODIGOESCRIT = 1 AND COALESCE(T.SITUACAO, 0) <> 4 AND T.VLR > 0 "
        "AND EXISTS (SELECT 1 FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = T.CODIGOESCRIT "
        "AND B.CODIGOTITULO = T.CODIGOTITULO AND B.DTPAGAMENTO BETWEEN '" +
        p.de + "' AND '" + p.ate + "') AND RE.TIPOPESSOA = " + tipoPessoa + " AND E." + lado + " <> 0");
  };
  // Multa + Juros - Desconto + Bonificação of one side's settlements.
  const auto financeiro = [&](const Periodo& p, const char* lado) {
    return centavos(
        "SELECT SUM(COALESCE(B.VLRMULTA, 0) + COALESCE(B.VLRJUROS, 0) - COALESCE(B.VLRDESCONTO, 0) "
        "+ COALESCE(B.VLRBONIFICADO, 0)) FROM TITULOSBAIXA B "
        "JOIN TITULOS T ON T.CODIGOESCRIT = B.CODIGOESCRIT AND T.CODIGOTITULO = B.CODIGOTITULO "
        "JOIN RECIBOTITULOS RT ON RT.CODIGOESCRIT = T.CODIGOESCRIT AND RT.CODIGOTITULO = T.CODIGOTITULO "
        "WHERE B.CODIGOESCRIT = 1 AND B.DTPAGAMENTO BETWEEN '" +
        p.de + "' AND '" + p.ate + "' AND COALESCE(T.SITUACAO, 0) <> 4 AND RT.TIPOPESSOA " + lado +
        " AND EXISTS (SELECT 1 FROM RECIBOEVENTO RE WHERE RE.CODIGOESCRIT = RT.CODIGOESCRIT "
        "AND RE.CODIGORECIBO = RT.CODIGORECIBO AND RE.TIPOPESSOA = RT.TIPOPESSOA "
        "AND RE.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN)");
  };

  std::vector<std::vector<std::pair<long long, long long>>> colunas;
  for (const Periodo& p : periodos) {
    SCOPED_TRACE(std::string(p.inicio) + " a " + p.fim);
    ReportRun run = rrtest::RunDeliverable(
        "CashBasisSummary", demo.Path(),
        {{"pCodigoEscrit", "1"}, {"pDataInicial", p.inicio}, {"pDataFinal", p.fim}, {"pTipoPessoa", "0"},
         {"pZerados", "1"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    long long inquilino = 0, proprietario = 0;
    std::pair<long long, long long> cabecalhoFinanceiro;
    for (const auto& s : run.Sections(9)) {
      const std::pair<long long, long long> v{Centavos(rrtest::Value(s, "pValorColuna1")),
                                              Centavos(rrtest::Value(s, "pValorColuna2"))};
      if (rrtest::Value(s, "pClassificacao") == "9") cabecalhoFinanceiro = v;
      if (rrtest::Value(s, "pT") == "T" || rrtest::Value(s, "pCodigo") == "XXX") continue;
      inquilino += v.first;
      proprietario += v.second;
    }
    const long long esperadoInquilino = entradas(p, "2", "INQUILINO");
    ASSERT_NE(esperadoInquilino, 0);
    EXPECT_EQ(inquilino, esperadoInquilino);
    EXPECT_EQ(proprietario, entradas(p, "1", "PROPRIETARIO"));
    EXPECT_EQ(cabecalhoFinanceiro, std::make_pair(financeiro(p, "= 2"), financeiro(p, "<> 2")));
    colunas.push_back(Colunas(run));
  }
  EsperarQueSomam(colunas);
}

}  // namespace
