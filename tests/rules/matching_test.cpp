/*
 * Checks which rule file FileBlocker picks for a URL and when it stops instead. RuleDirectory
 * creates empty rule files, since matching depends on their names alone, and its blocker() lists
 * them afresh. The helpers found() and stop_at() each ask find_matching_file and fail the test if
 * the other outcome appears, so a match result never holds both a path and an unnoticed stop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "file_blocker.h"
#include "support/temp_dir.h"
#include "url/host.h"

namespace dc {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The rule file FileBlocker finds for `url`, failing the test on a stop.
std::optional<std::string> found(const FileBlocker& blocker, std::string_view url) {
  FileBlocker::Match match = blocker.find_matching_file(url);
  EXPECT_FALSE(match.stop.has_value()) << url << ": " << match.stop->message;
  return match.path;
}

// The message of the stop FileBlocker gives for `url`, or "(no stop)".
std::string stop_at(const FileBlocker& blocker, std::string_view url) {
  FileBlocker::Match match = blocker.find_matching_file(url);
  EXPECT_FALSE(match.path.has_value()) << url;
  // Returning a marker lets the caller's comparison fail with readable text instead of
  // dereferencing an empty optional.
  if (!match.stop) return "(no stop)";
  EXPECT_FALSE(match.stop->place.has_value()) << url;
  return match.stop->message;
}

// A data directory whose rule directory holds the rule files `names`, all empty.
class RuleDirectory {
 public:
  // `RuleDirectory rules{}` also lands here with an empty list, as the class has no default
  // constructor; the directory then exists but holds no rule files.
  explicit RuleDirectory(std::initializer_list<std::string> names) {
    fs::create_directory(data_ / "cookie-blockers");
    for (const std::string& name : names) data_.write("cookie-blockers/" + name, "");
  }
  FileBlocker blocker() const { return *FileBlocker::list(data_.path()).blocker; }
  // Builds the path as the blocker reports it, so results can be compared as plain strings.
  std::string path(const std::string& name) const { return data_ / ("cookie-blockers/" + name); }

 private:
  TempDir data_;
};

TEST(FileBlockerMatching, MatchesHostSuffix) {
  RuleDirectory rules{"b.c.xml"};
  FileBlocker blocker = rules.blocker();
  // The file's stem is b.c and the host must end with it: a.b.c and ab.c do, while b.c.d, c and
  // b.cc do not. Port, path, query and user information play no part.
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
    EXPECT_EQ(found(blocker, url), expected ? std::optional(rules.path("b.c.xml")) : std::nullopt)
        << url;
  }
}

// The host is lower-cased by parsing but the stem is left as it is, so a file named with capitals
// never matches these hosts, even when the URL uses the same capitals.
TEST(FileBlockerMatching, ComparesStemsCaseSensitively) {
  RuleDirectory rules{"B.C.xml"};
  FileBlocker blocker = rules.blocker();
  EXPECT_EQ(found(blocker, "https://A.B.C/"), std::nullopt);
  EXPECT_EQ(found(blocker, "https://b.c/"), std::nullopt);
}

TEST(FileBlockerMatching, FirstListedFileWins) {
  RuleDirectory rules{"b.c.xml", "a.b.c.xml"};
  FileBlocker blocker = rules.blocker();
  ASSERT_EQ(blocker.files().size(), 2u);
  // Both stems fit the host a.b.c, and the longer one gets no preference. The listing order is up
  // to the file system, so the expectation is the first listed file, not a fixed name.
  EXPECT_EQ(found(blocker, "https://a.b.c/"), blocker.files()[0]);
}

TEST(FileBlockerMatching, NoRuleFileMatchesNothing) {
  RuleDirectory rules{};
  EXPECT_EQ(found(rules.blocker(), "https://example.org/"), std::nullopt);
}

TEST(FileBlockerMatching, StopsOnAUrlWithoutHost) {
  RuleDirectory rules{"b.c.xml"};
  FileBlocker blocker = rules.blocker();
  // These URLs have no host to compare with a stem. That is a stop, not a plain "no match", and
  // its message has no further detail.
  for (const char* url : {"about:blank", "data:text/html,<p>x</p>", "file:///tmp/page.html"}) {
    EXPECT_EQ(stop_at(blocker, url), "Could not parse the url") << url;
  }
}

TEST(FileBlockerMatching, StopsOnAUrlThatDoesNotParse) {
  // With no rule files to compare, the stop shows that the URL is parsed before the list is
  // consulted.
  RuleDirectory rules{};
  FileBlocker blocker = rules.blocker();
  for (const char* url : {"", "example.org", "https://exa mple.org/"}) {
    url::HostResult parsed = url::parse_host(url);
    // Guards the next check: the expected message borrows its detail from parse_host, so the parse
    // has to have failed.
    ASSERT_EQ(parsed.status, url::HostResult::Status::kFailure) << url;
    EXPECT_EQ(stop_at(blocker, url), "Could not parse the url: " + parsed.error) << url;
  }
}

TEST(FileBlockerMatching, StopsAtAStemThatIsNotUtf8) {
  RuleDirectory rules{"\xFF.xml"};
  FileBlocker blocker = rules.blocker();
  // The file on disk has the single byte FF in its name, but the message shows it as the four
  // characters \xFF, hence the doubled backslash in the expected path.
  EXPECT_EQ(stop_at(blocker, "https://b.c/"),
            "The name of the rule file \"" + rules.path("\\xFF.xml") + "\" is not valid UTF-8");
}

}  // namespace
}  // namespace dc
