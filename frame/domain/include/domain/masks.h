// Display masks of federal tax numbers and phone numbers. Both take the text
// as stored and never raise: a text the mask does not fit comes back as given.
#pragma once

#include <string_view>

#include <rtl/rtl.h>

namespace domain {

// Federal tax number with its punctuation.
//   tipo 0 (individual): 11 digits -> "000.000.000-00"
//   tipo 1 (company):    14 digits -> "00.000.000/0000-00"
// The digits are counted after dropping blanks and the punctuation marks
// ". - /", so a number stored already masked is masked the same way again.
// Any other character, another digit count or another tipo returns numero
// unchanged (not trimmed); an empty text gives "".
rtl::String FormatarInscrFederal(int tipo, std::string_view numero);

// Phone number with the mask of its kind. Kind 1 (the only one the reports
// use): 10 digits -> "(00) 0000-0000", 11 digits -> "(00) 00000-0000",
// counted after dropping blanks and the marks "( ) - .". Any other
// character, another digit count or another kind returns numero unchanged.
rtl::String SetMascaraTelefone(int tipo, std::string_view numero);

}  // namespace domain
