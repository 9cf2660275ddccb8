#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dc {

// The hash of the tables that hold names a page or a list chose: the page's index of ids and
// classes and the blocklist's sets. Without a key a page can pick hundreds of thousands of
// names that fall on one slot, and each name then walks past all the others (400,000 chosen
// class names took two minutes where random ones take a tenth of a second). The key is drawn
// afresh on every run, so no page can know which names collide, and a table that still sees
// a long walk draws another key for itself (see kLongestProbe).
struct NameHash {
  uint64_t key = 0;

  // Eight bytes at a time, each word folded in with a 64 × 64 → 128-bit product whose halves
  // are added up, the last word overlapping the one before it: the short names of a page cost
  // a multiplication or two, and a difference in any byte changes every bit of the result.
  [[gnu::always_inline]] uint32_t operator()(std::string_view name) const {
    const char* p = name.data();
    size_t size = name.size();
    uint64_t hash = key ^ (size * kOdd0);
    if (size <= 8) {
      hash = mix(hash ^ short_word(p, size), kOdd1);
    } else {
      for (size_t at = 0; at + 8 < size; at += 8) hash = mix(hash ^ load8(p + at), kOdd1);
      hash = mix(hash ^ load8(p + size - 8), kOdd1);
    }
    hash = mix(hash ^ key, kOdd2);
    return static_cast<uint32_t>(hash ^ (hash >> 32));
  }

  static uint64_t load8(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  }
  static uint64_t load4(const char* p) {
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
  }
  // The bytes of a name of at most eight, read in at most two loads that may overlap: no byte
  // loop, and no read outside the name. The length, mixed in apart, tells apart the names
  // this folds alike.
  static uint64_t short_word(const char* p, size_t size) {
    if (size == 8) return load8(p);
    if (size >= 4) return load4(p) | (load4(p + size - 4) << 32);
    if (size == 0) return 0;
    return uint64_t{static_cast<unsigned char>(p[0])} |
           (uint64_t{static_cast<unsigned char>(p[size / 2])} << 8) |
           (uint64_t{static_cast<unsigned char>(p[size - 1])} << 16);
  }

 private:
  static constexpr uint64_t kOdd0 = 0x9E3779B97F4A7C15ULL;
  static constexpr uint64_t kOdd1 = 0xA0761D6478BD642FULL;
  static constexpr uint64_t kOdd2 = 0xE7037ED1A0B428DBULL;
  static uint64_t mix(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ using Wide = unsigned __int128;
    Wide product = static_cast<Wide>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
#else
    // The same product from 32-bit halves, where the compiler has no 128-bit type.
    uint64_t a_low = a & 0xFFFFFFFFU, a_high = a >> 32, b_low = b & 0xFFFFFFFFU, b_high = b >> 32;
    uint64_t low = a_low * b_low, middle1 = a_high * b_low, middle2 = a_low * b_high;
    uint64_t high = a_high * b_high;
    uint64_t carry = ((low >> 32) + (middle1 & 0xFFFFFFFFU) + (middle2 & 0xFFFFFFFFU)) >> 32;
    high += (middle1 >> 32) + (middle2 >> 32) + carry;
    return (a * b) ^ high;
#endif
  }
};

// A key no page can guess: the first call draws it from the system's random source (or, where
// there is none, from what the process's start gave it), each later call derives another.
uint64_t draw_name_hash_key();

// A table whose insertion walks past more slots than this draws a new key and places its names
// again; with a key the page cannot know, a walk this long happens by chance about never.
inline constexpr size_t kLongestProbe = 64;
// How often one table draws a new key; past that it keeps the one it has (a sign of a broken
// hash, not of a page), since placing the names again costs a pass over them.
inline constexpr int kMostKeys = 4;

}  // namespace dc
