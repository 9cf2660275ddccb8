#include "heuristic/finder.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "blockers/recogniser_blocker.h"
#include "heuristic/marks.h"
#include "heuristic/normalise.h"
#include "heuristic/text.h"
#include "heuristic/unique_selector.h"
#include "html/ascii.h"
#include "html/visibility.h"

namespace dc::heuristic {
namespace {

// Bounds on what is read, so that no page makes the walk slow: a banner's own text fits in
// the first 4 KB, no refusal label is longer than 256 bytes, and a page whose first 64
// candidates with a refusal inside are none is not going to have a consent dialog further on
// that this heuristic should guess at.
constexpr size_t kDialogTextBytes = 4096;
constexpr size_t kLabelBytes = 256;
constexpr size_t kDescriptionBytes = 1024;
constexpr size_t kMaxDescriptionIds = 4;
constexpr uint32_t kMaxEvaluations = 64;
constexpr size_t kMaxNotes = 8;
constexpr uint32_t kNone = html::kNone;

// Typographic quotes, which the check tool prints as they are.
std::string quoted(std::string_view text) { return "“" + display_text(text) + "”"; }

// One element on the path from the root to where the walk is.
struct Open {
  html::Element element;
  int32_t dialog_below;  // position of the nearest candidate dialog below this one, -1 if none
  DialogMarks marks;
  bool control = false;
  int8_t hidden = -1;  // unknown until asked
  // The first shown refusal control inside, for each RefusalStrength; passed on to the next
  // candidate below when this one is not the dialog.
  std::array<uint32_t, 3> first = {kNone, kNone, kNone};
};

size_t slot(RefusalStrength strength) { return static_cast<size_t>(strength); }

struct Evaluation {
  TermsFound terms;
  bool named = false;     // the id, class or aria-label names consent
  bool too_long = false;  // not marked as a dialog, and more text than a banner has
};

class Walk {
 public:
  Walk(const html::Document& document, bool explain)
      : document_(document), ids_(document), explain_(explain) {}

  Finding run() {
    std::vector<uint32_t> candidates = dialog_candidates(document_);
    candidates_ = static_cast<uint32_t>(candidates.size());
    uint32_t walked_to = 0;
    for (uint32_t candidate : candidates) {
      if (finding_.refusal) break;
      if (candidate < walked_to) continue;
      walked_to = walk_subtree(candidate);
    }
    if (!finding_.refusal && explain_) {
      if (candidates_ == 0) {
        finding_.notes.push_back("no element is marked as a dialog or named for consent");
      } else if (finding_.notes.empty()) {
        finding_.notes.push_back(std::to_string(candidates_) +
                                 " elements are marked as a dialog or named for consent; none "
                                 "of them talks about cookies or consent and holds a refusal");
      }
      if (evaluations_ > kMaxEvaluations) {
        finding_.notes.push_back("stopped looking closely after " +
                                 std::to_string(kMaxEvaluations) + " candidates");
      }
    }
    return std::move(finding_);
  }

 private:
  // Whether the element at this position of the path is plainly hidden, or marked hidden the
  // way a known platform marks a dialog it keeps once answered; each position's answer is kept,
  // so the whole walk asks each element at most once.
  bool hidden_at(size_t position) {
    auto hides = [](const html::Element& element) {
      return is_hidden_by_itself(element) || blockers::has_platform_hidden_mark(element);
    };
    size_t known = position;
    while (known > 0 && open_[known].hidden < 0) --known;
    bool hidden = open_[known].hidden >= 0 ? open_[known].hidden != 0 : hides(open_[known].element);
    open_[known].hidden = hidden;
    for (size_t at = known + 1; at <= position; ++at) {
      hidden = hidden || hides(open_[at].element);
      open_[at].hidden = hidden;
    }
    return hidden;
  }

  // Walks the subtree of a candidate that lies in no other candidate's, and returns where it
  // ends. Outside such subtrees there is nothing to find: no candidate holds those elements,
  // so their controls belong to no dialog. The candidate's ancestors stand on the path only
  // for hidden_at.
  uint32_t walk_subtree(uint32_t candidate) {
    html::Element top = document_.element(candidate);
    size_t ancestors = climb_to(top);
    uint32_t end = subtree_end(top);
    for (uint32_t i = candidate; i < end; ++i) {
      html::Element element = document_.element(i);
      std::optional<html::Element> parent = element.parent();
      uint32_t parent_index = parent ? parent->index() : kNone;
      while (open_.size() > ancestors && open_.back().element.index() != parent_index) {
        close(i);
        if (finding_.refusal) return end;
      }
      int32_t below = -1;
      if (!open_.empty()) {
        below = open_.back().marks.any() ? static_cast<int32_t>(open_.size() - 1)
                                         : open_.back().dialog_below;
      }
      ElementMarks marks = marks_of(element);
      open_.push_back({element, below, marks.dialog, below >= 0 && marks.control});
    }
    while (open_.size() > ancestors && !finding_.refusal) close(end);
    return end;
  }

  // Makes the path the ancestors of `element`, which comes after every element on it, and
  // returns its length. The path left by the candidate before is kept where the two share it:
  // an ancestor is put on the path once and taken off once, so that many candidates deep in a
  // page cost no more than the page has elements.
  size_t climb_to(const html::Element& element) {
    if (!element.parent()) open_.clear();
    std::vector<html::Element> missing;
    for (std::optional<html::Element> at = element.parent(); at; at = at->parent()) {
      // What lies on the path below an ancestor of `element`, but is not one of those already
      // passed on the way up, comes before it in the page and holds none of its ancestors.
      while (!open_.empty() && open_.back().element.index() > at->index()) open_.pop_back();
      if (!open_.empty() && open_.back().element == *at) break;
      missing.push_back(*at);
    }
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) open_.push_back({*at, -1, {}});
    return open_.size();
  }

  // The element on top of the path ends before element `end`.
  void close(uint32_t end) {
    size_t position = open_.size() - 1;
    if (open_[position].control) {
      close_control(position, end);
    } else if (open_[position].marks.any()) {
      close_dialog(position, end);
    }
    open_.pop_back();
  }

  void close_control(size_t position, uint32_t end) {
    const Open& entry = open_[position];
    std::optional<std::string> label = control_label(entry.element, end, kLabelBytes);
    if (!label) return;
    std::optional<RefusalMatch> match = match_refusal(normalise(*label));
    if (!match || hidden_at(position)) return;
    uint32_t& first = open_[entry.dialog_below].first[slot(match->strength)];
    first = std::min(first, entry.element.index());
  }

  void close_dialog(size_t position, uint32_t end) {
    const Open& entry = open_[position];
    bool has_refusal = std::any_of(entry.first.begin(), entry.first.end(),
                                   [](uint32_t control) { return control != kNone; });
    if (has_refusal ? evaluations_++ >= kMaxEvaluations
                    : !explain_ || explained_++ >= kMaxEvaluations) {
      pass_on(position);
      return;
    }
    if (!has_refusal) {
      explain_without_refusal(position, end);
      return;
    }
    Evaluation evaluation = evaluate(entry, end);
    const TermsFound& terms = evaluation.terms;
    bool privacy = !terms.privacy.empty();
    std::optional<RefusalStrength> threshold = weakest_refusal(terms, evaluation.named);
    bool about = threshold.has_value();
    RefusalStrength weakest = threshold.value_or(RefusalStrength::kExplicit);
    uint32_t control = kNone;
    for (size_t strength = slot(weakest); strength < entry.first.size(); ++strength) {
      control = std::min(control, entry.first[strength]);
    }
    if (about && !evaluation.too_long && control != kNone) {
      found(entry, evaluation, control);
      return;
    }
    if (explain_) {
      std::string what = describe(entry.element);
      uint32_t weaker = std::min(entry.first[slot(RefusalStrength::kWeak)],
                                 entry.first[slot(RefusalStrength::kStrong)]);
      if (!about) {
        note(what + " holds a refusal but does not talk about cookies or consent" +
             (privacy ? " (only of " + quoted(terms.privacy) +
                            ", which counts only in an element named for consent)"
                      : std::string()));
      } else if (evaluation.too_long) {
        note(what + " is not marked as a dialog and has more text than a banner");
      } else if (weakest == RefusalStrength::kStrong ||
                 entry.first[slot(RefusalStrength::kStrong)] == kNone) {
        note(what + " holds only a bare " + quoted(label_of(weaker)) +
             ", which counts only in an element named for consent");
      } else {
        note(what + " talks only of " + quoted(terms.cookie) + ", and its " +
             quoted(label_of(weaker)) +
             " counts there only beside words about consent or privacy, or in an element "
             "named for consent");
      }
    }
    pass_on(position);
  }

  // The refusals of a candidate that is not the dialog belong to the next candidate below.
  void pass_on(size_t position) {
    const Open& entry = open_[position];
    if (entry.dialog_below < 0) return;
    Open& below = open_[entry.dialog_below];
    for (size_t strength = 0; strength < entry.first.size(); ++strength) {
      below.first[strength] = std::min(below.first[strength], entry.first[strength]);
    }
  }

  Evaluation evaluate(const Open& entry, uint32_t end) {
    Evaluation evaluation;
    LeadingText text = leading_text(entry.element, end, kDialogTextBytes);
    evaluation.too_long = text.truncated && entry.marks.dialog.empty();
    std::string all = std::move(text.text);
    if (std::optional<std::string_view> label = entry.element.attribute("aria-label")) {
      std::string own = normalise(label->substr(0, kDescriptionBytes));
      evaluation.named = find_terms(own).any();
      all += " " + own;
    }
    evaluation.named = evaluation.named || !entry.marks.name.empty();
    if (std::optional<std::string_view> described = entry.element.attribute("aria-describedby")) {
      size_t ids = 0;
      size_t i = 0;
      while (i < described->size() && ids < kMaxDescriptionIds) {
        while (i < described->size() && html::is_html_space((*described)[i])) ++i;
        size_t start = i;
        while (i < described->size() && !html::is_html_space((*described)[i])) ++i;
        if (i == start) break;
        ++ids;
        if (std::optional<html::Element> description =
                ids_.find(described->substr(start, i - start))) {
          all += " " + leading_text(*description, kDescriptionBytes).text;
        }
      }
    }
    evaluation.terms = find_terms(normalise(all));
    return evaluation;
  }

  void explain_without_refusal(size_t position, uint32_t end) {
    const Open& entry = open_[position];
    Evaluation evaluation = evaluate(entry, end);
    if (!evaluation.terms.any()) return;
    std::string what = describe(entry.element) + " talks about " +
                       quoted(!evaluation.terms.cookie.empty()    ? evaluation.terms.cookie
                              : !evaluation.terms.consent.empty() ? evaluation.terms.consent
                                                                  : evaluation.terms.privacy);
    if (hidden_at(position)) {
      note(what + " but is plainly hidden");
      return;
    }
    note(what + " but holds no shown refusal control on its first layer");
    finding_.without_refusal.push_back(entry.element);
  }

  std::string label_of(uint32_t control) {
    if (control == kNone) return {};
    html::Element element = document_.element(control);
    return control_label(element, subtree_end(element), kLabelBytes).value_or("");
  }

  uint32_t subtree_end(const html::Element& element) const {
    for (std::optional<html::Element> at = element; at; at = at->parent()) {
      if (std::optional<html::Element> next = at->next_sibling()) return next->index();
    }
    return document_.size();
  }

  void found(const Open& entry, const Evaluation& evaluation, uint32_t control) {
    html::Element element = document_.element(control);
    std::string label = label_of(control);
    Refusal refusal{
        entry.element,
        element,
        label,
        match_refusal(normalise(label)).value_or(RefusalMatch{"", RefusalStrength::kWeak}),
        {}};
    if (!entry.marks.dialog.empty()) refusal.reasons.push_back(std::string(entry.marks.dialog));
    if (!entry.marks.name.empty()) {
      refusal.reasons.push_back("id or class mentions " + quoted(entry.marks.name));
    } else if (evaluation.named) {
      refusal.reasons.push_back("aria-label names consent");
    }
    for (const std::string* term :
         {&evaluation.terms.cookie, &evaluation.terms.consent, &evaluation.terms.privacy}) {
      if (!term->empty()) refusal.reasons.push_back("text mentions " + quoted(*term));
    }
    finding_.refusal = std::move(refusal);
  }

  void note(std::string text) {
    if (finding_.notes.size() < kMaxNotes) finding_.notes.push_back(std::move(text));
  }

  const html::Document& document_;
  IdIndex ids_;
  bool explain_;
  std::vector<Open> open_;
  Finding finding_;
  uint32_t candidates_ = 0;
  uint32_t evaluations_ = 0;
  uint32_t explained_ = 0;
};

}  // namespace

Finding find_refusal(const html::Document& document, bool explain) {
  return Walk(document, explain).run();
}

}  // namespace dc::heuristic
