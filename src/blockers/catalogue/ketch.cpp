#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Ketch draws its banner and preferences in the light DOM under #lanyard_root (or #ketch-banner)
// with hashed classes, so the buttons are found by their aria-labels. A reject pressed in the
// preferences may only switch the purposes off and leave them open: the confirm that follows
// saves that. It is pressed only while it shows, since a confirm kept in the page behind a
// closed dialog could save other choices.
constexpr Step kConfirm = script(
    "(function() {var b = document.querySelector(\"#lanyard_root button[aria-label=Confirm], "
    "#lanyard_root button[aria-label='Save Settings']\"); b && b.getClientRects().length && "
    "b.click()})()");
constexpr char kReject[] =
    "#lanyard_root button[aria-label^=Reject i], #ketch-banner button[aria-label^=Reject i]";
constexpr Step kRejectSteps[] = {click(kReject), pause(), kConfirm};
constexpr Step kSwitchOff[] = {
    script("Array.prototype.forEach.call(document.querySelectorAll('#lanyard_root "
           "input[type=checkbox][role=switch][aria-checked=true]'), function(b) {b.disabled || "
           "b.click()})"),
    kConfirm,
};
constexpr Plan kPlans[] = {
    {"reject, and confirm where the preferences stay open", kReject, kRejectSteps},
    {"switch every purpose off in the preferences and confirm",
     "#lanyard_root input[type=checkbox][role=switch]", kSwitchOff},
};

}  // namespace

// Ketch: its banner or preferences dialog.
extern const Recogniser ketch{"Ketch", "#lanyard_root div[role=dialog], #ketch-banner", "", kPlans};

}  // namespace dc::blockers::entries
