#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dc::heuristic {

// Text as the heuristic compares it: lower case (ASCII, Latin-1, Latin Extended-A, Greek,
// Cyrillic, full-width Latin), diacritics folded to the base letter (ß as "ss", æ as "ae", œ as
// "oe", Greek without tonos and dialytika, combining marks dropped), apostrophes as "'",
// every run of white space (Unicode spaces included) one blank, invisible characters such as
// soft hyphens and zero-width spaces dropped, and white space and punctuation at both ends
// cut off. Folding diacritics everywhere is safe here because the phrase tables go through the
// same folding: it only lets a banner that writes "Alle ablehnen" or "Tylko niezbedne" without
// its accents still match. Invalid UTF-8 counts as U+FFFD.
std::string normalise(std::string_view utf8);

// Text as a message shows it: white space collapsed to single blanks and trimmed, and cut to
// `max_chars` code points with "…" when longer. A bidirectional control (U+061C, U+200E,
// U+200F, U+202A-U+202E, U+2066-U+2069) is written as its escape, such as \u202E, one
// character of the count: the page's text must not reorder what the message says around it.
// Nothing else changes.
std::string display_text(std::string_view utf8, size_t max_chars = 60);

// Whether `term`, normalised, occurs in `normalised_text` at the start of a word: right after
// the start of the text or a character that is not a letter or digit. Terms in a script
// without blanks between words (Chinese, Japanese, Korean) match anywhere.
bool contains_term(std::string_view normalised_text, std::string_view term);

// Many terms looked for at once, each by contains_term's rule, in one pass over a text rather
// than one search a term: for texts as long as a page's, where the tables' hundred-odd terms
// would each walk the whole text. Holds views of the terms, which must outlive it.
class TermSet {
 public:
  explicit TermSet(std::span<const std::string_view> normalised_terms);
  // Whether any of the terms occurs in `normalised_text` as contains_term would find it.
  bool found_in(std::string_view normalised_text) const;
  // found_in(normalise(text)) read off the text as it is, without the copy that normalising
  // makes (which costs more than the search on most pages' text), where that can be told:
  // nullopt where the text holds, before a term is found, a character outside ASCII that
  // normalising would fold or drop, or one of a script that writes no blanks.
  std::optional<bool> found_in_raw(std::string_view text) const;

 private:
  // The terms that must start a word, by their first byte; those that match anywhere.
  std::array<std::vector<std::string_view>, 256> by_first_byte_;
  std::vector<std::string_view> anywhere_;
  // For a text of ASCII: the terms of one byte, the others by the pair of bytes they start
  // with, and a bit for each pair that has some, which turns most words of a text away in
  // one look.
  std::vector<std::string_view> single_bytes_;
  // A bucket's terms are sorted, each with the length of the prefix it shares with the one
  // before it: a term that shares more with a term that failed than the text matched of
  // that one fails at the same place, and one that shares less fails where they differ.
  struct Sorted {
    std::string_view term;
    size_t shared;
  };
  std::vector<std::vector<Sorted>> by_pair_;
  std::vector<size_t> pairs_;  // of by_pair_'s buckets, in order
  const std::vector<Sorted>& bucket(size_t pair) const {
    return by_pair_[static_cast<size_t>(std::lower_bound(pairs_.begin(), pairs_.end(), pair) -
                                        pairs_.begin())];
  }
  std::array<uint64_t, 1024> starts_{};
  static size_t pair(unsigned char first, unsigned char second) {
    return (size_t{first} << 8) | second;
  }
  // By first byte: whether some term has other than a letter or digit as its second
  // character, which a space or a sign outside ASCII could stand for.
  std::array<bool, 256> gap_after_first_{};
};

// Decodes the code point at `text[at]` and advances `at`; invalid UTF-8 gives U+FFFD and
// advances one byte.
uint32_t next_code_point(std::string_view text, size_t& at);

// A range of code points, both ends included.
struct CodeRange {
  uint32_t first;
  uint32_t last;
};

// The classes by which normalise() reads characters, each a sorted list of ranges: the page
// runner folds labels with the same data.
struct CharacterClasses {
  std::span<const CodeRange> spaces;            // one blank between words, none at the ends
  std::span<const CodeRange> invisible;         // dropped
  std::span<const CodeRange> edge_punctuation;  // cut off at the ends
  std::span<const CodeRange> cjk;  // scripts without blanks: their terms match anywhere
};
CharacterClasses character_classes();

// What normalise() writes for a character that is neither a space nor invisible.
std::string fold_character(uint32_t c);

}  // namespace dc::heuristic
