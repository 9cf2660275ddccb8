#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <set>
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

std::string line_of(const QuteCommand& command) {
  if (const auto* pause = std::get_if<command::Timeout>(&command)) {
    return "(pause " + std::to_string(pause->milliseconds.value_or(kDefaultPauseMs)) + " ms)";
  }
  return to_text(command);
}

const Blocker* find(const BlockerList& blockers, std::string_view name) {
  for (const auto& blocker : blockers) {
    if (blocker->name() == name) return blocker.get();
  }
  return nullptr;
}

TEST(Recognisers, TakeTheirPagesWithTheExactLinesAndPassOverOthers) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(std::string(row.recogniser) + " on page \"" + row.page + "\" at " + row.url);
    html::Document html = html::Document::parse(row.page);
    BlockerList blockers;
    add_recognisers(blockers);
    const Blocker* blocker = find(blockers, row.recogniser);
    ASSERT_NE(blocker, nullptr);
    Answer answer = blocker->decide(row.url, html);
    EXPECT_FALSE(answer.stop);
    if (row.plan == nullptr) {
      EXPECT_FALSE(answer.commands);
      continue;
    }
    ASSERT_TRUE(answer.commands);
    std::vector<std::string> lines;
    for (const QuteCommand& command : *answer.commands) {
      lines.push_back(line_of(command));
    }
    EXPECT_EQ(lines, row.lines);
    std::vector<std::string> explanation = blocker->explain(row.url, html);
    ASSERT_EQ(explanation.size(), 2u);
    EXPECT_TRUE(explanation[1].starts_with("plan: " + std::string(row.plan))) << explanation[1];
    // No recogniser before it in the order takes the page from it.
    BlockerList all;
    add_recognisers(all);
    EXPECT_EQ(select_blocker(std::move(all), row.url, html).blocker, row.recogniser);
  }
}

TEST(Recognisers, AnEmptyPageMatchesNone) {
  BlockerList blockers;
  add_recognisers(blockers);
  EXPECT_FALSE(select_blocker(std::move(blockers), kUrl, html::Document::parse("")).blocker);
}

// A plan's condition met only inside a part the platform marks hidden does not hold, as such a
// part does not count for detection either: a page can keep an answered or unused banner
// beside the one it shows.
TEST(Recognisers, APlanConditionInsideAPartMarkedHiddenDoesNotHold) {
  static constexpr Step kFirst[] = {click("#first")};
  static constexpr Step kSecond[] = {click("#second")};
  static constexpr Plan kPlans[] = {{"first", ".first", kFirst}, {"second", "", kSecond}};
  static constexpr Recogniser kEntry{"Local", ".dialog", "", kPlans, Outcome::kRefuses, ".gone"};
  static const Recogniser* const kEntries[] = {&kEntry};
  CatalogueScan scan(kEntries);
  html::Document marked = html::Document::parse(
      "<div class='dialog gone'><b class=first></b></div><div class=dialog><b class=other>");
  ASSERT_TRUE(scan.detects(0, kUrl, marked));
  EXPECT_EQ(scan.choose_plan(0, marked)->name, "second");
  html::Document shown = html::Document::parse("<div class=dialog><b class=first>");
  ASSERT_TRUE(scan.detects(0, kUrl, shown));
  EXPECT_EQ(scan.choose_plan(0, shown)->name, "first");
}

bool is_selector_step(StepKind kind) {
  return kind != StepKind::kPause && kind != StepKind::kScript && kind != StepKind::kPageScript;
}

// Every entry's selectors parse, names are unique, and every entry and plan has rows above: a
// recogniser can be neither forgotten in the tests nor broken silently.
TEST(Recognisers, EveryEntryIsWellFormedAndHasRows) {
  auto parses = [](std::string_view selector) {
    html::SelectorParseResult parsed = html::parse_selector(selector);
    EXPECT_TRUE(parsed.selector) << "\"" << selector << "\": " << parsed.error;
  };
  std::set<std::string_view> names;
  for (const Recogniser* entry : catalogue()) {
    SCOPED_TRACE(std::string(entry->name));
    EXPECT_FALSE(entry->name.empty());
    EXPECT_TRUE(names.insert(entry->name).second) << "a second entry named " << entry->name;
    EXPECT_TRUE(!entry->detect.empty() || !entry->url_text.empty());
    if (!entry->detect.empty()) parses(entry->detect);
    if (!entry->hidden_when.empty()) parses(entry->hidden_when);
    ASSERT_FALSE(entry->plans.empty());
    for (const Plan& plan : entry->plans) {
      SCOPED_TRACE(std::string(plan.name));
      if (!plan.when.empty()) parses(plan.when);
      EXPECT_FALSE(plan.steps.empty());
      for (const Step& step : plan.steps) {
        if (is_selector_step(step.kind)) parses(step.target);
        if (step.kind == StepKind::kShadowClick || step.kind == StepKind::kShadowRemove) {
          parses(step.inner);
        }
        if (step.kind == StepKind::kScript || step.kind == StepKind::kPageScript) {
          EXPECT_FALSE(step.target.empty());
          EXPECT_EQ(step.target.find('\n'), std::string_view::npos);
        }
      }
      bool has_row = false;
      for (const Row& row : rows()) {
        has_row = has_row || (row.recogniser == entry->name && row.plan == plan.name);
      }
      EXPECT_TRUE(has_row) << "no row takes a page with this plan";
    }
    bool passes_over = false;
    for (const Row& row : rows()) {
      passes_over = passes_over || (row.recogniser == entry->name && row.plan == nullptr);
    }
    EXPECT_TRUE(passes_over) << "no row shows a page it must pass over";
  }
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

// The scan, which starts each entry at the first element its selector's ids and classes allow
// and answers from memos, against the plain verdict of every entry on `page`.
void expect_scan_is_plain(const html::Document& page, std::string_view url) {
  CatalogueScan scan(catalogue());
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

// Random pages built of the catalogue's own ids, classes and id prefixes, nested at random,
// with the marks that hide an element sprinkled in: pages where most entries come near a match.
TEST(Recognisers, TheScanAgreesWithAPlainWalkOnRandomPages) {
  std::vector<std::string> ids, classes;
  const std::regex name(R"(([#.])([A-Za-z0-9_-]+)|\[id\^=['"]?([A-Za-z0-9_-]+))");
  for (const Recogniser* entry : catalogue()) {
    std::string texts(entry->detect);
    texts += " " + std::string(entry->hidden_when);
    for (const Plan& plan : entry->plans) texts += " " + std::string(plan.when);
    for (std::sregex_iterator it(texts.begin(), texts.end(), name), end; it != end; ++it) {
      if ((*it)[3].matched) ids.push_back((*it)[3].str() + "x");
      if ((*it)[1] == "#") ids.push_back((*it)[2]);
      if ((*it)[1] == ".") classes.push_back((*it)[2]);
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
    for (int element = 0; element < 40; ++element) {
      if (chance(35)) html += "</div>";
      html += chance(10) ? "<button" : "<div";
      if (chance(40)) html += " id=" + pick(ids);
      if (chance(70))
        html += " class='" + pick(classes) + (chance(30) ? " " + pick(classes) : "") + "'";
      html += pick(marks) + ">";
    }
    SCOPED_TRACE(html);
    expect_scan_is_plain(html::Document::parse(html), kUrl);
  }
}

}  // namespace
}  // namespace dc::blockers
