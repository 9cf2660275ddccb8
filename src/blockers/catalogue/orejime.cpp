#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kDecline[] = {click(".orejime-Banner .orejime-Banner-declineButton")};
// "Disable all" switches every purpose off; the save button reads the switches once the page
// has drawn them again.
constexpr Step kDisableAndSave[] = {
    click(".orejime-Modal .orejime-PurposeToggles-disableAll"),
    pause(),
    click(".orejime-Modal .orejime-Modal-saveButton"),
};
constexpr Step kOpenPreferences[] = {
    click(".orejime-Banner .orejime-Banner-learnMoreButton"),   pause(),
    click(".orejime-Modal .orejime-PurposeToggles-disableAll"), pause(),
    click(".orejime-Modal .orejime-Modal-saveButton"),
};

constexpr Plan kPlans[] = {
    {"decline on the banner", ".orejime-Banner .orejime-Banner-declineButton", kDecline},
    {"disable every purpose in the preferences and save",
     ".orejime-Modal .orejime-Modal-saveButton", kDisableAndSave},
    {"open the preferences, disable every purpose and save",
     ".orejime-Banner .orejime-Banner-learnMoreButton", kOpenPreferences},
};

}  // namespace

// Orejime's standard theme: the banner .orejime-Banner (in .orejime-BannerOverlay where the site
// forces a choice) and the preferences .orejime-Modal, inside .orejime-Root. While the
// preferences are open the banner is aria-hidden; once a choice is stored (cookie eu-consent)
// both are gone. Its DSFR theme renders other markup.
extern const Recogniser orejime{"Orejime", ".orejime-Banner, .orejime-Modal", "", kPlans};

}  // namespace dc::blockers::entries
