// The agreements' code-to-word mappings and month count, on their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reports/agreements.h"

namespace {

using reports::TAcordo;
using rtl::String;
using rtl::Variant;

// One row of the word table: `mapa` only labels a failing row in the output, and `mapear` is a
// std::function so that the one-argument lookups and the construction lookup, once its agreement
// kind is bound, fit the same column.
struct CasoPalavra {
  const char* mapa;
  std::function<String(int)> mapear;
  int codigo;
  const char* esperado;
};

TEST(AgreementWordsTest, CodesGiveTheirWordsAndUnknownCodesNothing) {
  // PegarTipoConstrucao also takes the agreement kind, so each kind gets its own one-argument
  // wrapper; code 2 reads "de Construção Mista" in the lease but "construção Mista" in the
  // mandate.
  const auto construcaoLocacao = [](int c) { return reports::PegarTipoConstrucao(Variant(c), TAcordo::Locacao); };
  const auto construcaoAdm = [](int c) { return reports::PegarTipoConstrucao(Variant(c), TAcordo::Administracao); };
  // Most lookups get one code past their known range (inscription 0, marital status 6, guarantee
  // -1, room 7), and each such code is expected to map to an empty string.
  const std::vector<CasoPalavra> casos = {
      {"inscrição", reports::PegarTipoInscricao, 1, "CPF"},
      {"inscrição", reports::PegarTipoInscricao, 2, "CNPJ"},
      {"inscrição", reports::PegarTipoInscricao, 0, ""},
      {"estado civil", reports::PegarEstadoCivil, 0, "Solteiro(a)"},
      {"estado civil", reports::PegarEstadoCivil, 3, "Viúvo(a)"},
      {"estado civil", reports::PegarEstadoCivil, 4, "União Estável"},
      {"estado civil", reports::PegarEstadoCivil, 6, ""},
      {"endereço", reports::PegarConfEndereco, 1, "Imóvel"},
      {"endereço", reports::PegarConfEndereco, 2, "Inquilino"},
      {"endereço", reports::PegarConfEndereco, 0, ""},
      {"correspondência", reports::PegarCorrespInquilino, 1, "Imobiliária"},
      {"correspondência", reports::PegarCorrespInquilino, 4, "Lotérica"},
      {"correspondência", reports::PegarCorrespInquilino, 5, ""},
      {"estado do imóvel", reports::PegarEstadoImovel, 2, "Semi Novo"},
      {"negociação", reports::PegarNegociacao, 1, "Locação"},
      {"negociação", reports::PegarNegociacao, 2, "Venda e Locação"},
      {"cobrança", reports::PegarTipoCobranca, 1, "Boleto Bancário"},
      {"empreendimento", reports::PegarTipoEmpreendimento, 0, "Edifício"},
      {"empreendimento", reports::PegarTipoEmpreendimento, 2, "Lançamentos"},
      {"garantia", reports::PegarTipoGarantia, 0, "Seguro Fianças"},
      {"garantia", reports::PegarTipoGarantia, 2, "Caução"},
      {"garantia", reports::PegarTipoGarantia, -1, ""},
      {"locação", reports::PegarTipoLocacao, 2, "Industrial"},
      {"locação plural", reports::PegarTipoLocacaoPlural, 0, "Residenciais"},
      {"locação plural", reports::PegarTipoLocacaoPlural, 2, "Não Residenciais"},
      {"locação plural", reports::PegarTipoLocacaoPlural, 3, ""},
      {"cômodo", reports::PegarTipoComodo, 2, "Garagem(ns)"},
      {"cômodo", reports::PegarTipoComodo, 5, "Suíte(s)"},
      {"cômodo", reports::PegarTipoComodo, 6, "Área(s) Serviços"},
      {"cômodo", reports::PegarTipoComodo, 7, ""},
      {"construção locação", construcaoLocacao, 2, "de Construção Mista"},
      {"construção administração", construcaoAdm, 2, "construção Mista"},
      {"construção administração", construcaoAdm, 0, "Alvenaria"},
  };
  // The lookup name and code are streamed after a failed comparison, so the failing row can be
  // told apart from other rows of the same lookup.
  for (const CasoPalavra& c : casos) EXPECT_EQ(c.mapear(c.codigo), c.esperado) << c.mapa << " " << c.codigo;
}

TEST(AgreementWordsTest, EmptyValuesReadAsTheirDefaults) {
  // A blank construction kind is blank in the lease and masonry in the mandate.
  EXPECT_EQ(reports::PegarTipoConstrucao(Variant(), TAcordo::Locacao), "");
  // Same word as code 0 of the mandate in the table above, so in the mandate a blank value and
  // code 0 read alike, while the lease gives nothing.
  EXPECT_EQ(reports::PegarTipoConstrucao(Variant(), TAcordo::Administracao), "Alvenaria");
  // Yes/no texts that are not numbers read as "no".
  EXPECT_EQ(reports::PegarSimNao(Variant("1")), "Sim");
  EXPECT_EQ(reports::PegarSimNao(Variant("x")), "Não");
  // A null Variant reads as "no", like the non-numeric "x", so only "1" among these gives "Sim".
  EXPECT_EQ(reports::PegarSimNao(Variant()), "Não");
}

TEST(AgreementWordsTest, MonthsAreCutInTheLeaseAndRoundedInTheMandate) {
  // Day counts are added straight to this date, so each case starts from 5 March 2020.
  const rtl::TDateTime inicio = rtl::EncodeDate(2020, 3, 5);
  struct Caso {
    int dias;
    int locacao;
    int administracao;
  };
  // Each case is a span in days with the month counts expected for each agreement kind: 29 days is
  // 0 months in the lease but 1 in the mandate, 359 days is 11 against 12, and 365 days is 12 in
  // both.
  for (const Caso c : {Caso{0, 0, 0}, Caso{29, 0, 1}, Caso{359, 11, 12}, Caso{365, 12, 12}}) {
    const rtl::TDateTime fim = inicio + c.dias;
    EXPECT_EQ(reports::CalcularMeses(fim, inicio, TAcordo::Locacao), c.locacao) << c.dias;
    EXPECT_EQ(reports::CalcularMeses(fim, inicio, TAcordo::Administracao), c.administracao) << c.dias;
    // Swapping start and end must give the same lease count; only the lease kind is checked this
    // way.
    EXPECT_EQ(reports::CalcularMeses(inicio, fim, TAcordo::Locacao), c.locacao) << "invertidas " << c.dias;
  }
}

TEST(AgreementWordsTest, NumbersAmountsAndPercentagesInLowerCaseWords) {
  EXPECT_EQ(reports::NumeroPorExtenso(12), "doze");
  EXPECT_EQ(reports::NumeroPorExtenso(0), "zero");
  EXPECT_EQ(reports::ReaisPorExtenso(rtl::Currency::FromDouble(1000)), "mil reais");
  // Reais and centavos are joined by "e", and a whole amount such as 1000 gets no centavos part.
  EXPECT_EQ(reports::ReaisPorExtenso(rtl::Currency::FromDouble(1234.56)),
            "mil duzentos e trinta e quatro reais e cinquenta e seis centavos");
  EXPECT_EQ(reports::PercentualPorExtensoMinusculo(2.5), "dois vírgula cinco por cento");
}

}  // namespace
