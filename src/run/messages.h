#pragma once

#include <string_view>

namespace dc {

// What the userscript prints when it was not started by qutebrowser.
inline constexpr std::string_view kNotRunMessage =
    "This script was not run from qutebrowser. Please put the compiled binary into "
    "~/.local/share/qutebrowser/userscripts/\n";

// What the user is told when nothing recognised the page: sent as this warning line, or given by
// the page runner as its outcome when its live guess found nothing either.
inline constexpr std::string_view kCannotBlockText =
    "This website cannot be blocked yet. Please create a issue or pull request.";
inline constexpr std::string_view kCannotBlockWarning =
    "message-warning \"This website cannot be blocked yet. Please create a issue or pull "
    "request.\"\n";

// The line sent when started from hint mode: without a line feed, as the browser has always
// received it.
inline constexpr std::string_view kHintModeWarning =
    "message-warning \"You cannot spawn this script when hinting\"";

}  // namespace dc
