"""Browser cases for the recognisers of the long tail of popular sites.

The fixture pages (pages/next-*.html, with next-fixture.js) behave like each platform's dialog as
far as the recogniser relies on it. dialog-state.js ends each run with one
"state:dialog=… scroll=… next_consent=…" report: whether the dialog still shows, whether the page
scrolls, and the choice its buttons stored, judged in the live page. "on=" is a refusal saved
from settings (no optional category left on).
"""

import os

from run_browser_tests import CANNOT_BLOCK, LIBRARIES, Case

GONE = "state:dialog=gone scroll=free next_consent="
REFUSED = GONE + "refused"
SAVED_OFF = GONE + "on="
# What a page shows when nothing was clicked: the dialog, the lock and no choice.
UNTOUCHED = "state:dialog=shown scroll=locked next_consent=(none)"
REMOVED = ["removed:dialog", GONE + "(none)"]


def tarteaucitron_cases():
    """tarteaucitron.js itself, from npm: its panel's deny refuses every service."""
    if not os.path.isdir(os.path.join(LIBRARIES, "tarteaucitronjs")):
        print("real libraries: skipped: tarteaucitronjs not installed "
              "(tests/browser/install-libraries.sh installs it)", flush=True)
        return []
    dialogs = "#tarteaucitronAlertBig, #tarteaucitron"
    checks = [("banner gone", "shown('%s')" % dialogs, False),
              ("every service refused", "cookie('tarteaucitron')", "!stats=false!tracker=false"),
              ("page scrolls", "scrolls()", "yes")]
    common = dict(fresh_storage=True, ready="shown('#tarteaucitronAlertBig')", blocklist="",
                  page_checks=checks)
    return [
        Case("tarteaucitron: every service denied in the panel", "next-tarteaucitron.html",
             **common),
        Case("tarteaucitron: without the banner's deny, denied in the panel",
             "next-tarteaucitron.html", query="&deny=0", **common),
    ]


def cases(context):
    return tarteaucitron_cases() + [
        Case("Consentmanager: shadow root without a reject button, refused through __cmp",
             "consentmanager-shadow.html", ["api:__cmp(setConsent,0)", "refused:api"],
             query="&v=no-reject"),
        Case("Consentmanager: shadow root answered on an earlier visit, nothing is refused again",
             "consentmanager-shadow.html", [], query="&v=answered"),
        Case("Ketch: reject on the banner", "next-ketch.html", ["click:reject", REFUSED]),
        Case("Ketch: the preferences' reject only flips the switches, confirm saves",
             "next-ketch.html", ["click:flip", "click:confirm", SAVED_OFF],
             query="&layout=preferences"),
        Case("Ketch: preferences without a reject, switches off, confirmed", "next-ketch.html",
             ["click:analytics", "click:advertising", "click:confirm", SAVED_OFF],
             query="&layout=switches"),
        Case("Tealium: refused through the page's utag.gdpr, prompt removed", "next-tealium.html",
             ["api:setConsentValue(false)", "api:setDnsState(false)", "removed:preferences",
              "removed:accept", REFUSED]),
        Case("Tealium: without the page's utag nothing is removed", "next-tealium.html",
             [UNTOUCHED], query="&layout=no-utag"),
        Case("Microsoft: the button labelled Reject is clicked", "next-microsoft.html",
             ["click:reject", REFUSED]),
        Case("Microsoft: the refusal in third place is still found by its label",
             "next-microsoft.html", ["click:reject", REFUSED], query="&layout=swapped"),
        Case("Microsoft: a label in an unknown language, nothing is clicked",
             "next-microsoft.html", [UNTOUCHED], query="&layout=unknown-language"),
        Case("Shopify: decline on the banner", "next-shopify.html", ["click:decline", REFUSED]),
        Case("Ensighten: reject on the banner", "next-ensighten.html", ["click:reject", REFUSED]),
        Case("Ensighten: no reject, categories off in the modal, saved", "next-ensighten.html",
             ["click:open", "click:analytics", "click:advertising", "click:save", SAVED_OFF],
             query="&layout=no-reject"),
        Case("Fides: reject all on the banner", "next-fides.html", ["click:reject", REFUSED]),
        Case("Fides: no reject on the banner, reject all in the preferences", "next-fides.html",
             ["click:manage", "click:modal-reject", REFUSED], query="&layout=no-reject"),
        Case("Snigel: customise, the ticked purpose off, saved", "next-snigel.html",
             ["click:custom", "click:ads", "click:save", SAVED_OFF]),
        Case("Google notification bar: reject", "next-google-cookiebar.html",
             ["click:reject", REFUSED]),
        Case("Google notification bar: a bar without a refusal is removed",
             "next-google-cookiebar.html", ["removed:bar", "removed:accept", GONE + "(none)"],
             query="&layout=notice"),
        Case("Real Cookie Banner: the link labelled as a refusal", "next-real-cookie-banner.html",
             ["click:refuse", REFUSED]),
        Case("Pandectes: deny on the banner", "next-pandectes.html",
             ["click:deny", GONE + "deny"]),
        Case("Pandectes: no deny, reject all in the settings, saved", "next-pandectes.html",
             ["click:settings", "click:reject-all", "click:save", SAVED_OFF],
             query="&layout=no-deny"),
        Case("LinkedIn: reject on the alert after a pause", "next-linkedin.html",
             ["click:deny", REFUSED]),
        Case("Consentmo: deny in the open shadow root", "next-consentmo.html",
             ["refused:deny", REFUSED]),
        Case("Consentmo: deny in the light DOM", "next-consentmo.html", ["refused:deny", REFUSED],
             query="&layout=light"),
        Case("Consentmo: a closed shadow root, nothing happens", "next-consentmo.html",
             [UNTOUCHED], query="&layout=closed"),
        Case("GOV.UK: reject, then the confirmation hidden", "next-govuk.html",
             ["click:reject", "click:hide-rejected",
              "state:dialog=gone scroll=free next_consent=rejected"]),
        Case("CookieHub: deny all in the settings", "next-cookiehub.html",
             ["click:settings", "click:deny-all", SAVED_OFF]),
        Case("CookieHub: no deny all, categories off in the settings, saved",
             "next-cookiehub.html", ["click:settings", "click:analytics", "click:save",
                                     SAVED_OFF], query="&layout=no-deny-all"),
        Case("Moove: reject on the bar", "next-moove.html", ["click:reject", REFUSED]),
        Case("Moove: no reject, only the strictly necessary cookies kept, saved",
             "next-moove.html", ["click:settings", "click:analytics", "click:save",
                                 GONE + "on=strict"], query="&layout=no-reject"),
        Case("Evidon: decline on the banner", "next-evidon.html", ["click:decline", REFUSED]),
        Case("Evidon: no decline, declined in the preferences", "next-evidon.html",
             ["click:options", "click:prefdiag-decline", REFUSED], query="&layout=no-decline"),
        Case("Amazon: decline after a pause", "next-amazon.html", ["click:decline", REFUSED]),
        Case("eBay: decline on the banner", "next-ebay.html", ["click:decline", REFUSED]),
        Case("HubSpot: decline on the banner", "next-hubspot.html", ["click:decline", REFUSED]),
        Case("Google consent page: the form that refuses", "next-google-consent.html",
             ["click:reject", REFUSED]),
        Case("TermsFeed: reject on the banner", "next-termsfeed.html", ["click:reject", REFUSED]),
        Case("TermsFeed: no reject, categories off in the preferences, saved",
             "next-termsfeed.html",
             ["click:preferences", "click:tracking", "click:targeting", "click:save", SAVED_OFF],
             query="&layout=no-reject"),
        Case("Sirdata: the button labelled Do not accept, scroll lock released",
             "next-sirdata.html", ["click:refuse", REFUSED]),
        Case("Cookie Information: decline on the banner", "next-cookie-information.html",
             ["click:decline", REFUSED]),
        Case("Cookie Information: no decline, refused through the page's object",
             "next-cookie-information.html", ["api:declineAllCategories", REFUSED],
             query="&layout=no-decline"),
        Case("Axeptio: dismiss in the open shadow root after a pause", "next-axeptio.html",
             ["refused:dismiss", REFUSED]),
        Case("Axeptio: dismiss in the light DOM after a pause", "next-axeptio.html",
             ["refused:dismiss", REFUSED], query="&layout=light"),
        Case("DataGrail: reject all in the open shadow root", "next-datagrail.html",
             ["refused:reject_all", REFUSED]),
        Case("DataGrail: reject all in the light DOM", "next-datagrail.html",
             ["refused:reject_all", REFUSED], query="&layout=light"),
        Case("DataGrail: a closed shadow root, nothing happens", "next-datagrail.html",
             [UNTOUCHED], query="&layout=closed"),
        Case("Admiral: the pill labelled Reject all", "next-admiral.html",
             ["click:reject", REFUSED]),
        Case("Admiral: the pill labelled Alle ablehnen", "next-admiral.html",
             ["click:reject", REFUSED], query="&layout=de"),
        Case("Admiral: a label in an unknown language, nothing is clicked", "next-admiral.html",
             [UNTOUCHED], query="&layout=unknown-language"),
        Case("BigCommerce: the second button declines and is clicked", "next-bigcommerce.html",
             ["click:decline", REFUSED]),
        Case("BigCommerce: a second button that accepts is not clicked", "next-bigcommerce.html",
             [UNTOUCHED], query="&layout=accept-second"),
        Case("PrimeBox: decline, then the bar removed", "next-primebox.html",
             ["click:decline", "removed:bar", "removed:accept", "removed:decline",
              GONE + "refused"]),
        Case("TermsFeed 3: the dialog and its overlay are removed", "next-termsfeed3.html",
             ["removed:dialog", "removed:overlay", GONE + "(none)"]),
        Case("Transcend: the dialog is removed", "next-transcend.html", REMOVED),
        Case("b-cookie: the notice is removed", "next-b-cookie.html", REMOVED),
        Case("wiki.gg: the cookie warning is removed", "next-wiki-gg.html", REMOVED),
        Case("cc_banner: the old banner is removed", "next-cc-banner.html", REMOVED),
        Case("Hearst: the privacy disclosure is closed", "next-hearst.html",
             ["click:close", GONE + "closed"]),
    ]
