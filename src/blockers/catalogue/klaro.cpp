#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// A service's choice is the `checked` property of its checkbox, which the page dump does not
// show, so those that are on and may be changed are switched off in the page.
constexpr std::string_view kSwitchOff =
    "document.querySelectorAll(\".klaro .cm-modal input.cm-list-input\").forEach("
    "function(t){t.checked&&!t.disabled&&t.click()})";

constexpr Step kDeclineOnNotice[] = {click(".klaro .cookie-notice .cn-decline")};
constexpr Step kDeclineInManager[] = {click(".klaro .cm-modal .cn-decline")};
// "Accept selected" stores what the switches say.
constexpr Step kSaveInManager[] = {
    script(kSwitchOff),
    click(".klaro .cm-modal .cm-btn-accept"),
};
// "Learn more" is a link on the notice and a button on the notice shown as a modal.
constexpr Step kOpenManager[] = {
    click(".klaro .cookie-notice .cn-learn-more, .klaro .cookie-notice .cm-btn-lern-more"),
    pause(),
    script(kSwitchOff),
    click(".klaro .cm-modal .cm-btn-accept"),
};
// Only in the page's world: there an element with id="klaro" would not stand in for the
// library's object, as it does in the isolated world.
constexpr Step kApi[] = {
    page_script("window.klaro&&klaro.getManager&&(function(m){m.changeAll(false);"
                "m.saveAndApplyConsents()})(klaro.getManager())"),
};

// The decline button is left out where the site sets hideDeclineAll.
constexpr Plan kPlans[] = {
    {"decline on the notice", ".klaro .cookie-notice .cn-decline", kDeclineOnNotice},
    {"decline in the consent manager", ".klaro .cm-modal .cn-decline", kDeclineInManager},
    {"switch every service off in the consent manager and save", ".klaro .cm-modal .cm-btn-accept",
     kSaveInManager},
    {"open the consent manager, switch every service off and save",
     ".klaro .cookie-notice .cn-learn-more, .klaro .cookie-notice .cm-btn-lern-more", kOpenManager},
    {"refuse through the page's API", "", kApi},
};

}  // namespace

// Klaro renders into div#klaro > div.klaro: the notice .cookie-notice, or the consent manager
// .cm-modal in div.cookie-modal (where the notice, too, stands when shown as a modal). Once a
// choice is stored (a cookie or localStorage entry, named by the site) only an empty <div>
// remains; a notice it does not show carries cookie-notice-hidden.
extern const Recogniser klaro{"Klaro",
                              ".klaro .cookie-notice, .klaro .cookie-modal",
                              "",
                              kPlans,
                              Outcome::kRefuses,
                              ".cookie-notice-hidden"};

}  // namespace dc::blockers::entries
