// Report helpers shared by several deliverables.
#include "reports/helpers.h"

#include <cstdint>

#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "engine/report.h"

namespace reports {

// A null pointer also fails the cast, so it is refused with the same message.
void ExigirClientDataSet(const data::TDataSet* D) {
  if (!dynamic_cast<const data::TnClientDataSet*>(D))
    throw rtl::Exception("PegarMapper: o dataset não é um TnClientDataSet.");
}

// Releases the dataset through DestruirSQL when the guard leaves scope, whether the scope ends
// normally or by an exception.
TLiberarSQL::~TLiberarSQL() { data::DestruirSQL(dataset_); }

// With every part empty, SqlEnderecoImovel yields ', ' + ' ' + ' ' + ' - ', which is 2 + 1 + 1 + 3
// = 7 characters. Any real text makes the result at least 8 long.
String ValidarTextoEndereco(const String& texto) {
  // An address whose parts are all empty is only its 7 separator characters.
  return rtl::Length(texto) < 8 ? String() : texto;
}

// condicao is appended as written, so it must be empty or begin with " AND". Both branches are
// cast to VARCHAR(3) so the column has one type. For example, 2 matching links give '(*)', and 1
// link gives ''.
String SqlMarcaProprietarios(const char* imovel, const char* condicao) {
  const String i(imovel);
  return "CASE WHEN (SELECT COUNT(*) FROM IMOVELPESSOA Q WHERE Q.CODIGOESCRIT = " + i +
         ".CODIGOESCRIT AND Q.CODIGOIMOVEL = " + i + ".CODIGOIMOVEL" + condicao +
         ") > 1 THEN CAST('(*)' AS VARCHAR(3)) ELSE CAST('' AS VARCHAR(3)) END";
}

// Chooses one owner link (TIPOVINCULO = 1) per property. When a selection is given, owners inside
// it sort first: with owners 2 and 3 and selection "3", owner 3 wins. Otherwise only
// SqlOrdemVinculos decides, and FIRST 1 takes the top row.
String SqlProprietarioUnico(const char* alias, const char* imovel, const TDataVinculo& data, const String& selecao) {
  const String i(imovel);
  String ordem;
  if (!rtl::Trim(selecao).empty())
    ordem += "CASE WHEN " +
             data::FilterInterval("L.CODIGOPESSOAFIN", rtl::Trim(selecao), data::TInclusionKind::ikCodes, 0, false) +
             " THEN 0 ELSE 1 END, ";
  return String(alias) +
         ".CODIGOPESSOAFIN = (SELECT FIRST 1 L.CODIGOPESSOAFIN FROM IMOVELPESSOA L WHERE L.CODIGOESCRIT = " + i +
         ".CODIGOESCRIT AND L.CODIGOIMOVEL = " + i + ".CODIGOIMOVEL AND L.TIPOVINCULO = 1 ORDER BY " + ordem +
         domain::SqlOrdemVinculos("L", data) + ")";
}

String SqlEnderecoImovel(const char* endereco, const char* imovel) {
  const String e(endereco), i(imovel);
  // Each part is wrapped in COALESCE because concatenating a null with || makes the whole address
  // null.
  return "COALESCE(" + e + ".ENDERECO1, '') || ', ' || COALESCE(" + i + ".NRENDERECO, '') || ' ' || COALESCE(" + e +
         ".COMPLEMENTO, '') || ' ' || COALESCE(" + i + ".COMPLEMENTO, '') || ' - ' || COALESCE(" + e +
         ".ENDERECO2, '') AS ENDERECO";
}

String SqlJoinVersaoRecibo(const char* versao, const char* recibo) {
  const String v(versao), r(recibo);
  // Joins the receipt's own version, or the highest version of its contract when the receipt names
  // none. A receipt without a contract matches no row, so its version columns are null.
  return " LEFT JOIN CONTRATOLOCACAO " + v + " ON " + v + ".CODIGOESCRIT = " + r + ".CODIGOESCRIT AND " + v +
         ".CODIGOCONTRATO = " + r + ".CODIGOCONTRATO AND " + v + ".CODIGOCONTRATOLOCACAO = COALESCE(" + r +
         ".CODIGOCONTRATOLOCACAO, (SELECT MAX(VU.CODIGOCONTRATOLOCACAO) FROM CONTRATOLOCACAO VU "
         "WHERE VU.CODIGOESCRIT = " + r + ".CODIGOESCRIT AND VU.CODIGOCONTRATO = " + r + ".CODIGOCONTRATO)) ";
}

String SqlTaxaAdministracao(const String& escritorio, const String& recibo, const String& pessoa,
                            const String& tipoPessoa) {
  // Sums VLRLANC * OPERACAO for the office's admin event and negates the result: an entry of 50
  // with OPERACAO -1 gives 50. With no entries, the SUM is null. The "+ 0" on the person column
  // plays the same part as in SqlInquilinoRecibo.
  return "(SELECT -SUM(TXA.VLRLANC * TXA.OPERACAO) FROM RECIBOEVENTO TXA WHERE TXA.CODIGOESCRIT = " + escritorio +
         " AND TXA.CODIGORECIBO = " + recibo + " AND TXA.CODIGOPESSOAFIN + 0 = " + pessoa +
         " AND TXA.TIPOPESSOA = " + tipoPessoa +
         " AND TXA.CODIGOEVENTO = (SELECT TXC.CODIGOEVENTOADMIN FROM EMPRESACONFIGURACAO TXC "
         "WHERE TXC.CODIGOESCRIT = " + escritorio + "))";
}

// cem is 100 expressed in Currency's 1/10000 units. Each share is the cumulative amount up to the
// end of this percentage minus the cumulative amount before it. The differences telescope, so the
// shares of percentages that together reach 100 add up to the amount for 100 itself, with no
// rounding left over.
rtl::Currency ParteDoRateio(rtl::Currency valor, rtl::Currency porcentagemAntes, rtl::Currency porcentagem) {
  const rtl::Currency cem = rtl::Currency::FromUnits(100 * 10000);
  return domain::ProporcaoEmCentavos(valor, porcentagemAntes + porcentagem, cem) -
         domain::ProporcaoEmCentavos(valor, porcentagemAntes, cem);
}

// Yields text such as "MM/YYYY a MM/YYYY".
String TextoPeriodo(TDateTime inicial, TDateTime final) {
  return rtl::FormatDateTime("MM/YYYY", inicial) + " a " + rtl::FormatDateTime("MM/YYYY", final);
}

// Turns "dd/mm/yyyy" text into the "dd.mm.yyyy" form.
String PreparaData(const String& AData) { return rtl::StringReplace(AData, "/", "."); }

// Pairs with PegarSinal. Any value other than -1, 0 or 1 gives an empty label.
String PegarTextoSinal(int sinal) {
  switch (sinal) {
    case -1: return " (-)";
    case 0: return " ( )";
    case 1: return " (+)";
    default: return "";
  }
}

// NaN fails both comparisons, so it gives 0.
int PegarSinal(double valor) {
  if (valor > 0) return 1;
  if (valor < 0) return -1;
  return 0;
}

namespace {

// literalCodigo must already be an SQL literal, because it is placed straight into the condition.
String NomeDaPessoa(const String& literalCodigo) {
  const rtl::Variant nome =
      data::nDMSQLDataSet::PegarValorCampo("PessoaFinanceiro", "NOME", "CODIGOPESSOAFIN = " + literalCodigo);
  return nome.AsString();
}

}  // namespace

String FiltroSelecao(const String& coluna, const String& selecao) {
  const String texto = rtl::Trim(selecao);
  // A blank selection gives an empty string, so the caller adds no condition.
  if (texto.empty()) return String();
  return data::FilterInterval(coluna, texto, data::TInclusionKind::ikCodes, 0, true);
}

String NomeEmpresa(int codigoEscrit) {
  return NomeDaPessoa(data::ValorParaSQL(rtl::Variant(codigoEscrit), data::TFieldType::ftInteger));
}

// Reads the raw parameter rather than the parsed office. A blank value sets an empty name, the
// same result as an unknown code.
void CarregarNomeEmpresa(engine::TnrwBaseDll& report) {
  engine::TnrwReport* r = report.Report();
  const String codigo = r->RepParam("pCodigoEscrit");
  // No office given finds no office, as an unknown code does.
  if (rtl::Trim(codigo).empty()) {
    r->GetParams()->SetValues("pNomeEmpresa", "");
    return;
  }
  // Strict: only a valid whole number reaches the statement.
  const String literal = data::ValorParaSQL(rtl::Variant(codigo), data::TFieldType::ftInteger);
  r->GetParams()->SetValues("pNomeEmpresa", NomeDaPessoa(literal));
}

void CarregarNomeEmpresa(engine::TnrwBaseDll& report, int codigoEscrit) {
  report.Report()->GetParams()->SetValues("pNomeEmpresa", NomeEmpresa(codigoEscrit));
}

// Always throws. The error is tied to the parameter item named nome, so the form can point at that
// field.
[[noreturn]] void RecusarParametro(engine::TnrwBaseDll& report, const String& nome, const String& mensagem) {
  throw engine::EnParam(report.Report()->GetParams()->Add(nome), mensagem);
}

void ValidarCompetencia(engine::TnrwBaseDll& report, TDateTime FCompetInicial, TDateTime FCompetFinal,
                        const char* parametroFinal) {
  // Equal competences pass; only a final competence earlier than the initial one is refused.
  if (FCompetFinal < FCompetInicial)
    RecusarParametro(report, parametroFinal, "A competência inicial não pode ser maior que a competência final.");
}

void ValidarCompetencia(engine::TnrwBaseDll& report, const String& FCompetInicial, const String& FCompetFinal,
                        const char* parametroFinal) {
  // Either side blank skips the check. Non-blank text goes through StrToDate.
  if (rtl::Trim(FCompetInicial).empty() || rtl::Trim(FCompetFinal).empty()) return;
  ValidarCompetencia(report, rtl::StrToDate(FCompetInicial), rtl::StrToDate(FCompetFinal), parametroFinal);
}

void ValidarMesesGerados(engine::TnrwBaseDll& report, TDateTime FCompetFinal, const char* parametroFinal) {
  // A final competence of December 9999 is refused; any earlier month passes.
  if (rtl::YearOf(FCompetFinal) == 9999 && rtl::MonthOf(FCompetFinal) == 12)
    RecusarParametro(report, parametroFinal, "Competência final além do último mês que se pode gerar: 11/9999.");
}

void CarregarLogoEscritorio(engine::TnrwBaseDll& report, int codigoEscrit) {
  engine::TnrwReport* r = report.Report();
  // Behind an empty result, CarregarLogoEmpresa gets nullptr instead of a field.
  data::TDataSetPtr ds =
      data::ExecutarSQL("SELECT E.LOGO FROM ESCRITORIO E WHERE E.CODIGOESCRIT = :pCodigoEscrit", {codigoEscrit});
  TLiberarSQL liberar(ds);
  // Reports without a "logoEmpresa" image skip loading the logo.
  if (engine::TnpqImage* imagem = r->ImageByName("logoEmpresa"))
    imagem->SetImage(engine::CarregarLogoEmpresa(r, ds->IsEmpty() ? nullptr : ds->FieldByName("LOGO")));
}

// Section 10 is the separator band.
void ImprimirSeparador(engine::TnrwBaseDll& report) { report.Report()->RepPrintSection(10); }

namespace {

String TextoParametro(engine::TnrwBaseDll& report, const String& nome) {
  return rtl::Trim(report.Report()->RepParam(nome));
}

// "1 (Proprietário), 2 (Nome) ou 3": the accepted values in order, each
// with the caption the parameter's form gives it ("Proprietário=1").
String ListaOpcoes(engine::TnrwBaseDll& report, const String& nome, const std::vector<int>& opcoes) {
  // Each option line has the form "Caption=value". rfind splits at the last '=', and igual > 0
  // requires a non-empty caption. A value with no matching line is listed bare.
  const engine::TnpqParamItem* item = report.Report()->GetParams()->ParamUnCheck(nome);
  String lista;
  size_t n = 0;
  for (int opcao : opcoes) {
    // n counts the options written so far. The first option gets no separator, the last gets " ou
    // ", and the others get ", ". So {1,2} gives "1 ou 2", and {1,2,3} gives "1, 2 ou 3".
    if (n++) lista += n == opcoes.size() ? " ou " : ", ";
    const String valor = rtl::IntToStr(opcao);
    lista += valor;
    if (!item) continue;
    for (int k = 0; k < item->Opcoes().Count(); ++k) {
      const String& linha = item->Opcoes()[k];
      const size_t igual = linha.rfind('=');
      if (igual != String::npos && igual > 0 && rtl::Trim(linha.substr(igual + 1)) == valor) {
        lista += " (" + linha.substr(0, igual) + ")";
        break;
      }
    }
  }
  return lista;
}

[[noreturn]] void RecusarOpcao(engine::TnrwBaseDll& report, const String& nome, const String& texto,
                               const std::vector<int>& opcoes, const String& mensagem) {
  // A non-empty custom message replaces the generated list of accepted values.
  RecusarParametro(report, nome,
                   !mensagem.empty() ? mensagem
                                     : "Opção inválida: '" + texto + "'. Informe " +
                                           ListaOpcoes(report, nome, opcoes) + ".");
}

bool EntreOpcoes(int valor, const std::vector<int>& opcoes) {
  for (int opcao : opcoes)
    if (opcao == valor) return true;
  return false;
}

}  // namespace

int ParametroInteiro(engine::TnrwBaseDll& report, const String& nome) {
  const String texto = TextoParametro(report, nome);
  int valor = 0;
  // Blank text also fails the conversion and is refused.
  if (!rtl::TryStrToInt(texto, valor)) RecusarParametro(report, nome, "'" + texto + "' não é um valor inteiro válido");
  return valor;
}

int ParametroInteiro(engine::TnrwBaseDll& report, const String& nome, int padrao) {
  // Blank gives the default; any other text must be a whole number.
  return TextoParametro(report, nome).empty() ? padrao : ParametroInteiro(report, nome);
}

double ParametroDecimal(engine::TnrwBaseDll& report, const String& nome, double padrao) {
  const String texto = TextoParametro(report, nome);
  if (texto.empty()) return padrao;
  double valor = 0;
  // Text that is not a valid number is refused; blank has already returned the default.
  if (!rtl::TryTypedStrToFloat(texto, valor))
    RecusarParametro(report, nome, "'" + texto + "' não é um valor de ponto flutuante válido");
  return valor;
}

TDateTime ParametroData(engine::TnrwBaseDll& report, const String& nome) {
  const String texto = TextoParametro(report, nome);
  TDateTime valor;
  // Blank text fails the date conversion and is refused.
  if (!rtl::TryStrToDate(texto, valor)) RecusarParametro(report, nome, "'" + texto + "' não é uma data válida");
  return valor;
}

TDateTime ParametroData(engine::TnrwBaseDll& report, const String& nome, TDateTime padrao) {
  return TextoParametro(report, nome).empty() ? padrao : ParametroData(report, nome);
}

int ParametroOpcao(engine::TnrwBaseDll& report, const String& nome, const std::vector<int>& opcoes,
                   const String& mensagem) {
  const String texto = TextoParametro(report, nome);
  int valor = 0;
  // Refused when the text is not a whole number or is not one of the options.
  if (!rtl::TryStrToInt(texto, valor) || !EntreOpcoes(valor, opcoes))
    RecusarOpcao(report, nome, texto, opcoes, mensagem);
  return valor;
}

int ParametroOpcao(engine::TnrwBaseDll& report, const String& nome, const std::vector<int>& opcoes, int padrao,
                   const String& mensagem) {
  return TextoParametro(report, nome).empty() ? padrao : ParametroOpcao(report, nome, opcoes, mensagem);
}

bool ParametroSimNao(engine::TnrwBaseDll& report, const String& nome) {
  // Blank gives false and "1" gives true; any value other than 0 or 1 is refused.
  return ParametroOpcao(report, nome, {0, 1}, 0) == 1;
}

String ParametroSelecao(engine::TnrwBaseDll& report, const String& nome) {
  const String texto = TextoParametro(report, nome);
  try {
    // Only the syntax is checked; the trimmed text is returned for later use. The parser's own
    // message becomes the parameter error.
    data::StrToInclusionExVUnique(texto);
  } catch (const rtl::Exception& e) {
    RecusarParametro(report, nome, e.Message());
  }
  return texto;
}

String ParametroSelecaoOpcoes(engine::TnrwBaseDll& report, const String& nome, const std::vector<int>& opcoes) {
  const String texto = TextoParametro(report, nome);
  bool valida = true;
  try {
    // Every code a range covers must be an option: a range wider than the
    // options cannot be, whatever its ends.
    const data::TInclusionList selecao = data::StrToInclusionExVUnique(texto);
    for (const data::TInclusionList::Range& r : selecao.Intervals()) {
      // For example, with options {1,2,3}, the range 1-3 spans 2, which is less than 3, so each of
      // its codes is then checked. The range 1-100 spans 99 and fails at once, without walking 100
      // codes.
      valida = valida && r.last - r.first < static_cast<int64_t>(opcoes.size());
      for (int64_t codigo = r.first; valida && codigo <= r.last; ++codigo)
        valida = EntreOpcoes(static_cast<int>(codigo), opcoes);
    }
  } catch (const rtl::Exception&) {
    // Text that does not parse is refused with the generated list of options, not with the
    // parser's message.
    valida = false;
  }
  if (!valida) RecusarOpcao(report, nome, texto, opcoes, String());
  return texto;
}

}  // namespace reports
