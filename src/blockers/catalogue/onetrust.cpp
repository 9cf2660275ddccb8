#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kRejectAll[] = {click("#onetrust-reject-all-handler")};
// Open the preference centre, let it render, switch every checked toggle off, save.
constexpr Step kSwitchOff[] = {
    click("#onetrust-pc-btn-handler"),
    pause(),
    click_all(".ot-tgl input[type=checkbox][aria-checked=true], "
              ".ot-toggle input[type=checkbox][aria-checked=true]"),
    click(".save-preference-btn-handler.onetrust-close-btn-handler"),
};
constexpr Plan kPlans[] = {
    {"reject all on the banner", "#onetrust-reject-all-handler", kRejectAll},
    {"switch every category off in the preference centre and save", "", kSwitchOff},
};

}  // namespace

extern const Recogniser onetrust{"OneTrust", "#onetrust-accept-btn-handler", "", kPlans};

}  // namespace dc::blockers::entries
