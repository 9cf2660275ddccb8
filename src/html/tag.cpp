/*
 * Maps known tag names to their numbers and back, using one name table generated from
 * tag_names.inc. A static hash index over that table, built on the first lookup, gives the number
 * for a name, while the reverse direction is a bounds-checked array read. Both rely on the table
 * and the Tag enum being generated from the same list in the same order.
 */
#include "html/tag.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace dc::html {

namespace dom {

namespace {

constexpr std::string_view kTagNames[] = {
#define DC_TAG(id, name) name,
#include "html/tag_names.inc"
#undef DC_TAG
};

}  // namespace

std::string_view known_tag_name(Tag tag) {
  size_t i = static_cast<size_t>(tag);
  return i < std::size(kTagNames) ? kTagNames[i] : std::string_view();
}

namespace {

// Open addressing over the known names; every tag of the page is looked up here.
class KnownTagIndex {
 public:
  KnownTagIndex() {
    slots_.fill(kEmpty);
    for (size_t i = 0; i < std::size(kTagNames); ++i) {
      size_t slot = hash(kTagNames[i]);
      while (slots_[slot] != kEmpty) slot = (slot + 1) & kMask;
      slots_[slot] = static_cast<uint16_t>(i);
    }
  }
  Tag find(std::string_view name) const {
    // hash reads the first and last byte, so an empty name must not reach it.
    if (name.empty()) return Tag::kFirstDynamic;
    for (size_t slot = hash(name);; slot = (slot + 1) & kMask) {
      uint16_t i = slots_[slot];
      if (i == kEmpty) return Tag::kFirstDynamic;
      if (kTagNames[i] == name) return static_cast<Tag>(i);
    }
  }

 private:
  // Must exceed the number of names: find stops only at a match or an empty slot.
  static constexpr size_t kSize = 1024;
  static constexpr size_t kMask = kSize - 1;
  static constexpr uint16_t kEmpty = 0xFFFF;
  static size_t hash(std::string_view name) {
    auto byte = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(name[i])); };
    size_t n = name.size();
    return (n * 97 + byte(0) * 31 + byte(n - 1) * 7 + byte(n / 2) * 3) & kMask;
  }
  std::array<uint16_t, kSize> slots_;
};

}  // namespace

Tag lookup_known_tag(std::string_view lower_name) {
  static const KnownTagIndex index;
  return index.find(lower_name);
}

}  // namespace dom

}  // namespace dc::html
