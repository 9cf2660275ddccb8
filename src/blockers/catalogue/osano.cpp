#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr std::string_view kDenyButton =
    ".osano-cm-dialog .osano-cm-denyAll, .osano-cm-dialog .osano-cm-deny";
constexpr Step kDeny[] = {click(kDenyButton)};
// The categories' switches, on the dialog itself or in the drawer that "manage" opens: each
// that is on is clicked off, so that the dialog's own handlers see it.
constexpr std::string_view kSwitchOff =
    "[\"ANALYTICS\", \"MARKETING\", \"PERSONALIZATION\", \"STORAGE\"].forEach(function(c) "
    "{[\"dialog\", \"drawer\"].forEach(function(w) {var e = document.getElementById(\"osano-cm-\" "
    "+ w + \"-toggle--category_\" + c); if (e && e.checked) e.click()})})";
constexpr Step kSaveOnDialog[] = {script(kSwitchOff), click(".osano-cm-dialog .osano-cm-save")};
constexpr Step kSaveInDrawer[] = {
    click(".osano-cm-dialog .osano-cm-manage"),
    pause(),
    script(kSwitchOff),
    click(".osano-cm-save"),
};
// A dialog that offers no refusal at all (a notice bar) is closed with its own button.
constexpr Step kClose[] = {click(".osano-cm-dialog .osano-cm-dialog__close")};

constexpr Plan kPlans[] = {
    {"deny on the first layer", kDenyButton, kDeny},
    {"switch every category off on the first layer and save", ".osano-cm-dialog .osano-cm-save",
     kSaveOnDialog},
    {"switch every category off in the drawer and save", ".osano-cm-dialog .osano-cm-manage",
     kSaveInDrawer},
    {"close the notice, which offers no refusal", ".osano-cm-dialog .osano-cm-dialog__close",
     kClose},
};

// Once answered, the window stays in the page and the dialog carries this class.
constexpr std::string_view kHiddenDialog = ".osano-cm-dialog--hidden";

}  // namespace

// Osano keeps its window in the page once answered and marks the dialog hidden. It refuses
// wherever the dialog has a refusal or switches; a notice without them is only dismissed.
extern const Recogniser osano{
    "Osano", ".osano-cm-window .osano-cm-dialog", "", kPlans, Outcome::kRefuses, kHiddenDialog};

}  // namespace dc::blockers::entries
