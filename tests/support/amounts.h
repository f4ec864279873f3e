// Printed amounts read back as numbers, for tests that add up what a report
// printed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rrtest {

// A printed amount in millionths: "1.234,56", "R$ -1.234,56", "(1.234,56)", "-(1.234,56)",
// "+450,01", "1.234,56 (-)", "44.751,90(-)", "2,828815"; a mark " ( )" is
// sign 0. Empty text reads as 0. nullopt when the text is no amount.
std::optional<int64_t> Quantia(std::string texto);

// Millionths as Brazilian text: "-1.234,5", "0,00" keeps two decimals at
// least, more when the value has them.
std::string TextoQuantia(int64_t milionesimos);

}  // namespace rrtest
