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
// shows as an empty element, so whether it offers a reject button cannot be told; the page's
// __cmp function refuses whatever the dialog offers. It is also the way out of a classic dialog
// whose buttons are none of the above.
constexpr Step kApi[] = {page_script("window.__cmp && __cmp(\"setConsent\", 0)")};

constexpr Plan kPlans[] = {
    {"reject on the first layer", "#cmpbox .cmpboxbtnno", kReject},
    {"switch every purpose off on the first layer and save", "#cmpbox .cmpwelcomeprpsbtn",
     kPurposesOff},
    {"switch every purpose off in the custom choices and save", "#cmpbox .cmpboxbtncustom",
     kCustomOff},
    {"refuse through the newer banner's page API", "#ncmp__tool .ncmp__banner.ncmp__active",
     kNewerApi},
    {"refuse through the page's API", "", kApi},
};

}  // namespace

// consentmanager.net: the shadow host #cmpwrapper, the classic #cmpbox, or the newer banner,
// which is shown while it carries ncmp__active.
extern const Recogniser consentmanager{
    "Consentmanager", "#cmpwrapper, #cmpbox, #ncmp__tool .ncmp__banner.ncmp__active", "", kPlans};

}  // namespace dc::blockers::entries
