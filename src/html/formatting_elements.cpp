// The list of active formatting elements
// (https://html.spec.whatwg.org/multipage/parsing.html#the-list-of-active-formatting-elements) and
// the adoption agency algorithm.

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "html/tree_builder.h"

namespace dc::html {

using dom::AttributeNamespace;
using dom::Namespace;
using dom::Node;
using dom::NodeKind;
using dom::Tag;

namespace {

bool same_attributes(const Node* a, const Node* b) {
  dom::AttributeList xs = a->attributes();
  dom::AttributeList ys = b->attributes();
  if (xs.size() != ys.size()) return false;
  // A tag's names are distinct, so the sets are equal when every name has the same value
  // in both. A map keeps an element with thousands of attributes linear.
  constexpr size_t kLinearLimit = 16;
  if (xs.size() > kLinearLimit) {
    std::unordered_map<std::string_view, dom::Attribute> by_name;
    for (const dom::Attribute& y : ys) by_name.emplace(y.name(), y);
    for (const dom::Attribute& x : xs) {
      auto it = by_name.find(x.name());
      if (it == by_name.end() || it->second.ns() != x.ns() || it->second.value() != x.value()) {
        return false;
      }
    }
    return true;
  }
  for (const dom::Attribute& x : xs) {
    bool found = false;
    for (size_t j = 0; j < ys.size() && !found; ++j) {
      dom::Attribute y = ys[j];
      found = x.name() == y.name() && x.ns() == y.ns() && x.value() == y.value();
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

uint64_t TreeBuilder::attribute_hash(const Node* node) {
  if (node->attribute_count() == 0) return 0;
  auto [it, fresh] = attribute_hashes_.try_emplace(node->attributes_slot(), 0);
  if (fresh) {
    // Order-independent: a sum over the attributes.
    uint64_t sum = 0;
    std::hash<std::string_view> hash;
    for (const dom::Attribute& a : node->attributes()) {
      sum += hash(a.name()) * 31 + hash(a.value()) + static_cast<uint64_t>(a.ns());
    }
    it->second = sum;
  }
  return it->second;
}

void TreeBuilder::push_formatting(Node* node) {
  size_t first = formatting_.size();
  while (first > 0 && formatting_[first - 1] != nullptr) --first;
  size_t matches = 0;
  size_t earliest = 0;
  // Hashed only when an entry may match, which is rare: most formatting elements are closed
  // before the next one opens.
  std::optional<uint64_t> hash;
  for (size_t i = formatting_.size(); i > first; --i) {
    const Node* e = formatting_[i - 1];
    if (e->tag != node->tag || e->ns != node->ns || e->attribute_count() != node->attribute_count())
      continue;
    if (!hash) hash = attribute_hash(node);
    if (attribute_hash(e) == *hash && same_attributes(e, node)) {
      ++matches;
      earliest = i - 1;
    }
  }
  if (matches >= 3) {
    formatting_.erase(formatting_.begin() + static_cast<ptrdiff_t>(earliest));
  } else if (formatting_.size() - first >= kMaxFormattingElements) {
    formatting_.erase(formatting_.begin() + static_cast<ptrdiff_t>(first));
  }
  formatting_.push_back(node);
}

void TreeBuilder::clear_formatting_to_marker() {
  while (!formatting_.empty()) {
    Node* e = formatting_.back();
    formatting_.pop_back();
    if (e == nullptr) return;
  }
}

int32_t TreeBuilder::formatting_index(const Node* node) const {
  for (size_t i = formatting_.size(); i > 0; --i) {
    if (formatting_[i - 1] == node) return static_cast<int32_t>(i - 1);
    if (formatting_[i - 1] == nullptr) return -1;
  }
  return -1;
}

void TreeBuilder::reconstruct_formatting() {
  if (formatting_.empty()) return;
  Node* last = formatting_.back();
  if (last == nullptr || OpenElements::slot_of(last) >= 0 || reconstruction_capped_) return;
  size_t i = formatting_.size() - 1;
  while (i > 0) {
    Node* e = formatting_[i - 1];
    if (e == nullptr || OpenElements::slot_of(e) >= 0) break;
    --i;
  }
  for (; i < formatting_.size(); ++i) {
    if (!can_clone(clone_weight(formatting_[i]))) {
      reconstruction_capped_ = true;
      return;
    }
    Node* element = budgeted_clone(formatting_[i]);
    insert_at(appropriate_place(), element);
    open_.push(element);
    formatting_[i] = element;
  }
}

Node* TreeBuilder::budgeted_clone(const Node* node) {
  ++stats_.elements_cloned;
  stats_.clone_weight += clone_weight(node);
  return clone_element(node);
}

bool TreeBuilder::adoption_agency(Token& token) {
  // 1. Let subject be token's tag name.
  Tag subject = token.tag;
  // 2. The current node is an HTML element of that name, not in the list: pop it.
  Node* cur = current();
  if (cur->is_html(subject) && formatting_index(cur) < 0) {
    pop();
    return true;
  }
  // 3.-4. The outer loop, at most 8 times.
  for (int outer = 0; outer < 8; ++outer) {
    // 4.3. The last element with that name after the last marker, else "any other end tag".
    Node* fe = nullptr;
    int32_t fe_list = -1;
    for (size_t i = formatting_.size(); i > 0; --i) {
      Node* e = formatting_[i - 1];
      if (e == nullptr) break;
      if (e->is_html(subject)) {
        fe = e;
        fe_list = static_cast<int32_t>(i - 1);
        break;
      }
    }
    if (fe == nullptr) return false;
    // 4.4. Not on the stack: take it out of the list.
    if (OpenElements::slot_of(fe) < 0) {
      formatting_.erase(formatting_.begin() + fe_list);
      return true;
    }
    // 4.5. Not in scope: ignore the token. (4.6 is only a parse error.)
    if (!open_.node_in_scope(fe, kScopeDefault)) return true;
    // 4.7. The furthest block: the lowest special element above the formatting element.
    int32_t fe_slot = OpenElements::slot_of(fe);
    int32_t fb_slot = -1;
    for (int32_t i = open_.above(fe_slot); i >= 0; i = open_.above(i)) {
      ++stats_.stack_entries_moved;
      if (open_.is(i, kSpecial)) {
        fb_slot = i;
        break;
      }
    }
    // 4.8. None: pop up to and including the formatting element, and drop it from the list.
    // The same ends a round whose copies would not fit in the clone budget: the formatting
    // element, and the formatting elements among the three entries below the furthest block.
    size_t weight = clone_weight(fe);
    if (fb_slot >= 0) {
      int32_t i = fb_slot;
      for (int inner = 1; inner <= 3; ++inner) {
        i = open_.below(i);
        if (i == fe_slot) break;
        const Node* node = open_.at(i);
        if (formatting_index(node) >= 0) weight += clone_weight(node);
      }
    }
    if (fb_slot < 0 || !can_clone(weight)) {
      pop_until_index(fe_slot);
      formatting_.erase(formatting_.begin() + fe_list);
      return true;
    }
    // 4.9. The common ancestor is the element just below the formatting element.
    Node* common_ancestor = open_.at(open_.below(fe_slot));
    Node* fb = open_.at(fb_slot);
    // 4.10. The bookmark.
    int32_t bookmark = fe_list;
    // 4.11.-4.12.
    Node* last_node = fb;
    int32_t slot = fb_slot;
    // 4.13. The inner loop, walking down from the furthest block.
    for (int inner = 1;; ++inner) {
      // 4.13.2. The element below, whether or not the previous one was removed.
      slot = open_.below(slot);
      ++stats_.stack_entries_moved;
      Node* node = open_.at(slot);
      // 4.13.3.
      if (node == fe) break;
      int32_t node_list = formatting_index(node);
      // 4.13.4. Past three rounds, formatting elements leave the list.
      if (inner > 3 && node_list >= 0) {
        formatting_.erase(formatting_.begin() + node_list);
        if (node_list < bookmark) --bookmark;
        node_list = -1;
      }
      // 4.13.5. Elements not in the list leave the stack.
      if (node_list < 0) {
        int32_t above = open_.above(slot);
        open_.remove(slot);
        left_stack(node);
        slot = above;
        continue;
      }
      // 4.13.6. A copy replaces the node in the list and on the stack.
      Node* element = budgeted_clone(node);
      formatting_[static_cast<size_t>(node_list)] = element;
      open_.replace(slot, element);
      node = element;
      // 4.13.7.
      if (last_node == fb) bookmark = node_list + 1;
      // 4.13.8.-4.13.9.
      detach(last_node);
      append(node, last_node);
      ++stats_.nodes_moved;
      last_node = node;
    }
    // 4.14. The last node goes into the common ancestor (or wherever foster parenting says).
    detach(last_node);
    insert_at(appropriate_place(common_ancestor), last_node);
    ++stats_.nodes_moved;
    // 4.15.-4.17. A copy of the formatting element takes the furthest block's children.
    Node* element = budgeted_clone(fe);
    while (fb->first_child() != nullptr) {
      Node* child = fb->first_child();
      detach(child);
      append(element, child);
      ++stats_.nodes_moved;
    }
    append(fb, element);
    // 4.18. The copy replaces the formatting element in the list, at the bookmark.
    int32_t fe_now = formatting_index(fe);
    if (fe_now >= 0) {
      formatting_.erase(formatting_.begin() + fe_now);
      if (fe_now < bookmark) --bookmark;
    }
    bookmark = std::clamp<int32_t>(bookmark, 0, static_cast<int32_t>(formatting_.size()));
    formatting_.insert(formatting_.begin() + bookmark, element);
    // 4.19. And on the stack, just above the furthest block.
    open_.move_above(fe_slot, OpenElements::slot_of(fb), element);
  }
  return true;
}

}  // namespace dc::html
