#include "html/selector.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "html/ascii.h"
#include "html/node.h"
#include "support/utf8.h"

namespace dc::html {

// The parsed form. Names that compare case-insensitively are kept in lower case.
enum class AttributeMatch {
  kExists,     // [a]
  kEquals,     // [a=v]
  kIncludes,   // [a~=v]: v is one of the white-space separated words
  kDashMatch,  // [a|=v]: v, or v followed by "-"
  kPrefix,     // [a^=v]
  kSuffix,     // [a$=v]
  kSubstring,  // [a*=v]
};

enum class SimpleKind { kUniversal, kType, kId, kClass, kAttribute, kNthChild, kLastChild };

struct SimpleSelector {
  SimpleKind kind = SimpleKind::kUniversal;
  std::string name{};  // type, id, class or attribute name
  // For a type selector: the tag of a known name, which the parser gives every element of
  // that name, so that most type selectors compare an integer; kFirstDynamic for other names.
  dom::Tag tag = dom::Tag::kFirstDynamic;
  std::string value{};  // attribute value
  AttributeMatch match = AttributeMatch::kExists;
  bool ignore_case = false;  // the attribute selector's "i" flag
  // For an attribute selector: whether it names id or class, which the tree finds once per
  // element, so that "[id]" and "[class]" need no name comparison on every element.
  enum class Known : uint8_t { kOther, kId, kClass } known = Known::kOther;
  // :nth-child(a n + b); :first-child is a = 0, b = 1.
  int64_t a = 0;
  int64_t b = 0;
  std::string_view pseudo{};  // how dump() shows a pseudo-class
};

struct CompoundSelector {
  std::vector<SimpleSelector> simple;
};

enum class Combinator { kDescendant, kChild, kNextSibling, kSubsequentSibling };

struct ComplexSelector {
  std::vector<CompoundSelector> compounds;  // left to right
  std::vector<Combinator> combinators;      // combinators[i] joins compounds[i] and [i + 1]
};

struct SelectorList {
  std::vector<ComplexSelector> selectors;
};

namespace {

// Tokens of CSS Syntax Level 3, "Tokenization" (https://www.w3.org/TR/css-syntax-3/#tokenization).
enum class TokenKind {
  kIdent,
  kFunction,
  kAtKeyword,
  kHash,
  kString,
  kBadString,
  kNumber,
  kPercentage,
  kDimension,
  kWhitespace,
  kDelim,
  kColon,
  kSemicolon,
  kComma,
  kOpenSquare,
  kCloseSquare,
  kOpenParen,
  kCloseParen,
  kOpenCurly,
  kCloseCurly,
  kCdo,
  kCdc,
  kEnd,
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  size_t offset = 0;
  size_t end = 0;
  std::string value;  // ident, function name, hash, string, dimension unit
  char delim = 0;
  bool hash_is_id = false;
  bool integer = false;   // numeric tokens: written without "." or exponent
  bool has_sign = false;  // numeric tokens: written with a leading "+" or "-"
  int64_t int_value = 0;  // numeric tokens, clamped to the int32 range
};

constexpr int64_t kIntLimit = std::numeric_limits<int32_t>::max();

constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }
constexpr bool is_hex(int c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Bytes of a UTF-8 sequence count as non-ASCII code points; NUL is read as U+FFFD.
constexpr bool is_ident_start(int c) { return is_letter(c) || c == '_' || c >= 0x80 || c == 0; }
constexpr bool is_ident_char(int c) { return is_ident_start(c) || is_digit(c) || c == '-'; }
constexpr bool is_newline(int c) { return c == '\n' || c == '\r' || c == '\f'; }
constexpr bool is_css_space(int c) { return is_newline(c) || c == ' ' || c == '\t'; }

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  std::vector<Token> tokenize() {
    std::vector<Token> tokens;
    for (;;) {
      Token token = next();
      bool end = token.kind == TokenKind::kEnd;
      tokens.push_back(std::move(token));
      if (end) return tokens;
    }
  }

 private:
  // The byte at pos_ + ahead, or -1 past the end.
  int peek(size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? static_cast<unsigned char>(text_[pos_ + ahead]) : -1;
  }

  // https://www.w3.org/TR/css-syntax-3/#starts-with-a-valid-escape
  bool valid_escape(size_t ahead = 0) const {
    return peek(ahead) == '\\' && !is_newline(peek(ahead + 1));
  }

  // https://www.w3.org/TR/css-syntax-3/#would-start-an-identifier
  bool starts_ident(size_t ahead = 0) const {
    int c = peek(ahead);
    if (c == '-') {
      int d = peek(ahead + 1);
      return is_ident_start(d) || d == '-' || valid_escape(ahead + 1);
    }
    if (c == '\\') return valid_escape(ahead);
    return c >= 0 && is_ident_start(c);
  }

  // https://www.w3.org/TR/css-syntax-3/#starts-with-a-number
  bool starts_number(size_t ahead = 0) const {
    int c = peek(ahead);
    if (c == '+' || c == '-') {
      c = peek(ahead + 1);
      return is_digit(c) || (c == '.' && is_digit(peek(ahead + 2)));
    }
    if (c == '.') return is_digit(peek(ahead + 1));
    return is_digit(c);
  }

  // https://www.w3.org/TR/css-syntax-3/#consume-token
  Token next() {
    while (peek() == '/' && peek(1) == '*') skip_comment();
    Token token;
    token.offset = pos_;
    int c = peek();
    if (c < 0) {
      token.kind = TokenKind::kEnd;
    } else if (is_css_space(c)) {
      while (is_css_space(peek())) ++pos_;
      token.kind = TokenKind::kWhitespace;
    } else if (c == '"' || c == '\'') {
      consume_string(token);
    } else if (c == '#' && (is_ident_char(peek(1)) || valid_escape(1))) {
      ++pos_;
      token.kind = TokenKind::kHash;
      token.hash_is_id = starts_ident();
      token.value = consume_name();
    } else if (c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}' || c == ',' ||
               c == ':' || c == ';') {
      ++pos_;
      token.kind = punctuation(static_cast<char>(c));
      token.delim = static_cast<char>(c);
    } else if ((c == '+' || c == '-' || c == '.') && starts_number()) {
      consume_numeric(token);
    } else if (c == '-' && peek(1) == '-' && peek(2) == '>') {
      pos_ += 3;
      token.kind = TokenKind::kCdc;
    } else if (c == '<' && peek(1) == '!' && peek(2) == '-' && peek(3) == '-') {
      pos_ += 4;
      token.kind = TokenKind::kCdo;
    } else if (c == '@' && starts_ident(1)) {
      ++pos_;
      token.kind = TokenKind::kAtKeyword;
      token.value = consume_name();
    } else if (is_digit(c)) {
      consume_numeric(token);
    } else if (starts_ident()) {
      token.value = consume_name();
      if (peek() == '(') {
        ++pos_;
        token.kind = TokenKind::kFunction;
      } else {
        token.kind = TokenKind::kIdent;
      }
    } else {
      ++pos_;
      token.kind = TokenKind::kDelim;
      token.delim = static_cast<char>(c);
    }
    token.end = pos_;
    return token;
  }

  static TokenKind punctuation(char c) {
    switch (c) {
      case '(':
        return TokenKind::kOpenParen;
      case ')':
        return TokenKind::kCloseParen;
      case '[':
        return TokenKind::kOpenSquare;
      case ']':
        return TokenKind::kCloseSquare;
      case '{':
        return TokenKind::kOpenCurly;
      case '}':
        return TokenKind::kCloseCurly;
      case ',':
        return TokenKind::kComma;
      case ':':
        return TokenKind::kColon;
      default:
        return TokenKind::kSemicolon;
    }
  }

  // https://www.w3.org/TR/css-syntax-3/#consume-comment
  void skip_comment() {
    pos_ += 2;
    while (pos_ < text_.size() && !(peek() == '*' && peek(1) == '/')) ++pos_;
    pos_ = std::min(pos_ + 2, text_.size());
  }

  // https://www.w3.org/TR/css-syntax-3/#consume-escaped-code-point, after the backslash.
  void consume_escape(std::string& out) {
    int c = peek();
    if (c < 0) {
      append_utf8(0xFFFD, out);
      return;
    }
    if (!is_hex(c)) {
      // The input's NUL is U+FFFD to CSS, escaped or not.
      if (c == 0) {
        append_utf8(0xFFFD, out);
      } else {
        out += static_cast<char>(c);
      }
      ++pos_;
      return;
    }
    uint32_t cp = 0;
    for (int n = 0; n < 6 && is_hex(peek()); ++n) {
      int h = peek();
      cp = cp * 16 + static_cast<uint32_t>(is_digit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
      ++pos_;
    }
    if (peek() == '\r' && peek(1) == '\n') {
      pos_ += 2;
    } else if (is_css_space(peek())) {
      ++pos_;
    }
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    append_utf8(cp, out);
  }

  // https://www.w3.org/TR/css-syntax-3/#consume-name
  std::string consume_name() {
    std::string name;
    for (;;) {
      int c = peek();
      if (c >= 0 && is_ident_char(c)) {
        if (c == 0) {
          append_utf8(0xFFFD, name);
        } else {
          name += static_cast<char>(c);
        }
        ++pos_;
      } else if (valid_escape()) {
        ++pos_;
        consume_escape(name);
      } else {
        return name;
      }
    }
  }

  // https://www.w3.org/TR/css-syntax-3/#consume-string-token
  void consume_string(Token& token) {
    int quote = peek();
    ++pos_;
    token.kind = TokenKind::kString;
    for (;;) {
      int c = peek();
      if (c == quote) {
        ++pos_;
        return;
      }
      if (c < 0 || is_newline(c)) {
        // A string cut off by a line break or by the end of the text is refused; CSS would
        // accept the latter, but a selector missing its quote is a mistake worth reporting.
        token.kind = TokenKind::kBadString;
        return;
      }
      if (c == '\\') {
        if (peek(1) < 0) {
          ++pos_;
        } else if (peek(1) == '\r' && peek(2) == '\n') {
          pos_ += 3;
        } else if (is_newline(peek(1))) {
          pos_ += 2;
        } else {
          ++pos_;
          consume_escape(token.value);
        }
        continue;
      }
      token.value += c == 0 ? "\xEF\xBF\xBD" : std::string(1, static_cast<char>(c));
      ++pos_;
    }
  }

  // https://www.w3.org/TR/css-syntax-3/#consume-numeric-token
  void consume_numeric(Token& token) {
    bool negative = false;
    if (peek() == '+' || peek() == '-') {
      negative = peek() == '-';
      token.has_sign = true;
      ++pos_;
    }
    token.integer = true;
    int64_t value = 0;
    while (is_digit(peek())) {
      value = std::min<int64_t>(value * 10 + (peek() - '0'), kIntLimit);
      ++pos_;
    }
    if (peek() == '.' && is_digit(peek(1))) {
      token.integer = false;
      ++pos_;
      while (is_digit(peek())) ++pos_;
    }
    int e = peek();
    if ((e == 'e' || e == 'E') &&
        (is_digit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && is_digit(peek(2))))) {
      token.integer = false;
      pos_ += 2;
      while (is_digit(peek())) ++pos_;
    }
    token.int_value = negative ? -value : value;
    if (starts_ident()) {
      token.kind = TokenKind::kDimension;
      token.value = consume_name();
    } else if (peek() == '%') {
      ++pos_;
      token.kind = TokenKind::kPercentage;
    } else {
      token.kind = TokenKind::kNumber;
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
};

std::string lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

}  // namespace

// Parses the token list by the grammar of Selectors Level 4
// (https://www.w3.org/TR/selectors-4/#grammar), restricted to what the engine matches.
struct SelectorParser {
  explicit SelectorParser(std::string_view text)
      : text_(text), tokens_(Tokenizer(text).tokenize()) {}

  SelectorParseResult parse() {
    auto list = std::make_unique<SelectorList>();
    skip_whitespace();
    for (;;) {
      std::optional<ComplexSelector> complex = parse_complex();
      if (!complex) return {std::nullopt, error_};
      list->selectors.push_back(std::move(*complex));
      skip_whitespace();
      if (peek().kind == TokenKind::kEnd) break;
      if (peek().kind != TokenKind::kComma) {
        unexpected(peek());
        return {std::nullopt, error_};
      }
      ++pos_;
      skip_whitespace();
    }
    return {Selector(std::move(list)), ""};
  }

 private:
  const Token& peek(size_t ahead = 0) const {
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
  }
  bool is_delim(const Token& token, char c) const {
    return token.kind == TokenKind::kDelim && token.delim == c;
  }
  void skip_whitespace() {
    while (peek().kind == TokenKind::kWhitespace) ++pos_;
  }

  std::string describe(const Token& token) const {
    std::string_view raw = text_.substr(token.offset, token.end - token.offset);
    switch (token.kind) {
      case TokenKind::kEnd:
        return "end of selector";
      case TokenKind::kWhitespace:
        return "white space";
      case TokenKind::kIdent:
        return "identifier '" + std::string(raw) + "'";
      case TokenKind::kFunction:
        return "function '" + std::string(raw) + "'";
      case TokenKind::kString:
        return "string " + std::string(raw);
      case TokenKind::kNumber:
        return "number '" + std::string(raw) + "'";
      case TokenKind::kPercentage:
        return "percentage '" + std::string(raw) + "'";
      case TokenKind::kDimension:
        return "dimension '" + std::string(raw) + "'";
      default:
        return "'" + std::string(raw) + "'";
    }
  }

  // Both record the error and return false, for the sub-parsers to pass on.
  bool fail(std::string message, size_t offset) {
    error_ = std::move(message) + " at " + std::to_string(offset);
    return false;
  }
  bool unexpected(const Token& token) {
    if (token.kind == TokenKind::kBadString) return fail("unterminated string", token.offset);
    return fail("unexpected " + describe(token), token.offset);
  }

  // https://www.w3.org/TR/selectors-4/#typedef-complex-selector
  std::optional<ComplexSelector> parse_complex() {
    ComplexSelector complex;
    for (;;) {
      std::optional<CompoundSelector> compound = parse_compound();
      if (!compound) return std::nullopt;
      complex.compounds.push_back(std::move(*compound));
      bool space = peek().kind == TokenKind::kWhitespace;
      skip_whitespace();
      const Token& token = peek();
      Combinator combinator = Combinator::kDescendant;
      if (is_delim(token, '>')) {
        combinator = Combinator::kChild;
      } else if (is_delim(token, '+')) {
        combinator = Combinator::kNextSibling;
      } else if (is_delim(token, '~')) {
        combinator = Combinator::kSubsequentSibling;
      } else if (!space || token.kind == TokenKind::kComma || token.kind == TokenKind::kEnd) {
        return complex;
      } else {
        complex.combinators.push_back(Combinator::kDescendant);
        continue;
      }
      ++pos_;
      skip_whitespace();
      complex.combinators.push_back(combinator);
    }
  }

  // https://www.w3.org/TR/selectors-4/#typedef-compound-selector
  std::optional<CompoundSelector> parse_compound() {
    CompoundSelector compound;
    const Token& first = peek();
    if (first.kind == TokenKind::kIdent) {
      std::string name = lowered(first.value);
      dom::Tag tag = dom::lookup_known_tag(name);
      compound.simple.push_back({.kind = SimpleKind::kType, .name = std::move(name), .tag = tag});
      ++pos_;
    } else if (is_delim(first, '*')) {
      compound.simple.push_back({.kind = SimpleKind::kUniversal});
      ++pos_;
    }
    for (;;) {
      const Token& token = peek();
      if (token.kind == TokenKind::kHash) {
        if (!token.hash_is_id) {
          fail("invalid id '" + std::string(text_.substr(token.offset, token.end - token.offset)) +
                   "'",
               token.offset);
          return std::nullopt;
        }
        compound.simple.push_back({.kind = SimpleKind::kId, .name = token.value});
        ++pos_;
      } else if (is_delim(token, '.')) {
        const Token& name = peek(1);
        if (name.kind != TokenKind::kIdent) {
          unexpected(name);
          return std::nullopt;
        }
        compound.simple.push_back({.kind = SimpleKind::kClass, .name = name.value});
        pos_ += 2;
      } else if (token.kind == TokenKind::kOpenSquare) {
        ++pos_;
        if (!parse_attribute(compound)) return std::nullopt;
      } else if (token.kind == TokenKind::kColon) {
        if (!parse_pseudo(compound)) return std::nullopt;
      } else {
        break;
      }
    }
    if (compound.simple.empty()) {
      unexpected(peek());
      return std::nullopt;
    }
    // A compound that is followed by anything but a combinator, a comma or the end (a type
    // selector after a class, a "|" of a namespace, a stray function) is malformed.
    const Token& after = peek();
    if (after.kind != TokenKind::kWhitespace && after.kind != TokenKind::kComma &&
        after.kind != TokenKind::kEnd && !is_delim(after, '>') && !is_delim(after, '+') &&
        !is_delim(after, '~')) {
      unexpected(after);
      return std::nullopt;
    }
    return compound;
  }

  // https://www.w3.org/TR/selectors-4/#typedef-attribute-selector, after the "[".
  bool parse_attribute(CompoundSelector& compound) {
    SimpleSelector attribute{.kind = SimpleKind::kAttribute};
    skip_whitespace();
    if (peek().kind != TokenKind::kIdent) return unexpected(peek());
    attribute.name = lowered(peek().value);
    attribute.known = attribute.name == "id"      ? SimpleSelector::Known::kId
                      : attribute.name == "class" ? SimpleSelector::Known::kClass
                                                  : SimpleSelector::Known::kOther;
    ++pos_;
    skip_whitespace();
    const Token& op = peek();
    if (op.kind == TokenKind::kCloseSquare) {
      ++pos_;
      compound.simple.push_back(std::move(attribute));
      return true;
    }
    if (is_delim(op, '=')) {
      attribute.match = AttributeMatch::kEquals;
      ++pos_;
    } else if (op.kind == TokenKind::kDelim) {
      constexpr std::array<std::pair<char, AttributeMatch>, 5> kMatchers = {{
          {'~', AttributeMatch::kIncludes},
          {'|', AttributeMatch::kDashMatch},
          {'^', AttributeMatch::kPrefix},
          {'$', AttributeMatch::kSuffix},
          {'*', AttributeMatch::kSubstring},
      }};
      auto found = std::find_if(kMatchers.begin(), kMatchers.end(),
                                [&](const auto& m) { return m.first == op.delim; });
      // The two characters of a matcher are written without anything between them.
      if (found == kMatchers.end() || !is_delim(peek(1), '=')) return unexpected(op);
      attribute.match = found->second;
      pos_ += 2;
    } else {
      return unexpected(op);
    }
    skip_whitespace();
    const Token& value = peek();
    if (value.kind != TokenKind::kIdent && value.kind != TokenKind::kString) {
      return unexpected(value);
    }
    attribute.value = value.value;
    ++pos_;
    skip_whitespace();
    if (peek().kind == TokenKind::kIdent) {
      std::string flag = lowered(peek().value);
      if (flag != "i" && flag != "s") {
        return fail("unknown attribute flag '" + peek().value + "'", peek().offset);
      }
      attribute.ignore_case = flag == "i";
      ++pos_;
      skip_whitespace();
    }
    if (peek().kind != TokenKind::kCloseSquare) return unexpected(peek());
    ++pos_;
    compound.simple.push_back(std::move(attribute));
    return true;
  }

  // https://www.w3.org/TR/selectors-4/#typedef-pseudo-class-selector, at the ":".
  bool parse_pseudo(CompoundSelector& compound) {
    size_t colon = peek().offset;
    const Token& name = peek(1);
    if (name.kind == TokenKind::kColon) {
      const Token& element = peek(2);
      std::string shown = element.kind == TokenKind::kIdent      ? element.value
                          : element.kind == TokenKind::kFunction ? element.value + "()"
                                                                 : "";
      if (shown.empty()) return unexpected(element);
      return fail("unsupported pseudo-element '::" + shown + "'", colon);
    }
    if (name.kind == TokenKind::kIdent) {
      std::string lower = lowered(name.value);
      if (lower == "first-child") {
        compound.simple.push_back(
            {.kind = SimpleKind::kNthChild, .a = 0, .b = 1, .pseudo = "first-child"});
      } else if (lower == "last-child") {
        compound.simple.push_back({.kind = SimpleKind::kLastChild, .pseudo = "last-child"});
      } else {
        return fail("unknown pseudo-class ':" + name.value + "'", colon);
      }
      pos_ += 2;
      return true;
    }
    if (name.kind == TokenKind::kFunction) {
      if (lowered(name.value) != "nth-child") {
        return fail("unknown pseudo-class ':" + name.value + "()'", colon);
      }
      pos_ += 2;
      SimpleSelector nth{.kind = SimpleKind::kNthChild, .pseudo = "nth-child"};
      if (!parse_nth(nth)) return false;
      compound.simple.push_back(std::move(nth));
      return true;
    }
    return unexpected(name);
  }

  bool nth_error(const Token& token) { return fail("invalid :nth-child() argument", token.offset); }

  // The argument of :nth-child(), after the "(" up to and including the ")": the An+B
  // microsyntax of https://www.w3.org/TR/css-syntax-3/#anb-microsyntax (no "of S" clause).
  bool parse_nth(SimpleSelector& nth) {
    skip_whitespace();
    const Token& token = peek();
    bool plus = false;
    const Token* ident = nullptr;
    if (token.kind == TokenKind::kIdent) {
      ident = &token;
    } else if (is_delim(token, '+') && peek(1).kind == TokenKind::kIdent &&
               peek(1).offset == token.end) {
      plus = true;
      ident = &peek(1);
    }
    if (ident != nullptr && !plus &&
        (lowered(ident->value) == "odd" || lowered(ident->value) == "even")) {
      nth.a = 2;
      nth.b = lowered(ident->value) == "odd" ? 1 : 0;
      ++pos_;
    } else if (token.kind == TokenKind::kNumber) {
      if (!token.integer) return nth_error(token);
      nth.b = token.int_value;
      ++pos_;
    } else if (token.kind == TokenKind::kDimension || ident != nullptr) {
      // Split "<a>n<rest>" so that the dimension and the identifier forms share one path.
      std::string unit;
      if (token.kind == TokenKind::kDimension) {
        if (!token.integer) return nth_error(token);
        nth.a = token.int_value;
        unit = lowered(token.value);
      } else {
        std::string name = lowered(ident->value);
        nth.a = 1;
        if (!plus && name.starts_with('-')) {
          nth.a = -1;
          name.erase(0, 1);
        }
        unit = name;
      }
      const Token& written = ident != nullptr ? *ident : token;
      if (unit.empty() || unit[0] != 'n') return nth_error(written);
      pos_ += plus ? 2 : 1;
      std::string_view rest = std::string_view(unit).substr(1);
      if (rest.empty()) {
        if (!parse_nth_b(nth)) return false;
      } else if (rest == "-") {
        skip_whitespace();
        const Token& b = peek();
        if (b.kind != TokenKind::kNumber || !b.integer || b.has_sign) return nth_error(b);
        nth.b = -b.int_value;
        ++pos_;
      } else if (rest[0] == '-' && rest.size() > 1 &&
                 std::all_of(rest.begin() + 1, rest.end(), [](char c) { return is_digit(c); })) {
        int64_t b = 0;
        for (char c : rest.substr(1)) b = std::min<int64_t>(b * 10 + (c - '0'), kIntLimit);
        nth.b = -b;
      } else {
        return nth_error(written);
      }
    } else {
      return nth_error(token);
    }
    skip_whitespace();
    if (peek().kind != TokenKind::kCloseParen) return nth_error(peek());
    ++pos_;
    return true;
  }

  // The optional "+ B" after "An".
  bool parse_nth_b(SimpleSelector& nth) {
    skip_whitespace();
    const Token& token = peek();
    if (token.kind == TokenKind::kNumber && token.has_sign) {
      if (!token.integer) return nth_error(token);
      nth.b = token.int_value;
      ++pos_;
    } else if (is_delim(token, '+') || is_delim(token, '-')) {
      ++pos_;
      skip_whitespace();
      const Token& b = peek();
      if (b.kind != TokenKind::kNumber || !b.integer || b.has_sign) return nth_error(b);
      nth.b = token.delim == '-' ? -b.int_value : b.int_value;
      ++pos_;
    }
    return true;
  }

  std::string_view text_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  std::string error_;
};

namespace {

// Whether the white-space separated list `text` holds `word`.
// Searches for `word` itself (memchr-fast) and then checks that white space or an end stands
// on both sides, rather than splitting the whole text: class selectors test every element.
bool has_word(std::string_view text, std::string_view word) {
  if (word.empty() || std::any_of(word.begin(), word.end(), is_html_space)) return false;
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    size_t end = at + word.size();
    bool starts = at == 0 || is_html_space(text[at - 1]);
    bool ends = end == text.size() || is_html_space(text[end]);
    if (starts && ends) return true;
  }
  return false;
}

bool equal(std::string_view a, std::string_view b, bool ignore_case) {
  return ignore_case ? ascii_iequal(a, b) : a == b;
}

bool attribute_value_matches(const SimpleSelector& s, std::string_view value) {
  std::string_view v = s.value;
  bool i = s.ignore_case;
  switch (s.match) {
    case AttributeMatch::kExists:
      return true;
    case AttributeMatch::kEquals:
      return equal(value, v, i);
    case AttributeMatch::kIncludes: {
      // has_word never finds an empty word or one with white space, as the standard wants.
      if (!i) return has_word(value, v);
      return has_word(lowered(value), lowered(v));
    }
    case AttributeMatch::kDashMatch:
      return equal(value, v, i) || (value.size() > v.size() && value[v.size()] == '-' &&
                                    equal(value.substr(0, v.size()), v, i));
    case AttributeMatch::kPrefix:
      return !v.empty() && value.size() >= v.size() && equal(value.substr(0, v.size()), v, i);
    case AttributeMatch::kSuffix:
      return !v.empty() && value.size() >= v.size() &&
             equal(value.substr(value.size() - v.size()), v, i);
    case AttributeMatch::kSubstring:
      if (v.empty()) return false;
      if (!i) return value.find(v) != std::string_view::npos;
      return lowered(value).find(lowered(v)) != std::string::npos;
  }
  return false;
}

bool nth_matches(int64_t a, int64_t b, int64_t position) {
  if (a == 0) return position == b;
  int64_t d = position - b;
  return d % a == 0 && d / a >= 0;
}

bool is_last_child(const dom::Node& node) {
  for (const dom::Node* n = node.next_sibling(); n != nullptr; n = n->next_sibling()) {
    if (n->kind == dom::NodeKind::kElement) return false;
  }
  return true;
}

bool simple_matches(const SimpleSelector& s, const Document& document, uint32_t index) {
  const dom::Node& node = document.element_node(index);
  switch (s.kind) {
    case SimpleKind::kUniversal:
      return true;
    case SimpleKind::kType:
      if (s.tag != dom::Tag::kFirstDynamic) return node.tag() == s.tag;
      return node.tag() >= dom::Tag::kFirstDynamic && ascii_iequal(node.name(), s.name);
    case SimpleKind::kId: {
      std::optional<std::string_view> id = node.value_at(node.id_attribute());
      return id && *id == s.name;
    }
    case SimpleKind::kClass: {
      std::optional<std::string_view> c = node.value_at(node.class_attribute());
      return c && has_word(*c, s.name);
    }
    case SimpleKind::kAttribute: {
      if (s.match == AttributeMatch::kExists) {
        if (s.known == SimpleSelector::Known::kId) return node.id_attribute() != kNone;
        if (s.known == SimpleSelector::Known::kClass) return node.class_attribute() != kNone;
      }
      for (const dom::Attribute& attribute : node.attributes()) {
        if (attribute.is_named(s.name)) return attribute_value_matches(s, attribute.value());
      }
      return false;
    }
    case SimpleKind::kNthChild:
      return nth_matches(s.a, s.b, node.sibling_position());
    case SimpleKind::kLastChild:
      return is_last_child(node);
  }
  return false;
}

bool compound_matches(const CompoundSelector& compound, const Document& document, uint32_t index) {
  for (const SimpleSelector& s : compound.simple) {
    if (!simple_matches(s, document, index)) return false;
  }
  return true;
}

// The document-order index of the parent element, kNone for the root.
uint32_t parent_of(const Document& document, uint32_t index) {
  const dom::Node* parent = document.element_node(index).parent();
  return parent != nullptr ? parent->element_index() : kNone;
}

// The index of the element sibling before it, kNone for the first.
uint32_t previous_of(const Document& document, uint32_t index) {
  for (const dom::Node* n = document.element_node(index).previous_sibling(); n != nullptr;
       n = n->previous_sibling()) {
    if (n->kind == dom::NodeKind::kElement) return n->element_index();
  }
  return kNone;
}

// How a failed attempt limits the search above it, so that backtracking never retries what
// cannot succeed (the scheme browsers use; without it "a b c d" on a deep page is exponential).
enum class Outcome {
  kMatched,
  kRestartFromLaterSibling,  // the compound failed here; an element further on may do
  kRestartFromDescendant,    // no sibling can help; retry at the closest descendant combinator
  kFailedGlobally,           // no element further up can help either
};

uint32_t next_candidate(const Document& document, uint32_t index, Combinator combinator) {
  return combinator == Combinator::kDescendant || combinator == Combinator::kChild
             ? parent_of(document, index)
             : previous_of(document, index);
}

// Frames of the right-to-left match: compound `k` matched an element and `candidate` is being
// tried for compound k - 1. Kept on a heap stack so that a long selector cannot overflow the
// call stack.
struct Frame {
  size_t k;
  uint32_t candidate;
};

bool complex_matches(const ComplexSelector& complex, const Document& document, uint32_t index,
                     std::vector<Frame>& stack) {
  stack.clear();
  size_t k = complex.compounds.size() - 1;
  uint32_t element = index;
  Outcome outcome;
  for (;;) {
    // Try compound k on `element`.
    if (!compound_matches(complex.compounds[k], document, element)) {
      outcome = Outcome::kRestartFromLaterSibling;
    } else if (k == 0) {
      outcome = Outcome::kMatched;
    } else {
      Combinator combinator = complex.combinators[k - 1];
      uint32_t candidate = next_candidate(document, element, combinator);
      if (candidate != kNone) {
        stack.push_back({k, candidate});
        --k;
        element = candidate;
        continue;
      }
      outcome =
          combinator == Combinator::kNextSibling || combinator == Combinator::kSubsequentSibling
              ? Outcome::kRestartFromDescendant
              : Outcome::kFailedGlobally;
    }
    // Hand `outcome` back to the frames until one of them can try another candidate.
    for (;;) {
      if (stack.empty()) return outcome == Outcome::kMatched;
      Frame& frame = stack.back();
      Combinator combinator = complex.combinators[frame.k - 1];
      if (outcome == Outcome::kMatched || outcome == Outcome::kFailedGlobally ||
          combinator == Combinator::kNextSibling) {
        stack.pop_back();
        continue;
      }
      if (combinator == Combinator::kChild) {
        outcome = Outcome::kRestartFromDescendant;
        stack.pop_back();
        continue;
      }
      if (outcome == Outcome::kRestartFromDescendant &&
          combinator == Combinator::kSubsequentSibling) {
        stack.pop_back();
        continue;
      }
      uint32_t candidate = next_candidate(document, frame.candidate, combinator);
      if (candidate == kNone) {
        outcome = combinator == Combinator::kSubsequentSibling ? Outcome::kRestartFromDescendant
                                                               : Outcome::kFailedGlobally;
        stack.pop_back();
        continue;
      }
      frame.candidate = candidate;
      k = frame.k - 1;
      element = candidate;
      break;
    }
  }
}

bool list_matches(const SelectorList& list, const Document& document, uint32_t index,
                  std::vector<Frame>& stack) {
  for (const ComplexSelector& complex : list.selectors) {
    if (complex_matches(complex, document, index, stack)) return true;
  }
  return false;
}

// The flags of one element for each compound of a list, from the records of its parent and
// previous sibling (null where it has none or they are not looked at): whether compounds 0..k
// match with the element as the subject of k, and whether that holds for the element or an
// ancestor, or for the element or a previous sibling. Parents and previous siblings come
// earlier in document order, so a walk in that order, or a memo that decides them first, needs
// nothing else. Right-to-left matching instead walks the ancestors of every candidate for a
// descendant combinator, which is quadratic on a deeply nested page ("html span" on 20,000
// nested spans took 5 s).
constexpr uint8_t kMatched = 1;
constexpr uint8_t kAncestorOrSelf = 2;
constexpr uint8_t kPreviousOrSelf = 4;
constexpr uint8_t kDecided = 8;

void fill_flags(const SelectorList& list, const Document& document, uint32_t index,
                const uint8_t* parent, const uint8_t* previous, uint8_t* own) {
  size_t base = 0;
  for (const ComplexSelector& complex : list.selectors) {
    size_t last = complex.compounds.size() - 1;
    for (size_t k = 0; k <= last; ++k) {
      size_t slot = base + k;
      bool chain = true;
      if (k > 0) {
        size_t left = slot - 1;
        switch (complex.combinators[k - 1]) {
          case Combinator::kChild:
            chain = parent != nullptr && (parent[left] & kMatched);
            break;
          case Combinator::kDescendant:
            chain = parent != nullptr && (parent[left] & kAncestorOrSelf);
            break;
          case Combinator::kNextSibling:
            chain = previous != nullptr && (previous[left] & kMatched);
            break;
          case Combinator::kSubsequentSibling:
            chain = previous != nullptr && (previous[left] & kPreviousOrSelf);
            break;
        }
      }
      uint8_t flags = kDecided;
      if (chain && compound_matches(complex.compounds[k], document, index)) {
        flags |= kMatched | kAncestorOrSelf | kPreviousOrSelf;
      }
      if (parent != nullptr) flags |= parent[slot] & kAncestorOrSelf;
      if (previous != nullptr) flags |= previous[slot] & kPreviousOrSelf;
      own[slot] = flags;
    }
    base += complex.compounds.size();
  }
}

bool has_combinator(const SelectorList& list, Combinator a, Combinator b) {
  return std::any_of(list.selectors.begin(), list.selectors.end(), [&](const ComplexSelector& c) {
    return std::any_of(c.combinators.begin(), c.combinators.end(),
                       [&](Combinator x) { return x == a || x == b; });
  });
}

void dump_simple(const SimpleSelector& s, std::string& out) {
  switch (s.kind) {
    case SimpleKind::kUniversal:
      out += "universal{}";
      return;
    case SimpleKind::kType:
      out += "type{" + s.name + "}";
      return;
    case SimpleKind::kId:
      out += "id{" + s.name + "}";
      return;
    case SimpleKind::kClass:
      out += "class{" + s.name + "}";
      return;
    case SimpleKind::kAttribute: {
      static constexpr std::array<std::string_view, 7> kOperators = {
          "", "=", "~=", "|=", "^=", "$=", "*="};
      out += "attr{" + s.name;
      if (s.match != AttributeMatch::kExists) {
        out += kOperators[static_cast<size_t>(s.match)];
        out += s.value;
        if (s.ignore_case) out += " i";
      }
      out += "}";
      return;
    }
    case SimpleKind::kNthChild:
      out += std::string(s.pseudo) + "{";
      if (s.pseudo == "nth-child") {
        out += std::to_string(s.a) + "n" + (s.b < 0 ? "" : "+") + std::to_string(s.b);
      }
      out += "}";
      return;
    case SimpleKind::kLastChild:
      out += "last-child{}";
      return;
  }
}

}  // namespace

Selector::Selector(std::unique_ptr<SelectorList> list) : list_(std::move(list)) {}
Selector::Selector(Selector&&) noexcept = default;
Selector& Selector::operator=(Selector&&) noexcept = default;
Selector::~Selector() = default;

bool Selector::matches(const Element& element) const {
  std::vector<Frame> stack;
  return list_matches(*list_, element.document(), element.index(), stack);
}

std::string Selector::dump() const {
  static constexpr std::array<std::string_view, 4> kCombinators = {
      "descendant", "child", "next-sibling", "subsequent-sibling"};
  std::string out = "list{";
  for (size_t i = 0; i < list_->selectors.size(); ++i) {
    const ComplexSelector& complex = list_->selectors[i];
    if (i > 0) out += " ";
    out += "complex{";
    for (size_t k = 0; k < complex.compounds.size(); ++k) {
      if (k > 0) {
        out += " ";
        out += kCombinators[static_cast<size_t>(complex.combinators[k - 1])];
        out += " ";
      }
      out += "compound{";
      for (const SimpleSelector& s : complex.compounds[k].simple) dump_simple(s, out);
      out += "}";
    }
    out += "}";
  }
  out += "}";
  return out;
}

SelectorParseResult parse_selector(std::string_view text) { return SelectorParser(text).parse(); }

namespace {

// Where the elements that can be the subject of one compound lie, as the document tells it.
struct SubjectCandidates {
  enum class Kind {
    kAll,     // the compound names nothing the document keeps: every element can be
    kFrom,    // every element from `first` on can be
    kListed,  // only those of `listed`, from `first` on
  };
  Kind kind = Kind::kAll;
  uint32_t first = 0;  // no element before it is one (kNone: none is)
  std::span<const uint32_t> listed{};
  // The type selector that picked the list of rare tags, which the walk tries first: the list
  // holds the elements of every rare tag.
  const SimpleSelector* tag = nullptr;
  std::optional<dom::Tag> same_tag{};
  std::optional<dom::Tag> other_tag{};
};

// Drops the elements at the front of `candidates.listed` that are not of its tag.
void skip_other_tags(SubjectCandidates& candidates, const Document& document);

bool has_html_space(std::string_view text) {
  return std::any_of(text.begin(), text.end(), is_html_space);
}

// How well simple selector `s` narrows its compound through the index of ids and classes:
// 0 for a name the index holds, 1 for the start of an id, 2 for a part of an id or of a
// class, which is a look at every distinct name; -1 where the index cannot tell.
int index_rank(const SimpleSelector& s) {
  if (s.kind == SimpleKind::kId || s.kind == SimpleKind::kClass) return 0;
  if (s.kind != SimpleKind::kAttribute || s.known == SimpleSelector::Known::kOther ||
      s.match == AttributeMatch::kExists || s.ignore_case || s.value.empty()) {
    return -1;
  }
  if (s.known == SimpleSelector::Known::kClass) {
    // A value without white space lies within one class of the list that matches it.
    if (has_html_space(s.value)) return -1;
    return s.match == AttributeMatch::kEquals || s.match == AttributeMatch::kIncludes ? 0 : 2;
  }
  if (s.match == AttributeMatch::kEquals) return 0;
  if (s.match == AttributeMatch::kPrefix || s.match == AttributeMatch::kDashMatch) return 1;
  return 2;
}

// The first element that can match `s`, whose index_rank is not -1.
uint32_t indexed_first(const SimpleSelector& s, const Document& document) {
  if (s.kind == SimpleKind::kId) return document.first_with_id(s.name);
  if (s.kind == SimpleKind::kClass) return document.first_with_class(s.name);
  bool id = s.known == SimpleSelector::Known::kId;
  switch (index_rank(s)) {
    case 0:
      return id ? document.first_with_id(s.value) : document.first_with_class(s.value);
    case 1:
      return document.first_with_id_prefix(s.value);
    default:
      return id ? document.first_with_id_containing(s.value)
                : document.first_with_class_containing(s.value);
  }
}

// The elements that can be the subject of `compound`: from the first that carries the id or
// class it names (the best narrowing of index_rank), and among the elements the document
// notes where it names a rare tag or an attribute that marks a dialog.
SubjectCandidates subject_candidates(const CompoundSelector& compound, const Document& document) {
  SubjectCandidates candidates;
  const SimpleSelector* best = nullptr;
  for (const SimpleSelector& s : compound.simple) {
    int rank = index_rank(s);
    if (rank >= 0 && (best == nullptr || rank < index_rank(*best))) best = &s;
  }
  if (best != nullptr) {
    candidates.kind = SubjectCandidates::Kind::kFrom;
    candidates.first = indexed_first(*best, document);
  }
  for (const SimpleSelector& s : compound.simple) {
    if (s.kind == SimpleKind::kType && Document::is_rare_tag(s.tag)) {
      candidates.listed = document.rare_tagged();
      candidates.tag = &s;
    } else if (s.kind == SimpleKind::kAttribute && Document::marks_dialog(s.name)) {
      candidates.listed = document.dialog_marked();
    } else {
      continue;
    }
    candidates.kind = SubjectCandidates::Kind::kListed;
    break;
  }
  if (candidates.kind == SubjectCandidates::Kind::kListed) {
    const uint32_t* from =
        candidates.first == kNone
            ? candidates.listed.data() + candidates.listed.size()
            : std::lower_bound(candidates.listed.data(),
                               candidates.listed.data() + candidates.listed.size(),
                               candidates.first);
    candidates.listed =
        candidates.listed.subspan(static_cast<size_t>(from - candidates.listed.data()));
    skip_other_tags(candidates, document);
    candidates.first = candidates.listed.empty() ? kNone : candidates.listed.front();
  } else if (candidates.kind == SubjectCandidates::Kind::kFrom && candidates.first == kNone) {
    candidates.kind = SubjectCandidates::Kind::kListed;  // none, which a list tells as well
  }
  return candidates;
}

void skip_other_tags(SubjectCandidates& candidates, const Document& document) {
  if (candidates.tag == nullptr) return;
  // A page numbers each name it does not know the first time it uses it: the names of the
  // numbers last seen to differ and to match are compared only once for a run of them.
  const SimpleSelector& tag = *candidates.tag;
  size_t skipped = 0;
  for (; skipped < candidates.listed.size(); ++skipped) {
    const dom::Node& node = document.element_node(candidates.listed[skipped]);
    if (tag.tag != dom::Tag::kFirstDynamic) {
      if (node.tag() == tag.tag) break;
      continue;
    }
    if (node.tag() < dom::Tag::kFirstDynamic || node.tag() == candidates.other_tag) continue;
    if (node.tag() == candidates.same_tag) break;
    std::string_view name = node.name();
    if (name.size() == tag.name.size() && ascii_iequal(name, tag.name)) {
      candidates.same_tag = node.tag();
      break;
    }
    candidates.other_tag = node.tag();
  }
  candidates.listed = candidates.listed.subspan(skipped);
}

}  // namespace

uint32_t first_candidate(const Document& document, const Selector& selector) {
  uint32_t start = kNone;
  for (const ComplexSelector& complex : selector.list().selectors) {
    SubjectCandidates candidates = subject_candidates(complex.compounds.back(), document);
    if (candidates.kind == SubjectCandidates::Kind::kAll) return 0;
    start = std::min(start, candidates.first);
  }
  return start;
}

bool names_candidates(const Selector& selector) {
  return std::all_of(
      selector.list().selectors.begin(), selector.list().selectors.end(),
      [](const ComplexSelector& complex) {
        const std::vector<SimpleSelector>& simple = complex.compounds.back().simple;
        return std::any_of(simple.begin(), simple.end(), [](const SimpleSelector& s) {
          return index_rank(s) >= 0 ||
                 (s.kind == SimpleKind::kType && Document::is_rare_tag(s.tag)) ||
                 (s.kind == SimpleKind::kAttribute && Document::marks_dialog(s.name));
        });
      });
}

void for_each_candidate(const Document& document, const Selector& selector,
                        FunctionRef<bool(uint32_t)> visit) {
  const std::vector<ComplexSelector>& selectors = selector.list().selectors;
  std::vector<SubjectCandidates> all;
  all.reserve(selectors.size());
  uint32_t start = kNone;
  bool listed = true;
  for (const ComplexSelector& complex : selectors) {
    SubjectCandidates candidates = subject_candidates(complex.compounds.back(), document);
    start = std::min(start, candidates.first);
    listed = listed && candidates.kind == SubjectCandidates::Kind::kListed;
    // Selectors of a list often share their subject's tag, and so their candidates.
    bool again = std::any_of(all.begin(), all.end(), [&](const SubjectCandidates& known) {
      return known.listed.data() == candidates.listed.data() &&
             known.listed.size() == candidates.listed.size() && known.tag != nullptr &&
             candidates.tag != nullptr && known.tag->tag == candidates.tag->tag &&
             known.tag->name == candidates.tag->name;
    });
    if (!again) all.push_back(candidates);
  }
  if (!listed) {
    for (uint32_t i = start; i < document.size(); ++i) {
      if (!visit(i)) return;
    }
    return;
  }
  // The lists merged in document order, each element once.
  while (true) {
    uint32_t next = kNone;
    for (const SubjectCandidates& candidates : all) {
      if (!candidates.listed.empty()) next = std::min(next, candidates.listed.front());
    }
    if (next == kNone || !visit(next)) return;
    for (SubjectCandidates& candidates : all) {
      if (!candidates.listed.empty() && candidates.listed.front() == next) {
        candidates.listed = candidates.listed.subspan(1);
        skip_other_tags(candidates, document);
      }
    }
  }
}

MatchMemo::MatchMemo(const Document& document, const Selector& selector, Reach reach)
    : document_(document), list_(selector.list()) {
  for (const ComplexSelector& complex : list_.selectors) width_ += complex.compounds.size();
  link_parent_ = reach == Reach::kSelfOrAncestor ||
                 has_combinator(list_, Combinator::kChild, Combinator::kDescendant);
  link_previous_ = has_combinator(list_, Combinator::kNextSibling, Combinator::kSubsequentSibling);
  // Without links no answer depends on another element's, and nothing is kept.
  bool keeps = link_parent_ || link_previous_;
  flags_ = ZeroedBytes((keeps ? static_cast<size_t>(document.size()) : 1) * width_);
}

MatchMemo::~MatchMemo() = default;

const uint8_t* MatchMemo::decide(uint32_t index) {
  if (!link_parent_ && !link_previous_) {
    fill_flags(list_, document_, index, nullptr, nullptr, flags_.data());
    ++decided_;
    return flags_.data();
  }
  auto flags_of = [this](uint32_t at) { return &flags_[static_cast<size_t>(at) * width_]; };
  if (*flags_of(index) & kDecided) return flags_of(index);
  // An element's parent and previous sibling are decided before it, without recursion: the
  // chain of undecided ones above a deep element can be as long as the page.
  pending_.push_back(index);
  while (!pending_.empty()) {
    uint32_t at = pending_.back();
    uint32_t parent = link_parent_ ? parent_of(document_, at) : kNone;
    if (parent != kNone && !(*flags_of(parent) & kDecided)) {
      pending_.push_back(parent);
      continue;
    }
    uint32_t previous = link_previous_ ? previous_of(document_, at) : kNone;
    if (previous != kNone && !(*flags_of(previous) & kDecided)) {
      pending_.push_back(previous);
      continue;
    }
    fill_flags(list_, document_, at, parent != kNone ? flags_of(parent) : nullptr,
               previous != kNone ? flags_of(previous) : nullptr, flags_of(at));
    ++decided_;
    pending_.pop_back();
  }
  return flags_of(index);
}

bool MatchMemo::matches(uint32_t index) {
  // Most elements a walk asks about fail every subject compound, which they are told without
  // deciding them; an element whose answer another needs is decided when that one is asked.
  if (std::none_of(list_.selectors.begin(), list_.selectors.end(), [&](const ComplexSelector& c) {
        return compound_matches(c.compounds.back(), document_, index);
      })) {
    return false;
  }
  const uint8_t* flags = decide(index);
  size_t base = 0;
  for (const ComplexSelector& complex : list_.selectors) {
    base += complex.compounds.size();
    if (flags[base - 1] & kMatched) return true;
  }
  return false;
}

bool MatchMemo::matches_self_or_ancestor(uint32_t index) {
  const uint8_t* flags = decide(index);
  size_t base = 0;
  for (const ComplexSelector& complex : list_.selectors) {
    base += complex.compounds.size();
    if (flags[base - 1] & kAncestorOrSelf) return true;
  }
  return false;
}

void for_each_match(const Document& document, const Selector& selector,
                    FunctionRef<bool(const Element&)> visit) {
  const SelectorList& list = selector.list();
  bool simple = std::all_of(list.selectors.begin(), list.selectors.end(),
                            [](const ComplexSelector& c) { return c.compounds.size() == 1; });
  if (simple) {
    auto matches = [&](uint32_t i) {
      return std::any_of(
          list.selectors.begin(), list.selectors.end(),
          [&](const ComplexSelector& c) { return compound_matches(c.compounds[0], document, i); });
    };
    // Most selectors the blockers use name an id or a class, which most pages do not have:
    // the index says so without a walk, and otherwise where the walk can start.
    for_each_candidate(document, selector,
                       [&](uint32_t i) { return !matches(i) || visit(document.element(i)); });
    return;
  }
  MatchMemo memo(document, selector);
  for_each_candidate(document, selector,
                     [&](uint32_t i) { return !memo.matches(i) || visit(document.element(i)); });
}

std::optional<Element> select_first(const Document& document, const Selector& selector) {
  std::optional<Element> first;
  for_each_match(document, selector, [&](const Element& element) {
    first = element;
    return false;
  });
  return first;
}

std::vector<Element> select_all(const Document& document, const Selector& selector) {
  std::vector<Element> all;
  for_each_match(document, selector, [&](const Element& element) {
    all.push_back(element);
    return true;
  });
  return all;
}

}  // namespace dc::html
