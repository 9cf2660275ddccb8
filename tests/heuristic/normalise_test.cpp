#include "heuristic/normalise.h"

#include <gtest/gtest.h>

namespace dc::heuristic {
namespace {

// The folding's cases are in cases/labels.tsv, shared with the page runner; invalid UTF-8,
// which a page's strings cannot hold, is the C++ side's own.
TEST(Normalise, InvalidUtf8CountsAsReplacementCharacter) {
  EXPECT_EQ(normalise("a\xff"
                      "b"),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(normalise("\xc3"), "");
}

// The display's cases are in cases/display.tsv, shared with the page runner, but for invalid
// UTF-8.
TEST(Normalise, DisplayTextShowsInvalidUtf8AsReplacementCharacter) {
  EXPECT_EQ(display_text("\xc3"), "\xef\xbf\xbd");
  EXPECT_EQ(display_text("a\xff"
                         "b",
                         2),
            "a\xef\xbf\xbd…");
}

}  // namespace
}  // namespace dc::heuristic
