#pragma once

// Small helpers of the tree builder for reading tokens: the HTML Standard's white space,
// ASCII case-insensitive comparison, and a start tag's attributes.

#include <cstddef>
#include <optional>
#include <string_view>

#include "html/ascii.h"
#include "html/tokenizer.h"

namespace dc::html::token_text {

constexpr bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

inline size_t leading_space(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && is_space(text[i])) ++i;
  return i;
}

inline bool all_space(std::string_view text) { return leading_space(text) == text.size(); }

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

inline bool istarts_with(std::string_view text, std::string_view lower_prefix) {
  return text.size() >= lower_prefix.size() &&
         ascii_iequal(text.substr(0, lower_prefix.size()), lower_prefix);
}

inline std::optional<std::string_view> token_attribute(const Token& token, std::string_view name) {
  for (const dom::Attribute& a : token.attributes) {
    if (a.name() == name) return a.value();
  }
  return std::nullopt;
}

// The leading white space of a character run is handled by `handle`; the rest, if any, is
// left in the token for the caller's "anything else" step. Returns true when nothing is left.
template <typename Handle>
bool split_space(Token& token, Handle handle) {
  size_t n = leading_space(token.data);
  if (n > 0) handle(token.data.substr(0, n));
  token.data.remove_prefix(n);
  return token.data.empty();
}

}  // namespace dc::html::token_text
