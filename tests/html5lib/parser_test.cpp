// The parser's own behaviour beyond the html5lib suite: the elements in document order it
// records, input preprocessing, ownership of the text, pages far deeper than any suite case,
// the cap on copies of formatting elements, and an arena that fills up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/document.h"
#include "html/document_builder.h"
#include "html/dump.h"
#include "html/node.h"

namespace dc::html {
namespace {

// The elements as "name[attr=value,...]@parent" lines, in document order.
std::string describe(const Document& document) {
  std::string out;
  for (uint32_t i = 0; i < document.size(); ++i) {
    Element element = document.element(i);
    out += element.tag_name();
    std::string attributes;
    for (const dom::Attribute& a : element.node().attributes()) {
      if (!attributes.empty()) attributes += ',';
      if (!a.prefix().empty()) attributes += std::string(a.prefix()) + ":";
      attributes += std::string(a.name()) + "=" + std::string(a.value());
    }
    if (!attributes.empty()) out += "[" + attributes + "]";
    std::optional<Element> parent = element.parent();
    out += "@" + (parent ? std::to_string(parent->index()) : std::string("-")) + "\n";
  }
  return out;
}

TEST(Document, NumbersElementsInDocumentOrder) {
  struct Case {
    const char* html;
    const char* tree;
  };
  const Case cases[] = {
      {"", "html@-\nhead@0\nbody@0\n"},
      {"<!DOCTYPE html><p class='a b' id=x>t<!-- c -->",
       "html@-\nhead@0\nbody@0\np[class=a b,id=x]@2\n"},
      // Foreign names keep their adjusted case; adjusted attributes get their qualified name.
      {"<svg viewbox=0><foreignobject xlink:href=u><b></b></foreignobject></svg>",
       "html@-\nhead@0\nbody@0\nsvg[viewBox=0]@2\nforeignObject[xlink:href=u]@3\nb@4\n"},
      // Template contents are inert: the template is there, its contents are not.
      {"<template><p>t</p></template><i></i>", "html@-\nhead@0\ntemplate@1\nbody@0\ni@3\n"},
      // Misnested formatting is rebuilt as the Standard says before the tree sees it.
      {"<b><p>x</b>y", "html@-\nhead@0\nbody@0\nb@2\np@2\nb@4\n"},
      {"<table><tr><td>a<div>b</table>",
       "html@-\nhead@0\nbody@0\ntable@2\ntbody@3\ntr@4\ntd@5\ndiv@6\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe(Document::parse(c.html)), c.tree) << c.html;
  }
}

TEST(Document, OwnsTheText) {
  const std::string expected = "html@-\nhead@0\nbody@0\ndiv[id=first,title=a&b]@2\n";
  std::string page = "<div id=first title='a&amp;b'>x&lt;y</div>";
  Document copied = Document::parse(std::string_view(page));
  Document moved = Document::parse(std::string(page));
  page.assign(page.size(), 'x');
  EXPECT_EQ(describe(copied), expected);
  EXPECT_EQ(describe(moved), expected);
  EXPECT_EQ(copied.element(3).text(), "x<y");
  EXPECT_EQ(moved.element(3).text(), "x<y");
}

TEST(Parse, PreprocessesTheInput) {
  struct Case {
    const char* html;
    const char* dump;
  };
  const Case cases[] = {
      {"a\r\nb\rc\n\rd", "| <html>\n|   <head>\n|   <body>\n|     \"a\nb\nc\n\nd\"\n"},
      {"\xEF\xBB\xBF<p>x", "| <html>\n|   <head>\n|   <body>\n|     <p>\n|       \"x\"\n"},
      {"<p title=\"a\r\nb\">",
       "| <html>\n|   <head>\n|   <body>\n|     <p>\n|       title=\"a\nb\"\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dom::dump(dom::parse(std::string_view(c.html))), c.dump) << c.html;
    EXPECT_EQ(dom::dump(dom::parse(std::string(c.html))), c.dump) << c.html;
  }
}

// Text is kept as views of the page, as pieces after references, or gathered in small buffers;
// whichever, the text of the tree is the page's decoded text.
TEST(Parse, KeepsTextWholeAcrossReferences) {
  auto repeat = [](std::string_view piece, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += piece;
    return s;
  };
  struct Case {
    std::string html;
    std::string text;
  };
  const Case cases[] = {
      {"&amp;", "&"},
      {std::string(300, 'a') + "&amp;" + std::string(40, 'b') + "&lt;&gt;" + std::string(100, 'c'),
       std::string(300, 'a') + "&" + std::string(40, 'b') + "<>" + std::string(100, 'c')},
      // Short runs past the size of one gathered buffer.
      {repeat("x &lt; y &amp;&amp; ", 100), repeat("x < y && ", 100)},
      {repeat("&#65;&#x42;", 300), repeat("AB", 300)},
      {repeat(std::string(63, 'p') + "&quot;", 50), repeat(std::string(63, 'p') + "\"", 50)},
  };
  for (const Case& c : cases) {
    Document document = Document::parse("<p id=p>" + c.html + "</p><p>after</p>");
    EXPECT_EQ(document.element(3).text(), c.text) << c.html.substr(0, 40);
    EXPECT_EQ(dom::dump(document),
              "| <html>\n|   <head>\n|   <body>\n|     <p>\n|       id=\"p\"\n|       \"" + c.text +
                  "\"\n|     <p>\n|       \"after\"\n")
        << c.html.substr(0, 40);
  }
}

// The children of `parent` in a compact form: `name(children)` for an element, text in
// quotes (its pieces joined), `<!--data-->` for a comment, separated by spaces.
std::string tree(const dom::Node& parent) {
  std::string out;
  bool in_text = false;
  for (const dom::Node* c = parent.first_child(); c != nullptr; c = c->next_sibling()) {
    if (c->kind == dom::NodeKind::kText) {
      if (!in_text) out += out.empty() ? "\"" : " \"";
      out += c->data();
      in_text = true;
      continue;
    }
    if (in_text) out += "\"";
    in_text = false;
    if (!out.empty()) out += " ";
    if (c->kind == dom::NodeKind::kComment) {
      out += "<!--" + std::string(c->data()) + "-->";
    } else if (c->kind == dom::NodeKind::kElement) {
      out += c->name();
      std::string children = tree(*c);
      if (!children.empty()) out += "(" + children + ")";
    }
  }
  if (in_text) out += "\"";
  return out;
}

// The body of `html` in that form.
std::string body_tree(std::string_view html) {
  Document document = dom::parse(html);
  for (const dom::Node* c = document.root().node().first_child(); c; c = c->next_sibling()) {
    if (c->is_html(dom::Tag::kBody)) return tree(*c);
  }
  return "(no body)";
}

// Every place where the tree builder reopens the formatting elements that a closed paragraph
// left open: before text and before each kind of element that reconstructs them, in the
// modes that hand tokens to the body's rules. Each case fails if its place stops doing so.
TEST(Parse, ReopensFormattingElementsWhereverTheStandardDoes) {
  struct Case {
    const char* html;
    const char* body;
  };
  const Case cases[] = {
      {"<p><b>x</p>y", R"(p(b("x")) b("y"))"},
      {"<p><b>x</p><i>y", R"(p(b("x")) b(i("y")))"},
      {"<p><b>x</p><object>y", R"(p(b("x")) b(object("y")))"},
      {"<p><b>x</p><img>", R"(p(b("x")) b(img))"},
      {"<p><b>x</p><button>y", R"(p(b("x")) b(button("y")))"},
      {"<p><b>x</p><a>y", R"(p(b("x")) b(a("y")))"},
      {"<p><b>x</p><nobr>y", R"(p(b("x")) b(nobr("y")))"},
      // The second <nobr> closes the first, which leaves <b> to reopen around the new one.
      {"<nobr><b>x<nobr>y", R"(nobr(b("x")) b(nobr("y")))"},
      {"<p><b>x</p><input>", R"(p(b("x")) b(input))"},
      {"<p><b>x</p><xmp>y</xmp>", R"(p(b("x")) b(xmp("y")))"},
      {"<p><b>x</p><select>", R"(p(b("x")) b(select))"},
      {"<p><b>x</p><option>", R"(p(b("x")) b(option))"},
      {"<p><b>x</p><optgroup>", R"(p(b("x")) b(optgroup))"},
      {"<p><b>x</p><svg>", R"(p(b("x")) b(svg))"},
      {"<p><b>x</p><span>y", R"(p(b("x")) b(span("y")))"},
      // Text fostered out of a table.
      {"<p><b>x</p><table>y</table>", R"(p(b("x")) b("y") table)"},
      // Space after the body's and the document's end tags.
      {"<p><b>x</p></body> ", R"(p(b("x")) b(" "))"},
      {"<p><b>x</p></body></html> ", R"(p(b("x")) b(" "))"},
  };
  for (const Case& c : cases) EXPECT_EQ(body_tree(c.html), c.body) << c.html;
}

// Every place that turns "frameset-ok" off, after which a <frameset> is ignored; where it
// stays on, the frameset takes the body's place.
TEST(Parse, IgnoresAFramesetAfterWhatTurnsFramesetOkOff) {
  struct Case {
    const char* html;  // followed by <frameset></frameset>
    const char* body;
  };
  const Case cases[] = {
      {"x", R"("x")"},
      {"<div> \n</div>", "(no body)"},
      {"<svg>x</svg>", R"(svg("x"))"},
      {"<object></object>", "object"},
      {"<marquee></marquee>", "marquee"},
      {"<img>", "img"},
      {"<br>", "br"},
      {"<div></div><body>", "div"},
      {"<body>", ""},
      {"<template></template><div></div>", "div"},
      {"<pre></pre>", "pre"},
      {"<li>", "li"},
      {"<dd>", "dd"},
      {"<button></button>", "button"},
      {"<table></table>", "table"},
      // Text fostered out of a table.
      {"<table>x</table>", R"("x" table)"},
      {"<input>", "input"},
      {"<input type=HIDDEN>", "(no body)"},
      {"<hr>", "hr"},
      {"<textarea></textarea>", "textarea"},
      {"<xmp></xmp>", "xmp"},
      {"<iframe></iframe>", "iframe"},
      {"<select></select>", "select"},
      {"<div><span></span></div>", "(no body)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(body_tree(std::string(c.html) + "<frameset></frameset>"), c.body) << c.html;
  }
}

// Cases where the suite passes but a wrong step would still go unnoticed.
TEST(Parse, TreeBuilderCasesTheSuiteLeavesOpen) {
  struct Case {
    const char* html;
    const char* body;
  };
  const Case cases[] = {
      // An end tag of the outer table's section is not in table scope inside the inner
      // table's cell: it is ignored, and the text stays in the inner cell.
      {"<table><thead><tr><td><table><tr><td></thead>x",
       R"(table(thead(tr(td(table(tbody(tr(td("x")))))))))"},
      // A start tag after the body's or the document's end goes back to the body's rules for
      // good: a comment after it lands in the element, not after the body or the document.
      {"</body><p><!--c-->", "p(<!--c-->)"},
      {"</html><p><!--c-->", "p(<!--c-->)"},
      {"</html><b>x</b><!--c-->", R"(b("x") <!--c-->)"},
      // The end tag of an applet, marquee or object closes one of them, not each it is in.
      {"<object><object></object>x", R"(object(object "x"))"},
      // An <html> start tag in a column group leaves the group open.
      {"<table><colgroup><html><col>", "table(colgroup(col))"},
      // A </form> in a template without a form open is ignored, not processed again.
      {"<p><template><div></form></div></template>x", R"(p(template "x"))"},
      // The end of the page inside a quoted attribute value drops the tag, reference and all.
      {"<p>a<b c=\"x&amp;y", R"(p("a"))"},
      // The adoption agency puts the formatting element's copy where the element stood in the
      // list of active formatting elements: after the <b> before it, which the second round
      // of the outer loop then leaves alone, so the copy alone closes.
      {"<b><b><p>x</b>y", R"(b(b p(b("x") "y")))"},
      // The eight rounds of the outer loop each move the <a> under the next <div>, and the
      // last copy stays open, first in the list of active formatting elements and before
      // the <b>: reconstruction reopens both in that order.
      {"<a><div><div><div><div><div><div><div><div><b>x</a></div>y",
       R"(a div(a div(a div(a div(a div(a div(a div(a div(a(b("x"))) a(b("y"))))))))))"},
      // After eight rounds the last copy of the <b> lies just below an open <b> that the
      // list no longer holds ("Noah's Ark" dropped it). Once that one closes, the copy is the
      // topmost open <b>; when three more drop the copy from the list too, a </b> closes it
      // as any other end tag, and the text goes after it.
      {"<b class=x><div><div><div><div><div><div><div><div><b><b><b><b></b></b></b>"
       "<span></b></span></b><b class=x><b class=x><b class=x></b></b></b><span></b>y",
       R"(b div(b div(b div(b div(b div(b div(b div(b div()"
       R"(b(b(b(b(b)) span) b(b(b)) span) "y")))))))))"},
  };
  for (const Case& c : cases) EXPECT_EQ(body_tree(c.html), c.body) << c.html;
  // A <body> or <html> start tag inside a table still gives its attributes to the page's
  // own body and html elements.
  // Inside a double-escaped script, "<script>" is text and only "</script>" ends the double
  // escape; the script then ends at the next "</script>".
  EXPECT_EQ(tree(*dom::parse("<script><!--<script><script></script>x</script>y").node()),
            R"(html(head(script("<!--<script><script></script>x")) body("y")))");
  EXPECT_EQ(tree(*dom::parse("<script><!--<script><xscript></script>x</script>y").node()),
            R"(html(head(script("<!--<script><xscript></script>x")) body("y")))");
  EXPECT_EQ(dom::dump(dom::parse("<table><body id=b><html lang=l></table>")),
            "| <html>\n|   lang=\"l\"\n|   <head>\n|   <body>\n|     id=\"b\"\n|     <table>\n");
}

// A NUL in a comment is replaced and is data like any other character: neither a dash nor the
// end of the comment, wherever it stands.
TEST(Parse, CommentsKeepTheirNuls) {
  struct Case {
    std::string_view html;
    const char* tree;
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {"<!--\0a->b-->c"sv, "<!--\uFFFDa->b--> html(head body(\"c\"))"},
      {"<!--a\0->b-->c"sv, "<!--a\uFFFD->b--> html(head body(\"c\"))"},
      {"<!--a-\0->b-->c"sv, "<!--a-\uFFFD->b--> html(head body(\"c\"))"},
      {"<!--\0"sv, "<!--\uFFFD--> html(head body)"},
  };
  for (const Case& c : cases) {
    Document document = dom::parse(c.html);
    EXPECT_EQ(tree(*document.node()), c.tree) << c.html;
  }
}

// In a <noscript> context the fragment is raw text when scripting is on, and markup when it
// is off (never PLAINTEXT, which would swallow the rest).
TEST(Parse, FragmentInNoscriptFollowsTheScriptingFlag) {
  const char* html = "<p>a</p><i>b</i>";
  for (bool scripting : {true, false}) {
    dom::ParseOptions options;
    options.scripting = scripting;
    Document fragment = dom::parse_fragment(html, dom::Namespace::kHtml, "noscript", options);
    EXPECT_EQ(tree(fragment.root().node()),
              scripting ? R"("<p>a</p><i>b</i>")" : R"(p("a") i("b"))")
        << scripting;
  }
}

size_t depth_of_deepest(const dom::Node* node) {
  size_t deepest = 0;
  struct Item {
    const dom::Node* node;
    size_t depth;
  };
  std::vector<Item> todo = {{node, 0}};
  while (!todo.empty()) {
    Item item = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, item.depth);
    for (const dom::Node* c = item.node->first_child(); c != nullptr; c = c->next_sibling()) {
      todo.push_back({c, item.depth + 1});
    }
  }
  return deepest;
}

size_t count_elements(const dom::Node* node) {
  size_t n = 0;
  std::vector<const dom::Node*> todo = {node};
  while (!todo.empty()) {
    const dom::Node* next = todo.back();
    todo.pop_back();
    if (next->kind == dom::NodeKind::kElement) ++n;
    for (const dom::Node* c = next->first_child(); c != nullptr; c = c->next_sibling()) {
      todo.push_back(c);
    }
  }
  return n;
}

std::string repeat(std::string_view piece, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += piece;
  return s;
}

TEST(Parse, KeepsEveryElementOfDeepPages) {
  constexpr size_t kDepth = 100'000;
  struct Case {
    std::string html;
    uint32_t max_depth;
    size_t deepest;  // document node at depth 0, html at 1
  };
  const Case cases[] = {
      {repeat("<div>", kDepth), 0, kDepth + 2},
      {repeat("<div>", kDepth) + repeat("</div>", kDepth), 0, kDepth + 2},
      {repeat("<span><b>", kDepth / 2), 0, kDepth + 2},
      // Capped as Chromium does: the elements past the cap become siblings at the cap.
      {repeat("<div>", kDepth), dom::kChromiumMaxTreeDepth, dom::kChromiumMaxTreeDepth + 1},
  };
  for (const Case& c : cases) {
    dom::ParseOptions options;
    options.max_tree_depth = c.max_depth;
    Document document = dom::parse(std::string_view(c.html), options);
    EXPECT_EQ(count_elements(document.node()), kDepth + 3) << c.html.substr(0, 12) << c.max_depth;
    EXPECT_EQ(depth_of_deepest(document.node()), c.deepest) << c.html.substr(0, 12) << c.max_depth;
    EXPECT_EQ(document.size(), kDepth + 3);
  }
}

// For each text node in document order, how many <b> elements it is inside.
std::vector<size_t> bold_depths(const dom::Node* root) {
  std::vector<size_t> out;
  std::vector<const dom::Node*> todo{root};
  while (!todo.empty()) {
    const dom::Node* node = todo.back();
    todo.pop_back();
    if (node->kind == dom::NodeKind::kText) {
      size_t depth = 0;
      for (const dom::Node* p = node->parent(); p != nullptr; p = p->parent()) {
        if (p->is_html(dom::Tag::kB)) ++depth;
      }
      out.push_back(depth);
    }
    std::vector<const dom::Node*> children;
    for (const dom::Node* c = node->first_child(); c != nullptr; c = c->next_sibling()) {
      children.push_back(c);
    }
    todo.insert(todo.end(), children.rbegin(), children.rend());
  }
  return out;
}

// Reconstruction reopens every unclosed formatting element in each paragraph, as the Standard
// says, until the copies reach the budget the page's length allows; later paragraphs go
// without them.
TEST(Parse, CapsCopiesOfFormattingElementsInProportionToThePage) {
  std::string bolds;
  for (int i = 0; i < 64; ++i) bolds += "<b id=" + std::to_string(i) + ">";
  struct Case {
    size_t paragraphs;
    size_t last_depth;  // of the last paragraph's text
  };
  const Case cases[] = {{10, 64}, {400, 0}};
  for (const Case& c : cases) {
    std::string html = "<p>" + bolds + repeat("<p>x</p>", c.paragraphs);
    Document document = dom::parse(html);
    std::vector<size_t> depths = bold_depths(document.node());
    ASSERT_EQ(depths.size(), c.paragraphs) << c.paragraphs;
    EXPECT_EQ(depths.front(), 64u) << c.paragraphs;
    EXPECT_EQ(depths.back(), c.last_depth) << c.paragraphs;
    const dom::ParseStats& stats = document.stats();
    EXPECT_LE(stats.clone_weight, stats.clone_budget) << c.paragraphs;
    // Each copy weighs itself and the id it shares with its original.
    EXPECT_EQ(stats.clone_weight, 2 * stats.elements_cloned) << c.paragraphs;
  }
}

// Copies stop only where the next one would pass the budget: copies of weight two (an element
// and its id) spend an even budget exactly.
TEST(Parse, SpendsTheCloneBudgetToTheLastCopy) {
  std::string bolds;
  for (int i = 0; i < 64; ++i) bolds += "<b id=" + std::to_string(i) + ">";
  std::string html = "<p>" + bolds + repeat("<p>x</p>", 400);
  // Each 32 bytes more raise the budget by one.
  if (dom::parse(html).stats().clone_budget % 2 != 0) html += std::string(32, ' ');
  Document document = dom::parse(html);
  ASSERT_EQ(document.stats().clone_budget % 2, 0u);
  EXPECT_EQ(document.stats().clone_weight, document.stats().clone_budget);
}

// The list of active formatting elements keeps the 64 latest entries past its last marker:
// one more left open drops the oldest, which is then not reopened.
TEST(Parse, ReopensTheLatestSixtyFourFormattingElements) {
  for (int open : {64, 65}) {
    std::string html = "<p>";
    for (int i = 0; i < open; ++i) html += "<b id=" + std::to_string(i) + ">";
    Document document = dom::parse(html + "</p>x");
    EXPECT_EQ(bold_depths(document.node()), std::vector<size_t>{64}) << open;
  }
}

// The "Noah's Ark" clause: of identical formatting elements left open, only the latest three
// are reopened, however many attributes they carry (past 16 they are compared another way).
TEST(Parse, ReopensAtMostThreeIdenticalFormattingElements) {
  for (int attributes : {2, 17}) {
    std::string b = "<b";
    for (int i = 0; i < attributes; ++i) b += " a" + std::to_string(i) + "=v";
    b += ">";
    Document document = dom::parse("<p>" + repeat(b, 5) + "</p>x");
    EXPECT_EQ(bold_depths(document.node()), std::vector<size_t>{3}) << attributes;
  }
}

// Where the arena fills up, the document is the tree built so far: every element reachable
// from the root is numbered in document order, and those left on the stack of open elements
// inside template contents are outside it, as when the parse runs to the end.
TEST(Parse, AnArenaThatFillsUpEndsTheDocumentWhereItIs) {
  const std::string cases[] = {
      repeat("<div class=c>", 100'000),
      "<template>" + repeat("<div>", 100'000),
      repeat("<b>", 64) + repeat("<p>x &amp; y", 50'000),
      "<table>" + repeat("<tr><td>a", 50'000),
  };
  for (const std::string& html : cases) {
    dom::ParseOptions options;
    options.arena_capacity = 256 * 1024;
    Document document = dom::parse(std::string_view(html), options);
    ASSERT_NE(document.node(), nullptr) << html.substr(0, 20);
    EXPECT_GE(document.size(), 3u) << html.substr(0, 20);
    EXPECT_LE(document.arena_bytes(), options.arena_capacity) << html.substr(0, 20);
    EXPECT_EQ(document.root().tag_name(), "html");
    EXPECT_FALSE(dom::dump(document).empty());
    uint32_t numbered = 0;
    std::vector<const dom::Node*> todo = {document.node()};
    while (!todo.empty()) {
      const dom::Node* node = todo.back();
      todo.pop_back();
      if (node->kind == dom::NodeKind::kElement) {
        uint32_t index = node->element_index();
        bool in_order = index != kNone;
        if (in_order) {
          ++numbered;
          ASSERT_LT(index, document.size()) << html.substr(0, 20);
          EXPECT_EQ(&document.element(index).node(), node) << html.substr(0, 20);
        }
        if (const dom::Node* contents = node->template_contents()) {
          std::vector<const dom::Node*> inside = {contents};
          while (!inside.empty()) {
            const dom::Node* n = inside.back();
            inside.pop_back();
            EXPECT_EQ(n->element_index(), kNone) << html.substr(0, 20);
            for (const dom::Node* c = n->first_child(); c != nullptr; c = c->next_sibling()) {
              inside.push_back(c);
            }
          }
        }
      }
      for (const dom::Node* c = node->first_child(); c != nullptr; c = c->next_sibling()) {
        todo.push_back(c);
      }
    }
    EXPECT_EQ(numbered, document.size()) << html.substr(0, 20);
  }
}

}  // namespace
}  // namespace dc::html
