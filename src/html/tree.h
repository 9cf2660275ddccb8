#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace dc::html {

// Marks a missing parent, child, sibling or attribute.
inline constexpr uint32_t kNone = UINT32_MAX;

struct Attribute {
  std::string_view name;  // as the parser normalised it (lower-case for HTML)
  std::string_view value;
};

// One element. Links are indices into Tree::nodes(); only elements are linked, so text,
// comments and template contents never show up as children or siblings.
struct Node {
  std::string_view tag_name;   // what Element::tag_name() shows
  std::string_view lower_tag;  // ASCII lower-case, what type selectors compare with
  uint32_t parent = kNone;
  uint32_t first_child = kNone;
  uint32_t last_child = kNone;
  uint32_t previous_sibling = kNone;
  uint32_t next_sibling = kNone;
  // 1-based position among the element children of the parent, kept so that :nth-child does
  // not walk the siblings (a flat page with 100,000 children would make it quadratic).
  uint32_t sibling_position = 1;
  uint32_t first_attribute = 0;
  uint32_t attribute_count = 0;
  // Indices into Tree::attributes() of `id` and `class`, looked up once while building since
  // the blocklist walks every element for them.
  uint32_t id_attribute = kNone;
  uint32_t class_attribute = kNone;
  // Index into Tree::texts() of the first text node after this element's start tag; the
  // element's own text runs from there while the texts' parents lie in its subtree.
  uint32_t first_text = 0;
};

// A text node: the element it is a child of, and its data.
struct Text {
  uint32_t parent;
  std::string_view data;
};

// Whatever a parser's output is that the string views of a Tree point into; the Tree destroys
// it last.
class TreeStorage {
 public:
  virtual ~TreeStorage() = default;
};

// The elements of a document in document order, flat and compact. Any parser fills it through
// add_element/add_attribute in document order (an element after its parent and its previous
// siblings, its attributes right after it); node 0 is the root element.
class Tree {
 public:
  Tree() = default;
  // The string views point into storage owned once by this tree; a copy would dangle.
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // Appends an element as the last child of `parent` (kNone for the root) and returns its
  // index. `tag_name` must stay valid as long as the tree: static text, interned text, or text
  // in the kept storage.
  uint32_t add_element(uint32_t parent, std::string_view tag_name);
  // Adds an attribute to the element added last. A parser drops duplicate names itself.
  void add_attribute(std::string_view name, std::string_view value);

  // Appends the data of a text node whose parent is element `parent`, in document order (after
  // that element and the elements before the text). The view must stay valid as long as the
  // tree, as for tag names.
  void add_text(uint32_t parent, std::string_view data) { texts_.push_back({parent, data}); }

  // A copy of `text` that lives as long as the tree; equal texts share one copy.
  std::string_view intern(std::string_view text);
  // Keeps the parser output that the views point into alive until the tree is destroyed.
  void keep(std::unique_ptr<TreeStorage> storage) { storage_.push_back(std::move(storage)); }

  uint32_t size() const { return static_cast<uint32_t>(nodes_.size()); }
  const Node& node(uint32_t index) const { return nodes_[index]; }
  std::span<const Attribute> attributes(uint32_t index) const {
    const Node& n = nodes_[index];
    return {attributes_.data() + n.first_attribute, n.attribute_count};
  }
  const Attribute& attribute(uint32_t index) const { return attributes_[index]; }
  // The text nodes in document order (template contents left out).
  std::span<const Text> texts() const { return texts_; }

  void reserve(size_t elements, size_t attributes) {
    nodes_.reserve(elements);
    attributes_.reserve(attributes);
  }

 private:
  // Declared first so that it is destroyed after everything that may point into it.
  std::vector<std::unique_ptr<TreeStorage>> storage_;
  std::unordered_set<std::string> interned_;
  std::vector<Node> nodes_;
  std::vector<Attribute> attributes_;
  std::vector<Text> texts_;
};

// ASCII case-insensitive equality, as HTML compares tag and attribute names.
bool ascii_iequal(std::string_view a, std::string_view b);

// ASCII white space as HTML splits class lists at it.
constexpr bool is_html_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

}  // namespace dc::html
