#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kReject[] = {click("#cookiescript_injected #cookiescript_reject")};
// The reject button is optional. The page's CookieScript object refuses all categories as that
// button does, and hides the banner; it is a global of the page, so the line runs in the
// page's world, and does nothing where the object is missing.
constexpr Step kRefuse[] = {
    page_script("window.CookieScript && CookieScript.instance && "
                "(CookieScript.instance.rejectAllAction(), CookieScript.instance.hide && "
                "CookieScript.instance.hide())"),
};
constexpr Plan kPlans[] = {
    {"reject on the first layer", "#cookiescript_injected #cookiescript_reject", kReject},
    {"refuse through the page's API", "", kRefuse},
};

}  // namespace

extern const Recogniser cookiescript{"CookieScript", "#cookiescript_injected", "", kPlans};

}  // namespace dc::blockers::entries
