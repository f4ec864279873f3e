// Cheque printing: the office's pending cheques, one cheque form each, with
// the amount in figures and in words, the payee, the date of issue and the
// office's town. Cheques that reach a real printer are marked printed; this is
// the one database write of the plug-ins. A printing run holds its cheques
// from before the first one prints, so two runs at once never print one
// cheque twice; a preview (or a print to a file or a writer) writes nothing.
#include <algorithm>
#include <set>
#include <vector>

#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/extenso.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"

namespace {

using engine::TnrwPrintInfo;
using engine::TnrwReport;
using rtl::String;

// The amount in words fills the cheque's two lines: padded with " -." so no
// room is left to write anything after it, then cut where line one ends.
constexpr int kTamanhoMinimoExtenso = 200;
constexpr int kTamanhoLinha1Extenso = 90;
const String kPreenchimentoExtenso = " -.";

// True for a physical printer: never a file, XPS, PDF or document writer,
// nor a device without a printer.
bool EhImpressoraReal(const String& nomeImpressora, const String& nomePorta) {
  const String porta = rtl::AnsiLowerCase(rtl::Trim(nomePorta));
  const String impressora = rtl::AnsiLowerCase(rtl::Trim(nomeImpressora));
  if (impressora.empty()) return false;
  if (porta == "file:" || porta == "xpsport:") return false;
  if (rtl::Pos("pdf", porta) > 0 || rtl::Pos("pdf", impressora) > 0) return false;
  return rtl::Pos("document writer", impressora) == 0;
}

// True when the job's output went to a physical printer, never a preview.
bool EhImpressaoReal(const TnrwPrintInfo& info) {
  return !info.Preview && EhImpressoraReal(info.PrinterName, info.Port);
}

// True when the run's pages are bound for a physical printer: only such a
// run may mark cheques, so a preview needs no write access at all.
bool VaiParaImpressoraReal(TnrwReport& report) {
  const auto& destino = report.PrintJob()->Device();
  return destino && EhImpressoraReal(destino->printer, destino->port);
}

// A failing rollback must not hide the failure that caused it; the session
// rolls back on close anyway.
void DesfazerSemMascarar() noexcept {
  try {
    data::Rollback();
  } catch (...) {
  }
}

// Ends the marks of one run's cheques when that run's print job is
// complete, its whole stream written: kept for a real print, undone
// otherwise. The marks were written, uncommitted, before the first cheque
// printed; a run whose job never completes (it failed, or its stream could
// not be written) leaves them to its session, which undoes them when it
// closes at the end of the run.
class TConfirmacaoChequesImpressos {
 public:
  explicit TConfirmacaoChequesImpressos(const TnrwReport* report) : report_(report) {}

  void operator()(const TnrwPrintInfo& info) const {
    if (info.Report != report_) return;
    if (!EhImpressaoReal(info)) {
      data::Rollback();
      return;
    }
    try {
      data::Commit();
    } catch (...) {
      DesfazerSemMascarar();
      throw;
    }
  }

 private:
  const TnrwReport* report_;
};

class TCheckPrint : public engine::TnrwBaseDll {
 public:
  explicit TCheckPrint(TnrwReport* AReport) : TnrwBaseDll(AReport) {
    engine::TnrwEventPrint& evento = AReport->PrintJob()->OnAfterPrint;
    FOnAfterPrint = evento.Get();
    evento.Set(this, &TCheckPrint::DoAfterPrint);
  }

  ~TCheckPrint() override {
    // The job gets back the handler it held before this instance's, and only
    // while this instance's is still installed (the event keeps that order).
    ReleaseHandlers();
  }

  String Versao() override { return "[versao: 1.1.70.0]"; }

  void ImprimirInterno() override {
    CarregarParametros();
    CarregarDados();
    if (FCDS->IsEmpty()) return;
    data::TDataSetPtr cidade = data::ExecutarSQL(
        "SELECT FIRST 1 T2.NOMEMUNICIPIO FROM PESSOAENDERECO T1 JOIN VENDERECO T2 ON (T2.CODIGOENDERECO = "
        "T1.CODIGOENDERECO) WHERE T1.CODIGOPESSOAFIN = :CODIGOESCRIT AND T1.PADRAO = 1 ",
        FCodigoEscrit);
    const String nomeCidade = cidade->IsEmpty() ? String() : cidade->Fields(0)->AsString();
    data::DestruirSQL(cidade);

    // A preview shows every pending cheque and holds none.
    const bool imprime = VaiParaImpressoraReal(*Report());
    const std::set<int> reservados = imprime ? ReservarCheques() : TodosOsCheques();
    const int total = int(reservados.size());
    int n = 0;
    for (FCDS->First(); !FCDS->Eof(); FCDS->Next()) {
      if (reservados.count(FCDS->FieldByName("CODIGOCHEQUE")->AsInteger()) == 0) continue;
      ImprimirCheque(nomeCidade);
      ++n;
      Report()->CSLShowProgress(n, total);
    }
    if (imprime && !reservados.empty())
      Report()->PrintJob()->AddCompletionAction(TConfirmacaoChequesImpressos(Report()));
  }

  // Runs the handler this instance found installed. Keeping the marks is not
  // done here: the instance is gone when the host's print job completes, so
  // the job's completion action of the run does it.
  void DoAfterPrint(engine::TObject* Sender, TnrwReport* AReport, bool APreview, const String& ANomeImpressora,
                    const String& APorta, bool AEhModoCaracter, int AQuant, int APaginaInicial, int APaginaFinal,
                    const String& AResumoPaginas) {
    if (FOnAfterPrint)
      FOnAfterPrint(Sender, AReport, APreview, ANomeImpressora, APorta, AEhModoCaracter, AQuant, APaginaInicial,
                    APaginaFinal, AResumoPaginas);
  }

 private:
  // Office and cheque-number bounds become bound values; every parameter is
  // checked before any statement runs.
  void CarregarParametros() {
    FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
    reports::ParametroSelecao(*this, "pCodigoCHEQUE");
    FDataEmissaoInicial = reports::ParametroData(*this, "pDataEmissaoInicial", rtl::TDateTime());
    FDataEmissaoFinal = reports::ParametroData(*this, "pDataEmissaoFinal", rtl::TDateTime());
    FNumeroChequeInicial = reports::ParametroInteiro(*this, "pNumeroChequeInicial", 0);
    FNumeroChequeFinal = reports::ParametroInteiro(*this, "pNumeroChequeFinal", 0);
    FEhImpressoraLaser = reports::ParametroInteiro(*this, "pImpressoraLaser", 0) == 1;
    FDigitosAno = reports::ParametroInteiro(*this, "pDigitosAno");
  }

  void CarregarDados() {
    std::vector<rtl::Variant> valores{FCodigoEscrit};
    String sql =
        "SELECT T1.CODIGOESCRIT, T1.VALOR, T1.NOMINAL, T1.DATAEMISSAO, T1.CODIGOCHEQUE, T1.NUMEROCHEQUE "
        "FROM DORALCHEQUE T1 WHERE T1.CODIGOESCRIT = :CODIGOESCRIT AND T1.SITUACAO = 0 ";
    const String cheques = rtl::Trim(RepParam("pCodigoCHEQUE"));
    if (!cheques.empty())
      sql += data::FilterInterval("T1.CODIGOCHEQUE", cheques, data::TInclusionKind::ikCodes, 0, true, 0);
    auto limite = [&](const String& condicao, rtl::Variant valor) {
      sql += condicao;
      valores.push_back(std::move(valor));
    };
    if (!rtl::Trim(RepParam("pDataEmissaoInicial")).empty())
      limite(" AND T1.DATAEMISSAO >= :DATAEMISSAOINICIAL", FDataEmissaoInicial);
    if (!rtl::Trim(RepParam("pDataEmissaoFinal")).empty())
      limite(" AND T1.DATAEMISSAO <= :DATAEMISSAOFINAL", FDataEmissaoFinal);
    if (!rtl::Trim(RepParam("pNumeroChequeInicial")).empty())
      limite(" AND T1.NUMEROCHEQUE >= :NUMEROCHEQUEINICIAL", FNumeroChequeInicial);
    if (!rtl::Trim(RepParam("pNumeroChequeFinal")).empty())
      limite(" AND T1.NUMEROCHEQUE <= :NUMEROCHEQUEFINAL", FNumeroChequeFinal);
    sql += " ORDER BY T1.NUMEROCHEQUE, T1.NOMINAL ";
    FCDS = data::ExecutarSQL(sql, data::TSqlValues(std::move(valores)));
  }

  // Two clerks may print the same office's cheques at once: before anything
  // prints, the run marks each of its cheques printed, in its write
  // transaction, only while the cheque is still pending. A mark holds the
  // cheque against every other run until this one ends; it is kept only
  // when the job reports a real print. Marks go in code order, so two runs
  // never wait on each other in a circle. A cheque another run marked (or
  // holds and then marks) is left out with a message. Returns the codes
  // this run holds.
  std::set<int> ReservarCheques() {
    struct TCheque {
      int codigo;
      data::TBookmark linha;
    };
    std::vector<TCheque> cheques;
    for (FCDS->First(); !FCDS->Eof(); FCDS->Next())
      cheques.push_back({FCDS->FieldByName("CODIGOCHEQUE")->AsInteger(), FCDS->GetBookmark()});
    std::sort(cheques.begin(), cheques.end(), [](const TCheque& a, const TCheque& b) { return a.codigo < b.codigo; });

    std::set<int> reservados;
    try {
      for (const TCheque& c : cheques) {
        int marcados = 0;
        try {
          marcados = data::ExecutarSQLDireto(
              "UPDATE DORALCHEQUE SET SITUACAO = 4 WHERE CODIGOESCRIT = :CODIGOESCRIT AND "
              "CODIGOCHEQUE = :CODIGOCHEQUE AND SITUACAO = 0 ",
              {FCodigoEscrit, c.codigo});
        } catch (const data::ELockConflict&) {
          // Another run marked it while this one waited for it.
        }
        if (marcados == 1) {
          reservados.insert(c.codigo);
          continue;
        }
        FCDS->GotoBookmark(c.linha);
        Report()->MsgMensagem(engine::tmAviso, NomeDoCheque() +
                                                   " não impresso: outra impressão de cheques o imprimiu ou "
                                                   "está imprimindo.");
      }
    } catch (...) {
      DesfazerSemMascarar();
      throw;
    }
    return reservados;
  }

  std::set<int> TodosOsCheques() {
    std::set<int> codigos;
    for (FCDS->First(); !FCDS->Eof(); FCDS->Next()) codigos.insert(FCDS->FieldByName("CODIGOCHEQUE")->AsInteger());
    return codigos;
  }

  // "Cheque 1002 (código 10)", or "Cheque sem número (código 10)".
  String NomeDoCheque() const {
    const data::TField* numero = FCDS->FieldByName("NUMEROCHEQUE");
    const String codigo = " (código " + FCDS->FieldByName("CODIGOCHEQUE")->AsString() + ")";
    return numero->IsNull() ? "Cheque sem número" + codigo : "Cheque " + numero->AsString() + codigo;
  }

  void ImprimirCheque(const String& nomeCidade) {
    const data::TField* valor = FCDS->FieldByName("VALOR");
    const rtl::TDateTime emissao = FCDS->FieldByName("DATAEMISSAO")->AsDateTime();
    const String extenso = ValorChequeExtenso(valor->AsCurrency());
    const int digitosAno = FDigitosAno;

    engine::TnpqPowerParam* p = Report()->GetParams();
    p->SetValues("pValorChequeExtenso", extenso);
    p->SetValues("pValorChequeExtenso1", rtl::Copy(extenso, 1, kTamanhoLinha1Extenso));
    p->SetValues("pValorChequeExtenso2", rtl::Copy(extenso, kTamanhoLinha1Extenso + 1, 200));
    p->SetValues("pValorCheque", rtl::FormatCurr("#,##0.00", valor->AsCurrency()));
    p->SetValues("pNominal", FCDS->FieldByName("NOMINAL")->AsString());
    p->SetValues("pDataDia", rtl::IntToStr(rtl::DayOf(emissao)));
    p->SetValues("pDataMes", rtl::FormatDateTime("mmmm", emissao));
    p->SetValues("pDataano", rtl::Copy(FCDS->FieldByName("DATAEMISSAO")->AsString(), digitosAno, 10));
    p->SetValues("pCidade", nomeCidade);

    Report()->RepPrintSection(8);
    if (FEhImpressoraLaser && Report()->CanPrintSection(9)) Report()->RepPrintSection(9);
  }

  static String ValorChequeExtenso(rtl::Currency valor) {
    String extenso = rtl::AnsiUpperCase(domain::ValorPorExtenso(valor, "real", "reais"));
    while (rtl::Length(extenso) < kTamanhoMinimoExtenso) extenso += kPreenchimentoExtenso;
    return extenso;
  }

  // The run's rows; freed with the instance, which Imprimir frees on every
  // path.
  data::TDataSetPtr FCDS;
  engine::TnrwEventPrint::Handler FOnAfterPrint;
  bool FEhImpressoraLaser = false;
  int FDigitosAno = 0;
  rtl::TDateTime FDataEmissaoInicial;
  rtl::TDateTime FDataEmissaoFinal;
  int FCodigoEscrit = 0;
  // Cheque-number bounds, each applied only when its parameter is not blank.
  int FNumeroChequeInicial = 0;
  int FNumeroChequeFinal = 0;
};

}  // namespace

RR_REGISTER_REPORT(TCheckPrint)
