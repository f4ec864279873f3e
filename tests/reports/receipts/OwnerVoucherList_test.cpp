// OwnerVoucherList end to end: the owner entries of the stored receipts of
// March and April 2026 on a fresh database.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "two_column_fixture.h"

namespace {

using duascolunas::Pad;
using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

// The expected rows below hold ten cells for these five names: one entry on the left and one on
// the right. The right half is blank when a receipt's last entry sits alone in its row.
Strings Celulas(const nlohmann::json& linha) {
  return duascolunas::Celulas(linha,
                              {"pCodigoEvento", "pEvento", "pEventoTotal", "pOperacaoEvento", "pObservacaoEvento"});
}

// Runs the OwnerVoucherList deliverable against the receipts database from duascolunas::Recibos().
// Each test starts from that fresh data.
class OwnerVoucherListTest : public rrtest::DeliverableTest {
 protected:
  OwnerVoucherListTest() : DeliverableTest("OwnerVoucherList", duascolunas::Recibos()) {}

  // The defaults are office 1, competence 01/03/2026 to 30/04/2026, report type 1 and order 1 (by
  // owner code). Tests pass extras such as pOrdenar or pTipoRel to change one of these.
  ReportRun Rodar(const Params& extra = {}) const {
    return Run(rrtest::ComExtras({{"pCodigoEscrit", "1"},
                                  {"pDataCompetencia", "01/03/2026"},
                                  {"pDataCompetenciaFinal", "30/04/2026"},
                                  {"pTipoRel", "1"},
                                  {"pOrdenar", "1"}},
                                 extra));
  }
};


// Trace of the subtotals. Ana's 900 is rent 720 less fee 72, giving 648. Her 901 is 720 less 100
// and 72, giving 548. Her 903 is condominium 60 alone, giving -60. Ana's total is 648 + 548 - 60 =
// 1136. Bruno's total is 432 + 432 + 800 = 1664.
TEST_F(OwnerVoucherListTest, ByOwnerEachReceiptGetsHeaderRowsAndSubtotalThenTheOwnerTotal) {
  ReportRun run = Rodar();
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // Ana: 900 (settled), 901, 903; Bruno: 900, 901, 902.
  EXPECT_EQ(run.SectionNumbers(), (Ints{1,                                   //
                                        8, 9, 17, 12, 10,                    // Ana 900
                                        11, 12, 9, 12, 10, 10,               // 901: 3 entries
                                        11, 12, 9, 12, 10,                   // 903
                                        11, 13, 14,                          //
                                        8, 9, 12, 10, 11, 12, 9, 12, 10,     // Bruno 900, 901
                                        11, 12, 9, 12, 10, 11, 13, 14,       // 902
                                        15, 16, 16, 16, 16}));
  // The competence parameters echo back as month/year only.
  EXPECT_EQ(run.Final("pDataCompetencia"), "03/2026");
  EXPECT_EQ(run.Final("pDataCompetenciaFinal"), "04/2026");
  EXPECT_EQ(run.Final("pNomeEmpresa"), "Imobiliária Exemplo");

  // Codes print as five digits and " - ". Names are padded to 50 characters.
  EXPECT_EQ(run.Values(8, "pCdProp"), (Strings{"00010 - ", "00011 - "}));
  EXPECT_EQ(run.Values(8, "pProprietario"), (Strings{Pad("Ana Proprietária", 50), Pad("Bruno Sócio", 50)}));

  const auto recibos = run.Sections(9);
  // Receipts follow their owner's header in ascending number, so 900 and 901 appear once under
  // each owner.
  EXPECT_EQ(run.Values(9, "pRecibo"), (Strings{"00900", "00901", "00903", "00900", "00901", "00902"}));
  EXPECT_EQ(rrtest::Value(recibos[0], "pDtRepasse"), "15/03/2026");
  EXPECT_EQ(rrtest::Value(recibos[0], "pCdInqui"), "00020 - ");
  EXPECT_EQ(rrtest::Value(recibos[0], "pInquilino"), Pad("João Inquilino", 50));
  EXPECT_EQ(rrtest::Value(recibos[0], "pImovel"), std::string("00100 - ") + duascolunas::kEndereco100);
  // A receipt without contract: no tenant, code zero.
  EXPECT_EQ(rrtest::Value(recibos[2], "pCdInqui"), "00000 - ");
  EXPECT_EQ(rrtest::Value(recibos[2], "pInquilino"), Pad("", 50));
  // The receipt without contract still names its property, padded to 50 characters like the names.
  EXPECT_EQ(rrtest::Value(recibos[2], "pImovel"), Pad("00102 - Rua das Flores, 7 Bloco A  - Centro - Curitiba/PR", 50));

  // Only Ana's title of 900 was paid.
  const auto baixas = run.Sections(17);
  // Only one settlement section appears across both owners. Bruno's titles on 900, 901 and 902
  // have no payment.
  ASSERT_EQ(baixas.size(), 1u);
  // The effective payout date, 16/03, differs from the scheduled pDtRepasse of 15/03 checked
  // above.
  EXPECT_EQ(rrtest::Value(baixas[0], "pDataRepasseEfetiva"), "16/03/2026");
  EXPECT_EQ(rrtest::Value(baixas[0], "pDtCompet"), "01/03/2026");

  const auto linhas = run.Sections(10);
  // Six receipts give seven entry rows, because 901 has three entries and needs a second row.
  ASSERT_EQ(linhas.size(), 7u);
  EXPECT_EQ(Celulas(linhas[0]), (Strings{"0001 - ", "Aluguel", "720,00", " (+)", "Aluguel 03/2026 - 60%",  //
                                         "0010 - ", "Taxa de administração", "72,00", " (-)",
                                         "Taxa de administração 10%"}));
  EXPECT_EQ(Celulas(linhas[1]), (Strings{"0001 - ", "Aluguel", "720,00", " (+)", "",  //
                                         "0004 - ", "Condomínio", "100,00", " (-)", "Reparo"}));
  // The receipt's last entry prints in a row of its own before the subtotal.
  EXPECT_EQ(Celulas(linhas[2]),
            (Strings{"0010 - ", "Taxa de administração", "72,00", " (-)", "", "", "", "", "", ""}));
  EXPECT_EQ(Celulas(linhas[3]), (Strings{"0004 - ", "Condomínio", "60,00", " (-)", "Condomínio do imóvel vago",  //
                                         "", "", "", "", ""}));

  EXPECT_EQ(run.Values(11, "pTotalEventoImovel"),
            (Strings{"648,00", "548,00", "60,00", "432,00", "432,00", "800,00"}));
  // A negative subtotal prints its value unsigned. The sign goes in the operation field, so 903's
  // -60 becomes "60,00" with " (-)".
  EXPECT_EQ(run.Values(11, "pOperacaoSubTotal"), (Strings{" (+)", " (+)", " (-)", " (+)", " (+)", " (+)"}));
  EXPECT_EQ(run.Values(13, "pTotalEventoProprietario"), (Strings{"1.136,00", "1.664,00"}));

  EXPECT_EQ(run.Values(16, "pTotalizadoDescEvento"),
            (Strings{"0001 - " + Pad("Aluguel", 50), "0004 - " + Pad("Condomínio", 50),
                     "0010 - " + Pad("Taxa de administração", 50), Pad("Total", 50)}));
  // Grand totals: rent 1440 + 1760 = 3200, condominium 100 + 60 = 160, fee 144 + 96 = 240. The net
  // is 3200 - 160 - 240 = 2800, which matches 1136 + 1664.
  EXPECT_EQ(run.Values(16, "pTotalizadoVlrEv"), (Strings{"3.200,00 (+)", "160,00 (-)", "240,00 (-)", "2.800,00 (+)"}));
}

TEST_F(OwnerVoucherListTest, AnOwnerWithASingleReceiptGetsOnlyTheOwnerTotal) {
  // Limiting to receipt 900 leaves each owner with one receipt. Ordering by name keeps Ana before
  // Bruno.
  ReportRun run = Rodar({{"pCodigoRecibo", "900"}, {"pOrdenar", "2"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // No receipt subtotal section 11 appears here. Each owner goes straight from the entry rows to
  // the owner total 13.
  EXPECT_EQ(run.SectionNumbers(),
            (Ints{1, 8, 9, 17, 12, 10, 13, 14, 8, 9, 12, 10, 13, 14, 15, 16, 16, 16}));
  // Each owner total equals that owner's single receipt subtotal.
  EXPECT_EQ(run.Values(13, "pTotalEventoProprietario"), (Strings{"648,00", "432,00"}));
}

TEST_F(OwnerVoucherListTest, SelectionsOfReceiptPropertyAndOwnerNarrowTheStatement) {
  struct Caso {
    Params params;
    Strings recibos;
  };
  // Owner 11 keeps Bruno's three receipts. The property range 101..102 lists 903 before 902,
  // because owners still sort by code. The list "901; 904" with owner 10 keeps only 901.
  const Caso casos[] = {
      {{{"pCodigoProprietario", "11"}}, {"00900", "00901", "00902"}},
      {{{"pCodigoImovel", "101..102"}}, {"00903", "00902"}},
      {{{"pCodigoRecibo", "901; 904"}, {"pCodigoProprietario", "10"}}, {"00901"}},
  };
  for (const Caso& c : casos) {
    ReportRun run = Rodar(c.params);
    ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
    // The first parameter's value tags a failing case in the output.
    EXPECT_EQ(run.Values(9, "pRecibo"), c.recibos) << c.params[0].second;
  }
}

// An entry whose event was removed from the catalogue is still listed and
// counted, with an empty description.
TEST_F(OwnerVoucherListTest, AnEntryWhoseEventLeftTheCatalogueStillCounts) {
  // Event 4 is Condomínio. Its entries on Ana's 901 and 903 stay in the data.
  db_.Exec("DELETE FROM EVENTO WHERE CODIGOEVENTO = 4;\n");
  ReportRun run = Rodar({{"pCodigoProprietario", "10"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(9, "pRecibo"), (Strings{"00900", "00901", "00903"}));
  EXPECT_EQ(Celulas(run.Sections(10)[1]), (Strings{"0001 - ", "Aluguel", "720,00", " (+)", "",  //
                                                   "0004 - ", "", "100,00", " (-)", "Reparo"}));
  EXPECT_EQ(run.Values(11, "pTotalEventoImovel"), (Strings{"648,00", "548,00", "60,00"}));
  EXPECT_EQ(run.Values(16, "pTotalizadoDescEvento"),
            (Strings{"0001 - " + Pad("Aluguel", 50), "0004 - " + Pad("", 50),
                     "0010 - " + Pad("Taxa de administração", 50), Pad("Total", 50)}));
  // Ana's totals alone: 1440 - 160 - 144 = 1136, the same owner total as with the catalogue
  // intact.
  EXPECT_EQ(run.Values(16, "pTotalizadoVlrEv"), (Strings{"1.440,00 (+)", "160,00 (-)", "144,00 (-)", "1.136,00 (+)"}));
}

// A title paid in parts: the receipt shows its latest payment, whatever
// order the payments were recorded in.
TEST_F(OwnerVoucherListTest, ATitlePaidInPartsShowsItsLatestPayment) {
  // The later date is passed first. Taking the first or the last recorded payment would therefore
  // not both give 30/03.
  db_.Exec(duascolunas::PagamentosParciais(2, "2026-03-30", "2026-03-12"));
  ReportRun run = Rodar();
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  EXPECT_EQ(run.Values(17, "pDataRepasseEfetiva"), (Strings{"30/03/2026"}));
}

// A cancelled title was never paid, whatever settlement it carries: Ana's
// cancelled copy on 900 paid on 25/03 leaves her live title's 16/03, and
// Bruno, whose 900 title is open beside a cancelled one paid on 20/03, gets
// no settlement line.
TEST_F(OwnerVoucherListTest, ACancelledTitleNeverDatesTheOwnersSettlement) {
  // Titles 40 and 41 are attached to receipt 900 for owners 10 and 11, both with SITUACAO 4. Their
  // settlements fall on other dates than Ana's live one.
  db_.Exec(R"sql(
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO) VALUES (1, 40, 10, -1, 648, 4);
INSERT INTO TITULOS (CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR, SITUACAO) VALUES (1, 41, 11, -1, 432, 4);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 40, 100, 10, 1);
INSERT INTO RECIBOTITULOS (CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA) VALUES (1, 900, 41, 100, 11, 1);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO) VALUES (1, 40, 1, '2026-03-25', 648);
INSERT INTO TITULOSBAIXA (CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRPAGO) VALUES (1, 41, 1, '2026-03-20', 432);
)sql");
  ReportRun run = Rodar({{"pCodigoRecibo", "900"}});
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  // PorGrupo pairs each owner header's code with the settlement date under it. Bruno is absent
  // because he gets no section 17.
  EXPECT_EQ(duascolunas::PorGrupo(run, 8, "pCdProp", 17, "pDataRepasseEfetiva"),
            (std::map<std::string, std::string>{{"00010 - ", "16/03/2026"}}));
}

TEST_F(OwnerVoucherListTest, BadParametersAndAnInvertedRange) {
  // Each case gives the extras, the expected message and the parameter it blames. The inverted
  // range carries an empty message and no parameter.
  duascolunas::VerificarFalhas([this](const Params& p) { return Rodar(p); }, {
      {{{"pDataCompetencia", "março"}}, "'março' não é uma data válida", "pDataCompetencia"},
      {{{"pCodigoEscrit", "um"}}, "'um' não é um valor inteiro válido", "pCodigoEscrit"},
      {{{"pTipoRel", "2"}}, "Opção inválida: '2'. Informe 1 (Normal).", "pTipoRel"},
      {{{"pOrdenar", "x"}}, "Opção inválida: 'x'. Informe 1 (Código do proprietário) ou 2 (Nome do proprietário).",
       "pOrdenar"},
      // The range is not checked: inverted, it selects nothing.
      {{{"pDataCompetencia", "01/05/2026"}, {"pDataCompetenciaFinal", "01/03/2026"}}, ""},
  });
  // The report type is optional on the form: blank runs as the normal one.
  const ReportRun semTipo = Rodar({{"pTipoRel", ""}});
  ASSERT_TRUE(semTipo.Ok()) << semTipo.ErrorMessage();
  // A blank report type must still produce output rather than fail validation.
  EXPECT_FALSE(semTipo.AllSections().empty());
}

}  // namespace
