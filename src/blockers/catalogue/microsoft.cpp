#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Microsoft's banner has hashed classes; its three buttons come in a fixed order (accept,
// reject, manage), but a position is no proof, so the script clicks the one button whose whole
// label is a refusal in one of the banner's languages, and nothing when there is not exactly
// one. The banner removes itself once answered.
constexpr Step kReject[] = {script(
    "(function() {var labels = ['reject', 'reject all', 'decline', 'ablehnen', 'alle ablehnen', "
    "'refuser', 'tout refuser', 'rechazar', 'rechazar todo', 'rifiuta', 'rifiuta tutto', "
    "'weigeren', 'alles weigeren', 'rejeitar', 'rejeitar tudo', 'odrzuć', 'odrzuć wszystkie', "
    "'avvisa', 'avvisa alla', 'afvis', 'afvis alle', 'avslå', 'avslå alle', 'hylkää', "
    "'hylkää kaikki', 'odmítnout', 'odmítnout vše', 'elutasítás', 'respinge', 'respingeți tot'], "
    "found = Array.prototype.filter.call(document.querySelectorAll('#wcpConsentBannerCtrl "
    "button'), function(b) {return labels.indexOf(b.textContent.replace(/\\s+/g, ' ').trim()"
    ".toLowerCase()) >= 0})"
    "; if (found.length === 1) found[0].click()})()")};
constexpr Plan kPlans[] = {{"reject, the button found by its label", "", kReject}};

}  // namespace

// Microsoft's own banner on its sites.
extern const Recogniser microsoft{"Microsoft", "#wcpConsentBannerCtrl", "", kPlans};

}  // namespace dc::blockers::entries
