#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The bar's modal layout locks scrolling with a class on the body that closing the bar leaves
// in place, so every plan releases it.
constexpr std::string_view kRelease = "document.body.classList.remove('cli-barmodal-open')";
constexpr Step kReject[] = {
    click("#cookie-law-info-bar [data-cli_action=reject]"),
    script(kRelease),
};
// Where the bar shows no reject button, the refusal is a function of the page's CLI object:
// switch every optional category off, then close the bar as rejected. It runs in the page's
// world, where the object lives, and does nothing where it is missing.
constexpr Step kRefuse[] = {
    page_script("window.CLI && (CLI.disableAllCookies && CLI.disableAllCookies(), "
                "CLI.reject_close && CLI.reject_close())"),
    script(kRelease),
};
constexpr Plan kPlans[] = {
    {"reject on the bar", "#cookie-law-info-bar [data-cli_action=reject]", kReject},
    {"refuse through the page's API and release the scroll lock", "", kRefuse},
};

}  // namespace

// Cookie Law Info, the legacy WordPress plugin of CookieYes. Once answered, its bar stays in the
// page hidden by an inline display:none.
extern const Recogniser cookie_law_info{"CookieLawInfo", "#cookie-law-info-bar", "", kPlans};

}  // namespace dc::blockers::entries
