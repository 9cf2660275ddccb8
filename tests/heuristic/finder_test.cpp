// Where the heuristic stands among the blockers, what the dry run says about it, and pages
// built to make a careless walk slow or its commands too long.

#include "heuristic/finder.h"

#include <gtest/gtest.h>

#include <string>

#include "blocker.h"
#include "check/check_run.h"
#include "heuristic/heuristic_blocker.h"
#include "html/selector.h"
#include "support/temp_dir.h"

namespace dc::heuristic {
namespace {

constexpr const char* kBanner =
    "<div id=\"cookie-banner\"><p>We use cookies.</p><button id=\"reject\">Reject all</button>"
    "<button>Accept all</button></div>";

class HeuristicOrder : public ::testing::Test {
 protected:
  void SetUp() override { data_ = dir_.mkdir("data"), dir_.mkdir("data/cookie-blockers"); }
  std::optional<std::string> taken_by(const std::string& html) {
    html::Document document = html::Document::parse(html);
    return select_blocker(get_blockers(data_).list, "https://site.example/", document).blocker;
  }
  testing::TempDir dir_;
  std::string data_;
};

TEST_F(HeuristicOrder, AskedOnlyWhenEverythingElsePassed) {
  EXPECT_EQ(taken_by(kBanner), "heuristic");
  // A recogniser comes first: the accept button's id is OneTrust's.
  EXPECT_EQ(
      taken_by(std::string(kBanner) + "<button id=\"onetrust-accept-btn-handler\">x</button>"),
      "OneTrust");
  dir_.write("data/cookie-blockers/blocklist.txt", "###cookie-banner\n");
  EXPECT_EQ(taken_by(kBanner), "blocklist");
  dir_.write("data/cookie-blockers/site.example.xml", "");
  EXPECT_EQ(taken_by(kBanner), "rule file");
}

TEST(HeuristicDryRun, ShowsTheDialogTheControlAndTheSelectorOrWhyNot) {
  testing::TempDir dir;
  std::string data = dir.mkdir("data");
  dir.mkdir("data/cookie-blockers");
  auto run = [&](const std::string& html) {
    std::string page = dir.write("page.html", html);
    return testing::run_check(
        {"--url", "https://site.example/", "--page", page, "--data-dir", data}, {}, dir.path());
  };
  std::string page_line = "Page: " + dir / "page.html" + "\n";
  testing::RunResult found = run(kBanner);
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.out,
            "URL: https://site.example/\n" + page_line +
                "Taken by: heuristic\n"
                "Found: heuristic: dialog <div id=cookie-banner> (id or class mentions “cookie”, "
                "text mentions “cookie”)\n"
                "Found: heuristic: refusal <button id=reject> “Reject all” (English)\n"
                "Found: heuristic: selector #reject\n"
                "The userscript would write:\n"
                "jseval -q document.querySelector(\"#reject\").click()\n"
                "message-info \"Refused cookies: clicked \\\"Reject all\\\" (guessed; a rule file "
                "makes it exact)\"\n");

  testing::RunResult missed =
      run("<div role=dialog><p>Kickoff: cookie banner</p><button>Decline</button></div>"
          "<div class=cookie-notice><p>We use cookies.</p><button>Accept</button></div>");
  EXPECT_EQ(missed.out,
            "URL: https://site.example/\n" + page_line +
                "Taken by: no blocker\n"
                "Found: heuristic: <div role=dialog> holds only a bare “Decline”, which counts "
                "only in an element named for consent\n"
                "Found: heuristic: <div class=cookie-notice> talks about “cookie” but holds no "
                "shown refusal control on its first layer\n"
                "The userscript would write:\n"
                "message-warning \"This website cannot be blocked yet. Please create a issue or "
                "pull request.\"\n");
}

// The label comes from the page: whatever punctuation it carries around the phrase reaches the
// message only through the message escaping.
TEST(HeuristicMessage, APageLabelCannotBreakOutOfTheMessage) {
  html::Document document = html::Document::parse(
      "<div class=cookie-bar>We use cookies. <button id=r>Reject all\";;</button></div>");
  EXPECT_EQ(to_text(HeuristicBlocker().block("https://site.example/", document).at(1)),
            "message-info \"Refused cookies: clicked \\\"Reject all\\\";\u200b;\\\" (guessed; a "
            "rule file makes it exact)\"");
}

// The heuristic on `html` clicks `selector` (and says so), or sends nothing where it is null.
void expect_click(const char* name, std::string_view html, const char* selector) {
  html::Document document = html::Document::parse(html);
  std::vector<QuteCommand> commands = HeuristicBlocker().block("https://site.example/", document);
  if (selector == nullptr) {
    EXPECT_TRUE(commands.empty()) << name;
    return;
  }
  ASSERT_EQ(commands.size(), 2u) << name;
  EXPECT_EQ(commands[0], QuteCommand(command::JsEval{js::Click{selector}})) << name;
}

// The walk reads only the candidates' subtrees, found from the page's distinct names and the
// attributes noted while parsing; each case has the mark or the ancestor that a shortcut could
// miss.
TEST(HeuristicCandidates, AreFoundWhereverTheirMarksAre) {
  struct Case {
    const char* name;
    const char* html;
    const char* selector;  // nullptr: nothing is clicked
  };
  const Case cases[] = {
      {"the name's first carrier is a control, the dialog a later element",
       "<a class=cookie-bar href=/c>Cookies</a><p>News</p>"
       "<div class=cookie-bar>We use cookies. <button id=r>Reject all</button></div>",
       "#r"},
      {"the name in the last class of a list",
       R"(<div class="box wide  my-cookie-notice">We use cookies. )"
       "<button id=r>Reject all</button></div>",
       "#r"},
      {"the name in the id only",
       "<div id=GDPR-box>We use cookies. <button id=r>Reject</button></div>", "#r"},
      {"a dialog marked by its tag alone",
       "<dialog open><p>We use cookies and ask your consent.</p><button id=r>Reject all</button>"
       "</dialog>",
       "#r"},
      {"a dialog marked by an attribute after many others",
       "<div data-a=1 data-b=2 data-c=3 tabindex=-1 aria-modal=true><p>We use cookies and ask "
       "your consent.</p><button id=r>Reject all</button></div>",
       "#r"},
      {"a banner hidden by an ancestor that is no candidate",
       R"(<section style="display: none"><div><div class=cookie-bar>We use cookies. )"
       "<button>Reject all</button></div></div></section>",
       nullptr},
      {"a refusal outside every candidate",
       "<div class=cookie-bar>We use cookies.</div><button>Reject all</button>", nullptr},
      {"a candidate inside a hidden one is passed over, the next one taken",
       "<div hidden><div role=dialog>We use cookies and ask your consent. <button>Reject all"
       "</button></div></div><div class=cookie-bar>We use cookies. <button id=r>Reject all</button>"
       "</div>",
       "#r"},
  };
  for (const Case& c : cases) expect_click(c.name, c.html, c.selector);
}

// A dialog's own text may be all in the elements its aria-describedby names; the first four
// ids are read, found or not, and no more, so that a page cannot make one dialog read
// thousands of others.
TEST(HeuristicDescription, ReadsTheFirstFourDescribedByIds) {
  struct Case {
    const char* name;
    const char* ids;
    const char* selector;  // nullptr: nothing is clicked
  };
  const Case cases[] = {
      {"the first id", "d", "#r"},
      {"the fourth id, after three others, two of them missing", "n1 n2 n3 d", "#r"},
      {"the fourth id, between runs of spaces", "  n1\tn2 \n n3   d  ", "#r"},
      {"the fifth id", "n1 n2 n3 n4 d", nullptr},
  };
  for (const Case& c : cases) {
    expect_click(c.name,
                 std::string("<div role=dialog aria-describedby=\"") + c.ids +
                     "\"><p>Before you go on</p><button id=r>Reject all</button></div>"
                     "<p id=n1>News</p><p id=d>We use cookies and ask your consent.</p>",
                 c.selector);
  }
}

std::string repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Each of these would take minutes or gigabytes if the walk read a candidate's whole text or
// walked its ancestors for each element or each candidate; the test only checks what is found.
TEST(HeuristicHostilePages, StayCorrectOnHugeAndDeepPages) {
  struct Case {
    const char* name;
    std::string html;
    const char* selector;  // nullptr: nothing is clicked
  };
  const std::string ten_mb(10'000'000, 'x');
  const Case cases[] = {
      {"100,000 buttons before the refusal",
       "<div id=cookie-box role=dialog><p>We use cookies.</p>" +
           repeat("<button>Accept</button>", 100'000) + "<button id=r>Reject all</button></div>",
       "#r"},
      {"a 10 MB text in the dialog and in a button",
       "<div role=dialog><p>We use cookies and ask for consent.</p><p>" + ten_mb + "</p><button>" +
           ten_mb + "</button><button id=r>Reject all</button></div>",
       "#r"},
      {"a 10 MB label that starts like a refusal",
       "<div role=dialog><p>We use cookies.</p><button>Reject all " + ten_mb + "</button></div>",
       nullptr},
      {"50,000 nested role=button around one label",
       "<div id=cookie-box>We use cookies." + repeat("<div role=button>", 50'000) + "Reject all",
       "#cookie-box > div:nth-child(1)"},
      {"50,000 nested candidates, none about cookies",
       repeat("<div class=cookie-x>", 50'000) + "<button>Reject all</button>", nullptr},
      {"50,000 nested hidden-looking ancestors above a banner",
       repeat("<div aria-hidden=false>", 50'000) +
           "<div id=cookie-box>We use cookies. <button id=r>Reject all</button></div>",
       "#r"},
      {"50,000 candidates side by side, 5,000 deep, before the banner",
       repeat("<div>", 5'000) + repeat("<div role=dialog>Hi</div>", 50'000) +
           "<div id=cookie-box>We use cookies. <button id=r>Reject all</button></div>",
       "#r"},
      {"a banner nested too deep for a selector that fits a command",
       repeat("<div>", 5'000) +
           "<div class=cookie-box>We use cookies. <button>Reject all</button></div>",
       nullptr},
  };
  for (const Case& c : cases) expect_click(c.name, c.html, c.selector);
}

}  // namespace
}  // namespace dc::heuristic
