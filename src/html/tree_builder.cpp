#include "html/tree_builder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace dc::html {

using dom::AttributeNamespace;
using dom::Namespace;
using dom::Node;
using dom::NodeKind;
using dom::Tag;

namespace {

// Entries after the last marker in the list of active formatting elements. The list only
// grows with formatting elements left open; past this many the oldest entry is dropped, so
// reconstructing the list (done before every run of text) stays bounded on pages that open
// thousands of <b> or <font> and never close them. Browsers bound it the same way in effect
// (identical entries by the "Noah's Ark" clause; this covers differing attributes too).
constexpr size_t kMaxFormattingElements = 64;

constexpr bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

size_t leading_space(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && is_space(text[i])) ++i;
  return i;
}

bool all_space(std::string_view text) { return leading_space(text) == text.size(); }

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool iequal(std::string_view a, std::string_view lower_b) {
  if (a.size() != lower_b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower_b[i]) return false;
  }
  return true;
}

bool istarts_with(std::string_view text, std::string_view lower_prefix) {
  return text.size() >= lower_prefix.size() &&
         iequal(text.substr(0, lower_prefix.size()), lower_prefix);
}

bool one_of(Tag tag, std::initializer_list<Tag> tags) {
  for (Tag t : tags) {
    if (t == tag) return true;
  }
  return false;
}

bool is_heading(Tag tag) {
  return one_of(tag, {Tag::kH1, Tag::kH2, Tag::kH3, Tag::kH4, Tag::kH5, Tag::kH6});
}

std::optional<std::string_view> token_attribute(const Token& token, std::string_view name) {
  for (const dom::Attribute& a : token.attributes) {
    if (a.name() == name) return a.value();
  }
  return std::nullopt;
}

bool is_special_html(Tag tag) {
  switch (tag) {
    case Tag::kAddress:
    case Tag::kApplet:
    case Tag::kArea:
    case Tag::kArticle:
    case Tag::kAside:
    case Tag::kBase:
    case Tag::kBasefont:
    case Tag::kBgsound:
    case Tag::kBlockquote:
    case Tag::kBody:
    case Tag::kBr:
    case Tag::kButton:
    case Tag::kCaption:
    case Tag::kCenter:
    case Tag::kCol:
    case Tag::kColgroup:
    case Tag::kDd:
    case Tag::kDetails:
    case Tag::kDir:
    case Tag::kDiv:
    case Tag::kDl:
    case Tag::kDt:
    case Tag::kEmbed:
    case Tag::kFieldset:
    case Tag::kFigcaption:
    case Tag::kFigure:
    case Tag::kFooter:
    case Tag::kForm:
    case Tag::kFrame:
    case Tag::kFrameset:
    case Tag::kH1:
    case Tag::kH2:
    case Tag::kH3:
    case Tag::kH4:
    case Tag::kH5:
    case Tag::kH6:
    case Tag::kHead:
    case Tag::kHeader:
    case Tag::kHgroup:
    case Tag::kHr:
    case Tag::kHtml:
    case Tag::kIframe:
    case Tag::kImg:
    case Tag::kInput:
    case Tag::kKeygen:
    case Tag::kLi:
    case Tag::kLink:
    case Tag::kListing:
    case Tag::kMain:
    case Tag::kMarquee:
    case Tag::kMenu:
    case Tag::kMeta:
    case Tag::kNav:
    case Tag::kNoembed:
    case Tag::kNoframes:
    case Tag::kNoscript:
    case Tag::kObject:
    case Tag::kOl:
    case Tag::kP:
    case Tag::kParam:
    case Tag::kPlaintext:
    case Tag::kPre:
    case Tag::kScript:
    case Tag::kSearch:
    case Tag::kSection:
    case Tag::kSource:
    case Tag::kStyle:
    case Tag::kSummary:
    case Tag::kTable:
    case Tag::kTbody:
    case Tag::kTd:
    case Tag::kTemplate:
    case Tag::kTextarea:
    case Tag::kTfoot:
    case Tag::kTh:
    case Tag::kThead:
    case Tag::kTitle:
    case Tag::kTr:
    case Tag::kTrack:
    case Tag::kUl:
    case Tag::kWbr:
    case Tag::kXmp:
      return true;
    default:
      return false;
  }
}

bool is_mathml_text_integration_point(const Node* node) {
  return node->ns == Namespace::kMathMl &&
         one_of(node->tag, {Tag::kMi, Tag::kMo, Tag::kMn, Tag::kMs, Tag::kMtext});
}

bool is_html_integration_point(const Node* node) {
  if (node->ns == Namespace::kSvg) {
    return one_of(node->tag, {Tag::kForeignobject, Tag::kDesc, Tag::kTitle});
  }
  return node->ns == Namespace::kMathMl && node->html_integration_point;
}

struct NameFix {
  std::string_view from;
  std::string_view to;
};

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
static_assert(std::is_sorted(std::begin(kSvgTagNames), std::end(kSvgTagNames), by_from));
static_assert(std::is_sorted(std::begin(kSvgAttributeNames), std::end(kSvgAttributeNames),
                             by_from));

// The adjusted name from a table sorted by the lower-case name, or the name itself.
std::string_view fix_name(std::string_view name, const NameFix* begin, const NameFix* end) {
  const NameFix* f = std::lower_bound(begin, end, NameFix{name, {}}, by_from);
  return f != end && f->from == name ? f->to : name;
}

// Public identifiers whose doctype puts the document in quirks mode (prefix match).
constexpr std::string_view kQuirkyPublicPrefixes[] = {
    "+//silmaril//dtd html pro v0r11 19970101//",
    "-//as//dtd html 3.0 aswedit + extensions//",
    "-//advasoft ltd//dtd html 3.0 aswedit + extensions//",
    "-//ietf//dtd html 2.0 level 1//",
    "-//ietf//dtd html 2.0 level 2//",
    "-//ietf//dtd html 2.0 strict level 1//",
    "-//ietf//dtd html 2.0 strict level 2//",
    "-//ietf//dtd html 2.0 strict//",
    "-//ietf//dtd html 2.0//",
    "-//ietf//dtd html 2.1e//",
    "-//ietf//dtd html 3.0//",
    "-//ietf//dtd html 3.2 final//",
    "-//ietf//dtd html 3.2//",
    "-//ietf//dtd html 3//",
    "-//ietf//dtd html level 0//",
    "-//ietf//dtd html level 1//",
    "-//ietf//dtd html level 2//",
    "-//ietf//dtd html level 3//",
    "-//ietf//dtd html strict level 0//",
    "-//ietf//dtd html strict level 1//",
    "-//ietf//dtd html strict level 2//",
    "-//ietf//dtd html strict level 3//",
    "-//ietf//dtd html strict//",
    "-//ietf//dtd html//",
    "-//metrius//dtd metrius presentational//",
    "-//microsoft//dtd internet explorer 2.0 html strict//",
    "-//microsoft//dtd internet explorer 2.0 html//",
    "-//microsoft//dtd internet explorer 2.0 tables//",
    "-//microsoft//dtd internet explorer 3.0 html strict//",
    "-//microsoft//dtd internet explorer 3.0 html//",
    "-//microsoft//dtd internet explorer 3.0 tables//",
    "-//netscape comm. corp.//dtd html//",
    "-//netscape comm. corp.//dtd strict html//",
    "-//o'reilly and associates//dtd html 2.0//",
    "-//o'reilly and associates//dtd html extended 1.0//",
    "-//o'reilly and associates//dtd html extended relaxed 1.0//",
    "-//sq//dtd html 2.0 hotmetal + extensions//",
    "-//softquad software//dtd hotmetal pro 6.0::19990601::extensions to html 4.0//",
    "-//softquad//dtd hotmetal pro 4.0::19971010::extensions to html 4.0//",
    "-//spyglass//dtd html 2.0 extended//",
    "-//sun microsystems corp.//dtd hotjava html//",
    "-//sun microsystems corp.//dtd hotjava strict html//",
    "-//w3c//dtd html 3 1995-03-24//",
    "-//w3c//dtd html 3.2 draft//",
    "-//w3c//dtd html 3.2 final//",
    "-//w3c//dtd html 3.2//",
    "-//w3c//dtd html 3.2s draft//",
    "-//w3c//dtd html 4.0 frameset//",
    "-//w3c//dtd html 4.0 transitional//",
    "-//w3c//dtd html experimental 19960712//",
    "-//w3c//dtd html experimental 970421//",
    "-//w3c//dtd w3 html//",
    "-//w3o//dtd w3 html 3.0//",
    "-//webtechs//dtd mozilla html 2.0//",
    "-//webtechs//dtd mozilla html//",
};

dom::QuirksMode doctype_quirks(const Token& t) {
  if (t.force_quirks || t.name != "html") return dom::QuirksMode::kQuirks;
  std::string_view pub = t.public_id;
  std::string_view sys = t.system_id;
  if (t.has_public_id) {
    if (iequal(pub, "-//w3o//dtd w3 html strict 3.0//en//") ||
        iequal(pub, "-/w3c/dtd html 4.0 transitional/en") || iequal(pub, "html")) {
      return dom::QuirksMode::kQuirks;
    }
    for (std::string_view prefix : kQuirkyPublicPrefixes) {
      if (istarts_with(pub, prefix)) return dom::QuirksMode::kQuirks;
    }
  }
  if (t.has_system_id &&
      iequal(sys, "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd")) {
    return dom::QuirksMode::kQuirks;
  }
  if (t.has_public_id) {
    bool html401 = istarts_with(pub, "-//w3c//dtd html 4.01 frameset//") ||
                   istarts_with(pub, "-//w3c//dtd html 4.01 transitional//");
    if (html401 && !t.has_system_id) return dom::QuirksMode::kQuirks;
    if (istarts_with(pub, "-//w3c//dtd xhtml 1.0 frameset//") ||
        istarts_with(pub, "-//w3c//dtd xhtml 1.0 transitional//")) {
      return dom::QuirksMode::kLimitedQuirks;
    }
    if (html401) return dom::QuirksMode::kLimitedQuirks;
  }
  return dom::QuirksMode::kNoQuirks;
}

}  // namespace

TreeBuilder::TreeBuilder(std::string_view input, dom::Arena& arena,
                         const dom::ParseOptions& options)
    : input_(input),
      arena_(arena),
      options_(options),
      tags_(arena),
      tokenizer_(input, arena, tags_) {
  top_boundary_.fill(-1);
  top_html_.assign(static_cast<size_t>(Tag::kFirstDynamic) + 1, -1);
  stack_.reserve(256);
  stats_.clone_budget = clone_budget(input.size());
}

void TreeBuilder::set_fragment_context(Namespace ns, std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = dc::html::lower(c);
  std::string_view canonical;
  Tag tag = tags_.intern(lower, &canonical);
  context_ = new_element(ns, tag, arena_.copy_cstr(name), 0);
}

Node* TreeBuilder::adjusted_current() const {
  return context_ != nullptr && open_count_ == 1 ? context_ : current();
}

void TreeBuilder::start_fragment() {
  // The HTML fragment parsing algorithm: an html root on its own, the tokenizer in the state
  // the context element's content would put it in, the mode the context implies.
  Token root;
  root.tag = Tag::kHtml;
  root.name = "html";
  Node* html = create_element(root, Namespace::kHtml);
  append(document_, html);
  push(html);
  if (context_->ns == Namespace::kHtml) {
    switch (context_->tag) {
      case Tag::kTitle:
      case Tag::kTextarea:
        tokenizer_.set_state(Tokenizer::State::kRcdata);
        break;
      case Tag::kStyle:
      case Tag::kXmp:
      case Tag::kIframe:
      case Tag::kNoembed:
      case Tag::kNoframes:
        tokenizer_.set_state(Tokenizer::State::kRawtext);
        break;
      case Tag::kScript:
        tokenizer_.set_state(Tokenizer::State::kScriptData);
        break;
      case Tag::kNoscript:
        if (options_.scripting) tokenizer_.set_state(Tokenizer::State::kRawtext);
        break;
      case Tag::kPlaintext:
        tokenizer_.set_state(Tokenizer::State::kPlaintext);
        break;
      default:
        break;
    }
    if (context_->tag == Tag::kTemplate) template_modes_.push_back(Mode::kInTemplate);
  }
  reset_insertion_mode();
}

bool TreeBuilder::context_is(Tag tag) const {
  return context_ != nullptr && context_->is_html(tag);
}

Node* TreeBuilder::run() {
  document_ = new_container(NodeKind::kDocument);
  if (context_ != nullptr) start_fragment();
  Token token;
  for (;;) {
    tokenizer_.set_cdata_allowed(!stack_.empty() && adjusted_current()->ns != Namespace::kHtml);
    tokenizer_.next(token);
    if (skip_newline_) {
      skip_newline_ = false;
      if (token.kind == TokenKind::kCharacters && token.data[0] == '\n') {
        token.data.remove_prefix(1);
        if (token.data.empty()) continue;
      }
    }
    while (dispatch(token)) {
    }
    if (token.kind == TokenKind::kEof) break;
  }
  // Stop parsing: pop all the nodes off the stack of open elements.
  while (!stack_.empty()) pop();
  return document_;
}

// ---------------------------------------------------------------------------------------
// Stack of open elements.

uint16_t TreeBuilder::boundaries_of(const Node* node) const {
  // HTML elements: worked out once per known tag.
  static const std::array<uint16_t, static_cast<size_t>(Tag::kFirstDynamic)> kHtml = [] {
    std::array<uint16_t, static_cast<size_t>(Tag::kFirstDynamic)> table{};
    Node probe;
    for (size_t i = 0; i < table.size(); ++i) {
      probe.tag = static_cast<Tag>(i);
      table[i] = compute_boundaries(&probe);
    }
    return table;
  }();
  if (node->ns == Namespace::kHtml) {
    size_t t = static_cast<size_t>(node->tag);
    return t < kHtml.size() ? kHtml[t] : static_cast<uint16_t>(1u << kHtmlElement);
  }
  return compute_boundaries(node);
}

uint16_t TreeBuilder::compute_boundaries(const Node* node) {
  uint16_t mask = 0;
  Tag t = node->tag;
  auto add = [&mask](Boundary b) { mask = static_cast<uint16_t>(mask | (1u << b)); };
  if (node->ns == Namespace::kHtml) {
    add(kHtmlElement);
    bool scope = one_of(t, {Tag::kApplet, Tag::kCaption, Tag::kHtml, Tag::kTable, Tag::kTd,
                            Tag::kTh, Tag::kMarquee, Tag::kObject, Tag::kTemplate});
    if (scope) {
      add(kScopeDefault);
      add(kScopeListItem);
      add(kScopeButton);
    }
    if (t == Tag::kOl || t == Tag::kUl) add(kScopeListItem);
    if (t == Tag::kButton) add(kScopeButton);
    if (t == Tag::kHtml || t == Tag::kTable || t == Tag::kTemplate) add(kScopeTable);
    if (is_special_html(t)) {
      add(kSpecial);
      if (t != Tag::kAddress && t != Tag::kDiv && t != Tag::kP) add(kSpecialButAddressDivP);
    }
    if (one_of(t, {Tag::kTd, Tag::kTh, Tag::kTr, Tag::kTbody, Tag::kThead, Tag::kTfoot,
                   Tag::kCaption, Tag::kColgroup, Tag::kTable, Tag::kTemplate, Tag::kHead,
                   Tag::kBody, Tag::kFrameset, Tag::kHtml})) {
      add(kModeSetter);
    }
  } else {
    bool scope =
        node->ns == Namespace::kMathMl
            ? one_of(t, {Tag::kMi, Tag::kMo, Tag::kMn, Tag::kMs, Tag::kMtext, Tag::kAnnotationXml})
            : one_of(t, {Tag::kForeignobject, Tag::kDesc, Tag::kTitle});
    if (scope) {
      add(kScopeDefault);
      add(kScopeListItem);
      add(kScopeButton);
      add(kSpecial);
      add(kSpecialButAddressDivP);
    }
  }
  return mask;
}

int32_t TreeBuilder::top_of(Tag tag) const {
  size_t i = static_cast<size_t>(tag);
  return i < top_html_.size() ? top_html_[i] : -1;
}

int32_t TreeBuilder::top_of_foreign(Tag tag) const {
  size_t i = static_cast<size_t>(tag);
  return i < top_foreign_.size() ? top_foreign_[i] : -1;
}

int32_t& TreeBuilder::chain_top(const Node* node, size_t chain) {
  if (chain != kSameTag) return top_boundary_[chain];
  std::vector<int32_t>& tops = node->ns == Namespace::kHtml ? top_html_ : top_foreign_;
  return tops[static_cast<size_t>(node->tag)];
}

void TreeBuilder::push(Node* node) {
  int32_t index = static_cast<int32_t>(stack_.size());
  std::vector<int32_t>& tops = node->ns == Namespace::kHtml ? top_html_ : top_foreign_;
  size_t t = static_cast<size_t>(node->tag);
  if (t >= tops.size()) tops.resize(t + 1, -1);
  OpenEntry entry;
  entry.node = node;
  entry.below = index - 1;
  entry.above = -1;
  entry.chains = static_cast<uint16_t>(boundaries_of(node) | (1u << kSameTag));
  for (unsigned bits = entry.chains; bits != 0; bits &= bits - 1) {
    auto c = static_cast<size_t>(__builtin_ctz(bits));
    int32_t& top = chain_top(node, c);
    entry.previous[c] = top;
    entry.next[c] = -1;
    if (top >= 0) stack_[static_cast<size_t>(top)].next[c] = index;
    top = index;
  }
  if (index > 0) stack_.back().above = index;
  node->extra_ = index;
  stack_.push_back(entry);
  ++open_count_;
}

void TreeBuilder::unlink(int32_t slot) {
  const OpenEntry& entry = stack_[static_cast<size_t>(slot)];
  for (unsigned bits = entry.chains; bits != 0; bits &= bits - 1) {
    auto c = static_cast<size_t>(__builtin_ctz(bits));
    int32_t previous = entry.previous[c];
    int32_t next = entry.next[c];
    if (previous >= 0) stack_[static_cast<size_t>(previous)].next[c] = next;
    if (next >= 0) {
      stack_[static_cast<size_t>(next)].previous[c] = previous;
    } else {
      chain_top(entry.node, c) = previous;
    }
  }
}

void TreeBuilder::vacate(int32_t slot) {
  unlink(slot);
  OpenEntry& entry = stack_[static_cast<size_t>(slot)];
  entry.node->extra_ = -1;
  entry.node = nullptr;
  int32_t below = entry.below;
  int32_t above = entry.above;
  if (below >= 0) stack_[static_cast<size_t>(below)].above = above;
  --open_count_;
  if (above >= 0) {
    stack_[static_cast<size_t>(above)].below = below;
  } else {
    // The slots between the new top and this one are all empty.
    stack_.resize(static_cast<size_t>(below + 1));
  }
}

void TreeBuilder::relocate(int32_t from, int32_t to) {
  OpenEntry& source = stack_[static_cast<size_t>(from)];
  OpenEntry& target = stack_[static_cast<size_t>(to)];
  for (unsigned bits = source.chains; bits != 0; bits &= bits - 1) {
    auto c = static_cast<size_t>(__builtin_ctz(bits));
    if (source.previous[c] >= 0) stack_[static_cast<size_t>(source.previous[c])].next[c] = to;
    if (source.next[c] >= 0) {
      stack_[static_cast<size_t>(source.next[c])].previous[c] = to;
    } else {
      chain_top(source.node, c) = to;
    }
  }
  target.node = source.node;
  target.previous = source.previous;
  target.next = source.next;
  target.chains = source.chains;
  target.node->extra_ = to;
  ++stats_.stack_entries_moved;
}

void TreeBuilder::pop() {
  Node* node = stack_.back().node;
  vacate(static_cast<int32_t>(stack_.size()) - 1);
  left_stack(node);
}

void TreeBuilder::left_stack(Node* node) {
  if (!selected_contents_.empty() && node->is_html(Tag::kOption)) {
    SelectedContent* record = selected_content_of_open_select();
    if (record != nullptr && record->selected_option == node) {
      clone_option_content(node, record->target);
    }
  }
}

Node* TreeBuilder::second_open() const {
  if (open_count_ < 2) return nullptr;
  return stack_[static_cast<size_t>(stack_[0].above)].node;
}

TreeBuilder::SelectedContent* TreeBuilder::selected_content_of_open_select() {
  int32_t select = top_of(Tag::kSelect);
  if (select < 0) return nullptr;
  Node* node = stack_[static_cast<size_t>(select)].node;
  auto it = selected_contents_.find(node);
  return it != selected_contents_.end() ? &it->second : nullptr;
}

void TreeBuilder::note_selected_content(Node* node) {
  if (node->is_html(Tag::kSelectedcontent)) {
    int32_t select = top_of(Tag::kSelect);
    if (select >= 0 && selected_content_of_open_select() == nullptr) {
      Node* owner = stack_[static_cast<size_t>(select)].node;
      selected_contents_.emplace(owner, SelectedContent{owner, node, nullptr});
    }
    return;
  }
  SelectedContent* record = selected_content_of_open_select();
  if (record == nullptr) return;
  // The selectedness of a single-choice select: the last option marked selected, else the
  // first option.
  if (node->attribute("selected")) {
    record->selected_option = node;
  } else if (record->selected_option == nullptr && !record->select->attribute("multiple")) {
    record->selected_option = node;
  }
}

void TreeBuilder::clone_option_content(const Node* option, Node* target) {
  while (target->first_child() != nullptr) {
    detach(target->first_child());
    ++stats_.nodes_moved;
  }
  struct Pending {
    const Node* from;
    Node* into;
  };
  std::vector<Pending> todo;
  for (const Node* c = option->last_child(); c != nullptr; c = c->previous_sibling()) {
    todo.push_back({c, target});
  }
  while (!todo.empty()) {
    Pending p = todo.back();
    todo.pop_back();
    Node* copy;
    if (p.from->kind == NodeKind::kElement) {
      copy = clone_element(p.from);
      for (const Node* c = p.from->last_child(); c != nullptr; c = c->previous_sibling()) {
        todo.push_back({c, copy});
      }
    } else {
      copy = new_character_data(p.from->kind, p.from->data());
    }
    append(p.into, copy);
  }
}

bool TreeBuilder::in_scope(Tag tag, Boundary scope) const {
  int32_t i = top_of(tag);
  return i >= 0 && i >= top_boundary_[scope];
}

bool TreeBuilder::node_in_scope(const Node* node, Boundary scope) const {
  return node->extra_ >= 0 && node->extra_ >= top_boundary_[scope];
}

void TreeBuilder::pop_until_index(int32_t index) {
  while (static_cast<int32_t>(stack_.size()) > index) pop();
}

void TreeBuilder::pop_until(Tag tag) {
  int32_t i = top_of(tag);
  if (i >= 0) pop_until_index(i);
}

void TreeBuilder::remove_from_stack(Node* node) {
  int32_t index = node->extra_;
  if (index < 0) return;
  vacate(index);
  ++stats_.stack_entries_moved;
  left_stack(node);
}

void TreeBuilder::generate_implied_end_tags(Tag except) {
  for (;;) {
    const Node* node = current();
    if (node->ns != Namespace::kHtml || node->tag == except) return;
    switch (node->tag) {
      case Tag::kDd:
      case Tag::kDt:
      case Tag::kLi:
      case Tag::kOptgroup:
      case Tag::kOption:
      case Tag::kP:
      case Tag::kRb:
      case Tag::kRp:
      case Tag::kRt:
      case Tag::kRtc:
        pop();
        break;
      default:
        return;
    }
  }
}

void TreeBuilder::generate_all_implied_end_tags() {
  for (;;) {
    const Node* node = current();
    if (node->ns != Namespace::kHtml) return;
    switch (node->tag) {
      case Tag::kCaption:
      case Tag::kColgroup:
      case Tag::kDd:
      case Tag::kDt:
      case Tag::kLi:
      case Tag::kOptgroup:
      case Tag::kOption:
      case Tag::kP:
      case Tag::kRb:
      case Tag::kRp:
      case Tag::kRt:
      case Tag::kRtc:
      case Tag::kTbody:
      case Tag::kTd:
      case Tag::kTfoot:
      case Tag::kTh:
      case Tag::kThead:
      case Tag::kTr:
        pop();
        break;
      default:
        return;
    }
  }
}

void TreeBuilder::close_p() {
  generate_implied_end_tags(Tag::kP);
  pop_until(Tag::kP);
}

void TreeBuilder::clear_to_context(std::initializer_list<Tag> context) {
  while (!(current()->ns == Namespace::kHtml && one_of(current()->tag, context))) pop();
}

void TreeBuilder::reset_insertion_mode() {
  int32_t index = top_boundary_[kModeSetter];
  if (index < 0) {
    mode_ = Mode::kInBody;
    return;
  }
  const Node* node = stack_[static_cast<size_t>(index)].node;
  // The first node of the stack is the last one looked at: in a fragment it stands for the
  // context element, and a cell or head there does not count.
  bool last = index == 0;
  if (last && context_ != nullptr) {
    node = context_;
    if (node->ns != Namespace::kHtml) {
      mode_ = Mode::kInBody;
      return;
    }
  }
  switch (node->tag) {
    case Tag::kTd:
    case Tag::kTh:
      mode_ = last ? Mode::kInBody : Mode::kInCell;
      return;
    case Tag::kTr:
      mode_ = Mode::kInRow;
      return;
    case Tag::kTbody:
    case Tag::kThead:
    case Tag::kTfoot:
      mode_ = Mode::kInTableBody;
      return;
    case Tag::kCaption:
      mode_ = Mode::kInCaption;
      return;
    case Tag::kColgroup:
      mode_ = Mode::kInColumnGroup;
      return;
    case Tag::kTable:
      mode_ = Mode::kInTable;
      return;
    case Tag::kTemplate:
      mode_ = template_modes_.back();
      return;
    case Tag::kHead:
      mode_ = last ? Mode::kInBody : Mode::kInHead;
      return;
    case Tag::kBody:
      mode_ = Mode::kInBody;
      return;
    case Tag::kFrameset:
      mode_ = Mode::kInFrameset;
      return;
    case Tag::kHtml:
      mode_ = head_ == nullptr ? Mode::kBeforeHead : Mode::kAfterHead;
      return;
    default:
      mode_ = Mode::kInBody;
      return;
  }
}

void TreeBuilder::close_cell() {
  generate_implied_end_tags();
  int32_t i = std::max(top_of(Tag::kTd), top_of(Tag::kTh));
  if (i >= 0) pop_until_index(i);
  clear_formatting_to_marker();
  mode_ = Mode::kInRow;
}

// ---------------------------------------------------------------------------------------
// Active formatting elements.

namespace {

bool same_attributes(const Node* a, const Node* b) {
  std::span<const dom::Attribute> xs = a->attributes();
  std::span<const dom::Attribute> ys = b->attributes();
  if (xs.size() != ys.size()) return false;
  // A tag's names are distinct, so the sets are equal when every name has the same value
  // in both. A map keeps an element with thousands of attributes linear.
  constexpr size_t kLinearLimit = 16;
  if (xs.size() > kLinearLimit) {
    std::unordered_map<std::string_view, const dom::Attribute*> by_name;
    for (const dom::Attribute& y : ys) by_name.emplace(y.name(), &y);
    for (const dom::Attribute& x : xs) {
      auto it = by_name.find(x.name());
      if (it == by_name.end() || it->second->ns() != x.ns() || it->second->value() != x.value()) {
        return false;
      }
    }
    return true;
  }
  for (const dom::Attribute& x : xs) {
    bool found = false;
    for (size_t j = 0; j < ys.size() && !found; ++j) {
      const dom::Attribute& y = ys[j];
      found = x.name() == y.name() && x.ns() == y.ns() && x.value() == y.value();
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

uint64_t TreeBuilder::attribute_hash(const Node* node) {
  if (node->size_ == 0) return 0;
  auto [it, fresh] = attribute_hashes_.try_emplace(node->attributes_slot(), 0);
  if (fresh) {
    // Order-independent: a sum over the attributes.
    uint64_t sum = 0;
    std::hash<std::string_view> hash;
    for (const dom::Attribute& a : node->attributes()) {
      sum += hash(a.name()) * 31 + hash(a.value()) + static_cast<uint64_t>(a.ns());
    }
    it->second = sum;
  }
  return it->second;
}

void TreeBuilder::push_formatting(Node* node) {
  uint64_t hash = attribute_hash(node);
  size_t first = formatting_.size();
  while (first > 0 && formatting_[first - 1] != nullptr) --first;
  size_t matches = 0;
  size_t earliest = 0;
  for (size_t i = formatting_.size(); i > first; --i) {
    const Node* e = formatting_[i - 1];
    if (e->tag == node->tag && e->ns == node->ns && e->size_ == node->size_ &&
        attribute_hash(e) == hash && same_attributes(e, node)) {
      ++matches;
      earliest = i - 1;
    }
  }
  if (matches >= 3) {
    formatting_.erase(formatting_.begin() + static_cast<ptrdiff_t>(earliest));
  } else if (formatting_.size() - first >= kMaxFormattingElements) {
    formatting_.erase(formatting_.begin() + static_cast<ptrdiff_t>(first));
  }
  formatting_.push_back(node);
}

void TreeBuilder::reconstruct_formatting() {
  if (formatting_.empty() || !can_clone(1)) return;
  Node* last = formatting_.back();
  if (last == nullptr || last->extra_ >= 0) return;
  size_t i = formatting_.size() - 1;
  while (i > 0) {
    Node* e = formatting_[i - 1];
    if (e == nullptr || e->extra_ >= 0) break;
    --i;
  }
  for (; i < formatting_.size() && can_clone(clone_weight(formatting_[i])); ++i) {
    Node* element = budgeted_clone(formatting_[i]);
    insert_at(appropriate_place(), element);
    push(element);
    formatting_[i] = element;
  }
}

void TreeBuilder::clear_formatting_to_marker() {
  while (!formatting_.empty()) {
    Node* e = formatting_.back();
    formatting_.pop_back();
    if (e == nullptr) return;
  }
}

int32_t TreeBuilder::formatting_index(const Node* node) const {
  for (size_t i = formatting_.size(); i > 0; --i) {
    if (formatting_[i - 1] == node) return static_cast<int32_t>(i - 1);
    if (formatting_[i - 1] == nullptr) return -1;
  }
  return -1;
}

bool TreeBuilder::adoption_agency(Token& token) {
  // 1. Let subject be token's tag name.
  Tag subject = token.tag;
  // 2. The current node is an HTML element of that name, not in the list: pop it.
  Node* cur = current();
  if (cur->is_html(subject) && formatting_index(cur) < 0) {
    pop();
    return true;
  }
  // 3.-4. The outer loop, at most 8 times.
  for (int outer = 0; outer < 8; ++outer) {
    // 4.3. The last element with that name after the last marker, else "any other end tag".
    Node* fe = nullptr;
    int32_t fe_list = -1;
    for (size_t i = formatting_.size(); i > 0; --i) {
      Node* e = formatting_[i - 1];
      if (e == nullptr) break;
      if (e->is_html(subject)) {
        fe = e;
        fe_list = static_cast<int32_t>(i - 1);
        break;
      }
    }
    if (fe == nullptr) return false;
    // 4.4. Not on the stack: take it out of the list.
    if (fe->extra_ < 0) {
      formatting_.erase(formatting_.begin() + fe_list);
      return true;
    }
    // 4.5. Not in scope: ignore the token. (4.6 is only a parse error.)
    if (!node_in_scope(fe, kScopeDefault)) return true;
    // 4.7. The furthest block: the lowest special element above the formatting element.
    int32_t fe_slot = fe->extra_;
    int32_t fb_slot = -1;
    for (int32_t i = stack_[static_cast<size_t>(fe_slot)].above; i >= 0;
         i = stack_[static_cast<size_t>(i)].above) {
      ++stats_.stack_entries_moved;
      if (stack_[static_cast<size_t>(i)].chains & (1u << kSpecial)) {
        fb_slot = i;
        break;
      }
    }
    // 4.8. None: pop up to and including the formatting element, and drop it from the list.
    // The same ends a round whose copies would not fit in the clone budget: the formatting
    // element, and the formatting elements among the three entries below the furthest block.
    size_t weight = clone_weight(fe);
    if (fb_slot >= 0) {
      int32_t i = fb_slot;
      for (int inner = 1; inner <= 3; ++inner) {
        i = stack_[static_cast<size_t>(i)].below;
        if (i == fe_slot) break;
        const Node* node = stack_[static_cast<size_t>(i)].node;
        if (formatting_index(node) >= 0) weight += clone_weight(node);
      }
    }
    if (fb_slot < 0 || !can_clone(weight)) {
      pop_until_index(fe_slot);
      formatting_.erase(formatting_.begin() + fe_list);
      return true;
    }
    // 4.9. The common ancestor is the element just below the formatting element.
    Node* common_ancestor =
        stack_[static_cast<size_t>(stack_[static_cast<size_t>(fe_slot)].below)].node;
    Node* fb = stack_[static_cast<size_t>(fb_slot)].node;
    // 4.10. The bookmark.
    int32_t bookmark = fe_list;
    // 4.11.-4.12.
    Node* last_node = fb;
    int32_t slot = fb_slot;
    // 4.13. The inner loop, walking down from the furthest block.
    for (int inner = 1;; ++inner) {
      // 4.13.2. The element below, whether or not the previous one was removed.
      slot = stack_[static_cast<size_t>(slot)].below;
      ++stats_.stack_entries_moved;
      Node* node = stack_[static_cast<size_t>(slot)].node;
      // 4.13.3.
      if (node == fe) break;
      int32_t node_list = formatting_index(node);
      // 4.13.4. Past three rounds, formatting elements leave the list.
      if (inner > 3 && node_list >= 0) {
        formatting_.erase(formatting_.begin() + node_list);
        if (node_list < bookmark) --bookmark;
        node_list = -1;
      }
      // 4.13.5. Elements not in the list leave the stack.
      if (node_list < 0) {
        int32_t above = stack_[static_cast<size_t>(slot)].above;
        vacate(slot);
        left_stack(node);
        slot = above;
        continue;
      }
      // 4.13.6. A copy replaces the node in the list and on the stack.
      Node* element = budgeted_clone(node);
      formatting_[static_cast<size_t>(node_list)] = element;
      stack_[static_cast<size_t>(slot)].node = element;
      element->extra_ = slot;
      node->extra_ = -1;
      node = element;
      // 4.13.7.
      if (last_node == fb) bookmark = node_list + 1;
      // 4.13.8.-4.13.9.
      detach(last_node);
      append(node, last_node);
      ++stats_.nodes_moved;
      last_node = node;
    }
    // 4.14. The last node goes into the common ancestor (or wherever foster parenting says).
    detach(last_node);
    insert_at(appropriate_place(common_ancestor), last_node);
    ++stats_.nodes_moved;
    // 4.15.-4.17. A copy of the formatting element takes the furthest block's children.
    Node* element = budgeted_clone(fe);
    while (fb->first_child() != nullptr) {
      Node* child = fb->first_child();
      detach(child);
      append(element, child);
      ++stats_.nodes_moved;
    }
    append(fb, element);
    // 4.18. The copy replaces the formatting element in the list, at the bookmark.
    int32_t fe_now = formatting_index(fe);
    if (fe_now >= 0) {
      formatting_.erase(formatting_.begin() + fe_now);
      if (fe_now < bookmark) --bookmark;
    }
    bookmark = std::clamp<int32_t>(bookmark, 0, static_cast<int32_t>(formatting_.size()));
    formatting_.insert(formatting_.begin() + bookmark, element);
    // 4.19. And on the stack, just above the furthest block.
    replace_formatting_entry(fe_slot, fb->extra_, element);
  }
  return true;
}

void TreeBuilder::replace_formatting_entry(int32_t fe_slot, int32_t fb_slot, Node* element) {
  // The inner loop left at most three copies between the two. Each occupied slot from the
  // formatting element's up hands its entry down to the next occupied slot below; the copy
  // takes the furthest block's old slot. Only the copy can change places with an entry of its
  // own chains, so only its links are worked out anew.
  Node* fe = stack_[static_cast<size_t>(fe_slot)].node;
  std::array<int32_t, kChainCount> fe_previous = stack_[static_cast<size_t>(fe_slot)].previous;
  std::array<int32_t, kChainCount> fe_next = stack_[static_cast<size_t>(fe_slot)].next;
  uint16_t chains = stack_[static_cast<size_t>(fe_slot)].chains;
  unlink(fe_slot);
  fe->extra_ = -1;
  int32_t to = fe_slot;
  while (to != fb_slot) {
    int32_t from = stack_[static_cast<size_t>(to)].above;
    relocate(from, to);
    to = from;
  }
  // `to` is now the furthest block's old slot, free for the copy.
  OpenEntry& entry = stack_[static_cast<size_t>(to)];
  entry.node = element;
  entry.chains = chains;
  element->extra_ = to;
  for (unsigned bits = chains; bits != 0; bits &= bits - 1) {
    auto c = static_cast<size_t>(__builtin_ctz(bits));
    // The previous entry on the chain: the highest moved entry on it, else the formatting
    // element's own.
    int32_t previous = fe_previous[c];
    int32_t next = fe_next[c];
    for (int32_t i = stack_[static_cast<size_t>(to)].below; i >= fe_slot;
         i = stack_[static_cast<size_t>(i)].below) {
      const OpenEntry& moved = stack_[static_cast<size_t>(i)];
      bool on_chain = c == kSameTag
                          ? moved.node->ns == element->ns && moved.node->tag == element->tag
                          : (moved.chains & (1u << c)) != 0;
      if (on_chain) {
        previous = i;
        next = stack_[static_cast<size_t>(i)].next[c];
        break;
      }
    }
    entry.previous[c] = previous;
    entry.next[c] = next;
    if (previous >= 0) stack_[static_cast<size_t>(previous)].next[c] = to;
    if (next >= 0) {
      stack_[static_cast<size_t>(next)].previous[c] = to;
    } else {
      chain_top(element, c) = to;
    }
  }
  ++stats_.stack_entries_moved;
}

// ---------------------------------------------------------------------------------------
// Nodes.

Node* TreeBuilder::new_element(Namespace ns, Tag tag, const char* name, size_t attribute_count) {
  bool is_template = ns == Namespace::kHtml && tag == Tag::kTemplate;
  size_t tail = sizeof(Node*) + sizeof(dom::Attribute*) + (is_template ? sizeof(Node*) : 0);
  void* memory = arena_.allocate(sizeof(Node) + tail, alignof(Node));
  Node* node = new (memory) Node();
  node->first_child_slot() = nullptr;
  ++stats_.elements_created;
  attributes_created_ += attribute_count;
  node->kind = NodeKind::kElement;
  node->ns = ns;
  node->tag = tag;
  node->data_ = name;
  node->size_ = static_cast<uint32_t>(attribute_count);
  // Filled by the caller.
  node->attributes_slot() =
      attribute_count > 0 ? static_cast<dom::Attribute*>(arena_.allocate(
                                sizeof(dom::Attribute) * attribute_count, alignof(dom::Attribute)))
                          : nullptr;
  if (is_template) {
    node->contents_slot() = new_container(NodeKind::kFragment);
  }
  return node;
}

Node* TreeBuilder::new_container(NodeKind kind) {
  void* memory = arena_.allocate(sizeof(Node) + sizeof(Node*), alignof(Node));
  Node* node = new (memory) Node();
  node->kind = kind;
  node->first_child_slot() = nullptr;
  return node;
}

Node* TreeBuilder::new_character_data(NodeKind kind, std::string_view data) {
  Node* node = arena_.make<Node>();
  node->kind = kind;
  node->data_ = data.data();
  node->size_ = static_cast<uint32_t>(data.size());
  node->extra_ = 0;
  return node;
}

Node* TreeBuilder::create_element(const Token& token, Namespace ns) {
  const char* name = token.name.data();
  if (ns == Namespace::kSvg) {
    name = fix_name(token.name, std::begin(kSvgTagNames), std::end(kSvgTagNames)).data();
  }
  Node* node = new_element(ns, token.tag, name, token.attributes.size());
  std::uninitialized_copy(token.attributes.begin(), token.attributes.end(),
                          node->attributes_slot());
  stats_.attributes_copied += token.attributes.size();
  if (ns == Namespace::kMathMl && token.tag == Tag::kAnnotationXml) {
    std::optional<std::string_view> encoding = token_attribute(token, "encoding");
    node->html_integration_point =
        encoding && (iequal(*encoding, "text/html") || iequal(*encoding, "application/xhtml+xml"));
  }
  return node;
}

Node* TreeBuilder::clone_element(const Node* node) {
  Node* copy = new_element(node->ns, node->tag, node->data_, 0);
  copy->attributes_slot() = node->attributes_slot();
  copy->size_ = node->size_;
  attributes_created_ += node->size_;
  copy->html_integration_point = node->html_integration_point;
  return copy;
}

Node* TreeBuilder::budgeted_clone(const Node* node) {
  ++stats_.elements_cloned;
  stats_.clone_weight += clone_weight(node);
  return clone_element(node);
}

TreeBuilder::Place TreeBuilder::appropriate_place(Node* override_target) {
  Node* target = override_target != nullptr ? override_target : current();
  Place place{target, nullptr};
  if (foster_parenting_ && target->ns == Namespace::kHtml &&
      one_of(target->tag, {Tag::kTable, Tag::kTbody, Tag::kTfoot, Tag::kThead, Tag::kTr})) {
    int32_t last_template = top_of(Tag::kTemplate);
    int32_t last_table = top_of(Tag::kTable);
    if (last_template >= 0 && (last_table < 0 || last_template > last_table)) {
      place = {stack_[static_cast<size_t>(last_template)].node, nullptr};
    } else if (last_table < 0) {
      place = {stack_[0].node, nullptr};
    } else {
      Node* table = stack_[static_cast<size_t>(last_table)].node;
      if (table->parent != nullptr) {
        place = {table->parent, table};
      } else {
        place = {stack_[static_cast<size_t>(stack_[static_cast<size_t>(last_table)].below)].node,
                 nullptr};
      }
    }
  }
  if (place.parent->is_html(Tag::kTemplate)) place = {place.parent->contents_slot(), nullptr};
  return place;
}

void TreeBuilder::insert_at(Place place, Node* node) {
  Node* parent = place.parent;
  node->parent = parent;
  Node* first = parent->first_child_slot();
  if (place.before == nullptr) {
    node->next_sibling = nullptr;
    if (first == nullptr) {
      parent->first_child_slot() = node;
      node->previous_ = node;
    } else {
      Node* last = first->previous_;
      last->next_sibling = node;
      node->previous_ = last;
      first->previous_ = node;
    }
    return;
  }
  Node* before = place.before;
  node->next_sibling = before;
  node->previous_ = before->previous_;
  if (before == first) {
    parent->first_child_slot() = node;
  } else {
    before->previous_->next_sibling = node;
  }
  before->previous_ = node;
}

void TreeBuilder::detach(Node* node) {
  Node* parent = node->parent;
  if (parent == nullptr) return;
  Node* first = parent->first_child_slot();
  Node* next = node->next_sibling;
  if (node == first) {
    parent->first_child_slot() = next;
    if (next != nullptr) next->previous_ = node->previous_;
  } else {
    node->previous_->next_sibling = next;
    if (next != nullptr) {
      next->previous_ = node->previous_;
    } else {
      first->previous_ = node->previous_;
    }
  }
  node->parent = node->next_sibling = node->previous_ = nullptr;
}

Node* TreeBuilder::insert_element(const Token& token, Namespace ns) {
  Node* node = create_element(token, ns);
  Place place = appropriate_place();
  // Past the depth limit the element goes beside its would-be parent instead of into it.
  if (options_.max_tree_depth != 0 && open_count_ > options_.max_tree_depth &&
      place.before == nullptr && place.parent->parent != nullptr &&
      place.parent->parent->kind == NodeKind::kElement) {
    place.parent = place.parent->parent;
  }
  insert_at(place, node);
  push(node);
  if (ns == Namespace::kHtml && (token.tag == Tag::kOption || token.tag == Tag::kSelectedcontent)) {
    note_selected_content(node);
  }
  return node;
}

Node* TreeBuilder::insert_html(Tag tag) {
  Token token;
  token.kind = TokenKind::kStartTag;
  token.tag = tag;
  token.name = dom::known_tag_name(tag);
  return insert_element(token);
}

void TreeBuilder::insert_characters(std::string_view text) {
  if (text.empty()) return;
  // A node keeps its size and buffer in 32 bits; past this a run continues in a next node
  // rather than overflow them (only a page of gigabytes gets there).
  constexpr size_t kMaxTextNode = size_t{1} << 30;
  while (text.size() > kMaxTextNode) {
    insert_characters(text.substr(0, kMaxTextNode));
    text.remove_prefix(kMaxTextNode);
  }
  Place place = appropriate_place();
  if (place.parent->kind == NodeKind::kDocument) return;
  Node* previous =
      place.before != nullptr ? place.before->previous_sibling() : place.parent->last_child();
  if (previous != nullptr && previous->kind == NodeKind::kText &&
      previous->size_ + text.size() <= kMaxTextNode) {
    const char* old = previous->data_;
    size_t size = previous->size_;
    if (previous->extra_ == 0 && old + size == text.data()) {
      previous->size_ = static_cast<uint32_t>(size + text.size());
      return;
    }
    size_t needed = size + text.size();
    size_t owned = static_cast<size_t>(previous->extra_);
    // The buffer grows where it is when nothing was allocated after it, the usual case: a
    // run of text and named references in turn.
    if (owned > 0 && owned < needed && arena_.extend(old, owned, needed)) {
      previous->extra_ = static_cast<int32_t>(needed);
      owned = needed;
    }
    if (owned >= needed) {
      std::memcpy(const_cast<char*>(old) + size, text.data(), text.size());
      previous->size_ = static_cast<uint32_t>(needed);
      return;
    }
    // Grows by half when it must move: text broken up by character references is common.
    size_t capacity = owned == 0 ? needed : needed + needed / 2;
    char* buffer = static_cast<char*>(arena_.allocate(capacity, 1));
    std::memcpy(buffer, old, size);
    std::memcpy(buffer + size, text.data(), text.size());
    previous->data_ = buffer;
    previous->size_ = static_cast<uint32_t>(needed);
    previous->extra_ = static_cast<int32_t>(capacity);
    return;
  }
  insert_at(place, new_character_data(NodeKind::kText, text));
}

void TreeBuilder::insert_comment(const Token& token, Node* parent) {
  Node* node = new_character_data(NodeKind::kComment, token.data);
  insert_at(parent != nullptr ? Place{parent, nullptr} : appropriate_place(), node);
}

void TreeBuilder::raw_text(Token& token, Tokenizer::State state) {
  insert_element(token);
  tokenizer_.set_state(state);
  original_mode_ = mode_;
  mode_ = Mode::kText;
}

void TreeBuilder::add_missing_attributes(Node* node, const Token& token) {
  if (token.attributes.empty()) return;
  auto [it, fresh] = merged_attributes_.try_emplace(node);
  MergedAttributes& merged = it->second;
  if (fresh) {
    merged.capacity = node->size_;
    for (const dom::Attribute& a : node->attributes()) merged.names.insert(a.name());
  }
  for (const dom::Attribute& a : token.attributes) {
    if (!merged.names.insert(a.name()).second) continue;
    size_t n = node->size_;
    if (n == merged.capacity) {
      // Grows by half so that a page repeating <body> with new attributes stays linear.
      size_t capacity = n + n / 2 + 4;
      dom::Attribute* attributes = arena_.make_array<dom::Attribute>(capacity);
      std::copy_n(node->attributes_slot(), n, attributes);
      stats_.attributes_copied += n;
      node->attributes_slot() = attributes;
      merged.capacity = capacity;
    }
    node->attributes_slot()[n] = a;
    node->size_ = static_cast<uint32_t>(n + 1);
    ++stats_.attributes_copied;
    ++attributes_created_;
  }
}

void TreeBuilder::adjust_foreign_attributes(Token& token, Namespace ns) {
  for (dom::Attribute& a : token.attributes) {
    if (ns == Namespace::kMathMl) {
      if (a.name() == "definitionurl") a.set_name("definitionURL");
    } else {
      a.set_name(fix_name(a.name(), std::begin(kSvgAttributeNames), std::end(kSvgAttributeNames)));
    }
    if (a.name().find(':') != std::string_view::npos || a.name() == "xmlns") a.adjust_foreign();
  }
}

// ---------------------------------------------------------------------------------------
// Dispatch.

bool TreeBuilder::dispatch(Token& token) {
  if (stack_.empty()) return process(mode_, token);
  const Node* node = adjusted_current();
  if (node->ns == Namespace::kHtml || token.kind == TokenKind::kEof) return process(mode_, token);
  bool start = token.kind == TokenKind::kStartTag;
  bool chars = token.kind == TokenKind::kCharacters;
  if (is_mathml_text_integration_point(node)) {
    if (chars || (start && token.tag != Tag::kMglyph && token.tag != Tag::kMalignmark)) {
      return process(mode_, token);
    }
  }
  if (node->ns == Namespace::kMathMl && node->tag == Tag::kAnnotationXml && start &&
      token.tag == Tag::kSvg) {
    return process(mode_, token);
  }
  if (is_html_integration_point(node) && (start || chars)) return process(mode_, token);
  return foreign_content(token);
}

bool TreeBuilder::process(Mode mode, Token& token) {
  switch (mode) {
    case Mode::kInitial:
      return initial(token);
    case Mode::kBeforeHtml:
      return before_html(token);
    case Mode::kBeforeHead:
      return before_head(token);
    case Mode::kInHead:
      return in_head(token);
    case Mode::kInHeadNoscript:
      return in_head_noscript(token);
    case Mode::kAfterHead:
      return after_head(token);
    case Mode::kInBody:
      return in_body(token);
    case Mode::kText:
      return text(token);
    case Mode::kInTable:
      return in_table(token);
    case Mode::kInTableText:
      return in_table_text(token);
    case Mode::kInCaption:
      return in_caption(token);
    case Mode::kInColumnGroup:
      return in_column_group(token);
    case Mode::kInTableBody:
      return in_table_body(token);
    case Mode::kInRow:
      return in_row(token);
    case Mode::kInCell:
      return in_cell(token);
    case Mode::kInTemplate:
      return in_template(token);
    case Mode::kAfterBody:
      return after_body(token);
    case Mode::kInFrameset:
      return in_frameset(token);
    case Mode::kAfterFrameset:
      return after_frameset(token);
    case Mode::kAfterAfterBody:
      return after_after_body(token);
    case Mode::kAfterAfterFrameset:
      return after_after_frameset(token);
  }
  return false;
}

// The leading white space of a character run is handled by `handle`; the rest, if any, is
// left in the token for the caller's "anything else" step. Returns true when nothing is left.
template <typename Handle>
bool split_space(Token& token, Handle handle) {
  size_t n = leading_space(token.data);
  if (n > 0) handle(token.data.substr(0, n));
  token.data.remove_prefix(n);
  return token.data.empty();
}

bool TreeBuilder::initial(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [](std::string_view) {})) return false;
      break;
    case TokenKind::kComment:
      insert_comment(token, document_);
      return false;
    case TokenKind::kDoctype: {
      void* memory = arena_.allocate(sizeof(Node) + 2 * sizeof(std::string_view), alignof(Node));
      Node* node = new (memory) Node();
      node->kind = NodeKind::kDoctype;
      node->data_ = token.has_name ? token.name.data() : "";
      new (node->doctype_ids()) std::string_view(token.public_id);
      new (node->doctype_ids() + 1) std::string_view(token.system_id);
      append(document_, node);
      quirks_ = doctype_quirks(token);
      mode_ = Mode::kBeforeHtml;
      return false;
    }
    default:
      break;
  }
  quirks_ = dom::QuirksMode::kQuirks;
  mode_ = Mode::kBeforeHtml;
  return true;
}

bool TreeBuilder::before_html(Token& token) {
  switch (token.kind) {
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kComment:
      insert_comment(token, document_);
      return false;
    case TokenKind::kCharacters:
      if (split_space(token, [](std::string_view) {})) return false;
      break;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) {
        Node* html = create_element(token, Namespace::kHtml);
        append(document_, html);
        push(html);
        mode_ = Mode::kBeforeHead;
        return false;
      }
      break;
    case TokenKind::kEndTag:
      if (!one_of(token.tag, {Tag::kHead, Tag::kBody, Tag::kHtml, Tag::kBr})) return false;
      break;
    default:
      break;
  }
  Token fake;
  fake.tag = Tag::kHtml;
  fake.name = "html";
  Node* html = create_element(fake, Namespace::kHtml);
  append(document_, html);
  push(html);
  mode_ = Mode::kBeforeHead;
  return true;
}

bool TreeBuilder::before_head(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [](std::string_view) {})) return false;
      break;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      if (token.tag == Tag::kHead) {
        head_ = insert_element(token);
        mode_ = Mode::kInHead;
        return false;
      }
      break;
    case TokenKind::kEndTag:
      if (!one_of(token.tag, {Tag::kHead, Tag::kBody, Tag::kHtml, Tag::kBr})) return false;
      break;
    default:
      break;
  }
  head_ = insert_html(Tag::kHead);
  mode_ = Mode::kInHead;
  return true;
}

bool TreeBuilder::in_head(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) { insert_characters(s); })) return false;
      break;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      switch (token.tag) {
        case Tag::kHtml:
          return in_body(token);
        case Tag::kBase:
        case Tag::kBasefont:
        case Tag::kBgsound:
        case Tag::kLink:
        case Tag::kMeta:
          insert_element(token);
          pop();
          return false;
        case Tag::kTitle:
          raw_text(token, Tokenizer::State::kRcdata);
          return false;
        case Tag::kNoscript:
          if (!options_.scripting) {
            insert_element(token);
            mode_ = Mode::kInHeadNoscript;
            return false;
          }
          raw_text(token, Tokenizer::State::kRawtext);
          return false;
        case Tag::kNoframes:
        case Tag::kStyle:
          raw_text(token, Tokenizer::State::kRawtext);
          return false;
        case Tag::kScript:
          raw_text(token, Tokenizer::State::kScriptData);
          return false;
        case Tag::kTemplate:
          insert_element(token);
          formatting_.push_back(nullptr);
          frameset_ok_ = false;
          mode_ = Mode::kInTemplate;
          template_modes_.push_back(Mode::kInTemplate);
          return false;
        case Tag::kHead:
          return false;
        default:
          break;
      }
      break;
    case TokenKind::kEndTag:
      switch (token.tag) {
        case Tag::kHead:
          pop();
          mode_ = Mode::kAfterHead;
          return false;
        case Tag::kBody:
        case Tag::kHtml:
        case Tag::kBr:
          break;
        case Tag::kTemplate:
          if (!has_template()) return false;
          generate_all_implied_end_tags();
          pop_until(Tag::kTemplate);
          clear_formatting_to_marker();
          template_modes_.pop_back();
          reset_insertion_mode();
          return false;
        default:
          return false;
      }
      break;
    default:
      break;
  }
  pop();
  mode_ = Mode::kAfterHead;
  return true;
}

bool TreeBuilder::in_head_noscript(Token& token) {
  switch (token.kind) {
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) { insert_characters(s); })) return false;
      break;
    case TokenKind::kComment:
      return in_head(token);
    case TokenKind::kStartTag:
      switch (token.tag) {
        case Tag::kHtml:
          return in_body(token);
        case Tag::kBasefont:
        case Tag::kBgsound:
        case Tag::kLink:
        case Tag::kMeta:
        case Tag::kNoframes:
        case Tag::kStyle:
          return in_head(token);
        case Tag::kHead:
        case Tag::kNoscript:
          return false;
        default:
          break;
      }
      break;
    case TokenKind::kEndTag:
      if (token.tag == Tag::kNoscript) {
        pop();
        mode_ = Mode::kInHead;
        return false;
      }
      if (token.tag != Tag::kBr) return false;
      break;
    default:
      break;
  }
  pop();
  mode_ = Mode::kInHead;
  return true;
}

bool TreeBuilder::after_head(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) { insert_characters(s); })) return false;
      break;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      switch (token.tag) {
        case Tag::kHtml:
          return in_body(token);
        case Tag::kBody:
          insert_element(token);
          frameset_ok_ = false;
          mode_ = Mode::kInBody;
          return false;
        case Tag::kFrameset:
          insert_element(token);
          mode_ = Mode::kInFrameset;
          return false;
        case Tag::kBase:
        case Tag::kBasefont:
        case Tag::kBgsound:
        case Tag::kLink:
        case Tag::kMeta:
        case Tag::kNoframes:
        case Tag::kScript:
        case Tag::kStyle:
        case Tag::kTemplate:
        case Tag::kTitle: {
          push(head_);
          bool again = in_head(token);
          remove_from_stack(head_);
          return again;
        }
        case Tag::kHead:
          return false;
        default:
          break;
      }
      break;
    case TokenKind::kEndTag:
      if (token.tag == Tag::kTemplate) return in_head(token);
      if (!one_of(token.tag, {Tag::kBody, Tag::kHtml, Tag::kBr})) return false;
      break;
    default:
      break;
  }
  insert_html(Tag::kBody);
  mode_ = Mode::kInBody;
  return true;
}

bool TreeBuilder::in_body(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters: {
      std::string_view data = token.data;
      if (data.size() == 1 && data[0] == '\0') return false;
      reconstruct_formatting();
      insert_characters(data);
      if (frameset_ok_ && !all_space(data)) frameset_ok_ = false;
      return false;
    }
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      return in_body_start_tag(token);
    case TokenKind::kEndTag:
      return in_body_end_tag(token);
    case TokenKind::kEof:
      if (!template_modes_.empty()) return in_template(token);
      return false;
  }
  return false;
}

bool TreeBuilder::in_body_start_tag(Token& token) {
  switch (token.tag) {
    case Tag::kHtml:
      if (!has_template()) add_missing_attributes(stack_[0].node, token);
      return false;
    case Tag::kBase:
    case Tag::kBasefont:
    case Tag::kBgsound:
    case Tag::kLink:
    case Tag::kMeta:
    case Tag::kNoframes:
    case Tag::kScript:
    case Tag::kStyle:
    case Tag::kTemplate:
    case Tag::kTitle:
      return in_head(token);
    case Tag::kBody: {
      Node* body = second_open();
      if (body == nullptr || !body->is_html(Tag::kBody) || has_template()) return false;
      frameset_ok_ = false;
      add_missing_attributes(body, token);
      return false;
    }
    case Tag::kFrameset: {
      Node* body = second_open();
      if (body == nullptr || !body->is_html(Tag::kBody) || !frameset_ok_) return false;
      detach(body);
      pop_until_index(body->extra_);
      insert_element(token);
      mode_ = Mode::kInFrameset;
      return false;
    }
    case Tag::kAddress:
    case Tag::kArticle:
    case Tag::kAside:
    case Tag::kBlockquote:
    case Tag::kCenter:
    case Tag::kDetails:
    case Tag::kDialog:
    case Tag::kDir:
    case Tag::kDiv:
    case Tag::kDl:
    case Tag::kFieldset:
    case Tag::kFigcaption:
    case Tag::kFigure:
    case Tag::kFooter:
    case Tag::kHeader:
    case Tag::kHgroup:
    case Tag::kMain:
    case Tag::kMenu:
    case Tag::kNav:
    case Tag::kOl:
    case Tag::kP:
    case Tag::kSearch:
    case Tag::kSection:
    case Tag::kSummary:
    case Tag::kUl:
      if (in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      return false;
    case Tag::kH1:
    case Tag::kH2:
    case Tag::kH3:
    case Tag::kH4:
    case Tag::kH5:
    case Tag::kH6:
      if (in_scope(Tag::kP, kScopeButton)) close_p();
      if (current()->ns == Namespace::kHtml && is_heading(current()->tag)) pop();
      insert_element(token);
      return false;
    case Tag::kPre:
    case Tag::kListing:
      if (in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      skip_newline_ = true;
      frameset_ok_ = false;
      return false;
    case Tag::kForm:
      if (form_ != nullptr && !has_template()) return false;
      if (in_scope(Tag::kP, kScopeButton)) close_p();
      {
        Node* form = insert_element(token);
        if (!has_template()) form_ = form;
      }
      return false;
    case Tag::kLi: {
      frameset_ok_ = false;
      int32_t li = top_of(Tag::kLi);
      if (li >= 0 && li >= top_boundary_[kSpecialButAddressDivP]) {
        generate_implied_end_tags(Tag::kLi);
        pop_until(Tag::kLi);
      }
      if (in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      return false;
    }
    case Tag::kDd:
    case Tag::kDt: {
      frameset_ok_ = false;
      int32_t dd = top_of(Tag::kDd);
      int32_t dt = top_of(Tag::kDt);
      int32_t top = std::max(dd, dt);
      if (top >= 0 && top >= top_boundary_[kSpecialButAddressDivP]) {
        Tag found = top == dd ? Tag::kDd : Tag::kDt;
        generate_implied_end_tags(found);
        pop_until(found);
      }
      if (in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      return false;
    }
    case Tag::kPlaintext:
      if (in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      tokenizer_.set_state(Tokenizer::State::kPlaintext);
      return false;
    case Tag::kButton:
      if (in_scope(Tag::kButton, kScopeDefault)) {
        generate_implied_end_tags();
        pop_until(Tag::kButton);
      }
      reconstruct_formatting();
      insert_element(token);
      frameset_ok_ = false;
      return false;
    case Tag::kA: {
      for (size_t i = formatting_.size(); i > 0; --i) {
        Node* e = formatting_[i - 1];
        if (e == nullptr) break;
        if (e->is_html(Tag::kA)) {
          Token end;
          end.kind = TokenKind::kEndTag;
          end.tag = Tag::kA;
          end.name = "a";
          if (!adoption_agency(end)) any_other_end_tag(end);
          int32_t still = formatting_index(e);
          if (still >= 0) formatting_.erase(formatting_.begin() + still);
          remove_from_stack(e);
          break;
        }
      }
      reconstruct_formatting();
      push_formatting(insert_element(token));
      return false;
    }
    case Tag::kB:
    case Tag::kBig:
    case Tag::kCode:
    case Tag::kEm:
    case Tag::kFont:
    case Tag::kI:
    case Tag::kS:
    case Tag::kSmall:
    case Tag::kStrike:
    case Tag::kStrong:
    case Tag::kTt:
    case Tag::kU:
      reconstruct_formatting();
      push_formatting(insert_element(token));
      return false;
    case Tag::kNobr:
      reconstruct_formatting();
      if (in_scope(Tag::kNobr, kScopeDefault)) {
        Token end;
        end.kind = TokenKind::kEndTag;
        end.tag = Tag::kNobr;
        end.name = "nobr";
        if (!adoption_agency(end)) any_other_end_tag(end);
        reconstruct_formatting();
      }
      push_formatting(insert_element(token));
      return false;
    case Tag::kApplet:
    case Tag::kMarquee:
    case Tag::kObject:
      reconstruct_formatting();
      insert_element(token);
      formatting_.push_back(nullptr);
      frameset_ok_ = false;
      return false;
    case Tag::kTable:
      if (quirks_ != dom::QuirksMode::kQuirks && in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      frameset_ok_ = false;
      mode_ = Mode::kInTable;
      return false;
    case Tag::kArea:
    case Tag::kBr:
    case Tag::kEmbed:
    case Tag::kImg:
    case Tag::kKeygen:
    case Tag::kWbr:
      reconstruct_formatting();
      insert_element(token);
      pop();
      frameset_ok_ = false;
      return false;
    case Tag::kInput: {
      if (context_is(Tag::kSelect)) return false;
      if (in_scope(Tag::kSelect, kScopeDefault)) pop_until(Tag::kSelect);
      reconstruct_formatting();
      insert_element(token);
      pop();
      std::optional<std::string_view> type = token_attribute(token, "type");
      if (!type || !iequal(*type, "hidden")) frameset_ok_ = false;
      return false;
    }
    case Tag::kParam:
    case Tag::kSource:
    case Tag::kTrack:
      insert_element(token);
      pop();
      return false;
    case Tag::kHr:
      if (in_scope(Tag::kP, kScopeButton)) close_p();
      if (in_scope(Tag::kSelect, kScopeDefault)) generate_implied_end_tags();
      insert_element(token);
      pop();
      frameset_ok_ = false;
      return false;
    case Tag::kImage:
      token.tag = Tag::kImg;
      token.name = "img";
      return true;
    case Tag::kTextarea:
      insert_element(token);
      skip_newline_ = true;
      tokenizer_.set_state(Tokenizer::State::kRcdata);
      original_mode_ = mode_;
      frameset_ok_ = false;
      mode_ = Mode::kText;
      return false;
    case Tag::kXmp:
      if (in_scope(Tag::kP, kScopeButton)) close_p();
      reconstruct_formatting();
      frameset_ok_ = false;
      raw_text(token, Tokenizer::State::kRawtext);
      return false;
    case Tag::kIframe:
      frameset_ok_ = false;
      raw_text(token, Tokenizer::State::kRawtext);
      return false;
    case Tag::kNoembed:
      raw_text(token, Tokenizer::State::kRawtext);
      return false;
    case Tag::kNoscript:
      if (options_.scripting) {
        raw_text(token, Tokenizer::State::kRawtext);
        return false;
      }
      break;
    case Tag::kSelect:
      if (context_is(Tag::kSelect)) return false;
      if (in_scope(Tag::kSelect, kScopeDefault)) {
        pop_until(Tag::kSelect);
        return false;
      }
      reconstruct_formatting();
      insert_element(token);
      frameset_ok_ = false;
      return false;
    case Tag::kOption:
      if (in_scope(Tag::kSelect, kScopeDefault)) {
        generate_implied_end_tags(Tag::kOptgroup);
      } else if (current_is(Tag::kOption)) {
        pop();
      }
      reconstruct_formatting();
      insert_element(token);
      return false;
    case Tag::kOptgroup:
      if (in_scope(Tag::kSelect, kScopeDefault)) {
        generate_implied_end_tags();
      } else if (current_is(Tag::kOption)) {
        pop();
      }
      reconstruct_formatting();
      insert_element(token);
      return false;
    case Tag::kRb:
    case Tag::kRtc:
      if (in_scope(Tag::kRuby, kScopeDefault)) generate_implied_end_tags();
      insert_element(token);
      return false;
    case Tag::kRp:
    case Tag::kRt:
      if (in_scope(Tag::kRuby, kScopeDefault)) generate_implied_end_tags(Tag::kRtc);
      insert_element(token);
      return false;
    case Tag::kMath:
    case Tag::kSvg: {
      reconstruct_formatting();
      Namespace ns = token.tag == Tag::kMath ? Namespace::kMathMl : Namespace::kSvg;
      adjust_foreign_attributes(token, ns);
      insert_element(token, ns);
      if (token.self_closing) pop();
      return false;
    }
    case Tag::kCaption:
    case Tag::kCol:
    case Tag::kColgroup:
    case Tag::kFrame:
    case Tag::kHead:
    case Tag::kTbody:
    case Tag::kTd:
    case Tag::kTfoot:
    case Tag::kTh:
    case Tag::kThead:
    case Tag::kTr:
      return false;
    default:
      break;
  }
  reconstruct_formatting();
  insert_element(token);
  return false;
}

bool TreeBuilder::in_body_end_tag(Token& token) {
  switch (token.tag) {
    case Tag::kTemplate:
      return in_head(token);
    case Tag::kBody:
      if (!in_scope(Tag::kBody, kScopeDefault)) return false;
      mode_ = Mode::kAfterBody;
      return false;
    case Tag::kHtml:
      if (!in_scope(Tag::kBody, kScopeDefault)) return false;
      mode_ = Mode::kAfterBody;
      return true;
    case Tag::kAddress:
    case Tag::kArticle:
    case Tag::kAside:
    case Tag::kBlockquote:
    case Tag::kButton:
    case Tag::kCenter:
    case Tag::kDetails:
    case Tag::kDialog:
    case Tag::kDir:
    case Tag::kDiv:
    case Tag::kDl:
    case Tag::kFieldset:
    case Tag::kFigcaption:
    case Tag::kFigure:
    case Tag::kFooter:
    case Tag::kHeader:
    case Tag::kHgroup:
    case Tag::kListing:
    case Tag::kMain:
    case Tag::kMenu:
    case Tag::kNav:
    case Tag::kOl:
    case Tag::kPre:
    case Tag::kSearch:
    case Tag::kSection:
    case Tag::kSelect:
    case Tag::kSummary:
    case Tag::kUl:
      if (!in_scope(token.tag, kScopeDefault)) return false;
      generate_implied_end_tags();
      pop_until(token.tag);
      return false;
    case Tag::kForm:
      if (!has_template()) {
        Node* node = form_;
        form_ = nullptr;
        if (node == nullptr || !node_in_scope(node, kScopeDefault)) return false;
        generate_implied_end_tags();
        remove_from_stack(node);
        return false;
      }
      if (!in_scope(Tag::kForm, kScopeDefault)) return false;
      generate_implied_end_tags();
      pop_until(Tag::kForm);
      return false;
    case Tag::kP:
      if (!in_scope(Tag::kP, kScopeButton)) insert_html(Tag::kP);
      close_p();
      return false;
    case Tag::kLi:
      if (!in_scope(Tag::kLi, kScopeListItem)) return false;
      generate_implied_end_tags(Tag::kLi);
      pop_until(Tag::kLi);
      return false;
    case Tag::kDd:
    case Tag::kDt:
      if (!in_scope(token.tag, kScopeDefault)) return false;
      generate_implied_end_tags(token.tag);
      pop_until(token.tag);
      return false;
    case Tag::kH1:
    case Tag::kH2:
    case Tag::kH3:
    case Tag::kH4:
    case Tag::kH5:
    case Tag::kH6: {
      int32_t top = -1;
      for (Tag h : {Tag::kH1, Tag::kH2, Tag::kH3, Tag::kH4, Tag::kH5, Tag::kH6}) {
        top = std::max(top, top_of(h));
      }
      if (top < 0 || top < top_boundary_[kScopeDefault]) return false;
      generate_implied_end_tags();
      pop_until_index(top);
      return false;
    }
    case Tag::kA:
    case Tag::kB:
    case Tag::kBig:
    case Tag::kCode:
    case Tag::kEm:
    case Tag::kFont:
    case Tag::kI:
    case Tag::kNobr:
    case Tag::kS:
    case Tag::kSmall:
    case Tag::kStrike:
    case Tag::kStrong:
    case Tag::kTt:
    case Tag::kU:
      if (adoption_agency(token)) return false;
      break;
    case Tag::kApplet:
    case Tag::kMarquee:
    case Tag::kObject:
      if (!in_scope(token.tag, kScopeDefault)) return false;
      generate_implied_end_tags();
      pop_until(token.tag);
      clear_formatting_to_marker();
      return false;
    case Tag::kBr:
      token.kind = TokenKind::kStartTag;
      token.attributes.clear();
      return true;
    default:
      break;
  }
  any_other_end_tag(token);
  return false;
}

void TreeBuilder::any_other_end_tag(const Token& token) {
  // The topmost HTML element of that name closes if no special element is above it.
  int32_t index = top_of(token.tag);
  if (index < 0 || top_boundary_[kSpecial] > index) return;
  generate_implied_end_tags(token.tag);
  pop_until_index(index);
}

bool TreeBuilder::text(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      insert_characters(token.data);
      return false;
    case TokenKind::kEof:
      pop();
      mode_ = original_mode_;
      return true;
    case TokenKind::kEndTag:
      pop();
      mode_ = original_mode_;
      return false;
    default:
      return false;
  }
}

bool TreeBuilder::in_table(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (current()->ns == Namespace::kHtml &&
          one_of(current()->tag,
                 {Tag::kTable, Tag::kTbody, Tag::kTemplate, Tag::kTfoot, Tag::kThead, Tag::kTr})) {
        pending_table_text_.clear();
        pending_table_text_dirty_ = false;
        original_mode_ = mode_;
        mode_ = Mode::kInTableText;
        return true;
      }
      break;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      switch (token.tag) {
        case Tag::kCaption:
          clear_to_context({Tag::kTable, Tag::kTemplate, Tag::kHtml});
          formatting_.push_back(nullptr);
          insert_element(token);
          mode_ = Mode::kInCaption;
          return false;
        case Tag::kColgroup:
          clear_to_context({Tag::kTable, Tag::kTemplate, Tag::kHtml});
          insert_element(token);
          mode_ = Mode::kInColumnGroup;
          return false;
        case Tag::kCol:
          clear_to_context({Tag::kTable, Tag::kTemplate, Tag::kHtml});
          insert_html(Tag::kColgroup);
          mode_ = Mode::kInColumnGroup;
          return true;
        case Tag::kTbody:
        case Tag::kTfoot:
        case Tag::kThead:
          clear_to_context({Tag::kTable, Tag::kTemplate, Tag::kHtml});
          insert_element(token);
          mode_ = Mode::kInTableBody;
          return false;
        case Tag::kTd:
        case Tag::kTh:
        case Tag::kTr:
          clear_to_context({Tag::kTable, Tag::kTemplate, Tag::kHtml});
          insert_html(Tag::kTbody);
          mode_ = Mode::kInTableBody;
          return true;
        case Tag::kTable:
          if (!in_scope(Tag::kTable, kScopeTable)) return false;
          pop_until(Tag::kTable);
          reset_insertion_mode();
          return true;
        case Tag::kStyle:
        case Tag::kScript:
        case Tag::kTemplate:
          return in_head(token);
        case Tag::kInput: {
          std::optional<std::string_view> type = token_attribute(token, "type");
          if (!type || !iequal(*type, "hidden")) break;
          insert_element(token);
          pop();
          return false;
        }
        case Tag::kForm:
          if (has_template() || form_ != nullptr) return false;
          form_ = insert_element(token);
          pop();
          return false;
        default:
          break;
      }
      break;
    case TokenKind::kEndTag:
      switch (token.tag) {
        case Tag::kTable:
          if (!in_scope(Tag::kTable, kScopeTable)) return false;
          pop_until(Tag::kTable);
          reset_insertion_mode();
          return false;
        case Tag::kBody:
        case Tag::kCaption:
        case Tag::kCol:
        case Tag::kColgroup:
        case Tag::kHtml:
        case Tag::kTbody:
        case Tag::kTd:
        case Tag::kTfoot:
        case Tag::kTh:
        case Tag::kThead:
        case Tag::kTr:
          return false;
        case Tag::kTemplate:
          return in_head(token);
        default:
          break;
      }
      break;
    case TokenKind::kEof:
      return in_body(token);
  }
  foster_parenting_ = true;
  bool again = in_body(token);
  foster_parenting_ = false;
  return again;
}

bool TreeBuilder::in_table_text(Token& token) {
  if (token.kind == TokenKind::kCharacters) {
    if (token.data.size() == 1 && token.data[0] == '\0') return false;
    pending_table_text_.push_back(token.data);
    if (!all_space(token.data)) pending_table_text_dirty_ = true;
    return false;
  }
  if (pending_table_text_dirty_) {
    foster_parenting_ = true;
    for (std::string_view s : pending_table_text_) {
      reconstruct_formatting();
      insert_characters(s);
    }
    foster_parenting_ = false;
    frameset_ok_ = false;
  } else {
    for (std::string_view s : pending_table_text_) insert_characters(s);
  }
  pending_table_text_.clear();
  mode_ = original_mode_;
  return true;
}

bool TreeBuilder::in_caption(Token& token) {
  bool reprocess = false;
  if (token.kind == TokenKind::kEndTag && token.tag == Tag::kCaption) {
    reprocess = false;
  } else if ((token.kind == TokenKind::kStartTag &&
              one_of(token.tag, {Tag::kCaption, Tag::kCol, Tag::kColgroup, Tag::kTbody, Tag::kTd,
                                 Tag::kTfoot, Tag::kTh, Tag::kThead, Tag::kTr})) ||
             (token.kind == TokenKind::kEndTag && token.tag == Tag::kTable)) {
    reprocess = true;
  } else if (token.kind == TokenKind::kEndTag &&
             one_of(token.tag, {Tag::kBody, Tag::kCol, Tag::kColgroup, Tag::kHtml, Tag::kTbody,
                                Tag::kTd, Tag::kTfoot, Tag::kTh, Tag::kThead, Tag::kTr})) {
    return false;
  } else {
    return in_body(token);
  }
  if (!in_scope(Tag::kCaption, kScopeTable)) return false;
  generate_implied_end_tags();
  pop_until(Tag::kCaption);
  clear_formatting_to_marker();
  mode_ = Mode::kInTable;
  return reprocess;
}

bool TreeBuilder::in_column_group(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) { insert_characters(s); })) return false;
      break;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      if (token.tag == Tag::kCol) {
        insert_element(token);
        pop();
        return false;
      }
      if (token.tag == Tag::kTemplate) return in_head(token);
      break;
    case TokenKind::kEndTag:
      if (token.tag == Tag::kColgroup) {
        if (!current_is(Tag::kColgroup)) return false;
        pop();
        mode_ = Mode::kInTable;
        return false;
      }
      if (token.tag == Tag::kCol) return false;
      if (token.tag == Tag::kTemplate) return in_head(token);
      break;
    case TokenKind::kEof:
      return in_body(token);
  }
  if (!current_is(Tag::kColgroup)) return false;
  pop();
  mode_ = Mode::kInTable;
  return true;
}

bool TreeBuilder::in_table_body(Token& token) {
  const std::initializer_list<Tag> context = {Tag::kTbody, Tag::kTfoot, Tag::kThead, Tag::kTemplate,
                                              Tag::kHtml};
  if (token.kind == TokenKind::kStartTag) {
    switch (token.tag) {
      case Tag::kTr:
        clear_to_context(context);
        insert_element(token);
        mode_ = Mode::kInRow;
        return false;
      case Tag::kTh:
      case Tag::kTd:
        clear_to_context(context);
        insert_html(Tag::kTr);
        mode_ = Mode::kInRow;
        return true;
      case Tag::kCaption:
      case Tag::kCol:
      case Tag::kColgroup:
      case Tag::kTbody:
      case Tag::kTfoot:
      case Tag::kThead:
        if (!in_scope(Tag::kTbody, kScopeTable) && !in_scope(Tag::kThead, kScopeTable) &&
            !in_scope(Tag::kTfoot, kScopeTable)) {
          return false;
        }
        clear_to_context(context);
        pop();
        mode_ = Mode::kInTable;
        return true;
      default:
        break;
    }
  } else if (token.kind == TokenKind::kEndTag) {
    switch (token.tag) {
      case Tag::kTbody:
      case Tag::kTfoot:
      case Tag::kThead:
        if (!in_scope(token.tag, kScopeTable)) return false;
        clear_to_context(context);
        pop();
        mode_ = Mode::kInTable;
        return false;
      case Tag::kTable:
        if (!in_scope(Tag::kTbody, kScopeTable) && !in_scope(Tag::kThead, kScopeTable) &&
            !in_scope(Tag::kTfoot, kScopeTable)) {
          return false;
        }
        clear_to_context(context);
        pop();
        mode_ = Mode::kInTable;
        return true;
      case Tag::kBody:
      case Tag::kCaption:
      case Tag::kCol:
      case Tag::kColgroup:
      case Tag::kHtml:
      case Tag::kTd:
      case Tag::kTh:
      case Tag::kTr:
        return false;
      default:
        break;
    }
  }
  return in_table(token);
}

bool TreeBuilder::in_row(Token& token) {
  const std::initializer_list<Tag> context = {Tag::kTr, Tag::kTemplate, Tag::kHtml};
  if (token.kind == TokenKind::kStartTag) {
    switch (token.tag) {
      case Tag::kTh:
      case Tag::kTd:
        clear_to_context(context);
        insert_element(token);
        mode_ = Mode::kInCell;
        formatting_.push_back(nullptr);
        return false;
      case Tag::kCaption:
      case Tag::kCol:
      case Tag::kColgroup:
      case Tag::kTbody:
      case Tag::kTfoot:
      case Tag::kThead:
      case Tag::kTr:
        if (!in_scope(Tag::kTr, kScopeTable)) return false;
        clear_to_context(context);
        pop();
        mode_ = Mode::kInTableBody;
        return true;
      default:
        break;
    }
  } else if (token.kind == TokenKind::kEndTag) {
    switch (token.tag) {
      case Tag::kTr:
        if (!in_scope(Tag::kTr, kScopeTable)) return false;
        clear_to_context(context);
        pop();
        mode_ = Mode::kInTableBody;
        return false;
      case Tag::kTable:
        if (!in_scope(Tag::kTr, kScopeTable)) return false;
        clear_to_context(context);
        pop();
        mode_ = Mode::kInTableBody;
        return true;
      case Tag::kTbody:
      case Tag::kTfoot:
      case Tag::kThead:
        if (!in_scope(token.tag, kScopeTable)) return false;
        if (!in_scope(Tag::kTr, kScopeTable)) return false;
        clear_to_context(context);
        pop();
        mode_ = Mode::kInTableBody;
        return true;
      case Tag::kBody:
      case Tag::kCaption:
      case Tag::kCol:
      case Tag::kColgroup:
      case Tag::kHtml:
      case Tag::kTd:
      case Tag::kTh:
        return false;
      default:
        break;
    }
  }
  return in_table(token);
}

bool TreeBuilder::in_cell(Token& token) {
  if (token.kind == TokenKind::kEndTag) {
    switch (token.tag) {
      case Tag::kTd:
      case Tag::kTh:
        if (!in_scope(token.tag, kScopeTable)) return false;
        generate_implied_end_tags();
        pop_until(token.tag);
        clear_formatting_to_marker();
        mode_ = Mode::kInRow;
        return false;
      case Tag::kBody:
      case Tag::kCaption:
      case Tag::kCol:
      case Tag::kColgroup:
      case Tag::kHtml:
        return false;
      case Tag::kTable:
      case Tag::kTbody:
      case Tag::kTfoot:
      case Tag::kThead:
      case Tag::kTr:
        if (!in_scope(token.tag, kScopeTable)) return false;
        close_cell();
        return true;
      default:
        break;
    }
  } else if (token.kind == TokenKind::kStartTag &&
             one_of(token.tag, {Tag::kCaption, Tag::kCol, Tag::kColgroup, Tag::kTbody, Tag::kTd,
                                Tag::kTfoot, Tag::kTh, Tag::kThead, Tag::kTr})) {
    if (!in_scope(Tag::kTd, kScopeTable) && !in_scope(Tag::kTh, kScopeTable)) return false;
    close_cell();
    return true;
  }
  return in_body(token);
}

bool TreeBuilder::in_template(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
    case TokenKind::kComment:
    case TokenKind::kDoctype:
      return in_body(token);
    case TokenKind::kStartTag: {
      Mode next;
      switch (token.tag) {
        case Tag::kBase:
        case Tag::kBasefont:
        case Tag::kBgsound:
        case Tag::kLink:
        case Tag::kMeta:
        case Tag::kNoframes:
        case Tag::kScript:
        case Tag::kStyle:
        case Tag::kTemplate:
        case Tag::kTitle:
          return in_head(token);
        case Tag::kCaption:
        case Tag::kColgroup:
        case Tag::kTbody:
        case Tag::kTfoot:
        case Tag::kThead:
          next = Mode::kInTable;
          break;
        case Tag::kCol:
          next = Mode::kInColumnGroup;
          break;
        case Tag::kTr:
          next = Mode::kInTableBody;
          break;
        case Tag::kTd:
        case Tag::kTh:
          next = Mode::kInRow;
          break;
        default:
          next = Mode::kInBody;
          break;
      }
      template_modes_.back() = next;
      mode_ = next;
      return true;
    }
    case TokenKind::kEndTag:
      if (token.tag == Tag::kTemplate) return in_head(token);
      return false;
    case TokenKind::kEof:
      if (!has_template()) return false;
      pop_until(Tag::kTemplate);
      clear_formatting_to_marker();
      template_modes_.pop_back();
      reset_insertion_mode();
      return true;
  }
  return false;
}

bool TreeBuilder::after_body(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) {
            reconstruct_formatting();
            insert_characters(s);
          })) {
        return false;
      }
      break;
    case TokenKind::kComment:
      insert_comment(token, stack_[0].node);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      break;
    case TokenKind::kEndTag:
      if (token.tag == Tag::kHtml) {
        if (context_ == nullptr) mode_ = Mode::kAfterAfterBody;
        return false;
      }
      break;
    case TokenKind::kEof:
      return false;
  }
  mode_ = Mode::kInBody;
  return true;
}

namespace {

// The white space of a run, in order; the frameset modes drop everything else.
std::string_view only_space(std::string_view text, dom::Arena& arena) {
  if (all_space(text)) return text;
  std::string kept;
  for (char c : text) {
    if (is_space(c)) kept.push_back(c);
  }
  return arena.copy(kept);
}

}  // namespace

bool TreeBuilder::in_frameset(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      insert_characters(only_space(token.data, arena_));
      return false;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kStartTag:
      switch (token.tag) {
        case Tag::kHtml:
          return in_body(token);
        case Tag::kFrameset:
          insert_element(token);
          return false;
        case Tag::kFrame:
          insert_element(token);
          pop();
          return false;
        case Tag::kNoframes:
          return in_head(token);
        default:
          return false;
      }
    case TokenKind::kEndTag:
      if (token.tag == Tag::kFrameset) {
        if (open_count_ == 1) return false;
        pop();
        if (!current_is(Tag::kFrameset)) mode_ = Mode::kAfterFrameset;
      }
      return false;
    default:
      return false;
  }
}

bool TreeBuilder::after_frameset(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      insert_characters(only_space(token.data, arena_));
      return false;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      if (token.tag == Tag::kNoframes) return in_head(token);
      return false;
    case TokenKind::kEndTag:
      if (token.tag == Tag::kHtml) mode_ = Mode::kAfterAfterFrameset;
      return false;
    default:
      return false;
  }
}

bool TreeBuilder::after_after_body(Token& token) {
  switch (token.kind) {
    case TokenKind::kComment:
      insert_comment(token, document_);
      return false;
    case TokenKind::kDoctype:
      return in_body(token);
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) {
            reconstruct_formatting();
            insert_characters(s);
          })) {
        return false;
      }
      break;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      break;
    case TokenKind::kEof:
      return false;
    default:
      break;
  }
  mode_ = Mode::kInBody;
  return true;
}

bool TreeBuilder::after_after_frameset(Token& token) {
  switch (token.kind) {
    case TokenKind::kComment:
      insert_comment(token, document_);
      return false;
    case TokenKind::kDoctype:
      return in_body(token);
    case TokenKind::kCharacters:
      insert_characters(only_space(token.data, arena_));
      return false;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      if (token.tag == Tag::kNoframes) return in_head(token);
      return false;
    default:
      return false;
  }
}

bool TreeBuilder::foreign_content(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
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
      bool breakout = false;
      switch (token.tag) {
        case Tag::kB:
        case Tag::kBig:
        case Tag::kBlockquote:
        case Tag::kBody:
        case Tag::kBr:
        case Tag::kCenter:
        case Tag::kCode:
        case Tag::kDd:
        case Tag::kDiv:
        case Tag::kDl:
        case Tag::kDt:
        case Tag::kEm:
        case Tag::kEmbed:
        case Tag::kH1:
        case Tag::kH2:
        case Tag::kH3:
        case Tag::kH4:
        case Tag::kH5:
        case Tag::kH6:
        case Tag::kHead:
        case Tag::kHr:
        case Tag::kI:
        case Tag::kImg:
        case Tag::kLi:
        case Tag::kListing:
        case Tag::kMenu:
        case Tag::kMeta:
        case Tag::kNobr:
        case Tag::kOl:
        case Tag::kP:
        case Tag::kPre:
        case Tag::kRuby:
        case Tag::kS:
        case Tag::kSmall:
        case Tag::kSpan:
        case Tag::kStrong:
        case Tag::kStrike:
        case Tag::kSub:
        case Tag::kSup:
        case Tag::kTable:
        case Tag::kTt:
        case Tag::kU:
        case Tag::kUl:
        case Tag::kVar:
          breakout = true;
          break;
        case Tag::kFont:
          breakout = token_attribute(token, "color") || token_attribute(token, "face") ||
                     token_attribute(token, "size");
          break;
        default:
          break;
      }
      if (breakout) {
        while (!(current()->ns == Namespace::kHtml || is_mathml_text_integration_point(current()) ||
                 is_html_integration_point(current()))) {
          pop();
        }
        return process(mode_, token);
      }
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
      int32_t index = top_of_foreign(token.tag);
      if (index >= 0 && index > top_boundary_[kHtmlElement]) {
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

}  // namespace dc::html
