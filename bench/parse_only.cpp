// The floor of a userscript run: reads the page dump the way the userscript does and parses it
// into a document, nothing else. bench/run compares every run with this one on the same page.
//
//   parse_only [--parser=own|gumbo|--scan] PAGE
//
// "own" (the default) is the parser the userscript uses; "gumbo" is Debian's libgumbo, the
// one it used before, for comparison (only where the build found gumbo). Prints the number of
// elements, so that a page that parses into nothing stands out. --scan reads the page the same
// way and only finds every '<' in it with memchr: what reading and touching each byte once
// costs, the floor of any parser.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "html/document.h"
#include "run/fatal.h"
#include "run/steps.h"
#include "support/file_io.h"
#include "support/os_error.h"
#ifdef DC_GUMBO
#include "gumbo_parse.h"
#endif

namespace {

// Ends the run as the userscript does on a page it cannot read.
void stop_if(const std::optional<dc::Stop>& stop) {
  if (stop) dc::fatal(stop->message);
}

enum class Parser { kOwn, kGumbo, kScan };

size_t count_tags(std::string_view text) {
  size_t tags = 0;
  const char* end = text.data() + text.size();
  for (const char* p = text.data();
       (p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)))) != nullptr;
       ++p) {
    ++tags;
  }
  return tags;
}

// Reads and parses the page with `parser` and prints what it found. Our document is not
// freed, as the userscript does not free its own: the process ends right after.
// The page's bytes, read as the userscript reads them.
dc::FileBytes read_page(dc::InputFile& file) {
  dc::FileBytes bytes;
  if (int error = file.read_all(bytes); error != 0) {
    dc::fatal("Could not read the page: " + std::string(dc::os_error(error)));
  }
  return bytes;
}

void parse_and_report(Parser parser, dc::InputFile& file) {
  switch (parser) {
    case Parser::kOwn: {
      // The userscript's own reading and parsing: the same checks and the same buffer.
      dc::ParsedPageDump parsed = dc::parse_page_dump(file);
      stop_if(parsed.stop);
      auto* document = new dc::html::Document(std::move(*parsed.document));
      std::printf("%u elements\n", static_cast<unsigned>(document->size()));
#ifdef DC_SANITIZED
      delete document;
#endif
      return;
    }
    case Parser::kGumbo:
#ifdef DC_GUMBO
      std::printf("%zu elements\n", dc::bench::parse_with_gumbo(read_page(file).view()));
      return;
#else
      dc::fatal("parse_only was built without gumbo");
#endif
    case Parser::kScan:
      std::printf("%zu '<'\n", count_tags(read_page(file).view()));
      return;
  }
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
  dc::OpenedPageDump opened = dc::open_page_dump(argv[page]);
  stop_if(opened.stop);
  parse_and_report(parser, opened.file);
  return 0;
}
