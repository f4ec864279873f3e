/*
 * Builds the SQL pieces that rental contract listings share: columns, joins, owner-link
 * conditions, the latest contract version, and inclusion filters checked against the report
 * parameters. TContractListing runs one listing of a family. It reads the sort option, opens the
 * query into FDados, sorts the rows, and prints each line through the member's ImprimirLinha. Rent
 * and fee totals are added up in FValAluguel and FValTxAdm by DefinirValoresSomados and printed by
 * ImprimirTotais.
 */
#include "reports/contract_listings.h"

#include <array>

#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "domain/enums.h"
#include "reports/helpers.h"

namespace reports {

namespace {

// Index field lists of pOrdenar 1 to 6, set exactly as written (the
// trailing ";" of some is part of the text the dataset receives).
constexpr std::array<const char*, 6> kChavesCurtas = {
    "CODIGOPROP",
    "NOMEPROP;CODIGOPROP;",
    "CODIGOINQ",
    "NOMEINQ;CODIGOINQ;",
    "CODIGOIMOVEL",
    "ENDERECO;CODIGOIMOVEL;",
};

// Same leading keys as kChavesCurtas, followed by the property, contract and version codes, so
// that rows with equal names come out in a stable order. Entry i serves pOrdenar i+1.
constexpr std::array<const char*, 6> kChavesLongas = {
    "CODIGOPROP;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO",
    "NOMEPROP;CODIGOPROP;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO",
    "CODIGOINQ;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO",
    "NOMEINQ;CODIGOINQ;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO",
    "CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO",
    "ENDERECO;CODIGOIMOVEL;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO;",
};

// The listings read the result as it came; a packet keeps the first fetch
// small on large offices.
constexpr int kPacoteListagem = 10;

String CodigoNome(const String& codigo, const String& nome) { return codigo + " - " + nome; }

// The parameter's selection text, once its grammar is checked; "" when it
// is blank. The user learns which selection is wrong.
String SelecaoDoParametro(const engine::TnrwReport& report, const char* parametro) {
  // The parsed selection is discarded; parsing only checks the grammar. A parse error is raised
  // again as a parameter error for that report parameter, carrying the parser's message.
  const String texto = rtl::Trim(report.RepParam(parametro));
  if (texto.empty()) return String();
  try {
    data::StrToInclusionExVUnique(texto);
  } catch (const rtl::Exception& e) {
    throw engine::EnParam(report.GetParams()->ParamUnCheck(parametro), e.Message());
  }
  return texto;
}

}  // namespace

// ------------------------------------------------------------ statement pieces

String SqlColunasContrato() {
  // The aliases CODIGOINQ, NOMEINQ, CODIGOPROP, NOMEPROP and ENDERECO are the names that Campo and
  // DefinirPartes read. VLRTAXADMIN is not among them, so a query whose lines call
  // DefinirValoresSomados must select it as well.
  return "T1.CODIGOCONTRATO, T1.CODIGOIMOVEL, T2.CODIGOCONTRATOLOCACAO, T2.VLRALUGUEL, " + SqlEndereco() +
         ", T6.CODIGOPESSOAFIN AS CODIGOINQ, T6.NOME AS NOMEINQ"
         ", T7.CODIGOPESSOAFIN AS CODIGOPROP, T7.NOME AS NOMEPROP";
}

String SqlEndereco() {
  // Each part is coalesced to '' because concatenating a NULL in SQL yields NULL. A blank part
  // therefore leaves only its separators, and the address is not lost.
  return "COALESCE(T5.ENDERECO1, '') || ', ' || COALESCE(T3.NRENDERECO, '') || ' ' || "
         "COALESCE(T5.COMPLEMENTO, '') || ' ' || COALESCE(T3.COMPLEMENTO, '') || ' - ' || "
         "COALESCE(T5.ENDERECO2, '') AS ENDERECO";
}

String SqlOrigemContratos(const engine::TnrwReport& report, TVinculoProprietario vinculo,
                          TJuncaoEndereco endereco) {
  String condicao;
  switch (vinculo) {
    // A former owner whose link ended is no longer the property's owner; a
    // property without a current responsible owner still lists its
    // contract, under its one owner: the selected one when the owner
    // selection names one, so that the owner filter keeps the contract.
    case TVinculoProprietario::Responsaveis:
      condicao = " AND ((T4.RESPONSAVEL = 1 AND " + SqlVinculoAtual("T4", TDataVinculo::Hoje()) +
                 ") OR (NOT EXISTS (SELECT 1 FROM IMOVELPESSOA RV WHERE RV.CODIGOESCRIT = T1.CODIGOESCRIT"
                 " AND RV.CODIGOIMOVEL = T1.CODIGOIMOVEL AND RV.TIPOVINCULO = 1 AND RV.RESPONSAVEL = 1 AND " +
                 SqlVinculoAtual("RV", TDataVinculo::Hoje()) + ") AND " + SqlProprietarioEscolhido(report) + "))";
      break;
    case TVinculoProprietario::Proprietarios: condicao = " AND T4.TIPOVINCULO = 1"; break;
    case TVinculoProprietario::Todos: break;
  }
  return "\n  FROM CONTRATO T1"
         "\n  JOIN CONTRATOLOCACAO T2 ON T2.CODIGOESCRIT = T1.CODIGOESCRIT AND T2.CODIGOCONTRATO = T1.CODIGOCONTRATO"
         "\n  JOIN IMOVEL T3 ON T3.CODIGOESCRIT = T1.CODIGOESCRIT AND T3.CODIGOIMOVEL = T1.CODIGOIMOVEL"
         "\n  JOIN IMOVELPESSOA T4 ON T4.CODIGOESCRIT = T1.CODIGOESCRIT AND T4.CODIGOIMOVEL = T1.CODIGOIMOVEL" +
         condicao + "\n  " + (endereco == TJuncaoEndereco::Obrigatoria ? "JOIN" : "LEFT JOIN") +
         " VENDERECO T5 ON T5.CODIGOENDERECO = T3.CODIGOENDERECO"
         "\n  JOIN PessoaFinanceiro T6 ON T6.CODIGOPESSOAFIN = T1.CODIGOPESSOAFIN"
         "\n  JOIN PessoaFinanceiro T7 ON T7.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN";
}

// Keeps only the version with the highest CODIGOCONTRATOLOCACAO among those meeting condicao.
// condicao is appended straight after the WHERE terms, so it must start with " AND" or be empty.
String SqlUltimaVersao(const String& condicao) {
  return "T2.CODIGOCONTRATOLOCACAO = (SELECT FIRST 1 V.CODIGOCONTRATOLOCACAO FROM CONTRATOLOCACAO V"
         " WHERE V.CODIGOESCRIT = T1.CODIGOESCRIT AND V.CODIGOCONTRATO = T1.CODIGOCONTRATO" +
         condicao + " ORDER BY V.CODIGOCONTRATOLOCACAO DESC)";
}

String SqlProprietarioEscolhido(const engine::TnrwReport& report) {
  // A blank owner selection passes an empty text; a malformed one stops the report with a
  // parameter error.
  return SqlProprietarioUnico("T4", "T1", TDataVinculo::Hoje(), SelecaoDoParametro(report, "pCodigoProprietario"));
}

String SqlMarcaProprietarios() { return SqlMarcaProprietarios("T1") + " AS QUANTIDADEPROP"; }

String SqlJuncaoTelefone() {
  // This joins every contact of types 0 to 4, so one row comes out per contact unless
  // SqlCondicaoTelefone is also applied.
  return "\n  LEFT JOIN PESSOACONTATO T8 ON T8.CODIGOPESSOAFIN = T1.CODIGOPESSOAFIN AND T8.TIPOCONTATO BETWEEN 0 AND 4";
}

String SqlCondicaoTelefone() {
  // "= ALL" over an empty sub-select holds, so a tenant without a contact
  // keeps the row.
  return "T8.CODIGOPESSOACONTATO = ALL (SELECT FIRST 1 K.CODIGOPESSOACONTATO FROM PESSOACONTATO K"
         " WHERE K.CODIGOPESSOAFIN = T1.CODIGOPESSOAFIN AND K.TIPOCONTATO BETWEEN 0 AND 4 ORDER BY K.TIPOCONTATO)";
}

// ------------------------------------------------------------ filters

String FiltrosInclusao(const engine::TnrwReport& report, TOrdemFiltros ordem, const char* parametroImovel) {
  struct Filtro {
    const char* parametro;
    const char* coluna;
  };
  const Filtro imovel{parametroImovel, "T1.CODIGOIMOVEL"};
  constexpr Filtro inquilino{"pCodigoInquilino", "T1.CODIGOPESSOAFIN"};
  constexpr Filtro proprietario{"pCodigoProprietario", "T4.CODIGOPESSOAFIN"};
  // The order changes only the order of the terms in the text. Each non-blank selection adds one "
  // AND" interval, and when every selection is blank the result is "".
  const std::array<Filtro, 3> filtros = ordem == TOrdemFiltros::ImovelInquilinoProprietario
                                            ? std::array<Filtro, 3>{imovel, inquilino, proprietario}
                                            : std::array<Filtro, 3>{proprietario, inquilino, imovel};
  String sql;
  for (const Filtro& f : filtros) {
    const String texto = SelecaoDoParametro(report, f.parametro);
    if (texto.empty()) continue;
    sql += " AND " + data::FilterInterval(f.coluna, texto, data::TInclusionKind::ikCodes, 0, false, 0);
  }
  return sql;
}

const char* ChavesOrdem(TChavesOrdem chaves, int opcao) {
  const auto& lista = chaves == TChavesOrdem::Curtas ? kChavesCurtas : kChavesLongas;
  // Option 0, 7 or any value outside 1 to 6 gives nullptr. For example, Longas with option 2 gives
  // the NOMEPROP key list.
  return opcao >= 1 && opcao <= int(lista.size()) ? lista[size_t(opcao - 1)] : nullptr;
}

// ------------------------------------------------------------ texts

String PegarPeriodoReajuste(const data::TField& campo) {
  if (campo.IsNull()) return String();
  return domain::DescricaoPeriodicidade(campo.AsInteger());
}

String Largura50(const String& texto) { return rtl::Format("%-50s", {texto}); }

// ------------------------------------------------------------ the family

TContractListing::TContractListing(engine::TnrwReport* AReport, TFamiliaListagem familia)
    : engine::TnrwBaseDll(AReport), familia_(familia) {}

TContractListing::~TContractListing() = default;

void TContractListing::ImprimirInterno() {
  // The result belongs to this run only, whatever way the run ends.
  TLiberarSQL liberar(FDados);

  LerOrdenacao();
  AbrirConsulta();
  // Totals are reset for each run. An empty result returns before the header, the rows and the
  // totals are printed.
  FValAluguel = 0;
  FValTxAdm = 0;
  if (FDados->IsEmpty()) return;

  CarregarCabecalho();
  OrdenarDados();
  // The total kind also decides whether progress is shown before or after each line.
  const bool progressoDepois = familia_.total == TTotalListagem::Somas;
  for (FDados->First(); !FDados->Eof(); FDados->Next()) {
    if (!progressoDepois) Report()->CSLShowProgress(FDados->RecNo(), FDados->RecordCount());
    ImprimirLinha();
    if (progressoDepois) Report()->CSLShowProgress(FDados->RecNo(), FDados->RecordCount());
  }
  ImprimirTotais();
}

void TContractListing::CarregarCabecalho() { CarregarNomeEmpresa(*this); }

void TContractListing::AbrirDados(const String& sql, const data::TSqlValues& values) {
  FDados = data::ExecutarSQL(sql, values, true, false, kPacoteListagem);
  // Moving to the last record walks the result past its first packet before rows are counted and
  // sorted.
  FDados->Last();
}

// Options 1 to 6 sort by the family's keys, 7 by the member's date column
// when it has one; blank keeps the query order.
void TContractListing::LerOrdenacao() {
  FOrdenar = familia_.colunaData ? ParametroOpcao(*this, "pOrdenar", {1, 2, 3, 4, 5, 6, 7}, 0)
                                 : ParametroOpcao(*this, "pOrdenar", {1, 2, 3, 4, 5, 6}, 0);
}

void TContractListing::OrdenarDados() {
  // Option 7 uses the member's date column. nullptr from either source leaves the query order.
  // Setting an index needs a client dataset, and any other result type stops the run.
  const char* indice = FOrdenar == 7 ? familia_.colunaData : ChavesOrdem(familia_.chaves, FOrdenar);
  if (!indice) return;
  auto* dados = dynamic_cast<data::TnClientDataSet*>(FDados.get());
  if (!dados) throw rtl::Exception("O resultado da consulta não é um TnClientDataSet.");
  dados->SetIndexFieldNames(indice);
}

// A Contagem family prints only the row count. The others print counts, sums and averages. The
// averages divide by a count that is never zero, because ImprimirInterno returns early on an empty
// result.
void TContractListing::ImprimirTotais() {
  const int linhas = FDados->RecordCount();
  if (familia_.total == TTotalListagem::Contagem) {
    Definir("pTotContratos", rtl::Format("%-10d", {linhas}));
  } else {
    Definir("pTotalQuanti", rtl::Format("%10d", {linhas}));
    Definir("pTotalAluguel", rtl::FormatFloat(kMascaraTotal, FValAluguel));
    Definir("pTotalTxAdmin", rtl::FormatFloat(kMascaraTotal, FValTxAdm));
    Definir("pMedAluguel", rtl::FormatFloat(kMascaraTotal, FValAluguel / linhas));
    Definir("pMedTxAdmin", rtl::FormatFloat(kMascaraTotal, FValTxAdm / linhas));
  }
  Report()->RepPrintSection(9);
}

// Returns "  (*)" when the property has more than one ownership link, and "" otherwise.
String TContractListing::PegarMarcaProprietarios(int codigoImovel) {
  data::TDataSetPtr links = data::ExecutarSQL(
      "SELECT IP.CODIGOPESSOAFIN FROM IMOVELPESSOA IP"
      " JOIN PessoaFinanceiro PF ON PF.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN AND IP.TIPOVINCULO = 1"
      " WHERE IP.CODIGOESCRIT = :pCodigoEscrit AND IP.CODIGOIMOVEL = :pCodigoImovel",
      {FCodigoEscrit, codigoImovel});
  const bool varios = links->RecordCount() > 1;
  data::DestruirSQL(links);
  return varios ? "  (*)" : "";
}

// Takes the contact with the highest TIPOCONTATO between 0 and 4, trimmed; a person with none
// gives "".
String TContractListing::PegarTelefoneInquilino(int codigoPessoa) {
  data::TDataSetPtr contatos = data::ExecutarSQL(
      "SELECT VALOR AS TELEFONE FROM PESSOACONTATO"
      " WHERE TIPOCONTATO BETWEEN 0 AND 4 AND CODIGOPESSOAFIN = :CODIGOPESSOAFIN"
      " ORDER BY TIPOCONTATO DESC",
      codigoPessoa);
  const String telefone = contatos->IsEmpty() ? String() : rtl::Trim(contatos->FieldByName("TELEFONE")->AsString());
  data::DestruirSQL(contatos);
  return telefone;
}

// Dereferences the field lookup, so the name must be a column of the current result.
const data::TField& TContractListing::Campo(const char* nome) const { return *FDados->FieldByName(nome); }

String TContractListing::Texto(const char* nome) const { return Campo(nome).AsString(); }

String TContractListing::Codigo(const char* nome, TFormaCodigo forma) const {
  const data::TField& campo = Campo(nome);
  // Zeros pads to five digits: 42 gives "00042". Otherwise the stored text is used unchanged.
  return forma == TFormaCodigo::Zeros ? rtl::FormatFloat("00000", campo.AsInteger()) : campo.AsString();
}

String TContractListing::Valor(const char* nome, const char* mascara) const {
  return rtl::FormatCurr(mascara, Campo(nome).AsCurrency());
}

void TContractListing::Definir(const char* parametro, const String& texto) {
  Report()->GetParams()->SetValues(parametro, texto);
}

void TContractListing::DefinirPartes(TFormaCodigo forma, const String& sufixoProprietario) {
  // Each part is left-aligned to at least 50 characters. The owner suffix, such as the "  (*)"
  // mark, is added before padding.
  Definir("pProprietario", Largura50(CodigoNome(Codigo("CODIGOPROP", forma), Texto("NOMEPROP")) + sufixoProprietario));
  Definir("pInquilino", Largura50(CodigoNome(Codigo("CODIGOINQ", forma), Texto("NOMEINQ"))));
  Definir("pImovel", Largura50(CodigoNome(Codigo("CODIGOIMOVEL", forma), Texto("ENDERECO"))));
}

// Adds the current row into the run totals, so it must be called exactly once per printed line, or
// the totals and averages drift.
void TContractListing::DefinirValoresSomados() {
  Definir("pAluguel", Valor("VLRALUGUEL", kMascaraTotal));
  Definir("pTxAdm", Valor("VLRTAXADMIN", kMascaraTotal));
  Definir("pContrato", rtl::Format("%-10d", {Campo("CODIGOCONTRATO").AsInteger()}));
  FValAluguel += Campo("VLRALUGUEL").AsFloat();
  FValTxAdm += Campo("VLRTAXADMIN").AsFloat();
}

}  // namespace reports
