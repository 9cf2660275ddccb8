/*
 * Parses selector text, and hands the text and the parser's error to fatal before an absent result
 * could be moved out.
 */
#include "blockers/fixed_selector.h"

#include <string>

#include "run/fatal.h"

namespace dc::blockers {

html::Selector parse_fixed_selector(std::string_view text) {
  html::SelectorParseResult parsed = html::parse_selector(text);
  if (!parsed.selector) {
    fatal("Internal error: the selector \"" + std::string(text) +
          "\" does not parse: " + parsed.error);
  }
  return std::move(*parsed.selector);
}

}  // namespace dc::blockers
