#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// One node of the parsed document. Nodes live in the document's arena and are freed with it;
// the string views point into the input, the arena or static tables. Kept small: a page has
// about one node per 20 to 50 bytes, most of them text.
class Node {
 public:
  NodeKind kind = NodeKind::kElement;
  Namespace ns = Namespace::kHtml;
  // Set on a MathML annotation-xml element whose encoding makes it an HTML integration point.
  bool html_integration_point = false;
  Tag tag = Tag::kFirstDynamic;
  Node* parent = nullptr;
  Node* next_sibling = nullptr;

  // Null for text, comments and doctypes, and for a template element, whose children are in
  // template_contents().
  Node* first_child() const { return has_children() ? first_child_slot() : nullptr; }
  Node* last_child() const {
    Node* first = first_child();
    return first != nullptr ? first->previous_ : nullptr;
  }
  Node* previous_sibling() const {
    return parent == nullptr || parent->first_child_slot() == this ? nullptr : previous_;
  }
  // Element: local name (SVG names in their adjusted case). Doctype: name.
  std::string_view name() const { return data_; }
  // Comment data; for text, one piece of it. Long runs of text are views into the page and
  // short ones (around character references) are gathered into small buffers, so one text
  // node of the HTML Standard's tree is a run of adjacent text nodes here, each a piece of
  // its data (dump() and Element::text() join them).
  std::string_view data() const { return {data_, size_}; }
  std::span<const Attribute> attributes() const;
  std::optional<std::string_view> attribute(std::string_view name) const;
  bool is_html(Tag t) const {
    return kind == NodeKind::kElement && ns == Namespace::kHtml && tag == t;
  }
  // The document fragment holding a template element's contents, else null.
  const Node* template_contents() const;
  std::string_view public_id() const;
  std::string_view system_id() const;
  // An element's position in the Document's document order (Document::entry), kNone for
  // elements outside it (in template contents) and for the other nodes.
  uint32_t element_index() const {
    return kind == NodeKind::kElement ? static_cast<uint32_t>(extra_) : kNone;
  }

 private:
  friend class dc::html::TreeBuilder;
  friend class dc::html::DocumentBuilder;
  friend class dc::html::OpenElements;
  // What nodes keep right behind the common part: a document, fragment or element its first
  // child, an element then its attributes, a template its contents; a doctype its ids. Text
  // and comments, most of the nodes, have nothing.
  bool has_children() const {
    return kind == NodeKind::kElement || kind == NodeKind::kDocument || kind == NodeKind::kFragment;
  }
  char* tail() const { return reinterpret_cast<char*>(const_cast<Node*>(this)) + sizeof(Node); }
  Node*& first_child_slot() const { return *reinterpret_cast<Node**>(tail()); }
  Attribute*& attributes_slot() const {
    return *reinterpret_cast<Attribute**>(tail() + sizeof(Node*));
  }
  Node*& contents_slot() const {
    return *reinterpret_cast<Node**>(tail() + sizeof(Node*) + sizeof(Attribute*));
  }
  std::string_view* doctype_ids() const { return reinterpret_cast<std::string_view*>(tail()); }
  // The previous sibling; the first child's is the last child, so appending is O(1).
  Node* previous_ = nullptr;
  // Element and doctype: NUL-terminated name. Text and comment: the data.
  const char* data_ = "";
  // Element: attribute count. Text and comment: data size.
  uint32_t size_ = 0;
  // Element: while parsing, its position in the stack of open elements (-1 when not on it);
  // once the document is built, its element_index() (-1 outside the document order). Text:
  // bytes its own buffer holds (0 while data_ is a view it does not own).
  int32_t extra_ = -1;
};

// Blocks handed out by bumping a pointer, freed together with the document. Blocks grow with
// the document (to kMaxBlockSize), so that a large page takes few of them from the system.
class Arena {
 public:
  Arena() = default;
  // Blocks are owned once and freed once.
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* allocate(size_t size, size_t align) {
    // The common case inline: bump within the current block.
    uintptr_t aligned =
        (reinterpret_cast<uintptr_t>(next_) + align - 1) & ~(static_cast<uintptr_t>(align) - 1);
    if (next_ != nullptr && aligned + size <= reinterpret_cast<uintptr_t>(end_)) {
      next_ = reinterpret_cast<char*>(aligned + size);
      return reinterpret_cast<void*>(aligned);
    }
    return allocate_in_new_block(size, align);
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
  size_t bytes_allocated() const { return allocated_; }

 private:
  void* allocate_in_new_block(size_t size, size_t align);
  static constexpr size_t kFirstBlockSize = 64 * 1024;
  static constexpr size_t kMaxBlockSize = 4 * 1024 * 1024;
  size_t block_size_ = kFirstBlockSize;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  size_t allocated_ = 0;
};

inline constexpr uint32_t kChromiumMaxTreeDepth = 512;

struct ParseOptions {
  // Parse as a browser with scripting enabled: <noscript> content is raw text.
  bool scripting = true;
  // When non-zero, elements deeper than this are attached to the element at this depth
  // instead, as Chromium does at 512 (kChromiumMaxTreeDepth) so that code walking the tree
  // recursively stays within its stack. Off by default: the time the parser takes is linear
  // without it (see TreeBuilder), and a page dumped from the browser is never deeper anyway.
  uint32_t max_tree_depth = 0;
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
