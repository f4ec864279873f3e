// VoucherRegister end to end: settlements of the credit titles of receipts,
// by payment day or by title and accrual month, with their totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "charge_listings_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;

// A title (operacao +1 credit, -1 debit) linked to a receipt.
std::string Titulo(int escrit, int titulo, int recibo, int pessoa, int operacao, const std::string& vlr) {
  const std::string e = std::to_string(escrit), t = std::to_string(titulo);
  return "INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR) VALUES (" + e + ", " + t +
         ", " + std::to_string(pessoa) + ", " + std::to_string(operacao) + ", " + vlr + ");\n" +
         "INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO) VALUES (" + e + ", " +
         std::to_string(recibo) + ", " + t + ");\n";
}

// A settlement: nominal, paid, fine, interest, fees, discount (SQL numbers,
// "NULL" allowed).
std::string Baixa(int escrit, int titulo, int seq, const std::string& pagamento, const std::string& nominal,
                  const std::string& pago, const std::string& multa = "NULL", const std::string& juros = "NULL",
                  const std::string& tarifas = "NULL", const std::string& desconto = "NULL") {
  return "INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, "
         "VLRMULTA, VLRJUROS, VLRTARIFAS, VLRDESCONTO) VALUES (" +
         std::to_string(escrit) + ", " + std::to_string(titulo) + ", " + std::to_string(seq) + ", '" + pagamento +
         "', " + nominal + ", " + pago + ", " + multa + ", " + juros + ", " + tarifas + ", " + desconto + ");\n";
}

// Office 1: property 500 (responsible owner 101; 103 is not responsible),
// tenant 201; property 600 (owner 102), tenant 202.
//   receipt 900 (500, accrual 03/2026): credit title 1 of 201, 1.000,00,
//     paid 10/03/2026 with fine, interest, fees and discount; a debit title
//     5 paid the same day (never listed);
//   receipt 901 (600, accrual 03/2026): credit title 2 of 202, 500,00, paid
//     in two instalments, 12/03/2026 and 02/04/2026;
//   receipt 902 (500, accrual 04/2026): credit title 3 of 201, paid
//     05/04/2026;
//   receipt 903 (500, accrual 05/2026): outside the range.
// Office 2 has a title 1 of its own, settled 10/03/2026 on a receipt 900 of
// 01/2025: the same codes must not join office 1's rows.
std::string Fixture() {
  using namespace chargetest;
  return rrtest::Escritorios({{1, "Imobiliária São João"}, {2, "Imobiliária Outra"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Célia Simões"}, {103, "Sócio Minoritário"},
                          {201, "José Conceição"}, {202, "Ana Araújo"}}) +
         Imovel(1, 500) + Imovel(1, 600) + Imovel(2, 500) + Dono(1, 500, 101, 1) + Dono(1, 500, 103, 0) +
         Dono(1, 600, 102, 1) + Dono(2, 500, 102, 1) + Contrato(1, 1, 500, 201) + Contrato(1, 2, 600, 202) +
         Contrato(2, 1, 500, 202) + Recibo(1, 900, 500, 1, "2026-03-01", "2026-03-10") +
         Recibo(1, 901, 600, 2, "2026-03-01", "2026-03-15") + Recibo(1, 902, 500, 1, "2026-04-01", "2026-04-10") +
         Recibo(1, 903, 500, 1, "2026-05-01", "2026-05-10") + Recibo(2, 900, 500, 1, "2025-01-01", "2025-01-10") +
         Titulo(1, 1, 900, 201, 1, "1000.00") + Baixa(1, 1, 1, "2026-03-10", "1000.00", "1020.00", "20.00", "5.50", "3.00", "8.50") +
         Titulo(1, 5, 900, 101, -1, "900.00") + Baixa(1, 5, 1, "2026-03-10", "900.00", "900.00") +
         Titulo(1, 2, 901, 202, 1, "500.00") + Baixa(1, 2, 1, "2026-03-12", "300.00", "300.00") +
         Baixa(1, 2, 2, "2026-04-02", "200.00", "210.00", "10.00") + Titulo(1, 3, 902, 201, 1, "1000.00") +
         Baixa(1, 3, 1, "2026-04-05", "1000.00", "1000.00") + Titulo(1, 4, 903, 201, 1, "1000.00") +
         Baixa(1, 4, 1, "2026-05-05", "1000.00", "1000.00") + Titulo(2, 1, 900, 202, 1, "7777.00") +
         Baixa(2, 1, 1, "2026-03-10", "7777.00", "7777.00");
}

class VoucherRegisterTest : public rrtest::DeliverableTest {
 protected:
  VoucherRegisterTest() : DeliverableTest("VoucherRegister", Fixture()) {}

  static Params Periodo(const std::string& tipo, const std::string& pessoa = " ") {
    return {{"pDtreferencia", "01/03/2026"}, {"pDtreferencia_1", "30/04/2026"}, {"pTipoRelatorio", tipo},
            {"pCodigoPessoaFin", pessoa}};
  }
};

TEST_F(VoucherRegisterTest, ByPaymentDayTotalsPerDayMonthAndReport) {
  ReportRun run = Run(Periodo("1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Document()["version"], "[versao: 1.0.0.0]");
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 9, 8, 9, 10, 8, 9, 8, 9, 10, 11}));
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pTipo"), "Dt. Rec.");
  EXPECT_EQ(run.Values(8, "pDiaPGTO"), (Strings{"10/03", "12/03", "02/04", "05/04"}));
  EXPECT_EQ(run.Values(8, "pNomeInquilino"),
            (Strings{"201 José Conceição", "202 Ana Araújo", "202 Ana Araújo", "201 José Conceição"}));
  EXPECT_EQ(run.Values(8, "pNomeProprietario"),
            (Strings{"101 Bruno Ávila", "102 Célia Simões", "102 Célia Simões", "101 Bruno Ávila"}));
  EXPECT_EQ(run.Values(8, "pPeriodo"), (Strings{"03/2026", "03/2026", "03/2026", "04/2026"}));
  EXPECT_EQ(run.Values(8, "pVencimento"), (Strings{"10/03/2026", "15/03/2026", "15/03/2026", "10/04/2026"}));
  const auto linha = run.Sections(8).at(0);
  EXPECT_EQ(rrtest::Value(linha, "pVlrNominal"), "1.000,00");
  EXPECT_EQ(rrtest::Value(linha, "pVlrMulta"), "20,00");
  EXPECT_EQ(rrtest::Value(linha, "pVlrJuros"), "5,50");
  EXPECT_EQ(rrtest::Value(linha, "pVlrTarifas"), "3,00");
  EXPECT_EQ(rrtest::Value(linha, "pVlrDesc"), "8,50");
  EXPECT_EQ(rrtest::Value(linha, "pVlrPago"), "1.020,00");
  EXPECT_EQ(rrtest::Value(linha, "pDiferenca"), "20,00");
  // Amounts not recorded show as zero.
  EXPECT_EQ(run.Values(8, "pVlrMulta"), (Strings{"20,00", "0,00", "10,00", "0,00"}));

  EXPECT_EQ(run.Values(9, "pNominal1"), (Strings{"1.000,00", "300,00", "200,00", "1.000,00"}));
  EXPECT_EQ(run.Values(9, "pPago1"), (Strings{"1.020,00", "300,00", "210,00", "1.000,00"}));
  EXPECT_EQ(run.Values(10, "pNominal2"), (Strings{"1.300,00", "1.200,00"}));
  EXPECT_EQ(run.Values(10, "pDiferenca2"), (Strings{"20,00", "10,00"}));
  EXPECT_EQ(run.Values(10, "pMulta2"), (Strings{"20,00", "10,00"}));
  const auto total = run.Sections(11).at(0);
  EXPECT_EQ(rrtest::Value(total, "pNominal3"), "2.500,00");
  EXPECT_EQ(rrtest::Value(total, "pMulta3"), "30,00");
  EXPECT_EQ(rrtest::Value(total, "pJuros3"), "5,50");
  EXPECT_EQ(rrtest::Value(total, "pTarifas3"), "3,00");
  EXPECT_EQ(rrtest::Value(total, "pDesc3"), "8,50");
  EXPECT_EQ(rrtest::Value(total, "pPago3"), "2.530,00");
  EXPECT_EQ(rrtest::Value(total, "pDiferenca3"), "30,00");
  EXPECT_EQ(run.ProgressCalls(), 4);
  EXPECT_EQ(run.LastProgress(), std::make_pair(4, 4));
}

// By title: one line per title and accrual month with the sums of its
// settlements, the title value in place of the day, no day totals.
TEST_F(VoucherRegisterTest, ByTitleAndAccrualMonth) {
  ReportRun run = Run(Periodo("2"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (std::vector<int>{1, 8, 8, 10, 8, 10, 11}));
  EXPECT_EQ(rrtest::Value(run.Sections(1).at(0), "pTipo"), "Vlr. Titulo");
  EXPECT_EQ(run.Values(8, "pDiaPGTO"), (Strings{"1.000,00", "500,00", "1.000,00"}));
  EXPECT_EQ(run.Values(8, "pPeriodo"), (Strings{"03/2026", "03/2026", "04/2026"}));
  EXPECT_EQ(run.Values(8, "pVlrNominal"), (Strings{"1.000,00", "500,00", "1.000,00"}));
  EXPECT_EQ(run.Values(8, "pVlrPago"), (Strings{"1.020,00", "510,00", "1.000,00"}));
  EXPECT_EQ(run.Values(8, "pVlrMulta"), (Strings{"20,00", "10,00", "0,00"}));
  EXPECT_EQ(run.Values(10, "pNominal2"), (Strings{"1.500,00", "1.000,00"}));
  EXPECT_EQ(run.Values(10, "pPago2"), (Strings{"1.530,00", "1.000,00"}));
  EXPECT_EQ(rrtest::Value(run.Sections(11).at(0), "pPago3"), "2.530,00");
  EXPECT_EQ(rrtest::Value(run.Sections(11).at(0), "pDiferenca3"), "30,00");
  EXPECT_EQ(run.LastProgress(), std::make_pair(3, 3));
}

// A settlement comes once, with the tenant of its receipt's own contract,
// however many contracts and responsible owners its property has; a receipt
// without a contract (a vacant property) still lists its settlement.
TEST_F(VoucherRegisterTest, EachSettlementCountsOnce) {
  db_.Exec(rrtest::Pessoas({{203, "Íris Lima"}, {104, "Outro Responsável"}}) + chargetest::Contrato(1, 3, 600, 203) +
           chargetest::Dono(1, 600, 104, 1) + chargetest::Recibo(1, 904, 600, 0, "2026-04-01", "2026-04-20") +
           Titulo(1, 6, 904, 102, 1, "50.00") + Baixa(1, 6, 1, "2026-04-20", "50.00", "50.00"));
  for (const char* tipo : {"1", "2"}) {
    SCOPED_TRACE(tipo);
    ReportRun run = Run(Periodo(tipo));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    const bool porDia = std::string(tipo) == "1";
    EXPECT_EQ(run.Values(8, "pNomeInquilino"),
              porDia ? (Strings{"201 José Conceição", "202 Ana Araújo", "202 Ana Araújo", "201 José Conceição", ""})
                     : (Strings{"201 José Conceição", "202 Ana Araújo", "201 José Conceição", ""}));
    EXPECT_EQ(run.Values(8, "pNomeProprietario"),
              porDia ? (Strings{"101 Bruno Ávila", "102 Célia Simões", "102 Célia Simões", "101 Bruno Ávila",
                                "102 Célia Simões"})
                     : (Strings{"101 Bruno Ávila", "102 Célia Simões", "101 Bruno Ávila", "102 Célia Simões"}));
    EXPECT_EQ(run.Values(10, "pNominal2"),
              porDia ? (Strings{"1.300,00", "1.250,00"}) : (Strings{"1.500,00", "1.050,00"}));
    EXPECT_EQ(rrtest::Value(run.Sections(11).at(0), "pPago3"), "2.580,00");
  }
}

// A cancelled title's settlements were no payment: neither listed nor in any
// total, whether the title was paid at once or in instalments.
TEST_F(VoucherRegisterTest, ACancelledTitleChangesNothing) {
  const char* const tipos[] = {"1", "2"};
  std::vector<nlohmann::json> antes;
  for (const char* tipo : tipos) antes.push_back(Run(Periodo(tipo)).AllSections());
  db_.Exec(Titulo(1, 8, 900, 201, 1, "1000.00") + Baixa(1, 8, 1, "2026-03-11", "1000.00", "1000.00") +
           Titulo(1, 9, 902, 201, 1, "400.00") + Baixa(1, 9, 1, "2026-04-03", "300.00", "300.00") +
           Baixa(1, 9, 2, "2026-04-06", "100.00", "105.00", "5.00") +
           "UPDATE TITULOS SET SITUACAO = 4 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO IN (8, 9);\n");
  for (size_t i = 0; i < antes.size(); ++i) {
    SCOPED_TRACE(tipos[i]);
    ReportRun run = Run(Periodo(tipos[i]));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(rrtest::Value(run.Sections(11).at(0), "pPago3"), "2.530,00");
    EXPECT_EQ(run.AllSections(), antes[i]);
  }
}

// A property without a responsible owner still lists its settlements, under
// its one current owner.
TEST_F(VoucherRegisterTest, SettlementWithoutResponsibleOwnerIsListed) {
  db_.Exec(chargetest::Imovel(1, 700) + chargetest::Dono(1, 700, 103, 0) +
           chargetest::Recibo(1, 905, 700, 0, "2026-03-01", "2026-03-25") + Titulo(1, 7, 905, 103, 1, "80.00") +
           Baixa(1, 7, 1, "2026-03-25", "80.00", "80.00"));
  ReportRun run = Run(Periodo("1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pDiaPGTO"), (Strings{"10/03", "12/03", "25/03", "02/04", "05/04"}));
  EXPECT_EQ(run.Values(8, "pNomeProprietario"),
            (Strings{"101 Bruno Ávila", "102 Célia Simões", "103 Sócio Minoritário", "102 Célia Simões",
                     "101 Bruno Ávila"}));
  EXPECT_EQ(run.Values(10, "pNominal2"), (Strings{"1.380,00", "1.200,00"}));
}

// Property 500's responsible owner Bruno: once his link has ended, its
// settlements name its current owner, never him.
TEST_F(VoucherRegisterTest, AFormerOwnerIsNeverNamed) {
  db_.Exec("UPDATE IMOVELPESSOA SET BAIXA = 1, DTBAIXA = '2026-01-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500 "
           "AND CODIGOPESSOAFIN = 101;");
  ReportRun run = Run(Periodo("1"));
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pNomeProprietario"), (Strings{"103 Sócio Minoritário", "102 Célia Simões",
                                                         "102 Célia Simões", "103 Sócio Minoritário"}));
}

// Months break and sort by year and month: the Januaries of two years stay
// apart, and December of the earlier year comes between them.
TEST_F(VoucherRegisterTest, MonthsBreakOnYearAndMonth) {
  using chargetest::Recibo;
  db_.Exec(Recibo(1, 910, 500, 1, "2025-01-01", "2025-01-10") + Recibo(1, 911, 500, 1, "2026-01-01", "2026-01-10") +
           Recibo(1, 912, 500, 1, "2025-12-01", "2025-12-10") + Titulo(1, 10, 910, 201, 1, "100.00") +
           Baixa(1, 10, 1, "2025-01-10", "100.00", "100.00") + Titulo(1, 11, 911, 201, 1, "300.00") +
           Baixa(1, 11, 1, "2026-01-10", "300.00", "300.00") + Titulo(1, 12, 912, 201, 1, "200.00") +
           Baixa(1, 12, 1, "2025-12-10", "200.00", "200.00"));
  const Params janeiros = {{"pDtreferencia", "01/01/2025"}, {"pDtreferencia_1", "31/01/2026"}, {"pCodigoPessoaFin", "201"}};
  struct Case {
    const char* tipo;
    std::vector<int> secoes;
  };
  // The kind is read as its reader accepts it, blanks around it included.
  const Case cases[] = {{"1", {1, 8, 9, 10, 8, 9, 10, 8, 9, 10, 11}},
                        {" 1 ", {1, 8, 9, 10, 8, 9, 10, 8, 9, 10, 11}},
                        {"2", {1, 8, 10, 8, 10, 8, 10, 11}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tipo);
    ReportRun run = Run(rrtest::ComExtras(janeiros, {{"pTipoRelatorio", c.tipo}}));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.SectionNumbers(), c.secoes);
    EXPECT_EQ(run.Values(8, "pPeriodo"), (Strings{"01/2025", "12/2025", "01/2026"}));
    EXPECT_EQ(run.Values(10, "pNominal2"), (Strings{"100,00", "200,00", "300,00"}));
    EXPECT_EQ(rrtest::Value(run.Sections(11).at(0), "pNominal3"), "600,00");
  }
}

// A blank person selects everyone; a code only that person's titles; a text
// that is no whole number fails before any statement runs.
TEST_F(VoucherRegisterTest, PersonSelection) {
  struct Case {
    const char* pessoa;
    Strings dias;
  };
  const Case cases[] = {
      {" ", {"10/03", "12/03", "02/04", "05/04"}},
      {"", {"10/03", "12/03", "02/04", "05/04"}},
      {"201", {"10/03", "05/04"}},
      {" 202 ", {"12/03", "02/04"}},
      {"999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pessoa);
    ReportRun run = Run(Periodo("1", c.pessoa));
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pDiaPGTO"), c.dias);
  }
  for (const char* texto : {"201 OR 1=1", "abc"}) {
    SCOPED_TRACE(texto);
    ReportRun run = Run(Periodo("1", texto));
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), "pCodigoPessoaFin");
    EXPECT_EQ(run.ErrorMessage(), "'" + std::string(texto) + "' não é um valor inteiro válido");
    EXPECT_TRUE(run.SectionNumbers().empty());
  }
}

TEST_F(VoucherRegisterTest, EmptyResultPrintsNothing) {
  ReportRun run = Run({{"pDtreferencia", "01/01/2027"}, {"pDtreferencia_1", "31/12/2027"}, {"pTipoRelatorio", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_TRUE(run.SectionNumbers().empty());
  EXPECT_FALSE(run.HasFinal("pTipo"));
}

TEST_F(VoucherRegisterTest, AccrualDatesAreRequired) {
  struct Case {
    const char* inicial;
    const char* final;
    const char* parametro;
    const char* mensagem;
  };
  const Case cases[] = {
      {"", "30/04/2026", "pDtreferencia", "'' não é uma data válida"},
      {"01/03/2026", "30/02/2026", "pDtreferencia_1", "'30/02/2026' não é uma data válida"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    ReportRun run = Run({{"pDtreferencia", c.inicial}, {"pDtreferencia_1", c.final}, {"pTipoRelatorio", "1"}});
    EXPECT_EQ(run.ExitStatus(), 1);
    EXPECT_EQ(run.ErrorClass(), "EnParam");
    EXPECT_EQ(run.ErrorParam(), c.parametro);
    EXPECT_EQ(run.ErrorMessage(), c.mensagem);
    EXPECT_TRUE(run.SectionNumbers().empty());
  }
}

}  // namespace
