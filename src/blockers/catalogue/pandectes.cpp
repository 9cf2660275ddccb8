#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kDeny[] = {click("#pandectes-banner .cc-deny")};
// Its settings show their controls a moment after each press.
constexpr Step kSettings[] = {
    click("#pandectes-banner .cc-settings"),
    pause(),
    click(".pd-cp-ui-rejectAll"),
    pause(),
    click(".pd-cp-ui-save"),
};
constexpr Plan kPlans[] = {
    {"deny on the banner", "#pandectes-banner .cc-deny", kDeny},
    {"reject all in the settings and save", "#pandectes-banner .cc-settings", kSettings},
};

}  // namespace

// Pandectes (a Shopify app), whose banner borrows cookieconsent's class names: it stands before
// that library's entry.
extern const Recogniser pandectes{"Pandectes", "#pandectes-banner", "", kPlans};

}  // namespace dc::blockers::entries
