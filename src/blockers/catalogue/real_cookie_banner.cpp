#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Real Cookie Banner's classes are hashed; its accept link has an id and its refusal has none,
// which is not proof enough, so the script clicks the one id-less link of the dialog whose whole
// label is a refusal ("Continue without consent", "Ablehnen", …), and nothing otherwise.
constexpr Step kRefuse[] = {script(
    "(function() {var refusal = /^((continue|proceed) without (consent|accepting)|(weiter|"
    "fortfahren) ohne (einwilligung|zustimmung)|ohne (einwilligung|zustimmung) (weiter|"
    "fortfahren)|(alle )?ablehnen|(reject|decline)( all)?)$/i, found = "
    "Array.prototype.filter.call(document.querySelectorAll('div[consent-skip-blocker=\"1\"][id]"
    "[data-bg] dialog a[role=button]:not([id])'), function(a) {return "
    "refusal.test(a.textContent.replace(/\\s+/g, ' ').trim())})"
    "; if (found.length === 1) found[0].click()})()")};
constexpr Plan kPlans[] = {{"refuse, the link found by its label", "", kRefuse}};

}  // namespace

// Real Cookie Banner (a WordPress plugin): its wrapper, which holds a <dialog>.
extern const Recogniser real_cookie_banner{
    "RealCookieBanner", "div[consent-skip-blocker='1'][id][data-bg] dialog", "", kPlans};

}  // namespace dc::blockers::entries
