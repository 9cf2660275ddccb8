#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Snigel's first layer has no refusal: its customise view lists the purposes, which are
// switched off (where a site ticks any in advance) and saved.
constexpr Step kCustom[] = {
    click("#sn-b-custom"),
    pause(),
    script("Array.prototype.forEach.call(document.querySelectorAll('.snigel-cmp-framework "
           "input[type=checkbox], #snigel-cmp-framework input[type=checkbox]'), function(b) "
           "{b.checked && !b.disabled && b.click()})"),
    click("#sn-b-save"),
};
constexpr Plan kPlans[] = {{"customise, every purpose off, and save", "#sn-b-custom", kCustom}};

}  // namespace

// Snigel's AdEngine consent dialog.
extern const Recogniser snigel{"Snigel", ".snigel-cmp-framework, #snigel-cmp-framework", "",
                               kPlans};

}  // namespace dc::blockers::entries
