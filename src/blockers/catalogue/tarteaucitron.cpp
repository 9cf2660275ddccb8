#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// tarteaucitron's banner and its panel have deny buttons of their own that refuse different
// things: the banner's leaves the services a site marks as exempt analytics as they were, the
// panel's refuses every service. So the panel is opened from the banner where it can be, denied
// and closed; the banner's own deny serves where it cannot.
constexpr Step kPanel[] = {
    click("#tarteaucitronAlertBig #tarteaucitronCloseAlert, #tarteaucitronAlertBig "
          "#tarteaucitronPersonalize"),
    pause(),
    click("#tarteaucitron #tarteaucitronAllDenied"),
    click("#tarteaucitron #tarteaucitronClosePanel"),
};
constexpr Step kBannerDeny[] = {click("#tarteaucitronAlertBig #tarteaucitronAllDenied2")};
constexpr Step kApi[] = {page_script(
    "window.tarteaucitron && tarteaucitron.userInterface && "
    "(tarteaucitron.userInterface.respondAll(false), tarteaucitron.userInterface.closeAlert())")};
constexpr Plan kPlans[] = {
    {"deny every service in the panel",
     "#tarteaucitronAlertBig #tarteaucitronCloseAlert, #tarteaucitronAlertBig "
     "#tarteaucitronPersonalize",
     kPanel},
    {"deny on the banner", "#tarteaucitronAlertBig #tarteaucitronAllDenied2", kBannerDeny},
    {"deny through the page's tarteaucitron", "", kApi},
};

}  // namespace

// tarteaucitron.js: its banner, shown until a choice hides it with an inline display: none.
extern const Recogniser tarteaucitron{"Tarteaucitron", "#tarteaucitronRoot #tarteaucitronAlertBig",
                                      "", kPlans};

}  // namespace dc::blockers::entries
