"""The heuristic in the real browser: on consent dialogs that no recogniser knows it clicks the
refusal and says that it guessed; on pages that only look like one it does nothing but warn."""

from run_browser_tests import CANNOT_BLOCK, Case


def guessed(label):
    return ("INFO", 'Refused cookies: clicked "%s" (guessed; a rule file makes it exact)' % label)


def cases(context):
    return [
        Case("Heuristic: English bar, reject button among three", "heuristic-bar.html",
             ["click:reject"], messages=[guessed("Reject all")]),
        Case("Heuristic: German modal with generated class names, by position",
             "heuristic-modal-de.html", ["click:reject"], messages=[guessed("Alle ablehnen")]),
        Case("Heuristic: French corner box, refusal as a link at the top",
             "heuristic-corner-fr.html", ["click:continue"],
             messages=[guessed("Continuer sans accepter →")]),
        Case("Heuristic: Japanese, div role=button with its text in a span",
             "heuristic-role-button-ja.html", ["click:reject"], messages=[guessed("すべて拒否")]),
        # The live guess gives its outcome as the result of a script, which the browser shows
        # as information.
        Case("Heuristic: a meeting invitation about cookies is not a consent dialog",
             "heuristic-meeting.html", messages=[("INFO", CANNOT_BLOCK)]),
        Case("Heuristic: \"Reject all\" on suggested edits to a cookie recipe is not a refusal",
             "heuristic-track-changes.html", messages=[("INFO", CANNOT_BLOCK)]),
        Case("Heuristic: an answered banner left hidden, and one without a refusal",
             "heuristic-answered.html", messages=[("INFO", CANNOT_BLOCK)]),
    ]
