// The administration mandate between the office and the responsible owner
// of a rented property: one document of six pages per active contract.
// Unlike the lease contract it names one owner only, the tenant by its
// basic data, no guarantors, rooms, logo or office representative.
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/agreements.h"

namespace {

using namespace reports;

class TManagementAgreement : public TAgreement {
 public:
  explicit TManagementAgreement(engine::TnrwReport* AReport) : TAgreement(AReport, TAcordo::Administracao) {}

  String Versao() override { return "[versao: 1.1.89.0]"; }

 protected:
  void CarregarCaches() override {
    const String proprietario = Texto("CODIGOPROP");
    if (!proprietario.empty()) CarregarProprietario(proprietario);
    GarantirPessoa(Texto("CODIGOINQ"));
    GarantirPessoa(Texto("CODIGOSEGURADORA"));
    GarantirEmpreendimento(Texto("CODIGOEMPREEND"));
  }

  void PreencherPartes() override {
    PreencherEmpreendimento(Texto("CODIGOEMPREEND"));
    PreencherPessoa(Texto("CODIGOINQ"), PapelBasico("Inq"));
    PreencherProprietario(Texto("CODIGOPROP"));
  }

  void ImprimirDocumento() override {
    engine::TnrwReport& r = *Report();
    // The property of this contract from the first page on.
    PreencherEnderecoImovel();
    r.RepPrintSection(8);
    r.RepEndOfPage(false);
    for (int secao : {9, 10, 11, 12, 14}) {
      r.RepPrintSection(secao);
      r.RepEndOfPage(false);
    }
  }

 private:
  void CarregarProprietario(const String& codigo) {
    GarantirPessoa(codigo);
    if (TipoInscricaoPessoa(codigo) == kInscricaoEmpresa)
      GarantirPessoa(BuscarPessoaRelacionada(codigo, kRelacaoRepresentante));
  }

  // A company owner is named with its representative when it has one;
  // the paragraph closes with no period.
  void PreencherProprietario(const String& codigo) {
    const TPapelPessoa prop = PapelCompleto("Prop");
    const TPapelPessoa rep = PapelCompleto("RepProp");
    Definir("pTextoProp", "");
    EsvaziarPessoa(prop);
    EsvaziarPessoa(rep);
    PreencherPessoa(codigo, prop);
    Definir("pTextoProp", TipoInscricaoPessoa(codigo) == kInscricaoEmpresa
                              ? ParagrafoEmpresaRepresentada(codigo, prop, rep)
                              : ParagrafoPessoaFisica(prop));
  }
};

}  // namespace

RR_REGISTER_REPORT(TManagementAgreement)
