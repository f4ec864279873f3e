// Lookup keys for names compared without regard to ASCII case (object,
// module, action and variable names are one-byte names). Parameter names are
// compared exactly and never go through here.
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
