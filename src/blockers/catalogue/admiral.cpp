#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Admiral's buttons are styled-components pills with hashed classes and no role of their own,
// so the script clicks the one pill whose whole label is "Reject all" in one of its languages,
// and nothing when there is not exactly one.
constexpr Step kReject[] = {script(
    "(function() {var labels = ['reject all', 'alle ablehnen', 'alles ablehnen', "
    "'tout rejeter', 'tout refuser', 'rifiuta tutto', 'rechazar todo', 'rejeitar tudo', "
    "'alles afwijzen', 'alles weigeren', 'odrzuć wszystko', 'odrzuć wszystkie', 'avvisa alla', "
    "'afvis alle', 'avvis alle', 'hylkää kaikki', 'odmítnout vše', 'elutasít mindent', "
    "'respinge tot', 'απόρριψη όλων', 'tümünü reddet'], found = "
    "Array.prototype.filter.call(document.querySelectorAll('button[class*=Pills__StyledPill]'), "
    "function(b) {return labels.indexOf(b.textContent.replace(/\\s+/g, ' ').trim()"
    ".toLowerCase()) >= 0})"
    "; if (found.length === 1) found[0].click()})()")};
constexpr Plan kPlans[] = {{"reject all, the pill found by its label", "", kReject}};

}  // namespace

// Admiral: its card of pills, known only by the names its components give their classes.
extern const Recogniser admiral{
    "Admiral",
    "div[class*=Card] > div[class*=Frame] > div[class*=Pills] > button[class*=Pills__StyledPill]",
    "", kPlans};

}  // namespace dc::blockers::entries
