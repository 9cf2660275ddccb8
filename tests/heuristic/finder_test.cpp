// Where the heuristic stands among the blockers, what the dry run says about it, and pages
// built to make a careless walk slow or its commands too long.

#include "heuristic/finder.h"

#include <gtest/gtest.h>

#include <string>

#include "blocker.h"
#include "check/check_run.h"
#include "heuristic/heuristic_blocker.h"
#include "heuristic/unique_selector.h"
#include "html/selector.h"
#include "runner/bundle.h"
#include "runner/delivery.h"
#include "runner/task.h"
#include "support/run_ids.h"
#include "support/temp_dir.h"

namespace dc::heuristic {
namespace {

// The shared page carries both signs of consent, an id with “cookie” and a text with “cookies”,
// and its refusal has an id of its own, which is why the dry run below can print the short
// selector #reject. Changing an id or the wording here changes the expected outputs that quote
// them.
constexpr const char* kBanner =
    "<div id=\"cookie-banner\"><p>We use cookies.</p><button id=\"reject\">Reject all</button>"
    "<button>Accept all</button></div>";

// GoogleTest builds a new fixture for each test, so the rule files a test writes belong to that
// test's own directory.
class HeuristicOrder : public ::testing::Test {
 protected:
  // Assignment binds tighter than the comma, so data_ keeps the path of “data” and the second
  // mkdir runs for its effect alone.
  void SetUp() override { data_ = dir_.mkdir("data"), dir_.mkdir("data/cookie-blockers"); }
  std::optional<std::string> taken_by(const std::string& html) {
    html::Document document = html::Document::parse(html);
    return select_blocker(get_blockers(data_).list, "https://site.example/", document).blocker;
  }
  testing::TempDir dir_;
  std::string data_;
};

// The steps build up on one page: the blocklist is still there when the rule file is added, so the
// last check shows the rule file winning over a blocklist that also matches.
TEST_F(HeuristicOrder, AskedOnlyWhenEverythingElsePassed) {
  EXPECT_EQ(taken_by(kBanner), "heuristic");
  // A recogniser comes first: the accept button's id is OneTrust's.
  EXPECT_EQ(
      taken_by(std::string(kBanner) + "<button id=\"onetrust-accept-btn-handler\">x</button>"),
      "OneTrust");
  // In filter-list syntax “##” starts an element-hiding selector, here #cookie-banner, and with no
  // domain before it the rule holds on every site.
  dir_.write("data/cookie-blockers/blocklist.txt", "###cookie-banner\n");
  EXPECT_EQ(taken_by(kBanner), "blocklist");
  // The file is named after the host of the URL that taken_by passes, with .xml added; another
  // name would not belong to this page.
  dir_.write("data/cookie-blockers/site.example.xml", "");
  EXPECT_EQ(taken_by(kBanner), "rule file");
}

const std::string kLiveLook =
    "live: the runner looks in the live page, open shadow roots and same-origin frames included, "
    "for a shown overlay (fixed or sticky, a dialog or modal) that talks about cookies or consent "
    "and has a control whose whole label is a refusal; it clicks only what is shown, on top and "
    "inside that overlay";
const std::string kNotStarted =
    "live: the runner is not started: no text this dump shows speaks of cookies or consent, and "
    "it has no frame or custom element that could hold a dialog";

// What the userscript writes for a page it hands to the live guess.
// `run` is the run they name, which is drawn afresh each time.
std::string runner_lines(const std::string& data_dir, const std::string& run) {
  std::string lines;
  for (const QuteCommand& command :
       runner::runner_commands(data_dir, runner::guess_task(run), run, runner::kGuessBudgetMs)) {
    lines +=
        std::holds_alternative<command::Timeout>(command) ? "(pause 2250 ms)" : to_text(command);
    lines += '\n';
  }
  return lines;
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
                "Found: heuristic: " +
                kLiveLook +
                "\n"
                "Found: heuristic: live: in this dump that is <div id=cookie-banner> with its "
                "“Reject all”\n"
                "The userscript would write:\n" +
                runner_lines(data, testing::runner_run_id(found.out)));

  const std::string missed_page =
      "<div role=dialog><p>Kickoff: cookie banner</p><button>Decline</button></div>"
      "<div class=cookie-notice><p>We use cookies.</p><button>Accept</button></div>";
  testing::RunResult missed = run(missed_page);
  EXPECT_EQ(missed.out,
            "URL: https://site.example/\n" + page_line +
                "Taken by: heuristic\n"
                "Found: heuristic: <div role=dialog> holds only a bare “Decline”, which counts "
                "only in an element named for consent\n"
                "Found: heuristic: <div class=cookie-notice> talks about “cookie” but holds no "
                "shown refusal control on its first layer\n"
                "Found: heuristic: " +
                kLiveLook +
                "\n"
                "Found: heuristic: live: <div class=cookie-notice> offers “Accept” and no "
                "refusal: the runner would hide it and release its scroll lock, never accept\n"
                "The userscript would write:\n" +
                runner_lines(data, testing::runner_run_id(missed.out)));
}

// Where the dump's dialog has no refusal on its first layer, what the live runner would do
// with the controls it has.
TEST(HeuristicDryRun, SaysWhatTheLiveRunnerWouldDoWithoutARefusal) {
  struct Case {
    const char* html;
    const char* last;  // the last line of the explanation
  };
  const Case cases[] = {
      {"<div id=cookie-bar>We use cookies.<button>Accept all</button>"
       "<button>Cookie settings</button></div>",
       "live: <div id=cookie-bar> has no refusal on its first layer but “Cookie settings”: the "
       "runner would open that, wait for the second layer, refuse there and save"},
      {"<div id=cookie-bar>Wir verwenden Cookies.<a href=#>Alle akzeptieren</a></div>",
       "live: <div id=cookie-bar> offers “Alle akzeptieren” and no refusal: the runner would "
       "hide it and release its scroll lock, never accept"},
      {"<div id=cookie-bar>This site uses cookies.<button>Got it!</button></div>",
       "live: <div id=cookie-bar> asks for no choice: the runner would click its own “Got it!”"},
      // A settings control that the page hides is not on the first layer.
      {"<div id=cookie-bar>We use cookies.<button>Accept</button>"
       "<span hidden><button>Settings</button></span></div>",
       "live: <div id=cookie-bar> offers “Accept” and no refusal: the runner would hide it and "
       "release its scroll lock, never accept"},
      {"<div id=cookie-bar>We use cookies.<button>Learn more</button></div>",
       "live: <div id=cookie-bar> has no control the runner knows: it would leave it"},
      // The hidden bar keeps the runner away; the shown one is only named.
      {"<div id=cookie-bar hidden>We use cookies.<button>Accept</button></div>"
       "<div class=consent-box>Hello</div><iframe></iframe>",
       "live: nothing in this dump is such a dialog; the live page may still show one that a "
       "style sheet, a shadow root or a script makes"},
      // A custom element may hold a dialog in its shadow root, which no dump shows.
      {"<p>Hello</p><my-banner></my-banner>",
       "live: nothing in this dump is such a dialog; the live page may still show one that a "
       "style sheet, a shadow root or a script makes"},
  };
  for (const Case& c : cases) {
    html::Document document = html::Document::parse(c.html);
    std::vector<std::string> lines =
        HeuristicBlocker("").explain("https://site.example/", document);
    ASSERT_GE(lines.size(), 2u) << c.html;
    EXPECT_EQ(lines[lines.size() - 2], kLiveLook) << c.html;
    EXPECT_EQ(lines.back(), c.last) << c.html;
  }
  // Where the runner is not started, the dry run says so instead: a page that does not speak
  // of cookies, or only in text it plainly hides, in a script or in a template's contents.
  for (const char* html :
       {"<p>Team sync on Tuesday</p>",
        "<div id=cookie-bar hidden>We use cookies.<button>Accept</button>",
        "<div><p aria-hidden=true><b>x</b><i>We use cookies.</i></p></div><p>News</p>",
        "<script>banner('We use cookies.')</script><style>/* cookies */</style>",
        "<template><p>We use cookies.</p></template><p>News</p>"}) {
    html::Document plain = html::Document::parse(html);
    EXPECT_EQ(HeuristicBlocker("").explain("https://site.example/", plain).back(), kNotStarted)
        << html;
  }
  // Text is read wherever it stands in document order: after deep nesting, a comment or a
  // template, and directly in the body.
  for (const char* html :
       {"<div><div><p><b>x</b></p></div></div><!-- c -->We use cookies.",
        "<template>x</template><section><div></div></section><p>We use <b>cookies</b>.</p>"}) {
    html::Document page = html::Document::parse(html);
    EXPECT_NE(HeuristicBlocker("").explain("https://site.example/", page).back(), kNotStarted)
        << html;
  }
}

// Whether the runner is started at all is read from the text at each end of the page (a
// banner comes first or last in the body), at most 32 KiB from each: a page of megabytes of
// its own text costs no more to look at than a short one.
TEST(HeuristicDryRun, ReadsTheTextAtEachEndOfThePage) {
  std::string filler;
  while (filler.size() < 100'000) filler += "<p>Returns the number of ones in the binary form.</p>";
  const std::string notice = "<div>We use cookies.</div>";
  struct Case {
    std::string html;
    bool started;
  };
  const Case cases[] = {
      {notice + filler + filler, true},
      {filler + filler + notice, true},
      {filler + notice + filler, false},
      // The last text is read from its end, past hidden elements and scripts.
      {filler + filler + notice + "<div hidden>" + filler + "</div><script>" + filler + "</script>",
       true},
      {"<html hidden><body>" + notice, false},
      {"<script>var text = 'We use cookies';</script><p>Hello</p>", false},
  };
  for (const Case& c : cases) {
    html::Document document = html::Document::parse(c.html);
    std::string last = HeuristicBlocker("").explain("https://site.example/", document).back();
    EXPECT_EQ(last != kNotStarted, c.started) << c.html.substr(0, 200);
  }
}

// The static finder names, for the dry run, the control the live runner will look for by the
// selector `selector`, or no control by a selector where it is null.
void expect_click(const char* name, std::string_view html, const char* selector) {
  html::Document document = html::Document::parse(html);
  Finding found = find_refusal(document);
  std::optional<std::string> named;
  if (found.refusal) named = unique_selector(document, found.refusal->control, IdIndex(document));
  if (selector == nullptr) {
    EXPECT_FALSE(named) << name;
    return;
  }
  EXPECT_EQ(named, std::string(selector)) << name;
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
  // Where a page has several controls, only the right one has the id r, so “#r” also proves which
  // was clicked: the button in the hidden dialog has none. The names vary in shape too: “GDPR-box”
  // is in capitals, and “my-cookie-notice” has its word in the middle.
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

// Returns an empty string when times is zero or negative.
std::string repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Each of these would take minutes or gigabytes if the walk read a candidate's whole text or
// walked its ancestors for each element or each candidate; the test only checks what is found.
TEST(HeuristicHostilePages, StayCorrectOnHugeAndDeepPages) {
  // The pages are put together at run time, so each case owns its html; expect_click only views it
  // during the call.
  struct Case {
    const char* name;
    std::string html;
    const char* selector;  // nullptr: nothing is clicked
  };
  // There is no blank in it, so it reads as one word of ten million letters.
  const std::string ten_mb(10'000'000, 'x');
  // Several pages leave their tags open and rely on the parser to close them at the end. With
  // nested buttons the outermost is clicked: it has no id, so its selector starts at #cookie-box
  // and counts elements only, which makes it child 1 despite the text before it. Depth alone does
  // not prevent a click: 5,000 levels down, a button with an id still gives “#r”, while one
  // without any id to start from gets no command at all.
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
