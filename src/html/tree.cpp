/*
 * Builds the element tree in flat arrays, linking each new element to its parent and previous
 * sibling by index as it is appended. Attributes and texts are found by offsets that an element
 * records on arrival, so its attributes must follow before the next element.
 */
#include "html/tree.h"

namespace dc::html {

namespace {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

uint32_t Tree::add_element(uint32_t parent, std::string_view tag_name) {
  uint32_t index = size();
  Node node;
  node.tag_name = tag_name;
  node.lower_tag = tag_name;
  // The first upper-case letter triggers one interned lower-case copy of the whole name: "DIV"
  // yields "div", while "div" keeps the caller's view.
  for (char c : tag_name) {
    if (c >= 'A' && c <= 'Z') {
      std::string lower(tag_name);
      for (char& l : lower) l = ascii_lower(l);
      node.lower_tag = intern(lower);
      break;
    }
  }
  node.parent = parent;
  node.first_attribute = static_cast<uint32_t>(attributes_.size());
  node.first_text = static_cast<uint32_t>(texts_.size());
  if (parent != kNone) {
    Node& p = nodes_[parent];
    if (p.last_child == kNone) {
      p.first_child = index;
    } else {
      nodes_[p.last_child].next_sibling = index;
      node.previous_sibling = p.last_child;
      node.sibling_position = nodes_[p.last_child].sibling_position + 1;
    }
    p.last_child = index;
  }
  // Pushed after linking, because growth of the vector would invalidate p.
  nodes_.push_back(node);
  return index;
}

void Tree::add_attribute(std::string_view name, std::string_view value) {
  Node& node = nodes_.back();
  uint32_t index = static_cast<uint32_t>(attributes_.size());
  attributes_.push_back({name, value});
  ++node.attribute_count;
  // The first id wins; a repeated one is stored but leaves this index alone.
  if (node.id_attribute == kNone && ascii_iequal(name, "id")) {
    node.id_attribute = index;
  } else if (node.class_attribute == kNone && ascii_iequal(name, "class")) {
    node.class_attribute = index;
  }
}

// Set elements stay put on rehash, so returned views remain valid.
std::string_view Tree::intern(std::string_view text) { return *interned_.emplace(text).first; }

}  // namespace dc::html
