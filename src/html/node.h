#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "html/arena.h"
#include "html/attribute.h"
#include "html/document.h"
#include "html/tag.h"
#include "support/check.h"

namespace dc::html {

class FormattingElements;
class OpenElements;
class TreeBuilder;

namespace dom {

enum class Namespace : uint8_t { kHtml, kSvg, kMathMl };
enum class NodeKind : uint8_t { kDocument, kFragment, kDoctype, kElement, kText, kComment };
enum class QuirksMode : uint8_t { kNoQuirks, kQuirks, kLimitedQuirks };

// One node of the parsed document. Nodes live in the document's arena and are freed with it;
// the string views point into the input, the arena or static tables. Kept small, since a page
// has about one node per 20 to 50 bytes, most of them text: nodes refer to each other by 32-bit
// offsets within the arena (which is one contiguous range, Arena), an element's name comes
// from its Tag unless the page gave it one of its own, and what the selectors ask of every
// element (its position among its siblings, its id and class) is kept in the element itself.
// An element takes 32 bytes, 40 with attributes; a text node or comment 24, its data's offset
// lying where an element keeps its tag.
class Node {
 public:
  NodeKind kind = NodeKind::kElement;
  Namespace ns = Namespace::kHtml;
  // Set on a MathML annotation-xml element whose encoding makes it an HTML integration point.
  bool html_integration_point = false;

 private:
  // Element: kOwnName where its name is its own (own_name()) rather than its Tag's, and
  // kAttributeTail where it keeps an AttributeTail. Text: the bytes its own buffer holds, in
  // units of kBufferUnit, else 0 for a view of the page and kArenaView for one of the arena;
  // comments the same but for the buffer.
  uint8_t small_ = 0;
  // Text and comments: where their data lies (DataOffset, data_pointer()); any other node:
  // its tag (kFirstDynamic but for elements). Read only through tag() and data_offset(),
  // which a checked build holds to the node's kind.
  union {
    Tag tag_ = Tag::kFirstDynamic;
    uint32_t data_offset_;
  };

 public:
  // The element's tag. Not for text and comments, which keep their data's offset there.
  Tag tag() const {
    DC_ASSERT(!has_data());
    return tag_;
  }

  Node* parent() const { return at(parent_); }
  Node* next_sibling() const { return at(next_); }
  // Null for text, comments and doctypes, and for a template element, whose children are in
  // template_contents().
  Node* first_child() const { return has_children() ? at(tail()->first_child) : nullptr; }
  Node* last_child() const {
    Node* first = first_child();
    return first != nullptr ? first->at(first->previous_) : nullptr;
  }
  Node* previous_sibling() const {
    Node* p = parent();
    return p == nullptr || p->first_child() == this ? nullptr : at(previous_);
  }
  // Element: local name (SVG names in their adjusted case). Doctype: name.
  std::string_view name() const;
  // Comment data; for text, one piece of it. Long runs of text are views into the page and
  // short ones (around character references) are gathered into small buffers, so one text
  // node of the HTML Standard's tree is a run of adjacent text nodes here, each a piece of
  // its data (dump() and Element::text() join them).
  std::string_view data() const;
  AttributeList attributes() const;
  std::optional<std::string_view> attribute(std::string_view name) const;
  bool is_html(Tag t) const {
    return kind == NodeKind::kElement && ns == Namespace::kHtml && tag_ == t;
  }
  // The document fragment holding a template element's contents, else null.
  const Node* template_contents() const;
  std::string_view public_id() const;
  std::string_view system_id() const;
  // An element's position in the Document's document order (Document::element_node), kNone
  // for elements outside it (in template contents) and for the other nodes.
  uint32_t element_index() const {
    return kind == NodeKind::kElement ? static_cast<uint32_t>(extra_) : kNone;
  }
  // Of an element in the document order: its 1-based position among the element children of
  // its parent, and the indices into attributes() of its `id` and `class` attributes (kNone
  // where it has none). Filled by the finishing pass (DocumentBuilder).
  uint32_t sibling_position() const {
    DC_ASSERT(element_index() != kNone);
    return tail()->sibling_position;
  }
  uint32_t id_attribute() const {
    return has_attribute_tail() ? attribute_index(attribute_tail()->id_attribute, "id") : kNone;
  }
  uint32_t class_attribute() const {
    return has_attribute_tail() ? attribute_index(attribute_tail()->class_attribute, "class")
                                : kNone;
  }
  // The value of the attribute at `index` of attributes(), none for kNone: reads the value
  // alone (the id and class of every element are read this way).
  std::optional<std::string_view> value_at(uint32_t index) const;

 private:
  friend class dc::html::TreeBuilder;
  friend class dc::html::DocumentBuilder;
  friend class dc::html::OpenElements;
  friend class dc::html::FormattingElements;
  // A link: the distance to the node it names in 4-byte units, which reaches across any arena
  // (Arena::kMaxCapacity). A node can name itself (a lone child is its own previous), so
  // "none" has a value of its own.
  static constexpr int32_t kNoLink = INT32_MIN;
  static constexpr size_t kLinkUnit = 4;
  Node* at(int32_t link) const {
    if (link == kNoLink) return nullptr;
    auto* target =
        reinterpret_cast<Node*>(const_cast<char*>(reinterpret_cast<const char*>(this)) +
                                static_cast<ptrdiff_t>(link) * static_cast<ptrdiff_t>(kLinkUnit));
    DC_ASSERT(Arena::holds(this, target, kLinkUnit));
    return target;
  }
  int32_t link_to(const void* target) const {
    if (target == nullptr) return kNoLink;
    DC_ASSERT(Arena::holds(this, target, kLinkUnit));
    DC_ASSERT(((static_cast<const char*>(target) - reinterpret_cast<const char*>(this)) &
               (kLinkUnit - 1)) == 0);
    // Nodes and what they link to lie at multiples of kLinkUnit, so a shift divides exactly
    // (and costs less than a signed division, which rounds towards zero).
    static_assert(kLinkUnit == 4);
    return static_cast<int32_t>(
        (static_cast<const char*>(target) - reinterpret_cast<const char*>(this)) >> 2);
  }
  void set_parent(const Node* n) { parent_ = link_to(n); }
  void set_next_sibling(const Node* n) { next_ = link_to(n); }
  void set_previous(const Node* n) { previous_ = link_to(n); }
  Node* previous() const { return at(previous_); }

  // What nodes keep right behind the common part. Elements, documents and fragments: an
  // ElementTail; then an element with attributes, or one that may be given some later (html
  // and body, which a second start tag of theirs adds to), an AttributeTail; then a template
  // its contents, an element with a name of its own that name. A doctype keeps its name and
  // ids; text and comments nothing.
  struct ElementTail {
    int32_t first_child = kNoLink;
    uint32_t sibling_position = 0;
  };
  struct AttributeTail {
    // The first of the element's StoredAttributes.
    int32_t attributes = kNoLink;
    // Their number; kManyAttributes for a number of that or more, which precedes them.
    uint16_t count = 0;
    // Indices up to kFarAttribute; one past it is looked up by name.
    uint8_t id_attribute = kNoAttribute;
    uint8_t class_attribute = kNoAttribute;
  };
  // Element flags in small_.
  static constexpr uint8_t kOwnName = 1;
  static constexpr uint8_t kAttributeTail = 2;
  // Text and comments: small_ for data in the arena that the node does not own.
  static constexpr uint8_t kArenaView = UINT8_MAX;
  static constexpr uint8_t kNoAttribute = UINT8_MAX;
  static constexpr uint8_t kFarAttribute = UINT8_MAX - 1;
  static constexpr uint16_t kManyAttributes = UINT16_MAX;
  // The elements a second start tag of theirs gives attributes (TreeBuilder's
  // add_missing_attributes), which keep an AttributeTail even when they start without any.
  static bool may_gain_attributes(Namespace ns, Tag tag) {
    return ns == Namespace::kHtml && (tag == Tag::kHtml || tag == Tag::kBody);
  }
  // The bytes of an element of these properties, its common part included.
  static size_t element_size(bool attribute_tail, bool is_template, bool own_name) {
    return sizeof(Node) + sizeof(ElementTail) + (attribute_tail ? sizeof(AttributeTail) : 0) +
           (is_template ? sizeof(int32_t) : 0) + (own_name ? sizeof(const char*) : 0);
  }
  uint32_t attribute_index(uint8_t stored, std::string_view name) const {
    if (stored == kNoAttribute) return kNone;
    return stored < kFarAttribute ? stored : far_attribute_index(name);
  }
  uint32_t far_attribute_index(std::string_view name) const;
  bool has_children() const {
    return kind == NodeKind::kElement || kind == NodeKind::kDocument || kind == NodeKind::kFragment;
  }
  char* tail_bytes() const {
    return const_cast<char*>(reinterpret_cast<const char*>(this)) + sizeof(Node);
  }
  ElementTail* tail() const {
    DC_ASSERT(has_children());
    return reinterpret_cast<ElementTail*>(tail_bytes());
  }
  bool has_own_name() const { return kind == NodeKind::kElement && (small_ & kOwnName) != 0; }
  bool has_attribute_tail() const {
    return kind == NodeKind::kElement && (small_ & kAttributeTail) != 0;
  }
  AttributeTail* attribute_tail() const {
    DC_ASSERT(has_attribute_tail());
    return reinterpret_cast<AttributeTail*>(tail_bytes() + sizeof(ElementTail));
  }
  // Behind the tails: a template's contents, or the own name of an element.
  char* slot_bytes() const {
    DC_ASSERT(kind == NodeKind::kElement);
    return tail_bytes() + sizeof(ElementTail) + (has_attribute_tail() ? sizeof(AttributeTail) : 0);
  }
  int32_t* contents_slot() const {
    DC_ASSERT(is_html(Tag::kTemplate));
    return reinterpret_cast<int32_t*>(slot_bytes());
  }
  const char* own_name() const;
  void set_own_name(const char* name);
  const char* data_pointer() const;
  const char* doctype_name() const;
  std::string_view* doctype_ids() const;
  // The three uses of extra_, each for its kind of node and time.
  bool has_data() const { return kind == NodeKind::kText || kind == NodeKind::kComment; }
  uint32_t data_size() const {
    DC_ASSERT(has_data());
    return static_cast<uint32_t>(extra_);
  }
  void set_data_size(size_t n) {
    DC_ASSERT(has_data() && n <= INT32_MAX);
    extra_ = static_cast<int32_t>(n);
  }
  int32_t stack_slot() const {
    DC_ASSERT(kind == NodeKind::kElement);
    return extra_;
  }
  // Text and comments: the offset of their data into the page, or into the arena where
  // small_ is not 0.
  uint32_t data_offset() const {
    DC_ASSERT(has_data());
    return data_offset_;
  }
  void set_data_offset(uint32_t offset) {
    DC_ASSERT(has_data());
    data_offset_ = offset;
  }
  void set_stack_slot(int32_t slot) {
    DC_ASSERT(kind == NodeKind::kElement);
    extra_ = slot;
  }
  void set_element_index(uint32_t index) {
    DC_ASSERT(kind == NodeKind::kElement && index <= INT32_MAX);
    extra_ = static_cast<int32_t>(index);
  }
  // Null for an element without attributes.
  StoredAttribute* attributes_slot() const {
    return has_attribute_tail()
               ? reinterpret_cast<StoredAttribute*>(at(attribute_tail()->attributes))
               : nullptr;
  }
  // Room for `capacity` attributes, and for their count where it may reach kManyAttributes,
  // for set_attributes.
  static StoredAttribute* new_attributes(Arena& arena, size_t capacity);
  // Makes the element's attributes the first `count` of `attributes` (from new_attributes with
  // room for as many, and shared by copies of the element, which all have the same count);
  // only an element made with an AttributeTail has room for them.
  void set_attributes(StoredAttribute* attributes, size_t count) {
    AttributeTail& tail = *attribute_tail();
    tail.attributes = link_to(attributes);
    if (count < kManyAttributes) {
      tail.count = static_cast<uint16_t>(count);
    } else {
      tail.count = kManyAttributes;
      auto n = static_cast<uint32_t>(count);
      std::memcpy(reinterpret_cast<char*>(attributes) - sizeof n, &n, sizeof n);
    }
  }
  uint32_t attribute_count() const {
    if (!has_attribute_tail()) return 0;
    const AttributeTail& tail = *attribute_tail();
    if (tail.count < kManyAttributes) [[likely]]
      return tail.count;
    uint32_t n;
    std::memcpy(&n, reinterpret_cast<const char*>(attributes_slot()) - sizeof n, sizeof n);
    return n;
  }
  int32_t parent_ = kNoLink;
  int32_t next_ = kNoLink;
  // The previous sibling; the first child's is the last child, so appending is O(1).
  int32_t previous_ = kNoLink;
  // Element: while parsing, its position in the stack of open elements (stack_slot(), -1 when
  // not on it); once the document is built, its element_index() (-1 outside the document
  // order). Text and comment: data_size(). Doctype: unused. Read and written only through
  // those accessors, which a checked build holds to the node's kind.
  int32_t extra_ = -1;
  static constexpr size_t kBufferUnit = 4;
  size_t owned_bytes() const { return small_ != kArenaView ? small_ * kBufferUnit : 0; }
};
static_assert(sizeof(Node) == 24);

inline const char* Node::data_pointer() const {
  const Arena::Header& header = Arena::header_of(this);
  uint32_t offset = data_offset();
  DC_ASSERT(Arena::holds_data(header, small_ != 0, offset, data_size()));
  return (small_ != 0 ? reinterpret_cast<const char*>(&header) : header.page) + offset;
}

inline std::optional<std::string_view> Node::value_at(uint32_t index) const {
  if (index == kNone) return std::nullopt;
  DC_ASSERT(index < attribute_count());
  return attributes_slot()[index].value();
}

inline StoredAttribute* Node::new_attributes(Arena& arena, size_t capacity) {
  size_t count_bytes = capacity >= kManyAttributes ? sizeof(uint32_t) : 0;
  char* block = static_cast<char*>(
      arena.allocate(count_bytes + sizeof(StoredAttribute) * capacity, alignof(uint32_t)));
  return reinterpret_cast<StoredAttribute*>(block + count_bytes);
}

}  // namespace dom

}  // namespace dc::html
