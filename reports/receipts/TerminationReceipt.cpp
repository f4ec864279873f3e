// Termination receipt: the tenant-side receipts stored for a range of accrual
// months, in the layout of a contract-termination receipt. Each receipt shows
// the office header, the tenant and co-tenants, the property and its owners,
// the tenant entries, the settlement's adjustments, the total and a signature
// block; it is printed in copies, two receipts to a page, and keeps a fixed
// height whatever the number of its lines.
#include <vector>

#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "domain/liquidacao.h"
#include "domain/masks.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"
#include "reports/receipt_copies.h"
#include "reports/settlement_lists.h"

namespace {

using data::TField;
using rtl::Currency;
using rtl::String;

// Which owners a receipt shows.
enum TnExibirProprietario : int { prNenhum = 0, prResponsavel = 1, prTodos = 2 };

// Lines of the owner, co-tenant and entry area together: the receipt keeps
// its height by filling what they leave with blank lines. Entry and
// adjustment lines share what the owner lines leave, and one overflow line
// at most replaces those that do not fit.
constexpr int kLinhasArea = 14;
constexpr int kBrancosEntreRecibos = 5;

const String kTenantSide = domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Inquilino);

struct TRecibo {
  TField* CODIGORECIBO = nullptr;
  TField* DTVENCIMENTO = nullptr;
  TField* RESCISAO = nullptr;
  TField* DTREFERENCIA = nullptr;
  TField* CODIGOESCRIT = nullptr;
  TField* NOMEEMPRESA = nullptr;
  TField* INSCRFEDERALEMPRESA = nullptr;
  TField* CIDADEEMPRESA = nullptr;
  TField* UFEMPRESA = nullptr;
  TField* TELEFONEEMPRESA = nullptr;
  TField* CODIGOPESSOAFIN = nullptr;
  TField* NOME = nullptr;
  TField* INSCFEDERAL = nullptr;
  TField* CODIGOIMOVEL = nullptr;
  TField* DSTPIMOVEL = nullptr;
  TField* DTPAGAMENTO = nullptr;
  TField* VLRDESCONTO = nullptr;
  TField* VLRBONIFICADO = nullptr;
  TField* VLRMULTA = nullptr;
  TField* VLRJUROS = nullptr;
  TField* OBSERVACAO = nullptr;
  TField* DTBAIXA = nullptr;
  TField* CODIGOCONTRATO = nullptr;
  TField* DTPROXREAJUST = nullptr;
  TField* VLRNOMINAL = nullptr;
  TField* PARCIAL = nullptr;
  RR_MAPPED_FIELDS(TRecibo, CODIGORECIBO, DTVENCIMENTO, RESCISAO, DTREFERENCIA, CODIGOESCRIT, NOMEEMPRESA,
                   INSCRFEDERALEMPRESA, CIDADEEMPRESA, UFEMPRESA, TELEFONEEMPRESA, CODIGOPESSOAFIN, NOME,
                   INSCFEDERAL, CODIGOIMOVEL, DSTPIMOVEL, DTPAGAMENTO, VLRDESCONTO, VLRBONIFICADO, VLRMULTA, VLRJUROS,
                   OBSERVACAO, DTBAIXA, CODIGOCONTRATO, DTPROXREAJUST, VLRNOMINAL, PARCIAL)
};

struct TInquilino {
  TField* CODIGOPESSOAFIN = nullptr;
  TField* NOME = nullptr;
  TField* INSCFEDERAL = nullptr;
  RR_MAPPED_FIELDS(TInquilino, CODIGOPESSOAFIN, NOME, INSCFEDERAL)
};

struct TEvento {
  TField* CODIGOEVENTO = nullptr;
  TField* DESCREVENTO = nullptr;
  TField* VALOREVENTO = nullptr;
  RR_MAPPED_FIELDS(TEvento, CODIGOEVENTO, DESCREVENTO, VALOREVENTO)
};

struct TEndereco {
  TField* ENDERLOGRADIMOVEL = nullptr;
  TField* ENDERNUMEROIMOVEL = nullptr;
  TField* CIDADEESTADOIMOVEL = nullptr;
  TField* COMPLEMENTOENDER = nullptr;
  TField* COMPLEMENTOIMOVEL = nullptr;
  RR_MAPPED_FIELDS(TEndereco, ENDERLOGRADIMOVEL, ENDERNUMEROIMOVEL, CIDADEESTADOIMOVEL, COMPLEMENTOENDER,
                   COMPLEMENTOIMOVEL)
};

struct TProprietario {
  TField* Proprietario = nullptr;
  TField* INSCFEDERAL = nullptr;
  RR_MAPPED_FIELDS(TProprietario, Proprietario, INSCFEDERAL)
};

data::TnClientDataSet& Tabela(data::TDataSetPtr& ds) { return static_cast<data::TnClientDataSet&>(*ds); }

class TTerminationReceipt : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.107.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(engine::TObject* Sender, engine::TnpqParamItem* AParam) override;
  void DepoisConfigurar(engine::TWinControl* AParent) override;

 private:
  // Loading.
  void CarregarParametros();
  void ValidarDados();
  void LerEscritorioEOrdem();
  void CarregarRecibos();
  void CarregarIndexRecibos();
  void CarregarEventos();
  void CarregarEnderecos();
  void CarregarProprietarios();
  void CarregarIndexEventos();
  String Ordenar() const;
  String SqlRecibos(bool coinquilinos) const;
  String EnderecoPessoa(int codigoPessoa);
  String EnderecoImovel(int codigoImovel);

  // Parameter form lookups.
  void DoFiltarCliente(engine::TObject* Sender, String& AFiltro);
  void DoFiltarRecibos(engine::TObject* Sender, String& AFiltro);

  // Printing.
  void CarregarDadosEscritorio();
  void ImprimirRecibo();
  void ImprimirCabecalhoRecibo();
  void ImprimirDadosRecibo();
  void ImprimirInquilinos();
  void ImprimirProprietarios();
  void ImprimirEventos();
  Currency ValorEvento(String& descricao);
  bool RecebidoParcialmente() const;
  void ImprimirLinhaAjuste(const String& rotulo, const TField* coluna, int sinal);
  void ImprimirEstouro();
  void ImprimirAssinatura();
  void InserirLinhaBranco() { RepPrintSection(16); }
  void InserirLinhaDivisoria() { RepPrintSection(14); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }
  void Visivel(const char* rotulo, bool visivel) {
    if (engine::TnpqLabel* l = Report()->LabelByName(rotulo)) l->SetVisible(visivel);
  }

  data::TDataSetPtr FCdsProprietario;
  data::TDataSetPtr curEnderecos;
  data::TDataSetPtr curRecibos;
  data::TDataSetPtr curEventos;
  data::TDataSetPtr curInquilinos;
  TRecibo* FRecibo = nullptr;         // rows of curRecibos
  TInquilino* FInquilino = nullptr;   // rows of curInquilinos
  TEvento* FEvento = nullptr;         // rows of curEventos

  int FCodigoEscrit = 0;
  String FCompetInicial, FCompetFinal;
  String FParInquilino, FParRecibo, FParImovel;
  String FExibirInquilino;
  bool FSomenteRecebidos = false;
  bool FDemObsDescBonif = false;
  int FOrdenar = 0;
  int FContador = 0;
  int FContadorInq = 0;
  int FCountProprietarioImpresso = 0;
  int FLimite = 0;  // the entry limit L of the current receipt
  Currency FTotalEventos;
  int FCountRecibo = 0;
  int FQtdCopia = 1;
  TnExibirProprietario FExibirProprietario = prNenhum;
  // Bonus event of the office and whether the receipt already showed it.
  int FEventoBonificacao = 0;
  bool FBonificacaoExibida = false;
};

// ------------------------------------------------------------ parameter form

void TTerminationReceipt::DepoisConfigurar(engine::TWinControl*) {
  EdRequiredField("pCompetInicial", true);
  EdRequiredField("pCompetFinal", true);
  if (auto* ed = dynamic_cast<engine::TnFraCtrlNDLink*>(EdFindFieldControl("pInquilino_")))
    ed->OnFiltrar.Set(this, &TTerminationReceipt::DoFiltarCliente);
  if (auto* ed = dynamic_cast<engine::TnFraCtrlNDLink*>(EdFindFieldControl("pRecibo_")))
    ed->OnFiltrar.Set(this, &TTerminationReceipt::DoFiltarRecibos);
}

void TTerminationReceipt::DoParamChange(engine::TObject* Sender, engine::TnpqParamItem* AParam) {
  TnrwBaseDll::DoParamChange(Sender, AParam);
  reports::AjustarCompetenciaRequerida(*this, {"pCompetInicial", "pCompetFinal"});
}

String TextoEditor(const engine::TnFraControle* editor) { return editor ? editor->GetAsString() : String(); }

// Tenants of the chosen properties' contracts only.
void TTerminationReceipt::DoFiltarCliente(engine::TObject*, String& AFiltro) {
  const String imoveis = TextoEditor(EdFindFieldControl("pImovel_"));
  if (rtl::Trim(imoveis).empty()) {
    AFiltro.clear();
    return;
  }
  data::TDataSetPtr FCurCodigoPessoas = data::ExecutarSQL(
      "SELECT DISTINCT T1.CODIGOPESSOAFIN from PessoaFinanceiro T1 JOIN CONTRATO T2 ON (T2.CODIGOPESSOAFIN = "
      "T1.CODIGOPESSOAFIN)  WHERE " +
      data::FilterInterval("T2.CODIGOIMOVEL", imoveis));
  reports::TLiberarSQL liberar(FCurCodigoPessoas);
  String filtro;
  for (FCurCodigoPessoas->First(); !FCurCodigoPessoas->Eof(); FCurCodigoPessoas->Next()) {
    const String condicao = "(T1.CODIGOPESSOAFIN = " + FCurCodigoPessoas->Fields(0)->AsString() + ")";
    filtro += filtro.empty() ? condicao : " or " + condicao;
  }
  AFiltro = filtro;
}

// Receipts of the chosen tenants' and properties' contracts only.
void TTerminationReceipt::DoFiltarRecibos(engine::TObject*, String& AFiltro) {
  const String inquilinos = rtl::Trim(TextoEditor(EdFindFieldControl("pInquilino_")));
  const String imoveis = rtl::Trim(TextoEditor(EdFindFieldControl("pImovel_")));
  const String condInquilino = inquilinos.empty() ? String() : data::FilterInterval("CODIGOPESSOAFIN", inquilinos);
  const String condImovel = imoveis.empty() ? String() : data::FilterInterval("CODIGOIMOVEL", imoveis);
  String interna = condInquilino;
  if (!condInquilino.empty() && !condImovel.empty()) interna += " AND ";
  interna += condImovel;
  if (interna.empty()) return;
  interna = " WHERE " + interna;
  if (engine::nDMConexao::Configuracao() == 1) {
    AFiltro = condImovel + (condImovel.empty() ? "" : " AND ") +
              "CODIGOCONTRATO IN (SELECT CODIGOCONTRATO FROM CONTRATO C " + interna + ") ";
    return;
  }
  data::TDataSetPtr contratos = data::ExecutarSQL("SELECT CODIGOCONTRATO FROM CONTRATO C " + interna, nullptr, false);
  reports::TLiberarSQL liberar(contratos);
  for (; !contratos->Eof(); contratos->Next())
    data::Add(AFiltro, "CODIGOCONTRATO = " + data::ValorParaFiltro(contratos->Fields(0)->Value()), " or ");
}

// ------------------------------------------------------------ loading

// Every parameter of the form is checked here or in LerEscritorioEOrdem,
// before any statement runs; the accrual months may be blank.
void TTerminationReceipt::CarregarParametros() {
  reports::ParametroOpcao(*this, "pDataCompRequirida", {0, 1}, 1);
  reports::ParametroData(*this, "pCompetInicial", rtl::TDateTime());
  reports::ParametroData(*this, "pCompetFinal", rtl::TDateTime());
  FCompetInicial = rtl::Trim(RepParam("pCompetInicial"));
  FCompetFinal = rtl::Trim(RepParam("pCompetFinal"));
  FParInquilino = reports::ParametroSelecao(*this, "pInquilino_");
  FParRecibo = reports::ParametroSelecao(*this, "pRecibo_");
  FParImovel = reports::ParametroSelecao(*this, "pImovel_");
  reports::ParametroSelecao(*this, "pCodTitulos");
  FExibirProprietario = static_cast<TnExibirProprietario>(
      reports::ParametroOpcao(*this, "pExibirProprietario", {prNenhum, prResponsavel, prTodos}, prNenhum));
  FQtdCopia = reports::ParametroInteiro(*this, "pQntCopia", 1);
  reports::ParametroOpcao(*this, "pExibirInquilino", {0, 1}, 0);
  FExibirInquilino = rtl::Trim(RepParam("pExibirInquilino"));
  FSomenteRecebidos = reports::ParametroSimNao(*this, "pImprimirSomenteReceb");
  FDemObsDescBonif = reports::ParametroSimNao(*this, "pDemObsDescBonif");
}

// Read once the accrual range passed its check, before any statement runs.
void TTerminationReceipt::LerEscritorioEOrdem() {
  // The office reaches every statement as a bound whole number.
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {0, 1, 2},
                                     "Informe a ordenação: 0 (código do inquilino), 1 (nome do inquilino) ou 2 "
                                     "(imóvel).");
}

void TTerminationReceipt::ValidarDados() { reports::ValidarCompetencia(*this, FCompetInicial, FCompetFinal); }

String TTerminationReceipt::Ordenar() const {
  switch (FOrdenar) {
    case 0:
      return "T8.CODIGOPESSOAFIN, T8.NOME, T6.CODIGOIMOVEL ";
    case 1:
      return "T8.NOME, T8.CODIGOPESSOAFIN, T6.CODIGOIMOVEL ";
    default:
      return "T6.CODIGOIMOVEL, T8.NOME, T8.CODIGOPESSOAFIN  ";
  }
}

// Statement of the receipts, or of the co-tenants of their contracts: the
// same joins, conditions and order. The engine starts from the office's
// receipts whatever its index statistics say: every other table is a left
// join on its whole key, and the rows a join must find are required in the
// WHERE clause.
String TTerminationReceipt::SqlRecibos(bool coinquilinos) const {
  String sql;
  if (coinquilinos) {
    sql = "SELECT DISTINCT T2.CODIGOESCRIT, T6.CODIGOIMOVEL, T7.CODIGOCONTRATO, T8.CODIGOPESSOAFIN, T8.NOME, "
          "T8.INSCFEDERAL FROM RECIBO T1 ";
  } else {
    sql = "SELECT DISTINCT T1.CODIGORECIBO, T1.DTVENCIMENTO, T1.RESCISAO, T1.DTREFERENCIA, T2.CODIGOESCRIT, "
          "T3.NOME AS NOMEEMPRESA, T3.INSCFEDERAL AS INSCRFEDERALEMPRESA, T4.NRENDERECO AS ENDERNUMEROEMPRESA, "
          "T4.CODIGOENDERECO AS CODENDEMPRESA, VE.NOMEMUNICIPIO AS CIDADEEMPRESA, VE.SIGLAESTADO AS UFEMPRESA, "
          "T2.CRECI AS CRECIEMPRESA, PC.TELEFONE AS TELEFONEEMPRESA, T8.CODIGOPESSOAFIN, "
          "T8.NOME, T8.INSCFEDERAL, T6.NRENDERECO AS ENDERNUMEROIMOVEL, T6.CODIGOENDERECO AS CODENDIMOVEL, "
          "T12.NOMEEMPRE, T6.CODIGOIMOVEL, T13.TIPOIMOVEL, T13.DSTPIMOVEL, TTB.DTPAGAMENTO, TTB.VLRDESCONTO, "
          "TTB.VLRBONIFICADO, TTB.VLRMULTA, TTB.VLRJUROS, TTB.OBSERVACAO, T7.DTBAIXA, T7.CODIGOCONTRATO, "
          // The settlement's key keeps two equal payments two receipts.
          // A settlement stored without its nominal amount settled the rest
          // of its title: a second part is still a part. Whether it is a
          // part is read from the receipt's titles, never from its rent.
          "CL.DTPROXREAJUST, " + domain::SqlNominalBaixa("TTB") + " AS VLRNOMINAL, " +
          domain::SqlBaixaParcial("TTB", "RTT") + " AS PARCIAL, "
          "TTB.CODIGOTITULO AS TITULOPAGO, TTB.CODIGOTITULOBAIXA "
          "FROM RECIBO T1" +
          reports::SqlJoinVersaoRecibo("CL", "T1") + " ";
  }
  sql += "LEFT JOIN ESCRITORIO T2 ON T1.CODIGOESCRIT = T2.CODIGOESCRIT "
         "LEFT JOIN PessoaFinanceiro T3 ON T2.CODIGOESCRIT = T3.CODIGOPESSOAFIN "
         // One address of the office (the default one first): an office
         // with several must not print each receipt once per address.
         "LEFT JOIN PESSOAENDERECO T4 ON T3.CODIGOPESSOAFIN = T4.CODIGOPESSOAFIN AND " +
         reports::SqlEnderecoPadrao("T4", "T3.CODIGOPESSOAFIN") +
         " LEFT JOIN VENDERECO VE ON VE.CODIGOENDERECO = T4.CODIGOENDERECO "
         "LEFT JOIN IMOVEL T6 ON T6.CODIGOESCRIT = T1.CODIGOESCRIT AND T6.CODIGOIMOVEL = T1.CODIGOIMOVEL ";
  String exigidos = "T2.CODIGOESCRIT IS NOT NULL AND T3.CODIGOPESSOAFIN IS NOT NULL AND T6.CODIGOIMOVEL IS NOT NULL "
                    "AND T8.CODIGOPESSOAFIN IS NOT NULL AND RE.SEQ IS NOT NULL";
  if (coinquilinos) {
    // CT, the contract itself, is what the tenant selection applies to: the
    // co-tenants of a selected tenant's contract all stay.
    sql += "LEFT JOIN CONTRATO CT ON CT.CODIGOESCRIT = T1.CODIGOESCRIT AND CT.CODIGOCONTRATO = T1.CODIGOCONTRATO "
           "AND CT.CODIGOIMOVEL = T6.CODIGOIMOVEL "
           "LEFT JOIN CONTRATOPESSOAINQUILINO T7 ON T7.CODIGOESCRIT = CT.CODIGOESCRIT "
           "AND T7.CODIGOCONTRATO = CT.CODIGOCONTRATO ";
    exigidos += " AND CT.CODIGOCONTRATO IS NOT NULL AND T7.CODIGOPESSOAFIN IS NOT NULL";
  } else {
    sql += "LEFT JOIN CONTRATO T7 ON T7.CODIGOESCRIT = T1.CODIGOESCRIT AND T1.CODIGOCONTRATO = T7.CODIGOCONTRATO "
           "AND T6.CODIGOIMOVEL = T7.CODIGOIMOVEL ";
    exigidos += " AND T7.CODIGOCONTRATO IS NOT NULL";
  }
  sql += "LEFT JOIN PessoaFinanceiro T8 ON T7.CODIGOPESSOAFIN = T8.CODIGOPESSOAFIN "
         "LEFT JOIN " +
         reports::SqlTelefoneEscritorio() +
         " ON PC.CODIGOPESSOAFIN = T2.CODIGOESCRIT "
         "LEFT JOIN EMPREENDIMENTO T12 ON T12.CODIGOESCRIT = T6.CODIGOESCRIT "
         "AND T12.CODIGOEMPREEND = T6.CODIGOEMPREEND "
         "LEFT JOIN TPIMOVEL T13 ON T6.CODIGOTPIMOVEL = T13.CODIGOTPIMOVEL "
         "LEFT JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = T1.CODIGOESCRIT AND RE.CODIGORECIBO = T1.CODIGORECIBO "
         "AND RE.TIPOPESSOA = " +
         kTenantSide +
         " LEFT JOIN RECIBOTITULOS RTT ON RTT.CODIGOESCRIT = T1.CODIGOESCRIT AND RTT.CODIGORECIBO = T1.CODIGORECIBO "
         "AND RTT.TIPOPESSOA = " +
         kTenantSide +
         " AND RTT.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN AND " +
         // A cancelled title is no receipt: neither an unpaid copy beside the
         // title that replaced it nor a payment of its own.
         reports::SqlTituloReferidoNaoCancelado("RTT") +
         " LEFT JOIN TITULOSBAIXA TTB ON TTB.CODIGOESCRIT = RTT.CODIGOESCRIT AND TTB.CODIGOTITULO = RTT.CODIGOTITULO ";

  std::vector<String> condicoes;
  if (!FCompetInicial.empty())
    condicoes.push_back("T1.DTREFERENCIA >= " + data::ValorParaSQL(FCompetInicial, data::TFieldType::ftDate));
  if (!FCompetFinal.empty())
    condicoes.push_back("T1.DTREFERENCIA <= " + data::ValorParaSQL(FCompetFinal, data::TFieldType::ftDate));
  if (!FParRecibo.empty()) condicoes.push_back(data::FilterInterval("T1.CODIGORECIBO", FParRecibo));
  if (!FSomenteRecebidos && !rtl::Trim(RepParam("pCodTitulos")).empty())
    condicoes.push_back(data::FilterInterval("TTB.CODIGOTITULO", Report()->GetParams()->GetValues("pCodTitulos")));
  condicoes.push_back("T1.CODIGOESCRIT = :CODIGOESCRIT");
  condicoes.push_back(exigidos + reports::CondicaoBaixa(FSomenteRecebidos));
  String where;
  for (const String& c : condicoes) where += (where.empty() ? " WHERE " : " AND ") + c;
  return sql + where + reports::FiltroSelecao(coinquilinos ? "CT.CODIGOPESSOAFIN" : "T8.CODIGOPESSOAFIN", FParInquilino) +
         reports::FiltroSelecao("T6.CODIGOIMOVEL", FParImovel) + " ORDER BY " + Ordenar() +
         // A tenant's receipts of one property by month, a receipt's
         // settlements by date; equal keys would keep whatever order the
         // engine's sort leaves them in.
         (coinquilinos ? " ASC"
                       : " ASC, T1.DTREFERENCIA, T1.CODIGORECIBO, TTB.DTPAGAMENTO, TTB.CODIGOTITULO, "
                         "TTB.CODIGOTITULOBAIXA");
}

void TTerminationReceipt::CarregarRecibos() {
  LerEscritorioEOrdem();
  data::DestruirSQL(curRecibos);
  data::DestruirSQL(curInquilinos);
  curRecibos = data::ExecutarSQL(SqlRecibos(false), {FCodigoEscrit});
  if (FExibirInquilino == "1")
    curInquilinos = data::ExecutarSQL(SqlRecibos(true), {FCodigoEscrit});
}

void TTerminationReceipt::CarregarIndexRecibos() {
  FRecibo = reports::PegarMapper<TRecibo>(curRecibos.get());
  if (curInquilinos) FInquilino = reports::PegarMapper<TInquilino>(curInquilinos.get());
}

// The tenant entries of the receipts read: those of the office's receipts
// that the accrual bounds and the receipt, tenant and property selections
// keep; each receipt row finds its own by key. (A list of the codes read
// would make the database prepare long IN lists.) The engine starts from
// the receipts: the entry and event tables are left joins, the entries
// required in the WHERE clause; an entry whose event left the catalogue
// still counts, with an empty description.
void TTerminationReceipt::CarregarEventos() {
  String sql =
      "SELECT T2.CODIGOEVENTO, T2.CODIGOESCRIT, T2.CODIGORECIBO, T2.CODIGOPESSOAFIN, T1.CODIGOIMOVEL, "
      "COALESCE(T3.DSEVENTO,'')||' '||COALESCE(T2.OBSERVACAO,'') AS DESCREVENTO, "
      "(T2.VLRLANC * T2.OPERACAO) AS VALOREVENTO "
      "FROM RECIBO T1 "
      "LEFT JOIN RECIBOEVENTO T2 ON T2.CODIGOESCRIT = T1.CODIGOESCRIT AND T2.CODIGORECIBO = T1.CODIGORECIBO "
      "LEFT JOIN EVENTO T3 ON T3.CODIGOEVENTO = T2.CODIGOEVENTO "
      "WHERE T1.CODIGOESCRIT = :CODIGOESCRIT AND T2.TIPOPESSOA = " +
      kTenantSide + reports::FiltroData("T1.DTREFERENCIA", ">=", FCompetInicial) +
      reports::FiltroData("T1.DTREFERENCIA", "<=", FCompetFinal) +
      reports::FiltroSelecao("T2.CODIGOPESSOAFIN", FParInquilino) +
      reports::FiltroSelecao("T1.CODIGOIMOVEL", FParImovel) + reports::FiltroSelecao("T1.CODIGORECIBO", FParRecibo) +
      // Within a receipt the entries keep the order they were posted in.
      " ORDER BY T2.CODIGOESCRIT, T2.CODIGORECIBO, T2.CODIGOPESSOAFIN, T2.SEQ";
  data::DestruirSQL(curEventos);
  curEventos = data::ExecutarSQL(sql, {FCodigoEscrit});
}

// The receipts (RE) with their property (IM), contract (CO) and tenant (PE),
// for the address and owner statements: left joins, so that the engine
// starts from the office's receipts, made required by kContratoExigido in
// the WHERE clause.
String SqlRecibosContratos() {
  return "FROM RECIBO RE "
         "LEFT JOIN IMOVEL IM ON IM.CODIGOESCRIT = RE.CODIGOESCRIT AND IM.CODIGOIMOVEL = RE.CODIGOIMOVEL "
         "LEFT JOIN CONTRATO CO ON CO.CODIGOESCRIT = RE.CODIGOESCRIT AND CO.CODIGOCONTRATO = RE.CODIGOCONTRATO "
         "AND IM.CODIGOIMOVEL = CO.CODIGOIMOVEL "
         "LEFT JOIN PessoaFinanceiro PE ON CO.CODIGOPESSOAFIN = PE.CODIGOPESSOAFIN ";
}
const char* const kContratoExigido =
    "IM.CODIGOIMOVEL IS NOT NULL AND CO.CODIGOCONTRATO IS NOT NULL AND PE.CODIGOPESSOAFIN IS NOT NULL";

void TTerminationReceipt::CarregarEnderecos() {
  const String sql =
      "SELECT IM.CODIGOIMOVEL, PE.CODIGOPESSOAFIN, EN.ENDERECO1 AS ENDERLOGRADIMOVEL, "
      "IM.NRENDERECO AS ENDERNUMEROIMOVEL, EN.ENDERECO2 AS CIDADEESTADOIMOVEL, EN.COMPLEMENTO AS COMPLEMENTOENDER, "
      "IM.COMPLEMENTO AS COMPLEMENTOIMOVEL " +
      SqlRecibosContratos() +
      "LEFT JOIN VENDERECO EN ON IM.CODIGOENDERECO = EN.CODIGOENDERECO "
      "WHERE RE.CODIGOESCRIT = :pCodigoEscrit AND " +
      kContratoExigido + " AND EN.CODIGOENDERECO IS NOT NULL" +
      reports::FiltroData("RE.DTREFERENCIA", ">=", FCompetInicial) +
      reports::FiltroData("RE.DTREFERENCIA", "<=", FCompetFinal) +
      reports::FiltroSelecao("RE.CODIGORECIBO", FParRecibo) +
      reports::FiltroSelecao("PE.CODIGOPESSOAFIN", FParInquilino) +
      reports::FiltroSelecao("IM.CODIGOIMOVEL", FParImovel) + " ORDER BY IM.CODIGOIMOVEL ASC";
  data::DestruirSQL(curEnderecos);
  curEnderecos = data::ExecutarSQL(sql, {FCodigoEscrit});
  Tabela(curEnderecos).SetIndexFieldNames("CODIGOIMOVEL");
}

// The owners of each property in each accrual month of the receipts read:
// a receipt shows the owners of its own month (a link that lasted into
// it), not those of the day the receipts are printed. The responsible
// owner option shows one line, the property's one owner of that month
// (reports::SqlProprietarioUnico), as the other documents of the receipt
// name him: before a sale both links are current, and both responsible.
void TTerminationReceipt::CarregarProprietarios() {
  const reports::TDataVinculo mes = reports::TDataVinculo::Coluna("RE.DTREFERENCIA");
  const String vinculo = FExibirProprietario == prResponsavel ? reports::SqlProprietarioUnico("IP", "RE", mes)
                                                              : reports::SqlVinculoAtual("IP", mes);
  const String sql =
      "SELECT DISTINCT IM.CODIGOIMOVEL, RE.DTREFERENCIA, IP.CODIGOPESSOAFIN, PF.NOME AS Proprietario, "
      "PF.INSCFEDERAL "
      + SqlRecibosContratos() +
      "LEFT JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = RE.CODIGOESCRIT AND IP.CODIGOIMOVEL = RE.CODIGOIMOVEL "
      "AND " + vinculo + " AND IP.TIPOVINCULO = 1 "
      "LEFT JOIN PESSOAFINANCEIRO PF ON PF.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
      "WHERE RE.CODIGOESCRIT = :pCodigoEscrit AND " +
      kContratoExigido + " AND IP.CODIGOPESSOAFIN IS NOT NULL AND PF.CODIGOPESSOAFIN IS NOT NULL " +
      reports::FiltroSelecao("PE.CODIGOPESSOAFIN", FParInquilino) +
      reports::FiltroSelecao("IM.CODIGOIMOVEL", FParImovel) + reports::FiltroSelecao("RE.CODIGORECIBO", FParRecibo) +
      reports::FiltroData("RE.DTREFERENCIA", ">=", FCompetInicial) +
      reports::FiltroData("RE.DTREFERENCIA", "<=", FCompetFinal) + " order by IM.CODIGOIMOVEL, RE.DTREFERENCIA";
  data::DestruirSQL(FCdsProprietario);
  FCdsProprietario = data::ExecutarSQL(sql, {FCodigoEscrit});
  Tabela(FCdsProprietario).SetIndexFieldNames("CODIGOIMOVEL;DTREFERENCIA");
}

void TTerminationReceipt::CarregarIndexEventos() { FEvento = reports::PegarMapper<TEvento>(curEventos.get()); }

String TTerminationReceipt::EnderecoPessoa(int codigoPessoa) {
  data::TDataSetPtr ds = data::ExecutarSQL(
      "SELECT COALESCE(E.ENDERECO1, '')||', '|| COALESCE(PE.NRENDERECO, '')||' '|| COALESCE(E.COMPLEMENTO, '')||' "
      "'||COALESCE(PE.COMPLEMENTO,'')||' - '|| COALESCE(E.ENDERECO2, '') ENDERECO FROM PESSOAENDERECO PE LEFT JOIN "
      "VENDERECO E ON E.CODIGOENDERECO = PE.CODIGOENDERECO WHERE PE.CODIGOPESSOAFIN = :pCodigoPessoaFin "
      // The same address the receipts' statement picks for the office.
      "ORDER BY PE.PADRAO DESC, PE.CODIGOENDERECO",
      {codigoPessoa});
  reports::TLiberarSQL liberar(ds);
  return ds->IsEmpty() ? String() : reports::ValidarTextoEndereco(ds->Fields(0)->AsString());
}

String TTerminationReceipt::EnderecoImovel(int codigoImovel) {
  data::TnClientDataSet& enderecos = Tabela(curEnderecos);
  String texto;
  if (enderecos.FindKey({codigoImovel})) {
    const TEndereco* e = reports::PegarMapper<TEndereco>(enderecos);
    texto = e->ENDERLOGRADIMOVEL->AsString() + ", " + e->ENDERNUMEROIMOVEL->AsString() + " " +
            e->COMPLEMENTOENDER->AsString() + " " + e->COMPLEMENTOIMOVEL->AsString() + " - " +
            e->CIDADEESTADOIMOVEL->AsString();
  }
  return reports::ValidarTextoEndereco(texto);
}

// ------------------------------------------------------------ printing

void TTerminationReceipt::ImprimirInterno() {
  reports::TLiberarSQL l1(curRecibos), l2(curInquilinos), l3(curEventos), l4(curEnderecos), l5(FCdsProprietario);
  CarregarParametros();
  ValidarDados();
  CarregarRecibos();
  CarregarIndexRecibos();
  CarregarEventos();
  CarregarEnderecos();
  CarregarProprietarios();
  CarregarIndexEventos();
  if (curRecibos->IsEmpty() || curEventos->IsEmpty()) return;

  const int total = curRecibos->RecordCount();
  curRecibos->First();
  CarregarDadosEscritorio();
  FCountRecibo = 0;
  int posicao = 0;
  for (curRecibos->First(); !curRecibos->Eof(); curRecibos->Next()) {
    for (int copia = 1; copia <= FQtdCopia; ++copia) {
      ImprimirRecibo();
      // An odd copy that was the upper receipt of its page leaves room for
      // the next one below it; otherwise the page is done.
      if (copia % 2 == 1 && FCountRecibo % 2 == 1) {
        for (int i = 0; i < kBrancosEntreRecibos; ++i) InserirLinhaBranco();
      } else {
        Report()->RepEndOfPage(true);
      }
    }
    Report()->CSLShowProgress(++posicao, total);
  }
}

// Every receipt of the run is of the office of the first: its header and
// its bonus event are read once.
void TTerminationReceipt::CarregarDadosEscritorio() {
  FEventoBonificacao = data::VarToIntDef(
      data::nDMSQLDataSet::PegarValorCampo(
          "EMPRESACONFIGURACAO", "CODIGOEVENTOBONIF",
          "CODIGOESCRIT = " + data::ValorParaSQL(FRecibo->CODIGOESCRIT->Value(), data::TFieldType::ftInteger)),
      0);
  reports::CarregarLogoEscritorio(*this, FRecibo->CODIGOESCRIT->AsInteger());
  SetValues("pEmpresaNome", FRecibo->NOMEEMPRESA->AsString());
  SetValues("pEmpresaInscricaoEstadual", FRecibo->INSCRFEDERALEMPRESA->AsString());
  SetValues("pEmpresaEndereco", EnderecoPessoa(FRecibo->CODIGOESCRIT->AsInteger()));
  SetValues("pEmpresaTelefone", domain::SetMascaraTelefone(1, FRecibo->TELEFONEEMPRESA->AsString()));
}

void TTerminationReceipt::ImprimirRecibo() {
  ImprimirCabecalhoRecibo();
  ImprimirDadosRecibo();
  ImprimirEventos();
  ImprimirAssinatura();
  RepPrintSection(15);
  ++FCountRecibo;
}

void TTerminationReceipt::ImprimirCabecalhoRecibo() {
  RepPrintSection(17);
  InserirLinhaDivisoria();
}

void TTerminationReceipt::ImprimirDadosRecibo() {
  const int imovel = FRecibo->CODIGOIMOVEL->AsInteger();
  SetValues("pImovel", rtl::FormatFloat("000000", imovel) + " - " + EnderecoImovel(imovel));
  SetValues("pVencimento", FRecibo->DTVENCIMENTO->AsString());
  const bool rescisao = FRecibo->RESCISAO->AsInteger() == 1;
  Report()->RepObjCaption("Etiqueta3", rescisao ? "Data Rescisão:" : "");
  SetValues("pDataRescisao", rescisao ? FRecibo->DTBAIXA->AsString() : String());
  SetValues("pDescImovel", FRecibo->DSTPIMOVEL->AsString());
  SetValues("pCodigoRecibo", FRecibo->CODIGORECIBO->AsString());
  ImprimirInquilinos();
  RepPrintSection(9);
  ImprimirProprietarios();
  RepPrintSection(19);
}

void TTerminationReceipt::ImprimirInquilinos() {
  FContadorInq = 0;
  SetValues("pLblInquilino", reports::RotuloInquilino(FExibirInquilino));
  SetValues("pInquilino",
            rtl::FormatFloat("000000", FRecibo->CODIGOPESSOAFIN->AsInteger()) + " - " + FRecibo->NOME->AsString());
  SetValues("pInquilinoCpf", FRecibo->INSCFEDERAL->AsString());
  SetValues("pLblCompetencia", "Competência:");
  SetValues("pCompetencia", reports::MesAno(FRecibo->DTREFERENCIA));
  RepPrintSection(8);
  if (FExibirInquilino != "1") return;

  SetValues("pLblInquilino", "");
  SetValues("pLblCompetencia", "");
  SetValues("pCompetencia", "");
  FContadorInq = reports::ImprimirCoinquilinos(
      *this, Tabela(curInquilinos), FRecibo->CODIGOESCRIT->Value(), FRecibo->CODIGOCONTRATO->Value(),
      {FInquilino->CODIGOPESSOAFIN, FInquilino->NOME, FInquilino->INSCFEDERAL}, "pInquilino", "pInquilinoCpf", 8);
}

void TTerminationReceipt::ImprimirProprietarios() {
  FCountProprietarioImpresso = 0;
  SetValues("pNomeProprietario", "");
  SetValues("pProprietarioCpf", "");
  const bool temReajuste = FRecibo->DTPROXREAJUST->AsDateTime().value > 0;
  const String reajuste = temReajuste ? FRecibo->DTPROXREAJUST->AsString() : String();
  SetValues("pProximoReajuste", reajuste);
  Visivel("etqInscricaoProprietario", FExibirProprietario != prNenhum);
  Visivel("etqProxReajuste", true);

  if (FExibirProprietario == prNenhum) {
    SetValues("pNomeColunaProprietario", "");
    if (temReajuste) RepPrintSection(20);
    FCountProprietarioImpresso = 1;
    return;
  }
  data::TnClientDataSet& proprietarios = Tabela(FCdsProprietario);
  const TProprietario* p = reports::PegarMapper<TProprietario>(proprietarios);
  const std::vector<rtl::Variant> chave = {FRecibo->CODIGOIMOVEL->Value(), FRecibo->DTREFERENCIA->Value()};
  proprietarios.SetRange(chave, chave);
  for (proprietarios.First(); !proprietarios.Eof(); proprietarios.Next()) {
    SetValues("pNomeProprietario", p->Proprietario->AsString());
    SetValues("pProprietarioCpf", p->INSCFEDERAL->AsString());
    if (FCountProprietarioImpresso == 0) {
      Visivel("etqProxReajuste", true);
      SetValues("pNomeColunaProprietario",
                FExibirProprietario == prResponsavel ? "Proprietário:" : "Proprietário(s):");
    } else {
      Visivel("etqProxReajuste", false);
      SetValues("pNomeColunaProprietario", "");
      SetValues("pProximoReajuste", "");
    }
    RepPrintSection(20);
    ++FCountProprietarioImpresso;
  }
}

void TTerminationReceipt::ImprimirEventos() {
  FBonificacaoExibida = false;
  FLimite = kLinhasArea - FCountProprietarioImpresso;
  const int L = FLimite;
  FTotalEventos = Currency();
  data::TnClientDataSet& eventos = Tabela(curEventos);
  eventos.SetIndexFieldNames("CodigoEscrit;CodigoRecibo;CodigoImovel;CODIGOPESSOAFIN");
  const std::vector<rtl::Variant> chave = {FCodigoEscrit, FRecibo->CODIGORECIBO->Value(),
                                           FRecibo->CODIGOIMOVEL->Value(), FRecibo->CODIGOPESSOAFIN->Value()};
  eventos.SetRange(chave, chave);
  FContador = FContadorInq + 1;
  const bool parcial = RecebidoParcialmente();

  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    String descricao;
    const Currency valor = ValorEvento(descricao);
    if (FContador < L) {
      if (valor != Currency()) {
        SetValues("pEvento", descricao);
        const String sinal = FEvento->VALOREVENTO->AsCurrency() > Currency() && !parcial ? "+" : " ";
        SetValues("pValorEvento", sinal + rtl::FormatCurr("##,###,##0.00", valor));
        RepPrintSection(10);
        ++FContador;
      }
    } else if (FContador == L) {
      ImprimirEstouro();
    }
    if (!parcial) FTotalEventos += valor;
  }

  if (parcial) {
    ImprimirLinhaAjuste("Valor Recebido Parcialmente", FRecibo->VLRNOMINAL, +1);
    FTotalEventos = FRecibo->VLRNOMINAL->AsCurrency();
  }
  ImprimirLinhaAjuste("Desconto", FRecibo->VLRDESCONTO, -1);
  ImprimirLinhaAjuste("Multa", FRecibo->VLRMULTA, +1);
  ImprimirLinhaAjuste("Juros", FRecibo->VLRJUROS, +1);

  for (int i = FContador; i <= L; ++i) InserirLinhaBranco();

  if (FDemObsDescBonif) reports::ImprimirObservacao(*this, "pObservacao", FRecibo->OBSERVACAO->AsString(), 18);
  SetValues("pTotalEventos", rtl::FormatCurr("##,###,##0.00", FTotalEventos));
  RepPrintSection(11);
  InserirLinhaDivisoria();
}

// A settled receipt shows the bonus granted at settlement once, in place of
// its stored bonus entries.
Currency TTerminationReceipt::ValorEvento(String& descricao) {
  descricao = FEvento->DESCREVENTO->AsString();
  if (FEvento->CODIGOEVENTO->AsInteger() != FEventoBonificacao || FRecibo->DTPAGAMENTO->IsNull())
    return FEvento->VALOREVENTO->AsCurrency();
  if (FBonificacaoExibida) return Currency();
  FBonificacaoExibida = true;
  descricao = "Bonificação";
  return -FRecibo->VLRBONIFICADO->AsCurrency();
}

// A settlement that did not settle all the tenant's titles of the receipt
// at once shows what it paid, not the receipt's entries
// (domain::SqlBaixaParcial); an unsettled receipt is no part.
bool TTerminationReceipt::RecebidoParcialmente() const { return FRecibo->PARCIAL->AsInteger() == 1; }

// A line of the settlement's own amounts, shown with the sign it takes in
// the total: a reversal's negative amounts print and count as they are, so
// the lines add up to the total and a payment and its reversal net to
// nothing. A zero amount prints and counts nothing.
void TTerminationReceipt::ImprimirLinhaAjuste(const String& rotulo, const TField* coluna, int sinal) {
  const Currency valor = coluna->AsCurrency() * sinal;
  if (valor == Currency()) return;
  if (FContador < FLimite) {
    SetValues("pEvento", rotulo);
    SetValues("pValorEvento",
              (valor < Currency() ? "-" : "+") + rtl::FormatCurr("#,##0.00", valor < Currency() ? -valor : valor));
    RepPrintSection(10);
    ++FContador;
  } else if (FContador == FLimite) {
    ImprimirEstouro();
  }
  FTotalEventos += valor;
}

// The one line that stands for the entry and adjustment lines that no
// longer fit the receipt.
void TTerminationReceipt::ImprimirEstouro() {
  SetValues("pEvento", "Mais de " + rtl::IntToStr(FLimite - 1) + " eventos nesse imóvel.");
  SetValues("pValorEvento", reports::kValorEstouroEventos);
  RepPrintSection(10);
  ++FContador;
}

void TTerminationReceipt::ImprimirAssinatura() {
  SetValues("pDataRecebimento", reports::DataOuBranco(FRecibo->DTPAGAMENTO->AsDateTime()));
  SetValues("pCidadeImobiliaria", FRecibo->CIDADEEMPRESA->AsString());
  SetValues("pUFImobiliaria", FRecibo->UFEMPRESA->AsString());
  SetValues("pAssinatura", FRecibo->NOMEEMPRESA->AsString());
  RepPrintSection(13);
}

}  // namespace

RR_REGISTER_REPORT(TTerminationReceipt)
