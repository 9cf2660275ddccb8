#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "html/arena.h"
#include "html/attribute.h"
#include "html/tag.h"

namespace dc::html {

enum class TokenKind : uint8_t { kDoctype, kStartTag, kEndTag, kComment, kCharacters, kEof };

// One token. The views point into the input, the arena or static tables, so they stay valid
// after the next token; the attribute vector is reused.
struct Token {
  TokenKind kind = TokenKind::kEof;
  dom::Tag tag = dom::Tag::kFirstDynamic;
  std::string_view name;  // tag name (lower-case, interned) or doctype name
  std::string_view data;  // characters or comment data
  std::vector<dom::Attribute> attributes;
  bool self_closing = false;
  // Doctype only.
  bool has_name = false;
  bool has_public_id = false;
  bool has_system_id = false;
  bool force_quirks = false;
  std::string_view public_id;
  std::string_view system_id;
};

// Gives each lower-case tag name one Tag and one lasting copy of its text, so that tag
// compares are integer compares and elements share their name's storage.
class TagTable {
 public:
  explicit TagTable(dom::Arena& arena) : arena_(arena) {}
  // Inline, since every tag's name comes through here and nearly all are found in the cache.
  dom::Tag intern(std::string_view lower_name, std::string_view* canonical) {
    size_t size = lower_name.size();
    if (size == 0 || size > 8) return intern_slow(lower_name, canonical);
    uint64_t key = 0;
    auto at = reinterpret_cast<uintptr_t>(lower_name.data());
    if (at >= readable_from_ && at + 8 <= readable_to_) {
      // One unaligned load of the 8 bytes there, masked to the name.
      std::memcpy(&key, lower_name.data(), 8);
      key &= ~uint64_t{0} >> (64 - 8 * size);
    } else {
      std::memcpy(&key, lower_name.data(), size);
    }
    CacheEntry& entry = cache_[((key ^ size) * 0x9E3779B97F4A7C15ull) >> 56];
    if (entry.key != key || entry.size != size) fill(entry, lower_name, key);
    *canonical = entry.canonical;
    return entry.tag;
  }
  // Names inside `text` may be read 8 bytes at a time (where 8 bytes are left of it).
  void set_readable(std::string_view text) {
    readable_from_ = reinterpret_cast<uintptr_t>(text.data());
    readable_to_ = readable_from_ + text.size();
  }

 private:
  // Names of up to 8 bytes (nearly all tags) are first looked up in a small direct-mapped
  // cache keyed by their bytes, which skips hashing and comparing strings.
  struct CacheEntry {
    uint64_t key = 0;
    uint32_t size = 0;
    dom::Tag tag = dom::Tag::kFirstDynamic;
    std::string_view canonical;
  };
  dom::Tag intern_slow(std::string_view lower_name, std::string_view* canonical);
  void fill(CacheEntry& entry, std::string_view lower_name, uint64_t key);

  dom::Arena& arena_;
  std::unordered_map<std::string_view, dom::Tag> dynamic_;
  std::array<CacheEntry, 256> cache_{};
  uintptr_t readable_from_ = 0;
  uintptr_t readable_to_ = 0;
};

// The HTML Standard's tokenizer (section "Tokenization"), over input already in memory and
// already preprocessed (no CR left). Since the whole input is there, each call reads one
// token with plain lookahead instead of stepping a resumable state machine per character;
// the states the tree builder switches between are kept (State). Parse errors are not
// reported: nothing here needs them.
class Tokenizer {
 public:
  enum class State : uint8_t { kData, kRcdata, kRawtext, kScriptData, kPlaintext, kCdataSection };

  Tokenizer(std::string_view input, dom::Arena& arena, TagTable& tags);

  // Reads the next token into `token`. Character tokens come in runs; a NUL in the data state
  // comes alone as "\0" so that the tree builder never has to look inside a run for one.
  void next(Token& token) {
    token.self_closing = false;
    // The data state is where nearly every token starts: no call through the switch for it.
    if (state_ == State::kData) return data_state(token);
    next_in_state(token);
  }

  void set_state(State state);
  // The "appropriate end tag" of RCDATA, RAWTEXT and script data is one named like this.
  void set_last_start_tag(std::string_view name) { last_start_tag_ = name; }
  // A <![CDATA[ section is one only where the adjusted current node is not an HTML element.
  void set_cdata_allowed(bool allowed) { cdata_allowed_ = allowed; }

 private:
  enum class ScriptState : uint8_t {
    kData,
    kEscaped,
    kEscapedDash,
    kEscapedDashDash,
    kDoubleEscaped,
    kDoubleEscapedDash,
    kDoubleEscapedDashDash
  };

  void next_in_state(Token& token);
  // Each reads one token starting in the state of its name: "Data state", "RCDATA state"
  // (references) or "RAWTEXT state", "Script data state" with its escaped and double-escaped
  // states (script_ carries them from one run to the next), "PLAINTEXT state", "CDATA section
  // state".
  void data_state(Token& token);
  void text_state(Token& token, bool references);
  void script_state(Token& token);
  void plaintext_state(Token& token);
  void cdata_state(Token& token);
  // Tag open state onwards; pos_ is at '<'.
  bool tag_open(Token& token);
  // From the tag name state to the end of the tag; false at the end of the input (the tag is
  // dropped). pos_ is at the first character of the name.
  bool tag(Token& token, bool end_tag);
  // "Attribute name state" (dropping later duplicates) and the three attribute value states
  // (quote 0: unquoted); false at the end of the input.
  bool attribute_name(Token& token);
  bool attribute_value(Token& token, char quote);
  // "Markup declaration open state": comment, DOCTYPE, CDATA section or bogus comment.
  void markup_declaration(Token& token);
  // "Comment start state" to "Comment end bang state".
  void comment(Token& token);
  void bogus_comment(Token& token, size_t start);
  // "DOCTYPE state" to "Bogus DOCTYPE state".
  void doctype(Token& token);
  // Character reference state at pos_ ('&'). Sets `value` to the replacement text (or to the
  // input itself where there is no reference) and returns the input bytes it stands for.
  size_t character_reference(bool in_attribute, std::string_view& value);
  bool appropriate_end_tag_at(size_t at) const;
  std::string_view replace_nuls(std::string_view text);
  void emit_characters(Token& token, std::string_view text);

  std::string_view in_;
  size_t pos_ = 0;
  dom::Arena& arena_;
  TagTable& tags_;
  State state_ = State::kData;
  ScriptState script_ = ScriptState::kData;
  bool cdata_allowed_ = false;
  bool drop_attribute_ = false;
  std::string_view last_start_tag_;
  std::string scratch_;
  char numeric_[4] = {};
  std::unordered_set<std::string_view> seen_names_;
};

}  // namespace dc::html
