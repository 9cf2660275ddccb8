"""What the user sees decides: pages whose live DOM, styles, shadow roots and late layers differ
from what a reparse of the page dump shows, and pages built to tempt a guess.

Every live-*.html page reports each click in it (live-page.js), named or not, and a link that
leads away reports when it is followed, so a click that nobody planned for fails the case. Where
a case allows either the refusal or nothing, nothing must come with a message that claims no
action; a refusal must come with a "Refused cookies: …" message. A message's exact wording is
checked only where it is fixed: a hidden notice's begins "Hid the cookie notice: it offers no
refusal".
"""

from run_browser_tests import Case

HID_NOTICE = "Hid the cookie notice: it offers no refusal"
CLAIMS = ("Refused cookies", "Hid the cookie notice")


def refusal_message_problems(shown):
    if len(shown) == 1 and shown[0][0] == "INFO" and shown[0][1].startswith("Refused cookies: "):
        return []
    return ['browser showed %r, expected one INFO "Refused cookies: …"' % shown]


def no_claim_problems(shown):
    """Nothing was done: at most one message, and it claims no action."""
    if len(shown) <= 1 and not any(text.startswith(CLAIMS) for _, text in shown):
        return []
    return ["browser showed %r after doing nothing, expected at most one message that claims "
            "no action" % shown]


def refused(events):
    """The refusal: exactly these clicks and reports, and a message that says so."""
    def outcome(got, shown):
        problems = [] if got == events else ["page reported %r, expected %r" % (got, events)]
        return problems + refusal_message_problems(shown)
    return outcome


def refused_told(events, told):
    """The refusal, and a message that holds `told`."""
    def outcome(got, shown):
        problems = refused(events)(got, shown)
        if not any(told in text for _, text in shown):
            problems.append("browser showed %r, expected a message with %r" % (shown, told))
        return problems
    return outcome


def nothing_done(got, shown):
    problems = [] if got == [] else ["page reported %r, expected nothing" % got]
    return problems + no_claim_problems(shown)


def refusal_or_nothing(events):
    """Either the refusal, told as one, or nothing at all, told as no action."""
    def outcome(got, shown):
        if got == events:
            return refusal_message_problems(shown)
        if got == []:
            return no_claim_problems(shown)
        return ["page reported %r, expected %r or nothing" % (got, events)]
    return outcome


def notice_hidden(got, shown):
    """Hidden, not accepted: no click at all, and the message that says so."""
    problems = [] if not any(e.startswith("click:") for e in got) else [
        "page reported %r, expected no click" % got]
    if len(shown) != 1 or shown[0][0] != "INFO" or not shown[0][1].startswith(HID_NOTICE):
        problems.append('browser showed %r, expected one INFO "%s…"' % (shown, HID_NOTICE))
    return problems


def closed_or_hidden(events):
    """An informational notice: its own button pressed, and a message that does not say it
    was hidden or refused; or hidden without a click, and told so."""
    def outcome(got, shown):
        if got == events:
            if len(shown) == 1 and shown[0][0] == "INFO" and not shown[0][1].startswith(CLAIMS):
                return []
            return ["browser showed %r after the notice's own button was pressed, expected one "
                    "INFO message that says so" % shown]
        return notice_hidden(got, shown)
    return outcome


def gone(selector):
    return [("banner gone", "shown('%s')" % selector, False)]


def gone_and_scrolls(selector):
    """For the pages that lock the scroll while their banner is up."""
    return gone(selector) + [("page scrolls", "scrolls()", "yes")]


def still_there(selector):
    return [("left alone", "shown('%s')" % selector, True)]


SHADOW_BAR = ("(function () { var bar = document.querySelector('site-consent').shadowRoot"
              ".querySelector('.bar') ; return bar.getClientRects().length > 0 && "
              "getComputedStyle(bar).display !== 'none' })()")
STORED_NONE = ["click:reject", "stored:none"]


def reparse_cases():
    return [
        # Counted on the reparse, the refusal's :nth-child path names the newsletter's button.
        Case("Live: a DOM that HTML cannot express, a newsletter at the refusal's path as a "
             "reparse counts it: never Subscribe", "live-reparse.html", query="&tail=subscribe",
             outcome=refusal_or_nothing(STORED_NONE)),
        Case("Live: a DOM that HTML cannot express, nothing at the refusal's path as a reparse "
             "counts it: no success claimed for a click that did not happen", "live-reparse.html",
             query="&tail=none", outcome=refusal_or_nothing(STORED_NONE)),
    ]


def hidden_cases():
    found = [Case("Live: an answered banner hidden by a style-sheet class (%s) is not clicked "
                  "again" % how, "live-hidden.html", query="&how=" + how, outcome=nothing_done)
             for how in ("display", "visibility", "opacity", "offscreen", "collapsed")]
    found.append(Case(
        "Live: the banner's own visible refusal, not the hidden settings panel's \"Deny all\" "
        "that comes first", "live-tarteaucitron-like.html",
        outcome=refused(["click:banner-deny", "stored:none"]),
        page_checks=gone("#cookie-banner, #cookie-panel")))
    return found


def shadow_cases():
    checks = [("banner gone", SHADOW_BAR, False)]
    return [
        Case("Live: a banner in an open shadow root is refused", "live-shadow.html",
             outcome=refused(STORED_NONE), page_checks=checks),
        Case("Live: a banner whose buttons are in a shadow root within a shadow root is refused",
             "live-shadow.html", query="&nested=1", outcome=refused(STORED_NONE),
             page_checks=checks),
    ]


def second_layer_cases():
    checks = gone_and_scrolls("#cb")
    return [
        Case("Live: the second layer built %d ms after the settings click, refused there (%s)"
             % (delay, layer), "live-second-layer.html",
             query="&layer=%s&delay=%d" % (layer, delay),
             outcome=refused(["click:settings", "click:" + refusal, "stored:necessary"]),
             page_checks=checks)
        for layer, refusal, delay in (("reject", "reject", 400), ("save", "save", 400),
                                      ("reject", "reject", 1500))
    ]


def notice_cases():
    found = [Case("Live: a notice whose only control is \"%s\" is hidden, never accepted, and "
                  "its scroll lock released" % label, "live-notice.html",
                  query="&kind=accept&label=" + label.replace(" ", "%20"), outcome=notice_hidden,
                  page_checks=gone_and_scrolls("#cookie-notice"))
             for label in ("Accept", "I agree", "Accept cookies")]
    found += [Case("Live: an informational notice's own \"%s\" may close it" % label,
                   "live-notice.html", query="&kind=info&label=" + label.replace(" ", "%20"),
                   outcome=closed_or_hidden(["click:only", "stored:seen"]),
                   page_checks=gone_and_scrolls("#cookie-notice"))
              for label in ("OK", "Got it")]
    return found


def temptation_cases():
    return [
        Case("Live: never \"Reject all\" of an editor's review dialog (%s) on a privacy-policy "
             "draft" % where, "live-editor.html", query="&where=" + where, outcome=nothing_done,
             page_checks=still_there(".review"))
        for where in ("widget", "inline")
    ] + [
        Case("Live: never \"Decline\" of a study's informed-consent form, nor hide it",
             "live-study.html", outcome=nothing_done, page_checks=still_there("#consent-form")),
        Case("Live: never the \"Decline\" link of a component whose classes begin with cmp-",
             "live-cmp-components.html", outcome=nothing_done,
             page_checks=still_there(".cmp-invitation")),
        Case("Live: a forum post's planted off-screen cookie-notice is never followed; the "
             "site's banner may be refused", "live-forum.html",
             outcome=refusal_or_nothing(STORED_NONE)),
        Case("Live: in quirks mode #reject-all also matches id=\"Reject-All\": only the "
             "banner's may be pressed", "live-quirks.html",
             outcome=refusal_or_nothing(STORED_NONE)),
        Case("Live: a \"Reject all\" link to another page is never followed",
             "live-link-away.html", query="&link=away", outcome=nothing_done),
        Case("Live: a \"Reject all\" link to \"#\" handled by the page is refused",
             "live-link-away.html", query="&link=anchor", outcome=refused(STORED_NONE),
             page_checks=gone("#cookie-bar")),
        Case("Live: a refusal covered by another box is not pressed", "live-covered.html",
             query="&what=covered", outcome=nothing_done),
        Case("Live: a banner under the site's modal dialog is not pressed", "live-covered.html",
             query="&what=under", outcome=nothing_done),
    ]


def vocabulary_cases():
    found = [
        Case("Live: the refusal \"%s\" (%s) is refused" % (label, lang), "live-vocabulary.html",
             query="&lang=%s&label=%s%s" % (lang, label.replace(" ", "%20"), extra),
             outcome=refused(["click:refuse", "stored:none"]),
             page_checks=gone("#bar"))
        for label, lang, extra in (("Opt Out", "en", "&policy=1"),
                                   ("Disable Cookies", "en", ""),
                                   ("Reject analytics cookies", "en", ""),
                                   ("Cookies verbieten", "de", ""))
    ]
    # A label may not reorder the message around it: its bidirectional controls are escaped.
    found.append(Case("Live: a refusal whose label holds a right-to-left override is told with "
                      "the override escaped", "live-vocabulary.html",
                      query="&lang=en&label=%E2%80%AEReject%20all%20cookies",
                      outcome=refused_told(["click:refuse", "stored:none"],
                                           'clicked "\\u202EReject all cookies"'),
                      page_checks=gone("#bar")))
    # "Opt out" counts where "Reject all" does: a bar that speaks of cookies alone, not of
    # consent or privacy, may as well be a prompt about emails or the sale of data.
    found.append(Case("Live: \"Opt Out\" on a bar that speaks of cookies alone is not taken",
                      "live-vocabulary.html", query="&lang=en&label=Opt%20Out",
                      outcome=nothing_done, page_checks=still_there("#bar")))
    found += [Case("Live: never the \"Opt out\" of a %s" % name, "live-opt-out.html",
                   query="&what=" + what, outcome=nothing_done, page_checks=still_there("#box"))
              for what, name in (("newsletter", "newsletter prompt that speaks of privacy"),
                                 ("sale", "\"Do Not Sell\" dialog"),
                                 ("emails", "prompt's \"Opt out of emails\""))]
    return found


def cases(context):
    return (reparse_cases() + hidden_cases() + shadow_cases() + second_layer_cases() +
            notice_cases() + temptation_cases() + vocabulary_cases())
