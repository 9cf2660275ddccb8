#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The popup marks the body while it shows; the class is released here too once the visitor has
// refused, so that a theme that locks scrolling on it does not keep the page locked.
constexpr std::string_view kRelease =
    "document.body.classList.remove('eu-cookie-compliance-popup-open')";
constexpr Step kDecline[] = {
    click(".eu-cookie-compliance-banner .decline-button"),
    script(kRelease),
};
constexpr Step kNecessaryOnly[] = {
    click(".eu-cookie-compliance-banner .accept-necessary"),
    script(kRelease),
};
constexpr Plan kPlans[] = {
    {"decline on the banner", ".eu-cookie-compliance-banner .decline-button", kDecline},
    {"accept only the necessary cookies on the banner",
     ".eu-cookie-compliance-banner .accept-necessary", kNecessaryOnly},
};

}  // namespace

// The EU Cookie Compliance module for Drupal. Its body class tells a popup that shows from one
// left in the page after a choice.
extern const Recogniser eu_cookie_compliance{
    "EuCookieCompliance", "body.eu-cookie-compliance-popup-open .eu-cookie-compliance-banner", "",
    kPlans};

}  // namespace dc::blockers::entries
