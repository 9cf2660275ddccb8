#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "html/document.h"

namespace dc::heuristic {

// The start of an element's text, for a heuristic that must stay fast on any page: a banner's
// text and a button's label are short, while a hostile page may nest thousands of candidates
// around one text of megabytes.
struct LeadingText {
  std::string text;
  bool truncated = false;  // the element has more text than was read
};

// The text of `element` as textContent gives it, but without the contents of <script>, <style>
// and <noscript> (a banner that brings its own style sheet is not about CSS), and at most
// `max_bytes` of it, cut at a character boundary. `subtree_end` is the index of the first
// element after the element's subtree (the document's size for the last one).
LeadingText leading_text(const html::Element& element, uint32_t subtree_end, size_t max_bytes);

// The same, finding the subtree's end itself (by walking up to an ancestor with a next
// sibling).
LeadingText leading_text(const html::Element& element, size_t max_bytes);

}  // namespace dc::heuristic
