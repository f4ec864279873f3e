// The agreement documents: the lease contract between owner and tenant and
// the administration mandate between the office and the owner. Both print
// one document per active contract from the same contract query, fill the
// layout with display-ready texts and with qualification paragraphs of the
// parties, and keep the persons and buildings they read in caches for the
// whole run. TAgreement holds that common machinery; a member supplies its
// parties, its sections and what it adds per row.
//
// Nothing of a host parameter reaches SQL as text: the office code is
// converted to an integer and bound, dates are converted strictly and
// written by ValorParaSQL, selections go through FilterInterval.
#pragma once

#include <map>
#include <memory>

#include "data/client_dataset.h"
#include "data/dataset.h"
#include "engine/base_dll.h"
#include "rtl/rtl.h"

namespace reports {

using rtl::String;
using rtl::TDateTime;

// Which of the two documents a run prints; where their texts, statements or
// rules differ the shared code asks this.
enum class TAcordo {
  Locacao,       // the lease contract
  Administracao  // the administration mandate
};

// ------------------------------------------------------------ word mappings
// Each gives the word of a stored code; a code outside its table gives "".

String PegarTipoInscricao(int codigo);        // 1 "CPF", 2 "CNPJ"
String PegarEstadoCivil(int codigo);          // 0 "Solteiro(a)" ... 5 "Outros"
String PegarConfEndereco(int codigo);         // 1 "Imóvel", 2 "Inquilino"
String PegarCorrespInquilino(int codigo);     // 1 "Imobiliária" ... 4 "Lotérica"
String PegarEstadoImovel(int codigo);         // 0 "Novo" ... 3 "Usado"
String PegarNegociacao(int codigo);           // 0 "Venda" ... 3 "Outros"
String PegarTipoCobranca(int codigo);         // 0 "Carteira", 1 "Boleto Bancário"
String PegarTipoEmpreendimento(int codigo);   // 0 "Edifício", 1 "Condomínio", 2 "Lançamentos"
String PegarTipoGarantia(int codigo);         // 0 "Seguro Fianças" ... 3 "Outros"
String PegarTipoLocacao(int codigo);          // 0 "Residencial", 1 "Comercial", 2 "Industrial"
String PegarTipoLocacaoPlural(int codigo);    // 0 "Residenciais", 1 and 2 "Não Residenciais"
String PegarTipoComodo(int codigo);           // 0 "Banheiro(s) e Lavabo(s)" ... 6 "Área(s) Serviços"
// Yes/no of a column's text: converted to an integer (unconvertible or empty
// reads as 0), then 0 "Não", 1 "Sim".
String PegarSimNao(const rtl::Variant& valor);
// Construction kind. Lease: Null gives "", 0 "de Alvenaria", 1 "de Madeira",
// 2 "de Construção Mista". Mandate: Null reads as 0, 0 "Alvenaria",
// 1 "Madeira", 2 "construção Mista".
String PegarTipoConstrucao(const rtl::Variant& valor, TAcordo acordo);

// Whole months between two dates in either order: the whole days between
// them divided by 30, cut (lease) or rounded half away from zero (mandate).
int CalcularMeses(TDateTime AData1, TDateTime AData2, TAcordo acordo);

// ------------------------------------------------------------ words
// A whole number in bare words, lower case, trimmed: 12 "doze".
String NumeroPorExtenso(double valor);
// An amount with its unit words, lower case: "mil reais".
String ReaisPorExtenso(rtl::Currency valor);
// A percentage in words, lower case, trimmed: "dez por cento".
String PercentualPorExtensoMinusculo(double valor);

// ------------------------------------------------------------ persons

// The layout parameter names of one person. An empty name is left out:
// it is neither written nor emptied.
struct TPapelPessoa {
  String codigo, nome, tipoInscricao, inscricao, endereco;
  String mun, uf, estCivil, prof, nacion;
};
// All ten names of a role word: PapelCompleto("Inq") gives pCodigoInq,
// pNomeInq, pTipoInscricaoInq, pInscricaoInq, pEnderecoInq, pMunInq, pUFInq,
// pEstCivilInq, pProfInq, pNacionInq.
TPapelPessoa PapelCompleto(const String& papel);
// Only code, name, tax kind, tax number and address.
TPapelPessoa PapelBasico(const String& papel);
// The basic five plus city and state.
TPapelPessoa PapelComCidade(const String& papel);

// Relation kinds of PESSOARELACAO.TIPORELACIONAMENTO the documents look up.
inline constexpr int kRelacaoConjuge = 0;
inline constexpr int kRelacaoRepresentante = 3;

// TIPOINSCFEDERAL of a company.
inline constexpr int kInscricaoEmpresa = 2;

// ------------------------------------------------------------ the family

class TAgreement : public engine::TnrwBaseDll {
 public:
  // Requires a report object that outlives the instance.
  TAgreement(engine::TnrwReport* AReport, TAcordo acordo);
  ~TAgreement() override;

  // Creates the two lists of loaded codes, or empties them when they exist.
  void DepoisConfigurar(engine::TWinControl* AParent) override;

  // The run: the contract query; an empty result prints nothing. Then the
  // caches, the office block (and ImprimirEscritorio), and for every row in
  // contract order: CarregarCaches, PreencherContrato and, at the first row
  // of each contract code (code 0 included), ImprimirDocumento, then its
  // progress. Every table
  // is released and both lists emptied at the end, also when it raises.
  // The lists are created here when this instance was not the configured
  // one (the host configures one instance and prints with another).
  // pCodigoEscrit must be a whole number: any other text raises
  // rtl::EConvertError before a statement runs.
  void ImprimirInterno() override;

 protected:
  // ---------------------------------------------------------- member hooks
  // Extra work right after the contract query (the lease's co-tenants).
  virtual void CarregarConsultasExtras() {}
  // Releases what CarregarConsultasExtras made; runs on every path.
  virtual void LiberarConsultasExtras() {}
  // Once per run, after the office block and before the first contract.
  virtual void ImprimirEscritorio() {}
  // Loads the row's persons and building into the caches.
  virtual void CarregarCaches() = 0;
  // The parties of the current row, after its contract parameters.
  virtual void PreencherPartes() = 0;
  // Prints the document of the current row's contract.
  virtual void ImprimirDocumento() = 0;

  // ---------------------------------------------------------- services
  int CodigoEscrit() const { return FCodigoEscrit; }
  // pExibirInquilino of the tenancy agreement: list the tenants.
  bool ExibirInquilinos() const { return FExibirInquilino; }
  engine::TnpqPowerParam& Params() { return *Report()->GetParams(); }
  void Definir(const String& nome, const String& valor) { Params().SetValues(nome, valor); }
  String Valor(const String& nome) { return Params().GetValues(nome); }

  // Column of the contract row by name (upper case; positions cached once
  // per run); nullptr when the query of this document has no such column.
  const data::TField* Coluna(const char* nome) const;
  // Text of a contract column ("" when Null or absent).
  String Texto(const char* nome) const;
  // Integer of a contract column (Null or absent reads as 0).
  int Inteiro(const char* nome) const;

  // Adds the code to the person list and loads it, unless it is empty or
  // already listed.
  void GarantirPessoa(const String& codigo);
  // The same for the building of the current row.
  void GarantirEmpreendimento(const String& codigo);
  // Writes the person's parameters from the cache; an unknown or empty code
  // empties every named parameter. Returns true when the person was found.
  bool PreencherPessoa(const String& ACodigo, const TPapelPessoa& papel);
  void EsvaziarPessoa(const TPapelPessoa& papel);
  // The five building parameters and the manager's (PapelSindico) from the
  // cache; an unknown or empty code empties them all.
  void PreencherEmpreendimento(const String& ACodigo);
  // Code of the first related person of that kind; "" when none.
  String BuscarPessoaRelacionada(const String& codigoPessoa, int tipo);
  // TIPOINSCFEDERAL of a person as stored (0 when null or unknown).
  int TipoInscricaoPessoa(const String& codigo);

  // Qualification paragraphs built from the parameters just written.
  String ParagrafoPessoaFisica(const TPapelPessoa& papel);
  String ParagrafoEmpresa(const TPapelPessoa& papel);
  // The company pattern of the company just written under papel, then, only
  // when it has a legal representative, ", neste ato representada por " and
  // the representative's individual pattern; the representative is written
  // under papelRepresentante first.
  String ParagrafoEmpresaRepresentada(const String& codigoEmpresa, const TPapelPessoa& papel,
                                      const TPapelPessoa& papelRepresentante);

  // The building manager's parameter names in this document.
  TPapelPessoa PapelSindico() const;

  // pEnderecoImovel of the current row's property (the lease adds the
  // building's name for an apartment, and pMunImovel and pUFImovel).
  // Documents call it before their first section, so that no section shows
  // the previous contract's property.
  void PreencherEnderecoImovel();

  // The host parameters' optional conditions on a statement with aliases C
  // (CONTRATO), CL (CONTRATOLOCACAO) and I (IMOVEL), each starting with
  // " AND ", in this order: pDataInicialContrato, pDataFinalContrato,
  // pProprietario, pInquilino (lease only), pImovel; a blank parameter adds
  // nothing. The owners are selected among the property's active owner
  // links in the row's office when porVinculo is set, else on
  // colunaProprietario. Raises
  // rtl::EConvertError for a date that is not one and the selection error
  // of FilterInterval for a bad selection text.
  String CondicoesOpcionais(const String& colunaProprietario, bool porVinculo) const;
  // Checks every host parameter before anything runs (engine::EnParam on
  // the first that is wrong) and keeps the office and the fee rate.
  void LerParametros();
  // Condition: CL is the latest lease version of contract C.
  static String SqlUltimaVersao();

  std::unique_ptr<rtl::TStringList> FlistPessoa;
  std::unique_ptr<rtl::TStringList> FlistEmpreendimentos;

 private:
  void CarregarPessoa(int ACodigo);
  void CarregarEmpreendimento();
  void CarregarContratos();
  void CarregarIndices();
  void OrdenarContratos();
  void CarregarTiposImovel();
  void CriarCachePessoa();
  void CriarCacheEmpreendimento();
  void PreencherEscritorio();
  void PreencherEnderecoEscritorio();
  void PreencherContrato();
  void PreencherSeguradora();
  void LiberarTabelas();

  const TAcordo FAcordo;
  int FCodigoEscrit = 0;
  // pTaxaIntermediacao of the management agreement (0 when blank).
  double FTaxaIntermediacao = 0;
  bool FExibirInquilino = false;
  data::TDataSetPtr FCDSContratoPtr;
  data::TnClientDataSet* FCDSContrato = nullptr;
  std::map<String, const data::TField*> FIndices;
  std::unique_ptr<data::TnClientDataSet> FCDSPessoa;
  std::unique_ptr<data::TnClientDataSet> FCDSEmpreendimento;
  data::TDataSetPtr FCDSTipoImovelPtr;
  data::TnClientDataSet* FCDSTipoImovel = nullptr;
};

}  // namespace reports
