"""Real consent libraries from npm whose banners only the live page shows as they are: a
refusal on a settings layer built on a click, a web component in a shadow root, a hidden
settings panel whose refusal comes first, and a wording in no table.

No rule file helps here: the built-in recognisers and the live heuristic must do it. After the
run the banner is gone, the library (or, for GOV.UK, the service's script the component asks
for) has stored a refusal, and the page scrolls; every click is reported by live-page.js and
must be the one expected. Loaded again after a refusal, the page must be left alone.
"""

import os

from cases_live import no_claim_problems, refusal_message_problems
from run_browser_tests import LIBRARIES, Case


class Library:
    """package: the node_modules folder the page loads; ready: an expression that is true once
    the banner is on screen; gone: one that is true once no part of it is; stored: an
    expression over the page's storage and its value after a refusal; clicks: what the page
    reports for the refusal, in order; refuse_js: JavaScript that refuses (after jseval's options), for
    the earlier visit of the case that loads the page again; settled: an expression that is
    true once the library, on that later visit, has done what it does on a page whose visitor
    has answered; fault: why the refusal is a known fault, if it is one."""

    def __init__(self, name, package, page, ready, gone, stored, clicks, refuse_js, settled,
                 fault=None):
        self.name, self.package, self.page, self.settled = name, package, page, settled
        self.fault = fault
        self.ready, self.gone, self.stored = ready, gone, stored
        self.clicks, self.refuse_js = clicks, refuse_js


HB_BAR = ("document.querySelector('hb-cookie-law-banner').shadowRoot"
          ".querySelector('.hb-cookie-law')")
HB_DECLINE = ("Array.prototype.filter.call(%s.querySelectorAll('button'), function (b) { "
              "return b.textContent.trim() === 'I Decline' })[0]" % HB_BAR)

LIBRARIES_UNDER_TEST = [
    # The settings panel with its own "Deny all cookies" is in the markup from the start,
    # hidden; only the banner's refusal answers the banner. The buttons get their handlers
    # half a second after the banner shows; the category buttons' data-index comes with them.
    Library("tarteaucitron, deny all on the banner in the middle", "tarteaucitronjs",
            "live-lib-tarteaucitron.html", ready="shown('#tarteaucitronAlertBig') && "
            "!!document.querySelector('.catToggleBtn[data-index]')",
            gone="shown('#tarteaucitronAlertBig, #tarteaucitron')",
            stored=("/sitestats=false/.test(cookie('tarteaucitron'))", True),
            clicks=['click:button#tarteaucitronAllDenied2 "Deny all cookies"'],
            refuse_js="-w main tarteaucitron.userInterface.respondAll(false, '', true)",
            settled="!!document.getElementById('tarteaucitronRoot')",
            # The built-in recogniser takes the page: it opens the settings panel and denies
            # every service there (see README), by commands that show no message.
            fault="the tarteaucitron recogniser denies in the settings panel, not on the banner, "
                  "and tells no outcome"),
    # The first layer has only "Manage your tracker settings" and "Accept all".
    Library("@canonical/cookie-policy, the manager opened and saved with the categories off",
            "@canonical/cookie-policy", "live-lib-canonical.html",
            ready="shown('#cookie-policy-button-accept-all')",
            gone="shown('.cookie-policy .p-modal')",
            stored=("cookie('_cookies_accepted')", "essential"),
            clicks=['click:button "Manage your tracker settings"',
                    'click:button "Save preferences"'],
            refuse_js="document.querySelector('.cookie-policy .js-manage').click() ; "
                      "document.querySelector('.cookie-policy .js-save-preferences').click()",
            settled="document.readyState === 'complete'"),
    Library("hb-cookie-law-banner, a web component in an open shadow root",
            "@htmlbricks/hb-cookie-law-banner", "live-lib-hb-cookie-law.html",
            ready="getComputedStyle(%s).opacity === '1'" % HB_BAR,
            gone="getComputedStyle(%s).visibility !== 'hidden'" % HB_BAR,
            stored=("localStorage.getItem('cookielaw')", "no"),
            clicks=['click:button "I Decline"'], refuse_js=HB_DECLINE + ".click()",
            settled="!!%s" % HB_BAR),
    # The confirmation that follows the refusal may stay or be hidden by its own button.
    Library("govuk-frontend, \"Reject analytics cookies\"", "govuk-frontend",
            "live-lib-govuk.html", ready="shown('#cookie-question')",
            gone="shown('#cookie-question')",
            stored=("json(cookie('cookies_policy'))", {"essential": True, "analytics": False}),
            clicks=['click:button "Reject analytics cookies"'],
            refuse_js="document.querySelector('#cookie-question [value=reject]').click()",
            settled="document.getElementById('cookie-banner').hidden",
            # The built-in recogniser takes the page and clicks the refusal, by commands that
            # show no message: only the page runner tells its outcome.
            fault="the GOV.UK recogniser refuses but tells no outcome"),
]

# What a refusal may add on GOV.UK: hiding the confirmation with its own button.
OPTIONAL_AFTER = {"govuk-frontend": ['click:button "Hide cookie message"']}


def refused_outcome(library):
    def outcome(got, shown):
        allowed = [library.clicks, library.clicks + OPTIONAL_AFTER.get(library.package, [])]
        problems = [] if got in allowed else ["page reported %r, expected %r" % (got, allowed[0])]
        return problems + refusal_message_problems(shown)
    return outcome


def nothing_outcome(got, shown):
    problems = [] if got == [] else ["page reported %r, expected nothing" % got]
    return problems + no_claim_problems(shown)


def library_cases(library):
    stored, value = library.stored
    checks = [("banner gone", library.gone, False), ("refusal stored", stored, value),
              ("page scrolls", "scrolls()", "yes")]
    name = "Live library: %s:" % library.name
    return [
        Case(name + " refused", library.page, fresh_storage=True, ready=library.ready,
             blocklist="", outcome=refused_outcome(library), page_checks=checks,
             known_fault=library.fault),
        Case(name + " loaded again after a refusal, nothing is pressed", library.page,
             fresh_storage=True, prior_ready=library.ready, ready=library.settled, prior=[":jseval -q " + library.refuse_js],
             blocklist="", outcome=nothing_outcome, page_checks=checks),
    ]


def cases(context):
    missing = sorted({library.package for library in LIBRARIES_UNDER_TEST
                      if not os.path.isdir(os.path.join(LIBRARIES, library.package))})
    if missing:
        print("live libraries: skipped: %s not installed (tests/browser/install-libraries.sh "
              "installs them)" % ", ".join(missing), flush=True)
        return []
    found = []
    for library in LIBRARIES_UNDER_TEST:
        found += library_cases(library)
    return found
