#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "html/node.h"

namespace dc::html {

// The list of active formatting elements
// (https://html.spec.whatwg.org/multipage/parsing.html#the-list-of-active-formatting-elements):
// the formatting elements left open, in the order they were opened, with markers (entered for
// applet, object, marquee, template, td, th and caption) that the steps do not look past. The
// tree builder's steps that copy its entries, reconstruction and the adoption agency, read and
// change it through the operations here alone.
//
// Bounded: the list only grows with formatting elements left open, and past kMaxEntries after
// the last marker the oldest entry is dropped, so that reconstructing it (done before every
// run of text) stays bounded on pages that open thousands of <b> or <font> and never close
// them. Browsers bound it the same way in effect (identical entries by the "Noah's Ark" clause;
// this covers differing attributes too).
class FormattingElements {
 public:
  static constexpr size_t kMaxEntries = 64;
  // Returned by the look-ups for an element not in the list.
  static constexpr int32_t kAbsent = -1;

  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  // The entry at `index` (0 the oldest); null for a marker.
  dom::Node* at(size_t index) const { return entries_[index]; }
  dom::Node* last() const { return entries_.back(); }

  // https://html.spec.whatwg.org/multipage/parsing.html#push-onto-the-list-of-active-formatting-elements:
  // the "Noah's Ark" clause (at most three entries with the same tag, namespace and
  // attributes after the last marker), then the bound of kMaxEntries.
  void push(dom::Node* element);
  // "Insert a marker at the end of the list of active formatting elements."
  void push_marker() { entries_.push_back(nullptr); }
  // https://html.spec.whatwg.org/multipage/parsing.html#clear-the-list-of-active-formatting-elements-up-to-the-last-marker
  void clear_to_marker();

  // The index of `element` after the last marker, kAbsent where it is not there. Inline, as
  // the adoption agency asks it of every entry it walks.
  int32_t index_of(const dom::Node* element) const {
    for (size_t i = entries_.size(); i > 0; --i) {
      if (entries_[i - 1] == element) return static_cast<int32_t>(i - 1);
      if (entries_[i - 1] == nullptr) return kAbsent;
    }
    return kAbsent;
  }
  // The index of the last HTML element with that tag after the last marker, else kAbsent
  // (the adoption agency's formatting element, an <a> start tag's open <a>).
  int32_t last_index_of(dom::Tag tag) const {
    for (size_t i = entries_.size(); i > 0; --i) {
      const dom::Node* e = entries_[i - 1];
      if (e == nullptr) break;
      if (e->is_html(tag)) return static_cast<int32_t>(i - 1);
    }
    return kAbsent;
  }
  // The index of the first of the entries at the end of the list that are neither markers
  // nor on the stack of open elements (`on_stack` tells), which reconstruction recreates
  // from there on; size() where the last entry is a marker or on the stack.
  template <typename OnStack>
  size_t first_to_reconstruct(OnStack on_stack) const {
    size_t i = entries_.size();
    while (i > 0 && entries_[i - 1] != nullptr && !on_stack(entries_[i - 1])) --i;
    return i;
  }

  // The adoption agency's edits: an entry taken out, replaced by a copy, or a copy put in at
  // its bookmark.
  void remove_at(int32_t index) { entries_.erase(entries_.begin() + index); }
  void replace_at(size_t index, dom::Node* element) { entries_[index] = element; }
  void insert_at(int32_t index, dom::Node* element) {
    entries_.insert(entries_.begin() + index, element);
  }

 private:
  // A hash of an element's set of attributes, so that the "Noah's Ark" clause compares whole
  // sets only where they may be equal; kept by attribute array, which copies share.
  uint64_t attribute_hash(const dom::Node* element);

  std::vector<dom::Node*> entries_;
  std::unordered_map<const dom::StoredAttribute*, uint64_t> attribute_hashes_;
};

}  // namespace dc::html
