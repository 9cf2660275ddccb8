#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run/stop.h"

namespace dc::runner {

// The file the browser reads the runner from: under the data directory (made absolute, since the
// browser takes a relative path as one under its own data folder), in a directory of the
// program's own, named by the script's hash so that runs of different versions, at the same
// time or one after the other, never read each other's runner.
std::string script_path(std::string_view data_dir);

// Makes sure script_path(data_dir) holds exactly the runner: leaves a file that already does,
// otherwise writes a temporary file beside it and renames it into place, so that a browser
// reading it at the same moment sees the old file or the new one, never half of one. Links
// are not followed: a link planted as the directory is refused, and one planted as the file
// is replaced. Once it has written the file, it removes the runner files of other versions
// there (a bounded number, never through a link, never failing over one). The stop, with the
// reason, when the file cannot be written.
std::optional<Stop> deliver(std::string_view data_dir);

}  // namespace dc::runner
