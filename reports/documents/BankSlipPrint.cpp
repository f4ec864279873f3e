// Bank slips (boletos), graphic: one slip per selected BOLETO row, each on a
// page of its own or, as a booklet, one after another. The slips were issued
// elsewhere (barcode, digitable line and the bank's own number come stored);
// this report selects them, fills the slip layout with the payer, the
// beneficiary, the detail of what the slip charges and the instructions, and
// prints it. A slip charges rental receipts, finance receivables or sale
// instalments and commissions; the host module (or, in the rental module,
// the user) decides which.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/boleto.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"

namespace {

using data::TField;
using data::TFieldType;
using engine::TnrwReport;
using rtl::String;
using rtl::Variant;

// Codes as a selection text ("3;7;12"), for the selection readers.
String TextoSelecao(const std::set<int>& codigos) {
  String texto;
  for (int codigo : codigos) {
    if (!texto.empty()) texto += ';';
    texto += rtl::IntToStr(codigo);
  }
  return texto;
}

// Slip origins.
constexpr uint8_t kOrigemLocacao = 1;
constexpr uint8_t kOrigemFinanceiro = 2;
constexpr uint8_t kOrigemVendas = 3;

const char* const kActCarne = "actArdelRRBoletoGraficoCarne";
const char* const kActBanco756Carteira57 = "actArdelRRBoletoGraficoSICOOB";

// A finance receivable of the selected slips.
struct TMapRec {
  TField* CodigoEscrit = nullptr;
  TField* CodigoReceberCab = nullptr;
  TField* CodigoReceber = nullptr;
  TField* DocumentoRec = nullptr;
  TField* DataLancamentoRec = nullptr;
  TField* DataVencimentoRec = nullptr;
  TField* ValorRec = nullptr;
  TField* ParcelaRec = nullptr;
  TField* HistoricoCaixaCab = nullptr;
  TField* CodigoBoleto = nullptr;
  RR_MAPPED_FIELDS(TMapRec, CodigoEscrit, CodigoReceberCab, CodigoReceber, DocumentoRec, DataLancamentoRec,
                   DataVencimentoRec, ValorRec, ParcelaRec, HistoricoCaixaCab, CodigoBoleto)
};

// ------------------------------------------------------------ captions

// Caption columns: the banks with a set of their own (33 and 353 share one).
enum TColunaLegenda { cl1, cl33, cl41, cl85, cl104, cl237, cl341, cl748, cl756, clQtd };

// Marks of the caption table: not written, and the slip's own bank code.
const char* const kNaoEscreve = nullptr;
const char* const kCodigoDoBoleto = "\x01";

struct TLegenda {
  const char* param;
  const char* texto[clQtd];
};

// Written in this order after the three common captions; bank 756's column
// is bank 104's set followed by its own eight captions.
const TLegenda kLegendas[] = {
    {"pLVencimento",
     {"Vencimento", "Vencimento", "Vencimento", "Vencimento", "Vencimento", "Vencimento", "Vencimento", "Vencimento",
      "Vencimento"}},
    {"pLAgenCodCedente",
     {"Agência/Código do Beneficiário", "P. Venda/Ident. Beneficiário", "Agência/Cód. Beneficiário",
      "Agência/Código Beneficiário", "Agência / Código Beneficiário", "Agência/Cód. Beneficiário",
      "Agência/Código do Beneficiário", "Agência/Código Beneficiário", "Agência/Código Beneficiário"}},
    {"pLNossoNumero",
     {"Nosso Número", "Nosso Número", "Nosso Número", "Nosso número", "Nosso Número", "Carteira/Nosso Número",
      "Nosso Número", "Nosso Número", "Nosso Número"}},
    {"pLValorDocumento",
     {"(=) Valor do Documento", "(=) Valor do documento", "(=) Valor do documento", "(=) Valor documento",
      "(=) Valor do Documento", "Valor do Documento", "(=) Valor do documento", "(=) Valor do Documento",
      "(=) Valor do Documento"}},
    {"pLDesconto",
     {"(-) Desconto / Abatimento", "(-) Desconto", "(-) Desconto/abatimento", "(-) Desconto / Abatimento",
      "(-) Desconto", "(-) Desconto/Abatimento", "(-) Descontos/Abatimentos", "(-) Desconto/Abatimento",
      "(-) Desconto"}},
    {"pLMoraJuros",
     {"(+) Juros / Multa", "(+) Mora", "(+) Mora/multa", "(+) Moras / Multa", "(+) Mora/Multa (Juros)",
      "(+) Mora/Multa", "(+) Mora/multa", "(+) Mora/Multa", "(+) Mora/Multa (Juros)"}},
    {"pLValorCobrado",
     {"(=) Valor Cobrado", "(=) Valor Cobrado", "(=) Valor cobrado", "(=) Valor Cobrado", "(=) Valor Cobrado",
      "(=) Valor Cobrado", "(=) Valor cobrado", "(=) Valor Cobrado", "(=) Valor Cobrado"}},
    {"pLLocalPagamento",
     {"Local de Pagamento", "Local de pagamento", "Local de pagamento", "Local de pagamento", "Local de Pagamento",
      "Local de Pagamento", "Local de pagamento", "Local de Pagamento", "Local de Pagamento"}},
    {"pLDataDocumento",
     {"Data do Documento", "Data do Documento", "Data documento", "Data documento", "Data do Documento",
      "Data de Emissão", "Data do documento", "Data Documento", "Data do Documento"}},
    {"pLNumeroDocumento",
     {"Nº do Documento", "Número Documento", "Número do documento", "Nº documento", "Nº do Documento",
      "Número do Dcto.", "Número documento", "Nº do Documento", "Nº do Documento"}},
    {"pLEspecie",
     {"Espécie DOC", "Espécie Documento", "Espécie doc.", "Espécie doc.", "Espécie", "Espécie Dcto.",
      "Espécie Documento", "Espécie Doc.", "Espécie Doc."}},
    {"pLAceite", {"Aceite", "Aceite", "Aceite", "Aceite", "Aceite", "Aceite", "Aceite", "Aceite", "Aceite"}},
    {"pLDataProcessamento",
     {"Data Processamento", "Data Processamento", "Data processamento", "Data Process.", "Data do Processamento",
      "Data Processamento", "Data Processamento", "Data Processamento", "Data do Processamento"}},
    {"pLUsoBanco",
     {"Uso do Banco", kNaoEscreve, "Uso Banco", "Uso do banco", "Uso do Banco", "Uso do Banco", "Uso do Banco", "",
      "Uso do Banco"}},
    {"pLCarteira",
     {"Carteira", "Carteira", "Carteira", "Carteira", "Carteira", "Carteira", "Carteira", "Carteira", "Carteira"}},
    {"pLMoeda",
     {"Espécie", "Espécie", "Espécie R$", "Espécie", "Moeda", "Moeda", "Espécie", "Espécie Moeda", "Esp. Moeda"}},
    {"pLQuantidade",
     {"Quantidade", "Quantidade", "Quantidade", "Quantidade", "Quantidade", "Quantidade", "Quantidade",
      "Quantidade Moeda", "Quantidade"}},
    {"pLValor", {"xValor", "Valor", "Valor", "xValor", "Valor", "Valor", "Valor", "Valor Moeda", "Valor Moeda"}},
    {"pLSacado",
     {"Pagador", "Pagador:", "Pagador:", "Pagador:", "Pagador:", "Pagador:", "Pagador:", "Pagador:", "Pagador:"}},
    {"pLSacadorAvalista",
     {"Pagador/Avalista", "Pagador/Avalista:", "Pagador/Avalista", "Pagador/Avalista:", "Pagador/Avalista -",
      "Pagador/Avalista:", "Pagador/Avalista:", "Pagador/Avalista:", "Pagador/Avalista -"}},
    {"pLFichaCompensacao",
     {"Autenticação Mecânica - Ficha de Compensação", "Autenticação Mecânica",
      "Autenticação mecânica/FICHA DE COMPENSAÇÃO", "FICHA DE COMPENSAÇÃO", "Ficha de Compensação",
      "Autenticação Mecânica / Ficha de", "Autenticação mecânica / FICHA DE COMPENSAÇÃO", "FICHA DE COMPENSAÇÃO",
      "Ficha de Compensação"}},
    {"pLCodigoBanco", {"001-9", kCodigoDoBoleto, "041-8", "085-1", "104 - 0", "237-2", "341-7", "748-X", "756-0"}},
    {"pLCompetencia",
     {kNaoEscreve, "Competência", "Competência", kNaoEscreve, "Competência", "Competência", "Competência",
      "Competência", "Competência"}},
    {"pLSistema",
     {kNaoEscreve, "$NDTVM", "BDL", kNaoEscreve, kNaoEscreve, kNaoEscreve, "BDL", kNaoEscreve, kNaoEscreve}},
    {"pLAbatimento",
     {kNaoEscreve, "(-) Abatimento", kNaoEscreve, "(-) Outras deduções", "(-) Abatimento", "(-) Outras Deduções",
      kNaoEscreve, "(-) Outras Deduções", "(-) Abatimento"}},
    {"pLOutrosAcrescimos",
     {kNaoEscreve, "(+) Outros Acréscimos", kNaoEscreve, "(+) Outros acréscimos", "(+) Outros Acréscimos",
      "(+) Outros Acréscimos", kNaoEscreve, "(+) Outros Acréscimos", "(+) Outros Acréscimos"}},
    {"pLCodBaixa",
     {kNaoEscreve, "Código de Baixa:", kNaoEscreve, "Cód. baixa", kNaoEscreve, kNaoEscreve, kNaoEscreve, kNaoEscreve,
      kNaoEscreve}},
    {"pLAutenticacaoVerso",
     {kNaoEscreve, "Ficha de Compensacao", kNaoEscreve, kNaoEscreve, kNaoEscreve, kNaoEscreve, kNaoEscreve, kNaoEscreve,
      kNaoEscreve}},
    {"pLCNPJ",
     {kNaoEscreve, "CNPJ/CPF", "CNPJ", kNaoEscreve, kNaoEscreve, kNaoEscreve, "CNPJ/CPF", kNaoEscreve, "CNPJ"}},
    {"pLCNPJCPF",
     {kNaoEscreve, "CNPJ/CPF:", "CNPJ/CPF", kNaoEscreve, kNaoEscreve, kNaoEscreve, "CNPJ/CPF:", kNaoEscreve,
      kNaoEscreve}},
    {"pLFichaComp",
     {kNaoEscreve, kNaoEscreve, "Corte Aqui", kNaoEscreve, "FICHA DE COMPENSAÇÃO", "Corte Aqui", "Corte Aqui",
      "Corte Aqui", "Corte Aqui"}},
    {"pLAutenticacaoverso",
     {kNaoEscreve, kNaoEscreve, kNaoEscreve, "Autenticação mecânica", "Autenticação no verso", "Compensação",
      kNaoEscreve, "Autenticação Mecânica", "Autenticação no verso"}},
    {"pLCedente",
     {kNaoEscreve, kNaoEscreve, kNaoEscreve, kNaoEscreve, "Beneficiário:", kNaoEscreve, kNaoEscreve, kNaoEscreve,
      "Beneficiário:"}},
    {"pLInscrFederalBenef",
     {kNaoEscreve, kNaoEscreve, kNaoEscreve, kNaoEscreve, "CNPJ/CPF:", kNaoEscreve, kNaoEscreve, kNaoEscreve,
      "CNPJ/CPF:"}},
    {"pLCIP",
     {kNaoEscreve, kNaoEscreve, kNaoEscreve, kNaoEscreve, kNaoEscreve, "CIP", kNaoEscreve, kNaoEscreve, kNaoEscreve}},
    {"pCIP",
     {kNaoEscreve, kNaoEscreve, kNaoEscreve, kNaoEscreve, kNaoEscreve, "000", kNaoEscreve, kNaoEscreve, kNaoEscreve}},
};

// The caption column of a bank; -1 when the bank has no set of its own.
// The caption of a bank without a set of its own: the text most bank sets
// write (the earlier column on a tie), or empty when no more than half of
// the sets write the parameter. The bank-code box takes the slip's own code.
// Left alone, such a slip kept the previous slip's captions, another bank's
// code box among them.
rtl::String LegendaGenerica(const TLegenda& legenda) {
  int escrevem = 0;
  const char* melhor = nullptr;
  int vezesMelhor = 0;
  for (int c = 0; c < clQtd; ++c) {
    const char* texto = legenda.texto[c];
    if (texto == kNaoEscreve) continue;
    ++escrevem;
    if (texto == kCodigoDoBoleto) continue;
    int vezes = 0;
    for (int d = 0; d < clQtd; ++d)
      if (legenda.texto[d] != kNaoEscreve && legenda.texto[d] != kCodigoDoBoleto &&
          std::string_view(legenda.texto[d]) == texto)
        ++vezes;
    if (vezes > vezesMelhor) {
      melhor = texto;
      vezesMelhor = vezes;
    }
  }
  return 2 * escrevem > clQtd && melhor ? rtl::String(melhor) : rtl::String();
}

int ColunaLegenda(int banco) {
  switch (banco) {
    case 1: return cl1;
    case 33:
    case 353: return cl33;
    case 41: return cl41;
    case 85: return cl85;
    case 104: return cl104;
    case 237: return cl237;
    case 341: return cl341;
    case 748: return cl748;
    case 756: return cl756;
    default: return -1;
  }
}

// Banks whose slips have a layout of their own; all others share one.
int ClasseBanco(int banco) {
  switch (banco) {
    case 41:
    case 341:
    case 237:
    case 33:
    case 353:
    case 756: return banco;
    default: return 0;
  }
}

// The layout class of a slip: its bank's, except bank 756 with wallet kind
// 57, which prints in a layout of its own (a class no bank number has).
int ClasseLayout(int banco, bool banco756Carteira57) { return banco756Carteira57 ? -756 : ClasseBanco(banco); }

String Dinheiro(double v) { return rtl::FormatFloat("#,##0.00", v); }

// ------------------------------------------------------------ report

class TBankSlipPrint : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.70.1]"; }
  void ImprimirInterno() override;
  void DepoisConfigurar(engine::TWinControl* AParent) override;

  void DoFiltrarBoleto(engine::TObject* Sender, String& AFiltro);
  void DoFiltrarImovel(engine::TObject* Sender, String& AFiltro);

 private:
  // Run set-up and selection.
  void LerParametros();
  bool PegarEhCarne() const;
  String LiteralEscritorio() const;
  String Filtro(const char* coluna, const char* param) const;
  String CondicaoComum() const;
  String SQLBoletosLocacao() const;
  String TabelasVendaFinanceiro(const String& juncaoExtra = "") const;
  String SQLBoletosVendaFinanceiro() const;
  String SQLImoveisVenda() const;
  String SQLTitulosReceber() const;
  String PegarIndiceOrdenacao() const;
  data::TDataSetPtr AbrirBoletos();
  void AbrirParcelasVenda();
  void VerificarConfiguracaoEmpresa();

  // One slip.
  int BancoBoleto() const;
  String TextoBanco() const;
  uint8_t PegarCarteira() const;
  bool EhBanco756Carteira57() const;
  bool EhBanco104() const { return BancoBoleto() == 104; }
  String NomeOrigem() const;
  String TextoCarteira(int qual) const;
  String Instrucoes(const String& instrucao) const;
  void RecarregarLayout();
  String PegarArquivoLayout() const;
  void AbrirLayout(const String& arquivo);
  void CarregarLogos();
  void CarregarLegendas();
  void CarregarDadosSacado();
  void AbrirEventosRecibo();
  void CarregarEventosRecibo();
  void CarregarTotalEventos();
  void DefinirTotalEventos(const String& rotulo, const String& total);
  void CarregarTitulosReceber();
  void CarregarParcelasVenda();
  void CarregarDadosCedente();
  void CarregarMensagemBonificacao();
  void CarregarDadosBoleto();
  String PegarEnderecoBeneficiario(const String& codigoEndereco);

  // Form.
  std::vector<String> CriarOpcoesOrdem() const;
  String TextoEditor(const String& nome) const;

  // Layout writes.
  void Set(const String& nome, const String& valor) { Report()->GetParams()->SetValues(nome, valor); }
  String Get(const String& nome) const { return Report()->GetParams()->GetValues(nome); }
  void Linha(const String& texto, const String& valor) {
    Set("pObsDetalhes", texto);
    Set("pVlrLanc", valor);
  }
  // The slip row's fields, found by name once per run (names are literals).
  TField* Campo(const char* nome) const {
    auto it = FCampos.find(nome);
    if (it == FCampos.end()) it = FCampos.emplace(nome, FCdsBoleto->FieldByName(nome)).first;
    return it->second;
  }
  String Texto(const char* nome) const { return Campo(nome)->AsString(); }

  uint8_t FOrigemCaixa = 0;
  int FCodigoBancoAnterior = 0;
  // The previous slip was of bank 756 with wallet kind 57; with the bank, it
  // drives the layout reload.
  bool FCarteira57Anterior = false;
  data::TDataSetPtr FCDSDetalhes;
  data::TDataSetPtr FCdsBoleto;
  mutable std::unordered_map<std::string_view, TField*> FCampos;
  data::TDataSetPtr FCdsContasReceber;
  data::TDataSetPtr FCdsVendaImovel;
  data::TDataSetPtr FCdsLogo;
  // Read once per run by their key: the bank logos (by bank), whether the
  // office has its general configuration, whether a slip configuration
  // leaves events out (by office and configuration) and the beneficiary
  // address (by address).
  std::map<String, const engine::TBitmap*> FLogosBanco;
  std::optional<bool> FTemConfiguracaoEmpresa;
  std::map<std::pair<int, int>, bool> FExcluiEventos;
  std::map<String, String> FEnderecosBeneficiario;
  // Origin 3: each sale's instalment count (open instalments with a slip)
  // and financing total, one row per sale of the selected slips, index
  // "CODIGOESCRIT;CODIGOVENDA".
  data::TDataSetPtr FCdsParcelasVenda;
  // Origin 3: slips of each sale (by office and sale) printed so far.
  std::map<std::pair<int, int>, int> FCountParcela;
  bool FExibirImovel = false;
  bool FEhCarne = false;
  int FCodigoEscrit = 0;
  // pTabelaVenda: the sales commissions instead of the instalments.
  bool FComissoes = false;
  // pOrdem in the rental and sales modules; -1 when blank (by due date).
  int FOrdem = -1;
  double FValorTotal = 0;
  String FTabelaVenda;
};

// ------------------------------------------------------------ print run

void TBankSlipPrint::ImprimirInterno() {
  FCountParcela.clear();
  FLogosBanco.clear();
  FTemConfiguracaoEmpresa.reset();
  FExcluiEventos.clear();
  FEnderecosBeneficiario.clear();
  LerParametros();
  FExibirImovel = reports::ParametroOpcao(*this, "pExibirImovel", {0, 1}, 0) == 1;
  FEhCarne = PegarEhCarne();
  switch (engine::PegarModuloAtual()) {
    case engine::TnPerModulo::pmFinanceiro: FOrigemCaixa = kOrigemFinanceiro; break;
    case engine::TnPerModulo::pmVendas: FOrigemCaixa = kOrigemVendas; break;
    // A blank origin is the rental module's own.
    default:
      FOrigemCaixa = uint8_t(reports::ParametroOpcao(*this, "pOrigemLctoCaixa",
                                                     {kOrigemLocacao, kOrigemFinanceiro, kOrigemVendas},
                                                     kOrigemLocacao));
  }

  // Released on every path, in this order.
  reports::TLiberarSQL liberarDetalhes(FCDSDetalhes);
  reports::TLiberarSQL liberarLogo(FCdsLogo);
  reports::TLiberarSQL liberarVendaImovel(FCdsVendaImovel);
  reports::TLiberarSQL liberarContasReceber(FCdsContasReceber);
  reports::TLiberarSQL liberarBoleto(FCdsBoleto);
  reports::TLiberarSQL liberarParcelasVenda(FCdsParcelasVenda);
  FCampos.clear();
  FCdsBoleto = AbrirBoletos();
  if (FOrigemCaixa == kOrigemVendas)
    AbrirParcelasVenda();
  else if (FOrigemCaixa != kOrigemFinanceiro)
    AbrirEventosRecibo();

  const int total = FCdsBoleto->RecordCount();
  int n = 0;
  for (FCdsBoleto->First(); !FCdsBoleto->Eof(); FCdsBoleto->Next()) {
    VerificarConfiguracaoEmpresa();
    RecarregarLayout();
    CarregarLogos();
    CarregarLegendas();
    CarregarDadosSacado();
    if (FOrigemCaixa == kOrigemFinanceiro) {
      CarregarTitulosReceber();
    } else if (FOrigemCaixa == kOrigemVendas) {
      CarregarParcelasVenda();
    } else if (Campo("DETALHAREVENTOSBOLETOREMESSA")->AsBoolean()) {
      CarregarEventosRecibo();
      CarregarTotalEventos();
    } else {
      // No detail, so no total of its own: never the previous slip's.
      DefinirTotalEventos("", "");
    }
    if (BancoBoleto() == 1) CarregarDadosCedente();
    CarregarMensagemBonificacao();
    CarregarDadosBoleto();
    Report()->CSLShowProgress(++n, total);
    Report()->RepPrintSection(8);
    if (!FEhCarne) Report()->RepEndOfPage(true);
  }
}

// Every parameter of the form is checked before any statement runs; the
// origin and the property flag are read where they are used, below.
void TBankSlipPrint::LerParametros() {
  FCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  const int origem = reports::ParametroOpcao(*this, "pOrigemLctoCaixa",
                                             {kOrigemLocacao, kOrigemFinanceiro, kOrigemVendas}, kOrigemLocacao);
  reports::ParametroOpcao(*this, "pTipoBoleto", {0, 1}, 0);
  FComissoes = reports::ParametroOpcao(*this, "pTabelaVenda", {0, 1}, 0) != 0;
  for (const char* selecao : {"pCodigoBolRecibo", "pCodigoImovel", "pConfiguracaoBoleto", "pCodigoInquilino",
                              "pTipoCorrespondencia", "pLoterica", "pCodigoPessoaPgto"})
    reports::ParametroSelecao(*this, selecao);
  for (const char* data : {"pDataVencInicial", "pDataVencFinal"}) reports::ParametroData(*this, data, rtl::TDateTime());
  const engine::TnPerModulo modulo = engine::PegarModuloAtual();
  // Rental receipts' slips are always bounded by the accrual months: there
  // a blank month is refused like any text that is no date.
  const bool recibosLocacao =
      modulo != engine::TnPerModulo::pmFinanceiro && modulo != engine::TnPerModulo::pmVendas && origem == kOrigemLocacao;
  for (const char* data : {"pCompetInicial", "pCompetFinal"}) {
    if (recibosLocacao)
      reports::ParametroData(*this, data);
    else
      reports::ParametroData(*this, data, rtl::TDateTime());
  }
  if (modulo == engine::TnPerModulo::pmLocacao || modulo == engine::TnPerModulo::pmVendas)
    FOrdem = reports::ParametroOpcao(*this, "pOrdem", {0, 1, 4, 5}, -1);
  else
    reports::ParametroOpcao(*this, "pOrdem", {0}, 0);
}

bool TBankSlipPrint::PegarEhCarne() const {
  const engine::TnpqParamItem* item = Report()->GetParams()->ParamUnCheck("pTipoBoleto");
  return item && item->GetAsInteger() == 1;
}

// The office as an integer literal: the text never reaches SQL as typed.
String TBankSlipPrint::LiteralEscritorio() const {
  return data::ValorParaSQL(RepParam("pCodigoEscrit"), TFieldType::ftInteger);
}

// The office is the run's: its configuration is looked up once, the
// warning given for every slip.
void TBankSlipPrint::VerificarConfiguracaoEmpresa() {
  if (!FTemConfiguracaoEmpresa)
    FTemConfiguracaoEmpresa = data::nDMSQLDataSet::PegarQtdRegistro("EMPRESACONFIGURACAO", "CODIGOESCRIT",
                                                                     "CODIGOESCRIT = " + LiteralEscritorio()) != 0;
  if (*FTemConfiguracaoEmpresa) return;
  Report()->MsgConfigurar({"Mensagem"});
  Report()->MsgMensagem(engine::tmAviso,
                        "As taxas padrões de juros e multa foram consideradas zeradas, pois inexiste configuração "
                        "geral da empresa " +
                            RepParam("pCodigoEscrit") +
                            ". Para realizar a configuração, acesse o menu \"Configurações -> Gerais da Empresa\" "
                            "no módulo de Locação.");
}

// The selection of a host parameter on one column, with its own leading
// AND; "" when the parameter is blank (everything).
String TBankSlipPrint::Filtro(const char* coluna, const char* param) const {
  return reports::FiltroSelecao(coluna, Report()->GetParams()->GetValues(param));
}

String TBankSlipPrint::CondicaoComum() const {
  String where = "WHERE B.CODIGOESCRIT = " + LiteralEscritorio() + " " + Filtro("B.CODIGOBOLETO", "pCodigoBolRecibo");
  // Finance slips join no property: the selection has nothing to apply to.
  if (FOrigemCaixa != kOrigemFinanceiro) where += Filtro("R.CODIGOIMOVEL", "pCodigoImovel");
  where += Filtro("ECB.CODIGOEMPRESACFGBOLETO", "pConfiguracaoBoleto");
  if (!rtl::Trim(RepParam("pDataVencInicial")).empty())
    where += " AND B.DATAVENCIMENTO >= " + data::ValorParaSQL(RepParam("pDataVencInicial"), TFieldType::ftDate);
  if (!rtl::Trim(RepParam("pDataVencFinal")).empty())
    where += " AND B.DATAVENCIMENTO <= " + data::ValorParaSQL(RepParam("pDataVencFinal"), TFieldType::ftDate);
  return where;
}

// Columns every origin selects from the slip, its configuration, the
// office's account and branch, the payer and the office.
const char* const kColunasBoleto =
    "B.CODIGOBOLETO, B.DATADOCUMENTO, B.NOSSONUMERO, B.NUMERODOCUMENTO, B.CODIGOBANCOCOMDIGITO, "
    "B.ESPECIEDOCUMENTO, B.AGENCIACODIGOCEDENTE, B.DATAVENCIMENTO, B.DATAMORAJUROS, B.CODIGODEBARRA, "
    "B.DATADESCONTO, B.VALORDOCUMENTO, B.LINHADIGITAVEL, B.NUMEROBANCARIO, B.DATAPROCESSAMENTO, "
    "B.CODIGOEMPRESACFGBOLETO, B.CODIGOPESSOAFIN AS CODIGOINQ, "
    "ECB.DIGITOCODIGOCEDENTE, ECB.CODIGOCEDENTE, ECB.CARTEIRA, ECB.VARIACAOCARTEIRA, ECB.INSTRUCOES, "
    "ECB.INSTRUCOESBONIFLOC, ECB.LOCALDEPAGAMENTO, ECB.TIPOMULTA, ECB.TIPOJURO, ECB.TAXAMULTA, ECB.TAXAJURO, "
    "ECB.DIASPROTESTAR, ECB.ACEITE, ECB.DETALHAREVENTOSBOLETOREMESSA, "
    "COALESCE(EC.TAXAMULTAPADRAO, 0) AS TAXAMULTAPADRAO, COALESCE(EC.TAXAJUROPADRAO, 0) AS TAXAJUROPADRAO, "
    "AB.NRAGENCIA, AB.DGAGENCIA, PS.NOME AS SACADO, PS.INSCFEDERAL, "
    "PC.NOME, PC.INSCFEDERAL AS INSCFEDERALCEDENTE, ED.CODIGOENDERECO, "
    // A missing part is an empty text, so the line never vanishes.
    "COALESCE(CE.ENDERECO1, '') || ',' || COALESCE(ED.NRENDERECO, '') || ' - ' || COALESCE(CE.ENDERECO2, '') "
    "|| ' - ' || COALESCE(CE.CEP, '') AS ENDERECOCEDENTE, "
    "MAB.SIGLAESTADO AS SIGLAESTADOAGENCIA ";

// The person's address marked for mail; of several, the one of the lowest
// code, so that a slip never prints once per address. alias and pessoa are
// written here, never user input.
String SqlEnderecoCorrespondencia(const char* alias, const char* pessoa) {
  const String a(alias), p(pessoa);
  return "LEFT JOIN PESSOAENDERECO " + a + " ON " + a + ".CODIGOPESSOAFIN = " + p + " AND " + a +
         ".CORRESPODENCIA = 1 AND " + a + ".CODIGOENDERECO = (SELECT MIN(X.CODIGOENDERECO) FROM PESSOAENDERECO X "
         "WHERE X.CODIGOPESSOAFIN = " + p + " AND X.CORRESPODENCIA = 1) ";
}

// The slip configuration, the office's account and branch, the payer and
// the office with their mailing addresses.
String SqlJuncoesBoleto() {
  return "JOIN EMPRESACFGBOLETO ECB ON ECB.CODIGOESCRIT = B.CODIGOESCRIT "
         "AND ECB.CODIGOEMPRESACFGBOLETO = B.CODIGOEMPRESACFGBOLETO "
         "LEFT JOIN EMPRESACONFIGURACAO EC ON EC.CODIGOESCRIT = B.CODIGOESCRIT "
         "JOIN PESSOACONTABANC PCB ON PCB.CODIGOPESSOAFIN = ECB.CODIGOESCRIT "
         "AND PCB.CODIGOCONTABANC = ECB.CODIGOCONTABANC "
         "JOIN AGENCIABANC AB ON AB.CODIGOAGENCIABANC = PCB.CODIGOAGENCIABANC "
         "JOIN PESSOAFINANCEIRO PS ON PS.CODIGOPESSOAFIN = B.CODIGOPESSOAFIN " +
         SqlEnderecoCorrespondencia("PE", "PS.CODIGOPESSOAFIN") +
         "JOIN PESSOAFINANCEIRO PC ON PC.CODIGOPESSOAFIN = B.CODIGOESCRIT " +
         SqlEnderecoCorrespondencia("ED", "PC.CODIGOPESSOAFIN") +
         "LEFT JOIN VENDERECO CE ON CE.CODIGOENDERECO = ED.CODIGOENDERECO ";
}

const char* const kJoinsAgencia =
    "LEFT JOIN ENDERECO EAB ON EAB.CODIGOENDERECO = AB.CODIGOENDERECO "
    "LEFT JOIN MUNICIPIO MAB ON MAB.CODIGOMUNICIPIO = EAB.CODIGOMUNICIPIO ";

String TBankSlipPrint::SQLBoletosLocacao() const {
  // The payer's address: the property's when the contract sends the slip
  // there, else the payer's mailing address.
  auto endereco = [](const char* imovel, const char* pagador, const char* nome) {
    return String("CASE WHEN CC.ENDERECO = 1 THEN ") + imovel + " ELSE " + pagador + " END AS " + nome;
  };
  String sql =
      String("SELECT ") + kColunasBoleto +
      ", R.CODIGORECIBO, R.DTVENCBONIF, R.VLRBONIFICADO, R.CODIGOIMOVEL, R.DTREFERENCIA, R.CODIGOESCRIT, "
      "R.VLRMULTA - R.VLRALUGUEL AS VLRMULTA, CL.PERCMULTA, CC.ENDERECO, EM.NOMEEMPRE, " +
      endereco("E2.ENDERECO1", "E.ENDERECO1", "ENDERECO1") + ", " +
      endereco("E2.COMPLEMENTO", "E.COMPLEMENTO", "COMPLEMENTO") + ", " +
      endereco("E2.NOMEBAIRRO", "E.NOMEBAIRRO", "NOMEBAIRRO") + ", " + endereco("E2.CEP", "E.CEP", "CEP") + ", " +
      endereco("E2.NOMEMUNICIPIO", "E.NOMEMUNICIPIO", "NOMEMUNICIPIO") + ", " +
      endereco("E2.SIGLAESTADO", "E.SIGLAESTADO", "SIGLAESTADO") + ", " +
      endereco("I.NRENDERECO", "PE.NRENDERECO", "NRENDERECO") + ", " +
      endereco("I.COMPLEMENTO", "PE.COMPLEMENTO", "COMPLEMENTO2") +
      ", COALESCE(E2.ENDERECO1, '') || CASE WHEN COALESCE(E2.COMPLEMENTO, '') <> '' "
      "THEN CAST(' ' || E2.COMPLEMENTO AS VARCHAR(80)) ELSE CAST('' AS VARCHAR(80)) END "
      "|| ' - ' || COALESCE(E2.ENDERECO2, '') || ' ' || COALESCE(E2.CEP, '') AS ENDERECOIMOVEL, "
      "TP.DSTPIMOVEL "
      "FROM BOLETO B "
      "JOIN RECIBO R ON R.CODIGOESCRIT = B.CODIGOESCRIT AND R.CODIGOBOLETO = B.CODIGOBOLETO " +
      SqlJuncoesBoleto() +
      "JOIN CONTRATOCONFIGURACAO CC ON CC.CODIGOESCRIT = B.CODIGOESCRIT AND CC.CODIGOCONTRATO = R.CODIGOCONTRATO "
      // The receipt's own lease version, its contract's latest when it names
      // none; a receipt without one still gets its slip.
      + reports::SqlJoinVersaoRecibo("CL", "R") +
      "LEFT JOIN PESSOALOTERICA PLT ON PLT.CODIGOPESSOAFIN = CC.LOTERICA "
      "LEFT JOIN IMOVEL I ON I.CODIGOESCRIT = B.CODIGOESCRIT AND I.CODIGOIMOVEL = R.CODIGOIMOVEL "
      "LEFT JOIN TPIMOVEL TP ON TP.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL "
      "LEFT JOIN EMPREENDIMENTO EM ON EM.CODIGOESCRIT = I.CODIGOESCRIT AND EM.CODIGOEMPREEND = I.CODIGOEMPREEND "
      "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = PE.CODIGOENDERECO "
      "LEFT JOIN VENDERECO E2 ON E2.CODIGOENDERECO = I.CODIGOENDERECO " +
      kJoinsAgencia + CondicaoComum() + " AND R.DTREFERENCIA BETWEEN " +
      data::ValorParaSQL(RepParam("pCompetInicial"), TFieldType::ftDate) + " AND " +
      data::ValorParaSQL(RepParam("pCompetFinal"), TFieldType::ftDate);
  return sql + Filtro("B.CODIGOPESSOAFIN", "pCodigoInquilino") + Filtro("CC.CORRESPINQUILINO", "pTipoCorrespondencia") +
         Filtro("CC.LOTERICA", "pLoterica");
}

// FROM and WHERE of the finance and sales statements; juncaoExtra joins
// one more table after the others.
String TBankSlipPrint::TabelasVendaFinanceiro(const String& juncaoExtra) const {
  String sql = "FROM BOLETO B ";
  if (FOrigemCaixa == kOrigemFinanceiro)
    sql +=
        // A slip that covers several receivables prints once: its document
        // number and history come from its first receivable, its detail
        // lists them all.
        "JOIN DORALCONTARECEBER REC ON REC.CODIGOESCRIT = B.CODIGOESCRIT AND REC.CODIGOBOLETO = B.CODIGOBOLETO "
        "AND NOT EXISTS (SELECT 1 FROM DORALCONTARECEBER R1 WHERE R1.CODIGOESCRIT = REC.CODIGOESCRIT "
        "AND R1.CODIGOBOLETO = REC.CODIGOBOLETO AND R1.CODIGORECEBER < REC.CODIGORECEBER) "
        "JOIN DORALCONTARECEBERCAB CAB ON CAB.CODIGOESCRIT = REC.CODIGOESCRIT "
        "AND CAB.CODIGORECEBERCAB = REC.CODIGORECEBERCAB ";
  sql += SqlJuncoesBoleto() + kJoinsAgencia + "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = PE.CODIGOENDERECO ";
  if (FOrigemCaixa == kOrigemVendas)
    sql += "LEFT JOIN " + FTabelaVenda +
           " VE ON VE.CODIGOESCRIT = B.CODIGOESCRIT AND VE.CODIGOBOLETO = B.CODIGOBOLETO "
           "LEFT JOIN VENDAIMOVEL R ON R.CODIGOESCRIT = B.CODIGOESCRIT AND R.CODIGOVENDA = VE.CODIGOVENDA ";
  sql += juncaoExtra + CondicaoComum() + Filtro("B.CODIGOPESSOAFIN", "pCodigoPessoaPgto");
  if (FOrigemCaixa == kOrigemVendas) {
    if (!FComissoes)
      sql += " and VE.Situacao <> " + data::ValorParaSQL(4) + " and VE.Situacao <> " + data::ValorParaSQL(5) + " ";
    else
      // Commissions have no status; without this the outer join would print
      // every slip of the office (rental and finance ones too) as a sale's.
      sql += " and VE.CodigoBoleto is not null ";
  }
  return sql;
}

String TBankSlipPrint::SQLBoletosVendaFinanceiro() const {
  String sql = String("SELECT DISTINCT ") + kColunasBoleto + ", B.CODIGOESCRIT, ";
  if (FOrigemCaixa == kOrigemFinanceiro)
    sql +=
        "REC.CODIGORECEBER AS CODIGORECIBO, REC.CODIGORECEBERCAB AS CODIGOIMOVEL, CAB.NUMERONF, "
        "CAB.HISTORICOCAIXACAB, ";
  else
    sql +=
        "0 AS CODIGORECIBO, (SELECT IMOVEIS FROM IMOVEISVENDA(B.CODIGOESCRIT, R.CODIGOVENDA)) AS CODIGOIMOVEL, "
        "R.CODIGOVENDA, ";
  sql +=
      "0 AS DTVENCBONIF, 0 AS VLRBONIFICADO, 0 AS VLRMULTA, 0 AS PERCMULTA, CURRENT_TIMESTAMP AS DTREFERENCIA, "
      "CAST(NULL AS SMALLINT) AS ENDERECO, CAST(NULL AS VARCHAR(100)) AS NOMEEMPRE, "
      "E.ENDERECO1, E.COMPLEMENTO, E.NOMEBAIRRO, E.CEP, E.NOMEMUNICIPIO, E.SIGLAESTADO, PE.NRENDERECO, "
      "PE.COMPLEMENTO AS COMPLEMENTO2 " +
      TabelasVendaFinanceiro();
  return sql;
}

String TBankSlipPrint::SQLImoveisVenda() const {
  return "SELECT DISTINCT B.CODIGOESCRIT, VE.CODIGOVENDA, R.CODIGOIMOVEL, DC.IPTUQUADRA, DC.IPTULOTE " +
         TabelasVendaFinanceiro(
             "LEFT JOIN IMOVELDOC DC ON DC.CODIGOESCRIT = B.CODIGOESCRIT AND DC.CODIGOIMOVEL = R.CODIGOIMOVEL ");
}

String TBankSlipPrint::SQLTitulosReceber() const {
  String sql =
      "SELECT CR.CodigoEscrit, CR.CodigoReceberCab, CR.CodigoReceber, CR.DocumentoRec, CR.DataLancamentoRec, "
      "CR.DataVencimentoRec, CR.ValorRec, CR.ParcelaRec, CB.HistoricoCaixaCab, CR.CodigoBoleto "
      "FROM DORALCONTARECEBER CR JOIN DORALCONTARECEBERCAB CB ON CR.CodigoEscrit = CB.CodigoEscrit "
      "AND CR.CodigoReceberCab = CB.CodigoReceberCab "
      "WHERE CR.CodigoEscrit = " +
      LiteralEscritorio();
  // Without a slip selection: the receivables of every slip of the office.
  const String boletos = rtl::Trim(RepParam("pCodigoBolRecibo"));
  if (boletos.empty())
    sql += " AND CR.CodigoBoleto IS NOT NULL";
  else
    sql += data::FilterInterval("CR.CodigoBoleto", boletos, data::TInclusionKind::ikCodes, 0, true);
  return sql + " ORDER BY CR.CodigoEscrit, CR.CodigoReceber";
}

String TBankSlipPrint::PegarIndiceOrdenacao() const {
  const engine::TnPerModulo modulo = engine::PegarModuloAtual();
  if (modulo != engine::TnPerModulo::pmLocacao && modulo != engine::TnPerModulo::pmVendas) return "DataVencimento";
  switch (FOrdem) {
    case 0: return "CODIGOINQ";
    case 1: return "SACADO;CODIGOINQ";
    case 4: return "CODIGOIMOVEL;CODIGOBOLETO";
    case 5: return "ENDERECO1;CODIGOBOLETO";
    default: return "DataVencimento";
  }
}

data::TDataSetPtr TBankSlipPrint::AbrirBoletos() {
  String sql;
  if (FOrigemCaixa == kOrigemFinanceiro || FOrigemCaixa == kOrigemVendas) {
    FTabelaVenda = FComissoes ? "VendaComissaoReceber" : "VendaParcelaReceber";
    if (FOrigemCaixa == kOrigemVendas && FExibirImovel) {
      FCdsVendaImovel = data::ExecutarSQL(SQLImoveisVenda());
      static_cast<data::TnClientDataSet*>(FCdsVendaImovel.get())->SetIndexFieldNames("CODIGOESCRIT;CODIGOVENDA");
    }
    if (FOrigemCaixa == kOrigemFinanceiro) {
      // Each slip lists its own receivables: a range on this index.
      FCdsContasReceber = data::ExecutarSQL(SQLTitulosReceber());
      static_cast<data::TnClientDataSet*>(FCdsContasReceber.get())->SetIndexFieldNames("CODIGOESCRIT;CODIGOBOLETO");
    }
    sql = SQLBoletosVendaFinanceiro();
  } else {
    sql = SQLBoletosLocacao();
  }
  data::TDataSetPtr boletos = data::ExecutarSQL(sql);
  static_cast<data::TnClientDataSet*>(boletos.get())->SetIndexFieldNames(PegarIndiceOrdenacao());
  return boletos;
}

// The count and total of every sale the selected slips charge, in one
// statement; each slip then finds its sale by key.
void TBankSlipPrint::AbrirParcelasVenda() {
  std::set<int> vendas;
  const TField* venda = FCdsBoleto->FieldByName("CodigoVenda");
  for (FCdsBoleto->First(); !FCdsBoleto->Eof(); FCdsBoleto->Next())
    if (!venda->IsNull()) vendas.insert(venda->AsInteger());
  const String selecao = TextoSelecao(vendas);
  const String situacao =
      "V." + String(FComissoes ? "SituacaoDoc" : "Situacao");
  FCdsParcelasVenda = data::ExecutarSQL(
      "SELECT V.CODIGOESCRIT, V.CODIGOVENDA, "
      "COUNT(CASE WHEN V.CodigoBoleto IS NOT NULL AND " + situacao + " <> " + data::ValorParaSQL(4) + " AND " +
      situacao + " <> " + data::ValorParaSQL(5) + " THEN 1 END) AS QTDPARCELA, SUM(V.Valor) AS TOTALPARCELA "
      "FROM " + FTabelaVenda + " V WHERE V.CODIGOESCRIT = " + LiteralEscritorio() +
      data::FilterInterval("V.CODIGOVENDA", selecao, data::TInclusionKind::ikCodes, 0, true) +
      " GROUP BY V.CODIGOESCRIT, V.CODIGOVENDA");
  static_cast<data::TnClientDataSet*>(FCdsParcelasVenda.get())->SetIndexFieldNames("CODIGOESCRIT;CODIGOVENDA");
}

// ------------------------------------------------------------ one slip

String TBankSlipPrint::TextoBanco() const { return rtl::Copy(Texto("CODIGOBANCOCOMDIGITO"), 1, 3); }

int TBankSlipPrint::BancoBoleto() const { return rtl::StrToInt(TextoBanco()); }

uint8_t TBankSlipPrint::PegarCarteira() const { return uint8_t(rtl::StrToInt(Texto("CARTEIRA"))); }

bool TBankSlipPrint::EhBanco756Carteira57() const { return BancoBoleto() == 756 && PegarCarteira() == 57; }

String TBankSlipPrint::NomeOrigem() const {
  switch (FOrigemCaixa) {
    case kOrigemLocacao: return "Locação";
    case kOrigemFinanceiro: return "Financeiro";
    case kOrigemVendas: return "Vendas";
    default: return "";
  }
}

// One of the three wallet texts of the slip's bank and wallet kind, from a
// wallet of its own.
String TBankSlipPrint::TextoCarteira(int qual) const {
  std::unique_ptr<domain::TCarteira> carteira = domain::TFactoryBoleto::Carteira(TextoBanco());
  const domain::TTextosCarteira& textos = carteira->Setar(PegarCarteira());
  return qual == 1 ? textos.TextoCarteira1() : qual == 2 ? textos.TextoCarteira2() : textos.TextoCarteira3();
}

String TBankSlipPrint::Instrucoes(const String& instrucao) const {
  const domain::TBoleto boleto;
  return boleto.RetornarInstrucoes(
      Campo("TIPOMULTA")->AsInteger(), Campo("TIPOJURO")->AsInteger(), Campo("DIASPROTESTAR")->AsInteger(),
      Texto("TAXAMULTA"), Texto("TAXAMULTAPADRAO"), Texto("PERCMULTA"), Texto("TAXAJURO"), Texto("TAXAJUROPADRAO"),
      instrucao, Texto("DATAVENCIMENTO"), Texto("DATAMORAJUROS"), Texto("DTVENCBONIF"), NomeOrigem(),
      Campo("VALORDOCUMENTO")->AsFloat(), Campo("VLRBONIFICADO")->AsFloat(), Campo("VLRMULTA")->AsFloat());
}

void TBankSlipPrint::RecarregarLayout() {
  const int banco = BancoBoleto();
  const bool carteira57 = EhBanco756Carteira57();
  if (FCdsBoleto->RecNo() == 1 ||
      ClasseLayout(banco, carteira57) != ClasseLayout(FCodigoBancoAnterior, FCarteira57Anterior))
    AbrirLayout(PegarArquivoLayout());
  FCodigoBancoAnterior = banco;
  FCarteira57Anterior = carteira57;
}

String TBankSlipPrint::PegarArquivoLayout() const {
  if (FEhCarne) return engine::MainAction(kActCarne)->ArquivoLayout();
  if (EhBanco756Carteira57()) return engine::MainAction(kActBanco756Carteira57)->ArquivoLayout();
  const engine::TnAction* propria = Report()->GetDMPower()->Action();
  if (!propria) throw rtl::Exception("Layout do relatório não informado.");
  return propria->ArquivoLayout();
}

// The engine rebuilds the layout before the slip's logos and captions are
// written.
void TBankSlipPrint::AbrirLayout(const String& arquivo) { Report()->LoadLayoutFromFile(arquivo); }

// Each bank's logo is read once per run (the office is the run's) and
// kept by the report; later slips of the bank show the same picture.
void TBankSlipPrint::CarregarLogos() {
  const String banco = TextoBanco();
  auto conhecido = FLogosBanco.find(banco);
  if (conhecido == FLogosBanco.end()) {
    const data::TSqlValues valores{banco, FCodigoEscrit};
    if (!FCdsLogo)
      FCdsLogo = data::ExecutarSQL(
          "SELECT E.LOGO LOGOEMPRESA, B.LOGO LOGOBANCO FROM ESCRITORIO  E JOIN BANCO B ON B.CODIGOBANCO = "
          ":pCodigoBanco WHERE E.CODIGOESCRIT = :pCodigoEscrit",
          valores);
    else
      data::RefreshSQL(FCdsLogo.get(), valores);
    conhecido = FLogosBanco.emplace(banco, engine::CarregarLogoEmpresa(Report(), FCdsLogo->FieldByName("LOGOBANCO"))).first;
  }
  if (EhBanco756Carteira57()) return;
  const engine::TBitmap* logo = conhecido->second;
  for (const char* nome : {"LogoBanco", "LogoBancoSacado"})
    if (engine::TnpqImage* imagem = Report()->ImageByName(nome)) imagem->SetImage(logo);
}

void TBankSlipPrint::CarregarLegendas() {
  const int coluna = ColunaLegenda(BancoBoleto());
  if (coluna < 0) {
    for (const TLegenda& legenda : kLegendas) Set(legenda.param, LegendaGenerica(legenda));
    Set("pLCodigoBanco", Texto("CODIGOBANCOCOMDIGITO"));
  }
  Set("pLTextoResponsabilidade", "Instruções - Texto de Responsabilidade do Beneficiário:");
  Set("pLCedente", "Beneficiário");
  Set("pLInscrFederalBenef", "CNPJ/CPF");
  if (coluna < 0) return;
  for (const TLegenda& legenda : kLegendas) {
    const char* texto = legenda.texto[coluna];
    if (texto == kNaoEscreve) continue;
    Set(legenda.param, texto == kCodigoDoBoleto ? Texto("CODIGOBANCOCOMDIGITO") : String(texto));
  }
}

void TBankSlipPrint::CarregarDadosSacado() {
  Set("pNomeEscrit", Texto("NOME"));
  Set("pInscrFederalBenef", Texto("INSCFEDERALCEDENTE"));
  Set("pAgenciaCodigoCedente", Texto("AGENCIACODIGOCEDENTE"));
  Set("pDigAgenciaCodigoCedente", EhBanco756Carteira57() ? "-" + Texto("DIGITOCODIGOCEDENTE") : String());
  Set("pSacado", Texto("SACADO"));
  Set("pInscrFederalSacado", Texto("INSCFEDERAL"));
  Set("pNumeroBacario", Texto("NUMEROBANCARIO"));
  Set("pDataVencimento", Texto("DATAVENCIMENTO"));
  Set("pValorDocumento", Dinheiro(Campo("VALORDOCUMENTO")->AsFloat()));
  Set("pCodInquilino", Texto("CODIGOINQ"));
  Set("pCompetencia", rtl::FormatDateTime("mm/yyyy", Campo("DATAVENCIMENTO")->AsDateTime()));

  if (FOrigemCaixa == kOrigemFinanceiro) {
    // For finance slips CODIGOIMOVEL holds the receivable header.
    const String nota = Texto("NUMERONF");
    Set("pNumeroDcto", nota.empty() ? Texto("CODIGOIMOVEL") : nota + " - " + Texto("CODIGOIMOVEL"));
  } else if (FOrigemCaixa == kOrigemVendas) {
    Set("pNumeroDcto", Texto("CODIGOVENDA"));
  } else {
    // The receipt's own accrual month: the slip row is joined to its
    // receipt by office and code, so it carries it.
    Set("pCompetencia", rtl::FormatDateTime("mm/yyyy", Campo("DTREFERENCIA")->AsDateTime()));
    Set("pNumeroDcto", Texto("CODIGOIMOVEL") + " - " + Texto("CODIGORECIBO"));
  }

  String linha1 =
      Texto("ENDERECO1") + ", " + Texto("NRENDERECO") + " " + Texto("COMPLEMENTO") + " " + Texto("COMPLEMENTO2");
  if (!Texto("NOMEEMPRE").empty()) linha1 += "  " + Texto("NOMEEMPRE");
  Set("pEnderecoSacado1", linha1 + " - " + Texto("NOMEBAIRRO"));
  Set("pEnderecoSacado2", Texto("CEP") + " " + Texto("NOMEMUNICIPIO") + " - " + Texto("SIGLAESTADO"));

  const int banco = BancoBoleto();
  if (banco == 341) Set("pEnderecoSacado1", Get("pEnderecoSacado1") + " " + Get("pEnderecoSacado2"));
  if (banco == 748)
    Set("pEnderecoSacado2", Texto("NOMEMUNICIPIO") + "   " + Texto("SIGLAESTADO") + " - " + Texto("CEP"));
  if (banco == 1 || EhBanco756Carteira57())
    Set("pEnderecoSacado2", Texto("NOMEMUNICIPIO") + " - " + Texto("SIGLAESTADO") + " - " + Texto("CEP"));
}

// The tenant entries of every receipt whose slip shows them, without the
// events the slip's configuration leaves out, in one statement for the run:
// each receipt is paired with its own slip (its office, payer and
// configuration), as the slip statement pairs them. Each slip then takes
// its receipt's entries, in sequence order, from this work table. An entry
// whose event left the catalogue still shows and counts.
void TBankSlipPrint::AbrirEventosRecibo() {
  std::set<int> recibos;
  const TField* recibo = FCdsBoleto->FieldByName("CODIGORECIBO");
  const TField* detalhar = FCdsBoleto->FieldByName("DETALHAREVENTOSBOLETOREMESSA");
  for (FCdsBoleto->First(); !FCdsBoleto->Eof(); FCdsBoleto->Next())
    if (detalhar->AsBoolean()) recibos.insert(recibo->AsInteger());
  if (recibos.empty()) return;
  const String selecao = TextoSelecao(recibos);
  FCDSDetalhes = data::ExecutarSQL(
      "SELECT RE.CODIGORECIBO, RE.CODIGOEVENTO, E.DSEVENTO, RE.VLRLANC, RE.OBSERVACAO, RE.OPERACAO, RE.SEQ "
      "FROM RECIBO R "
      "JOIN RECIBOEVENTO RE ON RE.CODIGOESCRIT = R.CODIGOESCRIT AND RE.CODIGORECIBO = R.CODIGORECIBO "
      "LEFT JOIN EVENTO E ON E.CODIGOEVENTO = RE.CODIGOEVENTO "
      "JOIN BOLETO B ON B.CODIGOESCRIT = RE.CODIGOESCRIT AND B.CODIGOBOLETO = R.CODIGOBOLETO "
      "AND B.CODIGOPESSOAFIN = RE.CODIGOPESSOAFIN "
      "WHERE R.CODIGOESCRIT = :pCODIGOESCRIT AND RE.TIPOPESSOA = 2" +
          data::FilterInterval("R.CODIGORECIBO", selecao, data::TInclusionKind::ikCodes, 0, true) +
          " AND NOT EXISTS (SELECT 1 FROM EMPRESACFGBOLETOEVENTO CE WHERE CE.CODIGOESCRIT = B.CODIGOESCRIT "
          "AND CE.CODIGOEMPRESACFGBOLETO = B.CODIGOEMPRESACFGBOLETO AND CE.CODIGOEVENTO = RE.CODIGOEVENTO)",
      FCodigoEscrit);
  static_cast<data::TnClientDataSet*>(FCDSDetalhes.get())->SetIndexFieldNames("CODIGORECIBO;SEQ");
}

void TBankSlipPrint::CarregarEventosRecibo() {
  auto* entradas = static_cast<data::TnClientDataSet*>(FCDSDetalhes.get());
  entradas->SetRange({Campo("CODIGORECIBO")->Value()}, {Campo("CODIGORECIBO")->Value()});
  FValorTotal = 0;
  if (!FCDSDetalhes->IsEmpty()) {
    Linha("Evento", "Valor(R$)");
    Linha("Imóvel " + Texto("CODIGOIMOVEL") + ": " + Texto("DSTpImovel") + " - " + Texto("EnderecoImovel"), "");
  }
  const TField* codigo = FCDSDetalhes->FieldByName("CODIGOEVENTO");
  const TField* descricao = FCDSDetalhes->FieldByName("DSEVENTO");
  const TField* valor = FCDSDetalhes->FieldByName("VLRLANC");
  const TField* observacao = FCDSDetalhes->FieldByName("OBSERVACAO");
  const TField* operacao = FCDSDetalhes->FieldByName("OPERACAO");
  for (FCDSDetalhes->First(); !FCDSDetalhes->Eof(); FCDSDetalhes->Next()) {
    const String obs = rtl::Trim(observacao->AsString());
    // An event without a description (or no longer in the catalogue) shows
    // its code as stored, so that its line still has a text.
    const String evento =
        rtl::Trim(descricao->AsString()).empty() ? rtl::IntToStr(codigo->AsInteger()) : descricao->AsString();
    Linha(obs.empty() ? evento : evento + " " + observacao->AsString(), Dinheiro(valor->AsFloat()));
    FValorTotal += valor->AsFloat() * operacao->AsInteger();
    Set("pOperacao", operacao->AsInteger() == -1 ? "-" : "+");
  }
  for (const char* nome : {"pDsEvento", "pVlrLanc", "pOperacao", "pObsDetalhes"}) Set(nome, "");
}

void TBankSlipPrint::CarregarTotalEventos() {
  const std::pair<int, int> chave{Campo("CODIGOESCRIT")->AsInteger(), Campo("CODIGOEMPRESACFGBOLETO")->AsInteger()};
  auto conhecida = FExcluiEventos.find(chave);
  if (conhecida == FExcluiEventos.end()) {
    const Variant excluidos = data::nDMSQLDataSet::PegarValorCampo(
        "EMPRESACFGBOLETOEVENTO", "COUNT(*)",
        "CODIGOESCRIT = " + data::ValorParaSQL(Campo("CODIGOESCRIT")->Value(), TFieldType::ftInteger) +
            " AND CODIGOEMPRESACFGBOLETO = " +
            data::ValorParaSQL(Campo("CODIGOEMPRESACFGBOLETO")->Value(), TFieldType::ftInteger));
    conhecida = FExcluiEventos.emplace(chave, data::VarToIntDef(excluidos, 0) != 0).first;
  }
  // A configuration that leaves events out has no total to show: cleared,
  // so the previous slip's never shows here.
  if (conhecida->second)
    DefinirTotalEventos("", "");
  else
    DefinirTotalEventos("Valor Total", Dinheiro(FValorTotal));
}

void TBankSlipPrint::DefinirTotalEventos(const String& rotulo, const String& total) {
  Set("pLabelTotal", rotulo);
  Set("pTotal", total);
}

// The slip's own receivables (a range on the office and slip), their total
// and the history of each of their headers.
void TBankSlipPrint::CarregarTitulosReceber() {
  TMapRec* rec = reports::PegarMapper<TMapRec>(FCdsContasReceber.get());
  auto* titulos = static_cast<data::TnClientDataSet*>(FCdsContasReceber.get());
  titulos->SetRange({Campo("CODIGOESCRIT")->Value(), Campo("CODIGOBOLETO")->Value()},
                    {Campo("CODIGOESCRIT")->Value(), Campo("CODIGOBOLETO")->Value()});
  FCdsContasReceber->First();
  if (!FCdsContasReceber->IsEmpty())
    Linha(data::PadCharRight("Parcela", 15) + data::PadCharRight("Documento", 46) + data::PadCharRight("Emissão", 51) +
              data::PadCharRight("Vencimento", 50),
          "Valor(R$)");
  double total = 0;
  std::vector<String> historicos;
  std::set<int> cabecalhos;
  for (; !FCdsContasReceber->Eof(); FCdsContasReceber->Next()) {
    if (cabecalhos.insert(rec->CodigoReceberCab->AsInteger()).second && !rec->HistoricoCaixaCab->AsString().empty())
      historicos.push_back(rec->HistoricoCaixaCab->AsString());
    Linha(data::PadCharRight(rtl::Trim(rec->ParcelaRec->AsString()), 20) +
              data::PadCharRight(rtl::Trim(rec->DocumentoRec->AsString()), 50) +
              data::PadCharRight(rtl::Trim(rec->DataLancamentoRec->AsString()), 50) +
              data::PadCharRight(rtl::Trim(rec->DataVencimentoRec->AsString()), 50),
          Dinheiro(rec->ValorRec->AsFloat()));
    total += rec->ValorRec->AsFloat();
  }
  Linha("Total dos Títulos: ", Dinheiro(total));
  for (const String& historico : historicos) Linha(historico, "");
  Set("pObsDetalhes", "");
  Set("pVlrLanc", "");
}

// Count, total and counter are those of the slip's own sale, whatever else
// the run prints.
void TBankSlipPrint::CarregarParcelasVenda() {
  const int contagem = ++FCountParcela[{Campo("CodigoEscrit")->AsInteger(), Campo("CodigoVenda")->AsInteger()}];
  auto* resumo = static_cast<data::TnClientDataSet*>(FCdsParcelasVenda.get());
  const bool achou = resumo->FindKey({Campo("CodigoEscrit")->Value(), Campo("CodigoVenda")->Value()});
  const int quantidade = achou ? resumo->FieldByName("QTDPARCELA")->AsInteger() : 0;
  const TField* total = resumo->FieldByName("TOTALPARCELA");
  if (quantidade > 0) Linha("Parcela:", rtl::IntToStr(contagem) + " / " + rtl::IntToStr(quantidade));
  if (achou && !total->IsNull() && total->AsFloat() > 0)
    Linha("Total do Financiamento:", Dinheiro(total->AsFloat()));
  if (FExibirImovel) {
    auto* imoveis = static_cast<data::TnClientDataSet*>(FCdsVendaImovel.get());
    imoveis->SetRange({Campo("CodigoEscrit")->Value(), Campo("CodigoVenda")->Value()},
                      {Campo("CodigoEscrit")->Value(), Campo("CodigoVenda")->Value()});
    const TField* quadra = imoveis->FieldByName("IPTUQUADRA");
    const TField* lote = imoveis->FieldByName("IPTULOTE");
    for (imoveis->First(); !imoveis->Eof(); imoveis->Next())
      if (!quadra->IsNull() || !lote->IsNull())
        Linha("Quadra " + quadra->AsString() + ", Lote " + lote->AsString(), "");
  }
  Set("pObsDetalhes", "");
  Set("pVlrLanc", "");
}

void TBankSlipPrint::CarregarDadosCedente() {
  for (const char* nome : {"pDsEvento", "pVlrLanc", "pOperacao"}) Set(nome, "");
  Set("pObsDetalhes", "Dados do Cedente");
  Set("pObsDetalhes", Texto("NOME") + " - " + Texto("INSCFEDERALCEDENTE"));
  Set("pObsDetalhes", Texto("EnderecoCedente"));
  Set("pObsDetalhes", "");
}

void TBankSlipPrint::CarregarMensagemBonificacao() {
  const double bonificado = Campo("VLRBONIFICADO")->AsFloat();
  if (bonificado > 0 && bonificado < Campo("VALORDOCUMENTO")->AsFloat())
    Set("pMSGBonificacao", Instrucoes(Texto("INSTRUCOESBONIFLOC")));
  else
    Set("pMSGBonificacao", "");
}

void TBankSlipPrint::CarregarDadosBoleto() {
  const TField* aceite = Campo("ACEITE");
  const bool temAceite = !aceite->IsNull() && aceite->AsInteger() != 0;
  const String marcaAceite = !temAceite ? "N" : Texto("SIGLAESTADOAGENCIA") == "PR" ? "S" : "A";

  Set("pLinhaDigitavel", Texto("LINHADIGITAVEL"));
  Set("pLocal", Texto("LOCALDEPAGAMENTO"));
  Set("pDataProcess", rtl::FormatDateTime("dd/mm/yyyy", Campo("DATAPROCESSAMENTO")->AsDateTime()));
  Set("pImpNossoNumero", Texto("NOSSONUMERO"));
  Set("pEspecieDoc", Texto("ESPECIEDOCUMENTO"));
  // Written for every slip, so another bank's slip never shows them.
  Set("pEndBenef", EhBanco104() ? PegarEnderecoBeneficiario(Texto("CODIGOENDERECO")) : String());
  for (const char* nome : {"pLocal2", "pCNPJ", "pSacado2", "pCNPJCPF"}) Set(nome, "");

  Set("pMemo", Instrucoes(Texto("INSTRUCOES")));
  if (NomeOrigem() == "Financeiro" && !Texto("HISTORICOCAIXACAB").empty())
    Set("pMemo", Get("pMemo") + "\r\n" + Texto("HISTORICOCAIXACAB"));

  Set("pCodigoBarra", Texto("CODIGODEBARRA"));
  Set("pAceite", marcaAceite);
  Set("pMoeda", "R$");
  const rtl::TDateTime documento = Campo("DATADOCUMENTO")->AsDateTime();
  const bool semData = documento.value <= 0 || rtl::YearOf(documento) <= 1899;
  Set("pDataDocumento",
      rtl::FormatDateTime("dd/mm/yyyy", semData ? Campo("DATAPROCESSAMENTO")->AsDateTime() : documento));
  Set("pCarteiraDesc", TextoCarteira(2));

  switch (BancoBoleto()) {
    case 1: {
      String carteira = TextoCarteira(1);
      if (!Campo("VARIACAOCARTEIRA")->IsNull()) carteira += "/" + Texto("VARIACAOCARTEIRA");
      Set("pAceite", "N");
      Set("pCarteiraDesc", carteira);
      break;
    }
    case 33:
    case 353:
    case 748:
      Set("pAceite", temAceite ? "SIM" : "NÃO");
      Set("pMoeda", "REAL");
      break;
    case 341:
      Set("pLocal", "ATE O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU");
      Set("pLocal2", "APOS O VENCIMENTO PAGUE SOMENTE NO ITAU");
      Set("pCarteiraDesc", TextoCarteira(3));
      [[fallthrough]];
    case 41:
      Set("pCNPJ", Texto("INSCFEDERALCEDENTE"));
      Set("pSacado2", Texto("SACADO"));
      Set("pCNPJCPF", Texto("INSCFEDERAL"));
      Set("pLAutenticacaoverso", "");
      break;
    case 756:
      if (PegarCarteira() == 57) Set("pCarteiraDesc", TextoCarteira(1));
      break;
    default: break;
  }
}

// One line: street - district - town - state - postcode of the office's
// address; "" when the office has no mailing address or it is not found. A
// missing part is an empty text, and the text holds every part at its full
// size (243 characters), so a long address never stops the run.
String TBankSlipPrint::PegarEnderecoBeneficiario(const String& codigoEndereco) {
  if (rtl::Trim(codigoEndereco).empty()) return "";
  auto conhecido = FEnderecosBeneficiario.find(codigoEndereco);
  if (conhecido != FEnderecosBeneficiario.end()) return conhecido->second;
  data::TDataSetPtr ds = data::ExecutarSQL(
      "SELECT CAST(COALESCE(LOGRADORO.NOMELOGRADORO, '') || ' - ' || COALESCE(BAIRRO.NOMEBAIRRO, '') || ' - ' "
      "|| COALESCE(MUNICIPIO.NOMEMUNIC, '') || ' - ' || COALESCE(MUNICIPIO.SIGLAESTADO, '') || ' - ' "
      "|| COALESCE(ENDERECO.CEP, '') AS VARCHAR(250)) AS ENDCOMPLETO "
      "FROM PESSOAENDERECO "
      "LEFT JOIN ENDERECO ON ENDERECO.CODIGOENDERECO = PESSOAENDERECO.CODIGOENDERECO "
      "LEFT JOIN MUNICIPIO ON MUNICIPIO.CODIGOMUNICIPIO = ENDERECO.CODIGOMUNICIPIO "
      "LEFT JOIN BAIRRO ON BAIRRO.CODIGOBAIRRO = ENDERECO.CODIGOBAIRRO "
      "LEFT JOIN LOGRADORO ON LOGRADORO.CODIGOLOGRADORO = ENDERECO.CODIGOLOGRADORO "
      "LEFT JOIN TIPOLOGRADORO ON TIPOLOGRADORO.CODIGOTIPOLOGRADORO = ENDERECO.CODIGOTIPOLOGRADORO "
      "WHERE PESSOAENDERECO.CODIGOENDERECO = :pCodEndereco",
      rtl::StrToInt(codigoEndereco));
  reports::TLiberarSQL liberar(ds);
  const String endereco = ds->IsEmpty() ? String() : ds->FieldByName("EndCompleto")->AsString();
  FEnderecosBeneficiario.emplace(codigoEndereco, endereco);
  return endereco;
}

// ------------------------------------------------------------ parameter form

void TBankSlipPrint::DepoisConfigurar(engine::TWinControl* AParent) {
  TnrwBaseDll::DepoisConfigurar(AParent);
  if (auto* ed = dynamic_cast<engine::TnFraCtrlNDLink*>(EdFindFieldControl("pCodigoBolRecibo")))
    ed->OnFiltrar.Set(this, &TBankSlipPrint::DoFiltrarBoleto);
  if (auto* ed = dynamic_cast<engine::TnFraCtrlNDLink*>(EdFindFieldControl("pCodigoImovel")))
    ed->OnFiltrar.Set(this, &TBankSlipPrint::DoFiltrarImovel);

  const engine::TnPerModulo modulo = engine::PegarModuloAtual();
  const bool locacao = modulo == engine::TnPerModulo::pmLocacao;
  for (const char* nome : {"pCompetInicial", "pCompetFinal"}) {
    EdVisibleField(nome, locacao);
    EdRequiredField(nome, locacao);
  }
  for (const char* nome : {"pTipoCorrespondencia", "pCodigoInquilino", "pLoterica"}) {
    EdVisibleField(nome, locacao);
    EdRequiredField(nome, false);
  }

  const bool vendas = modulo == engine::TnPerModulo::pmVendas;
  for (const char* nome : {"pCodigoPessoaPgto", "pTabelaVenda", "pExibirImovel"}) EdVisibleField(nome, vendas);
  EdRequiredField("pCodigoPessoaPgto", false);
  for (const char* nome : {"pTabelaVenda", "pDataVencInicial", "pDataVencFinal", "pExibirImovel"})
    EdRequiredField(nome, vendas);

  if (engine::TnFraControle* ordem = EdFindFieldControl("pOrdem")) {
    engine::TnFieldDefinicao* definicao = engine::PegarDefinicao(ordem->GetFieldValido());
    definicao->LimparOpcoes();
    rtl::TStringList opcoes;
    for (const String& opcao : CriarOpcoesOrdem()) opcoes.Add(opcao);
    definicao->SetNomesValores(opcoes);
    ordem->Reconstruir();
  }
}

std::vector<String> TBankSlipPrint::CriarOpcoesOrdem() const {
  switch (engine::PegarModuloAtual()) {
    case engine::TnPerModulo::pmLocacao:
      return {"Inquilino (Código)=0", "Inquilino (Nome)=1", "Imóvel (Código)=4", "Imóvel (Endereço)=5"};
    case engine::TnPerModulo::pmVendas:
      return {"Pessoa Pagamento (código)=0", "Pessoa Pagamento (nome)=1", "Imóvel (código)=4", "Imóvel (endereço)=5"};
    default: return {"Vencimento=0"};
  }
}

String TBankSlipPrint::TextoEditor(const String& nome) const {
  const engine::TnFraControle* ed = EdFindFieldControl(nome);
  return ed ? ed->GetAsString() : RepParam(nome);
}

// The editors' dates become validated literals: a text that is not a date
// raises instead of reaching the lookup's SQL.
void TBankSlipPrint::DoFiltrarBoleto(engine::TObject* Sender, String& AFiltro) {
  const engine::TnPerModulo modulo = engine::PegarModuloAtual();
  if (modulo == engine::TnPerModulo::pmLocacao)
    AFiltro = " ((REC.DTREFERENCIA >= " + data::ValorParaSQL(TextoEditor("pCompetInicial"), TFieldType::ftDate) +
              ") AND (REC.DTREFERENCIA <= " + data::ValorParaSQL(TextoEditor("pCompetFinal"), TFieldType::ftDate) +
              ")) ";
  else if (modulo == engine::TnPerModulo::pmVendas)
    AFiltro = data::TemDados("", AFiltro, " and ") +
              "(B.DataVencimento >= " + data::ValorParaSQL(TextoEditor("pDataVencInicial"), TFieldType::ftDate) +
              "and B.DataVencimento <= " + data::ValorParaSQL(TextoEditor("pDataVencFinal"), TFieldType::ftDate) + ")";
}

void TBankSlipPrint::DoFiltrarImovel(engine::TObject* Sender, String& AFiltro) {
  if (engine::PegarModuloAtual() == engine::TnPerModulo::pmLocacao)
    AFiltro = data::TemDados("", AFiltro, " and ") + "((Negociacao = 1) or (Negociacao = 2)) ";
}

}  // namespace

RR_REGISTER_REPORT(TBankSlipPrint)
