"""Hint mode on an element without a URL: qutebrowser then sets no QUTE_URL."""

from run_browser_tests import Case, HINT_WARNING


def cases(context):
    return [
        Case("Hint mode on a button, which has no URL: warning", "button.html",
             messages=[("WARNING", HINT_WARNING)], hint=True),
    ]
