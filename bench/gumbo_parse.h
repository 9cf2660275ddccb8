#pragma once

#include <cstddef>
#include <string_view>

namespace dc::bench {

// Parses `text` with gumbo (Debian's libgumbo), the parser the userscript used before its own,
// and returns the number of elements outside template contents. Only parse_only's comparison
// uses it (built where gumbo is installed); gumbo does not know <dialog>, <search> or the
// current <select>, and is quadratic in nesting.
size_t parse_with_gumbo(std::string_view text);

}  // namespace dc::bench
