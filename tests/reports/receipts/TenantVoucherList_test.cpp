// TenantVoucherList end to end: the tenant entries of the stored receipts of
// March and April 2026 on a fresh database.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "two_column_fixture.h"

namespace {

using duascolunas::Celulas;
using duascolunas::Pad;
using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

class TenantVoucherListTest : public rrtest::DeliverableTest {
 protected:
  TenantVoucherListTest() : DeliverableTest("TenantVoucherList", duascolunas::Recibos()) {}

  ReportRun Rodar(const Params& extra = {}) const {
    return Run(rrtest::ComExtras({{"pCodigoEscrit", "1"},
                                  {"pCompetInicial", "01/03/2026"},
                                  {"pCompetFinal", "30/04/2026"},
                                  {"pTipoRel", "1"},
                                  {"pOrdenar", "7"}},
                                 extra));
  }
};


TEST_F(TenantVoucherListTest, ByReceiptEachReceiptPrintsItsHeaderSettlementCellsAndBlock) {
  ReportRun run = Rodar();
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Receipts 900 (settled, 5 entries) and 901 of João, then 902 and 905 of
  // Márcia, each property under its own heading; 905's version has no
  // adjustment index and is listed all the same.
  EXPECT_EQ(run.SectionNumbers(), (Ints{1, 8, 9, 15, 16, 10, 10, 10, 11, 9, 16, 10, 11, 12,  //
                                        8, 9, 16, 10, 11, 12,                                  //
                                        8, 9, 16, 10, 11, 12,                                  //
                                        13, 14, 14, 14, 14, 14, 14}));
  EXPECT_EQ(run.Final("pDataCompetencia"), "03/2026 a 04/2026");
  EXPECT_EQ(run.Final("pNomeEmpresa"), "Imobiliária Exemplo");

  const auto cabecalhos = run.Sections(8);
  // Two owner links: the responsible owner and the mark after three blanks.
  EXPECT_EQ(rrtest::Value(cabecalhos[0], "pProprietario"), Pad("00010 - Ana Proprietária   (*)", 50));
  EXPECT_EQ(rrtest::Value(cabecalhos[0], "pInquilino"), Pad("00020 - João Inquilino", 50));
  EXPECT_EQ(rrtest::Value(cabecalhos[0], "pImovel"), std::string("00100 - ") + duascolunas::kEndereco100);
  EXPECT_EQ(rrtest::Value(cabecalhos[1], "pProprietario"), Pad("00011 - Bruno Sócio ", 50));

  const auto recibos = run.Sections(9);
  EXPECT_EQ(run.Values(9, "pRecibo"), (Strings{"00900", "00901", "00902", "00905"}));
  // No index: blank, not the receipt before it's.
  EXPECT_EQ(run.Values(9, "pIndiceReajuste"), (Strings{"IGP-M", "IGP-M", "IGP-M", ""}));
  EXPECT_EQ(rrtest::Value(recibos[0], "pDtRepasse"), "15/03/2026");
  EXPECT_EQ(rrtest::Value(recibos[0], "pIndiceReajuste"), "IGP-M");
  EXPECT_EQ(rrtest::Value(recibos[0], "pUltimoReajuste"), "01/02/2026");
  EXPECT_EQ(rrtest::Value(recibos[0], "pPeriodo"), "Anual");
  EXPECT_EQ(rrtest::Value(recibos[2], "pPeriodo"), "Trimestral");
  EXPECT_EQ(rrtest::Value(recibos[2], "pUltimoReajuste"), "");
  EXPECT_EQ(run.Values(15, "pDataRecebimento"), (Strings{"09/03/2026"}));

  const auto linhas = run.Sections(10);
  ASSERT_EQ(linhas.size(), 6u);
  EXPECT_EQ(Celulas(linhas[0]), (Strings{"0001 - ", Pad("Aluguel", 50), "1.200,00", " (+)",  //
                                         "0003 - ", Pad("IPTU", 50), "150,25", " (+)"}));
  // An amount of zero shows " ( )" whatever its sign.
  EXPECT_EQ(Celulas(linhas[1]), (Strings{"0004 - ", Pad("Condomínio", 50), "300,00", " (+)",  //
                                         "0010 - ", Pad("Taxa de administração", 50), "0,00", " ( )"}));
  EXPECT_EQ(Celulas(linhas[2]),
            (Strings{"0020 - ", duascolunas::kDescricaoLonga, "50,00", " (-)", "", "", "", ""}));
  EXPECT_EQ(Celulas(linhas[4]), (Strings{"0001 - ", Pad("Aluguel", 50), "800,00", " (+)",  //
                                         "0003 - ", Pad("IPTU", 50), "150,25", " (-)"}));

  EXPECT_EQ(duascolunas::Bloco(run.Sections(11)[0]),
            (Strings{"05/03/2026", "1.350,25 (+)", "10/03/2026", "1.450,25 (+)", "11/03/2026", "1.595,28 (+)"}));

  // IPTU cancels out over the listing: a zero total with " ( )".
  EXPECT_EQ(run.Values(14, "pTotalizadoDescEvento"),
            (Strings{Pad("0001 - Aluguel", 50), Pad("0003 - IPTU", 50), Pad("0004 - Condomínio", 50),
                     Pad("0010 - Taxa de administração", 50),
                     std::string("0020 - ") + duascolunas::kDescricaoLonga50, Pad("Total", 50)}));
  EXPECT_EQ(run.Values(14, "pTotalizadoVlrEv"),
            (Strings{"3.700,00 (+)", "0,00 ( )", "600,00 (+)", "0,00 ( )", "50,00 (-)", "4.250,00 (+)"}));
}

// Property 100's responsible owner Ana: once her link has ended, its
// headings name the current owner Bruno, not her.
TEST(TenantVoucherListOwners, AFormerOwnerIsNeverNamed) {
  for (const char* baixa : {"BAIXA = 1, DTBAIXA = '2025-12-31'", "DTBAIXA = '2025-12-31'"}) {
    SCOPED_TRACE(baixa);
    const TestDatabase db(duascolunas::Recibos() + "UPDATE IMOVELPESSOA SET " + baixa +
                          " WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 100 AND CODIGOPESSOAFIN = 10;\n");
    const ReportRun run = rrtest::RunDeliverable(
        "TenantVoucherList", db.Path(),
        {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/03/2026"}, {"pCompetFinal", "30/04/2026"}, {"pTipoRel", "1"},
         {"pOrdenar", "7"}, {"pCodigoImovel", "100"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // One heading for the property, with the mark of its two links.
    Strings donos;
    for (const std::string& dono : run.Values(8, "pProprietario"))
      if (!dono.empty()) donos.push_back(dono);
    EXPECT_EQ(donos, Strings{Pad("00011 - Bruno Sócio   (*)", 50)});
  }
}

// João's receipts 900 (March) and 901 (April) of property 100 under every
// sort option: each receipt prints once, its header, its cells together and
// its block, so the blocks add up to the receipts' amounts; receipts of one
// property follow their accrual months.
TEST_F(TenantVoucherListTest, EverySortKeepsEachReceiptTogether) {
  for (const char* ordem : {"1", "2", "3", "4", "5", "6", "7"}) {
    SCOPED_TRACE(ordem);
    ReportRun run = Rodar({{"pCodigoInquilino", "20"}, {"pOrdenar", ordem}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.SectionNumbers(), (Ints{1, 8, 9, 15, 16, 10, 10, 10, 11, 9, 16, 10, 11, 12, 13, 14, 14, 14, 14, 14, 14}));
    EXPECT_EQ(run.Values(9, "pRecibo"), (Strings{"00900", "00901"}));
    EXPECT_EQ(run.Values(11, "pValorSBonif"), (Strings{"1.450,25 (+)", "1.500,00 (+)"}));
  }
}

TEST_F(TenantVoucherListTest, SelectionsOfReceiptTenantAndPropertyNarrowTheStatement) {
  struct Caso {
    Params params;
    Strings recibos;
  };
  const Caso casos[] = {
      {{{"pCodigoInquilino", "21"}}, {"00902", "00905"}},
      {{{"pCodigoRecibo", "900..901; 905"}}, {"00900", "00901", "00905"}},
      {{{"pCodigoImovel", "100"}, {"pCodigoRecibo", "901; 902"}}, {"00901"}},
      {{{"pOrdenar", "3"}, {"pCodigoImovel", "101"}}, {"00902"}},
  };
  for (const Caso& c : casos) {
    ReportRun run = Rodar(c.params);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(9, "pRecibo"), c.recibos) << c.params[0].second;
  }
}

// A tenant's receipt of a second property gets a heading of its own, and
// the first property's group ends before it; the second property's two
// receipts (905 and 906) share its heading.
TEST_F(TenantVoucherListTest, EachPropertyOfATenantGetsItsOwnHeading) {
  db_.Exec(R"sql(
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (1, 503, 102, 21, 0);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, CODIGOINDICEREAJUST, PERIODOREAJUST)
  VALUES (1, 503, 1, 600, 1, 5);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, DTREPASSE)
  VALUES (1, 906, 102, 503, 1, '2026-04-01', '2026-04-15');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 906, 1, 1, 21, 2, 1, 600);
)sql");
  for (const char* ordem : {"7", "3"}) {
    SCOPED_TRACE(ordem);
    ReportRun run = Rodar({{"pCodigoInquilino", "21"}, {"pOrdenar", ordem}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.SectionNumbers(), (Ints{1, 8, 9, 16, 10, 11, 12, 8, 9, 16, 10, 11, 9, 16, 10, 11, 12,  //
                                          13, 14, 14, 14}));
    EXPECT_EQ(run.Values(8, "pImovel"),
              (Strings{Pad(std::string("00101 - ") + duascolunas::kEndereco101, 50),
                       Pad("00102 - Rua das Flores, 7 Bloco A  - Centro - Curitiba/PR", 50)}));
    EXPECT_EQ(run.Values(9, "pRecibo"), (Strings{"00902", "00905", "00906"}));
  }
}

// Property 100 changed hands inside the range: Bruno (11, made responsible)
// owned it until 31/03/2026, Ana (10) after. Each receipt names the owner of
// its own month, and a heading names one owner: João's March receipt
// stands under Bruno, his April one under Ana, in every order, also when
// the buyer's lower code sorts her receipt first.
TEST_F(TenantVoucherListTest, AnOwnerChangeInsideTheRangeStartsANewHeading) {
  db_.Exec("UPDATE IMOVELPESSOA SET RESPONSAVEL = 1, BAIXA = 1, DTBAIXA = '2026-03-31' "
           "WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 100 AND CODIGOPESSOAFIN = 11;\n");
  const struct {
    const char* ordem;
    Strings recibos;  // "owner receipt", in printed order
  } casos[] = {
      {"1", {"Ana 00901", "Bruno 00900"}},
      {"3", {"Bruno 00900", "Ana 00901"}},
      {"7", {"Bruno 00900", "Ana 00901"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ordem);
    ReportRun run = Rodar({{"pCodigoInquilino", "20"}, {"pOrdenar", c.ordem}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    Strings recibos;
    std::string dono;
    for (const auto& s : run.AllSections()) {
      const int secao = s["section"].get<int>();
      const std::string proprietario = rrtest::Value(s, "pProprietario");
      if (secao == 8 && !proprietario.empty())
        dono = proprietario.find("Ana") != std::string::npos     ? "Ana"
               : proprietario.find("Bruno") != std::string::npos ? "Bruno"
                                                                 : proprietario;
      if (secao == 9) recibos.push_back(dono + " " + rrtest::Value(s, "pRecibo"));
    }
    EXPECT_EQ(recibos, c.recibos);
    // Each heading's group ends before the next heading.
    EXPECT_EQ(run.Sections(12).size(), 2u);
  }
}

// Each receipt shows the lease version it names, not its contract's
// latest; one that names none shows the latest, and one without any
// version or contract is listed all the same, its lease data blank.
TEST_F(TenantVoucherListTest, EachReceiptShowsItsOwnLeaseVersion) {
  db_.Exec(R"sql(
INSERT INTO INDICEREAJUST (CODIGOINDICEREAJUST, DSINDICEREAJUST) VALUES (2, 'IPCA');
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, VLRALUGUEL, DTREAJUST, CODIGOINDICEREAJUST, PERIODOREAJUST)
  VALUES (1, 501, 2, 900, '2026-06-01', 2, 4);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA, DTREPASSE)
  VALUES (1, 906, 101, 501, '2026-04-01', '2026-04-25');
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (1, 503, 102, 21, 0);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA, DTREPASSE)
  VALUES (1, 907, 102, 503, '2026-04-01', '2026-04-15');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTREPASSE) VALUES (1, 908, 102, '2026-04-01', '2026-04-15');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 906, 1, 1, 21, 2, 1, 900);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 907, 1, 1, 21, 2, 1, 70);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 908, 1, 4, 21, 2, 1, 30);
)sql");
  ReportRun run = Rodar({{"pCodigoInquilino", "21"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  struct Caso {
    std::string recibo, indice, ultimoReajuste, periodo;
  };
  const Caso casos[] = {
      {"00902", "IGP-M", "", "Trimestral"},           // its own version 1
      {"00905", "", "", "Mensal"},                     // contract 502's only version
      {"00906", "IPCA", "01/06/2026", "Semestral"},   // names none: the latest
      {"00907", "", "", ""},                           // a contract without versions
      {"00908", "", "", ""},                           // no contract
  };
  std::map<std::string, nlohmann::json> recibos;
  for (const auto& secao : run.Sections(9)) recibos[rrtest::Value(secao, "pRecibo")] = secao;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.recibo);
    ASSERT_EQ(recibos.count(c.recibo), 1u);
    const nlohmann::json& recibo = recibos[c.recibo];
    EXPECT_EQ(rrtest::Value(recibo, "pIndiceReajuste"), c.indice);
    EXPECT_EQ(rrtest::Value(recibo, "pUltimoReajuste"), c.ultimoReajuste);
    EXPECT_EQ(rrtest::Value(recibo, "pPeriodo"), c.periodo);
  }
  EXPECT_EQ(recibos.size(), std::size(casos));
  // Every receipt's entries count: 800 - 150,25 + 500 + 900 + 70 + 30.
  EXPECT_EQ(run.Values(14, "pTotalizadoVlrEv").back(), "2.149,75 (+)");
  EXPECT_EQ(run.Values(8, "pInquilino"), (Strings(4, Pad("00021 - Márcia Locatária", 50))));
}

// An entry whose event was removed from the catalogue is still listed and
// counted, with an empty description.
TEST_F(TenantVoucherListTest, AnEntryWhoseEventLeftTheCatalogueStillCounts) {
  db_.Exec("DELETE FROM EVENTO WHERE CODIGOEVENTO = 4;\n");
  ReportRun run = Rodar({{"pCodigoRecibo", "900"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Celulas(run.Sections(10)[1]), (Strings{"0004 - ", Pad("", 50), "300,00", " (+)",  //
                                                   "0010 - ", Pad("Taxa de administração", 50), "0,00", " ( )"}));
  EXPECT_EQ(run.Values(14, "pTotalizadoDescEvento")[2], Pad("0004 - ", 50));
  EXPECT_EQ(run.Values(14, "pTotalizadoVlrEv"),
            (Strings{"1.200,00 (+)", "150,25 (+)", "300,00 (+)", "0,00 ( )", "50,00 (-)", "1.600,25 (+)"}));
}

// A title paid in parts: the receipt shows its latest payment, whatever
// order the payments were recorded in.
TEST_F(TenantVoucherListTest, ATitlePaidInPartsShowsItsLatestPayment) {
  db_.Exec(duascolunas::PagamentosParciais(1, "2026-03-20", "2026-03-05"));
  ReportRun run = Rodar();
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(15, "pDataRecebimento"), (Strings{"20/03/2026"}));
}

// A cancelled title was never paid, whatever settlement it carries: 900's
// cancelled copy paid on 22/03 leaves the live title's 09/03, and 902,
// whose only title is a cancelled one, shows no settlement line.
TEST_F(TenantVoucherListTest, ACancelledTitleNeverDatesTheSettlement) {
  db_.Exec(R"sql(
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO) VALUES (1, 40, 20, 1, 1450.25, 4);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO) VALUES (1, 41, 21, 1, 649.75, 4);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 40, 100, 20, 2);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 902, 41, 101, 21, 2);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO) VALUES (1, 40, 1, '2026-03-22', 1450.25);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO) VALUES (1, 41, 1, '2026-03-18', 649.75);
)sql");
  ReportRun run = Rodar();
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(duascolunas::PorGrupo(run, 9, "pRecibo", 15, "pDataRecebimento"),
            (std::map<std::string, std::string>{{"00900", "09/03/2026"}}));
}

// A receipt without a contract whose tenant entries charge two persons is
// one receipt: one heading under the lowest of them and its entries once,
// whatever the sort.
TEST_F(TenantVoucherListTest, AReceiptWithoutContractPrintsOnceForItsTenantEntriesPersons) {
  db_.Exec(R"sql(
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, DTREPASSE) VALUES (1, 910, 102, '2026-04-01', '2026-04-15');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 910, 1, 1, 21, 2, 1, 400);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 910, 2, 4, 20, 2, 1, 90);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 910, 3, 3, 21, 2, 1, 10);
)sql");
  for (const char* ordem : {"", "1", "2", "3", "4", "5", "6", "7"}) {
    SCOPED_TRACE(ordem);
    ReportRun run = Rodar({{"pCodigoRecibo", "910"}, {"pOrdenar", ordem}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.SectionNumbers(), (Ints{1, 8, 9, 16, 10, 10, 11, 12, 13, 14, 14, 14, 14}));
    EXPECT_EQ(run.Values(8, "pInquilino"), (Strings{Pad("00020 - João Inquilino", 50)}));
    EXPECT_EQ(run.Values(14, "pTotalizadoVlrEv").back(), "500,00 (+)");
  }
}

TEST_F(TenantVoucherListTest, BadParametersAndEmptyRanges) {
  duascolunas::VerificarFalhas([this](const Params& p) { return Rodar(p); }, {
      {{{"pCompetInicial", "01/05/2026"}}, "A competência inicial não pode ser maior que a competência final."},
      {{{"pCodigoEscrit", ""}}, "'' não é um valor inteiro válido", "pCodigoEscrit"},
      {{{"pTipoRel", "x"}}, "Opção inválida: 'x'. Informe 1 (Normal).", "pTipoRel"},
      {{{"pOrdenar", "sete"}},
       "Opção inválida: 'sete'. Informe 1 (Código do proprietário), 2 (Nome do proprietário), 3 "
       "(Código do inquilino), 4 (Nome do inquilino), 5 (Imóvel), 6 (Endereço) ou 7 (Recibo).",
       "pOrdenar"},
      // No receipt: nothing printed, but a bad option is refused all the same.
      {{{"pCompetInicial", "01/06/2026"}, {"pCompetFinal", "30/06/2026"}}, ""},
      {{{"pCompetInicial", "01/06/2026"}, {"pCompetFinal", "30/06/2026"}, {"pTipoRel", "x"}},
       "Opção inválida: 'x'. Informe 1 (Normal).", "pTipoRel"},
  });
}

}  // namespace
