#include "file_blocker.h"

// Placeholder until the rule-file reader lands.
namespace dc {

FileBlocker::FileBlocker(const std::string&) {}

std::optional<std::string> FileBlocker::find_matching_file(std::string_view) const {
  return std::nullopt;
}

bool FileBlocker::matches(std::string_view, const html::Document&) const { return false; }

std::vector<QuteCommand> FileBlocker::block(std::string_view, const html::Document&) const {
  return {};
}

}  // namespace dc
