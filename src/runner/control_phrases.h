#pragma once

#include <span>
#include <string>
#include <string_view>

namespace dc::runner {

// The other controls of a consent dialog, which the live heuristic must tell apart from its
// refusal: the one that opens the settings (where the refusal may be), the one that accepts
// (never clicked), the one that only closes an informational notice, and the one that saves the
// choices made in the settings. Whole labels, written as banners print them; the runner folds
// them as it folds every label.
enum class ControlKind { kSettings, kAccept, kDismiss, kSave };

struct ControlPhrase {
  ControlKind kind;
  std::string_view text;
};

std::span<const ControlPhrase> control_phrases();

// The table as JSON for the runner: {"settings": [...], "accept": [...], "dismiss": [...],
// "save": [...]}.
std::string control_phrases_json();

}  // namespace dc::runner
