/*
 * Checks is_plainly_hidden by parsing one small HTML snippet per case, selecting the element with
 * id x and comparing the verdict with the expected one.
 */
#include "html/visibility.h"

#include <gtest/gtest.h>

#include "html/selector.h"

namespace dc {
namespace {

TEST(Visibility, PlainlyHiddenByTheElementOrAnAncestor) {
  struct Case {
    const char* html;  // the element under test has id "x"
    bool hidden;
  };
  // An attribute or inline style that hides counts on the element itself or on an ancestor. Zero
  // opacity, an unknown display value, text inside a quoted string and a class name do not.
  const Case cases[] = {
      {"<div id=x>shown</div>", false},
      {"<div id=x hidden>", true},
      {"<div hidden><p><span id=x>", true},
      {"<div id=x aria-hidden=true>", true},
      {"<div id=x aria-hidden=' TRUE '>", true},
      {"<div id=x aria-hidden=false>", false},
      {"<div id=x style='display:none'>", true},
      {"<div id=x style='color: red; DISPLAY : None !important'>", true},
      {"<div style='visibility: hidden'><b id=x>", true},
      {"<div id=x style='display: block; opacity: 0'>", false},
      {"<div id=x style='display:nonesuch'>", false},
      {"<div id=x style='content: \"display:none\"'>", false},
      {"<dialog><button id=x>", true},
      {"<dialog open><button id=x>", false},
      {"<div id=x data-hidden=true class=hidden>", false},
  };
  for (const Case& c : cases) {
    html::Document document = html::Document::parse(c.html);
    html::SelectorParseResult parsed = html::parse_selector("#x");
    std::optional<html::Element> element = html::select_first(document, *parsed.selector);
    // Fatal, because the next line dereferences the optional; a snippet without a match ends the
    // whole test.
    ASSERT_TRUE(element) << c.html;
    EXPECT_EQ(is_plainly_hidden(*element), c.hidden) << c.html;
  }
}

}  // namespace
}  // namespace dc
