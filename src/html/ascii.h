#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dc::html {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// ASCII case-insensitive equality, as HTML compares tag and attribute names.
constexpr bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

// ASCII white space as HTML splits class lists at it.
constexpr bool is_html_space(char c) {
  // One test of a bit per character: tab, line feed, form feed, carriage return, space.
  constexpr uint64_t kSpaces = (uint64_t{1} << '\t') | (uint64_t{1} << '\n') |
                               (uint64_t{1} << '\f') | (uint64_t{1} << '\r') | (uint64_t{1} << ' ');
  auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' && ((kSpaces >> byte) & 1) != 0;
}

// Calls `visit(word)` for each word of `text` split at ASCII white space, as a class list is
// split, until it returns true; says whether it did. Repeated words are visited again.
template <typename Visit>
bool any_html_word(std::string_view text, Visit visit) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_html_space(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !is_html_space(text[i])) ++i;
    if (i > start && visit(text.substr(start, i - start))) return true;
  }
  return false;
}

}  // namespace dc::html
