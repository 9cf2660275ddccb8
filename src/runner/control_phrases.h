#pragma once

#include <string>

namespace dc::runner {

// The labels of a consent dialog's other controls, which the live heuristic must tell apart
// from its refusal, as JSON for the runner: {"settings": [...], "accept": [...], "dismiss":
// [...], "save": [...]}, each label as the heuristic's control tables write it
// (heuristic::control_tables, one source with the C++ side); the runner folds them.
std::string control_phrases_json();

}  // namespace dc::runner
