// Yearly income statement (informe de rendimentos) that an office gives each
// owner for the tax declaration: one statement per owner and property with
// every tenant-month of the year (gross rent, administration fee, net amount
// and withheld tax) and its totals, then the office's twelve-month summary.
// Several offices print in one run, each from a new page; an office that
// fails the declaration checks is listed in the messages and skipped.
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/dimob.h"
#include "domain/masks.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"

namespace {

using domain::EValidacaoDadosDimob;
using domain::TFichaRendimento;
using engine::String;

// Every amount on the statements and the summary goes through FormatarValor with this mask:
// grouped thousands and always two decimals.
constexpr const char* kFormatoValor = "##,###,##0.00";
// Indexes both a record's Rendimentos and FResumoPeriodoArray, so month index m is 0..11 in both.
constexpr int kMeses = 12;

// One tenant-month line of the current statement, already formatted.
struct TValoresPeriodo {
  // Kept as a raw index because Periodo has already been turned into text; OrdenarValores sorts
  // the lines by this field.
  unsigned char Mes = 0;  // 0..11
  String CodigoInquilino;
  String NomeInquilino;
  String InscricaoInquilino;
  String Periodo;
  String ValorBruto;
  String ValorTaxaAdm;
  String ValorLiquido;
  String ValorIrrf;
};

// Gross, administration fee, net and withheld tax of one month.
struct TResumoPeriodo {
  // Sums of one month over every statement of the current office; ZerarResumo clears them once per
  // office.
  double Bruto = 0;
  double TaxaAdm = 0;
  double Liquido = 0;
  double Irrf = 0;
};

// Returns -1, 0 or 1. The String overload folds CompareTextPtBr's result into the same range, so
// CompararFichas can chain keys with "if ((r = ...)) return r".
int CompararValores(int a, int b) { return a > b ? 1 : a < b ? -1 : 0; }
int CompararValores(const String& a, const String& b) { return CompararValores(rtl::CompareTextPtBr(a, b), 0); }

String FormatarValor(double v) { return rtl::FormatFloat(kFormatoValor, v); }

// An individual's number has 11 digits; anything else is masked as a
// company's.
String MascararInscricao(const String& numero) {
  // The trim is only used to count the length; the formatter gets the number as it came.
  return domain::FormatarInscrFederal(rtl::Length(rtl::Trim(numero)) == 11 ? 0 : 1, numero);
}

// Prints one income statement per owner and property from the records that domain::TnDimob builds,
// then a twelve-month summary for each office. ImprimirInterno walks the offices, and
// GerarInformeEmpresa sorts each office's records. ImprimirFicha buffers the lines of the open
// owner-property group in FValoresPeriodoArray and flushes them when the group changes.
// GerarInformeEmpresa flushes the last group itself and then calls ImprimirResumo. The totals, the
// monthly summary and FFichaRendimento are shared state, so these calls must stay in this order.
class TIncomeStatement : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void LerParametros();
  data::TDataSetPtr CarregarEmpresas();
  void GerarInformeEmpresa();
  void ValidarResponsavel();
  void CarregarEnderecoEmpresa();
  void CarregarEnderecoImovel();
  int CompararFichas(const TFichaRendimento& A, const TFichaRendimento& B) const;
  void ImprimirFicha();
  void ImprimirCabecalho();
  void ImprimirValores();
  void OrdenarValores();
  void ImprimirTotalGrupo();
  void ImprimirResumo();
  // The summary is reset per office, while the totals are reset per owner-property group.
  void ZerarResumo() { FResumoPeriodoArray.fill(TResumoPeriodo{}); }
  void ZerarTotais() { FTotalBruto = FTotalLiquido = FTotalComissao = FTotalIRRF = 0; }
  // Takes mes as 1..12 and pads it to two digits: mes 3 gives "03/" followed by FCompetencia.
  String Periodo(int mes) const {
    String texto = mes < 10 ? "0" : "";
    texto += rtl::IntToStr(mes);
    texto += '/';
    texto += rtl::IntToStr(FCompetencia);
    return texto;
  }
  // Sets a report parameter that the next printed section reads, so every value must be set before
  // its RepPrintSection call.
  void Definir(const String& nome, const String& valor) { Report()->GetParams()->SetValues(nome, valor); }
  void DefinirValores(double bruto, double taxa, double liquido, double irrf) {
    Definir("pValorBruto", FormatarValor(bruto));
    Definir("pValorTaxaAdm", FormatarValor(taxa));
    Definir("pValorLiquido", FormatarValor(liquido));
    Definir("pValorIrrf", FormatarValor(irrf));
  }

  double FTotalBruto = 0;
  double FTotalLiquido = 0;
  double FTotalComissao = 0;
  double FTotalIRRF = 0;
  // Zero means no group is open for the current office; GerarInformeEmpresa resets it for each
  // office.
  int FOldProprietario = 0;
  int FOldImovel = 0;
  // Holds 1, 2 or 3 and selects the order of keys in CompararFichas.
  int FOrdenar = 0;
  int FCodigoEscrit = 0;
  int FCompetencia = 0;
  String FParCodigoEscritIncl;
  String FCodigoImovel;
  String FCodigoProprietario;
  // The record being printed; owned by the builder.
  const TFichaRendimento* FFichaRendimento = nullptr;
  std::array<TResumoPeriodo, kMeses> FResumoPeriodoArray{};
  // Lines of the open group only; the list is cleared each time a new group begins.
  std::vector<TValoresPeriodo> FValoresPeriodoArray;
  // Set by the first month with a non-zero gross amount; without it the office prints no summary.
  bool FHouveMovimentacao = false;
};

void TIncomeStatement::ImprimirInterno() {
  Report()->MsgConfigurar({"Mensagem"});
  LerParametros();
  data::TDataSetPtr FCdsEmpresa = CarregarEmpresas();
  reports::TLiberarSQL liberar(FCdsEmpresa);
  if (FCdsEmpresa->IsEmpty()) return;
  FCdsEmpresa->First();
  while (!FCdsEmpresa->Eof()) {
    FCodigoEscrit = FCdsEmpresa->FieldByName("CODIGOESCRIT")->AsInteger();
    GerarInformeEmpresa();
    FCdsEmpresa->Next();
    // The page break is requested only when another office follows, so each office starts on a new
    // page and the last one adds no trailing break.
    if (!FCdsEmpresa->Eof()) Report()->SetCSLIsPageEnd(true);
  }
}

void TIncomeStatement::LerParametros() {
  FParCodigoEscritIncl = reports::ParametroSelecao(*this, "pCodigoEscrit");
  FCompetencia = reports::ParametroInteiro(*this, "pAno");
  FCodigoImovel = reports::ParametroSelecao(*this, "pCdImovel");
  FCodigoProprietario = reports::ParametroSelecao(*this, "pCdProprietario");
  // The form offers these three orders only; any other would print the
  // statements in no order a user chose.
  FOrdenar = reports::ParametroOpcao(
      *this, "pOrdenar", {1, 2, 3},
      "Ordenação inválida: informe 1 (Proprietário), 2 (Nome do proprietário) ou 3 (Imóvel).");
}

// The office selection reaches SQL only as the codes FilterInterval parsed.
data::TDataSetPtr TIncomeStatement::CarregarEmpresas() {
  String sql = "SELECT E.CODIGOESCRIT FROM ESCRITORIO E ";
  // An empty selection adds no WHERE clause, so every office is loaded.
  if (!FParCodigoEscritIncl.empty())
    sql += "where " +
           data::FilterInterval("E.CODIGOESCRIT", FParCodigoEscritIncl, data::TInclusionKind::ikCodes, 0, false, 0);
  return data::ExecutarSQL(sql, nullptr, true);
}

void TIncomeStatement::GerarInformeEmpresa() {
  // Only EValidacaoDadosDimob is caught: that office is reported and the loop goes on to the next
  // one, while any other exception ends the run.
  try {
    ValidarResponsavel();
    auto progresso = std::make_unique<engine::TnFraProgresso>();
    // These resets keep a group or summary from the previous office from carrying over.
    FHouveMovimentacao = false;
    FOldProprietario = 0;
    FOldImovel = 0;
    auto FDimob = std::make_unique<domain::TnDimob>();
    FDimob->SetAno(FCompetencia);
    FDimob->SetCodigoEscrit(FCodigoEscrit);

    const String onde = "CODIGOPESSOAFIN = " + data::ValorParaSQL(FCodigoEscrit, data::TFieldType::ftInteger);
    Definir("pNomeEmpresa", data::nDMSQLDataSet::PegarValorCampo("PessoaFinanceiro", "NOME", onde).AsString());
    Definir("pInscricaoEmpresa",
            data::nDMSQLDataSet::PegarValorCampo("PessoaFinanceiro", "INSCFEDERAL", onde).AsString());
    CarregarEnderecoEmpresa();
    progresso->MostrarSimples(nullptr);

    ZerarTotais();
    FDimob->SetProgresso(progresso.get());
    FDimob->SetImoveis(FCodigoImovel);
    FDimob->SetProprietarios(FCodigoProprietario);
    FDimob->SetReservado(true);
    // When Executar returns false, no record is read and FHouveMovimentacao stays false, so the
    // summary left from an earlier office is never printed.
    if (FDimob->Executar()) {
      ZerarResumo();
      FValoresPeriodoArray.clear();
      domain::TFichasRendimentos& fichas = FDimob->Fichas();
      // Sorting keeps each owner-property group's records adjacent, which the group-change test in
      // ImprimirFicha depends on.
      fichas.SortList([this](const TFichaRendimento& a, const TFichaRendimento& b) { return CompararFichas(a, b); });
      fichas.Rewind();
      const int total = fichas.GetCountItems();
      for (int i = 0; i < total; ++i) {
        FFichaRendimento = fichas.GetItem(i);
        ImprimirFicha();
        // i starts at 0, so passing total - 1 makes the last record reach the full count.
        Report()->CSLShowProgress(i, total - 1);
      }
    }
    // The records belong to FDimob, which is destroyed when the try block ends, so the pointer
    // must not outlive it.
    FFichaRendimento = nullptr;
    // Absolute values are added only from records with some gross amount, so a non-zero total
    // means a group is still open and its lines have not yet been printed.
    if (FTotalBruto != 0) {
      ImprimirValores();
      ImprimirTotalGrupo();
      Report()->RepEndOfPage(true);
    }
    ImprimirResumo();
  } catch (const EValidacaoDadosDimob& e) {
    // The pointer may still point into FDimob's destroyed records after a failure inside the loop.
    FFichaRendimento = nullptr;
    Report()->MsgMensagem(engine::tmErro, "Empresa " + rtl::IntToStr(FCodigoEscrit) + ": " + e.Message());
  }
}

void TIncomeStatement::ValidarResponsavel() {
  data::TDataSetPtr ds = data::ExecutarSQL(
      "select coalesce(CODIGORESPPESSOAJURRFB, 0) as CODIGORESPPESSOAJURRFB from ESCRITORIO "
      "where CODIGOESCRIT = :pCodigoEscrit",
      FCodigoEscrit);
  reports::TLiberarSQL liberar(ds);
  // coalesce turns a null responsible into 0, so a missing office row, a null value and a zero all
  // throw.
  if (ds->IsEmpty() || ds->FieldByName("CODIGORESPPESSOAJURRFB")->AsInteger() == 0)
    throw EValidacaoDadosDimob("Contribuinte não possui responsável junto à RFB.");
}

void TIncomeStatement::CarregarEnderecoEmpresa() {
  data::TDataSetPtr ds = data::ExecutarSQL(
      "select P.NOME, P.INSCFEDERAL, PC.TELEFONE, VE.COMPLEMENTO as ENDCOMP, VE.ENDERECO1, PE.NRENDERECO, "
      "VE.ENDERECO2, PE.COMPLEMENTO, VE.NOMEBAIRRO, VE.NOMEMUNICIPIO, VE.SIGLAESTADO "
      "from ESCRITORIO E "
      "join PessoaFinanceiro P on P.CODIGOPESSOAFIN = E.CODIGOESCRIT "
      "left join PESSOAENDERECO PE on PE.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN "
      "left join VENDERECO VE on VE.CODIGOENDERECO = PE.CODIGOENDERECO "
      "left join (select first 1 PC.CODIGOPESSOAFIN, PC.VALOR as TELEFONE from PESSOACONTATO PC "
      "where PC.CODIGOPESSOAFIN = :CODIGOESCRIT) PC on PC.CODIGOPESSOAFIN = E.CODIGOESCRIT "
      "where E.CODIGOESCRIT = :CODIGOESCRIT",
      FCodigoEscrit);
  reports::TLiberarSQL liberar(ds);
  if (ds->IsEmpty()) {
    Definir("pEnderecoEmpresa", "");
    return;
  }
  // Every address part is joined even when empty, so a missing complement leaves doubled spaces in
  // the text.
  auto campo = [&](const char* nome) { return ds->FieldByName(nome)->AsString(); };
  Definir("pEnderecoEmpresa", campo("ENDERECO1") + ", nº " + campo("NRENDERECO") + " " + campo("ENDCOMP") + " " +
                                  campo("COMPLEMENTO") + ", bairro " + campo("NOMEBAIRRO") + " em " +
                                  campo("NOMEMUNICIPIO") + "/" + campo("SIGLAESTADO"));
}

void TIncomeStatement::CarregarEnderecoImovel() {
  data::TDataSetPtr ds = data::ExecutarSQL(
      "select VE.ENDERECO1, I.NRENDERECO, VE.ENDERECO2, I.COMPLEMENTO, VE.COMPLEMENTO as ENDCOMP "
      "from IMOVEL I left join VENDERECO VE on VE.CODIGOENDERECO = I.CODIGOENDERECO "
      "where I.CODIGOESCRIT = :CODIGOESCRIT and I.CODIGOIMOVEL = :CODIGOIMOVEL",
      {FCodigoEscrit, FFichaRendimento->CodigoImovel});
  reports::TLiberarSQL liberar(ds);
  // A property with no row in IMOVEL for this office prints its header with a blank address.
  if (ds->IsEmpty()) {
    Definir("pEnderecoImovel", "");
    return;
  }
  auto campo = [&](const char* nome) { return ds->FieldByName(nome)->AsString(); };
  Definir("pEnderecoImovel", campo("ENDERECO1") + ", nº " + campo("NRENDERECO") + " " + campo("ENDCOMP") + " " +
                                 campo("COMPLEMENTO") + " " + campo("ENDERECO2"));
}

// The first differing key decides; records equal on every key keep the
// builder's order. A statement is an owner's of a property: its records (one
// per contract, so per tenant) are always next to each other, also when the
// statements are sorted by property, or a property with two tenants in the
// year would give each owner a statement per tenant.
int TIncomeStatement::CompararFichas(const TFichaRendimento& A, const TFichaRendimento& B) const {
  // Example with FOrdenar 3: property 4 comes before property 5; within property 5, owners are
  // ordered by name, then by code, then by Chave.
  int r = 0;
  switch (FOrdenar) {
    case 1:
      if ((r = CompararValores(A.CodigoProprietario, B.CodigoProprietario))) return r;
      if ((r = CompararValores(A.CodigoImovel, B.CodigoImovel))) return r;
      return CompararValores(A.Chave, B.Chave);
    case 2:
      if ((r = CompararValores(A.NomeProprietario, B.NomeProprietario))) return r;
      if ((r = CompararValores(A.CodigoProprietario, B.CodigoProprietario))) return r;
      if ((r = CompararValores(A.CodigoImovel, B.CodigoImovel))) return r;
      return CompararValores(A.Chave, B.Chave);
    case 3:
      if ((r = CompararValores(A.CodigoImovel, B.CodigoImovel))) return r;
      if ((r = CompararValores(A.NomeProprietario, B.NomeProprietario))) return r;
      if ((r = CompararValores(A.CodigoProprietario, B.CodigoProprietario))) return r;
      return CompararValores(A.Chave, B.Chave);
    default:
      return 0;
  }
}

void TIncomeStatement::ImprimirFicha() {
  const TFichaRendimento& R = *FFichaRendimento;
  bool temBruto = false;
  // A record with no gross amount in any month is skipped whole and neither opens nor closes a
  // group.
  for (int m = 0; m < kMeses; ++m) temBruto = temBruto || R.Rendimentos[size_t(m)].ValorBruto != 0;
  if (!temBruto) return;

  // The first record of an office that has gross income opens the first group and prints its
  // header.
  if (FOldProprietario == 0) {
    FOldProprietario = R.CodigoProprietario;
    FOldImovel = R.CodigoImovel;
    ImprimirCabecalho();
  } else if (R.CodigoProprietario != FOldProprietario || R.CodigoImovel != FOldImovel) {
    ImprimirValores();
    ImprimirTotalGrupo();
    Report()->RepEndOfPage(true);
    FValoresPeriodoArray.clear();
    ImprimirCabecalho();
    FOldProprietario = R.CodigoProprietario;
    FOldImovel = R.CodigoImovel;
    // Totals are cleared after the previous group's total has been printed and before this
    // record's months are added.
    ZerarTotais();
  }

  // Every amount counts as its absolute value: the statement shows income,
  // whatever sign the entries were stored with.
  for (int m = 0; m < kMeses; ++m) {
    const domain::TRendimentoMes& mes = R.getRentimento(domain::TMeses(m));
    if (mes.ValorBruto == 0) continue;
    FHouveMovimentacao = true;
    const double bruto = std::fabs(mes.ValorBruto);
    const double taxa = std::fabs(mes.ValorTaxaAdm);
    // The net amount comes from the absolute values: a gross of -1000 and a fee of 100 give 1000 -
    // 100 = 900.
    const double liquido = bruto - taxa;
    const double irrf = std::fabs(mes.ValorIrrf);
    FValoresPeriodoArray.push_back({static_cast<unsigned char>(m), rtl::IntToStr(R.CodigoInquilino), R.NomeInquilino,
                                    MascararInscricao(R.InscricaoInquilino), Periodo(m + 1), FormatarValor(bruto),
                                    FormatarValor(taxa), FormatarValor(liquido), FormatarValor(irrf)});
    // The summary adds this month over all groups of the office, whatever group it belongs to.
    TResumoPeriodo& resumo = FResumoPeriodoArray[size_t(m)];
    resumo.Bruto += bruto;
    resumo.TaxaAdm += taxa;
    resumo.Liquido += liquido;
    resumo.Irrf += irrf;
    FTotalBruto += bruto;
    FTotalComissao += taxa;
    FTotalLiquido += liquido;
    FTotalIRRF += irrf;
  }
}

void TIncomeStatement::ImprimirCabecalho() {
  const TFichaRendimento& R = *FFichaRendimento;
  Definir("pCodigoProprietario", rtl::IntToStr(R.CodigoProprietario));
  Definir("pNomeProprietario", R.NomeProprietario);
  Definir("pInscricaoProprietario", MascararInscricao(R.InscricaoProprietario));
  Definir("pCodigoImovel", rtl::IntToStr(R.CodigoImovel));
  Definir("pTipoImovel", R.TipoImovel);
  CarregarEnderecoImovel();
  Report()->RepPrintSection(8);
}

void TIncomeStatement::ImprimirValores() {
  OrdenarValores();
  for (const TValoresPeriodo& v : FValoresPeriodoArray) {
    Definir("pCodigoInquilino", v.CodigoInquilino);
    Definir("pNomeInquilino", v.NomeInquilino);
    Definir("pInscricaoInquilino", v.InscricaoInquilino);
    Definir("pPeriodo", v.Periodo);
    Definir("pValorBruto", v.ValorBruto);
    Definir("pValorTaxaAdm", v.ValorTaxaAdm);
    Definir("pValorLiquido", v.ValorLiquido);
    Definir("pValorIrrf", v.ValorIrrf);
    Report()->RepPrintSection(9);
  }
}

// Exchange sort by month: the lines of one month end up together (their
// order among themselves may change).
void TIncomeStatement::OrdenarValores() {
  // An exchange sort of quadratic cost; the list holds only one group's tenant-months.
  const size_t n = FValoresPeriodoArray.size();
  for (size_t a = 0; a + 1 < n; ++a)
    for (size_t d = a + 1; d < n; ++d)
      if (FValoresPeriodoArray[d].Mes < FValoresPeriodoArray[a].Mes)
        std::swap(FValoresPeriodoArray[a], FValoresPeriodoArray[d]);
}

void TIncomeStatement::ImprimirTotalGrupo() {
  DefinirValores(std::fabs(FTotalBruto), std::fabs(FTotalComissao), std::fabs(FTotalLiquido), std::fabs(FTotalIRRF));
  Report()->RepPrintSection(10);
}

void TIncomeStatement::ImprimirResumo() {
  // An office with no printed month gets neither the summary heading nor its rows.
  if (!FHouveMovimentacao) return;
  Report()->RepPrintSection(11);
  Report()->RepPrintSection(12);
  TResumoPeriodo soma;
  // m runs 1..12 for Periodo and reads index m - 1 of the summary.
  for (int m = 1; m <= kMeses; ++m) {
    const TResumoPeriodo& r = FResumoPeriodoArray[size_t(m - 1)];
    Definir("pPeriodo", Periodo(m));
    DefinirValores(r.Bruto, r.TaxaAdm, r.Liquido, r.Irrf);
    Report()->RepPrintSection(13);
    soma.Bruto += r.Bruto;
    soma.TaxaAdm += r.TaxaAdm;
    soma.Liquido += r.Liquido;
    soma.Irrf += r.Irrf;
  }
  // The final row is the sum of the twelve monthly rows, so it equals the sum of every line
  // printed for the office.
  DefinirValores(soma.Bruto, soma.TaxaAdm, soma.Liquido, soma.Irrf);
  Report()->RepPrintSection(14);
}

}  // namespace

RR_REGISTER_REPORT(TIncomeStatement)
