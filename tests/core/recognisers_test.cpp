#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "blocker.h"
#include "blockers/recogniser.h"
#include "blockers/recogniser_blocker.h"
#include "html/selector.h"

namespace dc::blockers {
namespace {

constexpr const char* kUrl = "https://news.example/";

// One page a recogniser must take, with the plan it must choose and the exact lines it must
// send (a pause as "(pause N ms)"), or, with no plan, a page it must pass over.
struct Row {
  const char* recogniser;
  const char* page;
  const char* plan = nullptr;
  std::vector<std::string> lines = {};
  const char* url = kUrl;
};

const std::string kOneTrustToggles =
    "Array.prototype.slice.call(document.querySelectorAll(\".ot-tgl "
    "input[type=checkbox][aria-checked=true], .ot-toggle "
    "input[type=checkbox][aria-checked=true]\")).forEach(function(e, idx) {e.click()})";
const std::string kCookiebotDecline =
    "jseval -q document.querySelector(\"#CybotCookiebotDialogBodyButtonDecline, "
    "#CybotCookiebotDialogBodyLevelButtonLevelOptinDeclineAll\").click()";
const std::vector<std::string> kUsercentricsLines = {
    "jseval -q -w main (function() {var h = document.querySelector(\"#usercentrics-root, "
    "#usercentrics-cmp-ui\"), r = h && h.shadowRoot; if (!(r && "
    "r.querySelector(\"[data-testid=uc-deny-all-button], [data-action-type=deny]\")) && "
    "window.UC_UI && UC_UI.denyAllConsents) "
    "Promise.resolve(UC_UI.denyAllConsents()).then(function() {UC_UI.closeCMP && "
    "UC_UI.closeCMP()})})()",
    "jseval -q document.querySelector(\"#usercentrics-root, "
    "#usercentrics-cmp-ui\").shadowRoot.querySelector(\"[data-testid=uc-deny-all-button], "
    "[data-action-type=deny]\").click()",
    "jseval -q document.body.classList.remove(\"overflowHidden\")"};
const std::string kDidomiRelease =
    "jseval -q document.body.classList.remove(\"didomi-popup-open\")";
const std::string kInMobiDisagree =
    "jseval -q document.querySelector(\"#disagree-btn, .qc-cmp2-summary-buttons > "
    "button[mode=secondary] + button[mode=secondary]\").click()";
const std::string kOsanoSwitchOff =
    "jseval -q [\"ANALYTICS\", \"MARKETING\", \"PERSONALIZATION\", "
    "\"STORAGE\"].forEach(function(c) "
    "{[\"dialog\", \"drawer\"].forEach(function(w) {var e = document.getElementById(\"osano-cm-\" "
    "+ w + \"-toggle--category_\" + c); if (e && e.checked) e.click()})})";
const std::string kFandomPath =
    "body > div:nth-child(17) > div > div > div._1r08nyekFdI7_2d8r3AIBf > div.";

// Lines of script of the WordPress plugins and mid-size platforms.
const std::string kCookieYesUntick =
    "Array.prototype.forEach.call(document.querySelectorAll('.cky-modal-open "
    "input[type=checkbox], .cky-consent-bar-expand input[type=checkbox]'), function(b) "
    "{b.checked && !b.disabled && b.click()})";
const std::string kComplianzUntick =
    "['preferences', 'statistics', 'marketing'].forEach(function(n) {var b = "
    "document.getElementById('cmplz-' + n + '-optin'); b && b.checked && b.click()})";
const std::string kCivicOpenSettings =
    "document.querySelector('#ccc-module') || Array.prototype.filter.call("
    "document.querySelectorAll('#ccc-notify .ccc-notify-button'), function(b) {return "
    "!/accept|reject/.test(b.id + ' ' + b.className)}).slice(0, 1).forEach(function(b) "
    "{b.click()})";
const std::string kCivicUntick =
    "Array.prototype.forEach.call(document.querySelectorAll('#ccc-optional-categories "
    "input[type=checkbox]'), function(b) {b.checked && b.click()})";
const std::string kEuCookieComplianceRelease =
    "document.body.classList.remove('eu-cookie-compliance-popup-open')";
const std::string kCookieLawInfoRelease = "document.body.classList.remove('cli-barmodal-open')";
// Open-source libraries
const std::string kV3SwitchOff =
    "jseval -q document.querySelectorAll(\"#cc-main .pm "
    "input[type=checkbox]\").forEach(function(t){t.checked&&!t.disabled&&t.click()})";
const std::string kV3Save =
    "jseval -q document.querySelector(\"#cc-main .pm__btn[data-role=save]\").click()";
const std::string kV2SwitchOff =
    "document.querySelectorAll(\"#s-cnt "
    "input.c-tgl\").forEach(function(t){t.checked&&!t.disabled&&t.click()})";
const std::string kKlaroSwitchOff =
    "jseval -q document.querySelectorAll(\".klaro .cm-modal "
    "input.cm-list-input\").forEach(function(t){t.checked&&!t.disabled&&t.click()})";
const std::string kKlaroSave =
    "jseval -q document.querySelector(\".klaro .cm-modal .cm-btn-accept\").click()";
const std::string kOrejimeDisable =
    "jseval -q document.querySelector(\".orejime-Modal "
    ".orejime-PurposeToggles-disableAll\").click()";
const std::string kOrejimeSave =
    "jseval -q document.querySelector(\".orejime-Modal .orejime-Modal-saveButton\").click()";

const std::vector<Row>& rows() {
  static const std::vector<Row> kRows = {
      // OneTrust: the accept button recognises the banner; reject all where it is offered.
      {"OneTrust",
       "<div id=onetrust-banner-sdk><button id=onetrust-accept-btn-handler>Accept</button>"
       "<button id=onetrust-reject-all-handler>Reject</button></div>",
       "reject all on the banner",
       {"jseval -q document.querySelector(\"#onetrust-reject-all-handler\").click()"}},
      {"OneTrust",
       "<div><p><b id='onetrust-accept-btn-handler'></b></div>",
       "switch every category off in the preference centre and save",
       {"jseval -q document.querySelector(\"#onetrust-pc-btn-handler\").click()", "(pause 500 ms)",
        "jseval -q " + kOneTrustToggles,
        "jseval -q "
        "document.querySelector(\".save-preference-btn-handler.onetrust-close-btn-handler\")."
        "click()"}},
      {"OneTrust", "<button id=onetrust-reject-all-handler></button>"},
      {"OneTrust", "<button class=onetrust-accept-btn-handler></button>"},
      {"OneTrust", "<!-- id=onetrust-accept-btn-handler -->"},
      {"OneTrust", "<script>'#onetrust-accept-btn-handler'</script>"},
      {"OneTrust", "<div style='display: none'><button id=onetrust-accept-btn-handler>"},
      {"OneTrust", ""},

      {"CookieNotice",
       "<a id=cn-refuse-cookie>No</a>",
       "refuse on the banner",
       {"jseval -q document.querySelector(\"#cn-refuse-cookie\").click()"}},
      {"CookieNotice", "<a class=cn-refuse-cookie>No</a>"},
      {"CookieNotice", "<a id=cn-refuse-cookies>No</a>"},

      {"Truste",
       "<div class=truste_box_overlay></div>",
       "remove the consent track and its overlays",
       {"jseval -q document.querySelector(\"#truste-consent-track\").remove()",
        "jseval -q document.querySelector(\".truste_overlay\").remove()",
        "jseval -q document.querySelector(\".truste_box_overlay\").remove()"}},
      {"Truste",
       "<div id=truste-consent-track></div><div class=truste_overlay></div>",
       "remove the consent track and its overlays",
       {"jseval -q document.querySelector(\"#truste-consent-track\").remove()",
        "jseval -q document.querySelector(\".truste_overlay\").remove()",
        "jseval -q document.querySelector(\".truste_box_overlay\").remove()"}},
      {"Truste", "<div class=truste-overlay></div><div id=truste_consent_track></div>"},

      {"HuManity",
       "<button class=\"\thu-notice-reject\n\">x</button>",
       "reject on the notice",
       {"jseval -q document.querySelector(\".hu-notice-reject\").click()"}},
      {"HuManity", "<button id=hu-notice-reject></button>"},
      {"HuManity", "<button class=Hu-notice-reject></button>"},

      {"Fc",
       "<button class=fc-cta-manage-options>Manage</button>",
       "manage options, object to legitimate interests, save",
       {"jseval -q document.querySelector(\".fc-cta-manage-options\").click()",
        "jseval -q Array.prototype.slice.call(document.querySelectorAll(\"."
        "fc-legitimate-interest-preference-container > span > "
        "input[type='checkbox']\")).forEach(function(e, idx) {e.click()})",
        "jseval -q document.querySelector(\".fc-save-continue\").click()"}},
      {"Fc",
       "<div class=fc-legitimate-interest-preference-container><span><input "
       "type=checkbox></span></div><button class=fc-save-continue>"},

      {"Fandom",
       "",
       "click the wiki dialog's two elements",
       {"jseval -q document.querySelector(\"" + kFandomPath +
            "bXhNiA09CDOuFH0Zi9NOx.XHcr6qf5Sub2F2zBJ53S_\").click()",
        "jseval -q document.querySelector(\"" + kFandomPath +
            "hscaUBZW7rwd_U4uzKfml.XHcr6qf5Sub2F2zBJ53S_\").click()"},
       "http://127.0.0.1:8000/page?from=fandom.com"},
      {"Fandom", "", nullptr, {}, "https://starwars.FANDOM.com/"},
      {"Fandom", "", nullptr, {}, "https://fandom.co/"},

      // Commercial consent platforms.
      // Consentmanager: the classic dialog's buttons are in the dump; the shadow host's are not.
      {"Consentmanager",
       "<div id=cmpbox><a class='cmpboxbtn cmpboxbtnyes'>Accept</a>"
       "<a class='cmpboxbtn cmpboxbtnno'>Reject</a></div>",
       "reject on the first layer",
       {"jseval -q document.querySelector(\"#cmpbox .cmpboxbtnno\").click()"}},
      {"Consentmanager",
       "<div id=cmpbox><div class=cmpwelcomeprps><span class=cmpwelcomeprpsbtn><a "
       "aria-checked=true>Ads</a></span></div><a class=cmpboxbtnsave>Save</a>"
       "<a class=cmpboxbtncustom>Custom</a></div>",
       "switch every purpose off on the first layer and save",
       {"jseval -q Array.prototype.slice.call(document.querySelectorAll(\"#cmpbox "
        ".cmpwelcomeprpsbtn > a[aria-checked=true]\")).forEach(function(e, idx) {e.click()})",
        "jseval -q document.querySelector(\"#cmpbox .cmpboxbtnsave\").click()"}},
      {"Consentmanager",
       "<div id=cmpbox><a class=cmpboxbtnyes>Accept</a><a class=cmpboxbtncustom>Custom</a>"
       "<a class=cmpboxbtnno style='display:none'>Reject</a></div>",
       "switch every purpose off in the custom choices and save",
       {"jseval -q document.querySelector(\"#cmpbox .cmpboxbtncustom\").click()", "(pause 500 ms)",
        "jseval -q Array.prototype.slice.call(document.querySelectorAll(\"#cmpbox .cmptdchoice > "
        "a[aria-checked=true]\")).forEach(function(e, idx) {e.click()})",
        "jseval -q document.querySelector(\"#cmpbox .cmpboxbtnyescustomchoices\").click()"}},
      {"Consentmanager",
       "<div id=ncmp__tool><div class='ncmp__banner ncmp__active'></div></div>",
       "refuse through the newer banner's page API",
       {"jseval -q -w main window.__npcmp && __npcmp(\"reject\")"}},
      {"Consentmanager",
       "<div id=cmpwrapper class=cmpwrapper></div>",
       "refuse through the page's API",
       {"jseval -q -w main window.__cmp && __cmp(\"setConsent\", 0)"}},
      {"Consentmanager",
       "<div id=cmpbox><a class=cmpboxbtnyes>Accept</a></div>",
       "refuse through the page's API",
       {"jseval -q -w main window.__cmp && __cmp(\"setConsent\", 0)"}},
      {"Consentmanager",
       "<div id=cmpbox style='display: none'><a class=cmpboxbtnno>Reject</a></div>"},
      {"Consentmanager", "<div id=ncmp__tool><div class=ncmp__banner></div></div>"},
      {"Consentmanager", "<div class=cmpbox><a class=cmpboxbtnno>Reject</a></div>"},
      {"Consentmanager", "<script>document.write('<div id=cmpwrapper></div>')</script>"},

      // Cookiebot: whichever refusal the template has, else the selection, else the API.
      {"Cookiebot",
       "<div id=CybotCookiebotDialog><button "
       "id=CybotCookiebotDialogBodyLevelButtonLevelOptinAllowAll>Allow all</button><button "
       "id=CybotCookiebotDialogBodyButtonDecline>Deny</button></div>",
       "reject on the first layer",
       {kCookiebotDecline}},
      {"Cookiebot",
       "<div id=CybotCookiebotDialog><button "
       "id=CybotCookiebotDialogBodyLevelButtonLevelOptinDeclineAll>Decline all</button><button "
       "id=CybotCookiebotDialogBodyLevelButtonLevelOptinAllowallSelection></button></div>",
       "reject on the first layer",
       {kCookiebotDecline}},
      {"Cookiebot",
       "<div id=CybotCookiebotDialog><input type=checkbox checked "
       "id=CybotCookiebotDialogBodyLevelButtonMarketing><button "
       "id=CybotCookiebotDialogBodyButtonDecline hidden>Deny</button><button "
       "id=CybotCookiebotDialogBodyLevelButtonLevelOptinAllowallSelection>Allow "
       "selection</button></div>",
       "switch every category off and allow the selection",
       {"jseval -q [\"Preferences\", \"Statistics\", \"Marketing\"].forEach(function(n) {var e = "
        "document.getElementById(\"CybotCookiebotDialogBodyLevelButton\" + n); if (e && "
        "e.checked) e.click()})",
        "jseval -q document.querySelector(\"#"
        "CybotCookiebotDialogBodyLevelButtonLevelOptinAllowallSelection\").click()"}},
      {"Cookiebot",
       "<div id=CybotCookiebotDialog><button id=CybotCookiebotDialogBodyButtonAccept>OK</button>"
       "</div>",
       "refuse through the page's API",
       {"jseval -q -w main window.Cookiebot && Cookiebot.withdraw && (Cookiebot.withdraw(), "
        "Cookiebot.hide())"}},
      {"Cookiebot",
       "<div id=CybotCookiebotDialog style='display: none'><button "
       "id=CybotCookiebotDialogBodyButtonDecline>Deny</button></div>"},
      {"Cookiebot", "<div id=CybotCookiebotDialogBodyUnderlay></div>"},
      {"Cookiebot", "<button id=CybotCookiebotDialogBodyButtonDecline>Deny</button>"},

      // Usercentrics: only the shadow host is in the dump.
      {"Usercentrics", "<div id=usercentrics-root></div>",
       "deny in the dialog's shadow root, else through the page's API", kUsercentricsLines},
      {"Usercentrics", "<p>Text</p><aside id=usercentrics-cmp-ui></aside>",
       "deny in the dialog's shadow root, else through the page's API", kUsercentricsLines},
      {"Usercentrics", "<div id=usercentrics-root style='display:none'></div>"},
      {"Usercentrics", "<div class=usercentrics-root></div>"},
      {"Usercentrics", "<div id=usercentrics-button></div>"},

      // Didomi: a notice or a popup inside the host; the host is emptied once answered.
      {"Didomi",
       "<div id=didomi-host><div id=didomi-notice class=didomi-notice-banner><button "
       "id=didomi-notice-agree-button>Agree</button><button "
       "id=didomi-notice-disagree-button>Disagree</button></div></div>",
       "disagree on the first layer",
       {"jseval -q document.querySelector(\"#didomi-notice-disagree-button\").click()",
        kDidomiRelease}},
      {"Didomi",
       "<body class=didomi-popup-open><div id=didomi-host><div id=didomi-popup><div "
       "class=didomi-popup-notice><a class=didomi-continue-without-agreeing>Continue without "
       "agreeing</a></div></div></div>",
       "continue without agreeing",
       {"jseval -q document.querySelector(\".didomi-continue-without-agreeing\").click()",
        kDidomiRelease}},
      {"Didomi",
       "<div id=didomi-host><div id=didomi-popup><button "
       "id=didomi-notice-agree-button>Agree</button><button id=didomi-notice-disagree-button "
       "hidden>Disagree</button></div></div>",
       "refuse through the page's API",
       {"jseval -q -w main window.Didomi && Didomi.setUserDisagreeToAll && "
        "Didomi.setUserDisagreeToAll()",
        kDidomiRelease}},
      {"Didomi", "<div id=didomi-host></div>"},
      {"Didomi", "<div id=didomi-host><div id=didomi-notice style='display:none'></div></div>"},
      {"Didomi",
       "<div id=didomi-notice><button id=didomi-notice-disagree-button>No</button></div>"},

      // InMobiChoice: the disagree button is told by its mode and place, blanks between them.
      {"InMobiChoice",
       "<div id=qc-cmp2-container><div id=qc-cmp2-main><div id=qc-cmp2-ui><div "
       "class=qc-cmp2-summary-buttons>\n<button mode=secondary>MORE OPTIONS</button>\n<button "
       "mode=secondary>DISAGREE</button>\n<button mode=primary>AGREE</button></div></div></div>"
       "</div>",
       "disagree on the first layer",
       {kInMobiDisagree}},
      {"InMobiChoice",
       "<div id=qc-cmp2-container><div id=qc-cmp2-ui><button id=disagree-btn>No</button>"
       "</div></div>",
       "disagree on the first layer",
       {kInMobiDisagree}},
      {"InMobiChoice",
       "<div id=qc-cmp2-container><div id=qc-cmp2-ui><div class=qc-cmp2-summary-buttons><button "
       "mode=secondary>MORE OPTIONS</button> <button mode=primary>AGREE</button><button "
       "mode=secondary>PARTNERS</button></div></div></div>",
       "switch every purpose off in the settings and save",
       {"jseval -q document.querySelector(\".qc-cmp2-summary-buttons > "
        "button[mode=secondary]\").click()",
        "(pause 500 ms)",
        "jseval -q Array.prototype.slice.call(document.querySelectorAll(\".qc-cmp2-toggle-switch "
        "> button[aria-checked=true]\")).forEach(function(e, idx) {e.click()})",
        "(pause 250 ms)",
        "jseval -q document.querySelector(\".qc-cmp2-buttons-desktop > "
        "button[mode=primary]\").click()"}},
      {"InMobiChoice", "<div id=qc-cmp2-container></div>"},
      {"InMobiChoice", "<div id=qc-cmp2-container><div id=qc-cmp2-ui></div></div>"},
      {"InMobiChoice",
       "<div id=qc-cmp2-ui><div class=qc-cmp2-summary-buttons><button "
       "mode=secondary></button></div></div>"},

      // Sourcepoint: only the container of a cross-origin frame, so it can only be removed.
      {"Sourcepoint",
       "<html class=sp-message-open><body><div id=sp_message_container_1172453><iframe "
       "id=sp_message_iframe_1172453 src='https://cdn.privacy-mgmt.example/index.html'>"
       "</iframe></div>",
       "remove the message and release the scroll lock",
       {"jseval -q Array.prototype.slice.call(document.querySelectorAll(\"div[id^="
        "sp_message_container_]\")).forEach(function(e, idx) {e.remove()})",
        "jseval -q document.documentElement.classList.remove(\"sp-message-open\")",
        "jseval -q Array.prototype.slice.call(document.querySelectorAll(\".message-overlay\"))."
        "forEach(function(e, idx) {e.remove()})"}},
      {"Sourcepoint", "<div id=sp_message_container_1172453 style='display:none'></div>"},
      {"Sourcepoint", "<div id=x_sp_message_container_1></div><div class=message-overlay>"},
      {"Sourcepoint", "<span id=sp_message_container_1></span>"},

      // Osano: the window stays once answered, its dialog marked hidden.
      {"Osano",
       "<div class='osano-cm-window'><div class='osano-cm-dialog osano-cm-dialog--type_box'>"
       "<button class='osano-cm-button osano-cm-denyAll'>Deny</button><button "
       "class='osano-cm-button osano-cm-accept-all'>Accept</button></div></div>",
       "deny on the first layer",
       {"jseval -q document.querySelector(\".osano-cm-dialog .osano-cm-denyAll, .osano-cm-dialog "
        ".osano-cm-deny\").click()"}},
      {"Osano",
       "<div class=osano-cm-window><div class=osano-cm-dialog><input type=checkbox checked "
       "id=osano-cm-dialog-toggle--category_MARKETING><button class=osano-cm-save>Save</button>"
       "<button class=osano-cm-accept-all>Accept</button></div></div>",
       "switch every category off on the first layer and save",
       {kOsanoSwitchOff,
        "jseval -q document.querySelector(\".osano-cm-dialog .osano-cm-save\").click()"}},
      {"Osano",
       "<div class=osano-cm-window><div class=osano-cm-dialog><button "
       "class=osano-cm-manage>Manage</button><button class=osano-cm-accept>OK</button><button "
       "class=osano-cm-dialog__close>x</button></div><div class='osano-cm-info "
       "osano-cm-info--hidden'><button class=osano-cm-save>Save</button></div></div>",
       "switch every category off in the drawer and save",
       {"jseval -q document.querySelector(\".osano-cm-dialog .osano-cm-manage\").click()",
        "(pause 500 ms)", kOsanoSwitchOff,
        "jseval -q document.querySelector(\".osano-cm-save\").click()"}},
      {"Osano",
       "<div class=osano-cm-window><div class='osano-cm-dialog osano-cm-dialog--type_bar'><button "
       "class=osano-cm-accept>OK</button><button class=osano-cm-dialog__close>x</button></div>"
       "</div>",
       "close the notice, which offers no refusal",
       {"jseval -q document.querySelector(\".osano-cm-dialog .osano-cm-dialog__close\").click()"}},
      {"Osano",
       "<div class=osano-cm-window><div class='osano-cm-dialog osano-cm-dialog--hidden'><button "
       "class=osano-cm-denyAll>Deny</button></div></div>"},
      {"Osano", "<div class=osano-cm-window><div class=osano-cm-widget></div></div>"},
      {"Osano", "<div class=osano-cm-dialog><button class=osano-cm-denyAll>Deny</button></div>"},
      {"Osano",
       "<div class=osano-cm-window><div class=osano-cm-dialog><button "
       "class=osano-cm-accept>OK</button></div></div>"},
      // WordPress plugins and mid-size platforms
      // CookieYes: reject where the banner offers it, else the preference centre; the container
      // it keeps after a choice carries cky-hide.
      {"CookieYes",
       "<div class='cky-consent-container cky-banner-bottom'><button data-cky-tag=accept-button>"
       "</button><button data-cky-tag=settings-button></button>"
       "<button data-cky-tag=reject-button>Reject All</button></div>",
       "reject on the first layer",
       {"jseval -q document.querySelector(\".cky-consent-container "
        "[data-cky-tag=reject-button]\").click()"}},
      {"CookieYes",
       "<div class=cky-consent-container><button data-cky-tag=accept-button></button>"
       "<button data-cky-tag=settings-button></button>"
       "<button data-cky-tag=reject-button hidden></button></div>",
       "switch every category off in the preference centre and save",
       {"jseval -q document.querySelector(\".cky-consent-container "
        "[data-cky-tag=settings-button]\").click()",
        "(pause 500 ms)", "jseval -q " + kCookieYesUntick,
        "jseval -q document.querySelector(\"[data-cky-tag=detail-save-button]\").click()"}},
      {"CookieYes",
       "<div class='cky-consent-container cky-hide'><button data-cky-tag=reject-button>"},
      {"CookieYes", "<div class=cky-consent-container><button data-cky-tag=accept-button>"},
      {"CookieYes", "<div class=cky-consent-bar><button data-cky-tag=reject-button>"},
      {"CookieYes", "<script>'<div class=cky-consent-container>'</script>"},

      // Complianz: its own banner, deny or the preferences; the banners not shown or already
      // answered carry cmplz-hidden / cmplz-dismissed.
      {"Complianz",
       "<div id=cmplz-cookiebanner-container><div class='cmplz-cookiebanner cmplz-show'>"
       "<button class='cmplz-btn cmplz-accept'></button><button class='cmplz-btn cmplz-deny'>"
       "</button><button class='cmplz-btn cmplz-view-preferences'></button></div></div>",
       "deny on the first layer",
       {"jseval -q document.querySelector(\"#cmplz-cookiebanner-container .cmplz-deny\").click()"}},
      {"Complianz",
       "<div id=cmplz-cookiebanner-container><div class='cmplz-cookiebanner cmplz-hidden'>"
       "<button class=cmplz-deny></button></div><div class='cmplz-cookiebanner cmplz-show'>"
       "<button class=cmplz-accept></button><button class=cmplz-view-preferences></button>"
       "</div></div>",
       "switch every category off in the preferences and save",
       {"jseval -q document.querySelector(\"#cmplz-cookiebanner-container "
        ".cmplz-view-preferences\").click()",
        "(pause 500 ms)", "jseval -q " + kComplianzUntick,
        "jseval -q document.querySelector(\"#cmplz-cookiebanner-container "
        ".cmplz-save-preferences\").click()"}},
      {"Complianz",
       "<div id=cmplz-cookiebanner-container><div class='cmplz-cookiebanner cmplz-dismissed'>"
       "<button class=cmplz-deny></button></div></div>"},
      {"Complianz",
       "<div id=cmplz-cookiebanner-container><div class='cmplz-cookiebanner cmplz-hidden'>"
       "<button class=cmplz-deny></button></div></div>"},
      {"Complianz", "<div class=cmplz-cookiebanner><button class=cmplz-deny></button></div>"},
      {"Complianz",
       "<div class='cc-window cc-type-opt-in' aria-describedby='cookieconsent:desc'>"
       "<a class='cc-btn cc-deny'>Deny</a></div>"},

      // Civic Cookie Control: reject where offered, else the settings panel, from the notice or
      // already open; once answered only its icon stays.
      {"CivicCookieControl",
       "<div id=ccc><div id=ccc-notify><button id=ccc-notify-accept class='ccc-notify-button "
       "ccc-accept-button'></button><button class='ccc-notify-button ccc-reject-button'>"
       "</button><button class=ccc-notify-button>Settings</button></div></div>",
       "reject on the first layer",
       {"jseval -q document.querySelector(\"#ccc .ccc-reject-button\").click()"}},
      {"CivicCookieControl",
       "<div id=ccc><div id=ccc-notify><button id=ccc-notify-accept class='ccc-notify-button "
       "ccc-accept-button'></button><button class=ccc-notify-button>Settings</button></div></div>",
       "switch the optional categories off in the settings and close them",
       {"jseval -q " + kCivicOpenSettings, "(pause 500 ms)", "jseval -q " + kCivicUntick,
        "jseval -q document.querySelector(\"#ccc-close\").click()"}},
      {"CivicCookieControl",
       "<div id=ccc><div id=ccc-module><div id=ccc-optional-categories></div></div></div>",
       "switch the optional categories off in the settings and close them",
       {"jseval -q " + kCivicOpenSettings, "(pause 500 ms)", "jseval -q " + kCivicUntick,
        "jseval -q document.querySelector(\"#ccc-close\").click()"}},
      {"CivicCookieControl", "<div id=ccc><button id=ccc-icon></button></div>"},
      {"CivicCookieControl", "<div class=ccc-notify><button class=ccc-reject-button>"},
      {"CivicCookieControl", "<div id=ccc><div id=ccc-notify hidden>"},

      // CookieScript: reject where the button shows, else the page's own object.
      {"CookieScript",
       "<div id=cookiescript_injected_wrapper><div id=cookiescript_injected>"
       "<div id=cookiescript_accept></div><div id=cookiescript_reject></div></div></div>",
       "reject on the first layer",
       {"jseval -q document.querySelector(\"#cookiescript_injected #cookiescript_reject\")."
        "click()"}},
      {"CookieScript",
       "<div id=cookiescript_injected><div id=cookiescript_accept></div>"
       "<div id=cookiescript_reject style='display:none'></div></div>",
       "refuse through the page's API",
       {"jseval -q -w main window.CookieScript && CookieScript.instance && "
        "(CookieScript.instance.rejectAllAction(), CookieScript.instance.hide && "
        "CookieScript.instance.hide())"}},
      {"CookieScript", "<div id=cookiescript_injected style='display: none'>"},
      {"CookieScript", "<div class=cookiescript_injected><div id=cookiescript_reject>"},

      // Termly: decline where offered, else "decline all" in the preferences; the snippet's
      // container alone, as after a choice, is passed over.
      {"Termly",
       "<div id=termly-code-snippet-support><div role=alertdialog><button "
       "data-tid=banner-accept></button><button data-tid=banner-decline></button><button "
       "class=t-preference-button></button></div></div>",
       "decline on the first layer",
       {"jseval -q document.querySelector(\"#termly-code-snippet-support "
        "[data-tid=banner-decline]\").click()"}},
      {"Termly",
       "<div id=termly-code-snippet-support><div role=alertdialog><button "
       "data-tid=banner-accept></button><button class='t-preference-button'></button></div></div>",
       "decline all in the preferences",
       {"jseval -q document.querySelector(\"#termly-code-snippet-support "
        ".t-preference-button\").click()",
        "(pause 500 ms)", "jseval -q document.querySelector(\".t-declineAllButton\").click()"}},
      {"Termly", "<div id=termly-code-snippet-support><div class=termly-styles-root></div></div>"},
      {"Termly", "<div id=termly-code-snippet-support hidden><button data-tid=banner-decline>"},
      {"Termly", "<div><button data-tid=banner-decline></button></div>"},

      // Borlabs Cookie: version 2's box or bar, version 3's dialog; a box hidden after a choice
      // and one without a refusal are passed over.
      {"Borlabs",
       "<div id=BorlabsCookieBox class=BorlabsCookie><div class='bottom-center "
       "show-cookie-box'><div class=_brlbs-bar-wrap><div class='_brlbs-bar'><a "
       "data-cookie-accept-all></a><a href=# class=_brlbs-btn data-cookie-refuse>Only "
       "essential</a></div></div></div></div>",
       "accept only the essential cookies on the box",
       {"jseval -q document.querySelector(\"#BorlabsCookieBox a[data-cookie-refuse]\").click()"}},
      {"Borlabs",
       "<div class=brlbs-cmpnt-container><div class='brlbs-cmpnt-dialog brlbs-cmpnt-dialog-box' "
       "role=dialog><button class=brlbs-btn-accept-all></button><button "
       "class=brlbs-btn-accept-only-essential></button></div></div>",
       "accept only the essential cookies on the dialog",
       {"jseval -q document.querySelector(\".brlbs-cmpnt-dialog "
        ".brlbs-btn-accept-only-essential\").click()"}},
      {"Borlabs",
       "<div id=BorlabsCookieBox><div class=top-center style='display: none;'><div "
       "class=_brlbs-box-wrap><a data-cookie-refuse></a></div></div></div>"},
      {"Borlabs", "<div id=BorlabsCookieBox><div class=_brlbs-box-wrap><a data-cookie-accept-all>"},
      {"Borlabs", "<div class=_brlbs-box-wrap><a data-cookie-refuse></a></div>"},

      // CookieFirst: reject where offered, else the settings; a root left empty is passed over.
      {"CookieFirst",
       "<div class='cookiefirst-root notranslate'><div role=dialog><button "
       "data-cookiefirst-action=accept></button><button data-cookiefirst-action=reject>"
       "</button><button data-cookiefirst-action=adjust></button></div></div>",
       "reject on the first layer",
       {"jseval -q document.querySelector(\"[data-cookiefirst-action=reject]\").click()"}},
      {"CookieFirst",
       "<div id=cookiefirst-root><div role=dialog><button data-cookiefirst-action=accept>"
       "</button><button data-cookiefirst-action=adjust></button></div></div>",
       "switch every category off in the settings and save",
       {"jseval -q document.querySelector(\"[data-cookiefirst-action=adjust]\").click()",
        "(pause 500 ms)",
        "jseval -q Array.prototype.slice.call(document.querySelectorAll(\"#cookiefirst-root "
        "button[role=checkbox][aria-checked=true], .cookiefirst-root "
        "button[role=checkbox][aria-checked=true]\")).forEach(function(e, idx) {e.click()})",
        "jseval -q document.querySelector(\"[data-cookiefirst-action=save]\").click()"}},
      {"CookieFirst", "<div id=cookiefirst-root></div>"},
      {"CookieFirst",
       "<div class=cookiefirst-root style='visibility:hidden'><button "
       "data-cookiefirst-action=reject>"},
      {"CookieFirst", "<div class=banner><button data-cookiefirst-action=reject></button></div>"},

      // iubenda: reject where offered, else reject all in the preferences.
      {"Iubenda",
       "<div id=iubenda-cs-banner class='iubenda-cs-default iubenda-cs-visible' role=alertdialog>"
       "<button class=iubenda-cs-customize-btn></button><button class=iubenda-cs-reject-btn>"
       "</button><button class='iubenda-cs-accept-btn iubenda-cs-btn-primary'></button></div>",
       "reject on the first layer",
       {"jseval -q document.querySelector(\"#iubenda-cs-banner .iubenda-cs-reject-btn\").click()"}},
      {"Iubenda",
       "<div id=iubenda-cs-banner><button class=iubenda-cs-customize-btn></button>"
       "<button class=iubenda-cs-accept-btn></button></div>",
       "reject every purpose in the preferences and save",
       {"jseval -q document.querySelector(\"#iubenda-cs-banner .iubenda-cs-customize-btn\")."
        "click()",
        "(pause 500 ms)", "jseval -q document.querySelector(\".iub-btn-reject\").click()",
        "jseval -q document.querySelector(\"#iubFooterBtn\").click()"}},
      {"Iubenda", "<div id=iubenda-cs-banner><button class=iubenda-cs-accept-btn></button></div>"},
      {"Iubenda", "<div class=iubenda-cs-banner><button class=iubenda-cs-reject-btn>"},
      {"Iubenda",
       "<div id=iubenda-cs-banner aria-hidden=true><button class=iubenda-cs-reject-btn>"},

      // Ezoic: no first-layer refusal; the settings, with pauses for them to render and take
      // the changes.
      {"Ezoic",
       "<div id=ez-cookie-dialog-wrapper><div id=ez-cookie-dialog><button id=ez-accept-all>"
       "</button><button id=ez-manage-settings></button></div></div>",
       "switch every purpose off in the settings and save",
       {"jseval -q document.querySelector(\"#ez-cookie-dialog-wrapper #ez-manage-settings\")."
        "click()",
        "(pause 500 ms)",
        "jseval -q Array.prototype.forEach.call(document.querySelectorAll('#ez-cookie-dialog "
        "input[type=checkbox]'), function(b) {b.checked && !b.disabled && b.click()})",
        "(pause 500 ms)", "jseval -q document.querySelector(\"#ez-save-settings\").click()"}},
      {"Ezoic",
       "<div id=ez-cookie-dialog-wrapper style='display:none'><button "
       "id=ez-manage-settings>"},
      {"Ezoic", "<div id=ez-cookie-dialog-wrapper><button id=ez-accept-all></button></div>"},
      {"Ezoic", "<div id=ez-cookie-dialog><button id=ez-manage-settings></button></div>"},

      // EU Cookie Compliance: decline, or accept only the necessary cookies, and release the
      // body's class; a banner without the body's class is not shown.
      {"EuCookieCompliance",
       "<body class='page eu-cookie-compliance-popup-open'><div id=sliding-popup><div "
       "class='eu-cookie-compliance-banner eu-cookie-compliance-banner-info'><button "
       "class='agree-button eu-cookie-compliance-secondary-button'></button><button "
       "class='decline-button eu-cookie-compliance-default-button'></button></div></div>",
       "decline on the banner",
       {"jseval -q document.querySelector(\".eu-cookie-compliance-banner .decline-button\")."
        "click()",
        "jseval -q " + kEuCookieComplianceRelease}},
      {"EuCookieCompliance",
       "<body class=eu-cookie-compliance-popup-open><div id=sliding-popup><div "
       "class=eu-cookie-compliance-banner><button class=agree-button></button><button "
       "class='accept-necessary eu-cookie-compliance-default-button'></button></div></div>",
       "accept only the necessary cookies on the banner",
       {"jseval -q document.querySelector(\".eu-cookie-compliance-banner .accept-necessary\")."
        "click()",
        "jseval -q " + kEuCookieComplianceRelease}},
      {"EuCookieCompliance",
       "<body class=page><div id=sliding-popup><div class=eu-cookie-compliance-banner><button "
       "class=decline-button>"},
      {"EuCookieCompliance",
       "<body class=eu-cookie-compliance-popup-open><div class='eu-cookie-compliance-banner "
       "eu-cookie-compliance-banner-thank-you'><button class=hide-popup-button>"},

      // Cookie Law Info: reject where the bar shows the button, else the page's CLI object;
      // both release the body's scroll lock.
      {"CookieLawInfo",
       "<body class=cli-barmodal-open><div id=cookie-law-info-bar data-cli-style=cli-style-v2>"
       "<a role=button data-cli_action=accept id=cookie_action_close_header></a><a role=button "
       "id=cookie_action_close_header_reject data-cli_action=reject></a></div>",
       "reject on the bar",
       {"jseval -q document.querySelector(\"#cookie-law-info-bar [data-cli_action=reject]\")."
        "click()",
        "jseval -q " + kCookieLawInfoRelease}},
      {"CookieLawInfo",
       "<div id=cookie-law-info-bar><a role=button data-cli_action=accept></a></div>"
       "<div class='cli-popupbar-overlay cli-show'></div>",
       "refuse through the page's API and release the scroll lock",
       {"jseval -q -w main window.CLI && (CLI.disableAllCookies && CLI.disableAllCookies(), "
        "CLI.reject_close && CLI.reject_close())",
        "jseval -q " + kCookieLawInfoRelease}},
      {"CookieLawInfo",
       "<div id=cookie-law-info-bar style='display: none;'><a data-cli_action=reject></a></div>"
       "<div id=cookie-law-info-again style='display: block;'>Privacy &amp; Cookies Policy</div>"},
      {"CookieLawInfo", "<div class=cookie-law-info-bar><a data-cli_action=reject></a></div>"},
      {"CookieLawInfo", "<!-- <div id=cookie-law-info-bar> -->"},
      // CookieConsentV3: #cc-main with the first layer (.cm) and the preferences (.pm), shown by
      // the root's show--consent and show--preferences; a modal not shown is also aria-hidden.
      {"CookieConsentV3",
       "<html class='disable--interaction show--consent'><body><div id=cc-main><div "
       "class=cm-wrapper><div class='cm cm--box' aria-hidden=false>"
       "<button class=cm__btn data-role=all>Accept</button><button class=cm__btn "
       "data-role=necessary>Reject</button></div></div></div>",
       "reject on the first layer",
       {"jseval -q document.querySelector(\"#cc-main .cm__btn[data-role=necessary]\").click()"}},
      {"CookieConsentV3",
       "<html class=show--consent><body>"
       "<div id=cc-main><div class='cm cm--box'><button class='cm__btn cm__btn--close'>x</button>"
       "<button class=cm__btn data-role=all>Accept</button><button class='cm__btn "
       "cm__btn--secondary' data-role=show>Manage</button></div></div>",
       "close the first layer, which keeps only the necessary cookies",
       {"jseval -q document.querySelector(\"#cc-main .cm__btn--close\").click()"}},
      {"CookieConsentV3",
       "<html class=show--consent><body>"
       "<div id=cc-main><div class='cm cm--bar'><button class=cm__btn data-role=all>Accept</button>"
       "<button class=cm__btn data-role=show>Manage</button></div></div>",
       "open the preferences, switch every category off and save",
       {"jseval -q document.querySelector(\"#cc-main .cm__btn[data-role=show]\").click()",
        "(pause 500 ms)", kV3SwitchOff, kV3Save}},
      // Opened from the first layer, the preferences stand above it and are answered there.
      {"CookieConsentV3",
       "<html class='show--consent show--preferences'><body>"
       "<div id=cc-main><div class=cm aria-hidden=false><button class=cm__btn "
       "data-role=necessary>Reject</button></div><div class=pm-wrapper><div class=pm "
       "aria-hidden=false><input type=checkbox class=section__toggle value=ads><button "
       "class=pm__btn data-role=necessary>Reject all</button><button class=pm__btn "
       "data-role=save>Save</button></div></div></div>",
       "reject all in the preferences",
       {"jseval -q document.querySelector(\"#cc-main .pm__btn[data-role=necessary]\").click()"}},
      {"CookieConsentV3",
       "<html class=show--preferences><body>"
       "<div id=cc-main><div class=cm aria-hidden=true><button class=cm__btn "
       "data-role=necessary>Reject</button></div><div class=pm aria-hidden=false><button "
       "class=pm__btn data-role=all>Accept all</button><button class=pm__btn "
       "data-role=save>Save</button></div></div>",
       "switch every category off in the preferences and save",
       {kV3SwitchOff, kV3Save}},
      // Both modals left in the page, hidden, after a choice.
      {"CookieConsentV3",
       "<html class=''><body><div id=cc-main><div class=cm aria-hidden=true><button class=cm__btn "
       "data-role=necessary>Reject</button></div><div class=pm aria-hidden=true><button "
       "class=pm__btn data-role=necessary>Reject all</button></div></div>"},
      // A first layer that offers nothing but acceptance.
      {"CookieConsentV3",
       "<html class=show--consent><body><div id=cc-main><div class=cm><button class=cm__btn "
       "data-role=all>OK</button></div></div>"},
      // Built but not shown: the root lacks show--consent, though aria-hidden says "false".
      {"CookieConsentV3",
       "<div id=cc-main><div class=cm aria-hidden=false><button class=cm__btn "
       "data-role=necessary>Reject</button></div></div>"},
      {"CookieConsentV3",
       "<html class=show--consent><body>"
       "<div id=cc--main><div class=cm><button class=cm__btn data-role=necessary>No</button></div>"
       "</div><div class=cm><button class=cm__btn data-role=necessary>No</button></div>"},
      {"CookieConsentV3",
       "<script>'<div id=cc-main><div class=cm><button class=cm__btn "
       "data-role=necessary>'</script>"},

      // CookieConsentV2: both dialogs keep an inline visibility:hidden; the root's show--consent
      // and show--settings classes show them.
      {"CookieConsentV2",
       "<html class='force--consent show--consent'><body>"
       "<div id=cc--main><div id=cm style='visibility: hidden'><button id=c-s-bn>No</button></div>"
       "<div id=s-cnt style='visibility: hidden'><input class=c-tgl type=checkbox><button "
       "id=s-sv-bn>Save</button></div></div>",
       "refuse with the second button, or in the settings it opens",
       {"jseval -q document.querySelector(\"#c-s-bn\").click()", "(pause 500 ms)",
        "jseval -q document.documentElement.classList.contains(\"show--settings\")&&(" +
            kV2SwitchOff + ",document.querySelector(\"#s-sv-bn\").click())"}},
      {"CookieConsentV2",
       "<html class='show--consent show--settings'><body>"
       "<div id=cc--main><div id=cm style='visibility: hidden'><button id=c-s-bn>No</button></div>"
       "<div id=s-cnt style='visibility: hidden'><input class=c-tgl type=checkbox><button "
       "id=s-sv-bn>Save</button></div></div>",
       "switch every category off in the settings and save",
       {"jseval -q " + kV2SwitchOff, "jseval -q document.querySelector(\"#s-sv-bn\").click()"}},
      {"CookieConsentV2",
       "<html class=show--settings><body>"
       "<div id=cc--main><div id=cm style='visibility: hidden'><button id=c-s-bn>No</button></div>"
       "<div id=s-cnt style='visibility: hidden'><input class=c-tgl type=checkbox><button "
       "id=s-sv-bn>Save</button></div></div>",
       "switch every category off in the settings and save",
       {"jseval -q " + kV2SwitchOff, "jseval -q document.querySelector(\"#s-sv-bn\").click()"}},
      // Answered or closed: the root has lost its classes.
      {"CookieConsentV2",
       "<html class=''><body>"
       "<div id=cc--main><div id=cm style='visibility: hidden'><button id=c-s-bn>No</button></div>"
       "<div id=s-cnt style='visibility: hidden'><input class=c-tgl type=checkbox><button "
       "id=s-sv-bn>Save</button></div></div>"},
      {"CookieConsentV2",
       "<body class=show--consent>"
       "<div id=cc--main><div id=cm style='visibility: hidden'><button id=c-s-bn>No</button></div>"
       "<div id=s-cnt style='visibility: hidden'><input class=c-tgl type=checkbox><button "
       "id=s-sv-bn>Save</button></div></div>"},
      {"CookieConsentV2",
       "<html class=show--consent><body><div id=cc-main><div class=cm></div></div>"},

      // CookieConsent: the .cc-window kept after a choice has display:none and cc-invisible.
      {"CookieConsent",
       "<div role=dialog class='cc-window cc-floating cc-type-opt-in cc-bottom' style=''><span "
       "class=cc-message>Cookies.</span><div class='cc-compliance cc-highlight'><a "
       "class='cc-btn cc-deny'>Decline</a><a class='cc-btn cc-allow'>Allow</a></div></div>",
       "refuse with the deny button",
       {"jseval -q document.querySelector(\".cc-window .cc-deny\").click()"}},
      {"CookieConsent",
       "<div class='cc-window cc-banner cc-type-opt-out cc-top'><div class=cc-compliance><a "
       "class='cc-btn cc-deny'>Opt out</a><a class='cc-btn cc-allow'>OK</a></div></div>",
       "refuse with the deny button",
       {"jseval -q document.querySelector(\".cc-window .cc-deny\").click()"}},
      {"CookieConsent",
       "<div class='cc-window cc-banner cc-type-info'><div class=cc-compliance><a class='cc-btn "
       "cc-dismiss'>Got it!</a></div></div>",
       "dismiss the notice, which offers no refusal",
       {"jseval -q document.querySelector(\".cc-window .cc-dismiss\").click()"}},
      {"CookieConsent",
       "<div class='cc-window cc-type-opt-in cc-invisible' style='display: none;'><a class='cc-btn "
       "cc-deny'>Decline</a></div><div class='cc-revoke cc-bottom'>Cookie Policy</div>"},
      // Fading out: the class comes before display:none.
      {"CookieConsent",
       "<div class='cc-window cc-type-info cc-invisible'><a class='cc-btn "
       "cc-dismiss'>OK</a></div>"},
      {"CookieConsent", "<div class='cc-window cc-banner'><p>Cookies.</p></div>"},
      {"CookieConsent", "<div class=cc-banner><a class='cc-btn cc-deny'>Decline</a></div>"},

      // Klaro: div#klaro > div.klaro holds the notice or the consent manager.
      {"Klaro",
       "<div id=klaro><div class=klaro><div role=dialog id=klaro-cookie-notice "
       "class='cookie-notice "
       "  '><div class=cn-body><div class=cn-ok><a href='#' class='cm-link cn-learn-more'>Let me "
       "choose</a><div class=cn-buttons><button class='cm-btn cm-btn-danger cn-decline'>I "
       "decline</button><button class='cm-btn cm-btn-success'>That's ok</button></div></div></div>"
       "</div></div></div>",
       "decline on the notice",
       {"jseval -q document.querySelector(\".klaro .cookie-notice .cn-decline\").click()"}},
      {"Klaro",
       "<div id=klaro><div class=klaro><div id=cookieScreen class=cookie-modal><div "
       "class=cm-bg></div><div id=klaro-cookie-notice class='cookie-notice cookie-modal-notice'>"
       "<button class='cm-btn cm-btn-danger cn-decline'>I decline</button></div></div></div></div>",
       "decline on the notice",
       {"jseval -q document.querySelector(\".klaro .cookie-notice .cn-decline\").click()"}},
      {"Klaro",
       "<div id=klaro><div class=klaro><div id=cookieScreen class=cookie-modal><div "
       "class='cm-modal "
       "cm-klaro'><input type=checkbox class=cm-list-input><div class=cm-footer-buttons><button "
       "class='cm-btn cm-btn-decline cm-btn-danger cn-decline'>Decline</button><button "
       "class='cm-btn cm-btn-success cm-btn-info cm-btn-accept'>Accept selected</button></div>"
       "</div></div></div></div>",
       "decline in the consent manager",
       {"jseval -q document.querySelector(\".klaro .cm-modal .cn-decline\").click()"}},
      {"Klaro",
       "<div id=klaro><div class=klaro><div class=cookie-modal><div class='cm-modal "
       "cm-klaro'><input "
       "type=checkbox class=cm-list-input><button class='cm-btn cm-btn-success cm-btn-info "
       "cm-btn-accept'>Accept selected</button><button class='cm-btn cm-btn-success "
       "cm-btn-accept-all'>Accept all</button></div></div></div></div>",
       "switch every service off in the consent manager and save",
       {kKlaroSwitchOff, kKlaroSave}},
      {"Klaro",
       "<div id=klaro><div class=klaro><div class=cookie-notice><a href='#' class='cm-link "
       "cn-learn-more'>Let me choose</a><button class='cm-btn cm-btn-success'>OK</button></div>"
       "</div></div>",
       "open the consent manager, switch every service off and save",
       {"jseval -q document.querySelector(\".klaro .cookie-notice .cn-learn-more, .klaro "
        ".cookie-notice .cm-btn-lern-more\").click()",
        "(pause 500 ms)", kKlaroSwitchOff, kKlaroSave}},
      {"Klaro",
       "<div id=klaro><div class=klaro><div class=cookie-notice><button class='cm-btn "
       "cm-btn-success'>OK</button></div></div></div>",
       "refuse through the page's API",
       {"jseval -q -w main "
        "window.klaro&&klaro.getManager&&(function(m){m.changeAll(false);m.saveAndApplyConsents()})"
        "(klaro.getManager())"}},
      // Answered: what remains of the notice is an empty element.
      {"Klaro", "<div id=klaro><div lang=en class=klaro><div id=''></div></div></div>"},
      {"Klaro",
       "<div id=klaro><div class=klaro><div class='cookie-notice cookie-notice-hidden'><button "
       "class='cm-btn cn-decline'>No</button></div></div></div>"},
      // Other banners name their notice .cookie-notice too.
      {"Klaro", "<div class=cookie-notice><button class=cn-decline>No</button></div>"},
      {"Klaro", "<script>'<div class=klaro><div class=cookie-notice>'</script>"},

      // Orejime: the banner and the preferences inside .orejime-Root.
      {"Orejime",
       "<div class=orejime-Root><div class='orejime-Main orejime-Env'><div><div aria-hidden=false "
       "class=orejime-Banner><ul class=orejime-Banner-actions><li><button class='orejime-Button "
       "orejime-Banner-saveButton'>Accept</button></li><li><button class='orejime-Button "
       "orejime-Button--decline orejime-Banner-declineButton'>Decline</button></li><li><button "
       "class='orejime-Button orejime-Banner-learnMoreButton'>Configure</button></li></ul></div>"
       "</div></div></div>",
       "decline on the banner",
       {"jseval -q document.querySelector(\".orejime-Banner "
        ".orejime-Banner-declineButton\").click()"}},
      {"Orejime",
       "<div class=orejime-Root><div class=orejime-BannerOverlay><div class=orejime-BannerWrapper "
       "role=alertdialog><div class=orejime-Banner><button "
       "class=orejime-Banner-declineButton>Decline</button></div></div></div></div>",
       "decline on the banner",
       {"jseval -q document.querySelector(\".orejime-Banner "
        ".orejime-Banner-declineButton\").click()"}},
      // Preferences open over the banner, which is then aria-hidden.
      {"Orejime",
       "<div class=orejime-Root><div aria-hidden=true class=orejime-Banner><button "
       "class=orejime-Banner-declineButton>Decline</button></div><div class=orejime-ModalOverlay>"
       "<div class=orejime-Modal><button class='orejime-Button orejime-PurposeToggles-disableAll' "
       "aria-disabled=false>Disable all</button><input class=orejime-Purpose-input "
       "type=checkbox><button class='orejime-Button orejime-Modal-saveButton'>Save</button></div>"
       "</div></div>",
       "disable every purpose in the preferences and save",
       {kOrejimeDisable, "(pause 500 ms)", kOrejimeSave}},
      {"Orejime",
       "<div class=orejime-Root><div class=orejime-Banner><button "
       "class=orejime-Banner-saveButton>Accept</button><button "
       "class=orejime-Banner-learnMoreButton>Configure</button></div></div>",
       "open the preferences, disable every purpose and save",
       {"jseval -q document.querySelector(\".orejime-Banner "
        ".orejime-Banner-learnMoreButton\").click()",
        "(pause 500 ms)", kOrejimeDisable, "(pause 500 ms)", kOrejimeSave}},
      // Answered: the banner and the preferences are gone.
      {"Orejime", "<div class=orejime-Root><div class='orejime-Main orejime-Env'></div></div>"},
      {"Orejime",
       "<div class=orejime-Root><div aria-hidden=true class=orejime-Banner><button "
       "class=orejime-Banner-declineButton>Decline</button></div></div>"},
      {"Orejime",
       "<div class=orejime-Banner><button class=orejime-Banner-saveButton>Accept</button></div>"},
  };
  return kRows;
}

std::string line_of(const QuteCommand& command) {
  if (const auto* pause = std::get_if<command::Timeout>(&command)) {
    return "(pause " + std::to_string(pause->milliseconds.value_or(kDefaultPauseMs)) + " ms)";
  }
  return to_text(command);
}

const Blocker* find(const BlockerList& blockers, std::string_view name) {
  for (const auto& blocker : blockers) {
    if (blocker->name() == name) return blocker.get();
  }
  return nullptr;
}

TEST(Recognisers, TakeTheirPagesWithTheExactLinesAndPassOverOthers) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(std::string(row.recogniser) + " on page \"" + row.page + "\" at " + row.url);
    html::Document html = html::Document::parse(row.page);
    BlockerList blockers;
    add_recognisers(blockers);
    const Blocker* blocker = find(blockers, row.recogniser);
    ASSERT_NE(blocker, nullptr);
    Answer answer = blocker->decide(row.url, html);
    EXPECT_FALSE(answer.stop);
    if (row.plan == nullptr) {
      EXPECT_FALSE(answer.commands);
      continue;
    }
    ASSERT_TRUE(answer.commands);
    std::vector<std::string> lines;
    for (const QuteCommand& command : *answer.commands) {
      lines.push_back(line_of(command));
    }
    EXPECT_EQ(lines, row.lines);
    std::vector<std::string> explanation = blocker->explain(row.url, html);
    ASSERT_EQ(explanation.size(), 2u);
    EXPECT_TRUE(explanation[1].starts_with("plan: " + std::string(row.plan))) << explanation[1];
    // No recogniser before it in the order takes the page from it.
    BlockerList all;
    add_recognisers(all);
    EXPECT_EQ(select_blocker(std::move(all), row.url, html).blocker, row.recogniser);
  }
}

TEST(Recognisers, AnEmptyPageMatchesNone) {
  BlockerList blockers;
  add_recognisers(blockers);
  EXPECT_FALSE(select_blocker(std::move(blockers), kUrl, html::Document::parse("")).blocker);
}

// A plan's condition met only inside a part the platform marks hidden does not hold, as such a
// part does not count for detection either: a page can keep an answered or unused banner
// beside the one it shows.
TEST(Recognisers, APlanConditionInsideAPartMarkedHiddenDoesNotHold) {
  static constexpr Step kFirst[] = {click("#first")};
  static constexpr Step kSecond[] = {click("#second")};
  static constexpr Plan kPlans[] = {{"first", ".first", kFirst}, {"second", "", kSecond}};
  static constexpr Recogniser kEntry{"Local", ".dialog", "", kPlans, Outcome::kRefuses, ".gone"};
  static const Recogniser* const kEntries[] = {&kEntry};
  CatalogueScan scan(kEntries);
  html::Document marked = html::Document::parse(
      "<div class='dialog gone'><b class=first></b></div><div class=dialog><b class=other>");
  ASSERT_TRUE(scan.detects(0, kUrl, marked));
  EXPECT_EQ(scan.choose_plan(0, marked)->name, "second");
  html::Document shown = html::Document::parse("<div class=dialog><b class=first>");
  ASSERT_TRUE(scan.detects(0, kUrl, shown));
  EXPECT_EQ(scan.choose_plan(0, shown)->name, "first");
}

bool is_selector_step(StepKind kind) {
  return kind != StepKind::kPause && kind != StepKind::kScript && kind != StepKind::kPageScript;
}

// Every entry's selectors parse, names are unique, and every entry and plan has rows above: a
// recogniser can be neither forgotten in the tests nor broken silently.
// The order of precedence, which decides a page that carries two dialogs; the README's table
// lists the platforms in this order. An entry added later may stand anywhere among these.
TEST(Recognisers, StandInTheirOrderOfPrecedence) {
  const std::vector<std::string_view> order = {"OneTrust",
                                               "CookieNotice",
                                               "Truste",
                                               "HuManity",
                                               "Fc",
                                               "Fandom",
                                               "Consentmanager",
                                               "Cookiebot",
                                               "Usercentrics",
                                               "Didomi",
                                               "InMobiChoice",
                                               "Sourcepoint",
                                               "Osano",
                                               "CookieYes",
                                               "Complianz",
                                               "CivicCookieControl",
                                               "CookieScript",
                                               "Termly",
                                               "Borlabs",
                                               "CookieFirst",
                                               "Iubenda",
                                               "Ezoic",
                                               "EuCookieCompliance",
                                               "CookieLawInfo",
                                               "CookieConsentV3",
                                               "CookieConsentV2",
                                               "CookieConsent",
                                               "Klaro",
                                               "Orejime"};
  std::vector<std::string_view> names;
  for (const Recogniser* entry : catalogue()) {
    if (std::find(order.begin(), order.end(), entry->name) != order.end()) {
      names.push_back(entry->name);
    }
  }
  EXPECT_EQ(names, order);
}

TEST(Recognisers, EveryEntryIsWellFormedAndHasRows) {
  auto parses = [](std::string_view selector) {
    html::SelectorParseResult parsed = html::parse_selector(selector);
    EXPECT_TRUE(parsed.selector) << "\"" << selector << "\": " << parsed.error;
  };
  std::set<std::string_view> names;
  for (const Recogniser* entry : catalogue()) {
    SCOPED_TRACE(std::string(entry->name));
    EXPECT_FALSE(entry->name.empty());
    EXPECT_TRUE(names.insert(entry->name).second) << "a second entry named " << entry->name;
    EXPECT_TRUE(!entry->detect.empty() || !entry->url_text.empty());
    if (!entry->detect.empty()) parses(entry->detect);
    if (!entry->hidden_when.empty()) parses(entry->hidden_when);
    ASSERT_FALSE(entry->plans.empty());
    for (const Plan& plan : entry->plans) {
      SCOPED_TRACE(std::string(plan.name));
      if (!plan.when.empty()) parses(plan.when);
      EXPECT_FALSE(plan.steps.empty());
      for (const Step& step : plan.steps) {
        if (is_selector_step(step.kind)) parses(step.target);
        if (step.kind == StepKind::kShadowClick || step.kind == StepKind::kShadowRemove) {
          parses(step.inner);
        }
        if (step.kind == StepKind::kScript || step.kind == StepKind::kPageScript) {
          EXPECT_FALSE(step.target.empty());
          EXPECT_EQ(step.target.find('\n'), std::string_view::npos);
        }
      }
      bool has_row = false;
      for (const Row& row : rows()) {
        has_row = has_row || (row.recogniser == entry->name && row.plan == plan.name);
      }
      EXPECT_TRUE(has_row) << "no row takes a page with this plan";
    }
    bool passes_over = false;
    for (const Row& row : rows()) {
      passes_over = passes_over || (row.recogniser == entry->name && row.plan == nullptr);
    }
    EXPECT_TRUE(passes_over) << "no row shows a page it must pass over";
  }
  for (const Row& row : rows()) EXPECT_TRUE(names.count(row.recogniser)) << row.recogniser;
}

TEST(Recognisers, SelectorKeysNameWhatAMatchMustCarry) {
  struct Case {
    const char* selector;
    bool keyed;
    std::vector<std::string_view> ids = {};
    std::vector<std::string_view> classes = {};
    std::vector<std::string_view> id_prefixes = {};
  };
  const Case cases[] = {
      {"#a", true, {"a"}},
      {".b", true, {}, {"b"}},
      {"div.b#a", true, {"a"}},
      {"#x > .y .z", true, {}, {"z"}},
      {"#a, .b.c, #d", true, {"a", "d"}, {"b"}},
      {".fc-x > span > input[type='checkbox']", false},
      {"body > div:nth-child(17) > div.k", true, {}, {"k"}},
      {"[data-x='.y'] .z", true, {}, {"z"}},
      {"button[data-tag=\"a.b\"]", false},
      {"#a\\:b", false},
      {"div", false},
      {"#a, div", false},
      {"div[id^=sp_message_container_]", true, {}, {}, {"sp_message_container_"}},
      {"[id^='x y'], .c", true, {}, {"c"}, {"x y"}},
      {"[id^=x i]", false},
      {"[id^='a\\'b']", false},
  };
  for (const Case& c : cases) {
    std::optional<SelectorKeys> keys = selector_keys(c.selector);
    EXPECT_EQ(keys.has_value(), c.keyed) << c.selector;
    if (keys) {
      EXPECT_EQ(keys->ids, c.ids) << c.selector;
      EXPECT_EQ(keys->classes, c.classes) << c.selector;
      EXPECT_EQ(keys->id_prefixes, c.id_prefixes) << c.selector;
    }
  }
}

}  // namespace
}  // namespace dc::blockers
