#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The banner's buttons carry data-cky-tag, which stays the same whatever the site's texts and
// layout are.
constexpr Step kReject[] = {click(".cky-consent-container [data-cky-tag=reject-button]")};
// Without a reject button: open the preference centre (a modal that gets cky-modal-open, or the
// classic bar that expands with cky-consent-bar-expand), let it render, untick every category
// that is on (the necessary one is disabled and keeps its state), save. Whether a box is on is
// its live state, which no selector of the dump can see, hence the line of script.
constexpr Step kSwitchOff[] = {
    click(".cky-consent-container [data-cky-tag=settings-button]"),
    pause(),
    script("Array.prototype.forEach.call(document.querySelectorAll('.cky-modal-open "
           "input[type=checkbox], .cky-consent-bar-expand input[type=checkbox]'), function(b) "
           "{b.checked && !b.disabled && b.click()})"),
    click("[data-cky-tag=detail-save-button]"),
};
constexpr Plan kPlans[] = {
    {"reject on the first layer", ".cky-consent-container [data-cky-tag=reject-button]", kReject},
    {"switch every category off in the preference centre and save",
     ".cky-consent-container [data-cky-tag=settings-button]", kSwitchOff},
};

}  // namespace

// CookieYes (also its current WordPress plugin; the legacy plugin is CookieLawInfo). The
// container stays in the page after a choice, with the class cky-hide.
extern const Recogniser cookieyes{"CookieYes", ".cky-consent-container", "",
                                  kPlans,      Outcome::kRefuses,        ".cky-hide"};

}  // namespace dc::blockers::entries
