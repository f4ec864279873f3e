/*
 * Builds the lease-contract overview report for one office. ImprimirInterno runs the steps in a
 * fixed order: read the parameters, run one query, copy its rows into the in-memory table FDados,
 * set the order, print the contract bands, then print a summary per property type. During the
 * copy, ALUGARANTIDO becomes SIM/NÃO text and FMTBcd columns become floats. When an owner
 * selection is given, only properties linked to those owners are kept. FCampos points into FDados,
 * so it is valid only after CriarTabelaDados and CarregarIndices. SomarResumo adds one contract at
 * a time into FDadosResumo, and ImprimirResumo then walks that table to print totals and averages.
 */
#include "reports/lease_overview.h"

#include "data/field_mapper.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "reports/helpers.h"

namespace reports {

namespace {

// Default order is office, contract, then version. OrdenarPadrao sets it, and it stays in force
// when ChavesOrdem gives no keys.
constexpr const char* kOrdemPadrao = "CODIGOESCRIT;CODIGOCONTRATO;CODIGOCONTRATOLOCACAO";
// Key column of the summary table. SomarResumo stores the property type code in it, so SetRange on
// this index finds a type's row.
constexpr const char* kIndiceResumo = "COD_IMOVEL";
// LocalizarImovel needs this order for FindKey to search the owner links by property.
constexpr const char* kIndiceImovel = "CodigoImovel";
// The overviews read the result as it came; a packet keeps the first fetch
// small on large offices.
constexpr int kPacoteVisao = 10;

// Joins a code and a name, e.g. 12 and "CASA" give "12 - CASA".
String CodigoNome(const data::TField* codigo, const data::TField* nome) {
  return codigo->AsString() + " - " + nome->AsString();
}

// Left-justifies the text in at least 10 characters. A shorter text gets trailing spaces; a longer
// one keeps its full length.
String Texto10(const data::TField* campo) { return rtl::Format("%-10s", {campo->AsString()}); }

// Formats a number with the shared total mask kMascaraTotal.
String Valor(const data::TField* campo) { return rtl::FormatFloat(kMascaraTotal, campo->AsFloat()); }

// The payout kind's name, the split payout 3 ("Rateio") included; an
// unknown code shows nothing rather than the previous contract's text.
String TextoTipoRepasse(const data::TField* campo) {
  if (campo->IsNull()) return String();
  return domain::DescricaoTipoRepasse(campo->AsInteger());
}

// Index calls (GetIndexFieldNames, FindKey) need the client dataset type, so any other result is
// refused with an exception.
data::TnClientDataSet& ComoTabela(data::TDataSet& dataset) {
  auto* tabela = dynamic_cast<data::TnClientDataSet*>(&dataset);
  if (!tabela) throw rtl::Exception("O resultado da consulta não é um TnClientDataSet.");
  return *tabela;
}

}  // namespace

// The columns of FDados the bands and the summary read.
struct TLeaseOverviewBase::TCampos {
  data::TField* CODIGOCONTRATO = nullptr;
  data::TField* CODIGOCONTRATOLOCACAO = nullptr;
  data::TField* DTVENCBONIF = nullptr;
  data::TField* DTVENCIMENTO = nullptr;
  data::TField* DTVENCMULTA = nullptr;
  data::TField* DTASSINATURA = nullptr;
  data::TField* DTCONTRATOINI = nullptr;
  data::TField* DTCONTRATOFIM = nullptr;
  data::TField* DTVIGINI = nullptr;
  data::TField* DTVIGFIM = nullptr;
  data::TField* DTPROXREAJUST = nullptr;
  data::TField* VLRALUGUEL = nullptr;
  data::TField* VLRBONIFICACAO = nullptr;
  data::TField* PERCMULTA = nullptr;
  data::TField* ALUGARANTIDO = nullptr;
  data::TField* VLRTAXADMIN = nullptr;
  data::TField* DTREPASSE = nullptr;
  data::TField* BAIXADO = nullptr;
  data::TField* TIPOREPASSE = nullptr;
  data::TField* ENDERECO = nullptr;
  data::TField* CODIGOIMOVEL = nullptr;
  data::TField* DSTPIMOVEL = nullptr;
  data::TField* CODIGOTPIMOVEL = nullptr;
  data::TField* DSINDICEREAJUST = nullptr;
  data::TField* CODIGOINQ = nullptr;
  data::TField* NOMEINQ = nullptr;
  data::TField* VALORREAJUST = nullptr;
  data::TField* REAJUST = nullptr;
  data::TField* PERIODOREAJUST = nullptr;
  data::TField* IRRF = nullptr;
  data::TField* CODIGOPROP = nullptr;
  data::TField* NOMEPROP = nullptr;
  data::TField* QUANTIDADEPROP = nullptr;
  // Every member listed here is one that PegarMapper<TCampos> binds for the bands.
  RR_MAPPED_FIELDS(TCampos, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTVENCBONIF, DTVENCIMENTO, DTVENCMULTA,
                   DTASSINATURA, DTCONTRATOINI, DTCONTRATOFIM, DTVIGINI, DTVIGFIM, DTPROXREAJUST, VLRALUGUEL,
                   VLRBONIFICACAO, PERCMULTA, ALUGARANTIDO, VLRTAXADMIN, DTREPASSE, BAIXADO, TIPOREPASSE, ENDERECO,
                   CODIGOIMOVEL, DSTPIMOVEL, CODIGOTPIMOVEL, DSINDICEREAJUST, CODIGOINQ, NOMEINQ, VALORREAJUST,
                   REAJUST, PERIODOREAJUST, IRRF, CODIGOPROP, NOMEPROP, QUANTIDADEPROP)
};

// ------------------------------------------------------------ statement pieces

String SqlColunasVisao() {
  // The list ends with the owner marker expression. It gives '(*)' when a property has more than
  // one IMOVELPESSOA row, and '' otherwise.
  return "T1.BAIXADO, T1.CODIGOESCRIT, " + SqlColunasContrato() +
         ", T2.ALUGARANTIDO, T2.CODIGOINDICEREAJUST, T2.DTCONTRATOINI, T2.DTCONTRATOFIM"
         ", T2.DTVIGINI, T2.DTVIGFIM, T2.DTPROXREAJUST, T2.DTASSINATURA, T2.DTREAJUST, T2.PERIODOREAJUST"
         ", T2.PERCMULTA, T2.REAJUST, T2.VALORREAJUST, T2.VLRTAXADMIN, T2.VLRBONIFICACAO"
         ", T9.DTVENCBONIF, T9.DTVENCMULTA, T9.DTVENCIMENTO, T9.DTREPASSE, T9.IRRF"
         ", T4.TIPOREPASSE, T11.DSINDICEREAJUST, T10.CODIGOTPIMOVEL, T10.DSTPIMOVEL, " +
         SqlMarcaProprietarios();
}

// With Opcional, contracts that have no CONTRATOCONFIGURACAO row are kept, and their T9 columns
// come back null; otherwise the inner join drops them. The type and index joins are always outer
// joins, so a property without a type or a contract without an index stays in the result. The
// aliases T1, T2 and T3 must already exist in the statement.
String SqlJuncoesVisao(TJuncaoConfiguracao configuracao) {
  return String("\n  ") + (configuracao == TJuncaoConfiguracao::Opcional ? "LEFT JOIN" : "JOIN") +
         " CONTRATOCONFIGURACAO T9 ON T9.CODIGOESCRIT = T1.CODIGOESCRIT AND T9.CODIGOCONTRATO = T1.CODIGOCONTRATO"
         "\n  LEFT JOIN TPIMOVEL T10 ON T10.CODIGOTPIMOVEL = T3.CODIGOTPIMOVEL"
         "\n  LEFT JOIN INDICEREAJUST T11 ON T11.CODIGOINDICEREAJUST = T2.CODIGOINDICEREAJUST";
}

// Adds the owner, tenant and property selection filters first, then the optional active-contract
// condition.
String FiltrosVisao(const engine::TnrwReport& report) {
  String sql = FiltrosInclusao(report, TOrdemFiltros::ProprietarioInquilinoImovel, "pImovel");
  // The option as the form reads it (blanks around it are no part of it):
  // 0 lists the active contracts only, 1 or blank every contract.
  if (rtl::Trim(report.RepParam("pBaixado")) == "0")
    sql += " AND " + data::FilterInterval("T1.BAIXADO", "0", data::TInclusionKind::ikTerminatedFlag);
  return sql;
}

// ------------------------------------------------------------ the run

TLeaseOverviewBase::TLeaseOverviewBase(engine::TnrwReport* AReport) : engine::TnrwBaseDll(AReport) {}

TLeaseOverviewBase::~TLeaseOverviewBase() = default;

// The guards are declared in the reverse of the order they unwind. On any exit, including an
// exception, FCampos and both tables go first, then FImovelPorprie, then FQuery. FCampos is
// cleared before FDados is reset, so it never points into a freed table.
void TLeaseOverviewBase::ImprimirInterno() {
  // Every dataset belongs to this run only, whatever way the run ends.
  TLiberarSQL liberarQuery(FQuery);
  TLiberarSQL liberarImoveis(FImovelPorprie);
  struct TLiberarTabelas {
    TLeaseOverviewBase& r;
    ~TLiberarTabelas() {
      r.FCampos = nullptr;
      r.FDados.reset();
      r.FDadosResumo.reset();
    }
  } liberarTabelas{*this};

  LerParametros();
  AbrirConsulta();
  CopiarDados();
  // An empty result prints nothing at all: no header, no bands and no summary.
  if (FDados->IsEmpty()) return;

  CarregarNomeEmpresa(*this);
  OrdenarPadrao();
  CriarTabelaResumo();
  // Summed again in ImprimirResumo, so it must start at zero for each run.
  FValorTxAdm = 0;
  // The progress total counts only the rows that passed the owner filter, not every row the query
  // returned.
  FTotalRegistros = FDados->RecordCount();
  // Replaces the default order only when ChavesOrdem gives keys for FOrdenar; otherwise the order
  // from OrdenarPadrao stays.
  OrdenarDados();
  ImprimirContratos();
  ImprimirResumo();
}

// Refuses a run early with a parameter error. The office must be a whole number. pBaixado must be
// 0 or 1 when given, though FiltrosVisao reads its raw text. pOrdenar must be 1 to 6, and blank
// gives 0. The three selections are only checked for syntax here and are read again where the SQL
// is built.
void TLeaseOverviewBase::LerParametros() {
  FCodigoEscrit = ParametroInteiro(*this, "pCodigoEscrit");
  ParametroOpcao(*this, "pBaixado", {0, 1}, 1);
  FOrdenar = ParametroOpcao(*this, "pOrdenar", {1, 2, 3, 4, 5, 6}, 0);
  for (const char* selecao : {"pCodigoProprietario", "pCodigoInquilino", "pImovel"}) ParametroSelecao(*this, selecao);
}

void TLeaseOverviewBase::AbrirConsulta() {
  FQuery = data::ExecutarSQL(SqlConsulta(), {FCodigoEscrit}, true, false, kPacoteVisao);
  // The cursor is moved to the last row before CopiarDados walks the result from First.
  FQuery->Last();
}

// ------------------------------------------------------------ copy and owner filter

void TLeaseOverviewBase::CopiarDados() {
  // The mapper needs FDados's fields, so the table must be created before CarregarIndices runs.
  CriarTabelaDados();
  CarregarIndices();
  const bool filtrarProprietario = !rtl::Trim(RepParam("pCodigoProprietario")).empty();
  // FImovelPorprie is loaded only when an owner code is given, and LocalizarImovel is only reached
  // in that case.
  if (filtrarProprietario) CarregarImoveisProprietario();
  // The field is looked up once; inside the loop it reads whichever row the cursor is on.
  const data::TField* imovel = FQuery->FieldByName("CODIGOIMOVEL");
  for (FQuery->First(); !FQuery->Eof(); FQuery->Next())
    if (!filtrarProprietario || LocalizarImovel(imovel->AsInteger())) CopiarRegistro();
}

// FDados gets the same columns in the same order as FQuery, because CopiarRegistro copies them by
// position. ALUGARANTIDO needs a 3-character string to hold "SIM" or "NÃO".
void TLeaseOverviewBase::CriarTabelaDados() {
  FDados = std::make_unique<data::TnClientDataSet>();
  data::TFieldDefs& defs = FDados->FieldDefs();
  for (int i = 0; i < FQuery->FieldCount(); ++i) {
    const data::TField* campo = FQuery->Fields(i);
    if (rtl::SameText(campo->FieldName(), "ALUGARANTIDO"))
      defs.Add(campo->FieldName(), data::TFieldType::ftString, 3);
    else if (campo->DataType() == data::TFieldType::ftFMTBcd)
      defs.Add(campo->FieldName(), data::TFieldType::ftFloat);
    else
      defs.Add(campo->FieldName(), campo->DataType(), campo->Size());
  }
  FDados->CreateDataSet();
}

void TLeaseOverviewBase::CarregarIndices() { FCampos = PegarMapper<TCampos>(*FDados); }

void TLeaseOverviewBase::CarregarImoveisProprietario() {
  // The office of the result; every row has the one the statement selected.
  const data::Variant codigoEscrit = FQuery->FieldByName("CODIGOESCRIT")->Value();
  // Keeps only the links that are current today, and only those to the owners in
  // pCodigoProprietario.
  FImovelPorprie = data::ExecutarSQL(
      "SELECT CI.CODIGOIMOVEL, CI.CODIGOPESSOAFIN FROM IMOVELPESSOA CI"
      " WHERE CI.CODIGOESCRIT = :CODIGOESCRIT AND " + SqlVinculoAtual("CI", TDataVinculo::Hoje()) + " AND " +
          data::FilterInterval("CI.CODIGOPESSOAFIN", RepParam("pCodigoProprietario")),
      {codigoEscrit});
}

// The index is changed only when it differs, so calls for each row do not rebuild it. The result
// is true when any current link from a selected owner names the property. For example, property 57
// linked to owner 3, with selection "3", keeps the row.
bool TLeaseOverviewBase::LocalizarImovel(int codigoImovel) {
  data::TnClientDataSet& imoveis = ComoTabela(*FImovelPorprie);
  if (!rtl::SameText(imoveis.GetIndexFieldNames(), kIndiceImovel)) imoveis.SetIndexFieldNames(kIndiceImovel);
  return imoveis.FindKey({codigoImovel});
}

// Copies column i to column i. ALUGARANTIDO 1 gives "SIM"; null or any other value gives "NÃO".
void TLeaseOverviewBase::CopiarRegistro() {
  FDados->Append();
  for (int i = 0; i < FQuery->FieldCount(); ++i) {
    const data::TField* origem = FQuery->Fields(i);
    data::TField* destino = FDados->Fields(i);
    if (rtl::SameText(origem->FieldName(), "ALUGARANTIDO"))
      destino->SetAsString(!origem->IsNull() && origem->AsInteger() == 1 ? "SIM" : "NÃO");
    else if (origem->DataType() == data::TFieldType::ftFMTBcd)
      destino->SetAsFloat(origem->AsFloat());
    else
      destino->SetValue(origem->Value());
  }
  FDados->Post();
}

// ------------------------------------------------------------ order

void TLeaseOverviewBase::OrdenarPadrao() {
  // Checks the index before setting it, to avoid rebuilding one already in place.
  if (!rtl::SameText(FDados->GetIndexFieldNames(), kOrdemPadrao)) FDados->SetIndexFieldNames(kOrdemPadrao);
}

void TLeaseOverviewBase::OrdenarDados() {
  // Every list ends in contract and version: a contract's rows stay together.
  if (const char* indice = ChavesOrdem(TChavesOrdem::Longas, FOrdenar))
    FDados->SetIndexFieldNames(indice);
}

// ------------------------------------------------------------ bands

void TLeaseOverviewBase::Definir(const char* parametro, const String& texto) {
  Report()->GetParams()->SetValues(parametro, texto);
}

int TLeaseOverviewBase::CodigoContrato() const { return FCampos->CODIGOCONTRATO->AsInteger(); }

void TLeaseOverviewBase::ImprimirCabecalhoContrato() {
  const TCampos& c = *FCampos;
  // Left-justified in 10 characters, e.g. 1234 becomes "1234" followed by six spaces.
  Definir("pCabCodigocontrato", rtl::Format("%-10d", {CodigoContrato()}));
  Definir("pCabImovel", Largura50(CodigoNome(c.CODIGOIMOVEL, c.ENDERECO)));
  Definir("pCabNome_1", Largura50(CodigoNome(c.CODIGOINQ, c.NOMEINQ)));
  // The owner's code and name, followed by a space and the QUANTIDADEPROP text.
  Definir("pCabProprietario", Largura50(CodigoNome(c.CODIGOPROP, c.NOMEPROP) + " " + c.QUANTIDADEPROP->AsString()));
  Definir("pCabTipoImovel", Largura50(CodigoNome(c.CODIGOTPIMOVEL, c.DSTPIMOVEL)));
  // BAIXADO 0, which the pBaixado filter treats as active, prints "SIM". Every other value prints
  // "NÃO".
  Definir("pCabBaixado", c.BAIXADO->AsInteger() == 0 ? "SIM" : "NÃO");
  // Section 8 is the contract header band; section 9 below is the detail band of one version.
  Report()->RepPrintSection(8);
}

void TLeaseOverviewBase::ImprimirDetalhe() {
  const TCampos& c = *FCampos;
  Definir("pSeq", rtl::Format("%-10d", {c.CODIGOCONTRATOLOCACAO->AsInteger()}));
  Definir("pDtassinatura", Texto10(c.DTASSINATURA));
  Definir("pPercmulta", Valor(c.PERCMULTA));
  Definir("pDtvencbonif", Texto10(c.DTVENCBONIF));
  Definir("pDtvigini", Texto10(c.DTVIGINI));
  Definir("pDtrepasse", Texto10(c.DTREPASSE));
  Definir("pDtproxreajust", Texto10(c.DTPROXREAJUST));
  Definir("pAlugarantido", Texto10(c.ALUGARANTIDO));
  Definir("pDtIniContrato", Texto10(c.DTCONTRATOINI));
  Definir("pDtFimContrato", Texto10(c.DTCONTRATOFIM));
  Definir("pDtVencto", Texto10(c.DTVENCIMENTO));
  Definir("pDtvigfim", Texto10(c.DTVIGFIM));
  Definir("pVlraluguel", Valor(c.VLRALUGUEL));
  Definir("pVlrtaxadmin", Valor(c.VLRTAXADMIN));
  Definir("pDtvencmulta", Texto10(c.DTVENCMULTA));
  Definir("pDsindicereajust", Texto10(c.DSINDICEREAJUST));
  Definir("pVlrbonificacao", Valor(c.VLRBONIFICACAO));
  Definir("pDtReajust", PegarPeriodoReajuste(*c.PERIODOREAJUST));
  Definir("pPercentReajus", Valor(c.REAJUST));
  Definir("pValorReajuste", Valor(c.VALORREAJUST));
  Definir("pIRRF", Texto10(c.IRRF));
  Definir("pDiaVencimento", Texto10(c.DTVENCIMENTO));
  Definir("pTipoRepasse", TextoTipoRepasse(c.TIPOREPASSE));
  Report()->RepPrintSection(9);
}

// Progress is reported as position out of the number of copied rows.
void TLeaseOverviewBase::MostrarProgresso(int posicao) { Report()->CSLShowProgress(posicao, FTotalRegistros); }

// ------------------------------------------------------------ summary

void TLeaseOverviewBase::CriarTabelaResumo() {
  FDadosResumo = std::make_unique<data::TnClientDataSet>();
  data::TFieldDefs& defs = FDadosResumo->FieldDefs();
  defs.Add("COD_IMOVEL", data::TFieldType::ftInteger);
  defs.Add("TIPO_IMOVEL", data::TFieldType::ftString, 50);
  defs.Add("QUANTIDADE", data::TFieldType::ftFloat);
  defs.Add("TX_ADM", data::TFieldType::ftFloat);
  defs.Add("TX_MED", data::TFieldType::ftFloat);
  FDadosResumo->CreateDataSet();
  // The summary is indexed by type code from the start, because SomarResumo's SetRange relies on
  // that order.
  FDadosResumo->SetIndexFieldNames(kIndiceResumo);
}

void TLeaseOverviewBase::SomarResumo() {
  const TCampos& c = *FCampos;
  // Null for a property without a type: those rows make a summary row of
  // their own rather than joining a type of code 0.
  const data::Variant tipo = c.CODIGOTPIMOVEL->Value();
  const double taxa = c.VLRTAXADMIN->AsFloat();
  data::TnClientDataSet& resumo = *FDadosResumo;
  // Restricts the view to this type's row, if it exists.
  resumo.SetRange({tipo}, {tipo});
  // A type that is already present gains one contract and its fee. For example, fees 100 and 50 on
  // type 2 give QUANTIDADE 2 and TX_ADM 150. A new type starts at 1 and its own fee.
  if (!resumo.IsEmpty()) {
    resumo.Edit();
    resumo.FieldByName("QUANTIDADE")->SetAsFloat(resumo.FieldByName("QUANTIDADE")->AsFloat() + 1);
    resumo.FieldByName("TX_ADM")->SetAsFloat(resumo.FieldByName("TX_ADM")->AsFloat() + taxa);
  } else {
    resumo.Append();
    resumo.FieldByName("COD_IMOVEL")->SetValue(tipo);
    // Only a to z: the summary's type names keep accented letters as typed.
    resumo.FieldByName("TIPO_IMOVEL")->SetAsString(rtl::UpperCase(c.DSTPIMOVEL->AsString()));
    resumo.FieldByName("QUANTIDADE")->SetAsFloat(1);
    resumo.FieldByName("TX_ADM")->SetAsFloat(taxa);
  }
  resumo.Post();
  // The range is dropped so later look-ups and the walk in ImprimirResumo see every type.
  resumo.CancelRange();
}

void TLeaseOverviewBase::ImprimirResumo() {
  // Section 11 opens the summary before the per-type rows.
  Report()->RepPrintSection(11);
  data::TnClientDataSet& resumo = *FDadosResumo;
  if (!rtl::SameText(resumo.GetIndexFieldNames(), kIndiceResumo)) resumo.SetIndexFieldNames(kIndiceResumo);
  double quantidade = 0;
  for (resumo.First(); !resumo.Eof(); resumo.Next()) {
    const double qtd = resumo.FieldByName("QUANTIDADE")->AsFloat();
    const double taxa = resumo.FieldByName("TX_ADM")->AsFloat();
    // The type's average fee, e.g. 150 over 2 gives 75. A count below 1 gives 0 instead of
    // dividing.
    const double media = qtd >= 1 ? taxa / qtd : 0;
    FValorTxAdm += taxa;
    quantidade += qtd;
    ImprimirResumoTipo(media);
  }
  // The float counts are summed and then cast, so the total is a whole number of contracts.
  ImprimirTotalResumo(int(quantidade));
}

void TLeaseOverviewBase::ImprimirResumoTipo(double media) {
  data::TnClientDataSet& resumo = *FDadosResumo;
  Definir("pTotTipoImovel", CodigoNome(resumo.FieldByName("COD_IMOVEL"), resumo.FieldByName("TIPO_IMOVEL")));
  // The count is right-justified in 10 characters.
  Definir("pTotQuantidade", rtl::Format("%10d", {int(resumo.FieldByName("QUANTIDADE")->AsFloat())}));
  Definir("pTotTxAdm", rtl::FormatFloat(kMascaraTotal, resumo.FieldByName("TX_ADM")->AsFloat()));
  Definir("pTotTxMed", rtl::FormatFloat(kMascaraTotal, media));
  // GravarMedia: the row keeps its average.
  resumo.Edit();
  resumo.FieldByName("TX_MED")->SetAsFloat(media);
  resumo.Post();
  Report()->RepPrintSection(12);
}

void TLeaseOverviewBase::ImprimirTotalResumo(int quantidade) {
  Definir("pTotalizadoTiImovel", rtl::Format("%-30s", {"Total"}));
  Definir("pTotalizadoQuantidade", FormatarTotalQuantidade(quantidade));
  Definir("pTotalizadoTxAdm", rtl::FormatFloat(kMascaraTotal, FValorTxAdm));
  // The total's average is over every counted row, not a mean of the types'.
  Definir("pTotalizadoTxMedia", rtl::FormatFloat(kMascaraTotal, FValorTxAdm / quantidade));
  Report()->RepPrintSection(13);
}

}  // namespace reports
