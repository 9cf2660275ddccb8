#include "heuristic/normalise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A set of terms, many of them sharing their first letters, against each term looked for by
// itself, on texts put together from pieces of them: the set skips the terms that share more
// or less of a term that failed than the text matched of it. The pieces hold what
// normalising keeps as it is outside ASCII (a no-break space, a dash, a quote) and what it
// folds or drops (é, a soft hyphen), and a script whose terms match anywhere.
TEST(Normalise, TermSetFindsWhatEachTermFinds) {
  // clang-format off
  const std::vector<std::string_view> terms = {
      "consent", "consentement", "consenso", "consimtamant", "cons", "con sent",
      "date personale", "date cu caracter personal", "dane osobowe", "dati", "dat", "donnees",
      "x y", "同意"};
  const std::vector<std::string_view> pieces = {
      "con", "sent", "s", "e", "ment", "so", "ime", "date", " ", "  ", "\n", "cu", "per",
      "sonale", "x", "-", "1", "C", "ON", "da", "ti", "t", "donn", "es", "\u00e9", "\u00a0",
      "\u2014", "\u2019", "\u00ad", "同", "意", "x", "y", "\t"};
  // clang-format on
  TermSet set(terms);
  uint32_t seed = 12345;
  auto random = [&seed](size_t n) {
    seed = seed * 1103515245 + 12345;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 40000; ++round) {
    std::string text;
    for (size_t n = 1 + random(8); n > 0; --n) text += pieces[random(pieces.size())];
    std::string folded = normalise(text);
    bool each = false;
    for (std::string_view term : terms) each = each || contains_term(folded, term);
    EXPECT_EQ(set.found_in(folded), each) << text;
    if (std::optional<bool> raw = set.found_in_raw(text)) {
      EXPECT_EQ(*raw, each) << text;
    } else {
      EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; }))
          << text;
    }
  }
}

}  // namespace
}  // namespace dc::heuristic
