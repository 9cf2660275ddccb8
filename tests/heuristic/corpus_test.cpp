// The heuristic against two corpora: consent dialogs of many shapes and languages, where it
// must click exactly the refusal, and pages that are not consent dialogs but tempt a
// heuristic, where it must do nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands.h"
#include "heuristic/finder.h"
#include "heuristic/normalise.h"
#include "heuristic/unique_selector.h"
#include "html/selector.h"

namespace dc::heuristic {
namespace {

// A page with the banner after a header and before the content, as most sites put it.
std::string page(std::string_view banner, std::string_view lang = "en") {
  // The header is the first child of the body, so the first element of a banner is child 2 and an
  // element right after it is child 3. The expected selectors that start at body count on this: an
  // element added before the banner here would shift all of them by one. The banner is inserted as
  // raw HTML without escaping, so it can hold several siblings, such as a backdrop followed by its
  // modal. The views are turned into std::string because the + used here does not join a string
  // with a view.
  return "<!DOCTYPE html><html lang=\"" + std::string(lang) +
         "\"><head><title>A site</title><style>.modal{position:fixed}</style></head><body>"
         "<header><a href=\"/\">Home</a> <a href=\"/shop\">Shop</a></header>" +
         std::string(banner) + "<main><h1>Welcome</h1><p>Content.</p></main></body></html>";
}

// One page on which a refusal must be found, with the two things the finder's answer is checked
// against: the selector generated for the control and the label as shown. The marker data-t in the
// HTML is a third, separate statement of the same answer, which keeps the table honest when a page
// is edited and its selector is not.
struct Positive {
  // Printed with each failure, as all the cases run inside one test and the name is what tells
  // them apart.
  const char* name;
  // This owns its text because page() builds it at run time, while the other members point at
  // string literals, which live as long as the program.
  std::string html;
  // This is the exact text that unique_selector must give, so another selector for the same
  // element would still fail. The steps count element siblings only, as nth-child does in CSS: in
  // the icon button case the banner's text comes before the button, yet the button is
  // nth-child(1).
  const char* selector;  // what is clicked; the intended control carries data-t
  // This is compared with the label after display_text, not with the folded form used for
  // matching. Case and arrows therefore stay, as in "REJECT ALL ›", and an over-long label ends in
  // an ellipsis. For the icon button it is the aria-label and not the visible ✕, and for an input
  // it is the value.
  const char* label;     // as the message names it
};

// Consent dialogs in the shapes sites use. In each, the intended control has data-t so that
// the test also checks that the expected selector is the right one.
const std::vector<Positive>& positives() {
  // The shape cases also fix how a selector is built. A unique id on the control is enough by
  // itself (#btn-reject). If the id is repeated, the path starts from the nearest ancestor with a
  // usable id (#cookie-banner), and if there is none, from body. The id 1-reject is passed over,
  // as a CSS identifier cannot start with a bare digit. Hidden elements are never the answer but
  // still count as siblings: the answered banner is child 2 of the body, so the live one is child
  // 3. Line breaks inside the raw strings only add white space, which nth-child ignores.
  static const std::vector<Positive> cases =
      {
          // Shapes, in English.
          {"bar with an id, buttons",
           page(R"(<div id="cookie-bar"><p>We use cookies to improve your experience.</p>
          <button>Accept all</button><button data-t>Reject all</button></div>)"),
           "#cookie-bar > button:nth-child(3)", "Reject all"},
          {"modal with a backdrop and generated class names",
           page(
               R"(<div class="_bk9x"></div><div class="q7f_2 zz-91" role="dialog" aria-modal="true">
          <h2>Your choices</h2><p>This site uses <span>cookies</span> and asks for your consent.</p>
          <div class="r3"><button class="a1">Accept</button><button class="a1" data-t>Reject all</button></div></div>)"),
           "body > div:nth-child(3) > div:nth-child(3) > button:nth-child(2)", "Reject all"},
          {"corner box, reject as a link",
           page(
               R"(<aside class="ck-corner" aria-label="Cookie notice"><p>Cookies help us. <a href="/privacy">Privacy policy</a></p>
          <a href="#" class="btn" data-t>Decline</a> <a href="#" class="btn">Allow</a></aside>)"),
           "body > aside:nth-child(2) > a:nth-child(2)", "Decline"},
          {"reject as a div with role=button",
           page(R"(<div id="consent-layer"><p>We and our partners use cookies.</p>
          <div role="button" tabindex="0" data-t>Reject all</div><div role="button" tabindex="0">Accept all</div></div>)"),
           "#consent-layer > div:nth-child(2)", "Reject all"},
          {"label in a nested span, upper case, arrow and a no-break space",
           page(
               R"(<div class="cookie-wrap"><p>We use cookies.</p><button data-t><span class="ico"></span><span>REJECT&nbsp;ALL&nbsp;›</span></button><button>Accept</button></div>)"),
           "body > div:nth-child(2) > button:nth-child(2)", "REJECT ALL ›"},
          {"icon button named by aria-label",
           page(
               R"(<div class="gdpr-box">We store cookies on your device. <button aria-label="Reject all" data-t>✕</button><button>I agree</button></div>)"),
           "body > div:nth-child(2) > button:nth-child(1)", "Reject all"},
          {"input type=button",
           page(
               R"(<form id="cookie-form">We use cookies. <input type="submit" value="Accept"><input type="button" value="Only necessary" data-t></form>)"),
           "#cookie-form > input:nth-child(2)", "Only necessary"},
          {"open <dialog>, text only in its aria-describedby",
           page(
               R"(<dialog open class="x1" aria-describedby="consent-text"><button data-t>Reject all</button><button>Accept all</button></dialog>
          <p id="consent-text" hidden>This website uses cookies for analytics and advertising; see our privacy policy.</p>)"),
           "body > dialog:nth-child(2) > button:nth-child(1)", "Reject all"},
          {"consent without the word cookie",
           page(
               R"(<div role="dialog" class="p-2"><p>We and our 812 partners ask for your consent to process personal data.</p>
          <button>Agree</button><button>Disagree</button><button data-t>Reject all</button></div>)"),
           "body > div:nth-child(2) > button:nth-child(4)", "Reject all"},
          {"bare verb in an element named for consent",
           page(
               R"(<div class="site-cookie-consent"><p>We use cookies.</p><button data-t>Decline</button><button>OK</button></div>)"),
           "body > div:nth-child(2) > button:nth-child(2)", "Decline"},
          {"unique id on the control",
           page(
               R"(<div id="cookie-banner">Cookies? <button id="btn-accept">Accept all</button><button id="btn-reject" data-t>Reject all</button></div>)"),
           "#btn-reject", "Reject all"},
          {"repeated id on the control: a path from the banner's id",
           page(
               R"(<div id="cookie-banner">Cookies? <button id="b">Accept all</button><button id="b" data-t>Reject all</button></div>)"),
           "#cookie-banner > button:nth-child(2)", "Reject all"},
          {"id that is not a plain identifier: a path",
           page(
               R"(<div class="cookie-banner">Cookies? <button id="1-reject" data-t>Reject all</button></div>)"),
           "body > div:nth-child(2) > button:nth-child(1)", "Reject all"},
          {"the smallest element with both: the inner dialog, from the nearest id",
           page(
               R"(<div id="cmp-root" class="cmp"><div role="dialog" class="c1"><p>We use cookies.</p><button data-t>Reject all</button></div>
          <div class="c2"><p>Other cookies.</p><button>Reject all</button></div></div>)"),
           "#cmp-root > div:nth-child(1) > button:nth-child(2)", "Reject all"},
          {"the first layer's refusal, not the hidden settings layer's",
           page(
               R"(<div id="cookie-modal" role="dialog"><div class="layer2" style="display:none"><button>Reject all</button><button>Save</button></div>
          <div class="layer1"><p>We use cookies.</p><button>Settings</button><button data-t>Necessary cookies only</button></div></div>)"),
           "#cookie-modal > div:nth-child(2) > button:nth-child(3)", "Necessary cookies only"},
          {"an answered banner hidden, the live one after it",
           page(
               R"(<div class="cookie-banner" hidden>We use cookies. <button>Reject all</button></div>
          <div class="cookie-banner"><p>We use cookies.</p><button data-t>Reject all</button></div>)"),
           "body > div:nth-child(3) > button:nth-child(2)", "Reject all"},
          {"continue without accepting, at the top",
           page(
               R"(<div class="modal" role="dialog" aria-modal="true"><a href="#" class="close" data-t>Continuer sans accepter →</a>
          <p>Nous utilisons des cookies et vous demandons votre consentement.</p><button>Accepter</button></div>)",
               "fr"),
           "body > div:nth-child(2) > a:nth-child(1)", "Continuer sans accepter →"},
          {"long label shortened in the message",
           page(
               R"(<div class="cookie-notice">We use cookies. <button data-t>Reject all ››››››››››››››››››››››››››››››››››››››››››››››››››››››››››››</button></div>)"),
           "body > div:nth-child(2) > button:nth-child(1)",
           "Reject all ›››››››››››››››››››››››››››››››››››››››››››››››››…"},
          {"a style sheet of its own before the text",
           page("<div class=\"cookie-banner\"><style>" + std::string(6000, ' ') +
                ".x{color:red}</style><p>We use cookies.</p><button "
                "data-t>Decline</button></div>"),
           "body > div:nth-child(2) > button:nth-child(3)", "Decline"},
          // The main phrase of each language, in a banner of its own wording.
          {"German",
           page(
               R"(<div class="modal" role="dialog"><p>Wir verwenden Cookies und ähnliche Technologien. <a href="/privacy">Datenschutzerklärung</a></p><button>Alle akzeptieren</button><button data-t>Alle ablehnen</button></div>)",
               "de"),
           "body > div:nth-child(2) > button:nth-child(3)", "Alle ablehnen"},
          {"German, only necessary",
           page(
               R"(<div id="dsgvo-hinweis">Diese Website nutzt Cookies. <button data-t>Nur notwendige Cookies</button><button>Alle Cookies akzeptieren</button></div>)",
               "de"),
           "#dsgvo-hinweis > button:nth-child(1)", "Nur notwendige Cookies"},
          {"French",
           page(
               R"(<div role="dialog"><p>Ce site utilise des cookies. <a href="/privacy">Politique de confidentialité</a></p><button>Tout accepter</button><button data-t>Tout refuser</button></div>)",
               "fr"),
           "body > div:nth-child(2) > button:nth-child(3)", "Tout refuser"},
          {"Spanish",
           page(
               R"(<div role="dialog"><p>Utilizamos cookies propias y de terceros. <a href="/privacy">Política de privacidad</a></p><button>Aceptar todas</button><button data-t>Rechazar todas</button></div>)",
               "es"),
           "body > div:nth-child(2) > button:nth-child(3)", "Rechazar todas"},
          {"Italian",
           page(
               R"(<div role="dialog"><p>Questo sito utilizza cookie tecnici e di profilazione. <a href="/privacy">Informativa sulla privacy</a></p><button>Accetta tutti</button><button data-t>Rifiuta tutti</button></div>)",
               "it"),
           "body > div:nth-child(2) > button:nth-child(3)", "Rifiuta tutti"},
          {"Dutch",
           page(
               R"(<div role="dialog"><p>Wij gebruiken cookies. <a href="/privacy">Privacyverklaring</a></p><button>Alles accepteren</button><button data-t>Alles weigeren</button></div>)",
               "nl"),
           "body > div:nth-child(2) > button:nth-child(3)", "Alles weigeren"},
          {"Portuguese",
           page(
               R"(<div role="dialog"><p>Utilizamos cookies para melhorar a sua experiência. <a href="/privacy">Política de privacidade</a></p><button>Aceitar todos</button><button data-t>Rejeitar todos</button></div>)",
               "pt"),
           "body > div:nth-child(2) > button:nth-child(3)", "Rejeitar todos"},
          {"Polish",
           page(
               R"(<div role="dialog"><p>Ta strona używa plików cookie. <a href="/privacy">Polityka prywatności</a></p><button>Akceptuję</button><button data-t>Odrzuć wszystkie</button></div>)",
               "pl"),
           "body > div:nth-child(2) > button:nth-child(3)", "Odrzuć wszystkie"},
          {"Swedish",
           page(
               R"(<div role="dialog"><p>Vi använder kakor för att webbplatsen ska fungera.</p><button>Godkänn alla</button><button data-t>Endast nödvändiga</button></div>)",
               "sv"),
           "body > div:nth-child(2) > button:nth-child(3)", "Endast nödvändiga"},
          {"Danish",
           page(
               R"(<div role="dialog"><p>Vi bruger cookies. <a href="/privacy">Privatlivspolitik</a></p><button>Accepter alle</button><button data-t>Afvis alle</button></div>)",
               "da"),
           "body > div:nth-child(2) > button:nth-child(3)", "Afvis alle"},
          {"Norwegian",
           page(
               R"(<div role="dialog"><p>Vi bruker informasjonskapsler. <a href="/privacy">Personvernerklæring</a></p><button>Godta alle</button><button data-t>Avvis alle</button></div>)",
               "no"),
           "body > div:nth-child(2) > button:nth-child(3)", "Avvis alle"},
          {"Finnish",
           page(
               R"(<div role="dialog"><p>Käytämme evästeitä. <a href="/privacy">Tietosuojaseloste</a></p><button>Hyväksy kaikki</button><button data-t>Hylkää kaikki</button></div>)",
               "fi"),
           "body > div:nth-child(2) > button:nth-child(3)", "Hylkää kaikki"},
          {"Czech",
           page(
               R"(<div role="dialog"><p>Tento web používá soubory cookie. <a href="/privacy">Zásady ochrany soukromí</a></p><button>Přijmout vše</button><button data-t>Odmítnout vše</button></div>)",
               "cs"),
           "body > div:nth-child(2) > button:nth-child(3)", "Odmítnout vše"},
          {"Slovak",
           page(
               R"(<div role="dialog"><p>Táto stránka používa súbory cookie. <a href="/privacy">Ochrana súkromia</a></p><button>Prijať všetko</button><button data-t>Odmietnuť všetko</button></div>)",
               "sk"),
           "body > div:nth-child(2) > button:nth-child(3)", "Odmietnuť všetko"},
          {"Hungarian",
           page(
               R"(<div role="dialog"><p>Weboldalunk sütiket használ. <a href="/privacy">Adatvédelmi tájékoztató</a></p><button>Összes elfogadása</button><button data-t>Összes elutasítása</button></div>)",
               "hu"),
           "body > div:nth-child(2) > button:nth-child(3)", "Összes elutasítása"},
          {"Romanian",
           page(
               R"(<div role="dialog"><p>Acest site folosește cookie-uri. <a href="/privacy">Politica de confidențialitate</a></p><button>Acceptă toate</button><button data-t>Respinge toate</button></div>)",
               "ro"),
           "body > div:nth-child(2) > button:nth-child(3)", "Respinge toate"},
          {"Greek",
           page(
               R"(<div role="dialog"><p>Χρησιμοποιούμε cookies. <a href="/privacy">Πολιτική απορρήτου</a></p><button>Αποδοχή όλων</button><button data-t>Απόρριψη όλων</button></div>)",
               "el"),
           "body > div:nth-child(2) > button:nth-child(3)", "Απόρριψη όλων"},
          {"Croatian",
           page(
               R"(<div role="dialog"><p>Koristimo kolačiće. <a href="/privacy">Pravila privatnosti</a></p><button>Prihvati sve</button><button data-t>Odbij sve</button></div>)",
               "hr"),
           "body > div:nth-child(2) > button:nth-child(3)", "Odbij sve"},
          {"Slovenian",
           page(
               R"(<div role="dialog"><p>Uporabljamo piškotke. <a href="/privacy">Politika zasebnosti</a></p><button>Sprejmi vse</button><button data-t>Zavrni vse</button></div>)",
               "sl"),
           "body > div:nth-child(2) > button:nth-child(3)", "Zavrni vse"},
          {"Bulgarian",
           page(
               R"(<div role="dialog"><p>Използваме бисквитки. <a href="/privacy">Политика за поверителност</a></p><button>Приеми всички</button><button data-t>Отхвърли всички</button></div>)",
               "bg"),
           "body > div:nth-child(2) > button:nth-child(3)", "Отхвърли всички"},
          {"Lithuanian",
           page(
               R"(<div role="dialog"><p>Naudojame slapukus. <a href="/privacy">Privatumo politika</a></p><button>Priimti visus</button><button data-t>Atmesti visus</button></div>)",
               "lt"),
           "body > div:nth-child(2) > button:nth-child(3)", "Atmesti visus"},
          {"Latvian",
           page(
               R"(<div role="dialog"><p>Mēs izmantojam sīkdatnes. <a href="/privacy">Privātuma politika</a></p><button>Pieņemt visas</button><button data-t>Noraidīt visas</button></div>)",
               "lv"),
           "body > div:nth-child(2) > button:nth-child(3)", "Noraidīt visas"},
          {"Estonian",
           page(
               R"(<div role="dialog"><p>Kasutame küpsiseid. <a href="/privacy">Privaatsuspoliitika</a></p><button>Nõustu kõigiga</button><button data-t>Keeldu kõigist</button></div>)",
               "et"),
           "body > div:nth-child(2) > button:nth-child(3)", "Keeldu kõigist"},
          {"Turkish",
           page(
               R"(<div role="dialog"><p>Bu sitede çerezler kullanılmaktadır. <a href="/privacy">Gizlilik politikası</a></p><button>Tümünü kabul et</button><button data-t>Tümünü reddet</button></div>)",
               "tr"),
           "body > div:nth-child(2) > button:nth-child(3)", "Tümünü reddet"},
          {"Japanese",
           page(
               R"(<div role="dialog"><p>当サイトではCookieを使用しています。</p><button>すべて同意する</button><button data-t>すべて拒否</button></div>)",
               "ja"),
           "body > div:nth-child(2) > button:nth-child(3)", "すべて拒否"},
          {"Korean",
           page(
               R"(<div role="dialog"><p>이 웹사이트는 쿠키를 사용합니다. <a href="/privacy">개인정보 처리방침</a></p><button>모두 허용</button><button data-t>모두 거부</button></div>)",
               "ko"),
           "body > div:nth-child(2) > button:nth-child(3)", "모두 거부"},
          {"Chinese",
           page(
               R"(<div role="dialog"><p>本网站使用Cookie来改善您的体验。 <a href="/privacy">隐私政策</a></p><button>全部接受</button><button data-t>全部拒绝</button></div>)",
               "zh"),
           "body > div:nth-child(2) > button:nth-child(3)", "全部拒绝"},
          {"Chinese, traditional, only necessary",
           page(
               R"(<div class="cookie-bar"><p>本網站使用Cookie。</p><button>全部接受</button><button data-t>僅接受必要</button></div>)",
               "zh-Hant"),
           "body > div:nth-child(2) > button:nth-child(3)", "僅接受必要"},
      };
  // The table is built on the first call and lives until the program ends, so the reference stays
  // valid for the caller's loop. Most of the language cases share one layout of text, accept
  // button and refusal, which is why so many selectors end in nth-child(3); what varies is the
  // wording of the text and the labels. The second German case puts the refusal first, so a finder
  // that simply took the last button would fail there.
  return cases;
}

// One page on which the finder must return no refusal. There is no selector or label to compare,
// so a case can pass for a reason other than the one its name gives. When adding one, keep
// everything else in the page as close to a real consent dialog as possible, so that the named
// difference is what decides.
struct Negative {
  // Printed when a refusal is found on the page, to tell which case was wrongly matched.
  const char* name;
  // Each of these is built with page() as well, so both tables put their banner in the same
  // surroundings and differ only in what is passed in.
  std::string html;
};

// Pages that are not consent dialogs, or consent dialogs the heuristic must leave alone.
const std::vector<Negative>& negatives() {
  // This must be defined before the table, whose privacy policy case copies it into its HTML while
  // the table is being built. Calling the lambda on the spot lets a loop fill a constant that is
  // made once.
  static const std::string long_policy = [] {
    std::string text;
    // Each paragraph is a little over 140 characters, so forty of them give a section of more than
    // 5,000 characters, far longer than the text of the consent dialogs in the other table.
    for (int i = 0; i < 40; ++i) {
      // The paragraph has the words cookies, consent and refuse in running text, not in a control.
      // The only controls in that section are the two links after the last paragraph, Refuse and
      // Reject, so the case has both consent words and refusal labels and must still give nothing.
      text +=
          "<p>We use cookies and similar technologies. You can give or withdraw consent to "
          "cookies at any time; your browser lets you refuse cookies.</p>";
    }
    return text;
  }();
  // The cases fail to be consent dialogs in different ways. Some have a refusal label but another
  // subject, such as the meeting and the friend request. Some use the consent words about
  // something else, such as the recipe, the code review and the banner project. Some are real
  // banners that are not showing: hidden by an attribute, an inline style, aria-hidden, a class, a
  // closed dialog or a template. In the rest the parts do not belong together: the refusal is
  // outside the banner or in a hidden layer, the words are only in a script, or the label merely
  // contains a refusal.
  static const std::vector<Negative> cases = {
      {"meeting invitation",
       page(R"(<div role="dialog" aria-modal="true"><h2>Team sync</h2><p>Tuesday 10:00, room 4.</p>
          <button>Accept</button><button>Tentative</button><button>Decline</button></div>)")},
      {"meeting invitation about the consent banner project",
       page(
           R"(<div role="dialog"><h2>Kickoff: cookie consent banner redesign</h2><p>Wednesday 14:00</p>
          <button>Accept</button><button>Decline</button></div>)")},
      {"code review of a cookie banner change",
       page(
           R"(<div role="dialog" class="review"><h2>Review: update the cookie consent text</h2><p>3 files changed</p>
          <button>Approve</button><button>Reject</button><button>Comment</button></div>)")},
      {"newsletter pop-up",
       page(R"(<div class="newsletter-modal" role="dialog" aria-modal="true"><h2>Get 10% off</h2>
          <p>Subscribe to our newsletter. We respect your privacy.</p><button>Subscribe</button><button>No thanks</button></div>)")},
      {"protection plan in a shop",
       page(R"(<div role="dialog"><p>Add a protection plan? Order tracking is included.</p>
          <button>Add protection plan</button><button>Decline protection plan</button><button>Decline</button></div>)")},
      {"friend request",
       page(
           R"(<div role="dialog" aria-label="Friend request"><p>Cookie Monster sent you a friend request.</p>
          <button>Accept</button><button>Decline</button></div>)")},
      {"cookie recipe blog",
       page(
           R"(<section class="cookie-recipe"><h2>Chocolate chip cookies</h2><p>Cream the butter.</p>
          <button>Save recipe</button><button>Print</button></section>
          <div class="cookie-club" role="dialog"><p>Love cookies? Join the cookie club!</p><button>Join</button><button>No thanks</button></div>)")},
      {"privacy policy full of the word cookie",
       page("<section class=\"cookie-policy\"><h2>Cookie policy</h2>" + long_policy +
            "<p><a href=\"#optout\">Refuse</a> · <a href=\"#\">Reject</a></p></section>")},
      {"notification permission prompt",
       page(R"(<div role="alertdialog"><p>news.example wants to show notifications.</p>
          <button>Allow</button><button>Block</button><button>Deny</button></div>)")},
      {"are you sure? cancel",
       page(R"(<div role="dialog"><p>Delete all cookies and site data? Are you sure?</p>
          <button>Cancel</button><button>OK</button></div>)")},
      {"answered banner left hidden",
       page(
           R"(<div id="cookie-banner" hidden><p>We use cookies.</p><button>Reject all</button></div>)")},
      {"answered banner hidden by an inline style",
       page(
           R"(<div class="cookie-banner" style="display: none"><p>We use cookies.</p><button>Reject all</button></div>)")},
      {"answered banner hidden from assistive technology",
       page(
           R"(<div class="cookie-banner" aria-hidden="true"><p>We use cookies.</p><button>Reject all</button></div>)")},
      {"answered banner marked hidden the way its platform marks it",
       page(
           R"(<div class="cky-consent-container cky-hide"><p>We use cookies.</p><button>Reject All</button></div>)")},
      {"closed <dialog>",
       page(
           R"(<dialog class="consent"><p>We use cookies.</p><button>Reject all</button></dialog>)")},
      {"banner in a template",
       page(
           R"(<template><div id="cookie-banner"><p>We use cookies.</p><button>Reject all</button></div></template>)")},
      {"accept and settings only",
       page(
           R"(<div id="cookie-notice"><p>We use cookies.</p><button>Accept all</button><button>Cookie settings</button>
          <div class="second-layer" hidden><button>Reject all</button><button>Save all</button></div></div>)")},
      {"labels that only contain a refusal",
       page(R"(<div class="cookie-banner"><p>We use cookies.</p><button>Don't reject</button>
          <a href="/rejected">Rejected items</a><button>Reject all changes to this document</button><button>Accept all</button></div>)")},
      {"privacy alone, not named for consent",
       page(R"(<div role="dialog"><p>Update the privacy settings of your photo album.</p>
          <button>Reject all</button><button>Accept all</button></div>)")},
      {"track changes on a cookie recipe",
       page(R"(<div role="dialog" aria-modal="true"><h2>Suggested edits to “Grandma's cookies”</h2>
          <p>12 suggestions</p><button>Accept all</button><button>Reject all</button></div>)")},
      {"consent words only in a script",
       page(R"(<div role="dialog"><script>var consent = {privacy: true, cookies: []};</script>
          <p>Team sync on Tuesday</p><button>Accept all</button><button>Reject all</button></div>)")},
      {"a form with refusals and no dialog",
       page(
           R"(<form><p>Loan application: we use your data.</p><button>Decline</button><button>Reject all</button></form>)")},
      {"refusal outside the dialog",
       page(
           R"(<div id="cookie-banner"><p>We use cookies.</p><button>Accept all</button></div><button>Reject all</button>)")},
  };
  // Several of these pages have a near twin among the positive cases, and a change to the finder
  // has to keep both sides apart. The closed dialog stands against the open one, and the accept
  // and settings banner, whose Reject all is in a hidden layer, against the modal whose visible
  // layer has a refusal of its own. A bare Decline counts in an element named for cookie consent
  // but not in the meeting about a consent banner, where those words are only in the heading.
  return cases;
}

// The static finder stays for the check tool's dry run, which must name the control that the
// live runner will look for.
TEST(HeuristicCorpus, FindsTheRefusalOfEveryConsentDialog) {
  // Each case is checked in two stages. The first looks only at the table: exactly one element is
  // marked, and the expected selector parses and selects that element. The second runs the finder
  // and compares its label and the selector generated for its control with the table. The order
  // matters when reading failures: if the first stage complains, the case itself or the selector
  // engine is at fault, and what the finder says about that case proves little.
  for (const Positive& c : positives()) {
    // The marked element, the expected selector, the finder and the generated selector all work on
    // this one parsed document, so the elements they give can be compared with each other.
    html::Document document = html::Document::parse(c.html);
    // The selector here is a fixed literal, so its parse result is used at once. The one from the
    // table is checked first, because a slip in a case could make it invalid.
    std::vector<html::Element> intended =
        html::select_all(document, *html::parse_selector("[data-t]").selector);
    // None marked would leave nothing to compare with, and two would leave the right answer open.
    // Being an ASSERT, this ends the whole test, so the cases after a broken one are not run until
    // it is mended.
    ASSERT_EQ(intended.size(), 1u) << c.name;
    html::SelectorParseResult expected = html::parse_selector(c.selector);
    // The next check dereferences the parsed selector, so the test has to stop here if there is
    // none. The parser's own error is printed beside the case name.
    ASSERT_TRUE(expected.selector) << c.name << ": " << expected.error;
    // Whole lists are compared, so a selector that finds the marked element and another one fails
    // too. In the repeated id case, for example, #b would select both buttons, while the path from
    // the banner selects only the second.
    EXPECT_EQ(html::select_all(document, *expected.selector), intended) << c.name;

    // The finder is given the whole page, with the header links and the main content, and not just
    // the banner, so it has to find the dialog as well as the control in it.
    Finding found = find_refusal(document);
    // The checks below read through found.refusal, so a case without one must not reach them.
    if (!found.refusal) {
      // Unlike the ASSERTs above, this records the failure and goes on to the next case, so one
      // run lists every dialog the finder misses.
      ADD_FAILURE() << "not found: " << c.name;
      continue;
    }
    // The label goes through display_text first, because the table holds the shortened form. The
    // case with the long row of arrows is the one that would fail without it.
    EXPECT_EQ(display_text(found.refusal->label), c.label) << c.name;
    // The control found is not compared with the marked element directly. This check does it by
    // way of the selector: the text generated for the control must equal the one that was shown
    // above to select only the marked element. A finder that chose the accept button would give a
    // different nth-child and fail here. The IdIndex is made from the same document, since whether
    // an id is unique, and so can start a path, depends on the page.
    EXPECT_EQ(unique_selector(document, found.refusal->control, IdIndex(document)),
              std::string(c.selector))
        << c.name;
  }
}

TEST(HeuristicCorpus, FindsNothingOnEveryOtherPage) {
  // A failure here does not end the loop, so one run names every page that is wrongly matched.
  for (const Negative& c : negatives()) {
    // The scripts in these pages are only text in the parsed document and no style is computed by
    // a browser, so a page must show that it is hidden through its markup: an attribute, an inline
    // style, a class or the element it sits in.
    html::Document document = html::Document::parse(c.html);
    // Only the absence of a refusal is checked. Whatever else the finding holds may differ from
    // page to page without failing the test.
    EXPECT_FALSE(find_refusal(document).refusal) << c.name;
  }
}

}  // namespace
}  // namespace dc::heuristic
