#include "support/utf8.h"

#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace dc {

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

uint64_t load_word(const unsigned char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed sequence at `p` that starts with a byte of 0x80 or above, or
// 0 where it is not one. The ranges are those of the Unicode Standard's table "Well-Formed
// UTF-8 Byte Sequences", which leaves out overlong forms, surrogates and anything above
// U+10FFFF without decoding the code point.
size_t sequence_length(const unsigned char* p, const unsigned char* end) {
  unsigned char c = p[0];
  size_t left = static_cast<size_t>(end - p);
  if (c >= 0xC2 && c <= 0xDF) return left >= 2 && is_continuation(p[1]) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3 || !is_continuation(p[1]) || !is_continuation(p[2])) return 0;
    if (c == 0xE0 && p[1] < 0xA0) return 0;  // overlong
    if (c == 0xED && p[1] > 0x9F) return 0;  // a surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !is_continuation(p[1]) || !is_continuation(p[2]) || !is_continuation(p[3]))
      return 0;
    if (c == 0xF0 && p[1] < 0x90) return 0;  // overlong
    if (c == 0xF4 && p[1] > 0x8F) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;  // a continuation byte, an overlong lead (C0, C1) or F5..FF
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    // ASCII, most of a page dump: 64 bytes at a time where SSE2 is there, four words at a
    // time, then one, then to the first byte that is not ASCII within the word.
#ifdef __SSE2__
    auto block = [&](size_t at) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    };
    while (end - p >= 64 &&
           _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(block(0), block(16)),
                                          _mm_or_si128(block(32), block(48)))) == 0) {
      p += 64;
    }
#endif
    while (end - p >= 32 &&
           ((load_word(p) | load_word(p + 8) | load_word(p + 16) | load_word(p + 24)) &
            kHighBits) == 0) {
      p += 32;
    }
    while (end - p >= 8) {
      uint64_t high = load_word(p) & kHighBits;
      if (high != 0) {
        // Little-endian loads put the first byte lowest (the targets this runs on).
        p += static_cast<size_t>(__builtin_ctzll(high)) / 8;
        break;
      }
      p += 8;
    }
    while (p < end && *p < 0x80) ++p;
    // Then every sequence in a row, so that text in other scripts stays in this loop.
    while (p < end && *p >= 0x80) {
      size_t length = sequence_length(p, end);
      if (length == 0) return false;
      p += length;
    }
  }
  return true;
}

size_t encode_utf8(uint32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

void append_utf8(uint32_t cp, std::string& out) {
  char bytes[4];
  out.append(bytes, encode_utf8(cp, bytes));
}

}  // namespace dc
