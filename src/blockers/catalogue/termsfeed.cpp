#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kReject[] = {click(".termsfeed-com---nb .cc-nb-reject")};
// Without one, the preferences it opens list the categories as togglers, saved by their footer.
constexpr Step kPreferences[] = {
    click(".termsfeed-com---nb .cc-nb-changep"),
    pause(),
    script("Array.prototype.forEach.call(document.querySelectorAll("
           "'input[cookie_consent_toggler=\"true\"]'), function(b) {b.checked && !b.disabled && "
           "b.click()})"),
    click(".cc-cp-foot-save"),
};
constexpr Plan kPlans[] = {
    {"reject on the banner", ".termsfeed-com---nb .cc-nb-reject", kReject},
    {"switch every category off in the preferences and save", ".termsfeed-com---nb .cc-nb-changep",
     kPreferences},
};

}  // namespace

// TermsFeed's Cookie Consent, version 4: its notice banner.
extern const Recogniser termsfeed{"TermsFeed", ".termsfeed-com---nb", "", kPlans};

}  // namespace dc::blockers::entries
