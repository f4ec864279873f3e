// The contract listings: flat lists of an office's lease contracts, one
// section 8 per result row and a closing section 9 with a count or with sums
// and averages. Every member runs the same way (TContractListing): it opens
// its statement as a client dataset, sorts it in place by pOrdenar, prints
// its rows and its total, and releases the dataset on every path. A member
// supplies its statement, its row and, where it differs, its heading.
//
// The statement pieces below use one set of table aliases, which every
// member's statement must follow:
//   T1 CONTRATO          T2 CONTRATOLOCACAO    T3 IMOVEL
//   T4 IMOVELPESSOA      T5 VENDERECO          T6 tenant (PessoaFinanceiro)
//   T7 owner (PessoaFinanceiro)                T8 PESSOACONTATO (tenant phone)
// The pieces are fixed SQL text; nothing of a host parameter reaches them
// except the parsed integers that FilterInterval writes.
#pragma once

#include "data/client_dataset.h"
#include "data/sql.h"
#include "engine/base_dll.h"
#include "rtl/rtl.h"

namespace reports {

using rtl::String;

// ------------------------------------------------------------ statement pieces

// Which owner links of the property (T4) the statement joins.
enum class TVinculoProprietario {
  Responsaveis,   // every link current today (SqlVinculoAtual: a lease listing's date window is no
                  // reference date for owners) with RESPONSAVEL = 1: a property with two
                  // such links gives two rows; one without a current responsible owner gives one row,
                  // under its one owner (SqlProprietarioEscolhido: a selected one when the selection
                  // names one)
  Proprietarios,  // TIPOVINCULO = 1 (narrowed to one by SqlProprietarioEscolhido)
  Todos           // any link (narrowed to one by SqlProprietarioEscolhido)
};

// Whether a contract whose property has no address row is still listed.
enum class TJuncaoEndereco { Obrigatoria, Opcional };

// The columns every member reads: CODIGOCONTRATO, CODIGOIMOVEL,
// CODIGOCONTRATOLOCACAO, VLRALUGUEL, ENDERECO, CODIGOINQ, NOMEINQ,
// CODIGOPROP, NOMEPROP (no leading or trailing comma).
String SqlColunasContrato();

// ENDERECO: street, ", ", number, " ", address complement, " ", property
// complement, " - ", district and city; a null part adds an empty text.
String SqlEndereco();

// " FROM CONTRATO T1 JOIN ... T7", joining the contract's versions, the
// property, its owner links as chosen, the address view, the tenant and the
// owner. The report gives the owner selection the Responsaveis choice
// follows (raises engine::EnParam on pCodigoProprietario as
// SqlProprietarioEscolhido does).
String SqlOrigemContratos(const engine::TnrwReport& report, TVinculoProprietario vinculo,
                          TJuncaoEndereco endereco);

// Condition: T2 is the contract's latest version, or with `condicao` (a
// condition on alias V, starting with " AND ") the latest of the versions
// that meet it.
String SqlUltimaVersao(const String& condicao = "");

// Condition: T4's person is the property's one owner (SqlProprietarioUnico
// of T4 in T1's office and property): an owner that the report's owner
// selection pCodigoProprietario names, so that the owner filter of
// FiltrosInclusao keeps the contract under a selected owner; else its
// responsible owner current today, never a former one while it has a
// current owner (a link ending later is current). A selection outside the grammar
// raises engine::EnParam on pCodigoProprietario, as FiltrosInclusao does.
String SqlProprietarioEscolhido(const engine::TnrwReport& report);

// QUANTIDADEPROP: "(*)" when the property has more than one link of any
// kind in the row's office, else "".
String SqlMarcaProprietarios();

// Tenant phone by column: the LEFT JOIN of T8 (contacts of kind 0 to 4)
// and the condition keeping only the tenant's first such contact in
// ascending kind. A tenant without one keeps its row with a null TELEFONE.
String SqlJuncaoTelefone();
String SqlCondicaoTelefone();

// ------------------------------------------------------------ filters

// Order in which the three inclusion filters are appended.
enum class TOrdemFiltros { ImovelInquilinoProprietario, ProprietarioInquilinoImovel };

// " AND " + the FilterInterval condition for each of pCodigoImovel
// (T1.CODIGOIMOVEL), pCodigoInquilino (T1.CODIGOPESSOAFIN) and
// pCodigoProprietario (T4.CODIGOPESSOAFIN) whose text is not blank, in the
// given order; "" when all are blank. A text outside the selection grammar
// raises engine::EnParam on its parameter with the selection error of
// FilterInterval. parametroImovel names the
// property's parameter where a report calls it otherwise (e.g. "pImovel").
String FiltrosInclusao(const engine::TnrwReport& report, TOrdemFiltros ordem,
                       const char* parametroImovel = "pCodigoImovel");

// ------------------------------------------------------------ texts

// Adjustment period text of PERIODOREAJUST: 0 "Mensal" ... 5 "Anual"; null
// or any other value gives "".
String PegarPeriodoReajuste(const data::TField& campo);

// ------------------------------------------------------------ the family

// Key lists of pOrdenar: short keys (one key and its tie-break) or long
// keys (down to the contract version, no date option).
enum class TChavesOrdem { Curtas, Longas };

// The index field list of sort option `opcao` (1 to 6) of the given keys;
// nullptr for any other option.
const char* ChavesOrdem(TChavesOrdem chaves, int opcao);

// Total of section 9: the row count (pTotContratos) or the sums and
// averages of rent and administration fee.
enum class TTotalListagem { Contagem, Somas };

struct TFamiliaListagem {
  TChavesOrdem chaves;
  // Index field of sort option 7 with short keys; nullptr: none.
  const char* colunaData;
  TTotalListagem total;
};

// How a code column is written in a row text.
enum class TFormaCodigo { Texto, Zeros };  // "12" or "00012"

class TContractListing : public engine::TnrwBaseDll {
 public:
  // Requires a report object that outlives the instance.
  TContractListing(engine::TnrwReport* AReport, TFamiliaListagem familia);
  ~TContractListing() override;

  // The run: AbrirConsulta, then, when the result has rows, the heading,
  // OrdenarDados, one ImprimirLinha (section 8) per row with its progress
  // and ImprimirTotais (section 9). An empty result prints nothing. FDados
  // is released when the run ends, also when it raises.
  void ImprimirInterno() override;

 protected:
  // Reads the member's parameters, builds its statement and opens it with
  // AbrirDados.
  virtual void AbrirConsulta() = 0;
  // Sets the row's layout parameters and prints section 8.
  virtual void ImprimirLinha() = 0;
  // Sets pNomeEmpresa; the default keys it by the host parameter
  // pCodigoEscrit.
  virtual void CarregarCabecalho();

  // Runs the statement into FDados as a client dataset (packet size 10) and
  // moves to its last row.
  void AbrirDados(const String& sql, const data::TSqlValues& values);
  // Reads pOrdenar into FOrdenar before anything runs: blank is 0 (the
  // query order); an option outside the table raises engine::EnParam.
  void LerOrdenacao();
  // Applies FOrdenar to FDados (0 keeps the query order).
  void OrdenarDados();
  // Sets the total of the family's kind and prints section 9.
  void ImprimirTotais();

  // Owner mark by query: "  (*)" when the property has more than one owner
  // link (any BAIXA) in office FCodigoEscrit, else "".
  String PegarMarcaProprietarios(int codigoImovel);
  // Tenant phone by query: the VALOR of the person's contact of kind 0 to 4
  // with the highest kind, trimmed; "" when there is none.
  String PegarTelefoneInquilino(int codigoPessoa);

  // Current-row readers of FDados. Raise "Campo '<name>' não encontrado."
  // for a column the statement does not have.
  const data::TField& Campo(const char* nome) const;
  String Texto(const char* nome) const;
  String Codigo(const char* nome, TFormaCodigo forma) const;
  // Money as the mask writes it, on the column's exact value.
  String Valor(const char* nome, const char* mascara) const;

  // Writes a layout parameter ("" clears it).
  void Definir(const char* parametro, const String& texto);
  // pProprietario (code - name + sufixoProprietario), pInquilino and
  // pImovel (code - ENDERECO), each padded to 50 characters.
  void DefinirPartes(TFormaCodigo forma, const String& sufixoProprietario);
  // Row parameters of the sums form: pAluguel, pTxAdm, pContrato ("%-10d"),
  // and the row's rent and fee added to FValAluguel and FValTxAdm.
  void DefinirValoresSomados();

  // The office the statement selects; members set it from their parameter.
  int FCodigoEscrit = 0;
  // The sort option (LerOrdenacao).
  int FOrdenar = 0;
  data::TDataSetPtr FDados;
  // Running sums of the sums form.
  double FValAluguel = 0;
  double FValTxAdm = 0;

 private:
  TFamiliaListagem familia_;
};

// Money masks of the rows and totals.
inline constexpr const char* kMascaraValor = "#,##0.00";
inline constexpr const char* kMascaraTotal = "##,###,##0.00";

// Text padded on the right to at least 50 characters.
String Largura50(const String& texto);

}  // namespace reports
