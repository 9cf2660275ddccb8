#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Every button of the banner and its settings names what it does in data-cookiefirst-action.
constexpr Step kReject[] = {click("[data-cookiefirst-action=reject]")};
// Without a reject button: open the settings, let them render, switch off each category that
// is on (its toggle is a button with role=checkbox; the necessary one is disabled), save.
constexpr Step kSwitchOff[] = {
    click("[data-cookiefirst-action=adjust]"),
    pause(),
    click_all("#cookiefirst-root button[role=checkbox][aria-checked=true], .cookiefirst-root "
              "button[role=checkbox][aria-checked=true]"),
    click("[data-cookiefirst-action=save]"),
};
constexpr Plan kPlans[] = {
    {"reject on the first layer", "[data-cookiefirst-action=reject]", kReject},
    {"switch every category off in the settings and save", "[data-cookiefirst-action=adjust]",
     kSwitchOff},
};

}  // namespace

// CookieFirst renders into a root element that may stay in the page once the banner is
// answered; it counts only while it holds one of the banner's buttons.
extern const Recogniser cookiefirst{"CookieFirst", "#cookiefirst-root, .cookiefirst-root", "",
                                    kPlans};

}  // namespace dc::blockers::entries
