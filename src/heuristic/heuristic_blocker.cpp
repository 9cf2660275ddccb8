#include "heuristic/heuristic_blocker.h"

#include <optional>
#include <string>
#include <vector>

#include "heuristic/finder.h"
#include "heuristic/live_plan.h"
#include "heuristic/marks.h"
#include "heuristic/normalise.h"
#include "heuristic/phrases.h"
#include "heuristic/unique_selector.h"
#include "html/node.h"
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

// Elements whose text is not shown: what the parser names script, style, noscript and
// template in any namespace.
bool is_unread(html::dom::Tag tag) {
  using html::dom::Tag;
  return tag == Tag::kScript || tag == Tag::kStyle || tag == Tag::kNoscript ||
         tag == Tag::kTemplate;
}

bool is_ascii(std::string_view text) {
  unsigned char bits = 0;
  for (char c : text) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

// Whether the live page may show a consent dialog that the runner should look for: the text
// that the dump does not plainly hide speaks of cookies or consent, or the page has what the
// dump cannot show into, a custom element (which may hold an open shadow root) or a frame. A
// page with neither, an answered banner left hidden among them, gets the cannot-block warning
// at once, as before there was a runner, at no cost to the page.
bool may_show_consent(const html::Document& html) {
  using html::dom::Tag;
  for (uint32_t i = 0; i < html.size(); ++i) {
    const html::dom::Node& element = html.element_node(i);
    if (element.tag == Tag::kIframe || element.tag == Tag::kFrame) return true;
    // Of the names the parser knows, only annotation-xml has a '-'.
    if ((element.tag >= Tag::kFirstDynamic || element.tag == Tag::kAnnotationXml) &&
        element.name().find('-') != std::string_view::npos) {
      return true;
    }
  }
  // Pieces of ASCII text are searched as they are; the others are read in batches, one
  // normalising and one pass over the terms a batch, each piece on a line of its own (a blank,
  // once normalised, so no term runs across two).
  constexpr size_t kBatchBytes = 64 << 10;
  std::string batch;
  auto batch_mentions = [&batch] {
    bool found = mentions_cookies_or_consent(normalise(batch));
    batch.clear();
    return found;
  };
  size_t read = 0;
  const html::dom::Node* root = &html.element_node(0);
  const html::dom::Node* node = root->first_child();
  while (node != nullptr) {
    const html::dom::Node* next = nullptr;
    if (node->kind == html::dom::NodeKind::kElement) {
      if (!is_hidden_by_itself(html.element(node->element_index()))) next = node->first_child();
    } else if (node->kind == html::dom::NodeKind::kText && !is_unread(node->parent()->tag)) {
      std::string_view data = node->data().substr(0, kMaxTextBytes - read);
      if (is_ascii(data)) {
        if (ascii_mentions_cookies_or_consent(data)) return true;
      } else {
        batch.append(data).push_back('\n');
        if (batch.size() >= kBatchBytes && batch_mentions()) return true;
      }
      read += node->data().size();
      if (read >= kMaxTextBytes) break;
    }
    if (next != nullptr) {
      node = next;
      continue;
    }
    while (node != root && node->next_sibling() == nullptr) node = node->parent();
    node = node == root ? nullptr : node->next_sibling();
  }
  return !batch.empty() && batch_mentions();
}

}  // namespace

std::optional<std::vector<QuteCommand>> HeuristicBlocker::find(std::string_view,
                                                               const html::Document& html) const {
  if (!may_show_consent(html)) return std::nullopt;
  std::string run = runner::new_run_id();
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
