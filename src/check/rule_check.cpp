#include "check/rule_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <variant>

#include "blocklist_blocker.h"
#include "check/rule_notes.h"
#include "commands.h"
#include "rules/rule_directory.h"
#include "rules/rule_file.h"
#include "support/os_error.h"
#include "support/paths.h"
#include "support/utf8.h"
#include "xml/printable.h"

namespace dc::check {
namespace {

using xml::quoted;

// Longer blocklist lines are cut in the report; the line number finds the rest.
constexpr size_t kLineShown = 60;

std::string plural(size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// A blocklist line for the report: quoted, cut at a character boundary when long.
std::string shown_line(std::string_view line) {
  if (line.size() <= kLineShown) return quoted(line);
  size_t cut = kLineShown;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return quoted(line.substr(0, cut)) + "...";
}

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

constexpr std::string_view kMarkerMessage =
    "the third character must be \"#\" (an id) or \".\" (a class)";

std::string ignored_reason(std::string_view line, BlocklistLine::Kind kind) {
  using Kind = BlocklistLine::Kind;
  std::string reason;
  switch (kind) {
    case Kind::kTooShort:
      reason = "too short to be an entry";
      break;
    case Kind::kNonAsciiPrefix:
      reason = "the two leading characters must be ASCII";
      break;
    case Kind::kBadCharacter:
      reason = line[2] == '#' || line[2] == '.'
                   ? "a name may hold only ASCII letters, digits, \"_\" and \"-\""
                   : kMarkerMessage;
      break;
    case Kind::kNotAnEntry:
      reason = line.size() == 2 ? "nothing follows the two leading characters" : kMarkerMessage;
      break;
    case Kind::kComment:
    case Kind::kId:
    case Kind::kClass:
      break;
  }
  // "example.com##.banner": a filter that names its site.
  size_t filter = line.find("##");
  if (filter != std::string_view::npos && filter > 0 &&
      line.substr(0, filter).find('#') == std::string_view::npos) {
    reason += "; a site name before \"##\" is not supported";
  }
  return reason;
}

// Why a directory entry is passed over, when its name suggests it was meant as a rule file;
// nothing for the entries that plainly are something else (blocklist.txt, notes.txt, README).
std::optional<std::string> passed_over(std::string_view name, const EntryClassification& entry) {
  switch (entry.kind) {
    case EntryKind::kRuleFile:
    case EntryKind::kOtherExtension:
      return std::nullopt;
    case EntryKind::kNoExtension:
      if (name != ".xml") return std::nullopt;
      return std::string("the name has no stem before \".xml\"");
    case EntryKind::kExtensionCase:
    case EntryKind::kDirectory:
    case EntryKind::kDanglingLink:
    case EntryKind::kNotRegularFile:
    case EntryKind::kCannotExamine:
      return entry.reason;
  }
  return std::nullopt;
}

// Characters that never occur in the serialised host of any URL: the URL Standard's forbidden
// host code points that a file name can hold.
constexpr std::string_view kNeverInHost = " \t\n\r#?@<>\\^|";

// Why no page matches a rule file with this stem, or at least no http or https page.
std::optional<std::string> host_note(std::string_view stem) {
  if (size_t at = stem.find_first_of(kNeverInHost); at != std::string_view::npos) {
    return "note: the name holds " + quoted(stem.substr(at, 1)) +
           ", which no host holds, so no page matches it";
  }
  bool upper = false;
  bool non_ascii = false;
  for (char c : stem) {
    upper = upper || (c >= 'A' && c <= 'Z');
    non_ascii = non_ascii || static_cast<unsigned char>(c) >= 0x80;
  }
  if (upper) {
    return "note: the name has capital letters, but the host of a web page is lower-case, so no "
           "http or https page matches it";
  }
  if (non_ascii) {
    return "note: the name has non-ASCII characters, but the host of a web page is ASCII "
           "(international names in their xn-- form), so no http or https page matches it";
  }
  return std::nullopt;
}

struct RuleFileLine {
  std::string path;
  std::string_view stem;
};

// Reports one rule file; returns whether it is usable.
bool report_rule_file(const RuleFileLine& file, std::ostream& out) {
  std::string shown = xml::printable(file.path);
  bool usable = true;
  if (!is_valid_utf8(file.stem)) {
    out << shown
        << ": the file name is not valid UTF-8: the userscript stops on every page that no "
           "earlier rule file takes\n";
    usable = false;
  }
  RuleFileResult result = read_rule_file(file.path);
  if (result.ok()) {
    RuleFileNotes notes = find_rule_notes(file.path);
    // The driver stops before sending anything when one line is too long for the browser.
    if (std::optional<std::string> oversized = find_oversized_line(result.commands)) {
      out << shown;
      for (size_t i = 0; i < result.commands.size() && i < notes.commands.size(); ++i) {
        if (find_oversized_line({result.commands[i]})) {
          out << ":" << notes.commands[i].line << ":" << notes.commands[i].column;
          break;
        }
      }
      out << ": the run would stop: " << *oversized << "\n";
      usable = false;
    }
    if (usable) {
      out << shown << ": usable, " << plural(result.commands.size(), "command", "commands") << "\n";
    }
    for (const RuleNote& note : notes.notes) {
      out << shown << ":" << note.position.line << ":" << note.position.column
          << ": note: " << note.message << "\n";
    }
    return usable;
  }
  const RuleFileError& error = *result.error;
  out << shown;
  if (error.kind != RuleFileError::Kind::kOpen && error.kind != RuleFileError::Kind::kTooLarge) {
    out << ":" << error.position.line << ":" << error.position.column;
  }
  out << ": " << error.message << "\n";
  return false;
}

void report_overlap(const std::vector<RuleFileLine>& files, size_t index, const Overlap& overlap,
                    std::ostream& out) {
  std::string shown = xml::printable(files[index].path);
  if (overlap.shadowed_by) {
    out << shown << ": shadowed by " << xml::printable(files[*overlap.shadowed_by].path)
        << ": every host it matches is taken by that file first\n";
  }
  for (size_t earlier : overlap.partly_taken_by) {
    out << shown << ": note: hosts ending in " << quoted(files[earlier].stem) << " are taken by "
        << xml::printable(files[earlier].path) << " first\n";
  }
}

// The number of the first line that is not valid UTF-8, its lines split as the blocklist's are.
size_t first_invalid_line(std::string_view text) {
  size_t number = 0;
  size_t found = 0;
  for_each_blocklist_line(text, [&](std::string_view line) {
    ++number;
    if (found == 0 && !is_valid_utf8(line)) found = number;
  });
  return found != 0 ? found : number + 1;
}

// Why a blocklist that exists cannot be read as a regular file; `os_error` is what the read gave.
std::string unreadable_reason(const std::string& path, int os_error_value) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    int error = errno;
    struct stat link {};
    if (error == ENOENT && ::lstat(path.c_str(), &link) == 0) return "dangling symbolic link";
    return std::string(os_error(error));
  }
  if (S_ISDIR(st.st_mode)) return "a directory";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (os_error_value != 0) return std::string(os_error(os_error_value));
  return "cannot be read";
}

// Reports blocklist.txt; returns whether the userscript can use it (an absent one is fine).
bool report_blocklist(const std::string& path, std::ostream& out) {
  std::string shown = xml::printable(path);
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
    out << shown << ": absent, so the blocklist removes nothing\n";
    return true;
  }
  BlocklistFile file = read_blocklist(path);
  switch (file.status) {
    case BlocklistFile::Status::kRead:
      break;
    case BlocklistFile::Status::kUnreadable:
      out << shown << ": " << unreadable_reason(path, file.os_error)
          << ": the userscript cannot read it, so the blocklist removes nothing\n";
      return false;
    case BlocklistFile::Status::kTooLarge:
      out << shown << ": holds more than " << (kMaxBlocklistBytes >> 20)
          << " MiB, the most a blocklist may hold: the userscript ignores it, so the blocklist "
             "removes nothing\n";
      return false;
    case BlocklistFile::Status::kNotUtf8:
      out << shown << ":" << first_invalid_line(file.text)
          << ": not valid UTF-8: the userscript ignores the whole blocklist\n";
      return false;
  }
  const std::string& text = file.text;
  BlocklistReview review = review_blocklist(text);
  out << shown << ": " << plural(review.ids, "id", "ids") << " and "
      << plural(review.classes, "class", "classes") << "\n";
  // Notes and ignored lines in file order; ignored lines only up to kIgnoredLinesShown.
  size_t shown_count = std::min(review.ignored.size(), kIgnoredLinesShown);
  size_t next_note = 0;
  for (size_t i = 0; i <= shown_count; ++i) {
    size_t before = i < shown_count ? review.ignored[i].line_number : SIZE_MAX;
    for (; next_note < review.notes.size() && review.notes[next_note].line_number < before;
         ++next_note) {
      const BlocklistFinding& note = review.notes[next_note];
      out << shown << ":" << note.line_number << ": note: " << shown_line(note.line) << " "
          << note.message << "\n";
    }
    if (i == shown_count) break;
    const BlocklistFinding& line = review.ignored[i];
    out << shown << ":" << line.line_number << ": ignored: " << shown_line(line.line) << ": "
        << line.message << "\n";
  }
  if (review.ignored.size() > shown_count) {
    out << shown << ": ... and "
        << plural(review.ignored.size() - shown_count, "more ignored line", "more ignored lines")
        << "\n";
  }
  return true;
}

}  // namespace

std::vector<Overlap> find_overlaps(const std::vector<std::string_view>& stems) {
  // A stem ends another exactly when, both read backwards, it begins the other. Sorted that
  // way, the stems that end a stem come before it, and each begins all that lie between it and
  // that stem; so a walk in that order keeps on a stack exactly the stems that end the current
  // one. The stack never holds two stems of the same length (stems of one directory differ), so
  // it is at most a name long, and the walk is linear in the total length of the stems.
  struct Reversed {
    std::string text;
    size_t index;
  };
  std::vector<Reversed> sorted;
  sorted.reserve(stems.size());
  for (size_t i = 0; i < stems.size(); ++i) {
    sorted.push_back({std::string(stems[i].rbegin(), stems[i].rend()), i});
  }
  std::sort(sorted.begin(), sorted.end(), [](const Reversed& a, const Reversed& b) {
    return a.text != b.text ? a.text < b.text : a.index < b.index;
  });

  std::vector<Overlap> overlaps(stems.size());
  struct OnStack {
    const Reversed* stem;
    size_t first;  // the lowest listing index on the stack up to and with this stem
  };
  std::vector<OnStack> stack;
  for (const Reversed& current : sorted) {
    while (!stack.empty() && !current.text.starts_with(stack.back().stem->text)) stack.pop_back();
    Overlap& overlap = overlaps[current.index];
    if (!stack.empty() && stack.back().first < current.index) {
      overlap.shadowed_by = stack.back().first;
    }
    // The current stem is longer than every stem on the stack: it takes some hosts from those
    // that come after it in the listing.
    for (const OnStack& shorter : stack) {
      if (shorter.stem->index > current.index) {
        overlaps[shorter.stem->index].partly_taken_by.push_back(current.index);
      }
    }
    size_t first = stack.empty() ? current.index : std::min(stack.back().first, current.index);
    stack.push_back({&current, first});
  }
  for (Overlap& overlap : overlaps) {
    if (overlap.shadowed_by) {
      overlap.partly_taken_by.clear();
    } else {
      std::sort(overlap.partly_taken_by.begin(), overlap.partly_taken_by.end());
    }
  }
  return overlaps;
}

BlocklistReview review_blocklist(std::string_view text) {
  BlocklistReview review;
  BlockedNames names = parse_blocklist(text);
  review.ids = names.blocked_ids.size();
  review.classes = names.blocked_classes.size();
  size_t number = 0;
  for_each_blocklist_line(text, [&](std::string_view line) {
    ++number;
    BlocklistLine entry = classify_blocklist_line(line);
    switch (entry.kind) {
      case BlocklistLine::Kind::kComment:
        break;
      case BlocklistLine::Kind::kId:
        if (entry.name.empty()) {
          review.notes.push_back(
              {number, std::string(line),
               "blocks the empty id: it removes every element whose id attribute is empty"});
        }
        break;
      case BlocklistLine::Kind::kClass:
        if (entry.name.empty()) {
          review.notes.push_back(
              {number, std::string(line), "blocks the empty class, which no element has"});
        }
        break;
      default:
        if (!is_blank(line)) {
          review.ignored.push_back({number, std::string(line), ignored_reason(line, entry.kind)});
        }
        break;
    }
  });
  return review;
}

int check_data_dir(const std::string& data_dir, std::ostream& out) {
  std::string directory = rule_directory(data_dir);
  std::string shown = xml::printable(directory);
  out << "Rule directory " << shown << "\n";
  // Listed the way the userscript lists it, so that the order of the rule files is the one
  // that decides between them.
  RuleDirectoryListing listing = list_rule_directory(directory);
  switch (listing.status) {
    case RuleDirectoryListing::Status::kNotADirectory:
      out << shown
          << ": not a directory: the userscript stops on every page with \"Cannot find the "
             "directory containing the blockers\"\n";
      return kFoundProblems;
    case RuleDirectoryListing::Status::kCannotList:
      out << shown << ": cannot be listed: " << os_error(listing.os_error)
          << ": the userscript stops on every page\n";
      return kFoundProblems;
    case RuleDirectoryListing::Status::kCannotReadEntry:
    case RuleDirectoryListing::Status::kListed:
      break;
  }
  bool all_usable = true;
  std::vector<RuleFileLine> files;
  // Every entry worth a line, in listing order: a rule file by its index in `files`, or the
  // line saying why an entry is passed over.
  std::vector<std::variant<size_t, std::string>> entries;
  for (RuleDirectoryListing::Entry& entry : listing.entries) {
    if (entry.classification.kind == EntryKind::kRuleFile) {
      entries.emplace_back(files.size());
      files.push_back({std::move(entry.path), {}});
    } else if (std::optional<std::string> why =
                   passed_over(file_name(entry.path), entry.classification)) {
      entries.emplace_back(xml::printable(entry.path) + ": passed over: " + *why + "\n");
    }
  }
  if (listing.status == RuleDirectoryListing::Status::kCannotReadEntry) {
    out << shown << ": an entry cannot be read: " << os_error(listing.os_error)
        << ": the userscript stops on every page\n";
    all_usable = false;
  }
  // Stems point into the paths, which stay put from here on.
  std::vector<std::string_view> stems;
  for (RuleFileLine& file : files) {
    file.stem = rule_file_stem(file_name(file.path)).value_or("");
    stems.push_back(file.stem);
  }
  std::vector<Overlap> overlaps = find_overlaps(stems);
  size_t unusable = 0;
  for (const auto& entry : entries) {
    if (const std::string* line = std::get_if<std::string>(&entry)) {
      out << *line;
      continue;
    }
    size_t i = std::get<size_t>(entry);
    if (!report_rule_file(files[i], out)) ++unusable;
    report_overlap(files, i, overlaps[i], out);
    if (!is_valid_utf8(files[i].stem)) continue;
    if (std::optional<std::string> note = host_note(files[i].stem)) {
      out << xml::printable(files[i].path) << ": " << *note << "\n";
    }
  }

  BlocklistBlocker blocklist(data_dir);
  if (!report_blocklist(blocklist.file(), out)) all_usable = false;

  out << plural(files.size(), "rule file", "rule files") << ": " << files.size() - unusable
      << " usable, " << unusable << " unusable\n";
  return all_usable && unusable == 0 ? kAllUsable : kFoundProblems;
}

}  // namespace dc::check
