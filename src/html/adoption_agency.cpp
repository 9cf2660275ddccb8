// The tree builder's steps that copy formatting elements, both within the clone budget
// (TreeBuilder::clone_budget): reconstructing the active formatting elements, and the adoption
// agency algorithm.

#include <algorithm>

#include "html/tree_builder.h"

namespace dc::html {

using dom::Node;
using dom::Tag;

void TreeBuilder::reconstruct_formatting() {
  if (formatting_.empty()) return;
  Node* last = formatting_.last();
  if (last == nullptr || OpenElements::slot_of(last) >= 0 || reconstruction_capped_) return;
  size_t i =
      formatting_.first_to_reconstruct([](const Node* e) { return OpenElements::slot_of(e) >= 0; });
  for (; i < formatting_.size(); ++i) {
    if (!can_clone(clone_weight(formatting_.at(i)))) {
      reconstruction_capped_ = true;
      return;
    }
    Node* element = budgeted_clone(formatting_.at(i));
    insert_at(appropriate_place(), element);
    open_.push(element);
    formatting_.replace_at(i, element);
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
  if (cur->is_html(subject) && formatting_.index_of(cur) < 0) {
    pop();
    return true;
  }
  // 3.-4. The outer loop, at most 8 times.
  for (int outer = 0; outer < 8; ++outer) {
    // 4.3. The last element with that name after the last marker, else "any other end tag".
    int32_t fe_list = formatting_.last_index_of(subject);
    if (fe_list < 0) return false;
    Node* fe = formatting_.at(static_cast<size_t>(fe_list));
    // 4.4. Not on the stack: take it out of the list.
    if (OpenElements::slot_of(fe) < 0) {
      formatting_.remove_at(fe_list);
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
        if (formatting_.index_of(node) >= 0) weight += clone_weight(node);
      }
    }
    if (fb_slot < 0 || !can_clone(weight)) {
      pop_until_index(fe_slot);
      formatting_.remove_at(fe_list);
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
      int32_t node_list = formatting_.index_of(node);
      // 4.13.4. Past three rounds, formatting elements leave the list.
      if (inner > 3 && node_list >= 0) {
        formatting_.remove_at(node_list);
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
      formatting_.replace_at(static_cast<size_t>(node_list), element);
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
    int32_t fe_now = formatting_.index_of(fe);
    if (fe_now >= 0) {
      formatting_.remove_at(fe_now);
      if (fe_now < bookmark) --bookmark;
    }
    bookmark = std::clamp<int32_t>(bookmark, 0, static_cast<int32_t>(formatting_.size()));
    formatting_.insert_at(bookmark, element);
    // 4.19. And on the stack, just above the furthest block.
    open_.move_above(fe_slot, OpenElements::slot_of(fb), element);
  }
  return true;
}

}  // namespace dc::html
