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

TEST(Normalise, DisplayTextCollapsesBlanksAndShortens) {
  EXPECT_EQ(display_text("  Reject \n\t all  "), "Reject all");
  EXPECT_EQ(display_text("REJECT\u00a0ALL ›"), "REJECT ALL ›");
  EXPECT_EQ(display_text("abcdef", 3), "abc…");
  EXPECT_EQ(display_text("abc", 3), "abc");
  EXPECT_EQ(display_text("ab cd", 3), "ab…");
  // Counted in characters, so a multi-byte character is never cut.
  EXPECT_EQ(display_text("äöüß", 2), "äö…");
  EXPECT_EQ(display_text("\xc3"), "\xef\xbf\xbd");
  // A label must not turn the message around it.
  EXPECT_EQ(display_text("\u202eReject all\u202c"), "\\u202EReject all\\u202C");
  EXPECT_EQ(display_text("Tout refuser\u2067 x", 14), "Tout refuser\\u2067…");
}

}  // namespace
}  // namespace dc::heuristic
