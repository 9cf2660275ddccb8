#include "support/css_escape.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "html/selector.h"

namespace dc {
namespace {

TEST(CssEscape, WritesWhatIsNotAnIdentifierAsEscapes) {
  struct Case {
    std::string name;
    const char* escaped;
  };
  const Case cases[] = {
      {"banner", "banner"},
      {"cc-window_2", "cc-window_2"},
      {"--x", "--x"},
      {"-x", "-x"},
      {"_1", "_1"},
      {"123", "\\31 23"},
      {"1a", "\\31 a"},
      {"-1x", "-\\31 x"},
      {"-", "\\-"},
      {"a-", "a-"},
      {"a1-2", "a1-2"},
      {"a:b", "a\\:b"},
      {"a.b c#d", "a\\.b\\ c\\#d"},
      {"\"'\\", "\\\"\\'\\\\"},
      {std::string("a\0b", 3),
       "a\xEF\xBF\xBD"
       "b"},
      {"\x01\x1F\x7F", "\\1 \\1f \\7f "},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(css_escape(c.name), c.escaped) << c.escaped;
}

// The escaped name, read by our selector engine as the page's engine reads it, is the name again,
// so what the blocklist finds on the page is what the page's querySelector finds.
TEST(CssEscape, ReadsBackAsTheNameInOurSelectorEngine) {
  std::vector<std::string> names = {
      "123", "-1x", "-", "--", "a:b", "\\", "a b", "\x01", "-\xC3\xA9", "0\xE2\x82\xAC", "x\x7F"};
  std::mt19937 random(2);
  const std::string alphabet = "aZ09-_:.#\\ \"'\x01\x7F";
  for (int i = 0; i < 500; ++i) {
    std::string name(std::uniform_int_distribution<size_t>(1, 4)(random), ' ');
    for (char& c : name) {
      c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)];
    }
    names.push_back(name);
  }
  for (const std::string& name : names) {
    for (const char* marker : {"#", "."}) {
      std::string selector = marker + css_escape(name);
      html::SelectorParseResult parsed = html::parse_selector(selector);
      ASSERT_TRUE(parsed.selector) << selector << ": " << parsed.error;
      EXPECT_EQ(parsed.selector->dump(), std::string("list{complex{compound{") +
                                             (*marker == '#' ? "id{" : "class{") + name + "}}}}")
          << selector;
    }
  }
}

// CSS reads a NUL as U+FFFD, also after a backslash, as it reads one the escape writes.
TEST(CssEscape, OurSelectorEngineReadsAnEscapedNulAsTheReplacementCharacter) {
  for (std::string_view selector :
       {std::string_view("#\\\0", 3), std::string_view("#\0", 2), std::string_view("#\\0 ")}) {
    html::SelectorParseResult parsed = html::parse_selector(selector);
    ASSERT_TRUE(parsed.selector) << parsed.error;
    EXPECT_EQ(parsed.selector->dump(), "list{complex{compound{id{\xEF\xBF\xBD}}}}");
  }
}

}  // namespace
}  // namespace dc
