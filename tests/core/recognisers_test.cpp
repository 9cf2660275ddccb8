#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "blocker.h"
#include "blockers/recogniser.h"
#include "blockers/recogniser_blocker.h"
#include "core/recogniser_rows.h"
#include "html/selector.h"
#include "html/visibility.h"

namespace dc::blockers {
namespace {

using testing::kUrl;
using testing::Row;
using testing::rows;

// Gives a command the form used in the table. A pause gets a notation of its own, so that its
// place and length can be compared along with the script lines; the other commands are compared as
// the text to_text writes for them.
std::string line_of(const QuteCommand& command) {
  // get_if yields null when the variant holds another kind of command, so one test both asks for
  // the kind and gives access to its value, without an exception for the others.
  if (const auto* pause = std::get_if<command::Timeout>(&command)) {
    // The length is optional in the command. One without a length is shown with the default, so a
    // row still names a number and a change of the default shows up in the rows that rely on it.
    return "(pause " + std::to_string(pause->milliseconds.value_or(kDefaultPauseMs)) + " ms)";
  }
  return to_text(command);
}

// Looks in list order and returns the first blocker of that name. The pointer is borrowed: it is
// good only while the list it came from is alive and still holds its elements.
const Blocker* find(const BlockerList& blockers, std::string_view name) {
  for (const auto& blocker : blockers) {
    // Hands out the raw pointer and leaves ownership with the list.
    if (blocker->name() == name) return blocker.get();
  }
  // Reached when no blocker has the name, also for an empty list. The caller asserts on it before
  // using the pointer.
  return nullptr;
}

// For each row this first asks the named recogniser alone, then the whole list. The first step
// pins what it sends, the second that it also gets its turn in the order. A failed ASSERT ends the
// whole test, leaving the rows after it unrun, while a failed EXPECT lets the loop go on.
TEST(Recognisers, TakeTheirPagesWithTheExactLinesAndPassOverOthers) {
  for (const Row& row : rows()) {
    // All rows run through the same assertions, so a failure's place in the source does not tell
    // which page was at fault. This trace adds recogniser, page and address to the message.
    SCOPED_TRACE(std::string(row.recogniser) + " on page \"" + row.page + "\" at " + row.url);
    html::Document html = html::Document::parse(row.page);
    // Built anew for each row, so nothing a blocker might keep from one page can influence the
    // next.
    BlockerList blockers;
    add_recognisers(blockers);
    // Points into the list above. That list must stay untouched until the last use of the pointer,
    // which is the call to explain further down.
    const Blocker* blocker = find(blockers, row.recogniser);
    ASSERT_NE(blocker, nullptr);
    // Calls the one blocker directly, so the answer does not depend on which others are in the
    // list or on their order.
    Answer answer = blocker->decide(row.url, html);
    // Checked for both kinds of row: whether it takes the page or passes over it, a recogniser
    // must not ask for a stop.
    EXPECT_FALSE(answer.stop);
    if (row.plan == nullptr) {
      // Passing over means that there are no commands at all, as opposed to an empty list of them.
      EXPECT_FALSE(answer.commands);
      // Skips the check against the full list too, since a page that is wrong for one recogniser
      // may be right for another: the cc-window page among the Complianz rows has the very markup
      // that the CookieConsent rows take.
      continue;
    }
    // An ASSERT rather than an EXPECT, because the loop below dereferences the commands and there
    // would be nothing to read.
    ASSERT_TRUE(answer.commands);
    std::vector<std::string> lines;
    // Turns each command into its line, in the order sent. Order matters to the plans: a settings
    // panel must be opened, then given time, then changed, and only then saved.
    for (const QuteCommand& command : *answer.commands) {
      lines.push_back(line_of(command));
    }
    // Comparing the vectors whole catches a missing, extra or swapped line as well as a changed
    // one, and prints both lists on failure.
    EXPECT_EQ(lines, row.lines);
    // The same page and address are put to explain, which reports in words what decide acted on,
    // so the two have to agree on the plan.
    std::vector<std::string> explanation = blocker->explain(row.url, html);
    // Asserted because the next line reads the second element.
    ASSERT_EQ(explanation.size(), 2u);
    // Only the beginning is compared, so the explanation may go on after the plan's name. The full
    // text is printed on failure.
    EXPECT_TRUE(explanation[1].starts_with("plan: " + std::string(row.plan))) << explanation[1];
    // No recogniser before it in the order takes the page from it.
    BlockerList all;
    // A second list is needed, as select_blocker is handed the list by move while the pointer
    // found earlier still refers to an element of the first.
    add_recognisers(all);
    // Here the recognisers compete. Were an entry earlier in the order to detect this page as
    // well, its name would come back instead, even though the direct call above had passed.
    EXPECT_EQ(select_blocker(std::move(all), row.url, html).blocker, row.recogniser);
  }
}

// Guards against a detection that holds on nothing, which would make a recogniser claim pages it
// has no evidence for. The Fandom rows show that an empty page can be taken, but only through its
// address, hence the neutral one here.
TEST(Recognisers, AnEmptyPageMatchesNone) {
  BlockerList blockers;
  add_recognisers(blockers);
  // The result is tested as a truth value: no blocker chosen means it is empty. The list is made
  // for this one call and given away.
  EXPECT_FALSE(select_blocker(std::move(blockers), kUrl, html::Document::parse("")).blocker);
}

// A plan's condition met only inside a part the platform marks hidden does not hold, as such a
// part does not count for detection either: a page can keep an answered or unused banner
// beside the one it shows.
TEST(Recognisers, APlanConditionInsideAPartMarkedHiddenDoesNotHold) {
  // These arrays are static because the constexpr plans below refer to them, and a constant
  // expression may refer only to objects that last for the whole program.
  static constexpr Step kFirst[] = {click("#first")};
  static constexpr Step kSecond[] = {click("#second")};
  // The order matters. The first plan asks for .first, the second has an empty condition, which
  // holds on any page, so it is the fallback. On a page that meets both, the earlier one has to
  // win, which the last expectation checks.
  static constexpr Plan kPlans[] = {{"first", ".first", kFirst}, {"second", "", kSecond}};
  // A stand-alone entry, detected by .dialog and with .gone as the mark of a hidden part. It is
  // not in the real catalogue, so the test that demands rows for each entry does not see it.
  static constexpr Recogniser kEntry{"Local", ".dialog", "", kPlans, Outcome::kRefuses, ".gone"};
  static const Recogniser* const kEntries[] = {&kEntry};
  // Built over the local list, so the index 0 in the calls below is the place of the entry above
  // in that list.
  CatalogueScan scan(kEntries);
  // Two dialogs side by side. The first carries the hidden mark and holds the only .first on the
  // page; the second is shown but holds just .other. The tags left open at the end are closed by
  // the parser.
  html::Document marked = html::Document::parse(
      "<div class='dialog gone'><b class=first></b></div><div class=dialog><b class=other>");
  // True because of the second dialog: one hidden match must not spoil detection when another is
  // shown. It is asserted first because a plan is of interest only for a page the entry takes.
  ASSERT_TRUE(scan.detects(0, kUrl, marked));
  // A plain search for .first would find the element in the marked dialog and give "first". As it
  // lies inside .gone it does not count, so the choice falls through to the plan without a
  // condition.
  EXPECT_EQ(scan.choose_plan(0, marked)->name, "second");
  // The counterpart: the same condition, now inside a dialog without the mark. It shows that the
  // result above comes from the mark and not from a condition that can't be met.
  html::Document shown = html::Document::parse("<div class=dialog><b class=first>");
  ASSERT_TRUE(scan.detects(0, kUrl, shown));
  // The scan has already answered for the other document, so this also shows that its answer is
  // worked out for the page given and not carried over: a remembered result would be "second".
  EXPECT_EQ(scan.choose_plan(0, shown)->name, "first");
}

bool is_selector_step(StepKind kind) {
  return kind != StepKind::kPause && kind != StepKind::kScript && kind != StepKind::kPageScript &&
         kind != StepKind::kMessage;
}

// Every entry's selectors parse, names are unique, and every entry and plan has rows above: a
// recogniser can be neither forgotten in the tests nor broken silently.
// The order of precedence, which decides a page that carries two dialogs; the README's table
// lists the platforms in this order. An entry added later may stand anywhere among these.
TEST(Recognisers, StandInTheirOrderOfPrecedence) {
  const std::vector<std::string_view> order = {"OneTrust",
                                               "CookieNotice",
                                               "Truste",
                                               "HuManity",
                                               "Fc",
                                               "Fandom",
                                               "Consentmanager",
                                               "Cookiebot",
                                               "Usercentrics",
                                               "Didomi",
                                               "InMobiChoice",
                                               "Sourcepoint",
                                               "Osano",
                                               "CookieYes",
                                               "Complianz",
                                               "CivicCookieControl",
                                               "CookieScript",
                                               "Termly",
                                               "Borlabs",
                                               "CookieFirst",
                                               "Iubenda",
                                               "Ezoic",
                                               "EuCookieCompliance",
                                               "CookieLawInfo",
                                               "CookieConsentV3",
                                               "CookieConsentV2",
                                               "CookieConsent",
                                               "Klaro",
                                               "Orejime"};
  std::vector<std::string_view> names;
  for (const Recogniser* entry : catalogue()) {
    if (std::find(order.begin(), order.end(), entry->name) != order.end()) {
      names.push_back(entry->name);
    }
  }
  EXPECT_EQ(names, order);
}

// Every entry's selectors parse, names are unique, and every entry and plan has rows above: a
// recogniser can be neither forgotten in the tests nor broken silently.
TEST(Recognisers, EveryEntryIsWellFormedAndHasRows) {
  // Shared by all the selector checks below. It uses EXPECT, so one bad selector is reported and
  // the loop goes on to the rest, giving all of them in a single run; the traces around the call
  // say which entry and plan it belongs to.
  auto parses = [](std::string_view selector) {
    html::SelectorParseResult parsed = html::parse_selector(selector);
    EXPECT_TRUE(parsed.selector) << "\"" << selector << "\": " << parsed.error;
  };
  // Collected while going through the catalogue and used twice: to notice a repeated name at once,
  // and after the loop to check the rows against the complete set.
  std::set<std::string_view> names;
  // Goes through the real catalogue, so an entry is held to these rules from the moment it is
  // added, without being listed here.
  for (const Recogniser* entry : catalogue()) {
    SCOPED_TRACE(std::string(entry->name));
    EXPECT_FALSE(entry->name.empty());
    // insert reports false for a name already present. Names must be unique since rows find their
    // recogniser by name and would reach only the first of two.
    EXPECT_TRUE(names.insert(entry->name).second) << "a second entry named " << entry->name;
    // An entry needs at least one way to be recognised, by the page or by text in the address. The
    // Fandom pages, which are empty, show that the address alone can do.
    EXPECT_TRUE(!entry->detect.empty() || !entry->url_text.empty());
    // An empty selector means the entry has no condition of that kind, so it is left out instead
    // of being parsed.
    if (!entry->detect.empty()) parses(entry->detect);
    // Optional as well: an entry can do without a mark for its hidden parts.
    if (!entry->hidden_when.empty()) parses(entry->hidden_when);
    // Stops the test here, as an entry without plans could recognise a page but would have nothing
    // to answer it with.
    ASSERT_FALSE(entry->plans.empty());
    for (const Plan& plan : entry->plans) {
      // Nested in the trace of the entry, so a message names both. Plans of different entries
      // share names, for example "reject on the first layer", and the plan's name alone would not
      // identify it.
      SCOPED_TRACE(std::string(plan.name));
      // An empty condition is allowed and means the plan fits whenever it is reached, as the
      // fallback in the test above does.
      if (!plan.when.empty()) parses(plan.when);
      // Choosing a plan with no steps would take the page and then send nothing.
      EXPECT_FALSE(plan.steps.empty());
      for (const Step& step : plan.steps) {
        // For the remaining kinds the target is script text or goes with a pause, and parsing it
        // as a selector would fail on text that is right.
        if (is_selector_step(step.kind)) parses(step.target);
        // These steps work with two selectors. The target finds the host in the document and the
        // inner one is looked up in its shadow root, as in the second Usercentrics line:
        // querySelector(host).shadowRoot.querySelector(inner).
        if (step.kind == StepKind::kShadowClick || step.kind == StepKind::kShadowRemove) {
          parses(step.inner);
        }
        // The script itself is not run or parsed here. Its exact text is pinned by the lines in
        // the table, so only its outer form is checked.
        if (step.kind == StepKind::kScript || step.kind == StepKind::kPageScript) {
          EXPECT_FALSE(step.target.empty());
          // A command is sent as one line, so a line break inside the script would cut it in two.
          // Long scripts are therefore joined from literals without a newline.
          EXPECT_EQ(step.target.find('\n'), std::string_view::npos);
        }
      }
      // Gathered over the whole table, as the rows of one plan need not stand together. Once a row
      // with this entry and this plan has been found it stays true, and the rest are no longer
      // compared.
      bool has_row = false;
      for (const Row& row : rows()) {
        has_row = has_row || (row.recogniser == entry->name && row.plan == plan.name);
      }
      EXPECT_TRUE(has_row) << "no row takes a page with this plan";
    }
    // Asked once for each entry, not for each plan: passing over is a matter of the recogniser as
    // a whole. Such a row is what keeps a detection from becoming too wide.
    bool passes_over = false;
    for (const Row& row : rows()) {
      passes_over = passes_over || (row.recogniser == entry->name && row.plan == nullptr);
    }
    EXPECT_TRUE(passes_over) << "no row shows a page it must pass over";
  }
  // The opposite direction: it catches a row whose recogniser was renamed or removed. It has to
  // wait until the loop is done, because only then does the set hold all the names.
  for (const Row& row : rows()) EXPECT_TRUE(names.count(row.recogniser)) << row.recogniser;
}

// What a recogniser makes of a page: whether it detects it, and the plan it then chooses.
struct Verdict {
  bool detected = false;
  const Plan* plan = nullptr;
  friend bool operator==(const Verdict&, const Verdict&) = default;
};

// The verdict found the plain way, with no index and no memo: every element tried with
// Selector::matches, its hiddenness and its platform's mark looked for up to the root.
Verdict plain_verdict(const Recogniser& entry, std::string_view url, const html::Document& page) {
  std::optional<html::Selector> hidden_when;
  if (!entry.detect.empty() && !entry.hidden_when.empty()) {
    hidden_when = html::parse_selector(entry.hidden_when).selector;
  }
  auto shown_match = [&](std::string_view text) {
    html::Selector selector = *html::parse_selector(text).selector;
    for (uint32_t i = 0; i < page.size(); ++i) {
      html::Element element = page.element(i);
      if (!selector.matches(element) || is_plainly_hidden(element)) continue;
      bool marked = false;
      for (std::optional<html::Element> at = element; at && hidden_when; at = at->parent()) {
        marked = marked || hidden_when->matches(*at);
      }
      if (!marked) return true;
    }
    return false;
  };
  Verdict verdict;
  verdict.detected =
      (entry.url_text.empty() || url.find(entry.url_text) != std::string_view::npos) &&
      (entry.detect.empty() || shown_match(entry.detect));
  if (!verdict.detected) return verdict;
  for (const Plan& plan : entry.plans) {
    if (plan.when.empty() || shown_match(plan.when)) {
      verdict.plan = &plan;
      break;
    }
  }
  return verdict;
}

// The scan, which looks only at the candidates of each entry's selectors and answers from
// memos, against the plain verdict of every entry of `entries` on `page`.
void expect_scan_is_plain(const html::Document& page, std::string_view url,
                          std::span<const Recogniser* const> entries = catalogue()) {
  CatalogueScan scan(entries);
  for (size_t e = 0; e < scan.entries().size(); ++e) {
    const Recogniser& entry = *scan.entries()[e];
    Verdict keyed;
    keyed.detected = scan.detects(e, url, page);
    if (keyed.detected) keyed.plan = scan.choose_plan(e, page);
    EXPECT_EQ(keyed, plain_verdict(entry, url, page)) << entry.name;
  }
}

TEST(Recognisers, TheScanAgreesWithAPlainWalkOnEveryRowsPage) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(std::string(row.recogniser) + " on page \"" + row.page + "\"");
    expect_scan_is_plain(html::Document::parse(row.page), row.url);
  }
}

// Random pages built of the catalogue's own ids, classes, id prefixes, parts of classes,
// tags and attributes, nested at random, with the marks that hide an element sprinkled in:
// pages where most entries come near a match.
TEST(Recognisers, TheScanAgreesWithAPlainWalkOnRandomPages) {
  std::vector<std::string> ids, classes, tags = {"div", "button", "dialog", "form"};
  std::vector<std::string> attributes = {" role=dialog", " aria-label=x", " aria-modal=true"};
  const std::regex name(R"(([#.])([A-Za-z0-9_-]+)|\[id\^=['"]?([A-Za-z0-9_-]+))");
  const std::regex type(R"((?:^|[\s>+~,])([a-z][a-z0-9]*(?:-[a-z0-9]+)+)(?=[\s.#\[:>+~,]|$))");
  const std::regex attribute(R"(\[([a-z-]+)(?:([*^$|~]?)=['"]?([^'"\]]*)['"]?)?\])");
  for (const Recogniser* entry : catalogue()) {
    std::string texts(entry->detect);
    texts += " " + std::string(entry->hidden_when);
    for (const Plan& plan : entry->plans) texts += " " + std::string(plan.when);
    for (std::sregex_iterator it(texts.begin(), texts.end(), name), end; it != end; ++it) {
      if ((*it)[3].matched) ids.push_back((*it)[3].str() + "x");
      if ((*it)[1] == "#") ids.push_back((*it)[2]);
      if ((*it)[1] == ".") classes.push_back((*it)[2]);
    }
    for (std::sregex_iterator it(texts.begin(), texts.end(), type), end; it != end; ++it) {
      tags.push_back((*it)[1]);
    }
    // [class*=Card] gives the class "xCardx"; [action^='https://a.'] the attribute
    // action='https://a.x', and so on.
    for (std::sregex_iterator it(texts.begin(), texts.end(), attribute), end; it != end; ++it) {
      std::string op = (*it)[2], value = (*it)[3];
      if (op == "^" || op == "|") value += "x";
      if (op == "$") value = "x" + value;
      if (op == "*") value = "x" + value + "x";
      if ((*it)[1] == "class") {
        if (!value.empty()) classes.push_back(value);
      } else if ((*it)[1] != "id") {
        attributes.push_back(" " + (*it)[1].str() + "='" + value + "'");
      }
    }
  }
  const std::vector<std::string> marks = {
      "", "", "", " hidden", " aria-hidden=true", " style='display: none'"};
  std::mt19937 random(2024);
  auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
  };
  auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  for (int round = 0; round < 400; ++round) {
    std::string html = chance(30) ? "<html class='" + pick(classes) + "'>" : "";
    std::vector<std::string> open;
    for (int element = 0; element < 40; ++element) {
      if (!open.empty() && chance(35)) {
        html += "</" + open.back() + ">";
        open.pop_back();
      }
      std::string tag = chance(10) ? "button" : chance(15) ? pick(tags) : "div";
      html += "<" + tag;
      if (chance(40)) html += " id=" + pick(ids);
      if (chance(70))
        html += " class='" + pick(classes) + (chance(30) ? " " + pick(classes) : "") + "'";
      if (chance(25)) html += pick(attributes);
      if (chance(10)) html += pick(attributes);
      html += pick(marks) + ">";
      open.push_back(tag);
    }
    SCOPED_TRACE(html);
    expect_scan_is_plain(html::Document::parse(html), kUrl);
  }
}

// Entries whose detection names no id, class, rare tag or mark of a dialog share one walk of
// the page, each with its own hidden_when: the same verdicts as walking for each.
TEST(Recognisers, EntriesThatNameNoCandidatesShareOneWalk) {
  static constexpr Step kClick[] = {click("b")};
  static constexpr Plan kPlans[] = {{"click", "", kClick}};
  static constexpr Recogniser kNested{"Nested", "div > span[data-a]", "",
                                      kPlans,   Outcome::kRefuses,    "[data-gone]"};
  static constexpr Recogniser kTitled{"Titled", "p[title] + b, i[data-b]", "",
                                      kPlans,   Outcome::kRefuses,         "section"};
  static constexpr Recogniser kAnywhere{"Anywhere", "span", "", kPlans};
  static constexpr Recogniser kAtUrl{"AtUrl", "p", "//shop.", kPlans};
  static constexpr Recogniser kNamed{"Named", ".a span", "", kPlans, Outcome::kRefuses, "p"};
  static const Recogniser* const kEntries[] = {&kNested, &kTitled, &kAnywhere, &kAtUrl, &kNamed};
  const char* const kPages[] = {
      "",
      "<div><span data-a>x</span></div>",
      "<div data-gone><span data-a></span></div><p title=t></p><b></b>",
      "<section><p title></p><b></b><i data-b></i></section><div><span data-a hidden>",
      "<div class=a><p><span></span></p></div><i data-b></i>",
      "<p title></p><b hidden></b><section><i data-b></i></section><p title></p><b></b>",
  };
  for (const char* page : kPages) {
    SCOPED_TRACE(page);
    html::Document html = html::Document::parse(page);
    expect_scan_is_plain(html, kUrl, kEntries);
    expect_scan_is_plain(html, "https://shop.example/", kEntries);
  }
  // One document asked about at two URLs in turn.
  CatalogueScan scan(kEntries);
  html::Document html = html::Document::parse("<p></p>");
  EXPECT_FALSE(scan.detects(3, kUrl, html));
  EXPECT_TRUE(scan.detects(3, "https://shop.example/", html));
  EXPECT_FALSE(scan.detects(3, kUrl, html));
}

// A match that is hidden, or within its platform's mark of a dialog it keeps once answered,
// hides all it holds: the scan passes over its subtree, so a container of thousands of nested
// matches costs a few questions, and a shown match after the container is still found.
TEST(Recognisers, AHiddenMatchIsPassedOverWithAllItHolds) {
  static constexpr Step kClick[] = {click(".x")};
  static constexpr Plan kPlans[] = {{"click", ".x", kClick}};
  static constexpr Recogniser kMarked{"Marked", ".x", "", kPlans, Outcome::kRefuses, ".gone"};
  static const Recogniser* const kEntries[] = {&kMarked};
  std::string nested;
  for (int i = 0; i < 5000; ++i) nested += "<div class=x>";
  struct Case {
    std::string page;
    bool detected;
  };
  const Case cases[] = {
      {"<div hidden>" + nested, false},
      {"<div class=gone>" + nested, false},
      {"<div class=x style='display:none'>" + nested, false},
      {"<main><div class='x gone'>" + nested + "</main><p class=x>", true},
      {"<section aria-hidden=true>" + nested + "</section>text<!-- c --><p class=x>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page.substr(0, 40));
    html::Document html = html::Document::parse(c.page);
    expect_scan_is_plain(html, kUrl, kEntries);
    CatalogueScan scan(kEntries);
    EXPECT_EQ(scan.detects(0, kUrl, html), c.detected);
    EXPECT_EQ(scan.choose_plan(0, html) != nullptr, c.detected);
    EXPECT_LT(scan.work(), 50u);
  }
}

}  // namespace
}  // namespace dc::blockers
