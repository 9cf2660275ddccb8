// The rules for parsing tokens in foreign content
// (https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-inforeign), with the SVG and
// MathML name adjustments.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "html/tag_sets.h"
#include "html/token_text.h"
#include "html/tree_builder.h"

namespace dc::html {

using namespace token_text;
using dom::AttributeNamespace;
using dom::Namespace;
using dom::Node;
using dom::NodeKind;
using dom::Tag;

namespace {

// Applies the parsing rules for tokens that arrive inside SVG or MathML. Characters, comments and
// most start tags are inserted in place, while tags that belong to HTML pop the open foreign
// elements and go to the rules of the current insertion mode. Names arrive in lower case, so SVG
// tag and attribute names get their mixed case back from two tables that are checked and indexed
// at compile time. Start tags have their attributes adjusted before insertion, because the element
// is made from the changed token.
struct NameFix {
  std::string_view from;
  std::string_view to;
};

// Keys are the lower-case spelling and values the spelling the element gets. New rows must keep
// the keys sorted, non-empty and shorter than 32 characters, or the build fails.
constexpr NameFix kSvgTagNames[] = {
    {"altglyph", "altGlyph"},
    {"altglyphdef", "altGlyphDef"},
    {"altglyphitem", "altGlyphItem"},
    {"animatecolor", "animateColor"},
    {"animatemotion", "animateMotion"},
    {"animatetransform", "animateTransform"},
    {"clippath", "clipPath"},
    {"feblend", "feBlend"},
    {"fecolormatrix", "feColorMatrix"},
    {"fecomponenttransfer", "feComponentTransfer"},
    {"fecomposite", "feComposite"},
    {"feconvolvematrix", "feConvolveMatrix"},
    {"fediffuselighting", "feDiffuseLighting"},
    {"fedisplacementmap", "feDisplacementMap"},
    {"fedistantlight", "feDistantLight"},
    {"fedropshadow", "feDropShadow"},
    {"feflood", "feFlood"},
    {"fefunca", "feFuncA"},
    {"fefuncb", "feFuncB"},
    {"fefuncg", "feFuncG"},
    {"fefuncr", "feFuncR"},
    {"fegaussianblur", "feGaussianBlur"},
    {"feimage", "feImage"},
    {"femerge", "feMerge"},
    {"femergenode", "feMergeNode"},
    {"femorphology", "feMorphology"},
    {"feoffset", "feOffset"},
    {"fepointlight", "fePointLight"},
    {"fespecularlighting", "feSpecularLighting"},
    {"fespotlight", "feSpotLight"},
    {"fetile", "feTile"},
    {"feturbulence", "feTurbulence"},
    {"foreignobject", "foreignObject"},
    {"glyphref", "glyphRef"},
    {"lineargradient", "linearGradient"},
    {"radialgradient", "radialGradient"},
    {"textpath", "textPath"},
};

// Kept apart from the tag table, as a name such as glyphref can be both a tag and an attribute.
constexpr NameFix kSvgAttributeNames[] = {
    {"attributename", "attributeName"},
    {"attributetype", "attributeType"},
    {"basefrequency", "baseFrequency"},
    {"baseprofile", "baseProfile"},
    {"calcmode", "calcMode"},
    {"clippathunits", "clipPathUnits"},
    {"diffuseconstant", "diffuseConstant"},
    {"edgemode", "edgeMode"},
    {"filterunits", "filterUnits"},
    {"glyphref", "glyphRef"},
    {"gradienttransform", "gradientTransform"},
    {"gradientunits", "gradientUnits"},
    {"kernelmatrix", "kernelMatrix"},
    {"kernelunitlength", "kernelUnitLength"},
    {"keypoints", "keyPoints"},
    {"keysplines", "keySplines"},
    {"keytimes", "keyTimes"},
    {"lengthadjust", "lengthAdjust"},
    {"limitingconeangle", "limitingConeAngle"},
    {"markerheight", "markerHeight"},
    {"markerunits", "markerUnits"},
    {"markerwidth", "markerWidth"},
    {"maskcontentunits", "maskContentUnits"},
    {"maskunits", "maskUnits"},
    {"numoctaves", "numOctaves"},
    {"pathlength", "pathLength"},
    {"patterncontentunits", "patternContentUnits"},
    {"patterntransform", "patternTransform"},
    {"patternunits", "patternUnits"},
    {"pointsatx", "pointsAtX"},
    {"pointsaty", "pointsAtY"},
    {"pointsatz", "pointsAtZ"},
    {"preservealpha", "preserveAlpha"},
    {"preserveaspectratio", "preserveAspectRatio"},
    {"primitiveunits", "primitiveUnits"},
    {"refx", "refX"},
    {"refy", "refY"},
    {"repeatcount", "repeatCount"},
    {"repeatdur", "repeatDur"},
    {"requiredextensions", "requiredExtensions"},
    {"requiredfeatures", "requiredFeatures"},
    {"specularconstant", "specularConstant"},
    {"specularexponent", "specularExponent"},
    {"spreadmethod", "spreadMethod"},
    {"startoffset", "startOffset"},
    {"stddeviation", "stdDeviation"},
    {"stitchtiles", "stitchTiles"},
    {"surfacescale", "surfaceScale"},
    {"systemlanguage", "systemLanguage"},
    {"tablevalues", "tableValues"},
    {"targetx", "targetX"},
    {"targety", "targetY"},
    {"textlength", "textLength"},
    {"viewbox", "viewBox"},
    {"viewtarget", "viewTarget"},
    {"xchannelselector", "xChannelSelector"},
    {"ychannelselector", "yChannelSelector"},
    {"zoomandpan", "zoomAndPan"},
};

constexpr bool by_from(const NameFix& a, const NameFix& b) { return a.from < b.from; }
// A misplaced row stops the build. The look-up scans the rows of one size and does not itself
// depend on alphabetical order.
static_assert(std::is_sorted(std::begin(kSvgTagNames), std::end(kSvgTagNames), by_from));
static_assert(std::is_sorted(std::begin(kSvgAttributeNames), std::end(kSvgAttributeNames),
                             by_from));

// A table of name fixes looked up by the name's size first: most SVG names (d, x, fill, cx,
// stroke) have a size no row has and cost one bit test, the rest compare with the few rows of
// their size only.
template <size_t N>
class NameFixes {
 public:
  // Taking the array by reference lets N be deduced from the table.
  explicit constexpr NameFixes(const NameFix (&table)[N]) {
    for (size_t i = 0; i < N; ++i) rows_[i] = table[i];
    // An insertion sort by size (std::stable_sort is not constexpr) keeps each size's rows
    // in the table's order.
    for (size_t i = 1; i < N; ++i) {
      // The strict comparison never swaps rows of equal size, which makes the sort stable. In the
      // tag table clippath (8) moves back past sizes 16, 13, 12, 12 and 11 and stops behind
      // altglyph (8).
      for (size_t j = i; j > 0 && rows_[j - 1].from.size() > rows_[j].from.size(); --j) {
        std::swap(rows_[j - 1], rows_[j]);
      }
    }
    // Rows of one size are adjacent now, so each size gets a half-open range: begin_ is set at its
    // first row and end_ moves on with each further one. For attributes, refx and refy come first,
    // giving begin_[4] = 0 and end_[4] = 2.
    for (size_t i = 0; i < N; ++i) {
      size_t size = rows_[i].from.size();
      sizes_ |= uint32_t{1} << size;
      if (i == 0 || rows_[i - 1].from.size() != size) begin_[size] = static_cast<uint8_t>(i);
      end_[size] = static_cast<uint8_t>(i + 1);
    }
  }

  // The adjusted name, or the name itself.
  std::string_view fix(std::string_view name) const {
    size_t size = name.size();
    // The size is tested first, since shifting a 32-bit value by 32 or more is undefined. An empty
    // name returns here too, as no row has size 0, so name[0] below always exists.
    if (size >= kSizes || (sizes_ & (uint32_t{1} << size)) == 0) return name;
    // A size has at most a few rows, whose first letters tell most apart.
    for (size_t i = begin_[size]; i < end_[size]; ++i) {
      const NameFix& f = rows_[i];
      // Both names have `size` characters here, so memcmp stays inside each. The result views a
      // string literal and outlives the argument.
      if (f.from[0] == name[0] && std::memcmp(f.from.data(), name.data(), size) == 0) return f.to;
    }
    // This view still refers to the caller's characters and is valid only as long as they are.
    return name;
  }

 private:
  // One size per bit of sizes_. Raising it needs a wider mask and a matching limit in fits().
  static constexpr size_t kSizes = 32;
  std::array<NameFix, N> rows_{};
  // The entries of begin_ and end_ mean something only for sizes whose bit is set in sizes_.
  std::array<uint8_t, kSizes> begin_{};
  std::array<uint8_t, kSizes> end_{};
  uint32_t sizes_ = 0;
};

// Row positions are stored in uint8_t, and end_ can hold the row count itself, hence fewer than
// 256 rows. The limit of 32 keeps sizes inside the mask and the arrays.
constexpr bool fits(const auto& table) {
  return std::size(table) < 256 &&
         std::all_of(std::begin(table), std::end(table),
                     [](const NameFix& f) { return !f.from.empty() && f.from.size() < 32; });
}
static_assert(fits(kSvgTagNames) && fits(kSvgAttributeNames));
constexpr NameFixes kSvgTags(kSvgTagNames);
constexpr NameFixes kSvgAttributes(kSvgAttributeNames);

}  // namespace

bool TreeBuilder::is_mathml_text_integration_point(const Node* node) {
  return node->ns == Namespace::kMathMl &&
         tag_sets::kMathMlTextIntegrationPoints.contains(node->tag());
}

// In SVG the tag decides. In MathML the answer is a flag on the node, because the Standard makes
// it depend on an annotation-xml element's encoding attribute.
bool TreeBuilder::is_html_integration_point(const Node* node) {
  if (node->ns == Namespace::kSvg) return tag_sets::kSvgHtmlIntegrationPoints.contains(node->tag());
  return node->ns == Namespace::kMathMl && node->html_integration_point;
}

// Returns a view of a table literal or of `name` itself, so `name` must outlive the result.
std::string_view TreeBuilder::svg_tag_name(std::string_view name) { return kSvgTags.fix(name); }

// Returns false once the token is dealt with, otherwise whatever the current mode's rules return
// for it.
bool TreeBuilder::foreign_content(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      // A lone null character becomes U+FFFD (EF BF BD in UTF-8) and leaves frameset_ok_ alone,
      // whereas the in body mode drops it.
      if (token.data.size() == 1 && token.data[0] == '\0') {
        insert_characters("\xEF\xBF\xBD");
        return false;
      }
      insert_characters(token.data);
      if (frameset_ok_ && !all_space(token.data)) frameset_ok_ = false;
      return false;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag: {
      bool breakout = tag_sets::kForeignBreakout.contains(token.tag);
      // <font> leaves foreign content only with one of these attributes. Being present is enough,
      // even with an empty value.
      if (token.tag == Tag::kFont) {
        breakout = token_attribute(token, "color") || token_attribute(token, "face") ||
                   token_attribute(token, "size");
      }
      if (breakout) {
        // With html, body, svg, g open, a <div> pops g and svg and lands in body. The loop has no
        // bound of its own and relies on an HTML element or integration point further down the
        // stack.
        while (!(current()->ns == Namespace::kHtml || is_mathml_text_integration_point(current()) ||
                 is_html_integration_point(current()))) {
          pop();
        }
        return process(mode_, token);
      }
      // In fragment parsing the adjusted current node can be the context element, so the namespace
      // is not simply read from current().
      Namespace ns = adjusted_current()->ns;
      adjust_foreign_attributes(token, ns);
      insert_element(token, ns);
      if (token.self_closing) pop();
      return false;
    }
    case TokenKind::kEndTag: {
      if (token.tag == Tag::kBr || token.tag == Tag::kP) {
        while (!(current()->ns == Namespace::kHtml || is_mathml_text_integration_point(current()) ||
                 is_html_integration_point(current()))) {
          pop();
        }
        return process(mode_, token);
      }
      // The end tag closes its element only if no HTML element is above it. With body 1, svg 2, g
      // 3, </svg> finds 2 > 1 and pops both; with svg 2, foreignObject 3, p 4, math 5, it finds 2
      // < 4 and goes to the mode's rules.
      int32_t index = open_.top_of_foreign(token.tag);
      if (index >= 0 && index > open_.top(kHtmlElement)) {
        pop_until_index(index);
        return false;
      }
      return process(mode_, token);
    }
    case TokenKind::kEof:
      return process(mode_, token);
  }
  return false;
}

void TreeBuilder::adjust_foreign_attributes(Token& token, Namespace ns) {
  for (dom::Attribute& a : token.attributes) {
    // MathML has a single attribute to rename; every other namespace passed in gets the SVG table.
    if (ns == Namespace::kMathMl) {
      if (a.name() == "definitionurl") a.set_name("definitionURL");
    } else {
      a.set_name(kSvgAttributes.fix(a.name()));
    }
    // Every qualified name that adjust_foreign() knows (xlink:href, xml:lang, xmlns and the
    // like) starts with an x, which spares the other names the search for a colon.
    std::string_view name = a.name();
    // xlink:href passes by its colon and xmlns by the explicit comparison, while x and
    // xChannelSelector stop here.
    if (name.starts_with('x') && (name.find(':') != std::string_view::npos || name == "xmlns")) {
      a.adjust_foreign();
    }
  }
}

}  // namespace dc::html
