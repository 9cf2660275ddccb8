#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The old cookieconsent markup (.cc_banner, before .cc-window) offers only an accept. So the dialog
// is only taken out of the page; no choice is stored, and the site asks again on the next visit.
constexpr Step kRemove[] = {remove_all(".cc_banner-wrapper")};
constexpr Plan kPlans[] = {{"remove the dialog", "", kRemove}};

}  // namespace

extern const Recogniser cc_banner{"CcBanner", ".cc_banner-wrapper", "", kPlans, Outcome::kRemoves};

}  // namespace dc::blockers::entries
