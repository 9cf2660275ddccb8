#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "html/document.h"
#include "support/zeroed_bytes.h"

namespace dc {

// Whether the page plainly does not show `element`, judged from the markup alone: the element
// or an ancestor has the `hidden` attribute, aria-hidden="true", an inline style that sets
// display:none or visibility:hidden, or is a <dialog> without `open` (showModal() and show()
// set it, so a dialog the page shows has it in the dump). Template contents are never part of
// the document, so they need no test. Style sheets and scripts are not looked at: an element
// this calls shown may still be hidden by them.
bool is_plainly_hidden(const html::Element& element);

// The same test for the element alone, its ancestors not looked at: for a walk of the whole
// document that keeps the answer for the ancestors it has passed through.
bool is_hidden_by_itself(const html::Element& element);
bool is_hidden_by_itself(const html::dom::Node& element);

// is_plainly_hidden for the elements of one document, each decided once: from its own
// attributes and its parent's answer, decided first. Asking about any elements costs at most
// one decision per element of the document, where is_plainly_hidden climbs to the root from
// each (a hidden <div> holding 100,000 nested candidates made that quadratic).
class HiddenMemo {
 public:
  explicit HiddenMemo(const html::Document& document)
      : document_(document), state_(document.size()) {}

  bool hidden(uint32_t index);
  // How many elements have been decided: never more than the document has.
  size_t decided() const { return decided_; }

 private:
  enum : uint8_t { kUnknown, kShown, kHidden };
  const html::Document& document_;
  ZeroedBytes state_;  // kUnknown, which is zero, until decided
  std::vector<uint32_t> pending_;
  size_t decided_ = 0;
};

// Whether an inline style attribute's declarations hide the element (display:none or
// visibility:hidden, case and blanks as CSS allows, !important or not).
bool style_hides(std::string_view style);

}  // namespace dc
