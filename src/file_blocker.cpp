/*
 * Picks the rule file for a page by its host and answers with that file's commands. list gathers
 * the rule files once, find_matching_file parses the URL and walks them in the listed order, and
 * decide reads the chosen file. The file is read anew for each decision, while the list of paths
 * stays as it was when the blocker was built.
 */
#include "file_blocker.h"

#include <utility>

#include "rules/rule_directory.h"
#include "rules/rule_file.h"
#include "support/os_error.h"
#include "support/paths.h"
#include "support/utf8.h"
#include "url/host.h"
#include "xml/printable.h"

namespace dc {

using xml::quoted;

FileBlocker::Listed FileBlocker::list(const std::string& data_dir) {
  RuleDirectoryListing listing = list_rule_directory(rule_directory(data_dir));
  switch (listing.status) {
    case RuleDirectoryListing::Status::kListed:
      break;
    case RuleDirectoryListing::Status::kNotADirectory:
      return {std::nullopt, Stop{"Cannot find the directory containing the blockers", {}}};
    case RuleDirectoryListing::Status::kCannotList:
      return {std::nullopt, Stop{"Failed to read folder containing the blockers: " +
                                     std::string(os_error(listing.os_error)),
                                 {}}};
    case RuleDirectoryListing::Status::kCannotReadEntry:
      return {std::nullopt, Stop{"Failed to read an entry of the folder containing the blockers: " +
                                     std::string(os_error(listing.os_error)),
                                 {}}};
  }
  std::vector<std::string> files;
  for (RuleDirectoryListing::Entry& entry : listing.entries) {
    // Entries of any other kind are left out without a stop. The path can be moved because the
    // listing ends with this function.
    if (entry.classification.kind == EntryKind::kRuleFile) files.push_back(std::move(entry.path));
  }
  return {FileBlocker(std::move(files)), std::nullopt};
}

FileBlocker::Match FileBlocker::find_matching_file(std::string_view url) const {
  url::HostResult parsed = url::parse_host(url);
  if (parsed.status == url::HostResult::Status::kFailure) {
    return {std::nullopt, Stop{"Could not parse the url: " + parsed.error, {}}};
  }
  if (parsed.status == url::HostResult::Status::kNoHost) {
    return {std::nullopt, Stop{"Could not parse the url", {}}};
  }
  for (const std::string& path : files_) {
    std::string_view stem = rule_file_stem(file_name(path)).value_or("");
    if (!is_valid_utf8(stem)) {
      return {std::nullopt,
              Stop{"The name of the rule file " + quoted(path) + " is not valid UTF-8", {}}};
    }
    if (parsed.host.ends_with(stem)) return {path, std::nullopt};
  }
  return {};
}

Answer FileBlocker::decide(std::string_view url, const html::Document&) const {
  Match match = find_matching_file(url);
  if (match.stop) return {std::nullopt, std::move(match.stop), {}};
  // An empty answer has neither commands nor a stop, which leaves the page unclaimed. Once a file
  // has matched, its path goes into the answer even when reading it fails.
  if (!match.path) return {};
  RuleFileResult read = read_rule_file(*match.path);
  if (!read.ok()) return {std::nullopt, rule_file_stop(*match.path, *read.error), *match.path};
  return {std::move(read.commands), std::nullopt, *match.path};
}

}  // namespace dc
