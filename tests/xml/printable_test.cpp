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

// A right-to-left override or an isolate in a file name makes it display as another name, and
// invisible characters make two names look alike, so every format character (general category
// Cf) and the line and paragraph separators are escaped byte by byte like the C1 controls.
TEST(Printable, EscapesInvisibleFormatCharacters) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const Case cases[] = {
      {"a\xE2\x80\xAEgpj.xml", "a\\xE2\\x80\\xAEgpj.xml"},  // U+202E right-to-left override
      {"\xE2\x80\xAA", "\\xE2\\x80\\xAA"},                  // U+202A, first embedding control
      {"\xE2\x81\xA6x\xE2\x81\xA9", "\\xE2\\x81\\xA6x\\xE2\\x81\\xA9"},  // U+2066, U+2069
      {"\xE2\x80\x8B", "\\xE2\\x80\\x8B"},                               // U+200B zero width space
      {"\xE2\x80\x8F", "\\xE2\\x80\\x8F"},           // U+200F right-to-left mark
      {"\xE2\x80\xA8", "\\xE2\\x80\\xA8"},           // U+2028 line separator
      {"\xE2\x80\xA9", "\\xE2\\x80\\xA9"},           // U+2029 paragraph separator
      {"\xEF\xBB\xBF", "\\xEF\\xBB\\xBF"},           // U+FEFF byte order mark
      {"\xD8\x9C", "\\xD8\\x9C"},                    // U+061C Arabic letter mark
      {"\xC2\xAD", "\\xC2\\xAD"},                    // U+00AD soft hyphen
      {"\xE2\x81\xA0", "\\xE2\\x81\\xA0"},           // U+2060 word joiner
      {"\xF3\xA0\x81\x81", "\\xF3\\xA0\\x81\\x81"},  // U+E0041 tag Latin capital A
      // Their visible neighbours stay.
      {"\xE2\x80\x90", "\xE2\x80\x90"},  // U+2010 hyphen
      {"\xE2\x80\xB0", "\xE2\x80\xB0"},  // U+2030 per mille sign
      {"\xEF\xBB\xBE", "\xEF\xBB\xBE"},  // U+FEFE Arabic ligature
      {"\xD8\x9B", "\xD8\x9B"},          // U+061B Arabic semicolon
  };
  for (const Case& c : cases) EXPECT_EQ(printable(c.input), c.expected) << c.expected;
}

}  // namespace
}  // namespace dc::xml
