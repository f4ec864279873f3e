/*
 * Writes amounts and percentages in Portuguese words. A double is first rounded to fixed decimals
 * from its shortest decimal text. A Currency is rounded from its four-decimal units. Numero then
 * writes the whole part group by group of thousands through Centena. Extenso adds the unit name,
 * the centavos and a leading "menos". A value that is not finite, or whose rounded whole part
 * reaches 10^18, raises EConvertError.
 */
#include "domain/extenso.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace domain {

namespace {

// kEscalas ends at quatrilhões, so whole parts must stay below this.
constexpr uint64_t kLimiteInteiro = 1'000'000'000'000'000'000ULL;  // 10^18

constexpr std::array<std::string_view, 20> kUnidades = {
    "zero",  "um",    "dois",  "três",     "quatro", "cinco",     "seis",      "sete",     "oito",    "nove",
    "dez",   "onze",  "doze",  "treze",    "quatorze", "quinze",  "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr std::array<std::string_view, 10> kDezenas = {
    "", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
constexpr std::array<std::string_view, 10> kCentenas = {
    "",           "cento",     "duzentos",   "trezentos",  "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Escala {
  std::string_view singular;
  std::string_view plural;
};
// Index = power of 1000. Whole parts stay below 10^18, so quatrilhões is the top.
constexpr std::array<Escala, 6> kEscalas = {{{"", ""},
                                             {"mil", "mil"},
                                             {"milhão", "milhões"},
                                             {"bilhão", "bilhões"},
                                             {"trilhão", "trilhões"},
                                             {"quatrilhão", "quatrilhões"}}};

// A value rounded to a fixed number of decimals: magnitude = inteiro + fracao / 10^casas.
struct Fixo {
  bool negativo = false;  // never set when the rounded value is zero
  uint64_t inteiro = 0;
  uint32_t fracao = 0;
};

// Used only in the error message, with a comma as the decimal mark. It gives "?" if conversion
// fails.
std::string TextoDouble(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string s = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("?");
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

[[noreturn]] void ForaDoLimite(double v) {
  throw rtl::EConvertError("O valor " + TextoDouble(v) + " não pode ser escrito por extenso");
}

// Rounds half away from zero on the shortest decimal text of v, the rule every
// amount of the system follows (2,675 -> 2,68).
Fixo Arredondar(double v, int casas) {
  if (!std::isfinite(v)) ForaDoLimite(v);
  char buf[512];  // fixed notation of the smallest subnormal needs ~330 characters
  // Shortest round-trip fixed text, so 2.675 reads "2.675" and rounds up, not from the binary
  // value just below it.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (r.ec != std::errc()) ForaDoLimite(v);
  std::string_view s(buf, size_t(r.ptr - buf));

  Fixo f;
  if (!s.empty() && s.front() == '-') {
    f.negativo = true;
    s.remove_prefix(1);
  }
  std::string_view parteInteira = s, parteFracao;
  if (auto ponto = s.find('.'); ponto != std::string_view::npos) {
    parteInteira = s.substr(0, ponto);
    parteFracao = s.substr(ponto + 1);
  }
  while (parteInteira.size() > 1 && parteInteira.front() == '0') parteInteira.remove_prefix(1);
  // More than 18 digits is already at least 10^18. Checking before accumulating keeps the uint64_t
  // from overflowing.
  if (parteInteira.size() > 18) ForaDoLimite(v);
  for (char c : parteInteira) f.inteiro = f.inteiro * 10 + uint64_t(c - '0');

  uint32_t escala = 1;
  // Missing digits count as zeros: "2.5" with 2 decimals gives fracao 50.
  for (int i = 0; i < casas; ++i) {
    escala *= 10;
    f.fracao = f.fracao * 10 + (size_t(i) < parteFracao.size() ? uint32_t(parteFracao[size_t(i)] - '0') : 0);
  }
  // Only the first dropped digit decides, on the magnitude. A carry rolls over: 0.995 gives fracao
  // 99+1=100, which equals escala, so the result becomes 1 and 0.
  if (size_t(casas) < parteFracao.size() && parteFracao[size_t(casas)] >= '5') {
    if (++f.fracao == escala) {
      f.fracao = 0;
      ++f.inteiro;
    }
  }
  // The carry can reach 10^18 even after the digit-count check passed.
  if (f.inteiro >= kLimiteInteiro) ForaDoLimite(v);
  // For example, -0.001 rounds to zero and is written without "menos".
  if (f.inteiro == 0 && f.fracao == 0) f.negativo = false;
  return f;
}

// 1 to 999.
std::string Centena(unsigned n) {
  // Only exactly 100 is "cem". 101 is "cento e um", and 345 is "trezentos e quarenta e cinco".
  if (n == 100) return "cem";
  std::vector<std::string_view> partes;
  if (n / 100) partes.push_back(kCentenas[n / 100]);
  unsigned resto = n % 100;
  if (resto >= 20) {
    partes.push_back(kDezenas[resto / 10]);
    if (resto % 10) partes.push_back(kUnidades[resto % 10]);
  } else if (resto) {
    partes.push_back(kUnidades[resto]);
  }
  std::string s;
  for (size_t i = 0; i < partes.size(); ++i) {
    if (i) s += " e ";
    s += partes[i];
  }
  return s;
}

// Whole number below 10^18 in words.
std::string Numero(uint64_t n) {
  if (n == 0) return std::string(kUnidades[0]);
  struct Grupo {
    unsigned valor;
    std::string texto;
  };
  std::vector<Grupo> grupos;  // highest first, only the non-zero ones
  std::vector<unsigned> porEscala;
  // Groups lowest first: 1200001 gives 1, 200, 1, written "um milhão duzentos mil e um".
  for (uint64_t m = n; m; m /= 1000) porEscala.push_back(unsigned(m % 1000));
  for (size_t e = porEscala.size(); e-- > 0;) {
    unsigned g = porEscala[e];
    if (!g) continue;
    std::string texto;
    if (e == 0) {
      texto = Centena(g);
    } else if (e == 1) {
      texto = g == 1 ? std::string("mil") : Centena(g) + " mil";  // "mil", never "um mil"
    } else {
      // Group 1 takes the singular ("um milhão"), and any other count the plural ("dois milhões").
      texto = Centena(g) + " " + std::string(g == 1 ? kEscalas[e].singular : kEscalas[e].plural);
    }
    grupos.push_back({g, std::move(texto)});
  }
  std::string s = grupos[0].texto;
  for (size_t i = 1; i < grupos.size(); ++i) {
    bool ultimo = i + 1 == grupos.size();
    unsigned g = grupos[i].valor;
    // Brazilian usage: no comma between groups; " e " only before a last
    // group below 100 or of round hundreds ("mil e cem", "mil duzentos e um").
    s += (ultimo && (g < 100 || g % 100 == 0)) ? " e " : " ";
    s += grupos[i].texto;
  }
  return s;
}

std::string_view Aparar(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

std::string Extenso(bool negativo, uint64_t inteiro, unsigned centavos, std::string_view singular,
                    std::string_view plural) {
  std::string s;
  // The whole part is written when above 0 or when there are no centavos. So 0 gives "zero" with
  // the plural unit, while 0,50 gives only "cinquenta centavos".
  if (inteiro > 0 || centavos == 0) {
    s = Numero(inteiro);
    // The unit name is trimmed. An empty or blank name leaves the number alone.
    std::string_view unidade = Aparar(inteiro == 1 ? singular : plural);
    if (!unidade.empty()) {
      // "um milhão de reais", but "um milhão e duzentos mil reais"
      bool de = inteiro >= 1'000'000 && inteiro % 1'000'000 == 0;
      s += de ? " de " : " ";
      s += unidade;
    }
  }
  if (centavos > 0) {
    if (!s.empty()) s += " e ";
    s += Numero(centavos);
    s += centavos == 1 ? " centavo" : " centavos";
  }
  // "menos" goes before the whole phrase, centavos included.
  return negativo ? "menos " + s : s;
}

}  // namespace

rtl::String ValorPorExtenso(double valor, std::string_view singular, std::string_view plural) {
  // 1234.5 gives 1234 and 50: "mil duzentos e trinta e quatro", the plural unit, then "e cinquenta
  // centavos".
  Fixo f = Arredondar(valor, 2);
  return Extenso(f.negativo, f.inteiro, f.fracao, singular, plural);
}

rtl::String ValorPorExtenso(rtl::Currency valor, std::string_view singular, std::string_view plural) {
  int64_t unidades = valor.Units();
  bool negativo = unidades < 0;
  // Negating in unsigned arithmetic also covers the lowest int64_t without overflow.
  uint64_t magnitude = negativo ? 0 - uint64_t(unidades) : uint64_t(unidades);
  // 12,3450 is 123450 units. (123450+50)/100 gives 1235 centavos, so 12 and 35.
  uint64_t emCentavos = (magnitude + 50) / 100;  // four decimals to two, half away from zero
  // Negative only if something is left after rounding, so -0,0040 is not "menos".
  return Extenso(negativo && emCentavos > 0, emCentavos / 100, unsigned(emCentavos % 100), singular, plural);
}

rtl::String PercentualPorExtenso(double valor) {
  Fixo f = Arredondar(valor, 4);
  std::string s = f.negativo ? "menos " : "";
  s += Numero(f.inteiro);
  if (f.fracao) {
    // Adding 10000 keeps leading zeros: fracao 50 gives "0050", trimmed to "005".
    std::string digitos = std::to_string(f.fracao + 10000).substr(1);  // exactly four digits
    while (digitos.back() == '0') digitos.pop_back();
    s += " vírgula";
    size_t i = 0;
    // Leading zeros are spoken one by one: 12.005 gives "doze vírgula zero zero cinco por cento".
    // The loop stops because the trimmed digits end in a non-zero digit.
    for (; digitos[i] == '0'; ++i) s += " zero";
    s += ' ';
    s += Numero(std::stoull(digitos.substr(i)));
  }
  return s + " por cento";
}

}  // namespace domain
