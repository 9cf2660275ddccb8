#pragma once

#include <string>
#include <string_view>

namespace dc {

// `name` written as a CSS identifier that reads back as exactly `name`, as the CSSOM's
// CSS.escape() writes it (https://drafts.csswg.org/cssom/#serialize-an-identifier): NUL becomes
// U+FFFD; a control character, a digit at the start or after a leading "-" becomes a hex escape
// with its terminating space ("123" -> "\31 23"); a lone "-" becomes "\-"; any other ASCII
// character that is not a letter, a digit, "-" or "_" gets a backslash before it ("a:b" ->
// "a\:b"). `name` is valid UTF-8; non-ASCII characters stay as they are.
std::string css_escape(std::string_view name);

}  // namespace dc
