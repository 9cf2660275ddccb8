#include "heuristic/heuristic_blocker.h"

#include <algorithm>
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

// Three outcomes: no refusal, a refusal without a selector, or both; a selector without a refusal
// cannot occur.
struct Plan {
  Finding finding;
  std::optional<std::string> selector;
};

// IdIndex is built from the page after a refusal has been found, so pages without one skip that
// work.
Plan plan(const html::Document& html, bool explain) {
  Plan plan{find_refusal(html, explain), std::nullopt};
  if (plan.finding.refusal) {
    plan.selector = unique_selector(html, plan.finding.refusal->control, IdIndex(html));
  }
  return plan;
}

// Elements whose text is not shown: what the parser names script, style, noscript and
// template in any namespace.
bool is_unread(html::dom::Tag tag) {
  using html::dom::Tag;
  return tag == Tag::kScript || tag == Tag::kStyle || tag == Tag::kNoscript ||
         tag == Tag::kTemplate;
}

// The pieces of text that the dump does not plainly hide, from one end of the page: in
// document order, or from the last backwards. A walk of the tree as it is, past the subtree
// of any element that hides itself, keeping nothing of the page's size.
class ShownText {
 public:
  ShownText(const html::dom::Node& root, bool forwards) : root_(&root), forwards_(forwards) {
    node_ = is_hidden_by_itself(root) ? nullptr : step(root_, true);
  }

  // The next piece; nullopt once there is none.
  std::optional<std::string_view> next() {
    while (node_ != nullptr) {
      const html::dom::Node* node = node_;
      bool element = node->kind == html::dom::NodeKind::kElement;
      node_ = step(node, element && !is_hidden_by_itself(*node));
      if (node->kind == html::dom::NodeKind::kText && !is_unread(node->parent()->tag())) {
        return node->data();
      }
    }
    return std::nullopt;
  }

 private:
  // The node after `node`: its first (last) child when `into` it, else the next (previous)
  // sibling of it or of its nearest ancestor that has one.
  const html::dom::Node* step(const html::dom::Node* node, bool into) const {
    if (into) {
      const html::dom::Node* child = forwards_ ? node->first_child() : node->last_child();
      if (child != nullptr) return child;
    }
    while (node != root_ && sibling(node) == nullptr) node = node->parent();
    return node == root_ ? nullptr : sibling(node);
  }
  const html::dom::Node* sibling(const html::dom::Node* node) const {
    return forwards_ ? node->next_sibling() : node->previous_sibling();
  }

  const html::dom::Node* root_;
  bool forwards_;
  const html::dom::Node* node_;
};

// Text read at each end of the page to decide whether it may show a consent dialog at all:
// consent platforms put their banners first or last in the body, and a page's own text in
// between can run to megabytes.
constexpr size_t kEndTextBytes = 32 << 10;

// Whether the live page may show a consent dialog that the runner should look for: the text
// that the dump does not plainly hide speaks of cookies or consent, or the page has what the
// dump cannot show into, a custom element (which may hold an open shadow root) or a frame. A
// page with neither, an answered banner left hidden among them, gets the cannot-block warning
// at once, as before there was a runner, at no cost to the page.
bool may_show_consent(const html::Document& html) {
  using html::dom::Tag;
  for (uint32_t i = 0; i < html.size(); ++i) {
    const html::dom::Node& element = html.element_node(i);
    if (element.tag() == Tag::kIframe || element.tag() == Tag::kFrame) return true;
    // Of the names the parser knows, only annotation-xml has a '-'.
    if ((element.tag() >= Tag::kFirstDynamic || element.tag() == Tag::kAnnotationXml) &&
        element.name().find('-') != std::string_view::npos) {
      return true;
    }
  }
  // A piece is searched as it is where it can be (TermSet::found_in_raw); the others are
  // gathered and normalised together at the end of each pass, each on a line of its own (a
  // blank, once normalised, so no term runs across two).
  const TermSet& terms = cookie_and_consent_terms();
  std::string batch;
  auto batch_mentions = [&batch, &terms] {
    bool found = !batch.empty() && terms.found_in(normalise(batch));
    batch.clear();
    return found;
  };
  // Up to kEndTextBytes of the text from the start, then, where there is more, as much from
  // the end (which may read some of it twice on a page of little more than that).
  for (bool forwards : {true, false}) {
    ShownText text(html.element_node(0), forwards);
    size_t read = 0;
    while (std::optional<std::string_view> piece = text.next()) {
      std::string_view taken =
          forwards ? piece->substr(0, kEndTextBytes - read)
                   : piece->substr(piece->size() - std::min(piece->size(), kEndTextBytes - read));
      if (std::optional<bool> found = terms.found_in_raw(taken)) {
        if (*found) return true;
      } else {
        batch.append(taken).push_back('\n');
      }
      read += taken.size();
      if (read == kEndTextBytes) break;
    }
    if (batch_mentions()) return true;
    if (read < kEndTextBytes) break;  // all of the text was read from the start
  }
  return false;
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
