#include "heuristic/normalise.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <span>

#include "support/utf8.h"

namespace dc::heuristic {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The character classes, each a sorted list of ranges.
constexpr CodeRange kSpaces[] = {
    {'\t', '\r'},     {' ', ' '},       {0xA0, 0xA0},     {0x1680, 0x1680}, {0x2000, 0x200A},
    {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

// Dropped wherever they are: soft hyphens, zero-width characters, combining marks.
constexpr CodeRange kInvisible[] = {
    {0xAD, 0xAD}, {0x300, 0x36F}, {0x200B, 0x200D}, {0x2060, 0x2060}, {0xFEFF, 0xFEFF},
};

// Punctuation and symbols that banners put around a label ("Reject all »", "✕ Decline",
// "「拒否」"); cut off at the ends only. All of printable ASCII but letters and digits.
constexpr CodeRange kEdgePunctuation[] = {
    {'!', '/'},         {':', '@'},       {'[', '`'},
    {'{', 0x7F},        {0xA1, 0xBF},     {0xD7, 0xD7},
    {0xF7, 0xF7},       {0x2010, 0x205E}, {0x2190, 0x2BFF},
    {0x3001, 0x303F},   {0xFF01, 0xFF0F}, {0xFF1A, 0xFF20},
    {0xFF3B, 0xFF40},   {0xFF5B, 0xFF65}, {kReplacement, kReplacement},
    {0x1F000, 0x1FAFF},
};

// Scripts written without blanks between words: Hangul jamo, CJK, Hangul syllables,
// compatibility ideographs, half-width katakana and the supplementary ideographs.
constexpr CodeRange kCjk[] = {
    {0x1100, 0x11FF}, {0x2E80, 0x9FFF}, {0xAC00, 0xD7AF},
    {0xF900, 0xFAFF}, {0xFF66, 0xFF9F}, {0x20000, 0x3FFFF},
};

// The base letters of U+00C0..U+017F, lower case; '*' marks a character that folds to more
// than one letter or is not a letter, handled in fold().
constexpr std::string_view kLatinBase =
    // U+00C0..U+00FF
    "aaaaaa*ceeeeiiiidnooooo*ouuuuy**"
    "aaaaaa*ceeeeiiiidnooooo*ouuuuy*y"
    // U+0100..U+017F
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkklllllll"
    "lllnnnnnnnnnoooooo**rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
// 0x180 - 0xC0 is 192 characters, one per code point; a missing or extra letter would shift the
// base of everything after it.
static_assert(kLatinBase.size() == 0x180 - 0xC0);

// Greek capitals and accented letters to the unaccented small letter, from U+0386 to U+03CE;
// 0 keeps the character.
constexpr std::array<uint16_t, 0x3CF - 0x386> kGreekFold = [] {
  std::array<uint16_t, 0x3CF - 0x386> table{};
  auto set = [&](uint32_t from, uint32_t to) { table[from - 0x386] = static_cast<uint16_t>(to); };
  for (uint32_t c = 0x391; c <= 0x3A9; ++c) {
    // U+03A2 is unassigned: the small letter 0x20 above it is final sigma, which has no capital of
    // its own and is folded to the ordinary sigma below.
    if (c != 0x3A2) set(c, c + 0x20);
  }
  set(0x386, 0x3B1), set(0x388, 0x3B5), set(0x389, 0x3B7), set(0x38A, 0x3B9);
  set(0x38C, 0x3BF), set(0x38E, 0x3C5), set(0x38F, 0x3C9), set(0x390, 0x3B9);
  set(0x3AA, 0x3B9), set(0x3AB, 0x3C5), set(0x3AC, 0x3B1), set(0x3AD, 0x3B5);
  set(0x3AE, 0x3B7), set(0x3AF, 0x3B9), set(0x3B0, 0x3C5), set(0x3C2, 0x3C3);
  set(0x3CA, 0x3B9), set(0x3CB, 0x3C5), set(0x3CC, 0x3BF), set(0x3CD, 0x3C5);
  set(0x3CE, 0x3C9);
  return table;
}();

bool in_ranges(uint32_t c, std::span<const CodeRange> ranges) {
  for (const CodeRange& range : ranges) {
    if (c < range.first) return false;
    if (c <= range.last) return true;
  }
  return false;
}

bool is_space(uint32_t c) { return in_ranges(c, kSpaces); }
bool is_invisible(uint32_t c) { return in_ranges(c, kInvisible); }
bool is_edge_punctuation(uint32_t c) { return in_ranges(c, kEdgePunctuation); }
bool is_cjk(uint32_t c) { return in_ranges(c, kCjk); }

// The controls that reorder text around them: a label that carries one could make a message
// display as another.
bool is_bidi_control(uint32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// Letters and digits for word boundaries: ASCII ones and every non-ASCII character that is
// not a space or punctuation. Chinese, Japanese and Korean characters are not: those scripts
// write "Cookie" right after a character of their own ("使用Cookie").
bool is_word_character(uint32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return !is_space(c) && !is_edge_punctuation(c) && !is_cjk(c);
}

// Appends the folded form of one code point, which may be more than one letter. Characters without
// a rule are kept unchanged, so scripts not handled here still compare exactly.
void fold(uint32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
    return;
  }
  if (c >= 0xC0 && c < 0x180) {
    char base = kLatinBase[c - 0xC0];
    if (base != '*') {
      out += base;
      return;
    }
    switch (c) {
      case 0xC6:
      case 0xE6:
        out += "ae";
        return;
      case 0xDF:
        out += "ss";
        return;
      case 0x132:
      case 0x133:
        out += "ij";
        return;
      case 0x152:
      case 0x153:
        out += "oe";
        return;
      // Thorn has no single base letter, so the capital just becomes the small one.
      case 0xDE:
        append_utf8(0xFE, out);
        return;
      default:  // × ÷ þ
        append_utf8(c, out);
        return;
    }
  }
  // The older cedilla forms, U+015E to U+0163, get the same "s" and "t" from kLatinBase, so both
  // spellings of a Romanian word compare equal.
  if (c >= 0x218 && c <= 0x21B) {  // Romanian comma-below s and t
    out += c < 0x21A ? 's' : 't';
    return;
  }
  if (c >= 0x386 && c < 0x3CF && kGreekFold[c - 0x386] != 0) {
    append_utf8(kGreekFold[c - 0x386], out);
    return;
  }
  // Cyrillic capitals lie in two blocks with different distances to their small letters: U+0401
  // becomes U+0451 here, U+0410 becomes U+0430 below.
  if (c >= 0x400 && c < 0x410) {
    append_utf8(c + 0x50, out);
    return;
  }
  if (c >= 0x410 && c < 0x430) {
    append_utf8(c + 0x20, out);
    return;
  }
  if ((c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) {
    out += static_cast<char>('a' + (c - (c >= 0xFF41 ? 0xFF41 : 0xFF21)));
    return;
  }
  if (c == 0x2018 || c == 0x2019 || c == 0x02BC || c == 0xB4) {
    out += '\'';
    return;
  }
  append_utf8(c, out);
}

}  // namespace

CharacterClasses character_classes() { return {kSpaces, kInvisible, kEdgePunctuation, kCjk}; }

std::string fold_character(uint32_t c) {
  std::string out;
  fold(c, out);
  return out;
}

// The caller must pass `at` below text.size(), since the first byte is read unchecked. Every path
// advances `at`, so decoding loops end on any input.
uint32_t next_code_point(std::string_view text, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char first = byte(at);
  if (first < 0x80) {
    ++at;
    return first;
  }
  size_t length = (first & 0xE0) == 0xC0   ? 2
                  : (first & 0xF0) == 0xE0 ? 3
                  : (first & 0xF8) == 0xF0 ? 4
                                           : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return kReplacement;
  }
  // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // For "é", 0xC3 gives 3, and 0xA9 adds 0x29 to make 0xE9.
  uint32_t code = first & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    // Skipping one byte rather than the whole sequence keeps a following valid character: 0xC3
    // then "A" gives U+FFFD and "A".
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // The smallest code each length may encode; overlong forms such as 0xC0 0xAF, which would decode
  // to "/", are rejected.
  constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kMin[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += length;
  return code;
}

namespace {

// What normalise asks of an ASCII character, worked out once from the same tables: most text
// is ASCII, and a look-up costs less than the range searches.
enum AsciiClass : uint8_t { kAsciiInvisible = 1, kAsciiSpace = 2, kAsciiEdgePunctuation = 4 };
const std::array<uint8_t, 0x80> kAsciiClasses = [] {
  std::array<uint8_t, 0x80> classes{};
  for (uint32_t c = 0; c < 0x80; ++c) {
    classes[c] = static_cast<uint8_t>((is_invisible(c) ? kAsciiInvisible : 0) |
                                      (is_space(c) ? kAsciiSpace : 0) |
                                      (is_edge_punctuation(c) ? kAsciiEdgePunctuation : 0));
  }
  return classes;
}();

}  // namespace

std::string normalise(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Where the folded text ends without the punctuation and blanks seen since the last word
  // character, so that those at the end can be cut off.
  size_t kept = 0;
  bool pending_space = false;
  size_t at = 0;
  while (at < utf8.size()) {
    if (auto byte = static_cast<unsigned char>(utf8[at]); byte < 0x80) {
      // The steps below for an ASCII character, by its class.
      ++at;
      uint8_t classes = kAsciiClasses[byte];
      if ((classes & kAsciiInvisible) != 0) continue;
      if ((classes & kAsciiSpace) != 0) {
        pending_space = true;
        continue;
      }
      bool edge = (classes & kAsciiEdgePunctuation) != 0;
      if (out.empty() && edge) continue;
      if (pending_space && !out.empty()) out += ' ';
      pending_space = false;
      out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
      if (!edge) kept = out.size();
      continue;
    }
    uint32_t c = next_code_point(utf8, at);
    if (is_invisible(c)) continue;
    if (is_space(c)) {
      pending_space = true;
      continue;
    }
    if (out.empty() && is_edge_punctuation(c)) continue;
    if (pending_space && !out.empty()) out += ' ';
    pending_space = false;
    fold(c, out);
    if (!is_edge_punctuation(c)) kept = out.size();
  }
  out.resize(kept);
  return out;
}

std::string display_text(std::string_view utf8, size_t max_chars) {
  std::string out;
  size_t chars = 0;
  bool pending_space = false;
  size_t at = 0;
  while (at < utf8.size()) {
    size_t start = at;
    uint32_t c = next_code_point(utf8, at);
    if (is_space(c)) {
      pending_space = true;
      continue;
    }
    bool blank = pending_space && !out.empty();
    if (chars + (blank ? 2 : 1) > max_chars) {
      out += "…";
      break;
    }
    if (blank) out += ' ', ++chars;
    pending_space = false;
    if (c == kReplacement) {
      append_utf8(kReplacement, out);
    } else if (is_bidi_control(c)) {
      constexpr char kDigits[] = "0123456789ABCDEF";
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
    } else {
      out.append(utf8.substr(start, at - start));
    }
    ++chars;
  }
  return out;
}

bool contains_term(std::string_view normalised_text, std::string_view term) {
  if (term.empty()) return false;
  size_t first_at = 0;
  // The first character of the term decides for the whole of it: "同意" may start anywhere, "cookie"
  // must start a word.
  bool anywhere = is_cjk(next_code_point(term, first_at));
  for (size_t at = normalised_text.find(term); at != std::string_view::npos;
       at = normalised_text.find(term, at + 1)) {
    if (anywhere || at == 0) return true;
    // Steps back over continuation bytes to the lead byte of the preceding character. In
    // "使用cookie" that is "用", which is no word character, so the term counts; in "mycookie" the
    // "y" rules it out and the search goes on.
    size_t before = at - 1;
    while (before > 0 && (static_cast<unsigned char>(normalised_text[before]) & 0xC0) == 0x80) {
      --before;
    }
    size_t scan = before;
    if (!is_word_character(next_code_point(normalised_text, scan))) return true;
  }
  return false;
}

TermSet::TermSet(std::span<const std::string_view> normalised_terms) {
  std::map<size_t, std::vector<Sorted>> buckets;
  for (std::string_view term : normalised_terms) {
    if (term.empty()) continue;
    size_t first_at = 0;
    if (is_cjk(next_code_point(term, first_at))) {
      anywhere_.push_back(term);
      continue;
    }
    auto first = static_cast<unsigned char>(term[0]);
    by_first_byte_[first].push_back(term);
    if (term.size() == 1) {
      single_bytes_.push_back(term);
      continue;
    }
    size_t at = pair(first, static_cast<unsigned char>(term[1]));
    starts_[at / 64] |= uint64_t{1} << (at % 64);
    buckets[at].push_back({term, 0});
    auto second = static_cast<unsigned char>(term[1]);
    if (second >= 0x80 || std::isalnum(second) == 0) gap_after_first_[first] = true;
  }
  for (auto& [at, bucket] : buckets) {
    pairs_.push_back(at);
    by_pair_.push_back(std::move(bucket));
  }
  for (std::vector<Sorted>& bucket : by_pair_) {
    std::sort(bucket.begin(), bucket.end(),
              [](const Sorted& a, const Sorted& b) { return a.term < b.term; });
    for (size_t i = 1; i < bucket.size(); ++i) {
      std::string_view a = bucket[i - 1].term;
      std::string_view b = bucket[i].term;
      size_t shared = 0;
      while (shared < a.size() && shared < b.size() && a[shared] == b[shared]) ++shared;
      bucket[i].shared = shared;
    }
  }
}

bool TermSet::found_in(std::string_view normalised_text) const {
  for (std::string_view term : anywhere_) {
    if (normalised_text.find(term) != std::string_view::npos) return true;
  }
  // Each code point once: a term can begin where the one before is not a word character.
  bool after_word = false;
  size_t at = 0;
  while (at < normalised_text.size()) {
    auto first = static_cast<unsigned char>(normalised_text[at]);
    if (!after_word) {
      std::string_view rest = normalised_text.substr(at);
      for (std::string_view term : by_first_byte_[first]) {
        // The second byte first: most words share a first letter with some term.
        if (term.size() <= rest.size() && (term.size() == 1 || term[1] == rest[1]) &&
            rest.starts_with(term)) {
          return true;
        }
      }
    }
    if (first < 0x80) {
      ++at;
      after_word = is_word_character(first);
    } else {
      after_word = is_word_character(next_code_point(normalised_text, at));
    }
  }
  return false;
}

namespace {

// ASCII letters and digits, and ASCII lowered, by byte.
constexpr std::array<bool, 256> kAsciiWord = [] {
  std::array<bool, 256> word{};
  for (unsigned c = 0; c < 256; ++c) {
    word[c] = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  return word;
}();
constexpr std::array<unsigned char, 256> kAsciiLower = [] {
  std::array<unsigned char, 256> lower{};
  for (unsigned c = 0; c < 256; ++c) {
    lower[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
  }
  return lower;
}();
// The same with ASCII white space as the blank that normalising makes of it (the second
// letter of a term may be one).
constexpr std::array<unsigned char, 256> kAsciiFolded = [] {
  std::array<unsigned char, 256> folded = kAsciiLower;
  for (unsigned char c : {'\t', '\n', '\v', '\f', '\r'}) folded[c] = ' ';
  return folded;
}();

}  // namespace

std::optional<bool> TermSet::found_in_raw(std::string_view text) const {
  // Normalising ASCII lowers its letters, makes each run of white space one blank and cuts
  // white space and punctuation off the ends. Neither end matters here (a term starts and
  // ends with a letter or digit, which white space and punctuation are not), so a term is
  // read against the text letter by letter, a blank of it against a run of white space, at
  // the start of each word. Outside ASCII, a space or a sign that normalising keeps (such as
  // a no-break space from &nbsp;, or a dash) only ends a word, as it does once normalised;
  // anything else (a letter it may fold, a character it drops, a term's script) is left to
  // found_in, as is a term that would have to match across any of them.
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* at = begin;
  const unsigned char* end = at + text.size();
  auto is_ascii_space = [](unsigned char c) {
    return c < 0x80 && (kAsciiClasses[c] & kAsciiSpace) != 0;
  };
  constexpr size_t kUndecided = SIZE_MAX;
  // How much of `term` the text at `from` matches: all of it, or up to where they differ;
  // kUndecided where a character outside ASCII comes first.
  auto matched_at = [end, &is_ascii_space](const unsigned char* from, std::string_view term) {
    size_t matched = 0;
    for (char c : term) {
      if (from == end) return matched;
      if (*from >= 0x80) return kUndecided;
      if (c == ' ') {
        if (!is_ascii_space(*from)) return matched;
        while (from != end && is_ascii_space(*from)) ++from;
      } else if (kAsciiLower[*from++] != static_cast<unsigned char>(c)) {
        return matched;
      }
      ++matched;
    }
    return matched;
  };
  while (at != end) {
    // A byte outside ASCII is not a letter or digit of it, so this loop sees it.
    while (at != end && !kAsciiWord[*at]) {
      if (*at < 0x80) {
        ++at;
        continue;
      }
      size_t next = static_cast<size_t>(at - begin);
      uint32_t c = next_code_point(text, next);
      if ((!is_space(c) && !is_edge_punctuation(c)) || is_invisible(c) || is_cjk(c)) {
        return std::nullopt;
      }
      at = begin + next;
    }
    if (at == end) break;
    for (std::string_view term : single_bytes_) {
      if (kAsciiLower[*at] == static_cast<unsigned char>(term[0])) return true;
    }
    // A byte outside ASCII next turns no term away that it should not: a letter that
    // normalising may fold ends the word, and the scan then leaves the text to found_in; a
    // space or a sign stands for itself, unless some term has no letter there.
    unsigned char second = at + 1 != end ? kAsciiFolded[at[1]] : 0;
    if (second >= 0x80 && gap_after_first_[kAsciiLower[*at]]) return std::nullopt;
    size_t start = pair(kAsciiLower[*at], second);
    if (((starts_[start / 64] >> (start % 64)) & 1) != 0) {
      // How much the text matched of the last term tried, and of each skipped since.
      size_t matched = kUndecided;
      for (const Sorted& sorted : bucket(start)) {
        if (matched != kUndecided && sorted.shared != matched) {
          matched = std::min(matched, sorted.shared);
          continue;
        }
        matched = matched_at(at, sorted.term);
        if (matched == kUndecided) return std::nullopt;
        if (matched == sorted.term.size()) return true;
      }
    }
    ++at;
    while (at != end && kAsciiWord[*at]) ++at;
  }
  return false;
}

}  // namespace dc::heuristic
