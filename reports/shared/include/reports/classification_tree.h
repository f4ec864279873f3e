// The office's catalogue of events (EVENTO) as a tree by classification
// code, with a tenant and an owner money column: the base of the movement
// summaries that print a period's amounts per event with group totals.
//
// A member report derives from TClassificationTree and, in its run:
//   1. CriarDados and CarregarEventos: one row per catalogue row (FDados);
//   2. for every entry of its movement, LocalizarEvento and then
//      SomarNaLinha (or AcumularValor, which does both): the entry's signed
//      amount reaches its event row by the side rule below;
//   3. TotalizarGrupos: each group row gets the sums of the event rows
//      beneath it;
//   4. ImprimirArvore: the column header (section 8) and one section 9 per
//      row in tree order, filtered by pZerados and pAnaliticoSintetico,
//      columns chosen by pTipoPessoa; DepoisDaLinha runs after each row.
// FDados belongs to the instance; LiberarDados (or a TLiberarArvore guard)
// frees it at the end of the run.
//
// Tree rows. Levels 1 to 4 of a classification are its dot-separated digit
// groups (ExtrairNivel); a level without digits is blank (null) and sorts
// before every number, so under "CLASS1;CLASS2;CLASS3;CLASS4" a group row
// comes before the rows beneath it. Group rows (TIPOCLASSIFICACAO of the
// group kind) carry the description in upper case and no amounts until the
// roll-up; event rows start at 0.
//
// Host parameters read by LerOpcoesArvore, before the run starts (any other
// text is refused), and used by ImprimirArvore:
//   pTipoPessoa          0 tenant and owner columns, 1 owner only, 2 tenant
//                        only (required)
//   pZerados             0 or 1, 0 when blank: 0 leaves out event rows with
//                        both amounts exactly 0
//   pAnaliticoSintetico  0, 1 or 2, 0 when blank: 0 all rows, 1 event rows
//                        only, 2 group rows only
// Layout parameters written: section 8 pLabelColuna1, pLabelColuna2;
// section 9 pCodigo, pClassificacao, pDescricao, pT, pValorColuna1,
// pValorColuna2.
#pragma once

#include <memory>
#include <vector>

#include "data/client_dataset.h"
#include "engine/base_dll.h"
#include "rtl/rtl.h"

namespace reports {

using rtl::Currency;
using rtl::String;

// Digits of level n (1 to 4) of a classification, prefixed by "0": the text
// is cut to its first 16 characters and trimmed; each "." starts the next
// level; characters other than digits and dots are skipped. "0" alone means
// the level is absent. ExtrairNivel(2, "1.01.002") == "001",
// ExtrairNivel(4, "1.01.002") == "0", ExtrairNivel(2, "1..3") == "0".
String ExtrairNivel(int n, const String& classificacao);

// Money text of the tree: the absolute value as "#,##0.00", enclosed in
// parentheses when negative (-1250 -> "(1.250,00)"); 0 -> "0,00".
String FormatarValorArvore(Currency valor);

// n copies of texto joined; "" when n <= 0.
String RepetirTexto(const String& texto, int n);

struct TLinhaArvore;  // the mapped fields of FDados (private)

class TClassificationTree : public engine::TnrwBaseDll {
 public:
  // Requires a report object that outlives the instance.
  explicit TClassificationTree(engine::TnrwReport* AReport);
  ~TClassificationTree() override;

 protected:
  // Index lists of FDados in the order of use.
  static constexpr const char* kIndiceCodigo = "CODIGO";
  static constexpr const char* kIndiceClassificacao = "CLASS1;CLASS2;CLASS3;CLASS4;CLASSIFI;DSEVENTO;";
  static constexpr const char* kIndiceArvore = "CLASS1;CLASS2;CLASS3;CLASS4";

  // A new, empty FDados (the previous one, if any, is freed): CLASS1..4,
  // CLASSIFI (50), CODIGO, DSEVENTO (50), VALORINQUILINO, VALORPROPRIETARIO
  // (currency), POSICOES, TIPOHIST (1 event, 2 group), INQUILINO,
  // PROPRIETARIO.
  void CriarDados();
  // Appends one row per EVENTO row of the database (every office, the
  // order the database delivers). Requires CriarDados. A row whose
  // classification has a level with more digits than an integer holds is
  // left out, with a warning in the run's messages naming the event and its
  // code.
  void CarregarEventos();
  // Sets the index of FDados when the list differs from the current one.
  void IndexarDados(const String& campos);

  // Makes the event row of the code current (index "CODIGO"); false, and
  // nothing changes, when the catalogue has no such event.
  bool LocalizarEvento(int codigoEvento);
  // Adds valor to the current event row: to VALORINQUILINO when the event
  // counts on the tenant side (eventoInquilino <> 0) and the entry is the
  // tenant's (tipoPessoa 2); to VALORPROPRIETARIO when the event counts on
  // the owner side (eventoProprietario <> 0) and the entry is the owner's
  // (tipoPessoa 1); otherwise nothing. Requires LocalizarEvento to have
  // found the row.
  void SomarNaLinha(int tipoPessoa, int eventoInquilino, int eventoProprietario, Currency valor);
  // Both: an entry whose event is not in the catalogue is ignored.
  void AcumularValor(int codigoEvento, int tipoPessoa, int eventoInquilino, int eventoProprietario, Currency valor);

  // Stores in every group row the exact sums of the event rows beneath it:
  // those with the group's number at every level the group has (a level 0
  // included; the group's blank levels match anything); 0 when none. Leaves
  // the index "CLASS1;CLASS2;CLASS3;CLASS4".
  void TotalizarGrupos();

  // Reads the three options into FTipoPessoa, FZerados and
  // FAnaliticoSintetico before anything runs, raising engine::EnParam on the
  // first outside its form's list: pTipoPessoa 0, 1 or 2 (required),
  // pZerados 0 or 1 and pAnaliticoSintetico 0, 1 or 2 (blank is 0).
  void LerOpcoesArvore();
  // Requires LerOpcoesArvore. When FDados has rows: ImprimirCabecalho,
  // and for every row in the current index order ImprimirLinha, progress
  // (row position, row count) and DepoisDaLinha.
  void ImprimirArvore();
  // Column labels by pTipoPessoa, then section 8.
  void ImprimirCabecalho();
  // The current row as section 9, or nothing when a filter leaves it out.
  void ImprimirLinha();
  // Runs after each row of ImprimirArvore, also when the row was left out.
  virtual void DepoisDaLinha() {}

  // Font style of every label and memo of the section.
  void AjustarEstiloSecao(int secao, engine::TFontStyles estilo);

  // Frees FDados (nothing when there is none).
  void LiberarDados() { FDados.reset(); }

  // Current row of FDados.
  int Codigo() const;
  int Posicoes() const;
  bool LinhaDeEvento() const;

  // Writes a layout parameter ("" clears it).
  void Definir(const char* parametro, const String& texto);

  // Options as LerOpcoesArvore read them.
  int FTipoPessoa = 0;
  int FZerados = 0;
  int FAnaliticoSintetico = 0;

  std::unique_ptr<data::TnClientDataSet> FDados;

 private:
  TLinhaArvore* FLinha = nullptr;  // owned by FDados
};

// Frees the tree of a report when the scope ends, on every path.
class TLiberarArvore {
 public:
  explicit TLiberarArvore(std::unique_ptr<data::TnClientDataSet>& dados) : dados_(dados) {}
  ~TLiberarArvore() { dados_.reset(); }
  TLiberarArvore(const TLiberarArvore&) = delete;
  TLiberarArvore& operator=(const TLiberarArvore&) = delete;

 private:
  std::unique_ptr<data::TnClientDataSet>& dados_;
};

}  // namespace reports
