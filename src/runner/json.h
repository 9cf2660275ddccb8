#pragma once

#include <string>
#include <string_view>

namespace dc::runner {

// `text` as a JSON string, quotes included. Every control character, the quote, the backslash,
// U+2028 and U+2029 are escaped, so the result is also a valid JavaScript string literal and
// holds no line break; invalid UTF-8 is passed through as it is (the page reads the task with
// JSON.parse, which replaces it).
std::string json_string(std::string_view text);

}  // namespace dc::runner
