#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "blocker.h"

namespace dc {

// Heterogeneous lookup, so that names from the page are looked up without a copy.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using NameSet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

struct BlockedNames {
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
};

BlocklistLine classify_blocklist_line(std::string_view line);

// Splits `text` at "\n", drops one "\r" before each, and collects the entries.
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
