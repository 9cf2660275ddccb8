#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// BigCommerce's consent manager has no names on its buttons; the decline is the second. A
// position is no proof, so the script clicks that button only when its whole label declines.
constexpr Step kDecline[] = {
    script("(function() {var b = document.querySelector('#consent-manager button:nth-child(2)'), "
           "label = b && b.textContent.replace(/\\s+/g, ' ').trim().toLowerCase()"
           "; if (['decline', 'decline all', 'reject', 'reject all', 'no thanks', 'i decline', "
           "'ablehnen', 'refuser', 'rechazar'].indexOf(label) >= 0) b.click()})()")};
constexpr Plan kPlans[] = {
    {"decline, the button checked by its label", "#consent-manager button", kDecline}};

}  // namespace

// BigCommerce's consent manager (from Segment's): a container with a plain id, so the plan asks
// for a button in it and the entry stands late in the list.
extern const Recogniser bigcommerce{"BigCommerce", "#consent-manager", "", kPlans};

}  // namespace dc::blockers::entries
