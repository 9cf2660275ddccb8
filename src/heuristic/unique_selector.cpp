/*
 * Builds a CSS selector for one element and confirms it by running it over the document. A usable
 * id of the target's own is tried first; otherwise the code climbs through the parents, collecting
 * one step per level, until it meets an anchor, then writes the path downwards. IdIndex supplies
 * the id counts, and its table is filled by the first lookup and reused by later ones.
 */
#include "heuristic/unique_selector.h"

#include <algorithm>
#include <vector>

#include "html/selector.h"

namespace dc::heuristic {
namespace {

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// 1-based position among the element children of the parent.
uint32_t position_of(const html::Element& element) {
  uint32_t position = 1;
  for (std::optional<html::Element> at = element.previous_sibling(); at;
       at = at->previous_sibling()) {
    ++position;
  }
  return position;
}

// A tag that cannot be written without escapes becomes "*", since the position alone still picks
// the child: an `o:p` that is second gives "*:nth-child(2)".
std::string step(const html::Element& element) {
  std::string_view tag = element.tag_name();
  std::string type = is_plain_identifier(tag) ? std::string(tag) : "*";
  return type + ":nth-child(" + std::to_string(position_of(element)) + ")";
}

bool selects_only(const html::Document& document, const std::string& text,
                  const html::Element& target) {
  html::SelectorParseResult parsed = html::parse_selector(text);
  if (!parsed.selector) return false;
  std::vector<html::Element> found = html::select_all(document, *parsed.selector);
  return found.size() == 1 && found.front() == target;
}

}  // namespace

const std::unordered_map<std::string_view, IdIndex::Entry>& IdIndex::ids() const {
  if (!ids_) {
    ids_.emplace();
    for (uint32_t i = 0; i < document_.size(); ++i) {
      if (std::optional<std::string_view> id = document_.element(i).id()) {
        // The count starts at 0 because the increment below runs for new and repeated ids alike.
        // Walking in index order keeps the earliest element: an id on elements 4 and 9 ends as {4,
        // 2}.
        auto [at, added] = ids_->try_emplace(*id, Entry{i, 0});
        ++at->second.count;
      }
    }
  }
  return *ids_;
}

std::optional<html::Element> IdIndex::find(std::string_view id) const {
  auto found = ids().find(id);
  if (found == ids().end()) return std::nullopt;
  return document_.element(found->second.first);
}

bool IdIndex::is_unique(std::string_view id) const {
  auto found = ids().find(id);
  return found != ids().end() && found->second.count == 1;
}

bool is_plain_identifier(std::string_view id) {
  if (id.empty() || id == "-" || is_digit(id[0])) return false;
  if (id[0] == '-' && id.size() > 1 && is_digit(id[1])) return false;
  return std::all_of(id.begin(), id.end(), is_name_character);
}

std::optional<std::string> unique_selector(const html::Document& document,
                                           const html::Element& target, const IdIndex& ids,
                                           size_t max_bytes) {
  auto usable_id = [&](const html::Element& element) -> std::optional<std::string> {
    std::optional<std::string_view> id = element.id();
    // The index is asked last, so ids that need escapes never cause it to be built.
    if (!id || !is_plain_identifier(*id) || !ids.is_unique(*id)) return std::nullopt;
    return "#" + std::string(*id);
  };
  if (std::optional<std::string> own = usable_id(target)) {
    if (selects_only(document, *own, target)) return own;
  }
  // The steps from the target up, most recent last; the path is written from the anchor down.
  std::vector<std::string> steps;
  size_t length = 0;
  std::optional<std::string> anchor;
  for (html::Element at = target;;) {
    std::optional<html::Element> parent = at.parent();
    steps.push_back(step(at));
    // The 3 is for " > ", so this is the path's length without its anchor. Stopping here bounds
    // the climb on deep pages; the exact length is checked at the end.
    length += steps.back().size() + 3;
    if (length > max_bytes) return std::nullopt;
    if (!parent) return std::nullopt;  // the target is the root: never a control
    if ((anchor = usable_id(*parent))) break;
    // With no usable id on the way, the path starts at body or at the root, for example "body >
    // div:nth-child(2) > button:nth-child(3)".
    if (parent->tag_name() == "body" || !parent->parent()) {
      anchor = std::string(parent->tag_name());
      break;
    }
    at = *parent;
  }
  std::string path = *anchor;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) path += " > " + *it;
  // A tag name as anchor does not guarantee a single match, so the finished path must prove itself
  // too.
  if (path.size() > max_bytes || !selects_only(document, path, target)) return std::nullopt;
  return path;
}

}  // namespace dc::heuristic
