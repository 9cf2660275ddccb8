#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kDeny[] = {click("#cmplz-cookiebanner-container .cmplz-deny")};
// The preferences open inside the same banner. Each category's box has a fixed id; whether it
// is ticked is its live state, hence the line of script rather than a selector.
constexpr Step kSwitchOff[] = {
    click("#cmplz-cookiebanner-container .cmplz-view-preferences"),
    pause(),
    script("['preferences', 'statistics', 'marketing'].forEach(function(n) {var b = "
           "document.getElementById('cmplz-' + n + '-optin'); b && b.checked && b.click()})"),
    click("#cmplz-cookiebanner-container .cmplz-save-preferences"),
};
constexpr Plan kPlans[] = {
    {"deny on the first layer", "#cmplz-cookiebanner-container .cmplz-deny", kDeny},
    {"switch every category off in the preferences and save",
     "#cmplz-cookiebanner-container .cmplz-view-preferences", kSwitchOff},
};

}  // namespace

// Complianz for WordPress, its own banner markup. A site holds a banner per consent type, the
// ones not shown marked cmplz-hidden, and the shown one is marked cmplz-dismissed once
// answered. Its older builds that render with the cc-window library are not this entry's.
extern const Recogniser complianz{"Complianz",
                                  "#cmplz-cookiebanner-container .cmplz-cookiebanner",
                                  "",
                                  kPlans,
                                  Outcome::kRefuses,
                                  ".cmplz-hidden, .cmplz-dismissed"};

}  // namespace dc::blockers::entries
