/*
 * Checks the two reviews of a rule directory: find_overlaps, which tells which rule files are kept
 * from pages by files listed earlier, and review_blocklist, which explains blocklist lines that
 * have no effect. Overlaps are turned into short strings by dump, so that a table and a slower
 * reference version can be compared with the real result. The order of the stems is part of the
 * input, as an earlier file wins over a later one. Blocklist lines are checked one at a time
 * through finding, and then as whole texts for counts and line numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check/rule_check.h"

namespace dc::check {
namespace {

// The overlaps of stems in listing order, one word a stem: "-" for none, "s0" for shadowed by
// stem 0, "p0,1" for partly taken by stems 0 and 1.
std::string dump(const std::vector<Overlap>& overlaps) {
  std::string out;
  for (const Overlap& overlap : overlaps) {
    if (!out.empty()) out += " ";
    // A shadowed stem is printed as that alone, since a file that is never reached has no partial
    // overlap worth naming.
    if (overlap.shadowed_by) {
      out += "s" + std::to_string(*overlap.shadowed_by);
    } else if (!overlap.partly_taken_by.empty()) {
      out += "p";
      for (size_t i = 0; i < overlap.partly_taken_by.size(); ++i) {
        out += (i ? "," : "") + std::to_string(overlap.partly_taken_by[i]);
      }
    } else {
      out += "-";
    }
  }
  return out;
}

TEST(FindOverlaps, FollowsTheOrderOfTheListing) {
  struct Case {
    std::vector<std::string_view> stems;
    const char* expected;
  };
  // In the row "x.b.c", "y.b.c", "b.c" the last stem ends both earlier ones, so those two take
  // part of its sites and it keeps the rest: "p0,1". In the reverse situation, "b.c" before
  // "a.b.c", the later file gets nothing: "s0".
  const Case cases[] = {
      {{}, ""},
      {{"example.org", "other.net"}, "- -"},
      // A suffix of characters, not of labels, as the matching is.
      {{"b.c", "a.b.c", "ab.c"}, "- s0 s0"},
      {{"a.b.c", "b.c"}, "- p0"},
      {{"x.b.c", "y.b.c", "b.c"}, "- - p0,1"},
      // The first earlier file that ends the stem is named; partial overlaps no longer matter.
      {{"a.b.c", "c", "b.c"}, "- p0 s1"},
      {{"org", "example.org", "www.example.org"}, "- s0 s0"},
      {{"b.c", "b.cd"}, "- -"},
  };
  for (const Case& c : cases) {
    // The rows have no names, so a failure prints the stems in their order.
    std::string joined;
    for (std::string_view stem : c.stems) joined += std::string(stem) + " ";
    EXPECT_EQ(dump(find_overlaps(c.stems)), c.expected) << joined;
  }
}

// The overlaps by their definition, comparing every pair: the oracle for the sorted walk.
std::vector<Overlap> overlaps_of_every_pair(const std::vector<std::string_view>& stems) {
  std::vector<Overlap> overlaps(stems.size());
  for (size_t later = 0; later < stems.size(); ++later) {
    // Stops at the first earlier stem that ends this one, so the lowest index is recorded.
    for (size_t earlier = 0; earlier < later && !overlaps[later].shadowed_by; ++earlier) {
      if (stems[later].ends_with(stems[earlier])) overlaps[later].shadowed_by = earlier;
    }
    // Has to be a second loop, because it may add entries only when the first found no shadow. For
    // "b.c" after "a.b.c" and "c", a single loop would record stem 0 as partial before finding
    // that stem 1 shadows it.
    for (size_t earlier = 0; earlier < later && !overlaps[later].shadowed_by; ++earlier) {
      if (stems[earlier].ends_with(stems[later]))
        overlaps[later].partly_taken_by.push_back(earlier);
    }
  }
  return overlaps;
}

// Directories of short names over a small alphabet, so that most names end others, in random
// listing orders.
TEST(FindOverlaps, AgreesWithComparingEveryPair) {
  // A fixed seed, so that a failing round comes back on the next run.
  std::mt19937 random(15);
  for (int round = 0; round < 200; ++round) {
    std::set<std::string> names;
    size_t wanted = std::uniform_int_distribution<size_t>(0, 40)(random);
    // The set drops names drawn twice, so a round may need more draws than names. The limit on
    // tries makes the loop end even if the wanted number is not reached.
    for (size_t tries = 0; names.size() < wanted && tries < 1000; ++tries) {
      std::string name(std::uniform_int_distribution<size_t>(1, 5)(random), ' ');
      for (char& c : name) c = "ab."[std::uniform_int_distribution<int>(0, 2)(random)];
      names.insert(name);
    }
    std::vector<std::string> listing(names.begin(), names.end());
    // The set hands the names over sorted, and without shuffling only that one order would be
    // tested.
    std::shuffle(listing.begin(), listing.end(), random);
    // The views are taken after the shuffle, which moves the strings they point into.
    std::vector<std::string_view> stems(listing.begin(), listing.end());
    std::string joined;
    for (std::string_view stem : stems) joined += std::string(stem) + " ";
    EXPECT_EQ(dump(find_overlaps(stems)), dump(overlaps_of_every_pair(stems))) << joined;
  }
}

// A blocklist line's finding: "" for none, "ignored: ..." or "note: ...".
std::string finding(std::string_view line) {
  BlocklistReview review = review_blocklist(line);
  if (!review.ignored.empty()) return "ignored: " + review.ignored.front().message;
  if (!review.notes.empty()) return "note: " + review.notes.front().message;
  return "";
}

TEST(ReviewBlocklist, SaysWhyALineAddsNothing) {
  struct Case {
    const char* line;
    const char* expected;
  };
  // The site name hint comes with either message. In "example.com##.banner" the third character is
  // "a", so the kind is wrong. In "x##.y" the third character happens to be "#", so the line reads
  // as an id named ".y", and it is the full stop in the name that is refused.
  const Case cases[] = {
      {"###cookie-banner", ""},
      {"##.cc-window", ""},
      {"! ##.commented-out", ""},
      {"", ""},
      {"   \t", ""},
      {"x", "ignored: too short to be an entry"},
      {"##", "ignored: nothing follows the two leading characters"},
      {"##div", "ignored: the third character must be \"#\" (an id) or \".\" (a class)"},
      {"##.cc window", "ignored: a name may hold only ASCII letters, digits, \"_\" and \"-\""},
      {"##.banner ", "ignored: a name may hold only ASCII letters, digits, \"_\" and \"-\""},
      {"##.b\xC3\xA4nner", "ignored: a name may hold only ASCII letters, digits, \"_\" and \"-\""},
      {"\xC3\xA4#.x", "ignored: the two leading characters must be ASCII"},
      {"example.com##.banner",
       "ignored: the third character must be \"#\" (an id) or \".\" (a class); a site name "
       "before \"##\" is not supported"},
      {"###a b", "ignored: a name may hold only ASCII letters, digits, \"_\" and \"-\""},
      {"x##.y",
       "ignored: a name may hold only ASCII letters, digits, \"_\" and \"-\"; a site name "
       "before \"##\" is not supported"},
      {"###", "note: blocks the empty id: it removes every element whose id attribute is empty"},
      {"##.", "note: blocks the empty class, which no element has"},
  };
  for (const Case& c : cases) EXPECT_EQ(finding(c.line), c.expected) << '"' << c.line << '"';
}

TEST(ReviewBlocklist, CountsDistinctNamesAndNumbersLines) {
  BlocklistReview review = review_blocklist(
      "! ids\r\n###a\r\n###a\r\n###b\r\n\r\nbad\r\n##.x\r\n##.y\r\n##.y z\r\n##.y");
  EXPECT_EQ(review.ids, 2u);
  EXPECT_EQ(review.classes, 2u);
  ASSERT_EQ(review.ignored.size(), 2u);
  EXPECT_EQ(review.ignored[0].line_number, 6u);
  EXPECT_EQ(review.ignored[0].line, "bad");
  EXPECT_EQ(review.ignored[1].line_number, 9u);
  EXPECT_EQ(review.ignored[1].line, "##.y z");
}

// One carriage return is taken as part of the line ending. The second stays in the name, where it
// is not an allowed character, so the class is not counted.
TEST(ReviewBlocklist, ALineWithTwoCarriageReturnsIsIgnored) {
  BlocklistReview review = review_blocklist("##.x\r\r\n");
  EXPECT_EQ(review.classes, 0u);
  ASSERT_EQ(review.ignored.size(), 1u);
  EXPECT_EQ(review.ignored[0].line, "##.x\r");
}

}  // namespace
}  // namespace dc::check
