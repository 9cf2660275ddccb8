/*
 * Writes the phrase book, the folding table and the character classes as one JSON text, appended
 * piece by piece to a single string. phrase_data_json sets the order and the fixed keys, and the
 * helpers add their lists and strings at the end of that text. Commas are decided by its last
 * character, so whatever a helper appends must be complete before the next entry starts.
 */
#include "runner/phrase_data.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "heuristic/normalise.h"
#include "heuristic/phrases.h"
#include "support/utf8.h"

namespace dc::runner {
namespace {

using heuristic::CodeRange;

// Between two entries of a list: one entry a line, so that no line of the bundle grows long.
void separate(std::string& out) {
  // A list just opened ends in '[', so its first entry gets no comma. A label that ends in '['
  // cannot be mistaken for this, because its closing quote and the entry's bracket come after it.
  if (out.back() != '[') out += ",\n";
}

void append_hex4(uint32_t unit, std::string& out) {
  constexpr char kDigits[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(unit >> shift) & 0xF];
}

// A JSON string of valid UTF-8 (the tables' and the folding's own text), in ASCII.
void append_string(std::string_view utf8, std::string& out) {
  out += '"';
  size_t at = 0;
  while (at < utf8.size()) {
    // The call moves `at` past the character it returns, which is what brings the loop to its end.
    uint32_t c = heuristic::next_code_point(utf8, at);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c < 0x10000) {
      append_hex4(c, out);
    } else {
      append_hex4(0xD800 + ((c - 0x10000) >> 10), out);
      append_hex4(0xDC00 + ((c - 0x10000) & 0x3FF), out);
    }
  }
  out += '"';
}

void append_ranges(std::span<const CodeRange> ranges, std::string& out) {
  out += '[';
  for (const CodeRange& range : ranges) {
    if (out.back() != '[') out += ',';
    out += '[' + std::to_string(range.first) + ',' + std::to_string(range.last) + ']';
  }
  out += ']';
}

void append_terms(const std::vector<heuristic::NormalisedTerm>& terms, std::string& out) {
  out += '[';
  for (const heuristic::NormalisedTerm& term : terms) {
    separate(out);
    out += '[';
    append_string(term.text, out);
    out += ',';
    append_string(term.written, out);
    out += ',';
    append_string(term.language, out);
    out += ']';
  }
  out += ']';
}

// Every character below U+10000 that folding writes otherwise (no character above it folds),
// surrogates aside: they are no characters of their own.
void append_fold(std::string& out) {
  out += '[';
  for (uint32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string same;
    append_utf8(c, same);
    std::string folded = heuristic::fold_character(c);
    // A character that folds to nothing differs from `same` as well, so it is listed with an empty
    // string.
    if (folded == same) continue;
    separate(out);
    // The code point goes out in decimal, since JSON has no hexadecimal numbers.
    out += '[' + std::to_string(c) + ',';
    append_string(folded, out);
    out += ']';
  }
  out += ']';
}

}  // namespace

std::string phrase_data_json() {
  const heuristic::PhraseBook& book = heuristic::phrase_book();
  std::string out = "{\"strengths\":[";
  for (auto strength : {heuristic::RefusalStrength::kWeak, heuristic::RefusalStrength::kStrong,
                        heuristic::RefusalStrength::kExplicit}) {
    if (out.back() != '[') out += ',';
    append_string(heuristic::name_of(strength), out);
  }
  out += "],\n\"refusals\":[";
  for (const auto& [label, match] : book.refusals) {
    separate(out);
    out += '[';
    append_string(label, out);
    out += ',';
    append_string(match.language, out);
    out += ',';
    append_string(heuristic::name_of(match.strength), out);
    out += ']';
  }
  out += "],\n\"controls\":[";
  for (const auto& [label, kind] : book.controls) {
    separate(out);
    out += '[';
    append_string(label, out);
    out += ',';
    append_string(heuristic::name_of(kind), out);
    out += ']';
  }
  out += "],\n\"terms\":{\"cookie\":";
  append_terms(book.cookie, out);
  out += ",\"consent\":";
  append_terms(book.consent, out);
  out += ",\"privacy\":";
  append_terms(book.privacy, out);
  out += "},\n\"fold\":";
  append_fold(out);
  heuristic::CharacterClasses classes = heuristic::character_classes();
  out += ",\n\"classes\":{\"spaces\":";
  append_ranges(classes.spaces, out);
  out += ",\"invisible\":";
  append_ranges(classes.invisible, out);
  out += ",\"edge\":";
  append_ranges(classes.edge_punctuation, out);
  out += ",\"cjk\":";
  append_ranges(classes.cjk, out);
  out += "}}";
  return out;
}

}  // namespace dc::runner
