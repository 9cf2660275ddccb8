#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The dialog has no refusal on its first layer: open the settings, let them render, untick
// every purpose that is on (its live state, hence the line of script), give the dialog a
// moment to take the changes, save.
constexpr Step kSwitchOff[] = {
    click("#ez-cookie-dialog-wrapper #ez-manage-settings"),
    pause(),
    script("Array.prototype.forEach.call(document.querySelectorAll('#ez-cookie-dialog "
           "input[type=checkbox]'), function(b) {b.checked && !b.disabled && b.click()})"),
    pause(),
    click("#ez-save-settings"),
};
constexpr Plan kPlans[] = {
    {"switch every purpose off in the settings and save",
     "#ez-cookie-dialog-wrapper #ez-manage-settings", kSwitchOff},
};

}  // namespace

// Ezoic's consent dialog (an IAB framework one).
extern const Recogniser ezoic{"Ezoic", "#ez-cookie-dialog-wrapper", "", kPlans};

}  // namespace dc::blockers::entries
