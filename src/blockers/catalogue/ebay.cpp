#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kDecline[] = {click("#gdpr-banner #gdpr-banner-decline")};
constexpr Plan kPlans[] = {
    {"decline on the banner", "#gdpr-banner #gdpr-banner-decline", kDecline}};

}  // namespace

// eBay's banner. Its id is plain, so only a banner with eBay's decline button is taken.
extern const Recogniser ebay{"Ebay", "#gdpr-banner", "", kPlans};

}  // namespace dc::blockers::entries
