// Brazilian document numbers and bank-slip codes for the demo data.
#pragma once

#include <cstdint>
#include <string>

namespace demo::br {

// CPF from its first nine digits (000000000..999999999): the eleven digits
// with both check digits.
std::string Cpf(int64_t base9);
// CNPJ of a head office from its eight root digits: root, "0001" and the two
// check digits (fourteen digits).
std::string Cnpj(int64_t root8);

// Modulo-10 check digit of a digitable-line field (weights 2,1 from the right).
int Mod10(const std::string& digits);
// Modulo-11 check digit of a 43-digit barcode (weights 2..9 from the right;
// 0, 10 and 11 give 1).
int BarcodeCheckDigit(const std::string& digits43);

// Due-date factor of a slip: days since 07/10/1997, restarting at 1000 after
// 9999 (so 22/02/2025 is 1000 again). `day` counts like TDateTime.
int DueFactor(int day);

struct Slip {
  std::string barcode;        // 44 digits
  std::string digitableLine;  // "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D FFFFVVVVVVVVVV"
};

// Barcode and digitable line of a slip: bank (3 digits), currency 9, the
// due-date factor, the amount in cents (at most 10 digits) and the bank's free
// field (25 digits).
Slip MakeSlip(int bank, int dueDay, int64_t cents, const std::string& freeField25);

}  // namespace demo::br
