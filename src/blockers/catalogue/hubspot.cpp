/*
 * Declines with a single click; the plan's selector requires the decline button inside the banner,
 * so a banner without one is not clicked.
 */
#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kDecline[] = {click("#hs-eu-cookie-confirmation #hs-eu-decline-button")};
constexpr Plan kPlans[] = {
    {"decline on the banner", "#hs-eu-cookie-confirmation #hs-eu-decline-button", kDecline}};

}  // namespace

// HubSpot's cookie banner.
extern const Recogniser hubspot{"HubSpot", "#hs-eu-cookie-confirmation", "", kPlans};

}  // namespace dc::blockers::entries
