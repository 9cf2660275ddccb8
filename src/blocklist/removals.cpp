#include "blocklist/removals.h"

#include <algorithm>

namespace dc {
namespace {

constexpr std::string_view kSeparator = ", ";

QuteCommand remove_all(std::string selectors) {
  return command::JsEval{js::RemoveAny{std::move(selectors)}};
}

}  // namespace

std::vector<QuteCommand> removal_commands(const std::vector<std::string>& selectors) {
  // A selector's share of a line is its escaped text: the escapes of the line are made piece
  // by piece, and the separator needs none.
  const size_t frame = to_text(remove_all("")).size() + 1;  // with the line feed
  const size_t empty = to_text(Js{js::RemoveAny{""}}).size();
  std::vector<QuteCommand> commands;
  std::string list;
  size_t line = frame;
  size_t used = std::min(selectors.size(), kMaxRemovedNames);
  for (size_t k = 0; k < used; ++k) {
    size_t share = to_text(Js{js::RemoveAny{selectors[k]}}).size() - empty;
    if (!list.empty() && line + kSeparator.size() + share > kMaxLineBytes) {
      commands.push_back(remove_all(std::move(list)));
      list.clear();
      line = frame;
    }
    if (!list.empty()) {
      list += kSeparator;
      line += kSeparator.size();
    }
    list += selectors[k];
    line += share;
  }
  if (!list.empty()) commands.push_back(remove_all(std::move(list)));
  return commands;
}

}  // namespace dc
