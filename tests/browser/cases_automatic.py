"""The automatic mode in the real browser: the greasemonkey script that the check tool builds,
installed in qutebrowser and run on page load, with no :spawn. What it clicks and removes is what
the page reports; what it did is what it wrote to the console."""

import os

from cases_real_libraries import LIBRARIES_UNDER_TEST, refused_checks
from run_browser_tests import LIBRARIES, Case

SP_RELEASED = [("the scroll lock is gone",
                "document.documentElement.classList.contains('sp-message-open')", False),
               ("the backdrop is gone", "document.querySelectorAll('.message-overlay').length", 0)]


TRUSTARC_RELEASED = [("the backdrop is gone", "document.querySelectorAll('.truste_overlay').length", 0)]

# Real libraries from npm, refused as they load: what the page and the library's storage show
# afterwards is checked, not each event (the libraries report their own). Orejime's banner kept
# showing when its decline was clicked as soon as the document was parsed; the first look now
# waits for the page's first paint.
KNOWN_FAULTS = {}
AUTOMATIC_LIBRARIES = ["vanilla-cookieconsent 3, box", "vanilla-cookieconsent 3, bar",
                       "Orejime, banner"]


def auto(name, page, events=(), **options):
    return Case("Automatic: " + name, page, events, automatic=True, **options)


def library_cases():
    found = []
    for library in LIBRARIES_UNDER_TEST:
        if library.name not in AUTOMATIC_LIBRARIES or library.page.startswith("live-"):
            continue
        if not os.path.isdir(os.path.join(LIBRARIES, library.package)):
            continue
        found.append(auto("real library %s: refused with no key press" % library.name,
                          library.page, query=library.query, fresh_storage=True,
                          events_checked=False, page_checks=refused_checks(library),
                          console=None if library.name in KNOWN_FAULTS else ["clicked"],
                          known_fault=KNOWN_FAULTS.get(library.name), settle_s=1.5))
    return found


def cases(context):
    other = "&other=" + context["other_origin"]
    late_bar = ["click:reject", "removed:accept", "removed:reject"]
    return [
        auto("a banner put into the page seconds after load is refused", "auto-late.html",
             late_bar, console=["heuristic: refused, clicked \"Reject all\""], settle_s=1.0),
        auto("a single-page site's second view asks again and is refused again", "auto-spa.html",
             ["click:reject-home", "click:reject-news"], settle_s=2.0,
             console=["clicked \"Reject all\"", "clicked \"Reject all\""]),
        auto("Sourcepoint: refused inside its cross-origin frame, then the page released",
             "auto-sourcepoint.html", ["click:sp-reject", "removed:message", "removed:overlay", "unlocked:sp-message-open"],
             query=other, page_checks=SP_RELEASED, ordered=False,
             console=["Sourcepoint: its dialog is a frame", "Sourcepoint (its frame)",
                      "Sourcepoint: its frame was answered; released the page"]),
        auto("Sourcepoint: no refusal on the first layer, so reject all in the privacy manager",
             "auto-sourcepoint.html",
             ["removed:sp-reject", "click:sp-options", "click:pm-reject-all", "click:pm-save", "removed:message",
              "removed:overlay", "unlocked:sp-message-open"], query=other + "&layer=options", page_checks=SP_RELEASED,
             ordered=False),
        auto("an excluded host is left alone", "auto-late.html", settle_s=4.0,
             settings="# not here\n127.0.0.1\n", console=["off on 127.0.0.1"]),
        auto("the heuristic switched off leaves an unknown banner alone", "auto-late.html",
             settle_s=4.0, settings="heuristic off\n"),
        auto("a rule file for the host is honoured before anything else", "auto-late.html",
             ["removed:accept", "removed:reject"], settle_s=1.0,
             rules={"127.0.0.1.xml": "<site><remove element='#late-consent'/></site>"},
             console=["rule file 127.0.0.1.xml: removed <div>"]),
        auto("TrustArc: reject all inside its cross-origin manager frame, closed, page released",
             "auto-trustarc.html", ["click:reject-all", "click:close", "removed:box",
                                    "removed:overlay"], query=other, ordered=False,
             page_checks=TRUSTARC_RELEASED, settle_s=1.5,
             console=["Truste: its dialog is a frame", "TrustArc (its frame) (reject all)",
                      "Truste: its frame was answered; released the page"]),
        auto("TrustArc: no reject all in the manager, so required only, then closed",
             "auto-trustarc.html", ["removed:reject-all", "click:required", "click:close",
                                    "removed:box", "removed:overlay"],
             query=other + "&layer=required", ordered=False, page_checks=TRUSTARC_RELEASED,
             settle_s=1.5),
        auto("a catalogue entry's dialog (Cookiebot) refused as the page loads", "cookiebot.html",
             ["refused:deny-button"], console=["Cookiebot"], settle_s=1.0),
        auto("a meeting invitation about cookies: nothing is clicked", "heuristic-meeting.html",
             settle_s=3.0),
        auto("\"Reject all\" on suggested edits to a cookie recipe: nothing is clicked",
             "heuristic-track-changes.html", settle_s=3.0),
        auto("a banner answered before and left hidden, and one without a refusal: nothing is "
             "clicked", "heuristic-answered.html", settle_s=3.0),
    ] + library_cases()
