#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "blocker.h"
#include "name_set.h"

namespace dc {

// The names a blocklist gives. The sets view the text they were read from, which `text` keeps
// when the blocklist was read from its file.
struct BlockedNames {
  std::unique_ptr<const std::string> text;
  NameSet blocked_ids;
  NameSet blocked_classes;
};

// How one line of blocklist.txt reads: the shape of a generic cosmetic filter line, two
// leading characters (usually "##"), then "#id" or ".class".
struct BlocklistLine {
  enum class Kind {
    Comment,         // starts with "!"
    TooShort,        // fewer than two bytes
    NonAsciiPrefix,  // one of the two leading characters is not ASCII: contributes nothing
    BadCharacter,    // a character after the third that is not a letter, digit, "_" or "-"
    Id,
    Class,
    NotAnEntry,  // two characters only, or a third character other than "#" and "."
  };
  Kind kind;
  std::string_view name;  // for Id and Class: the name after the marker, possibly empty
  size_t bad_offset = 0;  // for BadCharacter: the byte offset of the first character at fault
};

BlocklistLine classify_blocklist_line(std::string_view line);

// Calls `test(line)` for each line of `text` until it returns true, and says whether it did:
// split at "\n", one "\r" dropped before each; a last line without a line feed counts, an
// empty text has no lines.
template <typename Test>
bool any_blocklist_line(std::string_view text, Test test) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (test(line)) return true;
    start = end + 1;
  }
  return false;
}

// Calls `visit(line)` for each line of `text`, split as any_blocklist_line splits it.
template <typename Visit>
void for_each_blocklist_line(std::string_view text, Visit visit) {
  any_blocklist_line(text, [&](std::string_view line) {
    visit(line);
    return false;
  });
}

// Collects the entries of `text`; the sets view `text`, which must outlive them.
BlockedNames parse_blocklist(std::string_view text);

// Removes the elements whose id or class is listed in blocklist.txt; asked last.
class BlocklistBlocker : public Blocker {
 public:
  // Stops the run when the rule directory under `data_dir` is not a directory.
  explicit BlocklistBlocker(const std::string& data_dir);

  std::string_view name() const override { return "blocklist"; }
  const std::string& file() const { return file_; }

  // Reads the file afresh. Missing, unreadable, not a regular file or not UTF-8: empty sets.
  BlockedNames get_blocked() const;

  bool matches(std::string_view url, const html::Document& html) const override;
  std::vector<QuteCommand> block(std::string_view url, const html::Document& html) const override;

 private:
  std::string file_;
};

}  // namespace dc
