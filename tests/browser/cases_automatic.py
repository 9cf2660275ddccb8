"""The automatic mode in the real browser: the greasemonkey script that the check tool builds,
installed in qutebrowser and run on page load, with no :spawn. What it clicks and removes is what
the page reports; what it did is what it wrote to the console."""

from run_browser_tests import Case

SP_RELEASED = [("the scroll lock is gone",
                "document.documentElement.classList.contains('sp-message-open')", False),
               ("the backdrop is gone", "document.querySelectorAll('.message-overlay').length", 0)]


def auto(name, page, events=(), **options):
    return Case("Automatic: " + name, page, events, automatic=True, **options)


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
        auto("a meeting invitation about cookies: nothing is clicked", "heuristic-meeting.html",
             settle_s=3.0),
        auto("\"Reject all\" on suggested edits to a cookie recipe: nothing is clicked",
             "heuristic-track-changes.html", settle_s=3.0),
    ]
