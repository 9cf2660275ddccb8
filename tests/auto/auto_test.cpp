/*
 * Tests how settings text is parsed and how a rule directory is turned into a Greasemonkey script.
 * The settings test works on strings alone, while the script test writes rule files into a
 * directory of its own through write() and searches the generated text for what must and must not
 * be in it. Where DC_NODE is defined, the script is also saved and given to that program for a
 * syntax check.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "auto/greasemonkey.h"
#include "auto/settings.h"

namespace dc::automatic {
namespace {

TEST(AutomaticSettings, ReadsHostsAndTheHeuristicSwitch) {
  Settings settings = parse_settings(
      "# comment\n\nmail.example.com\r\n  .shop.example  \nheuristic off\nMail.Example\n"
      "a..b\nexample.com/path\n");
  EXPECT_EQ(settings.excluded_hosts,
            (std::vector<std::string>{"mail.example.com", "shop.example"}));
  EXPECT_FALSE(settings.heuristic);
  EXPECT_EQ(settings.problems,
            (std::vector<std::string>{
                "automatic.txt:6: \"Mail.Example\" is neither a host in lower case nor "
                "\"heuristic off\"; left out",
                "automatic.txt:7: \"a..b\" is neither a host in lower case nor \"heuristic off\"; "
                "left out",
                "automatic.txt:8: \"example.com/path\" is neither a host in lower case nor "
                "\"heuristic off\"; left out"}));
  EXPECT_TRUE(parse_settings("").heuristic);
  // The switch must match exactly: a second space makes the line a problem.
  EXPECT_TRUE(parse_settings("heuristic  off").problems.size() == 1);
}

class GreasemonkeyScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart.
    dir_ = std::filesystem::temp_directory_path() / ("dc-auto-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "cookie-blockers");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "cookie-blockers" / name, std::ios::binary) << text;
  }
  std::filesystem::path dir_;
};

// What the rule directory holds is data in the script: nothing in it can end the script, close
// a literal or add code, and what is unusable is left out with a reason.
TEST_F(GreasemonkeyScript, EmbedsTheRuleDirectoryAsData) {
  write("example.org.xml",
        "<site><js source='x(\"</script>\xE2\x80\xA8\")'/><click element='a[title=\"}) ;(\"]'/>"
        "<wait time='999999'/></site>");
  write("broken.example.xml", "<site><click/></site>");
  write("blocklist.txt", "###cookie-wall\n##.cookie-bar\n");
  write("automatic.txt", "skip me\n");
  Script script = greasemonkey_script(dir_.string());
  EXPECT_TRUE(script.text.starts_with("// ==UserScript==\n"));
  EXPECT_NE(script.text.find(std::string(kOwnLine) + "\n"), std::string::npos);
  EXPECT_EQ(script.text.find("</script>"), std::string::npos);
  // The '<' of "</script>" and U+2028 arrive as escapes. The delimiter j is needed because the
  // text itself contains )" before its end.
  EXPECT_NE(script.text.find(R"j({"kind":"js","source":"x(\"\u003c/script>\u2028\")"})j"),
            std::string::npos);
  // The wait of 999999 ms is held to 60000.
  EXPECT_NE(script.text.find(R"({"kind":"pause","ms":60000})"), std::string::npos);
  EXPECT_NE(script.text.find(R"("ids":["cookie-wall"],"classes":["cookie-bar"])"),
            std::string::npos);
  ASSERT_EQ(script.problems.size(), 2u);
  EXPECT_NE(script.problems[0].find("broken.example.xml"), std::string::npos);
  EXPECT_NE(script.problems[1].find("automatic.txt:1: \"skip me\""), std::string::npos);
  EXPECT_EQ(script.text.find("broken.example"), std::string::npos);
#ifdef DC_NODE
  std::filesystem::path file = dir_ / "script.js";
  std::ofstream(file, std::ios::binary) << script.text;
  std::string command = std::string(DC_NODE) + " --check " + file.string();
  EXPECT_EQ(std::system(command.c_str()), 0);
#endif
}

}  // namespace
}  // namespace dc::automatic
