#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Sites name Ensighten's reject button in several ways.
constexpr char kReject[] =
    "#ensNotifyBanner #ensRejectAll, #ensNotifyBanner #rejectAll, #ensNotifyBanner "
    "#ensRejectBanner, #ensNotifyBanner .rejectAll, #ensNotifyBanner #bannerRejectButton, "
    "#ensNotifyBanner #ensRejectAds";
constexpr Step kRejectSteps[] = {click(kReject)};
// Without one, the modal it opens lists the categories as checkboxes, saved by its own button.
constexpr Step kSwitchOff[] = {
    click("#ensNotifyBanner #ensOpenModal, #ensNotifyBanner #modalOpenButton, #ensNotifyBanner "
          "#bannerOpenModal"),
    pause(),
    script("Array.prototype.forEach.call(document.querySelectorAll('#ensModalWrapper "
           ".ensCheckbox'), function(b) {b.checked && !b.disabled && b.click()})"),
    click("#ensModalWrapper #ensSave, #ensModalWrapper #modalSaveButton, #bannerSave"),
};
constexpr Plan kPlans[] = {
    {"reject on the banner", kReject, kRejectSteps},
    {"switch every category off in the modal and save",
     "#ensNotifyBanner #ensOpenModal, #ensNotifyBanner #modalOpenButton, #ensNotifyBanner "
     "#bannerOpenModal, #ensModalWrapper .ensCheckbox",
     kSwitchOff},
};

}  // namespace

// Ensighten: the banner or the modal is shown while its inline style says display: block.
extern const Recogniser ensighten{
    "Ensighten", "#ensNotifyBanner[style*=block], #ensModalWrapper[style*=block]", "", kPlans};

}  // namespace dc::blockers::entries
