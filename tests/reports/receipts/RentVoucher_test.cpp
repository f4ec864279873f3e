// RentVoucher end to end: the real plug-in and its default layout on a fresh
// database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "engine/engine.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using nlohmann::json;

// Office 1 with its address and phone. On 01/03/2026 receipt 1 (property 10,
// tenant Bruno) has three tenant entries of three events and an owner entry;
// receipt 2 (property 20, tenant Carla) has two rent entries, the same event
// as receipt 1's rent. Receipt 3 is of another month; receipt 4 has only an
// owner entry. Office 2 has a property of the same code 10 and no receipts.
std::string Recibos() {
  // Concatenates helper-built inserts for offices, people and addresses with raw SQL. Address 1
  // (Ribeirão Preto) becomes office 1's default address, and address 2 (Poços de Caldas) holds
  // properties 10 and 20 of office 1. Tenant entries carry TIPOPESSOA 2 and OPERACAO 1, while the
  // owner's fee carries TIPOPESSOA 1 and OPERACAO -1, and the tests expect the fee never to reach
  // the tenant's page.
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Administradora Ipê"}}) +
         rrtest::Pessoas({{101, "Ana Conceição"}, {102, "Décio Araújo"}, {201, "Bruno Ávila"}, {202, "Carla Simões"}}) +
         rrtest::EnderecoCompleto({1, "SP", "São Paulo", "Ribeirão Preto", "Centro", "Rua", "das Flores"}) +
         rrtest::EnderecoCompleto({2, "MG", "Minas Gerais", "Poços de Caldas", "Vila Nova", "Avenida", "João Pinheiro"}) +
         R"(
UPDATE ESCRITORIO SET CRECI = 'J-1234' WHERE CODIGOESCRIT = 1;
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, PADRAO) VALUES (1, 1, '100', 1);
INSERT INTO PESSOATELEFONE (CODIGOPESSOAFIN, SEQTELEFONE, DDD, TELEFONE) VALUES (1, 1, '16', '33334444');
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (1, 'Apartamento');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 10, 1, 2, '45');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 20, 1, 2, '47');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (2, 10, 1, 1, '9');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 10, 101, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 10, 102, 1, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 20, 102, 1, 1);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 1, 10, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 2, 20, 202);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (1, 'Aluguel');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (2, 'Condomínio');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (3, 'IPTU');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (4, 'Taxa de Administração');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 1, 10, 1, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 2, 20, 2, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 3, 10, 1, '2026-04-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 4, 10, 1, '2026-06-01');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 1, 1, 3, 201, 2, 1, 80.25, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 1, 2, 1, 201, 2, 1, 1500.00, 'março');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 1, 3, 2, 201, 2, 1, 350.50, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 1, 4, 4, 101, 1, -1, 150.00, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 2, 1, 1, 202, 2, 1, 900.00, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 2, 2, 1, 202, 2, 1, 100.01, 'diferença');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 3, 1, 1, 201, 2, 1, 1500.00, 'abril');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 4, 1, 4, 101, 1, -1, 150.00, NULL);
)";
}

// Fixture for the RentVoucher deliverable over the Recibos() seed; tests may alter that database
// through db_ before calling Run.
class RentVoucherTest : public rrtest::DeliverableTest {
 protected:
  // Recibos() is evaluated once per fixture instance, and gtest builds one instance per test.
  RentVoucherTest() : DeliverableTest("RentVoucher", Recibos()) {}

  // Same as Run but with the active user set, which the total section echoes as pUsuarioAtivo;
  // tests that do not check the user call Run directly.
  ReportRun RunComUsuario(const Params& params) const {
    return Run(params, [](host::RunOptions& o) { o.user = "maria.souza"; });
  }

  // "event line = amount" of each printed section 9 on the page.
 public:
  // Public and static so RentVoucherContractTest can reuse it. pEvento already joins the event
  // name and the observation with a space, so an entry without observation reads "Condomínio  =
  // ..." with two spaces.
  static std::vector<std::string> Linhas(const ReportRun& run, int page) {
    std::vector<std::string> linhas;
    // Sections come in print order, so the returned lines keep the page's order.
    for (const json& s : run.Sections(9))
      if (rrtest::Page(s) == page) linhas.push_back(rrtest::Value(s, "pEvento") + " = " + rrtest::Value(s, "pVlrEvento"));
    return linhas;
  }
};

TEST_F(RentVoucherTest, OneReceiptAPageWithAllItsTenantEntriesAndTheTotalInWords) {
  const ReportRun run = RunComUsuario({{"pDtreferencia", "01/03/2026"}, {"pCodigoimovel", "10"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // One header, three tenant entries and one total on page 1; the owner entry (SEQ 4, TIPOPESSOA
  // 1) gets no section 9.
  EXPECT_EQ(run.SectionNumbersByPage(), (std::vector<std::vector<int>>{{8, 9, 9, 9, 10}}));

  const json cabecalho = run.Sections(8)[0];
  // Each header field is traced from the seed. The office address is type, street and the link's
  // number 100, then city and state. The phone is DDD 16 followed by the number. The owner is Ana,
  // whose link has RESPONSAVEL 1, rather than Décio with 0. The property address uses the
  // property's own number 45 and the property type's description.
  const std::vector<std::pair<std::string, std::string>> esperado = {
      {"pImobiliaria", "Imobiliária São João"},
      {"pCreci", "J-1234"},
      {"pDtreferencia_", "Data Referencia: 01/03/2026"},
      {"pEnderEmpr", "Rua das Flores, 100  Ribeirão Preto - SP"},
      {"pTelefone", "1633334444"},
      {"pInquilino", "201 Bruno Ávila"},
      {"pProprietario", "101 Ana Conceição"},
      {"pEnderImovel", "Avenida João Pinheiro, 45  Poços de Caldas - MG, Apartamento"},
  };
  // The field name is streamed so a failure shows which field differed.
  for (const auto& [nome, valor] : esperado) EXPECT_EQ(rrtest::Value(cabecalho, nome), valor) << nome;

  // The tenant entries in event order; the owner's fee is not the tenant's.
  EXPECT_EQ(Linhas(run, 1), (std::vector<std::string>{"Aluguel março = R$ 1.500,00", "Condomínio  = R$ 350,50",
                                                      "IPTU  = R$ 80,25"}));
  // Only tenant entries are summed: 1500.00 + 350.50 + 80.25 = 1930.75, printed with a dot for
  // thousands and a comma for decimals. Adding the owner's 150.00 would give a different total.
  EXPECT_EQ(run.Values(10, "pVlrTotal"), (std::vector<std::string>{"R$ 1.930,75"}));
  // Reais and centavos are spelled separately inside parentheses.
  EXPECT_EQ(run.Values(10, "pVlrTotalExtenso"),
            (std::vector<std::string>{"(mil novecentos e trinta Reais e setenta e cinco centavos)"}));
  const json total = run.Sections(10)[0];
  // The city comes from the office's default address, followed by blanks for a handwritten date.
  EXPECT_EQ(rrtest::Value(total, "pCidade"), "Ribeirão Preto, ______ de ___________________ de ________");
  EXPECT_EQ(rrtest::Value(total, "pUsuarioAtivo"), "maria.souza");
  // The last progress report is one of one, matching the single receipt.
  EXPECT_EQ(run.LastProgress(), (std::pair<int, int>{1, 1}));
}

TEST_F(RentVoucherTest, EveryPropertyOnePagePerReceiptWithOnlyItsOwnEntries) {
  // A blank property code, or 0, means every property.
  for (const std::string imovel : {"", "0"}) {
    // A blank code and "0" must give identical output.
    const ReportRun run = RunComUsuario({{"pDtreferencia", "01/03/2026"}, {"pCodigoimovel", imovel}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // Receipts 1 and 2 share 01/03/2026. Receipts 3 and 4 are of other dates and stay out.
    ASSERT_EQ(run.Pages(), 2) << imovel;

    std::vector<std::string> recibos;
    for (int page = 1; page <= run.Pages(); ++page) {
      // Indexing by page - 1 relies on exactly one header and one total per page.
      const json cabecalho = run.Sections(8)[page - 1];
      std::string linha = rrtest::Value(cabecalho, "pInquilino") + ":";
      for (const std::string& l : Linhas(run, page)) linha += " " + l + ";";
      // One summary string per page, so both the order and the grouping of entries are checked
      // together.
      recibos.push_back(linha + " total " + run.Values(10, "pVlrTotal")[page - 1]);
    }
    // In receipt order. Carla's two rent entries are both on her one page;
    // Bruno's rent is not on her receipt, nor hers on his.
    EXPECT_EQ(recibos,
              (std::vector<std::string>{
                  "201 Bruno Ávila: Aluguel março = R$ 1.500,00; Condomínio  = R$ 350,50; IPTU  = R$ 80,25; "
                  "total R$ 1.930,75",
                  "202 Carla Simões: Aluguel  = R$ 900,00; Aluguel diferença = R$ 100,01; total R$ 1.000,01",
              }))
        << imovel;
    // Two of two, one per printed receipt.
    EXPECT_EQ(run.LastProgress(), (std::pair<int, int>{2, 2})) << imovel;
  }
  // One that is not a number is a typing error, not every property.
  const ReportRun run = RunComUsuario({{"pDtreferencia", "01/03/2026"}, {"pCodigoimovel", "abc"}});
  // A non-integer code must fail before anything prints, with "EnParam" and a message quoting the
  // value.
  EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EnParam", "'abc' não é um valor inteiro válido"));
  // The error names the offending parameter.
  EXPECT_EQ(run.ErrorParam(), "pCodigoimovel");
}

// An office with two addresses and two phones prints each receipt once,
// with its default address (here the one of the higher code) and its first
// phone.
TEST_F(RentVoucherTest, TheOfficesDefaultAddressAndOnePhone) {
  // Moves office 1's default to a new link to address 2 with number 200 and adds a second phone at
  // SEQTELEFONE 2.
  db_.Exec(R"(
UPDATE PESSOAENDERECO SET PADRAO = 0 WHERE CODIGOPESSOAFIN = 1;
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, PADRAO) VALUES (1, 2, '200', 1);
INSERT INTO PESSOATELEFONE (CODIGOPESSOAFIN, SEQTELEFONE, DDD, TELEFONE) VALUES (1, 2, '11', '99998888');
)");
  const ReportRun run = Run({{"pDtreferencia", "01/03/2026"}, {"pCodigoimovel", "10"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Extra addresses and phones must not multiply the receipt's page.
  EXPECT_EQ(run.Pages(), 1);
  // The link with PADRAO 1 wins, and its own number 200 is printed.
  EXPECT_EQ(run.Values(8, "pEnderEmpr"), (std::vector<std::string>{"Avenida João Pinheiro, 200  Poços de Caldas - MG"}));
  // The SEQTELEFONE 1 phone is kept even though a second one exists.
  EXPECT_EQ(run.Values(8, "pTelefone"), (std::vector<std::string>{"1633334444"}));
  // The city follows the default address as well.
  EXPECT_EQ(run.Values(10, "pCidade"),
            (std::vector<std::string>{"Poços de Caldas, ______ de ___________________ de ________"}));
}

// A receipt is the tenant's: a parent it can do without leaves its text
// empty, never the page out.
TEST_F(RentVoucherTest, AMissingOptionalParentNeverDropsTheTenantsPage) {
  // One case: a trace label, SQL that removes a parent row or link, and the three header fields
  // expected afterwards.
  struct Caso {
    const char* falta;
    const char* sql;
    const char* enderEmpr;
    const char* telefone;
    const char* enderImovel;
  };
  // Without the property address, only the type remains. Without the type, the ", Apartamento"
  // suffix is dropped. Without the office links, both office fields are empty. Clearing the
  // contract leaves the header unchanged.
  const Caso casos[] = {
      {"property address", "UPDATE IMOVEL SET CODIGOENDERECO = NULL WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 10;",
       "Rua das Flores, 100  Ribeirão Preto - SP", "1633334444", "Apartamento"},
      {"property type", "UPDATE IMOVEL SET CODIGOTPIMOVEL = NULL WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 10;",
       "Rua das Flores, 100  Ribeirão Preto - SP", "1633334444", "Avenida João Pinheiro, 45  Poços de Caldas - MG"},
      {"office address and phone",
       "DELETE FROM PESSOAENDERECO WHERE CODIGOPESSOAFIN = 1; DELETE FROM PESSOATELEFONE WHERE CODIGOPESSOAFIN = 1;", "",
       "", "Avenida João Pinheiro, 45  Poços de Caldas - MG, Apartamento"},
      {"contract", "UPDATE RECIBO SET CODIGOCONTRATO = NULL WHERE CODIGOESCRIT = 1 AND CODIGORECIBO = 1;",
       "Rua das Flores, 100  Ribeirão Preto - SP", "1633334444",
       "Avenida João Pinheiro, 45  Poços de Caldas - MG, Apartamento"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falta);
    // Each case builds its own database from the seed plus its SQL, so one case's change never
    // carries into the next.
    const TestDatabase db(Recibos() + c.sql + "\n");
    const ReportRun run = rrtest::RunDeliverable("RentVoucher", db.Path(),
                                                 {{"pDtreferencia", "01/03/2026"}, {"pCodigoimovel", "10"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // Exactly one header: the tenant's page is kept whatever parent is missing.
    ASSERT_EQ(run.Sections(8).size(), 1u);
    const json cabecalho = run.Sections(8).at(0);
    // The tenant is still 201 even when the receipt's contract link is cleared.
    EXPECT_EQ(rrtest::Value(cabecalho, "pInquilino"), "201 Bruno Ávila");
    EXPECT_EQ(rrtest::Value(cabecalho, "pEnderEmpr"), c.enderEmpr);
    EXPECT_EQ(rrtest::Value(cabecalho, "pTelefone"), c.telefone);
    EXPECT_EQ(rrtest::Value(cabecalho, "pEnderImovel"), c.enderImovel);
    // The total stays 1930.75 in every case, so no entry is lost with its parent.
    EXPECT_EQ(run.Values(10, "pVlrTotal"), (std::vector<std::string>{"R$ 1.930,75"}));
  }
}

// An entry whose event was removed from the catalogue still prints, with an
// empty description, and counts in the total.
TEST_F(RentVoucherTest, AnEntryWhoseEventLeftTheCatalogueStillCounts) {
  // Entries of events 1 and 2 still reference the deleted catalogue rows.
  db_.Exec("DELETE FROM EVENTO WHERE CODIGOEVENTO IN (1, 2);\n");
  const ReportRun run = Run({{"pDtreferencia", "01/03/2026"}, {"pCodigoimovel", "10"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // An empty event name leaves only the joining space and the observation: " março" for rent and
  // two spaces for condomínio. IPTU is untouched.
  EXPECT_EQ(Linhas(run, 1), (std::vector<std::string>{" março = R$ 1.500,00", "  = R$ 350,50", "IPTU  = R$ 80,25"}));
  EXPECT_EQ(run.Values(10, "pVlrTotal"), (std::vector<std::string>{"R$ 1.930,75"}));
}

// 01/05/2026 has no receipt. 01/06/2026 has receipt 4, whose only entry is the owner's. Neither
// date prints any section, not even a header. No property code is given, so every property is
// searched.
TEST_F(RentVoucherTest, DatesWithoutTenantEntriesPrintNothing) {
  for (const std::string data : {"01/05/2026", "01/06/2026"}) {
    const ReportRun run = Run({{"pDtreferencia", data}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_TRUE(run.AllSections().empty()) << data;
  }
}

TEST_F(RentVoucherTest, ReferenceDateMustBeADate) {
  // An empty value, an impossible day, a valid date followed by quoted text, and a month name must
  // all be rejected.
  for (const std::string data : {"", "31/02/2026", "01/03/2026' OR '1'='1", "março"}) {
    const ReportRun run = Run({{"pDtreferencia", data}});
    // The message quotes the value exactly as given, so the date is checked as text before use.
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EnParam",
                                              "'" + data + "' não é uma data válida"));
    EXPECT_EQ(run.ErrorParam(), "pDtreferencia") << data;
  }
}

// Property 30 had a former tenant (contract 5, Décio's old lease) before
// Bruno's current contract 6, and has two responsible owners; its receipt of
// 01/07/2026 belongs to contract 6 and holds three tenant entries of the same
// event (a charge, a credit and one of sign 0) and the owner's fee.
std::string ReciboImovel30() {
  // Adds property 30 at address 2, number 49. Décio's responsible link is inserted before Ana's,
  // and contracts 5 and 6 both point to property 30.
  return Recibos() + R"(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 30, 1, 2, '49');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 30, 102, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 30, 101, 1, 1);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 5, 30, 102);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 6, 30, 201);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 7, 30, 6, '2026-07-01');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 7, 1, 1, 201, 2, 1, 1000.00, NULL);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 7, 2, 1, 201, 2, -1, 200.00, 'desconto');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 7, 3, 1, 201, 2, 0, 55.00, 'estornado');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, OBSERVACAO) VALUES (1, 7, 4, 4, 101, 1, -1, 100.00, NULL);
)";
}

// A separate fixture because this seed adds property 30 to Recibos().
class RentVoucherContractTest : public rrtest::DeliverableTest {
 protected:
  RentVoucherContractTest() : DeliverableTest("RentVoucher", ReciboImovel30()) {}
};

TEST_F(RentVoucherContractTest, OnePageWithTheReceiptsTenantEntriesAndTheirSignedTotal) {
  const ReportRun run = Run({{"pDtreferencia", "01/07/2026"}, {"pCodigoimovel", "30"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // One page for the receipt, for the current tenant (the former tenant of
  // the property gets no receipt) and one of the two responsible owners.
  EXPECT_EQ(run.SectionNumbersByPage(), (std::vector<std::vector<int>>{{8, 9, 9, 9, 10}}));
  // The tenant comes from contract 6, the receipt's own contract, not from contract 5's Décio.
  EXPECT_EQ(run.Values(8, "pInquilino"), (std::vector<std::string>{"201 Bruno Ávila"}));
  // With both owners responsible, Ana (101, the lower code) is named, though Décio's link was
  // inserted first.
  EXPECT_EQ(run.Values(8, "pProprietario"), (std::vector<std::string>{"101 Ana Conceição"}));
  // A credit shows and counts negative; an entry of sign 0 adds nothing.
  EXPECT_EQ(RentVoucherTest::Linhas(run, 1),
            (std::vector<std::string>{"Aluguel  = R$ 1.000,00", "Aluguel desconto = R$ -200,00",
                                      "Aluguel estornado = R$ 0,00"}));
  // 1000.00 - 200.00 + 0.00 = 800.00. The owner's 100.00 fee is left out.
  EXPECT_EQ(run.Values(10, "pVlrTotal"), (std::vector<std::string>{"R$ 800,00"}));
  // A whole amount has no centavos part in words.
  EXPECT_EQ(run.Values(10, "pVlrTotalExtenso"), (std::vector<std::string>{"(oitocentos Reais)"}));
}

// The receipt is the tenant's: whatever the flags of property 30's owner
// links, its page prints, with its 800,00, naming one owner.
TEST(RentVoucherOwners, TheTenantsPageNeverDependsOnTheOwnersFlags) {
  // One case: a trace label, SQL applied to the owner links, and the owner name expected in the
  // header.
  struct Case {
    const char* forma;
    const char* links;  // script over property 30's owner links
    const char* proprietario;
  };
  // With no responsible flag, or null flags, the lower code Ana is still named. When Ana's link is
  // ended through BAIXA and DTBAIXA, Décio is named. With no link at all the owner field is empty,
  // but the page still prints.
  const Case cases[] = {
      {"neither owner responsible", "UPDATE IMOVELPESSOA SET RESPONSAVEL = 0 WHERE CODIGOIMOVEL = 30;",
       "101 Ana Conceição"},
      {"the flags left null", "UPDATE IMOVELPESSOA SET RESPONSAVEL = NULL WHERE CODIGOIMOVEL = 30;",
       "101 Ana Conceição"},
      {"the lower code's link ended",
       "UPDATE IMOVELPESSOA SET BAIXA = 1, DTBAIXA = '2026-01-31' WHERE CODIGOIMOVEL = 30 AND CODIGOPESSOAFIN = 101;",
       "102 Décio Araújo"},
      {"no owner link at all", "DELETE FROM IMOVELPESSOA WHERE CODIGOIMOVEL = 30;", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forma);
    // A plain TEST, so each case runs on a database built from the seed plus its script.
    const TestDatabase db(ReciboImovel30() + c.links + "\n");
    const ReportRun run =
        rrtest::RunDeliverable("RentVoucher", db.Path(), {{"pDtreferencia", "01/07/2026"}, {"pCodigoimovel", "30"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // The page shape is identical in every case, so the owner lookup never adds or drops sections.
    EXPECT_EQ(run.SectionNumbersByPage(), (std::vector<std::vector<int>>{{8, 9, 9, 9, 10}}));
    EXPECT_EQ(run.Values(8, "pProprietario"), (std::vector<std::string>{c.proprietario}));
    EXPECT_EQ(run.Values(10, "pVlrTotal"), (std::vector<std::string>{"R$ 800,00"}));
  }
}

TEST_F(RentVoucherTest, PropertyLookupOffersPropertiesWithAContract) {
  // The starting text is absent from the expected result, so Filtrar replaces any prior filter
  // rather than extending it.
  std::string filtro = "anterior";
  // 01/05/2026 has no receipt, yet the run must succeed; only the lookup is under test.
  const ReportRun run = Run({{"pDtreferencia", "01/05/2026"}}, [&](host::RunOptions& o) {
    // The configured hook receives the set-up report, whose form holds the editor of each
    // parameter.
    o.configured = [&](engine::TnrwReport& r, engine::TnrwBaseDll&) {
      // The cast yields null for a control of another type. ASSERT_TRUE then returns from the
      // lambda only, leaving filtro as "anterior", so the final check fails too.
      auto* editor = dynamic_cast<engine::TnFraCtrlNDLink*>(r.Form().Find("pCodigoimovel"));
      ASSERT_TRUE(editor);
      filtro = editor->Filtrar(filtro);
    };
  });
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Only properties 10 and 20 have contracts in this seed, each joined as a parenthesised
  // equality.
  EXPECT_EQ(filtro, "(CODIGOIMOVEL = 10) or (CODIGOIMOVEL = 20)");
}

}  // namespace
