#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "xml/input.h"

namespace dc::xml {

// A place in the input. Lines and columns start at 1; a line ends at each line feed, and a
// column counts bytes, not characters, so a tab or a multi-byte character does not widen it.
struct Position {
  uint64_t line = 1;
  uint64_t column = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

// One attribute of an empty-element tag, as written: no entity or character reference is
// expanded and no white space is normalised.
struct Attribute {
  std::string name;
  std::string value;        // the bytes between the quotes
  Position position;        // of the name's first byte
  Position value_position;  // of the first byte after the opening quote
};

enum class TokenKind { kStartTag, kEndTag, kEmptyElementTag, kText, kEndOfFile };

struct Token {
  TokenKind kind = TokenKind::kEndOfFile;
  // The '<' of a tag, the first byte of text, or the end of the input.
  Position position;
  // Tags: the bytes between '<' (or "</") and the first white space, '/' or '>'.
  std::string name;
  // Empty-element tags only, in the order written. Start tags are scanned for their end but
  // their attributes are neither kept nor checked.
  std::vector<Attribute> attributes;
  // Text: the raw bytes, untrimmed, references unexpanded; a CDATA section gives its content.
  std::string text;
};

enum class ErrorKind {
  kRead,       // the input could not be read
  kMarkup,     // malformed markup, including end tags that close nothing or the wrong element
  kAttribute,  // malformed attribute syntax in an empty-element tag
};

// What is wrong and where. `message` is one line of valid UTF-8 without the position, such as
// "mismatched end tag: expected </root>, found </roo>"; bytes from the input in it are shown
// through printable().
struct Error {
  ErrorKind kind = ErrorKind::kMarkup;
  Position position;
  std::string message;
};

struct ReadResult {
  Token token;
  std::optional<Error> error;  // set: `token` means nothing
  bool ok() const { return !error.has_value(); }
};

struct ReaderOptions {
  // Text and CDATA are reported as tokens. Off, they are passed over without being stored, so
  // memory stays bounded by the largest tag however long the text between tags is.
  bool report_text = true;
};

// A pull reader for the XML subset that rule files are written in. It accepts several
// top-level elements or none, text at the top level, and elements still open at the end of the
// input; comments (a "--" inside one is fine), CDATA sections, the XML declaration, processing
// instructions and a document type declaration (with an internal subset) are passed over.
// An end tag must name the innermost open element, with white space allowed after the name;
// one with nothing open is an error. Empty-element tags are tokens of their own, and only their
// attributes are checked: a quote character in a name, a name without '=' and value, a value
// not in quotes, and a name given twice are errors. A '>' inside a quoted value does not end a
// tag, in start tags as well.
//
// After an error every further call reports the same error.
class Reader {
 public:
  // Bytes are read from `input` in chunks of kChunkSize; `input` must outlive the reader.
  explicit Reader(Input& input, ReaderOptions options = {});

  ReadResult next();

  static constexpr size_t kChunkSize = 64 * 1024;

 private:
  // The next byte, or -1 at the end of the input or after a failed read.
  int peek();
  void advance();
  bool at_end() { return peek() < 0; }
  // The error for meeting the end of the input inside a construct that started at `start`: a
  // read error when the end came from a failed read.
  Error end_error(Position start, const char* what);

  // Each sub-reader returns nothing for a construct that is passed over.
  std::optional<ReadResult> text();
  std::optional<ReadResult> markup();
  ReadResult tag(Position start);
  // Reads one attribute of the tag that began at `start`. A fault in its syntax is kept in
  // `fault` (the first one only) and reading goes on, since it counts only if the tag turns out
  // to be an empty-element tag; `closes` is set when an unquoted value runs into "/>". Returns
  // the error that ends reading, such as the end of the input.
  std::optional<Error> attribute(Position start, Attribute& attribute, std::optional<Error>& fault,
                                 bool& closes);
  ReadResult end_tag(Position start);
  std::optional<Error> comment(Position start);
  std::optional<ReadResult> cdata(Position start);
  std::optional<Error> processing_instruction(Position start);
  std::optional<Error> doctype(Position start);
  // Consumes `word` byte by byte; false at the first byte that differs.
  bool expect(const char* word);
  void skip_space();

  ReadResult fail(Error error);

  Input& input_;
  ReaderOptions options_;
  std::vector<char> buffer_;
  size_t offset_ = 0;
  size_t filled_ = 0;
  int read_error_ = 0;
  bool input_done_ = false;
  Position position_;
  std::vector<std::string> open_;
  std::optional<Error> error_;
};

}  // namespace dc::xml
