/*
 * Parses printed Brazilian amounts into a signed count of millionths and formats millionths back
 * as text. Quantia strips "R$", then a trailing sign mark, then surrounding parentheses, then a
 * leading sign, folding each into one sign factor, and reads digits with ',' as the decimal point.
 * TextoQuantia groups the integer part by thousands and trims fraction zeros down to two.
 */
#include "amounts.h"

#include <algorithm>
#include <utility>

namespace rrtest {

namespace {

void Aparar(std::string& s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

std::optional<int64_t> Quantia(std::string t) {
  Aparar(t);
  if (t.rfind("R$", 0) == 0) t.erase(0, 2);
  Aparar(t);
  if (t.empty()) return 0;
  int sinal = 1;
  // A trailing mark sets the sign outright; "( )" gives 0, so the result is 0 whatever the digits
  // are.
  for (const auto& [marca, s] : {std::pair<const char*, int>{"(-)", -1}, {"(+)", 1}, {"( )", 0}})
    if (t.size() >= 3 && t.compare(t.size() - 3, 3, marca) == 0) {
      sinal = s;
      t.resize(t.size() - 3);
      Aparar(t);
      break;
    }
  // Parentheses flip the sign the mark set: "(5,00) (-)" reads as +5000000.
  if (t.size() > 2 && t.front() == '(' && t.back() == ')') {
    sinal = -sinal;
    t = t.substr(1, t.size() - 2);
  }
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    if (t.front() == '-') sinal = -sinal;
    t.erase(t.begin());
    Aparar(t);
    // CashBasisSummary's financial lines print a negative amount as a minus
    // before its parenthesised absolute value: "-(135,74)" is -135,74.
    if (sinal < 0 && t.size() > 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
  }
  int64_t inteiro = 0, fracao = 0;
  // casas stays -1 until the comma, then counts fraction digits; a seventh one makes the text no
  // amount.
  int casas = -1;
  bool digito = false;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      digito = true;
      if (casas < 0) {
        inteiro = inteiro * 10 + (c - '0');
      } else if (casas < 6) {
        fracao = fracao * 10 + (c - '0');
        ++casas;
      } else {
        return std::nullopt;
      }
    } else if (c == '.' && casas < 0) {
      // Dots before the comma are skipped whatever their spacing, so "12.34" reads as 1234.
      continue;
    } else if (c == ',' && casas < 0) {
      casas = 0;
    } else {
      return std::nullopt;
    }
  }
  if (!digito) return std::nullopt;
  // Pads the fraction to six places: "2,5" gives fracao 5, then 500000, so the result is 2500000.
  for (int i = std::max(casas, 0); i < 6; ++i) fracao *= 10;
  return sinal * (inteiro * 1000000 + fracao);
}

std::string TextoQuantia(int64_t milionesimos) {
  const bool negativo = milionesimos < 0;
  const uint64_t v = negativo ? uint64_t(-milionesimos) : uint64_t(milionesimos);
  const std::string digitos = std::to_string(v / 1000000);
  std::string inteiro;
  for (size_t i = 0; i < digitos.size(); ++i) {
    // Puts a dot before each digit that begins a group of three counted from the right: "1234567"
    // becomes "1.234.567".
    if (i > 0 && (digitos.size() - i) % 3 == 0) inteiro += '.';
    inteiro += digitos[i];
  }
  // Adding 1000000 keeps the fraction's leading zeros: 50000 prints as "1050000", becomes
  // "050000", and is trimmed to "05".
  std::string fracao = std::to_string(v % 1000000 + 1000000).substr(1);
  while (fracao.size() > 2 && fracao.back() == '0') fracao.pop_back();
  return (negativo ? "-" : "") + inteiro + "," + fracao;
}

}  // namespace rrtest
