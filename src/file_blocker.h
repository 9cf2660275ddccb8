#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blocker.h"
#include "run/stop.h"

namespace dc {

// The user's per-site rule files in the rule directory: a file named after a host suffix
// (example.org.xml) handles every page whose host ends with that suffix, and nothing else is
// asked about such a page.
class FileBlocker : public Blocker {
 public:
  // The blocker, or the stop for a rule directory that is missing or cannot be listed.
  struct Listed;
  // Lists the rule directory under `data_dir`, in the order the directory yields its entries.
  static Listed list(const std::string& data_dir);

  // The rule files, in directory listing order. That order decides between two files that
  // both match a host; a longer stem has no precedence.
  explicit FileBlocker(std::vector<std::string> files) : files_(std::move(files)) {}

  std::string_view name() const override { return "rule file"; }

  // Only the tests ask for the list.
  const std::vector<std::string>& files() const { return files_; }

  // The first rule file whose stem is a suffix of the URL's host (byte-wise, case-sensitive;
  // the parsed host of a web URL is lower-case), or nullopt, or the stop when the URL does not
  // parse or has no host, or when the search reaches a file whose stem is not valid UTF-8.
  struct Match {
    std::optional<std::string> path;
    std::optional<Stop> stop;
  };
  Match find_matching_file(std::string_view url) const;

  // The page is claimed whether or not it shows a banner; `html` is not looked at. The
  // commands are those of the matching rule file, or the stop if any element of it is
  // unusable, so a rule file takes effect as a whole or not at all. `source` is the file's path.
  Answer decide(std::string_view url, const html::Document& html) const override;

 private:
  std::vector<std::string> files_;
};

struct FileBlocker::Listed {
  std::optional<FileBlocker> blocker;
  std::optional<Stop> stop;
};

}  // namespace dc
