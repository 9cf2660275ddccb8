#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "html/arena.h"
#include "html/ascii.h"
#include "html/document.h"
#include "support/name_hash.h"

namespace dc::html {

namespace names {

using NameHash = ::dc::NameHash;

inline uint64_t load8(const char* p) { return NameHash::load8(p); }
inline uint64_t short_word(const char* p, size_t size) { return NameHash::short_word(p, size); }

// Equality of two names, inline for the short names of the page, which a call to memcmp
// would cost more than comparing.
[[gnu::always_inline]] inline bool same_name(std::string_view a, std::string_view b) {
  size_t size = a.size();
  if (size != b.size()) return false;
  if (size > 16) return a == b;
  const char* p = a.data();
  const char* q = b.data();
  if (size > 8) return load8(p) == load8(q) && load8(p + size - 8) == load8(q + size - 8);
  if (size == 8) return load8(p) == load8(q);
  return short_word(p, size) == short_word(q, size);
}

inline uint32_t quick_key(std::string_view name) { return NameFilter::key(name); }

// Calls `visit(name)` for each class of a class list, split as any_html_word splits it, but
// eight bytes at a time through the classes: no byte below "!" (which white space is) in a word
// means no end of the class in it.
template <typename Visit>
inline void for_each_class(std::string_view list, Visit visit) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  const char* p = list.data();
  size_t size = list.size();
  size_t i = 0;
  while (i < size) {
    while (i < size && is_html_space(p[i])) ++i;
    size_t start = i;
    while (i + 8 <= size) {
      uint64_t word = load8(p + i);
      // The lowest bit set marks the first byte below "!" exactly (bits above it may not).
      uint64_t low = (word - kOnes * '!') & ~word & (kOnes * 0x80);
      if (low != 0) {
        int bit = std::endian::native == std::endian::little ? std::countr_zero(low)
                                                             : std::countl_zero(low);
        i += static_cast<size_t>(bit) / 8;
        break;
      }
      i += 8;
    }
    while (i < size && !is_html_space(p[i])) ++i;
    if (i > start) visit(list.substr(start, i - start));
  }
}

}  // namespace names

// Names (views into the page or the arena, as attribute values are), each with the first
// element that carries it: open addressing in one array. Only the first, since a walk from
// there finds the rest, and most names asked about are not on the page at all. A slot names
// its name by a 32-bit offset into the page or the arena, not by a pointer, which makes it 16
// bytes rather than 24: a page of 60,000 ids (a source listing's line anchors) took 4.5 MB at
// the table's last growth, its old and its new array at once.
class NameIndex {
 public:
  explicit NameIndex(const dom::Arena& arena) : arena_(arena) {}

  // Inlined: filling the index calls it for every class of every new class list.
  [[gnu::always_inline]] void add(std::string_view name, uint32_t element) {
    if ((names_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 64 : slots_.size() * 2);
    ++work_.operations;
    uint32_t hash = hash_(name);
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask, walked = 0;; i = (i + 1) & mask, ++walked) {
      Slot& slot = slots_[i];
      if (slot.first == kNone) {
        if (!place(name, slot)) return;
        slot.hash = hash;
        slot.first = element;
        ++names_;
        filter_.add(name);
        work_.slots_walked += walked;
        if (walked > kLongestProbe && keys_ < kMostKeys) rekey();
        return;
      }
      if (slot.hash == hash && names::same_name(name_of(slot), name)) {
        work_.slots_walked += walked;
        return;
      }
    }
  }

  uint32_t first(std::string_view name) const {
    if (names_ == 0) return kNone;
    if (!filter_.may_hold(name)) return kNone;
    ++work_.operations;
    uint32_t hash = hash_(name);
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.first == kNone) return kNone;
      if (slot.hash == hash && names::same_name(name_of(slot), name)) return slot.first;
      ++work_.slots_walked;
    }
  }

  // The first element of all whose name starts with `prefix`: a look at every name, which are
  // far fewer than the elements.
  uint32_t first_with_prefix(std::string_view prefix) const {
    uint32_t first = kNone;
    for (const Slot& slot : slots_) {
      if (slot.first < first && name_of(slot).starts_with(prefix)) first = slot.first;
    }
    return first;
  }

  // The same for the names that contain `part`.
  uint32_t first_containing(std::string_view part) const {
    uint32_t first = kNone;
    for (const Slot& slot : slots_) {
      if (slot.first < first && name_of(slot).find(part) != std::string_view::npos) {
        first = slot.first;
      }
    }
    return first;
  }

  uint32_t first_where(bool (*test)(std::string_view)) const {
    uint32_t first = kNone;
    for (const Slot& slot : slots_) {
      if (slot.first < first && test(name_of(slot))) first = slot.first;
    }
    return first;
  }

  bool empty() const { return names_ == 0; }
  const NameFilter& filter() const { return filter_; }
  const IndexWork& work() const { return work_; }

 private:
  struct Slot {
    uint32_t offset = 0;
    uint32_t size = 0;  // with kInArena where the offset is into the arena, else the page
    uint32_t hash = 0;
    uint32_t first = kNone;  // kNone marks a free slot
  };
  static constexpr uint32_t kInArena = uint32_t{1} << 31;

  // Where `name` lies, into `slot`; false for a name that no 32-bit offset reaches (past the
  // first 4 GiB of a page larger than that), which is then not indexed.
  bool place(std::string_view name, Slot& slot) const {
    auto at = reinterpret_cast<uintptr_t>(name.data());
    std::string_view page = arena_.page();
    auto page_start = reinterpret_cast<uintptr_t>(page.data());
    auto arena_start = reinterpret_cast<uintptr_t>(arena_.base());
    uintptr_t offset;
    uint32_t in_arena = 0;
    if (name.empty()) {
      offset = 0;
    } else if (at >= page_start && at - page_start <= page.size()) {
      offset = at - page_start;
    } else {
      DC_ASSERT(at >= arena_start && at - arena_start < dom::Arena::kMaxCapacity);
      offset = at - arena_start;
      in_arena = kInArena;
    }
    if (offset > UINT32_MAX || name.size() >= kInArena) return false;
    slot.offset = static_cast<uint32_t>(offset);
    slot.size = static_cast<uint32_t>(name.size()) | in_arena;
    return true;
  }
  std::string_view name_of(const Slot& slot) const {
    const char* base = (slot.size & kInArena) != 0 ? arena_.base() : arena_.page().data();
    return {base + slot.offset, slot.size & ~kInArena};
  }

  // A walk too long for chance: the names are placed again under a key of the table's own.
  void rekey() {
    ++keys_;
    hash_.key = draw_name_hash_key();
    for (Slot& slot : slots_) {
      if (slot.first != kNone) slot.hash = hash_(name_of(slot));
    }
    rehash(slots_.size());
  }

  void rehash(size_t capacity) {
    work_.slots_walked += slots_.size();
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    size_t mask = capacity - 1;
    for (const Slot& slot : old) {
      if (slot.first == kNone) continue;
      size_t i = slot.hash & mask;
      while (slots_[i].first != kNone) {
        i = (i + 1) & mask;
        ++work_.slots_walked;
      }
      slots_[i] = slot;
    }
  }

  const dom::Arena& arena_;
  std::vector<Slot> slots_;
  size_t names_ = 0;
  NameFilter filter_;
  NameHash hash_{draw_name_hash_key()};
  int keys_ = 1;
  mutable IndexWork work_;
};

// Fills the index of ids and the index of classes from the elements in document order, as the
// finishing pass of the parse numbers them (DocumentBuilder), so that the index costs no pass
// of its own over nodes the parse wrote long before.
//
// Pages repeat a few hundred class lists on thousands of elements, made of a few hundred
// classes. A list or a class seen on an earlier element adds nothing: the index already has an
// element for each of its classes, and an earlier one. So each is first looked for in a small
// table by its quick_key, which costs less than hashing and probing the index; the tables
// forget on a collision, which keeps them small on a page of distinct names, and start with
// empty names, which no list of classes and no class can add to.
class IndexFiller {
 public:
  IndexFiller(NameIndex& ids, NameIndex& classes)
      : ids_(ids), classes_(classes), seen_lists_(kLists), seen_classes_(kClasses) {}

  void add_id(std::string_view id, uint32_t element) { ids_.add(id, element); }
  [[gnu::always_inline]] void add_classes(std::string_view list, uint32_t element) {
    std::string_view& seen = seen_lists_[names::quick_key(list) & (kLists - 1)];
    if (names::same_name(seen, list)) return;
    seen = list;
    names::for_each_class(list, [&](std::string_view name) {
      std::string_view& known = seen_classes_[names::quick_key(name) & (kClasses - 1)];
      if (names::same_name(known, name)) return;
      known = name;
      classes_.add(name, element);
    });
  }

 private:
  static constexpr size_t kLists = 1024;
  static constexpr size_t kClasses = 4096;
  NameIndex& ids_;
  NameIndex& classes_;
  std::vector<std::string_view> seen_lists_;
  std::vector<std::string_view> seen_classes_;
};

}  // namespace dc::html
