#include "domain/gerar_lcto_fixo.h"

#include <map>
#include <memory>
#include <vector>

#include "data/client_dataset.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "geracao.h"

namespace domain {

namespace {

using data::TFieldType;
using rtl::Currency;
using rtl::String;
using rtl::TDateTime;
using rtl::Variant;

struct TSinais {
  int Inquilino = 0;
  int Proprietario = 0;
};

struct TDono {
  int Pessoa = 0;
  Currency Porcentagem;
};

struct TContratoAtivo {
  int Inquilino = 0;
  int Irrf = 0;
};

class TGeracaoLctoFixo {
 public:
  TGeracaoLctoFixo(int escrit, TDateTime referencia, const String& imoveis)
      : escrit_(escrit),
        inicio_(rtl::StartOfTheMonth(referencia)),
        fim_(rtl::DateOf(rtl::EndOfTheMonth(referencia))) {
    // Parsed here, so a bad text fails before any statement runs.
    if (!rtl::Trim(imoveis).empty()) {
      data::StrToInclusionExVUnique(imoveis);
      imoveis_ = imoveis;
    }
  }

  std::unique_ptr<data::TnClientDataSet> Gerar() {
    CriarResultado();
    CarregarEventos();
    CarregarProprietarios();
    CarregarContratos();
    data::TDataSetPtr ds = data::ExecutarSQL(
        "select CODIGOIMOVEL, LCTOINQUILINO, EVINQUILINO, EVPROPRIETARIO, DTINICIO, VLREVENTO, PERIODICIDADE, OBS, "
        "DTLANCAMENTO from LCTOPROGRAMADO where CODIGOESCRIT = :CODIGOESCRIT "
        "and (DTINICIO is null or DTINICIO <= :FIM) and (DTFIM is null or DTFIM >= :INICIO)" +
            Filtro("") + " order by CODIGOIMOVEL, SEQ",
        {escrit_, fim_, inicio_});
    for (; !ds->Eof(); ds->Next()) {
      const int periodo = std::max(1, MesesPeriodicidade(ds->Fields(6)->AsInteger()));
      if (!ds->Fields(4)->IsNull() && detail::MesesEntre(ds->Fields(4)->AsDateTime(), inicio_) % periodo != 0)
        continue;
      const Currency valor = ds->Fields(5)->AsCurrency();
      if (valor == Currency()) continue;
      const int imovel = ds->Fields(0)->AsInteger();
      TDateTime data = detail::DiaDoMes(inicio_, ds->Fields(8)->IsNull() ? 0 : rtl::DayOf(ds->Fields(8)->AsDateTime()));
      if (data == TDateTime()) data = inicio_;
      const String obs = ds->Fields(7)->AsString();
      auto contrato = contratos_.find(imovel);
      const int irrf = contrato == contratos_.end() ? 0 : contrato->second.Irrf;
      if (ds->Fields(1)->AsInteger() == 1 && !ds->Fields(2)->IsNull() && contrato != contratos_.end()) {
        const int evento = ds->Fields(2)->AsInteger();
        Adicionar(imovel, evento, 2, contrato->second.Inquilino, data, valor, sinais_[evento].Inquilino, obs, irrf);
      }
      if (!ds->Fields(3)->IsNull()) {
        const int evento = ds->Fields(3)->AsInteger();
        const auto& donos = proprietarios_[imovel];
        std::vector<Currency> porcentagens;
        for (const auto& d : donos) porcentagens.push_back(d.Porcentagem);
        const std::vector<Currency> partes = detail::Ratear(valor, porcentagens);
        for (size_t i = 0; i < donos.size(); ++i)
          if (partes[i] != Currency())
            Adicionar(imovel, evento, 1, donos[i].Pessoa, data, partes[i], sinais_[evento].Proprietario, obs, irrf);
      }
    }
    resultado_->First();
    return std::move(resultado_);
  }

 private:
  String Filtro(const String& alias) const {
    // Only the parsed codes of the selection reach SQL.
    return imoveis_.empty() ? String()
                            : data::FilterInterval(alias + "CODIGOIMOVEL", imoveis_, data::TInclusionKind::ikCodes, 0, true);
  }

  void CriarResultado() {
    resultado_ = std::make_unique<data::TnClientDataSet>();
    auto& defs = resultado_->FieldDefs();
    defs.Add("CODIGOESCRIT", TFieldType::ftInteger);
    defs.Add("CODIGOIMOVEL", TFieldType::ftInteger);
    defs.Add("CODIGOEVENTO", TFieldType::ftInteger);
    defs.Add("TipoPessoa", TFieldType::ftInteger);
    defs.Add("CODIGOPESSOAFIN", TFieldType::ftInteger);
    defs.Add("DTLANCAMENTO", TFieldType::ftDate);
    defs.Add("VLREVENTO", TFieldType::ftFMTBcd, 2);
    defs.Add("OPERACAO", TFieldType::ftInteger);
    defs.Add("OBSERVACAO", TFieldType::ftString, 200);
    defs.Add("IRRF", TFieldType::ftInteger);
    resultado_->CreateDataSet();
  }

  void Adicionar(int imovel, int evento, int grupo, int pessoa, TDateTime data, Currency valor, int sinal,
                 const String& obs, int irrf) {
    resultado_->Append();
    const Variant valores[] = {Variant(escrit_), Variant(imovel), Variant(evento), Variant(grupo), Variant(pessoa),
                               Variant(data),    Variant(valor),  Variant(sinal),  Variant(obs),   Variant(irrf)};
    for (int i = 0; i < resultado_->FieldCount(); ++i) resultado_->Fields(i)->SetValue(valores[i]);
    resultado_->Post();
  }

  void CarregarEventos() {
    data::TDataSetPtr ds = data::ExecutarSQL("select CODIGOEVENTO, INQUILINO, PROPRIETARIO from EVENTO");
    for (; !ds->Eof(); ds->Next())
      sinais_[ds->Fields(0)->AsInteger()] = {ds->Fields(1)->AsInteger(), ds->Fields(2)->AsInteger()};
  }

  void CarregarProprietarios() {
    data::TDataSetPtr ds = data::ExecutarSQL(
        "select IP.CODIGOIMOVEL, IP.CODIGOPESSOAFIN, IP.PORCENTAGEM from IMOVELPESSOA IP "
        "where IP.CODIGOESCRIT = :CODIGOESCRIT and IP.TIPOVINCULO = 1 and IP.BAIXA = 0" +
            Filtro("IP.") + " order by IP.CODIGOIMOVEL, IP.RESPONSAVEL desc, IP.CODIGOPESSOAFIN",
        {escrit_});
    for (; !ds->Eof(); ds->Next())
      proprietarios_[ds->Fields(0)->AsInteger()].push_back({ds->Fields(1)->AsInteger(), ds->Fields(2)->AsCurrency()});
  }

  // The latest active contract of each property.
  void CarregarContratos() {
    data::TDataSetPtr ds = data::ExecutarSQL(
        "select C.CODIGOIMOVEL, C.CODIGOPESSOAFIN, CC.IRRF from CONTRATO C "
        "left join CONTRATOCONFIGURACAO CC on CC.CODIGOESCRIT = C.CODIGOESCRIT and CC.CODIGOCONTRATO = C.CODIGOCONTRATO "
        "where C.CODIGOESCRIT = :CODIGOESCRIT and C.BAIXADO = 0" +
            Filtro("C.") + " order by C.CODIGOIMOVEL, C.CODIGOCONTRATO desc",
        {escrit_});
    for (; !ds->Eof(); ds->Next())
      contratos_.try_emplace(ds->Fields(0)->AsInteger(), TContratoAtivo{ds->Fields(1)->AsInteger(), ds->Fields(2)->AsInteger()});
  }

  int escrit_;
  TDateTime inicio_;
  TDateTime fim_;
  String imoveis_;
  std::unique_ptr<data::TnClientDataSet> resultado_;
  std::map<int, TSinais> sinais_;
  std::map<int, std::vector<TDono>> proprietarios_;
  std::map<int, TContratoAtivo> contratos_;
};

}  // namespace

TArdelDPGerarLctoFixo::TArdelDPGerarLctoFixo() : engine::TnDMPowerParam(kNome) {
  for (const char* nome : {"pEmpresa", "pReferencia", "pImovel"}) GetParams()->Add(nome);
}

void TArdelDPGerarLctoFixo::Executar() {
  TakeComponent("nClientDataSet");
  const int escrit = rtl::StrToInt(rtl::Trim(Param("pEmpresa")->GetAsString()));
  const TDateTime referencia = Param("pReferencia")->GetAsDate();
  SetComponent("nClientDataSet", TGeracaoLctoFixo(escrit, referencia, Param("pImovel")->GetAsString()).Gerar());
}

}  // namespace domain
