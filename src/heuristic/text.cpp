/*
 * Collects an element's text from the document's flat list of text nodes, kept in document order,
 * so a subtree's texts form one contiguous run. The shorter overload works out where the subtree
 * ends and hands over to the other.
 */
#include "heuristic/text.h"

#include <span>

#include "html/ascii.h"

namespace dc::heuristic {
namespace {

bool is_not_text(std::string_view tag) {
  return tag == "script" || tag == "style" || tag == "noscript";
}

}  // namespace

LeadingText leading_text(const html::Element& element, uint32_t subtree_end, size_t max_bytes) {
  const html::Document& document = element.document();
  std::span<const html::Document::Text> texts = document.texts();
  LeadingText result;
  // Text nodes of skipped elements count against the bound too, so that a million empty
  // scripts cannot make this slow.
  size_t budget = max_bytes + 64;
  for (size_t i = document.first_text(element.index()); i < texts.size(); ++i) {
    const html::Document::Text& text = texts[i];
    // A parent index below the element's means an ancestor's text that follows the subtree: in
    // `<p>a<b>c</b>d</p>`, reading `b` stops at "d".
    if (text.parent < element.index() || text.parent >= subtree_end) break;
    if (budget-- == 0) {
      result.truncated = true;
      break;
    }
    if (is_not_text(document.element(text.parent).tag_name())) continue;
    size_t room = max_bytes - result.text.size();
    if (text.data.size() <= room) {
      result.text += text.data;
      continue;
    }
    // Backs off over UTF-8 continuation bytes: with room for 4 bytes of "cafés", byte 4 is the
    // second half of "é", so 3 are kept.
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(text.data[cut]) & 0xC0) == 0x80) --cut;
    result.text += text.data.substr(0, cut);
    result.truncated = true;
    break;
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
