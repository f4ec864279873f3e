// Floating charge forecast: the fixed and variable charges that the host's
// fixed-posting generator would post for a range of months. The generator
// module runs once per month; its entries are merged per event, property,
// person group and person, printed by property and person, and followed by
// a summary per event for the owners and one for the tenants.
#include <map>
#include <memory>

#include "data/client_dataset.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/months.h"
#include "engine/engine.h"
#include "plugin/registration.h"
#include "reports/helpers.h"

namespace {

using data::TFieldType;
using data::TnClientDataSet;
using rtl::Currency;
using rtl::String;
using rtl::TDateTime;

// TIPOPESSOA values that choose the owner header, the tenant header and the two summaries. A row
// whose group has any other value still gets its detail lines, but under an empty person header,
// and it appears in no summary, because ImprimirResumo is only called with these two values.
constexpr int kProprietario = 1;
constexpr int kInquilino = 2;
// ExecutarLctoFixo creates this module once per month. kResultadoModulo is the name under which
// the module's result dataset must be found, and the same name is passed to TakeComponent.
constexpr const char* kModuloLctoFixo = "TArdelDPGerarLctoFixo";
constexpr const char* kResultadoModulo = "nClientDataSet";

// The band parameters this report writes; each print of sections 8, 9 and
// 12 empties them, so a header shows only the fields of its own kind. The
// host's parameters (pCodigoEvento above all) and the page header's texts
// keep their values.
constexpr const char* kParametrosDeLinha[] = {
    "pCodImovel",  "pImovel",     "pCodProprietario", "pProprietario",    "pCodLocatario",
    "pLocatario",  "pCodEvento",  "pNomeEvento",      "pValor",           "pOperacao",
    "pTituloResumo", "pCodigoResEvento", "pDesResEvento", "pValResEvento"};

// Every printed amount goes through this, so the sign never shows as a minus; it is printed apart
// as a text mark. For example, -45,00 prints as 45,00.
Currency Absoluto(Currency v) { return v < Currency() ? -v : v; }

// Display texts and lookups of the columns the report shows: the sign of an
// operation, the responsible-owner flag, the property's street text, a
// person's name and an event's description. Lookups are read once per key.
class TDicionario {
 public:
  // Unlike a plain sign, 0 has its own "( )" mark. Any value outside -1..1 gives an empty mark.
  static String TextoSinal(int operacao) {
    switch (operacao) {
      case -1: return "(-)";
      case 0: return "( )";
      case 1: return "(+)";
    }
    return String();
  }

  // Only the flag value 1 marks the owner. Any other value, including the 0 that PegarResponsavel
  // returns for a missing link, adds nothing.
  static String TextoResponsavel(int responsavel) { return responsavel == 1 ? "(Responsável)" : String(); }

  // Results are cached per office and property. try_emplace inserts an empty text before querying,
  // so a property the query does not find stays empty and is never queried again. A street "Rua A"
  // with number "12" gives "Rua A, 12"; with an empty number it gives "Rua A" and no comma.
  String Logradouro(int escrit, int imovel) {
    auto [it, novo] = logradouros_.try_emplace({escrit, imovel});
    if (novo) {
      data::TDataSetPtr ds = data::ExecutarSQL(
          "select E.ENDERECO1, I.NRENDERECO from IMOVEL I left join VENDERECO E on E.CODIGOENDERECO = "
          "I.CODIGOENDERECO where I.CODIGOESCRIT = :CODIGOESCRIT and I.CODIGOIMOVEL = :CODIGOIMOVEL",
          {escrit, imovel});
      reports::TLiberarSQL liberar(ds);
      if (!ds->IsEmpty()) {
        it->second = rtl::Trim(ds->Fields(0)->AsString());
        const String numero = rtl::Trim(ds->Fields(1)->AsString());
        if (!numero.empty()) it->second += ", " + numero;
      }
    }
    return it->second;
  }

  // An unknown person code gives an empty name, and that empty name is cached like any other.
  String Nome(int pessoa) {
    return Buscar(nomes_, pessoa, "select NOME from PESSOAFINANCEIRO where CODIGOPESSOAFIN = :CODIGOPESSOAFIN");
  }

  String DsEvento(int evento) {
    return Buscar(eventos_, evento, "select DSEVENTO from EVENTO where CODIGOEVENTO = :CODIGOEVENTO");
  }

 private:
  // The query is run only the first time a code is asked for. Only the first column of the first
  // row is read, and a code the query does not find keeps the empty text that try_emplace
  // inserted.
  static String Buscar(std::map<int, String>& cache, int codigo, const String& sql) {
    auto [it, novo] = cache.try_emplace(codigo);
    if (novo) {
      data::TDataSetPtr ds = data::ExecutarSQL(sql, {codigo});
      reports::TLiberarSQL liberar(ds);
      if (!ds->IsEmpty()) it->second = ds->Fields(0)->AsString();
    }
    return it->second;
  }

  // Keyed by office and property together, so the same property code in two offices is looked up
  // separately.
  std::map<std::pair<int, int>, String> logradouros_;
  std::map<int, String> nomes_;
  std::map<int, String> eventos_;
};

class TFloatingChargeForecast : public engine::TnrwBaseDll {
 public:
  using TnrwBaseDll::TnrwBaseDll;

  String Versao() override { return "[versao: 1.0.0.0]"; }
  void ImprimirInterno() override;
  // Parameter events are left empty here, so editing the form does nothing until the report runs.
  void DoParamChange(engine::TObject*, engine::TnpqParamItem*) override {}
  void DoParamEnter(engine::TObject*, engine::TnpqParamItem*) override {}
  void DoParamExit(engine::TObject*, engine::TnpqParamItem*) override {}

 private:
  void CarregarParametros();
  void LimparParametros();
  void CriarDadosTotalizados();
  void CriarLancamentos();
  void GerarLancamentos();
  TnClientDataSet& ExecutarLctoFixo(TDateTime mes);
  void AdicionarLancamento(const data::TDataSet& linha);
  void TotalizarEvento(int evento, int operacao, const String& descricao, Currency valor, int tipoPessoa);
  int PegarResponsavel(int escrit, int imovel, int pessoa);
  void ImprimirCabecalhoImovel();
  void ImprimirCabecalhoPessoa();
  void ImprimirDetalhe();
  void ImprimirResumo(const String& titulo, int tipoPessoa);
  void ImprimirTituloResumo(const String& titulo);
  void PreencherLinhaResumo(const String& descricao, const String& sinal, const String& codigo, Currency valor);
  void ImprimirSection(int section);

  static void AdicionarCampo(TnClientDataSet& ds, const String& nome, TFieldType tipo, int tamanho = 0);
  static void DefinirIndice(TnClientDataSet& ds, const String& campos);

  // Both helpers read FLancamentos' current row by field name. Their result therefore depends on
  // where the cursor and any range stand; AdicionarLancamento uses them while its range holds the
  // single row being written.
  int Inteiro(const char* campo) const { return FLancamentos->FieldByName(campo)->AsInteger(); }
  String Texto(const char* campo) const { return FLancamentos->FieldByName(campo)->AsString(); }
  void SetValues(const String& name, const String& value) { Report()->GetParams()->SetValues(name, value); }

  TDateTime FDataInicial;
  TDateTime FDataFinal;
  int FCodigoEscrit = 0;
  String FNomeEmpresa;
  // The generator module of the month being generated; empty between months.
  std::unique_ptr<engine::TnDMPowerParam> FArdelDPGerarLctoFixo;
  // One row per event, property, person group and person, with VLREVENTO summed over every
  // generated month.
  std::unique_ptr<TnClientDataSet> FLancamentos;
  // One row per event and person group, holding the sum of the signed amounts that TotalizarEvento
  // adds.
  std::unique_ptr<TnClientDataSet> FDadosTotalizados;
  TDicionario FDicionario;
};

void TFloatingChargeForecast::ImprimirInterno() {
  // Both tables belong to this run only, whatever way it ends.
  struct TLiberarTabelas {
    TFloatingChargeForecast& r;
    ~TLiberarTabelas() {
      r.FLancamentos.reset();
      r.FDadosTotalizados.reset();
    }
  } liberar{*this};

  // The order matters: the band parameters are emptied before any section prints, and both tables
  // must exist before GerarLancamentos appends to them.
  CarregarParametros();
  LimparParametros();
  CriarDadosTotalizados();
  CriarLancamentos();
  GerarLancamentos();
  // When no month produced a selected entry, nothing prints at all, not even the summary titles.
  if (FLancamentos->IsEmpty()) return;

  SetValues("pNomeEmpresa", FNomeEmpresa);
  // Each person's entries together, by event: co-owners of a property whose
  // months came in turn would otherwise repeat their headers.
  DefinirIndice(*FLancamentos, "CODIGOESCRIT;CODIGOIMOVEL;TIPOPESSOA;CODIGOPESSOAFIN;CODIGOEVENTO");
  // The first row prints both headers before the loop starts, and the trackers start from that
  // row, so the loop does not print those headers again.
  FLancamentos->First();
  ImprimirCabecalhoImovel();
  ImprimirCabecalhoPessoa();
  int imovel = Inteiro("CODIGOIMOVEL"), pessoa = Inteiro("CODIGOPESSOAFIN"), grupo = Inteiro("TIPOPESSOA");
  while (!FLancamentos->Eof()) {
    // Section 10 closes the previous property's block before the new property header prints.
    if (Inteiro("CODIGOIMOVEL") != imovel) {
      Report()->RepPrintSection(10);
      ImprimirCabecalhoImovel();
    }
    // A new property that starts with the same person and group gets no new
    // person header.
    if (Inteiro("CODIGOPESSOAFIN") != pessoa || Inteiro("TIPOPESSOA") != grupo) ImprimirCabecalhoPessoa();
    ImprimirDetalhe();
    imovel = Inteiro("CODIGOIMOVEL");
    pessoa = Inteiro("CODIGOPESSOAFIN");
    grupo = Inteiro("TIPOPESSOA");
    FLancamentos->Next();
  }
  // The last property's block is closed in the same way. The owners' summary then prints before
  // the tenants'.
  Report()->RepPrintSection(10);
  ImprimirResumo("Resumo dos eventos Proprietários", kProprietario);
  ImprimirResumo("Resumo dos eventos Inquilinos", kInquilino);
}

// The form's parameters are checked before anything runs; the office is the
// host's.
void TFloatingChargeForecast::CarregarParametros() {
  FDataInicial = reports::ParametroData(*this, "pDataInicial");
  FDataFinal = reports::ParametroData(*this, "pDataFinal");
  reports::ParametroSelecao(*this, "pCodigoEvento");
  // The office comes from the host's external variable, not from the form. The same text is handed
  // unchanged to the generator module as pEmpresa.
  FCodigoEscrit = rtl::StrToInt(engine::nDMDBXDataModel::ExternalVar("pCodigoEscrit"));
  // The page header's name is read from PESSOAFINANCEIRO under the office code; when no row is
  // found, the name is left empty.
  data::TDataSetPtr ds = data::ExecutarSQL(
      "Select Nome as Nome from PessoaFinanceiro where CODIGOPESSOAFIN = :CODIGOPESSOAFIN", {FCodigoEscrit}, false);
  {
    reports::TLiberarSQL liberar(ds);
    FNomeEmpresa = ds->IsEmpty() ? String() : ds->FieldByName("Nome")->AsString();
  }
  // The layout shows the last day of the final month; the year with its four
  // digits, so a year before 1000 never reads as one of this century.
  int ano, mes, dia;
  // The day is always the month's last, and the month is not zero-padded. A final date in February
  // of a leap year gives "29/2/" followed by the year in four digits.
  rtl::DecodeDate(FDataFinal, ano, mes, dia);
  SetValues("pDataFinal", rtl::IntToStr(rtl::DaysInAMonth(ano, mes)) + "/" + rtl::IntToStr(mes) + "/" +
                              rtl::FormatFloat("0000", ano));
}

void TFloatingChargeForecast::LimparParametros() {
  // Empties every band parameter this report writes; ImprimirSection calls this again after each
  // print.
  for (const char* nome : kParametrosDeLinha) SetValues(nome, String());
}

void TFloatingChargeForecast::AdicionarCampo(TnClientDataSet& ds, const String& nome, TFieldType tipo, int tamanho) {
  // The tamanho argument counts only for string fields. ftFMTBcd fields always get 2 as their
  // size, and every other type gets 0.
  ds.FieldDefs().Add(nome, tipo, tipo == TFieldType::ftString ? tamanho : tipo == TFieldType::ftFMTBcd ? 2 : 0);
}

void TFloatingChargeForecast::DefinirIndice(TnClientDataSet& ds, const String& campos) {
  // The index is set only when it differs. The rows table switches between AdicionarLancamento's
  // lookup order and the print order.
  if (ds.GetIndexFieldNames() != campos) ds.SetIndexFieldNames(campos);
}

void TFloatingChargeForecast::CriarDadosTotalizados() {
  // DESCEVENTO and OPERACAO hold whatever the latest call of TotalizarEvento for that event and
  // group wrote.
  FDadosTotalizados = std::make_unique<TnClientDataSet>();
  AdicionarCampo(*FDadosTotalizados, "CODIGOEVENTO", TFieldType::ftInteger);
  AdicionarCampo(*FDadosTotalizados, "TIPOPESSOA", TFieldType::ftInteger);
  AdicionarCampo(*FDadosTotalizados, "DESCEVENTO", TFieldType::ftString, 100);
  AdicionarCampo(*FDadosTotalizados, "VLREVENTO", TFieldType::ftFMTBcd);
  AdicionarCampo(*FDadosTotalizados, "OPERACAO", TFieldType::ftInteger);
  FDadosTotalizados->CreateDataSet();
}

void TFloatingChargeForecast::CriarLancamentos() {
  FLancamentos = std::make_unique<TnClientDataSet>();
  TnClientDataSet& ds = *FLancamentos;
  AdicionarCampo(ds, "CODIGOESCRIT", TFieldType::ftInteger);
  AdicionarCampo(ds, "CODIGOIMOVEL", TFieldType::ftInteger);
  AdicionarCampo(ds, "CODIGOEVENTO", TFieldType::ftInteger);
  AdicionarCampo(ds, "CODIGOPESSOAFIN", TFieldType::ftInteger);
  AdicionarCampo(ds, "VLREVENTO", TFieldType::ftFMTBcd);
  AdicionarCampo(ds, "DTLANCAMENTO", TFieldType::ftDate);
  AdicionarCampo(ds, "OPERACAO", TFieldType::ftInteger);
  AdicionarCampo(ds, "TIPOPESSOA", TFieldType::ftInteger);
  AdicionarCampo(ds, "OBSERVACAO", TFieldType::ftString, 100);
  AdicionarCampo(ds, "IRRF", TFieldType::ftInteger);
  AdicionarCampo(ds, "RESPONSAVEL", TFieldType::ftInteger);
  // The looked-up texts, filled when a row is added.
  AdicionarCampo(ds, "DSTIPOLOGRADORO", TFieldType::ftString, 140);
  AdicionarCampo(ds, "NOME", TFieldType::ftString, 100);
  AdicionarCampo(ds, "DSEVENTO", TFieldType::ftString, 100);
  ds.CreateDataSet();
}

void TFloatingChargeForecast::GerarLancamentos() {
  // The selection is read once for every month. A blank selection lets every generated row
  // through.
  const String selecao = RepParam("pCodigoEvento");
  // Only the months in which a scheduled posting of the office is in force
  // are generated: the others would give nothing.
  domain::ParaCadaMesComLctoFixo(FCodigoEscrit, FDataInicial, domain::MonthsBetween(FDataInicial, FDataFinal),
                                 [&](TDateTime mes) {
    // The month's module and its result go when the month ends, also on
    // failure.
    struct TLiberarModulo {
      std::unique_ptr<engine::TnDMPowerParam>& modulo;
      ~TLiberarModulo() { modulo.reset(); }
    } liberar{FArdelDPGerarLctoFixo};
    // ExecutarLctoFixo stores the module in FArdelDPGerarLctoFixo before returning its result, so
    // the guard above frees the module when this month ends.
    TnClientDataSet& resultado = ExecutarLctoFixo(mes);
    // dono holds what TakeComponent returns for the result component while the loop below reads
    // resultado.
    data::TDataSetPtr dono = FArdelDPGerarLctoFixo->TakeComponent(kResultadoModulo);
    resultado.First();
    const data::TInclusionList eventos = data::StrToInclusionExVUnique(selecao, data::TInclusionKind::ikCodes, 0);
    for (; !resultado.Eof(); resultado.Next()) {
      if (rtl::Trim(selecao).empty() ||
          data::CheckInInclusion(resultado.FieldByName("CODIGOEVENTO")->Value(), eventos, -1))
        AdicionarLancamento(resultado);
    }
  });
}

TnClientDataSet& TFloatingChargeForecast::ExecutarLctoFixo(TDateTime mes) {
  // If the cast fails, modulo still owns the object and frees it on the throw. Only after the
  // check does ownership move to the member, so the module is never owned twice.
  std::unique_ptr<engine::TnDataModule> modulo = engine::CriarDMNovo(kModuloLctoFixo, nullptr);
  auto* dm = dynamic_cast<engine::TnDMPowerParam*>(modulo.get());
  if (!dm) throw rtl::Exception("O módulo '" + String(kModuloLctoFixo) + "' não é um módulo de dados com parâmetros.");
  modulo.release();
  FArdelDPGerarLctoFixo.reset(dm);
  // All three parameters are set before Executar, which then fills the result component looked up
  // below.
  dm->Param("pEmpresa")->SetAsString(engine::nDMDBXDataModel::ExternalVar("pCodigoEscrit"));
  dm->Param("pReferencia")->SetAsDate(mes);
  dm->Param("pImovel")->SetAsString(String());
  dm->Executar();
  auto* resultado = dynamic_cast<TnClientDataSet*>(dm->FindComponent(kResultadoModulo));
  // Throwing here still frees the month's module, through the guard in GerarLancamentos.
  if (!resultado)
    throw rtl::Exception("O módulo '" + String(kModuloLctoFixo) + "' não gerou o conjunto de dados '" +
                         kResultadoModulo + "'.");
  return *resultado;
}

void TFloatingChargeForecast::AdicionarLancamento(const data::TDataSet& linha) {
  auto valor = [&linha](const char* campo) { return linha.FieldByName(campo)->Value(); };
  const int evento = linha.FieldByName("CODIGOEVENTO")->AsInteger();
  const int imovel = linha.FieldByName("CODIGOIMOVEL")->AsInteger();
  // Fields are read from the module's result by name; this one is spelled TipoPessoa there, and
  // TIPOPESSOA in the rows table.
  const int grupo = linha.FieldByName("TipoPessoa")->AsInteger();
  const int pessoa = linha.FieldByName("CODIGOPESSOAFIN")->AsInteger();
  const Currency vlrEvento = linha.FieldByName("VLREVENTO")->AsCurrency();
  TnClientDataSet& ds = *FLancamentos;
  // A row is appended only when the range on all four keys is empty, so the range always holds
  // zero or one row.
  DefinirIndice(ds, "CODIGOEVENTO;CODIGOIMOVEL;TIPOPESSOA;CODIGOPESSOAFIN");
  ds.SetRange({evento, imovel, grupo, pessoa}, {evento, imovel, grupo, pessoa});
  // A new row takes the first month's fields, the owner's responsible flag and the three looked-up
  // texts.
  if (ds.IsEmpty()) {
    const int escrit = linha.FieldByName("CODIGOESCRIT")->AsInteger();
    ds.Append();
    ds.FieldByName("CODIGOESCRIT")->SetValue(valor("CODIGOESCRIT"));
    ds.FieldByName("CODIGOIMOVEL")->SetValue(valor("CODIGOIMOVEL"));
    ds.FieldByName("CODIGOEVENTO")->SetValue(valor("CODIGOEVENTO"));
    ds.FieldByName("CODIGOPESSOAFIN")->SetValue(valor("CODIGOPESSOAFIN"));
    ds.FieldByName("DTLANCAMENTO")->SetValue(valor("DTLANCAMENTO"));
    ds.FieldByName("VLREVENTO")->SetAsCurrency(vlrEvento);
    ds.FieldByName("OPERACAO")->SetValue(valor("OPERACAO"));
    ds.FieldByName("TIPOPESSOA")->SetValue(valor("TipoPessoa"));
    ds.FieldByName("OBSERVACAO")->SetValue(valor("OBSERVACAO"));
    ds.FieldByName("IRRF")->SetValue(valor("IRRF"));
    ds.FieldByName("RESPONSAVEL")->SetAsInteger(PegarResponsavel(escrit, imovel, pessoa));
    ds.FieldByName("DSTIPOLOGRADORO")->SetAsString(FDicionario.Logradouro(escrit, imovel));
    ds.FieldByName("NOME")->SetAsString(FDicionario.Nome(pessoa));
    ds.FieldByName("DSEVENTO")->SetAsString(FDicionario.DsEvento(evento));
  } else {
    // Later months add their amount; the other fields keep the first month's.
    ds.Edit();
    // For example, 100,00 generated in two months leaves 200,00 in a single row.
    ds.FieldByName("VLREVENTO")->SetAsCurrency(ds.FieldByName("VLREVENTO")->AsCurrency() + vlrEvento);
  }
  // These values are read from the row being written, before Post, while the range still holds it.
  // For an existing row they are the first month's operation, description and group.
  const int operacao = Inteiro("OPERACAO");
  const String descricao = Texto("DSEVENTO");
  const int tipoPessoa = Inteiro("TIPOPESSOA");
  ds.Post();
  // Without this, the print loop and later lookups would see only the last key's row.
  ds.CancelRange();
  // The month's magnitude is passed on and signed by the row's operation. For example, -50,00 with
  // operation -1 adds -50,00 to the summary.
  TotalizarEvento(evento, operacao, descricao, Absoluto(vlrEvento), tipoPessoa);
}

// Accumulates one signed amount per event and group. The operation and description are overwritten
// on every call, so the summary shows the latest ones.
void TFloatingChargeForecast::TotalizarEvento(int evento, int operacao, const String& descricao, Currency valor,
                                              int tipoPessoa) {
  TnClientDataSet& ds = *FDadosTotalizados;
  DefinirIndice(ds, "CODIGOEVENTO;TIPOPESSOA");
  ds.SetRange({evento, tipoPessoa}, {evento, tipoPessoa});
  // For example, 30,00 with operation -1 adds -30,00; an operation of 0 adds nothing to the sum,
  // but still creates the row.
  const Currency assinado = valor * operacao;
  if (ds.IsEmpty()) {
    ds.Append();
    ds.FieldByName("VLREVENTO")->SetAsCurrency(assinado);
  } else {
    ds.Edit();
    ds.FieldByName("VLREVENTO")->SetAsCurrency(ds.FieldByName("VLREVENTO")->AsCurrency() + assinado);
  }
  ds.FieldByName("CODIGOEVENTO")->SetAsInteger(evento);
  ds.FieldByName("TIPOPESSOA")->SetAsInteger(tipoPessoa);
  ds.FieldByName("DESCEVENTO")->SetAsString(descricao);
  ds.FieldByName("OPERACAO")->SetAsInteger(operacao);
  ds.Post();
  ds.CancelRange();
}

// The owner link's responsible flag; 0 when the person has no link to the
// property. A failing lookup stops the run: a guessed flag would print a
// wrong owner heading.
int TFloatingChargeForecast::PegarResponsavel(int escrit, int imovel, int pessoa) {
  data::TDataSetPtr ds = data::ExecutarSQL(
      "select RESPONSAVEL from imovelpessoa ip where ip.CodigoEscrit = :CodigoEscrit and ip.codigoimovel  = "
      ":codigoimovel and ip.CODIGOPESSOAFIN  =  :CODIGOPESSOAFIN ",
      {escrit, imovel, pessoa}, true);
  reports::TLiberarSQL liberar(ds);
  // When more than one link matches, the first returned row's flag is used.
  return ds->IsEmpty() ? 0 : ds->Fields(0)->AsInteger();
}

void TFloatingChargeForecast::ImprimirSection(int section) {
  Report()->RepPrintSection(section);
  // Clearing after each print keeps the next section from showing the previous one's fields. The
  // title printed by ImprimirTituloResumo stays set until the first summary line clears it.
  LimparParametros();
}

void TFloatingChargeForecast::ImprimirCabecalhoImovel() {
  // The property code is padded to five digits, so 42 gives "00042 -  ".
  SetValues("pCodImovel", rtl::FormatFloat("00000", Inteiro("CODIGOIMOVEL")) + " -  ");
  SetValues("pImovel", Texto("DSTIPOLOGRADORO"));
  ImprimirSection(8);
}

void TFloatingChargeForecast::ImprimirCabecalhoPessoa() {
  const String codigo = rtl::FormatFloat("00000", Inteiro("CODIGOPESSOAFIN")) + " -  ";
  // An owner's header shows the responsible mark after the name, and a tenant's header only the
  // name followed by a blank.
  if (Inteiro("TIPOPESSOA") == kProprietario) {
    SetValues("pCodProprietario", codigo);
    SetValues("pProprietario", Texto("NOME") + " " + TDicionario::TextoResponsavel(Inteiro("RESPONSAVEL")));
  } else if (Inteiro("TIPOPESSOA") == kInquilino) {
    SetValues("pCodLocatario", codigo);
    SetValues("pLocatario", Texto("NOME") + " ");
  }
  ImprimirSection(8);
}

void TFloatingChargeForecast::ImprimirDetalhe() {
  const int operacao = Inteiro("OPERACAO");
  SetValues("pCodEvento", rtl::FormatFloat("00000", Inteiro("CODIGOEVENTO")) + " -  ");
  SetValues("pNomeEvento", Texto("DSEVENTO"));
  // The amount prints as a magnitude, and its mark comes from the operation, not from the amount's
  // own sign. For example, -120,00 with operation 1 prints 120,00 and (+).
  SetValues("pValor",
            rtl::FormatCurr("##,###,##0.00", Absoluto(FLancamentos->FieldByName("VLREVENTO")->AsCurrency() * operacao)));
  SetValues("pOperacao", TDicionario::TextoSinal(operacao));
  ImprimirSection(9);
}

void TFloatingChargeForecast::ImprimirResumo(const String& titulo, int tipoPessoa) {
  TnClientDataSet& ds = *FDadosTotalizados;
  DefinirIndice(ds, "TIPOPESSOA;CODIGOEVENTO");
  // Only the group's rows, ordered by event. A group with no rows prints neither a title nor a
  // total.
  ds.SetRange({tipoPessoa}, {tipoPessoa});
  if (ds.IsEmpty()) {
    ds.CancelRange();
    return;
  }
  ImprimirTituloResumo(titulo);
  Currency total;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const int operacao = ds.FieldByName("OPERACAO")->AsInteger();
    const Currency valor = ds.FieldByName("VLREVENTO")->AsCurrency();
    PreencherLinhaResumo(ds.FieldByName("DESCEVENTO")->AsString(), TDicionario::TextoSinal(operacao),
                         ds.FieldByName("CODIGOEVENTO")->AsString(), valor * operacao);
    ImprimirSection(12);
    // The total adds the stored signed sums. For example, +100,00 under (+) and -30,00 under (-)
    // give a total of 70,00.
    total += valor;
  }
  ds.CancelRange();
  // The total's mark comes from its own sign, so 70,00 gets (+) and 0 gets "( )".
  const String sinal = total < Currency() ? "(-)" : total > Currency() ? "(+)" : "( )";
  PreencherLinhaResumo("Total", sinal, String(), total);
  ImprimirSection(12);
}

void TFloatingChargeForecast::ImprimirTituloResumo(const String& titulo) {
  SetValues("pTituloResumo", titulo);
  Report()->RepPrintSection(11);
}

void TFloatingChargeForecast::PreencherLinhaResumo(const String& descricao, const String& sinal, const String& codigo,
                                                   Currency valor) {
  // Summary codes are padded to four digits, and the total line's empty code shows "**** -  ". The
  // amount is followed by its mark with no blank between, as in "70,00(+)".
  SetValues("pCodigoResEvento", rtl::Trim(codigo).empty()
                                    ? String("**** -  ")
                                    : rtl::FormatFloat("0000", rtl::StrToInt(codigo)) + " -  ");
  SetValues("pDesResEvento", descricao);
  SetValues("pValResEvento", rtl::FormatCurr("##,###,##0.00", Absoluto(valor)) + sinal);
}

}  // namespace

RR_REGISTER_REPORT(TFloatingChargeForecast)
