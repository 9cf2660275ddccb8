#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dc {

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF. ASCII runs are checked many bytes at a time (64 while they last), since page
// dumps are mostly ASCII.
bool is_valid_utf8(std::string_view text);

// Writes code point `cp` (at most U+10FFFF) as UTF-8 into `out`, which has room for 4 bytes;
// returns the number of bytes. Surrogates are encoded like any other code point.
size_t encode_utf8(uint32_t cp, char* out);

// Appends code point `cp` as UTF-8 to `out`.
void append_utf8(uint32_t cp, std::string& out);

}  // namespace dc
