#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Each category's choice is the `checked` property of a .c-tgl checkbox, which the page dump
// does not show, so those that are on and may be changed are switched off in the page; the save
// button stores what they say.
constexpr Step kSaveInSettings[] = {
    script("document.querySelectorAll(\"#s-cnt input.c-tgl\").forEach(function(t){"
           "t.checked&&!t.disabled&&t.click()})"),
    click("#s-sv-bn"),
};
// The second button either keeps only the necessary cookies or opens the settings, as the site
// configured it, and nothing in the markup tells which: after it, the settings are answered
// only when they opened.
constexpr Step kSecondButton[] = {
    click("#c-s-bn"),
    pause(),
    script("document.documentElement.classList.contains(\"show--settings\")&&("
           "document.querySelectorAll(\"#s-cnt input.c-tgl\").forEach(function(t){"
           "t.checked&&!t.disabled&&t.click()}),document.querySelector(\"#s-sv-bn\").click())"),
};

constexpr Plan kPlans[] = {
    {"switch every category off in the settings and save", "html.show--settings #cc--main",
     kSaveInSettings},
    {"refuse with the second button, or in the settings it opens", "html.show--consent #cc--main",
     kSecondButton},
};

}  // namespace

// vanilla-cookieconsent 2: #cc--main holds the first layer #cm and the settings #s-cnt, both
// with an inline visibility:hidden that the library's style sheet overrides while the root
// element carries show--consent or show--settings. Those classes are the only sign in the
// markup that a dialog shows; a dialog answered or closed loses them.
extern const Recogniser cookieconsent_v2{
    "CookieConsentV2", "html.show--consent #cc--main, html.show--settings #cc--main", "", kPlans};

}  // namespace dc::blockers::entries
