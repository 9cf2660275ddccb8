"""Browser cases for the recognisers of the open-source consent libraries.

Each fixture page renders the markup its library renders (ids, classes, hidden states, scroll
lock) and reports the choice it stored ("consent:..." with the categories left on) and whether
the page scrolls again ("scroll:" and the root's computed overflow).
"""

from run_browser_tests import Case

REFUSED_V3 = ["consent:necessary", "scroll:visible"]
REFUSED_V2 = ["consent:necessary", "scroll:visible"]
REFUSED_KLARO = "consent:analytics=false,ads=false"
REFUSED_OREJIME = "consent:analytics=false,ads=false"


def cases(context):
    return [
        Case("CookieConsentV3: reject on the first layer", "cookieconsent-v3.html",
             ["click:reject"] + REFUSED_V3),
        Case("CookieConsentV3: the close icon keeps only the necessary cookies",
             "cookieconsent-v3.html", ["click:close"] + REFUSED_V3, query="&layer=close"),
        Case("CookieConsentV3: preferences opened, analytics switched off, saved",
             "cookieconsent-v3.html", ["click:show", "click:analytics", "click:save"] + REFUSED_V3,
             query="&layer=manage"),
        Case("CookieConsentV3: preferences already open, analytics switched off, saved",
             "cookieconsent-v3.html", ["click:show", "click:analytics", "click:save"] + REFUSED_V3,
             query="&layer=manage",
             setup=[":jseval -q document.querySelector('.cm__btn[data-role=show]').click()"]),
        Case("CookieConsentV2: the second button keeps only the necessary cookies",
             "cookieconsent-v2.html", ["click:second"] + REFUSED_V2),
        Case("CookieConsentV2: the second button opens the settings, analytics off, saved",
             "cookieconsent-v2.html", ["click:second", "click:analytics", "click:save"] + REFUSED_V2,
             query="&second=settings"),
        Case("CookieConsentV2: settings already open, analytics off, saved",
             "cookieconsent-v2.html", ["click:second", "click:analytics", "click:save"] + REFUSED_V2,
             query="&second=settings",
             setup=[":jseval -q document.querySelector('#c-s-bn').click()"]),
        Case("CookieConsent: opt-in, deny", "cookieconsent.html", ["click:deny", "consent:deny"]),
        Case("CookieConsent: opt-out, deny", "cookieconsent.html", ["click:deny", "consent:deny"],
             query="&type=opt-out"),
        Case("CookieConsent: info, its own dismiss", "cookieconsent.html",
             ["click:dismiss", "consent:dismiss"], query="&type=info"),
        # The notice's and the manager's buttons report their removal as the dialog goes.
        Case("Klaro: decline on the notice", "klaro.html",
             ["click:decline", "api:changeAll(false)", REFUSED_KLARO, "removed:learn-more",
              "removed:decline", "removed:accept"]),
        Case("Klaro: no decline: the consent manager, analytics off, accept selected",
             "klaro.html", ["click:learn-more", "removed:learn-more", "removed:accept",
                            "click:analytics", "click:accept-selected", REFUSED_KLARO,
                            "removed:analytics", "removed:ads", "removed:accept-selected",
                            "removed:accept-all"], query="&notice=learn-more"),
        Case("Klaro: nothing but accept: the page's own manager refuses", "klaro.html",
             ["api:changeAll(false)", REFUSED_KLARO, "removed:accept"], query="&notice=accept-only"),
        # Why the API plan runs in the page's world: in the isolated one, where a rule file's js
        # runs, the name resolves to the element with id="klaro".
        Case("Klaro: in the isolated world window.klaro is the element", "klaro.html",
             ["attr:data-klaro=[object HTMLDivElement] undefined"],
             rules={"127.0.0.1.xml": "<site><js source='document.body.setAttribute(\"data-klaro\", "
                                     "String(window.klaro) + \" \" + typeof window.klaro.getManager)'"
                                     "/></site>"}),
        Case("Orejime: decline on the banner", "orejime.html",
             ["click:decline", REFUSED_OREJIME, "removed:accept", "removed:decline",
              "removed:configure"]),
        Case("Orejime: no decline: the preferences, disable all, save", "orejime.html",
             ["click:configure", "click:disable-all", "click:save", REFUSED_OREJIME,
              "removed:accept", "removed:configure", "removed:disable-all", "removed:save"],
             query="&banner=configure"),
        Case("Orejime: preferences already open: disable all, save", "orejime.html",
             ["click:configure", "click:disable-all", "click:save", REFUSED_OREJIME,
              "removed:accept", "removed:decline", "removed:configure", "removed:disable-all",
              "removed:save"],
             setup=[":jseval -q document.querySelector('.orejime-Banner-learnMoreButton').click()"]),
    ]
