// Runs the built decline-cookies-check on small data directories and compares its report.

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "support/temp_dir.h"

namespace dc {
namespace {

using testing::RunResult;

// Gives each test an empty rule directory, runs the tool on it as a separate process and looks at
// its exit status and output. Across these tests status 0 means nothing unusable was found, even
// if there are notes, 1 a problem in the rule files, blocklist or directory, 2 a command line or
// environment the tool cannot work with, and 3 a report that could not be written.
class CheckTool : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = dir_.mkdir("data");
    rules_ = dir_.mkdir("data/cookie-blockers");
  }

  std::string write(std::string_view name, std::string_view contents) {
    return dir_.write("data/cookie-blockers/" + std::string(name), contents);
  }
  // PATH is the only variable passed, so neither HOME nor an XDG variable of the tester can affect
  // the result; the data directory comes from the argument.
  RunResult check() {
    return testing::run_check({"--data-dir", data_}, {{"PATH", "/usr/bin:/bin"}}, dir_.path());
  }
  // The report without its first line (the rule directory) and last line (the totals).
  std::string body(const RunResult& r) {
    std::string out = r.out;
    size_t first = out.find('\n');
    // The search starts before the final line feed and so finds the one that ends the line before
    // the totals. For "A\nB\nC\n", first is 1 and last is 3, which leaves "B\n".
    size_t last = out.rfind('\n', out.size() - 2);
    if (first == std::string::npos || last == std::string::npos || last < first) return out;
    return out.substr(first + 1, last - first);
  }
  // The names of the rule directory in the order the system lists them.
  std::vector<std::string> listing() {
    // readdir promises no order, so tests that depend on it ask for the order instead of assuming
    // one. The directory must not change between this call and the run.
    std::vector<std::string> names;
    DIR* dir = ::opendir(rules_.c_str());
    while (const dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
  }

  testing::TempDir dir_;
  std::string data_;
  std::string rules_;
};

TEST_F(CheckTool, AUsableRuleFileGivesItsNumberOfCommands) {
  write("example.org.xml", "<rules><click element=\"#a\"/><wait/></rules>");
  RunResult r = check();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Rule directory " + rules_ + "\n" + rules_ +
                       "/example.org.xml: usable, 2 commands\n" + rules_ +
                       "/blocklist.txt: absent, so the blocklist removes nothing\n"
                       "1 rule file: 1 usable, 0 unusable\n");
  EXPECT_EQ(r.err, "");

  // Writing the same name again replaces the file. A lone command with no element around it is
  // usable, and the count turns singular.
  write("example.org.xml", "<wait/>");
  EXPECT_EQ(body(check()), rules_ + "/example.org.xml: usable, 1 command\n" + rules_ +
                               "/blocklist.txt: absent, so the blocklist removes nothing\n");
}

TEST_F(CheckTool, AnUnusableRuleFileGivesPathLineAndColumn) {
  struct Case {
    const char* content;
    const char* expected;  // after "PATH:"
  };
  // Faults of an element point at its '<', faults of an attribute at the name or value concerned.
  // In "  <debug type="Warning"/>" the '<' is column 3, the name type starts at 10 and the value
  // after its quote at 16; the repeated attribute is reported where its second name starts, at 22.
  const Case cases[] = {
      {"<rules>\n  <clik element=\"#a\"/>\n</rules>\n", "2:3: unknown element <clik>"},
      {"<r>\n<x:click element=\"y\"/>\n</r>", "2:1: unknown element <x:click>"},
      {"<rules>\n  <click/>\n</rules>", "2:3: <click> needs the attribute \"element\""},
      {"<r><remove Element=\"y\"/></r>",
       "1:4: <remove> needs the attribute \"element\" (found \"Element\"; names are "
       "case-sensitive)"},
      {"<r><js/></r>", "1:4: <js> needs the attribute \"source\""},
      {"<rules>\n  <debug type=\"Warning\"/>\n</rules>",
       "2:16: severity \"Warning\" is not one of error, info, warning"},
      {"<rules>\n  <wait/>\n</rule>\n",
       "3:1: mismatched end tag: expected </rules>, found </rule>"},
      {"</rules>", "1:1: end tag </rules> with no open element"},
      {"<r>\n  <click element=\"a\" element=\"b\"/>\n</r>", "2:22: attribute \"element\" repeated"},
      {"<r>\n<click element=#x/>\n</r>", "2:16: value of attribute \"element\" is not quoted"},
      {"<click element=\"\xFF\"/>", "1:17: value of attribute \"element\" is not valid UTF-8"},
      // The third element is at fault: the first two do not make the file usable.
      {"<r>\n<wait/>\n<wait/>\n<click/>\n</r>", "4:1: <click> needs the attribute \"element\""},
  };
  for (const Case& c : cases) {
    std::string path = write("site.xml", c.content);
    RunResult r = check();
    EXPECT_EQ(r.status, 1) << c.content;
    EXPECT_EQ(body(r), path + ":" + c.expected + "\n" + rules_ +
                           "/blocklist.txt: absent, so the blocklist removes nothing\n")
        << c.content;
    EXPECT_TRUE(r.out.ends_with("1 rule file: 0 usable, 1 unusable\n")) << r.out;
  }
}

TEST_F(CheckTool, ARuleFileWithALineTooLongForTheBrowserIsUnusable) {
  std::string path = write(
      "site.xml", "<r>\n<wait/>\n<click element=\"" + std::string(5000, 'a') + "\"/>\n</r>\n");
  RunResult r = check();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(body(r), path +
                         ":3:1: the run would stop: A command is too long for qutebrowser to "
                         "receive in one piece (5045 bytes, at most 4096); nothing was sent\n" +
                         rules_ + "/blocklist.txt: absent, so the blocklist removes nothing\n");
}

TEST_F(CheckTool, NotesWhatAUsableRuleFileSilentlyMakesLessOf) {
  struct Case {
    const char* content;
    const char* expected;  // after "PATH:", or "" for no note
  };
  // A note about a value points behind the opening quote, as with time at column 13, and a note
  // about an ignored attribute at its name. None of these changes the exit status.
  const Case cases[] = {
      {"<r>\n<click element=\"#a\"></click>\n</r>",
       "2:1: note: <click> has an end tag, so it gives no command; write it as <click .../>"},
      {"<wait time=\"1.5\"/>",
       "1:13: note: time \"1.5\" is not a whole number of milliseconds, so the pause is the "
       "default 500 ms"},
      {"<wait time=\"\"/>",
       "1:13: note: time \"\" is not a whole number of milliseconds, so the pause is the default "
       "500 ms"},
      {"<debug type=\"info\" message=\"hi\"/>",
       "1:20: note: <debug> ignores the attribute \"message\""},
      {"<click element=\"#b\" Element=\"#c\"/>",
       "1:21: note: <click> ignores the attribute \"Element\""},
      // Attributes that are read, even when they give what leaving them out would.
      {"<debug type=\"info\" msg=\"Debug\"/><wait time=\"+500\"/><rules checked></rules>", ""},
  };
  for (const Case& c : cases) {
    std::string path = write("site.xml", c.content);
    RunResult r = check();
    EXPECT_EQ(r.status, 0) << c.content;
    std::string body_text = body(r);
    // The first line of the body gives the number of commands, which differs from case to case, so
    // it is cut off before comparing.
    std::string after_usable = body_text.substr(body_text.find('\n') + 1);
    // With no expected note the blocklist line must follow at once, so an unwanted note fails the
    // test too.
    std::string note = *c.expected ? path + ":" + c.expected + "\n" : "";
    EXPECT_EQ(after_usable,
              note + rules_ + "/blocklist.txt: absent, so the blocklist removes nothing\n")
        << c.content;
  }
}

TEST_F(CheckTool, SaysWhyEntriesMeantAsRuleFilesArePassedOver) {
  std::string upper = write("b.c.XML", "<wait/>");
  std::string dot = write(".xml", "<wait/>");
  std::string directory = dir_.mkdir("data/cookie-blockers/sub.xml");
  std::string dangling = rules_ + "/gone.xml";
  ASSERT_EQ(::symlink("nowhere.xml", dangling.c_str()), 0);
  std::string loop = rules_ + "/loop.xml";
  // A link to itself cannot be resolved: examining it fails with ELOOP, whose system text ends the
  // expected line.
  ASSERT_EQ(::symlink("loop.xml", loop.c_str()), 0);
  std::string fifo = rules_ + "/pipe.xml";
  // Nobody writes to this pipe, so a plain open for reading would block; the tool has to find out
  // the type before it opens the entry.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Names that do not look like rule files must bring no line at all. They are missing from the
  // map below, so any mention of them breaks the comparison.
  write("notes.txt", "");
  write("README", "");
  write("blocklist.txt", "");
  std::map<std::string, std::string> expected = {
      {"b.c.XML", upper + ": passed over: extension must be lower-case xml\n"},
      {".xml", dot + ": passed over: the name has no stem before \".xml\"\n"},
      {"sub.xml", directory + ": passed over: a directory\n"},
      {"gone.xml", dangling + ": passed over: dangling symbolic link\n"},
      {"pipe.xml", fifo + ": passed over: not a regular file\n"},
      {"loop.xml", loop + ": passed over: cannot be examined: Too many levels of symbolic links\n"},
  };
  std::string in_listing_order;
  // The report follows the order of the directory listing, so the expected lines are put together
  // in that order; names without an entry in the map are skipped.
  for (const std::string& name : listing()) {
    if (expected.contains(name)) in_listing_order += expected[name];
  }
  RunResult r = check();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(body(r), in_listing_order + rules_ + "/blocklist.txt: 0 ids and 0 classes\n");
}

TEST_F(CheckTool, FlagsARuleFileThatAnEarlierOneShadows) {
  std::string general = write("example.org.xml", "<wait/>");
  std::string specific = write("www.example.org.xml", "<wait/>");
  bool general_first = listing().front() == "example.org.xml";
  std::string expected =
      general_first
          ? general + ": usable, 1 command\n" + specific + ": usable, 1 command\n" + specific +
                ": shadowed by " + general + ": every host it matches is taken by that file first\n"
          : specific + ": usable, 1 command\n" + general + ": usable, 1 command\n" + general +
                ": note: hosts ending in \"www.example.org\" are taken by " + specific + " first\n";
  RunResult r = check();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(body(r),
            expected + rules_ + "/blocklist.txt: absent, so the blocklist removes nothing\n");
}

TEST_F(CheckTool, NotesNamesThatNoWebPageMatches) {
  std::string path = write("Example.org.xml", "");
  RunResult r = check();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(body(r), path + ": usable, 0 commands\n" + path +
                         ": note: the name has capital letters, but the host of a web page is "
                         "lower-case, so no http or https page matches it\n" +
                         rules_ + "/blocklist.txt: absent, so the blocklist removes nothing\n");
}

TEST_F(CheckTool, NotesANameThatNoHostCanEnd) {
  std::string path = write("example.org (1).xml", "");
  RunResult r = check();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(body(r), path + ": usable, 0 commands\n" + path +
                         ": note: the name holds \" \", which no host holds, so no page matches "
                         "it\n" +
                         rules_ + "/blocklist.txt: absent, so the blocklist removes nothing\n");
}

TEST_F(CheckTool, AFileNameThatIsNotUtf8MakesTheFileUnusable) {
  // 0xFF occurs nowhere in UTF-8. The content is valid, so the name alone makes the file unusable,
  // and the report shows the byte as the four characters \xFF to stay printable.
  write("b\xFF.xml", "<wait/>");
  RunResult r = check();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(body(r), rules_ +
                         "/b\\xFF.xml: the file name is not valid UTF-8: the userscript stops on "
                         "every page that no earlier rule file takes\n" +
                         rules_ + "/blocklist.txt: absent, so the blocklist removes nothing\n");
}

TEST_F(CheckTool, ReportsWhatTheBlocklistAddsAndIgnores) {
  std::string blocklist = write("blocklist.txt",
                                "! starter list\n"
                                "\n"
                                "###cookie-banner\n"
                                "###cookie-banner\n"
                                "##.cc-window\n"
                                "example.com##.banner\n"
                                "##.consent \n"
                                "###\n");
  RunResult r = check();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(body(r), blocklist + ": 2 ids and 1 class\n" + blocklist +
                         ":6: ignored: \"example.com##.banner\": the third character must be "
                         "\"#\" (an id) or \".\" (a class); a site name before \"##\" is not "
                         "supported\n" +
                         blocklist +
                         ":7: ignored: \"##.consent \": a name may hold only ASCII letters, "
                         "digits, \"_\" and \"-\"\n" +
                         blocklist +
                         ":8: note: \"###\" blocks the empty id: it removes every element whose "
                         "id attribute is empty\n");
}

TEST_F(CheckTool, SummarisesManyIgnoredLines) {
  std::string text = "###kept\n";
  for (int i = 0; i < 13; ++i) text += "bad" + std::to_string(i) + "\n";
  std::string blocklist = write("blocklist.txt", text);
  std::string expected = blocklist + ": 1 id and 0 classes\n";
  for (int i = 0; i < 10; ++i) {
    expected += blocklist + ":" + std::to_string(i + 2) + ": ignored: \"bad" + std::to_string(i) +
                "\": the third character must be \"#\" (an id) or \".\" (a class)\n";
  }
  expected += blocklist + ": ... and 3 more ignored lines\n";
  RunResult r = check();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(body(r), expected);
}

TEST_F(CheckTool, ABlocklistTheUserscriptCannotReadIsAProblem) {
  std::string blocklist = write("blocklist.txt", "###a\n###b\xFF\n");
  RunResult r = check();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(body(r),
            blocklist + ":2: not valid UTF-8: the userscript ignores the whole blocklist\n");

  // The same path is reused for a directory and then a pipe, so each earlier entry has to be gone
  // first; ASSERT stops the test if it is not.
  ASSERT_EQ(::unlink(blocklist.c_str()), 0);
  dir_.mkdir("data/cookie-blockers/blocklist.txt");
  r = check();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(body(r), blocklist +
                         ": a directory: the userscript cannot read it, so the blocklist removes "
                         "nothing\n");

  ASSERT_EQ(::rmdir(blocklist.c_str()), 0);
  ASSERT_EQ(::mkfifo(blocklist.c_str(), 0600), 0);
  r = check();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(body(r), blocklist +
                         ": not a regular file: the userscript cannot read it, so the blocklist "
                         "removes nothing\n");
}

TEST_F(CheckTool, AMissingRuleDirectoryStopsEveryRun) {
  // This data directory exists but has no cookie-blockers in it. The whole output is compared
  // because there is no totals line for body() to cut off.
  std::string elsewhere = dir_.mkdir("empty");
  RunResult r =
      testing::run_check({"--data-dir", elsewhere}, {{"PATH", "/usr/bin:/bin"}}, dir_.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Rule directory " + elsewhere + "/cookie-blockers\n" + elsewhere +
                       "/cookie-blockers: not a directory: the userscript stops on every page "
                       "with \"Cannot find the directory containing the blockers\"\n");
}

TEST_F(CheckTool, FindsQutebrowsersDataDirectoryByItself) {
  // Both candidates exist, so the directory named in the report shows which variable won.
  dir_.mkdir("xdg/qutebrowser/cookie-blockers");
  dir_.mkdir("home/.local/share/qutebrowser/cookie-blockers");
  struct Case {
    std::map<std::string, std::string> environment;
    std::string directory;
  };
  const Case cases[] = {
      {{{"XDG_DATA_HOME", dir_ / "xdg"}, {"HOME", dir_ / "home"}},
       dir_ / "xdg/qutebrowser/cookie-blockers"},
      {{{"HOME", dir_ / "home"}}, dir_ / "home/.local/share/qutebrowser/cookie-blockers"},
      // Started by qutebrowser, which may run with a base directory of its own.
      {{{"QUTE_DATA_DIR", dir_ / "xdg/qutebrowser"}, {"HOME", dir_ / "home"}},
       dir_ / "xdg/qutebrowser/cookie-blockers"},
      // A relative XDG_DATA_HOME is not to be used.
      {{{"XDG_DATA_HOME", "xdg"}, {"HOME", dir_ / "home"}},
       dir_ / "home/.local/share/qutebrowser/cookie-blockers"},
  };
  for (const Case& c : cases) {
    RunResult r = testing::run_check({}, c.environment, dir_.path());
    EXPECT_EQ(r.status, 0) << c.directory;
    EXPECT_TRUE(r.out.starts_with("Rule directory " + c.directory + "\n")) << r.out;
  }
  RunResult r = testing::run_check({}, {}, dir_.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "decline-cookies-check: HOME is not set; give the data directory with --data-dir\n");
}

// A script that checks a rule collection must not take a report it never saw for a clean one.
TEST_F(CheckTool, AReportThatCannotBeWrittenExitsWithThree) {
  write("example.org.xml", "<rules><click element=\"#a\"/></rules>");
  // Writes to /dev/full fail for lack of space, and >&- starts the tool with standard output
  // closed.
  for (const char* redirect : {">/dev/full", ">&-"}) {
    std::string command = std::string(DC_CHECK_TOOL) + " --data-dir '" + data_ + "' " + redirect +
                          " 2>" + dir_.path() + "/err.txt";
    // system() returns a wait status, not the exit code, and WEXITSTATUS has a meaning only after
    // WIFEXITED holds.
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << redirect;
    EXPECT_EQ(WEXITSTATUS(status), 3) << redirect;
  }
}

TEST_F(CheckTool, WrongUsageExitsWithTwo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // The two spellings --data-dir a and --data-dir=b count as the same option, and --page and --raw
  // are refused without --url.
  const Case cases[] = {
      {{"--bogus"}, "unknown argument '--bogus'"},
      {{"example.org"}, "unknown argument 'example.org'"},
      {{"--url"}, "--url needs a value"},
      {{"--data-dir", "a", "--data-dir=b"}, "--data-dir is given twice"},
      {{"--page", "page.html"}, "--page needs --url"},
      {{"--raw"}, "--raw needs --url"},
  };
  for (const Case& c : cases) {
    RunResult r = testing::run_check(c.arguments, {{"HOME", dir_.path()}}, dir_.path());
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_EQ(r.err, std::string("decline-cookies-check: ") + c.message +
                         "\nTry 'decline-cookies-check --help'.\n");
  }
  // Help has to work without HOME, so the environment is empty.
  RunResult help = testing::run_check({"--help"}, {}, dir_.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: decline-cookies-check [--data-dir DIR]\n")) << help.out;
}

}  // namespace
}  // namespace dc
