/*
 * Generates a year of demo service invoices for each office in the database and collects them in
 * one TableSet. GerarNotasFiscais declares the invoice, item and tax tables, reads the office
 * codes in ascending order and calls GerarDoEscritorio for each, passing its position, which picks
 * the office's ISS rate. GerarDoEscritorio loads that office's clients once, then emits 2*scale
 * invoices per month, each with random items and matching tax rows. Rows only accumulate until
 * WriteAll at the end, and each office's random stream is seeded from its code alone.
 */
#include "invoices.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "civil.h"
#include "rng.h"
#include "tables.h"

namespace demo {

namespace {

// One billable person as loaded by CarregarClientes; its fields are copied unchanged into every
// invoice billed to it.
struct Cliente {
  int codigo = 0;
  bool empresa = false;  // CNPJ: withholds taxes
  Variant endereco;      // Null when the person has no address
  // Null when the person has no contact of type 0 to 5.
  Variant fone;
  std::string email;
};

// Catalog entry: the unit price is drawn in whole reais from minCents/100 to maxCents/100, then
// given cents from kCentavos.
struct Servico {
  const char* descricao;
  const char* complemento;  // "" for none
  int64_t minCents;
  int64_t maxCents;
  int maxQuantidade;
};

// Built on first call and shared by every later call.
const std::vector<Servico>& Servicos() {
  static const std::vector<Servico> kServicos = {
      {"Taxa de administração de imóvel", "Locação residencial", 15000, 90000, 1},
      {"Intermediação de locação", "Comissão sobre o primeiro aluguel", 80000, 350000, 1},
      {"Vistoria de imóvel", "Entrada e saída do inquilino", 12000, 30000, 2},
      {"Avaliação de imóvel", "", 40000, 150000, 1},
      {"Elaboração de contrato de locação", "Inclui termo de garantia", 25000, 60000, 1},
      {"Cobrança de aluguéis em atraso", "Honorários de cobrança", 5000, 40000, 1},
      {"Gestão de condomínio", "Serviços de síndico profissional", 60000, 180000, 1},
  };
  return kServicos;
}

const std::vector<const char*>& Observacoes() {
  static const std::vector<const char*> kObs = {
      "Serviços prestados conforme contrato de administração.",
      "Retenção de ISS conforme legislação municipal.",
      "Documento emitido por empresa optante pelo Simples Nacional: não gera crédito de ICMS.",
      "Pagamento até o vencimento do aluguel do mês.",
  };
  return kObs;
}

// ISS rate of each office's town, in hundredths of a percent.
const int kAliquotaIss[] = {200, 500, 300};
// Same scale as the ISS rates, so 150 is 1.5%.
const int kAliquotaIrrf = 150;
// Cents of the unit prices.
const std::vector<int64_t> kCentavos = {0, 50, 90};

// Applies a rate in hundredths of a percent, rounding half up: 12345 cents at 200 gives (2469000 +
// 5000) / 10000 = 247.
int64_t Percentual(int64_t cents, int rate) { return (cents * rate + 5000) / 10000; }

// A mailbox from the person's first name: lower case, accents dropped.
std::string Email(const std::string& nome, int codigo) {
  // UTF-8 spellings of accented letters, each matched as a whole byte sequence.
  static const std::pair<const char*, char> kAcentos[] = {
      {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"é", 'e'}, {"ê", 'e'}, {"í", 'i'}, {"ó", 'o'},
      {"ô", 'o'}, {"õ", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ç", 'c'}, {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'},
      {"Ó", 'o'}, {"Ú", 'u'}, {"Ç", 'c'}, {"Â", 'a'}, {"Ê", 'e'}, {"Ô", 'o'}};
  std::string out;
  for (size_t i = 0; i < nome.size() && nome[i] != ' ';) {
    const unsigned char c = static_cast<unsigned char>(nome[i]);
    // ASCII letters and digits are kept in lower case; other ASCII characters are dropped.
    if (c < 0x80) {
      if (std::isalnum(c)) out += char(std::tolower(c));
      ++i;
      continue;
    }
    bool found = false;
    for (const auto& [acento, letra] : kAcentos) {
      const std::string a(acento);
      if (nome.compare(i, a.size(), a) == 0) {
        out += letra;
        i += a.size();
        found = true;
        break;
      }
    }
    // An unmapped non-ASCII byte is skipped alone, so each remaining byte of that character is
    // skipped on later passes.
    if (!found) ++i;
  }
  // Covers names with no usable letters, such as an empty name or one that starts with a space.
  if (out.empty()) out = "cliente";
  return out + "." + std::to_string(codigo) + "@email.com.br";
}

// Each person's address is the first by PADRAO descending, then by code; the phone is the contact
// with the lowest TIPOCONTATO in 0 to 5.
std::vector<Cliente> CarregarClientes(data::TSession& session, int codigoEscrit) {
  static const std::string kColunas =
      "SELECT P.CODIGOPESSOAFIN, P.NOME, P.TIPOINSCFEDERAL, "
      "(SELECT FIRST 1 PE.CODIGOENDERECO FROM PESSOAENDERECO PE WHERE PE.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN "
      "ORDER BY PE.PADRAO DESC, PE.CODIGOENDERECO) AS CODIGOENDERECO, "
      "(SELECT FIRST 1 PC.VALOR FROM PESSOACONTATO PC WHERE PC.CODIGOPESSOAFIN = P.CODIGOPESSOAFIN "
      "AND PC.TIPOCONTATO BETWEEN 0 AND 5 ORDER BY PC.TIPOCONTATO, PC.CODIGOPESSOACONTATO) AS FONE "
      "FROM PESSOAFINANCEIRO P ";
  // The office's owners first; a database without owners bills anyone who is
  // not an office.
  data::TDataSetPtr ds = data::ExecutarSQL(
      kColunas +
          "WHERE P.CODIGOPESSOAFIN IN (SELECT IP.CODIGOPESSOAFIN FROM IMOVELPESSOA IP "
          "WHERE IP.CODIGOESCRIT = :CODIGOESCRIT AND IP.TIPOVINCULO = 1) ORDER BY P.CODIGOPESSOAFIN",
      codigoEscrit, true, false, -1, "", &session);
  // Fallback for an office with no IMOVELPESSOA rows of TIPOVINCULO 1; this query takes no
  // parameter.
  if (ds->IsEmpty())
    ds = data::ExecutarSQL(kColunas +
                               "WHERE NOT EXISTS (SELECT 1 FROM ESCRITORIO E WHERE E.CODIGOESCRIT = "
                               "P.CODIGOPESSOAFIN) ORDER BY P.CODIGOPESSOAFIN",
                           nullptr, true, false, -1, "", &session);
  std::vector<Cliente> out;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    Cliente c;
    c.codigo = ds->FieldByName("CODIGOPESSOAFIN")->AsInteger();
    // Only type 2 counts as a company, and only companies get the withheld tax rows.
    c.empresa = ds->FieldByName("TIPOINSCFEDERAL")->AsInteger() == 2;
    c.endereco = ds->FieldByName("CODIGOENDERECO")->Value();
    c.fone = ds->FieldByName("FONE")->Value();
    c.email = Email(ds->FieldByName("NOME")->AsString(), c.codigo);
    out.push_back(std::move(c));
  }
  return out;
}

void GerarDoEscritorio(TableSet& t, data::TSession& session, int codigoEscrit, int ordem, int scale) {
  const std::vector<Cliente> clientes = CarregarClientes(session, codigoEscrit);
  // An office with no clients gets no invoices at all.
  if (clientes.empty()) return;
  Rng rng(uint64_t(20260000 + codigoEscrit));
  const int aliquotaIss = kAliquotaIss[ordem % 3];
  const int porMes = 2 * scale;
  // Restarts at 1 for each office and serves as both CODIGONOTAFISCAL and NUMERO, so rows are told
  // apart only together with CODIGOESCRIT.
  int numero = 0;
  for (int mes = 1; mes <= 12; ++mes) {
    for (int k = 0; k < porMes; ++k) {
      ++numero;
      // Clients are billed in turn, wrapping around when there are fewer clients than invoices.
      const Cliente& cliente = clientes[size_t(numero - 1) % clientes.size()];
      // Spreads the month's invoices over days 2 to 27: with porMes 4, k = 0..3 gives days 2, 8,
      // 15 and 21.
      const int emissao = civil::Day(2026, mes, 2 + (k * 26) / porMes);

      int64_t bruto = 0;
      // The item count is the weighted choice plus one.
      const int itens = rng.Weighted({6, 3, 1}) + 1;
      for (int seq = 1; seq <= itens; ++seq) {
        const Servico& s = rng.Pick(Servicos());
        const int quantidade = rng.Int(1, s.maxQuantidade);
        // For a 15000 to 90000 range, this draws 150 to 900 reais times 100, plus 0, 50 or 90
        // cents.
        const int64_t unitario = int64_t(rng.Int(int(s.minCents / 100), int(s.maxCents / 100))) * 100 + rng.Pick(kCentavos);
        const int64_t valor = unitario * quantidade;
        bruto += valor;
        // Quantity is stored scaled by 10000, so 2 becomes 20000.
        t["NOTAFISCALITEM"].Add({{"CODIGOESCRIT", codigoEscrit},
                                 {"CODIGONOTAFISCAL", numero},
                                 {"SEQ", seq},
                                 {"DESCRICAO", s.descricao},
                                 {"COMPLEMENTO", *s.complemento ? Variant(s.complemento) : kNull},
                                 {"QUANTIDADE", Percent4(int64_t(quantidade) * 10000)},
                                 {"VALORUNITARIO", Money(unitario)},
                                 {"VALOR", Money(valor)}});
      }

      const int64_t iss = Percentual(bruto, aliquotaIss);
      int64_t retido = 0;
      // Captures numero and bruto by reference, so each row gets the current invoice's key and
      // gross value as its base.
      auto imposto = [&](int tipo, int aliquota, int64_t valor) {
        t["NOTAFISCALIMPOSTO"].Add({{"CODIGOESCRIT", codigoEscrit},
                                    {"CODIGONOTAFISCAL", numero},
                                    {"TIPOIMPOSTO", tipo},
                                    {"BASECALCULO", Money(bruto)},
                                    {"ALIQUOTA", Money(aliquota)},
                                    {"VALOR", Money(valor)}});
      };
      // A type 4 row is written for every invoice; only companies add the type 6 row with the same
      // ISS value and have it subtracted.
      imposto(4, aliquotaIss, iss);
      if (cliente.empresa) {
        imposto(6, aliquotaIss, iss);
        retido += iss;
        // IRRF under R$ 10,00 is not withheld.
        const int64_t irrf = Percentual(bruto, kAliquotaIrrf);
        // 1.5% of 66600 cents rounds to 999 and is skipped; 66700 cents gives 1001 and is
        // withheld.
        if (irrf >= 1000) {
          imposto(1, kAliquotaIrrf, irrf);
          retido += irrf;
        }
      }

      char periodo[16];
      std::snprintf(periodo, sizeof periodo, "%02d/2026", mes);
      // VALORIMPOSTO holds only the withheld amounts, so a non-company invoice has zero tax here
      // and VALORLIQUIDO equals VALORBRUTO.
      t["NOTAFISCAL"].Add({{"CODIGOESCRIT", codigoEscrit},
                           {"CODIGONOTAFISCAL", numero},
                           {"SERIE", "1"},
                           {"NUMERO", numero},
                           {"DATAEMISSAO", DateOf(emissao)},
                           {"PREFIXODCTO", "NFS-"},
                           {"PERIODO", std::string(periodo)},
                           {"OBSERVACAO", rng.Chance(40) ? Variant(rng.Pick(Observacoes())) : kNull},
                           {"CODIGOPESSOAFIN", cliente.codigo},
                           {"CODIGOENDERECO", cliente.endereco},
                           {"EMAILCLIENTE", cliente.email},
                           {"FONECLIENTE", cliente.fone},
                           {"VALORBRUTO", Money(bruto)},
                           {"VALORIMPOSTO", Money(retido)},
                           {"VALORLIQUIDO", Money(bruto - retido)}});
    }
  }
}

}  // namespace

void GerarNotasFiscais(data::TSession& session, int scale) {
  TableSet t;
  t.Define("NOTAFISCAL", {"CODIGOESCRIT", "CODIGONOTAFISCAL", "SERIE", "NUMERO", "DATAEMISSAO", "PREFIXODCTO",
                          "PERIODO", "OBSERVACAO", "CODIGOPESSOAFIN", "CODIGOENDERECO", "EMAILCLIENTE",
                          "FONECLIENTE", "VALORBRUTO", "VALORIMPOSTO", "VALORLIQUIDO"});
  t.Define("NOTAFISCALITEM", {"CODIGOESCRIT", "CODIGONOTAFISCAL", "SEQ", "DESCRICAO", "COMPLEMENTO", "QUANTIDADE",
                              "VALORUNITARIO", "VALOR"});
  t.Define("NOTAFISCALIMPOSTO",
           {"CODIGOESCRIT", "CODIGONOTAFISCAL", "TIPOIMPOSTO", "BASECALCULO", "ALIQUOTA", "VALOR"});

  std::vector<int> escritorios;
  {
    data::TDataSetPtr ds = data::ExecutarSQL("SELECT CODIGOESCRIT FROM ESCRITORIO ORDER BY CODIGOESCRIT", nullptr,
                                             true, false, -1, "", &session);
    for (ds->First(); !ds->Eof(); ds->Next()) escritorios.push_back(ds->Fields(0)->AsInteger());
  }
  // The position, not the office code, picks the ISS rate, so the fourth office reuses the first
  // office's rate.
  for (size_t i = 0; i < escritorios.size(); ++i) GerarDoEscritorio(t, session, escritorios[i], int(i), scale);
  // Nothing reaches the session until every office has been generated.
  t.WriteAll(session);
}

}  // namespace demo
