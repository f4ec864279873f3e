/*
 * Builds an in-memory dataset of the fixed postings that one office's scheduled postings produce
 * for one month, with one row per tenant share or owner share. TGeracaoLctoFixo first loads the
 * event signs, the month's owners and each property's contracts with their occupancy into maps
 * keyed by code. It then walks the scheduled postings due in the month, splits each one through
 * PartesLctoProgramado and appends rows. Gerar must run the loaders before that walk, because the
 * rows read only those maps. TArdelDPGerarLctoFixo reads the office, reference date and property
 * selection from its parameters and publishes the result as its client dataset component.
 */
#include "domain/gerar_lcto_fixo.h"

#include <map>
#include <memory>
#include <vector>

#include "data/client_dataset.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/enums.h"
#include "domain/lcto_programado.h"
#include "domain/vinculos.h"
#include "geracao.h"

namespace domain {

namespace {

using data::TFieldType;
using rtl::Currency;
using rtl::String;
using rtl::TDateTime;
using rtl::Variant;
using domain::TTipoGrupoPessoa;

// Sign of an event for each side, copied into OPERACAO. An event code missing from EVENTO reads as
// 0 on both sides, because sinais_'s operator[] default-constructs the entry.
struct TSinais {
  int Inquilino = 0;
  int Proprietario = 0;
};

// An owner of the month, with the percentage that Ratear splits by.
struct TDono {
  int Pessoa = 0;
  Currency Porcentagem;
};

// A contract that may be in force in the month.
struct TContratoMes {
  int CodigoContrato = 0;
  int Inquilino = 0;
  int Irrf = 0;
  TVigencia Vigencia;
};

// A property's month: its contracts in the order they began and their
// occupancy.
struct TMesImovel {
  // Sorted by OcupacaoDosContratos, so index i is the same lease as position i of Ocupacao. Gerar
  // relies on this when it indexes it with occupancy positions.
  std::vector<TContratoMes> Contratos;
  TOcupacao Ocupacao;
};

class TGeracaoLctoFixo {
 public:
  // inicio_ is the month's first day and fim_ the date of its last day; these are the two bounds
  // the statements bind.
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
    // The values follow the order in which the parameters appear in the statement: office, the
    // month's last day, the month's first day.
    data::TDataSetPtr ds = data::ExecutarSQL(detail::SqlLctoProgramado(Filtro("")), {escrit_, fim_, inicio_});
    for (; !ds->Eof(); ds->Next()) {
      if (!detail::DevidoNoMes(*ds, inicio_)) continue;
      const int imovel = ds->FieldByName("CODIGOIMOVEL")->AsInteger();
      const data::TField* dia = ds->FieldByName("DTLANCAMENTO");
      // A day past the month's end is clamped, so day 31 in a 30-day month posts on the 30th. A
      // null day gives no date, and the next line moves it to the month's first day.
      TDateTime data = detail::DiaDoMes(inicio_, dia->IsNull() ? 0 : rtl::DayOf(dia->AsDateTime()));
      if (data == TDateTime()) data = inicio_;
      const String obs = ds->FieldByName("OBS")->AsString();
      auto it = meses_.find(imovel);
      // A property with no contract that may be in force uses an empty month, so its parts see no
      // lease.
      const TMesImovel vago;
      const TMesImovel& mes = it == meses_.end() ? vago : it->second;
      // The property's own charges carry the withholding flag of its last
      // lease in the month.
      const int ultima = mes.Ocupacao.UltimaLocacao();
      for (const TParteLcto& p : PartesLctoProgramado(detail::LerLctoProgramado(*ds), mes.Ocupacao)) {
        // A part with a negative Locacao takes the flag of the last lease; with no lease at all,
        // irrf is 0.
        const int locacao = p.Locacao >= 0 ? p.Locacao : ultima;
        const int irrf = locacao >= 0 ? mes.Contratos[size_t(locacao)].Irrf : 0;
        if (p.Grupo == TTipoGrupoPessoa::Inquilino) {
          // TipoPessoa 2 marks a tenant row and 1 an owner row. The tenant is the one on the
          // part's own lease.
          Adicionar(imovel, p.Evento, 2, mes.Contratos[size_t(p.Locacao)].Inquilino, data, p.Valor,
                    sinais_[p.Evento].Inquilino, obs, irrf);
          continue;
        }
        // operator[] yields an empty list for a property without owners, so its owner parts add no
        // rows.
        const auto& donos = proprietarios_[imovel];
        std::vector<Currency> porcentagens;
        for (const auto& d : donos) porcentagens.push_back(d.Porcentagem);
        // For example, 10.00 over three equal shares gives 3.33, 3.33 and 3.34. Zero shares are
        // skipped below.
        const std::vector<Currency> partes = detail::Ratear(p.Valor, porcentagens);
        for (size_t i = 0; i < donos.size(); ++i)
          if (partes[i] != Currency())
            Adicionar(imovel, p.Evento, 1, donos[i].Pessoa, data, partes[i], sinais_[p.Evento].Proprietario, obs,
                      irrf);
      }
    }
    // Rewinds the result so the caller reads it from its first row. After the move the generator
    // holds no dataset, so Gerar runs once per instance.
    resultado_->First();
    return std::move(resultado_);
  }

 private:
  // An empty selection adds no condition. Otherwise the condition carries its own AND and uses the
  // alias-prefixed column.
  String Filtro(const String& alias) const {
    // Only the parsed codes of the selection reach SQL.
    return imoveis_.empty() ? String()
                            : data::FilterInterval(alias + "CODIGOIMOVEL", imoveis_, data::TInclusionKind::ikCodes, 0, true);
  }

  // The field order here is the order in which Adicionar fills the fields by position.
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
    // Fields are set by position, so valores must hold exactly one value per field, in
    // CriarResultado's order.
    for (int i = 0; i < resultado_->FieldCount(); ++i) resultado_->Fields(i)->SetValue(valores[i]);
    resultado_->Post();
  }

  void CarregarEventos() {
    data::TDataSetPtr ds = data::ExecutarSQL("select CODIGOEVENTO, INQUILINO, PROPRIETARIO from EVENTO");
    for (; !ds->Eof(); ds->Next())
      sinais_[ds->Fields(0)->AsInteger()] = {ds->Fields(1)->AsInteger(), ds->Fields(2)->AsInteger()};
  }

  // The owners of the month, as the preview receipts take them: the month's
  // one owner first (domain/vinculos.h).
  void CarregarProprietarios() {
    // Ordered by property, then by SqlOrdemVinculos, which puts the month's one owner first;
    // Ratear gives that owner everything when no owner has a share.
    data::TDataSetPtr ds = data::ExecutarSQL(
        "select IP.CODIGOIMOVEL, IP.CODIGOPESSOAFIN, IP.PORCENTAGEM from IMOVELPESSOA IP "
        "where IP.CODIGOESCRIT = :CODIGOESCRIT and IP.TIPOVINCULO = 1 and " +
            SqlVinculoAtual("IP", TDataVinculo::Em(inicio_)) + Filtro("IP.") + " order by IP.CODIGOIMOVEL, " +
            SqlOrdemVinculos("IP", TDataVinculo::Em(inicio_)),
        {escrit_});
    for (; !ds->Eof(); ds->Next())
      proprietarios_[ds->Fields(0)->AsInteger()].push_back({ds->Fields(1)->AsInteger(), ds->Fields(2)->AsCurrency()});
  }

  // The contracts of each property that may be in force in the month, and
  // the month's occupancy of them.
  void CarregarContratos() {
    // Only :CODIGOESCRIT and the :INICIO of kSqlPodeVigorar are bound, in that order. The left
    // join keeps contracts that have no configuration row.
    data::TDataSetPtr ds = data::ExecutarSQL(
        "select C.CODIGOIMOVEL, C.CODIGOCONTRATO, C.CODIGOPESSOAFIN, CC.IRRF, " +
            String(detail::kSqlInicioContrato) + ", " + detail::kSqlFimContrato +
            " from CONTRATO C "
            "left join CONTRATOCONFIGURACAO CC on CC.CODIGOESCRIT = C.CODIGOESCRIT "
            "and CC.CODIGOCONTRATO = C.CODIGOCONTRATO "
            "where C.CODIGOESCRIT = :CODIGOESCRIT and " + detail::kSqlPodeVigorar +
            Filtro("C.") + " order by C.CODIGOIMOVEL, C.CODIGOCONTRATO",
        {escrit_, inicio_});
    for (; !ds->Eof(); ds->Next())
      meses_[ds->Fields(0)->AsInteger()].Contratos.push_back(
          {ds->Fields(1)->AsInteger(), ds->Fields(2)->AsInteger(), ds->Fields(3)->AsInteger(), detail::LerVigencia(*ds)});
    // Occupancy is computed only after all of a property's contracts are read, and it reorders
    // Contratos by start.
    for (auto& [imovel, mes] : meses_) mes.Ocupacao = detail::OcupacaoDosContratos(inicio_, mes.Contratos);
  }

  int escrit_;
  TDateTime inicio_;
  TDateTime fim_;
  String imoveis_;
  std::unique_ptr<data::TnClientDataSet> resultado_;
  std::map<int, TSinais> sinais_;
  std::map<int, std::vector<TDono>> proprietarios_;
  std::map<int, TMesImovel> meses_;
};

}  // namespace

TArdelDPGerarLctoFixo::TArdelDPGerarLctoFixo() : engine::TnDMPowerParam(kNome) {
  for (const char* nome : {"pEmpresa", "pReferencia", "pImovel"}) GetParams()->Add(nome);
}

void TArdelDPGerarLctoFixo::Executar() {
  TakeComponent("nClientDataSet");
  // pEmpresa is trimmed before it is converted to the office code.
  const int escrit = rtl::StrToInt(rtl::Trim(Param("pEmpresa")->GetAsString()));
  const TDateTime referencia = Param("pReferencia")->GetAsDate();
  // The generator lives only for this call, and ownership of the dataset passes to the component.
  SetComponent("nClientDataSet", TGeracaoLctoFixo(escrit, referencia, Param("pImovel")->GetAsString()).Gerar());
}

}  // namespace domain
