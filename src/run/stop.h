#pragma once

#include <optional>
#include <string>

namespace dc {

// Why a run cannot go on, as a value: the library finds it, and only the driver ends the process
// with it (the userscript through fatal, the check tool's dry run by reporting it).
struct Stop {
  // The userscript's own diagnostic, written to standard error before it exits with status 101.
  std::string message;
  // For an unusable rule file whose message names only the file: where in it, as
  // "PATH:LINE:COLUMN: detail" (the path escaped by xml::printable), for the check tool.
  std::optional<std::string> place;
};

}  // namespace dc
