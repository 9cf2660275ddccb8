#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace dc::html {

// kSets sets of stack slots that answer "the highest member of these sets below slot i" in a
// few word reads: a bit per slot and set, and above those bits levels of summary bits, one for
// each word of the level below, up to a level of one word. A summary bit is set whenever its
// word holds members, and cleared only when a query finds the word empty: taking a slot out
// then clears its bits and nothing else, and each stale bit costs one look, paid for by the
// insert that set it. The sets' words for the same 64 slots lie together, since a push or pop
// touches all the sets an element is in at once. A bit a slot is what lets every element on
// the stack of open elements be on each boundary that it belongs to (OpenElements) without
// links of its own there.
template <size_t kSets>
class SlotSets {
 public:
  // Adds `slot` to each set of `sets` (a bit per set).
  void insert(int32_t slot, unsigned sets) {
    auto i = static_cast<size_t>(slot);
    size_t w = i >> kWordBits;
    if (w >= words_.size()) grow(w);
    Group& group = words_[w];
    uint64_t bit = uint64_t{1} << (i & kBitMask);
    for (; sets != 0; sets &= sets - 1) {
      auto c = static_cast<size_t>(__builtin_ctz(sets));
      if (group[c] == 0) mark_summary(c, w);
      group[c] |= bit;
    }
  }
  // Takes `slot` out of every set.
  void erase(int32_t slot) {
    auto i = static_cast<size_t>(slot);
    Group& group = words_[i >> kWordBits];
    uint64_t keep = ~(uint64_t{1} << (i & kBitMask));
    for (uint64_t& word : group) word &= keep;
  }
  bool contains(size_t set, int32_t slot) const {
    auto i = static_cast<size_t>(slot);
    return (i >> kWordBits) < words_.size() &&
           ((words_[i >> kWordBits][set] >> (i & kBitMask)) & 1) != 0;
  }
  // The highest member of any set of `sets` below `slot`, -1 if there is none. Inline for the
  // common answer, a member in the word of `slot - 1`.
  [[gnu::always_inline]] int32_t highest_below(unsigned sets, int32_t slot) const {
    auto last = static_cast<size_t>(slot) - 1;
    size_t w = last >> kWordBits;
    if (slot > 0 && w < words_.size()) {
      uint64_t bits = word_of(sets, words_[w]) & (~uint64_t{0} >> (kBitMask - (last & kBitMask)));
      if (bits != 0) return static_cast<int32_t>(highest(w, bits));
    }
    return highest_below_elsewhere(sets, slot);
  }

 private:
  static constexpr size_t kWordBits = 6;
  static constexpr size_t kBitMask = 63;
  static constexpr size_t kNone = SIZE_MAX;
  using Group = std::array<uint64_t, kSets>;

  static size_t highest(size_t w, uint64_t bits) {
    return (w << kWordBits) + kBitMask - static_cast<size_t>(__builtin_clzll(bits));
  }
  static uint64_t below_mask(size_t last) { return ~uint64_t{0} >> (kBitMask - (last & kBitMask)); }
  static uint64_t word_of(unsigned sets, const Group& group) {
    uint64_t bits = 0;
    for (; sets != 0; sets &= sets - 1) bits |= group[static_cast<size_t>(__builtin_ctz(sets))];
    return bits;
  }
  // Word `w` of level `k` (0: the slots' words, k: summary_[set][k - 1]) for the union of `sets`.
  uint64_t level_word(unsigned sets, size_t k, size_t w) const {
    if (k == 0) return word_of(sets, words_[w]);
    uint64_t bits = 0;
    for (; sets != 0; sets &= sets - 1) {
      bits |= summary_[static_cast<size_t>(__builtin_ctz(sets))][k - 1][w];
    }
    return bits;
  }
  [[gnu::noinline]] int32_t highest_below_elsewhere(unsigned sets, int32_t slot) const {
    if (slot <= 0 || words_.empty()) return -1;
    auto last = static_cast<size_t>(slot) - 1;
    size_t w = last >> kWordBits;
    if (w >= words_.size()) {
      w = words_.size() - 1;
      uint64_t bits = word_of(sets, words_[w]);
      if (bits != 0) return static_cast<int32_t>(highest(w, bits));
    }
    // No member in the word of `slot - 1` below it: the highest word below that holds one.
    w = find_below(sets, 0, w);
    return w == kNone ? -1 : static_cast<int32_t>(highest(w, word_of(sets, words_[w])));
  }
  // The highest word of level `k` below word `w` that is not zero for `sets`, kNone if there
  // is none. A summary bit that names a zero word is cleared on the way.
  size_t find_below(unsigned sets, size_t k, size_t w) const {
    size_t levels = summary_[0].size();
    for (;;) {
      if (w == 0) return kNone;
      if (k == levels) return level_word(sets, k, 0) != 0 ? 0 : kNone;
      size_t last = w - 1;
      size_t sw = last >> kWordBits;
      uint64_t bits = level_word(sets, k + 1, sw) & below_mask(last);
      if (bits == 0) {
        sw = find_below(sets, k + 1, sw);
        if (sw == kNone) return kNone;
        bits = level_word(sets, k + 1, sw);
      }
      size_t j = highest(sw, bits);
      if (level_word(sets, k, j) != 0) return j;
      for (unsigned rest = sets; rest != 0; rest &= rest - 1) {
        summary_[static_cast<size_t>(__builtin_ctz(rest))][k][j >> kWordBits] &=
            ~(uint64_t{1} << (j & kBitMask));
      }
      w = j;
    }
  }
  // Word `w` of the slots' words of `set` is about to hold a member. A summary bit already
  // set means the bits above it are set too.
  [[gnu::noinline]] void mark_summary(size_t set, size_t w) {
    for (std::vector<uint64_t>& summary : summary_[set]) {
      uint64_t& word = summary[w >> kWordBits];
      uint64_t bit = uint64_t{1} << (w & kBitMask);
      if ((word & bit) != 0) return;
      word |= bit;
      w >>= kWordBits;
    }
  }
  // Makes room for the slots of word `w`, with summary levels up to one of a single word.
  void grow(size_t w) {
    size_t below_words = words_.size();
    words_.resize(w + 1, Group{});
    for (size_t set = 0; set < kSets; ++set) {
      std::vector<std::vector<uint64_t>>& levels = summary_[set];
      size_t words = w + 1;
      for (size_t k = 0; words > 1; ++k) {
        words = ((words - 1) >> kWordBits) + 1;
        if (k == levels.size()) {
          // A new top level: a bit for each word of the old top level that holds members.
          std::vector<uint64_t> level(words, 0);
          for (size_t j = 0; j < below_words; ++j) {
            if (level_word(1u << set, k, j) != 0) {
              level[j >> kWordBits] |= uint64_t{1} << (j & kBitMask);
            }
          }
          levels.push_back(std::move(level));
        } else if (levels[k].size() < words) {
          levels[k].resize(words, 0);
        }
        below_words = levels[k].size();
      }
      below_words = words_.size();
    }
  }

  // The slots' words, kSets for each 64 slots; for each set, summary_[set][0] holds a bit per
  // word of its slots' words, summary_[set][k + 1] one per word of summary_[set][k], up to a
  // level of one word. Queries clear stale summary bits.
  std::vector<Group> words_;
  mutable std::array<std::vector<std::vector<uint64_t>>, kSets> summary_;
};

}  // namespace dc::html
