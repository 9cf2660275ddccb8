#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The link answers only once the page's script is ready.
constexpr Step kReject[] = {pause(), click("#sp-cc #sp-cc-rejectall-link")};
constexpr Plan kPlans[] = {{"decline on the banner", "#sp-cc #sp-cc-rejectall-link", kReject}};

}  // namespace

// Amazon's own cookie banner.
extern const Recogniser amazon{"Amazon", "#sp-cc", "", kPlans};

}  // namespace dc::blockers::entries
