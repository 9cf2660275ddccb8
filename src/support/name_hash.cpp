/*
 * Supplies hash keys: one value drawn per process, plus a running count, is scrambled into a
 * separate key for each call.
 */
#include "support/name_hash.h"

#include <sys/auxv.h>
#include <sys/random.h>

#include <atomic>
#include <chrono>

namespace dc {
namespace {

uint64_t splitmix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

uint64_t first_key() {
  uint64_t key = 0;
  // GRND_NONBLOCK makes the call fail, not wait, while the random pool is uninitialised.
  if (::getrandom(&key, sizeof key, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof key)) {
    return key;
  }
  // The kernel's sixteen random bytes for this process, and the clock.
  uint64_t start[2] = {};
  if (const void* bytes = reinterpret_cast<const void*>(::getauxval(AT_RANDOM))) {
    std::memcpy(start, bytes, sizeof start);
  }
  auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return splitmix(start[0] ^ splitmix(start[1] ^ now));
}

}  // namespace

uint64_t draw_name_hash_key() {
  static const uint64_t first = first_key();
  static std::atomic<uint64_t> drawn{0};
  // splitmix is a bijection, so different counts give different keys; relaxed order suffices for a
  // bare counter.
  return splitmix(first + drawn.fetch_add(1, std::memory_order_relaxed));
}

}  // namespace dc
