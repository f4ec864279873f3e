// Offices drawn from a seed: a year of one office, run through the reports
// that name a receipt's owner or print what a settlement paid, and compared
// with a small model of two rules written from their definitions, not from
// the reports' statements:
//
//  - the month's owner of a property: among its owner links current in the
//    month (a link has no start date; it is current until its end date has
//    passed, so on its last day too), the one whose end comes first (an open
//    link last), then the responsible one, then the lowest code;
//  - what a settlement paid: one that settles the tenant's live titles of
//    the receipt, taken together, at once prints the whole receipt; any
//    other prints as a part, for its own amount.
//
// Each seed draws three properties: one sold one to three times in the year
// (links ending on a month's first or last day or mid-month; the owners'
// codes and responsible flags in any order), one of several owners rented
// to one of them (another co-owner leaving in the year, or not), and one
// whose owner is paid in two accounts at shares that do not divide evenly,
// with months in deficit. Every month each property has a receipt of one to
// three tenant entries in one to three titles, each title settled in one to
// three payments (some overpaid, some reversed, some open), and owner
// entries and payout titles for the month's owners.
//
// Checks:
//  - RentVoucher, VoucherRegister, ChargeVoucherList, TenantVoucherList (a
//    heading per owner over the year) and TerminationReceipt's
//    responsible-owner lines name each receipt's month owner;
//  - TerminationReceipt and ReturnFileVouchers print each settlement whole
//    or as a part by the rule, for its total, with lines that add up to it (a
//    reversal prints as a part or not at all);
//  - LedgerSummary's rent is the tenant's titles' part settled, on the month
//    owner's line, never an owner's payout title;
//  - DeficitPayoutList splits a deficit over its accounts in whole cents that
//    add up to it, each within a cent of its percentage, and totals its lines.
// A failing seed prints the office it drew, so that it can become a fixed
// case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "amounts.h"
#include "base_fixture.h"

namespace {

using rrtest::Params;
using rrtest::ReportRun;
using Strings = std::vector<std::string>;
using Conjunto = std::set<std::string>;

// ------------------------------------------------------------ the office

// Dates are yyyymmdd of 2026, money is in cents, a share in ten-thousandths
// of a per cent.
constexpr int kAno = 2026;
int Dia(int mes, int dia) { return kAno * 10000 + mes * 100 + dia; }
int UltimoDia(int mes) { return mes == 2 ? 28 : (mes == 4 || mes == 6 || mes == 9 || mes == 11) ? 30 : 31; }
std::string Formatar(const char* formato, int a, int b, int c = 0) {
  char t[32];
  std::snprintf(t, sizeof t, formato, a, b, c);
  return t;
}
std::string DataSql(int d) { return Formatar("'%04d-%02d-%02d'", d / 10000, d / 100 % 100, d % 100); }
std::string DataTexto(int d) { return Formatar("%02d/%02d/%04d", d % 100, d / 100 % 100, d / 10000); }
std::string MesTexto(int mes) { return Formatar("%02d/%04d", mes, kAno); }
std::string Dinheiro(int64_t c) { return rrtest::TextoQuantia(c * 10000); }
std::string Sql(int64_t c) {
  return (c < 0 ? "-" : "") + std::to_string(std::llabs(c) / 100) + "." +
         std::to_string(std::llabs(c) % 100 + 100).substr(1);
}
std::string Cota(int c, char virgula) {
  return std::to_string(c / 10000) + virgula + std::to_string(c % 10000 + 10000).substr(1);
}

struct Vinculo {
  int pessoa;
  bool responsavel;
  int fim;  // 0: open
  int cota;
};
struct Baixa {
  int data;
  int64_t nominal, juros;
};
struct Titulo {
  int codigo;
  int64_t valor;  // an owner's: his net, a deficit below 0
  std::vector<Baixa> baixas;
};
struct Lancamento {
  int evento, pessoa;
  int64_t valor;  // signed
};
struct Recibo {
  int codigo, imovel, mes;
  std::vector<Lancamento> inquilino, proprietarios;
  std::vector<Titulo> titulos;                   // the tenant's
  std::vector<std::pair<int, Titulo>> repasses;  // each owner's
};
struct Imovel {
  int codigo, inquilino;
  std::string forma;
  std::vector<Vinculo> vinculos;
  std::vector<std::pair<int, int>> contas;  // the first owner's payout split: account, share
  int64_t aluguel;
};
struct Escritorio {
  std::vector<Imovel> imoveis;
  std::vector<Recibo> recibos;
};

const char* const kEventos[] = {"", "Aluguel", "Condomínio", "IPTU", "Taxa de administração", "Reparo"};

// ------------------------------------------------------------ the model

// A link is current in a month (a receipt's is its first day) unless its
// end has passed by then: an end on that day or later, or none.
bool Corrente(const Vinculo& v, int mes) { return v.fim == 0 || v.fim >= Dia(mes, 1); }

// Among the current links, the one whose end comes first (an open one
// last), then the responsible one, then the lowest code.
int DonoDoMes(const Imovel& im, int mes) {
  const auto ordem = [](const Vinculo& v) {
    return std::make_tuple(v.fim ? v.fim : 99999999, !v.responsavel, v.pessoa);
  };
  const Vinculo* dono = nullptr;
  for (const Vinculo& v : im.vinculos)
    if (Corrente(v, mes) && (!dono || ordem(v) < ordem(*dono))) dono = &v;
  return dono->pessoa;
}

const Imovel& ImovelDe(const Escritorio& e, const Recibo& r) {
  return *std::find_if(e.imoveis.begin(), e.imoveis.end(), [&](const Imovel& i) { return i.codigo == r.imovel; });
}

// What each settlement of the tenant's titles prints, "date whole|part
// total", and whether it is a reversal.
std::vector<std::pair<std::string, bool>> PagosDoRecibo(const Recibo& r) {
  int64_t devido = 0, lancado = 0;
  for (const Titulo& t : r.titulos) devido += t.valor;
  for (const Lancamento& l : r.inquilino) lancado += l.valor;
  std::vector<std::tuple<int, int64_t, const Baixa*>> ordem;  // payment order: date, title's value, settlement
  for (const Titulo& t : r.titulos)
    for (const Baixa& b : t.baixas) ordem.emplace_back(b.data, t.valor, &b);
  std::sort(ordem.begin(), ordem.end());
  std::vector<std::pair<std::string, bool>> out;
  for (size_t i = 0; i < ordem.size(); ++i) {
    const auto& [data, valorTitulo, b] = ordem[i];
    const bool inteiro = i == 0 && std::min(b->nominal, valorTitulo) >= devido;
    out.emplace_back(
        DataTexto(data) + (inteiro ? " inteiro " : " parte ") + Dinheiro((inteiro ? lancado : b->nominal) + b->juros),
        b->nominal < 0);
  }
  return out;
}

// The part of a title its settlements settled: their nominal amounts, never
// below nothing nor above the title.
int64_t Liquidado(const Titulo& t) {
  int64_t s = 0;
  for (const Baixa& b : t.baixas) s += b.nominal;
  return std::clamp<int64_t>(s, 0, t.valor);
}

// ------------------------------------------------------------ the drawing

// Draws from std::mt19937, whose sequence the standard fixes: a seed draws
// the same office everywhere.
class Sorteio {
 public:
  explicit Sorteio(unsigned semente) : gen_(semente) {}
  int Entre(int a, int b) { return a + int(gen_() % unsigned(b - a + 1)); }
  bool Chance(int emCada) { return Entre(1, emCada) == 1; }
  // total in n parts of a cent or more that add up to it.
  std::vector<int64_t> Partes(int64_t total, int n) {
    std::vector<int64_t> pesos(static_cast<size_t>(n)), out;
    int64_t soma = 0, resto = total;
    for (auto& p : pesos) soma += p = Entre(1, 9);
    for (int i = 0; i + 1 < n; ++i) resto -= out.emplace_back(std::max<int64_t>(1, total * pesos[size_t(i)] / soma));
    out.push_back(resto);
    return out;
  }
  template <typename T>
  void Embaralhar(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[size_t(Entre(0, int(i) - 1))]);
  }

 private:
  std::mt19937 gen_;
};

// The tenant's titles of a receipt and their settlements: at once, overpaid,
// in parts (the last sometimes above the rest), paid and reversed, or open;
// dated on distinct days of the month and the next (December's in
// December), each title's in its order, the titles' interleaved.
std::vector<Titulo> SortearTitulos(Sorteio& s, int mes, int64_t total, int& proximoTitulo) {
  std::vector<Titulo> titulos;
  std::vector<size_t> vez;  // the title of each payment, in payment order
  for (int64_t valor : s.Partes(total, s.Entre(1, 3))) {
    const int forma = s.Entre(0, 9);
    std::vector<int64_t> nominais;
    if (forma <= 4) nominais = {valor};
    if (forma == 5) nominais = {valor + s.Entre(1, 5000)};
    if (forma == 6 || forma == 7) nominais = s.Partes(valor, s.Entre(2, 3));
    if (forma == 7) nominais.back() += s.Entre(1, 3000);
    if (forma == 8) nominais = {valor, -valor};
    Titulo t{proximoTitulo++, valor, {}};
    for (int64_t n : nominais) t.baixas.push_back({0, n, n > 0 && s.Chance(5) ? s.Entre(500, 2000) : 0});
    vez.insert(vez.end(), t.baixas.size(), titulos.size());
    titulos.push_back(t);
  }
  s.Embaralhar(vez);
  std::vector<int> dias;
  for (int m = mes; m <= std::min(mes + 1, 12); ++m)
    for (int d = m == mes ? 5 : 1; d <= 28; ++d) dias.push_back(Dia(m, d));
  s.Embaralhar(dias);
  dias.resize(vez.size());
  std::sort(dias.begin(), dias.end());
  std::vector<size_t> proxima(titulos.size(), 0);
  for (size_t i = 0; i < vez.size(); ++i) titulos[vez[i]].baixas[proxima[vez[i]]++].data = dias[i];
  return titulos;
}

Escritorio Sortear(unsigned semente) {
  Sorteio s(semente);
  Escritorio e;
  // 71: sold one to three times; owners drawn from 711..719 in any order.
  std::vector<int> codigos = {711, 712, 713, 714, 715, 716, 717, 718, 719}, fins;
  s.Embaralhar(codigos);
  for (int m = 1; m <= 11; ++m)
    for (int d : {1, 15, UltimoDia(m)}) fins.push_back(Dia(m, d));
  s.Embaralhar(fins);
  fins.resize(size_t(s.Entre(1, 3)));
  std::sort(fins.begin(), fins.end());
  fins.push_back(0);
  e.imoveis.push_back({71, 201, "vendido", {}, {}, 0});
  for (size_t i = 0; i < fins.size(); ++i)
    e.imoveis[0].vinculos.push_back({codigos[i], s.Entre(0, 3) > 0, fins[i], 1000000});
  // 72: co-owners, one of whom rents it; another leaves in the year, or not.
  codigos = {811, 812, 813, 814};
  s.Embaralhar(codigos);
  e.imoveis.push_back({72, codigos[0], "condôminos, um deles inquilino", {}, {}, 0});
  e.imoveis[1].vinculos = {
      {codigos[0], false, 0, 200000}, {codigos[1], true, 0, 500000}, {codigos[2], false, 0, 300000}};
  if (s.Chance(2)) {
    const int mes = s.Entre(1, 11);
    e.imoveis[1].vinculos[1].cota = 400000;
    e.imoveis[1].vinculos.push_back({codigos[3], false, Dia(mes, s.Chance(2) ? 15 : UltimoDia(mes)), 100000});
  }
  // 73: one owner paid in two accounts at shares that do not divide evenly.
  const std::pair<int, int> cotas[] = {{333333, 666667}, {166667, 833333}, {142857, 857143}};
  const auto c = cotas[s.Entre(0, 2)];
  e.imoveis.push_back({73, 203, "repasse em duas contas", {{911, true, 0, 1000000}}, {{1, c.first}, {2, c.second}}, 0});

  int proximoTitulo = 1;
  const int deficits[] = {s.Entre(1, 6), s.Entre(7, 12)};
  for (size_t k = 0; k < e.imoveis.size(); ++k) {
    Imovel& im = e.imoveis[k];
    im.aluguel = s.Entre(50000, 300000);
    for (int mes = 1; mes <= 12; ++mes) {
      Recibo r{int(k + 1) * 100 + mes, im.codigo, mes, {{1, im.inquilino, im.aluguel}}, {}, {}, {}};
      if (s.Chance(2)) r.inquilino.push_back({2, im.inquilino, s.Entre(10000, 60000)});
      if (s.Chance(3)) r.inquilino.push_back({3, im.inquilino, s.Entre(3000, 30000)});
      int64_t total = 0;
      for (const Lancamento& l : r.inquilino) total += l.valor;
      r.titulos = SortearTitulos(s, mes, total, proximoTitulo);

      // The owners' rent and fee: the month's owner's, or each current
      // co-owner's share; a repair puts the owner of 73 in deficit.
      std::vector<const Vinculo*> donos;
      int64_t resto = im.aluguel, soma = 0;
      for (const Vinculo& v : im.vinculos)
        if (k == 1 ? Corrente(v, mes) : v.pessoa == DonoDoMes(im, mes)) soma += donos.emplace_back(&v)->cota;
      for (const Vinculo* v : donos) {
        const int64_t parte = v == donos.back() ? resto : im.aluguel * v->cota / soma;
        resto -= parte;
        r.proprietarios.push_back({1, v->pessoa, parte});
        r.proprietarios.push_back({4, v->pessoa, -(parte + 5) / 10});
      }
      if (k == 2 && (mes == deficits[0] || mes == deficits[1]))
        r.proprietarios.push_back({5, 911, -(im.aluguel + s.Entre(1000, 200000))});
      // Payout titles, paid once the tenant's titles are; a deficit stays open.
      int64_t pago = 0;
      int ultimo = 0;
      for (const Titulo& t : r.titulos) {
        pago += Liquidado(t);
        for (const Baixa& b : t.baixas) ultimo = std::max(ultimo, b.data);
      }
      for (const Vinculo* v : donos) {
        Titulo t{proximoTitulo++, 0, {}};
        for (const Lancamento& l : r.proprietarios)
          if (l.pessoa == v->pessoa) t.valor += l.valor;
        if (t.valor > 0 && pago >= total) t.baixas.push_back({ultimo, t.valor, 0});
        r.repasses.push_back({v->pessoa, t});
      }
      e.recibos.push_back(r);
    }
  }
  return e;
}

// "INSERT INTO <tabela> (<colunas>) VALUES (<valores>);" of integers, or of
// texts that are SQL literals already.
std::string Valor(int v) { return std::to_string(v); }
std::string Valor(const std::string& v) { return v; }
template <typename... T>
std::string Inserir(const char* tabela, const char* colunas, const T&... valores) {
  std::string s = std::string("INSERT INTO ") + tabela + " (" + colunas + ") VALUES (";
  ((s += Valor(valores) + ", "), ...);
  s.resize(s.size() - 2);
  return s + ");\n";
}
std::string Texto(const std::string& t) { return "'" + t + "'"; }

// The office as a script for the database.
std::string Script(const Escritorio& e) {
  std::string sql = rrtest::Escritorios({{1, "Imobiliária Gerada"}}) + rrtest::Bancos({{1, "Banco Gerado"}}) +
                    Inserir("INDICEREAJUST", "CODIGOINDICEREAJUST, DSINDICEREAJUST", 1, Texto("IGP-M")) +
                    Inserir("AGENCIABANC", "CODIGOAGENCIABANC, CODIGOBANCO, NRAGENCIA", 1, 1, Texto("100"));
  for (int ev = 1; ev <= 5; ++ev)
    sql += Inserir("EVENTO", "CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO", ev, Texto(kEventos[ev]), 1, 1);
  sql += Inserir("EMPRESACONFIGURACAO", "CODIGOESCRIT, CODIGOEVENTOADMIN, CODIGOEVENTOPROP", 1, 4, 1);
  std::set<int> pessoas;
  for (const Imovel& im : e.imoveis) {
    pessoas.insert(im.inquilino);
    for (const Vinculo& v : im.vinculos) pessoas.insert(v.pessoa);
  }
  for (int p : pessoas) sql += Inserir("PESSOAFINANCEIRO", "CODIGOPESSOAFIN, NOME", p, Texto("Pessoa " + Valor(p)));
  for (size_t k = 0; k < e.imoveis.size(); ++k) {
    const Imovel& im = e.imoveis[k];
    const int contrato = int(k) + 1;
    sql += Inserir("IMOVEL", "CODIGOESCRIT, CODIGOIMOVEL", 1, im.codigo);
    bool inquilinoDono = false;
    for (const Vinculo& v : im.vinculos) {
      inquilinoDono |= v.pessoa == im.inquilino;
      sql += Inserir("IMOVELPESSOA",
                     "CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, DTBAIXA, "
                     "PORCENTAGEM, TIPOREPASSE",
                     1, im.codigo, v.pessoa, 1, int(v.responsavel), int(v.fim != 0), v.fim ? DataSql(v.fim) : "NULL",
                     Cota(v.cota, '.'), im.contas.empty() ? 0 : 3);
    }
    if (!inquilinoDono)
      sql += Inserir("IMOVELPESSOA", "CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO", 1, im.codigo,
                     im.inquilino, 2);
    // Account n is number "nnn".
    for (const auto& [conta, cota] : im.contas) {
      const int dono = im.vinculos[0].pessoa;
      sql += Inserir("PESSOACONTABANC",
                     "CODIGOPESSOAFIN, CODIGOCONTABANC, CODIGOAGENCIABANC, NRCONTABANC, DGCONTABANC, PADRAO, "
                     "CODIGOPESSOATITULAR",
                     dono, conta, 1, Texto(Valor(conta * 111)), Texto(Valor(conta)), int(conta == 1), dono) +
             Inserir("IMOVELPESSOAREPASSE", "CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, CODIGOCONTABANC, PORCENTAGEM",
                     1, im.codigo, dono, conta, Cota(cota, '.'));
    }
    sql += Inserir("CONTRATO", "CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO", 1, contrato,
                   im.codigo, im.inquilino, 0) +
           Inserir("CONTRATOLOCACAO",
                   "CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTCONTRATOINI, VLRALUGUEL, PERTAXADMIN, "
                   "VLRTAXADMIN, CODIGOINDICEREAJUST, PERIODOREAJUST",
                   1, contrato, 1, Texto("2025-01-01"), Sql(im.aluguel), 10, Sql((im.aluguel + 5) / 10), 1, 5);
  }
  // A title's OPERACAO: +1 a credit (the tenant's, an owner's deficit), -1
  // an owner's payout.
  const auto titulo = [](const Recibo& r, int pessoa, int lado, const Titulo& t) {
    std::string s =
        Inserir("TITULOS", "CODIGOESCRIT, CODIGOTITULO, CODIGOPESSOAFIN, OPERACAO, VLR", 1, t.codigo, pessoa,
                lado == 2 || t.valor < 0 ? 1 : -1, Sql(std::llabs(t.valor))) +
        Inserir("RECIBOTITULOS", "CODIGOESCRIT, CODIGORECIBO, CODIGOTITULO, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOPESSOA",
                1, r.codigo, t.codigo, r.imovel, pessoa, lado);
    for (size_t b = 0; b < t.baixas.size(); ++b) {
      const Baixa& x = t.baixas[b];
      s += Inserir("TITULOSBAIXA",
                   "CODIGOESCRIT, CODIGOTITULO, CODIGOTITULOBAIXA, DTPAGAMENTO, VLRNOMINAL, VLRPAGO, VLRJUROS", 1,
                   t.codigo, int(b) + 1, DataSql(x.data), Sql(x.nominal), Sql(x.nominal + x.juros),
                   x.juros ? Sql(x.juros) : "NULL");
    }
    return s;
  };
  for (const Recibo& r : e.recibos) {
    int64_t repasse = 0;
    for (const Lancamento& l : r.proprietarios) repasse += l.valor;
    sql += Inserir("RECIBO",
                   "CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTREFERENCIA, "
                   "DTVENCIMENTO, DTREPASSE, VLRALUGUEL, VLREPASSE",
                   1, r.codigo, r.imovel, r.codigo / 100, 1, DataSql(Dia(r.mes, 1)), DataSql(Dia(r.mes, 10)),
                   DataSql(Dia(r.mes, 20)), Sql(r.inquilino[0].valor), Sql(repasse));
    // Every entry's remark is its receipt's month.
    int seq = 0;
    for (const auto* lado : {&r.inquilino, &r.proprietarios})
      for (const Lancamento& l : *lado)
        sql += Inserir("RECIBOEVENTO",
                       "CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, OPERACAO, VLRLANC, "
                       "OBSERVACAO",
                       1, r.codigo, ++seq, l.evento, l.pessoa, lado == &r.inquilino ? 2 : 1, l.valor < 0 ? -1 : 1,
                       Sql(std::llabs(l.valor)), Texto(MesTexto(r.mes)));
    for (const Titulo& t : r.titulos) sql += titulo(r, r.inquilino[0].pessoa, 2, t);
    for (const auto& [pessoa, t] : r.repasses) sql += titulo(r, pessoa, 1, t);
  }
  return sql;
}

// The office in words, for a failing seed.
std::string Historia(const Escritorio& e) {
  std::string h;
  for (const Imovel& im : e.imoveis) {
    h += "imóvel " + Valor(im.codigo) + " (" + im.forma + "), inquilino " + Valor(im.inquilino) + ", aluguel " +
         Dinheiro(im.aluguel) + ":";
    for (const Vinculo& v : im.vinculos)
      h += " " + Valor(v.pessoa) + (v.responsavel ? " resp. " : " ") + Cota(v.cota, ',') + "%" +
           (v.fim ? " até " + DataTexto(v.fim) : " em aberto") + ";";
    for (const auto& [conta, cota] : im.contas) h += " conta " + Valor(conta) + " " + Cota(cota, ',') + "%;";
    h += "\n";
  }
  for (const Recibo& r : e.recibos) {
    h += "  recibo " + Valor(r.codigo) + " " + MesTexto(r.mes) + ", dono do mês " +
         Valor(DonoDoMes(ImovelDe(e, r), r.mes)) + ":";
    for (const Lancamento& l : r.inquilino) h += " " + std::string(kEventos[l.evento]) + " " + Dinheiro(l.valor) + ";";
    for (const Titulo& t : r.titulos) {
      h += " título " + Valor(t.codigo) + " de " + Dinheiro(t.valor) + " [";
      for (const Baixa& b : t.baixas)
        h += " " + DataTexto(b.data) + " " + Dinheiro(b.nominal) + (b.juros ? " + juros " + Dinheiro(b.juros) : "");
      h += " ];";
    }
    h += " proprietários:";
    for (const Lancamento& l : r.proprietarios)
      h += " " + Valor(l.pessoa) + " " + kEventos[l.evento] + " " + Dinheiro(l.valor) + ";";
    for (const auto& [pessoa, t] : r.repasses)
      h += " repasse " + Valor(pessoa) + " " + Dinheiro(t.valor) + (t.baixas.empty() ? " em aberto;" : " pago;");
    h += "\n";
  }
  return h;
}

// ------------------------------------------------------------ reading the reports

// The person of a printed name ("00711 - Pessoa 711   (*)"); -1 for none.
int Pessoa(const std::string& texto) {
  const size_t p = texto.find("Pessoa ");
  return p == std::string::npos ? -1 : std::atoi(texto.c_str() + p + 7);
}
std::string Linha(const std::string& mes, int inquilino, int dono) {
  return mes + " inquilino " + Valor(inquilino) + ": dono " + Valor(dono);
}
int64_t Centavos(const std::string& texto) {
  const auto q = rrtest::Quantia(texto);
  EXPECT_TRUE(q.has_value()) << texto;
  return q.value_or(0) / 10000;
}

// Success when the printed lines are the expected ones; otherwise what they
// lack and what they hold beyond them, one a line.
template <typename C>
::testing::AssertionResult Iguais(const C& impresso, const C& esperado) {
  Strings falta, sobra;
  std::set_difference(esperado.begin(), esperado.end(), impresso.begin(), impresso.end(), std::back_inserter(falta));
  std::set_difference(impresso.begin(), impresso.end(), esperado.begin(), esperado.end(), std::back_inserter(sobra));
  if (falta.empty() && sobra.empty()) return ::testing::AssertionSuccess();
  auto out = ::testing::AssertionFailure();
  for (const std::string& f : falta) out << "\n  falta " << f;
  for (const std::string& s : sobra) out << "\n  sobra " << s;
  return out;
}

// What the termination receipts printed: each receipt's owner lines; each
// settled receipt as "recibo N: date whole|part total" (a part is one with
// the part line); and the receipts whose lines do not add up to their total
// (a part's the part line and adjustments, a whole receipt's every line).
struct Impresso {
  std::map<int, Strings> donos;
  std::multiset<std::string> pagos;
  Strings somas;
};
Impresso LerRecibos(const ReportRun& run) {
  Impresso out;
  int recibo = 0;
  int64_t linhas = 0, ajustes = 0, total = 0;
  bool parte = false;
  for (const auto& s : run.AllSections()) {
    const int n = s["section"].get<int>();
    const std::string evento = rrtest::Value(s, "pEvento");
    if (n == 9) {
      recibo = std::stoi(rrtest::Value(s, "pCodigoRecibo"));
      linhas = ajustes = 0;
      parte = false;
    } else if (n == 20 && rrtest::Has(s, "pNomeProprietario")) {
      out.donos[recibo].push_back(rrtest::Value(s, "pNomeProprietario"));
    } else if (n == 10) {
      const int64_t v = Centavos(rrtest::Value(s, "pValorEvento"));
      linhas += v;
      parte |= evento.rfind("Valor Recebido Parcialmente", 0) == 0;
      for (const char* a : {"Valor Recebido Parcialmente", "Desconto", "Multa", "Juros"})
        if (evento.rfind(a, 0) == 0) ajustes += v;
    } else if (n == 11) {
      total = Centavos(rrtest::Value(s, "pTotalEventos"));
    } else if (n == 13 && rrtest::Value(s, "pDataRecebimento").find('_') == std::string::npos) {
      const std::string pago = "recibo " + Valor(recibo) + ": " + rrtest::Value(s, "pDataRecebimento") +
                               (parte ? " parte " : " inteiro ") + Dinheiro(total);
      out.pagos.insert(pago);
      if ((parte ? ajustes : linhas) != total)
        out.somas.push_back(pago + ", linhas " + Dinheiro(parte ? ajustes : linhas));
    }
  }
  return out;
}

class GeneratedOfficesTest : public ::testing::TestWithParam<unsigned> {
 protected:
  GeneratedOfficesTest() : escritorio_(Sortear(GetParam())), db_(Script(escritorio_)) {}
  void TearDown() override {
    if (HasFailure()) ADD_FAILURE() << "A semente " << GetParam() << " desenhou:\n" << Historia(escritorio_);
  }

  ReportRun Rodar(const std::string& relatorio, const Params& params) const {
    ReportRun run = rrtest::RunDeliverable(relatorio, db_.Path(), params);
    EXPECT_TRUE(run.Ok()) << relatorio << ": " << run.ErrorMessage();
    return run;
  }
  const Recibo& ReciboDe(int codigo) const {
    return escritorio_.recibos.at(size_t((codigo / 100 - 1) * 12 + codigo % 100 - 1));
  }
  // Each receipt (the settled ones only when `pagos`; of the months `meses`
  // only when it names any) with its month's owner.
  Conjunto Esperado(bool pagos, const std::set<int>& meses = {}) const {
    Conjunto out;
    for (const Recibo& r : escritorio_.recibos) {
      bool pago = false;
      for (const Titulo& t : r.titulos) pago |= !t.baixas.empty();
      if ((pago || !pagos) && (meses.empty() || meses.count(r.mes)))
        out.insert(Linha(MesTexto(r.mes), r.inquilino[0].pessoa, DonoDoMes(ImovelDe(escritorio_, r), r.mes)));
    }
    return out;
  }

  const Escritorio escritorio_;
  TestDatabase db_;
};

const Params kAno2026 = {{"pCodigoEscrit", "1"}, {"pCompetInicial", "01/01/2026"}, {"pCompetFinal", "31/12/2026"}};

TEST_P(GeneratedOfficesTest, EachReceiptNamesItsMonthsOwner) {
  // RentVoucher prints one reference date a run: January and the months of
  // each link's end and after it.
  std::set<int> meses = {1};
  for (const Imovel& im : escritorio_.imoveis)
    for (const Vinculo& v : im.vinculos)
      if (v.fim) meses.insert({v.fim / 100 % 100, std::min(v.fim / 100 % 100 + 1, 12)});
  Conjunto aluguel;
  for (int mes : meses)
    for (const auto& s : Rodar("RentVoucher", {{"pDtreferencia", DataTexto(Dia(mes, 1))}}).Sections(8))
      aluguel.insert(
          Linha(MesTexto(mes), Pessoa(rrtest::Value(s, "pInquilino")), Pessoa(rrtest::Value(s, "pProprietario"))));
  EXPECT_TRUE(Iguais(aluguel, Esperado(false, meses))) << "RentVoucher";

  Conjunto registro;
  for (const auto& s :
       Rodar("VoucherRegister",
             {{"pDtreferencia", "01/01/2026"}, {"pDtreferencia_1", "31/12/2026"}, {"pTipoRelatorio", "2"}})
           .Sections(8))
    registro.insert(Linha(rrtest::Value(s, "pPeriodo"), Pessoa(rrtest::Value(s, "pNomeInquilino")),
                          Pessoa(rrtest::Value(s, "pNomeProprietario"))));
  EXPECT_TRUE(Iguais(registro, Esperado(true))) << "VoucherRegister";

  // An owner is printed once for a run of his lines; a line's remark is
  // its month.
  Conjunto eventos;
  int dono = -1;
  for (const auto& s : Rodar("ChargeVoucherList",
                             rrtest::ComExtras(kAno2026, {{"pDataFiltrar", "0"}, {"pEventos", "2"}, {"pOrdem", "2"}}))
                           .Sections(9)) {
    if (rrtest::Has(s, "pProprietario")) dono = Pessoa(rrtest::Value(s, "pProprietario"));
    eventos.insert(Linha(rrtest::Value(s, "pObservacao"), Pessoa(rrtest::Value(s, "pInquilino")), dono));
  }
  EXPECT_TRUE(Iguais(eventos, Esperado(false))) << "ChargeVoucherList";

  // Each receipt stands under the owner heading printed before it.
  Conjunto inquilinos;
  int inquilino = -1;
  const ReportRun lista =
      Rodar("TenantVoucherList", rrtest::ComExtras(kAno2026, {{"pTipoRel", "1"}, {"pOrdenar", "7"}}));
  for (const auto& s : lista.AllSections()) {
    if (s["section"] == 8) {
      dono = Pessoa(rrtest::Value(s, "pProprietario"));
      inquilino = Pessoa(rrtest::Value(s, "pInquilino"));
    } else if (s["section"] == 9) {
      inquilinos.insert(Linha(MesTexto(ReciboDe(std::stoi(rrtest::Value(s, "pRecibo"))).mes), inquilino, dono));
    }
  }
  EXPECT_TRUE(Iguais(inquilinos, Esperado(false))) << "TenantVoucherList";

  // The responsible-owner option prints one owner: the month's.
  Conjunto rescisao;
  const Impresso impresso = LerRecibos(
      Rodar("TerminationReceipt",
            rrtest::ComExtras(kAno2026, {{"pExibirProprietario", "1"}, {"pQntCopia", "1"}, {"pOrdenar", "0"}})));
  for (const auto& [codigo, donos] : impresso.donos)
    for (const std::string& d : donos)
      rescisao.insert(Linha(MesTexto(ReciboDe(codigo).mes), ReciboDe(codigo).inquilino[0].pessoa, Pessoa(d)));
  EXPECT_TRUE(Iguais(rescisao, Esperado(false))) << "TerminationReceipt, proprietário responsável";
}

TEST_P(GeneratedOfficesTest, EachSettlementPrintsWhatItPaid) {
  std::multiset<std::string> esperados, estornos;
  for (const Recibo& r : escritorio_.recibos)
    for (const auto& [texto, estorno] : PagosDoRecibo(r))
      (estorno ? estornos : esperados).insert("recibo " + Valor(r.codigo) + ": " + texto);

  const std::pair<const char*, Params> execucoes[] = {
      {"TerminationReceipt", rrtest::ComExtras(kAno2026, {{"pQntCopia", "1"}, {"pOrdenar", "0"}})},
      {"ReturnFileVouchers",
       {{"pCodigoEscrit", "1"}, {"pImprimirRecibo", "0"}, {"pListaReciboLocacao", "101..112;201..212;301..312"}}},
  };
  for (const auto& [relatorio, params] : execucoes) {
    SCOPED_TRACE(relatorio);
    Impresso impresso = LerRecibos(Rodar(relatorio, params));
    // A reversal prints as a part of its own (negative) amount, or not at all.
    for (const std::string& e : estornos)
      if (impresso.pagos.count(e)) impresso.pagos.erase(impresso.pagos.find(e));
    EXPECT_TRUE(Iguais(impresso.pagos, esperados));
    EXPECT_EQ(impresso.somas, Strings{});
  }
}

TEST_P(GeneratedOfficesTest, LedgerSummaryCountsTheTenantsMoneyOnceOnTheMonthsOwner) {
  std::map<std::string, int64_t> esperado, impresso;
  for (const Recibo& r : escritorio_.recibos)
    for (const Titulo& t : r.titulos)
      if (!t.baixas.empty())
        esperado["imóvel " + Valor(r.imovel) + " dono " + Valor(DonoDoMes(ImovelDe(escritorio_, r), r.mes)) +
                 " inquilino " + Valor(r.inquilino[0].pessoa)] += Liquidado(t);
  const ReportRun run = Rodar("LedgerSummary", {{"pDtreferencia", "01/01/2026"}, {"pDtreferencia_1", "31/12/2026"}});
  int64_t soma = 0;
  for (const auto& s : run.Sections(8)) {
    const int64_t aluguel = Centavos(rrtest::Value(s, "pVlrAluguel"));
    soma += aluguel;
    impresso["imóvel " + rrtest::Value(s, "pImovel") + " dono " + Valor(Pessoa(rrtest::Value(s, "pProprietario"))) +
             " inquilino " + Valor(Pessoa(rrtest::Value(s, "pLocatario")))] += aluguel;
  }
  // A line without rent (a title paid and reversed) is left aside.
  const auto linhas = [](const std::map<std::string, int64_t>& m) {
    Conjunto out;
    for (const auto& [chave, valor] : m)
      if (valor != 0) out.insert(chave + ": aluguel " + Dinheiro(valor));
    return out;
  };
  EXPECT_TRUE(Iguais(linhas(impresso), linhas(esperado)));
  EXPECT_EQ(Centavos(run.Final("pTVlrAluguel")), soma);
}

TEST_P(GeneratedOfficesTest, ADeficitSplitsInWholeCentsThatAddUp) {
  const Imovel& im = escritorio_.imoveis[2];
  for (const Recibo& r : escritorio_.recibos) {
    if (r.imovel != im.codigo || r.repasses[0].second.valor >= 0) continue;
    SCOPED_TRACE("DeficitPayoutList " + MesTexto(r.mes));
    const int64_t deficit = r.repasses[0].second.valor;
    const ReportRun run = Rodar("DeficitPayoutList",
                                {{"pCodigoEscrit", "1"}, {"pCompetencia", DataTexto(Dia(r.mes, 1))}, {"pOrdem", "1"}});
    int64_t soma = 0;
    Strings linhas;
    for (const auto& s : run.Sections(8)) {
      const int64_t v = Centavos(rrtest::Value(s, "pValor"));
      soma += v;
      linhas.push_back(rrtest::Value(s, "pProprietario") + " " + rrtest::Value(s, "pTipoRepasse") + " " +
                       rrtest::Value(s, "pValor"));
      EXPECT_EQ(Pessoa(rrtest::Value(s, "pProprietario")), 911);
      // Its account's share, within a cent for each entry (a split may be
      // made entry by entry).
      for (const auto& [conta, cota] : im.contas) {
        if (rrtest::Value(s, "pTipoRepasse").find("C/C.: " + Valor(conta * 111)) != std::string::npos) {
          EXPECT_LE(std::llabs(v * 1000000 - deficit * cota), 1000000 * int64_t(r.proprietarios.size()))
              << linhas.back();
        }
      }
    }
    EXPECT_EQ(soma, deficit) << ::testing::PrintToString(linhas);
    EXPECT_EQ(linhas.size(), im.contas.size());
    EXPECT_EQ(Centavos(run.Final("pValorTotal")), soma);
  }
}

// One sale: on a month's first day (2), mid-month to an owner not
// responsible (11), shapes whose owner the reports named right before; two
// sales, the owner between them not responsible (3), or both in one month,
// every owner responsible (18); three sales (14); one sale and a co-owner
// leaving (17).
INSTANTIATE_TEST_SUITE_P(Sementes, GeneratedOfficesTest, ::testing::Values(2u, 3u, 11u, 14u, 17u, 18u),
                         [](const ::testing::TestParamInfo<unsigned>& i) { return "semente" + Valor(int(i.param)); });

}  // namespace
