#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// DataGrail's buttons are inside the banner element, in an open shadow root as far as is
// known; the steps try the light DOM too, and each finds nothing where the buttons are not.
constexpr char kRefusal[] = "button.dg-button.reject_all, button.dg-button.accept_some";
constexpr Step kReject[] = {
    click(".dg-consent-banner button.dg-button.reject_all, .dg-consent-banner "
          "button.dg-button.accept_some"),
    shadow_click(".dg-consent-banner", kRefusal),
};
constexpr Plan kPlans[] = {{"reject all on the banner", "", kReject}};

}  // namespace

// DataGrail: its banner in its app's element. The class name is plain enough for a site's own
// banner, so the entry asks for both and stands late in the list.
extern const Recogniser datagrail{
    "DataGrail", ".dg-app .dg-consent-banner, .dg-app.dg-consent-banner", "", kPlans};

}  // namespace dc::blockers::entries
