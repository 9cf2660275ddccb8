#include "html/visibility.h"

#include <optional>
#include <string>

#include "html/ascii.h"
#include "html/node.h"

namespace dc {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && html::is_html_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && html::is_html_space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool is_hidden_by_itself(const html::Element& element) {
  return is_hidden_by_itself(element.node());
}

bool is_hidden_by_itself(const html::dom::Node& node) {
  // One look at each attribute, told apart by the size of its name (every element of a page
  // is asked this, most of them with an attribute or two of other names). The tokenizer
  // lowers every attribute name, and none of these is one that foreign content adjusts.
  bool open = false;
  for (const html::dom::StoredAttribute& attribute : node.attributes().stored()) {
    switch (attribute.local_name_size()) {
      case 4:
        open = open || attribute.local_name() == "open";
        break;
      case 5:
        if (attribute.local_name() == "style" && style_hides(attribute.value())) return true;
        break;
      case 6:
        if (attribute.local_name() == "hidden") return true;
        break;
      case 11:
        if (attribute.local_name() == "aria-hidden" &&
            html::ascii_iequal(trim(attribute.value()), "true")) {
          return true;
        }
        break;
      default:
        break;
    }
  }
  return !open && node.tag() == html::dom::Tag::kDialog;
}

bool style_hides(std::string_view style) {
  while (!style.empty()) {
    size_t end = style.find(';');
    std::string_view declaration = style.substr(0, end);
    style = end == std::string_view::npos ? std::string_view() : style.substr(end + 1);
    size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view property = trim(declaration.substr(0, colon));
    std::string_view value = trim(declaration.substr(colon + 1));
    if (size_t bang = value.find('!'); bang != std::string_view::npos) {
      value = trim(value.substr(0, bang));
    }
    if ((html::ascii_iequal(property, "display") && html::ascii_iequal(value, "none")) ||
        (html::ascii_iequal(property, "visibility") && html::ascii_iequal(value, "hidden"))) {
      return true;
    }
  }
  return false;
}

bool is_plainly_hidden(const html::Element& element) {
  for (std::optional<html::Element> at = element; at; at = at->parent()) {
    if (is_hidden_by_itself(*at)) return true;
  }
  return false;
}

bool HiddenMemo::hidden(uint32_t index) {
  // The undecided ancestors up to the first decided one (or the root), then each decided from
  // the top down.
  for (std::optional<html::Element> at = document_.element(index);
       at && state_[at->index()] == kUnknown; at = at->parent()) {
    pending_.push_back(at->index());
  }
  while (!pending_.empty()) {
    uint32_t at = pending_.back();
    pending_.pop_back();
    std::optional<html::Element> parent = document_.element(at).parent();
    bool hidden = (parent && state_[parent->index()] == kHidden) ||
                  is_hidden_by_itself(document_.element(at));
    state_[at] = hidden ? kHidden : kShown;
    ++decided_;
  }
  return state_[index] == kHidden;
}

}  // namespace dc
