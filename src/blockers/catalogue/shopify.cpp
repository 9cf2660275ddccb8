#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kDecline[] = {click("#shopify-pc__banner__btn-decline")};
constexpr Plan kPlans[] = {
    {"decline on the banner", "#shopify-pc__banner #shopify-pc__banner__btn-decline", kDecline}};

}  // namespace

// Shopify's own privacy banner; a shop's consent app brings a banner of its own.
extern const Recogniser shopify{"Shopify", "#shopify-pc__banner", "", kPlans};

}  // namespace dc::blockers::entries
