#include "support/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace dc {
namespace {

// Each case at every offset from a word boundary and with ASCII after it, so that the word-wise
// ASCII scan hands over to the sequence check at every position.
TEST(Utf8, ValidatesSequencesAtEveryOffset) {
  struct Case {
    const char* bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ASCII", true},
      {"\x7F", true},
      {"\xC2\x80", true},          // U+0080, the first two-byte one
      {"\xDF\xBF", true},          // U+07FF
      {"\xE0\xA0\x80", true},      // U+0800
      {"\xED\x9F\xBF", true},      // U+D7FF, below the surrogates
      {"\xEE\x80\x80", true},      // U+E000, above them
      {"\xEF\xBF\xBF", true},      // U+FFFF
      {"\xF0\x90\x80\x80", true},  // U+10000
      {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last code point
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\xAA", true},
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", true},  // a run of two-byte ones
      {"\x80", false},                                             // a continuation byte alone
      {"\xBF", false},
      {"\xC0\x80", false},          // overlong NUL
      {"\xC1\xBF", false},          // overlong U+007F
      {"\xE0\x9F\xBF", false},      // overlong U+07FF
      {"\xF0\x8F\xBF\xBF", false},  // overlong U+FFFF
      {"\xED\xA0\x80", false},      // U+D800, a surrogate
      {"\xED\xBF\xBF", false},      // U+DFFF
      {"\xF4\x90\x80\x80", false},  // U+110000
      {"\xF5\x80\x80\x80", false},
      {"\xFF", false},
      {"\xC2", false},  // cut off
      {"\xE2\x82", false},
      {"\xF0\x9F\x8D", false},
      {"\xC2\x41", false},  // a lead byte followed by ASCII
      {"\xE2\x28\xA1", false},
      {"\xF0\x9F\x8D\x41", false},
      {"\xC3\xA9\x80", false},  // a stray continuation after a valid sequence
  };
  for (const Case& c : cases) {
    for (size_t before = 0; before <= 72; ++before) {
      for (const char* after : {"", "x", "0123456789abcdef0123456789abcdef0123456789"}) {
        std::string text = std::string(before, 'a') + c.bytes + after;
        EXPECT_EQ(is_valid_utf8(text), c.valid)
            << testing::PrintToString(c.bytes) << " after " << before << " bytes";
      }
    }
  }
}

TEST(Utf8, NulIsValid) {
  EXPECT_TRUE(is_valid_utf8(std::string(100, '\0')));
  EXPECT_FALSE(is_valid_utf8(std::string(100, '\0') + "\x80" + std::string(100, '\0')));
}

}  // namespace
}  // namespace dc
