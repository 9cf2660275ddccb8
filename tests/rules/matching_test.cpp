#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_blocker.h"
#include "support/exactly.h"
#include "support/temp_dir.h"
#include "url/host.h"

namespace dc {
namespace {

namespace fs = std::filesystem;
using testing::exactly;
using testing::TempDir;

// A data directory whose rule directory holds the rule files `names`, all empty.
class RuleDirectory {
 public:
  explicit RuleDirectory(std::initializer_list<std::string> names) {
    fs::create_directory(data_ / "cookie-blockers");
    for (const std::string& name : names) data_.write("cookie-blockers/" + name, "");
  }
  FileBlocker blocker() const { return FileBlocker(data_.path()); }
  std::string path(const std::string& name) const { return data_ / ("cookie-blockers/" + name); }

 private:
  TempDir data_;
};

TEST(FileBlockerMatching, MatchesHostSuffix) {
  RuleDirectory rules{"b.c.xml"};
  FileBlocker blocker = rules.blocker();
  const std::pair<const char*, bool> cases[] = {
      {"https://b.c/", true},
      {"https://a.b.c/", true},
      {"https://a.b.c:8080/some/path?q=1#top", true},
      {"http://user:pw@a.b.c/", true},
      // A suffix of characters, not of labels.
      {"https://ab.c/", true},
      // Parsing lower-cases a web URL's host.
      {"https://A.B.C/", true},
      {"https://b.c.d/", false},
      {"https://c/", false},
      {"https://b.cc/", false},
  };
  for (const auto& [url, expected] : cases) {
    std::optional<std::string> found = blocker.find_matching_file(url);
    EXPECT_EQ(found, expected ? std::optional(rules.path("b.c.xml")) : std::nullopt) << url;
  }
}

TEST(FileBlockerMatching, ComparesStemsCaseSensitively) {
  RuleDirectory rules{"B.C.xml"};
  FileBlocker blocker = rules.blocker();
  EXPECT_EQ(blocker.find_matching_file("https://A.B.C/"), std::nullopt);
  EXPECT_EQ(blocker.find_matching_file("https://b.c/"), std::nullopt);
}

TEST(FileBlockerMatching, FirstListedFileWins) {
  RuleDirectory rules{"b.c.xml", "a.b.c.xml"};
  FileBlocker blocker = rules.blocker();
  ASSERT_EQ(blocker.files().size(), 2u);
  EXPECT_EQ(blocker.find_matching_file("https://a.b.c/"), blocker.files()[0]);
}

TEST(FileBlockerMatching, NoRuleFileMatchesNothing) {
  RuleDirectory rules{};
  EXPECT_EQ(rules.blocker().find_matching_file("https://example.org/"), std::nullopt);
}

TEST(FileBlockerMatchingDeathTest, StopsOnAUrlWithoutHost) {
  RuleDirectory rules{"b.c.xml"};
  FileBlocker blocker = rules.blocker();
  for (const char* url : {"about:blank", "data:text/html,<p>x</p>", "file:///tmp/page.html"}) {
    EXPECT_EXIT(blocker.find_matching_file(url), ::testing::ExitedWithCode(101),
                exactly("Could not parse the url\n"))
        << url;
  }
}

TEST(FileBlockerMatchingDeathTest, StopsOnAUrlThatDoesNotParse) {
  RuleDirectory rules{};
  FileBlocker blocker = rules.blocker();
  for (const char* url : {"", "example.org", "https://exa mple.org/"}) {
    url::HostResult parsed = url::parse_host(url);
    ASSERT_EQ(parsed.status, url::HostResult::Status::Failure) << url;
    EXPECT_EXIT(blocker.find_matching_file(url), ::testing::ExitedWithCode(101),
                exactly("Could not parse the url: " + parsed.error + "\n"))
        << url;
  }
}

TEST(FileBlockerMatchingDeathTest, StopsAtAStemThatIsNotUtf8) {
  RuleDirectory rules{"\xFF.xml"};
  FileBlocker blocker = rules.blocker();
  EXPECT_EXIT(blocker.find_matching_file("https://b.c/"), ::testing::ExitedWithCode(101),
              exactly("The name of the rule file \"" + rules.path("\\xFF.xml") +
                      "\" is not valid UTF-8\n"));
}

}  // namespace
}  // namespace dc
