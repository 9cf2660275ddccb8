// Figures for the HTML parser: MB/s and peak memory, on generated pages or on given files.
//
//   parse_speed [--gumbo] [PAGE...]
//
// Without pages it generates a 5 MB documentation-like page, a flat page of 40,000 empty
// <div>s, 20,000 and 40,000 nested <div>s (closed), and 20,000 unclosed ones. Each line gives
// the best of several parses; the memory column is the peak resident set of a child process
// that only reads the page and parses it once, as a multiple of the page size, and "first"
// is the time of that one parse (fresh memory, as in a userscript run). --gumbo also
// times gumbo with its conversion into the element tree, for comparison.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "html/document.h"
#include "html/gumbo_tree.h"
#include "html/parser.h"
#include "html/tree.h"

namespace {

std::string documentation_page(size_t target) {
  std::mt19937 random(20261220);
  const char* words[] = {"parser",  "element", "token",  "value",  "return", "option",
                         "default", "string",  "buffer", "memory", "stream", "state",
                         "the",     "of",      "and",    "to",     "a",      "in",
                         "is",      "for",     "that",   "with",   "as",     "by"};
  auto word = [&] { return std::string(words[random() % std::size(words)]); };
  auto sentence = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      if (i > 0) s += ' ';
      s += word();
    }
    return s;
  };
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Reference manual</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n"
      "<style>body { font-family: sans-serif; } .note > p { margin: 0 }</style>\n"
      "<script>window.dataLayer = window.dataLayer || []; if (a < b && c) { run(); }</script>\n"
      "</head>\n<body class=\"manual\">\n<nav id=\"toc\"><ul>\n";
  for (int i = 0; i < 200; ++i) {
    page += "<li><a href=\"#s" + std::to_string(i) + "\">" + sentence(3) + "</a></li>\n";
  }
  page += "</ul></nav>\n<main>\n";
  int section = 0;
  while (page.size() < target) {
    page += "<section id=\"s" + std::to_string(section) + "\">\n<h2 class=\"title\">" +
            sentence(4) + " <a class=\"anchor\" href=\"#s" + std::to_string(section) +
            "\">&para;</a></h2>\n";
    for (int p = 0; p < 6; ++p) {
      page += "<p>" + sentence(12) + " <code>" + word() + "()</code> " + sentence(8) +
              " <a href=\"https://example.org/" + word() + "?q=" + word() +
              "&amp;n=" + std::to_string(p) + "\" title=\"" + sentence(2) + "\">" + sentence(2) +
              "</a>, " + "<em>" + sentence(3) + "</em> &mdash; " + sentence(10) + ".</p>\n";
    }
    page += "<pre class=\"code\"><code>if (x &lt; y &amp;&amp; " + word() + ") {\n  return " +
            word() + ";\n}\n</code></pre>\n";
    page +=
        "<table class=\"params\"><thead><tr><th>Name</th><th>Meaning</th></tr></thead>"
        "<tbody>\n";
    for (int r = 0; r < 4; ++r) {
      page += "<tr><td><code>" + word() + "</code></td><td>" + sentence(9) + "</td></tr>\n";
    }
    page += "</tbody></table>\n<ul class=\"see-also\">\n";
    for (int l = 0; l < 3; ++l) {
      page += "<li><a href=\"/ref/" + word() + ".html\">" + sentence(2) + "</a></li>\n";
    }
    page += "</ul>\n<!-- generated section " + std::to_string(section) + " -->\n</section>\n";
    ++section;
  }
  page += "</main>\n</body>\n</html>\n";
  return page;
}

std::string repeat(std::string_view piece, size_t n) {
  std::string s;
  s.reserve(piece.size() * n);
  for (size_t i = 0; i < n; ++i) s += piece;
  return s;
}

double best_seconds(const std::function<void()>& run, int rounds) {
  double best = 1e9;
  for (int i = 0; i < rounds; ++i) {
    auto start = std::chrono::steady_clock::now();
    run();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

long rss_kb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  return -1;
}

// Run as `parse_speed --child PAGE`: reads the page, parses it once and prints the time of that
// first parse (fresh memory, as in a userscript run), the resident set before it and the peak.
int child_main(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  long before = rss_kb("VmRSS:");
  auto start = std::chrono::steady_clock::now();
  dc::html::dom::Document document = dc::html::dom::parse(std::string_view(page));
  std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%f %ld %ld\n", took.count(), before, rss_kb("VmHWM:"));
  return document.root() != nullptr ? 0 : 1;
}

struct ChildFigures {
  double first_parse_seconds = 0;
  long rss_before_kb = 0;
  long peak_kb = 0;
};

ChildFigures run_child(const std::string& page) {
  ChildFigures figures;
  std::string path = "/tmp/parse_speed_page_" + std::to_string(getpid()) + ".html";
  {
    std::ofstream out(path, std::ios::binary);
    out << page;
  }
  char self[4096];
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return figures;
  self[length] = '\0';
  std::string command = std::string(self) + " --child " + path;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    if (std::fscanf(pipe, "%lf %ld %ld", &figures.first_parse_seconds, &figures.rss_before_kb,
                    &figures.peak_kb) != 3) {
      figures = {};
    }
    pclose(pipe);
  }
  std::remove(path.c_str());
  return figures;
}

void measure(const std::string& name, const std::string& page, bool gumbo) {
  double mb = static_cast<double>(page.size()) / 1e6;
  int rounds = page.size() > 8'000'000 ? 3 : 7;
  double ours = best_seconds([&] { (void)dc::html::dom::parse(std::string_view(page)); }, rounds);
  double tree = best_seconds([&] { (void)dc::html::parse_to_tree(page); }, rounds);
  // A machine-speed reference in the same moment: counting '<' with memchr.
  size_t tags = 0;
  double scan = best_seconds(
      [&] {
        tags = 0;
        for (const char* p = page.data();
             (p = static_cast<const char*>(std::memchr(p, '<', page.data() + page.size() - p))) !=
             nullptr;
             ++p) {
          ++tags;
        }
      },
      rounds);
  ChildFigures child = run_child(page);
  std::printf(
      "%-26s %6.2f MB  parse %7.2f ms %6.0f MB/s (first %7.2f ms %6.0f MB/s)  to Tree %7.2f ms",
      name.c_str(), mb, ours * 1e3, mb / ours, child.first_parse_seconds * 1e3,
      mb / child.first_parse_seconds, tree * 1e3);
  if (gumbo) {
    double g = best_seconds([&] { (void)dc::html::parse_with_gumbo(page); }, std::min(rounds, 3));
    std::printf("  gumbo %8.1f ms", g * 1e3);
  }
  std::printf("  peak RSS %5.1f MB = %.2fx page (%.1f MB before parsing)  memchr '<' %.0f MB/s\n",
              child.peak_kb / 1e3, child.peak_kb / 1e3 / mb, child.rss_before_kb / 1e3,
              tags > 0 ? mb / scan : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return child_main(argv[2]);
  bool gumbo = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gumbo") == 0) {
      gumbo = true;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (!files.empty()) {
    for (const std::string& path : files) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      measure(path.substr(path.find_last_of('/') + 1), s.str(), gumbo);
    }
    return 0;
  }
  // Each pathological page is followed by a flat page of the same size to compare with.
  auto flat = [](size_t bytes) { return repeat("<div></div>", bytes / 11); };
  measure("documentation page", documentation_page(5'000'000), gumbo);
  std::string nested20 = repeat("<div>", 20000) + repeat("</div>", 20000);
  std::string nested40 = repeat("<div>", 40000) + repeat("</div>", 40000);
  std::string unclosed = repeat("<div>", 20000);
  std::string formatting = repeat("<b>", 20000) + "x";
  std::string misnested = repeat("<a href=x><b><p>t", 5000);
  std::string tables = repeat("<table><tr><td>", 5000);
  for (const auto& [name, page] :
       std::vector<std::pair<std::string, std::string>>{{"nested <div> x 20000", nested20},
                                                        {"nested <div> x 40000", nested40},
                                                        {"unclosed <div> x 20000", unclosed},
                                                        {"unclosed <b> x 20000", formatting},
                                                        {"<a><b><p>t x 5000", misnested},
                                                        {"<table><tr><td> x 5000", tables}}) {
    measure(name, page, gumbo);
    measure("  flat page, same size", flat(page.size()), false);
  }
  return 0;
}
