#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Transcend draws its dialog in a shadow root whose refusal button is not known by any name. So the
// dialog is only taken out of the page; no choice is stored, and the site asks again on the next
// visit.
constexpr Step kRemove[] = {remove_all("#transcend-consent-manager")};
constexpr Plan kPlans[] = {{"remove the dialog", "", kRemove}};

}  // namespace

extern const Recogniser transcend{"Transcend", "#transcend-consent-manager", "", kPlans,
                                  Outcome::kRemoves};

}  // namespace dc::blockers::entries
