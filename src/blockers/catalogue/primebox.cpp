#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The decline stores the choice but does not always take the bar away, so it is removed after.
constexpr Step kDecline[] = {click("#cookie-bar .cb-disable"), remove("#cookie-bar")};
constexpr Plan kPlans[] = {{"decline on the bar", "#cookie-bar .cb-disable", kDecline}};

}  // namespace

// PrimeBox CookieBar: its bar has a plain id, so only one with the bar's accept button is taken.
extern const Recogniser primebox{"PrimeBox", "#cookie-bar .cb-enable", "", kPlans};

}  // namespace dc::blockers::entries
