// Payout voucher: the owner-side receipts of stored monthly receipts, one per
// receipt and owner, with the office header, owner and bank account, property,
// tenants, the owner's entries on the receipt, the settlement's adjustments
// and totals, in copies. An owner with guaranteed rent on several receipts of
// one month also gets a summary receipt of them ("Vários Imóveis").
#include <optional>

#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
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
using rtl::TDateTime;

// Lines of the entry block: entries, adjustments and co-tenant lines share
// them; the block is filled to its height with blank lines.
constexpr int kLinhasEventos = 10;
// An entry list of two or more codes (", 000123" is 8 characters).
constexpr int kTamanhoUmCodigo = 8;
constexpr int kBrancosAposRecibo = 4;

const String kOwnerSide = domain::THelperEnumStr::TTipoGrupoPessoa(domain::TTipoGrupoPessoa::Proprietario);

struct TLinha {
  TField* CODIGOESCRIT = nullptr;
  TField* CODIGORECIBO = nullptr;
  TField* CODIGOIMOVEL = nullptr;
  TField* CODIGOCONTRATO = nullptr;
  TField* DTREFERENCIA = nullptr;
  TField* DSTPIMOVEL = nullptr;
  TField* ENDERECO1 = nullptr;
  TField* NRENDERECO = nullptr;
  TField* ENDERECO2 = nullptr;
  TField* COMPLEMENTOEND = nullptr;
  TField* COMPLEMENTO = nullptr;
  TField* CODIGOPROP = nullptr;
  TField* NOMEPROP = nullptr;
  TField* CODIGOINQ = nullptr;
  TField* NOMEINQ = nullptr;
  TField* INSCFEDERAL = nullptr;
  TField* NOMEEMPRE = nullptr;
  TField* DTPROXREAJUST = nullptr;
  TField* ALUGARANTIDO = nullptr;
  TField* VLRDESCONTO = nullptr;
  TField* VLRBONIFICADO = nullptr;
  TField* VLRMULTA = nullptr;
  TField* VLRJUROS = nullptr;
  TField* DTPAGAMENTO = nullptr;
  TField* OBSERVACAO = nullptr;
  TField* PROPINSCFEDERAL = nullptr;
  TField* NRCONTABANC = nullptr;
  TField* DGCONTABANC = nullptr;
  TField* DGAGENCIA = nullptr;
  TField* NRAGENCIA = nullptr;
  TField* NOMEBANCO = nullptr;
  TField* DTREPASSE = nullptr;
  RR_MAPPED_FIELDS(TLinha, CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA, DSTPIMOVEL,
                   ENDERECO1, NRENDERECO, ENDERECO2, COMPLEMENTOEND, COMPLEMENTO, CODIGOPROP, NOMEPROP, CODIGOINQ,
                   NOMEINQ, INSCFEDERAL, NOMEEMPRE, DTPROXREAJUST, ALUGARANTIDO, VLRDESCONTO, VLRBONIFICADO, VLRMULTA,
                   VLRJUROS, DTPAGAMENTO, OBSERVACAO, PROPINSCFEDERAL, NRCONTABANC, DGCONTABANC, DGAGENCIA, NRAGENCIA,
                   NOMEBANCO, DTREPASSE)
};

struct TInquilino {
  TField* CODIGOINQ = nullptr;
  TField* NOMEINQ = nullptr;
  TField* INSCFEDERAL = nullptr;
  RR_MAPPED_FIELDS(TInquilino, CODIGOINQ, NOMEINQ, INSCFEDERAL)
};

String Codigo6(int codigo) { return rtl::FormatFloat("000000", codigo); }
String Valor(Currency v) { return rtl::FormatCurr("#,##0.00", v); }

class TPayoutVoucher : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.107.0]"; }
  void ImprimirInterno() override;
  void DoParamChange(engine::TObject* Sender, engine::TnpqParamItem* AParam) override {
    TnrwBaseDll::DoParamChange(Sender, AParam);
    reports::AjustarCompetenciaRequerida(*this, {"pCompetencia"});
  }
  void DepoisConfigurar(engine::TWinControl* AParent) override {
    TnrwBaseDll::DepoisConfigurar(AParent);
    EdRequiredField("pCompetencia", true);
  }
  // The payout kinds offered are the host dictionary's when the host has one
  // that defines TIPOREPASSE; otherwise the layout's list stays.
  void AntesConfigurar(engine::TWinControl* AParent) override;

 private:
  void CarregarDados();
  void CarregarEventos(const String& condicoes);
  void CarregarTotaisRecibos(const String& condicaoMes);
  int TotalRecibos(int proprietario, TDateTime competencia);
  void CarregarIndex();
  void CarregarIndexInquilinos();
  void LerParametros();
  String Ordenar();
  void CarregarLogo();

  void ImprimirCabecalho();
  void CarregarCabecalho();
  void ImprimirD0();
  String MontarContaBancaria() const;
  void ImprimirInquilinos();
  void ImprimirD3(bool ACalc);
  void ImprimirAjuste(const String& rotulo, const TField* coluna, bool ACalc, int sinal, int eventos);
  void ImprimirD4();
  void ImprimirD5();
  void ImprimirD6();
  void InserirMensagem(const String& texto);
  void InserirLinhaBranco() { RepPrintSection(16); }
  void InserirLinhaHorizontal() { RepPrintSection(15); }
  void InserirBrancos(int n) {
    for (int i = 0; i < n; ++i) InserirLinhaBranco();
  }
  bool NaMetadeSuperior() const { return Report()->PrintedHeight() <= Report()->PageHeight() / 2; }
  void DefinirDataPagamento(TDateTime data) { SetValues("pDataPagamento", reports::DataOuBranco(data)); }
  void ImprimirResumo(int proprietario, const String& nome, TDateTime competencia);
  bool UltimoDoPagamento();
  void ImprimirLinhaEvento(const String& texto, const String& valor) {
    SetValues("pEventos", texto);
    SetValues("pVlrEventos", valor);
    RepPrintSection(11);
  }
  void Somar(Currency valor) {
    FTotalImovel += valor;
    FTotalProprietario += valor;
  }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCDS;
  data::TDataSetPtr FCDSInquilinos;
  // Owner entries of the receipts read, by office, receipt and person, the
  // largest amount first within each; and the receipt counts by person and
  // month (CarregarTotaisRecibos).
  data::TDataSetPtr FCDSEventos;
  data::TDataSetPtr FCDSTotais;
  // The office header, read once a run.
  struct TCabecalho {
    String nome, inscricao, endereco, telefone, cidade, uf;
  };
  std::optional<TCabecalho> FCabecalho;
  TLinha* FLinha = nullptr;            // rows of FCDS
  TInquilino* FInquilino = nullptr;    // rows of FCDSInquilinos
  int FCodigoEscrit = 0;
  int FQtdCopia = 1;
  int FOrdenar = 0;
  std::optional<TDateTime> FCompetencia;  // none: every month
  bool FSomentePagos = false;
  bool FDemObsDescBonif = false;
  String FExibirInquilino;  // the option as typed, trimmed ("" and "0" label differently)
  int FContador = 0;
  int FContadorInq = 0;
  Currency FTotalImovel;
  Currency FTotalProprietario;
  String FCodigoImovel;
  String FCodigoRecibo;
};

// ------------------------------------------------------------ parameter form

void TPayoutVoucher::AntesConfigurar(engine::TWinControl* AParent) {
  TnrwBaseDll::AntesConfigurar(AParent);
  const engine::TnDicionario* dicionario = engine::Dicionario();
  if (!dicionario) return;
  const engine::TnCampoDicionario* campo = dicionario->FindField("TIPOREPASSE");
  engine::TnpqParamItem* parametro = Report()->GetParams()->ParamUnCheck("pTipoRepasse_");
  if (!campo || !parametro) return;
  rtl::TStringList opcoes;
  opcoes.SetText(campo->PegarDefinicao().Opcoes);
  parametro->SetOpcoes(opcoes);
}

// ------------------------------------------------------------ loading

String TPayoutVoucher::Ordenar() {
  return FOrdenar == 0 ? "CODIGOPROP, ALUGARANTIDO, R.DTREFERENCIA, DTPAGAMENTO, R.CODIGOIMOVEL, R.CODIGORECIBO "
                       : "NOMEPROP, CODIGOPROP, ALUGARANTIDO, R.DTREFERENCIA, DTPAGAMENTO, R.CODIGOIMOVEL, "
                         "R.CODIGORECIBO ";
}

// Every parameter is checked before any statement runs. The month is needed
// unless the form says it is not (pDataCompRequirida "0").
void TPayoutVoucher::LerParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FCompetencia.reset();
  if (reports::ParametroOpcao(*this, "pDataCompRequirida", {0, 1}, 1) == 1)
    FCompetencia = reports::ParametroData(*this, "pCompetencia");
  else
    reports::ParametroData(*this, "pCompetencia", rtl::TDateTime());
  for (const char* selecao : {"pProprietario", "pRecibo", "pCodTitulos", "pTipoCorrespondencia", "pCodigoImovel"})
    reports::ParametroSelecao(*this, selecao);
  reports::ParametroSelecaoOpcoes(*this, "pTipoRepasse_", {0, 1, 2, 3});
  reports::ParametroSelecaoOpcoes(*this, "pRetirarCorrespondencia", {0, 1});
  FSomentePagos = reports::ParametroSimNao(*this, "pImprimirSomentePagos");
  reports::ParametroOpcao(*this, "pExibirInquilino", {0, 1}, 0);
  FExibirInquilino = rtl::Trim(RepParam("pExibirInquilino"));
  FDemObsDescBonif = reports::ParametroSimNao(*this, "pDemObsDescBonif");
  FOrdenar = reports::ParametroOpcao(*this, "pOrdenar", {0, 1},
                                     "Informe a ordenação: 0 (código do proprietário) ou 1 (nome do proprietário).");
  FQtdCopia = reports::ParametroInteiro(*this, "pQntCopia");
}

void TPayoutVoucher::CarregarDados() {
  LerParametros();
  // The office reaches every statement as a bound whole number.

  // The chosen month as a date literal, or nothing when every month counts.
  const String mes = FCompetencia ? data::ValorParaSQL(*FCompetencia, data::TFieldType::ftDate) : String();
  auto condicaoMes = [&](const char* coluna) {
    return mes.empty() ? String() : "AND " + String(coluna) + " = " + mes + " ";
  };
  // The settlements of the owner's titles on the receipt, as one value each.
  auto baixas = [](const String& expressao, const String& resto = String()) {
    return reports::SqlBaixasRecibo(expressao, "R.CODIGOESCRIT", "R.CODIGORECIBO", kOwnerSide, "RE.CODIGOPESSOAFIN",
                                    resto);
  };
  String condicoes = condicaoMes("R.DTREFERENCIA");
  condicoes += reports::FiltroSelecao("PROP.CODIGOPESSOAFIN", RepParam("pProprietario")) +
               reports::FiltroSelecao("R.CODIGORECIBO", RepParam("pRecibo"));
  if (FSomentePagos) condicoes += " AND " + baixas("COUNT(*)") + " > 0 ";
  const String titulos = reports::FiltroSelecao("TBR.CODIGOTITULO", RepParam("pCodTitulos"));
  if (!FSomentePagos && !titulos.empty()) condicoes += " AND " + baixas("COUNT(*)", titulos) + " > 0 ";
  condicoes += reports::FiltroSelecao("IM.TIPOREPASSE", RepParam("pTipoRepasse_")) +
               reports::FiltroSelecao("IM.ENVIACORRESPODENCIA", RepParam("pRetirarCorrespondencia")) +
               reports::FiltroSelecao("IM.CORRESPPROPRIETARIO", RepParam("pTipoCorrespondencia")) +
               reports::FiltroSelecao("R.CODIGOIMOVEL", RepParam("pCodigoImovel"));

  // The engine starts from the office's receipts whatever its index
  // statistics say: every other table is a left join on its whole key, and
  // the rows a join must find (an owner entry, the property, the owner and
  // the owner's link to the property) are required in the WHERE clause; a
  // property without a type or an address still gets its vouchers. The settlements of the owner's titles on the receipt
  // come as one row: their adjustments summed, the latest payment date and
  // the latest remark, so a title paid in parts gives one voucher. "Only
  // paid" keeps the owners with a settlement; a title selection the owners
  // with a settlement of one of those titles.
  const String lancamentos =
      "FROM RECIBO R "
      "LEFT JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = R.CODIGOESCRIT AND RE.CODIGORECIBO = R.CODIGORECIBO "
      "AND RE.TIPOPESSOA = " +
      kOwnerSide +
      " LEFT JOIN IMOVEL I ON I.CODIGOESCRIT = R.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "LEFT JOIN TPIMOVEL TI ON TI.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL "
      "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
      "LEFT JOIN PessoaFinanceiro PROP ON PROP.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN ";
  const String vinculo =
      "LEFT JOIN IMOVELPESSOA IM ON IM.CODIGOESCRIT = R.CODIGOESCRIT AND IM.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "AND IM.CODIGOPESSOAFIN = PROP.CODIGOPESSOAFIN "
      "LEFT JOIN EMPREENDIMENTO EM ON EM.CODIGOESCRIT = I.CODIGOESCRIT AND EM.CODIGOEMPREEND = I.CODIGOEMPREEND ";
  const String where = " WHERE R.CODIGOESCRIT = :CODIGOESCRIT AND RE.SEQ IS NOT NULL AND I.CODIGOIMOVEL IS NOT NULL "
                       "AND PROP.CODIGOPESSOAFIN IS NOT NULL AND IM.CODIGOPESSOAFIN IS NOT NULL " + condicoes;

  const String sql =
      "SELECT DISTINCT R.CODIGOESCRIT, R.CODIGORECIBO, R.CODIGOIMOVEL, CL.DTPROXREAJUST, R.CODIGOCONTRATO, "
      "R.DTREFERENCIA, TI.TIPOIMOVEL, TI.DSTPIMOVEL, EM.NOMEEMPRE, E.ENDERECO1, I.NRENDERECO, E.ENDERECO2, "
      "I.COMPLEMENTO, COALESCE(CL.ALUGARANTIDO,1) AS ALUGARANTIDO, PROP.CODIGOPESSOAFIN AS CODIGOPROP, "
      "PROP.NOME AS NOMEPROP, INQ.CODIGOPESSOAFIN AS CODIGOINQ, INQ.NOME AS NOMEINQ, INQ.INSCFEDERAL, " +
      baixas("SUM(TBR.VLRDESCONTO)") + " AS VLRDESCONTO, " + baixas("SUM(TBR.VLRBONIFICADO)") +
      " AS VLRBONIFICADO, " + baixas("SUM(TBR.VLRMULTA)") + " AS VLRMULTA, " + baixas("SUM(TBR.VLRJUROS)") +
      " AS VLRJUROS, " + baixas("MAX(TBR.DTPAGAMENTO)") + " AS DTPAGAMENTO, " +
      baixas("FIRST 1 TBR.OBSERVACAO", " AND TBR.OBSERVACAO > '' ORDER BY TBR.DTPAGAMENTO DESC, "
                                       "TBR.CODIGOTITULO DESC, TBR.CODIGOTITULOBAIXA DESC") +
      " AS OBSERVACAO, "
      "E.COMPLEMENTO AS COMPLEMENTOEND, R.DTREPASSE, PROP.INSCFEDERAL AS PROPINSCFEDERAL, BA.NRCONTABANC, "
      "BA.DGCONTABANC, AG.DGAGENCIA, AG.NRAGENCIA, BC.NOMEBANCO " +
      lancamentos +
      "LEFT JOIN CONTRATO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO" +
      reports::SqlJoinVersaoRecibo("CL", "R") +
      "LEFT JOIN PessoaFinanceiro INQ ON INQ.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN " +
      vinculo + "LEFT JOIN PESSOACONTABANC BA ON BA.CODIGOPESSOAFIN = PROP.CODIGOPESSOAFIN AND BA.PADRAO = " +
      data::ValorParaSQL(1, data::TFieldType::ftInteger) +
      " LEFT JOIN AGENCIABANC AG ON AG.CODIGOAGENCIABANC = BA.CODIGOAGENCIABANC "
      "LEFT JOIN BANCO BC ON BC.CODIGOBANCO = AG.CODIGOBANCO" +
      where + " ORDER BY " + Ordenar() + " ASC";
  data::DestruirSQL(FCDS);
  FCDS = data::ExecutarSQL(sql, {FCodigoEscrit});
  CarregarIndex();
  if (!FCDS->IsEmpty()) {
    CarregarEventos(condicaoMes("R.DTREFERENCIA") + reports::FiltroSelecao("RE.CODIGOPESSOAFIN", RepParam("pProprietario")) +
                    reports::FiltroSelecao("R.CODIGORECIBO", RepParam("pRecibo")) +
                    reports::FiltroSelecao("R.CODIGOIMOVEL", RepParam("pCodigoImovel")));
    CarregarTotaisRecibos(condicaoMes("RE.DTREFERENCIA"));
  }

  data::DestruirSQL(FCDSInquilinos);
  if (FExibirInquilino != "1") return;
  const String sqlInquilinos =
      "SELECT DISTINCT R.CODIGOESCRIT, R.CODIGOIMOVEL, R.CODIGOCONTRATO, INQ.CODIGOPESSOAFIN AS CODIGOINQ, "
      "INQ.NOME AS NOMEINQ, INQ.INSCFEDERAL " +
      lancamentos +
      "LEFT JOIN CONTRATOPESSOAINQUILINO C ON C.CODIGOESCRIT = R.CODIGOESCRIT AND C.CODIGOCONTRATO = R.CODIGOCONTRATO "
      "LEFT JOIN PessoaFinanceiro INQ ON INQ.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN " +
      vinculo + where + " AND C.CODIGOPESSOAFIN IS NOT NULL";
  FCDSInquilinos = data::ExecutarSQL(sqlInquilinos, {FCodigoEscrit});
  static_cast<data::TnClientDataSet&>(*FCDSInquilinos).SetIndexFieldNames("CODIGOESCRIT;CODIGOCONTRATO;CODIGOINQ");
  CarregarIndexInquilinos();
}

void TPayoutVoucher::CarregarIndex() { FLinha = reports::PegarMapper<TLinha>(FCDS.get()); }

void TPayoutVoucher::CarregarIndexInquilinos() {
  FInquilino = reports::PegarMapper<TInquilino>(FCDSInquilinos.get());
}

// Receipts and the owner links of their properties, for the receipt counts:
// left joins, so that the engine starts from the receipts, required by
// kVinculoExigido in the WHERE clause.
const char* const kRecibosVinculos =
    "FROM RECIBO RE "
    "LEFT JOIN IMOVEL IM ON IM.CODIGOESCRIT = RE.CODIGOESCRIT AND IM.CODIGOIMOVEL = RE.CODIGOIMOVEL "
    "LEFT JOIN IMOVELPESSOA IP ON IP.CODIGOESCRIT = IM.CODIGOESCRIT AND IP.CODIGOIMOVEL = IM.CODIGOIMOVEL ";
const char* const kVinculoExigido = "IM.CODIGOIMOVEL IS NOT NULL AND IP.CODIGOPESSOAFIN IS NOT NULL ";

// Receipts of a month on properties linked to a person, whatever the kind or
// state of the link, for every owner and month the run may meet, in one
// statement: the office's receipts (of the month, when one is chosen) per
// linked person and month.
void TPayoutVoucher::CarregarTotaisRecibos(const String& condicaoMes) {
  data::DestruirSQL(FCDSTotais);
  FCDSTotais = data::ExecutarSQL(
      String("SELECT IP.CODIGOPESSOAFIN, RE.DTREFERENCIA, COUNT(RE.CODIGORECIBO) AS TOTALRECIBOS ") +
          kRecibosVinculos + "WHERE RE.CODIGOESCRIT = :CODIGOESCRIT AND " + kVinculoExigido + condicaoMes +
          reports::FiltroSelecao("IP.CODIGOPESSOAFIN", RepParam("pProprietario")) +
          " GROUP BY IP.CODIGOPESSOAFIN, RE.DTREFERENCIA",
      {FCodigoEscrit});
  static_cast<data::TnClientDataSet&>(*FCDSTotais).SetIndexFieldNames("CODIGOPESSOAFIN;DTREFERENCIA");
}

int TPayoutVoucher::TotalRecibos(int proprietario, TDateTime competencia) {
  auto& totais = static_cast<data::TnClientDataSet&>(*FCDSTotais);
  if (!totais.FindKey({proprietario, competencia})) return 0;
  return totais.FieldByName("TOTALRECIBOS")->AsInteger();
}

// Every owner-side entry of the persons of the receipts read, in one
// statement: the receipts of the office (and month) that the receipt,
// property and owner selections keep. A receipt row finds its owner's
// entries by key; an owner who also rents the property keeps his tenant
// entries off his voucher. The engine starts from the receipts (left joins,
// the entries required in the WHERE clause); an entry whose event left the
// catalogue still counts, with an empty description.
void TPayoutVoucher::CarregarEventos(const String& condicoes) {
  data::DestruirSQL(FCDSEventos);
  FCDSEventos = data::ExecutarSQL(
      "SELECT RE.CODIGOESCRIT, RE.CODIGORECIBO, RE.CODIGOPESSOAFIN, RE.CODIGOEVENTO, E.DSEVENTO, RE.OBSERVACAO, "
      "(RE.VLRLANC*RE.OPERACAO) VLR FROM RECIBO R "
      "LEFT JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = R.CODIGOESCRIT AND RE.CODIGORECIBO = R.CODIGORECIBO "
      "AND RE.TIPOPESSOA = " +
          kOwnerSide +
          " LEFT JOIN EVENTO E ON (E.CODIGOEVENTO = RE.CODIGOEVENTO) "
      "WHERE R.CODIGOESCRIT = :CODIGOESCRIT AND RE.CODIGOEVENTO IS NOT NULL " +
          condicoes + " ORDER BY RE.CODIGOESCRIT, RE.CODIGORECIBO, RE.CODIGOPESSOAFIN, VLR DESC",
      {FCodigoEscrit});
  // Equal keys keep their fetch order: the largest amount first.
  static_cast<data::TnClientDataSet&>(*FCDSEventos).SetIndexFieldNames("CODIGOESCRIT;CODIGORECIBO;CODIGOPESSOAFIN");
}

void TPayoutVoucher::CarregarLogo() { reports::CarregarLogoEscritorio(*this, FCodigoEscrit); }

// ------------------------------------------------------------ printing

void TPayoutVoucher::ImprimirInterno() {
  reports::TLiberarSQL l1(FCDS), l2(FCDSInquilinos), l3(FCDSEventos), l4(FCDSTotais);
  FCabecalho.reset();
  CarregarDados();
  if (FCDS->IsEmpty()) return;

  FTotalImovel = Currency();
  FTotalProprietario = Currency();
  FCodigoImovel.clear();
  FCodigoRecibo.clear();
  const int registros = FCDS->RecordCount();
  // One progress step a row, copies included: the last step reaches the
  // total.
  const int totalProgresso = registros;
  FCDS->First();
  int propAnterior = FLinha->CODIGOPROP->AsInteger();
  String nomeAnterior = FLinha->NOMEPROP->AsString();
  TDateTime mesAnterior = FLinha->DTREFERENCIA->AsDateTime();
  TDateTime pagamentoAnterior = FLinha->DTPAGAMENTO->AsDateTime();
  CarregarLogo();
  int linhas = 0;
  int posicao = 0;
  bool fechado = false;

  for (FCDS->First(); !FCDS->Eof(); FCDS->Next()) {
    const int proprietario = FLinha->CODIGOPROP->AsInteger();
    const TDateTime competencia = FLinha->DTREFERENCIA->AsDateTime();
    const TDateTime pagamento = FLinha->DTPAGAMENTO->AsDateTime();
    if (proprietario != propAnterior || competencia != mesAnterior) {
      if (rtl::Length(FCodigoImovel) > kTamanhoUmCodigo) {
        DefinirDataPagamento(pagamentoAnterior);
        ImprimirResumo(propAnterior, nomeAnterior, mesAnterior);
        FContadorInq = 0;
      }
      FTotalProprietario = Currency();
      FCodigoImovel.clear();
      FCodigoRecibo.clear();
    }
    DefinirDataPagamento(pagamento);
    int qtd = TotalRecibos(proprietario, competencia);

    ++linhas;
    ImprimirD0();
    ImprimirD3(true);
    ImprimirD4();

    const bool garantido = FLinha->ALUGARANTIDO->AsInteger() == 1;
    if (garantido) {
      FCodigoImovel += ", " + Codigo6(FLinha->CODIGOIMOVEL->AsInteger());
      FCodigoRecibo += ", " + Codigo6(FLinha->CODIGORECIBO->AsInteger());
    }
    // The first guaranteed-rent receipt of the group closes with the message
    // when no other receipt shares its payment date.
    bool ultimoPagamento = false;
    if (garantido && rtl::Length(FCodigoImovel) <= kTamanhoUmCodigo) {
      ultimoPagamento = linhas == registros || UltimoDoPagamento();
      if (ultimoPagamento) {
        ImprimirD6();
        qtd = 9;
      }
    }
    bool mensagemExtra = false;
    if (garantido && proprietario == propAnterior && competencia == mesAnterior && pagamento != pagamentoAnterior &&
        fechado && qtd == 2) {
      fechado = false;
      mensagemExtra = true;
      ImprimirD6();
    }
    if (!garantido || qtd == 1) {
      ImprimirD6();
      InserirLinhaHorizontal();
      fechado = true;
    } else if (!mensagemExtra) {
      fechado = false;
      InserirLinhaHorizontal();
      InserirBrancos(kBrancosAposRecibo);
    }
    InserirLinhaBranco();
    if (NaMetadeSuperior()) InserirBrancos(kBrancosAposRecibo);

    for (int copia = 2; copia <= FQtdCopia; ++copia) {
      if (NaMetadeSuperior()) {
        InserirLinhaHorizontal();
        InserirBrancos(kBrancosAposRecibo);
      }
      ImprimirD0();
      ImprimirD3(false);
      ImprimirD4();
      if (garantido && rtl::Length(FCodigoImovel) <= kTamanhoUmCodigo && (linhas == registros || ultimoPagamento))
        ImprimirD6();
      if (!garantido || qtd == 1)
        ImprimirD6();
      else
        InserirBrancos(kBrancosAposRecibo);
    }

    if (!garantido) FTotalProprietario = Currency();
    FTotalImovel = Currency();
    propAnterior = proprietario;
    nomeAnterior = FLinha->NOMEPROP->AsString();
    mesAnterior = competencia;
    pagamentoAnterior = pagamento;
    Report()->CSLShowProgress(++posicao, totalProgresso);
  }
  if (rtl::Length(FCodigoImovel) > kTamanhoUmCodigo) ImprimirResumo(propAnterior, nomeAnterior, mesAnterior);
}

// True when the next row has another payment date (looked at, then back).
bool TPayoutVoucher::UltimoDoPagamento() {
  const data::TBookmark atual = FCDS->GetBookmark();
  const TDateTime pagamento = FLinha->DTPAGAMENTO->AsDateTime();
  FCDS->Next();
  const bool outro = !FCDS->Eof() && FLinha->DTPAGAMENTO->AsDateTime() != pagamento;
  FCDS->GotoBookmark(atual);
  return outro;
}

// The office header of every receipt, copy and summary; read once a run.
void TPayoutVoucher::ImprimirCabecalho() {
  try {
    if (!FCabecalho) CarregarCabecalho();
    SetValues("pNomeEmpresa", FCabecalho->nome);
    SetValues("pInscricaoEstadual", FCabecalho->inscricao);
    SetValues("pEnderecoEmpresa", FCabecalho->endereco);
    SetValues("pTelefone", FCabecalho->telefone);
    SetValues("pCidadeImobiliaria", FCabecalho->cidade);
    SetValues("pUFImobiliaria", FCabecalho->uf);
  } catch (...) {
    // The header band is printed also when building it failed.
    RepPrintSection(18);
    throw;
  }
  RepPrintSection(18);
}

void TPayoutVoucher::CarregarCabecalho() {
  data::TDataSetPtr ds = data::ExecutarSQL(
      "SELECT P.NOME, P.INSCFEDERAL, PC.TELEFONE, VE.ENDERECO1, PE.NRENDERECO, VE.ENDERECO2, PE.COMPLEMENTO, "
      "VE.NOMEMUNICIPIO, VE.SIGLAESTADO FROM ESCRITORIO E "
      "JOIN PessoaFinanceiro P ON P.CODIGOPESSOAFIN = E.CODIGOESCRIT "
      "LEFT JOIN PESSOAENDERECO PE ON PE.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN AND " +
          reports::SqlEnderecoPadrao("PE", "P.CODIGOPESSOAFIN") +
          " LEFT JOIN VENDERECO VE ON VE.CODIGOENDERECO = PE.CODIGOENDERECO "
          "LEFT JOIN " +
          reports::SqlTelefoneEscritorio() +
          " ON PC.CODIGOPESSOAFIN = E.CODIGOESCRIT "
          "WHERE E.CODIGOESCRIT = :CODIGOESCRIT ",
      {FCodigoEscrit});
  reports::TLiberarSQL liberar(ds);
  auto texto = [&](const char* campo) { return ds->FieldByName(campo)->AsString(); };
  FCabecalho = TCabecalho{texto("NOME"),
                          texto("INSCFEDERAL"),
                          texto("ENDERECO1") + ", nº " + texto("NRENDERECO") + " " + texto("COMPLEMENTO") + " " +
                              texto("ENDERECO2"),
                          domain::SetMascaraTelefone(1, texto("TELEFONE")),
                          texto("NOMEMUNICIPIO"),
                          texto("SIGLAESTADO")};
}

String TPayoutVoucher::MontarContaBancaria() const {
  if (data::VarToIntDef(FLinha->NRAGENCIA->Value(), 0) <= 0) return String();
  String conta;
  const String banco = FLinha->NOMEBANCO->AsString();
  if (!rtl::Trim(banco).empty()) data::Add(conta, "Banco: " + banco, "     ");
  data::Add(conta, "Agência: " + FLinha->NRAGENCIA->AsString() + data::TemDados("-", FLinha->DGAGENCIA->AsString(), ""),
            "     ");
  const String numero = FLinha->NRCONTABANC->AsString();
  if (!rtl::Trim(numero).empty())
    data::Add(conta, "Conta: " + numero + data::TemDados("-", FLinha->DGCONTABANC->AsString(), ""), "     ");
  return conta;
}

void TPayoutVoucher::ImprimirD0() {
  ImprimirCabecalho();
  SetValues("pCompetencia_", reports::MesAno(FLinha->DTREFERENCIA));
  SetValues("pDescImovel", FLinha->DSTPIMOVEL->AsString());
  SetValues("pProprietario_", Codigo6(FLinha->CODIGOPROP->AsInteger()) + " - " + FLinha->NOMEPROP->AsString());
  SetValues("pInscFederalProprietario", FLinha->PROPINSCFEDERAL->AsString());
  SetValues("pContaBancProprietario", MontarContaBancaria());
  const String empreendimento = FLinha->NOMEEMPRE->AsString();
  SetValues("pImovel", Codigo6(FLinha->CODIGOIMOVEL->AsInteger()) + " - " + FLinha->ENDERECO1->AsString() + ", nº " +
                           FLinha->NRENDERECO->AsString() + " " + FLinha->COMPLEMENTOEND->AsString() + " " +
                           FLinha->COMPLEMENTO->AsString() + (empreendimento.empty() ? "" : " " + empreendimento) +
                           " - " + FLinha->ENDERECO2->AsString());
  SetValues("pRecibo_", Codigo6(FLinha->CODIGORECIBO->AsInteger()));
  SetValues("pProximoReajuste", FLinha->DTPROXREAJUST->AsString());
  SetValues("pDataRepasse", FLinha->DTREPASSE->AsString());
  RepPrintSection(8);
  ImprimirInquilinos();
  RepPrintSection(10);
}

void TPayoutVoucher::ImprimirInquilinos() {
  FContadorInq = 0;
  SetValues("pLblInquilino", reports::RotuloInquilino(FExibirInquilino));
  SetValues("pInquilino", Codigo6(FLinha->CODIGOINQ->AsInteger()) + " - " + FLinha->NOMEINQ->AsString());
  SetValues("pInscFederal", FLinha->INSCFEDERAL->AsString());
  RepPrintSection(9);
  if (FExibirInquilino != "1") return;
  SetValues("pLblInquilino", "");
  FContadorInq = reports::ImprimirCoinquilinos(
      *this, static_cast<data::TnClientDataSet&>(*FCDSInquilinos), FLinha->CODIGOESCRIT->Value(),
      FLinha->CODIGOCONTRATO->Value(), {FInquilino->CODIGOINQ, FInquilino->NOMEINQ, FInquilino->INSCFEDERAL},
      "pInquilino", "pInscFederal", 9);
}

// The owner's entries on the receipt, the largest first, then the
// settlement's adjustments, in a block of fixed height. Every entry and
// adjustment counts in the totals (when ACalc), shown or not.
void TPayoutVoucher::ImprimirD3(bool ACalc) {
  auto& eventos = static_cast<data::TnClientDataSet&>(*FCDSEventos);
  const std::vector<rtl::Variant> chave = {FLinha->CODIGOESCRIT->Value(), FLinha->CODIGORECIBO->Value(),
                                           FLinha->CODIGOPROP->Value()};
  eventos.SetRange(chave, chave);
  const int quantidade = eventos.RecordCount();
  TField* ds = eventos.FieldByName("DSEVENTO");
  TField* obs = eventos.FieldByName("OBSERVACAO");
  TField* vlr = eventos.FieldByName("VLR");
  int posicao = 0;
  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    ++posicao;
    if (posicao <= kLinhasEventos) {
      const String observacao = obs->AsString();
      ImprimirLinhaEvento(observacao.empty() ? rtl::Copy(ds->AsString(), 1, 85)
                                             : rtl::Copy(ds->AsString() + " - " + observacao, 1, 85),
                          Valor(vlr->AsCurrency()));
    } else if (posicao == kLinhasEventos + 1) {
      ImprimirLinhaEvento(reports::kTextoEstouroEventos, reports::kValorEstouroEventos);
    }
    if (ACalc) Somar(vlr->AsCurrency());
  }
  FContador = FContadorInq + 1;
  ImprimirAjuste("Desconto", FLinha->VLRDESCONTO, ACalc, -1, quantidade);
  ImprimirAjuste("Bonificado", FLinha->VLRBONIFICADO, ACalc, -1, quantidade);
  ImprimirAjuste("Multa", FLinha->VLRMULTA, ACalc, +1, quantidade);
  ImprimirAjuste("Juros", FLinha->VLRJUROS, ACalc, +1, quantidade);
  for (int n = quantidade + FContador; n <= kLinhasEventos; ++n) InserirLinhaBranco();
}

void TPayoutVoucher::ImprimirAjuste(const String& rotulo, const TField* coluna, bool ACalc, int sinal, int eventos) {
  const Currency valor = coluna->AsCurrency();
  if (valor <= Currency()) return;
  const int n = eventos + FContador;
  if (n <= kLinhasEventos) {
    ImprimirLinhaEvento(rotulo, Valor(valor * sinal));
    ++FContador;
  } else if (n == kLinhasEventos + 1) {
    ImprimirLinhaEvento(reports::kTextoEstouroEventos, reports::kValorEstouroEventos);
    ++FContador;
  }
  if (ACalc) Somar(valor * sinal);
}

void TPayoutVoucher::ImprimirD4() {
  InserirBrancos(2);
  if (FDemObsDescBonif)
    reports::ImprimirObservacao(*this, "pObservacao", FLinha->OBSERVACAO->AsString(), 19);
  SetValues("pTotalImovel", Valor(FTotalImovel));
  RepPrintSection(12);
}

void TPayoutVoucher::ImprimirD5() {
  SetValues("pTotalProprietario", Valor(FTotalProprietario));
  RepPrintSection(13);
}

void TPayoutVoucher::ImprimirD6() {
  RepPrintSection(14);
  InserirMensagem(RepParam("pMensagem"));
}

void TPayoutVoucher::InserirMensagem(const String& texto) {
  SetValues("pMensagem_", texto);
  RepPrintSection(17);
}

// The summary receipt of an owner's guaranteed-rent receipts of one month;
// nome is the owner's name as the owner's receipts printed it.
void TPayoutVoucher::ImprimirResumo(int proprietario, const String& nome, TDateTime competencia) {
  static constexpr int kLimitesLista[] = {60, 120, 180, 240, 300, 360, 420, 480, 540, 600};
  for (int copia = 1; copia <= FQtdCopia; ++copia) {
    ImprimirCabecalho();
    SetValues("pProprietario_", Codigo6(proprietario) + " - " + nome);
    SetValues("pCompetencia_", rtl::FormatDateTime("mm/yyyy", competencia));
    SetValues("pImovel", "Vários Imóveis");
    SetValues("pDescImovel", "");
    SetValues("pInscFederal", "");
    SetValues("pRecibo_", "Vários Recibos");
    RepPrintSection(8);
    SetValues("pLblInquilino", "Inquilino(s):");
    SetValues("pInquilino", "Vários Inquilinos");
    RepPrintSection(9);
    RepPrintSection(10);
    ImprimirLinhaEvento("Imóveis: " + rtl::Copy(FCodigoImovel, 2, rtl::Length(FCodigoImovel)), "");
    ImprimirLinhaEvento("Recibos: " + rtl::Copy(FCodigoRecibo, 2, rtl::Length(FCodigoRecibo)), "");
    // Long lists take more than one line of the block.
    int n = kLinhasEventos - FContadorInq;
    for (int limite : kLimitesLista) n -= rtl::Length(FCodigoImovel) > limite;
    InserirBrancos(n);
    ImprimirD5();
    InserirLinhaHorizontal();
    ImprimirD6();
    InserirLinhaBranco();
    if (NaMetadeSuperior()) InserirBrancos(kBrancosAposRecibo);
  }
  FCodigoImovel.clear();
  FCodigoRecibo.clear();
  FTotalProprietario = Currency();
}

}  // namespace

RR_REGISTER_REPORT(TPayoutVoucher)
