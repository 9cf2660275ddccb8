#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kReject[] = {click("#moove_gdpr_cookie_info_bar .moove-gdpr-infobar-reject-btn")};
// Without one, the settings modal keeps only the strictly necessary cookies switched on.
constexpr Step kSettings[] = {
    click("#moove_gdpr_cookie_info_bar .change-settings-button"),
    pause(),
    script("Array.prototype.forEach.call(document.querySelectorAll('#moove_gdpr_cookie_modal "
           "input[type=checkbox]'), function(b) {b.checked && !b.disabled && b.id !== "
           "'moove_gdpr_strict_cookies' && b.name !== 'moove_gdpr_strict_cookies' && b.click()})"),
    click("#moove_gdpr_cookie_modal .moove-gdpr-modal-save-settings"),
};
constexpr Plan kPlans[] = {
    {"reject on the bar", "#moove_gdpr_cookie_info_bar .moove-gdpr-infobar-reject-btn", kReject},
    {"keep only the necessary cookies in the settings and save",
     "#moove_gdpr_cookie_info_bar .change-settings-button", kSettings},
};

}  // namespace

// Moove's GDPR Cookie Compliance (a WordPress plugin): its bar, which keeps a class once hidden.
extern const Recogniser moove{"Moove",           "#moove_gdpr_cookie_info_bar", "", kPlans,
                              Outcome::kRefuses, ".moove-gdpr-info-bar-hidden"};

}  // namespace dc::blockers::entries
