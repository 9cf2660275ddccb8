#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kReject[] = {click("#fides-banner .fides-reject-all-button")};
// The preferences it opens have a reject-all button of their own; the banner then has none, so
// the first in the page is the preferences'.
constexpr Step kManage[] = {
    click("#fides-banner .fides-manage-preferences-button"),
    pause(),
    click(".fides-reject-all-button"),
};
constexpr Plan kPlans[] = {
    {"reject all on the banner", "#fides-banner .fides-reject-all-button", kReject},
    {"reject all in the preferences", "#fides-banner .fides-manage-preferences-button", kManage},
};

}  // namespace

// Fides (Ethyca): its banner in the overlay wrapper.
extern const Recogniser fides{"Fides", "#fides-overlay-wrapper #fides-banner", "", kPlans};

}  // namespace dc::blockers::entries
