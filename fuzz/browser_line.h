#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A model of how qutebrowser (2.5, the version the userscript is written against) reads what a
// userscript writes to its FIFO, so that fuzz targets and tests can check that a line means to
// the browser exactly what the program meant. Each step follows the browser's own code, named
// on the declaration; anything the browser would reject or read differently is an error here.
namespace dc::fuzz {

// The FIFO is read as text in the locale's encoding (UTF-8) with universal newlines, so a CR,
// an LF and a CRLF each end a line; bytes that do not decode drop the rest of the read.
// (qutebrowser/commands/userscripts.py, _QtFIFOReader.read_line)
struct FifoLines {
  std::vector<std::string> lines;  // without their line ends
  std::string error;               // set when the bytes are not valid UTF-8
};
FifoLines split_fifo_lines(std::string_view bytes);

// One command as the browser runs it.
struct BrowserCommand {
  std::string name;                  // "jseval", "message-info", ...
  std::vector<std::string> options;  // options argparse recognised, as written ("-q")
  std::string argument;              // the positional argument after variable expansion
};

struct BrowserReading {
  std::optional<BrowserCommand> command;
  std::string error;  // set when command is empty: why the browser would not run the line
};

// The marker a browser variable such as {url} expands to here, so that an expansion shows up as
// a difference from the intended payload.
std::string expanded_variable(std::string_view name);

// Reads one FIFO line (without its line end) the way CommandRunner.run does: strip, ";;"
// splitting (qutebrowser/commands/parser.py), argument splitting (qutebrowser/misc/split.py),
// argparse's classification of options, and variable replacement (runners.replace_variables).
// Only the commands the userscript writes are known: jseval and the three message commands.
BrowserReading read_browser_line(std::string_view line);

// Python's str.rstrip(): the browser strips every white space character (in Python's sense,
// which includes U+001C..U+001F and U+0085) from the end of a command line.
std::string python_rstrip(std::string_view text);
std::string python_lstrip(std::string_view text);

// The value of a JavaScript string literal whose body (the text between its quotes) is `body`,
// delimited by `quote`; nullopt when the body is not one complete literal body (an unescaped
// quote or line terminator, a dangling backslash, a malformed escape, a lone surrogate).
std::optional<std::string> parse_js_string_body(std::string_view body, char quote = '"');

}  // namespace dc::fuzz
