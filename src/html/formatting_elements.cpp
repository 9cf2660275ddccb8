// The list of active formatting elements
// (https://html.spec.whatwg.org/multipage/parsing.html#the-list-of-active-formatting-elements).

#include "html/formatting_elements.h"

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace dc::html {

using dom::Node;
using dom::Tag;

namespace {

bool same_attributes(const Node* a, const Node* b) {
  dom::AttributeList xs = a->attributes();
  dom::AttributeList ys = b->attributes();
  if (xs.size() != ys.size()) return false;
  // A tag's names are distinct, so the sets are equal when every name has the same value
  // in both. A map keeps an element with thousands of attributes linear.
  constexpr size_t kLinearLimit = 16;
  if (xs.size() > kLinearLimit) {
    std::unordered_map<std::string_view, dom::Attribute> by_name;
    for (const dom::Attribute& y : ys) by_name.emplace(y.name(), y);
    for (const dom::Attribute& x : xs) {
      auto it = by_name.find(x.name());
      if (it == by_name.end() || it->second.ns() != x.ns() || it->second.value() != x.value()) {
        return false;
      }
    }
    return true;
  }
  for (const dom::Attribute& x : xs) {
    bool found = false;
    for (size_t j = 0; j < ys.size() && !found; ++j) {
      dom::Attribute y = ys[j];
      found = x.name() == y.name() && x.ns() == y.ns() && x.value() == y.value();
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

uint64_t FormattingElements::attribute_hash(const Node* node) {
  if (node->attribute_count() == 0) return 0;
  auto [it, fresh] = attribute_hashes_.try_emplace(node->attributes_slot(), 0);
  if (fresh) {
    // Order-independent: a sum over the attributes.
    uint64_t sum = 0;
    std::hash<std::string_view> hash;
    for (const dom::Attribute& a : node->attributes()) {
      sum += hash(a.name()) * 31 + hash(a.value()) + static_cast<uint64_t>(a.ns());
    }
    it->second = sum;
  }
  return it->second;
}

void FormattingElements::push(Node* node) {
  size_t first = entries_.size();
  while (first > 0 && entries_[first - 1] != nullptr) --first;
  size_t matches = 0;
  size_t earliest = 0;
  // Hashed only when an entry may match, which is rare: most formatting elements are closed
  // before the next one opens.
  std::optional<uint64_t> hash;
  for (size_t i = entries_.size(); i > first; --i) {
    const Node* e = entries_[i - 1];
    if (e->tag() != node->tag() || e->ns != node->ns ||
        e->attribute_count() != node->attribute_count())
      continue;
    if (!hash) hash = attribute_hash(node);
    if (attribute_hash(e) == *hash && same_attributes(e, node)) {
      ++matches;
      earliest = i - 1;
    }
  }
  if (matches >= 3) {
    entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(earliest));
  } else if (entries_.size() - first >= kMaxEntries) {
    entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(first));
  }
  entries_.push_back(node);
}

void FormattingElements::clear_to_marker() {
  while (!entries_.empty()) {
    Node* e = entries_.back();
    entries_.pop_back();
    if (e == nullptr) return;
  }
}

}  // namespace dc::html
