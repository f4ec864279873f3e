// The fixed-posting generator module on a fresh database of the real schema.
#include "domain/gerar_lcto_fixo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "data/sql.h"
#include "lcto_programado_fixture.h"
#include "vigencias_fixture.h"

namespace {

using domain::TArdelDPGerarLctoFixo;

// Office 1: property 500 (owners 101 responsible 70 % and 102 30 %; tenant
// 201, withholding on); property 600 (owner 102; no active contract).
//   500: condominium 100,00 to the tenant on day 31, monthly; a fee of
//        10,00 to the owners from 2026-02 (event 40, -); a posting of 0.
//   600: condominium 50,00 to the tenant, every two months from 2025-12;
//        the property is vacant, so its owner pays it under the vacancy
//        event.
std::string Fixture() {
  const std::string p =
      "INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVPROPRIETARIO, "
      "EVIMOVELVAGO, DTINICIO, DTLANCAMENTO, VLREVENTO, PERIODICIDADE, OBS) VALUES ";
  return rrtest::Escritorios({{1, "Escritório"}}) +
         rrtest::Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {201, "Inquilino Júnior"}}) + R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (30, 'Condomínio', 1, 1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (40, 'Taxa', 0, -1);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 500);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 600);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 500, 102, 1, 0, 30);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 500, 101, 1, 1, 70);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 600, 102, 1, 1, 100);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 1, 500, 201);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (1, 2, 600, 201, 1);
INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, IRRF) VALUES (1, 1, 1);
)" + p + "(1, 500, 1, 1, 30, NULL, NULL, '2025-01-01', '2025-01-31', 100.00, 0, 'Condomínio');\n" +
         p + "(1, 500, 2, 0, NULL, 40, NULL, '2026-02-01', NULL, 10.00, 0, NULL);\n" +
         p + "(1, 500, 3, 1, 30, NULL, NULL, NULL, NULL, 0, 0, NULL);\n" +
         p + "(1, 600, 1, 1, 30, NULL, 30, '2025-12-01', NULL, 50.00, 1, NULL);\n";
}

class GerarLctoFixoTest : public ::testing::Test {
 public:
  GerarLctoFixoTest() : db_(Fixture()), session_(db_.Path()), current_(&session_) {}

  // "property event group person date amount sign remark withholding" of
  // each row of one run.
  static std::vector<std::string> Gerar(const std::string& empresa, const std::string& referencia,
                                        const std::string& imovel = "") {
    TArdelDPGerarLctoFixo modulo;
    modulo.Param("pEmpresa")->SetAsString(empresa);
    modulo.Param("pReferencia")->SetAsString(referencia);
    modulo.Param("pImovel")->SetAsString(imovel);
    modulo.Executar();
    data::TDataSet* ds = modulo.FindComponent("nClientDataSet");
    std::vector<std::string> out;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      std::string linha;
      for (const char* c : {"CODIGOIMOVEL", "CODIGOEVENTO", "TipoPessoa", "CODIGOPESSOAFIN", "DTLANCAMENTO",
                            "VLREVENTO", "OPERACAO", "OBSERVACAO", "IRRF"}) {
        if (!linha.empty()) linha += ' ';
        linha += ds->FieldByName(c)->AsString();
      }
      out.push_back(linha);
    }
    return out;
  }

  TestDatabase db_;
  data::TSession session_;
  data::TCurrentSession current_;
};

TEST_F(GerarLctoFixoTest, PostsTheScheduledChargesDueInTheMonthPerPerson) {
  EXPECT_EQ(Gerar("1", "15/02/2026"),
            (std::vector<std::string>{"500 30 2 201 28/02/2026 100 1 Condomínio 1",
                                      "500 40 1 101 01/02/2026 7 -1  1", "500 40 1 102 01/02/2026 3 -1  1",
                                      "600 30 1 102 01/02/2026 50 1  0"}));
  // January: no fee yet, and the two-monthly charge is not due.
  EXPECT_EQ(Gerar("1", "01/01/2026", "500..600"),
            (std::vector<std::string>{"500 30 2 201 31/01/2026 100 1 Condomínio 1"}));
  EXPECT_EQ(Gerar("1", "01/02/2026", "600"), (std::vector<std::string>{"600 30 1 102 01/02/2026 50 1  0"}));
  EXPECT_TRUE(Gerar("2", "01/02/2026").empty());
}

TEST_F(GerarLctoFixoTest, BadParametersRaise) {
  EXPECT_THROW(Gerar("x", "01/02/2026"), rtl::EConvertError);
  EXPECT_THROW(Gerar("1", "31/02/2026"), rtl::EConvertError);
  EXPECT_THROW(Gerar("1", "01/02/2026", "500 or 1=1"), rtl::Exception);
}

// An owner charge is split among the owners current in the month, whatever
// their BAIXA flags say: February's fee of property 500 (101 70 %, 102
// 30 %).
TEST_F(GerarLctoFixoTest, OwnerChargesGoToTheOwnersCurrentInTheMonth) {
  const struct {
    const char* baixa;
    std::vector<std::string> taxa;
  } casos[] = {
      {"BAIXA = 1, DTBAIXA = '2026-02-01'", {"500 40 1 101 01/02/2026 7 -1  1", "500 40 1 102 01/02/2026 3 -1  1"}},
      {"BAIXA = 0, DTBAIXA = '2026-01-31'", {"500 40 1 102 01/02/2026 10 -1  1"}},
      {"BAIXA = 1, DTBAIXA = NULL", {"500 40 1 102 01/02/2026 10 -1  1"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.baixa);
    db_.Exec(std::string("UPDATE IMOVELPESSOA SET ") + c.baixa +
             " WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 500 AND CODIGOPESSOAFIN = 101;");
    std::vector<std::string> taxa;
    for (const std::string& linha : Gerar("1", "01/02/2026", "500"))
      if (linha.rfind("500 40 ", 0) == 0) taxa.push_back(linha);
    EXPECT_EQ(taxa, c.taxa);
  }
}

// The rules of a posting (vacancy, transfer, proportional, difference) give
// the module the same rows the receipts get.
class GerarLctoFixoRegrasTest : public ::testing::Test {
 protected:
  GerarLctoFixoRegrasTest() : db_(rrtest::FixtureLctoProgramado()), session_(db_.Path()), current_(&session_) {}

  TestDatabase db_;
  data::TSession session_;
  data::TCurrentSession current_;
};

TEST_F(GerarLctoFixoRegrasTest, VacancyTransferProportionalAndDifference) {
  EXPECT_EQ(GerarLctoFixoTest::Gerar("1", "01/02/2026"),
            (std::vector<std::string>{
                "800 32 1 101 01/02/2026 60 -1 IPTU 0",          "800 32 1 102 01/02/2026 40 -1 IPTU 0",
                "800 34 1 101 01/02/2026 30 -1 Jardim 0",        "800 34 1 102 01/02/2026 20 -1 Jardim 0",
                "900 30 2 201 01/02/2026 180 1 IPTU 0",          "900 31 1 103 01/02/2026 180 1 IPTU 0",
                "900 33 1 103 01/02/2026 100 -1 IPTU 0",         "900 30 2 201 01/02/2026 50 1 Taxa de lixo 0",
                "900 31 1 103 01/02/2026 50 1 Taxa de lixo 0",   "900 34 1 103 01/02/2026 36 -1 Jardim 0"}));
  EXPECT_EQ(GerarLctoFixoTest::Gerar("1", "01/03/2026", "900"),
            (std::vector<std::string>{"900 30 2 201 01/03/2026 280 1 IPTU 0", "900 31 1 103 01/03/2026 280 1 IPTU 0",
                                      "900 30 2 201 01/03/2026 50 1 Taxa de lixo 0",
                                      "900 31 1 103 01/03/2026 50 1 Taxa de lixo 0",
                                      "900 34 1 103 01/03/2026 56 -1 Jardim 0"}));
}

// Leases that end and begin inside the months: each tenant is charged for
// their own days, the owners for the days nobody lived there, and vacant
// months post the vacancy event and the owner posting that posts when
// vacant.
class GerarLctoFixoVigenciasTest : public ::testing::Test {
 protected:
  GerarLctoFixoVigenciasTest() : db_(rrtest::FixtureVigencias()), session_(db_.Path()), current_(&session_) {}

  TestDatabase db_;
  data::TSession session_;
  data::TCurrentSession current_;
};

TEST_F(GerarLctoFixoVigenciasTest, EachMonthFollowsTheLeasesInForceInIt) {
  using V = std::vector<std::string>;
  auto vago600 = [](const char* d) {
    return V{std::string("600 32 1 102 ") + d + " 300 -1 IPTU 0", std::string("600 35 1 102 ") + d + " 30 -1 Limpeza 0"};
  };
  auto com = [](V a, const V& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  EXPECT_EQ(GerarLctoFixoTest::Gerar("1", "01/01/2026"),
            com({"500 30 2 201 01/01/2026 280 1 IPTU 0", "500 31 1 101 01/01/2026 280 1 IPTU 0"}, vago600("01/01/2026")));
  EXPECT_EQ(GerarLctoFixoTest::Gerar("1", "01/02/2026"),
            com({"500 30 2 201 01/02/2026 140 1 IPTU 0", "500 31 1 101 01/02/2026 140 1 IPTU 0",
                 "500 30 2 202 01/02/2026 140 1 IPTU 0", "500 31 1 101 01/02/2026 140 1 IPTU 0"},
                vago600("01/02/2026")));
  EXPECT_EQ(GerarLctoFixoTest::Gerar("1", "01/03/2026"),
            com({"500 30 2 202 01/03/2026 280 1 IPTU 0", "500 31 1 101 01/03/2026 280 1 IPTU 0"}, vago600("01/03/2026")));
  EXPECT_EQ(GerarLctoFixoTest::Gerar("1", "01/04/2026", "600"),
            (V{"600 30 2 203 01/04/2026 150 1 IPTU 0", "600 31 1 102 01/04/2026 150 1 IPTU 0",
               "600 33 1 102 01/04/2026 150 -1 IPTU 0", "600 34 1 102 01/04/2026 50 -1 Jardim 0",
               "600 35 1 102 01/04/2026 30 -1 Limpeza 0"}));
  EXPECT_EQ(GerarLctoFixoTest::Gerar("1", "01/05/2026", "600"),
            (V{"600 30 2 203 01/05/2026 300 1 IPTU 0", "600 31 1 102 01/05/2026 300 1 IPTU 0",
               "600 34 1 102 01/05/2026 50 -1 Jardim 0", "600 35 1 102 01/05/2026 30 -1 Limpeza 0"}));
  // Office 2's own lease of its property 500.
  EXPECT_EQ(GerarLctoFixoTest::Gerar("2", "01/02/2026"),
            (V{"500 30 2 201 01/02/2026 999 1 IPTU 0", "500 31 1 102 01/02/2026 999 1 IPTU 0"}));
}

}  // namespace
