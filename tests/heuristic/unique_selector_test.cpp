/*
 * Checks the selector text that unique_selector builds for one element of a parsed page, and the
 * identifier test is_plain_identifier. Pages mark their target with a data-t attribute;
 * select_first finds it, and the document, the element and an IdIndex of the same document go to
 * unique_selector. The result is compared as text, or must be absent when the path is too long.
 */
#include "heuristic/unique_selector.h"

#include <gtest/gtest.h>

#include "html/selector.h"

namespace dc::heuristic {
namespace {

TEST(UniqueSelector, PlainIdentifiers) {
  const char* plain[] = {"a", "reject", "btn-reject_2", "_x", "-x", "--x", "A9"};
  // A hyphen may lead when a letter or another hyphen follows, so "--x" is plain, but "-" and "-1"
  // are not. Non-ASCII letters are refused too.
  const char* not_plain[] = {"", "-", "1a", "-1", "a b", "a.b", "a:b", "é", "a\"b", "#a"};
  for (const char* id : plain) EXPECT_TRUE(is_plain_identifier(id)) << id;
  for (const char* id : not_plain) EXPECT_FALSE(is_plain_identifier(id)) << id;
}

TEST(UniqueSelector, IdOrAPathFromTheNearestUniqueIdOrBody) {
  struct Case {
    const char* html;  // the target carries data-t
    const char* selector;
  };
  // An id that occurs twice or is not plain is passed over. With id=1r the path starts at the
  // parent's #box, and the button after one <p> is child 2.
  const Case cases[] = {
      {"<button id=r data-t>", "#r"},
      {"<p><button id=r>x</button></p><div><button id=r data-t></div>",
       "body > div:nth-child(2) > button:nth-child(1)"},
      {"<div id=box><p>a</p><button id=1r data-t></div>", "#box > button:nth-child(2)"},
      {"<div id=box><div id=box></div><span><a data-t>",
       "body > div:nth-child(1) > span:nth-child(2) > a:nth-child(1)"},
      {"<div id=outer><div id='in ner'><b></b><a data-t>",
       "#outer > div:nth-child(1) > a:nth-child(2)"},
      {"<div id=''><a data-t>", "body > div:nth-child(1) > a:nth-child(1)"},
      {"<svg><a data-t></a></svg>", "body > svg:nth-child(1) > a:nth-child(1)"},
      {"<head><title>t</title><base data-t></head>",
       "html > head:nth-child(1) > base:nth-child(2)"},
  };
  for (const Case& c : cases) {
    html::Document document = html::Document::parse(c.html);
    std::optional<html::Element> target =
        html::select_first(document, *html::parse_selector("[data-t]").selector);
    ASSERT_TRUE(target) << c.html;
    EXPECT_EQ(unique_selector(document, *target, IdIndex(document)).value_or("(none)"), c.selector)
        << c.html;
  }
}

TEST(UniqueSelector, NoneWhenThePathWouldNotFit) {
  std::string nested;
  // Each level adds " > div:nth-child(1)", 19 characters, so the path takes about 38,000: too long
  // by default, but within the 1 << 20 passed below.
  for (int i = 0; i < 2000; ++i) nested += "<div>";
  html::Document document = html::Document::parse(nested + "<button data-t>x</button>");
  std::optional<html::Element> target =
      html::select_first(document, *html::parse_selector("[data-t]").selector);
  ASSERT_TRUE(target);
  EXPECT_FALSE(unique_selector(document, *target, IdIndex(document)));
  std::optional<std::string> short_enough =
      unique_selector(document, *target, IdIndex(document), 1 << 20);
  ASSERT_TRUE(short_enough);
  EXPECT_EQ(short_enough->substr(0, 23), "body > div:nth-child(1)");
}

}  // namespace
}  // namespace dc::heuristic
