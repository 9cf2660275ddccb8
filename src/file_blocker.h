#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blocker.h"
#include "xml/reader.h"

namespace dc {

// The user's per-site rule files in the rule directory: a file named after a host suffix
// (example.org.xml) handles every page whose host ends with that suffix, and nothing else is
// asked about such a page.
class FileBlocker : public Blocker {
 public:
  // Lists the rule directory under `data_dir`, in the order the directory yields its entries;
  // stops the run when it is missing or cannot be listed.
  explicit FileBlocker(const std::string& data_dir);

  std::string_view name() const override { return "rule file"; }

  // The rule files, in directory listing order. That order decides between two files that
  // both match a host; a longer stem has no precedence.
  const std::vector<std::string>& files() const { return files_; }

  // The first rule file whose stem is a suffix of the URL's host (byte-wise, case-sensitive;
  // the parsed host of a web URL is lower-case). Stops the run when the URL does not parse or
  // has no host, and when it reaches a file whose stem is not valid UTF-8.
  std::optional<std::string> find_matching_file(std::string_view url) const;

  // The page is claimed whether or not it shows a banner; `html` is not looked at.
  bool matches(std::string_view url, const html::Document& html) const override;
  // The commands of the matching rule file; the run stops if any element of it is unusable,
  // so a rule file takes effect as a whole or not at all.
  std::vector<QuteCommand> block(std::string_view url, const html::Document& html) const override;

 private:
  std::vector<std::string> files_;
};

// What a directory entry is to the rule directory. The constructor keeps the RuleFile entries;
// the check tool reports the others with their reason.
enum class EntryKind {
  RuleFile,
  NoExtension,     // no dot, or only a leading one (".xml")
  OtherExtension,  // "notes.txt", "blocklist.txt"
  ExtensionCase,   // "b.c.XML"
  Directory,
  DanglingLink,
  NotRegularFile,  // FIFO, socket, device
  CannotExamine,   // stat failed for another reason, such as a symbolic link loop
};

struct EntryClassification {
  EntryKind kind = EntryKind::RuleFile;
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
    Listed,
    NotADirectory,    // missing, not a directory, or cannot be examined
    CannotList,       // opening the listing failed; `os_error` says why
    CannotReadEntry,  // reading an entry failed part-way; `entries` holds those before it
  };
  struct Entry {
    std::string path;  // the rule directory joined with the entry's name
    EntryClassification classification;
  };
  Status status = Status::Listed;
  int os_error = 0;
  std::vector<Entry> entries;
};

// Lists `directory` without stopping the run: the constructor of FileBlocker turns a failure
// into its stop, the check tool into a report.
RuleDirectoryListing list_rule_directory(const std::string& directory);

// The stem of a rule file name: the part before the last dot, when the part after it is
// exactly "xml" and the dot is not the name's first character. nullopt otherwise.
std::optional<std::string_view> rule_file_stem(std::string_view file_name);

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

// The command of one command element, or nullopt when the element is not usable.
std::optional<QuteCommand> make_command(std::string_view name, const AttributeMap& attributes);

// The value of a wait element's `time`: an optional '+' and one or more ASCII digits that fit
// in 64 bits. Anything else is not a number, and the wait takes the default pause.
std::optional<uint64_t> parse_milliseconds(std::string_view text);

struct RuleFileError {
  enum class Kind {
    Open,           // the file cannot be opened; `os_error` says why
    Read,           // reading failed part-way
    Markup,         // malformed markup, or an end tag that closes nothing or the wrong element
    Attribute,      // malformed attribute syntax in a command element
    ElementName,    // the name of a command element is not valid UTF-8
    AttributeText,  // an attribute name or value of a command element is not valid UTF-8
    Command,        // not a usable command element (unknown name, missing attribute, severity)
  };
  Kind kind = Kind::Markup;
  // Where in the file; line and column are 0 for Open, which is about no place in it.
  xml::Position position;
  // One line of valid UTF-8 without path or position, e.g. "unknown element <foo>".
  std::string message;
  int os_error = 0;  // the errno value for Open
};

// Everything a rule file says, or the first thing wrong with it. Never stops the run: `block`
// turns an error into the fatal stop, the check tool into a "PATH:LINE:COLUMN: message" line.
struct RuleFileResult {
  std::vector<QuteCommand> commands;  // the complete list when `error` is empty, else partial
  std::optional<RuleFileError> error;
  bool ok() const { return !error.has_value(); }
};

// Reads the rule file at `path` once, as a stream, mapping every command element in file order.
RuleFileResult read_rule_file(const std::string& path);

// read_rule_file, with every error turned into the run's stop the way `block` does it: the file
// message of panic_file for most, diagnostics of their own for a file that cannot be opened and
// for attribute text that is not valid UTF-8.
std::vector<QuteCommand> load_rule_file(const std::string& path);

// Stops the run with the message for a rule file that cannot be used: "Could not parse file "
// and the path in double quotes, escaped by xml::printable so the message stays one line.
[[noreturn]] void panic_file(std::string_view path);

}  // namespace dc
