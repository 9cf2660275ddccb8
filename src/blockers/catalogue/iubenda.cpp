#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kReject[] = {click("#iubenda-cs-banner .iubenda-cs-reject-btn")};
// The reject button is optional. The preferences, given time to render, have a reject-all
// button that switches every purpose off, and a footer button that saves the choice.
constexpr Step kRejectInPreferences[] = {
    click("#iubenda-cs-banner .iubenda-cs-customize-btn"),
    pause(),
    click(".iub-btn-reject"),
    click("#iubFooterBtn"),
};
constexpr Plan kPlans[] = {
    {"reject on the first layer", "#iubenda-cs-banner .iubenda-cs-reject-btn", kReject},
    {"reject every purpose in the preferences and save",
     "#iubenda-cs-banner .iubenda-cs-customize-btn", kRejectInPreferences},
};

}  // namespace

// iubenda's cookie solution; the banner leaves the page once answered.
extern const Recogniser iubenda{"Iubenda", "#iubenda-cs-banner", "", kPlans};

}  // namespace dc::blockers::entries
