#pragma once

#include <string>
#include <string_view>

#include "blocker.h"
#include "file_io.h"
#include "html/document.h"

namespace dc {

// The steps of one command-mode run that the userscript and the check tool's dry run share, so
// that the dry run shows exactly what the userscript would do.

// Opens the page dump named by QUTE_HTML; stops the run when it cannot be opened.
InputFile open_page_dump(const std::string& path);

// Reads the whole page dump; stops the run when it cannot be read or is not UTF-8.
std::string read_page_dump(InputFile& file);
// Reads the whole page dump as read_page_dump does and parses it; the document takes the bytes
// over, which are read into memory that is not zero-filled first.
html::Document parse_page_dump(InputFile& file);

// Builds the blockers and lets the first that recognises the page give its commands; stops the
// run where a blocker does. `steps` is nullopt when no blocker recognised the page.
Selection choose_commands(const std::string& data_dir, std::string_view url,
                          const html::Document& html, bool explain = false);

// Stops the run, before anything is sent, when a line of the chosen commands would not reach
// the browser whole.
void check_commands_fit(const Selection& selection);

// choose_commands, then check_commands_fit.
Selection plan_commands(const std::string& data_dir, std::string_view url,
                        const html::Document& html);

}  // namespace dc
