#include "file_blocker.h"

#include <utility>

#include "fatal.h"
#include "paths.h"
#include "rule_directory.h"
#include "rule_file.h"
#include "url/host.h"
#include "utf8.h"
#include "xml/printable.h"

namespace dc {

using xml::quoted;

FileBlocker::FileBlocker(const std::string& data_dir) {
  RuleDirectoryListing listing = list_rule_directory(rule_directory(data_dir));
  switch (listing.status) {
    case RuleDirectoryListing::Status::Listed:
      break;
    case RuleDirectoryListing::Status::NotADirectory:
      fatal("Cannot find the directory containing the blockers");
    case RuleDirectoryListing::Status::CannotList:
      fatal("Failed to read folder containing the blockers: " +
            std::string(os_error(listing.os_error)));
    case RuleDirectoryListing::Status::CannotReadEntry:
      fatal("Failed to read an entry of the folder containing the blockers: " +
            std::string(os_error(listing.os_error)));
  }
  for (RuleDirectoryListing::Entry& entry : listing.entries) {
    if (entry.classification.kind == EntryKind::RuleFile) files_.push_back(std::move(entry.path));
  }
}

std::optional<std::string> FileBlocker::find_matching_file(std::string_view url) const {
  url::HostResult parsed = url::parse_host(url);
  if (parsed.status == url::HostResult::Status::Failure) {
    fatal("Could not parse the url: " + parsed.error);
  }
  if (parsed.status == url::HostResult::Status::NoHost) fatal("Could not parse the url");
  for (const std::string& path : files_) {
    std::string_view stem = rule_file_stem(file_name(path)).value_or("");
    if (!is_valid_utf8(stem)) {
      fatal("The name of the rule file " + quoted(path) + " is not valid UTF-8");
    }
    if (parsed.host.ends_with(stem)) return path;
  }
  return std::nullopt;
}

bool FileBlocker::matches(std::string_view url, const html::Document&) const {
  return find_matching_file(url).has_value();
}

std::vector<QuteCommand> FileBlocker::block(std::string_view url, const html::Document&) const {
  std::optional<std::string> path = find_matching_file(url);
  if (!path) return {};
  return load_rule_file(*path);
}

}  // namespace dc
