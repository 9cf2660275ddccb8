/*
 * Reads what a node keeps behind its common part, or in fields whose meaning depends on its kind.
 * The public accessors answer with an empty, null or absent value for a node that lacks the item.
 * The private ones do not check, and rely on the layout its maker wrote.
 */
#include "html/node.h"

#include <cstring>

namespace dc::html {

namespace dom {

std::string_view Node::name() const {
  if (kind == NodeKind::kDoctype) return doctype_name();
  if (kind != NodeKind::kElement) return {};
  if (has_own_name()) return own_name();
  return known_tag_name(tag_);
}

std::string_view Node::data() const {
  if (kind != NodeKind::kText && kind != NodeKind::kComment) return {};
  return {data_pointer(), data_size()};
}

const char* Node::own_name() const {
  const char* name;
  // A template's 4-byte contents link comes first, which can leave the pointer at an address not
  // aligned for it, hence the memcpy.
  std::memcpy(&name, slot_bytes() + (is_html(Tag::kTemplate) ? sizeof(int32_t) : 0), sizeof name);
  return name;
}

void Node::set_own_name(const char* name) {
  // slot_bytes() depends on kAttributeTail, so that flag, the kind and the tag must be set before
  // the name.
  std::memcpy(slot_bytes() + (is_html(Tag::kTemplate) ? sizeof(int32_t) : 0), &name, sizeof name);
  small_ |= kOwnName;
}

const char* Node::doctype_name() const {
  const char* name;
  std::memcpy(&name, tail_bytes(), sizeof name);
  return name;
}

std::string_view* Node::doctype_ids() const {
  return reinterpret_cast<std::string_view*>(tail_bytes() + sizeof(const char*));
}

AttributeList Node::attributes() const {
  uint32_t n = attribute_count();
  if (n == 0) return {};
  return {attributes_slot(), n};
}

uint32_t Node::far_attribute_index(std::string_view name) const {
  AttributeList all = attributes();
  // Starts at 254, since smaller indices fit in the stored byte and never lead here.
  for (size_t i = kFarAttribute; i < all.size(); ++i) {
    Attribute a = all[i];
    if (a.name() == name && a.prefix().empty()) return static_cast<uint32_t>(i);
  }
  return kNone;
}

std::optional<std::string_view> Node::attribute(std::string_view name) const {
  for (const Attribute& a : attributes()) {
    if (a.name() == name && a.ns() == AttributeNamespace::kNone) return a.value();
  }
  return std::nullopt;
}

const Node* Node::template_contents() const {
  return is_html(Tag::kTemplate) ? at(*contents_slot()) : nullptr;
}

std::string_view Node::public_id() const {
  return kind == NodeKind::kDoctype ? doctype_ids()[0] : std::string_view();
}

std::string_view Node::system_id() const {
  return kind == NodeKind::kDoctype ? doctype_ids()[1] : std::string_view();
}

}  // namespace dom

}  // namespace dc::html
