// The schema against the tables the reports read:
// every table and column with its kind and key, the file running as it stands
// in isql-fb, and the behaviour the reports' statements depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "db_test_util.h"
#include "demo/demo.h"
#include "testdb.h"

namespace {

using dbtest::Count;
using dbtest::Rows;
using dbtest::Scalar;

// Column kinds the reports need: integer code, smallint flag/code/sign,
// money NUMERIC(18,2), percentage with two or four decimals, area with two,
// date, VARCHAR, CHAR, text memo, image.
enum class K { I, S, M, P2, P4, N2, D, V, C, T, B };

// One expected table: its name, its primary key in segment order, and every column it may hold,
// each with the kind that column must satisfy. The first test treats the column list as complete,
// so a column added to the schema must be added here as well, or it is reported as unexpected.
struct Table {
  // Upper-case name as the catalogue stores it once TRIM has removed the padding. It is the lookup
  // key into both the column map and the key map that the first test builds, so spelling and case
  // must match exactly.
  const char* name;
  // Primary-key columns in the order of their index segments. The test compares them as a vector
  // against segments sorted by position, so the right columns in another order still fail. An
  // empty list would only match a table that has no primary key at all.
  std::vector<const char*> key;
  // Pairs of column name and wanted kind. Their order here is free, because each name is looked up
  // in a map and gathered into a set. A name listed twice is simply checked twice.
  std::vector<std::pair<const char*, K>> columns;
};

// The tables the reports read; the key columns of IMOVELCOMODOS, IMOVELFOTO,
// CONTRATOGARANTIA, LCTOFIXO, PESSOATELEFONE and the two sale receivables
// are this schema's choice (no statement names them). Tables beyond these
// (other documents' own) are not checked here.
// clang-format off
const std::vector<Table> kReportTables = {
    {"AGENCIABANC", {"CODIGOAGENCIABANC"},
     {{"CODIGOAGENCIABANC", K::I}, {"CODIGOBANCO", K::I}, {"NRAGENCIA", K::V}, {"DGAGENCIA", K::V},
      {"NOMEAGENCIA", K::V}, {"CODIGOENDERECO", K::I}}},
    {"BAIRRO", {"CODIGOBAIRRO"},
     {{"CODIGOBAIRRO", K::I}, {"NOMEBAIRRO", K::V}}},
    {"BANCO", {"CODIGOBANCO"},
     {{"CODIGOBANCO", K::I}, {"NOMEBANCO", K::V}, {"LOGO", K::B}}},
    {"BOLETO", {"CODIGOESCRIT", "CODIGOBOLETO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOBOLETO", K::I}, {"CODIGOEMPRESACFGBOLETO", K::I}, {"CODIGOPESSOAFIN", K::I},
      {"CODIGOBANCOCOMDIGITO", K::V}, {"NOSSONUMERO", K::V}, {"NUMERODOCUMENTO", K::V}, {"NUMEROBANCARIO", K::V},
      {"ESPECIEDOCUMENTO", K::V}, {"AGENCIACODIGOCEDENTE", K::V}, {"CODIGODEBARRA", K::V}, {"LINHADIGITAVEL", K::V},
      {"DATADOCUMENTO", K::D}, {"DATAVENCIMENTO", K::D}, {"DATAMORAJUROS", K::D}, {"DATADESCONTO", K::D},
      {"DATAPROCESSAMENTO", K::D}, {"VALORDOCUMENTO", K::M}}},
    {"COMODOS", {"CODIGOCOMODOS"},
     {{"CODIGOCOMODOS", K::I}, {"DSCOMODOS", K::V}, {"TIPOSCOMODOS", K::S}}},
    {"CONTRATO", {"CODIGOESCRIT", "CODIGOCONTRATO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOCONTRATO", K::I}, {"CODIGOIMOVEL", K::I}, {"CODIGOPESSOAFIN", K::I},
      {"BAIXADO", K::S}, {"DTBAIXA", K::D}}},
    {"CONTRATOCONFIGURACAO", {"CODIGOESCRIT", "CODIGOCONTRATO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOCONTRATO", K::I}, {"DTVENCIMENTO", K::S}, {"DTVENCBONIF", K::S},
      {"DTVENCMULTA", K::S}, {"DTREPASSE", K::S}, {"ENDERECO", K::S}, {"CORRESPINQUILINO", K::S},
      {"ENVIACORRESPINQUILINO", K::S}, {"LOTERICA", K::I}, {"TIPOCOBRANCA", K::S}, {"IRRF", K::S},
      {"CODIGOEMPRESACFGBOLETO", K::I}}},
    {"CONTRATOFIADOR", {"CODIGOESCRIT", "CODIGOCONTRATO", "CODIGOPESSOAFIN"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOCONTRATO", K::I}, {"CODIGOPESSOAFIN", K::I}, {"ATIVO", K::S},
      {"DSGARANTIA", K::V}, {"DTBAIXA", K::D}}},
    {"CONTRATOGARANTIA", {"CODIGOESCRIT", "CODIGOCONTRATO", "SEQGARANTIA"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOCONTRATO", K::I}, {"SEQGARANTIA", K::I}, {"SEGURADORA", K::I},
      {"NRAPOLICE", K::V}, {"VRLCAPITAL", K::M}, {"MESES", K::I}, {"PRAZO", K::I}, {"VLRPREMIO", K::M}}},
    {"CONTRATOLOCACAO", {"CODIGOESCRIT", "CODIGOCONTRATO", "CODIGOCONTRATOLOCACAO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOCONTRATO", K::I}, {"CODIGOCONTRATOLOCACAO", K::I}, {"DTASSINATURA", K::D},
      {"DTCONTRATOINI", K::D}, {"DTCONTRATOFIM", K::D}, {"DTVIGINI", K::D}, {"DTVIGFIM", K::D}, {"DTREAJUST", K::D},
      {"DTPROXREAJUST", K::D}, {"PERIODOREAJUST", K::S}, {"REAJUST", K::P2}, {"VALORREAJUST", K::M},
      {"CODIGOINDICEREAJUST", K::I}, {"VLRALUGUEL", K::M}, {"VLRBONIFICACAO", K::M}, {"VLRCAUCAO", K::M},
      {"VLRMULTACONTRATUAL", K::M}, {"VLRTAXADMIN", K::M}, {"PERCMULTA", K::P2}, {"PERTAXADMIN", K::P2},
      {"ALUGARANTIDO", K::S}, {"TIPOLOCACAO", K::S}, {"TIPOGARANTIA", K::S}, {"OUTRASGARANTIA", K::V}}},
    {"CONTRATOPESSOAINQUILINO", {"CODIGOESCRIT", "CODIGOCONTRATO", "CODIGOPESSOAFIN"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOCONTRATO", K::I}, {"CODIGOPESSOAFIN", K::I}}},
    {"DORALCHEQUE", {"CODIGOESCRIT", "CODIGOCHEQUE"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOCHEQUE", K::I}, {"NUMEROCHEQUE", K::I}, {"CODIGOBANCO", K::I}, {"VALOR", K::M},
      {"NOMINAL", K::V}, {"DATAEMISSAO", K::D}, {"SITUACAO", K::S}}},
    {"DORALCONTARECEBER", {"CODIGOESCRIT", "CODIGORECEBER"},
     {{"CODIGOESCRIT", K::I}, {"CODIGORECEBER", K::I}, {"CODIGORECEBERCAB", K::I}, {"CODIGOBOLETO", K::I},
      {"DOCUMENTOREC", K::V}, {"PARCELAREC", K::V}, {"DATALANCAMENTOREC", K::D}, {"DATAVENCIMENTOREC", K::D},
      {"VALORREC", K::M}}},
    {"DORALCONTARECEBERCAB", {"CODIGOESCRIT", "CODIGORECEBERCAB"},
     {{"CODIGOESCRIT", K::I}, {"CODIGORECEBERCAB", K::I}, {"NUMERONF", K::V}, {"HISTORICOCAIXACAB", K::V}}},
    {"EMPREENDIMENTO", {"CODIGOESCRIT", "CODIGOEMPREEND"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOEMPREEND", K::I}, {"NOMEEMPRE", K::V}, {"TIPOEMPREENDIMENTO", K::S},
      {"SINDICO", K::I}, {"VLRCONDOMINIO", K::M}, {"CODIGOENDERECO", K::I}, {"NENDERECO", K::V}}},
    {"EMPREENDIMENTOESTRUTURA", {"CODIGOESCRIT", "CODIGOEMPREEND", "CODIGOIMOVEL"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOEMPREEND", K::I}, {"CODIGOIMOVEL", K::I}, {"DESCRESTRUTURA", K::V}}},
    {"EMPRESACFGBOLETO", {"CODIGOESCRIT", "CODIGOEMPRESACFGBOLETO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOEMPRESACFGBOLETO", K::I}, {"CODIGOCONTABANC", K::I}, {"CODIGOCEDENTE", K::V},
      {"DIGITOCODIGOCEDENTE", K::V}, {"CARTEIRA", K::V}, {"VARIACAOCARTEIRA", K::V}, {"LOCALDEPAGAMENTO", K::V},
      {"INSTRUCOES", K::T}, {"INSTRUCOESBONIFLOC", K::T}, {"TIPOMULTA", K::S}, {"TIPOJURO", K::S},
      {"TAXAMULTA", K::P2}, {"TAXAJURO", K::P2}, {"DIASPROTESTAR", K::I}, {"ACEITE", K::S},
      {"DETALHAREVENTOSBOLETOREMESSA", K::S}}},
    {"EMPRESACFGBOLETOEVENTO", {"CODIGOESCRIT", "CODIGOEMPRESACFGBOLETO", "CODIGOEVENTO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOEMPRESACFGBOLETO", K::I}, {"CODIGOEVENTO", K::I}}},
    {"EMPRESACONFIGURACAO", {"CODIGOESCRIT"},
     {{"CODIGOESCRIT", K::I}, {"TAXAMULTAPADRAO", K::P2}, {"TAXAJUROPADRAO", K::P2}, {"CODIGOEVENTOADMIN", K::I},
      {"CODIGOEVENTOPROP", K::I}, {"CODIGOEVENTOBONIF", K::I}, {"CODIGOEVENTOIRRF", K::I}, {"CODIGOEVENTOINQ", K::I},
      {"CODIGOEVENTOALUGPROP", K::I}}},
    {"ENDERECO", {"CODIGOENDERECO"},
     {{"CODIGOENDERECO", K::I}, {"CODIGOTIPOLOGRADORO", K::I}, {"CODIGOLOGRADORO", K::I}, {"CODIGOBAIRRO", K::I},
      {"CODIGOMUNICIPIO", K::I}, {"CEP", K::V}, {"COMPLEMENTO", K::V}}},
    {"ESCRITORIO", {"CODIGOESCRIT"},
     {{"CODIGOESCRIT", K::I}, {"LOGO", K::B}, {"CRECI", K::V}, {"CODIGORESPPESSOAJURRFB", K::I}}},
    {"ESTADO", {"SIGLAESTADO"},
     {{"SIGLAESTADO", K::C}, {"NOMEESTADO", K::V}}},
    {"EVENTO", {"CODIGOEVENTO"},
     {{"CODIGOEVENTO", K::I}, {"DSEVENTO", K::V}, {"INQUILINO", K::S}, {"PROPRIETARIO", K::S},
      {"TIPOCLASSIFICACAO", K::S}, {"CLASSIFICACAO", K::V}}},
    {"IMOVEL", {"CODIGOESCRIT", "CODIGOIMOVEL"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOIMOVEL", K::I}, {"CODIGOEMPREEND", K::I}, {"CODIGOTPIMOVEL", K::I},
      {"CODIGOENDERECO", K::I}, {"NRENDERECO", K::V}, {"COMPLEMENTO", K::V}, {"REF", K::V}, {"TIPOCONSTRUCAO", K::S},
      {"ESTADODOIMOVEL", K::S}, {"NEGOCIACAO", K::S}, {"DTANGARIACAO", K::D}, {"OPCAO", K::S}, {"DTCADASTRO", K::D},
      {"DTOPCAOINICIO", K::D}, {"DTOPCAODIAS", K::I}, {"DTOPCAOFIM", K::D}, {"BAIXADO", K::S}}},
    {"IMOVELAREA", {"CODIGOESCRIT", "CODIGOIMOVEL"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOIMOVEL", K::I}, {"TOTALMCONSTRUIDO", K::N2}, {"TOTALMQUADRADO", K::N2},
      {"TOTALMUTIL", K::N2}}},
    {"IMOVELCOMODOS", {"CODIGOESCRIT", "CODIGOIMOVEL", "SEQCOMODO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOIMOVEL", K::I}, {"SEQCOMODO", K::I}, {"CODIGOCOMODOS", K::I}}},
    {"IMOVELDOC", {"CODIGOESCRIT", "CODIGOIMOVEL"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOIMOVEL", K::I}, {"IPTUQUADRA", K::V}, {"IPTULOTE", K::V}, {"IPTUCODIGO", K::V},
      {"REGMATRICULA", K::V}}},
    {"IMOVELFOTO", {"CODIGOESCRIT", "CODIGOIMOVEL", "SEQFOTO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOIMOVEL", K::I}, {"SEQFOTO", K::I}, {"FOTOPEQUENA", K::B}}},
    {"IMOVELINFRAESTRU", {"CODIGOESCRIT", "CODIGOIMOVEL", "CODIGOTPINFRAEST"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOIMOVEL", K::I}, {"CODIGOTPINFRAEST", K::I}, {"QUANTIDADE", K::I}}},
    {"IMOVELPESSOA", {"CODIGOESCRIT", "CODIGOIMOVEL", "CODIGOPESSOAFIN"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOIMOVEL", K::I}, {"CODIGOPESSOAFIN", K::I}, {"TIPOVINCULO", K::S},
      {"RESPONSAVEL", K::S}, {"BAIXA", K::S}, {"DTBAIXA", K::D}, {"PORCENTAGEM", K::P4}, {"TIPOREPASSE", K::S},
      {"ENVIACORRESPODENCIA", K::S}, {"CORRESPPROPRIETARIO", K::S}}},
    {"IMOVELPESSOAREPASSE", {"CODIGOESCRIT", "CODIGOIMOVEL", "CODIGOPESSOAFIN", "CODIGOCONTABANC"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOIMOVEL", K::I}, {"CODIGOPESSOAFIN", K::I}, {"CODIGOCONTABANC", K::I},
      {"PORCENTAGEM", K::P4}}},
    {"IMOVELVALORES", {"CODIGOESCRIT", "CODIGOIMOVEL"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOIMOVEL", K::I}, {"VLRLOCACAO", K::M}, {"VLRVENDA", K::M},
      {"PERCOMVENDA", K::P2}, {"VLRCOMVENDA", K::M}}},
    {"INDICEREAJUST", {"CODIGOINDICEREAJUST"},
     {{"CODIGOINDICEREAJUST", K::I}, {"DSINDICEREAJUST", K::V}}},
    {"LCTOFIXO", {"CODIGOESCRIT", "CODIGOLCTOFIXO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOLCTOFIXO", K::I}, {"CODIGOIMOVEL", K::I}, {"CODIGOEVENTO", K::I},
      {"DTREFERENCIA", K::D}, {"VLREVENTO", K::M}, {"OBS", K::V}}},
    {"LCTOPROGRAMADO", {"CODIGOESCRIT", "CODIGOIMOVEL", "SEQ"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOIMOVEL", K::I}, {"SEQ", K::I}, {"LCTOINQUILINO", K::S}, {"EVINQUILINO", K::I},
      {"EVPROPRIETARIO", K::I}, {"EVREPASSE", K::I}, {"EVIMOVELVAGO", K::I}, {"EVDIFERENCA", K::I},
      {"CALCPORP", K::S}, {"LCTOVAGO", K::S}, {"DTINICIO", K::D}, {"DTFIM", K::D}, {"DTLANCAMENTO", K::D},
      {"VLREVENTO", K::M}, {"PERIODICIDADE", K::S}, {"OBS", K::V}}},
    {"LOGRADORO", {"CODIGOLOGRADORO"},
     {{"CODIGOLOGRADORO", K::I}, {"NOMELOGRADORO", K::V}}},
    {"MUNICIPIO", {"CODIGOMUNICIPIO"},
     {{"CODIGOMUNICIPIO", K::I}, {"NOMEMUNIC", K::V}, {"SIGLAESTADO", K::C}}},
    {"NACIONALIDADE", {"CODIGONACIONALIDADE"},
     {{"CODIGONACIONALIDADE", K::I}, {"DSNACIONALIDADE", K::V}}},
    {"PESSOACONTABANC", {"CODIGOPESSOAFIN", "CODIGOCONTABANC"},
     {{"CODIGOPESSOAFIN", K::I}, {"CODIGOCONTABANC", K::I}, {"CODIGOAGENCIABANC", K::I}, {"NRCONTABANC", K::V},
      {"DGCONTABANC", K::V}, {"DSCONTABANC", K::V}, {"PADRAO", K::S}, {"CODIGOPESSOATITULAR", K::I}}},
    {"PESSOACONTATO", {"CODIGOPESSOACONTATO"},
     {{"CODIGOPESSOACONTATO", K::I}, {"CODIGOPESSOAFIN", K::I}, {"TIPOCONTATO", K::S}, {"VALOR", K::V}}},
    {"PESSOAENDERECO", {"CODIGOPESSOAFIN", "CODIGOENDERECO"},
     {{"CODIGOPESSOAFIN", K::I}, {"CODIGOENDERECO", K::I}, {"NRENDERECO", K::V}, {"COMPLEMENTO", K::V},
      {"PADRAO", K::S}, {"CORRESPODENCIA", K::S}}},
    {"PESSOAFINANCEIRO", {"CODIGOPESSOAFIN"},
     {{"CODIGOPESSOAFIN", K::I}, {"NOME", K::V}, {"TIPOINSCFEDERAL", K::S}, {"INSCFEDERAL", K::V}}},
    {"PESSOAFISICA", {"CODIGOPESSOAFIN"},
     {{"CODIGOPESSOAFIN", K::I}, {"ESTADOCIVIL", K::S}, {"CODIGONACIONALIDADE", K::I}, {"CODIGOPROFISSAO", K::I}}},
    {"PESSOALOTERICA", {"CODIGOPESSOAFIN"},
     {{"CODIGOPESSOAFIN", K::I}}},
    {"PESSOARELACAO", {"CODIGOPESSOAFIN", "CODIGOPESSOARELACIONADA", "TIPORELACIONAMENTO"},
     {{"CODIGOPESSOAFIN", K::I}, {"CODIGOPESSOARELACIONADA", K::I}, {"TIPORELACIONAMENTO", K::S}}},
    {"PESSOATELEFONE", {"CODIGOPESSOAFIN", "SEQTELEFONE"},
     {{"CODIGOPESSOAFIN", K::I}, {"SEQTELEFONE", K::I}, {"DDD", K::V}, {"TELEFONE", K::V}}},
    {"PROFISSAO", {"CODIGOPROFISSAO"},
     {{"CODIGOPROFISSAO", K::I}, {"DSPROFISSAO", K::V}}},
    {"RECIBO", {"CODIGOESCRIT", "CODIGORECIBO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGORECIBO", K::I}, {"CODIGOIMOVEL", K::I}, {"CODIGOCONTRATO", K::I},
      {"CODIGOCONTRATOLOCACAO", K::I}, {"CODIGOBOLETO", K::I}, {"DTREFERENCIA", K::D}, {"DTVENCIMENTO", K::D},
      {"DTVENCBONIF", K::D}, {"DTVENCMULT", K::D}, {"DTREPASSE", K::D}, {"RESCISAO", K::S}, {"VLRALUGUEL", K::M},
      {"VLRBONIFICADO", K::M}, {"VLRMULTA", K::M}, {"VLREPASSE", K::M}}},
    {"RECIBOEVENTO", {"CODIGOESCRIT", "CODIGORECIBO", "SEQ"},
     {{"CODIGOESCRIT", K::I}, {"CODIGORECIBO", K::I}, {"SEQ", K::I}, {"CODIGOEVENTO", K::I},
      {"CODIGOPESSOAFIN", K::I}, {"TIPOPESSOA", K::S}, {"OPERACAO", K::S}, {"VLRLANC", K::M}, {"OBSERVACAO", K::V}}},
    {"RECIBOTITULOS", {"CODIGOESCRIT", "CODIGORECIBO", "CODIGOTITULO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGORECIBO", K::I}, {"CODIGOTITULO", K::I}, {"CODIGOIMOVEL", K::I},
      {"CODIGOPESSOAFIN", K::I}, {"TIPOPESSOA", K::S}}},
    {"REMDETTITULOS", {"CODIGOESCRIT", "CODIGOCONTABANC", "CODIGOREMESSA", "SEQREMESSADETALHE", "CODIGOTITULO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOCONTABANC", K::I}, {"CODIGOREMESSA", K::I}, {"SEQREMESSADETALHE", K::I},
      {"CODIGOTITULO", K::I}, {"PERCENTUAL", K::P2}, {"OBSERVACAO", K::V}}},
    {"REMESSADET", {"CODIGOESCRIT", "CODIGOCONTABANC", "CODIGOREMESSA", "SEQREMESSADETALHE"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOCONTABANC", K::I}, {"CODIGOREMESSA", K::I}, {"SEQREMESSADETALHE", K::I},
      {"TIPOREPASSE", K::S}}},
    {"TIPOLOGRADORO", {"CODIGOTIPOLOGRADORO"},
     {{"CODIGOTIPOLOGRADORO", K::I}, {"DSTIPOLOGRADORO", K::V}}},
    {"TITULOS", {"CODIGOESCRIT", "CODIGOTITULO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOTITULO", K::I}, {"CODIGOPESSOAFIN", K::I}, {"OPERACAO", K::S}, {"VLR", K::M},
      {"DTVENCTO", K::D}, {"SITUACAO", K::S}}},
    {"TITULOSBAIXA", {"CODIGOESCRIT", "CODIGOTITULO", "CODIGOTITULOBAIXA"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOTITULO", K::I}, {"CODIGOTITULOBAIXA", K::I}, {"DTPAGAMENTO", K::D},
      {"VLRNOMINAL", K::M}, {"VLRPAGO", K::M}, {"VLRMULTA", K::M}, {"VLRJUROS", K::M}, {"VLRDESCONTO", K::M},
      {"VLRBONIFICADO", K::M}, {"VLRTARIFAS", K::M}, {"OBSERVACAO", K::V}}},
    {"TITULOSCARTEIRA", {"CODIGOESCRIT", "CODIGOTITULO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOTITULO", K::I}, {"OBSERVACAO", K::V}}},
    {"TITULOSCHEQUE", {"CODIGOESCRIT", "CODIGOTITULO", "CODIGOCHEQUE"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOTITULO", K::I}, {"CODIGOCHEQUE", K::I}}},
    {"TPIMOVEL", {"CODIGOTPIMOVEL"},
     {{"CODIGOTPIMOVEL", K::I}, {"DSTPIMOVEL", K::V}, {"TIPOIMOVEL", K::S}}},
    {"TPINFRAESTRU", {"CODIGOTPINFRAEST"},
     {{"CODIGOTPINFRAEST", K::I}, {"DSINFRAESTRU", K::V}}},
    {"VENDACOMISSAORECEBER", {"CODIGOESCRIT", "CODIGOVENDA", "SEQCOMISSAO"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOVENDA", K::I}, {"SEQCOMISSAO", K::I}, {"CODIGOBOLETO", K::I},
      {"SITUACAODOC", K::S}, {"VALOR", K::M}}},
    {"VENDAIMOVEL", {"CODIGOESCRIT", "CODIGOVENDA", "CODIGOIMOVEL"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOVENDA", K::I}, {"CODIGOIMOVEL", K::I}}},
    {"VENDAPARCELARECEBER", {"CODIGOESCRIT", "CODIGOVENDA", "SEQPARCELA"},
     {{"CODIGOESCRIT", K::I}, {"CODIGOVENDA", K::I}, {"SEQPARCELA", K::I}, {"CODIGOBOLETO", K::I},
      {"SITUACAO", K::S}, {"VALOR", K::M}}},
};
// clang-format on

K KindOf(const std::vector<std::string>& c) {
  // TYPE, SUBTYPE, PRECISION, SCALE
  int type = std::stoi(c[0]), sub = std::stoi(c[1]), precision = std::stoi(c[2]), scale = std::stoi(c[3]);
  // Maps one catalogue row to a kind. The row holds the type code, sub-type, precision and scale
  // as decimal text, and the query has already turned each NULL into 0. Scales arrive as negative
  // counts of decimals. For example, type 16 with precision 18 and scale -2 becomes K::M, while
  // type 8 with precision 9 and scale -2 becomes K::P2.
  switch (type) {
    // A small integer with no scale is a flag, code or sign (K::S). Any nonzero scale returns
    // K::P2 without looking at the scale's value.
    case 7:
      return scale == 0 ? K::S : K::P2;
    // Date, variable text and fixed text each map to a single kind whatever their length. A
    // VARCHAR(10) and a VARCHAR(200) both satisfy K::V, so the check never compares lengths or
    // character sets.
    case 12:
      return K::D;
    case 37:
      return K::V;
    // Fixed-length text. In the table list, only the two SIGLAESTADO columns want K::C. The
    // address-view test trims the state it reads before comparing it.
    case 14:
      return K::C;
    // Sub-type 1 is a text memo (K::T). Every other sub-type counts as an image (K::B). Because
    // the query turns a NULL sub-type into 0, a blob with no sub-type also lands on K::B.
    case 261:
      return sub == 1 ? K::T : K::B;
    // The two integer storage codes share their scale handling: the scale alone separates whole
    // numbers, two-decimal values and four-decimal values.
    case 8:
    case 16:
      // With no scale, code 8 is an integer code (K::I). Code 16 with no scale is returned as
      // K::N2, which satisfies only a wanted K::P2 or K::N2.
      if (scale == 0) return type == 8 ? K::I : K::N2;
      // Four decimals give K::P4 whatever the precision, as for IMOVELPESSOA.PORCENTAGEM holding
      // 33.3333. K::P4 is matched only by K::P4, so a two-decimal column where four are wanted
      // fails.
      if (scale == -4) return K::P4;
      // Two decimals with precision 18 are money (K::M). Any other precision with two decimals,
      // such as NUMERIC(5,2), is returned as K::P2. That is why a wanted K::M demands exactly
      // NUMERIC(18,2).
      if (scale == -2) return precision == 18 ? K::M : K::P2;
      // Any other scale under these codes, such as -3, leaves the switch and falls to the unknown
      // result below.
      break;
  }
  // Any type code or scale not handled above returns a value outside the enum. No wanted kind
  // equals it, so Satisfies fails, and KindName prints it as "?".
  return K(-1);
}

// Kinds that satisfy a wanted kind: a percentage or an area shown with
// two decimals may be any NUMERIC with scale 2.
bool Satisfies(K actual, K wanted) {
  // An exact match always passes, including K::M against K::M and K::P4 against K::P4.
  if (actual == wanted) return true;
  // This is the only widening. A wanted K::P2 or K::N2 is met by K::P2, K::M or K::N2, because all
  // of them carry two decimals. So a NUMERIC(18,2) column passes where a percentage or area is
  // wanted. The reverse does not hold: a wanted K::M still needs precision 18.
  if ((wanted == K::P2 || wanted == K::N2) && (actual == K::P2 || actual == K::M || actual == K::N2)) return true;
  // Every other pair fails. This includes integer against small integer, VARCHAR against CHAR,
  // text blob against binary blob, and the unknown kind against anything.
  return false;
}

// Readable label for a kind, used only in failure messages. For example, a message might read
// "VLRALUGUEL is NUMERIC(n,2), wanted NUMERIC(18,2)".
const char* KindName(K k) {
  // Names follow the enum's declaration order one for one. Adding a kind to K means inserting its
  // label at the same position and raising the bound below. K::P2 and K::N2 print the same label.
  static const char* names[] = {"INTEGER", "SMALLINT", "NUMERIC(18,2)", "NUMERIC(n,2)", "NUMERIC(n,4)", "NUMERIC(n,2)",
                                "DATE",    "VARCHAR",  "CHAR",          "BLOB TEXT",    "BLOB BINARY"};
  // The bound 11 equals the number of labels. The unknown kind from KindOf converts to -1 and so
  // prints "?" instead of reading outside the array.
  int i = int(k);
  return i >= 0 && i < 11 ? names[i] : "?";
}

// Reads the live catalogue of a schema-only test database and holds it against kReportTables. Each
// listed table must exist, each listed column must exist with a satisfying kind, no other column
// may appear, and the primary key must match column for column and in order.
TEST(Schema, HoldsEveryReportTableWithItsColumnsKindsAndKey) {
  // Created without fixture statements, so only the schema's own objects are inspected.
  TestDatabase db;
  data::TSession s(db.Path());
  // Maps table to column to four strings, in the order type, sub-type, precision, scale. KindOf
  // reads them by index in exactly that order.
  std::map<std::string, std::map<std::string, std::vector<std::string>>> actual;
  // System relations and views are left out, because a view has a non-NULL RDB$VIEW_BLR. TRIM
  // strips the padding the catalogue keeps on names. COALESCE turns missing sub-types, precisions
  // and scales into 0, so std::stoi never meets empty text.
  for (auto& r : Rows(s,
                      "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                      "COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(F.RDB$FIELD_PRECISION, 0), "
                      "COALESCE(F.RDB$FIELD_SCALE, 0) FROM RDB$RELATION_FIELDS RF "
                      "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                      "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                      "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"))
    actual[r[0]][r[1]] = {r[2], r[3], r[4], r[5]};
  // Maps each table to its primary-key column names in segment order.
  std::map<std::string, std::vector<std::string>> keys;
  // Only PRIMARY KEY constraints are read; unique and foreign keys are ignored. The ORDER BY sorts
  // on table and then segment position, so each push_back appends the next key column in order.
  for (auto& r : Rows(s,
                      "SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(SG.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                      "JOIN RDB$INDEX_SEGMENTS SG ON SG.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                      "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY 1, SG.RDB$FIELD_POSITION"))
    keys[r[0]].push_back(r[1]);

  // Tables are checked in the order of kReportTables, which is alphabetical.
  for (const Table& t : kReportTables) {
    // Adds the table's name to every failure raised inside this iteration, so messages such as
    // "missing column" say which table they belong to.
    SCOPED_TRACE(t.name);
    auto it = actual.find(t.name);
    // A missing table stops the whole test at that point, since ASSERT returns from the test body.
    // Tables later in the list are not checked in that run.
    ASSERT_NE(it, actual.end()) << "missing table";
    std::set<std::string> expectedNames;
    // Collects every wanted name while checking it, so the loop below can flag columns the list
    // does not mention.
    for (const auto& [column, kind] : t.columns) {
      expectedNames.insert(column);
      auto c = it->second.find(column);
      // A missing column is recorded and skipped. The remaining columns and the key of the same
      // table are still checked.
      if (c == it->second.end()) {
        ADD_FAILURE() << "missing column " << column;
        continue;
      }
      // Converts the catalogue strings for this column into a kind.
      K k = KindOf(c->second);
      // On a mismatch, both the actual and the wanted kind are printed as labels.
      EXPECT_TRUE(Satisfies(k, kind)) << column << " is " << KindName(k) << ", wanted " << KindName(kind);
    }
    // No column beyond these: an extra one can make an unqualified
    // name ambiguous in the reports' statements.
    for (const auto& [column, type] : it->second)
      EXPECT_TRUE(expectedNames.count(column)) << "unexpected column " << column;
    // Copies the C-string key into std::string so it compares element by element with the
    // catalogue's vector.
    std::vector<std::string> key(t.key.begin(), t.key.end());
    // operator[] inserts an empty vector for a table with no primary key. In that case the
    // comparison fails with an empty left side instead of throwing.
    EXPECT_EQ(keys[t.name], key);
  }
}

// The header's "Schema additions" list names every table and index beyond
// the reports' tables, and each column it names exists: a user who loads an
// existing rental database adds what the list says.
TEST(Schema, ListsItsAdditionsInTheHeader) {
  // RR_SOURCE_DIR is a macro supplied at build time. If the file cannot be opened, the text stays
  // empty and the assertion on the marker fails.
  std::ifstream in(std::string(RR_SOURCE_DIR) + "/db/schema.sql");
  // Reads the whole file through stream-buffer iterators. The extra parentheses around the first
  // argument keep the line from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Finds the first occurrence of the marker. Everything checked below comes from the text that
  // follows it.
  const size_t inicio = text.find("Schema additions:");
  ASSERT_NE(inicio, std::string::npos);
  const std::string cabecalho = text.substr(inicio, text.find("*/", inicio) - inicio);
  std::set<std::string> listados;
  // An entry is a line starting with " * - " followed by a name and then " (". For example, "\n *
  // - X.Y (" captures "X.Y". A name with lower-case letters, or with no " (" after it, is not
  // picked up, and the test does not report that.
  const std::regex entrada(R"(\n \* - ([A-Z0-9_.]+) \()");
  // Group 1 is the name alone. Repeated entries collapse into one in the set.
  for (std::sregex_iterator it(cabecalho.begin(), cabecalho.end(), entrada), fim; it != fim; ++it)
    listados.insert((*it)[1]);

  // A new database built from the schema, so the tables and indexes counted are exactly the ones
  // the file creates.
  TestDatabase db;
  data::TSession s(db.Path());
  std::set<std::string> daqui;
  // Tables already described by kReportTables do not need to appear in the list.
  for (const Table& t : kReportTables) daqui.insert(t.name);
  // Same filter as the first test: user tables only, with system relations and views left out.
  for (auto& r : Rows(s,
                      "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"))
    if (!daqui.count(r[0])) {
      // Every other table the schema creates must be named in the header, or the test reports it
      // by name.
      EXPECT_TRUE(listados.count(r[0])) << "table " << r[0] << " is not listed";
    }
  // Indexes of keys and foreign keys come with their constraints.
  for (auto& r : Rows(s,
                      "SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
                      "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C "
                      "WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"))
    EXPECT_TRUE(listados.count(r[0])) << "index " << r[0] << " is not listed";
  // Entries with a dot name a column as TABLE.COLUMN, and each must match exactly one catalogue
  // row. The pasted names come only from the regex's character set, which contains no quote, so
  // the literals stay well formed.
  for (const std::string& nome : listados) {
    const size_t ponto = nome.find('.');
    // Entries without a dot name tables or indexes. Those were checked above, so they are skipped
    // here.
    if (ponto == std::string::npos) continue;
    // The table part is cut at the first dot and the column part is the rest. A count of 0 means
    // the listed column does not exist. TRIM on the catalogue side matches padded stored names.
    EXPECT_EQ(Count(s, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$RELATION_NAME) = '" +
                           nome.substr(0, ponto) + "' AND TRIM(RDB$FIELD_NAME) = '" + nome.substr(ponto + 1) + "'"),
              1)
        << nome;
  }
}

// The file runs unchanged in isql-fb against a new empty database.
TEST(Schema, RunsAsItStandsInIsql) {
  // std::system runs the shell's "command -v". A nonzero result means isql-fb is not on the PATH,
  // and the test is skipped rather than failed.
  if (std::system("command -v isql-fb > /dev/null 2>&1") != 0) GTEST_SKIP() << "isql-fb not installed";
  // The scratch path is used as the database file that isql creates. The script and the log share
  // that path with suffixes added.
  dbtest::ScratchFile db("isql");
  const std::string script = db.Path() + ".sql", log = db.Path() + ".log";
  {
    // The block closes the stream before isql runs, so the script is fully flushed to disk when
    // isql reads it.
    std::ofstream out(script);
    // The script creates the database as SYSDBA with UTF8 as the default character set, then
    // includes the schema file unchanged. It commits, then prints the count of user relations,
    // which the last check looks for. That count includes views, since there is no RDB$VIEW_BLR
    // filter.
    out << "CREATE DATABASE '" << db.Path() << "' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n"
        << "INPUT '" << RR_SOURCE_DIR << "/db/schema.sql';\n"
        << "COMMIT;\n"
        << "SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0;\n";
  }
  // -q suppresses the banner, and -b makes isql stop at the first failing statement. Both output
  // streams go to the log so any error text can be shown. Paths are wrapped in single quotes for
  // the shell.
  int rc = std::system(("isql-fb -q -b -i '" + script + "' > '" + log + "' 2>&1").c_str());
  std::ifstream in(log);
  // Reads the whole log at once, as the schema file was read.
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The script and log are deleted before any expectation is checked, so nothing is left behind
  // whether the test passes or fails.
  std::filesystem::remove(script);
  std::filesystem::remove(log);
  // On failure, the whole isql log is printed after the message.
  EXPECT_EQ(rc, 0) << output;
  // Also fails if isql's error text appears anywhere in the log, whatever the exit status.
  EXPECT_EQ(output.find("Statement failed"), std::string::npos) << output;
  // The same objects as the program's own run of the file.
  TestDatabase mine;
  // The program's own build of the same schema, used as the reference count.
  data::TSession s(mine.Path());
  // Counted with the same filter as the script's last statement, so views are included on both
  // sides.
  std::string tables =
      std::to_string(Count(s, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
  // The count must appear in isql's output as a number bounded by whitespace. For example, a count
  // of 70 is matched by "\s70\s", and a count of 7 would not match inside " 70".
  EXPECT_TRUE(std::regex_search(output, std::regex("\\s" + tables + "\\s"))) << output;
}

// ------------------------------------------------------------ behaviour the statements rely on

rtl::Variant D(int y, int m, int d) { return rtl::Variant(rtl::EncodeDate(y, m, d)); }

// A base every fixture here needs: the office (a person) and one property.
const char* const kOffice =
    "INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL) VALUES (1, 'Imobiliária', 2, "
    "'1');"
    "INSERT INTO ESCRITORIO (CODIGOESCRIT) VALUES (1);"
    "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 10);"
    "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 7);";

// The names mix accents, cedillas and case, so a binary sort and the pt-BR collator would order
// them differently.
TEST(SchemaBehaviour, TextSortsLikeTheWorkTables) {
  // Names and descriptions come back from ORDER BY in the order the work
  // tables (pt-BR collator) give them, also through an expression.
  const std::vector<std::string> names = {
      "Zeca", "álvaro", "Álvaro",  "Alvaro", "alvaro", "Ana",    "Ângela",    "Andréa", "Érica", "Eduardo", "Caio",
      "Çaio", "Ícaro",  "Isabela", "Otávio", "Óscar",  "Úrsula", "Ubirajara", "zé",     "João",  "joão",    "Joana"};
  // Inserts one row per name, with codes 1 to 22 in list order. None of the names contains an
  // apostrophe, so each pastes into its literal unchanged.
  std::string fixture;
  for (size_t i = 0; i < names.size(); ++i)
    fixture += "INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (" + std::to_string(i + 1) + ", '" +
               names[i] + "');\n";
  // A test database built with these inserts as its fixture.
  TestDatabase db(fixture);
  data::TSession s(db.Path());
  // The expected order comes from the program's own pt-BR comparison, not from a list written out
  // by hand.
  std::vector<std::string> expected = names;
  // With stable_sort, names the collator ranks equal keep their list order. The comparison below
  // therefore also requires the database to return such ties in insertion order.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::string& a, const std::string& b) { return rtl::CompareTextPtBr(a, b) < 0; });
  // The first statement sorts on the column. The second sorts on an expression built from it,
  // which checks that the column's collation carries through concatenation.
  for (const char* sql : {"SELECT NOME FROM PESSOAFINANCEIRO ORDER BY NOME",
                          "SELECT NOME FROM PESSOAFINANCEIRO ORDER BY '' || NOME || ''"}) {
    // The failure names the statement that gave the wrong order.
    SCOPED_TRACE(sql);
    std::vector<std::string> got;
    // Keeps only the first column of each row, which is the name.
    for (auto& r : Rows(s, sql)) got.push_back(r[0]);
    // The vectors must match element for element, so a single swapped pair fails.
    EXPECT_EQ(got, expected);
  }
}

// The fixture adds person 5 with account 1, an owner link at 33.3333 % and a payout row. The
// payout insert gives its values by position, so it relies on IMOVELPESSOAREPASSE's columns being
// office, property, person, account and percentage, in that order.
TEST(SchemaBehaviour, PercentagesDividedInSqlKeepFourDecimals) {
  // PORCENTAGEM / 100 keeps the scale of PORCENTAGEM: 33.3333 % of 1,000.00
  // gives 333.30; with two decimals the quotient would be 0.33 and the share
  // 330.00.
  TestDatabase db(std::string(kOffice) +
                  "INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (5, 'Proprietária');"
                  "INSERT INTO PESSOACONTABANC (CODIGOPESSOAFIN, CODIGOCONTABANC) VALUES (5, 1);"
                  "INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, PORCENTAGEM) "
                  "VALUES (1, 10, 5, 1, 33.3333);"
                  "INSERT INTO IMOVELPESSOAREPASSE VALUES (1, 10, 5, 1, 33.3333);");
  // A session on this fixture database only.
  data::TSession s(db.Path());
  // Dividing first keeps PORCENTAGEM's four decimals: 33.3333 / 100 = 0.3333, and × 1000.00 gives
  // 333.30. The expectation writes that as 3333000 units of 0.0001.
  EXPECT_EQ(Scalar(s, "SELECT 1000.00 * (IPR.PORCENTAGEM / 100) FROM IMOVELPESSOAREPASSE IPR").AsCurrency(),
            rtl::Currency::FromUnits(3333000));
  // Multiplying first gives 1000.00 × 33.3333 = 33333.3, then / 100 = 333.333, which is 3333330
  // units. The two orders differ by 0.033, so statements that multiply before dividing get the
  // finer share.
  EXPECT_EQ(Scalar(s, "SELECT (1000.00 * IP.PORCENTAGEM) / 100 FROM IMOVELPESSOA IP").AsCurrency(),
            rtl::Currency::FromUnits(3333330));
}

// Covers a complete address, one with missing parts, and one whose references are all NULL.
TEST(SchemaBehaviour, AddressViewComposesItsLinesAndNeverNullsThem) {
  // ENDERECO values are positional: code, street type, street, district, town, postcode and
  // complement. Address 2 has only a street and a town, and address 3 has nothing at all.
  TestDatabase db(
      "INSERT INTO ESTADO VALUES ('SP', 'São Paulo');"
      "INSERT INTO MUNICIPIO VALUES (1, 'São Paulo', 'SP');"
      "INSERT INTO BAIRRO VALUES (1, 'Jardim Paulista');"
      "INSERT INTO TIPOLOGRADORO VALUES (1, 'Alameda');"
      "INSERT INTO LOGRADORO VALUES (1, 'Santos');"
      "INSERT INTO ENDERECO VALUES (1, 1, 1, 1, 1, '01418-000', 'Bloco B');"
      "INSERT INTO ENDERECO VALUES (2, NULL, 1, NULL, 1, NULL, NULL);"
      "INSERT INTO ENDERECO VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL);");
  // A session on this fixture database only.
  data::TSession s(db.Path());
  // The last two columns test the composed lines for NULL. Rows returns those booleans as the text
  // "True" or "False".
  auto rows = Rows(s,
                   "SELECT ENDERECO1, ENDERECO2, COMPLEMENTO, NOMEBAIRRO, NOMEMUNICIPIO, SIGLAESTADO, CEP, "
                   "ENDERECO1 IS NULL, ENDERECO2 IS NULL FROM VENDERECO ORDER BY CODIGOENDERECO");
  // All three addresses must come back, including the one whose references are all NULL.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"Alameda Santos", "Jardim Paulista - São Paulo/SP", "Bloco B", "Jardim Paulista",
                                      "São Paulo", rows[0][5], "01418-000", "False", "False"}));
  // The state is compared after Trim, so any padding on the fixed-length column does not matter.
  EXPECT_EQ(rtl::Trim(rows[0][5]), "SP");
  EXPECT_EQ(rows[1][0], "Santos");
  EXPECT_EQ(rows[1][1], "São Paulo/SP");
  // An address with every reference NULL gives empty lines.
  EXPECT_EQ(rows[2][0], "");
  EXPECT_EQ(rows[2][1], "");
  // Confirms the empty lines are empty text and not NULL, so a report concatenating them does not
  // turn its whole value NULL.
  EXPECT_EQ(rows[2][7], "False");
  EXPECT_EQ(rows[2][8], "False");
}

// Checks the one-row contract of the procedure that maps a sale to a property. The sale-slip
// statement calls it as a scalar sub-select.
TEST(SchemaBehaviour, SaleProcedureGivesExactlyOneRow) {
  // Sale 3 of office 1 covers properties 10 and 7, both created by kOffice and inserted in that
  // order.
  TestDatabase db(std::string(kOffice) +
                  "INSERT INTO VENDAIMOVEL VALUES (1, 3, 10);"
                  "INSERT INTO VENDAIMOVEL VALUES (1, 3, 7);");
  // A session on this fixture database only.
  data::TSession s(db.Path());
  // A sale of two properties: the lowest code, and one row, so it works as
  // a scalar sub-select.
  EXPECT_EQ(Count(s, "SELECT (SELECT Imoveis FROM ImoveisVenda(1, 3)) FROM RDB$DATABASE"), 7);
  // Exactly one row, even though two properties are linked. A sub-select returning more than one
  // row would fail as a singleton select.
  EXPECT_EQ(Count(s, "SELECT COUNT(*) FROM IMOVEISVENDA(1, 3)"), 1);
  // Unknown and NULL sales: one row with NULL.
  EXPECT_TRUE(Scalar(s, "SELECT IMOVEIS FROM IMOVEISVENDA(1, 99)").IsNull());
  // A NULL sale code also gives one row with NULL, rather than no row at all.
  EXPECT_TRUE(Scalar(s, "SELECT IMOVEIS FROM IMOVEISVENDA(1, NULL)").IsNull());
  // Office 2 has no data at all and still gets its single row. A slip joined to the procedure
  // therefore always has a value to read, even if it is NULL.
  EXPECT_EQ(Count(s, "SELECT COUNT(*) FROM IMOVEISVENDA(2, NULL)"), 1);
}

// Several reports cut dates as text and compare flags with quoted digits. This test pins down both
// behaviours.
TEST(SchemaBehaviour, DatesReadAsTextYearFirstAndFlagsCompareWithTexts) {
  // Receipt 1 for property 10 has its reference date given as text and its settlement flag set to
  // 0.
  TestDatabase db(std::string(kOffice) +
                  "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, DTREFERENCIA, RESCISAO) "
                  "VALUES (1, 1, 10, '2024-03-05', 0);");
  // A session on this fixture database only.
  data::TSession s(db.Path());
  // A date read as text is year first, "2024-03-05". Characters 9–10 give the day "05", 6–7 the
  // month "03", and 1–4 the year. RESCISAO matches '0' written as text. BETWEEN includes its upper
  // bound, the 5th, so exactly one row comes back.
  EXPECT_EQ(Rows(s,
                 "SELECT SUBSTRING(DTREFERENCIA FROM 9 FOR 2), SUBSTRING(DTREFERENCIA FROM 6 FOR 2), "
                 "SUBSTRING(DTREFERENCIA FROM 1 FOR 4), CAST(RESCISAO AS VARCHAR(2)) FROM RECIBO "
                 "WHERE RESCISAO = '0' AND DTREFERENCIA BETWEEN :D1 AND :D2",
                 {D(2024, 3, 1), D(2024, 3, 5)}),
            (std::vector<std::vector<std::string>>{{"05", "03", "2024", "0"}}));
}

// ------------------------------------------------------------ the reports' statements

struct Statement {
  // Label passed to SCOPED_TRACE. The text in parentheses names the construct the statement
  // exercises.
  const char* what;
  // The statement text. For statements built from macros, the adjacent literals are joined at
  // compile time into one string.
  const char* sql;
  // One value per distinct placeholder name, in the order the names first appear. For example,
  // IncomeStatement uses :CODIGOESCRIT twice but takes one value. Text such as "1" or "341" stands
  // where the column is numeric, so a pass also shows text is accepted there.
  std::vector<rtl::Variant> values;
  // When false, only successful preparation and execution count, and an empty result is accepted.
  bool rows;  // the demo database gives this statement something to show
};

// Joins shared by the slip statements (the office's account, the payer and
// the office as persons).
#define SLIP_JOINS                                                                                                    \
  " JOIN EMPRESACFGBOLETO ECB ON ECB.CODIGOESCRIT = B.CODIGOESCRIT"                                                   \
  " AND ECB.CODIGOEMPRESACFGBOLETO = B.CODIGOEMPRESACFGBOLETO"                                                        \
  " LEFT JOIN EMPRESACONFIGURACAO EC ON EC.CODIGOESCRIT = B.CODIGOESCRIT"                                             \
  " JOIN PESSOACONTABANC PCB ON PCB.CODIGOPESSOAFIN = ECB.CODIGOESCRIT AND PCB.CODIGOCONTABANC = ECB.CODIGOCONTABANC" \
  " JOIN AGENCIABANC AB ON AB.CODIGOAGENCIABANC = PCB.CODIGOAGENCIABANC"                                              \
  " JOIN PessoaFinanceiro PS ON PS.CODIGOPESSOAFIN = B.CODIGOPESSOAFIN"                                               \
  " LEFT JOIN PESSOAENDERECO PE ON PE.CODIGOPESSOAFIN = PS.CODIGOPESSOAFIN AND PE.CORRESPODENCIA = 1"                 \
  " JOIN PessoaFinanceiro PC ON PC.CODIGOPESSOAFIN = B.CODIGOESCRIT"                                                  \
  " LEFT JOIN PESSOAENDERECO ED ON ED.CODIGOPESSOAFIN = PC.CODIGOPESSOAFIN AND ED.CORRESPODENCIA = 1"                 \
  " LEFT JOIN VENDERECO CE ON CE.CODIGOENDERECO = ED.CODIGOENDERECO"                                                  \
  " LEFT JOIN ENDERECO EAB ON EAB.CODIGOENDERECO = AB.CODIGOENDERECO"                                                 \
  " LEFT JOIN MUNICIPIO MAB ON MAB.CODIGOMUNICIPIO = EAB.CODIGOMUNICIPIO"

// The column list shared by the three slip statements. It reads the aliases ECB, EC, AB, PS, PC,
// ED, CE and MAB, which SLIP_JOINS defines, on a BOLETO aliased B. It ends without a comma because
// each statement appends its own columns. EnderecoCedente concatenates without COALESCE, so any
// NULL part makes the whole value NULL.
#define SLIP_COLUMNS                                                                                    \
  "B.CODIGOBOLETO, B.DATADOCUMENTO, B.NOSSONUMERO, B.NUMERODOCUMENTO, B.CODIGOBANCOCOMDIGITO,"          \
  " B.ESPECIEDOCUMENTO, B.AGENCIACODIGOCEDENTE, B.DATAVENCIMENTO, B.DATAMORAJUROS, B.CODIGODEBARRA,"    \
  " B.DATADESCONTO, B.VALORDOCUMENTO, B.LINHADIGITAVEL, B.NUMEROBANCARIO, B.DATAPROCESSAMENTO,"         \
  " B.CODIGOEMPRESACFGBOLETO, B.CODIGOPESSOAFIN CODIGOINQ, ECB.DIGITOCODIGOCEDENTE, ECB.CODIGOCEDENTE," \
  " ECB.CARTEIRA, ECB.VARIACAOCARTEIRA, ECB.INSTRUCOES, ECB.INSTRUCOESBONIFLOC, ECB.LOCALDEPAGAMENTO,"  \
  " ECB.TIPOMULTA, ECB.TIPOJURO, ECB.TAXAMULTA, ECB.TAXAJURO, ECB.DIASPROTESTAR, ECB.ACEITE,"           \
  " ECB.DETALHAREVENTOSBOLETOREMESSA, COALESCE(EC.TAXAMULTAPADRAO, 0) TAXAMULTAPADRAO,"                 \
  " COALESCE(EC.TAXAJUROPADRAO, 0) TAXAJUROPADRAO, AB.NRAGENCIA, AB.DGAGENCIA, PS.NOME SACADO,"         \
  " PS.INSCFEDERAL, PC.NOME, PC.INSCFEDERAL INSCFEDERALCEDENTE, ED.CODIGOENDERECO,"                     \
  " CE.ENDERECO1 || ',' || ED.NRENDERECO || ' - ' || CE.ENDERECO2 || ' - ' || CE.CEP EnderecoCedente,"  \
  " MAB.SIGLAESTADO SIGLAESTADOAGENCIA"

// Address line the listings build over a property and the address view.
#define ADDRESS(E, I)                                                                             \
  "COALESCE(" E ".ENDERECO1, '') || ', ' || COALESCE(" I ".NRENDERECO, '') || ' ' || COALESCE(" E \
  ".COMPLEMENTO, '') || ' ' || COALESCE(" I ".COMPLEMENTO, '') || ' - ' || COALESCE(" E ".ENDERECO2, '')"

// Keeps only the highest CODIGOCONTRATOLOCACAO of the same office and contract. For example, a
// contract with versions 1, 2 and 3 keeps only the row for 3. The argument is the alias as a
// string literal; it is pasted by adjacent-literal joining, so it must be a literal.
#define LATEST_VERSION(CL)                                                                     \
  CL ".CODIGOCONTRATOLOCACAO = (SELECT FIRST 1 X.CODIGOCONTRATOLOCACAO FROM CONTRATOLOCACAO X" \
     " WHERE X.CODIGOESCRIT = " CL ".CODIGOESCRIT AND X.CODIGOCONTRATO = " CL                  \
     ".CODIGOCONTRATO"                                                                         \
     " ORDER BY X.CODIGOCONTRATOLOCACAO DESC)"

// Keeps the owner link (TIPOVINCULO = 1) that sorts first by RESPONSAVEL descending, so an owner
// with the flag set wins over one without it. When two links share the same flag, FIRST 1 takes
// whichever the database returns first. OFFICE and PROPERTY are SQL expressions pasted into the
// text.
#define CHOSEN_OWNER(IP, OFFICE, PROPERTY)                                                                     \
  IP ".CODIGOPESSOAFIN = (SELECT FIRST 1 Y.CODIGOPESSOAFIN FROM IMOVELPESSOA Y WHERE Y.CODIGOESCRIT = " OFFICE \
     " AND Y.CODIGOIMOVEL = " PROPERTY " AND Y.TIPOVINCULO = 1 ORDER BY Y.RESPONSAVEL DESC)"

// Returns the catalogue of report statements that the fixture test runs one by one.
const std::vector<Statement>& Statements() {
  // A function-local static, so the vector is built once on the first call. The language
  // guarantees that initialisation runs only once, even with concurrent callers.
  static const std::vector<Statement> v = {
      // Cheques.
      {"CheckPrint cheques (office and number pasted as text)",
       "SELECT T1.CODIGOESCRIT, T1.VALOR, T1.NOMINAL, T1.DATAEMISSAO, T1.CODIGOCHEQUE, T1.NUMEROCHEQUE "
       "FROM DORALCHEQUE T1 WHERE T1.CODIGOESCRIT = 1 AND T1.SITUACAO = 0  AND T1.NUMEROCHEQUE >= 1",
       {},
       true},
      {"CheckPrint town of the office",
       "SELECT FIRST 1 T2.NOMEMUNICIPIO FROM PESSOAENDERECO T1 JOIN VENDERECO T2 ON (T2.CODIGOENDERECO = "
       "T1.CODIGOENDERECO) WHERE T1.CODIGOPESSOAFIN = 1 AND T1.PADRAO = 1 ",
       {},
       true},
      {"WrittenChecks (bank code concatenated, cheques joined by code alone)",
       "SELECT DISTINCT C.NOMINAL, C.NUMEROCHEQUE, C.DATAEMISSAO, T.CODIGOPESSOAFIN, "
       "B.CODIGOBANCO || ' - ' || B.NOMEBANCO AS BANCO, P.NOME, C.VALOR FROM DORALCHEQUE C "
       "JOIN TITULOSCHEQUE TC ON C.CODIGOCHEQUE = TC.CODIGOCHEQUE "
       "JOIN TITULOS T ON T.CODIGOTITULO = TC.CODIGOTITULO AND T.CODIGOESCRIT = TC.CODIGOESCRIT "
       "JOIN RECIBOTITULOS RT ON RT.CODIGOTITULO = T.CODIGOTITULO AND RT.CODIGOESCRIT = TC.CODIGOESCRIT "
       "JOIN PessoaFinanceiro P ON P.CODIGOPESSOAFIN = T.CODIGOPESSOAFIN JOIN BANCO B ON B.CODIGOBANCO = C.CODIGOBANCO "
       "WHERE TC.CODIGOESCRIT = :CODIGOESCRIT AND RT.TIPOPESSOA = 1 AND C.DATAEMISSAO >= '2026-01-01' "
       "AND C.DATAEMISSAO < '2027-01-01' ORDER BY BANCO , P.NOME  ASC ",
       {1},
       true},
      // Yearly income statement.
      {"IncomeStatement responsible person",
       "select coalesce(CODIGORESPPESSOAJURRFB, 0) as CODIGORESPPESSOAJURRFB from ESCRITORIO where CODIGOESCRIT = "
       ":pCodigoEscrit",
       {1},
       true},
      {"IncomeStatement office address (one placeholder used twice)",
       "SELECT P.NOME, P.INSCFEDERAL, PC.TELEFONE, VE.COMPLEMENTO AS ENDCOMP, VE.ENDERECO1, PE.NRENDERECO, "
       "VE.ENDERECO2, PE.COMPLEMENTO, VE.NOMEBAIRRO, VE.NOMEMUNICIPIO, VE.SIGLAESTADO, VE.CEP FROM PessoaFinanceiro P "
       "LEFT JOIN PESSOAENDERECO PE ON PE.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN "
       "LEFT JOIN VENDERECO VE ON VE.CODIGOENDERECO = PE.CODIGOENDERECO "
       "LEFT JOIN (SELECT FIRST 1 PC.CODIGOPESSOAFIN, PC.VALOR AS TELEFONE FROM PESSOACONTATO PC "
       "WHERE PC.CODIGOPESSOAFIN = :CODIGOESCRIT) PC ON PC.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN "
       "WHERE P.CODIGOPESSOAFIN = :CODIGOESCRIT AND PE.PADRAO = 1",
       {1},
       true},
      // Bank slips.
      {"BankSlipPrint logos",
       "SELECT E.LOGO LOGOEMPRESA, B.LOGO LOGOBANCO FROM ESCRITORIO  E JOIN BANCO B ON "
       "B.CODIGOBANCO = :pCodigoBanco WHERE E.CODIGOESCRIT = :pCodigoEscrit",
       {"341", 1},
       true},
      {"BankSlipPrint receipt slips",
       "SELECT " SLIP_COLUMNS ", R.CODIGORECIBO, R.DTVENCBONIF, R.VLRBONIFICADO, R.CODIGOIMOVEL, R.DTREFERENCIA, "
       "R.CODIGOESCRIT, R.VLRMULTA - R.VLRALUGUEL VLRMULTA, CL.PERCMULTA, CC.ENDERECO, EM.NOMEEMPRE, "
       "CASE WHEN CC.ENDERECO = 1 THEN E2.ENDERECO1 ELSE E.ENDERECO1 END ENDERECO1, "
       "CASE WHEN CC.ENDERECO = 1 THEN E2.CEP ELSE E.CEP END CEP, "
       "CASE WHEN CC.ENDERECO = 1 THEN I.NRENDERECO ELSE PE.NRENDERECO END NRENDERECO, "
       "CASE WHEN CC.ENDERECO = 1 THEN I.COMPLEMENTO ELSE PE.COMPLEMENTO END COMPLEMENTO2, "
       "E2.ENDERECO1 || CASE WHEN COALESCE(E2.COMPLEMENTO, '') <> '' THEN ' ' || E2.COMPLEMENTO ELSE '' END "
       "|| ' - ' || E2.ENDERECO2 || ' ' || E2.CEP EnderecoImovel, TP.DSTPIMOVEL "
       "FROM BOLETO B JOIN RECIBO R ON R.CODIGOESCRIT = B.CODIGOESCRIT AND R.CODIGOBOLETO = B.CODIGOBOLETO" SLIP_JOINS
       " JOIN CONTRATOCONFIGURACAO CC ON CC.CODIGOESCRIT = B.CODIGOESCRIT AND CC.CODIGOCONTRATO = R.CODIGOCONTRATO"
       " JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = B.CODIGOESCRIT AND CL.CODIGOCONTRATO = R.CODIGOCONTRATO"
       " AND CL.CODIGOCONTRATOLOCACAO = R.CODIGOCONTRATOLOCACAO"
       " LEFT JOIN PESSOALOTERICA PLT ON PLT.CODIGOPESSOAFIN = CC.LOTERICA"
       " LEFT JOIN IMOVEL I ON I.CODIGOESCRIT = B.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL"
       " LEFT JOIN TPIMOVEL TP ON TP.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL"
       " LEFT JOIN EMPREENDIMENTO EM ON EM.CODIGOESCRIT = I.CODIGOESCRIT AND EM.CODIGOEMPREEND = I.CODIGOEMPREEND"
       " LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = PE.CODIGOENDERECO"
       " LEFT JOIN VENDERECO E2 ON E2.CODIGOENDERECO = I.CODIGOENDERECO"
       " WHERE B.CODIGOESCRIT = 1  AND (B.CODIGOBOLETO BETWEEN 1 AND 50) AND B.DATAVENCIMENTO >= '2026-01-01'"
       " AND R.DTREFERENCIA BETWEEN '2026-01-01' AND '2026-12-01' AND (CC.CORRESPINQUILINO IN (1, 2, 3, 4))",
       {},
       true},
      {"BankSlipPrint finance receivable slips",
       "SELECT DISTINCT " SLIP_COLUMNS ", REC.CODIGORECEBER CODIGORECIBO, 0 DTVENCBONIF, 0 VLRBONIFICADO, 0 VLRMULTA, "
       "0 PERCMULTA, CURRENT_TIMESTAMP DTREFERENCIA, REC.CODIGORECEBERCAB CODIGOIMOVEL, CAB.NUMERONF, "
       "CAB.HISTORICOCAIXACAB, NULL ENDERECO, NULL NOMEEMPRE, E.ENDERECO1, PE.NRENDERECO "
       "FROM BOLETO B JOIN DORALCONTARECEBER REC ON REC.CODIGOESCRIT = B.CODIGOESCRIT AND REC.CODIGOBOLETO = "
       "B.CODIGOBOLETO "
       "JOIN DORALCONTARECEBERCAB CAB ON CAB.CODIGOESCRIT = REC.CODIGOESCRIT AND CAB.CODIGORECEBERCAB = "
       "REC.CODIGORECEBERCAB" SLIP_JOINS
       " LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = PE.CODIGOENDERECO WHERE B.CODIGOESCRIT = 1 ",
       {},
       true},
      {"BankSlipPrint sale instalment slips (procedure in the select list, mixed-case names)",
       "SELECT DISTINCT " SLIP_COLUMNS ", 0 CODIGORECIBO, (SELECT Imoveis FROM ImoveisVenda(B.CODIGOESCRIT, "
       "R.CodigoVenda)) CodigoImovel, R.CodigoVenda, NULL ENDERECO, E.ENDERECO1 FROM BOLETO B" SLIP_JOINS
       " LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = PE.CODIGOENDERECO"
       " LEFT JOIN VendaParcelaReceber VE ON VE.CodigoEscrit = B.CodigoEscrit AND VE.CodigoBoleto = B.CodigoBoleto"
       " LEFT JOIN VENDAIMOVEL R ON R.CODIGOESCRIT = B.CODIGOESCRIT AND R.CODIGOVENDA = VE.CODIGOVENDA"
       " WHERE B.CODIGOESCRIT = 1  and VE.Situacao <> 4 and VE.Situacao <> 5 ",
       {},
       true},
      {"BankSlipPrint commission count",
       "SELECT COUNT(*) FROM VendaComissaoReceber VE WHERE VE.CodigoEscrit = 1 AND VE.CodigoVenda = 1 "
       "AND VE.SituacaoDoc <> 4 AND VE.SituacaoDoc <> 5 AND VE.CodigoBoleto is not null",
       {},
       true},
      {"BankSlipPrint receivables (CodigoBoleto unqualified)",
       "SELECT CR.CodigoEscrit, CR.CodigoReceberCab, CR.CodigoReceber, CR.DocumentoRec, CR.DataLancamentoRec, "
       "CR.DataVencimentoRec, CR.ValorRec, CR.ParcelaRec, CB.HistoricoCaixaCab FROM DORALCONTARECEBER CR "
       "JOIN DORALCONTARECEBERCAB CB ON CR.CodigoEscrit = CB.CodigoEscrit AND CR.CodigoReceberCab = "
       "CB.CodigoReceberCab "
       "WHERE CR.CodigoEscrit = 1 AND (CodigoBoleto BETWEEN 1 AND 100000) ORDER BY CodigoEscrit, CodigoReceber",
       {},
       true},
      {"BankSlipPrint beneficiary address (100-character cast)",
       "SELECT CAST(LOGRADORO.NOMELOGRADORO || ' - ' || BAIRRO.NOMEBAIRRO || ' - ' || MUNICIPIO.NOMEMUNIC || ' - ' || "
       "MUNICIPIO.SIGLAESTADO || ' - ' || ENDERECO.CEP AS VARCHAR(100)) EndCompleto FROM PESSOAENDERECO "
       "LEFT JOIN ENDERECO ON ENDERECO.CODIGOENDERECO = PESSOAENDERECO.CODIGOENDERECO "
       "LEFT JOIN MUNICIPIO ON MUNICIPIO.CODIGOMUNICIPIO = ENDERECO.CODIGOMUNICIPIO "
       "LEFT JOIN BAIRRO ON BAIRRO.CODIGOBAIRRO = ENDERECO.CODIGOBAIRRO "
       "LEFT JOIN LOGRADORO ON LOGRADORO.CODIGOLOGRADORO = ENDERECO.CODIGOLOGRADORO "
       "LEFT JOIN TIPOLOGRADORO ON TIPOLOGRADORO.CODIGOTIPOLOGRADORO = ENDERECO.CODIGOTIPOLOGRADORO "
       "WHERE PESSOAENDERECO.CODIGOENDERECO > :pCodEndereco",
       {0},
       true},
      {"BankSlipPrint plot of the property (IPTU fields)",
       "SELECT DC.IPTUQUADRA, DC.IPTULOTE FROM IMOVELDOC DC WHERE DC.CODIGOESCRIT = 1 AND DC.IPTUQUADRA is not null",
       {},
       true},
      {"OutletSlipList (outlet code through COALESCE, sorted by its alias)",
       "SELECT DISTINCT B.CODIGOPESSOAFIN, P.NOME, R.CODIGOIMOVEL, B.DATAVENCIMENTO, B.VALORDOCUMENTO, B.NOSSONUMERO, "
       "COALESCE(CFG.LOTERICA, 0) LOTERICA, L.NOME NOMELOTERICA FROM BOLETO B "
       "JOIN RECIBO R ON R.CODIGOESCRIT = B.CODIGOESCRIT AND R.CODIGOBOLETO = B.CODIGOBOLETO "
       "JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO "
       "JOIN CONTRATOCONFIGURACAO CFG ON CFG.CODIGOESCRIT = C.CODIGOESCRIT AND CFG.CODIGOCONTRATO = C.CODIGOCONTRATO "
       "JOIN PessoaFinanceiro P ON P.CODIGOPESSOAFIN = B.CODIGOPESSOAFIN "
       "LEFT JOIN PESSOALOTERICA PL ON PL.CODIGOPESSOAFIN = CFG.LOTERICA "
       "LEFT JOIN PessoaFinanceiro L ON L.CODIGOPESSOAFIN = PL.CODIGOPESSOAFIN "
       "WHERE B.CODIGOESCRIT = :CODIGOESCRIT AND B.DATAPROCESSAMENTO BETWEEN :D1 AND :D2 AND CFG.CORRESPINQUILINO = 4 "
       "ORDER BY LOTERICA, P.NOME",
       {1, D(2026, 1, 1), D(2026, 12, 31)},
       true},
      // Property sheet and agreements.
      {"PropertySheet properties",
       "SELECT I.CODIGOESCRIT, P.NOME NOMEEMPRESA, (SELECT FIRST 1 PC.VALOR FROM PESSOACONTATO PC WHERE "
       "PC.CODIGOPESSOAFIN = ES.CODIGOESCRIT AND PC.TIPOCONTATO IN (1, 3, 5)) TELEFONEEMPRESA, ES.LOGO, EM.NOMEEMPRE, "
       "I.CODIGOIMOVEL, I.REF, TI.DSTPIMOVEL, I.TIPOCONSTRUCAO, E.ENDERECO1, E.ENDERECO2, I.ESTADODOIMOVEL, "
       "I.NEGOCIACAO, IV.VLRLOCACAO, IV.VLRVENDA, IA.TOTALMCONSTRUIDO, IA.TOTALMQUADRADO, IA.TOTALMUTIL, "
       "ME.NOMEMUNIC NOMEMUNICIPIOIMOBILIARIA FROM IMOVEL I JOIN ESCRITORIO ES ON ES.CODIGOESCRIT = I.CODIGOESCRIT "
       "LEFT JOIN EMPREENDIMENTO EM ON EM.CODIGOESCRIT = I.CODIGOESCRIT AND EM.CODIGOEMPREEND = I.CODIGOEMPREEND "
       "JOIN TPIMOVEL TI ON TI.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL JOIN PESSOAFINANCEIRO P ON P.CODIGOPESSOAFIN = "
       "ES.CODIGOESCRIT LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO LEFT JOIN IMOVELVALORES IV ON "
       "IV.CODIGOESCRIT = I.CODIGOESCRIT AND IV.CODIGOIMOVEL = I.CODIGOIMOVEL LEFT JOIN IMOVELAREA IA ON "
       "IA.CODIGOESCRIT = I.CODIGOESCRIT AND IA.CODIGOIMOVEL = I.CODIGOIMOVEL LEFT JOIN PESSOAENDERECO PE ON "
       "PE.CODIGOPESSOAFIN = ES.CODIGOESCRIT AND PE.PADRAO = 1 LEFT JOIN ENDERECO EN ON EN.CODIGOENDERECO = "
       "PE.CODIGOENDERECO LEFT JOIN MUNICIPIO ME ON ME.CODIGOMUNICIPIO = EN.CODIGOMUNICIPIO WHERE I.CODIGOESCRIT=1 "
       "AND (I.CODIGOIMOVEL IN (1, 2, 3))",
       {},
       true},
      {"PropertySheet rooms, infrastructure and photos",
       "SELECT C.DSCOMODOS, COUNT(*), (SELECT COUNT(*) FROM IMOVELINFRAESTRU II JOIN TPINFRAESTRU T ON "
       "T.CODIGOTPINFRAEST = II.CODIGOTPINFRAEST WHERE II.CODIGOESCRIT = IC.CODIGOESCRIT AND II.CODIGOIMOVEL = "
       "IC.CODIGOIMOVEL), (SELECT FIRST 1 F.FOTOPEQUENA FROM IMOVELFOTO F WHERE F.CODIGOESCRIT = IC.CODIGOESCRIT "
       "AND F.CODIGOIMOVEL = IC.CODIGOIMOVEL) FROM IMOVELCOMODOS IC JOIN COMODOS C ON C.CODIGOCOMODOS = "
       "IC.CODIGOCOMODOS WHERE IC.CODIGOESCRIT = 1 AND IC.CODIGOIMOVEL = 1 GROUP BY C.DSCOMODOS, IC.CODIGOESCRIT, "
       "IC.CODIGOIMOVEL",
       {},
       true},
      {"Agreements contract query (bank text without COALESCE, owner count, latest version, responsible owner)",
       "SELECT C.CodigoEscrit, C.CODIGOCONTRATO, C.CODIGOIMOVEL, C.CodigoPessoaFin AS CODIGOINQ, "
       "CL.CODIGOCONTRATOLOCACAO, CC.DTVENCBONIF, CC.DTVENCIMENTO, CC.DTVENCMULTA, CC.ENVIACORRESPINQUILINO, "
       "CC.CORRESPINQUILINO, CC.LOTERICA, CC.ENDERECO AS CONFENDERECO, CC.TIPOCOBRANCA, CC.IRRF, "
       "CC.CODIGOEMPRESACFGBOLETO, CC.DTREPASSE, LO.NOME AS NOMELOTERICA, BC.CODIGOBANCO || ' - ' || BC.NOMEBANCO || "
       "' ' || 'Ag.: ' || AG.NRAGENCIA || ' - ' || AG.NOMEAGENCIA || ' ' || 'Conta: ' || CO.NRCONTABANC || ' - ' || "
       "'Carteira: ' || BO.CARTEIRA || ' - ' || 'Cód. Cedente: ' || BO.CODIGOCEDENTE AS CONFBOLETO, "
       "CL.DTCONTRATOINI, CL.DTASSINATURA, CL.DTCONTRATOFIM, CL.DTVIGINI, CL.DTVIGFIM, CL.DTPROXREAJUST, "
       "CL.PERIODOREAJUST, CL.VLRALUGUEL, CL.PERCMULTA, CL.VLRMULTACONTRATUAL, CL.CODIGOINDICEREAJUST, CL.VLRCAUCAO, "
       "CL.VLRBONIFICACAO, CL.OUTRASGARANTIA, CL.DTREAJUST, CL.TIPOLOCACAO, CL.TIPOGARANTIA, CL.REAJUST, "
       "CL.ALUGARANTIDO, CL.VALORREAJUST, CL.PERTAXADMIN, CL.VLRTAXADMIN, I.REF, I.CODIGOEMPREEND, I.CODIGOTPIMOVEL, "
       "I.NEGOCIACAO, I.COMPLEMENTO, I.TIPOCONSTRUCAO, I.ESTADODOIMOVEL, I.DTANGARIACAO, I.OPCAO, I.DTCADASTRO, "
       "I.DTOPCAOINICIO, I.DTOPCAODIAS, I.BAIXADO, I.DTOPCAOFIM, TP.DSTPIMOVEL, TP.TIPOIMOVEL, IV.VLRVENDA, "
       "IV.PERCOMVENDA, IV.VLRCOMVENDA, DC.REGMATRICULA, IP.CODIGOPESSOAFIN AS CODIGOPROP, "
       "CF.CodigoPessoaFin AS CODIGOFIADOR, CF.DSGARANTIA, CF.ATIVO, CF.DTBAIXA, CG.SEGURADORA AS CODIGOSEGURADORA, "
       "CG.NRAPOLICE, CG.VRLCAPITAL, CG.MESES, CG.PRAZO, CG.VLRPREMIO, CASE WHEN (SELECT COUNT(*) FROM IMOVELPESSOA Z "
       "WHERE Z.CODIGOIMOVEL = I.CODIGOIMOVEL) > 1 THEN '(*)' ELSE '' END AS QUANTIDADEPROP "
       "FROM CONTRATO C JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = C.CODIGOESCRIT AND CL.CODIGOCONTRATO = "
       "C.CODIGOCONTRATO LEFT JOIN CONTRATOFIADOR CF ON CF.CODIGOESCRIT = C.CODIGOESCRIT AND CF.CODIGOCONTRATO = "
       "C.CODIGOCONTRATO AND CF.ATIVO = 1 LEFT JOIN CONTRATOGARANTIA CG ON CG.CODIGOESCRIT = C.CODIGOESCRIT AND "
       "CG.CODIGOCONTRATO = C.CODIGOCONTRATO JOIN CONTRATOCONFIGURACAO CC ON CC.CODIGOESCRIT = C.CODIGOESCRIT AND "
       "CC.CODIGOCONTRATO = C.CODIGOCONTRATO JOIN IMOVEL I ON C.CodigoEscrit = I.CodigoEscrit AND C.CODIGOIMOVEL = "
       "I.CODIGOIMOVEL LEFT JOIN IMOVELVALORES IV ON IV.CODIGOESCRIT = I.CODIGOESCRIT AND IV.CODIGOIMOVEL = "
       "I.CODIGOIMOVEL JOIN IMOVELDOC DC ON DC.CODIGOESCRIT = I.CODIGOESCRIT AND DC.CODIGOIMOVEL = I.CODIGOIMOVEL "
       "JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = I.CODIGOESCRIT AND IP.CODIGOIMOVEL = I.CODIGOIMOVEL "
       "LEFT JOIN TPIMOVEL TP ON TP.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL LEFT JOIN PessoaFinanceiro LO ON CC.LOTERICA = "
       "LO.CodigoPessoaFin LEFT JOIN EMPRESACFGBOLETO BO ON BO.CodigoEscrit = CC.CodigoEscrit AND "
       "BO.CODIGOEMPRESACFGBOLETO = CC.CODIGOEMPRESACFGBOLETO LEFT JOIN PESSOACONTABANC CO ON BO.CodigoEscrit = "
       "CO.CodigoPessoaFin AND BO.CODIGOCONTABANC = CO.CODIGOCONTABANC LEFT JOIN AGENCIABANC AG ON "
       "AG.CODIGOAGENCIABANC = CO.CODIGOAGENCIABANC LEFT JOIN BANCO BC ON BC.CODIGOBANCO = AG.CODIGOBANCO "
       "WHERE C.CodigoEscrit = :pCodigoEscrit AND C.BAIXADO = 0 AND " LATEST_VERSION("CL") " AND " CHOSEN_OWNER(
           "IP", "I.CODIGOESCRIT",
           "I.CODIGOIMOVEL") " AND CL.DTCONTRATOINI >= '2020-01-01' "
                             "AND (SELECT COUNT(*) FROM IMOVELPESSOA IP2 WHERE IP2.CodigoImovel = I.CODIGOIMOVEL AND "
                             "IP2.Baixa = 0 AND "
                             "IP2.TipoVinculo = 1 AND (IP2.CodigoPessoaFin BETWEEN 1 AND 999999)) > 0 "
                             "ORDER BY C.CODIGOCONTRATO, C.CODIGOIMOVEL",
       {"1"},
       true},
      {"Agreements person cache",
       "SELECT P.CODIGOPESSOAFIN, P.NOME, P.TIPOINSCFEDERAL, P.INSCFEDERAL, E.ENDERECO1 || ', ' || PE.NRENDERECO "
       "ENDERECO, E.NOMEMUNICIPIO MUN, ES.SIGLAESTADO UF, ES.NOMEESTADO, PF.ESTADOCIVIL, PR.DSPROFISSAO, "
       "NA.DSNACIONALIDADE FROM PessoaFinanceiro P LEFT JOIN PESSOAENDERECO PE ON PE.CODIGOPESSOAFIN = "
       "P.CODIGOPESSOAFIN LEFT JOIN VENDERECO E ON PE.CODIGOENDERECO = E.CODIGOENDERECO LEFT JOIN ESTADO ES ON "
       "ES.SIGLAESTADO = E.SIGLAESTADO LEFT JOIN PESSOAFISICA PF ON PF.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN LEFT JOIN "
       "NACIONALIDADE NA ON NA.CODIGONACIONALIDADE = PF.CODIGONACIONALIDADE LEFT JOIN PROFISSAO PR ON "
       "PR.CODIGOPROFISSAO = PF.CODIGOPROFISSAO WHERE P.CODIGOPESSOAFIN = :pCodigoPessoaFin ORDER BY PE.PADRAO DESC",
       {"1"},
       true},
      {"Agreements related person",
       "SELECT FIRST 1 PR.CODIGOPESSOARELACIONADA FROM PESSOARELACAO PR WHERE PR.CodigoPessoaFin = :pCodigoPessoaFin "
       "AND PR.TIPORELACIONAMENTO = 3",
       {"101"},
       false},
      {"TenancyAgreement rooms and office logo",
       "SELECT C.DSCOMODOS, C.TIPOSCOMODOS, (SELECT E.LOGO FROM Escritorio E WHERE E.CodigoEscrit = :pCodigoEscrit) "
       "FROM IMOVELCOMODOS IC JOIN COMODOS C ON C.CODIGOCOMODOS = IC.CODIGOCOMODOS WHERE IC.CODIGOESCRIT = "
       ":pCodigoEscrit",
       {1},
       true},
      // Receipts.
      {"TerminationReceipt office address",
       "SELECT COALESCE(E.ENDERECO1, '')||', '|| COALESCE(PE.NRENDERECO, '')||' '|| COALESCE(E.COMPLEMENTO, '')||' "
       "'||COALESCE(PE.COMPLEMENTO,'')||' - '|| COALESCE(E.ENDERECO2, '') ENDERECO FROM PESSOAENDERECO PE LEFT JOIN "
       "VENDERECO E ON E.CODIGOENDERECO = PE.CODIGOENDERECO WHERE PE.CODIGOPESSOAFIN = :pCodigoPessoaFin ",
       {1},
       true},
      {"TerminationReceipt receipts (phone of the office, co-tenants, settlement)",
       "SELECT DISTINCT T1.CODIGORECIBO, T1.DTVENCIMENTO, T1.RESCISAO, T1.DTREFERENCIA, T2.CODIGOESCRIT, T3.NOME AS "
       "NOMEEMPRESA, T2.LOGO AS LOGOEMPRESA, T2.CRECI AS CRECIEMPRESA, PC.TELEFONE AS TELEFONEEMPRESA, "
       "T8.CODIGOPESSOAFIN, T8.NOME, T6.CODIGOIMOVEL, T13.TIPOIMOVEL, T13.DSTPIMOVEL, TTB.DTPAGAMENTO, "
       "TTB.VLRDESCONTO, TTB.VLRBONIFICADO, TTB.VLRMULTA, TTB.VLRJUROS, TTB.OBSERVACAO, T7.DTBAIXA, "
       "T7.CODIGOCONTRATO, CL.DTPROXREAJUST, TTB.VLRNOMINAL, T1.VLRALUGUEL FROM RECIBO T1 "
       "JOIN ESCRITORIO T2 ON T2.CODIGOESCRIT = T1.CODIGOESCRIT JOIN PessoaFinanceiro T3 ON T3.CODIGOPESSOAFIN = "
       "T2.CODIGOESCRIT LEFT JOIN (SELECT FIRST 1 PC.CODIGOPESSOAFIN, PC.VALOR AS TELEFONE FROM PESSOACONTATO PC "
       "WHERE PC.CODIGOPESSOAFIN = :CODIGOESCRIT AND PC.TIPOCONTATO IN (0,1,2,3,4)) PC ON PC.CODIGOPESSOAFIN = "
       "T2.CODIGOESCRIT JOIN IMOVEL T6 ON T6.CODIGOESCRIT = T1.CODIGOESCRIT AND T6.CODIGOIMOVEL = T1.CODIGOIMOVEL "
       "JOIN CONTRATOPESSOAINQUILINO T7I ON T7I.CODIGOESCRIT = T1.CODIGOESCRIT AND T7I.CODIGOCONTRATO = "
       "T1.CODIGOCONTRATO JOIN CONTRATO T7 ON T7.CODIGOESCRIT = T1.CODIGOESCRIT AND T7.CODIGOCONTRATO = "
       "T1.CODIGOCONTRATO JOIN PessoaFinanceiro T8 ON T8.CODIGOPESSOAFIN = T7I.CODIGOPESSOAFIN JOIN TPIMOVEL T13 ON "
       "T13.CODIGOTPIMOVEL = T6.CODIGOTPIMOVEL LEFT JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = T1.CODIGOESCRIT AND "
       "CL.CODIGOCONTRATO = T1.CODIGOCONTRATO AND CL.CODIGOCONTRATOLOCACAO = T1.CODIGOCONTRATOLOCACAO "
       "LEFT JOIN RECIBOTITULOS RT ON RT.CODIGOESCRIT = T1.CODIGOESCRIT AND RT.CODIGORECIBO = T1.CODIGORECIBO AND "
       "RT.TIPOPESSOA = 2 LEFT JOIN TITULOSBAIXA TTB ON TTB.CODIGOESCRIT = RT.CODIGOESCRIT AND TTB.CODIGOTITULO = "
       "RT.CODIGOTITULO WHERE T1.CODIGOESCRIT = :CODIGOESCRIT AND T1.DTREFERENCIA BETWEEN :D1 AND :D2 "
       "ORDER BY T1.CODIGORECIBO",
       {1, D(2026, 1, 1), D(2026, 12, 1)},
       true},
      {"PayoutVoucher entries of one owner",
       "SELECT E.CODIGOEVENTO, E.DSEVENTO, RE.OBSERVACAO, (RE.VLRLANC*RE.OPERACAO) VLR FROM RECIBOEVENTO RE JOIN "
       "EVENTO "
       "E ON (E.CODIGOEVENTO = RE.CODIGOEVENTO) WHERE RE.CODIGOESCRIT = :CODIGOESCRIT AND RE.CODIGORECIBO = "
       ":CODIGORECIBO AND RE.CODIGOPESSOAFIN = :CODIGOPESSOAFIN ORDER BY VLR DESC ",
       {1, 1, 101},
       false},
      {"PayoutVoucher receipts (accrual month by equality, guaranteed rent defaulting to 1, sorted by aliases)",
       "SELECT DISTINCT R.CODIGOESCRIT, R.CODIGORECIBO, R.CODIGOIMOVEL, CL.DTPROXREAJUST, R.CODIGOCONTRATO, "
       "R.DTREFERENCIA, TI.TIPOIMOVEL, TI.DSTPIMOVEL, EM.NOMEEMPRE, E.ENDERECO1, I.NRENDERECO, E.ENDERECO2, "
       "I.COMPLEMENTO, COALESCE(CL.ALUGARANTIDO,1) AS ALUGARANTIDO, PROP.CODIGOPESSOAFIN AS CODIGOPROP, PROP.NOME AS "
       "NOMEPROP, INQ.CODIGOPESSOAFIN AS CODIGOINQ, INQ.NOME AS NOMEINQ, INQ.INSCFEDERAL, TTB.VLRDESCONTO, "
       "TTB.VLRBONIFICADO, TTB.VLRMULTA, TTB.VLRJUROS, TTB.DTPAGAMENTO, TTB.OBSERVACAO, E.COMPLEMENTO AS "
       "COMPLEMENTOEND, R.DTREPASSE, PROP.INSCFEDERAL AS PROPINSCFEDERAL, BA.NRCONTABANC, BA.DGCONTABANC, "
       "AG.DGAGENCIA, "
       "AG.NRAGENCIA, BC.NOMEBANCO FROM RECIBO R JOIN IMOVEL I ON I.CODIGOESCRIT = R.CODIGOESCRIT AND I.CODIGOIMOVEL = "
       "R.CODIGOIMOVEL JOIN TPIMOVEL TI ON TI.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL LEFT JOIN EMPREENDIMENTO EM ON "
       "EM.CODIGOESCRIT = I.CODIGOESCRIT AND EM.CODIGOEMPREEND = I.CODIGOEMPREEND LEFT JOIN VENDERECO E ON "
       "E.CODIGOENDERECO = I.CODIGOENDERECO LEFT JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND "
       "C.CODIGOCONTRATO = R.CODIGOCONTRATO LEFT JOIN PessoaFinanceiro INQ ON INQ.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN "
       "LEFT JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = R.CODIGOESCRIT AND CL.CODIGOCONTRATO = R.CODIGOCONTRATO AND "
       "CL.CODIGOCONTRATOLOCACAO = R.CODIGOCONTRATOLOCACAO JOIN RECIBOTITULOS RT ON RT.CODIGOESCRIT = R.CODIGOESCRIT "
       "AND RT.CODIGORECIBO = R.CODIGORECIBO AND RT.TIPOPESSOA = 1 JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = "
       "R.CODIGOESCRIT AND IP.CODIGOIMOVEL = R.CODIGOIMOVEL AND IP.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN JOIN "
       "PessoaFinanceiro PROP ON PROP.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN LEFT JOIN TITULOSBAIXA TTB ON "
       "TTB.CODIGOESCRIT = RT.CODIGOESCRIT AND TTB.CODIGOTITULO = RT.CODIGOTITULO LEFT JOIN PESSOACONTABANC BA ON "
       "BA.CODIGOPESSOAFIN = PROP.CODIGOPESSOAFIN AND BA.PADRAO = 1 LEFT JOIN AGENCIABANC AG ON AG.CODIGOAGENCIABANC = "
       "BA.CODIGOAGENCIABANC LEFT JOIN BANCO BC ON BC.CODIGOBANCO = AG.CODIGOBANCO WHERE R.CODIGOESCRIT = "
       ":CODIGOESCRIT AND R.DTREFERENCIA = :DTREFERENCIA AND IP.ENVIACORRESPODENCIA IN (0, 1) AND "
       "IP.CORRESPPROPRIETARIO IN (1, 2, 3) ORDER BY CODIGOPROP, ALUGARANTIDO, NOMEPROP",
       {1, D(2026, 3, 1)},
       true},
      {"RentVoucher (office phone, street text from the base tables, properties by code alone)",
       "SELECT R.CODIGORECIBO, T15.CODIGOIMOVEL, TL.DSTIPOLOGRADORO || ' ' || LG.NOMELOGRADORO AS ENDERECO, "
       "PT.DDD, PT.TELEFONE, T12.CODIGOPESSOAFIN || ' ' || T12.NOME AS INQUILINO, EV.DSEVENTO AS EVENTO, RE.VLRLANC, "
       "ES.CRECI, TP.DSTPIMOVEL FROM RECIBO R JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = R.CODIGOESCRIT AND "
       "RE.CODIGORECIBO = R.CODIGORECIBO AND RE.TIPOPESSOA = 2 JOIN EVENTO EV ON EV.CODIGOEVENTO = RE.CODIGOEVENTO "
       "JOIN IMOVEL T15 ON T15.CODIGOIMOVEL = R.CODIGOIMOVEL JOIN TPIMOVEL TP ON TP.CODIGOTPIMOVEL = "
       "T15.CODIGOTPIMOVEL JOIN ENDERECO T6 ON T6.CODIGOENDERECO = T15.CODIGOENDERECO JOIN TIPOLOGRADORO TL ON "
       "TL.CODIGOTIPOLOGRADORO = T6.CODIGOTIPOLOGRADORO JOIN LOGRADORO LG ON LG.CODIGOLOGRADORO = T6.CODIGOLOGRADORO "
       "JOIN BAIRRO BR ON BR.CODIGOBAIRRO = T6.CODIGOBAIRRO JOIN MUNICIPIO MU ON MU.CODIGOMUNICIPIO = "
       "T6.CODIGOMUNICIPIO JOIN ESCRITORIO ES ON ES.CODIGOESCRIT = R.CODIGOESCRIT JOIN PESSOATELEFONE PT ON "
       "PT.CODIGOPESSOAFIN = ES.CODIGOESCRIT JOIN PessoaFinanceiro T12 ON T12.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN "
       "JOIN IMOVELPESSOA IPR ON IPR.CODIGOESCRIT = R.CODIGOESCRIT AND IPR.CODIGOIMOVEL = R.CODIGOIMOVEL AND "
       "IPR.TIPOVINCULO = 1 AND IPR.RESPONSAVEL = 1 WHERE R.CODIGOESCRIT = :CODIGOESCRIT AND R.DTREFERENCIA = :D",
       {1, D(2026, 2, 1)},
       true},
      {"TenantVoucherList listing (tenant code compared with a text, latest version, chosen owner)",
       "SELECT R.CODIGORECIBO, R.VLRALUGUEL, R.VLRBONIFICADO, R.VLRMULTA, R.DTVENCIMENTO, R.DTVENCMULT, R.DTVENCBONIF, "
       "R.DTREPASSE, R.DTREFERENCIA, RE.CODIGOPESSOAFIN, RE.SEQ, RE.TIPOPESSOA, RE.CODIGOEVENTO, RE.VLRLANC, "
       "RE.OPERACAO, CL.CODIGOCONTRATOLOCACAO, CL.DTREAJUST, CL.PERIODOREAJUST, I.CODIGOIMOVEL, EV.DSEVENTO, "
       "IR.DSINDICEREAJUST, " ADDRESS(
           "E",
           "I") " ENDERECO, INQ.NOME NOMEINQ, INQ.CODIGOPESSOAFIN CODIGOINQ, "
                "PRP.NOME NOMEPROP, PRP.CODIGOPESSOAFIN CODIGOPROP, (SELECT FIRST 1 TB2.DTPAGAMENTO FROM TITULOSBAIXA "
                "TB2 "
                "JOIN RECIBOTITULOS RT2 ON RT2.CODIGOESCRIT = TB2.CODIGOESCRIT AND RT2.CODIGOTITULO = TB2.CODIGOTITULO "
                "AND "
                "RT2.TIPOPESSOA = 2 WHERE RT2.CODIGOESCRIT = R.CODIGOESCRIT AND RT2.CODIGORECIBO = R.CODIGORECIBO) "
                "DATABAIXA "
                "FROM RECIBO R JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = R.CODIGOESCRIT AND RE.CODIGORECIBO = "
                "R.CODIGORECIBO "
                "JOIN IMOVEL I ON I.CODIGOESCRIT = R.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL JOIN "
                "IMOVELPESSOA IP ON "
                "IP.CODIGOESCRIT = R.CODIGOESCRIT AND IP.CODIGOIMOVEL = R.CODIGOIMOVEL AND IP.TIPOVINCULO = 1 JOIN "
                "CONTRATO C "
                "ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO AND C.CODIGOIMOVEL = "
                "R.CODIGOIMOVEL JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = R.CODIGOESCRIT AND CL.CODIGOCONTRATO = "
                "R.CODIGOCONTRATO JOIN EVENTO EV ON EV.CODIGOEVENTO = RE.CODIGOEVENTO JOIN INDICEREAJUST IR ON "
                "IR.CODIGOINDICEREAJUST = CL.CODIGOINDICEREAJUST JOIN PessoaFinanceiro INQ ON INQ.CODIGOPESSOAFIN = "
                "C.CODIGOPESSOAFIN JOIN PessoaFinanceiro PRP ON PRP.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN LEFT JOIN "
                "VENDERECO E "
                "ON E.CODIGOENDERECO = I.CODIGOENDERECO WHERE " LATEST_VERSION("CL") " AND " CHOSEN_OWNER(
                    "IP", "R.CODIGOESCRIT", "R.CODIGOIMOVEL") " AND R.CODIGOESCRIT = :pCodigoEscrit AND "
                                                              "R.DTREFERENCIA BETWEEN :pCompetInicial AND "
                                                              ":pCompetFinal AND RE.TIPOPESSOA = '2'",
       {1, D(2026, 1, 1), D(2026, 12, 1)},
       true},
      {"TenantVoucherList owner count (unqualified office, property and link kind)",
       "select pe.CODIGOPESSOAFIN, pe.nome from imovelpessoa ip join PessoaFinanceiro pe on pe.CODIGOPESSOAFIN = "
       "ip.CODIGOPESSOAFIN where CodigoEscrit = :CodigoEscrit and codigoimovel = :codigoimovel and tipovinculo = 1 "
       "order by ip.responsavel desc",
       {1, 1},
       true},
      {"OwnerVoucherList (owner side compared with a text)",
       "SELECT R.CODIGORECIBO, RE.CODIGOEVENTO, RE.VLRLANC * RE.OPERACAO, RE.OBSERVACAO, R.DTREPASSE FROM RECIBO R "
       "JOIN "
       "RECIBOEVENTO RE ON RE.CODIGOESCRIT = R.CODIGOESCRIT AND RE.CODIGORECIBO = R.CODIGORECIBO LEFT JOIN CONTRATO C "
       "ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO WHERE R.CODIGOESCRIT = 2 AND "
       "RE.TIPOPESSOA = '1'",
       {},
       true},
      {"FloatingChargeForecast office name and responsible flag",
       "Select Nome as Nome from PessoaFinanceiro where CODIGOPESSOAFIN = :CODIGOPESSOAFIN",
       {1},
       true},
      {"FloatingChargeForecast responsible",
       "select RESPONSAVEL from imovelpessoa ip where ip.CodigoEscrit = :CodigoEscrit and ip.codigoimovel  = "
       ":codigoimovel and ip.CODIGOPESSOAFIN  =  :CODIGOPESSOAFIN ",
       {1, 1, 101},
       false},
      {"FloatingChargeAudit detail (DISTINCT over stored charges, owner share, sorted by an alias)",
       "SELECT DISTINCT T1.CODIGOESCRIT, T1.CODIGOIMOVEL, T1.CODIGOEVENTO, T5.CODIGOCONTRATO, T6.DSEVENTO, "
       "PROP.CODIGOPESSOAFIN AS CODIGOPROP, PROP.NOME AS PROPRIETARIO, INQ.CODIGOPESSOAFIN AS CODIGOINQ, INQ.NOME AS "
       "INQUILINO, " ADDRESS(
           "T3",
           "T2") " AS ENDERECO, T6.PROPRIETARIO AS OPERACAOPROP, T6.INQUILINO AS OPERACAOINQ, "
                 "T1.OBS, ((T1.VLREVENTO * T4.PORCENTAGEM) / 100) AS VLREVENTO FROM LCTOFIXO T1 JOIN IMOVEL T2 ON "
                 "T2.CODIGOESCRIT = T1.CODIGOESCRIT AND T2.CODIGOIMOVEL = T1.CODIGOIMOVEL LEFT JOIN VENDERECO T3 ON "
                 "T3.CODIGOENDERECO = T2.CODIGOENDERECO JOIN IMOVELPESSOA T4 ON T4.CODIGOESCRIT = T1.CODIGOESCRIT AND "
                 "T4.CODIGOIMOVEL = T2.CODIGOIMOVEL AND T4.TIPOVINCULO = 1 JOIN PessoaFinanceiro PROP ON "
                 "PROP.CODIGOPESSOAFIN = "
                 "T4.CODIGOPESSOAFIN JOIN CONTRATO T5 ON T5.CODIGOESCRIT = T1.CODIGOESCRIT AND T5.CODIGOIMOVEL = "
                 "T1.CODIGOIMOVEL JOIN PessoaFinanceiro INQ ON INQ.CODIGOPESSOAFIN = T5.CODIGOPESSOAFIN JOIN EVENTO T6 "
                 "ON "
                 "T6.CODIGOEVENTO = T1.CODIGOEVENTO WHERE T1.CODIGOESCRIT = :CODIGOESCRIT AND T1.DTREFERENCIA BETWEEN "
                 ":COMPETINICIAL AND :COMPETFINAL AND T5.BAIXADO = 0 ORDER BY ENDERECO, T1.CODIGOIMOVEL, "
                 "PROP.CODIGOPESSOAFIN ASC",
       {1, D(2026, 1, 1), D(2026, 12, 1)},
       true},
      {"FloatingChargeAudit summary (side signs multiplied)",
       "SELECT T1.CODIGOEVENTO, T2.DSEVENTO, SUM(COALESCE(T1.VLREVENTO,0)*T2.Inquilino) FROM LCTOFIXO T1 JOIN EVENTO "
       "T2 "
       "ON T2.CODIGOEVENTO = T1.CODIGOEVENTO WHERE T1.CODIGOESCRIT = :CODIGOESCRIT GROUP BY T1.CODIGOEVENTO, "
       "T2.DSEVENTO",
       {1},
       true},
      {"ChargeVoucherList (signed entries)",
       "SELECT RE.CODIGOEVENTO, SUM(RE.VLRLANC*RE.OPERACAO) FROM RECIBO R JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = "
       "R.CODIGOESCRIT AND RE.CODIGORECIBO = R.CODIGORECIBO JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = R.CODIGOESCRIT "
       "AND IP.CODIGOIMOVEL = R.CODIGOIMOVEL AND IP.TIPOVINCULO = 1 AND IP.BAIXA = 0 WHERE R.CODIGOESCRIT = :E AND "
       "R.DTREFERENCIA BETWEEN :D1 AND :D2 GROUP BY RE.CODIGOEVENTO",
       {1, D(2026, 1, 1), D(2026, 12, 1)},
       true},
      {"ChargeVoucher (no office in the joins, pasted codes, grouped remark)",
       "SELECT T1.CODIGOEVENTO, T1.DSEVENTO, T2.OBSERVACAO, SUM(T2.VLRLANC), T5.NOME, T7.NOME, T9.DSTPIMOVEL FROM "
       "EVENTO "
       "T1 JOIN RECIBOEVENTO T2 ON T2.CODIGOEVENTO = T1.CODIGOEVENTO JOIN RECIBO T3 ON T3.CODIGORECIBO = "
       "T2.CODIGORECIBO JOIN IMOVELPESSOA T4 ON T4.CODIGOIMOVEL = T3.CODIGOIMOVEL AND T4.TIPOVINCULO = 1 JOIN "
       "PessoaFinanceiro T5 ON T5.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN JOIN CONTRATO T6 ON T6.CODIGOIMOVEL = "
       "T3.CODIGOIMOVEL JOIN PessoaFinanceiro T7 ON T7.CODIGOPESSOAFIN = T6.CODIGOPESSOAFIN JOIN IMOVEL T8 ON "
       "T8.CODIGOIMOVEL = T4.CODIGOIMOVEL JOIN TPIMOVEL T9 ON T9.CODIGOTPIMOVEL = T8.CODIGOTPIMOVEL WHERE "
       "T6.BAIXADO = 0 AND T2.TIPOPESSOA = 2 AND (T1.CODIGOEVENTO IN (1, 4)) GROUP BY T1.CODIGOEVENTO, T1.DSEVENTO, "
       "T2.OBSERVACAO, T5.NOME, T7.NOME, T9.DSTPIMOVEL",
       {},
       true},
      {"VoucherRegister by day (dates cut as text, sign compared with a word)",
       "SELECT SUBSTRING(T2.DTPAGAMENTO FROM 9 FOR 2 ) AS DIAPGTO, SUBSTRING(T2.DTPAGAMENTO FROM 6 FOR 2 ) AS MESPGTO, "
       "SUBSTRING(T2.DTPAGAMENTO FROM 7 FOR 4 ) AS DIAMESPGTO, SUBSTRING(T5.DTREFERENCIA FROM 6 FOR 2 ) AS MESREF, "
       "SUBSTRING(T5.DTREFERENCIA FROM 1 FOR 4 ) AS ANOREF, T7.CODIGOPESSOAFIN||' '||T7.NOME AS PROPRIETARIO, "
       "T9.CODIGOPESSOAFIN||' '||T9.NOME AS INQUILINO, T2.DTPAGAMENTO, T5.DTREFERENCIA, T5.DTVENCIMENTO, T1.VLR AS "
       "VLRTITULO, T2.VLRPAGO AS VLRRECEBIDO, T2.VLRMULTA, T2.VLRJUROS, T2.VLRTARIFAS, T2.VLRDESCONTO, T2.VLRNOMINAL "
       "AS "
       "VLRAPAGAR, (T2.VLRPAGO - T2.VLRNOMINAL) AS DIFERENCA FROM TITULOS T1 JOIN TITULOSBAIXA T2 ON T2.CODIGOTITULO = "
       "T1.CODIGOTITULO JOIN RECIBOTITULOS T4 ON T4.CODIGOTITULO = T1.CODIGOTITULO JOIN RECIBO T5 ON T5.CODIGORECIBO = "
       "T4.CODIGORECIBO JOIN IMOVELPESSOA T6 ON T6.CODIGOIMOVEL = T5.CODIGOIMOVEL AND T6.RESPONSAVEL = 1 AND "
       "T6.TIPOVINCULO = 1 JOIN PessoaFinanceiro T7 ON T7.CODIGOPESSOAFIN = T6.CODIGOPESSOAFIN JOIN CONTRATO T8 ON "
       "T8.CODIGOIMOVEL = T5.CODIGOIMOVEL JOIN PessoaFinanceiro T9 ON T9.CODIGOPESSOAFIN = T8.CODIGOPESSOAFIN WHERE "
       "UPPER(T1.OPERACAO) = 'CREDITO' AND T5.DTREFERENCIA BETWEEN :DTREFERENCIA AND :DTREFERENCIA2  AND "
       "T1.CODIGOPESSOAFIN = 101 ORDER BY T2.DTPAGAMENTO ",
       {D(2026, 1, 1), D(2026, 12, 1)},
       false},
      // Management reports.
      {"BankCreditList (payout amount unqualified, payout accounts, bank code aliases)",
       "SELECT DISTINCT B.CODIGOBANCO, P.CODIGOPESSOAFIN, P.NOME, B.NOMEBANCO, PPCB.NOME AS TITULAR, AB.NRAGENCIA, "
       "AB.DGAGENCIA, PCB.NRCONTABANC, PCB.DGCONTABANC, PCB.DSCONTABANC, B1.CODIGOBANCO CODIGOBANCOrp, B1.NOMEBANCO "
       "NOMEBANCOrp, REP.TITULAR TITULARrp, REP.NRAGENCIA NRAGENCIArp, REP.DGAGENCIA DGAGENCIArp, REP.NRCONTABANC "
       "NRCONTABANCrp, REP.DGCONTABANC DGCONTABANCrp, REP.DSCONTABANC DSCONTABANCrp, R.DTREFERENCIA, COALESCE "
       "(CL.ALUGARANTIDO,0) ALUGARANTIDO, COALESCE (CC.DTREPASSE,0) DTREPASSE, IM.CODIGOIMOVEL, RE.SEQ, "
       "IM.TIPOREPASSE, (RE.VLRLANC * RE.OPERACAO) VLREPASSE FROM IMOVELPESSOA IM JOIN PESSOACONTABANC PCB ON "
       "PCB.CODIGOPESSOAFIN = IM.CODIGOPESSOAFIN AND PCB.PADRAO=1 LEFT JOIN PessoaFinanceiro PPCB ON "
       "PPCB.CODIGOPESSOAFIN = PCB.CODIGOPESSOATITULAR JOIN AGENCIABANC AB ON AB.CODIGOAGENCIABANC = "
       "PCB.CODIGOAGENCIABANC JOIN BANCO B ON B.CODIGOBANCO = AB.CODIGOBANCO JOIN PessoaFinanceiro P ON "
       "P.CODIGOPESSOAFIN = IM.CODIGOPESSOAFIN JOIN RECIBO R ON R.CODIGOESCRIT = IM.CODIGOESCRIT AND R.CODIGOIMOVEL = "
       "IM.CODIGOIMOVEL JOIN RECIBOEVENTO RE ON R.CODIGOESCRIT = RE.CODIGOESCRIT AND R.CODIGORECIBO = RE.CODIGORECIBO "
       "AND RE.CODIGOPESSOAFIN = IM.CODIGOPESSOAFIN LEFT JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND "
       "C.CODIGOIMOVEL = R.CODIGOIMOVEL AND C.CODIGOCONTRATO = R.CODIGOCONTRATO LEFT JOIN CONTRATOLOCACAO CL ON "
       "CL.CODIGOESCRIT = IM.CODIGOESCRIT AND CL.CODIGOCONTRATO = R.CODIGOCONTRATO AND CL.CODIGOCONTRATOLOCACAO = "
       "R.CODIGOCONTRATOLOCACAO LEFT JOIN CONTRATOCONFIGURACAO CC ON CC.CODIGOESCRIT = IM.CODIGOESCRIT AND "
       "CC.CODIGOCONTRATO = C.CODIGOCONTRATO LEFT JOIN (SELECT IPR.CODIGOESCRIT, IPR.CODIGOIMOVEL, "
       "IPR.CODIGOPESSOAFIN, IPR.CODIGOCONTABANC, IPR.PORCENTAGEM, PPCB1.NOME AS TITULAR, AB1.NRAGENCIA, "
       "AB1.CODIGOBANCO, AB1.DGAGENCIA, PCB1.NRCONTABANC, PCB1.DGCONTABANC, PCB1.DSCONTABANC FROM IMOVELPESSOA IP JOIN "
       "IMOVELPESSOAREPASSE IPR ON IPR.CODIGOESCRIT = IP.CODIGOESCRIT AND IPR.CODIGOIMOVEL = IP.CODIGOIMOVEL AND "
       "IPR.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN JOIN PESSOACONTABANC PCB1 ON PCB1.CODIGOPESSOAFIN = "
       "IP.CODIGOPESSOAFIN AND PCB1.CODIGOCONTABANC = IPR.CODIGOCONTABANC LEFT JOIN PessoaFinanceiro PPCB1 ON "
       "PPCB1.CODIGOPESSOAFIN = PCB1.CODIGOPESSOATITULAR JOIN AGENCIABANC AB1 ON AB1.CODIGOAGENCIABANC = "
       "PCB1.CODIGOAGENCIABANC) REP ON REP.CODIGOESCRIT = IM.CODIGOESCRIT AND REP.CODIGOIMOVEL = IM.CODIGOIMOVEL AND "
       "REP.CODIGOPESSOAFIN = IM.CODIGOPESSOAFIN LEFT JOIN BANCO B1 ON B1.CODIGOBANCO = REP.CODIGOBANCO WHERE "
       "IM.CODIGOESCRIT = :CODIGOESCRIT AND VLREPASSE <> 0 AND R.DTVENCIMENTO BETWEEN :DATAINICIAL AND :DATAFINAL "
       "AND EXISTS (SELECT 1 FROM RECIBOTITULOS RT WHERE RT.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN AND RT.CODIGORECIBO = "
       "R.CODIGORECIBO AND RT.CODIGOESCRIT = R.CODIGOESCRIT AND RT.CODIGOIMOVEL = IM.CODIGOIMOVEL) AND "
       "IM.TIPOVINCULO = 1 AND (IM.TIPOREPASSE = 2 OR IM.TIPOREPASSE = 3)",
       {1, D(2026, 1, 1), D(2026, 12, 31)},
       true},
      {"RentsDue (paid part of the tenant titles)",
       "SELECT DISTINCT R.CODIGOESCRIT, R.CODIGORECIBO, R.CODIGOIMOVEL, R.CODIGOCONTRATO, INQ.CODIGOPESSOAFIN AS "
       "CODIGOINQ, INQ.NOME AS NOMEINQ, R.DTVENCIMENTO, R.DTREFERENCIA, " ADDRESS(
           "E",
           "I") " AS ENDERECO, "
                "R.VLRBONIFICADO, R.VLRALUGUEL, R.VLRMULTA, PROP.VLRPAGO FROM RECIBO R JOIN RECIBOEVENTO RE ON "
                "RE.CODIGOESCRIT "
                "= R.CODIGOESCRIT AND RE.CODIGORECIBO = R.CODIGORECIBO JOIN CONTRATO C ON C.CODIGOESCRIT = "
                "R.CODIGOESCRIT AND "
                "C.CODIGOCONTRATO = R.CODIGOCONTRATO JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = R.CODIGOESCRIT AND "
                "CL.CODIGOCONTRATO = R.CODIGOCONTRATO AND CL.CODIGOCONTRATOLOCACAO = R.CODIGOCONTRATOLOCACAO JOIN "
                "PessoaFinanceiro INQ ON INQ.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN JOIN IMOVEL I ON I.CODIGOESCRIT = "
                "R.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = "
                "I.CODIGOENDERECO LEFT JOIN RECIBOTITULOS RT ON RT.CODIGOESCRIT = R.CODIGOESCRIT AND RT.CODIGORECIBO = "
                "R.CODIGORECIBO AND RT.CODIGOIMOVEL = R.CODIGOIMOVEL AND RT.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN LEFT "
                "JOIN "
                "(SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN, "
                "sum(coalesce(TB.VLRNOMINAL, 0)) "
                "AS VLRPAGO FROM RECIBOTITULOS RT LEFT JOIN TITULOSBAIXA TB ON TB.CODIGOESCRIT = RT.CODIGOESCRIT AND "
                "TB.CODIGOTITULO = RT.CODIGOTITULO WHERE RT.TIPOPESSOA = 2 GROUP BY RT.CODIGOESCRIT, RT.CODIGORECIBO, "
                "RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN) PROP ON PROP.CODIGOESCRIT = R.CODIGOESCRIT AND PROP.CODIGORECIBO "
                "= "
                "R.CODIGORECIBO AND PROP.CODIGOIMOVEL = R.CODIGOIMOVEL WHERE R.CODIGOESCRIT = :CODIGOESCRIT AND "
                "R.DTVENCIMENTO BETWEEN :DTINICIAL AND :DTFINAL AND RE.TIPOPESSOA = 2 AND ((PROP.VLRPAGO = 0) OR "
                "(PROP.VLRPAGO IS NULL) OR (PROP.VLRPAGO < R.VLRALUGUEL)) ORDER BY R.DTVENCIMENTO, R.CODIGOIMOVEL ASC ",
       {1, D(2026, 1, 1), D(2026, 12, 31)},
       true},
      {"RentsDue guarantors",
       "SELECT DISTINCT P.CODIGOPESSOAFIN, P.NOME, (SELECT FIRST 1 T1.VALOR FROM PESSOACONTATO T1 WHERE T1.TIPOCONTATO "
       "IN (0,1,2,3,4,5) AND T1.VALOR IS NOT NULL AND T1.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN) VALOR FROM "
       "CONTRATOFIADOR CF join PessoaFinanceiro P ON (P.CODIGOPESSOAFIN = CF.CODIGOPESSOAFIN) WHERE CF.CODIGOESCRIT = "
       ":CODIGOESCRIT AND CF.CODIGOCONTRATO = :CODIGOCONTRATO ORDER BY P.CODIGOPESSOAFIN ASC ",
       {1, 1},
       false},
      {"RentsOwed receipts (settled owner titles, received tenant titles)",
       "SELECT DISTINCT R.CODIGORECIBO, R.CODIGOIMOVEL, R.DTREPASSE, R.DTREFERENCIA, R.DTVENCIMENTO, E.ENDERECO1, "
       "E.ENDERECO2, I.NRENDERECO, R.VLREPASSE, R.DTVENCBONIF, PROP.PAGO, INQ.RECEBIDO FROM RECIBO R JOIN IMOVEL I ON "
       "I.CODIGOESCRIT = R.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL JOIN VENDERECO E ON E.CODIGOENDERECO = "
       "I.CODIGOENDERECO LEFT JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = R.CODIGOESCRIT AND IP.CODIGOIMOVEL = "
       "R.CODIGOIMOVEL LEFT JOIN PessoaFinanceiro P ON P.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN LEFT JOIN "
       "CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = R.CODIGOESCRIT AND CL.CODIGOCONTRATO = R.CODIGOCONTRATO AND "
       "CL.CODIGOCONTRATOLOCACAO = R.CODIGOCONTRATOLOCACAO LEFT JOIN (SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, "
       "RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN, COUNT(TB.CODIGOTITULO) AS PAGO FROM RECIBOTITULOS RT LEFT JOIN "
       "TITULOSBAIXA TB ON TB.CODIGOESCRIT = RT.CODIGOESCRIT AND TB.CODIGOTITULO = RT.CODIGOTITULO WHERE "
       "RT.TIPOPESSOA = 1 GROUP BY RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN) PROP ON "
       "PROP.CODIGOESCRIT = R.CODIGOESCRIT AND PROP.CODIGORECIBO = R.CODIGORECIBO AND PROP.CODIGOIMOVEL = "
       "R.CODIGOIMOVEL LEFT JOIN (SELECT RT.CODIGOESCRIT, RT.CODIGORECIBO, RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN, "
       "COUNT(RT.CODIGOTITULO) AS RECEBIDO FROM RECIBOTITULOS RT WHERE RT.TIPOPESSOA = 2 GROUP BY RT.CODIGOESCRIT, "
       "RT.CODIGORECIBO, RT.CODIGOIMOVEL, RT.CODIGOPESSOAFIN) INQ ON INQ.CODIGOESCRIT = R.CODIGOESCRIT AND "
       "INQ.CODIGORECIBO = R.CODIGORECIBO AND INQ.CODIGOIMOVEL = R.CODIGOIMOVEL WHERE R.CODIGOESCRIT = :CODIGOESCRIT "
       "AND R.DTREPASSE >= '2026-01-01' AND CL.ALUGARANTIDO = 1  AND (PROP.PAGO = 0 OR PROP.PAGO IS NULL) "
       "ORDER BY R.DTREPASSE, P.NOME, R.CODIGOIMOVEL ASC",
       {"1"},
       true},
      {"RentsOwed owners of a receipt",
       "SELECT RE.CODIGOPESSOAFIN, P.NOME, IP.TIPOREPASSE, SUM(RE.VLRLANC*RE.OPERACAO) VLRLANC FROM RECIBOEVENTO RE "
       "join PessoaFinanceiro P ON (P.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN) JOIN IMOVELPESSOA IP ON (IP.CODIGOESCRIT = "
       "RE.CODIGOESCRIT AND IP.CODIGOIMOVEL = :CODIGOIMOVEL AND IP.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN) WHERE "
       "RE.CODIGOESCRIT = :CODIGOESCRIT AND RE.CODIGORECIBO = :CODIGORECIBO AND RE.TIPOPESSOA = 1 GROUP BY "
       "RE.CODIGOPESSOAFIN, P.NOME, IP.TIPOREPASSE ",
       {1, "1", 1},
       true},
      {"RentsOwed fee lookup (sub-select names its own office column)",
       "SELECT FIRST 1 SUM(VLRLANC) FROM RECIBOEVENTO WHERE CODIGOESCRIT = 1 AND CODIGORECIBO = 1 AND CODIGOEVENTO = "
       "(SELECT CODIGOEVENTOADMIN FROM EMPRESACONFIGURACAO  where CODIGOESCRIT = 1 )",
       {},
       true},
      {"PartySummary fee and rent events",
       "SELECT EC.CODIGOEVENTOADMIN, (SELECT EC2.CODIGOEVENTOPROP FROM EMPRESACONFIGURACAO EC2 WHERE EC2.CODIGOESCRIT "
       "= "
       "EC.CODIGOESCRIT) FROM EMPRESACONFIGURACAO EC WHERE EC.CODIGOESCRIT = :CODIGOESCRIT",
       {1},
       true},
      {"PartySummary entries of the owner titles",
       "SELECT RT.CODIGOTITULO, RE.CODIGORECIBO, RE.CODIGOIMOVEL, RE.DTREFERENCIA, PE.CODIGOPESSOAFIN CODIGOPRO, "
       "PE.NOME NOMEPRO, INQ.CODIGOPESSOAFIN CODIGOINQ, INQ.NOME NOMEINQ, RV.VLRLANC VALOREVENTO, RV.CODIGOEVENTO, "
       "RV.OPERACAO, CL.PERTAXADMIN FROM RECIBO RE JOIN RECIBOTITULOS RT ON RT.CODIGOESCRIT = RE.CODIGOESCRIT AND "
       "RT.CODIGORECIBO = RE.CODIGORECIBO AND RT.TIPOPESSOA = 1 JOIN RECIBOEVENTO RV ON RV.CODIGOESCRIT = "
       "RE.CODIGOESCRIT AND RV.CODIGORECIBO = RE.CODIGORECIBO AND RV.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN JOIN "
       "PessoaFinanceiro PE ON PE.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN JOIN CONTRATO CO ON CO.CODIGOESCRIT = "
       "RE.CODIGOESCRIT AND CO.CODIGOCONTRATO = RE.CODIGOCONTRATO JOIN PessoaFinanceiro INQ ON INQ.CODIGOPESSOAFIN = "
       "CO.CODIGOPESSOAFIN JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = CO.CODIGOESCRIT AND CL.CODIGOCONTRATO = "
       "CO.CODIGOCONTRATO AND CL.CODIGOCONTRATOLOCACAO = RE.CODIGOCONTRATOLOCACAO WHERE RE.CODIGOESCRIT = :E AND "
       "RE.DTREFERENCIA BETWEEN :D1 AND :D2 ORDER BY CODIGOTITULO",
       {1, D(2026, 1, 1), D(2026, 12, 1)},
       true},
      {"LedgerSummary (settlements by property alone, fee percentage cast)",
       "SELECT T6.CODIGOPESSOAFIN || ' ' || T6.NOME, T8.CODIGOPESSOAFIN || ' ' || T8.NOME, T1.VLR - "
       "COALESCE(T9.VLRTAXADMIN,0) + COALESCE(T2.VLRMULTA,0) + COALESCE(T2.VLRJUROS,0) - COALESCE(T2.VLRDESCONTO,0), "
       "CAST(T9.PERTAXADMIN AS NUMERIC (10,4)) FROM TITULOS T1 JOIN TITULOSBAIXA T2 ON T2.CODIGOTITULO = "
       "T1.CODIGOTITULO JOIN RECIBOTITULOS T3 ON T3.CODIGOTITULO = T1.CODIGOTITULO JOIN RECIBO T4 ON T4.CODIGORECIBO = "
       "T3.CODIGORECIBO JOIN IMOVELPESSOA T5 ON T5.CODIGOIMOVEL = T4.CODIGOIMOVEL AND T5.TIPOVINCULO = 1 JOIN "
       "PessoaFinanceiro T6 ON T6.CODIGOPESSOAFIN = T5.CODIGOPESSOAFIN JOIN CONTRATO T7 ON T7.CODIGOIMOVEL = "
       "T4.CODIGOIMOVEL JOIN PessoaFinanceiro T8 ON T8.CODIGOPESSOAFIN = T7.CODIGOPESSOAFIN JOIN CONTRATOLOCACAO T9 "
       "ON T9.CODIGOCONTRATO = T7.CODIGOCONTRATO WHERE T2.DTPAGAMENTO BETWEEN :DTPAGAMENTO1 AND :DTPAGAMENTO2 AND "
       "(T5.CODIGOPESSOAFIN BETWEEN 1 AND 999999)",
       {D(2026, 3, 1), D(2026, 3, 31)},
       true},
      {"DeficitPayoutList (grouped shares, payout totals of the month, unqualified payout columns)",
       "SELECT distinct RT.CODIGOESCRIT, RT.CODIGOPESSOAFIN, "
       "SUM((RE.VLRLANC*RE.OPERACAO)*COALESCE(IPR.PORCENTAGEM/100, "
       "1)) AS VLREPASSE, RT.CODIGOIMOVEL, RT.CODIGORECIBO, P.NOME, PPCRAT.NOME AS TITULAR, PPCREP.NOME AS TITULARREP, "
       "IP.TIPOREPASSE, IPR.CODIGOCONTABANC, REP.CODIGOCONTABANC, rep.tiporepasse as tiporep, "
       "(coalesce(VLREPASSETOT,0) - (VLREPASSE*-1)) AS RESULTA FROM RECIBOEVENTO RE JOIN RECIBO R ON R.CODIGOESCRIT = "
       "RE.CODIGOESCRIT AND R.CODIGORECIBO = RE.CODIGORECIBO JOIN RECIBOTITULOS RT ON RT.CODIGOESCRIT = "
       "R.CODIGOESCRIT AND RT.CODIGORECIBO = R.CODIGORECIBO AND RT.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN AND "
       "RT.TIPOPESSOA = 1 JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = RT.CODIGOESCRIT AND IP.CODIGOIMOVEL = "
       "RT.CODIGOIMOVEL AND IP.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN JOIN PessoaFinanceiro P ON P.CODIGOPESSOAFIN = "
       "IP.CODIGOPESSOAFIN LEFT JOIN IMOVELPESSOAREPASSE IPR ON IPR.CODIGOESCRIT = IP.CODIGOESCRIT AND "
       "IPR.CODIGOIMOVEL = IP.CODIGOIMOVEL AND IPR.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN LEFT JOIN PESSOACONTABANC "
       "PCRAT ON PCRAT.CODIGOPESSOAFIN = IPR.CODIGOPESSOAFIN AND PCRAT.CODIGOPESSOATITULAR <> P.CODIGOPESSOAFIN AND "
       "IPR.CODIGOCONTABANC = PCRAT.CODIGOCONTABANC AND ((PCRAT.PADRAO = 1 AND IP.TIPOREPASSE IN(1,2)) OR "
       "IP.TIPOREPASSE IN(3,4)) LEFT JOIN PessoaFinanceiro PPCRAT ON PPCRAT.CODIGOPESSOAFIN = "
       "PCRAT.CODIGOPESSOATITULAR LEFT JOIN PESSOACONTABANC PCREP ON PCREP.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN AND "
       "PCREP.CODIGOPESSOATITULAR <> P.CODIGOPESSOAFIN AND PCREP.PADRAO = 1 AND IP.TIPOREPASSE IN(1,2) LEFT JOIN "
       "PessoaFinanceiro PPCREP ON PPCREP.CODIGOPESSOAFIN = PCREP.CODIGOPESSOATITULAR LEFT JOIN (select "
       "p1.CODIGOPESSOAFIN, ipr1.codigocontabanc, ip1.tiporepasse, sum(r1.VLREPASSE*(ipr1.PORCENTAGEM/100)) as "
       "vlrepassetot from recibo r1 join imovel im1 on im1.codigoimovel = r1.codigoimovel and im1.codigoescrit = "
       "r1.codigoescrit join imovelpessoa ip1 on ip1.codigoimovel = im1.codigoimovel and ip1.codigoescrit = "
       "im1.codigoescrit left join imovelpessoarepasse ipr1 on ipr1.codigoescrit = ip1.codigoescrit and "
       "ipr1.codigoimovel = ip1.codigoimovel and ipr1.codigopessoafin = ip1.codigopessoafin join PessoaFinanceiro p1 "
       "on p1.CODIGOPESSOAFIN = ip1.CODIGOPESSOAFIN where r1.CodigoEscrit = :PCODIGOESCRIT and r1.dtreferencia "
       "between :PDATAINICIAL and :PDATAFINAL and r1.vlrepasse > 0 group by p1.CODIGOPESSOAFIN, "
       "ipr1.codigocontabanc, ip1.tiporepasse) REP ON REP.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN LEFT JOIN TitulosBaixa "
       "BX ON BX.CodigoEscrit = RE.CodigoEscrit AND BX.CodigoTitulo = RT.CodigoTitulo WHERE BX.CodigoTituloBaixa is "
       "null AND RE.CODIGOESCRIT = :PCODIGOESCRIT AND R.DTREFERENCIA BETWEEN :PDATAINICIAL AND :PDATAFINAL GROUP BY "
       "RT.CODIGOESCRIT, RT.CODIGOPESSOAFIN, RT.CODIGOIMOVEL, RT.CODIGORECIBO, P.NOME, PPCRAT.NOME, PPCREP.NOME, "
       "IP.TIPOREPASSE, IPR.CODIGOCONTABANC, REP.CODIGOCONTABANC, rep.tiporepasse, (coalesce(VLREPASSETOT,0) - "
       "(VLREPASSE*-1)) HAVING SUM((RE.VLRLANC*RE.OPERACAO)*COALESCE(IPR.PORCENTAGEM/100, 1)) < 0 AND "
       "((coalesce(VLREPASSETOT,0) - (VLREPASSE*-1)) < 0 OR IPR.CODIGOCONTABANC <> REP.CODIGOCONTABANC) ORDER BY "
       "P.NOME ASC ",
       {1, D(2026, 1, 1), D(2026, 1, 31)},
       true},
      {"DeficitPayoutList account (person code unqualified)",
       "SELECT B.NOMEBANCO, AB.NRAGENCIA, PCB.NRCONTABANC, PCB.DGCONTABANC FROM PESSOACONTABANC PCB JOIN AGENCIABANC "
       "AB "
       "ON (AB.CODIGOAGENCIABANC = PCB.CODIGOAGENCIABANC) JOIN BANCO B ON (B.CODIGOBANCO = AB.CODIGOBANCO) WHERE "
       "CODIGOPESSOAFIN = :CODIGOPESSOAFIN  AND PCB.PADRAO = 1 ",
       {1},
       true},
      {"PropertyTaxAudit (tax postings by remark, active owner links)",
       "SELECT LP.CODIGOIMOVEL, LP.EVINQUILINO, LP.EVREPASSE, LP.DTINICIO, LP.DTFIM, LP.VLREVENTO, DC.IPTUCODIGO, "
       "PF.NOME FROM LCTOPROGRAMADO LP JOIN IMOVEL I ON I.CODIGOESCRIT = LP.CODIGOESCRIT AND I.CODIGOIMOVEL = "
       "LP.CODIGOIMOVEL LEFT JOIN IMOVELDOC DC ON DC.CODIGOESCRIT = I.CODIGOESCRIT AND DC.CODIGOIMOVEL = "
       "I.CODIGOIMOVEL "
       "JOIN IMOVELPESSOA PR ON PR.CODIGOESCRIT = I.CODIGOESCRIT AND PR.CODIGOIMOVEL = I.CODIGOIMOVEL AND "
       "PR.TIPOVINCULO = 1 AND PR.DTBAIXA IS NULL JOIN PessoaFinanceiro PF ON PF.CODIGOPESSOAFIN = PR.CODIGOPESSOAFIN "
       "LEFT JOIN EVENTO EV ON EV.CODIGOEVENTO = LP.EVINQUILINO WHERE LP.CODIGOESCRIT = :E AND UPPER(LP.OBS) LIKE "
       "'%IPTU%' AND LP.EVINQUILINO IS NOT NULL AND LP.EVREPASSE IS NOT NULL AND :D BETWEEN LP.DTINICIO AND LP.DTFIM",
       {1, D(2026, 6, 1)},
       true},
      {"RevisedLeases (flag compared with '0', first contact by = ALL)",
       "SELECT T1.CODIGOESCRIT, T1.CODIGOCONTRATO, T1.CODIGOIMOVEL, T2.CODIGOCONTRATOLOCACAO, T2.VLRALUGUEL, "
       "T2.PERIODOREAJUST, T2.REAJUST, T2.VALORREAJUST, T2.DTREAJUST, T2.DTPROXREAJUST, T1.DTBAIXA, " ADDRESS(
           "T5",
           "T3") " ENDERECO, T6.CODIGOPESSOAFIN CODIGOINQ, T6.NOME NOMEINQ, T7.CODIGOPESSOAFIN CODIGOPROP, T7.NOME "
                 "NOMEPROP, "
                 "T8.VALOR TELEFONE FROM CONTRATO T1 JOIN CONTRATOLOCACAO T2 ON T2.CODIGOESCRIT = T1.CODIGOESCRIT AND "
                 "T2.CODIGOCONTRATO = T1.CODIGOCONTRATO JOIN IMOVEL T3 ON T3.CODIGOESCRIT = T1.CODIGOESCRIT AND "
                 "T3.CODIGOIMOVEL "
                 "= T1.CODIGOIMOVEL JOIN IMOVELPESSOA T4 ON T4.CODIGOESCRIT = T3.CODIGOESCRIT AND T4.CODIGOIMOVEL = "
                 "T3.CODIGOIMOVEL AND T4.TIPOVINCULO = 1 LEFT JOIN VENDERECO T5 ON T5.CODIGOENDERECO = "
                 "T3.CODIGOENDERECO JOIN "
                 "PessoaFinanceiro T6 ON T6.CODIGOPESSOAFIN = T1.CODIGOPESSOAFIN JOIN PessoaFinanceiro T7 ON "
                 "T7.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN LEFT JOIN PESSOACONTATO T8 ON T8.CODIGOPESSOAFIN = "
                 "T6.CODIGOPESSOAFIN "
                 "AND T8.TIPOCONTATO BETWEEN 0 AND 4 WHERE T1.BAIXADO = '0' AND T2.DTREAJUST BETWEEN :pDataInicial AND "
                 ":pDataFinal AND T1.CODIGOESCRIT = :pCodigoEscrit AND " CHOSEN_OWNER(
                     "T4", "T3.CODIGOESCRIT",
                     "T3.CODIGOIMOVEL") " AND (T8.CODIGOPESSOACONTATO = ALL (SELECT FIRST 1 C.CODIGOPESSOACONTATO FROM "
                                        "PESSOACONTATO C WHERE "
                                        "C.CODIGOPESSOAFIN = T6.CODIGOPESSOAFIN AND C.TIPOCONTATO BETWEEN 0 AND 4 "
                                        "ORDER BY C.TIPOCONTATO))",
       {D(2026, 1, 1), D(2026, 12, 31), 1},
       true},
      {"NewLeases (first version compared with '1')",
       "SELECT C.CODIGOCONTRATO, CL.DTCONTRATOINI, CL.DTVIGINI, CL.VLRALUGUEL, CL.VLRTAXADMIN FROM CONTRATO C JOIN "
       "CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = C.CODIGOESCRIT AND CL.CODIGOCONTRATO = C.CODIGOCONTRATO WHERE "
       "CL.CODIGOCONTRATOLOCACAO = '1' AND C.BAIXADO = '0' AND CL.DTCONTRATOINI BETWEEN :D1 AND :D2 AND "
       "C.CODIGOESCRIT = :E",
       {D(2026, 1, 1), D(2026, 12, 31), 1},
       true},
      {"EndedLeases (termination dates)",
       "SELECT C.CODIGOCONTRATO, C.DTBAIXA, CL.VLRALUGUEL FROM CONTRATO C JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = "
       "C.CODIGOESCRIT AND CL.CODIGOCONTRATO = C.CODIGOCONTRATO WHERE C.BAIXADO = 1 AND C.DTBAIXA BETWEEN :D1 AND :D2 "
       "AND " LATEST_VERSION("CL"),
       {D(2026, 1, 1), D(2026, 12, 31)},
       true},
      {"LeaseOverview (link kind unqualified in a join, owner marker sub-select)",
       "SELECT DISTINCT C.BAIXADO, C.CODIGOESCRIT, C.CODIGOCONTRATO, C.CODIGOIMOVEL, CL.ALUGARANTIDO, "
       "CL.CODIGOCONTRATOLOCACAO, CL.CODIGOINDICEREAJUST, CL.DTCONTRATOINI, CL.DTCONTRATOFIM, CL.DTVIGINI, "
       "CL.DTVIGFIM, CL.DTPROXREAJUST, CL.DTASSINATURA, CL.DTREAJUST, CL.PERIODOREAJUST, CL.PERCMULTA, CL.REAJUST, "
       "CL.VALORREAJUST, CL.VLRALUGUEL, CL.VLRTAXADMIN, CL.VLRBONIFICACAO, CC.DTVENCBONIF, CC.DTVENCMULTA, "
       "CC.DTVENCIMENTO, CC.DTREPASSE, CC.IRRF, IP.TIPOREPASSE, " ADDRESS(
           "E",
           "I") " ENDERECO, INQ.CODIGOPESSOAFIN AS CODIGOINQ, INQ.NOME AS NOMEINQ, IR.DSINDICEREAJUST, "
                "PRP.CODIGOPESSOAFIN AS CODIGOPROP, PRP.NOME AS NOMEPROP, TI.CODIGOTPIMOVEL, TI.DSTPIMOVEL, CASE WHEN "
                "(SELECT "
                "COUNT(*) FROM IMOVELPESSOA Q WHERE Q.CODIGOIMOVEL = C.CODIGOIMOVEL) > 1 THEN '(*)' ELSE '' END AS "
                "QUANTIDADEPROP FROM CONTRATO C JOIN CONTRATOLOCACAO CL ON C.CODIGOESCRIT = CL.CODIGOESCRIT AND "
                "C.CODIGOCONTRATO = CL.CODIGOCONTRATO LEFT JOIN CONTRATOCONFIGURACAO CC ON C.CODIGOESCRIT = "
                "CC.CODIGOESCRIT AND "
                "C.CODIGOCONTRATO = CC.CODIGOCONTRATO JOIN IMOVEL I ON C.CODIGOESCRIT = I.CODIGOESCRIT AND "
                "C.CODIGOIMOVEL = "
                "I.CODIGOIMOVEL JOIN IMOVELPESSOA IP ON I.CODIGOESCRIT = IP.CODIGOESCRIT AND I.CODIGOIMOVEL = "
                "IP.CODIGOIMOVEL "
                "AND IP.TIPOVINCULO = 1 JOIN TPIMOVEL TI ON I.CODIGOTPIMOVEL = TI.CODIGOTPIMOVEL LEFT JOIN VENDERECO E "
                "ON "
                "I.CODIGOENDERECO = E.CODIGOENDERECO JOIN PessoaFinanceiro INQ ON C.CODIGOPESSOAFIN = "
                "INQ.CODIGOPESSOAFIN JOIN "
                "INDICEREAJUST IR ON CL.CODIGOINDICEREAJUST = IR.CODIGOINDICEREAJUST JOIN PessoaFinanceiro PRP ON "
                "IP.CODIGOPESSOAFIN = PRP.CODIGOPESSOAFIN AND TIPOVINCULO = 1 WHERE C.CODIGOESCRIT = :E AND IP.BAIXA = "
                "0",
       {1},
       true},
      {"Twelve-month contract table count",
       "SELECT COUNT(cl.CODIGOCONTRATOLOCACAO) as TotCont FROM CONTRATOLOCACAO CL JOIN CONTRATO C ON CL.CODIGOESCRIT = "
       "C.CODIGOESCRIT AND CL.CODIGOCONTRATO = C.CODIGOCONTRATO WHERE CL.CODIGOESCRIT = :pCodigoEscrit AND "
       "CL.DTVIGFIM >= :pdataIni AND CL.DTVIGINI <= :pdataFin AND (C.DTBAIXA IS NULL OR C.DTBAIXA >= :pdataFin)",
       {1, D(2026, 5, 1), D(2026, 5, 31)},
       true},
      {"LeaseRanking (year and month of signing and termination)",
       "SELECT EXTRACT(YEAR FROM CL.DTASSINATURA), EXTRACT(MONTH FROM CL.DTASSINATURA), COUNT(*), "
       "SUM(CASE WHEN C.DTBAIXA IS NULL THEN 0 ELSE 1 END) FROM CONTRATO C JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT "
       "= C.CODIGOESCRIT AND CL.CODIGOCONTRATO = C.CODIGOCONTRATO WHERE CL.DTVIGINI <= :D AND (C.DTBAIXA IS NULL OR "
       "EXTRACT(YEAR FROM C.DTBAIXA) >= 2026) GROUP BY 1, 2",
       {D(2026, 12, 31)},
       true},
      {"PlannedPostings (events left-joined, tenant flag read as text)",
       "SELECT T1.CODIGOESCRIT, T1.CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVREPASSE, EVIMOVELVAGO, "
       "EVDIFERENCA, "
       "EVPROPRIETARIO, CALCPORP, LCTOVAGO, DTINICIO, DTFIM, DTLANCAMENTO, VLREVENTO, PERIODICIDADE, OBS, "
       "T4.CODIGOPESSOAFIN AS CODIGOPROP, T5.NOME, E1.DSEVENTO, E2.DSEVENTO, E3.INQUILINO FROM LCTOPROGRAMADO T1 JOIN "
       "IMOVEL T2 ON T2.CODIGOESCRIT = T1.CODIGOESCRIT AND T2.CODIGOIMOVEL = T1.CODIGOIMOVEL LEFT JOIN VENDERECO T3 ON "
       "T3.CODIGOENDERECO = T2.CODIGOENDERECO JOIN IMOVELPESSOA T4 ON T4.CODIGOESCRIT = T2.CODIGOESCRIT AND "
       "T4.CODIGOIMOVEL = T2.CODIGOIMOVEL AND T4.TIPOVINCULO = 1 AND T4.RESPONSAVEL = 1 JOIN PessoaFinanceiro T5 ON "
       "T5.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN LEFT JOIN EVENTO E1 ON E1.CODIGOEVENTO = T1.EVINQUILINO LEFT JOIN "
       "EVENTO E2 ON E2.CODIGOEVENTO = T1.EVREPASSE LEFT JOIN EVENTO E3 ON E3.CODIGOEVENTO = T1.EVPROPRIETARIO WHERE "
       "T1.CODIGOESCRIT = :E AND CAST(LCTOINQUILINO AS VARCHAR(5)) = '1'",
       {1},
       true},
      {"Classification tree catalogue and charge ranking events",
       "select CODIGOEVENTO ,TIPOCLASSIFICACAO ,CLASSIFICACAO ,DSEVENTO ,INQUILINO ,PROPRIETARIO from EVENTO ",
       {},
       true},
      {"ChargeRanking events of the owner side",
       "SELECT E.CODIGOEVENTO, E.DSEVENTO FROM EVENTO E WHERE E.TIPOCLASSIFICACAO = 0 AND E.PROPRIETARIO <> 0 ",
       {},
       true},
      {"ChargeRanking overall total",
       "SELECT SUM(RE.VLRLANC*RE.OPERACAO) TOTAL FROM RECIBOEVENTO RE JOIN RECIBO R ON (R.CODIGOESCRIT = "
       "RE.CODIGOESCRIT AND R.CODIGORECIBO = RE.CODIGORECIBO) WHERE RE.CODIGOESCRIT = :CODIGOESCRIT AND "
       "R.DTREFERENCIA between :COMPETENCIAINI and :COMPETENCIAFINAL AND RE.TIPOPESSOA = 1 AND RE.CODIGOEVENTO IN (1, "
       "10)",
       {1, D(2026, 1, 1), D(2026, 12, 1)},
       true},
      {"CashBasisSummary settlements of the receipts' titles",
       "SELECT RT.CODIGOPESSOAFIN, RT.TIPOPESSOA, RE.CODIGOEVENTO, RE.VLRLANC, RE.OPERACAO, TB.CODIGOTITULOBAIXA, "
       "COALESCE(TB.VLRMULTA, 0), COALESCE(TB.VLRJUROS, 0), COALESCE(TB.VLRDESCONTO, 0), COALESCE(TB.VLRBONIFICADO, 0) "
       "FROM RECIBOTITULOS RT JOIN TITULOSBAIXA TB ON TB.CODIGOESCRIT = RT.CODIGOESCRIT AND TB.CODIGOTITULO = "
       "RT.CODIGOTITULO JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = RT.CODIGOESCRIT AND RE.CODIGORECIBO = "
       "RT.CODIGORECIBO AND RE.CODIGOPESSOAFIN = RT.CODIGOPESSOAFIN AND RE.TIPOPESSOA = RT.TIPOPESSOA WHERE "
       "RT.CODIGOESCRIT = :CODIGOESCRIT AND TB.DTPAGAMENTO BETWEEN :D1 AND :D2 ORDER BY RE.SEQ",
       {1, D(2026, 1, 1), D(2026, 12, 31)},
       true},
      {"PartyActivitySummary (fee entry of the office's configured event)",
       "SELECT RT.CODIGOPESSOAFIN, P.NOME, V.ENDERECO1, I.NRENDERECO, I.COMPLEMENTO, V.ENDERECO2, RT.CODIGOIMOVEL, "
       "RT.TIPOPESSOA, TB.DTPAGAMENTO, TB.VLRNOMINAL, RE.VLRLANC AS TAXAADMIN, TB.VLRBONIFICADO, TB.VLRDESCONTO, "
       "TB.VLRMULTA, TB.VLRJUROS, TB.VLRPAGO FROM RECIBOTITULOS RT JOIN TITULOSBAIXA TB ON TB.CODIGOESCRIT = "
       "RT.CODIGOESCRIT AND TB.CODIGOTITULO = RT.CODIGOTITULO JOIN PessoaFinanceiro P ON P.CODIGOPESSOAFIN = "
       "RT.CODIGOPESSOAFIN JOIN IMOVEL I ON I.CODIGOESCRIT = RT.CODIGOESCRIT AND I.CODIGOIMOVEL = RT.CODIGOIMOVEL "
       "JOIN VENDERECO V ON V.CODIGOENDERECO = I.CODIGOENDERECO JOIN RECIBO R ON R.CODIGOESCRIT = RT.CODIGOESCRIT AND "
       "R.CODIGORECIBO = RT.CODIGORECIBO AND R.CODIGOIMOVEL = RT.CODIGOIMOVEL LEFT JOIN RECIBOEVENTO RE ON "
       "RE.CODIGOESCRIT = RT.CODIGOESCRIT AND RE.CODIGORECIBO = RT.CODIGORECIBO AND RE.CODIGOPESSOAFIN = "
       "RT.CODIGOPESSOAFIN AND RE.CODIGOEVENTO = (SELECT EC.CODIGOEVENTOADMIN FROM EMPRESACONFIGURACAO EC WHERE "
       "EC.CODIGOESCRIT = :CODIGOESCRIT) WHERE RT.CODIGOESCRIT = :CODIGOESCRIT AND R.DTREFERENCIA = :D",
       {1, D(2026, 2, 1)},
       true},
      {"PayoutList (due date unqualified, cheques counted, payment kind by CASE)",
       "SELECT T1.CODIGOESCRIT, T1.CODIGORECIBO, T1.CODIGOIMOVEL, T1.DTREFERENCIA, T1.DTVENCIMENTO, "
       "T6.CODIGOPESSOAFIN, "
       "T6.NOME, T5.DTPAGAMENTO, (T5.VLRPAGO * T4.OPERACAO * -1) AS VLRPAGO, (T4.VLR * T4.OPERACAO * -1) AS VLREPASSE, "
       "T5.VLRMULTA, T5.VLRJUROS, T5.VLRDESCONTO, T5.OBSERVACAO AS OBSDESCBONIF, T3.CODIGOTITULO, CASE WHEN "
       "T8.CODIGOTITULO IS NOT NULL THEN COALESCE(T8.OBSERVACAO, 'Carteira') WHEN T9.CODIGOTITULO IS NOT NULL THEN "
       "'CH ' WHEN T11.CODIGOTITULO IS NOT NULL THEN T11.OBSERVACAO END AS OBSERVACAO, T16.DSTPIMOVEL || ' - ' || "
       "T15.ENDERECO1 || ' ' || COALESCE(T14.NRENDERECO, '') || ' ' || COALESCE(T14.COMPLEMENTO, '') || ' ' || "
       "T15.ENDERECO2 AS ENDERECOIMOVEL, SUM(T7.TAXAADM) AS TAXAADM, COUNT(DISTINCT T10.NUMEROCHEQUE) AS NRO_CHEQUES, "
       "MIN(DISTINCT T10.NUMEROCHEQUE) AS MENOR_CHEQUE, T11.PERCENTUAL, T17.TIPOREPASSE FROM RECIBO T1 JOIN "
       "RECIBOTITULOS T3 ON T3.CODIGOESCRIT = T1.CODIGOESCRIT AND T3.CODIGORECIBO = T1.CODIGORECIBO AND "
       "T3.CODIGOIMOVEL = T1.CODIGOIMOVEL JOIN TITULOS T4 ON T4.CODIGOESCRIT = T3.CODIGOESCRIT AND T4.CODIGOTITULO = "
       "T3.CODIGOTITULO LEFT JOIN TITULOSBAIXA T5 ON T5.CODIGOESCRIT = T4.CODIGOESCRIT AND T5.CODIGOTITULO = "
       "T4.CODIGOTITULO JOIN PessoaFinanceiro T6 ON T6.CODIGOPESSOAFIN = T3.CODIGOPESSOAFIN LEFT JOIN (SELECT "
       "RE.CODIGOESCRIT, RE.CODIGORECIBO, RE.CODIGOPESSOAFIN, RE.VLRLANC AS TAXAADM FROM EMPRESACONFIGURACAO EC JOIN "
       "RECIBOEVENTO RE ON RE.CODIGOESCRIT = EC.CODIGOESCRIT AND RE.CODIGOEVENTO = EC.CODIGOEVENTOADMIN WHERE "
       "EC.CODIGOESCRIT = :CODIGOESCRIT) T7 ON T7.CODIGOESCRIT = T1.CODIGOESCRIT AND T7.CODIGORECIBO = "
       "T1.CODIGORECIBO AND T7.CODIGOPESSOAFIN = T6.CODIGOPESSOAFIN LEFT JOIN TITULOSCARTEIRA T8 ON T8.CODIGOESCRIT = "
       "T4.CODIGOESCRIT AND T8.CODIGOTITULO = T4.CODIGOTITULO LEFT JOIN TITULOSCHEQUE T9 ON T9.CODIGOESCRIT = "
       "T4.CODIGOESCRIT AND T9.CODIGOTITULO = T4.CODIGOTITULO LEFT JOIN DORALCHEQUE T10 ON T10.CODIGOESCRIT = "
       "T9.CODIGOESCRIT AND T10.CODIGOCHEQUE = T9.CODIGOCHEQUE LEFT JOIN REMDETTITULOS T11 ON T11.CODIGOESCRIT = "
       "T4.CODIGOESCRIT AND T11.CODIGOTITULO = T4.CODIGOTITULO LEFT JOIN IMOVEL T14 ON T14.CODIGOESCRIT = "
       "T1.CODIGOESCRIT AND T14.CODIGOIMOVEL = T1.CODIGOIMOVEL LEFT JOIN VENDERECO T15 ON T15.CODIGOENDERECO = "
       "T14.CODIGOENDERECO LEFT JOIN TPIMOVEL T16 ON T16.CODIGOTPIMOVEL = T14.CODIGOTPIMOVEL LEFT JOIN REMESSADET T17 "
       "ON T17.CODIGOESCRIT = T11.CODIGOESCRIT AND T17.CODIGOCONTABANC = T11.CODIGOCONTABANC AND T17.CODIGOREMESSA = "
       "T11.CODIGOREMESSA AND T17.SEQREMESSADETALHE = T11.SEQREMESSADETALHE WHERE T1.CODIGOESCRIT = :CODIGOESCRIT AND "
       "((T5.DTPAGAMENTO BETWEEN :DATAINICIAL AND :DATAFINAL) OR (T4.OPERACAO = 1 AND DTVENCTO BETWEEN :DATAINICIAL "
       "AND :DATAFINAL)) AND T3.TIPOPESSOA = 1 GROUP BY T1.CODIGOESCRIT, T1.CODIGORECIBO, T1.CODIGOIMOVEL, "
       "T1.DTREFERENCIA, T1.DTVENCIMENTO, T6.CODIGOPESSOAFIN, T6.NOME, T5.DTPAGAMENTO, T5.VLRPAGO, T4.VLR, "
       "T5.VLRMULTA, "
       "T5.VLRJUROS, T5.VLRDESCONTO, OBSDESCBONIF, T3.CODIGOTITULO, OBSERVACAO, ENDERECOIMOVEL, T4.OPERACAO, "
       "T11.PERCENTUAL, T17.TIPOREPASSE ORDER BY T5.DTPAGAMENTO, T6.NOME",
       {1, D(2026, 1, 1), D(2026, 12, 31)},
       true},
      {"CollectionList (cancelled titles left out)",
       "SELECT T1.CODIGORECIBO, T1.DTVENCIMENTO, T1.VLRALUGUEL, T1.VLRBONIFICADO, P.NOME, T5.DTPAGAMENTO, "
       "COALESCE(T5.VLRPAGO, 0), COALESCE(T5.VLRMULTA, 0), COALESCE(T5.VLRJUROS, 0), COALESCE(T5.VLRDESCONTO, 0), "
       "COALESCE(T5.VLRBONIFICADO, 0), T5.OBSERVACAO FROM RECIBO T1 JOIN RECIBOTITULOS T3 ON T3.CODIGOESCRIT = "
       "T1.CODIGOESCRIT AND T3.CODIGORECIBO = T1.CODIGORECIBO JOIN TITULOS T4 ON T4.CODIGOESCRIT = T3.CODIGOESCRIT AND "
       "T4.CODIGOTITULO = T3.CODIGOTITULO JOIN TITULOSBAIXA T5 ON T5.CODIGOESCRIT = T4.CODIGOESCRIT AND "
       "T5.CODIGOTITULO = T4.CODIGOTITULO JOIN PessoaFinanceiro P ON P.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN WHERE "
       "T1.CODIGOESCRIT = :CODIGOESCRIT AND T4.SITUACAO <> 4 AND T5.DTPAGAMENTO between :DATAINICIAL and :DATAFINAL "
       "AND T3.TIPOPESSOA = 2",
       {1, D(2026, 1, 1), D(2026, 12, 31)},
       true},
      {"PropertyCatalog (written-off code pasted, building structure, sorted by an alias)",
       "SELECT DISTINCT IM.CODIGOESCRIT AS CODIGOESCRIT, IM.CODIGOIMOVEL, TP.DSTPIMOVEL, EM.NOMEEMPRE, "
       "EE.DESCRESTRUTURA, IM.COMPLEMENTO, P.NOME, P.INSCFEDERAL, IM.BAIXADO FROM IMOVEL IM JOIN TPIMOVEL TP ON "
       "TP.CODIGOTPIMOVEL = IM.CODIGOTPIMOVEL LEFT JOIN EMPREENDIMENTO EM ON EM.CODIGOESCRIT = IM.CODIGOESCRIT AND "
       "EM.CODIGOEMPREEND = IM.CODIGOEMPREEND LEFT JOIN EMPREENDIMENTOESTRUTURA EE ON EE.CODIGOESCRIT = "
       "IM.CODIGOESCRIT AND EE.CODIGOEMPREEND = IM.CODIGOEMPREEND AND EE.CODIGOIMOVEL = IM.CODIGOIMOVEL JOIN "
       "IMOVELPESSOA IP ON IP.CODIGOESCRIT = IM.CODIGOESCRIT AND IP.CODIGOIMOVEL = IM.CODIGOIMOVEL JOIN "
       "PessoaFinanceiro P ON P.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN WHERE IM.BAIXADO = 0 AND IM.NEGOCIACAO IN (1, 2) "
       "ORDER BY CODIGOESCRIT, IM.CODIGOIMOVEL",
       {},
       true},
  };
  // Returns a reference to the static vector, so callers share it and nothing is copied.
  return v;
}

// Every statement runs on the demo database: it prepares on the schema, and
// where the demo holds data for it, it finds rows.
class ReportStatements : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. Both tests then share one database file.
  static void SetUpTestSuite() {
    // The scratch file is held through a raw pointer. It stays alive across tests and is released
    // only in TearDownTestSuite.
    file_ = new dbtest::ScratchFile("statements");
    // Fills the scratch file with the demo data that the statements flagged with rows = true
    // depend on.
    demo::CreateDemoDatabase(file_->Path(), 1);
  }
  // Runs once after the suite's last test.
  static void TearDownTestSuite() {
    // Deleting the scratch file releases whatever it holds.
    delete file_;
    // Reset to null so the pointer does not dangle after the suite.
    file_ = nullptr;
  }
  // Shared by both tests. Any write one test commits is visible to the tests that run after it.
  static dbtest::ScratchFile* file_;
};
// Out-of-class definition of the static member, starting null until SetUpTestSuite runs.
dbtest::ScratchFile* ReportStatements::file_ = nullptr;

// With gtest's default order this runs before the write test, so it sees the demo data unchanged.
TEST_F(ReportStatements, RunOnTheSchemaAndFindTheDemoData) {
  // One session for all statements, so they run on the same connection.
  data::TSession s(file_->Path());
  // Every statement is tried, even when an earlier one failed.
  for (const Statement& st : Statements()) {
    // The failure names the statement by its label.
    SCOPED_TRACE(st.what);
    // The try sits inside the loop, so an exception from one statement does not stop the ones
    // after it.
    try {
      // Binds the values, prepares and runs the statement, and returns every row as text.
      auto rows = Rows(s, st.sql, data::TSqlValues(st.values));
      if (st.rows) {
        // Only statements the demo is meant to fill must return at least one row.
        EXPECT_FALSE(rows.empty());
      }
    } catch (const rtl::Exception& e) {
      // A statement that fails to prepare or run is recorded with the library's own message.
      ADD_FAILURE() << e.Message();
    }
  }
}

// Runs the only write the reports make, against the shared demo database.
TEST_F(ReportStatements, TheOneWriteMarksAChequePrinted) {
  // A fresh session on the same demo file.
  data::TSession s(file_->Path());
  // Takes any cheque still at SITUACAO 0. With no ORDER BY, FIRST 1 leaves the choice to the
  // database.
  auto pending = Rows(s, "SELECT FIRST 1 CODIGOESCRIT, CODIGOCHEQUE FROM DORALCHEQUE WHERE SITUACAO = 0");
  // The demo must contain at least one pending cheque; otherwise the test stops here.
  ASSERT_FALSE(pending.empty());
  // The same UPDATE text the report uses. Rows returned the codes as text, so std::stoi turns them
  // back into integers for :CODIGOESCRIT and :CODIGOCHEQUE, in that order.
  data::ExecutarSQLDireto(
      "UPDATE DORALCHEQUE SET SITUACAO = 4 WHERE CODIGOESCRIT = :CODIGOESCRIT AND CODIGOCHEQUE = "
      ":CODIGOCHEQUE ",
      {std::stoi(pending[0][0]), std::stoi(pending[0][1])}, &s);
  // Committed before the read-back, so the new status persists in the shared file.
  data::Commit(&s);
  // The read-back uses its own statement and parameters, so it confirms the stored value rather
  // than the UPDATE's own bookkeeping.
  EXPECT_EQ(Scalar(s, "SELECT SITUACAO FROM DORALCHEQUE WHERE CODIGOESCRIT = :E AND CODIGOCHEQUE = :C",
                   {std::stoi(pending[0][0]), std::stoi(pending[0][1])})
                .AsInteger(),
            4);
}

}  // namespace
