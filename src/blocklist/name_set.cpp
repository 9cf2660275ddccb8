#include "blocklist/name_set.h"

#include <algorithm>

namespace dc {
namespace {

// FNV-1a: names are short, and a byte loop beats a general-purpose hash on them.
uint32_t hash_of(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

const std::string_view* NameSet::find(std::string_view name) const {
  if (size_ == 0) return nullptr;
  uint32_t hash = hash_of(name);
  size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.used) return nullptr;
    if (slot.hash == hash && slot.name == name) return &slot.name;
  }
}

bool NameSet::insert(std::string_view name) {
  // At most half full, so that probes stay short and an empty slot always ends them.
  if ((size_ + 1) * 2 > slots_.size()) grow();
  uint32_t hash = hash_of(name);
  size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (!slot.used) {
      slot = Slot{name, hash, true};
      ++size_;
      return true;
    }
    if (slot.hash == hash && slot.name == name) return false;
  }
}

std::vector<std::string> NameSet::sorted() const {
  std::vector<std::string> names;
  names.reserve(size_);
  for_each([&](std::string_view name) { names.emplace_back(name); });
  std::sort(names.begin(), names.end());
  return names;
}

void NameSet::place(const Slot& slot) {
  size_t mask = slots_.size() - 1;
  size_t i = slot.hash & mask;
  while (slots_[i].used) i = (i + 1) & mask;
  slots_[i] = slot;
}

void NameSet::reserve(size_t count) {
  size_t capacity = 16;
  while (capacity < count * 2) capacity *= 2;
  if (capacity > slots_.size()) rehash(capacity);
}

void NameSet::rehash(size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  for (const Slot& slot : old) {
    if (slot.used) place(slot);
  }
}

}  // namespace dc
