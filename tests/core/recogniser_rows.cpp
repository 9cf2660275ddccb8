/*
 * Supplies a table of sample pages for recognising cookie-consent banners, with the script
 * commands expected for refusing or removing each banner that counts. The constants hold command
 * text that several rows share or that would be long inline, and rows() joins them with literals
 * into complete expectations. Some constants are whole commands that begin with "jseval -q", while
 * others are bare script to which the row adds that prefix, so the way a constant is used depends
 * on how it starts. The table is built on the first call to rows() and is read-only afterwards.
 */
#include "core/recogniser_rows.h"

#include <string>
#include <vector>

namespace dc::blockers::testing {
namespace {

// Bare script: the row that uses it puts "jseval -q " in front. The aria-checked=true condition
// limits the clicks to toggles that are on, since clicking one that is off would switch it on.
// With toggles in the states true, false, true, two clicks follow; with no match the array is
// empty and nothing happens. The comma in the selector gives a union without duplicates, so an
// input inside both kinds of container is still clicked once. The blank that ends ".ot-tgl " is
// the descendant combinator; without it the joined literals would read ".ot-tglinput" and match
// nothing here.
const std::string kOneTrustToggles =
    "Array.prototype.slice.call(document.querySelectorAll(\".ot-tgl "
    "input[type=checkbox][aria-checked=true], .ot-toggle "
    "input[type=checkbox][aria-checked=true]\")).forEach(function(e, idx) {e.click()})";
// Two rows expect this same command, one whose page has the ButtonDecline id and one with the
// OptinDeclineAll id, so the expected text does not depend on which button was found.
// querySelector takes the first match in document order, not in the order of the selector list. A
// page with neither id gives null and click() throws, so the command belongs to pages where one of
// them is present and shown. In the third Cookiebot row the decline button is marked hidden, and
// the expectation moves on to unticking the categories and allowing the selection.
const std::string kCookiebotDecline =
    "jseval -q document.querySelector(\"#CybotCookiebotDialogBodyButtonDecline, "
    "#CybotCookiebotDialogBodyLevelButtonLevelOptinDeclineAll\").click()";
// Three commands in a fixed order. The first looks for the deny button in the open shadow root and
// calls the page's UC_UI only when the button is missing; the second clicks that button. Both use
// the same button selector, so they must change together, or both or neither could act. The check
// has to precede the click, because a dialog that closes on the click would look like one without
// a button. Promise.resolve accepts a plain value as well as a promise, so closeCMP follows the
// denial either way. The last command removes overflowHidden from the body's classes.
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
// Stands last in each of the three Didomi rows that expect commands, after the refusal. The first
// and third of those pages have no didomi-popup-open class on the body and still expect it:
// classList.remove does nothing when the class is absent, so the command needs no condition.
const std::string kDidomiRelease =
    "jseval -q document.body.classList.remove(\"didomi-popup-open\")";
// The + combinator finds a secondary button whose previous sibling element is also secondary. In
// the first row the buttons are MORE OPTIONS (secondary), DISAGREE (secondary) and AGREE
// (primary), so DISAGREE matches; the line breaks between them are text nodes and do not count as
// siblings here. In the third row the order is secondary, primary, secondary: PARTNERS follows a
// primary button, nothing matches, and the row expects the settings route instead. The
// #disagree-btn alternative covers the page in the second row, which has no summary buttons.
const std::string kInMobiDisagree =
    "jseval -q document.querySelector(\"#disagree-btn, .qc-cmp2-summary-buttons > "
    "button[mode=secondary] + button[mode=secondary]\").click()";
// Builds eight ids from four categories and two places, for example "osano-cm-" + "dialog" +
// "-toggle--category_" + "MARKETING", which is the checkbox in the second Osano row. One command
// therefore serves both the first layer and the drawer. An id that is not on the page gives null
// and is skipped, and an unticked box is left alone because a click would tick it. The category
// names must stay in capitals, since getElementById compares case. The drawer row expects it after
// the manage click and a pause, and both rows that use it save directly afterwards.
const std::string kOsanoSwitchOff =
    "jseval -q [\"ANALYTICS\", \"MARKETING\", \"PERSONALIZATION\", "
    "\"STORAGE\"].forEach(function(c) "
    "{[\"dialog\", \"drawer\"].forEach(function(w) {var e = document.getElementById(\"osano-cm-\" "
    "+ w + \"-toggle--category_\" + c); if (e && e.checked) e.click()})})";
// An unfinished selector: it ends in "div." so that each of the two Fandom commands can append its
// own class names directly. The dot must stay last, and the appended part must begin with a class
// name and no blank. nth-child counts from 1 and counts siblings of every tag, so the path needs
// the body's 17th child element to be a div. The Fandom pages are empty strings, so those rows
// rest on the address: fandom.com in a query string is expected to count, while FANDOM.com in
// capitals and fandom.co are not.
const std::string kFandomPath =
    "body > div:nth-child(17) > div > div > div._1r08nyekFdI7_2d8r3AIBf > div.";

// Lines of script of the WordPress plugins and mid-size platforms.
const std::string kCookieYesUntick =
    "Array.prototype.forEach.call(document.querySelectorAll('.cky-modal-open "
    "input[type=checkbox], .cky-consent-bar-expand input[type=checkbox]'), function(b) "
    "{b.checked && !b.disabled && b.click()})";
// Makes the ids cmplz-preferences-optin, cmplz-statistics-optin and cmplz-marketing-optin and
// clicks those that exist and are ticked. A missing category ends the && chain at null without an
// error, so a site with fewer categories needs no separate script. The row adds "jseval -q " and
// places it between opening the preferences, with a pause, and the save button: run before the
// panel is ready it could find no boxes, and run after the save it would change boxes whose state
// had already been stored.
const std::string kComplianzUntick =
    "['preferences', 'statistics', 'marketing'].forEach(function(n) {var b = "
    "document.getElementById('cmplz-' + n + '-optin'); b && b.checked && b.click()})";
// Opens the settings unless they are open already: when #ccc-module exists the || stops there and
// nothing is clicked. Otherwise it drops the notice buttons whose id or class contains accept or
// reject and clicks the first one left. In the second Civic row the accept button gives
// "ccc-notify-accept ccc-notify-button ccc-accept-button" and is dropped, while the Settings
// button gives " ccc-notify-button" and is clicked. slice(0, 1) with forEach clicks at most one
// button and does nothing on an empty list. This is why the notice row and the open-panel row can
// expect the same four entries.
const std::string kCivicOpenSettings =
    "document.querySelector('#ccc-module') || Array.prototype.filter.call("
    "document.querySelectorAll('#ccc-notify .ccc-notify-button'), function(b) {return "
    "!/accept|reject/.test(b.id + ' ' + b.className)}).slice(0, 1).forEach(function(b) "
    "{b.click()})";
// Looks inside #ccc-optional-categories alone, so a checkbox elsewhere in the panel keeps its
// state. It has no test for disabled, unlike several of the other untick scripts; click() on a
// disabled input has no effect. In the third Civic row the container is empty, so this clicks
// nothing, and the click on #ccc-close is still expected after it.
const std::string kCivicUntick =
    "Array.prototype.forEach.call(document.querySelectorAll('#ccc-optional-categories "
    "input[type=checkbox]'), function(b) {b.checked && b.click()})";
// The class removed here is also what tells a shown banner from one that is merely in the page:
// the third row has the banner and its decline button but not the body class, and expects no
// commands. The release therefore comes after the click in both rows that use it. Run first, it
// would make a banner that is still unanswered look like one that is not shown.
const std::string kEuCookieComplianceRelease =
    "document.body.classList.remove('eu-cookie-compliance-popup-open')";
// Follows the refusal in both Cookie Law Info rows that expect commands, whether that was a click
// on the bar or a call to the page's CLI object. The second page has an overlay but no
// cli-barmodal-open on its body, and there the removal changes nothing. The command text is thus
// the same for both pages, with "jseval -q " added by the row.
const std::string kCookieLawInfoRelease = "document.body.classList.remove('cli-barmodal-open')";
// Open-source libraries
const std::string kV3SwitchOff =
    "jseval -q document.querySelectorAll(\"#cc-main .pm "
    "input[type=checkbox]\").forEach(function(t){t.checked&&!t.disabled&&t.click()})";
// Saves the switches as they stand, so it has to come after kV3SwitchOff, which clicks the boxes
// that are ticked and not disabled. With the preferences already open the two commands are the
// whole expectation; from the first layer they follow the click on data-role=show and a pause. The
// data-role value matters because the accept, reject and save buttons of the preferences share the
// class pm__btn. Where a data-role=necessary button is offered there, the rows expect that single
// click and not this pair.
const std::string kV3Save =
    "jseval -q document.querySelector(\"#cc-main .pm__btn[data-role=save]\").click()";
// Must remain a single expression without a trailing semicolon. One row places it inside
// parentheses, as contains("show--settings")&&( this ,document.querySelector("#s-sv-bn").click()),
// where a semicolon would be a syntax error. That row clicks #c-s-bn, which may refuse at once or
// open the settings, waits 500 ms, and then unticks and saves only if the root has gained
// show--settings. The two rows whose settings are already open put "jseval -q " in front and save
// with a command of their own. Disabled boxes are skipped, and so are boxes that are already off.
const std::string kV2SwitchOff =
    "document.querySelectorAll(\"#s-cnt "
    "input.c-tgl\").forEach(function(t){t.checked&&!t.disabled&&t.click()})";
// A whole command, used when the consent manager is already open and also after the notice's
// learn-more link and a pause have opened it. It has to run before kKlaroSave, which accepts the
// selection as it then is. Testing t.checked makes it repeatable: a second run finds the boxes off
// and clicks none, where an unconditional click would turn them on again. NodeList has its own
// forEach, so no array conversion is needed.
const std::string kKlaroSwitchOff =
    "jseval -q document.querySelectorAll(\".klaro .cm-modal "
    "input.cm-list-input\").forEach(function(t){t.checked&&!t.disabled&&t.click()})";
// The button clicked here is labelled "Accept selected" in the sample pages, so it amounts to a
// refusal only once kKlaroSwitchOff has emptied the selection. A class selector matches whole
// class names: in the fourth Klaro row .cm-btn-accept finds the button with that class and not its
// neighbour with cm-btn-accept-all. A manager that offers cn-decline is expected to be answered
// with that button instead, without this pair.
const std::string kKlaroSave =
    "jseval -q document.querySelector(\".klaro .cm-modal .cm-btn-accept\").click()";
// Relies on the preferences' own disable-all button rather than clicking boxes one at a time. That
// button sits in .orejime-Modal, so from the banner the row expects the learn-more click and a 500
// ms pause first; with the preferences already open this is the first command. In both cases a
// second pause separates it from kOrejimeSave, giving the dialog time to take the change before it
// is stored.
const std::string kOrejimeDisable =
    "jseval -q document.querySelector(\".orejime-Modal "
    ".orejime-PurposeToggles-disableAll\").click()";
// The scope and the full class name matter, because the banner has a similarly named button,
// orejime-Banner-saveButton, which is labelled Accept in the sample pages. Clicking that one would
// consent, whereas this one stores the purposes just disabled. The class .orejime-Modal does not
// match the surrounding orejime-ModalOverlay, since class names are compared whole.
const std::string kOrejimeSave =
    "jseval -q document.querySelector(\".orejime-Modal .orejime-Modal-saveButton\").click()";

}  // namespace

// The long tail
const std::string kKetchConfirm =
    "jseval -q (function() {var b = document.querySelector(\"#lanyard_root "
    "button[aria-label=Confirm], #lanyard_root button[aria-label='Save Settings']\"); b && "
    "b.getClientRects().length && b.click()})()";

// A row gives a recogniser's name and a page, then a description and the expected commands, and
// for Fandom an address as well. A row that stops after the page expects no answer. The OneTrust
// group shows the kinds of near miss: another id, the id used as a class, the id in a comment or
// in script text, a hidden ancestor and an empty page. Hidden buttons steer the choice too: a
// hidden Cookiebot decline leads to the selection route. A new way of answering needs a row that
// reaches it and near misses that must not.
const std::vector<Row>& rows() {
  // Commands that read a page object, such as window.Didomi or window.klaro, carry -w main; those
  // that touch just the document do not. A "(pause 500 ms)" entry is part of the expected order:
  // for OneTrust it gives the preference centre time to appear before its toggles are looked up.
  // The Microsoft, Admiral and Sirdata scripts collapse blanks, trim and lower-case a label, so "
  // Reject\n All " becomes "reject all", and click when exactly one button matches. With two
  // matches they click neither, as the right one cannot be told.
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
       "reject in the shadow root, else through the page's API unless answered",
       {"jseval -q -w main (function() {var h = document.querySelector(\"#cmpwrapper\"), r = h && "
        "h.shadowRoot, b = r && r.querySelector(\".cmpboxbtnno\"); if (b && "
        "b.getClientRects().length) return b.click(); var s = window.__cmp && "
        "__cmp(\"consentStatus\"); if (window.__cmp && !(s && s.userChoiceExists)) "
        "__cmp(\"setConsent\", 0)})()"}},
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

      // tarteaucitron: the panel's deny refuses every service, the banner's leaves some.
      {"Tarteaucitron",
       "<div id=tarteaucitronRoot><div id=tarteaucitronAlertBig style='display: block'><button "
       "id=tarteaucitronPersonalize2>OK</button><button id=tarteaucitronAllDenied2>Deny</button>"
       "<button id=tarteaucitronCloseAlert>Personalize</button></div><div id=tarteaucitron "
       "role=dialog style='display: none'><button id=tarteaucitronAllDenied>Deny all</button>"
       "<button id=tarteaucitronClosePanel>Close</button></div></div>",
       "deny every service in the panel",
       {"jseval -q document.querySelector(\"#tarteaucitronAlertBig #tarteaucitronCloseAlert, "
        "#tarteaucitronAlertBig #tarteaucitronPersonalize\").click()",
        "(pause 500 ms)",
        "jseval -q document.querySelector(\"#tarteaucitron #tarteaucitronAllDenied\").click()",
        "jseval -q document.querySelector(\"#tarteaucitron #tarteaucitronClosePanel\").click()"}},
      {"Tarteaucitron",
       "<div id=tarteaucitronRoot><div id=tarteaucitronAlertBig><button "
       "id=tarteaucitronAllDenied2>Deny</button></div></div>",
       "deny on the banner",
       {"jseval -q document.querySelector(\"#tarteaucitronAlertBig "
        "#tarteaucitronAllDenied2\").click()"}},
      {"Tarteaucitron",
       "<div id=tarteaucitronRoot><div id=tarteaucitronAlertBig><button "
       "id=tarteaucitronPersonalize2>OK</button></div></div>",
       "deny through the page's tarteaucitron",
       {"jseval -q -w main window.tarteaucitron && tarteaucitron.userInterface && "
        "(tarteaucitron.userInterface.respondAll(false), "
        "tarteaucitron.userInterface.closeAlert())"}},
      // Answered: the banner is hidden inline, the small alert shows instead.
      {"Tarteaucitron",
       "<div id=tarteaucitronRoot><div id=tarteaucitronAlertBig style='display: none'><button "
       "id=tarteaucitronAllDenied2>Deny</button></div><div id=tarteaucitronIcon></div></div>"},
      {"Tarteaucitron", "<div id=tarteaucitronAlertBig><button id=tarteaucitronAllDenied2>"},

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

      // Ketch: buttons known by their aria-labels under #lanyard_root.
      {"Ketch",
       "<div id=lanyard_root><div role=dialog><button aria-label='Accept All'>Accept</button>"
       "<button aria-label='Reject All'>Reject</button></div></div>",
       "reject, and confirm where the preferences stay open",
       {"jseval -q document.querySelector(\"#lanyard_root button[aria-label^=Reject i], "
        "#ketch-banner button[aria-label^=Reject i]\").click()",
        "(pause 500 ms)", kKetchConfirm}},
      {"Ketch",
       "<div id=lanyard_root><div role=dialog aria-describedby=preference-description><input "
       "type=checkbox role=switch aria-checked=true><button aria-label=Confirm>Save</button>"
       "</div></div>",
       "switch every purpose off in the preferences and confirm",
       {"jseval -q Array.prototype.forEach.call(document.querySelectorAll('#lanyard_root "
        "input[type=checkbox][role=switch][aria-checked=true]'), function(b) {b.disabled || "
        "b.click()})",
        kKetchConfirm}},
      {"Ketch", "<div id=lanyard_root></div><div role=dialog><button aria-label=Reject>No"},
      {"Ketch", "<div id=lanyard_root><div role=dialog><button aria-label=Accept>OK"},

      // Tealium: the page object refuses; the prompts are removed after it.
      {"Tealium",
       "<div id=__tealiumGDPRecModal><button>OK</button></div>",
       "refuse through the page's utag.gdpr and remove the prompts",
       {"jseval -q -w main if (window.utag && utag.gdpr && utag.gdpr.setConsentValue) "
        "{utag.gdpr.setConsentValue(false); utag.gdpr.dns && utag.gdpr.dns.setDnsState && "
        "utag.gdpr.dns.setDnsState(false); ['__tealiumGDPRecModal', '__tealiumGDPRcpPrefs', "
        "'__tealiumImplicitmodal', '__tealiumDNS_banner'].forEach(function(i) {var e = "
        "document.getElementById(i); e && e.remove()})}"}},
      {"Tealium",
       "<div id=__tealiumDNS_banner></div>",
       "refuse through the page's utag.gdpr and remove the prompts",
       {"jseval -q -w main if (window.utag && utag.gdpr && utag.gdpr.setConsentValue) "
        "{utag.gdpr.setConsentValue(false); utag.gdpr.dns && utag.gdpr.dns.setDnsState && "
        "utag.gdpr.dns.setDnsState(false); ['__tealiumGDPRecModal', '__tealiumGDPRcpPrefs', "
        "'__tealiumImplicitmodal', '__tealiumDNS_banner'].forEach(function(i) {var e = "
        "document.getElementById(i); e && e.remove()})}"}},
      {"Tealium", "<div id=__tealiumGDPRecModal style='display: none'></div>"},

      // Microsoft: the button is found by its label.
      {"Microsoft",
       "<div id=wcpConsentBannerCtrl role=alert><div><button>Accept</button><button>Reject"
       "</button><button>Manage cookies</button></div></div>",
       "reject, the button found by its label",
       {"jseval -q (function() {var labels = ['reject', 'reject all', 'decline', 'ablehnen', 'alle "
        "ablehnen', 'refuser', 'tout refuser', 'rechazar', 'rechazar todo', 'rifiuta', 'rifiuta "
        "tutto', 'weigeren', 'alles weigeren', 'rejeitar', 'rejeitar tudo', 'odrzuć', 'odrzuć "
        "wszystkie', 'avvisa', 'avvisa alla', 'afvis', 'afvis alle', 'avslå', 'avslå alle', "
        "'hylkää', 'hylkää kaikki', 'odmítnout', 'odmítnout vše', 'elutasítás', 'respinge', "
        "'respingeți tot'], found = "
        "Array.prototype.filter.call(document.querySelectorAll('#wcpConsentBannerCtrl button'), "
        "function(b) {return labels.indexOf(b.textContent.replace(/\\s+/g, ' "
        "').trim().toLowerCase()) >= 0}); if (found.length === 1) found[0].click()})()"}},
      {"Microsoft", "<div class=wcpConsentBannerCtrl role=alert>"},

      // Shopify: the decline button, where the shop kept it.
      {"Shopify",
       "<div id=shopify-pc__banner><button id=shopify-pc__banner__btn-accept>Accept</button>"
       "<button id=shopify-pc__banner__btn-decline>Decline</button></div>",
       "decline on the banner",
       {"jseval -q document.querySelector(\"#shopify-pc__banner__btn-decline\").click()"}},
      {"Shopify",
       "<div id=shopify-pc__banner><button id=shopify-pc__banner__btn-accept>Accept</button>"},
      {"Shopify", "<button id=shopify-pc__banner__btn-decline>Decline</button>"},

      // Ensighten: shown while its inline style says display: block.
      {"Ensighten",
       "<div id=ensNotifyBanner style='display: block'><button id=ensRejectAll>Reject</button>"
       "</div>",
       "reject on the banner",
       {"jseval -q document.querySelector(\"#ensNotifyBanner #ensRejectAll, #ensNotifyBanner "
        "#rejectAll, #ensNotifyBanner #ensRejectBanner, #ensNotifyBanner .rejectAll, "
        "#ensNotifyBanner #bannerRejectButton, #ensNotifyBanner #ensRejectAds\").click()"}},
      {"Ensighten",
       "<div id=ensNotifyBanner style='display:block'><button id=ensOpenModal>Settings</button>"
       "</div><div id=ensModalWrapper style='display: none'><input type=checkbox "
       "class=ensCheckbox checked><button id=ensSave>Save</button></div>",
       "switch every category off in the modal and save",
       {"jseval -q document.querySelector(\"#ensNotifyBanner #ensOpenModal, #ensNotifyBanner "
        "#modalOpenButton, #ensNotifyBanner #bannerOpenModal\").click()",
        "(pause 500 ms)",
        "jseval -q Array.prototype.forEach.call(document.querySelectorAll('#ensModalWrapper "
        ".ensCheckbox'), function(b) {b.checked && !b.disabled && b.click()})",
        "jseval -q document.querySelector(\"#ensModalWrapper #ensSave, #ensModalWrapper "
        "#modalSaveButton, #bannerSave\").click()"}},
      {"Ensighten", "<div id=ensNotifyBanner><button id=ensRejectAll>Reject</button></div>"},

      // Fides: reject all on the banner, else in the preferences.
      {"Fides",
       "<div id=fides-overlay-wrapper><div id=fides-banner><button "
       "class='fides-banner-button fides-reject-all-button'>Reject all</button></div></div>",
       "reject all on the banner",
       {"jseval -q document.querySelector(\"#fides-banner .fides-reject-all-button\").click()"}},
      {"Fides",
       "<div id=fides-overlay-wrapper><div id=fides-banner><button "
       "class='fides-banner-button fides-manage-preferences-button'>Manage</button></div></div>",
       "reject all in the preferences",
       {"jseval -q document.querySelector(\"#fides-banner "
        ".fides-manage-preferences-button\").click()",
        "(pause 500 ms)",
        "jseval -q document.querySelector(\".fides-reject-all-button\").click()"}},
      {"Fides", "<div id=fides-banner><button class=fides-reject-all-button>Reject</button></div>"},

      // Snigel: customise, then save with the purposes off.
      {"Snigel",
       "<div class=snigel-cmp-framework><button id=accept-choices>Accept</button><button "
       "id=sn-b-custom>Customise</button></div>",
       "customise, every purpose off, and save",
       {"jseval -q document.querySelector(\"#sn-b-custom\").click()", "(pause 500 ms)",
        "jseval -q Array.prototype.forEach.call(document.querySelectorAll('.snigel-cmp-framework "
        "input[type=checkbox], #snigel-cmp-framework input[type=checkbox]'), function(b) "
        "{b.checked && !b.disabled && b.click()})",
        "jseval -q document.querySelector(\"#sn-b-save\").click()"}},
      {"Snigel", "<div class=snigel-cmp-framework><button id=accept-choices>Accept</button>"},

      // Google's notification bar: reject where it has one, else removed.
      {"GoogleCookieBar",
       "<div class=glue-cookie-notification-bar><button "
       "class=glue-cookie-notification-bar__reject>No thanks</button><button "
       "class=glue-cookie-notification-bar__accept>OK</button></div>",
       "reject on the bar",
       {"jseval -q document.querySelector(\".glue-cookie-notification-bar "
        ".glue-cookie-notification-bar__reject\").click()"}},
      {"GoogleCookieBar",
       "<div class=glue-cookie-notification-bar><button "
       "class=glue-cookie-notification-bar__accept>OK</button></div>",
       "remove a bar without a refusal",
       {"jseval -q document.querySelector(\".glue-cookie-notification-bar\").remove()"}},
      {"GoogleCookieBar", "<div class='glue-cookie-notification-bar' hidden></div>"},

      // Real Cookie Banner: the id-less link found by its label.
      {"RealCookieBanner",
       "<div consent-skip-blocker=1 id=a1b2 data-bg='#fff'><dialog open><div><div><div><div><div>"
       "<a role=button id=accept>Alle akzeptieren</a><a role=button>Weiter ohne Einwilligung</a>"
       "</div></div></div></div></div></dialog></div>",
       "refuse, the link found by its label",
       {"jseval -q (function() {var refusal = /^((continue|proceed) without "
        "(consent|accepting)|(weiter|fortfahren) ohne (einwilligung|zustimmung)|ohne "
        "(einwilligung|zustimmung) (weiter|fortfahren)|(alle )?ablehnen|(reject|decline)( "
        "all)?)$/i, found = "
        "Array.prototype.filter.call(document.querySelectorAll('div[consent-skip-blocker=\"1\"][id]"
        "[data-bg] dialog a[role=button]:not([id])'), function(a) {return "
        "refusal.test(a.textContent.replace(/\\s+/g, ' ').trim())}); if (found.length === 1) "
        "found[0].click()})()"}},
      {"RealCookieBanner",
       "<div consent-skip-blocker=1 id=a1b2 data-bg='#fff'><dialog><a role=button>Ablehnen</a>"
       "</dialog></div>"},
      {"RealCookieBanner", "<div consent-skip-blocker=1 data-bg='#fff'><dialog open></dialog>"},

      // Pandectes: cookieconsent's class names, taken before that library.
      {"Pandectes",
       "<div id=pandectes-banner class='cc-window cc-banner'><a class='cc-btn cc-deny'>Decline"
       "</a><a class='cc-btn cc-allow'>Allow</a></div>",
       "deny on the banner",
       {"jseval -q document.querySelector(\"#pandectes-banner .cc-deny\").click()"}},
      {"Pandectes",
       "<div id=pandectes-banner class=cc-window><a class='cc-btn cc-settings'>Settings</a><a "
       "class='cc-btn cc-allow'>Allow</a></div>",
       "reject all in the settings and save",
       {"jseval -q document.querySelector(\"#pandectes-banner .cc-settings\").click()",
        "(pause 500 ms)", "jseval -q document.querySelector(\".pd-cp-ui-rejectAll\").click()",
        "(pause 500 ms)", "jseval -q document.querySelector(\".pd-cp-ui-save\").click()"}},
      {"Pandectes", "<div id=pandectes-banner class=cc-window><a class='cc-btn cc-allow'>OK</a>"},

      // LinkedIn: the alert's deny, after a pause.
      {"LinkedIn",
       "<div class=artdeco-global-alert type=COOKIE_CONSENT><button "
       "action-type=ACCEPT>Accept</button><button action-type=DENY>Reject</button></div>",
       "reject on the alert",
       {"(pause 500 ms)",
        "jseval -q document.querySelector(\".artdeco-global-alert[type=COOKIE_CONSENT] "
        "button[action-type=DENY]\").click()"}},
      {"LinkedIn",
       "<div class=artdeco-global-alert type=NOTICE><button action-type=DENY>Reject</button>"},

      // Consentmo: the custom element; its banner in the light DOM or its shadow root.
      {"Consentmo",
       "<csm-cookie-consent></csm-cookie-consent>",
       "deny on the banner",
       {"jseval -q document.querySelector(\"csm-cookie-consent .csm-wrapper .cc-deny\").click()",
        "jseval -q "
        "document.querySelector(\"csm-cookie-consent\").shadowRoot.querySelector(\".csm-wrapper "
        ".cc-deny\").click()"}},
      {"Consentmo", "<div class=csm-wrapper><a class=cc-deny>Decline</a></div>"},

      // GOV.UK: reject, then hide the confirmation the service shows.
      {"GovUk",
       "<div class=govuk-cookie-banner role=region aria-label='Cookie banner'><div "
       "class=govuk-cookie-banner__message><button class=govuk-button name=cookies "
       "value=accept>Accept analytics cookies</button><button class=govuk-button name=cookies "
       "value=reject>Reject analytics cookies</button></div><div "
       "class=govuk-cookie-banner__message role=alert hidden><button "
       "class=govuk-button>Hide cookie message</button></div></div>",
       "reject, then hide the confirmation",
       {"jseval -q document.querySelector(\".govuk-cookie-banner "
        "button[name=cookies][value=reject]\").click()",
        "(pause 500 ms)",
        "jseval -q Array.prototype.forEach.call(document.querySelectorAll('.govuk-cookie-banner "
        ".govuk-cookie-banner__message[role=alert]'), function(m) {var b = !m.hidden && "
        "m.querySelector('button.govuk-button'); b && b.click()})"}},
      {"GovUk",
       "<div class=govuk-cookie-banner hidden><div class=govuk-cookie-banner__message><button "
       "name=cookies value=reject>Reject</button></div></div>"},
      {"GovUk",
       "<div class=govuk-cookie-banner><div class=govuk-cookie-banner__message hidden><button "
       "name=cookies value=reject>Reject</button></div></div>"},

      // CookieHub: deny all in the settings.
      {"CookieHub",
       "<div class=ch2-container><div class=ch2-dialog><button "
       "class=ch2-open-settings-btn>Settings</button><button class=ch2-allow-all-btn>Allow"
       "</button></div></div>",
       "deny all in the settings",
       {"jseval -q document.querySelector(\".ch2-dialog .ch2-open-settings-btn, .ch2-dialog "
        ".ch2-open-personal-data-btn\").click()",
        "(pause 500 ms)",
        "jseval -q document.querySelector(\".ch2-settings .ch2-deny-all-btn\").click()",
        "(pause 500 ms)",
        "jseval -q (function() {var s = document.querySelector('.ch2-settings'), b = s && "
        "s.querySelector('.ch2-save-settings-btn'); if (!b || !s.getClientRects().length) return; "
        "Array.prototype.forEach.call(s.querySelectorAll('input[type=checkbox]'), function(c) "
        "{c.checked && !c.disabled && c.click()}); b.click()})()"}},
      {"CookieHub", "<div class=ch2-container><div class=ch2-dialog hidden></div></div>"},

      // Moove: reject on the bar, else only the necessary cookies in the settings.
      {"Moove",
       "<div id=moove_gdpr_cookie_info_bar><button class=moove-gdpr-infobar-allow-all>Accept"
       "</button><button class=moove-gdpr-infobar-reject-btn>Reject</button></div>",
       "reject on the bar",
       {"jseval -q document.querySelector(\"#moove_gdpr_cookie_info_bar "
        ".moove-gdpr-infobar-reject-btn\").click()"}},
      {"Moove",
       "<div id=moove_gdpr_cookie_info_bar><button class=change-settings-button>Settings"
       "</button></div>",
       "keep only the necessary cookies in the settings and save",
       {"jseval -q document.querySelector(\"#moove_gdpr_cookie_info_bar "
        ".change-settings-button\").click()",
        "(pause 500 ms)",
        "jseval -q "
        "Array.prototype.forEach.call(document.querySelectorAll('#moove_gdpr_cookie_modal "
        "input[type=checkbox]'), function(b) {b.checked && !b.disabled && b.id !== "
        "'moove_gdpr_strict_cookies' && b.name !== 'moove_gdpr_strict_cookies' && b.click()})",
        "jseval -q document.querySelector(\"#moove_gdpr_cookie_modal "
        ".moove-gdpr-modal-save-settings\").click()"}},
      {"Moove",
       "<div id=moove_gdpr_cookie_info_bar class=moove-gdpr-info-bar-hidden><button "
       "class=moove-gdpr-infobar-reject-btn>Reject</button></div>"},

      // Evidon: decline on the banner, else in the preferences.
      {"Evidon",
       "<div id=_evidon_banner><button id=_evidon-accept-button>Accept</button><button "
       "id=_evidon-decline-button>Decline</button></div>",
       "decline on the banner",
       {"jseval -q document.querySelector(\"#_evidon_banner #_evidon-decline-button\").click()"}},
      {"Evidon",
       "<div id=_evidon_banner><button id=_evidon-option-button>Options</button></div>",
       "decline in the preferences",
       {"jseval -q document.querySelector(\"#_evidon_banner #_evidon-option-button\").click()",
        "(pause 500 ms)",
        "jseval -q document.querySelector(\"#evidon-prefdiag-decline, "
        ".evidon-prefdiag-declinebtn\").click()"}},
      {"Evidon", "<div id=_evidon_banner style='display:none'><button id=_evidon-decline-button>"},

      // Amazon: the reject link, after a pause.
      {"Amazon",
       "<div id=sp-cc><a id=sp-cc-accept>Accept</a><a id=sp-cc-rejectall-link>Decline</a></div>",
       "decline on the banner",
       {"(pause 500 ms)",
        "jseval -q document.querySelector(\"#sp-cc #sp-cc-rejectall-link\").click()"}},
      {"Amazon", "<div id=sp-cc-wrapper><a id=sp-cc-rejectall-link>Decline</a></div>"},

      // DataGrail: its banner inside its app's element only.
      {"DataGrail",
       "<div class=dg-app><div class=dg-consent-banner></div></div>",
       "reject all on the banner",
       {"jseval -q (function() {var h = document.querySelector('.dg-consent-banner'), roots = [h, "
        "h && h.shadowRoot]; for (var i = 0; i < 2; ++i) {var r = roots[i], b = r && "
        "(r.querySelector('button.dg-button.reject_all') || "
        "r.querySelector('button.dg-button.accept_some')); if (b) return b.click()}})()"}},
      {"DataGrail",
       "<div class='dg-app dg-consent-banner'></div>",
       "reject all on the banner",
       {"jseval -q (function() {var h = document.querySelector('.dg-consent-banner'), roots = [h, "
        "h && h.shadowRoot]; for (var i = 0; i < 2; ++i) {var r = roots[i], b = r && "
        "(r.querySelector('button.dg-button.reject_all') || "
        "r.querySelector('button.dg-button.accept_some')); if (b) return b.click()}})()"}},
      {"DataGrail", "<div class=dg-consent-banner><button>Reject all</button></div>"},

      // Admiral: the pill found by its label.
      {"Admiral",
       "<div><div class='sc-1 Card'><div class='sc-2 Frame'><div class='sc-3 Pills'><button "
       "class='sc-4 Pills__StyledPill'>Accept all</button><button class='sc-5 "
       "Pills__StyledPill'>Reject all</button></div></div></div></div>",
       "reject all, the pill found by its label",
       {"jseval -q (function() {var labels = ['reject all', 'alle ablehnen', 'alles ablehnen', "
        "'tout rejeter', 'tout refuser', 'rifiuta tutto', 'rechazar todo', 'rejeitar tudo', 'alles "
        "afwijzen', 'alles weigeren', 'odrzuć wszystko', 'odrzuć wszystkie', 'avvisa alla', 'afvis "
        "alle', 'avvis alle', 'hylkää kaikki', 'odmítnout vše', 'elutasít mindent', 'respinge "
        "tot', 'απόρριψη όλων', 'tümünü reddet'], found = "
        "Array.prototype.filter.call(document.querySelectorAll('button[class*=Pills__StyledPill]'),"
        " function(b) {return labels.indexOf(b.textContent.replace(/\\s+/g, ' "
        "').trim().toLowerCase()) >= 0}); if (found.length === 1) found[0].click()})()"}},
      {"Admiral", "<div class=Pills><button class=Pills__StyledPill>Reject all</button></div>"},

      // BigCommerce: the second button, checked by its label.
      {"BigCommerce",
       "<div id=consent-manager><p>We use cookies.</p><button>Decline</button><button>Accept"
       "</button></div>",
       "decline, the button checked by its label",
       {"jseval -q (function() {var b = document.querySelector('#consent-manager "
        "button:nth-child(2)'), label = b && b.textContent.replace(/\\s+/g, ' "
        "').trim().toLowerCase(); if (['decline', 'decline all', 'reject', 'reject all', 'no "
        "thanks', 'i decline', 'ablehnen', 'refuser', 'rechazar'].indexOf(label) >= 0) "
        "b.click()})()"}},
      {"BigCommerce", "<div id=consent-manager></div>"},

      // eBay: a banner of that id is taken only with eBay's decline.
      {"Ebay",
       "<div id=gdpr-banner><button id=gdpr-banner-accept>Accept</button><button "
       "id=gdpr-banner-decline>Decline</button></div>",
       "decline on the banner",
       {"jseval -q document.querySelector(\"#gdpr-banner #gdpr-banner-decline\").click()"}},
      {"Ebay", "<div id=gdpr-banner><button class=reject>Decline</button></div>"},

      {"HubSpot",
       "<div id=hs-eu-cookie-confirmation><a id=hs-eu-confirmation-button>Accept</a><a "
       "id=hs-eu-decline-button>Decline</a></div>",
       "decline on the banner",
       {"jseval -q document.querySelector(\"#hs-eu-cookie-confirmation "
        "#hs-eu-decline-button\").click()"}},
      {"HubSpot", "<div id=hs-eu-cookie-confirmation><a id=hs-eu-confirmation-button>Accept</a>"},

      // Google's consent pages: the form that posts set_eom=true refuses.
      {"GoogleConsent",
       "<form action='https://consent.google.com/save'><input type=hidden name=set_eom "
       "value=true><button>Reject all</button></form><form "
       "action='https://consent.google.com/save'><input type=hidden name=set_eom value=false>"
       "<button>Accept all</button></form>",
       "reject all, the form that refuses",
       {"jseval -q (function() {var found = "
        "Array.prototype.filter.call(document.querySelectorAll('form[action$=\"/save\"]'), "
        "function(f) {return "
        "/^https:\\/\\/consent\\.(google|youtube)\\./.test(f.getAttribute('action')) && "
        "f.querySelector('input[name=set_eom][value=true]')}); var b = found.length === 1 && "
        "found[0].querySelector('button'); b && b.click()})()"}},
      {"GoogleConsent",
       "<form action='https://shop.example/consent/save'><button>Save</button></form>"},

      {"TermsFeed",
       "<div class='termsfeed-com---nb termsfeed-com---nb-simple'><button "
       "class=cc-nb-okagree>I agree</button><button class=cc-nb-reject>I decline</button>"
       "<button class=cc-nb-changep>Change my preferences</button></div>",
       "reject on the banner",
       {"jseval -q document.querySelector(\".termsfeed-com---nb .cc-nb-reject\").click()"}},
      {"TermsFeed",
       "<div class=termsfeed-com---nb><button class=cc-nb-okagree>I agree</button><button "
       "class=cc-nb-changep>Change my preferences</button></div>",
       "switch every category off in the preferences and save",
       {"jseval -q document.querySelector(\".termsfeed-com---nb .cc-nb-changep\").click()",
        "(pause 500 ms)",
        "jseval -q "
        "Array.prototype.forEach.call(document.querySelectorAll('input[cookie_consent_toggler="
        "\"true\"]'), function(b) {b.checked && !b.disabled && b.click()})",
        "jseval -q document.querySelector(\".cc-cp-foot-save\").click()"}},
      {"TermsFeed", "<div class=termsfeed-com---nb><button class=cc-nb-okagree>OK</button>"},

      // Sirdata: the button found by its label.
      {"Sirdata",
       "<div id=sd-cmp><div class=sd-cmp-1a2b3><button class=sd-cmp-3cRQ2>Accept</button><button "
       "class=sd-cmp-9xYz1>Do not accept</button></div></div>",
       "refuse, the button found by its label",
       {"jseval -q (function() {var labels = ['do not accept', 'nicht akzeptieren', 'continuer "
        "sans accepter', 'non accettare', 'no aceptar', 'niet accepteren', 'não aceitar', 'nie "
        "akceptuj', 'reject all', 'alle ablehnen', 'tout refuser', 'rifiuta tutto', 'rechazar "
        "todo'], found = Array.prototype.filter.call(document.querySelectorAll('#sd-cmp button'), "
        "function(b) {return labels.indexOf(b.textContent.replace(/\\s+/g, ' "
        "').trim().toLowerCase()) >= 0}); if (found.length !== 1) return; found[0].click(); var "
        "root = document.documentElement; "
        "Array.prototype.slice.call(root.classList).forEach(function(c) {c.indexOf('sd-cmp-') === "
        "0 && root.classList.remove(c)})})()"}},
      {"Sirdata", "<div id=sd-cmp style='display: none'></div>"},

      {"CookieInformation",
       "<div id=coiOverlay><div id=coiConsentBanner><button id=declineButton>Decline</button>"
       "</div></div>",
       "decline on the banner",
       {"jseval -q document.querySelector(\"#coiConsentBanner #declineButton, #coiOverlay "
        "#declineButton, #cookie-information-template-wrapper #declineButton\").click()"}},
      {"CookieInformation",
       "<div id=cookie-information-template-wrapper></div>",
       "decline through the page's CookieInformation",
       {"jseval -q -w main window.CookieInformation && CookieInformation.declineAllCategories && "
        "CookieInformation.declineAllCategories()"}},
      {"CookieInformation", "<div id=coiConsentBanner hidden><button id=declineButton>No"},

      {"Axeptio",
       "<div class=axeptio_mount><div class=needsclick></div></div>",
       "refuse with the widget's dismiss",
       {"(pause 500 ms)",
        "jseval -q document.querySelector(\"button#axeptio_btn_dismiss, "
        "button.ax-discardButton\").click()",
        "jseval -q document.querySelector(\".axeptio_mount "
        ".needsclick\").shadowRoot.querySelector(\"button#axeptio_btn_dismiss, "
        "button.ax-discardButton\").click()"}},
      {"Axeptio", "<div class=axeptio_widget><button id=axeptio_btn_dismiss>No</button></div>"},

      // PrimeBox: a bar of that id is taken only with the bar's accept.
      {"PrimeBox",
       "<div id=cookie-bar><p>Cookies.<a class=cb-enable>Accept</a><a class=cb-disable>Decline"
       "</a><a class=cb-policy>Policy</a></p></div>",
       "decline on the bar",
       {"jseval -q document.querySelector(\"#cookie-bar .cb-disable\").click()",
        "jseval -q document.querySelector(\"#cookie-bar\").remove()"}},
      {"PrimeBox", "<div id=cookie-bar><a class=cb-enable>Accept</a></div>"},
      {"PrimeBox", "<div id=cookie-bar><a class=cb-disable>Decline</a></div>"},

      {"TermsFeed3",
       "<div class=cc_overlay_lock><div class='cc_dialog cc_css_reboot simple'><button "
       "class=cc_b_ok>OK</button><button class=cc_b_cp>Preferences</button></div></div>",
       "remove the dialog and its overlay",
       {"jseval -q "
        "Array.prototype.slice.call(document.querySelectorAll(\".cc_dialog.cc_css_reboot\"))."
        "forEach(function(e, idx) {e.remove()})",
        "jseval -q "
        "Array.prototype.slice.call(document.querySelectorAll(\".cc_overlay_lock\")).forEach("
        "function(e, idx) {e.remove()})"}},
      {"TermsFeed3", "<div class=cc_dialog><button class=cc_b_ok>OK</button></div>"},

      // Dialogs that offer nothing to refuse.
      {"Transcend",
       "<div id=transcend-consent-manager></div>",
       "remove the dialog",
       {"jseval -q "
        "Array.prototype.slice.call(document.querySelectorAll(\"#transcend-consent-manager\"))."
        "forEach(function(e, idx) {e.remove()})"}},
      {"Transcend", "<div class=transcend-consent-manager></div>"},
      {"BCookie",
       "<div class='b-cookie is-open'><a href='#'>OK</a></div>",
       "remove the dialog",
       {"jseval -q "
        "Array.prototype.slice.call(document.querySelectorAll(\".b-cookie.is-open\")).forEach("
        "function(e, idx) {e.remove()})"}},
      {"BCookie", "<div class=b-cookie><a href='#'>OK</a></div>"},
      {"WikiGg",
       "<div class=mw-cookiewarning-container><button name=disablecookiewarning>OK</button></div>",
       "remove the dialog",
       {"jseval -q "
        "Array.prototype.slice.call(document.querySelectorAll(\".mw-cookiewarning-container\"))."
        "forEach(function(e, idx) {e.remove()})"}},
      {"WikiGg", "<div class=mw-cookiewarning-container hidden></div>"},
      {"CcBanner",
       "<div class=cc_banner-wrapper><div class=cc_banner><a class=cc_btn_accept_all>Got it</a>"
       "</div></div>",
       "remove the dialog",
       {"jseval -q "
        "Array.prototype.slice.call(document.querySelectorAll(\".cc_banner-wrapper\")).forEach("
        "function(e, idx) {e.remove()})"}},
      {"CcBanner", "<div class=cc_banner><a class=cc_btn_accept_all>Got it</a></div>"},
      {"Hearst",
       "<div role=dialog aria-label='Privacy Disclosure'><button aria-label='Close Privacy "
       "Disclosure'>×</button></div>",
       "close the disclosure",
       {"jseval -q document.querySelector(\"div[role=dialog][aria-label^='Privacy Disclosure'] "
        "button[aria-label^='Close Privacy Disclosure']\").click()"}},
      {"Hearst", "<div role=dialog aria-label='Privacy'><button aria-label='Close'>×</button>"},
  };
  // Hands out a reference to the one static table, so calls after the first cost no copying and
  // pointers into the rows stay valid until static objects are destroyed at exit. The first call
  // copies the string constants into the rows, and C++ makes that initialisation happen once even
  // with several threads. Those constants are themselves built during static initialisation, so
  // the first call has to come after that, for example from a running test and not from the
  // initialiser of a global in another source file.
  return kRows;
}

}  // namespace dc::blockers::testing
