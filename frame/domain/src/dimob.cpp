#include "domain/dimob.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "data/nutilinclusao.h"
#include "data/sql.h"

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

bool TnDimob::Executar() {
  fichas_.Clear();
  if (ano_ < 1 || ano_ > 9999) throw EValidacaoDadosDimob("Ano inválido: " + rtl::IntToStr(ano_) + ".");
  // Parsed first, so a bad text fails before any statement runs.
  String filtro;
  if (!rtl::Trim(proprietarios_).empty())
    filtro += data::FilterInterval("RV.CODIGOPESSOAFIN", proprietarios_, data::TInclusionKind::ikCodes, 0, true);
  if (!rtl::Trim(imoveis_).empty())
    filtro += data::FilterInterval("RE.CODIGOIMOVEL", imoveis_, data::TInclusionKind::ikCodes, 0, true);

  int eventoAluguel = 0, eventoTaxa = -1;
  {
    data::TDataSetPtr cfg = data::ExecutarSQL(
        "select CODIGOEVENTOPROP, CODIGOEVENTOADMIN from EMPRESACONFIGURACAO where CODIGOESCRIT = :CODIGOESCRIT",
        codigoEscrit_);
    if (cfg->IsEmpty() || cfg->FieldByName("CODIGOEVENTOPROP")->IsNull())
      throw EValidacaoDadosDimob("Eventos de aluguel e de taxa de administração não configurados.");
    eventoAluguel = cfg->FieldByName("CODIGOEVENTOPROP")->AsInteger();
    // No fee event: no entry is a fee.
    if (!cfg->FieldByName("CODIGOEVENTOADMIN")->IsNull())
      eventoTaxa = cfg->FieldByName("CODIGOEVENTOADMIN")->AsInteger();
  }

  data::TDataSetPtr ds = data::ExecutarSQL(
      "select RV.CODIGOPESSOAFIN as CODIGOPROPRIETARIO, PP.NOME as NOMEPROPRIETARIO, "
      "PP.INSCFEDERAL as INSCPROPRIETARIO, C.CODIGOPESSOAFIN as CODIGOINQUILINO, PI.NOME as NOMEINQUILINO, "
      "PI.INSCFEDERAL as INSCINQUILINO, RE.CODIGOCONTRATO, RE.CODIGOIMOVEL, TP.DSTPIMOVEL, "
      "extract(month from RE.DTREFERENCIA) as MES, RV.CODIGOEVENTO, RV.VLRLANC * RV.OPERACAO as VALOR "
      "from RECIBO RE "
      "join RECIBOEVENTO RV on RV.CODIGOESCRIT = RE.CODIGOESCRIT and RV.CODIGORECIBO = RE.CODIGORECIBO "
      "join CONTRATO C on C.CODIGOESCRIT = RE.CODIGOESCRIT and C.CODIGOCONTRATO = RE.CODIGOCONTRATO "
      "join IMOVEL I on I.CODIGOESCRIT = RE.CODIGOESCRIT and I.CODIGOIMOVEL = RE.CODIGOIMOVEL "
      "left join TPIMOVEL TP on TP.CODIGOTPIMOVEL = I.CODIGOTPIMOVEL "
      "left join PESSOAFINANCEIRO PP on PP.CODIGOPESSOAFIN = RV.CODIGOPESSOAFIN "
      "left join PESSOAFINANCEIRO PI on PI.CODIGOPESSOAFIN = C.CODIGOPESSOAFIN "
      "left join EVENTO EV on EV.CODIGOEVENTO = RV.CODIGOEVENTO "
      "where RE.CODIGOESCRIT = :CODIGOESCRIT and RE.DTREFERENCIA between :INICIO and :FIM "
      "and RV.TIPOPESSOA = 1 and (RV.CODIGOEVENTO = :EVENTOALUGUEL or RV.CODIGOEVENTO = :EVENTOTAXA "
      "or upper(EV.DSEVENTO) starting with 'IRRF')" +
          filtro + " order by RV.CODIGOPESSOAFIN, RE.CODIGOIMOVEL, RE.CODIGOCONTRATO",
      {codigoEscrit_, rtl::EncodeDate(ano_, 1, 1), rtl::EncodeDate(ano_, 12, 31), eventoAluguel, eventoTaxa});

  std::map<std::tuple<int, int, int>, TFichaRendimento*> porChave;
  for (; !ds->Eof(); ds->Next()) {
    const int proprietario = ds->FieldByName("CODIGOPROPRIETARIO")->AsInteger();
    const int imovel = ds->FieldByName("CODIGOIMOVEL")->AsInteger();
    const int contrato = ds->FieldByName("CODIGOCONTRATO")->AsInteger();
    TFichaRendimento*& ficha = porChave[{proprietario, imovel, contrato}];
    if (!ficha) {
      auto nova = std::make_unique<TFichaRendimento>();
      nova->CodigoProprietario = proprietario;
      nova->NomeProprietario = ds->FieldByName("NOMEPROPRIETARIO")->AsString();
      nova->InscricaoProprietario = ds->FieldByName("INSCPROPRIETARIO")->AsString();
      nova->CodigoInquilino = ds->FieldByName("CODIGOINQUILINO")->AsInteger();
      nova->NomeInquilino = ds->FieldByName("NOMEINQUILINO")->AsString();
      nova->InscricaoInquilino = ds->FieldByName("INSCINQUILINO")->AsString();
      nova->Chave = contrato;
      nova->CodigoImovel = imovel;
      nova->TipoImovel = ds->FieldByName("DSTPIMOVEL")->AsString();
      ficha = &fichas_.Add(std::move(nova));
    }
    TRendimentoMes& mes = ficha->Rendimentos.at(size_t(ds->FieldByName("MES")->AsInteger() - 1));
    const int evento = ds->FieldByName("CODIGOEVENTO")->AsInteger();
    const double valor = ds->FieldByName("VALOR")->AsFloat();
    if (evento == eventoAluguel)
      mes.ValorBruto += valor;
    else if (evento == eventoTaxa)
      mes.ValorTaxaAdm += valor;
    else
      mes.ValorIrrf += valor;
  }
  if (progresso_) progresso_->SetPosicao(fichas_.GetCountItems(), fichas_.GetCountItems());
  return fichas_.GetCountItems() > 0;
}

}  // namespace domain
