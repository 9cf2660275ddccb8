#pragma once

#include <string_view>

namespace dc {

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF. ASCII runs are checked eight bytes at a time, since page dumps are mostly ASCII.
bool is_valid_utf8(std::string_view text);

}  // namespace dc
