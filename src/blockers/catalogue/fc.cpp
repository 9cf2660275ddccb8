#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Open the options, switch the legitimate-interest objections (each click toggles one), save.
constexpr Step kObject[] = {
    click(".fc-cta-manage-options"),
    click_all(".fc-legitimate-interest-preference-container > span > input[type='checkbox']"),
    click(".fc-save-continue"),
};
constexpr Plan kPlans[] = {{"manage options, object to legitimate interests, save", "", kObject}};

}  // namespace

// Google's Funding Choices dialog.
extern const Recogniser fc{"Fc", ".fc-cta-manage-options", "", kPlans};

}  // namespace dc::blockers::entries
