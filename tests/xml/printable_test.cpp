#include "xml/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace dc::xml {
namespace {

TEST(Printable, EscapesWhatWouldBreakTheLine) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"/home/u/.local/b.c.xml", "/home/u/.local/b.c.xml"},
      {"a\\b\"c'd", "a\\\\b\\\"c\\'d"},
      {std::string("\0\t\n\r", 4), "\\0\\t\\n\\r"},
      {"\x01\x1B\x7F", "\\x01\\x1B\\x7F"},
      // Valid UTF-8 stays; C1 controls, stray bytes and broken or overlong sequences do not.
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\xAA", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\xAA"},
      {"\xC2\x85", "\\xC2\\x85"},
      {"\xC2\xA0", "\xC2\xA0"},
      {"a\xFF"
       "b",
       "a\\xFFb"},
      {"\xC3", "\\xC3"},
      {"\xC3(", "\\xC3("},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xE2\x82", "\\xE2\\x82"},
  };
  for (const Case& c : cases) EXPECT_EQ(printable(c.input), c.expected) << c.expected;
}

}  // namespace
}  // namespace dc::xml
