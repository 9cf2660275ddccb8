// Runs the html5lib tree-construction suite (document cases) against the parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "html/document_builder.h"
#include "html/dump.h"

namespace dc::html {
namespace {

namespace fs = std::filesystem;

struct Case {
  std::string file;
  int index = 0;  // 0-based position in the file
  std::string data;
  std::string expected;
  bool fragment = false;
  std::string context;  // the "#document-fragment" context line
  bool script_on = false;
  bool script_off = false;
};

// Cases the parser is known to get wrong, by file and 0-based index, with why.
struct KnownFailure {
  std::string_view file;
  int index;
  std::string_view reason;
};
// None at present; an entry here names a case that must fail, with the reason.
const std::vector<KnownFailure> kKnownFailures = {};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string trim_newlines(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// A .dat file is a run of "#data" cases; each section runs to the next "#..." header line,
// and the document section runs to the next "#data" line (text nodes may hold blank lines).
std::vector<Case> parse_cases(const std::string& file, const std::string& text) {
  std::vector<Case> cases;
  std::istringstream in(text);
  std::string line;
  std::string section;
  Case* current = nullptr;
  std::string data;
  std::string document;
  auto finish = [&] {
    if (current == nullptr) return;
    if (!data.empty() && data.back() == '\n') data.pop_back();
    current->data = data;
    current->expected = trim_newlines(document);
  };
  while (std::getline(in, line)) {
    if (line == "#data") {
      finish();
      cases.push_back({});
      current = &cases.back();
      current->file = file;
      current->index = static_cast<int>(cases.size()) - 1;
      data.clear();
      document.clear();
      section = "#data";
      continue;
    }
    if (current == nullptr) continue;
    if (section != "#document" || line.rfind("#", 0) == 0) {
      if (line == "#errors" || line == "#new-errors" || line == "#document" ||
          line == "#document-fragment" || line == "#script-on" || line == "#script-off") {
        section = line;
        if (line == "#document-fragment") current->fragment = true;
        if (line == "#script-on") current->script_on = true;
        if (line == "#script-off") current->script_off = true;
        continue;
      }
    }
    if (section == "#document-fragment") {
      current->context = line;
    } else if (section == "#data") {
      data += line;
      data += '\n';
    } else if (section == "#document") {
      document += line;
      document += '\n';
    }
  }
  finish();
  return cases;
}

// The tree of a case: the document's, or for a fragment case the children of the html root
// of a fragment parse with the case's context ("svg path", "math mi", "td").
std::string parse_case(const Case& c, bool scripting) {
  dom::ParseOptions options;
  options.scripting = scripting;
  if (!c.fragment) return trim_newlines(dom::dump(dom::parse(std::string_view(c.data), options)));
  dom::Namespace ns = dom::Namespace::kHtml;
  std::string_view name = c.context;
  if (name.starts_with("svg ")) {
    ns = dom::Namespace::kSvg;
    name.remove_prefix(4);
  } else if (name.starts_with("math ")) {
    ns = dom::Namespace::kMathMl;
    name.remove_prefix(5);
  }
  Document document = dom::parse_fragment(c.data, ns, name, options);
  return trim_newlines(dom::dump_children(*document.node()->first_child()));
}

// Runs the document cases (fragment == false) or the fragment cases of every file; returns
// {passed, total}.
std::pair<int, int> run_cases(bool fragments) {
  fs::path dir = fs::path(DC_SHARED_DIR) / "testdata/html5lib/tree-construction";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".dat") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::set<std::pair<std::string, int>> known;
  for (const KnownFailure& k : kKnownFailures) known.insert({std::string(k.file), k.index});
  int total = 0;
  int passed = 0;
  for (const fs::path& path : files) {
    std::string name = path.filename().string();
    for (const Case& c : parse_cases(name, read_file(path))) {
      if (c.fragment != fragments) continue;
      ++total;
      // Without a flag a case holds with scripting both on and off.
      std::vector<bool> modes;
      if (!c.script_off) modes.push_back(true);
      if (!c.script_on) modes.push_back(false);
      bool ok = true;
      std::string got;
      for (bool scripting : modes) {
        got = parse_case(c, scripting);
        if (got != c.expected) {
          ok = false;
          break;
        }
      }
      bool is_known = known.count({name, c.index}) > 0;
      if (ok) {
        ++passed;
        EXPECT_FALSE(is_known) << name << " #" << c.index << " passes now; drop it from the list";
      } else if (!is_known) {
        ADD_FAILURE() << name << " #" << c.index
                      << (c.fragment ? " (fragment, " + c.context + ")" : "") << "\n#data\n"
                      << c.data << "\n#expected\n"
                      << c.expected << "\n#got\n"
                      << got;
      }
    }
  }
  return {passed, total};
}

TEST(Html5libTreeConstruction, DocumentCasesMatch) {
  if (!fs::is_directory(fs::path(DC_SHARED_DIR) / "testdata/html5lib/tree-construction")) {
    GTEST_SKIP() << "no html5lib suite under " << DC_SHARED_DIR;
  }
  auto [passed, total] = run_cases(false);
  std::printf("html5lib tree construction: %d of %d document cases pass\n", passed, total);
}

TEST(Html5libTreeConstruction, FragmentCasesMatch) {
  if (!fs::is_directory(fs::path(DC_SHARED_DIR) / "testdata/html5lib/tree-construction")) {
    GTEST_SKIP() << "no html5lib suite under " << DC_SHARED_DIR;
  }
  auto [passed, total] = run_cases(true);
  std::printf("html5lib tree construction: %d of %d fragment cases pass\n", passed, total);
}

}  // namespace
}  // namespace dc::html
