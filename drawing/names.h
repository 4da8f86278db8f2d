// Looking up the catalogues' items by name.
#pragma once

#include <algorithm>
#include <string_view>

namespace zevlon {

// Equal names, ignoring the case of ASCII letters: "MYS" finds "mys".
inline bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace zevlon
