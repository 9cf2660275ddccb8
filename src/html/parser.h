#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dc::html {

class Tree;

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

struct Attribute {
  // Local name; lower-case except for the SVG and MathML names the parser adjusts.
  std::string_view name;
  std::string_view value;
  AttributeNamespace ns = AttributeNamespace::kNone;
  // The prefix of an adjusted foreign attribute ("xlink" for xlink:href), else empty.
  std::string_view prefix;
};

// One node of the parsed document. Nodes live in the document's arena and are freed with it;
// the string views point into the input, the arena or static tables.
struct Node {
  NodeKind kind = NodeKind::kElement;
  Namespace ns = Namespace::kHtml;
  // Set on a MathML annotation-xml element whose encoding makes it an HTML integration point.
  bool html_integration_point = false;
  Tag tag = Tag::kFirstDynamic;
  Node* parent = nullptr;
  Node* first_child = nullptr;
  Node* last_child = nullptr;
  Node* previous_sibling = nullptr;
  Node* next_sibling = nullptr;
  // Element: local name (SVG names in their adjusted case). Doctype: name. Text and comment:
  // the data.
  std::string_view text;
  // Element attributes. For a doctype: [0] is the public id, [1] the system id.
  Attribute* attributes = nullptr;
  uint32_t attribute_count = 0;
  // Bytes the text buffer can take before it must move (0 while `text` is a view the node
  // does not own). Used by the builder to append to text nodes in amortised constant time.
  uint32_t text_capacity = 0;
  // Position in the builder's stack of open elements, -1 when not on it.
  int32_t open_index = -1;
  // The document fragment holding a template element's contents.
  Node* template_contents = nullptr;

  bool is_html(Tag t) const {
    return kind == NodeKind::kElement && ns == Namespace::kHtml && tag == t;
  }
  std::optional<std::string_view> attribute(std::string_view name) const;
  std::string_view public_id() const { return attributes[0].value; }
  std::string_view system_id() const { return attributes[1].value; }
};

// Fixed-size blocks handed out by bumping a pointer, freed together with the document.
class Arena {
 public:
  Arena() = default;
  // Blocks are owned once and freed once.
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* allocate(size_t size, size_t align);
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
  size_t bytes_allocated() const { return allocated_; }

 private:
  static constexpr size_t kBlockSize = 256 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  size_t allocated_ = 0;
};

struct ParseOptions {
  // Parse as a browser with scripting enabled: <noscript> content is raw text.
  bool scripting = true;
  // Elements deeper than this are attached to the element at this depth instead (as Chromium
  // does at 512), so that code walking the tree recursively stays within its stack.
  uint32_t max_tree_depth = 512;
};

// A parsed page. Views into the input: the text given to parse() must outlive the document
// unless the document owns it (the std::string overload).
class Document {
 public:
  Document();
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;
  ~Document();

  const Node* root() const { return root_; }  // the document node
  QuirksMode quirks_mode() const { return quirks_; }
  size_t arena_bytes() const { return arena_->bytes_allocated(); }

 private:
  friend Document parse(std::string_view, const ParseOptions&);
  friend Document parse(std::string&&, const ParseOptions&);
  std::unique_ptr<Arena> arena_;
  std::unique_ptr<std::string> owned_text_;  // the input, or its newline-normalised copy
  Node* root_ = nullptr;
  QuirksMode quirks_ = QuirksMode::kNoQuirks;
};

// Parses `text` (UTF-8) as a complete HTML document, as the HTML Standard's parsing section
// describes. Never fails: any text gives a document with an html, head and body element.
Document parse(std::string_view text, const ParseOptions& options = {});
Document parse(std::string&& text, const ParseOptions& options = {});

// Input stream preprocessing: CR LF and lone CR become LF, written to `out`. Returns false
// (and leaves `out` alone) when the text has no CR, the usual case, so it can be used as it is.
bool normalize_newlines(std::string_view text, std::string& out);

// The document in the html5lib tree-construction dump form ("| <html>" lines), for tests.
std::string dump(const Document& document);

}  // namespace dom

// Parses `text` into the element tree the selector engine walks. The tree owns a copy of the
// text and the parser's output.
std::unique_ptr<Tree> parse_to_tree(std::string_view text, const dom::ParseOptions& options = {});

}  // namespace dc::html
