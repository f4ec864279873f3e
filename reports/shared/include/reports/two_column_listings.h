// The two-column receipt listings: receipt entries printed two to a row
// (event code, description, amount and sign mark per cell) under the
// member's group headers, and at the end a summary with one line per event
// (its signed total over the whole listing) and a grand-total line.
//
// TTwoColumnListing holds what the members share: the entry table FQuery and
// its standard columns, the per-event totals table, the column indicator, the
// event cells and how a row is completed, the bonus/rent/fine block, the
// sort option and the summary. A member reads its parameters, fills FQuery,
// and writes its own print loop and group breaks with these operations.
//
// Layout parameters written here:
//   pCodigoEvento1/2     FormatFloat("0000", code) + " - "
//   pEvento1/2           the description padded to 50 characters (never cut);
//                        unpadded in the free description style
//   pObservacaoEvento1/2 the entry's remark (members with remarks only)
//   pEventoTotal1/2      the unsigned amount, "##,##0.00"
//   pOperacaoEvento1/2   the sign mark of OPERACAO; " ( )" for amount zero
//   pTotalizadoDescEvento, pTotalizadoVlrEv   a summary line
//   DtCBonifc, pValorCBonif, DtSBonifc, pValorSBonif, DtCMulta, pValorCMulta
//                        the bonus/rent/fine block (section 11)
// Sections: 10 a row of two cells, 11 the block, and the member's summary
// header and line sections.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "data/client_dataset.h"
#include "data/dataset.h"
#include "data/nutilinclusao.h"
#include "domain/gerar_recibo.h"
#include "engine/base_dll.h"
#include "rtl/rtl.h"

namespace reports {

using rtl::Currency;
using rtl::String;
using rtl::Variant;

// How an event's description is written in its cell and on its summary line.
enum class TEstiloDescricao {
  // pEvento padded to 50; summary "%-50s" of code + " - " + description.
  Alinhada,
  // pEvento as it is; summary code + " - " + "%-50s" of the description.
  Livre
};

struct TConfigDuasColunas {
  int secaoCabecalhoResumo = 13;
  int secaoLinhaResumo = 14;
  // Text of the grand-total line ("Total Geral", "Total").
  const char* descricaoTotalGeral = "Total";
  TEstiloDescricao estilo = TEstiloDescricao::Alinhada;
  // Columns whose change between an entry and the next ends a group. Empty:
  // a row prints only when its second cell is filled (the member completes a
  // group's last row itself with FecharLinha). Not empty: a row also prints
  // when its entry is the group's last (FimDaLinha), and the entry totals
  // also add to FTotalImovel and FTotalProprietario.
  std::vector<const char*> chavesGrupo;
  // Whether the cells show the entry's remark (column OBSERVACAO).
  bool observacao = false;
  // Index field lists of pOrdenar 1, 2, ...; another number keeps the order.
  std::vector<const char*> ordens;
};

class TTwoColumnListing : public engine::TnrwBaseDll {
 public:
  // Requires a report object that outlives the instance.
  TTwoColumnListing(engine::TnrwReport* AReport, TConfigDuasColunas config);
  ~TTwoColumnListing() override;

 protected:
  // ------------------------------------------------------------ tables
  // The entry table; must be a TnClientDataSet (a work table or a statement
  // opened as a client dataset) once the member has filled it. Its columns
  // CODIGOEVENTO, DSEVENTO, VLRLANC, OPERACAO (and OBSERVACAO for members
  // with remarks) are read by MapearCamposBase; missing ones raise
  // "Campo '<name>' não encontrado.".
  data::TDataSetPtr FQuery;
  // Per-event totals: CODIGOEVENTO Integer, DESCRICAOEVENTO String(50),
  // VALOREV the exact running sum of the signed amounts.
  std::unique_ptr<data::TnClientDataSet> FDadosTotalizados;

  // The work table behind FQuery. Raises rtl::Exception when FQuery is nil
  // or no TnClientDataSet.
  data::TnClientDataSet& Tabela() const;

  // Creates FDadosTotalizados empty and sets the totals to zero.
  void CriarTotalizados();
  // Caches the standard columns of FQuery; call after the sort and before
  // the first entry is read. The block's six columns are cached when FQuery
  // has them.
  void MapearCamposBase();
  // Readies a filled FQuery for the print loop: sorts it (OrdenarDados, and
  // raises what it raises), caches its standard columns (MapearCamposBase),
  // creates the empty totals table (CriarTotalizados) and puts the column
  // indicator on the first cell. Column positions stay valid across it.
  void PrepararImpressao();
  // Frees FQuery and FDadosTotalizados.
  void LiberarTabelas();
  // Frees the tables when the member's run ends, on every path:
  //   TLiberarTabelas liberar{*this};
  struct TLiberarTabelas {
    TTwoColumnListing& listagem;
    ~TLiberarTabelas() { listagem.LiberarTabelas(); }
  };

  // ------------------------------------------------------------ run state
  // Column indicator: the cell the next entry fills (1 or 2).
  int FColuna = 1;
  // Grand total: the sum of the summary lines, exact.
  Currency FTotalEventos;
  // Subtotals of the current property or receipt and of the current owner
  // (members with group keys only).
  Currency FTotalImovel;
  Currency FTotalProprietario;

  // 1 becomes 2; anything else becomes 1.
  void AlternarColuna() { FColuna = FColuna == 1 ? 2 : 1; }

  // ------------------------------------------------------------ cells
  // Fills the cell of `coluna` and completes the row: section 10 when the
  // cell is the second one, or (members with group keys) when FimDaLinha is
  // true, in which case the second cell is cleared after the row prints.
  void ImprimirEvento(int coluna, int codigo, const String& descricao, Currency valor, int operacao,
                      const String& observacao = String());
  // The current entry of FQuery in the cell of the column indicator, then
  // its total (TotalizarEvento) and the progress report. Members with the
  // block also keep its values (GuardarValores).
  void ImprimirEntradaAtual();
  // Clears the second cell's parameters.
  void LimparColuna2();
  // Members without group keys, at a group end: when the group's last row
  // holds only its first cell (the indicator stands at 2), clears the
  // second cell and prints the row.
  void FecharLinha();
  // True when FQuery has no entry after the current one or the next belongs
  // to another group (another value in one of the group-key columns). FQuery
  // stays on the current entry. False for members without group keys.
  bool FimDaLinha() const;

  // ------------------------------------------------------------ totals
  // Adds the signed amount to the event's row (made with this description,
  // cut to 50 characters, when the event is new) and, for members with group
  // keys, to FTotalImovel and FTotalProprietario.
  void TotalizarEvento(int codigo, const String& descricao, Currency valor);
  void IndexarTotalizados();
  // Summary line texts; codigo absent for the grand-total line. Adds the
  // amount of an event line to FTotalEventos.
  void PreencherTotalizado(const String& descricao, std::optional<int> codigo, Currency valor);
  void ImprimirTotalizado(const String& descricao, std::optional<int> codigo, Currency valor);
  // The summary: its header section, one line per event in ascending code,
  // ImprimirSeparadorResumo, then the grand-total line.
  void ImprimirResumo();
  // Printed between the event lines and the grand-total line; the default
  // prints nothing.
  virtual void ImprimirSeparadorResumo() {}

  // Owner members: the subtotal of the current property or receipt
  // (pTotalEventoImovel, pOperacaoSubTotal; section 11) and the owner's
  // total (pTotalEventoProprietario, pOperacaoTotal; section 13), each the
  // absolute amount and the mark of its sign.
  void ImprimirSubtotalImovel();
  void ImprimirSubtotalProprietario();

  // ------------------------------------------------------------ block
  // Keeps the rent, bonus and fine values and dates of the current entry.
  void GuardarValores();
  // Sets the block's parameters from the kept values and prints section 11.
  void ImprimirValores();

  // ------------------------------------------------------------ sort
  // Reads pOrdenar into FOrdenar before anything runs: 1 to the number of
  // sort lists, blank (0) keeps the order; anything else raises
  // engine::EnParam.
  void LerOrdenacao();
  int FOrdenar = 0;
  // Applies FOrdenar (0 keeps the order).
  void OrdenarDados();

  // ------------------------------------------------------------ texts
  // Position of a column of FQuery; raises "Campo '<name>' não encontrado."
  // when it has none.
  int Indice(const char* nome) const { return FQuery->FieldByName(nome)->Index(); }
  // The current entry's field at position ix, its text, and its whole
  // number as "00000".
  data::TField* Campo(int ix) const { return FQuery->Fields(ix); }
  String Texto(int ix) const { return Campo(ix)->AsString(); }
  String Codigo(int ix) const { return rtl::FormatFloat("00000", Campo(ix)->AsInteger()); }
  // Writes a layout parameter ("" clears it).
  void Definir(const String& nome, const String& texto);
  // The absolute amount "##,##0.00", the mark of its sign, and both.
  static String ValorAbsoluto(Currency valor);
  static String MarcaSinal(Currency valor);
  static String ValorComSinal(Currency valor) { return ValorAbsoluto(valor) + MarcaSinal(valor); }
  // The amount as it is (a negative one begins with "-") and its sign mark.
  static String ValorEMarca(Currency valor);

  const TConfigDuasColunas& Config() const { return config_; }

 private:
  struct TCamposBase;
  struct TValoresBloco {
    Currency bonificado, aluguel, multa;
    String dtBonif, dtVencimento, dtMulta;
  };

  TConfigDuasColunas config_;
  std::unique_ptr<TCamposBase> campos_;
  TValoresBloco bloco_;
};

// ------------------------------------------------------------ forecasts

// Which entry table a forecast member builds.
enum class TTabelaPrevisao {
  // Tenant side: ENDERECO String(140) after CODIGOIMOVEL, texts of 100,
  // COMPETENCIA ("MM/YYYY") and its sort key ANOMES ("YYYYMM", written by
  // the member) after DTVENCBONIF.
  Inquilino,
  // Owner side: no COMPETENCIA; ENDERECO String(100) after TIPOPESSOA.
  Proprietario
};

// The forecast members: their entries come from the receipt generator
// (nothing is read from stored receipts) and are copied, with the lease data
// looked up per contract, into a work table that becomes FQuery.
class TForecastListing : public TTwoColumnListing {
 public:
  TForecastListing(engine::TnrwReport* AReport, TConfigDuasColunas config);
  // Frees the generator.
  ~TForecastListing() override;

 protected:
  // Column positions in FQuery of the columns of the same names (ixNomeInqui:
  // NOMEINQUI), filled by MapearCampos.
  int ixNOMEPROP = 0, ixCODIGORECIBO = 0, ixDTREPASSE = 0, ixCODIGOIMOVEL = 0, ixCODIGOEVENTO = 0,
      ixDSEVENTO = 0, ixVLRLANC = 0, ixSEQ = 0, ixOPERACAO = 0, ixDTREAJUST = 0, ixDSINDICEREAJUST = 0,
      ixPERIODOREAJUST = 0, ixCODIGOESCRIT = 0, ixVLRALUGUEL = 0, ixVLRBONIFICADO = 0, ixVLRMULTA = 0,
      ixDTVENCIMENTO = 0, ixDTVENCMULT = 0, ixDTVENCBONIF = 0, ixTIPOPESSOA = 0, ixNomeInqui = 0,
      ixCODIGOINQUI = 0, ixCODIGOPROP = 0, ixENDERECO = 0, ixQUANTIDADEPROP = 0;
  void MapearCampos();

  // The office: pCodigoEscrit as a whole number, 0 when blank (LerEscritorio
  // refuses any other text with engine::EnParam).
  int FCodigoEscrit = 0;
  // Event catalogue (code, description) while the entry table is filled.
  data::TDataSetPtr FDadosEvento;
  // The lease data of every contract of the office, keyed by CODIGOIMOVEL
  // and CODIGOCONTRATO (CarregarContratos).
  data::TDataSetPtr FDadosContratoLocacao;
  // The contracts' owners as they stand in one month, same key
  // (CarregarDonos); none until a member loads them.
  data::TDataSetPtr FDonosContrato;
  // Made on first use, kept until the instance goes.
  std::unique_ptr<domain::TArdelDPGerarRecibo> FDPGerarRecibo;

  void LerEscritorio();
  // The whole event catalogue (no office condition).
  void CarregarEventos();
  // Description of an event of the catalogue; "" for an absent code.
  String DescricaoEvento(int codigo);
  // The generator's receipts of `meses` months from `inicio` (none when
  // meses <= 0) for office FCodigoEscrit and the trimmed property selection
  // pCodigoImovel, one month at a time: with `porMes`, each month's receipts
  // are handed to it and dropped before the next month is generated (so a
  // long period holds one month); without it, the receipts of all months
  // stay in the generator. A selection outside the grammar raises the
  // selection error; database errors pass unchanged.
  void GerarRecibos(rtl::TDateTime inicio, int meses, const std::function<void()>& porMes = {});
  // Makes FQuery the empty entry table of the given form.
  void CriarTabela(TTabelaPrevisao forma);
  // Runs the lease statement `sql` once for the office (placeholder
  // :pCodigoEscrit, bound to FCodigoEscrit): at most one row per contract,
  // with the columns CODIGOIMOVEL and CODIGOCONTRATO as its key. The entries
  // then look their contract up in it (CarregarContrato) instead of running
  // a statement each. Database errors pass unchanged.
  void CarregarContratos(const char* sql);
  // Runs the owner statement `sql` as CarregarContratos runs the lease one
  // (same placeholder, at most one row per contract, same key columns),
  // replacing the owners loaded before: the part of a contract's data that
  // changes from month to month, so that a listing of many months reads the
  // lease data once and only the owners each month. Once loaded, a contract
  // needs a row in both (as an inner join of the two statements would).
  void CarregarDonos(const char* sql);
  // Positions the lease data (and the owners, when loaded) on the contract
  // of the property; a contract without a row (or none, 0) reads as all
  // empty in DadoContrato.
  void CarregarContrato(int imovel, int contrato);
  // The text of the current contract's column `nome`, from the owners when
  // they have that column, else from the lease data; "" when the contract
  // has no row.
  String DadoContrato(const char* nome) const;
  // Frees the lookups.
  void LiberarConsultas();
  // True when the selection text (parsed once per run by the caller) is
  // blank or selects the code.
  static bool Selecionado(const data::TInclusionList& selecao, int codigo);

  // Writes, on the entry table's row being appended, the columns both
  // members fill the same way from the receipt, the item and the lease
  // lookup: TIPOPESSOA, CODIGOINQUI, NOMEINQUI, SEQ, DTREAJUST,
  // DSINDICEREAJUST, PERIODOREAJUST, QUANTIDADEPROP, ENDERECO, CODIGOESCRIT,
  // CODIGOIMOVEL, the rent, bonus and fine values and dates, CODIGOEVENTO,
  // DSEVENTO, VLRLANC and OPERACAO. Requires CarregarContrato for the
  // receipt's contract first.
  void PreencherLinha(const domain::TRecibo& recibo, const domain::TReciboItem& item);
  // "dd/mm/yyyy" of a generated date; "" for a date the receipt does not
  // have (null), as the stored receipts show it.
  static String TextoData(rtl::TDateTime data);

 private:
  // Whether CarregarContrato found the contract's row.
  bool FContratoEncontrado = false;
};

// "%-50s" of the text: padded on the right to 50 characters, never cut.
String Alinhar50(const String& texto);

// ------------------------------------------------------------ statement pieces
// Fixed SQL text over the aliases the members' statements share: I IMOVEL,
// E VENDERECO, C CONTRATO, CL CONTRATOLOCACAO, IP IMOVELPESSOA (the address
// item ENDERECO is SqlEnderecoImovel("E", "I") of reports/helpers.h).

// Condition: CL is the latest version of contract C.
extern const char* const kSqlUltimaVersao;

// One selection host parameter and the column it selects.
struct TSelecao {
  const char* parametro;
  const char* coluna;  // written by the caller, never user input
};

// " AND " + the FilterInterval condition for each parameter whose text is not
// blank, in the order given; "" when all are blank. Only the parsed codes of
// a selection reach SQL; a text outside the selection grammar raises the
// selection error.
String CondicoesSelecao(const engine::TnrwReport& report, std::initializer_list<TSelecao> selecoes);

}  // namespace reports
