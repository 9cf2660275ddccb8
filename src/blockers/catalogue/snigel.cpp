#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Snigel's first layer has no refusal: its customise view starts with the purposes off, and
// saving it from there stores that.
constexpr Step kCustom[] = {click("#sn-b-custom"), pause(), click("#sn-b-save")};
constexpr Plan kPlans[] = {{"customise and save with the purposes off", "#sn-b-custom", kCustom}};

}  // namespace

// Snigel's AdEngine consent dialog.
extern const Recogniser snigel{"Snigel", ".snigel-cmp-framework, #snigel-cmp-framework", "",
                               kPlans};

}  // namespace dc::blockers::entries
