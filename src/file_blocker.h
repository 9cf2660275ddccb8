#pragma once

#include <map>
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
  // Lists the rule directory under `data_dir`; stops the run when it is missing or cannot be
  // listed.
  explicit FileBlocker(const std::string& data_dir);

  // The rule files, in directory listing order.
  const std::vector<std::string>& files() const { return files_; }

  // The first rule file whose stem is a suffix of the URL's host. Stops the run when the URL
  // does not parse or has no host.
  std::optional<std::string> find_matching_file(std::string_view url) const;

  bool matches(std::string_view url, const html::Document& html) const override;
  std::vector<QuteCommand> block(std::string_view url, const html::Document& html) const override;

 private:
  std::vector<std::string> files_;
};

using AttributeMap = std::map<std::string, std::string, std::less<>>;

// The command of one command element, or nullopt when the element is not usable.
std::optional<QuteCommand> make_command(std::string_view name, const AttributeMap& attributes);

// Stops the run with the message for a rule file that cannot be used.
[[noreturn]] void panic_file(std::string_view path);

}  // namespace dc
