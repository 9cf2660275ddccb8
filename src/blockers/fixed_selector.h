#pragma once

#include <string_view>

#include "html/document.h"
#include "html/selector.h"

namespace dc::blockers {

// Parses one of the program's own fixed selectors; a selector that does not parse is a broken
// invariant and stops the run.
html::Selector parse_fixed_selector(std::string_view text);

}  // namespace dc::blockers
