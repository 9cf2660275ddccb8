#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kReject[] = {
    click(".glue-cookie-notification-bar .glue-cookie-notification-bar__reject")};
// A bar without a reject button only tells; it is taken out, and comes back on the next visit.
constexpr Step kRemove[] = {remove(".glue-cookie-notification-bar")};
constexpr Plan kPlans[] = {
    {"reject on the bar", ".glue-cookie-notification-bar .glue-cookie-notification-bar__reject",
     kReject},
    {"remove a bar without a refusal", "", kRemove},
};

}  // namespace

// The cookie notification bar of Google's own sites (android.com and others).
extern const Recogniser google_cookiebar{"GoogleCookieBar", ".glue-cookie-notification-bar", "",
                                         kPlans};

}  // namespace dc::blockers::entries
