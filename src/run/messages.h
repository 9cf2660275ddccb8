#pragma once

#include <string_view>

namespace dc {

// What the userscript prints when it was not started by qutebrowser.
inline constexpr std::string_view kNotRunMessage =
    "This script was not run from qutebrowser. Please put the compiled binary into "
    "~/.local/share/qutebrowser/userscripts/\n";

// The line sent when no blocker recognised the page.
inline constexpr std::string_view kCannotBlockWarning =
    "message-warning \"This website cannot be blocked yet. Please create a issue or pull "
    "request.\"\n";

// The line sent when started from hint mode: without a line feed, as the browser has always
// received it.
inline constexpr std::string_view kHintModeWarning =
    "message-warning \"You cannot spawn this script when hinting\"";

}  // namespace dc
