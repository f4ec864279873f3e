// Issued cheques: the cheques the office wrote to pay owners in an
// emission-date window, grouped by bank, with bank totals and a grand total.
// A cheque is found through the owner-receipt titles it paid.
#include <set>

#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"

namespace {

using engine::TnrwReport;
using rtl::String;

class TWrittenChecks : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.69.0]"; }

  void ImprimirInterno() override {
    CarregarDados();
    if (FCDS->IsEmpty()) return;
    try {
      ImprimirCheques();
    } catch (...) {
      // The totals reached so far still print, but nothing they raise may
      // take the place of the error that stopped the run.
      ImprimirTotaisSemMascarar();
      throw;
    }
    ImprimirTotal("Total do banco", FTotalBanco);
    ImprimirTotal("Total Geral", FTotal);
  }

 private:
  // Every parameter is checked before the statement is built.
  void LerParametros() {
    FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
    FDataInicial = reports::ParametroData(*this, "pDataInicial");
    FDataFinal = reports::ParametroData(*this, "pDataFinal");
    FProprietarios = reports::ParametroSelecao(*this, "pCodigoProprietario");
    FImoveis = reports::ParametroSelecao(*this, "pImovel");
    FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {0, 1, 2, 3});
  }

  void CarregarDados() {
    LerParametros();
    String filtroProprietario;
    String filtroImovel;
    const String& proprietarios = FProprietarios;
    if (!proprietarios.empty())
      filtroProprietario =
          data::FilterInterval("T.CODIGOPESSOAFIN", proprietarios, data::TInclusionKind::ikCodes, 0, true, 0);
    const String& imoveis = FImoveis;
    if (!imoveis.empty())
      filtroImovel = data::FilterInterval("RT.CODIGOIMOVEL", imoveis, data::TInclusionKind::ikCodes, 0, true, 0);

    // The cheque number, then its key, end every order: the same cheques
    // always print in the same order, whatever order the engine reads them.
    // CODIGOCHEQUE tells the rows of one cheque apart from another's, so a
    // cheque listed once per owner enters the totals once. The whole final
    // day belongs to the window the header shows (the emission date has no
    // time), the calendar's last day included. The joins are written as
    // outer joins, which the engine keeps in this order, so the read starts
    // from the office's cheques and reaches each other table by its whole
    // key whatever the index statistics say; the WHERE conditions keep them
    // inner. Left to itself on stale statistics, the engine started from the
    // office's receipt titles and read every cheque of the office for each.
    String sql =
        "SELECT DISTINCT C.CODIGOCHEQUE, C.NOMINAL, C.NUMEROCHEQUE, C.DATAEMISSAO, T.CODIGOPESSOAFIN, "
        "B.CODIGOBANCO || ' - ' || B.NOMEBANCO AS BANCO, P.NOME, C.VALOR "
        "FROM DORALCHEQUE C "
        "LEFT JOIN TITULOSCHEQUE TC ON (TC.CODIGOESCRIT = C.CODIGOESCRIT AND TC.CODIGOCHEQUE = C.CODIGOCHEQUE) "
        "LEFT JOIN TITULOS T ON (T.CODIGOESCRIT = TC.CODIGOESCRIT AND T.CODIGOTITULO = TC.CODIGOTITULO) "
        "LEFT JOIN RECIBOTITULOS RT ON (RT.CODIGOESCRIT = T.CODIGOESCRIT AND RT.CODIGOTITULO = T.CODIGOTITULO) "
        "LEFT JOIN PESSOAFINANCEIRO P ON (P.CODIGOPESSOAFIN = T.CODIGOPESSOAFIN) "
        "LEFT JOIN BANCO B ON (B.CODIGOBANCO = C.CODIGOBANCO) "
        "WHERE C.CODIGOESCRIT = :CODIGOESCRIT AND P.CODIGOPESSOAFIN IS NOT NULL AND B.CODIGOBANCO IS NOT NULL "
        "AND RT.TIPOPESSOA = " +
        domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario) +
        " AND C.DATAEMISSAO >= " + data::ValorParaSQL(FDataInicial, data::TFieldType::ftDate) +
        " AND C.DATAEMISSAO <= " + data::ValorParaSQL(FDataFinal, data::TFieldType::ftDate) +
        filtroProprietario + filtroImovel + " ORDER BY BANCO " + OrdemDentroDoBanco() +
        " ASC, C.NUMEROCHEQUE, C.CODIGOCHEQUE";
    FCDS = data::ExecutarSQL(sql, FCodigoEscrit);
  }

  String OrdemDentroDoBanco() const {
    switch (FOrdenar) {
      case 0: return ", T.CODIGOPESSOAFIN ";
      case 1: return ", P.NOME ";
      case 2: return ", C.NUMEROCHEQUE ";
      default: return String();
    }
  }

  void CarregarIndices() {
    ixCodigoCheque = FCDS->FieldByName("CODIGOCHEQUE")->Index();
    ixNominal = FCDS->FieldByName("NOMINAL")->Index();
    ixValor = FCDS->FieldByName("VALOR")->Index();
    ixNumeroCheque = FCDS->FieldByName("NUMEROCHEQUE")->Index();
    ixBanco = FCDS->FieldByName("BANCO")->Index();
    ixCodigoPessoa = FCDS->FieldByName("CODIGOPESSOAFIN")->Index();
    ixNome = FCDS->FieldByName("NOME")->Index();
  }

  void ImprimirCheques() {
    CarregarIndices();
    FTotalBanco = 0;
    FTotal = 0;
    const int total = FCDS->RecordCount();
    reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
    ImprimirCabecalho();

    std::set<int> somados;
    FCDS->First();
    String ultimoBanco = FCDS->Fields(ixBanco)->AsString();
    int n = 0;
    for (; !FCDS->Eof(); FCDS->Next()) {
      const String banco = FCDS->Fields(ixBanco)->AsString();
      if (banco != ultimoBanco) ImprimirTotal("Total do banco", FTotalBanco);
      if (banco != ultimoBanco || n == 0) ImprimirBanco(banco);
      ImprimirCheque();
      if (somados.insert(FCDS->Fields(ixCodigoCheque)->AsInteger()).second) {
        FTotalBanco += FCDS->Fields(ixValor)->AsFloat();
        FTotal += FCDS->Fields(ixValor)->AsFloat();
      }
      ultimoBanco = banco;
      ++n;
      Report()->CSLShowProgress(n, total);
    }
  }

  void ImprimirCabecalho() {
    engine::TnpqPowerParam* p = Report()->GetParams();
    p->SetValues("pCompIni", rtl::DateToStr(FDataInicial));
    p->SetValues("pCompFim", rtl::DateToStr(FDataFinal));
    Report()->RepPrintSection(8);
  }

  void ImprimirBanco(const String& banco) {
    Report()->GetParams()->SetValues("pBanco", banco);
    Report()->RepPrintSection(9);
  }

  void ImprimirCheque() {
    engine::TnpqPowerParam* p = Report()->GetParams();
    p->SetValues("pProprietario",
                 FCDS->Fields(ixCodigoPessoa)->AsString() + " - " + FCDS->Fields(ixNome)->AsString());
    p->SetValues("pNominal", FCDS->Fields(ixNominal)->AsString());
    p->SetValues("pValor", rtl::FormatFloat("#,##0.00", FCDS->Fields(ixValor)->AsFloat()));
    p->SetValues("pCheque", FCDS->Fields(ixNumeroCheque)->AsString());
    Report()->RepPrintSection(10);
  }

  void ImprimirTotal(const String& label, double valor) {
    engine::TnpqPowerParam* p = Report()->GetParams();
    p->SetValues("pLabelTotal", label);
    p->SetValues("pValorTotal", rtl::FormatFloat("#,##0.00", valor));
    Report()->RepPrintSection(11);
    FTotalBanco = 0;
  }

  void ImprimirTotaisSemMascarar() noexcept {
    try {
      ImprimirTotal("Total do banco", FTotalBanco);
    } catch (...) {
    }
    try {
      ImprimirTotal("Total Geral", FTotal);
    } catch (...) {
    }
  }

  int ixCodigoCheque = -1;
  int ixNominal = -1;
  int ixValor = -1;
  int ixNumeroCheque = -1;
  int ixBanco = -1;
  int ixCodigoPessoa = -1;
  int ixNome = -1;
  // The run's rows; freed with the instance, which Imprimir frees on every
  // path.
  data::TDataSetPtr FCDS;
  int FCodigoEscrit = 0;
  rtl::TDateTime FDataInicial;
  rtl::TDateTime FDataFinal;
  String FProprietarios;
  String FImoveis;
  int FOrdenar = 0;
  double FTotalBanco = 0;
  double FTotal = 0;
};

}  // namespace

RR_REGISTER_REPORT(TWrittenChecks)
