#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The alert's buttons answer only a moment after they are drawn.
constexpr Step kDeny[] = {
    pause(),
    click(".artdeco-global-alert[type=COOKIE_CONSENT] button[action-type=DENY]"),
};
constexpr Plan kPlans[] = {{"reject on the alert",
                            ".artdeco-global-alert[type=COOKIE_CONSENT] button[action-type=DENY]",
                            kDeny}};

}  // namespace

// LinkedIn's cookie alert.
extern const Recogniser linkedin{"LinkedIn", ".artdeco-global-alert[type=COOKIE_CONSENT]", "",
                                 kPlans};

}  // namespace dc::blockers::entries
