// IncomeStatement end to end: the real plug-in with its default layout on a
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
using Linhas = std::vector<std::vector<std::string>>;

// A tenant title of a receipt (title code = receipt code unless given) and
// its settlements: (date, nominal amount settled).
std::string TituloInquilino(int escrit, int recibo, int imovel, int inquilino, const std::string& valor,
                            std::vector<std::pair<std::string, std::string>> baixas, int titulo = 0,
                            int situacao = 2) {
  // A zero title code means "use the receipt code", so most receipts get one title with the same
  // number. RecebidosImovel11 passes 110 and 111 to hang two titles on receipt 10.
  if (!titulo) titulo = recibo;
  const std::string e = std::to_string(escrit), t = std::to_string(titulo);
  // Each title is written as two rows. The TITULOS row carries the amount and the situação, which
  // defaults to 2. The RECIBOTITULOS row ties it to the receipt as TIPOPESSOA 2, the tenant side,
  // which is the side the demo query's doRecibo filter reads. valor and each nominal are spliced
  // into the SQL unquoted, so they must be numeric literals such as "1000.00".
  std::string sql = "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO) VALUES (" +
                    e + ", " + t + ", " + std::to_string(inquilino) + ", 1, " + valor + ", " +
                    std::to_string(situacao) + ");\n" +
                    "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, "
                    "CODIGOPESSOAFIN, TIPOPESSOA) VALUES (" +
                    e + ", " + std::to_string(recibo) + ", " + t + ", " + std::to_string(imovel) + ", " +
                    std::to_string(inquilino) + ", 2);\n";
  // Settlement numbers restart at 1 for each title. So the second settlement of title 11 has
  // CODIGOTITULOBAIXA 2, which is the row the NULL-nominal test updates.
  int seq = 0;
  // An empty settlement list leaves the title unpaid, as with title 111 of receipt 10.
  for (const auto& [data, nominal] : baixas)
    sql += "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL) "
           "VALUES (" +
           e + ", " + t + ", " + std::to_string(++seq) + ", '" + data + "', " + nominal + ");\n";
  // Every statement ends in a newline, so results can be concatenated straight onto other SQL
  // text.
  return sql;
}

// Office 1 (responsible person set), events 1 rent, 10 fee, 17 withheld tax,
// 13 a discount that is none of them. Owners: 101 Otávio (individual) with
// properties 10 (two tenants' contracts 500 and 501) and 11; 102 Ângela
// (company) with property 9; 103 Bruna with property 8; 104 Carlos with
// property 7, whose year holds only a fee. Every receipt was paid on the
// 10th of its accrual month: receipt 9 belongs to 2025. Office 2 has one
// receipt of its own.
std::string Fixture() {
  // The whole fixture is one SQL script. Each receipt's tenant title equals its rent. Three
  // receipts carry the quirks the tests rely on: receipt 4 stores rent with OPERACAO -1 and the
  // fee with +1, receipt 8 holds only a fee, and receipt 1 also has a tenant-side rent entry (201,
  // TIPOPESSOA 2). The UPDATE of ESCRITORIO has no WHERE, so both offices get responsible person
  // 103 and pass the declaration checks.
  return rrtest::Escritorios({{1, "Imobiliária São João", "11222333000181"}, {2, "Administradora Ipê"}}) +
         rrtest::EnderecoCompleto({60, "SP", "São Paulo", "São Paulo", "Bela Vista", "Avenida", "Paulista"}) +
         rrtest::EnderecoCompleto(
             {61, "PR", "Paraná", "Curitiba", "Água Verde", "Rua", "das Flores", "Bloco B"}) +
         R"(
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL) VALUES (101, 'Otávio Conceição', 1, '52998224725');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL) VALUES (102, 'Ângela Participações', 2, '12345678000195');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (103, 'Bruna Ávila');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (104, 'Carlos Peçanha');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL) VALUES (201, 'Júlia Araújo', 1, '11144477735');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (202, 'Mário Guimarães');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (203, 'Lúcia Brandão');
INSERT INTO PESSOAENDERECO (CODIGOPESSOAFIN, CODIGOENDERECO, NRENDERECO, COMPLEMENTO) VALUES (1, 60, '100', 'Sala 5');
UPDATE ESCRITORIO SET CODIGORESPPESSOAJURRFB = 103;
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (1, 'Aluguel', 1, 1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (10, 'Taxa de Administração', 0, -1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (13, 'Desconto Concedido', -1, -1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (17, 'Irrf Retido', -1, -1);
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN, CODIGOEVENTOPROP, CODIGOEVENTOIRRF) VALUES (1, 10, 1, 17);
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN, CODIGOEVENTOPROP, CODIGOEVENTOIRRF) VALUES (2, 10, 1, 17);
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL, TIPOIMOVEL) VALUES (1, 'Apartamento', 1);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO) VALUES (1, 10, 1, 61, '45', 'Apto 12');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 11);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 9);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 8);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 7);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (2, 20);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 500, 10, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 501, 10, 202);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 502, 11, 203);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 503, 9, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 504, 8, 202);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 505, 7, 203);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (2, 600, 20, 202);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 1, 10, 500, '2026-01-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 2, 10, 500, '2026-02-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 3, 10, 501, '2026-02-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 4, 10, 501, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 5, 11, 502, '2026-03-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 6, 9, 503, '2026-01-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 7, 8, 504, '2026-04-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 8, 7, 505, '2026-05-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 9, 10, 500, '2025-12-01');
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (2, 1, 20, 600, '2026-06-01');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 1, 1, 1, 201, 2, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 1, 2, 1, 101, 1, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 1, 3, 10, 101, 1, -1, 100.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 1, 4, 17, 101, 1, -1, 37.50);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 1, 5, 13, 101, 1, -1, 50.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 2, 1, 1, 101, 1, 1, 1000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 2, 2, 10, 101, 1, -1, 100.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 3, 1, 1, 101, 1, 1, 800.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 3, 2, 10, 101, 1, -1, 80.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 4, 1, 1, 101, 1, -1, 800.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 4, 2, 10, 101, 1, 1, 80.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 5, 1, 1, 101, 1, 1, 1234.56);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 5, 2, 10, 101, 1, -1, 123.46);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 6, 1, 1, 102, 1, 1, 2000.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 6, 2, 10, 102, 1, -1, 200.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 6, 3, 17, 102, 1, -1, 150.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 7, 1, 1, 103, 1, 1, 500.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 7, 2, 10, 103, 1, -1, 50.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 8, 1, 10, 104, 1, -1, 30.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 9, 1, 1, 101, 1, 1, 999.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (2, 1, 1, 1, 101, 1, 1, 700.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (2, 1, 2, 10, 101, 1, -1, 70.00);
)" + TituloInquilino(1, 1, 10, 201, "1000.00", {{"2026-01-10", "1000.00"}}) +
         TituloInquilino(1, 2, 10, 201, "1000.00", {{"2026-02-10", "1000.00"}}) +
         TituloInquilino(1, 3, 10, 202, "800.00", {{"2026-02-10", "800.00"}}) +
         TituloInquilino(1, 4, 10, 202, "800.00", {{"2026-03-10", "800.00"}}) +
         TituloInquilino(1, 5, 11, 203, "1234.56", {{"2026-03-10", "1234.56"}}) +
         TituloInquilino(1, 6, 9, 201, "2000.00", {{"2026-01-10", "2000.00"}}) +
         TituloInquilino(1, 7, 8, 202, "500.00", {{"2026-04-10", "500.00"}}) +
         TituloInquilino(1, 8, 7, 203, "30.00", {{"2026-05-10", "30.00"}}) +
         TituloInquilino(1, 9, 10, 201, "999.00", {{"2025-12-10", "999.00"}}) +
         TituloInquilino(2, 1, 20, 202, "700.00", {{"2026-06-10", "700.00"}});
}

// Each test starts on a database built from Fixture(). It runs the "IncomeStatement" plug-in
// through the inherited Run, and db_ lets a test add rows before running.
class IncomeStatementTest : public rrtest::DeliverableTest {
 protected:
  // The plug-in name passed here is the same one the per-case tests pass to rrtest::RunDeliverable
  // when they need a database of their own.
  IncomeStatementTest() : DeliverableTest("IncomeStatement", Fixture()) {}

  // The year is always 2026. Selections use the plug-in's syntax: a code, a range "9..10", a list
  // "101;103", or an empty string. Judging by the tests, an empty owner or property selection
  // keeps all of them, and an empty office selection runs every office.
  static Params Parametros(const std::string& escritorios, const std::string& ordenar = "1",
                           const std::string& proprietarios = "", const std::string& imoveis = "") {
    return {{"pCodigoEscrit", escritorios}, {"pAno", "2026"}, {"pOrdenar", ordenar},
            {"pCdProprietario", proprietarios}, {"pCdImovel", imoveis}};
  }
  // "owner/property" of each printed statement header.
  static std::vector<std::string> Grupos(const ReportRun& run) {
    // The pairs follow print order, so comparing this vector checks both which statements exist
    // and their order.
    std::vector<std::string> out;
    // Section 8 is the statement header; each one names exactly one owner and one property.
    for (const auto& s : run.Sections(8))
      out.push_back(rrtest::Value(s, "pCodigoProprietario") + "/" + rrtest::Value(s, "pCodigoImovel"));
    return out;
  }
  // The four amounts of a section.
  static std::vector<std::string> Valores(const nlohmann::json& s) {
    // The order is gross, fee, net, withheld tax. Net is gross less fee only. For example,
    // 1.000,00 − 100,00 prints 900,00 while the 37,50 of tax on the same line is not subtracted.
    return {rrtest::Value(s, "pValorBruto"), rrtest::Value(s, "pValorTaxaAdm"), rrtest::Value(s, "pValorLiquido"),
            rrtest::Value(s, "pValorIrrf")};
  }
};

TEST_F(IncomeStatementTest, PrintsOneStatementPerOwnerAndPropertyWithItsTenantMonths) {
  // The run covers office 1 only, with order 1 (by owner code) and every owner and property.
  ReportRun run = Run(Parametros("1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // The document carries the plug-in's version label.
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  // Carlos' record has no gross amount: no statement. Each statement ends
  // its page; the month summary follows the last one.
  EXPECT_EQ(Grupos(run), (std::vector<std::string>{"101/10", "101/11", "102/9", "103/8"}));
  // Section 1 is the office header, 8 a statement header, 9 a tenant-month line and 10 the
  // statement totals. The last page holds 11 and 12, then twelve month rows (13), then the year
  // summary (14). Property 10's statement has four lines because receipt 9 was paid in 2025.
  EXPECT_EQ(run.SectionNumbersByPage(),
            (std::vector<std::vector<int>>{{1, 8, 9, 9, 9, 9, 10},
                                           {1, 8, 9, 10},
                                           {1, 8, 9, 10},
                                           {1, 8, 9, 10},
                                           {1, 11, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 14}}));

  // Only one office runs here, so exactly one office header is expected.
  const auto cabecalhoEmpresa = run.Sections(1).at(0);
  EXPECT_EQ(rrtest::Value(cabecalhoEmpresa, "pNomeEmpresa"), "Imobiliária São João");
  // The office document is printed exactly as stored, with no punctuation added. Compare the
  // owner's documents below, which are formatted.
  EXPECT_EQ(rrtest::Value(cabecalhoEmpresa, "pInscricaoEmpresa"), "11222333000181");
  // The office address joins street type, street, number, the person address complement, the
  // neighbourhood and city/state. The double space before "Sala 5" is part of the expected text.
  EXPECT_EQ(rrtest::Value(cabecalhoEmpresa, "pEnderecoEmpresa"),
            "Avenida Paulista, nº 100  Sala 5, bairro Bela Vista em São Paulo/SP");

  const auto grupos = run.Sections(8);
  EXPECT_EQ(rrtest::Value(grupos[0], "pNomeProprietario"), "Otávio Conceição");
  // Owner 101 has TIPOINSCFEDERAL 1 and eleven digits, which print in the 000.000.000-00 mask.
  EXPECT_EQ(rrtest::Value(grupos[0], "pInscricaoProprietario"), "529.982.247-25");
  // The property address starts from address 61 and joins number 45, the address's own complement
  // "Bloco B", then the property's "Apto 12", then neighbourhood and city/UF.
  EXPECT_EQ(rrtest::Value(grupos[0], "pEnderecoImovel"), "Rua das Flores, nº 45 Bloco B Apto 12 Água Verde - Curitiba/PR");
  EXPECT_EQ(rrtest::Value(grupos[0], "pTipoImovel"), "Apartamento");
  // Owner 102 has TIPOINSCFEDERAL 2, so its fourteen digits print in the 00.000.000/0000-00 mask.
  EXPECT_EQ(rrtest::Value(grupos[2], "pInscricaoProprietario"), "12.345.678/0001-95");
  // Property 11 has no CODIGOTPIMOVEL. The field is then left out of the section rather than
  // printed empty.
  EXPECT_FALSE(rrtest::Has(grupos[1], "pTipoImovel"));  // a property without a type

  // Two tenants of property 10, their lines month by month. The stored
  // negative rent of March and the positive fee print as plain amounts; the
  // discount and the tenant's own entries are no part of it.
  Linhas linhas;
  // Each row is built as period, tenant code, name and document, followed by the four amounts from
  // Valores.
  for (const auto& s : run.Sections(9)) {
    auto v = Valores(s);
    v.insert(v.begin(), {rrtest::Value(s, "pPeriodo"), rrtest::Value(s, "pCodigoInquilino"),
                         rrtest::Value(s, "pNomeInquilino"), rrtest::Value(s, "pInscricaoInquilino")});
    linhas.push_back(v);
  }
  // Mário has no INSCFEDERAL, so his document is an empty string. Receipt 4's March rent, stored
  // as 800 with OPERACAO -1, still prints 800,00, and its fee of +80 prints 80,00, giving a net of
  // 720,00. Receipt 1's 50,00 discount under event 13 leaves its net at 900,00.
  EXPECT_EQ(linhas,
            (Linhas{{"01/2026", "201", "Júlia Araújo", "111.444.777-35", "1.000,00", "100,00", "900,00", "37,50"},
                    {"02/2026", "201", "Júlia Araújo", "111.444.777-35", "1.000,00", "100,00", "900,00", "0,00"},
                    {"02/2026", "202", "Mário Guimarães", "", "800,00", "80,00", "720,00", "0,00"},
                    {"03/2026", "202", "Mário Guimarães", "", "800,00", "80,00", "720,00", "0,00"},
                    {"03/2026", "203", "Lúcia Brandão", "", "1.234,56", "123,46", "1.111,10", "0,00"},
                    {"01/2026", "201", "Júlia Araújo", "111.444.777-35", "2.000,00", "200,00", "1.800,00", "150,00"},
                    {"04/2026", "202", "Mário Guimarães", "", "500,00", "50,00", "450,00", "0,00"}}));

  // Each statement's totals, reset at every change of group.
  Linhas totais;
  // There is one totals section per statement, in the same order as Grupos.
  for (const auto& s : run.Sections(10)) totais.push_back(Valores(s));
  // Property 10 adds 1.000 + 1.000 + 800 + 800 = 3.600,00, with fees of 360,00. Its only tax is
  // January's 37,50.
  EXPECT_EQ(totais, (Linhas{{"3.600,00", "360,00", "3.240,00", "37,50"},
                            {"1.234,56", "123,46", "1.111,10", "0,00"},
                            {"2.000,00", "200,00", "1.800,00", "150,00"},
                            {"500,00", "50,00", "450,00", "0,00"}}));

  // The office's twelve months and the year.
  const auto meses = run.Sections(13);
  // All twelve months print, including those with no income.
  ASSERT_EQ(meses.size(), 12u);
  // Periods are zero-padded "MM/2026": m = 0 gives "01/2026" and m = 9 gives "10/2026".
  for (int m = 0; m < 12; ++m)
    EXPECT_EQ(rrtest::Value(meses[size_t(m)], "pPeriodo"), (m < 9 ? "0" : "") + std::to_string(m + 1) + "/2026");
  // January holds receipts 1 and 6: 1.000 + 2.000 of rent, 100 + 200 of fees and 37,50 + 150 of
  // tax.
  EXPECT_EQ(Valores(meses[0]), (std::vector<std::string>{"3.000,00", "300,00", "2.700,00", "187,50"}));
  // March holds receipt 4 (800) and receipt 5 (1.234,56), so its fees are 80 + 123,46 = 203,46.
  EXPECT_EQ(Valores(meses[2]), (std::vector<std::string>{"2.034,56", "203,46", "1.831,10", "0,00"}));
  // May holds only receipt 8, whose fee of 30,00 comes with no rent. The month therefore shows
  // zeros, just as Carlos gets no statement.
  EXPECT_EQ(Valores(meses[4]), (std::vector<std::string>{"0,00", "0,00", "0,00", "0,00"}));
  // The year is the sum of the four statements: 3.600 + 1.234,56 + 2.000 + 500 = 7.334,56.
  EXPECT_EQ(Valores(run.Sections(14).at(0)),
            (std::vector<std::string>{"7.334,56", "733,46", "6.601,10", "187,50"}));
  EXPECT_TRUE(run.Messages().empty());
}

TEST_F(IncomeStatementTest, OrdersTheStatementsByTheChosenKeyAndSelectsOwnersAndProperties) {
  struct Caso {
    std::string ordenar, proprietarios, imoveis;
    std::vector<std::string> grupos;
  };
  // Order 1 sorts by owner code and order 2 by owner name, where "Ângela" sorts before "Bruna".
  // Order 3 sorts by property code, 8 to 11. An owner and a property selection intersect:
  // "101;103" with property 11 leaves only 101/11, because 103 owns property 8.
  const std::vector<Caso> casos = {
      {"1", "", "", {"101/10", "101/11", "102/9", "103/8"}},
      {"2", "", "", {"102/9", "103/8", "101/10", "101/11"}},  // Ângela, Bruna, Otávio
      {"3", "", "", {"103/8", "102/9", "101/10", "101/11"}},
      {"1", "101", "", {"101/10", "101/11"}},
      {"1", "", "9..10", {"101/10", "102/9"}},
      {"1", "101;103", "11", {"101/11"}},
  };
  for (const Caso& c : casos) {
    // The trace labels a failure with the case's order and selections.
    SCOPED_TRACE(c.ordenar + " " + c.proprietarios + " " + c.imoveis);
    ReportRun run = Run(Parametros("1", c.ordenar, c.proprietarios, c.imoveis));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Grupos(run), c.grupos);
  }
}

// Property 10 has two tenants in the year (contracts 500 and 501) and a
// second owner, Alice (105), with a share of the February receipts of both.
// Every order prints one statement per owner and property, each with all its
// tenants' months: by property, Alice's statement of 10 and then Otávio's,
// never one statement per tenant.
TEST_F(IncomeStatementTest, EveryOrderKeepsOneStatementPerOwnerAndProperty) {
  // Alice takes rent of 500 on receipt 2 (contract 500) and 400 on receipt 3 (contract 501), both
  // paid on 10 February. Her fees are 50 and 40. Her one statement of property 10 therefore spans
  // two tenants and grosses 900,00.
  db_.Exec(R"(
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (105, 'Alice Barros');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 2, 3, 1, 105, 1, 1, 500.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 2, 4, 10, 105, 1, -1, 50.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 3, 3, 1, 105, 1, 1, 400.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 3, 4, 10, 105, 1, -1, 40.00);
)");
  struct Caso {
    std::string ordenar;
    std::vector<std::string> grupos;
  };
  // Under order 3 the tie on property 10 puts Alice (105) ahead of Otávio (101), so that tie does
  // not follow owner code. Under order 1, 105 comes last.
  const Caso casos[] = {
      {"1", {"101/10", "101/11", "102/9", "103/8", "105/10"}},
      {"2", {"105/10", "102/9", "103/8", "101/10", "101/11"}},  // Alice, Ângela, Bruna, Otávio
      {"3", {"103/8", "102/9", "105/10", "101/10", "101/11"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ordenar);
    // The run uses office 1 with every owner and property, changing only the order.
    ReportRun run = Run(Parametros("1", c.ordenar));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Grupos(run), c.grupos);
    // Each statement's gross total, by owner and property.
    std::map<std::string, std::string> brutos;
    const auto cabecalhos = run.Sections(8);
    const auto totais = run.Sections(10);
    // Each header must have its own totals section. That lets index i pair a header with its
    // totals below.
    ASSERT_EQ(cabecalhos.size(), totais.size());
    for (size_t i = 0; i < totais.size(); ++i)
      brutos[Grupos(run).at(i)] = rrtest::Value(totais[i], "pValorBruto");
    // Keying by group makes the check independent of order. Otávio's 3.600,00 is unchanged because
    // Alice's entries are extra rows, not a share taken from his.
    EXPECT_EQ(brutos, (std::map<std::string, std::string>{{"101/10", "3.600,00"},
                                                          {"101/11", "1.234,56"},
                                                          {"102/9", "2.000,00"},
                                                          {"103/8", "500,00"},
                                                          {"105/10", "900,00"}}));
  }
}

TEST_F(IncomeStatementTest, EachOfficeStartsOnANewPageWithItsOwnSummary) {
  // An empty office selection runs every office in turn.
  ReportRun run = Run(Parametros(""));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Owner 101 also owns property 20 in office 2, which yields office 2's single statement, printed
  // after all of office 1's.
  EXPECT_EQ(Grupos(run), (std::vector<std::string>{"101/10", "101/11", "102/9", "103/8", "101/20"}));
  const auto resumos = run.Sections(14);
  ASSERT_EQ(resumos.size(), 2u);
  // Office 2's summary is 700 − 70 = 630,00. The first summary belongs to office 1 alone.
  EXPECT_EQ(Valores(resumos[1]), (std::vector<std::string>{"700,00", "70,00", "630,00", "0,00"}));
  const auto ultimoGrupo = run.Sections(8).back();
  // Office 2's only statement is on the page right after office 1's summary, so the new office
  // starts a new page.
  EXPECT_EQ(rrtest::Page(ultimoGrupo), rrtest::Page(resumos[0]) + 1);
  const auto cabecalhos = run.Sections(1);
  EXPECT_EQ(rrtest::Value(cabecalhos.back(), "pNomeEmpresa"), "Administradora Ipê");
  // Office 2 was created without a document, so its header prints an empty inscription.
  EXPECT_EQ(rrtest::Value(cabecalhos.back(), "pInscricaoEmpresa"), "");
}

// An office that fails the declaration checks is listed and skipped; the
// next one prints normally.
TEST_F(IncomeStatementTest, AnOfficeWithInvalidDeclarationDataIsListedAndSkipped) {
  struct Caso {
    std::string ajuste, mensagem;
  };
  // Each adjustment breaks office 1 alone. The first clears its RFB responsible person; the second
  // removes its event configuration.
  const std::vector<Caso> casos = {
      {"UPDATE ESCRITORIO SET CODIGORESPPESSOAJURRFB = NULL WHERE CODIGOESCRIT = 1;",
       "Empresa 1: Contribuinte não possui responsável junto à RFB."},
      {"DELETE FROM EMPRESACONFIGURACAO WHERE CODIGOESCRIT = 1;",
       "Empresa 1: Eventos de aluguel e de taxa de administração não configurados."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    // A fresh database per case keeps one case's adjustment from leaking into the next, which the
    // shared db_ would not do.
    TestDatabase db(Fixture());
    db.Exec(c.ajuste);
    // "1..2" selects both offices, so the run shows office 1 being skipped and office 2 still
    // printing.
    ReportRun run = rrtest::RunDeliverable("IncomeStatement", db.Path(), Parametros("1..2"));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // The failure is reported once, as a message with code 0, and it does not stop the run.
    EXPECT_EQ(run.Messages(), (std::vector<std::pair<int, std::string>>{{0, c.mensagem}}));
    EXPECT_EQ(Grupos(run), (std::vector<std::string>{"101/20"}));
    // Only office 2 prints a year summary; the skipped office gets none.
    EXPECT_EQ(run.Sections(14).size(), 1u);
  }
}

TEST_F(IncomeStatementTest, AnOfficeWithoutIncomeInTheYearPrintsNothing) {
  // Office 2's only receipt belongs to 2026. With no income in 2025, not even an office header or
  // summary prints. The owner and property parameters are left out entirely.
  ReportRun run = Run({{"pCodigoEscrit", "2"}, {"pAno", "2025"}, {"pOrdenar", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.AllSections().empty());
  EXPECT_TRUE(run.Messages().empty());
}

TEST_F(IncomeStatementTest, RefusesBadParametersBeforeReadingAnyOffice) {
  struct Caso {
    Params params;
    std::string classe, mensagem;
  };
  // The first case has an empty year, which fails integer parsing. The second has an office
  // selection containing SQL text, which is rejected by the selection parser.
  const std::vector<Caso> casos = {
      {{{"pAno", ""}, {"pOrdenar", "1"}}, "EnParam", "'' não é um valor inteiro válido"},
      // A selection text reaches SQL only as parsed codes.
      {{{"pAno", "2026"}, {"pOrdenar", "1"}, {"pCodigoEscrit", "1) or (1=1"}},
       "EnParam",
       "Seleção inválida: '1) or (1=1'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    ReportRun run = Run(c.params);
    // FalhouAntesDeImprimir checks the error class and message of a run that stopped before
    // printing.
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, c.classe, c.mensagem));
  }
  // The form offers orders 1 to 3 only; another number would print the
  // statements in an order nobody chose.
  for (const char* ordenar : {"0", "4", "9", "-1", "um"}) {
    SCOPED_TRACE(ordenar);
    ReportRun run = Run(Parametros("1", ordenar));
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(
        run, "EnParam", "Ordenação inválida: informe 1 (Proprietário), 2 (Nome do proprietário) ou 3 (Imóvel)."));
    // The error names pOrdenar as the offending parameter.
    EXPECT_EQ(run.ErrorParam(), "pOrdenar");
  }
}

// Income is the rent received, in the month it was paid. Added to Otávio's
// property 11 (contract 502, Lúcia; receipt 5 paid in March):
//   10  April, never paid (only its cancelled first title was "settled"):
//       nowhere
//   11  May, its title of 1.000,00 paid 333,33 in May and 666,67 in June:
//       a third in each month, the rest in June
//   12  December 2025, paid in January 2026: January
//   13  November 2025, its title of 100,00 paid half in December 2025 and
//       half in January 2026: January takes what 2025 left, to the cent
std::string RecebidosImovel11() {
  // These are shared INSERT prefixes; each row below appends its own VALUES tuple.
  const std::string evento =
      "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, "
      "OPERACAO, VLRLANC) VALUES ";
  const std::string recibo =
      "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES ";
  // Receipt 11 grosses 1.234,57 with fees of 123,45 and tax of 33,33. Its tenant entry for 203 is
  // not owner income. In May it yields 1.234,57 × 333,33 / 1.000 = 411,52 and fees of 41,15. June
  // takes the rest: 1.234,57 − 411,52 = 823,05 and 123,45 − 41,15 = 82,30. Receipt 10's first
  // title has situação 4 and its second title was never settled.
  return recibo + "(1, 10, 11, 502, '2026-04-01');\n" + recibo + "(1, 11, 11, 502, '2026-05-01');\n" + recibo +
         "(1, 12, 11, 502, '2025-12-01');\n" + recibo + "(1, 13, 11, 502, '2025-11-01');\n" + evento +
         "(1, 10, 1, 1, 101, 1, 1, 1000.00);\n" + evento + "(1, 10, 2, 10, 101, 1, -1, 100.00);\n" + evento +
         "(1, 11, 1, 1, 101, 1, 1, 1234.57);\n" + evento + "(1, 11, 2, 10, 101, 1, -1, 123.45);\n" + evento +
         "(1, 11, 3, 17, 101, 1, -1, 33.33);\n" + evento + "(1, 11, 4, 1, 203, 2, 1, 1000.00);\n" + evento +
         "(1, 12, 1, 1, 101, 1, 1, 900.00);\n" + evento + "(1, 12, 2, 10, 101, 1, -1, 90.00);\n" + evento +
         "(1, 13, 1, 1, 101, 1, 1, 101.01);\n" + evento + "(1, 13, 2, 10, 101, 1, -1, 10.11);\n" +
         TituloInquilino(1, 10, 11, 203, "1000.00", {{"2026-04-10", "1000.00"}}, 110, 4) +
         TituloInquilino(1, 10, 11, 203, "1000.00", {}, 111, 0) +
         TituloInquilino(1, 11, 11, 203, "1000.00", {{"2026-05-10", "333.33"}, {"2026-06-15", "666.67"}}) +
         TituloInquilino(1, 12, 11, 203, "900.00", {{"2026-01-05", "900.00"}}) +
         TituloInquilino(1, 13, 11, 203, "100.00", {{"2025-12-20", "50.00"}, {"2026-01-20", "50.00"}});
}

TEST_F(IncomeStatementTest, CountsTheRentReceivedInTheMonthsItWasPaid) {
  db_.Exec(RecebidosImovel11());
  auto linhas = [](const ReportRun& run) {
    Linhas out;
    for (const auto& s : run.Sections(9)) {
      auto v = Valores(s);
      v.insert(v.begin(), rrtest::Value(s, "pPeriodo"));
      out.push_back(v);
    }
    return out;
  };
  // The run selects property 11 only, so its statement and the month and year sections cover that
  // property alone.
  ReportRun run = Run(Parametros("1", "1", "", "11"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(Grupos(run), (std::vector<std::string>{"101/11"}));
  // January joins receipt 12 (900,00) with the half of receipt 13 that 2025 left. That half is
  // 101,01 − 50,51 = 50,50, so January shows 950,50, with fees of 90 + (10,11 − 5,06) = 95,05. The
  // 33,33 of tax splits 11,11 to May and 22,22 to June.
  EXPECT_EQ(linhas(run), (Linhas{{"01/2026", "950,50", "95,05", "855,45", "0,00"},
                                 {"03/2026", "1.234,56", "123,46", "1.111,10", "0,00"},
                                 {"05/2026", "411,52", "41,15", "370,37", "11,11"},
                                 {"06/2026", "823,05", "82,30", "740,75", "22,22"}}));
  // The statement total is 950,50 + 1.234,56 + 411,52 + 823,05 = 3.419,63, and all of receipt 11's
  // 33,33 of tax falls within 2026.
  EXPECT_EQ(Valores(run.Sections(10).at(0)),
            (std::vector<std::string>{"3.419,63", "341,96", "3.077,67", "33,33"}));
  // Section 13 index 3 is April. Receipt 10's only settled title has situação 4, so April stays at
  // zero.
  EXPECT_EQ(Valores(run.Sections(13).at(3)), (std::vector<std::string>{"0,00", "0,00", "0,00", "0,00"}));

  // The year before holds the first half of receipt 13 (and the December
  // payment of property 10's receipt 9).
  ReportRun anterior = Run({{"pCodigoEscrit", "1"}, {"pAno", "2025"}, {"pOrdenar", "1"}});
  ASSERT_TRUE(anterior.Ok()) << anterior.ErrorMessage();
  EXPECT_EQ(Grupos(anterior), (std::vector<std::string>{"101/10", "101/11"}));
  // Half of receipt 13 is 101,01 × 50 / 100 = 50,505, which rounds to 50,51. Its fee rounds 5,055
  // to 5,06, leaving a net of 45,45. Receipt 9 has no fee, so its net equals its gross.
  EXPECT_EQ(linhas(anterior), (Linhas{{"12/2025", "999,00", "0,00", "999,00", "0,00"},
                                      {"12/2025", "50,51", "5,06", "45,45", "0,00"}}));
}

// A settlement stored without a nominal amount settled the rest of its
// title: receipt 11's June payment stored so still brings June the two
// thirds May left, as the reports over the same settlements read it.
TEST_F(IncomeStatementTest, ASettlementWithoutNominalAmountSettlesTheRestOfItsTitle) {
  // Only the June settlement of title 11 loses its nominal. The May settlement of 333,33 still
  // fixes the first third.
  db_.Exec(RecebidosImovel11() +
           "UPDATE TITULOSBAIXA SET VLRNOMINAL = NULL WHERE CODIGOESCRIT = 1 AND CODIGOTITULO = 11 "
           "AND CODIGOTITULOBAIXA = 2;\n");
  ReportRun run = Run(Parametros("1", "1", "", "11"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  std::vector<std::string> junho;
  for (const auto& s : run.Sections(9))
    if (rrtest::Value(s, "pPeriodo") == "06/2026") junho = Valores(s);
  // These are the same June values as with an explicit 666,67, so the null reads as the rest of
  // the 1.000,00 title.
  EXPECT_EQ(junho, (std::vector<std::string>{"823,05", "82,30", "740,75", "22,22"}));
  EXPECT_EQ(Valores(run.Sections(10).at(0)),
            (std::vector<std::string>{"3.419,63", "341,96", "3.077,67", "33,33"}));
}

TEST_F(IncomeStatementTest, AReceiptNobodyPaidIsNoIncome) {
  // Deleting the settlements leaves titles 2 and 6 unpaid. They belong to receipt 2 (Otávio,
  // February, contract 500) and receipt 6 (Ângela, January).
  db_.Exec("DELETE FROM TITULOSBAIXA WHERE CODIGOESCRIT = 1 AND CODIGOTITULO IN (2, 6);");
  ReportRun run = Run(Parametros("1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Ângela's only receipt is unpaid: no statement; Otávio's February rent of
  // contract 500 is gone from his.
  EXPECT_EQ(Grupos(run), (std::vector<std::string>{"101/10", "101/11", "103/8"}));
  // February now has only receipt 3. March keeps receipts 4 and 5, and April keeps receipt 7.
  EXPECT_EQ(run.Values(9, "pPeriodo"),
            (std::vector<std::string>{"01/2026", "02/2026", "03/2026", "03/2026", "04/2026"}));
  // Property 10 drops receipt 2: 3.600 − 1.000 = 2.600,00. Its 37,50 of tax comes from receipt 1,
  // which is still paid.
  EXPECT_EQ(Valores(run.Sections(10).at(0)), (std::vector<std::string>{"2.600,00", "260,00", "2.340,00", "37,50"}));
  // The year drops receipts 2 and 6: 7.334,56 − 3.000 = 4.334,56. The tax drops Ângela's 150,00.
  EXPECT_EQ(Valores(run.Sections(14).at(0)), (std::vector<std::string>{"4.334,56", "433,46", "3.901,10", "37,50"}));
}

// The first and last month of a lease post their rent under the office's
// proportional-rent event: receipt 20 of property 7 holds June's 400,00 of
// rent under event 2. It is rent received when the office names that event,
// and only then.
TEST_F(IncomeStatementTest, CountsTheProportionalRentOfTheConfiguredEvent) {
  // Receipt 20 gives owner 104 rent of 400 under event 2 and a fee of 40. It also holds a
  // tenant-side entry for 203, and its title is settled in full in June.
  const std::string proporcional = R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (2, 'Aluguel Proporcional', 1, 1);
INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA) VALUES (1, 20, 7, 505, '2026-06-01');
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 20, 1, 2, 203, 2, 1, 400.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 20, 2, 2, 104, 1, 1, 400.00);
INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC) VALUES (1, 20, 3, 10, 104, 1, -1, 40.00);
)" + TituloInquilino(1, 20, 7, 203, "400.00", {{"2026-06-10", "400.00"}});
  // Named: June's rent and fee make property 7's statement. Not named: its
  // year holds no rent, so it has no statement.
  struct Caso {
    std::string ajuste;
    std::vector<std::string> grupos, periodos;
  };
  const std::vector<Caso> casos = {
      {"UPDATE EMPRESACONFIGURACAO SET CODIGOEVENTOALUGPROP = 2 WHERE CODIGOESCRIT = 1;", {"104/7"}, {"06/2026"}},
      {"UPDATE EMPRESACONFIGURACAO SET CODIGOEVENTOALUGPROP = NULL WHERE CODIGOESCRIT = 1;", {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ajuste);
    // A fresh database per case keeps the configuration change from reaching the other case.
    TestDatabase db(Fixture() + proporcional);
    db.Exec(c.ajuste);
    // Selecting owner 104 and property 7 confines the statement and summary to receipt 20 and
    // receipt 8.
    ReportRun run = rrtest::RunDeliverable("IncomeStatement", db.Path(), Parametros("1", "1", "104", "7"));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(Grupos(run), c.grupos);
    EXPECT_EQ(run.Values(9, "pPeriodo"), c.periodos);
    // Without a statement there are no sections 9, 10 or 14 to read.
    if (c.grupos.empty()) continue;
    // 400 − 40 = 360,00. Receipt 8's May fee of 30 has no rent, so it adds nothing to the year
    // summary.
    const std::vector<std::string> junho{"400,00", "40,00", "360,00", "0,00"};
    EXPECT_EQ(Valores(run.Sections(9).at(0)), junho);
    EXPECT_EQ(Valores(run.Sections(10).at(0)), junho);
    EXPECT_EQ(Valores(run.Sections(14).at(0)), junho);
  }
}

// The withheld tax is the configured event's, whatever the events are
// called: receipt 1 holds 37,50 under event 17 and a 50,00 discount under
// event 13.
TEST_F(IncomeStatementTest, ReadsTheWithheldTaxFromTheConfiguredEvent) {
  struct Caso {
    std::string ajuste, irrf;
  };
  // Renaming either event changes nothing. Pointing the configuration at event 13 reads its 50,00
  // instead, and a NULL event gives 0,00.
  const std::vector<Caso> casos = {
      {"UPDATE EVENTO SET DSEVENTO = 'Imposto de renda retido' WHERE CODIGOEVENTO = 17;", "37,50"},
      {"UPDATE EVENTO SET DSEVENTO = 'IRRF - desconto' WHERE CODIGOEVENTO = 13;", "37,50"},
      {"UPDATE EMPRESACONFIGURACAO SET CODIGOEVENTOIRRF = 13 WHERE CODIGOESCRIT = 1;", "50,00"},
      {"UPDATE EMPRESACONFIGURACAO SET CODIGOEVENTOIRRF = NULL WHERE CODIGOESCRIT = 1;", "0,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ajuste);
    TestDatabase db(Fixture());
    db.Exec(c.ajuste);
    // The run selects owner 101 and property 10, so the first line is January's receipt 1.
    ReportRun run = rrtest::RunDeliverable("IncomeStatement", db.Path(), Parametros("1", "1", "101", "10"));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // This is the tax of January's receipt 1, the first line of 101/10.
    EXPECT_EQ(run.Values(9, "pValorIrrf").at(0), c.irrf);
    // The gross is unaffected by which event counts as tax.
    EXPECT_EQ(rrtest::Value(run.Sections(9).at(0), "pValorBruto"), "1.000,00");
  }
}

// On the demo database (leases that begin and end within the year, whose
// first and last months post proportional rent; titles paid in parts) the
// office's yearly rent is the rent its owners received: per receipt and
// owner, the rent entries (the rent and the proportional-rent events)
// times the share of the receipt's tenant titles settled up to the year's
// end, less the share settled before it.
TEST(IncomeStatementDemo, TheYearsRentIsTheRentReceived) {
  // The demo database is opened once and read only here.
  const DemoTestDatabase demo;
  // This is the shared FROM clause that joins each receipt's title links to the titles.
  const std::string titulos =
      "FROM RECIBOTITULOS RT JOIN TITULOS T ON T.CODIGOESCRIT = RT.CODIGOESCRIT AND T.CODIGOTITULO = RT.CODIGOTITULO ";
  // This filter ties the subqueries to the outer receipt and keeps tenant titles (TIPOPESSOA 2)
  // that are not in situação 4.
  const std::string doRecibo =
      "WHERE RT.CODIGOESCRIT = RV.CODIGOESCRIT AND RT.CODIGORECIBO = RV.CODIGORECIBO AND RT.TIPOPESSOA = 2 "
      "AND COALESCE(T.SITUACAO, 0) <> 4 ";
  // This sums the nominal settled on the receipt's tenant titles. The text ends at DTPAGAMENTO so
  // each use can append its own date bound and closing parenthesis.
  const std::string pago =
      "(SELECT COALESCE(SUM(B.VLRNOMINAL), 0) " + titulos +
      "JOIN TITULOSBAIXA B ON B.CODIGOESCRIT = T.CODIGOESCRIT AND B.CODIGOTITULO = T.CODIGOTITULO " + doRecibo +
      "AND B.DTPAGAMENTO ";
  // For each receipt and owner, BRUNO signs every rent entry by its OPERACAO. The share received
  // in the year is the rounded share settled by year end less the rounded share settled before it,
  // each capped at the title total by MINVALUE. Receipts whose tenant titles total zero are
  // excluded, which keeps the division defined. FormatCurr renders the sum in the report's
  // "#,##0.00" form.
  const std::string esperado = rtl::FormatCurr(
      "#,##0.00",
      demo.Valor("SELECT SUM(ROUND(X.BRUTO * MINVALUE(X.ATE, X.TOTAL) / X.TOTAL, 2) - "
                 "ROUND(X.BRUTO * MINVALUE(X.ANTES, X.TOTAL) / X.TOTAL, 2)) FROM ("
                 "SELECT RV.CODIGORECIBO, RV.CODIGOPESSOAFIN, SUM(RV.VLRLANC * RV.OPERACAO) AS BRUTO, "
                 "(SELECT SUM(T.VLR) " + titulos + doRecibo + ") AS TOTAL, " + pago + "<= '2026-12-31') AS ATE, " +
                 pago + "< '2026-01-01') AS ANTES "
                 "FROM RECIBOEVENTO RV JOIN EMPRESACONFIGURACAO EC ON EC.CODIGOESCRIT = RV.CODIGOESCRIT "
                 "WHERE RV.CODIGOESCRIT = 1 AND RV.TIPOPESSOA = 1 "
                 "AND RV.CODIGOEVENTO IN (EC.CODIGOEVENTOPROP, EC.CODIGOEVENTOALUGPROP) "
                 "GROUP BY RV.CODIGOESCRIT, RV.CODIGORECIBO, RV.CODIGOPESSOAFIN) X WHERE X.TOTAL > 0"));
  ReportRun run = rrtest::RunDeliverable("IncomeStatement", demo.Path(),
                                         {{"pCodigoEscrit", "1"}, {"pAno", "2026"}, {"pOrdenar", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Only the year summary's gross is compared, for office 1 in 2026.
  EXPECT_EQ(rrtest::Value(run.Sections(14).at(0), "pValorBruto"), esperado);
}

}  // namespace
