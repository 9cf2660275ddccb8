/*
 * Builds the text lines that say what the live guess would do on a page, working only from a
 * parsed dump and clicking nothing. live_plan picks the case: runner not started, a refusal
 * already found, or dialogs without one. For each of the latter, plan_without_refusal has
 * first_controls scan the dialog's subtree and then words the outcome from the labels that come
 * back. The scan relies on element indexes following document order, so that a subtree is one
 * unbroken index range.
 */
#include "heuristic/live_plan.h"

#include <array>
#include <optional>

#include "heuristic/marks.h"
#include "heuristic/normalise.h"
#include "heuristic/phrases.h"
#include "html/visibility.h"

namespace dc::heuristic {
namespace {

// An element whose text is longer than this gets no label from control_label and is skipped, so a
// link wrapped round a whole paragraph never counts as a control.
constexpr size_t kLabelBytes = 256;
// A dialog's first layer holds a handful of controls; a subtree past this many elements is a
// page, not a banner, and is not read further.
constexpr uint32_t kMaxElements = 4096;
constexpr size_t kMaxDialogs = 4;

std::string quoted(std::string_view text) { return "“" + display_text(text) + "”"; }

// One past the index of the element's last descendant: the next sibling of the element or of its
// nearest ancestor that has one. With descendants 11 to 14 under element 10 and a sibling at 15,
// the result is 15.
uint32_t subtree_end(const html::Element& element) {
  for (std::optional<html::Element> at = element; at; at = at->parent()) {
    if (std::optional<html::Element> next = at->next_sibling()) return next->index();
  }
  return element.document().size();
}

// Whether the element, or an ancestor below `dialog`, is plainly hidden.
bool hidden_below(const html::Element& element, const html::Element& dialog) {
  // The walk stops before `dialog` itself, so a dialog hidden in the dump still has its controls
  // read.
  for (std::optional<html::Element> at = element; at && *at != dialog; at = at->parent()) {
    if (is_hidden_by_itself(*at)) return true;
  }
  return false;
}

// The label of the first shown control of each kind in a dialog, in document order.
std::array<std::string, 4> first_controls(const html::Element& dialog) {
  // Indexed by the value of ControlKind, so each kind must stay below 4; an empty slot means none
  // was found.
  std::array<std::string, 4> first;
  const html::Document& document = dialog.document();
  uint32_t end = std::min(subtree_end(dialog), dialog.index() + kMaxElements);
  for (uint32_t i = dialog.index() + 1; i < end; ++i) {
    html::Element element = document.element(i);
    if (!marks_of(element).control) continue;
    std::optional<std::string> label = control_label(element, subtree_end(element), kLabelBytes);
    if (!label) continue;
    std::optional<ControlKind> kind = match_control(normalise(*label));
    // A hidden control must not take the slot, or it would mask a shown one of the same kind
    // further on.
    if (!kind || hidden_below(element, dialog)) continue;
    std::string& slot = first[static_cast<size_t>(*kind)];
    if (slot.empty()) slot = *label;
  }
  return first;
}

// The order of the tests is the order of preference: a dialog with both an accept and a settings
// control gets the settings line.
std::string plan_without_refusal(const html::Element& dialog) {
  std::array<std::string, 4> first = first_controls(dialog);
  const std::string& accept = first[static_cast<size_t>(ControlKind::kAccept)];
  const std::string& settings = first[static_cast<size_t>(ControlKind::kSettings)];
  const std::string& dismiss = first[static_cast<size_t>(ControlKind::kDismiss)];
  std::string what = "live: " + describe(dialog);
  if (!settings.empty()) {
    return what + " has no refusal on its first layer but " + quoted(settings) +
           ": the runner would open that, wait for the second layer, refuse there and save";
  }
  if (!accept.empty()) {
    return what + " offers " + quoted(accept) +
           " and no refusal: the runner would hide it and release its scroll lock, never "
           "accept";
  }
  if (!dismiss.empty()) {
    return what + " asks for no choice: the runner would click its own " + quoted(dismiss);
  }
  return what + " has no control the runner knows: it would leave it";
}

}  // namespace

std::vector<std::string> live_plan(const Finding& finding, bool started) {
  if (!started) {
    return {
        "live: the runner is not started: no text this dump shows speaks of cookies or consent, "
        "and "
        "it has no frame or custom element that could hold a dialog"};
  }
  std::vector<std::string> lines = {
      "live: the runner looks in the live page, open shadow roots and same-origin frames "
      "included, for a shown overlay (fixed or sticky, a dialog or modal) that talks about "
      "cookies or consent and has a control whose whole label is a refusal; it clicks only "
      "what is shown, on top and inside that overlay"};
  if (finding.refusal) {
    lines.push_back("live: in this dump that is " + describe(finding.refusal->dialog) +
                    " with its " + quoted(finding.refusal->label));
    return lines;
  }
  size_t told = 0;
  for (const html::Element& dialog : finding.without_refusal) {
    // The fifth dialog ends the loop, after `told` has counted it too; below, only whether it is
    // zero matters.
    if (told++ == kMaxDialogs) break;
    lines.push_back(plan_without_refusal(dialog));
  }
  if (told == 0) {
    lines.push_back(
        "live: nothing in this dump is such a dialog; the live page may still show one that a "
        "style sheet, a shadow root or a script makes");
  }
  return lines;
}

}  // namespace dc::heuristic
