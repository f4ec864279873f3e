// How the engine reads the shared look-ups that run once per row of a
// report: by the row's key, never by walking an index in order, which costs
// a pass over the whole index for every row and so grows with the square of
// the data.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "domain/liquidacao.h"
#include "reports/helpers.h"
#include "reports/receipt_copies.h"
#include "testdb.h"

namespace {

struct Consulta {
  const char* peca;
  std::string sql;
};

// Each piece in a statement shaped as the reports use it.
std::vector<Consulta> Consultas() {
  return {
      // A receipt without a contract: the person its tenant entries charge.
      // A bare MIN of the person column lets the engine walk the entries'
      // person index in order, looking for the receipt's.
      {"SqlInquilinoRecibo",
       "SELECT R.CODIGORECIBO, INQ.NOME FROM RECIBO R LEFT JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT "
       "AND C.CODIGOCONTRATO = R.CODIGOCONTRATO LEFT JOIN PESSOAFINANCEIRO INQ ON INQ.CODIGOPESSOAFIN = " +
           reports::SqlInquilinoRecibo("C", "R") + " WHERE R.CODIGOESCRIT = 1"},
      {"SqlPrimeiroTituloRecibo",
       "SELECT RT.CODIGOTITULO FROM RECIBOTITULOS RT WHERE RT.CODIGOESCRIT = 1 AND " +
           domain::SqlPrimeiroTituloRecibo("RT")},
      {"SqlJoinVersaoRecibo",
       "SELECT R.CODIGORECIBO, CL.DTREAJUST FROM RECIBO R" + reports::SqlJoinVersaoRecibo("CL", "R") +
           " WHERE R.CODIGOESCRIT = 1"},
      {"SqlBaixasRecibo",
       "SELECT R.CODIGORECIBO, " +
           reports::SqlBaixasRecibo("MAX(TBR.DTPAGAMENTO)", "R.CODIGOESCRIT", "R.CODIGORECIBO", "2", "") +
           " FROM RECIBO R WHERE R.CODIGOESCRIT = 1"},
      {"SqlLiquidadoTitulosRecibo",
       "SELECT RT.CODIGOTITULO, " +
           domain::SqlLiquidadoTitulosRecibo("RT", "CAST('2026-01-01' AS DATE)", "CAST('2026-12-31' AS DATE)") +
           " FROM RECIBOTITULOS RT WHERE RT.CODIGOESCRIT = 1"},
      {"SqlBaixaParcial",
       "SELECT B.CODIGOTITULOBAIXA, " + domain::SqlBaixaParcial("B", "RT") +
           " FROM RECIBOTITULOS RT LEFT JOIN TITULOSBAIXA B ON B.CODIGOESCRIT = RT.CODIGOESCRIT AND B.CODIGOTITULO = "
           "RT.CODIGOTITULO WHERE RT.CODIGOESCRIT = 1"},
      {"SqlNominalBaixa",
       "SELECT B.CODIGOTITULOBAIXA, " + domain::SqlNominalBaixa("B") + " FROM TITULOSBAIXA B WHERE B.CODIGOESCRIT = 1"},
      // The one owner of a receipt's month: its order is on expressions of
      // the link (its end against the row's date), so the engine sorts the
      // property's links; it must find them by the property's key.
      {"SqlProprietarioUnico",
       "SELECT R.CODIGORECIBO, P.CODIGOPESSOAFIN FROM RECIBO R LEFT JOIN IMOVELPESSOA P ON P.CODIGOESCRIT = "
       "R.CODIGOESCRIT AND P.CODIGOIMOVEL = R.CODIGOIMOVEL AND P.TIPOVINCULO = 1 AND " +
           reports::SqlProprietarioUnico("P", "R", reports::TDataVinculo::Coluna("R.DTREFERENCIA")) +
           " WHERE R.CODIGOESCRIT = 1"},
  };
}

// The indexes an in-order walk may take: each starts with the row's own key
// (office and receipt, office and contract), so the walk stays within the
// row's few entries.
const std::set<std::string> kIndicesDaChave = {"PK_RECIBOTITULOS", "PK_RECIBOEVENTO", "PK_CONTRATOLOCACAO"};

// The indexes the plan walks in order ("<alias> ORDER <index>").
std::vector<std::string> IndicesEmOrdem(const std::string& plano) {
  static const std::regex ordem(R"(\w+ ORDER (\w+))");
  std::vector<std::string> indices;
  for (std::sregex_iterator i(plano.begin(), plano.end(), ordem), fim; i != fim; ++i) indices.push_back((*i)[1]);
  return indices;
}

// On index statistics of empty tables (a database filled after its indexes
// were made) and on recomputed ones.
TEST(RowLookUps, ReadByTheRowsKeyWhateverTheStatistics) {
  const TestDatabase vazio;
  const DemoTestDatabase demo(1);
  for (const std::string& banco : {vazio.Path(), demo.Path()}) {
    for (const Consulta& consulta : Consultas()) {
      SCOPED_TRACE(consulta.peca);
      const std::string plano = PlanoDaConsulta(banco, consulta.sql);
      ASSERT_NE(plano.find("PLAN"), std::string::npos) << plano;
      for (const std::string& indice : IndicesEmOrdem(plano))
        EXPECT_TRUE(kIndicesDaChave.count(indice)) << "walks " << indice << " in order:\n" << plano;
    }
  }
}

// The one-owner sub-select sorts the links of the row's property alone,
// found by the property's key, never a scan of every link. The control
// drops the key from the same statement: the check sees the scan.
TEST(RowLookUps, TheOneOwnerSortsOnlyThePropertysLinks) {
  static const std::regex ligacoes(R"(SORT \(L INDEX \((PK_IMOVELPESSOA|FK_IMOVELPESSOA_IMOVEL)\)\))");
  const auto soDoImovel = [](const std::string& plano) {
    return std::regex_search(plano, ligacoes) && plano.find("L NATURAL") == std::string::npos;
  };
  const std::string sql =
      "SELECT I.CODIGOIMOVEL FROM IMOVEL I JOIN IMOVELPESSOA P ON P.CODIGOESCRIT = I.CODIGOESCRIT "
      "AND P.CODIGOIMOVEL = I.CODIGOIMOVEL AND " +
      reports::SqlProprietarioUnico("P", "I", reports::TDataVinculo::Em(rtl::EncodeDate(2026, 2, 1))) +
      " WHERE I.CODIGOESCRIT = 1";
  const std::string chave = "L.CODIGOESCRIT = I.CODIGOESCRIT AND L.CODIGOIMOVEL = I.CODIGOIMOVEL AND ";
  ASSERT_NE(sql.find(chave), std::string::npos) << sql;
  std::string semChave = sql;
  semChave.erase(semChave.find(chave), chave.size());
  const TestDatabase vazio;
  const DemoTestDatabase demo(1);
  for (const std::string& banco : {vazio.Path(), demo.Path()}) {
    const std::string plano = PlanoDaConsulta(banco, sql);
    EXPECT_TRUE(soDoImovel(plano)) << plano;
    const std::string controle = PlanoDaConsulta(banco, semChave);
    EXPECT_FALSE(soDoImovel(controle)) << controle;
  }
}

// The check itself: a walk of the entries' person index is caught, one
// within the receipt's key is not.
TEST(RowLookUps, AWalkOfAnotherIndexIsSeen) {
  EXPECT_EQ(IndicesEmOrdem("PLAN (IRX ORDER FK_RECIBOEVENTO_PESSOA INDEX (FK_RECIBOEVENTO_RECIBO))"),
            std::vector<std::string>{"FK_RECIBOEVENTO_PESSOA"});
  EXPECT_EQ(IndicesEmOrdem("PLAN (PTR ORDER PK_RECIBOTITULOS)"), std::vector<std::string>{"PK_RECIBOTITULOS"});
  EXPECT_TRUE(IndicesEmOrdem("PLAN (IRX INDEX (FK_RECIBOEVENTO_RECIBO))").empty());
}

}  // namespace
