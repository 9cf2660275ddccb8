// The floor of a userscript run: reads the page dump the way the userscript does and parses it
// into a document, nothing else. bench/run compares every run with this one on the same page.
//
//   parse_only PAGE
//
// Prints the number of elements, so that a page that parses into nothing stands out.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fatal.h"
#include "file_io.h"
#include "html/document.h"

namespace {

// The HTML parsers this program can measure. Only the one the userscript uses today; a second
// one would be chosen here by a command-line option, so both are timed by the same program.
enum class Parser { kGumbo };

// Parses `text` with `parser` and prints the number of elements while the document is still
// alive: the userscript, too, frees its document only at the end, and output written after
// freeing it would be charged with malloc's sweep of all the freed blocks.
void parse_and_report(Parser parser, std::string_view text) {
  switch (parser) {
    case Parser::kGumbo: {
      dc::html::Document document = dc::html::Document::parse(text);
      std::printf("%u elements\n", static_cast<unsigned>(document.size()));
      return;
    }
  }
}

std::string read_page(const std::string& path) {
  dc::InputFile::OpenResult opened = dc::InputFile::open(path);
  if (opened.error != 0) {
    dc::fatal("Could not open \"" + path + "\": " + std::string(dc::os_error(opened.error)));
  }
  std::string text;
  if (int error = opened.file.read_all(text); error != 0) {
    dc::fatal("Could not read \"" + path + "\": " + std::string(dc::os_error(error)));
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: parse_only PAGE\n", stderr);
    return 2;
  }
  std::string text = read_page(argv[1]);
  parse_and_report(Parser::kGumbo, text);
  return 0;
}
