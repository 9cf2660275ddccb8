#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "blocker.h"
#include "blocklist/name_set.h"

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
    kComment,         // starts with "!"
    kTooShort,        // fewer than two bytes
    kNonAsciiPrefix,  // one of the two leading characters is not ASCII: contributes nothing
    kBadCharacter,    // a character after the third that is not a letter, digit, "_" or "-"
    kId,
    kClass,
    kNotAnEntry,  // two characters only, or a third character other than "#" and "."
  };
  Kind kind;
  std::string_view name;  // for Id and Class: the name after the marker, possibly empty
  size_t bad_offset = 0;  // for kBadCharacter: the byte offset of the first character at fault
};

BlocklistLine classify_blocklist_line(std::string_view line);

// Calls `test(line)` for each line of `text` until it returns true, and says whether it did:
// split at "\n", one "\r" dropped before each; a last line without a line feed counts, an
// empty text has no lines.
template <typename Test>
bool any_blocklist_line(std::string_view text, Test test) {
  // Pointers and memchr rather than find and substr: a list of thousands of short lines is
  // split on every run that reaches the blocklist, and the checks of bounds cost as much.
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    const char* feed = static_cast<const char*>(std::memchr(at, '\n', end - at));
    const char* line_end = feed != nullptr ? feed : end;
    std::string_view line(at, static_cast<size_t>(line_end - at));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (test(line)) return true;
    at = line_end + 1;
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

// The selectors of the commands for a blocked id or class. Written as an identifier as is, a
// name such as "123" or "-1" would be no selector at all to the page, which would then remove
// nothing, so the name is escaped as CSS.escape() does. The empty id has no identifier form and
// is selected by the attribute, with the "i" flag, since Chromium's querySelector looks a plain
// [id=''] up among the page's ids, where an empty one never is.
std::string id_selector(std::string_view name);
std::string class_selector(std::string_view name);

// Collects the entries of `text`; the sets view `text`, which must outlive them.
BlockedNames parse_blocklist(std::string_view text);

// The most bytes blocklist.txt may hold: a million entries fit, and no published list of generic
// cosmetic filters comes near it. Without a bound a file that never ends (a link to
// /proc/self/pagemap) or a sparse file of gigabytes would be read for as long as it lasts.
inline constexpr size_t kMaxBlocklistBytes = size_t{16} << 20;

// blocklist.txt as read, or why it cannot be used.
struct BlocklistFile {
  enum class Status {
    kRead,
    kUnreadable,  // missing, not a regular file (links followed), or a read failed
    kTooLarge,    // more than kMaxBlocklistBytes
    kNotUtf8,     // `text` holds what was read
  };
  Status status = Status::kRead;
  int os_error = 0;  // the errno value for kUnreadable, when a system call failed
  std::string text;
};

// Reads the blocklist at `path`, never more than kMaxBlocklistBytes and 64 KiB.
BlocklistFile read_blocklist(const std::string& path);

// Removes the elements whose id or class is listed in blocklist.txt; asked last.
class BlocklistBlocker : public SimpleBlocker {
 public:
  // The blocklist of the rule directory under `data_dir`. The rule directory is not looked at:
  // get_blockers has already stopped the run when it is missing.
  explicit BlocklistBlocker(const std::string& data_dir);

  std::string_view name() const override { return "blocklist"; }
  const std::string& file() const { return file_; }

  // Reads the file afresh. Anything but BlocklistFile::Status::kRead gives empty sets: the
  // blocklist is a helper of last resort, and the check tool reports why it is not used.
  BlockedNames get_blocked() const;

  // The file is read once: its lines are looked up in the page's index as they are read, and
  // only when one is on the page are the same bytes parsed for the commands.
  std::optional<std::vector<QuteCommand>> find(std::string_view url,
                                               const html::Document& html) const override;

 private:
  std::string file_;
};

}  // namespace dc
