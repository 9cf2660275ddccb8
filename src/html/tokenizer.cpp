/*
 * Cuts HTML input into tokens: next_in_state hands the current position to the routine for the
 * current state. In ordinary data, markup goes through tag_open to tag, comment or doctype, while
 * runs of text, references and NULs come out as separate character tokens. Text that needs no
 * change stays a view into the input; text that does is built in the shared scratch_ buffer and
 * copied to the arena or interned before that buffer is reused. Raw text and scripts end only at
 * an end tag matching the last start tag, so their state has to be set right after that start tag
 * is read.
 */
#include "html/tokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "html/ascii.h"
#include "support/utf8.h"

namespace dc::html {

using dom::Attribute;
using dom::Tag;

namespace {

// The name lacks the '&' but includes the ';' where the reference has one; the same word may be
// listed both with and without it.
struct NamedReference {
  std::string_view name;
  std::string_view value;
};

// Must be sorted by the bytes of the name, so that a name precedes the longer ones it begins (not,
// then notin;). character_reference narrows it by binary search and tests only the first entry of
// a range for a complete match.
constexpr NamedReference kNamedReferences[] = {
#include "html/named_entities.inc"
};

// Where each reference that ends in ';' sits in kNamedReferences, by a hash of its name
// without the ';', built at compile time. A reference written out in full up to its ';' is
// nearly every one on a page, and none can match longer than that, so one probe finds it;
// only the rest narrow the sorted table one character at a time.
class SemicolonIndex {
 public:
  // FNV-1a over the bytes. The unsigned multiplication wraps, which is well defined, so it can
  // also run in constant evaluation.
  static constexpr uint32_t hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
  }
  constexpr SemicolonIndex() {
    for (uint16_t& slot : slots_) slot = kEmpty;
    for (size_t i = 0; i < std::size(kNamedReferences); ++i) {
      std::string_view name = kNamedReferences[i].name;
      // Names without ';' stay out: find compares only the length and the part before the last
      // byte, and so relies on each indexed name ending in ';'.
      if (!name.ends_with(';')) continue;
      size_t slot = hash(name.substr(0, name.size() - 1)) & kMask;
      while (slots_[slot] != kEmpty) slot = (slot + 1) & kMask;
      slots_[slot] = static_cast<uint16_t>(i);
    }
  }
  // The reference named `name` followed by ';', or nullptr.
  constexpr const NamedReference* find(std::string_view name) const {
    for (size_t slot = hash(name) & kMask;; slot = (slot + 1) & kMask) {
      uint16_t i = slots_[slot];
      if (i == kEmpty) return nullptr;
      std::string_view candidate = kNamedReferences[i].name;
      if (candidate.size() == name.size() + 1 && candidate.starts_with(name)) {
        return &kNamedReferences[i];
      }
    }
  }

 private:
  // A power of two, for kMask, and larger than the number of indexed names: find ends an
  // unsuccessful probe only at an empty slot.
  static constexpr size_t kSize = 4096;
  static constexpr size_t kMask = kSize - 1;
  static constexpr uint16_t kEmpty = 0xFFFF;
  std::array<uint16_t, kSize> slots_{};
};
constexpr SemicolonIndex kSemicolonIndex;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// No '\r' here, unlike token_text::is_space: the scanners take a carriage return as an ordinary
// byte of a name or value. kSpaces and the stop sets below list the same four characters and have
// to change together with this.
constexpr bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f'; }
constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || is_upper(c); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_alnum(char c) { return is_alpha(c) || is_digit(c); }
constexpr bool is_hex(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr char lower(char c) { return is_upper(c) ? static_cast<char>(c + 32) : c; }

// Stop tables for the scanning loops: true where the loop must look at the byte.
using ByteSet = std::array<bool, 256>;
// With `with_upper` the scan also stops at capitals, since a name containing one has to be rebuilt
// in lower case.
constexpr ByteSet make_set(std::string_view bytes, bool with_upper = false) {
  ByteSet set{};
  for (char c : bytes) set[static_cast<unsigned char>(c)] = true;
  if (with_upper) {
    for (char c = 'A'; c <= 'Z'; ++c) set[static_cast<unsigned char>(c)] = true;
  }
  return set;
}
constexpr std::string_view kNul{"\0", 1};
// The lengths are spelled out because these literals contain a NUL, at which a string_view made
// from a plain literal would end.
constexpr ByteSet kTagNameStops = make_set(std::string_view("\t\n\f />\0", 7), true);
constexpr ByteSet kAttributeNameStops = make_set(std::string_view("\t\n\f />=\0", 8), true);
constexpr ByteSet kSpaces = make_set("\t\n\f ");
// '/' is no stop here, so <a href=/x/> has the value "/x/" and is not self-closing.
constexpr ByteSet kUnquotedStops = make_set(std::string_view("\t\n\f >&\0", 7));

// Returns the input's size when no stop is found. `pos` may equal the size but must not exceed it.
size_t scan(std::string_view in, size_t pos, const ByteSet& stops) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(in.data());
  size_t n = in.size();
  while (pos + 4 <= n) {
    if (stops[p[pos]]) return pos;
    if (stops[p[pos + 1]]) return pos + 1;
    if (stops[p[pos + 2]]) return pos + 2;
    if (stops[p[pos + 3]]) return pos + 3;
    pos += 4;
  }
  while (pos < n && !stops[p[pos]]) ++pos;
  return pos;
}

// The end of a tag name (attribute name with `kAttribute`) at or after `pos`: the first byte
// of kTagNameStops (kAttributeNameStops). Names are short, so 16 bytes are classified at once
// where SSE2 is there; its test also takes the other control bytes, which the table then
// passes over.
template <bool kAttribute>
size_t scan_name(std::string_view in, size_t pos) {
  const ByteSet& stops = kAttribute ? kAttributeNameStops : kTagNameStops;
#ifdef __SSE2__
  const char* p = in.data();
  size_t n = in.size();
  const __m128i zero = _mm_setzero_si128();
  while (pos + 16 <= n) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + pos));
    // Saturating subtraction leaves zero for bytes up to 0x20, which covers white space and NUL
    // but also '\r' and other control bytes that are no stops.
    __m128i control = _mm_cmpeq_epi8(_mm_subs_epu8(x, _mm_set1_epi8(' ')), zero);
    // A range test with one comparison: after subtracting 'A', only 'A' to 'Z' lie in 0..25 and
    // saturate to zero. 'Z' gives 25 - 25 = 0, '[' gives 26 - 25 = 1, and '@' wraps to 255 and
    // stays large.
    __m128i upper = _mm_cmpeq_epi8(
        _mm_subs_epu8(_mm_sub_epi8(x, _mm_set1_epi8('A')), _mm_set1_epi8('Z' - 'A')), zero);
    __m128i hit = _mm_or_si128(
        _mm_or_si128(control, upper),
        _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('/')), _mm_cmpeq_epi8(x, _mm_set1_epi8('>'))));
    if (kAttribute) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, _mm_set1_epi8('=')));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    // Candidates are taken lowest first, so the first one the table confirms is the nearest stop;
    // a block of false hits only moves the scan on.
    for (; mask != 0; mask &= mask - 1) {
      size_t at = pos + static_cast<size_t>(__builtin_ctz(mask));
      if (stops[static_cast<unsigned char>(p[at])]) return at;
    }
    pos += 16;
  }
#endif
  return scan(in, pos, stops);
}

// The first of bytes a, b, c at or after `pos` (the size where there is none), 32 bytes at a
// time while they last: text, attribute values, comments and scripts are long runs with few
// stops. Inlined, so that the byte vectors are set up once per caller's loop. (Blocks of 64
// save more on prose but cost more than that on pages dense in tags.)
[[gnu::always_inline]] inline size_t find3(std::string_view in, size_t pos, char a, char b,
                                           char c) {
  const char* p = in.data();
  size_t n = in.size();
#ifdef __SSE2__
  // A caller with fewer than three stops repeats one of them, as the script and comment loops do
  // with '\0'.
  const __m128i va = _mm_set1_epi8(a);
  const __m128i vb = _mm_set1_epi8(b);
  const __m128i vc = _mm_set1_epi8(c);
  auto hits = [&](size_t at) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)),
                               _mm_cmpeq_epi8(x, vc));
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
  };
  // Most runs between tags are short: one block first, then two at a time.
  if (pos + 16 <= n) {
    if (unsigned m = hits(pos); m != 0) return pos + static_cast<size_t>(__builtin_ctz(m));
    pos += 16;
  }
  while (pos + 32 <= n) {
    // The second block's 16 bits go above the first's, so the lowest set bit is the offset of the
    // nearest hit within the 32 bytes.
    if (unsigned m = hits(pos) | hits(pos + 16) << 16; m != 0) {
      return pos + static_cast<size_t>(__builtin_ctz(m));
    }
    pos += 32;
  }
  if (pos + 16 <= n) {
    if (unsigned m = hits(pos); m != 0) return pos + static_cast<size_t>(__builtin_ctz(m));
    pos += 16;
  }
#endif
  while (pos < n && p[pos] != a && p[pos] != b && p[pos] != c) ++pos;
  return pos;
}

// What numeric references to 0x80..0x9F stand for (windows-1252), 0 where they stay.
constexpr uint16_t kC1Replacements[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// Sets tag, canonical, key and size from the same name so that they agree. The canonical view
// comes from intern_slow and does not point at lower_name, which may lie in a buffer about to be
// reused.
void TagTable::fill(CacheEntry& entry, std::string_view lower_name, uint64_t key) {
  entry.tag = intern_slow(lower_name, &entry.canonical);
  entry.key = key;
  entry.size = static_cast<uint32_t>(lower_name.size());
}

// Known names come first, then names already met, then a new number. `canonical` receives a view
// of the static table or of the arena copy, so it stays usable after lower_name's own storage
// changes.
Tag TagTable::intern_slow(std::string_view lower_name, std::string_view* canonical) {
  Tag tag = dom::lookup_known_tag(lower_name);
  if (tag != Tag::kFirstDynamic) {
    *canonical = dom::known_tag_name(tag);
    return tag;
  }
  auto it = dynamic_.find(lower_name);
  if (it != dynamic_.end()) {
    *canonical = it->first;
    return it->second;
  }
  // The map's key is a view, so it has to refer to the arena copy rather than to lower_name.
  std::string_view copy = arena_.copy_cstr(lower_name);
  // The extra 1 keeps kFirstDynamic itself unassigned, as it is the "not known" answer of
  // lookup_known_tag. The first new name gets kFirstDynamic + 1, the second kFirstDynamic + 2; the
  // size must be read before the insertion.
  Tag next = static_cast<Tag>(static_cast<uint32_t>(Tag::kFirstDynamic) + 1 + dynamic_.size());
  dynamic_.emplace(copy, next);
  *canonical = copy;
  return next;
}

// Tokens carry views into `input`, so its bytes have to stay in place for as long as the tokens
// are used.
Tokenizer::Tokenizer(std::string_view input, dom::Arena& arena, TagTable& tags)
    : in_(input), arena_(arena), tags_(tags) {
  tags_.set_readable(input);
}

// script_state leaves script_ as it is when it meets the end tag, perhaps in an escaped state. The
// reset makes the next script entered through here start unescaped.
void Tokenizer::set_state(State state) {
  state_ = state;
  script_ = ScriptState::kData;
}

void Tokenizer::next_in_state(Token& token) {
  // The state routines read in_[pos_] without a check of their own and depend on this one. At the
  // end the position no longer moves, so further calls give kEof again.
  if (pos_ >= in_.size()) {
    token.kind = TokenKind::kEof;
    return;
  }
  switch (state_) {
    case State::kData:
      return data_state(token);
    case State::kRcdata:
      return text_state(token, true);
    case State::kRawtext:
      return text_state(token, false);
    case State::kScriptData:
      return script_state(token);
    case State::kPlaintext:
      return plaintext_state(token);
    case State::kCdataSection:
      return cdata_state(token);
  }
}

void Tokenizer::emit_characters(Token& token, std::string_view text) {
  token.kind = TokenKind::kCharacters;
  token.data = text;
}

// Yields one piece of text or one piece of markup per call: "a&amp;b" comes out as the three
// character tokens "a", "&" and "b".
void Tokenizer::data_state(Token& token) {
  while (pos_ < in_.size()) {
    char c = in_[pos_];
    if (c == '<') {
      // False means that markup was consumed without giving a token, so the loop looks at the next
      // byte, or falls through to kEof at the end.
      if (tag_open(token)) return;
      continue;
    }
    if (c == '&') {
      std::string_view value;
      pos_ += character_reference(false, value);
      return emit_characters(token, value);
    }
    // Passed on as a NUL in a token of its own, where text_state substitutes U+FFFD, so the reader
    // of the tokens can still recognise it.
    if (c == '\0') {
      ++pos_;
      return emit_characters(token, kNul);
    }
    // The byte at pos_ is already known to be no stop; searching from the next one guarantees that
    // the token is not empty.
    size_t end = find3(in_, pos_ + 1, '<', '&', '\0');
    emit_characters(token, in_.substr(pos_, end - pos_));
    pos_ = end;
    return;
  }
  token.kind = TokenKind::kEof;
}

// Called with pos_ at a '<'. Returns whether `token` was filled; in either case pos_ has moved
// forward.
bool Tokenizer::tag_open(Token& token) {
  size_t n = in_.size();
  size_t at = pos_;
  if (at + 1 >= n) {
    ++pos_;
    emit_characters(token, in_.substr(at, 1));
    return true;
  }
  char c = in_[at + 1];
  if (c == '!') {
    pos_ = at + 2;
    markup_declaration(token);
    return true;
  }
  if (c == '/') {
    if (at + 2 >= n) {
      pos_ = n;
      emit_characters(token, in_.substr(at, 2));
      return true;
    }
    char d = in_[at + 2];
    if (is_alpha(d)) {
      pos_ = at + 2;
      // The input ended inside the tag. The unfinished tag is dropped, and kEof overrides the kind
      // that tag may already have set.
      if (!tag(token, true)) token.kind = TokenKind::kEof;
      return true;
    }
    // "</>" vanishes without a token.
    if (d == '>') {
      pos_ = at + 3;
      return false;
    }
    pos_ = at + 2;
    // "</" before anything else, such as "</3>", becomes a comment whose data starts after the
    // slash, here "3".
    bogus_comment(token, at + 2);
    return true;
  }
  if (is_alpha(c)) {
    pos_ = at + 1;
    if (!tag(token, false)) token.kind = TokenKind::kEof;
    return true;
  }
  if (c == '?') {
    pos_ = at + 1;
    // The '?' is part of the comment's data: "<?xml>" gives "?xml".
    bogus_comment(token, at + 1);
    return true;
  }
  // A '<' that starts no markup is text by itself. For "<3" the token is "<", and the next call
  // goes on with "3".
  pos_ = at + 1;
  emit_characters(token, in_.substr(at, 1));
  return true;
}

// Reads a tag from the first letter of its name, at pos_, to past its '>'. Returns false with pos_
// at the end of the input when the tag is cut off; `token` is then only partly filled.
bool Tokenizer::tag(Token& token, bool end_tag) {
  size_t n = in_.size();
  size_t start = pos_;
  size_t end = scan_name<false>(in_, start);
  std::string_view name;
  // Stopping at a capital or a NUL means that the name differs from its source bytes: the part
  // scanned so far is copied and the rest converted byte by byte. "DIV" becomes "div"; a name
  // already in lower case stays a view.
  if (end < n && (is_upper(in_[end]) || in_[end] == '\0')) {
    scratch_.assign(in_.substr(start, end - start));
    while (end < n && !is_space(in_[end]) && in_[end] != '/' && in_[end] != '>') {
      char c = in_[end++];
      if (c == '\0') {
        scratch_.append(kReplacement);
      } else {
        scratch_.push_back(lower(c));
      }
    }
    name = scratch_;
  } else {
    name = in_.substr(start, end - start);
  }
  if (end >= n) {
    pos_ = n;
    return false;
  }
  // Has to come before the attributes are read: `name` may point into scratch_, which
  // attribute_name and attribute_value overwrite.
  token.tag = tags_.intern(name, &token.name);
  token.kind = end_tag ? TokenKind::kEndTag : TokenKind::kStartTag;
  token.attributes.clear();
  pos_ = end;
  // Most tags end right after their name.
  if (in_[end] == '>') {
    ++pos_;
    // Recorded only once a start tag is complete, as appropriate_end_tag_at compares against it.
    if (!end_tag) last_start_tag_ = token.name;
    return true;
  }
  // Filled only by a tag with more than 16 attributes; names left over from that tag would make
  // attributes of this one look like duplicates.
  if (!seen_names_.empty()) seen_names_.clear();

  // The states from "Before attribute name" to "Self-closing start tag" as straight code: each
  // pass of the loop starts in the before attribute name state and reads one attribute.
  auto skip_space = [&] {
    while (pos_ < n && kSpaces[static_cast<unsigned char>(in_[pos_])]) ++pos_;
    return pos_ < n;
  };
  for (;;) {
    if (!skip_space()) return false;
    char c = in_[pos_];
    if (c == '>') break;
    if (c == '/') {
      // Self-closing start tag state; anything but '>' is reconsumed before a name.
      if (++pos_ >= n) return false;
      // Only a '/' directly followed by '>' closes the tag. In "<br / >" the slash is skipped and
      // the tag is an ordinary start tag.
      if (in_[pos_] == '>') {
        token.self_closing = true;
        break;
      }
      continue;
    }
    if (!attribute_name(token)) return false;
    // After attribute name state.
    if (!skip_space()) return false;
    c = in_[pos_];
    // An attribute without '=' keeps the empty value it was created with.
    if (c != '=') continue;  // '/', '>' and the next name are the before name state's
    // Before attribute value state.
    ++pos_;
    if (!skip_space()) return false;
    c = in_[pos_];
    // In "<a href=>" the '>' ends the tag, and href stays with an empty value.
    if (c == '>') break;
    if (c != '"' && c != '\'') {
      if (!attribute_value(token, 0)) return false;
      continue;
    }
    ++pos_;
    if (!attribute_value(token, c)) return false;
    // After attribute value (quoted) state: white space, '/' and '>' as before a name, and
    // anything else is reconsumed there too.
  }
  ++pos_;
  if (end_tag) {
    // The attributes of an end tag are still parsed, so that a '>' inside a quoted value does not
    // end the tag early, and are discarded afterwards.
    token.attributes.clear();
  } else {
    last_start_tag_ = token.name;
  }
  return true;
}

// Reads one name at pos_ and adds the attribute with an empty value for attribute_value to fill.
// The caller has ruled out white space, '/' and '>', so at least one byte is consumed. Returns
// false when the input ends within or right after the name.
[[gnu::always_inline]] inline bool Tokenizer::attribute_name(Token& token) {
  size_t n = in_.size();
  size_t start = pos_;
  // A leading '=' belongs to the name (unexpected-equals-sign-before-attribute-name).
  size_t end = scan_name<true>(in_, in_[start] == '=' ? start + 1 : start);
  std::string_view name;
  // As for tag names, only a capital or NUL forces a rebuilt copy. It goes to the arena at once,
  // since the value that follows may need scratch_.
  if (end < n && (is_upper(in_[end]) || in_[end] == '\0')) {
    scratch_.assign(in_.substr(start, end - start));
    while (end < n) {
      char c = in_[end];
      if (is_space(c) || c == '/' || c == '>' || c == '=') break;
      ++end;
      if (c == '\0') {
        scratch_.append(kReplacement);
      } else {
        scratch_.push_back(lower(c));
      }
    }
    name = arena_.copy(scratch_);
  } else {
    name = in_.substr(start, end - start);
  }
  pos_ = end;
  if (end >= n) return false;
  // Later duplicates of a name are dropped. A linear check suits the usual handful of
  // attributes; a set keeps a tag with thousands of them linear.
  constexpr size_t kLinearLimit = 16;
  drop_attribute_ = false;
  if (token.attributes.size() < kLinearLimit) {
    for (const Attribute& a : token.attributes) {
      if (a.name() == name) drop_attribute_ = true;
    }
  } else {
    // On passing the limit the set first takes in the attributes already kept; after that, each
    // insertion both tests and records a name. A set emptied by tag therefore marks the first
    // crossing.
    if (seen_names_.empty()) {
      for (const Attribute& a : token.attributes) seen_names_.insert(a.name());
    }
    drop_attribute_ = !seen_names_.insert(name).second;
  }
  if (!drop_attribute_) token.attributes.emplace_back(name, std::string_view());
  return true;
}

// Reads the value at pos_, up to `quote` or, with 0, up to white space or '>'. A duplicate
// attribute's value is parsed all the same, to get past it, but is not stored.
[[gnu::always_inline]] inline bool Tokenizer::attribute_value(Token& token, char quote) {
  size_t n = in_.size();
  size_t start = pos_;
  auto find_stop = [&](size_t from) {
    return quote != 0 ? find3(in_, from, quote, '&', '\0') : scan(in_, from, kUnquotedStops);
  };
  size_t end = find_stop(start);
  if (end >= n) {
    pos_ = n;
    return false;
  }
  std::string_view value;
  // Stopped at the real end of the value: nothing needs decoding, and the value can stay a view
  // into the input.
  if (in_[end] != '&' && in_[end] != '\0') {
    value = in_.substr(start, end - start);
  } else {
    // Alternates between decoding one reference or NUL and copying the plain run up to the next
    // stop. For a&amp;b in quotes, scratch_ grows from "a" to "a&" to "a&b", and the closing quote
    // ends the loop.
    scratch_.assign(in_.substr(start, end - start));
    for (;;) {
      if (end >= n) {
        pos_ = n;
        return false;
      }
      char c = in_[end];
      if (c == '&') {
        std::string_view piece;
        // character_reference reads at pos_ but does not move it; `end` advances by the length it
        // returns.
        pos_ = end;
        end += character_reference(true, piece);
        scratch_.append(piece);
      } else if (c == '\0') {
        scratch_.append(kReplacement);
        ++end;
      } else {
        break;
      }
      size_t next = find_stop(end);
      scratch_.append(in_.substr(end, next - end));
      end = next;
    }
    value = drop_attribute_ ? std::string_view() : arena_.copy(scratch_);
  }
  // The closing quote is consumed, whereas the byte that ended an unquoted value is left for tag,
  // which has to see a '>'.
  pos_ = quote != 0 ? end + 1 : end;
  // back() is this attribute only if attribute_name added it; for a dropped one it would overwrite
  // the value of another.
  if (!drop_attribute_) token.attributes.back().set_value(value);
  return true;
}

// Decodes the reference whose '&' is at pos_, sets `value` to its text and returns how many input
// bytes it covers, at least 1; the caller advances. Where there is no valid reference, `value` is
// the literal source text. In an attribute a numeric result points into numeric_ and lasts only
// until the next one.
size_t Tokenizer::character_reference(bool in_attribute, std::string_view& value) {
  size_t at = pos_;
  size_t n = in_.size();
  if (at + 1 >= n) {
    value = in_.substr(at, 1);
    return 1;
  }
  char c = in_[at + 1];
  if (is_alnum(c)) {
    // The usual ones first, then the table, narrowed one character at a time.
    std::string_view rest = in_.substr(at + 1, 5);
    if (rest.starts_with("amp;")) {
      value = "&";
      return 5;
    }
    if (rest.starts_with("lt;")) {
      value = "<";
      return 4;
    }
    if (rest.starts_with("gt;")) {
      value = ">";
      return 4;
    }
    if (rest.starts_with("quot;")) {
      value = "\"";
      return 6;
    }
    // If the whole run of letters and digits is followed by ';', one hash lookup decides; a miss
    // still leaves references without a semicolon to the search below.
    size_t run_end = at + 2;
    while (run_end < n && is_alnum(in_[run_end])) ++run_end;
    if (run_end < n && in_[run_end] == ';') {
      if (const NamedReference* r = kSemicolonIndex.find(in_.substr(at + 1, run_end - at - 1))) {
        value = r->value;
        return run_end + 1 - at;
      }
    }
    // For each first byte, the half-open range of table entries beginning with it, built on first
    // use. Equal bounds mean that no entry has been seen yet. Since `c` is a letter or digit, it
    // is below 128 and a valid index.
    static const std::array<std::pair<uint16_t, uint16_t>, 128> kFirst = [] {
      std::array<std::pair<uint16_t, uint16_t>, 128> ranges{};
      for (size_t i = 0; i < std::size(kNamedReferences); ++i) {
        auto& r = ranges[static_cast<unsigned char>(kNamedReferences[i].name[0]) & 0x7F];
        if (r.first == r.second) r.first = static_cast<uint16_t>(i);
        r.second = static_cast<uint16_t>(i + 1);
      }
      return ranges;
    }();
    size_t lo = kFirst[static_cast<unsigned char>(c)].first;
    size_t hi = kFirst[static_cast<unsigned char>(c)].second;
    size_t best = 0;
    std::string_view best_value;
    if (lo < hi && kNamedReferences[lo].name.size() == 1) {
      best = 1;
      best_value = kNamedReferences[lo].value;
    }
    // Entries in [lo, hi) agree with the input on their first i bytes. Each round narrows the
    // range by the next byte and remembers the longest complete name. With entries not and notin;,
    // the input &notit; narrows past "not" until nothing fits; best is then 3, so 4 bytes are
    // consumed and "it;" remains text.
    for (size_t i = 1; lo < hi && at + 1 + i < n; ++i) {
      unsigned char d = static_cast<unsigned char>(in_[at + 1 + i]);
      // The entry that ends here has no byte i to compare; it was recorded in the previous round
      // and, sorting first, is dropped from the range.
      if (lo < hi && kNamedReferences[lo].name.size() == i) ++lo;
      auto first = std::lower_bound(kNamedReferences + lo, kNamedReferences + hi, d,
                                    [i](const NamedReference& r, unsigned char v) {
                                      return static_cast<unsigned char>(r.name[i]) < v;
                                    });
      auto last = std::upper_bound(first, kNamedReferences + hi, d,
                                   [i](unsigned char v, const NamedReference& r) {
                                     return v < static_cast<unsigned char>(r.name[i]);
                                   });
      lo = static_cast<size_t>(first - kNamedReferences);
      hi = static_cast<size_t>(last - kNamedReferences);
      if (lo == hi) break;
      if (kNamedReferences[lo].name.size() == i + 1) {
        best = i + 1;
        best_value = kNamedReferences[lo].value;
      }
    }
    if (best == 0) {
      value = in_.substr(at, 1);
      return 1;
    }
    // In an attribute, a name without ';' that is followed by '=' or a letter or digit is no
    // reference. This keeps URLs intact: in "?a=1&copy=2" the '&' stays literal even if the table
    // has copy without a semicolon.
    if (in_[at + best] != ';' && in_attribute && at + 1 + best < n) {
      char next = in_[at + 1 + best];
      if (next == '=' || is_alnum(next)) {
        value = in_.substr(at, 1);
        return 1;
      }
    }
    value = best_value;
    return 1 + best;
  }
  if (c != '#') {
    value = in_.substr(at, 1);
    return 1;
  }
  size_t p = at + 2;
  bool hex = p < n && (in_[p] == 'x' || in_[p] == 'X');
  if (hex) ++p;
  size_t digits_start = p;
  uint32_t code = 0;
  while (p < n && (hex ? is_hex(in_[p]) : is_digit(in_[p]))) {
    char d = in_[p++];
    uint32_t v =
        is_digit(d) ? static_cast<uint32_t>(d - '0') : static_cast<uint32_t>(lower(d) - 'a' + 10);
    // Once past 0x10FFFF the value is frozen while the remaining digits are still consumed, so a
    // long number cannot wrap round to a valid code. The last product stays far below 2^32.
    if (code <= 0x10FFFF) code = code * (hex ? 16 : 10) + v;
  }
  // "&#" or "&#x" without digits is returned as the text it is.
  if (p == digits_start) {
    value = in_.substr(at, p - at);
    return p - at;
  }
  if (p < n && in_[p] == ';') ++p;
  // Zero, surrogates and values beyond Unicode have no valid encoding as a character here and
  // become U+FFFD.
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    code = 0xFFFD;
  } else if (code >= 0x80 && code <= 0x9F && kC1Replacements[code - 0x80] != 0) {
    // For example, &#128; is 0x80, so entry 0 turns it into 0x20AC, the euro sign.
    code = kC1Replacements[code - 0x80];
  }
  size_t len = encode_utf8(code, numeric_);
  // attribute_value appends the result to scratch_ at once, so the buffer is enough there. A
  // character token outlives this call and needs its own copy.
  value = in_attribute ? std::string_view(numeric_, len) : arena_.copy({numeric_, len});
  return p - at;
}

// Whether "</" plus the name of the last start tag, in either case, stands at `at`; the callers
// have already seen the '<'. A delimiter must follow the name, so "</titles>" does not close a
// title, and neither does "</title" at the very end of the input. With no start tag recorded,
// nothing matches.
bool Tokenizer::appropriate_end_tag_at(size_t at) const {
  size_t n = in_.size();
  size_t len = last_start_tag_.size();
  if (len == 0 || at + 2 + len >= n || in_[at + 1] != '/') return false;
  for (size_t i = 0; i < len; ++i) {
    char c = in_[at + 2 + i];
    if (!is_alpha(c) || lower(c) != last_start_tag_[i]) return false;
  }
  char after = in_[at + 2 + len];
  return is_space(after) || after == '/' || after == '>';
}

// Text in which only the matching end tag is markup; `references` says whether '&' is decoded. Any
// other '<' begins a run of text: in a title, "a<b</title>" gives "a", "<b" and the end tag.
void Tokenizer::text_state(Token& token, bool references) {
  char c = in_[pos_];
  if (c == '<' && appropriate_end_tag_at(pos_)) {
    pos_ += 2;
    // Set before the tag is read, so that ordinary parsing resumes after it without a call of
    // set_state.
    state_ = State::kData;
    if (!tag(token, true)) token.kind = TokenKind::kEof;
    return;
  }
  if (c == '&' && references) {
    std::string_view value;
    pos_ += character_reference(false, value);
    return emit_characters(token, value);
  }
  if (c == '\0') {
    ++pos_;
    return emit_characters(token, kReplacement);
  }
  size_t end =
      references ? find3(in_, pos_ + 1, '<', '&', '\0') : find3(in_, pos_ + 1, '<', '\0', '\0');
  emit_characters(token, in_.substr(pos_, end - pos_));
  pos_ = end;
}

// No end tag leaves this state: everything up to the end of the input is text, split only at NULs.
void Tokenizer::plaintext_state(Token& token) {
  if (in_[pos_] == '\0') {
    ++pos_;
    return emit_characters(token, kReplacement);
  }
  size_t end = pos_ + 1;
  while (end < in_.size() && in_[end] != '\0') ++end;
  emit_characters(token, in_.substr(pos_, end - pos_));
  pos_ = end;
}

void Tokenizer::cdata_state(Token& token) {
  size_t n = in_.size();
  if (in_[pos_] == '\0') {
    ++pos_;
    return emit_characters(token, kNul);
  }
  size_t p = pos_;
  while (p < n) {
    if (in_[p] == '\0') break;
    // Tested at each bracket, so an extra one stays data: "a]]]>" gives "a]".
    if (in_[p] == ']' && p + 2 < n && in_[p + 1] == ']' && in_[p + 2] == '>') break;
    ++p;
  }
  // With a NUL handled above, an empty run means that "]]>" stands at pos_. The terminator gives
  // no token, so the next one is fetched in the data state.
  if (p == pos_) {
    pos_ += 3;
    state_ = State::kData;
    return next(token);
  }
  emit_characters(token, in_.substr(pos_, p - pos_));
  pos_ = p;
}

// Emits script text up to the matching end tag, a NUL or the end of the input. script_ tracks
// comment-like escapes across calls: in <!--<script></script></script> the first end tag only
// leaves the doubly escaped state, and the second ends the element.
void Tokenizer::script_state(Token& token) {
  size_t n = in_.size();
  size_t p = pos_;
  // Relies on the three double-escaped states being declared after the others.
  bool in_double = script_ >= ScriptState::kDoubleEscaped;
  if (in_[p] == '<' && !in_double && appropriate_end_tag_at(p)) {
    pos_ += 2;
    state_ = State::kData;
    if (!tag(token, true)) token.kind = TokenKind::kEof;
    return;
  }
  if (in_[p] == '\0') {
    ++pos_;
    // A NUL interrupts a run of dashes; without the reset, a '>' following "--" and a NUL would
    // still close the comment.
    if (script_ == ScriptState::kEscapedDash || script_ == ScriptState::kEscapedDashDash) {
      script_ = ScriptState::kEscaped;
    } else if (script_ == ScriptState::kDoubleEscapedDash ||
               script_ == ScriptState::kDoubleEscapedDashDash) {
      script_ = ScriptState::kDoubleEscaped;
    }
    return emit_characters(token, kReplacement);
  }
  auto read_letters = [&](size_t from) {
    size_t q = from;
    while (q < n && is_alpha(in_[q])) ++q;
    return q;
  };
  // The letters must be exactly "script" and be followed by a delimiter, which the callers then
  // skip with q + 1; so `to` has to lie inside the input.
  auto is_script_word = [&](size_t from, size_t to) {
    return to < n && ascii_iequal(in_.substr(from, to - from), "script") &&
           (is_space(in_[to]) || in_[to] == '/' || in_[to] == '>');
  };
  while (p < n) {
    switch (script_) {
      case ScriptState::kData: {
        p = find3(in_, p, '<', '\0', '\0');
        if (p >= n || in_[p] == '\0') goto done;
        // in_[p] == '<'
        if (appropriate_end_tag_at(p)) goto done;
        if (p + 3 < n && in_[p + 1] == '!' && in_[p + 2] == '-' && in_[p + 3] == '-') {
          p += 4;
          // The two opening dashes also count as closing ones, so "<!-->" goes straight back to
          // plain script data.
          script_ = ScriptState::kEscapedDashDash;
        } else {
          ++p;
        }
        break;
      }
      case ScriptState::kEscaped:
      case ScriptState::kEscapedDash:
      case ScriptState::kEscapedDashDash: {
        // Only the plain state may jump ahead. After a dash the very next byte decides whether the
        // run of dashes goes on, closes or is broken.
        if (script_ == ScriptState::kEscaped) p = find3(in_, p, '-', '<', '\0');
        if (p >= n) goto done;
        char c = in_[p];
        if (c == '\0') goto done;
        if (c == '-') {
          script_ = script_ == ScriptState::kEscaped ? ScriptState::kEscapedDash
                                                     : ScriptState::kEscapedDashDash;
          ++p;
        } else if (c == '<') {
          if (in_[p + 1 < n ? p + 1 : p] == '/' && appropriate_end_tag_at(p)) goto done;
          script_ = ScriptState::kEscaped;
          if (p + 1 < n && is_alpha(in_[p + 1])) {
            size_t q = read_letters(p + 1);
            if (is_script_word(p + 1, q)) {
              // A nested "<script" hides the next "</script" from the end tag check.
              script_ = ScriptState::kDoubleEscaped;
              p = q + 1;
            } else {
              // Only the letters are skipped; the byte after them is examined as escaped text, as
              // it may be a dash, '<' or NUL.
              p = q;
            }
          } else {
            ++p;
          }
        } else if (c == '>' && script_ == ScriptState::kEscapedDashDash) {
          script_ = ScriptState::kData;
          ++p;
        } else {
          script_ = ScriptState::kEscaped;
          ++p;
        }
        break;
      }
      case ScriptState::kDoubleEscaped:
      case ScriptState::kDoubleEscapedDash:
      case ScriptState::kDoubleEscapedDashDash: {
        if (script_ == ScriptState::kDoubleEscaped) p = find3(in_, p, '-', '<', '\0');
        if (p >= n) goto done;
        char c = in_[p];
        if (c == '\0') goto done;
        if (c == '-') {
          script_ = script_ == ScriptState::kDoubleEscaped ? ScriptState::kDoubleEscapedDash
                                                           : ScriptState::kDoubleEscapedDashDash;
          ++p;
        } else if (c == '<') {
          script_ = ScriptState::kDoubleEscaped;
          if (p + 2 < n && in_[p + 1] == '/' && is_alpha(in_[p + 2])) {
            size_t q = read_letters(p + 2);
            if (is_script_word(p + 2, q)) {
              // The inner script is closed but the comment is not, so the next matching end tag
              // ends the element.
              script_ = ScriptState::kEscaped;
              p = q + 1;
            } else {
              p = q;
            }
          } else {
            ++p;
          }
        } else if (c == '>' && script_ == ScriptState::kDoubleEscapedDashDash) {
          // "-->" leaves both levels at once.
          script_ = ScriptState::kData;
          ++p;
        } else {
          script_ = ScriptState::kDoubleEscaped;
          ++p;
        }
        break;
      }
    }
  }
done:
  // The run is never empty: an end tag or NUL at its start was dealt with above, and other input
  // moves p forward at least once.
  emit_characters(token, in_.substr(pos_, p - pos_));
  pos_ = p;
}

// Continues after "<!". What is neither a comment, a doctype nor a permitted CDATA section becomes
// a bogus comment.
void Tokenizer::markup_declaration(Token& token) {
  std::string_view rest = in_.substr(pos_);
  if (rest.size() >= 2 && rest[0] == '-' && rest[1] == '-') {
    pos_ += 2;
    return comment(token);
  }
  if (rest.size() >= 7 && ascii_iequal(rest.substr(0, 7), "doctype")) {
    pos_ += 7;
    return doctype(token);
  }
  // Unlike "doctype", this is case-sensitive. Where CDATA is not allowed, "<![CDATA[x]]>" becomes
  // a comment with the data "[CDATA[x]]".
  if (cdata_allowed_ && rest.substr(0, 7) == "[CDATA[") {
    pos_ += 7;
    state_ = State::kCdataSection;
    return next(token);
  }
  bogus_comment(token, pos_);
}

// Returns `text` itself when it has no NUL; otherwise an arena copy, since scratch_ will be reused
// while the token is still held.
std::string_view Tokenizer::replace_nuls(std::string_view text) {
  if (text.find('\0') == std::string_view::npos) return text;
  scratch_.clear();
  for (char c : text) {
    if (c == '\0') {
      scratch_.append(kReplacement);
    } else {
      scratch_.push_back(c);
    }
  }
  return arena_.copy(scratch_);
}

// The data runs from `start` to the first '>' or the end of the input; dashes have no meaning
// here.
void Tokenizer::bogus_comment(Token& token, size_t start) {
  size_t end = in_.find('>', start);
  if (end == std::string_view::npos) end = in_.size();
  token.kind = TokenKind::kComment;
  token.data = replace_nuls(in_.substr(start, end - start));
  pos_ = end < in_.size() ? end + 1 : end;
}

void Tokenizer::comment(Token& token) {
  // The data is always the input from `start` up to the closing dashes, so only where it ends
  // needs working out; the less-than-sign states only report nested comments.
  size_t n = in_.size();
  size_t start = pos_;
  size_t p = pos_;
  size_t data_end = n;
  token.kind = TokenKind::kComment;
  auto finish = [&](size_t end, size_t next) {
    token.data = replace_nuls(in_.substr(start, end - start));
    pos_ = next;
  };
  // Comment start and comment start dash states.
  if (p < n && in_[p] == '>') return finish(p, p + 1);
  if (p < n && in_[p] == '-') {
    if (p + 1 >= n) return finish(p, n);
    // "<!--->" is a complete, empty comment.
    if (in_[p + 1] == '>') return finish(p, p + 2);
  }
  while (p < n) {
    p = find3(in_, p, '-', '\0', '\0');
    if (p >= n) break;
    if (in_[p] == '\0') {
      ++p;
      continue;
    }
    // Comment end dash state at p.
    if (p + 1 >= n) {
      // A single dash at the end of the input is taken as the start of a closing sequence and left
      // out of the data.
      data_end = p;
      break;
    }
    if (in_[p + 1] != '-') {
      ++p;
      continue;
    }
    // Comment end state with the dashes at p, p+1.
    size_t q = p + 2;
    while (q < n && in_[q] == '-') ++q;
    // Extra dashes are data; the last two are the pending end.
    size_t dashes_at = q - 2;
    if (q >= n) {
      data_end = dashes_at;
      break;
    }
    // In "<!--a--->" the run has three dashes; the last two close the comment, and the data is
    // "a-".
    if (in_[q] == '>') return finish(dashes_at, q + 1);
    if (in_[q] == '!') {
      if (q + 1 >= n) {
        data_end = dashes_at;
        break;
      }
      if (in_[q + 1] == '>') return finish(dashes_at, q + 2);
      // "--!" is data; a '-' after it is the comment end dash state again.
      p = q + 1;
      continue;
    }
    p = q;
  }
  // data_end is still the size unless the input broke off inside a closing sequence, whose dashes
  // are then excluded.
  finish(std::min(data_end, n), n);
}

// Starts after the word "doctype". The has_ flags tell an absent name or identifier from an empty
// one, and the token may hold an earlier doctype's values, so all are reset first.
void Tokenizer::doctype(Token& token) {
  size_t n = in_.size();
  token.kind = TokenKind::kDoctype;
  token.has_name = token.has_public_id = token.has_system_id = false;
  token.force_quirks = false;
  token.name = token.public_id = token.system_id = {};
  auto skip_space = [&] {
    while (pos_ < n && kSpaces[static_cast<unsigned char>(in_[pos_])]) ++pos_;
  };
  // Skips the rest without touching force_quirks; callers for whom the error matters set it
  // themselves.
  auto bogus = [&] {
    size_t end = in_.find('>', pos_);
    pos_ = end == std::string_view::npos ? n : end + 1;
  };
  auto eof = [&] {
    token.force_quirks = true;
    pos_ = n;
  };
  // DOCTYPE and before DOCTYPE name states.
  skip_space();
  if (pos_ >= n) return eof();
  if (in_[pos_] == '>') {
    token.force_quirks = true;
    ++pos_;
    return;
  }
  scratch_.clear();
  while (pos_ < n && !is_space(in_[pos_]) && in_[pos_] != '>') {
    char c = in_[pos_++];
    if (c == '\0') {
      scratch_.append(kReplacement);
    } else {
      scratch_.push_back(lower(c));
    }
  }
  token.has_name = true;
  token.name = arena_.copy_cstr(scratch_);
  if (pos_ >= n) return eof();
  // After DOCTYPE name state.
  skip_space();
  if (pos_ >= n) return eof();
  if (in_[pos_] == '>') {
    ++pos_;
    return;
  }
  std::string_view keyword = in_.substr(pos_, 6);
  bool is_public = ascii_iequal(keyword, "public");
  if (!is_public && !ascii_iequal(keyword, "system")) {
    token.force_quirks = true;
    return bogus();
  }
  pos_ += 6;
  // Reads a quoted identifier after the keyword or the public one; false where the doctype
  // ended (and the caller must stop).
  auto identifier = [&](std::string_view& out) -> bool {
    char quote = in_[pos_++];
    scratch_.clear();
    while (pos_ < n && in_[pos_] != quote) {
      char c = in_[pos_++];
      // A '>' ends the doctype even within quotes: PUBLIC "a> gives the identifier "a" with quirks
      // forced.
      if (c == '>') {
        token.force_quirks = true;
        out = arena_.copy(scratch_);
        return false;
      }
      if (c == '\0') {
        scratch_.append(kReplacement);
      } else {
        scratch_.push_back(c);
      }
    }
    out = arena_.copy(scratch_);
    if (pos_ >= n) {
      eof();
      return false;
    }
    ++pos_;
    return true;
  };
  skip_space();
  if (pos_ >= n) return eof();
  char c = in_[pos_];
  if (c == '>') {
    token.force_quirks = true;
    ++pos_;
    return;
  }
  if (c != '"' && c != '\'') {
    token.force_quirks = true;
    return bogus();
  }
  if (is_public) {
    token.has_public_id = true;
    if (!identifier(token.public_id)) return;
    // After DOCTYPE public identifier / between identifiers.
    skip_space();
    if (pos_ >= n) return eof();
    c = in_[pos_];
    // A public identifier alone is accepted without forcing quirks; the system one is optional
    // after it.
    if (c == '>') {
      ++pos_;
      return;
    }
    if (c != '"' && c != '\'') {
      token.force_quirks = true;
      return bogus();
    }
  }
  // Reached directly for SYSTEM, or after a public identifier when a second quote follows; `c` is
  // that opening quote, and pos_ still points at it.
  token.has_system_id = true;
  if (!identifier(token.system_id)) return;
  // After DOCTYPE system identifier state: anything but '>' is bogus without quirks.
  skip_space();
  if (pos_ >= n) return eof();
  bogus();
}

}  // namespace dc::html
