// Property sheet: one record sheet per selected property of the office. The
// office header (logo, or name and phone), the property block (codes, type,
// building, construction, condition, negotiation, areas, address, main
// photo, optional value, rooms and infrastructure), optionally a page with
// up to five further photos and optionally a visit declaration. Sheets are
// separated by a page end.
#include "data/client_dataset.h"
#include "data/nutil.h"
#include "data/sql.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/agreements.h"
#include "reports/helpers.h"

namespace {

using rtl::String;

// The property row as the sheet reads it.
struct TnMapperImoveis {
  // Each pointer is named after a column or alias selected in MontarSQLImoveis, so a rename on one
  // side must be matched on the other.
  data::TField* CODIGOESCRIT = nullptr;
  data::TField* NOMEEMPRESA = nullptr;
  data::TField* TELEFONEEMPRESA = nullptr;
  // Whether this blob is null decides the header: with a logo the picture and section 10, without
  // it the office name and phone and section 9.
  data::TField* LOGO = nullptr;
  data::TField* NOMEEMPRE = nullptr;
  data::TField* CODIGOIMOVEL = nullptr;
  data::TField* REF = nullptr;
  data::TField* DSTPIMOVEL = nullptr;
  data::TField* TIPOCONSTRUCAO = nullptr;
  data::TField* ENDERECO1 = nullptr;
  data::TField* ENDERECO2 = nullptr;
  data::TField* ESTADODOIMOVEL = nullptr;
  data::TField* NEGOCIACAO = nullptr;
  // Only one of VLRLOCACAO and VLRVENDA is printed; PegarValorImovel picks it by the current
  // module.
  data::TField* VLRLOCACAO = nullptr;
  data::TField* VLRVENDA = nullptr;
  data::TField* TOTALMCONSTRUIDO = nullptr;
  data::TField* TOTALMQUADRADO = nullptr;
  data::TField* TOTALMUTIL = nullptr;
  // Town of the office's default address, printed on the visit declaration.
  data::TField* NOMEMUNICIPIOIMOBILIARIA = nullptr;
  RR_MAPPED_FIELDS(TnMapperImoveis, CODIGOESCRIT, NOMEEMPRESA, TELEFONEEMPRESA, LOGO, NOMEEMPRE, CODIGOIMOVEL, REF,
                   DSTPIMOVEL, TIPOCONSTRUCAO, ENDERECO1, ENDERECO2, ESTADODOIMOVEL, NEGOCIACAO, VLRLOCACAO,
                   VLRVENDA, TOTALMCONSTRUIDO, TOTALMQUADRADO, TOTALMUTIL, NOMEMUNICIPIOIMOBILIARIA)
};

// Light grey behind the description block.
constexpr engine::TColor kCorFundoDescricao = engine::RGB(220, 220, 220);

// Photos on the photo page besides the main one.
constexpr int kFotosAdicionais = 5;

// Printed after 16 leading spaces as the body of the visit declaration.
const String kDeclaracaoVisita =
    "Declaro para os devidos fins que nesta data visitei o presente imóvel para o fim de compra, venda ou permuta.";

// Codes 0, 1 and 2 have words; any other code gives an empty word, so the label prints as "Tipo
// Construção: " with nothing after it.
String PalavraTipoConstrucao(int codigo) {
  switch (codigo) {
    case 0:
      return "Alvenaria";
    case 1:
      return "Madeira";
    case 2:
      return "Mista";
    default:
      return String();
  }
}

// Reads its parameters, runs one query for the properties and, per property, refreshes three
// detail queries (photos, rooms, infrastructure) before filling report parameters and printing
// sections.
class TPropertySheet : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.1.100.0]"; }
  void ImprimirInterno() override;
  // The sheet leaves the parameter form as the layout makes it.
  void DepoisConfigurar(engine::TWinControl*) override {}

 private:
  void CarregarParametros();
  void PintarFundoDescricao();
  void AbrirImoveis();
  String MontarSQLImoveis() const;
  void ImprimirImoveis();
  void CarregarCabecalhoEmpresa();
  void ImprimirImovel();
  void AbrirFotos();
  void AbrirComodos();
  void AbrirInfraEstrutura();
  // Opens the dataset on first use and re-runs it with the current property's codes afterwards.
  void AbrirDetalhe(data::TDataSetPtr& dataset, const String& sql);
  void ImprimirDadosImovel();
  void ImprimirCabecalho();
  double PegarValorImovel() const;
  String PegarComposicao();
  String PegarInfraEstrutura();
  void ImprimirFotos();
  void ImprimirDeclaracaoVisita();
  void CarregarImagem(const String& nome, data::TField* campo);
  void ImprimirSections(std::initializer_list<int> sections);

  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  int FParCodigoEscrit = 0;
  // Selection text turned into a condition on I.CODIGOIMOVEL by reports::FiltroSelecao.
  String FParCodigoImovelIncl;
  bool FParImprimirValor = false;
  bool FParImprimirFotos = false;
  bool FParImprimirDeclVisita = false;
  // Refreshed per property; its first row is the main photo and the following rows feed the photo
  // page, so both readers move its cursor.
  data::TDataSetPtr FCdsImovelFotos;
  data::TDataSetPtr FCdsInfraEstrutImovel;
  data::TDataSetPtr FCdsComodosImovel;
  data::TDataSetPtr FCdsImoveis;
  // Valid only after AbrirImoveis; every method reading the current row goes through it.
  TnMapperImoveis* FMapperImoveis = nullptr;  // owned by FCdsImoveis
};

void TPropertySheet::ImprimirInterno() {
  CarregarParametros();
  PintarFundoDescricao();
  // Released in reverse order of declaration: rooms, photos,
  // infrastructure, properties; on every path.
  reports::TLiberarSQL liberarImoveis(FCdsImoveis);
  reports::TLiberarSQL liberarInfra(FCdsInfraEstrutImovel);
  reports::TLiberarSQL liberarFotos(FCdsImovelFotos);
  reports::TLiberarSQL liberarComodos(FCdsComodosImovel);
  // AbrirImoveis sets FMapperImoveis, which everything in ImprimirImoveis dereferences.
  AbrirImoveis();
  ImprimirImoveis();
}

void TPropertySheet::CarregarParametros() {
  FParCodigoEscrit = reports::ParametroInteiro(*this, "pCodigoEscrit");
  FParCodigoImovelIncl = reports::ParametroSelecao(*this, "pCodigoImovel");
  FParImprimirValor = reports::ParametroSimNao(*this, "pImprimirValor");
  FParImprimirFotos = reports::ParametroSimNao(*this, "pImprimirFotos");
  FParImprimirDeclVisita = reports::ParametroSimNao(*this, "pImprimirDeclVisita");
}

// Colours two shapes and four labels of the layout by name; any that the layout lacks is skipped.
void TPropertySheet::PintarFundoDescricao() {
  engine::TnrwReport* r = Report();
  if (engine::TnpqShape* s = r->ShapeByName("retDescrImovel2")) s->SetBrushColor(kCorFundoDescricao);
  for (const char* nome : {"Etiqueta13", "Etiqueta14"})
    if (engine::TnpqLabel* l = r->LabelByName(nome)) l->SetColor(kCorFundoDescricao);
  if (engine::TnpqShape* s = r->ShapeByName("retDescrImovel1")) s->SetBrushColor(kCorFundoDescricao);
  for (const char* nome : {"Etiqueta9", "Etiqueta10"})
    if (engine::TnpqLabel* l = r->LabelByName(nome)) l->SetColor(kCorFundoDescricao);
}

void TPropertySheet::AbrirImoveis() {
  // The mapper is taken from the new dataset, so it must follow the query, not precede it.
  FCdsImoveis = data::ExecutarSQL(MontarSQLImoveis());
  FMapperImoveis = reports::PegarMapper<TnMapperImoveis>(FCdsImoveis.get());
}

String TPropertySheet::MontarSQLImoveis() const {
  // The phone subquery takes one contact of the office whose type is one of the listed codes, null
  // when none exists. ESCRITORIO and PESSOAFINANCEIRO are inner joins, so a property whose office
  // lacks either row gets no sheet; the default-address joins are outer and only leave the town
  // empty.
  String sql =
      "SELECT I.CODIGOESCRIT, P.NOME AS NOMEEMPRESA, "
      "(SELECT FIRST 1 PC.VALOR FROM PESSOACONTATO PC WHERE PC.CODIGOPESSOAFIN = ES.CODIGOESCRIT "
      "AND PC.TIPOCONTATO IN (1, 3, 5)) AS TELEFONEEMPRESA, "
      "ES.LOGO, EM.NOMEEMPRE, I.CODIGOIMOVEL, I.REF, TI.DSTPIMOVEL, I.TIPOCONSTRUCAO, E.ENDERECO1, E.ENDERECO2, "
      "I.ESTADODOIMOVEL, I.NEGOCIACAO, IV.VLRLOCACAO, IV.VLRVENDA, IA.TOTALMCONSTRUIDO, IA.TOTALMQUADRADO, "
      "IA.TOTALMUTIL, ME.NOMEMUNIC AS NOMEMUNICIPIOIMOBILIARIA "
      "FROM IMOVEL I "
      "JOIN ESCRITORIO ES ON ES.CODIGOESCRIT = I.CODIGOESCRIT "
      "LEFT JOIN EMPREENDIMENTO EM ON EM.CODIGOESCRIT = I.CODIGOESCRIT AND EM.CODIGOEMPREEND = I.CODIGOEMPREEND "
      // A property without a type still gets its sheet.
      "LEFT JOIN TPIMOVEL TI ON TI.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL "
      "JOIN PESSOAFINANCEIRO P ON P.CODIGOPESSOAFIN = ES.CODIGOESCRIT "
      "LEFT JOIN VENDERECO E ON E.CODIGOENDERECO = I.CODIGOENDERECO "
      "LEFT JOIN IMOVELVALORES IV ON IV.CODIGOESCRIT = I.CODIGOESCRIT AND IV.CODIGOIMOVEL = I.CODIGOIMOVEL "
      "LEFT JOIN IMOVELAREA IA ON IA.CODIGOESCRIT = I.CODIGOESCRIT AND IA.CODIGOIMOVEL = I.CODIGOIMOVEL "
      "LEFT JOIN PESSOAENDERECO PE ON PE.CODIGOPESSOAFIN = ES.CODIGOESCRIT AND PE.PADRAO = 1 "
      "LEFT JOIN ENDERECO EN ON EN.CODIGOENDERECO = PE.CODIGOENDERECO "
      "LEFT JOIN MUNICIPIO ME ON ME.CODIGOMUNICIPIO = EN.CODIGOMUNICIPIO "
      "WHERE I.CODIGOESCRIT=" +
      data::ValorParaSQL(FParCodigoEscrit, data::TFieldType::ftInteger);
  // The selected property codes narrow the office's properties.
  return sql + reports::FiltroSelecao("I.CODIGOIMOVEL", FParCodigoImovelIncl);
}

// An empty result prints nothing at all, not even a page.
void TPropertySheet::ImprimirImoveis() {
  if (FCdsImoveis->IsEmpty()) return;
  FCdsImoveis->First();
  // Loaded once from the first row: the query fixes CODIGOESCRIT, so the office columns are the
  // same on every row.
  CarregarCabecalhoEmpresa();
  while (!FCdsImoveis->Eof()) {
    ImprimirImovel();
    FCdsImoveis->Next();
    // A page end goes only between sheets, so the last sheet is not followed by a blank page.
    if (!FCdsImoveis->Eof()) Report()->RepEndOfPage(true);
  }
}

void TPropertySheet::CarregarCabecalhoEmpresa() {
  // Cleared first so a null logo leaves no picture from a previous run.
  CarregarImagem("logoEmpresa", nullptr);
  if (!FMapperImoveis->LOGO->IsNull()) {
    CarregarImagem("logoEmpresa", FMapperImoveis->LOGO);
  } else {
    SetValues("pNomeEmpresa", FMapperImoveis->NOMEEMPRESA->AsString());
    SetValues("pTelefoneEmpresa", FMapperImoveis->TELEFONEEMPRESA->AsString());
  }
}

void TPropertySheet::ImprimirImovel() {
  // The photos must be open before ImprimirDadosImovel reads the main photo; ImprimirFotos then
  // reuses the same rows.
  AbrirFotos();
  ImprimirDadosImovel();
  if (FParImprimirFotos) ImprimirFotos();
  if (FParImprimirDeclVisita) ImprimirDeclaracaoVisita();
}

// The first property opens the statement; the following ones re-run it.
void TPropertySheet::AbrirDetalhe(data::TDataSetPtr& dataset, const String& sql) {
  // Order matches :pCODIGOESCRIT then :pCODIGOIMOVEL in every detail statement; on a refresh the
  // sql text is not used.
  const data::TSqlValues valores{FParCodigoEscrit, FMapperImoveis->CODIGOIMOVEL->AsInteger()};
  if (dataset)
    data::RefreshSQL(dataset.get(), valores);
  else
    dataset = data::ExecutarSQL(sql, valores);
}

void TPropertySheet::AbrirFotos() {
  AbrirDetalhe(FCdsImovelFotos,
               "SELECT IFO.FOTOPEQUENA FROM IMOVELFOTO IFO "
               "WHERE IFO.CODIGOESCRIT = :pCODIGOESCRIT AND IFO.CODIGOIMOVEL = :pCODIGOIMOVEL ");
}

void TPropertySheet::AbrirComodos() {
  // Grouping counts the rows of each room kind, so three rows of one kind give QTDE 3.
  AbrirDetalhe(FCdsComodosImovel,
               "SELECT C.CODIGOCOMODOS, C.DSCOMODOS, COUNT(1) AS QTDE FROM IMOVELCOMODOS IC "
               "JOIN COMODOS C ON C.CODIGOCOMODOS = IC.CODIGOCOMODOS "
               "WHERE IC.CODIGOESCRIT = :pCODIGOESCRIT AND IC.CODIGOIMOVEL = :pCODIGOIMOVEL "
               "GROUP BY C.CODIGOCOMODOS, C.DSCOMODOS ORDER BY C.DSCOMODOS ");
}

void TPropertySheet::AbrirInfraEstrutura() {
  AbrirDetalhe(FCdsInfraEstrutImovel,
               "SELECT IE.DSINFRAESTRU, IIE.QUANTIDADE FROM IMOVELINFRAESTRU IIE "
               "JOIN TPINFRAESTRU IE ON IE.CODIGOTPINFRAEST = IIE.CODIGOTPINFRAEST "
               "WHERE IIE.CODIGOESCRIT = :pCODIGOESCRIT AND IIE.CODIGOIMOVEL = :pCODIGOIMOVEL ");
}

// Parameters that are always set below (type, code, reference, negotiation, value, address,
// composition) need no clearing.
void TPropertySheet::ImprimirDadosImovel() {
  const TnMapperImoveis& m = *FMapperImoveis;
  // Cleared first so nothing of the previous sheet shows on this one.
  for (const char* nome : {"pEmpreendimento", "pTipoConstrucao", "pEstadoImovel", "pTotalM2Construido", "pTotalM2",
                           "pTotalAreaUtil"})
    SetValues(nome, "");

  SetValues("pTipoImovel", m.DSTPIMOVEL->AsString());
  // The code is padded to four digits, e.g. 42 prints as "0042".
  SetValues("pCodigo", rtl::FormatFloat("0000", m.CODIGOIMOVEL->AsInteger()));
  SetValues("pReferencia", m.REF->AsString());
  if (!m.NOMEEMPRE->IsNull()) SetValues("pEmpreendimento", "Empreendimento: " + m.NOMEEMPRE->AsString());
  if (!m.TIPOCONSTRUCAO->IsNull())
    SetValues("pTipoConstrucao", "Tipo Construção: " + PalavraTipoConstrucao(m.TIPOCONSTRUCAO->AsInteger()));
  if (!m.ESTADODOIMOVEL->IsNull())
    SetValues("pEstadoImovel", "Estado Imóvel: " + reports::PegarEstadoImovel(m.ESTADODOIMOVEL->AsInteger()));
  SetValues("pNegociacao", reports::PegarNegociacao(m.NEGOCIACAO->AsInteger()));
  if (!m.TOTALMCONSTRUIDO->IsNull()) SetValues("pTotalM2Construido", m.TOTALMCONSTRUIDO->AsString() + " m²");
  if (!m.TOTALMQUADRADO->IsNull()) SetValues("pTotalM2", m.TOTALMQUADRADO->AsString() + " m²");
  if (!m.TOTALMUTIL->IsNull()) SetValues("pTotalAreaUtil", m.TOTALMUTIL->AsString() + " m²");

  ImprimirCabecalho();

  CarregarImagem("logoFotoPrinc", nullptr);
  if (!FCdsImovelFotos->IsEmpty()) {
    FCdsImovelFotos->First();
    CarregarImagem("logoFotoPrinc", FCdsImovelFotos->Fields(0));
  }
  // The line break puts the value under its label; "#,##0.00" groups thousands and keeps two
  // decimals.
  if (FParImprimirValor)
    SetValues("pValorImovel", "Valor\r\nR$ " + rtl::FormatFloat("#,##0.00", PegarValorImovel()));
  else
    SetValues("pValorImovel", "");
  SetValues("pEndereco", m.ENDERECO1->AsString() + " " + m.ENDERECO2->AsString());
  SetValues("pComposicao", PegarComposicao());
  SetValues("pInfoAdicional", "Informações Adicionais: " + PegarInfraEstrutura());
  // Section 8 is printed after all its parameters, and the main photo, are set.
  Report()->RepPrintSection(8);
}

void TPropertySheet::ImprimirCabecalho() {
  // Matches CarregarCabecalhoEmpresa: section 9 carries the name and phone, section 10 the logo.
  Report()->RepPrintSection(FMapperImoveis->LOGO->IsNull() ? 9 : 10);
}

// The sales module offers the property for sale; any other for rent.
double TPropertySheet::PegarValorImovel() const {
  const data::TField* valor =
      engine::CodigoModulo(engine::PegarModuloAtual()) == '5' ? FMapperImoveis->VLRVENDA : FMapperImoveis->VLRLOCACAO;
  // A missing value prints as 0.00 rather than being left out.
  return valor->IsNull() ? 0.0 : valor->AsFloat();
}

String TPropertySheet::PegarComposicao() {
  AbrirComodos();
  String texto;
  // Each room kind becomes "quantity name", joined with ", ".
  for (FCdsComodosImovel->First(); !FCdsComodosImovel->Eof(); FCdsComodosImovel->Next())
    data::Add(texto,
              FCdsComodosImovel->FieldByName("QTDE")->AsString() + " " +
                  FCdsComodosImovel->FieldByName("DSCOMODOS")->AsString(),
              ", ");
  return texto;
}

String TPropertySheet::PegarInfraEstrutura() {
  AbrirInfraEstrutura();
  String texto;
  for (FCdsInfraEstrutImovel->First(); !FCdsInfraEstrutImovel->Eof(); FCdsInfraEstrutImovel->Next()) {
    const data::TField* quantidade = FCdsInfraEstrutImovel->FieldByName("QUANTIDADE");
    String item = FCdsInfraEstrutImovel->FieldByName("DSINFRAESTRU")->AsString();
    // A quantity of 1 prints the name alone; 3 prints "3 " before the name.
    if (quantidade->AsInteger() > 1) item = quantidade->AsString() + " " + item;
    data::Add(texto, item, ", ");
  }
  return texto;
}

void TPropertySheet::ImprimirFotos() {
  // All five slots are cleared first so photos of the previous property never show.
  for (int n = 1; n <= kFotosAdicionais; ++n) CarregarImagem("logoFoto" + rtl::IntToStr(n), nullptr);
  // Without photos section 11 is not printed, so the photo page is left out.
  if (FCdsImovelFotos->IsEmpty()) return;
  // The first photo is the block's main photo.
  FCdsImovelFotos->First();
  // Skips the main photo; a property with only one photo prints section 11 with all slots empty.
  FCdsImovelFotos->Next();
  // At most five further photos; with fewer, the remaining slots stay cleared.
  for (int n = 1; n <= kFotosAdicionais && !FCdsImovelFotos->Eof(); ++n) {
    CarregarImagem("logoFoto" + rtl::IntToStr(n), FCdsImovelFotos->Fields(0));
    FCdsImovelFotos->Next();
  }
  Report()->RepPrintSection(11);
}

void TPropertySheet::ImprimirDeclaracaoVisita() {
  // Each value must be set before the section that shows it: the message before section 14, the
  // town before sections 15 and 16.
  ImprimirSections({17, 12, 12, 13, 12, 12, 12});
  // Indents the declaration like the first line of a paragraph.
  SetValues("pMsgDeclaracaoVisitaImovel", String(16, ' ') + kDeclaracaoVisita);
  ImprimirSections({14, 12, 12});
  SetValues("pNomeCidadeEmpresa", FMapperImoveis->NOMEMUNICIPIOIMOBILIARIA->AsString());
  ImprimirSections({15, 16});
}

// A field sets the picture of its blob; nil clears the image. A layout
// without the image is left alone.
void TPropertySheet::CarregarImagem(const String& nome, data::TField* campo) {
  // A layout without this image leaves it untouched.
  engine::TnpqImage* imagem = Report()->ImageByName(nome);
  if (!imagem) return;
  // The same loader serves the office logo and the property photos.
  imagem->SetImage(campo ? engine::CarregarLogoEmpresa(Report(), campo) : nullptr);
}

void TPropertySheet::ImprimirSections(std::initializer_list<int> sections) {
  for (int s : sections) Report()->RepPrintSection(s);
}

}  // namespace

RR_REGISTER_REPORT(TPropertySheet)
