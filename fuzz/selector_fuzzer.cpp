// The CSS selector parser, on selector texts from rule files: whatever it accepts can be dumped
// and matched against a document with every kind of element, and a parse is deterministic.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "command_check.h"
#include "html/document.h"
#include "html/selector.h"

namespace {

// Nesting, siblings, ids, classes, attributes with and without values, foreign content.
constexpr std::string_view kPage = R"(<!DOCTYPE html>
<html lang="en"><head><title>t</title></head>
<body class="b x">
  <div id="a" class="c1 c2" data-x="y" hidden>
    <p id="" class="">one</p><p class="c1">two <span id="s" title='q"uote'>three</span></p>
    <ul><li>1</li><li class="c2">2</li><li id="a">3</li><li>4</li><li>5</li></ul>
  </div>
  <button id="onetrust-reject-all-handler" type=button>No</button>
  <svg viewBox="0 0 1 1"><foreignObject><div class="in-svg"></div></foreignObject></svg>
  <table><tr><td colspan=2>cell</td></tr></table>
  <template><div id="t"></div></template>
</body></html>)";

// Parsed on the first call and never deleted, so each input is matched against the same tree and
// no destructor runs at exit.
const dc::html::Document& page() {
  static const dc::html::Document* document =
      new dc::html::Document(dc::html::Document::parse(kPage));
  return *document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  dc::html::SelectorParseResult parsed = dc::html::parse_selector(text);
  dc::html::SelectorParseResult again = dc::html::parse_selector(text);
  // Also guards the dereference of again.selector further down: both parses must agree on success
  // before parsed alone is tested.
  if (parsed.selector.has_value() != again.selector.has_value() || parsed.error != again.error)
    dc::fuzz::fail("parsing is not deterministic",
                   "selector: \"" + dc::fuzz::c_escaped(text) + "\"");
  if (!parsed.selector) {
    if (parsed.error.empty())
      dc::fuzz::fail("a rejected selector without an error",
                     "selector: \"" + dc::fuzz::c_escaped(text) + "\"");
    return 0;
  }
  const dc::html::Selector& selector = *parsed.selector;
  if (selector.dump() != again.selector->dump())
    dc::fuzz::fail("dumps differ", "selector: \"" + dc::fuzz::c_escaped(text) + "\"");

  const dc::html::Document& document = page();
  std::vector<dc::html::Element> all = dc::html::select_all(document, selector);
  std::optional<dc::html::Element> first = dc::html::select_first(document, selector);
  uint32_t previous = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (!selector.matches(all[i]))
      dc::fuzz::fail("select_all gave an element that does not match", selector.dump());
    // Strictly rising indexes also rule out duplicates. The first match is exempt because it may
    // be the root, whose index 0 equals the starting value of previous.
    if (i > 0 && all[i].index() <= previous)
      dc::fuzz::fail("matches out of document order", selector.dump());
    previous = all[i].index();
  }
  // If one is empty and the other is not, the first half already fails, so all.front() is reached
  // only when all has an element.
  if (all.empty() != !first.has_value() || (first && !(*first == all.front())))
    dc::fuzz::fail("select_first disagrees with select_all", selector.dump());
  // Every listed element matches and none repeats, so equal counts mean equal sets. For #a the
  // page has a div and a list item, giving 2 on both sides.
  size_t count = 0;
  for (uint32_t i = 0; i < document.size(); ++i) count += selector.matches(document.element(i));
  if (count != all.size()) dc::fuzz::fail("select_all misses matching elements", selector.dump());

  // A selector from a rule file ends up in the page's JavaScript.
  dc::fuzz::check_command(dc::command::JsEval{dc::js::Remove{std::string(text)}});
  return 0;
}
