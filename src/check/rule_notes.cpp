/*
 * Walks a rule file tag by tag and collects remarks on elements that do less than their writing
 * suggests, along with the position of each element that yields a command. Empty elements go
 * through try_make_command, so the notes follow the real mapping. The report pairs the positions
 * with the parsed commands by index, so both must keep file order.
 */
#include "check/rule_notes.h"

#include <array>
#include <string_view>

#include "commands.h"
#include "rules/rule_file.h"
#include "xml/input.h"
#include "xml/printable.h"

namespace dc::check {
namespace {

using xml::quoted;

// The names of the command elements of the rule format.
constexpr std::array<std::string_view, 5> kCommandNames = {"click", "remove", "js", "wait",
                                                           "debug"};

// Whether the command depends on `attribute` at all: found by asking the mapping itself what it
// makes of the element without it and with another value, so that nothing here restates which
// attributes an element reads.
bool changes_command(std::string_view name, const AttributeMap& attributes,
                     const xml::Attribute& attribute, const std::optional<QuteCommand>& command) {
  // Erasing shows whether the attribute's presence matters; the altered value catches one that
  // merely spells out a default. A probe that yields no command also differs from `command`, so a
  // required attribute counts as used.
  AttributeMap without = attributes;
  without.erase(attribute.name);
  if (try_make_command(name, without).command != command) return true;
  AttributeMap other = attributes;
  other[attribute.name] = attribute.value + "x";
  return try_make_command(name, other).command != command;
}

void note_empty_element(const xml::Token& token, RuleFileNotes& found) {
  std::vector<RuleNote>& notes = found.notes;
  AttributeMap attributes;
  for (const xml::Attribute& attribute : token.attributes) {
    attributes.emplace(attribute.name, attribute.value);
  }
  // An element that maps to no command gets neither a position nor notes, which keeps the
  // positions in step with the commands.
  std::optional<QuteCommand> command = try_make_command(token.name, attributes).command;
  if (!command) return;
  found.commands.push_back(token.position);
  for (const xml::Attribute& attribute : token.attributes) {
    // Tested before the general probe: with time="soon", dropping it or trying "soonx" could give
    // the same default pause, and the attribute would be reported as ignored.
    if (token.name == "wait" && attribute.name == "time" && !parse_milliseconds(attribute.value)) {
      notes.push_back({attribute.value_position,
                       "time " + quoted(attribute.value) +
                           " is not a whole number of milliseconds, so the pause is the default " +
                           std::to_string(kDefaultPauseMs) + " ms"});
    } else if (!changes_command(token.name, attributes, attribute, command)) {
      notes.push_back(
          {attribute.position,
           "<" + xml::printable(token.name) + "> ignores the attribute " + quoted(attribute.name)});
    }
  }
}

}  // namespace

RuleFileNotes find_rule_notes(const std::string& path) {
  RuleFileNotes notes;
  xml::FileInput::OpenResult opened = xml::FileInput::open(path);
  if (opened.error != 0) return notes;
  xml::Reader reader(opened.input, xml::ReaderOptions{.report_text = false});
  for (;;) {
    xml::ReadResult next = reader.next();
    // A read error ends the walk like the end of the file, keeping what was found so far.
    if (!next.ok() || next.token.kind == xml::TokenKind::kEndOfFile) return notes;
    const xml::Token& token = next.token;
    // No position is recorded here, since this form gives no command.
    if (token.kind == xml::TokenKind::kStartTag) {
      for (std::string_view name : kCommandNames) {
        if (token.name != name) continue;
        std::string element = "<" + std::string(name);
        notes.notes.push_back({token.position, element +
                                                   "> has an end tag, so it gives no command; " +
                                                   "write it as " + element + " .../>"});
      }
    } else if (token.kind == xml::TokenKind::kEmptyElementTag) {
      note_empty_element(token, notes);
    }
  }
}

}  // namespace dc::check
