#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dc::html {

class Tree;
class Document;

// A view of one element of a Document; valid while the Document lives. Cheap to copy.
class Element {
 public:
  Element(const Tree* tree, uint32_t index) : tree_(tree), index_(index) {}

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
    return a.tree_ == b.tree_ && a.index_ == b.index_;
  }

  // For the selector engine, which works on the flat tree directly.
  const Tree& tree() const { return *tree_; }

 private:
  const Tree* tree_;
  uint32_t index_;
};

// The page parsed as a complete HTML document. Any text, the empty one included, gives one.
class Document {
 public:
  static Document parse(std::string_view text);
  // The same, taking the text over so that the parser need not copy it.
  static Document parse(std::string&& text);
  static Document parse(const char* text) { return parse(std::string_view(text)); }
  // Wraps a tree that a parser has filled; it must hold at least the root element.
  static Document from_tree(std::unique_ptr<Tree> tree);

  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;
  ~Document();

  // Number of elements; elements are numbered 0..size()-1 in document order.
  uint32_t size() const;
  Element element(uint32_t index) const;
  // The root (html) element; every document has one.
  Element root() const { return element(0); }

  const Tree& tree() const { return *tree_; }

 private:
  explicit Document(std::unique_ptr<Tree> tree);
  std::unique_ptr<Tree> tree_;
};

}  // namespace dc::html
