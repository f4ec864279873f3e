#include "domain/dimob.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "data/nutil.h"
#include "data/nutilinclusao.h"
#include "data/sql.h"
#include "domain/liquidacao.h"

namespace domain {

void TFichasRendimentos::SortList(const TComparador& comparador) {
  // Bottom-up merge sort that takes the right-hand record only when it is
  // strictly before the left-hand one: stable, and bounded by the indexes
  // whatever the comparer answers.
  const size_t n = fichas_.size();
  std::vector<std::unique_ptr<TFichaRendimento>> buffer(n);
  for (size_t largura = 1; largura < n; largura *= 2) {
    for (size_t ini = 0; ini < n; ini += 2 * largura) {
      const size_t meio = std::min(ini + largura, n), fim = std::min(ini + 2 * largura, n);
      size_t e = ini, d = meio, k = ini;
      while (e < meio && d < fim)
        buffer[k++] = comparador(*fichas_[d], *fichas_[e]) < 0 ? std::move(fichas_[d++]) : std::move(fichas_[e++]);
      while (e < meio) buffer[k++] = std::move(fichas_[e++]);
      while (d < fim) buffer[k++] = std::move(fichas_[d++]);
    }
    fichas_.swap(buffer);
  }
}

TFichaRendimento* TFichasRendimentos::GetItem(int index) const {
  if (index < 0 || index >= GetCountItems())
    throw rtl::Exception("Índice da lista fora dos limites (" + rtl::IntToStr(index) + ")");
  return fichas_[size_t(index)].get();
}

TFichaRendimento& TFichasRendimentos::Add(std::unique_ptr<TFichaRendimento> ficha) {
  fichas_.push_back(std::move(ficha));
  return *fichas_.back();
}

namespace {

// One payment of a receipt in the year: its month (0..11) and what the
// receipt's tenant titles had settled before it and with it.
struct TPagamento {
  int Mes = 0;
  rtl::Currency Antes, Ate;
};

// One owner's amounts on one receipt, summed per kind.
struct TValoresRecibo {
  TFichaRendimento* Ficha = nullptr;
  rtl::Currency Bruto, Taxa, Irrf;
};

}  // namespace

bool TnDimob::Executar() {
  fichas_.Clear();
  if (ano_ < 1 || ano_ > 9999) throw EValidacaoDadosDimob("Ano inválido: " + rtl::IntToStr(ano_) + ".");
  // Parsed first, so a bad text fails before any statement runs.
  String filtro;
  if (!rtl::Trim(proprietarios_).empty())
    filtro += data::FilterInterval("RV.CODIGOPESSOAFIN", proprietarios_, data::TInclusionKind::ikCodes, 0, true);
  if (!rtl::Trim(imoveis_).empty())
    filtro += data::FilterInterval("RE.CODIGOIMOVEL", imoveis_, data::TInclusionKind::ikCodes, 0, true);

  // An event not configured matches no entry (event codes are positive).
  int eventoAluguel = 0, eventoAluguelProporcional = -1, eventoTaxa = -1, eventoIrrf = -1;
  {
    data::TDataSetPtr cfg = data::ExecutarSQL(
        "select CODIGOEVENTOPROP, CODIGOEVENTOALUGPROP, CODIGOEVENTOADMIN, CODIGOEVENTOIRRF from EMPRESACONFIGURACAO "
        "where CODIGOESCRIT = :CODIGOESCRIT",
        codigoEscrit_);
    if (cfg->IsEmpty() || cfg->FieldByName("CODIGOEVENTOPROP")->IsNull())
      throw EValidacaoDadosDimob("Eventos de aluguel e de taxa de administração não configurados.");
    eventoAluguel = cfg->FieldByName("CODIGOEVENTOPROP")->AsInteger();
    if (!cfg->FieldByName("CODIGOEVENTOALUGPROP")->IsNull())
      eventoAluguelProporcional = cfg->FieldByName("CODIGOEVENTOALUGPROP")->AsInteger();
    if (!cfg->FieldByName("CODIGOEVENTOADMIN")->IsNull())
      eventoTaxa = cfg->FieldByName("CODIGOEVENTOADMIN")->AsInteger();
    if (!cfg->FieldByName("CODIGOEVENTOIRRF")->IsNull())
      eventoIrrf = cfg->FieldByName("CODIGOEVENTOIRRF")->AsInteger();
  }

  // One row per settlement of a tenant title in the year and owner-side
  // entry of the title's receipt under one of the configured events. The
  // sub-selects give the receipt's tenant titles' total and what was settled
  // on them before the settlement and with it, in payment order (a
  // settlement without a nominal amount settles the rest of its title:
  // SqlLiquidadoTitulo). The outer joins fix the order in which the
  // tables are read (their WHERE conditions make them inner joins): from the
  // year's settlements to their titles, receipts and entries, each through
  // its whole key, where the optimizer would otherwise start from all the
  // office's entries when the index statistics are stale.
  const String titulosInquilino =
      "from RECIBOTITULOS R2 left join TITULOS T2 on T2.CODIGOESCRIT = R2.CODIGOESCRIT and "
      "T2.CODIGOTITULO = R2.CODIGOTITULO ";
  const String doRecibo =
      "where R2.CODIGOESCRIT = RT.CODIGOESCRIT and R2.CODIGORECIBO = RT.CODIGORECIBO and R2.TIPOPESSOA = 2 "
      "and " + SqlTituloNaoCancelado("T2");
  const auto liquidado = [&](bool incluida) {
    return "coalesce((select sum(" + SqlLiquidadoTitulo("T2", "B2", SqlBaixaAnterior("B2", "TB", incluida)) + ") " +
           titulosInquilino + doRecibo + "), 0)";
  };
  data::TDataSetPtr ds = data::ExecutarSQL(
      "select RT.CODIGORECIBO, TB.CODIGOTITULO, TB.CODIGOTITULOBAIXA, extract(month from TB.DTPAGAMENTO) as MES, "
      "(select sum(T2.VLR) " + titulosInquilino + doRecibo + ") as VLRTITULOS, " + liquidado(false) +
          " as LIQUIDADOANTES, " + liquidado(true) + " as LIQUIDADOATE, "
      "RV.SEQ, RV.CODIGOPESSOAFIN as CODIGOPROPRIETARIO, PP.NOME as NOMEPROPRIETARIO, "
      "PP.INSCFEDERAL as INSCPROPRIETARIO, PI.CODIGOPESSOAFIN as CODIGOINQUILINO, PI.NOME as NOMEINQUILINO, "
      "PI.INSCFEDERAL as INSCINQUILINO, coalesce(RE.CODIGOCONTRATO, 0) as CODIGOCONTRATO, RE.CODIGOIMOVEL, "
      "TP.DSTPIMOVEL, RV.CODIGOEVENTO, RV.VLRLANC * RV.OPERACAO as VALOR "
      "from TITULOSBAIXA TB "
      "left join TITULOS T on T.CODIGOESCRIT = TB.CODIGOESCRIT and T.CODIGOTITULO = TB.CODIGOTITULO "
      "left join RECIBOTITULOS RT on RT.CODIGOESCRIT = T.CODIGOESCRIT and RT.CODIGOTITULO = T.CODIGOTITULO "
      "left join RECIBO RE on RE.CODIGOESCRIT = RT.CODIGOESCRIT and RE.CODIGORECIBO = RT.CODIGORECIBO "
      "left join RECIBOEVENTO RV on RV.CODIGOESCRIT = RE.CODIGOESCRIT and RV.CODIGORECIBO = RE.CODIGORECIBO "
      "left join IMOVEL I on I.CODIGOESCRIT = RE.CODIGOESCRIT and I.CODIGOIMOVEL = RE.CODIGOIMOVEL "
      "left join CONTRATO C on C.CODIGOESCRIT = RE.CODIGOESCRIT and C.CODIGOCONTRATO = RE.CODIGOCONTRATO "
      "left join TPIMOVEL TP on TP.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL "
      "left join PESSOAFINANCEIRO PP on PP.CODIGOPESSOAFIN = RV.CODIGOPESSOAFIN "
      "left join PESSOAFINANCEIRO PI on PI.CODIGOPESSOAFIN = coalesce(C.CODIGOPESSOAFIN, RT.CODIGOPESSOAFIN) "
      "where TB.CODIGOESCRIT = :CODIGOESCRIT and TB.DTPAGAMENTO between :INICIO and :FIM "
      "and RT.TIPOPESSOA = 2 and " + SqlTituloNaoCancelado("T") + " "
      "and RV.TIPOPESSOA = 1 "
      "and RV.CODIGOEVENTO in (:EVENTOALUGUEL, :EVENTOALUGUELPROP, :EVENTOTAXA, :EVENTOIRRF)" +
          filtro + " order by RT.CODIGORECIBO, TB.DTPAGAMENTO, TB.CODIGOTITULO, TB.CODIGOTITULOBAIXA, RV.SEQ",
      // Bound in the order the names first appear.
      {codigoEscrit_, rtl::EncodeDate(ano_, 1, 1), rtl::EncodeDate(ano_, 12, 31), eventoAluguel,
       eventoAluguelProporcional, eventoTaxa, eventoIrrf});

  // Built per owner, property and contract; listed in that order.
  std::map<std::tuple<int, int, int>, std::unique_ptr<TFichaRendimento>> porChave;
  auto ficha = [&](const data::TDataSet& linha) -> TFichaRendimento& {
    const int proprietario = linha.FieldByName("CODIGOPROPRIETARIO")->AsInteger();
    const int imovel = linha.FieldByName("CODIGOIMOVEL")->AsInteger();
    const int contrato = linha.FieldByName("CODIGOCONTRATO")->AsInteger();
    std::unique_ptr<TFichaRendimento>& f = porChave[{proprietario, imovel, contrato}];
    if (!f) {
      f = std::make_unique<TFichaRendimento>();
      f->CodigoProprietario = proprietario;
      f->NomeProprietario = linha.FieldByName("NOMEPROPRIETARIO")->AsString();
      f->InscricaoProprietario = linha.FieldByName("INSCPROPRIETARIO")->AsString();
      f->CodigoInquilino = linha.FieldByName("CODIGOINQUILINO")->AsInteger();
      f->NomeInquilino = linha.FieldByName("NOMEINQUILINO")->AsString();
      f->InscricaoInquilino = linha.FieldByName("INSCINQUILINO")->AsString();
      f->Chave = contrato;
      f->CodigoImovel = imovel;
      f->TipoImovel = linha.FieldByName("DSTPIMOVEL")->AsString();
    }
    return *f;
  };

  // The rows of one receipt come together: its settlements (each repeated
  // for every entry) and its entries (each repeated for every settlement).
  while (!ds->Eof()) {
    const int recibo = ds->FieldByName("CODIGORECIBO")->AsInteger();
    const rtl::Currency totalTitulos = ds->FieldByName("VLRTITULOS")->AsCurrency();
    std::vector<TPagamento> pagamentos;
    std::set<std::pair<int, int>> baixas;
    std::set<int> lancamentos;
    std::map<int, TValoresRecibo> porProprietario;
    for (; !ds->Eof() && ds->FieldByName("CODIGORECIBO")->AsInteger() == recibo; ds->Next()) {
      if (totalTitulos <= rtl::Currency()) continue;  // nothing owed: no share to count
      if (baixas.insert({ds->FieldByName("CODIGOTITULO")->AsInteger(),
                         ds->FieldByName("CODIGOTITULOBAIXA")->AsInteger()})
              .second)
        pagamentos.push_back({ds->FieldByName("MES")->AsInteger() - 1,
                              ds->FieldByName("LIQUIDADOANTES")->AsCurrency(),
                              ds->FieldByName("LIQUIDADOATE")->AsCurrency()});
      if (!lancamentos.insert(ds->FieldByName("SEQ")->AsInteger()).second) continue;
      TValoresRecibo& valores = porProprietario[ds->FieldByName("CODIGOPROPRIETARIO")->AsInteger()];
      if (!valores.Ficha) valores.Ficha = &ficha(*ds);
      const int evento = ds->FieldByName("CODIGOEVENTO")->AsInteger();
      const rtl::Currency valor = ds->FieldByName("VALOR")->AsCurrency();
      if (evento == eventoAluguel || evento == eventoAluguelProporcional)
        valores.Bruto += valor;
      else if (evento == eventoTaxa)
        valores.Taxa += valor;
      else if (evento == eventoIrrf)
        valores.Irrf += valor;
    }
    // Each payment takes the amounts' part between what was settled before
    // it and with it (ParteLiquidada: never beyond the whole receipt; a
    // receipt that owes nothing gives nothing).
    for (const TPagamento& p : pagamentos) {
      auto parte = [&](rtl::Currency valor) {
        return ParteLiquidada(valor, p.Antes, p.Ate, totalTitulos).ToDouble();
      };
      for (auto& [proprietario, v] : porProprietario) {
        TRendimentoMes& rendimento = v.Ficha->Rendimentos.at(size_t(p.Mes));
        rendimento.ValorBruto += parte(v.Bruto);
        rendimento.ValorTaxaAdm += parte(v.Taxa);
        rendimento.ValorIrrf += parte(v.Irrf);
      }
    }
  }
  for (auto& [chave, f] : porChave) fichas_.Add(std::move(f));
  if (progresso_) progresso_->SetPosicao(fichas_.GetCountItems(), fichas_.GetCountItems());
  return fichas_.GetCountItems() > 0;
}

}  // namespace domain
