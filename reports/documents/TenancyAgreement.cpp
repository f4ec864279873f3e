// The lease contract: one document per active contract, naming up to five
// owners (a company owner with its representative), the tenant with spouse
// or representative and the co-tenants, the guarantors with their spouses,
// the building manager, the insurer and the office's representative, with
// the property's rooms and the office logo.
#include <algorithm>
#include <vector>

#include "data/nutil.h"
#include "data/sql.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/agreements.h"
#include "reports/helpers.h"

namespace {

using namespace reports;
using data::TFieldType;
using rtl::Variant;

// Fills the parameters of a lease contract document, contract by contract, and prints its fixed
// sections. The document names the property's owners, the tenant with a spouse or representative
// and any co-tenants, the active guarantors with their spouses, the building, the insurer and the
// office's representative. CarregarConsultasExtras must run before PreencherCoInquilinos, because
// it loads the shared co-tenant query and the NOME column index. Each fill routine first empties
// the parameters it owns, so no value from the previous contract stays. The guarantors are filled
// twice: once silently in PreencherPartes, and again in ImprimirDocumento, where section 19 is
// printed for each person.
constexpr int kMaxProprietarios = 5;
// The co-tenant slots emptied on every contract, even when the previous contract wrote fewer.
constexpr int kInquilinosSempreEsvaziados = 5;
// Caps both the rooms query (FIRST) and the room slots emptied. A property with more rooms shows
// only the first ten rows the query returns.
constexpr int kMaxComodos = 10;

// Owner n's role word: the first owner's names carry no number.
String SufixoProprietario(int n) { return n == 1 ? String() : rtl::IntToStr(n); }

class TTenancyAgreement : public TAgreement {
 public:
  explicit TTenancyAgreement(engine::TnrwReport* AReport) : TAgreement(AReport, TAcordo::Locacao) {}

  String Versao() override { return "[versao: 1.1.107.0]"; }

 protected:
  // One query loads the co-tenants of every open (BAIXADO = 0) contract of the office.
  // PreencherCoInquilinos then filters it per contract. When co-tenants are not shown,
  // FCDSInquilinos stays null and ixInqNOME stays 0.
  void CarregarConsultasExtras() override {
    if (!ExibirInquilinos()) return;
    FCDSInquilinos = data::ExecutarSQL(
        "SELECT C.CODIGOESCRIT, C.CODIGOIMOVEL, C.CODIGOCONTRATO, LO.CODIGOPESSOAFIN, LO.NOME, LO.INSCFEDERAL"
        "\n FROM CONTRATO C"
        "\n JOIN CONTRATOLOCACAO CL ON CL.CODIGOESCRIT = C.CODIGOESCRIT AND CL.CODIGOCONTRATO = C.CODIGOCONTRATO"
        "\n JOIN CONTRATOPESSOAINQUILINO CI ON CI.CODIGOESCRIT = C.CODIGOESCRIT AND CI.CODIGOCONTRATO = C.CODIGOCONTRATO"
        "\n LEFT JOIN PESSOAFINANCEIRO LO ON CI.CODIGOPESSOAFIN = LO.CODIGOPESSOAFIN"
        "\n JOIN IMOVEL I ON I.CODIGOESCRIT = C.CODIGOESCRIT AND I.CODIGOIMOVEL = C.CODIGOIMOVEL"
        "\n WHERE C.CODIGOESCRIT = :pCodigoEscrit AND C.BAIXADO = 0" +
            SqlUltimaVersao() + CondicoesOpcionais("", true) +
            // The co-tenant code last keeps their order in the document the same from run to run.
            "\n ORDER BY C.CODIGOESCRIT, C.CODIGOCONTRATO, CI.CODIGOPESSOAFIN",
        CodigoEscrit());
    // The NOME column is looked up once here, so each row in PreencherCoInquilinos reads it by
    // index.
    ixInqNOME = FCDSInquilinos->FieldByName("NOME")->Index();
  }

  // Releases the query CarregarConsultasExtras loaded.
  void LiberarConsultasExtras() override { data::DestruirSQL(FCDSInquilinos); }

  void ImprimirEscritorio() override {
    // The office's own representative, once per run.
    const String representante = BuscarPessoaRelacionada(rtl::IntToStr(CodigoEscrit()), kRelacaoRepresentante);
    // An office with no related representative leaves the RepEmpresa role untouched.
    if (!representante.empty()) {
      GarantirPessoa(representante);
      PreencherPessoa(representante, PapelCompleto("RepEmpresa"));
    }
    reports::CarregarLogoEscritorio(*this, CodigoEscrit());
  }

  void CarregarCaches() override {
    // Owners are cached only when the contract names a property.
    if (!Texto("CODIGOIMOVEL").empty()) CarregarProprietarios(CodigoEscrit(), Inteiro("CODIGOIMOVEL"));
    const String inquilino = Texto("CODIGOINQ");
    // A tenant already in FlistPessoa is not loaded again, together with their spouse or
    // representative.
    if (!inquilino.empty() && FlistPessoa->IndexOf(inquilino) < 0) CarregarInquilino(inquilino);
    GarantirPessoa(Texto("CODIGOSEGURADORA"));
    GarantirEmpreendimento(Texto("CODIGOEMPREEND"));
  }

  void PreencherPartes() override {
    // Sets the guarantor texts without printing. ImprimirDocumento repeats the pass with printing.
    PreencherFiadores(false);
    PreencherEmpreendimento(Texto("CODIGOEMPREEND"));
    PreencherInquilino(Texto("CODIGOINQ"));
    // The office comes from the contract row's CODIGOESCRIT, not from CodigoEscrit().
    PreencherProprietarios(Inteiro("CODIGOESCRIT"), Inteiro("CODIGOIMOVEL"));
  }

  void ImprimirDocumento() override {
    engine::TnrwReport& r = *Report();
    // The property of this contract from the first page on.
    PreencherEnderecoImovel();
    PreencherComodos();
    // Section 8 comes after the property address and rooms are set. Sections 8 to 18 are each
    // followed by RepEndOfPage(false); only the last call passes true.
    r.RepPrintSection(8);
    r.RepEndOfPage(false);
    for (int secao = 9; secao <= 18; ++secao) {
      r.RepPrintSection(secao);
      r.RepEndOfPage(false);
    }
    // Section 19 is printed here, once per guarantor and once per spouse, between sections 18 and
    // 23.
    PreencherFiadores(true);
    r.RepPrintSection(23);
    r.RepPrintSection(20);
    r.RepEndOfPage(true);
  }

 private:
  // ---------------------------------------------------------- owners

  data::TDataSetPtr ConsultarProprietarios(int AOffice, int AProperty) {
    // The responsible owner comes first and the others follow by code, so the responsible owner
    // takes the unnumbered Prop role. Only current owner links (TIPOVINCULO = 1) count, at most
    // five of them.
    return data::ExecutarSQL(
        "SELECT FIRST " + rtl::IntToStr(kMaxProprietarios) +
            " IP.CODIGOPESSOAFIN, PE.TIPOINSCFEDERAL"
            "\n FROM IMOVELPESSOA IP LEFT JOIN PESSOAFINANCEIRO PE ON PE.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN"
            "\n WHERE IP.CODIGOESCRIT = :pCodigoEscrit AND IP.CODIGOIMOVEL = :pCodigoImovel AND IP.TIPOVINCULO = 1"
            "\n   AND " +
            reports::SqlVinculoAtual("IP", reports::TDataVinculo::Hoje()) +
            "\n ORDER BY IP.RESPONSAVEL DESC, IP.CODIGOPESSOAFIN",
        {AOffice, AProperty});
  }

  static bool EhEmpresa(const data::TDataSet& ds) {
    // A null or non-integer type reads as 0, so the owner is treated as not a company.
    return data::VarToIntDef(ds.FieldByName("TIPOINSCFEDERAL")->Value(), 0) == kInscricaoEmpresa;
  }

  void CarregarProprietarios(int AOffice, int AProperty) {
    // This is the same query PreencherProprietarios runs, so the persons cached here are exactly
    // those it fills.
    data::TDataSetPtr ds = ConsultarProprietarios(AOffice, AProperty);
    TLiberarSQL liberar(ds);
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const String codigo = ds->FieldByName("CODIGOPESSOAFIN")->AsString();
      GarantirPessoa(codigo);
      if (EhEmpresa(*ds)) GarantirPessoa(BuscarPessoaRelacionada(codigo, kRelacaoRepresentante));
    }
  }

  void PreencherProprietarios(int AOffice, int AProperty) {
    Definir("pTextoProp", "");
    for (int n = 1; n <= kMaxProprietarios; ++n) {
      // All five Prop and RepProp roles are emptied, so a previous property with more owners
      // leaves none behind.
      EsvaziarPessoa(PapelCompleto("Prop" + SufixoProprietario(n)));
      EsvaziarPessoa(PapelCompleto("RepProp" + SufixoProprietario(n)));
    }
    data::TDataSetPtr ds = ConsultarProprietarios(AOffice, AProperty);
    TLiberarSQL liberar(ds);
    String texto;
    int n = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      ++n;
      const String codigo = ds->FieldByName("CODIGOPESSOAFIN")->AsString();
      const TPapelPessoa papel = PapelCompleto("Prop" + SufixoProprietario(n));
      PreencherPessoa(codigo, papel);
      const String separador = texto.empty() ? String() : String("; ");
      // Example with three owners where the second is a company: the text is "P1; company
      // paragraph of Prop2 with RepProp2; P3." Each owner n fills role Prop/Prop2/Prop3 with the
      // matching RepProp.
      texto += separador + (EhEmpresa(*ds) ? ParagrafoEmpresaRepresentada(
                                                 codigo, papel, PapelCompleto("RepProp" + SufixoProprietario(n)))
                                           : ParagrafoPessoaFisica(papel));
    }
    // With no owners, pTextoProp stays empty and gets no period.
    if (!texto.empty()) texto += ".";
    Definir("pTextoProp", texto);
  }

  // ---------------------------------------------------------- tenant

  void CarregarInquilino(const String& codigo) {
    GarantirPessoa(codigo);
    const int tipo = TipoInscricaoPessoa(codigo);
    // A company tenant is cached with its representative; anyone else is cached with their spouse.
    GarantirPessoa(
        BuscarPessoaRelacionada(codigo, tipo == kInscricaoEmpresa ? kRelacaoRepresentante : kRelacaoConjuge));
  }

  void PreencherInquilino(const String& codigo) {
    Definir("pTextoInq", "");
    Definir("pTextoConInq", "");
    // A spouse or representative of the previous contract's tenant must not
    // stay in this contract's document.
    EsvaziarPessoa(PapelCompleto("RepInq"));
    EsvaziarPessoa(PapelCompleto("ConInq"));
    const TPapelPessoa inq = PapelCompleto("Inq");
    PreencherPessoa(codigo, inq);
    String texto;
    String textoConjuge;
    // For a company tenant, both texts are the company paragraph. For an individual, pTextoConInq
    // adds " e " and the spouse's paragraph only when a spouse exists.
    if (TipoInscricaoPessoa(codigo) == kInscricaoEmpresa) {
      texto = ParagrafoEmpresaRepresentada(codigo, inq, PapelCompleto("RepInq"));
      textoConjuge = texto;
    } else {
      texto = ParagrafoPessoaFisica(inq);
      textoConjuge = texto;
      const String conjuge = BuscarPessoaRelacionada(codigo, kRelacaoConjuge);
      if (!conjuge.empty()) {
        const TPapelPessoa con = PapelCompleto("ConInq");
        PreencherPessoa(conjuge, con);
        textoConjuge += " e " + ParagrafoPessoaFisica(con);
      }
    }
    const String lista = PreencherCoInquilinos();
    // Example: tenant paragraph "X" with co-tenants A and B gives "X; A; B.". An empty paragraph
    // drops the co-tenant list and the period too.
    if (!texto.empty()) texto += lista + ".";
    if (!textoConjuge.empty()) textoConjuge += lista + ".";
    Definir("pTextoInq", texto);
    Definir("pTextoConInq", textoConjuge);
  }

  // Names the contract's co-tenants as pInquilino1, pInquilino2 ... and
  // returns them as "; A; B".
  String PreencherCoInquilinos() {
    // Slots beyond the five a previous contract filled are emptied too.
    for (int n = 1; n <= std::max(kInquilinosSempreEsvaziados, FInquilinosEscritos); ++n)
      Definir("pInquilino" + rtl::IntToStr(n), "");
    // The count is reset after the emptying loop. It then holds what this contract writes, so the
    // next contract empties at least that many slots: seven written means slots 1 to 7 are cleared
    // next time.
    FInquilinosEscritos = 0;
    String lista;
    // Without the shared query, no co-tenant is named and the list is empty.
    if (!ExibirInquilinos() || !FCDSInquilinos) return lista;
    auto* cds = static_cast<data::TnClientDataSet*>(FCDSInquilinos.get());
    // The filter values are integer literals written by ValorParaSQL. They limit the shared rows
    // to the current contract, and each call replaces the previous filter.
    cds->SetFilter("CODIGOESCRIT = " + data::ValorParaSQL(Variant(CodigoEscrit()), TFieldType::ftInteger) +
                   " AND CODIGOCONTRATO = " +
                   data::ValorParaSQL(Variant(Inteiro("CODIGOCONTRATO")), TFieldType::ftInteger));
    cds->SetFiltered(true);
    for (cds->First(); !cds->Eof(); cds->Next()) {
      const String nome = cds->Fields(ixInqNOME)->AsString();
      // Slots are numbered from 1 in the query's order by co-tenant code.
      Definir("pInquilino" + rtl::IntToStr(++FInquilinosEscritos), nome);
      lista += "; " + nome;
    }
    return lista;
  }

  // ---------------------------------------------------------- guarantors

  // The contract's active guarantors, as the contract query joins them: an
  // inactive one is named nowhere. A contract without any shows no guarantor
  // of the previous document.
  void PreencherFiadores(bool AImprimir) {
    // A single slot set (the Fiador1 parameters) is overwritten by each person in turn. Each
    // section 19 is printed right after a write, so every printed copy shows one person. The
    // Fiador1 parameters are emptied first, so a contract without guarantors shows none.
    Definir("pTextoFiador", "");
    Definir("pTextoFiadorCartaFianca", "");
    for (const char* nome : {"pCodigoFiador1", "pNomeFiador1", "pTipoInscricaoFiador1", "pInscricaoFiador1",
                             "pEnderecoFiador1", "pMunFiador1", "pUFFiador1"})
      Definir(nome, "");
    data::TDataSetPtr ds = data::ExecutarSQL(
        "SELECT P.CODIGOPESSOAFIN, P.NOME, P.TIPOINSCFEDERAL, VE.ENDERECO1, PE.NRENDERECO, VE.ENDERECO2,"
        " VE.NOMEMUNICIPIO, VE.SIGLAESTADO, VE.COMPLEMENTO, PE.COMPLEMENTO AS COMPLEMENTOPESSOA, P.INSCFEDERAL,"
        " PF.ESTADOCIVIL, NA.DSNACIONALIDADE, PR.DSPROFISSAO,"
        "\n  CP.CODIGOPESSOAFIN AS CJCodigoPessoa, CP.NOME AS CJNOME, CP.TIPOINSCFEDERAL AS CJTIPOINSCFEDERAL,"
        " CV.ENDERECO1 AS CJENDERECO1, CE.NRENDERECO AS CJNRENDERECO, CV.ENDERECO2 AS CJENDERECO2,"
        " CV.NOMEMUNICIPIO AS CJNOMEMUNICIPIO, CV.SIGLAESTADO AS CJSIGLAESTADO, CV.COMPLEMENTO AS CJCOMPLEMENTO,"
        " CE.COMPLEMENTO AS CJCOMPLEMENTOPESSOA, CP.INSCFEDERAL AS CJINSCFEDERAL, CI.ESTADOCIVIL AS CJESTADOCIVIL,"
        " CN.DSNACIONALIDADE AS CJDSNACIONALIDADE, CS.DSPROFISSAO AS CJDSPROFISSAO"
        "\n FROM CONTRATOFIADOR CF"
        "\n JOIN PESSOAFINANCEIRO P ON P.CODIGOPESSOAFIN = CF.CODIGOPESSOAFIN"
        "\n LEFT JOIN PESSOAENDERECO PE ON PE.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN AND PE.PADRAO = 1"
        "\n LEFT JOIN VENDERECO VE ON VE.CODIGOENDERECO = PE.CODIGOENDERECO"
        "\n LEFT JOIN PESSOAFISICA PF ON PF.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN"
        "\n LEFT JOIN NACIONALIDADE NA ON NA.CODIGONACIONALIDADE = PF.CODIGONACIONALIDADE"
        "\n LEFT JOIN PROFISSAO PR ON PR.CODIGOPROFISSAO = PF.CODIGOPROFISSAO"
        "\n LEFT JOIN PESSOARELACAO CJ ON CJ.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN AND CJ.TIPORELACIONAMENTO = 0"
        "\n LEFT JOIN PESSOAFINANCEIRO CP ON CP.CODIGOPESSOAFIN = CJ.CODIGOPESSOARELACIONADA"
        "\n LEFT JOIN PESSOAENDERECO CE ON CE.CODIGOPESSOAFIN = CP.CODIGOPESSOAFIN AND CE.PADRAO = 1"
        "\n LEFT JOIN VENDERECO CV ON CV.CODIGOENDERECO = CE.CODIGOENDERECO"
        "\n LEFT JOIN PESSOAFISICA CI ON CI.CODIGOPESSOAFIN = CP.CODIGOPESSOAFIN"
        "\n LEFT JOIN NACIONALIDADE CN ON CN.CODIGONACIONALIDADE = CI.CODIGONACIONALIDADE"
        "\n LEFT JOIN PROFISSAO CS ON CS.CODIGOPROFISSAO = CI.CODIGOPROFISSAO"
        "\n WHERE CF.CODIGOESCRIT = :pCodigoEscrit AND CF.CODIGOCONTRATO = :pCodigoContrato AND CF.ATIVO = 1",
        {CodigoEscrit(), Inteiro("CODIGOCONTRATO")});
    TLiberarSQL liberar(ds);
    String texto;
    String carta;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      // These lambdas read whichever row the loop is on. A prefix of "" means the guarantor's
      // columns, and "CJ" means the spouse's.
      auto t = [&](const String& nome) { return ds->FieldByName(nome)->AsString(); };
      auto tipoInscricao = [&](const String& prefixo) {
        // A null inscription type is passed to PegarTipoInscricao as 0.
        return PegarTipoInscricao(data::VarToIntDef(ds->FieldByName(prefixo + "TIPOINSCFEDERAL")->Value(), 0));
      };
      auto qualificacao = [&](const String& prefixo) {
        return t(prefixo + "NOME") + ", " + t(prefixo + "DSNACIONALIDADE") + ", " +
               PegarEstadoCivil(data::VarToIntDef(ds->FieldByName(prefixo + "ESTADOCIVIL")->Value(), 0)) + ", " +
               t(prefixo + "DSPROFISSAO");
      };
      // The code column is passed separately because the spouse's code comes as CJCodigoPessoa,
      // not as prefix + CODIGOPESSOAFIN.
      auto escreverPessoa = [&](const String& prefixo, const String& colunaCodigo) {
        Definir("pCodigoFiador1", t(colunaCodigo));
        Definir("pNomeFiador1", t(prefixo + "NOME"));
        Definir("pTipoInscricaoFiador1", tipoInscricao(prefixo));
        Definir("pInscricaoFiador1", t(prefixo + "INSCFEDERAL"));
        // Blank parts still leave their separators. For example, no complement gives "Street, nº
        // 10   , bairro X".
        Definir("pEnderecoFiador1", t(prefixo + "ENDERECO1") + ", nº " + t(prefixo + "NRENDERECO") + " " +
                                        t(prefixo + "COMPLEMENTO") + " " + t(prefixo + "COMPLEMENTOPESSOA") +
                                        ", bairro " + t(prefixo + "ENDERECO2"));
        Definir("pMunFiador1", t(prefixo + "NOMEMUNICIPIO"));
        Definir("pUFFiador1", t(prefixo + "SIGLAESTADO"));
        if (AImprimir) Report()->RepPrintSection(19);
      };

      // This guarantor's section 19 is printed before their own name joins the texts.
      escreverPessoa("", "CODIGOPESSOAFIN");
      if (!texto.empty()) texto += "\r\n";
      texto += "- " + t("NOME");
      if (!carta.empty()) carta += ", ";
      carta += qualificacao("");
      // The spouse's section, printed next, sees the guarantor's name and qualification, but not
      // yet the inscription ending.
      DefinirTextosFiador(texto, carta);
      if (!t("CJCodigoPessoa").empty()) {
        escreverPessoa("CJ", "CJCodigoPessoa");
        // Example: "- A e B - type: 111 e type: 222." One line is written per guarantor; lines are
        // joined by CRLF.
        texto += " e " + t("CJNOME") + " - " + tipoInscricao("") + ": " + t("INSCFEDERAL") + " e " +
                 tipoInscricao("CJ") + ": " + t("CJINSCFEDERAL") + ".";
        carta += ", " + qualificacao("CJ");
      } else {
        texto += " - " + tipoInscricao("") + ": " + t("INSCFEDERAL") + ".";
      }
      // After the loop, the full texts stay set for sections 23 and 20, which are printed
      // afterwards.
      DefinirTextosFiador(texto, carta);
    }
  }

  // Each section 19 shows the paragraphs of the persons before its own.
  void DefinirTextosFiador(const String& texto, const String& carta) {
    Definir("pTextoFiador", texto);
    Definir("pTextoFiadorCartaFianca", carta);
  }

  // ---------------------------------------------------------- property

  void PreencherComodos() {
    // All ten slots are emptied, so a previous property with more rooms leaves none behind.
    for (int i = 1; i <= kMaxComodos; ++i)
      for (const char* prefixo : {"pTipoComodo", "pCodigoComodo", "pDscComodo"})
        Definir(prefixo + rtl::IntToStr(i), "");
    data::TDataSetPtr ds = data::ExecutarSQL(
        "SELECT FIRST " + rtl::IntToStr(kMaxComodos) +
            " IC.CODIGOCOMODOS, CO.DSCOMODOS, CO.TIPOSCOMODOS"
            "\n FROM IMOVELCOMODOS IC LEFT JOIN COMODOS CO ON CO.CODIGOCOMODOS = IC.CODIGOCOMODOS"
            "\n WHERE IC.CODIGOESCRIT = :pCodigoEscrit AND IC.CODIGOIMOVEL = :pCodigoImovel",
        {CodigoEscrit(), Inteiro("CODIGOIMOVEL")});
    TLiberarSQL liberar(ds);
    int i = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      const String n = rtl::IntToStr(++i);
      // A null room type is passed to PegarTipoComodo as -1.
      Definir("pTipoComodo" + n, PegarTipoComodo(data::VarToIntDef(ds->FieldByName("TIPOSCOMODOS")->Value(), -1)));
      Definir("pCodigoComodo" + n, ds->FieldByName("CODIGOCOMODOS")->AsString());
      Definir("pDscComodo" + n, ds->FieldByName("DSCOMODOS")->AsString());
    }
  }

  data::TDataSetPtr FCDSInquilinos;
  int ixInqNOME = 0;
  // This count is kept across contracts so that PreencherCoInquilinos knows how many slots the
  // previous contract filled.
  int FInquilinosEscritos = 0;
};

}  // namespace

RR_REGISTER_REPORT(TTenancyAgreement)
