#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Templates differ in the id of their refusal: "Deny" on the banner, or "decline all" beside
// the category checkboxes.
constexpr Step kDecline[] = {
    click("#CybotCookiebotDialogBodyButtonDecline, "
          "#CybotCookiebotDialogBodyLevelButtonLevelOptinDeclineAll"),
};
// A template without a refusal still has the three optional categories as checkboxes and
// "allow selection". A click, not a change of `checked`, so that the dialog's own handlers
// see it; only boxes that are checked now, whatever the markup said at first.
constexpr Step kSelection[] = {
    script("[\"Preferences\", \"Statistics\", \"Marketing\"].forEach(function(n) {var e = "
           "document.getElementById(\"CybotCookiebotDialogBodyLevelButton\" + n); if (e && "
           "e.checked) e.click()})"),
    click("#CybotCookiebotDialogBodyLevelButtonLevelOptinAllowallSelection"),
};
// Any other template: the page's Cookiebot object withdraws consent, and hide() closes the
// dialog in case withdrawing leaves it open.
constexpr Step kApi[] = {
    page_script("window.Cookiebot && Cookiebot.withdraw && (Cookiebot.withdraw(), "
                "Cookiebot.hide())"),
};

constexpr Plan kPlans[] = {
    {"reject on the first layer",
     "#CybotCookiebotDialogBodyButtonDecline, "
     "#CybotCookiebotDialogBodyLevelButtonLevelOptinDeclineAll",
     kDecline},
    {"switch every category off and allow the selection",
     "#CybotCookiebotDialogBodyLevelButtonLevelOptinAllowallSelection", kSelection},
    {"refuse through the page's API", "", kApi},
};

}  // namespace

// Cookiebot's dialog is drawn in the page itself, so its buttons are in the dump. No class of
// its own is known to mark it answered; a dialog the page keeps with hidden or an inline
// display:none does not count as shown.
extern const Recogniser cookiebot{"Cookiebot", "#CybotCookiebotDialog", "", kPlans};

}  // namespace dc::blockers::entries
