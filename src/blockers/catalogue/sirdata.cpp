#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Sirdata's classes are hashed, so the script clicks the one button of the dialog whose whole
// label refuses ("Do not accept", "Continuer sans accepter", …), and only then releases the
// scroll lock: the root element's classes that start with sd-cmp-.
constexpr Step kRefuse[] = {script(
    "(function() {var labels = ['do not accept', 'nicht akzeptieren', 'continuer sans accepter', "
    "'non accettare', 'no aceptar', 'niet accepteren', 'não aceitar', 'nie akceptuj', 'reject "
    "all', 'alle ablehnen', 'tout refuser', 'rifiuta tutto', 'rechazar todo'], found = "
    "Array.prototype.filter.call(document.querySelectorAll('#sd-cmp button'), function(b) "
    "{return labels.indexOf(b.textContent.replace(/\\s+/g, ' ').trim().toLowerCase()) >= 0})"
    "; if (found.length !== 1) return; found[0].click()"
    "; var root = document.documentElement; Array.prototype.slice.call(root.classList)"
    ".forEach(function(c) {c.indexOf('sd-cmp-') === 0 && root.classList.remove(c)})})()")};
constexpr Plan kPlans[] = {{"refuse, the button found by its label", "", kRefuse}};

}  // namespace

// Sirdata's consent dialog.
extern const Recogniser sirdata{"Sirdata", "#sd-cmp", "", kPlans};

}  // namespace dc::blockers::entries
