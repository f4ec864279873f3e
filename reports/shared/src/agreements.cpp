// The machinery both agreement documents share: caches of persons,
// buildings and property types, the contract query and its parameters, the
// property and office addresses, and the code-to-word mappings.
#include "reports/agreements.h"

#include <cmath>
#include <optional>
#include <vector>

#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "domain/extenso.h"
#include "engine/engine.h"
#include "reports/helpers.h"

namespace reports {

using data::TFieldType;
using rtl::Variant;

namespace {

// Returns the word at position codigo in the list, counting from 0, and an empty string for a
// negative code or one past the end: with three words, code 2 gives the third and code 3 gives
// nothing.
String Palavra(int codigo, std::initializer_list<const char*> palavras) {
  if (codigo < 0 || codigo >= int(palavras.size())) return {};
  return *(palavras.begin() + codigo);
}

// Integer of a column value; Null, empty or unconvertible text reads as 0.
int InteiroOuZero(const Variant& v) { return data::VarToIntDef(v, 0); }

// A column the query did not select has no field, so it reads as empty text instead of failing.
String TextoDe(const data::TField* f) { return f ? f->AsString() : String(); }

// Thousands grouping and always two decimals: 1234.5 is laid out as 1,234.50, with the separators
// the formatting routine uses.
const String kMoeda = "#,##0.00";

}  // namespace

// ------------------------------------------------------------ word mappings

String PegarTipoInscricao(int codigo) {
  if (codigo == 1) return "CPF";
  if (codigo == 2) return "CNPJ";
  // Any other code yields an empty string, and ParteInscricao then drops the whole inscription
  // part of a paragraph.
  return {};
}

String PegarEstadoCivil(int codigo) {
  // Codes run from 0 to 5. A null marital status reaches here as 0 and prints as the first word.
  return Palavra(codigo, {"Solteiro(a)", "Casado(a)", "Divorciado(a)", "Viúvo(a)", "União Estável", "Outros"});
}

// Code 0 maps to an empty word on purpose, so 0 and an unknown code both print blank; 1 and 2 are
// the only codes that print text.
String PegarConfEndereco(int codigo) { return Palavra(codigo, {"", "Imóvel", "Inquilino"}); }

// Same layout as above: code 0 prints blank, and codes 1 to 4 name the channel.
String PegarCorrespInquilino(int codigo) {
  return Palavra(codigo, {"", "Imobiliária", "Correios", "Nuvarq", "Lotérica"});
}

String PegarEstadoImovel(int codigo) { return Palavra(codigo, {"Novo", "Reformado", "Semi Novo", "Usado"}); }

String PegarNegociacao(int codigo) { return Palavra(codigo, {"Venda", "Locação", "Venda e Locação", "Outros"}); }

String PegarTipoCobranca(int codigo) { return Palavra(codigo, {"Carteira", "Boleto Bancário"}); }

String PegarTipoEmpreendimento(int codigo) { return Palavra(codigo, {"Edifício", "Condomínio", "Lançamentos"}); }

String PegarTipoGarantia(int codigo) {
  return Palavra(codigo, {"Seguro Fianças", "Fiadores", "Caução", "Outros"});
}

String PegarTipoLocacao(int codigo) { return Palavra(codigo, {"Residencial", "Comercial", "Industrial"}); }

String PegarTipoLocacaoPlural(int codigo) {
  // Codes 1 and 2 give the same plural word, so only code 0 differs from the others here.
  return Palavra(codigo, {"Residenciais", "Não Residenciais", "Não Residenciais"});
}

String PegarTipoComodo(int codigo) {
  return Palavra(codigo, {"Banheiro(s) e Lavabo(s)", "Cozinha(s)", "Garagem(ns)", "Quarto(s)",
                          "Sala(s) e Ambiente(s)", "Suíte(s)", "Área(s) Serviços"});
}

// Null, empty or unconvertible values become 0 before the description is looked up, so a missing
// column reads the same as a stored 0.
String PegarSimNao(const Variant& valor) { return domain::DescricaoSimNao(InteiroOuZero(valor)); }

// Takes the raw value rather than an int so the lease document can tell an unset value from a
// stored 0.
String PegarTipoConstrucao(const Variant& valor, TAcordo acordo) {
  if (acordo == TAcordo::Locacao) {
    // For the lease a null or blank value prints nothing. The mandate has no such check, so a null
    // there reads as 0 and prints the first word.
    if (valor.IsNull() || rtl::Trim(valor.AsString()).empty()) return {};
    return Palavra(InteiroOuZero(valor), {"de Alvenaria", "de Madeira", "de Construção Mista"});
  }
  return Palavra(InteiroOuZero(valor), {"Alvenaria", "Madeira", "construção Mista"});
}

// Counts 30-day months from the day difference. The lease truncates and the mandate rounds: 380
// days is 12.67, which gives 12 for the lease and 13 for the mandate.
int CalcularMeses(TDateTime AData1, TDateTime AData2, TAcordo acordo) {
  const double meses = double(rtl::DaysBetween(AData1, AData2)) / 30.0;
  // Both helpers are asked for 0 decimal places, so the cast to int only drops a fraction that is
  // already zero.
  return int(acordo == TAcordo::Locacao ? data::TruncateValor(meses, 0) : data::RoundValor(meses, 0));
}

// Passes a single space for both unit words, then lowercases and trims. LerParametros also calls
// it just to see whether it throws EConvertError.
String NumeroPorExtenso(double valor) {
  return rtl::Trim(rtl::AnsiLowerCase(domain::ValorPorExtenso(valor, " ", " ")));
}

String ReaisPorExtenso(rtl::Currency valor) {
  // Unlike the two helpers around it, the result is not trimmed.
  return rtl::AnsiLowerCase(domain::ValorPorExtenso(valor, "real", "reais"));
}

String PercentualPorExtensoMinusculo(double valor) {
  return rtl::Trim(rtl::AnsiLowerCase(domain::PercentualPorExtenso(valor)));
}

// ------------------------------------------------------------ persons

TPapelPessoa PapelCompleto(const String& papel) {
  // Every name is the prefix plus the role, so role "Sindico" yields "pCodigoSindico",
  // "pNomeSindico" and so on, for all ten fields.
  return {"pCodigo" + papel, "pNome" + papel,    "pTipoInscricao" + papel, "pInscricao" + papel,
          "pEndereco" + papel, "pMun" + papel,   "pUF" + papel,            "pEstCivil" + papel,
          "pProf" + papel,   "pNacion" + papel};
}

// Only the five basic names are set and the rest stay empty. EsvaziarPessoa, PreencherPessoa and
// ParagrafoPessoaFisica skip an empty name, so no city, state, marital-status, profession or
// nationality parameter is written for such a role.
TPapelPessoa PapelBasico(const String& papel) {
  TPapelPessoa p;
  p.codigo = "pCodigo" + papel;
  p.nome = "pNome" + papel;
  p.tipoInscricao = "pTipoInscricao" + papel;
  p.inscricao = "pInscricao" + papel;
  p.endereco = "pEndereco" + papel;
  return p;
}

// Extends the basic role with city and state only.
TPapelPessoa PapelComCidade(const String& papel) {
  TPapelPessoa p = PapelBasico(papel);
  p.mun = "pMun" + papel;
  p.uf = "pUF" + papel;
  return p;
}

// ------------------------------------------------------------ the family

TAgreement::TAgreement(engine::TnrwReport* AReport, TAcordo acordo) : TnrwBaseDll(AReport), FAcordo(acordo) {}

TAgreement::~TAgreement() = default;

// Reuses the key lists if they exist and empties them, so a configured instance starts with no
// person or building marked as loaded.
void TAgreement::DepoisConfigurar(engine::TWinControl* AParent) {
  TnrwBaseDll::DepoisConfigurar(AParent);
  if (FlistPessoa) FlistPessoa->Clear(); else FlistPessoa = std::make_unique<rtl::TStringList>();
  if (FlistEmpreendimentos) FlistEmpreendimentos->Clear();
  else FlistEmpreendimentos = std::make_unique<rtl::TStringList>();
}

void TAgreement::ImprimirInterno() {
  // The host prints with an instance of its own, not the one it configured.
  if (!FlistPessoa) FlistPessoa = std::make_unique<rtl::TStringList>();
  // Both lists must exist before the cleanup guard below is built, because its destructor clears
  // them without a null check.
  if (!FlistEmpreendimentos) FlistEmpreendimentos = std::make_unique<rtl::TStringList>();
  // Runs before any query, so a bad parameter stops the run before a statement is sent.
  LerParametros();

  // The destructor runs on every way out: the early return with no contracts, an exception from
  // any step, or the loop's end. It frees the datasets and clears the key lists, so the next run
  // queries persons and buildings again.
  struct TLimpeza {
    TAgreement& r;
    ~TLimpeza() {
      r.LiberarTabelas();
      r.FlistPessoa->Clear();
      r.FlistEmpreendimentos->Clear();
    }
  } limpeza{*this};

  CarregarContratos();
  // With no rows, neither the caches nor the office parameters are built; the guard still releases
  // the contract dataset.
  if (FCDSContrato->IsEmpty()) return;

  // Keeps rows of one contract next to each other, which the loop below needs in order to print
  // each contract once.
  OrdenarContratos();
  // Type lookup, empty caches and office parameters are set up once per run, before the loop
  // appends to the caches and reads the types.
  CarregarTiposImovel();
  CriarCachePessoa();
  CriarCacheEmpreendimento();
  PreencherEscritorio();
  ImprimirEscritorio();

  const int total = FCDSContrato->RecordCount();
  // No contract before the first row: a contract whose code is 0 prints too.
  std::optional<int> anterior;
  int n = 0;
  // Every row loads its caches and rewrites the parameters, but a document prints only when the
  // contract code changes. For codes 5, 5, 7 it prints on the first and third rows, and the second
  // row of contract 5 prints nothing.
  for (FCDSContrato->First(); !FCDSContrato->Eof(); FCDSContrato->Next()) {
    CarregarCaches();
    PreencherContrato();
    const int codigo = Inteiro("CODIGOCONTRATO");
    // Comparing an int with an empty optional is always unequal, so the first row prints even when
    // its code is 0.
    if (codigo != anterior) ImprimirDocumento();
    anterior = codigo;
    ++n;
    // Progress counts rows, not documents, so it reaches the total even when some rows print
    // nothing.
    Report()->CSLShowProgress(n, total);
  }
}

void TAgreement::LiberarTabelas() {
  // The extra queries go first. The column map is cleared before the contract dataset its pointers
  // refer to is destroyed, and each raw alias is nulled before its owning handle is released.
  LiberarConsultasExtras();
  FIndices.clear();
  FCDSContrato = nullptr;
  data::DestruirSQL(FCDSContratoPtr);
  FCDSTipoImovel = nullptr;
  data::DestruirSQL(FCDSTipoImovelPtr);
  // The person and building caches are dropped here, and CriarCachePessoa and
  // CriarCacheEmpreendimento build fresh ones on the next run.
  FCDSPessoa.reset();
  FCDSEmpreendimento.reset();
}

// ------------------------------------------------------------ contract row

const data::TField* TAgreement::Coluna(const char* nome) const {
  // Keys are stored in upper case by CarregarIndices and the name is not converted here, so
  // callers must pass upper-case names. A column the query lacks yields nullptr; for example
  // VLRVENDA is selected only for the lease.
  auto it = FIndices.find(nome);
  return it == FIndices.end() ? nullptr : it->second;
}

String TAgreement::Texto(const char* nome) const { return TextoDe(Coluna(nome)); }

// A missing column, a null value or text that does not convert all read as 0.
int TAgreement::Inteiro(const char* nome) const {
  const data::TField* f = Coluna(nome);
  return f ? InteiroOuZero(f->Value()) : 0;
}

namespace {

// A missing column gives a default-constructed value: a zero currency, 0.0, a default date or an
// unassigned Variant.
rtl::Currency Moeda(const data::TField* f) { return f ? f->AsCurrency() : rtl::Currency(); }
double Numero(const data::TField* f) { return f ? f->AsFloat() : 0.0; }
TDateTime Data(const data::TField* f) { return f ? f->AsDateTime() : TDateTime(); }
Variant ValorDe(const data::TField* f) { return f ? f->Value() : Variant(); }

}  // namespace

String TAgreement::SqlUltimaVersao() {
  // Keeps only the contract version with the highest CODIGOCONTRATOLOCACAO for the same office and
  // contract. It relies on the outer query using the aliases C and CL.
  return "\n   AND CL.CODIGOCONTRATOLOCACAO = (SELECT FIRST 1 V.CODIGOCONTRATOLOCACAO FROM CONTRATOLOCACAO V"
         "\n        WHERE V.CODIGOESCRIT = C.CODIGOESCRIT AND V.CODIGOCONTRATO = C.CODIGOCONTRATO"
         "\n        ORDER BY V.CODIGOCONTRATOLOCACAO DESC)";
}

// Every parameter is checked before any statement runs. The office code
// reaches SQL only as a bound integer or a written one.
void TAgreement::LerParametros() {
  // The office code is kept as an int. Later it is bound as :pCodigoEscrit or written with
  // IntToStr, so only digits reach the SQL text.
  FCodigoEscrit = ParametroInteiro(*this, "pCodigoEscrit");
  // The result is discarded and the call is made only for its check. CondicoesOpcionais reads the
  // raw text again when it builds the filters.
  ParametroData(*this, "pDataInicialContrato", rtl::TDateTime());
  ParametroData(*this, "pDataFinalContrato", rtl::TDateTime());
  ParametroSelecao(*this, "pProprietario");
  ParametroSelecao(*this, "pImovel");
  // The tenant selection and the show-tenant flag exist only for the lease; the intermediation
  // fee, defaulting to 0, exists only for the mandate.
  if (FAcordo == TAcordo::Locacao) {
    ParametroSelecao(*this, "pInquilino");
    FExibirInquilino = ParametroSimNao(*this, "pExibirInquilino");
  } else {
    FTaxaIntermediacao = ParametroDecimal(*this, "pTaxaIntermediacao", 0);
    // The fee is printed only in words: one too large for them is refused
    // by name before anything runs, never half a mandate later.
    try {
      // The words are discarded; only whether the conversion throws matters here.
      NumeroPorExtenso(FTaxaIntermediacao);
    } catch (const rtl::EConvertError&) {
      // The message quotes the trimmed text as the user entered it, not the converted decimal.
      throw engine::EnParam(Report()->GetParams()->Add("pTaxaIntermediacao"),
                            "O valor " + rtl::Trim(RepParam("pTaxaIntermediacao")) +
                                " não pode ser escrito por extenso");
    }
  }
}

// Adds an AND clause only for each non-blank parameter. A contract passes the date filters only
// when it starts on or after the first date and ends on or before the second, so it must lie
// wholly within the range.
String TAgreement::CondicoesOpcionais(const String& colunaProprietario, bool porVinculo) const {
  String sql;
  const String dataInicial = rtl::Trim(RepParam("pDataInicialContrato"));
  if (!dataInicial.empty())
    sql += "\n   AND CL.DTCONTRATOINI >= " + data::ValorParaSQL(Variant(dataInicial), TFieldType::ftDate);
  const String dataFinal = rtl::Trim(RepParam("pDataFinalContrato"));
  if (!dataFinal.empty())
    sql += "\n   AND CL.DTCONTRATOFIM <= " + data::ValorParaSQL(Variant(dataFinal), TFieldType::ftDate);
  const String proprietario = rtl::Trim(RepParam("pProprietario"));
  if (!proprietario.empty()) {
    // porVinculo is true for the lease, whose query has no IP alias. The owner filter then becomes
    // a subquery that counts the property's current owner links (TIPOVINCULO = 1) to a selected
    // person. The mandate filters IP.CODIGOPESSOAFIN directly.
    if (porVinculo)
      // Another office may use the same property code for a property of its own.
      sql += "\n   AND (SELECT COUNT(*) FROM IMOVELPESSOA IP2"
             " WHERE IP2.CODIGOESCRIT = I.CODIGOESCRIT AND IP2.CODIGOIMOVEL = I.CODIGOIMOVEL"
             " AND " + SqlVinculoAtual("IP2", TDataVinculo::Hoje()) + " AND IP2.TIPOVINCULO = 1 AND " +
             data::FilterInterval("IP2.CODIGOPESSOAFIN", proprietario, data::TInclusionKind::ikCodes) + ") > 0";
    else
      sql += data::FilterInterval(colunaProprietario, proprietario, data::TInclusionKind::ikCodes, 0, true);
  }
  // C.CODIGOPESSOAFIN is the tenant column (selected as CODIGOINQ), so this filter applies only to
  // leases.
  if (FAcordo == TAcordo::Locacao) {
    const String inquilino = rtl::Trim(RepParam("pInquilino"));
    if (!inquilino.empty())
      sql += data::FilterInterval("C.CODIGOPESSOAFIN", inquilino, data::TInclusionKind::ikCodes, 0, true);
  }
  const String imovel = rtl::Trim(RepParam("pImovel"));
  // The property filter applies to both kinds and matches the contract's property code.
  if (!imovel.empty()) sql += data::FilterInterval("C.CODIGOIMOVEL", imovel, data::TInclusionKind::ikCodes, 0, true);
  return sql;
}

void TAgreement::CarregarContratos() {
  const bool locacao = FAcordo == TAcordo::Locacao;
  // CONFBOLETO is a single concatenation. In SQL a null operand makes the whole || result null, so
  // a contract missing any link of the bank chain gets an empty pConfBoleto.
  String sql =
      "SELECT C.CODIGOESCRIT, C.CODIGOCONTRATO, C.CODIGOIMOVEL, C.CODIGOPESSOAFIN AS CODIGOINQ,"
      "\n  CL.CODIGOCONTRATOLOCACAO, CC.DTVENCBONIF, CC.DTVENCIMENTO, CC.DTVENCMULTA, CC.ENVIACORRESPINQUILINO,"
      "\n  CC.CORRESPINQUILINO, CC.LOTERICA, CC.ENDERECO AS CONFENDERECO, CC.TIPOCOBRANCA, CC.IRRF,"
      "\n  CC.CODIGOEMPRESACFGBOLETO, CC.DTREPASSE, LO.NOME AS NOMELOTERICA,"
      "\n  BC.CODIGOBANCO || ' - ' || BC.NOMEBANCO || ' ' || 'Ag.: ' || AG.NRAGENCIA || ' - ' || AG.NOMEAGENCIA"
      " || ' ' || 'Conta: ' || CO.NRCONTABANC || ' - ' || 'Carteira: ' || BO.CARTEIRA || ' - ' ||"
      " 'Cód. Cedente: ' || BO.CODIGOCEDENTE AS CONFBOLETO,"
      "\n  CL.DTCONTRATOINI, CL.DTASSINATURA, CL.DTCONTRATOFIM, CL.DTVIGINI, CL.DTVIGFIM, CL.DTPROXREAJUST,"
      "\n  CL.PERIODOREAJUST, CL.VLRALUGUEL, CL.PERCMULTA, CL.VLRMULTACONTRATUAL, CL.CODIGOINDICEREAJUST,"
      "\n  CL.VLRCAUCAO, CL.VLRBONIFICACAO, CL.OUTRASGARANTIA, CL.DTREAJUST, CL.TIPOLOCACAO, CL.TIPOGARANTIA,"
      "\n  CL.REAJUST, CL.ALUGARANTIDO, CL.VALORREAJUST, CL.PERTAXADMIN, CL.VLRTAXADMIN,"
      "\n  I.REF, I.CODIGOEMPREEND, I.CODIGOTPIMOVEL, I.NEGOCIACAO, I.COMPLEMENTO, I.TIPOCONSTRUCAO,"
      "\n  I.ESTADODOIMOVEL, I.DTANGARIACAO, I.OPCAO, I.DTCADASTRO, I.DTOPCAOINICIO, I.DTOPCAODIAS, I.BAIXADO,"
      "\n  I.DTOPCAOFIM, TP.DSTPIMOVEL,";
  // The lease adds sale values through a LEFT JOIN, so missing values give null columns. The
  // mandate adds the registration and owner code through inner joins, so a property without a
  // document row or an owner link yields no row at all.
  sql += locacao ? "\n  IV.VLRVENDA, IV.PERCOMVENDA, IV.VLRCOMVENDA,"
                 : "\n  DC.REGMATRICULA, IP.CODIGOPESSOAFIN AS CODIGOPROP,";
  // Property codes are numbered per office: the owner mark counts the links
  // of the row's office only.
  sql +=
      "\n  CF.CODIGOPESSOAFIN AS CODIGOFIADOR, CF.DSGARANTIA, CF.ATIVO, CF.DTBAIXA,"
      "\n  CG.SEGURADORA AS CODIGOSEGURADORA, CG.NRAPOLICE, CG.VRLCAPITAL, CG.MESES, CG.PRAZO, CG.VLRPREMIO,"
      "\n  " + SqlMarcaProprietarios("I") + " AS QUANTIDADEPROP"
      "\n FROM CONTRATO C"
      "\n JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = C.CODIGOESCRIT AND CL.CODIGOCONTRATO = C.CODIGOCONTRATO"
      "\n LEFT JOIN CONTRATOFIADOR CF ON CF.CODIGOESCRIT = C.CODIGOESCRIT AND CF.CODIGOCONTRATO = C.CODIGOCONTRATO"
      " AND CF.ATIVO = 1"
      "\n LEFT JOIN CONTRATOGARANTIA CG ON CG.CODIGOESCRIT = C.CODIGOESCRIT AND CG.CODIGOCONTRATO = C.CODIGOCONTRATO"
      "\n JOIN CONTRATOCONFIGURACAO CC ON CC.CODIGOESCRIT = C.CODIGOESCRIT AND CC.CODIGOCONTRATO = C.CODIGOCONTRATO"
      "\n JOIN IMOVEL I ON C.CODIGOESCRIT = I.CODIGOESCRIT AND C.CODIGOIMOVEL = I.CODIGOIMOVEL";
  // The join order here must match the column choice above, because the mandate's DC and IP
  // aliases exist only in its branch.
  sql += locacao ? "\n LEFT JOIN IMOVELVALORES IV ON IV.CODIGOESCRIT = I.CODIGOESCRIT AND IV.CODIGOIMOVEL = I.CODIGOIMOVEL"
                 : "\n JOIN IMOVELDOC DC ON DC.CODIGOESCRIT = I.CODIGOESCRIT AND DC.CODIGOIMOVEL = I.CODIGOIMOVEL"
                   "\n JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = I.CODIGOESCRIT AND IP.CODIGOIMOVEL = I.CODIGOIMOVEL";
  // The lookups are LEFT JOINs, so a missing lottery agent, property type or bank setup leaves
  // nulls instead of dropping the contract. The bank account is found under the office's own
  // person code.
  sql +=
      "\n LEFT JOIN TPIMOVEL TP ON TP.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL"
      "\n LEFT JOIN PESSOAFINANCEIRO LO ON CC.LOTERICA = LO.CODIGOPESSOAFIN"
      "\n LEFT JOIN EMPRESACFGBOLETO BO ON BO.CODIGOESCRIT = CC.CODIGOESCRIT"
      " AND BO.CODIGOEMPRESACFGBOLETO = CC.CODIGOEMPRESACFGBOLETO"
      "\n LEFT JOIN PESSOACONTABANC CO ON BO.CODIGOESCRIT = CO.CODIGOPESSOAFIN AND BO.CODIGOCONTABANC = CO.CODIGOCONTABANC"
      "\n LEFT JOIN AGENCIABANC AG ON AG.CODIGOAGENCIABANC = CO.CODIGOAGENCIABANC"
      "\n LEFT JOIN BANCO BC ON BC.CODIGOBANCO = AG.CODIGOBANCO"
      "\n WHERE C.CODIGOESCRIT = :pCodigoEscrit AND C.BAIXADO = 0" +
      SqlUltimaVersao();
  // The mandate's one owner: a selected owner when the owner selection
  // names one of the property's owners, so that the selection below finds
  // the mandate under him; else its current responsible owner.
  if (!locacao)
    sql += "\n   AND IP.TIPOVINCULO = 1 AND " +
           SqlProprietarioUnico("IP", "I", TDataVinculo::Hoje(), rtl::Trim(RepParam("pProprietario")));
  // The mandate joins IP and can filter on it directly; the lease, passing true, uses the subquery
  // form.
  sql += CondicoesOpcionais("IP.CODIGOPESSOAFIN", locacao);
  // Several active guarantors (the CF join) give a contract several rows, and this order keeps
  // them together for the print loop.
  sql += "\n ORDER BY C.CODIGOCONTRATO, C.CODIGOIMOVEL";
  // The office code is bound to :pCodigoEscrit. The handle owns the dataset, and FCDSContrato is
  // only a typed alias to it.
  FCDSContratoPtr = data::ExecutarSQL(sql, FCodigoEscrit);
  FCDSContrato = static_cast<data::TnClientDataSet*>(FCDSContratoPtr.get());
  // The column map points into this dataset's fields, so it must be rebuilt after every query and
  // before any row is read.
  CarregarIndices();
  CarregarConsultasExtras();
}

void TAgreement::CarregarIndices() {
  FIndices.clear();
  for (int i = 0; i < FCDSContrato->FieldCount(); ++i) {
    const data::TField* f = FCDSContrato->Fields(i);
    // Field names are upper-cased so lookups do not depend on how the database spells them.
    FIndices.emplace(rtl::UpperCase(f->FieldName()), f);
  }
}

// Sorts by contract and then property, the same keys as the query's ORDER BY.
void TAgreement::OrdenarContratos() { FCDSContrato->SetIndexFieldNames("CODIGOCONTRATO;CODIGOIMOVEL;"); }

void TAgreement::CarregarTiposImovel() {
  // All property types are loaded once per run and indexed by code. PreencherContrato and
  // PreencherEnderecoImovel look them up with FindKey, which also moves this dataset's cursor.
  FCDSTipoImovelPtr = data::ExecutarSQL("SELECT TIPOIMOVEL, CODIGOTPIMOVEL, DSTPIMOVEL from TPIMOVEL ");
  FCDSTipoImovel = static_cast<data::TnClientDataSet*>(FCDSTipoImovelPtr.get());
  FCDSTipoImovel->SetIndexFieldNames("CODIGOTPIMOVEL");
}

// An in-memory table filled by CarregarPessoa and searched by PreencherPessoa. ESTADOCIVIL holds
// the already-mapped word, not the code, which is why it is a text column.
void TAgreement::CriarCachePessoa() {
  FCDSPessoa = std::make_unique<data::TnClientDataSet>();
  data::TFieldDefs& d = FCDSPessoa->FieldDefs();
  d.Add("CODIGOPESSOAFIN", TFieldType::ftInteger);
  d.Add("NOME", TFieldType::ftString, 60);
  d.Add("TIPOINSCFEDERAL", TFieldType::ftInteger);
  d.Add("INSCFEDERAL", TFieldType::ftString, 40);
  d.Add("ENDERECO", TFieldType::ftString, 100);
  d.Add("MUN", TFieldType::ftString, 60);
  d.Add("UF", TFieldType::ftString, 2);
  d.Add("ESTADOCIVIL", TFieldType::ftString, 50);
  d.Add("NACIONALIDADE", TFieldType::ftString, 30);
  d.Add("PROFISSAO", TFieldType::ftString, 60);
  FCDSPessoa->CreateDataSet();
  FCDSPessoa->EmptyDataSet();
}

void TAgreement::CriarCacheEmpreendimento() {
  FCDSEmpreendimento = std::make_unique<data::TnClientDataSet>();
  data::TFieldDefs& d = FCDSEmpreendimento->FieldDefs();
  d.Add("TIPOEMPREENDIMENTO", TFieldType::ftInteger);
  d.Add("CODIGOEMPREEND", TFieldType::ftInteger);
  d.Add("NOMEEMPRE", TFieldType::ftString, 60);
  d.Add("SINDICO", TFieldType::ftInteger);
  d.Add("VLRCONDOMINIO", TFieldType::ftFloat);
  d.Add("ENDERECO", TFieldType::ftString, 100);
  // City and state columns exist only for the lease, matching CarregarEmpreendimento, which writes
  // them only then.
  if (FAcordo == TAcordo::Locacao) {
    d.Add("MUN", TFieldType::ftString, 60);
    d.Add("UF", TFieldType::ftString, 2);
  }
  FCDSEmpreendimento->CreateDataSet();
  FCDSEmpreendimento->EmptyDataSet();
}

// ------------------------------------------------------------ caches

void TAgreement::GarantirPessoa(const String& codigo) {
  // The list holds every code already requested, so each person is queried at most once per run
  // even when the query finds no row. The code is added before the load, so a load that throws is
  // not retried.
  if (codigo.empty() || FlistPessoa->IndexOf(codigo) >= 0) return;
  FlistPessoa->Add(codigo);
  CarregarPessoa(rtl::StrToInt(codigo));
}

// The code is used only as the key in the list. CarregarEmpreendimento reads CODIGOEMPREEND from
// the current contract row, so callers must pass that same row's building code.
void TAgreement::GarantirEmpreendimento(const String& codigo) {
  if (codigo.empty() || FlistEmpreendimentos->IndexOf(codigo) >= 0) return;
  FlistEmpreendimentos->Add(codigo);
  CarregarEmpreendimento();
}

void TAgreement::CarregarPessoa(int ACodigo) {
  // The lease adds "nº" and "bairro". With only street "Rua A" and number "10" set, the lease text
  // is "Rua A, nº 10   - bairro ", which ValidarTextoEndereco receives before it is cached.
  const String endereco =
      FAcordo == TAcordo::Locacao
          ? "COALESCE(E.ENDERECO1, '') || ', nº ' || COALESCE(PE.NRENDERECO, '') || ' ' || COALESCE(E.COMPLEMENTO, '')"
            " || ' ' || COALESCE(PE.COMPLEMENTO, '') || ' - ' || 'bairro ' || COALESCE(E.ENDERECO2, '')"
          : "COALESCE(E.ENDERECO1, '') || ', ' || COALESCE(PE.NRENDERECO, '') || ' ' || COALESCE(E.COMPLEMENTO, '')"
            " || ' ' || COALESCE(PE.COMPLEMENTO, '') || ' - ' || COALESCE(E.ENDERECO2, '')";
  // Each address of the person becomes a cache row of its own, and the ORDER BY lists the PADRAO
  // address first. A code with no person row appends nothing, and PreencherPessoa later empties
  // that role.
  data::TDataSetPtr ds = data::ExecutarSQL(
      "SELECT P.CODIGOPESSOAFIN, P.NOME, P.TIPOINSCFEDERAL, P.INSCFEDERAL, " + endereco +
          " AS ENDERECO,"
          "\n  E.NOMEMUNICIPIO AS MUN, E.SIGLAESTADO AS UF, PF.ESTADOCIVIL, PR.DSPROFISSAO, NA.DSNACIONALIDADE"
          "\n FROM PESSOAFINANCEIRO P"
          "\n LEFT JOIN PESSOAENDERECO PE ON PE.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN"
          "\n LEFT JOIN VENDERECO E ON PE.CODIGOENDERECO = E.CODIGOENDERECO"
          "\n LEFT JOIN PESSOAFISICA PF ON PF.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN"
          "\n LEFT JOIN NACIONALIDADE NA ON NA.CODIGONACIONALIDADE = PF.CODIGONACIONALIDADE"
          "\n LEFT JOIN PROFISSAO PR ON PR.CODIGOPROFISSAO = PF.CODIGOPROFISSAO"
          "\n WHERE P.CODIGOPESSOAFIN = :pCodigoPessoaFin"
          "\n ORDER BY PE.PADRAO DESC",
      ACodigo);
  TLiberarSQL liberar(ds);
  data::TnClientDataSet& c = *FCDSPessoa;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    c.Append();
    c.FieldByName("CODIGOPESSOAFIN")->SetValue(ds->FieldByName("CODIGOPESSOAFIN")->Value());
    c.FieldByName("NOME")->SetAsString(ds->FieldByName("NOME")->AsString());
    // A null type reads as 0, which PegarTipoInscricao turns into an empty word.
    c.FieldByName("TIPOINSCFEDERAL")->SetAsInteger(InteiroOuZero(ds->FieldByName("TIPOINSCFEDERAL")->Value()));
    c.FieldByName("INSCFEDERAL")->SetAsString(ds->FieldByName("INSCFEDERAL")->AsString());
    c.FieldByName("ENDERECO")->SetAsString(ValidarTextoEndereco(ds->FieldByName("ENDERECO")->AsString()));
    c.FieldByName("MUN")->SetAsString(ds->FieldByName("MUN")->AsString());
    c.FieldByName("UF")->SetAsString(ds->FieldByName("UF")->AsString());
    c.FieldByName("ESTADOCIVIL")->SetAsString(PegarEstadoCivil(InteiroOuZero(ds->FieldByName("ESTADOCIVIL")->Value())));
    c.FieldByName("PROFISSAO")->SetAsString(ds->FieldByName("DSPROFISSAO")->AsString());
    c.FieldByName("NACIONALIDADE")->SetAsString(ds->FieldByName("DSNACIONALIDADE")->AsString());
    c.Post();
  }
}

// Loads the building of the current contract row for this office. A row without a building reads
// code 0.
void TAgreement::CarregarEmpreendimento() {
  const bool locacao = FAcordo == TAcordo::Locacao;
  const String endereco =
      locacao ? "COALESCE(E.ENDERECO1, '') || ', nº ' || COALESCE(EMP.NENDERECO, '') || ' ' ||"
                " COALESCE(E.COMPLEMENTO, '') || ' - ' || 'bairro ' || COALESCE(E.ENDERECO2, '')"
              : "COALESCE(E.ENDERECO1, '') || ', ' || COALESCE(EMP.NENDERECO, '') || ' ' ||"
                " COALESCE(E.COMPLEMENTO, '') || ' - ' || COALESCE(E.ENDERECO2, '')";
  data::TDataSetPtr ds = data::ExecutarSQL(
      "SELECT EMP.TIPOEMPREENDIMENTO, EMP.CODIGOEMPREEND, EMP.NOMEEMPRE, EMP.SINDICO, EMP.VLRCONDOMINIO, " +
          endereco + " AS ENDERECO" + (locacao ? ", E.NOMEMUNICIPIO AS MUN, E.SIGLAESTADO AS UF" : "") +
          "\n FROM EMPREENDIMENTO EMP LEFT JOIN VENDERECO E ON EMP.CODIGOENDERECO = E.CODIGOENDERECO"
          "\n WHERE EMP.CodigoEscrit = :PCodigoEscrit and EMP.CODIGOEMPREEND = :PCodigoEmpreendimento",
      {FCodigoEscrit, Inteiro("CODIGOEMPREEND")});
  TLiberarSQL liberar(ds);
  data::TnClientDataSet& c = *FCDSEmpreendimento;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    c.Append();
    c.FieldByName("TIPOEMPREENDIMENTO")->SetValue(ds->FieldByName("TIPOEMPREENDIMENTO")->Value());
    c.FieldByName("CODIGOEMPREEND")->SetValue(ds->FieldByName("CODIGOEMPREEND")->Value());
    c.FieldByName("NOMEEMPRE")->SetAsString(ds->FieldByName("NOMEEMPRE")->AsString());
    c.FieldByName("SINDICO")->SetValue(ds->FieldByName("SINDICO")->Value());
    c.FieldByName("VLRCONDOMINIO")->SetAsFloat(ds->FieldByName("VLRCONDOMINIO")->AsFloat());
    c.FieldByName("ENDERECO")->SetAsString(ValidarTextoEndereco(ds->FieldByName("ENDERECO")->AsString()));
    if (locacao) {
      c.FieldByName("MUN")->SetAsString(ds->FieldByName("MUN")->AsString());
      c.FieldByName("UF")->SetAsString(ds->FieldByName("UF")->AsString());
    }
    c.Post();
  }
}

// ------------------------------------------------------------ parameters

void TAgreement::EsvaziarPessoa(const TPapelPessoa& p) {
  // Writes an empty value to each named parameter of the role, so a person from an earlier row is
  // not left in this document.
  for (const String* nome : {&p.codigo, &p.nome, &p.tipoInscricao, &p.inscricao, &p.endereco, &p.mun, &p.uf,
                             &p.estCivil, &p.prof, &p.nacion})
    if (!nome->empty()) Definir(*nome, "");
}

bool TAgreement::PreencherPessoa(const String& ACodigo, const TPapelPessoa& p) {
  data::TnClientDataSet& c = *FCDSPessoa;
  // Makes FindKey search by person code, since PreencherEnderecoImovel and PreencherEmpreendimento
  // switch the building cache's index, not this one, but the index here may still differ from a
  // previous setting.
  if (!rtl::SameText(c.GetIndexFieldNames(), "CODIGOPESSOAFIN")) c.SetIndexFieldNames("CODIGOPESSOAFIN");
  int codigo = 0;
  // Empty or non-numeric text, or a code that is not cached, empties the whole role and returns
  // false.
  if (!rtl::TryStrToInt(ACodigo, codigo) || !c.FindKey({codigo})) {
    EsvaziarPessoa(p);
    return false;
  }
  // Roles built by PapelBasico leave some names empty, and those parameters are skipped.
  auto escrever = [&](const String& nome, const String& valor) {
    if (!nome.empty()) Definir(nome, valor);
  };
  escrever(p.codigo, c.FieldByName("CODIGOPESSOAFIN")->AsString());
  escrever(p.nome, c.FieldByName("NOME")->AsString());
  escrever(p.tipoInscricao, PegarTipoInscricao(c.FieldByName("TIPOINSCFEDERAL")->AsInteger()));
  escrever(p.inscricao, c.FieldByName("INSCFEDERAL")->AsString());
  escrever(p.endereco, c.FieldByName("ENDERECO")->AsString());
  escrever(p.mun, c.FieldByName("MUN")->AsString());
  escrever(p.uf, c.FieldByName("UF")->AsString());
  escrever(p.estCivil, c.FieldByName("ESTADOCIVIL")->AsString());
  escrever(p.prof, c.FieldByName("PROFISSAO")->AsString());
  escrever(p.nacion, c.FieldByName("NACIONALIDADE")->AsString());
  return true;
}

TPapelPessoa TAgreement::PapelSindico() const {
  // The lease prints the manager's full qualification; the mandate prints only the basic fields.
  return FAcordo == TAcordo::Locacao ? PapelCompleto("Sindico") : PapelBasico("Sindico");
}

void TAgreement::PreencherEmpreendimento(const String& ACodigo) {
  data::TnClientDataSet& c = *FCDSEmpreendimento;
  if (!rtl::SameText(c.GetIndexFieldNames(), "CODIGOEMPREEND")) c.SetIndexFieldNames("CODIGOEMPREEND");
  int codigo = 0;
  // Without a match, the five building parameters and the manager role are emptied, so nothing
  // from a previous contract remains.
  if (!rtl::TryStrToInt(ACodigo, codigo) || !c.FindKey({codigo})) {
    for (const char* nome : {"pCodigoEmpreendimento", "pTipoEmpreendimento", "pNomeEmpreendimento",
                             "pValorCondominio", "pEnderecoEmpreendimento"})
      Definir(nome, "");
    EsvaziarPessoa(PapelSindico());
    return;
  }
  Definir("pCodigoEmpreendimento", c.FieldByName("CODIGOEMPREEND")->AsString());
  Definir("pTipoEmpreendimento", PegarTipoEmpreendimento(InteiroOuZero(c.FieldByName("TIPOEMPREENDIMENTO")->Value())));
  Definir("pNomeEmpreendimento", c.FieldByName("NOMEEMPRE")->AsString());
  // A null condominium fee reads as 0 and prints as 0.00 in the kMoeda form.
  Definir("pValorCondominio", rtl::FormatFloat(kMoeda, c.FieldByName("VLRCONDOMINIO")->AsFloat()));
  Definir("pEnderecoEmpreendimento", c.FieldByName("ENDERECO")->AsString());
  // The manager: loading may append to the person cache, not to this one.
  const String sindico = c.FieldByName("SINDICO")->AsString();
  // The manager may not be among the persons already loaded, so it is loaded on demand. An empty
  // code loads nothing, and PreencherPessoa then empties the role.
  GarantirPessoa(sindico);
  PreencherPessoa(sindico, PapelSindico());
}

String TAgreement::BuscarPessoaRelacionada(const String& codigoPessoa, int tipo) {
  int codigo = 0;
  // Non-numeric text returns empty without running a query.
  if (!rtl::TryStrToInt(codigoPessoa, codigo)) return {};
  data::TDataSetPtr ds = data::ExecutarSQL(
      "SELECT FIRST 1 PR.CODIGOPESSOARELACIONADA FROM PESSOARELACAO PR WHERE PR.CodigoPessoaFin = :pCodigoPessoaFin "
      "AND PR.TIPORELACIONAMENTO = " +
          data::ValorParaSQL(Variant(tipo), TFieldType::ftInteger),
      codigo);
  TLiberarSQL liberar(ds);
  return ds->IsEmpty() ? String() : ds->FieldByName("CODIGOPESSOARELACIONADA")->AsString();
}

int TAgreement::TipoInscricaoPessoa(const String& codigo) {
  int c = 0;
  // Non-numeric text returns 0. The parsed int is written back with IntToStr, so only digits reach
  // the condition.
  if (!rtl::TryStrToInt(codigo, c)) return 0;
  return InteiroOuZero(
      data::nDMSQLDataSet::PegarValorCampo("PessoaFinanceiro", "TIPOINSCFEDERAL", "CodigoPessoaFin = " + rtl::IntToStr(c)));
}

namespace {

String ParteInscricao(const String& tipo, const String& numero) {
  // Needs both the type and the number: "CPF" and "123" give ", CPF: 123", and if either is empty
  // nothing is added.
  return !tipo.empty() && !numero.empty() ? ", " + tipo + ": " + numero : String();
}

}  // namespace

String TAgreement::ParagrafoPessoaFisica(const TPapelPessoa& p) {
  // Reads back the parameters PreencherPessoa wrote, so the role must be filled first.
  auto valor = [&](const String& nome) { return nome.empty() ? String() : Valor(nome); };
  String texto = valor(p.nome);
  // Each non-empty piece adds a comma. For name "Ana", nationality "brasileira", no profession,
  // marital status "Casado(a)", CPF 123, city "X" and state "SC", the result is "Ana, brasileira,
  // Casado(a), CPF: 123, residente e domiciliado(a) em X - SC".
  for (const String* parte : {&p.nacion, &p.prof, &p.estCivil}) {
    const String v = valor(*parte);
    if (!v.empty()) texto += ", " + v;
  }
  texto += ParteInscricao(valor(p.tipoInscricao), valor(p.inscricao));
  const String mun = valor(p.mun);
  if (!mun.empty()) texto += ", residente e domiciliado(a) em " + mun;
  const String uf = valor(p.uf);
  // The state is added even without a city, giving "Ana - SC".
  if (!uf.empty()) texto += " - " + uf;
  return texto;
}

String TAgreement::ParagrafoEmpresa(const TPapelPessoa& p) {
  // The name and inscription names are read without an empty check; PapelBasico and PapelCompleto
  // always set those three.
  return Valor(p.nome) + ParteInscricao(Valor(p.tipoInscricao), Valor(p.inscricao));
}

String TAgreement::ParagrafoEmpresaRepresentada(const String& codigoEmpresa, const TPapelPessoa& papel,
                                                const TPapelPessoa& papelRepresentante) {
  String texto = ParagrafoEmpresa(papel);
  // The representative is looked up in the person cache only and is not loaded here, so it must
  // already be cached. Otherwise PreencherPessoa empties the representative role before the
  // paragraph reads it.
  const String representante = BuscarPessoaRelacionada(codigoEmpresa, kRelacaoRepresentante);
  if (!representante.empty()) {
    PreencherPessoa(representante, papelRepresentante);
    texto += ", neste ato representada por " + ParagrafoPessoaFisica(papelRepresentante);
  }
  return texto;
}

// ------------------------------------------------------------ office

void TAgreement::PreencherEscritorio() {
  // The office code also serves as the office's person code, as the join in
  // PreencherEnderecoEscritorio shows.
  const String condicao = "CodigoPessoaFin = " + rtl::IntToStr(FCodigoEscrit);
  Definir("pNomeEmpresa", data::nDMSQLDataSet::PegarValorCampo("PessoaFinanceiro", "NOME", condicao).AsString());
  Definir("pInscricaoEmpresa",
          data::nDMSQLDataSet::PegarValorCampo("PessoaFinanceiro", "INSCFEDERAL", condicao).AsString());
  PreencherEnderecoEscritorio();
  Definir("pInsCreci", data::nDMSQLDataSet::PegarValorCampo("ESCRITORIO", "CRECI",
                                                             "CODIGOESCRIT = " + rtl::IntToStr(FCodigoEscrit))
                           .AsString());
}

void TAgreement::PreencherEnderecoEscritorio() {
  const bool locacao = FAcordo == TAcordo::Locacao;
  // Only the first row is read. The lease orders the default address first; the mandate query has
  // no ORDER BY.
  data::TDataSetPtr ds = data::ExecutarSQL(
      String("SELECT VE.ENDERECO1, PE.NRENDERECO, VE.COMPLEMENTO, PE.COMPLEMENTO AS COMPLEMENTOPESSOA, VE.NOMEBAIRRO,"
             " VE.NOMEMUNICIPIO, VE.SIGLAESTADO") +
          (locacao ? ", ES.NOMEESTADO" : "") +
          "\n FROM ESCRITORIO E JOIN PESSOAFINANCEIRO P ON P.CODIGOPESSOAFIN = E.CODIGOESCRIT"
          "\n LEFT JOIN PESSOAENDERECO PE ON PE.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN"
          "\n LEFT JOIN VENDERECO VE ON VE.CODIGOENDERECO = PE.CODIGOENDERECO" +
          (locacao ? "\n LEFT JOIN ESTADO ES ON ES.SIGLAESTADO = VE.SIGLAESTADO" : "") +
          "\n WHERE E.CODIGOESCRIT = :pCodigoEscrit" + (locacao ? "\n ORDER BY PE.PADRAO DESC" : ""),
      FCodigoEscrit);
  TLiberarSQL liberar(ds);
  auto t = [&](const char* nome) { return ds->FieldByName(nome)->AsString(); };
  // Example: "Rua A, nº 10 Sala 2 , bairro Centro em X/SC". The empty pieces still leave their
  // spaces in the text.
  Definir("pEnderecoEmpresa", t("ENDERECO1") + ", nº " + t("NRENDERECO") + " " + t("COMPLEMENTO") + " " +
                                  t("COMPLEMENTOPESSOA") + ", bairro " + t("NOMEBAIRRO") + " em " +
                                  t("NOMEMUNICIPIO") + "/" + t("SIGLAESTADO"));
  if (locacao) {
    Definir("pMunEmpresa", t("NOMEMUNICIPIO"));
    Definir("pUFEmpresa", t("SIGLAESTADO"));
    Definir("pNomeUFEmpresa", t("NOMEESTADO"));
  }
}

// ------------------------------------------------------------ property

void TAgreement::PreencherEnderecoImovel() {
  const bool locacao = FAcordo == TAcordo::Locacao;
  // Runs once per contract row, for the current row's property in this office.
  data::TDataSetPtr ds = data::ExecutarSQL(
      String("SELECT VE.ENDERECO1, I.NRENDERECO, VE.ENDERECO2, VE.COMPLEMENTO, I.COMPLEMENTO AS COMPLEMENTOIMOVEL") +
          (locacao ? ", VE.NOMEMUNICIPIO, VE.SIGLAESTADO" : "") +
          "\n FROM IMOVEL I LEFT JOIN VENDERECO VE ON VE.CODIGOENDERECO = I.CODIGOENDERECO"
          "\n WHERE I.CODIGOESCRIT = :pCodigoEscrit AND I.CODIGOIMOVEL = :pCodigoImovel",
      {FCodigoEscrit, Inteiro("CODIGOIMOVEL")});
  TLiberarSQL liberar(ds);
  auto t = [&](const char* nome) { return ds->FieldByName(nome)->AsString(); };
  String endereco = t("ENDERECO1") + ", nº " + t("NRENDERECO") + " " + t("COMPLEMENTO") + " " + t("COMPLEMENTOIMOVEL");
  if (locacao) {
    // An apartment names its building.
    const bool apartamento =
        FCDSTipoImovel->FindKey({Inteiro("CODIGOTPIMOVEL")}) &&
        FCDSTipoImovel->FieldByName("TIPOIMOVEL")->AsString() ==
            domain::THelperEnumStr::TTipoImovel(domain::TTipoImovel::Apartamento);
    if (apartamento && !Texto("CODIGOEMPREEND").empty()) {
      data::TnClientDataSet& emp = *FCDSEmpreendimento;
      if (!rtl::SameText(emp.GetIndexFieldNames(), "CODIGOEMPREEND")) emp.SetIndexFieldNames("CODIGOEMPREEND");
      // The building name comes from the building cache, so it is added only if CarregarCaches has
      // already loaded that building.
      if (emp.FindKey({Inteiro("CODIGOEMPREEND")})) endereco += ", " + emp.FieldByName("NOMEEMPRE")->AsString();
    }
  }
  // "bairro" follows the building name: "Rua A, nº 10  , Edifício Sol, bairro Centro".
  Definir("pEnderecoImovel", endereco + ", bairro " + t("ENDERECO2"));
  if (locacao) {
    Definir("pMunImovel", t("NOMEMUNICIPIO"));
    Definir("pUFImovel", t("SIGLAESTADO"));
  }
}

// ------------------------------------------------------------ contract

namespace {

// A contract parameter written from one column of the row.
struct TParametroColuna {
  // The parameter name the document reads.
  const char* parametro;
  // Must be upper case, as Coluna requires. A column the query does not select for this kind gives
  // an empty parameter.
  const char* coluna;
};

// The column's own text: dates dd/mm/yyyy, numbers unformatted.
constexpr TParametroColuna kTextos[] = {
    {"pCodigoContrato", "CODIGOCONTRATO"},
    {"pCodigoImovel", "CODIGOIMOVEL"},
    {"pCodigoContratoLocacao", "CODIGOCONTRATOLOCACAO"},
    {"pDtVencBonif", "DTVENCBONIF"},
    {"pDtVencimento", "DTVENCIMENTO"},
    {"pDtVencmulta", "DTVENCMULTA"},
    {"pDtContratoIni", "DTCONTRATOINI"},
    {"pDtContratoFim", "DTCONTRATOFIM"},
    {"pDtAssinatura", "DTASSINATURA"},
    {"pDtVigIni", "DTVIGINI"},
    {"pDtVigFim", "DTVIGFIM"},
    {"pDtProxReajust", "DTPROXREAJUST"},
    {"pReajust", "REAJUST"},
    {"pCodigoIndiceReajust", "CODIGOINDICEREAJUST"},
    {"pOutrasGarantia", "OUTRASGARANTIA"},
    {"pDtReajust", "DTREAJUST"},
    {"pAluGarantido", "ALUGARANTIDO"},
    {"pPerTaxAdmin", "PERTAXADMIN"},
    {"pDtRepasse", "DTREPASSE"},
    {"pRef", "REF"},
    {"pComplemento", "COMPLEMENTO"},
    {"pDtAngariacao", "DTANGARIACAO"},
    {"pDtCadastro", "DTCADASTRO"},
    {"pDtOpcaoInicio", "DTOPCAOINICIO"},
    {"pDtOpcaoDias", "DTOPCAODIAS"},
    {"pBaixado", "BAIXADO"},
    {"pDtOpcaoFim", "DTOPCAOFIM"},
    {"pQuantidadeProp", "QUANTIDADEPROP"},
    {"pDsTpImovel", "DSTPIMOVEL"},
    {"pLoterica", "LOTERICA"},
    {"pNomeLoterica", "NOMELOTERICA"},
    {"pCodigoEmpresaCfgBoleto", "CODIGOEMPRESACFGBOLETO"},
    {"pConfBoleto", "CONFBOLETO"},
    {"pNrApolice", "NRAPOLICE"},
    {"pVlrCapital", "VRLCAPITAL"},
    {"pMeses", "MESES"},
    {"pPrazo", "PRAZO"},
    {"pVlrPremio", "VLRPREMIO"},
    {"pDscGarantia", "DSGARANTIA"},
    {"pDtBaixa", "DTBAIXA"},
};

// Amounts in the "#,##0.00" form.
constexpr TParametroColuna kMoedas[] = {
    {"pPercMulta", "PERCMULTA"},
    {"pVlrMultaContratual", "VLRMULTACONTRATUAL"},
    {"pVlrCaucao", "VLRCAUCAO"},
    {"pVlrBonificacao", "VLRBONIFICACAO"},
    {"pValorReajust", "VALORREAJUST"},
    {"pVlrTaxAdmin", "VLRTAXADMIN"},
};

// Yes/no words.
constexpr TParametroColuna kSimNao[] = {
    {"pOpExclusividade", "OPCAO"},
    {"pEnviaCorrespInquilino", "ENVIACORRESPINQUILINO"},
    {"pIrrf", "IRRF"},
    {"pAtivo", "ATIVO"},
};

}  // namespace

// Rewrites every contract parameter from the current row on each pass. Columns the kind does not
// select read as empty or 0 through the null-tolerant readers.
void TAgreement::PreencherContrato() {
  const bool locacao = FAcordo == TAcordo::Locacao;
  auto texto = [&](const char* param, const char* coluna) { Definir(param, Texto(coluna)); };
  auto moeda = [&](const char* param, const char* coluna) {
    Definir(param, rtl::FormatCurr(kMoeda, Moeda(Coluna(coluna))));
  };
  for (const TParametroColuna& c : kTextos) texto(c.parametro, c.coluna);
  for (const TParametroColuna& c : kMoedas) moeda(c.parametro, c.coluna);
  // Passes the raw value, so a missing column reaches PegarSimNao as an unassigned Variant and
  // reads as 0.
  for (const TParametroColuna& c : kSimNao) Definir(c.parametro, PegarSimNao(ValorDe(Coluna(c.coluna))));

  Definir("pPeriodoReajust", domain::DescricaoPeriodicidade(Inteiro("PERIODOREAJUST")));

  const rtl::Currency aluguel = Moeda(Coluna("VLRALUGUEL"));
  const rtl::Currency bonificacao = Moeda(Coluna("VLRBONIFICACAO"));
  const rtl::Currency taxa = Moeda(Coluna("VLRTAXADMIN"));
  // The mandate prints the rent net of the bonus and the lease prints it gross. A rent of 1000
  // with a bonus of 100 prints 1,000.00 for the lease and 900.00 for the mandate.
  const rtl::Currency aluguelDocumento = locacao ? aluguel : aluguel - bonificacao;
  Definir("pVlrAluguel", rtl::FormatCurr(kMoeda, aluguelDocumento));
  Definir("pVlrAluguelExt", ReaisPorExtenso(aluguelDocumento));
  Definir("pTipolocacao", PegarTipoLocacao(Inteiro("TIPOLOCACAO")));
  Definir("pTipoGarantia", PegarTipoGarantia(Inteiro("TIPOGARANTIA")));
  // The lease writes the percentage in percent words; the mandate writes the bare number in words.
  Definir("pPerTaxAdminExt", locacao ? PercentualPorExtensoMinusculo(Numero(Coluna("PERTAXADMIN")))
                                     : NumeroPorExtenso(Numero(Coluna("PERTAXADMIN"))));
  Definir("pVlrTaxAdminExt", ReaisPorExtenso(taxa));
  // Both kinds subtract both amounts: a rent of 1000, a bonus of 100 and a fee of 80 leave 820.00
  // for the owner.
  const rtl::Currency liquido = aluguel - bonificacao - taxa;
  Definir("pVlrLiqProp", rtl::FormatCurr(kMoeda, liquido));
  Definir("pVlrLiqPropExt", ReaisPorExtenso(liquido));
  // Moves the type cache's cursor. An unknown code prints blank.
  Definir("pCodigoTpImovel", FCDSTipoImovel->FindKey({Inteiro("CODIGOTPIMOVEL")})
                                 ? FCDSTipoImovel->FieldByName("DSTPIMOVEL")->AsString()
                                 : String());
  Definir("pNegociacao", PegarNegociacao(Inteiro("NEGOCIACAO")));
  // Passes the raw value so that the lease can print a null as blank.
  Definir("pTipoConstrucao", PegarTipoConstrucao(ValorDe(Coluna("TIPOCONSTRUCAO")), FAcordo));
  Definir("pEstadodoImovel", PegarEstadoImovel(Inteiro("ESTADODOIMOVEL")));
  // A term with an open end (or no start) has no number of months: it prints
  // blank, never the months counted from the empty date.
  auto prazo = [&](const char* fim, const char* inicio) -> std::optional<int> {
    const data::TField* f = Coluna(fim);
    const data::TField* i = Coluna(inicio);
    if (!f || !i || f->IsNull() || i->IsNull()) return std::nullopt;
    // The end date goes first as AData1, and the start date second.
    return CalcularMeses(f->AsDateTime(), i->AsDateTime(), FAcordo);
  };
  // An empty optional prints as empty text rather than 0.
  auto numero = [](const std::optional<int>& n) { return n ? rtl::IntToStr(*n) : String(); };
  auto extenso = [](const std::optional<int>& n) { return n ? NumeroPorExtenso(*n) : String(); };
  const std::optional<int> prazoAditamento = prazo("DTVIGFIM", "DTVIGINI");
  const std::optional<int> prazoContrato = prazo("DTCONTRATOFIM", "DTCONTRATOINI");
  Definir("pPrazoAditamento", numero(prazoAditamento));
  Definir("pPrazoContrato", numero(prazoContrato));
  Definir("pPrazoContratoExt", extenso(prazoContrato));
  Definir("pCorrespInquilino", PegarCorrespInquilino(Inteiro("CORRESPINQUILINO")));
  Definir("pConfEndereco", PegarConfEndereco(Inteiro("CONFENDERECO")));
  Definir("pTipoCobranca", PegarTipoCobranca(Inteiro("TIPOCOBRANCA")));

  if (locacao) {
    // These are day numbers, not dates. A null day reads as 0 and is still written in words.
    Definir("pDtVencBonifExt", NumeroPorExtenso(Inteiro("DTVENCBONIF")));
    Definir("pDtVencimentoExt", NumeroPorExtenso(Inteiro("DTVENCIMENTO")));
    Definir("pDtVencmultaExt", NumeroPorExtenso(Inteiro("DTVENCMULTA")));
    // The leading space and the quoted "de" literals are part of the format. A null date is
    // formatted as the default date value.
    const String formatoExtenso = " d \"de\" mmmm \"de\" yyyy";
    Definir("pDtContratoIniExt", rtl::FormatDateTime(formatoExtenso, Data(Coluna("DTCONTRATOINI"))));
    Definir("pDtContratoFimExt", rtl::FormatDateTime(formatoExtenso, Data(Coluna("DTCONTRATOFIM"))));
    // The number of months comes from the periodicity code, so a quarterly code and its months
    // always agree in the document.
    const int mesesPeriodo = domain::MesesPeriodicidade(Inteiro("PERIODOREAJUST"));
    Definir("pPeriodoReajustMeses", rtl::IntToStr(mesesPeriodo));
    Definir("pPeriodoReajustMesesExt", NumeroPorExtenso(mesesPeriodo));
    Definir("pPercMultaExt", PercentualPorExtensoMinusculo(Numero(Coluna("PERCMULTA"))));
    // The index code enters the SQL through ValorParaSQL as an integer.
    Definir("pDscIndiceReajust",
            data::nDMSQLDataSet::PegarValorCampo(
                "INDICEREAJUST", "DSINDICEREAJUST",
                "CODIGOINDICEREAJUST = " + data::ValorParaSQL(ValorDe(Coluna("CODIGOINDICEREAJUST")), TFieldType::ftInteger))
                .AsString());
    Definir("pVlrBonificacaoExt", ReaisPorExtenso(bonificacao));
    Definir("pTipolocacao2", PegarTipoLocacaoPlural(Inteiro("TIPOLOCACAO")));
    // VLRVENDA, VLRCOMVENDA and PERCOMVENDA are selected only in the lease branch of the query.
    moeda("pVlrVenda", "VLRVENDA");
    moeda("pVlrComVenda", "VLRCOMVENDA");
    Definir("pVlrVendaExt", ReaisPorExtenso(Moeda(Coluna("VLRVENDA"))));
    Definir("pVlrComVendaExt", ReaisPorExtenso(Moeda(Coluna("VLRCOMVENDA"))));
    texto("pPerComVenda", "PERCOMVENDA");
    Definir("pPerComVendaExt", PercentualPorExtensoMinusculo(Numero(Coluna("PERCOMVENDA"))));
  } else {
    // LerParametros has already checked that this fee converts to words, so this call does not
    // throw partway through a run.
    Definir("pTaxaIntermediacaoExt",
            NumeroPorExtenso(FTaxaIntermediacao));
    Definir("pDtRepasseExt", NumeroPorExtenso(Inteiro("DTREPASSE")));
    texto("pRegMatricula", "REGMATRICULA");
    // Only the mandate writes the renewal term in words.
    Definir("pPrazoAditamentoExt", extenso(prazoAditamento));
  }

  // Runs after all of the row's own parameters are written.
  PreencherPartes();
  PreencherSeguradora();
}

void TAgreement::PreencherSeguradora() {
  // The insurer's code comes from the guarantee join, and the insurer must already be in the
  // person cache. A null code empties the role, and the lease role also carries the insurer's city
  // and state.
  PreencherPessoa(Texto("CODIGOSEGURADORA"),
                  FAcordo == TAcordo::Locacao ? PapelComCidade("Seguradora") : PapelBasico("Seguradora"));
}

}  // namespace reports
