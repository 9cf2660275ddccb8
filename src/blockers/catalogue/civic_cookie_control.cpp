#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The reject button is optional; the notice and the settings panel show it with the same class.
constexpr Step kReject[] = {click("#ccc .ccc-reject-button")};
// Without one: open the settings panel from the notice (unless it is open already), let it
// render, untick every optional category that is on, and close the panel, which keeps the
// categories as they are. The settings button has only the class all notice buttons share, so
// the line of script takes the one that is neither an accept nor a reject button.
constexpr Step kSwitchOff[] = {
    script("document.querySelector('#ccc-module') || Array.prototype.filter.call("
           "document.querySelectorAll('#ccc-notify .ccc-notify-button'), function(b) {return "
           "!/accept|reject/.test(b.id + ' ' + b.className)}).slice(0, 1).forEach(function(b) "
           "{b.click()})"),
    pause(),
    script("Array.prototype.forEach.call(document.querySelectorAll('#ccc-optional-categories "
           "input[type=checkbox]'), function(b) {b.checked && b.click()})"),
    click("#ccc-close"),
};
constexpr Plan kPlans[] = {
    {"reject on the first layer", "#ccc .ccc-reject-button", kReject},
    {"switch the optional categories off in the settings and close them",
     "#ccc-notify, #ccc-module", kSwitchOff},
};

}  // namespace

// Civic's Cookie Control: its root #ccc stays in the page, holding the notice bar #ccc-notify
// or the settings panel #ccc-module while either is shown (only its icon once answered).
extern const Recogniser civic_cookie_control{"CivicCookieControl", "#ccc-notify, #ccc-module", "",
                                             kPlans};

}  // namespace dc::blockers::entries
