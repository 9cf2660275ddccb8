#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kRefuse[] = {click("#cn-refuse-cookie")};
constexpr Plan kPlans[] = {{"refuse on the banner", "", kRefuse}};

}  // namespace

// The Cookie Notice plugin for WordPress.
extern const Recogniser cookienotice{"CookieNotice", "#cn-refuse-cookie", "", kPlans};

}  // namespace dc::blockers::entries
