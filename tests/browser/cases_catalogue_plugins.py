"""Browser cases for the recognisers of WordPress plugins and mid-size consent platforms.

Each fixture page loads dialog-state.js, which ends the page's events with one
"state:dialog=… scroll=… COOKIE=…" report: the dialog is gone, the page scrolls and the cookie
holds a refusal, judged in the live page rather than by what the buttons claim.
"""

from run_browser_tests import CANNOT_BLOCK, Case

REFUSED_STATE = "state:dialog=gone scroll=free "


def cases(context):
    cookieyes_refused = REFUSED_STATE + (
        "cookieyes-consent=consent:yes,action:yes,necessary:yes,analytics:no,advertisement:no")
    civic_refused = REFUSED_STATE + (
        'CookieControl={"optionalCookies":{"analytics":"revoked","marketing":"revoked"}}')
    cookiescript_refused = REFUSED_STATE + (
        'CookieScriptConsent={"action":"reject","categories":"[]"}')
    borlabs_refused = REFUSED_STATE + (
        'borlabs-cookie={"consents":{"essential":["borlabs-cookie"]}}')
    cookiefirst_refused = REFUSED_STATE + ('cookiefirst-consent={"necessary":true,'
                                           '"performance":false,"functional":false,'
                                           '"advertising":false}')
    iubenda_refused = REFUSED_STATE + (
        '_iub_cs-12345={"purposes":{"1":true,"3":false,"4":false,"5":false}}')
    eucc_refused = REFUSED_STATE + "cookie-agreed=0"
    return [
        Case("CookieYes: reject on the first layer", "cookieyes.html",
             ["click:reject", cookieyes_refused]),
        Case("CookieYes: no reject button, categories off in the preference centre, save",
             "cookieyes.html",
             ["click:settings", "click:analytics", "click:advertisement", "click:save",
              "saved:on=", cookieyes_refused], query="&layout=no-reject"),
        Case("Complianz: deny on the first layer", "complianz.html",
             ["click:deny", REFUSED_STATE + "cmplz_marketing=deny"]),
        Case("Complianz: no deny button, categories off in the preferences, save",
             "complianz.html",
             ["click:preferences-view", "click:statistics", "click:marketing", "click:save",
              "saved:on=", REFUSED_STATE + "cmplz_marketing=deny"], query="&layout=no-deny"),
        Case("Civic Cookie Control: reject on the notice", "civic-cookie-control.html",
             ["click:reject", civic_refused]),
        Case("Civic Cookie Control: no reject button, optional categories off, panel closed",
             "civic-cookie-control.html",
             ["click:settings", "click:analytics", "click:close", civic_refused],
             query="&layout=no-reject"),
        Case("Civic Cookie Control: settings panel open from the start, optional categories off, "
             "closed", "civic-cookie-control.html", ["click:analytics", "click:close",
                                                     civic_refused], query="&layout=panel"),
        Case("CookieScript: reject on the first layer", "cookiescript.html",
             ["click:reject", cookiescript_refused]),
        Case("CookieScript: no reject button, the page's own object refuses (jseval -w main)",
             "cookiescript.html", ["api:rejectAllAction", cookiescript_refused],
             query="&layout=no-reject"),
        Case("Termly: decline on the first layer", "termly.html",
             ["click:decline", REFUSED_STATE + "termly_fixture_consent=essential"]),
        Case("Termly: no decline button, decline all in the preferences", "termly.html",
             ["click:preferences", "click:decline-all",
              REFUSED_STATE + "termly_fixture_consent=essential"], query="&layout=no-decline"),
        Case("Borlabs Cookie 2: accept only the essential cookies on the box", "borlabs-v2.html",
             ["click:refuse", borlabs_refused]),
        Case("Borlabs Cookie 3: accept only the essential cookies on the dialog",
             "borlabs-v3.html", ["click:essential", borlabs_refused]),
        Case("CookieFirst: reject on the first layer", "cookiefirst.html",
             ["click:reject", cookiefirst_refused]),
        Case("CookieFirst: no reject button, categories off in the settings, save",
             "cookiefirst.html",
             ["click:adjust", "click:performance", "click:advertising", "click:save", "saved:on=",
              cookiefirst_refused], query="&layout=no-reject"),
        Case("iubenda: reject on the first layer", "iubenda.html",
             ["click:reject", iubenda_refused]),
        Case("iubenda: no reject button, reject all in the preferences, save", "iubenda.html",
             ["click:customize", "click:reject-all", "click:save", "saved:on=", iubenda_refused],
             query="&layout=no-reject"),
        Case("Ezoic: manage settings, every purpose off, save after a pause", "ezoic.html",
             ["click:manage", "click:purpose-1", "click:purpose-2", "click:purpose-7",
              "click:save", "saved:on=", REFUSED_STATE + "ez-consent-tcf=purposes:"]),
        Case("EU Cookie Compliance: decline, body class released", "eu-cookie-compliance.html",
             ["click:decline", eucc_refused]),
        Case("EU Cookie Compliance: accept only the necessary cookies, body class released",
             "eu-cookie-compliance.html", ["click:necessary", eucc_refused],
             query="&layout=necessary"),
        Case("Cookie Law Info: reject on the bar, scroll lock released", "cookie-law-info.html",
             ["click:reject", "api:reject_close", REFUSED_STATE + "viewed_cookie_policy=no"]),
        Case("Cookie Law Info: no reject button, the page's CLI refuses (jseval -w main), "
             "scroll lock released", "cookie-law-info.html",
             ["api:disableAllCookies", "api:reject_close",
              REFUSED_STATE + "viewed_cookie_policy=no"], query="&layout=no-reject"),
    ] + [
        # Where the page's object is missing, the line does nothing and shows nothing; the
        # dialog stays.
        Case("%s: no reject button and no page object: nothing happens, nothing is shown" % name,
             page, [state], query="&layout=no-reject&api=missing")
        for name, page, state in [
            ("CookieScript", "cookiescript.html",
             "state:dialog=shown scroll=free CookieScriptConsent=(none)"),
            ("Cookie Law Info", "cookie-law-info.html",
             "state:dialog=shown scroll=free viewed_cookie_policy=(none)")]
    ] + [
        # A dialog the page keeps, hidden, after an earlier choice is not taken; the live guess
        # finds nothing shown either and says so.
        Case("%s: a banner left hidden after a choice is passed over" % name, page,
             ["state:dialog=gone scroll=free %s=(none)" % cookie],
             messages=[("INFO", CANNOT_BLOCK)], query="&answered")
        for name, page, cookie in [("CookieYes", "cookieyes.html", "cookieyes-consent"),
                                   ("Complianz", "complianz.html", "cmplz_marketing"),
                                   ("Borlabs Cookie 2", "borlabs-v2.html", "borlabs-cookie")]
    ]
