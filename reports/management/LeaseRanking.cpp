// Twelve-month contract table of an office: a heading with the twelve month
// names, then the lease versions in force, the contracts signed and the
// contracts terminated in each month.
#include "data/sql.h"
#include "domain/months.h"
#include "plugin/registration.h"
#include "reports/helpers.h"

namespace {

using rtl::String;
using rtl::TDateTime;

constexpr int kMeses = 12;
constexpr const char* kMensagemPeriodo = "O intervalo do período selecionado é diferente de 12 meses";

// Last calendar day of the date's month, at 00:00.
TDateTime UltimoDia(TDateTime data) { return rtl::DateOf(rtl::EndOfTheMonth(data)); }

class TLeaseRanking : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }

  void ImprimirInterno() override {
    // The month results belong to this run only, whatever way it ends.
    reports::TLiberarSQL liberarNovos(FCDSNovos);
    reports::TLiberarSQL liberarRec(FCDSRec);
    reports::TLiberarSQL liberarContratos(FCDSContratos);

    LerParametros();
    ValidarPeriodo();
    CarregarNovos();
    CarregarRescindidos();
    if (FCDSNovos->IsEmpty()) return;

    Definir("pDataInicial", TextoCompetencia(FCompIni));
    Definir("pDataFinal", TextoCompetencia(FCompFim));
    reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
    ImprimirMeses();
    ImprimirContratos();
    ImprimirNovos();
    ImprimirRescindidos();
  }

 private:
  void LerParametros() {
    FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
    FCompIni = reports::ParametroData(*this, "pCompetenciaInicial");
    FCompFim = reports::ParametroData(*this, "pCompetenciaFinal");
  }

  // Twelve accrual months, both ends counted. Calendar months, not days over
  // a mean month length, which would turn away real twelve-month periods
  // (02/2025 to 01/2026 spans only 393 days); counted from the two months
  // themselves, so a period ending in the calendar's last month is one too.
  void ValidarPeriodo() {
    if (domain::MonthsBetween(FCompIni, FCompFim) != 12)
      reports::RecusarParametro(*this, "pCompetenciaFinal", kMensagemPeriodo);
  }

  // Month k (1 to 12) of the table.
  TDateTime Mes(int k) const { return rtl::IncMonth(FCompIni, k - 1); }

  // "dd/mm/yyyy" from its 4th character: month and year.
  static String TextoCompetencia(TDateTime data) { return rtl::Copy(rtl::DateToStr(data), 4, 10); }

  data::TSqlValues ValoresPeriodo() const { return {FCodigoEscrit, FCompIni, UltimoDia(FCompFim)}; }

  // Contracts by the signing month of their first version.
  void CarregarNovos() {
    FCDSNovos = data::ExecutarSQL(
        "SELECT 'Novos' AS TIPO, EXTRACT(YEAR FROM CL.DTASSINATURA) AS AnoN,"
        " EXTRACT(MONTH FROM CL.DTASSINATURA) AS MesN, COUNT(C.CODIGOCONTRATO) AS ContratosNovos"
        "\n  FROM CONTRATO C"
        "\n  JOIN CONTRATOLOCACAO CL ON C.CODIGOESCRIT = CL.CODIGOESCRIT AND C.CODIGOCONTRATO = CL.CODIGOCONTRATO"
        " AND CL.CODIGOCONTRATOLOCACAO = 1"
        "\n WHERE C.CODIGOESCRIT = :pCodigoEscrit"
        "\n   AND CL.DTASSINATURA BETWEEN :pCompetenciaInicial AND :pCompetenciaFinal"
        "\n GROUP BY EXTRACT(YEAR FROM CL.DTASSINATURA), EXTRACT(MONTH FROM CL.DTASSINATURA)",
        ValoresPeriodo(), true, false, -1);
  }

  // Terminated contracts by termination month.
  void CarregarRescindidos() {
    FCDSRec = data::ExecutarSQL(
        "SELECT 'ContRes' AS TIPO, EXTRACT(YEAR FROM C.DTBAIXA) AS AnoR,"
        " EXTRACT(MONTH FROM C.DTBAIXA) AS MesR, COUNT(C.CODIGOCONTRATO) AS ContratosRes"
        "\n  FROM CONTRATO C"
        "\n WHERE C.CODIGOESCRIT = :pCodigoEscrit AND C.BAIXADO = 1"
        "\n   AND C.DTBAIXA BETWEEN :pCompetenciaInicial AND :pCompetenciaFinal"
        "\n GROUP BY EXTRACT(YEAR FROM C.DTBAIXA), EXTRACT(MONTH FROM C.DTBAIXA)",
        ValoresPeriodo(), true, false, -1);
  }

  void Definir(const String& parametro, const String& texto) { Report()->GetParams()->SetValues(parametro, texto); }

  static String Coluna(const char* prefixo, int k) { return prefixo + rtl::IntToStr(k); }

  void ImprimirMeses() {
    for (int k = 1; k <= kMeses; ++k) Definir(Coluna("pMes", k), rtl::FormatDateTime("mmm/yyyy", Mes(k)));
    Report()->RepPrintSection(8);
    Report()->RepPrintSection(9);
  }

  // Lease versions whose validity overlaps the month, of contracts not
  // terminated before the month's last day; two versions of one contract in
  // force in the same month count twice. A version without an end is in
  // force until it gets one.
  void ImprimirContratos() {
    Definir("pInformacao", "Contratos");
    for (int k = 1; k <= kMeses; ++k) {
      const TDateTime ultimoDia = UltimoDia(Mes(k));
      FCDSContratos = data::ExecutarSQL(
          "SELECT COUNT(CL.CODIGOCONTRATOLOCACAO) AS TotCont"
          "\n  FROM CONTRATOLOCACAO CL"
          "\n  JOIN CONTRATO C ON CL.CODIGOESCRIT = C.CODIGOESCRIT AND CL.CODIGOCONTRATO = C.CODIGOCONTRATO"
          "\n WHERE CL.CODIGOESCRIT = :pCodigoEscrit AND (CL.DTVIGFIM IS NULL OR CL.DTVIGFIM >= :pdataIni)"
          "\n   AND CL.DTVIGINI <= :pdataFin"
          "\n   AND (C.DTBAIXA IS NULL OR C.DTBAIXA >= :pdataFin)",
          {FCodigoEscrit, Mes(k), ultimoDia, ultimoDia});
      Definir(Coluna("pValor", k), FCDSContratos->FieldByName("TotCont")->AsString());
      data::DestruirSQL(FCDSContratos);
    }
    Report()->RepPrintSection(10);
  }

  void ImprimirNovos() { ImprimirContagem(FCDSNovos, "ContratosNovos", "AnoN", "MesN", "Novos"); }
  void ImprimirRescindidos() { ImprimirContagem(FCDSRec, "ContratosRes", "AnoR", "MesR", "Rescindidos"); }

  void LimparValores() {
    for (int k = 1; k <= kMeses; ++k) Definir(Coluna("pValor", k), "");
  }

  // A row of counts per month (ImprimirNovos, ImprimirRescindidos): a month
  // without a result row keeps its cell empty; no result row at all prints
  // no row.
  void ImprimirContagem(data::TDataSetPtr& resultado, const char* contagem, const char* ano, const char* mes,
                        const char* informacao) {
    LimparValores();
    Definir("pInformacao", informacao);
    if (resultado->IsEmpty()) return;
    const data::TField* campoAno = resultado->FieldByName(ano);
    const data::TField* campoMes = resultado->FieldByName(mes);
    const data::TField* campoContagem = resultado->FieldByName(contagem);
    for (int k = 1; k <= kMeses; ++k) {
      const TDateTime m = Mes(k);
      for (resultado->First(); !resultado->Eof(); resultado->Next()) {
        if (campoAno->AsInteger() == rtl::YearOf(m) && campoMes->AsInteger() == rtl::MonthOf(m)) {
          Definir(Coluna("pValor", k), campoContagem->AsString());
          break;
        }
      }
    }
    Report()->RepPrintSection(10);
    data::DestruirSQL(resultado);
  }

  int FCodigoEscrit = 0;
  TDateTime FCompIni;
  TDateTime FCompFim;
  data::TDataSetPtr FCDSNovos;
  data::TDataSetPtr FCDSRec;
  data::TDataSetPtr FCDSContratos;
};

}  // namespace

RR_REGISTER_REPORT(TLeaseRanking)
