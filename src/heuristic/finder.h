#pragma once

#include <optional>
#include <string>
#include <vector>

#include "heuristic/phrases.h"
#include "html/document.h"

namespace dc::heuristic {

// A consent dialog and the refusal control in it that the heuristic would click.
struct Refusal {
  html::Element dialog;
  html::Element control;
  std::string label;  // the control's label as the page writes it
  RefusalMatch match;
  std::vector<std::string> reasons;  // why the dialog counts as a consent dialog
};

struct Finding {
  std::optional<Refusal> refusal;
  // With `explain`: what came close and why it was passed over, when nothing was found.
  std::vector<std::string> notes;
  // With `explain`: the shown dialogs that talk about cookies or consent but hold no refusal
  // on their first layer, in document order.
  std::vector<html::Element> without_refusal;
};

// Walks the document once, in document order, looking for the smallest element that is
// marked as a dialog or named for consent, talks about cookies or consent, and holds a shown
// refusal control on its first layer; the first such in document order wins. Elements whose
// marks say nothing are passed over without reading their text, and the text read of each
// candidate is bounded, so the walk costs little more than the page has elements.
Finding find_refusal(const html::Document& document, bool explain = false);

}  // namespace dc::heuristic
