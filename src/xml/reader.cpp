/*
 * Turns a byte stream into tokens for text, tags and the end of input, one per call, holding only
 * one buffer of input at a time. Control runs from next() to text() or markup(), which picks a
 * parser by the characters after '<'; comments, processing instructions and document type
 * declarations are skipped without a token. All of them share one cursor, moved by peek() and
 * advance(), and a stack of open element names that start tags push and end tags pop. The first
 * failure is stored and ends the reading.
 */
#include "xml/reader.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "support/os_error.h"
#include "xml/printable.h"

namespace dc::xml {
namespace {

constexpr const char* kEndInTag = "unexpected end of file inside a tag";

constexpr bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool is_quote(int c) { return c == '"' || c == '\''; }

bool before(const Position& a, const Position& b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// The second occurrence of the first name written twice, in writing order.
std::optional<Error> repeated_name(const std::vector<Attribute>& attributes) {
  std::vector<size_t> order(attributes.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices instead of attributes keeps the writing order at hand. The stable sort puts
  // equal names side by side in that order, so an entry equal to its predecessor is a repeat.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return attributes[a].name < attributes[b].name; });
  std::optional<size_t> repeat;
  for (size_t i = 1; i < order.size(); ++i) {
    if (attributes[order[i]].name != attributes[order[i - 1]].name) continue;
    // The smallest index is the earliest repeat in the tag. For the names b a a b the order is 1 2
    // 0 3, the repeats are 2 and 3, and 2 wins.
    if (!repeat || order[i] < *repeat) repeat = order[i];
  }
  if (!repeat) return std::nullopt;
  const Attribute& attribute = attributes[*repeat];
  return Error{ErrorKind::kAttribute, attribute.position,
               "attribute " + quoted(attribute.name) + " repeated"};
}

}  // namespace

Reader::Reader(Input& input, ReaderOptions options)
    : input_(input), options_(options), buffer_(kChunkSize) {}

// Returns the next byte without consuming it, refilling the buffer when it is used up, or -1 at
// the end and after a failed read alike; read_error_ tells the two apart. The cast to unsigned
// char keeps bytes from 0x80 up from turning negative and passing for the end.
int Reader::peek() {
  if (offset_ < filled_) return static_cast<unsigned char>(buffer_[offset_]);
  if (input_done_) return -1;
  Chunk chunk = input_.read(buffer_.data(), buffer_.size());
  offset_ = 0;
  filled_ = chunk.error != 0 ? 0 : chunk.size;
  if (chunk.error != 0) read_error_ = chunk.error;
  if (filled_ == 0) {
    input_done_ = true;
    return -1;
  }
  return static_cast<unsigned char>(buffer_[0]);
}

// Call only after peek() has returned a byte, since the buffer is read here without a bounds
// check. Columns count bytes, not characters.
void Reader::advance() {
  if (buffer_[offset_] == '\n') {
    ++position_.line;
    position_.column = 1;
  } else {
    ++position_.column;
  }
  ++offset_;
}

void Reader::skip_space() {
  while (is_space(peek())) advance();
}

// Matched characters stay consumed when a later one differs; the differing one is left unread.
bool Reader::expect(const char* word) {
  for (; *word != '\0'; ++word) {
    if (peek() != static_cast<unsigned char>(*word)) return false;
    advance();
  }
  return true;
}

// A failed read looks like an early end to the parsers, so it is checked first and reported where
// reading stopped. A genuine end is blamed on `start`, where the unfinished construct began.
Error Reader::end_error(Position start, const char* what) {
  if (read_error_ != 0) {
    return Error{ErrorKind::kRead, position_, "read error: " + std::string(os_error(read_error_))};
  }
  return Error{ErrorKind::kMarkup, start, what};
}

// Keeps a copy, so that later calls to next() return the same error and read no further.
ReadResult Reader::fail(Error error) {
  error_ = error;
  return ReadResult{Token{}, std::move(error)};
}

ReadResult Reader::next() {
  if (error_) return ReadResult{Token{}, error_};
  // Loops because skipped markup, and text nobody asked for, yield no result.
  for (;;) {
    int c = peek();
    if (c < 0) {
      if (read_error_ != 0) return fail(end_error(position_, ""));
      Token token;
      token.kind = TokenKind::kEndOfFile;
      token.position = position_;
      return ReadResult{std::move(token), std::nullopt};
    }
    std::optional<ReadResult> result = c == '<' ? markup() : text();
    if (result) return std::move(*result);
  }
}

// Bytes are kept as written, with references such as &amp; left undecoded. Unreported text must
// still be consumed, which also keeps the position right.
std::optional<ReadResult> Reader::text() {
  Token token;
  token.kind = TokenKind::kText;
  token.position = position_;
  for (int c = peek(); c >= 0 && c != '<'; c = peek()) {
    if (options_.report_text) token.text += static_cast<char>(c);
    advance();
  }
  if (!options_.report_text) return std::nullopt;
  return ReadResult{std::move(token), std::nullopt};
}

// `start` is the position of '<', taken before it is consumed, so that errors and tokens point at
// the beginning of the construct.
std::optional<ReadResult> Reader::markup() {
  Position start = position_;
  advance();
  int c = peek();
  if (c == '/') {
    advance();
    return end_tag(start);
  }
  if (c == '?') {
    advance();
    if (auto error = processing_instruction(start)) return fail(*error);
    return std::nullopt;
  }
  if (c != '!') return tag(start);
  advance();
  std::optional<Error> error;
  if (peek() == '-' && expect("--")) {
    error = comment(start);
  } else if (peek() == '[' && expect("[CDATA[")) {
    return cdata(start);
  } else if (peek() == 'D' && expect("DOCTYPE")) {
    error = doctype(start);
  } else if (at_end()) {
    error = end_error(start, kEndInTag);
  } else {
    error = Error{ErrorKind::kMarkup, start,
                  "'<!' starts no comment, CDATA section or document type declaration"};
  }
  if (error) return fail(*error);
  return std::nullopt;
}

ReadResult Reader::tag(Position start) {
  Token token;
  token.position = start;
  for (int c = peek(); c >= 0 && !is_space(c) && c != '/' && c != '>' && c != '<'; c = peek()) {
    token.name += static_cast<char>(c);
    advance();
  }
  if (token.name.empty()) {
    if (at_end()) return fail(end_error(start, kEndInTag));
    return fail(Error{ErrorKind::kMarkup, start, "expected an element name after '<'"});
  }
  // The first attribute fault is held back while the tag is read on, so a markup or read error
  // found later in the tag takes precedence.
  std::optional<Error> fault;
  bool empty = false;
  while (!empty) {
    skip_space();
    int c = peek();
    if (c < 0) return fail(end_error(start, kEndInTag));
    if (c == '>') {
      advance();
      break;
    }
    if (c == '/' || c == '<') {
      Position at = position_;
      advance();
      if (c == '/' && peek() == '>') {
        advance();
        empty = true;
        break;
      }
      return fail(Error{ErrorKind::kMarkup, at,
                        c == '<' ? "'<' inside a tag: is a '>' missing before it?"
                                 : "'/' inside a tag must be followed by '>'"});
    }
    Attribute read;
    // Only an end of input comes back as an error here; other problems go to `fault`. Each call
    // consumes at least one byte, because the checks above leave a name character or '=' next, so
    // the loop advances.
    if (auto error = attribute(start, read, fault, empty)) return fail(*error);
    token.attributes.push_back(std::move(read));
  }
  // A start tag is reported by its name alone: its attributes and any held fault are dropped. The
  // name is pushed for end_tag() to match.
  if (!empty) {
    token.kind = TokenKind::kStartTag;
    token.attributes.clear();
    open_.push_back(token.name);
    return ReadResult{std::move(token), std::nullopt};
  }
  token.kind = TokenKind::kEmptyElementTag;
  if (auto repeat = repeated_name(token.attributes)) {
    // Repeats are found only after the whole tag is read, so positions decide which fault is
    // reported. In <a b="1" b="2" c/> the second b comes before the valueless c and wins.
    if (!fault || before(repeat->position, fault->position)) fault = repeat;
  }
  if (fault) return fail(*fault);
  return ReadResult{std::move(token), std::nullopt};
}

// Reads one attribute and goes on after a fault, so that the tag's end is still found. `closes` is
// set when an unquoted value runs into the "/>" that ends the tag.
std::optional<Error> Reader::attribute(Position start, Attribute& attribute,
                                       std::optional<Error>& fault, bool& closes) {
  auto note = [&fault](Position at, std::string message) {
    if (!fault) fault = Error{ErrorKind::kAttribute, at, std::move(message)};
  };
  attribute.position = position_;
  for (int c = peek(); c >= 0 && !is_space(c) && c != '=' && c != '/' && c != '>' && c != '<';
       c = peek()) {
    if (is_quote(c)) note(position_, "quote character in attribute name");
    attribute.name += static_cast<char>(c);
    advance();
  }
  std::string no_value = "attribute " + quoted(attribute.name) + " has no value";
  skip_space();
  if (peek() != '=') {
    if (!attribute.name.empty()) note(attribute.position, no_value);
    return std::nullopt;
  }
  if (attribute.name.empty()) note(attribute.position, "'=' without an attribute name");
  advance();
  skip_space();
  int c = peek();
  attribute.value_position = position_;
  if (c < 0) return end_error(start, kEndInTag);
  // The delimiter stays unread for tag(): in <a b=/> the "/>" still closes the element.
  if (c == '>' || c == '/') {
    note(attribute.position, no_value);
    return std::nullopt;
  }
  if (!is_quote(c)) {
    note(position_, "value of attribute " + quoted(attribute.name) + " is not quoted");
    for (; c >= 0 && !is_space(c) && c != '>' && c != '<'; c = peek()) {
      advance();
      // A slash ends an unquoted value only when '>' follows: b=1/> gives the value 1 and closes
      // the tag, while b=x/y keeps its slash.
      if (c == '/' && peek() == '>') {
        advance();
        closes = true;
        break;
      }
      attribute.value += static_cast<char>(c);
    }
    return std::nullopt;
  }
  int quote = c;
  advance();
  attribute.value_position = position_;
  // Only the same kind of quote ends the value, so '<', '>', line feeds and the other quote are
  // taken as content.
  for (c = peek(); c >= 0 && c != quote; c = peek()) {
    attribute.value += static_cast<char>(c);
    advance();
  }
  if (c < 0) return end_error(start, kEndInTag);
  advance();
  return std::nullopt;
}

ReadResult Reader::end_tag(Position start) {
  std::string name;
  // A slash does not end the name here, so </a/> is read as the name "a/".
  for (int c = peek(); c >= 0 && !is_space(c) && c != '>' && c != '<'; c = peek()) {
    name += static_cast<char>(c);
    advance();
  }
  if (name.empty()) {
    if (at_end()) return fail(end_error(start, kEndInTag));
    return fail(Error{ErrorKind::kMarkup, start, "expected an element name after '</'"});
  }
  skip_space();
  int c = peek();
  if (c < 0) return fail(end_error(start, kEndInTag));
  std::string shown = "</" + printable(name) + ">";
  if (c != '>') {
    return fail(
        Error{ErrorKind::kMarkup, position_, "unexpected text after the name in end tag " + shown});
  }
  advance();
  if (open_.empty()) {
    return fail(Error{ErrorKind::kMarkup, start, "end tag " + shown + " with no open element"});
  }
  // Elements must close in reverse order of opening: after <a><b>, </a> is a mismatch because b is
  // on top.
  if (open_.back() != name) {
    return fail(
        Error{ErrorKind::kMarkup, start,
              "mismatched end tag: expected </" + printable(open_.back()) + ">, found " + shown});
  }
  open_.pop_back();
  Token token;
  token.kind = TokenKind::kEndTag;
  token.position = start;
  token.name = std::move(name);
  return ReadResult{std::move(token), std::nullopt};
}

std::optional<Error> Reader::comment(Position start) {
  // Starts at zero so that the opening dashes do not count: <!--> is still open. Further dashes do
  // no harm, so ---> closes too.
  int dashes = 0;
  for (;;) {
    int c = peek();
    if (c < 0) return end_error(start, "unclosed comment");
    advance();
    if (c == '>' && dashes >= 2) return std::nullopt;
    dashes = c == '-' ? dashes + 1 : 0;
  }
}

std::optional<ReadResult> Reader::cdata(Position start) {
  Token token;
  token.kind = TokenKind::kText;
  token.position = start;
  int brackets = 0;
  for (;;) {
    int c = peek();
    if (c < 0) return fail(end_error(start, "unclosed CDATA section"));
    advance();
    if (c == '>' && brackets >= 2) break;
    brackets = c == ']' ? brackets + 1 : 0;
    if (options_.report_text) token.text += static_cast<char>(c);
  }
  if (!options_.report_text) return std::nullopt;
  // The two brackets of the closing "]]>" were appended before '>' revealed them as the end. For
  // "x]]]>" the text is "x]]]" here and becomes "x]".
  token.text.resize(token.text.size() - 2);
  return ReadResult{std::move(token), std::nullopt};
}

std::optional<Error> Reader::processing_instruction(Position start) {
  // The '?' of the opening "<?" is not counted, so "<?>" does not close itself.
  int previous = 0;
  for (;;) {
    int c = peek();
    if (c < 0) return end_error(start, "unclosed processing instruction");
    advance();
    if (c == '>' && previous == '?') return std::nullopt;
    previous = c;
  }
}

// Skips to the '>' that lies outside both quotes and the bracketed internal subset. Quotes are
// tested first, because a quoted '>' or ']' has no meaning of its own.
std::optional<Error> Reader::doctype(Position start) {
  int quote = 0;
  bool subset = false;
  for (;;) {
    int c = peek();
    if (c < 0) return end_error(start, "unclosed document type declaration");
    Position here = position_;
    advance();
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (is_quote(c)) {
      quote = c;
    } else if (subset && c == ']') {
      subset = false;
    } else if (subset && c == '<') {
      // A comment in the internal subset may hold quotes and brackets of its own.
      if (expect("!--")) {
        // An unclosed comment is reported at its own '<', not at the declaration's start.
        if (auto error = comment(here)) return error;
      }
    } else if (!subset && c == '[') {
      subset = true;
    } else if (!subset && c == '>') {
      return std::nullopt;
    }
  }
}

}  // namespace dc::xml
