#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "blockers/recogniser.h"

namespace dc::blockers {
namespace {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == separator) {
      parts.emplace_back(text.substr(start, at - start));
      start = at + 1;
    }
  }
  return parts;
}

// A file of catalogue/ that the list in src/blockers/CMakeLists.txt leaves out would be neither
// compiled nor asked, and no other test would notice.
TEST(Catalogue, EveryFileOfTheFolderIsInTheList) {
  std::vector<std::string> listed = split(DC_CATALOGUE_FILES, ',');
  std::set<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(DC_SOURCE_DIR "/src/blockers/catalogue")) {
    if (entry.path().extension() == ".cpp") files.insert(entry.path().stem().string());
  }
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), files);
  EXPECT_EQ(catalogue().size(), listed.size());
}

struct TableRow {
  std::string entry;  // the name between backticks in the second column
  std::string refuses;
};

// The rows of the README's platform table: | Platform | Entry | Refuses how | Cannot |.
std::vector<TableRow> readme_table() {
  std::ifstream file(DC_SOURCE_DIR "/README.md");
  std::vector<TableRow> rows;
  std::string line;
  bool inside = false;
  while (std::getline(file, line)) {
    if (line == "| Platform | Entry | Refuses how | Cannot |") {
      inside = true;
      std::getline(file, line);  // the separator
      continue;
    }
    if (!inside) continue;
    if (!line.starts_with("| ")) break;
    std::vector<std::string> cells = split(line, '|');
    EXPECT_EQ(cells.size(), 6u) << line;
    if (cells.size() != 6) continue;
    std::string entry = cells[2];
    EXPECT_TRUE(entry.size() > 4 && entry.starts_with(" `") && entry.ends_with("` ")) << line;
    rows.push_back({entry.substr(2, entry.size() - 4), cells[3].substr(1)});
  }
  EXPECT_TRUE(inside) << "README.md has no platform table";
  return rows;
}

// The README tells users which platforms are known, in the order they are asked, and which are
// only removed (the site asks again): it must say so of every entry and of no other.
TEST(Catalogue, TheReadmeTableListsEveryEntryInOrderWithWhatItDoes) {
  std::vector<TableRow> table = readme_table();
  std::vector<std::string> table_names;
  for (const TableRow& row : table) table_names.push_back(row.entry);
  std::vector<std::string> names;
  for (const Recogniser* entry : catalogue()) names.emplace_back(entry->name);
  EXPECT_EQ(table_names, names);
  for (const TableRow& row : table) {
    auto entry = std::find_if(catalogue().begin(), catalogue().end(),
                              [&](const Recogniser* r) { return r->name == row.entry; });
    if (entry == catalogue().end()) continue;
    SCOPED_TRACE(row.entry);
    EXPECT_EQ(row.refuses.starts_with("**removes**"), (*entry)->outcome == Outcome::kRemoves)
        << row.refuses;
    EXPECT_EQ(row.refuses.starts_with("**dismisses**"), (*entry)->outcome == Outcome::kDismisses)
        << row.refuses;
  }
}

}  // namespace
}  // namespace dc::blockers
