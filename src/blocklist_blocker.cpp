#include "blocklist_blocker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "blockers/fixed_selector.h"
#include "blocklist/removals.h"
#include "html/ascii.h"
#include "support/css_escape.h"
#include "support/file_io.h"
#include "support/paths.h"
#include "support/utf8.h"

namespace dc {
namespace {

constexpr std::string_view kSelectorIds = "[id]";
constexpr std::string_view kSelectorClasses = "[class]";

// The characters of an id or class name in the list: ASCII letters, digits, "_" and "-".
constexpr std::array<bool, 256> kNameCharacters = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
  }
  return table;
}();

constexpr bool is_name_character(char c) { return kNameCharacters[static_cast<unsigned char>(c)]; }

}  // namespace

std::string id_selector(std::string_view name) {
  return name.empty() ? std::string("[id='' i]") : "#" + css_escape(name);
}

std::string class_selector(std::string_view name) { return "." + css_escape(name); }

BlocklistLine classify_blocklist_line(std::string_view line) {
  using Kind = BlocklistLine::Kind;
  if (!line.empty() && line[0] == '!') return {Kind::kComment, {}};
  if (line.size() < 2) return {Kind::kTooShort, {}};
  // Positions are characters; with a multi-byte character in front they would not be bytes.
  if (static_cast<unsigned char>(line[0]) >= 0x80 || static_cast<unsigned char>(line[1]) >= 0x80) {
    return {Kind::kNonAsciiPrefix, {}};
  }
  for (size_t i = 3; i < line.size(); ++i) {
    if (!is_name_character(line[i])) return {Kind::kBadCharacter, {}, i};
  }
  if (line.size() >= 3 && line[2] == '#') return {Kind::kId, line.substr(3)};
  if (line.size() >= 3 && line[2] == '.') return {Kind::kClass, line.substr(3)};
  return {Kind::kNotAnEntry, {}};
}

BlockedNames parse_blocklist(std::string_view text) {
  BlockedNames names;
  // Lists are mostly entries, of both kinds; half the lines each is a fair first size.
  size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  names.blocked_ids.reserve(lines / 2);
  names.blocked_classes.reserve(lines / 2);
  for_each_blocklist_line(text, [&](std::string_view line) {
    BlocklistLine entry = classify_blocklist_line(line);
    if (entry.kind == BlocklistLine::Kind::kId) names.blocked_ids.insert(entry.name);
    if (entry.kind == BlocklistLine::Kind::kClass) names.blocked_classes.insert(entry.name);
  });
  return names;
}

BlocklistBlocker::BlocklistBlocker(const std::string& data_dir)
    : file_(join_path(rule_directory(data_dir), "blocklist.txt")) {}

namespace {

// blocklist.txt's bytes, read into memory that is not zero-filled first, in one piece when the
// file's size is known: a long list is read on every run that reaches the blocklist.
struct BlocklistBytes {
  BlocklistFile::Status status = BlocklistFile::Status::kRead;
  int os_error = 0;
  FileBytes bytes;
};

BlocklistBytes read_blocklist_bytes(const std::string& path) {
  BlocklistBytes file;
  InputFile::OpenResult opened = InputFile::open(path);
  if (opened.error != 0 || !opened.file.is_regular_file()) {
    file.status = BlocklistFile::Status::kUnreadable;
    file.os_error = opened.error;
    return file;
  }
  // Past the bound by a whole chunk rather than a byte: some files of /proc refuse reads of
  // sizes that are not a multiple of eight.
  constexpr size_t kOver = size_t{1} << 16;
  if (int error = opened.file.read_all(file.bytes, kMaxBlocklistBytes + kOver); error != 0) {
    file.status = BlocklistFile::Status::kUnreadable;
    file.os_error = error;
    file.bytes = {};
  } else if (file.bytes.size() > kMaxBlocklistBytes) {
    file.status = BlocklistFile::Status::kTooLarge;
    file.bytes = {};
  }
  return file;
}

}  // namespace

BlocklistFile read_blocklist(const std::string& path) {
  BlocklistBytes read = read_blocklist_bytes(path);
  BlocklistFile file;
  file.status = read.status;
  file.os_error = read.os_error;
  file.text = std::string(read.bytes.view());
  if (file.status == BlocklistFile::Status::kRead && !is_valid_utf8(file.text)) {
    file.status = BlocklistFile::Status::kNotUtf8;
  }
  return file;
}

BlockedNames BlocklistBlocker::get_blocked() const {
  BlocklistFile file = read_blocklist(file_);
  if (file.status != BlocklistFile::Status::kRead) return {};
  auto text = std::make_unique<std::string>(std::move(file.text));
  BlockedNames names = parse_blocklist(*text);
  names.text = std::move(text);
  return names;
}

namespace {

// Whether a line of `text` names an id or a class of the page. The page's index of ids and
// classes is asked as the lines are read, which keeps a set of all of a long blocklist's names
// from being built on every run; the name is looked up first and the line checked in full only
// when the page has it, which it almost never does: the same answer as classifying every line,
// for less. The page's filter of names answers most lines before its index is asked.
bool names_on_page(std::string_view text, const html::Document& html) {
  return any_blocklist_line(text, [&](std::string_view line) {
    if (line.size() < 3 || (line[2] != '#' && line[2] != '.')) return false;
    bool id = line[2] == '#';
    std::string_view name = line.substr(3);
    if (!(id ? html.may_have_id(name) : html.may_have_class(name))) return false;
    if ((id ? html.first_with_id(name) : html.first_with_class(name)) == html::kNone) {
      return false;
    }
    BlocklistLine::Kind kind = classify_blocklist_line(line).kind;
    return kind == (id ? BlocklistLine::Kind::kId : BlocklistLine::Kind::kClass);
  });
}

// The removals of the listed ids and classes that the page carries.
std::vector<QuteCommand> removals(const BlockedNames& blocked, const html::Document& html) {
  html::Selector selector_ids = blockers::parse_fixed_selector(kSelectorIds);
  html::Selector selector_classes = blockers::parse_fixed_selector(kSelectorClasses);
  // Each listed name the page has, once, in the order of its first element: ids, then
  // classes. Only the first kMaxRemovedNames are removed, so the walk stops there: a page
  // that carries thousands of listed names would otherwise have each escaped for nothing.
  std::vector<std::string> selectors;
  auto full = [&] { return selectors.size() >= kMaxRemovedNames; };
  NameSet ids_present;
  if (!blocked.blocked_ids.empty()) {
    html::for_each_match(html, selector_ids, [&](const html::Element& element) {
      std::string_view id = *element.id();
      if (blocked.blocked_ids.contains(id) && ids_present.insert(id)) {
        selectors.push_back(id_selector(id));
      }
      return !full();
    });
  }
  NameSet classes_present;
  if (!blocked.blocked_classes.empty() && !full()) {
    html::for_each_match(html, selector_classes, [&](const html::Element& element) {
      html::any_html_word(*element.class_value(), [&](std::string_view name) {
        if (blocked.blocked_classes.contains(name) && classes_present.insert(name)) {
          selectors.push_back(class_selector(name));
        }
        return full();
      });
      return !full();
    });
  }
  std::vector<QuteCommand> commands = removal_commands(selectors);
  return commands;
}

}  // namespace

std::optional<std::vector<QuteCommand>> BlocklistBlocker::find(std::string_view,
                                                               const html::Document& html) const {
  // A page without ids or classes needs no blocklist at all.
  if (!html.has_ids_or_classes()) return std::nullopt;
  BlocklistBytes file = read_blocklist_bytes(file_);
  if (file.status != BlocklistFile::Status::kRead) return std::nullopt;
  // A list that is not UTF-8 is not used; it is checked only when a line matches, which on
  // most pages none does.
  std::string_view text = file.bytes.view();
  if (!names_on_page(text, html) || !is_valid_utf8(text)) return std::nullopt;
  return removals(parse_blocklist(text), html);
}

}  // namespace dc
