#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The first layer's buttons differ only by their mode and their order: "more options" and
// "disagree" are secondary, in that order, "agree" is primary. A disagree button is therefore
// a secondary one right after another (the order the dialog keeps, without counting by type),
// or, on some sites, #disagree-btn. A dialog set up without it has one secondary button.
constexpr std::string_view kDisagreeButton =
    "#disagree-btn, .qc-cmp2-summary-buttons > button[mode=secondary] + button[mode=secondary]";
constexpr Step kDisagree[] = {click(kDisagreeButton)};
// Without it: "more options" opens the settings, every purpose switch that is on is turned off,
// and the settings' primary button saves and exits.
constexpr Step kSwitchOff[] = {
    click(".qc-cmp2-summary-buttons > button[mode=secondary]"),
    pause(),  // the settings are drawn a moment after the click
    click_all(".qc-cmp2-toggle-switch > button[aria-checked=true]"),
    pause(250),  // in case the dialog redraws a switch after its click, before it saves
    click(".qc-cmp2-buttons-desktop > button[mode=primary]"),
};
constexpr Plan kPlans[] = {
    {"disagree on the first layer", kDisagreeButton, kDisagree},
    {"switch every purpose off in the settings and save",
     ".qc-cmp2-summary-buttons > button[mode=secondary]", kSwitchOff},
};

}  // namespace

// InMobi Choice (formerly Quantcast Choice), its second interface: #qc-cmp2-ui is drawn into
// the container while the dialog is shown.
extern const Recogniser inmobi_choice{"InMobiChoice", "#qc-cmp2-container #qc-cmp2-ui", "", kPlans};

}  // namespace dc::blockers::entries
