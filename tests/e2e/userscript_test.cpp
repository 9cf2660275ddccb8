// Runs the built userscript the way qutebrowser does: the five QUTE_* variables, a page dump,
// and a real named pipe read while the script runs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "blockers/recogniser.h"
#include "core/recogniser_rows.h"
#include "support/temp_dir.h"
#include "support/userscript_run.h"

namespace dc {
namespace {

// Expected on standard output, whereas the two messages below are qutebrowser commands expected in
// the FIFO.
constexpr std::string_view kNotRun =
    "This script was not run from qutebrowser. Please put the compiled binary into "
    "~/.local/share/qutebrowser/userscripts/\n";
constexpr std::string_view kCannotBlock =
    "message-warning \"This website cannot be blocked yet. Please create a issue or pull "
    "request.\"\n";
// Has no line feed at the end, unlike kCannotBlock; tests compare the FIFO byte for byte, so
// adding one here would fail them.
constexpr std::string_view kHinting =
    "message-warning \"You cannot spawn this script when hinting\"";

class Userscript : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = dir_.mkdir("data");
    // The directory may be empty but has to exist: without it a command-mode run ends with status
    // 101 and sends nothing.
    dir_.mkdir("data/cookie-blockers");
    fifo_ = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    env_ = {{"QUTE_MODE", "command"},
            {"QUTE_FIFO", fifo_},
            {"QUTE_DATA_DIR", data_},
            {"QUTE_URL", "https://www.example.org/news"},
            {"QUTE_HTML", dir_.write("page.html", "")}};
  }

  // Rewrites the file that QUTE_HTML already names, so env_ stays as it is; the content remains
  // for later runs in the same test.
  void page(std::string_view html) { dir_.write("page.html", html); }
  void rule_file(std::string_view name, std::string_view xml) {
    dir_.write(std::string("data/cookie-blockers/") + std::string(name), xml);
  }
  // Reads back from fifo_ whatever QUTE_FIFO says, so a test that points QUTE_FIFO elsewhere has
  // to call run_program itself.
  testing::RunResult run() { return testing::run_program(DC_USERSCRIPT, env_, dir_.path(), fifo_); }

  testing::TempDir dir_;
  std::string data_;
  std::string fifo_;
  std::map<std::string, std::string> env_;
};

TEST_F(Userscript, AMissingVariableOnlyPrintsTheNotRunMessage) {
  for (const char* name : {"QUTE_MODE", "QUTE_FIFO", "QUTE_DATA_DIR", "QUTE_URL", "QUTE_HTML"}) {
    for (const char* replacement : {"", "\xFF"}) {
      // A fresh copy for each run, so that exactly one variable is missing at a time.
      auto env = env_;
      if (*replacement) {
        env[name] = replacement;  // not UTF-8 counts as missing
      } else {
        env.erase(name);
      }
      testing::RunResult r = testing::run_program(DC_USERSCRIPT, env, dir_.path(), fifo_);
      EXPECT_EQ(r.status, 0) << name;
      EXPECT_EQ(r.out, kNotRun) << name;
      EXPECT_EQ(r.fifo, "") << name;
      EXPECT_EQ(r.err, "") << name;
    }
  }
}

TEST_F(Userscript, HintModeOnlyWarnsWithoutALineFeed) {
  // In command mode this page would be fatal. Getting the warning instead shows that the mode is
  // checked before the content of the dump is read.
  page("\xFF not even UTF-8");
  // Only the exact, lower-case "command" counts as command mode; an empty or unknown mode gets the
  // hint warning too.
  for (const char* mode : {"", "hints", "Command"}) {
    env_["QUTE_MODE"] = mode;
    testing::RunResult r = run();
    EXPECT_EQ(r.status, 0) << mode;
    EXPECT_EQ(r.fifo, kHinting) << mode;
    EXPECT_EQ(r.fifo.size(), 59u);
    EXPECT_EQ(r.out, "");
  }
}

// qutebrowser sets QUTE_URL in hint mode only when the hinted element links somewhere; on a
// button the user must still be told that the script does not work from a hint.
TEST_F(Userscript, HintModeWarnsWithoutAUrl) {
  env_["QUTE_MODE"] = "hints";
  // The empty entry stands for removing the variable, the other for a value that is not UTF-8. In
  // command mode either would give the not-run message.
  for (const char* url : {"", "\xFF"}) {
    if (*url) {
      env_["QUTE_URL"] = url;
    } else {
      env_.erase("QUTE_URL");
    }
    testing::RunResult r = run();
    EXPECT_EQ(r.status, 0) << url;
    EXPECT_EQ(r.fifo, kHinting) << url;
    EXPECT_EQ(r.out, "") << url;
    EXPECT_EQ(r.err, "") << url;
  }
}

// The dump is opened before the mode is looked at, so hint mode fails here as well, although it
// does not mind what an existing dump contains.
TEST_F(Userscript, AMissingPageDumpIsFatalInEveryMode) {
  env_["QUTE_HTML"] = dir_ / "gone.html";
  for (const char* mode : {"command", "hints"}) {
    env_["QUTE_MODE"] = mode;
    testing::RunResult r = run();
    EXPECT_EQ(r.status, 101) << mode;
    EXPECT_EQ(r.fifo, "") << mode;
    EXPECT_EQ(r.err, "Could not open the HTML file \"" + env_["QUTE_HTML"] +
                         "\": No such file or directory\n");
  }
}

TEST_F(Userscript, AMissingFifoIsFatal) {
  env_["QUTE_FIFO"] = dir_ / "no-fifo";
  // Called without a FIFO to read, since none exists at that path.
  testing::RunResult r = testing::run_program(DC_USERSCRIPT, env_, dir_.path());
  EXPECT_EQ(r.status, 101);
  EXPECT_EQ(r.err,
            "Could not open the FIFO \"" + env_["QUTE_FIFO"] + "\": No such file or directory\n");
  // Opening the FIFO must not create a plain file in its place.
  EXPECT_FALSE(std::filesystem::exists(env_["QUTE_FIFO"]));
}

TEST_F(Userscript, AnUnreadablePageDumpIsFatalBeforeAnyBlocker) {
  // With both the dump and the rule directory unusable, the error that is reported shows which
  // step comes first.
  std::filesystem::remove_all(data_ + "/cookie-blockers");  // would be fatal later
  struct Case {
    std::string page_path;
    std::string err;
  };
  // The byte E9 starts a three-byte sequence, but "<" follows it, so the text is not UTF-8. The
  // directory exists, so it gets past the "Could not open" error and fails on its type.
  const std::vector<Case> cases = {
      {dir_.write("bad.html", "<p>caf\xE9</p>"), "Could not read HTML file: not valid UTF-8\n"},
      {dir_.mkdir("dump-dir"), "Could not read HTML file: not a regular file\n"},
  };
  for (const Case& c : cases) {
    env_["QUTE_HTML"] = c.page_path;
    testing::RunResult r = run();
    EXPECT_EQ(r.status, 101) << c.page_path;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.fifo, "");
  }
}

TEST_F(Userscript, AnUnknownPageGetsTheCannotBlockWarning) {
  // The last page has only the reject button of OneTrust; without the accept button the recogniser
  // does not take it.
  for (const char* html : {"", "<p>hello</p>", "<div id=onetrust-reject-all-handler>"}) {
    page(html);
    testing::RunResult r = run();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.fifo, kCannotBlock) << html;
    EXPECT_EQ(r.fifo.size(), 93u);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(Userscript, LinesAreAppendedToAPlainFile) {
  // The earlier line has to survive, so the program may neither truncate the file nor write from
  // its start.
  env_["QUTE_FIFO"] = dir_.write("fifo.txt", "earlier\n");
  page("<button id=cn-refuse-cookie>No</button>");
  testing::RunResult r = testing::run_program(DC_USERSCRIPT, env_, dir_.path(), env_["QUTE_FIFO"]);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.fifo, "earlier\njseval -q document.querySelector(\"#cn-refuse-cookie\").click()\n");
}

TEST_F(Userscript, EachRecogniserSendsItsCommands) {
  struct Case {
    std::string url;
    std::string html;
    std::string fifo;
  };
  // The fandom page is empty, so that case is recognised by its URL alone. The truste page holds
  // one of three elements, yet the removal of all three is sent.
  const std::vector<Case> cases = {
      {"https://a.example/",
       "<div id=onetrust-accept-btn-handler></div><div id=onetrust-reject-all-handler></div>",
       "jseval -q document.querySelector(\"#onetrust-reject-all-handler\").click()\n"},
      {"https://a.example/", "<a id=cn-refuse-cookie></a>",
       "jseval -q document.querySelector(\"#cn-refuse-cookie\").click()\n"},
      {"https://a.example/", "<a class=truste_overlay></a>",
       "jseval -q document.querySelector(\"#truste-consent-track\").remove()\n"
       "jseval -q document.querySelector(\".truste_overlay\").remove()\n"
       "jseval -q document.querySelector(\".truste_box_overlay\").remove()\n"},
      {"https://a.example/", "<a class=hu-notice-reject></a>",
       "jseval -q document.querySelector(\".hu-notice-reject\").click()\n"},
      {"https://a.example/", "<a class=fc-cta-manage-options></a>",
       "jseval -q document.querySelector(\".fc-cta-manage-options\").click()\n"
       "jseval -q Array.prototype.slice.call(document.querySelectorAll(\".fc-legitimate-interest-"
       "preference-container > span > input[type='checkbox']\")).forEach(function(e, idx) "
       "{e.click()})\n"
       "jseval -q document.querySelector(\".fc-save-continue\").click()\n"},
      {"https://starwars.fandom.com/wiki/Yoda", "",
       "jseval -q document.querySelector(\"body > div:nth-child(17) > div > div > "
       "div._1r08nyekFdI7_2d8r3AIBf > div.bXhNiA09CDOuFH0Zi9NOx.XHcr6qf5Sub2F2zBJ53S_\").click()\n"
       "jseval -q document.querySelector(\"body > div:nth-child(17) > div > div > "
       "div._1r08nyekFdI7_2d8r3AIBf > "
       "div.hscaUBZW7rwd_U4uzKfml.XHcr6qf5Sub2F2zBJ53S_\").click()\n"},
      // The earlier recogniser wins when a page carries two banners.
      {"https://a.example/",
       "<a id=cn-refuse-cookie></a><a id=onetrust-accept-btn-handler></a>"
       "<a id=onetrust-reject-all-handler></a>",
       "jseval -q document.querySelector(\"#onetrust-reject-all-handler\").click()\n"},
  };
  for (const Case& c : cases) {
    env_["QUTE_URL"] = c.url;
    page(c.html);
    testing::RunResult r = run();
    EXPECT_EQ(r.status, 0) << c.html;
    EXPECT_EQ(r.fifo, c.fifo) << c.html;
    EXPECT_EQ(r.err, "");
  }
  // Then every recogniser of the catalogue: the page of its rows that it takes with the fewest
  // pauses, and exactly the lines the row gives (the program waits out a pause and writes
  // nothing for it).
  using blockers::testing::Row;
  // Counts the lines of a row that stand for a pause; choosing the row with the fewest keeps the
  // real waiting in this test short.
  auto pauses = [](const Row& row) {
    return std::count_if(row.lines.begin(), row.lines.end(),
                         [](const std::string& line) { return line.starts_with("(pause "); });
  };
  for (const blockers::Recogniser* entry : blockers::catalogue()) {
    SCOPED_TRACE(std::string(entry->name));
    const Row* chosen = nullptr;
    for (const Row& row : blockers::testing::rows()) {
      // A row without a plan is a page that the recogniser does not take, so it cannot supply
      // expected lines.
      if (row.recogniser != entry->name || row.plan == nullptr) continue;
      // The strict comparison keeps the first of equals: with pause counts 2, 1, 1 the second row
      // is chosen.
      if (chosen == nullptr || pauses(row) < pauses(*chosen)) chosen = &row;
    }
    // Fatal, because chosen is dereferenced below. It also means that a recogniser added to the
    // catalogue needs at least one row with a plan.
    ASSERT_NE(chosen, nullptr) << "no row takes a page";
    std::string expected;
    for (const std::string& line : chosen->lines) {
      if (!line.starts_with("(pause ")) expected += line + "\n";
    }
    env_["QUTE_URL"] = chosen->url;
    page(chosen->page);
    testing::RunResult r = run();
    EXPECT_EQ(r.status, 0) << chosen->page;
    EXPECT_EQ(r.fifo, expected) << chosen->page;
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(Userscript, OneTrustWithoutRejectAllPausesBeforeTheToggles) {
  // With no reject button on the page, the plan opens the preferences, clicks the toggles that are
  // switched on and saves. The selector asks for aria-checked=true because a click on a toggle
  // that is off would switch it on.
  page("<div id=onetrust-accept-btn-handler></div>");
  testing::RunResult r = run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.fifo,
            "jseval -q document.querySelector(\"#onetrust-pc-btn-handler\").click()\n"
            "jseval -q Array.prototype.slice.call(document.querySelectorAll(\".ot-tgl "
            "input[type=checkbox][aria-checked=true], .ot-toggle "
            "input[type=checkbox][aria-checked=true]\")).forEach(function(e, idx) {e.click()})\n"
            "jseval -q document.querySelector(\".save-preference-btn-handler.onetrust-close-btn-"
            "handler\").click()\n");
  // A pause leaves no trace in the FIFO, so only the run time can show it. This is a lower bound,
  // as starting the program takes time too.
  EXPECT_GE(r.elapsed.count(), 500);
}

TEST_F(Userscript, AMissingRuleDirectoryStopsEveryCommandRun) {
  std::filesystem::remove_all(data_ + "/cookie-blockers");
  // A built-in recogniser knows this page, yet nothing is sent: the rule directory is required
  // even when no rule file would apply.
  page("<a id=cn-refuse-cookie></a>");
  testing::RunResult r = run();
  EXPECT_EQ(r.status, 101);
  EXPECT_EQ(r.err, "Cannot find the directory containing the blockers\n");
  EXPECT_EQ(r.fifo, "");
}

TEST_F(Userscript, TheBlocklistTakesPagesNothingElseKnows) {
  // After the "##" marker comes the selector, so "###gdpr" means #gdpr. The line starting with "!"
  // adds no selector.
  dir_.write("data/cookie-blockers/blocklist.txt", "! banners\n###gdpr\n##.consent\n");
  page("<div id=gdpr><p class='consent x'></p><p class=consent></p></div>");
  testing::RunResult r = run();
  EXPECT_EQ(r.status, 0);
  // The matching selectors are joined into one command, and .consent appears once although two
  // paragraphs match it.
  EXPECT_EQ(r.fifo,
            "jseval -q Array.prototype.slice.call(document.querySelectorAll(\"#gdpr, .consent\"))"
            ".forEach(function(e, idx) {e.remove()})\n");
}

TEST_F(Userscript, ARuleFileTakesItsSiteBeforeEveryRecogniser) {
  rule_file("example.org.xml",
            "<?xml version=\"1.0\"?>\n<rules>\n"
            "  <click element='button[aria-label=\"Reject all\"]'/>\n"
            "  <wait time=\"120\"/>\n"
            "  <remove element=\"#banner\"/>\n"
            "  <js source=\"a = 1;\n  b = '{url}';\"/>\n"
            "  <debug type=\"warning\" msg='Done: \"x\";;y'/>\n"
            "</rules>\n");
  // The OneTrust recogniser would take this page, so the output below proves that the rule file
  // goes first.
  page("<a id=onetrust-accept-btn-handler></a><a id=onetrust-reject-all-handler></a>");
  testing::RunResult r = run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Each value is escaped for the browser's command line. The line feed in the script becomes \n
  // so that the command stays on one line, {url} is doubled so that it is not expanded, and a
  // zero-width space (U+200B) splits ";;", which would otherwise separate two commands. The wait
  // writes no line.
  EXPECT_EQ(r.fifo,
            "jseval -q document.querySelector(\"button[aria-label=\\\"Reject all\\\"]\").click()\n"
            "jseval -q document.querySelector(\"#banner\").remove()\n"
            "jseval -q eval(\"a = 1;\\n  b = '{{url}}';\")\n"
            "message-warning \"Done: \\\"x\\\";\xE2\x80\x8B;y\"\n");
  EXPECT_GE(r.elapsed.count(), 120);
}

// A rule file without rules still claims its site: the run ends quietly instead of falling through
// to the cannot-block warning that an empty page otherwise gets.
TEST_F(Userscript, AnEmptyRuleFileSendsNothing) {
  for (const char* xml : {"", "<?xml version=\"1.0\"?><!-- none -->", "<rules></rules>"}) {
    rule_file("www.example.org.xml", xml);
    testing::RunResult r = run();
    EXPECT_EQ(r.status, 0) << xml;
    EXPECT_EQ(r.fifo, "") << xml;
    EXPECT_EQ(r.err, "") << xml;
  }
}

TEST_F(Userscript, AnUnusableRuleFileSendsNothingOfIt) {
  // The first and last rules are usable, but the wait has no time and the second click no element.
  // The whole file is parsed before anything is written, so not even the click on #a goes out.
  rule_file("example.org.xml",
            "<rules><click element=\"#a\"/><wait/><click/><remove element=\"#b\"/></rules>");
  testing::RunResult r = run();
  EXPECT_EQ(r.status, 101);
  EXPECT_EQ(r.fifo, "");
  EXPECT_EQ(r.err, "Could not parse file \"" + data_ + "/cookie-blockers/example.org.xml\"\n");
}

TEST_F(Userscript, ARuleFileWithAnOverlongCommandSendsNothing) {
  // The 5032 bytes are "jseval -q " (10), eval(" and ") around the script (8), 5000 spaces, "spawn
  // touch x" (13) and the line feed (1). The short click before it is held back too, so lengths
  // are checked before the first write.
  rule_file("example.org.xml",
            "<click element='#a'/><js source='" + std::string(5000, ' ') + "spawn touch x'/>");
  testing::RunResult r = run();
  EXPECT_EQ(r.status, 101);
  EXPECT_EQ(r.fifo, "");
  EXPECT_EQ(r.err,
            "A command is too long for qutebrowser to receive in one piece (5032 bytes, at most "
            "4096); nothing was sent\n");
}

TEST_F(Userscript, APageWithoutAHostStopsTheRun) {
  page("<a id=cn-refuse-cookie></a>");
  // The first three URLs have a scheme but no host, the last two lack a scheme. An empty QUTE_URL
  // is thus a bad URL, whereas an absent one gives the not-run message.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"about:blank", "Could not parse the url\n"},
      {"data:text/html,<p>", "Could not parse the url\n"},
      {"file:///home/user/page.html", "Could not parse the url\n"},
      {"example.org", "Could not parse the url: missing scheme\n"},
      {"", "Could not parse the url: missing scheme\n"},
  };
  for (const auto& [url, err] : cases) {
    env_["QUTE_URL"] = url;
    testing::RunResult r = run();
    EXPECT_EQ(r.status, 101) << url;
    EXPECT_EQ(r.err, err) << url;
    EXPECT_EQ(r.fifo, "") << url;
  }
}

}  // namespace
}  // namespace dc
