#pragma once

#include <string>
#include <vector>

#include "xml/reader.h"

namespace dc::check {

// Something in a usable rule file that is not an error but is probably not what its author
// meant, because the userscript silently makes less of it than it seems to say.
struct RuleNote {
  xml::Position position;
  std::string message;  // one line, without the position
};

struct RuleFileNotes {
  std::vector<RuleNote> notes;
  // Where each command element stands, in the order of the commands read_rule_file gives.
  std::vector<xml::Position> commands;
};

// Reads the rule file at `path` with the userscript's reader and command mapping, and notes:
// a command element written with a start and an end tag (it gives no command), a wait whose
// time is not a number (it takes the default pause), and an attribute that changes nothing in
// its command. Stops at the first error, which read_rule_file reports; a file that cannot be
// opened has no notes.
RuleFileNotes find_rule_notes(const std::string& path);

}  // namespace dc::check
