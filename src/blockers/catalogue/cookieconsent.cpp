#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kDeny[] = {click(".cc-window .cc-deny")};
constexpr Step kDismiss[] = {click(".cc-window .cc-dismiss")};

// The opt-in and opt-out types put a deny button beside the allow button; the info type only
// tells that cookies are used and offers nothing but its dismiss button.
constexpr Plan kPlans[] = {
    {"refuse with the deny button", ".cc-window .cc-deny", kDeny},
    {"dismiss the notice, which offers no refusal", ".cc-window .cc-dismiss", kDismiss},
};

}  // namespace

// The cookieconsent library that renders a .cc-window (version 3; Complianz's older builds embed
// it too). The window stays in the page after a choice, hidden by display:none and the class
// cc-invisible, which it also carries while it fades in or out; the choice is stored in the cookie
// cookieconsent_status ("deny", "allow" or "dismiss").
extern const Recogniser cookieconsent{"CookieConsent", ".cc-window",      "",
                                      kPlans,          Outcome::kRefuses, ".cc-invisible"};

}  // namespace dc::blockers::entries
