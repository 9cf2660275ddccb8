#include <gtest/gtest.h>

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
const std::string kFandomPath =
    "body > div:nth-child(17) > div > div > div._1r08nyekFdI7_2d8r3AIBf > div.";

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
    if (row.plan == nullptr) {
      EXPECT_FALSE(blocker->matches(row.url, html));
      continue;
    }
    ASSERT_TRUE(blocker->matches(row.url, html));
    std::vector<std::string> lines;
    for (const QuteCommand& command : blocker->block(row.url, html)) {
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

bool is_selector_step(StepKind kind) {
  return kind != StepKind::Pause && kind != StepKind::Script && kind != StepKind::PageScript;
}

// Every entry's selectors parse, names are unique, and every entry and plan has rows above: a
// recogniser can be neither forgotten in the tests nor broken silently.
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
        if (step.kind == StepKind::ShadowClick || step.kind == StepKind::ShadowRemove) {
          parses(step.inner);
        }
        if (step.kind == StepKind::Script || step.kind == StepKind::PageScript) {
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
    std::vector<std::string_view> ids;
    std::vector<std::string_view> classes;
  };
  const Case cases[] = {
      {"#a", true, {"a"}, {}},
      {".b", true, {}, {"b"}},
      {"div.b#a", true, {"a"}, {}},
      {"#x > .y .z", true, {}, {"z"}},
      {"#a, .b.c, #d", true, {"a", "d"}, {"b"}},
      {".fc-x > span > input[type='checkbox']", false, {}, {}},
      {"body > div:nth-child(17) > div.k", true, {}, {"k"}},
      {"[data-x='.y'] .z", true, {}, {"z"}},
      {"button[data-tag=\"a.b\"]", false, {}, {}},
      {"#a\\:b", false, {}, {}},
      {"div", false, {}, {}},
      {"#a, div", false, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> ids, classes;
    bool keyed = selector_keys(c.selector, ids, classes);
    EXPECT_EQ(keyed, c.keyed) << c.selector;
    if (keyed) {
      EXPECT_EQ(ids, c.ids) << c.selector;
      EXPECT_EQ(classes, c.classes) << c.selector;
    }
  }
}

}  // namespace
}  // namespace dc::blockers
