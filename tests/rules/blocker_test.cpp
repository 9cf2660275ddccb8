#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "describe.h"
#include "file_blocker.h"
#include "html/document.h"
#include "support/exactly.h"
#include "support/temp_dir.h"

namespace dc {
namespace {

namespace fs = std::filesystem;
using testing::describe;
using testing::exactly;
using testing::TempDir;

// A data directory with one rule file, b.c.xml, holding `content`.
class OneRuleFile : public ::testing::Test {
 protected:
  void write(const std::string& content) {
    fs::create_directories(data_ / "cookie-blockers");
    path_ = data_.write("cookie-blockers/b.c.xml", content);
  }
  TempDir data_;
  std::string path_;
  html::Document page_ = html::Document::parse("<div id=onetrust-accept-btn-handler></div>");
};

TEST_F(OneRuleFile, ClaimsItsHostsAndGivesTheirCommands) {
  write("<rules><click element=\"#a\"/><wait/></rules>");
  FileBlocker blocker(data_.path());
  EXPECT_FALSE(blocker.matches("https://example.org/", page_));
  EXPECT_TRUE(blocker.matches("https://www.b.c/", page_));
  std::string commands;
  for (const QuteCommand& command : blocker.block("https://www.b.c/", page_)) {
    commands += describe(command) + " ";
  }
  EXPECT_EQ(commands, "click(#a) pause() ");
  EXPECT_TRUE(blocker.block("https://example.org/", page_).empty());
}

TEST_F(OneRuleFile, AFileWithoutCommandsStillClaimsThePage) {
  write("<?xml version=\"1.0\"?>\n<!-- nothing yet -->\n");
  FileBlocker blocker(data_.path());
  EXPECT_TRUE(blocker.matches("https://b.c/", page_));
  EXPECT_TRUE(blocker.block("https://b.c/", page_).empty());
}

using OneRuleFileDeathTest = OneRuleFile;

TEST_F(OneRuleFileDeathTest, StopsOnAnUnusableFile) {
  write("<rules><click element=\"#a\"/><wait/><klick element=\"#b\"/></rules>");
  FileBlocker blocker(data_.path());
  EXPECT_EXIT(blocker.block("https://b.c/", page_), ::testing::ExitedWithCode(101),
              exactly("Could not parse file \"" + path_ + "\"\n"));
}

TEST_F(OneRuleFileDeathTest, StopsWhenTheFileIsGoneSinceListing) {
  write("<click element=\"#a\"/>");
  FileBlocker blocker(data_.path());
  std::remove(path_.c_str());
  EXPECT_EXIT(
      blocker.block("https://b.c/", page_), ::testing::ExitedWithCode(101),
      exactly("Could not open the rule file \"" + path_ + "\": No such file or directory\n"));
}

}  // namespace
}  // namespace dc
