#pragma once

#include <memory>
#include <string_view>

#include "html/tree.h"

namespace dc::html {

// The page parsed by gumbo (Debian's libgumbo), the parser the userscript used before its
// own. Kept outside the userscript, as a comparison for the benchmark and the parser's tests;
// it does not know <dialog>, <search> or the current <select>, and is quadratic in nesting.
std::unique_ptr<Tree> parse_with_gumbo(std::string_view text);

}  // namespace dc::html
