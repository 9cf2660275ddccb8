"""The page runner in the real browser: the live guess finds the dialog the user sees, checks a
control before it clicks it, opens a second layer and waits for it, and tells the outcome."""

from run_browser_tests import CANNOT_BLOCK, Case

GUESSED = " (guessed; a rule file makes it exact)"


def info(text):
    return ("INFO", text)


def cases(context):
    return [
        Case("Runner: a DOM built by script that a reparse changes", "runner-reparse.html",
             ["click:reject"], messages=[info('Refused cookies: clicked "Reject all"' + GUESSED)]),
        Case("Runner: a banner in an open shadow root", "runner-shadow.html",
             ["click:reject"],
             messages=[info('Refused cookies: clicked "Reject all cookies"' + GUESSED)]),
        Case("Runner: a banner in a same-origin frame", "runner-frame.html",
             ["click:reject"], messages=[info('Refused cookies: clicked "Decline all"' + GUESSED)]),
        Case("Runner: the second layer comes by script after the settings click",
             "runner-second-layer.html", ["click:settings", "click:reject"],
             messages=[info('Refused cookies: clicked "Manage options", then "Reject all"' +
                            GUESSED)]),
        Case("Runner: switches off what is on, through the labels the user sees, and saves",
             "runner-switches.html", ["click:settings", "removed:accept", "removed:settings",
                                      "click:stats", "click:ads", "click:save", "saved:on=needed"],
             messages=[info('Refused cookies: clicked "Customise", switched off 2 choices and '
                            'clicked "Save preferences"' + GUESSED)]),
        Case("Runner: a notice that only accepts is hidden, not accepted",
             "runner-notice-accept.html", [],
             messages=[info("Hid the cookie notice: it offers no refusal, and accepting is not "
                            "refusing" + GUESSED)],
             page_checks=[("notice hidden",
                           "getComputedStyle(document.querySelector('.n1')).display", "none"),
                          ("scrolling released",
                           "getComputedStyle(document.documentElement).overflow", "visible")]),
        Case("Runner: an informational notice's own \"Got it\"", "runner-notice-ok.html",
             ["click:ok"],
             messages=[info('Dismissed the cookie notice: clicked "Got it", it offers no refusal'
                            + GUESSED)]),
        Case("Runner: not the answered twin, the planted link or the quirks-mode lookalike",
             "runner-hidden-twin.html", ["click:reject"],
             messages=[info('Refused cookies: clicked "Reject all"' + GUESSED)]),
        Case("Runner: a banner in the page's flow, named for cookies", "runner-inflow.html",
             ["click:reject"],
             messages=[info('Refused cookies: clicked "Reject analytics cookies"' + GUESSED)]),
        # The page that ran the task is gone when the outcome is asked for: the message must not
        # claim that nothing was done.
        Case("Runner: a refusal that reloads the page", "runner-reload.html",
             ["click:reject", "removed:reject"],
             messages=[info("The page runner left no outcome in this tab: it did not load, or the "
                            "page was reloaded or left, or the tab was switched, since it started")]),
        Case("Runner: thousands of overlays, nested deep and in shadow roots, stay bounded",
             "runner-hostile.html", [], messages=[info(CANNOT_BLOCK)]),
        Case("Runner: a bar under a modal is not clicked", "runner-covered.html", [],
             messages=[info(CANNOT_BLOCK)]),
    ]
