#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kRemoveOverlay[] = {
    remove("#truste-consent-track"),
    remove(".truste_overlay"),
    remove(".truste_box_overlay"),
};
constexpr Plan kPlans[] = {{"remove the consent track and its overlays", "", kRemoveOverlay}};

}  // namespace

// TrustArc's consent overlay, taken out of the page whichever of its parts is present.
extern const Recogniser truste{"Truste",
                               "#truste-consent-track, .truste_overlay, .truste_box_overlay", "",
                               kPlans, Outcome::kRemoves};

}  // namespace dc::blockers::entries
