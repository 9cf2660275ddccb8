/*
 * Checks that CSS selector text is either parsed into the expected structure or refused with a
 * message and an offset, and that the different ways of matching a selector against a parsed page
 * agree. Parsing is tested against tables of dumps and error strings. Matching goes through
 * matched_ids, which takes the enumeration by for_each_match as its reference, holds the
 * single-element matcher, the memo and the candidate walks against it, and returns the ids for the
 * caller to compare. The random tests use fixed seeds, so a failure can be repeated. The last test
 * reads its selectors from the blockers' catalogue and so follows changes made there.
 */
#include "html/selector.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "blockers/recogniser.h"
#include "html/document.h"

namespace dc::html {
namespace {

// The dump shows how the parser nested and normalised the text: type, attribute and pseudo-class
// names come out in lower case, while ids and classes keep the case they were written in.
TEST(Selector, ParsesToDump) {
  struct Case {
    const char* text;
    // Null for text that must not parse, so that a refused form can stand beside the accepted one
    // it resembles.
    const char* dump;
  };
  const Case cases[] = {
      {"div", "list{complex{compound{type{div}}}}"},
      {"DiV", "list{complex{compound{type{div}}}}"},
      {"*", "list{complex{compound{universal{}}}}"},
      {"*.a", "list{complex{compound{universal{}class{a}}}}"},
      {"#Main-1", "list{complex{compound{id{Main-1}}}}"},
      {"#-x", "list{complex{compound{id{-x}}}}"},
      {".Foo_bar", "list{complex{compound{class{Foo_bar}}}}"},
      {"div#a.b.c", "list{complex{compound{type{div}id{a}class{b}class{c}}}}"},
      {"div > .a", "list{complex{compound{type{div}} child compound{class{a}}}}"},
      {"a b", "list{complex{compound{type{a}} descendant compound{type{b}}}}"},
      {" \t\na\n\f\r b \n", "list{complex{compound{type{a}} descendant compound{type{b}}}}"},
      {"a>b+c~d",
       "list{complex{compound{type{a}} child compound{type{b}} next-sibling compound{type{c}} "
       "subsequent-sibling compound{type{d}}}}"},
      {"a , b,c",
       "list{complex{compound{type{a}}} complex{compound{type{b}}} "
       "complex{compound{type{c}}}}"},
      {"a/* note */b", nullptr},
      {"a/* note */ > /**/b", "list{complex{compound{type{a}} child compound{type{b}}}}"},
      // Escapes in identifiers: a code point, hex with its terminating space, invalid code
      // points, a leading digit, non-ASCII text.
      {".a\\:b", "list{complex{compound{class{a:b}}}}"},
      {".\\31 23", "list{complex{compound{class{123}}}}"},
      {"#\\0", "list{complex{compound{id{\xEF\xBF\xBD}}}}"},
      {"#\\110000x", "list{complex{compound{id{\xEF\xBF\xBDx}}}}"},
      // CR LF after a hex escape is the one blank that ends it.
      {".\\31\r\nx", "list{complex{compound{class{1x}}}}"},
      {".\\E9t\\E9", "list{complex{compound{class{\xC3\xA9t\xC3\xA9}}}}"},
      {".caf\xC3\xA9", "list{complex{compound{class{caf\xC3\xA9}}}}"},
      {"[id]", "list{complex{compound{attr{id}}}}"},
      {"[ ID ]", "list{complex{compound{attr{id}}}}"},
      {"[type=checkbox]", "list{complex{compound{attr{type=checkbox}}}}"},
      {"[type='check box']", "list{complex{compound{attr{type=check box}}}}"},
      {"[type=\"a'b\"]", "list{complex{compound{attr{type=a'b}}}}"},
      {"[a='it\\'s']", "list{complex{compound{attr{a=it's}}}}"},
      {"[a='']", "list{complex{compound{attr{a=}}}}"},
      {"[a~=b][a|=b][a^=b][a$=b][a*=b]",
       "list{complex{compound{attr{a~=b}attr{a|=b}attr{a^=b}attr{a$=b}attr{a*=b}}}}"},
      {"[ a = b i ]", "list{complex{compound{attr{a=b i}}}}"},
      {"[a=b S]", "list{complex{compound{attr{a=b}}}}"},
      {":first-child:LAST-CHILD", "list{complex{compound{first-child{}last-child{}}}}"},
      {":nth-child(odd)", "list{complex{compound{nth-child{2n+1}}}}"},
      {":nth-child(EVEN)", "list{complex{compound{nth-child{2n+0}}}}"},
      {":nth-child(17)", "list{complex{compound{nth-child{0n+17}}}}"},
      {":nth-child(+5)", "list{complex{compound{nth-child{0n+5}}}}"},
      {":nth-child(-5)", "list{complex{compound{nth-child{0n-5}}}}"},
      {":nth-child(n)", "list{complex{compound{nth-child{1n+0}}}}"},
      {":nth-child(+n)", "list{complex{compound{nth-child{1n+0}}}}"},
      {":nth-child(-n+3)", "list{complex{compound{nth-child{-1n+3}}}}"},
      {":nth-child(2n+1)", "list{complex{compound{nth-child{2n+1}}}}"},
      {":nth-child(2n-1)", "list{complex{compound{nth-child{2n-1}}}}"},
      {":nth-child(-2N-10)", "list{complex{compound{nth-child{-2n-10}}}}"},
      {":nth-child( 3n + 2 )", "list{complex{compound{nth-child{3n+2}}}}"},
      {":nth-child(3n - 2)", "list{complex{compound{nth-child{3n-2}}}}"},
      {":nth-child(3n -2)", "list{complex{compound{nth-child{3n-2}}}}"},
      {":nth-child(3n- 2)", "list{complex{compound{nth-child{3n-2}}}}"},
      {":nth-child(n- 2)", "list{complex{compound{nth-child{1n-2}}}}"},
      {":nth-child(-n-2)", "list{complex{compound{nth-child{-1n-2}}}}"},
      {":nth-child(0n+0)", "list{complex{compound{nth-child{0n+0}}}}"},
      {":nth-child(99999999999)", "list{complex{compound{nth-child{0n+2147483647}}}}"},
      {"div:nth-child(17) > div",
       "list{complex{compound{type{div}nth-child{0n+17}} child compound{type{div}}}}"},
  };
  for (const Case& c : cases) {
    SelectorParseResult parsed = parse_selector(c.text);
    if (c.dump == nullptr) {
      EXPECT_FALSE(parsed.selector) << c.text;
      continue;
    }
    // ASSERT rather than EXPECT, because the lines below dereference the selector; a failure here
    // ends the whole test, not only this row.
    ASSERT_TRUE(parsed.selector) << c.text << ": " << parsed.error;
    // A successful parse must leave the message empty, so that callers may print or test it
    // without looking at the selector first.
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.selector->dump(), c.dump) << c.text;
  }
  // A NUL in a string is U+FFFD, as it is everywhere in CSS, not the end of the string.
  SelectorParseResult nul = parse_selector(std::string_view("[a=\"x\0y\"]", 9));
  // The length 9 is passed explicitly because a view built from the bare literal would end at the
  // NUL, after "[a=" and the opening quote with its x, and the test would then see an unterminated
  // string instead.
  ASSERT_TRUE(nul.selector) << nul.error;
  EXPECT_EQ(nul.selector->dump(), "list{complex{compound{attr{a=x\xEF\xBF\xBDy}}}}");
}

// Pins the exact wording and the offset of each message. Offsets count from 0 and point at the
// start of the offending token, or at the length of the text when it ends too early: "a," gives 2.
TEST(Selector, RejectsWithMessage) {
  struct Case {
    const char* text;
    // Null for text that must parse after all, kept here as the contrast to the rows around it.
    const char* error;
  };
  // For arguments of :nth-child() the offset is that of the token which breaks the grammar, not of
  // the pseudo-class. In ":nth-child(2n+1 of p)" the opening part takes 11 characters and "2n+1 "
  // another 5, so the error is at 16, where "of" starts. A token that is wrong as a whole, such as
  // "1.5" or "2n1", is reported at its own start, 11.
  const Case cases[] = {
      {"", "unexpected end of selector at 0"},
      {"   ", "unexpected end of selector at 3"},
      {"a,", "unexpected end of selector at 2"},
      {"a, ", "unexpected end of selector at 3"},
      {",a", "unexpected ',' at 0"},
      {"a,,b", "unexpected ',' at 2"},
      {"a >", "unexpected end of selector at 3"},
      {"> a", "unexpected '>' at 0"},
      {"a > > b", "unexpected '>' at 4"},
      {"a/* */b", "unexpected identifier 'b' at 6"},
      {".a div", nullptr},
      {"[a]b", "unexpected identifier 'b' at 3"},
      {"a*", "unexpected '*' at 1"},
      {". a", "unexpected white space at 1"},
      {".1a", "unexpected dimension '.1a' at 0"},
      {"#1a", "invalid id '#1a' at 0"},
      {"#", "unexpected '#' at 0"},
      {"a:hover", "unknown pseudo-class ':hover' at 1"},
      {"a:not(.b)", "unknown pseudo-class ':not()' at 1"},
      {":has(a)", "unknown pseudo-class ':has()' at 0"},
      {":nth-last-child(1)", "unknown pseudo-class ':nth-last-child()' at 0"},
      {"a::before", "unsupported pseudo-element '::before' at 1"},
      {"a:before", "unknown pseudo-class ':before' at 1"},
      {"a:", "unexpected end of selector at 2"},
      {"a: b", "unexpected white space at 2"},
      {"ns|a", "unexpected '|' at 2"},
      {"*|a", "unexpected '|' at 1"},
      {"|a", "unexpected '|' at 0"},
      {"[ns|a]", "unexpected '|' at 3"},
      {"[*|a]", "unexpected '*' at 1"},
      {"[a", "unexpected end of selector at 2"},
      {"[a=b", "unexpected end of selector at 4"},
      {"[a=]", "unexpected ']' at 3"},
      {"[a==b]", "unexpected '=' at 3"},
      {"[a~ =b]", "unexpected '~' at 2"},
      {"[a!=b]", "unexpected '!' at 2"},
      {"[a=b c]", "unknown attribute flag 'c' at 5"},
      {"[a=b i i]", "unexpected identifier 'i' at 7"},
      {"[a=1]", "unexpected number '1' at 3"},
      {"[a='b]", "unterminated string at 3"},
      {"[a='b\n']", "unterminated string at 3"},
      {"[]", "unexpected ']' at 1"},
      {"['a']", "unexpected string 'a' at 1"},
      {"a(b)", "unexpected function 'a(' at 0"},
      {"@media", "unexpected '@media' at 0"},
      {"a -->b", "unexpected '-->' at 2"},
      {"a{}", "unexpected '{' at 1"},
      {"a;", "unexpected ';' at 1"},
      {"a\\\nb", "unexpected '\\' at 1"},
      {":nth-child()", "invalid :nth-child() argument at 11"},
      {":nth-child(", "invalid :nth-child() argument at 11"},
      {":nth-child(2n+1 of p)", "invalid :nth-child() argument at 16"},
      {":nth-child(1.5)", "invalid :nth-child() argument at 11"},
      {":nth-child(1.5n)", "invalid :nth-child() argument at 11"},
      {":nth-child(n+1.5)", "invalid :nth-child() argument at 12"},
      {":nth-child(+ n)", "invalid :nth-child() argument at 11"},
      {":nth-child(+-n)", "invalid :nth-child() argument at 12"},
      {":nth-child(+odd)", "invalid :nth-child() argument at 12"},
      {":nth-child(2n+-1)", "invalid :nth-child() argument at 14"},
      {":nth-child(2n + -1)", "invalid :nth-child() argument at 16"},
      {":nth-child(2n- -1)", "invalid :nth-child() argument at 15"},
      {":nth-child(2n1)", "invalid :nth-child() argument at 11"},
      {":nth-child(n 1)", "invalid :nth-child() argument at 13"},
      {":nth-child(--n)", "invalid :nth-child() argument at 11"},
      {":nth-child(x)", "invalid :nth-child() argument at 11"},
      {":nth-child(2%)", "invalid :nth-child() argument at 11"},
  };
  for (const Case& c : cases) {
    SelectorParseResult parsed = parse_selector(c.text);
    if (c.error == nullptr) {
      EXPECT_TRUE(parsed.selector) << c.text;
      continue;
    }
    // The streamed text is evaluated only when the expectation fails, which is when the selector
    // holds a value, so the dereference never touches an empty one.
    EXPECT_FALSE(parsed.selector) << c.text << " gave " << parsed.selector->dump();
    EXPECT_EQ(parsed.error, c.error) << c.text;
  }
}

TEST(Selector, RandomTextParsesOrFailsCleanly) {
  // Texts built from the characters that matter to the tokenizer and the grammar: each one
  // either parses and can be matched, or gives an error with an offset inside the text.
  std::mt19937 random(4242);
  // Characters are picked byte by byte, so the two bytes of the last letter can turn up apart or
  // in the wrong order, and the parser also gets text that is not valid UTF-8.
  const std::string_view kAlphabet = "ab-_n019 .#:[]()=~|^$*+>,'\"\\/\n\xC3\xA9";
  Document document = Document::parse("<div class=a><p id=b title=a></p></div>");
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    // Lengths run from 0 to 11, so the empty text is among the inputs.
    for (int i = random() % 12; i > 0; --i) text += kAlphabet[random() % kAlphabet.size()];
    SelectorParseResult parsed = parse_selector(text);
    if (parsed.selector) {
      EXPECT_EQ(parsed.error, "");
      // The result is dropped on purpose: the point is that whatever the parser accepts can also
      // be matched without a crash or a hang.
      select_all(document, *parsed.selector);
      continue;
    }
    // Searched from the end, since the offset is the last thing in a message and a quoted piece of
    // the selector may come before it. The 4 added below skips the length of " at ".
    size_t at = parsed.error.rfind(" at ");
    ASSERT_NE(at, std::string::npos) << text << ": " << parsed.error;
    // An offset equal to the size is allowed, because errors about a missing rest are reported
    // just past the last character.
    EXPECT_LE(std::stoul(parsed.error.substr(at + 4)), text.size()) << text;
  }
}

// The ids of the elements that match `text`, in document order, joined by spaces. Also checks
// that Selector::matches, which matches one element right to left, agrees with the
// enumeration, which matches all of them in document order.
std::string matched_ids(const Document& document, std::string_view text) {
  SelectorParseResult parsed = parse_selector(text);
  // The message is returned in place of the ids, so that a caller's comparison fails and shows why
  // the selector was refused.
  if (!parsed.selector) return "error: " + parsed.error;
  std::string ids;
  // Indexed by element index and filled by the enumeration; the checks below compare against it,
  // so it has to be complete before the first of them runs.
  std::vector<bool> enumerated(document.size());
  for_each_match(document, *parsed.selector, [&](const Element& element) {
    if (!ids.empty()) ids += " ";
    // An element without an id appears as "?", while one with an empty id adds an empty name and
    // so leaves two spaces in a row.
    ids += element.id().value_or("?");
    enumerated[element.index()] = true;
    // Returning true asks for the next match; false would end the enumeration early and leave the
    // marks incomplete.
    return true;
  });
  // A memo asked from the last element back, so that each answer waits on decisions of
  // elements not asked yet, and the same for the element or an ancestor.
  MatchMemo memo(document, *parsed.selector, MatchMemo::Reach::kSelfOrAncestor);
  // The index is tested before it is decremented, so three elements are visited as 2, 1, 0 and the
  // unsigned counter is never used after it wraps.
  for (uint32_t i = document.size(); i-- > 0;) {
    Element element = document.element(i);
    EXPECT_EQ(parsed.selector->matches(element), enumerated[i])
        << text << " on element " << i << " (" << element.tag_name() << ")";
    EXPECT_EQ(memo.matches(i), enumerated[i]) << text << " memo on element " << i;
    // Worked out the plain way, by climbing from the element itself to the root. The start counts
    // too: an element that matches answers yes even if none of its ancestors does.
    bool self_or_ancestor = false;
    for (std::optional<Element> at = element; at; at = at->parent()) {
      self_or_ancestor = self_or_ancestor || enumerated[at->index()];
    }
    EXPECT_EQ(memo.matches_self_or_ancestor(i), self_or_ancestor) << text << " on element " << i;
    if (enumerated[i]) {
      // The first candidate is a lower bound: a search may start there without missing a match. It
      // need not match itself, hence "at most" and not "equal".
      EXPECT_LE(first_candidate(document, *parsed.selector), i) << text;
    }
  }
  // Each element was asked about twice above, once for itself and once with its ancestors. The
  // bound shows that the memo keeps its decisions instead of counting the same element again.
  EXPECT_LE(memo.decided(), document.size());
  // The candidates come in document order, each once, and every match is among them.
  std::vector<bool> candidate(document.size());
  // kNone stands for "no candidate yet". The strict comparison below then covers both rules at
  // once, since a repeated index fails it just as one out of order does.
  uint32_t previous = kNone;
  for_each_candidate(document, *parsed.selector, [&](uint32_t i) {
    EXPECT_TRUE(previous == kNone || previous < i) << text << ": " << i << " after " << previous;
    EXPECT_LT(i, document.size()) << text;
    previous = i;
    // EXPECT_LT records a failure but goes on, so the write needs a guard of its own against an
    // index beyond the vector.
    if (i < document.size()) candidate[i] = true;
    return true;
  });
  for (uint32_t i = 0; i < document.size(); ++i) {
    // Candidates may include elements that do not match, but not the reverse: a match that is no
    // candidate would be lost by a search that looks at candidates only.
    EXPECT_TRUE(!enumerated[i] || candidate[i]) << text << ": match " << i << " not a candidate";
    // When the selector names nothing to narrow by, each element has to be a candidate.
    EXPECT_TRUE(names_candidates(*parsed.selector) || candidate[i]) << text;
  }
  // A walk that passes over the subtree of each candidate it visits visits the candidates
  // that no candidate visited before holds.
  std::vector<uint32_t> outside, walked;
  // `end` is the first index after the subtree of the last candidate taken, and candidates before
  // it lie inside that subtree. If the candidates in kPage were d1, p1, p3 and d2, at 3, 4, 7 and
  // 8, taking 3 would move `end` to 8, so 4 and 7 are passed over and the result is 3 and 8.
  for (uint32_t i = 0, end = 0; i < document.size(); ++i) {
    if (!candidate[i] || i < end) continue;
    outside.push_back(i);
    end = after_subtree(document, i);
  }
  // Unlike the callback of for_each_candidate, this one returns an index: where the walk is to go
  // on. Returning the end of the subtree is what makes it skip the candidates inside.
  walk_candidates(document, *parsed.selector, [&](uint32_t i) {
    walked.push_back(i);
    return after_subtree(document, i);
  });
  EXPECT_EQ(walked, outside) << text;
  return ids;
}

// Gives 19 elements: html, head and body at 0 to 2, then those with ids in the order written, up
// to l5 at 18. Only html and head lack an id. The values are chosen to be near misses of each
// other: "boxy" beside "box", "english" beside "en", "CHECKBOX" beside "checkbox", and a class
// list with two spaces in it.
constexpr char kPage[] = R"(<!doctype html>
<body id=body>
<div id=d1 class="box  Wide">
  <p id=p1 class=box lang=en-GB data-x="a b" title="Hello World"></p>
  <p id=p2 class="boxy" lang=en data-x=ab></p>
  <span id=s1 lang=english><p id=p3 class=box data-x=""></p></span>
</div>
<div id=d2 class=box>
  <input id=i1 type=checkbox aria-checked=true>
  <input id=i2 type=checkbox aria-checked=false>
  <input id=i3 type=CHECKBOX aria-checked=true>
  <INPUT id=i4 Type=checkbox Aria-Checked=true>
</div>
<ul id=u><li id=l1></li><li id=l2></li><li id=l3></li><li id=l4></li><li id=l5></li></ul>
</body>)";

// The element after a subtree, against the first later element that the subtree's root is
// not an ancestor of: text, comments and template contents between them, deep nesting, and
// subtrees that run to the end of the page.
TEST(Selector, AfterSubtreeIsTheFirstElementOutsideIt) {
  // None of the divs is closed, so the subtree of each runs to the end of the page and the
  // expected answer for it is the size of the document, 304, not the index of an element.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<div>";
  deep += "<p></p>";
  for (const std::string& page :
       {std::string(kPage),
        std::string("<div><template><p></p></template>text<b></b></div>"
                    "<!-- c --><i></i>"),
        std::string("<table><tr><td>x</td></tr></table>t<svg><g></g></svg>"), deep}) {
    // Only the start of the page is traced, enough to tell the pages apart without printing the
    // 300 divs on a failure.
    SCOPED_TRACE(page.substr(0, 80));
    Document document = Document::parse(page);
    for (uint32_t i = 0; i < document.size(); ++i) {
      // Elements are numbered in document order, so the descendants of element i follow it without
      // a gap. The count can therefore stop at the first element that i does not hold, and a
      // childless element gives i + 1.
      uint32_t expected = i + 1;
      auto holds = [&](uint32_t j) {
        // Climbs from j to the root and looks for i on the way, using parent links alone, so that
        // the expected value does not depend on the function under test.
        for (std::optional<Element> at = document.element(j); at; at = at->parent()) {
          if (at->index() == i) return true;
        }
        return false;
      };
      while (expected < document.size() && holds(expected)) ++expected;
      EXPECT_EQ(after_subtree(document, i), expected) << "element " << i;
    }
  }
}

TEST(Selector, MatchesInDocumentOrder) {
  struct Case {
    const char* selector;
    const char* ids;
  };
  // Expected ids follow the page, not the selector: "#p2, #p1" gives "p1 p2". An empty operand
  // matches nothing with ~=, ^=, $= and *=, but "=" with an empty value finds p3, whose attribute
  // is empty. For 3n-1 among five items, n = 1 gives 2 and n = 2 gives 5, while n = 0 gives -1,
  // which is no position. The root counts as a first child although it has no parent, hence the
  // "?" for "html:first-child".
  const Case cases[] = {
      {"p", "p1 p2 p3"},
      {"P", "p1 p2 p3"},
      {"#p2", "p2"},
      {"#P2", ""},
      {".box", "d1 p1 p3 d2"},
      {".wide", ""},
      {".Wide.box", "d1"},
      {"div.box > p", "p1 p2"},
      {"div p", "p1 p2 p3"},
      {"div > span > p", "p3"},
      {"body > div > p", "p1 p2"},
      {"body p", "p1 p2 p3"},
      {"#d1 .box", "p1 p3"},
      {"html > p", ""},
      {"span ~ p", ""},
      {"p + p", "p2"},
      {"p ~ span", "s1"},
      {"p ~ p", "p2"},
      {"div + div", "d2"},
      {"#d1 ~ ul > li + li", "l2 l3 l4 l5"},
      {"p, #d1, li:first-child", "d1 p1 p2 p3 l1"},
      // Lists of ids and classes, which come from the document's index: in document order,
      // each element once.
      {"#p2, #p1", "p1 p2"},
      {".box, #d1", "d1 p1 p3 d2"},
      {"p#p1.box", "p1"},
      {"div#p1", ""},
      {"#absent, .absent", ""},
      {"*", "? ? body d1 p1 p2 s1 p3 d2 i1 i2 i3 i4 u l1 l2 l3 l4 l5"},
      {"[lang]", "p1 p2 s1"},
      {"[LANG]", "p1 p2 s1"},
      {"[lang=en]", "p2"},
      {"[lang|=en]", "p1 p2"},
      {"[lang|=EN]", ""},
      {"[lang|=EN i]", "p1 p2"},
      {"[data-x~=a]", "p1"},
      {"[data-x~='a b']", ""},
      {"[data-x~='']", ""},
      {"[data-x^=a]", "p1 p2"},
      {"[data-x^='']", ""},
      {"[data-x$=b]", "p1 p2"},
      {"[data-x*=' ']", "p1"},
      {"[data-x*='']", ""},
      {"[data-x='']", "p3"},
      {"[title*=world]", ""},
      {"[title*=world i]", "p1"},
      {"[title='hello world' i]", "p1"},
      {"input[type=checkbox][aria-checked=true]", "i1 i4"},
      {"li:nth-child(odd)", "l1 l3 l5"},
      {"li:nth-child(even)", "l2 l4"},
      {"li:nth-child(2)", "l2"},
      {"li:nth-child(-n+2)", "l1 l2"},
      {"li:nth-child(n+4)", "l4 l5"},
      {"li:nth-child(3n-1)", "l2 l5"},
      {"li:nth-child(0)", ""},
      {"li:last-child", "l5"},
      {"li:first-child:last-child", ""},
      {"html:first-child", "?"},
      {"body > :nth-child(2)", "d2"},
      {"body > div:nth-child(3)", ""},
  };
  Document document = Document::parse(kPage);
  for (const Case& c : cases) EXPECT_EQ(matched_ids(document, c.selector), c.ids) << c.selector;
}

// Type selectors compare known names by the parser's tag and other names by text; foreign
// names keep their case in the tree but match case-insensitively, as in an HTML document.
TEST(Selector, MatchesNamesOfEveryKind) {
  struct Case {
    const char* selector;
    const char* ids;
  };
  // The colon in an attribute name has to be escaped, or it would start a pseudo-class. "[href]"
  // finds nothing because the name compared is the whole "xlink:href".
  const Case cases[] = {
      {"div", "d"},
      {"my-widget", "w"},
      {"MY-WIDGET", "w"},
      {"svg", "s"},
      {"foreignObject", "f"},
      {"foreignobject", "f"},
      {"lineargradient", "g"},
      {"custom-thing", "c"},
      {"mi", "m"},
      {"[xlink\\:href]", "u"},
      {"[href]", ""},
      {"i + i", "i2"},
      {"i ~ i", "i2"},
      {"i:last-child", "i2"},
      // Text after an element does not make it any less the last child.
      {"b:last-child", "b"},
  };
  // Inside svg, "/>" really closes an element, so g, c and u are siblings there and not nested in
  // one another. The comment and the text between i1 and i2 are there to show that sibling
  // combinators look at elements only.
  Document document = Document::parse(
      "<div id=d><My-Widget id=w></My-Widget><svg id=s><foreignObject id=f></foreignObject>"
      "<linearGradient id=g /><Custom-Thing id=c /><use id=u xlink:href=#x /></svg>"
      "<math><mi id=m></mi></math><p><i id=i1></i><!-- between -->text<i id=i2></i>tail"
      "<!-- end --></p><b id=b></b>more</div>");
  for (const Case& c : cases) EXPECT_EQ(matched_ids(document, c.selector), c.ids) << c.selector;
}

// What narrows the candidates beyond ids and classes: rare tags (a custom element's name among
// them), the attributes that mark a dialog, and parts of ids and classes.
TEST(Selector, NarrowsByRareTagsDialogMarksAndPartsOfNames) {
  struct Case {
    const char* selector;
    const char* ids;
  };
  // Rows with several parts check that the sources are merged in page order: "x-banner, dialog"
  // alternates between the two tags. Substring tests apply to the whole attribute value and not to
  // single class names, so 'Pill x' matches across the space in "BigPill x", and "[class$=Pill]"
  // leaves p1 out because its value ends in "x".
  const Case cases[] = {
      {"dialog", "g1 g2"},
      {"div > dialog[aria-modal]", "g2"},
      {"form", "f1"},
      {"form[action^='https://a.'][action$='/save'], form[action*=b]", "f1"},
      {"iframe", "i1"},
      {"x-banner", "x1 x3"},
      {"X-BANNER", "x1 x3"},
      {"x-banner.on", "x3"},
      {"x-other, x-banner", "x1 x2 x3"},
      {"x-banner, dialog", "x1 g1 x3 g2"},
      {"x-banner, p", "x1 p1 p2 x3"},
      {"lineargradient", "v1"},
      {"[aria-label]", "p1 b1"},
      {"[aria-label^=Close]", "b1"},
      {"[role=dialog] [aria-label^=Close]", "b1"},
      {"[role]", "d1"},
      {"[ARIA-MODAL]", "g2"},
      {"[class*=Pill]", "p1 b1"},
      {"[class*=Pills__]", "b1"},
      {"div[class*=Card] > [class*=Pill]", "p1 b1"},
      {"[class*='Pill x']", "p1"},
      {"[class*=pill]", ""},
      {"[class*=pill i]", "p1 b1"},
      {"[class^=Big]", "d1 p1"},
      {"[class$=Pill]", "b1"},
      {"[class|=on]", "x3"},
      {"[class~=on]", "x3"},
      {"[class=on]", "x3"},
      {"[class='']", ""},
      {"[id*='1']", "d1 x1 g1 f1 i1 p1 b1 v1"},
      {"[id$='2']", "x2 p2 g2"},
      {"[id|=x]", ""},
      {"[id~=p1]", "p1"},
      {"[id=b1]", "b1"},
      {"[id^=g]", "g1 g2"},
  };
  // x1 and x3, like g1 and g2, lie in different top-level divs with other elements between them,
  // so a wrong merge order would show in the ids.
  Document document = Document::parse(
      "<div id=d1 role=dialog class='BigCard'><x-banner id=x1></x-banner><x-other id=x2>"
      "</x-other><dialog id=g1></dialog><form id=f1 action='https://a.b/save'></form>"
      "<iframe id=i1></iframe><p id=p1 class='BigPill x' aria-label=Label></p>"
      "<button id=b1 class='Pills__StyledPill' aria-label='Close it'></button></div>"
      "<div><p id=p2></p><x-banner id=x3 class=on></x-banner><dialog id=g2 aria-modal=true>"
      "</dialog><svg><linearGradient id=v1 /></svg></div>");
  for (const Case& c : cases) EXPECT_EQ(matched_ids(document, c.selector), c.ids) << c.selector;
}

TEST(Selector, BacktracksPastTheNearestMatchingAncestor) {
  // The nearest ".a" and the nearest "div" above #t are the wrong ones; the match needs the
  // outer ones.
  Document document = Document::parse(
      "<section class=a><div><p class=a><span><i id=t></i></span></p></div></section>"
      "<div class=b><p class=c></p><p id=u></p></div>");
  // Climbing from #t meets span, p, div and section in turn, so the matcher must pass over two
  // ancestors before "div" fits, and only then test its parent.
  EXPECT_EQ(matched_ids(document, "section > div i"), "t");
  EXPECT_EQ(matched_ids(document, ".a > div i"), "t");
  EXPECT_EQ(matched_ids(document, ".a > div > p > span > i"), "t");
  // The section and the p are both ancestors of #t, but the parent of that p is the div. A matcher
  // that took ">" for "some ancestor" would wrongly find t here.
  EXPECT_EQ(matched_ids(document, "section > p i"), "");
  EXPECT_EQ(matched_ids(document, ".b > .c + p"), "u");
  EXPECT_EQ(matched_ids(document, ".b > .c ~ p"), "u");
  EXPECT_EQ(matched_ids(document, "div .c + #u"), "u");
}

TEST(Selector, BothMatchersAgreeOnRandomPages) {
  // Small random pages and selectors with every combinator: matched_ids checks that matching
  // one element right to left and enumerating in document order give the same elements.
  std::mt19937 random(20261220);
  const char* const kCompounds[] = {"p",
                                    "div",
                                    "*",
                                    ".x",
                                    ".y",
                                    "p.x",
                                    "div.y",
                                    ":first-child",
                                    ":last-child",
                                    ":nth-child(2n)",
                                    "[title]",
                                    "dialog",
                                    "form.x",
                                    "x-a",
                                    "x-b",
                                    "[role]",
                                    "[aria-label=a]",
                                    "[class*=x]",
                                    "[class^=y]",
                                    "[class$=x]",
                                    "[id*='1']",
                                    "[id$='2']",
                                    "[class|=x]",
                                    "dialog, x-a",
                                    "x-b, form, [role]"};
  const char* const kCombinators[] = {" ", " > ", " + ", " ~ "};
  const char* const kTags[] = {"p", "div", "span", "dialog", "form", "x-a", "x-b"};
  // The last entry carries its own quotes because the value is written into the tag as it stands;
  // without them the space would end the attribute and "x" would become another one.
  const char* const kClasses[] = {"x", "y", "xy", "x-y", "'y x'"};
  // The empty string is listed twice so that two in five elements on average carry no mark.
  const char* const kMarks[] = {"", "", " title", " role=dialog", " aria-label=a"};
  // Taken by reference so that the array keeps its bound; by value it would decay to a pointer,
  // for which std::size does not compile.
  auto pick = [&](auto& options) { return options[random() % std::size(options)]; };
  for (int page = 0; page < 100; ++page) {
    std::string html;
    int depth = 0;
    for (int i = 0; i < 40; ++i) {
      // A closing tag is written only while a div is open. It uses up a turn of the loop, so the
      // numbers in the ids have gaps and a page has at most 40 elements with ids.
      if (depth > 0 && random() % 3 == 0) {
        html += "</div>";
        --depth;
        continue;
      }
      const char* tag = random() % 2 ? "div" : pick(kTags);
      html += std::string("<") + tag + " id=e" + std::to_string(i) + " class=" + pick(kClasses) +
              pick(kMarks) + ">";
      // Compared as text, since two pointers to the same word need not be equal. Only divs stay
      // open and take children; the other tags are closed at once, and the parser closes the divs
      // left at the end.
      if (tag == std::string_view("div")) {
        ++depth;
      } else {
        html += std::string("</") + tag + ">";
      }
    }
    Document document = Document::parse(html);
    for (int n = 0; n < 30; ++n) {
      std::string selector = pick(kCompounds);
      // Adds up to three more compounds. Entries that contain commas turn the text into a list in
      // which a combinator binds only the part next to it: "dialog, x-a" followed by " > " and "p"
      // means dialog, or p within x-a.
      for (int k = random() % 4; k > 0; --k) {
        selector += std::string(pick(kCombinators)) + pick(kCompounds);
      }
      // The ids are dropped because there is no table to compare them with; the expectations
      // inside matched_ids are the test.
      matched_ids(document, selector);
    }
  }
}

TEST(Selector, SelectFirstStopsAtTheFirstMatch) {
  Document document = Document::parse(kPage);
  SelectorParseResult parsed = parse_selector("li");
  ASSERT_TRUE(parsed.selector);
  int visits = 0;
  for_each_match(document, *parsed.selector, [&](const Element&) {
    ++visits;
    // True on the first visit and false on the second. The page has five li elements, so a count
    // of 2 shows that the enumeration obeys the false.
    return visits < 2;
  });
  EXPECT_EQ(visits, 2);
  EXPECT_EQ(select_first(document, *parsed.selector)->id(), "l1");
  EXPECT_EQ(select_all(document, *parsed.selector).size(), 5u);
  // The last element in document order is l5, an li.
  EXPECT_TRUE(parsed.selector->matches(document.element(document.size() - 1)));
  EXPECT_FALSE(parsed.selector->matches(document.root()));
}

// The target of the step of catalogue entry `name` that mentions `mark`: the selectors the
// program sends, read where it keeps them rather than copied.
std::string catalogue_selector(std::string_view name, std::string_view mark) {
  for (const blockers::Recogniser* entry : blockers::catalogue()) {
    if (entry->name != name) continue;
    for (const blockers::Plan& plan : entry->plans) {
      for (const blockers::Step& step : plan.steps) {
        // The first step found wins, so `mark` has to be a piece of text that singles out the
        // wanted step within its entry.
        if (step.target.find(mark) != std::string_view::npos) return std::string(step.target);
      }
    }
  }
  // ADD_FAILURE does not leave the function, so a value still has to be returned; the failure is
  // recorded with the name and mark that were not found.
  ADD_FAILURE() << "no step of " << name << " mentions " << mark;
  return "";
}

TEST(Selector, SelectorsOfTheBuiltInBlockers) {
  struct Case {
    const char* html;
    // Owns its text, because catalogue_selector returns a temporary that would be gone by the time
    // the loop reads a mere pointer.
    std::string selector;
    const char* ids;
  };
  std::string fandom = "<body>";
  // Sixteen empty divs make the block added next the 17th child of body.
  for (int i = 1; i <= 16; ++i) fandom += "<div></div>";
  fandom +=
      "<div><div><div><div class=_1r08nyekFdI7_2d8r3AIBf>"
      "<div id=first class='bXhNiA09CDOuFH0Zi9NOx XHcr6qf5Sub2F2zBJ53S_'></div>"
      "<div id=second class='hscaUBZW7rwd_U4uzKfml XHcr6qf5Sub2F2zBJ53S_'></div>"
      "<div id=neither class='bXhNiA09CDOuFH0Zi9NOx XHcr6qf5Sub2F2zBJ53S'></div>"
      "</div></div></div></div>";
  // The same page with one more div in front: substr(6) drops the leading "<body>", which is
  // written again before the extra div. The block moves to 18th place, and the same selector must
  // then find nothing.
  std::string fandom_18th = "<body><div></div>" + fandom.substr(6);
  const std::string kFandom = catalogue_selector("Fandom", "bXhNiA09CDOuFH0Zi9NOx");
  const std::string kFc = catalogue_selector("Fc", "fc-legitimate-interest-preference-container");
  const std::string kOneTrust = catalogue_selector("OneTrust", ".ot-tgl input");
  // The first two rows point into fandom and fandom_18th, so those strings must not change or go
  // away while the table is in use. In the last two rows, markup inside a comment or a script
  // makes no elements, and an empty attribute still counts as present: the p with an empty id
  // gives the double space in "a  d", and the p with an empty class is the first "?".
  const Case cases[] = {
      {fandom.c_str(), kFandom, "first"},
      {fandom_18th.c_str(), kFandom, ""},
      {"<div class=fc-legitimate-interest-preference-container>"
       "<span><input id=a type=checkbox><input id=b type=radio></span>"
       "<span><label><input id=c type=checkbox></label></span></div>"
       "<div class=fc-other><span><input id=d type=checkbox></span></div>",
       kFc, "a"},
      {"<div class=ot-tgl><label><input id=a type=checkbox aria-checked=true></label>"
       "<input id=b type=checkbox aria-checked=false></div>"
       "<input id=c type=checkbox aria-checked=true>"
       "<span class='x ot-toggle'><input id=d type=checkbox aria-checked=true></span>",
       kOneTrust, "a d"},
      {"<button id=a class='save-preference-btn-handler onetrust-close-btn-handler'>"
       "<button id=b class=save-preference-btn-handler>"
       "<div class=save-preference-btn-handler><p id=c class=onetrust-close-btn-handler>",
       catalogue_selector("OneTrust", ".save-preference-btn-handler"), "a"},
      {"<p id=a><p id=''><p class=x><!-- <p id=c> --><p id=d class>", "[id]", "a  d"},
      {"<p id=a><p class=''><p class=x><script>'<p class=y>'</script>", "[class]", "? ?"},
  };
  for (const Case& c : cases) {
    Document document = Document::parse(c.html);
    EXPECT_EQ(matched_ids(document, c.selector), c.ids) << c.selector << " on " << c.html;
  }
}

}  // namespace
}  // namespace dc::html
