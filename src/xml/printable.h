#pragma once

#include <string>
#include <string_view>

namespace dc::xml {

// Bytes from a file or a path as they appear between double quotes in a one-line diagnostic:
// a backslash, a double quote and a single quote get a backslash before them; NUL, tab, line
// feed and carriage return become \0 \t \n \r; other control characters (C0, DEL and the C1
// range) and every byte that is not part of valid UTF-8 become \xHH. Everything else, valid
// non-ASCII characters included, is kept, so the result is valid UTF-8 on one line.
std::string printable(std::string_view bytes);

// printable(bytes) between double quotes, as diagnostics name a file, an attribute or a line.
std::string quoted(std::string_view bytes);

}  // namespace dc::xml
