#pragma once

#include <string_view>

#include "html/document.h"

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

// Whether an inline style attribute's declarations hide the element (display:none or
// visibility:hidden, case and blanks as CSS allows, !important or not).
bool style_hides(std::string_view style);

}  // namespace dc
