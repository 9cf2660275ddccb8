"""Blocklist names that are not CSS identifiers as written, on the real page."""

from run_browser_tests import Case, CANNOT_BLOCK


def cases(context):
    return [
        # "#123" and ".-1x" are no selectors to the page; escaped, they remove their elements,
        # and the empty id is selected by its attribute.
        Case("Blocklist: ids and classes that need escaping are removed", "names.html",
             ["removed:digits", "removed:dash-digit", "removed:empty-id"], ordered=False,
             blocklist="###123\n##.-1x\n###\n"),
        # A filter line reads "##.a:b" as the class "a" with a pseudo-class: not of the blocklist's
        # shape, so it is ignored, and neither the element of class "a:b" nor that of class "a"
        # is touched.
        Case("Blocklist: a line with a pseudo-class is ignored", "names.html",
             messages=[("INFO", CANNOT_BLOCK)], blocklist="##.a:b\n"),
    ]
