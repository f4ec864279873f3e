// Lookup keys for names compared without regard to ASCII case (parameter,
// object, module and action names are one-byte names).
#pragma once

#include <string>
#include <string_view>

namespace engine::detail {

inline std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return key;
}

}  // namespace engine::detail
