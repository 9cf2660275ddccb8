// blocklist.txt: whatever the file holds, the names read from it are exactly those a plain
// reading of the line rules gives, each made of letters, digits, "_" and "-", and the command
// for each is a line the browser reads back as meant.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "blocklist_blocker.h"
#include "check.h"
#include "command_check.h"

namespace {

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// The line rules, one by one, written as plainly as possible.
dc::BlockedNames reference(std::string_view text) {
  dc::BlockedNames names;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line[0] == '!') continue;
    if (line.size() < 2) continue;
    // Lines whose two leading characters are not ASCII contribute nothing here.
    if (static_cast<unsigned char>(line[0]) >= 0x80 || static_cast<unsigned char>(line[1]) >= 0x80)
      continue;
    bool bad = false;
    for (size_t i = 3; i < line.size(); ++i) bad = bad || !is_name_character(line[i]);
    if (bad || line.size() < 3) continue;
    if (line[2] == '#') names.blocked_ids.emplace(line.substr(3));
    if (line[2] == '.') names.blocked_classes.emplace(line.substr(3));
    if (end == text.size()) break;
  }
  return names;
}

std::string listing(const dc::NameSet& set) {
  std::string out;
  for (const std::string& name : set) out += "\"" + dc::fuzz::c_escaped(name) + "\" ";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  dc::BlockedNames names = dc::parse_blocklist(text);
  dc::BlockedNames expected = reference(text);
  if (names.blocked_ids != expected.blocked_ids ||
      names.blocked_classes != expected.blocked_classes)
    dc::fuzz::fail("names differ from the line rules",
                   "file: \"" + dc::fuzz::c_escaped(text) +
                       "\"\nids: " + listing(names.blocked_ids) +
                       "\nexpected ids: " + listing(expected.blocked_ids) +
                       "\nclasses: " + listing(names.blocked_classes) +
                       "\nexpected classes: " + listing(expected.blocked_classes));
  for (const std::string& id : names.blocked_ids)
    dc::fuzz::check_command(dc::command::JsEval{dc::js::Remove{"#" + id}});
  for (const std::string& name : names.blocked_classes)
    dc::fuzz::check_command(dc::command::JsEval{dc::js::RemoveAny{"." + name}});
  return 0;
}
