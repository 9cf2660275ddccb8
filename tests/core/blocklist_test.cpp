#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blocklist/removals.h"
#include "blocklist_blocker.h"
#include "support/temp_dir.h"

namespace dc {
namespace {

using Kind = BlocklistLine::Kind;

TEST(BlocklistLine, ClassifiesEachShape) {
  // The first two characters may be any ASCII, as in "xy#A_b-9", unless the first is "!", which
  // makes a comment. The rest of the name is judged before the third character: "##div" has a good
  // rest, "iv", and is no entry for its "d", while "example.com##.banner" counts as a bad
  // character. In the last row the second byte is already part of a two-byte letter, so the prefix
  // is not ASCII.
  const std::vector<std::tuple<std::string, Kind, std::string>> cases = {
      {"###cookie-banner", Kind::kId, "cookie-banner"},
      {"##.cc-window", Kind::kClass, "cc-window"},
      {"xy#A_b-9", Kind::kId, "A_b-9"},
      {"!!#commented", Kind::kComment, ""},
      {"! ##.cc-window", Kind::kComment, ""},
      {"", Kind::kTooShort, ""},
      {"#", Kind::kTooShort, ""},
      {"##", Kind::kNotAnEntry, ""},
      {"###", Kind::kId, ""},
      {"##.", Kind::kClass, ""},
      {"##+js(x)", Kind::kBadCharacter, ""},
      {"##a", Kind::kNotAnEntry, ""},
      {"##div", Kind::kNotAnEntry, ""},
      {"##.a b", Kind::kBadCharacter, ""},
      {"##.a\t", Kind::kBadCharacter, ""},
      {"##.a.b", Kind::kBadCharacter, ""},
      {"##.a#b", Kind::kBadCharacter, ""},
      {"example.com##.banner", Kind::kBadCharacter, ""},
      {"##.caf\xC3\xA9", Kind::kBadCharacter, ""},
      {"##.a\r", Kind::kBadCharacter, ""},
      {"\xC3\xA9#x", Kind::kNonAsciiPrefix, ""},
      {"#\xC3\xA9x", Kind::kNonAsciiPrefix, ""},
  };
  for (const auto& [line, kind, name] : cases) {
    BlocklistLine got = classify_blocklist_line(line);
    EXPECT_EQ(got.kind, kind) << line;
    EXPECT_EQ(got.name, name) << line;
  }
}

TEST(ParseBlocklist, SplitsLinesAndDropsOneCarriageReturn) {
  BlockedNames lf = parse_blocklist("! list\n###a\n##.b\n##.b\n###c");
  BlockedNames crlf = parse_blocklist("! list\r\n###a\r\n##.b\r\n##.b\r\n###c");
  for (const BlockedNames* names : {&lf, &crlf}) {
    EXPECT_EQ(names->blocked_ids.sorted(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(names->blocked_classes.sorted(), (std::vector<std::string>{"b"}));
  }
  // Only one carriage return belongs to the line ending. The other is left in the name and spoils
  // the entry.
  EXPECT_TRUE(parse_blocklist("###a\r\r\n").blocked_ids.empty());
  EXPECT_TRUE(parse_blocklist("").blocked_ids.empty());
}

TEST(NameSet, KeepsEachNameOnceThroughGrowth) {
  // The empty name comes first because it is a real member, as the line "###" gives it, and must
  // not be confused with a free place in the set.
  std::vector<std::string> names = {""};
  for (int i = 0; i < 1000; ++i) names.push_back("n" + std::to_string(i));
  NameSet set;
  // The first pass reports each name as new, and the second reports each as present and must not
  // raise the size. The lookups follow after all 1001 insertions, when growth could have lost an
  // early name.
  for (const std::string& name : names) EXPECT_TRUE(set.insert(name)) << name;
  for (const std::string& name : names) EXPECT_FALSE(set.insert(name)) << name;
  EXPECT_EQ(set.size(), names.size());
  for (const std::string& name : names) EXPECT_TRUE(set.contains(name)) << name;
  for (const char* absent : {"n1000", "n", " ", "N1"}) EXPECT_FALSE(set.contains(absent));
  std::vector<std::string> expected = names;  // the set views `names`, which stays as it is
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(set.sorted(), expected);
  EXPECT_FALSE(NameSet().contains(""));
}

class Blocklist : public ::testing::Test {
 protected:
  void SetUp() override { dir_.mkdir("cookie-blockers"); }
  void list(std::string_view text) { dir_.write("cookie-blockers/blocklist.txt", text); }
  // A new blocker for each call, with nothing kept from an earlier one.
  BlocklistBlocker blocker() const { return BlocklistBlocker(dir_.path()); }
  bool matches(const std::string& page) const {
    return blocker().matches("https://x.example/", html::Document::parse(page));
  }
  std::vector<std::string> block(const std::string& page) const {
    std::vector<std::string> lines;
    for (const QuteCommand& c :
         blocker().block("https://x.example/", html::Document::parse(page))) {
      lines.push_back(to_text(c));
    }
    return lines;
  }

  testing::TempDir dir_;
};

// The line that removes every element matching the selector list `selectors`.
std::string remove_all(const std::string& selectors) {
  return "jseval -q Array.prototype.slice.call(document.querySelectorAll(\"" + selectors +
         "\")).forEach(function(e, idx) {e.remove()})";
}

TEST_F(Blocklist, MatchesWholeIdsAndClassesExactly) {
  list("###banner\n##.cc\n");
  // Near misses for each rule: a longer id, another case, and the right names in the wrong
  // attribute. In the third row several spaces and a tab separate the classes. The element inside
  // an HTML comment is not part of the document.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"<div id=banner></div>", true},
      {"<div id=banner2></div><div id=Banner></div>", false},
      {"<p class='x  cc\ty'></p>", true},
      {"<p class='ccc CC'></p>", false},
      {"<p class=banner id=cc></p>", false},
      {"<!-- <div id=banner> -->", false},
      {"", false},
  };
  for (const auto& [page, expected] : cases) EXPECT_EQ(matches(page), expected) << page;
}

// A line that names what the page has but is no entry (a comment, a compound, a prefix that is
// not ASCII) must not match: the blocklist is read against the page's names, and the page
// decides which lines are looked at closely.
TEST_F(Blocklist, LinesThatAreNoEntriesDoNotMatchWhatThePageHas) {
  const std::string page = "<div id='a b' class='c'></div><p id=\xC3\xA9 class='d'></p>";
  for (const char* line : {"###a b", "!#.c", "\xC3\xA9.c", "###\xC3\xA9"}) {
    list(std::string(line) + "\n");
    EXPECT_FALSE(matches(page)) << line;
  }
  // Lines that are passed over must not end the search: the valid entry comes last and still
  // matches.
  list("##.absent\n!#.c\n##.d\n");
  EXPECT_TRUE(matches(page));
}

TEST_F(Blocklist, EachNameOnceInTheOrderOfItsFirstElementIdsFirst) {
  list("###b\n###a\n##.m\n##.k\n##.absent\n");
  EXPECT_EQ(
      block("<div id=a class='k m'><p id=b class=k></p><p id=a></p></div><i class='k k'></i>"),
      std::vector<std::string>{remove_all("#a, #b, .k, .m")});
}

// Past kMaxRemovedNames listed names on the page, the first ones in that order are removed
// and the rest left: the cap falling among the ids, among the classes, and within the class
// list of one element.
TEST_F(Blocklist, RemovesTheFirstNamesUpToTheCap) {
  struct Case {
    const char* name;
    size_t ids, classes;
    bool one_element;  // every class on one element
  };
  const Case cases[] = {{"ids past the cap", kMaxRemovedNames + 300, 10, false},
                        {"ids, then classes past the cap", 700, kMaxRemovedNames, false},
                        {"one element's classes past the cap", 0, kMaxRemovedNames + 5, true}};
  for (const Case& c : cases) {
    std::string text, page, classes;
    std::vector<std::string> names;
    for (size_t k = 0; k < c.ids; ++k) {
      text += "###i" + std::to_string(k) + "\n";
      page += "<p id=i" + std::to_string(k) + "></p>";
      names.push_back("#i" + std::to_string(k));
    }
    for (size_t k = 0; k < c.classes; ++k) {
      text += "##.c" + std::to_string(k) + "\n";
      if (c.one_element) {
        classes += " c" + std::to_string(k);
      } else {
        page += "<p class=c" + std::to_string(k) + "></p>";
      }
      names.push_back(".c" + std::to_string(k));
    }
    if (c.one_element) page += "<div class='" + classes + "'></div>";
    list(text);
    names.resize(kMaxRemovedNames);
    std::vector<std::string> expected;
    for (const QuteCommand& command : removal_commands(names)) expected.push_back(to_text(command));
    EXPECT_EQ(block(page), expected) << c.name;
  }
}

// "#" alone is no selector, so the empty id is selected by its attribute (with the "i" flag, which
// the browser test shows Chromium needs).
TEST_F(Blocklist, TheEmptyIdMatchesAnEmptyIdAttribute) {
  list("###\n##.\n");
  EXPECT_FALSE(matches("<div id=x class=''></div>"));
  EXPECT_EQ(block("<div id=''></div><div id></div>"),
            std::vector<std::string>{remove_all("[id='' i]")});
}

// A name that is not an identifier as written ("123", "-1x", "-") would make a selector the
// page rejects, so nothing would be removed although the blocklist took the page.
TEST_F(Blocklist, NamesThatAreNotIdentifiersAreEscaped) {
  list("###123\n###-1x\n##.-\n##.9\n");
  EXPECT_EQ(block("<p id=123></p><p id=-1x class='- 9'></p>"),
            std::vector<std::string>{remove_all("#\\\\31 23, #-\\\\31 x, .\\\\-, .\\\\39 ")});
}

TEST_F(Blocklist, AnUnusableFileIsAnEmptyList) {
  const std::string page = "<div id=banner></div>";
  EXPECT_FALSE(matches(page));  // missing
  // One bad byte on the second line discards the whole file, including the valid entry before it.
  list("###banner\n\xFF\n");
  EXPECT_FALSE(matches(page));  // not UTF-8
  // The name has to be free before a directory, and later a FIFO, can be created under it.
  std::filesystem::remove(dir_ / "cookie-blockers/blocklist.txt");
  dir_.mkdir("cookie-blockers/blocklist.txt");
  EXPECT_FALSE(matches(page));  // a directory
  std::filesystem::remove(dir_ / "cookie-blockers/blocklist.txt");
  ASSERT_EQ(::mkfifo((dir_ / "cookie-blockers/blocklist.txt").c_str(), 0600), 0);
  EXPECT_FALSE(matches(page));  // a FIFO nobody writes to must not hang the run
}

TEST_F(Blocklist, EachCallReadsTheFileAfresh) {
  list("###a\n");
  BlocklistBlocker b = blocker();
  html::Document page = html::Document::parse("<p id=a></p><p id=b></p>");
  EXPECT_TRUE(b.matches("", page));
  list("###b\n");
  EXPECT_EQ(b.block("", page), std::vector<QuteCommand>{command::JsEval{js::RemoveAny{"#b"}}});
}

// A page may carry thousands of a long list's names: they go out in as few lines as the
// browser takes whole, every name once and in order, and no more than the cap.
TEST(RemovalCommands, PacksSelectorsIntoWholeLinesUpToTheCap) {
  for (size_t count : {size_t{0}, size_t{1}, size_t{300}, kMaxRemovedNames + 500}) {
    std::vector<std::string> selectors;
    for (size_t k = 0; k < count; ++k) selectors.push_back(".name-" + std::to_string(k));
    std::vector<QuteCommand> commands = removal_commands(selectors);
    EXPECT_EQ(find_oversized_line(commands), std::nullopt) << count;
    std::string joined;
    size_t bytes = 0;
    for (const QuteCommand& command : commands) {
      const auto& remove = std::get<js::RemoveAny>(std::get<command::JsEval>(command).js);
      joined += (joined.empty() ? "" : ", ") + remove.selector;
      bytes += to_text(command).size() + 1;
    }
    size_t used = std::min(count, kMaxRemovedNames);
    std::string expected;
    for (size_t k = 0; k < used; ++k) expected += (k == 0 ? "" : ", ") + selectors[k];
    EXPECT_EQ(joined, expected) << count;
    // Full lines but the last: one line more than the bytes need at the most.
    EXPECT_LE(commands.size(), bytes / kMaxLineBytes + 1) << count;
  }
}

// Escapes count towards the line: a name whose selector doubles in the line fills it sooner.
TEST(RemovalCommands, CountsTheEscapedTextOfEachSelector) {
  std::vector<std::string> selectors(400, "#\\31 23-\"quoted\"");
  std::vector<QuteCommand> commands = removal_commands(selectors);
  EXPECT_EQ(find_oversized_line(commands), std::nullopt);
  EXPECT_GT(commands.size(), 1u);
}

}  // namespace
}  // namespace dc
