/*
 * Runs FileBlocker end to end on a single rule file, from listing the directory through claiming a
 * URL to reading the file's commands. The fixture keeps a temporary data directory, the path of
 * its rule file and one parsed page; each test writes the file first, then lists, then decides.
 * Answers are compared as described text, and an unusable file must give a stop and no commands.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "describe.h"
#include "file_blocker.h"
#include "html/document.h"
#include "support/temp_dir.h"

namespace dc {
namespace {

namespace fs = std::filesystem;
using testing::describe;
using testing::TempDir;

// A data directory with one rule file, b.c.xml, holding `content`.
class OneRuleFile : public ::testing::Test {
 protected:
  void write(const std::string& content) {
    fs::create_directories(data_ / "cookie-blockers");
    path_ = data_.write("cookie-blockers/b.c.xml", content);
  }
  // Call write() first: the listing's blocker is dereferenced unchecked, so the rule directory has
  // to exist by then.
  FileBlocker blocker() const { return *FileBlocker::list(data_.path()).blocker; }
  // The commands the blocker gives on `url`, described, or "not mine".
  std::string commands(const FileBlocker& blocker, std::string_view url) const {
    Answer answer = blocker.decide(url, page_);
    // The message is streamed only when the expectation fails, so `stop` is dereferenced only when
    // it holds a value.
    EXPECT_FALSE(answer.stop.has_value()) << url << ": " << answer.stop->message;
    if (!answer.commands) return "not mine";
    EXPECT_EQ(answer.source, path_);
    std::string described;
    for (const QuteCommand& command : *answer.commands) described += describe(command) + " ";
    return described;
  }
  TempDir data_;
  std::string path_;
  // The page holds a consent button, yet example.org still gets "not mine": the URL decides the
  // claim here.
  html::Document page_ = html::Document::parse("<div id=onetrust-accept-btn-handler></div>");
};

TEST_F(OneRuleFile, ClaimsItsHostsAndGivesTheirCommands) {
  write("<rules><click element=\"#a\"/><wait/></rules>");
  FileBlocker rules = blocker();
  EXPECT_EQ(commands(rules, "https://example.org/"), "not mine");
  EXPECT_EQ(commands(rules, "https://www.b.c/"), "click(#a) pause() ");
}

TEST_F(OneRuleFile, AFileWithoutCommandsStillClaimsThePage) {
  write("<?xml version=\"1.0\"?>\n<!-- nothing yet -->\n");
  // The empty string means claimed with no commands, which differs from "not mine".
  EXPECT_EQ(commands(blocker(), "https://b.c/"), "");
}

// An unusable file stops the run with nothing of it sent, its place kept for the check tool.
TEST_F(OneRuleFile, StopsOnAnUnusableFile) {
  write("<rules><click element=\"#a\"/><wait/><klick element=\"#b\"/></rules>");
  Answer answer = blocker().decide("https://b.c/", page_);
  EXPECT_FALSE(answer.commands.has_value());
  ASSERT_TRUE(answer.stop.has_value());
  EXPECT_EQ(answer.stop->message, "Could not parse file \"" + path_ + "\"");
  // Column 36 is where <klick> starts: <rules> takes columns 1-7, the click element 8-28 and
  // <wait/> 29-35.
  EXPECT_EQ(answer.stop->place, path_ + ":1:36: unknown element <klick>");
  EXPECT_EQ(answer.source, path_);
}

TEST_F(OneRuleFile, StopsWhenTheFileIsGoneSinceListing) {
  write("<click element=\"#a\"/>");
  FileBlocker rules = blocker();
  // The blocker already holds the path from listing, so the host still matches and the failure
  // appears only when decide() opens the file.
  std::remove(path_.c_str());
  Answer answer = rules.decide("https://b.c/", page_);
  EXPECT_FALSE(answer.commands.has_value());
  ASSERT_TRUE(answer.stop.has_value());
  EXPECT_EQ(answer.stop->message,
            "Could not open the rule file \"" + path_ + "\": No such file or directory");
  EXPECT_EQ(answer.stop->place, std::nullopt);
}

}  // namespace
}  // namespace dc
