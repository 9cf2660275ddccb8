#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "html/document.h"

namespace dc::heuristic {

// The ids of a document and how often each occurs, gathered in one walk when first needed.
class IdIndex {
 public:
  explicit IdIndex(const html::Document& document) : document_(document) {}

  // The first element with this id, nullopt when none has it.
  std::optional<html::Element> find(std::string_view id) const;
  // Whether exactly one element has this id.
  bool is_unique(std::string_view id) const;

 private:
  struct Entry {
    uint32_t first;
    uint32_t count;
  };
  const std::unordered_map<std::string_view, Entry>& ids() const;

  const html::Document& document_;
  mutable std::optional<std::unordered_map<std::string_view, Entry>> ids_;
};

// Whether `id` can be written as #id without escapes: ASCII letters, digits, "-" and "_", not
// starting with a digit or with "-" and a digit, and not "-" alone.
bool is_plain_identifier(std::string_view id);

// A selector that matches `target` and nothing else in `document`: #id where the element has
// a unique plain id, else `tag:nth-child(n)` steps joined by " > " from the nearest ancestor
// with one, or from body or html. Checked with the selector engine before it is returned;
// nullopt when no such selector fits in `max_bytes` (a page nested thousands deep).
std::optional<std::string> unique_selector(const html::Document& document,
                                           const html::Element& target, const IdIndex& ids,
                                           size_t max_bytes = 1024);

}  // namespace dc::heuristic
