"""Browser cases for the recognisers of commercial consent platforms.

The fixture pages (pages/<platform>-*.html, with dialog-fixture.js) behave like each platform's
dialog as far as the recogniser relies on it: the same ids and classes, an open shadow root where
the real dialog draws one, and the platform's page-world functions where a plan calls them.
They report the refusal themselves ("refused:HOW", "api:CALL"), since clicks inside a shadow root
and calls in the page's world are out of record.js's sight, and "unlocked:CLASS" when a scroll
lock is released.
"""

from run_browser_tests import CANNOT_BLOCK, Case


def cases(context):
    return [
        Case("Consentmanager: shadow root, reject clicked inside it",
             "consentmanager-shadow.html", ["refused:reject-button"]),
        Case("Consentmanager: shadow root without __cmp, reject still clicked inside it",
             "consentmanager-shadow.html", ["refused:reject-button"], query="&v=no-api"),
        Case("Consentmanager: classic box, reject on the first layer",
             "consentmanager-classic.html", ["refused:reject-button"]),
        Case("Consentmanager: classic box, purposes off on the first layer and saved",
             "consentmanager-classic.html", ["saved:on=", "refused:saved"], query="&v=purposes"),
        Case("Consentmanager: classic box, custom choices drawn, switched off and saved",
             "consentmanager-classic.html", ["saved:on=", "refused:saved"], query="&v=custom"),
        Case("Consentmanager: newer banner, refused through the page's __npcmp",
             "consentmanager-ncmp.html", ["api:__npcmp(reject)", "refused:api"]),
        Case("Cookiebot: deny on the first layer", "cookiebot.html", ["refused:deny-button"]),
        Case("Cookiebot: checked categories off, selection allowed", "cookiebot.html",
             ["saved:on=", "refused:selection"], query="&v=selection"),
        Case("Cookiebot: unknown template, withdrawn and hidden through the page's Cookiebot",
             "cookiebot.html",
             ["api:Cookiebot.withdraw()", "api:Cookiebot.hide()", "refused:api"], query="&v=api"),
        Case("Usercentrics: deny clicked in the open shadow root, scroll lock released",
             "usercentrics.html", ["refused:deny-button", "unlocked:overflowHidden"]),
        Case("Usercentrics: third version's deny clicked in its shadow root", "usercentrics.html",
             ["refused:deny-button", "unlocked:overflowHidden"], query="&v=v3"),
        Case("Usercentrics: closed shadow root, refused and closed through the page's UC_UI",
             "usercentrics.html",
             ["api:UC_UI.denyAllConsents()", "refused:api", "api:UC_UI.closeCMP()",
              "unlocked:overflowHidden"], query="&v=closed"),
        Case("Didomi: disagree on the banner notice", "didomi.html", ["refused:disagree-button"]),
        Case("Didomi: popup, continue without agreeing, scroll lock released", "didomi.html",
             ["refused:continue-link", "unlocked:didomi-popup-open"], query="&v=popup"),
        Case("Didomi: popup without a refusal, refused through the page's Didomi", "didomi.html",
             ["api:Didomi.setUserDisagreeToAll()", "refused:api", "unlocked:didomi-popup-open"],
             query="&v=api"),
        Case("InMobi Choice: disagree on the first layer", "inmobi-choice.html",
             ["refused:disagree"]),
        Case("InMobi Choice: more options, every purpose switched off, save and exit",
             "inmobi-choice.html", ["saved:on=", "refused:saved"], query="&v=settings"),
        Case("Sourcepoint: message removed, scroll lock and backdrop released", "sourcepoint.html",
             ["removed:message", "unlocked:sp-message-open", "removed:overlay"]),
        Case("Osano: deny on the first layer", "osano.html", ["refused:deny"]),
        Case("Osano: manage, every category switched off in the drawer, saved", "osano.html",
             ["saved:on=ESSENTIAL", "refused:saved"], query="&v=manage"),
        Case("Osano: a notice bar without a refusal is closed", "osano.html", ["closed"],
             query="&v=bar"),
        Case("Osano: a dialog marked hidden after an earlier choice is not taken", "osano.html",
             messages=[("INFO", CANNOT_BLOCK)], query="&v=answered"),
    ]
