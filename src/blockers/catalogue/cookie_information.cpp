#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr char kDecline[] =
    "#coiConsentBanner #declineButton, #coiOverlay #declineButton, "
    "#cookie-information-template-wrapper #declineButton";
constexpr Step kDeclineSteps[] = {click(kDecline)};
// A template without the button is refused through the page's own object.
constexpr Step kApi[] = {
    page_script("window.CookieInformation && CookieInformation.declineAllCategories && "
                "CookieInformation.declineAllCategories()")};
constexpr Plan kPlans[] = {
    {"decline on the banner", kDecline, kDeclineSteps},
    {"decline through the page's CookieInformation", "", kApi},
};

}  // namespace

// Cookie Information: its template wrapper, banner or overlay.
extern const Recogniser cookie_information{
    "CookieInformation", "#cookie-information-template-wrapper, #coiConsentBanner, #coiOverlay", "",
    kPlans};

}  // namespace dc::blockers::entries
