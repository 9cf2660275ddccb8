/*
 * Checks the built-in phrase tables for entries that could not do their job. Both tests walk the
 * tables language by language, fold each entry with normalise() and hand the result to the
 * matchers, so an entry that folds to nothing or that its matcher misses fails by name. The first
 * covers refusals and terms against a fixed list of languages; the second covers the other
 * controls and takes its languages from language_tables().
 */
#include "heuristic/phrases.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "heuristic/normalise.h"

namespace dc::heuristic {
namespace {

TEST(PhraseTables, EveryLanguageHasRefusalsAndTermsThatSurviveNormalising) {
  // Written out by hand, so a language added to or dropped from the tables fails until this list
  // changes too.
  const std::set<std::string> languages = {
      "English",   "German",   "French",  "Spanish",   "Italian",   "Dutch",     "Portuguese",
      "Polish",    "Swedish",  "Danish",  "Norwegian", "Finnish",   "Czech",     "Slovak",
      "Hungarian", "Romanian", "Greek",   "Croatian",  "Slovenian", "Bulgarian", "Lithuanian",
      "Latvian",   "Estonian", "Turkish", "Japanese",  "Korean",    "Chinese"};
  std::set<std::string> seen;
  for (const LanguageTable& table : language_tables()) {
    std::string language(table.language);
    EXPECT_TRUE(seen.insert(language).second) << "twice: " << language;
    EXPECT_FALSE(table.cookie_terms.empty()) << language;
    EXPECT_FALSE(table.consent_terms.empty()) << language;
    bool strong = false;
    std::set<std::string> phrases;
    for (const RefusalPhrase& phrase : table.refusals) {
      std::string normalised = normalise(phrase.text);
      EXPECT_FALSE(normalised.empty()) << language << ": " << phrase.text;
      // Duplicates are judged after folding: two spellings that differ only by a soft hyphen
      // collide. The set is made anew for each table, so two languages may share a phrase.
      EXPECT_TRUE(phrases.insert(normalised).second) << language << " twice: " << phrase.text;
      EXPECT_TRUE(match_refusal(normalised)) << language << ": " << phrase.text;
      strong = strong || phrase.strength == RefusalStrength::kStrong;
    }
    EXPECT_TRUE(strong) << language;
    for (auto terms : {table.cookie_terms, table.consent_terms, table.privacy_terms}) {
      for (std::string_view term : terms) {
        EXPECT_FALSE(normalise(term).empty()) << language << ": " << term;
        // Passes when any term is found, not necessarily this one or one of this language.
        EXPECT_TRUE(find_terms(normalise(term)).any()) << language << ": " << term;
      }
    }
  }
  EXPECT_EQ(seen, languages);
}

// Which labels are refusals, which other controls, and what texts say: cases/*.tsv.
TEST(ControlTables, EveryLanguageHasEachKindAndNoLabelIsARefusal) {
  std::set<std::string> languages;
  for (const LanguageTable& table : language_tables())
    languages.insert(std::string(table.language));
  std::set<std::string> seen;
  // Spans all languages, because match_control() is given a label without its language and can
  // return only one kind for it.
  std::map<std::string, ControlKind> kinds;
  for (const ControlTable& table : control_tables()) {
    std::string language(table.language);
    EXPECT_TRUE(seen.insert(language).second) << "twice: " << language;
    for (auto [labels, kind] : {std::pair{table.accepts, ControlKind::kAccept},
                                std::pair{table.settings, ControlKind::kSettings},
                                std::pair{table.saves, ControlKind::kSave},
                                std::pair{table.dismissals, ControlKind::kDismiss}}) {
      EXPECT_FALSE(labels.empty()) << language << ": no " << name_of(kind);
      for (std::string_view label : labels) {
        std::string folded = normalise(label);
        EXPECT_FALSE(folded.empty()) << language << ": " << label;
        EXPECT_FALSE(match_refusal(folded)) << language << ": " << label << " is a refusal";
        // try_emplace keeps the first kind seen. A label listed again as kAccept passes, but one
        // listed first as kAccept and later as kDismiss fails.
        auto [at, added] = kinds.try_emplace(folded, kind);
        EXPECT_TRUE(added || at->second == kind)
            << language << ": " << label << " is a " << name_of(at->second) << " elsewhere";
        EXPECT_EQ(match_control(folded), kind) << language << ": " << label;
      }
    }
  }
  EXPECT_EQ(seen, languages);
}

}  // namespace
}  // namespace dc::heuristic
