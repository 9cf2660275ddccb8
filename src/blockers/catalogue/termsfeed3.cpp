#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// TermsFeed's version 3 has no refusal on its dialog, and what its preferences switch on by
// default is not known; so the dialog and the overlay that locks the page are taken out, no
// choice is stored, and the site asks again on the next visit.
constexpr Step kRemove[] = {remove_all(".cc_dialog.cc_css_reboot"), remove_all(".cc_overlay_lock")};
constexpr Plan kPlans[] = {{"remove the dialog and its overlay", "", kRemove}};

}  // namespace

extern const Recogniser termsfeed3{"TermsFeed3", ".cc_dialog.cc_css_reboot", "", kPlans,
                                   Outcome::kRemoves};

}  // namespace dc::blockers::entries
