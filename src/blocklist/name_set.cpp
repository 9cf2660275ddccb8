/*
 * Finds and adds names by linear probing: a walk starts at the slot the hash picks and wraps at
 * the end until it meets the name or an unused slot. Capacities start at 16 and only double, so
 * size minus one serves as the mask. Rehashing moves the slots, so a pointer from find may dangle
 * after an insert or reserve.
 */
#include "blocklist/name_set.h"

#include <algorithm>

namespace dc {
const std::string_view* NameSet::find(std::string_view name) const {
  // With no slots yet, the mask would wrap around and the first probe read out of bounds.
  if (size_ == 0) return nullptr;
  ++work_.operations;
  uint32_t hash = hash_(name);
  size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.used) return nullptr;
    if (slot.hash == hash && slot.name == name) return &slot.name;
    ++work_.slots_walked;
  }
}

// With 8 names in 16 slots, the next call doubles them to 32, even for a duplicate.
bool NameSet::insert(std::string_view name) {
  // At most half full, so that probes stay short and an empty slot always ends them.
  if ((size_ + 1) * 2 > slots_.size()) grow();
  ++work_.operations;
  uint32_t hash = hash_(name);
  size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask, walked = 0;; i = (i + 1) & mask, ++walked) {
    Slot& slot = slots_[i];
    if (!slot.used) {
      slot = Slot{name, hash, true};
      ++size_;
      work_.slots_walked += walked;
      if (walked > kLongestProbe && keys_ < kMostKeys) rekey();
      return true;
    }
    if (slot.hash == hash && slot.name == name) {
      work_.slots_walked += walked;
      return false;
    }
  }
}

std::vector<std::string> NameSet::sorted() const {
  std::vector<std::string> names;
  names.reserve(size_);
  for_each([&](std::string_view name) { names.emplace_back(name); });
  std::sort(names.begin(), names.end());
  return names;
}

// Compares no names and leaves size_ alone, since rehash passes names already distinct.
void NameSet::place(const Slot& slot) {
  size_t mask = slots_.size() - 1;
  size_t i = slot.hash & mask;
  while (slots_[i].used) {
    i = (i + 1) & mask;
    ++work_.slots_walked;
  }
  slots_[i] = slot;
}

void NameSet::reserve(size_t count) {
  // For 100 names this stops at 256, the first doubling to reach 200.
  size_t capacity = 16;
  while (capacity < count * 2) capacity *= 2;
  if (capacity > slots_.size()) rehash(capacity);
}

void NameSet::rekey() {
  ++keys_;
  hash_.key = draw_name_hash_key();
  // The stored hashes must be renewed before rehash, because place relies on them.
  for (Slot& slot : slots_) {
    if (slot.used) slot.hash = hash_(slot.name);
  }
  rehash(slots_.size());
}

void NameSet::rehash(size_t capacity) {
  if (slots_.empty()) hash_.key = draw_name_hash_key();
  work_.slots_walked += slots_.size();
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  for (const Slot& slot : old) {
    if (slot.used) place(slot);
  }
}

}  // namespace dc
