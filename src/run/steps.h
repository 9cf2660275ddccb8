#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "blocker.h"
#include "html/document.h"
#include "run/stop.h"
#include "support/file_io.h"

namespace dc {

// The steps of one command-mode run that the userscript and the check tool's dry run share, so
// that the dry run shows exactly what the userscript would do. None of them ends the process:
// where the run cannot go on they give its Stop, and the caller ends the run with it.

// The page dump named by QUTE_HTML, opened, or the stop when it cannot be opened.
struct OpenedPageDump {
  InputFile file;
  std::optional<Stop> stop;
};
OpenedPageDump open_page_dump(const std::string& path);

// The whole page dump parsed, or the stop when it is not a regular file, cannot be read or is
// not UTF-8. The document takes the bytes over: a large file's mapping (map_file), else a copy
// read into memory that is not zero-filled first.
struct ParsedPageDump {
  std::optional<html::Document> document;
  std::optional<Stop> stop;
};
ParsedPageDump parse_page_dump(InputFile& file);

// The stop when the page dump, mapped rather than read, changed while the run used it: cut
// short (its lost pages read as zeros) or written. Asked once the commands are chosen and
// before any is sent, since what was chosen from such a page is not to be trusted.
std::optional<Stop> page_dump_changed(const InputFile& file);

// The run's choice: builds the blockers, lets the first whose page it is answer, and stops,
// before anything is sent, when a line of the chosen commands would not reach the browser whole
// (`blocker` and `explanation` then stay filled, as the commands were chosen). `steps` is
// nullopt when no blocker took the page or the run stops.
Selection plan_commands(const std::string& data_dir, std::string_view url,
                        const html::Document& html, bool explain = false);

}  // namespace dc
