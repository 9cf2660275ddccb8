#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dc {

// What a directory entry is to the rule directory. FileBlocker keeps the kRuleFile entries; the
// check tool reports the others with their reason.
enum class EntryKind {
  kRuleFile,
  kNoExtension,     // no dot, or only a leading one (".xml")
  kOtherExtension,  // "notes.txt", "blocklist.txt"
  kExtensionCase,   // "b.c.XML"
  kDirectory,
  kDanglingLink,
  kNotRegularFile,  // FIFO, socket, device
  kCannotExamine,   // stat failed for another reason, such as a symbolic link loop
};

struct EntryClassification {
  EntryKind kind = EntryKind::kRuleFile;
  // Empty for a rule file, otherwise why the entry is not one: "no extension", "extension must
  // be lower-case xml", "a directory", "dangling symbolic link", "not a regular file", ...
  std::string reason;
};

// Classifies the entry at `path` (the rule directory joined with the entry's name). The name is
// looked at first, so entries with another extension cost no system call; then the file itself,
// symbolic links followed.
EntryClassification classify_rule_entry(const std::string& path);

// The rule directory as listed once, in the order the operating system yields its entries
// (which decides between rule files that match the same host), with what each entry is.
struct RuleDirectoryListing {
  enum class Status {
    kListed,
    kNotADirectory,    // missing, not a directory, or cannot be examined
    kCannotList,       // opening the listing failed; `os_error` says why
    kCannotReadEntry,  // reading an entry failed part-way; `entries` holds those before it
  };
  struct Entry {
    std::string path;  // the rule directory joined with the entry's name
    EntryClassification classification;
  };
  Status status = Status::kListed;
  int os_error = 0;
  std::vector<Entry> entries;
};

// Lists `directory` without stopping the run: the constructor of FileBlocker turns a failure
// into its stop, the check tool into a report.
RuleDirectoryListing list_rule_directory(const std::string& directory);

// The stem of a rule file name: the part before the last dot, when the part after it is
// exactly "xml" and the dot is not the name's first character. nullopt otherwise.
std::optional<std::string_view> rule_file_stem(std::string_view file_name);

}  // namespace dc
