#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The banner's buttons carry data-tid, which does not follow the site's texts.
constexpr Step kDecline[] = {click("#termly-code-snippet-support [data-tid=banner-decline]")};
// Without a decline button: the preferences, given time to render, offer "decline all".
constexpr Step kDeclineAll[] = {
    click("#termly-code-snippet-support .t-preference-button"),
    pause(),
    click(".t-declineAllButton"),
};
constexpr Plan kPlans[] = {
    {"decline on the first layer", "#termly-code-snippet-support [data-tid=banner-decline]",
     kDecline},
    {"decline all in the preferences", "#termly-code-snippet-support .t-preference-button",
     kDeclineAll},
};

}  // namespace

// Termly's banner renders inside #termly-code-snippet-support, which may stay in the page once
// the banner is answered; it counts only while it holds one of the banner's buttons.
extern const Recogniser termly{"Termly", "#termly-code-snippet-support", "", kPlans};

}  // namespace dc::blockers::entries
