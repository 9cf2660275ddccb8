#pragma once

#include <string>
#include <string_view>

namespace dc::xml {

// Bytes from a file or a path as they appear between double quotes in a one-line diagnostic:
// a backslash, a double quote and a single quote get a backslash before them; NUL, tab, line
// feed and carriage return become \0 \t \n \r; other control characters (C0, DEL and the C1
// range), the invisible format characters that can make a name display as another (general
// category Cf, such as the bidirectional controls U+202A-U+202E and U+2066-U+2069, the zero
// width characters and U+FEFF) with U+2028 and U+2029, and every byte that is not part of valid
// UTF-8 become \xHH, byte by byte. Everything else, valid non-ASCII characters included, is
// kept, so the result is valid UTF-8 on one line and shows every name as what it is.
std::string printable(std::string_view bytes);

// Bytes as a report shows a line that is itself code, such as a command the userscript would
// write: as they are, quotes and backslashes included, but for what printable writes as \xHH
// (control and format characters, U+2028 and U+2029, bytes that are not UTF-8; tab, line feed,
// carriage return and NUL too), so that no byte of a rule file can move the cursor, recolour
// the screen or reorder what the reader sees.
std::string without_controls(std::string_view bytes);

// printable(bytes) between double quotes, as diagnostics name a file, an attribute or a line.
std::string quoted(std::string_view bytes);

}  // namespace dc::xml
