/*
 * Clicks the same reject button that identifies the notice, so the plan needs no selector of its
 * own.
 */
#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kReject[] = {click(".hu-notice-reject")};
constexpr Plan kPlans[] = {{"reject on the notice", "", kReject}};

}  // namespace

extern const Recogniser humanity{"HuManity", ".hu-notice-reject", "", kPlans};

}  // namespace dc::blockers::entries
