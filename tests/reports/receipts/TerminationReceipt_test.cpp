// TerminationReceipt end to end: the real plug-in with its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base_fixture.h"
#include "engine/form.h"
#include "receipts_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using rrtest::recibos::Baixa;
using rrtest::recibos::Lancamento;
using rrtest::recibos::Recibo;
using rrtest::recibos::Titulo;
using rrtest::recibos::kInquilino;
using rrtest::recibos::kProprietario;
using Strings = std::vector<std::string>;

// Office 1 has two addresses, the default one (PADRAO 1) in São Paulo; bonus
// event 95.
//   receipt 900, March, property 500 (contract 10, tenant 201, co-tenants 202
//     and 203, next adjustment 01/09/2026; owners 101 responsible, 102, and
//     103 whose link ended), termination: rent 1000, condominium 300, two
//     bonus entries; settled 08/03 with discount 10, bonus 40, fine 5,
//     interest 2 and a remark. An owner-side entry that never shows.
//   receipt 901, April, property 600 (contract 20, tenant 204): rent 800 and
//     a bonus entry of 30, not settled.
//   receipt 902, May, property 700 (contract 30, tenant 205, no lease
//     version, no owners): rent 1000, its title of 1000 partly paid (800)
//     on 20/05.
std::string Fixture() {
  using std::string;
  string sql = rrtest::recibos::Base() +
               rrtest::EnderecoCompleto({2, "RJ", "Rio de Janeiro", "Niterói", "Icaraí", "Avenida", "Atlântica"}) + R"(
UPDATE PESSOAFINANCEIRO SET INSCFEDERAL = '22233344455' WHERE CODIGOPESSOAFIN = 202;
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, PADRAO) VALUES (1, 2, '9', 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (2, 'Condomínio');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (95, 'Bonificação pontual');
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOBONIF) VALUES (1, 95);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 600, 1, 2, '45');
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO, DTBAIXA) VALUES (1, 10, 500, 201, 1, '2026-03-20');
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 20, 600, 204);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 30, 700, 205);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTPROXREAJUST) VALUES (1, 10, 1, '2026-09-01');
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO) VALUES (1, 20, 1);
INSERT INTO CONTRATOPESSOAINQUILINO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 202);
INSERT INTO CONTRATOPESSOAINQUILINO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 203);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA) VALUES (1, 500, 101, 1, 1, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA) VALUES (1, 500, 102, 1, 0, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA) VALUES (1, 500, 103, 1, 0, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA) VALUES (1, 600, 102, 1, 1, 0);
)";
  sql += Recibo(900, 500, 10, 1, "2026-03-01", "2026-03-10", "1000.00", 1) +
         Lancamento(900, 1, 1, 201, kInquilino, 1, "1000.00") +
         Lancamento(900, 2, 2, 201, kInquilino, 1, "300.00", "março") +
         Lancamento(900, 3, 95, 201, kInquilino, -1, "50.00") + Lancamento(900, 4, 95, 201, kInquilino, -1, "20.00") +
         Lancamento(900, 5, 1, 101, kProprietario, 1, "900.00") +
         Titulo(1, 900, 500, 201, kInquilino, {"2026-03-08", "1000.00", "10.00", "40.00", "5.00", "2.00", "Pago em dinheiro"});
  sql += Recibo(901, 600, 20, 1, "2026-04-01", "2026-04-10", "800.00") +
         Lancamento(901, 1, 1, 204, kInquilino, 1, "800.00") + Lancamento(901, 2, 95, 204, kInquilino, -1, "30.00");
  sql += Recibo(902, 700, 30, 0, "2026-05-01", "2026-05-10", "1000.00") +
         Lancamento(902, 1, 1, 205, kInquilino, 1, "1000.00") +
         Titulo(2, 902, 700, 205, kInquilino, {"2026-05-20", "800.00"}) +
         "UPDATE TITULOS SET VLR = 1000.00 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 2;\n";
  return sql;
}

class TerminationReceiptTest : public rrtest::DeliverableTest {
 protected:
  TerminationReceiptTest() : DeliverableTest("TerminationReceipt", Fixture()) {}

  static Params Base(Params extra) {
    return rrtest::ComExtras({{"pCodigoEscrit", "1"}, {"pOrdenar", "2"}}, extra);
  }

  static Strings Linhas(const ReportRun& run) { return rrtest::recibos::LinhasEvento(run, 10, "pEvento", "pValorEvento"); }
};

TEST_F(TerminationReceiptTest, ComposesTheReceiptAtAFixedHeight) {
  ReportRun run = Run(Base({{"pRecibo_", "900"}, {"pExibirProprietario", "2"}, {"pExibirInquilino", "1"},
                            {"pDemObsDescBonif", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.1.107.0]");
  // Header, tenant and two co-tenants, two owners (the ended link is not
  // one), three entries (the second bonus entry shows nothing), three
  // adjustments, four blank lines: 3 + 2 + 6 + 4 = 15 lines in the area.
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{17, 14, 8, 8, 8, 9, 20, 20, 19, 10, 10, 10, 10, 10, 10, 16, 16,
                                                    16, 16, 18, 11, 14, 13, 15, 16, 16, 16, 16, 16}));

  const auto cabecalho = run.Sections(17).at(0);
  EXPECT_EQ(rrtest::Value(cabecalho, "pEmpresaNome"), "Imobiliária São João");
  EXPECT_EQ(rrtest::Value(cabecalho, "pEmpresaInscricaoEstadual"), "12345678000190");
  // The default address, though the office has two.
  EXPECT_EQ(rrtest::Value(cabecalho, "pEmpresaEndereco"), "Rua das Acácias, 100  Sala 2 - Centro - São Paulo/SP");
  EXPECT_EQ(rrtest::Value(cabecalho, "pEmpresaTelefone"), "(11) 3333-4444");

  EXPECT_EQ(run.Values(8, "pInquilino"), (Strings{"000201 - José Conceição", "000202 - Ana Ávila", "000203 - Márcio Araújo"}));
  EXPECT_EQ(run.Values(8, "pInquilinoCpf"), (Strings{"11122233344", "22233344455", ""}));
  EXPECT_EQ(run.Values(8, "pLblInquilino"), (Strings{"Inquilino(s):", "", ""}));
  EXPECT_EQ(run.Values(8, "pCompetencia"), (Strings{"03/2026", "", ""}));

  const auto dados = run.Sections(9).at(0);
  EXPECT_EQ(rrtest::Value(dados, "pImovel"), "000500 - Rua das Acácias, 120  Apto 3 - Centro - São Paulo/SP");
  EXPECT_EQ(rrtest::Value(dados, "pVencimento"), "10/03/2026");
  EXPECT_EQ(rrtest::Value(dados, "pDataRescisao"), "20/03/2026");
  EXPECT_EQ(rrtest::Value(dados, "pDescImovel"), "Apartamento");
  EXPECT_EQ(rrtest::Value(dados, "pCodigoRecibo"), "900");

  EXPECT_EQ(run.Values(20, "pNomeProprietario"), (Strings{"Bruno Ávila", "Édson Araújo"}));
  EXPECT_EQ(run.Values(20, "pNomeColunaProprietario"), (Strings{"Proprietário(s):", ""}));
  EXPECT_EQ(run.Values(20, "pProximoReajuste"), (Strings{"01/09/2026", ""}));

  EXPECT_EQ(Linhas(run), (Strings{"Aluguel |+1.000,00", "Condomínio março|+300,00", "Bonificação| -40,00",
                                  "Desconto|-10,00", "Multa|+5,00", "Juros|+2,00"}));
  EXPECT_EQ(run.Values(18, "pObservacao"), (Strings{"Pago em dinheiro"}));
  EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{"1.257,00"}));
  const auto assinatura = run.Sections(13).at(0);
  EXPECT_EQ(rrtest::Value(assinatura, "pDataRecebimento"), "08/03/2026");
  EXPECT_EQ(rrtest::Value(assinatura, "pCidadeImobiliaria"), "São Paulo");
  EXPECT_EQ(rrtest::Value(assinatura, "pUFImobiliaria"), "SP");
  EXPECT_EQ(rrtest::Value(assinatura, "pAssinatura"), "Imobiliária São João");
  EXPECT_FALSE(run.HasFinal("pObservacao"));

  std::string legenda;
  for (const auto& o : run.Document()["objects"])
    if (o.value("name", "") == "Etiqueta3") legenda = o.value("caption", "");
  EXPECT_EQ(legenda, "Data Rescisão:");
}

// Unsettled: the bonus entry keeps its stored amount and the date is left
// blank to be filled in. Partly paid: no plus signs on the entries, and the
// total is what was received.
TEST_F(TerminationReceiptTest, UnsettledAndPartlyPaidReceipts) {
  struct Caso {
    const char* recibo;
    Strings linhas;
    const char* total;
    const char* recebimento;
  };
  const Caso casos[] = {
      {"901", {"Aluguel |+800,00", "Bonificação pontual | -30,00"}, "770,00", "___/___/______"},
      {"902", {"Aluguel | 1.000,00", "Valor Recebido Parcialmente|+800,00"}, "800,00", "20/05/2026"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.recibo);
    ReportRun run = Run(Base({{"pRecibo_", c.recibo}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), c.linhas);
    EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{c.total}));
    EXPECT_EQ(run.Values(13, "pDataRecebimento"), (Strings{c.recebimento}));
  }
}

// A settlement stored without its nominal amount settled the rest of its
// title (1.000,00 here): the second part of a title paid in two still prints
// as a part, and a title paid at once prints whole.
TEST_F(TerminationReceiptTest, ASettlementWithoutNominalAmountSettlesTheRestOfItsTitle) {
  db_.Exec(rrtest::recibos::OutraBaixa(2, 2, {"2026-05-25", ""}));
  ReportRun run = Run(Base({{"pRecibo_", "902"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{"Aluguel | 1.000,00", "Valor Recebido Parcialmente|+800,00", "Aluguel | 1.000,00",
                                  "Valor Recebido Parcialmente|+200,00"}));
  EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{"800,00", "200,00"}));

  db_.Exec("DELETE FROM TITULOSBAIXA WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 2 AND CODIGOTITULOBAIXA = 1;");
  run = Run(Base({{"pRecibo_", "902"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{"Aluguel |+1.000,00"}));
  EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{"1.000,00"}));
}

// A title of 1.700,00 (rent 1.500,00 and 200,00 of condominium) settled in
// one or more payments. A settlement that does not settle the whole title at
// once is a part, whatever the rent: it shows what it paid, so the title's
// receipts total what was paid. A first payment of the whole title prints
// the entries, as ever.
TEST_F(TerminationReceiptTest, APartOfTheTitlePrintsAsAPartWhateverTheRent) {
  db_.Exec(Recibo(905, 700, 30, 0, "2026-06-01", "2026-06-10", "1500.00") +
           Lancamento(905, 1, 1, 205, kInquilino, 1, "1500.00") +
           Lancamento(905, 2, 2, 205, kInquilino, 1, "200.00", "junho") + Titulo(3, 905, 700, 205, kInquilino, {""}) +
           "UPDATE TITULOS SET VLR = 1700.00 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 3;\n");
  const Strings parte = {"Aluguel | 1.500,00", "Condomínio junho| 200,00"};
  const auto linhas = [&](std::initializer_list<Strings> blocos) {
    Strings out;
    for (const Strings& b : blocos) out.insert(out.end(), b.begin(), b.end());
    return out;
  };
  struct Caso {
    const char* nome;
    std::vector<Baixa> baixas;
    Strings linhas;
    Strings totais;
  };
  const Caso casos[] = {
      {"100,00, then the rest (1.600,00) with 15,00 of interest",
       {{"2026-06-05", "100.00"}, {"2026-06-20", "1600.00", "", "", "", "15.00"}},
       linhas({parte, {"Valor Recebido Parcialmente|+100,00"}, parte,
               {"Valor Recebido Parcialmente|+1.600,00", "Juros|+15,00"}}),
       {"100,00", "1.615,00"}},
      {"the rest stored without its nominal amount",
       {{"2026-06-05", "100.00"}, {"2026-06-20", "", "", "", "", "15.00"}},
       linhas({parte, {"Valor Recebido Parcialmente|+100,00"}, parte,
               {"Valor Recebido Parcialmente|+1.600,00", "Juros|+15,00"}}),
       {"100,00", "1.615,00"}},
      {"a first part that reaches the rent exactly",
       {{"2026-06-05", "1500.00"}, {"2026-06-20", "200.00"}},
       linhas({parte, {"Valor Recebido Parcialmente|+1.500,00"}, parte, {"Valor Recebido Parcialmente|+200,00"}}),
       {"1.500,00", "200,00"}},
      {"a last part above the rest (overpaid)",
       {{"2026-06-05", "100.00"}, {"2026-06-20", "1700.00"}},
       linhas({parte, {"Valor Recebido Parcialmente|+100,00"}, parte, {"Valor Recebido Parcialmente|+1.700,00"}}),
       {"100,00", "1.700,00"}},
      {"the whole title at once", {{"2026-06-05", "1700.00"}}, {"Aluguel |+1.500,00", "Condomínio junho|+200,00"},
       {"1.700,00"}},
      {"the whole title at once, stored without its nominal amount",
       {{"2026-06-05", "", "10.00"}},
       {"Aluguel |+1.500,00", "Condomínio junho|+200,00", "Desconto|-10,00"},
       {"1.690,00"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::string baixas = "DELETE FROM TITULOSBAIXA WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 3;\n";
    for (size_t i = 0; i < c.baixas.size(); ++i) baixas += rrtest::recibos::OutraBaixa(3, int(i) + 1, c.baixas[i]);
    db_.Exec(baixas);
    ReportRun run = Run(Base({{"pRecibo_", "905"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), c.linhas);
    EXPECT_EQ(run.Values(11, "pTotalEventos"), c.totais);
  }
}

// Receipt 711, August: a rent of 800,00 for tenant 205, charged in one or
// more titles and settled in one or more payments. A settlement is whole
// only when it settles every live title of the tenant on the receipt, by
// itself: then it prints the entries. Any other settlement, a reversal
// included, prints as a part for what it paid, so the receipts of one
// charge total what was paid, sign included. Cancelled titles are no
// money: a cancelled twin changes nothing.
TEST_F(TerminationReceiptTest, ASettlementPrintsWhatItPaidOfTheReceipt) {
  using rrtest::recibos::TituloComBaixas;
  db_.Exec(Recibo(711, 700, 30, 0, "2026-08-01", "2026-08-10", "800.00") +
           Lancamento(711, 1, 1, 205, kInquilino, 1, "800.00"));
  const auto titulo = [](int codigo, const char* valor, std::vector<Baixa> baixas, int situacao = 0) {
    return TituloComBaixas(codigo, 711, 700, 205, kInquilino, valor, baixas, situacao);
  };
  const Strings inteiro = {"Aluguel |+800,00"};
  const auto parte = [](const char* valor) {
    return Strings{"Aluguel | 800,00", "Valor Recebido Parcialmente|" + std::string(valor)};
  };
  const auto linhas = [](std::initializer_list<Strings> blocos) {
    Strings out;
    for (const Strings& b : blocos) out.insert(out.end(), b.begin(), b.end());
    return out;
  };
  struct Caso {
    const char* nome;
    std::string titulos;
    Strings linhas;
    Strings totais;
    Strings datas;
  };
  const Caso casos[] = {
      {"the rent in two titles of 400,00, each paid whole on 10/08",
       titulo(71, "400.00", {{"2026-08-10", "400.00"}}) + titulo(72, "400.00", {{"2026-08-10", "400.00"}}),
       linhas({parte("+400,00"), parte("+400,00")}),
       {"400,00", "400,00"},
       {"10/08/2026", "10/08/2026"}},
      {"the rent in two titles, paid on two days",
       titulo(71, "400.00", {{"2026-08-12", "400.00"}}) + titulo(72, "400.00", {{"2026-08-05", "400.00"}}),
       linhas({parte("+400,00"), parte("+400,00")}),
       {"400,00", "400,00"},
       {"05/08/2026", "12/08/2026"}},
      {"two titles of 400,00 beside a cancelled twin of the whole rent, paid",
       titulo(71, "400.00", {{"2026-08-10", "400.00"}}) + titulo(72, "400.00", {{"2026-08-10", "400.00"}}) +
           titulo(73, "800.00", {{"2026-08-10", "800.00"}}, 4),
       linhas({parte("+400,00"), parte("+400,00")}),
       {"400,00", "400,00"},
       {"10/08/2026", "10/08/2026"}},
      {"one title paid whole beside a cancelled twin",
       titulo(70, "800.00", {{"2026-08-10", "800.00"}}, 4) + titulo(71, "800.00", {{"2026-08-10", "800.00"}}),
       inteiro,
       {"800,00"},
       {"10/08/2026"}},
      {"one title overpaid at once", titulo(71, "800.00", {{"2026-08-10", "850.00"}}), inteiro, {"800,00"},
       {"10/08/2026"}},
      {"one of two titles paid, the other not",
       titulo(71, "400.00", {{"2026-08-10", "400.00"}}) + titulo(72, "400.00", {}),
       parte("+400,00"),
       {"400,00"},
       {"10/08/2026"}},
      {"a title overpaid beside one not paid",
       titulo(71, "400.00", {{"2026-08-10", "450.00"}}) + titulo(72, "400.00", {}),
       parte("+450,00"),
       {"450,00"},
       {"10/08/2026"}},
      {"paid with interest, then reversed",
       titulo(71, "800.00",
              {{"2026-08-10", "800.00", "", "", "", "15.00"}, {"2026-08-20", "-800.00", "", "", "", "-15.00"}}),
       linhas({inteiro, {"Juros|+15,00"}, parte("-800,00"), {"Juros|-15,00"}}),
       {"815,00", "-815,00"},
       {"10/08/2026", "20/08/2026"}},
      {"paid, reversed, paid again",
       titulo(71, "800.00", {{"2026-08-10", "800.00"}, {"2026-08-20", "-800.00"}, {"2026-08-25", "800.00"}}),
       linhas({inteiro, parte("-800,00"), inteiro}),
       {"800,00", "-800,00", "800,00"},
       {"10/08/2026", "20/08/2026", "25/08/2026"}},
      {"a part reversed",
       titulo(71, "800.00", {{"2026-08-10", "300.00"}, {"2026-08-20", "-300.00"}}),
       linhas({parte("+300,00"), parte("-300,00")}),
       {"300,00", "-300,00"},
       {"10/08/2026", "20/08/2026"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    db_.Exec("DELETE FROM TITULOSBAIXA WHERE CODIGOESCRIT = 1 AND CODIGOTITULO BETWEEN 70 AND 79;\n"
             "DELETE FROM RECIBOTITULOS WHERE CODIGOESCRIT = 1 AND CODIGORECIBO = 711;\n"
             "DELETE FROM TITULOS WHERE CODIGOESCRIT = 1 AND CODIGOTITULO BETWEEN 70 AND 79;\n" +
             c.titulos);
    // Only what was received: a title not yet paid has no receipt of a
    // payment to show.
    ReportRun run = Run(Base({{"pRecibo_", "711"}, {"pImprimirSomenteReceb", "1"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Linhas(run), c.linhas);
    EXPECT_EQ(run.Values(11, "pTotalEventos"), c.totais);
    EXPECT_EQ(run.Values(13, "pDataRecebimento"), c.datas);
  }
}

// Which receipt each page holds, in print order.
std::vector<Strings> RecibosPorPagina(const ReportRun& run) {
  std::vector<Strings> paginas(run.Pages());
  for (const auto& s : run.Sections(9)) paginas.at(rrtest::Page(s) - 1).push_back(rrtest::Value(s, "pCodigoRecibo"));
  return paginas;
}

TEST_F(TerminationReceiptTest, CopiesTwoToAPage) {
  struct Caso {
    const char* copias;
    const char* recibos;
    std::vector<Strings> paginas;
  };
  const Caso casos[] = {
      {"1", "900..902", {{"900", "901"}, {"902"}}},
      {"", "900..901", {{"900", "901"}}},
      {"2", "900..901", {{"900", "900"}, {"901", "901"}}},
      // Copy 3 of the first receipt shares a page with copy 1 of the next.
      {"3", "900..901", {{"900", "900"}, {"900", "901"}, {"901"}, {"901"}}},
      {"0", "900..901", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("copies ") + c.copias);
    ReportRun run = Run(Base({{"pRecibo_", c.recibos}, {"pQntCopia", c.copias}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(RecibosPorPagina(run), c.paginas);
  }
}

// Property 500's owners: Célia's link, written off, ends only on
// 31/12/2099, so she is still an owner; Édson's link ended on 31/12/2025
// (not flagged), so he is not.
TEST_F(TerminationReceiptTest, AnOwnerIsListedUntilHisLinksEndDateHasPassed) {
  db_.Exec(
      "UPDATE IMOVELPESSOA SET DTBAIXA = '2099-12-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500 "
      "AND CODIGOPESSOAFIN = 103;\n"
      "UPDATE IMOVELPESSOA SET DTBAIXA = '2025-12-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500 "
      "AND CODIGOPESSOAFIN = 102;");
  ReportRun run = Run(Base({{"pRecibo_", "900"}, {"pExibirProprietario", "2"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(20, "pNomeProprietario"), (Strings{"Bruno Ávila", "Célia Simões"}));
}

TEST_F(TerminationReceiptTest, OwnerLinesByChoice) {
  struct Caso {
    const char* exibir;
    Strings nomes;
    Strings colunas;
    Strings reajustes;
    bool inscricaoVisivel;
  };
  const Caso casos[] = {
      {"0", {""}, {""}, {"01/09/2026"}, false},
      {"1", {"Bruno Ávila"}, {"Proprietário:"}, {"01/09/2026"}, true},
      {"2", {"Bruno Ávila", "Édson Araújo"}, {"Proprietário(s):", ""}, {"01/09/2026", ""}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.exibir);
    ReportRun run = Run(Base({{"pRecibo_", "900"}, {"pExibirProprietario", c.exibir}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(20, "pNomeProprietario"), c.nomes);
    EXPECT_EQ(run.Values(20, "pNomeColunaProprietario"), c.colunas);
    EXPECT_EQ(run.Values(20, "pProximoReajuste"), c.reajustes);
    // The area keeps 15 lines whatever the owners took.
    int area = 0;
    for (int n : run.SectionNumbers()) area += (n == 8 || n == 20 || n == 10);
    int brancos = 0;
    for (int n : run.SectionNumbers()) brancos += n == 16;
    EXPECT_EQ(area + brancos - 5, 15);
    bool visivel = true;
    for (const auto& o : run.Document()["objects"])
      if (o.value("name", "") == "etqInscricaoProprietario" && o.contains("visible")) visivel = o["visible"];
    EXPECT_EQ(visivel, c.inscricaoVisivel);
  }
}

// Neither owner nor next-adjustment line: 13 lines for entries, the last of
// them the overflow line; adjustments that no longer fit still count.
TEST_F(TerminationReceiptTest, OverflowLineAndHiddenAdjustments) {
  std::string extra = Recibo(903, 700, 30, 0, "2026-06-01", "2026-06-10", "1000.00") +
                      Titulo(3, 903, 700, 205, kInquilino, {"2026-06-05", "1000.00", "10.00"});
  for (int i = 1; i <= 14; ++i) extra += Lancamento(903, i, 1, 205, kInquilino, 1, "10.00");
  db_.Exec(extra);
  ReportRun run = Run(Base({{"pRecibo_", "903"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const Strings linhas = Linhas(run);
  ASSERT_EQ(linhas.size(), 13u);
  EXPECT_EQ(linhas[11], "Aluguel |+10,00");
  EXPECT_EQ(linhas[12], "Mais de 12 eventos nesse imóvel.|**********");
  EXPECT_TRUE(run.Sections(20).empty());
  EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{"130,00"}));
}

// Four owners leave 10 lines for entries and adjustments together: what does
// not fit gives one overflow line, and the receipt keeps its height.
TEST_F(TerminationReceiptTest, AdjustmentsShareTheEntryLimitAndOneOverflowLine) {
  std::string extra = R"(
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA) VALUES (1, 600, 101, 1, 0, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA) VALUES (1, 600, 103, 1, 0, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA) VALUES (1, 600, 206, 1, 0, 0);
)";
  // Receipt 904: twelve entries; receipt 905: eight. Both settled with a
  // discount, a fine and interest.
  extra += Recibo(904, 600, 20, 1, "2026-07-01", "2026-07-10", "120.00") +
           Titulo(4, 904, 600, 204, kInquilino, {"2026-07-05", "120.00", "10.00", "", "5.00", "1.00"}) +
           Recibo(905, 600, 20, 1, "2026-08-01", "2026-08-10", "80.00") +
           Titulo(5, 905, 600, 204, kInquilino, {"2026-08-05", "80.00", "10.00", "", "5.00", "1.00"});
  for (int i = 1; i <= 12; ++i) extra += Lancamento(904, i, 1, 204, kInquilino, 1, "10.00");
  for (int i = 1; i <= 8; ++i) extra += Lancamento(905, i, 1, 204, kInquilino, 1, "10.00");
  db_.Exec(extra);

  struct Caso {
    const char* recibo;
    Strings ultimas;  // the lines after the first eight entries
    const char* total;
  };
  const Caso casos[] = {
      {"904", {"Aluguel |+10,00", "Mais de 9 eventos nesse imóvel.|**********"}, "116,00"},
      {"905", {"Desconto|-10,00", "Mais de 9 eventos nesse imóvel.|**********"}, "76,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.recibo);
    ReportRun run = Run(Base({{"pRecibo_", c.recibo}, {"pExibirProprietario", "2"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(20, "pNomeProprietario").size(), 4u);
    const Strings linhas = Linhas(run);
    ASSERT_EQ(linhas.size(), 10u);
    EXPECT_EQ(Strings(linhas.begin() + 8, linhas.end()), c.ultimas);
    // Every entry and adjustment still counts.
    EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{c.total}));
    // Tenant line, four owners, ten lines, no blank fill: 15 lines, as
    // every receipt (five blank lines follow the receipt).
    int area = 0;
    for (int n : run.SectionNumbers()) area += (n == 8 || n == 20 || n == 10 || n == 16);
    EXPECT_EQ(area - 5, 15);
  }
}

// A tenant selection picks the contract by its tenant; the contract's
// co-tenants still show.
TEST_F(TerminationReceiptTest, TenantSelectionKeepsTheContractsCoTenants) {
  for (const char* inquilino : {"201", "200..201", "201;204"}) {
    SCOPED_TRACE(inquilino);
    ReportRun run = Run(Base({{"pInquilino_", inquilino}, {"pExibirInquilino", "1"}, {"pCompetFinal", "31/03/2026"}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pInquilino"),
              (Strings{"000201 - José Conceição", "000202 - Ana Ávila", "000203 - Márcio Araújo"}));
  }
  // A co-tenant's own code selects nothing: the selection is of tenants.
  ReportRun run = Run(Base({{"pInquilino_", "202"}, {"pExibirInquilino", "1"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.AllSections().empty());
}

TEST_F(TerminationReceiptTest, SelectionsAndSettlementChoice) {
  struct Caso {
    Params params;
    Strings recibos;
  };
  const Caso casos[] = {
      {{}, {"900", "901", "902"}},
      {{{"pCompetInicial", "01/04/2026"}}, {"901", "902"}},
      {{{"pCompetFinal", "30/04/2026"}}, {"900", "901"}},
      {{{"pCompetInicial", "01/04/2026"}, {"pCompetFinal", "01/04/2026"}}, {"901"}},
      {{{"pInquilino_", "204..205"}}, {"901", "902"}},
      {{{"pImovel_", "500; 700"}}, {"900", "902"}},
      {{{"pImprimirSomenteReceb", "1"}}, {"900", "902"}},
      {{{"pCodTitulos", "2"}}, {"902"}},
      {{{"pImprimirSomenteReceb", "1"}, {"pCodTitulos", "2"}}, {"900", "902"}},
      {{{"pOrdenar", "1"}}, {"900", "901", "902"}},
  };
  for (const Caso& c : casos) {
    ReportRun run = Run(Base(c.params));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pCodigoRecibo"), c.recibos) << c.params.size();
  }
}

// A long scattered selection prints exactly what the short selection of the
// same receipts prints (receipts, entries, addresses, owners, tenants), the
// codes no one has adding nothing.
TEST_F(TerminationReceiptTest, LongScatteredSelectionsPrintWhatTheirCodesSelect) {
  std::string ninguem;
  for (int c = 100001; c < 100001 + 2 * 1500; c += 2) ninguem += ";" + std::to_string(c);
  // The sections without the selection's own text, which differs.
  const auto semSelecao = [](const ReportRun& run, const std::string& param) {
    nlohmann::json secoes = run.AllSections();
    for (auto& s : secoes) s["values"].erase(param);
    return secoes;
  };
  struct Caso {
    std::string param, selecao;
    Strings recibos;
  };
  const Caso casos[] = {
      {"pImovel_", "500; 700", {"900", "902"}},
      {"pInquilino_", "201;205", {"900", "902"}},
      {"pRecibo_", "901", {"901"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.param);
    ReportRun curta = Run(Base({{"pExibirInquilino", "1"}, {c.param, c.selecao}}));
    ReportRun longa = Run(Base({{"pExibirInquilino", "1"}, {c.param, c.selecao + ninguem}}));
    ASSERT_TRUE(curta.Ok()) << curta.ErrorMessage();
    ASSERT_TRUE(longa.Ok()) << longa.ErrorMessage();
    EXPECT_EQ(longa.Values(9, "pCodigoRecibo"), c.recibos);
    EXPECT_EQ(semSelecao(longa, c.param), semSelecao(curta, c.param));
  }
}

TEST_F(TerminationReceiptTest, RejectsBadParametersBeforePrinting) {
  struct Caso {
    Params params;
    const char* classe;
    const char* parametro;
    const char* mensagem;
  };
  const char* ordenacao = "Informe a ordenação: 0 (código do inquilino), 1 (nome do inquilino) ou 2 (imóvel).";
  const Caso casos[] = {
      {{{"pCompetInicial", "01/04/2026"}, {"pCompetFinal", "01/03/2026"}},
       "EnParam",
       "pCompetFinal",
       "A competência inicial não pode ser maior que a competência final."},
      {{{"pCompetInicial", "31/02/2026"}, {"pCompetFinal", "01/03/2026"}}, "EnParam", "pCompetInicial",
       "'31/02/2026' não é uma data válida"},
      {{{"pInquilino_", "201 or 1=1"}}, "EnParam", "pInquilino_", "Seleção inválida: '201 or 1=1'"},
      {{{"pCodigoEscrit", "1 or 1=1"}}, "EnParam", "pCodigoEscrit", "'1 or 1=1' não é um valor inteiro válido"},
      {{{"pOrdenar", ""}}, "EnParam", "pOrdenar", ordenacao},
      {{{"pOrdenar", "3"}}, "EnParam", "pOrdenar", ordenacao},
      {{{"pQntCopia", "x"}}, "EnParam", "pQntCopia", "'x' não é um valor inteiro válido"},
  };
  for (const Caso& c : casos) {
    // A later value of the same parameter replaces the base one.
    ReportRun run = Run(Base(c.params));
    SCOPED_TRACE(c.mensagem);
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_EQ(run.ErrorClass(), c.classe);
    EXPECT_EQ(run.ErrorParam(), c.parametro);
    EXPECT_EQ(run.ErrorMessage().rfind(c.mensagem, 0), 0u) << run.ErrorMessage();
    EXPECT_TRUE(run.AllSections().empty());
  }
}

// The parameter form: accrual months required unless the run says they are
// not, and the lookups restricted by the other selections.
TEST_F(TerminationReceiptTest, ParameterFormLookupsAndRequiredMonths) {
  for (uint8_t conexao : {0, 1}) {
    std::string clientes, recibos, recibosSemFiltro = "CODIGORECIBO > 0";
    bool inicialRequerida = false, finalRequerida = true;
    std::string competInicial = "x";
    ReportRun run = Run({{"pCompetInicial", "01/03/2026"}, {"pImovel_", "500;600"}, {"pInquilino_", "204"},
                         {"pDataCompRequirida", "0"}},
                        [&](host::RunOptions& o) {
                          o.connectionSetting = conexao;
                          o.configured = [&](engine::TnrwReport& r, engine::TnrwBaseDll&) {
                            auto* inq = dynamic_cast<engine::TnFraCtrlNDLink*>(r.Form().Find("pInquilino_"));
                            auto* rec = dynamic_cast<engine::TnFraCtrlNDLink*>(r.Form().Find("pRecibo_"));
                            ASSERT_TRUE(inq && rec);
                            clientes = inq->Filtrar("qualquer");
                            recibos = rec->Filtrar("");
                            r.Form().Find("pImovel_")->SetAsString("");
                            r.Form().Find("pInquilino_")->SetAsString("");
                            recibosSemFiltro = rec->Filtrar(recibosSemFiltro);
                            inicialRequerida = r.Form().Find("pCompetInicial")->Required();
                            finalRequerida = r.Form().Find("pCompetFinal")->Required();
                            competInicial = r.Form().Find("pCompetInicial")->GetAsString();
                          };
                        });
    SCOPED_TRACE(int(conexao));
    EXPECT_EQ(clientes, "(T1.CODIGOPESSOAFIN = 201) or (T1.CODIGOPESSOAFIN = 204)");
    if (conexao == 1)
      EXPECT_EQ(recibos,
                "\r\n   (CODIGOIMOVEL IN (500,600)) AND CODIGOCONTRATO IN (SELECT CODIGOCONTRATO FROM CONTRATO C  "
                "WHERE \r\n   (CODIGOPESSOAFIN IN (204)) AND \r\n   (CODIGOIMOVEL IN (500,600))) ");
    else
      EXPECT_EQ(recibos, "CODIGOCONTRATO = 20");
    EXPECT_EQ(recibosSemFiltro, "CODIGORECIBO > 0");
    EXPECT_FALSE(inicialRequerida);
    EXPECT_FALSE(finalRequerida);
    EXPECT_EQ(competInicial, "");
  }
}

// More receipts than the database takes in one IN list: the entries of all of
// them are still read (no copies, so only the reading is exercised).
TEST_F(TerminationReceiptTest, ReadsTheEntriesOfManyReceipts) {
  std::string muitos;
  for (int i = 0; i < 1600; ++i)
    muitos += Recibo(10000 + i, 700, 30, 0, "2027-01-01") + Lancamento(10000 + i, 1, 1, 205, kInquilino, 1, "10.00");
  db_.Exec(muitos);
  ReportRun run = Run(Base({{"pCompetInicial", "01/01/2027"}, {"pQntCopia", "0"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.LastProgress(), std::make_pair(1600, 1600));
}

// Each settlement of the receipt's title is a receipt of its own, by date.
TEST_F(TerminationReceiptTest, OneReceiptPerSettlement) {
  db_.Exec(rrtest::recibos::OutraBaixa(1, 2, {"2026-03-07", "1000.00"}));
  ReportRun run = Run(Base({{"pRecibo_", "900"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(13, "pDataRecebimento"), (Strings{"07/03/2026", "08/03/2026"}));
}

// Two equal payments of receipt 902 on one day are two payments: two
// receipts, each of what it received.
TEST_F(TerminationReceiptTest, TwoEqualSettlementsOnOneDayAreTwoReceipts) {
  db_.Exec(rrtest::recibos::OutraBaixa(2, 2, {"2026-05-20", "800.00"}));
  ReportRun run = Run(Base({{"pRecibo_", "902"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(13, "pDataRecebimento"), (Strings{"20/05/2026", "20/05/2026"}));
  EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{"800,00", "800,00"}));
}

// A cancelled title is no receipt: receipt 900's first issue (cancelled
// unpaid), a title of 901 settled and then cancelled, and one of 902 paid in
// full before it was cancelled add neither an unpaid copy nor a payment.
TEST_F(TerminationReceiptTest, ACancelledTitleIsNoReceipt) {
  db_.Exec(Titulo(10, 900, 500, 201, kInquilino, {""}) +
           Titulo(11, 901, 600, 204, kInquilino, {"2026-04-05", "770.00", "", "30.00"}) +
           Titulo(12, 902, 700, 205, kInquilino, {"2026-05-15", "1000.00"}) +
           "UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOTITULO IN (10, 11, 12);\n");
  struct Caso {
    Params params;
    Strings recebimentos;
    Strings totais;
  };
  const Caso casos[] = {
      {{{"pRecibo_", "900"}}, {"08/03/2026"}, {"1.257,00"}},
      {{{"pRecibo_", "901"}}, {"___/___/______"}, {"770,00"}},
      {{{"pRecibo_", "902"}}, {"20/05/2026"}, {"800,00"}},
      {{{"pImprimirSomenteReceb", "1"}}, {"08/03/2026", "20/05/2026"}, {"1.257,00", "800,00"}},
      {{{"pCodTitulos", "10..12"}}, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.params.front().first + "=" + c.params.front().second);
    ReportRun run = Run(Base(c.params));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(13, "pDataRecebimento"), c.recebimentos);
    EXPECT_EQ(run.Values(11, "pTotalEventos"), c.totais);
  }
}

// A total beyond the money type's range stops the run with an error; it
// never prints a wrapped amount.
TEST_F(TerminationReceiptTest, ATotalBeyondTheMoneyRangeIsAnError) {
  db_.Exec(Recibo(906, 700, 30, 0, "2026-06-01", "2026-06-10") +
           Lancamento(906, 1, 1, 205, kInquilino, 1, "600000000000000.00") +
           Lancamento(906, 2, 1, 205, kInquilino, 1, "600000000000000.00"));
  ReportRun run = Run(Base({{"pRecibo_", "906"}}));
  EXPECT_EQ(run.ExitStatus(), 1);
  EXPECT_EQ(run.ErrorClass(), "EConvertError");
  EXPECT_EQ(run.ErrorMessage(), "Estouro na operação com Currency (soma)");
  EXPECT_EQ(run.Document()["error"]["message"], "Estouro na operação com Currency (soma)");
  EXPECT_TRUE(run.Sections(11).empty());
  EXPECT_FALSE(run.HasFinal("pTotalEventos"));
}

// An entry whose event was removed from the catalogue still prints, with an
// empty description, and counts in the receipt's total.
TEST_F(TerminationReceiptTest, AnEntryWhoseEventLeftTheCatalogueStillCounts) {
  db_.Exec("DELETE FROM EVENTO WHERE CODIGOEVENTO = 2;");
  ReportRun run = Run(Base({{"pRecibo_", "900"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Linhas(run), (Strings{"Aluguel |+1.000,00", " março|+300,00", "Bonificação| -40,00", "Desconto|-10,00",
                                  "Multa|+5,00", "Juros|+2,00"}));
  EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{"1.257,00"}));
}

// A receipt that names its contract but no lease version shows the
// contract's latest version's next adjustment.
TEST_F(TerminationReceiptTest, AReceiptWithoutLeaseVersionTakesTheLatest) {
  db_.Exec("UPDATE RECIBO SET CODIGOCONTRATOLOCACAO = NULL WHERE CODIGORECIBO = 900;");
  ReportRun run = Run(Base({{"pRecibo_", "900"}, {"pExibirProprietario", "2"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(20, "pProximoReajuste"), (Strings{"01/09/2026", ""}));
}

// A property without a type still gets its tenant's receipt, with no type
// text (not the receipt before it's).
TEST_F(TerminationReceiptTest, APropertyWithoutATypeGetsItsReceipt) {
  db_.Exec("UPDATE IMOVEL SET CODIGOTPIMOVEL = NULL WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 600;");
  ReportRun run = Run(Base({{"pRecibo_", "900..901"}}));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(9, "pCodigoRecibo"), (Strings{"900", "901"}));
  EXPECT_EQ(run.Values(9, "pDescImovel"), (Strings{"Apartamento", ""}));
  EXPECT_EQ(run.Values(11, "pTotalEventos"), (Strings{"1.257,00", "770,00"}));
}

}  // namespace

// A tenant's receipts of one property print by month, whatever their codes
// and whatever order the engine's sort leaves equal names in; the office
// logo is set once for the run.
TEST_F(TerminationReceiptTest, OneTenantsReceiptsPrintByMonthUnderTheOfficeLogo) {
  std::string extra = "UPDATE ESCRITORIO SET LOGO = X'89504E47' WHERE CODIGOESCRIT = 1;\n";
  const std::pair<int, const char*> recibos[] = {
      {920, "2026-12-01"}, {921, "2026-08-01"}, {922, "2026-10-01"}, {923, "2026-07-01"},
      {924, "2026-11-01"}, {925, "2026-06-01"}, {926, "2026-09-01"}};
  for (const auto& [codigo, mes] : recibos)
    extra += Recibo(codigo, 700, 30, 0, mes) + Lancamento(codigo, 1, 1, 205, kInquilino, 1, "10.00");
  db_.Exec(extra);
  for (const char* ordem : {"0", "1", "2"}) {
    SCOPED_TRACE(std::string("order ") + ordem);
    ReportRun run = Run(Base({{"pRecibo_", "902;920..926"}, {"pOrdenar", ordem}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pCodigoRecibo"), (Strings{"902", "925", "923", "921", "926", "922", "924", "920"}));
    std::vector<int> logos;
    for (const auto& o : run.Document()["objects"])
      if (o.value("name", "") == "logoEmpresa") logos.push_back(o.value("bytes", -1));
    EXPECT_EQ(logos, std::vector<int>{4});
  }
}
