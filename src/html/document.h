#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "html/tag.h"
#include "support/owned_bytes.h"

namespace dc::html {

namespace dom {
class Arena;
class Node;
enum class QuirksMode : uint8_t;

// The work the tree builder did on one input, counted as it goes so that tests and the fuzzer
// can hold it to a fixed multiple of the input's length: a shape of markup that makes any of
// these grow faster than the page shows up on small inputs, where time and memory do not.
struct ParseStats {
  // Every element made, including those later left out of the tree.
  size_t elements_created = 0;
  // Of those, the copies made by reconstructing the active formatting elements and by the
  // adoption agency.
  size_t elements_cloned = 0;
  // What those copies weigh: one for each copy and one for each attribute it shares with its
  // original. Never more than clone_budget, which the input's length sets
  // (TreeBuilder::clone_budget).
  size_t clone_weight = 0;
  size_t clone_budget = 0;
  // Attribute records written: those of start tags, and those merged into html and body.
  // Copies share their original's attributes and add nothing here.
  size_t attributes_copied = 0;
  // Entries of the stack of open elements that the adoption agency walked past or moved, and
  // entries removed from the middle of the stack.
  size_t stack_entries_moved = 0;
  // Nodes given a new parent after they were inserted (the adoption agency's steps).
  size_t nodes_moved = 0;
};
}  // namespace dom

class Document;
class DocumentBuilder;
class NameIndex;

// What the index of a page's ids and classes did: names placed and looked up, and the slots
// of its tables walked past on the way (placing them again included), which tests and the
// fuzzer hold to a fixed multiple of the first.
struct IndexWork {
  size_t operations = 0;
  size_t slots_walked = 0;
};

// Marks a missing element or attribute.
inline constexpr uint32_t kNone = UINT32_MAX;

// A set of names that says of most names it does not hold that it does not, for less than
// hashing them costs: a bit for each name it holds, picked by the name's length and three of
// its bytes. A page has hundreds of distinct ids and classes, so few of its 65,536 bits are
// set, and a blocklist asks about thousands of names, nearly all of them absent.
class NameFilter {
 public:
  void add(std::string_view name) {
    uint32_t bit = key(name);
    bits_[bit / 64] |= uint64_t{1} << (bit % 64);
  }
  // False: the set does not hold `name`. True: it may.
  bool may_hold(std::string_view name) const {
    uint32_t bit = key(name);
    return ((bits_[bit / 64] >> (bit % 64)) & 1) != 0;
  }
  // Sixteen bits from a name's length and three of its bytes: what tells most names apart
  // where telling all of them apart is not needed.
  static uint32_t key(std::string_view name) {
    uint32_t key = static_cast<uint32_t>(name.size());
    if (!name.empty()) {
      auto byte = [&name](size_t at) { return static_cast<unsigned char>(name[at]); };
      key = (((key * 131 + byte(0)) * 131 + byte(name.size() - 1)) * 131) + byte(name.size() / 2);
    }
    return (key * 0x9E3779B1U) >> 16;
  }

 private:
  std::array<uint64_t, 1024> bits_{};
};

// A view of one element of a Document; valid while the Document lives. Cheap to copy.
class Element {
 public:
  Element(const Document* document, uint32_t index) : document_(document), index_(index) {}

  // Lower-case for HTML elements; foreign (SVG, MathML) elements keep the parser's name.
  std::string_view tag_name() const;
  // The value of the `id` attribute, nullopt when it has none (an empty value is an id).
  std::optional<std::string_view> id() const;
  // The `class` attribute split at ASCII white space, each class once, in first-seen order,
  // none empty.
  std::vector<std::string_view> classes() const;
  // The `class` attribute as written, nullopt when it has none: for callers that split it
  // themselves without collecting the classes.
  std::optional<std::string_view> class_value() const;
  // The value of attribute `name`, compared ASCII case-insensitively.
  std::optional<std::string_view> attribute(std::string_view name) const;
  bool has_attribute(std::string_view name) const { return attribute(name).has_value(); }
  // The text of the element's descendants in document order, as the DOM's textContent gives
  // it (the contents of a <template> are not part of it).
  std::string text() const;

  // Tree navigation over elements only (text, comments and template contents are not seen).
  std::optional<Element> parent() const;
  std::optional<Element> previous_sibling() const;
  std::optional<Element> next_sibling() const;
  std::optional<Element> first_child() const;
  std::optional<Element> last_child() const;

  // Position in document order; also the identity of the element within its document.
  uint32_t index() const { return index_; }
  friend bool operator==(const Element& a, const Element& b) {
    return a.document_ == b.document_ && a.index_ == b.index_;
  }

  // The parser's node of this element, for the selector engine.
  const dom::Node& node() const;
  const Document& document() const { return *document_; }

 private:
  const Document* document_;
  uint32_t index_;
};

// The page parsed as a complete HTML document: the parser's own nodes (html/node.h), and
// the elements outside template contents in document order, which is what the selector
// engine and the blockers walk. Any text, the empty one included, gives one.
class Document {
 public:
  static Document parse(std::string_view text);
  // The same, taking the text over so that the parser need not copy it.
  static Document parse(std::string&& text);
  static Document parse(const char* text) { return parse(std::string_view(text)); }
  // The same, taking over `size` bytes at `text` (a page read into memory of its own).
  static Document parse(OwnedBytes text, size_t size);

  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;
  ~Document();

  // Number of elements; elements are numbered 0..size()-1 in document order.
  uint32_t size() const { return static_cast<uint32_t>(elements_.size()); }
  Element element(uint32_t index) const { return Element(this, index); }
  // The root (html) element; every document has one.
  Element root() const { return element(0); }

  // The parser's node of an element. A finishing pass over the tree records in each element
  // what selectors would otherwise look for on every match (Node::sibling_position,
  // id_attribute, class_attribute): :nth-child would walk the siblings (quadratic on a flat
  // page of 100,000 children), and the blocklist asks every element for its id and class.
  const dom::Node& element_node(uint32_t index) const;

  // The elements, in document order, that are a <dialog> or have a role, aria-modal,
  // aria-describedby or aria-label attribute: the marks of a dialog that the heuristic looks
  // for, noted by the finishing pass while it reads the attributes anyway, so that the
  // heuristic need not read every attribute of every element to find the few that have them.
  std::span<const uint32_t> dialog_marked() const { return dialog_marked_; }
  // Whether attribute `name` (lower-case) is one of those marks.
  static bool marks_dialog(std::string_view name) {
    // Told apart by length first: the finishing pass asks it of nearly every attribute.
    switch (name.size()) {
      case 4:
        return name == "role";
      case 10:
        return name == "aria-modal" || name == "aria-label";
      case 16:
        return name == "aria-describedby";
      default:
        return false;
    }
  }
  // The elements, in document order, of the few tags that a page has a handful of and a
  // selector may name alone (is_rare_tag), such as a consent platform's custom element:
  // noted by the finishing pass, so that such a selector looks at these rather than at every
  // element of the page.
  std::span<const uint32_t> rare_tagged() const { return rare_tagged_; }
  // A tag of a name the parser does not know (a custom element's, or an SVG shape's), or
  // dialog, form or iframe.
  static bool is_rare_tag(dom::Tag tag) {
    return tag >= dom::Tag::kFirstDynamic || tag == dom::Tag::kDialog || tag == dom::Tag::kForm ||
           tag == dom::Tag::kIframe;
  }
  // Whether element `index` has an id or a class attribute.
  bool has_id_or_class(uint32_t index) const;

  // The first element in document order whose id is `id`, or that has the class `name`;
  // kNone where none has. Both come from an index of every id and class of the page, filled
  // by the parse's finishing pass while it reads each element's attributes anyway, so that the
  // recognisers' and the blocklist's questions, which on most pages find nothing, cost no walk
  // of the page at all.
  uint32_t first_with_id(std::string_view id) const;
  uint32_t first_with_class(std::string_view name) const;
  // The same for the ids that start with `prefix`, and for the ids and the classes that
  // contain `part`: a look at every distinct name, which are far fewer than the elements.
  uint32_t first_with_id_prefix(std::string_view prefix) const;
  uint32_t first_with_id_containing(std::string_view part) const;
  uint32_t first_with_class_containing(std::string_view part) const;
  // The first element whose id, or one of whose classes, passes `test`: each distinct name of
  // the page is asked once, and they are far fewer than the elements that carry them.
  uint32_t first_with_id_where(bool (*test)(std::string_view)) const;
  uint32_t first_with_class_where(bool (*test)(std::string_view)) const;
  // The index's work so far, filling it included.
  IndexWork index_work() const;
  // Whether any element has an id or a class at all.
  bool has_ids_or_classes() const;
  // False when no element has the id `id` (the class `name`); true when one may, which
  // first_with_id (first_with_class) then decides. Inline and a few instructions each, for a
  // caller that asks thousands of names, nearly all of them absent.
  bool may_have_id(std::string_view id) const { return id_filter_->may_hold(id); }
  bool may_have_class(std::string_view name) const { return class_filter_->may_hold(name); }

  // A text node outside template contents: the element it is a child of, and its data.
  struct Text {
    uint32_t parent;
    std::string_view data;
  };
  // The text nodes in document order, built in one pass on the first call (only readers of
  // text, such as the heuristic, ask). An element's own text runs from first_text(element)
  // while the texts' parents lie in its subtree: a reader bounded in bytes then never walks
  // elements that hold no text.
  std::span<const Text> texts() const;
  uint32_t first_text(uint32_t element) const;

  // The parser's document node (doctype and comments included); for a fragment parse, the
  // node holding the html element whose children are the fragment.
  const dom::Node* node() const { return node_; }
  dom::QuirksMode quirks_mode() const { return quirks_; }
  // The work the parser did, for tests and fuzzers that hold it to the page's length.
  const dom::ParseStats& stats() const { return stats_; }
  size_t arena_bytes() const;

 private:
  friend class DocumentBuilder;
  Document();

  std::unique_ptr<dom::Arena> arena_;
  // The input, or its newline-normalised copy, where the document owns it.
  std::unique_ptr<std::string> owned_text_;
  OwnedBytes owned_bytes_;
  const dom::Node* node_ = nullptr;
  dom::QuirksMode quirks_{};
  dom::ParseStats stats_{};
  // The elements in document order, as offsets into the arena (dom::Arena::offset_of), and
  // where the arena starts.
  std::vector<uint32_t> elements_;
  const char* arena_base_ = nullptr;
  std::vector<uint32_t> dialog_marked_;
  std::vector<uint32_t> rare_tagged_;
  // Filled by the finishing pass (DocumentBuilder); their lookups count their work.
  std::unique_ptr<NameIndex> ids_;
  std::unique_ptr<NameIndex> classes_;
  // The indexes' filters, for the inline may_have_id and may_have_class.
  const NameFilter* id_filter_ = nullptr;
  const NameFilter* class_filter_ = nullptr;
  struct TextIndex {
    std::vector<Text> texts;
    std::vector<uint32_t> first_text;  // per element
  };
  mutable std::unique_ptr<TextIndex> texts_;
  const TextIndex& text_index() const;
};

}  // namespace dc::html
