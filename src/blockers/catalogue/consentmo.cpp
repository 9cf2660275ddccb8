#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Consentmo draws its banner inside the custom element, in an open shadow root as far as is
// known; the steps try the light DOM too, and each finds nothing where the banner is not.
constexpr Step kDeny[] = {
    click("csm-cookie-consent .csm-wrapper .cc-deny"),
    shadow_click("csm-cookie-consent", ".csm-wrapper .cc-deny"),
};
constexpr Plan kPlans[] = {{"deny on the banner", "", kDeny}};

}  // namespace

// Consentmo (a Shopify app): its custom element. Its class names are cookieconsent's, so it
// stands before that library's entry.
extern const Recogniser consentmo{"Consentmo", "csm-cookie-consent", "", kPlans};

}  // namespace dc::blockers::entries
