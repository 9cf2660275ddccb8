// blocklist.txt: whatever the file holds, the names read from it are exactly those a plain
// reading of the line rules gives, each made of letters, digits, "_" and "-", and the command
// for each is a line the browser reads back as meant.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "blocklist_blocker.h"
#include "check.h"
#include "command_check.h"
#include "table_work.h"

namespace {

// The explicit ranges do not depend on the locale, and a byte from 0x80 up fails them whether char
// is signed or not.
bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// std::set drops duplicates and keeps byte order, so its contents can be compared element by
// element with what sorted() returns, whatever order the file lists its names in.
struct Names {
  std::set<std::string> blocked_ids;
  std::set<std::string> blocked_classes;
};

// The line rules, one by one, written as plainly as possible.
Names reference(std::string_view text) {
  Names names;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Moving on before any continue keeps a skipped line from being read twice. After the last
    // line start is text.size() + 1, which ends the loop.
    start = end + 1;
    // Dropped before the name check, where the CR of a CRLF line end would make the whole line
    // bad. Just one is removed, so "##.a\r\r" is still rejected.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line[0] == '!') continue;
    if (line.size() < 2) continue;
    // Lines whose two leading characters are not ASCII contribute nothing here.
    if (static_cast<unsigned char>(line[0]) >= 0x80 || static_cast<unsigned char>(line[1]) >= 0x80)
      continue;
    bool bad = false;
    // One bad character after the third rejects the whole line instead of cutting the name short:
    // "##.ad b" gives nothing, not "ad".
    for (size_t i = 3; i < line.size(); ++i) bad = bad || !is_name_character(line[i]);
    if (bad || line.size() < 3) continue;
    // The third character decides the kind: "###ad" blocks the id ad, "##.ad" the class ad. A line
    // of exactly three characters passes with an empty name, so "##." adds "" to the classes.
    if (line[2] == '#') names.blocked_ids.emplace(line.substr(3));
    if (line[2] == '.') names.blocked_classes.emplace(line.substr(3));
    if (end == text.size()) break;
  }
  return names;
}

std::string listing(const std::vector<std::string>& set) {
  std::string out;
  for (const std::string& name : set) out += "\"" + dc::fuzz::c_escaped(name) + "\" ";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  dc::BlockedNames parsed = dc::parse_blocklist(text);
  std::vector<std::string> ids = parsed.blocked_ids.sorted();
  std::vector<std::string> classes = parsed.blocked_classes.sorted();
  Names reference_names = reference(text);
  std::vector<std::string> expected_ids(reference_names.blocked_ids.begin(),
                                        reference_names.blocked_ids.end());
  std::vector<std::string> expected_classes(reference_names.blocked_classes.begin(),
                                            reference_names.blocked_classes.end());
  if (ids != expected_ids || classes != expected_classes)
    dc::fuzz::fail("names differ from the line rules",
                   "file: \"" + dc::fuzz::c_escaped(text) + "\"\nids: " + listing(ids) +
                       "\nexpected ids: " + listing(expected_ids) + "\nclasses: " +
                       listing(classes) + "\nexpected classes: " + listing(expected_classes));
  for (const dc::NameSet* set : {&parsed.blocked_ids, &parsed.blocked_classes}) {
    std::string excess =
        dc::fuzz::excess_table_work("names", set->work().operations, set->work().slots_walked);
    if (!excess.empty())
      dc::fuzz::fail("work within a fixed multiple of the names",
                     excess + "file: \"" + dc::fuzz::c_escaped(text) + "\"");
  }
  // An id is removed through querySelector, which takes the first match, a class through
  // querySelectorAll, which takes all of them.
  for (const std::string& id : ids)
    dc::fuzz::check_command(dc::command::JsEval{dc::js::Remove{dc::id_selector(id)}});
  for (const std::string& name : classes)
    dc::fuzz::check_command(dc::command::JsEval{dc::js::RemoveAny{dc::class_selector(name)}});
  return 0;
}
