#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "blocker.h"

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
  // both match a host; a longer stem has no precedence. Only the tests ask for the list.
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

}  // namespace dc
