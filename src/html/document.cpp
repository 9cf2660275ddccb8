#include "html/document.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <utility>

#include "html/parser.h"
#include "html/tree.h"

namespace dc::html {

Document Document::parse(std::string_view text) { return Document(parse_to_tree(text)); }

Document Document::parse(std::string&& text) { return Document(parse_to_tree(std::move(text))); }

Document Document::from_tree(std::unique_ptr<Tree> tree) { return Document(std::move(tree)); }

Document::Document(std::unique_ptr<Tree> tree) : tree_(std::move(tree)) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

uint32_t Document::size() const { return tree_->size(); }
Element Document::element(uint32_t index) const { return Element(tree_.get(), index); }

std::string_view Element::tag_name() const { return tree_->node(index_).tag_name; }

std::optional<std::string_view> Element::id() const {
  uint32_t id = tree_->node(index_).id_attribute;
  if (id == kNone) return std::nullopt;
  return tree_->attribute(id).value;
}

std::optional<std::string_view> Element::class_value() const {
  uint32_t index = tree_->node(index_).class_attribute;
  if (index == kNone) return std::nullopt;
  return tree_->attribute(index).value;
}

std::vector<std::string_view> Element::classes() const {
  std::vector<std::string_view> classes;
  uint32_t index = tree_->node(index_).class_attribute;
  if (index == kNone) return classes;
  std::string_view text = tree_->attribute(index).value;
  // A linear search is fastest for the usual handful of classes; a set keeps a pathological
  // attribute with thousands of them linear.
  constexpr size_t kLinearLimit = 16;
  std::unordered_set<std::string_view> seen;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_html_space(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !is_html_space(text[i])) ++i;
    if (start == i) break;
    std::string_view name = text.substr(start, i - start);
    bool duplicate = false;
    if (classes.size() < kLinearLimit) {
      for (std::string_view c : classes) duplicate = duplicate || c == name;
    } else {
      if (seen.empty()) seen.insert(classes.begin(), classes.end());
      duplicate = !seen.insert(name).second;
    }
    if (!duplicate) classes.push_back(name);
  }
  return classes;
}

std::optional<std::string_view> Element::attribute(std::string_view name) const {
  for (const Attribute& attribute : tree_->attributes(index_)) {
    if (ascii_iequal(attribute.name, name)) return attribute.value;
  }
  return std::nullopt;
}

namespace {

std::optional<Element> element_at(const Tree* tree, uint32_t index) {
  if (index == kNone) return std::nullopt;
  return Element(tree, index);
}

}  // namespace

std::string Element::text() const {
  // Elements are numbered in document order, so the subtree is the range up to the first
  // element after it.
  uint32_t end = kNone;
  for (uint32_t at = index_; at != kNone && end == kNone; at = tree_->node(at).parent) {
    end = tree_->node(at).next_sibling;
  }
  std::span<const Text> texts = tree_->texts();
  std::string text;
  for (size_t i = tree_->node(index_).first_text; i < texts.size(); ++i) {
    if (texts[i].parent < index_ || texts[i].parent >= end) break;
    text += texts[i].data;
  }
  return text;
}

std::optional<Element> Element::parent() const {
  return element_at(tree_, tree_->node(index_).parent);
}
std::optional<Element> Element::previous_sibling() const {
  return element_at(tree_, tree_->node(index_).previous_sibling);
}
std::optional<Element> Element::next_sibling() const {
  return element_at(tree_, tree_->node(index_).next_sibling);
}
std::optional<Element> Element::first_child() const {
  return element_at(tree_, tree_->node(index_).first_child);
}
std::optional<Element> Element::last_child() const {
  return element_at(tree_, tree_->node(index_).last_child);
}

}  // namespace dc::html
