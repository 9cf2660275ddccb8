// Rule files: the XML pull reader and the mapping of command elements to commands. Whatever the
// file holds, reading it gives either the commands, each a line the browser reads back as meant,
// or one error with a one-line UTF-8 message; and the reader's tokens do not depend on where
// its buffer boundaries fall.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check.h"
#include "command_check.h"
#include "rules/rule_file.h"
#include "support/utf8.h"
#include "xml/input.h"
#include "xml/reader.h"

namespace {

std::string position_text(const dc::xml::Position& position) {
  return std::to_string(position.line) + ":" + std::to_string(position.column);
}

// Everything a reader reports, flattened so two readings can be compared.
std::string tokens_of(dc::xml::Input& input, size_t& empty_elements) {
  dc::xml::Reader reader(input);
  std::string out;
  empty_elements = 0;
  for (;;) {
    dc::xml::ReadResult next = reader.next();
    if (!next.ok()) {
      const dc::xml::Error& error = *next.error;
      out += "error " + std::to_string(static_cast<int>(error.kind)) + " at " +
             position_text(error.position) + ": " + error.message + "\n";
      if (error.message.find_first_of("\r\n") != std::string::npos ||
          !dc::is_valid_utf8(error.message))
        dc::fuzz::fail("an error message that is not one line of UTF-8",
                       dc::fuzz::c_escaped(error.message));
      return out;
    }
    const dc::xml::Token& token = next.token;
    out += std::to_string(static_cast<int>(token.kind)) + " at " + position_text(token.position) +
           " <" + token.name + "> text(" + token.text + ")";
    for (const dc::xml::Attribute& attribute : token.attributes) {
      out += " " + attribute.name + "@" + position_text(attribute.position) + "=" +
             attribute.value + "@" + position_text(attribute.value_position);
    }
    out += "\n";
    if (token.kind == dc::xml::TokenKind::kEmptyElementTag) ++empty_elements;
    if (token.kind == dc::xml::TokenKind::kEndOfFile) return out;
  }
}

// The input as a file: rule files are read through a descriptor.
std::string file_with(std::string_view text) {
  static int fd = [] {
    int created = ::memfd_create("rule-file", 0);
    if (created < 0) std::abort();
    return created;
  }();
  if (::ftruncate(fd, 0) != 0 ||
      ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
    std::abort();
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte sets the chunk size of the second reading.
  size_t chunk = 1 + data[0] % 16;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  dc::xml::StringInput whole(text);
  dc::xml::StringInput pieces(text, chunk);
  size_t empty_elements = 0;
  size_t ignored = 0;
  std::string expected = tokens_of(whole, empty_elements);
  std::string actual = tokens_of(pieces, ignored);
  if (expected != actual) {
    dc::fuzz::fail("tokens depend on buffer boundaries",
                   "file: \"" + dc::fuzz::c_escaped(text) + "\"\nchunk: " + std::to_string(chunk) +
                       "\nwhole:\n" + dc::fuzz::c_escaped(expected, 2000) + "\nin pieces:\n" +
                       dc::fuzz::c_escaped(actual, 2000));
  }

  dc::RuleFileResult result = dc::read_rule_file(file_with(text));
  if (!result.ok()) {
    const dc::RuleFileError& error = *result.error;
    if (error.message.empty() || error.message.find_first_of("\r\n") != std::string::npos ||
        !dc::is_valid_utf8(error.message))
      dc::fuzz::fail("a rule file error that is not one line of UTF-8",
                     "file: \"" + dc::fuzz::c_escaped(text) + "\"\nmessage: \"" +
                         dc::fuzz::c_escaped(error.message) + "\"");
    return 0;
  }
  if (result.commands.size() != empty_elements)
    dc::fuzz::fail("not one command per command element",
                   "file: \"" + dc::fuzz::c_escaped(text) +
                       "\"\ncommands: " + std::to_string(result.commands.size()) +
                       ", empty-element tags: " + std::to_string(empty_elements));
  for (const dc::QuteCommand& command : result.commands) dc::fuzz::check_command(command);
  return 0;
}
