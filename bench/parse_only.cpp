// The floor of a userscript run: reads the page dump the way the userscript does and parses it
// into a document, nothing else. bench/run compares every run with this one on the same page.
//
//   parse_only [--parser=own|gumbo|--scan] PAGE
//
// "own" (the default) is the parser the userscript uses; "gumbo" is Debian's libgumbo, the
// one it used before, for comparison. Prints the number of elements, so that a page that
// parses into nothing stands out. --scan reads the page the same way and only finds every '<'
// in it with memchr: what reading and touching each byte once costs, the floor of any parser.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fatal.h"
#include "file_io.h"
#include "html/document.h"
#include "html/gumbo_tree.h"

namespace {

// The HTML parsers this program can measure, so that both are timed by the same program.
enum class Parser { kOwn, kGumbo, kScan };

// Parses `text` with `parser` and prints the number of elements while the document is still
// alive: the userscript, too, frees its document only at the end, and output written after
// freeing it would be charged with malloc's sweep of all the freed blocks.
void parse_and_report(Parser parser, std::string_view text) {
  switch (parser) {
    case Parser::kOwn: {
      dc::html::Document document = dc::html::Document::parse(text);
      std::printf("%u elements\n", static_cast<unsigned>(document.size()));
      return;
    }
    case Parser::kGumbo: {
      dc::html::Document document = dc::html::Document::from_tree(dc::html::parse_with_gumbo(text));
      std::printf("%u elements\n", static_cast<unsigned>(document.size()));
      return;
    }
    case Parser::kScan: {
      size_t tags = 0;
      const char* end = text.data() + text.size();
      for (const char* p = text.data();
           (p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)))) !=
           nullptr;
           ++p) {
        ++tags;
      }
      std::printf("%zu '<'\n", tags);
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
  Parser parser = Parser::kOwn;
  int page = 1;
  if (argc == 3 && std::string_view(argv[1]) == "--parser=gumbo") {
    parser = Parser::kGumbo;
    page = 2;
  } else if (argc == 3 && std::string_view(argv[1]) == "--parser=own") {
    page = 2;
  } else if (argc == 3 && std::string_view(argv[1]) == "--scan") {
    parser = Parser::kScan;
    page = 2;
  } else if (argc != 2) {
    std::fputs("usage: parse_only [--parser=own|gumbo|--scan] PAGE\n", stderr);
    return 2;
  }
  std::string text = read_page(argv[page]);
  parse_and_report(parser, text);
  return 0;
}
