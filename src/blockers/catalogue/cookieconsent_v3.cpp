#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The preferences modal keeps each category's choice in the `checked` property of a checkbox,
// which the page dump does not show, so every one that is on and may be changed is switched off
// where it is read: in the page.
constexpr std::string_view kSwitchOff =
    "document.querySelectorAll(\"#cc-main .pm input[type=checkbox]\").forEach("
    "function(t){t.checked&&!t.disabled&&t.click()})";

constexpr Step kRejectInPreferences[] = {click("#cc-main .pm__btn[data-role=necessary]")};
constexpr Step kSaveInPreferences[] = {
    script(kSwitchOff),
    click("#cc-main .pm__btn[data-role=save]"),
};
constexpr Step kRejectOnFirstLayer[] = {click("#cc-main .cm__btn[data-role=necessary]")};
// The close icon of the box layout answers as the "necessary only" button does.
constexpr Step kCloseFirstLayer[] = {click("#cc-main .cm__btn--close")};
// The library builds the preferences modal only when it is first opened.
constexpr Step kOpenPreferences[] = {
    click("#cc-main .cm__btn[data-role=show]"),
    pause(),
    script(kSwitchOff),
    click("#cc-main .pm__btn[data-role=save]"),
};

// The preferences modal stands above the first layer, so it is answered first when both show.
constexpr Plan kPlans[] = {
    {"reject all in the preferences",
     "html.show--preferences #cc-main .pm__btn[data-role=necessary]", kRejectInPreferences},
    {"switch every category off in the preferences and save",
     "html.show--preferences #cc-main .pm__btn[data-role=save]", kSaveInPreferences},
    {"reject on the first layer", "html.show--consent #cc-main .cm__btn[data-role=necessary]",
     kRejectOnFirstLayer},
    {"close the first layer, which keeps only the necessary cookies",
     "html.show--consent #cc-main .cm__btn--close", kCloseFirstLayer},
    {"open the preferences, switch every category off and save",
     "html.show--consent #cc-main .cm__btn[data-role=show]", kOpenPreferences},
};

}  // namespace

// vanilla-cookieconsent 3: both modals live in #cc-main at the end of the body, and its style
// sheet shows the first layer .cm only while the root element has show--consent, the
// preferences .pm only while it has show--preferences. A modal not shown also carries
// aria-hidden="true"; once a choice is stored (cookie cc_cookie) later pages get no #cc-main.
extern const Recogniser cookieconsent_v3{
    "CookieConsentV3", "html.show--consent #cc-main .cm, html.show--preferences #cc-main .pm", "",
    kPlans};

}  // namespace dc::blockers::entries
