"""Browser cases for the recognisers of the open-source consent libraries.

Each fixture page renders the markup its library renders (ids, classes, hidden states, scroll
lock) and reports the choice it stored ("consent:..." with the categories left on) and whether
the page scrolls again ("scroll:" and the root's computed overflow).
"""

from run_browser_tests import Case

REFUSED_V3 = ["consent:necessary", "scroll:visible"]
REFUSED_V2 = ["consent:necessary", "scroll:visible"]


def cases(context):
    return [
        Case("CookieConsentV3: reject on the first layer", "cookieconsent-v3.html",
             ["click:reject"] + REFUSED_V3),
        Case("CookieConsentV3: the close icon keeps only the necessary cookies",
             "cookieconsent-v3.html", ["click:close"] + REFUSED_V3, query="&layer=close"),
        Case("CookieConsentV3: preferences opened, analytics switched off, saved",
             "cookieconsent-v3.html", ["click:show", "click:analytics", "click:save"] + REFUSED_V3,
             query="&layer=manage"),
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
    ]
