#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "commands.h"

namespace dc::fuzz {

// What the browser must end up with for a message: the text with each line break (CRLF, CR or
// LF) turned into one blank and U+200B put between the two characters of every ";;".
std::string expected_message(std::string_view message);

// Checks the line of one command against what it stands for: a single line of valid UTF-8 (for
// a payload that is valid UTF-8), which the browser reads back (browser_line.h) as the intended
// command with exactly the intended payload. nullopt when it does; otherwise what went wrong,
// with the payload and the line.
std::optional<std::string> command_fault(const QuteCommand& command);

// command_fault for fuzz targets: a fault aborts with its description.
void check_command(const QuteCommand& command);

}  // namespace dc::fuzz
