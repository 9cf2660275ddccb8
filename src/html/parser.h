#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "html/document.h"

namespace dc::html {

class OpenElements;
class TreeBuilder;

namespace dom {

// The element names the tree builder treats specially, plus common ones (interned so that a
// name compare is an integer compare). Other names get numbers from kFirstDynamic upwards,
// assigned per document in order of first appearance; equal names get equal numbers, so a
// Tag still identifies a name within one document.
enum class Tag : uint32_t {
#define DC_TAG(id, name) id,
#include "html/tag_names.inc"
#undef DC_TAG
  kFirstDynamic
};

// The name of a known tag (lower-case), empty for dynamic ones.
std::string_view known_tag_name(Tag tag);
// The known tag of a lower-case name, Tag::kFirstDynamic when it has none.
Tag lookup_known_tag(std::string_view lower_name);

enum class Namespace : uint8_t { kHtml, kSvg, kMathMl };
enum class AttributeNamespace : uint8_t { kNone, kXlink, kXml, kXmlns };
enum class NodeKind : uint8_t { kDocument, kFragment, kDoctype, kElement, kText, kComment };
enum class QuirksMode : uint8_t { kNoQuirks, kQuirks, kLimitedQuirks };

// One attribute: two views packed into 24 bytes (pages have tens of thousands of them).
class Attribute {
 public:
  Attribute() = default;
  Attribute(std::string_view name, std::string_view value) { set_name(name), set_value(value); }

  // Local name; lower-case except for the SVG and MathML names the parser adjusts.
  std::string_view name() const { return {name_, name_size_}; }
  std::string_view value() const { return {value_, value_size_}; }
  // Only the adjusted foreign attributes (xlink:href and the like) have a namespace.
  AttributeNamespace ns() const;
  // The prefix of an adjusted foreign attribute ("xlink" for xlink:href), else empty.
  std::string_view prefix() const;
  // Whether `qualified` names this attribute, compared ASCII case-insensitively: its local
  // name, or prefix:local for an adjusted foreign one ("xlink:href").
  bool is_named(std::string_view qualified) const;

  void set_name(std::string_view name) {
    name_ = name.data();
    name_size_ = static_cast<uint32_t>(name.size());
  }
  void set_value(std::string_view value) {
    value_ = value.data();
    value_size_ = static_cast<uint32_t>(value.size());
  }
  // Makes this the adjusted form of a foreign attribute whose qualified name is the current
  // name (such as "xlink:href"); false where the name is not one of those.
  bool adjust_foreign();

 private:
  const char* name_ = "";
  const char* value_ = "";
  uint32_t name_size_ = 0;
  uint32_t value_size_ = 0;
};

// The local name of the adjusted foreign attribute in row `row` of the parser's table, a view
// of the table itself (Attribute::ns() knows the row by it).
std::string_view foreign_attribute_name(uint32_t row);
// The row of an adjusted foreign attribute's name, -1 for any other name.
int foreign_attribute_row(const char* name);

// An attribute as an element keeps it, in 16 bytes: name and value as 32-bit offsets into the
// page or into the arena (a bit tells which), read back as an Attribute. The adjusted foreign
// attributes keep the index of their kForeignAttributes row instead of a name.
class StoredAttribute {
 public:
  Attribute get() const;
  std::string_view value() const;
  // The size of the name, 0 for an adjusted foreign attribute: a look at a name's size that
  // reads nothing else.
  uint32_t local_name_size() const {
    return (name_size_ & kForeign) != 0 ? 0 : name_size_ & kMaxNameSize;
  }

 private:
  friend class Arena;
  static constexpr uint32_t kInArena = 1u << 31;
  static constexpr uint32_t kForeign = 1u << 30;
  static constexpr uint32_t kMaxNameSize = kForeign - 1;
  static constexpr uint32_t kMaxValueSize = kInArena - 1;
  uint32_t name_;
  uint32_t value_;
  // Name: kInArena, kForeign (then the rest is the row), and its size; value: kInArena and
  // its size.
  uint32_t name_size_;
  uint32_t value_size_;
};
static_assert(sizeof(StoredAttribute) == 16);

// An element's attributes, read as Attributes.
class AttributeList {
 public:
  AttributeList() = default;
  AttributeList(const StoredAttribute* first, uint32_t size) : first_(first), size_(size) {}
  class Iterator {
   public:
    using value_type = Attribute;
    using difference_type = ptrdiff_t;
    explicit Iterator(const StoredAttribute* at = nullptr) : at_(at) {}
    Attribute operator*() const { return at_->get(); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const Iterator& other) const = default;

   private:
    const StoredAttribute* at_;
  };
  Iterator begin() const { return Iterator(first_); }
  Iterator end() const { return Iterator(first_ + size_); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Attribute operator[](size_t i) const { return first_[i].get(); }

 private:
  const StoredAttribute* first_ = nullptr;
  uint32_t size_ = 0;
};

// One node of the parsed document. Nodes live in the document's arena and are freed with it;
// the string views point into the input, the arena or static tables. Kept small, since a page
// has about one node per 20 to 50 bytes, most of them text: nodes refer to each other by 32-bit
// offsets within the arena (which is one contiguous range, Arena), an element's name comes
// from its Tag unless the page gave it one of its own, and what the selectors ask of every
// element (its position among its siblings, its id and class) is kept in the element itself.
// An element takes 40 bytes, a text node or comment 28.
class Node {
 public:
  NodeKind kind = NodeKind::kElement;
  Namespace ns = Namespace::kHtml;
  // Set on a MathML annotation-xml element whose encoding makes it an HTML integration point.
  bool html_integration_point = false;

 private:
  // Element: whether its name is its own (own_name()) rather than its Tag's. Text: the bytes
  // its own buffer holds, in units of kBufferUnit, else 0 for a view of the page and
  // kArenaView for one of the arena; comments the same but for the buffer.
  uint8_t small_ = 0;

 public:
  Tag tag = Tag::kFirstDynamic;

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
    return kind == NodeKind::kElement && ns == Namespace::kHtml && tag == t;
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
  uint32_t sibling_position() const { return tail()->sibling_position; }
  uint32_t id_attribute() const { return attribute_index(tail()->id_attribute, "id"); }
  uint32_t class_attribute() const { return attribute_index(tail()->class_attribute, "class"); }
  // The value of the attribute at `index` of attributes(), none for kNone: reads the value
  // alone (the id and class of every element are read this way).
  std::optional<std::string_view> value_at(uint32_t index) const;

 private:
  friend class dc::html::TreeBuilder;
  friend class dc::html::DocumentBuilder;
  friend class dc::html::OpenElements;
  // A link: the distance to the node it names in 4-byte units, which reaches across any arena
  // (Arena::kMaxCapacity). A node can name itself (a lone child is its own previous), so
  // "none" has a value of its own.
  static constexpr int32_t kNoLink = INT32_MIN;
  static constexpr size_t kLinkUnit = 4;
  Node* at(int32_t link) const {
    if (link == kNoLink) return nullptr;
    return reinterpret_cast<Node*>(const_cast<char*>(reinterpret_cast<const char*>(this)) +
                                   static_cast<ptrdiff_t>(link) *
                                       static_cast<ptrdiff_t>(kLinkUnit));
  }
  int32_t link_to(const void* target) const {
    if (target == nullptr) return kNoLink;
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
  // ElementTail (a template then its contents, an element with a name of its own that
  // name); text and comments a DataTail; a doctype its name and ids.
  struct ElementTail {
    int32_t first_child = kNoLink;
    // The first of the element's StoredAttributes, which their count precedes (most
    // elements have none and keep no count).
    int32_t attributes = kNoLink;
    uint32_t sibling_position = 0;
    // Indices up to kFarAttribute; one past it is looked up by name.
    uint16_t id_attribute = kNoAttribute;
    uint16_t class_attribute = kNoAttribute;
  };
  struct DataTail {
    // Into the page, or into the arena where small_ is not 0.
    uint32_t data;
  };
  // Text and comments: small_ for data in the arena that the node does not own.
  static constexpr uint8_t kArenaView = UINT8_MAX;
  static constexpr uint16_t kNoAttribute = UINT16_MAX;
  static constexpr uint16_t kFarAttribute = UINT16_MAX - 1;
  uint32_t attribute_index(uint16_t stored, std::string_view name) const {
    if (kind != NodeKind::kElement || stored == kNoAttribute) return kNone;
    return stored < kFarAttribute ? stored : far_attribute_index(name);
  }
  uint32_t far_attribute_index(std::string_view name) const;
  bool has_children() const {
    return kind == NodeKind::kElement || kind == NodeKind::kDocument || kind == NodeKind::kFragment;
  }
  char* tail_bytes() const {
    return const_cast<char*>(reinterpret_cast<const char*>(this)) + sizeof(Node);
  }
  ElementTail* tail() const { return reinterpret_cast<ElementTail*>(tail_bytes()); }
  // Behind the ElementTail: a template's contents, or the own name of an element.
  int32_t* contents_slot() const {
    return reinterpret_cast<int32_t*>(tail_bytes() + sizeof(ElementTail));
  }
  const char* own_name() const;
  void set_own_name(const char* name);
  const char* data_pointer() const;
  const char* doctype_name() const;
  std::string_view* doctype_ids() const;
  uint32_t data_size() const { return static_cast<uint32_t>(extra_); }
  void set_data_size(size_t n) { extra_ = static_cast<int32_t>(n); }
  StoredAttribute* attributes_slot() const {
    return reinterpret_cast<StoredAttribute*>(at(tail()->attributes));
  }
  // Room for `capacity` attributes and their count, for set_attributes.
  static StoredAttribute* new_attributes(Arena& arena, size_t capacity);
  // Makes the element's attributes the first `count` of `attributes` (from new_attributes,
  // and shared by copies of the element, which all have the same count).
  void set_attributes(StoredAttribute* attributes, size_t count) {
    tail()->attributes = link_to(attributes);
    if (attributes != nullptr) {
      auto n = static_cast<uint32_t>(count);
      std::memcpy(reinterpret_cast<char*>(attributes) - sizeof n, &n, sizeof n);
    }
  }
  uint32_t attribute_count() const {
    if (kind != NodeKind::kElement || tail()->attributes == kNoLink) return 0;
    uint32_t n;
    std::memcpy(&n, reinterpret_cast<const char*>(attributes_slot()) - sizeof n, sizeof n);
    return n;
  }
  int32_t parent_ = kNoLink;
  int32_t next_ = kNoLink;
  // The previous sibling; the first child's is the last child, so appending is O(1).
  int32_t previous_ = kNoLink;
  // Element: while parsing, its position in the stack of open elements (-1 when not on it);
  // once the document is built, its element_index() (-1 outside the document order). Text
  // and comment: data size. Doctype: unused.
  int32_t extra_ = -1;
  static constexpr size_t kBufferUnit = 4;
  size_t owned_bytes() const { return small_ != kArenaView ? small_ * kBufferUnit : 0; }
};
static_assert(sizeof(Node) == 24);

// One contiguous range of address space from which a document's nodes and strings are handed
// out by bumping a pointer, all freed together with the document. Contiguous so that nodes
// can name each other by 32-bit offsets (Node): the range is reserved up front, sized from the
// input (reserve()), and backed by memory only as it fills, in pieces that grow with the
// document. A document whose parse would outgrow the range is cut short (Exhausted), which
// the reservation makes unreachable for any real page (see DocumentBuilder).
class Arena {
 public:
  Arena() = default;
  ~Arena();
  // The range is owned once and released once.
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // What a range may hold at most. Ranges start at a multiple of this, so that whatever lies
  // in one finds its start (and the page, in the range's header) from its own address, and
  // 32-bit offsets from the start reach all of it.
  static constexpr size_t kMaxCapacity = size_t{4} << 30;
  // Reserves `capacity` bytes (at most kMaxCapacity); call before the first allocation, else
  // a first allocation reserves kDefaultCapacity. Where the system refuses, a smaller range.
  void reserve(size_t capacity);
  // Thrown by allocate() where the range is full; DocumentBuilder stops the parse there.
  struct Exhausted {};
  // Where the data of a text or comment node lies: an offset into the page, or into the arena
  // (then `in_arena`). Data that lies in neither (a static string) is copied into the arena
  // first.
  uint32_t place_data(std::string_view data, bool& in_arena) {
    auto p = reinterpret_cast<uintptr_t>(data.data());
    in_arena = false;
    if (p >= page_ && p - page_ + data.size() <= page_size_ && p - page_ <= UINT32_MAX) {
      return static_cast<uint32_t>(p - page_);
    }
    return place_data_elsewhere(data, in_arena);
  }
  // The page the document is parsed from, which attributes refer to by offsets; set before
  // the first attribute is stored.
  void set_page(std::string_view page);
  // The form of `a` an element keeps. A name or value neither in the page nor in the arena
  // (a static table's, a token's buffer) is copied into the arena once for each distinct
  // text.
  StoredAttribute store(const Attribute& a) {
    if (next_ == nullptr) allocate(0, 1);
    StoredAttribute stored;
    if (!in_page(a.name(), StoredAttribute::kMaxNameSize, stored.name_, stored.name_size_)) {
      store_name_elsewhere(a.name(), stored);
    }
    stored.value_size_ = place(a.value(), StoredAttribute::kMaxValueSize, stored.value_);
    return stored;
  }
  // The start of the range that holds `p`, and what it keeps there.
  struct Header {
    const char* page = nullptr;
    size_t page_size = 0;
  };
  static const Header& header_of(const void* p) {
    return *reinterpret_cast<const Header*>(reinterpret_cast<uintptr_t>(p) &
                                            ~static_cast<uintptr_t>(kMaxCapacity - 1));
  }

  void* allocate(size_t size, size_t align) {
    // The common case inline: bump within the memory backed so far.
    uintptr_t aligned =
        (reinterpret_cast<uintptr_t>(next_) + align - 1) & ~(static_cast<uintptr_t>(align) - 1);
    if (next_ != nullptr && aligned + size <= reinterpret_cast<uintptr_t>(end_)) {
      next_ = reinterpret_cast<char*>(aligned + size);
      return reinterpret_cast<void*>(aligned);
    }
    return allocate_slow(size, align);
  }
  template <typename T>
  T* make() {
    return new (allocate(sizeof(T), alignof(T))) T();
  }
  template <typename T>
  T* make_array(size_t n) {
    T* p = static_cast<T*>(allocate(sizeof(T) * n, alignof(T)));
    for (size_t i = 0; i < n; ++i) new (p + i) T();
    return p;
  }
  std::string_view copy(std::string_view text);
  // A copy followed by a NUL, for names read back as C strings.
  const char* copy_cstr(std::string_view text);
  // Bytes handed out so far.
  size_t bytes_allocated() const {
    return next_ == nullptr ? 0 : static_cast<size_t>(next_ - base_);
  }
  // Where the range starts, and an offset into it in 4-byte units (Document's element list).
  const char* base() const { return base_; }
  uint32_t offset_of(const void* p) const {
    return static_cast<uint32_t>((static_cast<const char*>(p) - base_) / 4);
  }

 private:
  void* allocate_slow(size_t size, size_t align);
  // Where a name or value of a StoredAttribute lies: its offset, and its size (at most
  // `max_size`) with kInArena where the offset is into the arena. Inline for the views of
  // the page, which most are.
  uint32_t place(std::string_view text, uint32_t max_size, uint32_t& offset) {
    uint32_t size;
    if (in_page(text, max_size, offset, size)) return size;
    return place_elsewhere(text.substr(0, max_size), offset);
  }
  bool in_page(std::string_view text, uint32_t max_size, uint32_t& offset, uint32_t& size) const {
    auto p = reinterpret_cast<uintptr_t>(text.data());
    size_t n = std::min<size_t>(text.size(), max_size);
    if (p < page_ || p - page_ + n > page_size_ || p - page_ > UINT32_MAX) return false;
    offset = static_cast<uint32_t>(p - page_);
    size = static_cast<uint32_t>(n);
    return true;
  }
  uint32_t place_elsewhere(std::string_view text, uint32_t& offset);
  uint32_t place_data_elsewhere(std::string_view data, bool& in_arena);
  // A name outside the page: an adjusted foreign one (which points into the parser's own
  // table), else as place_elsewhere.
  void store_name_elsewhere(std::string_view name, StoredAttribute& stored);
  uintptr_t page_ = 0;
  size_t page_size_ = 0;
  Header* header() { return reinterpret_cast<Header*>(base_); }
  std::unordered_map<std::string_view, uint32_t> interned_;
  static constexpr size_t kDefaultCapacity = size_t{256} << 20;
  // Memory is backed in pieces of at least this, doubling up to kMaxCommit.
  static constexpr size_t kFirstCommit = 64 * 1024;
  static constexpr size_t kMaxCommit = 4 * 1024 * 1024;
  char* base_ = nullptr;
  size_t capacity_ = 0;
  size_t committed_ = 0;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

inline const char* Node::data_pointer() const {
  const Arena::Header& header = Arena::header_of(this);
  uint32_t offset;
  std::memcpy(&offset, tail_bytes(), sizeof offset);
  return (small_ != 0 ? reinterpret_cast<const char*>(&header) : header.page) + offset;
}

inline std::string_view StoredAttribute::value() const {
  const Arena::Header& header = Arena::header_of(this);
  const char* start =
      (value_size_ & kInArena) != 0 ? reinterpret_cast<const char*>(&header) : header.page;
  return {start + value_, value_size_ & kMaxValueSize};
}

inline std::optional<std::string_view> Node::value_at(uint32_t index) const {
  if (index == kNone) return std::nullopt;
  return attributes_slot()[index].value();
}

inline StoredAttribute* Node::new_attributes(Arena& arena, size_t capacity) {
  char* block = static_cast<char*>(
      arena.allocate(sizeof(uint32_t) + sizeof(StoredAttribute) * capacity, alignof(uint32_t)));
  return reinterpret_cast<StoredAttribute*>(block + sizeof(uint32_t));
}

inline Attribute StoredAttribute::get() const {
  const Arena::Header& header = Arena::header_of(this);
  const char* arena = reinterpret_cast<const char*>(&header);
  std::string_view name;
  if ((name_size_ & kForeign) != 0) {
    name = foreign_attribute_name(name_size_ & ~kForeign);
  } else {
    name = {((name_size_ & kInArena) != 0 ? arena : header.page) + name_,
            name_size_ & kMaxNameSize};
  }
  std::string_view value{((value_size_ & kInArena) != 0 ? arena : header.page) + value_,
                         value_size_ & kMaxValueSize};
  return {name, value};
}

inline constexpr uint32_t kChromiumMaxTreeDepth = 512;

struct ParseOptions {
  // Parse as a browser with scripting enabled: <noscript> content is raw text.
  bool scripting = true;
  // When non-zero, elements deeper than this are attached to the element at this depth
  // instead, as Chromium does at 512 (kChromiumMaxTreeDepth) so that code walking the tree
  // recursively stays within its stack. Off by default: the time the parser takes is linear
  // without it (see TreeBuilder), and a page dumped from the browser is never deeper anyway.
  uint32_t max_tree_depth = 0;
  // When non-zero, the address space the document's arena reserves instead of what the
  // input's length calls for (DocumentBuilder), so that tests reach the cut-off of an arena
  // that fills up.
  size_t arena_capacity = 0;
};

// Parses `text` (UTF-8) as a complete HTML document, as the HTML Standard's parsing section
// describes. Never fails: any text gives a document with an html, head and body element. The
// document points into `text`, which must outlive it, unless it owns the text (the
// std::string overload; Document::parse copies a view).
Document parse(std::string_view text, const ParseOptions& options = {});
Document parse(std::string&& text, const ParseOptions& options = {});
inline Document parse(const char* text, const ParseOptions& options = {}) {
  return parse(std::string_view(text), options);
}

// Parses `text` as the HTML fragment parsing algorithm does for a context element of namespace
// `context_ns` and local name `context_name` (as innerHTML would). The document node holds an
// html element whose children are the fragment.
Document parse_fragment(std::string_view text, Namespace context_ns, std::string_view context_name,
                        const ParseOptions& options = {});

// Input stream preprocessing: CR LF and lone CR become LF, written to `out`. Returns false
// (and leaves `out` alone) when the text has no CR, the usual case, so it can be used as it is.
bool normalize_newlines(std::string_view text, std::string& out);

// The document in the html5lib tree-construction dump form ("| <html>" lines), for tests.
std::string dump(const Document& document);
// The same for the children of `parent` (at depth 0), such as a fragment's html root.
std::string dump_children(const Node& parent);

}  // namespace dom

}  // namespace dc::html
