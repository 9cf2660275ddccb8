#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/name_hash.h"

namespace dc {

// A set of names that live elsewhere (views into a text that outlives the set), with open
// addressing in one array: a blocklist of tens of thousands of entries is collected without an
// allocation per entry. The hash has a key of the set's own (support/name_hash.h), so a list
// of chosen names cannot make one insertion walk past the others; iteration order is therefore
// unspecified and differs from run to run.
class NameSet {
 public:
  // Makes room for `count` names, so that filling the set does not grow it step by step.
  void reserve(size_t count);

  // Returns false when `name` was already in the set.
  bool insert(std::string_view name);
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  // The stored view equal to `name`, or nullptr.
  const std::string_view* find(std::string_view name) const;

  size_t size() const { return size_; }

  // Names placed and looked up, and slots walked past on the way (placing them again on
  // growth included): for tests and the fuzzer, which hold the second to a multiple of the
  // first.
  struct Work {
    size_t operations = 0;
    size_t slots_walked = 0;
  };
  const Work& work() const { return work_; }
  bool empty() const { return size_ == 0; }

  // The names in byte order, for comparisons and reports.
  std::vector<std::string> sorted() const;

  // Calls `visit` with each name once.
  template <typename Visit>
  void for_each(Visit visit) const {
    for (const Slot& slot : slots_) {
      if (slot.used) visit(slot.name);
    }
  }

 private:
  // The hash is kept so that growing never hashes a name again.
  struct Slot {
    std::string_view name;
    uint32_t hash = 0;
    bool used = false;  // a slot can hold the empty name, so emptiness is kept apart
  };

  void grow() { rehash(slots_.empty() ? 16 : slots_.size() * 2); }
  void rehash(size_t capacity);
  void place(const Slot& slot);
  // Draws a new key and places every name again: after a walk too long for chance.
  void rekey();

  std::vector<Slot> slots_;
  size_t size_ = 0;
  NameHash hash_;  // keyed when the first slots are made
  int keys_ = 1;
  mutable Work work_;
};

}  // namespace dc
