#include "heuristic/text.h"

#include <span>

#include "html/ascii.h"
#include "html/node.h"

namespace dc::heuristic {
namespace {

bool is_not_text(std::string_view tag) {
  return tag == "script" || tag == "style" || tag == "noscript";
}

// Adds `data` to `result` as far as `max_bytes` allows; false once it is full.
bool take(LeadingText& result, std::string_view data, size_t max_bytes) {
  size_t room = max_bytes - result.text.size();
  if (data.size() <= room) {
    result.text += data;
    return true;
  }
  size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(data[cut]) & 0xC0) == 0x80) --cut;
  result.text += data.substr(0, cut);
  result.truncated = true;
  return false;
}

// The nodes a walk of the subtree may pass before it leaves the rest to the page's index of
// text nodes: a candidate's text is near its start, while a subtree of thousands of elements
// without text would make each of many nested candidates walk all of them.
constexpr size_t kWalkedNodes = 4096;

// The same as the index gives, read from the subtree's nodes themselves, as long as that
// takes at most kWalkedNodes steps; nullopt past them. Building the index costs a walk of the
// whole page, and most pages have only a few candidates, each read in a few hundred nodes.
std::optional<LeadingText> walked_text(const html::Element& element, size_t max_bytes) {
  const html::dom::Node* self = &element.node();
  LeadingText result;
  size_t budget = max_bytes + 64;
  size_t steps = 0;
  const html::dom::Node* at = self->first_child();
  while (at != nullptr) {
    if (++steps > kWalkedNodes) return std::nullopt;
    if (at->kind == html::dom::NodeKind::kText) {
      if (budget-- == 0) {
        result.truncated = true;
        return result;
      }
      if (!is_not_text(at->parent()->name()) && !take(result, at->data(), max_bytes)) {
        return result;
      }
    }
    if (const html::dom::Node* child = at->first_child()) {
      at = child;
      continue;
    }
    while (at != self && at->next_sibling() == nullptr) at = at->parent();
    at = at == self ? nullptr : at->next_sibling();
  }
  return result;
}

}  // namespace

LeadingText leading_text(const html::Element& element, uint32_t subtree_end, size_t max_bytes) {
  if (std::optional<LeadingText> walked = walked_text(element, max_bytes)) return *walked;
  const html::Document& document = element.document();
  std::span<const html::Document::Text> texts = document.texts();
  LeadingText result;
  // Text nodes of skipped elements count against the bound too, so that a million empty
  // scripts cannot make this slow.
  size_t budget = max_bytes + 64;
  for (size_t i = document.first_text(element.index()); i < texts.size(); ++i) {
    const html::Document::Text& text = texts[i];
    if (text.parent < element.index() || text.parent >= subtree_end) break;
    if (budget-- == 0) {
      result.truncated = true;
      break;
    }
    if (is_not_text(document.element(text.parent).tag_name())) continue;
    if (!take(result, text.data, max_bytes)) break;
  }
  return result;
}

LeadingText leading_text(const html::Element& element, size_t max_bytes) {
  uint32_t end = element.document().size();
  for (std::optional<html::Element> at = element; at; at = at->parent()) {
    if (std::optional<html::Element> next = at->next_sibling()) {
      end = next->index();
      break;
    }
  }
  return leading_text(element, end, max_bytes);
}

}  // namespace dc::heuristic
