#include "html/document.h"

#include <cstddef>
#include <string>
#include <unordered_set>

#include "html/ascii.h"
#include "html/parser.h"

namespace dc::html {

namespace {

std::optional<Element> element_of(const Document& document, const dom::Node* node) {
  if (node == nullptr) return std::nullopt;
  uint32_t index = node->element_index();
  if (index == kNone) return std::nullopt;
  return document.element(index);
}

// The nearest element among `node` and the siblings after it (before it when `backwards`).
const dom::Node* element_from(const dom::Node* node, bool backwards) {
  while (node != nullptr && node->kind != dom::NodeKind::kElement) {
    node = backwards ? node->previous_sibling() : node->next_sibling;
  }
  return node;
}

std::optional<std::string_view> attribute_at(const dom::Node& node, uint32_t index) {
  if (index == kNone) return std::nullopt;
  return node.attributes()[index].value();
}

}  // namespace

const dom::Node& Element::node() const { return *document_->entry(index_).node; }

std::string_view Element::tag_name() const { return node().name(); }

std::optional<std::string_view> Element::id() const {
  return attribute_at(node(), document_->entry(index_).id_attribute);
}

std::optional<std::string_view> Element::class_value() const {
  return attribute_at(node(), document_->entry(index_).class_attribute);
}

std::vector<std::string_view> Element::classes() const {
  std::vector<std::string_view> classes;
  std::optional<std::string_view> value = class_value();
  if (!value) return classes;
  std::string_view text = *value;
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
  for (const dom::Attribute& attribute : node().attributes()) {
    if (attribute.is_named(name)) return attribute.value();
  }
  return std::nullopt;
}

std::string Element::text() const {
  // The descendants in document order, walked without a stack: down to a first child, else
  // on to the next sibling of the node or of its nearest ancestor that has one. A template's
  // contents are not its children, so they are left out.
  const dom::Node* self = &node();
  std::string text;
  const dom::Node* at = self->first_child();
  while (at != nullptr) {
    if (at->kind == dom::NodeKind::kText) text += at->data();
    if (const dom::Node* child = at->first_child()) {
      at = child;
      continue;
    }
    while (at != self && at->next_sibling == nullptr) at = at->parent;
    at = at == self ? nullptr : at->next_sibling;
  }
  return text;
}

std::optional<Element> Element::parent() const { return element_of(*document_, node().parent); }
std::optional<Element> Element::previous_sibling() const {
  return element_of(*document_, element_from(node().previous_sibling(), true));
}
std::optional<Element> Element::next_sibling() const {
  return element_of(*document_, element_from(node().next_sibling, false));
}
std::optional<Element> Element::first_child() const {
  return element_of(*document_, element_from(node().first_child(), false));
}
std::optional<Element> Element::last_child() const {
  return element_of(*document_, element_from(node().last_child(), true));
}

}  // namespace dc::html
