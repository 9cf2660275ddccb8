#pragma once

#include <string>
#include <string_view>

namespace dc::testing {

// `text` as a POSIX extended regular expression that matches exactly it, for EXPECT_EXIT.
inline std::string exactly(std::string_view text) {
  std::string out = "^";
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out + "$";
}

}  // namespace dc::testing
