#!/usr/bin/env python3
"""Deterministic inputs for the benchmark: news-like page dumps and cosmetic blocklists.

Every output depends only on its parameters and the fixed seeds below, so two machines (or two
runs) measure the same bytes. Usage:

    bench/gen.py OUT_DIR [--sizes 0.1,1,5,20] [--entries 100,1000,15000] [--prose 14]

writes into OUT_DIR:
    page-<size>mb.html          a page without a consent dialog
    page-<size>mb-consent.html  the same page with a consent dialog before </body>
    page-prose-<size>mb.html    a text-heavy page: long paragraphs of prose, few tags (and its
                                -consent variant)
    page-empty.html             an empty dump
    blocklist-<n>.txt           <n> entries (plus comments and lines the blocker ignores)
    rules/<site>.xml            rule files for a handful of sites, one of them the page's own
and a manifest (MANIFEST) so that bench/run regenerates only what changed.

Sizes are in MB of 10^6 bytes; a page comes within a few kB of its size.
"""

import argparse
import hashlib
import os
import random
import sys

# Bump when the output for the same parameters changes, so cached data is rebuilt.
GENERATOR_VERSION = 5

PAGE_SEED = 20261220
BLOCKLIST_SEED = 8
RULES_SEED = 3

# The host of the page URL for runs that no rule file claims, and the site that has one.
PLAIN_HOST = "www.daily-courier.example"
RULE_SITE = "evening-herald.example"
RULE_HOST = "www." + RULE_SITE

# Words of the page's own classes and ids. None of the blocklist's names is built from them, so a
# run with any blocklist below finds nothing to remove (every blocker is asked).
LAYOUT_CLASSES = [
    "container", "container-fluid", "row", "col", "col-12", "col-md-6", "col-lg-4", "col-lg-8",
    "grid", "grid__item", "grid--gutter", "card", "card__body", "card__title", "card__meta",
    "media", "media__figure", "media__body", "flex", "flex-col", "items-center",
    "justify-between", "gap-2", "gap-4", "px-4", "py-2", "mt-3", "mb-4", "my-6", "p-0",
    "text-sm", "text-lg", "text-gray-700", "text-muted", "font-semibold", "uppercase", "hidden",
    "md:block", "lg:flex", "sm:hidden", "w-full", "max-w-screen-xl", "mx-auto", "relative",
    "absolute", "inset-0", "rounded", "shadow-sm", "border-b", "bg-white", "teaser",
    "teaser--large", "teaser--compact", "teaser__kicker", "teaser__headline", "teaser__image",
    "headline", "byline", "timestamp", "section", "section-title", "section--opinion",
    "article", "article-body", "article__lead", "story", "story__image", "story__caption",
    "nav", "nav-item", "nav-link", "menu", "menu__item", "menu__link", "is-active", "btn",
    "btn-primary", "btn-sm", "icon", "icon-search", "icon-share", "icon-arrow", "share",
    "share__button", "related", "related__list", "sidebar", "widget", "widget--weather",
    "ticker", "ticker__item", "live-badge", "paywall-hint", "lazyload", "responsive-img",
    "figure", "caption", "credit", "tags", "tag", "breadcrumb", "breadcrumb__item", "footer",
    "footer__links", "clearfix", "sr-only", "visually-hidden", "js-track", "js-lazy",
    "data-table", "table-striped", "score", "score--home", "score--away", "quote", "pullquote",
]
LAYOUT_TAGS = ["div"] * 8 + ["section", "article", "aside", "nav", "header", "footer", "span"]

WORDS = (
    "the of and to in a is that for it as was with be by on not he this are or his from at which "
    "but have an they you were her she there been one all we their has would when if so no will "
    "more can out up about who into them than said could time what some other only new people "
    "year council minister report city government week police market season club first last "
    "two three million percent during after before against under between while since where "
    "election budget energy climate school hospital court trial match goal league coach player "
    "weather storm flood river bridge railway airport ferry harbour museum festival theatre "
    "concert album film series premiere interview statement spokesperson according officials"
).split()

# Character references as pages write them: named, decimal, hexadecimal, and a bare ampersand.
CHAR_REFS = ["&amp;", "&nbsp;", "&quot;", "&#8217;", "&#x201C;", "&#x201D;", "&mdash;",
             "&ndash;", "&copy;", "&eacute;", "&#160;", "&hellip;", "&lt;", "&gt;", "& "]

SVG_PATHS = [
    "M10 2a8 8 0 105.3 14l4.4 4.4 1.4-1.4-4.4-4.4A8 8 0 0010 2zm0 2a6 6 0 110 12 6 6 0 010-12z",
    "M18 16.1c-.8 0-1.5.3-2 .8l-7.1-4.2c.1-.2.1-.5.1-.7s0-.5-.1-.7L16 7.2A3 3 0 1015 5c0 .2 0 "
    ".5.1.7L8 9.8a3 3 0 100 4.4l7.1 4.2c-.1.2-.1.4-.1.6a2.9 2.9 0 102.9-2.9z",
    "M12 4l-1.4 1.4L16.2 11H4v2h12.2l-5.6 5.6L12 20l8-8z",
    "M3 6h18v2H3zm0 5h18v2H3zm0 5h18v2H3z",
    "M12 2C6.5 2 2 6.5 2 12s4.5 10 10 10 10-4.5 10-10S17.5 2 12 2zm1 15h-2v-6h2zm0-8h-2V7h2z",
]


def fmt_size(size_mb):
    """The file-name form of a size: 0.1 -> '0.1', 5 -> '5'."""
    return ("%g" % size_mb)


def page_name(size_mb, consent, prose=False):
    return "page-%s%smb%s.html" % ("prose-" if prose else "", fmt_size(size_mb),
                                   "-consent" if consent else "")


def blocklist_name(entries):
    return "blocklist-%d.txt" % entries


class PageWriter:
    """Builds one page from a seeded generator; the text depends on the seed and size only."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.out = []
        self.size = 0
        self.article_no = 0
        # Hashed names as CSS modules emit them: many distinct classes, each used a few times.
        self.hashed = ["%s_%s__%s" % (self.rng.choice(["styles", "Card", "Teaser", "Layout"]),
                                      self.rng.choice(["root", "wrap", "item", "title", "meta"]),
                                      "%05x" % self.rng.getrandbits(20))
                       for _ in range(400)]

    def emit(self, text):
        self.out.append(text)
        self.size += len(text)

    def words(self, lo, hi):
        rng = self.rng
        parts = []
        for _ in range(rng.randint(lo, hi)):
            if rng.random() < 0.04:
                parts.append(rng.choice(CHAR_REFS))
            parts.append(rng.choice(WORDS))
        return " ".join(parts)

    def classes(self, lo=2, hi=5):
        rng = self.rng
        chosen = [rng.choice(LAYOUT_CLASSES) for _ in range(rng.randint(lo, hi))]
        if rng.random() < 0.5:
            chosen.append(rng.choice(self.hashed))
        # Pages separate classes by single blanks mostly, now and then by more white space.
        sep = " " if rng.random() < 0.9 else rng.choice(["  ", "\n    ", "\t"])
        return sep.join(chosen)

    def attrs(self):
        rng = self.rng
        parts = [' class="%s"' % self.classes()]
        if rng.random() < 0.06:
            parts.append(' id="el-%d"' % rng.getrandbits(24))
        if rng.random() < 0.15:
            parts.append(' data-component="%s" data-track-id="%d"'
                         % (rng.choice(LAYOUT_CLASSES), rng.getrandbits(16)))
        if rng.random() < 0.05:
            parts.append(' aria-hidden="true"')
        if rng.random() < 0.03:
            parts.append(" hidden")
        return "".join(parts)

    def link(self):
        rng = self.rng
        self.article_no += 1
        href = "/%s/2026/12/%02d/%s-%d.html?utm_source=home&amp;utm_medium=teaser" % (
            rng.choice(["world", "politics", "sport", "culture", "business", "local"]),
            rng.randint(1, 28), "-".join(rng.choice(WORDS) for _ in range(4)), self.article_no)
        return '<a href="%s" class="%s">%s</a>' % (href, self.classes(1, 3), self.words(3, 10))

    def svg(self):
        rng = self.rng
        return ('<svg class="icon %s" viewBox="0 0 24 24" width="24" height="24" '
                'aria-hidden="true" focusable="false"><path fill="currentColor" d="%s"/>'
                '</svg>' % (rng.choice(["icon-search", "icon-share", "icon-arrow", "icon-menu"]),
                            rng.choice(SVG_PATHS)))

    def image(self):
        rng = self.rng
        n = rng.getrandbits(32)
        return ('<figure class="%s"><img src="https://img.example/%08x/640.jpg" '
                'srcset="https://img.example/%08x/320.jpg 320w, https://img.example/%08x/640.jpg '
                '640w, https://img.example/%08x/1280.jpg 1280w" sizes="(min-width: 768px) 50vw, '
                '100vw" alt="%s" loading=lazy width=640 height=360>'
                '<figcaption class="caption">%s <span class="credit">Photo: %s</span>'
                '</figcaption></figure>'
                % (self.classes(1, 3), n, n, n, n, self.words(3, 8), self.words(5, 15),
                   self.words(1, 2)))

    def paragraph(self):
        rng = self.rng
        text = self.words(20, 80)
        if rng.random() < 0.3:
            text += " " + self.link() + " " + self.words(5, 20)
        if rng.random() < 0.2:
            text = "<strong>%s</strong> %s" % (self.words(2, 5), text)
        # Now and then the end tag is left out, as HTML allows.
        return "<p>%s%s" % (text, "" if rng.random() < 0.1 else "</p>")

    def table(self):
        rng = self.rng
        rows = []
        for _ in range(rng.randint(5, 20)):
            cells = "".join("<td class=\"%s\">%d</td>" % (rng.choice(["score", "num", ""]),
                                                         rng.randint(0, 99))
                            for _ in range(rng.randint(3, 7)))
            rows.append("<tr><th scope=row>%s</th>%s</tr>" % (self.words(1, 3), cells))
        return ('<table class="data-table table-striped"><caption>%s</caption><thead><tr>'
                '<th>Team</th><th>P</th><th>W</th><th>D</th></tr></thead><tbody>%s</tbody>'
                '</table>' % (self.words(2, 6), "".join(rows)))

    def link_list(self):
        rng = self.rng
        items = []
        for _ in range(rng.randint(3, 12)):
            # List items without end tags as often as with them.
            end = "</li>" if rng.random() < 0.5 else ""
            items.append('<li class="%s">%s%s%s' % (self.classes(1, 2),
                                                    self.svg() if rng.random() < 0.2 else "",
                                                    self.link(), end))
        return '<ul class="%s">%s</ul>' % (self.classes(), "".join(items))

    def inline_script(self):
        rng = self.rng
        # Markup-like text and comparisons inside a script must not end it early.
        return ('<script>(function(w,d){var s=d.createElement("script");s.async=true;'
                's.src="https://cdn.example/t.js?id=%d";if(w.innerWidth<768&&w.devicePixelRatio>1)'
                '{s.dataset.variant="m"}var h="<div class=\\"slot\\"></div>";'
                'd.head.appendChild(s);w.slots=(w.slots||[]).concat([%s]);})(window,document);'
                '</script>' % (rng.getrandbits(24),
                               ",".join(str(rng.getrandbits(12)) for _ in range(10))))

    def json_blob(self, items):
        rng = self.rng
        entries = []
        for _ in range(items):
            entries.append('{"id":%d,"title":"%s","url":"/story/%d","tags":["%s","%s"],'
                           '"score":%d.%02d,"html":"<p>%s<\\/p>"}'
                           % (rng.getrandbits(30), self.words(4, 10).replace('"', "'"),
                              rng.getrandbits(30), rng.choice(WORDS), rng.choice(WORDS),
                              rng.randint(0, 99), rng.randint(0, 99),
                              self.words(5, 12).replace('"', "'")))
        return ('<script type="application/json" data-hydrate="%s">{"props":{"items":[%s]}}'
                '</script>' % (rng.choice(LAYOUT_CLASSES), ",".join(entries)))

    def comment(self):
        return "<!-- %s -->" % self.words(3, 12).replace("--", "-")

    def form(self):
        return ('<form class="%s" action="/search" method=get><label for="q-%d" class="sr-only">'
                'Search</label><input id="q-%d" name=q type=search placeholder="Search&hellip;">'
                '<button type=submit class="btn btn-primary">%sGo</button></form>'
                % (self.classes(), self.article_no, self.article_no, self.svg()))

    def leaf(self):
        rng = self.rng
        r = rng.random()
        if r < 0.34:
            return "<h3 class=\"%s\">%s</h3>%s" % (self.classes(1, 3), self.link(),
                                                   self.paragraph())
        if r < 0.55:
            return self.paragraph()
        if r < 0.66:
            return self.link_list()
        if r < 0.74:
            return self.image()
        if r < 0.80:
            return '<span class="%s">%s</span>' % (self.classes(1, 2), self.svg())
        if r < 0.84:
            return self.table()
        if r < 0.88:
            return self.inline_script()
        if r < 0.91:
            return self.json_blob(rng.randint(2, 8))
        if r < 0.96:
            return self.comment()
        return self.form()

    def block(self, depth, limit):
        """A nested layout: wrappers several levels deep with content at the leaves. No new
        child is started once the page has reached `limit` bytes."""
        rng = self.rng
        tag = rng.choice(LAYOUT_TAGS)
        self.emit("<%s%s>" % (tag, self.attrs()))
        for _ in range(rng.randint(1, 4)):
            if self.size >= limit:
                break
            if depth < 9 and rng.random() < 0.55 - depth * 0.04:
                self.block(depth + 1, limit)
            else:
                self.emit(self.leaf())
        self.emit("</%s>\n" % tag)

    def head(self):
        rng = self.rng
        css = "".join(".%s{margin:%dpx %dpx;color:#%06x}" % (rng.choice(LAYOUT_CLASSES),
                                                             rng.randint(0, 32),
                                                             rng.randint(0, 32),
                                                             rng.getrandbits(24))
                      for _ in range(120))
        self.emit('<!DOCTYPE html>\n<html lang="en" class="no-js theme-light">\n<head>\n'
                  '<meta charset="utf-8">\n<meta name="viewport" content="width=device-width, '
                  'initial-scale=1">\n<title>The Daily Courier &ndash; News, Sport &amp; '
                  'Weather</title>\n<link rel="stylesheet" href="/assets/main.css">\n'
                  '<link rel="preload" as="font" href="/assets/serif.woff2" crossorigin>\n'
                  "<style>%s</style>\n" % css)
        self.emit(self.inline_script() + "\n")
        self.emit('<script type="application/ld+json">{"@context":"https://schema.org",'
                  '"@type":"NewsMediaOrganization","name":"The Daily Courier",'
                  '"url":"https://%s/"}</script>\n</head>\n' % PLAIN_HOST)

    def body_start(self):
        self.emit('<body class="home page-template layout-wide">\n<!-- header -->\n'
                  '<div id="page" class="site-wrapper">\n<header id="masthead" '
                  'class="site-header border-b bg-white">')
        self.emit('<nav class="nav flex items-center" aria-label="Main">%s%s</nav>'
                  % (self.link_list(), self.form()))
        self.emit("</header>\n<main id=\"content\" class=\"container mx-auto\">\n")

    def body_end(self):
        self.emit('</main>\n<footer class="footer"><div class="footer__links">%s</div>'
                  '<p class="credit">&copy; 2026 The Daily Courier</p></footer>\n</div>\n'
                  % self.link_list())
        self.emit(self.json_blob(40) + "\n")


def consent_dialog():
    """A consent banner with an accept and a reject-all button and a preference centre."""
    toggles = "".join(
        '<div class="ot-cat-item"><h4 class="ot-cat-header">%s</h4>'
        '<div class="ot-tgl"><input type="checkbox" name="ot-group-id-C000%d" '
        'id="ot-group-id-C000%d" aria-checked="true" class="category-switch-handler" '
        'checked><label class="ot-switch" for="ot-group-id-C000%d"><span '
        'class="ot-switch-nob"></span><span class="ot-label-txt">%s</span></label></div>'
        '<p class="ot-category-desc">Used to %s.</p></div>'
        % (name, i, i, i, name, purpose)
        for i, (name, purpose) in enumerate([
            ("Performance Cookies", "count visits and traffic sources"),
            ("Functional Cookies", "remember choices such as the region"),
            ("Targeting Cookies", "build a profile of interests"),
            ("Social Media Cookies", "share content with social networks")], start=2))
    return (
        '<div id="onetrust-consent-sdk"><div class="onetrust-pc-dark-filter ot-fade-in"></div>'
        '<div id="onetrust-banner-sdk" class="otFlat ot-bnr-w-logo" role="region" '
        'aria-label="Cookie banner"><div class="ot-sdk-container" role="dialog">'
        '<div class="ot-sdk-row"><div id="onetrust-group-container" class="ot-sdk-eight '
        'ot-sdk-columns"><div id="onetrust-policy"><h2 id="onetrust-policy-title">We value '
        'your privacy</h2><p id="onetrust-policy-text">We and our partners store and access '
        'information on your device &amp; process personal data, such as unique identifiers, '
        'to personalise content and ads. <a href="/privacy" class="ot-cookie-policy-link">'
        'Privacy notice</a></p></div></div><div id="onetrust-button-group-parent" '
        'class="ot-sdk-three ot-sdk-columns"><div id="onetrust-button-group">'
        '<button id="onetrust-pc-btn-handler" class="cookie-setting-link">Manage '
        'preferences</button><button id="onetrust-reject-all-handler">Reject all</button>'
        '<button id="onetrust-accept-btn-handler">Accept all</button></div></div></div></div>'
        '</div><div id="onetrust-pc-sdk" class="otPcCenter ot-hide ot-fade-in" role="dialog" '
        'aria-modal="true"><div class="ot-pc-header"><h2 id="ot-pc-title">Privacy preference '
        'centre</h2></div><div id="ot-pc-content" class="ot-pc-scrollbar">%s</div>'
        '<div class="ot-pc-footer"><button class="save-preference-btn-handler '
        'onetrust-close-btn-handler">Confirm my choices</button></div></div></div>\n' % toggles)


def prose_page(size_mb):
    """A text-heavy page as a book or a licence text is published: a handful of tags, long
    paragraphs wrapped at 72 columns, a character reference now and then, a heading every few
    dozen paragraphs. Text is most of the page, which is where a parser that copies text pays."""
    rng = random.Random(PAGE_SEED + 1)
    out = ['<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
           "<title>The Collected Reports of the Harbour Commission</title>\n"
           "<style>body{max-width:40em;margin:auto;font-family:serif}</style>\n</head>\n"
           '<body>\n<h1 id="top">The Collected Reports of the Harbour Commission</h1>\n']
    size = sum(len(x) for x in out)
    limit = int(size_mb * 1_000_000) - 200
    chapter = 0
    refs = ["&mdash;", "&#8217;", "&ldquo;", "&rdquo;", "&amp;", "&eacute;"]
    while size < limit:
        if chapter == 0 or rng.random() < 0.03:
            chapter += 1
            text = '<h2 id="ch%d">Chapter %d: %s</h2>\n' % (
                chapter, chapter, " ".join(rng.choice(WORDS) for _ in range(4)))
            out.append(text)
            size += len(text)
        lines = []
        line = []
        width = 0
        for _ in range(rng.randint(150, 900)):
            word = rng.choice(WORDS)
            r = rng.random()
            if r < 0.004:
                word += rng.choice(refs)
            elif r < 0.006:
                word = "<em>%s</em>" % word
            elif r < 0.07:
                word += rng.choice([",", ".", ";", ":"])
            if width + len(word) > 72:
                lines.append(" ".join(line))
                line, width = [], 0
            line.append(word)
            width += len(word) + 1
        lines.append(" ".join(line))
        text = "<p>%s</p>\n" % "\n".join(lines)
        out.append(text)
        size += len(text)
    return "".join(out)


def write_pages(out_dir, size_mb, prose=False):
    """The page of `size_mb` without and with the consent dialog; otherwise byte for byte the
    same."""
    if prose:
        text = prose_page(size_mb)
    else:
        page = PageWriter(PAGE_SEED)
        page.head()
        page.body_start()
        # The footer and the closing JSON blob add about 12 kB.
        limit = int(size_mb * 1_000_000) - 12_000
        while page.size < limit:
            page.block(0, limit)
        page.body_end()
        text = "".join(page.out)
    end = "</body>\n</html>\n"
    for consent in (False, True):
        with open(os.path.join(out_dir, page_name(size_mb, consent, prose)), "w",
                  encoding="utf-8", newline="\n") as f:
            f.write(text)
            if consent:
                f.write(consent_dialog())
            f.write(end)


# Words of consent and advertising widgets; disjoint from LAYOUT_CLASSES and from the page's ids.
BLOCK_WORDS = ["cookie", "consent", "gdpr", "cmp", "privacy", "banner", "notice", "popup",
               "overlay", "modal", "ccpa", "tracking", "sponsor", "promo", "newsletter", "optin",
               "subscribe", "paywall", "adblock", "interstitial", "sticky", "toast", "bar",
               "wall", "layer", "box", "container", "wrapper", "message", "dialog", "footer",
               "accept", "decline", "settings"]


def blocklist_names(rng, count):
    """`count` distinct entries: about four in ten ids, the rest classes."""
    seen = set()
    names = []
    while len(names) < count:
        parts = [rng.choice(BLOCK_WORDS[:22])]
        parts += [rng.choice(BLOCK_WORDS) for _ in range(rng.randint(1, 2))]
        if rng.random() < 0.6:
            parts.append("%x" % rng.getrandbits(rng.choice([8, 16, 24])))
        name = rng.choice(["-", "_"]).join(parts)
        kind = "#" if rng.random() < 0.4 else "."
        if (kind, name) in seen:
            continue
        seen.add((kind, name))
        names.append((kind, name))
    return names


def write_blocklist(path, entries):
    # One sequence for all lengths: the shorter lists are prefixes of the longer ones.
    rng = random.Random(BLOCKLIST_SEED)
    names = blocklist_names(rng, entries)
    noise = random.Random(BLOCKLIST_SEED + 1)
    lines = ["[Adblock Plus 2.0]", "! Title: Consent and annoyance filters (generated)",
             "! Expires: 4 days", "! Homepage: https://filters.example/", ""]
    for i, (kind, name) in enumerate(names):
        if i % 250 == 0:
            lines.append("! --- section %d ---" % (i // 250 + 1))
        r = noise.random()
        if r < 0.01:
            # Site-specific, element-qualified and network rules: all ignored by the blocker.
            lines.append(noise.choice([
                "news.example##.%s" % name, "##div[id^=\"%s\"]" % name,
                "||%s.tracker.example^$third-party" % name, "###%s > .inner" % name]))
        elif r < 0.015:
            lines.append("")
        lines.append("##" + kind + name)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def write_rules(rules_dir):
    """A rule file for RULE_SITE and some for other sites, as a user's folder holds them."""
    os.makedirs(rules_dir, exist_ok=True)
    rng = random.Random(RULES_SEED)
    for i in range(24):
        site = "%s-%d.example" % (rng.choice(["gazette", "tribune", "post", "chronicle"]), i)
        with open(os.path.join(rules_dir, site + ".xml"), "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<rules>\n'
                    '  <click element="#consent-%x .reject"/>\n</rules>\n' % rng.getrandbits(16))
    with open(os.path.join(rules_dir, RULE_SITE + ".xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                "<!-- The preference centre opens without delay here. -->\n<rules>\n"
                '  <click element="#onetrust-pc-btn-handler"/>\n'
                '  <wait time="0"/>\n'
                '  <remove element="#onetrust-consent-sdk"/>\n'
                "  <js source=\"document.body.style.overflow = 'auto'\"/>\n"
                '  <debug type="info" msg="Consent dialog removed"/>\n'
                "</rules>\n")


def outputs(sizes, entries, prose_sizes=()):
    """(file name, writer) for every output, in a fixed order."""
    items = []
    for size in sizes:
        # Both variants come from one writer; the stamp is kept under the plain page's name.
        items.append((page_name(size, False),
                      lambda p, s=size: write_pages(os.path.dirname(p), s)))
    for size in prose_sizes:
        items.append((page_name(size, False, True),
                      lambda p, s=size: write_pages(os.path.dirname(p), s, True)))
    items.append(("page-empty.html", lambda p: open(p, "w").close()))
    for n in entries:
        items.append((blocklist_name(n), lambda p, n=n: write_blocklist(p, n)))
    items.append(("rules", write_rules))
    return items


def generate(out_dir, sizes, entries, prose_sizes=(), log=sys.stderr):
    """Writes what is missing or stale in out_dir; returns the number of outputs written."""
    os.makedirs(out_dir, exist_ok=True)
    manifest_path = os.path.join(out_dir, "MANIFEST")
    done = set()
    if os.path.exists(manifest_path):
        with open(manifest_path, encoding="utf-8") as f:
            done = set(f.read().split())
    written = 0
    for name, writer in outputs(sizes, entries, prose_sizes):
        key = hashlib.sha1(("%d:%s" % (GENERATOR_VERSION, name)).encode()).hexdigest()[:12]
        stamp = "%s@%s" % (name, key)
        path = os.path.join(out_dir, name)
        consent_path = path
        if name.startswith("page-") and name != "page-empty.html":
            consent_path = path.replace(".html", "-consent.html")
        if stamp in done and os.path.exists(path) and os.path.exists(consent_path):
            continue
        if log:
            print("generating %s" % path, file=log)
        writer(path)
        done.add(stamp)
        written += 1
        with open(manifest_path, "w", encoding="utf-8") as f:
            f.write("\n".join(sorted(done)) + "\n")
    return written


def parse_list(text, kind):
    return [kind(x) for x in text.split(",") if x]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out_dir")
    parser.add_argument("--sizes", default="0.1,1,5,20", help="page sizes in MB (10^6 bytes)")
    parser.add_argument("--entries", default="100,1000,15000", help="blocklist lengths")
    parser.add_argument("--prose", default="14", help="sizes of the text-heavy page in MB")
    args = parser.parse_args()
    generate(args.out_dir, parse_list(args.sizes, float), parse_list(args.entries, int),
             parse_list(args.prose, float))


if __name__ == "__main__":
    main()
