// The contract overviews: an office's lease contracts in two bands each, a
// header (section 8) and a detail (section 9) closed by section 10, then a
// summary per property type (section 11, one section 12 per type and the
// total 13). TLeaseOverviewBase runs them: it opens the member's statement,
// copies the rows that pass the owner filter into a work table, sorts it by
// pOrdenar, lets the member print the bands and prints the summary; every
// dataset of the run is released on every path. A member gives its statement,
// the way its bands group a contract's rows, and the text of the count total.
//
// The statements follow the aliases of the contract listings (T1 CONTRATO ...
// T7 owner, see contract_listings.h) plus
//   T9 CONTRATOCONFIGURACAO   T10 TPIMOVEL   T11 INDICEREAJUST
// Nothing of a host parameter reaches them except the parsed integers that
// FilterInterval writes; the office code is bound.
#pragma once

#include <memory>

#include "data/client_dataset.h"
#include "engine/base_dll.h"
#include "reports/contract_listings.h"
#include "rtl/rtl.h"

namespace reports {

// ------------------------------------------------------------ statement pieces

// Every column the bands and the summary read (no leading or trailing comma).
String SqlColunasVisao();

// Whether a contract without a CONTRATOCONFIGURACAO row is still listed.
enum class TJuncaoConfiguracao { Obrigatoria, Opcional };

// The joins after SqlOrigemContratos: the contract's configuration (T9, as
// chosen), the property type (T10) and the adjustment index of the version
// (T11). Type and index are outer joins: a property without a type or a
// version without an index is listed with those columns empty.
String SqlJuncoesVisao(TJuncaoConfiguracao configuracao);

// " AND " conditions: the inclusion filters pCodigoProprietario,
// pCodigoInquilino and pImovel (each when not blank), then the active
// contracts only when pBaixado is 0 (blanks around it allowed). "" when none applies. A
// selection text outside the grammar raises the selection error.
String FiltrosVisao(const engine::TnrwReport& report);

// ------------------------------------------------------------ the family

class TLeaseOverviewBase : public engine::TnrwBaseDll {
 public:
  // Requires a report object that outlives the instance.
  explicit TLeaseOverviewBase(engine::TnrwReport* AReport);
  ~TLeaseOverviewBase() override;

  String Versao() override { return "[versao: 1.0.0.0]"; }

  // The run: the parameters (LerParametros), the statement, the copy with
  // the owner filter; when rows are left: pNomeEmpresa, the default order and
  // pOrdenar, ImprimirContratos and the summary. No row prints nothing. The
  // datasets are released when the run ends, also when it raises.
  void ImprimirInterno() override;

 protected:
  // The member's statement; its only placeholder is :pCodigoEscrit.
  virtual String SqlConsulta() const = 0;
  // Prints the bands of every row of FDados from the first in the current
  // order, reporting progress and adding each row to the summary.
  virtual void ImprimirContratos() = 0;
  // Text of pTotalizadoQuantidade for the summary's total count.
  virtual String FormatarTotalQuantidade(int quantidade) const = 0;

  // Section 8 for the current row of FDados.
  void ImprimirCabecalhoContrato();
  // Section 9 for the current row of FDados.
  void ImprimirDetalhe();
  // Progress of the bands: position from 1 over the rows of FDados.
  void MostrarProgresso(int posicao);
  // Adds the current row of FDados to its property type's summary row.
  void SomarResumo();
  // CODIGOCONTRATO of the current row of FDados.
  int CodigoContrato() const;

  // The rows to print, in print order once sorted; set during the run only.
  std::unique_ptr<data::TnClientDataSet> FDados;

 private:
  struct TCampos;

  // Checks every parameter before anything runs, raising engine::EnParam on
  // the first that is wrong: pCodigoEscrit a whole number, pBaixado 0 or 1,
  // pOrdenar 1 to 6 (blank keeps the default order), the selections.
  void LerParametros();
  void AbrirConsulta();
  void CopiarDados();
  void CriarTabelaDados();
  void CarregarIndices();
  void CarregarImoveisProprietario();
  bool LocalizarImovel(int codigoImovel);
  void CopiarRegistro();
  void OrdenarPadrao();
  void OrdenarDados();
  void CriarTabelaResumo();
  void ImprimirResumo();
  void ImprimirResumoTipo(double media);
  void ImprimirTotalResumo(int quantidade);
  void Definir(const char* parametro, const String& texto);

  data::TDataSetPtr FQuery;
  data::TDataSetPtr FImovelPorprie;
  std::unique_ptr<data::TnClientDataSet> FDadosResumo;
  double FValorTxAdm = 0;
  int FTotalRegistros = 0;
  int FCodigoEscrit = 0;
  int FOrdenar = 0;  // 0: the default order
  TCampos* FCampos = nullptr;  // owned by FDados
};

}  // namespace reports
