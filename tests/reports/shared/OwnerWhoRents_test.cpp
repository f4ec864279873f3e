// An owner who also rents the property: the reports that join a receipt's
// entries (or titles) to a person keep his two sides apart. His owner lines
// show his owner entries only, as they would if another person rented the
// property, and his tenant lines never take his owner fee.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "../receipts/receipts_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using rrtest::recibos::Baixa;
using rrtest::recibos::kInquilino;
using rrtest::recibos::kProprietario;
using rrtest::recibos::Lancamento;
using rrtest::recibos::Recibo;
using rrtest::recibos::Titulo;
using Strings = std::vector<std::string>;

// Property 500 of office 1, owned by 101 (responsible) and 102, both paid
// by deposit to their default accounts at bank 1; contract 10 rents it to
// 101 himself (fee 10 %, payout day 5). Rent event 1 on both sides, fee
// event 90, maintenance 95. Receipts of March 2026:
//   900 (due 10/03): the tenant's rent 1000; each owner's rent 500 and fee
//     -50. Titles: the tenant's (paid 10/03) and each owner's (paid 15/03).
//   901 (due 10/03): the tenant is charged 100; 101 as owner pays a repair
//     of 200. Only 101's owner title, open: a deficit of 200.
//   902 (due 20/03): as 900, but only the tenant's title (open), no owner
//     title yet.
std::string Fixture() {
  std::string sql = rrtest::recibos::Base() + rrtest::Bancos({{1, "Banco Exemplo"}}) + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (90, 'Taxa de administração');
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO) VALUES (95, 'Manutenção');
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOADMIN, CODIGOEVENTOPROP) VALUES (1, 90, 1);
INSERT INTO AGENCIABANC (CODIGOAGENCIABANC, CODIGOBANCO, NRAGENCIA, DGAGENCIA) VALUES (10, 1, '1234', '5');
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC, PADRAO,
  CODIGOPESSOATITULAR) VALUES (101, 1, 10, '11111', '1', 1, 101);
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC, PADRAO,
  CODIGOPESSOATITULAR) VALUES (102, 1, 10, '22222', '2', 1, 102);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, TIPOREPASSE)
  VALUES (1, 500, 101, 1, 1, 2);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, TIPOREPASSE)
  VALUES (1, 500, 102, 1, 0, 2);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 10, 500, 101);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, PERTAXADMIN) VALUES (1, 10, 1, 10);
INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, DTREPASSE) VALUES (1, 10, 5);
)";
  const auto cotas = [](int recibo) {
    return Lancamento(recibo, 2, 1, 101, kProprietario, 1, "500.00") +
           Lancamento(recibo, 3, 90, 101, kProprietario, -1, "50.00") +
           Lancamento(recibo, 4, 1, 102, kProprietario, 1, "500.00") +
           Lancamento(recibo, 5, 90, 102, kProprietario, -1, "50.00");
  };
  sql += Recibo(900, 500, 10, 1, "2026-03-01", "2026-03-10", "1000.00", 0, "2026-03-15") +
         Lancamento(900, 1, 1, 101, kInquilino, 1, "1000.00") + cotas(900) +
         Titulo(1, 900, 500, 101, kInquilino, {"2026-03-10", "1000.00"}) +
         Titulo(2, 900, 500, 101, kProprietario, {"2026-03-15", "450.00"}) +
         Titulo(3, 900, 500, 102, kProprietario, {"2026-03-15", "450.00"});
  sql += Recibo(901, 500, 10, 1, "2026-03-01", "2026-03-10", "100.00", 0, "2026-03-15") +
         Lancamento(901, 1, 1, 101, kInquilino, 1, "100.00") +
         Lancamento(901, 2, 95, 101, kProprietario, -1, "200.00") + Titulo(4, 901, 500, 101, kProprietario, {""});
  sql += Recibo(902, 500, 10, 1, "2026-03-01", "2026-03-20", "1000.00", 0, "2026-03-25") +
         Lancamento(902, 1, 1, 101, kInquilino, 1, "1000.00") + cotas(902) +
         Titulo(5, 902, 500, 101, kInquilino, {""});
  return sql + "UPDATE RECIBO SET VLREPASSE = 900.00 WHERE CODIGORECIBO IN (900, 902);\n"
               "UPDATE RECIBO SET VLREPASSE = -200.00 WHERE CODIGORECIBO = 901;\n";
}

// The same property rented by 201: the tenant's entries and titles are his.
const char* const kOutroInquilino = R"(
UPDATE CONTRATO SET CODIGOPESSOAFIN = 201 WHERE CODIGOESCRIT = 1 AND CODIGOCONTRATO = 10;
UPDATE RECIBOEVENTO SET CODIGOPESSOAFIN = 201 WHERE CODIGOESCRIT = 1 AND TIPOPESSOA = 2;
UPDATE RECIBOTITULOS SET CODIGOPESSOAFIN = 201 WHERE CODIGOESCRIT = 1 AND TIPOPESSOA = 2;
UPDATE TITULOS SET CODIGOPESSOAFIN = 201 WHERE CODIGOESCRIT = 1 AND CODIGOTITULO IN (1, 5);
)";

// The sections' values, one text a printed section of those listed, in
// print order: "<section>: value | value ...".
std::function<Strings(const ReportRun&)> Ler(std::vector<std::pair<int, Strings>> secoes) {
  return [secoes](const ReportRun& run) {
    Strings out;
    for (const auto& s : run.AllSections())
      for (const auto& [numero, nomes] : secoes) {
        if (s["section"].get<int>() != numero) continue;
        std::string linha = std::to_string(numero) + ":";
        for (const std::string& nome : nomes) linha += " " + rrtest::Value(s, nome) + " |";
        out.push_back(linha);
      }
    return out;
  };
}

struct Caso {
  const char* entregavel;
  Params params;
  std::function<Strings(const ReportRun&)> ler;
  Strings esperado;
};

std::vector<Caso> Casos() {
  const Params marco = {{"pCodigoEscrit", "1"}, {"pDataInicial", "01/03/2026"}, {"pDataFinal", "31/03/2026"},
                        {"pOrdenar", "1"}};
  const auto deposito = Ler({{9, {"pProprietario", "pVlrDeposito"}}, {10, {"pLabelTotal", "pTotalVlrDeposito"}}});
  return {
      // Each owner title: rent, fee, discounts, net.
      {"PartySummary",
       {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/03/2026"}, {"pCompetFinal", "31/03/2026"}, {"pOrdenar", "1"}},
       Ler({{8, {"pProprietario", "pVLAluguel", "pTaxaADM", "pVlDescontos", "pVLLiquido"}},
            {9, {"pTextoTotal", "pTotalVLAluguel", "pTotalVLLiquido"}}}),
       {"8: 00101 - Bruno Ávila | 500,00 | 50,00 | 0,00 | 450,00 |",
        "8: 00101 - Bruno Ávila | 0,00 | 0,00 | 200,00 | -200,00 |",
        "8: 00102 - Édson Araújo | 500,00 | 50,00 | 0,00 | 450,00 |", "9: Total Geral | 1.000,00 | 700,00 |"}},
      // 101's repair on 901 is not netted with what he pays there as tenant.
      {"DeficitPayoutList",
       {{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}, {"pOrdem", "1"}},
       Ler({{8, {"pProprietario", "pTipoRepasse", "pValor"}}, {9, {"pValorTotal"}}}),
       {"8: 101 - Bruno Ávila | Banco Exemplo - Ag.: 1234 - C/C.: 11111-1 | -200,00 |", "9: -200,00 |"}},
      // Deposits: the owner entries of 900, 901 and 902.
      {"BankCreditList", marco, deposito,
       {"9: 00101 - Bruno Ávila | 700,00 |", "9: 00102 - Édson Araújo | 900,00 |", "10: Total Banco | 1.600,00 |",
        "10: Total Geral | 1.600,00 |"}},
      // Received: 900 and 902 have the tenant's title; 901 only 101's owner
      // title, which is no payment of the tenant.
      {"BankCreditList", rrtest::ComExtras(marco, {{"pSomenteRecebido", "1"}}), deposito,
       {"9: 00101 - Bruno Ávila | 900,00 |", "9: 00102 - Édson Araújo | 900,00 |", "10: Total Banco | 1.800,00 |",
        "10: Total Geral | 1.800,00 |"}},
      // Open: 902 has no owner title yet; 101's tenant title there is not his
      // payout.
      {"BankCreditList", rrtest::ComExtras(marco, {{"pSomenteAberto", "1"}}), deposito,
       {"9: 00101 - Bruno Ávila | 450,00 |", "9: 00102 - Édson Araújo | 450,00 |", "10: Total Banco | 900,00 |",
        "10: Total Geral | 900,00 |"}},
      // Each owner's voucher of 900 with his own entries.
      {"PayoutVoucher",
       {{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}, {"pOrdenar", "0"}, {"pQntCopia", "1"},
        {"pRecibo", "900"}},
       Ler({{8, {"pProprietario_"}}, {11, {"pEventos", "pVlrEventos"}}, {12, {"pTotalImovel"}}}),
       {"8: 000101 - Bruno Ávila |", "11: Aluguel | 500,00 |", "11: Taxa de administração | -50,00 |",
        "12: 450,00 |", "8: 000102 - Édson Araújo |", "11: Aluguel | 500,00 |",
        "11: Taxa de administração | -50,00 |", "12: 450,00 |"}},
  };
}

class OwnerWhoRentsTest : public rrtest::DeliverableTest {
 protected:
  OwnerWhoRentsTest() : DeliverableTest("", Fixture()) {}

  void Conferir() {
    for (const Caso& c : Casos()) {
      SCOPED_TRACE(std::string(c.entregavel) + " " + c.params.back().first + "=" + c.params.back().second);
      const ReportRun run = rrtest::RunDeliverable(c.entregavel, db_.Path(), c.params);
      ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
      EXPECT_EQ(c.ler(run), c.esperado);
    }
  }
};

TEST_F(OwnerWhoRentsTest, HisOwnerLinesTakeOnlyHisOwnerEntries) { Conferir(); }

// Control: with another tenant the owners' documents are the same.
TEST_F(OwnerWhoRentsTest, TheOwnersDocumentsAreThoseOfAPropertyRentedToAnother) {
  db_.Exec(kOutroInquilino);
  Conferir();
}

// His tenant line never takes his owner fee: 101's totals hold the fee of
// his owner line only.
TEST_F(OwnerWhoRentsTest, HisTenantLineTakesNoOwnerFee) {
  const ReportRun run = rrtest::RunDeliverable("PartyActivitySummary", db_.Path(),
                                               {{"pCodigoEscrit", "1"}, {"pCompetencia", "01/03/2026"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pNomePessoa"), (Strings{"000101 - Bruno Ávila", "000102 - Édson Araújo"}));
  EXPECT_EQ(run.Values(10, "pValorNominal"), (Strings{"1.000,00"}));
  EXPECT_EQ(run.Values(13, "pTotalTaxaAdmin"), (Strings{"50,00", "50,00"}));
}

}  // namespace
