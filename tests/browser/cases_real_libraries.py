"""Real consent libraries from npm, served by the fixture server, refused in the real browser.

Each library page is run twice: with a rule file for the test host that holds the refusal plan
proven here (so that it passes today), and with no rule file at all, where the built-in
recognisers must do the same; until they exist those runs are known faults. After either run the
banner must be gone from the live page, the library itself must have stored a refusal, and the
page must scroll and be reachable under its middle. A page loaded again after a refusal keeps
the library's markup hidden; the userscript must leave it alone.

The browser facts a recogniser relies on (which JavaScript world sees what, shadow roots, what
the page dump holds) are kept under test here as well.
"""

import os

from run_browser_tests import CANNOT_BLOCK, LIBRARIES, Case

class Library:
    """One library page in one configuration, and what its refusal takes.

    package: the node_modules folder the page loads; shown: a selector whose match is rendered
    while the banner is up; dialogs: a selector for every dialog of the library, none of which
    may be rendered after a refusal; plan: the rule file's commands that refuse; stored: an
    expression over the page's storage and the value it has after a refusal; refuse_js: one line
    of default-world JavaScript that refuses (run on an earlier visit by the cases that load the
    page again).
    """

    def __init__(self, name, package, page, query, shown, dialogs, plan, stored, refuse_js):
        self.name, self.package, self.page, self.query = name, package, page, query
        self.shown, self.dialogs, self.plan = shown, dialogs, plan
        self.stored, self.refuse_js = stored, refuse_js


def click(selector):
    return "<click element='%s'/>" % selector


def js_click(selector):
    return "document.querySelector('%s').click()" % selector


CC3 = dict(package="vanilla-cookieconsent", page="lib-vanilla-cookieconsent3.html",
           shown="#cc-main .cm", dialogs="#cc-main .cm, #cc-main .pm",
           plan=click('#cc-main .cm__btn[data-role="necessary"]'),
           stored=("json(cookie('cc_cookie')).categories", ["necessary"]),
           refuse_js=js_click('#cc-main .cm__btn[data-role="necessary"]'))
CC2 = dict(package="vanilla-cookieconsent-2", page="lib-vanilla-cookieconsent2.html",
           shown="#cc--main #cm", dialogs="#cc--main #cm, #cc--main #s-cnt",
           stored=("json(cookie('cc_cookie')).categories", ["necessary"]))
KLARO = dict(package="klaro", page="lib-klaro.html",
             dialogs=".klaro .cookie-notice, .klaro .cookie-modal",
             plan=click(".klaro .cn-decline"), refuse_js=js_click(".klaro .cn-decline"))
KLARO_REFUSED = {"analytics": False, "ads": False}
KLARO_ALL_OFF = ("<js source='Array.prototype.forEach.call(document.querySelectorAll("
                 "\".klaro .cm-modal .cm-purpose:not(.cm-toggle-all) > input:checked\"), "
                 "function (box) { box.click() })'/>")
OREJIME = dict(package="orejime", page="lib-orejime.html", shown=".orejime-Banner",
               dialogs=".orejime-Banner, .orejime-Modal",
               plan=click(".orejime-Banner-declineButton"),
               stored=("json(cookie('eu-consent'))", {"analytics": False, "ads": False}),
               refuse_js=js_click(".orejime-Banner-declineButton"))

LIBRARIES_UNDER_TEST = [
    Library("vanilla-cookieconsent 3, box", query="", **CC3),
    Library("vanilla-cookieconsent 3, cloud, blocking the page", query="&layout=cloud&modal=1",
            **CC3),
    Library("vanilla-cookieconsent 3, bar", query="&layout=bar", **CC3),
    # The preferences are built when first opened, at once: no pause is needed before their
    # button.
    Library("vanilla-cookieconsent 3, no reject on the first layer", query="&reject=0",
            **dict(CC3, plan=click('#cc-main .cm__btn[data-role="show"]') +
                   click('#cc-main .pm__btn[data-role="necessary"]'))),
    # The first layer's second button (#c-s-bn) refuses here but opens the settings on other
    # sites, with the same markup. The settings' "Reject all" is in the markup from the start
    # and refuses without them being opened, so the plan takes it; the earlier visit of the
    # case that loads the page again takes #c-s-bn.
    Library("vanilla-cookieconsent 2, reject all on the first layer", query="",
            plan=click("#cc--main #s-rall-bn"), refuse_js=js_click("#cc--main #c-s-bn"), **CC2),
    # Without the pause the settings open after the refusal closed the dialog, and stay open.
    Library("vanilla-cookieconsent 2, settings then reject all, blocking the page",
            query="&secondary=settings&force=1",
            plan=click("#cc--main #c-s-bn") + "<wait time='300'/>" + click("#cc--main #s-rall-bn"),
            refuse_js=js_click("#cc--main #s-rall-bn"), **CC2),
    Library("cookieconsent 3 (cc-window), opt-in", "cookieconsent", "lib-cookieconsent3.html", "",
            shown=".cc-window", dialogs=".cc-window", plan=click(".cc-window .cc-deny"),
            stored=("cookie('cookieconsent_status')", "deny"),
            refuse_js=js_click(".cc-window .cc-deny")),
    Library("Klaro, notice", query="", shown=".klaro .cookie-notice",
            stored=("json(cookie('klaro'))", KLARO_REFUSED), **KLARO),
    Library("Klaro, notice as a modal, choice in localStorage",
            query="&modal=1&storage=localStorage",
            shown=".klaro .cookie-notice",
            stored=("json(localStorage.getItem('klaro'))", KLARO_REFUSED), **KLARO),
    Library("Klaro, consent manager that must be answered", query="&mustConsent=1",
            shown=".klaro .cookie-modal .cm-modal", stored=("json(cookie('klaro'))", KLARO_REFUSED),
            **KLARO),
    # Without a decline button the consent manager's "Accept selected" refuses once every
    # service in it is off; the toggles of whole purposes carry them along.
    Library("Klaro, no decline on the notice, services on by default",
            query="&hideDeclineAll=1&default=1", shown=".klaro .cookie-notice",
            stored=("json(cookie('klaro'))", KLARO_REFUSED),
            **dict(KLARO, plan=click(".klaro .cn-learn-more") + KLARO_ALL_OFF +
                   click(".klaro .cm-modal .cm-btn-accept"))),
    Library("Orejime, banner", query="", **OREJIME),
    Library("Orejime, banner over an overlay", query="&forceBanner=1", **OREJIME),
]


def refused_checks(library):
    stored, value = library.stored
    return [("banner gone", "shown('%s')" % library.dialogs, False),
            ("refusal stored", stored, value),
            ("page scrolls", "scrolls()", "yes"),
            ("page not covered", "reachable()", True)]


def library_cases(library):
    common = dict(fresh_storage=True, ready="shown('%s')" % library.shown,
                  page_checks=refused_checks(library), query=library.query)
    name = "Real library: %s:" % library.name
    return [
        Case(name + " the rule file's plan refuses", library.page,
             rules={"127.0.0.1.xml": "<site>%s</site>" % library.plan}, **common),
        Case(name + " refused without a rule file", library.page, blocklist="", **common),
    ]


# Libraries that keep the answered banner's text in the markup, hidden by a style sheet: the page
# then goes to the live guess, which finds nothing shown and says so as information; where the
# markup goes or is plainly hidden, the warning comes at once.
KEEPS_HIDDEN_TEXT = {"vanilla-cookieconsent 3, box",
                     "vanilla-cookieconsent 2, reject all on the first layer",
                     "cookieconsent 3 (cc-window), opt-in"}


def leftover_case(library):
    """After a refusal on an earlier visit the banner's markup may stay, hidden: nothing to do."""
    level = "INFO" if library.name in KEEPS_HIDDEN_TEXT else "WARNING"
    return Case("Real library: %s: after an earlier refusal nothing is done" % library.name,
                library.page, query=library.query, fresh_storage=True,
                prior=[":jseval -q " + library.refuse_js],
                messages=[(level, CANNOT_BLOCK)], blocklist="",
                page_checks=refused_checks(library))


# --- What the browser gives a userscript ---------------------------------------------------------

FACTS_PAGE = "browser-facts.html"


def dump_shows_hosts_and_frames_empty(html):
    problems = []
    for expected in ('<div id="open-host" data-name="open-host"></div>',
                     '<div id="closed-host" data-name="closed-host"></div>',
                     '<iframe id="frame" src="plain.html?t=inner-frame"></iframe>'):
        if expected not in html:
            problems.append("the dump lacks %s" % expected)
    # The shadow roots hold the page's only buttons; the frame's document is plain.html.
    for absent, what in (("<button", "a shadow root's content"), ("<template", "a shadow root"),
                         ("cookie-wall", "the frame's document")):
        if absent in html:
            problems.append("the dump holds %s (%r)" % (what, absent))
    return problems


def browser_fact_cases():
    worlds = ("typeof pageGlobal + ', ' + (window.klaro === document.getElementById('klaro'))")
    klaro_is = ("typeof window.klaro + ', ' + (window.klaro instanceof HTMLElement) + ', ' + "
                "typeof (window.klaro && window.klaro.getManager)")
    return [
        Case("Browser: jseval -w main sees the page's globals, the default world does not, but "
             "sees an element's id as a window property", FACTS_PAGE,
             ["attr:data-main=string, true", "attr:data-default=undefined, true"],
             setup=[":jseval -q -w main document.documentElement.setAttribute('data-main', %s)"
                    % worlds],
             rules={"127.0.0.1.xml": "<site><js source=\"document.documentElement.setAttribute("
                                     "'data-default', %s)\"/></site>" % worlds}),
        Case("Browser: on a Klaro page window.klaro is the library only in the page's world",
             "lib-klaro.html", ["attr:data-main=object, false, function",
                                "attr:data-default=object, true, undefined"],
             fresh_storage=True, ready="shown('.klaro .cookie-notice')",
             setup=[":jseval -q -w main document.documentElement.setAttribute('data-main', %s)"
                    % klaro_is],
             rules={"127.0.0.1.xml": "<site><js source=\"document.documentElement.setAttribute("
                                     "'data-default', %s)\"/></site>" % klaro_is}),
        Case("Browser: default-world JavaScript reaches an open shadow root, not a closed one",
             FACTS_PAGE, ["click:open-host", "click:open-inner", "attr:data-closed=null"],
             rules={"127.0.0.1.xml": """<site>
  <js source="document.querySelector('#open-host').shadowRoot.querySelector('button').click()"/>
  <js source="document.documentElement.setAttribute('data-closed',
      String(document.querySelector('#closed-host').shadowRoot))"/>
</site>"""}),
        Case("Browser: the page dump shows a shadow host empty and a frame without its document",
             FACTS_PAGE, rules={"127.0.0.1.xml": ""},
             dump_check=dump_shows_hosts_and_frames_empty),
    ]


def cases(context):
    facts = browser_fact_cases()
    missing = sorted({library.package for library in LIBRARIES_UNDER_TEST
                      if not os.path.isdir(os.path.join(LIBRARIES, library.package))})
    if missing:
        print("real libraries: skipped: %s not installed (tests/browser/install-libraries.sh "
              "installs them)" % ", ".join(missing), flush=True)
        return [case for case in facts if case.page == FACTS_PAGE]
    found = []
    for library in LIBRARIES_UNDER_TEST:
        found += library_cases(library)
    seen = set()
    for library in LIBRARIES_UNDER_TEST:
        if library.package not in seen:
            seen.add(library.package)
            found.append(leftover_case(library))
    return found + facts
