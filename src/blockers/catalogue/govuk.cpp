#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The service's script answers the reject button by showing a confirmation message in the
// banner, whose button hides the banner; only a message it has shown is closed. Without the
// service's script the button posts its form and the page is replaced.
constexpr Step kReject[] = {
    click(".govuk-cookie-banner button[name=cookies][value=reject]"),
    pause(),
    script("Array.prototype.forEach.call(document.querySelectorAll('.govuk-cookie-banner "
           ".govuk-cookie-banner__message[role=alert]'), function(m) {var b = !m.hidden && "
           "m.querySelector('button.govuk-button')"
           "; b && b.click()})"),
};
constexpr Plan kPlans[] = {{"reject, then hide the confirmation",
                            ".govuk-cookie-banner button[name=cookies][value=reject]", kReject}};

}  // namespace

// The GOV.UK Design System's cookie banner; an answered one carries the hidden attribute.
extern const Recogniser govuk{"GovUk", ".govuk-cookie-banner", "", kPlans};

}  // namespace dc::blockers::entries
