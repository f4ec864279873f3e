/*
 * Computes Brazilian check digits and slip codes. A weighted modulo-11 digit completes CPF and
 * CNPJ numbers, Mod10 checks each digitable-line field and BarcodeCheckDigit checks the barcode.
 * MakeSlip joins these with the due-date factor and the amount.
 */
#include "brazil.h"

#include <fmt/format.h>

#include "civil.h"

namespace demo::br {

namespace {

// Check digit of the CPF/CNPJ kind: weighted sum modulo 11; a remainder
// below 2 gives 0.
int Mod11Doc(const std::string& digits, const int* weights) {
  int sum = 0;
  for (size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * weights[i];
  int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

}  // namespace

std::string Cpf(int64_t base9) {
  // Only the last nine digits count, zero-padded, so 123 becomes 000000123.
  std::string d = fmt::format("{:09d}", base9 % 1000000000);
  static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  d += char('0' + Mod11Doc(d, w1));
  // The second digit is weighed over ten digits with the first check digit included, hence the
  // longer table.
  d += char('0' + Mod11Doc(d, w2));
  return d;
}

std::string Cnpj(int64_t root8) {
  std::string d = fmt::format("{:08d}0001", root8 % 100000000);
  static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  d += char('0' + Mod11Doc(d, w1));
  d += char('0' + Mod11Doc(d, w2));
  return d;
}

int Mod10(const std::string& digits) {
  int sum = 0, weight = 2;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    int p = (*it - '0') * weight;
    // A product above 9 counts as its digit sum: 8×2=16 adds 7, the same as 16−9.
    sum += p > 9 ? p - 9 : p;
    weight = weight == 2 ? 1 : 2;
  }
  int r = sum % 10;
  return r == 0 ? 0 : 10 - r;
}

int BarcodeCheckDigit(const std::string& digits43) {
  int sum = 0, weight = 2;
  for (auto it = digits43.rbegin(); it != digits43.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  int dv = 11 - sum % 11;
  return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}

int DueFactor(int day) {
  int days = day - civil::Day(1997, 10, 7);
  // 9999 days gives 9999, and 10000 days gives 9000 % 9000 + 1000 = 1000.
  return days < 1000 ? days : (days - 1000) % 9000 + 1000;
}

Slip MakeSlip(int bank, int dueDay, int64_t cents, const std::string& freeField25) {
  const std::string head = fmt::format("{:03d}9", bank);
  const std::string tail = fmt::format("{:04d}{:010d}", DueFactor(dueDay), cents);
  // Computed over the 43 digits without it, then inserted fifth, after bank and currency.
  const std::string dv = std::to_string(BarcodeCheckDigit(head + tail + freeField25));
  Slip s;
  s.barcode = head + dv + tail + freeField25;
  std::string f1 = head + freeField25.substr(0, 5);
  std::string f2 = freeField25.substr(5, 10);
  std::string f3 = freeField25.substr(15, 10);
  // Field 1 is bank, currency and five free digits plus its check digit, ten in all, printed 5.5.
  // Fields 2 and 3 have eleven digits each, printed 5.6.
  f1 += char('0' + Mod10(f1));
  f2 += char('0' + Mod10(f2));
  f3 += char('0' + Mod10(f3));
  s.digitableLine = f1.substr(0, 5) + "." + f1.substr(5) + " " + f2.substr(0, 5) + "." + f2.substr(5) + " " +
                    f3.substr(0, 5) + "." + f3.substr(5) + " " + dv + " " + tail;
  return s;
}

}  // namespace demo::br
