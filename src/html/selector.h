#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/document.h"

namespace dc::html {

struct SelectorList;

// A parsed CSS selector or comma-separated selector list.
class Selector {
 public:
  Selector(Selector&&) noexcept;
  Selector& operator=(Selector&&) noexcept;
  ~Selector();

  bool matches(const Element& element) const;

  // Compact form for tests and diagnostics.
  std::string dump() const;

  const SelectorList& list() const { return *list_; }

 private:
  friend struct SelectorParser;
  explicit Selector(std::unique_ptr<SelectorList> list);
  std::unique_ptr<SelectorList> list_;
};

struct SelectorParseResult {
  std::optional<Selector> selector;
  std::string error;  // set when selector is empty: what is wrong and at which offset
};

SelectorParseResult parse_selector(std::string_view text);

// Calls `visit` for each element that matches `selector`, in document order, until `visit`
// returns false.
void for_each_match(const Document& document, const Selector& selector,
                    const std::function<bool(const Element&)>& visit);

std::optional<Element> select_first(const Document& document, const Selector& selector);
std::vector<Element> select_all(const Document& document, const Selector& selector);

}  // namespace dc::html
