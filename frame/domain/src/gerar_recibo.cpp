#include "domain/gerar_recibo.h"

#include <algorithm>
#include <map>

#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/lcto_programado.h"
#include "domain/vinculos.h"
#include "geracao.h"

namespace domain {

namespace {

using data::TDataSetPtr;

// Event signs per side, by event code.
struct TSinais {
  int Inquilino = 0;
  int Proprietario = 0;
};

TOperacao ParaOperacao(int sinal) {
  return sinal < 0 ? TOperacao::Subtrair : sinal > 0 ? TOperacao::Somar : TOperacao::Nenhuma;
}

using detail::CortarCentavos;
using detail::DiaDoMes;

class TGeracao {
 public:
  TGeracao(int escrit, const String& imoveis, TDateTime competencia)
      : escrit_(escrit),
        inicio_(rtl::StartOfTheMonth(competencia)),
        fim_(rtl::DateOf(rtl::EndOfTheMonth(competencia))) {
    // Parsed here, so a bad text fails before any statement runs.
    if (!rtl::Trim(imoveis).empty()) {
      data::StrToInclusionExVUnique(imoveis);
      imoveis_ = imoveis;
    }
  }

  std::vector<std::unique_ptr<TRecibo>> Gerar() {
    CarregarEventos();
    CarregarConfiguracao();
    CarregarProprietarios();
    std::vector<std::unique_ptr<TRecibo>> recibos;
    // Every property of the office with the contracts that may be in force
    // in the month; each lease in force gets a receipt for its days, and a
    // property without one gets a vacancy receipt (kept only when some
    // posting falls on its owners).
    TDataSetPtr ds = data::ExecutarSQL(
        "select I.CODIGOIMOVEL, C.CODIGOCONTRATO, C.CODIGOPESSOAFIN, P.NOME, CL.VLRALUGUEL, CL.VLRBONIFICACAO, "
        "CL.PERCMULTA, CL.VLRTAXADMIN, CL.PERTAXADMIN, CC.DTVENCIMENTO, CC.DTVENCBONIF, "
        "CC.DTVENCMULTA, CC.DTREPASSE, " +
            String(detail::kSqlInicioContrato) + ", " + detail::kSqlFimContrato +
            " from IMOVEL I "
            "left join CONTRATO C on C.CODIGOESCRIT = I.CODIGOESCRIT and C.CODIGOIMOVEL = I.CODIGOIMOVEL "
            "and " + detail::kSqlPodeVigorar +
            " left join PESSOAFINANCEIRO P on P.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN "
            "left join CONTRATOLOCACAO CL on CL.CODIGOESCRIT = C.CODIGOESCRIT and CL.CODIGOCONTRATO = C.CODIGOCONTRATO "
            "and CL.CODIGOCONTRATOLOCACAO = (select max(X.CODIGOCONTRATOLOCACAO) from CONTRATOLOCACAO X "
            "where X.CODIGOESCRIT = C.CODIGOESCRIT and X.CODIGOCONTRATO = C.CODIGOCONTRATO) "
            "left join CONTRATOCONFIGURACAO CC on CC.CODIGOESCRIT = C.CODIGOESCRIT "
            "and CC.CODIGOCONTRATO = C.CODIGOCONTRATO "
            "where I.CODIGOESCRIT = :CODIGOESCRIT" +
            Filtro("I.") + " order by I.CODIGOIMOVEL, C.CODIGOCONTRATO",
        {inicio_, escrit_});
    std::vector<TLinhaContrato> contratos;
    int imovel = 0;
    bool algum = false;
    for (; !ds->Eof(); ds->Next()) {
      const int codigo = ds->FieldByName("CODIGOIMOVEL")->AsInteger();
      if (algum && codigo != imovel) {
        NovosRecibos(imovel, contratos, recibos);
        contratos.clear();
      }
      imovel = codigo;
      algum = true;
      if (!ds->FieldByName("CODIGOCONTRATO")->IsNull()) contratos.push_back(LerContrato(*ds));
    }
    if (algum) NovosRecibos(imovel, contratos, recibos);
    AdicionarLancamentosFixos();
    AdicionarLancamentosProgramados();
    std::erase_if(recibos, [](const auto& r) { return !r->Imovel().getContrato() && r->Itens.empty(); });
    return recibos;
  }

 private:
  String Filtro(const String& alias) const {
    // Only the parsed codes of the selection reach SQL.
    return imoveis_.empty() ? String()
                            : data::FilterInterval(alias + "CODIGOIMOVEL", imoveis_, data::TInclusionKind::ikCodes, 0, true);
  }

  void CarregarEventos() {
    TDataSetPtr ds = data::ExecutarSQL("select CODIGOEVENTO, INQUILINO, PROPRIETARIO from EVENTO");
    for (; !ds->Eof(); ds->Next())
      sinais_[ds->Fields(0)->AsInteger()] = {ds->Fields(1)->AsInteger(), ds->Fields(2)->AsInteger()};
  }

  void CarregarConfiguracao() {
    TDataSetPtr ds = data::ExecutarSQL(
        "select CODIGOEVENTOPROP, CODIGOEVENTOADMIN, CODIGOEVENTOINQ, CODIGOEVENTOALUGPROP from EMPRESACONFIGURACAO "
        "where CODIGOESCRIT = :CODIGOESCRIT",
        {escrit_});
    if (ds->IsEmpty()) return;
    eventoAluguel_ = ds->Fields(0)->AsInteger();
    eventoTaxa_ = ds->Fields(1)->AsInteger();
    // An office that has not set the tenant's rent event uses the owner's.
    eventoAluguelInquilino_ = ds->Fields(2)->IsNull() ? eventoAluguel_ : ds->Fields(2)->AsInteger();
    eventoAluguelProporcional_ = ds->Fields(3)->AsInteger();
  }

  // The owners of the month: those whose link lasted into it, whatever the
  // BAIXA flag says today (a link ended in the month still gets its share),
  // the month's one owner first (domain/vinculos.h).
  void CarregarProprietarios() {
    TDataSetPtr ds = data::ExecutarSQL(
        "select IP.CODIGOIMOVEL, IP.CODIGOPESSOAFIN, P.NOME, IP.PORCENTAGEM from IMOVELPESSOA IP "
        "left join PESSOAFINANCEIRO P on P.CODIGOPESSOAFIN = IP.CODIGOPESSOAFIN "
        "where IP.CODIGOESCRIT = :CODIGOESCRIT and IP.TIPOVINCULO = 1 and " +
            SqlVinculoAtual("IP", TDataVinculo::Em(inicio_)) + Filtro("IP.") + " order by IP.CODIGOIMOVEL, " +
            SqlOrdemVinculos("IP", TDataVinculo::Em(inicio_)),
        {escrit_});
    for (; !ds->Eof(); ds->Next()) {
      auto& lista = proprietarios_[ds->Fields(0)->AsInteger()];
      lista.push_back({{ds->Fields(1)->AsInteger(), ds->Fields(2)->AsString()}, ds->Fields(3)->AsCurrency()});
    }
  }

  std::shared_ptr<TImovel> NovoImovel(int codigoImovel) {
    auto imovel = std::make_shared<TImovel>();
    imovel->CodigoEscrit = escrit_;
    imovel->CodigoImovel = codigoImovel;
    for (const auto& p : proprietarios_[codigoImovel]) imovel->Proprietarios.push_back(p.Pessoa);
    return imovel;
  }

  // A contract of the main statement, read before the property's receipts
  // are made.
  struct TLinhaContrato {
    int CodigoContrato = 0;
    int CodigoInquilino = 0;
    String NomeInquilino;
    TVigencia Vigencia;
    Currency Aluguel, Bonificacao, PercMulta, TaxaFixa, PercTaxa;
    int DiaVencimento = 0, DiaVencBonif = 0, DiaVencMulta = 0, DiaRepasse = 0;
  };

  static TLinhaContrato LerContrato(const data::TDataSet& ds) {
    auto dia = [&ds](const char* campo) { return ds.FieldByName(campo)->AsInteger(); };
    auto valor = [&ds](const char* campo) { return ds.FieldByName(campo)->AsCurrency(); };
    TLinhaContrato c;
    c.CodigoContrato = dia("CODIGOCONTRATO");
    c.CodigoInquilino = dia("CODIGOPESSOAFIN");
    c.NomeInquilino = ds.FieldByName("NOME")->AsString();
    c.Vigencia = detail::LerVigencia(ds);
    c.Aluguel = valor("VLRALUGUEL");
    c.Bonificacao = valor("VLRBONIFICACAO");
    c.PercMulta = valor("PERCMULTA");
    c.TaxaFixa = valor("VLRTAXADMIN");
    c.PercTaxa = valor("PERTAXADMIN");
    c.DiaVencimento = dia("DTVENCIMENTO");
    c.DiaVencBonif = dia("DTVENCBONIF");
    c.DiaVencMulta = dia("DTVENCMULTA");
    c.DiaRepasse = dia("DTREPASSE");
    return c;
  }

  // The receipts of a property: one per lease in force in the month, in the
  // order they began, or a vacancy receipt. The property's own items go on
  // its last receipt.
  void NovosRecibos(int codigoImovel, std::vector<TLinhaContrato>& contratos,
                    std::vector<std::unique_ptr<TRecibo>>& recibos) {
    TMesImovel& mes = meses_[codigoImovel];
    mes.Ocupacao = detail::OcupacaoDosContratos(inicio_, contratos);
    for (size_t i = 0; i < contratos.size(); ++i) {
      if (mes.Ocupacao.Dias[i] <= 0) {
        mes.Recibos.push_back(nullptr);
        continue;
      }
      recibos.push_back(NovoRecibo(contratos[i], codigoImovel, mes.Ocupacao.Dias[i], mes.Ocupacao.DiasMes));
      mes.Recibos.push_back(recibos.back().get());
      mes.Ultimo = recibos.back().get();
    }
    if (!mes.Ultimo) {
      recibos.push_back(ReciboVago(codigoImovel));
      mes.Ultimo = recibos.back().get();
    }
  }

  // A property without a lease in force: no tenant, rent or dates.
  std::unique_ptr<TRecibo> ReciboVago(int codigoImovel) {
    auto r = std::make_unique<TRecibo>();
    r->Competencia = inicio_;
    r->SetImovel(NovoImovel(codigoImovel));
    return r;
  }

  // A lease's receipt; its rent, bonus and fee follow its days in the month.
  std::unique_ptr<TRecibo> NovoRecibo(const TLinhaContrato& c, int codigoImovel, int dias, int diasMes) {
    auto imovel = NovoImovel(codigoImovel);
    auto contrato = std::make_unique<TContrato>();
    contrato->CodigoContrato = c.CodigoContrato;
    contrato->CodigoInquilino = c.CodigoInquilino;
    contrato->NomeInquilino = c.NomeInquilino;
    imovel->SetContrato(std::move(contrato));

    auto r = std::make_unique<TRecibo>();
    r->Competencia = inicio_;
    r->SetImovel(imovel);
    const bool parcial = dias < diasMes;
    auto dosDias = [&](Currency v) { return parcial ? ValorProporcional(v, dias, diasMes) : v; };
    const Currency aluguel = dosDias(c.Aluguel);
    r->Valores.Aluguel = aluguel;
    r->Valores.Bonificado = aluguel - dosDias(c.Bonificacao);
    // The late-payment fine, due from the fine date; the lease's contractual
    // (termination) fine is no part of a monthly receipt.
    r->Valores.Multa = aluguel + Percentual(aluguel, c.PercMulta);
    r->Valores.Vencimento = DiaDoMes(inicio_, c.DiaVencimento);
    r->Valores.VencimentoBonificado = DiaDoMes(inicio_, c.DiaVencBonif);
    r->Valores.VencimentoMulta = DiaDoMes(inicio_, c.DiaVencMulta);
    r->Valores.Repasse = DiaDoMes(inicio_, c.DiaRepasse);

    const String mes = rtl::FormatDateTime("mm/yyyy", inicio_);
    String obs = "Aluguel " + mes;
    int eventoInquilino = eventoAluguelInquilino_, eventoProprietario = eventoAluguel_;
    if (parcial) {
      // The days in force, as the stored receipts of such months show them.
      const TDateTime de = c.Vigencia.Inicio > inicio_ ? rtl::DateOf(c.Vigencia.Inicio) : inicio_;
      obs = rtl::Format("Proporcional %d dias (%s a %s)",
                        {dias, rtl::DateToStr(de), rtl::DateToStr(de + double(dias - 1))});
      if (eventoAluguelProporcional_ != 0) eventoInquilino = eventoProprietario = eventoAluguelProporcional_;
    }
    AdicionarInquilino(*r, c.CodigoInquilino, eventoInquilino, aluguel, obs);
    AdicionarProprietarios(*r, eventoProprietario, aluguel, obs);
    Currency taxa = dosDias(c.TaxaFixa);
    if (taxa == Currency()) taxa = Percentual(aluguel, c.PercTaxa);
    AdicionarProprietarios(*r, eventoTaxa_, taxa, "Taxa de administração " + mes);
    return r;
  }

  static Currency Percentual(Currency valor, Currency percentual) {
    return CortarCentavos(valor * percentual / Currency::FromUnits(100 * 10000));
  }

  void AdicionarInquilino(TRecibo& r, int pessoa, int evento, Currency valor, const String& obs) {
    auto it = sinais_.find(evento);
    if (it == sinais_.end() || it->second.Inquilino == 0 || valor == Currency()) return;
    r.Itens.push_back({evento, pessoa, TTipoGrupoPessoa::Inquilino, ParaOperacao(it->second.Inquilino), obs, valor});
  }

  // One owner item per owner, the value split by their shares.
  void AdicionarProprietarios(TRecibo& r, int evento, Currency valor, const String& obs) {
    auto it = sinais_.find(evento);
    if (it == sinais_.end() || it->second.Proprietario == 0 || valor == Currency()) return;
    const auto& donos = proprietarios_[r.Imovel().CodigoImovel];
    std::vector<Currency> porcentagens;
    for (const auto& d : donos) porcentagens.push_back(d.Porcentagem);
    const std::vector<Currency> partes = detail::Ratear(valor, porcentagens);
    for (size_t i = 0; i < donos.size(); ++i) {
      if (partes[i] == Currency()) continue;
      r.Itens.push_back({evento, donos[i].Pessoa.Codigo, TTipoGrupoPessoa::Proprietario,
                         ParaOperacao(it->second.Proprietario), obs, partes[i]});
    }
  }

  void AdicionarLancamento(TRecibo& r, int evento, Currency valor, const String& obs, bool inquilino,
                           bool proprietario) {
    const TContrato* c = r.Imovel().getContrato();
    if (inquilino && c) AdicionarInquilino(r, c->CodigoInquilino, evento, valor, obs);
    if (proprietario) AdicionarProprietarios(r, evento, valor, obs);
  }

  // Runs a statement whose first column is a property code and hands each
  // row of a property that got a receipt to fn, with the property's month.
  template <class F>
  void ParaCadaLancamento(const String& sql, const data::TSqlValues& valores, F fn) {
    TDataSetPtr ds = data::ExecutarSQL(sql, valores);
    for (; !ds->Eof(); ds->Next()) {
      auto it = meses_.find(ds->Fields(0)->AsInteger());
      if (it != meses_.end()) fn(it->second, *ds);
    }
  }

  void AdicionarLancamentosFixos() {
    ParaCadaLancamento(
        "select CODIGOIMOVEL, CODIGOEVENTO, VLREVENTO, OBS from LCTOFIXO "
        "where CODIGOESCRIT = :CODIGOESCRIT and DTREFERENCIA between :INICIO and :FIM" +
            Filtro("") + " order by CODIGOIMOVEL, CODIGOLCTOFIXO",
        {escrit_, inicio_, fim_}, [this](TMesImovel& mes, data::TDataSet& ds) {
          AdicionarLancamento(*mes.Ultimo, ds.Fields(1)->AsInteger(), ds.Fields(2)->AsCurrency(), ds.Fields(3)->AsString(),
                              true, true);
        });
  }

  // In force in the month and due every PERIODICIDADE months from DTINICIO;
  // what each gives the tenant and the owners is PartesLctoProgramado's.
  void AdicionarLancamentosProgramados() {
    ParaCadaLancamento(detail::SqlLctoProgramado(Filtro("")), {escrit_, fim_, inicio_},
                       [this](TMesImovel& mes, data::TDataSet& ds) {
                         if (!detail::DevidoNoMes(ds, inicio_)) return;
                         const String obs = ds.FieldByName("OBS")->AsString();
                         for (const TParteLcto& p :
                              PartesLctoProgramado(detail::LerLctoProgramado(ds), mes.Ocupacao)) {
                           // A lease's parts go on its own receipt, the property's on its last.
                           TRecibo& r = p.Locacao >= 0 ? *mes.Recibos[size_t(p.Locacao)] : *mes.Ultimo;
                           const bool inquilino = p.Grupo == TTipoGrupoPessoa::Inquilino;
                           AdicionarLancamento(r, p.Evento, p.Valor, obs, inquilino, !inquilino);
                         }
                       });
  }

  struct TDono {
    TProprietario Pessoa;
    Currency Porcentagem;
  };

  int escrit_;
  TDateTime inicio_;
  TDateTime fim_;
  String imoveis_;
  std::map<int, TSinais> sinais_;
  std::map<int, std::vector<TDono>> proprietarios_;
  // A property's month: its leases' occupancy, the receipt of each lease in
  // force (nullptr for one that is not), and the last receipt, which takes
  // the property's own items.
  struct TMesImovel {
    TOcupacao Ocupacao;
    std::vector<TRecibo*> Recibos;
    TRecibo* Ultimo = nullptr;
  };
  std::map<int, TMesImovel> meses_;
  int eventoAluguel_ = 0;          // the owners' rent
  int eventoAluguelInquilino_ = 0;  // the tenant's rent
  int eventoTaxa_ = 0;
  int eventoAluguelProporcional_ = 0;  // the rent of a month's days; 0: the rent events
};

}  // namespace

TArdelDPGerarRecibo::TArdelDPGerarRecibo(bool) {}
TArdelDPGerarRecibo::~TArdelDPGerarRecibo() = default;

void TArdelDPGerarRecibo::GerarRecibo() {
  auto novos = TGeracao(codigoEscrit_, imoveis_, competencia_).Gerar();
  for (auto& r : novos) recibos_.push_back(std::move(r));
}

}  // namespace domain
