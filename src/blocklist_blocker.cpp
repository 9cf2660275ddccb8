#include "blocklist_blocker.h"

#include "blockers/presence.h"
#include "fatal.h"
#include "file_io.h"
#include "paths.h"
#include "utf8.h"

namespace dc {
namespace {

constexpr std::string_view kSelectorIds = "[id]";
constexpr std::string_view kSelectorClasses = "[class]";

constexpr bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

constexpr bool is_ascii_whitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// Calls `visit` with each class of a class attribute value; a repeated class is visited again.
template <typename Visit>
bool any_class(std::string_view value, Visit visit) {
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && is_ascii_whitespace(value[i])) ++i;
    size_t start = i;
    while (i < value.size() && !is_ascii_whitespace(value[i])) ++i;
    if (i > start && visit(value.substr(start, i - start))) return true;
  }
  return false;
}

}  // namespace

BlocklistLine classify_blocklist_line(std::string_view line) {
  using Kind = BlocklistLine::Kind;
  if (!line.empty() && line[0] == '!') return {Kind::Comment, {}};
  if (line.size() < 2) return {Kind::TooShort, {}};
  // Positions are characters; with a multi-byte character in front they would not be bytes.
  if (static_cast<unsigned char>(line[0]) >= 0x80 || static_cast<unsigned char>(line[1]) >= 0x80) {
    return {Kind::NonAsciiPrefix, {}};
  }
  for (size_t i = 3; i < line.size(); ++i) {
    if (!is_name_character(line[i])) return {Kind::BadCharacter, {}};
  }
  if (line.size() >= 3 && line[2] == '#') return {Kind::Id, line.substr(3)};
  if (line.size() >= 3 && line[2] == '.') return {Kind::Class, line.substr(3)};
  return {Kind::NotAnEntry, {}};
}

BlockedNames parse_blocklist(std::string_view text) {
  BlockedNames names;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    BlocklistLine entry = classify_blocklist_line(line);
    if (entry.kind == BlocklistLine::Kind::Id) names.blocked_ids.emplace(entry.name);
    if (entry.kind == BlocklistLine::Kind::Class) names.blocked_classes.emplace(entry.name);
    start = end + 1;
  }
  return names;
}

BlocklistBlocker::BlocklistBlocker(const std::string& data_dir) {
  std::string directory = rule_directory(data_dir);
  if (!is_directory(directory)) fatal("Cannot find the directory containing the blockers");
  file_ = join_path(directory, "blocklist.txt");
}

BlockedNames BlocklistBlocker::get_blocked() const {
  std::string text;
  if (!read_regular_file(file_, text) || !is_valid_utf8(text)) return {};
  return parse_blocklist(text);
}

bool BlocklistBlocker::matches(std::string_view, const html::Document& html) const {
  BlockedNames blocked = get_blocked();
  if (blocked.blocked_ids.empty() && blocked.blocked_classes.empty()) return false;
  html::Selector selector_ids = blockers::parse_fixed_selector(kSelectorIds);
  html::Selector selector_classes = blockers::parse_fixed_selector(kSelectorClasses);
  bool found = false;
  if (!blocked.blocked_ids.empty()) {
    html::for_each_match(html, selector_ids, [&](const html::Element& element) {
      found = blocked.blocked_ids.contains(*element.id());
      return !found;
    });
  }
  if (found || blocked.blocked_classes.empty()) return found;
  html::for_each_match(html, selector_classes, [&](const html::Element& element) {
    found = any_class(*element.attribute("class"), [&](std::string_view name) {
      return blocked.blocked_classes.contains(name);
    });
    return !found;
  });
  return found;
}

std::vector<QuteCommand> BlocklistBlocker::block(std::string_view,
                                                 const html::Document& html) const {
  BlockedNames blocked = get_blocked();
  html::Selector selector_ids = blockers::parse_fixed_selector(kSelectorIds);
  html::Selector selector_classes = blockers::parse_fixed_selector(kSelectorClasses);
  std::vector<QuteCommand> commands;
  if (!blocked.blocked_ids.empty()) {
    html::for_each_match(html, selector_ids, [&](const html::Element& element) {
      std::string_view id = *element.id();
      if (blocked.blocked_ids.contains(id)) {
        commands.push_back(command::JsEval{js::Remove{"#" + std::string(id)}});
      }
      return true;
    });
  }
  NameSet classes_present;
  if (!blocked.blocked_classes.empty()) {
    html::for_each_match(html, selector_classes, [&](const html::Element& element) {
      any_class(*element.attribute("class"), [&](std::string_view name) {
        auto it = blocked.blocked_classes.find(name);
        if (it != blocked.blocked_classes.end()) classes_present.insert(*it);
        return false;
      });
      return true;
    });
  }
  for (const std::string& name : classes_present) {
    commands.push_back(command::JsEval{js::RemoveAny{"." + name}});
  }
  return commands;
}

}  // namespace dc
