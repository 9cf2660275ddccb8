#include "heuristic/heuristic_blocker.h"

#include "heuristic/finder.h"
#include "heuristic/marks.h"
#include "heuristic/normalise.h"
#include "heuristic/unique_selector.h"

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

std::string quoted_label(const Refusal& refusal) {
  return "\"" + display_text(refusal.label) + "\"";
}

}  // namespace

std::optional<std::vector<QuteCommand>> HeuristicBlocker::find(std::string_view,
                                                               const html::Document& html) const {
  Plan found = plan(html, false);
  if (!found.selector) return std::nullopt;
  std::vector<QuteCommand> commands;
  commands.push_back(command::JsEval{js::Click{*found.selector}});
  commands.push_back(command::Debug{DebugType::Info, "Refused cookies: clicked " +
                                                         quoted_label(*found.finding.refusal) +
                                                         " (guessed; a rule file makes it exact)"});
  return commands;
}

std::vector<std::string> HeuristicBlocker::explain(std::string_view,
                                                   const html::Document& html) const {
  Plan found = plan(html, true);
  if (!found.finding.refusal) return std::move(found.finding.notes);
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
    lines.push_back("no selector picks out that control alone in this page, so nothing is clicked");
  }
  return lines;
}

}  // namespace dc::heuristic
