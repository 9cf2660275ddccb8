#pragma once

#include <string_view>

namespace dc {

// The exit status of every run that stops because it cannot go on.
inline constexpr int kFatalStatus = 101;

// Ends the run: writes `message` and a line feed to standard error and exits with kFatalStatus.
// Lines already sent to the browser stay sent. Only the drivers call it (and library code for
// a broken invariant of the program's own); everything else gives a Stop value instead.
[[noreturn]] void fatal(std::string_view message);

}  // namespace dc
