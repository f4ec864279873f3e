// Enumerations of the rental database and their stored codes and texts.
//
// Each enumerator's value IS the code stored in the database column, so
// THelperEnumInt is a plain conversion and THelperEnumStr its decimal text.
// Reports paste these texts after "=" in SQL and compare host parameters and
// column texts with them ("1" for yes), so they never carry blanks or signs
// other than the leading "-" of -1.
//
// The Descricao... functions hold the one table of display texts per code
// that every report uses; a code outside the table gives an empty text.
#pragma once

#include <rtl/rtl.h>

namespace domain {

// Yes/no flags (BAIXADO, LCTOINQUILINO, host yes/no parameters ...).
enum class TDicSimNao : int { Nao = 0, Sim = 1 };

// Person group of an entry or a property link (TIPOPESSOA, TIPOVINCULO).
enum class TTipoGrupoPessoa : int { Proprietario = 1, Inquilino = 2 };

// Sign with which an entry counts (OPERACAO): amount = VLRLANC * OPERACAO.
enum class TOperacao : int { Subtrair = -1, Nenhuma = 0, Somar = 1 };

// How an owner receives the payout (IMOVELPESSOA.TIPOREPASSE). Deposito,
// Rateio and DepositoRateio are bank deposits; the last two go to the
// account of the payout split.
enum class TTipoRepasse : int { Carteira = 0, Cheque = 1, Deposito = 2, Rateio = 3, DepositoRateio = 4 };

// Kind of a property type (TPIMOVEL.TIPOIMOVEL).
enum class TTipoImovel : int {
  CasaSobrado = 0,
  Apartamento = 1,
  ComercialIndustrial = 2,
  Terreno = 3,
  Rural = 4
};

// Kind of an event of the classification tree (EVENTO.TIPOCLASSIFICACAO):
// a posting event or a group that only heads other events.
enum class TTipoClassificacao : int { Lancamento = 0, Grupo = 1 };

// Stored code of an enumeration value as a whole number.
// Usage: THelperEnumInt::TOperacao(TOperacao::Subtrair) == -1.
struct THelperEnumInt {
  static constexpr int TDicSimNao(domain::TDicSimNao v) { return int(v); }
  static constexpr int TTipoGrupoPessoa(domain::TTipoGrupoPessoa v) { return int(v); }
  static constexpr int TOperacao(domain::TOperacao v) { return int(v); }
  static constexpr int TTipoRepasse(domain::TTipoRepasse v) { return int(v); }
  static constexpr int TTipoImovel(domain::TTipoImovel v) { return int(v); }
  static constexpr int TTipoClassificacao(domain::TTipoClassificacao v) { return int(v); }
};

// Stored code of an enumeration value as decimal text, no padding.
// Usage: THelperEnumStr::TDicSimNao(TDicSimNao::Sim) == "1".
struct THelperEnumStr {
  static rtl::String TDicSimNao(domain::TDicSimNao v);
  static rtl::String TTipoGrupoPessoa(domain::TTipoGrupoPessoa v);
  static rtl::String TOperacao(domain::TOperacao v);
  static rtl::String TTipoRepasse(domain::TTipoRepasse v);
  static rtl::String TTipoImovel(domain::TTipoImovel v);
  static rtl::String TTipoClassificacao(domain::TTipoClassificacao v);
};

// Text of a periodicity code (LCTOPROGRAMADO.PERIODICIDADE and the
// adjustment period CONTRATOLOCACAO.PERIODOREAJUST share it): 0 "Mensal",
// 1 "Bimestral", 2 "Trimestral", 3 "Quadrimestral", 4 "Semestral",
// 5 "Anual"; any other code gives "".
rtl::String DescricaoPeriodicidade(int codigo);

// Months in the period of a periodicity code: 1, 2, 3, 4, 6 or 12 for codes
// 0 to 5; any other code gives 0.
int MesesPeriodicidade(int codigo);

// Yes/no word of a TDicSimNao code: 0 "Não", 1 "Sim"; any other code "".
rtl::String DescricaoSimNao(int codigo);

// Payout kind of a TTipoRepasse code: 0 "Carteira", 1 "Cheque",
// 2 "Depósito", 3 "Rateio"; any other code (4 included) gives "".
rtl::String DescricaoTipoRepasse(int codigo);

// Property kind of a TTipoImovel code: 0 "Casa e Sobrado", 1 "Apartamento",
// 2 "Comercial/Industrial", 3 "Terreno", 4 "Rural"; any other code "".
rtl::String DescricaoTipoImovel(int codigo);

}  // namespace domain
