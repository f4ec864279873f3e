// OwnerForecastList end to end: the owner side of the receipts the receipt
// run would make for March 2026, on a fresh database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "two_column_fixture.h"

namespace {

using duascolunas::Pad;
using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

Strings Celulas(const nlohmann::json& linha) {
  return duascolunas::Celulas(linha, {"pCodigoEvento", "pEventoTotal", "pOperacaoEvento"});
}

// Owner entries of March (rent 1200 of property 100 split 60/40 between Ana
// and Bruno, fee 10 %, the long-named discount of 50 split the same way;
// property 101: Bruno's rent of 800, no fee). Tenant-only charges (IPTU,
// condominium) make no owner entries.
std::string Previsao() {
  return duascolunas::Base() + R"sql(
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO) VALUES (1, 1, 100, 3, '2026-03-01', 150.25);
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO) VALUES (1, 2, 100, 20, '2026-03-01', 50);
INSERT INTO LCTOFIXO (CODIGOESCRIT, CODIGOLCTOFIXO, CODIGOIMOVEL, CODIGOEVENTO, DTREFERENCIA, VLREVENTO) VALUES (1, 3, 101, 4, '2026-03-01', 200);
)sql";
}

class OwnerForecastListTest : public rrtest::DeliverableTest {
 protected:
  OwnerForecastListTest() : DeliverableTest("OwnerForecastList", Previsao()) {}

  ReportRun Rodar(const Params& extra = {}) const {
    return Run(rrtest::ComExtras({{"pCodigoEscrit", "1"}, {"pPeriodo", "01/03/2026"}, {"pTipoRel", "1"}}, extra));
  }
};


TEST_F(OwnerForecastListTest, ByOwnerEachOwnerListsItsOwnEntriesWithPropertySubtotalsAndTotal) {
  ReportRun run = Rodar({{"pOrdenar", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (Ints{1,                                                 //
                                        8, 9, 12, 10, 10, 11, 12, 13, 14,                  // Ana, property 100
                                        8, 9, 12, 10, 10, 11, 12, 9, 12, 10, 11, 12, 13, 14,  // Bruno, 100 and 101
                                        15, 16, 16, 16, 12, 16}));
  EXPECT_EQ(run.Values(8, "pCdProp"), (Strings{"00010 - ", "00011 - "}));
  EXPECT_EQ(run.Values(8, "pProprietario"),
            (Strings{Pad("00010 - Ana Proprietária (*)", 50), Pad("00011 - Bruno Sócio (*)", 50)}));

  const auto imovel = run.Sections(9)[0];
  EXPECT_EQ(rrtest::Value(imovel, "pRecibo"), "00000");
  EXPECT_EQ(rrtest::Value(imovel, "pDtRepasse"), "15/03/2026");
  EXPECT_EQ(rrtest::Value(imovel, "pCdInqui"), "00020 - ");
  EXPECT_EQ(rrtest::Value(imovel, "pInquilino"), Pad("João Inquilino", 50));
  EXPECT_EQ(rrtest::Value(imovel, "pImovel"), std::string("00100 - ") + duascolunas::kEndereco100);
  EXPECT_EQ(rrtest::Value(run.Sections(9)[2], "pCdInqui"), "00021 - ");

  // A group's last entry completes its row at once, with the second cell
  // cleared.
  const auto linhas = run.Sections(10);
  ASSERT_EQ(linhas.size(), 5u);
  EXPECT_EQ(Celulas(linhas[0]), (Strings{"0001 - ", "720,00", " (+)", "0010 - ", "72,00", " (-)"}));
  EXPECT_EQ(Celulas(linhas[1]), (Strings{"0020 - ", "30,00", " (-)", "", "", ""}));
  EXPECT_EQ(Celulas(linhas[4]), (Strings{"0001 - ", "800,00", " (+)", "", "", ""}));

  EXPECT_EQ(run.Values(11, "pTotalEventoImovel"), (Strings{"618,00", "412,00", "800,00"}));
  EXPECT_EQ(run.Values(11, "pOperacaoSubTotal"), (Strings{" (+)", " (+)", " (+)"}));
  EXPECT_EQ(run.Values(13, "pTotalEventoProprietario"), (Strings{"618,00", "1.212,00"}));

  EXPECT_EQ(run.Values(16, "pTotalizadoDescEvento"),
            (Strings{Pad("0001 - Aluguel", 50), Pad("0010 - Taxa de administração", 50),
                     std::string("0020 - ") + duascolunas::kDescricaoLonga50, Pad("Total Geral", 50)}));
  EXPECT_EQ(run.Values(16, "pTotalizadoVlrEv"), (Strings{"2.000,00 (+)", "120,00 (-)", "50,00 (-)", "1.830,00 (+)"}));
}

TEST_F(OwnerForecastListTest, InGenerationOrderEveryChangeOfOwnerOpensAGroup) {
  ReportRun run = Rodar();
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Ana and Bruno alternate on property 100; Bruno's property 101 follows
  // his last entry of 100 within the same owner group.
  EXPECT_EQ(run.Values(8, "pCdProp"),
            (Strings{"00010 - ", "00011 - ", "00010 - ", "00011 - ", "00010 - ", "00011 - "}));
  EXPECT_EQ(run.Values(13, "pTotalEventoProprietario"),
            (Strings{"720,00", "480,00", "72,00", "48,00", "30,00", "780,00"}));
  EXPECT_EQ(run.Values(13, "pOperacaoTotal"), (Strings{" (+)", " (+)", " (-)", " (-)", " (-)", " (+)"}));
  EXPECT_EQ(run.Values(16, "pTotalizadoVlrEv").back(), "1.830,00 (+)");
}

TEST_F(OwnerForecastListTest, OwnerSelectionKeepsEveryOwnerOfTheSelectedOwnersProperties) {
  struct Caso {
    const char* selecao;
    Strings proprietarios;
    Strings subtotais;
  };
  const Caso casos[] = {
      {"10", {"00010 - ", "00011 - "}, {"618,00", "412,00"}},
      {"11", {"00010 - ", "00011 - "}, {"618,00", "412,00", "800,00"}},
      {"12..99", {}, {}},
  };
  for (const Caso& c : casos) {
    ReportRun run = Rodar({{"pCdPessoa", c.selecao}, {"pOrdenar", "1"}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pCdProp"), c.proprietarios) << c.selecao;
    EXPECT_EQ(run.Values(11, "pTotalEventoImovel"), c.subtotais) << c.selecao;
  }
  ReportRun run = Rodar({{"pCodigoImovel", "101"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pProprietario"), (Strings{Pad("00011 - Bruno Sócio ", 50)}));
}

// The owner mark counts the active links of the row's own office: another
// office's link on the same property code marks nothing.
TEST_F(OwnerForecastListTest, OwnerMarkCountsTheOfficesOwnLinksOnly) {
  db_.Exec(duascolunas::OutroEscritorio());
  ReportRun run = Rodar({{"pOrdenar", "1"}, {"pCodigoImovel", "101"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pProprietario"), (Strings{Pad("00011 - Bruno Sócio ", 50)}));
}

// Ana's second link, to Bruno's property 101, marks him while it is
// current in the forecast's month: its end date, not the flag, decides (a
// link ending on 01/03 still counts in March, whichever day of the month
// was typed); a link whose end date passed before March is a former
// owner's.
TEST_F(OwnerForecastListTest, OwnerMarkCountsALinkUntilItsEndDateHasPassed) {
  struct Caso {
    const char* baixa;
    const char* dtBaixa;
    const char* periodo;
    const char* marca;
  };
  const Caso casos[] = {
      {"1", "2099-12-31", "01/03/2026", "(*)"},
      {"1", "2026-03-01", "20/03/2026", "(*)"},
      {"0", "2026-02-28", "01/03/2026", ""},
      {"0", "2025-12-31", "01/03/2026", ""},
  };
  db_.Exec("INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) "
           "VALUES (1, 101, 10, 1, 0, 0);");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dtBaixa);
    db_.Exec(std::string("UPDATE IMOVELPESSOA SET BAIXA = ") + c.baixa + ", DTBAIXA = '" + c.dtBaixa +
             "' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 101 AND CODIGOPESSOAFIN = 10;");
    ReportRun run = Rodar({{"pCodigoImovel", "101"}, {"pPeriodo", c.periodo}});
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    EXPECT_EQ(run.Values(8, "pProprietario"), (Strings{Pad(std::string("00011 - Bruno Sócio ") + c.marca, 50)}));
  }
}

// October's forecast of property 100: Ana's link ended in August, unflagged;
// Bruno's is flagged but ends only today. October's owner is Bruno alone:
// his lines take the whole rent and fee, Ana is paid nothing, and the
// heading's mark counts the same one owner. (Read by the flag, the lines
// would pay Ana and leave Bruno out.)
TEST_F(OwnerForecastListTest, TheLinesAndTheMarkNameTheOwnersOfTheForecastMonth) {
  const std::string hoje = rtl::FormatDateTime("yyyy-mm-dd", rtl::Date());
  db_.Exec("UPDATE IMOVELPESSOA SET BAIXA = 0, DTBAIXA = '2026-08-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 100 "
           "AND CODIGOPESSOAFIN = 10;\n"
           "UPDATE IMOVELPESSOA SET BAIXA = 1, DTBAIXA = '" + hoje + "' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 100 "
           "AND CODIGOPESSOAFIN = 11;\n");
  ReportRun run = Rodar({{"pCodigoImovel", "100"}, {"pPeriodo", "01/10/2026"}, {"pOrdenar", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pProprietario"), (Strings{Pad("00011 - Bruno Sócio ", 50)}));
  const auto linhas = run.Sections(10);
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(Celulas(linhas[0]), (Strings{"0001 - ", "1.200,00", " (+)", "0010 - ", "120,00", " (-)"}));
  EXPECT_EQ(run.Values(13, "pTotalEventoProprietario"), (Strings{"1.080,00"}));

  // A third owner current in October marks the heading, and takes his share.
  db_.Exec("INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, "
           "PORCENTAGEM) VALUES (1, 100, 21, 1, 0, 60);");
  run = Rodar({{"pCodigoImovel", "100"}, {"pPeriodo", "01/10/2026"}, {"pOrdenar", "1"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(8, "pProprietario"),
            (Strings{Pad("00011 - Bruno Sócio (*)", 50), Pad("00021 - Márcia Locatária (*)", 50)}));
  EXPECT_EQ(run.Values(13, "pTotalEventoProprietario"), (Strings{"432,00", "648,00"}));
}

// Property 102 has no contract: its vacancy receipt lists the owner posting
// that also posts when vacant, under the property's own address and no
// tenant.
TEST_F(OwnerForecastListTest, AVacantPropertyListsItsOwnersPostings) {
  db_.Exec(R"sql(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (30, 'Jardinagem', 0, -1);
INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVPROPRIETARIO, LCTOVAGO, VLREVENTO,
                            PERIODICIDADE, OBS) VALUES (1, 102, 1, 0, 30, 1, 80.00, 0, 'Jardim');
)sql");
  ReportRun run = Rodar({{"pCdPessoa", "10"}, {"pCodigoImovel", "102"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.SectionNumbers(), (Ints{1, 8, 9, 12, 10, 11, 12, 13, 14, 15, 16, 12, 16}));
  EXPECT_EQ(run.Values(8, "pProprietario"), (Strings{Pad("00010 - Ana Proprietária ", 50)}));
  const auto imovel = run.Sections(9).at(0);
  EXPECT_EQ(rrtest::Value(imovel, "pImovel"), Pad("00102 - Rua das Flores, 7 Bloco A  - Centro - Curitiba/PR", 50));
  EXPECT_EQ(rrtest::Value(imovel, "pCdInqui"), "");
  EXPECT_EQ(rrtest::Value(imovel, "pInquilino"), "");
  EXPECT_EQ(rrtest::Value(imovel, "pDtRepasse"), Pad("", 10));
  EXPECT_EQ(Celulas(run.Sections(10).at(0)), (Strings{"0030 - ", "80,00", " (-)", "", "", ""}));
  EXPECT_EQ(run.Values(11, "pTotalEventoImovel"), (Strings{"80,00"}));
}

TEST_F(OwnerForecastListTest, BadParametersStopTheRunBeforeAnythingPrints) {
  duascolunas::VerificarFalhas([this](const Params& p) { return Rodar(p); }, {
      {{{"pPeriodo", "março"}}, "'março' não é uma data válida", "pPeriodo"},
      {{{"pTipoRel", "x"}}, "Opção inválida: 'x'. Informe 1 (Normal).", "pTipoRel"},
      {{{"pOrdenar", "1,5"}},
       "Opção inválida: '1,5'. Informe 1 (Código do proprietário), 2 (Nome do proprietário), 3 (Código "
       "do inquilino), 4 (Nome do inquilino), 5 (Imóvel), 6 (Endereço) ou 7 (Recibo).",
       "pOrdenar"},
  });
}

}  // namespace
