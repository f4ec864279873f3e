// TenancyAgreement end to end: the real plug-in and its default layout on a
// fresh database.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "agreement_fixture.h"
#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using rrtest::Value;

// Contract 10: apartment 1000 let to Bruno Sá (married, seven co-tenants),
// guarantors Fábio (married) and Fiadora Ltda, both active, so two rows.
// Contract 20: house 2000 let to the company Construtora Ipê; its one
// guarantor is inactive, so it has none. Contract 30 is terminated.
std::string Contratos() {
  return agreementtest::Cadastros() + agreementtest::Contrato(10, 1000, 201, "2020-03-05", "2021-03-05") +
         agreementtest::Contrato(20, 2000, 102, "2019-06-01", "2020-06-01", "1500, 0, 150") +
         agreementtest::Contrato(30, 2000, 201, "2020-01-01", "2021-01-01") + R"(
UPDATE CONTRATO SET BAIXADO = 1 WHERE CODIGOCONTRATO = 30;
INSERT INTO CONTRATOFIADOR (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN, ATIVO) VALUES (1, 10, 301, 1);
INSERT INTO CONTRATOFIADOR (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN, ATIVO) VALUES (1, 10, 303, 1);
INSERT INTO CONTRATOFIADOR (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN, ATIVO) VALUES (1, 20, 301, 0);
INSERT INTO CONTRATOPESSOAINQUILINO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 203);
INSERT INTO CONTRATOPESSOAINQUILINO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 204);
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (205, 'Íris Melo');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (206, 'Otília Nóbrega');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (207, 'Úrsula Paz');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (208, 'Caio Quintão');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (209, 'Zoé Ramos');
INSERT INTO CONTRATOPESSOAINQUILINO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 205);
INSERT INTO CONTRATOPESSOAINQUILINO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 206);
INSERT INTO CONTRATOPESSOAINQUILINO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 207);
INSERT INTO CONTRATOPESSOAINQUILINO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 208);
INSERT INTO CONTRATOPESSOAINQUILINO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN) VALUES (1, 10, 209);
INSERT INTO CONTRATOGARANTIA (CODIGOESCRIT, CODIGOCONTRATO, SEQGARANTIA, SEGURADORA, NRAPOLICE) VALUES (1, 10, 1, 401, 'AP-77');
UPDATE ESCRITORIO SET LOGO = X'89504E47' WHERE CODIGOESCRIT = 1;
INSERT INTO BANCO (CODIGOBANCO, NOMEBANCO) VALUES (341, 'Banco Itaú');
INSERT INTO AGENCIABANC (CODIGOAGENCIABANC, CODIGOBANCO, NRAGENCIA, NOMEAGENCIA) VALUES (1, 341, '0123', 'Agência Praça');
INSERT INTO AGENCIABANC (CODIGOAGENCIABANC, NRAGENCIA, NOMEAGENCIA) VALUES (2, '0456', 'Agência Sem Banco');
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC) VALUES (1, 1, 1, '12345-6');
INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC) VALUES (1, 2, 2, '777-0');
INSERT INTO EMPRESACFGBOLETO (CODIGOESCRIT, CODIGOEMPRESACFGBOLETO, CODIGOCONTABANC, CODIGOCEDENTE, CARTEIRA) VALUES (1, 1, 1, '99887', '109');
INSERT INTO EMPRESACFGBOLETO (CODIGOESCRIT, CODIGOEMPRESACFGBOLETO, CODIGOCONTABANC, CODIGOCEDENTE, CARTEIRA) VALUES (1, 2, 2, '55443', '17');
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (601, 'Lotérica Sorte Já');
UPDATE CONTRATOCONFIGURACAO SET CODIGOEMPRESACFGBOLETO = 1, LOTERICA = 601 WHERE CODIGOCONTRATO = 10;
UPDATE CONTRATOCONFIGURACAO SET CODIGOEMPRESACFGBOLETO = 2 WHERE CODIGOCONTRATO = 20;
)";
}

const std::string kCoInquilinos =
    "; Diná Lopes; Érico Lima; Íris Melo; Otília Nóbrega; Úrsula Paz; Caio Quintão; Zoé Ramos";
const std::string kAna =
    "Ana Conceição, brasileiro(a), engenheira, Casado(a), CPF: 11122233344, residente e domiciliado(a) em São José "
    "dos Campos - SP";
const std::string kIpeComJorge =
    "Construtora Ipê Ltda, CNPJ: 99888777000166, neste ato representada por Jorge Ávila, português(a), médico, "
    "Divorciado(a), CPF: 55544433322, residente e domiciliado(a) em Ribeirão Preto - SP";
const std::string kBruno =
    "Bruno Sá, brasileiro(a), comerciário, Casado(a), CPF: 20120120120, residente e domiciliado(a) em São José dos "
    "Campos - SP";
const std::string kCelia =
    "Célia Sá, brasileiro(a), engenheira, Casado(a), CPF: 20220220220, residente e domiciliado(a) em São José dos "
    "Campos - SP";

class TenancyAgreementTest : public rrtest::DeliverableTest {
 protected:
  TenancyAgreementTest() : DeliverableTest("TenancyAgreement", Contratos()) {}

  static Params Base(Params extra = {}) {
    return rrtest::ComExtras({{"pCodigoEscrit", "1"}, {"pExibirInquilino", "1"}}, extra);
  }

  ReportRun Executar(const Params& extra = {}) {
    ReportRun run = Run(Base(extra));
    EXPECT_TRUE(run.Ok()) << run.ErrorMessage();
    return run;
  }
};

// Each inner vector is one page and lists its section numbers in print order. Contract 10 fills
// twelve pages, sections 8 to 18 one per page and then a page with three sections 19, a 23 and a
// 20. Contract 20 has no section 19, so its last page holds only 23 and 20.
TEST_F(TenancyAgreementTest, EachContractIsOneMultiPageDocument) {
  const ReportRun run = Executar();
  const std::vector<std::vector<int>> esperado = {
      {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}, {16}, {17}, {18}, {19, 19, 19, 23, 20},
      {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}, {16}, {17}, {18}, {23, 20}};
  EXPECT_EQ(run.SectionNumbersByPage(), esperado);
  // Contract 10 comes twice (two active guarantors) but prints once.
  EXPECT_EQ(run.Values(8, "pCodigoContrato"), (std::vector<std::string>{"10", "20"}));
  // The progress pair counts driver rows, not documents: contract 10 twice, once per active
  // guarantor, plus contract 20 once gives 3 of 3. The terminated contract 30 adds nothing.
  EXPECT_EQ(run.LastProgress(), std::make_pair(3, 3));
}

// Codes start at 0 in some offices: the first contract prints whatever its code.
TEST_F(TenancyAgreementTest, AContractWhoseCodeIsZeroPrints) {
  // Contract 0 goes on house 2000 with person 201 as tenant and no co-tenant rows. It prints
  // first, ahead of 10 and 20, on both its first section (8) and its last (20).
  db_.Exec(agreementtest::Contrato(0, 2000, 201, "2020-01-01", "2021-01-01"));
  const ReportRun run = Executar();
  EXPECT_EQ(run.Values(8, "pCodigoContrato"), (std::vector<std::string>{"0", "10", "20"}));
  EXPECT_EQ(run.Values(20, "pCodigoContrato"), (std::vector<std::string>{"0", "10", "20"}));
  // The first document is contract 0. Its tenant text ends right after the tenant's qualification,
  // so none of contract 10's co-tenants reach it.
  EXPECT_EQ(Value(run.Sections(8).at(0), "pTextoInq"), kBruno + ".");
  // Contract 0 adds one driver row to the three from the fixture, giving 4 of 4.
  EXPECT_EQ(run.LastProgress(), std::make_pair(4, 4));
}

// The host configures one instance and prints with another; a run on the
// configured instance itself, twice, must find the same persons again.
TEST_F(TenancyAgreementTest, TheConfiguredInstanceCanPrintAgain) {
  // The configured hook calls ImprimirInterno twice on the configured instance. Together with the
  // host's own print, every document comes out three times.
  const ReportRun run = Run(Base(), [](host::RunOptions& o) {
    o.configured = [](engine::TnrwReport&, engine::TnrwBaseDll& instancia) {
      instancia.ImprimirInterno();
      instancia.ImprimirInterno();
    };
  });
  ASSERT_TRUE(run.Ok()) << run.ErrorMessage();
  const std::vector<std::string> proprietarios = run.Values(8, "pTextoProp");
  // One pass gives two owner texts: both owners of contract 10, then the company alone for
  // contract 20's house.
  const std::vector<std::string> umaVez = {kAna + "; " + kIpeComJorge + ".", kIpeComJorge + "."};
  std::vector<std::string> tresVezes;
  for (int i = 0; i < 3; ++i) tresVezes.insert(tresVezes.end(), umaVez.begin(), umaVez.end());
  EXPECT_EQ(proprietarios, tresVezes);
  // The syndic alternates between the apartment's building and blank for the house. So no pass
  // keeps the previous contract's building.
  EXPECT_EQ(run.Values(16, "pNomeSindico"), (std::vector<std::string>{"Hélio Síndico", "", "Hélio Síndico", "",
                                                                       "Hélio Síndico", ""}));
}

TEST_F(TenancyAgreementTest, OwnersTenantSpouseAndCoTenantsAreQualified) {
  const ReportRun run = Executar();
  // Section 8 at index 0 is contract 10, the first contract printed.
  const auto doc = run.Sections(8).at(0);
  agreementtest::EsperarValores(doc, {
      // The responsible owner first; the company owner speaks through its representative.
      {"pTextoProp", kAna + "; " + kIpeComJorge + "."},
      {"pNomeProp", "Ana Conceição"},
      {"pEnderecoProp", "Rua São Bento, nº 7 bloco B apto 3 - bairro Centro - São José dos Campos/SP"},
      {"pNomeProp2", "Construtora Ipê Ltda"},
      {"pTipoInscricaoProp2", "CNPJ"},
      // A company has no natural-person row: its civil status reads as 0.
      {"pEstCivilProp2", "Solteiro(a)"},
      {"pNomeRepProp2", "Jorge Ávila"},
      {"pNomeRepProp", ""},
      // Every co-tenant is named, beyond the five slots too.
      {"pTextoInq", kBruno + kCoInquilinos + "."},
      {"pTextoConInq", kBruno + " e " + kCelia + kCoInquilinos + "."},
      {"pNomeConInq", "Célia Sá"},
      {"pInquilino1", "Diná Lopes"},
      {"pInquilino2", "Érico Lima"},
      {"pInquilino7", "Zoé Ramos"},
  });
}

TEST_F(TenancyAgreementTest, ACompanyTenantHasItsRepresentativeAndNoSpouse) {
  const ReportRun run = Executar();
  // Index 1 is contract 20, whose tenant is person 102, the company. Its qualification text comes
  // with its representative's.
  const auto doc = run.Sections(8).at(1);
  agreementtest::EsperarValores(doc, {
      {"pTextoInq", kIpeComJorge + "."},
      {"pTextoConInq", kIpeComJorge + "."},
      {"pNomeRepInq", "Jorge Ávila"},
      // Nothing of the previous contract's tenant party stays.
      {"pNomeConInq", ""},
      {"pInquilino1", ""},
      {"pInquilino7", ""},
      {"pTextoProp", kIpeComJorge + "."},
      {"pNomeProp2", ""},
  });
}

TEST_F(TenancyAgreementTest, CoTenantsAreNamedOnlyWhenAsked) {
  // Passing pExibirInquilino here overrides the "1" that Base sets. Co-tenants then drop out of
  // both tenant texts and out of the numbered slots.
  const ReportRun run = Executar({{"pExibirInquilino", "0"}});
  const auto doc = run.Sections(8).at(0);
  agreementtest::EsperarValores(doc, {
      {"pTextoInq", kBruno + "."},
      {"pTextoConInq", kBruno + " e " + kCelia + "."},
      {"pInquilino1", ""},
  });
}

TEST_F(TenancyAgreementTest, GuarantorsAndSpousesEachGetASectionAndTheParagraphs) {
  const ReportRun run = Executar();
  // The three sections 19 are the married guarantor, that guarantor's spouse, and the company
  // guarantor, in that order.
  const auto fiadores = run.Sections(19);
  ASSERT_EQ(fiadores.size(), 3u);
  const std::vector<std::string> nomes = run.Values(19, "pNomeFiador1");
  EXPECT_EQ(nomes, (std::vector<std::string>{"Fábio Gonçalves", "Gláucia Gonçalves", "Fiadora Ltda"}));
  EXPECT_EQ(Value(fiadores[0], "pEnderecoFiador1"),
            "Rua São Bento, nº 45 bloco B casa 2, bairro Centro - São José dos Campos/SP");
  EXPECT_EQ(Value(fiadores[0], "pMunFiador1"), "São José dos Campos");
  EXPECT_EQ(Value(fiadores[1], "pTipoInscricaoFiador1"), "CPF");
  EXPECT_EQ(Value(fiadores[2], "pTipoInscricaoFiador1"), "CNPJ");

  // Each section 19 sees the paragraphs of the persons before it.
  const std::string fabio = "- Fábio Gonçalves e Gláucia Gonçalves - CPF: 33322211100 e CPF: 44455566677.";
  // The first person's section is printed before any paragraph exists, so its text is empty.
  EXPECT_EQ(Value(fiadores[0], "pTextoFiador"), "");
  // When the spouse's section prints, the couple's paragraph holds only the first name. The
  // spouse's name and both CPF entries are added after that section.
  EXPECT_EQ(Value(fiadores[1], "pTextoFiador"), "- Fábio Gonçalves");
  EXPECT_EQ(Value(fiadores[2], "pTextoFiador"), fabio);
  const auto fechamento = run.Sections(23).at(0);
  // The closing section 23 has the complete text: the couple's paragraph and the company's
  // paragraph, joined by "\r\n".
  EXPECT_EQ(Value(fechamento, "pTextoFiador"), fabio + "\r\n- Fiadora Ltda - CNPJ: 55666777000188.");
  // Missing parts keep their separators.
  EXPECT_EQ(Value(fechamento, "pTextoFiadorCartaFianca"),
            "Fábio Gonçalves, brasileiro(a), Casado(a), médico, Gláucia Gonçalves, brasileiro(a), Casado(a), , "
            "Fiadora Ltda, , Solteiro(a), ");
  // Contract 20's only guarantor is inactive: it is named nowhere in its
  // document, and nothing of contract 10's guarantors stays.
  for (int secao : {8, 9, 23, 20})
    agreementtest::EsperarValores(agreementtest::SecaoDoContrato(run, secao, "20"), {
        {"pTextoFiador", ""},
        {"pTextoFiadorCartaFianca", ""},
        {"pNomeFiador1", ""},
        {"pCodigoFiador1", ""},
        {"pInscricaoFiador1", ""},
    });
}

TEST_F(TenancyAgreementTest, ContractValuesAreWrittenAsTextsAndWords) {
  const ReportRun run = Executar();
  // Amounts use "." for thousands and "," for decimals. The "Ext" fields spell a value out in
  // words.
  const auto doc = run.Sections(8).at(0);
  agreementtest::EsperarValores(doc, {
      {"pVlrAluguel", "1.000,00"},
      {"pVlrAluguelExt", "mil reais"},
      {"pVlrBonificacaoExt", "cem reais"},
      {"pVlrLiqProp", "810,00"},
      {"pVlrLiqPropExt", "oitocentos e dez reais"},
      {"pDtContratoIni", "05/03/2020"},
      {"pDtContratoIniExt", " 5 de março de 2020"},
      {"pPrazoContrato", "12"},
      {"pPrazoContratoExt", "doze"},
      {"pPeriodoReajust", "Anual"},
      {"pPeriodoReajustMeses", "12"},
      {"pPeriodoReajustMesesExt", "doze"},
      {"pPercMulta", "10,00"},
      {"pPercMultaExt", "dez por cento"},
      {"pPerTaxAdminExt", "nove por cento"},
      {"pDtVencimentoExt", "dez"},
      {"pDscIndiceReajust", "IGP-M"},
      {"pCodigoTpImovel", "Apartamento padrão"},
      {"pTipoConstrucao", "de Alvenaria"},
      {"pEstadodoImovel", "Reformado"},
      {"pNegociacao", "Locação"},
      {"pOpExclusividade", "Sim"},
      {"pTipolocacao", "Residencial"},
      {"pTipolocacao2", "Residenciais"},
      {"pTipoGarantia", "Fiadores"},
      {"pConfEndereco", "Imóvel"},
      {"pCorrespInquilino", "Correios"},
      {"pTipoCobranca", "Boleto Bancário"},
      {"pIrrf", "Não"},
      {"pAtivo", "Sim"},
      {"pQuantidadeProp", "(*)"},
      {"pConfBoleto", "341 - Banco Itaú Ag.: 0123 - Agência Praça Conta: 12345-6 - Carteira: 109 - Cód. Cedente: 99887"},
      {"pCodigoEmpresaCfgBoleto", "1"},
      {"pLoterica", "601"},
      {"pNomeLoterica", "Lotérica Sorte Já"},
      {"pNomeSeguradora", "Seguradora Confiança"},
      {"pNrApolice", "AP-77"},
      {"pNomeEmpreendimento", "Edifício Jequitibá"},
      {"pTipoEmpreendimento", "Edifício"},
      {"pValorCondominio", "450,50"},
      {"pEnderecoEmpreendimento", "Rua das Acácias, nº 200  - bairro Centro - São José dos Campos/SP"},
      {"pNomeSindico", "Hélio Síndico"},
      {"pNomeEmpresa", "Imobiliária São João"},
      {"pInscricaoEmpresa", "12345678000190"},
      {"pInsCreci", "J-1234"},
      {"pEnderecoEmpresa", "Rua das Acácias, nº 100  sala 2, bairro Centro em São José dos Campos/SP"},
      {"pNomeUFEmpresa", "São Paulo"},
      {"pNomeRepEmpresa", "Otávio Araújo"},
  });
  // A house without a construction kind, a building or a second owner.
  const auto casa = run.Sections(8).at(1);
  // Contract 20's house: no construction kind, building, syndic, insurer or lottery outlet. A
  // single owner leaves the several-owners mark blank.
  agreementtest::EsperarValores(casa, {
      {"pTipoConstrucao", ""},
      {"pNomeEmpreendimento", ""},
      {"pNomeSindico", ""},
      {"pQuantidadeProp", ""},
      {"pNomeSeguradora", ""},
      {"pVlrAluguelExt", "mil e quinhentos reais"},
      // One missing part (the agency's bank) empties the whole bank-slip text.
      {"pConfBoleto", ""},
      {"pNomeLoterica", ""},
  });
}

// A lease version or contract with an open end has no term: it prints
// blank, never the months counted from an empty date.
TEST_F(TenancyAgreementTest, AnOpenEndHasNoTerm) {
  // Both the lease version's end and the contract's end are cleared for contract 10, so each term
  // field has no end to count to.
  db_.Exec("UPDATE CONTRATOLOCACAO SET DTVIGFIM = NULL, DTCONTRATOFIM = NULL WHERE CODIGOCONTRATO = 10;");
  const ReportRun run = Executar();
  agreementtest::EsperarValores(agreementtest::SecaoDoContrato(run, 8, "10"), {
      {"pPrazoAditamento", ""},
      {"pPrazoContrato", ""},
      {"pPrazoContratoExt", ""},
  });
}

TEST_F(TenancyAgreementTest, TheOfficeLogoIsSetOncePerRun) {
  const ReportRun run = Executar();
  // The document's "objects" array holds one entry, so the logo is set once for the whole run. Its
  // 4 bytes match the 4-byte value the fixture writes to ESCRITORIO.LOGO.
  const auto& objetos = run.Document()["objects"];
  ASSERT_EQ(objetos.size(), 1u);
  EXPECT_EQ(objetos[0]["name"], "logoEmpresa");
  EXPECT_EQ(objetos[0]["bytes"], 4);
  EXPECT_EQ(objetos[0]["page"], 1);
}

// The property's address and rooms are this contract's on every page, the
// first one included; nothing of the previous document's property stays.
TEST_F(TenancyAgreementTest, EveryPageShowsItsOwnContractsPropertyAndRooms) {
  const ReportRun run = Executar();
  const std::string apartamento =
      "Rua das Acácias, nº 200  apto 51, Edifício Jequitibá, bairro Centro - São José dos Campos/SP";
  // Sections 8, 9 and 20 are the first, second and last pages of each document. Each must appear
  // once per contract and carry that contract's property.
  for (int secao : {8, 9, 20}) {
    SCOPED_TRACE(secao);
    const auto docs = run.Sections(secao);
    // Exactly two documents, contracts 10 and 20, are expected.
    ASSERT_EQ(docs.size(), 2u);
    agreementtest::EsperarValores(docs[0], {
        {"pEnderecoImovel", apartamento},
        {"pMunImovel", "São José dos Campos"},
        {"pTipoComodo1", "Quarto(s)"},
        {"pDscComodo3", "Suíte máster"},
        {"pTipoComodo3", "Suíte(s)"},
        {"pDscComodo4", ""},
    });
    // A house names no building and has no rooms.
    agreementtest::EsperarValores(docs[1], {
        {"pEnderecoImovel", "Avenida Paulista, nº 12  , bairro Jardim Paulista - Ribeirão Preto/SP"},
        {"pMunImovel", "Ribeirão Preto"},
        {"pTipoComodo1", ""},
        {"pDscComodo1", ""},
    });
  }
}

// Property codes are numbered per office: office 2's links of its own house
// 2000 neither mark office 1's house as having several owners nor select it,
// and the co-tenants follow the same selection.
TEST_F(TenancyAgreementTest, OwnerCountsStayInTheContractsOffice) {
  // OutroEscritorio adds office 2's data, including links to its own property 2000.
  db_.Exec(agreementtest::OutroEscritorio());
  const ReportRun run = Executar();
  EXPECT_EQ(Value(agreementtest::SecaoDoContrato(run, 8, "20"), "pQuantidadeProp"), "");
  // "(*)" marks the apartment, which has two owners in office 1. The house stays blank despite
  // office 2's links.
  EXPECT_EQ(Value(agreementtest::SecaoDoContrato(run, 8, "10"), "pQuantidadeProp"), "(*)");
  // Owner 701 selects nothing in office 1's run, so the run yields no sections at all.
  const ReportRun outro = Executar({{"pProprietario", "701"}});
  EXPECT_TRUE(outro.AllSections().empty());
}

// Construtora Ipê's link to apartment 1000 (contract 10): an end still to
// come keeps it an owner, named and selectable, whatever the flag says; an
// end date passed makes it a former owner even with the flag left unset.
TEST_F(TenancyAgreementTest, AnOwnerIsNamedAndSelectedUntilHisLinksEndDateHasPassed) {
  // Each case sets the flag and end date on person 102's link to apartment 1000. It then checks
  // that contract's owner text and which contracts a selection of owner 102 returns.
  struct Caso {
    const char* baixa;
    const char* dtBaixa;
    std::string proprietarios;
    std::vector<std::string> selecionados;
  };
  const Caso casos[] = {
      {"1", "2099-12-31", kAna + "; " + kIpeComJorge + ".", {"10", "20"}},
      {"0", "2025-12-31", kAna + ".", {"20"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dtBaixa);
    // Both columns are written in every case, so the second case does not depend on what the first
    // one left.
    db_.Exec(std::string("UPDATE IMOVELPESSOA SET BAIXA = ") + c.baixa + ", DTBAIXA = '" + c.dtBaixa +
             "' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 1000 AND CODIGOPESSOAFIN = 102;");
    const ReportRun run = Executar();
    EXPECT_EQ(Value(agreementtest::SecaoDoContrato(run, 8, "10"), "pTextoProp"), c.proprietarios);
    EXPECT_EQ(Executar({{"pProprietario", "102"}}).Values(8, "pCodigoContrato"), c.selecionados);
  }
}

TEST_F(TenancyAgreementTest, SelectionsChooseTheContracts) {
  struct Caso {
    Params filtro;
    std::vector<std::string> contratos;
  };
  // Each case holds one filter and the contract codes expected in print order. The empty filter
  // prints both active contracts.
  const std::vector<Caso> casos = {
      {{}, {"10", "20"}},
      // The latest lease version decides, not the first one of 2015.
      {{{"pDataInicialContrato", "01/01/2020"}}, {"10"}},
      {{{"pDataFinalContrato", "01/01/2021"}}, {"20"}},
      {{{"pInquilino", "102"}}, {"20"}},
      {{{"pProprietario", "101"}}, {"10"}},
      {{{"pProprietario", "102"}}, {"10", "20"}},
      {{{"pImovel", "1999..2001"}}, {"20"}},
      {{{"pImovel", "5"}}, {}},
  };
  for (const Caso& c : casos) {
    const ReportRun run = Executar(c.filtro);
    // On failure, the first filter's value is printed to tell the cases apart.
    EXPECT_EQ(run.Values(8, "pCodigoContrato"), c.contratos) << (c.filtro.empty() ? "" : c.filtro[0].second);
  }
}

TEST_F(TenancyAgreementTest, BadParametersFailBeforeAnythingIsPrinted) {
  struct Caso {
    Params params;
    std::string mensagem;
  };
  const std::vector<Caso> casos = {
      {{{"pCodigoEscrit", "1 OR 1=1"}}, "'1 OR 1=1' não é um valor inteiro válido"},
      {{{"pCodigoEscrit", "1"}, {"pDataInicialContrato", "31/02/2020"}}, "'31/02/2020' não é uma data válida"},
      {{{"pCodigoEscrit", "1"}, {"pImovel", "10; DROP"}},
       "Seleção inválida: '10; DROP'. Use códigos inteiros, faixas como 1..5 e listas separadas por ';'."},
  };
  for (const Caso& c : casos) {
    // Run is called directly, not Executar, because failure is expected here. The first case
    // passes nothing but the office code.
    const ReportRun run = Run(c.params);
    EXPECT_FALSE(run.Ok());
    // A failed run must produce no section at all, not only an error.
    EXPECT_TRUE(run.AllSections().empty());
    EXPECT_EQ(run.ErrorMessage(), c.mensagem);
  }
}

}  // namespace
