/*
 * Turns a directory into a list of its entries, each with a verdict on whether it is a usable rule
 * file. list_rule_directory walks the directory once and hands each joined path to
 * classify_rule_entry, which tests the name before it asks the system about the file. Failures
 * come back as a status or an entry kind, so a caller has to look at the status before it relies
 * on the entries.
 */
#include "rules/rule_directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "html/ascii.h"
#include "support/os_error.h"
#include "support/paths.h"

namespace dc {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

std::optional<std::string_view> rule_file_stem(std::string_view file_name) {
  // The last dot decides: "a.b.xml" gives the stem "a.b", while ".xml" has its dot at 0 and gives
  // nothing.
  size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  if (file_name.substr(dot + 1) != "xml") return std::nullopt;
  return file_name.substr(0, dot);
}

EntryClassification classify_rule_entry(const std::string& path) {
  std::string_view name = file_name(path);
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {EntryKind::kNoExtension, "no extension"};
  std::string_view extension = name.substr(dot + 1);
  if (extension != "xml") {
    if (html::ascii_iequal(extension, "xml")) {
      return {EntryKind::kExtensionCase, "extension must be lower-case xml"};
    }
    return {EntryKind::kOtherExtension, "extension is not xml"};
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // Saved at once, because the lstat below can overwrite errno. stat follows links, so a link
    // whose target is gone gives ENOENT although the link itself is there.
    int error = errno;
    struct stat link {};
    if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      return {EntryKind::kDanglingLink, "dangling symbolic link"};
    }
    return {EntryKind::kCannotExamine, "cannot be examined: " + std::string(os_error(error))};
  }
  if (S_ISREG(st.st_mode)) return {EntryKind::kRuleFile, ""};
  if (S_ISDIR(st.st_mode)) return {EntryKind::kDirectory, "a directory"};
  return {EntryKind::kNotRegularFile, "not a regular file"};
}

RuleDirectoryListing list_rule_directory(const std::string& directory) {
  RuleDirectoryListing listing;
  if (!is_directory(directory)) {
    listing.status = RuleDirectoryListing::Status::kNotADirectory;
    return listing;
  }
  std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
  if (!dir) {
    listing.status = RuleDirectoryListing::Status::kCannotList;
    listing.os_error = errno;
    return listing;
  }
  for (;;) {
    // readdir gives null both at the end and on failure, and leaves errno alone at the end.
    // Without this reset, a value left over from classifying the previous entry would look like a
    // read failure.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) {
      if (errno != 0) {
        listing.status = RuleDirectoryListing::Status::kCannotReadEntry;
        listing.os_error = errno;
      }
      return listing;
    }
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = join_path(directory, name);
    EntryClassification classification = classify_rule_entry(path);
    listing.entries.push_back({std::move(path), std::move(classification)});
  }
}

}  // namespace dc
