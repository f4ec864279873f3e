// Property catalogue: one striped line per property of the selected offices
// (development, code, structure, complement, type, kind of negotiation and
// status), then the number of properties and the counts per development,
// property type and kind of negotiation. Optionally each office gets its own
// pages and counts. The column header is printed at the top of every page by
// a handler of the page-header band.
#include <vector>

#include "data/client_dataset.h"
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

// The property row as the catalogue reads it.
struct TnMapImoveis {
  data::TField* CODIGOEMPREEND = nullptr;
  data::TField* NOMEEMPRE = nullptr;
  data::TField* CODIGOIMOVEL = nullptr;
  data::TField* COMPLEMENTO = nullptr;
  data::TField* DESCRESTRUTURA = nullptr;
  data::TField* CODIGOTPIMOVEL = nullptr;
  data::TField* DSTPIMOVEL = nullptr;
  data::TField* NEGOCIACAO = nullptr;
  data::TField* BAIXADO = nullptr;
  data::TField* CODIGOESCRIT = nullptr;
  RR_MAPPED_FIELDS(TnMapImoveis, CODIGOEMPREEND, NOMEEMPRE, CODIGOIMOVEL, COMPLEMENTO, DESCRESTRUTURA, CODIGOTPIMOVEL,
                   DSTPIMOVEL, NEGOCIACAO, BAIXADO, CODIGOESCRIT)
};

// One count line: what is counted, and how many.
struct TTotalizador {
  String Nome;
  String CodigoEscrit;  // development counts only: the same development in two offices counts apart
  int Quant = 0;
};

String CodigoNome(const data::TField* codigo, const data::TField* nome) {
  return rtl::FormatFloat("0000", codigo->AsInteger()) + " - " + nome->AsString();
}

// A property without a type shows none, and is counted under an empty name,
// rather than as a type "0000".
String TextoTipo(const TnMapImoveis& m) {
  return m.CODIGOTPIMOVEL->IsNull() ? String() : CodigoNome(m.CODIGOTPIMOVEL, m.DSTPIMOVEL);
}

class TPropertyCatalog : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.108.0]"; }
  std::vector<int> CriarListaSectionsParaZebrar() override { return {9, 10, 11, 12}; }
  void ImprimirInterno() override;

  // The instance the host configures the form with prints the column header
  // on every page of the run; the engine takes the handler back when this
  // instance goes.
  void DepoisConfigurar(engine::TWinControl*) override {
    Report()->OnAfterPrintSection.Set(this, &TPropertyCatalog::ImprimirCabecalhoPagina);
  }

 private:
  void ImprimirCabecalhoPagina(engine::TObject*, int ASection) {
    if (ASection == 1) RepPrintSection(8);
  }

  void LerParametros();
  void CarregarDados();
  void ImprimirEmpresa();
  void ImprimirImovel();
  void AcumularTotais();
  void ImprimirTotais();
  void ImprimirContagem(const String& titulo, const std::vector<TTotalizador>& totais);
  void ZerarTotais();
  static void Contar(std::vector<TTotalizador>& totais, const String& nome);

  static String DescricaoNegociacao(int codigo);
  static String DescricaoSituacao(const data::TField* baixado);

  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  data::TDataSetPtr FCDSImoveis;
  TnMapImoveis* FMap = nullptr;
  String FCodigoEmpreend;
  String FCodigoImovel;
  String FCodigoTPImovel;
  String FCodigoEscrit;
  String FStatus;
  String FOrdenar;
  int FQuantImoveis = 0;
  int FQuebraEmpresa = 0;
  std::vector<TTotalizador> FTotEmpreend;
  std::vector<TTotalizador> FTotTiposImoveis;
  std::vector<TTotalizador> FTotTiposNegociacoes;
};

void TPropertyCatalog::ImprimirInterno() {
  LerParametros();
  reports::TLiberarSQL liberar(FCDSImoveis);
  CarregarDados();
  if (FCDSImoveis->IsEmpty()) return;

  FMap = reports::PegarMapper<TnMapImoveis>(FCDSImoveis.get());
  ZerarTotais();
  FCDSImoveis->First();
  ImprimirEmpresa();
  int escritorioAnterior = 0;
  for (; !FCDSImoveis->Eof(); FCDSImoveis->Next()) {
    const int escritorio = FMap->CODIGOESCRIT->AsInteger();
    if (escritorio != escritorioAnterior && escritorioAnterior > 0 && FQuebraEmpresa == 1) {
      ImprimirTotais();
      ZerarTotais();
      Report()->RepEndOfPage(true);
      ImprimirEmpresa();
    }
    ImprimirImovel();
    escritorioAnterior = escritorio;
  }
  RepPrintSection(10);
  ImprimirTotais();
  ZerarTotais();
}

void TPropertyCatalog::LerParametros() {
  FCodigoEscrit = reports::ParametroSelecao(*this, "pCodigoEscrit");
  FCodigoEmpreend = reports::ParametroSelecao(*this, "pCodigoEmpreend");
  FCodigoImovel = reports::ParametroSelecao(*this, "pCodigoImovel");
  FCodigoTPImovel = reports::ParametroSelecao(*this, "pCodigoTPImovel");
  // Blank lists every property, as "2" (all) does.
  FStatus = rtl::IntToStr(reports::ParametroOpcao(*this, "pStatusImoveis", {0, 1, 2}, 2));
  // Any other text would leave the ORDER BY without a column.
  FOrdenar = rtl::IntToStr(reports::ParametroOpcao(*this, "pOrdenar", {0, 1, 2},
                                                   "Ordenação inválida: informe 0 (Empreendimento), 1 (Tipo de "
                                                   "Imóvel) ou 2 (Tipo de Negociação)."));
  FQuebraEmpresa = reports::ParametroOpcao(*this, "pQuebraEmpresa", {0, 1}, 0);
}

void TPropertyCatalog::CarregarDados() {
  using domain::TDicSimNao;
  String sql =
      "select IM.CODIGOESCRIT, IM.CODIGOEMPREEND, EP.NOMEEMPRE, IM.CODIGOIMOVEL, IM.COMPLEMENTO, "
      "ET.DESCRESTRUTURA, IM.CODIGOTPIMOVEL, TI.DSTPIMOVEL, IM.NEGOCIACAO, IM.BAIXADO "
      "from IMOVEL IM "
      "left join EMPREENDIMENTO EP on EP.CODIGOESCRIT = IM.CODIGOESCRIT AND EP.CODIGOEMPREEND = IM.CODIGOEMPREEND "
      "left join EMPREENDIMENTOESTRUTURA ET on ET.CODIGOESCRIT = IM.CODIGOESCRIT "
      "AND ET.CODIGOEMPREEND = EP.CODIGOEMPREEND AND ET.CODIGOIMOVEL = IM.CODIGOIMOVEL "
      // A property without a type is still one of the office's properties.
      "left join TPIMOVEL TI on IM.CODIGOTPIMOVEL = TI.CODIGOTPIMOVEL "
      "where 1 = 1";
  if (FStatus == "0")
    sql += " AND IM.BAIXADO = " + domain::THelperEnumStr::TDicSimNao(TDicSimNao::Nao);
  else if (FStatus == "1")
    sql += " AND IM.BAIXADO = " + domain::THelperEnumStr::TDicSimNao(TDicSimNao::Sim);

  const auto filtrar = [&sql](const char* coluna, const String& selecao, int opcao) {
    if (!selecao.empty())
      sql += data::FilterInterval(coluna, selecao, data::TInclusionKind::ikCodes, 0, true, 0, opcao);
  };
  filtrar("IM.CODIGOESCRIT", FCodigoEscrit, -1);
  filtrar("IM.CODIGOEMPREEND", FCodigoEmpreend, 0);
  filtrar("IM.CODIGOIMOVEL", FCodigoImovel, 0);
  filtrar("IM.CODIGOTPIMOVEL", FCodigoTPImovel, 0);

  sql += FQuebraEmpresa != 0 ? " order by IM.CODIGOESCRIT, " : " order by ";
  if (FOrdenar == "0")
    sql += " IM.CODIGOEMPREEND,IM.CODIGOIMOVEL ";
  else if (FOrdenar == "1")
    sql += " IM.CODIGOTPIMOVEL,IM.CODIGOIMOVEL ";
  else
    sql += " IM.NEGOCIACAO,IM.CODIGOIMOVEL ";
  FCDSImoveis = data::ExecutarSQL(sql);
}

// One office (a single office selected, or one office per page run) shows
// its own name and federal number; a wider listing shows the host module.
void TPropertyCatalog::ImprimirEmpresa() {
  const bool umEscritorio =
      !FCodigoEscrit.empty() && rtl::Pos("..", FCodigoEscrit) == 0 && rtl::Pos(";", FCodigoEscrit) == 0;
  if (umEscritorio || FQuebraEmpresa != 0) {
    const int escritorio = FMap->CODIGOESCRIT->AsInteger();
    reports::CarregarNomeEmpresa(*this, escritorio);
    SetValues("pInscricaoEmpresa",
              data::nDMSQLDataSet::PegarValorCampo("PessoaFinanceiro", "INSCFEDERAL",
                                                   "CODIGOPESSOAFIN = " + rtl::IntToStr(escritorio))
                  .AsString());
  } else {
    SetValues("pNomeEmpresa", engine::PegarNomeModulo(engine::PegarModuloAtual()));
    SetValues("pInscricaoEmpresa", "");
  }
}

void TPropertyCatalog::ImprimirImovel() {
  SetValues("R1", FMap->CODIGOEMPREEND->AsInteger() < 1 ? String() : CodigoNome(FMap->CODIGOEMPREEND, FMap->NOMEEMPRE));
  SetValues("R2", rtl::FormatFloat("0000", FMap->CODIGOIMOVEL->AsInteger()));
  SetValues("R3", FMap->DESCRESTRUTURA->AsString());
  SetValues("R4", FMap->COMPLEMENTO->AsString());
  SetValues("R5", TextoTipo(*FMap));
  SetValues("R6", DescricaoNegociacao(FMap->NEGOCIACAO->AsInteger()));
  SetValues("R7", DescricaoSituacao(FMap->BAIXADO));
  AcumularTotais();
  RepPrintSection(9);
}

void TPropertyCatalog::AcumularTotais() {
  ++FQuantImoveis;
  if (FMap->CODIGOEMPREEND->AsInteger() > 0) {
    const String escritorio = rtl::IntToStr(FMap->CODIGOESCRIT->AsInteger());
    const String nome = CodigoNome(FMap->CODIGOEMPREEND, FMap->NOMEEMPRE);
    bool achou = false;
    for (TTotalizador& t : FTotEmpreend) {
      if (t.CodigoEscrit + " - " + t.Nome == escritorio + " - " + nome) {
        ++t.Quant;
        achou = true;
        break;
      }
    }
    if (!achou) FTotEmpreend.push_back({nome, escritorio, 1});
  }
  Contar(FTotTiposImoveis, TextoTipo(*FMap));
  Contar(FTotTiposNegociacoes, DescricaoNegociacao(FMap->NEGOCIACAO->AsInteger()));
}

void TPropertyCatalog::Contar(std::vector<TTotalizador>& totais, const String& nome) {
  for (TTotalizador& t : totais) {
    if (t.Nome == nome) {
      ++t.Quant;
      return;
    }
  }
  totais.push_back({nome, String(), 1});
}

void TPropertyCatalog::ImprimirTotais() {
  SetValues("pTotalizacao", "Nº de Imóveis");
  SetValues("pQuantTotalizacao", rtl::IntToStr(FQuantImoveis));
  RepPrintSection(11);
  ImprimirContagem("Empreendimentos", FTotEmpreend);
  ImprimirContagem("Tipos de Imóveis", FTotTiposImoveis);
  ImprimirContagem("Tipos de Negociação", FTotTiposNegociacoes);
}

void TPropertyCatalog::ImprimirContagem(const String& titulo, const std::vector<TTotalizador>& totais) {
  if (totais.empty()) return;
  SetValues("pTotalizacao", titulo);
  SetValues("pQuantTotalizacao", "");
  RepPrintSection(11);
  for (const TTotalizador& t : totais) {
    SetValues("pTotalizacao", t.Nome);
    SetValues("pQuantTotalizacao", rtl::IntToStr(t.Quant));
    RepPrintSection(12);
  }
}

void TPropertyCatalog::ZerarTotais() {
  FQuantImoveis = 0;
  FTotEmpreend.clear();
  FTotTiposImoveis.clear();
  FTotTiposNegociacoes.clear();
}

String TPropertyCatalog::DescricaoNegociacao(int codigo) {
  switch (codigo) {
    case 0:
      return "Venda";
    case 1:
      return "Locação";
    case 2:
      return "Venda e Locação";
    case 3:
      return "Outros";
    default:
      return String();
  }
}

String TPropertyCatalog::DescricaoSituacao(const data::TField* baixado) {
  return baixado->AsString() == domain::THelperEnumStr::TDicSimNao(domain::TDicSimNao::Sim) ? "Baixado" : "Ativo";
}

}  // namespace

RR_REGISTER_REPORT(TPropertyCatalog)
