#include "heuristic/heuristic_blocker.h"

#include <optional>
#include <vector>

#include "heuristic/finder.h"
#include "heuristic/live_plan.h"
#include "heuristic/marks.h"
#include "heuristic/normalise.h"
#include "heuristic/phrases.h"
#include "heuristic/unique_selector.h"
#include "html/visibility.h"
#include "runner/task.h"

namespace dc::heuristic {
namespace {

struct Plan {
  Finding finding;
  std::optional<std::string> selector;
};

Plan plan(const html::Document& html, bool explain) {
  Plan plan{find_refusal(html, explain), std::nullopt};
  if (plan.finding.refusal) {
    plan.selector = unique_selector(html, plan.finding.refusal->control, IdIndex(html));
  }
  return plan;
}

// Text read from the dump to decide whether the page may show a consent dialog at all.
constexpr size_t kMaxTextBytes = 2 << 20;

bool is_unread(std::string_view tag) {
  return tag == "script" || tag == "style" || tag == "noscript" || tag == "template";
}

// Whether the live page may show a consent dialog that the runner should look for: the text
// that the dump does not plainly hide speaks of cookies or consent, or the page has what the
// dump cannot show into, a custom element (which may hold an open shadow root) or a frame. A
// page with neither, an answered banner left hidden among them, gets the cannot-block warning
// at once, as before there was a runner, at no cost to the page.
bool may_show_consent(const html::Document& html) {
  // Elements come in document order, each after its parent: one pass knows every ancestor.
  std::vector<bool> hidden(html.size(), false);
  for (uint32_t i = 0; i < html.size(); ++i) {
    html::Element element = html.element(i);
    std::string_view tag = element.tag_name();
    if (tag.find('-') != std::string_view::npos || tag == "iframe" || tag == "frame") return true;
    std::optional<html::Element> parent = element.parent();
    hidden[i] = (parent && hidden[parent->index()]) || is_hidden_by_itself(element);
  }
  size_t read = 0;
  for (const html::Document::Text& text : html.texts()) {
    if (hidden[text.parent] || is_unread(html.element(text.parent).tag_name())) continue;
    TermsFound terms = find_terms(normalise(text.data.substr(0, kMaxTextBytes)));
    if (!terms.cookie.empty() || !terms.consent.empty()) return true;
    read += text.data.size();
    if (read >= kMaxTextBytes) break;
  }
  return false;
}

}  // namespace

bool HeuristicBlocker::matches(std::string_view, const html::Document& html) const {
  return may_show_consent(html);
}

std::vector<QuteCommand> HeuristicBlocker::block(std::string_view url,
                                                 const html::Document& html) const {
  std::string run = runner::run_id(url, html.size());
  return runner::runner_commands(data_dir_, runner::guess_task(run), run, runner::kGuessBudgetMs);
}

std::vector<std::string> HeuristicBlocker::explain(std::string_view,
                                                   const html::Document& html) const {
  Plan found = plan(html, true);
  std::vector<std::string> live = live_plan(found.finding, may_show_consent(html));
  if (!found.finding.refusal) {
    std::vector<std::string> lines = std::move(found.finding.notes);
    lines.insert(lines.end(), live.begin(), live.end());
    return lines;
  }
  const Refusal& refusal = *found.finding.refusal;
  std::string reasons;
  for (const std::string& reason : refusal.reasons) {
    reasons += (reasons.empty() ? "" : ", ") + reason;
  }
  std::vector<std::string> lines;
  lines.push_back("dialog " + describe(refusal.dialog) + " (" + reasons + ")");
  lines.push_back("refusal " + describe(refusal.control) + " “" + display_text(refusal.label) +
                  "” (" + std::string(refusal.match.language) +
                  (refusal.match.strength == RefusalStrength::kWeak ? ", a bare verb)" : ")"));
  if (found.selector) {
    lines.push_back("selector " + *found.selector);
  } else {
    lines.push_back(
        "no selector picks out that control alone in this page, so a rule file needs one of its "
        "own");
  }
  lines.insert(lines.end(), live.begin(), live.end());
  return lines;
}

}  // namespace dc::heuristic
