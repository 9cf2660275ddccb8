#pragma once

// Names chosen to fall on one slot of the hash tables as they once were, before the tables had
// a key: the page's index of ids and classes hashed eight bytes at a time with a fixed
// multiplier, and the blocklist's sets with plain FNV-1a. The generators know those hashes,
// as a page that meant harm could; against the keyed tables the names are as good as any.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dc::faults {

inline constexpr char kNameAlphabet[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
inline constexpr size_t kNameAlphabetSize = sizeof kNameAlphabet - 1;

// The index's former hash of an eight-byte name.
inline uint32_t former_index_hash(const char* name) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  uint64_t word;
  std::memcpy(&word, name, 8);
  uint64_t hash = 8 * kMultiplier;
  hash = (hash ^ word) * kMultiplier;
  hash ^= hash >> 29;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// `count` distinct eight-byte names whose former index hash has its low 20 bits below 64: one
// run of slots in every table of up to a million slots. The product's low bits depend only on
// the word's low bits, so the last byte and the high half of the one before it barely move
// the slot, and each prefix that lands near slot 0 gives hundreds of names.
inline std::vector<std::string> names_for_former_index(size_t count) {
  std::vector<std::string> names;
  char name[9] = {};
  const char kSeventh[] = "1AQaq";  // one low half, five high halves
  for (uint64_t prefix = 0; names.size() < count; ++prefix) {
    uint64_t rest = prefix;
    for (int i = 0; i < 6; ++i, rest /= kNameAlphabetSize)
      name[i] = kNameAlphabet[rest % kNameAlphabetSize];
    name[6] = kSeventh[0];
    name[7] = kNameAlphabet[0];
    if ((former_index_hash(name) & 0xFFFFF) >= 64 * 2) continue;
    for (char seventh : std::string_view(kSeventh)) {
      for (size_t last = 0; last < kNameAlphabetSize && names.size() < count; ++last) {
        name[6] = seventh;
        name[7] = kNameAlphabet[last];
        if ((former_index_hash(name) & 0xFFFFF) < 64) names.emplace_back(name, 8);
      }
    }
  }
  return names;
}

inline uint32_t fnv1a(uint32_t hash, const char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= 16777619u;
  }
  return hash;
}

// `count` distinct eight-byte names whose FNV-1a hash has its low 17 bits below 64. The low
// bits of FNV-1a depend only on the low bits of its state, so four-byte prefixes that leave
// the same low 17 bits are interchangeable, and each suffix that ends near slot 0 after one
// of them does after all of them.
inline std::vector<std::string> names_for_former_name_set(size_t count) {
  constexpr uint32_t kLow = (1u << 17) - 1;
  auto four = [](uint64_t n, char* out) {
    for (int i = 0; i < 4; ++i, n /= kNameAlphabetSize)
      out[i] = kNameAlphabet[n % kNameAlphabetSize];
  };
  char name[8];
  four(0, name);
  uint32_t target = fnv1a(2166136261u, name, 4) & kLow;
  std::vector<std::string> prefixes;
  uint64_t all = kNameAlphabetSize * kNameAlphabetSize * kNameAlphabetSize * kNameAlphabetSize;
  for (uint64_t n = 0; n < all && prefixes.size() < 256; ++n) {
    four(n, name);
    if ((fnv1a(2166136261u, name, 4) & kLow) == target) prefixes.emplace_back(name, 4);
  }
  std::vector<std::string> names;
  for (uint64_t n = 0; n < all && names.size() < count; ++n) {
    four(n, name + 4);
    if ((fnv1a(target, name + 4, 4) & kLow) >= 64) continue;
    for (const std::string& prefix : prefixes) {
      if (names.size() < count) names.push_back(prefix + std::string(name + 4, 4));
    }
  }
  return names;
}

// `count` distinct eight-byte names of no pattern, for the flat page beside a flooded one.
inline std::vector<std::string> plain_names(size_t count) {
  std::vector<std::string> names;
  uint64_t state = 1;
  while (names.size() < count) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    std::string name(8, 'a');
    uint64_t bits = state >> 16;
    for (char& c : name) {
      c = kNameAlphabet[bits % kNameAlphabetSize];
      bits /= kNameAlphabetSize;
    }
    names.push_back(name);
  }
  return names;
}

}  // namespace dc::faults
