#pragma once

#include <string_view>

namespace dc {

// The exit status of every run that stops because it cannot go on.
inline constexpr int kFatalStatus = 101;

// Ends the run: writes `message` and a line feed to standard error and exits with kFatalStatus.
// Lines already sent to the browser stay sent. This is the only place the process stops early.
[[noreturn]] void fatal(std::string_view message);

// Replaces how a fatal stop ends the process (the check tool reports instead of exiting with
// 101). The handler must not return; if it does, the process exits with kFatalStatus anyway.
using FatalHandler = void (*)(std::string_view message);
void set_fatal_handler(FatalHandler handler);

// The operating system's description of errno value `error`, for diagnostics.
std::string_view os_error(int error);

}  // namespace dc
