/*
 * Checks the phrase tables through the functions that read them, so a listed phrase that could
 * never match a page is noticed. Text is passed through normalise first; match_refusal then
 * compares a label as a whole, while find_terms looks for terms inside running text. The tests
 * work in both directions: listed refusals must match, and the other labels of consent dialogs
 * must not.
 */
#include "heuristic/phrases.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "heuristic/normalise.h"

namespace dc::heuristic {
namespace {

TEST(PhraseTables, EveryLanguageHasRefusalsAndTermsThatSurviveNormalising) {
  // Compared for equality at the end, so a language added to the tables or removed from them has
  // to be changed here too.
  const std::set<std::string> languages = {
      "English",   "German",   "French",  "Spanish",   "Italian",   "Dutch",     "Portuguese",
      "Polish",    "Swedish",  "Danish",  "Norwegian", "Finnish",   "Czech",     "Slovak",
      "Hungarian", "Romanian", "Greek",   "Croatian",  "Slovenian", "Bulgarian", "Lithuanian",
      "Latvian",   "Estonian", "Turkish", "Japanese",  "Korean",    "Chinese"};
  std::set<std::string> seen;
  for (const LanguageTable& table : language_tables()) {
    std::string language(table.language);
    // insert reports false in second when the value was already there, which is how a repeated
    // language shows; the phrase check below works the same way.
    EXPECT_TRUE(seen.insert(language).second) << "twice: " << language;
    EXPECT_FALSE(table.cookie_terms.empty()) << language;
    EXPECT_FALSE(table.consent_terms.empty()) << language;
    bool strong = false;
    // Filled anew for each language, so two languages may share a phrase but one may not list it
    // twice.
    std::set<std::string> phrases;
    for (const RefusalPhrase& phrase : table.refusals) {
      // Duplicates are judged after folding: two spellings that differ only in case or accents
      // count as the same phrase.
      std::string normalised = normalise(phrase.text);
      EXPECT_FALSE(normalised.empty()) << language << ": " << phrase.text;
      EXPECT_TRUE(phrases.insert(normalised).second) << language << " twice: " << phrase.text;
      // This shows that the phrase is matched, not that the match came from this language's table.
      EXPECT_TRUE(match_refusal(normalised)) << language << ": " << phrase.text;
      strong = strong || phrase.strength == RefusalStrength::kStrong;
    }
    // A language whose phrases are all below kStrong fails here.
    EXPECT_TRUE(strong) << language;
    // privacy_terms may be empty, as only the other two lists are required above; terms that are
    // listed must still be found.
    for (auto terms : {table.cookie_terms, table.consent_terms, table.privacy_terms}) {
      for (std::string_view term : terms) {
        EXPECT_FALSE(normalise(term).empty()) << language << ": " << term;
        EXPECT_TRUE(find_terms(normalise(term)).any()) << language << ": " << term;
      }
    }
  }
  EXPECT_EQ(seen, languages);
}

TEST(PhraseTables, WholeLabelsOnly) {
  struct Case {
    const char* label;
    bool refusal;
  };
  // The refused labels hold a phrase at the end (“Don't reject”), at the start (“Reject all
  // changes”) or inside a longer word (“Rejection”). “REJECT ALL »” passes because normalise
  // removes the arrow before the comparison.
  const Case cases[] = {
      {"Reject all", true},      {"REJECT ALL »", true},    {"reject  all", true},
      {"Don't reject", false},   {"Rejected items", false}, {"Reject all changes", false},
      {"Reject", true},          {"Rejection", false},      {"Alle ablehnen", true},
      {"Tout refuser", true},    {"Tylko niezbedne", true},  // written without its accents
      {"Tylko niezbędne", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(match_refusal(normalise(c.label)).has_value(), c.refusal) << c.label;
  }
}

// What consent dialogs put beside the refusal: none of it may ever be clicked as one.
TEST(PhraseTables, AcceptingSavingAndSettingsAreNeverRefusals) {
  // match_refusal is given no language, so a phrase added to one table is checked against the
  // labels of all the others. “No thanks”, “Close” and “Cancel” are listed too: they may sound
  // like a way out, but they are not taken as refusals.
  const char* labels[] = {
      "Accept",
      "Accept all",
      "Accept all cookies",
      "Allow all",
      "Allow cookies",
      "I agree",
      "Agree",
      "OK",
      "Got it",
      "Save",
      "Save all",
      "Save and close",
      "Save settings",
      "Settings",
      "Cookie settings",
      "Manage options",
      "Customise",
      "More options",
      "Learn more",
      "No thanks",
      "No, thanks",
      "Close",
      "Cancel",
      "Continue",
      "Alle akzeptieren",
      "Akzeptieren",
      "Einstellungen",
      "Alle auswählen",
      "Speichern",
      "Tout accepter",
      "Accepter",
      "Paramétrer",
      "Personnaliser",
      "Aceptar todas",
      "Aceptar",
      "Configurar",
      "Accetta tutti",
      "Accetta",
      "Impostazioni",
      "Alles accepteren",
      "Instellingen",
      "Aceitar todos",
      "Definições",
      "Akceptuję",
      "Zaakceptuj wszystkie",
      "Ustawienia",
      "Godkänn alla",
      "Inställningar",
      "Accepter alle",
      "Indstillinger",
      "Godta alle",
      "Innstillinger",
      "Hyväksy kaikki",
      "Asetukset",
      "Přijmout vše",
      "Nastavení",
      "Prijať všetko",
      "Összes elfogadása",
      "Beállítások",
      "Acceptă toate",
      "Setări",
      "Αποδοχή όλων",
      "Ρυθμίσεις",
      "Prihvati sve",
      "Postavke",
      "Sprejmi vse",
      "Nastavitve",
      "Приеми всички",
      "Настройки",
      "Priimti visus",
      "Nustatymai",
      "Pieņemt visas",
      "Iestatījumi",
      "Nõustu kõigiga",
      "Seaded",
      "Tümünü kabul et",
      "Ayarlar",
      "すべて同意する",
      "同意する",
      "設定",
      "모두 허용",
      "동의",
      "설정",
      "全部接受",
      "接受",
      "同意",
      "设置",
      "設定",
  };
  for (const char* label : labels) {
    EXPECT_FALSE(match_refusal(normalise(label))) << label;
  }
}

TEST(PhraseTables, FindsTermsOfEachKind) {
  TermsFound found =
      find_terms(normalise("We use COOKIES and ask for your consent; privacy policy"));
  EXPECT_EQ(found.cookie, "cookie");
  EXPECT_EQ(found.consent, "consent");
  EXPECT_EQ(found.privacy, "privacy");
  EXPECT_FALSE(find_terms(normalise("Team sync on Tuesday")).any());
  // The term comes back in the table's spelling, not the page's: the page text folds to “kaytamme
  // evasteita”, the folded “evaste” is found in it, and “eväste” is reported.
  EXPECT_EQ(find_terms(normalise("KÄYTÄMME EVASTEITA")).cookie, "eväste");
}

}  // namespace
}  // namespace dc::heuristic
