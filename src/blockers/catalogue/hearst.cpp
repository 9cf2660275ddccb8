#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Hearst's magazines show a privacy disclosure, a notice that asks for nothing: its close
// button is its only control.
constexpr char kClose[] =
    "div[role=dialog][aria-label^='Privacy Disclosure'] "
    "button[aria-label^='Close Privacy Disclosure']";
constexpr Step kCloseSteps[] = {click(kClose)};
constexpr Plan kPlans[] = {{"close the disclosure", "", kCloseSteps}};

}  // namespace

// The notice is known by its close button, which names it.
extern const Recogniser hearst{"Hearst", kClose, "", kPlans, Outcome::kDismisses};

}  // namespace dc::blockers::entries
