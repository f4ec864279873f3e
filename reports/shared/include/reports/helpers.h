// Small helpers that many reports share: mapped records over work tables,
// freeing a statement's dataset, address texts, the office name, the
// accrual-month range check, the separator section, date texts for SQL
// literals and entry signs.
//
// Helpers that work on "the report that calls them" take that report's
// instance (engine::TnrwBaseDll&; inside a report class pass *this). They use
// only its report object (Report()): host parameters, layout parameters and
// sections; they keep nothing between calls.
#pragma once

#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "data/client_dataset.h"
#include "data/dataset.h"
#include "data/field_mapper.h"
#include "domain/liquidacao.h"
#include "domain/vinculos.h"
#include "engine/base_dll.h"
#include "rtl/rtl.h"

namespace reports {

using rtl::String;
using rtl::TDateTime;

// ------------------------------------------------------------ mapped records

// The mapped object of class C for dataset D: a C whose TField* members
// (listed with RR_MAPPED_FIELDS) point at D's fields of the same names.
// The first call for (C, D) builds it with FieldMapper::MapearFields and
// stores it in D's mapper store; later calls return the same object. D owns
// it: the caller never frees it, and it lives exactly as long as D (or until
// D's fields are rebuilt). Reading a member gives D's current row.
// A member whose column D lacks stays nullptr. C must be default
// constructible. Raises nothing.
template <class C>
C* PegarMapper(data::TnClientDataSet& D) {
  static_assert(std::is_default_constructible_v<C>, "a mapped class needs a default constructor");
  if (C* found = D.Mappers().template Find<C>()) return found;
  auto obj = std::make_unique<C>();
  data::FieldMapper::MapearFields(D, *obj);
  return &D.Mappers().template Add<C>(std::move(obj));
}

// The same for a dataset held through its base class (ExecutarSQL with the
// client-dataset flag returns a TnClientDataSet as a data::TDataSet).
// Requires D to be a TnClientDataSet: only work tables keep mapped objects.
// Raises rtl::Exception "PegarMapper: o dataset não é um TnClientDataSet."
// for nil or any other dataset.
void ExigirClientDataSet(const data::TDataSet* D);
template <class C>
C* PegarMapper(data::TDataSet* D) {
  ExigirClientDataSet(D);
  return PegarMapper<C>(*static_cast<data::TnClientDataSet*>(D));
}

// ------------------------------------------------------------ datasets

// Frees a statement's dataset (data::DestruirSQL) when the scope ends, on
// every path. Holds a reference: dataset must outlive the guard; an empty
// one at that point is allowed.
class TLiberarSQL {
 public:
  explicit TLiberarSQL(data::TDataSetPtr& dataset) : dataset_(dataset) {}
  ~TLiberarSQL();
  TLiberarSQL(const TLiberarSQL&) = delete;
  TLiberarSQL& operator=(const TLiberarSQL&) = delete;

 private:
  data::TDataSetPtr& dataset_;
};

// ------------------------------------------------------------ texts

// An address text joined from its parts (street, ", ", number, " ",
// complement, " ", second complement, " - ", district line): "" when it has
// fewer than 8 characters (only the 7 separators of an empty address), else
// the text unchanged. Characters are counted, not bytes.
String ValidarTextoEndereco(const String& texto);

// The select-list item ENDERECO of a property's address for a statement
// where `endereco` is the alias of VENDERECO and `imovel` that of IMOVEL:
// street, ", ", number, " ", address complement, " ", property complement,
// " - ", district and city; a null part adds an empty text. The aliases are
// written by the caller, never user input.
String SqlEnderecoImovel(const char* endereco, const char* imovel);

// The owner mark "(*)" (VARCHAR(3); "" otherwise) of a property with more
// than one link in the row's office: counts the IMOVELPESSOA rows of the
// office and property of alias `imovel` (a table with CODIGOESCRIT and
// CODIGOIMOVEL) that also meet `condicao` (conditions on alias Q, starting
// with " AND ", or ""). Property codes repeat across offices, so the office
// is always part of the count, which also lets it use the link index. The
// alias and condition are written by the caller, never user input.
String SqlMarcaProprietarios(const char* imovel, const char* condicao = "");

// Owner links judged on a date (domain/vinculos.h): TDataVinculo::Em(the
// report's reference date), TDataVinculo::Coluna(a date of the row: a
// receipt's accrual month, a posting's or a forecast month's date), or
// TDataVinculo::Hoje() only for a report without a date of its own (the
// lease listings with a date window, the agreements, reports without any
// date). SqlVinculoAtual(alias, data): the link of alias `alias` is current
// on that date.
using domain::SqlVinculoAtual;
using domain::TDataVinculo;

// The condition, for the ON clause of a join of IMOVELPESSOA alias `alias`,
// that keeps one owner link (TIPOVINCULO 1) of the office and property of
// alias `imovel` (a table with CODIGOESCRIT and CODIGOIMOVEL), so that a
// property with several owners counts once. The one owner, in this order:
//   1. an owner named by `selecao`, the report's owner selection text (""
//      when it names none), so that filtering the chosen owner by the same
//      selection keeps the row under a selected owner;
//   2. the owner of the month: the links in the order of
//      domain::SqlOrdemVinculos on `data` (a current link first, among
//      those the one whose end comes first, an open one last, then the
//      responsible owner, then the lowest code): a former owner is never
//      named while the property has a current one, and before a sale (a
//      link has no start) the seller's link, the one running out, names the
//      month, also with two sales in one year; a receipt's row passes its
//      accrual month, so each receipt names the owner of its own month.
// The owners' flags only order the links, they never exclude one: a
// property whose owners are none of them responsible (or all written off)
// still has its one owner. "<alias>.CODIGOPESSOAFIN = (SELECT FIRST 1 ...)",
// a sub-select keyed by the row's office and property (the link index);
// a property without any owner link matches no row (callers that must keep
// the row join it as an outer join). The aliases are written by the caller,
// never user input; `selecao` reaches the statement only as the
// integers FilterInterval parsed (a text outside the selection grammar
// raises rtl::Exception "Seleção inválida: ...": read it with
// ParametroSelecao first).
String SqlProprietarioUnico(const char* alias, const char* imovel, const TDataVinculo& data,
                            const String& selecao = String());

// ------------------------------------------------------------ receipt money

// " LEFT JOIN CONTRATOLOCACAO <versao> ON ..." : the lease version a receipt
// (alias `recibo`, a RECIBO) counts under: its own version, or, when it
// names a contract but no version, the contract's latest one (the highest
// version code). An outer join: a receipt without a contract, or whose
// contract has no version, still counts, with the version's columns null.
// The aliases are written by the caller, never user input.
String SqlJoinVersaoRecibo(const char* versao, const char* recibo);

// A scalar sub-select, for a select list, of the administration fee that a
// person's entries of one side on a receipt carry: the signed entries
// (VLRLANC x OPERACAO) of the office's fee event
// (EMPRESACONFIGURACAO.CODIGOEVENTOADMIN) for that person and side
// (TIPOPESSOA: 1 owner, 2 tenant) on that receipt, negated so that a fee
// charged (sign -1) reads positive and a refund of it on the same receipt
// (sign +1) takes it back; sign 0 adds nothing. Null when the person has no
// fee entry of that side there. The side keeps apart the two lines of a
// tenant who is also an owner of the property: neither takes the other's
// entries. escritorio, recibo, pessoa and tipoPessoa are column expressions
// or literals of the outer statement, written by the caller, never user
// input. The person is compared as an expression ("+ 0"): the receipt's key
// alone finds the entries.
String SqlTaxaAdministracao(const String& escritorio, const String& recibo, const String& pessoa,
                            const String& tipoPessoa);

// Titles and settlements read one way by every report and the yearly income
// builder (domain/liquidacao.h): a cancelled title (SITUACAO 4) is no money;
// what a title's settlements settled (a settlement without a nominal amount
// settles the rest of its title); the one title of a person on a receipt
// that carries its entries; the part of an amount a range holds.
using domain::kSituacaoTituloCancelado;
using domain::ParteLiquidada;
using domain::SqlBaixaAnterior;
using domain::SqlLiquidadoAntesEAte;
using domain::SqlLiquidadoTitulo;
using domain::SqlLiquidadoTitulosRecibo;
using domain::SqlPrimeiroTituloRecibo;
using domain::SqlTituloNaoCancelado;
using domain::SqlTituloReferidoNaoCancelado;
using domain::TPortadorLancamentos;

// One account's share, in whole cents, of an owner's payout `valor` split
// over accounts by percentage (IMOVELPESSOAREPASSE.PORCENTAGEM: 33,3333 is
// 33,3333 %). The accounts are taken in a fixed order of the caller's;
// porcentagemAntes is the sum of the percentages of the accounts before this
// one. The share is valor times the percentages up to this account, rounded
// half away from zero to the cent, less valor times those before it,
// rounded the same way (domain::ProporcaoEmCentavos), so the shares of all
// the accounts add up, to the cent, to valor times the sum of the
// percentages: the whole payout when they make 100. The sign is valor's (a
// deficit splits into negative shares). Exact; raises as Currency does on
// an amount beyond its range.
rtl::Currency ParteDoRateio(rtl::Currency valor, rtl::Currency porcentagemAntes, rtl::Currency porcentagem);

// "MM/YYYY a MM/YYYY" of the first and last accrual months.
String TextoPeriodo(TDateTime inicial, TDateTime final);

// AData with every "/" replaced by "."; nothing else changes ("" stays "").
String PreparaData(const String& AData);

// Mark of an entry's sign, to append right after an amount: -1 " (-)",
// 0 " ( )", +1 " (+)"; any other value "".
String PegarTextoSinal(int sinal);

// Sign of a value: 1 above 0, 0 for 0, -1 below 0 (-0.001 gives -1).
int PegarSinal(double valor);

// ------------------------------------------------------------ selections

// " AND (<coluna> ...)" selecting the codes of a selection text, for
// appending after a complete WHERE; "" when the text is blank. coluna is
// written by the caller, never user input. Raises rtl::Exception "Seleção
// inválida: ..." for a text outside the selection grammar.
String FiltroSelecao(const String& coluna, const String& selecao);

// ------------------------------------------------------------ office name

// NOME of the office's person (PESSOAFINANCEIRO.CODIGOPESSOAFIN =
// codigoEscrit) in the current database session; "" when there is no such
// person or the name is null. Raises data::EDatabaseError on a database
// failure.
String NomeEmpresa(int codigoEscrit);

// Sets the layout parameter pNomeEmpresa of the calling report to the name
// of the office given by its host parameter pCodigoEscrit. The parameter text
// is converted strictly to an integer before it reaches SQL: a text that is
// not a whole number raises rtl::EConvertError ("'<text>' não é um valor
// inteiro válido") and leaves pNomeEmpresa as it was. A blank text or an
// office that is not found gives an empty pNomeEmpresa (cleared), not an
// error. Raises data::EDatabaseError on a database failure.
void CarregarNomeEmpresa(engine::TnrwBaseDll& report);

// The same with the office code given by the caller.
void CarregarNomeEmpresa(engine::TnrwBaseDll& report, int codigoEscrit);

// ------------------------------------------------------------ checks

// Rejects an inverted accrual-month range: raises engine::EnParam on the
// range's final parameter `parametroFinal` with "A competência inicial não
// pode ser maior que a competência final." when FCompetFinal is earlier than
// FCompetInicial. Equal dates pass. Call it after reading the parameters and
// before any query.
void ValidarCompetencia(engine::TnrwBaseDll& report, TDateTime FCompetInicial, TDateTime FCompetFinal,
                        const char* parametroFinal = "pCompetFinal");

// Refuses a parameter of the calling report: raises engine::EnParam on the
// parameter `nome` with `mensagem` (a range a report checks by its own rule
// names its final parameter).
[[noreturn]] void RecusarParametro(engine::TnrwBaseDll& report, const String& nome, const String& mensagem);

// A forecast period is generated month by month, each month with its end
// and the start of the next; the calendar ends on 31/12/9999, so the last
// month that can be generated is 11/9999. Raises engine::EnParam on the
// parameter `parametroFinal` ("Competência final além do último mês que se
// pode gerar: 11/9999.") when FCompetFinal is later, before any work.
void ValidarMesesGerados(engine::TnrwBaseDll& report, TDateTime FCompetFinal, const char* parametroFinal);

// The same rule on month texts ("d/m/yyyy"): only when both texts are
// non-blank are they converted (rtl::StrToDate, which raises
// rtl::EConvertError for a text that is not a date) and compared; a blank
// text on either side skips the check.
void ValidarCompetencia(engine::TnrwBaseDll& report, const String& FCompetInicial, const String& FCompetFinal,
                        const char* parametroFinal = "pCompetFinal");

// ------------------------------------------------------------ parameters
// Strict readings of the host parameters a report needs, made before any
// statement runs. Each reads the parameter's trimmed text and raises
// engine::EnParam naming the parameter when the text is not of its kind,
// with one wording per kind:
//   whole number  "'<text>' não é um valor inteiro válido"
//   decimal       "'<text>' não é um valor de ponto flutuante válido"
//   date          "'<text>' não é uma data válida" (d/m/yyyy; an accrual
//                 month is the date of any of its days)
//   option        "Opção inválida: '<text>'. Informe 1 (Proprietário) ou 2
//                 (Imóvel)." naming the accepted values in order, each with
//                 its caption from the parameter's form options when it has
//                 one; a report whose rules give their own message passes it
//   selection     the selection grammar's own message ("Seleção inválida:
//                 '<text>'. Use códigos inteiros, ...")
// The forms taking `padrao` are for parameters that may be left blank: a
// blank text gives padrao; anything else is read as above.

// The whole number of the parameter's text; blank is refused.
int ParametroInteiro(engine::TnrwBaseDll& report, const String& nome);
int ParametroInteiro(engine::TnrwBaseDll& report, const String& nome, int padrao);
// The decimal number of the parameter's text in the Brazilian form: a dot
// groups thousands, a comma starts the decimals ("1.000,50"); a lone dot
// that groups nothing ("10.5") is a decimal point (rtl::TypedStrToFloat).
double ParametroDecimal(engine::TnrwBaseDll& report, const String& nome, double padrao);
// The date of the parameter's text; blank is refused.
TDateTime ParametroData(engine::TnrwBaseDll& report, const String& nome);
TDateTime ParametroData(engine::TnrwBaseDll& report, const String& nome, TDateTime padrao);
// An option: the parameter's whole number when it is one of `opcoes`;
// anything else (blank and a text that is no whole number included) raises
// with `mensagem`, or with the shared option wording when mensagem is "".
int ParametroOpcao(engine::TnrwBaseDll& report, const String& nome, const std::vector<int>& opcoes,
                   const String& mensagem = String());
// The same where a blank text is allowed: blank gives padrao (which need
// not be one of opcoes: it stands for "no option chosen").
int ParametroOpcao(engine::TnrwBaseDll& report, const String& nome, const std::vector<int>& opcoes, int padrao,
                   const String& mensagem = String());
// A yes/no option: "1" yes, "0" no, blank no; anything else raises with the
// option wording (0 Não, 1 Sim).
bool ParametroSimNao(engine::TnrwBaseDll& report, const String& nome);
// A selection of codes (single codes, ranges a..b, lists separated by ";"):
// the trimmed text once its grammar is checked; "" when blank (no filter).
// Use the text with FiltroSelecao / FilterInterval / CheckInInclusion.
String ParametroSelecao(engine::TnrwBaseDll& report, const String& nome);
// A selection whose codes must be among `opcoes` (a form option such as
// "Ambos=1;2"; a range such as "0..2" stands for each code it covers): the
// trimmed text once each of its codes is checked; "" when blank. Raises with
// the option wording.
String ParametroSelecaoOpcoes(engine::TnrwBaseDll& report, const String& nome, const std::vector<int>& opcoes);

// ------------------------------------------------------------ sections

// Sets the calling report's layout image "logoEmpresa" to the logo of office
// codigoEscrit, read by its key once: statements never carry the picture in
// every row. An office without a logo (or no such office) clears the image;
// a layout without that image is left alone.
void CarregarLogoEscritorio(engine::TnrwBaseDll& report, int codigoEscrit);

// Prints the separator section 10 through the calling report's report
// object (the plain route, never striped).
void ImprimirSeparador(engine::TnrwBaseDll& report);

}  // namespace reports
