/*
 * Checks the stored text and integer codes of the enum helpers, and the description and month
 * tables, including codes outside those tables. Each test is a table of cases run in a loop, so a
 * new enum value or code needs only a new row.
 */
#include "domain/enums.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace domain;

// The texts reports paste into SQL and compare with column and parameter texts.
TEST(THelperEnum, StoredCodes) {
  // Each row pairs the string helper's output and the integer helper's output for the same value
  // with the text both must agree on.
  struct Caso {
    // This is the text reports paste into SQL.
    rtl::String texto;
    int inteiro;
    // The expected text doubles as the expected number once parsed.
    const char* esperado;
  } casos[] = {
      {THelperEnumStr::TDicSimNao(TDicSimNao::Nao), THelperEnumInt::TDicSimNao(TDicSimNao::Nao), "0"},
      {THelperEnumStr::TDicSimNao(TDicSimNao::Sim), THelperEnumInt::TDicSimNao(TDicSimNao::Sim), "1"},
      {THelperEnumStr::TTipoGrupoPessoa(TTipoGrupoPessoa::Proprietario),
       THelperEnumInt::TTipoGrupoPessoa(TTipoGrupoPessoa::Proprietario), "1"},
      {THelperEnumStr::TTipoGrupoPessoa(TTipoGrupoPessoa::Inquilino),
       THelperEnumInt::TTipoGrupoPessoa(TTipoGrupoPessoa::Inquilino), "2"},
      {THelperEnumStr::TOperacao(TOperacao::Subtrair), THelperEnumInt::TOperacao(TOperacao::Subtrair), "-1"},
      {THelperEnumStr::TOperacao(TOperacao::Nenhuma), THelperEnumInt::TOperacao(TOperacao::Nenhuma), "0"},
      {THelperEnumStr::TOperacao(TOperacao::Somar), THelperEnumInt::TOperacao(TOperacao::Somar), "1"},
      {THelperEnumStr::TTipoRepasse(TTipoRepasse::Carteira), THelperEnumInt::TTipoRepasse(TTipoRepasse::Carteira),
       "0"},
      {THelperEnumStr::TTipoRepasse(TTipoRepasse::Deposito), THelperEnumInt::TTipoRepasse(TTipoRepasse::Deposito),
       "2"},
      {THelperEnumStr::TTipoRepasse(TTipoRepasse::Rateio), THelperEnumInt::TTipoRepasse(TTipoRepasse::Rateio), "3"},
      {THelperEnumStr::TTipoRepasse(TTipoRepasse::DepositoRateio),
       THelperEnumInt::TTipoRepasse(TTipoRepasse::DepositoRateio), "4"},
      {THelperEnumStr::TTipoImovel(TTipoImovel::Apartamento), THelperEnumInt::TTipoImovel(TTipoImovel::Apartamento),
       "1"},
      {THelperEnumStr::TTipoClassificacao(TTipoClassificacao::Lancamento),
       THelperEnumInt::TTipoClassificacao(TTipoClassificacao::Lancamento), "0"},
      {THelperEnumStr::TTipoClassificacao(TTipoClassificacao::Grupo),
       THelperEnumInt::TTipoClassificacao(TTipoClassificacao::Grupo), "1"},
  };
  // The text must match exactly, and the integer must equal the parsed text, so Subtrair is
  // checked as both "-1" and -1.
  for (const auto& c : casos) {
    EXPECT_EQ(c.texto, c.esperado);
    // std::stoi also parses "-1", so negative codes need no separate check.
    EXPECT_EQ(c.inteiro, std::stoi(c.esperado));
  }
}

// Codes past the end of a table, or negative ones, give an empty description rather than raising.
TEST(Descricoes, TablesAndCodesOutsideThem) {
  struct Caso {
    // Each row names the description function to call, so one loop covers every table.
    rtl::String (*descricao)(int);
    int codigo;
    const char* esperado;
  } casos[] = {
      {DescricaoPeriodicidade, 0, "Mensal"},
      {DescricaoPeriodicidade, 1, "Bimestral"},
      {DescricaoPeriodicidade, 2, "Trimestral"},
      {DescricaoPeriodicidade, 3, "Quadrimestral"},
      {DescricaoPeriodicidade, 4, "Semestral"},
      {DescricaoPeriodicidade, 5, "Anual"},
      {DescricaoPeriodicidade, 6, ""},
      {DescricaoPeriodicidade, 9, ""},
      {DescricaoPeriodicidade, -1, ""},
      {DescricaoSimNao, 0, "Não"},
      {DescricaoSimNao, 1, "Sim"},
      {DescricaoSimNao, 2, ""},
      {DescricaoTipoRepasse, 0, "Carteira"},
      {DescricaoTipoRepasse, 1, "Cheque"},
      {DescricaoTipoRepasse, 2, "Depósito"},
      {DescricaoTipoRepasse, 3, "Rateio"},
      {DescricaoTipoRepasse, 4, ""},
      {DescricaoTipoImovel, 0, "Casa e Sobrado"},
      {DescricaoTipoImovel, 1, "Apartamento"},
      {DescricaoTipoImovel, 2, "Comercial/Industrial"},
      {DescricaoTipoImovel, 3, "Terreno"},
      {DescricaoTipoImovel, 4, "Rural"},
      {DescricaoTipoImovel, 5, ""},
  };
  // The code is streamed into the failure message to show which row failed.
  for (const auto& c : casos) EXPECT_EQ(c.descricao(c.codigo), c.esperado) << c.codigo;
}

// Periodicity codes map to months: 0→1, 1→2, 2→3, 3→4, 4→6 and 5→12; codes outside 0 to 5 give 0.
TEST(Descricoes, MonthsOfThePeriod) {
  // Indexed by periodicity code, so esperado[4] is the 6 months for code 4.
  const int esperado[] = {1, 2, 3, 4, 6, 12};
  for (int codigo = 0; codigo < 6; ++codigo) EXPECT_EQ(MesesPeriodicidade(codigo), esperado[codigo]) << codigo;
  // A code past the table gives 0 months, not an error.
  EXPECT_EQ(MesesPeriodicidade(6), 0);
  // A negative code also gives 0.
  EXPECT_EQ(MesesPeriodicidade(-1), 0);
}

}  // namespace
