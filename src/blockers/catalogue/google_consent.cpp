#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Google's own consent pages post one form per answer; the refusing one carries set_eom=true.
// Its button is clicked only when exactly one such form is found.
constexpr Step kReject[] = {
    script("(function() {var found = Array.prototype.filter.call(document.querySelectorAll('form"
           "[action$=\"/save\"]'), function(f) {return /^https:\\/\\/consent\\.(google|youtube)\\./"
           ".test(f.getAttribute('action')) && f.querySelector('input[name=set_eom][value=true]')})"
           "; var b = found.length === 1 && found[0].querySelector('button'); b && b.click()})()")};
constexpr Plan kPlans[] = {{"reject all, the form that refuses", "", kReject}};

}  // namespace

// The consent pages of consent.google.* and consent.youtube.*.
extern const Recogniser google_consent{"GoogleConsent",
                                       "form[action^='https://consent.google.'][action$='/save'], "
                                       "form[action^='https://consent.youtube.'][action$='/save']",
                                       "", kPlans};

}  // namespace dc::blockers::entries
