#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "run/stop.h"
#include "xml/reader.h"

namespace dc {

using AttributeMap = std::map<std::string, std::string, std::less<>>;

// A command element turned into its command, or why it is unusable.
struct CommandResult {
  std::optional<QuteCommand> command;
  // When there is no command: "unknown element <foo>", "<click> needs the attribute
  // \"element\"", "severity \"Warning\" is not one of error, info, warning".
  std::string error;
  // The attribute the error is about, empty when it is about the element.
  std::string attribute;
};

CommandResult try_make_command(std::string_view name, const AttributeMap& attributes);

// The command of one command element, or nullopt when the element is not usable. Only the tests
// use it; the reader and the check tool take try_make_command, which says why.
std::optional<QuteCommand> make_command(std::string_view name, const AttributeMap& attributes);

// The value of a wait element's `time`: an optional '+' and one or more ASCII digits that fit
// in 64 bits. Anything else is not a number, and the wait element gives the default pause.
std::optional<uint64_t> parse_milliseconds(std::string_view text);

// The most bytes a rule file may hold: far more than the commands for one site ever take. A
// rule file is read to its end before anything is sent, so without a bound a file that never
// ends (a link to /proc/self/pagemap) or a sparse file of gigabytes would hold up the run.
inline constexpr size_t kMaxRuleFileBytes = size_t{8} << 20;

struct RuleFileError {
  enum class Kind {
    kOpen,           // the file cannot be opened; `os_error` says why
    kTooLarge,       // it holds more than kMaxRuleFileBytes
    kRead,           // reading failed part-way
    kMarkup,         // malformed markup, or an end tag that closes nothing or the wrong element
    kAttribute,      // malformed attribute syntax in a command element
    kElementName,    // the name of a command element is not valid UTF-8
    kAttributeText,  // an attribute name or value of a command element is not valid UTF-8
    kCommand,        // not a usable command element (unknown name, missing attribute, severity)
  };
  Kind kind = Kind::kMarkup;
  // Where in the file; line and column are 0 for kOpen and kTooLarge, which are about no place in
  // it.
  xml::Position position;
  // One line of valid UTF-8 without path or position, e.g. "unknown element <foo>".
  std::string message;
  int os_error = 0;  // the errno value for kOpen
};

// Everything a rule file says, or the first thing wrong with it. Never stops the run: the
// rule-file blocker turns an error into its stop (rule_file_stop), the check tool into a
// "PATH:LINE:COLUMN: message" line.
struct RuleFileResult {
  std::vector<QuteCommand> commands;  // the complete list when `error` is empty, else partial
  std::optional<RuleFileError> error;
  bool ok() const { return !error.has_value(); }
};

// Reads the rule file at `path` once, as a stream, mapping every command element in file order.
RuleFileResult read_rule_file(const std::string& path);

// The run's stop for the rule file at `path` that has `error`. Most errors give "Could not parse
// file " and the path in double quotes, escaped by xml::printable so the message stays one line,
// with the error's place; a file that cannot be opened, one that is too large and attribute text
// that is not valid UTF-8 have messages of their own that already say what is wrong, and no
// place.
Stop rule_file_stop(std::string_view path, const RuleFileError& error);

}  // namespace dc
