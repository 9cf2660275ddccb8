// The case tables in cases/, which the page runner's tests under node read as well: the C++
// heuristic and the runner must give the same answer on every line.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "heuristic/normalise.h"
#include "heuristic/phrases.h"
#include "support/utf8.h"

namespace dc::heuristic {
namespace {

// One usable line of a table. The line is its number in the file, for failure messages, and the
// fields are already unescaped.
struct Row {
  int line;
  std::vector<std::string> fields;
};

// \uXXXX, \u{X...}, \t, \n and \\ in a field.
std::string unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // A backslash that ends the field has nothing to escape and is kept as it is.
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    char next = field[++i];
    if (next == 't') {
      out += '\t';
    } else if (next == 'n') {
      out += '\n';
    } else if (next == 'u') {
      bool braced = i + 1 < field.size() && field[i + 1] == '{';
      size_t start = i + (braced ? 2 : 1);
      size_t end = braced ? field.find('}', start) : start + 4;
      append_utf8(static_cast<uint32_t>(std::stoul(field.substr(start, end - start), nullptr, 16)),
                  out);
      // The loop adds one more, so i stops on the last character of the escape: the closing brace,
      // or the fourth digit.
      i = braced ? end : end - 1;
    } else {
      // This handles the doubled backslash; another character just loses its backslash, so \#
      // gives #.
      out += next;
    }
  }
  return out;
}

std::vector<Row> read_cases(const std::string& name, size_t fields) {
  std::string path = std::string(DC_SOURCE_DIR) + "/tests/heuristic/cases/" + name;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<Row> rows;
  std::string line;
  // Comments and blank lines are counted too, so the number matches what an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    // This looks at the raw line, so a first field that must start with # can be written \#.
    if (line.empty() || line[0] == '#') continue;
    Row row{number, {}};
    size_t start = 0;
    // The line is split before it is unescaped, so a \t written in a field does not separate
    // fields.
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      row.fields.push_back(unescape(line.substr(start, tab - start)));
    }
    row.fields.push_back(unescape(line.substr(start)));
    // A row of the wrong width fails the test and is left out, so callers can index the fields
    // unchecked.
    EXPECT_EQ(row.fields.size(), fields) << name << ":" << number;
    if (row.fields.size() == fields) rows.push_back(std::move(row));
  }
  // Without this, an empty or missing table would make the loops over it pass with nothing
  // checked.
  EXPECT_FALSE(rows.empty()) << path;
  return rows;
}

std::string meaning(std::string_view folded) {
  // A refusal is tried first, so a label that matches both tables is reported as a refusal.
  if (std::optional<RefusalMatch> refusal = match_refusal(folded)) {
    return "refusal " + std::string(refusal->language) + " " +
           std::string(name_of(refusal->strength));
  }
  if (std::optional<ControlKind> kind = match_control(folded)) return std::string(name_of(*kind));
  return "-";
}

TEST(CaseTables, Labels) {
  for (const Row& row : read_cases("labels.tsv", 3)) {
    std::string folded = normalise(row.fields[0]);
    EXPECT_EQ(folded, row.fields[1]) << "labels.tsv:" << row.line << ": " << row.fields[0];
    // The runner may fold a label it has folded already.
    EXPECT_EQ(normalise(folded), folded) << "labels.tsv:" << row.line << ": " << row.fields[0];
    EXPECT_EQ(meaning(folded), row.fields[2]) << "labels.tsv:" << row.line << ": " << row.fields[0];
  }
}

bool is_ascii(std::string_view text) {
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

TEST(CaseTables, Terms) {
  for (const Row& row : read_cases("terms.tsv", 3)) {
    std::string text = normalise(row.fields[0]);
    std::string term = normalise(row.fields[1]);
    std::string where = "terms.tsv:" + std::to_string(row.line) + ": " + row.fields[0];
    EXPECT_EQ(contains_term(text, term) ? "yes" : "no", row.fields[2]) << where;
    // A set of terms finds what each of them would, in the text folded and, for ASCII, as
    // it is; beside terms that are not there.
    std::vector<std::string_view> terms = {"zzyzx", term, "qqq rrr"};
    TermSet set(terms);
    EXPECT_EQ(set.found_in(text) ? "yes" : "no", row.fields[2]) << where;
    std::optional<bool> raw = set.found_in_raw(row.fields[0]);
    // No answer on the raw text is accepted only if that text has a byte outside ASCII.
    EXPECT_EQ(raw.has_value() || !is_ascii(row.fields[0]), true) << where;
    if (raw) {
      EXPECT_EQ(*raw ? "yes" : "no", row.fields[2]) << where;
    }
  }
}

TEST(CaseTables, Texts) {
  auto term = [](const std::string& written, std::string_view language) {
    return written.empty() ? std::string("-") : written + "/" + std::string(language);
  };
  auto strength = [](std::optional<RefusalStrength> weakest) {
    return weakest ? std::string(name_of(*weakest)) : std::string("-");
  };
  for (const Row& row : read_cases("texts.tsv", 6)) {
    TermsFound found = find_terms(normalise(row.fields[0]));
    std::vector<std::string> got = {
        term(found.cookie, found.cookie_language), term(found.consent, found.consent_language),
        term(found.privacy, found.privacy_language), strength(weakest_refusal(found, true)),
        strength(weakest_refusal(found, false))};
    // Field 0 is the input; fields 1 to 5 line up with the five values in got.
    EXPECT_EQ(got, std::vector<std::string>(row.fields.begin() + 1, row.fields.end()))
        << "texts.tsv:" << row.line << ": " << row.fields[0];
    // A privacy term alone does not count here.
    bool mentions = !found.cookie.empty() || !found.consent.empty();
    EXPECT_EQ(cookie_and_consent_terms().found_in(normalise(row.fields[0])), mentions)
        << "texts.tsv:" << row.line << ": " << row.fields[0];
    std::optional<bool> raw = cookie_and_consent_terms().found_in_raw(row.fields[0]);
    EXPECT_EQ(raw.has_value() || !is_ascii(row.fields[0]), true)
        << "texts.tsv:" << row.line << ": " << row.fields[0];
    if (raw) {
      EXPECT_EQ(*raw, mentions) << "texts.tsv:" << row.line << ": " << row.fields[0];
    }
  }
}

TEST(CaseTables, Display) {
  for (const Row& row : read_cases("display.tsv", 3)) {
    // A dash in the table means the default length of display_text.
    std::string shown = row.fields[1] == "-"
                            ? display_text(row.fields[0])
                            : display_text(row.fields[0], std::stoul(row.fields[1]));
    EXPECT_EQ(shown, row.fields[2]) << "display.tsv:" << row.line << ": " << row.fields[0];
  }
}

}  // namespace
}  // namespace dc::heuristic
