#include "html/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "html/node.h"
#include "html/selector.h"

namespace dc::html {
namespace {

// The tag names of the element children of `element`, joined by spaces.
std::string child_names(const Element& element) {
  std::string names;
  for (auto child = element.first_child(); child; child = child->next_sibling()) {
    if (!names.empty()) names += " ";
    names += child->tag_name();
  }
  return names;
}

Element select_one(const Document& document, std::string_view text) {
  SelectorParseResult parsed = parse_selector(text);
  EXPECT_TRUE(parsed.selector) << text << ": " << parsed.error;
  std::optional<Element> found = select_first(document, *parsed.selector);
  EXPECT_TRUE(found) << text;
  return found ? *found : document.root();
}

TEST(Document, EmptyTextGivesHtmlHeadAndBody) {
  Document document = Document::parse("");
  ASSERT_EQ(document.size(), 3u);
  EXPECT_EQ(document.root().tag_name(), "html");
  EXPECT_FALSE(document.root().parent());
  EXPECT_EQ(child_names(document.root()), "head body");
}

TEST(Document, KeepsOnlyElementsInDocumentOrder) {
  Document document = Document::parse(
      "<!doctype html><p id=a>text<!-- comment --><b id=b>bold</b> tail<i id=c></i></p>");
  Element p = select_one(document, "p");
  EXPECT_EQ(child_names(p), "b i");
  Element b = *p.first_child();
  EXPECT_FALSE(b.previous_sibling());
  EXPECT_EQ(b.next_sibling()->id(), "c");
  EXPECT_EQ(p.last_child()->id(), "c");
  EXPECT_EQ(*b.parent(), p);
  for (uint32_t i = 0; i < document.size(); ++i) EXPECT_EQ(document.element(i).index(), i);
  EXPECT_LT(p.index(), b.index());
}

TEST(Document, TagNames) {
  struct Case {
    const char* html;
    const char* selector;
    const char* tag_name;
  };
  const Case cases[] = {
      {"<DIV id=x></DIV>", "#x", "div"},
      {"<My-Widget id=x></My-Widget>", "#x", "my-widget"},
      {"<svg><foreignObject id=x></foreignObject></svg>", "#x", "foreignObject"},
      {"<svg><LINEARGRADIENT id=x /></svg>", "#x", "linearGradient"},
      {"<svg><Custom-Thing id=x /></svg>", "#x", "custom-thing"},
      {"<math><MI id=x></MI></math>", "#x", "mi"},
  };
  for (const Case& c : cases) {
    Document document = Document::parse(c.html);
    EXPECT_EQ(select_one(document, c.selector).tag_name(), c.tag_name) << c.html;
  }
}

TEST(Document, TemplateContentsAreNotInTheTree) {
  Document document = Document::parse(
      "<template id=t><div id=inside class=x></div></template><div id=outside class=x></div>");
  Element t = select_one(document, "#t");
  EXPECT_FALSE(t.first_child());
  SelectorParseResult parsed = parse_selector(".x");
  std::vector<Element> found = select_all(document, *parsed.selector);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].id(), "outside");
}

TEST(Document, Id) {
  Document document = Document::parse("<p></p><p id></p><p id=' A b '></p>");
  SelectorParseResult parsed = parse_selector("p");
  std::vector<Element> p = select_all(document, *parsed.selector);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].id(), std::nullopt);
  EXPECT_EQ(p[1].id(), "");
  EXPECT_EQ(p[2].id(), " A b ");
}

TEST(Document, ClassesSplitAtAsciiWhiteSpaceEachOnce) {
  struct Case {
    const char* attribute;
    std::vector<std::string_view> classes;
  };
  std::string many;
  std::vector<std::string_view> many_classes;
  static const char* const kNames[] = {"c0",  "c1",  "c2",  "c3",  "c4",  "c5",  "c6",
                                       "c7",  "c8",  "c9",  "c10", "c11", "c12", "c13",
                                       "c14", "c15", "c16", "c17", "c18", "c19"};
  for (int round = 0; round < 2; ++round) {
    for (const char* name : kNames) many += std::string(name) + " ";
  }
  for (const char* name : kNames) many_classes.push_back(name);
  const Case cases[] = {
      {"", {}},
      {" \t\n ", {}},
      {"a", {"a"}},
      {" a  b\tA\nc\fa\rb ", {"a", "b", "A", "c"}},
      // U+00A0 is not ASCII white space, so it is part of the class name.
      {"x\xC2\xA0y z", {"x\xC2\xA0y", "z"}},
      // Past the point where duplicates are looked up in a set.
      {many.c_str(), many_classes},
  };
  for (const Case& c : cases) {
    Document document = Document::parse("<p id=p class='" + std::string(c.attribute) + "'>");
    EXPECT_EQ(select_one(document, "#p").classes(), c.classes) << c.attribute;
  }
  Document document = Document::parse("<p id=p>");
  EXPECT_TRUE(select_one(document, "#p").classes().empty());
}

// The index of ids and classes against a walk of every element: names on both sides of the
// lengths where the index reads a name in other pieces (4, 8, 16 bytes), names that differ in
// one byte only, many names of one length, a control character and a non-ASCII letter inside a
// name, and class lists that repeat, so that a list seen before is passed over.
TEST(Document, IndexGivesTheFirstElementOfEachIdAndClass) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
  std::vector<std::string> names = {"x\x01y", "\xC3\xA9t\xC3\xA9", "A", "a-b_c"};
  for (size_t size = 1; size <= 20; ++size) {
    std::string name = alphabet.substr(0, size);
    names.push_back(name);
    for (size_t at : {size_t{0}, size / 2, size - 1}) {
      std::string other = name;
      other[at] = 'Z';
      names.push_back(other);
    }
  }
  // Thousands of names of one length, more than the index's tables of names seen hold apart.
  for (int i = 0; i < 3000; ++i) names.push_back("n" + std::to_string(10000 + i));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  const char* const kSpaces[] = {" ", "\t", "\n", "\f", "  ", " \r\n"};
  std::string page;
  for (size_t i = 0; i < names.size(); ++i) {
    // Each list holds its name and the one before, in one order and then the other, and is
    // repeated; every third element also has an id.
    std::string list = names[i] + kSpaces[i % 6] + names[(i + names.size() - 1) % names.size()];
    std::string reversed =
        names[(i + names.size() - 1) % names.size()] + kSpaces[(i + 1) % 6] + names[i];
    for (const std::string& value : {list, list, reversed, list}) {
      page += "<p class='" + value + "'" + (i % 3 == 0 ? " id='" + names[i] + "'" : "") + ">";
    }
  }
  Document document = Document::parse(page);
  std::map<std::string, uint32_t, std::less<>> first_id;
  std::map<std::string, uint32_t, std::less<>> first_class;
  for (uint32_t i = 0; i < document.size(); ++i) {
    Element element = document.element(i);
    if (std::optional<std::string_view> id = element.id()) first_id.emplace(*id, i);
    for (std::string_view name : element.classes()) first_class.emplace(name, i);
  }
  ASSERT_EQ(first_class.size(), names.size());
  std::vector<std::string> asked = names;
  for (const std::string& name : names) {
    asked.push_back(name + "Q");
    asked.push_back(name.substr(1));
  }
  for (const std::string& name : asked) {
    auto id = first_id.find(name);
    EXPECT_EQ(document.first_with_id(name), id == first_id.end() ? kNone : id->second) << name;
    auto found = first_class.find(name);
    EXPECT_EQ(document.first_with_class(name), found == first_class.end() ? kNone : found->second)
        << name;
  }
}

TEST(Document, AttributesDecodedAndLookedUpCaseInsensitively) {
  Document document = Document::parse("<input id=i TYPE=CheckBox data-x='a&amp;b' checked>");
  Element input = select_one(document, "#i");
  EXPECT_EQ(input.attribute("type"), "CheckBox");
  EXPECT_EQ(input.attribute("Data-X"), "a&b");
  EXPECT_EQ(input.attribute("checked"), "");
  EXPECT_TRUE(input.has_attribute("CHECKED"));
  EXPECT_FALSE(input.has_attribute("value"));
}

// Elements keep room for attributes only where they have some when made; html and body get
// more from a later start tag of theirs, and the copies the parser makes of formatting
// elements share their original's. The id and class of each are found by the index, the
// selectors and the element alike.
TEST(Document, AttributesGivenAfterAnElementWasMadeAreKept) {
  struct Case {
    const char* html;
    const char* tag_name;
    // Elements with id `x` and class `c`.
    size_t count;
  };
  const Case cases[] = {
      {"<p>text<body id=x class=c lang=en>", "body", 1},
      {"<body><body id=x><body class=c>", "body", 1},
      {"<p><html id=x class=c>", "html", 1},
      {"<html lang=en><html id=x class=c>", "html", 1},
      // The adoption agency's copy, and one made by reconstructing the formatting elements.
      {"<b id=x class=c><p>1</b>2", "b", 2},
      {"<p><i id=x class=c>1<p>2", "i", 2},
      {"<svg><foreignObject id=x class=c></foreignObject></svg>", "foreignObject", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    Document document = Document::parse(c.html);
    SelectorParseResult parsed = parse_selector("#x.c");
    ASSERT_TRUE(parsed.selector);
    std::vector<Element> found = select_all(document, *parsed.selector);
    ASSERT_EQ(found.size(), c.count);
    EXPECT_EQ(found[0].index(), document.first_with_id("x"));
    EXPECT_EQ(found[0].index(), document.first_with_class("c"));
    for (const Element& e : found) {
      EXPECT_EQ(e.tag_name(), c.tag_name);
      EXPECT_EQ(e.class_value(), "c");
      EXPECT_TRUE(document.has_id_or_class(e.index()));
    }
  }
  // Copies of an element without attributes have none either.
  Document document = Document::parse("<p><i>1<p>2");
  for (uint32_t i = 0; i < document.size(); ++i) {
    EXPECT_FALSE(document.has_id_or_class(i)) << document.element(i).tag_name();
    EXPECT_FALSE(document.element(i).id());
  }
}

// An element keeps an attribute's name and value sizes in one word, and the rare attribute that
// outgrows it in a form of its own: both read back alike, on each side of the limits, from the
// page and from the parser's copies (a name lower-cased, a value with a reference), the id and
// class among them.
TEST(Document, AttributesOfAnySizeReadBack) {
  constexpr size_t kLongValue = size_t{4} << 20;
  struct Case {
    std::string name;
    std::string value;
  };
  const Case cases[] = {
      {std::string(63, 'n'), "v"},
      {std::string(64, 'n'), "v"},
      {"data-" + std::string(200, 'n'), ""},
      {"id", std::string(kLongValue - 1, 'v')},
      {"class", std::string(kLongValue, 'v')},
      {"title", std::string(kLongValue + 1, 'v')},
  };
  for (const Case& c : cases) {
    for (bool copied : {false, true}) {
      SCOPED_TRACE(std::to_string(c.name.size()) + " by " + std::to_string(c.value.size()) +
                   (copied ? ", copied" : ""));
      // Copied: the name in upper case and the value after a reference, which the parser
      // decodes into copies of its own.
      std::string name = c.name;
      if (copied) std::transform(name.begin(), name.end(), name.begin(), ::toupper);
      std::string html = std::string("<p ") + (c.name != "id" ? "id=x " : "") + name + "='" +
                         (copied ? "&amp;" : "") + c.value + "' y=z>";
      std::string value = (copied ? "&" : "") + c.value;
      Document document = Document::parse(html);
      Element p = document.element(document.size() - 1);
      EXPECT_EQ(p.attribute(c.name), value);
      EXPECT_EQ(p.attribute("y"), "z");
      if (c.name == "id") {
        EXPECT_EQ(p.id(), value);
      } else if (c.name == "class") {
        EXPECT_EQ(p.class_value(), value);
      } else {
        EXPECT_EQ(p.id(), "x");
        EXPECT_EQ(document.first_with_id("x"), p.index());
      }
    }
  }
  // Adjusted foreign attributes keep a row of their table instead of a name.
  Document document = Document::parse("<svg><a id=s xlink:href=h xml:lang=l></a></svg>");
  Element a = document.element(document.size() - 1);
  EXPECT_EQ(a.attribute("xlink:href"), "h");
  EXPECT_EQ(a.attribute("xml:lang"), "l");
  EXPECT_EQ(a.id(), "s");
}

// An element keeps the number of its attributes and the positions of its id and class in a few
// bits, and past them the number before the attributes and the positions by name: an element
// with more attributes than those bits count, and a body that reaches that many from start tags
// of its own.
TEST(Document, ElementsWithManyAttributes) {
  constexpr size_t kMany = 70'000;
  auto attributes = [](char prefix, size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += " " + std::string(1, prefix) + std::to_string(i);
    return text;
  };
  struct Case {
    std::string html;
    const char* selector;
    size_t count;
  };
  const Case cases[] = {
      {"<p" + attributes('a', 300) + " class=c" + attributes('b', kMany) + " id=x>", "p",
       kMany + 302},
      {"<p" + attributes('a', 253) + " id=x class=c>", "p", 255},
      {"<body" + attributes('a', 40'000) + " class=c><body" + attributes('b', 40'000) + " id=x>",
       "body", 80'002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.selector) + " of " + std::to_string(c.count));
    Document document = Document::parse(c.html);
    Element e = select_one(document, c.selector);
    EXPECT_EQ(e.node().attributes().size(), c.count);
    EXPECT_EQ(e.id(), "x");
    EXPECT_EQ(e.class_value(), "c");
    EXPECT_EQ(document.first_with_id("x"), e.index());
    EXPECT_EQ(document.first_with_class("c"), e.index());
    EXPECT_TRUE(e.has_attribute("a0"));
  }
}

TEST(Document, DeeplyNestedPageNeedsNoDeepStack) {
  // Unclosed divs: each block start tag looks for a <p> to close in the open elements, so a
  // parser without bounded scope checks takes minutes here.
  constexpr int kDepth = 100'000;
  std::string html;
  for (int i = 0; i < kDepth; ++i) html += "<div>";
  html += "<b id=deep></b>";
  Document document = Document::parse(html);
  ASSERT_EQ(document.size(), 3u + kDepth + 1);
  struct Case {
    const char* selector;
    size_t matches;
  };
  const Case cases[] = {
      {"div > b#deep, [id]", 1},
      {"div div", kDepth - 1},
      // Right-to-left matching would walk all ancestors of every div for these.
      {"html div", kDepth},
      {"span div", 0},
      {"div + div", 0},
      {"body > div", 1},
  };
  for (const Case& c : cases) {
    SelectorParseResult parsed = parse_selector(c.selector);
    ASSERT_TRUE(parsed.selector) << parsed.error;
    EXPECT_EQ(select_all(document, *parsed.selector).size(), c.matches) << c.selector;
  }
  Element deep = document.element(document.size() - 1);
  int depth = 0;
  for (auto e = deep.parent(); e; e = e->parent()) ++depth;
  EXPECT_EQ(depth, kDepth + 2);
}

TEST(Document, TextOfAnElementIsItsDescendantsText) {
  Document document = Document::parse(
      "<div id=d>Reject <b id=b>all</b><!-- not text --> <template id=t>hidden</template>"
      "cookies</div><p id=p>after</p><button id=e></button>"
      "<p id=r>Reject &amp; close&#33;&notin;x</p>");
  struct Case {
    const char* selector;
    const char* text;
  };
  const Case cases[] = {
      {"#d", "Reject all cookies"},
      {"#b", "all"},
      {"#t", ""},
      {"#p", "after"},
      {"#e", ""},
      {"body", "Reject all cookiesafterReject & close!\xE2\x88\x89x"},
      // Text that character references interrupt, kept in pieces.
      {"#r", "Reject & close!\xE2\x88\x89x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(select_one(document, c.selector).text(), c.text) << c.selector;
  }
}

}  // namespace
}  // namespace dc::html
