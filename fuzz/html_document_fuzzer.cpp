// A page dump as the userscript sees it: any UTF-8 text parses into a document whose element
// tree is consistent, every built-in recogniser and the blocklist can be asked about it, and
// every command they give is a line the browser reads back as meant.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "blocker.h"
#include "blockers/recogniser_blocker.h"
#include "blocklist_blocker.h"
#include "check.h"
#include "command_check.h"
#include "html/document.h"
#include "html/document_builder.h"
#include "html/dump.h"
#include "parse_work.h"
#include "support/utf8.h"
#include "table_work.h"

namespace {

// A data directory with an empty rule directory and a blocklist of names that short pages are
// likely to carry, made once per process.
const std::string& data_dir() {
  static const std::string* dir = [] {
    char pattern[] = "/tmp/dc-fuzz-html-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    auto* path = new std::string(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(data_dir(), ignored);
    });
    std::string rules = *path + "/cookie-blockers";
    if (::mkdir(rules.c_str(), 0700) != 0) std::abort();
    std::ofstream(rules + "/blocklist.txt")
        << "! names\n##.a\n##.b\n###a\n###b\n##.c1\n###x\n##.\n###\n";
    return path;
  }();
  return *dir;
}

void check_tree(const dc::html::Document& document, std::string_view text) {
  auto where = [&](uint32_t index) {
    return "element " + std::to_string(index) + " of page \"" + dc::fuzz::c_escaped(text) + "\"";
  };
  if (document.size() == 0) dc::fuzz::fail("a document without a root", where(0));
  for (uint32_t i = 0; i < document.size(); ++i) {
    dc::html::Element element = document.element(i);
    if (element.index() != i) dc::fuzz::fail("an element out of place", where(i));
    (void)element.tag_name();
    (void)element.id();
    std::vector<std::string_view> classes = element.classes();
    for (size_t a = 0; a < classes.size(); ++a) {
      if (classes[a].empty()) dc::fuzz::fail("an empty class", where(i));
      for (size_t b = a + 1; b < classes.size(); ++b)
        if (classes[a] == classes[b]) dc::fuzz::fail("a class listed twice", where(i));
    }
    if (auto child = element.first_child()) {
      if (child->index() <= i) dc::fuzz::fail("a child before its parent", where(i));
      if (child->parent() != element) dc::fuzz::fail("a child with another parent", where(i));
    }
    if (auto next = element.next_sibling()) {
      if (next->index() <= i) dc::fuzz::fail("a sibling before its predecessor", where(i));
      if (next->previous_sibling() != element) dc::fuzz::fail("siblings disagree", where(i));
      if (next->parent() != element.parent())
        dc::fuzz::fail("siblings with different parents", where(i));
    }
    if (i > 0 && !element.parent())
      dc::fuzz::fail("an element other than the root has no parent", where(i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The driver stops with "Could not read HTML file" before parsing anything else.
  if (!dc::is_valid_utf8(text)) return 0;
  // The Standard's own tree builder, through to the elements in document order that the
  // selectors walk.
  dc::html::Document standard = dc::html::dom::parse(text);
  (void)dc::html::dom::dump(standard);
  std::string excess = dc::fuzz::excess_work(standard.stats(), text.size());
  if (!excess.empty())
    dc::fuzz::fail("work within fixed multiples of the input",
                   excess + "page \"" + dc::fuzz::c_escaped(text) + "\"");
  check_tree(standard, text);

  dc::html::Document document = dc::html::Document::parse(text);
  check_tree(document, text);

  constexpr std::string_view kUrl = "https://www.example.org/page";
  dc::BlockerList blockers;
  dc::blockers::add_recognisers(blockers);
  blockers.push_back(std::make_unique<dc::BlocklistBlocker>(data_dir()));
  for (const auto& blocker : blockers) {
    dc::Answer answer = blocker->decide(kUrl, document);
    if (!answer.commands) continue;
    for (const dc::QuteCommand& command : *answer.commands) dc::fuzz::check_command(command);
  }
  // The whole selection, rule files first, as the driver runs it.
  auto steps = dc::select_blocker(dc::get_blockers(data_dir()).list, kUrl, document).steps;
  if (steps)
    for (const dc::QuteCommand& command : *steps) dc::fuzz::check_command(command);
  // The index of ids and classes the blockers asked, and every name of the page asked again.
  for (uint32_t i = 0; i < document.size(); ++i) {
    dc::html::Element element = document.element(i);
    if (auto id = element.id()) (void)document.first_with_id(*id);
    for (std::string_view name : element.classes()) (void)document.first_with_class(name);
  }
  dc::html::IndexWork work = document.index_work();
  std::string index_excess =
      dc::fuzz::excess_table_work("index", work.operations, work.slots_walked);
  if (!index_excess.empty())
    dc::fuzz::fail("index work within a fixed multiple of its names",
                   index_excess + "page \"" + dc::fuzz::c_escaped(text) + "\"");
  return 0;
}
