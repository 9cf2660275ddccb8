#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The classic dialog in the light DOM: its buttons are in the page dump.
constexpr Step kReject[] = {click("#cmpbox .cmpboxbtnno")};
// Some configurations have no reject button but list the purposes on the first layer, each a
// toggle link that carries aria-checked, with a button that saves the selection.
constexpr Step kPurposesOff[] = {
    click_all("#cmpbox .cmpwelcomeprpsbtn > a[aria-checked=true]"),
    click("#cmpbox .cmpboxbtnsave"),
};
// Others hide the purposes behind "custom choices", drawn when it is pressed.
constexpr Step kCustomOff[] = {
    click("#cmpbox .cmpboxbtncustom"),
    pause(),
    click_all("#cmpbox .cmptdchoice > a[aria-checked=true]"),
    click("#cmpbox .cmpboxbtnyescustomchoices"),
};
// The newer product has a refusal function of its own.
constexpr Step kNewerApi[] = {page_script("window.__npcmp && __npcmp(\"reject\")")};
// Since 2023 the dialog is drawn in an open shadow root of #cmpwrapper, which the page dump
// shows as an empty element, and the host stays once the dialog is answered. Inside the root the
// classic names hold, so a reject button shown there is clicked; else the page's __cmp refuses,
// unless it says the visitor has already chosen (a second run then does nothing).
constexpr Step kShadow[] = {page_script(
    "(function() {var h = document.querySelector(\"#cmpwrapper\"), r = h && h.shadowRoot, b = r "
    "&& r.querySelector(\".cmpboxbtnno\"); if (b && b.getClientRects().length) return b.click()"
    "; var s = window.__cmp && __cmp(\"consentStatus\"); if (window.__cmp && !(s && "
    "s.userChoiceExists)) __cmp(\"setConsent\", 0)})()")};
// The way out of a classic dialog whose buttons are none of the above.
constexpr Step kApi[] = {page_script("window.__cmp && __cmp(\"setConsent\", 0)")};

constexpr Plan kPlans[] = {
    {"reject on the first layer", "#cmpbox .cmpboxbtnno", kReject},
    {"switch every purpose off on the first layer and save", "#cmpbox .cmpwelcomeprpsbtn",
     kPurposesOff},
    {"switch every purpose off in the custom choices and save", "#cmpbox .cmpboxbtncustom",
     kCustomOff},
    {"refuse through the newer banner's page API", "#ncmp__tool .ncmp__banner.ncmp__active",
     kNewerApi},
    {"reject in the shadow root, else through the page's API unless answered", "#cmpwrapper",
     kShadow},
    {"refuse through the page's API", "", kApi},
};

}  // namespace

// consentmanager.net: the shadow host #cmpwrapper, the classic #cmpbox, or the newer banner,
// which is shown while it carries ncmp__active.
extern const Recogniser consentmanager{
    "Consentmanager", "#cmpwrapper, #cmpbox, #ncmp__tool .ncmp__banner.ncmp__active", "", kPlans};

}  // namespace dc::blockers::entries
