#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// DataGrail's buttons are inside the banner element, in an open shadow root as far as is
// known; the script looks in the light DOM and in that root, and prefers reject-all to
// "accept some" where both are offered. It finds nothing where the buttons are not.
constexpr Step kReject[] = {
    script("(function() {var h = document.querySelector('.dg-consent-banner'), roots = [h, h && "
           "h.shadowRoot]; for (var i = 0; i < 2; ++i) {var r = roots[i], b = r && "
           "(r.querySelector('button.dg-button.reject_all') || "
           "r.querySelector('button.dg-button.accept_some')); if (b) return b.click()}})()")};
constexpr Plan kPlans[] = {{"reject all on the banner", "", kReject}};

}  // namespace

// DataGrail: its banner in its app's element. The class name is plain enough for a site's own
// banner, so the entry asks for both and stands late in the list.
extern const Recogniser datagrail{
    "DataGrail", ".dg-app .dg-consent-banner, .dg-app.dg-consent-banner", "", kPlans};

}  // namespace dc::blockers::entries
