#pragma once

// The work of the hash tables that hold names a page or a list chose, as a fixed multiple of
// what was asked of them: with a key the input cannot know, a name walks past a slot or two,
// and growing the table places each name again a few times over. Names chosen to collide
// under a fixed hash made each walk past all the names before it.

#include <cstddef>
#include <string>

namespace dc::fuzz {

inline constexpr size_t kSlotsPerOperation = 8;
inline constexpr size_t kSlotsAnyway = 1024;

// Empty when `slots_walked` is within bounds for `operations`, else what exceeded them.
inline std::string excess_table_work(const char* what, size_t operations, size_t slots_walked) {
  size_t most = kSlotsPerOperation * operations + kSlotsAnyway;
  if (slots_walked <= most) return "";
  return std::string(what) + ": " + std::to_string(slots_walked) + " slots walked for " +
         std::to_string(operations) + " names placed or looked up, limit " + std::to_string(most) +
         "; ";
}

}  // namespace dc::fuzz
