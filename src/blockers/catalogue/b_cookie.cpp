#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The b-cookie notice offers only an accept link. So the dialog is only taken out of the page; no
// choice is stored, and the site asks again on the next visit.
constexpr Step kRemove[] = {remove_all(".b-cookie.is-open")};
constexpr Plan kPlans[] = {{"remove the dialog", "", kRemove}};

}  // namespace

extern const Recogniser b_cookie{"BCookie", ".b-cookie.is-open", "", kPlans, Outcome::kRemoves};

}  // namespace dc::blockers::entries
