/*
 * Declines on the banner itself where it has a decline button, and otherwise in the preferences
 * that its option button opens.
 */
#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kDecline[] = {click("#_evidon_banner #_evidon-decline-button")};
// The preferences need the pause to appear before their decline button, matched by id or class,
// can be clicked.
constexpr Step kOptions[] = {
    click("#_evidon_banner #_evidon-option-button"),
    pause(),
    click("#evidon-prefdiag-decline, .evidon-prefdiag-declinebtn"),
};
constexpr Plan kPlans[] = {
    {"decline on the banner", "#_evidon_banner #_evidon-decline-button", kDecline},
    {"decline in the preferences", "#_evidon_banner #_evidon-option-button", kOptions},
};

}  // namespace

// Evidon (Crownpeak): its banner.
extern const Recogniser evidon{"Evidon", "#_evidon_banner", "", kPlans};

}  // namespace dc::blockers::entries
