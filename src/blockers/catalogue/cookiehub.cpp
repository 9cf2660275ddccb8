#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// CookieHub's first layer has no refusal: its settings have a deny-all button, and where a site
// left that out, so that the settings still show after it, their categories are switched off
// and saved.
constexpr Step kSettings[] = {
    click(".ch2-dialog .ch2-open-settings-btn, .ch2-dialog .ch2-open-personal-data-btn"),
    pause(),
    click(".ch2-settings .ch2-deny-all-btn"),
    pause(),
    script("(function() {var s = document.querySelector('.ch2-settings'), b = s && "
           "s.querySelector('.ch2-save-settings-btn'); if (!b || !s.getClientRects().length) "
           "return; Array.prototype.forEach.call(s.querySelectorAll('input[type=checkbox]'), "
           "function(c) {c.checked && !c.disabled && c.click()}); b.click()})()"),
};
constexpr Plan kPlans[] = {
    {"deny all in the settings",
     ".ch2-dialog .ch2-open-settings-btn, .ch2-dialog .ch2-open-personal-data-btn", kSettings}};

}  // namespace

// CookieHub: its dialog inside its container.
extern const Recogniser cookiehub{"CookieHub", ".ch2-container .ch2-dialog", "", kPlans};

}  // namespace dc::blockers::entries
