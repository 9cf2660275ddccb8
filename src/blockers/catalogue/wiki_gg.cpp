#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The cookie warning of MediaWiki sites (wiki.gg) offers only an OK. So the dialog is only taken
// out of the page; no choice is stored, and the site asks again on the next visit.
constexpr Step kRemove[] = {remove_all(".mw-cookiewarning-container")};
constexpr Plan kPlans[] = {{"remove the dialog", "", kRemove}};

}  // namespace

extern const Recogniser wiki_gg{"WikiGg", ".mw-cookiewarning-container", "", kPlans,
                                Outcome::kRemoves};

}  // namespace dc::blockers::entries
