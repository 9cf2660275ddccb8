#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dc {

// The QUTE_* variables qutebrowser starts a userscript with, as this program reads them.
struct RunVariables {
  std::optional<std::string> mode;      // QUTE_MODE: "command" from :spawn, "hints" from a hint
  std::optional<std::string> fifo;      // QUTE_FIFO
  std::optional<std::string> data_dir;  // QUTE_DATA_DIR
  std::optional<std::string> url;       // QUTE_URL: in hint mode only when the element has one
  std::optional<std::string> html;      // QUTE_HTML: the page dump
};

// Whether a variable's value counts as given. A value that is not valid UTF-8 counts as missing,
// the empty text as given: the values end up in messages and in commands sent as UTF-8 text.
bool is_usable_value(std::string_view value);

// Reads the variables from the environment, each unset or unusable one as nullopt.
RunVariables read_run_variables();

// What a run started with the variables does.
enum class Start {
  kNotFromBrowser,  // prints where to put the program, and nothing else
  kHintMode,        // writes the hint-mode warning
  kCommand,         // recognises the page and writes its commands
};

// QUTE_MODE "hints" needs the FIFO, the data directory and the page dump, but no URL:
// qutebrowser sets QUTE_URL in hint mode only for an element that links somewhere, and the
// user must still learn that the script does not work from a hint. Every other mode needs all
// five variables; any mode but "command" then gets the hint-mode warning too.
Start start_of(const RunVariables& variables);

}  // namespace dc
