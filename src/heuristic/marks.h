#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/document.h"

namespace dc::heuristic {

// What an element's markup says about it being a consent dialog. Cheap: attribute look-ups and
// a search of the id and class values, no text; every element of the page goes through it.
struct DialogMarks {
  // <dialog>, role="dialog" or "alertdialog", aria-modal="true" or aria-describedby.
  std::string_view dialog;
  // The consent word that the id or class mentions ("cookie", "consent", "gdpr", ...).
  std::string_view name;
  // An aria-label that may name consent; confirmed on its text only when the element is
  // looked at closely.
  bool label = false;
  bool any() const { return !dialog.empty() || !name.empty() || label; }
};

struct ElementMarks {
  DialogMarks dialog;
  // Whether the element is one a user clicks: <button>, <a>, <input type=button|submit> or
  // any element with role="button".
  bool control = false;
};

// What the tag and attributes of an element say, read in one pass over its attributes.
// Elements that hold a whole page (html, body, main, article) and controls have no dialog
// marks: a consent dialog is a part of a page, and a button named "cookie-reject" is a
// control, not a dialog.
ElementMarks marks_of(const html::Element& element);

// The elements to which marks_of gives dialog marks, in document order. Only the elements that
// the document notes as having the attributes of a dialog, and, when a distinct id or class of
// the page names consent, the elements with an id or class from the first such on, are read:
// on most pages that is a handful.
std::vector<uint32_t> dialog_candidates(const html::Document& document);

// The label of a control as the page writes it: for an input its value, otherwise its text
// (at most `max_bytes`); the aria-label where that gives nothing to read (an icon, "✕").
// nullopt when the text alone is longer than `max_bytes`: no refusal is that long.
std::optional<std::string> control_label(const html::Element& element, uint32_t subtree_end,
                                         size_t max_bytes);

// A short description of an element for reports, `<div id=x class=a b role=dialog>`: each
// value shortened and unquoted, since the check tool escapes quotes in what it prints.
std::string describe(const html::Element& element);

}  // namespace dc::heuristic
