// ManagementAgreement end to end: the real plug-in and its default layout on
// a fresh database.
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

// Contract 0 and contract 10 (two active guarantors, so two rows) on
// apartment 1000, whose responsible owner is Ana; contract 20 on house 2000
// of the company Construtora Ipê (with representative); contract 40 on
// property 3000 of a company without representative; contract 50 on
// property 4000, which has no document row.
std::string Contratos() {
  return agreementtest::Cadastros() + R"(
INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL) VALUES (104, 'Comércio Sem Sócio Ltda', 2, '77666555000144');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO, TIPOCONSTRUCAO) VALUES (1, 3000, 2, 2, '30', 1);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 4000, 2, 2, '40');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 3000, 104, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 4000, 101, 1, 1);
INSERT INTO IMOVELDOC (CODIGOESCRIT, CODIGOIMOVEL, REGMATRICULA) VALUES (1, 1000, 'MAT-1000');
INSERT INTO IMOVELDOC (CODIGOESCRIT, CODIGOIMOVEL, REGMATRICULA) VALUES (1, 2000, 'MAT-2000');
INSERT INTO IMOVELDOC (CODIGOESCRIT, CODIGOIMOVEL, REGMATRICULA) VALUES (1, 3000, 'MAT-3000');
)" + agreementtest::Contrato(0, 1000, 201, "2020-01-01", "2021-01-01") +
         agreementtest::Contrato(10, 1000, 201, "2020-03-05", "2021-03-05") +
         agreementtest::Contrato(20, 2000, 102, "2019-06-01", "2019-11-26") +
         agreementtest::Contrato(40, 3000, 201, "2020-03-05", "2021-03-05") +
         agreementtest::Contrato(50, 4000, 201, "2020-03-05", "2021-03-05") + R"(
INSERT INTO CONTRATOFIADOR (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN, ATIVO) VALUES (1, 10, 301, 1);
INSERT INTO CONTRATOFIADOR (CODIGOESCRIT, CODIGOCONTRATO, CODIGOPESSOAFIN, ATIVO) VALUES (1, 10, 303, 1);
)";
}

const std::string kAna =
    "Ana Conceição, brasileiro(a), engenheira, Casado(a), CPF: 11122233344, residente e domiciliado(a) em São José "
    "dos Campos - SP";
const std::string kJorge =
    "Jorge Ávila, português(a), médico, Divorciado(a), CPF: 55544433322, residente e domiciliado(a) em Ribeirão Preto "
    "- SP";

// Section 8 of a contract's document.
nlohmann::json Documento(const ReportRun& run, const std::string& contrato) {
  return agreementtest::SecaoDoContrato(run, 8, contrato);
}

class ManagementAgreementTest : public rrtest::DeliverableTest {
 protected:
  ManagementAgreementTest() : DeliverableTest("ManagementAgreement", Contratos()) {}

  ReportRun Executar(const Params& extra = {}) {
    ReportRun run = Run(rrtest::ComExtras({{"pCodigoEscrit", "1"}, {"pTaxaIntermediacao", "6"}}, extra));
    EXPECT_TRUE(run.Ok()) << run.ErrorMessage();
    return run;
  }
};

TEST_F(ManagementAgreementTest, OneSixPageMandatePerContract) {
  const ReportRun run = Executar();
  // Contract 0 prints like any other; 50 has no document row.
  EXPECT_EQ(run.Values(8, "pCodigoContrato"), (std::vector<std::string>{"0", "10", "20", "40"}));
  std::vector<std::vector<int>> esperado;
  for (int doc = 0; doc < 4; ++doc)
    for (int secao : {8, 9, 10, 11, 12, 14}) esperado.push_back({secao});
  EXPECT_EQ(run.SectionNumbersByPage(), esperado);
  EXPECT_EQ(run.LastProgress(), std::make_pair(5, 5));
}

TEST_F(ManagementAgreementTest, TheMandateNamesTheResponsibleOwner) {
  const ReportRun run = Executar();
  const auto ana = Documento(run, "10");
  const auto ipe = Documento(run, "20");
  const auto semRepresentante = Documento(run, "40");
  // An individual: no closing period.
  EXPECT_EQ(Value(ana, "pTextoProp"), kAna);
  EXPECT_EQ(Value(ana, "pEnderecoProp"), "Rua São Bento, 7 bloco B apto 3 - Centro - São José dos Campos/SP");
  // A company with its representative.
  EXPECT_EQ(Value(ipe, "pTextoProp"), "Construtora Ipê Ltda, CNPJ: 99888777000166, neste ato representada por " + kJorge);
  EXPECT_EQ(Value(ipe, "pNomeRepProp"), "Jorge Ávila");
  EXPECT_EQ(Value(ipe, "pEstCivilRepProp"), "Divorciado(a)");
  // A company without one is named by itself, with no dangling phrase, and
  // no earlier representative stays.
  EXPECT_EQ(Value(semRepresentante, "pTextoProp"), "Comércio Sem Sócio Ltda, CNPJ: 77666555000144");
  EXPECT_EQ(Value(semRepresentante, "pNomeRepProp"), "");
  // Tenant and manager by their basic data only.
  agreementtest::EsperarValores(ana, {
      {"pNomeInq", "Bruno Sá"},
      {"pEnderecoInq", "Rua das Acácias, 12   - Centro - São José dos Campos/SP"},
      {"pMunInq", ""},
      {"pNomeSindico", "Hélio Síndico"},
      {"pMunSindico", ""},
      {"pEnderecoEmpreendimento", "Rua das Acácias, 200  - Centro - São José dos Campos/SP"},
  });
}

TEST_F(ManagementAgreementTest, ValuesAreThoseOfTheMandate) {
  const ReportRun run = Executar();
  const auto apartamento = Documento(run, "10");
  agreementtest::EsperarValores(apartamento, {
      {"pVlrAluguel", "900,00"},
      {"pVlrAluguelExt", "novecentos reais"},
      {"pVlrLiqProp", "810,00"},
      {"pVlrTaxAdminExt", "noventa reais"},
      {"pPerTaxAdminExt", "nove"},
      {"pTaxaIntermediacaoExt", "seis"},
      {"pDtRepasseExt", "vinte"},
      {"pRegMatricula", "MAT-1000"},
      {"pPrazoContrato", "12"},
      {"pPrazoAditamentoExt", "doze"},
      {"pTipoConstrucao", "Alvenaria"},
      {"pCodigoTpImovel", "Apartamento padrão"},
      // The office's first address row as stored, not its default one.
      {"pEnderecoEmpresa", "Avenida Paulista, nº 9  , bairro Jardim Paulista em Ribeirão Preto/SP"},
      {"pInsCreci", "J-1234"},
  });
  // 178 days round to six months.
  EXPECT_EQ(Value(Documento(run, "20"), "pPrazoContrato"), "6");
  EXPECT_EQ(Value(Documento(run, "20"), "pTipoConstrucao"), "Alvenaria");
  EXPECT_EQ(Value(Documento(run, "40"), "pTipoConstrucao"), "Madeira");
  // Only the tenancy names the city of the office and the mandate's own words.
  EXPECT_EQ(Value(apartamento, "pMunEmpresa"), "");
  EXPECT_EQ(Value(apartamento, "pVlrBonificacaoExt"), "");
  const ReportRun semTaxa = Executar({{"pTaxaIntermediacao", ""}});
  EXPECT_EQ(Value(semTaxa.Sections(8).at(0), "pTaxaIntermediacaoExt"), "zero");
  // A fee mistyped is never printed as "zero" in a mandate.
  const ReportRun taxaInvalida = Run({{"pCodigoEscrit", "1"}, {"pTaxaIntermediacao", "abc"}});
  EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(taxaInvalida, "EnParam", "'abc' não é um valor de ponto flutuante válido"));
  EXPECT_EQ(taxaInvalida.ErrorParam(), "pTaxaIntermediacao");
}

// A lease version or contract with an open end has no term: it prints
// blank, never the months counted from an empty date.
TEST_F(ManagementAgreementTest, AnOpenEndHasNoTerm) {
  db_.Exec("UPDATE CONTRATOLOCACAO SET DTVIGFIM = NULL, DTCONTRATOFIM = NULL WHERE CODIGOCONTRATO = 10;");
  const ReportRun run = Executar();
  agreementtest::EsperarValores(Documento(run, "10"), {
      {"pPrazoAditamento", ""},
      {"pPrazoAditamentoExt", ""},
      {"pPrazoContrato", ""},
      {"pPrazoContratoExt", ""},
  });
  EXPECT_EQ(Value(Documento(run, "20"), "pPrazoContrato"), "6");
}

// The fee is read as typed in the Brazilian form (a dot groups thousands)
// and refused by name when it is no number or too large to write in words.
TEST_F(ManagementAgreementTest, TheFeeIsReadAsTypedOrRefusedByName) {
  const std::pair<const char*, const char*> lidas[] = {
      {"1.000", "mil"}, {"1.000,00", "mil"}, {"1.000,50", "mil e cinquenta centavos"}, {"10.5", "dez e cinquenta centavos"}};
  for (const auto& [taxa, extenso] : lidas) {
    const ReportRun run = Executar({{"pTaxaIntermediacao", taxa}});
    EXPECT_EQ(Value(run.Sections(8).at(0), "pTaxaIntermediacaoExt"), extenso) << taxa;
  }
  const std::pair<const char*, const char*> recusadas[] = {
      {"1,000.50", "'1,000.50' não é um valor de ponto flutuante válido"},
      {"99999999999999999999999", "O valor 99999999999999999999999 não pode ser escrito por extenso"},
  };
  for (const auto& [taxa, mensagem] : recusadas) {
    const ReportRun run = Run({{"pCodigoEscrit", "1"}, {"pTaxaIntermediacao", taxa}});
    EXPECT_TRUE(rrtest::FalhouAntesDeImprimir(run, "EnParam", mensagem));
    EXPECT_EQ(run.ErrorParam(), "pTaxaIntermediacao");
  }
}

// The property address, without the building's name, is this contract's on
// every page, the first one included.
TEST_F(ManagementAgreementTest, EveryPageShowsItsOwnContractsProperty) {
  const ReportRun run = Executar();
  const std::string apartamento = "Rua das Acácias, nº 200  apto 51, bairro Centro - São José dos Campos/SP";
  const std::string casa = "Avenida Paulista, nº 12  , bairro Jardim Paulista - Ribeirão Preto/SP";
  const std::string loja = "Avenida Paulista, nº 30  , bairro Jardim Paulista - Ribeirão Preto/SP";
  // Contracts 0 and 10 let the apartment, 20 the house, 40 property 3000.
  const std::vector<std::string> esperado = {apartamento, apartamento, casa, loja};
  for (int secao : {8, 9, 14}) EXPECT_EQ(run.Values(secao, "pEnderecoImovel"), esperado) << secao;
  EXPECT_EQ(Value(run.Sections(9).at(0), "pMunImovel"), "");
}

// Property codes are numbered per office: office 2's links of its own house
// 2000 neither mark office 1's house as having several owners nor select it.
TEST_F(ManagementAgreementTest, OwnerCountsStayInTheContractsOffice) {
  db_.Exec(agreementtest::OutroEscritorio());
  const ReportRun run = Executar();
  EXPECT_EQ(Value(Documento(run, "20"), "pQuantidadeProp"), "");
  EXPECT_EQ(Value(Documento(run, "10"), "pQuantidadeProp"), "(*)");
  const ReportRun outro = Executar({{"pProprietario", "701"}});
  EXPECT_TRUE(outro.AllSections().empty());
}

// The mandate of apartment 1000 names one owner: the selected one when the
// selection names a co-owner; a current owner once Ana's link has ended.
TEST_F(ManagementAgreementTest, TheMandateNamesTheSelectedOrCurrentOwner) {
  const ReportRun selecionado = Executar({{"pProprietario", "102"}, {"pImovel", "1000"}});
  EXPECT_EQ(selecionado.Values(8, "pCodigoContrato"), (std::vector<std::string>{"0", "10"}));
  EXPECT_EQ(Value(Documento(selecionado, "10"), "pTextoProp").rfind("Construtora Ipê Ltda", 0), 0u);

  db_.Exec("UPDATE IMOVELPESSOA SET BAIXA = 1, DTBAIXA = '2019-12-31' WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 1000 "
           "AND CODIGOPESSOAFIN = 101;");
  const ReportRun atual = Executar({{"pImovel", "1000"}});
  EXPECT_EQ(atual.Values(8, "pCodigoContrato"), (std::vector<std::string>{"0", "10"}));
  EXPECT_EQ(Value(Documento(atual, "10"), "pTextoProp").rfind("Construtora Ipê Ltda", 0), 0u);
}

TEST_F(ManagementAgreementTest, SelectionsChooseTheContracts) {
  struct Caso {
    Params filtro;
    std::vector<std::string> contratos;
  };
  const std::vector<Caso> casos = {
      // 102 co-owns 1000 with its responsible owner: its mandates too.
      {{{"pProprietario", "102"}}, {"0", "10", "20"}},
      {{{"pProprietario", "101;104"}}, {"0", "10", "40"}},
      {{{"pImovel", "3000"}}, {"40"}},
      {{{"pDataInicialContrato", "01/03/2020"}}, {"10", "40"}},
      {{{"pDataFinalContrato", "31/12/2019"}}, {"20"}},
  };
  for (const Caso& c : casos) {
    const ReportRun run = Executar(c.filtro);
    EXPECT_EQ(run.Values(8, "pCodigoContrato"), c.contratos) << c.filtro[0].second;
  }
}

}  // namespace
