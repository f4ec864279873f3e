// Bank-slip model: instruction texts and wallet texts.
#include <gtest/gtest.h>

#include "domain/boleto.h"

namespace {

using domain::TBoleto;
using domain::TFactoryBoleto;

struct CasoInstrucao {
  int tipoMulta, tipoJuro, dias;
  const char *taxaMulta, *taxaMultaPadrao, *percMulta, *taxaJuro, *taxaJuroPadrao, *instrucao, *mora, *bonif,
      *origem;
  double documento, bonificado, multa;
  const char* texto;
};

TEST(Boleto, InstructionsJoinTheConfiguredTextAndTheRatesThatApply) {
  const CasoInstrucao casos[] = {
      // Nothing applies: empty.
      {0, 0, 0, "", "", "", "", "", "  ", "", "", "Locação", 100, 0, 0, ""},
      // The contract's fine first, then the configuration's, then the office's.
      {1, 0, 0, "2,5", "1", "", "", "", "", "", "", "Financeiro", 100, 0, 0,
       "Após o vencimento cobrar multa de 2,50%."},
      {1, 0, 0, "0", "1,5", "", "", "", "", "", "", "Vendas", 100, 0, 0, "Após o vencimento cobrar multa de 1,50%."},
      // An amount fine takes the receipt's fine amount when there is one.
      {2, 0, 0, "3", "", "", "", "", "", "", "", "Locação", 100, 0, 12.5,
       "Após o vencimento cobrar multa de R$ 12,50."},
      // Interest from the due date when no interest date is given; the
      // office's rate when the configuration has none; protest days.
      {0, 2, 3, "", "", "", "", "0,33", "Texto fixo", "", "", "Financeiro", 100, 0, 0,
       "Texto fixo\r\nApós 10/02/2026 cobrar juros de R$ 0,33 por dia de atraso.\r\nProtestar após 3 dias do "
       "vencimento."},
      // The bonus line is the rental origin's only, below the document value.
      {0, 0, 0, "", "", "", "", "", "", "", "05/02/2026", "Locação", 1500, 1350, 0,
       "Até 05/02/2026 conceder desconto de R$ 150,00."},
      {0, 0, 0, "", "", "", "", "", "", "", "05/02/2026", "Vendas", 1500, 1350, 0, ""},
      {0, 0, 0, "", "", "", "", "", "", "", "05/02/2026", "Locação", 1500, 1500, 0, ""},
  };
  const TBoleto boleto;
  for (const CasoInstrucao& c : casos) {
    EXPECT_EQ(boleto.RetornarInstrucoes(c.tipoMulta, c.tipoJuro, c.dias, c.taxaMulta, c.taxaMultaPadrao, c.percMulta,
                                        c.taxaJuro, c.taxaJuroPadrao, c.instrucao, "10/02/2026", c.mora, c.bonif,
                                        c.origem, c.documento, c.bonificado, c.multa),
              c.texto);
  }
}

TEST(Boleto, WalletTextsPerBankAndKind) {
  struct Caso {
    const char* banco;
    uint8_t kind;
    const char *texto1, *texto2, *texto3;
  };
  const Caso casos[] = {{"104", 1, "1", "RG", "001"},   {"104", 2, "2", "SR", "002"}, {"237", 9, "9", "09", "009"},
                        {"341", 109, "109", "109", "109"}, {"422", 17, "17", "17", "017"}};
  for (const Caso& c : casos) {
    auto carteira = TFactoryBoleto::Carteira(c.banco);
    const domain::TTextosCarteira& t = carteira->Setar(c.kind);
    EXPECT_EQ(t.TextoCarteira1(), c.texto1) << c.banco;
    EXPECT_EQ(t.TextoCarteira2(), c.texto2) << c.banco;
    EXPECT_EQ(t.TextoCarteira3(), c.texto3) << c.banco;
  }
  for (const char* invalido : {"", "34", "3a1", "7485"}) {
    try {
      TFactoryBoleto::Carteira(invalido);
      ADD_FAILURE() << invalido;
    } catch (const rtl::Exception& e) {
      EXPECT_EQ(e.Message(), "Código de banco inválido: '" + std::string(invalido) + "'.");
    }
  }
}

}  // namespace
