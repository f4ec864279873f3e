// Floating charge audit: the fixed and variable charges stored for one
// office and a range of accrual months, by property and owner, each with the
// owner's share and the signs the event has for the owner and the tenant;
// then a summary of the tenants' events and one of the owners' events with
// signed totals.
#include <map>

#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/charge_listings.h"
#include "reports/helpers.h"
#include "reports/settlement_lists.h"

namespace {

using rtl::Currency;
using rtl::String;
using rtl::TDateTime;

// Sign mark of this listing: no blank before it and none for 0.
String PegarMarcaSinal(int sinal) {
  switch (sinal) {
    case -1: return "(-)";
    case 1: return "(+)";
    default: return String();
  }
}

String Codigo(int codigo) { return rtl::FormatFloat("00000", codigo); }

// A summary side's signed amount per event, with the event's description, in
// event order.
struct TEventoResumo {
  String Descricao;
  Currency Total;
};
using TResumo = std::map<int, TEventoResumo>;

class TFloatingChargeAudit : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;

 private:
  void CarregarParametros();
  void CarregarSQL();
  String PegarOrdenacao() const;
  String FiltroEvento() const { return reports::FiltroSelecao("T1.CODIGOEVENTO", RepParam("pCodigoEvento")); }
  void CarregarIndices();
  void ImprimirCabecalhoImovel();
  void ImprimirCabecalhoProprietario();
  void ImprimirDetalhe();
  void ImprimirTituloResumo(const String& titulo);
  void ImprimirResumo(const TResumo& resumo, const String& lado);
  void ImprimirLinhaResumo(int codigo, const String& texto, Currency valor);
  Currency ValorLinha() const;
  void Resumir();

  data::TField* Campo(int ix) const { return FCDS->Fields(ix); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCDS;
  int FCodigoEscrit = 0;
  int FOrdenar = 0;
  TDateTime FCompetInicial;
  TDateTime FCompetFinal;
  TResumo FResumoInquilino;
  TResumo FResumoProprietario;
  int ixCODIGOIMOVEL = 0, ixCODIGOEVENTO = 0, ixCODIGOCONTRATO = 0, ixCODIGOPROP = 0, ixNOMEPROP = 0,
      ixCODIGOINQ = 0, ixNOMEINQ = 0, ixVLREVENTO = 0, ixDSEVENTO = 0, ixOPERACAOPROP = 0, ixOPERACAOINQ = 0,
      ixOBS = 0, ixENDERECO = 0, ixPORCENTAGEM = 0, ixPORCENTAGEMANTES = 0;
};

void TFloatingChargeAudit::ImprimirInterno() {
  reports::TLiberarSQL liberar(FCDS);
  CarregarSQL();
  if (FCDS->IsEmpty()) return;

  CarregarIndices();
  reports::CarregarNomeEmpresa(*this, FCodigoEscrit);
  SetValues("pDataCompetencia", reports::TextoPeriodo(FCompetInicial, FCompetFinal));
  FCDS->First();
  int ultimoImovel = Campo(ixCODIGOIMOVEL)->AsInteger();
  int ultimoProp = Campo(ixCODIGOPROP)->AsInteger();
  for (; !FCDS->Eof(); FCDS->Next()) {
    const bool primeira = FCDS->RecNo() == 1;
    if (!primeira && Campo(ixCODIGOIMOVEL)->AsInteger() == ultimoImovel) {
      if (Campo(ixCODIGOPROP)->AsInteger() != ultimoProp) ImprimirCabecalhoProprietario();
    } else {
      if (!primeira) reports::ImprimirSeparador(*this);
      ImprimirCabecalhoImovel();
    }
    ImprimirDetalhe();
    Resumir();
    ultimoImovel = Campo(ixCODIGOIMOVEL)->AsInteger();
    ultimoProp = Campo(ixCODIGOPROP)->AsInteger();
  }
  reports::ImprimirSeparador(*this);
  ImprimirTituloResumo("Resumo dos Eventos Inquilinos");
  ImprimirResumo(FResumoInquilino, "Inquilino");
  reports::ImprimirSeparador(*this);
  ImprimirTituloResumo("Resumo dos Eventos Proprietários");
  ImprimirResumo(FResumoProprietario, "Proprietario");
}

void TFloatingChargeAudit::CarregarParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetInicial = reports::ParametroData(*this, "pCompetInicial");
  FCompetFinal = reports::ParametroData(*this, "pCompetFinal");
  reports::ParametroSelecao(*this, "pCodigoEvento");
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {0, 1, 2, 3, 4, 5},
                                     "Informe a ordenação: 0 (imóvel), 1 (endereço), 2 (código do inquilino), "
                                     "3 (nome do inquilino), 4 (código do proprietário) ou 5 (nome do "
                                     "proprietário).");
}

// The options CarregarParametros lets through; 0 sorts by property and owner.
String TFloatingChargeAudit::PegarOrdenacao() const {
  switch (FOrdenar) {
    case 1: return "ENDERECO, T1.CODIGOIMOVEL, PROP.CODIGOPESSOAFIN";
    case 2: return "INQ.CODIGOPESSOAFIN, PROP.CODIGOPESSOAFIN";
    case 3: return "INQ.NOME, PROP.CODIGOPESSOAFIN";
    case 4: return "PROP.CODIGOPESSOAFIN";
    case 5: return "PROP.NOME, PROP.CODIGOPESSOAFIN";
    default: return "T1.CODIGOIMOVEL, PROP.CODIGOPESSOAFIN";
  }
}

// Each stored charge is a line of its own: the charge's key is in the
// DISTINCT, so two equal charges (same event, remark and amount, in one
// month or in several) are two lines, as the summary counts them. Every
// owner link gives its own line with its share, every active contract of the
// property its own tenant. A share is made from the charge, the link's
// percentage and those of the property's owner links before it in code order
// (ValorLinha); the person is compared as an expression ("+ 0") so that the
// property's key finds those links, never the index of all a person's links
// (which stale index statistics would choose).
void TFloatingChargeAudit::CarregarSQL() {
  CarregarParametros();
  reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal);
  const String sql =
      "SELECT DISTINCT T1.CODIGOESCRIT, T1.CODIGOLCTOFIXO, T1.CODIGOIMOVEL, T1.CODIGOEVENTO, T5.CODIGOCONTRATO, T6.DSEVENTO, "
      "PROP.CODIGOPESSOAFIN AS CODIGOPROP, PROP.NOME AS PROPRIETARIO, INQ.CODIGOPESSOAFIN AS CODIGOINQ, "
      "INQ.NOME AS INQUILINO, " +
      reports::SqlEnderecoImovel("T3", "T2") +
      ", T6.PROPRIETARIO AS OPERACAOPROP, T6.INQUILINO AS OPERACAOINQ, T1.OBS, T1.VLREVENTO, T4.PORCENTAGEM, "
      "COALESCE((SELECT SUM(PA.PORCENTAGEM) FROM IMOVELPESSOA PA WHERE PA.CODIGOESCRIT = T4.CODIGOESCRIT "
      "AND PA.CODIGOIMOVEL = T4.CODIGOIMOVEL AND PA.TIPOVINCULO = T4.TIPOVINCULO "
      "AND PA.CODIGOPESSOAFIN + 0 < T4.CODIGOPESSOAFIN), 0) AS PORCENTAGEMANTES "
      "FROM LCTOFIXO T1 "
      "JOIN IMOVEL T2 ON T2.CODIGOESCRIT = T1.CODIGOESCRIT AND T2.CODIGOIMOVEL = T1.CODIGOIMOVEL "
      "LEFT JOIN VENDERECO T3 ON T3.CODIGOENDERECO = T2.CODIGOENDERECO "
      "JOIN IMOVELPESSOA T4 ON T4.CODIGOESCRIT = T1.CODIGOESCRIT AND T4.CODIGOIMOVEL = T2.CODIGOIMOVEL "
      "AND T4.TIPOVINCULO = " +
      domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario) +
      " JOIN PESSOAFINANCEIRO PROP ON PROP.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN "
      "JOIN CONTRATO T5 ON T5.CODIGOESCRIT = T1.CODIGOESCRIT AND T5.CODIGOIMOVEL = T1.CODIGOIMOVEL "
      "JOIN PESSOAFINANCEIRO INQ ON INQ.CODIGOPESSOAFIN = T5.CODIGOPESSOAFIN "
      "JOIN EVENTO T6 ON T6.CODIGOEVENTO = T1.CODIGOEVENTO "
      "WHERE T1.CODIGOESCRIT = :CODIGOESCRIT AND T1.DTREFERENCIA BETWEEN :COMPETINICIAL AND :COMPETFINAL "
      "AND T5.BAIXADO = 0" +
      FiltroEvento() + " ORDER BY " + PegarOrdenacao() + " ASC";
  data::DestruirSQL(FCDS);
  FCDS = data::ExecutarSQL(sql, {FCodigoEscrit, FCompetInicial, FCompetFinal}, true, false, -1);
}

void TFloatingChargeAudit::CarregarIndices() {
  auto ix = [this](const char* nome) { return FCDS->FieldByName(nome)->Index(); };
  ixCODIGOIMOVEL = ix("CODIGOIMOVEL");
  ixCODIGOEVENTO = ix("CODIGOEVENTO");
  ixCODIGOCONTRATO = ix("CODIGOCONTRATO");
  ixCODIGOPROP = ix("CODIGOPROP");
  ixNOMEPROP = ix("PROPRIETARIO");
  ixCODIGOINQ = ix("CODIGOINQ");
  ixNOMEINQ = ix("INQUILINO");
  ixVLREVENTO = ix("VLREVENTO");
  ixPORCENTAGEM = ix("PORCENTAGEM");
  ixPORCENTAGEMANTES = ix("PORCENTAGEMANTES");
  ixDSEVENTO = ix("DSEVENTO");
  ixOPERACAOPROP = ix("OPERACAOPROP");
  ixOPERACAOINQ = ix("OPERACAOINQ");
  ixOBS = ix("OBS");
  ixENDERECO = ix("ENDERECO");
}

void TFloatingChargeAudit::ImprimirCabecalhoImovel() {
  SetValues("pCodigoImovel", Codigo(Campo(ixCODIGOIMOVEL)->AsInteger()) + " - ");
  SetValues("pCodigoProp", Codigo(Campo(ixCODIGOPROP)->AsInteger()) + " - ");
  SetValues("pCodigoInq", Codigo(Campo(ixCODIGOINQ)->AsInteger()) + " - ");
  SetValues("pProprietario", Campo(ixNOMEPROP)->AsString());
  SetValues("pInquilino", Campo(ixNOMEINQ)->AsString());
  SetValues("pImovel", Campo(ixENDERECO)->AsString());
  RepPrintSection(8);
}

// Another owner of the same property: the header names the owner alone.
void TFloatingChargeAudit::ImprimirCabecalhoProprietario() {
  SetValues("pCodigoProp", Codigo(Campo(ixCODIGOPROP)->AsInteger()) + " - ");
  SetValues("pProprietario", Campo(ixNOMEPROP)->AsString());
  for (const char* nome : {"pCodigoImovel", "pCodigoInq", "pInquilino", "pImovel"}) SetValues(nome, String());
  RepPrintSection(8);
}

// The line's amount, as it prints and as the summaries add it: the owner's
// share of the charge in whole cents (reports::ParteDoRateio, the owners in
// code order), so that the owners' shares add up to the charge (33,3333 %
// of 100,00 three times is 33,33, 33,33 and 33,34, never 99,99 in all).
Currency TFloatingChargeAudit::ValorLinha() const {
  return reports::ParteDoRateio(Campo(ixVLREVENTO)->AsCurrency(), Campo(ixPORCENTAGEMANTES)->AsCurrency(),
                                Campo(ixPORCENTAGEM)->AsCurrency());
}

void TFloatingChargeAudit::ImprimirDetalhe() {
  const String valor = rtl::FormatCurr("#,##0.00", ValorLinha());
  const int sinalProp = Campo(ixOPERACAOPROP)->AsInteger();
  const int sinalInq = Campo(ixOPERACAOINQ)->AsInteger();
  SetValues("pCodEvento", Codigo(Campo(ixCODIGOEVENTO)->AsInteger()));
  SetValues("pNomeEvento", Campo(ixDSEVENTO)->AsString() + " - " + Campo(ixOBS)->AsString());
  SetValues("pValorEventoProp", sinalProp == 0 ? String("0,00") : valor);
  SetValues("pValorEventoInq", sinalInq == 0 ? String("0,00") : valor);
  SetValues("pOperacaoProp", PegarMarcaSinal(sinalProp));
  SetValues("pOperacaoInq", PegarMarcaSinal(sinalInq));
  RepPrintSection(9);
}

void TFloatingChargeAudit::ImprimirTituloResumo(const String& titulo) {
  SetValues("pTituloResumo", titulo);
  RepPrintSection(11);
}

// The summaries are the sums of the printed lines: each line's amount times
// the event's sign for that side, per event. A charge without a line (a
// property without an active contract or an owner link) counts in neither.
void TFloatingChargeAudit::Resumir() {
  const auto somar = [this](TResumo& resumo, int sinal) {
    TEventoResumo& evento = resumo[Campo(ixCODIGOEVENTO)->AsInteger()];
    evento.Descricao = Campo(ixDSEVENTO)->AsString();
    evento.Total += ValorLinha() * sinal;
  };
  somar(FResumoInquilino, Campo(ixOPERACAOINQ)->AsInteger());
  somar(FResumoProprietario, Campo(ixOPERACAOPROP)->AsInteger());
}

// Events that sum to zero are left out, the total line never.
void TFloatingChargeAudit::ImprimirResumo(const TResumo& resumo, const String& lado) {
  Currency total;
  for (const auto& [codigo, evento] : resumo) {
    if (evento.Total == Currency()) continue;
    ImprimirLinhaResumo(codigo, evento.Descricao, evento.Total);
    total += evento.Total;
  }
  ImprimirLinhaResumo(0, "*** Total " + lado, total);
}

void TFloatingChargeAudit::ImprimirLinhaResumo(int codigo, const String& texto, Currency valor) {
  SetValues("pCodigoResEvento", codigo != 0 ? Codigo(codigo) : String());
  SetValues("pDesResEvento", texto == "*** Total Proprietario" ? String("*** Total Proprietário") : texto);
  SetValues("pValResEvento", rtl::FormatCurr("#,##0.00", valor));
  RepPrintSection(12);
}

}  // namespace

RR_REGISTER_REPORT(TFloatingChargeAudit)
