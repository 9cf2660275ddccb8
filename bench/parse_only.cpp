// The floor of a userscript run: reads the page dump the way the userscript does and parses it
// into a document, nothing else. bench/run compares every run with this one on the same page.
//
//   parse_only [--parser=own|gumbo|--scan|--memory] PAGE
//
// "own" (the default) is the parser the userscript uses; "gumbo" is Debian's libgumbo, the
// one it used before, for comparison (only where the build found gumbo). Prints the number of
// elements, so that a page that parses into nothing stands out. --scan reads the page the same
// way and only finds every '<' in it with memchr: what reading and touching each byte once
// costs, the floor of any parser. --memory parses as "own" does and then prints where the
// process's memory lies (/proc/self/smaps): the page dump, the arena, the program and its
// libraries, the rest, and the peak.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

enum class Parser { kOwn, kGumbo, kScan, kMemory };

// A figure of /proc/self/status, in KiB.
size_t status_kib(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::strtoull(line.c_str() + field.size() + 1, nullptr, 10);
    }
  }
  return 0;
}

// The resident memory of each kind of mapping, in KiB, once `document` is parsed from `page`.
void report_memory(const dc::html::Document& document, const std::string& page, size_t start_kib) {
  struct Kind {
    const char* name;
    size_t kib = 0;
  };
  Kind page_dump{"page dump (mapped)"}, arena{"arena"}, program{"program and libraries"},
      heap{"malloc heap"}, stack{"stack"}, other{"other (element list, index, a dump read in)"};
  char* real = ::realpath(page.c_str(), nullptr);
  std::string page_path = real != nullptr ? real : page;
  std::free(real);
  auto in_arena = reinterpret_cast<uintptr_t>(document.node());
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  Kind* current = nullptr;
  while (std::getline(smaps, line)) {
    uintptr_t from = 0, to = 0;
    int path_at = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx %*s %*s %*s %*s %n", &from, &to, &path_at) >= 2 &&
        path_at > 0) {
      std::string_view path = std::string_view(line).substr(static_cast<size_t>(path_at));
      current = path == page_path                      ? &page_dump
                : in_arena >= from && in_arena < to    ? &arena
                : path == "[heap]"                     ? &heap
                : path == "[stack]"                    ? &stack
                : !path.empty() && path.front() == '/' ? &program
                                                       : &other;
    } else if (current != nullptr && line.starts_with("Rss:")) {
      current->kib += std::strtoull(line.c_str() + 4, nullptr, 10);
    }
  }
  std::printf("%-45s %8zu KiB\n", "at the start", start_kib);
  for (const Kind* kind : {&page_dump, &arena, &program, &heap, &stack, &other}) {
    std::printf("%-45s %8zu KiB\n", kind->name, kind->kib);
  }
  std::printf("%-45s %8zu KiB\n", "arena handed out", document.arena_bytes() >> 10);
  std::printf("%-45s %8zu KiB\n", "element list", (size_t{document.size()} * 4) >> 10);
  std::printf("%-45s %8zu KiB\n", "resident now", status_kib("VmRSS"));
  std::printf("%-45s %8zu KiB\n", "peak", status_kib("VmHWM"));
}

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

void parse_and_report(Parser parser, dc::InputFile& file, const std::string& page,
                      size_t start_kib) {
  switch (parser) {
    case Parser::kOwn:
    case Parser::kMemory: {
      // The userscript's own reading and parsing: the same checks and the same buffer.
      dc::ParsedPageDump parsed = dc::parse_page_dump(file);
      stop_if(parsed.stop);
      auto* document = new dc::html::Document(std::move(*parsed.document));
      std::printf("%u elements\n", static_cast<unsigned>(document->size()));
      if (parser == Parser::kMemory) report_memory(*document, page, start_kib);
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
  } else if (argc == 3 && std::string_view(argv[1]) == "--memory") {
    parser = Parser::kMemory;
    page = 2;
  } else if (argc != 2) {
    std::fputs("usage: parse_only [--parser=own|gumbo|--scan|--memory] PAGE\n", stderr);
    return 2;
  }
  size_t start_kib = parser == Parser::kMemory ? status_kib("VmRSS") : 0;
  dc::OpenedPageDump opened = dc::open_page_dump(argv[page]);
  stop_if(opened.stop);
  parse_and_report(parser, opened.file, argv[page], start_kib);
  return 0;
}
