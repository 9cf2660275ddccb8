#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "html/tag.h"

namespace dc::html {

// A set of known tags, a bit per tag, so that a step of the HTML Standard that names a list of
// elements asks one question of one table.
class TagSet {
 public:
  constexpr TagSet(std::initializer_list<dom::Tag> tags) {
    for (dom::Tag tag : tags) {
      auto i = static_cast<size_t>(tag);
      bits_[i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  // Dynamic tags (names the parser does not know) are in no set.
  constexpr bool contains(dom::Tag tag) const {
    auto i = static_cast<size_t>(tag);
    return i < kKnown && ((bits_[i / 64] >> (i % 64)) & 1) != 0;
  }

 private:
  static constexpr size_t kKnown = static_cast<size_t>(dom::Tag::kFirstDynamic);
  std::array<uint64_t, (kKnown + 63) / 64> bits_{};
};

// The sets of element names that the tree builder's steps name, declared once, as data, in
// tag_sets.inc.
namespace tag_sets {
using enum dom::Tag;
#define DC_TAG_SET(name, ...) inline constexpr TagSet name{__VA_ARGS__};
#include "html/tag_sets.inc"
#undef DC_TAG_SET
}  // namespace tag_sets

}  // namespace dc::html
